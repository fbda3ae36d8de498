#pragma once
// Run-time information on published properties: their kinds as object texts
// know them, declared defaults, stored flags and the ordinal, set and object
// access the readers and writers need. Properties are listed in declaration
// order, ancestors first, from TPersistent on (QObject's own are left out).

#include "core/Persistent.h"

#include <QList>
#include <QMetaProperty>
#include <QStringList>
#include <QVariant>

enum class TPropKind {
    Unsupported,
    Integer,   // int, short, char-sized integers, unsigned kinds
    Int64,
    Char,   // QChar
    Boolean,
    Enumeration,   // Q_ENUM
    Set,           // Q_FLAG
    Float,         // double
    Single,        // float
    Currency,
    DateTime,     // double with Q_CLASSINFO("Type.<name>", "TDateTime")
    String,       // 8-bit text: characters from 32 upward written plainly
    WideString,   // QString with Q_CLASSINFO("Type.<name>", "WideString")
    Variant,
    Binary,       // QByteArray
    Strings,      // QStringList
    Persistent,   // a nested TPersistent (written as dotted properties)
    Collection,   // a TCollection
    Component,    // a reference to a TComponent (written as its name)
    Method,       // TMethod: an event handler's name
};

struct TPropInfo {
    QMetaProperty Prop;
    TPropKind Kind = TPropKind::Unsupported;
    const char *Name() const { return Prop.name(); }
    QString NameText() const { return QString::fromLatin1(Prop.name()); }
    bool IsWritable() const { return Prop.isWritable(); }
    bool IsOrdinal() const;
};

// The published properties of a class, ancestors first.
QList<TPropInfo> GetPropList(const QMetaObject *mo);
// The published property of this name; false when none.
bool FindPropInfo(const QMetaObject *mo, const QString &name, TPropInfo &info,
                  Qt::CaseSensitivity cs = Qt::CaseSensitive);
TPropKind PropKindOf(const QMetaObject *mo, const QMetaProperty &prop);

// The value of the class info of the most derived class that gives it.
QString ClassInfoValue(const QMetaObject *mo, const char *key);
// Whether a property may not be taken from a user profile (SQL text, field
// names and the like): Q_CLASSINFO("NotFromProfile", "A,B") anywhere in the
// class's ancestry.
bool IsNotFromProfile(const QMetaObject *mo, const char *propertyName);
// The declared ordinal default (Q_CLASSINFO("Default.<name>", ...)): a number,
// an enumeration name, False/True or a set "[a, b]"; false when none.
bool GetDefaultOrd(const QMetaObject *mo, const TPropInfo &info, qint64 &value);
// Stored flag of the declaration and of the object's IsPropertyStored.
bool IsStoredProp(const QObject *obj, const TPropInfo &info);
// Whether the property holds its default: declared default for ordinals,
// zero for 64-bit integers and floats, empty for texts, lists, binary data
// and variants, nil for objects and events.
bool IsDefaultPropValue(const QObject *obj, const TPropInfo &info);

// Ordinal properties: integers, characters, booleans, enumerations and sets.
qint64 GetOrdProp(const QObject *obj, const TPropInfo &info);
// Whether the value fits the property's type (a character code, a value of
// the enumeration, an integer in the type's range). An integer property that
// stands for a coded value declares its range as the class information
// "Range.<property>" = "low,high" (for example a C++ enumeration kept as an
// integer in stored texts), so readers refuse codes outside it.
bool OrdValueFits(const TPropInfo &info, qint64 value);
// Raises EConvertError when the value does not fit the property's type.
void SetOrdProp(QObject *obj, const TPropInfo &info, qint64 value);
// The name of an enumeration value (False/True for booleans); empty when none.
QString GetEnumName(const TPropInfo &info, qint64 value);
// The value of a name, compared without regard to case.
bool GetEnumValue(const TPropInfo &info, const QString &name, qint64 &value);
// Set members in declaration order of the flags.
QStringList SetToNames(const TPropInfo &info, qint64 value);
bool NamesToSet(const TPropInfo &info, const QStringList &names, qint64 &value);

QObject *GetObjectProp(const QObject *obj, const TPropInfo &info);
bool SetObjectProp(QObject *obj, const TPropInfo &info, QObject *value);
// Copies every stored, writable simple property of the same name from source
// to dest; nested objects and collections are assigned.
void CopyPublishedProperties(const TPersistent *source, TPersistent *dest);
