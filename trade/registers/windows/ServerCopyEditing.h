#pragma once
// A stored document edited on the server's edit copy, and the registry
// office's change of a document's kind, which ends there.
//
// The edit copy's own header editors are not in this version yet: the
// document opens in the edit copy's document window (TENgEDocument) whatever
// its kind; leaving it without saving drops the copy.

#include <QString>

// Starts the document's edit copy for editing ("EDIT") and shows it; false
// when the server refused the copy (it has said why).
bool EditOnServerCopy(const QString &Guid);
// The registry-office document's kind changed (ChangeRegistryDocumentKindSteps),
// then the document on its edit copy; true once the edit copy started.
bool ChangeRegistryDocumentKind(const QString &Guid);
