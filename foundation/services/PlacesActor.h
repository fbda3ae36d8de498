#pragma once
// The actor of the inter-module messages: modules that do not know each other
// (main windows, places, browse shells, data modules) hear named broadcast
// messages through it. The bus that delivers them belongs to the window
// framework; an object registers there to be heard.

#include "core/Variant.h"
#include "services/ServiceRegistry.h"

class QObject;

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
