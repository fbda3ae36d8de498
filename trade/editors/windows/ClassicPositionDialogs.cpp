// The classic positions editor's dialogs, installed with the document
// editors' windows: each call hands the editor's values to the dialog.

#include "trade/editors/windows/TradeEditorsWindows.h"

#include "trade/editors/windows/E_AsortymentZDostaw.h"
#include "trade/editors/windows/E_CalcRabatWstecz.h"
#include "trade/editors/windows/E_GetEditVaraiant.h"
#include "trade/editors/windows/E_HistCenZakupOferta.h"
#include "trade/editors/windows/G_OppoZmpo.h"
#include "trade/positions/ClassicPositionDialogs.h"
#include "trade/editors/windows/E_CalcFieldGL.h"
#include "goods/towary/windows/DBPlacesPrzeliczniki.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QRect>
#include <QScopeGuard>

#include "core/Currency.h"
#include "core/Variant.h"

using namespace Qt::StringLiterals;

namespace {

// Keeps no fields, so the one installed instance can serve several editors: what a call needs
// comes in as arguments or lives on its stack. The first four calls follow one pattern: build a
// TGUI_EOppoZmpo, give it the controller, return its answer. SetController has to come before the
// call that works on it.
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
    // Works out a position's quantity from one of its goods' converters: loads the converters for
    // the row's goods and unit, lets the user type in a dialog given Cell, then writes the
    // quantity and the converter back into the row. False means nothing was written, as the row is
    // touched only once a factor above zero is known.
    bool ConvertQuantity(TDataSet *Positions, const QRect &Cell) override
    {
        TDBPlacesPrzeliczniki *place = PlacePrzeliczniki();
        if (!place) {
            ScreenMessage(TDBPlacesPrzeliczniki::UnavailableMessage);
            return false;
        }
        const auto text = [Positions](const char *name) {
            TField *f = Positions->FindField(QString::fromLatin1(name));
            return f ? f->AsString() : QString();
        };
        // The order of these tests matters: text() dereferences Positions, so the null test must
        // come first and the goods key last.
        if (!Positions || !Positions->Active() || Positions->IsEmpty() || text("idntowr").isEmpty()) {
            ScreenMessage(u"Pozycja nie ma wybranego towaru."_s);
            return false;
        }
        // Goods key and output unit are set before the Refresh below, so that the refreshed list
        // is the one for them. A unit field that is missing or not a number gives 0.
        place->SetGoodsKey(text("idntowr"));
        place->SetOutputUnit(text("jednostka").toInt());
        auto *shell = dynamic_cast<TPersistentDataSetBrowseShell *>(place->GetEditShell());
        if (shell)
            shell->Refresh(false);
        auto *converters = shell ? qobject_cast<TClientDataSet *>(shell->GetDataSet()) : nullptr;
        if (!converters || !converters->Active() || converters->IsEmpty()) {
            ScreenMessage(u"Towar nie ma przeliczników do jednostki tej pozycji."_s);
            return false;
        }
        // The numerator and denominator typed here are the conversion's, not
        // the converters': they never go to the goods' converters.
        const auto dropTyped = qScopeGuard([converters] {
            // Runs on every way out from here on, success included, so the typed values must be
            // copied into the position before the function returns.
            if (converters->Active() && converters->ChangeCount() > 0)
                converters->CancelUpdates();
        });
        // Starting values for the dialog: a missing, zero or negative field becomes 1, so a
        // position never converted starts as 1 to 1, while a stored 3 stays 3.
        const auto number = [Positions](const char *name) {
            TField *f = Positions->FindField(QString::fromLatin1(name));
            const double v = f ? f->AsFloat() : 0;
            return Currency::FromDouble(v > 0 ? v : 1);
        };
        QString key = text("przelicznik_GUID");
        if (!ExecuteCalcFieldGL(u"Przeliczniki"_s, Cell, converters, number("ilosc_L_do_przeliczen"),
                                number("ilosc_M_do_przeliczen"), key))
            return false;
        // The factor is a whole number scaled by 10000: 25000 stands for a quantity of 2.5. Zero
        // or less leaves the position unchanged.
        const qint64 factor = place->GetFactor();
        if (factor <= 0)
            return false;
        const auto converter = [converters](const char *name) { return converters->FieldByName(QString::fromLatin1(name)); };
        // A row already being edited or inserted stays in that state, and the Post below then
        // saves its pending changes together with these.
        if (Positions->State() != dsEdit && Positions->State() != dsInsert)
            Positions->Edit();
        // Fields the dataset lacks are skipped silently, so position sets with different columns
        // can be passed in.
        const auto set = [Positions](const char *name, const Variant &v) {
            if (TField *f = Positions->FindField(QString::fromLatin1(name)))
                f->SetAsVariant(v);
        };
        set("Ilosc", Variant(double(factor) / 10000.0));
        set("ilosc_L_do_przeliczen", Variant(converter("ilosc_L")->AsFloat()));
        set("ilosc_M_do_przeliczen", Variant(converter("ilosc_M")->AsFloat()));
        set("przelicznik_GUID", Variant(converter("GUID")->AsString()));
        // The converter's own factor, as an order position keeps it.
        const double licz = converter("licz_M")->AsFloat();
        // Guards the division: with licz_L 1 and licz_M 4 the position gets 0.25, and with licz_M
        // 0 it keeps the przelicznik it had.
        if (licz > 0)
            set("przelicznik", Variant(converter("licz_L")->AsFloat() / licz));
        Positions->Post();
        return true;
    }
};

}   // namespace

void InstallClassicPositionDialogs()
{
    Services::Install<IClassicPositionDialogs>(std::make_shared<TClassicPositionDialogs>());
}
