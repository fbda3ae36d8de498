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
    // The rows of a printout: "RV.print.select.np" (document × rate),
    // "RV.select.print.columns" (a column pair a rate), and the per-rate
    // sums of the last statement ("RV.print.select.np.footer").
    std::unique_ptr<TClientDataSet> PrintRows(const QString &ActionKey);
    std::unique_ptr<TClientDataSet> FooterSums();
    // The session's register tables dropped on the server.
    void Clear();

    const QString &Register() const { return m_register; }
    const QString &FilterText() const { return m_filter; }

private:
    TSQLConnection *m_connection;
    std::unique_ptr<TJSQLClientDataSet> m_cds, m_lines;
    std::unique_ptr<TShellRejestrVat2> m_shell;
    QString m_register, m_filter;
};

// The register's printouts: the code of the report menu, its entry, the
// statement it prints (empty: the grid itself), the report's name, the
// extra value it gets and the columns it prints.
struct TVatRegisterPrint {
    int Code = 0;
    QString Caption;
    QString ActionKey;
    QString ReportName;
    QString Extra;
    QStringList Columns;
    bool Archival = false;   // only with "Pokazuj wydruki rejestrvat dla 2010"
};
const QList<TVatRegisterPrint> &VatRegisterPrints();
const TVatRegisterPrint *VatRegisterPrint(int Code);
// Shows the printout's columns (titled) and hides the others.
void PresentVatRegisterPrint(const TVatRegisterPrint &Print, TDataSet *Rows);

// The firm's VAT registers for a choice (idn, symbol, nazwa), in their order.
std::unique_ptr<TClientDataSet> VatRegistersList(TSQLConnection *connection);

class TFilterConteners;
// The conditions of the trade register's VAT filters (data_vat, datawystaw,
// datawplywu, rodzaj, kontrGUID, magazyn), the active ones only.
TVatRegisterFilter VatRegisterFilterOf(TFilterConteners *Filters);
