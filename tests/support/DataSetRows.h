#pragma once
// What a window's dataset shows, as text to compare with what a statement on
// the server gives for the same rows, and texts written as literals of the
// server's default escaping for the statements that make such rows.

#include "db/DataSet.h"
#include "db/Field.h"

#include <QString>
#include <QStringList>

// A text as an SQL literal of the server's default escaping.
inline QString SqlTextLiteral(QString text)
{
    return u'\'' + text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Each field's name, type and size, then every row's values (NULL marked),
// sorted.
inline QStringList ShownRows(TDataSet &ds)
{
    QStringList fields, rows;
    for (int c = 0; c < ds.FieldCount(); ++c) {
        const TField *f = ds.Fields().Fields(c);
        fields << QStringLiteral("%1:%2:%3").arg(f->FieldName()).arg(int(f->DataType())).arg(f->Size());
    }
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList cells;
        for (int c = 0; c < ds.FieldCount(); ++c) {
            const TField *f = ds.Fields().Fields(c);
            cells << (f->IsNull() ? QStringLiteral("<NULL>") : f->AsString());
        }
        rows << cells.join(u'|');
    }
    rows.sort();
    return QStringList{fields.join(u' ')} + rows;
}
