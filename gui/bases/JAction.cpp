/*
 * Implements the actions and the way a triggered action reaches its target. Targeted actions
 * register with TActionTargeter in their constructor, and triggering hands the action back to the
 * targeter. HandlesTarget, UpdateTarget and ExecuteTarget test a candidate's interfaces in the
 * same order, so the branch that accepted a target is also the one that updates it and runs on it.
 * TActionVisible stays outside this scheme and works directly on the control it is given.
 */
#include "bases/JAction.h"

#include "bases/ActionTargeter.h"
#include "services/AppServices.h"
#include "bases/DBGUIViewer.h"
#include "bases/FocusedEdit_p.h"
#include "bases/Window_DB.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
bool clipboardHasText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() && !data->text().isEmpty();
}

// A range test: it relies on the four edit commands standing together in TDBGUIType, with
// gtEditSelectAll first and gtEditPaste last.
bool isEditCommand(TDBGUIType type) { return type >= gtEditSelectAll && type <= gtEditPaste; }

bool editHasSelection(QWidget *edit)
{
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        return line->hasSelectedText();
    if (auto *text = qobject_cast<QTextEdit *>(edit))
        return text->textCursor().hasSelection();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(edit))
        return plain->textCursor().hasSelection();
    return false;
}

// A template because the line edit and the two text edits have these methods but no common base
// that declares them. A type outside the four edit commands does nothing.
template <class Edit> void runOnEdit(Edit *edit, TDBGUIType type)
{
    switch (type) {
    case gtEditSelectAll: edit->selectAll(); break;
    case gtEditCopy: edit->copy(); break;
    case gtEditCut: edit->cut(); break;
    case gtEditPaste: edit->paste(); break;
    default: break;
    }
}
}   // namespace

// --- TActionKeltNET

TActionKeltNET::TActionKeltNET(QObject *parent) : QAction(parent) {}

TActionKeltNET::~TActionKeltNET() = default;

QString TActionKeltNET::Img_Id() const { return m_imgId.isEmpty() ? GetDefaultImgId() : m_imgId; }

bool TActionKeltNET::IsImgIdStored() const { return !m_imgId.isEmpty() && m_imgId != GetDefaultImgId(); }

bool TActionKeltNET::ApplyCoreRights()
{
    ICoresCatalogue *catalogue = CoresCatalogue().get();
    const bool passes = !catalogue || catalogue->IsCoreVisible(m_coreId, m_numSection);
    setVisible(passes);
    setEnabled(passes);
    return passes;
}

// The target is not stored here: the targeter receives only the action when it fires. Joining
// twice would connect the signal twice, so each constructor chain should call this once.
void TActionKeltNET::JoinTargeter()
{
    TActionTargeter::Instance().Add(this);
    connect(this, &QAction::triggered, this, [this] { TActionTargeter::Instance().Execute(this); });
}

// --- TActionVisible

TActionVisible::TActionVisible(QObject *parent) : QAction(parent)
{
    setCheckable(true);
    // A checkable QAction flips its own check mark before it emits triggered; toggle() then sets
    // the mark again from the control's real state.
    connect(this, &QAction::triggered, this, [this] { toggle(); });
}

QWidget *TActionVisible::FindControl() const
{
    if (m_control)
        return m_control;
    return OnGetControl ? OnGetControl() : nullptr;
}

void TActionVisible::UpdateState()
{
    QWidget *control = FindControl();
    if (!control) {
        setChecked(false);
        return;
    }
    // isHidden is used rather than !isVisible, because isVisible is also false for a control whose
    // window is not shown yet.
    const bool shown = !control->isHidden();
    setChecked(shown);
    if (m_spliter)
        m_spliter->setVisible(shown);
}

// Hides QAction::toggle, which is not virtual: a call through a QAction pointer changes only the
// check mark and leaves the control alone. The splitter flips from its own state here; UpdateState
// is what copies the control's state to it.
void TActionVisible::toggle()
{
    if (m_spliter)
        m_spliter->setVisible(m_spliter->isHidden());
    if (QWidget *control = FindControl()) {
        control->setVisible(control->isHidden());
        setChecked(!control->isHidden());
    }
    // The execute event runs once, after the toggle.
    if (OnExecute)
        OnExecute();
}

// --- TDBGUIViewerAction

TDBGUIViewerAction::TDBGUIViewerAction(QObject *parent, TDBGUIType type) : TActionKeltNET(parent), m_type(type)
{
    setToolTip(text());
    JoinTargeter();
}

// The caption keeps its & for the menu mnemonic and the hint drops it, so "Wy&tnij" gives the hint
// "Wytnij". An empty shortcut leaves an earlier one in place, which matters when a base
// constructor has already called Setup.
void TDBGUIViewerAction::Setup(TDBGUIType type, const QString &caption, const QKeySequence &shortcut)
{
    m_type = type;
    setText(caption);
    setToolTip(QString(caption).remove(QLatin1Char('&')));
    if (!shortcut.isEmpty()) {
        setShortcut(shortcut);
        setShortcutContext(Qt::WindowShortcut);
    }
}

// A viewer's answer is final, even a refusal, so an object that is also a clipboard target is not
// tried a second way.
bool TDBGUIViewerAction::HandlesTarget(QObject *target)
{
    if (auto *viewer = dynamic_cast<IDBGUIViewer *>(target))
        return viewer->HandlesDBGUI(m_type);
    if (dynamic_cast<IClipboardTarget *>(target))
        return true;
    return isEditCommand(m_type) && FocusedEditOf(target);
}

// The last argument of ExecuteDBGUI separates the two uses: false only refreshes the action's
// state, while ExecuteTarget passes true to run the command.
void TDBGUIViewerAction::UpdateTarget(QObject *target)
{
    if (auto *viewer = dynamic_cast<IDBGUIViewer *>(target)) {
        viewer->ExecuteDBGUI(this, m_type, false);
        return;
    }
    bool hasSelection = false;
    if (auto *clip = dynamic_cast<IClipboardTarget *>(target))
        hasSelection = clip->GetSelLength() > 0;
    else if (QWidget *edit = FocusedEditOf(target))
        hasSelection = editHasSelection(edit);
    switch (m_type) {
    case gtEditSelectAll: setEnabled(true); break;
    case gtEditCopy:
    case gtEditCut: setEnabled(hasSelection); break;
    case gtEditPaste: setEnabled(clipboardHasText()); break;
    // A clipboard target accepts every type in HandlesTarget, so a command such as gtSortAZ can
    // arrive here with nothing to act on and is disabled.
    default: setEnabled(false); break;
    }
}

void TDBGUIViewerAction::ExecuteTarget(QObject *target)
{
    if (auto *viewer = dynamic_cast<IDBGUIViewer *>(target)) {
        viewer->ExecuteDBGUI(this, m_type, true);
        return;
    }
    if (auto *clip = dynamic_cast<IClipboardTarget *>(target)) {
        switch (m_type) {
        case gtEditSelectAll: clip->SelectAll(); break;
        case gtEditCopy: clip->CopyToClipboard(); break;
        case gtEditCut: clip->CutToClipboard(); break;
        case gtEditPaste: clip->PasteFromClipboard(); break;
        default: break;
        }
        return;
    }
    // The focus is checked again at run time. If the edit has lost it, this is null, the casts all
    // give null and nothing runs.
    QWidget *edit = FocusedEditOf(target);
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        runOnEdit(line, m_type);
    else if (auto *text = qobject_cast<QTextEdit *>(edit))
        runOnEdit(text, m_type);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(edit))
        runOnEdit(plain, m_type);
}

// The classes from here on differ in the type, caption and shortcut they pass to Setup; the
// handling of targets stays in TDBGUIViewerAction. The base constructor has already joined the
// targeter, so they must not join again.
TXGUIEditorAction::TXGUIEditorAction(QObject *parent) : TDBGUIViewerAction(parent)
{
    Setup(gtEditorProperties, QStringLiteral("&Właściwości"));
}

TXEditSelectAll::TXEditSelectAll(QObject *parent) : TDBGUIViewerAction(parent)
{
    Setup(gtEditSelectAll, QStringLiteral("&Zaznacz wszystko"), QKeySequence(Qt::CTRL | Qt::Key_A));
}

TXEditRefreshF5::TXEditRefreshF5(QObject *parent) : TDBGUIViewerAction(parent)
{
    Setup(gtRefreshF5, QStringLiteral("Odśwież"), QKeySequence(Qt::Key_F5));
}

// The base constructor runs first and sets the refresh type and F5; this second Setup replaces
// both, so the shortcut given here must not be empty.
TXEditRefreshAll::TXEditRefreshAll(QObject *parent) : TXEditRefreshF5(parent)
{
    Setup(gtRefreshAll, QStringLiteral("Odśwież wszystko"), QKeySequence(Qt::SHIFT | Qt::Key_F5));
}

TXEditExport::TXEditExport(QObject *parent) : TDBGUIViewerAction(parent)
{
    Setup(gtExport, QStringLiteral("&Eksportuj dane jako..."));
}

TXEditCopy::TXEditCopy(QObject *parent) : TDBGUIViewerAction(parent)
{
    Setup(gtEditCopy, QStringLiteral("&Kopiuj"), QKeySequence(Qt::CTRL | Qt::Key_C));
}

TXEditCut::TXEditCut(QObject *parent) : TDBGUIViewerAction(parent)
{
    Setup(gtEditCut, QStringLiteral("Wy&tnij"), QKeySequence(Qt::CTRL | Qt::Key_X));
}

TXEditPaste::TXEditPaste(QObject *parent) : TDBGUIViewerAction(parent)
{
    Setup(gtEditPaste, QStringLiteral("Wkl&ej"), QKeySequence(Qt::CTRL | Qt::Key_V));
}

TXEditAZ::TXEditAZ(QObject *parent) : TDBGUIViewerAction(parent)
{
    Setup(gtSortAZ, QStringLiteral("Ustaw rosnąco..."));
}

TXEditZA::TXEditZA(QObject *parent) : TDBGUIViewerAction(parent)
{
    Setup(gtSortZA, QStringLiteral("Ustaw malejąco..."));
}

TXCheck::TXCheck(QObject *parent) : TDBGUIViewerAction(parent)
{
    Setup(gtCheck, QStringLiteral("Zaznacz"), QKeySequence(Qt::CTRL | Qt::Key_T));
}

TXUnCheck::TXUnCheck(QObject *parent) : TDBGUIViewerAction(parent)
{
    Setup(gtUnCheck, QStringLiteral("Odznacz"), QKeySequence(Qt::CTRL | Qt::Key_U));
}

TXCheckAll::TXCheckAll(QObject *parent) : TDBGUIViewerAction(parent)
{
    Setup(gtCheckAll, QStringLiteral("Zaznacz wszystkie"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_T));
}

TXUnCheckAll::TXUnCheckAll(QObject *parent) : TDBGUIViewerAction(parent)
{
    Setup(gtUnCheckAll, QStringLiteral("Odznacz wszystkie"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_U));
}

// --- TCustomGUIPresentAction

TCustomGUIPresentAction::TCustomGUIPresentAction(QObject *parent, TGUIPresentType type)
    : TActionKeltNET(parent), m_type(type)
{
    JoinTargeter();
}

bool TCustomGUIPresentAction::HandlesTarget(QObject *target)
{
    auto *present = dynamic_cast<IGUIPresentTarget *>(target);
    return present && present->HandlesPresent(m_type);
}

// State and execution share UpdatePresentAction; the final flag is false here and true in
// ExecuteTarget.
void TCustomGUIPresentAction::UpdateTarget(QObject *target)
{
    if (auto *present = dynamic_cast<IGUIPresentTarget *>(target))
        present->UpdatePresentAction(this, nullptr, m_type, false);
}

void TCustomGUIPresentAction::ExecuteTarget(QObject *target)
{
    if (auto *present = dynamic_cast<IGUIPresentTarget *>(target))
        present->UpdatePresentAction(this, nullptr, m_type, true);
}
