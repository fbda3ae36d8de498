/*
 * Runs a browse window: a grid frame, a bin of deleted rows, reports, notes to the activity log
 * and a status line, all fed by one data set shell. SetShell stores the shell in m_shell and hands
 * it to the frame FGL and its data set to DS; the commands read m_shell when they run, so they
 * follow a later change of shell. The constructor wires actions, grid keys, double clicks and
 * drops to the methods, while a timer that runs from show to hide renews the status texts and the
 * visibility of the actions. Deleting and restoring set a mark on the checked rows and then
 * refresh, and m_showingDeleted together with the shell's ShowDeleted tells which side of the bin
 * is on view. The factories at the end keep a fixed order: make the window, set its mode, bind the
 * shell, call Initialize, and for modal use set the number and title before the show.
 */
#include "bases/F_DBChild.h"

#include "datasets/VqMasterDataLink.h"
#include "grids/BrowseColumns.h"

#include "bases/F_DBChildTools.h"
#include "bases/PopupPresenterItems.h"
#include "bases/GuiLogging_p.h"
#include "bases/JGuiApp.h"
#include "grids/GridListDropTarget.h"
#include "controls/ControlBox.h"
#include "grids/F_GridList.h"
#include "services/ListPrintService.h"

#include "services/AppServices.h"
#include "calc/AggConteners.h"
#include "connection/ConnectSupport.h"
#include "datasets/DataSetRoutines.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "shells/ActivityLog.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/FlatCDSShell.h"
#include "sql/ArrayIN.h"
#include "sql/FormatSQLText.h"
#include "ui/AlignLayout.h"
#include "ui/Button.h"
#include "ui/Panel.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QScopeGuard>
#include <QTimer>

namespace {
// The captions of the confirm button by mode.
const QString ModeCaptions[] = {QStringLiteral("Zamknij"), QStringLiteral("Wybierz"), QStringLiteral("OK")};
// The report kinds as passed to ChooseAndExecute and ExecuteReportById. They are not the
// LastReportButton values, where preview is 0, print 1 and e-mail 2; ReportMenuItemClick
// translates between the two.
constexpr int kindPrint = 1, kindPreview = 2, kindMail = 4;
// The activity log's actions of a note and of an export.
constexpr int alaNote = 9, alaExport = 120;
constexpr int SQLLineWidth = 80;
// A laid-out statement with fewer characters than this is also shown raw through the plain
// ShowText.
constexpr int ShortSQLLength = 30;

// The form owns the action and also gets it through addAction, because a shortcut works only for
// an action that some widget carries. With empty keys the action has no shortcut and is reached
// from menus, buttons or code.
QAction *addWindowAction(QWidget *form, const QString &caption, const QKeySequence &keys = {})
{
    auto *action = new QAction(caption, form);
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    form->addAction(action);
    return action;
}
}   // namespace

namespace {
// Calls back on a left double click on a row of the grid's viewport.
class TRowDoubleClick : public QObject {
public:
    // The grid is the parent, so the filter lives exactly as long as the grid that m_grid points
    // to.
    TRowDoubleClick(TGridList *grid, std::function<void()> onRow)
        : QObject(grid), m_grid(grid), m_onRow(std::move(onRow))
    {
    }
    // The filter sits on the viewport, so the click position is already in the coordinates that
    // indexAt expects. A double click on a row is consumed even when the callback declines to do
    // anything; one below the last row goes on to the grid.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            const auto *click = static_cast<QMouseEvent *>(event);
            if (click->button() == Qt::LeftButton && m_grid->indexAt(click->position().toPoint()).isValid()) {
                m_onRow();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TGridList *m_grid;
    std::function<void()> m_onRow;
};

// Runs a record command (New, Edit or Delete) of the window when the window
// offers it now, its register is read and, where the command needs one, has
// a row; whether it ran.
bool runRecordCommand(TFDBChild *window, QAction *command, bool needsRow)
{
    TDataSet *ds = window->DS->DataSet();
    TPersistentDataSetBrowseShell *shell = window->Shell();
    if (!shell || !shell->IsActive() || !ds || (needsRow && ds->RecordCount() == 0))
        return false;
    // A record already being edited or inserted blocks the command, so a double click or key
    // cannot start a second operation over unsaved input.
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        return false;
    const TGUIPresentType type = static_cast<TGUIPresentAction *>(command)->GUIPresentType();
    // The call without Execute brings visibility and enabled state up to date, bin and rights
    // included, instead of relying on the last timer tick. Only when the action is still on offer
    // does the second call, with Execute, run it.
    window->UpdatePresentAction(command, window, type, false);
    if (!command->isVisible() || !command->isEnabled())
        return false;
    window->UpdatePresentAction(command, window, type, true);
    return true;
}
}   // namespace

namespace {

// The list print of a browse window's grid, its title the window's.
void printList(TFDBChild *window, TGridList *grid, TPersistentDataSetBrowseShell *shell, TPresentMode mode)
{
    TPrnListRec rec;
    rec.Grid = grid;
    rec.DataSet = grid->DataSet();
    // The window's title is preferred; a window without one prints its caption.
    rec.Title = window->GetTitle().isEmpty() ? window->Caption() : window->GetTitle();
    // The rows' order and filter as the user set them.
    GetDataSetSortCaption(rec.DataSet, rec.FilterText);
    // The sort description is written first and the filters are appended. With sort text S and
    // filters F the result is S, a line break and F; without a sort text it is F alone, with no
    // empty first line.
    if (shell) {
        QString filters;
        shell->GetFiltersDescription(filters);
        if (!filters.trimmed().isEmpty())
            rec.FilterText += (rec.FilterText.isEmpty() ? QString() : QStringLiteral("\n")) + filters.trimmed();
    }
    // The key is built from the run-time class name, so windows of one class share their list
    // print settings and a descendant class has its own. Renaming a class leaves its stored
    // settings behind.
    rec.SettingsRoot = QStringLiteral("Listy\\") + QString::fromLatin1(window->metaObject()->className());
    ListPrintService()->PrintList(rec, mode, QString(), window);
}

}   // namespace

// The base constructor has already built the panels, menus and actions used here. No shell is
// bound yet, so the handlers wired below test m_shell or leave that to the methods they call.
TFDBChild::TFDBChild(QWidget *owner) : TFChild(owner)
{
    setObjectName(QStringLiteral("FDBChild"));
    // The source and the aggregates belong to the window's component owner. The aggregates listen
    // to the source, which is why the destructor detaches them first.
    DS = new TDataSource(Components());
    Aggregates = new TAggConteners(Components());
    Aggregates->SetDataSource(DS);

    PanelSpecial = new TPanel(PanelTop);
    PanelSpecial->setObjectName(QStringLiteral("PanelSpecial"));
    PanelSpecial->setAutoFillBackground(true);
    QPalette banner = PanelSpecial->palette();
    banner.setColor(QPalette::Window, palette().color(QPalette::Inactive, QPalette::Highlight).lighter(170));
    PanelSpecial->setPalette(banner);
    LSpecial = new QLabel(PanelSpecial);
    // The label later shows the register's title, which is data; as plain text any markup
    // characters in it are shown and not interpreted.
    LSpecial->setTextFormat(Qt::PlainText);
    GlyphLabelSpecial = new QLabel(QStringLiteral("<a href=\"back\">&lt;&lt;  Powróć do przeglądarki</a>"), PanelSpecial);
    auto *bannerRow = new QHBoxLayout(PanelSpecial);
    bannerRow->addWidget(LSpecial, 1);
    bannerRow->addWidget(GlyphLabelSpecial);
    PanelSpecial->SetAlign(alTop);
    PanelSpecial->hide();

    FGL = new TFGridList(PanelTop);
    FGL->setObjectName(QStringLiteral("FGL"));
    SetControlAlign(FGL, alClient);
    // A shortcut to the frame's own grid, not a second one: handlers set on GL are the frame's
    // handlers too, so they have to be chained where the frame already has one.
    GL = FGL->GL;
    FGL->SetSortOnTitleClick(true);
    FGL->UseChecks = true;
    FGL->SetAllowedIndicators(IndicatorBit(ikRowNumber) | IndicatorBit(ikIndicator) | IndicatorBit(ikPushPin));
    FGL->ReportOwner = this;
    // Registers read by plain statements: their keys and flags stay out of
    // sight and their columns get Polish titles, after every open (a reopen
    // makes the fields anew); what a register titled itself stays.
    FGL->OnDataSetOpened = [](TFGridList *, TDataSet *dataSet) { PresentBrowseColumns(dataSet, {}); };

    btnPomoc = new TButton(QStringLiteral("Pomoc"), 0, CBDialog);
    btnPomoc->hide();
    // Left of the confirm button, a little apart, when it shows.
    if (auto *row = qobject_cast<QHBoxLayout *>(CBDialog->layout())) {
        // indexOf answers -1 when the confirm button is not in this row, and max turns that into
        // position 0. With BtnOk at 1 the help button goes to 1, the gap of 4 to 2, and BtnOk
        // moves to 3.
        const int at = std::max(0, row->indexOf(BtnOk));
        row->insertWidget(at, btnPomoc);
        row->insertSpacing(at + 1, 4);
    }

    // The presentation actions and their rights.
    for (QAction *a : {static_cast<QAction *>(ActionvprNew), static_cast<QAction *>(ActionvptEdit),
                       static_cast<QAction *>(ActionvptDelete)})
        a->setVisible(true);
    // Ctrl+N, Ctrl+Enter and Ctrl+D belong to the presentation actions, which
    // the rights gate; these three run the same operations from the menus.
    ActionExecuteAppend = addWindowAction(this, QStringLiteral("Nowa pozycja..."));
    ActionExecuteEdit = addWindowAction(this, QStringLiteral("Edycja pozycji"));
    ActionExecuteDelete = addWindowAction(this, QStringLiteral("Usuń pozycję"));
    ActionExecuteProperties = addWindowAction(this, QStringLiteral("Właściwości"));
    ActionExecutePrint = addWindowAction(this, QStringLiteral("Drukuj..."));
    ActionExecutePreview = addWindowAction(this, QStringLiteral("Podgląd wydruku"));
    ActionShowDeleted = addWindowAction(this, QStringLiteral("Pokaż usunięte elementy"));
    ActionShowDeleted->setCheckable(true);
    ActionUndeletedRec = addWindowAction(this, QStringLiteral("Przywróć ten rekord "), QKeySequence(Qt::CTRL | Qt::Key_R));
    ActionShowKosz = addWindowAction(this, QStringLiteral("Kosz - pokaż usunięte elementy"));
    ActionBackBrowse = addWindowAction(this, QStringLiteral("<<  Powróc do przeglądarki"));
    ActionUpodobania = addWindowAction(this, QStringLiteral("Upodobania..."));
    ActionViewDoc = addWindowAction(this, QStringLiteral("Podgląd dokumentu"));
    ActionViewDoc->setVisible(false);
    ActionAddInfoToLog = addWindowAction(this, QStringLiteral("Dodaj notatkę do logu"),
                                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    ActionCopyToClipBoard = addWindowAction(this, QStringLiteral("Kopiuj do schowka"));
    ActionCutToClipBoard = addWindowAction(this, QStringLiteral("Wytnij"));
    ActionShowSummary = addWindowAction(this, QStringLiteral("Pokaż sumy"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ActionShowSQL = addWindowAction(this, QStringLiteral("Pokaż polecenie SQL"));
    ActionShowFilterInfo = addWindowAction(this, QStringLiteral("Pokaż ustawienia filtracji...."),
                                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
    ActionHelp = addWindowAction(this, QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1));
    SetEditActionsVisible(false);
    // Inside a browse window Ctrl+Shift+S shows the sums and Ctrl+Shift+L
    // notes to the log: the window's own keys win, so the child window's
    // tree and left-panel toggles keep their menu items and buttons without
    // a key here, and the frame's sums action leaves its key to the window's.
    ActionShowSysTree->setShortcut(QKeySequence());
    ActionFLMPShow->setShortcut(QKeySequence());
    FGL->ActionShowAggregates->setShortcut(QKeySequence());
    // The child window's command actions go to the focused grid as the
    // frame's own do: the frame's copies leave their keys to them.
    for (QAction *copy :
         {FGL->ActionCheck, FGL->ActionUnCheck, FGL->ActionCheckAll, FGL->ActionUnCheckAll, FGL->ActionRecordWindow})
        copy->setShortcut(QKeySequence());

    connect(ActionExecuteAppend, &QAction::triggered, this, [this] { ExecuteNew(); });
    connect(ActionExecuteEdit, &QAction::triggered, this, [this] { ExecuteEdit(); });
    connect(ActionExecuteDelete, &QAction::triggered, this, [this] { ExecuteDelete(); });
    connect(ActionExecuteProperties, &QAction::triggered, this, [this] { ExecuteProperties(); });
    connect(ActionExecutePrint, &QAction::triggered, this, [this] { ExecutePrint(); });
    connect(ActionExecutePreview, &QAction::triggered, this, [this] { ExecutePreview(); });
    connect(ActionShowDeleted, &QAction::triggered, this, [this] { ToggleShowDeleted(); });
    connect(ActionShowKosz, &QAction::triggered, this, [this] { ToggleShowDeleted(); });
    connect(ActionBackBrowse, &QAction::triggered, this, [this] {
        // Going back only ever leaves the bin. Without this test the toggle would open the bin
        // when the action fires in the normal view.
        if (IsShowingDeleted())
            ToggleShowDeleted();
    });
    connect(GlyphLabelSpecial, &QLabel::linkActivated, ActionBackBrowse, &QAction::trigger);
    connect(ActionUndeletedRec, &QAction::triggered, this, [this] { RestoreSelected(); });
    connect(ActionUpodobania, &QAction::triggered, this, [this] { EditPreferences(); });
    connect(ActionCopyToClipBoard, &QAction::triggered, this, [this] { CopyToClipboard(); });
    connect(ActionCutToClipBoard, &QAction::triggered, this, [this] { CutToClipboard(); });
    // The window's action forwards to the frame's. The frame's copy lost its shortcut above but
    // still does the work when triggered.
    connect(ActionShowSummary, &QAction::triggered, FGL->ActionShowAggregates, &QAction::trigger);
    connect(ActionURL, &QAction::triggered, this, [this] { OpenExternalInfo(); });
    connect(ActionAddInfoToLog, &QAction::triggered, this, [this] { AddInfoToLog(); });
    connect(ActionShowSQL, &QAction::triggered, this, [this] {
        if (!m_shell)
            return;
        // The text is that of the shell's last opened statement. It is shown twice, laid out and
        // exactly as sent, so the layout can be compared with the original.
        const QString raw = m_shell->LastOpenedSQL;
        const QString laidOut = FormatSQLText(raw, 0, SQLLineWidth);
        Screen().Texts().ShowTextAs(QStringLiteral("Polecenie SQL"), laidOut, QStringLiteral("SQL"));
        Screen().Texts().ShowTextAs(QStringLiteral("Polecenie SQL"), raw, QStringLiteral("TXT"));
        if (laidOut.size() < ShortSQLLength)
            Screen().Texts().ShowText(QStringLiteral("Polecenie SQL"), raw);
    });
    connect(ActionShowFilterInfo, &QAction::triggered, this, [this] {
        if (!m_shell)
            return;
        QString text;
        m_shell->GetFiltersDescription(text);
        Screen().Texts().ShowTextAs(QStringLiteral("Ustawienia filtracji dla bieżącej kartoteki"), text,
                                    QStringLiteral("TXT"));
    });
    connect(btnPomoc, &QPushButton::clicked, ActionHelp, &QAction::trigger);
    connect(ActionHelp, &QAction::triggered, this, [this] { OpenShellHelp(); });
    FGL->DropTarget->OnDrop = [this](const QMimeData *dropped, Qt::DropAction action, const QPoint &point) {
        return HandleDrop(dropped, action, point);
    };

    MenuDane = new QMenu(QStringLiteral("&Dane"), this);
    MenuDane->addActions({ActionShowDeleted, ActionUndeletedRec, ActionShowSQL, ActionShowFilterInfo});
    // value(0) gives null for an empty menu, and insertMenu then appends, so no separate case is
    // needed.
    MenuPlik->insertMenu(MenuPlik->actions().value(0), MenuDane);
    // Merged into the main window the form's "Plik" gives way to the main
    // window's, so "Dane" stands in the menu bar by itself there.
    MainMenu->AddMenu(MenuDane, 100);
    // "Wydruk listy": the grid's rows as filtered and sorted, previewed,
    // printed or saved.
    QMenu *MenuListPrint = MenuDane->addMenu(QStringLiteral("Wydruk listy"));
    MenuListPrint->setObjectName(QStringLiteral("MenuListPrint"));
    // The mode is captured by value for each item, while the shell is read when the item is
    // clicked, so the items keep working after SetShell.
    for (auto [caption, mode] : {std::pair{"Podgląd wydruku listy", pmPreview}, std::pair{"Drukuj listę...", pmPrint},
                                 std::pair{"Zapisz listę jako PDF...", pmPDF},
                                 std::pair{"Zapisz strony listy jako obrazy JPG...", pmPict}})
        connect(MenuListPrint->addAction(QString::fromUtf8(caption)), &QAction::triggered, this,
                [this, mode] { printList(this, FGL->GL, m_shell, mode); });
    // The grid's menu opens with the record commands the window offers (the
    // presentation actions, shown and enabled as the window and the rights
    // say), then the window's own entries.
    PopupMenuGrid = new QMenu(this);
    PopupMenuGrid->setObjectName(QStringLiteral("PopupMenuGrid"));
    PopupMenuGrid->addActions({ActionvprNew, ActionvptEdit, ActionvptDelete, ActionEditorProperties});
    PopupMenuGrid->addSeparator();
    // This menu holds the window's own entries and is handed to the frame as a further source for
    // its row menu. The frame's menu of the same name, filled next, is a different object.
    FGL->RowMenuSources.append(PopupMenuGrid);
    QMenu *gridMenu = FGL->PopupMenuGrid;
    // The frame's first entry is remembered before anything is added, since it is the anchor for
    // the insertion. In an empty menu it is null: the actions are then appended and the separator
    // after them is left out.
    QAction *firstOwn = gridMenu->actions().value(0);
    gridMenu->insertActions(firstOwn, {ActionvprNew, ActionvptEdit, ActionvptDelete, ActionEditorProperties});
    if (firstOwn)
        gridMenu->insertSeparator(firstOwn);
    gridMenu->addSeparator();
    gridMenu->addActions({ActionShowSummary, ActionAddInfoToLog, ActionUndeletedRec, ActionShowKosz});

    // A double click on a row edits it; taken from the grid's viewport, since
    // its first press may move the register to the row and renew the grid's
    // rows, after which the view no longer tells a double click.
    GL->viewport()->installEventFilter(new TRowDoubleClick(GL, [this] { runRecordCommand(this, ActionvptEdit, true); }));
    // Enter on a row edits it, Insert adds a record and Delete deletes, as
    // the window's record commands allow; in a choice window Enter is the
    // choice's.
    auto frameKeys = GL->OnKeyPress;
    // The handler the frame had set is kept and called first; replacing it without the call would
    // lose the frame's own keys. What it has handled is not processed again here.
    GL->OnKeyPress = [this, frameKeys](TGridList *grid, QKeyEvent *event, bool &handled) {
        if (frameKeys)
            frameKeys(grid, event, handled);
        if (handled || event->modifiers() != Qt::NoModifier)
            return;
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // When the command does not run, handled stays false and the key goes on as usual.
            if (m_mode != bmChoice)
                handled = runRecordCommand(this, ActionvptEdit, true);
            break;
        case Qt::Key_Insert: handled = runRecordCommand(this, ActionvprNew, false); break;
        case Qt::Key_Delete: handled = runRecordCommand(this, ActionvptDelete, true); break;
        default: break;
        }
    };
    // An export of the grid's rows is noted in the activity log.
    GL->OnBeforeExport = [this](TGridList *) { LogExport(); };
    StatusTimer = new QTimer(this);
    // The timer is only prepared here. showEvent starts it and hideEvent stops it, so a hidden
    // window does no work on ticks.
    StatusTimer->setInterval(StatusInterval);
    connect(StatusTimer, &QTimer::timeout, this, [this] {
        updateStatus();
        updateActions();
    });
    // SetMode does nothing when the mode is unchanged, so a single call could leave the buttons
    // without their captions and results. Going through bmChoice first makes the second call take
    // effect whatever m_mode starts as.
    SetMode(bmChoice);
    SetMode(bmClose);
    // Print and preview are on from the start; new, edit and delete wait for EnableEditPresents.
    SetPresentEnabled(vptPrint, true);
    SetPresentEnabled(vptPreview, true);
}

TFDBChild::~TFDBChild()
{
    // The ticks stop and the aggregates let go of the source before the members and components are
    // destroyed, so neither reaches a half-destroyed window. The shell is not deleted here; one
    // made by the factories belongs to the window's components.
    StatusTimer->stop();
    Aggregates->SetDataSource(nullptr);
}

// ---------------------------------------------------------------- binding

TVqMasterDataListener *TFDBChild::AttachDetailListener(TDataSource *DataSource, const QString &FieldName, bool Delayed,
                                                       bool Enabled)
{
    // The window keeps one detail listener. The first call creates it, and later calls set the
    // same object up anew, so a pointer a caller has kept stays good and no second listener reacts
    // to the master.
    if (!m_detailListener)
        m_detailListener = CreateMasterDataListener(Components(), DataSource, FieldName, Delayed, Enabled);
    else
        m_detailListener->Setup(DataSource, FieldName, Delayed, Enabled);
    return m_detailListener;
}

void TFDBChild::SetShell(TPersistentDataSetBrowseShell *shell)
{
    // Binding the same shell again is ignored, so ShellChanged runs on a real change only. Code
    // that changed the data set of a bound shell must hand it to DS itself, as BindShell does.
    if (shell == m_shell)
        return;
    // m_shell is set first and ShellChanged called after the frame and DS have their data, so what
    // it runs sees the new binding complete. A null shell unbinds: DS then has no data set.
    m_shell = shell;
    FGL->SetShell(shell);
    DS->SetDataSet(shell ? shell->GetDataSet() : nullptr);
    ShellChanged();
    updateActions();
}

void TFDBChild::BindShell(TPersistentDataSetBrowseShell *shell, IProfile *layoutStore, const QString &storeKey,
                          int number, bool flag)
{
    SetShell(shell);
    // Needed when the shell was already bound: SetShell returned at once then, and the shell may
    // have received another data set since.
    DS->SetDataSet(shell ? shell->GetDataSet() : nullptr);
    FGL->BindShell(shell, layoutStore, storeKey, number, flag);
}

void TFDBChild::SetMode(int mode)
{
    // An unknown mode is ignored. The mode is also the index into ModeCaptions, so a new mode
    // needs its caption there and a wider range here.
    if (mode == m_mode || mode < bmClose || mode > bmConfirm)
        return;
    m_mode = mode;
    BtnOk->setText(ModeCaptions[mode]);
    // In bmChoice both buttons show, with BtnCancel as the cancel button. In the other modes BtnOk
    // stands alone and takes the cancel role too, so the window can still be left that way.
    BtnCancel->setVisible(mode == bmChoice);
    BtnCancel->SetCancel(mode == bmChoice);
    BtnOk->SetCancel(mode != bmChoice);
    // The confirm button answers mrOk for bmChoice and bmConfirm. In bmClose it reads "Zamknij"
    // and answers mrCancel, so a caller of ShowModal does not take closing for a choice.
    BtnOk->SetModalResult(mode == bmChoice || mode == bmConfirm ? mrOk : mrCancel);
}

void TFDBChild::SetEditActionsVisible(bool visible)
{
    if (visible == EditActionsFlag)
        return;
    // The flag covers the three menu actions alone. The presentation actions for the same
    // operations follow SetPresentEnabled and the rights.
    EditActionsFlag = visible;
    ActionExecuteAppend->setVisible(visible);
    ActionExecuteEdit->setVisible(visible);
    ActionExecuteDelete->setVisible(visible);
}

void TFDBChild::EnableEditPresents()
{
    // Enabling is needed but not sufficient: GetPresentEnabled still takes New and Delete away in
    // the bin, and UpdatePresentAction hides what the rights do not allow.
    SetPresentEnabled(vprNew, true);
    SetPresentEnabled(vptEdit, true);
    SetPresentEnabled(vptDelete, true);
}

void TFDBChild::SetAggregatesActive(bool active)
{
    // The container stays off without items.
    Aggregates->SetActive(active);
}

// ---------------------------------------------------------------- delete and the bin

QList<TBookmark> TFDBChild::CheckedBookmarks() const
{
    QList<TBookmark> marks;
    TDataSet *ds = DS->DataSet();
    if (!m_shell || !ds || !ds->Active())
        return marks;
    // The walk moves the register through its rows, so it runs inside KeepingBookmark for the user
    // to end on the row they were on. The cost grows with the number of rows, which is why the
    // callers avoid it where CheckedKeys will do.
    m_shell->KeepingBookmark([&] {
        ds->DisableControls();
        // The guard turns the controls on again even when reading a row throws; otherwise the grid
        // would stay frozen.
        const auto enable = qScopeGuard([ds] { ds->EnableControls(); });
        for (ds->First(); !ds->Eof(); ds->Next())
            if (m_shell->IsRowChecked(m_shell->CheckMode, m_shell->CheckFieldName))
                marks << ds->GetBookmark();
    });
    return marks;
}

// A mark of 1 deletes and 0 restores. The callers must have checked that m_shell is set and the
// data set open.
void TFDBChild::markSelected(int mark)
{
    // Keys checked by value are the keys to mark; other check modes are
    // read from the rows.
    if (m_shell->CheckMode == TPersistentDataSetShell::ckmKeyValue) {
        QList<Variant> keys;
        for (int i = 0; i < m_shell->CheckedKeys()->Count(); ++i)
            keys << m_shell->CheckedKeys()->GetValue(i);
        m_shell->MarkDeletedKeyValues(keys, mark, true);
    } else {
        m_shell->MarkDeletedKeys(CheckedBookmarks(), mark, true);
    }
    // The checks are dropped once the rows are marked, so the next delete or restore does not take
    // the same rows along again.
    m_shell->UncheckAllRows(m_shell->CheckMode, m_shell->CheckFieldName);
}

int TFDBChild::checkedCount() const
{
    if (!m_shell)
        return 0;
    // Keys and bookmarks are counted from the shell's list. A check field has no such list, so its
    // rows have to be walked.
    if (m_shell->CheckMode != TPersistentDataSetShell::ckmCheckField)
        return m_shell->CheckedKeys()->Count();
    return int(CheckedBookmarks().size());
}

// Answers true only after the rows were marked and the register refreshed; false when there is
// nothing to work on or the user said no.
bool TFDBChild::DeleteSelected()
{
    TDataSet *ds = DS->DataSet();
    if (!m_shell || !ds || !ds->Active() || ds->IsEmpty())
        return false;
    // With a bin and nothing checked, the current row is checked first. The question then speaks
    // of 1 row, and markSelected finds it like any row the user checked.
    if (IsDeletedBinAvailable() && !IsShowingDeleted() && checkedCount() == 0)
        m_shell->CheckRow(m_shell->CheckMode, m_shell->CheckFieldName);
    const int count = checkedCount();
    if (!ScreenQuestion(DeleteSelectedQuestion(count), true))
        return false;
    markSelected(1);
    m_shell->RefreshWithMaxTime();
    return true;
}

void TFDBChild::RestoreSelected()
{
    TDataSet *ds = DS->DataSet();
    // IsShowingDeleted is false without a shell, so m_shell can be used below without a test of
    // its own.
    if (!IsShowingDeleted() || !ds || !ds->Active() || ds->IsEmpty())
        return;
    if (checkedCount() == 0)
        m_shell->CheckRow(m_shell->CheckMode, m_shell->CheckFieldName);
    markSelected(0);
    m_shell->RefreshWithMaxTime();
    RefreshDetails();
    // Restoring may have taken the last row out of the bin, so the banner's text is chosen anew
    // after the refresh.
    UpdateBinBanner();
}

bool TFDBChild::IsDeletedBinAvailable() const
{
    // The bin needs a shell and either a field that marks deleted rows or the explicit
    // DeletedBinWithoutMarker.
    return DeletedBinEnabled && m_shell && (!m_shell->DeletedFieldName.isEmpty() || DeletedBinWithoutMarker);
}

// The window's wish alone is not enough: after a change of shell m_showingDeleted may still be
// true while the new shell shows its normal rows. The availability test stands before the use of
// m_shell because it is what rules out null.
bool TFDBChild::IsShowingDeleted() const { return m_showingDeleted && IsDeletedBinAvailable() && m_shell->ShowDeleted; }

void TFDBChild::ToggleShowDeleted()
{
    // The new state is derived from what is really shown, not from the old flag. Inside the bin
    // IsShowingDeleted is true, so the flag becomes false, ShowDeleted follows, and the refresh
    // brings the normal rows back and hides the banner.
    m_showingDeleted = !IsShowingDeleted();
    if (IsDeletedBinAvailable()) {
        // ShowDeleted has to be set before the refresh, which reads the rows for the side it
        // names.
        m_shell->ShowDeleted = m_showingDeleted;
        m_shell->RefreshCycle(false);
        UpdateBinBanner();
    }
    // A checkable action flips its own tick when clicked, and the toggle can also come from
    // ActionShowKosz or the banner's link. Setting the tick from the state keeps it right in each
    // case, also when no bin is available.
    ActionShowDeleted->setChecked(IsShowingDeleted());
    updateActions();
}

void TFDBChild::UpdateBinBanner()
{
    if (!IsDeletedBinAvailable()) {
        PanelSpecial->hide();
        return;
    }
    PanelSpecial->setVisible(m_showingDeleted);
    if (!m_showingDeleted)
        return;
    const bool hasData = m_shell->HasData();
    // The register's own title below the bin's words (the caption also
    // carries the node's caption).
    const QString title = Title().isEmpty() ? Caption() : Title();
    LSpecial->setText(hasData ? QStringLiteral("Kosz - Usunięte elementy...\n") + title
                              : QStringLiteral("Kosz jest pusty ..."));
}

// ---------------------------------------------------------------- rights and actions

void TFDBChild::SetActionSections()
{
    // UpdatePresentAction asks the catalogue by core and section, so these numbers decide which
    // right covers which command. A descendant with other sections has to set them here, before
    // the rights are applied.
    ActionvprNew->SetNumSection(csNew);
    ActionvptDelete->SetNumSection(csDelete);
    ActionvptEdit->SetNumSection(csEdit);
}

bool TFDBChild::GetPresentEnabled(TGUIPresentType Type) const
{
    // Adding and deleting make no sense among deleted rows, so both are off in the bin. Editing is
    // left to the inherited answer there.
    if (Type == vprNew || Type == vptDelete)
        return TFChild::GetPresentEnabled(Type) && !IsShowingDeleted();
    return TFChild::GetPresentEnabled(Type);
}

void TFDBChild::UpdatePresentAction(QAction *Action, QObject *Sender, TGUIPresentType Type, bool Execute)
{
    // The inherited update decides first and the rights can only take away afterwards: nothing
    // below shows or enables an action. With Execute the command has already run, so there is no
    // state left to adjust.
    TFChild::UpdatePresentAction(Action, Sender, Type, Execute);
    if (Execute || !Action)
        return;
    if (Action != ActionvprNew && Action != ActionvptEdit && Action != ActionvptDelete)
        return;
    auto *gated = static_cast<TActionKeltNET *>(Action);
    // Without a catalogue no right is tested and the inherited state stands.
    if (auto catalogue = CoresCatalogue(); catalogue && !catalogue->IsCoreVisible(gated->CoreId(), gated->NumSection())) {
        Action->setVisible(false);
        Action->setEnabled(false);
    }
}


// Runs on each timer tick, on show, on a change of shell and on the bin toggle, so it has to stay
// cheap and must not execute anything.
void TFDBChild::updateActions()
{
    const bool available = IsDeletedBinAvailable();
    const bool showing = IsShowingDeleted();
    ActionShowDeleted->setVisible(available);
    ActionShowDeleted->setChecked(showing);
    ActionShowKosz->setVisible(available);
    // Inside the bin this entry stays visible but disabled; ActionBackBrowse and the ticked
    // ActionShowDeleted lead out.
    ActionShowKosz->setEnabled(!showing);
    ActionUndeletedRec->setVisible(showing);
    ActionBackBrowse->setVisible(showing);
    ActionURL->setVisible(!ExternalInfoPattern().isEmpty());
    // The last argument false means a refresh of visibility and enabled state only; true would run
    // the three commands.
    for (QAction *a : {static_cast<QAction *>(ActionvprNew), static_cast<QAction *>(ActionvptEdit),
                       static_cast<QAction *>(ActionvptDelete)})
        UpdatePresentAction(a, this, static_cast<TGUIPresentAction *>(a)->GUIPresentType(), false);
}

// ---------------------------------------------------------------- status

QStringList TFDBChild::GetSelectionStatus()
{
    QString position, filter, state;
    // Rows checked by value or bookmark are counted at once; a check field
    // would need a walk of every row at each tick.
    const int checked = m_shell && m_shell->CheckMode != TPersistentDataSetShell::ckmCheckField
                            ? m_shell->CheckedKeys()->Count()
                            : 0;
    DataSetStatusTexts(DS->DataSet(), false, checked, position, filter, state);
    return {position, filter, state};
}

void TFDBChild::updateStatus()
{
    try {
        const QStringList texts = GetSelectionStatus();
        // value() gives an empty text for a missing entry, so a shorter list does no harm. The
        // texts A, B and C become "AB   C": position and filter run together, and the state stands
        // three spaces apart.
        StatusBar->showMessage(texts.value(0) + texts.value(1) + QStringLiteral("   ") + texts.value(2));
    } catch (const Exception &) {
        // The ticks pause while the fault is shown, so the same fault cannot pile up further
        // messages. The timer then starts again and the next tick makes a new attempt.
        StatusTimer->stop();
        Screen().Errors().ShowCurrentException();
        StatusTimer->start();
    }
}

// ---------------------------------------------------------------- reports

void TFDBChild::FillReportMenus()
{
    // The general data report is a fallback for windows that registered nothing: no available
    // entry of any of the three kinds and fewer than 2 items in the classic menu. A single classic
    // item still gets the fallback beside it. It has to be added before the inherited method
    // builds the menus from the entries.
    if (PresenterItems->CountAvailable(pkPrintKind) == 0 && PresenterItems->CountAvailable(pkPreviewKind) == 0 &&
        PresenterItems->CountAvailable(pkMailKind) == 0 && PopupMenuReports->actions().size() < 2)
        PresenterItems->AddReport(QStringLiteral("Raport pozycji w bieżącym widoku"),
                                  QStringLiteral("Domyślny raport danych"), DefaultDataReportId,
                                  pkPrint | pkPreview | pkMail, QString(), -1, true);
    TFChild::FillReportMenus();
}

void TFDBChild::LoadReportMenu(const QString &placeGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    // These reports are offered for print and preview, not for e-mail. Without a connection the
    // entries stay as they were.
    for (const TSysMenuReport &report : ReadSysMenuReports(*work, placeGUID))
        PresenterItems->AddReport(report.Caption, QString(), report.Number, pkPrint | pkPreview, QString(),
                                  report.ParentNumber, false);
}

QString TFDBChild::GetReportScenario(int reportId) const
{
    IConnectSupport *work = ConnectSupport();
    return work ? ReadReportScenario(*work, reportId) : QString();
}

QString TFDBChild::GetReportCaption(int tag) const
{
    // Only the top level of the menu is searched, so an item inside a submenu is not found and the
    // answer is "Brak". An item without data reads as 0 and matches a tag of 0.
    for (QAction *item : PopupMenuReports->actions())
        if (item->data().toInt() == tag)
            return item->text();
    return QStringLiteral("Brak");
}

void TFDBChild::runReport(int kind, bool messages)
{
    // With 5 entries the presenter lets the user choose and runs the report itself; with 4 the
    // classic path below continues.
    if (PresenterItems->Count() > ClassicButtonsMaxEntries) {
        PresenterItems->ChooseAndExecute(kind);
        return;
    }
    // E-mail has no gate of its own here and follows the preview action. A hidden gate ends the
    // command silently.
    QAction *gate = kind == kindPrint ? static_cast<QAction *>(ActionvptPrint) : static_cast<QAction *>(ActionvptPreview);
    if (!gate->isVisible())
        return;
    const bool chosen = ChooseReport();
    // A window with a classic report menu accepts any chosen id. Otherwise a negative id counts as
    // no report: -1 would run in the first case and be refused in the second.
    if (UsesReportMenu ? !chosen : (!chosen || ChosenReportId < 0)) {
        if (messages)
            ScreenMessage(UsesReportMenu ? QStringLiteral("Brak wydruków ??? \rOdśwież profil...")
                                         : QStringLiteral("Brak wydruków ??? \rOdśwież profil i spróbuj ponownie..."));
        return;
    }
    ExecuteReportById(ChosenReportId, kind, Variant());
}

void TFDBChild::ExecutePrint() { runReport(kindPrint, true); }
void TFDBChild::ExecutePreview() { runReport(kindPreview, false); }
void TFDBChild::ExecuteSendMail() { runReport(kindMail, false); }

void TFDBChild::ReportMenuItemClick(QAction *item)
{
    TFChild::ReportMenuItemClick(item);
    const int id = item->data().toInt();
    // Turns the button that dropped the menu into a report kind: preview 0 becomes 2, print 1
    // stays 1, e-mail 2 becomes 4. Another value runs nothing.
    switch (LastReportButton) {
    case ReportButtonPreview: ExecuteReportById(id, kindPreview, Variant()); break;
    case ReportButtonPrint: ExecuteReportById(id, kindPrint, Variant()); break;
    case ReportButtonMail: ExecuteReportById(id, kindMail, Variant()); break;
    default: break;
    }
}

void TFDBChild::ExecuteReportById(int id, int kind, const Variant &params)
{
    TFChild::ExecuteReportById(id, kind, params);
    // The default report has no definition of its own to run: it is the frame's report of the
    // grid's data under the window's caption.
    if (id == DefaultReportId())
        ExecuteDataReport(Caption(), kind);
}

void TFDBChild::ExecuteDataReport(const QString &title, int kind) { FGL->ExecuteDataReport(title, kind); }


// ---------------------------------------------------------------- settings

void TFDBChild::SetStoreKey(const QString &Key)
{
    TFChild::SetStoreKey(Key);
    // The frame gets the same key as the window, so its layout is stored alongside the window's
    // other settings. LoadSettings therefore needs the key set first.
    FGL->SetStoreKey(Key, 0, true);
}

void TFDBChild::LoadSettings()
{
    TFChild::LoadSettings();
    if (m_shell && m_shell->IsActive()) {
        // The key is read before the layout is loaded and located again afterwards, so the user
        // stays on the same record even if the loading moves the position. An empty register gives
        // no key and nothing is located.
        const Variant key = m_shell->GetKeyValue();
        FGL->LoadLayout();
        if (key.HasValue())
            m_shell->LocateKeyValue(key);
    } else {
        FGL->LoadLayout();
    }
}

void TFDBChild::SaveSettings()
{
    FGL->SaveLayout();
    TFChild::SaveSettings();
}

// ---------------------------------------------------------------- links and notes

QString TFDBChild::ExternalInfoPattern() const
{
    // The window's own pattern wins over the common setting.
    if (!ExternalInfoURL.isEmpty())
        return ExternalInfoURL;
    if (m_infoSettingRead)
        return m_infoSetting;
    // Set before the reading, so a failed or empty read is remembered as well. updateActions asks
    // for the pattern on every tick, and without this the settings would be read each time.
    m_infoSettingRead = true;
    if (IRegKelt *settings = RegKelt()) {
        try {
            m_infoSetting = settings->ReadString(QStringLiteral("ExternalInfoURL"), QString());
        } catch (const Exception &) {
            LogIgnoredError(lcGui(), QStringLiteral("Odczyt ustawienia ExternalInfoURL"));
        }
    }
    return m_infoSetting;
}

void TFDBChild::OpenExternalInfo()
{
    const QString pattern = ExternalInfoPattern();
    if (pattern.isEmpty()) {
        ScreenInfo(QStringLiteral("Opcja niedostępna w tej wersji."));
        return;
    }
    QString key = ExternalInfoKey;
    // A key fixed by the window comes first, then that of the current row. Without an open
    // register or rows it stays empty and the address is built without one.
    if (key.isEmpty() && m_shell && m_shell->IsActive() && m_shell->HasData())
        key = m_shell->GetKeyValueText();
    const QString user = CurrentUser() ? CurrentUser()->GetLogin() : QString();
    const QUrl address = ExternalInfoAddress(pattern, user, SysId(), key);
    // An invalid result means the pattern was refused, by the logged text because it is not an
    // http(s) address. It is then logged and never handed to the desktop.
    if (!address.isValid()) {
        LogIgnoredError(lcGui(), QStringLiteral("Adres informacji spoza http(s): ") + pattern);
        return;
    }
    if (!QDesktopServices::openUrl(address))
        LogIgnoredError(lcGui(), QStringLiteral("Otwarcie adresu ") + address.toString());
}

// Called from the grid's OnBeforeExport, so the entry records that an export was started, not that
// it succeeded.
void TFDBChild::LogExport()
{
    IActivityLog *log = ActivityLog();
    if (!log)
        return;
    QString table;
    if (m_shell && m_shell->IsActive())
        m_shell->GetTableName(table);
    log->LogAction(SysId(), alaExport, QStringLiteral("Export"), QStringLiteral("Export danych z kartoteki"), table);
}

void TFDBChild::AddInfoToLog()
{
    // The fallback key of a note written without an open register.
    QString key = QStringLiteral("Notatka");
    QString table;
    if (m_shell && m_shell->IsActive()) {
        // Key and table are read before the dialog opens, so the note stays tied to the record
        // that was current when the command was given.
        key = m_shell->GetKeyValueText();
        m_shell->GetTableNameOf(QString(), table);
    }
    QStringList note;
    if (!Screen().ValueDialogs().ExecuteEditStrings(&note, QStringLiteral("Wprowadź notatkę do log-u")))
        return;
    // The lines go into one entry, so "a" and "b" become "a\r\nb".
    if (IActivityLog *log = ActivityLog())
        log->LogAction(SysId(), alaNote, key, note.join(QStringLiteral("\r\n")), table);
}

bool TFDBChild::OpenShellHelp()
{
    // False tells the caller that no page was opened because the register names none.
    if (!m_shell || m_shell->HelpPageName.isEmpty())
        return false;
    return OpenHelpPage(m_shell->HelpPageName);
}

// The default leaves a drop alone and answers 0. The frame's drop target reaches it through the
// window, and only while showEvent has made that target active.
int TFDBChild::HandleDrop(const QMimeData *, Qt::DropAction, const QPoint &) { return 0; }

// ---------------------------------------------------------------- show and hide

void TFDBChild::Detail_CheckDisabled()
{
    // The detail control gets a ShowToParent event as a notice that the window was shown or
    // hidden, and can then check its own state. sendEvent delivers at once, so the event may live
    // on the stack.
    if (QWidget *detail = DetailControl()) {
        QEvent notice(QEvent::ShowToParent);
        QCoreApplication::sendEvent(detail, &notice);
    }
}

void TFDBChild::Activated()
{
    TFChild::Activated();
    // A view name set earlier is kept. Otherwise it comes from the node, so SysId 12 gives
    // "View12"; the number therefore has to be set before the first activation.
    if (FGL->ViewName().isEmpty())
        FGL->SetViewName(QStringLiteral("View") + QString::number(SysId()));
    FGL->LoadView();
}

void TFDBChild::Shown()
{
    TFChild::Shown();
    // Focus goes to the grid only when it can take it, so a descendant that hides or disables the
    // grid keeps its own focus.
    if (FGL->isVisible() && GL->isVisible() && GL->focusPolicy() != Qt::NoFocus)
        GL->setFocus();
}

void TFDBChild::Deactivated()
{
    // The record window shows rows of this register, so it is closed before the inherited
    // deactivation and does not stay behind alone.
    if (TFRecord *record = FGL->RecordWindow())
        record->close();
    TFChild::Deactivated();
}

void TFDBChild::showEvent(QShowEvent *event)
{
    Screen().Errors().SetErrorContext(QStringLiteral("TFDBChild.DoShow\r") + metaObject()->className(), this);
    TFChild::showEvent(event);
    // A window is shown many times, for example after being hidden, but this setup must run once;
    // repeating it would undo what the user changed on the indicators.
    if (!m_shownOnce) {
        m_shownOnce = true;
        // A place number already set on the shell is kept; 0 means none, and SysId takes its
        // place.
        if (m_shell)
            m_shell->PlaceNumber = m_shell->PlaceNumber != 0 ? m_shell->PlaceNumber : SysId();
        GL->SetShowRowNumbers(false);
        FGL->SetIndicator(ikIndicator, false);
        // The sections come before the catalogue and before updateActions, both of which judge the
        // three actions by rights.
        SetActionSections();
        if (auto catalogue = CoresCatalogue())
            catalogue->ApplyToActionList({ActionvprNew, ActionvptEdit, ActionvptDelete});
        ActionURL->setVisible(!ExternalInfoPattern().isEmpty());
    }
    Detail_CheckDisabled();
    if (IsDropTargetActive()) {
        FGL->DropTarget->SetActive(true);
        // A merged window has no frame of its own to drop on, so the main window is given this
        // window's drop target.
        if (TParentAppForm *main = MainAppForm(); main && Merged())
            main->SetDropTarget(FGL->DropTarget);
    }
    // Comes after the first-show setup, so the actions are judged with their sections set and do
    // not wait for the first tick.
    updateActions();
    StatusTimer->start();
    // The context names this window only while it shows itself: a later
    // fault (an editor opened from here, another window) is not this show's.
    Screen().Errors().ClearErrorContext();
    if (!PendingSearchText.isEmpty()) {
        const QString text = PendingSearchText;
        // Cleared before the search starts, so the next show does not repeat it. The start waits
        // for the event loop, when the show is complete, and with the grid as context it is
        // dropped if the grid is destroyed first.
        PendingSearchText.clear();
        QTimer::singleShot(0, GL, [grid = GL, text] { grid->StartSearch(text); });
    }
}

void TFDBChild::hideEvent(QHideEvent *event)
{
    Screen().Errors().SetErrorContext(QStringLiteral("TFDBChild.DoHide\r") + metaObject()->className(), this);
    StatusTimer->stop();
    // A merged window's drop target stays with the main window until the next
    // activation takes it back.
    if (IsDropTargetActive() && !Merged()) {
        // The context is renamed before the steps, so a fault during the hide names the step it
        // came from. It is cleared at the end, as in showEvent.
        Screen().Errors().SetErrorContext(
            QStringLiteral("TFDBChild.DoHide - RevokeDragDrop\r") + metaObject()->className(), this);
        FGL->DropTarget->SetActive(false);
    }
    TFChild::hideEvent(event);
    Screen().Errors().SetErrorContext(
        QStringLiteral("TFDBChild.DoHide - Detail_CheckDisabled\r") + metaObject()->className(), this);
    // The notice comes after the inherited hide, so the detail control sees the window in its
    // final state.
    Detail_CheckDisabled();
    Screen().Errors().ClearErrorContext();
}

// ---------------------------------------------------------------- factories

namespace {
// Binds a made window to the shell, or to a client-dataset browse shell of
// the given name made for the dataset and owned by the window.
TFDBChild *makeBrowseWindow(TDataSet *dataSet, const std::function<TFDBChild *()> &windowClass, int mode,
                            TPersistentDataSetBrowseShell *shell, const QString &ownShellName,
                            const std::function<void(TFDBChild *)> &beforeBinding)
{
    // Without a window class a plain TFDBChild is made. It has no owner, so the caller has to free
    // it or keep it.
    TFDBChild *window = windowClass ? windowClass() : new TFDBChild;
    window->SetMode(mode);
    if (!shell) {
        // The shell made here belongs to the window's components and goes with the window; a shell
        // passed in stays the caller's.
        auto *own = new TClientDataSetBrowseShell(window->Components());
        if (!ownShellName.isEmpty())
            own->setObjectName(ownShellName);
        own->SetDataSet(dataSet);
        shell = own;
    }
    // Runs before SetShell because the binding calls ShellChanged, which may already need what is
    // set here, such as LogValue.
    if (beforeBinding)
        beforeBinding(window);
    window->SetShell(shell);
    // A passed shell may have no data set yet; the given one is then shown directly. The frame's
    // own source must follow, or the grid and the window would look at different data.
    window->DS->SetDataSet(shell->GetDataSet() ? shell->GetDataSet() : dataSet);
    window->FGL->DS->SetDataSet(window->DS->DataSet());
    return window;
}
}   // namespace

TFDBChild *CreateBrowseWindow(int, TDataSet *dataSet, const std::function<TFDBChild *()> &windowClass, int mode,
                              bool editActionsFlag, TPersistentDataSetBrowseShell *shell)
{
    TFDBChild *window = makeBrowseWindow(dataSet, windowClass, mode, shell, QString(), {});
    window->EditActionsFlag = editActionsFlag;
    // Initialize comes last, so InitChild and FillReportMenus in descendants find the shell and
    // its data in place.
    window->Initialize();
    return window;
}

int ShowBrowseWindowModal(int sysId, TDataSet *dataSet, const std::function<TFDBChild *()> &windowClass, int mode,
                          bool editActionsFlag, TPersistentDataSetBrowseShell *shell, const QString &caption)
{
    // The window lives for this call only: it is freed when the modal loop has ended and the
    // result is known. Shell and data set passed in outlive it.
    std::unique_ptr<TFDBChild> window(CreateBrowseWindow(sysId, dataSet, windowClass, mode, editActionsFlag, shell));
    // Number and title are set before the show, because both choose the stored placement and the
    // number also names the grid's view.
    window->SetSysId(sysId);
    window->SetTitle(caption);
    window->PrepareModalShow();
    // The help button appears only when the caller's shell names a help page.
    if (shell && !shell->HelpPageName.isEmpty())
        window->btnPomoc->show();
    return window->ShowModal();
}

int ShowBrowseWindowExisting(int sysId, TDataSet *dataSet, TFDBChild *window, int mode, bool,
                             TPersistentDataSetBrowseShell *shell, const QString &caption)
{
    if (!window)
        return 0;
    window->SetMode(mode);
    // The window may already be bound to this shell, and SetShell then does nothing. The data set
    // is given to the shell afterwards, so both sources are set again below.
    window->SetShell(shell);
    if (shell && dataSet)
        shell->SetDataSet(dataSet);
    // The shell's data set wins and the given one is the fallback, which also covers a call
    // without a shell.
    TDataSet *shown = shell && shell->GetDataSet() ? shell->GetDataSet() : dataSet;
    window->DS->SetDataSet(shown);
    window->FGL->DS->SetDataSet(shown);
    window->SetEditActionsVisible(false);
    window->SetSysId(sysId);
    window->SetTitle(caption);
    window->raise();
    // The window stays the caller's after the show and is not freed here. The function answers 0
    // whatever the user pressed, so the outcome has to be read from the window.
    window->ShowModal();
    return 0;
}

TFDBChild *CreateLogBrowseWindow(int, TDataSet *dataSet, const std::function<TFDBChild *()> &windowClass, int mode,
                                 bool editActionsFlag, int logValue, TPersistentDataSetBrowseShell *shell)
{
    // LogValue is set through the callback so that it is there when the shell is bound. The name
    // is given only to a shell made here, never to one passed in.
    TFDBChild *window = makeBrowseWindow(dataSet, windowClass, mode, shell, QStringLiteral("zobaczymy"),
                                         [logValue](TFDBChild *w) { w->LogValue = logValue; });
    window->EditActionsFlag = editActionsFlag;
    // Runs between binding and Initialize, so a descendant can react to the bound data before its
    // reports and panels are set up.
    window->AfterBindShell();
    window->Initialize();
    return window;
}

int ShowLogBrowseWindowModal(int sysId, TDataSet *dataSet, const std::function<TFDBChild *()> &windowClass, int mode,
                             bool editActionsFlag, int logValue, TPersistentDataSetBrowseShell *shell,
                             const QString &caption)
{
    // The same ownership and order as in ShowBrowseWindowModal: the window is freed on return, and
    // number and title precede PrepareModalShow.
    std::unique_ptr<TFDBChild> window(
        CreateLogBrowseWindow(sysId, dataSet, windowClass, mode, editActionsFlag, logValue, shell));
    window->SetSysId(sysId);
    window->SetTitle(caption);
    window->PrepareModalShow();
    return window->ShowModal();
}
