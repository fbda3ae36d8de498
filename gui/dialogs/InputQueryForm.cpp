/*
 * Builds a one-line input dialog whose prompt and edit stand above the shared OK and cancel row.
 */
#include "dialogs/InputQueryForm.h"
#include "dialogs/E_OkCancelDlg.h"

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
    // Selecting the initial value lets the first typed character replace it.
    Edit->selectAll();
    Prompt->setBuddy(Edit);
    auto *column = new QVBoxLayout(this);
    column->addWidget(Prompt);
    column->addWidget(Edit);
    column->addStretch();
    // AddOkCancelRow is handed both button members, which nothing else here sets.
    TEOkCancelDlg::AddOkCancelRow(this, column, ButtonOK, ButtonCancel);
}
