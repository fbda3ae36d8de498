#pragma once
// The VAT table of a document, counted from its positions: per VAT rate the
// net, VAT and gross amounts (header columns tabwartnetto<n>, tabwartvat<n>,
// tabwartbrutto<n>), and the rules that choose net or gross counting and a
// new position's calculation mode.
//
// TVatAccumulator keeps the sums per rate so that one position's change is
// added in O(1) (the sums are of amounts rounded to the grosz, so adding and
// taking away is exact); Completed gives the table as the rules finish it.

#include "trade/documents/VatRates.h"

#include "core/Currency.h"

#include <QString>
#include <array>
#include <memory>

class TDataSet;
class TField;
class TClientDataSet;

struct TVatAmounts {
    Currency Netto;
    Currency Vat;
    Currency Brutto;
    bool operator==(const TVatAmounts &) const = default;
};
using TVatTableValues = std::array<TVatAmounts, VatRateCount>;

// What one position brings to the table. A value the positions do not have
// is left out of its sum (Has* false).
struct TVatPositionValues {
    int IdVat = 0;
    Currency WartNet;
    Currency WartVat;
    Currency WartBrt;
    Currency KosztNabycia;
    Currency WartNetWal;
    bool HasNet = true;
    bool HasVat = true;
    bool HasBrt = true;
};

class TVatAccumulator {
public:
    void Clear();
    // Adds a position with the sign +1 or -1; for kinds 81 and 12 the
    // acquisition cost is taken off the net sum (it is not a VAT base).
    void Add(const TVatPositionValues &p, int sign, int rodzaj);
    // A correction row: nothing when unchanged, else the row at its rate
    // less the row as it was at the rate it had.
    void AddCorrection(const TVatPositionValues &now, const TVatPositionValues &was, bool unchanged, int rodzaj);
    // The table: a gross-counted document takes net and VAT back from each
    // rate's gross sum, a net-counted one VAT and gross from its net sum.
    [[nodiscard]] TVatTableValues Completed(bool grossDocument) const;
    [[nodiscard]] const TVatTableValues &Sums() const { return m_sums; }
    [[nodiscard]] Currency SummedNetWal() const { return m_netWal; }

private:
    TVatTableValues m_sums{};
    Currency m_netWal;
};

// One rate's amounts as the rules finish them.
TVatAmounts CompleteVatRate(bool grossDocument, Currency rate, const TVatAmounts &sums);

// What the rules below read of the settings (TOPNGInfo): a fiscal printer and
// gross price lists.
struct TVatRuleSettings {
    bool DrukarkaFiskalna = false;
    bool CenyBruttoWCenniku = false;
    static TVatRuleSettings Current();   // from OPNGInfo()
};

// The header counts from gross: Przeliczenie_B_N 1, or kinds 0 and 2; with a
// field rodzaj2 also kind 10 when rodzaj2 is 0 or 2, and then only with a
// fiscal printer, a printed receipt or Przeliczenie_B_N 1.
bool IsGrossDocument(TDataSet *Header, const TVatRuleSettings &s = TVatRuleSettings::Current());
bool IsFiscalReceipt(TDataSet *Header, const TVatRuleSettings &s = TVatRuleSettings::Current());
// The calculation mode of a new position (Position may be nullptr).
int DefaultCalcMode(TDataSet *Header, TDataSet *Position,
                    const TVatRuleSettings &s = TVatRuleSettings::Current());
// The caption of a header field: the three totals, or a rate column as
// "Netto 23 %"; empty for other fields.
QString VatFieldLabel(const QString &FieldName);
// The name (long) or short name of the rate of the VAT id in the field.
QString VatText(TField *Field, bool Long);
// The captions of the totals.
QString VatValueCaption(const QString &FieldName, bool Short);
