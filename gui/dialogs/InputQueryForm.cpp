#include "dialogs/InputQueryForm.h"

#include <QLabel>
#include <QLineEdit>

TInputQueryForm::TInputQueryForm(const QString &caption, const QString &prompt, const QString &value, QWidget *owner)
    : TForm(owner)
{
    setObjectName(QStringLiteral("InputQuery"));
    SetCaption(caption);
    SetPosition(poScreenCenter);
    resize(360, 110);
    Prompt = new QLabel(prompt, this);
    Prompt->setObjectName(QStringLiteral("Prompt"));
    Prompt->setGeometry(8, 8, 344, 20);
    Edit = new QLineEdit(value, this);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->setGeometry(8, 32, 344, 24);
    Edit->selectAll();
    Prompt->setBuddy(Edit);
    ButtonOK = new TButton(QStringLiteral("OK"), mrOk, this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonOK->setGeometry(196, 72, 75, 25);
    ButtonCancel = new TButton(QStringLiteral("Anuluj"), mrCancel, this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->SetCancel(true);
    ButtonCancel->setGeometry(277, 72, 75, 25);
}
