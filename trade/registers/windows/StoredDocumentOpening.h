#pragma once
// A stored document opened by its number (opng.idn) from the windows that
// list documents' positions (the goods turnover's "Przejdź do operacji"):
// a sales, purchase or warehouse document in the classic editor
// (TESprzedaz); for a document of another group, whose editor is not in
// this version yet, the user is told so with its kind.

// Whether the document was found and its editor opened; a missing document
// is named to the user.
bool EditStoredDocument(int Idn);

// Sets the goods turnover's document opener while the places are
// registered.
void AddStoredDocumentOpeningRegistrations();
