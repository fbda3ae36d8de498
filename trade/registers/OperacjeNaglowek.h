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
//     stands;
//   the VAT date, for a person with "FK_DEKRETUJ_OPERACJE" (logged with
//     the old and the new date);
//   the type of a stock-taking document (kind 39) and its positions: 1
//     becomes 0, any other 1;
//   the person responsible for the document (the login of a user of the
//     program); a document that has him already is left (Result 2).

#include "trade/registers/OperacjeStatus.h"

#include "core/DateTime.h"

inline const QString ConfirmationDateCaption = QStringLiteral("Zmiana daty otrzymania potwierdzenia");
inline const QString ExportRemarksSetting = QStringLiteral("Uwagi na Fakturze Eksportowej");

TOpngStatusAnswer ChangePurchaseInvoiceToReceipts(const QString &Guid);
TOpngStatusAnswer SetConfirmationDate(const QString &Guid, TDateTime Date);
TOpngStatusAnswer SetExportRemarks(const QString &Guid, const QString &Text);
TOpngStatusAnswer SetVatDate(const QString &Guid, TDateTime Date);
TOpngStatusAnswer SwitchStockTakingType(const QString &Guid);
TOpngStatusAnswer SetResponsiblePerson(const QString &Guid, const QString &Login);

inline const QString VatDateRightKey = QStringLiteral("FK_DEKRETUJ_OPERACJE");
inline const QString VatDateQuestion = QStringLiteral("Czy na pewno zmienić datę VAT we wskazanym dokumencie?");
inline const QString StockTakingTypeQuestion = QStringLiteral("Czy zmienić typ dokumentu (spis z natury/ lista)");
inline const QString ResponsibleNoneCheckedText = QStringLiteral("Brak zaznaczonych pozycji.\rOperacja anulowana");
