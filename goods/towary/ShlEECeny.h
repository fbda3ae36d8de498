#pragma once
// TShlEECeny: the price-list edit rows (cennik) of one goods (single-goods
// mode) or of every goods the filters select (list mode), with the margin,
// mark-up and coefficient arithmetic: a margin or mark-up typed into its
// column sets the price from the goods' net purchase price (cenazkpnet of
// the row's goods, so list mode counts each row from its own goods), a
// changed price recomputes the margins and, outside coefficient mode, the
// coefficient against the previous price. A user without the right
// "cennik|cenyzakupu" gets no purchase rows and no purchase price from the
// server (the margins then count from 0).
//
// TShlECennik: the price-list rows of the price classes of the groups the
// logged person belongs to, and the purchase rows (for the users who may
// see purchase prices).

#include "shells/ClientDataSetBrowseShell.h"

#include <QString>

class TClientDataSet;
class TField;

// The arithmetic of the price-list edit rows, apart from any dataset.
namespace EECenyMath {
// A percent as typed: "," or "." as the decimal point; 0 for no number.
double Percent(const QString &text);
// The price that gives margin m (percent) over purchase price p: p / (1 -
// m/100) to the grosz, halves away from zero; exactly p for m = 100. False
// (price untouched) for a margin above 100 %, which would give a negative
// price.
bool PriceFromMargin(double p, double m, double &price);
// The price that gives mark-up n (percent) over p: (n/100 + 1) x p, to the grosz.
double PriceFromMarkup(double p, double n);
// The coefficient of a new price against the previous one, to 3 decimals.
double Coefficient(double price, double oldPrice);
}   // namespace EECenyMath

// The message of a refused margin.
inline const QString EECenyMarginRefused =
    QStringLiteral("Marża nie może przekraczać 100%: cena sprzedaży byłaby ujemna.");
// The refusal of a second row of one goods, sales/purchase, class and currency.
inline const QString EECenyDuplicateMessage =
    QStringLiteral("Potwtórzony wpis do cennika.\nKombinacja wartości : \"Towar\"\"Sprzedaż/Zakup\"\"Klasa "
                   "cenowa\"\"Waluta\"\nmusi byc unikalna.\nUsuń zbędną pozycję cennika");
// The message of a zero purchase price in single-goods mode.
inline const QString EECenyZeroPurchase = QStringLiteral("Cena zakupu jest zerowa?");
// Whether the logged user may see purchase prices (level of
// "cennik|cenyzakupu" above 0; an administrator may).
bool CanSeePurchasePricesOfUser();
// The current rate of a currency in the home currency (table 0); Null
// when it has none (never 1 for a missing rate).
Variant RateOf(int waluta);
// The logged person's GUID (empty without a logged person).
QString LoggedPersonGUID();

class TShlEECeny : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlEECeny(TComponent *owner = nullptr);
    ~TShlEECeny() override;

    // Single-goods mode and its goods; set before the shell opens.
    bool SingleTowar = false;
    QString SingleTowarGUID;
    // List mode: the goods of this classification node and below (the
    // goods register's tree filter; the text is a literal prefix); empty
    // for every goods.
    QString ListTreeNode;
    // "Przelicznik aktywny": the coefficient sets the price instead.
    bool CoefficientMode = false;
    // The purchase price of the single goods, read at every record action.
    double PurchasePrice = 0;
    // The page of the multi-price editor (0 general, 1 sales, 2 purchase).
    int ViewPage = 0;
    void SetViewPage(int page);
    void ApplyViewPage();

    // The purchase rows of the price rows' cursor (czyzakup = 1), refreshed
    // at every record action; owned by the shell.
    TClientDataSet *PurchaseRows() const { return m_purchase.get(); }

    void GetDefaultSQL(QString &sql) override;
    void Data_PrepareSQLBeforeFilter() override;
    void Data_PrepareSQLAfterFilter() override;
    void DoAfterRecordAction() override;
    void DataSetBeforeInsert(TDataSet *dataSet) override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    // A purchase row gets class 0; a row repeating another row's goods,
    // sales/purchase, class and currency is refused with the message above
    // and the post aborted silently (the row stays in edit).
    void DataSetBeforePost(TDataSet *dataSet) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;

    // The typed-text handlers of the margin and mark-up columns.
    void SetMarza(TField *field, const QString &text);
    void SetPromocjaMarza(TField *field, const QString &text);
    void SetNarzut(TField *field, const QString &text);
    void SetPromocjaNarzut(TField *field, const QString &text);
    // Recomputes profit, margins and mark-ups of the current row (no rounding).
    void RecalcMargins();
    // The change handler of cena and cena_promocyjna.
    void PriceChanged(TField *field);
    // The change handler of wsp: in coefficient mode a sales row's price
    // becomes the previous price times the coefficient.
    void CoefficientChanged(TField *field);

private:
    // The purchase price a row's margins count from: the single goods' in
    // single-goods mode, else the row's own goods'.
    double rowPurchasePrice() const;
    void setPriceFromMargin(const char *priceField, const QString &text);
    void setPriceFromMarkup(const char *priceField, const QString &text);
    void bindFieldHandlers(TDataSet *dataSet);

    std::unique_ptr<TClientDataSet> m_purchase;
    // What a new row copies.
    QString m_newTowar;
    int m_newKlasa = 0, m_newWaluta = 0;
    Variant m_newVat;
    bool m_inRecalc = false;
};

class TShlECennik : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlECennik(TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
};
