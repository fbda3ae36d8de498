// The goods register's printouts as the goods presenter makes them from
// the server's rows: the stocktaking sheet's book stock and the labels'
// prices over generated cards against what the test counts from the
// stored rows, the checked cards or the whole view, the cards of another
// group left off, a scenario without sections, and the pages read back
// from the PDF and drawn.

#include "PrintingFixture.h"

#include "printing/presenter/AutoPresentRep.h"
#include "printing/presenter/TowrPresentRep.h"
#include "trade/registers/tests/ServerRights.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "report/Report.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "support/FakeServices.h"

#include <QLocale>
#include <QRandomGenerator>
#include <map>

using namespace Qt::StringLiterals;

// Seeds cards, stock and prices under a GUID prefix of its own, prints them through the goods
// presenter and compares the text of the pages with figures worked out in the test. card() and
// view() set up the server rows and the browse shell over them; a request then goes either through
// the shell or by one GUID. With pmPrint the PrintReport hook catches the finished report and puts
// its text in Printed, while pdf() lets a file be written and reads it back. Printed and the
// screen's Calls gather over a whole test, so a test clears them before a request whose effect it
// checks alone.
class GoodsPresenter : public PrintingFixture {
protected:
    void SetUp() override
    {
        // The base comes first because exec() below works through conn.
        PrintingFixture::SetUp();
        LogProgramSession(u"EWA"_s, u"ewa"_s);
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        // EWA starts without rights and gets just the one to see the cards. Her groups are {G1}
        // and ALL, so a card of group {INNA} is there in the table but hidden from her.
        DropServerRights(*conn, Db().Name(), u"EWA"_s);
        GrantServerRight(*conn, Db().Name(), u"EWA"_s, u"towrng|poziom"_s, 1);
        exec(u"INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', '{G1}'), ('EWA', 'ALL')"_s.arg(auth));
        TRPresentRepPersist::StationMacAddress() = [] { return u"AA:BB:CC:00:22:20"_s; };
        exec(u"DELETE FROM TowrPo WHERE idntowr LIKE '{GT%'"_s);
        exec(u"DELETE FROM cennik WHERE idntowr LIKE '{GT%'"_s);
        exec(u"DELETE FROM TowrNg WHERE GUID LIKE '{GT%'"_s);
        // card() names these two units by number: 9221 as the base unit and 9222 as the package.
        exec(u"REPLACE INTO Jednostki (idn, Nazwa) VALUES (9221, 'szt.'), (9222, 'kart.')"_s);
        // The scenarios and templates as delivered.
        QFile seed(qEnvironmentVariable("TARNIK_SOURCE_DIR") + u"/db/seed/2220_goods_prints.sql"_s);
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
        // The seed file is cut at a semicolon that ends a line, so a semicolon at a line's end
        // inside a quoted text would break its statement in two.
        for (const QString &statement : QString::fromUtf8(seed.readAll()).split(u";\n"_s, Qt::SkipEmptyParts)) {
            QString sql;
            // Comment lines are dropped one by one, not the whole piece, since a statement may
            // follow its comment in the same piece. A piece of nothing but comments ends up blank
            // and is skipped below.
            for (const QString &line : statement.split(u'\n'))
                if (!line.startsWith(u"--"_s))
                    sql += line + u'\n';
            // INSERT IGNORE would leave a row that an earlier test changed; REPLACE puts the
            // delivered one back. RefusalsAndMissingDefinitions relies on this, as it deletes and
            // rewrites sections.
            if (!sql.trimmed().isEmpty())
                exec(sql.replace(u"INSERT IGNORE"_s, u"REPLACE"_s));
        }
        presenter.Collector.ShowProgress = false;
        // Stands in for the printer: one entry in Printed for a report, the texts of a page joined
        // by a bar and the pages by a line break. Returning true tells the collector that the
        // report was output.
        presenter.Collector.PrintReport = [this](TReport &report, TFRCollectorItem &) {
            QStringList pages;
            for (int i = 0; i < report.PageCount(); ++i)
                pages << report.PageTexts(i).join(u'|');
            // Polish number formatting may group thousands with a no-break space. Both kinds
            // become plain spaces, so a test can look for "1 234,56 zł" as typed.
            Printed << QString(pages.join(u"\n"_s)).replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' ');
            return true;
        };
        cds.SetSQLConnection(conn.get());
        // The key field GUID and the alias T must agree with the SELECT that view() builds.
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"T"_s, u"GUID"_s);
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    QString messages() const { return services.Screen->Calls.join(u'\n'); }
    // Stores one card with its stock in warehouses 1 and 2 and its price. A zero stock or price
    // writes no row at all, so the printouts also meet cards that lack them.
    void card(int n, const QString &group, double stock1, double stock2, double gross)
    {
        // The first arg() fills both places marked %1, the GUID and the name. The symbol is padded
        // to three digits, 7 giving GT-007, so that ordering by symbol is also ordering by number.
        // Each card weighs 0.5 and has 6 base units to a package, which the label prices below
        // depend on.
        exec(u"INSERT INTO TowrNg (GUID, symbol, Nazwa, ugrpGUID, jednostka, jednostka_pom, przelicznik_l, "
             "przelicznik_m, waga) VALUES ('{GT%1}', 'GT-%2', 'Towar %1', '%3', 9221, 9222, 1, 6, 0.5)"_s.arg(n)
                 .arg(n, 3, 10, QChar(u'0'))
                 .arg(group));
        if (stock1 != 0)
            exec(u"INSERT INTO TowrPo (idntowr, magazyn, ilosc) VALUES ('{GT%1}', 1, %2)"_s.arg(n).arg(stock1, 0, 'f', 2));
        if (stock2 != 0)
            exec(u"INSERT INTO TowrPo (idntowr, magazyn, ilosc) VALUES ('{GT%1}', 2, %2)"_s.arg(n).arg(stock2, 0, 'f', 2));
        // The net price is the gross one without 23% tax: 12.30 / 1.23 = 10.00. The number is
        // written with a decimal point whatever the locale, as SQL needs.
        if (gross > 0)
            exec(u"INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena, cenabrt) VALUES ('{GT%1}', 0, 1, 0, "
                 "%2, %3)"_s.arg(n)
                     .arg(gross / 1.23, 0, 'f', 2)
                     .arg(gross, 0, 'f', 2));
    }
    // The view of the register: the cards in symbol order with their marks.
    void view(const QString &checked)
    {
        // With nothing checked the list becomes IN (''), which matches none of these GUIDs,
        // whereas an empty IN () would be a syntax error. arg() replaces a percent sign only
        // before a digit, so the one in the LIKE pattern stays.
        shell.BaseSQL = u"SELECT IF(T.GUID IN (%1), 1, 0) AS Checked, T.GUID FROM TowrNg T WHERE T.GUID LIKE '{GT%' "
                        "ORDER BY T.symbol"_s.arg(checked.isEmpty() ? u"''"_s : checked);
        // The new SQL has to be set before this; an open data set must be refreshed to take it up,
        // a closed one is opened with it.
        if (cds.Active())
            shell.Refresh(false);
        else
            shell.OpenIfClosed(false);
    }
    // Prints to a folder named after the printout and returns the text of the PDF. Without a GUID
    // the request goes through the shell. An empty string comes back unless exactly one file was
    // written, so the caller's own text checks then fail too.
    QString pdf(const QString &scenario, const Variant &optionB, const QString &name, const QString &guid = QString())
    {
        const QString out = folder.filePath(u"pdf-"_s + name);
        QDir().mkpath(out);
        const QString params = u"PrintMode=PDF;OutputPath="_s + out;
        const bool done = guid.isEmpty() ? presenter.PresentForShell(scenario, &shell, pmPDF, {}, optionB, params)
                                         : presenter.PresentForGUID(scenario, guid, pmPDF, {}, optionB, params);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns a QString.
        EXPECT_TRUE(done) << messages().toStdString();
        const QStringList files = QDir(out).entryList(QDir::Files);
        if (files.size() != 1)
            return QString();
        QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
        // Draws the first page as a picture among the artifacts, for people to look at. Its exit
        // code is not checked, so the test does not depend on the drawing.
        QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, u"1"_s, u"-singlefile"_s,
                                          out + u'/' + files.front(), QStringLiteral(TARNIK_ARTIFACTS_DIR) + u'/' + name});
        // simplified() turns each run of white space, line breaks included, into one space, so a
        // table row can be sought as "GT-001 Towar 1 szt. 5".
        return pdfText(out + u'/' + files.front()).simplified();
    }

    TRTowrPresentRep presenter;
    TJSQLClientDataSet cds;
    // Declared after cds, to which it is given a pointer, and so destroyed before it.
    TClientDataSetBrowseShell shell;
    QStringList Printed;
};

// Over generated registers the sheet lists exactly the checked cards the
// person sees (all of the view when none is checked), in the view's order,
// each with the book stock the test sums from its stock rows, in all
// warehouses or in the one asked for.
TEST_F(GoodsPresenter, TheSheetPrintsTheStoredStockOfTheViewsCards)
{
    // A fixed seed gives the same registers on each run, so a failure can be repeated.
    QRandomGenerator random(2220);
    // Round 0 checks no card and so covers the whole view; the later rounds check about half.
    for (int round = 0; round < 4; ++round) {
        exec(u"DELETE FROM TowrPo WHERE idntowr LIKE '{GT%'"_s);
        exec(u"DELETE FROM TowrNg WHERE GUID LIKE '{GT%'"_s);
        struct Card {
            QString Symbol;
            double Stock1, Stock2;
            bool Visible, Checked;
        };
        std::vector<Card> cards;
        QStringList checked;
        const int n = 5 + random.bounded(6);
        for (int i = 1; i <= n; ++i) {
            // Values in braces are evaluated from left to right, so the draws come in a fixed
            // order. Stock1 runs from 0 to 399.99 in hundredths; Stock2 is zero for about a third
            // of the cards and otherwise goes in quarters up to 224.75. About one card in five is
            // hidden.
            Card c{u"GT-%1"_s.arg(i, 3, 10, QChar(u'0')), random.bounded(40000) / 100.0, random.bounded(3) ? random.bounded(900) / 4.0 : 0.0,
                   random.bounded(5) != 0, round > 0 && random.bounded(2) == 0};
            card(i, c.Visible ? u"{G1}"_s : u"{INNA}"_s, c.Stock1, c.Stock2, 0);
            // Hidden cards may be checked too. If only such cards are checked, the sheet must come
            // out empty and not fall back to the whole view.
            if (c.Checked)
                checked << u"'{GT%1}'"_s.arg(i);
            cards.push_back(c);
        }
        view(checked.join(u','));
        const bool any = !checked.isEmpty();
        // 0 stands for no warehouse asked for, where both stocks are added; 2 asks for the second
        // one alone.
        for (const int warehouse : {0, 2}) {
            Printed.clear();
            const bool done = presenter.PresentForShell(TowrScenario::ArkuszSpisowy, &shell, pmPrint, {},
                                                        warehouse ? Variant(u"2"_s) : Variant(), {});
            int expected = 0;
            for (const Card &c : cards)
                expected += c.Visible && (!any || c.Checked);
            // A register may by chance have no card to show. The request must then fail with the
            // message for no positions, and there is no page to check.
            if (expected == 0) {
                EXPECT_FALSE(done);
                EXPECT_TRUE(messages().contains(TRTowrPresentRep::NoPositionsMessage));
                continue;
            }
            ASSERT_TRUE(done) << messages().toStdString();
            ASSERT_EQ(Printed.size(), 1);
            const QString &page = Printed.front();
            int line = 0;
            qsizetype at = 0;
            for (const Card &c : cards) {
                const bool shown = c.Visible && (!any || c.Checked);
                const double stock = warehouse ? c.Stock2 : c.Stock1 + c.Stock2;
                QString figure = QLocale(QLocale::Polish).toString(stock, 'f', 4);
                // Cuts the zeros after the comma, and only those: 12,5000 becomes 12,5, while
                // 200,0000 stops at "200," and loses the comma below. The loop must break at the
                // comma, or the zeros of 200 itself would be next.
                while (figure.contains(u','))
                    if (figure.endsWith(u'0'))
                        figure.chop(1);
                    else
                        break;
                if (figure.endsWith(u','))
                    figure.chop(1);
                figure.replace(QChar(0xA0), u' ');
                // The number in front counts the rows printed, not the cards, so a card left off
                // must leave no gap in the numbering.
                const QString row = u"%1|%2|Towar %3|szt.|%4"_s.arg(line + 1).arg(c.Symbol).arg(c.Symbol.mid(3).toInt()).arg(figure);
                if (!shown) {
                    EXPECT_FALSE(page.contains(c.Symbol)) << c.Symbol.toStdString();
                    continue;
                }
                // The search starts at the row found last, so a row printed out of the view's
                // order is not found. A miss gives -1, and max() then keeps the old place for the
                // cards that follow.
                const qsizetype found = page.indexOf(row, at);
                EXPECT_GE(found, 0) << row.toStdString() << "\n" << page.toStdString();
                at = std::max(at, found);
                ++line;
            }
            EXPECT_TRUE(page.contains(u"Data spisu: ........................."_s)) << page.toStdString();
            EXPECT_TRUE(page.contains(warehouse ? u"Magazyn: 2"_s : u"Magazyn: ........................."_s));
        }
        // The register's marks and position stay as they were.
        EXPECT_EQ(cds.RecordCount(), n);
    }
}

// A card's label carries the selling price of the default class as
// stored, with the price per kilogram and per package; the labels of the
// view each checked card the person sees; another group's card, a hostile
// key or an empty view print nothing.
TEST_F(GoodsPresenter, LabelsCarryTheStoredPrices)
{
    // Card 1 has a plain price, card 2 none, card 3 belongs to a group the person is not in, and
    // card 4 costs enough to need a thousands separator.
    card(1, u"{G1}"_s, 5, 0, 12.30);
    card(2, u"{G1}"_s, 0, 0, 0);
    card(3, u"{INNA}"_s, 0, 0, 7.77);
    card(4, u"{G1}"_s, 0, 0, 1234.56);
    ASSERT_TRUE(presenter.PresentForGUID(TowrScenario::Nalepki, u"{GT1}"_s, pmPrint, {}, {}, {})) << messages().toStdString();
    ASSERT_EQ(Printed.size(), 1);
    EXPECT_TRUE(Printed.front().contains(u"Towar 1"_s));
    EXPECT_TRUE(Printed.front().contains(u"12,30 zł"_s)) << Printed.front().toStdString();
    // The card weighs 0.5 kg, so 12.30 / 0.5 = 24.60; with 6 units to a package the next line
    // expects 12.30 * 6 = 73.80.
    EXPECT_TRUE(Printed.front().contains(u"za 1 kg: 24,60 zł"_s)) << Printed.front().toStdString();
    EXPECT_TRUE(Printed.front().contains(u"za 1 kart.: 73,80 zł"_s)) << Printed.front().toStdString();
    // A card of another group, a key with SQL in it and a key of no card must all end the same
    // way, so the message does not tell that a hidden card exists.
    for (const QString &key : {u"{GT3}"_s, u"{GT1}' OR '1'='1"_s, u"{GT9}"_s}) {
        Printed.clear();
        services.Screen->Calls.clear();
        EXPECT_FALSE(presenter.PresentForGUID(TowrScenario::Nalepki, key, pmPrint, {}, {}, {})) << key.toStdString();
        EXPECT_TRUE(Printed.isEmpty());
        EXPECT_TRUE(messages().contains(TRTowrPresentRep::NoPositionsMessage)) << messages().toStdString();
    }
    // Card 1 may be seen but is not checked, card 3 is checked but may not be seen: each is left
    // off for a different reason.
    view(u"'{GT2}', '{GT3}', '{GT4}'"_s);
    Printed.clear();
    ASSERT_TRUE(presenter.PresentForShell(TowrScenario::Nalepki, &shell, pmPrint, {}, Variant(u"SERYJNIE"_s), {}));
    ASSERT_EQ(Printed.size(), 1);
    EXPECT_FALSE(Printed.front().contains(u"Towar 1"_s));
    EXPECT_FALSE(Printed.front().contains(u"Towar 3"_s));
    EXPECT_TRUE(Printed.front().contains(u"brak ceny"_s));
    EXPECT_TRUE(Printed.front().contains(u"1 234,56 zł"_s)) << Printed.front().toStdString();
    // Read back from the PDF, and its page drawn.
    const QString text = pdf(TowrScenario::Nalepki, Variant(u"SERYJNIE"_s), u"goods-labels"_s);
    EXPECT_TRUE(text.contains(u"Towar 4"_s) && text.contains(u"1 234,56 zł"_s)) << text.toStdString();
    // Unchecks everything, so the sheet takes the whole view and card 1 is back on it.
    view(QString());
    const QString sheet = pdf(TowrScenario::ArkuszSpisowy, Variant(), u"goods-sheet"_s);
    EXPECT_TRUE(sheet.contains(u"ARKUSZ SPISOWY"_s) && sheet.contains(u"GT-001 Towar 1 szt. 5"_s)) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(u"GT-003"_s));
}

// A document's labels from the goods turnover: its positions with their
// quantities and the cards' prices; another group's document prints none.
TEST_F(GoodsPresenter, DocumentLabelsCarryThePositionsQuantities)
{
    card(1, u"{G1}"_s, 0, 0, 12.30);
    // SetUp's deletes cover the goods tables, so the documents and positions of this test are
    // cleared here.
    exec(u"DELETE FROM oppo WHERE GUIDNg LIKE '{GTD%'"_s);
    exec(u"DELETE FROM opng WHERE GUID LIKE '{GTD%'"_s);
    // Both documents hold the same card, which the person may see, so only the document's group
    // can make the second one print nothing.
    exec(u"INSERT INTO opng (GUID, rodzaj, ugrpGUID) VALUES ('{GTD1}', 10, '{G1}'), ('{GTD2}', 10, '{INNA}')"_s);
    exec(u"INSERT INTO oppo (GUIDNg, GUID, lp, idntowr, towrsymb, towrnazwa, ilosc, termin_waznosci) VALUES "
         "('{GTD1}', '{GTO1}', 1, '{GT1}', 'GT-001', 'Towar 1', 4.5, '2026-03-31'), "
         "('{GTD2}', '{GTO2}', 1, '{GT1}', 'GT-001', 'Towar 1', 9, NULL)"_s);
    ASSERT_TRUE(presenter.PresentForGUID(TowrScenario::NalepkiDokumentu, u"{GTD1}"_s, pmPrint, {},
                                         Variant(u"GUIDOper"_s), {}))
        << messages().toStdString();
    ASSERT_EQ(Printed.size(), 1);
    EXPECT_TRUE(Printed.front().contains(u"Ilość: 4,5 szt."_s)) << Printed.front().toStdString();
    EXPECT_TRUE(Printed.front().contains(u"Termin ważności: 2026-03-31"_s));
    // The position was stored without a price, so this figure can come only from the card's price
    // row.
    EXPECT_TRUE(Printed.front().contains(u"12,30 zł"_s));
    Printed.clear();
    EXPECT_FALSE(presenter.PresentForGUID(TowrScenario::NalepkiDokumentu, u"{GTD2}"_s, pmPrint, {}, {}, {}));
    EXPECT_TRUE(Printed.isEmpty());
}

// Without the right to see the cards the server refuses and nothing
// prints; a scenario without sections warns of its missing definition;
// the other goods printouts say they are not available.
TEST_F(GoodsPresenter, RefusalsAndMissingDefinitions)
{
    card(1, u"{G1}"_s, 5, 0, 12.30);
    // Level 0 takes the right away while the group stays, so the refusal is about the right and
    // not about the card.
    GrantServerRight(*conn, Db().Name(), u"EWA"_s, u"towrng|poziom"_s, 0);
    EXPECT_FALSE(presenter.PresentForGUID(TowrScenario::Nalepki, u"{GT1}"_s, pmPrint, {}, {}, {}));
    EXPECT_TRUE(Printed.isEmpty());
    EXPECT_TRUE(messages().contains(u"towrng|poziom"_s)) << messages().toStdString();
    GrantServerRight(*conn, Db().Name(), u"EWA"_s, u"towrng|poziom"_s, 1);
    exec(u"DELETE FROM rep_sekcje WHERE scenario = 'TOWR_NALEPKI_TW'"_s);
    services.Screen->Calls.clear();
    EXPECT_FALSE(presenter.PresentForGUID(TowrScenario::Nalepki, u"{GT1}"_s, pmPrint, {}, {}, {}));
    // The scenario's own row is still there and only its sections are gone, so the message must be
    // the one for missing sections and not the one for an unknown scenario.
    EXPECT_TRUE(messages().contains(TRTowrPresentRep::NoSectionsMessage(TowrScenario::Nalepki)))
        << messages().toStdString();
    EXPECT_FALSE(messages().contains(u"Nie znaleziono scenariusza"_s));
    // This scenario gets both its row and a section, so the refusal below cannot come from a
    // missing definition.
    exec(u"REPLACE INTO rep_scenariusze (GUID, nazwa, ugrpGUID, Prezenter) VALUES ('PR_PLANPRODMAG', 'Plan', 'ALL', "
         "'TOWR')"_s);
    exec(u"DELETE FROM rep_sekcje WHERE scenario = 'PR_PLANPRODMAG'"_s);
    exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies) VALUES ('PR_PLANPRODMAG', 1, "
         "'R_TW_Nalepki.xml', '', 'P', 'Plan', 1)"_s);
    services.Screen->Calls.clear();
    EXPECT_FALSE(presenter.PresentForGUID(u"PR_PLANPRODMAG"_s, u"{GT1}"_s, pmPrint, {}, {}, {}));
    EXPECT_TRUE(messages().contains(u"nie jest jeszcze dostępny"_s)) << messages().toStdString();
    // The automatic presenter hands a goods scenario to this presenter.
    exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies) VALUES ('TOWR_NALEPKI_TW', 1, "
         "'R_TW_Nalepki.xml', '', 'N', 'Nalepki', 1)"_s);
    std::unique_ptr<IPresentRep> automatic = MakePresentRep(PresentRepAuto);
    services.Screen->Calls.clear();
    // The section is back by now, so the request gets as far as looking for the card. The message
    // for no positions is the goods presenter's, which shows that the request reached it.
    EXPECT_FALSE(automatic->PresentForGUID(TowrScenario::Nalepki, u"{GT9}"_s, pmPrint, {}, {}, {}));
    EXPECT_TRUE(messages().contains(TRTowrPresentRep::NoPositionsMessage)) << messages().toStdString();
}

// The packages of a quantity: whole auxiliary units and the rest in the base unit.
TEST(GoodsPackageText, WholePackagesAndTheRest)
{
    // L base units' factor against M gives a package of M / L base units. For 5 with 1 and 2 a
    // package is 2 units: two whole ones and 1,00 left. For 7.25 with 2 and 1 it is 0.5: fourteen
    // and 0,25 left. 0.3 in packages of 0.1 must give 3, though 0.3 / 0.1 in doubles falls just
    // below it. A package equal to the unit, or a factor of zero or less, gives no text.
    const struct {
        double Quantity, L, M;
        const char *Text;
    } cases[] = {{5, 1, 2, "2 kart. + 1,00 szt."}, {4, 1, 2, "2 kart."}, {1.5, 1, 2, "1,50 szt."},
                 {5, 1, 1, ""},                    {5, 0, 2, ""},        {5, 2, -1, ""},
                 {12, 1, 6, "2 kart."},            {0.3, 10, 1, "3 kart."}, {7.25, 2, 1, "14 kart. + 0,25 szt."}};
    for (const auto &c : cases)
        EXPECT_EQ(TRTowrPresentRep::PackageText(c.Quantity, c.L, c.M, u"szt."_s, u"kart."_s), QString::fromUtf8(c.Text))
            << c.Quantity << " " << c.L << " " << c.M;
}
