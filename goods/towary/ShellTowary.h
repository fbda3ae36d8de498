#pragma once
// TShellTowary: the goods register over TowrNg. Its statement is built in
// three steps each time it opens (GetDefaultSQL, then the view mode, the
// default price class and the translation language, then the filters and
// the row rights); it lists the kinds of cards the visibility settings
// allow, in one of eight view modes. It answers the object-info interface
// for attachments, documents and printouts, and offers the routines
// document positions and grids call (symbol and name for printing, new-card
// defaults, order quantity, weight text, the view-mode list).
//
// Every per-row lookup of the statement (kind and web-status names, VAT,
// discount class, ADR class, record status) is a join on a key, and the
// stock views probe each card's stock rows instead of joining and grouping
// them back, so the first screen comes before the server has read
// every card; the prices, documents and recipes stay index lookups per row.

#include "shells/CategoryBrowseShell.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QStringList>

class QComboBox;
class QPixmap;
class TDataSet;
class TField;

// The view modes of the register (GetViewMode).
enum TTowaryViewMode : int {
    tvmAktywne = 0,
    tvmNaStanie = 1,
    tvmZObrotem = 2,
    tvmNaStanieLubZamowione = 3,
    tvmWycofane = 4,
    tvmWszystkie = 5,
    tvmNieNaStanie = 6,
    tvmBezObrotu = 7,
};
inline constexpr int TowaryViewModeCount = 8;
// The modes the register's view list offers (0..5).
inline constexpr int TowaryListedViewModes = 6;
QString TowaryViewModeCaption(int mode);

// The kinds of cards (usluga).
enum TTowarKind : int {
    tkTowar = 0,
    tkUsluga = 1,
    tkKaucja = 2,
    tkBonus = 3,
    tkOpakowanie = 4,
    tkSrodekTrwaly = 5,
    tkRobocizna = 6,
    tkRobociznaZewn = 7,
    tkZaliczka = 8,
    tkInny = 9,
};

// The settings the goods shells read (path "OPNGINFOPATH", year 0, unless said).
inline const QString TowarySettingsPath = QStringLiteral("OPNGINFOPATH");
struct TTowarySettings {
    bool STWidoczne = false;          // "ST_Widoczne_w_Kart_Towarow"
    bool RobociznaWidoczna = false;   // "Robocizna_Widoczne_w_Kart_Towr"
    int DomyslnaKlasaCen = 1;         // "Domyslna_klasa_cen"
    // A store that cannot be read gives the defaults.
    static TTowarySettings Read();
};

// What the register's statement is built of.
struct TTowaryStatementParts {
    int ViewMode = tvmAktywne;
    int KlasaCen = 1;
    QString Lang = QStringLiteral("pl");
    int Year = 0;
    bool STWidoczne = false;
    bool RobociznaWidoczna = false;
    // The condition on the stock rows (alias P) of modes 1 and 3: the
    // warehouse filter; empty for every warehouse.
    QString StockCondition;
    // The logged person whose groups may see the cards; empty: every card.
    QString RightsPersonGUID;
    // Whether the user may see purchase prices ("cennik|cenyzakupu").
    bool PurchaseVisible = true;
};

// The kinds condition "(T.usluga in (0, 1, 2, 3, 4, 8, 9[, 5][, 6, 7]))".
QString TowaryKindsCondition(bool stWidoczne, bool robociznaWidoczna);
// The view mode's condition on the card and its stock rows; empty for none
// (mode 7 finds the cards without stock rows in the statement's join).
QString TowaryViewCondition(int mode, const QString &stockCondition);
// The row-rights condition on the card's access group for the person.
QString TowaryRightsCondition(const QString &personGUID);
// The price-rights marker filled: for a user who may not see purchase
// prices, the purchase and evidence prices read 0 and the margin counts
// from 0, so they never leave the server.
QString TowaryPriceRights(QString sql, bool purchaseVisible);
// The whole statement without the filters.
QString TowaryStatement(const TTowaryStatementParts &parts);
// The logged person when the row rights hold for the logged user (not an
// administrator, not in the administrator mode); empty otherwise.
QString TowaryRightsPerson();

// The symbol types of document positions (GetTowarSymbolNazwa).
enum TTowarSymbolType : int {
    tstKarta = 0,
    tstProducent = 1,
    tstProducent2 = 2,
    tstKontrahent = 3,
    tstAlternatywny = 4,
};

class TShellTowary : public TCategoryBrowseShell {
    Q_OBJECT
public:
    // The category-column type of goods.
    static constexpr int CatColTyp = 1;
    static inline const QString TranslationLanguageKey = QStringLiteral("Towary tłumaczona na");

    explicit TShellTowary(TComponent *owner = nullptr);

    // The classification node whose cards are listed: those whose tree node
    // begins with it (compared as the server compares texts; "%", "_" and
    // "\" match themselves); empty for every card. Read at each open.
    QString TreeNode;
    // The condition of that node on the cards (alias T); empty for none.
    static QString TreeNodeCondition(const QString &node);

    // The translation language code, read once per process from the
    // settings (its default "pl").
    static QString TranslationLanguage();

    void GetTableNameOf(const QString &sql, QString &name) const override;
    // Step 1: the statement of the current view mode with its markers.
    void GetDefaultSQL(QString &sql) override;
    // Step 2: the category-column items refreshed, the markers filled, the
    // warehouse item offered in modes 1 and 3 only.
    void Data_PrepareSQLBeforeFilter() override;
    // Step 3: the filters (the warehouse item inside the stock test), then
    // the row rights.
    void Data_PrepareSQLAfterFilter() override;
    void GetBeforeOpenSQL(QString &sql) override { sql.clear(); }

    // IObjectInfo (the rest from TCategoryBrowseShell)
    using TClientDataSetBrowseShell::GetTableName;
    [[nodiscard]] QString GetKeyFieldName() const override { return QStringLiteral("GUID"); }
    [[nodiscard]] QString GetTableName() const override { return QStringLiteral("TowrNg"); }

    // ---- class operations

    // The defaults of a new card on the dataset (the fields it has).
    static void InitTowarRecord(TDataSet *dataSet);
    // The symbol and name of goods to print on a position by its symbol
    // type; false (outputs untouched) when nothing was found.
    static bool GetTowarSymbolNazwa(int symbolType, const QString &towarGUID, const QString &kontrGUID,
                                    const QString &platnikGUID, QString &symbol, QString &nazwa);
    // The quantity to order: belowMinimum := minimum - potential > 0; when
    // so and defaultNaZam <> 0, defaultNaZam times the ceiling of the
    // shortage over it; else 0.
    static double CalcOrderQuantity(bool &belowMinimum, double defaultNaZam, double minimum, double potential);
    // A weight in kilograms as the grids show it (the field's plain text
    // when not for display): "" for 0, kilograms from 0.5, grams below.
    static void FormatWeightText(const TField *field, QString &text, bool displayText);
    static QString FormatWeight(double kilograms);
    // The captions of modes 0..5, each item's data its mode; the selected
    // mode's item current.
    static void FillViewModeCombo(QComboBox *combo, int selectedMode);
    // The picture of a stock-grid cell by its exact column name; the
    // picture unchanged when none applies. Answers whether one was set.
    static bool GetTowaryPoGraphic(const QString &columnName, const TDataSet *dataSet, QPixmap &picture);

private:
    class TFilterItem *warehouseItem() const;
};
