#pragma once
// ISQLTextSupport: how editors read and write the SQL texts of any object
// that carries SQL (filter items, SQL text histories, temporary tables,
// statement definitions). A kind selects one of the object's texts; an
// object with one text answers it for every kind.

#include <QString>
#include <QStringList>

// The kinds of an object's SQL texts; any other value means the main one.
enum TSQLTextKind : int { sqkMain = 0, sqkInitial = 1, sqkFinal = 2 };

class ISQLTextSupport {
public:
    virtual ~ISQLTextSupport() = default;
    virtual QStringList GetSQL() const = 0;
    virtual void SetSQL(const QStringList &lines) = 0;
    virtual QStringList GetSQLOf(int kind) const = 0;
    virtual void SetSQLOf(const QStringList &lines, int kind) = 0;
    virtual QString GetSQLText() const = 0;
    virtual void SetSQLText(const QString &text) = 0;
    virtual QString GetSQLTextOf(int kind) const = 0;
    virtual void SetSQLTextOf(const QString &text, int kind) = 0;
};
