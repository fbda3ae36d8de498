#pragma once
// The choice of a record of a dictionary by the dictionary's node id, for
// code without windows (a browse shell asking for a price class). The
// dictionaries' windows install it over their places; while none is
// installed no dictionary can be chosen from.

#include "core/Variant.h"
#include "services/ServiceRegistry.h"

#include <QString>

class IDictionaryChoices {
public:
    virtual ~IDictionaryChoices() = default;
    // Whether the dictionary of the node id is there to choose from.
    virtual bool Has(int SysId) = 0;
    // The dictionary's choice window with the caption, on Key's record at
    // first; true when the user chose one (Key is then its key).
    virtual bool Choose(int SysId, Variant &Key, const QString &Caption) = 0;
};

// The installed choices; nullptr when none is.
inline IDictionaryChoices *DictionaryChoices() { return Services::Get<IDictionaryChoices>(); }
