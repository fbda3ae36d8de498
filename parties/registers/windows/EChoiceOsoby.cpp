/*
 * Lets the user pick persons and groups, either one of them in a search window or several into up
 * to four drawers of a dialog that can also be embedded in a panel. TFRHR_Choice loads the active
 * persons once into a client dataset and narrows it in memory by phrase and counterparty view.
 * Each drawer keeps its own small dataset of picked keys and copies the list's current row into
 * it. LoadChoice fills the list and the drawers from a TChoiceOsoby, and StoreChoice writes the
 * drawers back after OK; the last counterparty view is remembered between openings.
 */
#include "parties/registers/windows/EChoiceOsoby.h"

#include "parties/persons/ChoiceOsoby.h"
#include "parties/persons/GrupyHR.h"
#include "parties/persons/PersonRecord.h"
#include "parties/persons/PersonsLogging_p.h"
#include "parties/registers/windows/DBPlacesHR.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "parties/persons/ShellHR.h"
#include "bases/DBPlaces.h"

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
#include <QGroupBox>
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
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Returns nullptr both without a connection, silently, and after a failed query, whose error is
// reported to the user here. Callers therefore test the pointer and carry on with no rows, and
// need no handler of their own for an Exception from the query.
std::unique_ptr<TClientDataSet> choiceOpenBound(const QString &sql, const TParams *params = nullptr)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return nullptr;
    try {
        return work->OpenQueryOwned(sql, params);
    } catch (const Exception &e) {
        ScreenErrorReport(u"Nie udało się odczytać listy osób."_s, &e);
        return nullptr;
    }
}

// Groups bold, pseudo-persons underlined.
void choiceStyleByKind(TGridList *grid, QFont &font)
{
    TDataSet *ds = grid->DataSet();
    TField *kind = ds ? ds->FindField(u"Rodzaj"_s) : nullptr;
    // A dataset without the Rodzaj column leaves the grid's font as it is.
    if (!kind)
        return;
    font.setBold(kind->AsInteger() == orGroup);
    font.setUnderline(kind->AsInteger() == PseudoOsobaKind);
}

QAction *choiceAction(QWidget *owner, const QString &text, const QKeySequence &key, Qt::ShortcutContext context)
{
    auto *a = new QAction(text, owner);
    // A shortcut works only while its action belongs to a widget, hence the addAction below even
    // for actions that no menu shows. An empty key leaves the action without a shortcut, and its
    // context is then not set either.
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(context);
    }
    owner->addAction(a);
    return a;
}

QToolButton *choiceButton(QAction *a, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The list's columns; the list reads the active persons and groups, a
// refresh one of them by its key.
const QString ChoicePersonsSelect =
    u"SELECT O.GUID, IF(O.rodzaj = 0, 'Grupa', O.idnuser) AS Nick, O.idnuser, "
    "TRIM(CONCAT(IF(O.rodzaj = 0, O.Nazwisko, CONCAT(O.Nazwisko, ' ', O.imiona)), ' ', "
    "IF(O.rodzaj = 0, CONCAT('(', IFNULL(GC.ile, 0), ')'), ''))) AS NazwiskoImie, O.rodzaj AS Rodzaj, "
    "O.kontrGUID AS KontrGUID, O.pracownik, IFNULL(K.symbol, '') AS Symbol, O.Nazwisko, O.imiona AS Imiona, "
    "IFNULL(O.nazwa_dzialu, '') AS nazwa_dzialu, "
    "IFNULL((SELECT MIN(c.adres) FROM kontakty c WHERE c.osobaGUID = O.GUID AND c.typ_medium = 3), '') AS mail1 "
    "FROM osoby O LEFT JOIN kontrah K ON K.GUID = O.kontrGUID AND O.kontrGUID <> '' "
    "LEFT JOIN (SELECT grupaGUID, COUNT(*) - 1 AS ile FROM grupy_osob GROUP BY grupaGUID) GC ON GC.grupaGUID = O.GUID "_s;
// Groups get the Nick 'Grupa', so they sort next to each other among the logins and then by
// idnuser. This statement and the one for a single person share the same select, which lets
// RefreshPerson copy a fresh row into the list field by field.
const QString ChoicePersonsSQL = ChoicePersonsSelect + u"WHERE O.deleted = 0 AND O.nieaktywny = 0 ORDER BY Nick, O.idnuser"_s;
const QString ChoicePersonSQL =
    ChoicePersonsSelect + u"WHERE O.GUID = :g AND O.deleted = 0 AND O.nieaktywny = 0"_s;

// The chooser's counterparty views as the person place names them.
QString placeKontrahView(const QString &view)
{
    // An empty view counts as all persons. A value that is neither of the two built-in views is a
    // counterparty's GUID and passes through unchanged.
    if (view.isEmpty() || view == TFRHR_Choice::FilterAll)
        return KontrahFilterAll;
    if (view == TFRHR_Choice::FilterOur)
        return KontrahFilterOwnFirm;
    return view;
}

}   // namespace

// Returned by reference, so a caller can put another editor in place of the default one. GUID
// works both ways: for pemNew it comes in as the chooser's current counterparty view and goes out
// as the new person's key, while for pemEdit it is the key of the person to edit. False means that
// nothing was saved or that there is no person place.
TChoicePersonEditor &ChoicePersonEditor()
{
    static TChoicePersonEditor editor = [](int Mode, QString &GUID) {
        TDBPlacesHR *place = PlaceHR();
        if (!place)
            return false;
        if (Mode == pemNew) {
            if (!place->GUI_NewPersonFor(placeKontrahView(GUID)))
                return false;
            GUID = place->EditedKey();
            return true;
        }
        return !GUID.isEmpty() && place->GUI_Edit(Variant(GUID), pemEdit, Variant(), 0);
    };
    return editor;
}

// ------------------------------------------------------------------ the list

TFRHR_Choice::TFRHR_Choice(QWidget *owner, bool WithRepresentative)
    : TFrame(owner), EFilter(new QComboBox(this)), PhraseEdit(new QLineEdit(this)), PhraseTimer(new QTimer(this)),
      SearchEdit(new QLineEdit(this)), SearchResult(new QListWidget(this)), Grid(new TGridList(this)),
      SearchTimer(new QTimer(this)), m_source(std::make_unique<TDataSource>()), m_searchRow(new QWidget(this)),
      m_filterBar(new QGroupBox(u"Filtracja"_s, this)), m_column(new QVBoxLayout(this))
{
    setObjectName(u"FRHR_Choice"_s);
    m_column->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    auto *filterLabel = new QLabel(u"Kontrahent:"_s, this);
    filterLabel->setBuddy(EFilter);
    EFilter->setObjectName(u"EFilter"_s);
    EFilter->setMinimumContentsLength(10);
    EFilter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bar->addWidget(filterLabel);
    bar->addWidget(EFilter, 1);
    ActionNewRepresentative = choiceAction(this, u"Nowy &reprezentant"_s, QKeySequence(), Qt::WidgetWithChildrenShortcut);
    ActionNewRepresentative->setObjectName(u"ActionNewRepresentative"_s);
    ActionNewRepresentative->setToolTip(u"Osoba reprezentująca wybranego kontrahenta (tworzona, gdy jej nie ma)"_s);
    ActionNewRepresentative->setVisible(WithRepresentative);
    if (WithRepresentative)
        bar->addWidget(choiceButton(ActionNewRepresentative, this));
    m_column->addLayout(bar);

    // The phrase over the loaded list.
    auto *phraseLabel = new QLabel(PhraseCaption, this);
    phraseLabel->setBuddy(PhraseEdit);
    PhraseEdit->setObjectName(u"EFraza"_s);
    PhraseEdit->setClearButtonEnabled(true);
    m_column->addWidget(phraseLabel);
    m_column->addWidget(PhraseEdit);
    PhraseTimer->setSingleShot(true);
    PhraseTimer->setInterval(PhraseDelayMs);
    // Each change restarts the single-shot timer, so the list is filtered once typing pauses and
    // not on every letter. Return does not wait: ApplyPhrase stops the timer and filters at once.
    connect(PhraseEdit, &QLineEdit::textChanged, PhraseTimer, qOverload<>(&QTimer::start));
    connect(PhraseTimer, &QTimer::timeout, this, [this] { ApplyPhrase(PhraseEdit->text()); });
    connect(PhraseEdit, &QLineEdit::returnPressed, this, [this] {
        ApplyPhrase(PhraseEdit->text());
        Grid->setFocus();
    });

    // The similar-name search: its line and its rows move between the bar
    // above the list and the place below it.
    m_filterBar->setObjectName(u"Filtracja"_s);
    auto *filterColumn = new QVBoxLayout(m_filterBar);
    filterColumn->setContentsMargins(4, 2, 4, 4);
    m_column->addWidget(m_filterBar);
    auto *searchColumn = new QVBoxLayout(m_searchRow);
    searchColumn->setContentsMargins(0, 0, 0, 0);
    auto *search = new QHBoxLayout;
    auto *searchLabel = new QLabel(u"Szukaj &osoby:"_s, m_searchRow);
    searchLabel->setBuddy(SearchEdit);
    SearchEdit->setObjectName(u"SearchEdit"_s);
    // The line was created as a child of the frame. Under m_searchRow it moves and hides together
    // with the row when placeSearch changes the mode.
    SearchEdit->setParent(m_searchRow);
    SearchEdit->setPlaceholderText(u"nazwisko, imię lub login (od dwóch znaków)"_s);
    search->addWidget(searchLabel);
    search->addWidget(SearchEdit, 1);
    searchColumn->addLayout(search);
    SearchResult->setObjectName(u"SearchResult"_s);
    SearchResult->setParent(m_searchRow);
    SearchResult->setVisible(false);
    SearchResult->setMaximumHeight(SearchResult->fontMetrics().height() * 7);
    searchColumn->addWidget(SearchResult);

    Grid->setObjectName(u"GridOsoby"_s);
    Grid->SetOption(dgRowSelect, true);
    Grid->SetEmptyText(u"Brak osób"_s);
    Grid->SetDataSource(m_source.get());
    Grid->OnGetCellParams = [](TGridList *grid, TField *, QColor &, QFont &font) { choiceStyleByKind(grid, font); };
    // In the search mode a key typed in the list opens the search with it.
    Grid->OnKeyPress = [this](TGridList *, QKeyEvent *event, bool &handled) {
        const QString text = event->text();
        const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Shift is not among the tested modifiers, so capital letters open the search too, while
        // Ctrl, Alt and Meta combinations stay free for shortcuts. A space or a control key such
        // as Enter is left to the grid.
        if (!SearchInList() || mods != Qt::NoModifier || text.isEmpty() || !text.at(0).isPrint() ||
            text.at(0).isSpace())
            return;
        m_searchRow->setVisible(true);
        // setText does not emit textEdited, so the signal is emitted by hand below; without it the
        // first letter would not go through the handler that checks the length and starts
        // SearchTimer.
        SearchEdit->setText(text);
        SearchEdit->setFocus();
        Q_EMIT SearchEdit->textEdited(text);
        handled = true;
    };
    m_column->addWidget(Grid, 1);

    ActionSearchInList = choiceAction(this, u"Szukanie w liście osób"_s, QKeySequence(), Qt::WidgetWithChildrenShortcut);
    ActionSearchInList->setObjectName(u"ActionSearchInList"_s);
    ActionSearchInList->setCheckable(true);
    ActionSearchInList->setChecked(true);
    ActionSearchSpecial =
        choiceAction(this, u"Szukaj specjalnie"_s, QKeySequence(Qt::Key_F3), Qt::WidgetWithChildrenShortcut);
    ActionSearchSpecial->setObjectName(u"ActionSearchSpecial"_s);
    ActionSearchInList->setIconText(u"W liście"_s);
    ActionSearchInList->setToolTip(u"Szukanie w liście osób: klawisz wpisany w liście otwiera szukanie osoby"_s);
    bar->addWidget(choiceButton(ActionSearchInList, this));
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    Grid->addAction(ActionSearchInList);
    Grid->addAction(ActionSearchSpecial);
    connect(ActionSearchInList, &QAction::toggled, this, [this] { placeSearch(); });
    connect(ActionSearchSpecial, &QAction::triggered, this, [this] {
        m_searchRow->setVisible(true);
        SearchEdit->setFocus();
        SearchEdit->selectAll();
    });
    // The action was checked before toggled was connected, so the first layout has to be made by a
    // direct call.
    placeSearch();

    SearchTimer->setSingleShot(true);
    SearchTimer->setInterval(SearchDelayMs);
    connect(SearchTimer, &QTimer::timeout, this, [this] { Search(SearchEdit->text()); });
    connect(SearchEdit, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The pending search is stopped first. Otherwise shortening the text below SearchMinChars
        // would clear the rows, and the old timer would still fire after that.
        SearchTimer->stop();
        if (text.trimmed().size() < SearchMinChars) {
            SearchResult->clear();
            SearchResult->setVisible(false);
            return;
        }
        SearchTimer->start();
    });
    // Where the platform activates items on a single click, both signals arrive for one click.
    // SearchChosen hides the rows but does not delete them, so the second call still gets a live
    // item and merely locates the same person again.
    connect(SearchResult, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { SearchChosen(item->data(Qt::UserRole).toString()); });
    connect(SearchResult, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { SearchChosen(item->data(Qt::UserRole).toString()); });
    // Down moves into the rows found, Esc closes the search below the list.
    SearchEdit->installEventFilter(this);
    // activated comes from the user's choice and not from setCurrentIndex, so ApplyPersonFilter
    // can move the combo without calling back into this handler.
    connect(EFilter, &QComboBox::activated, this,
            [this](int index) { SetKontrahFilter(EFilter->itemData(index).toString()); });
    // The counterparty chosen in the register's choice window, and the
    // filter's combo focused from the keyboard.
    ActionChooseKontrah =
        choiceAction(this, u"Wybór kontrahenta"_s, QKeySequence(Qt::CTRL | Qt::Key_K), Qt::WidgetWithChildrenShortcut);
    ActionChooseKontrah->setObjectName(u"ActionChooseKontrah"_s);
    auto *choose = choiceButton(ActionChooseKontrah, this);
    // The button's own text replaces the one taken from the action. It is set after choiceButton,
    // because setDefaultAction copies the action's text over it.
    choose->setText(u"…"_s);
    choose->setToolTip(u"Wybór kontrahenta (Ctrl+K)"_s);
    bar->insertWidget(bar->indexOf(EFilter) + 1, choose);
    ActionSelectKontrah = choiceAction(this, u"Selekcja kontrahenta"_s, QKeySequence(Qt::ALT | Qt::Key_W),
                                       Qt::WidgetWithChildrenShortcut);
    connect(ActionSelectKontrah, &QAction::triggered, EFilter, [this] { EFilter->setFocus(); });
    connect(ActionChooseKontrah, &QAction::triggered, this, [this] {
        TDBPlacesKontrahent *kontrah = PlaceKontrahent();
        // The choice window starts on the current counterparty. The two built-in views are not
        // counterparties, so they pass an empty key.
        Variant key(m_filter == FilterAll || m_filter == FilterOur ? QString() : m_filter);
        if (!kontrah || !kontrah->GUI_Choice(key, u"Wybierz kontrahenta"_s) || VarToStr(key).isEmpty())
            return;
        const QString chosen = VarToStr(key);
        // A counterparty not yet offered by the combo is added under its display text, because
        // ApplyPersonFilter finds the entry to show by this data value.
        if (EFilter->findData(chosen) < 0) {
            QString name;
            kontrah->GetKeyDisplayText(key, name);
            EFilter->addItem(name, chosen);
        }
        SetKontrahFilter(chosen);
    });
    ActionNewPerson = choiceAction(this, u"Nowa osoba"_s, QKeySequence(), Qt::WidgetWithChildrenShortcut);
    ActionNewPerson->setObjectName(u"ActionNewPerson"_s);
    ActionProperties = choiceAction(this, u"Właściwości"_s, QKeySequence(), Qt::WidgetWithChildrenShortcut);
    ActionProperties->setObjectName(u"ActionProperties"_s);
    Grid->addAction(ActionNewPerson);
    Grid->addAction(ActionProperties);
    // Without the representative button the double click is left to the owner: TESearchOsoba uses
    // it to accept the row, where here it would open the person's properties.
    if (WithRepresentative)
        connect(Grid, &QAbstractItemView::doubleClicked, ActionProperties, &QAction::trigger);
    connect(ActionNewPerson, &QAction::triggered, this, [this] { EditPerson(true); });
    connect(ActionProperties, &QAction::triggered, this, [this] { EditPerson(false); });
    connect(ActionNewRepresentative, &QAction::triggered, this, [this] {
        TDBPlacesHR *place = PlaceHR();
        // A representative belongs to one counterparty, so the two built-in views, which name
        // none, do nothing.
        if (!place || m_filter == FilterAll || m_filter == FilterOur)
            return;
        QString person;
        place->GetRepresentative(m_filter, person);
        Load();
        ApplyPersonFilter(person);
    });
}

// Handles two keys typed in the search line and returns true for them, which keeps them from the
// line itself and from the widgets above it. Esc is taken only while the search sits below the
// list and is shown; in the bar above the list it goes on to the usual handling.
bool TFRHR_Choice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SearchEdit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Down && SearchResult->isVisible() && SearchResult->count() > 0) {
            SearchResult->setCurrentRow(0);
            SearchResult->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Escape && SearchInList() && m_searchRow->isVisible()) {
            // A search still waiting on the timer would otherwise bring the rows back after the
            // user has closed the line.
            SearchTimer->stop();
            SearchResult->setVisible(false);
            m_searchRow->setVisible(false);
            Grid->setFocus();
            return true;
        }
    }
    return TFrame::eventFilter(watched, event);
}

// Moves the one search row between two layouts. It is taken out of both first, whichever holds it,
// as removing a widget from a layout that does not have it changes nothing. The mode also decides
// who gets letters typed in the grid: the OnKeyPress handler, or the grid's own incremental search
// when IncSearchField is set.
void TFRHR_Choice::placeSearch()
{
    const bool inList = SearchInList();
    m_column->removeWidget(m_searchRow);
    if (QLayout *bar = m_filterBar->layout())
        bar->removeWidget(m_searchRow);
    if (inList) {
        // Below the list, shown once a key is typed in it.
        m_column->insertWidget(m_column->indexOf(Grid) + 1, m_searchRow);
        // On a change of mode the row stays open only when the user is in the middle of a search,
        // that is, with text in the line and the focus on it.
        m_searchRow->setVisible(!SearchEdit->text().isEmpty() && SearchEdit->hasFocus());
        Grid->IncSearchField.clear();
    } else {
        m_filterBar->layout()->addWidget(m_searchRow);
        m_searchRow->setVisible(true);
        // The list's own search on typing, in the NICK column.
        Grid->IncSearchField = u"Nick"_s;
    }
    m_filterBar->setVisible(!inList);
    ActionSearchSpecial->setVisible(!inList);
    ActionSearchSpecial->setEnabled(!inList);
}

void TFRHR_Choice::SetSearchInList(bool On) { ActionSearchInList->setChecked(On); }

bool TFRHR_Choice::SearchInList() const { return ActionSearchInList->isChecked(); }

// Splits a list such as "Nazwisko; Imiona" into the field names "Nazwisko" and "Imiona". The
// change takes effect at the next filtering, as nothing is filtered again here.
void TFRHR_Choice::SetPhraseFields(const QString &Fields)
{
    m_phraseFields = Fields.split(u';', Qt::SkipEmptyParts);
    for (QString &f : m_phraseFields)
        f = f.trimmed();
}

// A phrase shorter than SearchMinChars lets each row through. From that length on, one listed
// field containing the phrase in either letter case is enough. A field name the dataset does not
// have is skipped, and with no fields set a long enough phrase hides the whole list.
bool TFRHR_Choice::phrasePasses(TDataSet *ds) const
{
    if (m_phrase.size() < SearchMinChars)
        return true;
    for (const QString &name : m_phraseFields)
        if (TField *f = ds->FindField(name); f && f->AsString().contains(m_phrase, Qt::CaseInsensitive))
            return true;
    return false;
}

void TFRHR_Choice::ApplyPhrase(const QString &Phrase)
{
    PhraseTimer->stop();
    const QString phrase = Phrase.trimmed();
    // Compared after trimming, so a space added at the end does not filter the list again.
    if (phrase == m_phrase)
        return;
    m_phrase = phrase;
    // A phrase searches every counterparty's persons.
    if (m_phrase.size() >= SearchMinChars) {
        // The view is set directly and not through SetKontrahFilter, which would filter the list a
        // second time. The call below also moves the combo to the new view.
        m_filter = FilterAll;
        m_kept.clear();
    }
    ApplyPersonFilter();
}

void TFRHR_Choice::ResetPhrase()
{
    PhraseTimer->stop();
    {
        // With its signals on, clearing the line would start PhraseTimer again right after it was
        // stopped.
        const QSignalBlocker quiet(PhraseEdit);
        PhraseEdit->clear();
    }
    // A phrase typed but not yet applied has left m_phrase empty, so stopping the timer and
    // clearing the line is all it needs.
    if (m_phrase.isEmpty())
        return;
    m_phrase.clear();
    ApplyPersonFilter();
}

// Searches the rows that pass the current filter, so false can also mean that the person is in the
// list but hidden. SearchChosen and SearchPerson rely on this to decide when to widen the filter.
bool TFRHR_Choice::LocatePerson(const QString &GUID)
{
    return m_list && !GUID.isEmpty() && m_list->Locate(u"GUID"_s, Variant(GUID));
}

// Brings one row up to date without loading the whole list again. No dataset means the query could
// not run, and the list stays as it was; an empty one means the person is now deleted or inactive,
// and the row is removed. Otherwise the row is overwritten, or appended when the person is new to
// the list.
void TFRHR_Choice::RefreshPerson(const QString &GUID)
{
    if (!m_list || GUID.isEmpty())
        return;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetAsString(GUID);
    auto row = choiceOpenBound(ChoicePersonSQL, &p);
    if (!row)
        return;
    m_list->DisableControls();
    // The guard enables the controls again even when an edit or a post throws.
    const auto enable = qScopeGuard([this] { m_list->EnableControls(); });
    // With the filter on, Locate would miss a hidden person, and the row would be appended a
    // second time.
    m_list->SetFiltered(false);
    const bool there = m_list->Locate(u"GUID"_s, Variant(GUID));
    if (row->IsEmpty()) {
        if (there)
            m_list->Delete();
    } else {
        if (there)
            m_list->Edit();
        else
            m_list->Append();
        for (int i = 0; i < m_list->FieldCount(); ++i) {
            TField *f = m_list->Fields()[i];
            // Matched by name, so the order of the columns does not matter, and a field the fresh
            // row lacks keeps its value.
            if (TField *source = row->FindField(f->FieldName()))
                f->SetValue(source->Value());
        }
        m_list->Post();
    }
    // The list is a local copy, so its edits are folded into the loaded data and do not pile up as
    // pending changes.
    m_list->MergeChangeLog();
    m_list->SetFiltered(true);
}

bool TFRHR_Choice::EditPerson(bool New)
{
    QString guid;
    // For a new person the editor receives the current view, from which it can take the
    // counterparty, and overwrites guid with the new key. Everything after the call relies on that
    // new value.
    if (New)
        guid = m_filter;
    else if (m_list && m_list->Active() && !m_list->IsEmpty())
        guid = m_list->FieldByName(u"GUID"_s)->AsString();
    else
        return false;
    if (!ChoicePersonEditor() || !ChoicePersonEditor()(New ? pemNew : pemEdit, guid) || guid.isEmpty())
        return false;
    RefreshPerson(guid);
    // Passing the key makes the filter keep this person visible even when the counterparty view
    // would hide it, for instance a new person saved under another counterparty.
    ApplyPersonFilter(guid);
    Grid->setFocus();
    return true;
}

TFRHR_Choice::~TFRHR_Choice()
{
    // The members are destroyed before the child widgets, so the grid would still point to a freed
    // data source if it were not detached here.
    Grid->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
}

void TFRHR_Choice::Load()
{
    // The assignment below frees the previous dataset, so the source lets go of it first. When the
    // query fails m_list is nullptr, which the other methods test for.
    m_source->SetDataSet(nullptr);
    m_list = choiceOpenBound(ChoicePersonsSQL);
    if (!m_list)
        return;
    // All columns are hidden first and three are then shown. The hidden ones are still needed: the
    // filter, the phrase, the row styles and the drawers read them.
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
    // The tests run in a fixed order: the phrase, the kept person, the view. With the view on
    // counterparty A, a person of B is hidden unless it is the kept one, and a phrase that does
    // not match hides even the kept one. The handler reads the members at each call, so a change
    // to them needs only a new filtering pass.
    m_list->OnFilterRecord = [this](TDataSet *ds, bool &accept) {
        if (!phrasePasses(ds)) {
            accept = false;
            return;
        }
        const QString guid = ds->FieldByName(u"GUID"_s)->AsString();
        if (!m_kept.isEmpty() && guid == m_kept) {
            accept = true;
            return;
        }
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
            // The two built-in views show their symbol alone; a counterparty shows the symbol and
            // the name.
            EFilter->addItem(guid == FilterAll || guid == FilterOur ? symbol : symbol + u"  "_s + name, guid);
            if (filters->FieldByName(u"IleOsob"_s)->AsInteger() == 0) {
                QFont bold = EFilter->font();
                bold.setBold(true);
                EFilter->setItemData(EFilter->count() - 1, bold, Qt::FontRole);
            }
        }
    }
    // When the query fails or returns nothing, the combo still offers the view of all persons.
    if (EFilter->count() == 0)
        EFilter->addItem(u"  wszyscy"_s, FilterAll);
    m_filter = current;
    // Nothing has switched the new dataset's filter on so far; this call does, and it also selects
    // the current view in the refilled combo.
    ApplyPersonFilter();
}

void TFRHR_Choice::SetKontrahFilter(const QString &Value)
{
    if (Value.isEmpty() || Value == m_filter)
        return;
    m_filter = Value;
    // The exception made for a kept person belongs to the view it was made in, so choosing another
    // view drops it.
    m_kept.clear();
    ApplyPersonFilter();
}

// Runs the filter again after a change of phrase, view or kept person, and tries to stay on the
// same row. KeepGUID names a person to stand on and to exempt from the counterparty view. An empty
// one leaves an earlier exemption in force and returns to the row that was current.
void TFRHR_Choice::ApplyPersonFilter(const QString &KeepGUID)
{
    const int index = EFilter->findData(m_filter);
    if (index >= 0)
        EFilter->setCurrentIndex(index);
    if (!m_list)
        return;
    const QString locate = KeepGUID.isEmpty() ? (m_list->IsEmpty() ? QString() : m_list->FieldByName(u"GUID"_s)->AsString())
                                              : KeepGUID;
    if (!KeepGUID.isEmpty())
        m_kept = KeepGUID;
    m_list->DisableControls();
    // The dataset cannot see that the members read by the filter handler have changed. Switching
    // the filter off and on makes it test each row again.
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
    if (text.size() < SearchMinChars) {
        SearchResult->setVisible(false);
        return;
    }
    TParams p;
    p.CreateParam(ftString, u"t"_s).SetAsString(EscapeLikeLiteral(text));
    auto rows = choiceOpenBound(u"CALL erp_search_similar('SEARCH_OSOBY_LIKE', :t, '', '', '', '')"_s, &p);
    int shown = 0;
    // A failed query gives a null rows: the loop is skipped, shown stays 0 and the result list is
    // hidden. The same counter ends the loop at SearchMaxRows.
    for (rows ? rows->First() : void(); rows && !rows->Eof() && shown < SearchMaxRows; rows->Next(), ++shown) {
        const QString where = rows->FieldByName(u"AdrSearch"_s)->AsString();
        auto *item = new QListWidgetItem(rows->FieldByName(u"ImionaNazwisko"_s)->AsString() +
                                         (where.isEmpty() ? QString() : u"; "_s + where));
        // The key travels with the item, so the click handlers can pass it on without the dataset,
        // which is gone by then.
        item->setData(Qt::UserRole, rows->FieldByName(u"OsobaGUID"_s)->AsString());
        SearchResult->addItem(item);
    }
    SearchResult->setVisible(shown > 0);
}

void TFRHR_Choice::SearchChosen(const QString &GUID)
{
    SearchResult->setVisible(false);
    if (SearchInList())
        m_searchRow->setVisible(false);
    if (!m_list || GUID.isEmpty())
        return;
    // The filters are loosened step by step. First the person is looked for as things stand, then
    // with the phrase dropped, and last with the person exempted from the counterparty view, which
    // itself stays selected. A person outside the loaded list, such as an inactive one, is not
    // found, and the cursor is not moved to it.
    if (!LocatePerson(GUID)) {
        // The phrase may hide the person as the counterparty filter may.
        ResetPhrase();
        if (!LocatePerson(GUID))
            ApplyPersonFilter(GUID);
    }
    Grid->setFocus();
}

// ------------------------------------------------------------------ a drawer

TFROsobyChoice::TFROsobyChoice(QWidget *owner)
    : TFrame(owner), CaptionLabel(new QLabel(u"Osoby"_s, this)), Grid(new TGridList(this)),
      m_rows(std::make_unique<TClientDataSet>()), m_source(std::make_unique<TDataSource>()), m_pseudoBar(new QWidget(this))
{
    // The rows live in memory only. GUID holds a person's or group's key or one of the
    // pseudo-person tokens, and Rodzaj tells them apart.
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
    ActionAdd = choiceAction(this, u"Dodaj osobę"_s, QKeySequence(Qt::Key_Insert), Qt::WidgetWithChildrenShortcut);
    ActionDelete = choiceAction(this, u"&Usuń osobę"_s, QKeySequence(Qt::CTRL | Qt::Key_D), Qt::WidgetWithChildrenShortcut);
    const auto small = [this, header](const QString &text, const QString &tip) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        header->addWidget(b);
        return b;
    };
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
    // Tokens and captions are two lists matched by index, so they must keep the same length and
    // order.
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
    Grid->addAction(ActionAdd);
    Grid->addAction(ActionDelete);
    ActionProperties = choiceAction(this, u"Właściwości"_s, QKeySequence(), Qt::WidgetWithChildrenShortcut);
    Grid->addAction(ActionProperties);
    connect(ActionProperties, &QAction::triggered, this, [this] { EditCurrent(); });
    connect(Grid, &QAbstractItemView::doubleClicked, ActionProperties, &QAction::trigger);
    column->addWidget(Grid, 1);
    connect(ActionAdd, &QAction::triggered, this, [this] { AddCurrent(); });
    connect(ActionDelete, &QAction::triggered, this, [this] {
        if (!m_rows->IsEmpty())
            m_rows->Delete();
    });
    // "Właściwości" is offered while the drawer has rows.
    m_rows->AfterPost = m_rows->AfterDelete = [this](TDataSet *) { updateActions(); };
    // The handlers above run on later posts and deletes, so the state of the still empty drawer is
    // set by hand.
    updateActions();
}

void TFROsobyChoice::updateActions() { ActionProperties->setVisible(m_rows->Active() && !m_rows->IsEmpty()); }

// Edits the person on the current row and then reads the name and kind again, as the edit may have
// changed them. Pseudo-persons have no record to edit and give false. The result reports the edit
// itself: it is true even when the row could not be read again.
bool TFROsobyChoice::EditCurrent()
{
    if (m_rows->IsEmpty() || m_rows->FieldByName(u"Rodzaj"_s)->AsInteger() == PseudoOsobaKind)
        return false;
    QString guid = m_rows->FieldByName(u"GUID"_s)->AsString();
    // The editor takes the key by reference and may change it, so the original is kept for finding
    // the row.
    const QString edited = guid;
    if (!ChoicePersonEditor() || !ChoicePersonEditor()(pemEdit, guid))
        return false;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetAsString(edited);
    if (auto row = choiceOpenBound(u"SELECT TRIM(IF(rodzaj = 0, Nazwisko, CONCAT(Nazwisko, ' ', imiona))) AS "
                                   "NazwiskoImie, rodzaj FROM osoby WHERE GUID = :g"_s,
                                   &p);
        row && !row->IsEmpty() && m_rows->Locate(u"GUID"_s, Variant(edited))) {
        m_rows->Edit();
        m_rows->FieldByName(u"NazwiskoImie"_s)->SetAsString(row->FieldByName(u"NazwiskoImie"_s)->AsString());
        m_rows->FieldByName(u"Rodzaj"_s)->SetAsInteger(row->FieldByName(u"rodzaj"_s)->AsInteger());
        m_rows->Post();
    }
    return true;
}

TFROsobyChoice::~TFROsobyChoice()
{
    Grid->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
}

// Refuses an empty key and one the drawer already has, so each key appears at most once. The check
// walks the rows through Keys, which puts the cursor back.
bool TFROsobyChoice::AddPerson(const QString &GUID, int Kind, const QString &Name)
{
    if (GUID.isEmpty() || Keys().contains(GUID))
        return false;
    m_rows->AppendRecord({Variant(GUID), Variant(Name), Variant(Kind)});
    return true;
}

void TFROsobyChoice::AddCurrent()
{
    if (!Source || !Source->Active() || Source->IsEmpty())
        return;
    // A source without the kind column is taken to list plain persons.
    TField *kind = Source->FindField(u"Rodzaj"_s);
    AddPerson(Source->FieldByName(u"GUID"_s)->AsString(), kind ? kind->AsInteger() : orPerson,
              Source->FieldByName(u"NazwiskoImie"_s)->AsString());
    // The list moves on even when the person was refused as a duplicate.
    if (AdvanceAfterAdd)
        Source->Next();
}

// Turns stored keys back into rows with one query for all persons and keeps the order of Keys.
// Pseudo-person tokens get their captions locally and are left out of the query. A key with no
// person is skipped: A, a token and B, with B not in osoby, give two rows. The query does not test
// for deleted or inactive persons, so those stay in the drawer although the list does not offer
// them. Rows already present are kept, so the caller clears the drawer first.
void TFROsobyChoice::LoadFromArray(const QStringList &Keys)
{
    QStringList persons;
    for (const QString &key : Keys)
        if (PseudoOsobaIndex(key) < 0 && !key.isEmpty())
            persons << key;
    QHash<QString, std::pair<QString, int>> found;
    if (!persons.isEmpty()) {
        TParams p;
        // The keys are bound as one JSON parameter, so the statement stays the same for any number
        // of them.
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
    for (const QString &key : Keys) {
        if (const int token = PseudoOsobaIndex(key); token >= 0)
            AddPerson(key, PseudoOsobaKind, PseudoOsobaCaptions().at(token));
        else if (const auto it = found.constFind(key); it != found.cend())
            AddPerson(key, it->second, it->first);
    }
    m_rows->MergeChangeLog();
    m_rows->First();
    m_rows->EnableControls();
}

// Returns the keys in row order. Reading them moves the cursor even though the method is const, so
// the position is saved and restored; the bookmark is checked first because an empty drawer has no
// row to return to.
QStringList TFROsobyChoice::Keys() const
{
    QStringList keys;
    const TBookmark keep = m_rows->GetBookmark();
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next())
        keys << m_rows->FieldByName(u"GUID"_s)->AsString();
    if (m_rows->BookmarkValid(keep))
        m_rows->GotoBookmark(keep);
    return keys;
}

void TFROsobyChoice::Clear()
{
    m_rows->EmptyDataSet();
    // Emptying the dataset is neither a post nor a delete, so the action is updated here and not
    // through the handlers.
    updateActions();
}

void TFROsobyChoice::SetCaption(const QString &Caption)
{
    CaptionLabel->setText(Caption);
    Grid->SetEmptyText(u"Brak osób w szufladzie \"%1\""_s.arg(Caption));
}

void TFROsobyChoice::SetPseudoAllowed(bool Allowed) { m_pseudoBar->setVisible(Allowed); }

// ------------------------------------------------------------------ the dialog

QString &TEChoiceOsoby::RememberedView()
{
    // "_" stands for nothing remembered yet. The value is shared by all instances and lasts for
    // the run of the program; the search window keeps a separate one.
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
    FRList->SetPhraseFields(u"Nazwisko;Imiona;idnuser;mail1"_s);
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
        // The key follows the index: i = 2 gives Ctrl+3. The button takes row i / 2 and column i %
        // 2, so the four form a square, with the search and new person buttons in the column
        // beside it.
        ActionAddTo[i] = choiceAction(this, QString::fromLatin1(ordinals[i]), QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_1 + i))),
                                Qt::WindowShortcut);
        ActionAddTo[i]->setObjectName(u"ActionAddTo%1"_s.arg(i + 1));
        addRow->addWidget(choiceButton(ActionAddTo[i], left), i / 2, i % 2);
        connect(ActionAddTo[i], &QAction::triggered, this, [this, i] {
            // The shortcut works across the whole window, so the drawer is checked before a person
            // is added to it. isVisibleTo looks at the state inside the dialog and does not depend
            // on the dialog itself being on screen.
            if (Drawers[i]->isVisibleTo(this) && Drawers[i]->isEnabled())
                Drawers[i]->AddCurrent();
        });
    }
    ActionFocusPhrase = choiceAction(this, u"Szukaj ..."_s, QKeySequence(Qt::ALT | Qt::Key_F), Qt::WindowShortcut);
    connect(ActionFocusPhrase, &QAction::triggered, FRList->PhraseEdit, [this] {
        FRList->PhraseEdit->setFocus();
        FRList->PhraseEdit->selectAll();
    });
    ActionSearch = choiceAction(this, u"&Szukaj"_s, QKeySequence(), Qt::WindowShortcut);
    ActionSearch->setObjectName(u"ActionSearch"_s);
    ActionSearch->setToolTip(u"Szukaj osoby w osobnym oknie"_s);
    connect(ActionSearch, &QAction::triggered, this, [this] { SearchPerson(); });
    addRow->addWidget(choiceButton(ActionSearch, left), 0, 2);
    addRow->addWidget(choiceButton(FRList->ActionNewPerson, left), 1, 2);
    addRow->setColumnStretch(3, 1);
    leftColumn->addLayout(addRow);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    resize(900, 560);
}

TEChoiceOsoby::~TEChoiceOsoby() = default;

void TEChoiceOsoby::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (Embedded && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // An ignored key goes on to the parent widget, so Esc and Enter act on the window that
        // holds the panel and do not finish the embedded chooser alone.
        event->ignore();
        return;
    }
    TEOkCancelDlg::keyPressEvent(event);
}

bool TEChoiceOsoby::SearchPerson()
{
    TClientDataSet *list = FRList->List();
    QString guid = list && list->Active() && !list->IsEmpty() ? list->FieldByName(u"GUID"_s)->AsString() : QString();
    // SearchOsoba can be accepted with no row to choose, so an empty key is tested as well.
    if (!SearchOsoba(guid) || guid.isEmpty())
        return false;
    if (!FRList->LocatePerson(guid)) {
        // Hidden by the filters: every counterparty's persons, then again.
        FRList->ResetPhrase();
        FRList->SetKontrahFilter(TFRHR_Choice::FilterAll);
        // Still not found with the filters widened means that the loaded list does not contain the
        // person.
        if (!FRList->LocatePerson(guid))
            return false;
    }
    FRList->Grid->setFocus();
    return true;
}

// Fills the dialog from Choice and can be called again for another one. The phrase is dropped
// before the load, so an old one does not filter the new list. Each of the four drawers is emptied
// and hidden first, and those whose level exists and is enabled are then filled, so nothing is
// left from an earlier choice.
void TEChoiceOsoby::LoadChoice(const TChoiceOsoby &Choice)
{
    FRList->ResetPhrase();
    if (!Choice.Title.isEmpty())
        SetCaption(Caption + u" - \""_s + Choice.Title + u'"');
    FRList->Load();
    int enabled = 0;
    for (int j = 0; j < 4; ++j) {
        TFROsobyChoice *drawer = Drawers[j];
        drawer->Clear();
        // Load puts a new dataset in place of the old one, so the pointer is taken after it.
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
    // Applied after the load, when the combo has its entries and can show the view.
    if (RememberedView() != u"_"_s)
        FRList->SetKontrahFilter(RememberedView());
    FRList->Grid->setFocus();
}

// Writes the drawers back into Choice. Disabled levels and those beyond MaxShownLevels keep the
// persons they had. The counterparty view is remembered here too, so in ChoosePersons a cancelled
// dialog does not change it.
void TEChoiceOsoby::StoreChoice(TChoiceOsoby &Choice) const
{
    RememberedView() = FRList->KontrahFilter();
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

// ------------------------------------------------------------------ the search

QString &TESearchOsoba::RememberedView()
{
    static QString view = u"_"_s;
    return view;
}

TESearchOsoba::TESearchOsoba(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(u"ESearchOsoba"_s);
    SetCaption(Caption);
    auto *layout = new QVBoxLayout(ContentArea());
    layout->setContentsMargins(0, 0, 0, 0);
    FRList = new TFRHR_Choice(ContentArea(), false);
    FRList->SetPhraseFields(u"Nazwisko;Imiona;idnuser;mail1;nazwa_dzialu"_s);
    // F3 is the phrase's here; the similar-name search keeps its own line.
    FRList->ActionSearchSpecial->setShortcut(QKeySequence());
    layout->addWidget(FRList, 1);
    ActionFocusPhrase = choiceAction(this, u"Szukaj ..."_s, QKeySequence(Qt::ALT | Qt::Key_F), Qt::WindowShortcut);
    // F3 was taken off the list's own action above because two enabled actions with one key in the
    // same window are ambiguous to Qt, and neither would be triggered.
    ActionSearch = choiceAction(this, u"&Szukaj"_s, QKeySequence(Qt::Key_F3), Qt::WindowShortcut);
    for (QAction *a : {ActionFocusPhrase, ActionSearch})
        connect(a, &QAction::triggered, FRList->PhraseEdit, [this] {
            FRList->PhraseEdit->setFocus();
            FRList->PhraseEdit->selectAll();
        });
    // A double click chooses the row.
    connect(FRList->Grid, &QAbstractItemView::doubleClicked, this, [this] {
        // An empty list or a failed load gives no key, and the window then stays open.
        if (!CurrentGUID().isEmpty())
            accept();
    });
    resize(640, 520);
}

TESearchOsoba::~TESearchOsoba() = default;

void TESearchOsoba::Prepare(const QString &GUID)
{
    FRList->Load();
    if (RememberedView() != u"_"_s)
        FRList->SetKontrahFilter(RememberedView());
    // A person hidden by the remembered view is looked for once more among all persons. When that
    // fails too, the window opens without an error on whatever row is current.
    if (!GUID.isEmpty() && !FRList->LocatePerson(GUID)) {
        FRList->SetKontrahFilter(TFRHR_Choice::FilterAll);
        FRList->LocatePerson(GUID);
    }
    FRList->Grid->setFocus();
}

// Gives an empty string when the list could not be loaded or when the filters leave no row.
QString TESearchOsoba::CurrentGUID() const
{
    TClientDataSet *list = FRList->List();
    return list && list->Active() && !list->IsEmpty() ? list->FieldByName(u"GUID"_s)->AsString() : QString();
}

bool TESearchOsoba::ApplyResult()
{
    RememberedView() = FRList->KontrahFilter();
    return true;
}

// GUID comes in as the person to start on and is overwritten after OK; a cancel leaves it alone.
// It can come back empty together with true when the list had no row, so callers check it.
bool SearchOsoba(QString &GUID)
{
    TESearchOsoba dialog;
    dialog.Prepare(GUID);
    if (!dialog.Execute())
        return false;
    GUID = dialog.CurrentGUID();
    return true;
}

// Choice is changed only after OK, so a cancel leaves the caller's levels untouched.
bool ChoosePersons(TChoiceOsoby &Choice)
{
    TEChoiceOsoby dialog;
    dialog.LoadChoice(Choice);
    if (!dialog.Execute())
        return false;
    dialog.StoreChoice(Choice);
    return true;
}

// Makes the chooser a plain child of Panel, which then owns it. Neither LoadChoice nor StoreChoice
// is called here; without ChoosePersons around it, the caller has to do both.
TEChoiceOsoby *EmbedChoosePersons(const QString &Name, QWidget *Panel)
{
    auto *chooser = new TEChoiceOsoby(Panel);
    chooser->setObjectName(Name);
    // A dialog is a window of its own even with a parent; these flags make it an ordinary widget
    // that the panel's layout can hold.
    chooser->setWindowFlags(Qt::Widget);
    chooser->Embedded = true;
    chooser->CBBottom->setVisible(false);
    if (QLayout *layout = Panel ? Panel->layout() : nullptr)
        layout->addWidget(chooser);
    return chooser;
}
