// The application data module against the server: the version message, the
// VAT rates and the users list it reads at start-up.

#include "tests/logon/LogonSuite.h"

#include "sorvan/AreaServices.h"
#include "sorvan/D_Sorvan.h"
#include "sorvan/VersionCheck.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "db/ClientDataSet.h"
#include "tests/support/FakeServices.h"

#include <QScopeGuard>

class ApplicationModule : public LogonSuite {
protected:
    void SetUp() override
    {
        conn = AdminConnection();
        work = std::make_shared<TSqlWork>();
        work->SetConnectionIfSQL(conn.get());
        SetConnectSupport(work);
    }
    void TearDown() override { SetConnectSupport(nullptr); }

    FakeServicesScope services;
    std::unique_ptr<TSQLConnection> conn;
    std::shared_ptr<TSqlWork> work;
};

TEST_F(ApplicationModule, TheDatabaseVersionIsCheckedAndAnUnreadableOneIsUnknown)
{
    EXPECT_EQ(GetDatabaseVersion(*conn), RequiredDatabaseVersion);
    EXPECT_EQ(DatabaseVersionMessage(RequiredDatabaseVersion), QString());
    EXPECT_EQ(DatabaseVersionMessage(67),
              QStringLiteral("Baza danych jest w wersji 67.\rPotrzebna jest uaktualizacja do wersji 68."));
    conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE wersja (nr VARCHAR(10))"));
    EXPECT_EQ(GetDatabaseVersion(*conn), -1) << "no row";
    conn->ExecuteDirect(QStringLiteral("INSERT INTO wersja VALUES ('abc')"));
    EXPECT_EQ(GetDatabaseVersion(*conn), -1) << "not a number";
    conn->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE wersja"));
    conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE wersja (id INT)"));
    EXPECT_EQ(GetDatabaseVersion(*conn), -1) << "no column";
    conn->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE wersja"));
    EXPECT_TRUE(DatabaseVersionMessage(-1).startsWith(QStringLiteral("Nie udało się odczytać wersji bazy danych.")));
}

TEST_F(ApplicationModule, TheVatRatesComeFromTheServerInTheirOrder)
{
    TDSorvan module;
    module.LoadVatRates();
    EXPECT_EQ(module.DefaultIdVat, 15);
    QStringList shown;
    TClientDataSet *vat = module.cdsVat();
    for (vat->First(); !vat->Eof(); vat->Next())
        shown << vat->FieldByName(QStringLiteral("Opis"))->AsString();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("23 %"), QStringLiteral("8 %"), QStringLiteral("5%"),
                                  QStringLiteral("0 %"), QStringLiteral("Zwolniony"), QStringLiteral("Bez odlicze"),
                                  QStringLiteral("Rozlicza na")}));
    // The built-in table takes the server's names and flags.
    conn->ExecuteDirect(QStringLiteral("UPDATE erp_vat SET name = 'Stawka 8% (obniżona, usługi)', visible = 0 WHERE ID = 16"));
    auto restore = qScopeGuard([this] {
        conn->ExecuteDirect(QStringLiteral("UPDATE erp_vat SET name = 'Stawka 8%', visible = 1 WHERE ID = 16"));
    });
    module.LoadVatRates();
    const auto &rates = BuiltInVatRates();
    const auto eight = std::find_if(rates.begin(), rates.end(), [](const TVatRateEntry &e) { return e.Id == 16; });
    ASSERT_NE(eight, rates.end());
    EXPECT_EQ(eight->Name, QStringLiteral("Stawka 8% (obniżona, usłu")) << "25 characters at most";
    EXPECT_FALSE(eight->Visible);
    EXPECT_EQ(eight->Rate, Currency::FromDouble(0.08));
}
