#include "dialogs/InputQueryForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TInputQueryForm::TInputQueryForm(const QString &caption, const QString &prompt, const QString &value, QWidget *owner)
    : TDialogForm(owner)
{
    setObjectName(QStringLiteral("InputQuery"));
    SetCaption(caption);
    SetPosition(poScreenCenter);
    resize(360, 110);
    Prompt = new QLabel(prompt, this);
    Prompt->setObjectName(QStringLiteral("Prompt"));
    Edit = new QLineEdit(value, this);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->selectAll();
    Prompt->setBuddy(Edit);
    ButtonOK = new TButton(QStringLiteral("OK"), mrOk, this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new TButton(QStringLiteral("Anuluj"), mrCancel, this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->SetCancel(true);
    auto *column = new QVBoxLayout(this);
    column->addWidget(Prompt);
    column->addWidget(Edit);
    column->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    column->addLayout(buttons);
}
