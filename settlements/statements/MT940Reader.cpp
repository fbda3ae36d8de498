/*
 * Turns the bytes of a SWIFT statement into statement lines, plus messages for the entries that
 * cannot be read. Read decodes the bytes, has the text cut into tags and walks them in file order,
 * carrying two things along: the account of the last :25: and a pointer to the line made by the
 * last :61:. An :86: fills in that line, so it has to be the very next tag. A bad :61: costs only
 * itself: it is reported and reading goes on.
 */
#include "settlements/statements/MT940Reader.h"

#include "settlements/statements/AccountNumber.h"

#include <QRegularExpression>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

struct Tag {
    QString Name, Value;
    int LineNo = 0;
};

// The file as its tags, a tag's continuation lines joined to it.
std::vector<Tag> tags(const QString &text)
{
    std::vector<Tag> out;
    // Two digits and an optional capital, so ":60F:" opens a tag of its own. Lines before the
    // first tag belong to nothing and are dropped.
    static const QRegularExpression tagLine(u"^:([0-9]{2}[A-Z]?):(.*)$"_s);
    const QStringList lines = text.split(QRegularExpression(u"\r\n|\n|\r"_s));
    for (int i = 0; i < lines.size(); ++i) {
        const QString &l = lines.at(i);
        const auto m = tagLine.match(l);
        if (m.hasMatch()) {
            out.push_back({m.captured(1), m.captured(2), i + 1});
        } else if (!out.empty() && !l.startsWith(u'-') && !l.startsWith(u'{') && !l.trimmed().isEmpty()) {
            // :86: continues without a separator, :61:'s second line is its
            // supplementary details.
            out.back().Value += out.back().Name == u"61"_s ? u"\n"_s + l : l;
        }
    }
    return out;
}

// Returns an empty string on success, else the message. The century is fixed: 240315 is read as
// 20240315, and years run from 2000 to 2099.
QString digitsDate(const QString &yymmdd, QDate &date)
{
    date = QDate::fromString(u"20"_s + yymmdd, u"yyyyMMdd"_s);
    return date.isValid() ? QString() : u"Błędna data: %1"_s.arg(yymmdd);
}

void details(const QString &text, TStatementLine &line)
{
    static const QRegularExpression structured(u"^[0-9]{3}([~<^?])[0-9]{2}"_s);
    // The fourth character sets the separator for the whole text: "020~20za FV ~2112~31123" splits
    // into "20za FV ", "2112" and "31123", giving the title "za FV 12" and the account part "123".
    const auto m = structured.match(text);
    if (!m.hasMatch()) {
        line.Tytul = text.trimmed();
        return;
    }
    const QChar sep = m.captured(1).at(0);
    QString title, name, bankSort, account, iban;
    for (const QString &part : text.mid(3).split(sep, Qt::SkipEmptyParts)) {
        if (part.size() < 2)
            continue;
        bool ok = false;
        const int code = part.left(2).toInt(&ok);
        if (!ok)
            continue;
        const QString v = part.mid(2);
        if (code >= 20 && code <= 26)
            title += v;
        else if ((code >= 27 && code <= 29) || code == 32 || code == 33)
            name += (name.isEmpty() || v.isEmpty() ? QString() : u" "_s) + v.trimmed();
        else if (code == 30)
            bankSort = v.trimmed();
        else if (code == 31)
            account = v.trimmed();
        else if (code == 38)
            iban = v.trimmed();
        else if (code == 0)
            line.ZeltoUwagi = v.trimmed();
    }
    line.Tytul = title.trimmed();
    line.KontrahNazwa = name.trimmed();
    line.KontrahNrKonta = TAccountNumber::Normalised(!iban.isEmpty() ? iban : bankSort + account);
}

}   // namespace

QString TMT940Reader::Decode(const QByteArray &Content)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works lazily: the conversion to QString runs it, so hasError() means something
    // only after this line.
    QString s = utf8.decode(Content);
    if (!utf8.hasError())
        return s;
    // Qt may lack this code page; Latin-1 then still maps every byte, but Polish letters come out
    // as other characters.
    QStringDecoder cp("windows-1250");
    return cp.isValid() ? QString(cp.decode(Content)) : QString::fromLatin1(Content);
}

TStatementRead TMT940Reader::Read(const QByteArray &Content, const QString &OwnAccount) const
{
    TStatementRead out;
    // YYMMDD [MMDD] [R]C|D [funds code] amount type reference [//bank reference]
    static const QRegularExpression line61(
        u"^([0-9]{6})([0-9]{4})?(RC|RD|C|D)([A-Z](?=[0-9]))?([0-9]+,[0-9]*)([NFS][A-Z0-9]{3})([^\\n]*)"_s);
    QString account;
    // Points into out.Lines, whose elements a push_back may move, so it is cleared at every :61:
    // before another line can be added.
    TStatementLine *current = nullptr;
    for (const Tag &t : tags(Decode(Content))) {
        if (t.Name == u"25"_s) {
            QString a = t.Value.trimmed();
            // "/PL61...", "BANKCODE/ACCOUNT" or the bare number.
            if (a.contains(u'/'))
                a = a.section(u'/', -1);
            account = TAccountNumber::Normalised(a);
            current = nullptr;
        } else if (t.Name == u"61"_s) {
            current = nullptr;
            // "2403150315CN1234,56NTRFNONREF//ABC" gives the date 240315, mark C, amount 1234,56
            // and references "NONREF//ABC"; the N after the mark is a funds code only because a
            // digit follows it.
            const auto m = line61.match(t.Value);
            if (!m.hasMatch()) {
                // The file's own text goes in last: a "%1" inside it would otherwise be taken for
                // a placeholder by the next arg().
                out.Errors << u"Wiersz %1: nieczytelna pozycja wyciągu: %2"_s.arg(t.LineNo).arg(t.Value);
                continue;
            }
            TStatementLine l;
            if (const QString e = digitsDate(m.captured(1), l.DataPlatnosci); !e.isEmpty()) {
                out.Errors << u"Wiersz %1: %2"_s.arg(t.LineNo).arg(e);
                continue;
            }
            Currency amount;
            if (!Currency::TryParse(m.captured(5), u',', amount)) {
                out.Errors << u"Wiersz %1: błędna kwota %2"_s.arg(t.LineNo).arg(m.captured(5));
                continue;
            }
            const QString mark = m.captured(3);
            // A credit and a reversed debit bring money in.
            const bool in = mark == u"C"_s || mark == u"RD"_s;
            l.Kwota = in ? amount : -amount;
            // The customer's reference, then "//" and the bank's own one.
            const QString refs = m.captured(7);
            // "NONREF//ABC" gives "ABC"; with nothing after the slashes the customer's part is
            // used, and without slashes left(-1) returns the whole text.
            const qsizetype bankRef = refs.indexOf(u"//"_s);
            l.NrRozliczeniowy = (bankRef >= 0 && !refs.mid(bankRef + 2).trimmed().isEmpty() ? refs.mid(bankRef + 2)
                                                                                             : refs.left(bankRef))
                                    .trimmed();
            l.OwnAccount = account;
            // Lines with no :25: before them cannot be compared and are kept. For a line left out
            // current stays null, so its :86: is ignored too.
            if (!OwnAccount.isEmpty() && !account.isEmpty() && account != OwnAccount)
                continue;
            out.Lines.push_back(l);
            current = &out.Lines.back();
        } else if (t.Name == u"86"_s) {
            if (current)
                details(t.Value, *current);
            current = nullptr;
        } else if (t.Name != u"61"_s) {
            // An :86: after a closing balance describes the statement, so it must not overwrite
            // the last line's details.
            current = nullptr;
        }
    }
    return out;
}
