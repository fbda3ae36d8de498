// The XML data packet:
//   <?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0">
//   <METADATA><FIELDS><FIELD attrname=".." fieldtype=".." .../>...</FIELDS>
//   <PARAMS CHANGE_LOG="row previous state ..." .../></METADATA>
//   <ROWDATA><ROW RowState=".." name="value" .../>...</ROWDATA></DATAPACKET>
// A Null value is a missing attribute; CHANGE_LOG numbers rows from 1 and
// writes 0 for "no previous version".

#include "db/DataPacket.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

namespace {

const char *const kHeader = "<?xml version=\"1.0\" standalone=\"yes\"?>  ";

void escapeInto(QString &out, QStringView s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        switch (u) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        // A literal line feed, carriage return or tab in an attribute value is turned into a space
        // by an XML parser, so these three are written as character references. Without that, a
        // text of two lines would come back as one.
        case '\n': out += QLatin1String("&#10;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        case '\t': out += QLatin1String("&#9;"); break;
        default:
            // Characters XML 1.0 cannot carry at all become U+FFFD.
            if (u < 0x20 || u == 0xFFFE || u == 0xFFFF)
                out += QChar(0xFFFD);
            else
                out += c;
        }
    }
}

// Only the value is escaped. The name goes out as it stands, so it has to be a valid XML name
// already, which is why ToXmlText passes field names through rowAttrName first.
void attr(QString &out, QStringView name, QStringView value)
{
    out += QLatin1Char(' ');
    out += name;
    out += QLatin1String("=\"");
    escapeInto(out, value);
    out += QLatin1Char('"');
}

// A field name as a ROW attribute name: characters an XML name cannot hold,
// an "_x" that would read as such a code, and the name RowState are written
// as _xHHHH_.
QString rowAttrName(const QString &name)
{
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // A digit, hyphen or dot may stand inside an XML name but not open it. The name "2A"
        // therefore becomes "_x0032_A", while "A2" stays as it is.
        bool ok = c.isLetter() || c == QLatin1Char('_') ||
            (i > 0 && (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.')));
        // An underscore before an x is coded itself, so that a field really named "a_x" becomes
        // "a_x005F_x" and cannot be mistaken for a name that holds a code.
        if (c == QLatin1Char('_') && i + 1 < name.size() && name[i + 1] == QLatin1Char('x'))
            ok = false;
        // Coding the first letter gives "_x0052_owState". Left plain, the field's value would be
        // taken by readRows for the state of the row.
        if (i == 0 && name == QLatin1String("RowState"))
            ok = false;
        // Each half of a surrogate pair gets its own code, so a character beyond U+FFFF takes two
        // of them.
        if (c.isSurrogate())
            ok = false;
        // toUpper raises the hex digits and the x of the prefix alike, and the replace brings the
        // small x back. A space ends up as _x0020_.
        if (ok)
            out += c;
        else
            out += QStringLiteral("_x%1_")
                       .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                       .toUpper()
                       .replace(QLatin1String("_X"), QLatin1String("_x"));
    }
    return out;
}

// The line and column are where the reader stands now, so for a bad attribute they point to its
// element, not to the attribute. Callers count on it never returning: they go on to use the value
// they have just checked.
[[noreturn]] void fail(const QXmlStreamReader &r, const QString &detail)
{
    throw EDataPacketError(QStringLiteral("Niepoprawny pakiet danych XML (wiersz %1, kolumna %2): %3")
                               .arg(r.lineNumber())
                               .arg(r.columnNumber())
                               .arg(detail));
}

// Moves to the next child start element of the current element; false at
// its end. Text between elements is skipped; an XML error raises.
bool nextChild(QXmlStreamReader &r)
{
    // readNextStartElement returns false both at the end of the element and on an error, so the
    // error has to be asked for separately. Otherwise a text cut short would look like an element
    // that ended normally. The previous child must be read to its end tag before the next call.
    const bool found = r.readNextStartElement();
    if (r.hasError())
        fail(r, r.errorString());
    return found;
}

// Also called on elements that have no content of interest, such as PARAM and ROW. The reader has
// to pass their end tag, or the next nextChild would meet that tag, return false and end the
// caller's loop early.
void skipElement(QXmlStreamReader &r)
{
    r.skipCurrentElement();
    if (r.hasError())
        fail(r, r.errorString());
}

// An empty text, a text that is no number and a negative number all raise, so callers get zero or
// more and need no check of their own.
int intAttr(const QXmlStreamReader &r, const QXmlStreamAttribute &a)
{
    bool ok = false;
    const int v = a.value().toInt(&ok);
    if (!ok || v < 0)
        fail(r,
             QStringLiteral("niepoprawna wartość atrybutu %1: \"%2\"").arg(a.name().toString(), a.value().toString()));
    return v;
}

// Any other text counts as false and is no error: "TRUE" and "1" give true, "yes" gives false.
bool boolAttr(QStringView v)
{
    return v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1");
}

// Reads one FIELD from its start tag past its end tag. The field joins p.Fields only at the end,
// after its checks, and its index there is the index its values have in every row.
void readField(QXmlStreamReader &r, TDataPacket &p)
{
    TPacketField f;
    bool hasName = false, hasType = false;
    for (const QXmlStreamAttribute &a : r.attributes()) {
        const QStringView n = a.name();
        if (n == QLatin1String("attrname")) {
            f.Name = a.value().toString();
            hasName = true;
        } else if (n == QLatin1String("fieldtype")) {
            f.FieldType = a.value().toString();
            hasType = true;
        } else if (n.compare(QLatin1String("WIDTH"), Qt::CaseInsensitive) == 0) {
            f.Width = intAttr(r, a);
        } else if (n.compare(QLatin1String("DECIMALS"), Qt::CaseInsensitive) == 0) {
            f.Decimals = intAttr(r, a);
        } else if (n.compare(QLatin1String("SUBTYPE"), Qt::CaseInsensitive) == 0) {
            f.SubType = a.value().toString();
        } else if (n == QLatin1String("required")) {
            f.Required = boolAttr(a.value());
        } else if (n == QLatin1String("readonly")) {
            f.ReadOnly = boolAttr(a.value());
        } else if (n == QLatin1String("hidden")) {
            f.Hidden = boolAttr(a.value());
        } else {
            // Unknown attributes are kept with their full name, prefix included, and ToXmlText
            // writes them back, so a packet that is read and written again does not lose them.
            f.Attributes.append({a.qualifiedName().toString(), a.value().toString()});
        }
    }
    if (!hasName || f.Name.isEmpty())
        fail(r, QStringLiteral("pole bez atrybutu attrname"));
    if (!hasType)
        fail(r, QStringLiteral("pole %1 bez atrybutu fieldtype").arg(f.Name));
    // Refused here, while the position in the text is still known and before readRows converts
    // values by this type.
    if (!TPacketField::IsKnownType(f.FieldType))
        fail(r, QStringLiteral("nieobsługiwany typ pola %1: \"%2\"").arg(f.Name, f.FieldType));
    while (nextChild(r)) {
        if (r.name() == QLatin1String("PARAM")) {
            const QString name = r.attributes().value(QLatin1String("Name")).toString();
            const QString value = r.attributes().value(QLatin1String("Value")).toString();
            // PROVFLAGS has a member of its own, where a negative number means that none was
            // given. That is why a negative one in the text is refused instead of being stored.
            if (name.compare(QLatin1String("PROVFLAGS"), Qt::CaseInsensitive) == 0) {
                bool ok = false;
                f.ProvFlags = value.toInt(&ok);
                if (!ok || f.ProvFlags < 0)
                    fail(r, QStringLiteral("niepoprawne PROVFLAGS pola %1").arg(f.Name));
            } else {
                f.Params.append({name, value});
            }
            skipElement(r);
        } else {
            fail(r, QStringLiteral("nieobsługiwany element %1 w opisie pola %2").arg(r.name().toString(), f.Name));
        }
    }
    p.Fields.push_back(std::move(f));
}

// Takes the numbers in threes and counts rows from 0 from here on: "3 1 4" gives Row 2, Previous
// 0, State 4, and a previous row of 0 becomes -1. An empty text gives no entries. The rows
// themselves are read later, so the numbers cannot be held against them yet.
void readChangeLog(const QXmlStreamReader &r, QStringView text, TDataPacket &p)
{
    const auto parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() % 3 != 0)
        fail(r, QStringLiteral("niepoprawny CHANGE_LOG"));
    for (qsizetype i = 0; i < parts.size(); i += 3) {
        bool ok1 = false, ok2 = false, ok3 = false;
        TPacketChange c;
        c.Row = parts[i].toInt(&ok1) - 1;
        c.Previous = parts[i + 1].toInt(&ok2) - 1;
        c.State = parts[i + 2].toInt(&ok3);
        if (!ok1 || !ok2 || !ok3)
            fail(r, QStringLiteral("niepoprawny CHANGE_LOG"));
        p.ChangeLog.push_back(c);
    }
}

// FIELDS must come exactly once, before or after PARAMS. A second one would append more fields to
// the same list, so it raises.
void readMetadata(QXmlStreamReader &r, TDataPacket &p)
{
    bool fields = false;
    while (nextChild(r)) {
        if (r.name() == QLatin1String("FIELDS")) {
            if (fields)
                fail(r, QStringLiteral("powtórzony element FIELDS"));
            fields = true;
            while (nextChild(r)) {
                if (r.name() != QLatin1String("FIELD"))
                    fail(r, QStringLiteral("nieoczekiwany element %1 w FIELDS").arg(r.name().toString()));
                readField(r, p);
            }
        } else if (r.name() == QLatin1String("PARAMS")) {
            // CHANGE_LOG is taken apart here, and ToXmlText builds it anew from the entries. The
            // other attributes are kept as text and go back out unchanged.
            for (const QXmlStreamAttribute &a : r.attributes()) {
                if (a.name() == QLatin1String("CHANGE_LOG"))
                    readChangeLog(r, a.value(), p);
                else
                    p.Params.append({a.qualifiedName().toString(), a.value().toString()});
            }
            skipElement(r);
        } else {
            skipElement(r);   // metadata we do not use
        }
    }
    if (!fields)
        fail(r, QStringLiteral("brak opisu pól (FIELDS)"));
}

void readRows(QXmlStreamReader &r, TDataPacket &p)
{
    // An attribute is looked up by its exact name first and by its upper-case form only when that
    // fails, so "NAZWA" still finds the field "Nazwa". Where two fields differ only in case, the
    // exact map keeps them apart, and the folded one holds the later of the two.
    QHash<QString, int> exact, folded;
    for (size_t i = 0; i < p.Fields.size(); ++i) {
        exact.insert(rowAttrName(p.Fields[i].Name), int(i));
        folded.insert(rowAttrName(p.Fields[i].Name).toUpper(), int(i));
    }
    while (nextChild(r)) {
        if (r.name() != QLatin1String("ROW"))
            fail(r, QStringLiteral("nieoczekiwany element %1 w ROWDATA").arg(r.name().toString()));
        TPacketRow row;
        // Every row starts with one Null for each field. An attribute that is missing simply
        // leaves its Null in place, and the index of a value always equals that of its field.
        row.Values.assign(p.Fields.size(), Variant::Null());
        for (const QXmlStreamAttribute &a : r.attributes()) {
            const QString name = a.name().toString();
            if (name == QLatin1String("RowState")) {
                row.State = intAttr(r, a);
                continue;
            }
            int idx = exact.value(name, -1);
            if (idx < 0)
                idx = folded.value(name.toUpper(), -1);
            if (idx < 0)
                continue;   // a value of a field the packet does not describe
            // The conversion knows nothing of the text, so its error is raised again through fail
            // to gain the line and column.
            try {
                row.Values[size_t(idx)] = TDataPacket::ValueFromXml(p.Fields[size_t(idx)], a.value().toString());
            } catch (const EDataPacketError &e) {
                fail(r, e.Message());
            }
        }
        skipElement(r);
        p.Rows.push_back(std::move(row));
    }
}

// Fills a local packet and returns it only after the whole text has been read and validated; an
// error on the way leaves the caller with nothing half read. METADATA has to come before ROWDATA
// because the rows are matched against the fields.
TDataPacket readPacket(QXmlStreamReader &r)
{
    TDataPacket p;
    if (!nextChild(r))
        fail(r, r.hasError() ? r.errorString() : QStringLiteral("brak elementu DATAPACKET"));
    if (r.name() != QLatin1String("DATAPACKET"))
        fail(r, QStringLiteral("oczekiwano elementu DATAPACKET, a jest %1").arg(r.name().toString()));
    bool metadata = false;
    while (nextChild(r)) {
        if (r.name() == QLatin1String("METADATA")) {
            if (metadata)
                fail(r, QStringLiteral("powtórzony element METADATA"));
            metadata = true;
            readMetadata(r, p);
        } else if (r.name() == QLatin1String("ROWDATA")) {
            if (!metadata)
                fail(r, QStringLiteral("ROWDATA przed METADATA"));
            readRows(r, p);
        } else {
            skipElement(r);
        }
    }
    if (!metadata)
        fail(r, QStringLiteral("brak elementu METADATA"));
    // The rest must be well formed too: a truncated text is an error.
    while (!r.atEnd())
        r.readNext();
    if (r.hasError())
        fail(r, r.errorString());
    // This message carries no line or column, because the packet is judged as a whole once the
    // text has come to its end.
    try {
        p.Validate();
    } catch (const EDataPacketError &e) {
        throw EDataPacketError(QStringLiteral("Niepoprawny pakiet danych XML: %1").arg(e.Message()));
    }
    return p;
}

}   // namespace

// Validates before writing, so a packet that fails raises and yields no text. What stands at its
// default is left out, and the reading side starts from the same defaults.
QString TDataPacket::ToXmlText() const
{
    Validate();
    QString out;
    // A rough guess of 16 characters for each value: 1000 rows of 10 fields reserve 160256. It
    // only saves reallocations; a longer text still grows.
    out.reserve(256 + int(Rows.size()) * int(Fields.size()) * 16);
    out += QLatin1String(kHeader);
    out += QLatin1String("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    for (const TPacketField &f : Fields) {
        out += QLatin1String("<FIELD");
        attr(out, u"attrname", f.Name);
        attr(out, u"fieldtype", f.FieldType);
        if (f.Required)
            attr(out, u"required", u"true");
        if (f.ReadOnly)
            attr(out, u"readonly", u"true");
        if (f.Hidden)
            attr(out, u"hidden", u"true");
        if (f.Decimals > 0)
            attr(out, u"DECIMALS", QString::number(f.Decimals));
        if (f.Width > 0)
            attr(out, u"WIDTH", QString::number(f.Width));
        if (!f.SubType.isEmpty())
            attr(out, u"SUBTYPE", f.SubType);
        for (const auto &a : f.Attributes)
            attr(out, a.first, a.second);
        // The short form is for a field with nothing to put inside it. ProvFlags of 0 is a given
        // value and still gets its PARAM; only a negative one counts as absent.
        if (f.ProvFlags < 0 && f.Params.isEmpty()) {
            out += QLatin1String("/>");
            continue;
        }
        out += QLatin1Char('>');
        for (const auto &a : f.Params) {
            out += QLatin1String("<PARAM");
            attr(out, u"Name", a.first);
            attr(out, u"Value", a.second);
            out += QLatin1String("/>");
        }
        if (f.ProvFlags >= 0)
            out += QStringLiteral("<PARAM Name=\"PROVFLAGS\" Value=\"%1\" Type=\"i4\"/>").arg(f.ProvFlags);
        out += QLatin1String("</FIELD>");
    }
    out += QLatin1String("</FIELDS><PARAMS");
    for (const auto &a : Params)
        attr(out, a.first, a.second);
    if (!ChangeLog.empty()) {
        QString log;
        // The reverse of readChangeLog: Row 2, Previous -1, State 4 is written as "3 0 4".
        for (const TPacketChange &c : ChangeLog) {
            if (!log.isEmpty())
                log += QLatin1Char(' ');
            log += QStringLiteral("%1 %2 %3").arg(c.Row + 1).arg(c.Previous + 1).arg(c.State);
        }
        attr(out, u"CHANGE_LOG", log);
    }
    out += QLatin1String("/></METADATA><ROWDATA>");
    // The coded names are worked out once for each field and not again for each row, since every
    // row uses the same ones.
    std::vector<QString> rowNames;
    for (const TPacketField &f : Fields)
        rowNames.push_back(rowAttrName(f.Name));
    for (const TPacketRow &row : Rows) {
        out += QLatin1String("<ROW");
        // An unmodified row is written without RowState, and the reader then leaves the state that
        // a new TPacketRow starts with.
        if (row.State != prsUnmodified)
            attr(out, u"RowState", QString::number(row.State));
        for (size_t i = 0; i < Fields.size(); ++i) {
            const Variant &v = row.Values[i];
            if (v.HasValue())
                attr(out, rowNames[i], ValueToXml(Fields[i], v));
        }
        out += QLatin1String("/>");
    }
    out += QLatin1String("</ROWDATA></DATAPACKET>");
    return out;
}

// The header names no encoding, and XML without one is read as UTF-8, so the bytes have to be
// UTF-8.
QByteArray TDataPacket::ToXml() const { return ToXmlText().toUtf8(); }

TDataPacket TDataPacket::FromXml(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    return readPacket(r);
}

TDataPacket TDataPacket::FromXmlText(const QString &xml)
{
    QXmlStreamReader r(xml);
    return readPacket(r);
}
