#pragma once
// TPurchasePriceNotebook: the list of the purchase price notebook of one
// purchase document (invoice or goods receipt). One row per goods of the
// document: the quantity summed and the net price after discount as the
// server rounds Σwartnet/Σilosc to the grosz, beside the purchase price
// list's price in the document's currency; the user sets the price to write
// ("cenanet") and checks the rows that are written.


#include <QString>

#include <functional>
#include <memory>

class TClientDataSet;
class TDataSet;
class TDCenyRabaty;

class TPurchasePriceNotebook {
public:
    TPurchasePriceNotebook();
    ~TPurchasePriceNotebook();

    // Reads the document's rows, currency and counterparty once, then builds the list.
    void Load(const QString &DocumentGuid);
    // Builds the list anew from the rows read by Load: the price list is read
    // again, every row is checked and every set price is the document's price.
    void Refresh();
    // The checked rows into the purchase price list / the counterparty's
    // offer; the list's filter is removed and its current row restored
    // afterwards, also when the write fails.
    void WriteToPurchasePriceList();
    void WriteToOffer();
    // Sets "Checked" of the current row and moves to the next one.
    void Tag(bool Checked);

    // The prices module that writes; the program's (DCenyRabaty) when not set.
    TDCenyRabaty *Prices = nullptr;

    TClientDataSet *List() const { return m_list.get(); }
    int Waluta() const { return m_waluta; }
    const QString &KontrGuid() const { return m_kontrGuid; }

private:
    void writeChecked(const std::function<void(TDataSet *)> &Write);

    std::unique_ptr<TClientDataSet> m_rows;
    std::unique_ptr<TClientDataSet> m_list;
    int m_waluta = 0;
    QString m_kontrGuid;
};
