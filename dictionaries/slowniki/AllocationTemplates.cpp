/*
 * Copies one allocation template row under a new key and symbol over the given connection. The
 * symbol is checked first, then the column list is read from the database's schema, and one INSERT
 * from SELECT makes the copy. Each refusal returns an empty string with its reason in Message.
 */
#include "dictionaries/slowniki/AllocationTemplates.h"

#include "core/Exceptions.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "objects/Guid.h"

using namespace Qt::StringLiterals;

namespace AllocationTemplates {

QString CloneTemplate(TSQLConnection *Connection, const QString &Guid, const QString &Symbol, QString &Message)
{
    QString symbol = Symbol;
    symbol.replace(u'\'', u'`');
    const QString key = NewGUIDString();
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(key);
    p.CreateParam(ftString, u"s"_s).SetValue(symbol);
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    try {
        TParams q;
        q.CreateParam(ftString, u"g"_s).SetValue(Guid);
        q.CreateParam(ftString, u"s"_s).SetValue(symbol);
        std::unique_ptr<TSQLResult> r;
        // The source row S supplies the year, so this check finds a symbol only within the same
        // rok: one used in 2023 does not stop the copy of a 2024 template. A Guid that matches no
        // row counts 0 here and is refused after the insert.
        Connection->Execute(u"SELECT COUNT(*) FROM wzordekr_alokacje A JOIN wzordekr_alokacje S ON S.rok = A.rok "
                            u"WHERE S.GUID = ? AND A.Symbol = ?"_s,
                            &q, &r);
        if (r && r->RowCount() && VarToStr(r->Value(0, 0)).toInt() > 0) {
            Message = SymbolTaken;
            return {};
        }
        QString columns;
        std::unique_ptr<TSQLResult> cols;
        Connection->Execute(u"SELECT GROUP_CONCAT(CONCAT('`', COLUMN_NAME, '`') ORDER BY ORDINAL_POSITION) FROM "
                            u"information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'wzordekr_alokacje' "
                            u"AND COLUMN_NAME NOT IN ('idn', 'GUID', 'Symbol')"_s,
                            nullptr, &cols);
        columns = cols && cols->RowCount() ? VarToStr(cols->Value(0, 0)) : QString();
        if (columns.isEmpty()) {
            Message = u"Brak wzorca do skopiowania."_s;
            return {};
        }
        // One list serves both halves, so each value lands in its own column; the placeholders
        // take k, s and g in that order.
        const int64_t copied = Connection->Execute(u"INSERT INTO wzordekr_alokacje (GUID, Symbol, "_s + columns +
                                                       u") SELECT ?, ?, "_s + columns +
                                                       u" FROM wzordekr_alokacje WHERE GUID = ?"_s,
                                                   &p, nullptr);
        if (copied < 1) {
            Message = u"Brak wzorca do skopiowania."_s;
            return {};
        }
    } catch (const Exception &e) {
        // A symbol the count did not find can still break a unique key, and the user then gets the
        // same message.
        Message = e.Message().contains(u"Duplicate"_s) ? SymbolTaken : e.Message();
        return {};
    }
    return key;
}

}   // namespace AllocationTemplates
