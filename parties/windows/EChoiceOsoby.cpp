/*
 * Builds the window in which persons and groups are picked into drawers, both as a dialog and as a
 * panel inside another window. LoadChoice reads the person list from the database, then hands that
 * dataset to the drawers as their source and fills them from the choice's items. An add copies the
 * list's current row into a drawer's own in-memory dataset, so nothing reaches the caller's choice
 * until StoreChoice writes the keys back. The list filters on the client, from the counterparty
 * value and one kept person, while the name search asks the server. The counterparty view is
 * shared by the dialogs through a static string.
 */
#include "windows/EChoiceOsoby.h"

#include "persons/ChoiceOsoby.h"
#include "persons/GrupyHR.h"
#include "persons/PersonRecord.h"
#include "persons/PersonsLogging_p.h"
#include "places/DBPlacesHR.h"
#include "places/DBPlacesKontrahent.h"

#include "controls/ControlBox.h"
#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "filters/FilterLiterals.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Gives the caller ownership of the opened rows. Without a connection the result is null and
// nothing is reported; on a database exception the error is shown, if there is a screen
// application, and the result is null as well. Callers have to test the pointer before reading.
std::unique_ptr<TClientDataSet> choiceOpenBound(const QString &sql, const TParams *params = nullptr)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return nullptr;
    try {
        return work->OpenQueryOwned(sql, params);
    } catch (const Exception &e) {
        if (TScreenApplication *s = ScreenApplication())
            s->Errors().ShowError(u"Nie udało się odczytać listy osób."_s, &e);
        return nullptr;
    }
}

// Groups bold, pseudo-persons underlined.
void choiceStyleByKind(TGridList *grid, QFont &font)
{
    // Reads the kind from the dataset's current row, so it fits only where the grid asks for the
    // parameters of the row it is drawing. Without a Rodzaj field the font stays as the grid gave
    // it.
    TDataSet *ds = grid->DataSet();
    TField *kind = ds ? ds->FindField(u"Rodzaj"_s) : nullptr;
    if (!kind)
        return;
    font.setBold(kind->AsInteger() == orGroup);
    font.setUnderline(kind->AsInteger() == PseudoOsobaKind);
}

// Adding the action to the owner is what makes its shortcut work there, since Qt listens only for
// actions that belong to a widget. With an empty key the context is not used. The owner is also
// the parent and deletes the action.
QAction *choiceAction(QWidget *owner, const QString &text, const QKeySequence &key, Qt::ShortcutContext context)
{
    auto *a = new QAction(text, owner);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(context);
    }
    owner->addAction(a);
    return a;
}

// The button takes its text, tooltip and enabled state from the action, and hiding the action
// hides the button too; LoadChoice relies on this for the "Dodaj do" buttons.
QToolButton *choiceButton(QAction *a, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Groups (rodzaj 0) get the nick 'Grupa', so the order by Nick brings them together, and their
// name carries the row count from grupy_osob less one: a group with 5 rows there shows "(4)", one
// with none shows "(0)". For a person the last part is empty, and TRIM removes the space before
// it. The left joins keep persons without a counterparty and groups without rows. Deleted and
// inactive entries stay out.
const QString ChoicePersonsSQL =
    u"SELECT O.GUID, IF(O.rodzaj = 0, 'Grupa', O.idnuser) AS Nick, O.idnuser, "
    "TRIM(CONCAT(IF(O.rodzaj = 0, O.Nazwisko, CONCAT(O.Nazwisko, ' ', O.imiona)), ' ', "
    "IF(O.rodzaj = 0, CONCAT('(', IFNULL(GC.ile, 0), ')'), ''))) AS NazwiskoImie, O.rodzaj AS Rodzaj, "
    "O.kontrGUID AS KontrGUID, O.pracownik, IFNULL(K.symbol, '') AS Symbol, O.Nazwisko, O.imiona AS Imiona, "
    "IFNULL((SELECT MIN(c.adres) FROM kontakty c WHERE c.osobaGUID = O.GUID AND c.typ_medium = 3), '') AS mail1 "
    "FROM osoby O LEFT JOIN kontrah K ON K.GUID = O.kontrGUID AND O.kontrGUID <> '' "
    "LEFT JOIN (SELECT grupaGUID, COUNT(*) - 1 AS ile FROM grupy_osob GROUP BY grupaGUID) GC ON GC.grupaGUID = O.GUID "
    "WHERE O.deleted = 0 AND O.nieaktywny = 0 ORDER BY Nick, O.idnuser"_s;

}   // namespace

// ------------------------------------------------------------------ the list

TFRHR_Choice::TFRHR_Choice(QWidget *owner)
    : TFrame(owner), EFilter(new QComboBox(this)), SearchEdit(new QLineEdit(this)), SearchResult(new QListWidget(this)),
      Grid(new TGridList(this)), SearchTimer(new QTimer(this)), m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"FRHR_Choice"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    auto *filterLabel = new QLabel(u"Kontrahent:"_s, this);
    filterLabel->setBuddy(EFilter);
    EFilter->setObjectName(u"EFilter"_s);
    // Together with the size policy below, this fixes the combo's width by ten characters and not
    // by its longest entry, so a long counterparty name does not widen the frame.
    EFilter->setMinimumContentsLength(10);
    EFilter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bar->addWidget(filterLabel);
    bar->addWidget(EFilter, 1);
    ActionNewRepresentative = choiceAction(this, u"Nowy &reprezentant"_s, QKeySequence(), Qt::WidgetWithChildrenShortcut);
    ActionNewRepresentative->setObjectName(u"ActionNewRepresentative"_s);
    ActionNewRepresentative->setToolTip(u"Osoba reprezentująca wybranego kontrahenta (tworzona, gdy jej nie ma)"_s);
    auto *representative = choiceButton(ActionNewRepresentative, this);
    representative->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(representative);
    column->addLayout(bar);
    auto *search = new QHBoxLayout;
    auto *searchLabel = new QLabel(u"&Szukaj:"_s, this);
    searchLabel->setBuddy(SearchEdit);
    SearchEdit->setObjectName(u"SearchEdit"_s);
    SearchEdit->setPlaceholderText(u"nazwisko, imię lub login (od dwóch znaków)"_s);
    search->addWidget(searchLabel);
    search->addWidget(SearchEdit, 1);
    column->addLayout(search);
    SearchResult->setObjectName(u"SearchResult"_s);
    SearchResult->setVisible(false);
    // At most about seven text lines, so the hits do not push the list of persons off the frame.
    SearchResult->setMaximumHeight(SearchResult->fontMetrics().height() * 7);
    column->addWidget(SearchResult);
    Grid->setObjectName(u"GridOsoby"_s);
    Grid->SetOption(dgRowSelect, true);
    Grid->SetEmptyText(u"Brak osób"_s);
    Grid->SetDataSource(m_source.get());
    Grid->OnGetCellParams = [](TGridList *grid, TField *, QColor &, QFont &font) { choiceStyleByKind(grid, font); };
    column->addWidget(Grid, 1);

    // Single shot and started again on each edit, the timer sends one query after the typing
    // pauses, not one for each letter.
    SearchTimer->setSingleShot(true);
    SearchTimer->setInterval(SearchDelayMs);
    connect(SearchTimer, &QTimer::timeout, this, [this] { Search(SearchEdit->text()); });
    // textEdited comes only from the user's typing, so text set by the program starts no search.
    // The pending timer is stopped first; otherwise a search for the longer text could still fire
    // after the field was cut below the minimum.
    connect(SearchEdit, &QLineEdit::textEdited, this, [this](const QString &text) {
        SearchTimer->stop();
        if (text.trimmed().size() < SearchMinChars) {
            SearchResult->clear();
            SearchResult->setVisible(false);
            return;
        }
        SearchTimer->start();
    });
    // Enter comes through activated and a plain click through clicked. Where the desktop style
    // also activates on a click, both run, and the second call just locates the same person again.
    connect(SearchResult, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { SearchChosen(item->data(Qt::UserRole).toString()); });
    connect(SearchResult, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { SearchChosen(item->data(Qt::UserRole).toString()); });
    // activated is emitted for the user's choice only. That lets Load refill the combo and
    // ApplyPersonFilter set its index without coming back into SetKontrahFilter.
    connect(EFilter, &QComboBox::activated, this,
            [this](int index) { SetKontrahFilter(EFilter->itemData(index).toString()); });
    // The counterparty chosen in the register's choice window, and the
    // filter's combo focused from the keyboard.
    ActionChooseKontrah =
        choiceAction(this, u"Wybór kontrahenta"_s, QKeySequence(Qt::CTRL | Qt::Key_K), Qt::WidgetWithChildrenShortcut);
    ActionChooseKontrah->setObjectName(u"ActionChooseKontrah"_s);
    auto *choose = choiceButton(ActionChooseKontrah, this);
    // The text and tooltip are set after the default action, because assigning that action copies
    // its own text and tooltip onto the button.
    choose->setText(u"…"_s);
    choose->setToolTip(u"Wybór kontrahenta (Ctrl+K)"_s);
    // The bar already ends with the representative button, so this one is inserted by index to
    // stand right after the combo.
    bar->insertWidget(bar->indexOf(EFilter) + 1, choose);
    ActionSelectKontrah = choiceAction(this, u"Selekcja kontrahenta"_s, QKeySequence(Qt::ALT | Qt::Key_W),
                                       Qt::WidgetWithChildrenShortcut);
    connect(ActionSelectKontrah, &QAction::triggered, EFilter, [this] { EFilter->setFocus(); });
    connect(ActionChooseKontrah, &QAction::triggered, this, [this] {
        // The register's window starts on the filtered counterparty. "ALL" and "OUR" are not
        // counterparty keys, so for them it starts with an empty key. A cancel or an empty result
        // leaves the filter alone.
        TDBPlacesKontrahent *kontrah = PlaceKontrahent();
        Variant key(m_filter == FilterAll || m_filter == FilterOur ? QString() : m_filter);
        if (!kontrah || !kontrah->GUI_Choice(key, u"Wybierz kontrahenta"_s) || VarToStr(key).isEmpty())
            return;
        const QString chosen = VarToStr(key);
        // A counterparty the combo does not list gets an entry first; without it ApplyPersonFilter
        // would find no index and the combo would go on showing the previous one. The entry lasts
        // until the next Load clears the combo.
        if (EFilter->findData(chosen) < 0) {
            QString name;
            kontrah->GetKeyDisplayText(key, name);
            EFilter->addItem(name, chosen);
        }
        SetKontrahFilter(chosen);
    });
    // Needs a real counterparty as the filter, so "ALL" and "OUR" do nothing. The list is read
    // again before the person is located, because a representative created just now is not among
    // the rows read earlier.
    connect(ActionNewRepresentative, &QAction::triggered, this, [this] {
        TDBPlacesHR *place = PlaceHR();
        if (!place || m_filter == FilterAll || m_filter == FilterOur)
            return;
        QString person;
        place->GetRepresentative(m_filter, person);
        Load();
        ApplyPersonFilter(person);
    });
}

TFRHR_Choice::~TFRHR_Choice()
{
    // The members are destroyed before the child widgets, which Qt deletes in the base destructor.
    // The grid would outlive its data source, so both links are cut here while all the objects
    // still exist.
    Grid->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
}

void TFRHR_Choice::Load()
{
    // The old dataset is freed by the assignment below, so the source lets go of it first. When
    // the read fails the list stays null, the grid has no rows and the combo keeps its entries.
    m_source->SetDataSet(nullptr);
    m_list = choiceOpenBound(ChoicePersonsSQL);
    if (!m_list)
        return;
    // Every column is hidden and three are shown again. The hidden ones still serve the filter,
    // the font styles and the drawers.
    for (int i = 0; i < m_list->FieldCount(); ++i)
        m_list->Fields()[i]->SetVisible(false);
    struct TColumn {
        const char *Name, *Label;
        int Width;
    };
    for (const TColumn &c : {TColumn{"Nick", "NICK", 20}, {"NazwiskoImie", "Nazwisko imię", 36}, {"Symbol", "Symbol", 12}}) {
        TField *f = m_list->FieldByName(QString::fromLatin1(c.Name));
        f->SetVisible(true);
        f->SetDisplayLabel(QString::fromUtf8(c.Label));
        f->SetDisplayWidth(c.Width);
    }
    // The filter reads m_filter and m_kept at the moment a row is tested, so a change to either
    // shows only after the filtering is run again, which ApplyPersonFilter does.
    m_list->OnFilterRecord = [this](TDataSet *ds, bool &accept) {
        const QString guid = ds->FieldByName(u"GUID"_s)->AsString();
        if (!m_kept.isEmpty() && guid == m_kept) {
            accept = true;
            return;
        }
        // With "OUR", groups pass along with the persons whose pracownik is 1. With a counterparty
        // GUID the KontrGUID alone decides, and groups get no exception.
        if (m_filter == FilterAll || m_filter.isEmpty())
            accept = true;
        else if (m_filter == FilterOur)
            accept = ds->FieldByName(u"Rodzaj"_s)->AsInteger() == orGroup || ds->FieldByName(u"pracownik"_s)->AsInteger() == 1;
        else
            accept = ds->FieldByName(u"KontrGUID"_s)->AsString() == m_filter;
    };
    m_source->SetDataSet(m_list.get());
    // The counterparties that have persons.
    const QString current = m_filter;
    EFilter->clear();
    if (auto filters = choiceOpenBound(u"CALL erp_hr_tools('SEARCH_HR_FILTER_KONTRAH_DATASET', '', '', '', '', '')"_s)) {
        for (filters->First(); !filters->Eof(); filters->Next()) {
            const QString symbol = filters->FieldByName(u"KontrSymbol"_s)->AsString();
            const QString name = filters->FieldByName(u"KontrNazwa"_s)->AsString();
            const QString guid = filters->FieldByName(u"KontrGUID"_s)->AsString();
            // The two special values show their symbol only. For a counterparty with symbol "ABC"
            // and name "Firma" the entry reads "ABC  Firma", with the GUID as its data.
            EFilter->addItem(guid == FilterAll || guid == FilterOur ? symbol : symbol + u"  "_s + name, guid);
            if (filters->FieldByName(u"IleOsob"_s)->AsInteger() == 0) {
                QFont bold = EFilter->font();
                bold.setBold(true);
                EFilter->setItemData(EFilter->count() - 1, bold, Qt::FontRole);
            }
        }
    }
    // After a failed or empty read the combo still offers one entry, the one for all persons.
    if (EFilter->count() == 0)
        EFilter->addItem(u"  wszyscy"_s, FilterAll);
    m_filter = current;
    ApplyPersonFilter();
}

void TFRHR_Choice::SetKontrahFilter(const QString &Value)
{
    // An empty or unchanged value is ignored, so picking the same entry again leaves a kept person
    // visible. A real change forgets the kept person before the rows are tested; otherwise that
    // row would show under the new counterparty as well.
    if (Value.isEmpty() || Value == m_filter)
        return;
    m_filter = Value;
    m_kept.clear();
    ApplyPersonFilter();
}

void TFRHR_Choice::ApplyPersonFilter(const QString &KeepGUID)
{
    // Brings the combo in line with the filter when the value came from elsewhere, such as the
    // remembered view. The index stays as it was if no entry has the value.
    const int index = EFilter->findData(m_filter);
    if (index >= 0)
        EFilter->setCurrentIndex(index);
    if (!m_list)
        return;
    // The row to return to is noted before filtering moves the cursor: the person asked for or,
    // without one, the current row. An empty list gives nothing to locate.
    const QString locate = KeepGUID.isEmpty() ? (m_list->IsEmpty() ? QString() : m_list->FieldByName(u"GUID"_s)->AsString())
                                              : KeepGUID;
    // A call without a GUID leaves the earlier kept person in force; only SetKontrahFilter clears
    // it.
    if (!KeepGUID.isEmpty())
        m_kept = KeepGUID;
    // Filtering is switched off and on because the filter function stays the same while the values
    // it reads have changed. The controls are held off meanwhile, so the grid does not follow the
    // steps between.
    m_list->DisableControls();
    m_list->SetFiltered(false);
    m_list->SetFiltered(true);
    if (!locate.isEmpty())
        m_list->Locate(u"GUID"_s, Variant(locate));
    m_list->EnableControls();
}

void TFRHR_Choice::Search(const QString &Text)
{
    SearchResult->clear();
    const QString text = Text.trimmed();
    // Tested here as well as in the edit's handler, since Search can be called directly. The text
    // is trimmed first, so "a " counts as one character and only hides the results.
    if (text.size() < SearchMinChars) {
        SearchResult->setVisible(false);
        return;
    }
    TParams p;
    // The typed text goes through EscapeLikeLiteral and travels as the parameter :t, never as a
    // part of the statement.
    p.CreateParam(ftString, u"t"_s).SetAsString(EscapeLikeLiteral(text));
    auto rows = choiceOpenBound(u"CALL erp_search_similar('SEARCH_OSOBY_LIKE', :t, '', '', '', '')"_s, &p);
    int shown = 0;
    // The loop accepts a null result, so a failed query ends with no hits and a hidden list. The
    // rows are capped on the client: of 50 returned, the first 20 are shown.
    for (rows ? rows->First() : void(); rows && !rows->Eof() && shown < SearchMaxRows; rows->Next(), ++shown) {
        const QString where = rows->FieldByName(u"AdrSearch"_s)->AsString();
        auto *item = new QListWidgetItem(rows->FieldByName(u"ImionaNazwisko"_s)->AsString() +
                                         (where.isEmpty() ? QString() : u"; "_s + where));
        // The GUID travels with the item, and SearchChosen gets it from there, so two hits with
        // the same text remain distinct.
        item->setData(Qt::UserRole, rows->FieldByName(u"OsobaGUID"_s)->AsString());
        SearchResult->addItem(item);
    }
    SearchResult->setVisible(shown > 0);
}

void TFRHR_Choice::SearchChosen(const QString &GUID)
{
    SearchResult->setVisible(false);
    if (!m_list || GUID.isEmpty())
        return;
    // The person is looked for among the rows the filter lets through. If that fails,
    // ApplyPersonFilter makes this GUID the kept person, filters again and moves to the row; the
    // counterparty filter itself does not change.
    if (!m_list->Locate(u"GUID"_s, Variant(GUID)))
        ApplyPersonFilter(GUID);
    Grid->setFocus();
}

// ------------------------------------------------------------------ a drawer

TFROsobyChoice::TFROsobyChoice(QWidget *owner)
    : TFrame(owner), CaptionLabel(new QLabel(u"Osoby"_s, this)), Grid(new TGridList(this)),
      m_rows(std::make_unique<TClientDataSet>()), m_source(std::make_unique<TDataSource>()), m_pseudoBar(new QWidget(this))
{
    // The drawer's rows live in memory only. The fields can be set up by name only after
    // CreateDataSet has made them from these definitions. Their order matters to AddPerson, which
    // appends values by position.
    m_rows->FieldDefs().Add(u"GUID"_s, ftString, 38);
    m_rows->FieldDefs().Add(u"NazwiskoImie"_s, ftString, 250);
    m_rows->FieldDefs().Add(u"Rodzaj"_s, ftInteger);
    m_rows->CreateDataSet();
    m_rows->FieldByName(u"GUID"_s)->SetVisible(false);
    m_rows->FieldByName(u"Rodzaj"_s)->SetVisible(false);
    m_rows->FieldByName(u"NazwiskoImie"_s)->SetDisplayLabel(u"Osoba..."_s);
    m_rows->FieldByName(u"NazwiskoImie"_s)->SetDisplayWidth(26);
    m_source->SetDataSet(m_rows.get());

    // The caption with small buttons beside it, the rows below: four
    // drawers fit a small screen at a large font.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *header = new QHBoxLayout;
    QFont bold = CaptionLabel->font();
    bold.setBold(true);
    CaptionLabel->setFont(bold);
    header->addWidget(CaptionLabel);
    header->addStretch();
    // The shortcut is limited to this frame and its children, so the four drawers can share Ins
    // and Ctrl+D: the drawer with the focus answers.
    ActionAdd = choiceAction(this, u"Dodaj osobę"_s, QKeySequence(Qt::Key_Insert), Qt::WidgetWithChildrenShortcut);
    ActionDelete = choiceAction(this, u"&Usuń osobę"_s, QKeySequence(Qt::CTRL | Qt::Key_D), Qt::WidgetWithChildrenShortcut);
    const auto small = [this, header](const QString &text, const QString &tip) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        header->addWidget(b);
        return b;
    };
    // These buttons trigger the actions without having them as default actions, which keeps the
    // short "+" and "−" as their text.
    connect(small(u"+"_s, u"Dodaj osobę (Ins)"_s), &QToolButton::clicked, ActionAdd, &QAction::trigger);
    connect(small(u"−"_s, u"Usuń osobę (Ctrl+D)"_s), &QToolButton::clicked, ActionDelete, &QAction::trigger);
    auto *special = new QToolButton(m_pseudoBar);
    special->setText(u"Szczególne"_s);
    special->setToolTip(u"Osoby zastępcze szablonu"_s);
    special->setPopupMode(QToolButton::InstantPopup);
    auto *specialMenu = new QMenu(special);
    special->setMenu(specialMenu);
    auto *pseudo = new QHBoxLayout(m_pseudoBar);
    pseudo->setContentsMargins(0, 0, 0, 0);
    pseudo->addWidget(special);
    header->addWidget(m_pseudoBar);
    m_pseudoBar->setVisible(false);
    // Tokens and captions are parallel lists, so one index has to fit both. Each action captures
    // its own index by value, as the loop variable is gone when the action runs.
    for (int i = 0; i < PseudoOsobaTokens().size(); ++i) {
        QAction *a = choiceAction(this, u"Dodaj \"%1\""_s.arg(PseudoOsobaCaptions().at(i)), QKeySequence(),
                                  Qt::WidgetWithChildrenShortcut);
        PseudoActions << a;
        specialMenu->addAction(a);
        connect(a, &QAction::triggered, this,
                [this, i] { AddPerson(PseudoOsobaTokens().at(i), PseudoOsobaKind, PseudoOsobaCaptions().at(i)); });
    }
    column->addLayout(header);
    Grid->SetOption(dgRowSelect, true);
    Grid->SetOption(dgTitles, false);
    Grid->SetDataSource(m_source.get());
    Grid->OnGetCellParams = [](TGridList *grid, TField *, QColor &, QFont &font) { choiceStyleByKind(grid, font); };
    Grid->setMinimumHeight(Grid->fontMetrics().height() * 3);
    // The drawer's commands on the rows' own menu too.
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The actions already belong to the frame for their shortcuts. They are added to the grid as
    // well because its context menu is built from the grid's own actions.
    Grid->addAction(ActionAdd);
    Grid->addAction(ActionDelete);
    column->addWidget(Grid, 1);
    connect(ActionAdd, &QAction::triggered, this, [this] { AddCurrent(); });
    connect(ActionDelete, &QAction::triggered, this, [this] {
        if (!m_rows->IsEmpty())
            m_rows->Delete();
    });
}

TFROsobyChoice::~TFROsobyChoice()
{
    // As in the list frame, the grid outlives the members, so it is detached before the source and
    // the rows are destroyed.
    Grid->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
}

bool TFROsobyChoice::AddPerson(const QString &GUID, int Kind, const QString &Name)
{
    // The duplicate test walks the whole drawer through Keys(), which puts the cursor back
    // afterwards. An empty GUID is refused too.
    if (GUID.isEmpty() || Keys().contains(GUID))
        return false;
    // The values follow the field definitions (GUID, NazwiskoImie, Rodzaj), not the order of this
    // method's parameters.
    m_rows->AppendRecord({Variant(GUID), Variant(Name), Variant(Kind)});
    return true;
}

void TFROsobyChoice::AddCurrent()
{
    // The source is null until LoadChoice sets it, and also when the list could not be read.
    if (!Source || !Source->Active() || Source->IsEmpty())
        return;
    TField *kind = Source->FindField(u"Rodzaj"_s);
    AddPerson(Source->FieldByName(u"GUID"_s)->AsString(), kind ? kind->AsInteger() : orPerson,
              Source->FieldByName(u"NazwiskoImie"_s)->AsString());
    // The source moves on even when AddPerson refused the row, so a person already in the drawer
    // is stepped over as well.
    if (AdvanceAfterAdd)
        Source->Next();
}

void TFROsobyChoice::LoadFromArray(const QStringList &Keys)
{
    // Here Keys is the parameter, which hides the method of that name. Tokens and empty keys are
    // set aside, because only real GUIDs can be found in osoby.
    QStringList persons;
    for (const QString &key : Keys)
        if (PseudoOsobaIndex(key) < 0 && !key.isEmpty())
            persons << key;
    QHash<QString, std::pair<QString, int>> found;
    // A drawer holding nothing but tokens needs no query.
    if (!persons.isEmpty()) {
        TParams p;
        // All the keys go in one parameter as a JSON array, so the statement stays the same
        // however many there are. It has no condition on deleted or nieaktywny, so a stored person
        // missing from the list on the left can still appear here by name.
        p.CreateParam(ftString, u"k"_s).SetAsString(KeysAsJson(persons));
        if (auto rows = choiceOpenBound(u"SELECT O.GUID, TRIM(IF(O.rodzaj = 0, O.Nazwisko, CONCAT(O.Nazwisko, ' ', O.imiona))) "
                                  "AS NazwiskoImie, O.rodzaj FROM JSON_TABLE(:k, '$[*]' COLUMNS (g VARCHAR(38) PATH "
                                  "'$')) j JOIN osoby O ON O.GUID = j.g"_s,
                                  &p))
            for (rows->First(); !rows->Eof(); rows->Next())
                found.insert(rows->FieldByName(u"GUID"_s)->AsString(),
                             {rows->FieldByName(u"NazwiskoImie"_s)->AsString(),
                              rows->FieldByName(u"rodzaj"_s)->AsInteger()});
    }
    m_rows->DisableControls();
    // A second pass over the keys keeps the caller's order, which the query does not promise. For
    // keys B, token, A and rows read as A, B, the drawer gets B, token, A. The method appends, so
    // the caller clears the drawer first.
    for (const QString &key : Keys) {
        if (const int token = PseudoOsobaIndex(key); token >= 0)
            AddPerson(key, PseudoOsobaKind, PseudoOsobaCaptions().at(token));
        else if (const auto it = found.constFind(key); it != found.cend())
            AddPerson(key, it->second, it->first);
    }
    // The loaded rows become the dataset's starting state and no longer count as changes in its
    // log.
    m_rows->MergeChangeLog();
    m_rows->First();
    m_rows->EnableControls();
}

QStringList TFROsobyChoice::Keys() const
{
    QStringList keys;
    // The method is const, yet walking the rows moves the shared cursor, so the position is saved
    // and restored; otherwise each duplicate test would shift the row selected in the grid.
    const TBookmark keep = m_rows->GetBookmark();
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next())
        keys << m_rows->FieldByName(u"GUID"_s)->AsString();
    if (m_rows->BookmarkValid(keep))
        m_rows->GotoBookmark(keep);
    return keys;
}

// Removes the rows but keeps the fields, so the drawer can be filled again at once.
void TFROsobyChoice::Clear() { m_rows->EmptyDataSet(); }

void TFROsobyChoice::SetCaption(const QString &Caption)
{
    // The caption is repeated in the empty grid's text: for "Odbiorcy" it says Brak osób w
    // szufladzie "Odbiorcy".
    CaptionLabel->setText(Caption);
    Grid->SetEmptyText(u"Brak osób w szufladzie \"%1\""_s.arg(Caption));
}

// Governs the button only; tokens already among the rows stay there.
void TFROsobyChoice::SetPseudoAllowed(bool Allowed) { m_pseudoBar->setVisible(Allowed); }

// ------------------------------------------------------------------ the dialog

QString &TEChoiceOsoby::RememberedView()
{
    // One value for the whole run of the program, returned by reference so that StoreChoice can
    // assign it. "_" means that no view has been stored yet, and LoadChoice then keeps the list's
    // own filter.
    static QString view = u"_"_s;
    return view;
}

TEChoiceOsoby::TEChoiceOsoby(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(u"EChoiceOsoby"_s);
    SetCaption(Caption);
    auto *layout = new QHBoxLayout(ContentArea());
    auto *splitter = new QSplitter(Qt::Horizontal, ContentArea());
    layout->addWidget(splitter);
    auto *left = new QWidget(splitter);
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    FRList = new TFRHR_Choice(left);
    leftColumn->addWidget(FRList, 1);
    auto *addRow = new QGridLayout;
    auto *right = new QWidget(splitter);
    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    static const char *const ordinals[] = {"Dodaj do 1-ej", "Dodaj do 2-ej", "Dodaj do 3-ej", "Dodaj do 4-ej"};
    for (int i = 0; i < 4; ++i) {
        Drawers[i] = new TFROsobyChoice(right);
        Drawers[i]->setObjectName(u"FFROsobyChoice%1"_s.arg(i));
        Drawers[i]->SetCaption(u"Osoby"_s);
        rightColumn->addWidget(Drawers[i], 1);
        // The digit keys have consecutive codes, so i = 0 gives Ctrl+1 and i = 3 gives Ctrl+4.
        // Unlike a drawer's Ins, these keys work wherever the focus is in the window.
        ActionAddTo[i] = choiceAction(this, QString::fromLatin1(ordinals[i]), QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_1 + i))),
                                Qt::WindowShortcut);
        ActionAddTo[i]->setObjectName(u"ActionAddTo%1"_s.arg(i + 1));
        // Two buttons to a row: i = 2 goes to row 1, column 0.
        addRow->addWidget(choiceButton(ActionAddTo[i], left), i / 2, i % 2);
        // Visibility is asked relative to this dialog, so a drawer counts as shown even while a
        // window around it is still hidden. A drawer hidden by LoadChoice takes nothing.
        connect(ActionAddTo[i], &QAction::triggered, this, [this, i] {
            if (Drawers[i]->isVisibleTo(this) && Drawers[i]->isEnabled())
                Drawers[i]->AddCurrent();
        });
    }
    // The empty third column takes the spare width and keeps the buttons together on the left.
    addRow->setColumnStretch(2, 1);
    leftColumn->addLayout(addRow);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    resize(900, 560);
}

TEChoiceOsoby::~TEChoiceOsoby() = default;

void TEChoiceOsoby::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // An ignored key event passes on to the parent widget. Return and the keypad's Enter are
    // separate key codes, so both are listed.
    if (Embedded && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->ignore();
        return;
    }
    TEOkCancelDlg::keyPressEvent(event);
}

void TEChoiceOsoby::LoadChoice(const TChoiceOsoby &Choice)
{
    if (!Choice.Title.isEmpty())
        SetCaption(Caption + u" - \""_s + Choice.Title + u'"');
    // The list is read before the drawers are touched, because they take its dataset as their
    // source below.
    FRList->Load();
    int enabled = 0;
    for (int j = 0; j < 4; ++j) {
        TFROsobyChoice *drawer = Drawers[j];
        // Each drawer is emptied and hidden before its item is looked at, so nothing of an earlier
        // choice remains when the new one has fewer items or a disabled one.
        drawer->Clear();
        drawer->Source = FRList->List();
        drawer->setVisible(false);
        ActionAddTo[j]->setVisible(false);
        if (j >= Choice.Count())
            continue;
        const TOsobaPoziomItem &item = Choice.Item(j);
        drawer->SetCaption(item.Caption);
        drawer->setVisible(item.Enabled);
        ActionAddTo[j]->setVisible(item.Enabled);
        if (item.Enabled) {
            ++enabled;
            drawer->LoadFromArray(item.Persons);
            drawer->SetPseudoAllowed(item.PseudoAllowed);
        }
    }
    // One drawer fills the dialog, and every add moves the list on.
    for (TFROsobyChoice *drawer : Drawers)
        drawer->AdvanceAfterAdd = enabled == 1;
    // Applied after Load, when the combo has its entries and can show the remembered counterparty.
    if (RememberedView() != u"_"_s)
        FRList->SetKontrahFilter(RememberedView());
    FRList->Grid->setFocus();
}

void TEChoiceOsoby::StoreChoice(TChoiceOsoby &Choice) const
{
    // The view is a static, so this const method can change it. It is stored only here, which is
    // why a cancelled dialog leaves it alone.
    RememberedView() = FRList->KontrahFilter();
    // Disabled items and those past the shown levels keep the persons they had, since no drawer
    // displayed them.
    for (int j = 0; j < std::min(Choice.Count(), TChoiceOsoby::MaxShownLevels); ++j) {
        TOsobaPoziomItem &item = Choice.Item(j);
        if (!item.Enabled)
            continue;
        item.Persons.clear();
        for (const QString &key : Drawers[j]->Keys())
            if (!item.Persons.contains(key))
                item.Persons << key;
    }
}

bool ChoosePersons(TChoiceOsoby &Choice)
{
    TEChoiceOsoby dialog;
    dialog.LoadChoice(Choice);
    // A cancel leaves before StoreChoice, so neither the choice nor the remembered view changes.
    if (!dialog.Execute())
        return false;
    dialog.StoreChoice(Choice);
    return true;
}

TEChoiceOsoby *EmbedChoosePersons(const QString &Name, QWidget *Panel)
{
    auto *chooser = new TEChoiceOsoby(Panel);
    chooser->setObjectName(Name);
    // A dialog is a window of its own even with a parent; these flags make it an ordinary child
    // drawn inside Panel.
    chooser->setWindowFlags(Qt::Widget);
    chooser->Embedded = true;
    chooser->CBBottom->setVisible(false);
    // Without a layout in Panel the chooser is still its child, but placing and sizing it is left
    // to the caller. With a null Panel it has no parent, and the caller owns it.
    if (QLayout *layout = Panel ? Panel->layout() : nullptr)
        layout->addWidget(chooser);
    return chooser;
}
