/*
 * Drives a batch of declarations through one chosen action, with the server's session tables as
 * working store. Control runs from the source list through the marks to PrepareDocuments, which
 * copies the chosen documents and their versions into m_docs and m_versions; RunAction then walks
 * m_docs and calls the step that matches Action. Action must be set before the lists are built,
 * since it goes to the server and decides which query fills m_docs. The steps read these cached
 * lists and write through EDocTools, so the lists must be rebuilt before a later action can see
 * what an earlier one stored.
 */
#include "tax/declarations/EDeclarationRun.h"

#include "tax/declarations/EDeclarationGateway.h"
#include "tax/declarations/EDocText.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/PresentRep.h"
#include "settings/RegKelt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcDeclarations, "tarnik.tax.declarations")

namespace {

// A column missing from the result reads as an empty string, so optional columns need no test in
// the callers.
QString text(TDataSet *ds, const char *name)
{
    TField *f = ds->FindField(QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}

QString q(const QString &value) { return ConnectionQuotedText(value); }

}   // namespace

// The JPK callbacks of this kind stay unset; the steps test each one before calling it.
TEDeclKind VatUeDeclKind()
{
    TEDeclKind kind;
    kind.Caption = QStringLiteral("e-Dklaracje VAT-UE");
    kind.Table = QStringLiteral("zelto_dekl_vat_ue");
    kind.DocumentQuery = QStringLiteral(
        "SELECT t.*, v.rok, v.miesiac FROM  `t_e_doc_ng` t JOIN zelto_dekl_vat_ue v on v.guid = t.Src_GUID ");
    kind.MonthCaption = QStringLiteral("Miesiąc");
    kind.CreateXML = [](TEDeclarationRun &, const TEDocRow &row) {
        // A document without a source GUID gets one built from its period: year 2024 and month 3
        // give VAT_UE_2024_3, with no zero padding.
        const QString guid = row.SrcGUID.isEmpty() ? QStringLiteral("VAT_UE_%1_%2").arg(row.Rok).arg(row.Miesiac)
                                                   : row.SrcGUID;
        // In this statement %3 stands without quotes because q() supplies them; the plain numbers
        // are quoted here.
        ConnectSupport()->ExecSQL(
            QStringLiteral("CALL e_dekl_vatUE_tools('vatUE.xml.create', '%1', '%2', %3, @_eDeklContent, '%4', '0', '') ")
                .arg(row.Rok)
                .arg(row.Miesiac)
                .arg(q(guid))
                .arg(row.Idn));
    };
    return kind;
}

// One builder serves VAT-7 and JPK_V7, and the flag picks the table. The lambda captures table and
// jpk by value because it is called long after this function has returned.
TEDeclKind Vat7DeclKind(bool jpk)
{
    TEDeclKind kind;
    const QString table = jpk ? QStringLiteral("zelto_dekl_jpkv7") : QStringLiteral("zelto_dekl_vat7");
    kind.Caption = QStringLiteral("e-Dklaracje VAT-7");
    kind.Table = table;
    kind.DocumentQuery =
        QStringLiteral("SELECT t.*, v.rok, v.miesiac FROM  `t_e_doc_ng` t JOIN %1 v on v.guid = t.Src_GUID ").arg(table);
    kind.MonthCaption = QStringLiteral("M-c / kwart.");
    kind.CreateXML = [table, jpk](TEDeclarationRun &, const TEDocRow &row) {
        IConnectSupport *work = ConnectSupport();
        // The form version: 100 × year + month of the form's first period.
        int version = 0;
        TParams p;
        p.CreateParam(ftString, QStringLiteral("g")).SetValue(row.SrcGUID);
        // A form whose DateFrom is 1 October 2020 gives 100 * 2020 + 10 = 202010.
        const bool found = work->GetInteger(
            QStringLiteral("select 100*year(d.DateFrom) + month(d.DateFrom) AS form_ver from %1 v, e_doc_def d "
                           "where v.e_Doc_Def_ID = d.owner_doc_id and v.guid = :g ")
                .arg(table),
            QStringLiteral("form_ver"), version, &p);
        QString key;
        // The version selects the server's generator: DateFrom in January 2022 gives
        // jpkv7.xml.create.202201 or vat7.xml.create.202201. Without a version JPK falls back to
        // 202010, while VAT-7 uses the key with no number.
        if (jpk)
            key = QStringLiteral("jpkv7.xml.create.%1").arg(found && version > 0 ? version : 202010);
        else
            key = version > 0 ? QStringLiteral("vat7.xml.create.%1").arg(version) : QStringLiteral("vat7.xml.create");
        work->ExecSQL(QStringLiteral(" CALL e_dekl_vat_tools(%1, '%2', '%3', %4, @_eDeklContent, %5, '0') ")
                          .arg(q(key))
                          .arg(row.Rok)
                          .arg(row.Miesiac)
                          .arg(q(row.SrcGUID))
                          .arg(row.Idn));
    };
    return kind;
}

TEDeclarationRun::TEDeclarationRun(TEDeclKind Kind, QString KindText)
    : m_kind(std::move(Kind)), m_kindText(std::move(KindText))
{
    TargetDir = DefaultTargetDir();
}

TEDeclarationRun::~TEDeclarationRun() = default;

// Without a settings store the program's folder is returned directly; with one it is only the
// default passed to ReadString.
QString TEDeclarationRun::DefaultTargetDir()
{
    const QString fallback = QCoreApplication::applicationDirPath();
    return RegKelt() ? RegKelt()->ReadString(QStringLiteral("eDeklaracje_katalog"), fallback) : fallback;
}

void TEDeclarationRun::Log(const QString &line) const
{
    if (OnLog)
        OnLog(line);
}

// Ends with a space so that the year can follow at once: month 5 gives "miesiąc maj " and the log
// reads "za miesiąc maj 2024 r.". Month 0 or a missing month column gives an empty text.
QString TEDeclarationRun::MonthText(const TEDocRow &row)
{
    return row.HasMiesiac && row.Miesiac > 0 ? QStringLiteral("miesiąc ") + EDoc::MonthName(row.Miesiac) + u' '
                                             : QString();
}

// Calls the server procedure with nine positional placeholders, the action first, so the
// parameters must be created in exactly this order. A shorter list is padded with empty strings
// and entries after the eighth are ignored. Without a connection it returns silently.
void TEDeclarationRun::EDocTools(const QString &action, const QStringList &args)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    TParams p;
    p.CreateParam(ftString, QStringLiteral("a")).SetValue(action);
    for (int i = 0; i < 8; ++i)
        p.CreateParam(ftString, QStringLiteral("p%1").arg(i + 1)).SetValue(i < args.size() ? args.at(i) : QString());
    work->ExecuteWithParams(QStringLiteral("CALL e_doc_tools(?, ?, ?, ?, ?, ?, ?, ?, ?)"), &p);
}

// Names both the declaration table and its marked-rows table to the server; for VAT-UE the latter
// is tb_zelto_dekl_vat_ue.
void TEDeclarationRun::PrepareSources()
{
    EDocTools(QStringLiteral("t_src_e_doc_ng.prepare.from.any.tb"),
              {QString(), QString(), Action, m_kind.Table, QStringLiteral("tb_") + m_kind.Table, QStringLiteral("GUID"),
               m_kind.Table, QString()});
}

std::unique_ptr<TClientDataSet> TEDeclarationRun::OpenSources()
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    return work->OpenQueryOwned(QStringLiteral("SELECT * FROM `t_src_doc`"));
}

// Sends the marks row by row, then has the server build the documents from them. A null or closed
// data set skips the marks, but the document list is still rebuilt from what the server holds.
void TEDeclarationRun::ApplyMarks(TDataSet *Candidates)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    if (Candidates && Candidates->Active()) {
        // A mark just changed may still sit in an unposted record; it is posted before the loop
        // moves the cursor.
        if (Candidates->State() == dsEdit || Candidates->State() == dsInsert)
            Candidates->Post();
        for (Candidates->First(); !Candidates->Eof(); Candidates->Next()) {
            TParams p;
            // Any non-zero Checked is sent as 1. The two ? are filled by position, so Checked has
            // to be created before the GUID.
            p.CreateParam(ftInteger, QStringLiteral("c"))
                .SetValue(Candidates->FieldByName(QStringLiteral("Checked"))->AsInteger() != 0 ? 1 : 0);
            p.CreateParam(ftString, QStringLiteral("g")).SetValue(text(Candidates, "guid"));
            try {
                work->ExecuteWithParams(QStringLiteral("UPDATE t_src_doc SET Checked = ? WHERE guid = ?"), &p);
            } catch (const Exception &e) {
                // The lists are built from what reached the server.
                qCWarning(lcDeclarations) << "mark not applied:" << e.Message();
            }
        }
    }
    EDocTools(QStringLiteral("t_src_e_doc_ng.after.apply"), {});
    PrepareDocuments();
}

// Marks everything with one statement on the server, so no candidates' data set is needed; the two
// steps after it are the same as in ApplyMarks.
void TEDeclarationRun::MarkAllAndApply()
{
    ConnectSupport()->ExecSQL(QStringLiteral("UPDATE t_src_doc SET Checked = 1"));
    EDocTools(QStringLiteral("t_src_e_doc_ng.after.apply"), {});
    PrepareDocuments();
}

// Rebuilds both caches from the session's tables. Pointers from FindVersion and references into
// Documents() are invalid once the vectors are cleared here.
void TEDeclarationRun::PrepareDocuments()
{
    IConnectSupport *work = ConnectSupport();
    EDocTools(QStringLiteral("t_src_e_doc_ng.zaznaczone.prepare.doc"), {QString(), QString(), Action});
    m_docs.clear();
    m_versions.clear();
    // The period is not read on this branch, so Rok, Miesiac and HasMiesiac keep their defaults;
    // printUpo uses only Idn and SrcNo.
    if (Action == EDoc::ActPrintUpo) {
        // The receipts to show are the marked documents' own.
        if (auto ds = work->OpenQueryOwned(QStringLiteral("SELECT * FROM `t_e_doc_ng`")))
            for (ds->First(); !ds->Eof(); ds->Next())
                m_docs.push_back({ds->FieldByName(QStringLiteral("idn"))->AsInteger(), text(ds.get(), "Src_GUID"),
                                  text(ds.get(), "status"), text(ds.get(), "src_no"), text(ds.get(), "filename"),
                                  text(ds.get(), "Respond_No")});
    } else if (auto ds = work->OpenQueryOwned(m_kind.DocumentQuery)) {
        for (ds->First(); !ds->Eof(); ds->Next()) {
            TEDocRow row{ds->FieldByName(QStringLiteral("idn"))->AsInteger(), text(ds.get(), "Src_GUID"),
                         text(ds.get(), "status"), text(ds.get(), "src_no"), text(ds.get(), "filename"),
                         text(ds.get(), "Respond_No")};
            row.Rok = ds->FieldByName(QStringLiteral("rok"))->AsInteger();
            // HasMiesiac tells that the query has the column, not that it holds a month, so
            // Miesiac may still be 0. MonthText tests both.
            if (TField *m = ds->FindField(QStringLiteral("miesiac"))) {
                row.HasMiesiac = true;
                row.Miesiac = m->AsInteger();
            }
            m_docs.push_back(row);
        }
    }
    if (auto ds = work->OpenQueryOwned(QStringLiteral("SELECT * FROM `t_e_doc_po`")))
        for (ds->First(); !ds->Eof(); ds->Next())
            m_versions.push_back({ds->FieldByName(QStringLiteral("idn"))->AsInteger(),
                                  ds->FieldByName(QStringLiteral("idnNg"))->AsInteger(), text(ds.get(), "Mode"),
                                  text(ds.get(), "content")});
}

// The highest Idn wins whatever the order of the rows: of versions 12 and 15 in the same mode, 15
// is returned. The pointer leads into m_versions and is good until the next PrepareDocuments.
const TEDocVersion *TEDeclarationRun::FindVersion(int IdnNg, const QString &Mode) const
{
    const TEDocVersion *found = nullptr;
    for (const TEDocVersion &v : m_versions)
        if (v.IdnNg == IdnNg && v.Mode == Mode && (!found || v.Idn > found->Idn))
            found = &v;
    return found;
}

void TEDeclarationRun::RefreshLists()
{
    PrepareSources();
    if (Action == EDoc::ActLoadSign || Action == EDoc::ActGetRespond || Action == EDoc::ActCheckXml) {
        MarkAllAndApply();
        return;
    }
    // No user choice comes between these two calls: the Checked values the server has just
    // supplied are written back and the document list is built from them.
    auto candidates = OpenSources();
    ApplyMarks(candidates.get());
}

// Runs the step of Action for each cached document in turn. A step that returns false ends the
// whole run, while an Exception ends only its own document and is logged.
void TEDeclarationRun::RunAction()
{
    if (Action == EDoc::ActPrintUpo) {
        Log(QStringLiteral("Wydruk UPO"));
        printUpo();
        return;
    }
    const int count = int(m_docs.size());
    for (int i = 0; i < count; ++i) {
        if (OnProgress)
            OnProgress(i + 1, count);
        const TEDocRow row = m_docs.at(i);
        try {
            if (Action == EDoc::ActCreateXml)
                stepCreateXml(row);
            else if (Action == EDoc::ActSaveOrig)
                stepSaveOrig(row);
            else if (Action == EDoc::ActLoadSign)
                stepLoadSign(row);
            else if (Action == EDoc::ActSend) {
                if (!stepSend(row))
                    return;
            } else if (Action == EDoc::ActCheckXml) {
                if (m_kind.CheckXMLFile)
                    m_kind.CheckXMLFile(*this, row);
            } else if (Action == EDoc::ActGetRespond) {
                if (!stepGetRespond(row))
                    return;
            }
        } catch (const Exception &e) {
            // The server's refusal of one document; the others go on.
            Log(QStringLiteral("Błąd: %1").arg(e.Message()));
        }
    }
}

void TEDeclarationRun::stepCreateXml(const TEDocRow &row)
{
    // A received receipt closes the document: here, in stepLoadSign and on the gateway road of
    // stepSend such a document is logged and skipped, and the run goes on.
    if (row.Status == EDoc::StatusUpo) {
        Log(QStringLiteral("Dla dokumentu za \"%1\" otrzymano już potwierdzenie UPO i nie może on być ponownie "
                           "wygenerowany")
                .arg(row.SrcNo));
        return;
    }
    QString heading = QStringLiteral("Deklaracja za ");
    if (row.HasMiesiac)
        heading += QStringLiteral("okres: %1 / ").arg(row.Miesiac);
    heading += QStringLiteral("%1 r. ").arg(row.Rok);
    Log(heading);
    if (m_kind.CreateXML)
        m_kind.CreateXML(*this, row);
}

// Writes the newest ORYG version to TargetDir, or the newest version with an empty mode when there
// is no ORYG one.
void TEDeclarationRun::stepSaveOrig(const TEDocRow &row)
{
    const TEDocVersion *version = FindVersion(row.Idn, EDoc::ModeOryg);
    if (!version)
        version = FindVersion(row.Idn, QString());
    if (!version) {
        Log(QStringLiteral("Brak dokumentu w bazie"));
        return;
    }
    QString dir = TargetDir;
    if (!dir.endsWith(u'/') && !dir.endsWith(u'\\'))
        dir += u'/';
    const QString path = dir + row.FileName;
    QSaveFile file(path);
    const QByteArray bytes = EDoc::DiskFileBytes(EDoc::PolishReferencesToLetters(version->Content));
    // The name is tested first in this chain, so an unfit one ends the step before a file is
    // opened. QSaveFile puts the content in place only at commit, so a failed write leaves an
    // older file of that name as it was.
    if (!EDoc::IsPlainFileName(row.FileName) || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.commit()) {
        Log(QStringLiteral("Problem z zapisem pliku \"%1\" ").arg(path));
        return;
    }
    // The server hears of the save only after commit has succeeded, so its record does not run
    // ahead of the disk.
    EDocTools(QStringLiteral("e_doc_po.insert.or.edit"), {QString::number(row.Idn), QString(), Action, QString()});
    Log(QStringLiteral("Zapisano plik \"%1\" ").arg(path));
}

void TEDeclarationRun::stepLoadSign(const TEDocRow &row)
{
    if (row.Status == EDoc::StatusUpo) {
        Log(QStringLiteral("Dla dokumentu za \"%1\" otrzymano już potwierdzenie UPO i nie może on być ponownie "
                           "zapisany w bazie")
                .arg(row.SrcNo));
        return;
    }
    if (!EDoc::IsPlainFileName(row.FileName)) {
        Log(QStringLiteral("Niepoprawna nazwa pliku \"%1\"").arg(row.FileName));
        return;
    }
    const QString unsignedPath = QDir(TargetDir).filePath(row.FileName);
    // The signed file is looked for beside the unsigned one, with the suffix added to the full
    // name: vat.xml is expected back as vat.xml.XAdES.
    const QString signedPath = unsignedPath + QStringLiteral(".XAdES");
    QFile file(signedPath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        Log(QStringLiteral("Brak pliku \"%1\"").arg(signedPath));
        return;
    }
    const QString content = QString::fromUtf8(file.readAll());
    // Closed before the removal at the end, because Windows does not delete a file that is still
    // open.
    file.close();
    // If this call throws, the exception goes to RunAction and both files stay on disk, so the
    // step can be repeated.
    EDocTools(QStringLiteral("e_doc_po.insert.or.edit"),
              {QString::number(row.Idn), content, Action, EDoc::ModeSign, QString()});
    QString line = QStringLiteral("Wprowadzono plik \"%1\" za ").arg(signedPath);
    if (row.HasMiesiac && row.Miesiac > 0)
        line += QStringLiteral("miesiąc: ") + EDoc::MonthName(row.Miesiac) + u' ';
    line += QStringLiteral("%1 r. ").arg(row.Rok);
    Log(line);
    // Stored: the signed file and the one it was made from leave the folder.
    if (QFile::remove(signedPath))
        QFile::remove(unsignedPath);
}

// Returns false only when the gateway is unavailable, which would stop the remaining documents
// too. True means that the run goes on, also when this document was skipped or its sending failed.
bool TEDeclarationRun::stepSend(const TEDocRow &row)
{
    // The JPK road leaves before the status and version checks below, so SendJPK receives
    // documents of any status.
    if (IsJpk()) {
        if (m_kind.SendJPK)
            m_kind.SendJPK(*this, row);
        return true;
    }
    IEDeclarationGateway *gateway = EDeclarationGateway();
    QString problem;
    if (!gateway->Available(problem)) {
        Log(problem);
        return false;
    }
    if (row.Status == EDoc::StatusUpo) {
        Log(QStringLiteral("Dla dokumentu za \"%1\" otrzymano już potwierdzenie UPO i nie może on być ponownie "
                           "wysłany")
                .arg(row.SrcNo));
        return true;
    }
    const TEDocVersion *version = FindVersion(row.Idn, EDoc::ModeSign);
    if (!version) {
        Log(QStringLiteral("Brak podpisanego dokumentu w bazie"));
        return true;
    }
    TStatusData answer;
    try {
        answer = gateway->Send_Document(version->Content);
    } catch (const Exception &e) {
        // The attempt is logged as what it was: no answer of the gateway.
        answer = TStatusData{0, QStringLiteral("Problem z połączeniem / wysłaniem: ") + e.Message(), QString()};
        Log(QStringLiteral("Problem z połączeniem / wysłaniem"));
    }
    // Answers 301 to 398 set the state SENT. Others, such as 200, 400 or the 0 put in after an
    // exception, leave the state empty, but the attempt is still written to the server's log.
    const QString state = answer.Status >= 301 && answer.Status <= 398 ? EDoc::StatusSent : QString();
    EDocTools(QStringLiteral("add.log"), {QString::number(row.Idn), QString(), Action, state, answer.Description,
                                          answer.RefId, QString::number(answer.Status), QString()});
    Log(QStringLiteral("Wysłano plik za %1%2 r. Ref Id: \"%3\". Opis: \"%4\"")
            .arg(MonthText(row))
            .arg(row.Rok)
            .arg(answer.RefId, answer.Description));
    return true;
}

// Asks for the receipt by the reference number in the row and follows the same return rule as
// stepSend.
bool TEDeclarationRun::stepGetRespond(const TEDocRow &row)
{
    if (IsJpk()) {
        if (m_kind.FetchJPKReceipt)
            m_kind.FetchJPKReceipt(*this, row);
        return true;
    }
    IEDeclarationGateway *gateway = EDeclarationGateway();
    QString problem;
    if (!gateway->Available(problem)) {
        Log(problem);
        return false;
    }
    TUPOData answer;
    try {
        // A failed request is reported through Log only and adds no row to the server's log,
        // unlike a failed send.
        answer = gateway->request_UPO(row.RespondNo);
    } catch (const Exception &e) {
        Log(QStringLiteral("Problem z połączeniem / pobraniem UPO: %1").arg(e.Message()));
        return true;
    }
    // Only status 200 stores a receipt; the log row below is written for each answer.
    if (answer.Status == 200)
        EDocTools(QStringLiteral("e_doc_po.insert.or.edit"),
                  {QString::number(row.Idn), answer.UPOText, QString(), Action, EDoc::StatusUpo});
    EDocTools(QStringLiteral("add.log"), {QString::number(row.Idn), QString(), Action, QString(), answer.Description,
                                          row.RespondNo, QString::number(answer.Status), QString()});
    Log(QStringLiteral("UPO za %1%2 r. Ref Id \"%3\" Opis: \"%4\"")
            .arg(MonthText(row))
            .arg(row.Rok)
            .arg(row.RespondNo, answer.Description));
    return true;
}

void TEDeclarationRun::printUpo()
{
    // The receipts of the marked documents (the session's t_e_doc_ng,
    // prepared above) through the receipts' printout; where printing is
    // not installed, shown as their text.
    if (std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepCall)) {
        presenter->PresentForGUID(QStringLiteral("UPO"), QString(), pmPreview, Variant(), Variant(), QString());
        return;
    }
    // Takes the receipt with the highest idn for each document and leaves out documents without
    // one. When none has a receipt, a log line is given and no window opens.
    IConnectSupport *work = ConnectSupport();
    QStringList texts;
    for (const TEDocRow &row : m_docs) {
        TParams p;
        p.CreateParam(ftInteger, QStringLiteral("n")).SetValue(row.Idn);
        QString upo;
        if (work->GetString(QStringLiteral("SELECT content FROM e_doc_po WHERE idnNg = :n AND `Mode` = 'GET_RESPOND' "
                                           "ORDER BY idn DESC LIMIT 1"),
                            QStringLiteral("content"), upo, &p))
            texts << QStringLiteral("UPO za %1:\r\n%2").arg(row.SrcNo, upo);
    }
    if (texts.isEmpty()) {
        Log(QStringLiteral("Brak potwierdzeń UPO dla zaznaczonych dokumentów."));
        return;
    }
    if (OnShowText)
        OnShowText(QStringLiteral("Potwierdzenie UPO"), texts.join(QStringLiteral("\r\n\r\n")));
}
