#pragma once
// The text rules of official forms: how a stored statement takes the values
// of its variables and of the caller, and how a field's value is written
// into a DTA line. A value never changes what a statement does: inside a
// quoted string it is escaped; outside one it stands as a number when it is
// one and as a quoted, escaped string otherwise.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Dta {

// The escaping of the connection (text for inside a quoted string).
using TEscape = std::function<QString(const QString &)>;
// A variable's value by its name (case as written); nullopt when it has none.
using TLookup = std::function<std::optional<QString>(const QString &Name)>;

// Every "#name#" (word characters) replaced by its value; a reference
// without one stays as written. Record references "#CDS:"field"#" take
// Record's value (nullopt: the reference stays). Found and Missing collect
// the names in order of first appearance.
QString Substitute(const QString &Sql, const TLookup &Variable, const TLookup &Record, const TEscape &Escape,
                   QStringList *Found = nullptr, QStringList *Missing = nullptr);
// Every %s of the caller's statement replaced by Value ('%s' and "%s" in
// their quotes).
QString FillPlaceholders(const QString &Sql, const QString &Value, const TEscape &Escape);
// The statements of a text split at semicolons outside single-quoted strings.
QStringList SplitStatements(const QString &Sql);
// A field's value as its DTA line writes it: a date (type 9) day-month-year
// with dashes, or year-month-day for plain-lines scripts; an amount (6)
// with full stops; then "<br>" as the bytes FF FE and a tab as "\\t".
QString FormatValue(const QString &Value, int Type, bool PlainLines);
// The DTA line of a field; for the group "SSH" the value between \" pairs.
QString Line(const QString &Field, const QString &Value, bool SshGroup);
// The user's identifier as a DTA file's name: without " ' , - . / @ \ and with ".dta".
QString UserFileName(const QString &User);

}   // namespace Dta
