#pragma once
// The orders' edit-copy suites: a program account of their own, Jan ({JAN})
// and Ewa ({EWA}) with the rights to change customer orders, the goods {A},
// the order {Z1} (kind 27) with one line {L1}; each test's station is Jan
// logged on. value() reads through the administrator.

#include "trade/registers/tests/ProgramAccountSuite.h"
#include "trade/registers/tests/ServerRights.h"

class OrderEditCopy : public ProgramAccountSuite<OrderEditCopy> {
public:
    static QString AccountPrefix() { return QStringLiteral("orde"); }

protected:
    void SetUp() override
    {
        admin = adminConnection();
        for (const char *t : {"zmng", "zmpo", "zmng_vat", "zmng_e", "zmpo_e", "zmng_vat_e", "TowrPo", "TowrNg"})
            admin->ExecuteDirect(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        admin->ExecuteDirect(QStringLiteral("DELETE FROM %1._ng_e_copies").arg(auth()));
        admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO osoby (GUID, idnuser, Nazwisko) VALUES ('{JAN}', 'jan', "
                                            "'Nowak'), ('{EWA}', 'ewa', 'Kowal')"));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{A}', 'A', 'A')"));
        for (const char *p : {"{JAN}", "{EWA}"})
            GrantServerRight(*admin, Db().Name(), QString::fromLatin1(p), QStringLiteral("zmng|rodzaj|OO"), 4);
        admin->ExecuteDirect(QStringLiteral(
            "INSERT INTO zmng (GUID, rodzaj, idnuser, nrzamw, datawystaw, terminrealizacji, kurs) VALUES ('{Z1}', 27, "
            "'jan', 'ZO/1', '2026-12-01', '2026-12-20', 1)"));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO zmpo (GUID, idnng, idntowr, ilosc, cenanet, MagTyp, idnmagazyn, "
                                            "idnvat, kurs, lp) VALUES ('{L1}', '{Z1}', '{A}', 2, 10, 2, 1, 15, 1, 1)"));
        auto jan = roleConnection();
        SuiteProgramAccount::LogOn(*admin, Db().Name(), *jan, QStringLiteral("{JAN}"), QStringLiteral("jan"));
        InstallStation(std::move(jan));
    }
    void run(const QString &sql) { station->ExecuteDirect(sql); }
    QString shown() const { return screen->Calls.join(QStringLiteral("\n")); }
};

