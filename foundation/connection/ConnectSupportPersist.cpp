#include "connection/ConnectSupportPersist.h"
#include "connection/ConnectionLogging_p.h"
#include "connection/SqlErrorLog.h"

#include <QRegularExpression>

const QString &CheckSqlIdentifier(const QString &Name)
{
    static const QRegularExpression re(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_$]*(\.[A-Za-z_][A-Za-z0-9_$]*)?$)"));
    if (!re.match(Name).hasMatch())
        throw EDatabaseError(QStringLiteral("Niepoprawna nazwa w poleceniu SQL: \"%1\"").arg(Name));
    return Name;
}

QString TConnectSupportPersist::ValueLiteral(const Variant &Value)
{
    if (!Value.HasValue())
        return QStringLiteral("NULL");
    if (Value.IsOrdinal())
        return QString::number(Value.ToInt64());
    if (Value.Type() == varDouble || Value.Type() == varSingle)
        return QString::number(Value.ToDouble(), 'g', 17);
    return SqlQuotedText(Value.ToString());
}

int TConnectSupportPersist::LockRowStatement(const QString &Table, const QString &KeyField, const QString &MarkField,
                                             bool Set, const Variant &KeyValue)
{
    QString sql = QStringLiteral("UPDATE %1 SET %2 = %3 ")
                      .arg(CheckSqlIdentifier(Table), CheckSqlIdentifier(MarkField),
                           Set ? QStringLiteral("NOW()") : QStringLiteral("0"));
    sql += QStringLiteral("WHERE %1 = %2").arg(CheckSqlIdentifier(KeyField), ValueLiteral(KeyValue));
    // Not IFNULL(mark, 0) = 0: for a date-time mark that compares the
    // date's text with a number, which strict mode refuses in an UPDATE.
    if (Set)
        sql += QStringLiteral(" AND (%1 IS NULL OR %1 = 0)").arg(CheckSqlIdentifier(MarkField));
    return ExecSQLText(sql);
}

bool TConnectSupportPersist::GetValue(const QString &SQL, const QString &FieldName, Variant &Value,
                                      const TParams *Params)
{
    try {
        Variant v;
        GetFieldValue(SQL, FieldName, v, Params);
        if (!v.HasValue())
            return false;
        Value = v;
        return true;
    } catch (const std::exception &) {
        LogIgnoredError(lcConnection(), QStringLiteral("Odczyt pola %1").arg(FieldName));
        Value = Variant();
        return false;
    }
}

namespace {
template <class T, class Conv>
bool typedRead(TConnectSupportPersist *self, const QString &SQL, const QString &FieldName, T &Value,
               const TParams *Params, Conv conv)
{
    Variant v;
    if (!self->GetValue(SQL, FieldName, v, Params))
        return false;
    try {
        Value = conv(v);
        return true;
    } catch (const std::exception &) {
        LogIgnoredError(lcConnection(), QStringLiteral("Zamiana wartości pola %1").arg(FieldName));
        return false;
    }
}
}   // namespace

bool TConnectSupportPersist::GetString(const QString &SQL, const QString &FieldName, QString &Value,
                                       const TParams *Params)
{
    return typedRead(this, SQL, FieldName, Value, Params, [](const Variant &v) { return v.ToString(); });
}

bool TConnectSupportPersist::GetFloat(const QString &SQL, const QString &FieldName, double &Value,
                                      const TParams *Params)
{
    return typedRead(this, SQL, FieldName, Value, Params, [](const Variant &v) { return v.ToDouble(); });
}

bool TConnectSupportPersist::GetCurrency(const QString &SQL, const QString &FieldName, Currency &Value,
                                         const TParams *Params)
{
    return typedRead(this, SQL, FieldName, Value, Params, [](const Variant &v) { return v.ToCurrency(); });
}

bool TConnectSupportPersist::GetInteger(const QString &SQL, const QString &FieldName, int &Value, const TParams *Params)
{
    return typedRead(this, SQL, FieldName, Value, Params, [](const Variant &v) { return v.ToInt(); });
}

bool TConnectSupportPersist::GetDateTime(const QString &SQL, const QString &FieldName, TDateTime &Value,
                                         const TParams *Params)
{
    return typedRead(this, SQL, FieldName, Value, Params, [](const Variant &v) { return v.ToDateTime(); });
}

int TConnectSupportPersist::ClearStaleRowLocks(const QString &Table, const Variant &AgeLimit, const QString &MarkField)
{
    // The mark is a date-time, so the age is counted across midnight too.
    const int64_t seconds = AgeLimit.ToInt64();
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 <> 0 AND %2 < NOW() - INTERVAL %3 SECOND")
                            .arg(CheckSqlIdentifier(Table), CheckSqlIdentifier(MarkField), QString::number(seconds));
    return ExecSQLText(sql);
}

int TConnectSupportPersist::UnlockRow(const QString &Table, const QString &KeyField, const QString &MarkField,
                                      const Variant &KeyValue)
{
    return LockRowStatement(Table, KeyField, MarkField, false, KeyValue);
}

int TConnectSupportPersist::LockRow(const QString &Table, const QString &KeyField, const QString &MarkField,
                                    const Variant &KeyValue)
{
    return LockRowStatement(Table, KeyField, MarkField, true, KeyValue);
}

bool TConnectSupportPersist::IsRowLocked(const QString &Table, const QString &KeyField, const QString &MarkField,
                                         const Variant &KeyValue)
{
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                            .arg(CheckSqlIdentifier(MarkField), CheckSqlIdentifier(Table), CheckSqlIdentifier(KeyField),
                                 ValueLiteral(KeyValue));
    Variant v;
    GetFieldValue(sql, MarkField, v);
    if (!v.HasValue())
        return false;
    return v.ToDouble() > 0;
}

bool TConnectSupportPersist::TryLockRow(const QString &Table, const QString &KeyField, const QString &MarkField,
                                        const Variant &KeyValue)
{
    return LockRow(Table, KeyField, MarkField, KeyValue) > 0;
}

void TConnectSupportPersist::SetCommandText(TDataSet *, const QString &)
{
    throw EDatabaseError(QStringLiteral("Ten rodzaj zbioru danych nie przyjmuje polecenia SQL"));
}
