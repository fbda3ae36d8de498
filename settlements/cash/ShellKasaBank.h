#pragma once
// TShellKasaBank: the browse list of cash documents (kinds 20-22) or bank
// statement lines (36-38, 63) from the register's point of view: money in
// on the debit side (WN = CKwota where CWN is 0, MA where it is 1), the
// balance signed the same way, the position "pppp/sss", the number of a
// cash document or the statement's number. Optionally one register and
// one report or statement; unless the user is an administrator, only rows
// of his groups (and of counterparties of his groups or none).

#include "shells/ClientDataSetBrowseShell.h"

#include <QString>
#include <functional>

struct TKasaBankListOptions {
    bool Cash = true;
    int NrKasy = 0;         // 0: every register
    QString NrRaportu;      // empty: every report
    bool Administrator = true;
    QString PersonGUID;
    std::function<QString(const QString &)> Quote;
};

class TKasaBankStatement {
public:
    static QString Build(const TKasaBankListOptions &Options);
};

class TShellKasaBank : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellKasaBank(TComponent *owner = nullptr);

    bool CashMode = true;
    int NrKasy = 0;
    QString NrRaportu;

    [[nodiscard]] TKasaBankListOptions Options() const;
    void GetDefaultSQL(QString &sql) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;
};
