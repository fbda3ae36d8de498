/*
 * Reads and writes the confidential columns of osoby apart from the rest of the row. A full select
 * combines PersonPublicColumns with PersonPrivateSelect and PersonPrivateJoin, and the last two
 * must get the same alias. On save, SavePersonPrivateData walks the same PersonConfidentialColumns
 * list, so a name added there leaves the public list and is both read and written through the
 * server's objects.
 */
#include "parties/persons/PersonPrivateData.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "db/DataSetProvider.h"
#include "db/Params.h"
#include "db/SqlConnection.h"

using namespace Qt::StringLiterals;

namespace {

// The value as the server compares it: dates "yyyy-mm-dd", Null and Empty
// as an empty text.
Variant privateValue(const Variant &Value)
{
    if (!Value.HasValue())
        return Variant(QString());
    if (Value.Type() == varDate)
        return Variant(DateTimeToQDate(Value.ToDateTime()).toString(u"yyyy-MM-dd"_s));
    return Variant(VarToStr(Value));
}

}   // namespace

QString PersonPublicColumns(IConnectSupport *Work, const QString &Alias)
{
    QStringList names;
    if (Work)
        Work->GetFieldNames(u"osoby"_s, names);
    QStringList columns;
    // The comparison ignores case because the names come from the database's catalogue. A backtick
    // inside a name is doubled so that it cannot end the quoting.
    for (const QString &name : std::as_const(names))
        if (!PersonConfidentialColumns.contains(name, Qt::CaseInsensitive) &&
            !PersonServerColumns.contains(name, Qt::CaseInsensitive))
            columns << Alias + u".`"_s + QString(name).replace(u'`', u"``"_s) + u'`';
    // An empty list would break the select, so a catalogue that gave no names also ends in "A.*".
    return columns.isEmpty() ? Alias + u".*"_s : columns.join(u", "_s);
}

QString PersonPrivateSelect(const QString &Alias)
{
    QStringList columns;
    for (const QString &name : PersonConfidentialColumns)
        columns << Alias + u'.' + name;
    return columns.join(u", "_s);
}

QString PersonPrivateJoin(const QString &PersonAlias, const QString &Alias)
{
    // By the row's own key: one look-up in the table's primary key per
    // person (the GUID's index is not unique, and a look-up through it reads
    // the row again by its key).
    return u" LEFT JOIN osoby_poufne %1 ON %1.idn = %2.idn"_s.arg(Alias, PersonAlias);
}

void SavePersonPrivateData(TSQLConnection &Conn, const TDeltaRecord &Delta)
{
    if (Delta.Kind() != ukInsert && Delta.Kind() != ukModify)
        return;
    const int key = Delta.IndexOf(u"GUID"_s);
    if (key < 0)
        return;
    const QString guid = VarToStr(Delta.Value(key));
    for (const QString &name : PersonConfidentialColumns) {
        const int i = Delta.IndexOf(name);
        if (i < 0)
            continue;
        const Variant old = Delta.Kind() == ukInsert ? Variant() : Delta.OldValue(i);
        const Variant now = Delta.Value(i);
        // A modified row sends its changed fields, cleared ones included; a new row sends only
        // fields that hold a value.
        if (Delta.Kind() == ukModify ? !Delta.Changed(i) : !now.HasValue())
            continue;
        // A field that went from Null to an empty text compares equal here and costs no call.
        if (VarToStr(privateValue(old)) == VarToStr(privateValue(now)))
            continue;
        // The question marks are positional: person, column, old value, new value.
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(Variant(guid));
        p.CreateParam(ftString, u"c"_s).SetValue(Variant(name));
        p.CreateParam(ftString, u"o"_s).SetValue(privateValue(old));
        p.CreateParam(ftString, u"n"_s).SetValue(privateValue(now));
        Conn.Execute(u"CALL osoby_poufne_zapisz(?, ?, ?, ?)"_s, &p);
    }
}
