#include "ui/Form.h"
#include "ui/AlignLayout.h"
#include "ui/Button.h"

#include "core/Component.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

TForm::TForm(QWidget *owner) : QDialog(owner), m_layout(new TAlignLayout(this))
{
    // Forms are top-level windows; a dialog parent only centres and owns them.
    setSizeGripEnabled(false);
}

TForm::~TForm()
{
    // Components (datasets bound to controls) go before the controls.
    m_components.reset();
}

TComponent *TForm::Components()
{
    if (!m_components)
        m_components = std::make_unique<TComponent>();
    return m_components.get();
}

void TForm::SetStayOnTop(bool value) { setWindowFlag(Qt::WindowStaysOnTopHint, value); }

void TForm::SetModalResult(int value)
{
    m_modalResult = value;
    if (value != mrNone && isVisible())
        done(value);
}

int TForm::ShowModal()
{
    m_modalResult = mrNone;
    exec();
    return m_modalResult;
}

void TForm::Close()
{
    if (isModal())
        done(mrCancel);
    else
        close();
}

void TForm::accept() { SetModalResult(mrOk); }

void TForm::reject()
{
    for (TButton *b : findChildren<TButton *>())
        if (b->Cancel() && b->isVisible() && b->isEnabled() && b->window() == this) {
            b->click();
            return;
        }
    SetModalResult(mrCancel);
}

void TForm::closeEvent(QCloseEvent *event)
{
    if (isVisible() && isModal())
        done(mrCancel);
    else if (isVisible() && !CloseQuery()) {
        event->ignore();
        return;
    }
    event->setAccepted(!isModal() || !isVisible());
}

void TForm::done(int result)
{
    if (result == QDialog::Rejected)
        result = mrCancel;
    // CloseQuery sees the result asked for; a veto takes it back.
    m_modalResult = result;
    if (!CloseQuery()) {
        m_modalResult = mrNone;
        return;
    }
    QDialog::done(result);
}

void TForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    QRect area;
    if (m_position == poScreenCenter) {
        if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
            area = s->availableGeometry();
    } else if (m_position == poOwnerFormCenter && parentWidget()) {
        area = parentWidget()->window()->frameGeometry();
    }
    if (area.isValid())
        move(area.left() + std::max(0, (area.width() - frameGeometry().width()) / 2),
             area.top() + std::max(0, (area.height() - frameGeometry().height()) / 2));
}

TForm *ParentForm(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (auto *f = qobject_cast<TForm *>(const_cast<QWidget *>(w)))
            return f;
    return nullptr;
}
