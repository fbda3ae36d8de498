#include "parties/persons/PersonAddress.h"

#include "db/DataSet.h"
#include "db/Field.h"

using namespace Qt::StringLiterals;

namespace {

// Appends with the separator only when both sides are not empty.
void addressJoin(QString &text, const QString &part, const QString &separator)
{
    if (part.isEmpty())
        return;
    text += text.isEmpty() ? part : separator + part;
}

QString addressField(TDataSet *row, const QString &name)
{
    TField *f = row ? row->FindField(name) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

TPostalParts addressPartsOf(TDataSet *row, const QString &prefix)
{
    return {addressField(row, prefix + u"Miejscowosc"_s), addressField(row, prefix + u"Ulica"_s),
            addressField(row, prefix + u"NrDomu"_s),      addressField(row, prefix + u"nrMieszkania"_s),
            addressField(row, prefix + u"KodPocztowy"_s), addressField(row, prefix + u"Poczta"_s)};
}

}   // namespace

QString FormatPostCode(const QString &Code)
{
    return Code.size() == 5 ? Code.left(2) + u'-' + Code.right(3) : Code;
}

QString FormatPostalParts(const TPostalParts &p, const QString &Format)
{
    const bool envelope = Format == EnvelopeFormat;
    const QString line = envelope ? u"\r"_s : u", "_s;
    const QString flat = p.NrMieszkania.isEmpty() ? QString() : u"m."_s + p.NrMieszkania;
    QString text;
    if ((!p.Poczta.isEmpty() && p.Poczta != p.Miejscowosc) || p.Ulica.isEmpty()) {
        text = p.Miejscowosc;
        addressJoin(text, p.Ulica, u", "_s);
        addressJoin(text, p.NrDomu, u" "_s);
        addressJoin(text, flat, u" "_s);
        addressJoin(text, FormatPostCode(p.KodPocztowy), p.KodPocztowy.size() == 5 ? u", "_s : line);
        addressJoin(text, p.Poczta, u" "_s);
        return text;
    }
    if (!Format.isEmpty() && !envelope)
        return QString();
    if (p.Poczta != p.Miejscowosc && !p.Miejscowosc.isEmpty())
        text = p.Miejscowosc + u", "_s;
    text += p.Ulica;
    addressJoin(text, p.NrDomu, u" "_s);
    addressJoin(text, flat, u" "_s);
    addressJoin(text, FormatPostCode(p.KodPocztowy), p.KodPocztowy.size() == 5 ? u" "_s : line);
    addressJoin(text, p.Poczta, u" "_s);
    return text;
}

void PostalPrefixOfKind(const QString &Kind, QString &Prefix, bool &Fallback)
{
    const QString kind = Kind.trimmed().toUpper();
    Fallback = false;
    if (kind == u"0"_s || kind == u"AMEL"_s)
        Prefix = u"AMEL_"_s;
    else if (kind == u"1"_s || kind == u"AZAM"_s)
        Prefix = u"AZAM_"_s;
    else if (kind == u"2"_s || kind == u"AKOR"_s)
        Prefix = u"AKOR_"_s;
    else {
        Prefix = u"AMEL_"_s;
        Fallback = kind.isEmpty() || kind == u"-1"_s;
    }
}

QString PostalAddressOfRow(TDataSet *Row, const QString &Kind, bool KeepPolishLetters, const QString &Format,
                           bool SearchWhenShort)
{
    QString prefix;
    bool fallback = false;
    PostalPrefixOfKind(Kind, prefix, fallback);
    QString text = FormatPostalParts(addressPartsOf(Row, prefix), Format);
    if (SearchWhenShort && prefix == u"AMEL_"_s && text.size() < 11) {
        text = FormatPostalParts(addressPartsOf(Row, u"AZAM_"_s), Format);
        if (text.size() < 11)
            text = FormatPostalParts(addressPartsOf(Row, u"AKOR_"_s), Format);
    }
    if (text.isEmpty() && fallback) {
        text = FormatPostalParts(addressPartsOf(Row, u"AKOR_"_s), Format);
        if (text.isEmpty())
            text = FormatPostalParts(addressPartsOf(Row, u"AZAM_"_s), Format);
    }
    return KeepPolishLetters ? text : StripPolishDiacritics(text);
}

QString FormatFreeAddress(QString Street, QString House, QString Flat, QString PostCode, QString Town,
                          QString PostOffice, bool LineBreak, bool Split, bool FlatAfterSlash)
{
    if (Split) {
        const QStringList parts = Street.split(u';');
        if (parts.size() >= 4) {
            Street = parts.at(0);
            House = parts.at(1);
            Flat = parts.at(2);
            PostCode = parts.at(3);
            if (parts.size() >= 5)
                Town = parts.at(4);
            if (parts.size() >= 6)
                PostOffice = parts.at(5);
        }
    }
    const QString marker = FlatAfterSlash ? u"/"_s : u"m."_s;
    const QString flat = Flat.isEmpty() ? QString() : marker + Flat;
    QString text;
    if (!PostOffice.isEmpty() && PostOffice != Town) {
        text = Town;
        addressJoin(text, Street, u" "_s);
        addressJoin(text, House, u" "_s);
        addressJoin(text, flat, u" "_s);
        if (LineBreak)
            text += u"\r\n"_s;
        const QString code = FormatPostCode(PostCode);
        if (!code.isEmpty())
            text += (text.isEmpty() || text.endsWith(u'\n') ? QString() : u" "_s) + code;
        addressJoin(text, PostOffice, u" "_s);
        return text;
    }
    text = Street;
    addressJoin(text, House, u" "_s);
    addressJoin(text, flat, u" "_s);
    if (PostCode.size() == 5)
        addressJoin(text, FormatPostCode(PostCode), u" "_s);
    else if (!PostCode.isEmpty())
        text += (LineBreak ? u"\r\n"_s : u","_s) + PostCode;
    addressJoin(text, Town, u" "_s);
    return text;
}

QString StripPolishDiacritics(const QString &Text)
{
    static const QString from = u"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"_s;
    static const QString to = u"acelnoszzACELNOSZZ"_s;
    QString out = Text;
    for (QChar &c : out)
        if (const qsizetype i = from.indexOf(c); i >= 0)
            c = to.at(i);
    return out;
}
