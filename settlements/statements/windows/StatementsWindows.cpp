/*
 * Adds commands to the bank, cash, settlements and trade register windows by wrapping the
 * functions that make those windows: the original maker builds the window, then an extension hangs
 * actions on its menus. A triggered action reads the current or checked rows of the window's
 * dataset, asks for whatever is still missing (register, date, file), and passes the work to the
 * import, FIFO, statement or forms classes. Their outcome is shown as a message, and the commands
 * that change cash or bank lines then refilter the grid. Installing swaps the makers in the
 * dispatcher's map and sets the payments import hook; removing puts both back, so the two belong
 * in pairs.
 */
#include "settlements/statements/windows/StatementsWindows.h"

#include "settlements/statements/BankStatementImport.h"
#include "settlements/statements/FormsProgram.h"
#include "settlements/statements/TransferForms.h"
#include "settlements/statements/Vat7Form.h"
#include "settlements/statements/StatementCommands.h"
#include "settlements/statements/WalutaFIFO.h"

#include "trade/registers/OperacjePosting.h"

#include "settlements/cash/D_KasaBank.h"
#include "settlements/cash/KasaBankController.h"
#include "settlements/cash/windows/F_DBCKasa.h"
#include "settlements/receivables/RozliczeniaGUIEx.h"
#include "settlements/windows/F_DBCRozrachunki.h"
#include "settlements/D_Rozrachunki.h"
#include "settlements/state/ShellRozrachunki.h"

#include "bases/F_DBChild.h"
#include "dictionaries/slownpierw/CatColShells.h"
#include "db/ClientDataSet.h"
#include "dialogs/EDBChoice.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "sorvan/OwnerApp.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// After the cash windows (181), whose makers it wraps; 183 is the transfers'.
constexpr int StatementsPlaceRow = 184;
// The trade register's node; its window is met as the browse window it is.
constexpr int TradeRegisterPlaceId = 2000;

// The makers that wrap() replaced, one slot for each wrapped place. An empty slot means the place
// is not wrapped. The wrappers refer to these variables instead of copying them, so they must live
// as long as the map holds a wrapper.
TPlaceDispatcher::TWindowMaker s_bankMaker, s_cashMaker, s_settlementsMaker, s_tradeMaker;

// Reads a column of the current row as text. A missing module, a closed or empty dataset and an
// unknown column all give an empty string, which the callers take as "no document here" without
// checking the dataset themselves.
QString field(TFDBCKasa *w, const char *name)
{
    TDataSet *ds = w->Module ? w->Module->cdsKasaBank : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QString();
    TField *f = ds->FindField(QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}

// The date counterpart of field(): each case without a value, a null column included, gives an
// invalid QDate, so callers need only test isValid().
QDate fieldDate(TFDBCKasa *w, const char *name)
{
    TDataSet *ds = w->Module ? w->Module->cdsKasaBank : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QDate();
    TField *f = ds->FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? DateTimeToQDate(f->AsDateTime()) : QDate();
}

// The register the window shows, or the one the user chooses; 0 when none.
int chooseRegister(TINgPoCOMKasaBank *c, bool Cash, int Shown, const QString &Caption)
{
    // A positive number is taken as it stands, with no list and no dialog. Callers that must
    // always ask pass 0.
    if (Shown > 0)
        return Shown;
    // Registers() takes no argument, so the kind of register is chosen through the controller's
    // mode. The controller is shared with the window, so its former mode is put back before any
    // message or dialog appears.
    const bool was = c->CashMode();
    c->SetCashMode(Cash);
    const std::vector<TRegisterItem> items = c->Registers();
    c->SetCashMode(was);
    if (items.empty()) {
        ScreenError(Cash ? u"Brak pozycji w słowniku Kas"_s : u"Brak rachunków bankowych w słowniku."_s);
        return 0;
    }
    QStringList names;
    for (const TRegisterItem &i : items)
        names << u"%1 - %2"_s.arg(i.Idn).arg(i.Name);
    // The first entry is offered as the default; front() relies on the empty list having been
    // turned away above.
    QString chosen = names.front();
    if (!Screen().ValueDialogs().ExecuteEditComboBox(Caption, chosen, names.join(u'\n')))
        return 0;
    // The number is cut from the chosen text: "3 - Main - EUR" gives "3" and so 3. Only the part
    // before the first separator counts, so a name may contain " - " itself. Text that does not
    // start with a number gives 0, the same as no choice.
    return chosen.section(u" - "_s, 0, 0).toInt();
}

// Import settings shared by the statement import and the payments import. Without a settings store
// the defaults of TStatementImportOptions stay; the two text settings also pass those defaults on
// for keys that are not set.
TStatementImportOptions options()
{
    TStatementImportOptions o;
    if (IRegKelt *reg = RegKelt()) {
        o.PayrollByTitle = reg->ReadBool(u"Przelew identyfikuj pracownika po tytule przelewu"_s, false);
        o.SkipPayroll = reg->ReadBool(u"Pomin sekcje placowa przy imporcie przelewow"_s, false);
        o.PayrollNotSettled = reg->ReadBool(u"Import bankowy rozrach 0 dla plac"_s, false);
        o.PayrollPrefixes = reg->ReadString(u"Prefiksy_placowe"_s, o.PayrollPrefixes, u"Przelewy"_s);
        o.TitlePrefix = reg->ReadString(u"Prefiks_opisu_przelewu"_s, o.TitlePrefix, u"Przelewy"_s);
    }
    return o;
}

void importStatement(TFDBCKasa *w)
{
    TINgPoCOMKasaBank *c = w->Module ? w->Module->Controller() : nullptr;
    if (!c)
        return;
    // A bank window that already shows one account imports straight into it; the list appears only
    // when CurrentRegister() gives no positive number.
    const int bank = chooseRegister(c, false, w->CurrentRegister(), u"Wybierz rachunek bankowy wyciągu"_s);
    if (bank <= 0)
        return;
    QString file;
    if (!Screen().FileDialogs().OpenFileDialog(file, u"sta"_s,
                                               u"Wyciągi bankowe (*.sta *.mt940 *.940 *.942 *.txt);;Wszystkie pliki (*)"_s))
        return;
    try {
        TBankStatementImport import(c);
        import.Options = options();
        const TBankImportOutcome o = import.ImportFile(file, bank);
        ScreenMessage(o.Summary());
        // The grid is refiltered only when the import created documents; otherwise the summary
        // alone is shown.
        if (o.Created > 0)
            w->ApplyFilter();
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
}

// Calculates the currency differences up to a date, or removes them from a date on. Remove picks
// the offered date, the prompt and the call, and the rest is common to both. The window's Cash
// flag decides which registers are offered and is passed on to the calculation.
void fifo(TFDBCKasa *w, bool Remove)
{
    TINgPoCOMKasaBank *c = w->Module ? w->Module->Controller() : nullptr;
    if (!c)
        return;
    // Removal offers a day 30 days back, so on 31 March it starts from 1 March; calculation offers
    // today. The user may change either.
    TDateTime date = QDateToDateTime(Remove ? QDate::currentDate().addDays(-30) : QDate::currentDate());
    if (!Screen().ValueDialogs().ExecuteEditDate(
            Remove ? u"Podaj datę od której chcesz usuwać"_s : u"Podaj datę do której chcesz naliczać"_s, date))
        return;
    const int reg = chooseRegister(c, w->Cash, w->CurrentRegister(),
                                   w->Cash ? u"Wybierz kasę do naliczeń walutowych"_s
                                           : u"Wybierz bank do naliczeń walutowych"_s);
    if (reg <= 0)
        return;
    try {
        TDWalutaFIFO f(c);
        const TFifoOutcome o = Remove ? f.Usun(w->Cash, reg, DateTimeToQDate(date))
                                      : f.Nalicz(w->Cash, reg, DateTimeToQDate(date));
        // A run that could not be done comes back as an outcome with its reason and is shown as a
        // warning; exceptions are handled separately below.
        if (o.Done)
            ScreenMessage(o.Message);
        else
            ScreenWarning(o.Message);
        if (o.Done)
            w->ApplyFilter();
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
}

// The keys of the register's checked lines.
QStringList checkedGuids(TFDBCKasa *w)
{
    // Collects the keys by moving the dataset's own cursor from mark to mark, since fields can be
    // read only from the current row. With nothing checked the list is empty, and the current row
    // is not taken in its place.
    QStringList guids;
    TDataSet *ds = w->Module ? w->Module->cdsKasaBank : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return guids;
    // The user's row is remembered before the loop moves the cursor.
    const TBookmark here = ds->GetBookmark();
    for (const TBookmark &mark : w->CheckedBookmarks()) {
        ds->GotoBookmark(mark);
        guids << ds->FieldByName(u"GUID"_s)->AsString();
    }
    // The cursor goes back only if the remembered row can still be found.
    if (ds->BookmarkValid(here))
        ds->GotoBookmark(here);
    return guids;
}

// Whoever may remove postings in the operations register may here too.
bool postingAdmin()
{
    // With no user logged in the answer is no. It decides both whether the menu item is visible
    // and whether the command may run.
    const IUser *user = CurrentUser();
    return user && (user->IsAdministrator() || user->GetLevel(DeletePostingsRightKey) > 0);
}

// The postings of the checked lines removed through the server's check
// and removal of the operations register.
void deleteCheckedPostings(TFDBCKasa *w)
{
    // The right is tested again here because the menu item's visibility is set just once, when the
    // window is made.
    if (!postingAdmin()) {
        ScreenWarning(DeletePostingsAdminText);
        return;
    }
    if (!ScreenQuestion(DeletePostingsQuestion, false))
        return;
    try {
        const QString msg = DeletePostingsOfDocuments(checkedGuids(w));
        // An empty text means there is nothing to report.
        if (!msg.isEmpty())
            ScreenInfo(msg);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
    // Refiltering also follows an error, so the grid shows whatever state the removal left behind.
    w->ApplyFilter();
}

// The checked lines settled with their payers' open documents.
void settleChecked(TFDBCKasa *w)
{
    TINgPoCOMKasaBank *c = w->Module ? w->Module->Controller() : nullptr;
    // This can run before the controller test, as checkedGuids() copes with a missing module and
    // returns an empty list.
    const QStringList guids = checkedGuids(w);
    if (!c)
        return;
    if (guids.isEmpty()) {
        ScreenMessage(u"Zaznacz dokumenty do rozliczenia."_s);
        return;
    }
    try {
        TBankStatementImport settle(c);
        const TBankImportOutcome o = settle.SettleDocuments(guids);
        // Paired counts the documents that were settled and Lines those that were handled, for
        // example "3 z 5". Warnings follow on lines of their own and do not turn the result into
        // an error.
        QString text = u"Rozliczono dokumentów: %1 z %2."_s.arg(o.Paired).arg(o.Lines);
        if (!o.Warnings.isEmpty())
            text += u"\r"_s + o.Warnings.join(u"\r"_s);
        ScreenMessage(text);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
    w->ApplyFilter();
}

// The FIFO matches of the current document in a list to read.
void showFifo(TFDBCKasa *w)
{
    TDataSet *ds = w->Module ? w->Module->cdsKasaBank : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    // The document kind goes to the search together with the GUID; if the dataset has no such
    // column, 0 is passed.
    TField *kind = ds->FindField(u"rodzaj"_s);
    try {
        const auto rows = TDWalutaFIFO::Matches(field(w, "GUID"), kind ? kind->AsInteger() : 0);
        if (!rows || rows->IsEmpty()) {
            ScreenMessage(u"Dokument nie ma naliczonych różnic kursowych."_s);
            return;
        }
        // The dialog gets a bare pointer, while rows keeps ownership until the dialog returns and
        // the function ends.
        ExecuteDBChoice(TDWalutaFIFO::MatchesCaption, rows.get(), 720, 320);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
}

// Renumbers the items of the statement that the current row belongs to. The statement is
// identified by the register number, the report number and the issue date, so a row without a
// number or a valid date is silently left alone.
void renumber(TFDBCKasa *w)
{
    TINgPoCOMKasaBank *c = w->Module ? w->Module->Controller() : nullptr;
    const QString number = field(w, "nrraportu");
    const QDate date = fieldDate(w, "datawystaw");
    if (!c || number.isEmpty() || !date.isValid())
        return;
    // The second question, which names the statement and its date, is asked only after a yes to
    // the first. Both values go into one arg() call, so a percent sign in the report number is not
    // taken for a placeholder.
    if (!ScreenQuestion(TStatementCommands::RenumberQuestion, true) ||
        !ScreenQuestion(TStatementCommands::RenumberConfirmation.arg(number, date.toString(u"yyyy-MM-dd"_s)), true))
        return;
    try {
        TStatementCommands(c->Connection()).Renumber(field(w, "nrkasy").toInt(), number, date);
        ScreenMessage(TStatementCommands::RenumberedText);
        w->ApplyFilter();
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
}

// The bookkeeping module's fiscal year, the calendar year while it gives none.
int fiscalYear()
{
    // Zero or a negative year counts as not given, and the current calendar year is used.
    const int year = CatColFiscalYear();
    return year > 0 ? year : QDate::currentDate().year();
}

// The bank accounts' opening balances from last year's balances.
void generateOpeningBalances(TFDBCKasa *w)
{
    TINgPoCOMKasaBank *c = w->Module ? w->Module->Controller() : nullptr;
    if (!c)
        return;
    try {
        TStatementCommands commands(c->Connection());
        const int year = fiscalYear();
        // A single opening balance in the year is enough to stop the run, so a repeated command
        // does not generate the balances twice.
        if (commands.OpeningBalancesInYear(year) >= 1) {
            ScreenWarning(TStatementCommands::OpeningBalanceExistsText);
            return;
        }
        // The count separates two successful results: above zero it is reported with the year, and
        // zero means there were no balances to carry over.
        const int made = commands.GenerateOpeningBalances(year);
        ScreenMessage(made > 0 ? u"Wygenerowano bilans otwarcia %1 dla rachunków bankowych: %2."_s.arg(year).arg(made)
                               : u"Rachunki bankowe nie mają sald z poprzedniego roku."_s);
        w->ApplyFilter();
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
}

// Lists the proposed balances for the same fiscal year that generateOpeningBalances() works with.
// It needs nothing from the window, which is why its menu action captures none.
void showOpeningBalances()
{
    try {
        const auto rows = TStatementCommands::OpeningBalancesProposal(fiscalYear());
        if (!rows || rows->IsEmpty()) {
            ScreenMessage(u"Rachunki bankowe nie mają sald z poprzedniego roku."_s);
            return;
        }
        ExecuteDBChoice(u"Dokumenty"_s, rows.get(), 800, 600);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
}

// Moves the statement of the current row to another bank account. The statement's number, date and
// present account are read first, because all three are needed to find its items.
void changeBank(TFDBCKasa *w)
{
    TINgPoCOMKasaBank *c = w->Module ? w->Module->Controller() : nullptr;
    const QString number = field(w, "nrraportu");
    const QDate date = fieldDate(w, "datawystaw");
    const int old = field(w, "nrkasy").toInt();
    if (!c || number.isEmpty() || !date.isValid())
        return;
    // The 0 makes the list appear even when the window shows a single account, as the target has
    // to differ from that one.
    const int chosen = chooseRegister(c, false, 0, u"Wybierz bank"_s);
    // Choosing the account the statement already has changes nothing, so it ends here like a
    // cancelled dialog.
    if (chosen <= 0 || chosen == old)
        return;
    try {
        const int moved = TStatementCommands(c->Connection()).ChangeBank(old, chosen, number, date);
        ScreenMessage(u"Przeniesiono pozycji wyciągu: %1."_s.arg(moved));
        w->ApplyFilter();
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
}

// Reads a text setting and falls back on the given default when there is no settings store, so
// callers need no null check of their own.
QString setting(const QString &Key, const QString &Default, const QString &Path)
{
    IRegKelt *reg = RegKelt();
    return reg ? reg->ReadString(Key, Default, Path) : Default;
}

// The forms file saved in the forms program's folder and the program
// started; what was done, or why not, is told.
void handToFormsProgram(const TFormsFile &File, bool Wait)
{
    // Folder and file name are settings with defaults from TFormsProgram. The same folder is used
    // for saving and is passed to the program as its first argument.
    const QString folder = setting(u"KatalogProgramyIPS"_s, TFormsProgram::DefaultFolder, u"Eksport"_s);
    const TFormsProgram program(folder, setting(u"PlikEksportuIPS"_s, TFormsProgram::DefaultFileName, u"Eksport"_s));
    QString error;
    // Saving comes first, since the program is started to work on that file; if saving fails it is
    // not started.
    if (!program.Save(File, &error)) {
        ScreenError(error);
        return;
    }
    // Wait is passed straight to the start: the VAT-7 form asks to wait, the transfer forms do
    // not. If the start fails the file is already on disk, so the message adds its path.
    if (!program.Start({folder, u"/DRUK"_s}, Wait, &error))
        ScreenError(error + u"\rPlik formularzy zapisano: "_s + program.FilePath());
}

TOwnCompany ownCompany()
{
    // The values are matched to the fields of TOwnCompany by position, so their order here must
    // follow its declaration.
    const TOwnerApp &o = OwnerApp();
    return {o.Name, o.NIP, o.City, o.Street};
}

// The transfer form of one document (a bank line of the register, a row
// of the settlements window).
void transferForm(TSQLConnection *c, const QString &GUID)
{
    // Without a connection or a key nothing happens and nothing is said; the callers pass null or
    // an empty text when there is no current document.
    if (!c || GUID.isEmpty())
        return;
    TTransferFormRow row;
    QString error;
    // A document that gives no transfer row is answered with the reason as a plain message.
    if (!TTransferForms::TransferRowOfDocument(c, GUID, row, error)) {
        ScreenMessage(error);
        return;
    }
    QStringList errors;
    IRegKelt *reg = RegKelt();
    // The form is made for this one row, and the own account comes from the row itself, so unlike
    // documentTransferForms() the user is not asked for a bank.
    const TFormsFile file = TTransferForms::PrintTransferForms(
        {row}, ownCompany(), row.NaszeKonto, false,
        reg && reg->ReadBool(u"Dodaj NIP do nazwy firmy w przelewie"_s, false, u"Eksport"_s), errors,
        setting(u"Symbol przelewu IPS"_s, TTransferForms::DefaultSymbol, u"Eksport"_s));
    if (!errors.isEmpty())
        ScreenError(errors.join(u"\r"_s));
    // Reported errors do not stop the hand-over: whatever forms were made still go to the program,
    // and only an empty set is held back.
    if (!file.Forms.empty())
        handToFormsProgram(file, false);
}

// Builds the VAT-7 form for the chosen date from the owner's data and the settings, then hands it
// to the forms program.
void vat7Form(TSQLConnection *c)
{
    TDateTime date = QDateToDateTime(QDate::currentDate());
    if (!Screen().ValueDialogs().ExecuteEditDate(u"Wybierz datę"_s, date)) {
        ScreenMessage(u"Operację anulowano !"_s);
        return;
    }
    TVat7Settings s;
    // Name, city and post code come straight from the owner's data. The remaining fields are
    // filled only when a settings store exists; there the tax number and street fall back on the
    // owner's data, the others on fixed defaults.
    const TOwnerApp &o = OwnerApp();
    s.Name = o.Name;
    s.City = o.City;
    s.PostCode = o.PostCode;
    if (IRegKelt *reg = RegKelt()) {
        s.Nip = reg->ReadString(u"NIP"_s, o.NIP, u"DaneFirmy"_s);
        s.NipPattern = reg->ReadString(u"PodzialNIP"_s, QString(), u"DaneFirmy"_s);
        s.TaxOffice = reg->ReadString(u"Urzad_skarbowy"_s, u"0"_s, u"DaneFirmy"_s);
        s.PayerKind = reg->ReadInteger(u"Rodzaj_platnika"_s, 0, u"DaneFirmy"_s);
        s.Powiat = reg->ReadInteger(u"Powiat"_s, 0, u"owner"_s);
        s.Gmina = reg->ReadInteger(u"Gmina"_s, 0, u"owner"_s);
        s.Street = reg->ReadString(u"Address"_s, o.Street, u"owner"_s);
        s.HouseNo = reg->ReadString(u"Nr_domu"_s, u"0"_s, u"owner"_s);
        s.FlatNo = reg->ReadString(u"Nr_lokalu"_s, u"0"_s, u"owner"_s);
    }
    try {
        // The form is built before handToFormsProgram() is entered, so an exception from building
        // leaves no file saved and no program started.
        handToFormsProgram(TVat7Form::Build(c, DateTimeToQDate(date), s), true);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
}

// The transfer forms of the trade register's checked documents (the
// current one when none is checked), from the own account the user chooses.
void documentTransferForms(TFDBChild *w)
{
    // The trade window has no cash controller of its own. The one held by TRozliczeniaGUIEx is
    // preferred, then that of the cash module; with neither, the command does nothing.
    TDKasaBank *module = DKasaBank();
    TINgPoCOMKasaBank *c = TRozliczeniaGUIEx::CashController ? TRozliczeniaGUIEx::CashController
                           : module                          ? module->Controller()
                                                             : nullptr;
    TDataSet *ds = w->Shell() ? w->Shell()->GetDataSet() : nullptr;
    if (!c || !ds || !ds->Active() || ds->IsEmpty())
        return;
    QStringList guids;
    const TBookmark here = ds->GetBookmark();
    for (const TBookmark &mark : w->CheckedBookmarks()) {
        ds->GotoBookmark(mark);
        guids << ds->FieldByName(u"GUID"_s)->AsString();
    }
    // The user's row is made current again after the walk. With nothing checked the cursor has not
    // moved, so the fallback below reads the row the user stands on.
    ds->GotoBookmark(here);
    if (guids.isEmpty())
        guids << ds->FieldByName(u"GUID"_s)->AsString();
    // A single own account is chosen for all the documents, and cancelling ends the command before
    // any form is made.
    const int bank = chooseRegister(c, false, 0, u"Wybierz bank, który ma być eksportowany"_s);
    if (bank <= 0)
        return;
    QStringList errors;
    const TFormsFile file = TTransferForms::PrintDocumentTransferForms(
        TTransferForms::DocumentRows(c->Connection(), guids), ownCompany(),
        TTransferForms::BankAccount(c->Connection(), bank), errors,
        setting(u"Symbol przelewu IPS"_s, TTransferForms::DefaultSymbol, u"Eksport"_s));
    // Errors are shown first, and the forms that could be made are still handed over, so one
    // faulty document does not hold back the rest.
    if (!errors.isEmpty())
        ScreenError(errors.join(u"\r"_s));
    if (!file.Forms.empty())
        handToFormsProgram(file, false);
}

// Creates one action and puts it in both the main menu and the grid's context menu, so hiding it
// through the returned pointer hides it in both. The window is the action's parent and the
// connection's context, so the captured window pointer is not used after the window is gone.
QAction *add(TFDBCKasa *w, const QString &caption, const char *name, std::function<void()> run)
{
    auto *a = new QAction(caption, w);
    a->setObjectName(QString::fromLatin1(name));
    QObject::connect(a, &QAction::triggered, w, std::move(run));
    w->MenuDane->addAction(a);
    w->PopupMenuGrid->addAction(a);
    return a;
}

// Extends both the bank and the cash window. A form of any other class is left as it was made.
void addCommands(TFormMerge *form)
{
    auto *w = qobject_cast<TFDBCKasa *>(form);
    if (!w)
        return;
    // These commands deal with bank statements, bank accounts and transfers, so a cash window gets
    // only the three currency commands at the end.
    if (!w->Cash) {
        add(w, u"Importuj przelewy z pliku..."_s, "ActionImportPrzelew", [w] { importStatement(w); });
        add(w, u"Przenumeruj pozycje wyciągu"_s, "ActionRenumeracja", [w] { renumber(w); });
        add(w, u"Zmiana rachunku bankowego - dla wybranego wyciągu "_s, "ActionChangeBankWlasny",
            [w] { changeBank(w); });
        add(w, u"Usuwanie dekretów z zaznaczonych operacji"_s, "ActionDeleteFKSelOper",
            [w] { deleteCheckedPostings(w); })
            ->setVisible(postingAdmin());
        // The command is visible unless the setting switches it off; a missing setting or settings
        // store leaves it visible.
        IRegKelt *reg = RegKelt();
        add(w, u"Rozlicz zaznaczone"_s, "ActionRozliczZaznaczone", [w] { settleChecked(w); })
            ->setVisible(!reg || reg->ReadBool(u"Rozlicz_zaznaczone_BO_WNMA"_s, true, u"Eksport"_s));
        add(w, u"Generowania BO w bankach na podstawie sald z poprzedniego roku"_s, "ActionGenBO_Bank",
            [w] { generateOpeningBalances(w); });
        add(w, u"Pokaż BO w bankach na podstawie sald z poprzedniego roku"_s, "ActionShowBO_Bank",
            [] { showOpeningBalances(); });
        // Connection and key are read when the command is triggered, not when the menu is built,
        // so they belong to the row that is current at that moment.
        add(w, u"Przygotuj dokument przelewu"_s, "ActionPrzygotujDrukPrzelewu", [w] {
            transferForm(w->Module && w->Module->Controller() ? w->Module->Controller()->Connection() : nullptr,
                         field(w, "GUID"));
        });
    }
    add(w, u"Nalicz różnice kursowe do daty ..."_s, "ActionR_BN_WalutaFIFO_Nalicz_Do_Daty", [w] { fifo(w, false); });
    add(w, u"Usuń naliczenia różnic kursowych od daty ..."_s, "ActionR_BN_WalutaFIFO_Usun_Od_Daty",
        [w] { fifo(w, true); });
    add(w, u"Pokaż różnice kursowe ..."_s, "ActionR_BN_WalutaFIFO_Pokaz", [w] { showFifo(w); });
}

// The hook behind the settlements' payments import. It returns 1 only when the file gave at least
// one line, and 0 for no controller, a cancelled dialog, an empty result or an error.
int importBankPayments()
{
    TDKasaBank *module = DKasaBank();
    TINgPoCOMKasaBank *controller = TRozliczeniaGUIEx::CashController ? TRozliczeniaGUIEx::CashController
                                    : module                          ? module->Controller()
                                                                      : nullptr;
    if (!controller)
        return 0;
    QString file;
    if (!Screen().FileDialogs().OpenFileDialog(file, u"TXT"_s, u"Pliki tekstowe (*.txt);;Wszystkie (*.*)"_s))
        return 0;
    try {
        TBankStatementImport import(controller);
        import.Options = options();
        const TBankImportOutcome o = import.ImportBankPayments(file);
        ScreenMessage(o.Summary());
        // Lines read are what counts here, not documents created, so a file whose lines created
        // nothing still returns 1.
        return o.Lines > 0 ? 1 : 0;
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return 0;
    }
}

// Replaces the place's maker with one that calls the original and then extends the window. A place
// without a maker is left alone and an empty function is returned. Each slot may be wrapped only
// once between restores: a second time would save the wrapper into the slot it calls, and it would
// call itself without end.
TPlaceDispatcher::TWindowMaker wrap(int place, TPlaceDispatcher::TWindowMaker &saved,
                                    std::function<void(TFormMerge *)> extend)
{
    auto it = TPlaceDispatcher::PlaceWindows().find(place);
    if (it == TPlaceDispatcher::PlaceWindows().end() || !it->second)
        return nullptr;
    saved = it->second;
    // The original is called through the reference to the slot, while the extension is copied into
    // the wrapper. A maker that returns null passes it on unextended.
    it->second = [&saved, extend](QWidget *owner) -> TFormMerge * {
        TFormMerge *form = saved(owner);
        if (form)
            extend(form);
        return form;
    };
    return saved;
}

// Puts the original maker back and then empties the slot, in that order, as the slot holds the
// only copy. An empty slot leaves the map untouched, so places that were never wrapped need no
// special case.
void restore(int place, TPlaceDispatcher::TWindowMaker &saved)
{
    if (saved) {
        TPlaceDispatcher::PlaceWindows()[place] = saved;
        saved = nullptr;
    }
}

// The makers must already be in the map, because wrap() passes over places that have none; the
// registration row places this step after the cash windows for that reason.
void InstallStatementCommandsImpl()
{
    wrap(TFDBCKasa::BankPlaceId, s_bankMaker, addCommands);
    wrap(TFDBCKasa::CashPlaceId, s_cashMaker, addCommands);
    wrap(TFDBCRozrachunki::PlaceId, s_settlementsMaker, [](TFormMerge *form) {
        auto *window = qobject_cast<TFDBCRozrachunki *>(form);
        if (!window)
            return;
        auto *a = new QAction(u"Import wyciągów bankowych - spłaty należności"_s, window);
        a->setObjectName(u"ActionImportWyciagowSplaty"_s);
        QObject::connect(a, &QAction::triggered, window, [window] {
            // The list is refreshed only when the import reports success, so a cancelled file
            // dialog does not reload it.
            if (RozliczeniaGUI() && RozliczeniaGUI()->ImportBankPayments() && window->Module)
                window->Module->ShellRozrachunki->Refresh(false);
        });
        window->MenuDane->addAction(a);
        // The forms for the outside forms program: the current row's
        // transfer and the month's VAT-7.
        auto *transfer = new QAction(u"Przygotuj dokument przelewu"_s, window);
        transfer->setObjectName(u"ActionPrzygotujDrukPrzelewu"_s);
        QObject::connect(transfer, &QAction::triggered, window, [window] {
            // The document comes from this window's dataset, but the connection comes from the
            // cash module. Both are looked up at each trigger, and if either is lacking the
            // command does nothing.
            TDataSet *ds = window->Module ? window->Module->cdsRozrachunki : nullptr;
            TDKasaBank *module = DKasaBank();
            if (ds && ds->Active() && !ds->IsEmpty() && module && module->Controller())
                transferForm(module->Controller()->Connection(), ds->FieldByName(u"GUID"_s)->AsString());
        });
        window->MenuDane->addAction(transfer);
        auto *vat7 = new QAction(u"Deklaracja VAT-7 dla programu formularzy..."_s, window);
        vat7->setObjectName(u"ActionDrukVAT7"_s);
        // The form depends on the chosen date and the owner's data and not on the current row, so
        // the window is not captured.
        QObject::connect(vat7, &QAction::triggered, window, [] {
            if (TDKasaBank *module = DKasaBank(); module && module->Controller())
                vat7Form(module->Controller()->Connection());
        });
        window->MenuDane->addAction(vat7);
    });
    wrap(TradeRegisterPlaceId, s_tradeMaker, [](TFormMerge *form) {
        auto *window = qobject_cast<TFDBChild *>(form);
        // The trade window's class is recognised by its name through Qt's meta-object, and the
        // cast to the base class gives access to the menus. Other windows opened at this place
        // stay unchanged.
        if (!window || !window->inherits("TFDBCSprzedaz"))
            return;
        auto *a = new QAction(u"Przygotuj dokumenty przelewów..."_s, window);
        a->setObjectName(u"ActionDrukPrzelewowDokumentow"_s);
        QObject::connect(a, &QAction::triggered, window, [window] { documentTransferForms(window); });
        window->MenuDane->addAction(a);
        window->PopupMenuGrid->addAction(a);
    });
    // From here on the settlements side can reach the payments import through this function
    // pointer.
    TRozliczeniaGUIEx::BankPaymentsImport = importBankPayments;
}

// Undoes the installation: the hook is cleared and each maker goes back to its place. Afterwards
// the slots are empty and the installation may run again.
void RemoveStatementCommandsImpl()
{
    TRozliczeniaGUIEx::BankPaymentsImport = nullptr;
    restore(TFDBCKasa::BankPlaceId, s_bankMaker);
    restore(TFDBCKasa::CashPlaceId, s_cashMaker);
    restore(TFDBCRozrachunki::PlaceId, s_settlementsMaker);
    restore(TradeRegisterPlaceId, s_tradeMaker);
}

}   // namespace

// Entry points for callers that install or remove the commands directly; they run the same
// functions that are registered with the dispatcher below.
void InstallStatementCommands() { InstallStatementCommandsImpl(); }
void RemoveStatementCommands() { RemoveStatementCommandsImpl(); }

// Nothing is wrapped at this point. The install and remove functions are only handed over as a
// pair, with the row number that sets their position among the other registrations.
void RegisterSettlementsStatementsWindows()
{
    AddPlaceRegistration(StatementsPlaceRow, InstallStatementCommandsImpl, RemoveStatementCommandsImpl);
}
