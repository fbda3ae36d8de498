#pragma once
// The main window's document nodes start a new document: "Operacje -
// sprzedaż/zakup/magazynowe" (2000) with the kinds of sales, purchases,
// warehouse documents, internal documents and purchase costs, "Kasa -
// rejestr dokumentów kasowych" (2500) with the cash kinds and "Bank -
// rejestr wyciągów bankowych" (2510) with the bank kinds. Each asks the
// kind through the kind choice ("Wybór operacji"). A sales, purchase or
// warehouse document then opens in the classic editor (TESprzedaz) and is
// saved from it (a stock-taking document, kind 39, after the stock-taking
// date is asked, with one position per goods item of its warehouse's book
// stock on that date); the cash and bank editors are not in this version yet, so
// after their choice the user is told so, with the kind chosen.

#include "trade/documents/D_98_Decl.h"

struct TNewDocumentNode {
    int SysId;
    TGroupSet Groups;
    int DefaultKind;   // preselected in the choice
};
// The nodes above.
const QList<TNewDocumentNode> &NewDocumentNodes();

// What a node does: the choice, then the editor or the message. The kind chosen, or -1
// when cancelled (nothing more is shown then); -2 for a node that is none of them.
int StartNewDocumentOfNode(int SysId);

// Registers the nodes' actions (node 2000 opens the operations register
// instead, whose New starts a document), the registry office's (2001) and
// the operations register's window, with the place dispatcher (and takes them
// back when the places are released).
void AddNewDocumentPlaceRegistrations();
