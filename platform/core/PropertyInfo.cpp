/*
 * Sorts the published properties of a class into kinds and reads, checks, writes, compares and
 * copies their values by that kind. GetPropList and FindPropInfo build the TPropInfo that the
 * other routines take, with PropKindOf choosing its kind. Ordinal values travel as qint64 whatever
 * their declared type, and object values travel as QObject pointers. Class infos add what the
 * meta-object system does not hold: text and date types, defaults, ranges and the names kept out
 * of profiles. The state kept between calls is the per-thread name cache of IsNotFromProfile.
 */
#include "core/PropertyInfo.h"

#include "core/Collection.h"
#include "core/Component.h"
#include "core/Currency.h"
#include "core/Event.h"
#include "core/Variant.h"

#include <QHash>
#include <QMetaClassInfo>
#include <algorithm>
#include <cstring>
#include <limits>

// Int64 is not among the ordinals, so GetDefaultOrd finds no declared default for it and
// IsDefaultPropValue compares it with zero instead.
bool TPropInfo::IsOrdinal() const
{
    switch (Kind) {
    case TPropKind::Integer:
    case TPropKind::Char:
    case TPropKind::Boolean:
    case TPropKind::Enumeration:
    case TPropKind::Set: return true;
    default: return false;
    }
}

// indexOfClassInfo searches from the most derived class upwards, so a subclass can restate an info
// of its base. A missing key gives a null string.
QString ClassInfoValue(const QMetaObject *mo, const char *key)
{
    const int i = mo->indexOfClassInfo(key);
    return i >= 0 ? QString::fromUtf8(mo->classInfo(i).value()) : QString();
}

static QString typeInfo(const QMetaObject *mo, const char *propertyName)
{
    const QByteArray key = QByteArray("Type.") + propertyName;
    return ClassInfoValue(mo, key.constData());
}

// The class infos are looked up in mo, which may be a subclass of the class that declares prop, so
// one property can have a different kind in a subclass.
TPropKind PropKindOf(const QMetaObject *mo, const QMetaProperty &prop)
{
    const QMetaType t = prop.metaType();
    if (prop.isEnumType())
        return prop.isFlagType() ? TPropKind::Set : TPropKind::Enumeration;
    if (t.flags() & QMetaType::PointerToQObject) {
        const QMetaObject *cls = t.metaObject();
        if (!cls)
            return TPropKind::Unsupported;
        // The first match wins, so the broad TPersistent test has to stay last; placed earlier it
        // would also claim the more specific classes derived from it.
        if (cls->inherits(&TCollection::staticMetaObject))
            return TPropKind::Collection;
        if (cls->inherits(&TComponent::staticMetaObject))
            return TPropKind::Component;
        if (cls->inherits(&TPersistent::staticMetaObject))
            return TPropKind::Persistent;
        return TPropKind::Unsupported;
    }
    // These types get their ids at run time, so they cannot be case labels in the switch below.
    if (t == QMetaType::fromType<::Currency>())
        return TPropKind::Currency;
    if (t == QMetaType::fromType<::Variant>())
        return TPropKind::Variant;
    if (t == QMetaType::fromType<TMethod>())
        return TPropKind::Method;
    switch (t.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char: return TPropKind::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong: return TPropKind::Int64;
    case QMetaType::QChar: return TPropKind::Char;
    case QMetaType::Bool: return TPropKind::Boolean;
    // A double is a date-time only when its "Type.<name>" info says exactly TDateTime; any other
    // text, or none, leaves it a Float.
    case QMetaType::Double: return typeInfo(mo, prop.name()) == u"TDateTime" ? TPropKind::DateTime : TPropKind::Float;
    case QMetaType::Float: return TPropKind::Single;
    case QMetaType::QString:
        return typeInfo(mo, prop.name()) == u"WideString" ? TPropKind::WideString : TPropKind::String;
    case QMetaType::QByteArray: return TPropKind::Binary;
    case QMetaType::QStringList: return TPropKind::Strings;
    default: return TPropKind::Unsupported;
    }
}

QList<TPropInfo> GetPropList(const QMetaObject *mo)
{
    QList<TPropInfo> list;
    // Properties inherited from QObject, such as objectName, have lower indexes and are left out.
    const int first = TPersistent::staticMetaObject.propertyOffset();
    for (int i = first; i < mo->propertyCount(); ++i) {
        TPropInfo info;
        info.Prop = mo->property(i);
        info.Kind = PropKindOf(mo, info.Prop);
        list.append(info);
    }
    return list;
}

bool FindPropInfo(const QMetaObject *mo, const QString &name, TPropInfo &info, Qt::CaseSensitivity cs)
{
    const QByteArray latin = name.toLatin1();
    // toLatin1 replaces characters it cannot hold, so the round trip rejects such a name before
    // its altered form could match another property.
    if (latin.isEmpty() || QString::fromLatin1(latin) != name)
        return false;
    const int first = TPersistent::staticMetaObject.propertyOffset();
    int i = mo->indexOfProperty(latin.constData());
    // An exact match is preferred. i is below first both for an unknown name (-1) and for a
    // QObject property, so objectName is refused in the end as well.
    if (i < first && cs == Qt::CaseInsensitive) {
        // Runs from the last property down and stops at the first hit, so among names differing
        // only in case the most derived class wins.
        for (int k = mo->propertyCount() - 1; k >= first && i < first; --k)
            if (name.compare(QLatin1StringView(mo->property(k).name()), Qt::CaseInsensitive) == 0)
                i = k;
    }
    if (i < first)
        return false;
    info.Prop = mo->property(i);
    info.Kind = PropKindOf(mo, info.Prop);
    return true;
}

bool IsNotFromProfile(const QMetaObject *mo, const char *propertyName)
{
    // A class's infos never change: their names are split once per class
    // (and thread), since profile reading asks for every property it meets.
    thread_local QHash<const QMetaObject *, QList<QByteArray>> classes;
    auto it = classes.constFind(mo);
    if (it == classes.cend()) {
        QList<QByteArray> names;
        // The count includes inherited infos, so marks of base classes add up with those of the
        // subclass instead of being replaced by them.
        for (int i = 0; i < mo->classInfoCount(); ++i) {
            const QMetaClassInfo ci = mo->classInfo(i);
            if (std::strcmp(ci.name(), "NotFromProfile") != 0)
                continue;
            for (const QByteArray &part : QByteArray(ci.value()).split(','))
                names.append(part.trimmed());
        }
        // An empty list is stored too, so a class without marks is also scanned just once per
        // thread.
        it = classes.insert(mo, names);
    }
    const QByteArrayView name(propertyName);
    return std::any_of(it->cbegin(), it->cend(), [name](const QByteArray &n) { return n == name; });
}

// Returns false, with value unchanged, when no default is declared or its text cannot be read.
bool GetDefaultOrd(const QMetaObject *mo, const TPropInfo &info, qint64 &value)
{
    if (!info.IsOrdinal())
        return false;
    const QByteArray key = QByteArray("Default.") + info.Name();
    const int idx = mo->indexOfClassInfo(key.constData());
    if (idx < 0)
        return false;
    const QString text = QString::fromUtf8(mo->classInfo(idx).value()).trimmed();
    bool ok = false;
    // A plain number is accepted for every ordinal kind; names and characters are tried only when
    // this fails.
    const qint64 number = text.toLongLong(&ok);
    if (ok) {
        value = number;
        return true;
    }
    if (info.Kind == TPropKind::Set) {
        QString inner = text;
        // The brackets are optional. "[]" leaves no names and so gives the empty set, 0.
        if (inner.startsWith(u'[') && inner.endsWith(u']'))
            inner = inner.mid(1, inner.size() - 2);
        QStringList names;
        for (const QString &n : inner.split(u',', Qt::SkipEmptyParts))
            names.append(n.trimmed());
        return NamesToSet(info, names, value);
    }
    if (info.Kind == TPropKind::Char && text.size() == 1) {
        // A single character stands for its code: "A" gives 65.
        value = text.at(0).unicode();
        return true;
    }
    return GetEnumValue(info, text, value);
}

// Both the property's STORED attribute and, for a TPersistent, the object's own answer must agree.
bool IsStoredProp(const QObject *obj, const TPropInfo &info)
{
    if (!info.Prop.isStored())
        return false;
    if (auto *p = qobject_cast<const TPersistent *>(obj))
        return p->IsPropertyStored(info.Name());
    return true;
}

// Reads the integer straight from the variant's storage by size, which works for enum types
// without a registered conversion to a number.
static qint64 readRawOrdinal(const QVariant &v)
{
    const void *data = v.constData();
    switch (v.metaType().sizeOf()) {
    case 1: return *static_cast<const qint8 *>(data);
    case 2: return *static_cast<const qint16 *>(data);
    case 4: return *static_cast<const qint32 *>(data);
    case 8: return *static_cast<const qint64 *>(data);
    default: return 0;
    }
}

// A four-byte flag value with its top bit set is read as -2147483648 and returned as 2147483648,
// so masks do not come out negative.
qint64 GetOrdProp(const QObject *obj, const TPropInfo &info)
{
    const QVariant v = info.Prop.read(obj);
    switch (info.Kind) {
    case TPropKind::Boolean: return v.toBool() ? 1 : 0;
    case TPropKind::Char: return v.value<QChar>().unicode();
    case TPropKind::Enumeration:
    case TPropKind::Set: {
        const qint64 raw = readRawOrdinal(v);
        // Flags are unsigned bit masks.
        return info.Kind == TPropKind::Set ? qint64(quint32(raw)) : raw;
    }
    default: return v.toLongLong();
    }
}

static bool fitsInteger(QMetaType t, qint64 value)
{
    auto in = [value](auto lo, auto hi) { return value >= qint64(lo) && value <= qint64(hi); };
    switch (t.id()) {
    case QMetaType::Int: return in(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case QMetaType::UInt: return in(0, std::numeric_limits<quint32>::max());
    case QMetaType::Short: return in(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case QMetaType::UShort: return in(0, std::numeric_limits<quint16>::max());
    case QMetaType::SChar:
    case QMetaType::Char: return in(-128, 127);
    case QMetaType::UChar: return in(0, 255);
    case QMetaType::LongLong:
    case QMetaType::Long: return true;
    case QMetaType::ULongLong:
    case QMetaType::ULong: return value >= 0;
    default: return true;
    }
}

// The "Range.<name>" class information of an integer property: "low,high".
static bool inDeclaredRange(const TPropInfo &info, qint64 value)
{
    // This is the class that declares the property, so a range restated in a subclass has no
    // effect, unlike a restated default.
    const QMetaObject *mo = info.Prop.enclosingMetaObject();
    const QByteArray key = QByteArray("Range.") + info.Name();
    const int idx = mo ? mo->indexOfClassInfo(key.constData()) : -1;
    if (idx < 0)
        return true;
    const QStringList bounds = QString::fromUtf8(mo->classInfo(idx).value()).split(u',');
    bool okLow = false, okHigh = false;
    const qint64 low = bounds.value(0).trimmed().toLongLong(&okLow);
    const qint64 high = bounds.value(1).trimmed().toLongLong(&okHigh);
    // With "0,100" the values 0 and 100 pass and 101 does not. A range that is not two numbers
    // refuses every value.
    return bounds.size() == 2 && okLow && okHigh && value >= low && value <= high;
}

bool OrdValueFits(const TPropInfo &info, qint64 value)
{
    switch (info.Kind) {
    case TPropKind::Boolean:
    case TPropKind::Set: return true;
    case TPropKind::Char: return value >= 0 && value <= 0xFFFF;
    case TPropKind::Enumeration: return info.Prop.enumerator().valueToKey(int(value)) != nullptr;
    default: return fitsInteger(info.Prop.metaType(), value) && inDeclaredRange(info, value);
    }
}

// The check comes before the write, so a value out of range, such as 300 for an unsigned char
// property, raises EConvertError and leaves the object unchanged.
void SetOrdProp(QObject *obj, const TPropInfo &info, qint64 value)
{
    if (!OrdValueFits(info, value))
        throw EConvertError(QStringLiteral("Nieprawidłowa wartość właściwości %1: %2").arg(info.NameText()).arg(value));
    QVariant v;
    switch (info.Kind) {
    case TPropKind::Boolean: v = QVariant(value != 0); break;
    case TPropKind::Char: v = QVariant::fromValue(QChar(char16_t(value))); break;
    case TPropKind::Enumeration:
    case TPropKind::Set: v = QVariant(int(value)); break;
    default: v = QVariant(value); break;
    }
    // write also returns false when the property has no setter.
    if (!info.Prop.write(obj, v))
        throw EConvertError(QStringLiteral("Nieprawidłowa wartość właściwości"));
}

QString GetEnumName(const TPropInfo &info, qint64 value)
{
    if (info.Kind == TPropKind::Boolean)
        return value ? QStringLiteral("True") : QStringLiteral("False");
    if (info.Kind != TPropKind::Enumeration)
        return QString();
    const char *key = info.Prop.enumerator().valueToKey(int(value));
    return key ? QString::fromLatin1(key) : QString();
}

// Case is ignored, and value is left alone when the name is unknown. For a set this finds one
// member, and combined masks are accepted by name too.
bool GetEnumValue(const TPropInfo &info, const QString &name, qint64 &value)
{
    if (info.Kind == TPropKind::Boolean) {
        if (name.compare(u"True", Qt::CaseInsensitive) == 0)
            value = 1;
        else if (name.compare(u"False", Qt::CaseInsensitive) == 0)
            value = 0;
        else
            return false;
        return true;
    }
    if (info.Kind != TPropKind::Enumeration && info.Kind != TPropKind::Set)
        return false;
    const QMetaEnum e = info.Prop.enumerator();
    for (int i = 0; i < e.keyCount(); ++i) {
        if (name.compare(QLatin1StringView(e.key(i)), Qt::CaseInsensitive) == 0) {
            value = e.value(i);
            return true;
        }
    }
    return false;
}

QStringList SetToNames(const TPropInfo &info, qint64 value)
{
    QStringList names;
    const QMetaEnum e = info.Prop.enumerator();
    for (int i = 0; i < e.keyCount(); ++i) {
        // A single bit shares nothing with the number below it: 4 & 3 is 0, so 4 is named, while 6
        // & 5 is 4, so the mask 6 is passed over.
        const quint32 bit = quint32(e.value(i));
        // Members are the single bits; combined masks are not written.
        if (bit != 0 && (bit & (bit - 1)) == 0 && (quint64(value) & bit))
            names.append(QString::fromLatin1(e.key(i)));
    }
    return names;
}

// One unknown name fails the whole list, and value is assigned only after all names are resolved.
// No names give 0.
bool NamesToSet(const TPropInfo &info, const QStringList &names, qint64 &value)
{
    qint64 result = 0;
    for (const QString &name : names) {
        qint64 member = 0;
        if (!GetEnumValue(info, name, member))
            return false;
        result |= member;
    }
    value = result;
    return true;
}

QObject *GetObjectProp(const QObject *obj, const TPropInfo &info)
{
    const QVariant v = info.Prop.read(obj);
    if (!(v.metaType().flags() & QMetaType::PointerToQObject))
        return nullptr;
    // constData points to the stored pointer, not to the object, hence the extra dereference.
    return *static_cast<QObject *const *>(v.constData());
}

bool SetObjectProp(QObject *obj, const TPropInfo &info, QObject *value)
{
    const QMetaObject *cls = info.Prop.metaType().metaObject();
    // The variant below takes the raw pointer as the property's own type without checking it, so
    // an object of another class must be stopped here. A null value passes and clears the
    // reference.
    if (value && cls && !value->metaObject()->inherits(cls))
        return false;
    QVariant v(info.Prop.metaType(), &value);
    return info.Prop.write(obj, v);
}

bool IsDefaultPropValue(const QObject *obj, const TPropInfo &info)
{
    // An ordinal without a declared default never counts as default, even when it is 0; the other
    // kinds below compare with zero, empty or null.
    if (info.IsOrdinal()) {
        qint64 def = 0;
        return GetDefaultOrd(obj->metaObject(), info, def) && GetOrdProp(obj, info) == def;
    }
    const QVariant v = info.Prop.read(obj);
    switch (info.Kind) {
    case TPropKind::Int64: return v.toLongLong() == 0;
    case TPropKind::Float:
    case TPropKind::Single:
    case TPropKind::DateTime: return v.toDouble() == 0.0;
    case TPropKind::Currency: return v.value<::Currency>().Raw() == 0;
    case TPropKind::String:
    case TPropKind::WideString: return v.toString().isEmpty();
    case TPropKind::Variant: return v.value<::Variant>().IsEmpty();
    case TPropKind::Binary: return v.toByteArray().isEmpty();
    case TPropKind::Strings: return v.toStringList().isEmpty();
    case TPropKind::Method: return v.value<TMethod>().Name.isEmpty();
    case TPropKind::Component:
    case TPropKind::Persistent:
    case TPropKind::Collection: return GetObjectProp(obj, info) == nullptr;
    default: return true;
    }
}

// Properties are matched by name and kind, so the two classes need not be related; what has no
// counterpart in dest is skipped.
void CopyPublishedProperties(const TPersistent *source, TPersistent *dest)
{
    if (!source || !dest)
        return;
    for (const TPropInfo &info : GetPropList(source->metaObject())) {
        TPropInfo target;
        if (!FindPropInfo(dest->metaObject(), info.NameText(), target) || target.Kind != info.Kind)
            continue;
        // Sub-objects are copied by content, so dest keeps its own instance and the two do not end
        // up sharing one. A null on either side skips the property. Component properties are not
        // handled here: their pointer is written below, so both objects then refer to the same
        // component.
        if (info.Kind == TPropKind::Persistent || info.Kind == TPropKind::Collection) {
            auto *from = qobject_cast<TPersistent *>(GetObjectProp(source, info));
            auto *to = qobject_cast<TPersistent *>(GetObjectProp(dest, target));
            if (from && to)
                to->Assign(from);
            continue;
        }
        // Only the STORED attribute counts here; IsPropertyStored is not asked.
        if (!target.IsWritable() || !info.Prop.isStored())
            continue;
        target.Prop.write(dest, info.Prop.read(source));
    }
}
