#pragma once
// The realisation of one order into a new trade document on the trade
// documents' edit copy: the price-copy choices the user is offered, and the
// start of the new document's copy filled from the order by the server
// (kind, warehouses, counterparty and one position per line not yet
// realised). The document editor then shows the copy; its save marks the
// lines realised on the server.

#include <QString>
#include <QStringList>
#include <optional>

inline const QString PriceCopyPrompt = QStringLiteral("Wybierz sposoby przepisywania cen z zamówień:");

// The price-copy choices for an order of the kind, their index the mode:
// a supplier's order (28, 74) two, any other three.
QStringList PriceCopyChoices(int OrderKind);

// The order's kind as the server holds it; -1 for no such order.
int OrderKindOf(const QString &OrderGuid);

// The new-document wizard's key for an order of the kind.
QString RealisationWizardMode(int OrderKind);

// Starts the edit copy of the new document DocumentGuid realising the
// order in the price-copy mode (0, 1 or 2). nullopt: the copy is ready for
// the wizard and the editor. Otherwise the road ends: the text is the
// server's refusal to show (empty when the server's message rows told the
// user already) and the copy is dropped.
std::optional<QString> StartOrderRealisationCopy(const QString &DocumentGuid, const QString &OrderGuid, int PriceMode);
