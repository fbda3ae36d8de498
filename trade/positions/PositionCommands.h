#pragma once
// TPositionCommands: what the classic positions editor's commands do to the
// positions of one document (the controller's positions dataset), without a
// window: the bulk changes of the tagged positions, deleting tagged or
// untagged positions, splitting a position into parts and separating a
// quantity from it, numbering the positions again.
//
// A bulk change walks every position from the first; a tagged one (Tag not
// 0) is put into edit, written and posted, so the controller's positions
// sub-object values it when it is posted. The current position and the
// controls come back afterwards, also when a step raises (the positions
// posted before stay changed).

#include "trade/documents/PositionCalculator.h"

#include "db/DataSet.h"

#include <QString>
#include <functional>

class TDataSet;
class TField;
class TINgPoCOM;

class TPositionCommands {
public:
    static inline const QString VatBusyText = QStringLiteral("Ustawiam stawkę VAT ...Proszę czekać");
    static inline const QString RabatBusyText = QStringLiteral("Ustawiam rabat...Proszę czekać");
    static inline const QString KlasaBusyText = QStringLiteral("Ustawiam klasę cenową...Proszę czekać");
    static inline const QString ClaBusyText = QStringLiteral("Ustawiam stawki celne...Proszę czekać");
    static inline const QString SymbolBusyText = QStringLiteral("Zmieniam symbole... Proszę czekać");
    static inline const QString RodzajBusyText = QStringLiteral("Ustawiam rodzaj przeliczania...Proszę czekać");
    static inline const QString KatBusyText = QStringLiteral("Ustawiam kategorię kolumnową... Proszę czekać");
    static inline const QString DeleteBusyText = QStringLiteral("Usuwam pozycje...Proszę czekać");

    // Settings: how positions are valued (the price decimals, the product
    // fee), as the document's editor values them.
    TPositionCommands(TINgPoCOM *Controller, const TCalcSettings &Settings);
    // Gives the positions dataset its earlier before-post handler back.
    ~TPositionCommands();
    TPositionCommands(const TPositionCommands &) = delete;
    TPositionCommands &operator=(const TPositionCommands &) = delete;

    TCalcSettings Settings;
    // Every position posted while this object lives is valued first by the
    // position calculator (what the grid, a bulk change, a copy or an
    // import writes), before the handler the dataset had.
    void InstallValuing();
    // The values of the position being edited from its price, quantity,
    // discount and rate.
    void Value(TDataSet *Po) const;
    // A new position of the goods: its symbol, name, unit and VAT rate from
    // the server, its price from the price list for the document's
    // counterparty; the position is left in insert for the caller.
    void AppendGoods(const QString &GoodsGUID);

    // Told the busy text when a run starts and an empty text when it ends
    // (the grid shows it instead of its rows).
    std::function<void(const QString &Text)> OnBusy;

    TDataSet *Positions() const;
    static bool IsTagged(TDataSet *Positions);

    // The frame of every bulk command: Step runs at each position and says
    // whether it wrote it; the current position and the grid come back
    // after it, also when a step raises. The number of positions written.
    int RunOverRows(const QString &BusyText, const std::function<bool(TDataSet *Po)> &Step);
    // Write runs on each tagged position in edit, which is then posted.
    int RunOverTagged(const QString &BusyText, const std::function<void(TDataSet *Po)> &Write);

    // The discount formulas of the bulk commands (x may be negative).
    static double DiscountPlus(double Rabat, double X) { return Rabat + X; }
    static double DiscountTimes(double Rabat, double X) { return Rabat + Rabat * X / 100.0; }
    // The discount at which the price after discount P becomes P lowered by
    // X per cent of itself, for the net price CenaNet (not 0).
    static double DiscountFromPriceAfterDiscount(double CenaNet, double P, double X)
    {
        return 100.0 - ((P - X / 100.0 * P) / CenaNet) * 100.0;
    }

    int SetVat(int IdnVat);
    int SetRabat(double X);
    int RaiseRabatBy(double X);
    int RaiseRabatTimes(double X);
    // Every position without a quantity gets 1 (tagged or not); then each
    // tagged one with a net price gets the discount of
    // DiscountFromPriceAfterDiscount (nothing for X = 0).
    int RabatFromPriceAfterDiscount(double X);
    // The price of the goods in the class (PriceOf: 0 when the class has
    // none) with the class, the discount kept.
    int SetKlasaCenowa(int Klasa, const std::function<double(TDataSet *Po)> &PriceOf);
    int SetStawkaCla(double Stawka);
    // The kind of symbol (TypSymbolow) the tagged positions print their
    // goods by.
    int SetTypSymbolow(int Typ);
    // Every position (or the tagged ones) counted by the calculation mode.
    int SetRodzajPrzeliczenia(int Mode, bool TaggedOnly);
    // kat0..kat9 of the tagged positions, walked in the order of lp.
    int SetKategoria(int Index, const QString &Klucz);

    // Deletes every position whose Tag is TagValue (1 tagged, 0 untagged)
    // through the controller; the number deleted.
    int DeleteByTag(int TagValue);

    // The current position in N parts: a service of quantity 1 by its net
    // price (parts rounded to 2 decimals), any other by its quantity (parts
    // rounded to whole numbers); the copies take a part each, the position
    // keeps the rest, so the parts add up to the old value. N below 2 only
    // numbers the positions again.
    void SplitPosition(int N);
    // X of the current position's quantity into a copy of it (X above 0),
    // the position keeps the rest; then the positions are numbered again.
    void SeparateQuantity(double X);
    // lp 1..n in the current order where it is not so already.
    static void RenumberLp(TDataSet *Positions);

private:
    // Appends a copy of the current position (every field but idn, GUID and
    // Skip) with Skip := Value, posted.
    void appendCopy(TDataSet *Po, const QString &Skip, double Value);
    void busy(const QString &Text) const
    {
        if (OnBusy)
            OnBusy(Text);
    }
    TINgPoCOM *m_ctrl;
    TDataSet *m_valued = nullptr;
    TDataSetNotifyEvent m_previousBeforePost;
};
