/*
 * Connects the register of cost orders with its data module, the modal order form and the server.
 * New, Edit and Delete first ask the user's level, then write through TCostOrders, and after a
 * successful write refresh the shared list in the module. The view combo box and the module hold
 * the same view number, so each change to one has to reach the other. The connection is fetched
 * again for each operation and may be null.
 */
#include "ledger/cost_orders/windows/F_DBCZlecenie.h"

#include "ledger/cost_orders/CostOrders.h"
#include "ledger/cost_orders/D_ZlecKontrakt.h"
#include "ledger/cost_orders/ZlecControlling.h"
#include "ledger/cost_orders/windows/E_Zlecenie.h"
#include "ledger/cost_orders/windows/F_DBCKontrakty.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "grids/F_GridList.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "sorvan/FiscalYear.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

TSQLConnection *zlecConnection()
{
    IConnectSupport *work = ConnectSupport();
    return work ? work->GetConnection() : nullptr;
}

}   // namespace

TFDBCZlecenie *TFDBCZlecenie::CreateBrowsing(TDZlecKontrakt *module, int Mode, QWidget *owner)
{
    // The static_cast is unchecked, so the lambda passed as the factory must go on making a
    // TFDBCZlecenie.
    return static_cast<TFDBCZlecenie *>(CreateBrowseWindow(
        TCostOrders::PlaceZlec, module->cdsZlec, [module, owner] { return new TFDBCZlecenie(module, owner); }, Mode, true,
        module->ShellZlec));
}

TFDBCZlecenie::TFDBCZlecenie(TDZlecKontrakt *module, QWidget *owner) : TFDBChild(owner), m_module(module)
{
    setObjectName(u"FDBCZlecenie"_s);
    SetCaption(Title);
    SetStoreKey(u"FDBCZlecenie"_s);
    EnableEditPresents();
    CBViewChange = new QComboBox(this);
    CBViewChange->setObjectName(u"CBViewChange"_s);
    ToolBarExtra->addWidget(new QLabel(u" Widok  "_s, this));
    ToolBarExtra->addWidget(CBViewChange);
    fillViews();
    // The combo box index goes to SetView unchanged, so the order of the items in fillViews must
    // follow the module's view numbers.
    connect(CBViewChange, &QComboBox::currentIndexChanged, this, [this](int index) { m_module->SetView(index); });
    ActionKontrakty = new QAction(u"Kontrakty..."_s, this);
    ActionKontrakty->setObjectName(u"ActionKontrakty"_s);
    MenuDane->addSeparator();
    MenuDane->addAction(ActionKontrakty);
    ToolBarExtra->addSeparator();
    ToolBarExtra->addAction(ActionKontrakty);
    // The contracts' window is only opened here: the key starts empty and the chosen one is not
    // used afterwards.
    connect(ActionKontrakty, &QAction::triggered, this, [this] {
        QString key;
        TFDBCKontrakty::Choose(m_module, key, this);
    });
    // Connection, fiscal year and rate are read at each opening of the form, with rate 0 when
    // there are no settings. The caller's record changes only on acceptance, so a cancelled form
    // leaves it as it was.
    EditForm = [this](TZlecRecord &record) {
        TSQLConnection *c = zlecConnection();
        const double rate = RegKelt() ? RegKelt()->ReadFloat(TZlecControlling::RateKey, 0, TZlecControlling::SubPath) : 0;
        TEZlecenie form(record, c, ActiveFiscalYear(), rate, this);
        form.ChooseKontrahent = ChooseZlecKontrahent;
        form.ChooseKontrakt = [this](QString &key) { return TFDBCKontrakty::Choose(m_module, key, this); };
        if (form.exec() != QDialog::Accepted)
            return false;
        record = form.Record();
        return true;
    };
}

void TFDBCZlecenie::fillViews()
{
    // Clearing and refilling the box moves its index to -1 and then to 0. Without the blocker
    // those steps would reach SetView and switch the list's view.
    const QSignalBlocker block(CBViewChange);
    CBViewChange->clear();
    CBViewChange->addItems({u"Wszystkie "_s, u"Aktywne"_s});
    CBViewChange->setCurrentIndex(m_module->View());
}

void TFDBCZlecenie::Activated()
{
    TFDBChild::Activated();
    if (m_module->View() != TCostOrders::vwActive)
        m_module->SetView(TCostOrders::vwActive);
    // Runs even when the view has not changed, because the box must show the module's view whoever
    // set it last.
    fillViews();
}

// Shows the warning itself, so callers just return on false. They put it last in their conditions,
// which keeps the message away when there is no row or connection to work with.
bool TFDBCZlecenie::allowed(int Level) const
{
    const IUser *user = CurrentUser();
    if (!user || user->IsAdministrator() || user->GetLevel(TCostOrders::RightsKey) >= Level)
        return true;
    ScreenWarning(NoRightText);
    return false;
}

QString TFDBCZlecenie::CurrentKey() const
{
    TDataSet *ds = m_module->cdsZlec;
    // Active is tested before the row is read, and an empty text stands for "no current row" in
    // Edit and Delete.
    return ds->Active() && !ds->IsEmpty() ? ds->FieldByName(u"GUID"_s)->AsString() : QString();
}

bool TFDBCZlecenie::SaveZlecenie(TZlecRecord &Record)
{
    TSQLConnection *c = zlecConnection();
    if (!c)
        return false;
    try {
        TCostOrders::Save(c, Record);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
    // Refresh comes before Locate, since a new order is not in the list until it is read again.
    // The result of Locate is not used: an order the list does not show still counts as saved.
    m_module->ShellZlec->Refresh(false);
    m_module->cdsZlec->Locate(u"GUID"_s, Variant(Record.Guid()));
    return true;
}

void TFDBCZlecenie::ExecuteNew()
{
    if (!allowed(TCostOrders::lvEnter))
        return;
    TZlecRecord record = TZlecRecord::NewCostOrder();
    // A refused save keeps what was typed in the form.
    while (EditForm(record))
        if (SaveZlecenie(record))
            return;
}

void TFDBCZlecenie::ExecuteEdit()
{
    const QString key = CurrentKey();
    TSQLConnection *c = zlecConnection();
    if (key.isEmpty() || !c || !allowed(TCostOrders::lvChange))
        return;
    TZlecRecord record;
    // The record is read from the server, not from the list row, which may be out of date. If the
    // order has gone meanwhile, the refresh takes the stale row out of the list.
    if (!TCostOrders::Load(c, key, record)) {
        ScreenWarning(u"Tego zlecenia nie ma już w kartotece."_s);
        m_module->ShellZlec->Refresh(false);
        return;
    }
    // Ends on a cancelled form or a successful save; after a refusal the form opens again with the
    // same record.
    while (EditForm(record))
        if (SaveZlecenie(record))
            return;
}

void TFDBCZlecenie::ExecuteDelete()
{
    const QString key = CurrentKey();
    TSQLConnection *c = zlecConnection();
    if (key.isEmpty() || !c || !allowed(TCostOrders::lvDelete))
        return;
    // Orders with documents are turned away before the question, so the user does not confirm a
    // deletion that cannot follow.
    if (TCostOrders::DocumentCount(c, key) > 0) {
        ScreenWarning(TCostOrders::InUseText);
        return;
    }
    const QString number = m_module->cdsZlec->FieldByName(u"nr_zlecenia"_s)->AsString();
    if (!ScreenQuestion(u"Usunąć zlecenie „%1”?"_s.arg(number), false))
        return;
    try {
        TCostOrders::Delete(c, key);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return;
    }
    m_module->ShellZlec->Refresh(false);
}
