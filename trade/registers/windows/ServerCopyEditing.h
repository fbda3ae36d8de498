#pragma once
// A stored document edited on the server's edit copy, and the registry
// office's change of a document's kind, which ends there.
//
// The document opens in the edit copy's header editor of its kind (TEOpngE,
// or TEZakupESimple for the kinds 104 and 111), which drops the copy
// however it is left.

#include <QString>

// Starts the document's edit copy for editing ("EDIT") and shows it; false
// when the server refused the copy (it has said why).
bool EditOnServerCopy(const QString &Guid);
// The registry-office document's kind changed (ChangeRegistryDocumentKindSteps,
// a correction's document chosen in TFKorektaLataOpng), then the document
// on its edit copy; true once the edit copy started.
bool ChangeRegistryDocumentKind(const QString &Guid);
