#pragma once
// A document suite whose calls run as a logged-on station's own account
// ("ewa" at station "E"), on empty stock, movement and value rows: what the
// program's role may do, not the administrator's.

#include "trade/documents/tests/DocumentFixture.h"
#include "trade/documents/tests/SessionAccount.h"

#include <QString>

#include <exception>
#include <memory>
#include <unistd.h>

class StationDocumentController : public DocumentController {
protected:
    // Empties the stock rows and the positions' movement and value rows and
    // logs the station on with an account of its own (`prefix` and the
    // process's number, so parallel runs never share one).
    void logOn(const char *prefix, const char *password)
    {
        for (const char *t : {"TowrPo", "oppo_mag", "oppo_wycena"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        account = std::make_unique<TestSessionAccount>(*conn, conn->Params(), Db().Name(),
                                                       QStringLiteral("%1_%2").arg(QString::fromLatin1(prefix)).arg(::getpid()),
                                                       QString::fromLatin1(password));
        station = account->Connect("E", "ewa");
    }
    void TearDown() override
    {
        station.reset();
        account.reset();
        DocumentController::TearDown();
    }
    // The call's refusal as the station gets it, empty when it was done.
    QString run(const QString &call)
    {
        try {
            station->ExecuteDirect(call);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }

    std::unique_ptr<TestSessionAccount> account;
    std::unique_ptr<TSQLConnection> station;
};
