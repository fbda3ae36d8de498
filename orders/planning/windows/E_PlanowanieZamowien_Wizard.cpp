/*
 * Plans customer orders for a day, or, in a second mode, lets the user work through a list of
 * unserved customers. In the first mode each Next hands the edited rows of the current page to
 * Planning and then loads the rows of the next page, so the steps depend on one another in order:
 * districts, customers, planner lines, build. Marks and edits stay in the local data sets until
 * that Next. Entering the build page starts the build, once per wizard. SetPlanningMode chooses
 * between the two modes by enabling one set of pages and disabling the other.
 */
#include "orders/planning/windows/E_PlanowanieZamowien_Wizard.h"

#include "grids/DBReportService.h"
#include "grids/JDBGrid.h"

#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "datasets/ControlsDisabled.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One shown column: the field's name, its heading and its width.
struct TColumn {
    const char16_t *Name, *Label;
    int Width;
};

// The shown columns in their order and widths (characters); the rest hidden
// and every column read-only but the editable ones.
void showColumns(TDataSet *Rows, std::initializer_list<TColumn> Shown, std::initializer_list<const char16_t *> Editable)
{
    for (int i = 0; i < Rows->FieldCount(); ++i) {
        Rows->Fields()[i]->SetVisible(false);
        Rows->Fields()[i]->SetReadOnly(true);
    }
    int index = 0;
    // A listed field that the data set lacks is skipped and uses no position, so the columns after
    // it close up.
    for (const TColumn &c : Shown)
        if (TField *f = Rows->FindField(QString::fromUtf16(c.Name))) {
            f->SetDisplayLabel(QString::fromUtf16(c.Label));
            f->SetDisplayWidth(c.Width);
            f->SetVisible(true);
            f->SetIndex(index++);
        }
    // Comes after the loop that locks everything, otherwise that loop would undo it.
    for (const char16_t *name : Editable)
        if (TField *f = Rows->FindField(QString::fromUtf16(name)))
            f->SetReadOnly(false);
}

// Draws a tick for exactly 1 and nothing for any other value, so the user never sees the raw
// number.
void markText(TField *f)
{
    f->OnGetText = [](TField *sender, QString &text, bool) { text = sender->AsInteger() == 1 ? u"✔"_s : QString(); };
}

void dateText(TField *f)
{
    // "ddd YYYY-MM-dd": the weekday before the date.
    f->OnGetText = [](TField *sender, QString &text, bool display) {
        // A null is handled first, since converting it would produce a date that the row does not
        // have.
        if (sender->IsNull()) {
            text.clear();
            return;
        }
        const QDate d = DateTimeToQDate(sender->AsDateTime());
        // The weekday is for reading only. The editor gets the plain ISO date, so the user does
        // not have to type a weekday that matches.
        text = display ? QLocale(QLocale::Polish).toString(d, u"ddd yyyy-MM-dd"_s) : d.toString(u"yyyy-MM-dd"_s);
    };
}

// The data sets spell the mark's name in two ways, and this gives the spelling that is found,
// trying the capital one first. A null data set gives the lower-case name without being touched.
QString markField(TDataSet *ds) { return ds && ds->FindField(u"Checked"_s) ? u"Checked"_s : u"checked"_s; }

// A page of a prompt above a grid.
TGridList *gridPage(QWidget *Page, const QString &Name, const QString &Empty, TDataSource *Source, bool Editing)
{
    // The layout has to stay a QVBoxLayout: the constructor casts the unserved page's layout back
    // to that type to add the row with the print button.
    auto *layout = new QVBoxLayout(Page);
    auto *grid = new TGridList(Page);
    grid->setObjectName(Name);
    grid->SetOption(dgEditing, Editing);
    grid->SetEmptyText(Empty);
    grid->SetDataSource(Source);
    layout->addWidget(grid, 1);
    return grid;
}

}   // namespace

// Builds the pages of both modes at once and leaves it to SetPlanningMode to enable the right
// ones. The sources exist before the body runs because the grids bind to them immediately; the
// data sets come later, page by page.
TEplanowanieZamowienWizard::TEplanowanieZamowienWizard(QWidget *owner)
    : TEWizardPersist(owner),
      m_districtsSource(std::make_unique<TDataSource>()),
      m_customersSource(std::make_unique<TDataSource>()),
      m_plannerSource(std::make_unique<TDataSource>()),
      m_unservedSource(std::make_unique<TDataSource>())
{
    setObjectName(u"EplanowanieZamowienWizard"_s);
    SetCaption(WizardCaption);

    auto *termin = new QWidget;
    termin->setObjectName(u"JvWP_Termin"_s);
    auto *form = new QFormLayout(termin);
    DateEdit = new QDateEdit(QDate::currentDate(), termin);
    DateEdit->setObjectName(u"DateEdit"_s);
    DateEdit->setCalendarPopup(true);
    DateEdit->setDisplayFormat(u"yyyy-MM-dd"_s);
    form->addRow(u"Wybierz termin: "_s, DateEdit);
    auto *range = new QGroupBox(u"Klienci:"_s, termin);
    range->setObjectName(u"RGKlienci"_s);
    auto *rl = new QVBoxLayout(range);
    RBLong = new QRadioButton(u"Długo  terminowi"_s, range);
    RBLong->setObjectName(u"RBLong"_s);
    RBShort = new QRadioButton(u"Krótko terminowi "_s, range);
    RBShort->setObjectName(u"RBShort"_s);
    // Long-term is the default. NextButtonClick asks only for RBShort, so whatever is not
    // short-term is planned as long-term.
    RBLong->setChecked(true);
    rl->addWidget(RBLong);
    rl->addWidget(RBShort);
    form->addRow(range);
    CBAllRoutes = new QCheckBox(u"Pokaż wszystkie trasy"_s, termin);
    CBAllRoutes->setObjectName(u"CBAllRoutes"_s);
    form->addRow(CBAllRoutes);
    AddPage(termin, u"Wybór terminu"_s);

    auto *rewir = new QWidget;
    rewir->setObjectName(u"JvWP_Rewir"_s);
    GridRewir = gridPage(rewir, u"GridRewir"_s, u"Brak rewirów"_s, m_districtsSource.get(), true);
    AddPage(rewir, u"Trasa"_s);

    auto *kontrah = new QWidget;
    kontrah->setObjectName(u"JvWP_Kontrah"_s);
    GridKontrah = gridPage(kontrah, u"GridKontrah"_s, u"Brak kontrahentów"_s, m_customersSource.get(), true);
    AddPage(kontrah, u"Kontrahenci"_s);

    auto *planer = new QWidget;
    planer->setObjectName(u"JvWP_PlanerZam"_s);
    GridPlaner = gridPage(planer, u"GridPlaner"_s, u"Brak pozycji"_s, m_plannerSource.get(), true);
    // Gives a total for the ilosc column and an empty text for the others. It adds up every row,
    // ticked or not: lines of 2.5 and 4 give 6.5, shown with two decimals.
    GridPlaner->SetColumnSummaries([](TField *f) {
        if (f->FieldName() != u"ilosc"_s || !f->DataSet())
            return QString();
        double sum = 0;
        TDataSet *ds = f->DataSet();
        // The sum moves the data set's own cursor, so the place is remembered first and restored
        // while the controls are still disabled. Without this the user's row would jump whenever
        // the total is worked out.
        const TBookmark here = ds->GetBookmark();
        TControlsDisabled frozen(ds);
        for (ds->First(); !ds->Eof(); ds->Next())
            sum += ds->FieldByName(u"ilosc"_s)->AsFloat();
        ds->GotoBookmark(here);
        return FormatFloat(u"#,##0.00"_s, sum);
    });
    AddPage(planer, u"Planer zamówień"_s);

    auto *budowanie = new QWidget;
    budowanie->setObjectName(u"JvWP_BudowanieZamowien"_s);
    auto *bl = new QVBoxLayout(budowanie);
    CreateInfo = new QTextEdit(budowanie);
    CreateInfo->setObjectName(u"CreateInfo"_s);
    CreateInfo->setReadOnly(true);
    bl->addWidget(CreateInfo, 1);
    AddPage(budowanie, u"Budowanie zamówień"_s);

    auto *maruderzy = new QWidget;
    maruderzy->setObjectName(u"JvWP_Maruderzy"_s);
    GridMaruderzy = gridPage(maruderzy, u"GridMaruderzy"_s, u"Brak kontrahentów"_s, m_unservedSource.get(), true);
    // The planned next sale is the one column the user types.
    GridMaruderzy->OnGetCellParams = [](TGridList *, TField *f, QColor &back, QFont &) {
        if (f && f->FieldName() == u"zam_next_date"_s)
            back = QColor(Qt::cyan);
    };
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    PrintBtn = new QPushButton(u"Drukuj"_s, maruderzy);
    PrintBtn->setObjectName(u"PrintBtn"_s);
    connect(PrintBtn, &QPushButton::clicked, this, &TEplanowanieZamowienWizard::PrintBtnClick);
    buttons->addWidget(PrintBtn);
    // gridPage has already given the page its layout, so the button row is added below the grid
    // instead of setting a second layout.
    static_cast<QVBoxLayout *>(maruderzy->layout())->addLayout(buttons);
    AddPage(maruderzy, u"Klienci nieobsłużeni"_s);
    auto *koniec = new QWidget;
    koniec->setObjectName(u"JvWP_FinishMaruderzy"_s);
    new QVBoxLayout(koniec);
    AddPage(koniec, u"Operacja zakończona"_s);

    // Called after the last AddPage because it enables pages and sets buttons by page number. A
    // wizard that gets no further call plans orders.
    SetPlanningMode(QString());
    // The pages' titles say where the user is; the grids get the width.
    SetRouteMapVisible(false);

    // Makes one action shared by the district and customer grids. The same handler serves both
    // because SetPlanningMark picks its data set by the current page. The planner grid is not
    // included; its lines are marked with Space or by editing the cell.
    const auto action = [this](const QString &Caption, const char *Name, const QKeySequence &Key, auto Handler) {
        auto *a = new QAction(Caption, this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setShortcut(Key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        for (TGridList *g : {GridRewir, GridKontrah}) {
            g->addAction(a);
            g->setContextMenuPolicy(Qt::ActionsContextMenu);
        }
        connect(a, &QAction::triggered, this, Handler);
        return a;
    };
    ActionZaznacz = action(u"Zaznacz"_s, "ActionZaznacz", QKeySequence(Qt::CTRL | Qt::Key_T),
                           [this] { SetPlanningMark(1, false); });
    ActionOdznacz = action(u"Odznacz"_s, "ActionOdznacz", QKeySequence(Qt::CTRL | Qt::Key_U),
                           [this] { SetPlanningMark(0, false); });
    ActionZaznaczWszystkie = action(u"Zaznacz wszystkie"_s, "ActionZaznaczWszystkie",
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), [this] { SetPlanningMark(1, true); });
    ActionOdznaczWszystkie = action(u"Odznacz wszystkie"_s, "ActionOdznaczWszystkie",
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U), [this] { SetPlanningMark(0, true); });

    for (TGridList *g : {GridRewir, GridKontrah, GridPlaner}) {
        // The handler takes the grid from its argument, so one lambda suits all three grids. Space
        // with a modifier is not treated as a mark.
        g->OnKeyPress = [this](TGridList *grid, QKeyEvent *e, bool &handled) {
            if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
                TogglePlanningMark(grid);
                handled = true;
            }
        };
    }
    // A click on the mark column turns the mark over, and clicks on other columns leave it alone.
    // The grid is captured because the signal carries only the index. The name is compared without
    // regard to case, since districts use checked and customers Checked.
    for (TGridList *g : {GridRewir, GridKontrah})
        connect(g, &QAbstractItemView::clicked, this, [this, g](const QModelIndex &index) {
            TField *f = g->ColumnField(index.column());
            if (f && f->FieldName().compare(u"checked"_s, Qt::CaseInsensitive) == 0)
                TogglePlanningMark(g);
        });
    // Customers and planner rows in their colour: blue, red or black.
    for (TGridList *g : {GridKontrah, GridPlaner})
        g->OnGetCellTextColor = [](TGridList *grid, TField *, QColor &text) {
            TField *kolor = grid->DataSet() ? grid->DataSet()->FindField(u"kolor"_s) : nullptr;
            const QString c = kolor ? kolor->AsString() : QString();
            // A missing kolor field, an empty value or an unknown colour name all end up black.
            text = c == u"blue"_s ? QColor(Qt::blue) : c == u"red"_s ? QColor(Qt::red) : QColor(Qt::black);
        };
    resize(960, 520);
}

// Empties the sources while the data sets still exist, so the grids, which are destroyed later as
// child widgets, are not left with freed rows.
TEplanowanieZamowienWizard::~TEplanowanieZamowienWizard()
{
    m_districtsSource->SetDataSet(nullptr);
    m_customersSource->SetDataSet(nullptr);
    m_plannerSource->SetDataSet(nullptr);
    m_unservedSource->SetDataSet(nullptr);
}

// An empty Mode means order planning; any other text means the unserved list, and OverdueMode
// narrows that to overdue customers. The call can be repeated: the constructor makes it once with
// an empty mode and ShowOrderPlanningWizard makes it again with the real one.
void TEplanowanieZamowienWizard::SetPlanningMode(const QString &Mode)
{
    m_mode = Mode;
    const bool unserved = !Mode.isEmpty();
    // Relies on the enum keeping the order-planning pages in one unbroken run from JvWP_Termin to
    // JvWP_BudowanieZamowien. A page placed between them is switched together with them.
    for (int page = JvWP_Termin; page <= JvWP_BudowanieZamowien; ++page)
        SetPageEnabled(page, !unserved);
    SetPageEnabled(JvWP_Maruderzy, unserved);
    SetPageEnabled(JvWP_FinishMaruderzy, unserved);
    SetupPageButtons(false);
    // Neither of these two pages gets a Back button, because by then the orders are built or the
    // customers' changes applied. Both settings follow the general setup so that they are the ones
    // that stand.
    SetPageButtons(JvWP_BudowanieZamowien, wbFinish | wbCancel);
    SetPageButtons(JvWP_FinishMaruderzy, wbFinish);
    if (unserved) {
        // The page's title names the mode.
        if (QWidget *page = Page(JvWP_Maruderzy))
            page->setWindowTitle(Mode == OverdueMode ? u"Klienci przeterminowani"_s : u"Klienci nieobsłużeni"_s);
        // The list is loaded here because its page is the first one in this mode, so no earlier
        // Next could do it.
        loadUnservedCustomers();
    }
    // Comes last, once it is settled which pages are enabled.
    GoFirst();
}

// Loads the rows for the current m_mode, which must therefore be set before the call. The source
// is detached first because the old data set is destroyed by the assignment.
void TEplanowanieZamowienWizard::loadUnservedCustomers()
{
    m_unservedSource->SetDataSet(nullptr);
    try {
        m_unserved = Planning.LoadUnservedCustomers(m_mode == OverdueMode);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        // Drops any earlier rows, so after a failed load the grid stays empty and PrintBtnClick
        // returns at its first check.
        m_unserved.reset();
        return;
    }
    showColumns(m_unserved.get(),
                {{u"numer_na_trasie", u"Nr trasa", 5},
                 {u"Symbol", u"Symbol", 12},
                 {u"Nazwa", u"Nazwa", 20},
                 {u"zam_next_date", u"Planowana sprzed.", 11},
                 {u"zam_prev_date", u"Ostatnie zam.", 10},
                 {u"zam_interval", u"Częstotliwość", 9},
                 {u"Last_TerminRealizacji", u"Data ost. niezreal. zam.", 11},
                 {u"powod_niezrealizowania_str", u"Powód niezreal.", 16},
                 {u"Status", u"Status", 18},
                 {u"AdresDostawy", u"Miejscowość", 16},
                 {u"Rewir_Nazwa", u"Trasa", 16},
                 {u"Ostatnia_transakcja", u"Ostatnia transakcja", 10}},
                {u"zam_next_date"});
    m_unserved->FieldByName(u"zam_interval"_s)->OnGetText = [](TField *f, QString &text, bool display) {
        // An interval of 14 reads "14 dni" in the grid, while an editor would get the bare 14.
        text = display ? u"%1 dni"_s.arg(f->AsInteger()) : f->AsString();
    };
    m_unservedSource->SetDataSet(m_unserved.get());
    m_unserved->First();
}

void TEplanowanieZamowienWizard::PrintBtnClick()
{
    if (!m_unserved || !m_unserved->Active())
        return;
    // The title that SetPlanningMode gave the page doubles as the report's title, so the print
    // names the same mode as the screen.
    const QString title = Page(JvWP_Maruderzy)->windowTitle();
    DBReportService()->PrintGrid(u"PlanowanieMaruderzy"_s, GridMaruderzy, pmPreview, QString(), this, title, QString());
}

// Turns over the mark of the grid's current row, in the local data set only. Planning learns of it
// when the page is left with Next. A null grid, a closed data set or an empty one is ignored.
void TEplanowanieZamowienWizard::TogglePlanningMark(TGridList *Grid)
{
    TDataSet *ds = Grid ? Grid->DataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    TField *mark = ds->FieldByName(markField(ds));
    // 0 becomes 1 and any other value becomes 0.
    const int value = mark->AsInteger() == 0 ? 1 : 0;
    ds->Edit();
    mark->SetAsInteger(value);
    ds->Post();
}

// Sets the mark on the current row, or on all rows and then returns to the first. Outside the
// district page it works on the customers. As with the toggle, nothing is sent from here.
void TEplanowanieZamowienWizard::SetPlanningMark(int Value, bool All)
{
    TDataSet *ds = CurrentPage() == JvWP_Rewir ? m_districts.get() : m_customers.get();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    TField *mark = ds->FieldByName(markField(ds));
    // A field can be written only while its row is in edit state, so each row gets its own Edit
    // and Post.
    const auto set = [&] {
        ds->Edit();
        mark->SetAsInteger(Value);
        ds->Post();
    };
    if (!All) {
        set();
        return;
    }
    {
        // The freeze covers just the walk and ends with the block, so the grid follows the cursor
        // again when it goes to the first row.
        TControlsDisabled frozen(ds);
        for (ds->First(); !ds->Eof(); ds->Next())
            set();
    }
    ds->First();
}

void TEplanowanieZamowienWizard::showDistricts()
{
    // The grid gets the rows back only after the columns, locks and text handlers are in place.
    m_districtsSource->SetDataSet(nullptr);
    showColumns(m_districts.get(),
                {{u"checked", u" ", 3}, {u"Nazwa", u"Trasa", 34}, {u"TerminRealizacji", u"Termin realizacji", 16},
                 {u"IleRows", u"Ilość zamówień", 8}},
                {u"checked", u"TerminRealizacji"});
    markText(m_districts->FieldByName(u"checked"_s));
    dateText(m_districts->FieldByName(u"TerminRealizacji"_s));
    m_districtsSource->SetDataSet(m_districts.get());
}

void TEplanowanieZamowienWizard::showCustomers()
{
    m_customersSource->SetDataSet(nullptr);
    // Customers are listed in route order. Ticking does not change this key, so a row keeps its
    // place while SetPlanningMark walks through the list.
    m_customers->SetIndexFieldNames(u"numer_na_trasie"_s);
    showColumns(m_customers.get(),
                {{u"Checked", u" ", 3},
                 {u"numer_na_trasie", u"Nr trasa", 5},
                 {u"Symbol", u"Symbol", 12},
                 {u"AdresDostawy", u"Miejscowość", 22},
                 {u"Nazwa", u"Nazwa", 26},
                 {u"TerminRealizacji", u"Termin realizacji", 16},
                 {u"Oddzial_Nazwa", u"Oddział", 14},
                 {u"iloscZam", u"Ilość zamówień", 8}},
                {u"Checked"});
    markText(m_customers->FieldByName(u"Checked"_s));
    dateText(m_customers->FieldByName(u"TerminRealizacji"_s));
    m_customersSource->SetDataSet(m_customers.get());
    m_customers->First();
}

// Besides the mark, the quantity and the notes can be edited here. What the user leaves in these
// three columns is what the build works from.
void TEplanowanieZamowienWizard::showPlanner()
{
    m_plannerSource->SetDataSet(nullptr);
    showColumns(m_planner.get(),
                {{u"checked", u" ", 3},
                 {u"Rewir_Nazwa", u"Trasa", 16},
                 {u"numer_na_trasie", u"Nr trasa", 5},
                 {u"KontrSymb", u"Kontrah", 12},
                 {u"towrsymb", u"Towar", 12},
                 {u"kasafiskalnanazwa", u"Nazwa skrócona", 14},
                 {u"towrnazwa", u"Nazwa towaru", 24},
                 {u"ilosc", u"Ilość", 9},
                 {u"towrwagasuma", u"Waga zam.", 9},
                 {u"ost_sprzedaz", u"Ost. sprzedaż", 10},
                 {u"Uwagi", u"Uwagi", 20}},
                {u"checked", u"ilosc", u"Uwagi"});
    markText(m_planner->FieldByName(u"checked"_s));
    m_plannerSource->SetDataSet(m_planner.get());
}

// Finishes the page being left: the rows are applied first, then the next set is loaded. That
// order matters because the load calls take no argument and depend on what Planning was given just
// before. An exception is shown and answered with false, so the following page is not prepared
// from a failed step.
bool TEplanowanieZamowienWizard::NextButtonClick(int index)
{
    try {
        switch (index) {
        case JvWP_Termin:
            m_districts = Planning.InitOrderPlanning(DateEdit->date(),
                                                     RBShort->isChecked() ? TOrderPlanning::crShortTerm
                                                                          : TOrderPlanning::crLongTerm,
                                                     CBAllRoutes->isChecked());
            showDistricts();
            return true;
        case JvWP_Rewir:
            Planning.ApplyDistricts(m_districts.get());
            m_customers = Planning.LoadPlanningCustomers();
            showCustomers();
            return true;
        case JvWP_Kontrah:
            Planning.ApplyCustomers(m_customers.get());
            m_planner = Planning.LoadOrderPlanner();
            showPlanner();
            return true;
        case JvWP_PlanerZam:
            // The server build reads what the planner holds on the server.
            Planning.ApplyPlanner(m_planner.get());
            return true;
        case JvWP_Maruderzy:
            Planning.ApplyUnservedCustomers(m_unserved.get());
            return true;
        default:
            return true;
        }
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
}

// Sets the focus for the page just entered, so that keys such as Space reach its grid at once. The
// build page is the exception, as entering it does work.
void TEplanowanieZamowienWizard::ActivatePage()
{
    switch (CurrentPage()) {
    case JvWP_Termin:
        // Typing replaces the date from its year on.
        DateEdit->setFocus();
        DateEdit->setSelectedSection(QDateTimeEdit::YearSection);
        break;
    case JvWP_Rewir:
        GridRewir->setFocus();
        break;
    case JvWP_Kontrah:
        GridKontrah->setFocus();
        break;
    case JvWP_PlanerZam:
        GridPlaner->setFocus();
        break;
    case JvWP_Maruderzy:
        GridMaruderzy->setFocus();
        break;
    case JvWP_BudowanieZamowien:
        // The build belongs to the order mode and runs on the first entry only; activating the
        // page again leaves the report as it is.
        if (m_mode.isEmpty() && !m_built)
            buildOrders();
        break;
    default:
        break;
    }
}

// Keeps the line in m_lines and shows it in the report. The colour is set before each append
// because it applies to the text added after it, and a black line after a red one has to switch it
// back.
void TEplanowanieZamowienWizard::addBuildLine(const TOrderPlanning::TBuildLine &Line)
{
    m_lines.append(Line);
    CreateInfo->setTextColor(Line.Error ? QColor(Qt::red) : QColor(Qt::black));
    CreateInfo->append(Line.Text);
    // Lets the report repaint between lines. User input is held back, so a click cannot start
    // something else while the build is being reported.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TEplanowanieZamowienWizard::buildOrders()
{
    // Set before any work, so that events processed while lines are added cannot start a second
    // build. It also means that a failed build is not started again by re-entering the page.
    m_built = true;
    // Without settings, or without this entry in them, the orders are built on the client.
    const bool onServer = RegKelt() && RegKelt()->ReadBool(TOrderPlanning::BuildSetting, false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard gives the cursor back on every way out, including an exception.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
        // The server build works from what ApplyPlanner sent when the planner page was left, while
        // the client build reads the local rows directly. The lines arrive together when the build
        // is over, so if it throws, the report holds just the error line.
        const QList<TOrderPlanning::TBuildLine> lines =
            onServer ? Planning.BuildOnServer()
                     : Planning.BuildOnClient(m_planner.get(), TOrderPlanning::cgPerCustomer);
        for (const auto &line : lines)
            addBuildLine(line);
    } catch (const Exception &e) {
        // The error goes into the report as a red line instead of a dialog, where it stays
        // readable until the user finishes.
        addBuildLine({e.Message(), true});
    }
}

bool ShowOrderPlanningWizard(const QString &Mode)
{
    TEplanowanieZamowienWizard wizard;
    // Switches the mode before the wizard is shown. In the unserved mode the customers are loaded
    // by this call, so a load error is reported before the first page appears.
    wizard.SetPlanningMode(Mode);
    return wizard.Execute();
}
