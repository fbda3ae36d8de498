/*
 * Builds the register statement, dresses its columns for the user and wraps the server procedures
 * that create, calculate and change declarations. Server access goes through ConnectSupport(): the
 * status and idn lookups accept a null connection, the other functions expect one to exist. For an
 * edit shell, a record action leads through DoAfterRecordAction to CheckReadOnly, which asks
 * DeclarationEStatus and sets the skip-apply flag. For JPK_V7, the number from
 * DeclarationFormVersion is what JpkV7EditorFor and CalculateJpkV7 choose by.
 */
#include "tax/declarations/DeclarationShells.h"

#include "tax/declarations/EDocText.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "sorvan/FiscalYear.h"

#include <QDate>

// An empty result also stands for an empty GUID or no connection, so a caller cannot tell these
// from a declaration without an e-document.
QString DeclarationEStatus(const QString &guid)
{
    QString status;
    if (IConnectSupport *work = ConnectSupport(); work && !guid.isEmpty()) {
        TParams p;
        p.CreateParam(ftString, QStringLiteral("g")).SetValue(guid);
        work->GetString(QStringLiteral("select status as eStatus from e_doc_ng edn  where edn.Src_GUID = :g "),
                        QStringLiteral("eStatus"), status, &p);
    }
    return status;
}

// Works like DeclarationEStatus: without a GUID or a connection no query is run and the result
// stays 0.
int DeclarationEDocIdn(const QString &guid)
{
    int idn = 0;
    if (IConnectSupport *work = ConnectSupport(); work && !guid.isEmpty()) {
        TParams p;
        p.CreateParam(ftString, QStringLiteral("g")).SetValue(guid);
        work->GetInteger(QStringLiteral("SELECT idn FROM e_doc_ng WHERE src_guid = :g "), QStringLiteral("idn"), idn, &p);
    }
    return idn;
}

TShellDeklRegister::TShellDeklRegister(const QString &table, const QString &columns, TComponent *owner)
    : TClientDataSetBrowseShell(owner), Table(table), m_columns(columns)
{
    setObjectName(QStringLiteral("ShellDekl_") + table);
}

// Both joins are LEFT joins, so a declaration without an e-document is still listed, with a null
// eStatus. RodzajDekl = 1 means miesiac is a month; otherwise it is a quarter and 3*miesiac - 2
// gives its first month: quarter 2 becomes April, quarter 4 October. A quarter therefore belongs
// to the fiscal year in which it starts, even if it ends in the next one.
QString TShellDeklRegister::RegisterStatement(const QString &Table, const QString &Columns, int Year)
{
    const QString joins =
        QStringLiteral(" FROM %1 v LEFT JOIN e_doc_ng edn  ON edn.Src_GUID = v.GUID LEFT JOIN slowniki_pierwotne sp ON "
                       "sp.Value = edn.status AND sp.Slownik_GUID = 'eDeklaracjeStatus' ")
            .arg(Table);
    // The fiscal year's bounds; a year the bookkeeping does not define is
    // the calendar year.
    const QString firstDay = QStringLiteral(
        "IF( v.RodzajDekl=1, DATE(CONCAT(v.Rok, '-', v.miesiac, '-01')), DATE(CONCAT(v.Rok, '-', 3*v.miesiac - 2, '-01')) )");
    // The first arg call fills %1 to %3 together and leaves %4, which the second replaces in all
    // four places. Columns must not contain a percent sign followed by a digit, since the second
    // call would take that for a marker.
    return QStringLiteral("SELECT \"0\" AS checked, sp.DisplayValue AS eStatus, %1%2 WHERE v.deleted = 0 AND "
                          "(%3 BETWEEN IFNULL((SELECT fk.dataBO FROM lata_obrachunkowe fk WHERE fk.idn = %4), '%4-01-01') "
                          "AND IFNULL((SELECT fk.dataBZ FROM lata_obrachunkowe fk WHERE fk.idn = %4), '%4-12-31')) "
                          "ORDER BY v.rok, v.miesiac ")
        .arg(Columns, joins, firstDay)
        .arg(Year);
}

// Runs after the base class's own handling. All fields are hidden first and the known ones shown
// again, so a column newly added to a register stays hidden until it is given a title here.
void TShellDeklRegister::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    if (!dataSet)
        return;
    const bool jpk = Table == QStringLiteral("zelto_dekl_jpkv7");
    static const QList<QPair<const char *, const char *>> titles = {
        {"eStatus", "e-Status"}, {"rok", "Rok"}, {"miesiac", "M-c / kwart."}, {"RodzajDekl", "Rodzaj"},
        {"CelZlozenia", "Cel złożenia"}, {"KodFormularza", "Kod form."}, {"DocumentID", "Nr ref. UPO"},
        {"LastUpdate", "Zmieniono"}, {"przyczyna_ORD_ZU", "Uzasadnienie korekty"}};
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        dataSet->Fields()[i]->SetVisible(false);
    // FindField lets one list serve registers with different columns: a title whose column is
    // absent is passed over.
    for (const auto &[name, title] : titles)
        if (TField *f = dataSet->FindField(QString::fromLatin1(name))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(title));
        }
    if (TField *f = dataSet->FindField(QStringLiteral("eStatus")))
        f->SetDisplayWidth(28);
    // The mark column is not in the titles list, so it has to be made visible separately after the
    // general hiding.
    if (TField *f = dataSet->FindField(QStringLiteral("checked")))
        f->SetVisible(true), f->SetDisplayLabel(QStringLiteral("Zazn."));
    // Only the displayed text changes, the field keeps its number: 1 is a first filing, 2 a
    // correction, and other values show as blank.
    if (TField *f = dataSet->FindField(QStringLiteral("CelZlozenia")))
        f->OnGetText = [](TField *field, QString &text, bool) {
            const int v = field->AsInteger();
            text = v == 1 ? QStringLiteral("Złożenie deklaracji") : v == 2 ? QStringLiteral("Korekta deklaracji") : QString();
        };
    // The lambda outlives this method, so jpk is captured by value. The same number reads
    // differently by table: 1 is "JPKV7" in the JPK_V7 register and "miesięczna" elsewhere, any
    // higher value "JPKVK" or "kwartalna", and zero or less is blank.
    if (TField *f = dataSet->FindField(QStringLiteral("RodzajDekl")))
        f->OnGetText = [jpk](TField *field, QString &text, bool) {
            const int v = field->AsInteger();
            text = v <= 0 ? QString()
                          : jpk ? (v == 1 ? QStringLiteral("JPKV7") : QStringLiteral("JPKVK"))
                                : (v == 1 ? QStringLiteral("miesięczna") : QStringLiteral("kwartalna"));
        };
}

// The active year is read each time the statement is asked for, so a change of year shows when the
// default SQL is next requested.
void TShellDeklRegister::GetDefaultSQL(QString &sql) { sql = RegisterStatement(Table, m_columns, ActiveFiscalYear()); }

// The connection is set before Setup receives the inner SQL dataset. The alias "v" must match the
// one RegisterStatement gives the declaration table, and "checked" the column it selects. For
// zelto_dekl_jpkv7 the marks go to "tb_zelto_dekl_jpkv7".
void TShellDeklRegister::SetupOn(TJSQLClientDataSet *cds, TSQLConnection *connection)
{
    cds->SetSQLConnection(connection);
    Setup(cds, cds->GetSQLDataSet(), kkPlain, QStringLiteral("v"), QStringLiteral("GUID"));
    CheckFieldName = QStringLiteral("checked");
    CheckedTableName = QStringLiteral("tb_") + Table;
    LogActions = true;
}

TShellEDekl::TShellEDekl(const QString &Statement, QString OwnerField, TComponent *owner)
    : TClientDataSetBrowseShell(owner), m_statement(Statement), m_ownerField(std::move(OwnerField))
{
}

// The alias comes from the caller because the statement does too; it has to be the one that
// statement uses for the edited table.
void TShellEDekl::SetupOn(TJSQLClientDataSet *cds, TSQLConnection *connection, const QString &alias)
{
    cds->SetSQLConnection(connection);
    Setup(cds, cds->GetSQLDataSet(), kkGenerated, alias, QStringLiteral("GUID"));
}

// Queries the status anew on each call instead of keeping it, so a status changed on the server is
// noticed at the next record action. With no open dataset the flag keeps its former value. Without
// an owner field the row's KeyFieldName is used; a column that is not found leaves the GUID empty,
// and so the status too.
void TShellEDekl::CheckReadOnly()
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active())
        return;
    QString guid;
    if (TField *f = ds->FindField(m_ownerField.isEmpty() ? KeyFieldName : m_ownerField))
        guid = f->AsString();
    SetSkipApply(EDoc::IsProtectedStatus(DeclarationEStatus(guid)));
}

// The base class finishes its own work first, then the flag is set for the record that is now
// current.
void TShellEDekl::DoAfterRecordAction()
{
    TClientDataSetBrowseShell::DoAfterRecordAction();
    CheckReadOnly();
}

// Unlike the JPK_V7 insert, the outcome comes back as a row: its Msg is returned as it stands. An
// empty string means the procedure gave no row, so success has to be tested by the text and not by
// emptiness.
QString InsertVatUeDeclaration(const QString &guid, int year, int month, const QString &formCode, int kind,
                               const QString &sourceGuid)
{
    IConnectSupport *work = ConnectSupport();
    TParams p;
    p.CreateParam(ftString, QStringLiteral("r")).SetValue(QString::number(year));
    p.CreateParam(ftString, QStringLiteral("m")).SetValue(QString::number(month));
    p.CreateParam(ftString, QStringLiteral("g")).SetValue(guid);
    p.CreateParam(ftString, QStringLiteral("k")).SetValue(formCode);
    p.CreateParam(ftString, QStringLiteral("d")).SetValue(QString::number(kind));
    p.CreateParam(ftString, QStringLiteral("s")).SetValue(sourceGuid);
    QString msg;
    auto ds = work->OpenQueryOwned(
        QStringLiteral("CALL e_dekl_vatUE_tools('vatUE.data.insert', :r, :m, :g, @_eDeklContent, :k, :d, :s)"), &p);
    if (ds && !ds->IsEmpty())
        msg = ds->FieldByName(QStringLiteral("Msg"))->AsString();
    return msg;
}

// The reason travels in the session variable @_eDeklContent, which the second statement reads.
// MySQL keeps such variables per connection, so both statements must run on the same one and in
// this order.
void InsertJpkV7Declaration(const QString &guid, int year, int month, int purpose, int kind, const QString &reason)
{
    IConnectSupport *work = ConnectSupport();
    TParams p;
    p.CreateParam(ftString, QStringLiteral("t")).SetValue(reason);
    work->ExecuteWithParams(QStringLiteral("SET @_eDeklContent = ?"), &p);
    // The marks in the call are positional, so the order of creation matters and not the names:
    // year, month, GUID, then purpose and kind after the session variable.
    TParams c;
    c.CreateParam(ftString, QStringLiteral("r")).SetValue(QString::number(year));
    c.CreateParam(ftString, QStringLiteral("m")).SetValue(QString::number(month));
    c.CreateParam(ftString, QStringLiteral("g")).SetValue(guid);
    c.CreateParam(ftString, QStringLiteral("c")).SetValue(QString::number(purpose));
    c.CreateParam(ftString, QStringLiteral("k")).SetValue(QString::number(kind));
    work->ExecuteWithParams(QStringLiteral("CALL e_dekl_vat_tools('jpkv7.data.insert', ?, ?, ?, @_eDeklContent, ?, ?)"), &c);
}

// CelZlozenia = 1 leaves corrections out of the count. The result is 0 when the query delivers no
// value.
int JpkV7FirstFilings(int year, int month)
{
    int n = 0;
    ConnectSupport()->GetInteger(QStringLiteral("SELECT COUNT(*) AS ile FROM zelto_dekl_jpkv7 WHERE rok = %1 and miesiac = "
                                                "%2 and CelZlozenia = 1 and deleted = 0 ")
                                     .arg(year)
                                     .arg(month),
                                 QStringLiteral("ile"), n);
    return n;
}

// Year and month are folded into one number so that periods compare across a year's end: December
// 2025 gives 24312 and January 2026 gives 24313, which is later.
int JpkV7LaterFirstFilings(int year, int month)
{
    int n = 0;
    ConnectSupport()->GetInteger(QStringLiteral("SELECT COUNT(*) AS ile FROM zelto_dekl_jpkv7 WHERE 12*rok + miesiac > 12 * "
                                                "%1 + %2 and CelZlozenia = 1 and deleted = 0 ")
                                     .arg(year)
                                     .arg(month),
                                 QStringLiteral("ile"), n);
    return n;
}

// The procedure takes a fixed number of arguments, so those this step does not use are passed as
// empty strings.
void AssignJpkV7Receipt(const QString &guid, const QString &number)
{
    TParams p;
    p.CreateParam(ftString, QStringLiteral("g")).SetValue(guid);
    p.CreateParam(ftString, QStringLiteral("n")).SetValue(number);
    ConnectSupport()->ExecuteWithParams(
        QStringLiteral("CALL e_doc_tools('assign.upo', ?, ?, '', '', '', '', '', '')"), &p);
}

// A table name cannot be a bound parameter and is put into the SQL text, so only the two known
// names are let through. A form valid from January 2022 gives 100 * 2022 + 1 = 202201. The join
// yields no row when the form is not defined, and version then stays 0.
int DeclarationFormVersion(const QString &table, const QString &guid)
{
    int version = 0;
    if (table != QStringLiteral("zelto_dekl_jpkv7") && table != QStringLiteral("zelto_dekl_vat7"))
        return 0;
    TParams p;
    p.CreateParam(ftString, QStringLiteral("g")).SetValue(guid);
    ConnectSupport()->GetInteger(QStringLiteral("select 100*year(d.DateFrom) + month(d.DateFrom) AS form_ver from %1 v, "
                                                "e_doc_def d where v.e_Doc_Def_ID = d.owner_doc_id and v.guid = :g ")
                                     .arg(table),
                                 QStringLiteral("form_ver"), version, &p);
    return version;
}

// The 0 that DeclarationFormVersion gives for an unknown form ends in the default branch, so the
// caller gets an empty name and has no editor to open.
QString JpkV7EditorFor(int version)
{
    switch (version) {
    case 202010: return QStringLiteral("TEDekl_JPKV7_202010");
    // Schema (3) from February 2026 keeps the declaration part of (2).
    case 202201:
    case 202602: return QStringLiteral("TEDekl_JPKV7_202201");
    default: return QString();
    }
}

// Any version other than 202010 is calculated by the 202201 step, 202602 included. An unknown
// version is not refused here, in contrast to JpkV7EditorFor.
void CalculateJpkV7(const QString &guid, int editorVersion)
{
    TParams p;
    p.CreateParam(ftString, QStringLiteral("g")).SetValue(guid);
    ConnectSupport()->ExecuteWithParams(
        QStringLiteral("CALL e_dekl_vat_tools('jpkv7.data.calc.%1', '', '', ?, @tmp, '', '')")
            .arg(editorVersion == 202010 ? 202010 : 202201),
        &p);
}

void DropUnsentVersions(const QString &guid)
{
    TParams p;
    p.CreateParam(ftString, QStringLiteral("g")).SetValue(guid);
    ConnectSupport()->ExecuteWithParams(
        QStringLiteral("CALL e_doc_tools('drop.unsent.versions', ?, '', '', '', '', '', '', '')"), &p);
}

// Any part other than 2 is treated as 1, so the procedure name always ends in one of the two known
// steps.
void PrepareJpkV7Records(const QString &guid, int part)
{
    TParams p;
    p.CreateParam(ftString, QStringLiteral("g")).SetValue(guid);
    ConnectSupport()->ExecuteWithParams(
        QStringLiteral("CALL e_dekl_vat_tools('jpkv7.report.%1', '', '', ?, @tmp, '', '')").arg(part == 2 ? 2 : 1), &p);
}
