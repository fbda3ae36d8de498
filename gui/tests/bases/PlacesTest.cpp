/*
 * Tests the message bus, which delivers to two separate lists. Actors are visited from the last
 * added to the first, nodes from the first to the last, and in both a handler can end the delivery
 * if the caller asked for that. The tests write each delivery into one log, so its order shows the
 * order of the visits.
 */
#include "bases/Places.h"

#include "core/Exceptions.h"

#include <QObject>

namespace {
// Logs its name and the first message value, and sets handled only when told to, otherwise leaving
// the flag as it came.
class Actor : public QObject, public IPlacesActor {
public:
    Actor(QString name, QStringList *log, bool handles = false)
        : m_name(std::move(name)),
          m_log(log),
          m_handles(handles)
    {}
    Variant GetActorId() override { return Variant(m_name); }
    void HandlePlacesMessage(QObject *, const Variant &, const Variant &first, const Variant &, bool &handled) override
    {
        m_log->append(m_name + QLatin1Char(':') + first.ToString());
        if (m_handles)
            handled = true;
    }

private:
    QString m_name;
    QStringList *m_log;
    bool m_handles;
};

struct BusFixture : ::testing::Test {
    TPlaces bus;
    QStringList log;
};
}   // namespace

TEST_F(BusFixture, BroadcastGoesLastToFirstAndStopsOnRequest)
{
    Actor a(QStringLiteral("A"), &log), b(QStringLiteral("B"), &log, true), c(QStringLiteral("C"), &log);
    QObject notAnActor;
    EXPECT_EQ(bus.AddActor(&a), 0);
    bus.AddActor(&notAnActor);
    // The plain QObject before it took index 1: it is listed and counted although it is no
    // IPlacesActor and is passed over in a broadcast.
    EXPECT_EQ(bus.AddActor(&b), 2);
    EXPECT_EQ(bus.AddActor(&c), 3);
    EXPECT_EQ(bus.AddActor(&b), 2) << "listed once, same index";
    EXPECT_EQ(bus.Actors().Count(), 4);

    bool handled = false;
    // The last argument is false, so B's handled neither stops the delivery nor survives the visit
    // to A.
    bus.Broadcast(nullptr, Variant(0), Variant(PlacesUpdateUprawnienia), Variant(0), handled, false);
    EXPECT_EQ(log, (QStringList{"C:UPDATEUPRAWNIENIA", "B:UPDATEUPRAWNIENIA", "A:UPDATEUPRAWNIENIA"}));
    EXPECT_FALSE(handled) << "the last actor visited (A) left it false";

    log.clear();
    bus.Broadcast(nullptr, Variant(0), Variant(PlacesExecuteSysId), Variant(0), handled, true);
    EXPECT_EQ(log, (QStringList{"C:EXECUTE_SYSID", "B:EXECUTE_SYSID"}));
    EXPECT_TRUE(handled);

    // Removing an actor never added does nothing; a freed actor is skipped.
    QObject stranger;
    bus.RemoveActor(&stranger);
    bus.RemoveActor(&c);
    {
        // D is destroyed at the end of this block without being removed first; the next broadcast
        // must not touch it.
        Actor d(QStringLiteral("D"), &log);
        bus.AddActor(&d);
    }
    log.clear();
    bus.Broadcast(nullptr, PlacesCatColChanged);
    EXPECT_EQ(log, (QStringList{"B:CATCOLCHANGED", "A:CATCOLCHANGED"}));
}

TEST_F(BusFixture, HandlerErrorStopsTheDelivery)
{
    struct Raising : QObject, IPlacesActor {
        Variant GetActorId() override { return Variant(); }
        void HandlePlacesMessage(QObject *, const Variant &, const Variant &, const Variant &, bool &) override
        {
            throw Exception(QStringLiteral("Błąd aktora"));
        }
    } raising;
    Actor a(QStringLiteral("A"), &log);
    bus.AddActor(&a);
    // Added last and therefore visited first: its error leaves Broadcast before A is reached, so
    // the log stays empty.
    bus.AddActor(&raising);
    EXPECT_THROW(bus.Broadcast(nullptr, PlacesUpdateRegSettings), Exception);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(BusFixture, NodesGoFirstToLast)
{
    // Adds a node that logs name, first value, key and extra number, as in "1:1010:{K}:0". The bus
    // takes ownership, and the pointer returned is only a handle for RemoveNode.
    auto node = [&](QString name, bool handles) {
        auto n = std::make_unique<TPlaceNode>();
        n->OnNotify = [this, name, handles](QObject *, const Variant &, const Variant &first, const Variant &key,
                                            quintptr extra, bool &handled) {
            log.append(QStringLiteral("%1:%2:%3:%4").arg(name, first.ToString(), key.ToString()).arg(extra));
            if (handles)
                handled = true;
        };
        return bus.AddNode(std::move(n));
    };
    TPlaceNode *first = node(QStringLiteral("1"), false);
    node(QStringLiteral("2"), true);
    bus.AddNode(std::make_unique<TPlaceNode>());   // no handler: skipped
    node(QStringLiteral("3"), false);
    EXPECT_EQ(bus.AddNode(nullptr), nullptr);

    bool handled = false;
    bus.NotifyNodes(nullptr, Variant(0), Variant(int(pncKontrahentGuid)), Variant(QStringLiteral("{K}")), handled, 0,
                    true);
    EXPECT_EQ(log, (QStringList{"1:1010:{K}:0", "2:1010:{K}:0"}));
    EXPECT_TRUE(handled);

    log.clear();
    handled = false;
    // Node 2 sets handled again, but with false as last argument the delivery goes on to node 3.
    bus.NotifyNodes(nullptr, Variant(0), Variant(int(pncTowarGuid)), Variant(QStringLiteral("{T}")), handled, 0, false);
    EXPECT_EQ(log.size(), 3);

    log.clear();
    bus.NotifyAllNodes(nullptr, Variant(0), Variant(int(pncAllNodesKey)), Variant(7), 1100);
    EXPECT_EQ(log, (QStringList{"1:3032:7:1100", "2:3032:7:1100", "3:3032:7:1100"}));

    // RemoveNode also sets the caller's pointer to null, so no dangling handle is left. Of four
    // nodes three remain, the one without a handler included.
    bus.RemoveNode(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(bus.NodeCount(), 3);
}
