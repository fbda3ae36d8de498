/*
 * Carries windows from their first placement to the question asked before closing. In a dialog,
 * accept, a set ModalResult and the closing of a modal one lead to done, the place where
 * CloseQuery is asked about a result and where a veto withdraws it. ShowModal answers the result
 * kept in m_modalResult, not the one exec returns.
 */
#include "ui/Form.h"
#include "ui/AlignLayout.h"
#include "ui/Button.h"
#include "ui/WindowPlacement.h"

#include "core/Component.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
// The first show: the stored placement when there is one, else the initial
// size grown to the content and kept on the screen.
void placeOnFirstShow(QWidget *window, TPosition position, const QString &key, bool &placed)
{
    // Later shows leave the window where it is, so hiding and showing it does not undo a move by
    // the user.
    if (placed)
        return;
    placed = true;
    if (!key.isEmpty() && RestoreWindowPlacement(window, key))
        return;
    FitWindow(window, position);
}
}   // namespace

// --- TForm --------------------------------------------------------------------

TForm::TForm(QWidget *owner, Qt::WindowFlags flags) : QWidget(owner, flags) {}

TForm::~TForm()
{
    // Components (datasets bound to controls) go before the controls.
    m_components.reset();
}

TAlignLayout *TForm::AlignLayout() { return AlignLayoutOf(this); }

TComponent *TForm::Components()
{
    if (!m_components)
        m_components = std::make_unique<TComponent>();
    return m_components.get();
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A form embedded in another widget is placed by its parent's layout, so only a top-level one
    // is positioned here.
    if (isWindow())
        placeOnFirstShow(this, m_position, m_placementKey, m_placed);
}

void TForm::closeEvent(QCloseEvent *event)
{
    // The query comes before the saving: a refused close leaves the stored placement as it was.
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    if (isWindow() && !m_placementKey.isEmpty())
        SaveWindowPlacement(this, m_placementKey);
    event->accept();
}

// --- TDialogForm --------------------------------------------------------------

TDialogForm::TDialogForm(QWidget *owner) : QDialog(owner) { setSizeGripEnabled(false); }

TDialogForm::~TDialogForm() { m_components.reset(); }

TAlignLayout *TDialogForm::AlignLayout() { return AlignLayoutOf(this); }

TComponent *TDialogForm::Components()
{
    if (!m_components)
        m_components = std::make_unique<TComponent>();
    return m_components.get();
}

void TDialogForm::SetModalResult(int value)
{
    m_modalResult = value;
    // done runs CloseQuery and may put m_modalResult back to mrNone, so after this call the value
    // set need not be the value kept. On a hidden dialog the value is just stored.
    if (value != mrNone && isVisible())
        done(value);
}

int TDialogForm::ShowModal()
{
    // Clears what an earlier run left; a result set before this call is lost too.
    m_modalResult = mrNone;
    exec();
    return m_modalResult;
}

void TDialogForm::Close()
{
    if (isModal())
        done(mrCancel);
    else
        close();
}

void TDialogForm::accept() { SetModalResult(mrOk); }

void TDialogForm::reject()
{
    // The search goes through nested children, so the window() test keeps out buttons of other
    // windows owned by this dialog. The click replaces the mrCancel below: what happens next is up
    // to that button.
    for (TButton *b : findChildren<TButton *>())
        if (b->Cancel() && b->isVisible() && b->isEnabled() && b->window() == this) {
            b->click();
            return;
        }
    SetModalResult(mrCancel);
}

void TDialogForm::closeEvent(QCloseEvent *event)
{
    // done hides the dialog when CloseQuery agrees and leaves it visible on a veto. The last line
    // reads this back: a modal dialog that is still visible refuses the close event.
    if (isVisible() && isModal())
        done(mrCancel);
    else if (isVisible() && !CloseQuery()) {
        event->ignore();
        return;
    }
    event->setAccepted(!isModal() || !isVisible());
}

void TDialogForm::done(int result)
{
    // QDialog::Rejected is 0, the same number as mrNone. Without the change to mrCancel (2) a
    // rejected dialog would look as if it had no result.
    if (result == QDialog::Rejected)
        result = mrCancel;
    // CloseQuery sees the result asked for; a veto takes it back.
    m_modalResult = result;
    if (!CloseQuery()) {
        m_modalResult = mrNone;
        // QDialog::done is not reached, so the dialog stays open and a modal loop goes on.
        return;
    }
    if (!m_placementKey.isEmpty())
        SaveWindowPlacement(this, m_placementKey);
    QDialog::done(result);
}

void TDialogForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    placeOnFirstShow(this, m_position, m_placementKey, m_placed);
}

void TDialogForm::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the keypad carries KeypadModifier, which is masked out so that both Enter keys act
    // alike. The walk starts at the focus widget and goes up, since the focus may be in a child of
    // the table or editor.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        for (QWidget *w = focusWidget(); w && w != this; w = w->parentWidget())
            if (qobject_cast<QAbstractItemView *>(w) || qobject_cast<QPlainTextEdit *>(w)
                || qobject_cast<QTextEdit *>(w)) {
                event->accept();
                return;
            }
    QDialog::keyPressEvent(event);
}

TDialogForm *ParentForm(const QWidget *widget)
{
    // The widget itself counts: a dialog passed in is its own answer. A null widget gives nullptr.
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (auto *f = qobject_cast<TDialogForm *>(const_cast<QWidget *>(w)))
            return f;
    return nullptr;
}
