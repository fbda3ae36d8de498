#pragma once
// TSubOper_Pozycje: the positions sub-object of a document shell. It
// recalculates one position through the position calculator, holds the
// user's limits on the net price and the discount, tests positions for
// changes and zero prices, clears zero positions, converts packages and
// auxiliary units, and spreads the acquisition cost, the duty and the PLN
// value of a purchase over its positions.
//
// The header is the shell's dataset; the positions are the dataset given to
// an operation, else Positions (not owned). Missing required fields raise
// the dataset's error.

#include "trade/documents/PositionCalculator.h"
#include "trade/documents/ShellOperacjePersistant.h"

#include "core/Currency.h"

#include <QString>

class TField;

class TSubOper_Pozycje : public TSubOper_Operacje {
public:
    // The warning of HasZeroPrices.
    static inline const QString ZeroPricesMessage = QStringLiteral("Niektóre pozycje zawierają ceny zerowe!");
    // The warning of SpreadCosts when the declared duty is too far from the positions' duties.
    static inline const QString DutyDeviationMessage =
        QStringLiteral("Odchylenie wartości cła w pozycjach od wartości cła deklarowanego jest zbyt duże!");
    static inline const QString NetPriceRightMessage =
        QStringLiteral("Nie masz uprawnień do edycji tego pola (uprawnienie: \"edycja_ceny_netto\")");
    static inline const QString NetPriceRightHelp = QStringLiteral("HELP_BrakUprawnienEdycjaCenyNetto");

    // The positions dataset (not owned).
    TDataSet *Positions = nullptr;

    // Reads the user's rights: an administrator may move the discount by 100
    // points either way; otherwise the levels of zakres_zmian_rabatu (up)
    // and zakres_zmian_rabatu_minus (down), a level 0 counting as 5; the net
    // price may be edited with a level of edycja_ceny_netto above 0.
    void Initialize() override;
    bool IsApplicable(TDataSet *) override { return true; }

    bool CanEditNetPrice() const { return m_canEditNetPrice; }
    double DiscountRaiseLimit() const { return m_raise; }
    double DiscountLowerLimit() const { return m_lower; }
    bool Busy() const { return m_busy; }

    virtual bool CanDeletePozycja() { return true; }
    // Every money value of the position from the calculator, then waga =
    // ilosc × waga_jedn; nothing while busy (a field change made by the
    // recalculation starts none).
    virtual void RecalcPozycja(TDataSet *DataSet = nullptr);
    // The same without the duty and the acquisition cost, whatever the busy flag.
    virtual void RecalcFromPrice(TDataSet *DataSet = nullptr);
    // Resolve the fields of RecalcPozycja and change nothing.
    virtual void RecalcWithCosts(TDataSet *DataSet = nullptr);
    virtual bool PozycjaChanged(TDataSet *DataSet = nullptr);
    virtual void RecalcFromValue(TDataSet *DataSet = nullptr);
    // Quantities (and in modes 3 and 4 the gross values) of the current
    // position set to 0; then the next position.
    virtual void ZeroPozycja();

    // Whether a position with a quantity has a net price 0 (returnable
    // packaging not counted); with Warn all are looked at and the warning shown.
    bool HasZeroPrices(bool Warn);
    // Deletes every position whose Ilosc and Iloscdo are both 0.
    void DeleteZeroPositions();
    // Stores a typed discount when CheckDiscountChange allows it (only while
    // the field's record is being edited); a text that is no number raises
    // EConvertError and changes nothing.
    void RabatSetText(TField *Field, const QString &Text, double BaseDiscount, const QString &KontrahGuid);
    // Whether the discount may go from the base to NewDiscount for the
    // counterparty (always for an unknown counterparty).
    bool CheckDiscountChange(const QString &KontrahGuid, bool Warn, double BaseDiscount, double NewDiscount);
    // A typed net price by the calculation mode and the user's right.
    void CenanetSetText(TField *Field, const QString &Text);
    // Packages and auxiliary units from the quantity, and back.
    static void RecalcPackages(TDataSet *DataSet);
    static void IleOpakowanChanged(double Packages, TDataSet *DataSet);
    static void IloscJednPomChanged(double Quantity, TDataSet *DataSet);

    // The duty of the current position: RoundTo2(stawkacla % of
    // (RoundTo2(Kurs × WartNetWal) + koszt_nabycia)).
    static Currency DutyOfPosition(TDataSet *Positions);
    // Spreads the purchase's costs over the positions (kind 12 always; 5, 6,
    // 62, 81 by the setting rozrzucanie_kosztu_nabycia_ZT); false when the
    // declared duty deviates too far from the positions' duties (said when
    // Warn).
    bool SpreadCosts(bool Spread, bool Warn = true);
    // Whether SpreadCosts spreads anything for the kind.
    static bool SpreadsCostsOf(int Rodzaj);

protected:
    TDataSet *positionsOf(TDataSet *DataSet) const;
    TCalcSettings calcSettings() const;
    void distributeCosts(TDataSet *Pos, Currency Cost, bool SpreadCost, Currency Duty, bool DutyByNetValue,
                         Currency PlnTotal);

private:
    bool m_canEditNetPrice = false;
    double m_raise = 5;
    double m_lower = 5;
    bool m_busy = false;
};
