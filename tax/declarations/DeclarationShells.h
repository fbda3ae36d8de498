#pragma once
// The declaration registers and their e-documents as the tax windows read
// them: the browse shells of the VAT-UE and JPK_V7 registers (the rows of
// the active fiscal year with the e-document's status as "eStatus"), the
// edit shell base that keeps a sent declaration's edits in the client, and
// the server calls that make a new declaration.

#include "shells/ClientDataSetBrowseShell.h"

#include <QString>

class TJSQLClientDataSet;
class TSQLConnection;

// The e-document status of a declaration ('' without an e-document), and
// its e-document's idn (0 without one).
QString DeclarationEStatus(const QString &guid);
int DeclarationEDocIdn(const QString &guid);

// A register of declarations of one table: its statement joins the
// e-document status and keeps to the fiscal year (the active one of the
// bookkeeping, or the calendar year); a declaration belongs to the year
// that holds the first day of its month or of its quarter's first month.
class TShellDeklRegister : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    // Table: one of the declaration tables; Columns: the list after the
    // marks and the status (the register's own).
    TShellDeklRegister(const QString &table, const QString &columns, TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
    // Sets the shell over its dataset on the connection, checked rows in
    // "tb_" + the table.
    void SetupOn(TJSQLClientDataSet *cds, TSQLConnection *connection);
    // The statement for a fiscal year (its lata_obrachunkowe idn).
    static QString RegisterStatement(const QString &Table, const QString &Columns, int Year);
    const QString Table;   // the declaration table

protected:
    // The register's columns as a user reads them: Polish titles, the
    // purpose and kind as texts, the keys and technical columns hidden.
    void DataSetAfterOpen(TDataSet *dataSet) override;

private:
    QString m_columns;
};

// TShellEDekl: the edit shell of a declaration. After every record action
// it reads the declaration's e-document status: SENT, CONFIRM, PDF or UPO
// switch its skip-apply flag on (edits stay in the client; the server
// refuses them anyway), any other switches it off. OwnerField names the
// column holding the GUID of the declaration whose status decides (an
// attachment's "deklGUID"); empty: the row's own GUID.
class TShellEDekl : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    TShellEDekl(const QString &Statement, QString OwnerField = QString(), TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override { sql = m_statement; }
    void SetupOn(TJSQLClientDataSet *cds, TSQLConnection *connection, const QString &alias);
    // The check itself (also after the hook).
    void CheckReadOnly();

protected:
    void DoAfterRecordAction() override;

private:
    QString m_statement;
    QString m_ownerField;
};

// New declarations on the server. VAT-UE: 'vatUE.data.insert'; the answer
// is the server's Msg ('OK' when made). JPK_V7: 'jpkv7.data.insert'; raises
// the server's refusal.
QString InsertVatUeDeclaration(const QString &guid, int year, int month, const QString &formCode, int kind,
                               const QString &sourceGuid);
void InsertJpkV7Declaration(const QString &guid, int year, int month, int purpose, int kind, const QString &reason);
// Whether an undeleted first filing of the period exists (JPK_V7), and how
// many first filings of later periods.
int JpkV7FirstFilings(int year, int month);
int JpkV7LaterFirstFilings(int year, int month);
// "Przypisz Nr UPO": the receipt's number that came by mail becomes the
// JPK_V7 declaration's reference number on one line, and its history says
// who set it (e_doc_tools 'assign.upo'); raises the server's refusal.
void AssignJpkV7Receipt(const QString &guid, const QString &number);
// The form version of a VAT-family declaration (100 × year + month of its
// form's first day; 0 without a form row). Table: zelto_dekl_jpkv7 or
// zelto_dekl_vat7 (any other: 0).
int DeclarationFormVersion(const QString &table, const QString &guid);
// The JPK_V7 editor of a form version: 202010 and 202201 have one (202602,
// schema (3), takes 202201's); any other none (empty).
QString JpkV7EditorFor(int version);
// The server's calculation of a JPK_V7 declaration of a form version
// ("jpkv7.data.calc.202010" / ".202201"): its positions from the period's
// documents and the cells the user stated.
void CalculateJpkV7(const QString &guid, int editorVersion);
// Versions of a declaration's e-document not sent yet (CREATE, SIGN)
// dropped, its status emptied, so that a changed declaration is generated
// again (e_doc_tools 'drop.unsent.versions').
void DropUnsentVersions(const QString &guid);
// The records of a JPK_V7 declaration's month as its file states them,
// prepared in the session for the register views (part 1 sales in t_vat_s,
// 2 purchases in t_vat_z).
void PrepareJpkV7Records(const QString &guid, int part);
