/*
 * Builds the text of an order from two datasets and saves it to a file, either as fixed-width
 * plain text or as an HTML page. Both public entry points lead to write(), which has Read() copy
 * the header, the contractor and the positions into a TOrderMail, passes that to Html() or
 * PlainText(), and encodes the result as code page 1250. The two renderers touch no dataset or
 * database, so whatever they print must already have been put into the TOrderMail by Read(). They
 * share the number formats and the choice between gross and net total, which keeps both forms of
 * one order consistent in these.
 */
#include "orders/editors/C_Zam.h"

#include "trade/editors/EditCopyCall.h"

#include "connection/ConnectSupport.h"
#include "core/Cp1250.h"
#include "core/Currency.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ApplicationSupport.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "text/AmountInWords.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QScopeGuard>

#include <cmath>

using namespace Qt::StringLiterals;

namespace OrderMail {

namespace {

// The width equals one position row with a one-character separator: columns 3+42+5+5+10+10+10 =
// 85, plus six separators = 91. Changing a column width means changing this number too.
const QString Rule = QString(91, u'-');

// Accepts a null dataset and an absent column alike, returning null for both, so text() and
// number() fall back to an empty string or 0 instead of failing.
TField *field(TDataSet *ds, const QString &name) { return ds ? ds->FindField(name) : nullptr; }
QString text(TDataSet *ds, const QString &name)
{
    TField *f = field(ds, name);
    return f && !f->IsNull() ? f->AsString() : QString();
}
double number(TDataSet *ds, const QString &name)
{
    TField *f = field(ds, name);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
QString esc(const QString &s) { return s.toHtmlEscaped(); }

// An invalid date, which is what an order without an issue date carries, prints as nothing.
QString dateText(const QDate &d) { return d.isValid() ? d.toString(u"yyyy-MM-dd"_s) : QString(); }

}   // namespace

// Any kind other than 27 and 52 falls to Zamawiajacy, including the 0 that Read() stores when the
// column is absent or null.
QString PartyText(int Rodzaj) { return Rodzaj == 27 || Rodzaj == 52 ? Realizujacy : Zamawiajacy; }

// Cuts as well as pads, so the result is exactly N characters and the columns after it stay
// aligned.
QString LeftIn(const QString &Text, int N) { return Text.left(N).leftJustified(N, u' '); }

// Text that is too long loses its beginning, not its end: "opakowanie" in 5 characters becomes
// "wanie".
QString RightIn(const QString &Text, int N) { return Text.right(N).rightJustified(N, u' '); }

// Unlike RightIn(), this never cuts: a number longer than N pushes the rest of the row to the
// right, because dropping digits would print a different value.
QString NumberIn(const QString &Text, int N) { return Text.rightJustified(N, u' '); }

QString Amount(double Value) { return FormatFloat(u"###,###,###,##0.00"_s, Value); }

// Shows at most four decimals and drops trailing zeros, so 3.0 prints as "3".
QString Quantity(double Value) { return FormatFloat(u"0.####"_s, Value); }

double GrossSum(const TOrderMail &Mail)
{
    double sum = 0;
    for (const TOrderMailPosition &p : Mail.Positions)
        sum += p.WartBrt;
    return sum;
}

// Picks the gross sum of the positions when it is above zero, otherwise the net amount from the
// header. Positions of 100 and 23 gross give 123 with Brutto set; an order with no positions, or
// with no gross values on them, gives Mail.Netto with Brutto cleared. Callers need the flag to
// label the amount.
double TotalShown(const TOrderMail &Mail, bool &Brutto)
{
    const double gross = GrossSum(Mail);
    Brutto = gross > 0;
    return Brutto ? gross : Mail.Netto;
}

// The sign is dropped before wording, so a negative amount reads the same as its positive
// counterpart; only the figures printed beside it show the minus.
QString Words(double Value)
{
    return AmountInWords(u" zł."_s, 0, Currency::FromDouble(std::fabs(Value)));
}

// Gives two lines per position, or three with Url: the numbered row, then the name and the address
// on lines of their own, indented by three blanks to match the width of the Lp. column. Numbering
// starts at 1 and follows the order of Mail.Positions.
QStringList CreateZamList(const TOrderMail &Mail, QChar Separator, bool Url)
{
    QStringList lines;
    const QString sep(Separator);
    int lp = 0;
    for (const TOrderMailPosition &p : Mail.Positions) {
        ++lp;
        // These widths must match the heading row in PlainText(). Symbol and unit are cut to fit,
        // while quantity and amounts may overflow their columns.
        lines << NumberIn(QString::number(lp), 3) + sep + LeftIn(p.Symbol, 42) + sep + NumberIn(Quantity(p.Ilosc), 5) +
                     sep + RightIn(p.Jednostka, 5) + sep + NumberIn(Amount(p.WartNetWal), 10) + sep +
                     NumberIn(Amount(p.WartNet), 10) + sep + NumberIn(Amount(p.WartBrt), 10);
        lines << u"   "_s + sep + LeftIn(p.Nazwa, 70);
        if (Url)
            lines << u"   "_s + sep + LeftIn(p.Url, 70);
    }
    return lines;
}

QString PlainText(const TOrderMail &Mail, QChar Separator, bool Url)
{
    const QString sep(Separator);
    QStringList lines;
    lines << PartyText(Mail.Rodzaj) + u"   "_s + Mail.Firma;
    lines << u"ZAMÓWIENIE nr "_s + Mail.NrZamw;
    lines << u"DATA ZAMÓW. : "_s + dateText(Mail.DataWystaw);
    lines << u"KONTR.SYMBOL: "_s + Mail.KontrSymbol;
    lines << u"KONTRAHENT  : "_s + Mail.KontrNazwa;
    lines << u"ADRES       : "_s + Mail.KontrAdres;
    lines << Rule;
    lines << RightIn(u"LP"_s, 3) + sep + LeftIn(u"SYMBOL"_s, 42) + sep + RightIn(u"IL."_s, 5) + sep +
                 RightIn(u"JM."_s, 5) + sep + RightIn(u"W.NETTO"_s, 10) + sep + RightIn(u"C.NETTO"_s, 10) + sep +
                 RightIn(u"W.BRUTTO"_s, 10);
    lines << Rule;
    lines << CreateZamList(Mail, Separator, Url);
    lines << Rule;
    // Set by TotalShown() below; it decides which label and which amount in words follow.
    bool brutto = false;
    const double total = TotalShown(Mail, brutto);
    if (brutto) {
        lines << u"SUMA BRUTTO : "_s + Amount(total);
        lines << u"    SŁOWNIE : "_s + Words(Mail.Brutto);
    } else {
        lines << u" SUMA NETTO : "_s + Amount(Mail.Netto);
        lines << u"    SŁOWNIE : "_s + Words(Mail.Netto);
    }
    lines << u" "_s;
    // Remarks of a single character are treated as none and leave out the whole section; Html()
    // applies the same limit.
    if (Mail.Uwagi.size() > 1) {
        lines << u"UWAGI : "_s;
        lines << Mail.Uwagi;
    }
    // The join puts line ends only between lines, so one more is added to terminate the last.
    return lines.join(u"\r\n"_s) + u"\r\n"_s;
}

// Collects the page as a list of lines in a fixed order: head and order table with the header
// placeholders filled, then the positions, the total, the remarks and the version footer. Values
// from the order are escaped before they go into markup.
QString Html(const TOrderMail &Mail, bool Url)
{
    QStringList l;
    l << u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">"_s << u"<HTML><HEAD>"_s
      << u"<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=Windows-1250\">"_s
      << u"<TITLE>"_s + esc(u"ZAMÓWIENIE nr "_s + Mail.NrZamw) + u"</TITLE>"_s << u"</HEAD><BODY>"_s;
    l << u"<FONT STYLE=\"font-size: 16px\"><B>PROSZĘ POTWIERDZIĆ OTRZYMANIE ZAMÓWIENIA.</B></FONT>"_s << u"<BR>"_s
      << u"<BR>"_s;
    l << u"<TABLE style=\"font-size: 10pt; font-family: Arial;\">"_s
      << u"<TR><TD>"_s + PartyText(Mail.Rodzaj) + u"</TD>"_s << u"<TD><B>%%zamawiajacy%%</B></TD>"_s
      << u"  </TR><tr><td colspan=2>&nbsp;</td></tr>"_s << u"<TR><TD>ZAMÓWIENIE nr</TD>"_s << u"<TD>%%nrzam%%</TD>"_s
      << u"  </TR><TR>"_s << u"    <TD>DATA ZAMÓWIENIA</TD>"_s << u"    <TD>%%datazam%%</TD>"_s << u"  </TR> "_s
      << u"  <TR> "_s << u"    <TD>SYMBOL KONTRAHENTA</td> "_s << u"    <TD>%%kontrsymbol%%</TD> "_s
      << u"  </TR> "_s << u"  <TR> "_s << u"    <TD>KONTRAHENT</td> "_s << u"   <TD>%%kontrahent%%</TD> "_s
      << u"</TR><TR> "_s << u" <TD>ADRES</td> "_s << u" <TD>%%kontrahadres%%</TD> "_s << u"</TR></TABLE> "_s;
    l << u"<TABLE border=1 cellspacing=0 cellpadding=1 width=100% style=\"font-family: Arial; Font-size: 9pt;\"> "_s
      << u"<TR bgcolor=#eeeeee> "_s << u"<TD VALIGN=TOP ROWSPAN=2 ALIGN=RIGHT ><B>Lp.</B></TD> "_s
      << u"<TD VALIGN=TOP><B>Symbol</B> </TD> "_s << u"<TD VALIGN=TOP ROWSPAN=2 align=right><B>Ilość</B></TD> "_s
      << u"<TD VALIGN=TOP align=right><B>Jm.</B></TD> "_s
      << u"<TD VALIGN=TOP ROWSPAN=2 align=right><B>C. Netto</B></TD> "_s
      << u"<TD VALIGN=TOP ROWSPAN=2 align=right><B>C. Brutto</B></TD> "_s << u"</TR> "_s
      << u"<TR bgcolor=#eeeeee> "_s << u"<TD><B>Nazwa towaru</B></TD> "_s
      << u"<TD align=right><B>Data realizacji</B></TD> "_s << u"</TR> "_s;
    // The header's placeholders, in the template's own lines only: a
    // position's value naming one stays as written.
    const QList<std::pair<QString, QString>> header = {{u"%%nrzam%%"_s, esc(Mail.NrZamw)},
                                                       {u"%%datazam%%"_s, dateText(Mail.DataWystaw)},
                                                       {u"%%kontrsymbol%%"_s, esc(Mail.KontrSymbol)},
                                                       {u"%%kontrahent%%"_s, esc(Mail.KontrNazwa)},
                                                       {u"%%kontrahadres%%"_s, esc(Mail.KontrAdres)},
                                                       {u"%%zamawiajacy%%"_s, esc(Mail.Firma)}};
    // This has to run before any position is appended to l, since it rewrites every line the list
    // holds at that moment.
    for (QString &line : l)
        for (const auto &[key, value] : header)
            line.replace(key, value);
    // The link form adds a second placeholder inside the cell; the scan over the row below fills
    // it like the others.
    const QString symbolCell = Url ? u"<TD VALIGN=TOP ><a href=\"%%towrurl%%\">%%towrsymbol%%</a></TD>"_s
                                   : u"<TD VALIGN=TOP >%%towrsymbol%%</TD>"_s;
    // One position takes two table rows. Number, quantity and both prices span the two, leaving
    // the second row just the cells under symbol and unit, which hold the name and the delivery
    // date. A column added here needs the same change in the heading and in the COLSPAN=6 of the
    // total.
    const QString row = QStringList{u"<TR><TD VALIGN=TOP ALIGN=RIGHT ROWSPAN=2>%%lp%%</TD>"_s, symbolCell,
                                    u"<TD VALIGN=TOP ROWSPAN=2 align=right>%%towrilosc%%</TD>"_s,
                                    u"<TD VALIGN=TOP align=right>%%towrjm%%</TD>"_s,
                                    u"<TD VALIGN=TOP ROWSPAN=2 align=right>%%towrnetto%%</TD>"_s,
                                    u"<TD VALIGN=TOP ROWSPAN=2 align=right>%%towrbrutto%%</TD></TR>"_s,
                                    u"<TR><TD>%%towrnazwa%%</TD><TD align=right>%%towrdatarealizacji%%</TD></TR>"_s}
                            .join(u'\r');
    int lp = 0;
    for (const TOrderMailPosition &p : Mail.Positions) {
        // Each placeholder is replaced once, in one pass, so a value holding
        // another placeholder's name stays as written.
        const QList<std::pair<QString, QString>> values = {
            {u"%%lp%%"_s, QString::number(++lp)},
            {u"%%towrsymbol%%"_s, esc(p.Symbol)},
            {u"%%towrilosc%%"_s, esc(Quantity(p.Ilosc))},
            {u"%%towrurl%%"_s, esc(p.Url)},
            {u"%%towrjm%%"_s, p.HasJednostka ? esc(p.Jednostka) : u"b/d"_s},
            {u"%%towrnetto%%"_s, p.HasNetWal ? esc(Amount(p.WartNetWal)) : u"b/d"_s},
            {u"%%towrbrutto%%"_s, p.HasBrt ? esc(Amount(p.WartBrt)) : u"b/d"_s},
            {u"%%towrnazwa%%"_s, esc(p.Nazwa)},
            {u"%%towrdatarealizacji%%"_s, esc(p.Termin)}};
        QString out;
        // Walks the row template by position: where a key starts, its value is written and i jumps
        // over the key, otherwise one character is copied. At "%%lp%%" of the first position, "1"
        // is appended and i moves on by 6. Inserted values go to out and are not scanned again.
        for (qsizetype i = 0; i < row.size();) {
            bool hit = false;
            for (const auto &[key, value] : values)
                if (QStringView(row).mid(i).startsWith(key)) {
                    out += value;
                    i += key.size();
                    hit = true;
                    break;
                }
            if (!hit)
                out += row[i++];
        }
        l << out + u'\r';
    }
    bool brutto = false;
    const double total = TotalShown(Mail, brutto);
    l << u"<TR><TD COLSPAN=6><TABLE BORDER=0 cellspacing=10 style=\"font-size: 10pt; font-family: Arial;\"><TR><TD>"_s
      << u" SUMA "_s + QString(brutto ? u"BRUTTO"_s : u"NETTO"_s) + u" : "_s + esc(Amount(total)) + u"<BR>"_s
      << u"    SŁOWNIE : "_s + esc(Words(total));
    // Escaping comes before the line breaks are turned into tags; the other way round, the <BR>
    // tags would themselves be escaped and show up as text.
    if (Mail.Uwagi.size() > 1)
        l << u"<BR><BR>UWAGI : <BR>"_s << esc(Mail.Uwagi).replace(u'\n', u"<BR>"_s);
    l << u"</TD></TR></TABLE></td></tr></TABLE>"_s;
    QString version = esc(Mail.VersionText);
    // Done after escaping for the same reason: the ampersand of the entity would otherwise become
    // "&amp;".
    version.replace(u"©"_s, u"&copy;"_s);
    l << u"<BR><BR><font style=\"font-family: Tahoma; font-size: 7pt\" color=#444444>"_s + version + u"</font>"_s
      << u"</BODY></HTML>"_s;
    return l.join(u"\r\n"_s);
}

// Fills Mail from scratch and returns false when the contractor of the order can't be found; Mail
// then holds the header values but no contractor data and no positions. A null or closed Positions
// dataset isn't a failure: the order is returned without positions, and its total comes from the
// header's net amount.
bool Read(TDataSet *Header, TDataSet *Positions, TOrderMail &Mail)
{
    Mail = TOrderMail{};
    Mail.Rodzaj = int(number(Header, u"rodzaj"_s));
    Mail.NrZamw = text(Header, u"nrzamw"_s);
    if (TField *d = field(Header, u"datawystaw"_s); d && !d->IsNull())
        Mail.DataWystaw = DateTimeToQDate(d->AsDateTime());
    Mail.Netto = number(Header, u"netto"_s);
    Mail.Brutto = number(Header, u"brutto"_s);
    Mail.Uwagi = text(Header, u"uwagi"_s);
    if (IRegKelt *reg = RegKelt())
        Mail.Firma = reg->ReadString(u"O_Pelna_nazwa"_s, QString(), u"Owner"_s);
    if (IApplicationSupport *app = ApplicationSupport())
        Mail.VersionText = app->GetVersionText(false, QString());
    IConnectSupport &work = EditCopyWork();
    auto kontr = work.OpenQueryOwned(u"select symbol, nazwa, ulica, zipcode, NazwaMiasta from kontrah where GUID = "_s +
                                     TEditCopyCall::Quoted(text(Header, u"kontrGUID"_s)));
    if (!kontr || kontr->IsEmpty())
        return false;
    Mail.KontrSymbol = text(kontr.get(), u"symbol"_s);
    Mail.KontrNazwa = text(kontr.get(), u"nazwa"_s);
    // The comma and the blanks are fixed, so they remain when street, postal code or town is
    // empty.
    Mail.KontrAdres = text(kontr.get(), u"ulica"_s) + u", "_s + text(kontr.get(), u"zipcode"_s) + u' ' +
                      text(kontr.get(), u"NazwaMiasta"_s);
    if (!Positions || !Positions->Active())
        return true;
    // Whether the column exists is the same for all rows, so it is looked up once before the loop.
    const bool hasJm = field(Positions, u"JednostkaStr"_s) || field(Positions, u"Jednostka"_s);
    Positions->DisableControls();
    // The guard re-enables the controls on every way out, including an exception thrown by a query
    // inside the loop.
    const auto restore = qScopeGuard([Positions] { Positions->EnableControls(); });
    // The loop moves the dataset's current record, so the place is remembered here and restored
    // after the last row.
    const TBookmark mark = Positions->GetBookmark();
    for (Positions->First(); !Positions->Eof(); Positions->Next()) {
        TOrderMailPosition p;
        p.Symbol = text(Positions, u"towrsymb"_s);
        p.Nazwa = text(Positions, u"towrnazwa"_s);
        p.Ilosc = number(Positions, u"ilosc"_s);
        // JednostkaStr takes precedence and Jednostka is used only when that column is absent. A
        // JednostkaStr that exists but is empty does not fall back.
        TField *jm = field(Positions, u"JednostkaStr"_s) ? field(Positions, u"JednostkaStr"_s)
                                                          : field(Positions, u"Jednostka"_s);
        p.Jednostka = jm ? jm->DisplayText() : QString();
        p.HasJednostka = hasJm;
        // These flags record that the column exists, not that it has a value. In HTML an absent
        // column prints "b/d", while a null in an existing one is read as 0 and prints as a zero
        // amount.
        p.HasNetWal = field(Positions, u"wartnetWal"_s) != nullptr;
        p.HasBrt = field(Positions, u"wartbrt"_s) != nullptr;
        p.WartNetWal = number(Positions, u"wartnetWal"_s);
        p.WartNet = number(Positions, u"wartnet"_s);
        p.WartBrt = number(Positions, u"wartbrt"_s);
        if (TField *t = field(Positions, u"terminrealizacji"_s))
            p.Termin = t->DisplayText();
        const QString goods = text(Positions, u"idntowr"_s);
        if (!goods.isEmpty()) {
            // Runs one query per position that names its goods, whether or not the addresses will
            // be printed. A missing goods record just leaves p.Url empty.
            auto g = work.OpenQueryOwned(u"select url, url2 from TowrNg where GUID = "_s + TEditCopyCall::Quoted(goods));
            if (g && !g->IsEmpty()) {
                const QString url2 = text(g.get(), u"url2"_s);
                // url2 wins when filled in; url is the fallback.
                p.Url = url2.isEmpty() ? text(g.get(), u"url"_s) : url2;
            }
        }
        Mail.Positions << p;
    }
    Positions->GotoBookmark(mark);
    return true;
}

namespace {

// Returns mrWritten, mrNoKontrahent when Read() finds no contractor, or mrFailed after an
// Exception, whose message is shown on screen here. The mrNoKontrahent case shows no message, so
// telling the user is left to the caller.
int write(TDataSet *Header, TDataSet *Positions, const QString &FileName, bool AsHtml, QChar Separator, bool Url)
{
    try {
        TOrderMail mail;
        if (!Read(Header, Positions, mail))
            return mrNoKontrahent;
        const QString body = AsHtml ? Html(mail, Url) : PlainText(mail, Separator, Url);
        // QSaveFile writes to a temporary file and replaces the target only in commit(), so a
        // failed write leaves an existing file of that name as it was. The encoding has to agree
        // with the charset declared in the head that Html() writes.
        QSaveFile file(FileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(Cp1250Encode(body)) < 0 || !file.commit())
            throw Exception(u"Nie można zapisać pliku "_s + FileName);
        return mrWritten;
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return mrFailed;
    }
}

}   // namespace

// Leaves the goods' addresses out; WriteOrderMailFileUrl() differs just in passing true, which
// adds a line per position in text and a link on the symbol in HTML. Separator has no effect when
// AsHtml is set.
int WriteOrderMailFile(TDataSet *Header, TDataSet *Positions, const QString &FileName, bool AsHtml, QChar Separator)
{
    return write(Header, Positions, FileName, AsHtml, Separator, false);
}

int WriteOrderMailFileUrl(TDataSet *Header, TDataSet *Positions, const QString &FileName, bool AsHtml,
                          QChar Separator)
{
    return write(Header, Positions, FileName, AsHtml, Separator, true);
}

}   // namespace OrderMail
