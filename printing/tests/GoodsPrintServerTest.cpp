// The goods register's print routines as a station holding the program's
// account calls them: only cards the caller sees, never deleted ones, the
// keys as the session put them, whatever the arguments, the session's
// temporary tables, an open or XA transaction or the clock and zone it
// sets; nothing without the right.

#include "trade/registers/tests/ProgramAccountSuite.h"
#include "trade/registers/tests/ServerRights.h"

#include "db/SqlResult.h"

#include <QElapsedTimer>
#include <QScopeGuard>

namespace {

// Calls the server's print routines directly and compares the rows they return, with no presenter
// in between. The admin connection seeds cards, stock, prices and rights, and the station
// connection, logged on as Jan, makes the calls. keys() fills the session's table of chosen cards
// that the sheet and the serial labels read, and rows() turns a result into one line of text, so
// that content and order are checked together. The expected figures come from the small set of
// rows in SetUp, apart from the last test, which generates its own.
class GoodsPrintServer : public ProgramAccountSuite<GoodsPrintServer> {
public:
    static QString AccountPrefix() { return QStringLiteral("gprn"); }

protected:
    void SetUp() override
    {
        admin = adminConnection();
        // The prefix also covers the {GPX cards of the large test, so a run that was broken off
        // leaves nothing behind to upset the sums.
        admin->ExecuteDirect(QStringLiteral("DELETE FROM TowrPo WHERE idntowr LIKE '{GP%'"));
        admin->ExecuteDirect(QStringLiteral("DELETE FROM cennik WHERE idntowr LIKE '{GP%'"));
        admin->ExecuteDirect(QStringLiteral("DELETE FROM TowrNg WHERE GUID LIKE '{GP%'"));
        admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO osoby (GUID, idnuser, Nazwisko) VALUES ('{JAN}', 'jan', "
                                            "'Nowak')"));
        // 1 and 2 of Jan's group, 3 of another group, 4 deleted.
        admin->ExecuteDirect(QStringLiteral(
            "INSERT INTO TowrNg (GUID, symbol, Nazwa, ugrpGUID, deleted, waga) VALUES "
            "('{GP1}', 'GP-1', 'Mąka', '{SKLEP}', 0, 2), ('{GP2}', 'GP-2', 'Cukier', '{SKLEP}', 0, 0), "
            "('{GP3}', 'GP-3', 'Tajny', '{INNA}', 0, 0), ('{GP4}', 'GP-4', 'Usunięty', '{SKLEP}', 1, 0)"));
        // Card 1 has 10.5 + 4 = 14.5 in two warehouses and card 2 has stock in the first only. The
        // 99 of the hidden card 3 would stand out in a result at once.
        admin->ExecuteDirect(QStringLiteral(
            "INSERT INTO TowrPo (idntowr, magazyn, ilosc) VALUES ('{GP1}', 1, 10.5), ('{GP1}', 2, 4), "
            "('{GP2}', 1, 7), ('{GP3}', 1, 99)"));
        // Card 1 has two selling classes, 12.3 and 11.08 gross, and a purchase price of 6.15 that
        // must not reach a label. Card 2 has no price.
        admin->ExecuteDirect(QStringLiteral(
            "INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena, cenabrt) VALUES "
            "('{GP1}', 0, 1, 0, 10, 12.3), ('{GP1}', 0, 2, 0, 9, 11.08), ('{GP1}', 1, 1, 0, 5, 6.15)"));
        // Set anew before each test, as ShadowTablesTransactionsAndTheRight takes the right away
        // at its end.
        GrantServerRight(*admin, Db().Name(), QStringLiteral("{JAN}"), QStringLiteral("towrng|poziom"), 1);
        admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES "
                                            "('{JAN}', '{SKLEP}')")
                                 .arg(auth()));
        auto jan = roleConnection();
        SuiteProgramAccount::LogOn(*admin, Db().Name(), *jan, QStringLiteral("{JAN}"), QStringLiteral("jan"));
        // The session is logged on while jan still holds it; the move then hands it to the suite,
        // and the tests reach it as station.
        InstallStation(std::move(jan));
    }
    // Replaces the session's chosen cards. The rising idn records the order in which the keys were
    // put in, which is the order the sheet must follow.
    void keys(const QStringList &guids)
    {
        // A temporary table lasts as long as its session, so a second call in one test would
        // otherwise fail on the existing one.
        station->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS tmp_Prn_Chk_GUID"));
        station->ExecuteDirect(QStringLiteral(
            "CREATE TEMPORARY TABLE tmp_Prn_Chk_GUID (idn INT AUTO_INCREMENT PRIMARY KEY, GUID VARCHAR(50))"));
        // Quoting makes a hostile key plain text in the table, so it is the routine that has to
        // cope with it.
        for (const QString &g : guids)
            station->ExecuteDirect(
                QStringLiteral("INSERT INTO tmp_Prn_Chk_GUID (GUID) VALUES (%1)").arg(station->QuotedString(g)));
    }
    // "symbol=column" of each row of a call.
    QString rows(const QString &call, const QString &column)
    {
        // No result and a result without rows both give an empty string. A NULL shows as nothing
        // after the equals sign, as in "GP-2=".
        auto r = station->ExecuteQuery(call);
        QStringList out;
        // A decimal comma becomes a point, so that a comma in the text can only part two rows.
        for (int i = 0; r && i < r->RowCount(); ++i)
            out << VarToStr(r->Value(i, r->IndexOf(QStringLiteral("symbol")))) + u'=' +
                       VarToStr(r->Value(i, r->IndexOf(column))).replace(u',', u'.');
        return out.join(u',');
    }
};

}   // namespace

TEST_F(GoodsPrintServer, TheSheetAndLabelsReadOnlyTheCardsTheCallerSees)
{
    // Out of symbol order on purpose, with card 1 twice, a hidden card, a deleted one and a key
    // that is no GUID.
    keys({QStringLiteral("{GP2}"), QStringLiteral("{GP3}"), QStringLiteral("{GP1}"), QStringLiteral("{GP4}"),
          QStringLiteral("{GP1}"), QStringLiteral("' OR 1=1 -- ")});
    // The view's order, each card once, another group's and the deleted card left off.
    EXPECT_EQ(rows(QStringLiteral("CALL fr_zelto_arkusz_spisowy('TW', '', '', '')"), QStringLiteral("stan")),
              QStringLiteral("GP-2=7,GP-1=14.5"));
    // Card 2 has no stock row in warehouse 2 and must still be listed, with 0.
    EXPECT_EQ(rows(QStringLiteral("CALL fr_zelto_arkusz_spisowy('TW', '2', '', '')"), QStringLiteral("stan")),
              QStringLiteral("GP-2=0,GP-1=4"));
    // The serial form gets no GUID and takes its cards from the keys' table. A card without a
    // price keeps its row with the price empty.
    EXPECT_EQ(rows(QStringLiteral("CALL fr_zelto_etykiety('TOWR_NALEPKI_SERYJNIE', '', 'S', '1', '', '')"),
                   QStringLiteral("cena_cennik")),
              QStringLiteral("GP-2=,GP-1=12.3"));
    // The price by weight follows the class asked for: 11.08 / 2 = 5.54.
    EXPECT_EQ(rows(QStringLiteral("CALL fr_zelto_etykiety('TOWR_NALEPKI', '{GP1}', 'S', '2', '', '')"),
                   QStringLiteral("cena_waga")),
              QStringLiteral("GP-1=5.54"));
    // Hostile arguments: no card of another group, a class that is no number is class 1.
    for (const char *hostile : {"{GP3}", "{GP4}", "' OR '1'='1", "{GP1}' OR 1=1 -- ", ""})
        EXPECT_EQ(rows(QStringLiteral("CALL fr_zelto_etykiety('TOWR_NALEPKI', %1, 'S', '1', '', '')")
                           .arg(station->QuotedString(QString::fromUtf8(hostile))),
                       QStringLiteral("nazwa")),
                  QString())
            << hostile;
    EXPECT_EQ(rows(QStringLiteral("CALL fr_zelto_etykiety('TOWR_NALEPKI', '{GP1}', 'S', '1 OR 1=1', '', '')"),
                   QStringLiteral("cena_cennik")),
              QStringLiteral("GP-1=12.3"));
    // A warehouse that is no number is refused with an error, unlike a price class, and so is a
    // kind that the routine does not serve. refused() gives the error's text, so an empty text
    // means the call went through.
    for (const char *bad : {"CALL fr_zelto_arkusz_spisowy('TW', '1 OR 1=1', '', '')",
                            "CALL fr_zelto_arkusz_spisowy('ST', '', '', '')",
                            "CALL fr_zelto_etykiety('ZM', '{GP1}', 'S', '1', '', '')"})
        EXPECT_FALSE(refused([&] { station->ExecuteDirect(QString::fromLatin1(bad)); }).isEmpty()) << bad;
    // A document's labels: its positions in order, a position without a
    // card under its own name; another group's or a deleted document none.
    admin->ExecuteDirect(QStringLiteral("DELETE FROM oppo WHERE GUIDNg LIKE '{GPD%'"));
    admin->ExecuteDirect(QStringLiteral("DELETE FROM opng WHERE GUID LIKE '{GPD%'"));
    admin->ExecuteDirect(QStringLiteral(
        "INSERT INTO opng (GUID, rodzaj, ugrpGUID, deleted) VALUES ('{GPD1}', 10, '{SKLEP}', 0), "
        "('{GPD2}', 10, '{INNA}', 0), ('{GPD3}', 10, '{SKLEP}', 1)"));
    // Position 2 is stored before position 1, so the order of the result has to come from lp.
    // Position 1 carries the symbol X but points to card 1, and position 3 is deleted.
    admin->ExecuteDirect(QStringLiteral(
        "INSERT INTO oppo (GUIDNg, GUID, lp, idntowr, towrsymb, towrnazwa, ilosc, deleted) VALUES "
        "('{GPD1}', '{GPO2}', 2, '', 'USL', 'Usługa', 1, 0), ('{GPD1}', '{GPO1}', 1, '{GP1}', 'X', 'X', 3.5, 0), "
        "('{GPD1}', '{GPO3}', 3, '{GP2}', 'Y', 'Y', 2, 1), ('{GPD2}', '{GPO4}', 1, '{GP1}', 'X', 'X', 1, 0), "
        "('{GPD3}', '{GPO5}', 1, '{GP1}', 'X', 'X', 1, 0)"));
    // GP-1 in place of X shows that the card's symbol wins over the position's; USL has no card
    // and keeps its own.
    EXPECT_EQ(rows(QStringLiteral("CALL fr_zelto_etykiety('OP2', '{GPD1}', 'S', '1', '', '')"), QStringLiteral("ilosc")),
              QStringLiteral("GP-1=3.5,USL=1"));
    // Both other documents hold the visible card 1, so an empty result is due to the document and
    // not to the card.
    for (const char *other : {"{GPD2}", "{GPD3}", "{GPD1}' OR '1'='1"})
        EXPECT_EQ(rows(QStringLiteral("CALL fr_zelto_etykiety('OP2', %1, 'S', '1', '', '')")
                           .arg(station->QuotedString(QString::fromUtf8(other))),
                       QStringLiteral("ilosc")),
                  QString())
            << other;
    // Without the keys' table: nothing.
    station->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE tmp_Prn_Chk_GUID"));
    // A missing table must count as no cards chosen, never as all of them.
    EXPECT_EQ(rows(QStringLiteral("CALL fr_zelto_arkusz_spisowy('TW', '', '', '')"), QStringLiteral("stan")), QString());
}

TEST_F(GoodsPrintServer, ShadowTablesTransactionsAndTheRight)
{
    // {GP3} is chosen as well, so that a routine misled by the tables below would show it.
    keys({QStringLiteral("{GP1}"), QStringLiteral("{GP3}")});
    // The session's own tables of the names the routines read change nothing.
    for (const char *shadow : {"CREATE TEMPORARY TABLE TowrNg SELECT 1 AS x",
                               "CREATE TEMPORARY TABLE TowrPo (idntowr VARCHAR(38), magazyn INT, ilosc DOUBLE)",
                               "CREATE TEMPORARY TABLE grupy_osob (osobaGUID VARCHAR(38), grupaGUID VARCHAR(38))",
                               "INSERT INTO grupy_osob VALUES ('{JAN}', '{INNA}')",
                               "CREATE TEMPORARY TABLE _towr_arkusz_klucze (nr INT, GUID VARCHAR(38))",
                               "INSERT INTO _towr_arkusz_klucze VALUES (1, '{GP3}')"})
        refused([&] { station->ExecuteDirect(QString::fromLatin1(shadow)); });
    // Were the shadow tables read, the empty TowrPo would lose the stock of 14.5, or the forged
    // group membership would bring in GP-3.
    EXPECT_EQ(rows(QStringLiteral("CALL fr_zelto_arkusz_spisowy('TW', '', '', '')"), QStringLiteral("stan")),
              QStringLiteral("GP-1=14.5"));
    station->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(rows(QStringLiteral("CALL fr_zelto_etykiety('TOWR_NALEPKI_SERYJNIE', '', 'S', '1', '', '')"),
                   QStringLiteral("cena_netto")),
              QStringLiteral("GP-1=10"));
    // XA START is refused inside an open transaction, so this one has to end first.
    station->ExecuteDirect(QStringLiteral("ROLLBACK"));
    // Inside an XA transaction, with another clock and zone: the same rows.
    refused([&] { station->ExecuteDirect(QStringLiteral("SET time_zone = '+11:00'")); });
    refused([&] { station->ExecuteDirect(QStringLiteral("SET timestamp = UNIX_TIMESTAMP('2030-01-01')")); });
    station->ExecuteDirect(QStringLiteral("XA START 'gprn'"));
    EXPECT_EQ(rows(QStringLiteral("CALL fr_zelto_arkusz_spisowy('TW', '1', '', '')"), QStringLiteral("stan")),
              QStringLiteral("GP-1=10.5"));
    // The server takes XA ROLLBACK only after XA END, and the session can do little else until the
    // branch is closed.
    station->ExecuteDirect(QStringLiteral("XA END 'gprn'"));
    station->ExecuteDirect(QStringLiteral("XA ROLLBACK 'gprn'"));
    // Without the right to see the cards, nothing at all.
    admin->ExecuteDirect(
        QStringLiteral("UPDATE %1.uprawnienia SET poziom = 0 WHERE osobaGUID = '{JAN}' AND miejsce = 'towrng|poziom'")
            .arg(auth()));
    // Jan has not logged on again since the change, so the routine has to look the right up at the
    // call itself.
    EXPECT_TRUE(refused([&] { station->ExecuteDirect(QStringLiteral("CALL fr_zelto_arkusz_spisowy('TW', '', '', '')")); })
                    .contains(QStringLiteral("towrng|poziom")));
    EXPECT_TRUE(refused([&] {
                    station->ExecuteDirect(QStringLiteral("CALL fr_zelto_etykiety('TOWR_NALEPKI', '{GP1}', '', '', '', '')"));
                }).contains(QStringLiteral("towrng|poziom")));
    // The cards and stock stay as they were.
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(SUM(ilosc) * 10 AS INT) FROM TowrPo WHERE idntowr LIKE '{GP%'")), QStringLiteral("1205"));
}

// A view of 100 000 cards: the sheet lists every one with its stock, in
// the keys' order, within seconds.
TEST_F(GoodsPrintServer, ASheetOfAHundredThousandCards)
{
    admin->ExecuteDirect(QStringLiteral("DELETE FROM TowrPo WHERE idntowr LIKE '{GPX%'"));
    admin->ExecuteDirect(QStringLiteral("DELETE FROM TowrNg WHERE GUID LIKE '{GPX%'"));
    // Runs on leaving the test by any path, a failed ASSERT included, so the hundred thousand rows
    // do not stay for other suites.
    const auto cleanup = qScopeGuard([this] {
        admin->ExecuteDirect(QStringLiteral("DELETE FROM TowrPo WHERE idntowr LIKE '{GPX%'"));
        admin->ExecuteDirect(QStringLiteral("DELETE FROM TowrNg WHERE GUID LIKE '{GPX%'"));
    });
    admin->ExecuteDirect(QStringLiteral(
        "INSERT INTO TowrNg (GUID, symbol, Nazwa, ugrpGUID) SELECT CONCAT('{GPX', seq, '}'), CONCAT('GPX-', seq), "
        "CONCAT('Towar ', seq), '{SKLEP}' FROM seq_1_to_100000"));
    // One stock row for a card, in warehouse 1 to 3, with a quantity from 0 to 6.
    admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (idntowr, magazyn, ilosc) SELECT CONCAT('{GPX', seq, '}'), "
                                        "1 + seq % 3, seq % 7 FROM seq_1_to_100000"));
    station->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS tmp_Prn_Chk_GUID"));
    station->ExecuteDirect(QStringLiteral(
        "CREATE TEMPORARY TABLE tmp_Prn_Chk_GUID (idn INT AUTO_INCREMENT PRIMARY KEY, GUID VARCHAR(50))"));
    // Filled by one statement, as keys() would send one for each card. Longer symbols first and
    // then descending gives true number order from 100000 down; by text alone GPX-99999 would come
    // first.
    station->ExecuteDirect(QStringLiteral(
        "INSERT INTO tmp_Prn_Chk_GUID (GUID) SELECT GUID FROM TowrNg WHERE GUID LIKE '{GPX%' "
        "ORDER BY LENGTH(symbol) DESC, symbol DESC"));
    QElapsedTimer clock;
    // Started after the seeding, so only the call is timed.
    clock.start();
    auto r = station->ExecuteQuery(QStringLiteral("CALL fr_zelto_arkusz_spisowy('TW', '', '', '')"));
    const qint64 ms = clock.elapsed();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->RowCount(), 100000);
    // The sheet must begin with the first key, the highest number, and not with the table's first
    // card.
    EXPECT_EQ(VarToStr(r->Value(0, r->IndexOf(QStringLiteral("symbol")))), QStringLiteral("GPX-100000"));
    double sum = 0;
    for (int i = 0; i < r->RowCount(); ++i)
        sum += VarToStr(r->Value(i, r->IndexOf(QStringLiteral("stan")))).replace(u',', u'.').toDouble();
    // The quantities are whole numbers, so the sum in doubles is exact and may be compared for
    // equality. The remainders of 1 to 100000 by 7 add up to 300000.
    EXPECT_EQ(sum, double(value(QStringLiteral("SELECT SUM(seq % 7) FROM seq_1_to_100000")).toLongLong()));
    EXPECT_LT(ms, 30000) << ms;
    // Puts the time in the test report, so that a slowdown can be seen before it reaches the limit
    // of 30 seconds.
    RecordProperty("milliseconds", int(ms));
}
