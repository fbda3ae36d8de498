/*
 * Shows a dataset as a grid in an embeddable frame, with a strip of tools, a quick filter, check
 * marks, layouts saved to profiles, reports and mail. A shell or a plain dataset feeds the data
 * source DS, which feeds the grid GL. Menu items and shortcuts end in DoExecuteCommand, in a
 * method of the frame or in the grid itself, and UpdateActions then reads the state back into the
 * actions. Two layout objects copy settings between grid and store: GLLayout for the columns,
 * GridListLayout for the look. Bind the data and the store before loading a layout, since both
 * loads need them.
 */
#include "grids/F_GridList.h"

#include "controls/ColorNumber.h"
#include "bases/JAction.h"

#include "grids/DBReportService.h"
#include "grids/DBExportService.h"
#include "grids/E_GridListLayout.h"
#include "grids/FR_Aggregates.h"
#include "grids/GridColumnsCustomization.h"
#include "grids/GridListDropTarget.h"
#include "grids/GridSearch.h"
#include "grids/SendMailService.h"
#include "records/FRecord.h"
#include "search/AutoFieldFilterCombo.h"

#include "services/ReportFiles.h"
#include "controls/CheckBoxBitmaps.h"
#include "core/Exceptions.h"
#include "datasets/DetailSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "filters/AutoFieldFilter.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "shells/PersistentDataSetShell.h"
#include "stored/FieldPropsCollection.h"
#include "stored/JProfile.h"
#include "ui/DataSetTableModel.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

Q_LOGGING_CATEGORY(lcGridList, "tarnik.gui.gridlist")

constexpr int clWhiteNumber = 0xFFFFFF;
// The two numbers are what the colour getters below report when the layout has no frame behind it.
constexpr int clGrayNumber = 0x808080;

} // namespace

// ---------------------------------------------------------------- TGridListLayout

TGridListLayout::TGridListLayout(TFGridList *frame) : m_frame(frame) { SetName(QStringLiteral("GridListLayout")); }

// The font travels as QFont's own text form, so whatever is stored here must be readable by
// QFont::fromString in SetFont.
QString TGridListLayout::Font() const { return m_frame ? m_frame->GL->font().toString() : QString(); }

void TGridListLayout::SetFont(const QString &font)
{
    QFont f;
    // An empty or unreadable text leaves the grid's font as it is. The parse runs last in the
    // test, so a failed one never reaches the grid.
    if (m_frame && !font.isEmpty() && f.fromString(font))
        m_frame->GL->setFont(f);
}

// The font colour is not a property of the grid but the Text role of its palette, so the setter
// changes a copy of the palette and puts it back whole, which keeps the other roles.
int TGridListLayout::FontColor() const
{
    return m_frame ? NumberOfColor(m_frame->GL->palette().color(QPalette::Text)) : 0;
}

void TGridListLayout::SetFontColor(int color)
{
    if (!m_frame)
        return;
    QPalette pal = m_frame->GL->palette();
    pal.setColor(QPalette::Text, ColorOfNumber(color));
    m_frame->GL->setPalette(pal);
}

int TGridListLayout::Color() const { return m_frame ? NumberOfColor(m_frame->GL->Color()) : clWhiteNumber; }

void TGridListLayout::SetColor(int color)
{
    if (m_frame)
        m_frame->GL->SetColor(ColorOfNumber(color));
}

int TGridListLayout::ColorTag() const { return m_frame ? m_frame->ColorTag : clWhiteNumber; }

void TGridListLayout::SetColorTag(int color)
{
    if (m_frame)
        m_frame->ColorTag = color;
}

int TGridListLayout::ColorStatus1() const { return m_frame ? m_frame->ColorStatus1 : clGrayNumber; }

void TGridListLayout::SetColorStatus1(int color)
{
    if (m_frame)
        m_frame->ColorStatus1 = color;
}

int TGridListLayout::ColorStatus2() const { return m_frame ? m_frame->ColorStatus2 : clGrayNumber; }

void TGridListLayout::SetColorStatus2(int color)
{
    if (m_frame)
        m_frame->ColorStatus2 = color;
}

bool TGridListLayout::HLines() const { return m_frame && m_frame->GL->HasOption(dgRowLines); }

void TGridListLayout::SetHLines(bool on)
{
    if (m_frame)
        m_frame->GL->SetOption(dgRowLines, on);
}

bool TGridListLayout::VLines() const { return m_frame && m_frame->GL->HasOption(dgColLines); }

void TGridListLayout::SetVLines(bool on)
{
    if (m_frame)
        m_frame->GL->SetOption(dgColLines, on);
}

bool TGridListLayout::ShowGraphics() const { return m_frame && m_frame->GL->ShowGraphics(); }

void TGridListLayout::SetShowGraphics(bool on)
{
    if (m_frame)
        m_frame->GL->SetShowGraphics(on);
}

// The row number counts as shown only if both the indicator area and its row number part are on.
// With the area off the answer is false even when the part is still in the set.
bool TGridListLayout::ShowLP() const
{
    return m_frame && m_frame->GL->HasOption(dgIndicator) && m_frame->GL->HasIndicator(ikRowNumber);
}

// Switches between two states: on gives the area with the row number and without the plain
// indicator; off hides the whole area and swaps the two parts back. Showing the area again after
// an off therefore brings up the plain indicator, not the numbers.
void TGridListLayout::SetShowLP(bool on)
{
    if (!m_frame)
        return;
    m_frame->GL->SetOption(dgIndicator, on);
    m_frame->SetIndicator(ikRowNumber, on);
    m_frame->SetIndicator(ikIndicator, !on);
}

// Asks isHidden and not isVisible, because isVisible is also false while the window around the
// strip is not shown. A layout saved from a hidden window thus still records an opened strip as
// open.
bool TGridListLayout::PanelPulpitVisible() const { return m_frame && !m_frame->PanelPulpit()->isHidden(); }

void TGridListLayout::SetPanelPulpitVisible(bool on)
{
    if (m_frame)
        m_frame->PanelPulpit()->setVisible(on);
}

int TGridListLayout::GridSearchMode() const { return m_frame ? m_frame->GL->GridSearch()->Mode() : gsmdDX; }

void TGridListLayout::SetGridSearchMode(int mode)
{
    // A stored number outside gsmdFind to gsmdDXSearch is ignored and the current mode stays, so
    // the cast to the enum only ever sees a value in that range.
    if (m_frame && mode >= gsmdFind && mode <= gsmdDXSearch)
        m_frame->GL->GridSearch()->SetSearchMode(TGridSearchMode(mode));
}

// ---------------------------------------------------------------- TGLLayout

TGLLayout::TGLLayout(TFGridList *frame) : m_frame(frame) {}

// Copies the grid's present state into this object and does not save it anywhere; the caller
// passes the object to the profile store afterwards. The lines and the colour need the frame, the
// columns need a dataset, and each half is skipped without its source.
void TGLLayout::StoreProps()
{
    if (m_frame) {
        Visual_LineHorizontal = m_frame->GL->HasOption(dgRowLines);
        Visual_LineVertical = m_frame->GL->HasOption(dgColLines);
        Visual_Color = NumberOfColor(m_frame->GL->Color());
    }
    if (DataSet())
        CollectFromDataSet();
}

// The reverse of StoreProps, and the step that makes a loaded or edited layout visible. Callers
// that let the store change this object have to call it, or the grid keeps its old look.
void TGLLayout::RestoreProps()
{
    if (DataSet())
        ApplyToDataSet();
    if (m_frame) {
        m_frame->GL->SetOption(dgRowLines, Visual_LineHorizontal);
        m_frame->GL->SetOption(dgColLines, Visual_LineVertical);
        // Zero stands for no stored colour, so the grid keeps the background it has.
        if (Visual_Color != 0)
            m_frame->GL->SetColor(ColorOfNumber(Visual_Color));
        m_frame->GL->viewport()->update();
    }
}

void TGLLayout::ReadPropsFromText()
{
    // The base class has to read the text first; RestoreProps then carries the values just read to
    // the dataset and the grid.
    TPersistLayout::ReadPropsFromText();
    RestoreProps();
}

// ---------------------------------------------------------------- TFGridList

TFGridList::TFGridList(QWidget *parent)
    : TFrame(parent), GL(nullptr), DS(new TDataSource), m_autoFilter(std::make_unique<TAutoFieldFilter>())
{
    setObjectName(QStringLiteral("FGridList"));
    StoredContainer = new TStoredContainer;
    StoredContainer->SetName(QStringLiteral("StoredContainer1"));
    // GL is still null at this point. The layout object only keeps the frame pointer when it is
    // made, but its getters and setters go straight to GL, so none of them may be called before
    // the grid is created below.
    GridListLayout = new TGridListLayout(this);

    // The desktop strip.
    m_panelPulpit = new QWidget(this);
    auto *pulpit = new QHBoxLayout(m_panelPulpit);
    pulpit->setContentsMargins(2, 2, 2, 2);
    auto *pulpitClose = new QToolButton(m_panelPulpit);
    pulpitClose->setText(QStringLiteral("×"));
    pulpitClose->setToolTip(QStringLiteral("Ukryj pulpit"));
    pulpitClose->setAutoRaise(true);
    // Closing the strip only hides it. gtShowPulpit, or a stored layout, can show it again with
    // its contents kept.
    connect(pulpitClose, &QToolButton::clicked, m_panelPulpit, &QWidget::hide);
    pulpit->addWidget(pulpitClose);

    // The quick filter of one column: the button, and the combo beside it
    // while the button is down.
    PanelAutoField = new QWidget(m_panelPulpit);
    auto *autoField = new QHBoxLayout(PanelAutoField);
    autoField->setContentsMargins(0, 0, 0, 0);
    SBtnAutoField = new QToolButton(PanelAutoField);
    SBtnAutoField->setCheckable(true);
    SBtnAutoField->setText(QStringLiteral("Filtr"));
    SBtnAutoField->setToolTip(QStringLiteral("Pokazuj wybrane w aktualnym porzadku"));
    SBtnAutoField->setPopupMode(QToolButton::MenuButtonPopup);
    PopupMenuAutoFields = new QMenu(SBtnAutoField);
    SBtnAutoField->setMenu(PopupMenuAutoFields);
    AutoFieldCombo = new TAutoFieldFilterCombo(PanelAutoField);
    // This combo and the header's drop-down made further down are given the same filter object, so
    // a field chosen in one is the field the other works with.
    AutoFieldCombo->SetFilter(m_autoFilter.get());
    AutoFieldCombo->hide();
    autoField->addWidget(SBtnAutoField);
    autoField->addWidget(AutoFieldCombo, 1);
    PanelAutoField->setMinimumWidth(AutoFieldPanelNarrow);
    pulpit->addWidget(PanelAutoField);
    // The button is the one source of truth for the quick filter being on. A click and a call of
    // SetAutoFieldDown both arrive through this signal, so the combo, the panel width and the
    // filter follow in one place.
    connect(SBtnAutoField, &QToolButton::toggled, this, &TFGridList::SetAutoFieldDown);
    // The field list is built each time the menu opens, so it follows a dataset that was changed
    // or reopened in the meantime.
    connect(PopupMenuAutoFields, &QMenu::aboutToShow, this, &TFGridList::fillAutoFieldsMenu);

    GL = new TGridList(this);
    GL->SetOptions(dgTitles | dgColumnResize | dgTabs | dgRowSelect | dgAlwaysShowSelection | dgConfirmDelete |
                   dgMultiSelect | dgIndicator);
    GL->SetDrawMemoText(true);
    GL->SetShowGraphics(true);
    GL->SetSortWhenTitleClick(true);
    GL->SetDataSource(DS);
    GL->SetIndicators(IndicatorBit(ikIndicator));
    GLLayout = new TGLLayout(this);
    // Uses the object name set at the top of the constructor, which gives GLLayout_FGridList here.
    // An owner that renames the frame later gets the new name into the layout through SetStoreKey.
    GLLayout->SetName(QStringLiteral("GLLayout_") + objectName());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_panelPulpit);
    column->addWidget(GL, 1);
    m_panelPulpit->hide();

    // Makes one of the frame's own actions. A tag below zero means that the action carries no
    // number; the others carry an indicator kind or a command code, which their handlers read back
    // through data(). Adding the action to the frame is what lets its shortcut work there even
    // while no menu is open.
    auto action = [this](const QString &text, int tag = -1, bool checkable = false) {
        auto *a = new TActionCore(this);
        a->setText(text);
        a->setCheckable(checkable);
        if (tag >= 0)
            a->SetTag(tag);
        addAction(a);
        return a;
    };
    ActionShowIdnicatLP = action(QStringLiteral("Pokazuj liczbe porzadkowa"), ikRowNumber, true);
    ActionShowIdnicatIndicator = action(QStringLiteral("Pokaz lewy indykator"), ikIndicator, true);
    ActionShowIdnicatPushPins = action(QStringLiteral("Pokazuj szpilki"), ikPushPin, true);
    ActionShowIdnicatCheck = action(QStringLiteral("Pokaz pole zaznaczania"), ikCheck, true);
    // The handlers hang on triggered and not on toggled. UpdateActions calls setChecked on these
    // same actions, which emits toggled, so a toggled handler would flip the grid again on every
    // refresh.
    for (QAction *a : {ActionShowIdnicatLP, ActionShowIdnicatIndicator, ActionShowIdnicatPushPins, ActionShowIdnicatCheck})
        connect(a, &QAction::triggered, this, [this, a] { applyIndicatorAction(a->data().toInt()); });
    ActionShowIndicators = action(QStringLiteral("Pokazuj lewy obszar roboczy"), -1, true);
    // Qt has already flipped the check mark when this runs. The handler flips the grid's option
    // from the grid's own value, and UpdateActions then sets the mark from the result, so the two
    // cannot drift apart.
    connect(ActionShowIndicators, &QAction::triggered, this, [this] {
        GL->SetOption(dgIndicator, !GL->HasOption(dgIndicator));
        UpdateActions();
    });
    ActionShowGraphic = action(QStringLiteral("Pokazuj grafikę w siatce"), -1, true);
    connect(ActionShowGraphic, &QAction::triggered, this, [this] {
        GL->SetShowGraphics(!GL->ShowGraphics());
        ReservedSlot54();
        UpdateActions();
    });
    ActionVLines = action(QStringLiteral("Pionowe linie widoczne"), -1, true);
    connect(ActionVLines, &QAction::triggered, this, [this] {
        GL->SetOption(dgColLines, !GL->HasOption(dgColLines));
        ReservedSlot54();
        UpdateActions();
    });
    ActionHLInes = action(QStringLiteral("Poziome linie widoczne"), -1, true);
    connect(ActionHLInes, &QAction::triggered, this, [this] {
        GL->SetOption(dgRowLines, !GL->HasOption(dgRowLines));
        ReservedSlot54();
        UpdateActions();
    });
    ActionColumnsCustomization = action(QStringLiteral("Kolumny - zasobnik"), -1, true);
    connect(ActionColumnsCustomization, &QAction::triggered, this,
            [this](bool on) { ShowColumnsCustomization(on); });
    ActionDSLayout = action(QStringLiteral("Szczegóły profilu kolumn"));
    connect(ActionDSLayout, &QAction::triggered, this, [this] {
        if (IProfile *store = Profiles()) {
            store->ShowProfileDialog(GLLayout);
            // The dialog works on the layout object, so its values have to be copied to the grid
            // before listeners are told that the layout changed.
            GLLayout->RestoreProps();
            LayoutChanged();
        }
    });
    ActionDSLayoutChoiceWzorzec = action(QStringLiteral("Wybierz wzorzec wyglądu"));
    connect(ActionDSLayoutChoiceWzorzec, &QAction::triggered, this, [this] {
        if (IProfile *store = Profiles(); store && store->ManageTemplates(GLLayout)) {
            GLLayout->RestoreProps();
            LayoutChanged();
        }
    });
    ActionDSLayoutWriteAs = action(QStringLiteral("Zapisz wzorzec wyglądu jako..."));
    connect(ActionDSLayoutWriteAs, &QAction::triggered, this, [this] {
        if (IProfile *store = Profiles()) {
            // The layout object may be older than what is on the screen, for instance after a
            // column was dragged, so it is refreshed before it is saved as a template.
            GLLayout->StoreProps();
            store->SaveAsTemplatePrompt(GLLayout);
            LayoutChanged();
        }
    });
    ActionRestoreInitialProps = action(QStringLiteral("Przywróć ustawienia fabryczne"));
    connect(ActionRestoreInitialProps, &QAction::triggered, this, [this] {
        GLLayout->RestoreInitialProps();
        GLLayout->RestoreProps();
    });
    ActionShowAggregates = action(QStringLiteral("Pokaż sumowania"));
    ActionShowAggregates->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ActionShowAggregates->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(ActionShowAggregates, &QAction::triggered, this, &TFGridList::ShowAggregates);
    // The record window and the desktop strip: menu items of commands 16 and 20.
    ActionRecordWindow = action(QStringLiteral("Właściwości rekordu"), gtEditorProperties, true);
    ActionRecordWindow->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    ActionPulpit = action(QStringLiteral("Pokaz pulpit ..."), gtShowPulpit, true);
    for (QAction *a : {ActionRecordWindow, ActionPulpit}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // These two carry a command code as their tag and go through ExecuteCommand, so a menu
        // click, a key and a call from code take the same path.
        connect(a, &QAction::triggered, this, [this, a] { ExecuteCommand(a->data().toInt()); });
    }

    // Command actions: the focused grid, else this frame, performs them. Their
    // keys work inside the frame only, so frames side by side do not clash.
    auto command = [this](TDBGUIViewerAction *a, const QString &text) {
        a->setText(text);
        a->setToolTip(QString(text).remove(QLatin1Char('&')));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    auto *dostosuj = new TXGUIEditorAction(this);
    dostosuj->SetDBGUIType(gtEditorDostosuj);
    XGUIEditorActionDostosuj = command(dostosuj, QStringLiteral("Dostosuj wygląd"));
    auto *columns = new TXGUIEditorAction(this);
    columns->SetDBGUIType(gtEditorColumns);
    XGUIEditorActionColumns = command(columns, QStringLiteral("Wygląd - kolumny widoczne..."));
    ActionCheck = command(new TXCheck(this), QStringLiteral("Zaznacz"));
    ActionUnCheck = command(new TXUnCheck(this), QStringLiteral("Odznacz"));
    ActionCheckAll = command(new TXCheckAll(this), QStringLiteral("Zaznacz wszystkie"));
    ActionUnCheckAll = command(new TXUnCheckAll(this), QStringLiteral("Odznacz wszystkie"));
    XEditExportFGridList = command(new TXEditExport(this), QStringLiteral("&Eksportuj dane jako..."));

    PopupMenuGrid = new QMenu(this);
    PopupMenuGrid->addActions({ActionShowIndicators, ActionHLInes, ActionVLines, ActionShowIdnicatLP,
                               ActionShowIdnicatPushPins, ActionShowIdnicatIndicator, ActionShowIdnicatCheck});
    PopupMenuGrid->addSeparator();
    PopupMenuGrid->addActions({XGUIEditorActionDostosuj, XGUIEditorActionColumns, ActionColumnsCustomization, ActionDSLayout, ActionDSLayoutChoiceWzorzec,
                               ActionDSLayoutWriteAs, ActionRestoreInitialProps});
    QMenu *search = PopupMenuGrid->addMenu(QStringLiteral("Opcje wyszukiwania"));
    search->addActions(GL->GridSearch()->ModeActions());
    // The tools sit in a tool bar, whose overflow menu keeps them reachable
    // when the strip is narrower than they are.
    auto *tools = new QToolBar(m_panelPulpit);
    tools->setObjectName(QStringLiteral("ToolBar2"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->setIconSize(QSize(16, 16));
    auto *settings = new QToolButton(tools);
    settings->setText(QStringLiteral("Ustawienia"));
    settings->setPopupMode(QToolButton::InstantPopup);
    settings->setMenu(PopupMenuGrid);
    tools->addWidget(settings);
    tools->addActions({ActionRecordWindow, ActionDSLayoutChoiceWzorzec, ActionDSLayoutWriteAs, ActionDSLayout,
                       ActionShowAggregates});
    pulpit->addWidget(tools, 1);

    PopupMenuGL = new QMenu(this);
    auto *copy = PopupMenuGL->addAction(QStringLiteral("Kopiuj do schowka\tCtrl+C"));
    connect(copy, &QAction::triggered, this, [this] { ExecuteCommand(gtEditCopy); });
    auto *selectAll = PopupMenuGL->addAction(QStringLiteral("Zaznacz wszystko\tCtrl+A"));
    connect(selectAll, &QAction::triggered, this, [this] { ExecuteCommand(gtEditSelectAll); });
    PopupMenuGL->addActions({ActionShowAggregates, XEditExportFGridList});
    QMenu *presentation = PopupMenuGL->addMenu(QStringLiteral("Opcje prezentacji..."));
    presentation->addActions({ActionHLInes, ActionVLines, ActionShowGraphic, XGUIEditorActionDostosuj, ActionShowIndicators,
                              ActionColumnsCustomization});
    PopupMenuGL->addActions({ActionPulpit, ActionRecordWindow});
    QMenu *checks = PopupMenuGL->addMenu(QStringLiteral("Zaznaczanie pozycji..."));
    checks->addActions({ActionCheck, ActionUnCheck, ActionCheckAll, ActionUnCheckAll});
    // Remembers which entries of the settings menu are the frame's own. BuildRowMenu treats
    // everything not in this list as added by an owner and repeats it in the row menu. An own
    // entry added to PopupMenuGrid after this line would be taken for an owner's.
    m_settingsEntries = PopupMenuGrid->actions();
    DropTarget = new TGridListDropTarget(GL);

    // The header's filter drop-down over a title: the title's context menu.
    HeaderFilterCombo = new TGridHeaderFilterCombo(GL);
    HeaderFilterCombo->SetFilter(m_autoFilter.get());
    HeaderFilterCombo->SetGridList(GL);
    GL->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GL->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { ShowHeaderFilter(GL->horizontalHeader()->logicalIndexAt(p)); });
    GL->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GL, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The states are refreshed before the menu is built, because the check commands appear or
        // vanish with the dataset's state and the shell.
        UpdateActions();
        BuildRowMenu()->popup(GL->viewport()->mapToGlobal(p));
    });

    // Check marks: drawn in the check column, toggled by a click on it or Space.
    GL->OnNeedGraphicNoData = [this](TGridList *, int kind, TAlignBmp &, QPixmap &graphic) {
        if (kind == ikCheck && UseChecks && m_shell)
            graphic = CheckBoxBitmap(rowChecked() ? cbsChecked : cbsUnchecked);
    };
    GL->OnIndicatorClick = [this](TGridList *, int kind) {
        // A click leaves the current row where it is, while Space below passes true and moves on,
        // so that holding to one key marks row after row.
        if (kind == ikCheck)
            ToggleCheck(false);
    };
    GL->OnGetCellParams = [this](TGridList *, TField *, QColor &background, QFont &) {
        if (UseChecks && m_shell && rowChecked())
            background = ColorOfNumber(ColorTag);
    };
    GL->OnKeyPress = [this](TGridList *, QKeyEvent *event, bool &handled) {
        // Only a bare Space in a row-select grid counts. With a modifier, without row selection or
        // with checks off, the key stays unhandled and the grid treats it as usual.
        if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && GL->HasOption(dgRowSelect) &&
            UseChecks) {
            ToggleCheck(true);
            handled = true;
        }
    };
    DS->OnStateChange = [this](TDataSource *source) {
        // Once after each open the quick filter goes off and its values are
        // read again (only when it has been used on this dataset).
        if (source->State() == dsBrowse && !m_autoFilterReset) {
            // The flag is raised before the handlers run, so a state change they cause does not
            // start this block again. Example: opening gives dsBrowse and the block runs; an edit
            // and a post give dsBrowse again and it is skipped; closing gives dsInactive, which
            // lowers the flag for the next opening.
            m_autoFilterReset = true;
            if (OnDataSetOpened && source->DataSet())
                OnDataSetOpened(this, source->DataSet());
            if (m_columnsForm && m_columnsForm->isVisible())
                m_columnsForm->Refresh();
            if (m_autoFilter->DataSet() && m_autoFilter->DataSet() == source->DataSet()) {
                m_autoFilter->ApplyFilter(false);
                if (!m_autoFilter->FieldName().isEmpty())
                    m_autoFilter->Rebuild();
            }
        }
        // The sums belong to the data just closed, so their window goes with it. It is deleted
        // later and not at once, since this handler may run while that window is still on the call
        // stack.
        if (source->State() == dsInactive) {
            m_autoFilterReset = false;
            if (m_aggregatesWindow) {
                m_aggregatesWindow->close();
                m_aggregatesWindow->deleteLater();
            }
        }
    };
    // Has to stay last: it reads nearly all the actions and the grid made above, and a pointer not
    // yet set would be used.
    UpdateActions();
}

// Joins several menus into a new one for a single showing: first the owners' menus, then the
// entries owners added to the settings menu, then the frame's own row menu. The actions are
// shared, not copied, so the joined menu shows their live state and its deletion does not delete
// them. The menu removes itself when it hides.
QMenu *TFGridList::BuildRowMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("RowMenu"));
    // An empty group, or one whose entries were all taken already, leaves separators with nothing
    // between them; Qt then draws a single line, and none at the ends.
    menu->setSeparatorsCollapsible(true);
    // An action found in more than one menu appears once, at its first place. An owner's menu that
    // already lists the export command, say, keeps it there, and the frame's own menu adds it no
    // second time.
    QList<QAction *> taken;
    auto add = [&](const QList<QAction *> &entries) {
        if (!menu->actions().isEmpty())
            menu->addSeparator();
        for (QAction *entry : entries)
            if (entry->isSeparator())
                menu->addSeparator();
            else if (!taken.contains(entry)) {
                menu->addAction(entry);
                taken.append(entry);
            }
    };
    QList<QPointer<QMenu>> sources;
    for (const QPointer<QMenu> &source : std::as_const(RowMenuSources))
        if (source) {
            // The source's own handlers show and enable its entries.
            emit source->aboutToShow();
            add(source->actions());
            sources.append(source);
        }
    QList<QAction *> added;
    for (QAction *entry : PopupMenuGrid->actions())
        if (!m_settingsEntries.contains(entry))
            added.append(entry);
    add(added);
    add(PopupMenuGL->actions());
    // The sources that were told they would show are now told they hide, so that their paired
    // handlers stay balanced. The weak pointers skip a source destroyed while the menu was open.
    // The menu is still busy hiding itself, so its deletion waits for the event loop.
    connect(menu, &QMenu::aboutToHide, this, [menu, sources] {
        for (const QPointer<QMenu> &source : sources)
            if (source)
                emit source->aboutToHide();
        menu->deleteLater();
    });
    return menu;
}

TFGridList::~TFGridList()
{
    // The detail dataset keeps a register of its lists, so the frame signs off first, while DS
    // still leads to the dataset.
    if (auto *detail = qobject_cast<TDetailSQLClientDataSet *>(DS->DataSet()))
        detail->UnregisterGridList(this);
    // Both windows were opened on this frame and the record window also on DS, so they have to go
    // before DS is deleted below.
    if (m_aggregatesWindow)
        delete m_aggregatesWindow.data();
    if (m_recordWindow)
        delete m_recordWindow.data();
    // The grid is a child widget and outlives this body, since Qt deletes children later. Without
    // the detachment it would hold a deleted data source until then.
    GL->SetDataSource(nullptr);
    delete GLLayout;
    delete GridListLayout;
    delete StoredContainer;
    delete DS;
}

// ---------------------------------------------------------------- binding

void TFGridList::SetShell(TPersistentDataSetShell *shell)
{
    if (shell == m_shell)
        return;
    m_shell = shell;
    // A null shell only ends the link to the shell and its checks; the data source and the layout
    // keep the dataset they have.
    if (!shell)
        return;
    DS->SetDataSet(shell->GetDataSet());
    GL->SetDataSource(DS);
    GLLayout->SetDataSet(shell->GetDataSet());
    UpdateActions();
}

// Gives the frame its shell and, if there is one, its profile store and key. The key is used only
// together with a store. The last two arguments are handed on to SetStoreKey, which does not use
// them.
void TFGridList::BindShell(TPersistentDataSetShell *shell, IProfile *layoutStore, const QString &storeKey, int number,
                           bool flag)
{
    SetShell(shell);
    // SetShell returns early for the shell already bound, so the dataset is set again here. That
    // picks up a shell that has changed its dataset since.
    if (shell)
        DS->SetDataSet(shell->GetDataSet());
    if (layoutStore) {
        LayoutStore = layoutStore;
        SetStoreKey(storeKey, number, flag);
    }
}

TDataSet *TFGridList::GetDataSet() const { return DS->DataSet(); }

// Binds a dataset without touching the shell. The column layout has to be pointed at the same
// dataset, or it would store and restore the fields of the old one.
void TFGridList::SetDataSet(TDataSet *dataSet)
{
    DS->SetDataSet(dataSet);
    GLLayout->SetDataSet(dataSet);
}

// ---------------------------------------------------------------- indicators and checks

void TFGridList::SetAllowedIndicators(TIndicatorSet set)
{
    if (set == m_allowed)
        return;
    m_allowed = set;
    // Narrowing the allowed set also switches off the kinds now forbidden. Kinds newly allowed are
    // not switched on; their menu entries merely become visible in UpdateActions.
    for (int kind = ikRowNumber; kind <= ikCheck; ++kind)
        if (!IsIndicatorAllowed(kind))
            SetIndicator(kind, false);
    UpdateActions();
}

// The grid takes its indicators as a whole set, so the present one is rebuilt from the list, one
// bit is changed and the set is written back. With ikIndicator shown, switching ikCheck on gives
// both; switching it on again changes nothing. The allowed set is not consulted here, so callers
// check it themselves.
void TFGridList::SetIndicator(int kind, bool on)
{
    TIndicatorSet set = 0;
    for (int k : GL->IndicatorList())
        set |= IndicatorBit(k);
    set = on ? (set | IndicatorBit(kind)) : (set & ~IndicatorBit(kind));
    GL->SetIndicators(set);
}

void TFGridList::applyIndicatorAction(int kind)
{
    if (!IsIndicatorAllowed(kind))
        return;
    SetIndicator(kind, !GL->HasIndicator(kind));
    UpdateActions();
}

// ---------------------------------------------------------------- quick filter

void TFGridList::prepareAutoFilter()
{
    // The quick filter works on a TClientDataSet only. For another kind of dataset the cast gives
    // null, and the filter is left without data.
    m_autoFilter->SetDataSet(dynamic_cast<TClientDataSet *>(GetDataSet()));
}

// Called both by code and by the button. Example: a call with true while the button is up only
// presses it; the toggled signal enters here again, now with button and argument equal, and that
// inner call does the work before the outer one returns.
void TFGridList::SetAutoFieldDown(bool down)
{
    if (SBtnAutoField->isChecked() != down) {
        SBtnAutoField->setChecked(down);   // comes back here through toggled
        return;
    }
    if (!down) {
        AutoFieldCombo->hide();
        // Only the effect of the filter is taken away here. The chosen field is not cleared, so
        // the next press can start from it.
        m_autoFilter->ApplyFilter(false);
        PanelAutoField->setMinimumWidth(AutoFieldPanelNarrow);
        return;
    }
    prepareAutoFilter();
    PanelAutoField->setMinimumWidth(AutoFieldPanelWide);
    AutoFieldCombo->show();
    QString field = m_autoFilter->FieldName();
    // With no field chosen yet, the column the grid is sorted by is proposed. The sort state is
    // read afresh, as it may have changed since it was last read.
    if (field.isEmpty()) {
        GL->ReadSortState();
        field = GL->SortField();
    }
    AutoFieldCombo->ShowForField(field);
}

void TFGridList::fillAutoFieldsMenu()
{
    PopupMenuAutoFields->clear();
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    auto *group = new QActionGroup(PopupMenuAutoFields);
    for (TField *f : ds->Fields()) {
        QAction *item = PopupMenuAutoFields->addAction(f->DisplayLabel());
        item->setCheckable(true);
        item->setData(f->Index());
        item->setChecked(f->FieldName().compare(m_autoFilter->FieldName(), Qt::CaseInsensitive) == 0);
        group->addAction(item);
        // The handler keeps the field's name and not the field, because the dataset may rebuild
        // its fields before the entry is chosen.
        connect(item, &QAction::triggered, this, [this, name = f->FieldName()] {
            prepareAutoFilter();
            m_autoFilter->SetFieldName(name);
        });
    }
}

void TFGridList::ShowHeaderFilter(int column)
{
    // The header reports column -1 for a click beside the last title, so this test also covers
    // that case.
    if (column < 0 || column >= GL->Model()->ColumnCount())
        return;
    prepareAutoFilter();
    QHeaderView *header = GL->horizontalHeader();
    // Builds the title's rectangle in the grid's coordinates, since the drop-down is a child of
    // the grid. The section position already allows for scrolling but counts from the header's
    // edge, so the header's own offset is added: a header starting at 30 with a section at 120
    // gives 150.
    const QRect title(header->geometry().left() + header->sectionViewportPosition(column), header->geometry().top(),
                      header->sectionSize(column), header->height());
    HeaderFilterCombo->ShowInHeader(column, title);
}

// The record being read is checked: by the shell's check field, or by its
// key among the shell's checked keys.
bool TFGridList::rowChecked() const
{
    return m_shell && m_shell->IsRowChecked(m_shell->CheckMode, m_shell->CheckFieldName);
}

// Decides if the check commands are offered at all. Marks are refused while a record is being
// edited or inserted, when checks are off, and without a shell or dataset.
bool TFGridList::CheckMarksPossible() const
{
    TDataSet *ds = DS->DataSet();
    if (!ds || ds->State() == dsEdit || ds->State() == dsInsert || !UseChecks || !m_shell)
        return false;
    // Checking by field needs the name of that field; the other modes do without one.
    return !m_shell->CheckFieldName.isEmpty() || m_shell->CheckMode != TPersistentDataSetShell::ckmCheckField;
}

void TFGridList::SetShowChecks(bool on)
{
    if (on == m_showChecks)
        return;
    m_showChecks = on;
    if (CheckMarksShown()) {
        // The allowed set comes first, because setting it removes the kinds left out, such as the
        // push pin. The three kinds are then switched on one by one, as being allowed does not
        // show them.
        SetAllowedIndicators(IndicatorBit(ikRowNumber) | IndicatorBit(ikIndicator) | IndicatorBit(ikCheck));
        SetIndicator(ikIndicator, true);
        SetIndicator(ikCheck, true);
        SetIndicator(ikRowNumber, true);
        GL->SetOption(dgIndicator, true);
    } else {
        GL->SetOption(dgIndicator, false);
        SetIndicator(ikIndicator, false);
    }
    UpdateActions();
}

void TFGridList::ToggleCheck(bool moveNext)
{
    if (!m_shell)
        return;
    GL->SetBusyDrawing(true);
    // The guard ends the busy state even if the shell's work throws; otherwise the grid would stay
    // in it for good.
    const auto clear = qScopeGuard([this] { GL->SetBusyDrawing(false); });
    m_shell->ToggleCheckRow(m_shell->CheckMode, QString(), moveNext);
    GL->viewport()->update();
    // The header paints in a viewport of its own, which an update of the grid's viewport does not
    // reach. Both calls only request a repaint, so the painting itself comes after the guard has
    // ended the busy state.
    GL->verticalHeader()->viewport()->update();
}

// Runs a check command of the shell in the same frame as ToggleCheck: busy state on, work, both
// viewports marked for repaint, busy state off. New commands that change many marks belong in here
// too.
void TFGridList::shellWork(const std::function<void()> &work)
{
    GL->SetBusyDrawing(true);
    const auto clear = qScopeGuard([this] { GL->SetBusyDrawing(false); });
    work();
    GL->viewport()->update();
    GL->verticalHeader()->viewport()->update();
}

// ---------------------------------------------------------------- layouts

QString TFGridList::ContainerStoredId() const
{
    // A widget without a parent window is its own window(), and then the class name alone is the
    // id. Otherwise the window's class leads: a frame in a window of class TOrders gets
    // TOrders_TFGridList. Frames of one class in windows of one class share the id and so share
    // the stored look.
    const QWidget *owner = window() != this ? window() : nullptr;
    const QString frameClass = QString::fromLatin1(metaObject()->className());
    if (!owner)
        return frameClass;
    return QString::fromLatin1(owner->metaObject()->className()) + QLatin1Char('_') + frameClass;
}

void TFGridList::SetStoreKey(const QString &key, int, bool)
{
    // Two ids are in play: the look is stored by window and frame class, the columns by the key
    // the caller gives. The same list can so have other columns per key but one common look.
    StoredContainer->SetStored_IdStored(ContainerStoredId());
    GLLayout->SetStored_IdStored(key);
    GLLayout->SetName(QStringLiteral("GLLayout_") + objectName());
}

void TFGridList::ShowColumnsCustomization(bool show)
{
    // The form is made at the first showing. A request to hide a form that was never made does
    // nothing.
    if (!m_columnsForm) {
        if (!show)
            return;
        m_columnsForm = new TGridColumnsCustomization(window());
        TGridColumnsCustomization::BindToGrid(m_columnsForm, GL);
        // BindToGrid has set the form's hook by now. It is kept and wrapped, so a column is first
        // shown or hidden in the grid, and only then is the new state collected and announced.
        // Collecting first would store the state before the change.
        const auto changed = m_columnsForm->SetColumnVisible;
        m_columnsForm->SetColumnVisible = [this, changed](const QString &name, bool visible) {
            changed(name, visible);
            GLLayout->StoreProps();
            LayoutChanged();
        };
        // The form belongs to the window and would outlive this frame, while its hook points back
        // into it. It is therefore deleted along with the frame.
        connect(this, &QObject::destroyed, m_columnsForm.data(), &QObject::deleteLater);
        // Beside the grid's right edge, on the screen.
        const QPoint at = GL->mapToGlobal(QPoint(GL->width(), 0));
        // The form's right edge meets the grid's: with the grid's right edge at 700 on the screen
        // and a form 200 wide, its left side is placed at 500.
        m_columnsForm->move(at.x() - m_columnsForm->width(), at.y());
    }
    m_columnsForm->setVisible(show);
    if (show)
        m_columnsForm->raise();
    UpdateActions();
}

void TFGridList::LayoutChanged()
{
    if (OnLayoutChanged)
        OnLayoutChanged(this);
}

void TFGridList::LoadLayout()
{
    TDataSet *ds = DS->DataSet();
    // A column layout applies to fields, so with no dataset or no fields nothing is loaded, the
    // look included. Call this once the fields exist.
    if (!ds || ds->FieldCount() == 0)
        return;
    IProfile *store = Profiles();
    if (store) {
        // The store's load works on the layout object, which needs to know the current dataset
        // beforehand to apply what is loaded to the right fields.
        GLLayout->SetDataSet(ds);
        store->LoadLastUsed(GLLayout);
        LayoutChanged();
    }
    StoredContainer->SetStored_IdStored(ContainerStoredId());
    if (store) {
        store->LoadLastUsed(StoredContainer);
        // The container has to be loaded first, since the look is read out of it. The name given
        // here must equal the one TGridListLayout sets for itself in its constructor, under which
        // SaveLayout stores it.
        StoredContainer->LoadObject(QStringLiteral("GridListLayout"), GridListLayout);
    }
}

// Both halves are collected from the grid just before they are saved, so what is on the screen is
// what gets stored. Without a profile store only the container in memory is brought up to date.
void TFGridList::SaveLayout()
{
    IProfile *store = Profiles();
    if (store) {
        GLLayout->StoreProps();
        store->SaveProfile(GLLayout);
    }
    StoredContainer->SetStored_IdStored(ContainerStoredId());
    StoredContainer->StoreObject(GridListLayout);
    if (store)
        store->SaveProfile(StoredContainer);
}

void TFGridList::SetViewName(const QString &name)
{
    if (name == m_viewName)
        return;
    m_viewName = name;
    ReservedSlot53();
}

void TFGridList::LoadView()
{
    // Id, type and name together tell the store which profile to load, so they are set before the
    // load. Without a store the preferences stay as they are and the slot below still runs.
    ViewPreferences.SetStored_IdStored(m_viewName);
    ViewPreferences.SetStored_Type(upkGridList);
    ViewPreferences.SetStored_Name(UpodobaniaDefaultName);
    if (IProfile *store = Profiles())
        store->LoadLastUsed(&ViewPreferences);
    ReservedSlot53();
}

// ---------------------------------------------------------------- open when visible

void TFGridList::UpdateDataSetActive()
{
    TDataSet *ds = DS->DataSet();
    if (!m_openWhenVisible || !ds)
        return;
    auto *detail = qobject_cast<TDetailSQLClientDataSet *>(ds);
    // isVisible is true only when all the parents are shown too, so a list on a tab that is not in
    // front does not open its data until the tab is.
    if (isVisible() && isEnabled()) {
        if (!ds->Active()) {
            // This runs inside Qt's show event, through which no exception may pass. A failed
            // opening is logged and the list stays empty; the next show tries again.
            try {
                ds->Open();
            } catch (const Exception &e) {
                qCInfo(lcGridList) << "Otwarcie danych widocznej listy nie powiodło się:" << e.Message();
            }
        }
        if (detail)
            detail->RegisterGridList(this);
    } else if (ds->Active()) {
        if (detail)
            detail->UnregisterGridList(this);
        else if (!ds->ControlsDisabled())
            ds->DisableControls();
    }
}

void TFGridList::showEvent(QShowEvent *event)
{
    TFrame::showEvent(event);
    UpdateDataSetActive();
}

void TFGridList::hideEvent(QHideEvent *event)
{
    TFrame::hideEvent(event);
    UpdateDataSetActive();
}

// ---------------------------------------------------------------- commands

void TFGridList::DoExecuteCommand(int code)
{
    TDataSet *ds = DS->DataSet();
    auto *browse = dynamic_cast<TPersistentDataSetBrowseShell *>(m_shell);
    switch (code) {
    case gtEditSelectAll:
    case gtEditCopy:
    case gtEditCut:
    case gtEditPaste:
    case gtExport:
    case gtFilter:
    case gtSortAZ:
    case gtSortZA: GL->ExecuteDBGUIType(code); break;
    case gtRefreshF5:
        // A handler set by the owner replaces the built-in refresh entirely. Without one, the
        // shell has to be a browse shell, or the command does nothing.
        if (OnRefresh)
            OnRefresh(this);
        else if (browse)
            browse->RefreshAndRelocate();
        break;
    case gtRefreshAll:
        if (browse)
            browse->ReopenAndRelocate();
        break;
    case gtCheck:
        if (m_shell)
            shellWork([this] { m_shell->CheckRow(m_shell->CheckMode, QString(), true); });
        break;
    case gtUnCheck:
        if (m_shell)
            shellWork([this] { m_shell->UncheckRow(m_shell->CheckMode, QString(), true); });
        break;
    case gtCheckAll:
        if (m_shell && ds)
            shellWork([this] { m_shell->CheckAllRows(m_shell->CheckMode, QString()); });
        break;
    case gtUnCheckAll:
        if (m_shell && ds)
            shellWork([this] { m_shell->UncheckAllRows(m_shell->CheckMode, QString()); });
        break;
    case gtEditorProperties:
        // The first call makes the window and fills the pointer passed in; later calls only hide
        // and show that same window, as long as it has not been destroyed.
        if (!m_recordWindow) {
            ShowRecordWindow(DS, this, m_recordWindow);
            m_recordWindow->show();
        } else {
            m_recordWindow->setVisible(!m_recordWindow->isVisible());
        }
        break;
    case gtEditorDostosuj:
        // The look is stored only if the dialog returns true. It is written to the container
        // first, because the store saves the container and not the layout object.
        if (ExecuteGridListLayout(GridListLayout)) {
            StoredContainer->SetStored_IdStored(ContainerStoredId());
            StoredContainer->StoreObject(GridListLayout);
            if (IProfile *store = Profiles())
                store->SaveProfile(StoredContainer);
        }
        break;
    // Tests the strip's own hidden flag, so the switch works the same whether or not the window
    // around it is on the screen.
    case gtShowPulpit: m_panelPulpit->setVisible(m_panelPulpit->isHidden()); break;
    case gtEditorSort:
        if (IDbGuiSupport *support = DbGuiSupport(); support && ds)
            support->SortDialog(ds);
        break;
    case gtEditorColumns:
        if (IDbGuiSupport *support = DbGuiSupport(); support && ds) {
            // The dialog shows each sum with the field it belongs to, so the links have to be
            // filled in before it opens.
            LinkAggregateFields();
            if (support->FieldProperties(ds, GLLayout->GetFields(), GLLayout->GetAggFields())) {
                GLLayout->StoreProps();
                LayoutChanged();
            }
        }
        break;
    default:
        // 14, 15, 21, 22: nothing.
        break;
    }
    // Any command may have changed what the menus show, so the states are read again after each
    // one, including those that did nothing.
    UpdateActions();
}

bool TFGridList::HandlesDBGUI(int code) const
{
    // For the commands the frame carries out itself the grid must have the focus, so that of
    // several lists in a window the one in use answers. The remaining codes are left to the grid's
    // own answer.
    if (code == gtRefreshF5 || code == gtRefreshAll || (code >= gtCheck && code <= gtShowFilters))
        return GL->hasFocus();
    return GL->HandlesDBGUI(code);
}

// Serves two calls by one entry: with execute true the command is carried out and the action may
// be null; with false only the action's enabled, visible and checked state is set. The list of own
// codes must stay the same as in HandlesDBGUI, or a command would be claimed by one and done by
// the other.
void TFGridList::ExecuteDBGUI(QAction *action, int code, bool execute)
{
    const bool own = code == gtRefreshF5 || code == gtRefreshAll || (code >= gtCheck && code <= gtShowFilters);
    if (execute) {
        if (own)
            DoExecuteCommand(code);
        else if (code == gtExport)
            GL->PlainExport();
        else
            GL->ExecuteDBGUI(action, code, true);
        return;
    }
    if (!action)
        return;
    if (own && code != gtShowFilters) {
        action->setEnabled(true);
        // The check commands are hidden, not greyed, where marks are impossible, so the row menu
        // of a list without checks stays short.
        if (code >= gtCheck && code <= gtUnCheckAll)
            action->setVisible(CheckMarksPossible());
        if (code == gtShowPulpit)
            action->setChecked(!m_panelPulpit->isHidden());
        if (code == gtEditorProperties)
            action->setChecked(m_recordWindow && m_recordWindow->isVisible());
        return;
    }
    GL->ExecuteDBGUI(action, code, false);
}

// Brings the actions in line with the grid, the shell and the windows; it changes none of those.
// Code that alters an option outside the menus has to call this, or the marks in the menus go
// stale.
void TFGridList::UpdateActions()
{
    const bool area = GL->HasOption(dgIndicator);
    for (QAction *a : {ActionShowIdnicatLP, ActionShowIdnicatIndicator, ActionShowIdnicatPushPins, ActionShowIdnicatCheck}) {
        const int kind = a->data().toInt();
        a->setChecked(GL->HasIndicator(kind));
        // With the indicator area hidden, its parts keep their marks but cannot be switched.
        a->setEnabled(area);
        a->setVisible(IsIndicatorAllowed(kind));
    }
    ActionShowIndicators->setChecked(area);
    ActionShowGraphic->setChecked(GL->ShowGraphics());
    ActionVLines->setChecked(GL->HasOption(dgColLines));
    ActionHLInes->setChecked(GL->HasOption(dgRowLines));
    ActionDSLayout->setVisible(Profiles() != nullptr);
    ActionColumnsCustomization->setChecked(m_columnsForm && m_columnsForm->isVisible());
    auto *client = dynamic_cast<TClientDataSetBrowseShell *>(m_shell);
    // Sums are offered only if the shell holds data and names at least one link, the same three
    // conditions that ShowAggregates tests again for itself.
    ActionShowAggregates->setVisible(client && client->HasData() && !client->AggLinks().isEmpty());
    for (QAction *a : {ActionRecordWindow, ActionPulpit})
        ExecuteDBGUI(a, a->data().toInt(), false);
    // These actions keep their code in their type and not in a tag, hence the second loop. The
    // cast is unchecked, so only actions derived from TDBGUIViewerAction may be listed here.
    for (QAction *a : {ActionCheck, ActionUnCheck, ActionCheckAll, ActionUnCheckAll, XEditExportFGridList})
        ExecuteDBGUI(a, int(static_cast<TDBGUIViewerAction *>(a)->DBGUIType()), false);
}

void TFGridList::LinkAggregateFields()
{
    TDataSet *ds = DS->DataSet();
    if (!ds)
        return;
    auto *client = dynamic_cast<TClientDataSetBrowseShell *>(m_shell);
    // The shell's links have priority; the grid's own list serves when the shell is of another
    // kind, has no data or names no links.
    const QStringList links =
        client && client->HasData() && !client->AggLinks().isEmpty() ? QStringList(client->AggLinks()) : GL->AggLinkFields();
    for (const QString &link : links) {
        // A link reads as field, semicolon, sum field. PRICE;SUM_PRICE looks for PRICE in the
        // dataset and for SUM_PRICE among the sum fields, and sets PRICE as the linked field of
        // the latter. A link with one part, or with a name not found on either side, is passed
        // over.
        const QStringList parts = link.split(QLatin1Char(';'));
        if (parts.size() < 2 || !ds->Fields().FindField(parts[0]))
            continue;
        if (auto *item = static_cast<TAggFieldPropsItem *>(GLLayout->GetAggFields()->FindField(parts[1])))
            item->LinkedFieldName = parts[0];
    }
}

void TFGridList::ShowAggregates()
{
    auto *client = dynamic_cast<TClientDataSetBrowseShell *>(m_shell);
    if (!client || !client->HasData() || client->AggLinks().isEmpty())
        return;
    if (m_aggregatesWindow) {
        // A window still on the screen is left alone. One that was merely closed is deleted and
        // made anew.
        if (m_aggregatesWindow->isVisible())
            return;
        delete m_aggregatesWindow.data();
    }
    m_aggregatesWindow = ShowAggregatesWindow(m_shell, this);
}

// ---------------------------------------------------------------- data report

void TFGridList::ExecuteDataReport(const QString &title, int kind)
{
    TDataSet *ds = DS->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    ds->DisableControls();
    // Whichever way the method ends, by one of the returns below or by an exception, the controls
    // disabled above are enabled again. A missing report service, for example, leaves the list as
    // it was.
    const auto enable = qScopeGuard([this, ds] {
        DS->SetEnabled(true);
        ds->EnableControls();
    });
    const QString templatePath = ResolveReportFile(QStringLiteral("DBReport_.fr3"), false, false);
    IDBReportService *service = DBReportService();
    if (!service)
        return;
    QWidget *owner = ReportOwner ? ReportOwner : this;
    constexpr int kindPrint = 1, kindPreview = 2, kindPicture = 3, kindMail = 4;
    if (kind == kindMail) {
        ISendMailService *mail = SendMailService();
        TSendMailParams &params = mail->Params();
        // The parameters belong to the mail service and are changed in place, so attachments left
        // from an earlier mail have to be cleared or they would go out again.
        params.Attachments.clear();
        params.Attachments2.clear();
        params.Subject = QStringLiteral("Wysłanie dokumentu ") + title;
        params.SetRecipientMode(QStringLiteral("GUID;"));
        params.RecipientKey = QStringLiteral("zzz");
        params.Send = true;
        // The program's own folder: another program of the station may be
        // mailing from its own at the same moment.
        QDir folder(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                        .filePath(QStringLiteral("Kelt_Prn_%1").arg(QCoreApplication::applicationPid())));
        // Every file found in the folder is attached further down, so it is emptied before the
        // report is made. Process 4321 uses Kelt_Prn_4321, and a second report from it must not
        // carry the files of the first.
        folder.removeRecursively();
        QDir().mkpath(folder.path());
        // A report not made (its settings cancelled) sends nothing.
        if (!service->PrintGrid(m_viewName, GL, pmPDF, folder.filePath(QStringLiteral("Rap")), owner, title,
                                templatePath))
            return;
        // The folder is listed instead of one fixed name being attached, so a report that comes
        // out as several files is sent complete.
        for (const QFileInfo &file : folder.entryInfoList(QDir::Files))
            params.AddAttachment(file.absoluteFilePath());
        QString error = mail->Send();
        // An empty text means that the mail went through; anything else is shown to the user and
        // not thrown.
        if (!error.isEmpty())
            Screen().ValueDialogs().ExecuteEditMemo(error, QStringLiteral("Proces zwrócił następujące błędy..."));
        return;
    }
    TPresentMode mode = pmNone;
    switch (kind) {
    case kindPrint: mode = pmPrint; break;
    case kindPreview: mode = pmPreview; break;
    case kindPicture: mode = pmPict; break;
    default: break;
    }
    // With a shell the grid is printed, without one only the dataset behind it. A kind outside the
    // four named above arrives here as pmNone and is still passed to the service.
    if (m_shell)
        service->PrintGrid(m_viewName, GL, mode, QString(), owner, title, templatePath);
    else
        service->PrintDataSet(m_viewName, ds, mode, QString(), owner, title, templatePath);
}
