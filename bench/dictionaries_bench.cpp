// Creating the general dictionaries module (every dataset opened through
// its shell or directly) against the raw client library running the same
// statements one after another on one connection; the round trips of the
// module's creation are counted from the connection's trace.

#include "dictionaries/slowniki/D_Slowniki.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "db/SqlConnection.h"
#include "support/TestDatabase.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <mysql.h>

namespace {
double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }
}   // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is constructed, because Qt picks its platform plugin there;
    // offscreen lets the run work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase db(QStringLiteral("bench_dict"), true);
    TSQLConnection conn;
    conn.SetParams(db.ConnectionParams().split(u'\n', Qt::SkipEmptyParts));
    conn.Open();
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(&conn);
    Services::Install<IConnectSupport>(work);

    // The statements one creation sends.
    QStringList sent;
    // The callback fills sent by reference during the one untimed creation and is cleared
    // afterwards, so the timed creations neither grow the list nor pay for it.
    conn.TraceCallback = [&](const QString &sql) { sent << sql; };
    { TDSlowniki module; }
    conn.TraceCallback = nullptr;
    QList<QByteArray> reads;
    QMap<QString, int> kinds;
    for (const QString &sql : sent) {
        // The verb is the text before the first space, upper-cased: "  select x" counts under
        // "SELECT".
        const QString head = sql.trimmed().section(u' ', 0, 0).toUpper();
        ++kinds[head];
        // Just these two kinds are replayed raw; statements of other kinds are counted in kinds
        // but add nothing to the baseline.
        if (head == QLatin1String("SELECT") || head == QLatin1String("CALL"))
            reads << sql.toUtf8();
    }

    MYSQL *raw = mysql_init(nullptr);
    // A null host with port 0 leaves the socket path to decide the server. CLIENT_MULTI_RESULTS is
    // needed because a CALL can return several results.
    if (!mysql_real_connect(raw, nullptr, TestDatabase::User().toUtf8().constData(),
                            TestDatabase::Password().toUtf8().constData(), db.Name().toUtf8().constData(), 0,
                            TestDatabase::Socket().toUtf8().constData(), CLIENT_MULTI_RESULTS))
        qFatal("%s", mysql_error(raw));
    mysql_set_character_set(raw, "utf8mb4");
    const TRatioRounds create = RatioRounds(
        9,
        [&] {
            QElapsedTimer t;
            t.start();
            TDSlowniki module;
            // The time is taken before the module's destructor runs, so destruction stays out of
            // it.
            return seconds(t);
        },
        [&] {
            QElapsedTimer t;
            t.start();
            for (const QByteArray &sql : reads) {
                if (mysql_real_query(raw, sql.constData(), sql.size()) != 0)
                    qFatal("%s: %s", sql.constData(), mysql_error(raw));
                // Each result is fetched and freed before the next query, or the client library
                // reports commands out of sync. A CALL's closing status gives a null result, hence
                // the check.
                do {
                    if (MYSQL_RES *r = mysql_store_result(raw))
                        mysql_free_result(r);
                } while (mysql_next_result(raw) == 0);
            }
            return seconds(t);
        });
    std::printf("statements sent by one creation: %lld (of them reads: %lld)\n", qlonglong(sent.size()),
                qlonglong(reads.size()));
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        std::printf("  %s: %d\n", qPrintable(it.key()), it.value());
    PrintRatioRounds("TDSlowniki creation / raw reads of its statements", create, 0);
    mysql_close(raw);
    // Withdrawn while conn, whose address the service was given, still exists.
    Services::Install<IConnectSupport>(nullptr);
    return 0;
}
