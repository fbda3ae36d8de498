#pragma once
// TFDBCGoodsRegister: the browse window of the goods node (1100) until the
// goods register window comes: the dictionaries' register window over the
// goods register's shell, with the commands on the current goods of the
// goods data module under "Dane" and the grid's menu: its sales prices net
// and gross, the multi-price editor of the goods or of the view, its
// hierarchical discounts and price components, the stock per
// warehouse, the shortage list of a warehouse, substitutes (listed with
// stock, edited, added by choosing the other goods), unit converters,
// instances and their notes, the stock per warehouse over a period,
// cloning (once or many times), the server's card calculation and the
// exchange with the outside warehouse system; the turnover of the current
// goods and the stock statements computed from the warehouse movements
// (all stock, chosen warehouses, negative stock on days).

#include "dictionaries/FDBCSlowniki.h"

class TDTowary;

class TFDBCGoodsRegister : public TFDBCSlowniki {
    Q_OBJECT
public:
    explicit TFDBCGoodsRegister(IDBPlacesPersistant *place, QWidget *owner = nullptr);

    // The current row's key and symbol; empty without one.
    [[nodiscard]] QString CurrentKey() const;
    [[nodiscard]] QString CurrentSymbol() const;

    QAction *ActionCennik, *ActionEECeny, *ActionCenyWidoku, *ActionRabaty, *ActionSkladoweCen, *ActionStany, *ActionBraki, *ActionZamienniki, *ActionDodajZamiennik,
        *ActionPrzeliczniki, *ActionInstancje, *ActionUwagiTerminala, *ActionStanWOkresie, *ActionKlonuj,
        *ActionKlonujWiele, *ActionKalkulacja, *ActionEksportSilosy, *ActionImportSilosy, *ActionObroty, *ActionZysk,
        *ActionStanWszystkich, *ActionStanyMagazynow, *ActionStanyUjemne;
    // The current stock and price-list statements.
    QAction *ActionAktualnyStan, *ActionAktualnyStanWgDrzewa, *ActionZestawienieCennikow;
    // "Oferty cenowe towaru...": the offers of the current goods (TEOfertyDlg).
    QAction *ActionOferty;

    // The commands, callable without the menus (tests and other windows).
    void ShowCennik();
    // The multi-price editor of the current goods, and of the goods of the
    // view (those under the register's classification node).
    void EditCennik();
    void ShowCenyWidoku();
    // The discounts editor of the current goods; its price components.
    void ShowRabaty();
    void ShowSkladoweCen();
    void ShowStany();
    void ShowBraki();
    void EditZamienniki();
    void AddZamiennik();
    void EditPrzeliczniki();
    void ShowInstancje();
    // Asks for the period and warehouses, then the goods item's stock per
    // warehouse in its window (Shift+F7).
    void ShowStanWOkresie();
    void Clone(int copies);
    void RunKalkulacja();
    // The stock statements computed from the warehouse movements.
    void ShowStanWszystkich();
    void ShowStanyMagazynow();
    void ShowStanyUjemne();
    void ShowAktualnyStan();
    void ShowAktualnyStanWgDrzewa();
    // Needs the right "ZS_CENNIK".
    void ShowZestawienieCennikow();

private:
    QAction *addRowAction(const QString &text, void (TFDBCGoodsRegister::*run)(), bool needsRow = true);
    // The register read again and placed on the key.
    void refreshOn(const QString &key);
    QString caption(const QString &what) const;
};
