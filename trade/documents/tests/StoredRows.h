#pragma once
// What the save's server steps stored, as a connection sees it, for the
// tests that judge one road of a step against another.

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QStringList>

// The rows each query reads on Connection, a line a row (its cells joined by
// '|', NULL spelled out) and "--" after each query's rows; the change time
// "localtime", which the clock sets, is left out.
inline QStringList StoredRows(TSQLConnection &Connection, const QStringList &Queries)
{
    QStringList out;
    for (const QString &sql : Queries) {
        auto r = Connection.ExecuteQuery(sql);
        for (int row = 0; row < r->RowCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < r->ColumnCount(); ++c)
                if (r->Columns()[size_t(c)].Name.compare(QLatin1String("localtime"), Qt::CaseInsensitive) != 0)
                    cells << (r->Raw(row, c) ? QString::fromUtf8(*r->Raw(row, c)) : QStringLiteral("NULL"));
            out << cells.join(u'|');
        }
        out << QStringLiteral("--");
    }
    return out;
}
