#pragma once
// The trade presenter's small helpers shared by its files: bound statements
// on the program's connection and the print settings read with their
// defaults (a setting that cannot be read counts as its default).

#include "connection/ConnectSupport.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "report/Report.h"
#include "settings/RegKelt.h"

#include <memory>
#include <vector>

namespace TradePresentSql {

inline IConnectSupport *Work()
{
    IConnectSupport *w = ConnectSupport();
    return w && w->GetConnection() && w->GetConnection()->Connected() ? w : nullptr;
}

// The rows of a statement with bound values (texts as texts, the rest as
// integers or numbers); null without a connection.
inline std::unique_ptr<TSQLResult> Rows(const QString &Sql, const std::vector<Variant> &Args)
{
    IConnectSupport *w = Work();
    if (!w)
        return nullptr;
    TParams p;
    int i = 0;
    for (const Variant &a : Args) {
        const TFieldType type = a.IsText() ? ftString : a.IsFloat() ? ftFloat : ftInteger;
        p.CreateParam(type, QStringLiteral("p%1").arg(++i)).SetValue(a);
    }
    std::unique_ptr<TSQLResult> r;
    w->ExecuteWithParams(Sql, &p, &r);
    return r;
}

inline bool First(const QString &Sql, const std::vector<Variant> &Args, QString &Value)
{
    auto r = Rows(Sql, Args);
    if (!r || r->RowCount() == 0 || r->ColumnCount() == 0)
        return false;
    Value = VarToStr(r->Value(0, 0));
    return true;
}

inline std::unique_ptr<TMemoryReportData> Data(const TSQLResult &Rows)
{
    QStringList columns;
    for (const TSQLColumn &c : Rows.Columns())
        columns << c.Name;
    auto data = std::make_unique<TMemoryReportData>(columns);
    for (int r = 0; r < Rows.RowCount(); ++r) {
        std::vector<Variant> values;
        for (int c = 0; c < Rows.ColumnCount(); ++c)
            values.push_back(Rows.Value(r, c));
        data->AddRow(std::move(values));
    }
    return data;
}

inline int Integer(const QString &Key, int Default, const QString &Path)
{
    IRegKelt *s = Work() ? RegKelt() : nullptr;
    if (!s)
        return Default;
    try {
        return s->ReadInteger(Key, Default, Path);
    } catch (const std::exception &) {
        return Default;
    }
}

// Switches are kept as numbers (0 off, anything else on).
inline bool Switch(const QString &Key, bool Default, const QString &Path)
{
    return Integer(Key, Default ? 1 : 0, Path) != 0;
}

inline QString Text(const QString &Key, const QString &Default, const QString &Path)
{
    IRegKelt *s = Work() ? RegKelt() : nullptr;
    if (!s)
        return Default;
    try {
        return s->ReadString(Key, Default, Path);
    } catch (const std::exception &) {
        return Default;
    }
}

inline double Number(const Variant &V) { return V.IsNull() || !V.HasValue() ? 0.0 : V.ToDouble(); }

}   // namespace TradePresentSql
