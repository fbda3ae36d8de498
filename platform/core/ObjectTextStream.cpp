/*
 * Writes a component as object text and reads such text back into a component. Writing walks the
 * property lists recursively and collects the lines in one string. Reading first parses the text
 * into a tree, then goes through that tree twice with the same reader class: once only to check
 * it, once to apply it. References between components are resolved at the end of the second pass,
 * and only then is Loaded called. Child classes are found by name in a registry, so they must be
 * registered before a text that creates them is read.
 */
#include "core/ObjectTextStream.h"
#include "core/Logging.h"
#include "core/ScopeGuard.h"

#include "core/Collection.h"
#include "core/Conversions.h"
#include "core/Cp1250.h"
#include "core/Currency.h"
#include "core/Event.h"
#include "core/PropertyInfo.h"
#include "core/Variant.h"

#include <QHash>
#include <charconv>
#include <memory>
#include <vector>

namespace {

const QString CRLF = QStringLiteral("\r\n");
// Counted in characters of the value, not of the text written: a code such as #321 counts as one.
constexpr int LineLength = 64;
// Bytes of data, each written as two digits, so a full line has 64 hexadecimal digits.
constexpr int BytesPerLine = 32;

QString indent(int level) { return QString(level * 2, u' '); }

QString msgUnknownProperty(const QString &name) { return QStringLiteral("Właściwość %1 nie istnieje").arg(name); }
const QString MsgInvalidValue = QStringLiteral("Nieprawidłowa wartość właściwości");

QHash<QString, TComponentFactory> &classRegistry()
{
    // Being local to the function, the registry exists as soon as it is first asked for, so
    // classes can also be registered from static initializers of other files.
    static QHash<QString, TComponentFactory> registry;
    return registry;
}

// Characters that Windows-1250 cannot hold are written as codes even in
// 8-bit texts, so that nothing is lost on the way to the code page.
bool inCp1250(QChar ch) { return Cp1250ByteOf(ch.unicode()) >= 0; }

// The shortest text that reads back as the same double, always with a decimal point whatever the
// locale. The exponent loses its plus sign and leading zeros: "1e+20" becomes "1E20" and "1.5e-07"
// becomes "1.5E-7". A whole number such as 3.0 comes out as "3", without a point.
QString floatText(double v)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    QString s = QString::fromLatin1(buf, int(res.ptr - buf));
    const int e = s.indexOf(u'e');
    if (e >= 0) {
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        bool neg = exp.startsWith(u'-');
        if (exp.startsWith(u'+') || neg)
            exp.remove(0, 1);
        // The last digit is kept even when it is zero, so the exponent is never empty.
        while (exp.size() > 1 && exp.startsWith(u'0'))
            exp.remove(0, 1);
        s = mant + u'E' + (neg ? QStringLiteral("-") : QString()) + exp;
    }
    return s;
}

// Goes through the float's own shortest text, because widening the float directly would show
// digits it never had: 0.1f gives "0.1" this way, but "0.10000000149011612" when simply converted
// to double.
QString singleText(float v)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return floatText(QString::fromLatin1(buf, int(res.ptr - buf)).toDouble());
}

QString currencyText(Currency c)
{
    // The parser takes only a point as decimal separator, so amounts cannot be written with the
    // Polish comma. The changed copy is made once and kept.
    static const TFormatSettings dot = [] {
        TFormatSettings fs = PolishFormatSettings();
        fs.DecimalSeparator = u'.';
        return fs;
    }();
    return CurrToStr(c, dot);
}

// ---------------------------------------------------------------- writer

class TTextWriter {
public:
    explicit TTextWriter(const TComponent *root) : m_root(root) {}
    QString out;

    void writeObject(const TComponent *c, int level, bool withChildren)
    {
        QString header = QStringLiteral("object ");
        // An object without a name gets the short header "object Class". The parser tells the two
        // forms apart by the colon.
        if (!c->Name().isEmpty())
            header += c->Name() + QStringLiteral(": ");
        header += c->ClassName();
        out += indent(level) + header + CRLF;
        writeProps(c, level + 1, QString());
        // Children are written one level deeper, after the properties, which is the order
        // parseObject demands. GetChildren gets the root at every depth, not the direct parent.
        if (withChildren)
            c->GetChildren([&](TComponent *child) { writeObject(child, level + 1, true); },
                           const_cast<TComponent *>(m_root));
        out += indent(level) + QStringLiteral("end") + CRLF;
    }

    // Lines of the object's properties, each ending with a line break.
    void writeProps(const QObject *obj, int level, const QString &prefix)
    {
        for (const TPropInfo &info : GetPropList(obj->metaObject())) {
            if (!IsStoredProp(obj, info))
                continue;
            const QString name = prefix + info.NameText();
            switch (info.Kind) {
            case TPropKind::Unsupported: break;
            case TPropKind::Persistent:
                // A sub-object gets no block of its own. Its properties become lines such as
                // "Font.Size = 8" on the same level, and the prefix grows by one name with each
                // nesting. A null sub-object writes nothing.
                if (QObject *sub = GetObjectProp(obj, info))
                    writeProps(sub, level, name + u'.');
                break;
            case TPropKind::Collection:
                // A null collection writes no line, but an empty one writes "<>", which on reading
                // clears the items the target already has.
                if (auto *coll = qobject_cast<TCollection *>(GetObjectProp(obj, info)))
                    writeLine(level, name, collectionText(coll, level));
                break;
            case TPropKind::Strings: {
                // The strings follow each other with only a line break between them. The "+" sign
                // is kept for the parts of one long string, and that is how the parser knows where
                // a string ends. ".Strings" is not a real property; readProp recognises it as an
                // ending.
                const QStringList list = info.Prop.read(obj).toStringList();
                if (list.isEmpty())
                    break;
                QString v = QStringLiteral("(");
                for (const QString &s : list)
                    v += CRLF + indent(level + 1) + ObjectTextQuote(s, false, level + 1);
                writeLine(level, name + QStringLiteral(".Strings"), v + u')');
                break;
            }
            case TPropKind::Component: {
                const QString ref = referenceText(qobject_cast<TComponent *>(GetObjectProp(obj, info)));
                if (!ref.isEmpty())
                    writeLine(level, name, ref);
                break;
            }
            default:
                // Only the kinds handled here are compared with their default value; the cases
                // above have their own rules for leaving a line out.
                if (IsDefaultPropValue(obj, info))
                    break;
                writeLine(level, name, simpleText(obj, info, level));
                break;
            }
        }
    }

private:
    void writeLine(int level, const QString &name, const QString &value)
    {
        out += indent(level) + name + QStringLiteral(" = ") + value + CRLF;
    }

    QString collectionText(const TCollection *coll, int level)
    {
        QString v = QStringLiteral("<");
        for (int i = 0; i < coll->Count(); ++i) {
            v += CRLF + indent(level + 1) + QStringLiteral("item") + CRLF;
            // The item needs a writer of its own: this writer's text does not yet have the start
            // of the collection's line, so the item's lines would land before it. The root is
            // passed on, so that references in items are named the same way.
            TTextWriter itemWriter(m_root);
            itemWriter.writeProps(coll->Items(i), level + 2, QString());
            v += itemWriter.out + indent(level + 1) + QStringLiteral("end");
        }
        return v + u'>';
    }

    // The name under which findReference will look for the component: "Owner" for the root, the
    // plain name for a component the root owns, and "OwnerName.Name" for one that belongs to
    // another named owner. An empty result means that the property gets no line, as for null and
    // for a component without a name.
    QString referenceText(const TComponent *ref) const
    {
        if (!ref)
            return QString();
        if (ref == m_root)
            return QStringLiteral("Owner");
        if (ref->Name().isEmpty())
            return QString();
        if (ref->Owner() == m_root)
            return ref->Name();
        if (ref->Owner() && !ref->Owner()->Name().isEmpty())
            return ref->Owner()->Name() + u'.' + ref->Name();
        return ref->Name();
    }

    static QString variantText(const Variant &v, int level)
    {
        switch (v.Type()) {
        case varNull: return QStringLiteral("Null");
        case varBoolean: return v.ToBool() ? QStringLiteral("True") : QStringLiteral("False");
        // The width of the integer is not kept: a varByte of 5 is written as "5", and variantOf
        // makes an int of it.
        case varSmallint:
        case varInteger:
        case varShortInt:
        case varByte:
        case varWord:
        case varLongWord:
        case varInt64:
        case varUInt64: return QString::number(v.ToInt64());
        case varDouble: return floatText(v.ToDouble());
        // The letter after the number carries the type that the digits alone would lose: s for
        // single, c for currency, d for date. variantOf chooses by it.
        case varSingle: return singleText(float(v.ToDouble())) + u's';
        case varCurrency: return currencyText(v.ToCurrency()) + u'c';
        case varDate: return floatText(v.ToDateTime()) + u'd';
        case varString: return ObjectTextQuote(v.ToString(), false, level);
        case varOleStr:
        case varUString: return ObjectTextQuote(v.ToString(), true, level);
        default: throw EStreamError(MsgInvalidValue);
        }
    }

    static QString binaryText(const QByteArray &data, int level)
    {
        QString v = QStringLiteral("{");
        // Data of 32 bytes or more starts on a line of its own, shorter data stays beside the
        // brace. 40 bytes give a line of 32 and a line of 8. The breaks are only for the eye,
        // since readBinary skips white space.
        const bool multiLine = data.size() >= BytesPerLine;
        for (qsizetype pos = 0; pos < data.size(); pos += BytesPerLine) {
            if (multiLine)
                v += CRLF + indent(level + 1);
            v += QString::fromLatin1(data.mid(pos, BytesPerLine).toHex().toUpper());
        }
        return v + u'}';
    }

    static QString simpleText(const QObject *obj, const TPropInfo &info, int level)
    {
        switch (info.Kind) {
        case TPropKind::Integer: return QString::number(GetOrdProp(obj, info));
        case TPropKind::Int64: return QString::number(info.Prop.read(obj).toLongLong());
        case TPropKind::Char: return ObjectTextQuote(QString(QChar(char16_t(GetOrdProp(obj, info)))), false, level);
        case TPropKind::Boolean:
        case TPropKind::Enumeration: {
            const QString n = GetEnumName(info, GetOrdProp(obj, info));
            // A value without a name could not be read back, as setOrdinal accepts only names for
            // these kinds.
            if (n.isEmpty())
                throw EStreamError(MsgInvalidValue);
            return n;
        }
        case TPropKind::Set: return u'[' + SetToNames(info, GetOrdProp(obj, info)).join(QStringLiteral(", ")) + u']';
        case TPropKind::Float: return floatText(info.Prop.read(obj).toDouble());
        case TPropKind::Single: return singleText(info.Prop.read(obj).toFloat()) + u's';
        case TPropKind::DateTime: return floatText(info.Prop.read(obj).toDouble()) + u'd';
        case TPropKind::Currency: return currencyText(info.Prop.read(obj).value<Currency>()) + u'c';
        case TPropKind::String: return ObjectTextQuote(info.Prop.read(obj).toString(), false, level);
        case TPropKind::WideString: return ObjectTextQuote(info.Prop.read(obj).toString(), true, level);
        case TPropKind::Variant: return variantText(info.Prop.read(obj).value<Variant>(), level);
        case TPropKind::Binary: return binaryText(info.Prop.read(obj).toByteArray(), level);
        case TPropKind::Method: return info.Prop.read(obj).value<TMethod>().Name;
        default: throw EStreamError(MsgInvalidValue);
        }
    }

    const TComponent *m_root;
};

// ---------------------------------------------------------------- parser

struct TTextValue;

// One "name = value" line. The name is the whole dotted path, such as "Font.Size", which readProp
// takes apart.
struct TTextProp {
    QString name;
    // A pointer, because TTextValue is still incomplete here: it holds items, which in turn hold
    // properties. Copies of a TTextProp share the one value.
    std::shared_ptr<TTextValue> value;
    int line = 0;
};

struct TTextItem {
    std::vector<TTextProp> props;
};

// The kind decides which field counts: i for Integer, f and suffix for Float, text for String and
// Ident, and set, list, bin or items for the others. The remaining fields keep their defaults, so
// look at kind before reading one.
struct TTextValue {
    enum Kind { Integer, Float, String, Ident, Set, List, Binary, Collection } kind = Integer;
    QString text;   // number text, string value or identifier
    QChar suffix;   // s, c or d after a float
    qint64 i = 0;
    double f = 0;
    QStringList set;
    std::vector<TTextValue> list;
    QByteArray bin;
    std::vector<TTextItem> items;
    int line = 0;
};

struct TTextObject {
    QString name;
    QString className;
    std::vector<TTextProp> props;
    std::vector<TTextObject> children;
    int line = 0;
};

// A recursive descent parser with one token of lookahead. next() puts the coming token into tok
// and the fields beside it. Each parse method expects its first token to be the current one and
// leaves the token after its last as current; the "end" of the root is the one exception.
class TTextParser {
public:
    explicit TTextParser(const QString &text) : s(text) { next(); }

    TTextObject parseObject(bool root, int depth = 0)
    {
        // Each level of nesting is a recursive call, so the limit protects the stack. The same
        // depth runs on into property values, so objects, lists and collection items count
        // together. The root has depth 0 and depth 64 still passes.
        if (depth > 64)
            error(QStringLiteral("Zbyt głębokie zagnieżdżenie"));
        if (!isObjectStart())
            error(QStringLiteral("Oczekiwano 'object'"));
        TTextObject obj;
        obj.line = tokLine;
        next();
        const QString first = expectIdent();
        next();
        // Only now is it known what the first identifier was: with a colon after it the name,
        // without one the class.
        if (tok == Char && tokChar == u':') {
            next();
            obj.name = first;
            obj.className = expectIdent();
            next();
        } else {
            obj.className = first;
        }
        skipIndex();
        // Properties must come before child objects. Once a child has been read, a further
        // property is no longer accepted and ends in the error below.
        while (tok == Symbol && !isKeyword())
            obj.props.push_back(parseProperty(depth));
        while (isObjectStart())
            obj.children.push_back(parseObject(false, depth + 1));
        if (!isSymbol("end"))
            error(QStringLiteral("Oczekiwano 'end'"));
        // After the root's "end" nothing more is read, so whatever follows it in the text cannot
        // raise an error.
        if (!root)
            next();
        return obj;
    }

private:
    enum Tok { Eof, Symbol, String, Integer, Float, Char };

    [[noreturn]] void error(const QString &msg) const
    {
        throw EParserError(QStringLiteral("%1 w wierszu %2").arg(msg).arg(tokLine));
    }

    bool isSymbol(const char *word) const
    {
        return tok == Symbol && tokText.compare(QLatin1StringView(word), Qt::CaseInsensitive) == 0;
    }
    bool isObjectStart() const { return isSymbol("object") || isSymbol("inherited") || isSymbol("inline"); }
    bool isKeyword() const { return isSymbol("end") || isObjectStart(); }
    // Skips the "[n]" of a creation position or an item's order value.
    void skipIndex()
    {
        if (!(tok == Char && tokChar == u'['))
            return;
        next();
        if (tok != Integer)
            error(QStringLiteral("Oczekiwano liczby"));
        next();
        expectChar(u']');
        next();
    }
    QString expectIdent() const
    {
        if (tok != Symbol)
            error(QStringLiteral("Oczekiwano identyfikatora"));
        return tokText;
    }
    void expectChar(QChar c) const
    {
        if (tok != Char || tokChar != c)
            error(QStringLiteral("Oczekiwano '%1'").arg(c));
    }

    // Called with the property's name as the current token; both callers have already checked that
    // it is a symbol.
    TTextProp parseProperty(int depth)
    {
        TTextProp p;
        p.line = tokLine;
        p.name = tokText;
        next();
        while (tok == Char && tokChar == u'.') {
            next();
            p.name += u'.' + expectIdent();
            next();
        }
        expectChar(u'=');
        next();
        p.value = std::make_shared<TTextValue>(parseValue(depth));
        return p;
    }

    TTextValue parseValue(int depth)
    {
        if (depth > 64)
            error(QStringLiteral("Zbyt głębokie zagnieżdżenie"));
        TTextValue v;
        v.line = tokLine;
        switch (tok) {
        case Integer:
            v.kind = TTextValue::Integer;
            v.i = tokInt;
            v.text = tokText;
            next();
            return v;
        case Float:
            v.kind = TTextValue::Float;
            v.f = tokFloat;
            v.text = tokText;
            v.suffix = tokSuffix;
            next();
            return v;
        case String:
            v.kind = TTextValue::String;
            v.text = tokText;
            next();
            // Joins the pieces into which ObjectTextQuote divides a long string: 'abc' + 'def' is
            // one value. Without the "+" the second string is left as the current token and
            // becomes the next element of a list.
            while (tok == Char && tokChar == u'+') {
                next();
                if (tok != String)
                    error(QStringLiteral("Oczekiwano tekstu"));
                v.text += tokText;
                next();
            }
            return v;
        case Symbol:
            v.kind = TTextValue::Ident;
            v.text = tokText;
            next();
            while (tok == Char && tokChar == u'.') {
                next();
                v.text += u'.' + expectIdent();
                next();
            }
            return v;
        // The bracket that opens a composite value is told apart after the switch. error() does
        // not return, so the end of the text never gets there.
        case Char: break;
        case Eof: error(QStringLiteral("Nieoczekiwany koniec tekstu"));
        }
        if (tokChar == u'[') {
            v.kind = TTextValue::Set;
            next();
            if (!(tok == Char && tokChar == u']')) {
                for (;;) {
                    v.set.append(expectIdent());
                    next();
                    if (tok == Char && tokChar == u',') {
                        next();
                        continue;
                    }
                    break;
                }
            }
            expectChar(u']');
            next();
            return v;
        }
        if (tokChar == u'(') {
            v.kind = TTextValue::List;
            next();
            while (!(tok == Char && tokChar == u')')) {
                if (tok == Eof)
                    error(QStringLiteral("Oczekiwano ')'"));
                // The elements have no separator. The loop comes to an end because parseValue
                // either moves past at least one token or raises.
                v.list.push_back(parseValue(depth + 1));
            }
            next();
            return v;
        }
        if (tokChar == u'{') {
            v.kind = TTextValue::Binary;
            // The digits are read straight from the text, since next() would cut them into numbers
            // and names. This works only while "{" is the current token, because pos then stands
            // right behind it.
            v.bin = readBinary();
            next();
            return v;
        }
        if (tokChar == u'<') {
            v.kind = TTextValue::Collection;
            next();
            while (isSymbol("item")) {
                next();
                skipIndex();
                TTextItem item;
                // Inside an item only "end" stops the properties, so "object" or "inline" would be
                // taken as a property name here, unlike in parseObject.
                while (tok == Symbol && !isSymbol("end"))
                    item.props.push_back(parseProperty(depth + 1));
                if (!isSymbol("end"))
                    error(QStringLiteral("Oczekiwano 'end'"));
                next();
                v.items.push_back(std::move(item));
            }
            expectChar(u'>');
            next();
            return v;
        }
        error(QStringLiteral("Nieprawidłowa wartość właściwości"));
    }

    // The hexadecimal digits between "{" (the current token) and "}".
    QByteArray readBinary()
    {
        QByteArray hex;
        for (;;) {
            if (pos >= s.size())
                error(QStringLiteral("Nieprawidłowa wartość binarna"));
            const QChar c = s.at(pos++);
            if (c == u'}')
                break;
            // next() does not see these characters, so the line breaks must be counted here, or
            // later messages would name the wrong line.
            if (c == u'\n')
                ++line;
            if (c.isSpace())
                continue;
            // QByteArray::fromHex skips characters that are not hexadecimal digits, so a typing
            // error has to be caught before the call.
            if (!isHex(c))
                error(QStringLiteral("Nieprawidłowa wartość binarna"));
            hex.append(char(c.unicode()));
        }
        if (hex.size() % 2)
            error(QStringLiteral("Nieprawidłowa wartość binarna"));
        return QByteArray::fromHex(hex);
    }

    static bool isHex(QChar c)
    {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    }
    // Only ASCII letters can start or continue an identifier. A Polish letter outside quotes
    // becomes a Char token.
    static bool isIdentStart(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
    static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

    void next()
    {
        while (pos < s.size() &&
               (s.at(pos) == u' ' || s.at(pos) == u'\t' || s.at(pos) == u'\r' || s.at(pos) == u'\n')) {
            if (s.at(pos) == u'\n')
                ++line;
            ++pos;
        }
        // Taken after the white space, so that messages name the line where the token begins. Only
        // tokText is cleared: tokChar, tokInt and tokFloat may still hold the values of an earlier
        // token, so tok must be tested first.
        tokLine = line;
        tokText.clear();
        if (pos >= s.size()) {
            tok = Eof;
            return;
        }
        const QChar c = s.at(pos);
        if (isIdentStart(c)) {
            const int start = pos;
            while (pos < s.size() && (isIdentStart(s.at(pos)) || isDigit(s.at(pos))))
                ++pos;
            tok = Symbol;
            tokText = s.mid(start, pos - start);
            return;
        }
        if (c == u'\'' || c == u'#') {
            readString();
            return;
        }
        // A minus belongs to a number only when a digit or "$" follows it directly; otherwise it
        // is a token of its own.
        if (c == u'$' || isDigit(c) ||
            (c == u'-' && pos + 1 < s.size() && (isDigit(s.at(pos + 1)) || s.at(pos + 1) == u'$'))) {
            readNumber();
            return;
        }
        tok = Char;
        tokChar = c;
        ++pos;
    }

    // Quoted parts and # codes that touch each other form one token: 'a'#13#10'b' gives four
    // characters, a, CR, LF and b. White space between them ends the token.
    void readString()
    {
        QString value;
        for (;;) {
            if (pos < s.size() && s.at(pos) == u'\'') {
                ++pos;
                for (;;) {
                    // A quoted part may not run over a line end. This also means that no line
                    // breaks need counting here.
                    if (pos >= s.size() || s.at(pos) == u'\r' || s.at(pos) == u'\n')
                        error(QStringLiteral("Nieprawidłowy tekst"));
                    const QChar ch = s.at(pos++);
                    if (ch == u'\'') {
                        // Two quotes in a row inside a quoted part stand for one quote; a single
                        // one closes the part.
                        if (pos < s.size() && s.at(pos) == u'\'') {
                            value += u'\'';
                            ++pos;
                            continue;
                        }
                        break;
                    }
                    value += ch;
                }
            } else if (pos < s.size() && s.at(pos) == u'#') {
                ++pos;
                int base = 10;
                if (pos < s.size() && s.at(pos) == u'$') {
                    base = 16;
                    ++pos;
                }
                const int start = pos;
                while (pos < s.size() && (base == 16 ? isHex(s.at(pos)) : isDigit(s.at(pos))))
                    ++pos;
                bool ok = false;
                const uint code = s.mid(start, pos - start).toUInt(&ok, base);
                // A "#" without digits fails too, as toUInt refuses an empty text. A code is one
                // UTF-16 unit, so a character above 65535 takes two codes.
                if (!ok || code > 0xFFFF)
                    error(QStringLiteral("Nieprawidłowy tekst"));
                value += QChar(char16_t(code));
            } else {
                break;
            }
        }
        tok = String;
        tokText = value;
    }

    void readNumber()
    {
        const int start = pos;
        if (s.at(pos) == u'-')
            ++pos;
        if (pos < s.size() && s.at(pos) == u'$') {
            ++pos;
            const int digits = pos;
            while (pos < s.size() && isHex(s.at(pos)))
                ++pos;
            bool ok = false;
            // The digits are read without their sign, which is put back below: "$FF" gives 255 and
            // "-$10" gives -16. More than 7FFFFFFFFFFFFFFF does not fit and is an error.
            const qint64 v = s.mid(digits, pos - digits).toLongLong(&ok, 16);
            if (!ok)
                error(QStringLiteral("Oczekiwano liczby"));
            tok = Integer;
            tokInt = s.at(start) == u'-' ? -v : v;
            tokText = QString::number(tokInt);
            return;
        }
        bool isFloat = false;
        while (pos < s.size() && isDigit(s.at(pos)))
            ++pos;
        if (pos < s.size() && s.at(pos) == u'.') {
            isFloat = true;
            ++pos;
            while (pos < s.size() && isDigit(s.at(pos)))
                ++pos;
        }
        if (pos < s.size() && (s.at(pos) == u'e' || s.at(pos) == u'E')) {
            const int save = pos;
            ++pos;
            if (pos < s.size() && (s.at(pos) == u'+' || s.at(pos) == u'-'))
                ++pos;
            if (pos < s.size() && isDigit(s.at(pos))) {
                isFloat = true;
                while (pos < s.size() && isDigit(s.at(pos)))
                    ++pos;
            } else {
                // The "e" was not an exponent, so it is given back to the next token: "5end" is
                // read as the number 5 and the symbol "end".
                pos = save;
            }
        }
        tokText = s.mid(start, pos - start);
        tokSuffix = QChar();
        if (pos < s.size()) {
            const QChar sfx = s.at(pos).toLower();
            if (sfx == u's' || sfx == u'c' || sfx == u'd') {
                isFloat = true;
                tokSuffix = sfx;
                ++pos;
            }
        }
        bool ok = false;
        if (isFloat) {
            tokFloat = tokText.toDouble(&ok);
            tok = Float;
        } else {
            tokInt = tokText.toLongLong(&ok);
            tok = Integer;
        }
        if (!ok)
            error(QStringLiteral("Oczekiwano liczby"));
    }

    // Only a reference: the text must live as long as the parser.
    const QString &s;
    int pos = 0;
    int line = 1;
    Tok tok = Eof;
    int tokLine = 1;
    QString tokText;
    QChar tokChar;
    qint64 tokInt = 0;
    double tokFloat = 0;
    QChar tokSuffix;
};

// ---------------------------------------------------------------- reader

[[noreturn]] void invalidValue() { throw EReadError(MsgInvalidValue); }

// The value when it is of the kind the property takes.
const TTextValue &ofKind(const TTextValue &v, TTextValue::Kind kind)
{
    if (v.kind != kind)
        invalidValue();
    return v;
}

bool isNil(const QString &name) { return name.compare(u"nil", Qt::CaseInsensitive) == 0; }

// Applies a parsed tree to a component, or only checks it when m_apply is false. Both passes run
// through the same methods, so they look up the same properties and check the same kinds. In the
// checking pass, probes take the place of components and items still to be created, and no
// property is written. A new check therefore belongs before the test of m_apply, or the first pass
// will let through what the second refuses.
class TTextReader {
public:
    TTextReader(TComponent *root, const TObjectTextReadOptions &options, bool apply)
        : m_root(root),
          m_options(options),
          m_apply(apply)
    {}

    QStringList skipped;
    QList<TComponent *> loaded;

    // The class name given for the root plays no part: the caller's component takes the properties
    // whatever its class. References wait until the children exist, because a property may name a
    // component that comes later in the text.
    void readRoot(const TTextObject &obj)
    {
        if (m_apply) {
            if (!obj.name.isEmpty() && obj.name != m_root->Name())
                m_root->SetName(uniqueName(obj.name));
            beginLoading(m_root);
        }
        readProps(m_root, obj.props, QString());
        for (const TTextObject &child : obj.children)
            readChild(child);
        if (m_apply)
            resolveReferences();
    }

private:
    QString uniqueName(const QString &name) const
    {
        TComponent *owner = m_root->Owner();
        if (!owner)
            return name;
        QString candidate = name;
        // The first free name of the row "Panel", "Panel_1", "Panel_2" and so on. The root's own
        // hold on a name does not count as taken.
        for (int i = 1; owner->FindComponent(candidate) && owner->FindComponent(candidate) != m_root; ++i)
            candidate = QStringLiteral("%1_%2").arg(name).arg(i);
        return candidate;
    }

    void beginLoading(TComponent *c)
    {
        c->SetComponentState(csLoading | csReading, true);
        loaded.append(c);
    }

    void readChild(const TTextObject &obj)
    {
        // A child already there under this name is filled in and not created again, so a text can
        // be read over a component that has built its own children.
        TComponent *existing = m_root->FindComponent(obj.name);
        if (existing) {
            if (m_apply)
                beginLoading(existing);
            readProps(existing, obj.props, obj.name + u'.');
            return;
        }
        // The first pass checks against a component of the class that belongs to no one.
        TComponent *created = CreateRegisteredComponent(obj.className, m_apply ? m_root : nullptr);
        if (!created)
            throw EClassNotFound(QStringLiteral("Nie znaleziono klasy %1").arg(obj.className));
        if (!m_apply) {
            // The probe has no owner to delete it, so unique_ptr does, also when a property
            // raises.
            std::unique_ptr<TComponent> probe(created);
            readProps(probe.get(), obj.props, obj.name + u'.');
            return;
        }
        if (!obj.name.isEmpty())
            created->SetName(obj.name);
        beginLoading(created);
        readProps(created, obj.props, obj.name + u'.');
    }

    // SkipProperties may hold a bare name, which applies wherever that property occurs, or a full
    // path, which applies to one place: "Left" against "Button1.Left". Both are compared in the
    // spelling the class declares, not in that of the text.
    bool skip(const QObject *holder, const QString &name, const QString &path)
    {
        const bool byProfile =
            m_options.RespectNotFromProfile && IsNotFromProfile(holder->metaObject(), name.toLatin1().constData());
        if (!byProfile && !m_options.SkipProperties.contains(name) && !m_options.SkipProperties.contains(path))
            return false;
        if (m_apply)
            skipped.append(path);
        return true;
    }

    void readProps(QObject *obj, const std::vector<TTextProp> &props, const QString &path)
    {
        for (const TTextProp &p : props)
            readProp(obj, p, path);
    }

    // Walks the dotted name from object to object. For "Font.Size" under "Button1." the first
    // round finds Font, extends the path to "Button1.Font" and makes the font the holder; the
    // second finds Size on it and sets the value. The skip test runs at each step, so skipping
    // "Font" drops its sub-properties as well.
    void readProp(QObject *obj, const TTextProp &p, const QString &path)
    {
        const QStringList parts = p.name.split(u'.');
        QObject *holder = obj;
        QString walked = path;
        for (int i = 0; i < parts.size(); ++i) {
            const QString &part = parts.at(i);
            TPropInfo info;
            if (!FindPropInfo(holder->metaObject(), part, info, Qt::CaseInsensitive))
                throw EReadError(msgUnknownProperty(p.name));
            walked += info.NameText();
            if (skip(holder, info.NameText(), walked))
                return;
            const bool last = i == parts.size() - 1;
            // "Strings" does not exist as a property, so it must be recognised one step early,
            // while the list property itself is at hand.
            if (info.Kind == TPropKind::Strings && i == parts.size() - 2 && parts.last() == u"Strings") {
                setStrings(holder, info, *p.value);
                return;
            }
            if (last) {
                if (info.NameText() == u"Name" && p.value->kind == TTextValue::String)
                    checkName(holder, p.value->text);
                setValue(holder, info, *p.value, walked);
                return;
            }
            // Only properties that hold an object can have something after the dot.
            if (info.Kind != TPropKind::Persistent && info.Kind != TPropKind::Collection &&
                info.Kind != TPropKind::Component)
                throw EReadError(msgUnknownProperty(p.name));
            holder = GetObjectProp(holder, info);
            if (!holder)
                throw EReadError(QStringLiteral("Nieprawidłowa ścieżka właściwości %1").arg(p.name));
            walked += u'.';
        }
    }

    // A component's new name must be an identifier that no other component
    // of its owner holds, checked in the first pass too: renaming raises
    // only after the properties before it were set.
    void checkName(QObject *holder, const QString &name)
    {
        auto *c = qobject_cast<TComponent *>(holder);
        if (!c || name.isEmpty())
            return;
        if (!TComponent::IsValidIdent(name))
            throw EReadError(QStringLiteral("\"%1\" nie jest prawidłową nazwą komponentu").arg(name));
        // Children probed in the first pass have no owner yet: the root is theirs.
        const TComponent *owner = c == m_root ? m_root->Owner() : (c->Owner() ? c->Owner() : m_root);
        const TComponent *found = owner ? owner->FindComponent(name) : nullptr;
        if (found && found != c && c->Name().compare(name, Qt::CaseInsensitive) != 0)
            throw EReadError(QStringLiteral("Komponent o nazwie %1 już istnieje").arg(name));
    }

    void requireWritable(const TPropInfo &info)
    {
        if (!info.IsWritable())
            throw EReadError(QStringLiteral("Właściwość %1 jest tylko do odczytu").arg(info.NameText()));
    }

    // Property values that are written as a QVariant pass through here, so the checking pass stops
    // at this one test. A refused write becomes a read error.
    void write(QObject *obj, const TPropInfo &info, const QVariant &v)
    {
        if (m_apply && !info.Prop.write(obj, v))
            invalidValue();
    }

    void setStrings(QObject *obj, const TPropInfo &info, const TTextValue &v)
    {
        requireWritable(info);
        QStringList list;
        // The list is complete before it is written, so one element of the wrong kind leaves the
        // property as it was.
        for (const TTextValue &item : ofKind(v, TTextValue::List).list)
            list.append(ofKind(item, TTextValue::String).text);
        write(obj, info, list);
    }

    // Takes whole numbers too, because floatText writes 3.0 as "3" and the parser makes an Integer
    // of it.
    static double number(const TTextValue &v)
    {
        if (v.kind == TTextValue::Integer)
            return double(v.i);
        if (v.kind == TTextValue::Float)
            return v.f;
        invalidValue();
    }

    Variant variantOf(const TTextValue &v)
    {
        switch (v.kind) {
        case TTextValue::Integer:
            // The smallest type that holds the number: 2147483647 gives an int, 2147483648 an
            // int64_t.
            if (v.i >= INT32_MIN && v.i <= INT32_MAX)
                return Variant(int(v.i));
            return Variant(int64_t(v.i));
        case TTextValue::Float:
            if (v.suffix == u's')
                return Variant::FromSingle(float(v.f));
            if (v.suffix == u'c')
                return Variant(currencyOf(v));
            if (v.suffix == u'd')
                return Variant::FromDateTime(v.f);
            return Variant(v.f);
        case TTextValue::String: return Variant(v.text);
        case TTextValue::Ident:
            if (v.text.compare(u"True", Qt::CaseInsensitive) == 0)
                return Variant(true);
            if (v.text.compare(u"False", Qt::CaseInsensitive) == 0)
                return Variant(false);
            if (v.text.compare(u"Null", Qt::CaseInsensitive) == 0)
                return Variant::Null();
            // "nil" gives an unassigned Variant, which is not the same as "Null" above.
            if (isNil(v.text))
                return Variant();
            invalidValue();
        default: invalidValue();
        }
    }

    static Currency currencyOf(const TTextValue &v)
    {
        try {
            // A number that Currency refuses is reported like any other unfit value, as
            // EReadError.
            return Currency::FromDouble(number(v));
        } catch (const EConvertError &) {
            invalidValue();
        }
    }

    // Collections are changed in place and need no setter, so they are handled before the check
    // for a writable property. A sub-object cannot be assigned as a whole, only through its dotted
    // properties.
    void setValue(QObject *obj, const TPropInfo &info, const TTextValue &v, const QString &path)
    {
        switch (info.Kind) {
        case TPropKind::Collection:
            readCollection(qobject_cast<TCollection *>(GetObjectProp(obj, info)), v, path);
            return;
        case TPropKind::Strings: setStrings(obj, info, v); return;
        case TPropKind::Unsupported:
        case TPropKind::Persistent: invalidValue();
        default: break;
        }
        requireWritable(info);
        switch (info.Kind) {
        case TPropKind::Integer:
        case TPropKind::Char:
        case TPropKind::Boolean:
        case TPropKind::Enumeration:
        case TPropKind::Set: setOrdinal(obj, info, v); return;
        case TPropKind::Int64: write(obj, info, QVariant(ofKind(v, TTextValue::Integer).i)); return;
        case TPropKind::Float:
        case TPropKind::DateTime: write(obj, info, QVariant(number(v))); return;
        case TPropKind::Single: write(obj, info, QVariant(float(number(v)))); return;
        case TPropKind::Currency: write(obj, info, QVariant::fromValue(currencyOf(v))); return;
        case TPropKind::String:
        case TPropKind::WideString: write(obj, info, QVariant(ofKind(v, TTextValue::String).text)); return;
        case TPropKind::Variant: write(obj, info, QVariant::fromValue(variantOf(v))); return;
        case TPropKind::Binary: write(obj, info, QVariant(ofKind(v, TTextValue::Binary).bin)); return;
        case TPropKind::Method: {
            const QString &name = ofKind(v, TTextValue::Ident).text;
            write(obj, info, QVariant::fromValue(TMethod{isNil(name) ? QString() : name}));
            return;
        }
        case TPropKind::Component:
            ofKind(v, TTextValue::Ident);
            // The target may not exist yet, so the name is only noted and resolved at the end. In
            // the checking pass it is enough that the value is an identifier.
            if (m_apply)
                m_references.push_back({obj, info, v.text});
            return;
        default: invalidValue();
        }
    }

    // Brings each ordinal kind down to one qint64. Integers take numbers only; booleans and
    // enumerations take names only, so "1" is refused for a boolean.
    void setOrdinal(QObject *obj, const TPropInfo &info, const TTextValue &v)
    {
        qint64 value = 0;
        if (info.Kind == TPropKind::Integer) {
            value = ofKind(v, TTextValue::Integer).i;
        } else if (info.Kind == TPropKind::Char) {
            // A character may be written as a text of exactly one character or as its number: 'A'
            // and 65 mean the same.
            if (v.kind == TTextValue::String && v.text.size() == 1)
                value = v.text.at(0).unicode();
            else if (v.kind == TTextValue::Integer)
                value = v.i;
            else
                invalidValue();
        } else if (info.Kind == TPropKind::Set) {
            if (v.kind != TTextValue::Set || !NamesToSet(info, v.set, value))
                invalidValue();
        } else {
            if (v.kind != TTextValue::Ident || !GetEnumValue(info, v.text, value))
                invalidValue();
        }
        // Checked by SetOrdProp's own rule, so that the first pass refuses
        // every value the second would.
        if (!OrdValueFits(info, value))
            throw EReadError(QStringLiteral("%1 %2: %3").arg(MsgInvalidValue, info.NameText()).arg(value));
        if (!m_apply)
            return;
        try {
            SetOrdProp(obj, info, value);
        } catch (const EConvertError &) {
            invalidValue();
        }
    }

    void readCollection(TCollection *coll, const TTextValue &v, const QString &path)
    {
        if (v.kind != TTextValue::Collection || !coll)
            invalidValue();
        if (!m_apply) {
            for (size_t i = 0; i < v.items.size(); ++i) {
                // Each probe item is deleted after its check, and the collection's own items are
                // not cleared in this pass.
                std::unique_ptr<TCollectionItem> probe(coll->CreateItem());
                readProps(probe.get(), v.items[i].props, QStringLiteral("%1[%2].").arg(path).arg(i));
            }
            return;
        }
        coll->BatchUpdate([&] {
            // The items of the text replace the present ones. The index becomes part of the path,
            // as in "Columns[0].Width", so that a single item's property can be skipped by path.
            coll->Clear();
            for (size_t i = 0; i < v.items.size(); ++i)
                readProps(coll->Add(), v.items[i].props, QStringLiteral("%1[%2].").arg(path).arg(i));
        });
    }

    // The reverse of referenceText. The first part is looked for from near to far: the root's own
    // name, its components, the root's owner and then the components of that owner, so a nearer
    // name hides a farther one. Further parts are looked up only inside the component found before
    // them.
    TComponent *findReference(const QString &name) const
    {
        if (name.compare(u"Owner", Qt::CaseInsensitive) == 0)
            return m_root;
        if (isNil(name))
            return nullptr;
        const QStringList parts = name.split(u'.');
        auto lookup = [this](const QString &n) -> TComponent * {
            if (m_root->Name().compare(n, Qt::CaseInsensitive) == 0)
                return m_root;
            if (TComponent *c = m_root->FindComponent(n))
                return c;
            if (TComponent *owner = m_root->Owner()) {
                if (owner->Name().compare(n, Qt::CaseInsensitive) == 0)
                    return owner;
                return owner->FindComponent(n);
            }
            return nullptr;
        };
        TComponent *c = lookup(parts.first());
        for (int i = 1; c && i < parts.size(); ++i)
            c = c->FindComponent(parts.at(i));
        return c;
    }

    void resolveReferences()
    {
        for (const auto &ref : m_references) {
            TComponent *target = findReference(ref.name);
            // A name that leads nowhere leaves the property as it is; only an explicit "nil"
            // writes null.
            if (target || isNil(ref.name))
                SetObjectProp(ref.obj, ref.info, target);
        }
    }

    struct TReference {
        QObject *obj;
        // A copy, because the info in readProp is local and gone by the time the references are
        // resolved.
        TPropInfo info;
        QString name;
    };

    TComponent *m_root;
    // Only a reference: the options must outlive the reader.
    const TObjectTextReadOptions &m_options;
    bool m_apply;
    std::vector<TReference> m_references;
};

}   // namespace

void RegisterComponentClass(const QMetaObject *cls, TComponentFactory factory)
{
    // The key is the class name with exact case. Registering a name again replaces the earlier
    // factory.
    classRegistry().insert(QString::fromLatin1(cls->className()), std::move(factory));
}

TComponent *CreateRegisteredComponent(const QString &className, TComponent *owner)
{
    const auto it = classRegistry().constFind(className);
    // An unknown class and an empty factory both give null, which readChild turns into
    // EClassNotFound.
    return it == classRegistry().constEnd() || !*it ? nullptr : (*it)(owner);
}

// Writes printable runs in quotes and other characters as # codes, with quotes inside the value as
// #39: "It's" gives 'It'#39's'. A wide text keeps only ASCII in quotes, so "Łódź" becomes
// #321#243'd'#378, while an 8-bit text leaves it as 'Łódź'.
QString ObjectTextQuote(const QString &value, bool wide, int level)
{
    const int L = int(value.size());
    // The loop below looks at the first character before it tests the length, so an empty value
    // must leave here.
    if (L == 0)
        return QStringLiteral("''");
    auto printable = [wide](QChar ch) {
        if (ch.unicode() < 32 || ch == u'\'')
            return false;
        return wide ? ch.unicode() <= 127 : inCp1250(ch);
    };
    QString out;
    const QString newLine = CRLF + indent(level + 1);
    if (L > LineLength)
        out += newLine;
    // i is the next character to write, k the one at which the current line began. A value of 100
    // printable characters is cut after i = 64, k moves to 64, and the second line takes the other
    // 36.
    int i = 0;
    int k = 0;
    do {
        bool lineBreak = false;
        if (i - k >= LineLength) {
            lineBreak = true;
            k = i;
        }
        if (printable(value.at(i))) {
            const int j = i;
            do
                ++i;
            while (i < L && printable(value.at(i)) && i - k < LineLength);
            if (i - k >= LineLength)
                lineBreak = true;
            out += u'\'' + value.mid(j, i - j) + u'\'';
        } else {
            out += u'#' + QString::number(value.at(i).unicode());
            ++i;
            if (i - k >= LineLength)
                lineBreak = true;
        }
        // No break follows the last character, so a value of exactly 64 characters stays on one
        // line without a trailing "+".
        if (lineBreak && i < L) {
            out += QStringLiteral(" +") + newLine;
            k = i;
        }
    } while (i < L);
    return out;
}

QString WriteObjectText(const TComponent *root, bool withChildren)
{
    if (!root)
        return QString();
    TTextWriter writer(root);
    try {
        // A value is turned into text before its line is added to out, so after an error the text
        // still ends with a whole line.
        writer.writeObject(root, 0, withChildren);
    } catch (...) {
        // The text written up to the error is the result.
        LogIgnoredError(lcCore(), QStringLiteral("Zapis tekstu obiektu %1").arg(root->Name()));
    }
    return writer.out;
}

TObjectTextReadResult ReadObjectText(const QString &text, TComponent *root, const TObjectTextReadOptions &options)
{
    if (!root)
        throw EReadError(QStringLiteral("Brak obiektu do odczytu"));
    TTextParser parser(text);
    const TTextObject obj = parser.parseObject(true);

    // A first pass only checks names, kinds and values, so that nothing is
    // changed when the text does not fit the component.
    TTextReader check(root, options, false);
    check.readRoot(obj);

    // A new reader, because the loaded components and noted references must come from the applying
    // pass alone.
    TTextReader reader(root, options, true);
    {
        // When the second pass raises, the components reached so far must not stay in the loading
        // state. Loaded is not called for them in that case.
        const TOnFailure leaveLoading([&] {
            for (TComponent *c : reader.loaded)
                c->SetComponentState(csLoading | csReading, false);
        });
        reader.readRoot(obj);
    }
    // csReading is cleared on all components before the first Loaded call, so none of them finds
    // another one still being read. csLoading is left set here.
    for (TComponent *c : reader.loaded)
        c->SetComponentState(csReading, false);
    // By now all references are resolved. The root comes first, then the children in the order of
    // the text.
    for (TComponent *c : reader.loaded)
        c->Loaded();
    return {reader.skipped};
}
