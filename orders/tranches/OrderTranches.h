#pragma once
// TOrderTranches: the server steps of the customer's orders of one delivery
// day split into tranches (0 the basic order, 1-3 the later deliveries), in
// the calling order of zelto_transze_tool's keys. The server keeps the
// tranche settings, the quantities' grid and the orders to write in this
// connection's temporary tables between the steps; every value goes to the
// server bound, and the orders are written by the server in one transaction
// (WriteOrders), which judges the rights and the rows again.
// Each call raises the database layer's error with the server's Polish text.

#include "core/DateTime.h"

#include <QString>

#include <memory>

class TClientDataSet;
class TDataSet;

class TOrderTranches {
public:
    static constexpr int TrancheCount = 4;
    // The message of a day with nothing changed.
    static inline const QString NothingChanged = QStringLiteral("Brak zmodyfikowanych pozycji");

    TOrderTranches(QString KontrGUID, TDateTime Date);

    [[nodiscard]] const QString &KontrGUID() const { return m_kontr; }
    [[nodiscard]] TDateTime Date() const { return m_date; }
    void SetKontrGUID(const QString &Guid) { m_kontr = Guid; }
    void SetDate(TDateTime Date) { m_date = Date; }

    // "CALL zelto_transze_tool(?, ?, ?, ?, '', '')" for the key with the
    // counterparty, the date as 'yyyy-mm-dd' and the order GUID; executed
    // when asked. Answers the statement's text.
    QString CallTranchesTool(const QString &Key, bool Execute, const QString &OrderGUID = QString()) const;

    // ZM_INIT and ZM_TRANSZE_INIT, then the tranche settings (the caller
    // owns them; Active, MagazynWys and AkwizytorGUID editable).
    std::unique_ptr<TClientDataSet> OpenSettings() const;
    // The settings rows the user changed written back (RecordChanged 1),
    // then ZM_TRANSZE_AFTER_APPLY, which stores them.
    void ApplySettings(TDataSet *Settings) const;
    // ZM_BUILD_EDITOR, then the quantities' grid (the caller owns it).
    std::unique_ptr<TClientDataSet> OpenEditor() const;
    // Every row of the grid written back by its ID (rows added by the user
    // inserted), then ZM_EDITOR_AFTER_APPLY, which checks them.
    void ApplyEditor(TDataSet *Editor) const;
    // ZM_BUILD_ZMPO, then the changed lines of every order (the caller owns
    // them): empty when nothing changed.
    std::unique_ptr<TClientDataSet> BuildOrders() const;
    // The orders to write ("select * from t_zm_transze_zmng where deleted = 0").
    [[nodiscard]] std::unique_ptr<TClientDataSet> OpenOrders() const;
    // The changed lines of one order (ZM_ZMPO_CHANGED with its GUID).
    [[nodiscard]] std::unique_ptr<TClientDataSet> ChangedPositions(const QString &OrderGUID) const;
    // The orders written by the server in one transaction (ZM_ZMPO_APPLY):
    // one row per order with its number and IsApplied 1.
    std::unique_ptr<TClientDataSet> WriteOrders() const;

    // The grid's row of the goods whose cell in the tranche holds no
    // quantity and no recipe (the grid is positioned on it); false when
    // there is none (the position is kept).
    static bool FindFreeEditorRow(TDataSet *Editor, const QString &IdnTowr, int Tranche);
    // A new row of the goods: the next ID, unit, names, a new GUID and the
    // tranche number in each tranche; posted, current.
    static void AppendEditorRow(TDataSet *Editor, const QString &IdnTowr, const QString &Symbol, const QString &Name,
                                int Unit);
    // The name of a column of the tranche ("tr2_ilosc").
    static QString TrancheColumn(int Tranche, const QString &Suffix);

    // The customers a tranche order may be made for (GUID, symbol, nazwa,
    // NazwaMiasta), by symbol.
    [[nodiscard]] static std::unique_ptr<TClientDataSet> OpenCustomers();
    // The warehouses (IdnMagazynu, Opis) and the sales agents (GUID, Nazwa).
    [[nodiscard]] static std::unique_ptr<TClientDataSet> OpenWarehouses();
    [[nodiscard]] static std::unique_ptr<TClientDataSet> OpenAgents();
    // The recipes that produce the goods (GUID, symbol, Nazwa), by symbol.
    [[nodiscard]] static std::unique_ptr<TClientDataSet> OpenRecipes(const QString &IdnTowr);
    // The goods' own name for the counterparty (its offer's), empty without one.
    [[nodiscard]] static QString CounterpartyGoodsName(const QString &IdnTowr, const QString &KontrGUID);
    // The goods that stand (GUID, symbol, nazwa, jednostka), by symbol.
    [[nodiscard]] static std::unique_ptr<TClientDataSet> OpenGoods();

private:
    QString m_kontr;
    TDateTime m_date;
};
