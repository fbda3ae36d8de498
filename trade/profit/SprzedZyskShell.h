#pragma once
// TSprzedZyskShell: the sales profit statement. One row per group (a
// counterparty, goods item, goods classification node, supplier, salesman,
// region, postal code or its prefix, route, responsible person or
// voivodeship) with the number of transactions, quantity, weight, stock
// value A, net sales value B, profit C = B - A, mark-up C/A and margin C/B,
// and their totals. Sales positions count (kinds 0, 1, 2, 3, 4, 50, 80, 85,
// 90, 105) and the positions of goods issues (kind 10) already taken over by
// an invoice; a return line (negative net value) lowers the profit.
//
// The statement may be restricted to one group value (FilterKind and
// FilterValue, written through the connection's escaping) and to a period
// of the positions' entry dates. Row rights: unless the user is an
// administrator, the settings "UprawnieniaDoZapisow_w_towarach" and
// "UprawnieniaDoZapisow_w_Obrotach" keep the goods and the documents of the
// user groups of the session's person; the server names that person
// (_sys_session_person), so no value of the station widens the rows.
// Profit right: the statement is the profit itself, so it yields no row
// unless the session's person holds "Pole_Zysk_visible" above 0, a rule the
// server evaluates in the statement (_sys_right_level); the windows refuse
// before that with ProfitRefusal.

#include "shells/ClientDataSetBrowseShell.h"

#include "core/DateTime.h"
#include "core/Variant.h"

class TJSQLClientDataSet;

class TSprzedZyskShell : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    enum TGrouping : int {
        zgKontrahenci = 1, zgTowary = 2, zgKlasyfikacja = 3, zgDostawcy = 4, zgHandlowcy = 5, zgRegion = 6,
        zgKodPocztowy = 7, zgTrasa = 8, zgOdpowiedzialny = 9, zgWojewodztwo = 10
    };
    // The groupings' names as the window offers them, index = grouping - 1.
    static const QStringList &GroupingNames();
    // The settings (year 0, "OPNGINFOPATH").
    static inline const QString ByWzDateSetting = QStringLiteral("Zestawienie_Sprzedaz_Wg_daty_WZ");
    static inline const QString GoodsRightsPlaceholder = QStringLiteral("____uprawnienieTowrNg____");
    static inline const QString DocumentRightsPlaceholder = QStringLiteral("____uprawnienieOPNG____");
    static inline const QString ProfitRightKey = QStringLiteral("Pole_Zysk_visible");
    static inline const QString ProfitRefusal = QStringLiteral("Brak uprawnienia \"Pole_Zysk_visible\"");
    // Whether the logged user may see profit: an administrator, or a level
    // of ProfitRightKey above 0 (never without a user).
    static bool ProfitVisible();

    // Makes the statement's dataset "FcdsSprzedZysk" (owned by the shell)
    // on the program's connection and sets the shell up over it.
    explicit TSprzedZyskShell(TComponent *owner = nullptr);

    int Grouping = zgKontrahenci;
    int FilterKind = 0;
    Variant FilterValue;
    // The period of the positions' entry dates (0: open-ended).
    TDateTime DateFrom = 0, DateTo = 0;
    // The postal-code prefix length of grouping 7 (0: the whole code).
    static int &ZipCodePrefixLength();

    TJSQLClientDataSet *StatementDataSet() const { return m_dataSet; }
    // The group column LayoutColumns chose; the window labels its chart with it.
    QString GroupFieldName;

    // The statement of the grouping and restriction, with the rights
    // placeholders and without the period.
    void GetDefaultSQL(QString &sql) override;
    // The rights placeholders replaced, the restriction and the period added.
    void Data_PrepareSQLAfterFilter() override;
    void OpenData() override;
    void DataSetAfterOpen(TDataSet *dataSet) override;

    // The group column first, visible and labelled; the other groupings'
    // columns hidden. Called after each open.
    void LayoutColumns();
    // A short text of the restriction ("" without one or without a
    // connection); the window joins its title and this with " dla ".
    QString FilterDescription() const;

    // The group column's expression of a grouping (also the restriction's).
    static QString GroupExpression(int grouping);
    // The percent text of a mark-up or margin: "-" for none, "N/A" beyond
    // 10000 in either direction, else the value as "0.00 %".
    static QString PercentText(const Variant &value);

private:
    void addSums();
    TJSQLClientDataSet *m_dataSet = nullptr;
    bool m_fieldsMade = false;
};
