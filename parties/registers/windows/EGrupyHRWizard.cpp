/*
 * Gathers person keys over several pages and appends the chosen persons to the member list of a
 * group that the caller is editing. Leaving the first page fixes the route: LeaveModePage enables
 * the pages the mode needs and loads the first list, from the register, a file or the chooser.
 * Ticked counterparties pass through m_lists to a query that yields the persons page. FinishWizard
 * collects the final keys with ChosenPersons and hands them over through the same lists. Each list
 * is an owned data set shown through a data source, and it is replaced whole on every read.
 */
#include "parties/registers/windows/EGrupyHRWizard.h"

#include "parties/registers/windows/EChoiceOsoby.h"

#include "parties/persons/ChoiceOsoby.h"
#include "parties/persons/GrupyHR.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "parties/kontrah/ShlKontrah.h"

#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString WizardCheckedField = u"Checked"_s;

// Only the text "0" means unchecked; any other value, even an empty one, counts as checked. The
// tick display below follows the same rule.
bool wizardIsChecked(TDataSet *ds) { return ds->FieldByName(WizardCheckedField)->AsString() != u"0"_s; }

// Works on the current record, so callers must position the data set and make sure that it is not
// empty.
void wizardSetChecked(TDataSet *ds, bool on)
{
    ds->Edit();
    ds->FieldByName(WizardCheckedField)->SetAsString(on ? u"1"_s : u"0"_s);
    ds->Post();
}

void wizardSetAll(TDataSet *ds, bool on)
{
    if (!ds || !ds->Active())
        return;
    // The walk moves the cursor through every row. Controls are off so that the grid does not
    // follow it, and the bookmark brings the user back to the row where he was.
    ds->DisableControls();
    const TBookmark keep = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next())
        wizardSetChecked(ds, on);
    if (ds->BookmarkValid(keep))
        ds->GotoBookmark(keep);
    ds->EnableControls();
}

// A grid whose rows are checked with Space or a double click; checked rows
// bold, with a tick in the first column.
TGridList *wizardCheckGrid(QWidget *parent, TDataSource *source, const QString &name)
{
    auto *grid = new TGridList(parent);
    grid->setObjectName(name);
    grid->SetOption(dgRowSelect, true);
    grid->SetDataSource(source);
    grid->OnGetCellParams = [](TGridList *g, TField *, QColor &, QFont &font) {
        TDataSet *ds = g->DataSet();
        // Reads the record the grid is painting. A data set without the Checked column is drawn in
        // the normal font instead of failing.
        font.setBold(ds && ds->FindField(WizardCheckedField) && wizardIsChecked(ds));
    };
    grid->OnKeyPress = [](TGridList *g, QKeyEvent *event, bool &handled) {
        TDataSet *ds = g->DataSet();
        // Other keys, and Space on an empty list, return with handled untouched, so they are left
        // to the grid.
        if (event->key() != Qt::Key_Space || !ds || ds->IsEmpty())
            return;
        wizardSetChecked(ds, !wizardIsChecked(ds));
        handled = true;
    };
    QObject::connect(grid, &QAbstractItemView::doubleClicked, grid, [grid] {
        if (TDataSet *ds = grid->DataSet(); ds && !ds->IsEmpty())
            wizardSetChecked(ds, !wizardIsChecked(ds));
    });
    return grid;
}

// The Checked column as a tick.
void wizardShowTick(TDataSet *ds)
{
    TField *checked = ds->FindField(WizardCheckedField);
    if (!checked)
        return;
    checked->SetDisplayLabel(u"Zazn."_s);
    checked->SetDisplayWidth(5);
    // Changes the displayed text only: the stored value stays "0" or "1", which is what
    // wizardIsChecked reads.
    checked->OnGetText = [](TField *f, QString &text, bool) { text = f->AsString() == u"0"_s ? QString() : u"✔"_s; };
}

// The data set comes through a function because showKontrahenci and showOsoby replace it on each
// read. A pointer captured here would be null at first and dangling later.
QHBoxLayout *wizardCheckButtons(QWidget *parent, const std::function<TDataSet *()> &dataSet, QAction *refresh)
{
    auto *row = new QHBoxLayout;
    auto *all = new QPushButton(u"Zaznacz wszystkie"_s, parent);
    auto *none = new QPushButton(u"Odznacz wszystkie"_s, parent);
    QObject::connect(all, &QPushButton::clicked, parent, [dataSet] { wizardSetAll(dataSet(), true); });
    QObject::connect(none, &QPushButton::clicked, parent, [dataSet] { wizardSetAll(dataSet(), false); });
    row->addWidget(all);
    row->addWidget(none);
    row->addStretch();
    auto *again = new QPushButton(refresh->text(), parent);
    again->setToolTip(refresh->toolTip());
    // The button triggers the action instead of wrapping it, so the counterparty and person pages
    // share one ActionRefresh and one handler.
    QObject::connect(again, &QPushButton::clicked, refresh, &QAction::trigger);
    row->addWidget(again);
    return row;
}

}   // namespace

TEGrupyHRWizard::TEGrupyHRWizard(TGroupEdit &Group, QWidget *owner)
    : TEWizardPersist(owner), m_group(Group), m_lists(std::make_unique<TGroupTempLists>()),
      m_kontrahSource(std::make_unique<TDataSource>()), m_osobySource(std::make_unique<TDataSource>())
{
    setObjectName(u"EGrupyHRWizard"_s);
    SetCaption(Caption);
    // The page's title names it; the dialog stays narrow enough for a small screen.
    SetRouteMapVisible(false);

    // Pages are addressed by TPageIndex, so the AddPage calls below must keep its order: mode 0,
    // chooser 1, counterparties 2, operations 3, persons 4. Inserting or moving a page means
    // changing the enum as well.
    auto *modePage = new QWidget;
    auto *modeColumn = new QVBoxLayout(modePage);
    modeColumn->addWidget(new QLabel(u"Jak chcesz dodać osoby do grupy?"_s, modePage));
    static const char *const modes[] = {"&1 Wybór kontrahenta", "&2 Z pliku", "&3 Wybór osób"};
    // The position in the array is the TMode value, so the captions must stay in the order of that
    // enum.
    for (int i = 0; i < 3; ++i) {
        RadioMode[i] = new QRadioButton(QString::fromUtf8(modes[i]), modePage);
        RadioMode[i]->setObjectName(u"RadioMode%1"_s.arg(i));
        modeColumn->addWidget(RadioMode[i]);
    }
    RadioMode[0]->setChecked(true);
    auto *fileHint = new QLabel(u"Plik tekstowy z nagłówkiem, kolumny oddzielone tabulatorem: kolumna \"osobaGUID\" "
                                "daje osoby, kolumna \"kontrGUID\" (albo pierwsza) kontrahentów."_s,
                                modePage);
    fileHint->setWordWrap(true);
    modeColumn->addWidget(fileHint);
    modeColumn->addStretch();
    AddPage(modePage, u"Wybierz sposób tworzenia grupy"_s);

    auto *choicePage = new QWidget;
    auto *choiceRow = new QHBoxLayout(choicePage);
    choiceRow->setContentsMargins(0, 0, 0, 0);
    Chooser = EmbedChoosePersons(u"EChoiceOsobyGrupy"_s, choicePage);
    m_choice = std::make_unique<TChoiceOsoby>();
    // The single drawer created here is the one that ChosenPersons reads as Item(0).
    m_choice->AddLevel(3).Caption = u"Wybór osób"_s;
    AddPage(choicePage, u"Wybór osób z listy"_s);

    ActionRefresh = new QAction(u"Odśwież"_s, this);
    ActionRefresh->setObjectName(u"ActionRefresh"_s);
    ActionRefresh->setToolTip(u"Wczytaj ponownie kartotekę kontrahentów albo plik"_s);
    connect(ActionRefresh, &QAction::triggered, this, [this] { RefreshSource(); });

    auto *kontrahPage = new QWidget;
    auto *kontrahColumn = new QVBoxLayout(kontrahPage);
    kontrahColumn->addWidget(new QLabel(u"Zaznacz kontrahentów (spacja lub podwójne kliknięcie):"_s, kontrahPage));
    GridKontrahenci = wizardCheckGrid(kontrahPage, m_kontrahSource.get(), u"GridKontrahenci"_s);
    kontrahColumn->addWidget(GridKontrahenci, 1);
    kontrahColumn->addLayout(wizardCheckButtons(kontrahPage, [this] { return static_cast<TDataSet *>(m_kontrahenci.get()); },
                                                 ActionRefresh));
    AddPage(kontrahPage, u"Wybór kontrahenta"_s);

    auto *operationsPage = new QWidget;
    auto *operationsColumn = new QVBoxLayout(operationsPage);
    operationsColumn->addWidget(new QLabel(u"Wybór osób z operacji nie jest dostępny."_s, operationsPage));
    operationsColumn->addStretch();
    AddPage(operationsPage, u"Wybór osób z operacji"_s);

    auto *personsPage = new QWidget;
    auto *personsColumn = new QVBoxLayout(personsPage);
    auto *switches = new QHBoxLayout;
    CheckKorespondencja = new QCheckBox(u"Tylko zaznacz. jako \"do korespondencji\""_s, personsPage);
    CheckKorespondencja->setObjectName(u"CheckKorespondencja"_s);
    CheckPriorytet = new QCheckBox(u"Tylko z najw. priorytetem"_s, personsPage);
    CheckPriorytet->setObjectName(u"CheckPriorytet"_s);
    switches->addWidget(CheckKorespondencja);
    switches->addWidget(CheckPriorytet);
    switches->addStretch();
    personsColumn->addLayout(switches);
    GridOsoby = wizardCheckGrid(personsPage, m_osobySource.get(), u"GridOsoby"_s);
    personsColumn->addWidget(GridOsoby, 1);
    personsColumn->addLayout(wizardCheckButtons(personsPage, [this] { return static_cast<TDataSet *>(m_osoby.get()); },
                                                 ActionRefresh));
    AddPage(personsPage, u"Wybór osób"_s);
    connect(CheckKorespondencja, &QCheckBox::toggled, this, [this] { ApplyPersonSwitches(); });
    connect(CheckPriorytet, &QCheckBox::toggled, this, [this] { ApplyPersonSwitches(); });

    // Matches the preselected mode 0: pages 0, 2 and 4 stay enabled. LeaveModePage later switches
    // the chooser page on or off, but nothing here enables the operations page again.
    SetPageEnabled(pgOperacje, false);
    SetPageEnabled(pgOsobyZListy, false);
    SetupPageButtons(false);
    resize(820, 540);
}

TEGrupyHRWizard::~TEGrupyHRWizard()
{
    // The grids are child widgets and outlive the members of this class, so they must let go of
    // the data sources before those are destroyed. The sources in turn drop the data sets.
    GridKontrahenci->SetDataSource(nullptr);
    GridOsoby->SetDataSource(nullptr);
    m_kontrahSource->SetDataSet(nullptr);
    m_osobySource->SetDataSet(nullptr);
}

int TEGrupyHRWizard::Mode() const
{
    // Radio buttons with one parent exclude each other, so the first checked one is the mode. With
    // none checked the counterparty mode applies.
    for (int i = 0; i < 3; ++i)
        if (RadioMode[i]->isChecked())
            return i;
    return wmKontrahent;
}

void TEGrupyHRWizard::SetMode(int Mode)
{
    // A value outside 0 to 2 is ignored and the current choice stays.
    if (Mode >= 0 && Mode < 3)
        RadioMode[Mode]->setChecked(true);
}

void TEGrupyHRWizard::showKontrahenci(std::unique_ptr<TClientDataSet> rows)
{
    // The assignment below destroys the previous data set, so the source must release it first.
    // Passing null therefore leaves the grid with no data at all.
    m_kontrahSource->SetDataSet(nullptr);
    m_kontrahenci = std::move(rows);
    if (!m_kontrahenci)
        return;
    wizardShowTick(m_kontrahenci.get());
    if (TField *f = m_kontrahenci->FindField(u"GUID"_s))
        f->SetVisible(false);
    if (TField *f = m_kontrahenci->FindField(u"Symbol"_s))
        f->SetDisplayWidth(16);
    if (TField *f = m_kontrahenci->FindField(u"nazwa"_s)) {
        f->SetDisplayLabel(u"Nazwa"_s);
        f->SetDisplayWidth(40);
    }
    // Attached last, so the grid first sees the fields with their labels, widths and visibility
    // already set.
    m_kontrahSource->SetDataSet(m_kontrahenci.get());
}

void TEGrupyHRWizard::showOsoby(std::unique_ptr<TClientDataSet> rows)
{
    m_osobySource->SetDataSet(nullptr);
    m_osoby = std::move(rows);
    if (!m_osoby)
        return;
    wizardShowTick(m_osoby.get());
    // Hidden columns stay in the data set: GUID is read by ChosenPersons and dzial_idn by
    // ApplyPersonSwitches. FindField lets one list serve both person queries, as a column that is
    // missing is skipped.
    for (const char *hidden : {"GUID", "Nazwisko", "nazwisko", "Imiona", "KontrGUID", "NrPesel", "NrNIP", "dzial_idn"})
        if (TField *f = m_osoby->FindField(QString::fromLatin1(hidden)))
            f->SetVisible(false);
    struct TLabel {
        const char *Name, *Label;
        int Width;
    };
    for (const TLabel &l : {TLabel{"idnuser", "NIK", 10}, {"NazwiskoImiona", "Nazwisko imiona", 28},
                            {"korespondencja", "Koresp.", 6}, {"priorytet", "Priorytet", 6},
                            {"nazwa_dzialu", "Nazwa działu", 14}, {"Kontrahent_Symbol", "Symbol kontrah.", 12},
                            {"Kontrahent_Nazwa", "Kontrahent", 24}, {"dzial", "Dział", 12}})
        if (TField *f = m_osoby->FindField(QString::fromLatin1(l.Name))) {
            f->SetDisplayLabel(QString::fromUtf8(l.Label));
            f->SetDisplayWidth(l.Width);
        }
    m_osobySource->SetDataSet(m_osoby.get());
    // Sets the initial ticks. With no switch on and no department set, every person starts
    // checked.
    ApplyPersonSwitches();
}

bool TEGrupyHRWizard::LeaveModePage(const QString &FilePath)
{
    const int mode = Mode();
    try {
        // The chooser route needs neither list page, so both are disabled. They come back on below
        // when the user returns and picks another mode.
        if (mode == wmOsoby) {
            SetPageEnabled(pgOsobyZListy, true);
            SetPageEnabled(pgKontrahent, false);
            SetPageEnabled(pgOsoby, false);
            Chooser->LoadChoice(*m_choice);
            SetupPageButtons(false);
            return true;
        }
        SetPageEnabled(pgOsobyZListy, false);
        SetPageEnabled(pgKontrahent, true);
        // Both list pages are enabled before the source is read, because readFile can only switch
        // the counterparty page off. A file of persons goes from page 0 to page 4, a file of
        // counterparties from 0 through 2 to 4.
        SetPageEnabled(pgOsoby, true);
        if (mode == wmKontrahent) {
            showKontrahenci(registerRows());
            SetupPageButtons(false);
            // A null list, for instance when there is no connection to query, keeps the user on
            // the first page.
            return m_kontrahenci != nullptr;
        }
        return readFile(FilePath);
    } catch (const Exception &e) {
        ScreenErrorReport(u"Nie udało się przygotować listy kreatora grup."_s, &e);
        return false;
    }
}

bool TEGrupyHRWizard::readFile(const QString &FilePath)
{
    QString path = FilePath;
    // A path given by the caller skips the dialog. Cancelling the dialog returns before any list
    // or page is changed.
    if (path.isEmpty()) {
        if (!Screen().FileDialogs().OpenFileDialog(path, u".txt"_s, u"plik tekstowy (*.txt)|*.txt"_s))
            return false;
    }
    TGroupWizardFile file;
    QString error;
    // The file is parsed completely before the temporary lists are filled, so a refused file
    // leaves the lists on screen as they were.
    if (!ReadGroupWizardFile(path, file, error)) {
        ScreenWarning(error);
        return false;
    }
    if (file.Kind == TGroupWizardFile::gfOsoby) {
        SetPageEnabled(pgKontrahent, false);
        // Fill must come before Open, since the query works from the keys just sent. Person keys
        // give the final list directly, so the counterparty page drops out.
        m_lists->Fill(TGroupTempLists::tlOsoby, file.Keys);
        showOsoby(m_lists->Open(GroupPersonsFromFileSQL));
        SetupPageButtons(false);
        return m_osoby != nullptr;
    }
    // Here the file only narrows the choice of counterparties. Their persons are read when the
    // user leaves that page.
    m_lists->Fill(TGroupTempLists::tlKontrahenci, file.Keys);
    showKontrahenci(m_lists->Open(GroupKontrahFromFileSQL));
    SetupPageButtons(false);
    return m_kontrahenci != nullptr;
}

bool TEGrupyHRWizard::RefreshSource(const QString &FilePath)
{
    try {
        if (Mode() == wmKontrahent) {
            auto rows = registerRows(true);
            // Checked before showKontrahenci, which would otherwise discard the list on screen.
            if (!rows)
                return false;
            showKontrahenci(std::move(rows));
            // The ticks start again, so the persons are chosen anew.
            SetCurrentPage(pgKontrahent);
            return true;
        }
        // The chooser mode has no list to read again.
        if (Mode() != wmPlik)
            return false;
        // An earlier file of persons may have disabled this page, and readFile never enables it.
        // It is switched on for the new file, and the old state is put back if that file is
        // cancelled or refused.
        const bool kontrahEnabled = IsPageEnabled(pgKontrahent);
        SetPageEnabled(pgKontrahent, true);
        if (!readFile(FilePath)) {
            SetPageEnabled(pgKontrahent, kontrahEnabled);
            SetupPageButtons(false);
            return false;
        }
        // A file of counterparties leads to their page, a file of persons to theirs.
        SetCurrentPage(IsPageEnabled(pgKontrahent) ? pgKontrahent : pgOsoby);
        return true;
    } catch (const Exception &e) {
        ScreenErrorReport(u"Nie udało się wczytać ponownie listy kreatora grup."_s, &e);
        return false;
    }
}

std::unique_ptr<TClientDataSet> TEGrupyHRWizard::registerRows(bool Reread)
{
    // The counterparties of the register as the user's groups may see them.
    TDBPlacesKontrahent *place = PlaceKontrahent();
    TShlKontrah *shell = place ? place->ShlKontrah() : nullptr;
    if (!shell) {
        // Without the register's shell the rows are queried directly. This path runs a new query
        // on each call, so Reread makes no difference to it.
        IConnectSupport *work = ConnectSupport();
        return work ? work->OpenQueryOwned(u"SELECT '0' AS Checked, GUID, symbol AS Symbol, nazwa FROM kontrah "
                                           "WHERE deleted = 0 ORDER BY symbol, GUID"_s)
                    : nullptr;
    }
    // Only an explicit reread refreshes a register that is already open; otherwise its current
    // rows are used, and a closed register is opened in either case.
    if (Reread && shell->IsActive())
        shell->Refresh(false);
    else
        shell->OpenIfClosed(false);
    TDataSet *source = shell->GetDataSet();
    if (!source || !source->Active())
        return nullptr;
    // The rows are copied into a separate data set, so ticking them never edits the register's own
    // data.
    auto rows = std::make_unique<TClientDataSet>();
    rows->FieldDefs().Add(WizardCheckedField, ftString, 1);
    rows->FieldDefs().Add(u"GUID"_s, ftString, 38);
    rows->FieldDefs().Add(u"Symbol"_s, ftString, 38);
    rows->FieldDefs().Add(u"nazwa"_s, ftString, 250);
    rows->CreateDataSet();
    // The register's data set may be on display elsewhere, so its controls are off during the walk
    // and its position is restored afterwards.
    source->DisableControls();
    const TBookmark keep = source->GetBookmark();
    // The values are matched to fields by position, so their order must follow the definitions
    // above: Checked, GUID, Symbol, nazwa. Every row starts unchecked.
    for (source->First(); !source->Eof(); source->Next())
        rows->AppendRecord({Variant(u"0"_s), source->FieldByName(u"GUID"_s)->Value(),
                            source->FieldByName(u"symbol"_s)->Value(), source->FieldByName(u"nazwa"_s)->Value()});
    if (source->BookmarkValid(keep))
        source->GotoBookmark(keep);
    source->EnableControls();
    // Makes the copied rows the baseline, so they do not count as pending inserts.
    rows->MergeChangeLog();
    rows->First();
    return rows;
}

bool TEGrupyHRWizard::readPersonsOfKontrahenci()
{
    QStringList keys;
    if (m_kontrahenci) {
        // Takes the keys of ticked rows only. With nothing ticked, or no list, the query still
        // runs with an empty key list.
        for (m_kontrahenci->First(); !m_kontrahenci->Eof(); m_kontrahenci->Next())
            if (wizardIsChecked(m_kontrahenci.get()))
                keys << m_kontrahenci->FieldByName(u"GUID"_s)->AsString();
        m_kontrahenci->First();
    }
    m_lists->Fill(TGroupTempLists::tlKontrahenci, keys);
    showOsoby(m_lists->Open(GroupPersonsOfKontrahSQL));
    return m_osoby != nullptr;
}

bool TEGrupyHRWizard::LeaveKontrahentPage()
{
    try {
        // Runs each time the page is left forwards, so the persons are read anew and ticks set
        // earlier by hand on the persons page are lost.
        return readPersonsOfKontrahenci();
    } catch (const Exception &e) {
        ScreenErrorReport(u"Nie udało się odczytać osób kontrahentów."_s, &e);
        return false;
    }
}

void TEGrupyHRWizard::ApplyPersonSwitches()
{
    if (!m_osoby || !m_osoby->Active())
        return;
    const bool correspondence = CheckKorespondencja->isChecked();
    const bool priority = CheckPriorytet->isChecked();
    m_osoby->DisableControls();
    // Every row is rewritten, so manual ticks are replaced by the result of the switches. The
    // conditions add up: with both switches on, a person with korespondencja 1 and priorytet 0 is
    // checked, while one with 1 and 2 is not.
    for (m_osoby->First(); !m_osoby->Eof(); m_osoby->Next()) {
        bool pass = true;
        if (correspondence)
            pass = pass && m_osoby->FieldByName(u"korespondencja"_s)->AsInteger() == 1;
        if (priority)
            pass = pass && m_osoby->FieldByName(u"priorytet"_s)->AsInteger() == 0;
        // A department of 0 or below sets no limit, and a list without the dzial_idn column
        // ignores it. Setting Department alone changes nothing until this method runs again.
        if (Department > 0)
            if (TField *d = m_osoby->FindField(u"dzial_idn"_s))
                pass = pass && d->AsInteger() == Department;
        wizardSetChecked(m_osoby.get(), pass);
    }
    m_osoby->First();
    m_osoby->EnableControls();
}

QStringList TEGrupyHRWizard::ChosenPersons() const
{
    if (Mode() == wmOsoby) {
        // The chooser's current selection is stored into m_choice first; otherwise Item(0) would
        // return what was stored before.
        Chooser->StoreChoice(*m_choice);
        return m_choice->Item(0).Persons;
    }
    QStringList keys;
    if (m_osoby && m_osoby->Active()) {
        // The method is const but has to move the cursor to read the ticks, so it returns to the
        // bookmarked row.
        const TBookmark keep = m_osoby->GetBookmark();
        for (m_osoby->First(); !m_osoby->Eof(); m_osoby->Next())
            if (wizardIsChecked(m_osoby.get()))
                keys << m_osoby->FieldByName(u"GUID"_s)->AsString();
        if (m_osoby->BookmarkValid(keep))
            m_osoby->GotoBookmark(keep);
    }
    return keys;
}

bool TEGrupyHRWizard::NextButtonClick(int index)
{
    // Only these two pages load data for the next one, and false holds the user on the page. The
    // others may be left freely.
    if (index == pgMode)
        return LeaveModePage();
    if (index == pgKontrahent)
        return LeaveKontrahentPage();
    return true;
}

bool TEGrupyHRWizard::FinishWizard()
{
    try {
        // The chosen keys must be in the tlWybrane list before AddGroupMembers runs, because it
        // receives the list object and not the keys. The rows go into the group's in-memory member
        // list, so cancelling the group editor still drops them.
        m_lists->Fill(TGroupTempLists::tlWybrane, ChosenPersons());
        AddGroupMembers(m_group.Members(), QString(), m_group.GroupGUID(), m_lists.get());
        return true;
    } catch (const Exception &e) {
        ScreenErrorReport(u"Nie udało się dodać osób do grupy."_s, &e);
        return false;
    }
}

bool RunGroupsWizard(TGroupEdit &Group, QWidget *Owner)
{
    // The wizard keeps a reference to Group, not a copy, so the caller sees the added members as
    // soon as Execute returns. The temporary lists and both data sets end with this object.
    TEGrupyHRWizard wizard(Group, Owner);
    return wizard.Execute();
}
