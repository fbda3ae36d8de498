/*
 * Converts account symbols by text work alone, with no state and no look at the chart, so a
 * well-formed result need not name an existing account.
 */
#include "ledger/chart/AccountSymbols.h"

QString TPlanKontSymbols::FormatSymbol(const QString &Stored, int N)
{
    QString text = Stored.startsWith(QLatin1String("*|")) ? Stored.mid(2) : Stored;
    text = text.left(50);
    text.replace(u'|', u'-');
    if (N <= 0)
        return text;
    QString out;
    out.reserve(text.size());
    // With N = 3, *|2|0|1|01 becomes 2-0-1-01; the dashes met after one and two characters are
    // dropped, the one after three stays: 201-01.
    int passed = 0;
    bool walking = true;
    for (const QChar c : text) {
        if (c == u'-' && walking) {
            if (passed < N)
                continue;
            walking = false;
        } else if (c != u'-') {
            ++passed;
        }
        out += c;
    }
    return out;
}

QString TPlanKontSymbols::AccountSymbolToStored(const QString &Text, const QString &Separator)
{
    QString s = Text;
    if (!Separator.isEmpty())
        s.replace(Separator, QStringLiteral("|"));
    if (s.size() < 2)
        return s;
    // With "-" as separator, 201-01 goes through 201|01 and *201|01 to *|201|01.
    if (!s.startsWith(u'*'))
        s.prepend(u'*');
    if (s.at(1) != u'|')
        s.insert(1, u'|');
    return s;
}

QString TPlanKontSymbols::ParentSymbolOf(const QString &Stored)
{
    const qsizetype bar = Stored.lastIndexOf(u'|');
    return bar <= 0 ? QString() : Stored.left(bar);
}

int TPlanKontSymbols::LevelOf(const QString &Stored)
{
    return int(Stored.left(Stored.size() - 1).count(u'|'));
}
