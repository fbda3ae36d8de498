/*
 * Runs the automatic posting of documents from dialogs: a date range, a single document, or chosen
 * bank statements and cash reports. Each run asks for its input first, gives the work to a posting
 * engine bound to the connection and the fiscal year, and then reports the engine's errors. The
 * progress wizard is optional, so the runs also have a path with plain message boxes. The two
 * document runs return whether the caller should read its register again.
 */
#include "ledger/register/windows/PostingRuns.h"

#include "ledger/posting/AutoPosting.h"
#include "ledger/posting/CashBankPosting.h"

#include "core/Exceptions.h"
#include "core/DateTime.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"
#include "shells/ActivityLog.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace LedgerPostingRuns {

namespace {
// The same number as the register window's PlaceId, so these log lines belong to that window's
// place.
constexpr int EntriesPlace = 2600;
const QString CashBankLog = QStringLiteral("DEKERETACJA KASA/BANK");

// Does nothing when no activity log is available. The cash and bank run passes an empty Guid,
// because its lines concern the run and not one document.
void log(int Action, const QString &Guid, const QString &Text)
{
    try {
        if (IActivityLog *l = ActivityLog())
            l->LogAction(EntriesPlace, Action, Guid, Text, QString());
    } catch (const Exception &) {
        // The log never stops a posting run.
    }
}
}   // namespace

// Returns true once the run has been carried out, even with errors, after a cancel or with nothing
// posted. False means it never began: no connection, a dialog abandoned, no documents, or the list
// couldn't be read.
bool PostFilteredDocuments(TSQLConnection *Connection, int Year)
{
    if (!Connection)
        return false;
    // Proposes the current month up to today: on 17 March the dialogs start with 1 March and 17
    // March.
    const QDate today = QDate::currentDate();
    TDateTime start = QDateToDateTime(QDate(today.year(), today.month(), 1)), end = QDateToDateTime(today);
    if (!Screen().ValueDialogs().ExecuteEditDate(u"Dekretuj dokumenty od dnia"_s, start) ||
        !Screen().ValueDialogs().ExecuteEditDate(u"Dekretuj dokumenty do dnia"_s, end))
        return false;
    TAutoPosting engine(Connection, Year);
    QList<QPair<QString, QString>> documents;
    try {
        documents = engine.PendingDocuments(DateTimeToQDate(start), DateTimeToQDate(end));
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    if (documents.isEmpty()) {
        ScreenInfo(u"Brak dokumentów do dekretacji dla użytej filtracji danych."_s);
        return false;
    }
    if (!ScreenQuestion(u"Rekordów do dekretacji: %1"_s.arg(documents.size()), true))
        return false;
    // May be null; the code below tests it before each use.
    IProgressWizard *progress = ProgressWizard();
    if (progress) {
        progress->Start(true, true, u"Automatyczna dekretacja"_s, u"Dekretacja operacji..."_s);
        progress->SetProgressMax(int(documents.size()));
    }
    int posted = 0;
    try {
        // The engine calls back with its position and the document's number, and the answer says
        // whether to go on.
        posted = engine.PostDocuments(documents, [&](int Done, const QString &Number) {
            if (!progress)
                return true;
            progress->SetProgressPosition(Done);
            progress->SetProgressText(u"Dekretuję operację...\r\"%1\""_s.arg(Number));
            if (progress->GetCancelled() && progress->AskCancel(u"Czy chcesz przerwać dekretację?"_s))
                return false;
            // Reached also when the user pressed cancel and then chose to continue. Without
            // clearing the flag the question would come back at the next document.
            progress->SetCancelled(false);
            return true;
        });
    } catch (const Exception &e) {
        if (progress)
            progress->AddError(e.Message());
    }
    const QStringList errors = engine.Errors();
    if (!progress) {
        ScreenInfo(u"Pomyślnie zadekretowano: %1 operacji."_s.arg(posted));
        return true;
    }
    // Moves the bar to its end, also when the run stopped early.
    progress->SetProgressPosition(int(documents.size()));
    if (errors.isEmpty())
        progress->FinishInfo(u"Pomyślnie zadekretowano: %1 operacji."_s.arg(posted));
    else {
        // With errors present the count goes first into the error list, so the user sees that part
        // of the work was done.
        progress->AddError(u"Zadekretowano: %1 operacji "_s.arg(posted));
        for (const QString &e : errors)
            progress->AddError(e);
        progress->FinishError(u"Wystąpiły błędy w dekretacji..."_s);
    }
    return true;
}

// True means the document was posted; a refusal by the engine and an exception are both shown
// here, so callers needn't report them again.
bool PostDocument(TSQLConnection *Connection, int Year, const QString &Guid, const QString &Number)
{
    if (!Connection || Guid.isEmpty())
        return false;
    TAutoPosting engine(Connection, Year);
    bool posted = false;
    QString number = Number;
    try {
        // The number serves for the message, so it is looked up just when the caller gave none.
        // This happens before posting: if the lookup throws, nothing has been posted yet.
        if (number.trimmed().isEmpty())
            number = engine.DocumentNumber(Guid);
        posted = engine.PostOneDocument(Guid);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    if (posted)
        ScreenInfo(u"Zadekretowano dokument %1."_s.arg(number.trimmed()));
    else
        ScreenError((QStringList{u"Operacja nie dekretowalna."_s} + engine.Errors()).join(u"\n"_s));
    return posted;
}

// Goes from the kind of document to the desk or account, then to its pending sets, and posts the
// ticked ones. Giving up at any of these steps leaves before anything is posted.
void PostCashBank(TSQLConnection *Connection, int Year)
{
    if (!Connection)
        return;
    int choice = 0;
    if (Screen().ValueDialogs().ExecuteRadioChoiceList(u"Dekretacji ulegną..."_s,
                                                       {u"&Wyciągi bankowe"_s, u"&Raporty kasowe"_s}, choice) < 0 ||
        choice < 0)
        return;
    // Follows the order of the two choices above: 0 is bank statements, 1 cash reports. Reordering
    // the list would swap the engine's mode.
    const bool bank = choice == 0;
    TCashBankPosting engine(Connection, Year, bank ? TCashBankPosting::BankStatements : TCashBankPosting::CashReports);
    // Without a settings service the engine keeps its own initial values. Otherwise template
    // posting defaults to off and the clearing account to 490.
    if (IRegKelt *settings = RegKelt()) {
        engine.TemplatePosting = settings->ReadBool(TCashBankPosting::TemplateSetting, false, u"FK"_s);
        engine.ClearingAccount = settings->ReadString(TCashBankPosting::ClearingAccountSetting, u"490"_s, u"FK"_s);
    }
    const QString refused = u"Nastąpiła rezygnacja z dekretacji lub \rbrak raportów lub wyciągów do dekretacji."_s;
    QList<TCashBankSet> sets;
    try {
        const QList<TCashBankRegister> registers = engine.Registers();
        QStringList names;
        for (const TCashBankRegister &r : registers)
            names << r.Name;
        int index = 0;
        // The empty list is tested first, so the dialog isn't opened with nothing to choose. The
        // index is then checked before it is used on registers.
        if (registers.isEmpty() || Screen().ValueDialogs().ExecuteRadioChoiceList(u"Wybierz..."_s, names, index) < 0 ||
            index < 0 || index >= registers.size()) {
            ScreenInfo(refused);
            return;
        }
        sets = engine.PendingSets(registers[index].Idn);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return;
    }
    if (sets.isEmpty()) {
        ScreenInfo(refused);
        return;
    }
    const QString prompt = bank ? u"Wybierz operacje bankowe do dekretacji..."_s : u"Wybierz raporty kasowe do dekretacji..."_s;
    const QString title = bank ? u"Dekretacja - operacje bankowe"_s : u"Dekretacja - raporty kasowe"_s;
    // These texts also serve as keys: the ticked ones come back joined by line breaks and are
    // matched whole. Number WB 3 with 12 documents gives "WB 3  2026-03-31  (12 dok.)", so an
    // entry must not contain a line break.
    QStringList entries;
    for (const TCashBankSet &s : sets)
        entries << u"%1  %2  (%3 dok.)"_s.arg(s.Number, s.Date.toString(u"yyyy-MM-dd"_s)).arg(s.Count);
    QString ticked;
    // One desk or account is chosen, so an entry is the report's or
    // statement's number, date and count.
    if (!Screen().ValueDialogs().ExecuteCheckList(ticked, entries.join(u'\n'), u"\n"_s, false, false,
                                                  u"%1 (%2)"_s.arg(prompt, sets.first().Source), u"\n"_s))
        return;
    QList<TCashBankSet> chosen;
    const QStringList marks = ticked.split(u'\n', Qt::SkipEmptyParts);
    // Walks through sets and not through the marks, so the posting keeps the order in which the
    // engine listed them.
    for (int i = 0; i < sets.size(); ++i)
        if (marks.contains(entries[i]))
            chosen << sets[i];
    if (chosen.isEmpty() || !ScreenQuestion(u"Czy chcesz dekretować te operacje?"_s, true))
        return;

    IProgressWizard *progress = ProgressWizard();
    if (progress) {
        progress->Start(true, false, title, u"Dekretacja - dokumentów: %1"_s.arg(chosen.size()));
        progress->SetProgressMax(int(chosen.size()));
        progress->SetProgressPosition(0);
    }
    // The posting runs in this thread, so events are processed at each document to let the windows
    // repaint.
    engine.OnDocument = [progress](const QString &Line) {
        if (progress)
            progress->SetSubProgressText(Line);
        QCoreApplication::processEvents();
    };
    // Together with the KONIEC line after the loop this brackets the run in the log, with the
    // errors in between.
    log(2, QString(), CashBankLog);
    for (const TCashBankSet &s : chosen) {
        if (progress) {
            progress->SetProgressText(u"Dekretowana operacja \"%1\""_s.arg(s.Number));
            progress->StepBy(1);
        }
        try {
            engine.PostSet(s.Number, s.Register);
        } catch (const Exception &e) {
            // A set the server broke off ends there; the run goes on.
            engine.ClearErrors();
            // The engine's list has just been cleared, so the loop below adds nothing for this set
            // and the exception's message is its one report.
            if (progress)
                progress->AddError(e.Message());
            else
                ScreenError(e.Message());
        }
        for (const QString &e : engine.Errors()) {
            if (progress)
                progress->AddError(e);
            log(2, QString(), CashBankLog + u": "_s + e);
        }
        if (!progress && !engine.Errors().isEmpty())
            ScreenError(engine.Errors().join(u"\n"_s));
        // The list is emptied after each set; otherwise the next set would report these errors
        // again.
        engine.ClearErrors();
    }
    log(2, QString(), CashBankLog + u" - KONIEC"_s);
    if (progress) {
        // The wizard's own list is asked because it also holds the messages of caught exceptions,
        // which the engine's list doesn't.
        if (progress->ErrorList().isEmpty())
            progress->Finish();
        else
            progress->FinishError(u"Wystąpiły błędy w dekretacji..."_s);
    }
}

}   // namespace LedgerPostingRuns
