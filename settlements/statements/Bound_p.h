/*
 * Collects the values of one statement as named parameters and runs it. Chained calls add p0, p1,
 * p2 in call order, so the SQL must use those names, and StatementQuery passes the list to the
 * connection and hands the caller the result.
 */
#pragma once
// Values bound to a statement: texts, integers, amounts in their exact
// decimal form and dates as "yyyy-MM-dd".

#include "core/Currency.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QDate>
#include <memory>

struct TStatementBound {
    TParams params;
    TStatementBound &text(const QString &v)
    {
        params.CreateParam(ftString, QStringLiteral("p%1").arg(params.Count())).SetValue(Variant(v));
        return *this;
    }
    TStatementBound &number(int v)
    {
        params.CreateParam(ftInteger, QStringLiteral("p%1").arg(params.Count())).SetValue(Variant(v));
        return *this;
    }
    TStatementBound &money(Currency v)
    {
        // The sign is written apart because a zero whole part would lose it: raw -500 gives
        // -0.0500, raw -125000 gives -12.5000.
        const int64_t raw = v.Raw();
        const int64_t a = raw < 0 ? -raw : raw;
        return text(QStringLiteral("%1%2.%3")
                        .arg(raw < 0 ? QStringLiteral("-") : QString())
                        .arg(a / 10000)
                        .arg(a % 10000, 4, 10, QChar(u'0')));
    }
    TStatementBound &date(const QDate &d)
    {
        // An invalid date still takes its number, as a null, so the parameters after it keep
        // theirs.
        if (!d.isValid()) {
            params.CreateParam(ftString, QStringLiteral("p%1").arg(params.Count())).SetValue(Variant::Null());
            return *this;
        }
        return text(d.toString(QStringLiteral("yyyy-MM-dd")));
    }
};

inline std::unique_ptr<TSQLResult> StatementQuery(TSQLConnection *c, const QString &sql,
                                                  const TStatementBound &b = TStatementBound())
{
    std::unique_ptr<TSQLResult> r;
    c->Execute(sql, &b.params, &r);
    return r;
}
