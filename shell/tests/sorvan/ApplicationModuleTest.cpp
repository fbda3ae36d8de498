// The application data module against the server: the version message, the
// VAT rates and the users list it reads at start-up.

#include "tests/logon/LogonSuite.h"

#include "sorvan/windows/ApplicationSupport_Sorvan.h"
#include "sorvan/AreaServices.h"
#include "sorvan/D_Sorvan.h"
#include "sorvan/OwnerApp.h"
#include "sorvan/OwnerInfo.h"
#include "sorvan/VersionCheck.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "db/ClientDataSet.h"
#include "settings/D_RegKelt.h"
#include "settings/RegistryWin.h"
#include "support/FakeServices.h"
#include "support/MemoryRegistry.h"

#include <QScopeGuard>

namespace {
}   // namespace

// Each test gets an administrator connection wrapped in a real TSqlWork, which is installed as the
// connect service. The objects under test are built without a connection and reach the server
// through that service. Failing reads are staged with temporary tables, which only this connection
// sees, while tests that alter shared rates, archive tables or history rows undo this with scope
// guards. The company data are written to the settings store first and then read by TOwnerApp or
// copied into the station records.
class ApplicationModule : public LogonSuite {
protected:
    void SetUp() override
    {
        conn = AdminConnection();
        work = std::make_shared<TSqlWork>();
        work->SetConnectionIfSQL(conn.get());
        Services::Install<IConnectSupport>(work);
    }
    // Runs before the members are destroyed, so the installed service never outlives the
    // connection it points to.
    void TearDown() override { Services::Install<IConnectSupport>(nullptr); }

    FakeServicesScope services;
    std::unique_ptr<TSQLConnection> conn;
    std::shared_ptr<TSqlWork> work;
};

TEST_F(ApplicationModule, TheDatabaseVersionIsCheckedAndAnUnreadableOneIsUnknown)
{
    EXPECT_EQ(GetDatabaseVersion(*conn), RequiredDatabaseVersion);
    EXPECT_EQ(DatabaseVersionMessage(RequiredDatabaseVersion), QString());
    // One below the required version. The text names both numbers, so a raised requirement changes
    // this expectation as well.
    EXPECT_EQ(DatabaseVersionMessage(67),
              QStringLiteral("Baza danych jest w wersji 67.\rPotrzebna jest uaktualizacja do wersji 68."));
    // The temporary table hides the real wersja on this connection only, so nothing has to be
    // restored for others.
    conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE wersja (nr VARCHAR(10))"));
    EXPECT_EQ(GetDatabaseVersion(*conn), -1) << "no row";
    conn->ExecuteDirect(QStringLiteral("INSERT INTO wersja VALUES ('abc')"));
    EXPECT_EQ(GetDatabaseVersion(*conn), -1) << "not a number";
    // The next case needs a table with other columns. With TEMPORARY in the statement, the real
    // table cannot be dropped by it.
    conn->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE wersja"));
    conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE wersja (id INT)"));
    EXPECT_EQ(GetDatabaseVersion(*conn), -1) << "no column";
    conn->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE wersja"));
    // The value -1 stands for "could not be read" and gets a message of its own, not one that
    // speaks of version -1.
    EXPECT_TRUE(DatabaseVersionMessage(-1).startsWith(QStringLiteral("Nie udało się odczytać wersji bazy danych.")));
}

TEST_F(ApplicationModule, TheVatRatesComeFromTheServerInTheirOrder)
{
    TDSorvan module;
    module.LoadVatRates();
    EXPECT_EQ(module.DefaultIdVat, 15);
    QStringList shown;
    TClientDataSet *vat = module.cdsVat();
    // Walks the set in its own order, since the order of the rates is part of what is compared.
    for (vat->First(); !vat->Eof(); vat->Next())
        shown << vat->FieldByName(QStringLiteral("Opis"))->AsString();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("23 %"), QStringLiteral("8 %"), QStringLiteral("5%"),
                                  QStringLiteral("0 %"), QStringLiteral("Zwolniony"), QStringLiteral("Bez odlicze"),
                                  QStringLiteral("Rozlicza na")}));
    // The built-in table takes the server's names and flags.
    conn->ExecuteDirect(QStringLiteral("UPDATE erp_vat SET name = 'Stawka 8% (obniżona, usługi)', visible = 0 WHERE ID = 16"));
    // The rate lies in the real table, which other tests read, so its name and flag are put back
    // even when an assertion leaves early.
    auto restore = qScopeGuard([this] {
        conn->ExecuteDirect(QStringLiteral("UPDATE erp_vat SET name = 'Stawka 8%', visible = 1 WHERE ID = 16"));
    });
    module.LoadVatRates();
    const auto &rates = BuiltInVatRates();
    const auto eight = std::find_if(rates.begin(), rates.end(), [](const TVatRateEntry &e) { return e.Id == 16; });
    // Has to stop the test here, because the lines below dereference the iterator.
    ASSERT_NE(eight, rates.end());
    // The server's name has 28 characters and loses the last three, "gi)". Characters are counted
    // and not bytes, so ż and ł count as one each.
    EXPECT_EQ(eight->Name, QStringLiteral("Stawka 8% (obniżona, usłu")) << "25 characters at most";
    EXPECT_FALSE(eight->Visible);
    // The update changed only the name and the flag, and the rate must not move with them.
    EXPECT_EQ(eight->Rate, Currency::FromDouble(0.08));
}

TEST_F(ApplicationModule, TheCompanyDataNameTheKeysThatDisagree)
{
    TDRegKelt store;
    const QString firm = QStringLiteral("DaneFirmy"), owner = QStringLiteral("Owner");
    conn->ExecuteDirect(QStringLiteral("INSERT INTO Miasta (idn, NazwaMiasta) VALUES (7, 'Gdańsk') "
                                       "ON DUPLICATE KEY UPDATE NazwaMiasta = VALUES(NazwaMiasta)"));
    // The same facts are kept in two groups under partly different keys: Pelna_nazwa pairs with
    // Name, Kod_poczt with Code and REGON with Regon. LoadFromSettings compares the pairs.
    store.WriteString(QStringLiteral("Pelna_nazwa"), QStringLiteral("Tarnik Sp. z o.o."), firm, 1);
    store.WriteString(QStringLiteral("Ulica"), QStringLiteral("Długa 1"), firm, 1);
    store.WriteString(QStringLiteral("Kod_poczt"), QStringLiteral("80-001"), firm, 1);
    // In this group the town is a number, in the other it is text under the same key. The two can
    // be compared only after the number is turned into a name.
    store.WriteInteger(QStringLiteral("Miasto"), 7, firm, 1);
    store.WriteString(QStringLiteral("NIP"), QStringLiteral("725-000-00-00"), firm, 1);
    store.WriteString(QStringLiteral("REGON"), QStringLiteral("123456785"), firm, 1);
    store.WriteString(QStringLiteral("Name"), QStringLiteral("Tarnik Sp. z o.o."), owner, 1);
    store.WriteString(QStringLiteral("Code"), QStringLiteral("80-001"), owner, 1);
    store.WriteString(QStringLiteral("Miasto"), QStringLiteral("GDAŃSK"), owner, 1);
    store.WriteString(QStringLiteral("Regon"), QStringLiteral("123456785"), owner, 1);
    store.WriteString(QStringLiteral("NIP"), QStringLiteral("725-000-00-00"), owner, 1);

    TOwnerApp app;
    // Stands in for the lookup of towns: 7 gives "Gdańsk", any other number an empty name.
    auto city = [](int n) { return n == 7 ? QStringLiteral("Gdańsk") : QString(); };
    EXPECT_EQ(app.LoadFromSettings(&store, city), QString()) << "the town compared without case";
    // The block shows "Gdańsk", the spelling found by number, and not the "GDAŃSK" of the other
    // group.
    EXPECT_EQ(app.GetAddressBlock(false), QStringLiteral("Tarnik Sp. z o.o. Długa 1 ,80-001 Gdańsk 725-000-00-00 123456785"));
    // The dashes are removed, which leaves the ten digits.
    EXPECT_EQ(app.GetNipDigits(), QStringLiteral("7250000000"));
    EXPECT_EQ(app.GetNipRegonLine(), QStringLiteral("Nip: 725-000-00-00 Regon: 123456785"));

    // Two of the pairs now disagree, the name and the last digit of the NIP. The town still
    // differs only in case and must stay out of the warning.
    store.WriteString(QStringLiteral("Name"), QStringLiteral("Tarnik"), owner, 1);
    store.WriteString(QStringLiteral("NIP"), QStringLiteral("725-000-00-01"), owner, 1);
    const QString warning = app.LoadFromSettings(&store, city);
    // The entry for the name quotes both keys because they differ between the groups. The NIP has
    // the same key in both and is named once.
    EXPECT_EQ(warning, QStringLiteral("Prosimy poprawić następujące pola w danych firmy:\"Nazwa firmy\" (klucz \"Name\" "
                                      "i \"Pelna_nazwa\" muszą być takie same) \r\"NIP firmy\" \rBez poprawienia "
                                      "powyższych niezgodności program może nieprawidłowo prezentować dane firmowe."));
}

// The demo firm's data: the town only as the older key's text (no town
// number among the firm's keys) and no older REGON key. Nothing disagrees:
// the town is the older key's, and no correction is asked for.
TEST_F(ApplicationModule, AKeyOneGroupDoesNotHoldDisagreesWithNothing)
{
    TDRegKelt store;
    const QString owner = QStringLiteral("Owner"), firm = QStringLiteral("DaneFirmy");
    // The suite's store: no town number, no older REGON, no telephones.
    conn->ExecuteDirect(QStringLiteral("DELETE FROM IReg"));
    // The rows were deleted directly in the table, so the store has to read again before it
    // forgets the values it loaded earlier.
    store.Reload();
    store.WriteString(QStringLiteral("Pelna_nazwa"), QStringLiteral("Tarnik Demo Sp. z o.o."), firm, 1);
    store.WriteString(QStringLiteral("Kod_poczt"), QStringLiteral("33-100"), firm, 1);
    store.WriteString(QStringLiteral("NIP"), QStringLiteral("8730001246"), firm, 1);
    store.WriteString(QStringLiteral("REGON"), QStringLiteral("123456785"), firm, 1);
    store.WriteString(QStringLiteral("Name"), QStringLiteral("Tarnik Demo Sp. z o.o."), owner, 1);
    store.WriteString(QStringLiteral("Code"), QStringLiteral("33-100"), owner, 1);
    store.WriteString(QStringLiteral("Miasto"), QStringLiteral("Tarnów"), owner, 1);
    store.WriteString(QStringLiteral("NIP"), QStringLiteral("8730001246"), owner, 1);
    TOwnerApp app;
    // No number gives a town here, so the name can come only from the text in the Owner group.
    const auto city = [](int) { return QString(); };
    EXPECT_EQ(app.LoadFromSettings(&store, city), QString());
    EXPECT_EQ(app.City, QStringLiteral("Tarnów"));
    // Only one of the groups holds this value. It is taken as it is and not reported as differing
    // from a missing one.
    EXPECT_EQ(app.REGON, QStringLiteral("123456785"));
    // Read again (every reload of the settings does): still nothing.
    EXPECT_EQ(app.LoadFromSettings(&store, city), QString());
    // A real disagreement is still told.
    store.WriteString(QStringLiteral("NIP"), QStringLiteral("8730001247"), owner, 1);
    // The NIP now ends in 7 in one group and in 6 in the other. Both are present, so the
    // difference counts.
    EXPECT_TRUE(app.LoadFromSettings(&store, city).contains(QStringLiteral("\"NIP firmy\"")));
}

TEST_F(ApplicationModule, StationRecordsTakeTheRegistryOnlyWhereItHasValues)
{
    TDRegKelt store;
    store.WriteString(QStringLiteral("Nazwa systemu"), QStringLiteral("Tarnik"), QString(), 1);
    store.WriteString(QStringLiteral("Place"), QStringLiteral("Gdańsk"), QString(), 1);
    // Not the same thing as the registry value of this name below: the setting becomes the branch
    // number, the payroll registry value becomes the branch name.
    store.WriteInteger(QStringLiteral("Oddzial"), 3, QString(), 1);
    TMemoryRegistry registry;
    const auto set = [&registry](const QString &key, const char *name, const QString &value) {
        registry.WriteString(HKEY_CURRENT_USER, key, QString::fromLatin1(name), value);
    };
    set(SorvanInfoKey, "PelnaNazwa", QStringLiteral("Tarnik Sp. z o.o."));
    set(SorvanInfoKey, "Ulica", QStringLiteral("Długa"));
    set(SorvanInfoKey, "NazwaFirmy", QStringLiteral("Tarnik stacja"));
    set(PayrollInfoKey, "Oddzial", QStringLiteral("Oddział Gdynia"));
    TOwnerApp owner;
    // The name is meant to be replaced by the station's NazwaFirmy. The NIP has no registry value
    // and has to stay.
    owner.Name = QStringLiteral("Tarnik z ustawień");
    owner.NIP = QStringLiteral("725-000-00-00");
    // The day is passed in as a fixed value, so the result does not depend on the clock.
    const TDateTime today = QDateTimeToDateTime(QDateTime(QDate(2026, 12, 14), QTime()));
    CopyOwnerInfo(&store, &registry, owner, today);
    // A reference to the shared record, so the second CopyOwnerInfo below shows through the same
    // variable.
    TSorvanInfo &s = SorvanInfo();
    EXPECT_EQ(s.SystemName, QStringLiteral("Tarnik"));
    EXPECT_EQ(s.Place, QStringLiteral("Gdańsk")) << "no registry value: the setting stays";
    EXPECT_EQ(s.Date, today) << "no working date in the settings: today";
    EXPECT_EQ(s.TagColor, 255);
    EXPECT_EQ(s.BranchNo, 3);
    EXPECT_EQ(s.FullName, QStringLiteral("Tarnik Sp. z o.o."));
    EXPECT_EQ(s.PayrollBranchName, QStringLiteral("Oddział Gdynia"));
    EXPECT_EQ(OwnerInfo().Name, QStringLiteral("Tarnik stacja")) << "the station's company name replaces the setting";
    EXPECT_EQ(OwnerInfo().NIP, QStringLiteral("725-000-00-00"));

    // A second reading: empty registry values keep the last ones, the
    // payroll program's values follow its registry, the earlier values are
    // kept apart.
    set(SorvanInfoKey, "Miejsce wystawienia", QStringLiteral("Sopot"));
    set(SorvanInfoKey, "PelnaNazwa", QString());
    set(SorvanInfoKey, "Ulica", QStringLiteral("Krótka"));
    set(PayrollInfoKey, "Oddzial", QString());
    // The two groups treat an empty value differently: an empty PelnaNazwa leaves the full name of
    // the first reading, while an empty payroll Oddzial clears the branch name.
    CopyOwnerInfo(&store, &registry, owner, today);
    EXPECT_EQ(s.Place, QStringLiteral("Sopot"));
    EXPECT_EQ(s.FullName, QStringLiteral("Tarnik Sp. z o.o."));
    EXPECT_EQ(s.Street, QStringLiteral("Krótka"));
    // Before holds the state of the previous reading: the street was "Długa" and is now "Krótka".
    EXPECT_EQ(s.Before.Street, QStringLiteral("Długa"));
    EXPECT_EQ(s.PayrollBranchName, QString());
}

TEST_F(ApplicationModule, ArchiveYearsComeFromTheArchiveTablesNames)
{
    // The year is taken from what follows "oppo" in the name. The second table also starts with a
    // digit there but is no number, and must give no entry.
    conn->ExecuteDirect(QStringLiteral("CREATE TABLE oppo2019 (idn INT)"));
    conn->ExecuteDirect(QStringLiteral("CREATE TABLE oppo2abc (idn INT)"));
    // These are real tables in the shared database, so they are dropped however the test ends.
    auto drop = qScopeGuard([this] { conn->ExecuteDirect(QStringLiteral("DROP TABLE oppo2019, oppo2abc")); });
    TDSorvan module;
    module.LoadArchiveTables();
    // The current period comes first with the year 0, which no archive table provides.
    EXPECT_EQ(module.ArchiveYears, (QList<QPair<QString, int>>{{QStringLiteral("<bieżący>"), 0},
                                                                {QStringLiteral("Rok 2019"), 2019}}));
}

TEST_F(ApplicationModule, TheDiagnosticTextIsTheReportOfThisConnection)
{
    TApplicationSupport_Sorvan support;
    const QString text = support.GetDiagnosticText(QStringLiteral("błąd"), QStringLiteral("tytuł"));
    // Counting, and not just searching, shows that the report is not put together twice.
    EXPECT_EQ(text.count(QStringLiteral("PROGRAM:\r\n")), 1);
    EXPECT_EQ(text.count(QStringLiteral("SQL:\r\n")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Nazwa bazy: %1\r\n").arg(Db().Name()))) << text.toStdString();
    // The literal 68 is the version the first test requires, so the two have to be raised
    // together.
    EXPECT_TRUE(text.contains(QStringLiteral("SQL Zmiany: 68\r\n"))) << text.toStdString();
}

TEST_F(ApplicationModule, HistoryRowsAreWrittenByTheFlushAndWhenTheModuleEnds)
{
    // Clears rows an interrupted run may have left, since the test counts rows and expects number
    // 16 to be missing at first.
    conn->ExecuteDirect(QStringLiteral("DELETE FROM historia WHERE sysid = 2000 AND subid IN (16, 17)"));
    auto clean = qScopeGuard(
        [this] { conn->ExecuteDirect(QStringLiteral("DELETE FROM historia WHERE sysid = 2000 AND subid IN (16, 17)")); });
    // A second connection sees what has really reached the table, independent of the module's own
    // data set.
    const auto other = AdminConnection();
    const QString history16 = QStringLiteral("SELECT history FROM historia WHERE sysid = 2000 AND subid = 16");
    {
        // The inner block ends the module's life before the last expectation, which checks what
        // its destruction writes.
        TDSorvan module;
        module.OpenHistory();
        TClientDataSet *h = module.cdsHistoria();
        ASSERT_TRUE(h && h->Active());
        module.FlushHistory();   // nothing pending: nothing happens
        // The text has a line break, Polish letters and quotes, which must pass through the
        // generated statement unchanged.
        h->AppendRecord({Variant(2000), Variant(16), Variant(QStringLiteral("Kowalski\nŻółć 'x'"))});
        EXPECT_EQ(Value(*other, history16), QString()) << "not written before the flush";
        // Written past the module, as another workstation would do. The open data set does not
        // know this row until it is read again.
        other->ExecuteDirect(QStringLiteral("INSERT INTO historia VALUES (2000, 17, 'z innej stacji')"));
        module.FlushHistory();
        EXPECT_EQ(Value(*other, history16), QStringLiteral("Kowalski\nŻółć 'x'"));
        EXPECT_EQ(h->RecordCount(), 2) << "the reread brings the other station's row";
        // The flush has reread the set, so the current record may be the other station's. The row
        // is searched by both key fields before it is edited.
        ASSERT_TRUE(h->Locate(QStringLiteral("sysid;subid"), VarArrayOf({Variant(2000), Variant(16)})));
        h->Edit();
        h->FieldByName(QStringLiteral("history"))->SetAsString(QStringLiteral("Nowak"));
        // Posted but not flushed on purpose, so the change is still pending when the block ends.
        h->Post();
    }
    EXPECT_EQ(Value(*other, history16), QStringLiteral("Nowak")) << "the end of the module writes what is pending";
}
