/*
 * Holds the base editor window of a register: it shows one record of a shell's dataset on tabbed
 * pages and carries the user's changes to the database or drops them. Execute takes a key, a mode
 * and a shell, appends a record if asked, binds DS to the shell's dataset and shows the window,
 * modally or not. From there the actions post into the dataset, and applying or cancelling goes
 * through BrowseShell, with AgreeClose carrying the outcome to the closing code. Closing runs
 * through CloseQuery, which settles unsaved work before it lets the window go and stores the
 * current page. The free functions at the end create an editor, run it and decide who owns it
 * afterwards.
 */
#include "bases/EData.h"

#include "bases/GuiLogging_p.h"
#include "dialogs/DbGuiSupport.h"
#include "grids/JDBGrid.h"
#include "records/DBEdit.h"
#include "records/FRecord.h"

#include "core/Exceptions.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/FieldValidator.h"
#include "datasets/JClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/DbGuiSupport.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "stored/JProfile.h"
#include "stored/Upodobania.h"
#include "ui/FlowLayout.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The action is added to the owner as well as parented by it, because Qt fires a shortcut only for
// an action attached to a widget. The window context then lets the key work from whichever child
// control has the focus.
QAction *makeAction(QWidget *owner, const QString &caption, const QKeySequence &key = {})
{
    auto *action = new QAction(caption, owner);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    owner->addAction(action);
    return action;
}

// The scroll box of the pages asks for the whole page control, so the editor
// opens as large as its pages need (within the screen) and scrolls only on a
// screen too small for them.
class TPageScrollBox : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // The frame counts on both sides: a frame of 1 pixel adds 2 to the width and 2 to the height,
    // and the frameless box made by createFrame adds nothing. Without a widget the ordinary scroll
    // area hint is used.
    QSize sizeHint() const override
    {
        const QSize frame(2 * frameWidth(), 2 * frameWidth());
        return widget() ? widget()->sizeHint() + frame : QScrollArea::sizeHint();
    }
};

}   // namespace

// The editor hears its data source: the title line follows the record.
class TEData::Link : public TDataLink {
public:
    explicit Link(TEData &editor) : m_editor(editor) {}

protected:
    void ActiveChanged() override { m_editor.updateDisplayText(); }
    void RecordChanged(TField *) override { m_editor.updateDisplayText(); }
    // Entering or leaving edit mode changes the state text of the status bar and not the title, so
    // this goes to UpdateStatus.
    void EditingChanged() override { m_editor.UpdateStatus(); }

private:
    // A plain reference is enough because the editor owns the link through m_link, and its
    // destructor detaches the link before the members go.
    TEData &m_editor;
};

QEvent::Type TEData::CloseAllEditorsEvent()
{
    // The number passed in is only a wish; Qt returns another free type if it is taken. The static
    // keeps the one registered value, so the sender and the test in event() compare the same
    // number.
    static const auto type = QEvent::Type(QEvent::registerEventType(QEvent::User + CloseAllEditorsMessage));
    return type;
}

// The actions must exist before the frame, since the menus, tool bars and navigation buttons built
// by createFrame take their pointers.
TEData::TEData(QWidget *owner) : TDialogForm(owner), m_link(std::make_unique<Link>(*this))
{
    setObjectName(QStringLiteral("EData"));
    SetCaption(QStringLiteral("Edycja danych kontrahenta"));
    SetPosition(poScreenCenter);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    DS = new TDataSource(Components());
    DS->SetName(QStringLiteral("DS"));
    // The link listens to DS and not to a dataset, so whatever BindData later puts into DS reaches
    // the title line without connecting again.
    m_link->SetDataSource(DS);
    DataSetTimer = new QTimer(this);
    DataSetTimer->setInterval(DataSetTimerInterval);
    connect(DataSetTimer, &QTimer::timeout, this, [this] { UpdateStatus(); });
    createActions();
    createFrame();
    // Undo is supported from the start, whatever the shell permits; UpdateActions turns on support
    // for the other operations when the shell allows record actions.
    SetPresentSupported(vptUndo, true);
    // The preferences keep the remembered page per editor class; a failure
    // to make them only leaves the page unremembered.
    try {
        m_preferences = std::make_unique<TUpodobania>();
        m_preferences->SetStored_Name(UpodobaniaDefaultName);
        m_preferences->SetStored_Type(upkEditor);
    } catch (const std::exception &e) {
        qCWarning(lcGui) << "Preferencje edytora:" << e.what();
        // A setter may throw after the object was made, so a half configured one is dropped too.
        // RestoreActivePage and SaveActivePage test for null and then skip the profile.
        m_preferences.reset();
    }
    resize(640, 420);
}

// The validator belongs to the dataset and not to this window, so it is switched off here.
// Detaching the link stops dataset notifications from calling into an editor that is being
// destroyed. Exceptions are swallowed because one leaving a destructor would end the program.
TEData::~TEData()
{
    try {
        setValidatorActive(false);
        m_link->SetDataSource(nullptr);
    } catch (...) {
    }
}

// ---------------------------------------------------------------- frame

void TEData::createActions()
{
    ActionExit = makeAction(this, QStringLiteral("Zam&knij"), QKeySequence(Qt::ALT | Qt::Key_X));
    ActionApplyUpdates = makeAction(this, QStringLiteral("Zapisz w bazie"), QKeySequence(Qt::CTRL | Qt::Key_F9));
    ActionApplyUpdatesAndExit =
        makeAction(this, QStringLiteral("Zapisz w bazie i  zamknij"), QKeySequence(Qt::CTRL | Qt::Key_F10));
    ActionCancelUpdatesAndExit =
        makeAction(this, QStringLiteral("Anuluj i zamknij"), QKeySequence(Qt::ALT | Qt::Key_F4));
    ActionApplyAndInsert =
        makeAction(this, QStringLiteral("Zachowaj i stwórz nowy"), QKeySequence(Qt::CTRL | Qt::Key_F8));
    // Starts hidden, and UpdateActions can only hide it again, when the shell forbids record
    // actions.
    ActionApplyAndInsert->setVisible(false);
    ActionDataSetPost = makeAction(this, QStringLiteral("Zachowaj"), QKeySequence(Qt::CTRL | Qt::Key_S));
    ActionDataSetCancel = makeAction(this, QStringLiteral("&Anuluj"));
    ActionDataSetFirst = makeAction(this, QStringLiteral("Idź do pierwszej pozycji"));
    ActionDataSetPrior = makeAction(this, QStringLiteral("Poprzednia pozycja"), QKeySequence(Qt::CTRL | Qt::Key_Up));
    ActionDataSetNext = makeAction(this, QStringLiteral("Następna pozycja"), QKeySequence(Qt::CTRL | Qt::Key_Down));
    ActionDataSetLast = makeAction(this, QStringLiteral("Idź do ostatniej pozycji"));
    ActionvprNew = makeAction(this, QStringLiteral("Nowa pozycja..."), QKeySequence(Qt::CTRL | Qt::Key_N));
    ActionvptEdit = makeAction(this, QStringLiteral("Edytuj"), QKeySequence(Qt::CTRL | Qt::Key_Return));
    ActionvptDelete = makeAction(this, QStringLiteral("Usuń"), QKeySequence(Qt::CTRL | Qt::Key_D));
    ActionvptPrint = makeAction(this, QStringLiteral("Drukuj..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    ActionvptPreview =
        makeAction(this, QStringLiteral("Podgląd wydruku"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P));
    ActionvptUndo = makeAction(this, QStringLiteral("Cofnij zmiany"), QKeySequence(Qt::ALT | Qt::Key_Backspace));
    ActionEditorProperties =
        makeAction(this, QStringLiteral("&Właściwości"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_V));
    ActionEditorProperties->setCheckable(true);
    ActionF2 = makeAction(this, QStringLiteral("Edytuj"), QKeySequence(Qt::Key_F2));
    ActionValidator = makeAction(this, QStringLiteral("Kontrola poprawności wprowadzania."));
    ActionValidator->setCheckable(true);
    // Set before the toggled signal is connected below, so it does not touch a validator yet.
    // BindData reads this mark when it finds a dataset that has one, and makes the action visible
    // then.
    ActionValidator->setChecked(true);
    ActionValidator->setVisible(false);
    ActionHelp = makeAction(this, QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1));
    ActionPageIndexSave = makeAction(this, QStringLiteral("Ustaw tę zakładkę jako domyślną"));
    ActionPageIndexSave->setCheckable(true);
    ActionPageIndexAutoSave = makeAction(this, QStringLiteral("Zapamiętuj numer zakładki"));
    ActionPageIndexAutoSave->setCheckable(true);

    // Not wrapped in Guarded, because CloseQuery shows the exceptions of its closing work itself.
    connect(ActionExit, &QAction::triggered, this, [this] { closeWindow(); });
    // The post comes first because a client dataset logs a record's changes when it is posted;
    // applying with the record still in edit would leave the latest input out. This action applies
    // regardless of AutoApply and leaves the window open.
    connect(ActionApplyUpdates, &QAction::triggered, this, [this] {
        Guarded([this] {
            PostData();
            ApplyUpdates();
        });
    });
    connect(ActionApplyUpdatesAndExit, &QAction::triggered, this, [this] { Guarded([this] { ApplyAndClose(); }); });
    connect(ActionCancelUpdatesAndExit, &QAction::triggered, this, [this] { Guarded([this] { CancelAndClose(); }); });
    connect(ActionApplyAndInsert, &QAction::triggered, this, [this] { Guarded([this] { ApplyAndInsert(); }); });
    connect(ActionDataSetPost, &QAction::triggered, this, [this] { Guarded([this] { PostData(); }); });
    connect(ActionDataSetCancel, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (TDataSet *ds = dataSet(); ds && (ds->State() == dsEdit || ds->State() == dsInsert))
                ds->Cancel();
        });
    });
    // The step is a pointer to a member function, so one lambda serves the four navigation
    // actions. The slots below capture it by value, since this local is gone by the time an action
    // fires.
    const auto move = [this](void (TDataSet::*step)()) {
        Guarded([this, step] {
            if (TDataSet *ds = GetDataSource()->DataSet(); ds && ds->Active())
                (ds->*step)();
        });
    };
    connect(ActionDataSetFirst, &QAction::triggered, this, [move] { move(&TDataSet::First); });
    connect(ActionDataSetPrior, &QAction::triggered, this, [move] { move(&TDataSet::Prior); });
    connect(ActionDataSetNext, &QAction::triggered, this, [move] { move(&TDataSet::Next); });
    connect(ActionDataSetLast, &QAction::triggered, this, [move] { move(&TDataSet::Last); });
    connect(ActionvprNew, &QAction::triggered, this, [this] { Guarded([this] { ExecutePresent(this, vprNew); }); });
    connect(ActionvptEdit, &QAction::triggered, this, [this] { Guarded([this] { ExecutePresent(this, vptEdit); }); });
    connect(ActionvptDelete, &QAction::triggered, this,
            [this] { Guarded([this] { ExecutePresent(this, vptDelete); }); });
    connect(ActionvptPrint, &QAction::triggered, this, [this] { Guarded([this] { ExecutePresent(this, vptPrint); }); });
    connect(ActionvptPreview, &QAction::triggered, this,
            [this] { Guarded([this] { ExecutePresent(this, vptPreview); }); });
    connect(ActionvptUndo, &QAction::triggered, this, [this] { Guarded([this] { ExecutePresent(this, vptUndo); }); });
    connect(ActionEditorProperties, &QAction::triggered, this, [this] { Guarded([this] { ExecuteProperties(); }); });
    connect(ActionF2, &QAction::triggered, this, [this] { EditCurrentCell(); });
    connect(ActionValidator, &QAction::toggled, this, [this](bool on) { setValidatorActive(on); });
    // Switching the automatic flag off stops hideEvent from replacing the chosen index. The name
    // is kept along with the index because ApplyActivePage lets the name decide. A click toggles a
    // checkable action by itself, so UpdateActions has to set the marks to the real state.
    connect(ActionPageIndexSave, &QAction::triggered, this, [this] {
        RememberPageAutomatically = false;
        RememberedPageIndex = PageControl->currentIndex();
        RememberedPageName = PageControl->currentWidget() ? PageControl->currentWidget()->objectName() : QString();
        UpdateActions();
    });
    // From here on hideEvent takes over the index of whichever page is current when the window
    // hides.
    connect(ActionPageIndexAutoSave, &QAction::triggered, this, [this] {
        RememberPageAutomatically = true;
        RememberedPageIndex = PageControl->currentIndex();
        UpdateActions();
    });
}

void TEData::createFrame()
{
    MainMenu = new QMenuBar(this);
    MenuPlik = MainMenu->addMenu(QStringLiteral("&Plik"));
    MenuPlik->addAction(ActionApplyUpdates);
    MenuPlik->addAction(ActionApplyUpdatesAndExit);
    MenuPlik->addAction(ActionCancelUpdatesAndExit);
    MenuPlik->addSeparator();
    MenuPlik->addAction(ActionvptPrint);
    MenuPlik->addAction(ActionvptPreview);
    MenuPlik->addSeparator();
    MenuPlik->addAction(ActionExit);
    MenuEdycje = MainMenu->addMenu(QStringLiteral("&Edycje"));
    MenuEdycje->addAction(ActionvprNew);
    MenuEdycje->addAction(ActionvptEdit);
    MenuEdycje->addAction(ActionvptDelete);
    MenuEdycje->addSeparator();
    MenuEdycje->addAction(ActionDataSetPost);
    MenuEdycje->addAction(ActionDataSetCancel);
    MenuEdycje->addAction(ActionvptUndo);
    MenuEdycje->addAction(ActionF2);
    MenuWidok = MainMenu->addMenu(QStringLiteral("&Widok"));
    QMenu *pages = MenuWidok->addMenu(QStringLiteral("Zakładki..."));
    pages->addAction(ActionPageIndexSave);
    pages->addAction(ActionPageIndexAutoSave);
    QMenu *navigation = MenuWidok->addMenu(QStringLiteral("Nawigacja..."));
    navigation->addAction(ActionDataSetFirst);
    navigation->addAction(ActionDataSetPrior);
    navigation->addAction(ActionDataSetNext);
    navigation->addAction(ActionDataSetLast);
    MenuWidok->addAction(ActionEditorProperties);
    MenuDane = MainMenu->addMenu(QStringLiteral("&Dane"));
    MenuDane->addAction(ActionValidator);
    MenuPomoc = MainMenu->addMenu(QStringLiteral("Pomo&c"));
    MenuPomoc->addAction(ActionHelp);

    ToolBarOper = new QToolBar(this);
    ToolBarOper->setObjectName(QStringLiteral("ToolBarOper"));
    ToolBarOper->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *a :
         {ActionApplyUpdatesAndExit, ActionDataSetPost, ActionDataSetCancel, ActionEditorProperties, ActionvprNew,
          ActionvptDelete, ActionvptUndo, ActionvptPrint, ActionvptPreview, ActionDataSetPrior, ActionDataSetNext})
        ToolBarOper->addAction(a);
    ToolBarOper2 = new QToolBar(this);
    ToolBarOper2->setObjectName(QStringLiteral("ToolBarOper2"));
    ToolBarOper2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBarOper2->addAction(ActionApplyUpdates);
    ToolBarOper2->addAction(ActionCancelUpdatesAndExit);
    ToolBarOper2->addAction(ActionApplyAndInsert);
    ToolBarCustom = new QToolBar(this);
    ToolBarCustom->setObjectName(QStringLiteral("ToolBarCustom"));

    PanelName = new QWidget(this);
    PanelName->setObjectName(QStringLiteral("PanelName"));
    TitleIcon = new QLabel(PanelName);
    TitleCaption = new QLabel(PanelName);
    QFont bold = TitleCaption->font();
    bold.setBold(true);
    TitleCaption->setFont(bold);
    DBDisplayText = new QLabel(PanelName);
    DBDisplayText->setObjectName(QStringLiteral("DBDisplayText"));
    DBDisplayText->setFont(bold);
    DBDisplayText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *title = new QHBoxLayout(PanelName);
    title->setContentsMargins(6, 4, 6, 4);
    title->addWidget(TitleIcon);
    title->addWidget(TitleCaption);
    title->addSpacing(12);
    title->addWidget(DBDisplayText, 1);

    // Made without a parent; setWidget below hands it to the scroll box, which owns it from then
    // on.
    PageControl = new QTabWidget;
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TabGeneral = new QWidget;
    TabGeneral->setObjectName(QStringLiteral("TabProperty1"));
    // The ampersand makes Alt+1 jump to this page; a doubled ampersand would be needed for a
    // literal one.
    PageControl->addTab(TabGeneral, QStringLiteral("  &1 Dane ogólne  "));
    ScrollBox = new TPageScrollBox(this);
    // Lets the pages grow with the window. Scroll bars appear once the box is smaller than the
    // pages' minimum size.
    ScrollBox->setWidgetResizable(true);
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setWidget(PageControl);

    StatusHintBar = new QWidget(this);
    StatusHintBar->setObjectName(QStringLiteral("StatusHintBar"));
    StatusStatePanel = new QLabel(QStringLiteral(" Status modyfikacji"), StatusHintBar);
    StatusNotePanel = new QLabel(QStringLiteral("..."), StatusHintBar);
    StatusPositionPanel = new QLabel(QStringLiteral("Status"), StatusHintBar);
    for (QLabel *panel : {StatusStatePanel, StatusNotePanel, StatusPositionPanel})
        panel->setFrameShape(QFrame::StyledPanel);
    DBNav = new QWidget(StatusHintBar);
    DBNav->setObjectName(QStringLiteral("DBNav"));
    auto *nav = new QHBoxLayout(DBNav);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(0);
    const auto navButton = [this, nav](QAction *action, const QString &glyph) {
        // The glyph is the action's icon text: a button takes its text from
        // its action again at every change of the action (enabled, checked),
        // so a text set on the button gave way to the long caption.
        action->setIconText(glyph);
        auto *button = new QToolButton(DBNav);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        nav->addWidget(button);
        return button;
    };
    NavFirst = navButton(ActionDataSetFirst, QStringLiteral("|◀"));
    // The icon text belongs to the action, so the buttons that ToolBarOper made for the prior and
    // next actions show these glyphs too, while the menus keep the full captions.
    NavPrior = navButton(ActionDataSetPrior, QStringLiteral("◀"));
    NavNext = navButton(ActionDataSetNext, QStringLiteral("▶"));
    NavLast = navButton(ActionDataSetLast, QStringLiteral("▶|"));
    auto *status = new QHBoxLayout(StatusHintBar);
    status->setContentsMargins(2, 2, 2, 2);
    status->addWidget(StatusStatePanel, 2);
    status->addWidget(DBNav);
    status->addWidget(StatusNotePanel, 1);
    status->addWidget(StatusPositionPanel, 5);

    // The bars in rows: a window narrower than all of them puts the next
    // bar under the first instead of hiding actions behind an overflow.
    auto *bars = new TFlowLayout;
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(0);
    bars->addWidget(ToolBarOper);
    bars->addWidget(ToolBarOper2);
    bars->addWidget(ToolBarCustom);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setMenuBar(MainMenu);
    column->addLayout(bars);
    column->addWidget(PanelName);
    // The stretch of 1 gives the pages all the spare height; the other rows keep their natural
    // height. EmbedControl puts its control at this place with the same stretch.
    column->addWidget(ScrollBox, 1);
    column->addWidget(StatusHintBar);
}

// ---------------------------------------------------------------- running

void TEData::Execute(const Variant &Key, int Mode, TPersistentDataSetShell *Shell)
{
    if (Mode != ModeAppend && !CanOpen(Key))
        return;
    SetShell(Shell);
    m_mode = Mode;
    PrepareData(Key, Mode);
    BindData();
    if (Modal) {
        // The object must outlive its own closing here, because AfterModal still runs on it and
        // the caller still holds it.
        setAttribute(Qt::WA_DeleteOnClose, false);
        ShowModal();
        AfterModal(Key, Mode);
    } else {
        // No code waits for a non-modal window, so it deletes itself on closing; ExecuteEditor and
        // its siblings give up their ownership for that reason.
        setAttribute(Qt::WA_DeleteOnClose, true);
        show();
    }
}

// Differs from Execute in that it does not ask CanOpen and turns AutoAppend off, so PrepareData
// just stores the key even in ModeAppend. The flag stays off for later runs of the same editor.
void TEData::ExecuteWithoutAppend(const Variant &Key, int Mode, TPersistentDataSetShell *Shell)
{
    m_mode = Mode;
    SetShell(Shell);
    AutoAppend = false;
    PrepareData(Key, Mode);
    BindData();
    if (Modal) {
        ShowModal();
        AfterModal(Key, Mode);
    } else {
        setAttribute(Qt::WA_DeleteOnClose, true);
        show();
    }
}

// Only stores the shell and refreshes the actions that depend on it. The window shows the shell's
// data after BindData has run. The shell is a plain pointer that this class does not delete here.
void TEData::SetShell(TPersistentDataSetShell *Shell)
{
    if (Shell == m_shell)
        return;
    m_shell = Shell;
    UpdateActions();
}

// Finds the shell that applies, cancels and undoes. An explicit override wins, then the master of
// the bound shell, so an editor on a detail shell works through its master, and last the bound
// shell itself. The result is null when none of them is a browse shell, and callers have to test
// for that.
TPersistentDataSetBrowseShell *TEData::BrowseShell() const
{
    if (m_browseShellOverride)
        return m_browseShellOverride;
    if (!m_shell)
        return nullptr;
    if (auto *master = dynamic_cast<TPersistentDataSetBrowseShell *>(m_shell->GetMasterShell()))
        return master;
    return dynamic_cast<TPersistentDataSetBrowseShell *>(m_shell);
}

void TEData::SetDisplayField(const QString &FieldName)
{
    m_displayField = FieldName;
    updateDisplayText();
}

void TEData::SetDataSource(TDataSource *Source)
{
    if (Source == m_dataSourceOverride)
        return;
    m_dataSourceOverride = Source;
    UpdateActions();
}

// Posting, navigation, undo state and the status bar go through this source, so an override
// redirects them. The title line, IsModified and the closing code keep using DS through dataSet().
TDataSource *TEData::GetDataSource() { return m_dataSourceOverride ? m_dataSourceOverride : DS; }

// Ignores an override set by SetDataSource: this is the dataset in DS itself, or null before
// anything is bound.
TDataSet *TEData::dataSet() const { return DS->DataSet(); }

TFRecord *TEData::RecordWindow() const { return m_recordWindow; }

// The key is stored in every mode, while a record is appended only in ModeAppend with AutoAppend
// on. A missing or closed target is skipped silently, and the window then opens without a new
// record.
void TEData::PrepareData(const Variant &Key, int Mode)
{
    m_key = Key;
    if (Mode != ModeAppend || !AutoAppend)
        return;
    // DS is bound by BindData, which runs next: the record goes to the
    // dataset DS is about to show.
    TDataSet *target = dataSet();
    if (!target) {
        if (auto *browse = dynamic_cast<TClientDataSetBrowseShell *>(m_shell))
            target = browse->GetEditDataSet();
        else if (m_shell)
            target = m_shell->GetDataSet();
    }
    if (target && target->Active())
        target->Append();
}

// Prefers the browse shell's separate edit dataset and falls back to the shell's own. Without a
// shell DS stays as it is, so a dataset bound there by other means is kept.
void TEData::BindData()
{
    if (!m_shell)
        return;
    TDataSet *editing = nullptr;
    if (auto *browse = dynamic_cast<TClientDataSetBrowseShell *>(m_shell))
        editing = browse->GetEditDataSet();
    if (!editing)
        editing = m_shell->GetDataSet();
    DS->SetDataSet(editing);
    // The display field: the shell's ("DisplayFieldName" property) when it
    // names one, else the editor's own.
    if (const QString shellField = m_shell->property("DisplayFieldName").toString(); !shellField.isEmpty())
        m_displayField = shellField;
    auto *jcds = qobject_cast<TJClientDataSet *>(editing);
    const bool hasValidator = jcds && jcds->GetValidator();
    ActionValidator->setVisible(hasValidator);
    // The toggled signal fires only when the mark changes, so a newly bound dataset has to be
    // given the current mark here.
    if (hasValidator)
        setValidatorActive(ActionValidator->isChecked());
    updateDisplayText();
}

// Does nothing for a dataset of another class or one without a validator, so it can be called
// whatever is bound.
void TEData::setValidatorActive(bool On)
{
    auto *jcds = qobject_cast<TJClientDataSet *>(DS ? DS->DataSet() : nullptr);
    if (jcds && jcds->GetValidator())
        jcds->GetValidator()->SetActive(On);
}

// ---------------------------------------------------------------- apply, cancel, close

bool TEData::IsModified()
{
    auto *cds = qobject_cast<TClientDataSet *>(dataSet());
    return cds && cds->Active() && cds->ChangeCount() > 0;
}

// Asks about sending posted changes to the server; the support's own AskSaveChanges, used in
// CloseQueryData, is about a record not yet posted. Without GUI support the answer is yes, so
// changes are applied and not lost.
int TEData::AskSaveChanges()
{
    IDbGuiSupport *support = DbGuiSupport();
    return support ? support->AskConfirmOnServer() : idYes;
}

// Does nothing unless a record is in edit or insert. If the post throws, the exception passes to
// the caller, so the apply and close steps behind it do not run.
void TEData::PostData()
{
    TDataSet *ds = GetDataSource()->DataSet();
    if (ds && (ds->State() == dsEdit || ds->State() == dsInsert))
        ds->Post();
}

// Success is read from the shell's ApplySucceeded after the call and copied into AgreeClose, where
// the closing code finds it. Having no browse shell counts as a failed apply, because nothing
// could be sent.
bool TEData::ApplyUpdates()
{
    TPersistentDataSetBrowseShell *browse = BrowseShell();
    if (!browse) {
        AgreeClose = false;
        return false;
    }
    browse->ApplyChanges(-1);
    AgreeClose = browse->ApplySucceeded;
    return AgreeClose;
}

void TEData::CancelUpdates()
{
    if (TPersistentDataSetBrowseShell *browse = BrowseShell())
        browse->CancelChanges();
    // Closing is agreed even without a browse shell, as the user has given the changes up.
    AgreeClose = true;
}

// With AutoApply off the posted changes stay in the dataset for the code that opened the editor,
// and closing is agreed at once. With it on, AgreeClose ends up as the result of the apply.
void TEData::applyIfAutomatic()
{
    AgreeClose = true;
    if (!AutoApply)
        return;
    ApplyUpdates();
    if (TPersistentDataSetBrowseShell *browse = BrowseShell())
        AgreeClose = browse->ApplySucceeded;
}

// With AutoApply off, changes posted earlier are left alone, since applying or dropping them is
// not this window's job.
void TEData::cancelIfAutomatic()
{
    if (AutoApply)
        CancelUpdates();
}

// Uses repaint and not update, because it draws at once; an update would wait in the event queue
// while the apply that follows keeps the thread busy.
void TEData::repaintForms()
{
    if (QWidget *active = QApplication::activeWindow())
        active->repaint();
    repaint();
}

void TEData::ApplyAndClose()
{
    if (Busy)
        return;
    // Keeps a second trigger from starting another apply and makes UpdateStatus return early
    // meanwhile. The rollback restores the flag even when the post or the apply throws.
    const QScopedValueRollback busy(Busy, true);
    AgreeClose = true;
    PostData();
    repaintForms();
    applyIfAutomatic();
    // After a failed apply AgreeClose is false and the window stays open with the user's data. A
    // thrown exception skips this step altogether.
    if (AgreeClose)
        closeWindow();
}

// The record in edit is cancelled first and without a question, so the question is about posted
// changes alone. With one record being typed and a ChangeCount of 0 the window closes directly;
// with 2 posted changes the user is asked. CancelUpdates is called straight, so the changes are
// dropped even with AutoApply off.
void TEData::CancelAndClose()
{
    if (TDataSet *ds = GetDataSource()->DataSet(); ds && (ds->State() == dsEdit || ds->State() == dsInsert))
        ds->Cancel();
    auto *cds = qobject_cast<TClientDataSet *>(GetDataSource()->DataSet());
    if (cds && cds->Active() && cds->ChangeCount() > 0) {
        if (!ScreenQuestion(
                QStringLiteral("Anulowanie dokonanych zmian!\rCzy chcesz anulować dokonane zmiany i zamknąć "
                               "okno edycji ?"),
                true))
            return;
    }
    CancelUpdates();
    closeWindow();
}

// The test makes the call harmless for a window that was never shown or has already closed.
void TEData::closeWindow()
{
    if (isVisible())
        Close();
}

// The flag goes in as false and the shell may raise it, so an editor without a shell counts as
// writable.
bool TEData::IsShellReadOnly()
{
    if (!m_shell)
        return false;
    bool readOnly = false;
    m_shell->GetReadOnlyFlag(readOnly, dataSet());
    return readOnly;
}

// Settles unsaved work in two stages: first the record still in edit or insert, then, if there is
// none, the posted changes. Yes saves, no discards, and any other answer sets CloseAllowed to
// false. A read-only shell skips both questions. CloseAllowed is only ever lowered here, so the
// caller must pass it in as true.
void TEData::CloseQueryData(bool &CloseAllowed)
{
    AgreeClose = true;
    const bool readOnly = IsShellReadOnly();
    TDataSet *ds = dataSet();
    // A new record into which nothing was typed (what the controls hold is
    // put in first; the values the window gave it before the user could type
    // count as untouched) is dropped without a question: nothing to keep.
    if (!readOnly && ds && ds->State() == dsInsert) {
        // Input that still sits in a control is not in the record yet; without this step Modified
        // could miss the field typed last.
        ds->UpdateRecord();
        if (!ds->Modified() || sameAsShownNewRecord(ds))
            ds->Cancel();
    }
    // The state is read again because the cancel above may have ended the insert. In that case the
    // next branch still runs, so dropping an untouched new record does not hide changes posted
    // before it.
    if (!readOnly && ds && (ds->State() == dsEdit || ds->State() == dsInsert)) {
        IDbGuiSupport *support = DbGuiSupport();
        const int answer = support ? support->AskSaveChanges() : idYes;
        if (answer == idYes) {
            // If the post throws, the lines after it are skipped and CloseQuery turns the failure
            // into a window that stays open.
            ds->Post();
            applyIfAutomatic();
        } else if (answer == idNo) {
            ds->Cancel();
            cancelIfAutomatic();
        } else {
            CloseAllowed = false;
        }
    } else if (!readOnly && AutoApply && IsModified()) {
        const int answer = AskSaveChanges();
        if (answer == idYes) {
            applyIfAutomatic();
            if (TPersistentDataSetBrowseShell *browse = BrowseShell(); browse && !browse->ApplySucceeded)
                CloseAllowed = false;
        } else if (answer == idNo) {
            cancelIfAutomatic();
        } else {
            CloseAllowed = false;
        }
    }
    repaintForms();
    // Collects a failed apply from either branch, since applyIfAutomatic reports through
    // AgreeClose and returns nothing.
    if (!AgreeClose)
        CloseAllowed = false;
}

bool TEData::CloseQuery()
{
    // Set while the window is closed by order, in event(). The changes have been dealt with by
    // then, so neither the questions nor the saving of the page takes place.
    if (m_closing)
        return true;
    bool allowed = true;
    // A record that cannot be posted or applied keeps the window open with
    // the user's input; the reason is shown.
    if (RunShowingException([&] { CloseQueryData(allowed); }) != TWorkEnd::Done)
        allowed = false;
    if (!allowed)
        return false;
    // Runs only once closing has been granted, so a refused close leaves the stored page as it
    // was.
    SaveActivePage();
    return true;
}

void TEData::closeEvent(QCloseEvent *event)
{
    TDialogForm::closeEvent(event);
    // The base class may refuse the event, and a window that stays open keeps its timer.
    if (event->isAccepted())
        DataSetTimer->stop();
}

// Exceptions have to end here, because Qt does not support letting them travel from a slot through
// its event loop. The outcome is dropped, so work that needs to know it calls RunShowingException
// itself, as CloseQuery does.
void TEData::Guarded(const std::function<void()> &Work) { RunShowingException(Work); }

bool TEData::event(QEvent *event)
{
    if (event->type() == CloseAllEditorsEvent()) {
        // The server ordered every editor closed: the changes are dropped.
        if (TPersistentDataSetBrowseShell *browse = BrowseShell(); browse && browse->IsActive()) {
            browse->CancelChanges();
            browse->CancelUpdates();
        }
        {
            // Makes CloseQuery agree at once. The flag is restored afterwards, which is still
            // possible for a self-deleting window because Qt defers that deletion to the event
            // loop.
            const QScopedValueRollback closing(m_closing, true);
            closeWindow();
        }
        return true;
    }
    const bool result = TDialogForm::event(event);
    if (event->type() == QEvent::WindowActivate) {
        DoActivate();
        if (m_firstActivationPending) {
            // Cleared before the call, so that a dialog opened by FirstActivateData, whose closing
            // activates this window again, does not run it a second time.
            m_firstActivationPending = false;
            Guarded([this] { FirstActivateData(); });
        }
    }
    return result;
}

// ---------------------------------------------------------------- show and hide

void TEData::showEvent(QShowEvent *event)
{
    ShowStarting();
    TDialogForm::showEvent(event);
    ShowFinished();
    // Armed on each show event, so the first activation work is done once per showing and not once
    // per object.
    m_firstActivationPending = true;
    if (TDataSet *ds = dataSet())
        ds->EnableControls();
    DS->SetEnabled(true);
    BeforeShowData();
    IsShellReady();
    UpdateActions();
    AfterShowData();
    // Comes after BeforeShowData and AfterShowData, so that tabs hidden by them are already known
    // when a visible page is chosen.
    RestoreActivePage();
    if (OpenOnRememberedPage)
        PageControl->setCurrentIndex(IsValidVisiblePage(RememberedPageIndex) ? RememberedPageIndex : 0);
    UpdateStatus();
    // What a new record holds once the window shows it, before any key.
    m_shownNewRecord.clear();
    // The zero timer fires when control is back in the event loop, after the code that shows the
    // window has filled in its own values. Passing this as context drops the call if the editor is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared again because two showings in quick succession leave two pending calls, and the
        // second would append to the list of the first.
        m_shownNewRecord.clear();
        TDataSet *ds = dataSet();
        if (ds && ds->Active() && ds->State() == dsInsert)
            for (const TField *f : ds->Fields())
                m_shownNewRecord.push_back(f->Value());
    });
}

// Without a snapshot, or with another number of fields, the answer is false and the user is asked,
// so input is not dropped on a guess. For a snapshot of (null, 5), a record (null, 5) counts as
// untouched and (A, 5) does not. Text typed and then removed again counts as untouched when the
// value returns to what it was.
bool TEData::sameAsShownNewRecord(TDataSet *ds) const
{
    if (m_shownNewRecord.empty() || m_shownNewRecord.size() != size_t(ds->Fields().Count()))
        return false;
    // Values are paired by position, so this relies on the field order being the same as when the
    // snapshot was taken.
    size_t i = 0;
    for (const TField *f : ds->Fields())
        if (!(f->Value() == m_shownNewRecord[i++]))
            return false;
    return true;
}

// The exception is caught so that it neither leaves a Qt event handler nor keeps the base class
// from getting the event.
void TEData::hideEvent(QHideEvent *event)
{
    try {
        if (RememberPageAutomatically)
            RememberedPageIndex = PageControl->currentIndex();
        DataSetTimer->stop();
    } catch (const std::exception &e) {
        ScreenError(QStringLiteral("Błąd zapisu Index-u strony") + QStringLiteral(": ") + QString::fromUtf8(e.what()),
                    QString());
    }
    TDialogForm::hideEvent(event);
}

// The title row holds its own copies of the window's icon and caption, so they have to be taken
// over again after a change.
void TEData::CaptionUpdated()
{
    TitleIcon->setPixmap(windowIcon().pixmap(16, 16));
    TitleCaption->setText(windowTitle());
}

// The text stays empty when there is no open dataset, no display field or no field of that name,
// so a title from an earlier record does not remain.
void TEData::updateDisplayText()
{
    QString text;
    TDataSet *ds = dataSet();
    if (ds && ds->Active() && !m_displayField.isEmpty())
        if (TField *field = ds->FindField(m_displayField))
            text = field->DisplayText();
    DBDisplayText->setText(text);
}

void TEData::UpdateStatus()
{
    // While an apply and close is running, the dataset passes through states that are not worth
    // showing.
    if (Busy)
        return;
    TDataSet *ds = GetDataSource()->DataSet();
    if (!ds)
        return;
    // The timer and the data link call this without Guarded, so exceptions have to be handled on
    // the spot.
    try {
        if (ds->Active()) {
            QString position, filter, state;
            DataSetStatusTexts(ds, false, 0, position, filter, state);
            StatusStatePanel->setText(state);
            StatusPositionPanel->setText(position);
        } else {
            // Only the position panel tells of a closed dataset; the state panel keeps its last
            // text.
            StatusPositionPanel->setText(QStringLiteral("Zamknięte źródło danych."));
        }
    } catch (const std::exception &e) {
        ScreenError(QStringLiteral("Problem może być zwiazany z rejestrem windowsa. ") + ds->Name() +
                        QLatin1Char('\n') + QString::fromUtf8(e.what()),
                    QString());
    }
}

// ---------------------------------------------------------------- actions

void TEData::UpdateActions()
{
    SetPresentEnabled(vptUndo, true);
    const bool navigation = m_shell ? m_shell->IsShellListMode() : NavigationDefault;
    DBNav->setVisible(navigation);
    for (QAction *a : {ActionDataSetFirst, ActionDataSetPrior, ActionDataSetNext, ActionDataSetLast})
        a->setVisible(navigation);
    if (m_recordWindow)
        m_recordWindow->setProperty("NavigationVisible", navigation);
    const bool modify = m_shell ? m_shell->CanShellDoRecordActions() : ModifyDefault;
    SetPresentEnabled(vprNew, modify);
    SetPresentEnabled(vptEdit, modify);
    SetPresentEnabled(vptDelete, modify);
    SetPresentEnabled(vptPrint, PrintDefault);
    SetPresentEnabled(vptPreview, PrintDefault);
    // Support is switched on here and not off again: when the shell forbids record actions, the
    // operations stay supported and are merely disabled above.
    if (modify) {
        SetPresentSupported(vprNew, true);
        SetPresentSupported(vptEdit, true);
        SetPresentSupported(vptDelete, true);
        SetPresentSupported(vptPrint, PrintDefault);
        SetPresentSupported(vptPreview, PrintDefault);
    } else {
        ActionApplyAndInsert->setVisible(false);
    }
    const bool readOnly = IsShellReadOnly();
    ActionApplyUpdates->setEnabled(!readOnly);
    ActionApplyUpdatesAndExit->setEnabled(!readOnly);
    ActionEditorProperties->setChecked(m_recordWindow && m_recordWindow->isVisible());
    ActionPageIndexAutoSave->setChecked(RememberPageAutomatically);
    // With page 2 remembered and automatic mode off, the mark is on while page 2 is shown and off
    // on page 1. In automatic mode the other action carries the mark.
    ActionPageIndexSave->setChecked(!RememberPageAutomatically && PageControl->currentIndex() == RememberedPageIndex);
    UpdatePresentAction(ActionvprNew, this, vprNew, false);
    UpdatePresentAction(ActionvptEdit, this, vptEdit, false);
    UpdatePresentAction(ActionvptDelete, this, vptDelete, false);
    UpdatePresentAction(ActionvptPrint, this, vptPrint, false);
    UpdatePresentAction(ActionvptPreview, this, vptPreview, false);
    UpdatePresentAction(ActionvptUndo, this, vptUndo, false);
    // Placed last, so that UpdateNavigate starts from the visibility set above and can still
    // change it.
    UpdatePriorAction(ActionDataSetPrior);
    UpdateNextAction(ActionDataSetNext);
}

// The current values go in by reference, so whatever UpdateNavigate does not change stays as it
// is.
void TEData::UpdatePriorAction(QAction *Action)
{
    bool enabled = Action->isEnabled(), visible = Action->isVisible();
    UpdateNavigate(NavigateCodePrior, enabled, visible);
    Action->setEnabled(enabled);
    Action->setVisible(visible);
}

void TEData::UpdateNextAction(QAction *Action)
{
    bool enabled = Action->isEnabled(), visible = Action->isVisible();
    UpdateNavigate(NavigateCodeNext, enabled, visible);
    Action->setEnabled(enabled);
    Action->setVisible(visible);
}

// A query with a side effect: the enabled flags are taken afresh from the shell before the base
// class answers, so the reply does not depend on when UpdateActions last ran. The const_cast is
// there for that.
bool TEData::IsPresentSupported(TGUIPresentType Type) const
{
    auto *self = const_cast<TEData *>(this);
    const bool modify = m_shell ? m_shell->CanShellDoRecordActions() : ModifyDefault;
    self->SetPresentEnabled(vprNew, modify);
    self->SetPresentEnabled(vptEdit, modify);
    self->SetPresentEnabled(vptDelete, modify);
    return TPersistFormBase::IsPresentSupported(Type);
}

// For the six operations listed, the state follows the dataset; executing, other types and
// unsupported ones go to the base class. On an empty but modifiable dataset, new is enabled while
// delete and print are not. Undo needs at least one posted change. Without a dataset the action is
// visible but disabled.
void TEData::UpdatePresentAction(QAction *Action, QObject *Sender, TGUIPresentType Type, bool Execute)
{
    const bool own = Type == vprNew || Type == vptEdit || Type == vptDelete || Type == vptPrint ||
                     Type == vptPreview || Type == vptUndo;
    // Asks the base class directly, which avoids the override above and its resetting of the
    // enabled flags.
    if (Execute || !own || !TPersistFormBase::IsPresentSupported(Type)) {
        TPersistFormBase::UpdatePresentAction(Action, Sender, Type, Execute);
        return;
    }
    Action->setVisible(true);
    TDataSet *ds = GetDataSource()->DataSet();
    bool enabled = false;
    if (ds) {
        switch (Type) {
        case vprNew:
        case vptEdit: enabled = ds->CanModify(); break;
        case vptDelete: enabled = ds->CanModify() && !ds->IsEmpty(); break;
        case vptPrint:
        case vptPreview: enabled = ds->Active() && !ds->IsEmpty(); break;
        case vptUndo: {
            auto *cds = qobject_cast<TClientDataSet *>(ds);
            enabled = cds && cds->Active() && cds->ChangeCount() > 0;
            break;
        }
        default: break;
        }
    }
    Action->setEnabled(enabled);
}

// Undo is taken out because it goes to the browse shell and not to the current record; without
// such a shell nothing happens.
void TEData::ExecutePresent(QObject *Sender, TGUIPresentType Type)
{
    if (Type == vptUndo) {
        if (auto *browse = BrowseShell())
            browse->UndoLastChange();
        return;
    }
    TPersistFormBase::ExecutePresent(Sender, Type);
}

void TEData::ExecuteNew()
{
    if (TDataSet *ds = GetDataSource()->DataSet(); ds && ds->CanModify())
        ds->Append();
}

void TEData::ExecuteEdit()
{
    if (TDataSet *ds = GetDataSource()->DataSet(); ds && ds->CanModify())
        ds->Edit();
}

// Asks no question of its own. In a client dataset the deletion is a logged change, so it counts
// in IsModified and can still be undone before it is applied.
void TEData::ExecuteDelete()
{
    if (TDataSet *ds = GetDataSource()->DataSet(); ds && ds->CanModify() && !ds->IsEmpty())
        ds->Delete();
}

void TEData::ExecuteProperties()
{
    // The window is made at the first call and kept; later calls only show or hide it. Without the
    // GUI support class the editor makes the window itself.
    if (!m_recordWindow) {
        auto *support = dynamic_cast<TDbGuiSupport *>(DbGuiSupport());
        QWidget *window = support ? support->ShowRecord(GetDataSource(), this) : CreateRecordWindow(GetDataSource(), this);
        m_recordWindow = qobject_cast<TFRecord *>(window);
        if (window)
            window->show();
    } else {
        m_recordWindow->setVisible(!m_recordWindow->isVisible());
    }
    // Sets the check mark from the window's real visibility, since the click has already toggled
    // it.
    UpdateActions();
}

// Puts a control in place of the pages. The scroll box is hidden but stays in the layout, which
// keeps its index valid: with the tool bars at 0, the title row at 1 and the box at 2, the control
// is inserted at 2 and the box moves to 3. The menu bar does not count as a layout item.
void TEData::EmbedControl(QWidget *Control)
{
    if (!Control)
        return;
    ScrollBox->hide();
    Control->setParent(this);
    if (auto *column = qobject_cast<QVBoxLayout *>(layout()))
        column->insertWidget(column->indexOf(ScrollBox), Control, 1);
    Control->show();
}

// Works when the grid itself has the focus; while a cell editor is open the focus is in that
// editor and nothing happens. A grid without edit triggers is taken as read-only and left alone.
void TEData::EditCurrentCell()
{
    auto *grid = qobject_cast<TGridList *>(QApplication::focusWidget());
    if (grid && grid->editTriggers() != QAbstractItemView::NoEditTriggers)
        grid->edit(grid->currentIndex());
}

// ---------------------------------------------------------------- IDBGUIViewer

bool TEData::HandlesDBGUI(TDBGUIType Type)
{
    if (Type == gtRefreshF5 || Type == gtRefreshAll || (Type >= gtCheck && Type <= gtShowFilters))
        return GridList && GridList->hasFocus();
    return GridList && GridList->HandlesDBGUI(Type);
}

// With Execute set the command runs; otherwise just the action's enabled, visible and checked
// state is brought up to date.
void TEData::ExecuteDBGUI(QAction *Action, TDBGUIType Type, bool Execute)
{
    const bool own = Type == gtRefreshF5 || Type == gtRefreshAll || (Type >= gtCheck && Type <= gtShowFilters);
    if (Execute) {
        if (own)
            ExecuteDBGUIType(Type);
        else if (GridList)
            GridList->ExecuteDBGUI(Action, Type, true);
        return;
    }
    if (Type == gtRefreshF5 || Type == gtRefreshAll || (Type >= gtCheck && Type <= gtShowSummaryArea)) {
        Action->setEnabled(true);
        // Ticking rows makes sense only when the shell names a field for the ticks, so these
        // actions are hidden otherwise.
        if (Type >= gtCheck && Type <= gtUnCheckAll)
            Action->setVisible(m_shell && !m_shell->CheckFieldName.isEmpty());
        if (Type == gtEditorProperties)
            Action->setChecked(m_recordWindow && m_recordWindow->isVisible());
        return;
    }
    if (GridList)
        GridList->ExecuteDBGUI(Action, Type, false);
}

// Refreshing goes to the browse shell, which may be the master, while ticking rows goes to the
// bound shell. Commands whose target is missing do nothing.
void TEData::ExecuteDBGUIType(TDBGUIType Type)
{
    auto *browse = BrowseShell();
    switch (Type) {
    case gtRefreshF5:
        if (browse)
            browse->RefreshAndRelocate();
        break;
    case gtRefreshAll:
        if (browse)
            browse->ReopenAndRelocate();
        break;
    case gtCheck:
    case gtUnCheck:
        if (m_shell && !m_shell->CheckFieldName.isEmpty()) {
            if (Type == gtCheck)
                m_shell->CheckRow(m_shell->CheckMode, m_shell->CheckFieldName);
            else
                m_shell->UncheckRow(m_shell->CheckMode, m_shell->CheckFieldName);
        }
        break;
    case gtCheckAll:
    case gtUnCheckAll:
        if (m_shell && !m_shell->CheckFieldName.isEmpty()) {
            if (Type == gtCheckAll)
                m_shell->CheckAllRows(m_shell->CheckMode, m_shell->CheckFieldName);
            else
                m_shell->UncheckAllRows(m_shell->CheckMode, m_shell->CheckFieldName);
        }
        break;
    case gtEditorProperties: ExecuteProperties(); break;
    case gtEditorSort:
        if (IDbGuiSupport *support = DbGuiSupport(); support && GetDataSource()->DataSet())
            support->SortDialog(GetDataSource()->DataSet());
        break;
    // Listed so that they end here without effect; falling to the default would pass them on to
    // the grid.
    case gtEditorColumns:
    case gtPushPin:
    case gtRepushPin:
    case gtEditorDostosuj:
    case gtShowPulpit:
    case gtShowSummaryArea:
    case gtShowFilters: break;
    default:
        if (GridList)
            GridList->ExecuteDBGUI(nullptr, Type, true);
        break;
    }
}

// Searching uses the shell's own dataset, which need not be the edit dataset that BindData puts
// into DS.
bool TEData::CanSearch()
{
    TDataSet *ds = m_shell ? m_shell->GetDataSet() : nullptr;
    return ds && ds->Active() && !ds->IsEmpty();
}

bool TEData::IsSearchFocused() { return GridList && GridList->hasFocus(); }

QWidget *TEData::GetSearchControl() { return GridList; }

TDataSet *TEData::GetSearchDataSet() { return m_shell ? m_shell->GetDataSet() : nullptr; }

void TEData::GetSearchState(TDataSetFindRec &State)
{
    // Without a grid the caller's State is left as it came in.
    if (GridList)
        GridList->GetSearchState(State);
}

// ---------------------------------------------------------------- remembered page

bool TEData::IsValidVisiblePage(int Index) const
{
    // The bounds come first because the index may be -1, from an empty page control or a name that
    // was not found.
    return Index >= 0 && Index < PageControl->count() && PageControl->isTabVisible(Index);
}

int TEData::FirstVisiblePage() const
{
    for (int i = 0; i < PageControl->count(); ++i)
        if (PageControl->isTabVisible(i))
            return i;
    // With no visible page 0 is returned all the same; if there are no pages at all,
    // setCurrentIndex ignores it.
    return 0;
}

// Reads the remembered page from the profile, with the page now open as the default for a first
// use. Without preferences or a store, the values already held in this object are applied.
void TEData::RestoreActivePage()
{
    IProfile *store = Profiles();
    if (!m_preferences || !store) {
        ApplyActivePage();
        return;
    }
    // metaObject is virtual, so the name is that of the actual editor class and each class with
    // its own meta object keeps its own page. SaveActivePage has to use the same name and suffix,
    // or the values would not be found again.
    m_preferences->SetStored_IdStored(QString::fromLatin1(metaObject()->className()));
    store->LoadLastUsed(m_preferences.get());
    const QString suffix = GetPageKeySuffix();
    // An empty page control reports -1, which becomes 0; widget(0) is then null and the name stays
    // empty.
    const int active = PageControl->currentIndex() < 0 ? 0 : PageControl->currentIndex();
    const QString activeName = PageControl->widget(active) ? PageControl->widget(active)->objectName() : QString();
    IRWSupport *values = m_preferences->GetSupport();
    RememberedPageIndex = values->ReadIntegerDef(PageIndexItem + suffix, active);
    RememberedPageName = values->ReadStringDef(PageNameItem + suffix, activeName);
    ApplyActivePage();
    store->SaveProfile(m_preferences.get());
}

// The index is tried first, but the name has the last word, so the choice survives tabs changing
// places. If index 2 is remembered with the name TabProperty1 and that tab stands at 0, page 0
// opens. A name not found leaves -1, which leads to the first visible page.
void TEData::ApplyActivePage()
{
    PageControl->setCurrentIndex(IsValidVisiblePage(RememberedPageIndex) ? RememberedPageIndex : FirstVisiblePage());
    int byName = -1;
    for (int i = 0; i < PageControl->count(); ++i)
        if (PageControl->widget(i)->objectName().compare(RememberedPageName, Qt::CaseInsensitive) == 0) {
            byName = i;
            break;
        }
    PageControl->setCurrentIndex(IsValidVisiblePage(byName) ? byName : FirstVisiblePage());
    // Takes the index really shown, so that a stale value is not stored again.
    RememberedPageIndex = PageControl->currentIndex();
}

// Index and name are taken together from the same page, as ApplyActivePage reads them as a pair. A
// hidden or missing current page is stored as page 0.
void TEData::RememberActivePage()
{
    const int active = PageControl->currentIndex();
    RememberedPageIndex = IsValidVisiblePage(active) ? active : 0;
    RememberedPageName = PageControl->widget(RememberedPageIndex)
                             ? PageControl->widget(RememberedPageIndex)->objectName()
                             : QString();
}

// Catches its own exceptions because CloseQuery calls it after closing was granted: a failed
// profile write is reported but does not hold the window open.
void TEData::SaveActivePage()
{
    try {
        RememberActivePage();
        IProfile *store = Profiles();
        if (!m_preferences || !store)
            return;
        m_preferences->SetStored_IdStored(QString::fromLatin1(metaObject()->className()));
        const QString suffix = GetPageKeySuffix();
        IRWSupport *values = m_preferences->GetSupport();
        values->WriteInteger(PageIndexItem + suffix, RememberedPageIndex);
        values->WriteString(PageNameItem + suffix, RememberedPageName);
        store->SaveProfile(m_preferences.get());
    } catch (const std::exception &e) {
        ScreenError(QStringLiteral("Błąd zapisu profilu w oknie E_Data") + QStringLiteral(": ") +
                        QString::fromUtf8(e.what()),
                    QString());
    }
}

// ---------------------------------------------------------------- execution routines

void ExecuteEditor(const TEditorClass &EditorClass, const Variant &Key, int Mode, TPersistentDataSetShell *Shell,
                   QObject *CategoryColumns)
{
    // Holding the editor here frees it when Execute throws, when a modal run ends, and when
    // CanOpen refuses the key, in which case the window never becomes visible.
    std::unique_ptr<TEData> editor(EditorClass());
    editor->CategoryColumns = CategoryColumns;
    editor->Execute(Key, Mode, Shell);
    // A non-modal editor lives on and frees itself when closed.
    if (!editor->Modal && editor->isVisible())
        editor.release();
}

// Does the work of ExecuteEditor and lets others reach the editor through Reference while it is
// open. The reference is filled before Execute, because a modal run does not return until the
// window has closed.
void ExecuteEditorRef(QPointer<TEData> &Reference, const TEditorClass &EditorClass, const Variant &Key, int Mode,
                      TPersistentDataSetShell *Shell)
{
    std::unique_ptr<TEData> editor(EditorClass());
    Reference = editor.get();
    // The guard also runs when Execute throws. A modal or invisible editor is freed and the
    // reference emptied; a visible non-modal one is released to free itself, and the QPointer
    // becomes null by itself at that moment.
    const auto clear = qScopeGuard([&] {
        if (editor && (editor->Modal || !editor->isVisible())) {
            editor.reset();
            Reference = nullptr;
        } else {
            editor.release();
        }
    });
    editor->Execute(Key, Mode, Shell);
}

// Follows the ownership rule of ExecuteEditor, but an editor started here appends no record by
// itself.
void ExecuteEditorWithoutAppend(const TEditorClass &EditorClass, const Variant &Key, int Mode,
                                TPersistentDataSetShell *Shell)
{
    std::unique_ptr<TEData> editor(EditorClass());
    editor->ExecuteWithoutAppend(Key, Mode, Shell);
    if (!editor->Modal && editor->isVisible())
        editor.release();
}

QLabel *AddFormRow(QFormLayout *Form, const QString &Caption, QWidget *Field, QWidget *Buddy)
{
    auto *label = new QLabel(Caption);
    // The caption's mnemonic moves the focus to the buddy. Pass Buddy when Field is a container
    // around the real input control.
    label->setBuddy(Buddy ? Buddy : Field);
    Form->addRow(label, Field);
    return label;
}

TDBEdit *NewDBEdit(QWidget *Parent, TDataSource *Source, const QString &Field, const QString &Name, int Chars)
{
    auto *edit = new TDBEdit(Parent);
    if (!Name.isEmpty())
        edit->setObjectName(Name);
    edit->SetDataSource(Source);
    edit->SetDataField(Field);
    // Sets a minimum and not a fixed width: 20 characters at an average of 7 pixels give at least
    // 140. Zero or less leaves the control's natural width.
    if (Chars > 0)
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * Chars);
    return edit;
}
