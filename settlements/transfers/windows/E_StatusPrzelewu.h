#pragma once
// The hand change of a document's transfer status from the settlements
// window ("Zmień status przelewu", for the current row or the checked
// ones): after a confirmation the status is set (0 not sent, 1 partly
// sent, 2 sent, the bank forgotten) or the own bank account the transfer
// went through is chosen. The server changes and logs each document; a
// cancelled dialog changes nothing.

class TFDBCRozrachunki;

// True when a document was changed (the list is read again).
bool ChangeTransferStatus(TFDBCRozrachunki *Window, bool Checked);
