/*
 * Saves chosen properties of components to the text of an in-memory ini file and reads them back.
 * AddStoredProp builds the entry list; StoreProperties and LoadProperties walk it, let resolve
 * follow each dotted path to the object and property at its end, and pass that to storeValue or
 * loadValue. Those two recurse through storeProps and loadProps for sub-objects and collection
 * items. Both directions must agree on key names and text forms, so a change in one of them needs
 * its counterpart changed too. Failures are caught per property and logged, so one bad value does
 * not stop the rest.
 */
#include "stored/CustomStoreProps.h"
#include "stored/StoredLogging_p.h"

#include "core/Collection.h"
#include "core/Currency.h"
#include "core/PropertyInfo.h"
#include "stored/PropertyValueText_p.h"
#include "core/Variant.h"
#include "objects/VariantRoutines.h"

namespace {

// A text as one ini value: plain when it can be, else quoted like an object
// text value ('...' with '' for an apostrophe and #n for control characters).
QString encodeText(const QString &s)
{
    // Surrounding spaces force the quoted form, and so does a leading ' or #, because decodeText
    // takes those two as the start of an encoded value. An apostrophe further in needs no quoting:
    // "it's" stays as it is. An empty text is plain too.
    bool plain = !s.startsWith(u'\'') && !s.startsWith(u'#') && s == s.trimmed();
    for (QChar ch : s)
        if (ch.unicode() < 32)
            plain = false;
    if (plain)
        return s;
    QString out;
    bool open = false;
    // Quoted runs alternate with #n codes, and "open" tells whether a run still needs its closing
    // apostrophe. The letter a, a tab and the letter b become 'a'#9'b': the tab closes the first
    // run, writes #9, and b opens a new one.
    for (QChar ch : s) {
        if (ch.unicode() < 32) {
            if (open)
                out += u'\'';
            open = false;
            out += u'#' + QString::number(ch.unicode());
        } else {
            if (!open)
                out += u'\'';
            open = true;
            out += ch == u'\'' ? QStringLiteral("''") : QString(ch);
        }
    }
    if (open)
        out += u'\'';
    return out.isEmpty() ? QStringLiteral("''") : out;
}

// Reverses encodeText. A false result means malformed input, such as an unclosed quote or a stray
// character between runs; "out" may then hold a partial text, so callers must not use it.
bool decodeText(const QString &v, QString &out)
{
    if (!v.startsWith(u'\'') && !v.startsWith(u'#')) {
        out = v;
        return true;
    }
    out.clear();
    qsizetype i = 0;
    while (i < v.size()) {
        if (v.at(i) == u'\'') {
            ++i;
            for (;;) {
                if (i >= v.size())
                    return false;
                if (v.at(i) == u'\'') {
                    // Two apostrophes inside a run stand for one character; a single one ends the
                    // run.
                    if (i + 1 < v.size() && v.at(i + 1) == u'\'') {
                        out += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += v.at(i++);
            }
        } else if (v.at(i) == u'#') {
            ++i;
            const qsizetype start = i;
            while (i < v.size() && v.at(i).isDigit())
                ++i;
            bool ok = false;
            const uint code = v.mid(start, i - start).toUInt(&ok);
            // A # without digits fails in toUInt, and a code above 0xFFFF would not fit the one
            // UTF-16 unit appended below.
            if (!ok || code > 0xFFFF)
                return false;
            out += QChar(char16_t(code));
        } else {
            return false;
        }
    }
    return true;
}

// The load code uses this to give up on a value. The exception ends in the catch of loadProps or
// LoadProperties, which goes on with the next property.
[[noreturn]] void badValue() { throw EConvertError(QStringLiteral("Nieprawidłowa wartość właściwości")); }

double dotNumber(const QString &text)
{
    bool ok = false;
    QString t = text.trimmed();
    // A decimal comma is accepted as well as a point, so "3,5" gives 3.5. Thousands separators are
    // not: "1,234.5" turns into "1.234.5" and is refused.
    t.replace(u',', u'.');
    const double d = t.toDouble(&ok);
    if (!ok)
        badValue();
    return d;
}

}   // namespace

QString TCustomStoreProps::ReadIniString(const QString &section, const QString &key, const QString &def)
{
    return m_ini.ReadString(section, key, def);
}

void TCustomStoreProps::WriteIniString(const QString &section, const QString &key, const QString &value)
{
    // Values pass through this virtual pair, while erasing sections and testing for keys goes to
    // m_ini directly. An override therefore sees the values but not those operations.
    m_ini.WriteString(section, key, value);
}

void TCustomStoreProps::AddStoredProp(const QString &propertyName)
{
    if (!m_named || propertyName.isEmpty())
        return;
    // The prefix is fixed when the entry is added, so a later change of the owner name or
    // component leaves existing entries as they were. The entry also keeps a plain pointer to the
    // named component, which must stay alive while the entry is in use.
    const QString owner = m_ownerName.isEmpty() ? (m_component ? m_component->Name() : QString()) : m_ownerName;
    m_entries.append({owner + u'.' + propertyName, m_named});
}

QStringList TCustomStoreProps::StoredProps() const
{
    QStringList list;
    for (const TEntry &e : m_entries)
        list.append(e.name);
    return list;
}

bool TCustomStoreProps::resolve(const TEntry &e, QObject *&holder, TPropInfo &info, QString *blockedBy) const
{
    // Drops the owner prefix up to the first point and splits the rest into steps. For
    // "cdsKontrah.Font.Size" the steps are Font and Size: holder moves from the component to its
    // Font object, and info ends on Size.
    const QStringList parts = e.name.mid(e.name.indexOf(u'.') + 1).split(u'.');
    holder = e.object;
    for (int i = 0; holder && i < parts.size(); ++i) {
        if (!FindPropInfo(holder->metaObject(), parts.at(i), info, Qt::CaseInsensitive))
            return false;
        // The mark is tested at every step, so a marked outer property also blocks the paths that
        // lead through it. Storing passes no blockedBy and skips this test.
        if (blockedBy && IsNotFromProfile(holder->metaObject(), info.Name())) {
            *blockedBy = e.name;
            return false;
        }
        if (i < parts.size() - 1)
            holder = GetObjectProp(holder, info);
    }
    // A null object in the middle of the path ends the loop early and makes the entry unresolved.
    return holder != nullptr;
}

void TCustomStoreProps::StoreProperties()
{
    // Starting from an empty section keeps keys of entries no longer listed from surviving in the
    // text.
    m_ini.EraseSection(StoredSection);
    for (const TEntry &e : m_entries) {
        QObject *holder = nullptr;
        TPropInfo info;
        if (!resolve(e, holder, info, nullptr))
            continue;
        try {
            storeValue(holder, info, StoredSection, e.name);
        } catch (...) {
            // A property that cannot be written is left out.
            LogIgnoredError(lcStored(), QStringLiteral("Zapis właściwości %1").arg(e.name));
        }
    }
}

void TCustomStoreProps::LoadProperties()
{
    // Cleared only here, since loadProps adds further names while the entries are being read.
    Skipped.clear();
    for (const TEntry &e : m_entries) {
        QObject *holder = nullptr;
        TPropInfo info;
        QString blocked;
        if (!resolve(e, holder, info, &blocked)) {
            if (!blocked.isEmpty())
                Skipped.append(blocked);
            continue;
        }
        try {
            loadValue(holder, info, StoredSection, e.name);
        } catch (...) {
            // A property that does not read keeps its value.
            LogIgnoredError(lcStored(), QStringLiteral("Odczyt właściwości %1").arg(e.name));
        }
    }
}

// There is no catch at this level: an exception leaves to StoreProperties and ends the writing of
// the whole listed entry, whereas loadProps catches for each property.
void TCustomStoreProps::storeProps(QObject *obj, const QString &section, const QString &prefix)
{
    for (const TPropInfo &info : GetPropList(obj->metaObject()))
        if (IsStoredProp(obj, info))
            storeValue(obj, info, section, prefix + info.NameText());
}

// Kinds that break out of the switch give one text, written under "key" at the end. Kinds that
// return have written their own keys or have nothing to write.
void TCustomStoreProps::storeValue(QObject *obj, const TPropInfo &info, const QString &section, const QString &key)
{
    QString text;
    switch (info.Kind) {
    case TPropKind::Integer: text = QString::number(GetOrdProp(obj, info)); break;
    case TPropKind::Char: text = encodeText(QString(QChar(char16_t(GetOrdProp(obj, info))))); break;
    case TPropKind::Boolean:
    case TPropKind::Enumeration: text = GetEnumName(info, GetOrdProp(obj, info)); break;
    // Gives "[a,b]", or "[]" for an empty set; loadValue takes the brackets off again.
    case TPropKind::Set: text = u'[' + SetToNames(info, GetOrdProp(obj, info)).join(u',') + u']'; break;
    case TPropKind::Int64:
    case TPropKind::Float:
    case TPropKind::Single:
    case TPropKind::DateTime:
    case TPropKind::Currency: text = ScalarPropertyText(obj, info); break;
    case TPropKind::String:
    case TPropKind::WideString:
    case TPropKind::Variant: text = encodeText(ScalarPropertyText(obj, info)); break;
    case TPropKind::Binary: text = QString::fromLatin1(info.Prop.read(obj).toByteArray().toHex().toUpper()); break;
    // A reference is kept as the component's name. An empty text stands for no component, and
    // loading sets the property to null for it.
    case TPropKind::Component: {
        auto *c = qobject_cast<TComponent *>(GetObjectProp(obj, info));
        text = c ? c->Name() : QString();
        break;
    }
    case TPropKind::Persistent:
        // A sub-object has no value of its own. Its properties go into the same section with a
        // longer key, so "X.Font" yields keys such as "X.Font.Size".
        if (QObject *sub = GetObjectProp(obj, info))
            storeProps(sub, section, key + u'.');
        return;
    case TPropKind::Strings: {
        const QStringList list = info.Prop.read(obj).toStringList();
        const QString sub = section + u'.' + key;
        // The list has a section of its own, named after the section and key. Erasing it first
        // removes the surplus items of a longer list stored earlier.
        m_ini.EraseSection(sub);
        WriteIniString(sub, QStringLiteral("Count"), QString::number(list.size()));
        for (int i = 0; i < list.size(); ++i)
            WriteIniString(sub, QStringLiteral("Item%1").arg(i), encodeText(list.at(i)));
        return;
    }
    case TPropKind::Collection: {
        auto *coll = qobject_cast<TCollection *>(GetObjectProp(obj, info));
        if (!coll)
            return;
        const QString sub = section + u'.' + key;
        m_ini.EraseSection(sub);
        WriteIniString(sub, QStringLiteral("Count"), QString::number(coll->Count()));
        // Items share the collection's section and are told apart by prefix, as in
        // "Item0.FieldName". Lists nested in an item get their own section from that longer key.
        for (int i = 0; i < coll->Count(); ++i)
            storeProps(coll->Items(i), sub, QStringLiteral("Item%1.").arg(i));
        return;
    }
    default: return;   // events and unknown kinds are not settings
    }
    WriteIniString(section, key, text);
}

void TCustomStoreProps::loadProps(QObject *obj, const QString &section, const QString &prefix)
{
    for (const TPropInfo &info : GetPropList(obj->metaObject())) {
        if (IsNotFromProfile(obj->metaObject(), info.Name())) {
            // A marked property is reported only if the text tries to set it under this key.
            if (m_ini.ValueExists(section, prefix + info.NameText()))
                Skipped.append(prefix + info.NameText());
            continue;
        }
        try {
            loadValue(obj, info, section, prefix + info.NameText());
        } catch (...) {
            // A property that does not read keeps its value.
            LogIgnoredError(lcStored(), QStringLiteral("Odczyt właściwości %1").arg(prefix + info.NameText()));
        }
    }
}

// The first switch takes the kinds that have no value under their own key, so they must be handled
// before the ValueExists test further down.
void TCustomStoreProps::loadValue(QObject *obj, const TPropInfo &info, const QString &section, const QString &key)
{
    switch (info.Kind) {
    case TPropKind::Persistent:
        if (QObject *sub = GetObjectProp(obj, info))
            loadProps(sub, section, key + u'.');
        return;
    case TPropKind::Strings: {
        const QString sub = section + u'.' + key;
        bool ok = false;
        const int count = ReadIniString(sub, QStringLiteral("Count"), QString()).toInt(&ok);
        // A missing or unreadable Count leaves the property alone, while 0 empties it. The
        // section's size bounds the count, so a huge number cannot start a long loop.
        if (!ok || count < 0 || count > m_ini.ReadSection(sub).size() || !info.IsWritable())
            return;
        // The list is completed before it is written, so a malformed item throws while the
        // property still has its old content.
        QStringList list;
        for (int i = 0; i < count; ++i) {
            QString item;
            if (!decodeText(ReadIniString(sub, QStringLiteral("Item%1").arg(i), QString()), item))
                badValue();
            list.append(item);
        }
        info.Prop.write(obj, list);
        return;
    }
    case TPropKind::Collection: {
        auto *coll = qobject_cast<TCollection *>(GetObjectProp(obj, info));
        const QString sub = section + u'.' + key;
        bool ok = false;
        const int count = ReadIniString(sub, QStringLiteral("Count"), QString()).toInt(&ok);
        // The upper limit bounds how many items a text can make the collection create.
        if (!coll || !ok || count < 0 || count > 100000)
            return;
        // The old items are replaced, not merged. A bad value inside an item is caught in
        // loadProps, so that property keeps what the new item started with and the others still
        // load.
        coll->BatchUpdate([&] {
            coll->Clear();
            for (int i = 0; i < count; ++i)
                loadProps(coll->Add(), sub, QStringLiteral("Item%1.").arg(i));
        });
        return;
    }
    default: break;
    }
    // Testing for the key separates an absent value, which changes nothing, from an empty one,
    // which is valid for texts and references.
    if (!info.IsWritable() || !m_ini.ValueExists(section, key))
        return;
    const QString text = ReadIniString(section, key, QString());
    switch (info.Kind) {
    case TPropKind::Integer: {
        bool ok = false;
        const qint64 v = text.trimmed().toLongLong(&ok);
        if (!ok)
            badValue();
        SetOrdProp(obj, info, v);
        return;
    }
    case TPropKind::Char: {
        QString s;
        // The decoded text must be exactly one UTF-16 unit; a tab, stored as #9, passes.
        if (!decodeText(text, s) || s.size() != 1)
            badValue();
        SetOrdProp(obj, info, s.at(0).unicode());
        return;
    }
    case TPropKind::Boolean:
    case TPropKind::Enumeration: {
        qint64 v = 0;
        if (!GetEnumValue(info, text.trimmed(), v))
            badValue();
        SetOrdProp(obj, info, v);
        return;
    }
    case TPropKind::Set: {
        QString inner = text.trimmed();
        // Brackets and spaces around names are optional here: "[a, b]" and "a,b" give the same two
        // names.
        if (inner.startsWith(u'[') && inner.endsWith(u']'))
            inner = inner.mid(1, inner.size() - 2);
        QStringList names;
        for (const QString &n : inner.split(u',', Qt::SkipEmptyParts))
            names.append(n.trimmed());
        qint64 v = 0;
        if (!NamesToSet(info, names, v))
            badValue();
        SetOrdProp(obj, info, v);
        return;
    }
    case TPropKind::Int64: {
        bool ok = false;
        const qint64 v = text.trimmed().toLongLong(&ok);
        if (!ok)
            badValue();
        info.Prop.write(obj, QVariant(v));
        return;
    }
    case TPropKind::Float:
    case TPropKind::DateTime: info.Prop.write(obj, QVariant(dotNumber(text))); return;
    // Narrowed first so that the QVariant carries a float, not a double.
    case TPropKind::Single: info.Prop.write(obj, QVariant(float(dotNumber(text)))); return;
    case TPropKind::Currency: info.Prop.write(obj, QVariant::fromValue(Currency::FromDouble(dotNumber(text)))); return;
    case TPropKind::String:
    case TPropKind::WideString: {
        QString s;
        if (!decodeText(text, s))
            badValue();
        info.Prop.write(obj, QVariant(s));
        return;
    }
    case TPropKind::Variant: {
        QString s;
        if (!decodeText(text, s))
            badValue();
        Variant v;
        // The quoting is removed first; the text inside still has to be turned into a typed value.
        TaggedTextToVariant(Variant(s), v);
        info.Prop.write(obj, QVariant::fromValue(v));
        return;
    }
    // fromHex skips characters that are not hex digits, so this kind does not raise badValue.
    case TPropKind::Binary: info.Prop.write(obj, QVariant(QByteArray::fromHex(text.toLatin1()))); return;
    case TPropKind::Component: {
        TComponent *owner = m_component ? m_component->Owner() : nullptr;
        TComponent *c = text.isEmpty() ? nullptr : (owner ? owner->FindComponent(text) : nullptr);
        // The name is looked up among the components of m_component's owner. A name not found
        // there leaves the current reference in place, and only an empty text clears it.
        if (text.isEmpty() || c)
            SetObjectProp(obj, info, c);
        return;
    }
    default: return;
    }
}
