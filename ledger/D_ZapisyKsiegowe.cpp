/*
 * Carries out the ledger operations behind ILedgerEntries, with the dialogs, questions and
 * messages around them. Editing and document posting share one lazily made posting shell and end
 * in runEditor; the cumulative journal has a shell of its own. Closing and cloning work through a
 * short-lived TEntryOperations, and the automatic runs are passed to LedgerPostingRuns. Connection
 * and fiscal years are asked for at the time of use, so an operation started without what it needs
 * returns without doing its work.
 */
#include "ledger/D_ZapisyKsiegowe.h"

#include "ledger/D_GUI_FK.h"
#include "ledger/chart/M_FK.h"
#include "ledger/entries/EntryOperations.h"
#include "ledger/entries/ShellDziennikNarast.h"
#include "ledger/entries/ShellEZapisyKsiegowe.h"
#include "ledger/entries/windows/EDziennikNarast.h"
#include "ledger/entries/windows/EZapisyKsiegowe.h"
#include "ledger/register/windows/PostingRuns.h"

#include "appmodules/ModuleClasses.h"
#include "connection/WorkConnection.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "grids/DBReportService.h"
#include "services/AppServices.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"
#include "shells/ActivityLog.h"

using namespace Qt::StringLiterals;

namespace {
// Null while the DGUI_FK module does not exist, so callers that read the active year check the
// result first.
TM_FK *fiscalYears() { return DGUI_FK() ? DGUI_FK()->FK() : nullptr; }
}   // namespace

TDZapisyKsiegowe::TDZapisyKsiegowe(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(u"DZapisyKsiegowe"_s);
    // The module lives as long as the program; the service only points at it.
    m_service = std::shared_ptr<ILedgerEntries>(std::shared_ptr<void>(), static_cast<ILedgerEntries *>(this));
    // m_service is an aliasing pointer with an empty owner: releasing it never deletes the module.
    // It holds the ILedgerEntries address of this object, which the destructor compares with.
    Services::Install<ILedgerEntries>(m_service);
}

TDZapisyKsiegowe::~TDZapisyKsiegowe()
{
    // Another service installed in the meantime is left in place.
    if (Services::Get<ILedgerEntries>() == m_service.get())
        Services::Install<ILedgerEntries>(nullptr);
}

TShellEZapisyKsiegowe *TDZapisyKsiegowe::PostingShell()
{
    // Made once and kept. Without a connection nothing is stored, so a later call tries again. The
    // fiscal-year service is passed only at this first creation.
    if (!m_posting && WorkConnection())
        m_posting = std::make_unique<TShellEZapisyKsiegowe>(WorkConnection(), fiscalYears());
    return m_posting.get();
}

TShellDziennikNarast *TDZapisyKsiegowe::JournalShell()
{
    if (!m_journal && WorkConnection()) {
        m_journal = std::make_unique<TShellDziennikNarast>(WorkConnection());
        // The off-balance setting is read only when the shell is made (true when not set); later
        // calls return the shell without reading it again.
        if (IRegKelt *settings = RegKelt())
            m_journal->WithoutOffBalance = settings->ReadBool(TShellDziennikNarast::OffBalanceSetting, true, u"FK"_s);
    }
    return m_journal.get();
}

// Runs the editor on the shared shell. The caller must have got a non-null shell and opened a
// posting in it, because nothing is checked here.
bool TDZapisyKsiegowe::runEditor()
{
    TShellEZapisyKsiegowe *shell = PostingShell();
    // Read before each run, unlike the journal's setting, so a change takes effect at the next
    // opening.
    if (IRegKelt *settings = RegKelt())
        shell->CompleteAmount = settings->ReadBool(u"DopelniajKwoteDlaPK"_s, false, u"FK"_s);
    // A posting without lines starts with its first line.
    if (!shell->OtherYear() && shell->Lines()->IsEmpty())
        shell->Lines()->Append();
    // The mode is edit even for a new posting, since the caller has already opened it in the
    // shell.
    ExecuteEditor([] { return new TEZapisyKsiegowe; }, Variant(shell->PostingId), TEData::ModeEdit, shell);
    // The result tells whether the changes were applied, not merely that the editor was closed.
    return shell->ApplySucceeded;
}

bool TDZapisyKsiegowe::EditPosting(const QString &Key, int Action, bool Correction)
{
    TShellEZapisyKsiegowe *shell = PostingShell();
    if (!shell) {
        ScreenError(u"Brak połączenia z bazą danych"_s);
        return false;
    }
    // Any action other than ActionNew is treated as an edit.
    if (!shell->OpenPosting(Key, Action == ActionNew ? TShellEZapisyKsiegowe::ActionNew : TShellEZapisyKsiegowe::ActionEdit,
                            Correction))
        return false;
    return runEditor();
}

bool TDZapisyKsiegowe::PostDocument(const QString &DocumentGuid)
{
    // Uses the same shell as EditPosting, but shows no message of its own when the connection is
    // missing.
    TShellEZapisyKsiegowe *shell = PostingShell();
    if (!shell || !shell->OpenDocumentPosting(DocumentGuid))
        return false;
    return runEditor();
}

// Closes in two passes over the same year and date: a trial that gives the counts for the
// question, then the real closing once the user agrees.
bool TDZapisyKsiegowe::ClosePeriod()
{
    TM_FK *years = fiscalYears();
    TSQLConnection *conn = WorkConnection();
    if (!years || !conn) {
        ScreenError(u"Brak roku obrachunkowego lub połączenia z bazą danych."_s);
        return false;
    }
    // Reloaded first, so the last closing date used below is a fresh one.
    years->ReloadYears();
    const TFiscalYear &year = years->ActiveYear();
    TDateTime answer = QDateToDateTime(year.DataZamkniecia.isValid() ? year.DataZamkniecia : QDate::currentDate());
    if (!Screen().ValueDialogs().ExecuteEditDate(u"Podaj datę zamknięcia okresu..."_s, answer))
        return false;
    const QDate date = DateTimeToQDate(answer);
    // Only an earlier date is refused. With a last closing on 2024-03-31, that same day passes and
    // 2024-03-30 does not.
    if (year.DataZamkniecia.isValid() && date < year.DataZamkniecia) {
        ScreenError(u"Data zamknięcia dekretów jest mniejsza niż data ostatnio zamykanych dekretów."_s);
        return false;
    }
    const TEntryOperations operations(conn);
    TClosingResult check;
    try {
        // The last argument true asks for the trial; the call with false further down does the
        // closing.
        check = operations.ClosePeriod(year.Idn, date, true);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    if (!check.Done) {
        ScreenError(check.Info + u"\r\n"_s + ClosingCaption);
        return false;
    }
    // A trial that passed may still carry a remark; it is shown and the closing goes on.
    if (!check.Info.isEmpty())
        ScreenInfo(check.Info);
    if (!ScreenQuestion(u"Czy chcesz zamknąć dekrety do daty %1\nDekretów: %2, pozycji: %3."_s.arg(date.toString(u"yyyy-MM-dd"_s))
                            .arg(check.Entries)
                            .arg(check.Lines),
                        true))
        return false;
    TClosingResult done;
    try {
        done = operations.ClosePeriod(year.Idn, date, false);
    } catch (const Exception &e) {
        ScreenError(u"Operacja zakończona niepomyślnie\r\n%1"_s.arg(e.Message()));
        return false;
    }
    // The trial's success does not settle the second pass, so its own result is checked before
    // anything is recorded.
    if (!done.Done) {
        ScreenError(done.Info + u"\r\n"_s + ClosingCaption);
        return false;
    }
    // The date is remembered and the action logged only after a successful closing.
    if (IRegKelt *settings = RegKelt())
        settings->WriteDate(u"DataZamkniecia"_s, QDateToDateTime(date), u"FK"_s);
    years->ReloadYears();
    if (IActivityLog *log = ActivityLog())
        log->LogAction(2650, 100, QString(), u"Zamykanie dekretów do daty "_s + date.toString(u"yyyy-MM-dd"_s), QString());
    ScreenInfo(u"Operacja zakończona pomyślnie!\nZamknięto dekretów: %1 (numery do %2), pozycji: %3 (do %4)."_s.arg(done.Entries)
                   .arg(done.LastEntry)
                   .arg(done.Lines)
                   .arg(done.LastLine));
    return true;
}

// Asks for the date of the copy and makes it, as a reversal when Storno is set. NewLine may be
// null and is written only on success.
bool TDZapisyKsiegowe::ClonePosting(const QString &Posting, bool Storno, QString *NewLine)
{
    TSQLConnection *conn = WorkConnection();
    if (!conn || Posting.isEmpty())
        return false;
    const TEntryOperations operations(conn);
    const QDate start = operations.CloneStartDate(Posting);
    // When the posting gives no valid start date, today is proposed and both date checks below are
    // skipped.
    TDateTime answer = QDateToDateTime(start.isValid() ? start : QDate::currentDate());
    if (!Screen().ValueDialogs().ExecuteEditDate(CloneDateCaption, answer))
        return false;
    const QDate date = DateTimeToQDate(answer);
    // An earlier date only warns, while a later year needs consent. For a start of 2023-12-15,
    // 2023-12-01 warns and goes on, 2023-12-31 passes silently and 2024-01-02 asks.
    if (start.isValid() && date < start)
        ScreenWarning(TEntryOperations::OlderDateWarning);
    if (start.isValid() && date.year() > start.year() && !ScreenQuestion(TEntryOperations::LaterYearQuestion(date), false))
        return false;
    try {
        const TCloneResult made = operations.ClonePosting(Posting, QString(), Storno, date);
        if (NewLine)
            *NewLine = made.Line;
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    ScreenInfo(u"Zapis sklonowany został utworzony pod datą %1"_s.arg(date.toString(u"yyyy-MM-dd"_s)));
    return true;
}

// Asks for the period, builds the journal, shows it and then opens the print preview; a refusal or
// failure at any step ends with false and no print.
bool TDZapisyKsiegowe::ShowCumulativeJournal()
{
    TShellDziennikNarast *journal = JournalShell();
    TM_FK *years = fiscalYears();
    if (!journal || !years)
        return false;
    if (!journal->AskPeriod())
        return false;
    // Set on every run before Build, because the shell is reused and the active year may have
    // changed since.
    journal->YearStart = years->ActiveYear().DataBO;
    try {
        journal->Build();
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    if (!ShowCumulativeJournalDialog(journal, years->GetActiveYear()))
        return false;
    return DBReportService()->PrintDataSet(u"FK_DZ_ZAP_KS_NAR"_s, journal->GetDataSet(), pmPreview, QString(), nullptr,
                                           u"%1 - %2"_s.arg(TShellDziennikNarast::JournalTitle, journal->FiltersDescription()),
                                           QString());
}

TDZapisyKsiegowe *DZapisyKsiegowe() { return ModuleReference<TDZapisyKsiegowe>(u"DZapisyKsiegowe"_s); }

// Posts one document through LedgerPostingRuns in the active year, without the posting shell or
// its editor.
bool TDZapisyKsiegowe::PostAutomatically(const QString &DocumentGuid)
{
    TM_FK *years = fiscalYears();
    if (!WorkConnection() || !years)
        return false;
    return LedgerPostingRuns::PostDocument(WorkConnection(), years->GetActiveYear(), DocumentGuid, QString());
}

void TDZapisyKsiegowe::RunAutomaticPosting()
{
    // Does nothing, and says nothing, without a fiscal-year service or a connection.
    if (TM_FK *years = fiscalYears(); WorkConnection() && years)
        LedgerPostingRuns::PostFilteredDocuments(WorkConnection(), years->GetActiveYear());
}

void TDZapisyKsiegowe::PostCashBank()
{
    if (TM_FK *years = fiscalYears(); WorkConnection() && years)
        LedgerPostingRuns::PostCashBank(WorkConnection(), years->GetActiveYear());
}
