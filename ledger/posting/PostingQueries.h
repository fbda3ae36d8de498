#pragma once
// The posting engines' small reads: a statement with its text arguments
// bound in order, and a result's cell as text or date by column name.

#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace PostingQueries {

using Result = std::unique_ptr<TSQLResult>;

inline Result query(TSQLConnection *conn, const QString &sql, const QStringList &args)
{
    TParams p;
    for (int i = 0; i < args.size(); ++i)
        p.CreateParam(ftString, QStringLiteral("p%1").arg(i)).SetValue(args[i]);
    Result r;
    conn->Execute(sql, &p, &r);
    return r;
}
inline QString text(const TSQLResult &r, int row, const QString &column)
{
    const int i = r.IndexOf(column);
    return i < 0 ? QString() : VarToStr(r.Value(row, i));
}
inline QDate date(const TSQLResult &r, int row, const QString &column)
{
    return QDate::fromString(text(r, row, column).left(10), QStringLiteral("yyyy-MM-dd"));
}

}   // namespace PostingQueries
