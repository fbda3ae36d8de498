#include "settlements/cash/windows/CashWindows.h"

#include "settlements/cash/D_KasaBank.h"
#include "settlements/cash/KasaBankController.h"
#include "settlements/cash/ShellKasaBank.h"
#include "settlements/cash/windows/E_KasaBank.h"
#include "settlements/cash/windows/F_DBCKasa.h"

#include "trade/places/windows/DBPlacesKasaBank.h"

#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"

#include <QApplication>

namespace {

constexpr int CashPlaceRow = 181;

TFormMerge *makeWindow(QWidget *owner, bool cash)
{
    TDKasaBank *module = DKasaBank();
    if (!module)
        return nullptr;
    TFDBCKasa *window = TFDBCKasa::CreateBrowsing(module, cash, owner);
    window->SetSysId(cash ? TFDBCKasa::CashPlaceId : TFDBCKasa::BankPlaceId);
    window->SetTitle(cash ? TFDBCKasa::CashTitle : TFDBCKasa::BankTitle);
    window->ApplyFilter();
    return window;
}

bool editDocument(const Variant &Key)
{
    TDKasaBank *module = DKasaBank();
    if (!module || !module->Controller())
        return false;
    TKasaBankLine line;
    const QString key = VarToStr(Key);
    TINgPoCOMKasaBank *controller = module->Controller();
    if (!controller->Load(key, line))
        return false;
    const bool cash = KasaBankKinds::IsCash(line.Rodzaj);
    if (cash != controller->CashMode())
        module->SetRegisterMode(cash);
    return EditKasaBankLine(controller, line, QApplication::activeWindow());
}

void registerPlace()
{
    TPlaceDispatcher::PlaceWindows()[TFDBCKasa::CashPlaceId] = [](QWidget *owner) { return makeWindow(owner, true); };
    TPlaceDispatcher::PlaceWindows()[TFDBCKasa::BankPlaceId] = [](QWidget *owner) { return makeWindow(owner, false); };
    TDBPlacesKasa::RegisterWindowsRegistered = true;
    TDBPlacesKasa::EditDocumentWindow = editDocument;
}

void releasePlace()
{
    TPlaceDispatcher::PlaceWindows().erase(TFDBCKasa::CashPlaceId);
    TPlaceDispatcher::PlaceWindows().erase(TFDBCKasa::BankPlaceId);
    TDBPlacesKasa::RegisterWindowsRegistered = false;
    TDBPlacesKasa::EditDocumentWindow = nullptr;
}

}   // namespace

void RegisterSettlementsCashWindows() { AddPlaceRegistration(CashPlaceRow, registerPlace, releasePlace); }
