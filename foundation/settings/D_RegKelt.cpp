/*
 * Keeps settings in the server table IReg and serves them from a cache of its rows, addressed by
 * path, key and year. A read tries the current year, then year 0, then the caller's default, and
 * stores the outcome where it was lacking, so reading can write. Reads that miss and all writes
 * send one insert-or-update through insertRow, then bring the row back with takeServerRow. The
 * typed methods wrap ReadValue and WriteValue, and the ForYear ones switch m_year for one call.
 * They share the cache's current row and one statement object, so calls must not overlap.
 */
#include "settings/D_RegKelt.h"
#include "settings/SettingsLogging_p.h"
#include "settings/ShlRegKelt.h"

#include "objects/Guid.h"
#include "connection/ConnectSupport.h"
#include "connection/VqSQLQuery.h"
#include "core/Exceptions.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/JClientDataSet.h"
#include "datasets/JSQLDataSet.h"
#include "datasets/VqDataSetProvider.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "services/ScreenApplication.h"

#include <QScopeGuard>

namespace {

const QString SelectIReg = QStringLiteral("SELECT I.* FROM IReg I");
// Picks one setting by its full address; takeServerRow uses it to read back a row just written.
const QString SelectSetting =
    QStringLiteral("SELECT I.* FROM IReg I WHERE I.IdPath = :IdPath AND I.IdKey = :IdKey AND I.Rok = :Rok");
const QString WriteErrorText = QStringLiteral("Błąd w zapisie do bazy !");

const QString FGUID = QStringLiteral("GUID");
const QString FIdPath = QStringLiteral("IdPath");
const QString FIdKey = QStringLiteral("IdKey");
const QString FRok = QStringLiteral("Rok");
const QString FIdVal = QStringLiteral("IdVal");
const QString FSecureLevel = QStringLiteral("SecureLevel");
const QString Falocaltime = QStringLiteral("alocaltime");
// The order of these names must match the order of the values that locate passes.
const QString LocateFields = QStringLiteral("IdPath;IdKey;Rok");

// The columns of table IReg as the cache holds them (Opis is not read).
struct TIRegColumn {
    const QString &name;
    TFieldType type;
    int size;
    const char *label;
};
const TIRegColumn IRegColumns[] = {
    {FGUID, ftString, 38, nullptr},      {FIdPath, ftString, 150, "Ścieżka"},   {FIdKey, ftString, 50, "Klucz"},
    {FRok, ftInteger, 0, nullptr},       {FIdVal, ftInteger, 0, "Wartość"},     {FSecureLevel, ftInteger, 0, nullptr},
    {RegValueA, ftString, 200, nullptr}, {RegValueI, ftInteger, 0, nullptr},    {RegValueN, ftFloat, 0, nullptr},
    {RegValueB, ftSmallint, 0, nullptr}, {RegValueD, ftDate, 0, nullptr},       {RegValueT, ftTime, 0, nullptr},
    {RegValueX, ftMemo, 0, nullptr},     {RegValueBlob, ftGraphic, 0, nullptr}, {Falocaltime, ftTimeStamp, 0, nullptr},
};

// The value converted to the kind of the column, as the column stores it
// (true as -1 in a number column). Null and Empty stay Null.
Variant columnValue(const TField *field, const Variant &value)
{
    if (!value.HasValue())
        return Variant::Null();
    // The kind follows the column, not the incoming value: a Boolean true meant for the smallint
    // column becomes -1, while the integer 1 stays 1. Readers therefore test for non-zero rather
    // than for 1.
    switch (field->DataType()) {
    case ftSmallint:
    case ftInteger: return Variant(value.ToInt());
    case ftFloat: return Variant(value.ToDouble());
    case ftDate:
    case ftTime:
    case ftTimeStamp: return Variant::FromDateTime(value.ToDateTime());
    default: return Variant(value.ToString());
    }
}

QString quotedName(const QString &name) { return u'`' + name + u'`'; }

}   // namespace

// An empty SubPath gives the root itself, without a trailing backslash; "Print" gives the root, a
// backslash and "Print".
QString RegKeltPath(const QString &SubPath) { return SubPath.isEmpty() ? RegKeltRoot : RegKeltRoot + u'\\' + SubPath; }

IRegKelt *RegKelt()
{
    return Services::Get<IRegKelt>([] { return std::make_shared<TDRegKelt>(); });
}

// Builds the chain query, provider, cache, with this component as the owner of each part. Nothing
// is read here: the rows are loaded by the first call that needs them, through ensureOpen, so the
// connection may be set afterwards.
TDRegKelt::TDRegKelt(TComponent *owner) : TVqInterfacedComponent(owner)
{
    SetName(QStringLiteral("DRegKelt"));
    qrIReg = new TJSQLDataSet(this);
    qrIReg->SetName(QStringLiteral("qrIReg"));
    qrIReg->SetCommandText(SelectIReg);
    prvIReg = new TVqDataSetProvider(this);
    prvIReg->SetName(QStringLiteral("prvIReg"));
    prvIReg->SetOptions(poAutoRefresh | poAllowCommandText | poRetainServerOrder);
    // Updates find their row by the key column alone, which is GUID, the one field that
    // defineCacheFields marks with pfInKey.
    prvIReg->SetUpdateMode(upWhereKeyOnly);
    prvIReg->SetDataSet(qrIReg);
    cdsIReg = new TBrowseClientDataSet(this);
    cdsIReg->SetName(QStringLiteral("cdsIReg"));
    cdsIReg->SetKeyFieldName(FGUID);
    cdsIReg->SetProvider(prvIReg);
    // Rows reach the cache as the server holds them (read back after each
    // statement); the cache never has changes of its own to send.
    cdsIReg->SetLogChanges(false);
    defineCacheFields();
    // Runs after defineCacheFields because the cache's fields are the pattern for the query's; a
    // query that already has fields keeps them.
    if (qrIReg->FieldCount() == 0)
        CloneFieldDefinitions(this, cdsIReg, qrIReg);
    ShlRegKelt = new TShlRegKelt(this);
    ShlRegKelt->Setup(cdsIReg, qrIReg, TPersistentDataSetShell::kkPlain, QStringLiteral("I"), FGUID);
    ShlRegKelt->SetLogChanges(false);
    // One statement object serves both insertRow and takeServerRow, which is why each closes it
    // before giving it new SQL.
    m_statement = new TVqSQLQuery(this);
    m_statement->SetName(QStringLiteral("qrIRegWrite"));
}

TDRegKelt::~TDRegKelt()
{
    // An exception that left a destructor would end the program, so a failure to close is
    // swallowed.
    try {
        cdsIReg->Close();
    } catch (...) {}
}

void TDRegKelt::defineCacheFields()
{
    for (const TIRegColumn &c : IRegColumns) {
        // GUID alone identifies a row for updates. The alocaltime column gets no flags at all, so
        // it is neither written nor used to find a row.
        TProviderFlags flags = c.name == FGUID ? TProviderFlags(pfInUpdate | pfInKey) : TProviderFlags(pfInUpdate);
        if (c.name == Falocaltime)
            flags = 0;
        TField *f = CreateDataSetField(DefaultFieldClass(c.type), cdsIReg, c.name, flags);
        // Only the text columns carry a size in the table; 0 leaves the field's size alone.
        if (c.size > 0)
            f->SetSize(c.size);
        if (c.label)
            f->SetDisplayLabel(QString::fromUtf8(c.label));
        f->SetRequired(c.name == FGUID);
    }
    // Grids and editors over the cache show the Boolean column as a word.
    TField *flag = cdsIReg->FieldByName(RegValueB);
    // Any non-zero number shows as True, so -1 and 1 look the same; Null shows as an empty text.
    flag->OnGetText = [](TField *sender, QString &text, bool) {
        text = sender->IsNull()        ? QString()
            : sender->AsInteger() != 0 ? QStringLiteral("True")
                                       : QStringLiteral("False");
    };
    // A text outside the two lists, including an empty one, leaves the field's value unchanged.
    flag->OnSetText = [](TField *sender, const QString &text) {
        if (text == QLatin1String("True") || text == QLatin1String("T") || text == QLatin1String("t"))
            sender->SetAsInteger(1);
        else if (text == QLatin1String("False") || text == QLatin1String("N") || text == QLatin1String("n"))
            sender->SetAsInteger(0);
    };
}

// A connection given with SetConnection wins over the program's shared one. The result is null
// when there is neither.
TSQLConnection *TDRegKelt::Connection() const
{
    if (m_connection)
        return m_connection;
    IConnectSupport *cs = ConnectSupport();
    return cs ? cs->GetConnection() : nullptr;
}

void TDRegKelt::SetConnection(TSQLConnection *connection)
{
    // Rows cached from the previous connection must not answer for the new one. With the cache
    // closed, the next read or write loads it again through ensureOpen.
    Close();
    m_connection = connection;
}

int TDRegKelt::ValueKindCode(const TField *field)
{
    // The Boolean column is a smallint in the cache, so its data type alone would record the
    // setting as a number. Its code is ftBoolean instead; the other columns give their own type.
    return field->FieldName().compare(RegValueB, Qt::CaseInsensitive) == 0 ? int(ftBoolean) : int(field->DataType());
}

void TDRegKelt::ensureOpen()
{
    // An open cache is left as it is, so rows changed on the server by others are not seen until
    // Reload, except for a row that takeServerRow fetches.
    if (!cdsIReg->Active())
        Reload();
}

void TDRegKelt::Reload()
{
    // The connection is looked up again at each reload, so that a change of the shared connection
    // takes effect here.
    qrIReg->SetSQLConnection(Connection());
    ShlRegKelt->Refresh(false);
}

void TDRegKelt::Refresh() { Reload(); }

void TDRegKelt::Close() { cdsIReg->Close(); }

bool TDRegKelt::KeyExists(const QString &Key)
{
    ensureOpen();
    // Only the key is compared, so a row under any path or year counts. The search also moves the
    // cache's current row.
    return cdsIReg->Locate(FIdKey, Variant(Key), loCaseInsensitive);
}

TField *TDRegKelt::valueField(const QString &fieldName) const
{
    TField *f = cdsIReg->FieldByName(fieldName);
    // These columns form the row's address or its bookkeeping. Letting a caller write one as a
    // value would change which setting the row stands for.
    for (const QString *address : {&FGUID, &FIdPath, &FIdKey, &FRok, &Falocaltime})
        if (fieldName.compare(*address, Qt::CaseInsensitive) == 0)
            throw EDatabaseError(
                QStringLiteral("Kolumna %1 tabeli IReg nie przechowuje wartości ustawienia").arg(fieldName));
    return f;
}

// On success the found row is the cache's current row, and the callers then read their field
// straight from it. A field's value is therefore good only until the next locate. Letter case does
// not matter in the path and key.
bool TDRegKelt::locate(const QString &path, const QString &key, int year)
{
    return cdsIReg->Locate(LocateFields, VarArrayOf({Variant(path), Variant(key), Variant(year)}), loCaseInsensitive);
}

// Null means that the setting has no value yet; 0 and False are real values and stop the search
// for a default.
bool TDRegKelt::holdsValue(const TField *field) { return !field->IsNull(); }

void TDRegKelt::reportWriteError(const std::exception &error) const
{
    LogIgnoredError(lcSettings(), WriteErrorText);
    // The cast gives null for an error that is not an Exception, such as a plain standard one; the
    // fixed text is reported either way.
    ScreenErrorReport(WriteErrorText, dynamic_cast<const Exception *>(&error));
}

// Sends one statement that inserts the row or, when the address is taken, runs onDuplicate on the
// existing row. The GUID is new on each call, so the clash has to come from another unique key of
// the table, one over path, key and year. On a clash only onDuplicate takes effect: the old GUID,
// IdVal and secure level stay. Returns the number of affected rows, by which callers tell an
// insert from a change.
int64_t TDRegKelt::insertRow(const QString &path, const QString &key, int year, TField *field, const Variant &value,
                             int secureLevel, const QString &onDuplicate)
{
    struct TColumnValue {
        QString name;
        Variant value;
        TFieldType type;
    };
    // The value columns listed here start with fillers (0, today, the current time), which reach
    // the table only with a new row. For an integer 5 the RegValueI entry becomes 5 and the others
    // keep their fillers.
    std::vector<TColumnValue> columns = {
        {FGUID, Variant(NewGUIDString()), ftString},
        {FIdPath, Variant(path), ftString},
        {FIdKey, Variant(key), ftString},
        {FRok, Variant(year), ftInteger},
        {FIdVal, Variant(ValueKindCode(field)), ftInteger},
        {FSecureLevel, Variant(secureLevel), ftInteger},
        {RegValueA, Variant(QString()), ftString},
        {RegValueI, Variant(0), ftInteger},
        {RegValueN, Variant(0.0), ftFloat},
        {RegValueB, Variant(0), ftSmallint},
        {RegValueD, Variant::FromDateTime(Date()), ftDate},
        {RegValueT, Variant::FromDateTime(Time()), ftTime},
    };
    bool listed = false;
    for (TColumnValue &c : columns)
        if (c.name.compare(field->FieldName(), Qt::CaseInsensitive) == 0) {
            c.value = value;
            listed = true;
        }
    // The memo and the blob have no filler, so they join the statement only when they are the
    // column being written, with the field's own type.
    if (!listed)
        columns.push_back({field->FieldName(), value, field->DataType()});

    // Both lists are built in one pass so that the n-th marker belongs to the n-th name. IdPath,
    // for instance, adds its back-quoted name to one and :IdPath to the other.
    QStringList names, markers;
    for (const TColumnValue &c : columns) {
        names << quotedName(c.name);
        markers << u':' + c.name;
    }
    m_statement->Close();
    m_statement->SetSQLConnection(Connection());
    m_statement->SetSQL(QStringLiteral("INSERT INTO IReg (%1) VALUES (%2) ON DUPLICATE KEY UPDATE %3")
                            .arg(names.join(u','), markers.join(u','), onDuplicate));
    for (const TColumnValue &c : columns) {
        TParam &p = m_statement->ParamByName(c.name);
        // The type is stated for each parameter, because a Null value does not tell what kind of
        // column it is meant for.
        p.SetDataType(c.type);
        p.SetValue(c.value);
    }
    return m_statement->ExecSQL();
}

// Copies the server's version of one row into the cache and leaves it as the current row, so
// callers can read their field right after it. Returns false, with the cache untouched, when the
// server has no such row. The parameter changed says whether the statement before it altered
// anything, and only then is the step logged.
bool TDRegKelt::takeServerRow(const QString &path, const QString &key, int year, bool changed)
{
    m_statement->Close();
    m_statement->SetSQLConnection(Connection());
    m_statement->SetSQL(SelectSetting);
    m_statement->ParamByName(FIdPath).SetAsString(path);
    m_statement->ParamByName(FIdKey).SetAsString(key);
    m_statement->ParamByName(FRok).SetAsInteger(year);
    m_statement->Open();
    // Closes the statement on every way out, exceptions included, so the next user finds it free.
    const auto closing = qScopeGuard([this] { m_statement->Close(); });
    if (m_statement->IsEmpty())
        return false;
    // The row's change as the cache's delta, for the activity log only.
    const auto logOff = qScopeGuard([this] {
        cdsIReg->MergeChangeLog();
        cdsIReg->SetLogChanges(false);
    });
    cdsIReg->SetLogChanges(changed);
    // A row added by another station may be missing from the cache, so it is appended; otherwise
    // the cached copy is overwritten.
    if (locate(path, key, year))
        cdsIReg->Edit();
    else
        cdsIReg->Append();
    // Fields are matched by name, not position, so the order of the server's columns does not
    // matter. A cache field that the query lacks is skipped.
    for (int i = 0; i < cdsIReg->FieldCount(); ++i) {
        TField *target = cdsIReg->Fields()[i];
        if (TField *source = m_statement->FindField(target->FieldName()))
            target->SetValue(source->Value());
    }
    cdsIReg->Post();
    // Must come after Post and before the guard above runs, since the guard merges away the delta
    // that describes this change.
    if (changed)
        ShlRegKelt->LogApplyAction();
    return true;
}

// Gives the value for exactly one year and stores def when the row or its value is missing. The
// server decides in the end: if the cache lacks the row, def is 5 and another station has stored
// 7, IFNULL keeps 7, no row is affected, and the 7 read back is returned. If the stored value is
// Null, it becomes 5.
Variant TDRegKelt::resolve(const QString &path, const QString &key, int year, TField *field, const Variant &def,
                           int secureLevel)
{
    if (locate(path, key, year) && holdsValue(field))
        return field->Value();
    const Variant value = columnValue(field, def);
    try {
        // A new row; or, when the row is there (this cache had it, or
        // another station made it), the value only in place of a Null.
        const QString column = quotedName(field->FieldName());
        const int64_t affected = insertRow(path, key, year, field, value, secureLevel,
                                           QStringLiteral("%1 = IFNULL(%1, VALUES(%1))").arg(column));
        if (takeServerRow(path, key, year, affected > 0) && holdsValue(field))
            return field->Value();
    } catch (const std::exception &e) {
        reportWriteError(e);
    }
    // Reached when the write failed or the row still holds Null. The caller gets its default in
    // the column's kind, so a failed write does not stop a read.
    return value;
}

// The order is the current year, year 0, then Default. With m_year 2020 and only a year 0 row
// holding 7, the result is 7 and a 2020 row with 7 is created. From then on 2020 has its own
// value, and a later change to year 0 no longer shows there. If neither year has one, Default is
// stored for both.
Variant TDRegKelt::ReadValue(const QString &Key, const QString &FieldName, const Variant &Default,
                             const QString &SubPath, int SecureLevel)
{
    const QString path = RegKeltPath(SubPath);
    ensureOpen();
    // Comes before any statement is sent, so an unsuitable column raises an error without leaving
    // a row behind.
    TField *field = valueField(FieldName);
    if (locate(path, Key, m_year) && holdsValue(field))
        return field->Value();
    const Variant yearZero = resolve(path, Key, 0, field, Default, SecureLevel);
    // The lookup above already covered the right row, and a second resolve for year 0 would only
    // repeat the first.
    if (m_year == 0)
        return yearZero;
    return resolve(path, Key, m_year, field, yearZero, SecureLevel);
}

QString TDRegKelt::ReadString(const QString &Key, const QString &Default, const QString &SubPath, int SecureLevel)
{
    return VarToStr(ReadValue(Key, RegValueA, Variant(Default), SubPath, SecureLevel));
}

int TDRegKelt::ReadInteger(const QString &Key, int Default, const QString &SubPath, int SecureLevel)
{
    const Variant v = ReadValue(Key, RegValueI, Variant(Default), SubPath, SecureLevel);
    // Null can still come back when nothing usable was stored, and it must not be turned into 0.
    return v.HasValue() ? v.ToInt() : Default;
}

double TDRegKelt::ReadFloat(const QString &Key, double Default, const QString &SubPath, int SecureLevel)
{
    const Variant v = ReadValue(Key, RegValueN, Variant(Default), SubPath, SecureLevel);
    return v.HasValue() ? v.ToDouble() : Default;
}

bool TDRegKelt::ReadBool(const QString &Key, bool Default, const QString &SubPath, int SecureLevel)
{
    // A switch stored with WriteInteger holds its value in ValueI and none in
    // ValueB: the integer is the switch (the year's row first, then year 0's).
    const QString path = RegKeltPath(SubPath);
    ensureOpen();
    // With m_year at 0 the same row is simply looked for twice. This pass only reads the cache;
    // nothing is stored for the year when the integer answers.
    for (const int year : {m_year, 0}) {
        if (!locate(path, Key, year))
            continue;
        const TField *flag = valueField(RegValueB);
        const TField *number = valueField(RegValueI);
        // A row with a Null flag and the integer 1 gives true; the integer 0 gives false, whatever
        // Default says.
        if (flag->IsNull() && !number->IsNull())
            return number->AsInteger() != 0;
        // The first row found ends the search. If the year's row has its flag set, year 0's
        // integer is not consulted and ReadValue takes over.
        break;
    }
    const Variant v = ReadValue(Key, RegValueB, Variant(Default ? 1 : 0), SubPath, SecureLevel);
    return v.HasValue() ? v.ToInt() != 0 : Default;
}

QByteArray TDRegKelt::ReadBlob(const QString &Key, const QByteArray &Default, const QString &SubPath, int SecureLevel)
{
    // Latin-1 maps each byte to the character with the same code and back, so byte 0xFF travels as
    // U+00FF and returns as 0xFF. WriteBlob must use the same encoding.
    return VarToStr(ReadValue(Key, RegValueBlob, Variant(QString::fromLatin1(Default)), SubPath, SecureLevel))
        .toLatin1();
}

TDateTime TDRegKelt::ReadDate(const QString &Key, TDateTime Default, const QString &SubPath, int SecureLevel)
{
    const Variant v = ReadValue(Key, RegValueD, Variant::FromDateTime(Default), SubPath, SecureLevel);
    // A Null value falls back to Default as it came in, without the conversion that a stored value
    // goes through.
    return v.HasValue() ? v.ToDateTime() : Default;
}

TDateTime TDRegKelt::ReadTime(const QString &Key, TDateTime Default, const QString &SubPath, int SecureLevel)
{
    const Variant v = ReadValue(Key, RegValueT, Variant::FromDateTime(Default), SubPath, SecureLevel);
    return v.HasValue() ? v.ToDateTime() : Default;
}

QString TDRegKelt::ReadMemo(const QString &Key, const QString &Default, const QString &SubPath, int SecureLevel)
{
    return VarToStr(ReadValue(Key, RegValueX, Variant(Default), SubPath, SecureLevel));
}

// Writes the current year's row only; year 0 keeps its value. Returns rwAdded for a new row and
// rwChanged for an existing one, even if it already held the value. A database error during the
// write is reported and gives rwFailed, whereas an unsuitable column throws, as valueField runs
// outside the try.
int TDRegKelt::WriteValue(const QString &Key, const QString &FieldName, const Variant &Value, const QString &SubPath,
                          int SecureLevel)
{
    const QString path = RegKeltPath(SubPath);
    ensureOpen();
    TField *field = valueField(FieldName);
    try {
        // One row affected: inserted; two: an existing row changed; none: it
        // already held the value.
        const QString column = quotedName(field->FieldName());
        // Unlike the IFNULL form in resolve, this replaces whatever the row holds, also with Null.
        // The secure level counts only if the row is new.
        const int64_t affected = insertRow(path, Key, m_year, field, columnValue(field, Value), SecureLevel,
                                           QStringLiteral("%1 = VALUES(%1)").arg(column));
        // Done even when no row was affected, because the cached copy may be older than the
        // server's row.
        takeServerRow(path, Key, m_year, affected > 0);
        return affected == 1 ? rwAdded : rwChanged;
    } catch (const std::exception &e) {
        reportWriteError(e);
        return rwFailed;
    }
}

int TDRegKelt::WriteString(const QString &Key, const QString &Value, const QString &SubPath, int SecureLevel)
{
    return WriteValue(Key, RegValueA, Variant(Value), SubPath, SecureLevel);
}

int TDRegKelt::WriteInteger(const QString &Key, int Value, const QString &SubPath, int SecureLevel)
{
    return WriteValue(Key, RegValueI, Variant(Value), SubPath, SecureLevel);
}

int TDRegKelt::WriteFloat(const QString &Key, double Value, const QString &SubPath, int SecureLevel)
{
    return WriteValue(Key, RegValueN, Variant(Value), SubPath, SecureLevel);
}

int TDRegKelt::WriteBlob(const QString &Key, const QByteArray &Value, const QString &SubPath, int SecureLevel)
{
    // The same Latin-1 mapping as in ReadBlob, which turns the text back into bytes.
    return WriteValue(Key, RegValueBlob, Variant(QString::fromLatin1(Value)), SubPath, SecureLevel);
}

int TDRegKelt::WriteDate(const QString &Key, TDateTime Value, const QString &SubPath, int SecureLevel)
{
    return WriteValue(Key, RegValueD, Variant::FromDateTime(Value), SubPath, SecureLevel);
}

int TDRegKelt::WriteTime(const QString &Key, TDateTime Value, const QString &SubPath, int SecureLevel)
{
    return WriteValue(Key, RegValueT, Variant::FromDateTime(Value), SubPath, SecureLevel);
}

int TDRegKelt::WriteMemo(const QString &Key, const QString &Value, const QString &SubPath, int SecureLevel)
{
    return WriteValue(Key, RegValueX, Variant(Value), SubPath, SecureLevel);
}

int TDRegKelt::WriteBool(const QString &Key, bool Value, const QString &SubPath, int SecureLevel)
{
    // True passes through columnValue and is stored as -1, which ReadBool takes as true because it
    // tests for non-zero.
    return WriteValue(Key, RegValueB, Variant(Value), SubPath, SecureLevel);
}

// --- The year variants: the store's year is Year for one call.

template <class F> auto TDRegKelt::forYear(int year, F &&call)
{
    // The guard copies the old year before SetYear changes it and puts it back even if call
    // throws. With m_year at 2020, a call for 2019 runs wholly under 2019 and leaves 2020 behind.
    const auto restoreYear = qScopeGuard([this, saved = m_year] { m_year = saved; });
    SetYear(year);
    return call();
}

Variant TDRegKelt::ReadValueForYear(int Year, const QString &Key, const QString &FieldName, const Variant &Default,
                                    const QString &SubPath, int SecureLevel)
{
    // The lambda captures by reference, which holds because forYear runs it before returning. Year
    // 0 still applies as the fallback when Year has no value.
    return forYear(Year, [&] { return ReadValue(Key, FieldName, Default, SubPath, SecureLevel); });
}
QString TDRegKelt::ReadStringForYear(int Year, const QString &Key, const QString &Default, const QString &SubPath,
                                     int SecureLevel)
{
    return forYear(Year, [&] { return ReadString(Key, Default, SubPath, SecureLevel); });
}
int TDRegKelt::ReadIntegerForYear(int Year, const QString &Key, int Default, const QString &SubPath, int SecureLevel)
{
    return forYear(Year, [&] { return ReadInteger(Key, Default, SubPath, SecureLevel); });
}
double TDRegKelt::ReadFloatForYear(int Year, const QString &Key, double Default, const QString &SubPath,
                                   int SecureLevel)
{
    return forYear(Year, [&] { return ReadFloat(Key, Default, SubPath, SecureLevel); });
}
bool TDRegKelt::ReadBoolForYear(int Year, const QString &Key, bool Default, const QString &SubPath, int SecureLevel)
{
    // Goes through ReadBool rather than ReadValue, so a switch kept as an integer is found for
    // Year too.
    return forYear(Year, [&] { return ReadBool(Key, Default, SubPath, SecureLevel); });
}
QByteArray TDRegKelt::ReadBlobForYear(int Year, const QString &Key, const QByteArray &Default, const QString &SubPath,
                                      int SecureLevel)
{
    return forYear(Year, [&] { return ReadBlob(Key, Default, SubPath, SecureLevel); });
}
TDateTime TDRegKelt::ReadDateForYear(int Year, const QString &Key, TDateTime Default, const QString &SubPath,
                                     int SecureLevel)
{
    return forYear(Year, [&] { return ReadDate(Key, Default, SubPath, SecureLevel); });
}
TDateTime TDRegKelt::ReadTimeForYear(int Year, const QString &Key, TDateTime Default, const QString &SubPath,
                                     int SecureLevel)
{
    return forYear(Year, [&] { return ReadTime(Key, Default, SubPath, SecureLevel); });
}
QString TDRegKelt::ReadMemoForYear(int Year, const QString &Key, const QString &Default, const QString &SubPath,
                                   int SecureLevel)
{
    return forYear(Year, [&] { return ReadMemo(Key, Default, SubPath, SecureLevel); });
}
int TDRegKelt::WriteValueForYear(int Year, const QString &Key, const QString &FieldName, const Variant &Value,
                                 const QString &SubPath, int SecureLevel)
{
    // With Year 0 this sets the shared value, which a year takes over when it is first read
    // without a value of its own.
    return forYear(Year, [&] { return WriteValue(Key, FieldName, Value, SubPath, SecureLevel); });
}
int TDRegKelt::WriteStringForYear(int Year, const QString &Key, const QString &Value, const QString &SubPath,
                                  int SecureLevel)
{
    return forYear(Year, [&] { return WriteString(Key, Value, SubPath, SecureLevel); });
}
int TDRegKelt::WriteIntegerForYear(int Year, const QString &Key, int Value, const QString &SubPath, int SecureLevel)
{
    return forYear(Year, [&] { return WriteInteger(Key, Value, SubPath, SecureLevel); });
}
int TDRegKelt::WriteFloatForYear(int Year, const QString &Key, double Value, const QString &SubPath, int SecureLevel)
{
    return forYear(Year, [&] { return WriteFloat(Key, Value, SubPath, SecureLevel); });
}
int TDRegKelt::WriteBlobForYear(int Year, const QString &Key, const QByteArray &Value, const QString &SubPath,
                                int SecureLevel)
{
    return forYear(Year, [&] { return WriteBlob(Key, Value, SubPath, SecureLevel); });
}
int TDRegKelt::WriteDateForYear(int Year, const QString &Key, TDateTime Value, const QString &SubPath, int SecureLevel)
{
    return forYear(Year, [&] { return WriteDate(Key, Value, SubPath, SecureLevel); });
}
int TDRegKelt::WriteTimeForYear(int Year, const QString &Key, TDateTime Value, const QString &SubPath, int SecureLevel)
{
    return forYear(Year, [&] { return WriteTime(Key, Value, SubPath, SecureLevel); });
}
int TDRegKelt::WriteMemoForYear(int Year, const QString &Key, const QString &Value, const QString &SubPath,
                                int SecureLevel)
{
    return forYear(Year, [&] { return WriteMemo(Key, Value, SubPath, SecureLevel); });
}
int TDRegKelt::WriteBoolForYear(int Year, const QString &Key, bool Value, const QString &SubPath, int SecureLevel)
{
    // Only Year's row changes; the store's own year is back in force once the result has been
    // worked out.
    return forYear(Year, [&] { return WriteBool(Key, Value, SubPath, SecureLevel); });
}
