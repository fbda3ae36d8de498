/*
 * Keeps the program's message receivers and carries messages to them. Places() hands out the one
 * TPlaces, which sends broadcasts through TActorList, newest actor first, and calls the node
 * handlers itself, oldest first. TPlacesBus offers the same lists to code without windows by
 * forwarding to Places(), so both routes reach the same receivers. Actors are held weakly, nodes
 * are owned.
 */
#include "bases/Places.h"
#include "bases/GuiLogging_p.h"
#include "services/PlacesActor.h"
#include "services/ServiceRegistry.h"

#include <QObject>
#include <algorithm>

// The index holds until the next Remove, which closes gaps. The entry of a freed actor has turned
// null, so a new actor at the same address does not match it.
int TActorList::Add(QObject *actor)
{
    for (int i = 0; i < m_actors.size(); ++i)
        if (m_actors[i] == actor)
            return i;
    m_actors.append(actor);
    return int(m_actors.size()) - 1;
}

void TActorList::Remove(QObject *actor)
{
    if (!actor || m_actors.isEmpty())
        return;
    try {
        // Entries of actors freed in the meantime go in the same pass.
        m_actors.removeIf([actor](const QPointer<QObject> &a) { return a.isNull() || a == actor; });
    } catch (...) {
        LogIgnoredError(lcGui(), QStringLiteral("Usuwanie aktora"));
    }
}

void TActorList::Deliver(QObject *sender, const Variant &message, const Variant &first, const Variant &second,
                         bool &handled, bool stop)
{
    // A snapshot, so that an actor may register or leave while it is told;
    // one that left before its turn is not told.
    const QList<QPointer<QObject>> actors = m_actors;
    for (qsizetype i = actors.size() - 1; i >= 0; --i) {
        // Reset before the checks below, so a skipped entry also leaves false. With actors A, B, C
        // the order is C, B, A; if B handles the message and stop is set, A is not told and
        // handled stays true.
        handled = false;
        QObject *o = actors[i];
        if (!o || !m_actors.contains(actors[i]))
            continue;
        auto *actor = dynamic_cast<IPlacesActor *>(o);
        if (!actor)
            continue;
        actor->HandlePlacesMessage(sender, message, first, second, handled);
        if (stop && handled)
            return;
    }
}

TPlaces::TPlaces() : m_actors(std::make_unique<TActorList>()) {}

TPlaces::~TPlaces() = default;

TPlaceNode *TPlaces::AddNode(std::unique_ptr<TPlaceNode> node)
{
    if (!node)
        return nullptr;
    // The vector holds pointers, so its growth moves no node and the answered address stays valid
    // until RemoveNode.
    m_nodes.push_back(std::move(node));
    return m_nodes.back().get();
}

void TPlaces::RemoveNode(TPlaceNode *&node)
{
    if (!node)
        return;
    // Compared by address: a pointer that is not listed is cleared below but not freed.
    const auto it = std::find_if(m_nodes.begin(), m_nodes.end(), [node](const auto &n) { return n.get() == node; });
    if (it != m_nodes.end())
        m_nodes.erase(it);
    node = nullptr;
}

void TPlaces::NotifyNodes(QObject *sender, const Variant &message, const Variant &first, const Variant &second,
                          bool &handled, quintptr extra, bool stop)
{
    // The size is read anew at each step, so a node added by a handler is reached in the same
    // pass.
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        TPlaceNode *node = m_nodes[i].get();
        if (!node || !node->OnNotify)
            continue;
        node->OnNotify(sender, message, first, second, extra, handled);
        if (stop && handled)
            return;
    }
}

void TPlaces::NotifyAllNodes(QObject *sender, const Variant &message, const Variant &first, const Variant &second,
                             quintptr extra)
{
    bool handled = false;
    NotifyNodes(sender, message, first, second, handled, extra, false);
}

void TPlaces::RemoveActor(QObject *actor)
{
    if (m_actors)
        m_actors->Remove(actor);
}

void TPlaces::Broadcast(QObject *sender, const Variant &message, const Variant &first, const Variant &second,
                        bool &handled, bool stop)
{
    m_actors->Deliver(sender, message, first, second, handled, stop);
}

void TPlaces::Broadcast(QObject *sender, const QString &name)
{
    bool handled = false;
    // The name travels in First while Message is 0, so receivers tell the broadcast by First.
    Broadcast(sender, Variant(0), Variant(name), Variant(0), handled, false);
}

TPlaces &Places()
{
    static TPlaces places;
    // Code without windows reaches these lists through IPlacesBus: whenever
    // the window layer uses them the bus is there (also after a removal), so
    // what an engine sends reaches every actor and node listed here.
    if (!Services::Get<IPlacesBus>())
        InstallPlacesBus();
    return places;
}

namespace {
// Holds no state: a bus installed again after a removal still reaches the actors registered
// before.
class TPlacesBus final : public IPlacesBus {
public:
    void AddActor(QObject *Actor) override { Places().AddActor(Actor); }
    void RemoveActor(QObject *Actor) override { Places().RemoveActor(Actor); }
    void NotifyAllNodes(QObject *Sender, const Variant &Message, const Variant &First, const Variant &Second,
                        quintptr Extra) override
    {
        Places().NotifyAllNodes(Sender, Message, First, Second, Extra);
    }
    void Broadcast(QObject *Sender, const QString &Name) override { Places().Broadcast(Sender, Name); }
};
}   // namespace

void InstallPlacesBus() { Services::Install<IPlacesBus>(std::make_shared<TPlacesBus>()); }
