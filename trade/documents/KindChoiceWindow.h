#pragma once
// The kind choice of a new document whose parameters ask for the kind. The
// document windows install it (RegisterTradeDocumentsWindows); while none is
// installed such a document is refused.

#include "trade/documents/D_98_Decl.h"

#include "services/ServiceRegistry.h"

struct TNgTransact;

class IKindChoiceWindow {
public:
    virtual ~IKindChoiceWindow() = default;
    // The kind chosen among the groups (also set into Params.Rodzaj), or
    // negative when cancelled.
    virtual int ChooseKind(TNgTransact &Params, TGroupSet Groups) = 0;
};

inline IKindChoiceWindow *KindChoiceWindow() { return Services::Get<IKindChoiceWindow>(); }
