#pragma once
// What the documents read from the dictionaries of statuses and warehouses:
// a status's name, a warehouse's name and the list of statuses a user picks
// from. The places of those dictionaries install it; while none is
// installed the documents use the built-in status texts and list, and the
// captions carry the warehouses' numbers only.

#include "services/ServiceRegistry.h"

#include <QString>
#include <memory>

class TClientDataSet;

class IDocumentDictionaries {
public:
    virtual ~IDocumentDictionaries() = default;
    // The name of a document status; empty: the built-in text.
    virtual QString StatusName(int Status) = 0;
    // The name of a warehouse; empty without one.
    virtual QString WarehouseName(int Number) = 0;
    // The statuses of the table ("opng", "zmng") and kind a user picks
    // from: a dataset with idn and the name (opis), owned by the caller;
    // nullptr: the built-in list.
    virtual std::unique_ptr<TClientDataSet> StatusList(const QString &Table, int Rodzaj) = 0;
};

// The installed dictionaries; nullptr when none are.
inline IDocumentDictionaries *DocumentDictionaries() { return Services::Get<IDocumentDictionaries>(); }
