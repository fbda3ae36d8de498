/*
 * Shows one data source either as a list or as a tree and offers the actions that work on it.
 * ShowView chooses a view kind and hands its column support to m_frameView; GetSupport then
 * returns that support, and the layout, line, settings and export actions go through it. SetShell
 * puts the shell's dataset behind _DS and rebuilds the columns, and check marks and deleting go
 * through the same shell. UpdateActions derives what the actions show from the current state, so
 * it has to run after a change that affects them; the menus run it before they open.
 */
#include "gridviews/FR_GridView.h"

#include "controls/JDBTreeView.h"
#include "gridviews/E_FieldDefsItems.h"
#include "gridviews/VqDxDBCtrls.h"
#include "grids/DBExportService.h"
#include "grids/DBReportService.h"
#include "grids/JDBGrid.h"
#include "records/FRecord.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "services/ScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QStackedLayout>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The static is shared by all frames of the process and lasts until it ends. The reference lets
// ExportNative store the folder last chosen.
QString &TFRGridView::NativeExportFolder()
{
    static QString folder;
    return folder;
}

TFRGridView::TFRGridView(QWidget *owner) : TFrame(owner), _DS(new TDataSource)
{
    setObjectName(QStringLiteral("FRGridView"));
    PanelMain = new QWidget(this);
    GV = new TGridList(PanelMain);
    GV->setObjectName(QStringLiteral("GVDBTableView1"));
    GV->SetEmptyText(QStringLiteral("<Brak danych>"));
    TV = new TJDBTreeView(PanelMain);
    TV->setObjectName(QStringLiteral("TV"));
    auto *panelLayout = new QVBoxLayout(PanelMain);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(GV);
    panelLayout->addWidget(TV);
    dxBarManager1Bar1 = new QToolBar(QStringLiteral("Ustawienia"), this);
    dxBarManager1Bar1->hide();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(dxBarManager1Bar1);
    column->addWidget(PanelMain, 1);
    m_grid = GV;

    // The order matters. createActions connects to the views and the bar, so these exist already;
    // its handlers use m_frameView only when triggered. ShowView needs both the supports and
    // m_frameView.
    createActions();
    CreateSupports();
    m_frameView = new TVqGUIFrameView(this);
    ShowView(0);
}

TFRGridView::~TFRGridView()
{
    // The frame view holds the active support, so it goes before the supports are deleted.
    delete m_frameView;
    // The supports go while GV and TV still exist, since child widgets are destroyed only after
    // this body. The loop variable is a reference, so the array slot itself becomes null.
    for (TDevExprColumnSupport *&s : m_supports) {
        delete s;   // each saves its layout
        s = nullptr;
    }
    // This window was opened on _DS and must go before it. If none was made the pointer is null
    // and delete does nothing.
    delete m_recordWindow.data();
    // The views outlive this body as child widgets, so they are detached before their source is
    // deleted.
    GV->SetDataSource(nullptr);
    TV->SetDataSource(nullptr);
    delete _DS;
}

// The position in m_supports is the view kind that SupportOf takes: 0 is the list, 1 the tree.
// Kinds 2 and 3 get a support with no view set here.
void TFRGridView::CreateSupports()
{
    auto *table = new TDevExprDBTableViewSupport;
    table->SetView(GV);
    m_supports[0] = table;
    auto *tree = new TDevExprTVSupport;
    tree->SetTreeList(TV);
    tree->SetFindDlgActive(true);
    m_supports[1] = tree;
    m_supports[2] = new TDevExprDBTableViewSupport;
    m_supports[3] = new TDevExprDBTableViewSupport;
}

void TFRGridView::createActions()
{
    const auto make = [this](const QString &caption, const QKeySequence &key = {}, bool checkable = false) {
        auto *a = new QAction(caption, this);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            // The keys work only while the focus is in this frame or its children, so two frames
            // side by side in one window do not compete for the same shortcut.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        a->setCheckable(checkable);
        // A shortcut is heard only once its action belongs to a widget, so being in a menu that is
        // closed would not be enough.
        addAction(a);
        return a;
    };
    ActionColumns = make(QStringLiteral("Kolumny - zasobnik"), {}, true);
    ActionColumnSettings = make(QStringLiteral("Ustawienia kolumn"), QKeySequence(Qt::CTRL | Qt::Key_F6));
    ActionToolBarVisible = make(QStringLiteral("Pokaż pasek ustawień"), {}, true);
    ActionSort = make(QStringLiteral("Sortowanie...(Ctrl+F5)"), QKeySequence(Qt::CTRL | Qt::Key_F5));
    ActionShowIndicators = make(QStringLiteral("Pokazuj lewy obszar roboczy"), {}, true);
    ActionVLines = make(QStringLiteral("Pionowe linie widoczne"), {}, true);
    ActionHLInes = make(QStringLiteral("Poziome linie widoczne"), {}, true);
    ActionRestoreInitialProps = make(QStringLiteral("Przywróć ustawienia fabryczne"));
    ActionSHowProperties = make(QStringLiteral("Właściwości pozycji"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), true);
    ActionShowGroupBox = make(QStringLiteral("Pokazuj pole grupowania"), {}, true);
    ActionCheck = make(QStringLiteral("Zaznacz pozycję"), QKeySequence(Qt::CTRL | Qt::Key_T));
    ActionCheckAll = make(QStringLiteral("Zaznacz wszystkie"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    ActionUnCheck = make(QStringLiteral("Odznacz pozycję"), QKeySequence(Qt::CTRL | Qt::Key_U));
    ActionUnCheckAll = make(QStringLiteral("Odznacz wszystkie"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    ActionCheckX = make(QStringLiteral("Zaznaczanie pozycji..."));
    ActionPrintControl = make(QStringLiteral("Drukuj zawartość"), QKeySequence(Qt::CTRL | Qt::Key_P));
    ActionPreviewControl = make(QStringLiteral("Podgląd zawartości"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    ActionExportToX = make(QStringLiteral("&Eksportuj dane jako..."));
    ActionExportToTXT = make(QStringLiteral("do pliku tekstowego CSV"));
    ActionExportToHTML = make(QStringLiteral("do pliku HTML"));
    ActionExportToXML = make(QStringLiteral("do pliku XML"));
    ActionExportToExcel = make(QStringLiteral("do pliku Excel-a"));
    ActionExportToExcelNatywne = make(QStringLiteral("do pliku Excel-a natywne"));
    ActionDelete = make(QStringLiteral("Usuń pozycję"), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    connect(ActionColumns, &QAction::triggered, this, [this] {
        m_frameView->SetCustomization(!m_frameView->GetCustomization());
        UpdateActions();
    });
    connect(ActionColumnSettings, &QAction::triggered, this, [this] { EditColumnSettings(); });
    connect(ActionToolBarVisible, &QAction::triggered, this,
            [this] { dxBarManager1Bar1->setVisible(dxBarManager1Bar1->isHidden()); });
    // Takes a getter and a setter of the support and flips the setting. The support is looked up
    // on the click, so the action works on the view that is active then.
    const auto toggle = [this](QAction *a, auto get, auto set) {
        connect(a, &QAction::triggered, this, [this, get, set] {
            if (TDevExprColumnSupport *s = GetSupport())
                (s->*set)(!(s->*get)());
            // The click has already flipped the check mark; this sets it to the real state, also
            // when there was no support to change. setChecked does not emit triggered, so it does
            // not lead back here.
            UpdateActions();
        });
    };
    toggle(ActionShowIndicators, &TGUIViewControler::GetIndicator, &TGUIViewControler::SetIndicator);
    toggle(ActionVLines, &TGUIViewControler::GetVertLines, &TGUIViewControler::SetVertLines);
    toggle(ActionHLInes, &TGUIViewControler::GetHorzLines, &TGUIViewControler::SetHorzLines);
    toggle(ActionShowGroupBox, &TGUIViewControler::GetGroupByBox, &TGUIViewControler::SetGroupByBox);
    connect(ActionSHowProperties, &QAction::triggered, this, [this] {
        // The window is made on first use and afterwards only hidden and shown again.
        if (!m_recordWindow) {
            ShowRecordWindow(_DS, this, m_recordWindow);
            m_recordWindow->show();
        } else {
            m_recordWindow->setVisible(!m_recordWindow->isVisible());
        }
        UpdateActions();
    });
    const auto shellWork = [this](QAction *a, auto work) {
        connect(a, &QAction::triggered, this, [this, work] {
            // Checked again on the click, because the dataset may have gone into edit state since
            // UpdateActions last ran.
            if (m_shell && CanCheckRows())
                work(m_shell);
            GV->viewport()->update();
        });
    };
    // Mode and field name are read from the shell on the click, so later changes to them take
    // effect without reconnecting.
    shellWork(ActionCheck, [](TPersistentDataSetShell *s) { s->CheckRow(s->CheckMode, s->CheckFieldName, true); });
    shellWork(ActionUnCheck, [](TPersistentDataSetShell *s) { s->UncheckRow(s->CheckMode, s->CheckFieldName, true); });
    shellWork(ActionCheckAll, [](TPersistentDataSetShell *s) { s->CheckAllRows(s->CheckMode, s->CheckFieldName); });
    shellWork(ActionUnCheckAll, [](TPersistentDataSetShell *s) { s->UncheckAllRows(s->CheckMode, s->CheckFieldName); });
    connect(ActionPrintControl, &QAction::triggered, this, [this] { printActive(false); });
    connect(ActionPreviewControl, &QAction::triggered, this, [this] { printActive(true); });
    connect(ActionExportToTXT, &QAction::triggered, this, [this] { ExportKind(0); });
    connect(ActionExportToHTML, &QAction::triggered, this, [this] { ExportKind(1); });
    connect(ActionExportToXML, &QAction::triggered, this, [this] { ExportKind(2); });
    connect(ActionExportToExcel, &QAction::triggered, this, [this] { ExportKind(3); });
    connect(ActionExportToExcelNatywne, &QAction::triggered, this, [this] { ExportNative(); });
    connect(ActionDelete, &QAction::triggered, this, [this] { DeleteSelected(); });

    auto *checks = new QMenu(ActionCheckX->text(), this);
    checks->addActions({ActionCheck, ActionCheckAll, ActionUnCheck, ActionUnCheckAll});
    // With a menu set, the action opens a submenu wherever it is added. The entries are the same
    // action objects as elsewhere, so UpdateActions reaches them all in one place.
    ActionCheckX->setMenu(checks);
    auto *exports = new QMenu(ActionExportToX->text(), this);
    exports->addActions({ActionExportToTXT, ActionExportToHTML, ActionExportToXML, ActionExportToExcel,
                         ActionExportToExcelNatywne});
    ActionExportToX->setMenu(exports);

    PopupMenu = new QMenu(this);
    QMenu *present = PopupMenu->addMenu(QStringLiteral("Prezentuj ..."));
    present->addActions({ActionPrintControl, ActionPreviewControl});
    PopupMenu->addAction(ActionExportToX);
    QMenu *view = PopupMenu->addMenu(QStringLiteral("Widok..."));
    view->addActions({ActionColumns, ActionColumnSettings});
    view->addSeparator();
    view->addActions({ActionHLInes, ActionVLines, ActionShowIndicators, ActionShowGroupBox});
    view->addSeparator();
    view->addAction(ActionRestoreInitialProps);
    PopupMenu->addAction(ActionToolBarVisible);
    PopupMenu->addAction(ActionSHowProperties);
    PopupMenu->addAction(ActionCheckX);
    PopupMenu->addAction(ActionDelete);
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
    for (QAbstractItemView *v : std::initializer_list<QAbstractItemView *>{GV, TV}) {
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(v, &QWidget::customContextMenuRequested, this,
                [this, v](const QPoint &p) {
                    // Refreshed here as well as in aboutToShow, because that signal is connected
                    // for PopupMenu only and CurrentPopupMenu decides which menu opens.
                    UpdateActions();
                    // For scroll areas Qt gives the position in viewport coordinates, so it is
                    // mapped from the viewport and not from the view.
                    CurrentPopupMenu()->popup(v->viewport()->mapToGlobal(p));
                });
    }

    // The settings bar.
    dxBarManager1Bar1->addActions({ActionPrintControl, ActionPreviewControl});
    auto *columnsMenu = new QMenu(QStringLiteral("Kolumny"), this);
    columnsMenu->addActions({ActionColumns, ActionColumnSettings});
    dxBarManager1Bar1->addAction(columnsMenu->menuAction());
    auto *settingsMenu = new QMenu(QStringLiteral("Ustawienia"), this);
    settingsMenu->addActions({ActionShowIndicators, ActionHLInes, ActionVLines, ActionShowGroupBox, ActionRestoreInitialProps});
    dxBarManager1Bar1->addAction(settingsMenu->menuAction());
    dxBarManager1Bar1->addActions({ActionSHowProperties, ActionSort});
    auto *exportMenu = new QMenu(QStringLiteral("&Eksportuj dane ..."), this);
    exportMenu->addActions({ActionExportToTXT, ActionExportToHTML, ActionExportToXML, ActionExportToExcel});
    dxBarManager1Bar1->addAction(exportMenu->menuAction());
    auto *close = new QToolButton(dxBarManager1Bar1);
    close->setObjectName(QStringLiteral("BtnUstawieniaClose"));
    close->setText(QStringLiteral("×"));
    close->setToolTip(QStringLiteral("Zamknij pasek ustawień"));
    // This bypasses UpdateActions; the check mark of ActionToolBarVisible follows at the next
    // refresh.
    connect(close, &QToolButton::clicked, dxBarManager1Bar1, &QWidget::hide);
    dxBarManager1Bar1->addWidget(close);
}

// Kinds outside 0..3 give null, so whoever uses the result has to test it.
TDevExprColumnSupport *TFRGridView::SupportOf(int kind) const
{
    return kind >= 0 && kind < 4 ? m_supports[size_t(kind)] : nullptr;
}

TDevExprColumnSupport *TFRGridView::GetSupport() const { return m_frameView->Support(); }

// A null shell is ignored and the current one stays; setting the same shell again does not rebuild
// the columns. The frame does not delete the shell.
void TFRGridView::SetShell(TPersistentDataSetShell *shell)
{
    if (m_shell == shell || !shell)
        return;
    m_shell = shell;
    // The dataset is put behind _DS before the frame view gets the source, so the columns rebuilt
    // by ShellChanged come from the new dataset.
    _DS->SetDataSet(shell->GetDataSet());
    m_frameView->SetDataSource(_DS);
    ShellChanged();
}

void TFRGridView::ShellChanged() { RebuildColumns(); }

void TFRGridView::RebuildColumns() { m_frameView->BindDataSource(); }

void TFRGridView::ShowView(int kind)
{
    // The kind and its support are set first, since every later step here works on the active
    // ones.
    m_activeKind = kind;
    m_frameView->SetSupport(SupportOf(kind));
    ShowActiveView();
    TDevExprColumnSupport *support = GetSupport();
    // Columns are built only for a support that has none, so going back to a view keeps the
    // columns it had.
    if (support && support->GetColumnCount() == 0)
        RebuildColumns();
    // Comes after the columns, because PrepareViewOnce does nothing while there are none.
    PrepareViewOnce();
    UpdateActions();
}

void TFRGridView::ShowActiveView()
{
    // Kinds 0 and 2 both show the list widget. Other values, 3 among them, leave the widgets as
    // they are.
    switch (m_activeKind) {
    case 0:
        GV->show();
        TV->hide();
        break;
    case 1:
        TV->show();
        GV->hide();
        break;
    case 2:
        GV->show();
        TV->hide();
        break;
    default: break;
    }
}

void TFRGridView::BindData()
{
    ShowActiveView();
    m_frameView->SetDataSource(_DS);
    if (TDevExprColumnSupport *s = GetSupport())
        s->PrepareLayout();
    // Runs on each bind, and again through PrepareView the first time a kind is prepared, so it
    // has to bear being repeated.
    AfterViewPrepared();
    PrepareViewOnce();
}

// Prepares each kind once, as soon as it has columns. If the tree is opened without columns,
// m_prepared[1] stays false and a later ShowView or BindData tries again. The range test on the
// kind comes before it is used as an index.
void TFRGridView::PrepareViewOnce()
{
    TDevExprColumnSupport *s = GetSupport();
    if (!s || s->GetColumnCount() == 0 || m_activeKind < 0 || m_activeKind > 3 || m_prepared[size_t(m_activeKind)])
        return;
    PrepareView();
    m_prepared[size_t(m_activeKind)] = true;
}

void TFRGridView::PrepareView()
{
    // Editable is read at this moment, so it has to be set before the view is first prepared.
    if (TDevExprColumnSupport *s = GetSupport())
        s->SetEditable(Editable);
    AfterViewPrepared();
}

// ---------------------------------------------------------------- navigation

void TFRGridView::Navigate(int code)
{
    // The list is moved through its dataset, the tree by key presses; kinds 2 and 3 ignore the
    // call. Codes 1 and 4, the page steps of the tree, do nothing in the list.
    if (m_activeKind == 0) {
        TDataSet *ds = _DS->DataSet();
        if (!ds || !ds->Active())
            return;
        switch (code) {
        case 0: ds->First(); break;
        case 2: ds->Prior(); break;
        case 3: ds->Next(); break;
        case 5: ds->Last(); break;
        default: break;
        }
    } else if (m_activeKind == 1) {
        // The code is the index into this table: 0 sends Home, 3 sends Down and 5 sends End. The
        // range test below guards the access.
        static const int keys[] = {Qt::Key_Home, Qt::Key_PageUp, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End};
        if (code < 0 || code > 5)
            return;
        QKeyEvent press(QEvent::KeyPress, keys[code], Qt::NoModifier);
        // sendEvent delivers the event before it returns, so an event on the stack is enough.
        QApplication::sendEvent(TV, &press);
    }
}

void TFRGridView::CanNavigate(int code, bool &enabled) const
{
    // Only the codes 2 (back) and 3 (forward) are judged, and only for kinds 0 and 1. Otherwise
    // enabled keeps the value the caller gave it.
    if ((code != 2 && code != 3) || m_activeKind > 1)
        return;
    if (m_activeKind == 0) {
        TDataSet *ds = _DS->DataSet();
        const bool any = ds && ds->Active() && ds->RecordCount() > 0;
        // Record numbers count from 1. On record 5 of 5, forward gives 5 < 5, so false, and back
        // gives 5 > 1, so true.
        enabled = any && (code == 3 ? ds->RecNo() < ds->RecordCount() : ds->RecNo() > 1);
    } else {
        const QModelIndex current = TV->currentIndex();
        // The tree is asked for its neighbouring visible rows, so children under a collapsed node
        // do not count.
        enabled = current.isValid() && (code == 3 ? TV->indexBelow(current).isValid() : TV->indexAbove(current).isValid());
    }
}

// ---------------------------------------------------------------- check marks and deleting

bool TFRGridView::CanCheckRows() const
{
    TDataSet *ds = _DS->DataSet();
    // Marking is refused while a record is being edited or inserted. It also needs CheckEnabled
    // and a shell that names its check field.
    return ds && ds->State() != dsEdit && ds->State() != dsInsert && CheckEnabled && m_shell &&
           !m_shell->CheckFieldName.isEmpty();
}

// Tells whether deleting is offered at all: the shell must have a field for the deleted mark, or
// DeleteAlways must be set. UpdateActions shows the action by this answer and enables it by
// CanDelete, so a locked delete is visible but grey.
bool TFRGridView::CanDeleteBase() const
{
    auto *browse = dynamic_cast<TPersistentDataSetBrowseShell *>(m_shell);
    return DeleteEnabled && m_shell && ((browse && !browse->DeletedFieldName.isEmpty()) || DeleteAlways);
}

// Applies only while the shell shows deleted rows; a shell that is no browse shell is never
// locked.
bool TFRGridView::IsDeleteLocked() const
{
    auto *browse = dynamic_cast<TPersistentDataSetBrowseShell *>(m_shell);
    return DeleteLock && CanDeleteBase() && browse && browse->ShowDeleted;
}

bool TFRGridView::CanDelete() const
{
    if (!CanDeleteBase() || IsDeleteLocked())
        return false;
    if (m_activeKind == 1) {
        const QModelIndex node = TV->currentIndex();
        // In the tree only a node without children can be deleted. Children hang from column 0,
        // while the current index may be in another column, so the test moves to column 0 first.
        return node.isValid() && !TV->model()->hasChildren(node.siblingAtColumn(0));
    }
    return true;
}

void TFRGridView::DeleteSelected()
{
    if (!CanDelete())
        return;
    TDataSet *ds = m_shell->GetDataSet();
    // CanDelete does not look at the records, so a closed or empty dataset is caught here.
    if (!ds || !ds->Active() || ds->RecordCount() == 0)
        return;
    auto *browse = dynamic_cast<TPersistentDataSetBrowseShell *>(m_shell);
    if (!browse || browse->DeletedFieldName.isEmpty()) {
        // Without a deleted marker the row itself goes, after the shell's question.
        m_shell->ConfirmDelete();
        return;
    }
    // The key is taken before the question is asked, so the row marked is the one that was current
    // at the time of the command.
    const QList<Variant> keys{m_shell->GetKeyValue()};
    if (!ScreenQuestion(QStringLiteral("Czy chcesz usunąć tę pozycję?"), true))
        return;
    browse->MarkDeletedKeyValues(keys, 1, true);
    // The row was marked, not removed, so the data has to be refreshed for the views to follow. A
    // client dataset shell has its own way to do it.
    if (auto *client = dynamic_cast<TClientDataSetBrowseShell *>(browse))
        client->RefreshChangedRows();
    else
        browse->RefreshWithMaxTime();
}

// ---------------------------------------------------------------- settings, printing, exports

void TFRGridView::EditColumnSettings()
{
    TDevExprColumnSupport *s = GetSupport();
    if (!s)
        return;
    // Brings the columns as they stand on screen into the layout, so the editor starts from them
    // and not from older settings.
    s->ReadColumnsIntoLayout();
    // An empty set of defaults is passed as null. The columns are rebuilt only when the editor
    // answers true.
    if (ExecuteFieldDefsEditor(s->Layout()->FieldDefs(), s->DefaultFieldDefs()->Count() ? s->DefaultFieldDefs() : nullptr)) {
        s->SyncWithDataSet();
        s->BuildColumns();
    }
}

void TFRGridView::printActive(bool preview)
{
    const TPresentMode mode = preview ? pmPreview : pmPrint;
    // The list is printed as a grid, the tree through its dataset. Kinds 2 and 3 print nothing.
    if (m_activeKind == 0)
        DBReportService()->PrintGrid(GV->objectName(), GV, mode, QString(), this, windowTitle(), QString());
    else if (m_activeKind == 1 && TV->DataSet())
        DBReportService()->PrintDataSet(TV->objectName(), TV->DataSet(), mode, QString(), this, windowTitle(),
                                        QString());
}

// The menu entries pass 0 for text, 1 for HTML, 2 for XML and 3 for Excel.
void TFRGridView::ExportKind(int kind)
{
    if (TDevExprColumnSupport *s = GetSupport())
        s->Export(kind, ExportFileName);
}

// Carries the visibility of the columns over to the fields of the export dataset, since the export
// service is given the dataset and not the view. Fields without a definition in the layout keep
// their setting.
void TFRGridView::applyLayoutToFieldVisibility()
{
    TDevExprColumnSupport *s = GetSupport();
    TDataSet *ds = ExportSource ? ExportSource->DataSet() : nullptr;
    if (!s || !ds)
        return;
    s->ReadColumnsIntoLayout();
    TFieldDefsCollection *defs = s->Layout()->FieldDefs();
    for (int i = 0; i < defs->Count(); ++i)
        if (TField *f = ds->Fields().FindField(defs->GetItem(i)->FieldName()))
            f->SetVisible(defs->GetItem(i)->Visible());
}

// The seam to the application's dataset export service: the local one
// writes the spreadsheet; the printing area's export entries take its slot
// later without a change here.
void TFRGridView::ExportNative()
{
    IDBExportService *service = DBExportService();
    if (!service)
        return;
    service->SetExportKind(IDBExportService::ExportKindExcel);
    // Must be settled before applyLayoutToFieldVisibility, which does nothing without a source.
    // The fallback to _DS stays set for later exports.
    if (!ExportSource)
        ExportSource = _DS;
    applyLayoutToFieldVisibility();
    service->SetDataSet(ExportSource->DataSet());
    service->SetDataSource(ExportSource);
    const bool onScreen = ScreenQuestion(QStringLiteral("Czy wyświetlić na ekran?"), true);
    service->SetShowOnScreen(onScreen);
    if (!onScreen) {
        // A reference, so the assignments below change the shared folder. From "/a/docs" the
        // suggested name is "/a/docs/Temp"; if "/b/out/x.xlsx" is chosen, the next export starts
        // in "/b/out/".
        QString &folder = NativeExportFolder();
        if (folder.isEmpty())
            folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        QString name = folder + QStringLiteral("Temp");
        // Cancelling ends the export before the service runs; the visibility of the fields has
        // been changed by then.
        if (!Screen().FileDialogs().SaveFileDialog(name, QStringLiteral("xlsx"), QStringLiteral("*.xlsx")))
            return;
        service->SetFileName(name);
        folder = QFileInfo(name).absolutePath() + QLatin1Char('/');
    }
    service->Run();
}

void TFRGridView::UpdateActions()
{
    // The support is null for a kind outside 0..3, hence the tests on s below.
    TDevExprColumnSupport *s = GetSupport();
    const bool check = CanCheckRows();
    for (QAction *a : {ActionCheck, ActionCheckAll, ActionUnCheck, ActionUnCheckAll, ActionCheckX})
        a->setVisible(check);
    ActionPrintControl->setVisible(PrintEnabled);
    ActionPreviewControl->setVisible(PrintEnabled);
    for (QAction *a : {ActionExportToX, ActionExportToTXT, ActionExportToHTML, ActionExportToXML, ActionExportToExcel})
        a->setVisible(ExportEnabled);
    // Grouping is offered only for the table supports; the cast of a null support gives null and
    // hides the action.
    ActionShowGroupBox->setVisible(qobject_cast<TDevExprDBTableViewSupport *>(s) != nullptr);
    ActionShowIndicators->setChecked(s && s->GetIndicator());
    ActionVLines->setChecked(s && s->GetVertLines());
    ActionHLInes->setChecked(s && s->GetHorzLines());
    ActionShowGroupBox->setChecked(s && s->GetGroupByBox());
    // isHidden tells whether the bar itself was hidden. isVisible would also be false while the
    // whole frame is not on screen.
    ActionToolBarVisible->setChecked(!dxBarManager1Bar1->isHidden());
    ActionColumns->setChecked(m_frameView->GetCustomization());
    ActionSHowProperties->setChecked(m_recordWindow && m_recordWindow->isVisible());
    ActionDelete->setVisible(CanDeleteBase());
    ActionDelete->setEnabled(CanDelete());
}
