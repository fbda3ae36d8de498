#include "tax/forms/DtaText.h"

#include "core/DateTime.h"

#include <QDate>
#include <QRegularExpression>

namespace Dta {

namespace {

bool isWord(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Value as it may stand at its place in the statement.
QString placed(const QString &value, QChar quote, const TEscape &escape)
{
    if (!quote.isNull())
        return escape(value);
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return number.match(value).hasMatch() ? value : u'\'' + escape(value) + u'\'';
}

// Walks the statement, keeping the quote it stands in, and lets Replace
// take a piece at each position: the length it took (0: none) and its text.
QString walk(const QString &sql, const std::function<int(int at, QChar quote, QString &out)> &replace)
{
    QString out;
    QChar quote;
    for (int i = 0; i < sql.size();) {
        const QChar c = sql[i];
        QString piece;
        if (const int taken = replace(i, quote, piece); taken > 0) {
            out += piece;
            i += taken;
            continue;
        }
        if (!quote.isNull() && c == u'\\' && i + 1 < sql.size()) {
            out += c;
            out += sql[i + 1];
            i += 2;
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`') {
            if (quote.isNull())
                quote = c;
            else if (quote == c)
                quote = QChar();
        }
        out += c;
        ++i;
    }
    return out;
}

}   // namespace

QString Substitute(const QString &Sql, const TLookup &Variable, const TLookup &Record, const TEscape &Escape,
                   QStringList *Found, QStringList *Missing)
{
    static const QString cds = QStringLiteral("#CDS:\"");
    return walk(Sql, [&](int at, QChar quote, QString &out) {
        if (Sql[at] != u'#')
            return 0;
        if (Sql.mid(at, cds.size()).compare(cds, Qt::CaseInsensitive) == 0) {
            const int end = Sql.indexOf(QStringLiteral("\"#"), at + cds.size());
            const QString field = end < 0 ? QString() : Sql.mid(at + cds.size(), end - at - cds.size());
            if (field.isEmpty() || field.size() > 18 || !Record)
                return 0;
            const std::optional<QString> v = Record(field);
            if (!v)
                return 0;
            out = placed(*v, quote, Escape);
            return end + 2 - at;
        }
        int end = at + 1;
        while (end < Sql.size() && isWord(Sql[end]))
            ++end;
        if (end == at + 1 || end >= Sql.size() || Sql[end] != u'#')
            return 0;
        const QString name = Sql.mid(at + 1, end - at - 1);
        const std::optional<QString> v = Variable ? Variable(name) : std::nullopt;
        QStringList *list = v ? Found : Missing;
        if (list && !list->contains(name, Qt::CaseInsensitive))
            list->append(name);
        if (!v)
            return 0;
        out = placed(*v, quote, Escape);
        return end + 1 - at;
    });
}

QString FillPlaceholders(const QString &Sql, const QString &Value, const TEscape &Escape)
{
    return walk(Sql, [&](int at, QChar quote, QString &out) {
        if (Sql.mid(at, 2) != u"%s")
            return 0;
        out = placed(Value, quote, Escape);
        return 2;
    });
}

QStringList SplitStatements(const QString &Sql)
{
    QStringList statements;
    QString current;
    bool quoted = false;
    for (int i = 0; i < Sql.size(); ++i) {
        const QChar c = Sql[i];
        if (quoted && c == u'\\' && i + 1 < Sql.size()) {
            current += c;
            current += Sql[++i];
            continue;
        }
        if (c == u'\'')
            quoted = !quoted;
        if (c == u';' && !quoted) {
            statements << current;
            current.clear();
            continue;
        }
        current += c;
    }
    statements << current;
    return statements;
}

QString FormatValue(const QString &Value, int Type, bool PlainLines)
{
    QString v = Value;
    if (v.isEmpty())
        return v;
    if (Type == 9) {
        QDate d = QDate::fromString(v.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid())
            d = QDate::fromString(v.left(10), QStringLiteral("dd-MM-yyyy"));
        if (!d.isValid())
            d = QDate::fromString(v.left(10), QStringLiteral("dd.MM.yyyy"));
        if (d.isValid())
            v = d.toString(PlainLines ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("dd-MM-yyyy"));
    } else if (Type == 6) {
        v.replace(u',', u'.');
    }
    // The bytes FF FE are the Windows code page's "˙" and "ţ".
    v.replace(QStringLiteral("<br>"), QString(QChar(0x02D9)) + QChar(0x0163));
    v.replace(u'\t', QStringLiteral("\\\\t"));
    return v;
}

QString Line(const QString &Field, const QString &Value, bool SshGroup)
{
    return SshGroup ? Field + QStringLiteral("=\\\"") + Value + QStringLiteral("\\\"") : Field + u'=' + Value;
}

QString UserFileName(const QString &User)
{
    QString name = User;
    for (const QChar c : {u'"', u'\'', u',', u'-', u'.', u'/', u'@', u'\\'})
        name.remove(c);
    return name + QStringLiteral(".dta");
}

}   // namespace Dta
