/*
 * Fills placeholders in an RTF file and prints the result through a report template, either as
 * HTML made by unrtf or, when that yields nothing, as text extracted by the parser here.
 * PrintWarrantyCards builds the name=value lines for each position and calls PrintRTF once per
 * card. PrintRTF reads the file as Latin-1 so that bytes and letters correspond one to one,
 * replaces the names, turns the text back into bytes and converts those. Inserted values become
 * ASCII-only RTF, which is what lets them pass through that step unharmed.
 */
#include "trade/registers/windows/R_RTF.h"

#include "trade/registers/windows/OperacjeFixedPrint.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "report/Report.h"
#include "services/ReportFiles.h"
#include "services/ScreenApplication.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QTextDocument>

#include <algorithm>

#include <cmath>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcRtf, "tarnik.trade.rtf")

namespace {

// A value as RTF text: the control characters escaped, letters beyond
// ASCII as the code page's bytes (the templates' Windows-1250), others as
// Unicode escapes each in a group of its own (so that no reader takes the
// letters after its fallback for part of it), line breaks as paragraphs.
QString rtfEscaped(const QString &Value)
{
    QString out;
    // Each letter is encoded alone, so the encoder must carry nothing from one call to the next;
    // the reset at the end of the branch also clears the error of a letter that failed.
    QStringEncoder cp1250("windows-1250", QStringConverter::Flag::Stateless);
    for (QChar c : Value) {
        const char16_t u = c.unicode();
        // Left bare, these three would open a control word or unbalance the groups of the document
        // around the value. A carriage return is dropped below, so "\r\n" makes one paragraph
        // break, not two.
        if (u == u'\\' || u == u'{' || u == u'}')
            out += u'\\' + QString(c);
        else if (u == u'\n')
            out += u"\\par "_s;
        else if (u == u'\r')
            continue;
        else if (u > 0x7f) {
            // For example "ą" encodes to the byte B9 and is written as \'b9.
            const QByteArray b = cp1250.encode(QStringView(&c, 1));
            // A "?" also means the letter is missing from the code page, since encoders may put it
            // in as a substitute. The Unicode escape takes a signed 16-bit number, so U+FB01
            // (64257) is written as -1279.
            if (!cp1250.hasError() && b.size() == 1 && b != "?")
                out += u"\\'"_s + QString::number(uint(uchar(b[0])), 16).rightJustified(2, u'0');
            else
                out += u"{\\u%1?}"_s.arg(int(qint16(u)));
            cp1250.resetState();
        }
        else
            out += c;
    }
    return out;
}

// Groups whose text is not the document's.
bool rtfSkippedDestination(const QByteArray &Word)
{
    // Compared with the bare control word, without its number. A hit silences the rest of the
    // group it stands in, nested groups included.
    static const QList<QByteArray> skipped = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header",
                                             "footer", "headerl", "headerr", "headerf", "footerl", "footerr",
                                             "footerf", "generator", "listtable", "listoverridetable",
                                             "rsidtbl", "xmlnstbl", "themedata", "colorschememapping",
                                             "latentstyles", "datastore", "object", "fldinst", "filetbl",
                                             "revtbl", "bkmkstart", "bkmkend", "footnote"};
    return skipped.contains(Word);
}

}   // namespace

namespace RRTF {

QString ReplacePlaceholders(const QString &Text, const QStringList &Replacements, bool Bracketed)
{
    // One pass over the text: a value put in is never searched again, so a
    // value holding another placeholder's name stays as it is. At one place
    // the longest name wins; of two equal names the first line.
    QHash<QString, QString> values;
    // Kept beside the hash because a hash has no order, and the pattern built below depends on
    // order.
    QStringList names;
    for (const QString &line : Replacements) {
        // Skips a line without "=" or with an empty name. Only the first "=" divides, so "A=b=c"
        // gives the name "A" and the value "b=c".
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString name = Bracketed ? u'[' + line.left(eq) + u']' : line.left(eq);
        if (values.contains(name))
            continue;
        values.insert(name, rtfEscaped(line.mid(eq + 1)));
        names << name;
    }
    // Must return here: with no names the joined pattern would be empty and match at every
    // position.
    if (names.isEmpty())
        return Text;
    // A regular expression takes the first alternative that fits, not the longest. With "AB"
    // before "ABC", the text "ABC" would become the value of "AB" followed by a stray "C".
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QStringList patterns;
    // Names are literal text; unescaped, the brackets of "[name]" would be read as a character
    // class.
    for (const QString &name : names)
        patterns << QRegularExpression::escape(name);
    const QRegularExpression any(patterns.join(u'|'));
    QString out;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = any.globalMatch(Text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Copies the stretch between the previous match and this one; the text after the last
        // match is added behind the loop.
        out += QStringView(Text).mid(from, m.capturedStart() - from);
        out += values.value(m.captured());
        from = m.capturedEnd();
    }
    out += QStringView(Text).mid(from);
    return out;
}

QString RtfToHtml(const QByteArray &Rtf)
{
    // Debian's unrtf reads the document from a file and writes HTML (UTF-8,
    // letters beyond ASCII as entities) on its output.
    const QString program = QStandardPaths::findExecutable(u"unrtf"_s);
    if (program.isEmpty())
        return QString();
    // Deleted when this object goes out of scope, so it has to live until the converter has
    // finished.
    QTemporaryFile file(QDir::tempPath() + u"/tarnik_rtf_XXXXXX.rtf"_s);
    // Without the flush the bytes could still sit in this process's buffer when unrtf opens the
    // file.
    if (!file.open() || file.write(Rtf) != Rtf.size() || !file.flush())
        return QString();
    QProcess unrtf;
    unrtf.start(program, {u"--html"_s, file.fileName()});
    // Blocks the caller for up to 30 seconds. The wait also fails when the program could not be
    // started.
    if (!unrtf.waitForFinished(30000) || unrtf.exitStatus() != QProcess::NormalExit || unrtf.exitCode() != 0) {
        unrtf.kill();
        qCWarning(lcRtf) << "unrtf did not convert the document:" << unrtf.readAllStandardError();
        return QString();
    }
    QString html = QString::fromUtf8(unrtf.readAllStandardOutput());
    // unrtf opens a centred paragraph inside the text's emphasis and closes
    // it outside (<b><span><center>...</span></b>...</center>); read so, the
    // centring never ends. The paragraph's tag goes outside its emphasis.
    static const QRegularExpression opened(u"((?:<(?:b|i|u|span|font)(?:\\s[^>]*)?>)+)<center>"_s);
    // The mirror case: "</center></span></b>" becomes "</span></b></center>", so the nesting
    // closes in the reverse order of its opening.
    static const QRegularExpression closed(u"</center>((?:</(?:b|i|u|span|font)>)+)"_s);
    html.replace(opened, u"<center>\\1"_s);
    html.replace(closed, u"\\1</center>"_s);
    return html;
}

QString RtfToPrintedHtml(const QByteArray &Rtf)
{
    // An empty string is RtfToHtml's sign of failure and leads to the plain text.
    const QString html = RtfToHtml(Rtf);
    if (!html.isEmpty())
        return html;
    // Without the converter the text prints plain, paragraphs kept.
    return Qt::convertFromPlainText(RtfToText(Rtf), Qt::WhiteSpacePre);
}

// Walks the bytes once. Ordinary characters and hex escapes gather as raw bytes in "pending",
// while control words that stand for a character go through "put", which decodes the waiting bytes
// first.
QString RtfToText(const QByteArray &Rtf)
{
    struct TState {
        bool Skip = false;
        int Uc = 1;
    };
    // The bottom entry stands for the text outside any group and is never popped, so back() stays
    // valid even with surplus closing braces.
    std::vector<TState> stack{TState{}};
    int codePage = 1250;
    auto decoder = std::make_unique<QStringDecoder>("windows-1250");
    QString out;
    QByteArray pending;   // bytes of the code page waiting to be decoded
    int skipChars = 0;    // the fallback characters after a \u
    // Decodes the waiting bytes together, so a character of several bytes is not split. A code
    // page the decoder does not know is read as Latin-1.
    auto flush = [&] {
        if (!pending.isEmpty()) {
            out += decoder->isValid() ? decoder->decode(pending) : QString::fromLatin1(pending);
            pending.clear();
        }
    };
    // Flushing first keeps the order: bytes read earlier must land in front of this character.
    auto put = [&](const QString &Text) {
        if (!stack.back().Skip) {
            flush();
            out += Text;
        }
    };
    const qsizetype n = Rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = Rtf[i];
        if (c == '{') {
            // A copy of the current state, so a group nested in a skipped one is skipped as well.
            stack.push_back(stack.back());
            continue;
        }
        if (c == '}') {
            if (stack.size() > 1)
                stack.pop_back();
            continue;
        }
        // Raw line breaks in the file only wrap the RTF source; paragraphs come from control
        // words.
        if (c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            if (skipChars > 0) {
                --skipChars;
                continue;
            }
            if (!stack.back().Skip)
                pending += c;
            continue;
        }
        if (++i >= n)
            break;
        const char s = Rtf[i];
        if (!std::isalpha(static_cast<unsigned char>(s))) {
            switch (s) {
            case '\\':
            case '{':
            case '}':
                if (skipChars > 0)
                    --skipChars;
                else if (!stack.back().Skip)
                    pending += s;
                break;
            case '\'': {
                // Two hex digits make one byte, so \'b9 gives 185. The index is left on the second
                // digit, as the loop itself steps past it.
                const int v = Rtf.mid(i + 1, 2).toInt(nullptr, 16);
                i += 2;
                if (skipChars > 0)
                    --skipChars;
                else if (!stack.back().Skip)
                    pending += char(v);
                break;
            }
            // Marks a destination that a reader may ignore; here the rest of such a group is
            // dropped whatever word follows.
            case '*': stack.back().Skip = true; break;
            case '~': put(QString(QChar(0x00a0))); break;
            case '_': put(u"-"_s); break;
            // A backslash directly before a raw line break means the same as \par.
            case '\r':
            case '\n': put(u"\n"_s); break;
            default: break;
            }
            continue;
        }
        qsizetype j = i;
        while (j < n && std::isalpha(static_cast<unsigned char>(Rtf[j])))
            ++j;
        const QByteArray word = Rtf.mid(i, j - i);
        qsizetype k = j;
        if (k < n && (Rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(Rtf[k])))) {
            ++k;
            while (k < n && std::isdigit(static_cast<unsigned char>(Rtf[k])))
                ++k;
        }
        const bool hasNumber = k > j;
        const int number = hasNumber ? Rtf.mid(j, k - j).toInt() : 0;
        // One space after a control word is its delimiter, not text, and is swallowed. Otherwise
        // the index goes back by one, so that the loop's own step lands on the character after the
        // word: in "\tab\tab" that is the second backslash.
        i = (k < n && Rtf[k] == ' ') ? k : k - 1;
        if (rtfSkippedDestination(word)) {
            stack.back().Skip = true;
        } else if (word == "par" || word == "line" || word == "sect" || word == "page") {
            put(u"\n"_s);
        } else if (word == "tab") {
            put(u"\t"_s);
        } else if (word == "uc") {
            stack.back().Uc = number;
        } else if (word == "u") {
            // Undoes the signed 16-bit form: -1279 + 65536 = 64257, which is U+FB01.
            put(QString(QChar(char16_t(number < 0 ? number + 65536 : number))));
            skipChars = stack.back().Uc;
        } else if (word == "ansicpg" && hasNumber && number != codePage) {
            // Bytes gathered so far belong to the previous code page and must be decoded before
            // the decoder is replaced.
            flush();
            codePage = number;
            decoder = std::make_unique<QStringDecoder>(QByteArray("windows-") + QByteArray::number(number));
        } else if (word == "emdash") {
            put(QString(QChar(0x2014)));
        } else if (word == "endash") {
            put(QString(QChar(0x2013)));
        } else if (word == "bullet") {
            put(QString(QChar(0x2022)));
        } else if (word == "lquote" || word == "rquote") {
            put(u"'"_s);
        } else if (word == "ldblquote" || word == "rdblquote") {
            put(u"\""_s);
        }
    }
    // Text at the very end may have no control word behind it to trigger its decoding.
    flush();
    // The paragraph mark closing the last paragraph makes no empty line.
    while (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

bool PrintRTF(const QString &RtfFile, const QStringList &Replacements, int Kind, bool Bracketed,
              const QString &Template)
{
    const QString rtfPath = ResolveReportFile(RtfFile, true, false);
    const QString templateName = Template.isEmpty() ? DefaultTemplate : Template;
    const QString templatePath = ResolveReportFile(templateName, true, false);
    if (!QFileInfo::exists(rtfPath) || !QFileInfo::exists(templatePath))
        return false;
    QFile file(rtfPath);
    if (!file.open(QIODevice::ReadOnly)) {
        ScreenError(OperacjeFixedPrint::MissingTemplate.arg(RtfFile));
        return false;
    }
    // The file's bytes as Latin-1 letters: replacing keeps every byte.
    const QString filled = ReplacePlaceholders(QString::fromLatin1(file.readAll()), Replacements, Bracketed);
    TReport report;
    if (!OperacjeFixedPrint::LoadTemplate(report, templateName))
        return false;
    // The report's text item of format="html" draws the document with its
    // fonts, sizes and emphasis.
    report.Variables[u"V_RTFTresc"_s] = Variant(RtfToPrintedHtml(filled.toLatin1()));
    return OperacjeFixedPrint::Output(report, Kind, 1, QApplication::activeWindow());
}

// Each position's date, number, name and user are put into the same card file. Returns 0 without a
// connection, and also when the query finds nothing, which includes a document whose "rodzaj" is
// not 0, 1 or 2.
int PrintWarrantyCards(const QString &GUID, int Kind)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return 0;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(GUID));
    std::unique_ptr<TClientDataSet> rows = work->OpenQueryOwned(
        u"SELECT p.ilosc, IFNULL((SELECT CONCAT(IFNULL(u.Imie1, ''), ' ', IFNULL(u.Nazwisko, '')) FROM osoby u "
        "WHERE u.idnuser = n.idnuser AND n.idnuser <> 0 ORDER BY u.GUID LIMIT 1), '') AS user_name, n.nrdokfin, "
        "p.towrnazwa AS nazwa, n.datasprzed FROM opng n JOIN oppo p ON p.GUIDNg = n.GUID AND p.deleted = 0 "
        "WHERE p.usluga = 0 AND n.rodzaj IN (0, 1, 2) AND n.GUID = :g AND n.deleted = 0 ORDER BY p.lp, p.idn"_s,
        &p);
    if (!rows || rows->IsEmpty()) {
        ScreenMessage(NoPositions);
        return 0;
    }
    int printed = 0;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // A missing sale date leaves its place on the card empty.
        TField *sold = rows->FieldByName(u"datasprzed"_s);
        // The percent signs are part of the names, which is why PrintRTF is called below with
        // Bracketed false.
        const QStringList replacements = {
            u"%%NAZWA_TOWARU%%="_s + rows->FieldByName(u"nazwa"_s)->AsString(),
            u"%%NR_FV%%="_s + rows->FieldByName(u"nrdokfin"_s)->AsString(),
            u"%%DATA_SPRZEDAZY%%="_s +
                (sold->IsNull() ? QString() : DateTimeToQDate(sold->AsDateTime()).toString(u"yyyy-MM-dd"_s)),
            u"%%NAZWISKO_USERLIST%%="_s + rows->FieldByName(u"user_name"_s)->AsString().trimmed()};
        // One card per whole unit: a fraction of a unit gets none.
        const int cards = int(std::floor(rows->FieldByName(u"ilosc"_s)->AsFloat() + 1e-9));
        // Every card is a print of its own, with the file filled again. A failed one is not
        // counted and does not stop the others. A quantity of 2.5 makes 2 cards; the small
        // addition above keeps a 3 stored as 2.9999999999 from losing one.
        for (int i = 0; i < cards; ++i)
            if (PrintRTF(WarrantyFile, replacements, Kind, false))
                ++printed;
    }
    return printed;
}

}   // namespace RRTF
