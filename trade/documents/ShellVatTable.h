#pragma once
// TShellVatTable: the VAT table of a document as a small in-memory dataset,
// one row per visible rate (IdVat, Name, Stawka, Netto, Vat, Brutto,
// IdVatOrder), filled from the header's rate columns, counted from the
// positions and written back to the header, asking before it replaces
// amounts the user typed (a purchase invoice is entered as printed).
//
// The datasets it reads are bound, not owned. A busy flag keeps the dataset
// events fired by its own writes from re-entering it.

#include "trade/documents/VatTable.h"

#include "shells/ClientDataSetBrowseShell.h"

#include <QHash>

#include <memory>

class TClientDataSet;

class TShellVatTable : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    // The question before amounts that differ from the positions are replaced.
    static const QString RecalcQuestion;

    explicit TShellVatTable(TComponent *owner = nullptr);
    ~TShellVatTable() override;

    // The rows: one per visible rate, and one per hidden rate the computed
    // table holds amounts of (else those amounts would drop out of the
    // header's totals).
    void BuildRateRows();
    void ClearValues();
    // The rows and the computed table from the header's rate columns.
    void LoadFromHeader(TDataSet *Header);
    // The current row into its rate's columns (unless TotalsOnly), then the
    // header's totals; posts the header.
    void StoreToHeader(TDataSet *Header, bool TotalsOnly);
    // Counts the table from the bound positions (or, with FromCorrection,
    // from the correction's datasets); with Apply, ApplyToHeader. The
    // positions are read one by one only when the sums kept in step with
    // them (below) cannot stand for them; typing a document of n positions
    // thus costs O(n), not O(n^2). Full reads them in any case.
    void RecalcFromPositions(bool Apply, bool FromCorrection, bool Ask, bool Full = false);

    // The sums of the bound positions kept in step, one position at a time,
    // by their dataset's shell: a posted position takes back what it brought
    // before and brings its new values; a deleted one takes back what it
    // brought. Reopening, closing or anything that leaves a doubt (a
    // position without a key, another kind) drops the kept sums, and the
    // next count reads every position again.
    void PositionPosted(TDataSet *Positions);
    void PositionDeleting(TDataSet *Positions);
    void ForgetPositions();
    // Whether the kept sums stand for the bound positions now.
    bool KeepsPositions() const;
    // Replaces, from the first amount that differs from the computed one by
    // more than 0,001, every amount of that row and the rows after it; asks
    // first when Ask is set and the typed amount is not 0 ("No" leaves the
    // table and the header as they were). False when the user said No.
    bool ApplyToHeader(TDataSet *Header, bool Ask);
    void ClearComputed();
    // The computed table again from the accumulated sums (after the
    // accumulator took a position's change).
    void CompleteComputed();

    // The header, positions, positions before the correction, corrected
    // positions and the correction rows with _Bylo columns (any may be nullptr).
    void BindDataSets(TDataSet *Header, TDataSet *Positions, TDataSet *Before = nullptr,
                      TDataSet *Corrected = nullptr, TDataSet *Bylo = nullptr);

    // The sums per rate, kept in step by the position changes.
    TVatAccumulator &Accumulator() { return m_acc; }
    const TVatTableValues &Computed() const { return m_computed; }
    Currency SummedNetWal() const { return m_acc.SummedNetWal(); }
    Currency SNetto() const;
    Currency SVat() const;
    Currency SBrutto() const;
    TClientDataSet *Table() const { return m_table.get(); }
    // What a position of the dataset's current record brings.
    static TVatPositionValues PositionValues(TDataSet *Positions, const QString &Suffix = QString());

    // The order of the rates in the rates' dictionary (IdOrder by VAT id):
    // the rows are listed in it; a rate it does not order comes after the
    // ordered ones, in the built-in table's order.
    QHash<int, QString> RateOrder;
    // The rows' order key of a rate.
    QString OrderKeyOf(int IdVat, int Bucket) const;

    // The names of the positions' value fields.
    QString FieldKoszt = QStringLiteral("koszt_nabycia");
    QString FieldIdVat = QStringLiteral("idnvat");
    QString FieldNet = QStringLiteral("WartNet");
    QString FieldVat = QStringLiteral("WartVat");
    QString FieldBrt = QStringLiteral("WartBrt");

    // How many positions the table has read one by one (a measure of the
    // work of counting it).
    int PositionsRead = 0;

private:
    void appendRow(int bucket);
    void fillRowsFromHeader(TDataSet *Header);
    void writeRowToHeader(TDataSet *Header, int bucket, const TVatAmounts &a);
    void writeTotals(TDataSet *Header, bool withNetWal);
    [[nodiscard]] bool grossDocument() const;
    [[nodiscard]] int rodzaj() const;

    std::unique_ptr<TClientDataSet> m_table;
    TVatAccumulator m_acc;
    // The sums kept in step with the positions and what each position (by
    // its GUID) brought to them, for the kind m_keptKind.
    TVatAccumulator m_kept;
    QHash<QString, TVatPositionValues> m_keptRows;
    bool m_keeping = false;
    int m_keptKind = 0;
    TVatTableValues m_computed{};
    TDataSet *m_header = nullptr;
    TDataSet *m_positions = nullptr;
    TDataSet *m_before = nullptr;
    TDataSet *m_corrected = nullptr;
    TDataSet *m_bylo = nullptr;
    bool m_busy = false;
};

// The VAT summary of a document for printouts: one row per visible rate
// whose gross amount is not 0 (StawkaSlownie, WartNetto, WartVAT left empty,
// WartBrutto). The caller owns it.
std::unique_ptr<TClientDataSet> VatSummaryDataSet(TShellVatTable *Shell);
