/*
 * Turns an account pattern into a ledger account by running the macros one after another over the
 * same text. ExpandAccountPattern fixes the order and looks up the values, replaceMacro does each
 * substitution, and PatternToStoredAccount converts the finished text last, so dashes brought in
 * by values become separators too. The code of a missing value goes straight into the result.
 * Because a macro works on the text left by those before it, an inserted value that holds a later
 * macro is expanded in its turn, and changing the order can change the account.
 */
#include "ledger/templates/AccountPattern.h"

#include <QRegularExpression>

#include <functional>

namespace {

// The free-text key stands last, so a "|" inside it cannot blur the two numbers before it: column
// 3, type 0, key K2 gives "3|0|K2".
QString dictionaryKey(int colNr, int typ, const QString &klucz)
{
    return QString::number(colNr) + QLatin1Char('|') + QString::number(typ) + QLatin1Char('|') + klucz;
}

struct TMacro {
    QString Text;            // the macro as written
    QString Value;
    bool HasMarker = false;  // category macros have no empty marker
    QString Marker;
    int Code = 0;
};

// Replaces every occurrence of M in Text (as it stands), with the width
// suffix; an occurrence the Skip test refuses (the parameter form of "%p")
// stays. Notes the code when the value is the empty marker.
void replaceMacro(QString &text, const TMacro &m, int &unresolved, const std::function<bool(const QString &, int)> &skip = {})
{
    int at = 0;
    while ((at = text.indexOf(m.Text, at)) >= 0) {
        const int after = at + int(m.Text.size());
        if (skip && skip(text, after)) {
            at = after;
            continue;
        }
        // The width takes at most two digits: a third one stays as text, and so does a colon with
        // no digit after it.
        int end = after;
        int width = 0;
        if (end < text.size() && text[end] == QLatin1Char(':') && end + 1 < text.size() && text[end + 1].isDigit()) {
            width = text[end + 1].digitValue();
            end += 2;
            if (end < text.size() && text[end].isDigit()) {
                width = width * 10 + text[end].digitValue();
                ++end;
            }
        }
        // The test comes before padding, and the first code found is kept. Macros run in table
        // order, so "%w-%l" with both values empty reports 2 for %l although %w stands first.
        if (m.HasMarker && m.Value == m.Marker && unresolved == 0)
            unresolved = m.Code;
        QString value = m.Value;
        // An empty value is not padded, so a missing counterparty gives "201-" and not
        // "201-00000"; a value longer than the width is kept whole.
        if (width > 0 && !value.isEmpty() && value.size() < width)
            value = QString(width - value.size(), QLatin1Char('0')) + value;
        text.replace(at, end - at, value);
        // Going on after the inserted value keeps a value that contains its own macro from being
        // replaced without end.
        at += int(value.size());
    }
}

bool isDigitIn(const QString &text, int at, char from, char to)
{
    return at < text.size() && text[at] >= QLatin1Char(from) && text[at] <= QLatin1Char(to);
}

}   // namespace

void TCategoryDictionary::Add(int ColNr, int Typ, const QString &Klucz, TCategoryEntry Entry)
{
    // Adding the same column, type and key again replaces the earlier entry.
    m_entries.insert(dictionaryKey(ColNr, Typ, Klucz), std::move(Entry));
}

// The pointer leads into the hash, so use it only until the dictionary is next changed or
// destroyed.
const TCategoryEntry *TCategoryDictionary::Find(int ColNr, int Typ, const QString &Klucz) const
{
    const auto it = m_entries.constFind(dictionaryKey(ColNr, Typ, Klucz));
    return it == m_entries.constEnd() ? nullptr : &it.value();
}

QString PatternToStoredAccount(const QString &Text)
{
    QString stored = Text;
    stored.replace(QLatin1Char('-'), QLatin1Char('|'));
    // Tested after the dashes are changed, so "*-201" becomes "*|201" without a second prefix; an
    // empty text becomes "*|".
    if (!stored.startsWith(QLatin1String("*|")))
        stored.prepend(QLatin1String("*|"));
    return stored;
}

TExpandedAccount ExpandAccountPattern(const QString &Pattern, const TPatternValues &V)
{
    TExpandedAccount out;
    QString text = Pattern;
    int &code = out.Unresolved;
    const auto marked = [](const char *macro, const QString &value, const char *marker, int c) {
        return TMacro{QString::fromLatin1(macro), value, true, QString::fromLatin1(marker), c};
    };
    // Each warehouse group falls back on the other one when below 1.
    const auto group = [](const QString &first, const QString &other) {
        // Text that is not a number counts as 0, so an empty group falls back as well. When
        // neither group is usable, the "0" equals the marker and code 5 is set.
        return first.toInt() >= 1 ? first : other.toInt() >= 1 ? other : QStringLiteral("0");
    };
    // %zs must run before %z, which would otherwise take its first two characters and leave an "s"
    // behind.
    for (const TMacro &m : {marked("%mz", group(V.MagazynZ, V.MagazynDo), "0", 5),
                            marked("%md", group(V.MagazynDo, V.MagazynZ), "0", 5),
                            marked("%msz", V.SymbolMagazynuZ, "0", 5), marked("%msd", V.SymbolMagazynuDo, "0", 5),
                            marked("%l", V.KontrAnalitykaPowiazanych, "", 2), marked("%w", V.WydzialAnalityka, "", 3),
                            marked("%zs", V.ZlecSyntetyka, "", 4), marked("%z", V.ZlecAnalityka, "", 4),
                            marked("%k", V.KontrAnalityka, "", 1)})
        replaceMacro(text, m, code);
    // "%p" with a digit 1..5 and a digit 0..4 is a parameter macro.
    replaceMacro(text, marked("%p", V.PlatnikAnalityka, "", 1), code,
                 [](const QString &t, int after) { return isDigitIn(t, after, '1', '5') && isDigitIn(t, after + 1, '0', '4'); });

    const auto entry = [&V](int colNr, int typ, const QString &key) -> const TCategoryEntry * {
        return V.Dictionary ? V.Dictionary->Find(colNr, typ, key) : nullptr;
    };
    const auto category = [](const QString &macro, const QString &value) { return TMacro{macro, value, false, {}, 0}; };
    for (int n = 0; n <= 4; ++n)
        replaceMacro(text, category(QStringLiteral("%c%1").arg(n), V.Categories[n]), code);
    // Categories 0..4 are dictionary columns 1..5 of type 0, so %a2 looks up column 3 with the key
    // in Categories[2]. Without an entry the macro is replaced by an empty text.
    for (int n = 0; n <= 4; ++n) {
        const TCategoryEntry *e = entry(n + 1, 0, V.Categories[n]);
        replaceMacro(text, category(QStringLiteral("%a%1").arg(n), e ? e->KontoFK : QString()), code);
    }
    for (int m = 1; m <= 5; ++m)
        for (int n = 0; n <= 4; ++n) {
            const TCategoryEntry *e = entry(n + 1, 0, V.Categories[n]);
            replaceMacro(text, category(QStringLiteral("%p%1%2").arg(m).arg(n), e ? e->Params[m - 1] : QString()), code);
        }
    for (int n = 5; n <= 9; ++n)
        replaceMacro(text, category(QStringLiteral("%c%1").arg(n), V.Categories[n]), code);
    for (int n = 5; n <= 9; ++n) {
        const TCategoryEntry *e = entry(n - 4, 1, V.Categories[n]);
        replaceMacro(text, category(QStringLiteral("%a%1").arg(n), e ? e->KontoFK : QString()), code);
    }
    if (!text.isEmpty())
        for (int letter = 0; letter < 5; ++letter)
            for (int n = 0; n <= 9; ++n) {
                // Categories 5..9 are dictionary columns 1..5 of type 1, and the letters A..E pick
                // the five parameters, so %cA5 gives the first parameter of column 1, type 1.
                const TCategoryEntry *e = n <= 4 ? entry(n + 1, 0, V.Categories[n]) : entry(n - 4, 1, V.Categories[n]);
                replaceMacro(text, category(QStringLiteral("%c%1%2").arg(QChar(u'A' + letter)).arg(n),
                                            e ? e->Params[letter] : QString()),
                             code);
            }
    out.Text = text;
    out.Stored = PatternToStoredAccount(text);
    return out;
}
