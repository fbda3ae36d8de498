/*
 * Gives each test known rows in the database and the services that the exports' code looks up. The
 * right is granted once for the suite; before each test the admin's connection clears and refills
 * the tables, and then the station is logged on and put behind the installed connection service.
 * Tests prepare and inspect rows through the admin's connection, while refused runs on the
 * station's, so the server judges the statement by the station's rights. TearDown takes the two
 * installed services out again.
 */
#pragma once
// The exports' server tests: a station of the program's role logged as Jan
// (groups {JAN} and {SKLEP}, level 4 on the warehouse documents' key), the
// firm's data, two counterparties, and the admin's connection to look.

#include "trade/registers/tests/ServerRights.h"
#include "trade/registers/tests/ProgramAccountSuite.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "core/Exceptions.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ScriptedScreenApplication.h"

#include "support/DatabaseSuite.h"
#include "support/FakeServices.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

class ExportsFixture : public ProgramAccountSuite<ExportsFixture> {
public:
    static QString AccountPrefix() { return u"ex_"_s; }
    // This hides the base's static function of the same name, so the base's has to be called here,
    // and first. The local admin is needed because no fixture object, and so no admin member,
    // exists yet.
    static void SetUpTestSuite()
    {
        ProgramAccountSuite::SetUpTestSuite();
        auto admin = adminConnection();
        GrantServerRight(*admin, Db().Name(), u"{JAN}"_s, u"opng|rodzaj|MG"_s, 4);
    }

protected:
    // The connection as a logged program session of the person.
    void logOn(TSQLConnection &c, const QString &person)
    {
        // Uses the admin member, so it can be called only after SetUp has opened that connection.
        SuiteProgramAccount::LogOn(*admin, Db().Name(), c, person, u""_s);
    }

    void SetUp() override
    {
        admin = adminConnection();
        // Only these tables are emptied for each test; a test that writes to others has to clear
        // its own rows there.
        for (const char *t : {"opng", "oppo", "log", "kontrah"})
            admin->ExecuteDirect(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
        // The path is unescaped twice, by C++ and then by the server's SQL: four backslashes here
        // are two in the statement and one in the stored path.
        admin->ExecuteDirect(u"DELETE FROM IReg WHERE IdPath = 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy'"_s);
        // The names carry quotes, ampersands and angle brackets, and the tax numbers dashes,
        // blanks or a country prefix, so exports have something to escape and normalise.
        for (const char *sql : {
                 "INSERT INTO IReg (GUID, IdPath, IdKey, Rok, IdVal, SecureLevel, ValueA) VALUES "
                 "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'Pelna_nazwa', 0, 0, 1, 'Tarnik & Syn <Sp. z o.o.>'),"
                 "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'Ulica', 0, 0, 1, 'ul. Przemysłowa 12'),"
                 "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'Kod_poczt', 0, 0, 1, '33-100'),"
                 "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'Miasto', 0, 0, 1, 'Tarnów'),"
                 "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'NIP', 0, 0, 1, '873-000-12-46')",
                 "INSERT INTO kontrah SET GUID = '{K1}', idn = 1, symbol = 'A-1', nazwa = 'Odbiorca \"Ala\" & <Kot>', "
                 "nip = 'PL 526 000 12 46', ulica = 'Długa 1', zipcode = '00-001', NazwaMiasta = 'Warszawa', vat = 0",
                 "INSERT INTO kontrah SET GUID = '{K2}', idn = 2, symbol = 'DE-2', nazwa = 'Kunde GmbH', "
                 "nip = 'DE123456789', IsoCountryCode = 'DE', vat = 1",
             })
            admin->ExecuteDirect(QString::fromUtf8(sql));
        station = roleConnection();
        logOn(*station, u"{JAN}"_s);
        work = std::make_shared<TSqlWork>();
        // The work object gets a plain pointer; the station member keeps the ownership.
        work->SetConnectionIfSQL(station.get());
        Services::Install<IConnectSupport>(work);
        Services::Install<TScreenApplication>(screen);
    }
    void TearDown() override
    {
        Services::Install<TScreenApplication>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
    }

    void exec(const QString &sql) { admin->ExecuteDirect(sql); }
    QString value(const QString &sql)
    {
        auto r = admin->ExecuteQuery(sql);
        // No row gives an empty text, the same as a row holding one; count then turns it into 0.
        return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
    }
    int count(const QString &sql) { return value(sql).toInt(); }
    // The server's refusal of a statement on the station; empty when it passed.
    QString refused(const QString &sql)
    {
        try {
            // Only the program's Exception counts as a refusal; another type thrown here leaves
            // the function and fails the test.
            station->ExecuteQuery(sql);
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    }

    FakeServicesScope services;
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
    std::unique_ptr<TSQLConnection> admin;
    std::unique_ptr<TSQLConnection> station;
    // Declared after station, so it is destroyed before the connection it points to.
    std::shared_ptr<TSqlWork> work;
};
