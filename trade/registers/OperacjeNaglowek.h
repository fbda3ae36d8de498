#pragma once
// The register's corrections of a stored document's header, each changed
// by the server (opng_naglowek_zmien) with its activity-log row in one
// transaction, for a person who may edit the kind (and the new kind):
//   a purchase invoice of kind 23 made kind 5 (its goods taken by receipt
//     notes), one of kind 29 kind 1 (issued by issue notes);
//   the date a correction's confirmation came (kinds 3, 4, 7, 8), which is
//     its VAT date too;
//   the remarks of an export invoice (kinds 50, 80) set to the firm's
//     pattern, the setting "Uwagi na Fakturze Eksportowej", stored as it
//     stands.

#include "trade/registers/OperacjeStatus.h"

#include "core/DateTime.h"

inline const QString ConfirmationDateCaption = QStringLiteral("Zmiana daty otrzymania potwierdzenia");
inline const QString ExportRemarksSetting = QStringLiteral("Uwagi na Fakturze Eksportowej");

TOpngStatusAnswer ChangePurchaseInvoiceToReceipts(const QString &Guid);
TOpngStatusAnswer SetConfirmationDate(const QString &Guid, TDateTime Date);
TOpngStatusAnswer SetExportRemarks(const QString &Guid, const QString &Text);
