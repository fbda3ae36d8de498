#pragma once
// A VAT register as the server states it (erp_vat_tools 'RV.*'): the
// documents of one register with their amounts, their lines by VAT rate,
// the document × rate rows and the per-rate sums of the row-wise
// printouts, and the column-wise rows. The register's conditions travel as
// typed values (TVatRegisterFilter::Text), which the server reads one by
// one; no condition is ever statement text. The server keeps the register's
// tables for the session until Clear.

#include "shells/ClientDataSetBrowseShell.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QString>

#include <memory>

class TClientDataSet;
class TDataSet;
class TJSQLClientDataSet;
class TSQLConnection;

// The conditions of a register; empty members do not narrow it.
struct TVatRegisterFilter {
    QDate VatFrom, VatTo;             // the VAT date
    QDate IssuedFrom, IssuedTo;       // the issue date
    QDate ReceivedFrom, ReceivedTo;   // the receipt date
    QString Counterparty;             // the counterparty's GUID
    QList<int> Kinds;                 // document kinds
    int Warehouse = -1;               // zmagazynu + domagazynu
    QString InternalNumber;           // nrwewn

    // "key=value" pairs joined by ';' as the server reads them.
    QString Text() const;
    // The conditions as a printout names them, a line each ("Data VAT: od
    // 2026-05-01 do 2026-05-31").
    QStringList Description() const;
    // The VAT month of the date.
    static TVatRegisterFilter Month(const QDate &day);
};

// A number as the register prints it: the document's number in capitals,
// or for a number holding "ANUL" (any case) "A/" and the corrected
// document's number in capitals.
QString VatRegisterDocumentNumber(const QString &Number, const QString &CorrectedNumber);

// The documents shell: one row a document of the register.
class TShellRejestrVat2 : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellRejestrVat2(TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
    // The statement of an action over the register and conditions.
    static QString Statement(const QString &ActionKey, const QString &Register, const QString &Filter);

    QString RegisterId;   // a register's idn, or "S" / "Z" for every sales / purchase register
    QString FilterText;
    QString ActionKey = QStringLiteral("RV.print.select.n");   // the statement the shell reads

protected:
    // Polish titles, amounts with their grosze, technical columns hidden.
    void DataSetAfterOpen(TDataSet *dataSet) override;
};

// One register over the program's connection: the documents shell and the
// statements of the printouts (all on the same session, so they read the
// tables the documents statement made).
class TVatRegister {
public:
    explicit TVatRegister(TSQLConnection *connection);
    ~TVatRegister();

    TShellRejestrVat2 *Documents() const { return m_shell.get(); }
    TClientDataSet *Lines() const;   // the rate lines of every document (IdnOper = the document's GUID)

    // Opens the register (0 / empty: "Nie wybrano rejestru VAT" and false);
    // true when it has documents. The lines are read with it.
    bool OpenRegister(const QString &Register, const TVatRegisterFilter &Filter, QString *Message = nullptr);
    // The documents and lines read again.
    void Refresh();
    // The shell of a printout's statement over the register's conditions,
    // read when a presenter opens it (one a register, owned by it).
    TShellRejestrVat2 *PrintShell(const QString &ActionKey);
    // The session's register tables dropped on the server.
    void Clear();

    const QString &Register() const { return m_register; }
    const QString &FilterText() const { return m_filter; }
    const TVatRegisterFilter &Conditions() const { return m_conditions; }

private:
    TSQLConnection *m_connection;
    std::unique_ptr<TJSQLClientDataSet> m_cds, m_lines;
    std::unique_ptr<TShellRejestrVat2> m_shell;
    std::unique_ptr<TJSQLClientDataSet> m_printCds;
    std::unique_ptr<TShellRejestrVat2> m_printShell;
    QString m_register, m_filter;
    TVatRegisterFilter m_conditions;
};

// The register's printouts: the code of the report menu, its entry, the
// statement it prints (empty: the grid itself; "RV.print.select.np" one row
// a document and rate, "RV.select.print.columns" a column pair a rate), the
// scenario that prints it and the first option it gets.
struct TVatRegisterPrint {
    int Code = 0;
    QString Caption;
    QString ActionKey;
    QString ReportName;
    QString Extra;
    bool Archival = false;   // only with "Pokazuj wydruki rejestrvat dla 2010"
};
const QList<TVatRegisterPrint> &VatRegisterPrints();
const TVatRegisterPrint *VatRegisterPrint(int Code);

// The firm's VAT registers for a choice (idn, symbol, nazwa), in their order.
std::unique_ptr<TClientDataSet> VatRegistersList(TSQLConnection *connection);

class TFilterConteners;
// The conditions of the trade register's VAT filters (data_vat, datawystaw,
// datawplywu, rodzaj, kontrGUID, magazyn), the active ones only.
TVatRegisterFilter VatRegisterFilterOf(TFilterConteners *Filters);
