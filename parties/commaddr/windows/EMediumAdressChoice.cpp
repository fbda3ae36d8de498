/*
 * Runs a modal list dialog with an edit above the list, so an address can be picked or typed.
 * ExecuteChoice ties m_follow to the shell's dataset for one run; a row move reaches the edit
 * through OnDataChange, and Up or Down in the edit moves the dataset through the event filter. The
 * answer is taken from the edit, not from the current row.
 */
#include "parties/commaddr/windows/EMediumAdressChoice.h"

#include "grids/F_GridList.h"

#include "db/DataSource.h"
#include "db/Field.h"
#include "shells/PersistentDataSetShell.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TEMediumAdressChoice::TEMediumAdressChoice(QWidget *owner) : TEDBChoice(owner)
{
    setObjectName(QStringLiteral("EMediumAdressChoice"));
    SetCaption(DefaultCaption);
    auto *row = new QWidget(this);
    auto *rowLayout = new QVBoxLayout(row);
    rowLayout->setContentsMargins(4, 4, 4, 0);
    auto *label = new QLabel(QStringLiteral("&Adres..."), row);
    EditAddress = new QLineEdit(row);
    EditAddress->setObjectName(QStringLiteral("EditAddress"));
    label->setBuddy(EditAddress);
    rowLayout->addWidget(label);
    rowLayout->addWidget(EditAddress);
    if (auto *column = qobject_cast<QVBoxLayout *>(layout()))
        column->insertWidget(column->indexOf(FGL), row);
    EditAddress->installEventFilter(this);
    m_follow = new TDataSource();
    // The visibility test keeps notifications that arrive before the dialog shows from replacing
    // the starting address.
    m_follow->OnDataChange = [this](TDataSource *, TField *field) {
        // A move to another row, not a change of one of its fields.
        if (!field && isVisible())
            EditAddress->setText(rowAddress());
    };
}

TEMediumAdressChoice::~TEMediumAdressChoice()
{
    m_follow->SetDataSet(nullptr);
    delete m_follow;
}

QString TEMediumAdressChoice::rowAddress() const
{
    TDataSet *ds = m_follow->DataSet();
    // With no dataset, a closed or empty one, or no such field, the address is an empty string.
    const TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(EmailField) : nullptr;
    return f ? f->AsString() : QString();
}

bool TEMediumAdressChoice::ExecuteChoice(const QString &Caption, TPersistentDataSetShell *Shell, QString &Address)
{
    SetShell(Shell);
    m_follow->SetDataSet(Shell ? Shell->GetDataSet() : nullptr);
    // The dataset must be linked before this line, because rowAddress reads it through m_follow.
    EditAddress->setText(Address.isEmpty() ? rowAddress() : Address);
    const bool accepted = Execute(Caption.isEmpty() ? DefaultCaption : Caption, Shell, ChoiceWidth, ChoiceHeight, {});
    // Unlinked on OK and Cancel alike, as the shell belongs to the caller; after Cancel, Address
    // keeps its old value.
    m_follow->SetDataSet(nullptr);
    if (accepted)
        Address = EditAddress->text();
    return accepted;
}

bool TEMediumAdressChoice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditAddress && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        TDataSet *ds = m_follow->DataSet();
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && ds && ds->Active()) {
            if (key == Qt::Key_Down)
                ds->Next();
            else
                ds->Prior();
            // The key is consumed here, so the edit does not handle it as well.
            return true;
        }
    }
    return TEDBChoice::eventFilter(watched, event);
}

void TEMediumAdressChoice::showEvent(QShowEvent *event)
{
    TEDBChoice::showEvent(event);
    EditAddress->setFocus();
}

bool ChooseMediumAddress(const QString &Caption, TPersistentDataSetShell *Shell, QString &Address)
{
    TEMediumAdressChoice dialog;
    return dialog.ExecuteChoice(Caption, Shell, Address);
}
