/*
 * Takes the documents ticked in the settlements window through to a bank transfer file and has
 * them marked as sent. Execute runs the steps in a fixed order: selection, account verification,
 * split payment, own bank account, review, target file, writing. One vector of candidates passes
 * through the first steps, where a non-empty Skipped text drops a row and later becomes an error
 * line. The chosen bank then decides the route: either the server prepares and renders the rows,
 * or a local driver writes them. m_savedFile links the file dialog to the writer and to the error
 * report.
 */
#include "settlements/transfers/windows/E_EksportPrzelewow.h"

#include "settlements/transfers/TransferDrivers.h"
#include "settlements/D_Rozrachunki.h"
#include "settlements/state/ShellRozrachunki.h"
#include "settlements/windows/F_DBCRozrachunki.h"

#include "dictionaries/banks/BankAccountVerification.h"

#include "dialogs/ECheckList.h"
#include "dialogs/EDBChoice.h"
#include "dialogs/RadioChoice.h"
#include "dialogs/SmallWindows.h"
#include "dialogs/ValueDialogs.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "services/screen/FileDialogs.h"
#include "settings/RegKelt.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "sorvan/OwnerApp.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

// Gives null when no connection service is present; Execute tests for that before it touches the
// source.
TSQLConnection *connection()
{
    IConnectSupport *work = ConnectSupport();
    return work ? work->GetConnection() : nullptr;
}

// Falls back to the given default when no settings store is available, so each caller's default
// has to be a workable choice on its own.
bool setting(const QString &Key, bool Default, const QString &Path)
{
    IRegKelt *reg = RegKelt();
    return reg ? reg->ReadBool(Key, Default, Path) : Default;
}

QString textSetting(const QString &Key, const QString &Default, const QString &Path)
{
    IRegKelt *reg = RegKelt();
    return reg ? reg->ReadString(Key, Default, Path) : Default;
}

// Less is taken off both sides of the primary screen's free area. Without a screen the base is
// 1024 x 600, so workArea(10) then gives 1014 x 590.
QSize workArea(int Less)
{
    const QScreen *s = QGuiApplication::primaryScreen();
    const QSize a = s ? s->availableGeometry().size() : QSize(1024, 600);
    return {a.width() - Less, a.height() - Less};
}

// Raw counts ten-thousandths of the currency unit, so a raw value of 123400 is shown as 12.34.
QString amountText(Currency c) { return QString::number(double(c.Raw()) / 10000.0, 'f', 2); }

// Empty dataset that both reviews fill by position, so the field order here must match the value
// lists passed to AppendRecord. The field lp holds the row's zero-based index in the source
// vector, which is how an edited row finds its way back.
const QString ReviewPacket = uR"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>
<FIELD attrname="Checked" fieldtype="i4"/><FIELD attrname="lp" fieldtype="i4"/>
<FIELD attrname="CPozostalo" fieldtype="r8"/><FIELD attrname="nrdokfin" fieldtype="string" WIDTH="250"/>
<FIELD attrname="kontrSymbol" fieldtype="string" WIDTH="38"/><FIELD attrname="kontrahnazwa" fieldtype="string" WIDTH="200"/>
<FIELD attrname="Rachunek" fieldtype="string" WIDTH="40"/><FIELD attrname="DataPlatnosci" fieldtype="string" WIDTH="10"/>
<FIELD attrname="SplitPayment" fieldtype="string" WIDTH="3"/>
</FIELDS><PARAMS/></METADATA><ROWDATA></ROWDATA></DATAPACKET>)"_s;

void labelReview(TClientDataSet &ds)
{
    // Hidden from the user but still read after the dialog, as the index of the source row.
    ds.FieldByName(u"lp"_s)->SetVisible(false);
    ds.FieldByName(u"CPozostalo"_s)->SetDisplayLabel(u"kwota"_s);
    ds.FieldByName(u"nrdokfin"_s)->SetDisplayLabel(u"nr dokumentu"_s);
    ds.FieldByName(u"nrdokfin"_s)->SetDisplayWidth(20);
    ds.FieldByName(u"kontrSymbol"_s)->SetDisplayLabel(u"odbiorca - symbol"_s);
    ds.FieldByName(u"kontrSymbol"_s)->SetDisplayWidth(12);
    ds.FieldByName(u"kontrahnazwa"_s)->SetDisplayLabel(u"odbiorca - nazwa"_s);
    ds.FieldByName(u"kontrahnazwa"_s)->SetDisplayWidth(30);
    ds.FieldByName(u"Rachunek"_s)->SetDisplayLabel(u"rachunek odbiorcy"_s);
    ds.FieldByName(u"Rachunek"_s)->SetDisplayWidth(28);
    ds.FieldByName(u"DataPlatnosci"_s)->SetDisplayLabel(u"data płatności"_s);
    ds.FieldByName(u"SplitPayment"_s)->SetDisplayLabel(u"split payment"_s);
}

// The reviewed amount: above 0, at most what was proposed.
bool reviewedAmount(double Value, Currency Default, Currency &Out)
{
    Currency c = Currency::FromDouble(Value);
    // Rounds to whole hundredths before the limits are tested: 12.344 times 100 is 1234.4, rounded
    // to 1234, and times 100 again gives raw 123400, that is 12.34. An entry such as 0.001 becomes
    // zero here and is therefore refused.
    c = Currency::FromRaw(((c * Currency::FromInt(100)).Round()) * 100);
    // On refusal Out keeps its former value, so callers must look at the result before using it.
    if (c <= Currency() || c > Default)
        return false;
    Out = c;
    return true;
}

}   // namespace

// The connection is fetched once, at construction, and handed to the source that serves the whole
// export.
TEEksportPrzelewow::TEEksportPrzelewow(TFDBCRozrachunki *Window) : m_window(Window), m_source(connection()) {}

// Returns the GUIDs of the ticked documents, or of the current one when none is ticked. An empty
// list means the dialog was cancelled or there was no row to take.
QStringList TEEksportPrzelewow::chosenDocuments()
{
    TDataSet *ds = m_window->Module->cdsRozrachunki;
    TShellRozrachunki *shell = m_window->Module->ShellRozrachunki;
    const QSize area = workArea(10);
    if (!ExecuteDBChoiceChecked(ChoiceCaption, shell, area.width(), area.height()))
        return {};
    // The shell may use its own name for the tick field; Checked is the fallback.
    const QString check = shell->CheckFieldName.isEmpty() ? u"Checked"_s : shell->CheckFieldName;
    QStringList guids;
    // Remembered before the scan moves the cursor, both to return to the row and to serve as the
    // choice when nothing is ticked.
    const QString current = ds->FieldByName(u"GUID"_s)->AsString();
    // Keeps attached controls from following the cursor through every row during the scan.
    ds->DisableControls();
    ds->First();
    while (!ds->Eof()) {
        if (ds->FieldByName(check)->AsInteger() > 0)
            guids << ds->FieldByName(u"GUID"_s)->AsString();
        ds->Next();
    }
    ds->Locate(u"GUID"_s, Variant(current));
    ds->EnableControls();
    if (guids.isEmpty() && !current.isEmpty())
        guids << current;
    return guids;
}

// Fills VerifiedStatus from a fresh check and puts a Skipped text on the rows the user declines.
// False means the verification was cancelled, and Execute then stops the export.
bool TEEksportPrzelewow::confirmAccounts(std::vector<TTransferCandidate> &Candidates)
{
    // Each payee's account checked now; the answers are stored on the
    // account and logged by the verifier.
    QList<TBankAccountVerifier::TJob> jobs;
    // Maps each job back to its candidate, because skipped rows and rows without an account id get
    // no job. With three candidates and the second one skipped, at holds 0 and 2, so the second
    // result goes to the third candidate.
    std::vector<size_t> at;
    for (size_t i = 0; i < Candidates.size(); ++i) {
        const TTransferCandidate &c = Candidates[i];
        if (c.Skipped.isEmpty() && c.AccountIdn > 0) {
            jobs << TBankAccountVerifier::TJob{c.AccountIdn, c.Record.kontrGUID, c.Record.kontrahbankkonto};
            at.push_back(i);
        }
    }
    if (!jobs.isEmpty()) {
        TBankAccountVerifier verifier;
        const QList<TBankAccountVerificationRec> results = verifier.Verify(jobs);
        if (verifier.Cancelled())
            return false;
        // Bounded by both lists, so a shorter result list leaves the remaining candidates with the
        // status they had.
        for (qsizetype j = 0; j < results.size() && size_t(j) < at.size(); ++j)
            Candidates[at[size_t(j)]].VerifiedStatus = results[j].Status;
    }
    // A row whose account did not pass goes only when the user says so.
    for (TTransferCandidate &c : Candidates) {
        // Rows that got no job come through here too, so an account without an id still needs the
        // user's consent unless it already counts as verified.
        if (!c.Skipped.isEmpty() || c.Verified())
            continue;
        const QString status = c.VerifiedStatus.isEmpty() ? u"rachunek nie był sprawdzany"_s : c.VerifiedStatus;
        if (!ScreenQuestion(u"Rachunek odbiorcy dokumentu \"%1\" (%2) nie przeszedł weryfikacji:\r%3\r\rCzy mimo to "
                            "wykonać przelew na ten rachunek?"_s
                                .arg(c.Record.nrdokfin, c.Record.kontrahnazwa, status),
                            false))
            c.Skipped = u"Rachunek odbiorcy nie przeszedł weryfikacji."_s;
    }
    return true;
}

// Lets the user correct the split payment flag on the rows still in play. The check list works on
// plain text, so the document number joined with the payee name serves as the key in both
// directions.
bool TEEksportPrzelewow::markSplitPayment(std::vector<TTransferCandidate> &Candidates)
{
    QStringList entries, ticked;
    for (const TTransferCandidate &c : Candidates) {
        if (!c.Skipped.isEmpty())
            continue;
        const QString entry = u"%1  %2"_s.arg(c.Record.nrdokfin, c.Record.kontrahnazwa);
        entries << entry;
        // Rows already flagged start out ticked, so confirming the list unchanged keeps their
        // flags.
        if (c.Record.CzySP)
            ticked << entry;
    }
    // Nothing to ask about is not a cancellation: Execute goes on and reports the skipped rows
    // itself.
    if (entries.isEmpty())
        return true;
    ScreenInfo(u"   ETAP II\rZaznacz WYŁĄCZNIE dla pozycji SPLIT PAYMENT !!!\r(Pozycje pozostałe - wybrane w "
               "poprzednim kroku - zostaną wysłane tradycyjnie)"_s);
    // Carries the pre-ticked entries into the dialog and the final choice back out.
    QString answer = ticked.join(u'\n');
    if (!ExecuteCheckList(answer, entries.join(u'\n'), u"\n"_s, false, false, SplitCaption, u"\n"_s))
        return false;
    const QStringList chosen = answer.split(u'\n', Qt::SkipEmptyParts);
    // Overwrites the flag in both directions, so unticking a row clears it. The text must be built
    // exactly as it was for the list, two spaces included, or the match fails and the flag is
    // lost.
    for (TTransferCandidate &c : Candidates)
        if (c.Skipped.isEmpty())
            c.Record.CzySP = chosen.contains(u"%1  %2"_s.arg(c.Record.nrdokfin, c.Record.kontrahnazwa));
    return true;
}

// Sets Bank only on success. Having no own accounts and cancelling the choice end alike, with the
// same message and false.
bool TEEksportPrzelewow::chooseBank(TOwnBankAccount &Bank)
{
    const std::vector<TOwnBankAccount> banks = m_source.OwnBanks();
    QStringList names;
    // Keeps the order of banks, so the chosen index can be used directly on that vector.
    for (const TOwnBankAccount &b : banks)
        names << u"%1 — %2 %3"_s.arg(b.NazwaKonta, b.NazwaBanku, b.Konto);
    int index = 0;
    if (names.isEmpty() || ExecuteRadioChoiceList(u"Wybierz konto"_s, names, index) < 0 || index < 0
        || size_t(index) >= banks.size()) {
        ScreenError(NoBankText, u"HELP_Przelewy"_s);
        return false;
    }
    Bank = banks[size_t(index)];
    return true;
}

// Lets the user untick rows and lower amounts before a local file is written. Export is replaced
// only once every ticked row has passed; cancelling leaves it as it was.
bool TEEksportPrzelewow::review(TTransferExport &Export)
{
    TClientDataSet ds;
    ds.SetXMLData(ReviewPacket);
    ds.Open();
    int lp = 0;
    for (const TTransferRow &row : Export.Rows())
        ds.AppendRecord({Variant(1), Variant(lp++), Variant(double(row.Amount.Raw()) / 10000.0), Variant(row.nrdokfin),
                         Variant(row.First.kontrSymbol), Variant(row.First.kontrahnazwa), Variant(row.Account),
                         Variant(row.First.dataplatnosci.toString(u"yyyy-MM-dd"_s)),
                         Variant(row.First.CzySP ? u"Tak"_s : QString())});
    labelReview(ds);
    ds.First();
    TClientDataSetBrowseShell shell;
    shell.SetName(u"ShellEksportPrzelewow"_s);
    shell.CheckFieldName = u"Checked"_s;
    shell.AllowRecordActions = false;
    shell.SetDataSet(&ds);
    const QSize area = workArea(100);
    // The dataset lives outside the loop, so when the review is shown again the user finds the
    // earlier edits and ticks still in place.
    for (;;) {
        if (!ExecuteDBChoiceEditFields(ReviewCaption, &shell, area.width(), area.height(), u"CPozostalo"_s))
            return false;
        // The unticked rows stay out; an amount above the proposed one or
        // not above 0 is refused and the review shown again.
        std::vector<TTransferRow> kept;
        QString refused;
        ds.First();
        while (!ds.Eof()) {
            // A copy, so the amount written into it does not reach Export while a later row may
            // still be refused. Export keeps its order and size during the loop, which keeps lp
            // valid as an index.
            TTransferRow row = Export.Rows()[size_t(ds.FieldByName(u"lp"_s)->AsInteger())];
            if (ds.FieldByName(u"Checked"_s)->AsInteger() > 0) {
                // The ceiling is DefaultAmount, not the last amount entered: for a proposal of
                // 100.00, 80.00 passes, while 100.01 and 0 are refused.
                if (reviewedAmount(ds.FieldByName(u"CPozostalo"_s)->AsFloat(), row.DefaultAmount, row.Amount))
                    kept.push_back(row);
                else
                    refused += u"\r"_s + row.nrdokfin + u": kwota musi być większa od zera i nie większa od "_s +
                               amountText(row.DefaultAmount);
            }
            ds.Next();
        }
        if (!refused.isEmpty()) {
            ScreenWarning(u"Popraw kwoty przelewów:"_s + refused);
            continue;
        }
        if (kept.empty()) {
            ScreenError(NoDataText, u"HELP_Przelewy"_s);
            return false;
        }
        Export.Rows() = kept;
        return true;
    }
}

// Counterpart of review for rows prepared on the server. Changes go back row by row through
// ServerSetAmount, and cancelling the dialog returns before any of them is sent.
bool TEEksportPrzelewow::reviewServer()
{
    const std::vector<TTransferSource::TServerRow> rows = m_source.ServerRows();
    if (rows.empty()) {
        ScreenError(NoDataText, u"HELP_Przelewy"_s);
        return false;
    }
    TClientDataSet ds;
    ds.SetXMLData(ReviewPacket);
    ds.Open();
    int lp = 0;
    // Server rows carry no payee symbol or payment date, so those columns get empty strings to
    // keep the positions aligned with the packet.
    for (const TTransferSource::TServerRow &row : rows)
        ds.AppendRecord({Variant(1), Variant(lp++), Variant(double(row.Kwota.Raw()) / 10000.0), Variant(row.Details),
                         Variant(QString()), Variant(row.Recipient), Variant(row.Account), Variant(QString()),
                         Variant(row.CzySP ? u"Tak"_s : QString())});
    labelReview(ds);
    ds.First();
    TClientDataSetBrowseShell shell;
    shell.SetName(u"ShellEksportPrzelewowSerwer"_s);
    shell.CheckFieldName = u"Checked"_s;
    shell.AllowRecordActions = false;
    shell.SetDataSet(&ds);
    const QSize area = workArea(100);
    if (!ExecuteDBChoiceEditFields(ReviewCaption, &shell, area.width(), area.height(), u"CPozostalo"_s))
        return false;
    ds.First();
    while (!ds.Eof()) {
        // Looked up through lp rather than the loop position, so the match holds whatever order
        // the grid shows the rows in.
        const TTransferSource::TServerRow &row = rows[size_t(ds.FieldByName(u"lp"_s)->AsInteger())];
        Currency amount;
        // An unticked row goes out with nothing (the server leaves it out);
        // the server also refuses an amount above what remains.
        if (ds.FieldByName(u"Checked"_s)->AsInteger() <= 0)
            m_source.ServerSetAmount(row.GUID, Currency());
        else if (reviewedAmount(ds.FieldByName(u"CPozostalo"_s)->AsFloat(), row.Kwota, amount) && amount != row.Kwota)
            m_source.ServerSetAmount(row.GUID, amount);
        ds.Next();
    }
    return true;
}

// Proposes a file name and stores the user's choice in m_savedFile, which stays unchanged on
// cancel. The folder part of the pattern is dropped before the name is expanded with the current
// time.
bool TEEksportPrzelewow::askFile(const QString &Pattern)
{
    // Only to the file the user chose; the pattern proposes its name.
    QString name = TransferDrivers::ExpandFileName(QFileInfo(QDir::fromNativeSeparators(Pattern)).fileName(),
                                                   QDateTime::currentDateTime());
    if (!Screen().FileDialogs().SaveFileDialog(name, u"txt"_s, u"Pliki przelewów|*.txt|Wszystkie pliki|*.*"_s))
        return false;
    m_savedFile = name;
    return true;
}

// Writes to m_savedFile, so askFile must have succeeded first. Existing content is replaced.
bool TEEksportPrzelewow::writeFile(const QByteArray &Bytes)
{
    QFile f(m_savedFile);
    // A short write counts as a failure, and the flush brings out errors that buffering would
    // otherwise hide until the file is closed. The caller relies on this result before it marks
    // documents as sent.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Bytes) != Bytes.size() || !f.flush()) {
        ScreenError(u"Nie można zapisać pliku przelewów:\r%1\r%2"_s.arg(m_savedFile, f.errorString()));
        return false;
    }
    return true;
}

// Puts the collected messages into raport.txt beside the export, replacing an earlier report
// there. Without errors or a chosen file it does nothing, and a report that can't be opened is
// passed over silently.
void TEEksportPrzelewow::saveErrors(const QStringList &Errors)
{
    if (Errors.isEmpty() || m_savedFile.isEmpty())
        return;
    QFile f(QFileInfo(m_savedFile).dir().filePath(u"raport.txt"_s));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        f.write(Errors.join(u'\n').toUtf8() + '\n');
}

// Runs the whole export and returns true when the transfer file was written. The order matters:
// what can still be cancelled comes before the step that marks documents as sent.
bool TEEksportPrzelewow::Execute()
{
    if (!m_window || !m_window->Module || !m_source.Connection()) {
        ScreenError(NoDataText, u"HELP_Przelewy"_s);
        return false;
    }
    // An exception from any step, database calls included, ends as an error message and false
    // rather than leaving this method.
    try {
        // Checked before any dialog opens, so a user without the right never reaches the
        // selection.
        if (m_source.RightLevel(u"Zelto_Przelewy"_s) < 1) {
            ScreenError(NoRightText, u"Zelto_Przelewy"_s);
            return false;
        }
        const QStringList guids = chosenDocuments();
        if (guids.isEmpty())
            return false;
        TTransferOptions options;
        options.AllowSent = setting(u"Dopuszczaj_eksport_przelewow_rozliczonych"_s, false, u"Rozrachunki"_s);
        // Today's date wins when both settings are on. With neither, the rule that
        // TTransferOptions starts with stays in force.
        if (setting(u"Wymus dzisiejsza date w eksporcie do banku"_s, false, u"Eksport"_s))
            options.DateRule = TTransferExport::drToday;
        else if (setting(u"eksport przelewow data platnosci wg daty wysylki"_s, false, u"Przelewy"_s))
            options.DateRule = TTransferExport::drBySendingDate;
        if (setting(u"Przelew z data edytowana"_s, false, u"Rozrachunki"_s)) {
            TDateTime asked = QDateToDateTime(QDate::currentDate());
            if (!ExecuteEditDate(u"Wybierz datę dla płatności"_s, asked))
                return false;
            // Filled only when the setting asks for a date; otherwise it keeps its initial state.
            options.AskedDate = DateTimeToQDate(asked);
        }
        std::vector<TTransferCandidate> candidates = m_source.Candidates(guids, options);
        // Comes before the split payment step so that rows declined here no longer appear in that
        // list.
        if (!confirmAccounts(candidates))
            return false;
        if (setting(u"Transakcje_SP"_s, true, u"Przelewy"_s) && !markSplitPayment(candidates))
            return false;
        QStringList errors;
        // Numbers the messages across both loops, so reasons for skipping and later problems form
        // one list.
        int counter = 1;
        std::vector<TTransferCandidate> usable;
        for (const TTransferCandidate &c : candidates) {
            // When a single document was chosen, the reason that it is no liability to pay is left
            // out of the list, and the user sees just the general message below.
            if (c.Skipped.isEmpty())
                usable.push_back(c);
            else if (guids.size() > 1 || c.Skipped != u"Dokument nie jest zobowiązaniem do zapłaty."_s)
                errors << u"%1. \"%2\" %3"_s.arg(counter++).arg(c.Record.nrdokfin, c.Skipped);
        }
        if (usable.empty()) {
            ScreenError(NoDataText + (errors.isEmpty() ? QString() : u"\r"_s + errors.join(u'\r')), u"HELP_Przelewy"_s);
            return false;
        }
        TOwnBankAccount bank;
        if (!chooseBank(bank))
            return false;
        bool grouping = setting(u"Grupowanie_przelewow_w_Zelto"_s, true, u"Przelewy"_s);
        // The stored setting is the answer offered when the user is asked, and the final answer
        // when not.
        if (setting(u"Grupowanie_przelewow_w_Zelto_Ask"_s, false, u"Przelewy"_s))
            grouping = ScreenQuestion(u"Czy wykonać grupowanie przelewów ?"_s, grouping);
        TOwnTransferData own;
        const TOwnerApp &owner = OwnerApp();
        // Filled by position, so the values must stay in the order of the fields of
        // TOwnTransferData.
        own = {bank.Konto, owner.Name, owner.Street, owner.PostCode, owner.City, bank.NazwaBanku, bank.SWIFT};
        TTransferExport exportRows;
        exportRows.TitlePrefix = textSetting(u"Prefiks_opisu_przelewu_w_zelto"_s, QString(), u"Przelewy"_s);
        std::vector<TTransferRecord> records;
        for (const TTransferCandidate &c : usable) {
            const TTransferRecord &t = c.Record;
            // An account currency of -1 skips this question. Answering yes cancels the transfer,
            // and such a document leaves without an entry in errors; answering no lets it go on
            // despite the difference.
            if (bank.Waluta != t.WalutaRachBank && t.WalutaRachBank != -1) {
                const QString currency = t.WalutaRachBank == 0 ? u"PLN"_s : QString::number(t.WalutaRachBank);
                if (ScreenQuestion(u"Dla dokumentu: \"%1\"\rwaluta rachunku bankowego (%2) jest inna niż waluta "
                                   "rozliczeń dokumentu (%3) !\rCzy anulować przelew dla tego dokumentu?"_s
                                       .arg(t.nrdokfin, bank.WalutaLK, currency),
                                   true))
                    continue;
            }
            // Reported only: the record still goes on to the checks below.
            if (t.ISOKraju.isEmpty())
                errors << u"%1. '%2' nie posiada ustawionego kodu ISO kraju"_s.arg(counter++).arg(t.kontrahnazwa);
            // Tests the cleaned form, so an account field left with nothing after cleaning counts
            // as missing and the record is dropped.
            if (TTransferExport::CleanAccount(t.kontrahbankkonto).isEmpty()) {
                errors << u"%1. \"%2\" nie posiada rachunku bankowego"_s.arg(counter++).arg(t.kontrahnazwa);
                continue;
            }
            const ITransferDriver *format = TransferDrivers::Find(bank.Driver);
            // The driver's own refusal applies just to files written locally. On the server route
            // the text stays empty and AddRecord alone decides.
            QString refused = format && !bank.ByCall ? format->Refusal(t) : QString();
            if (refused.isEmpty())
                refused = exportRows.AddRecord(t, grouping);
            // AddRecord runs on both routes: it builds the rows for the local file, while records
            // collects what was accepted for the server.
            if (!refused.isEmpty())
                errors << u"%1. %2"_s.arg(counter).arg(refused);
            else
                records.push_back(t);
        }
        // Shown for information, and the export continues with what was accepted. Escaping keeps
        // characters such as < or & in names from being read as markup.
        if (!errors.isEmpty() && setting(u"Pokazuj_bledy_przed_eksportem"_s, true, u"Przelewy"_s))
            ExecuteShowMessageHTML(u"<pre>"_s + errors.join(u'\n').toHtmlEscaped() + u"</pre>"_s, ErrorsCaption);
        bool written = false;
        if (bank.ByCall) {
            const QString key = TransferDrivers::ServerExportKey(bank.Driver, bank.NazwaKonta);
            const QString group = grouping ? u"GRP"_s : QString();
            // A result of 0 means there is nothing to send, so the run ends before the review.
            if (m_source.ServerPrepare(records, key, QString(), group, bank.Idn, own) == 0) {
                ScreenError(NoDataText, u"HELP_Przelewy"_s);
                return false;
            }
            if (!reviewServer())
                return false;
            // The file is chosen before ServerExport because that call marks the documents;
            // cancelling here still leaves them unmarked.
            if (!askFile(bank.FilePattern))
                return false;
            // Needed only to encode the text the server returns, hence the fallback to the elixir
            // driver when the bank's own one isn't found.
            const ITransferDriver *driver = TransferDrivers::Find(bank.Driver);
            if (!driver)
                driver = TransferDrivers::Find(u"elixir"_s);
            // The server marks the documents when it answers the file's text.
            const QString content = m_source.ServerExport(key, QString(), group, bank.Idn);
            written = writeFile(driver->Encode(content + u"\r\n"_s));
            if (written)
                ScreenInfo(u"Dane zapisane w: "_s + m_savedFile);
            else
                ScreenWarning(u"Dokumenty są już oznaczone jako wysłane. Zmień ich status przelewu (\"Zmień status "
                              "przelewu\"), jeśli przelewy nie zostaną wykonane."_s);
        } else {
            // A non-empty answer is the message to show, so a problem with the driver or file
            // pattern stops the run before the review.
            const QString names = TransferDrivers::CheckNames(bank.Driver, bank.FilePattern);
            if (!names.isEmpty()) {
                ScreenError(names, u"HELP_Przelewy"_s);
                return false;
            }
            if (exportRows.Rows().empty()) {
                ScreenError(NoDataText, u"HELP_Przelewy"_s);
                return false;
            }
            if (!review(exportRows))
                return false;
            if (!askFile(bank.FilePattern))
                return false;
            // Uses the rows as the review left them, with unticked ones gone and lowered amounts
            // in place.
            written = writeFile(TransferDrivers::Find(bank.Driver)->Write(exportRows.Rows(), own));
            if (written) {
                // Marked one by one after the file is written; a refusal stops
                // the marking there and says which documents stay unmarked.
                const bool move = setting(u"Przenos_przelewy_do_banku_docelowego"_s, true, u"OPNGINFOPATH"_s);
                // Taken after the review, so the marking follows the amounts that went into the
                // file.
                const auto amounts = exportRows.DocumentAmounts();
                for (size_t i = 0; i < amounts.size(); ++i) {
                    // Caught here rather than by the outer handler because the file already
                    // exists: the run must still save the report, refresh the window and return
                    // true. If the third of five fails, the message says that documents from 3 of
                    // 5 on are unmarked.
                    try {
                        m_source.MarkSent(amounts[i].first, bank.Idn, amounts[i].second, move);
                    } catch (const std::exception &e) {
                        ScreenError(u"Plik zapisano, ale dokumentów od %1. z %2 nie oznaczono jako wysłanych:\r%3"_s
                                        .arg(i + 1)
                                        .arg(amounts.size())
                                        .arg(QString::fromUtf8(e.what())));
                        break;
                    }
                }
                ScreenInfo(u"Dane zapisane w: "_s + m_savedFile);
            }
        }
        // Reached even when writing failed, since m_savedFile is set by then; the earlier returns
        // leave no report.
        saveErrors(errors);
        // Reloads the list so the window reflects the new transfer state of the documents.
        m_window->Module->ShellRozrachunki->RefreshAndRelocate();
        return written;
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
}
