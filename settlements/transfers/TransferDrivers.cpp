/*
 * Turns the rows of a transfer export into the bytes of a bank file, through a fixed list of
 * drivers looked up by name. The listed drivers share one class and differ in name, caption and
 * code page. Writing collects one line per row as Unicode text and converts the whole to bytes at
 * the end. It does not ask whether a record must be refused, so that question has to be put
 * beforehand.
 */
#include "settlements/transfers/TransferDrivers.h"

#include "settlements/transfers/PolishCodePages.h"

#include <QStringConverter>

using namespace Qt::StringLiterals;

namespace TransferDrivers {

namespace {

// Upper case comes first so that "pl" is found too. ElixirLine reads the bank number from fixed
// positions, which would be off by two if the prefix stayed.
QString digitsOnly(const QString &Account)
{
    QString a = TTransferExport::CleanAccount(Account).toUpper();
    a.remove(u"PL"_s);
    return a;
}

QString part(const QString &Text) { return ElixirText(Text).left(35); }

// Three separators are written even for a short text: 50 characters give parts of 35 and 15 and
// two empty ones. Anything after the 140th character is dropped.
QString fourParts(const QString &Text)
{
    const QString t = ElixirText(Text);
    return t.mid(0, 35) + QLatin1Char('|') + t.mid(35, 35) + QLatin1Char('|') + t.mid(70, 35) + QLatin1Char('|') + t.mid(105, 35);
}

QString money(Currency Value)
{
    // Two decimals with a comma, as the split-payment title writes them.
    const int64_t grosze = (Value * Currency::FromInt(100)).Round();
    // 1234.50 is 123450 grosze and gives "1234,50"; 5 grosze give "0,05" through the padding to
    // two digits. The remainder takes the sign of the amount, so without abs a second minus would
    // follow the comma.
    return u"%1,%2"_s.arg(grosze / 100).arg(qlonglong(std::abs(grosze % 100)), 2, 10, QLatin1Char('0'));
}

class TElixirDriver : public ITransferDriver {
public:
    TElixirDriver(QString name, QString caption, bool mazovia)
        : m_name(std::move(name)), m_caption(std::move(caption)), m_mazovia(mazovia)
    {
    }
    [[nodiscard]] QString Name() const override { return m_name; }
    [[nodiscard]] QString Caption() const override { return m_caption; }
    [[nodiscard]] QByteArray Encode(const QString &Text) const override
    {
        QStringEncoder encoder("windows-1250");
        QByteArray bytes = encoder(Text);
        // Win1250ToMazovia works on Windows-1250 bytes, so it can only run after the encoder.
        if (m_mazovia)
            PolishCodePages::Win1250ToMazovia(bytes);
        return bytes;
    }
    // A record without a country code counts as domestic, as it does in
    // TTransferExport::AddRecord.
    [[nodiscard]] QString Refusal(const TTransferRecord &Record) const override
    {
        // Elixir-O carries domestic transfers only.
        if (!Record.ISOKraju.isEmpty() && Record.ISOKraju.compare(u"PL"_s, Qt::CaseInsensitive) != 0)
            return u"'%1' ma rachunek za granicą (kod kraju %2): format Elixir-O obejmuje tylko przelewy krajowe"_s.arg(
                Record.kontrahnazwa, Record.ISOKraju);
        return QString();
    }
    [[nodiscard]] QByteArray Write(const std::vector<TTransferRow> &Rows, const TOwnTransferData &Own) const override
    {
        QString text;
        for (const TTransferRow &row : Rows)
            text += ElixirLine(row, Own) + u"\r\n"_s;
        return Encode(text);
    }

private:
    QString m_name, m_caption;
    bool m_mazovia;
};

const std::vector<std::unique_ptr<ITransferDriver>> &drivers()
{
    // The list is filled by push_back because a unique_ptr cannot be copied out of an initializer
    // list. It owns the drivers for the rest of the run, so callers of Find must not delete what
    // they get.
    static const std::vector<std::unique_ptr<ITransferDriver>> list = [] {
        std::vector<std::unique_ptr<ITransferDriver>> l;
        l.push_back(std::make_unique<TElixirDriver>(u"elixir"_s, u"Elixir-O (przelewy krajowe, Windows-1250)"_s, false));
        l.push_back(std::make_unique<TElixirDriver>(u"elixir_maz"_s, u"Elixir-O (przelewy krajowe, Mazovia)"_s, true));
        return l;
    }();
    return list;
}

}   // namespace

const ITransferDriver *Find(const QString &Name)
{
    QString n = Name.trimmed();
    // " Elixir.DLL " is trimmed, loses its last four characters and matches "elixir" regardless of
    // case.
    if (n.endsWith(u".dll"_s, Qt::CaseInsensitive))
        n.chop(4);
    for (const auto &d : drivers())
        if (d->Name().compare(n, Qt::CaseInsensitive) == 0)
            return d.get();
    return nullptr;
}

QStringList Names()
{
    QStringList n;
    for (const auto &d : drivers())
        n << d->Name();
    return n;
}

QString CheckNames(const QString &Driver, const QString &FilePattern)
{
    // The length test comes first, so an empty driver name is reported as not defined rather than
    // as unknown.
    if (Driver.trimmed().size() < 3 || FilePattern.trimmed().size() < 3)
        return NoLibraryText;
    if (!Find(Driver))
        return UnknownDriverText + Driver;
    return QString();
}

QString ExpandFileName(const QString &Pattern, const QDateTime &At)
{
    QString name = Pattern;
    name.replace(u"%t"_s, At.toString(u"yyyyMMdd_HHmmss"_s));
    return name;
}

QString ServerExportKey(const QString &Driver, const QString &AccountName)
{
    QString key = Driver;
    // Unlike Find, this cuts at the first ".dll" wherever it stands, drops what follows and keeps
    // the case of the rest: "Elixir.DLL" with an account name holding "KB" gives
    // "Elixir.kb.export.data". The "KB" test is case-sensitive.
    const qsizetype dll = key.indexOf(u".dll"_s, 0, Qt::CaseInsensitive);
    if (dll >= 0)
        key.truncate(dll);
    if (AccountName.contains(u"KB"_s))
        key += u".kb"_s;
    return key + u".export.data"_s;
}

// Each character is replaced one for one, so the 35-character cuts are not shifted. Control
// characters include CR and LF, which would otherwise break a row's line in two.
QString ElixirText(const QString &Text)
{
    QString t = Text;
    for (QChar &c : t)
        if (c == u'"' || c == u'|' || c.category() == QChar::Other_Control)
            c = u' ';
    return t;
}

QString ElixirLine(const TTransferRow &Row, const TOwnTransferData &Own)
{
    const QString own = digitsOnly(Own.Konto);
    const QString recipient = digitsOnly(Row.Account);
    const TTransferRecord &r = Row.First;
    // AddRecord never merges split payments, so the first document's VAT is that of the whole row.
    // The nip is copied because remove changes the string in place.
    const QString title = r.CzySP ? u"/VAT/%1/IDC/%2/INV/%3/TXT/%3"_s.arg(
                                        money(Row.First.Vat), QString(r.nip).remove(u'-').remove(u' '), Row.nrdokfin)
                                  : Row.Title;
    const QString sender = part(Own.Nazwa) + QLatin1Char('|') + part(Own.Ulica) + QLatin1Char('|') +
                           part((Own.KodPocztowy + QLatin1Char(' ') + Own.Miasto).trimmed()) + QLatin1Char('|');
    const QString benef = part(r.kontrahnazwa) + QLatin1Char('|') + part(r.kontrahulica) + QLatin1Char('|') +
                          part((r.kontrahZipcode + QLatin1Char(' ') + r.kontrahNazwaMiasta).trimmed()) + QLatin1Char('|');
    // All ten values go into one arg call, which fills the markers in a single pass, so a "%1"
    // inside a name is not taken for a marker. The amount comes from the row, which may be merged
    // or edited: 123.45 is written as 12345. Characters 3 to 10 of an account, after its two check
    // digits, are the bank number.
    return u"110,%1,%2,%3,0,\"%4\",\"%5\",\"%6\",\"%7\",0,%8,\"%9\",\"\",\"\",\"%10\",\"\""_s.arg(
        r.dataplatnosci.toString(u"yyyyMMdd"_s), QString::number((Row.Amount * Currency::FromInt(100)).Round()),
        own.mid(2, 8), own, recipient, sender, benef, recipient.mid(2, 8), fourParts(title),
        r.CzySP ? u"53"_s : u"51"_s);
}

}   // namespace TransferDrivers
