/*
 * Takes an order clerk through five pages: customer, delivery date, tranche settings, quantities
 * per tranche, and the resulting orders. m_tranches carries the customer and date from page to
 * page and opens or writes the data sets, while the wizard owns the widgets and ties data to grids
 * through three data sources. NextButtonClick does the work of the page being left and
 * ActivatePage that of the page being entered, so the orders are built and written on arrival at
 * the last page. The steps must run in page order, since the editor's columns depend on the
 * settings and the settings on the customer and date. The editor's fields are read-only except the
 * quantities, so every other write to it goes through writeEditor.
 */
#include "orders/tranches/windows/E_Zm_Transze_Wizard.h"

#include "grids/JDBGrid.h"
#include "trade/editors/windows/DataSetChoiceBox.h"

#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "services/SysKalendarz.h"
#include "services/screen/ValueDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcTranches, "tarnik.orders.tranches")

// The shown columns in the given order, their captions and widths; the rest hidden.
void showColumns(TDataSet *Ds, const QList<std::tuple<QString, QString, int>> &Shown)
{
    // Everything is hidden first, so a field that the list doesn't name, such as a GUID, cannot
    // turn up in a grid.
    for (int i = 0; i < Ds->FieldCount(); ++i)
        Ds->Fields()[i]->SetVisible(false);
    // Counts only the fields that were found. A name missing from the data set is skipped and
    // leaves no gap in the column order.
    int index = 0;
    for (const auto &[name, label, width] : Shown)
        if (TField *f = Ds->FindField(name)) {
            f->SetDisplayLabel(label);
            f->SetDisplayWidth(width);
            f->SetVisible(true);
            f->SetIndex(index++);
        }
}

// A quantity of 0 shown empty, the others as "#,##0.##".
void quantityText(TField *Sender, QString &Text, bool)
{
    // Only the displayed text is made here; the stored number stays as it is. A whole value has no
    // decimals and the others have two, with the Polish decimal comma: 0 gives an empty cell, 2
    // gives "2" and 2.5 gives "2,50".
    const double v = Sender->AsFloat();
    Text = v == 0 ? QString() : QLocale(QLocale::Polish).toString(v, 'f', v == std::floor(v) ? 0 : 2);
}

}   // namespace

// Today's date is only a starting value for m_tranches; leaving the date page replaces it, as
// leaving the customer page replaces KontrGUID. The data sources must exist before buildPages,
// which hands their pointers to the grids. No data is opened here; that waits for InitWizard.
TEZm_Transze_Wizard::TEZm_Transze_Wizard(const QString &KontrGUID, QWidget *owner)
    : TEWizardPersist(owner),
      m_tranches(KontrGUID, Date()),
      m_startGuid(KontrGUID),
      m_customersSource(std::make_unique<TDataSource>()),
      m_editorSource(std::make_unique<TDataSource>()),
      m_ordersSource(std::make_unique<TDataSource>())
{
    setObjectName(u"EZm_Transze_Wizard"_s);
    SetCaption(WizardCaption);
    buildPages();
    SetupPageButtons(true);
    // The pages' titles say where the user is; the grids get the width.
    SetRouteMapVisible(false);
    resize(900, 560);
}

// Unties the sources from their data sets before the members are destroyed, so no source is left
// pointing at a data set that has already gone, whatever order the members are declared in.
TEZm_Transze_Wizard::~TEZm_Transze_Wizard()
{
    m_customersSource->SetDataSet(nullptr);
    m_editorSource->SetDataSet(nullptr);
    m_ordersSource->SetDataSet(nullptr);
}

// Builds the widgets and connections without data. The pages must be added in the order of the
// Page... constants, because NextButtonClick and ActivatePage choose their work by page index.
void TEZm_Transze_Wizard::buildPages()
{
    // 1. The customer.
    auto *kontrah = new QWidget;
    auto *kl = new QVBoxLayout(kontrah);
    auto *find = new QFormLayout;
    EFiltr = new QLineEdit;
    EFiltr->setObjectName(u"EFiltr"_s);
    find->addRow(u"Szukaj (symbol):"_s, EFiltr);
    kl->addLayout(find);
    GridKontrah = new TGridList(kontrah);
    GridKontrah->setObjectName(u"GridKontrah"_s);
    GridKontrah->SetOption(dgRowSelect, true);
    GridKontrah->SetOption(dgEditing, false);
    GridKontrah->SetDataSource(m_customersSource.get());
    kl->addWidget(GridKontrah, 1);
    // textEdited reports only the user's typing, not setText. The search moves the customers'
    // current row, which is the row NextButtonClick later takes, so "pie" already selects the
    // symbol PIEKARNIA. Clearing the box leaves the current row where it is.
    connect(EFiltr, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_customers && !text.isEmpty())
            m_customers->Locate(u"symbol"_s, text, TLocateOptions(loCaseInsensitive | loPartialKey));
    });
    AddPage(kontrah, u"Wybór kontrahenta"_s);

    // 2. The delivery date.
    auto *termin = new QWidget;
    auto *tl = new QFormLayout(termin);
    EDataRealizacji = new QLineEdit;
    EDataRealizacji->setObjectName(u"EDataRealizacji"_s);
    EDataRealizacji->setPlaceholderText(u"rrrr-mm-dd"_s);
    EDataRealizacji->setMaxLength(10);
    tl->addRow(u"Data realizacji: "_s, EDataRealizacji);
    AddPage(termin, u"Wprowadzenie terminu realizacji"_s);

    // 3. The tranches' settings.
    auto *transze = new QWidget;
    auto *sl = new QVBoxLayout(transze);
    sl->addWidget(new QLabel(u"Globalne ustawienie akwizytora do transzy dla wybranego konrahenta"_s));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(u"Transza"_s), 0, 0);
    grid->addWidget(new QLabel(u"Magazyn"_s), 0, 1);
    grid->addWidget(new QLabel(u"Akwizytor"_s), 0, 2);
    // Row 0 of the layout holds the headings, so tranche t sits in row t + 1. The captions are
    // placeholders until loadSettingsPage puts in the names from the settings.
    for (int t = 0; t < TOrderTranches::TrancheCount; ++t) {
        CBActive[size_t(t)] = new QCheckBox(u"Transza %1"_s.arg(t));
        CBActive[size_t(t)]->setObjectName(u"CBActive%1"_s.arg(t));
        CBActive[size_t(t)]->setToolTip(u"Aktywna"_s);
        CBMagazyn[size_t(t)] = new TDataSetChoiceBox;
        CBMagazyn[size_t(t)]->setObjectName(u"CBMagazyn%1"_s.arg(t));
        CBAkwizytor[size_t(t)] = new TDataSetChoiceBox;
        CBAkwizytor[size_t(t)]->setObjectName(u"CBAkwizytor%1"_s.arg(t));
        grid->addWidget(CBActive[size_t(t)], t + 1, 0);
        grid->addWidget(CBMagazyn[size_t(t)], t + 1, 1);
        grid->addWidget(CBAkwizytor[size_t(t)], t + 1, 2);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    sl->addLayout(grid);
    sl->addStretch();
    AddPage(transze, u"Wybór akwizytora i transzy "_s);

    // 4. The quantities.
    auto *editor = new QWidget;
    auto *el = new QVBoxLayout(editor);
    ToolBarEditor = new QToolBar;
    ToolBarEditor->setObjectName(u"ToolBarEditor"_s);
    el->addWidget(ToolBarEditor);
    GridEditor = new TGridList(editor);
    GridEditor->setObjectName(u"GridEditor"_s);
    GridEditor->SetOption(dgEditing, true);
    GridEditor->SetDataSource(m_editorSource.get());
    GridEditor->setContextMenuPolicy(Qt::ActionsContextMenu);
    el->addWidget(GridEditor, 1);
    auto *remarks = new QFormLayout;
    for (int t = 0; t < TOrderTranches::TrancheCount; ++t) {
        LUwagi[size_t(t)] = new QLabel(u" Uwagi transza %1   "_s.arg(t + 1));
        EUwagi[size_t(t)] = new QLineEdit;
        EUwagi[size_t(t)]->setObjectName(u"EUwagi%1"_s.arg(t));
        remarks->addRow(LUwagi[size_t(t)], EUwagi[size_t(t)]);
        // editingFinished also comes when the box merely loses focus, so an unchanged text returns
        // early and the row isn't edited for nothing. The remark belongs to the editor's current
        // row. The tranche number is captured by value because the loop variable is gone by the
        // time the signal arrives.
        connect(EUwagi[size_t(t)], &QLineEdit::editingFinished, this, [this, t] {
            if (!m_editor || m_editor->IsEmpty())
                return;
            const QString column = TOrderTranches::TrancheColumn(t, u"uwagi"_s);
            if (m_editor->FieldByName(column)->AsString() == EUwagi[size_t(t)]->text())
                return;
            writeEditor([&] {
                m_editor->Edit();
                m_editor->FieldByName(column)->SetAsString(EUwagi[size_t(t)]->text());
                m_editor->Post();
            });
        });
    }
    el->addLayout(remarks);
    // The remark boxes are not bound to the data set, so this is what refreshes them when the user
    // moves to another row.
    m_editorSource->OnDataChange = [this](TDataSource *, TField *) { showRemarks(); };
    // Makes one command for the grid's context menu and the toolbar alike. Errors are caught in
    // the slot and shown, because an exception must not travel out through Qt's event handling.
    // The handler is a pointer to a member function, called on this wizard.
    const auto action = [this](const QString &Caption, const char *Name, const QKeySequence &Key, auto Handler) {
        auto *a = new QAction(Caption, this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setShortcut(Key);
        // With this context the key works while focus is in a widget that holds the action or in
        // one of its children. The action is on the grid, and is added to the whole page below, so
        // that the keys also work from the remark boxes.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        GridEditor->addAction(a);
        ToolBarEditor->addAction(a);
        connect(a, &QAction::triggered, this, [this, Handler] {
            try {
                (this->*Handler)();
            } catch (const Exception &e) {
                ScreenError(e.Message());
            }
        });
        return a;
    };
    ActionNew = action(u"Nowa pozcyja"_s, "ActionNew", QKeySequence(Qt::CTRL | Qt::Key_Insert),
                       &TEZm_Transze_Wizard::NewPosition);
    ActionRcNgChoice = action(u"Wybierz recepturę"_s, "ActionRcNgChoice", QKeySequence(Qt::CTRL | Qt::Key_R),
                              &TEZm_Transze_Wizard::ChooseTrancheRecipe);
    ActionRcNgOdlacz = action(u"Odłącz recepturę"_s, "ActionRcNgOdlacz", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R),
                              &TEZm_Transze_Wizard::DetachTrancheRecipe);
    ActionPrzeliczniki = action(u"Przeliczniki"_s, "ActionPrzeliczniki", QKeySequence(Qt::CTRL | Qt::Key_E),
                                &TEZm_Transze_Wizard::EditTrancheConversion);
    ActionUwagi = action(u"Dodaj uwage Ctrl+W"_s, "ActionUwagi", QKeySequence(Qt::CTRL | Qt::Key_W),
                         &TEZm_Transze_Wizard::EditTrancheRemark);
    // The editor's page also holds the actions' window-wide keys.
    editor->addActions({ActionNew, ActionRcNgChoice, ActionRcNgOdlacz, ActionPrzeliczniki, ActionUwagi});
    AddPage(editor, u"Wprowadzanie ilości do transz"_s);

    // 5. The orders.
    auto *orders = new QWidget;
    auto *ol = new QVBoxLayout(orders);
    GridZamowienia = new TGridList(orders);
    GridZamowienia->setObjectName(u"GridZamowienia"_s);
    GridZamowienia->SetOption(dgRowSelect, true);
    GridZamowienia->SetOption(dgEditing, false);
    GridZamowienia->SetDataSource(m_ordersSource.get());
    ol->addWidget(GridZamowienia, 1);
    LBrakPozycji = new QLabel(TOrderTranches::NothingChanged);
    LBrakPozycji->setObjectName(u"LBrakPozycji"_s);
    LBrakPozycji->hide();
    ol->addWidget(LBrakPozycji);
    AddPage(orders, u"Zamówienia"_s);
}

// Opens the lists that don't depend on the user's choices and proposes a customer and a date. If a
// list cannot be opened, the error is shown and false returned before anything is tied to the
// grid.
bool TEZm_Transze_Wizard::InitWizard()
{
    try {
        m_customers = TOrderTranches::OpenCustomers();
        for (int t = 0; t < TOrderTranches::TrancheCount; ++t) {
            // Each box is given rows opened for it alone, so the tranches' boxes don't share one
            // current row.
            CBMagazyn[size_t(t)]->SetRows(TOrderTranches::OpenWarehouses(), u"Opis"_s, u"IdnMagazynu"_s);
            CBAkwizytor[size_t(t)]->SetRows(TOrderTranches::OpenAgents(), u"Nazwa"_s, u"GUID"_s, true);
        }
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    showColumns(m_customers.get(), {{u"symbol"_s, u"Symbol"_s, 14}, {u"nazwa"_s, u"Nazwa"_s, 40},
                                    {u"NazwaMiasta"_s, u"Miejscowość"_s, 18}});
    m_customersSource->SetDataSet(m_customers.get());
    if (!m_startGuid.isEmpty())
        m_customers->Locate(u"GUID"_s, m_startGuid);
    // The calendar's working day for today.
    TDateTime day = Date();
    // Without a calendar today's date stays. Otherwise a day that isn't a working day gives way to
    // the one NextWorkingDay returns. This is only a proposal: the date page checks that a typed
    // date is valid, not that it is a working day.
    if (ISysKalendarz *cal = SysKalendarz(); cal && !cal->IsWorkingDay(day))
        day = cal->NextWorkingDay(day);
    // Must be the same format that the date page parses, or the proposed date would be refused.
    EDataRealizacji->setText(DateTimeToQDate(day).toString(u"yyyy-MM-dd"_s));
    return true;
}

// Reads the tranche from the name of the selected column, made of "tr", one digit and an
// underscore: tr1_ilosc gives 1. The length is checked first because the characters at 2 and 3 are
// read. Outside such a column, for example on towrsymb, the answer is 0, so the commands then act
// on tranche 0. Only one digit is read, so ids above 9 would not be recognised.
int TEZm_Transze_Wizard::CurrentTranche() const
{
    const QString name = GridEditor->GetSelectedFieldName();
    if (name.size() > 3 && name.startsWith(u"tr"_s) && name.at(3) == u'_' && name.at(2).isDigit())
        return name.at(2).digitValue();
    return 0;
}

// The index is that of the page being left. Each case finishes that page and prepares the data for
// the next one; false goes back after a message when the step cannot be made. An exception from
// any case ends in the outer catch and also gives false.
bool TEZm_Transze_Wizard::NextButtonClick(int index)
{
    try {
        switch (index) {
        case PageKontrah:
            if (!m_customers || m_customers->IsEmpty()) {
                ScreenError(u"Wybierz kontrahenta."_s);
                return false;
            }
            // The customer is the grid's current row, not m_startGuid, which only chose the row to
            // begin on.
            m_tranches.SetKontrGUID(m_customers->FieldByName(u"GUID"_s)->AsString());
            return true;
        case PageTermin: {
            // A text that doesn't match the format or isn't a real day, such as 2027-02-30, gives
            // an invalid date and is refused.
            const QDate day = QDate::fromString(EDataRealizacji->text().trimmed(), u"yyyy-MM-dd"_s);
            if (!day.isValid()) {
                ScreenError(u"Podaj datę realizacji w postaci rrrr-mm-dd."_s);
                EDataRealizacji->setFocus();
                return false;
            }
            m_tranches.SetDate(QDateToDateTime(day));
            // Opened only now, when m_tranches has both the customer and the date. Going back and
            // choosing others therefore opens the settings again.
            m_settings = m_tranches.OpenSettings();
            loadSettingsPage();
            return true;
        }
        case PageTransze:
            // The widgets are copied into m_settings before it is applied. m_settings keeps the
            // choices even if storing them fails, and showTrancheColumns reads them from there, so
            // the chosen tranches still appear in the editor.
            storeSettingsPage();
            try {
                m_tranches.ApplySettings(m_settings.get());
            } catch (const Exception &e) {
                // The settings are not stored; the day's orders may still be typed.
                qCWarning(lcTranches) << "the tranches' settings were not stored:" << e.Message();
                ScreenError(e.Message());
            }
            // The source lets go of the old editor before m_editor is replaced, which matters when
            // the user comes back to this page. The new one is attached only after its columns are
            // set, so the grid never meets the unprepared fields.
            m_editorSource->SetDataSet(nullptr);
            m_editor = m_tranches.OpenEditor();
            for (int t = 0; t < TOrderTranches::TrancheCount; ++t) {
                TField *f = m_editor->FieldByName(TOrderTranches::TrancheColumn(t, u"ilosc"_s));
                f->OnGetText = quantityText;
            }
            showTrancheColumns();
            m_editorSource->SetDataSet(m_editor.get());
            showRemarks();
            return true;
        case PageEditor:
            // A quantity just typed may still sit in a record being edited. It is posted first, so
            // that ApplyEditor gets it too.
            if (m_editor && (m_editor->State() == dsEdit || m_editor->State() == dsInsert))
                m_editor->Post();
            m_tranches.ApplyEditor(m_editor.get());
            return true;
        default:
            return true;
        }
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
}

// Fills the page from the settings, one row per tranche, matched by Id_Transzy and not by the
// row's position.
void TEZm_Transze_Wizard::loadSettingsPage()
{
    for (m_settings->First(); !m_settings->Eof(); m_settings->Next()) {
        const int t = m_settings->FieldByName(u"Id_Transzy"_s)->AsInteger();
        // The id indexes the widget arrays, so a row outside 0 to TrancheCount - 1 is passed over.
        if (t < 0 || t >= TOrderTranches::TrancheCount)
            continue;
        CBActive[size_t(t)]->setText(m_settings->FieldByName(u"TranszaNazwa"_s)->AsString());
        CBActive[size_t(t)]->setChecked(m_settings->FieldByName(u"Active"_s)->AsInteger() == 1);
        // A key that isn't in the list gives a negative index, which max turns into 0: the box
        // then shows its first entry.
        CBMagazyn[size_t(t)]->setCurrentIndex(
            std::max(0, CBMagazyn[size_t(t)]->IndexOfKey(m_settings->FieldByName(u"MagazynWys"_s)->AsString())));
        CBAkwizytor[size_t(t)]->setCurrentIndex(
            std::max(0, CBAkwizytor[size_t(t)]->IndexOfKey(m_settings->FieldByName(u"AkwizytorGUID"_s)->AsString())));
    }
    m_settings->First();
}

// The reverse of loadSettingsPage: carries the widgets' state back into the rows of the same ids.
void TEZm_Transze_Wizard::storeSettingsPage()
{
    for (m_settings->First(); !m_settings->Eof(); m_settings->Next()) {
        const int t = m_settings->FieldByName(u"Id_Transzy"_s)->AsInteger();
        if (t < 0 || t >= TOrderTranches::TrancheCount)
            continue;
        const int active = CBActive[size_t(t)]->isChecked() ? 1 : 0;
        // Keys are texts, so the warehouse is converted; a key that isn't a number, such as an
        // empty one, becomes 0.
        const int warehouse = CBMagazyn[size_t(t)]->KeyAt(CBMagazyn[size_t(t)]->currentIndex()).toInt();
        const QString agent = CBAkwizytor[size_t(t)]->KeyAt(CBAkwizytor[size_t(t)]->currentIndex());
        // A row that already holds these values is not put through Edit and Post, so looking at
        // the page without changing it leaves the row alone.
        if (m_settings->FieldByName(u"Active"_s)->AsInteger() == active &&
            m_settings->FieldByName(u"MagazynWys"_s)->AsInteger() == warehouse &&
            m_settings->FieldByName(u"AkwizytorGUID"_s)->AsString() == agent)
            continue;
        m_settings->Edit();
        m_settings->FieldByName(u"Active"_s)->SetAsInteger(active);
        m_settings->FieldByName(u"MagazynWys"_s)->SetAsInteger(warehouse);
        m_settings->FieldByName(u"AkwizytorGUID"_s)->SetAsString(agent);
        m_settings->Post();
    }
}

// Fits the editor to the active tranches. With tranches 0 and 1 active, the grid shows towrsymb,
// towrnazwa, tr0_ilosc and tr1_ilosc, the last two headed by the tranches' names. Needs both
// m_settings and m_editor open.
void TEZm_Transze_Wizard::showTrancheColumns()
{
    QList<std::tuple<QString, QString, int>> shown{{u"towrsymb"_s, u"Symbol"_s, 12}, {u"towrnazwa"_s, u"T o w a r"_s, 26}};
    // Starts all false, so a tranche that has no row in the settings counts as inactive and its
    // remark box is hidden.
    std::array<bool, TOrderTranches::TrancheCount> active{};
    for (m_settings->First(); !m_settings->Eof(); m_settings->Next()) {
        const int t = m_settings->FieldByName(u"Id_Transzy"_s)->AsInteger();
        if (t >= 0 && t < TOrderTranches::TrancheCount && m_settings->FieldByName(u"Active"_s)->AsInteger() == 1) {
            active[size_t(t)] = true;
            shown.append({TOrderTranches::TrancheColumn(t, u"ilosc"_s), m_settings->FieldByName(u"TranszaNazwa"_s)->AsString(),
                          10});
        }
    }
    m_settings->First();
    showColumns(m_editor.get(), shown);
    // Only the columns ending in _ilosc can be typed into. Names, recipes and remarks change
    // through the commands and remark boxes, which use writeEditor to get past this.
    for (int i = 0; i < m_editor->FieldCount(); ++i)
        m_editor->Fields()[i]->SetReadOnly(!m_editor->Fields()[i]->FieldName().endsWith(u"_ilosc"_s));
    for (int t = 0; t < TOrderTranches::TrancheCount; ++t) {
        LUwagi[size_t(t)]->setVisible(active[size_t(t)]);
        EUwagi[size_t(t)]->setVisible(active[size_t(t)]);
    }
}

// Copies the current row's remarks into the boxes, or empties them when there is no open editor or
// no row. It runs on every data change, so a box with focus is left alone lest the user's typing
// be overwritten, and an equal text is not set again.
void TEZm_Transze_Wizard::showRemarks()
{
    for (int t = 0; t < TOrderTranches::TrancheCount; ++t) {
        const bool any = m_editor && m_editor->Active() && !m_editor->IsEmpty();
        const QString text = any ? m_editor->FieldByName(TOrderTranches::TrancheColumn(t, u"uwagi"_s))->AsString() : QString();
        if (EUwagi[size_t(t)]->text() != text && !EUwagi[size_t(t)]->hasFocus())
            EUwagi[size_t(t)]->setText(text);
    }
}

// Mostly puts focus where the user will type. The orders page differs: entering it builds and
// writes the orders.
void TEZm_Transze_Wizard::ActivatePage()
{
    switch (CurrentPage()) {
    case PageKontrah:
        GridKontrah->setFocus();
        break;
    case PageTermin:
        EDataRealizacji->setFocus();
        break;
    case PageEditor:
        GridEditor->setFocus();
        break;
    case PageZamowienia:
        buildTrancheOrders();
        break;
    default:
        break;
    }
}

void TEZm_Transze_Wizard::buildTrancheOrders()
{
    // Once the orders are written, coming back to this page must not write them a second time. The
    // grid keeps showing the first result.
    if (m_written)
        return;
    m_ordersSource->SetDataSet(nullptr);
    try {
        // The changed orders are built first, to learn whether there is anything to write. A null
        // or empty result shows the label in place of the grid and returns before WriteOrders, and
        // a later visit to the page builds again.
        auto changed = m_tranches.BuildOrders();
        const bool none = !changed || changed->IsEmpty();
        GridZamowienia->setVisible(!none);
        LBrakPozycji->setVisible(none);
        if (none)
            return;
        // The server writes every order of the day at once, or none.
        m_orders = m_tranches.WriteOrders();
        // Set only after WriteOrders has returned. If it throws, the flag stays false and entering
        // the page again makes another attempt.
        m_written = true;
    } catch (const Exception &e) {
        GridZamowienia->setVisible(false);
        ScreenError(e.Message());
        return;
    }
    // The column is headed "Istnieje" (exists) while the field says whether the order is new, so
    // the answer is turned round: 1 shows "Nie" and any other value "Tak".
    if (TField *f = m_orders->FindField(u"IsNew"_s))
        f->OnGetText = [](TField *Sender, QString &Text, bool) { Text = Sender->AsInteger() == 1 ? u"Nie"_s : u"Tak"_s; };
    if (TField *f = m_orders->FindField(u"IsApplied"_s))
        f->OnGetText = [](TField *Sender, QString &Text, bool) { Text = Sender->AsInteger() == 1 ? u"✔"_s : QString(); };
    showColumns(m_orders.get(), {{u"IsApplied"_s, u"Ok"_s, 4},
                                 {u"datawystaw"_s, u"Data wystawienia"_s, 12},
                                 {u"IsNew"_s, u"Istnieje"_s, 8},
                                 {u"nrzamw"_s, u"Nr zamówienia"_s, 24},
                                 {u"transza_zamow"_s, u"Transza"_s, 8},
                                 {u"ilepoz"_s, u"Pozycji"_s, 8},
                                 {u"netto"_s, u"Netto"_s, 12}});
    m_ordersSource->SetDataSet(m_orders.get());
}

QString TEZm_Transze_Wizard::trancheGoodsName(int Tranche) const
{
    // The goods' own name for the customer, else the goods' name.
    const QString own =
        TOrderTranches::CounterpartyGoodsName(m_editor->FieldByName(u"IdnTowr"_s)->AsString(), m_tranches.KontrGUID());
    // The fallback is the row's own towrnazwa, not the tranche's name column, which may already
    // have a recipe added. So choosing a second recipe starts again from "Chleb żytni 500 g" and
    // the recipes' names don't pile up.
    return own.isEmpty() ? m_editor->FieldByName(u"towrnazwa"_s)->AsString() : own;
}

// Lifts the read-only flags for the length of Write and then puts each one back. Write must do its
// own Edit or append and also its Post, since the columns are locked again once it returns. The
// flags are remembered by field position, so Write must not add or reorder fields.
void TEZm_Transze_Wizard::writeEditor(const std::function<void()> &Write)
{
    // The grid types only quantities; the wizard's own writes reach every column.
    std::vector<bool> readOnly;
    for (int i = 0; i < m_editor->FieldCount(); ++i) {
        readOnly.push_back(m_editor->Fields()[i]->ReadOnly());
        m_editor->Fields()[i]->SetReadOnly(false);
    }
    // The guard runs on the way out even when Write throws, so a failed write doesn't leave the
    // grid open for typing in every column. The exception still goes on to the caller.
    const auto restore = qScopeGuard([&] {
        for (int i = 0; i < m_editor->FieldCount() && size_t(i) < readOnly.size(); ++i)
            m_editor->Fields()[i]->SetReadOnly(readOnly[size_t(i)]);
    });
    Write();
}

// Lets the user pick goods and moves to a row for them where the current tranche's cell is free,
// adding a row only if there is none.
void TEZm_Transze_Wizard::NewPosition()
{
    if (!m_editor)
        return;
    auto goods = TOrderTranches::OpenGoods();
    showColumns(goods.get(), {{u"symbol"_s, u"Symbol"_s, 14}, {u"nazwa"_s, u"Nazwa"_s, 40}});
    // Starts the choice on the goods of the current row; an empty editor has no such row to read.
    if (!m_editor->IsEmpty())
        goods->Locate(u"GUID"_s, m_editor->FieldByName(u"IdnTowr"_s)->AsString());
    if (!Screen().ValueDialogs().ExecuteDBChoiceEditable(u"Wybierz towar"_s, goods.get()) || goods->IsEmpty())
        return;
    const int tranche = CurrentTranche();
    const QString towr = goods->FieldByName(u"GUID"_s)->AsString();
    // A search that succeeds has already moved to the row, so nothing is left to write. For
    // example, with bread's tr0 cell taken in row 1, the first call appends row 2; a second call
    // from row 1 finds row 2 free and only moves there.
    if (!TOrderTranches::FindFreeEditorRow(m_editor.get(), towr, tranche))
        writeEditor([&] {
            TOrderTranches::AppendEditorRow(m_editor.get(), towr, goods->FieldByName(u"symbol"_s)->AsString(),
                                            goods->FieldByName(u"nazwa"_s)->AsString(),
                                            goods->FieldByName(u"jednostka"_s)->AsInteger());
        });
    GridEditor->setFocus();
}

// Attaches a recipe to the current row's goods for one tranche. The recipe's GUID and the name
// made from it are written in the same Edit and Post, so the two stay in step.
void TEZm_Transze_Wizard::ChooseTrancheRecipe()
{
    if (!m_editor || m_editor->IsEmpty())
        return;
    const int t = CurrentTranche();
    auto recipes = TOrderTranches::OpenRecipes(m_editor->FieldByName(u"IdnTowr"_s)->AsString());
    if (recipes->IsEmpty()) {
        ScreenInfo(u"Towar nie ma receptury, która go wytwarza."_s);
        return;
    }
    showColumns(recipes.get(), {{u"symbol"_s, u"Symbol"_s, 14}, {u"Nazwa"_s, u"Nazwa"_s, 40}});
    // A recipe chosen earlier for this tranche is found again, so the list opens on it.
    const QString current = m_editor->FieldByName(TOrderTranches::TrancheColumn(t, u"RecepturaGUID"_s))->AsString();
    if (!current.isEmpty())
        recipes->Locate(u"GUID"_s, current);
    if (!Screen().ValueDialogs().ExecuteDBChoiceEditable(u"Wybierz recepturę"_s, recipes.get()) || recipes->IsEmpty())
        return;
    // Joins the goods' and the recipe's names, as in "Chleb żytni 500 g-Wypiek", and keeps at most
    // 150 characters of the whole.
    const QString name = (trancheGoodsName(t) + u'-' + recipes->FieldByName(u"Nazwa"_s)->AsString()).left(150);
    writeEditor([&] {
        m_editor->Edit();
        m_editor->FieldByName(TOrderTranches::TrancheColumn(t, u"RecepturaGUID"_s))
            ->SetAsString(recipes->FieldByName(u"GUID"_s)->AsString());
        m_editor->FieldByName(TOrderTranches::TrancheColumn(t, u"towrnazwa"_s))->SetAsString(name);
        m_editor->Post();
    });
}

// Undoes ChooseTrancheRecipe for the current tranche: the GUID is emptied and the name goes back
// to the one without the recipe, "Chleb żytni 500 g" in the example above.
void TEZm_Transze_Wizard::DetachTrancheRecipe()
{
    if (!m_editor || m_editor->IsEmpty())
        return;
    const int t = CurrentTranche();
    const QString name = trancheGoodsName(t);
    writeEditor([&] {
        m_editor->Edit();
        m_editor->FieldByName(TOrderTranches::TrancheColumn(t, u"RecepturaGUID"_s))->SetAsString(QString());
        m_editor->FieldByName(TOrderTranches::TrancheColumn(t, u"towrnazwa"_s))->SetAsString(name);
        m_editor->Post();
    });
}

void TEZm_Transze_Wizard::EditTrancheConversion()
{
    if (!m_editor || m_editor->IsEmpty())
        return;
    ScreenInfo(u"Przeliczniki jednostek towarów nie są jeszcze dostępne w tej wersji programu."_s);
}

// Edits the same column as the tranche's remark box, but for the tranche of the selected cell. The
// dialog starts from the present remark, and cancelling it changes nothing.
void TEZm_Transze_Wizard::EditTrancheRemark()
{
    if (!m_editor || m_editor->IsEmpty())
        return;
    const int t = CurrentTranche();
    const QString column = TOrderTranches::TrancheColumn(t, u"uwagi"_s);
    QString text = m_editor->FieldByName(column)->AsString();
    if (!Screen().ValueDialogs().InputQuery(WizardCaption, u" Dodaj uwagę do pozycji"_s, text))
        return;
    writeEditor([&] {
        m_editor->Edit();
        // Keeps the first 250 characters. Spaces are not trimmed, so " do 8:00" is stored with its
        // leading space.
        m_editor->FieldByName(column)->SetAsString(text.left(250));
        m_editor->Post();
    });
}

// The wizard lives only for this call, and the result is whatever Execute returns. It tells how
// the dialog ended; the writing itself happens earlier, on entering the orders page.
bool ShowTranchesWizard(const QString &KontrGUID)
{
    TEZm_Transze_Wizard wizard(KontrGUID);
    return wizard.Execute();
}
