#pragma once
// TZmpoEActions: what the order positions editor does with the copy's
// positions apart from its windows, and the rules of its grid.
//  - The bulk actions act on the positions the server finds ticked (Tag
//    1): the ticks set in the positions dataset reach the copy first.
//    "CALL _po_e_dla_zaznaczonych(action, 'ZM', order, value, all, '', '')"
//    with every value bound; numbers as "%18.6f", dates as yyyy-mm-dd.
//  - Splitting a position, renumbering lp in the dataset's order, dropping
//    the positions without goods (every close of the editor).
//  - The grid's editable columns of a position and the validation texts.

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

class TClientDataSet;
class TDataSet;
class TDZmngE;

class TZmpoEActions {
public:
    // The position's status whose every column is read-only.
    static constexpr int ClosedStatus = 32;
    // The eight calculation kinds in the order of their numbers.
    static const QStringList &CalculationKinds();

    explicit TZmpoEActions(TDZmngE *Module);

    [[nodiscard]] QString OrderGuid() const;
    [[nodiscard]] TDataSet *Positions() const;

    static QString Number(double Value);
    static QString Date(const QDate &Value);

    // The row being edited posted and every pending change (the ticks too)
    // sent to the copy.
    void PostPending();
    // The bulk action with its value; All sends the all flag "1" (else
    // empty). The positions are read again, the current one kept, also
    // after an error (which goes on to the caller).
    void SendTaggedAction(const QString &Action, const QString &Value = {}, bool All = false);
    // A category column 0..4 (counterparty) by the server; 5..9 (goods)
    // written into the ticked rows and posted.
    void SetCategoryColumn(int Column, const QString &Key);
    // lp 1..n in the dataset's order; false (nothing written) when the rows
    // already are numbered so.
    bool RenumberLp();
    // The position becomes Count positions sharing its quantity; 1 or less
    // sends nothing; the list is numbered 1..n after either.
    void Multiply(const QString &Position, int Count);
    // The active values of a category column 0..9 (klucz, Wartość, Opis):
    // 0..4 the counterparties' columns 1..5, 5..9 the goods'.
    static std::unique_ptr<TClientDataSet> CategoryValues(int Column);
    // The VAT rates a position may take (id, short name), in their order.
    static QList<std::pair<int, QString>> VatRates();
    // "DeletePozycjeZPustymIdnTowr" on the server.
    void DeleteEmptyGoods();
    // "Dodaj opakowania zwrotne": a position of quantity 0 for each goods
    // marked as returnable packaging that the order has none of, added by
    // the server; the positions are read again. The number added.
    int AddReturnablePackaging();

    // The grid's rule: the goods symbol, the still-to-realise quantity and
    // the delivery mark are never typed; a closed position (Status 32) is
    // read-only in every column; the amounts the server computes are
    // typed through their dialogs only.
    static bool ColumnEditable(const QString &Field, int Status);
    // "Błędy: \r<errors>\r" then "Ostrzeżenia: \r<warnings>"; empty when
    // both are.
    static QString ValidationText(const QString &Errors, const QString &Warnings);

private:
    TDZmngE *m_module;
};
