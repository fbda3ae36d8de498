#pragma once
// The actor of the inter-module messages: modules that do not know each other
// (main windows, places, browse shells, data modules) hear named broadcast
// messages through it. The bus that delivers them belongs to the window
// framework; an object registers there to be heard.

#include "core/Variant.h"
#include "services/ServiceRegistry.h"

#include <QString>

class QObject;

// Broadcast names (the first parameter of a broadcast; the message is 0).
inline const QString PlacesUpdateUprawnienia = QStringLiteral("UPDATEUPRAWNIENIA");
inline const QString PlacesUpdateRegSettings = QStringLiteral("UPDATEREGSETTINGS");
inline const QString PlacesCatColChanged = QStringLiteral("CATCOLCHANGED");
inline const QString PlacesOsobaRecChanged = QStringLiteral("OSOBARECCHANGED");
inline const QString PlacesOsobaRecChangedCrm = QStringLiteral("OSOBARECCHANGED_CRM");
inline const QString PlacesUpdateOkresObrachunkowy = QStringLiteral("IR_UPDATE_OKRES_OBRACHUNKOWY");
inline const QString PlacesExecuteSysId = QStringLiteral("EXECUTE_SYSID");
// Node notification codes (the first parameter; the message is 0).
enum TPlaceNodeCode : int {
    pncKontrahentGuid = 1010,   // counterparty GUID
    pncKontrahentIdn = 1015,    // counterparty idn
    pncTowarGuid = 1110,        // goods GUID
    pncAllNodesKey = 3032       // a key, with a place id as extra
};

class IPlacesActor {
public:
    virtual ~IPlacesActor() = default;
    // The actor's id (the main window answers -300); the bus does not use it.
    virtual Variant GetActorId() = 0;
    // A broadcast message: its name travels in First, Message is 0. Set
    // Handled to say the message was dealt with (a sender may stop there).
    virtual void HandlePlacesMessage(QObject *Sender, const Variant &Message, const Variant &First,
                                     const Variant &Second, bool &Handled) = 0;
};

// The bus as code without windows sees it: the window framework installs it
// (Services::Install<IPlacesBus>); until then an object is simply not on the
// bus (tests of an engine alone).
class IPlacesBus {
public:
    virtual ~IPlacesBus() = default;
    virtual void AddActor(QObject *Actor) = 0;
    virtual void RemoveActor(QObject *Actor) = 0;
    // Every node of the data modules, each with a Handled of its own.
    virtual void NotifyAllNodes(QObject *Sender, const Variant &Message, const Variant &First, const Variant &Second,
                                quintptr Extra) = 0;
    // A named broadcast to every actor (message 0, the name first, 0 second).
    virtual void Broadcast(QObject *Sender, const QString &Name) = 0;
};

inline void JoinPlacesBus(QObject *Actor)
{
    if (IPlacesBus *bus = Services::Get<IPlacesBus>())
        bus->AddActor(Actor);
}

inline void LeavePlacesBus(QObject *Actor)
{
    if (IPlacesBus *bus = Services::Get<IPlacesBus>())
        bus->RemoveActor(Actor);
}

// A named broadcast on the bus; nothing without one.
inline void BroadcastOnPlacesBus(QObject *Sender, const QString &Name)
{
    if (IPlacesBus *bus = Services::Get<IPlacesBus>())
        bus->Broadcast(Sender, Name);
}

// A notification to every node on the bus; nothing without one.
inline void NotifyAllPlaceNodes(QObject *Sender, const Variant &Message, const Variant &First, const Variant &Second,
                                quintptr Extra)
{
    if (IPlacesBus *bus = Services::Get<IPlacesBus>())
        bus->NotifyAllNodes(Sender, Message, First, Second, Extra);
}
