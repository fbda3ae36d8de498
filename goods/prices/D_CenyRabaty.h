#pragma once
// TDCenyRabaty: the data module of prices and discounts. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DCenyRabaty". It holds:
//   cdsklasyrabatowe  the discount classes (idn, nazwa, typ "T" goods / "K" counterparty, SortOrder)
//   cdsTabRabat       the discount-class table tabrabat, one row per pair of a goods class and a
//                     counterparty class (kept so by SyncDiscountTable); edits stay pending
//                     until ApplyUpdates, so the matrix window can cancel them
// and the operations that write prices: sale prices from price components, purchase prices
// taken from a document, special prices of a counterparty. Every statement binds its values.
// Without a database connection the datasets stay closed.

#include "core/Currency.h"
#include "ui/DataModule.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

class TDataSet;
class TJSQLClientDataSet;

// One price component as the calculation applies it.
struct TPriceComponent {
    int Skladnik = 0;     // the component's number: components apply in its order
    int Typ = 0;          // TPriceComponentType
    Currency Wartosc;     // a percent (types 0 and 1) or an amount (type 2)
    QString TreeNode;     // the tree branch of the row (empty for a goods' own row)
    QString Guid;         // the goods of the row (empty for a tree row)
};

enum TPriceComponentType : int { pctPercentOfBase = 0, pctPercentOfRunning = 1, pctAmount = 2 };

class TDCenyRabaty : public TDataModule {
public:
    explicit TDCenyRabaty(TComponent *Owner = nullptr);
    ~TDCenyRabaty() override;

    // Owned by the module.
    TJSQLClientDataSet *cdsklasyrabatowe = nullptr;
    TJSQLClientDataSet *cdsTabRabat = nullptr;

    // ---- discount classes and the class table

    // Adds the missing pairs (percent 0, the first price class, valid to 31
    // December of next year) and removes the rows of pairs that are gone:
    // two statements whatever the number of classes; then reopens the
    // datasets unless the table has pending edits.
    void SyncDiscountTable();
    // Reopens the classes and the table (pending edits of the table are lost).
    void RefreshDiscountData();
    // Stores a new class of the kind ("T" or "K") and its table rows; the
    // pending edits of the table stay pending. The new idn.
    int AddDiscountClass(const QString &Kind, const QString &Name);
    // Copies percent, price class and validity of every row of the source
    // class to the row of the target class with the same other class; the
    // copies stay pending in cdsTabRabat.
    void CopyDiscountClassRows(const QString &Kind, int Source, int Target);
    // False, after the message "Nie można usunąć tej klasy, gdyż została już
    // przypisana do %d towarów" (or "kontrahentów"), when the class is in use.
    bool CanDeleteDiscountClass(int Idn, const QString &Kind);
    // CanDeleteDiscountClass, the question (Yes default), the delete and the
    // synchronisation; true when the class was deleted.
    bool DeleteDiscountClass(int Idn);
    // Deletes a class no goods or counterparty uses, without questions, and
    // its table rows (a class the matrix added and the user cancelled).
    bool DropUnusedDiscountClass(int Idn);
    // The class's kind and name; false when there is no such class.
    bool DiscountClassInfo(int Idn, QString &Kind, QString &Name) const;

    // ---- price components

    // The three component types (idn, Nazwa) into an in-memory dataset.
    static void FillPriceComponentTypes(TDataSet *DataSet);
    // The goods' tree node when Node is empty ("*|" without a goods row).
    static QString GetGoodsTreeNode(const QString &Goods, const QString &Node = QString());
    // The components of the goods in the price class: its own rows when it
    // has any, else the rows of every branch its tree node starts with;
    // one row per component number, the most specific branch winning.
    static std::vector<TPriceComponent> LoadPriceComponents(const QString &Goods, const QString &TreeNode,
                                                            int PriceClass);
    // The running price from the base, each step to 0,0001 (half away from zero).
    static Currency ApplyPriceComponents(const std::vector<TPriceComponent> &Components, Currency Base);
    static Currency CalcPriceFromComponents(const QString &Goods, const QString &TreeNode, Currency Base,
                                            int PriceClass);

    // ---- writing prices

    // The answers of the yes/no/all questions.
    enum TAnswer : int { ansYes = 0, ansNo = 1, ansYesToAll = 2, ansNoToAll = 3 };
    // Asks the question with "&Tak", "&Nie", "Tak na wszystkie" and "Nie na
    // wszystkie" under the caption; answers the new answer ("Anuluj" keeps
    // Answer). By default the prices' windows' dialog (PriceWindows();
    // without them the screen service asks with yes and no only); tests
    // replace it.
    std::function<int(const QString &Caption, const QString &Question, int Answer)> AskYesNoAll;
    // The price classes the sale prices are computed for (the checked rows
    // of the price classes dictionary after ChooseSalePriceClasses).
    QList<int> SalePriceClasses;
    // 0 at once when PriceClass is not 0; else the list choice with check
    // marks over the price classes: 1 on OK (the checked classes kept in
    // SalePriceClasses, PriceClass the current row's), 2 otherwise.
    int ChooseSalePriceClasses(int &PriceClass);
    // The list choice with check marks over the price classes dictionary
    // (PriceWindows()); true on OK, the dictionary's rows then marked and
    // standing on the chosen class. Without the windows no class is chosen.

    // Sale prices for every goods of a document's positions (idnTowr,
    // towrnazwa, towrsymb) in the chosen classes; errors are shown.
    void NaliczCenySprzedZPozycji(TDataSet *Positions, int Waluta);
    // The walk of NaliczCenySprzedZPozycji after the classes were chosen.
    void CalcSalePricesForPositions(TDataSet *Positions, int Waluta);
    // One goods in every class of SalePriceClasses, until "Nie na wszystkie".
    void CalcSalePricesForGoods(const QString &Question, const QString &Goods, int &Answer, int Waluta);
    // One goods in one class: the price from components over the purchase
    // price in the base currency, written into the goods' sale rows of the
    // class after the question (a row without one gets the price at once).
    void CalcSalePriceForClass(const QString &Question, const QString &Goods, int &Answer, int Waluta,
                               int PriceClass);
    // Sale prices from components for many goods at once, without questions
    // (as after "Tak na wszystkie"), in every class of SalePriceClasses: the
    // server computes each class for all the goods (their components
    // materialised first, then folded in order) and writes the rows that
    // change and the rows that are missing. The rates of the currencies
    // involved are read first (ERateMissing without one). The rows written.
    int WriteSalePricesFromComponents(const QStringList &Goods, int Waluta);
    // The purchase notebook: the positions' net prices as purchase prices in
    // the currency; then a class-1 sale row for goods without sale rows.
    void WritePurchasePrices(TDataSet *Positions, int Waluta);
    // After a purchase document: the positions' prices (after discount per
    // unit unless "Cena_przed_rabatem_do_cen_zakupu") into the purchase rows
    // in the header's currency and the goods' purchase price.
    void WriteCenaZakupuIfZakup(TDataSet *Header, TDataSet *Positions);
    // The positions' net prices as the counterparty's special prices.
    void WriteOfertyPersist(TDataSet *Positions, int Waluta, const QString &KontrGUID);

    // Price decimals of the price list ("CenyPrecision", default 2).
    static int PricePrecision();

private:
    void openDataSets();
    void syncStatements();
    void ensureSalePriceRows(TDataSet *Positions, int Waluta);
    bool confirmPriceChange(const QString &Caption, int &Answer, Currency Stored, Currency New,
                            const QString &Question, double Tolerance);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDCenyRabaty *DCenyRabaty();
