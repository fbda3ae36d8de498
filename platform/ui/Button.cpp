/*
 * Ends the enclosing form from a clicked button: the modal result is read at the click, and with
 * mrNone or no form from ParentForm() the handler does nothing.
 */
#include "ui/Button.h"
#include "ui/Form.h"

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_modalResult != mrNone)
            if (TDialogForm *f = ParentForm(this))
                f->SetModalResult(m_modalResult);
    });
}

TButton::TButton(const QString &caption, int modalResult, QWidget *parent) : TButton(parent)
{
    setText(caption);
    m_modalResult = modalResult;
}

TSpeedButton::TSpeedButton(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}
