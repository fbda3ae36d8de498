#include "trade/registers/windows/OperacjeReports.h"

#include "trade/documents/OperKinds.h"
#include "trade/documents/RPresentTools.h"
#include "trade/documents/ServerClose.h"
#include "trade/documents/ServerMarks.h"
#include "trade/registers/TradeOperations.h"
#include "trade/registers/windows/E_CMR_Edit.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/R_FV.h"
#include "trade/registers/windows/R_Operacje.h"
#include "trade/registers/windows/R_RTF.h"
#include "trade/registers/windows/W_RTFTowrList.h"
#include "trade/registers/windows/OperacjeFixedPrintArkusz.h"
#include "trade/registers/windows/OperacjeFixedPrintNalepki.h"
#include "trade/registers/windows/OperacjeFixedPrintNotaKor.h"
#include "trade/registers/windows/OperacjeFixedPrintZfron.h"
#include "trade/registers/windows/OperacjeInvoiceMail.h"
#include "trade/registers/windows/OperacjeSerialMail.h"

#include "bases/PopupPresenterItems.h"
#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "mail/ApplicationMailSender.h"
#include "net/MailSenderServer.h"
#include "services/AppServices.h"
#include "services/PresentRep.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "shells/ActivityLog.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "shells/PersistentDataSetShell.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QScopeGuard>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int opRepKindPrint = 1, opRepKindMail = 4;
constexpr int opRepLogPrint = 6, opRepLogOther = 7;

bool opRepBool(const QString &Key, bool Default, const QString &Section = QString())
{
    IRegKelt *store = RegKelt();
    return store ? store->ReadBool(Key, Default, Section) : Default;
}

QString opRepText(const QString &Key, const QString &Default, const QString &Section = QString())
{
    IRegKelt *store = RegKelt();
    return store ? store->ReadString(Key, Default, Section) : Default;
}

QString opRepCell(TDataSet *ds, const QString &Name)
{
    TField *f = ds ? ds->FindField(Name) : nullptr;
    return f ? f->AsString() : QString();
}

// The e-invoice rule: an invoice issued only by mail is closed once mailed.
bool opRepEInvoiceCloses()
{
    return opRepBool(u"Oryginal eFaktur tylko mailem"_s, false, u"Wydruki\\FV"_s) &&
        !opRepBool(u"Nie zamykaj eFaktur po wydruku"_s, false, u"Wydruki\\FV"_s);
}

// The document's row as the server holds it (the register's row may be
// older): kind, status, number, counterparty's mail rule and e-invoice
// addresses of the payer (the counterparty when it has none).
std::unique_ptr<TClientDataSet> opRepDocument(const QString &Guid)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(Guid));
    return work->OpenQueryOwned(
        u"SELECT O.GUID, O.rodzaj, O.status, O.nrdokfin, O.kontrGUID, IFNULL(K.wysylacFVviaMail, 0) AS "
        "wysylacFVviaMail, IFNULL(KL.mail_efaktura, '') AS emails FROM opng O "
        "LEFT JOIN kontrah K ON K.GUID = O.kontrGUID "
        "LEFT JOIN kontrah_listy KL ON KL.KontrGUID = IF(IFNULL(O.platnikGUID, '') <> '', O.platnikGUID, O.kontrGUID) "
        "WHERE O.GUID = :g AND O.deleted = 0"_s,
        &p);
}

// The mail of one document prepared in the program's mail manager.
void opRepPrepareMail(TDataSet *Doc)
{
    IApplicationMailSender *mail = ApplicationMailSender();
    if (!mail)
        return;
    TMAIL_GUI_ManagerPersist *m = mail->GetManager();
    if (m) {
        m->Clear();
        // The company's account sends (as the serial mail does).
        m->SetSenderMode(u"ORG;"_s);
        m->EditBeforePost = opRepBool(u"MAPI_Edit_Before_Post"_s, false, u"Mail"_s);
        const bool eInvoice = Doc->FieldByName(u"rodzaj"_s)->AsInteger() == 1 &&
            Doc->FieldByName(u"wysylacFVviaMail"_s)->AsInteger() == 1;
        m->EInvoiceMail = eInvoice;
        m->AddAddressOwner(Doc->FieldByName(u"kontrGUID"_s)->AsString());
        if (eInvoice)
            m->ToAddresses = Doc->FieldByName(u"emails"_s)->AsString().replace(u',', u'\n');
        // Without e-invoice addresses the user chooses among the
        // counterparty's contacts before the mail leaves.
        m->ChooseRecipientsFirst = m->ToAddresses.trimmed().isEmpty();
    }
    mail->SetSubject(opRepText(u"Domyslny_temat_maila"_s, u"Wysłanie dokumentu "_s) +
                     Doc->FieldByName(u"nrdokfin"_s)->AsString());
    mail->SetBody(opRepText(u"Domyslna_tresc_maila_FV"_s, u"Prosimy zapoznać się z załącznikiem"_s));
}

void opRepMarkMailed(const QString &Guid)
{
    if (!ConnectSupport())
        return;
    SetDocumentMarkOnServer(u"EMAIL"_s, Guid);
}

// The scenario a sales document is printed by when the scenarios are
// offered in groups: the group the sales window offers for it (the invoice's
// for a numbered document, the release's otherwise), so that the user picks
// one of the group here too. Otherwise none: the presenter takes the
// scenario of the document's kind.
QString opRepGroupScenario(TDataSet *Doc)
{
    const int kind = Doc->FieldByName(u"rodzaj"_s)->AsInteger();
    if (!opRepBool(u"Alternatywne wydruki FR3 w Grupach"_s, false, u"Wydruki\\FR"_s) || GrupaOfRodzaj(kind) != kgST
        || IsKorektaRodzaj(kind))
        return QString();
    return Doc->FieldByName(u"nrdokfin"_s)->AsString().isEmpty() ? u"STZTMGZM_WZ"_s : u"STZTMGZM_FV"_s;
}

// Whether the document's header agrees with its positions before its own
// print: the header's net in the document's currency against the sum of
// its positions' currency nets (deleted positions left out), as money to
// four places. When they differ the user is shown both nets and both
// grosses and decides; a document without positions prints.
bool opRepHeaderAgreesWithPositions(const QString &Guid)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return true;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(Guid));
    std::unique_ptr<TClientDataSet> sums = work->OpenQueryOwned(
        u"SELECT ROUND(SUM(o.wartnetWal), 4) AS netto_p, ROUND(n.nettowal, 4) AS netto, SUM(o.wartbrt) AS brutto_p, "
        "n.brutto FROM opng n JOIN oppo o ON o.idnOperfin = n.idn AND o.deleted = 0 WHERE n.GUID = :g "
        "GROUP BY n.GUID"_s,
        &p);
    if (!sums || sums->IsEmpty())
        return true;
    const auto value = [&sums](const char *Name) { return sums->FieldByName(QString::fromLatin1(Name))->AsFloat(); };
    if (std::llround(value("netto_p") * 10000) == std::llround(value("netto") * 10000))
        return true;
    const QLocale pl(QLocale::Polish, QLocale::Poland);
    const auto money = [&pl](double Amount) { return pl.toString(Amount, 'f', 2); };
    return Screen().Messages().Ask(
        OperacjeReports::Inconsistent.arg(money(value("netto_p")), money(value("netto")), money(value("brutto_p")),
                                          money(value("brutto"))),
        true);
}

// "Dokument": the current document printed, previewed or mailed. Another
// entry printing the current document by a scenario of its own passes it
// with its template: the mail is prepared alike, but the document is
// neither closed nor marked as mailed (only the document's own print does).
void opRepDocumentPrint(TFDBCSprzedaz *Window, int Kind, const QString &Scenario = QString(),
                        const QString &Template = QString())
{
    TDataSet *ds = Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
    const QString guid = ds && ds->Active() && !ds->IsEmpty() ? opRepCell(ds, u"GUID"_s) : QString();
    if (guid.isEmpty())
        return;
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return;
    }
    std::unique_ptr<TClientDataSet> doc = opRepDocument(guid);
    if (!doc || doc->IsEmpty())
        return;
    // A sales document is checked before its own print (not before a
    // print of another entry).
    if (Scenario.isEmpty() && GrupaOfRodzaj(doc->FieldByName(u"rodzaj"_s)->AsInteger()) == kgST
        && opRepBool(u"kontrola_zgodnosci_oppo_opng_przez_wydrukiem"_s, true)
        && !opRepHeaderAgreesWithPositions(guid))
        return;
    const bool mail = Kind == opRepKindMail;
    QString params;
    if (mail) {
        opRepPrepareMail(doc.get());
        const int mapi = opRepBool(u"Always_use_Mapi"_s, false, u"Mail"_s)
            ? opRepText(u"UseMapi"_s, u"1"_s, u"Mail"_s).toInt()
            : 0;
        // The mail's PDF is named by the pattern; the presenter makes the
        // document's number safe for a file name.
        const QString pattern = opRepText(u"PDF_SzablonPliku"_s, u"[nrdokfin]"_s, u"Wydruki"_s);
        params = u"UseMapi=%1;OutputPath=%2"_s.arg(mapi).arg(PresentMailFolder() + pattern);
    }
    const bool addToDoc = opRepBool(u"Dodaj do dokumentow export PDF z podgladu FR3"_s, false, u"Wydruki\\FR"_s);
    presenter->SetAddToDoc(addToDoc);
    const bool own = !Scenario.isEmpty();
    // RW and PW print on their own template when the station says so.
    const int rodzaj = doc->FieldByName(u"rodzaj"_s)->AsInteger();
    const bool rwpw = !own && !mail && (rodzaj == 11 || rodzaj == 13)
        && RegKelt() && RegKelt()->ReadInteger(u"Zewnetrzny wydruk RW_PW"_s, 0, u"Wydruki"_s) == 1;
    const bool printed = presenter->PresentForGUID(own ? Scenario : rwpw ? u"STZTMGZM_RWPW"_s : opRepGroupScenario(doc.get()), guid,
                                                   PrintKindToPresentMode(Kind), Variant(TRPresentTools::ExportName()),
                                                   Template.isEmpty() ? Variant() : Variant(Template), params);
    presenter->SetAddToDoc(false);
    if (!printed || own)
        return;
    if (mail)
        opRepMarkMailed(guid);
    const bool closing = Kind == opRepKindPrint ? opRepBool(u"ZamknijWydrukowanaOperacje"_s, false)
        : mail && (opRepEInvoiceCloses() || opRepBool(u"ZamknijWydrukowanaOperacje"_s, false));
    if (closing && doc->FieldByName(u"status"_s)->AsInteger() != ClosedDocumentStatus) {
        try {
            const TServerCloseAnswer answer = CloseDocumentOnServer(guid, 0);
            if (!answer.Closed() && answer.Result != 2)
                ScreenError(TRPresentTools::StatusErrorText + answer.Message);
        } catch (const Exception &e) {
            ScreenError(TRPresentTools::StatusErrorText + e.Message());
        }
    }
}

// The checked rows (the current one when none is) into t_prn_sprzed, then
// the print tools' run.
void opRepCheckedPrint(TFDBCSprzedaz *Window, int Kind)
{
    TPersistentDataSetBrowseShell *shell = Window->Shell();
    if (!shell || !CreateCheckedTempTable(shell, TRPresentTools::DocumentsTable, true, false))
        return;
    TRPresentTools::PrintCheckedDocuments(Kind);
}

// "Wydruki seryjne (FRF)": the checked documents by the serial scenario,
// each by its GUID; with "Drukuj seryjne FV do PDF" into PDF files of the
// folder "PrintOutputPath" (asked when empty), named by
// "SzablonPlikuEksportuFV".
//
// With Kir (id 232) the files are always written: PDF, the parameter line
// "KIR=1" added, the folder taken or asked as above.
void opRepSerialFrf(TFDBCSprzedaz *Window, int Kind, bool Kir = false)
{
    TPersistentDataSetBrowseShell *shell = Window->Shell();
    IConnectSupport *work = ConnectSupport();
    if (!shell || !work)
        return;
    const QString table = u"tmp_serprint"_s;
    if (!CreateCheckedTempTable(shell, table, false, false)) {
        ScreenMessage(OperacjeReports::NoneChecked);
        return;
    }
    std::unique_ptr<TClientDataSet> docs;
    {
        const auto drop = qScopeGuard([shell, table] { DropCheckedTempTable(shell, table); });
        docs = work->OpenQueryOwned(u"SELECT T.GUID FROM tmp_serprint T JOIN opng O ON O.GUID = T.GUID AND "
                                    "O.deleted = 0 GROUP BY T.GUID ORDER BY MIN(O.idn)"_s);
    }
    if (!docs || docs->IsEmpty())
        return;
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return;
    }
    TPresentMode mode = PrintKindToPresentMode(Kind);
    QString params;
    if (Kir || opRepBool(u"Drukuj seryjne FV do PDF"_s, false, u"Wydruki\\FV"_s)) {
        QString folder = opRepText(u"PrintOutputPath"_s, QString(), u"Wydruki"_s);
        if (folder.isEmpty())
            folder = QFileDialog::getExistingDirectory(Window, u"Proszę wskazać katalog"_s,
                                                       QCoreApplication::applicationDirPath());
        if (folder.isEmpty())
            return;
        if (!folder.contains(u'['))
            folder += u'/' + opRepText(u"SzablonPlikuEksportuFV"_s, u"FV_[nrdokfin]_[rodzaj]_[data]_[idn]"_s,
                                       u"Wydruki"_s);
        folder.replace(u"\\\\"_s, u"\\"_s);
        params = u"OutputPath="_s + folder;
        mode = Kir || opRepBool(u"PrintSeryjnyDoPDF"_s, true, u"Wydruki"_s) ? pmPDF : pmNone;
        if (Kir)
            params = u"KIR=1\n"_s + params;
    }
    // Mailed one by one, the run keeps one SMTP connection.
    const TMailSession session;
    for (docs->First(); !docs->Eof(); docs->Next())
        if (!presenter->PresentForGUID(OperacjeSerialMailTexts::Scenario, docs->FieldByName(u"GUID"_s)->AsString(),
                                       mode, Variant(), Variant(u"NoDialog"_s), params))
            break;
}

// The checked documents prepared one after another into one preview.
void opRepCollectivePreview(TFDBCSprzedaz *Window)
{
    auto *shell = dynamic_cast<TClientDataSetBrowseShell *>(Window->Shell());
    if (!shell)
        return;
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return;
    }
    presenter->PresentForShellVar(OperacjeSerialMailTexts::Scenario, shell, pmPreview, Variant(), Variant(),
                                  QString());
}

// A scenario printed by the current document's GUID in the entry's kind.
void opRepByGuid(const QString &Guid, const QString &Scenario, int Kind, const QString &Template = QString())
{
    if (Guid.isEmpty())
        return;
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return;
    }
    presenter->PresentForGUID(Scenario, Guid, PrintKindToPresentMode(Kind), Variant(),
                              Template.isEmpty() ? Variant() : Variant(Template), QString());
}

// The relief information of the buyers: for the current row's buyer (47),
// the checked rows' (260) or every row's (261), each buyer once, for the
// month of the date the user gives; over all rows only buyers employing at
// least 25 people. A progress window walks the rows (cancel ends the walk);
// when nothing was printed the user is told.
void opRepZfron(TFDBCSprzedaz *Window, int Id, int Kind)
{
    TPersistentDataSetBrowseShell *shell = Window->Shell();
    TDataSet *ds = shell ? shell->GetDataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    TDateTime date = DateOf(Now());
    if (!Screen().ValueDialogs().ExecuteEditDate(TRZFRON::DateCaption, date))
        return;
    const QDate month = DateTimeToQDate(date);
    int printed = 0;
    if (Id == OperacjeReports::ZfronWskazany) {
        if (TRZFRON::PrintReliefMonth(opRepCell(ds, u"kontrGUID"_s), month, Kind))
            ++printed;
    } else {
        const bool checkedOnly = Id == OperacjeReports::ZfronZaznaczone;
        // The rows to walk, read first: printing does not move the register.
        struct TZfronRow {
            QString Guid, Name;
        };
        QList<TZfronRow> rows;
        if (checkedOnly) {
            IConnectSupport *work = ConnectSupport();
            const QString table = u"tmp_serprint"_s;
            if (!work || !CreateCheckedTempTable(shell, table, false, false)) {
                ScreenMessage(OperacjeReports::NoneChecked);
                return;
            }
            std::unique_ptr<TClientDataSet> docs;
            {
                const auto drop = qScopeGuard([shell, table] { DropCheckedTempTable(shell, table); });
                docs = work->OpenQueryOwned(
                    u"SELECT O.kontrGUID, MIN(IFNULL(K.nazwa, '')) AS Kontrahent FROM tmp_serprint T "
                    "JOIN opng O ON O.GUID = T.GUID AND O.deleted = 0 LEFT JOIN kontrah K ON K.GUID = O.kontrGUID "
                    "GROUP BY T.GUID, O.kontrGUID ORDER BY MIN(O.idn)"_s);
            }
            if (docs)
                for (docs->First(); !docs->Eof(); docs->Next())
                    rows.append({opRepCell(docs.get(), u"kontrGUID"_s), opRepCell(docs.get(), u"Kontrahent"_s)});
        } else {
            const QString current = opRepCell(ds, u"GUID"_s);
            for (ds->First(); !ds->Eof(); ds->Next())
                rows.append({opRepCell(ds, u"kontrGUID"_s), opRepCell(ds, u"Kontrahent"_s)});
            ds->Locate(u"GUID"_s, Variant(current));
        }
        std::unique_ptr<IProgressWizard> progress = NewProgressWizard();
        if (progress) {
            progress->Start(true, true, TRZFRON::ProgressTitle, TRZFRON::ProgressCaption);
            progress->SetProgressMax(int(rows.size()));
        }
        QStringList done;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (progress) {
                if (progress->GetCancelled())
                    break;
                progress->SetProgressText(TRZFRON::ProgressLine.arg(i + 1).arg(rows.size()).arg(rows[i].Name));
                progress->AddStep(u"Analiza firmy: "_s + rows[i].Name);
                progress->StepBy(1);
            }
            const QString guid = rows[i].Guid;
            if (guid.isEmpty() || done.contains(guid))
                continue;
            done << guid;
            if (!checkedOnly && TRZFRON::Employment(guid) < TRZFRON::MinimumEmployment)
                continue;
            if (TRZFRON::PrintReliefMonth(guid, month, Kind))
                ++printed;
        }
        if (progress)
            progress->Close();
    }
    if (printed == 0)
        ScreenMessage(TRZFRON::NothingPrinted);
}

QString opRepCaption(int Id)
{
    switch (Id) {
    case OperacjeReports::Dokument: return u"Dokument"_s;
    case OperacjeReports::RaportWidoku: return u"Raport dokumentów w bieżącym widoku"_s;
    case OperacjeReports::SeryjnaWysylka: return u"Seryjna wysyłka dokumentów"_s;
    case OperacjeReports::SeryjnyScenariusz: return u"Wydruk seryjny dla konkretnego scenariusza"_s;
    case OperacjeReports::SeryjneFrf: return u"Wydruki seryjne (FRF)"_s;
    case OperacjeReports::SeryjneKir: return u"Wydruki seryjne do PDF (KIR)"_s;
    case OperacjeReports::PodgladZbiorczy: return u"Podgląd zbiorczy zaznaczonych dokumentów"_s;
    case OperacjeReports::ListCmr: return u"List przewozowy CMR"_s;
    case OperacjeReports::Gwarancje: return u"Wydruk gwarancji"_s;
    case OperacjeReports::Certyfikat: return u"Wydruk certyfikatu"_s;
    case OperacjeReports::FakturaWewnetrzna2: return u"Faktura wewnętrzna II"_s;
    case OperacjeReports::DlaKierowcow: return u"Wydruk dla kierowców"_s;
    case OperacjeReports::Nalepki: return u"Wydruk nalepek"_s;
    case OperacjeReports::KsiegaMiesiac: return u"Księga przychodów i rozchodów za miesiąc"_s;
    case OperacjeReports::KsiegaRok: return u"Roczne zestawienie księgi z podatkiem dochodowym"_s;
    case OperacjeReports::Rachunek: return u"Rachunek"_s;
    case OperacjeReports::FakturaRR: return u"Faktura RR (FRF)"_s;
    case OperacjeReports::NotyKorygujace: return u"Noty korygujące..."_s;
    case OperacjeReports::ArkuszSpisowy: return u"Wydruk inwentaryzacji (FR3)"_s;
    case OperacjeReports::Zfron: return u"ZFRON"_s;
    case OperacjeReports::ZfronWskazany: return u"... dla wskazanego"_s;
    case OperacjeReports::ZfronZaznaczone: return u"... dla zaznaczonych"_s;
    case OperacjeReports::ZfronWszystkie: return u"... dla wszystkich"_s;
    default: return QString();
    }
}

// A mail right: the administrator, level 1 and above, or a key the user's
// rights do not hold at all.
bool opRepMailAllowed(const QString &Key)
{
    const IUser *user = CurrentUser();
    if (!user)
        return false;
    if (user->IsAdministrator() || user->GetLevel(Key) >= 1)
        return true;
    return !(TFDBCSprzedaz::KeyHeld() && TFDBCSprzedaz::KeyHeld()(Key));
}

}   // namespace

bool OperacjeReports::IsCheckedTableName(const QString &Name)
{
    static const QRegularExpression pattern(u"^t(e?mp)?_[A-Za-z0-9_]+$"_s);
    return Name.size() <= 64 && pattern.match(Name).hasMatch();
}

void AddOperacjeReports(TFDBCSprzedaz *Window)
{
    TPopupPresenterItems *items = Window->PresenterItems;
    const TPresentKinds all = pkPrint | pkPreview | pkMail;
    // The prints on fixed templates (warranty cards, certificate,
    // consignment note) are printed or previewed, never mailed.
    const TPresentKinds fixed = pkPrint | pkPreview;
    const std::pair<int, TPresentKinds> entries[] = {
        {OperacjeReports::Dokument, all},        {OperacjeReports::RaportWidoku, all},
        {OperacjeReports::SeryjnaWysylka, all},  {OperacjeReports::FakturaRR, all},
        {OperacjeReports::FakturaWewnetrzna2, pkPreview},
        {OperacjeReports::Gwarancje, fixed},
        {OperacjeReports::Certyfikat, fixed},    {OperacjeReports::SeryjneFrf, all},
        {OperacjeReports::SeryjneKir, pkPrint},  {OperacjeReports::PodgladZbiorczy, pkPreview},
        {OperacjeReports::Rachunek, fixed},      {OperacjeReports::NotyKorygujace, fixed},
        {OperacjeReports::ArkuszSpisowy, fixed},
        {OperacjeReports::DlaKierowcow, fixed},  {OperacjeReports::Nalepki, fixed},
        {OperacjeReports::KsiegaMiesiac, fixed}, {OperacjeReports::KsiegaRok, fixed},
        {OperacjeReports::SeryjnyScenariusz, all},
        {OperacjeReports::ListCmr, fixed}};
    for (const auto &[id, kinds] : entries)
        items->AddReport(opRepCaption(id), QString(), id, kinds, QString(), -1, id == OperacjeReports::Dokument);
    // The farmer's invoice only where the firm buys from flat-rate farmers.
    items->SetReportVisible(opRepBool(u"Pokaz QR FV RR"_s, false, u"Wydruki"_s), OperacjeReports::FakturaRR, all);
    // The buyers' relief information, a group of its own.
    items->AddReport(opRepCaption(OperacjeReports::Zfron), QString(), OperacjeReports::Zfron, fixed, QString());
    for (const int id : {OperacjeReports::ZfronWskazany, OperacjeReports::ZfronZaznaczone, OperacjeReports::ZfronWszystkie})
        items->AddReport(opRepCaption(id), QString(), id, fixed, QString(), OperacjeReports::Zfron);
    // The invoices mailed to their counterparties' contacts: all rows of
    // the view, or the current one.
    auto mailAction = [Window](const QString &Caption, const char *Name, const QString &Right, int Mode) {
        auto *action = new QAction(Caption, Window);
        action->setObjectName(QString::fromLatin1(Name));
        Window->MenuDane->addAction(action);
        QObject::connect(action, &QAction::triggered, Window, [Window, Right, Mode] {
            TPersistentDataSetBrowseShell *shell = Window->Shell();
            if (!shell || !opRepMailAllowed(Right))
                return;
            OperacjeInvoiceMail::SendInvoicesByMail(shell->GetDataSet(), Mode);
        });
        QObject::connect(Window->MenuDane, &QMenu::aboutToShow, action, [Window, action, Right] {
            TDataSet *ds = Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
            action->setEnabled(ds && ds->Active() && !ds->IsEmpty() && opRepMailAllowed(Right));
        });
    };
    mailAction(u"Wyślij faktury via e-mail"_s, "ActionMailFV", u"Operacje_WyslijFVviaMail"_s, 0);
    mailAction(u"Wyślij wskazany dokument e-mailem"_s, "ActionMailCurrentDoc", u"Operacje_WyslijDokumentMailem"_s,
               OperacjeInvoiceMail::CurrentRow);
    // The goods identification labels of a receipt document.
    auto *labels = new QAction(TROperacje::ActionCaption, Window);
    labels->setObjectName(u"ActionMagazynFizyczny"_s);
    labels->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F11));
    labels->setShortcutContext(Qt::WindowShortcut);
    Window->addAction(labels);
    Window->MenuDane->addAction(labels);
    auto receipt = [Window] {
        TDataSet *ds = Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
        return ds && ds->Active() && !ds->IsEmpty() &&
            StockDirectionOfRodzaj(opRepCell(ds, u"rodzaj"_s).toInt()) == 0;
    };
    QObject::connect(labels, &QAction::triggered, Window, [Window, receipt] {
        if (!receipt()) {
            ScreenMessage(OperacjeReports::NotAReceipt);
            return;
        }
        TROperacje::PrintPhysicalWarehouseLabels(opRepCell(Window->Shell()->GetDataSet(), u"GUID"_s));
    });
    QObject::connect(Window->MenuDane, &QMenu::aboutToShow, labels, [labels, receipt] { labels->setEnabled(receipt()); });
    // The window's own entries (none today) keep the base's road.
    items->OnPresenterExecute = [Window, items](QObject *) {
        const int id = items->CurrentNo();
        if (opRepCaption(id).isEmpty())
            Window->PresenterExecute();
        else
            ExecuteOperacjeReport(Window, id, items->CurrentKind());
    };
}

void ExecuteOperacjeReport(TFDBCSprzedaz *Window, int Id, int Kind)
{
    TPersistentDataSetBrowseShell *shell = Window->Shell();
    const QString current = shell && shell->GetDataSet() && shell->GetDataSet()->Active()
        ? opRepCell(shell->GetDataSet(), u"GUID"_s)
        : QString();
    try {
        switch (Id) {
        case OperacjeReports::Dokument: opRepDocumentPrint(Window, Kind); break;
        case OperacjeReports::RaportWidoku: Window->ExecuteDataReport(opRepCaption(Id), Kind); break;
        case OperacjeReports::SeryjnaWysylka:
            if (Kind == opRepKindMail)
                OperacjeSerialMail(Window);
            else
                opRepCheckedPrint(Window, Kind);
            break;
        case OperacjeReports::SeryjnyScenariusz: opRepCheckedPrint(Window, Kind); break;
        case OperacjeReports::ListCmr:
            if (!current.isEmpty())
                ExecuteCmrDialog(current, Kind);
            break;
        case OperacjeReports::Gwarancje:
            if (current.isEmpty())
                break;
            if (const int kind = opRepCell(shell->GetDataSet(), u"rodzaj"_s).toInt(); kind >= 0 && kind <= 2)
                RRTF::PrintWarrantyCards(current, Kind);
            else
                ScreenMessage(RRTF::WrongKind);
            break;
        case OperacjeReports::Certyfikat:
            if (current.isEmpty())
                break;
            if (const int kind = opRepCell(shell->GetDataSet(), u"rodzaj"_s).toInt(); kind >= 0 && kind <= 2)
                TWRTFTowrList::PrintGoodsListCertificate(current, Kind);
            else
                ScreenMessage(TWRTFTowrList::WrongKind);
            break;
        case OperacjeReports::FakturaWewnetrzna2:
            if (!current.isEmpty())
                TRFV::PrintExportInvoice(current, TRFV::InternalTemplate, 2);
            break;
        case OperacjeReports::Rachunek:
            if (current.isEmpty())
                break;
            if (const int kind = opRepCell(shell->GetDataSet(), u"rodzaj"_s).toInt(); kind == 4)
                opRepByGuid(current, u"STZTMGZM_RACHUNEK_NIE_VAT_CORR"_s, Kind, u"R_FVCorrRach.fr3"_s);
            else if (kind == 2 || kind == 30)
                opRepByGuid(current, u"STZTMGZM_RACHUNEK_NIE_VAT"_s, Kind, u"R_Rachunek.fr3"_s);
            else
                ScreenMessage(OperacjeReports::NotABill);
            break;
        case OperacjeReports::FakturaRR:
            if (current.isEmpty())
                break;
            if (const int kind = opRepCell(shell->GetDataSet(), u"rodzaj"_s).toInt(); kind == 3 || kind == 7 || kind == 8)
                opRepDocumentPrint(Window, Kind, u"STZTMGZM_RFV_KRR"_s, u"R_FakturaRRKor.fr3"_s);
            else
                opRepDocumentPrint(Window, Kind, u"STZTMGZM_RFV_RR"_s, u"R_FakturaRR.fr3"_s);
            break;
        case OperacjeReports::NotyKorygujace: TRNotaKor::PrintCorrectionNotes(shell, Kind); break;
        case OperacjeReports::ArkuszSpisowy:
            if (!current.isEmpty())
                TRArkuszSpisowy::PrintStockTakingSheet(current, Kind);
            break;
        case OperacjeReports::Nalepki:
            if (!current.isEmpty())
                TRNalepkiTowarowe::PrintGoodsLabels(current, Kind);
            break;
        case OperacjeReports::ZfronWskazany:
        case OperacjeReports::ZfronZaznaczone:
        case OperacjeReports::ZfronWszystkie: opRepZfron(Window, Id, Kind); break;
        case OperacjeReports::DlaKierowcow: opRepByGuid(current, u"OP_ZEST_DLA_KIEROWCOW"_s, Kind); break;
        case OperacjeReports::KsiegaMiesiac: opRepByGuid(current, u"STZTMGZM_KPIR_KR"_s, Kind); break;
        case OperacjeReports::KsiegaRok: opRepByGuid(current, u"STZTMGZM_KPIR_ROCZNE"_s, Kind); break;
        case OperacjeReports::SeryjneKir: opRepSerialFrf(Window, Kind, true); break;
        case OperacjeReports::PodgladZbiorczy: opRepCollectivePreview(Window); break;
        case OperacjeReports::SeryjneFrf:
            if (Kind == opRepKindMail)
                OperacjeSerialMail(Window);
            else
                opRepSerialFrf(Window, Kind);
            break;
        default: break;
        }
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
    if (IActivityLog *log = ActivityLog())
        log->LogAction(TFDBCSprzedaz::SysId, Kind == opRepKindPrint ? opRepLogPrint : opRepLogOther, current,
                       opRepCaption(Id), u"opng"_s);
    // Printing may have closed or marked documents.
    if (!shell || !shell->IsActive())
        return;
    if (Id == OperacjeReports::Dokument) {
        if (!current.isEmpty())
            shell->RefreshRecordByKey(Variant(current));
        return;
    }
    // The documents' changes do not mark their rows' change time: the
    // register is read anew.
    shell->Close();
    shell->Refresh(false);
    if (!current.isEmpty())
        shell->LocateKey(Variant(current));
}
