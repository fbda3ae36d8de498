#pragma once
// TCenyObj: the server's price road of one position. It hands the header
// and the position to zelto_ceny_tool (SET_NG, SET_PO, then CALC_ALL, on the
// one shared connection, immediately one after the other), asks the user
// about the answer rows that need consent and writes the accepted row into
// the position. The callers take this road only while
// PriceFlags().NewPriceFetching is on. Statement errors (a missing rate
// among them) propagate; the re-entry guard, the recalc flag and the
// positions' place are restored on every way out.

#include "core/Currency.h"
#include "core/DateTime.h"
#include "core/Component.h"

#include <QString>

class TDataSet;

// The settings the road reads at each calculation (year 0).
struct TCenySettings {
    int CenyPrecisionWalutowe = 4;
    int CenyPrecisionPLN = 2;
    int Promocje = 0;
    bool PobierajCeneZNajwyzszejKlasy = false;
    bool PrzypisywacCenyEwidDoPW = false;
    bool PrzypisywacCenyEwidDoRW = false;
    bool PrzypisywacCenyEwidDoINWENT = false;
    bool KontrolaCenSprzedWDokMag = true;
    bool SprzedazPonizejCenyMin = false;
    bool SprzedazPonizejCenyZakupu = false;
};

class TCenyObj : public TComponent {
public:
    explicit TCenyObj(TComponent *owner = nullptr);

    // Prices the current position for the document in the header; true when
    // an answer row was accepted and written, and for a nested call (which
    // changes nothing). KeepDiscount leaves Rabat as it is.
    bool CalcPositionPrice(TDataSet *positions, TDataSet *header, bool keepDiscount);
    // Every position after the counterparty was set or changed (asks first
    // unless Ask is false); true when it ran.
    bool RecalcAllPositions(TDataSet *positions, TDataSet *header, bool ask = true);

    // The last accepted answer and the settings of the last calculation.
    bool SalePricing() const { return m_salePricing; }
    int RabatType() const { return m_rabatType; }
    int AnswerPriceClass() const { return m_answerPriceClass; }
    Currency CenaWal() const { return m_cenaWal; }
    Currency Cena() const { return m_cena; }
    Currency CenaObl() const { return m_cenaObl; }
    Currency Rabat() const { return m_rabat; }
    bool GrossPrice() const { return m_gross; }
    bool OrderNotRealised() const { return m_orderNotRealised; }
    const TCenySettings &Settings() const { return m_settings; }

protected:
    void Reset();
    void ReadSettings();
    void SetHeader(TDataSet *header);
    void ReadHeader();
    void SetPosition(TDataSet *positions);
    void ReadPosition();
    void DecideSalePricing();
    void SendHeader();
    void SendPosition();
    bool Calculate(bool keepDiscount, bool apply);
    void ApplyResult(bool keepDiscount);

private:
    bool m_salePricing = true;
    Currency m_kontrRabat;
    int m_priceClass = 0;
    int m_currency = 0;
    int m_kind = 0;
    QString m_reserved;
    QString m_goods;
    QString m_kontr;
    int m_rabatType = 0;
    int m_answerPriceClass = 0;
    Currency m_cenaWal;
    Currency m_cena;
    Currency m_cenaObl;
    bool m_orderNotRealised = false;
    bool m_gross = false;
    Currency m_rabat;
    TCenySettings m_settings;
    TDateTime m_priceDate = 0;
    bool m_hierarchical = true;
    TDataSet *m_positions = nullptr;   // not owned: the current call's
    TDataSet *m_header = nullptr;      // not owned: the current call's
    bool m_recalc = false;
};
