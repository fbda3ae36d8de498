/*
 * Guards and runs the general ledger's operations and keeps the dictionary of import bases.
 * Posting, the opening balance and the next year's chart go to TradePlaceServices, while editing
 * postings, closing a period and automatic posting need the ILedgerEntries service and report it
 * missing otherwise. Posting, the closings, the opening balance and the new chart first pass
 * hasRight. An opening balance takes two server calls, BO_CHECK and then BO, with the user's
 * choices between them. The import bases work over one dataset held by the dictionary, which
 * browsing and choosing share.
 */
#include "trade/places/windows/DBPlacesZapisyKsiegowe.h"

#include "trade/places/LedgerEntries.h"
#include "trade/places/TradePlaceServices.h"

#include "trade/places/windows/E_BO_KontaDlg.h"
#include "trade/places/windows/E_KsiegowanieDlg.h"
#include "trade/places/windows/E_ZamknijRokWizard.h"

#include "bases/F_DBChild.h"
#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "objects/Guid.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "services/screen/ValueDialogs.h"
#include "shells/ActivityLog.h"
#include "sorvan/FiscalYear.h"
#include "user/IUser60.h"
#include "user/c_User60.h"
#include "services/ShellServices.h"

using namespace Qt::StringLiterals;

namespace {
void ledgerMissing(const QString &What)
{
    ScreenInfo(TradePlaceServices::MissingMessage(u"%1 (księga główna)"_s.arg(What)));
}
}   // namespace

// A level above 0 grants the right; level 0 or no current user is refused. The refusal is shown
// here, so callers only have to return.
bool TDBPlacesZapisyKsiegowe::hasRight(const QString &Key)
{
    const IUser *user = CurrentUser();
    if (user && user->GetLevel(Key) > 0)
        return true;
    ShowRightDenied(0, Key, QString());
    return false;
}

void TDBPlacesZapisyKsiegowe::ShowRegister()
{
    if (RegisterWindowRegistered)
        return;
    // The service is looked up before the choice is offered, because each of the three operations
    // needs it.
    ILedgerEntries *ledger = Services::Get<ILedgerEntries>();
    if (!ledger) {
        ledgerMissing(u"Rejestr zapisów księgowych"_s);
        return;
    }
    // Until the register's window is there, its node offers the operations
    // that need no row of it.
    int choice = 0;
    // The first two choices both start a new posting and differ only in the context: 1 makes it a
    // correction, for which OpenEditShell asks a further right. A result outside 0 to 2 does
    // nothing.
    switch (Screen().ValueDialogs().ExecuteRadioChoiceList(RegisterChoiceCaption, RegisterChoices, choice)) {
    case 0:
        OpenEditShell(Variant(), ILedgerEntries::ActionNew, Variant(0), 0);
        break;
    case 1:
        OpenEditShell(Variant(), ILedgerEntries::ActionNew, Variant(1), 0);
        break;
    case 2:
        ledger->ShowCumulativeJournal();
        break;
    default:
        break;
    }
}

bool TDBPlacesZapisyKsiegowe::OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option)
{
    Q_UNUSED(Option)
    const bool correction = Context.ToInt() == 1;
    // Only a correction is checked here; an ordinary posting goes on to the service without this
    // right.
    if (correction && !hasRight(u"ZapisyFK|korektazapisu"_s))
        return false;
    ILedgerEntries *ledger = Services::Get<ILedgerEntries>();
    if (!ledger) {
        ledgerMissing(u"Dekret dokumentu"_s);
        return false;
    }
    // A mode other than new is passed on as an edit, so the service sees just these two actions.
    return ledger->EditPosting(VarToStr(Key), Mode == ILedgerEntries::ActionNew ? ILedgerEntries::ActionNew
                                                                                 : ILedgerEntries::ActionEdit,
                               correction);
}

bool TDBPlacesZapisyKsiegowe::GUI_PostManually(const QString &Key, int Rodzaj)
{
    // The kind of document is judged first, so a document that cannot be posted by hand gets its
    // own reason even when the ledger service is missing.
    const QString refusal = TradePlaceServices::ManualPostingRefusal(Rodzaj);
    if (!refusal.isEmpty()) {
        ScreenWarning(refusal);
        return false;
    }
    ILedgerEntries *ledger = Services::Get<ILedgerEntries>();
    if (!ledger) {
        ledgerMissing(u"Dekretacja ręczna"_s);
        return false;
    }
    return ledger->PostDocument(Key);
}

void TDBPlacesZapisyKsiegowe::UpdatePostedFlag(const QString &Key)
{
    // The posted flag is the bookkeeping area's to count from the lines;
    // the one case known here (no line left) is kept by
    // DeleteTemporaryEntries.
    Q_UNUSED(Key)
}

void TDBPlacesZapisyKsiegowe::DeleteTemporaryEntries(const QString &Key)
{
    TradePlaceServices::DeleteTemporaryEntries(Key);
    UpdatePostedFlag(Key);
}

void TDBPlacesZapisyKsiegowe::GUI_Post(bool Range)
{
    if (!hasRight(u"ZapisyFK|ksiegowanie"_s))
        return;
    bool chosen = true;
    QDate from = m_postFrom;
    // The dialog starts from the dates accepted last time; before the first use the upper date is
    // today and the lower one is unset.
    QDate to = m_postTo.isValid() ? m_postTo : QDate::currentDate();
    // The hook stands in for the dialog and fills the same three values. Cancelling either one
    // returns before the remembered dates change.
    if (AskPosting) {
        if (!AskPosting(Range, chosen, from, to))
            return;
    } else {
        TEKsiegowanieDlg dialog(Range, from, to);
        if (!dialog.Execute())
            return;
        chosen = dialog.Chosen();
        from = dialog.From();
        to = dialog.To();
    }
    // The dates are remembered before the lower one is cleared below, so a posting without a range
    // does not lose the start date for the next one.
    m_postFrom = from;
    m_postTo = to;
    // Without a range only the upper date counts, and the server call gets a null lower date.
    if (!Range)
        from = QDate();
    const int year = ActiveFiscalYear();
    try {
        int posted = 0;
        // Posting everything takes one call with no evidence number; the other branch makes one
        // call for each ticked number.
        if (!chosen) {
            posted = TradePlaceServices::PostEntries(true, from, to, year, QString());
        } else {
            // Each evidence number once; one without a number shows as such.
            const QString noNumber = u"(bez numeru)"_s;
            QStringList labels;
            // A blank number would be an empty line in the list and be lost when the answer is
            // split, so it is shown under a label instead.
            for (const QString &number : TradePlaceServices::PostingNumbers(from, to, year))
                labels << (number.trimmed().isEmpty() ? noNumber : number);
            if (labels.isEmpty()) {
                ScreenInfo(u"Brak zapisów tymczasowych do zaksięgowania."_s);
                return;
            }
            QString ticked;
            if (!Screen().ValueDialogs().ExecuteCheckList(ticked, labels.join(u'\n'), u"\n"_s, false, false,
                                                          u"Księgowanie zapisów księgowych"_s, u"\n"_s))
                return;
            // The label is turned back into an empty number: ticking "5" and "(bez numeru)" posts
            // "5" and then "". The counts add up, so 4 and 3 entries are reported as 7.
            for (const QString &label : ticked.split(u'\n', Qt::SkipEmptyParts))
                posted += TradePlaceServices::PostEntries(false, from, to, year, label == noNumber ? QString() : label);
        }
        ScreenInfo(u"Zaksięgowano zapisów: %1."_s.arg(posted));
    } catch (const std::exception &e) {
        // An exception ends the loop, so the numbers after the failing one are not tried and no
        // count is shown.
        ScreenError(u"Księgowanie nie powiodło się.\r\n%1"_s.arg(QString::fromUtf8(e.what())));
    }
}

void TDBPlacesZapisyKsiegowe::GUI_ClosePeriod()
{
    if (!hasRight(u"ZapisyFK|zamkniecieokresu"_s))
        return;
    if (ILedgerEntries *ledger = Services::Get<ILedgerEntries>())
        ledger->ClosePeriod();
    else
        ledgerMissing(u"Zamknięcie okresu księgowego"_s);
}

// The year's closing: after the question about the next year's chart and
// the wizard (the user's login and password again, the BO's description)
// the server's opening balance is made as in GUI_CreateOpeningBalance, with
// the wizard's description and, for the closing, the refusal while a line
// of the year is still open. Without the create flag only what the BO
// would be is shown.
void TDBPlacesZapisyKsiegowe::GUI_CloseYear(bool OpeningBalanceOnly)
{
    if (!hasRight(u"ZapisyFK|zamkniecieroku"_s))
        return;
    if (!ScreenQuestion(u"Czy został już stworzony plan kont na kolejny rok?\r\nJeśli nie, to proszę to wykonać "
                        "przed operacją zamknięcia roku."_s,
                        false))
        return;
    const int year = ActiveFiscalYear();
    TYearClosing closing;
    QString name;
    try {
        // The call fills the year's name for the caption and its first and last day, which the
        // wizard and later the log entry use. False means there is no such year to close.
        if (!TradePlaceServices::FiscalYearRange(year, name, closing.From, closing.To)) {
            ScreenError(u"Brak aktywnego roku obrachunkowego."_s);
            return;
        }
    } catch (const std::exception &e) {
        ScreenError(u"Wystąpił błąd na serwerze!\r\n%1"_s.arg(QString::fromUtf8(e.what())));
        return;
    }
    const QString caption = u"Rok: \"%1\""_s.arg(name);
    // Set before the wizard runs, so that it is offered as the starting text; an accepted wizard
    // puts its own description in its place.
    closing.Description = u"Bilans otwarcia"_s;
    const bool accepted = RunYearClosing ? RunYearClosing(OpeningBalanceOnly, caption, closing)
                                         : RunYearClosingWizard(OpeningBalanceOnly, caption, closing);
    if (!accepted)
        return;
    // The same option goes into the check and into the final call, so both are made under the same
    // condition on open lines.
    const QString options = OpeningBalanceOnly ? QString() : u"ZAMKNIETY"_s;
    TradePlaceServices::TOpeningBalance check;
    try {
        check = TradePlaceServices::OpeningBalance(u"BO_CHECK"_s, year, options, closing.Description);
    } catch (const std::exception &e) {
        ScreenError(u"Wystąpił błąd na serwerze!\r\n%1"_s.arg(QString::fromUtf8(e.what())));
        return;
    }
    // A status of 1 or more is a refusal and Info carries its reason; a lower status lets the
    // closing go on.
    if (check.Status >= 1) {
        ScreenError(u"Wystąpił poniższy błąd:\r\n%1"_s.arg(check.Info));
        return;
    }
    if (!closing.Create) {
        ScreenInfo(u"BO\r\n%1"_s.arg(check.Info));
        return;
    }
    QString chosen;
    // The check's Info is also what the account choice works from. The answer comes back as one
    // text with semicolons between the codes.
    if (!(ChooseAccounts ? ChooseAccounts(check.Info, chosen) : ChooseOpeningBalanceAccounts(check.Info, chosen))) {
        ScreenWarning(u"Operacja przerwana"_s);
        return;
    }
    // The codes are split so that options can be added without empty parts. Accounts "201;202"
    // with a closing and a replacement give "201;202;ZAMKNIETY;USUN".
    QStringList codes = chosen.split(u';', Qt::SkipEmptyParts);
    if (!options.isEmpty())
        codes << options;
    // The question is asked only when the target year already has a BO. Answering no does not stop
    // the run; it just leaves USUN out.
    if (check.HasBO && ScreenQuestion(u"Istnieją już zapisy BO na rok docelowy - czy zastapić?"_s, true))
        codes << u"USUN"_s;
    TradePlaceServices::TOpeningBalance made;
    try {
        made = TradePlaceServices::OpeningBalance(u"BO"_s, year, codes.join(u';'), closing.Description);
    } catch (const std::exception &e) {
        made.Info = QString::fromUtf8(e.what());
    }
    if (made.Status >= 1) {
        ScreenError(u"Proces kreowania BO zakończony niepomyślnie\r\n%1"_s.arg(made.Info));
        return;
    }
    ScreenInfo(u"Proces kreowania BO zakończony pomyślnie\r\n%1"_s.arg(made.Info));
    // The log is optional: without one the closing simply leaves no entry.
    if (IActivityLog *log = ActivityLog()) {
        try {
            log->LogAction(YearClosingLogPlace, 100, QString(),
                           u"Zamknięcie roku od daty %1 do %2"_s.arg(closing.From.toString(u"yyyy-MM-dd"_s),
                                                                     closing.To.toString(u"yyyy-MM-dd"_s)),
                           QString());
        } catch (const std::exception &) {
            // The balance stands whether or not its log entry was written.
        }
    }
}

// The password is checked by the server's authorisation of the logged
// session (a wrong one counts as a failed logon try); it never goes into
// a statement's text.
bool TDBPlacesZapisyKsiegowe::askPassword()
{
    // The loop ends only with a valid password or when the user cancels.
    for (;;) {
        QString password;
        if (!Screen().ValueDialogs().ExecuteEditString(password, u"Podaj hasło użytkownika"_s, true))
            return false;
        // An empty password is asked for again at once, without a message and without being sent
        // as a logon try.
        if (password.isEmpty())
            continue;
        bool valid = false;
        if (PasswordValid) {
            valid = PasswordValid(password);
        } else if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser())) {
            // The login comes from the current user, so only that person's password is accepted.
            // With no user, or one of another type, valid stays false and the dialog can only be
            // cancelled.
            valid = user->CredentialsValid(user->GetLogin(), password);
        }
        if (valid)
            return true;
        ScreenError(u"Podano niepoprawne hasło"_s);
    }
}

void TDBPlacesZapisyKsiegowe::GUI_CreateOpeningBalance()
{
    // The order matters: a user without the right is refused before being asked for a password.
    if (!hasRight(u"ZapisyFK|zamkniecieroku"_s) || !askPassword())
        return;
    const int year = ActiveFiscalYear();
    TradePlaceServices::TOpeningBalance check;
    try {
        // BO_CHECK comes first because its Info feeds the account choice and its HasBO decides
        // whether replacing is asked about.
        check = TradePlaceServices::OpeningBalance(u"BO_CHECK"_s, year, QString());
    } catch (const std::exception &e) {
        ScreenError(u"Wystąpił błąd na serwerze!\r\n%1"_s.arg(QString::fromUtf8(e.what())));
        return;
    }
    if (check.Status >= 1) {
        ScreenError(u"Wystąpił poniższy błąd:\r\n%1"_s.arg(check.Info));
        return;
    }
    QString options;
    const bool accepted = ChooseAccounts ? ChooseAccounts(check.Info, options)
                                         : ChooseOpeningBalanceAccounts(check.Info, options);
    if (!accepted) {
        ScreenWarning(u"Operacja przerwana"_s);
        return;
    }
    // The semicolon is added only after existing codes: an empty choice becomes "USUN", while
    // "201;202" becomes "201;202;USUN".
    if (check.HasBO && ScreenQuestion(u"Istnieją już zapisy BO na rok docelowy - czy zastapić?"_s, true))
        options = options.isEmpty() ? u"USUN"_s : options + u";USUN"_s;
    TradePlaceServices::TOpeningBalance made;
    try {
        made = TradePlaceServices::OpeningBalance(u"BO"_s, year, options);
    } catch (const std::exception &e) {
        made.Info = QString::fromUtf8(e.what());
    }
    if (made.Status < 1)
        ScreenInfo(u"Proces kreowania BO zakończony pomyślnie"_s);
    else
        ScreenError(u"Proces kreowania BO zakończony niepomyślnie\r\n%1"_s.arg(made.Info));
    if (IActivityLog *log = ActivityLog()) {
        try {
            log->LogAction(OpeningBalanceLogPlace, 100, QString(), made.Info, QString());
        } catch (const std::exception &) {
            // The balance stands whether or not its log entry was written.
        }
    }
}

void TDBPlacesZapisyKsiegowe::GUI_CreateNextYearChart()
{
    if (!hasRight(u"ZapisyFK|zamkniecieroku"_s))
        return;
    // Both values are filled by the call and used only in the message after it succeeds.
    int year = 0, accounts = 0;
    try {
        TradePlaceServices::CreateNextYearChart(year, accounts);
    } catch (const std::exception &e) {
        ScreenError(u"Błąd podczas tworzenia planu kont.\r\n%1"_s.arg(QString::fromUtf8(e.what())));
        return;
    }
    ScreenInfo(u"Utworzono plan kont na rok %1 (kont: %2)."_s.arg(year).arg(accounts));
    ScreenWarning(NextYearRestart);
}

void TDBPlacesZapisyKsiegowe::GUI_PostCashBank()
{
    if (ILedgerEntries *ledger = Services::Get<ILedgerEntries>())
        ledger->PostCashBank();
    else
        ledgerMissing(u"Dekretacja wyciągów bankowych i raportów kasowych"_s);
}

void TDBPlacesZapisyKsiegowe::RunAutomaticPosting()
{
    if (ILedgerEntries *ledger = Services::Get<ILedgerEntries>())
        ledger->RunAutomaticPosting();
    else
        ledgerMissing(u"Automatyczna dekretacja operacji"_s);
}

bool TDBPlacesZapisyKsiegowe::PostAutomatically(const QString &Key)
{
    // The service's own result is returned; without the service the document counts as not posted.
    if (ILedgerEntries *ledger = Services::Get<ILedgerEntries>())
        return ledger->PostAutomatically(Key);
    ledgerMissing(u"Automatyczna dekretacja operacji"_s);
    return false;
}

void TDBPlacesZapisyKsiegowe::GUI_EditTemplates() { ledgerMissing(u"Edycja wzorców dekretacji"_s); }

bool TDBPlacesZapisyKsiegowe::GetEntryTemplate(const QString &Key, QString &Template, QString &BaseId)
{
    return TradePlaceServices::EntryTemplate(Key, Template, BaseId);
}

bool TDBPlacesZapisyKsiegowe::AskRefresh(bool NoQuestion)
{
    // No entries register is open to refresh.
    Q_UNUSED(NoQuestion)
    return true;
}

void TDBPlacesZapisyKsiegowe::GUI_ShowEntries(int FilterKind, const Variant &Value, bool Modal)
{
    Q_UNUSED(FilterKind)
    Q_UNUSED(Value)
    Q_UNUSED(Modal)
    ShowRegister();
}

namespace {
// The handlers and choices below find these columns by name, so one dropped here would break them.
// The idn settles the order of bases with the same name.
const QString ImportBasesSQL = QStringLiteral("SELECT idn, GUID, Nazwa, Adres, wersja, dbparams FROM bazy_importu_fk ORDER BY Nazwa, idn");
}   // namespace

TDBPlacesBazyImportuFK::TDBPlacesBazyImportuFK()
{
    SetSysId(PlaceSysId);
    SetSearchFieldName(u"Nazwa"_s);
    SetLookupFieldName(u"GUID"_s);
    m_dictionary = TDBPlacesSlowniki::OverStatement(PlaceSysId, ImportBasesSQL, u"GUID"_s, ImportBases, true, 0);
    // Without a shell there is no dataset, so the handlers are skipped and the methods below warn
    // about the missing connection.
    if (TDataSet *data = dataSet()) {
        // A new row gets its GUID at once, since that is the key the dictionary and GetBaseAddress
        // find it by.
        data->OnNewRecord = [](TDataSet *d) { d->FieldByName(u"GUID"_s)->SetAsString(NewGUIDString()); };
        // The columns are set up after each opening, when the fields can be found by name. The two
        // key columns are hidden but stay readable.
        data->AfterOpen = [](TDataSet *d) {
            d->FieldByName(u"idn"_s)->SetVisible(false);
            d->FieldByName(u"GUID"_s)->SetVisible(false);
            const struct {
                const char16_t *Name;
                const char16_t *Label;
                int Width;
            } columns[] = {{u"Nazwa", u"Nazwa", 30},
                           {u"Adres", u"Adres bazy", 36},
                           {u"wersja", u"Wersja", 8},
                           {u"dbparams", u"Profil połączenia", 22}};
            for (const auto &column : columns) {
                TField *field = d->FieldByName(QString::fromUtf16(column.Name));
                field->SetDisplayLabel(QString::fromUtf16(column.Label));
                field->SetDisplayWidth(column.Width);
            }
        };
    }
}

TDBPlacesBazyImportuFK::~TDBPlacesBazyImportuFK() = default;

// Null when the dictionary or its shell is missing. The methods below test this before they use
// m_dictionary, so a non-null result also vouches for the dictionary and its shell.
TDataSet *TDBPlacesBazyImportuFK::dataSet() const
{
    TPersistentDataSetBrowseShell *shell = m_dictionary ? m_dictionary->BrowseShell() : nullptr;
    return shell ? shell->GetDataSet() : nullptr;
}

bool TDBPlacesBazyImportuFK::GUI_Browse()
{
    if (!dataSet()) {
        ScreenWarning(u"Brak połączenia z bazą danych"_s);
        return false;
    }
    return m_dictionary->GUI_Browse();
}

bool TDBPlacesBazyImportuFK::GUI_Choice(Variant &Key, const QString &Caption)
{
    if (!dataSet()) {
        ScreenWarning(u"Brak połączenia z bazą danych"_s);
        return false;
    }
    return m_dictionary->GUI_Choice(Key, Caption);
}

bool TDBPlacesBazyImportuFK::GUI_ChooseBase(QString &Address, const QString &Version)
{
    TDataSet *data = dataSet();
    if (!data) {
        ScreenWarning(u"Brak połączenia z bazą danych"_s);
        return false;
    }
    // The dataset must be open before it is filtered, searched and counted; it may still be closed
    // if nobody has browsed it.
    m_dictionary->BrowseShell()->OpenIfClosed(false);
    // Only the exact text "4.0" narrows the list; with another version all the bases are offered.
    const bool filtered = Version == u"4.0"_s;
    if (filtered) {
        data->SetFilter(u"wersja = '4.0' "_s);
        data->SetFiltered(true);
    }
    bool chosen = false;
    try {
        // Puts the cursor on the base used so far, so the list opens there. An address that is not
        // found is no error.
        if (!Address.isEmpty())
            data->Locate(u"Adres"_s, Variant(Address));
        // A single base is taken without asking, several open the list, and none gives false with
        // Address unchanged.
        if (data->RecordCount() == 1) {
            chosen = true;
        } else if (data->RecordCount() > 1) {
            chosen = m_dictionary->GUI_ShowDictionary(TFDBChild::bmChoice, ChooseBaseCaption) == mrOk;
        }
        if (chosen) {
            // The chosen base is the dataset's current row. When it has no address, its connection
            // profile is returned in the same variable.
            Address = data->FieldByName(u"Adres"_s)->AsString();
            if (Address.isEmpty())
                Address = data->FieldByName(u"dbparams"_s)->AsString();
        }
    } catch (...) {
        // The dataset is shared with GUI_Browse and GUI_Choice, so the filter is taken off before
        // the exception goes on; otherwise they would keep showing only the 4.0 bases.
        if (filtered)
            data->SetFiltered(false);
        throw;
    }
    if (filtered)
        data->SetFiltered(false);
    return chosen;
}

bool TDBPlacesBazyImportuFK::GetBaseAddress(const QString &Key, QString &Address)
{
    // Cleared first, so a failed lookup does not leave the caller with an earlier address.
    Address.clear();
    // An empty key is a valid answer meaning no base: true with an empty address. False is kept
    // for a missing connection or an unknown key.
    if (Key.isEmpty())
        return true;
    IConnectSupport *cs = ConnectSupport();
    if (!cs)
        return false;
    TParams params;
    // The key travels as a parameter and not as part of the statement, so quotes in it cannot
    // change the query.
    params.CreateParam(ftString, u"guid"_s).SetValue(Key);
    const auto row = cs->OpenQueryOwned(u"SELECT Adres FROM bazy_importu_fk WHERE GUID = :guid"_s, &params);
    if (!row || row->IsEmpty())
        return false;
    Address = row->FieldByName(u"Adres"_s)->AsString();
    return true;
}

bool RunYearClosingWizard(bool OnlyOpeningBalance, const QString &YearCaption, TYearClosing &Closing)
{
    TEZamknijRokWizard wizard(OnlyOpeningBalance, YearCaption, Closing.From, Closing.To, Closing.Description);
    // On cancel the method leaves before the description and the create flag are copied back, and
    // the caller stops on the false result.
    if (!wizard.Execute())
        return false;
    Closing.Description = wizard.Description();
    Closing.Create = wizard.Create();
    return true;
}
