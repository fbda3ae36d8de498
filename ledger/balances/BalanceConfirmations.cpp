/*
 * Sums ledger entries into balances per counterparty and lays them out as HTML pages for
 * confirming them. Parties gives one balance for each counterparty, and Lines splits the balance
 * of one of them by account. Both add WN amounts and subtract MA amounts, so the sign carries the
 * side: above zero is WN, below zero is MA. SectionHtml runs no query; it works on a party and
 * lines handed to it, and the other static methods supply its wording.
 */
#include "ledger/balances/BalanceConfirmations.h"

#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "text/AmountInWords.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {
QString cell(const TSQLResult &r, int row, int column) { return VarToStr(r.Value(row, column)); }
// Rounds the database value to Currency at once, so later sums and comparisons with zero are not
// made on doubles.
Currency money(const TSQLResult &r, int row, int column) { return Currency::FromDouble(r.Value(row, column).ToDouble()); }
QString amount(const Currency &v)
{
    // A zero amount prints as "-".
    return v == Currency() ? u"-"_s : QLocale(QLocale::Polish).toString(v.ToDouble(), 'f', 2);
}
// Escaping has to come first; done after the replacement it would turn the <br> tags into visible
// text.
QString html(const QString &text) { return text.toHtmlEscaped().replace(u'\n', u"<br>"_s); }
Currency absolute(const Currency &v) { return v < Currency() ? Currency() - v : v; }
}   // namespace

// With Detailed the off-balance entries are left out and parties with a zero balance stay in the
// list. Without it those entries count, and balances of up to 0.009 either way are dropped.
QList<TConfirmationParty> TBalanceConfirmations::Parties(const QDate &From, const QDate &To, bool Detailed) const
{
    TParams p;
    // The markers in the query are bare question marks, so the order of creation decides: the
    // upper date comes first, as in the SQL. Both days belong to the period.
    p.CreateParam(ftString, u"do"_s).SetValue(To.toString(u"yyyy-MM-dd"_s));
    p.CreateParam(ftString, u"od"_s).SetValue(From.toString(u"yyyy-MM-dd"_s));
    // Grouping is by obcyGUID, so the address columns are wrapped in MAX to give one value per
    // group. Account symbols lose their stars and bars, so "*|201|5" becomes "2015", and the
    // second account follows after a comma if it is filled and differs from the first.
    const QString sql =
        u"SELECT p.obcyGUID, MAX(k.symbol), MAX(k.nazwa), MAX(k.ulica), MAX(k.zipcode), MAX(k.NazwaMiasta), "
        "MAX(CONCAT(REPLACE(REPLACE(k.kontofk, '*', ''), '|', ''), IF(k.kontofk2 <> '' AND k.kontofk <> k.kontofk2, "
        "CONCAT(', ', REPLACE(REPLACE(k.kontofk2, '*', ''), '|', '')), ''))), SUM(IF(z.stronaWN, z.kwota, -z.kwota)) AS kwotawn "
        "FROM zapisy z JOIN plankont p ON z.konto = p.symbol AND p.Rok = z.Rok JOIN kontrah k ON p.obcyGUID = k.GUID "
        "WHERE p.obcyGUID <> '' AND z.data_dowodu <= ? AND z.data_dowodu >= ? %1GROUP BY p.obcyGUID %2ORDER BY MAX(k.symbol)"_s
            .arg(Detailed ? u"AND z.pozabilans = 0 "_s : QString(), Detailed ? QString() : u"HAVING ABS(kwotawn) > 0.009 "_s);
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(sql, &p, &r);
    QList<TConfirmationParty> out;
    // A query that gave no result object yields an empty list, the same as one without rows.
    for (int i = 0; r && i < r->RowCount(); ++i)
        out.append({cell(*r, i, 0), cell(*r, i, 1), cell(*r, i, 2), cell(*r, i, 3), cell(*r, i, 4), cell(*r, i, 5),
                    cell(*r, i, 6), money(*r, i, 7)});
    return out;
}

// One line per account with entries in the period. Off-balance entries are left out here in every
// case, which matches Parties called with Detailed.
QList<TConfirmationLine> TBalanceConfirmations::Lines(const QString &Party, const QDate &From, const QDate &To) const
{
    TParams p;
    // The party comes first, then the end and the start of the period, in the order of the
    // question marks below.
    p.CreateParam(ftString, u"g"_s).SetValue(Party);
    p.CreateParam(ftString, u"do"_s).SetValue(To.toString(u"yyyy-MM-dd"_s));
    p.CreateParam(ftString, u"od"_s).SetValue(From.toString(u"yyyy-MM-dd"_s));
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(u"SELECT MAX(p.symbol_fmt), MAX(p.nazwa), SUM(IF(z.stronaWN, z.kwota, -z.kwota)) FROM zapisy z "
                    "JOIN plankont p ON p.symbol = z.konto AND p.Rok = z.Rok WHERE p.obcyGUID = ? AND z.pozabilans = 0 "
                    "AND z.data_dowodu <= ? AND z.data_dowodu >= ? GROUP BY z.konto ORDER BY z.konto"_s,
                    &p, &r);
    QList<TConfirmationLine> out;
    for (int i = 0; r && i < r->RowCount(); ++i) {
        const Currency balance = money(*r, i, 2);
        // The signed balance goes to one side and the other stays zero: -50 gives WN 0 and MA 50.
        // A balance of zero leaves both at zero, and the account is still listed.
        out.append({cell(*r, i, 0), cell(*r, i, 1), balance > Currency() ? balance : Currency(),
                    balance < Currency() ? Currency() - balance : Currency()});
    }
    return out;
}

// The amount is shown without its sign and the side tells it instead: -50 reads "Saldo: 50,00 MA".
// Zero counts as WN.
QString TBalanceConfirmations::SaldoText(const Currency &Balance)
{
    return u"Saldo: %1 %2"_s.arg(QLocale(QLocale::Polish).toString(absolute(Balance).ToDouble(), 'f', 2),
                                 Balance < Currency() ? u"MA"_s : u"WN"_s);
}

// Takes the absolute amount as well, so the words do not say the side; SaldoText does. The call to
// simplified reduces runs of blanks to one and trims the ends.
QString TBalanceConfirmations::WordsText(const Currency &Balance)
{
    return u"Słownie: "_s + AmountInWords(u" zł."_s, 0, absolute(Balance)).simplified();
}

// Gives the letters of the sections to produce, in order. Section C appears when it is asked for
// and the output is not a preview.
QString TBalanceConfirmations::Sections(bool Preview, bool SectionC)
{
    return SectionC && !Preview ? u"ABC"_s : u"AB"_s;
}

QString TBalanceConfirmations::SectionHtml(QChar Section, const TConfirmationParty &Party, const QList<TConfirmationLine> &Lines,
                                           const TConfirmationFirm &Firm, const QDate &Date, const TConfirmationTexts &Texts)
{
    // Section B is the reply: the counterparty becomes the sender, and the headings, columns and
    // signature change with it. Any other letter, C included, is laid out as A.
    const bool back = Section == u'B';
    // The day the balances are stated for; the date at the top of the page is the current day
    // instead.
    const QString day = QLocale(QLocale::Polish).toString(Date, QLocale::ShortFormat);
    const QString party = u"%1\n%2\n%3 %4"_s.arg(Party.Name, Party.Street, Party.ZipCode, Party.City);
    const QString firm = u"%1\n%2\n%3 %4"_s.arg(Firm.Name, Firm.Street, Firm.ZipCode, Firm.City);
    QString page = u"<html><body style=\"font-family: sans-serif; font-size: 10pt\">"_s;
    page += u"<p align=\"right\">%1</p>"_s.arg(html(u"%1, dnia %2 r."_s.arg(Firm.City, QLocale(QLocale::Polish).toString(
                                                                                 QDate::currentDate(), u"d MMMM yyyy"_s))));
    page += u"<table width=\"100%\"><tr><td valign=\"top\">%1</td><td valign=\"top\" align=\"right\"><b>%2</b></td></tr></table>"_s
                .arg(html(u"Nadawca:\n"_s + (back ? party : firm)), html(back ? firm : party));
    // The spaced headings keep their blanks.
    page += u"<h3 align=\"center\" style=\"white-space: pre\">P O T W I E R D Z E N I E   S A L D A</h3>"
            "<p align=\"center\" style=\"white-space: pre\">%1</p>"_s.arg(
        html(back ? Texts.HeadingB : Texts.HeadingAC));
    if (back)
        page += u"<p>%1</p>"_s.arg(html(u"Potwierdzamy zgodność niżej wymienionych sald na dzień %1"_s.arg(day)));
    else
        page += u"<p>%1</p>"_s.arg(html(QString(Texts.Letter).replace(u"%s"_s, day)));
    // Section B gives MA first: the counterparty's side of the same balance.
    const QString first = back ? u"Saldo MA"_s : u"Saldo WN"_s, second = back ? u"Saldo WN"_s : u"Saldo MA"_s;
    page += u"<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th> Numer rachunku-konta rozliczenia</th>"
            "<th>Nazwa rachunku-konta rozliczenia</th><th>%1</th><th>%2</th></tr>"_s.arg(first, second);
    // The sums are kept by the firm's own sides, and the swap for section B is made when they are
    // printed, as for the lines.
    Currency wn, ma;
    for (const TConfirmationLine &l : Lines) {
        wn += l.WN;
        ma += l.MA;
        // All four values go in with one arg call, so a percent sign with a digit in an account
        // name is not taken for a marker. A line with WN 50 prints "50,00" and "-" in section A,
        // and "-" and "50,00" in section B.
        page += u"<tr><td>%1</td><td>%2</td><td align=\"right\">%3</td><td align=\"right\">%4</td></tr>"_s.arg(
            html(l.Account), html(l.Name), amount(back ? l.MA : l.WN), amount(back ? l.WN : l.MA));
    }
    page += u"<tr><td colspan=\"2\" align=\"right\">Razem</td><td align=\"right\">%1</td><td align=\"right\">%2</td></tr></table>"_s
                .arg(amount(back ? ma : wn), amount(back ? wn : ma));
    page += u"<p><b>%1</b><br>%2</p>"_s.arg(html(SaldoText(Party.Balance)), html(WordsText(Party.Balance)));
    page += u"<p align=\"right\">.....................................<br>%1</p>"_s.arg(
        html(back ? Texts.SignatureB : Texts.SignatureAC));
    page += u"<p align=\"center\">UZGODNIENIE SALD — Odcinek %1</p></body></html>"_s.arg(Section);
    return page;
}
