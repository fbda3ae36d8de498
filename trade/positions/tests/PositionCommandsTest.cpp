// The positions editor's commands on a sales document: the discount commands
// on tagged positions (the values of every position, once the document is
// saved, judged by the server's decimal mirror of the position calculator),
// splitting and separating positions, the CSV import whose symbols never
// change the statement, the terminal import's file kept to the exchange
// folder, and the correction rows' rules.

#include "trade/positions/tests/PositionsEditorFixture.h"
#include "trade/positions/CorrectionRowRules.h"
#include "trade/positions/PositionImport.h"
#include "trade/documents/VatRates.h"

#include "db/SqlConnection.h"
#include "grids/JDBGrid.h"
#include "settings/RegistryWin.h"

#include "support/MemoryRegistry.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <random>

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PositionCommands : public PositionsEditorFixture {};

// The stored positions against the server's mirror of the calculator for
// their quantity, price, discount and rate.
void expectServerValues(TSQLConnection &admin, const QString &probeSql, const TCalcSettings &settings,
                        const std::function<QString(const QString &)> &probe)
{
    // The probe returns one text, with ";" between positions and "|" between columns. The order is
    // quantity, price, discount, rate id, then the four stored results and a flag, and the indexes
    // below depend on it.
    const QStringList rows = probe(probeSql).split(u';', Qt::SkipEmptyParts);
    // A failed ASSERT leaves this helper but not the test that called it. The check for empty
    // keeps a query without rows from passing with nothing compared.
    ASSERT_FALSE(rows.isEmpty());
    for (const QString &row : rows) {
        const QStringList v = row.split(u'|');
        ASSERT_EQ(v.size(), 9) << row.toStdString();
        // Columns 0 to 3 are the inputs handed to the mirror; columns 4 to 7 are what the program
        // stored and must equal the mirror's answer.
        TCalcCase c;
        c.Settings = settings;
        c.In.Ilosc = Currency::FromDouble(v[0].toDouble());
        c.In.CenaNet = Currency::FromDouble(v[1].toDouble());
        c.In.Rabat = Currency::FromDouble(v[2].toDouble());
        c.In.Stawka = VatRateOfIdVat(v[3].toInt());
        const QStringList server = MirrorResult(admin, c).split(u' ');
        ASSERT_EQ(server.size(), 11) << row.toStdString();
        // C R CR CNPL NW N VAT G ...: the price after discount, net, VAT, gross.
        EXPECT_EQ(server[2].toDouble(), v[4].toDouble()) << "price after discount " << row.toStdString();
        EXPECT_EQ(server[5].toDouble(), v[5].toDouble()) << "net " << row.toStdString();
        EXPECT_EQ(server[6].toDouble(), v[6].toDouble()) << "VAT " << row.toStdString();
        EXPECT_EQ(server[7].toDouble(), v[7].toDouble()) << "gross " << row.toStdString();
        // The query itself compares gross with net plus VAT: "0" means they differ by no more than
        // 0.001.
        EXPECT_EQ(v[8], u"0"_s) << row.toStdString();
    }
}

}   // namespace

TEST_F(PositionCommands, DiscountCommandsChangeTheTaggedPositionsAndTheServerAgreesWithTheirValues)
{
    createInvoice();
    openEditor();
    // The action is held as a pointer to member, so the table names the command and the loop
    // applies it to the editor at hand.
    struct Case {
        const char *name;
        QAction *TEOppoZmpo::*action;
        double x;
        QStringList rabat;   // of the three positions after the command, the second tagged
    };
    // At a price of 100 and a discount of 20 the price after discount is 80. Raising by 10 per
    // cent gives 20 * 1.1 = 22, adding -5 points gives 15, and lowering 80 by 10 % gives 72, which
    // is a discount of 28.
    const Case cases[] = {
        {"raised by 10 per cent of itself: 20 -> 22", &TEOppoZmpo::ActionZwiekszRabatRazy, 10,
         {u"20.00"_s, u"22.00"_s, u"20.00"_s}},
        {"raised by -5 points: 20 -> 15", &TEOppoZmpo::ActionZwiekszRabatO, -5, {u"20.00"_s, u"15.00"_s, u"20.00"_s}},
        {"price after discount 80 lowered by 10 %: 28", &TEOppoZmpo::ActionZmianaRabatOdCenyZRabat, 10,
         {u"20.00"_s, u"28.00"_s, u"20.00"_s}},
        {"set to 7,5", &TEOppoZmpo::ActionSetRabatForTag, 7.5, {u"20.00"_s, u"7.50"_s, u"20.00"_s}},
        {"0 on the price after discount changes nothing", &TEOppoZmpo::ActionZmianaRabatOdCenyZRabat, 0,
         {u"20.00"_s, u"20.00"_s, u"20.00"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both tag values are deleted, so the tagged position of the case before goes too and
        // column() sees just the three positions added below.
        editor->Commands().DeleteByTag(0);
        editor->Commands().DeleteByTag(1);
        position("{G1}", 2, 100, 20);
        position("{G1}", 3, 100, 20);
        position("{S1}", 1, 100, 20);
        // Row indexes count from 0, so this tags the second position. Its neighbours have the same
        // discount of 20 and show whether a command reaches too far.
        tagOnly({1});
        // The current position is put on an untagged row, so a command that walks to the tagged
        // one has to come back for the check of S1 below.
        positions()->Last();
        // Screen->Values holds the answer to the command's input question, so it must be set
        // before the trigger.
        services.Screen->Values = {Variant(c.x)};
        (editor.get()->*c.action)->trigger();
        EXPECT_EQ(column("rabat"), c.rabat) << shown().toStdString();
        EXPECT_EQ(p("towrsymb")->AsString(), u"S1"_s) << "the current position comes back";
        EXPECT_FALSE(editor->GL->Busy());
    }
    // The discount back from a typed price after discount: 100 at 80 is 20 %.
    positions()->First();
    services.Screen->Values = {Variant(80.0)};
    editor->ActionCalcRabatWstecz->trigger();
    EXPECT_EQ(column("rabat").first(), u"20.00"_s);
    // A price that is not round: 100 down to 87.65 is a discount of 12.35, and the price after
    // discount must come out as typed, not a hundredth off.
    services.Screen->Values = {Variant(87.65)};
    editor->ActionCalcRabatWstecz->trigger();
    EXPECT_EQ(column("rabat").first(), u"12.35"_s);
    EXPECT_EQ(column("CenaNetWalzRab").first(), u"87.65"_s);
    // Brings the first position back to 20, on which the expectation after the cancelled command
    // relies.
    services.Screen->Values = {Variant(80.0)};
    editor->ActionCalcRabatWstecz->trigger();
    // Cancelled: nothing changes.
    services.Screen->Values = {Variant()};
    editor->ActionZwiekszRabatO->trigger();
    EXPECT_EQ(column("rabat"), (QStringList{u"20.00"_s, u"20.00"_s, u"20.00"_s}));

    // The quantities 0 of every position become 1 before a discount from the
    // price after discount, tagged or not.
    tagOnly({0});
    // The first position is tagged and the second is not, and both get the quantity 0. The third
    // has 1 from the start.
    positions()->First();
    positions()->Edit();
    p("Ilosc")->SetAsFloat(0);
    positions()->Post();
    positions()->Next();
    positions()->Edit();
    p("Ilosc")->SetAsFloat(0);
    positions()->Post();
    // A negative per cent raises the price: 80 * 1.125 = 90, so the tagged position goes from 20
    // to 10 while the others keep their discount.
    services.Screen->Values = {Variant(-12.5)};
    editor->ActionZmianaRabatOdCenyZRabat->trigger();
    EXPECT_EQ(column("Ilosc"), (QStringList{u"1.00"_s, u"1.00"_s, u"1.00"_s}));
    EXPECT_EQ(column("rabat"), (QStringList{u"10.00"_s, u"20.00"_s, u"20.00"_s}));

    // The comparison reads the table oppo, so the document has to be stored first.
    ASSERT_TRUE(module->SaveDocument()) << shown().toStdString();
    TSQLConnection admin;
    admin.SetParams(ConnectionParams());
    admin.Open();
    // The mirror has to be loaded on this connection's server before expectServerValues asks it
    // for results.
    LoadCalcMirror(admin);
    // The query has no condition on the document, so it compares every position in the table.
    // GROUP_CONCAT makes one text of the rows, the form the helper splits.
    expectServerValues(admin,
                       u"SELECT GROUP_CONCAT(CONCAT_WS('|', ilosc, cenanet, rabat, idnvat, CenaNetWalzRab, wartnet, "
                       "wartvat, wartbrt, ABS(wartbrt - wartnet - wartvat) > 0.001) SEPARATOR ';') FROM oppo"_s,
                       settings, [this](const QString &sql) { return probe(sql); });
    // The header's totals are the positions' totals.
    EXPECT_EQ(probe(u"SELECT CONCAT(CAST(N.netto AS DECIMAL(19,2)) = CAST(SUM(P.wartnet) AS DECIMAL(19,2)), "
                    "CAST(N.brutto AS DECIMAL(19,2)) = CAST(SUM(P.wartbrt) AS DECIMAL(19,2))) FROM opng N "
                    "JOIN oppo P ON P.GUIDNg = N.GUID GROUP BY N.GUID"_s),
              u"11"_s);
}

TEST_F(PositionCommands, GeneratedBulkChangesAgreeWithTheServer)
{
    createInvoice();
    openEditor();
    // Random prices, quantities and discounts, then one command of each
    // kind on a random half of the positions.
    uint32_t seed = 20261217;
    // A fixed seed and a plain generator repeat the same sequence, so a failure can be run again.
    // The lowest bits of such a generator repeat after a few steps, so they are shifted out before
    // the remainder is taken.
    const auto next = [&seed](int mod) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % uint32_t(mod));
    };
    // Every fifth position is S1, the rest G1. Quantities run from 1 to 2.75 in quarters, prices
    // from 0.01 to 50.00 and discounts from 0 to 24.5 in halves, which brings in many results that
    // need rounding.
    for (int i = 0; i < 24; ++i)
        position(i % 5 == 0 ? "{S1}" : "{G1}", 1 + next(8) / 4.0, 0.01 * (1 + next(5000)), next(50) / 2.0);
    const std::pair<QAction *TEOppoZmpo::*, double> commands[] = {
        {&TEOppoZmpo::ActionZwiekszRabatRazy, 7.5},
        {&TEOppoZmpo::ActionZwiekszRabatO, -3.25},
        {&TEOppoZmpo::ActionZmianaRabatOdCenyZRabat, 4},
        {&TEOppoZmpo::ActionSetRabatForTag, 12.5},
    };
    // The commands run one after another on the same positions, so each starts from the discounts
    // the earlier ones left.
    for (const auto &[action, x] : commands) {
        QList<int> tagged;
        // Each position is tagged by its own draw, so about half are, and a different set for each
        // command.
        for (int i = 0; i < 24; ++i)
            if (next(2))
                tagged << i;
        tagOnly(tagged);
        services.Screen->Values = {Variant(x)};
        (editor.get()->*action)->trigger();
    }
    ASSERT_TRUE(module->SaveDocument()) << shown().toStdString();
    TSQLConnection admin;
    admin.SetParams(ConnectionParams());
    admin.Open();
    LoadCalcMirror(admin);
    // No expected figures are written down here: the mirror works out each position from its
    // stored quantity, price, discount and rate.
    expectServerValues(admin,
                       u"SELECT GROUP_CONCAT(CONCAT_WS('|', ilosc, cenanet, rabat, idnvat, CenaNetWalzRab, wartnet, "
                       "wartvat, wartbrt, ABS(wartbrt - wartnet - wartvat) > 0.001) SEPARATOR ';') FROM oppo"_s,
                       settings, [this](const QString &sql) { return probe(sql); });
}

TEST_F(PositionCommands, SplittingAndSeparatingKeepTheSumAndNumberThePositions)
{
    createInvoice();
    openEditor();
    // The field names the column that is to be split, which is the quantity or, for a single piece
    // of a service, the price.
    struct Case {
        const char *name;
        const char *goods;
        double ilosc, cena;
        int parts;
        const char *field;
        QStringList values;
    };
    // What does not divide evenly goes to the first part: 10 pieces into 3 are 4, 3 and 3, and
    // 100.00 into 3 is 33.34 and twice 33.33, so the sum stays. With 1 or 0 parts there is nothing
    // to split.
    const Case cases[] = {
        {"quantity 10 into 3", "{G1}", 10, 5, 3, "Ilosc", {u"4.00"_s, u"3.00"_s, u"3.00"_s}},
        {"a service of one piece into 3 by its price", "{S1}", 1, 100, 3, "cenanet",
         {u"33.34"_s, u"33.33"_s, u"33.33"_s}},
        {"a service of two pieces by its quantity", "{S1}", 2, 100, 2, "Ilosc", {u"1.00"_s, u"1.00"_s}},
        {"into 1 only numbers", "{G1}", 10, 5, 1, "Ilosc", {u"10.00"_s}},
        {"into 0 only numbers", "{G1}", 10, 5, 0, "Ilosc", {u"10.00"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editor->Commands().DeleteByTag(0);
        editor->Commands().DeleteByTag(1);
        position(c.goods, c.ilosc, c.cena);
        positions()->Edit();
        // A number that is wrong on purpose: without it, the cases that split nothing could not
        // show that the command renumbers from 1.
        p("lp")->SetAsInteger(7);
        positions()->Post();
        services.Screen->Values = {Variant(c.parts)};
        editor->ActionRozbijNaPozycje->trigger();
        EXPECT_EQ(column(c.field), c.values) << shown().toStdString();
        // The expected numbers are 1 to the count of parts, written with two decimals as column()
        // gives them.
        QStringList lp;
        for (int i = 1; i <= c.values.size(); ++i)
            lp << QString::number(i, 'f', 2);
        EXPECT_EQ(column("lp"), lp);
    }

    // Separating 4 of 10, then 0 and a negative quantity (only numbering).
    editor->Commands().DeleteByTag(0);
    position("{G1}", 10, 5);
    // The quantity 4 takes 4 off the 10 and leaves 6; 0 and -2 must then change nothing, or the
    // list below would have other parts.
    for (double x : {4.0, 0.0, -2.0}) {
        // Goes back to the position of 6, so that the 0 and the -2 are tried on the one that was
        // split.
        positions()->First();
        services.Screen->Values = {Variant(x)};
        editor->ActionWydzielPozycje->trigger();
    }
    EXPECT_EQ(column("Ilosc"), (QStringList{u"6.00"_s, u"4.00"_s}));
    // At a price of 5 the parts are worth 6 * 5 = 30 and 4 * 5 = 20, so the old row was valued
    // anew as well as the new one.
    EXPECT_EQ(column("wartnet"), (QStringList{u"30.00"_s, u"20.00"_s})) << "each part valued";
    ASSERT_TRUE(module->SaveDocument()) << shown().toStdString();
    // Read back from the table, so the numbering and the quantities are checked as they were
    // stored.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(lp, ':', CAST(ilosc AS DECIMAL(9,2))) ORDER BY lp) FROM oppo"_s),
              u"1:6.00,2:4.00"_s);
}

TEST_F(PositionCommands, ACsvFileAddsItsGoodsAndItsSymbolsNeverChangeTheStatement)
{
    createInvoice();
    openEditor();
    QTemporaryDir dir;
    const QString file = dir.filePath(u"pozycje.csv"_s);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first row has the separator inside a quoted remark. The next two hold quotes that
        // would alter a statement put together from text. The fourth reads as O'Brien "1", and the
        // blank line at the end must add nothing.
        f.write("symbol;ilosc;magazyn;info;info4;uwagi\r\n"
                "G1;2,5;1;pierwsza;czwarta;\"uwaga; ze średnikiem\"\r\n"
                "X\" OR \"1\"=\"1;5;;;;\r\n"
                "G1' OR '1'='1;5;;;;\r\n"
                "\"O'Brien \"\"1\"\"\";3;;;;\r\n"
                "\r\n");
    }
    services.Screen->Values = {Variant(file)};
    editor->ActionImportCsv->trigger();
    // Two of the four rows find goods. Had a quote from the file become part of the statement, the
    // rows with 5 pieces would appear here.
    EXPECT_EQ(column("Ilosc"), (QStringList{u"2.50"_s, u"3.00"_s})) << shown().toStdString();
    positions()->First();
    EXPECT_EQ(p("info")->AsString(), u"pierwsza"_s);
    EXPECT_EQ(p("info4")->AsString(), u"czwarta"_s);
    EXPECT_EQ(p("uwagi")->AsString(), u"uwaga; ze średnikiem"_s);
    EXPECT_EQ(p("towrnazwa")->AsString(), u"Gwoździe"_s) << "the goods' data as for a picked goods";
    EXPECT_EQ(p("cenanet")->AsFloat(), 10) << "the price list's price";
    positions()->Last();
    // The last position is the goods with both kinds of quote in its symbol, so the symbol was
    // unquoted and then matched whole.
    EXPECT_EQ(p("IdnTowr")->AsString(), u"{Q1}"_s);

    // The report of the rows: each symbol said as it stands in the file.
    std::vector<QStringList> rows = TPositionsCsvImport::ParseCsv(
        u"h\nG1;1\nX\" OR \"1\"=\"1;5\nnie ma;1\n"_s);
    // Called directly, without the dialog, to see the counts and texts. It appends to the same
    // open document, which now has three positions.
    const TPositionsImportResult r = TPositionsCsvImport::Import(editor->Commands(), rows);
    EXPECT_EQ(r.Rows, 3);
    EXPECT_EQ(r.Added, 1);
    EXPECT_EQ(r.Log, QStringList{u"Wprowadzono towar o symbolu \"G1\" "_s});
    // The quotes of the symbol stand in the message unchanged, and the rows keep the order of the
    // file.
    EXPECT_EQ(r.Errors, (QStringList{u"Nie znaleziono towaru o symbolu \"X\" OR \"1\"=\"1\" "_s,
                                     u"Nie znaleziono towaru o symbolu \"nie ma\" "_s}));
    // A quantity that is no number goes to the errors, not into a position
    // of nothing; one written with thousands parted is read.
    const TPositionsImportResult q = TPositionsCsvImport::Import(
        editor->Commands(), TPositionsCsvImport::ParseCsv(u"h\nG1;abc\nG1;1.234,50\nG1;\u00A0\nG1;\nG1;1\u00A0234,50\n"_s));
    // Refused are abc, the point with a comma, the lone no-break space and the empty cell; the
    // last row, with its thousands parted by a no-break space, is read.
    EXPECT_EQ(q.Added, 1);
    EXPECT_EQ(q.Errors.size(), 4);
    EXPECT_TRUE(q.Errors.value(0).startsWith(u"Nieczytelna ilość \"abc\" towaru o symbolu \"G1\""_s))
        << q.Errors.join(u'\n').toStdString();
    positions()->Last();
    EXPECT_EQ(p("Ilosc")->AsFloat(), 1234.5);
    // Takes away the position of 1234.5, so three remain: two from the file and one from the
    // direct import.
    positions()->Delete();
    ASSERT_TRUE(module->SaveDocument()) << shown().toStdString();
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM oppo"_s), u"3"_s);
    // Still the three goods there were: the import looks goods up and neither adds nor removes
    // them.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM TowrNg"_s), u"3"_s);
}

// Quantities as Polish users write them, generated from numbers the way the
// Polish locale prints them (thousands parted by a no-break space, a plain
// or a narrow one, or not at all; a decimal comma, or a point), read back
// as those numbers; unreadable texts are refused, never read as 0.
TEST(PositionsCsvQuantity, IsReadAsAPolishUserWritesItOrRefused)
{
    // Each refused text breaks one rule of the pattern: "12 34" has a group of two digits,
    // "1,23456" five decimals, "1,2,3" a second comma and "1e3" an exponent.
    const struct {
        const char *text;
        bool ok;
        double value;
    } named[] = {
        {"abc", false, 0}, {"1.234,50", false, 0}, {"\u00A0", false, 0}, {"", false, 0}, {"1,2,3", false, 0},
        {"12 34", false, 0}, {"1,23456", false, 0}, {"1e3", false, 0}, {"2,5", true, 2.5}, {"2.5", true, 2.5},
        {"1 234,50", true, 1234.5}, {"-3", true, -3}, {" 7 ", true, 7},
    };
    for (const auto &c : named) {
        // Starts from a value that no readable case expects, so a call that returned true without
        // writing would be noticed.
        double v = -1;
        EXPECT_EQ(TPositionsCsvImport::ReadQuantity(QString::fromUtf8(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    // The seed is fixed, so the 300 numbers are the same in each run.
    std::mt19937 rng(163);
    // Below a million: past it the locale parts only the last thousands.
    std::uniform_int_distribution<int64_t> raw(-9999999999, 9999999999);
    for (int i = 0; i < 300; ++i) {
        // Whole ten-thousandths give exact steps of 0.0001. Each third number is divided by 10000,
        // which leaves it below 100 and so brings in short texts without thousands.
        const int64_t tenThousandths = raw(rng) / (i % 3 == 0 ? 10000 : 1);
        const double value = double(tenThousandths) / 1e4;
        // i % 5 gives 0 to 4 decimals, the whole range ReadQuantity accepts.
        QString text = polish.toString(value, 'f', i % 5);
        // Printing with fewer decimals rounds, so the text is compared with the number it shows:
        // 2.3456 printed with one decimal is 2,3 and must be read as 2.3.
        const double written = polish.toDouble(text);
        // The locale's no-break space is replaced in turn by a plain one, a narrow one or itself,
        // the three that ReadQuantity allows.
        const QChar space = i % 4 == 0 ? QChar(u' ') : i % 4 == 1 ? QChar(0x202F) : QChar(0x00A0);
        text.replace(QChar(0x00A0), space);
        if (i % 7 == 0)
            text.remove(space);
        // The point takes the comma's place only in texts without parted thousands.
        if (i % 11 == 0 && !text.contains(space))
            text.replace(u',', u'.');
        double v = 0;
        EXPECT_TRUE(TPositionsCsvImport::ReadQuantity(text, v)) << text.toStdString();
        EXPECT_EQ(v, written) << text.toStdString();
        // A letter anywhere in it makes it unreadable.
        const QString spoiled = text.left(i % (text.size() + 1)) + u'x' + text.mid(i % (text.size() + 1));
        EXPECT_FALSE(TPositionsCsvImport::ReadQuantity(spoiled, v)) << spoiled.toStdString();
    }
}

TEST_F(PositionCommands, TheTerminalFileIsABaseNameInTheExchangeFolderAndAnOldOneIsDeleted)
{
    // The last two names leave no usable base, one being a folder and the other empty, so both
    // give the default a.
    for (const auto &[set, base] : {std::pair{u"dane.txt"_s, u"dane.txt"_s},
                                    {u"..\\..\\Windows\\win.ini"_s, u"win.ini"_s},
                                    {u"/etc/passwd"_s, u"passwd"_s},
                                    {u".."_s, u"a"_s},
                                    {u""_s, u"a"_s}})
        EXPECT_EQ(TTerminalSettings::SafeBaseName(set), base) << set.toStdString();

    // Stands in for the registry as long as this object lives, so the settings written below do
    // not reach the real one.
    const Services::TInstalled<IRegistryWin> registry(std::make_shared<TMemoryRegistry>());
    // The registry is still empty here, so this read shows the default name.
    TTerminalSettings s = TTerminalSettings::Read();
    EXPECT_EQ(QFileInfo(s.FilePath).fileName(), u"a"_s) << "written with its default";
    RegistryWin()->WriteString(HKEY_CURRENT_USER, ITerminalImport::SettingsKey, u"FileName"_s, u"../../x.txt"_s);
    RegistryWin()->WriteString(HKEY_CURRENT_USER, ITerminalImport::SettingsKey, u"Separator"_s, u","_s);
    s = TTerminalSettings::Read();
    // The folder parts of ../../x.txt are gone: the path stays in the exchange folder and keeps
    // just the last name.
    EXPECT_EQ(QFileInfo(s.FilePath).absolutePath(), QDir(TTerminalSettings::ExchangeFolder()).absolutePath());
    EXPECT_EQ(QFileInfo(s.FilePath).fileName(), u"x.txt"_s);
    EXPECT_EQ(s.Separator, u","_s);

    createInvoice();
    openEditor();
    // A file left by an earlier import is deleted before the transfer; the
    // user who says the data is there while it is not is told so.
    {
        // The file is made inside a block so that it is closed before the import tries to delete
        // it; an open file cannot be deleted on Windows.
        QFile f(s.FilePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("G1,7\n");
    }
    // Answers Yes to the question whether the data is there, though nothing writes the file after
    // the deletion. That leads to the message about a missing file.
    services.Screen->Answers = {true};
    editor->ActionImportTerminal->trigger();
    EXPECT_FALSE(QFile::exists(s.FilePath));
    EXPECT_TRUE(shown().contains(TLocalTerminalImport::NoFileText.arg(QDir::toNativeSeparators(s.FilePath))))
        << shown().toStdString();
    // The old line G1,7 named goods that exist, so a position here would mean the earlier file had
    // been read.
    EXPECT_EQ(positions()->RecordCount(), 0);

    // The lines the terminal leaves: code and quantity, 1 when none.
    const auto lines = TLocalTerminalImport::ParseTerminalLines(u"G1,7\r\nS1\r\n\r\nG1,\n"_s, u","_s);
    // An ASSERT, since the lines below index the rows. Four lines carry text or are blank, and the
    // blank one gives no row.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (QStringList{u"G1"_s, u"7"_s}));
    EXPECT_EQ(lines[1], (QStringList{u"S1"_s, u"1"_s}));
    EXPECT_EQ(lines[2], (QStringList{u"G1"_s, u"1"_s}));
}

TEST(CorrectionRowRules, EditableColumnsFollowTheCalculationMode)
{
    using R = TCorrectionRowRules;
    // Listed in the order EditableColumns returns them, because the last two expectations compare
    // with this list unsorted.
    const QList<int> always{R::colRabat, R::colIlosc, R::colVat, R::colPkwiu, R::colNazwa, R::colKurs};
    // Adds a mode's own columns to the common ones and sorts them, so the expectations need not
    // care where the extra column falls.
    const auto with = [&](QList<int> extra) {
        extra += always;
        std::sort(extra.begin(), extra.end());
        return extra;
    };
    EXPECT_EQ(R::EditableColumns(0), with({R::colCena}));
    EXPECT_EQ(R::EditableColumns(2), with({R::colCena}));
    EXPECT_EQ(R::EditableColumns(3), with({R::colCena}));
    EXPECT_EQ(R::EditableColumns(1), with({R::colWartNetWal}));
    EXPECT_EQ(R::EditableColumns(4), with({R::colWartBrt}));
    EXPECT_EQ(R::EditableColumns(5), with({R::colWartBrt, R::colCenaBrt}));
    EXPECT_EQ(R::EditableColumns(6), with({R::colWartVat, R::colWartBrt, R::colWartNetWal}));
    EXPECT_EQ(R::EditableColumns(7), always) << "a mode outside 0..6 adds nothing";
    EXPECT_EQ(R::EditableColumns(-1), always);
}

TEST(CorrectionRowRules, AQuantityBeyondWhatIsStillCorrectableIsTold)
{
    // The figures are the new quantity, the one before this correction, the one first issued and
    // the amount corrected so far.
    struct Case {
        const char *name;
        double ilosc, old, org, all;
        bool told;
    };
    // With 10 issued and 6 taken off before, 4 are left: going from 4 to 2 takes 2 and is silent,
    // going from 4 to -1 takes 5 and is told. Raising the quantity back takes nothing off and is
    // silent.
    const Case cases[] = {
        {"no change", 10, 10, 10, 0, false},
        {"lowered within the first issue", 4, 10, 10, 0, false},
        {"lowered to 0", 0, 10, 10, 0, false},
        {"lowered below 0", -1, 10, 10, 0, true},
        {"a second correction: the earlier one took 6", 2, 4, 10, 6, false},
        {"a second correction lowering past what is left", -1, 4, 10, 6, true},
        {"raised back by what was corrected before", 10, 4, 10, 6, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = TCorrectionRowRules::QuantityLimitMessage(c.ilosc, c.old, c.org, c.all);
        EXPECT_EQ(!text.isEmpty(), c.told) << text.toStdString();
    }
    // From 10 to -1 is a correction of -11 where 10 can be corrected, and the message gives both
    // figures.
    EXPECT_EQ(TCorrectionRowRules::QuantityLimitMessage(-1, 10, 10, 0),
              u"Korygowana wartość ilości została przekroczona:\roryginalnie było: 10,00\rdotychczas skorygowano: "
              "0,00\rmożesz skorygować: 10,00\rkorygujesz: -11,00"_s);
    EXPECT_EQ(TCorrectionRowRules::Amount(1234567.891), u"1 234 567,89"_s);
    EXPECT_EQ(TCorrectionRowRules::Amount(-1234.5), u"-1 234,50"_s);
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(TCorrectionRowRules::Amount(-0.001), u"0,00"_s);
}

TEST_F(PositionCommands, APriceClassGivesTheTaggedPositionsItsPriceAndKeepsTheirDiscount)
{
    // The classes are cleared first, so that the two names below are the only ones the command can
    // find.
    exec("DELETE FROM klasycen");
    exec("INSERT INTO klasycen (idn, nazwa) VALUES (1, 'Hurt'), (2, 'Bez cen')");
    // A price is entered for the class Hurt alone; the other class stays without one for the last
    // part of the test.
    exec("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena) VALUES ('{G1}', 0, 1, 0, 9)");
    createInvoice();
    openEditor();
    position("{G1}", 2, 10, 5);
    position("{G1}", 1, 10, 5);
    // Both positions are the same goods, so the tag alone decides which of them gets the new
    // price.
    tagOnly({0});
    services.Screen->Values = {Variant(u"Hurt"_s)};
    editor->ActionSetKlaseCenowaForTag->trigger();
    EXPECT_EQ(column("cenanet"), (QStringList{u"9.00"_s, u"10.00"_s})) << shown().toStdString();
    EXPECT_EQ(column("rabat"), (QStringList{u"5.00"_s, u"5.00"_s}));
    EXPECT_EQ(column("idncennik"), (QStringList{u"1.00"_s, u"0.00"_s}));
    // The discount of 5 is kept and applied to the new price: 2 * 9 * 0.95 = 17.10. The untagged
    // position stays at 1 * 10 * 0.95 = 9.50.
    EXPECT_EQ(column("wartnet"), (QStringList{u"17.10"_s, u"9.50"_s})) << "valued at the new price";
    // A class without a price for the goods gives 0.
    services.Screen->Values = {Variant(u"Bez cen"_s)};
    // The tag set before the first command still holds, so the same position is changed again.
    editor->ActionSetKlaseCenowaForTag->trigger();
    EXPECT_EQ(column("cenanet"), (QStringList{u"0.00"_s, u"10.00"_s}));
    EXPECT_EQ(column("rabat"), (QStringList{u"5.00"_s, u"5.00"_s}));
}
