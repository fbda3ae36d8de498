#pragma once
// The inter-module message bus: one registry, Places(), with two channels.
// - Actors (IPlacesActor) hear named broadcasts ("UPDATEUPRAWNIENIA" and the
//   others below), from the most recently registered actor to the first;
//   the sender may ask to stop at the first actor that handles it.
// - Nodes (TPlaceNode) of data modules hear numbered notifications with a
//   key, in registration order.
// An error raised by a handler stops the delivery and reaches the sender.
// Main thread only.

#include "services/PlacesActor.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class QObject;

// A node's handler: (sender, message, first, second, extra, handled).
using TPlaceNotifyEvent =
    std::function<void(QObject *, const Variant &, const Variant &, const Variant &, quintptr, bool &)>;

class TPlaceNode {
public:
    TPlaceNotifyEvent OnNotify;
};

// The actors, each listed once. Actors are not owned; one that is freed
// without leaving the list is skipped.
class TActorList {
public:
    // The actor's index; an actor already listed keeps its index.
    int Add(QObject *actor);
    // Nothing for an actor that is not listed; errors are dropped.
    void Remove(QObject *actor);
    void Deliver(QObject *sender, const Variant &message, const Variant &first, const Variant &second, bool &handled,
                 bool stop);
    int Count() const { return int(m_actors.size()); }

private:
    QList<QPointer<QObject>> m_actors;
};

class TPlaces {
public:
    TPlaces();
    ~TPlaces();

    // Takes the node over and answers it; the module keeps the pointer to
    // remove it. A null node is ignored.
    TPlaceNode *AddNode(std::unique_ptr<TPlaceNode> node);
    // Frees a listed node; the variable is cleared in any case.
    void RemoveNode(TPlaceNode *&node);
    // Nodes first to last, skipping those without a handler; Handled is not
    // reset between them; with Stop the visit ends at the first that sets it.
    void NotifyNodes(QObject *sender, const Variant &message, const Variant &first, const Variant &second,
                     bool &handled, quintptr extra, bool stop);
    // Every node, each with a Handled of its own that nobody reads.
    void NotifyAllNodes(QObject *sender, const Variant &message, const Variant &first, const Variant &second,
                        quintptr extra);
    int NodeCount() const { return int(m_nodes.size()); }

    int AddActor(QObject *actor) { return m_actors->Add(actor); }
    void RemoveActor(QObject *actor);
    // Actors last to first; Handled is reset before each one and afterwards
    // holds what the last visited actor left (false for one that is no
    // IPlacesActor); with Stop the delivery ends at the first that sets it.
    void Broadcast(QObject *sender, const Variant &message, const Variant &first, const Variant &second, bool &handled,
                   bool stop);
    // The common form: message 0, the name first and 0 second, no stopping.
    void Broadcast(QObject *sender, const QString &name);
    TActorList &Actors() { return *m_actors; }

private:
    std::unique_ptr<TActorList> m_actors;   // made before the nodes
    std::vector<std::unique_ptr<TPlaceNode>> m_nodes;
};

// The program's bus, from the first use to the end of the program; it
// installs the bus for code without windows when none is installed.
TPlaces &Places();
// Installs the bus for code without windows (IPlacesBus, services/PlacesActor.h).
void InstallPlacesBus();
