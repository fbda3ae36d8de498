/*
 * Builds the PK posting window and passes what the user types to the posting shell, which holds
 * the document's values. The constructor lays out widgets and connects signals; BindData then
 * attaches the shell, fills the header through loadHeader and leaves the cursor where typing
 * should start. Header edits go through one guarded path to the shell's setters, and UpdateInfo
 * afterwards redraws the read-only labels and sums. Saving runs through ApplyUpdates, which first
 * drops a line without amounts and afterwards lets the shell generate further entries. The shell
 * is looked up through PostingShell() at the moment of use and may be null.
 */
#include "ledger/entries/windows/EZapisyKsiegowe.h"

#include "ledger/entries/ShellEZapisyKsiegowe.h"

#include "dictionaries/slowniki/PlanKontServices.h"

#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Display text only: the amount passes through a double here, so the result must not be parsed
// back into a stored amount.
QString money(const Currency &c) { return FormatFloat(u"#,##0.00"_s, c.ToDouble()); }
QDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *e = new QDateEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setCalendarPopup(true);
    e->setDisplayFormat(u"yyyy-MM-dd"_s);
    e->setToolTip(u"Rozwiń kalendarz"_s);
    return e;
}
}   // namespace

// Both values go in by one arg() call, so a percent sign inside the account text is not taken for
// a placeholder. For "201-1" and "15.00" the text is "Saldo konta 201-1 wynosi: 15.00 ", with the
// trailing blank.
QString TEZapisyKsiegowe::AccountBalanceText(const QString &Account, const QString &Balance)
{
    return u"Saldo konta %1 wynosi: %2 "_s.arg(Account, Balance);
}

// Handlers connected here do not capture the shell; they ask PostingShell() when the signal
// arrives, so the window can be built before anything is bound.
TEZapisyKsiegowe::TEZapisyKsiegowe(QWidget *owner) : TEData(owner)
{
    setObjectName(u"EZapisyKsiegowe"_s);
    SetCaption(u"Polecenie księgowania (PK)"_s);
    SetTitle(u"Polecenie księgowania (PK)"_s);
    SetSysId(PlaceSysId);
    AutoAppend = false;

    auto *header = new QGroupBox(u"Ustawienia ogólne"_s, TabGeneral);
    header->setObjectName(u"GBUstawienia"_s);
    EDataDowodu = dateEdit(header, "EDataDowodu");
    EDataOper = dateEdit(header, "EDataOper");
    ENumerDok = new QLineEdit(header);
    ENumerDok->setObjectName(u"ENumerDok"_s);
    // TAutoPosting::save cuts numer_dok to the same 38 characters, so typed and generated numbers
    // share one limit.
    ENumerDok->setMaxLength(38);
    ENumerDok->setMinimumWidth(ENumerDok->fontMetrics().horizontalAdvance(u"2026/03/0001MM"_s));
    BtnAutoNum = new QPushButton(u"…"_s, header);
    BtnAutoNum->setObjectName(u"BtnAutoNum"_s);
    BtnAutoNum->setToolTip(u"Nadaj kolejny numer dokumentu PK"_s);
    BtnAutoNum->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    BtnAutoNum->setMaximumWidth(BtnAutoNum->fontMetrics().horizontalAdvance(u"MMM"_s) + 12);
    EOpis = new QComboBox(header);
    EOpis->setObjectName(u"EOpis"_s);
    EOpis->setEditable(true);
    EOpis->setMinimumContentsLength(14);
    EOpis->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ERodzajDowodu = new QLineEdit(header);
    ERodzajDowodu->setObjectName(u"ERodzajDowodu"_s);
    ERodzajDowodu->setMaxLength(20);
    LDataKsiegowania = new QLabel(header);
    LDataKsiegowania->setObjectName(u"LDataKsiegowania"_s);
    LRodzajStatus = new QLabel(header);
    LRodzajStatus->setObjectName(u"LRodzajStatus"_s);
    LNazwaKonta = new QLabel(header);
    LNazwaKonta->setObjectName(u"LNazwaKonta"_s);
    LNazwaKonta->setWordWrap(true);
    BtnKontoKontrahenta = new QPushButton(u"Pobierz &konto kontrahenta"_s, header);
    BtnKontoKontrahenta->setObjectName(u"BtnKontoKontrahenta"_s);
    BtnPlanKont = new QPushButton(u"Plan kont"_s, header);
    BtnPlanKont->setObjectName(u"BtnPlanKont"_s);
    CBDopelniaj = new QCheckBox(u"Dopełniaj kwote dla PK"_s, header);
    CBDopelniaj->setObjectName(u"CBDopelniaj"_s);

    // The number and its button share one form row, so they sit in a plain widget; zero margins
    // keep the field in line with the rows around it.
    auto *numberBox = new QWidget(header);
    auto *numberRow = new QHBoxLayout(numberBox);
    numberRow->setContentsMargins(0, 0, 0, 0);
    numberRow->addWidget(ENumerDok, 1);
    numberRow->addWidget(BtnAutoNum);
    auto *left = new QFormLayout;
    AddFormRow(left, u"Data dowodu:"_s, EDataDowodu);
    AddFormRow(left, u"&Numer dokum."_s, numberBox, ENumerDok);
    AddFormRow(left, u"Data operacji:"_s, EDataOper);
    auto *right = new QFormLayout;
    AddFormRow(right, u"&Opis operacji:"_s, EOpis);
    QLabel *kindLabel = AddFormRow(right, u"&Rodzaj dowodu:"_s, ERodzajDowodu);
    AddFormRow(right, u"Data księgow.:"_s, LDataKsiegowania);
    AddFormRow(right, u"Rodzaj / status:"_s, LRodzajStatus);
    CBKwoty = new QComboBox(header);
    CBKwoty->setObjectName(u"CBKwoty"_s);
    CBKwoty->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CBKwoty->setMinimumContentsLength(16);
    QLabel *amountsLabel = AddFormRow(right, u"&Kwoty dokumentu:"_s, CBKwoty);
    // activated comes only from a choice by the user, so refilling the list in loadHeader does not
    // land here. Entry 0 is the prompt, hence the shift by one: picking entry 2 offers amount 1.
    // The second argument is true unless the grid's current column is MA.
    connect(CBKwoty, &QComboBox::activated, this, [this, amountsLabel](int index) {
        Guarded([this, index] {
            TShellEZapisyKsiegowe *s = PostingShell();
            if (!s || index <= 0)
                return;
            s->OfferAmount(index - 1, GridList->GetSelectedFieldName() != u"MA"_s);
            UpdateInfo();
        });
        // Runs even when the inner lambda returned early, so the box goes back to its prompt after
        // a choice.
        CBKwoty->setCurrentIndex(0);
    });
    m_amountsLabel = amountsLabel;
    // The evidence kind and the account's name show as the settings say.
    IRegKelt *settings = RegKelt();
    // With no settings object the result equals the defaults given here: the evidence kind is
    // hidden and the account name is shown.
    const bool kindShown = settings && settings->ReadBool(u"Widoczny_rodzaj_dowodu"_s, false, u"FK"_s);
    kindLabel->setVisible(kindShown);
    ERodzajDowodu->setVisible(kindShown);
    LNazwaKonta->setVisible(!settings || settings->ReadBool(u"PokazNazweKontaPrzyEdycji"_s, true, u"FK"_s));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnKontoKontrahenta);
    buttons->addWidget(BtnPlanKont);
    buttons->addWidget(CBDopelniaj);
    buttons->addWidget(LNazwaKonta, 1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *box = new QVBoxLayout(header);
    box->setContentsMargins(6, 4, 6, 4);
    box->setSpacing(2);
    columns->setSpacing(8);
    left->setVerticalSpacing(2);
    right->setVerticalSpacing(2);
    box->addLayout(columns);
    box->addLayout(buttons);

    FGL = new TFGridList(TabGeneral);
    FGL->setObjectName(u"FGLZapisy"_s);
    FGL->GL->SetOption(dgEditing, true);
    // The inherited pointer and FGL->GL are the same grid; the amounts handler reads the current
    // column through GridList.
    GridList = FGL->GL;
    LSumy = new QLabel(TabGeneral);
    LSumy->setObjectName(u"LSumy"_s);
    LSumy->setAlignment(Qt::AlignRight);

    auto *column = new QVBoxLayout(TabGeneral);
    column->addWidget(header);
    column->addWidget(FGL, 1);
    column->addWidget(LSumy);

    // The action is added to the window as well as to the menu, because a shortcut limited to a
    // widget and its children works only for an action attached to that widget. The slot is copied
    // into the connection, since this lambda's own copy ends with the constructor, and it runs
    // inside Guarded.
    const auto act = [this](const QString &caption, const char *name, const QKeySequence &key, auto slot) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        addAction(a);
        MenuDane->addAction(a);
        connect(a, &QAction::triggered, this, [this, slot] { Guarded([this, slot] { slot(); }); });
        return a;
    };
    MenuDane->addSeparator();
    ActionWyborKonta = act(u"Wybór konta..."_s, "ActionWyborKonta", QKeySequence(Qt::Key_F4), [this] { ChooseAccount(); });
    // Asks only when the current line already holds an account; a refusal leaves the line
    // untouched, and with no last account nothing happens.
    ActionPrzepiszKonto = act(u"Przepisz ost. edyt. konto"_s, "ActionPrzepiszKonto", QKeySequence(Qt::Key_F8), [this] {
        TShellEZapisyKsiegowe *s = PostingShell();
        TDataSet *ds = DS->DataSet();
        if (!s || !ds || !ds->Active() || s->LastAccount.isEmpty())
            return;
        if (!ds->FieldByName(u"konto"_s)->AsString().isEmpty() && !ScreenQuestion(ReplaceAccountQuestion, false))
            return;
        s->SetAccount(s->LastAccount);
        UpdateInfo();
    });
    ActionKontoKontrahenta = act(u"Pobierz konto kontrahenta"_s, "ActionKontoKontrahenta", QKeySequence(Qt::SHIFT | Qt::Key_F12), [] {
        ScreenInfo(u"Konta kontrahentów w planie kont przypisuje moduł rozrachunków; tutaj wybierz konto z planu kont (F4)."_s);
    });
    ActionSaldoKonta = act(u"Saldo konta"_s, "ActionSaldoKonta", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S), [this] {
        TShellEZapisyKsiegowe *s = PostingShell();
        TDataSet *ds = DS->DataSet();
        if (!s || !ds || !ds->Active() || ds->IsEmpty())
            return;
        // The user sees the formatted symbol, but the balance is looked up by the stored account
        // in konto; the two are not interchangeable.
        ScreenInfo(AccountBalanceText(ds->FieldByName(u"symbol_fmt"_s)->AsString(),
                                      money(s->AccountBalance(ds->FieldByName(u"konto"_s)->AsString()))));
    });
    ActionKlonujPozycje = act(u"Klonuj pozycję"_s, "ActionKlonujPozycje", QKeySequence(), [this] {
        if (TShellEZapisyKsiegowe *s = PostingShell())
            s->CloneLine();
        UpdateInfo();
    });
    ActionRozbij = act(u"Rozbij na pozycje"_s, "ActionRozbij", QKeySequence(), [this] {
        TShellEZapisyKsiegowe *s = PostingShell();
        if (!s)
            return;
        // The line being typed is settled before the dialog opens, so the split starts from the
        // dataset's own values and not from a half-edited row.
        s->Lines()->CheckBrowseMode();
        int parts = 1;
        if (!Screen().ValueDialogs().ExecuteEditInteger(parts, SplitCaption, QString()))
            return;
        s->SplitLine(parts);
        UpdateInfo();
    });
    ActionWydziel75 = act(u"Wydziel 75% wartości"_s, "ActionWydziel75", QKeySequence(), [this] {
        if (TShellEZapisyKsiegowe *s = PostingShell())
            s->SplitOff75();
        UpdateInfo();
    });

    // The shell gets the date shown in the window before it is asked for a number, so numbering
    // works with the date the user sees.
    connect(BtnAutoNum, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            if (TShellEZapisyKsiegowe *s = PostingShell()) {
                s->SetDocumentDate(EDataDowodu->date());
                ENumerDok->setText(s->NumberPosting());
            }
        });
    });
    connect(BtnPlanKont, &QPushButton::clicked, this, [this] { Guarded([this] { ChooseAccount(); }); });
    connect(BtnKontoKontrahenta, &QPushButton::clicked, ActionKontoKontrahenta, &QAction::trigger);
    // loadHeader's setChecked can also end here, but it only writes back the value just read, so
    // this handler needs no m_loadingHeader test.
    connect(CBDopelniaj, &QCheckBox::toggled, this, [this](bool on) {
        if (TShellEZapisyKsiegowe *s = PostingShell())
            s->CompleteAmount = on;
    });
    // Common path of the header fields. While loadHeader fills the widgets the signals are
    // ignored; otherwise the change goes to the shell inside Guarded and the labels are refreshed.
    // The connections below copy this lambda, because it is local to the constructor.
    const auto headerEdited = [this](auto apply) {
        if (m_loadingHeader)
            return;
        if (TShellEZapisyKsiegowe *s = PostingShell())
            Guarded([&] { apply(s); });
        UpdateInfo();
    };
    connect(EDataDowodu, &QDateEdit::dateChanged, this,
            [=](const QDate &d) { headerEdited([d](TShellEZapisyKsiegowe *s) { s->SetDocumentDate(d); }); });
    connect(EDataOper, &QDateEdit::dateChanged, this,
            [=](const QDate &d) { headerEdited([d](TShellEZapisyKsiegowe *s) { s->SetOperationDate(d); }); });
    // Number and evidence kind are passed on when editing finishes, not at each keystroke as the
    // description is, so the shell does not receive half-typed numbers.
    connect(ENumerDok, &QLineEdit::editingFinished, this,
            [=, this] { headerEdited([this](TShellEZapisyKsiegowe *s) { s->SetDocumentNumber(ENumerDok->text()); }); });
    connect(EOpis, &QComboBox::editTextChanged, this,
            [=](const QString &t) { headerEdited([t](TShellEZapisyKsiegowe *s) { s->SetDescription(t); }); });
    connect(ERodzajDowodu, &QLineEdit::editingFinished, this,
            [=, this] { headerEdited([this](TShellEZapisyKsiegowe *s) { s->SetEvidenceKind(ERodzajDowodu->text()); }); });
    resize(900, 560);
}

// The shell can outlive the window, so the amounts and payer offered for this document are
// cleared; otherwise the next editor opened on the same shell would list them again in CBKwoty.
// The base part still exists at this point, which is why Shell() can be used.
TEZapisyKsiegowe::~TEZapisyKsiegowe()
{
    if (TShellEZapisyKsiegowe *s = PostingShell()) {
        s->EditorOpen = false;
        s->AmountText = s->CurrencyAmountText = u"0,00"_s;
        s->AmountValues.clear();
        s->AmountCaptions.clear();
        s->PayerGUID.clear();
    }
}

// Gives null both when no shell is set and when the shell is of another type, so callers test the
// result.
TShellEZapisyKsiegowe *TEZapisyKsiegowe::PostingShell() const { return qobject_cast<TShellEZapisyKsiegowe *>(Shell()); }

void TEZapisyKsiegowe::loadHeader()
{
    TShellEZapisyKsiegowe *s = PostingShell();
    if (!s)
        return;
    // Setting the widgets raises their change signals. Without the flag the fallback dates below
    // would be written into the shell as if typed: an unset document date would become today's
    // just by opening the window. The rollback restores the flag on leaving the method.
    const QScopedValueRollback loading(m_loadingHeader, true);
    EDataDowodu->setDate(s->DocumentDate.isValid() ? s->DocumentDate : QDate::currentDate());
    // Falls back to the date widget, not to the shell's date, so it follows the fallback made one
    // line above.
    EDataOper->setDate(s->OperationDate.isValid() ? s->OperationDate : EDataDowodu->date());
    ENumerDok->setText(s->DocumentNumber);
    EOpis->setEditText(s->Description);
    ERodzajDowodu->setText(s->EvidenceKind);
    CBDopelniaj->setChecked(s->CompleteAmount);
    // The prompt must go in first, because the activated handler takes entry 0 as no choice and
    // subtracts one from the others.
    CBKwoty->clear();
    CBKwoty->addItem(u"(wybierz kwotę)"_s);
    CBKwoty->addItems(s->AmountCaptions);
    CBKwoty->setVisible(!s->AmountCaptions.isEmpty());
    m_amountsLabel->setVisible(!s->AmountCaptions.isEmpty());
}

// The shell's flags and the browse override are set before the base binds. The rest needs a
// posting shell, so without one the method stops once the grid has been told.
void TEZapisyKsiegowe::BindData()
{
    TShellEZapisyKsiegowe *s = PostingShell();
    if (s) {
        s->AllowNavigate = true;
        s->AllowRecordActions = true;
        s->EditorOpen = true;
        SetBrowseShellOverride(s);
    }
    TEData::BindData();
    FGL->SetShell(s);
    if (!s)
        return;
    TGridList *grid = FGL->GL;
    // The lines are typed in their cells.
    grid->SetOption(dgRowSelect, false);
    // Replaces the option set in the constructor: a posting of another year can be looked at but
    // not typed into.
    grid->SetOption(dgEditing, !s->OtherYear());
    for (const char *ro : {"lp", "symbol_fmt", "status", "rok", "pozabilans"})
        grid->ColumnAccess().Set(QString::fromLatin1(ro), false, true);
    // The grid keeps this function and calls it later with the captured shell pointer, so the
    // shell must live as long as the grid uses its summaries. Columns other than WN and MA get an
    // empty text.
    grid->SetColumnSummaries([s](TField *f) {
        if (f->FieldName() == u"WN"_s)
            return money(s->SumWN());
        if (f->FieldName() == u"MA"_s)
            return money(s->SumMA());
        return QString();
    });
    // Ties the labels and sums to the current row: moving in the grid or changing a field ends in
    // UpdateInfo.
    DS->OnDataChange = [this](TDataSource *, TField *) { UpdateInfo(); };
    loadHeader();
    if (s->OtherYear())
        SetCaption(u"Polecenie księgowania (PK) - tylko do odczytu"_s);
    UpdateInfo();
    // An empty posting starts at the document number, one with lines starts in the grid.
    if (s->Lines()->IsEmpty())
        ENumerDok->setFocus();
    else
        FGL->GL->setFocus();
}

// Called from data events as well as after commands, so it must accept a dataset that is missing
// or closed and then leaves the labels as they are.
void TEZapisyKsiegowe::UpdateInfo()
{
    TShellEZapisyKsiegowe *s = PostingShell();
    TDataSet *ds = DS->DataSet();
    if (!s || !ds || !ds->Active())
        return;
    // A first line still being inserted counts as a line even while the dataset reports itself
    // empty.
    const bool line = !ds->IsEmpty() || ds->State() == dsInsert;
    LDataKsiegowania->setText(line ? ds->FieldByName(u"data_ksiegowania"_s)->DisplayText() : QString());
    LRodzajStatus->setText(line ? u"%1 / %2"_s.arg(TLedgerLines::KindSymbol(ds->FieldByName(u"rodzaj_fk"_s)->AsInteger()),
                                                    TLedgerLines::EntryStatusText(ds->FieldByName(u"status"_s)->AsInteger()))
                                : QString());
    // The account name column may be missing from the dataset, so it is looked up with FindField
    // and tested for null.
    TField *name = ds->FindField(u"NazwaKonta"_s);
    LNazwaKonta->setText(u"Nazwa konta: "_s + (line && name ? name->AsString() : QString()));
    LSumy->setText(u"Suma WN: %1    Suma MA: %2"_s.arg(money(s->SumWN()), money(s->SumMA())));
}

void TEZapisyKsiegowe::ChooseAccount()
{
    TShellEZapisyKsiegowe *s = PostingShell();
    IPlanKont *chart = Services::Get<IPlanKont>();
    TDataSet *ds = DS->DataSet();
    if (!s || !ds || !ds->Active())
        return;
    if (!chart) {
        ScreenWarning(u"Plan kont nie jest dostępny."_s);
        return;
    }
    // A field can be written only in insert or edit state: an empty posting gets a new line, a
    // browsed line is opened for editing, and a line already being edited stays as it is.
    if (ds->IsEmpty() && ds->State() != dsInsert)
        ds->Append();
    else if (ds->State() == dsBrowse)
        ds->Edit();
    TField *konto = ds->FieldByName(u"konto"_s);
    // Giving up the choice leaves the line open. If it has no amounts, cancelEmptyLine discards it
    // at the next post or save.
    if (!chart->ChooseAccount(konto))
        return;
    // The chosen value is read back from the field and passed through SetAccount, the same way the
    // F8 action sets an account. The categories come after it because they are taken from that
    // account, and the cursor then moves to WN for the amount.
    s->SetAccount(konto->AsString());
    s->CategoriesFromAccount();
    FGL->GL->SelectColumnByFieldName(u"WN"_s);
    UpdateInfo();
}

// Discards the open edit when neither side has an amount. A new line with an account but blank WN
// and MA disappears; one with WN 0.00 and MA 12.50 stays. For an existing line Cancel restores the
// values it had before the edit.
void TEZapisyKsiegowe::cancelEmptyLine()
{
    TDataSet *ds = DS->DataSet();
    if (!ds || !ds->Active() || (ds->State() != dsInsert && ds->State() != dsEdit))
        return;
    const auto zero = [ds](const char *name) {
        const TField *f = ds->FieldByName(QString::fromLatin1(name));
        return f->IsNull() || f->AsCurrency().Raw() == 0;
    };
    if (zero("WN") && zero("MA"))
        ds->Cancel();
}

void TEZapisyKsiegowe::PostData()
{
    cancelEmptyLine();
    TEData::PostData();
}

// The order matters: the empty line goes first so that it is not counted, and the changes are
// counted before the base saves them, since afterwards none would be pending. The 4xx entries are
// generated only after a successful save that had something to save.
bool TEZapisyKsiegowe::ApplyUpdates()
{
    TShellEZapisyKsiegowe *s = PostingShell();
    cancelEmptyLine();
    const int changes = s ? s->Lines()->ChangeCount() : 0;
    const bool ok = TEData::ApplyUpdates();
    if (ok && changes > 0 && s)
        s->Generate4xxFrom5xx(s->PostingId, true);
    UpdateInfo();
    return ok;
}
