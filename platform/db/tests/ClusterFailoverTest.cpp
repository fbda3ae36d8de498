#include "db/SqlConnection.h"

#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// Run by the cluster suite on a cluster of its own: TARNIK_CLUSTER_SOCKETS
// holds the nodes' sockets separated by ";", TARNIK_CLUSTER_USER the account
// and TARNIK_CLUSTER_KILL_FIRST the command that kills the first node. The
// database "cs" is the suite's own.
QString env(const char *name) { return QString::fromLocal8Bit(qgetenv(name)); }

TSQLConnection *connectionTo(const QString &first, const QString &others)
{
    auto *c = new TSQLConnection;
    c->SetParams({QStringLiteral("Socket=") + first, QStringLiteral("Servers=") + others,
                  QStringLiteral("User_Name=") + env("TARNIK_CLUSTER_USER"), QStringLiteral("Password="),
                  QStringLiteral("Database=cs")});
    c->Open();
    return c;
}

TEST(ClusterFailover, AStationWhoseNodeGoesMidSaveMovesToTheNextWithNothingHalfSaved)
{
    const QStringList sockets = env("TARNIK_CLUSTER_SOCKETS").split(u';', Qt::SkipEmptyParts);
    if (sockets.size() < 3)
        GTEST_SKIP() << "runs in the cluster suite (scripts/tests/cluster_series)";
    std::unique_ptr<TSQLConnection> station(connectionTo(sockets[0], sockets[1] + u';' + sockets[2]));
    ASSERT_EQ(station->CurrentServerIndex(), 0u);
    station->ExecuteDirect(QStringLiteral("CREATE TABLE IF NOT EXISTS failover (id INT PRIMARY KEY) ENGINE=InnoDB"));
    TTransactionDesc td;
    station->StartTransaction(td);
    station->ExecuteDirect(QStringLiteral("INSERT INTO failover VALUES (1)"));
    ASSERT_EQ(std::system(env("TARNIK_CLUSTER_KILL_FIRST").toLocal8Bit().constData()), 0);
    EXPECT_THROW(station->ExecuteDirect(QStringLiteral("INSERT INTO failover VALUES (2)")), ESQLError);
    EXPECT_FALSE(station->Connected());
    station->Close();
    station->Open();
    EXPECT_EQ(station->CurrentServerIndex(), 1u);
    EXPECT_EQ(station->CurrentServer(), sockets[1]);
    // The half-done save of the node that went is nowhere.
    EXPECT_EQ(station->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM failover"))->Value(0, 0).ToInt(), 0);
    station->StartTransaction(td);
    station->ExecuteDirect(QStringLiteral("INSERT INTO failover VALUES (1), (2)"));
    station->Commit(td);
    // Another station on the third node reads it at once.
    std::unique_ptr<TSQLConnection> other(connectionTo(sockets[2], QString()));
    EXPECT_EQ(other->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM failover"))->Value(0, 0).ToInt(), 2);
    // A station starting now passes over the dead first node.
    std::unique_ptr<TSQLConnection> late(connectionTo(sockets[0], sockets[2] + u';' + sockets[1]));
    EXPECT_EQ(late->CurrentServer(), sockets[2]);
}

}   // namespace
