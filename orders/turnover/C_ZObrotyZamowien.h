#pragma once
// TShellZObrotyZamowien: the order turnover, one row per position of an
// order's current version with a quantity: its order, goods, counterparty,
// the quantities ordered, realised and open on the customer side (issue
// positions), the supplier side (receipts) and of offers, and the date and
// number of the latest goods receipt that realised it.
// Views: 0 every position, 1 the open ones (the realised quantity short by
// more than 0.00001), 2 the open ones of supplier orders (kinds 28, 74), 3
// those of customer orders (27, 52). A mode limits the rows to one
// counterparty (1) or one goods item (2).
// The server decides within the statement: the purchase prices of supplier
// positions read 0 for a session person at level 0 of
// "GlobWidocznoscCenZakupu", and only orders of the person's groups (or of
// no group) are listed to a person who is not an administrator.

#include "shells/ClientDataSetBrowseShell.h"

#include <QStringList>

class TJSQLClientDataSet;

class TShellZObrotyZamowien : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    enum TMode : int { zmAll = 0, zmKontrah = 1, zmTowar = 2 };
    static inline const QString PriceRightKey = QStringLiteral("GlobWidocznoscCenZakupu");
    static const QStringList &ViewNames();

    explicit TShellZObrotyZamowien(TComponent *owner = nullptr);

    int Mode = zmAll;
    QString KontrGUID, TowarGUID;

    void GetDefaultSQL(QString &sql) override;
    void Data_PrepareSQLBeforeFilter() override;
    void Data_PrepareSQLAfterFilter() override;
    // The columns' labels and widths; the keys hidden.
    void DataSetAfterOpen(TDataSet *dataSet) override;

    // The view's condition ("" for view 0).
    static QString ViewCondition(int View);
    // The mode's condition (the keys as escaped literals; a goods item's
    // mode with a counterparty too when one is kept).
    [[nodiscard]] QString ModeCondition() const;
    void ShowForKontrah(const QString &Kontr);
    void ShowForTowar(const QString &Towar);
};

// The statement's dataset and shell for one window (both owned).
class TZObrotyZamowienData {
public:
    TZObrotyZamowienData();
    ~TZObrotyZamowienData();
    TJSQLClientDataSet *DataSet() const { return m_data.get(); }
    TShellZObrotyZamowien *Shell() const { return m_shell.get(); }

private:
    std::unique_ptr<TJSQLClientDataSet> m_data;
    std::unique_ptr<TShellZObrotyZamowien> m_shell;
};
