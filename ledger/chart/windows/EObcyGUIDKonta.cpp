/*
 * Shows the accounts linked to one object and lets the user add, create or unlink them before
 * choosing one. ShowForObject builds a shell for the object, runs the dialog over it and reads the
 * answer from the row left current. Choosing and creating an account are left to the callbacks
 * ChooseAccount and CreateAccount, which must be set before the dialog is shown, or their buttons
 * stay disabled. Changes go through the shell at once, so cancelling the dialog does not undo
 * them.
 */
#include "ledger/chart/windows/EObcyGUIDKonta.h"

#include "ledger/chart/ObjectAccounts.h"

#include "grids/F_GridList.h"

#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TEObcyGUIDKonta::TEObcyGUIDKonta(QWidget *owner) : TEDBChoice(owner)
{
    setObjectName(QStringLiteral("EObcyGUIDKonta"));
    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(4, 4, 4, 0);
    BAdd = new QPushButton(QStringLiteral("Dodaj konto"), row);
    BAdd->setObjectName(QStringLiteral("ActionAddKonto"));
    BCreate = new QPushButton(QStringLiteral("Załóż &nowe konto i dodaj"), row);
    BCreate->setObjectName(QStringLiteral("ActionCreateKonto"));
    BUnlink = new QPushButton(QStringLiteral("Odłącz wybrane konto"), row);
    BUnlink->setObjectName(QStringLiteral("ActionDisconnectKonto"));
    for (QPushButton *b : {BAdd, BCreate, BUnlink}) {
        // Otherwise Enter could press one of these buttons when it has the focus, instead of the
        // dialog's default one.
        b->setAutoDefault(false);
        rowLayout->addWidget(b);
    }
    rowLayout->addStretch(1);
    if (auto *column = qobject_cast<QVBoxLayout *>(layout()))
        column->insertWidget(column->indexOf(FGL), row);
    connect(BAdd, &QPushButton::clicked, this, &TEObcyGUIDKonta::add);
    connect(BCreate, &QPushButton::clicked, this, &TEObcyGUIDKonta::create);
    connect(BUnlink, &QPushButton::clicked, this, &TEObcyGUIDKonta::unlink);
}

TEObcyGUIDKonta::~TEObcyGUIDKonta()
{
    // m_shell is destroyed before the base class, so the base must let go of the shell here.
    SetShell(nullptr);
}

bool TEObcyGUIDKonta::ShowForObject(TSQLConnection *Connection, const QString &ObjectGUID, const QString &ObjectName,
                                    QString &AccountGUID)
{
    m_shell = std::make_unique<TShellObcyGUIDKonta>(Connection, ObjectGUID);
    m_shell->OpenIfClosed(false);
    updateButtons();
    // Moving through the list, or emptying it, changes whether there is an account to unlink.
    if (TDataSet *ds = m_shell->GetDataSet())
        ds->AfterScroll = [this](TDataSet *) { updateButtons(); };
    const bool accepted = Execute(CaptionFor(ObjectName), m_shell.get(), 560, 340, {});
    TDataSet *ds = m_shell->GetDataSet();
    if (ds)
        ds->AfterScroll = nullptr;
    // The answer can be true with an empty GUID, when OK is pressed over an empty list.
    AccountGUID = accepted && ds && ds->Active() && !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("GUID"))->AsString()
                                                                   : QString();
    return accepted;
}

void TEObcyGUIDKonta::updateButtons()
{
    TDataSet *ds = m_shell ? m_shell->GetDataSet() : nullptr;
    BUnlink->setEnabled(ds && ds->Active() && !ds->IsEmpty());
    BAdd->setEnabled(bool(ChooseAccount));
    BCreate->setEnabled(bool(CreateAccount));
}

// A failed write is shown to the user and the list is read again, so it does not keep a state the
// server refused.
void TEObcyGUIDKonta::guarded(const std::function<void()> &Write)
{
    try {
        Write();
    } catch (const Exception &e) {
        ScreenError(e.Message());
        m_shell->Reload();
    }
    updateButtons();
}

void TEObcyGUIDKonta::add()
{
    QString account;
    if (!ChooseAccount || !ChooseAccount(account) || account.isEmpty())
        return;
    guarded([&] { m_shell->LinkAccount(account); });
}

void TEObcyGUIDKonta::create()
{
    QString symbol;
    if (!CreateAccount || !CreateAccount(symbol))
        return;
    // No link is made here: the callback has already created the account, and the reload lists it
    // and makes it current.
    guarded([&] { m_shell->Reload(symbol); });
}

void TEObcyGUIDKonta::unlink()
{
    TDataSet *ds = m_shell->GetDataSet();
    // The question comes last, so the user is not asked when there is nothing to unlink.
    if (!ds || !ds->Active() || ds->IsEmpty() || !ScreenQuestion(UnlinkQuestion, true))
        return;
    // The GUID is copied before the write, which may change the current row.
    const QString account = ds->FieldByName(QStringLiteral("GUID"))->AsString();
    guarded([&] { m_shell->UnlinkAccount(account); });
}
