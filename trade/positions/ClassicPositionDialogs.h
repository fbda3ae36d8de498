#pragma once
// The dialogs the classic positions editor opens for a position: the
// remarks editor, the batch code, the order line's first quantity, the
// value input of the discount commands, the discount back-calculation, the
// purchase price history and the wizard of positions from deliveries. They
// live with the document editors' windows, which stand on this library, so
// the editor reaches them through this service; the editors' windows
// install it at start-up. Without it the editor falls back to plain inputs
// and hides the commands that need a dialog.

#include "services/ServiceRegistry.h"

#include <QString>

class QRect;
class TDataSet;
class TINgPoCOM;
class Variant;

class IClassicPositionDialogs {
public:
    virtual ~IClassicPositionDialogs() = default;
    // "Dodaj uwagę": the remarks editor over the current position's remarks;
    // true when they were written.
    virtual bool EditRemarks(TINgPoCOM *Controller) = 0;
    // "Wstaw kod partii": the goods and delivery of the position whose
    // number the user types; true when found.
    virtual bool InsertBatchCode(TINgPoCOM *Controller) = 0;
    // "Wpisz ilość faktyczną ze zlecenia" and whether it shows now.
    virtual bool TakeOrderQuantity(TINgPoCOM *Controller) = 0;
    virtual bool CanTakeOrderQuantity(TINgPoCOM *Controller) = 0;
    // The value input of the bulk commands (1 OK).
    virtual int EditVariant(const QString &Caption, const QString &Prompt, int Kind, Variant &Value) = 0;
    // The discount back-calculation (1 OK, Rabat then the new discount).
    virtual int CalcRabatWstecz(double &Rabat, const QString &WalutaSymbol, double CenaWej, double Kurs,
                                double CenaPoRabacie) = 0;
    // The purchase prices and offers of a goods item.
    virtual bool PriceHistory(const QString &TowarGUID, const QString &KontrGUID) = 0;
    // Positions from chosen deliveries of a goods item; true when finished.
    virtual bool AssortmentFromDeliveries(TDataSet *Header, TDataSet *Positions) = 0;
    // "Przelicz ilość": the goods' unit converters into the current
    // position's unit over the cell (screen coordinates); on OK the
    // position's Ilosc is the quantity through the chosen converter, which
    // it keeps (its key przelicznik_GUID, its factor przelicznik and the
    // typed ilosc_L_do_przeliczen, ilosc_M_do_przeliczen), posted; true then. Without the converters'
    // place, goods or converters the user is told so.
    virtual bool ConvertQuantity(TDataSet *Positions, const QRect &Cell) = 0;
};

inline IClassicPositionDialogs *ClassicPositionDialogs() { return Services::Get<IClassicPositionDialogs>(); }
