/*
 * Gives each settlement test empty tables, a granted right and a logged-in station, then small
 * helpers to write documents, settle them and read the outcome as text. Documents are inserted and
 * results read over conn, while settling goes through the station's own session, so the routine
 * meets the rights and locks of a real user. Setup builds account before station, and teardown
 * releases them in reverse.
 */
#pragma once
// Documents subject to settlement on the suite's database and a logged
// station of the program's role that settles them through the server.

#include "settlements/pairing/PairingCore.h"

#include "trade/documents/tests/SessionAccount.h"
#include "trade/registers/tests/ServerRights.h"

#include "support/WorkFixture.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <unistd.h>

class SettlementFixture : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *t : {"opng", "rozrach", "tabodsetki", "log"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        DropServerRights(*conn, Db().Name(), QStringLiteral("E"));
        // The process id in the name keeps test processes running side by side on one machine from
        // sharing an account.
        account = std::make_unique<TestSessionAccount>(*conn, conn->Params(), Db().Name(),
                                                       QStringLiteral("tsettle_%1").arg(::getpid()),
                                                       QStringLiteral("Rozl.Tst.1"));
        GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("opng|rodzaj|RO"), 4);
        station = account->Connect("E", "ewa");
    }
    void TearDown() override
    {
        // The station was opened through the account, and the account was built on conn, so the
        // base teardown comes last.
        station.reset();
        account.reset();
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { conn->ExecuteDirect(QString::fromUtf8(sql)); }

    // A document: kind, side (CWN), amounts, dates; the payer {K1} unless given.
    void doc(const char *guid, int rodzaj, int cwn, const char *kwota, const char *kwotaWal = nullptr,
             const char *kurs = "0", const char *wystaw = "2024-01-05", const char *platn = "2024-01-10",
             const char *payer = "{K1}", int rozrachunek = 1)
    {
        // Without kwotaWal both amounts are equal. nierozliczony starts at 2, so settled() reads
        // "0.0000/2" until a pair is made.
        exec(QStringLiteral("INSERT INTO opng SET GUID = '%1', rodzaj = %2, CWN = %3, CKwota = %4, CKwotaWal = %5, "
                            "kurs_rozliczen = %6, datawystaw = '%7', dataplatnosci = '%8', platnikGUID = '%9', "
                            "rozrachunek = %10, nierozliczony = 2, nrdokfin = '%1', nrdokkas = '%1', netto = %4")
                 .arg(QLatin1String(guid))
                 .arg(rodzaj)
                 .arg(cwn)
                 .arg(QLatin1String(kwota), QLatin1String(kwotaWal ? kwotaWal : kwota), QLatin1String(kurs),
                      QLatin1String(wystaw), QLatin1String(platn), QLatin1String(payer))
                 .arg(rozrachunek));
    }
    // The station's call of the settlement routine; the server's refusal, empty when done.
    QString apply(const char *doc, const QString &partners, TSQLConnection *on = nullptr)
    {
        // Both texts go into one arg call, so a "%2" inside partners stays plain text. The result
        // row is dropped: a warning returned as a result, not an error, also reads as empty here.
        try {
            (on ? on : station.get())
                ->ExecuteQuery(QStringLiteral("CALL zelto_rozrach_rozlicz('ROZLICZ.APPLY', '%1', %2, '', '', '')")
                                   .arg(QLatin1String(doc), conn->QuotedString(partners)));
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
    QString value(const QString &sql)
    {
        // The server's own text of the value (a NULL reads as empty).
        auto r = conn->ExecuteQuery(sql);
        if (!r || r->RowCount() == 0)
            return QStringLiteral("<none>");
        const TSQLResult::Cell &cell = r->Raw(0, 0);
        return cell ? QString::fromUtf8(*cell) : QString();
    }
    QString value(const char *sql) { return value(QString::fromUtf8(sql)); }
    // "kwota/kwotawal" of a pair row, "<none>" without it.
    QString pair(const char *a, const char *b)
    {
        // Direction matters: for 60 settled, pair("{KP}", "{F1}") gives "-60.0000/-60.0000" and
        // the reverse order the positive amounts.
        return value(QStringLiteral("SELECT CONCAT(kwota, '/', kwotawal) FROM rozrach WHERE idnoper = '%1' AND "
                                    "idnoper2 = '%2'").arg(QLatin1String(a), QLatin1String(b)));
    }
    QString settled(const char *g)
    {
        // An invoice of 70 with 40 settled reads "40.0000/1"; fully settled it ends in "/0".
        return value(QStringLiteral("SELECT CONCAT(CRozliczone, '/', nierozliczony) FROM opng WHERE GUID = '%1'")
                         .arg(QLatin1String(g)));
    }

    std::unique_ptr<TestSessionAccount> account;
    std::unique_ptr<TSQLConnection> station;
};
