#pragma once
// The position calculator: every money value of one document position from
// what the user typed (quantity, net or gross unit price, discount,
// co-payment, VAT rate, exchange rate, duty, acquisition cost), in the
// position's calculation mode. The order of the steps and their rounding
// (FixedPointMoney.h) are part of the result: two stations must get the same
// grosz. The golden cases in trade/documents/tests/data/position_calc_cases.tsv
// hold the rules down for every other implementation (the server's edit copy).

#include "core/Currency.h"

#include <QString>
#include <array>

class TField;
class TDataSet;

// Calculation modes (Rodzaj_Przeliczenia as an index).
enum TCalcMode : int {
    cmNB_CN_WN = 0,       // "[NB CN-WN]" net unit price in, everything from price and quantity
    cmNB_WN_CN = 1,       // "[NB WN-CN]" net value in currency in, price after discount and list price out
    cmNB_WN_R = 2,        // "[NB WN-R]" net value in currency in, price after discount and discount out
    cmBN_CN_WN = 3,       // "[BN CN-WN]" net unit price in, gross price and value from it
    cmBN_WB_WN = 4,       // "[BN WB-WN]" gross value in PLN in, net back from gross
    cmBN_CB_WN = 5,       // "[BN CB-WN]" gross unit price in, net back from gross
    cmNB_WN_CNve = 6,     // "[NB WN-CNve]" as 1 without recomputing VAT
    cmBN_CB_WN_POS = 7,   // "[BN CB-WN-POS]" as 5 with the discounted gross price rounded first
    cmUnknown = -1,       // a mode name outside the eight: only the final steps
};
inline constexpr int CalcModeCount = 8;
// The names of the modes as a text field holds them.
const std::array<QString, CalcModeCount> &CalcModeNames();
// The mode of a name or of an integer index; cmUnknown for anything else.
TCalcMode CalcModeOfName(const QString &name);
TCalcMode CalcModeOfIndex(int index);
// NB modes count from net to gross.
bool IsNetToGrossMode(TCalcMode mode);

// What the calculator reads besides the position.
struct TCalcSettings {
    int CenyPrecision = 2;           // decimals of prices in the base currency
    int CenyPrecisionWalutowe = 4;   // decimals of prices at a rate other than 1 or in a foreign currency
    bool ProductFee = false;         // the product fee enters the net value (naliczanie_oplaty_produktowej)
};

// One position's values, every one fixed point; percentages are the percent
// (10 % is 10,0000), the VAT rate the fraction (23 % is 0,2300), the rate
// PLN per currency unit (0 counts as 1).
struct TCalcPosValues {
    TCalcMode Mode = cmNB_CN_WN;
    Currency Ilosc;            // Q
    Currency CenaNet;          // C
    Currency WspolPlatnosc;    // W
    Currency Rabat;            // R
    Currency CenaNetWalzRab;   // CR
    Currency CCenaNetPL;
    Currency WartNetWal;       // NW
    Currency WartNet;          // N
    Currency Stawka;           // V
    Currency WartVat;
    Currency WartBrt;          // G
    Currency WartBrtWal;       // GW
    Currency CenaBrt;          // CB
    Currency CWartRabat;
    Currency Kurs = Currency(1);
    Currency KosztNabycia;
    Currency WartClo;
    Currency OplataProduktowa;
    bool Korekta = false;          // the position belongs to a correction
    bool ForeignCurrency = false;  // the document is in a foreign currency

    bool operator==(const TCalcPosValues &) const = default;
};

// The engine over the values (no dataset access). Raises EIntOverflow for
// values past the 64-bit fixed point.
void CalcPositionEngine(TCalcPosValues &v, const TCalcSettings &settings);

// The fields of one calculation; any may be null (absent) except Ilosc. The
// mode field is a text field with the mode's name or an integer field with
// its index; without one the mode is "[NB CN-WN]".
struct TCalcPosFields {
    TField *Rodzaj_Przeliczenia = nullptr;
    TField *Ilosc = nullptr;
    TField *WspolPlatnosc = nullptr;
    TField *CenaNet = nullptr;
    TField *Rabat = nullptr;
    TField *CenaNetWalzRab = nullptr;
    TField *CCenaNetPL = nullptr;
    TField *WartNetWal = nullptr;
    TField *WartNet = nullptr;
    TField *IdnVat = nullptr;
    TField *WartVat = nullptr;
    TField *WartBrt = nullptr;
    TField *WartBrtWal = nullptr;
    TField *CenaBrt = nullptr;
    TField *CWartRabat = nullptr;
    TField *Kurs = nullptr;
    TField *KosztNabycia = nullptr;
    TField *WartClo = nullptr;
    TField *StawkaCla = nullptr;   // passed along; not used here
    TField *OplataProduktowa = nullptr;

    // The fields of these names a dataset has (Ilosc required: raises the
    // dataset's error without it).
    static TCalcPosFields Of(TDataSet *DataSet);
};

// Reads the fields (absent ones read as 0, Kurs as 1), runs the engine and
// writes back only the fields whose value changed, so unchanged fields fire
// no change events. A nested call from a change event of a written field
// returns at once. The VAT rate comes from the id through VatRateOfIdVat.
void CalcPositionFields(const TCalcPosFields &fields, bool korekta, bool foreignCurrency,
                        const TCalcSettings &settings);
// True while CalcPositionFields runs (its re-entry guard).
bool CalcPositionFieldsRunning();

// One position held in memory instead of fields (the correction positions'
// shell); the simpler rules of its Calculate below, with P always
// CenyPrecision.
class TPoRecCalculator {
public:
    bool CountFromGross = false;
    Currency Ilosc;
    Currency CenaNet;
    Currency WspolPlatnosc;
    Currency Rabat;
    Currency CenaNetPrev;        // the net price before the last Calculate
    Currency CenaNetZRab;
    Currency WartNet;
    Currency WartNetPL;
    Currency WartVat;
    Currency WartBrtPL;
    Currency CenaBrt;
    Currency WartRabat;
    Currency Kurs = Currency(1);
    int IdnVat = 0;

    // Clears the co-payment and takes CenaNet, Rabat, Ilosc, Kurs and
    // Idnvat where the dataset has them.
    void LoadFromDataSet(TDataSet *DataSet);
    void Calculate(int CenyPrecision);
};
