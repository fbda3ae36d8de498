#include "goods/register/windows/GoodsRegisterPlace.h"

#include "goods/towary/D_Towary.h"
#include "goods/towary/GoodsCodes.h"
#include "goods/towary/ShellTowary.h"
#include "goods/register/windows/FDBCGoodsRegister.h"
#include "goods/register/windows/E_Towary.h"
#include "goods/towary/ShellETowary.h"

#include "bases/F_DBChild.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "mainwin/PlaceDispatcher.h"
#include "connection/ConnectSupport.h"
#include "db/Params.h"
#include "services/DbGuiSupport.h"
#include "services/ServiceRegistry.h"
#include "places/D_GUI_Sorvan.h"

#include <QPointer>
#include <memory>

namespace {

constexpr int GoodsPlaceRow = 90;

// The place of the goods register: its window carries the goods data
// module's commands; New and Edit open the goods card over the module's
// edit shell, Delete goes through the window (the stock guard, the bin).
class TGoodsRegisterPlace : public TGoodsRegisterPlaceBase {
public:
    using TGoodsRegisterPlaceBase::TGoodsRegisterPlaceBase;
    TPersistentDataSetShell *GetEditShell() override
    {
        TDTowary *module = DTowary();
        return module ? module->ShellETowary : nullptr;
    }
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &, int) override
    {
        TDTowary *module = DTowary();
        if (!module || Mode == pemDelete)
            return false;
        return OpenOwnEditShell(module->ShellETowary, Key, Mode);
    }
    bool GUI_ExecuteEditor() override
    {
        TDTowary *module = DTowary();
        if (!module)
            return false;
        ExecuteTowaryEditor(module->ShellETowary->GetKeyValue());
        return true;
    }
    // The goods' name for a key (empty for an empty key or no such goods).
    void GetKeyDisplayText(const Variant &Key, QString &Text) override
    {
        Text.clear();
        const QString key = VarToStr(Key);
        IConnectSupport *work = ConnectSupport();
        if (key.isEmpty() || !work)
            return;
        TParams params;
        params.CreateParam(ftString, QStringLiteral("g")).SetValue(key);
        work->GetString(QStringLiteral("SELECT Nazwa FROM TowrNg WHERE GUID = :g"), QStringLiteral("Nazwa"), Text, &params);
    }
    // A text beginning with the reader's "#" is a scanned barcode searched
    // on the server; any other text is the ordinary find.
    bool GUI_Find(TDataSet *DataSet, const QString &InitialText, bool Compact) override
    {
        const std::optional<QString> scanned = GoodsScannedCode(InitialText);
        if (!scanned)
            return TGoodsRegisterPlaceBase::GUI_Find(DataSet, InitialText, Compact);
        TPersistentDataSetBrowseShell *shell = BrowseShell();
        if (!DbGuiSupport() || !shell)
            return false;
        return GoodsLocateScannedCode(*scanned, [shell](const QString &key) { return shell->LocateKeyValue(Variant(key)); });
    }
    int GUI_ShowDictionary(int Mode, const QString &Caption) override
    {
        TPersistentDataSetBrowseShell *shell = BrowseShell();
        return ShowBrowseWindowModal(
            GetSysId(), shell->GetDataSet(), [this] { return new TFDBCGoodsRegister(this); }, Mode, true, shell,
            Caption.isEmpty() ? this->Caption() : Caption);
    }
};

// The register window merged into the main window; freed with the place,
// since it works on the place's shell.
QPointer<TFDBChild> &mergedRegister()
{
    static QPointer<TFDBChild> window;
    return window;
}

// The goods node's window: the register over the place's shell, browsing
// (no OK/Cancel box), made once and kept by the main window like the other
// registers; the choice of goods for other windows stays modal.
TFormMerge *makeRegisterWindow(QWidget *owner)
{
    TDBPlacesSlowniki *place = GoodsRegisterPlace();
    TPersistentDataSetBrowseShell *shell = place ? place->BrowseShell() : nullptr;
    if (!shell)
        return nullptr;
    TFDBChild *window = CreateBrowseWindow(
        GoodsRegisterSysId, shell->GetDataSet(), [place, owner] { return new TFDBCGoodsRegister(place, owner); },
        TFDBChild::bmClose, true, shell);
    window->SetSysId(GoodsRegisterSysId);
    window->SetTitle(place->Caption());
    mergedRegister() = window;
    return window;
}

}   // namespace

void RegisterGoodsRegisterPlace()
{
    TDTowary *module = DTowary();
    if (!module || !module->ShellTowary)
        return;
    Services::Install<TGoodsRegisterPlaceBase>(CreatePlace<TGoodsRegisterPlace>(
        GoodsRegisterSysId, module->ShellTowary, QStringLiteral("Kartoteka towarów i usług"), true));
    TPlaceDispatcher::PlaceWindows()[GoodsRegisterSysId] = makeRegisterWindow;
}

void ReleaseGoodsRegisterPlace()
{
    TPlaceDispatcher::PlaceWindows().erase(GoodsRegisterSysId);
    delete mergedRegister().data();
    Services::Install<TGoodsRegisterPlaceBase>(nullptr);
}

void AddGoodsPlaceRegistrations()
{
    AddPlaceRegistration(GoodsPlaceRow, RegisterGoodsRegisterPlace, ReleaseGoodsRegisterPlace);
}
