/*
 * Edits one record in a modal dialog around a grid one row high. An editor function runs Setup to
 * attach the dataset, then Execute, which shows the dialog and afterwards either posts and sends
 * the changes or cancels them. CloseQuery settles an unfinished edit when the window closes, and
 * m_saveAnswered carries its outcome to Execute. The grid and the link share one data source, DS,
 * and the link keeps the caption, the status and the actions in step with the dataset. Most
 * dataset work runs through userWork, which shows an error instead of passing it on, so callers
 * that need the outcome set a flag as their last step.
 */
#include "records/EEditRecord.h"

#include "controls/WindowAction.h"
#include "controls/DataSetNavigator.h"
#include "grids/JDBGrid.h"
#include "core/Exceptions.h"
#include "core/ScopeGuard.h"
#include "datasets/JClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "services/DbGuiSupport.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "shells/PersistentDataSetShell.h"
#include "ui/Button.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

namespace {
// Compared with the result of AskSaveChanges. Any answer other than these two keeps the dialog
// open.
constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;

// Runs a dataset operation started by the user; a refusal is shown, not thrown.
void userWork(const std::function<void()> &work) { RunShowingErrorReport(work); }
}   // namespace

// Follows the data source for the caption, the status and the actions; an
// insert started while the dialog shows takes the focus to the grid.
class TEEditRecord::Link : public TDataLink {
public:
    explicit Link(TEEditRecord &dialog) : m_dialog(dialog) {}

protected:
    void ActiveChanged() override { m_dialog.updateTexts(); }
    void DataSetChanged() override { m_dialog.updateTexts(); }
    void DataSetScrolled(int) override { m_dialog.updateTexts(); }
    void EditingChanged() override
    {
        m_dialog.updateActions();
        TDataSet *ds = DataSet();
        // Before the dialog is visible there is nothing to do here, since showEvent gives the grid
        // the focus.
        if (ds && ds->State() == dsInsert && m_dialog.isVisible())
            m_dialog.Grid->setFocus();
    }

private:
    TEEditRecord &m_dialog;
};

TEEditRecord::TEEditRecord(QWidget *owner)
    : TDialogForm(owner),
      DS(new TDataSource(nullptr)),
      m_link(std::make_unique<Link>(*this))
{
    setObjectName(QStringLiteral("EEditRecord"));
    SetCaption(QStringLiteral("..."));
    SetPosition(poScreenCenter);
    m_link->SetDataSource(DS);

    ActionInsert = AddWindowAction(this, QStringLiteral("&Wstaw"), QKeySequence(Qt::CTRL | Qt::Key_N));
    ActionDelete = AddWindowAction(this, QStringLiteral("&Usuń pozycję"), QKeySequence(Qt::CTRL | Qt::Key_D));
    ActionPost = AddWindowAction(this, QStringLiteral("Zachowaj"), QKeySequence(Qt::CTRL | Qt::Key_S));
    ActionCancel = AddWindowAction(this, QStringLiteral("Anujuj"));
    ActionRefresh = AddWindowAction(this, QStringLiteral("&Refresh"));
    ActionPrior = AddWindowAction(this, QStringLiteral("&Prior"));
    ActionNext = AddWindowAction(this, QStringLiteral("&Next"));
    ActionUndo = AddWindowAction(this, QStringLiteral("Cofnij zmiany"));
    ActionClose = AddWindowAction(this, QStringLiteral("Zamknij"), QKeySequence(Qt::CTRL | Qt::Key_F10));
    ActionExpand = AddWindowAction(this, QStringLiteral("Pokaż więcej >>"));
    ActionExpand->setCheckable(true);

    // Each handler asks for the dataset when it is triggered, because Setup attaches it after the
    // constructor has run.
    connect(ActionInsert, &QAction::triggered, this, [this] {
        if (TDataSet *ds = DataSet())
            userWork([ds] { ds->Insert(); });
    });
    connect(ActionDelete, &QAction::triggered, this, [this] {
        // Repeats conditions that updateActions also uses for enabling, so the handler does not
        // rely on the action's state being current.
        if (TDataSet *ds = DataSet(); ds && !ds->IsEmpty())
            userWork([ds] { ds->Delete(); });
    });
    connect(ActionPost, &QAction::triggered, this, [this] {
        if (TDataSet *ds = DataSet(); ds && (ds->State() == dsEdit || ds->State() == dsInsert))
            userWork([ds] { ds->Post(); });
    });
    connect(ActionCancel, &QAction::triggered, this, [this] {
        if (TDataSet *ds = DataSet(); ds && (ds->State() == dsEdit || ds->State() == dsInsert))
            ds->Cancel();
    });
    connect(ActionRefresh, &QAction::triggered, this, [this] {
        if (TDataSet *ds = DataSet(); ds && ds->Active())
            userWork([ds] { ds->Refresh(); });
    });
    connect(ActionPrior, &QAction::triggered, this, [this] {
        if (TDataSet *ds = DataSet(); ds && ds->Active())
            userWork([ds] { ds->Prior(); });
    });
    connect(ActionNext, &QAction::triggered, this, [this] {
        if (TDataSet *ds = DataSet(); ds && ds->Active())
            userWork([ds] { ds->Next(); });
    });
    connect(ActionUndo, &QAction::triggered, this, [this] {
        if (auto *client = dynamic_cast<TClientDataSet *>(DataSet()); client && client->Active())
            userWork([client] {
                // An edit not yet posted is dropped first, so the undo works on changes already
                // posted.
                client->Cancel();
                client->UndoLastChange(true);
            });
    });
    connect(ActionClose, &QAction::triggered, this, [this] {
        if (TDataSet *ds = DataSet(); ds && (ds->State() == dsEdit || ds->State() == dsInsert)) {
            // userWork returns normally after an error, so only this flag tells whether Post went
            // through. A refused record keeps the dialog open with the user's input in it.
            bool posted = false;
            userWork([ds, &posted] {
                ds->Post();
                posted = true;
            });
            if (!posted)
                return;
        }
        // Reached with nothing left in Edit, so CloseQuery lets the dialog close without a
        // question.
        SetModalResult(mrOk);
    });
    connect(ActionExpand, &QAction::toggled, this, &TEEditRecord::SetExpanded);

    LabelTitle = new QLabel(QStringLiteral("Edycja rekordu:"), this);
    QFont bold = LabelTitle->font();
    bold.setBold(true);
    LabelTitle->setFont(bold);
    RecordToolBar = new QToolBar(this);
    RecordToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    RecordToolBar->addActions({ActionInsert, ActionDelete, ActionPost, ActionCancel, ActionUndo});
    RecordToolBar->addSeparator();
    RecordToolBar->addActions({ActionPrior, ActionNext, ActionRefresh});
    RecordToolBar->addSeparator();
    RecordToolBar->addAction(ActionExpand);

    Grid = new TGridList(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetDataSource(DS);
    Grid->SetOptions(dgEditing | dgTitles | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgAlwaysShowSelection);
    Grid->SetSearchOnTyping(false);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Enter moves to the next column (as Tab); Ctrl+Enter keeps its meaning.
    Grid->OnKeyPress = [this](TGridList *grid, QKeyEvent *event, bool &handled) {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // The keypad's own modifier is masked out, so Ctrl with the keypad Enter is treated like
        // Ctrl with the main one.
        if (!enter || (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
            return;
        const QModelIndex current = grid->currentIndex();
        // In the last column nothing moves, but the key is still marked as handled below.
        if (current.isValid() && current.column() + 1 < grid->model()->columnCount())
            grid->setCurrentIndex(current.sibling(current.row(), current.column() + 1));
        handled = true;
    };

    LabelStatus = new QLabel(this);
    BtnOk = new TButton(QStringLiteral("Zachowaj"), mrOk, this);
    BtnOk->setDefault(true);
    BtnCancel = new TButton(QStringLiteral("&Anuluj"), mrCancel, this);
    BtnCancel->SetCancel(true);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(LabelStatus);
    // Given a function and not a pointer, because there is no dataset yet at this point.
    AddDataSetNavigator(this, bottom, [this] { return DataSet(); });
    bottom->addStretch();
    bottom->addWidget(BtnOk);
    bottom->addWidget(BtnCancel);

    auto *column = new QVBoxLayout(this);
    column->addWidget(LabelTitle);
    column->addWidget(RecordToolBar);
    column->addWidget(Grid);
    column->addStretch();
    column->addLayout(bottom);
    // Before the resize, so the layout already knows the grid's fixed height.
    applyGridHeight();
    resize(560, 170);
    updateTexts();
    // The expanded state of the last time.
    if (WindowStateStore().Read && WindowStateStore().Read(QString::fromLatin1(ExpandKey)) == "1")
        SetExpanded(true);
}

TEEditRecord::~TEEditRecord()
{
    // DS has no owner and is deleted here, while the grid is a child widget that lives until the
    // base class destructor. Both the link and the grid are therefore detached before the delete.
    m_link->SetDataSource(nullptr);
    Grid->SetDataSource(nullptr);
    delete DS;
}

// Has to run before Execute, which answers false when no dataset is attached. The shell may be
// null; Execute then works on the dataset directly.
void TEEditRecord::Setup(TDataSet *dataSet, TPersistentDataSetShell *shell, const QString &captionPrefix)
{
    m_shell = shell;
    m_prefix = captionPrefix;
    // Comes before the options, since isClientDataSet looks at the dataset through DS.
    DS->SetDataSet(dataSet);
    // The row indicator only for a client dataset; every column in the
    // window's colour.
    Grid->SetOption(dgIndicator, isClientDataSet());
    Grid->SetColor(palette().color(QPalette::Window));
    updateTexts();
}

TDataSet *TEEditRecord::DataSet() const { return DS->DataSet(); }

bool TEEditRecord::isClientDataSet() const { return dynamic_cast<TClientDataSet *>(DataSet()) != nullptr; }

void TEEditRecord::SetExpanded(bool on)
{
    // Stops a repeated call from adding ExpandHeight to the window a second time.
    if (on == m_expanded)
        return;
    m_expanded = on;
    {
        // Without the block setChecked would emit toggled, which is connected to this very method.
        const QSignalBlocker block(ActionExpand);
        ActionExpand->setChecked(on);
    }
    ActionExpand->setText(on ? QStringLiteral("Pokaż jeden wiersz") : QStringLiteral("Pokaż więcej >>"));
    applyGridHeight();
    // Follows applyGridHeight, so the size hint reflects the grid's new height. The window grows
    // or shrinks by ExpandHeight but does not go below that hint.
    resize(width(), std::max(sizeHint().height(), height() + (on ? ExpandHeight : -ExpandHeight)));
    if (WindowStateStore().Write)
        WindowStateStore().Write(QString::fromLatin1(ExpandKey), on ? QByteArrayLiteral("1") : QByteArrayLiteral("0"));
}

// The grid shows one row (with its titles and a scroll bar) collapsed, and
// ExpandHeight more expanded; the font decides the row's height.
void TEEditRecord::applyGridHeight()
{
    // With titles 24 high, a row of 20, a frame of 1 and a scroll bar of 16 this gives 24 + 20 + 2
    // + 16 = 62. The scroll bar is counted even when it is not shown, so it does not cover the
    // only row when it appears.
    const int oneRow = Grid->horizontalHeader()->sizeHint().height() + Grid->verticalHeader()->defaultSectionSize() +
        2 * Grid->frameWidth() + Grid->horizontalScrollBar()->sizeHint().height();
    Grid->setFixedHeight(m_expanded ? oneRow + ExpandHeight : oneRow);
    // Collapsed, the current row must be at the top, as there is no room for another; expanded, it
    // only has to be in view.
    if (Grid->currentIndex().isValid())
        Grid->scrollTo(Grid->currentIndex(),
                       m_expanded ? QAbstractItemView::EnsureVisible : QAbstractItemView::PositionAtTop);
}

namespace {

// The row's number and the count of rows; a row being added has no number
// yet (the dataset answers -1), so it is shown as the next one after the
// rows that are stored.
std::pair<int, int> editedPosition(TDataSet *ds)
{
    if (!ds || !ds->Active())
        return {0, 0};
    const int count = ds->RecordCount();
    // With 7 rows stored a new one is shown as 8 of 8, and the first row of an empty dataset as 1
    // of 1.
    if (ds->State() == dsInsert)
        return {count + 1, count + 1};
    // A negative record number is shown as 0.
    return {std::max(ds->RecNo(), 0), count};
}

} // namespace

QString TEEditRecord::CaptionText() const
{
    const auto [number, count] = editedPosition(DataSet());
    // A prefix "Towary" on the third of 12 rows gives "Towary...rekord 3 z 12".
    return QStringLiteral("%1...rekord %2 z %3").arg(m_prefix).arg(number).arg(count);
}

QString TEEditRecord::StatusText() const
{
    const auto [number, count] = editedPosition(DataSet());
    return QStringLiteral("Pozycja %1 z %2").arg(number).arg(count);
}

void TEEditRecord::updateTexts()
{
    // Without a dataset the caption and the status keep their last text, but the actions are still
    // updated and end up disabled.
    if (DataSet()) {
        SetCaption(CaptionText());
        LabelStatus->setText(StatusText());
    }
    updateActions();
}

void TEEditRecord::updateActions()
{
    TDataSet *ds = DataSet();
    // Every condition below starts with this flag or with one built on it, so a null dataset is
    // not dereferenced.
    const bool active = ds && ds->Active();
    const bool editing = active && (ds->State() == dsEdit || ds->State() == dsInsert);
    ActionInsert->setEnabled(active && ds->CanModify());
    ActionDelete->setEnabled(active && ds->CanModify() && !ds->IsEmpty());
    ActionPost->setEnabled(editing);
    ActionCancel->setEnabled(editing);
    // Enabled for any open client dataset, whether or not it has a change to undo.
    ActionUndo->setEnabled(active && isClientDataSet());
    ActionPrior->setEnabled(active && !ds->Bof());
    ActionNext->setEnabled(active && !ds->Eof());
    ActionRefresh->setEnabled(active);
}

void TEEditRecord::showEvent(QShowEvent *event)
{
    Grid->setFocus();
    // Chooses the first column when no cell is current, so typing has a place to go. CurrentRow
    // may be negative, hence the max; a grid without rows or columns is left alone.
    if (!Grid->currentIndex().isValid() && Grid->model()->columnCount() > 0 && Grid->model()->rowCount() > 0)
        Grid->setCurrentIndex(Grid->model()->index(std::max(0, Grid->CurrentRow()), 0));
    applyGridHeight();   // the titles and rows have their font's height now
    TDialogForm::showEvent(event);
}

void TEEditRecord::changeEvent(QEvent *event)
{
    TDialogForm::changeEvent(event);
    // The grid's titles take the new font after the dialog does.
    if (event->type() == QEvent::FontChange)
        QMetaObject::invokeMethod(
            this, [this] { applyGridHeight(); }, Qt::QueuedConnection);
}

// Returns whether the dialog may close. After mrOk there is no question, because Execute posts the
// record itself; without an unfinished edit there is nothing to ask.
bool TEEditRecord::CloseQuery()
{
    TDataSet *ds = DataSet();
    if (ModalResult() == mrOk || !ds || (ds->State() != dsEdit && ds->State() != dsInsert))
        return true;
    IDbGuiSupport *support = DbGuiSupport();
    // With no support object to ask, the edit is saved as if the user had said yes.
    const int answer = support ? support->AskSaveChanges() : AnswerYes;
    if (answer == AnswerYes) {
        bool posted = false;
        userWork([ds, &posted] {
            ds->Post();
            posted = true;
        });
        // The modal result is not mrOk on this path, so Execute learns only from this flag that
        // the user chose to save. A refused Post leaves it false and the dialog open.
        m_saveAnswered = posted;
        return posted;
    }
    if (answer == AnswerNo) {
        ds->Cancel();
        return true;
    }
    return false;
}

bool TEEditRecord::Execute()
{
    m_saveAnswered = false;
    // Saving was chosen either with OK or by answering yes when closing the window.
    const bool ok = ShowModal() == mrOk || m_saveAnswered;
    TDataSet *ds = DataSet();
    if (!ds)
        return false;
    auto *client = dynamic_cast<TClientDataSet *>(ds);
    // Null for a missing shell and for one of another kind; the client dataset is then used
    // directly.
    auto *browse = dynamic_cast<TPersistentDataSetBrowseShell *>(m_shell);
    if (ok) {
        // Set at the end of the work below. An exception on the way leaves it false, and userWork
        // has shown the message.
        bool saved = false;
        userWork([&] {
            // Needed after the OK button, which closes the dialog with the edit still open; after
            // Close or a yes in CloseQuery the record is already posted.
            if (ds->State() == dsEdit || ds->State() == dsInsert)
                ds->Post();
            if (client && client->ChangeCount() > 0) {
                // The server's reason for a refused row, kept for the message.
                QString refusal;
                const TClientDataSet::TReconcileErrorEvent previous = client->OnReconcileError;
                // Replaces the handler for this one save. It keeps the first reason only and
                // passes each error on to the previous handler, which still decides the action.
                client->OnReconcileError = [&](TClientDataSet *set, EUpdateError &e, TUpdateKind kind,
                                               TReconcileAction &action) {
                    if (refusal.isEmpty())
                        refusal = TJClientDataSet::RefusalReason(e);
                    if (previous)
                        previous(set, e, kind, action);
                };
                // Puts the old handler back even when the throw below leaves the block; the
                // temporary one refers to local variables that end with it.
                const TFinally restore([&] { client->OnReconcileError = previous; });
                const int refused = browse ? browse->ApplyChanges(-1) : client->ApplyUpdates(-1);
                // A save the shell's own checks stopped (-1) has said why.
                if (refused != 0 && !(browse && browse->ApplyAborted))
                    throw Exception(QStringLiteral("Zmiany nie zostały zapisane na serwerze.\r\n%1")
                                        .arg(refusal.isEmpty() ? QStringLiteral("Serwer nie przyjął zmian.") : refusal));
            }
            saved = true;
        });
        return saved;
    }
    // The unfinished edit goes first, then the changes that were posted but not sent. For a
    // dataset with neither a browse shell nor a client dataset, cancelling the edit is all that is
    // done.
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Cancel();
    userWork([&] {
        if (browse)
            browse->CancelChanges();
        else if (client)
            client->CancelUpdates();
    });
    return false;
}

static bool runRecordEditor(TDataSet *dataSet, TPersistentDataSetShell *shell, const QString &caption, bool expanded)
{
    // A missing or closed dataset answers false, the same as a cancelled dialog.
    if (!dataSet || !dataSet->Active())
        return false;
    TEEditRecord dialog;
    dialog.Setup(dataSet, shell, caption);
    // False does not collapse the dialog: the constructor may have restored the expanded state of
    // the last time, and that stays.
    if (expanded)
        dialog.SetExpanded(true);
    return dialog.Execute();
}

bool ExecuteRecordEditorShell(TPersistentDataSetShell *shell, const QString &caption, bool expanded)
{
    // A null shell stops here before its dataset is asked for.
    return shell && runRecordEditor(shell->GetDataSet(), shell, caption, expanded);
}

bool ExecuteRecordEditor(TDataSet *dataSet, const QString &caption)
{
    // Without a shell, a client dataset's changes are sent with ApplyUpdates and dropped with
    // CancelUpdates.
    return runRecordEditor(dataSet, nullptr, caption, false);
}
