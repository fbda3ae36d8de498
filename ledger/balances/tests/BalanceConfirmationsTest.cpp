// Balance confirmations against the real server: which counterparties each
// variant lists (0.009 either way out of the summary, in the detailed one;
// off-balance lines counted only by the summary), the balance the letter
// names and its words, and the sections' addressee, sender and columns.

#include "ledger/balances/BalanceConfirmations.h"

#include "ledger/entries/tests/LedgerServerFixture.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {
// Three counterparties, each set up to meet a different rule: ALFA has two accounts with lines on
// opposite sides, BETA a balance under the threshold, and GAMMA nothing but an off-balance line.
class BalanceConfirmations : public LedgerServer {
protected:
    void SetUp() override
    {
        LedgerServer::SetUp();
        // Two accounts name {KA}, so ALFA's balance has to be gathered across accounts. The
        // kontrah rows are deleted first, so that rows already stored under these GUIDs do not get
        // in the way of the insert.
        for (const QString &sql : {
                 u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, Poziom, dl_potomka, ugrpGUID, pozabilans, obcyGUID) VALUES "
                 "('{QA}', 2026, '*|202|1', '202-1', 'Dostawca Alfa', 2, 0, 'ALL', 0, '{KA}'), "
                 "('{QA2}', 2026, '*|202|2', '202-2', 'Alfa zaliczki', 2, 0, 'ALL', 0, '{KA}'), "
                 "('{QB}', 2026, '*|202|3', '202-3', 'Dostawca Beta', 2, 0, 'ALL', 0, '{KB}'), "
                 "('{QC}', 2026, '*|202|4', '202-4', 'Dostawca Gamma', 2, 0, 'ALL', 0, '{KC}')"_s,
                 u"DELETE FROM kontrah WHERE GUID IN ('{KA}', '{KB}', '{KC}')"_s,
                 u"INSERT INTO kontrah (GUID, Symbol, Nazwa, ulica, zipcode, NazwaMiasta) VALUES "
                 "('{KA}', 'ALFA', 'Alfa sp. z o.o.', 'Polna 1', '00-001', 'Warszawa'), "
                 "('{KB}', 'BETA', 'Beta', '', '', ''), ('{KC}', 'GAMMA', 'Gamma', '', '', '')"_s})
            conn->ExecuteDirect(sql);
        // The fourth argument picks the side, 0 for MA and 1 for WN. Up to the end of April ALFA
        // has 50 WN against 200 MA, which is -150; the 999 of May would change that at once if the
        // end date were ignored.
        ownerLine(u"{A1}"_s, u"{A}"_s, u"*|202|1"_s, 0, u"200"_s, u"2026-03-10"_s);
        ownerLine(u"{A2}"_s, u"{A}"_s, u"*|202|2"_s, 1, u"50"_s, u"2026-03-11"_s);
        ownerLine(u"{A3}"_s, u"{A}"_s, u"*|202|1"_s, 0, u"999"_s, u"2026-05-11"_s);   // after the date
        // Not zero, yet below 0.009, so this line tells the two variants apart.
        ownerLine(u"{B1}"_s, u"{B}"_s, u"*|202|3"_s, 1, u"0.005"_s, u"2026-03-10"_s);
        ownerLine(u"{C1}"_s, u"{C}"_s, u"*|202|4"_s, 1, u"40"_s, u"2026-03-10"_s, 1, 3, 1);   // off-balance
    }
    static QString parties(const QList<TConfirmationParty> &list)
    {
        // Three decimals keep BETA's 0.005 readable. The list's own order is kept, so the expected
        // texts check the sorting by symbol as well.
        QStringList out;
        for (const TConfirmationParty &p : list)
            out << u"%1 %2"_s.arg(p.Symbol).arg(p.Balance.ToDouble(), 0, 'f', 3);
        return out.join(u", "_s);
    }
};
}   // namespace

TEST_F(BalanceConfirmations, EachVariantListsItsCounterpartiesWithTheServersBalance)
{
    auto nowak = station(u"N"_s);
    const TBalanceConfirmations server(nowak.get());
    const QDate from(2026, 1, 1), to(2026, 4, 30);
    // The summary drops BETA for its 0.005 and keeps GAMMA's off-balance 40; the detailed variant
    // does the reverse.
    EXPECT_EQ(parties(server.Parties(from, to, false)), u"ALFA -150.000, GAMMA 40.000"_s);
    EXPECT_EQ(parties(server.Parties(from, to, true)), u"ALFA -150.000, BETA 0.005"_s);
    QStringList lines;
    for (const TConfirmationLine &l : server.Lines(u"{KA}"_s, from, to))
        lines << u"%1 %2/%3"_s.arg(l.Account).arg(l.WN.ToDouble(), 0, 'f', 2).arg(l.MA.ToDouble(), 0, 'f', 2);
    // Each account shows its balance on one side only: 200 on MA gives 0.00/200.00, and 50 on WN
    // gives 50.00/0.00.
    EXPECT_EQ(lines.join(u", "_s), u"202-1 0.00/200.00, 202-2 50.00/0.00"_s);
    // The same balance from a query that does not go through the class: 50 - 200 = -150. The cast
    // removes the decimals so that the text compares exactly.
    EXPECT_EQ(probe(u"SELECT CAST(SUM(IF(stronaWN, kwota, -kwota)) AS SIGNED) FROM zapisy "
                    "WHERE konto IN ('*|202|1', '*|202|2') AND data_dowodu <= '2026-04-30'"_s),
              u"-150"_s);
}

TEST_F(BalanceConfirmations, TheLettersNameTheBalanceAndSwapSidesInSectionB)
{
    // The sign turns into the side's letters and the amount is printed without it; zero goes to
    // WN.
    EXPECT_EQ(TBalanceConfirmations::SaldoText(Currency(-150)), u"Saldo: 150,00 MA"_s);
    EXPECT_EQ(TBalanceConfirmations::SaldoText(Currency()), u"Saldo: 0,00 WN"_s);
    // Only the beginning is compared, which leaves open what follows the full amount.
    EXPECT_TRUE(TBalanceConfirmations::WordsText(Currency(-150)).startsWith(u"Słownie: sto pięćdziesiąt zł"_s))
        << TBalanceConfirmations::WordsText(Currency(-150)).toStdString();
    // Section C needs both conditions at once, so it appears in just one of the four combinations.
    const struct {
        bool Preview, C;
        const char *Sections;
    } runs[] = {{true, true, "AB"}, {false, true, "ABC"}, {false, false, "AB"}, {true, false, "AB"}};
    for (const auto &r : runs)
        EXPECT_EQ(TBalanceConfirmations::Sections(r.Preview, r.C), QString::fromLatin1(r.Sections));

    const TConfirmationParty party{u"{KA}"_s, u"ALFA"_s, u"Alfa sp. z o.o."_s, u"Polna 1"_s, u"00-001"_s, u"Warszawa"_s, QString(),
                                   Currency(-150)};
    const TConfirmationFirm firm{u"Firma Demo"_s, u"Długa 5"_s, u"80-001"_s, u"Gdańsk"_s};
    // 50 WN against 200 MA agrees with the party's balance of -150. The empty Currency on one side
    // of each line supplies the zero amounts that are looked for further down.
    const QList<TConfirmationLine> lines{{u"202-1"_s, u"Dostawca Alfa"_s, Currency(), Currency(200)},
                                         {u"202-2"_s, u"Alfa zaliczki"_s, Currency(50), Currency()}};
    const TConfirmationTexts texts;
    const QString a = TBalanceConfirmations::SectionHtml(u'A', party, lines, firm, QDate(2026, 4, 30), texts);
    const QString b = TBalanceConfirmations::SectionHtml(u'B', party, lines, firm, QDate(2026, 4, 30), texts);
    EXPECT_TRUE(a.contains(u"Nadawca:<br>Firma Demo"_s) && a.contains(u"<b>Alfa sp. z o.o.<br>"_s)) << a.toStdString();
    EXPECT_TRUE(b.contains(u"Nadawca:<br>Alfa sp. z o.o."_s) && b.contains(u"<b>Firma Demo<br>"_s)) << b.toStdString();
    // The column order is read from where each heading first occurs in the page: WN leads in A, MA
    // in B.
    EXPECT_LT(a.indexOf(u"Saldo WN"_s), a.indexOf(u"Saldo MA"_s));
    EXPECT_LT(b.indexOf(u"Saldo MA"_s), b.indexOf(u"Saldo WN"_s));
    EXPECT_TRUE(b.contains(u"Potwierdzamy zgodność niżej wymienionych sald na dzień"_s));
    EXPECT_FALSE(a.contains(u"Potwierdzamy"_s));
    // The page as it prints, kept for a look.
    for (const auto &[page, name] : {std::pair{a, "potwierdzenie_salda_A.png"}, std::pair{b, "potwierdzenie_salda_B.png"}}) {
        // The width is set before the size is read, because the height depends on how the text
        // wraps at that width. Painting has to end before the picture is saved.
        QTextDocument document;
        document.setHtml(page);
        document.setTextWidth(700);
        QImage picture(700, int(document.size().height()) + 10, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        document.drawContents(&painter);
        painter.end();
        QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
        picture.save(QStringLiteral(TARNIK_ARTIFACTS_DIR "/") + QString::fromLatin1(name));
    }
    for (const QString &page : {a, b}) {
        EXPECT_TRUE(page.contains(u"Saldo: 150,00 MA"_s));
        // A zero amount prints as "-"; the totals are the lines' sums.
        EXPECT_TRUE(page.contains(u"<td align=\"right\">-</td>"_s));
        EXPECT_TRUE(page.contains(u"200,00"_s) && page.contains(u"50,00"_s));
    }
}
