// The classic positions editor's dialogs, installed with the document
// editors' windows: each call hands the editor's values to the dialog.

#include "trade/editors/windows/TradeEditorsWindows.h"

#include "trade/editors/windows/E_AsortymentZDostaw.h"
#include "trade/editors/windows/E_CalcRabatWstecz.h"
#include "trade/editors/windows/E_GetEditVaraiant.h"
#include "trade/editors/windows/E_HistCenZakupOferta.h"
#include "trade/editors/windows/G_OppoZmpo.h"
#include "trade/positions/ClassicPositionDialogs.h"

#include "core/Currency.h"
#include "core/Variant.h"

namespace {

class TClassicPositionDialogs : public IClassicPositionDialogs {
public:
    bool EditRemarks(TINgPoCOM *Controller) override
    {
        TGUI_EOppoZmpo gui;
        gui.SetController(Controller);
        return gui.EditPozycjaUwagi();
    }
    bool InsertBatchCode(TINgPoCOM *Controller) override
    {
        TGUI_EOppoZmpo gui;
        gui.SetController(Controller);
        return gui.InsertBatchCode();
    }
    bool TakeOrderQuantity(TINgPoCOM *Controller) override
    {
        TGUI_EOppoZmpo gui;
        gui.SetController(Controller);
        return gui.TakeOrderOriginalQuantity();
    }
    bool CanTakeOrderQuantity(TINgPoCOM *Controller) override
    {
        TGUI_EOppoZmpo gui;
        gui.SetController(Controller);
        return gui.UpdateTakeOrderQuantity();
    }
    int EditVariant(const QString &Caption, const QString &Prompt, int Kind, Variant &Value) override
    {
        return ExecuteGetEditVariant(Caption, Prompt, Kind, Value);
    }
    int CalcRabatWstecz(double &Rabat, const QString &WalutaSymbol, double CenaWej, double Kurs,
                        double CenaPoRabacie) override
    {
        return ExecuteCalcRabatWstecz(Rabat, WalutaSymbol, CenaWej, Kurs, CenaPoRabacie);
    }
    bool PriceHistory(const QString &TowarGUID, const QString &KontrGUID) override
    {
        // The editor only shows the history: the chosen row is not taken.
        QString kontr = KontrGUID;
        Currency cena;
        return ExecuteHistCenZakupOferta(TowarGUID, kontr, cena);
    }
    bool AssortmentFromDeliveries(TDataSet *Header, TDataSet *Positions) override
    {
        return ExecuteAsortymentZDostaw(Header, Positions, QString());
    }
};

}   // namespace

void InstallClassicPositionDialogs()
{
    Services::Install<IClassicPositionDialogs>(std::make_shared<TClassicPositionDialogs>());
}
