// Corrections for one customer return (zelto_korekty_do_zwr_tools_Tools
// through its client), the compensation of a period's returns
// (zelto_Kompensata3Tool through Kompensata3) and the VAT-rate corrections
// (zelto_Brennik_dodatkowe_1 through VatRateCorrection), which share the
// making of one correction: a station of the program's role with a logged
// session against the suite's server; also as an attacker holding that role.

#include "trade/registers/Kompensata3.h"
#include "trade/registers/ReturnCorrectionTools.h"
#include "trade/registers/VatRateCorrection.h"

#include "trade/registers/tests/ProgramAccountSuite.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ScriptedScreenApplication.h"

#include "support/DatabaseSuite.h"
#include "support/FakeServices.h"
#include "support/Printers.h"

#include <QDate>
#include <QThread>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

class ReturnCorrectionServer : public ProgramAccountSuite<ReturnCorrectionServer> {
public:
    static QString AccountPrefix() { return u"rk_"_s; }
    static void SetUpTestSuite()
    {
        ProgramAccountSuite::SetUpTestSuite();
        adminConnection()->ExecuteDirect(u"INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'M1'), (2, 'M2')"_s);
    }

protected:
    std::unique_ptr<TSQLConnection> loggedStation()
    {
        auto c = SuiteProgramAccount::Connect(ConnectionParams(), RoleUser());
        SuiteProgramAccount::LogOn(*admin, Db().Name(), *c, u"{JAN}"_s, u"jan"_s);
        return c;
    }
    // A document of the shop's group (or Group) with its positions
    // "goods:quantity:price", each at 23 % (rate 15).
    void document(int Idn, const QString &Guid, int Kind, const QString &Number, const QString &Date,
                  const QStringList &Positions, const QString &Group = u"{SKLEP}"_s)
    {
        admin->ExecuteDirect(u"INSERT INTO opng SET idn = %1, GUID = '%2', rodzaj = %3, grupaoper = %4, ugrpGUID = '%5', "
                             "nrdokfin = '%6', zmagazynu = %7, domagazynu = %8, kontrGUID = '{K1}', datawystaw = '%9', "
                             "datasprzed = '%9', datawplywu = '%9'"_s.arg(Idn)
                                 .arg(Guid)
                                 .arg(Kind)
                                 .arg(Kind == 70 ? 2 : 0)
                                 .arg(Group, Number)
                                 .arg(Kind == 70 ? 0 : 1)
                                 .arg(Kind == 70 ? 1 : 0)
                                 .arg(Date));
        int lp = 0;
        for (const QString &p : Positions) {
            const QStringList f = p.split(u':');
            const double q = f[1].toDouble(), price = f[2].toDouble();
            ++lp;
            admin->ExecuteDirect(u"INSERT INTO oppo SET GUID = '%1-%2', GUIDNg = '%1', idnoper = 1, rodzaj = %3, "
                                 "lp = %2, IdnTowr = '%4', towrsymb = '%5', ilosc = %6, cenanet = %7, wartnet = %8, "
                                 "wartvat = %9, wartbrt = %10, idnvat = 15, zmagazynu = %11, domagazynu = %12, "
                                 "kontrGUID = '{K1}'"_s.arg(Guid)
                                     .arg(lp)
                                     .arg(Kind)
                                     .arg(f[0], f[0] == u"{T1}" ? u"MLEKO"_s : u"SER"_s)
                                     .arg(q)
                                     .arg(price)
                                     .arg(q * price)
                                     .arg(q * price * 0.23)
                                     .arg(q * price * 1.23)
                                     .arg(Kind == 70 ? 0 : 1)
                                     .arg(Kind == 70 ? 1 : 0));
        }
    }

    void SetUp() override
    {
        admin = adminConnection();
        for (const char *t : {"opng", "oppo", "oppo_mag", "TowrPo", "TowrNg", "kontrah", "log"})
            admin->ExecuteDirect(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
        admin->ExecuteDirect(u"INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES ('{K1}', 'ODB', 'Odbiorca', "
                             "'5250000000')"_s);
        admin->ExecuteDirect(u"INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('{T1}', 'MLEKO', 'Mleko', 15), "
                             "('{T2}', 'SER', 'Ser', 15)"_s);
        admin->ExecuteDirect(u"INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{T1}', 1, 100), ('{T2}', 1, 100)"_s);
        // Two invoices of milk, the later one corrected by 2 already; a
        // return of 6 milk and a cheese never sold to the customer; an
        // invoice of another group and one issued after the return.
        const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
        const QString before = QDate::currentDate().addDays(-10).toString(u"yyyy-MM-dd"_s);
        const QString earlier = QDate::currentDate().addDays(-20).toString(u"yyyy-MM-dd"_s);
        document(1, u"{FV1}"_s, 1, u"FV 1/A"_s, earlier, {u"{T1}:3:10"_s});
        document(2, u"{FV2}"_s, 1, u"FV 2/A"_s, before, {u"{T1}:5:12"_s});
        document(3, u"{KOR}"_s, 3, u"FK 1/A"_s, before, {u"{T1}:-2:12"_s});
        admin->ExecuteDirect(u"UPDATE opng SET korektaGUID = '{FV2}' WHERE GUID = '{KOR}'"_s);
        admin->ExecuteDirect(u"UPDATE oppo SET GUIDKorPO = '{FV2}-1' WHERE GUIDNg = '{KOR}'"_s);
        document(4, u"{OBCA}"_s, 1, u"FV 9/B"_s, before, {u"{T1}:50:1"_s}, u"{BIURO}"_s);
        document(5, u"{ZW}"_s, 70, u"ZW 1/A"_s, today, {u"{T1}:6:0"_s, u"{T2}:1:0"_s});
        document(6, u"{PO}"_s, 1, u"FV 3/A"_s, QDate::currentDate().addDays(1).toString(u"yyyy-MM-dd"_s),
                 {u"{T1}:40:1"_s});
        InstallStation(loggedStation());
    }
    // The corrections made for the return: "corrected|quantity|net" each.
    QString madeForReturn()
    {
        return value(u"SELECT GROUP_CONCAT(CONCAT_WS('|', n.korektaGUID, CAST(p.ilosc AS DOUBLE), CAST(p.wartnet AS DOUBLE)) ORDER BY "
                     "n.korektaGUID) FROM opng n JOIN oppo p ON p.GUIDNg = n.GUID WHERE p.GUID_orig = '{ZW}' "
                     "AND n.deleted = 0 AND p.deleted = 0"_s);
    }
};

// The returned milk comes off the later invoice first (what it still holds
// after its earlier correction), the rest off the earlier one, each by a
// numbered correction of its own with the reason and the remarks; the
// cheese no invoice holds is named. A second call finds nothing left.
TEST_F(ReturnCorrectionServer, TheReturnIsGivenBackByCorrectionsOfTheLatestInvoices)
{
    ReturnCorrectionTools::TResult r;
    ASSERT_EQ(refused([&] { r = ReturnCorrectionTools::CreateForReturn(u"{ZW}"_s, u"Zwrot towaru"_s, u"Uwagi 'x'"_s); }),
              QString());
    EXPECT_EQ(r.Made, 2);
    EXPECT_TRUE(r.Info.contains(u"do dokumentu FV 2/A."_s)) << r.Info.toStdString();
    EXPECT_TRUE(r.Info.contains(u"do dokumentu FV 1/A."_s)) << r.Info.toStdString();
    EXPECT_TRUE(r.Info.contains(u"Nie znaleziono na dokumentach sprzedaży: SER 1."_s)) << r.Info.toStdString();
    EXPECT_EQ(madeForReturn(), u"{FV1}|-3|-30,{FV2}|-3|-36"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(DISTINCT CONCAT_WS('|', rodzaj, korektatytulem, uwagi, nrdokfin <> '', "
                    "ugrpGUID, domagazynu, CAST(netto AS DOUBLE))) FROM opng WHERE GUID IN (SELECT GUIDNg FROM oppo WHERE GUID_orig = '{ZW}') "
                    "AND korektaGUID = '{FV2}'"_s),
              u"3|Zwrot towaru|Uwagi 'x'|1|{SKLEP}|1|-36"_s);
    // Each position is the corrected invoice position's.
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(GUIDKorPO ORDER BY GUIDKorPO) FROM oppo WHERE GUID_orig = '{ZW}'"_s),
              u"{FV1}-1,{FV2}-1"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng_e"_s), 0) << "no edit copy stays behind";

    EXPECT_EQ(refused([] { ReturnCorrectionTools::CreateForReturn(u"{ZW}"_s, QString(), QString()); }),
              u"Kontrahent nie ma dokumentów sprzedaży z towarami tego zwrotu (albo zostały już skorygowane): korekty "
              "nie utworzono."_s);
    EXPECT_EQ(madeForReturn(), u"{FV1}|-3|-30,{FV2}|-3|-36"_s);
    // With the cheese gone from the return, it is given back whole.
    admin->ExecuteDirect(u"UPDATE oppo SET deleted = 1 WHERE GUID = '{ZW}-2'"_s);
    EXPECT_EQ(refused([] { ReturnCorrectionTools::CreateForReturn(u"{ZW}"_s, QString(), QString()); }),
              u"Ten zwrot został już w całości skorygowany."_s);
    // A deleted correction gives its quantity back to the return.
    admin->ExecuteDirect(u"UPDATE opng SET deleted = 1 WHERE korektaGUID = '{FV1}'"_s);
    ASSERT_EQ(refused([&] { r = ReturnCorrectionTools::CreateForReturn(u"{ZW}"_s, QString(), QString()); }), QString());
    EXPECT_EQ(r.Made, 1);
    EXPECT_EQ(madeForReturn(), u"{FV1}|-3|-30,{FV2}|-3|-36"_s);
}

// As an attacker: hostile or foreign arguments, no session, an open
// transaction and tables of the routine's names change nothing.
TEST_F(ReturnCorrectionServer, RefusesWhatTheCallerMayNotDo)
{
    const QString notSeen = u"Nie ma takiego dokumentu zwrotu (MG ZW) albo nie masz do niego dostępu."_s;
    struct Case {
        const char *name;
        QString action, guid, refusal;
    };
    const Case cases[] = {
        {"an invoice, not a return", ReturnCorrectionTools::KeyCreateForReturn, u"{FV1}"_s, notSeen},
        {"a quoted GUID", ReturnCorrectionTools::KeyCreateForReturn, u"{ZW}' OR '1'='1"_s,
         u"Niepoprawny identyfikator dokumentu zwrotu."_s},
        {"an unknown action", u"DROP"_s, u"{ZW}"_s, u"zelto_korekty_do_zwr_tools_Tools: nieznana akcja."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refused([&] {
                      station->ExecuteQuery(u"CALL zelto_korekty_do_zwr_tools_Tools('%1', '%2', '', '', '', '', '')"_s
                                                .arg(c.action, QString(c.guid).replace(u"'"_s, u"''"_s)));
                  }),
                  c.refusal);
    }
    // Another group's return.
    admin->ExecuteDirect(u"UPDATE opng SET ugrpGUID = '{BIURO}' WHERE GUID = '{ZW}'"_s);
    EXPECT_EQ(refused([] { ReturnCorrectionTools::CreateForReturn(u"{ZW}"_s, QString(), QString()); }), notSeen);
    admin->ExecuteDirect(u"UPDATE opng SET ugrpGUID = '{SKLEP}' WHERE GUID = '{ZW}'"_s);

    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_EQ(refused([] { ReturnCorrectionTools::CreateForReturn(u"{ZW}"_s, QString(), QString()); }),
              u"Korekt nie tworzy się wewnątrz otwartej transakcji."_s);
    station->ExecuteDirect(u"ROLLBACK"_s);
    auto anonymous = SuiteProgramAccount::Connect(ConnectionParams(), RoleUser());
    EXPECT_EQ(refused([&] {
                  anonymous->ExecuteQuery(u"CALL zelto_korekty_do_zwr_tools_Tools('NG.CREATE.for.1.ZWR', '{ZW}', '', "
                                          "'', '', '', '')"_s);
              }),
              u"Brak zalogowanej sesji programu na tym połączeniu."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng WHERE rodzaj = 3"_s), 1);

    // Tables of the routine's and the documents' names on the station hold
    // another invoice and a goods list: the routine reads neither.
    for (const char *sql : {"CREATE TEMPORARY TABLE _zkz_need (goods VARCHAR(38), symbol TEXT, ilosc DOUBLE)",
                            "INSERT INTO _zkz_need VALUES ('{T2}', 'SER', 1000)",
                            "CREATE TEMPORARY TABLE _zkz_doc (pos VARCHAR(38), ilosc DOUBLE)",
                            "CREATE TEMPORARY TABLE opng (GUID VARCHAR(38), rodzaj INT, kontrGUID VARCHAR(38))",
                            "INSERT INTO opng VALUES ('{OBCA}', 70, '{K1}')"})
        station->ExecuteDirect(QString::fromLatin1(sql));
    // A positions table of the station's own steers nothing either: the
    // save's stock valuation reads the real positions.
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE oppo (GUID VARCHAR(38), GUIDNg VARCHAR(38), ilosc DOUBLE)"_s);
    ReturnCorrectionTools::TResult r;
    ASSERT_EQ(refused([&] { r = ReturnCorrectionTools::CreateForReturn(u"{ZW}"_s, QString(), QString()); }), QString());
    station->ExecuteDirect(u"DROP TEMPORARY TABLE oppo"_s);
    EXPECT_EQ(madeForReturn(), u"{FV1}|-3|-30,{FV2}|-3|-36"_s);
}

// Two stations giving back one return at once make its corrections once.
TEST_F(ReturnCorrectionServer, TwoStationsAtOnceGiveTheReturnBackOnce)
{
    auto other = loggedStation();
    QString otherRefusal = u"-"_s;
    std::thread second([&] {
        otherRefusal = refused([&] {
            other->ExecuteQuery(u"CALL zelto_korekty_do_zwr_tools_Tools('NG.CREATE.for.1.ZWR', '{ZW}', '', '', '', "
                                "'', '')"_s);
        });
    });
    const QString mine = refused([] { ReturnCorrectionTools::CreateForReturn(u"{ZW}"_s, QString(), QString()); });
    second.join();
    EXPECT_TRUE(mine.isEmpty() || otherRefusal.isEmpty()) << mine.toStdString() << otherRefusal.toStdString();
    EXPECT_EQ(madeForReturn(), u"{FV1}|-3|-30,{FV2}|-3|-36"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng WHERE rodzaj = 3 AND deleted = 0"_s), 3);
}

// ---------------------------------------------------------------- compensation of returns

// The periods a wizard opened on 15 March 2024 starts with.
TEST(Kompensata3Periods, ThePreviousMonthsReturnsAgainstTheTwoMonthsSales)
{
    const Kompensata3::TPeriods p = Kompensata3::DefaultPeriods(QDate(2024, 3, 15));
    EXPECT_EQ(p.ReturnsFrom, QDate(2024, 2, 1));
    EXPECT_EQ(p.ReturnsTo, QDate(2024, 2, 29));
    EXPECT_EQ(p.SalesFrom, QDate(2024, 1, 1));
    EXPECT_EQ(p.SalesTo, QDate(2024, 2, 29));
    const Kompensata3::TPeriods january = Kompensata3::DefaultPeriods(QDate(2025, 1, 31));
    EXPECT_EQ(january.ReturnsFrom, QDate(2024, 12, 1));
    EXPECT_EQ(january.SalesFrom, QDate(2024, 11, 1));
    EXPECT_EQ(january.SalesTo, QDate(2024, 12, 31));
}

// Today's return of 6 milk and a cheese set off against the sales of the
// sales period only: with the last two weeks the later invoice gives back
// what it still holds (3); widened to a month the earlier one gives the
// rest. Each correction is numbered and names the return; the cheese no
// invoice holds keeps the customer on the list.
TEST_F(ReturnCorrectionServer, TheCompensationSetsTheReturnsOfThePeriodOffAgainstThePeriodsSales)
{
    const QDate today = QDate::currentDate();
    Kompensata3::InitDates({today, today, today.addDays(-15), today});
    std::unique_ptr<TClientDataSet> list = Kompensata3::OpenCounterparties();
    ASSERT_TRUE(list && list->Active());
    ASSERT_EQ(list->RecordCount(), 1);
    EXPECT_EQ(list->FieldByName(u"kontrguid"_s)->AsString(), u"{K1}"_s);
    EXPECT_EQ(list->FieldByName(u"kontrsymbol"_s)->AsString(), u"ODB"_s);
    EXPECT_EQ(list->FieldByName(u"checked"_s)->AsString(), u"0"_s);
    EXPECT_EQ(list->FieldByName(u"domagazynu"_s)->AsInteger(), 1);

    QStringList shown;
    const QStringList lines = Kompensata3::CreateFor(u"{K1}"_s, [&](const QString &l) { shown << l; });
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(shown, lines);
    const QString number = value(u"SELECT nrdokfin FROM opng WHERE korektaGUID = '{FV2}' AND korektatytulem = "
                                 "'Kompensata zwrotów'"_s);
    EXPECT_FALSE(number.isEmpty());
    EXPECT_EQ(lines[0], Kompensata3::MadeLine(number, u"Odbiorca"_s));
    EXPECT_EQ(madeForReturn(), u"{FV2}|-3|-36"_s);
    EXPECT_TRUE(Kompensata3::CreateFor(u"{K1}"_s).isEmpty()) << "nothing left in the period's sales";

    Kompensata3::InitDates({today, today, today.addDays(-30), today});
    EXPECT_EQ(Kompensata3::CreateFor(u"{K1}"_s).size(), 1);
    EXPECT_EQ(madeForReturn(), u"{FV1}|-3|-30,{FV2}|-3|-36"_s);
    EXPECT_EQ(Kompensata3::OpenCounterparties()->RecordCount(), 1) << "the cheese is still to give back";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng_e"_s), 0) << "no edit copy stays behind";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oppo WHERE GUIDKorPO = '{OBCA}-1' OR GUIDKorPO = '{PO}-1'"_s), 0);

    // A period of no returns lists nobody.
    Kompensata3::InitDates({today.addDays(-60), today.addDays(-40), today.addDays(-60), today});
    EXPECT_EQ(Kompensata3::OpenCounterparties()->RecordCount(), 0);
}

// As an attacker: periods not given or wrong, hostile keys and GUIDs, a
// plan table of the station's own naming what its person may not correct
// or asking too much, an open transaction, no session; two stations that
// planned the same return make it once.
TEST_F(ReturnCorrectionServer, TheCompensationRefusesWhatTheCallerMayNotDo)
{
    const QString call = u"CALL zelto_Kompensata3Tool('%1', '%2', '%3', '%4', '%5', '%6')"_s;
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    const QString month = QDate::currentDate().addDays(-30).toString(u"yyyy-MM-dd"_s);
    struct Case {
        const char *name;
        QString sql, refusal;
    };
    const Case cases[] = {
        {"before the periods", call.arg(u"wiz.init.select.kontrah"_s, QString(), QString(), QString(), QString(), QString()),
         u"Najpierw podaj okresy kompensaty."_s},
        {"a day that does not exist", call.arg(u"wiz.init.date"_s, QString(), u"2024-02-30"_s, today, month, today),
         u"Podaj wszystkie daty okresów kompensaty."_s},
        {"a date with SQL", call.arg(u"wiz.init.date"_s, QString(), u"2024-01-01'' OR ''1"_s, today, month, today),
         u"Podaj wszystkie daty okresów kompensaty."_s},
        {"a period backwards", call.arg(u"wiz.init.date"_s, QString(), today, month, month, today),
         u"Początek okresu nie może być późniejszy niż jego koniec."_s},
        {"the periods", call.arg(u"wiz.init.date"_s, QString(), today, today, month, today), QString()},
        {"an unknown key", call.arg(u"DROP"_s, u"{K1}"_s, QString(), QString(), QString(), QString()),
         u"zelto_Kompensata3Tool: nieznana akcja."_s},
        {"a quoted GUID", call.arg(u"prepare.zwroty.kontrahenta"_s, u"{K1}'' OR ''1''=''1"_s, QString(), QString(),
                                   QString(), QString()),
         u"Niepoprawny identyfikator."_s},
        {"an unplanned correction", call.arg(u"wiz.build.doc"_s, u"{NIE}"_s, QString(), QString(), QString(), QString()),
         u"Nie ma takiej zaplanowanej korekty."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refused([&] { station->ExecuteDirect(c.sql); }), c.refusal);
    }
    auto anonymous = SuiteProgramAccount::Connect(ConnectionParams(), RoleUser());
    EXPECT_EQ(refused([&] { anonymous->ExecuteDirect(call.arg(u"wiz.init.date"_s, QString(), today, today, month, today)); }),
              u"Brak zalogowanej sesji programu na tym połączeniu."_s);

    // The station's own plan: another group's invoice, an existing
    // document's GUID, a return and an invoice of two plans in one, and the
    // whole invoice asked for.
    const QString plan = u"INSERT INTO _kmp3_plan (NewNgGUID, kontr, zwr, mag, inv, pos, goods, ilosc) VALUES "_s;
    station->ExecuteDirect(call.arg(u"prepare.zwroty.kontrahenta"_s, u"{K9}"_s, QString(), QString(), QString(), QString()));
    station->ExecuteDirect(plan + u"('{A1}', '{K1}', '{ZW}', 1, '{OBCA}', '{OBCA}-1', '{T1}', 50), "
                                  "('{FV1}', '{K1}', '{ZW}', 1, '{FV1}', '{FV1}-1', '{T1}', 1), "
                                  "('{A2}', '{K1}', '{ZW}', 1, '{FV1}', '{FV1}-1', '{T1}', 1), "
                                  "('{A2}', '{K1}', '{ZW}', 1, '{FV2}', '{FV2}-1', '{T1}', 1), "
                                  "('{A3}', '{K1}', '{ZW}', 1, '{FV1}', '{FV1}-1', '{T1}', 100)"_s);
    const QString build = call.arg(u"wiz.build.doc"_s, u"%1"_s, QString(), QString(), QString(), QString());
    EXPECT_EQ(refused([&] { station->ExecuteDirect(build.arg(u"{A1}"_s)); }),
              u"Nie ma już zwrotu albo dokumentu sprzedaży tej korekty albo nie masz do nich dostępu."_s);
    EXPECT_EQ(refused([&] { station->ExecuteDirect(build.arg(u"{FV1}"_s)); }), u"Ta korekta została już utworzona."_s);
    EXPECT_EQ(refused([&] { station->ExecuteDirect(build.arg(u"{A2}"_s)); }), u"Nie ma takiej zaplanowanej korekty."_s);
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_EQ(refused([&] { station->ExecuteDirect(build.arg(u"{A3}"_s)); }),
              u"Korekt nie tworzy się wewnątrz otwartej transakcji."_s);
    station->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng WHERE korektatytulem = 'Kompensata zwrotów'"_s), 0);
    ASSERT_EQ(refused([&] { station->ExecuteDirect(build.arg(u"{A3}"_s)); }), QString());
    EXPECT_EQ(madeForReturn(), u"{FV1}|-3|-30"_s) << "at most what the invoice holds";

    // Two stations plan the same return; the second finds it given back.
    auto other = loggedStation();
    other->ExecuteDirect(call.arg(u"wiz.init.date"_s, QString(), today, today, month, today));
    station->ExecuteDirect(u"DROP TEMPORARY TABLE _kmp3_plan"_s);
    QStringList mine, theirs;
    for (TSQLConnection *c : {station.get(), other.get()})
        c->ExecuteDirect(call.arg(u"prepare.zwroty.kontrahenta"_s, u"{K1}"_s, QString(), QString(), QString(), QString()));
    for (auto &[c, got] : {std::pair{station.get(), &mine}, std::pair{other.get(), &theirs}}) {
        auto r = c->ExecuteQuery(call.arg(u"wiz.select.NewNgGUID.doc"_s, u"{K1}"_s, QString(), QString(), QString(), QString()));
        for (int i = 0; r && i < r->RowCount(); ++i)
            *got << VarToStr(r->Value(i, 0));
    }
    ASSERT_EQ(mine.size(), 1);
    ASSERT_EQ(theirs.size(), 1);
    EXPECT_NE(mine, theirs);
    auto first = station->ExecuteQuery(build.arg(mine[0]));
    auto second = other->ExecuteQuery(build.arg(theirs[0]));
    ASSERT_TRUE(first && first->RowCount() == 1 && second && second->RowCount() == 1);
    EXPECT_NE(VarToStr(first->Value(0, 0)), QString());
    EXPECT_EQ(VarToStr(second->Value(0, 0)), QString()) << "nothing left to give back";
    EXPECT_EQ(madeForReturn(), u"{FV1}|-3|-30,{FV2}|-3|-36"_s);
}

// A station killed while its compensation's correction is being saved (the
// save waiting for the stock rows) leaves no correction, no position of it
// and the stock as it was; its edit copy goes with the sessions' sweep when
// the session has ended, and the next try makes the correction once.
TEST_F(ReturnCorrectionServer, AKilledCompensationLeavesNoHalfCorrection)
{
    const QString call = u"CALL zelto_Kompensata3Tool('%1', '%2', '%3', '%4', '%5', '%6')"_s;
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    const QString sales = QDate::currentDate().addDays(-15).toString(u"yyyy-MM-dd"_s);
    const QString made = u"SELECT COUNT(*) FROM opng WHERE korektatytulem = 'Kompensata zwrotów'"_s;
    const QString stock = u"SELECT GROUP_CONCAT(CAST(ilosc AS DOUBLE) ORDER BY IdnTowr, Magazyn) FROM TowrPo"_s;
    const QString stockBefore = value(stock);
    auto victim = loggedStation();
    victim->ExecuteDirect(call.arg(u"wiz.init.date"_s, QString(), today, today, sales, today));
    victim->ExecuteDirect(call.arg(u"prepare.zwroty.kontrahenta"_s, u"{K1}"_s, QString(), QString(), QString(), QString()));
    const auto planned =
        victim->ExecuteQuery(call.arg(u"wiz.select.NewNgGUID.doc"_s, u"{K1}"_s, QString(), QString(), QString(), QString()));
    ASSERT_TRUE(planned && planned->RowCount() == 1);
    const QString guid = VarToStr(planned->Value(0, 0));
    const quint64 victimId = victim->ConnectionId();
    EXPECT_TRUE(KillWhileItWaitsFor(u"TowrPo"_s, victimId, [&] {
        victim->ExecuteQuery(call.arg(u"wiz.build.doc"_s, guid, QString(), QString(), QString(), QString()));
    })) << "the correction's save never reached the stock rows";
    EXPECT_EQ(count(made), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oppo WHERE GUID_orig = '{ZW}' OR GUIDNg = '%1'"_s.arg(guid)), 0);
    EXPECT_EQ(value(stock), stockBefore);
    // The killed session's edit copy goes with the sessions' sweep once the
    // session has ended (here: idle past the limit).
    admin->ExecuteDirect(u"UPDATE `%1_auth`._db_logons SET last_seen = last_seen - INTERVAL 1 DAY "
                         "WHERE connection_id = %2"_s.arg(Db().Name()).arg(victimId));
    admin->ExecuteDirect(u"CALL _ng_e_sweep()"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng_e"_s), 0);

    const QDate day = QDate::currentDate();
    Kompensata3::InitDates({day, day, day.addDays(-15), day});
    EXPECT_EQ(Kompensata3::CreateFor(u"{K1}"_s).size(), 1);
    EXPECT_EQ(count(made), 1);
    EXPECT_EQ(madeForReturn(), u"{FV2}|-3|-36"_s);
}

// ---------------------------------------------------------------- VAT-rate corrections

// The positions of a document the user sees whose rate (after the
// corrections before) is not their goods card's get that rate at the same
// quantity and net. The correction's VAT table is what the document holds
// after it minus what it held before, rate by rate: the net taken off at
// the old rate and put on at the new one, so its VAT is the rates'
// difference; the stock does not move. Done once: a second call finds the
// rates right. A run over several documents says what became of each,
// refusals included.
TEST_F(ReturnCorrectionServer, AVatRateCorrectionMovesTheNetFromTheOldRateToTheNew)
{
    // Each rate correction: "corrected|kind|rate was|rate|quantity|net|VAT|gross|corrected position" per position.
    const QString rateCorrections =
        u"SELECT GROUP_CONCAT(CONCAT_WS('|', n.korektaGUID, n.rodzaj, p.idnvat_Bylo, p.idnvat, CAST(p.ilosc AS DOUBLE), "
        "CAST(p.wartnet AS DOUBLE), CAST(p.wartvat AS DOUBLE), CAST(p.wartbrt AS DOUBLE), p.GUIDKorPO) ORDER BY "
        "n.korektaGUID) FROM opng n JOIN oppo p ON p.GUIDNg = n.GUID WHERE n.korektatytulem = 'Korekta stawki VAT' "
        "AND n.deleted = 0"_s;
    // Its header: "numbered|group|warehouse|net|VAT|gross", then the VAT
    // table's columns of rate 15 (23 %) and rate 16 (8 %): net, VAT, gross.
    const QString header =
        u"SELECT CONCAT_WS('|', nrdokfin <> '', ugrpGUID, domagazynu, CAST(netto AS DOUBLE), CAST(vat AS DOUBLE), "
        "CAST(brutto AS DOUBLE), CAST(tabwartnetto10 AS DOUBLE), CAST(tabwartvat10 AS DOUBLE), "
        "CAST(tabwartbrutto10 AS DOUBLE), CAST(tabwartnetto11 AS DOUBLE), CAST(tabwartvat11 AS DOUBLE), "
        "CAST(tabwartbrutto11 AS DOUBLE)) FROM opng WHERE korektatytulem = 'Korekta stawki VAT' AND korektaGUID = '%1'"_s;
    const QString agree = u"stawki VAT zgodne z kartoteką towarów, korekty nie utworzono."_s;
    // The stock: the goods' quantities and the movements that move any.
    const QString stock = u"SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CAST(ilosc AS DOUBLE) ORDER BY IdnTowr) FROM TowrPo), "
                          "(SELECT COUNT(*) FROM oppo_mag WHERE ilosc <> 0))"_s;
    const QString stockBefore = value(stock);
    EXPECT_EQ(VatRateCorrection::CreateFor(u"{FV1}"_s), agree);
    // Milk now at 8 %.
    admin->ExecuteDirect(u"UPDATE TowrNg SET vat = 16 WHERE GUID = '{T1}'"_s);
    const QString made = VatRateCorrection::CreateFor(u"{FV1}"_s);
    EXPECT_TRUE(made.startsWith(u"utworzono korektę "_s) && made.endsWith(u", pozycji: 1."_s)) << made.toStdString();
    EXPECT_EQ(value(rateCorrections), u"{FV1}|3|15|16|0|0|-4.5|-4.5|{FV1}-1"_s) << "30 net: 2.40 at 8 % for 6.90 at 23 %";
    EXPECT_EQ(value(header.arg(u"{FV1}"_s)), u"1|{SKLEP}|1|0|-4.5|-4.5|-30|-6.9|-36.9|30|2.4|32.4"_s);
    EXPECT_EQ(value(stock), stockBefore) << "a rate moves no goods";
    EXPECT_EQ(VatRateCorrection::CreateFor(u"{FV1}"_s), agree);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng_e"_s), 0) << "no edit copy stays behind";

    // Several documents: the later invoice as its correction left it (3 of
    // milk, 36 net, 8.28 VAT), another group's invoice and a correction,
    // which no kind corrects.
    const QString notThere =
        u"Nie ma takiego dokumentu, nie masz do niego dostępu albo jego rodzaju nie koryguje się."_s;
    const QStringList lines = VatRateCorrection::CreateForDocuments(
        {{u"{FV2}"_s, u"FV 2/A"_s}, {u"{OBCA}"_s, u"FV 9/B"_s}, {u"{KOR}"_s, u"FK 1/A"_s}});
    ASSERT_EQ(lines.size(), 4) << lines.join(u"\n"_s).toStdString();
    EXPECT_TRUE(lines[0].startsWith(u"Dokument numer FV 2/A utworzono korektę "_s)) << lines[0].toStdString();
    EXPECT_EQ(lines[1], u"! Dokument numer FV 9/B "_s + notThere);
    EXPECT_EQ(lines[2], u"! Dokument numer FK 1/A "_s + notThere);
    EXPECT_EQ(lines[3], VatRateCorrection::Finished);
    EXPECT_EQ(value(rateCorrections),
              u"{FV1}|3|15|16|0|0|-4.5|-4.5|{FV1}-1,{FV2}|3|15|16|0|0|-5.4|-5.4|{FV2}-1"_s);
    EXPECT_EQ(value(header.arg(u"{FV2}"_s)), u"1|{SKLEP}|1|0|-5.4|-5.4|-36|-8.28|-44.28|36|2.88|38.88"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng WHERE korektaGUID = '{OBCA}'"_s), 0);
    EXPECT_EQ(value(stock), stockBefore);

    // The register's row of the correction as the user's station reads it:
    // its rates' columns as stored.
    const QString correction = value(u"SELECT GUID FROM opng WHERE korektaGUID = '{FV2}' "
                                     "AND korektatytulem = 'Korekta stawki VAT'"_s);
    auto row = station->ExecuteQuery(
        u"SELECT CONCAT_WS('|', CAST(netto AS DOUBLE), CAST(vat AS DOUBLE), CAST(tabwartnetto10 AS DOUBLE), "
        "CAST(tabwartvat10 AS DOUBLE), CAST(tabwartnetto11 AS DOUBLE), CAST(tabwartvat11 AS DOUBLE)) "
        "FROM v_opng_rejestr WHERE GUID = '%1'"_s.arg(correction));
    ASSERT_TRUE(row && row->RowCount() == 1);
    EXPECT_EQ(VarToStr(row->Value(0, 0)), u"0|-5.4|-36|-8.28|36|2.88"_s);
}

// As an attacker: hostile arguments, no session, an open transaction,
// temporary tables named as the routine's work table and the goods, two
// stations at once.
TEST_F(ReturnCorrectionServer, AVatRateCorrectionRefusesWhatTheCallerMayNotDo)
{
    admin->ExecuteDirect(u"UPDATE TowrNg SET vat = 16 WHERE GUID = '{T1}'"_s);
    const QString call = u"CALL zelto_Brennik_dodatkowe_1('%1', '%2', '', '', '', '', '')"_s;
    struct Case {
        const char *name;
        QString action, guid, refusal;
    };
    const QString notThere =
        u"Nie ma takiego dokumentu, nie masz do niego dostępu albo jego rodzaju nie koryguje się."_s;
    const Case cases[] = {
        {"a quoted GUID", VatRateCorrection::KeyCreate, u"{FV1}'' OR ''1''=''1"_s,
         u"Niepoprawny identyfikator dokumentu."_s},
        {"an unknown action", u"DROP"_s, u"{FV1}"_s, u"zelto_Brennik_dodatkowe_1: nieznana akcja."_s},
        {"a draft", VatRateCorrection::KeyCreate, u"{FV1}"_s, notThere},
    };
    admin->ExecuteDirect(u"UPDATE opng SET tymczasowa = 1 WHERE GUID = '{FV1}'"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refused([&] { station->ExecuteQuery(call.arg(c.action, c.guid)); }), c.refusal);
    }
    admin->ExecuteDirect(u"UPDATE opng SET tymczasowa = 0 WHERE GUID = '{FV1}'"_s);
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_EQ(refused([] { VatRateCorrection::CreateFor(u"{FV1}"_s); }),
              u"Korekt nie tworzy się wewnątrz otwartej transakcji."_s);
    station->ExecuteDirect(u"ROLLBACK"_s);
    auto anonymous = SuiteProgramAccount::Connect(ConnectionParams(), RoleUser());
    EXPECT_EQ(refused([&] { anonymous->ExecuteQuery(call.arg(VatRateCorrection::KeyCreate, u"{FV1}"_s)); }),
              u"Brak zalogowanej sesji programu na tym połączeniu."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng WHERE korektatytulem = 'Korekta stawki VAT'"_s), 0);
    // The station's own tables: a work list naming another group's invoice's
    // position at another rate, goods at another rate.
    for (const char *sql : {"CREATE TEMPORARY TABLE _zkz_doc (pos VARCHAR(38), ilosc DOUBLE, vat INT)",
                            "INSERT INTO _zkz_doc VALUES ('{OBCA}-1', 5, 2)",
                            "CREATE TEMPORARY TABLE TowrNg (GUID VARCHAR(38), vat INT)",
                            "INSERT INTO TowrNg VALUES ('{T1}', 2)"})
        station->ExecuteDirect(QString::fromLatin1(sql));

    // Two stations at once: one correction.
    auto other = loggedStation();
    QString otherAnswer;
    std::thread second([&] {
        const QString text = refused([&] {
            auto r = other->ExecuteQuery(call.arg(VatRateCorrection::KeyCreate, u"{FV1}"_s));
            otherAnswer = r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
        });
        if (!text.isEmpty())
            otherAnswer = text;
    });
    QString mine;
    const QString mineRefused = refused([&] { mine = VatRateCorrection::CreateFor(u"{FV1}"_s); });
    second.join();
    EXPECT_TRUE(mine.startsWith(u"utworzono"_s) != otherAnswer.startsWith(u"utworzono"_s))
        << mine.toStdString() << mineRefused.toStdString() << otherAnswer.toStdString();
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(CONCAT_WS('|', p.GUIDKorPO, p.idnvat, CAST(p.wartvat AS DOUBLE), "
                    "CAST(n.tabwartvat10 AS DOUBLE), CAST(n.tabwartvat11 AS DOUBLE))) FROM opng n "
                    "JOIN oppo p ON p.GUIDNg = n.GUID WHERE n.korektatytulem = 'Korekta stawki VAT'"_s),
              u"{FV1}-1|16|-4.5|-6.9|2.4"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oppo WHERE GUIDKorPO = '{OBCA}-1'"_s), 0);
}

}   // namespace
