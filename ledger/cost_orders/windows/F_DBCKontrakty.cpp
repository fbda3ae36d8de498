/*
 * Lists the contracts in a browsing window and lets the user enter, change, delete or choose one.
 * The list comes from the module's cdsKontrakty and is refreshed through ShellKontrakty, while the
 * edited record is loaded and saved by TCostOrders. New and edit share one path: EditForm fills a
 * record, SaveKontrakt stores it, and a failed save opens the form again with what was typed.
 */
#include "ledger/cost_orders/windows/F_DBCKontrakty.h"

#include "ledger/cost_orders/CostOrders.h"
#include "ledger/cost_orders/D_ZlecKontrakt.h"
#include "ledger/cost_orders/windows/E_Kontrakty.h"

#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QDialog>

using namespace Qt::StringLiterals;

namespace {

TSQLConnection *kontraktyConnection()
{
    IConnectSupport *work = ConnectSupport();
    return work ? work->GetConnection() : nullptr;
}

// A refusal is reported to the user here, so the callers just return.
bool kontraktyAllowed(int Level)
{
    const IUser *user = CurrentUser();
    if (!user || user->IsAdministrator() || user->GetLevel(TCostOrders::RightsKey) >= Level)
        return true;
    ScreenWarning(u"Brak uprawnienia do zmiany kontraktów (\"slow_zlecenie|poziom\")."_s);
    return false;
}

}   // namespace

bool ChooseZlecKontrahent(QString &KontrGuid)
{
    TDBPlacesKontrahent *kontrahenci = PlaceKontrahent();
    if (!kontrahenci) {
        ScreenWarning(u"Kartoteka kontrahentów nie jest dostępna."_s);
        return false;
    }
    // KontrGuid goes in as the current key and is overwritten only after a confirmed choice; an
    // empty result counts as no choice, so true means there is a key to store.
    Variant key(KontrGuid);
    if (!kontrahenci->GUI_Choice(key, u"Wybierz kontrahenta..."_s))
        return false;
    KontrGuid = VarToStr(key);
    return !KontrGuid.isEmpty();
}

TFDBCKontrakty *TFDBCKontrakty::CreateBrowsing(TDZlecKontrakt *module, int Mode, QWidget *owner)
{
    return static_cast<TFDBCKontrakty *>(CreateBrowseWindow(
        TCostOrders::PlaceKontrakty, module->cdsKontrakty, [module, owner] { return new TFDBCKontrakty(module, owner); },
        Mode, true, module->ShellKontrakty));
}

bool TFDBCKontrakty::Choose(TDZlecKontrakt *module, QString &Key, QWidget *owner)
{
    module->ShellKontrakty->OpenIfClosed(false);
    module->ShellKontrakty->Refresh(false);
    if (!Key.isEmpty())
        module->cdsKontrakty->Locate(u"GUID"_s, Variant(Key));
    const int result = ShowBrowseWindowModal(
        TCostOrders::PlaceKontrakty, module->cdsKontrakty, [module, owner] { return new TFDBCKontrakty(module, owner); },
        bmChoice, true, module->ShellKontrakty, Title);
    // The choice is the row the dataset stands on when the window is accepted. An empty or closed
    // list has no such row, and Key stays as it was.
    if (result != QDialog::Accepted || !module->cdsKontrakty->Active() || module->cdsKontrakty->IsEmpty())
        return false;
    Key = module->cdsKontrakty->FieldByName(u"GUID"_s)->AsString();
    return true;
}

TFDBCKontrakty::TFDBCKontrakty(TDZlecKontrakt *module, QWidget *owner) : TFDBChild(owner), m_module(module)
{
    setObjectName(u"FDBCKontrakty"_s);
    SetCaption(Title);
    SetStoreKey(u"FDBCKontrakty"_s);
    EnableEditPresents();
    // record is overwritten only when the form is accepted, so a cancel leaves the caller's values
    // alone and ends its loop.
    EditForm = [this](TZlecRecord &record) {
        TEKontrakty form(record, kontraktyConnection(), this);
        form.ChooseKontrahent = ChooseZlecKontrahent;
        if (form.exec() != QDialog::Accepted)
            return false;
        record = form.Record();
        return true;
    };
}

QString TFDBCKontrakty::CurrentKey() const
{
    TDataSet *ds = m_module->cdsKontrakty;
    return ds->Active() && !ds->IsEmpty() ? ds->FieldByName(u"GUID"_s)->AsString() : QString();
}

bool TFDBCKontrakty::SaveKontrakt(TZlecRecord &Record)
{
    TSQLConnection *c = kontraktyConnection();
    if (!c)
        return false;
    if (Record.Text(u"nr_zlecenia"_s).trimmed().isEmpty()) {
        ScreenWarning(TCostOrders::NumberMissingText);
        return false;
    }
    try {
        TCostOrders::Save(c, Record);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
    m_module->ShellKontrakty->Refresh(false);
    // The saved contract is looked up once the list is fresh, since a new one is not in the old
    // list.
    m_module->cdsKontrakty->Locate(u"GUID"_s, Variant(Record.Guid()));
    // The cost orders show the contract's number.
    if (m_module->cdsZlec->Active())
        m_module->ShellZlec->Refresh(false);
    return true;
}

void TFDBCKontrakty::ExecuteNew()
{
    if (!kontraktyAllowed(TCostOrders::lvEnter))
        return;
    TZlecRecord record = TZlecRecord::NewContract();
    // The loop ends with a cancel or a successful save; in between, record carries the entered
    // values to the next form.
    while (EditForm(record))
        if (SaveKontrakt(record))
            return;
}

void TFDBCKontrakty::ExecuteEdit()
{
    const QString key = CurrentKey();
    TSQLConnection *c = kontraktyConnection();
    if (key.isEmpty() || !c || !kontraktyAllowed(TCostOrders::lvChange))
        return;
    TZlecRecord record;
    // The record is loaded by its key and not taken from the list, which may be out of date; a
    // contract deleted meanwhile is reported and the list refreshed.
    if (!TCostOrders::Load(c, key, record)) {
        ScreenWarning(u"Tego kontraktu nie ma już w kartotece."_s);
        m_module->ShellKontrakty->Refresh(false);
        return;
    }
    while (EditForm(record))
        if (SaveKontrakt(record))
            return;
}

void TFDBCKontrakty::ExecuteDelete()
{
    const QString key = CurrentKey();
    TSQLConnection *c = kontraktyConnection();
    if (key.isEmpty() || !c || !kontraktyAllowed(TCostOrders::lvDelete))
        return;
    // A non-empty key proves that the list is open and has a current row, so the number can be
    // read.
    const QString number = m_module->cdsKontrakty->FieldByName(u"nr_zlecenia"_s)->AsString();
    if (!ScreenQuestion(u"Usunąć kontrakt „%1”?"_s.arg(number), false))
        return;
    try {
        TCostOrders::Delete(c, key);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return;
    }
    m_module->ShellKontrakty->Refresh(false);
}
