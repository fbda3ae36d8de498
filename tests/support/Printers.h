#pragma once
// GoogleTest printers for the project's value types. Every test target
// force-includes this header through its precompiled header, so each test
// file instantiates gtest's printers with them: a failed expectation prints
// texts, variants, amounts and bookmarks readably, whatever the link order.

#include "core/Currency.h"
#include "core/Variant.h"
#include "db/DBTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray &b, std::ostream *os) { *os << "bytes[" << b.toHex(' ').toStdString() << ']'; }
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < l.size(); ++i)
        *os << (i ? ", \"" : "\"") << l[i].toStdString() << '"';
    *os << '}';
}
inline void PrintTo(const Currency &c, std::ostream *os) { *os << c.ToString().toStdString(); }
inline void PrintTo(const TBookmark &b, std::ostream *os) { *os << "bookmark " << b.Id(); }
inline void PrintTo(const Variant &v, std::ostream *os)
{
    if (v.IsEmpty()) {
        *os << "Empty";
        return;
    }
    if (v.IsNull()) {
        *os << "Null";
        return;
    }
    *os << Variant::TypeName(v.Type()).toStdString() << '(';
    try {
        *os << '"' << v.ToString().toStdString() << '"';
    } catch (...) {
        *os << "?";
    }
    *os << ')';
}
