#pragma once
// What a counterparty's information shows outside its own windows: the NIP
// as the card shows it and its edit mask for the card's split style, and
// the notice of promotional material a document tells when the
// counterparty is chosen. Engine code (the trade documents) reaches them
// here without a window of the counterparties.

#include <QString>

// The NIP as the card shows it for the split style (podzialnip 0, 1, 2):
// up to fourteen letters and digits, separators left out; the stored text
// for any other style.
QString KontrahNipDisplayText(const QString &Nip, const QString &SplitStyle);
// The edit mask of a NIP for the split style: fourteen optional letters or
// digits, literals not stored; empty (no mask) for any other style.
QString KontrahNipEditMask(const QString &SplitStyle);

// Asks the server whether promotional material is to be handed to the
// counterparty (zelto_kontrahInfos 'PokazCzyMatPropagandowe') and shows its
// notice through the screen service when it is; nothing without a
// connection or a screen.
void ShowKontrahPromotionalNotice(const QString &KontrGUID);
