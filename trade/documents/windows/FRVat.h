#pragma once
// TFRVat: the VAT frame of a document window. It shows the header's totals
// (netto, vat, brutto as "Razem Wart.Brutto:"), the acquisition cost, the
// customs value, the VAT register (RV_Id, "(nie rejestrowany)" for none),
// the VAT settlement date and its "by settlement" flag, and the document's
// VAT table by rate (the VAT-table shell's rows: "Stawka", "Netto", "VAT",
// "Brutto") with their sums under it.
//
// The table can be typed as the supplier printed it: a typed amount is
// written into its rate's header columns and the header's totals at once,
// and the header's blokada_przeliczenia_tab_vat becomes 1 (posted), so the
// document keeps the typed table on saving instead of one counted from its
// positions. "Przelicz tabelkę VAT", shown only while the flag is 1, clears
// it and counts the table from the positions again (Recalc).
//
// The header and the VAT-table shell are bound, not owned; the frame owns
// the data sources over them. Bound to the table of a documents controller,
// the frame answers the controller's editor command "SetFocus_DataVat": its
// page comes to the front and the VAT settlement date takes the focus.

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QTableView;
class TDataSet;
class TDataSetTableModel;
class TDataSource;
class TDBEdit;
class TDBInstantCheckBox;
class TDBKeyCombo;
class TDBTextEx;
class TJDBDateEdit;
class TShellVatTable;

class TFRVat : public QWidget {
    Q_OBJECT
public:
    static inline const QString NotRegisteredText = QStringLiteral("(nie rejestrowany)");
    static inline const QString RecalcCaption = QStringLiteral("Przelicz tabelkę VAT");

    explicit TFRVat(QWidget *parent = nullptr);
    ~TFRVat() override;

    // The document header and the VAT-table shell whose rows the grid
    // shows. Reads the VAT registers' list.
    void Bind(TDataSet *Header, TShellVatTable *Table);
    // An editor command of the controller; whether the frame did it.
    bool ExecuteCommand(const QString &Command);
    // Editing and focusing of the amount columns (and the header fields)
    // off or on.
    void SetReadOnly(bool ReadOnly);
    [[nodiscard]] bool ReadOnly() const { return m_readOnly; }
    // The sums under the grid and the action's visibility from the header.
    void Refresh();
    // A typed amount of the grid's current row: the row's gross follows its
    // net and VAT, the row and the totals go into the header, the header's
    // lock is set and posted.
    void RowTyped(int Column);
    // What "Przelicz tabelkę VAT" runs after clearing the lock: the count
    // from the positions (the window sets it).
    std::function<void()> Recalc;

    TDBTextEx *LNetto, *LVat, *LBrutto;
    TDBEdit *EKosztNabycia, *EWartClo;
    TDBKeyCombo *ERejestr;
    TJDBDateEdit *EDataVat;
    TDBInstantCheckBox *CDataVatWgRozlicz;
    QTableView *GridVat;
    QLabel *LSumy;
    QAction *ActionPrzelicz;
    QPushButton *BtnPrzelicz;

private:
    TDataSet *header() const;
    void recalcTable();
    std::unique_ptr<TDataSource> m_header;
    std::unique_ptr<TDataSource> m_tableSource;
    TShellVatTable *m_table = nullptr;
    TDataSetTableModel *m_model = nullptr;
    bool m_readOnly = false;
};
