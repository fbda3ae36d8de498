#pragma once
// What code without windows asks of the dictionaries' windows: the choice of
// a record of a dictionary by the dictionary's node id (a browse shell
// asking for a price class) and the record editor over a dictionary's shell
// (the warehouses). The dictionaries' windows install it
// (RegisterDictionariesWindows); while none is installed no dictionary can
// be chosen from and nothing is edited.

#include "core/Variant.h"
#include "services/ServiceRegistry.h"

#include <QString>

class TPersistentDataSetShell;

class IDictionaryWindows {
public:
    virtual ~IDictionaryWindows() = default;
    // Whether the dictionary of the node id is there to choose from.
    virtual bool Has(int SysId) = 0;
    // The dictionary's choice window with the caption, on Key's record at
    // first; true when the user chose one (Key is then its key).
    virtual bool Choose(int SysId, Variant &Key, const QString &Caption) = 0;
    // The record editor over the shell's current record with the title;
    // true when it was saved.
    virtual bool EditRecord(TPersistentDataSetShell *Shell, const QString &Title) = 0;
};

// The installed windows; nullptr when none are.
inline IDictionaryWindows *DictionaryWindows() { return Services::Get<IDictionaryWindows>(); }
