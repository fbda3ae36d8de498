#pragma once
// The barcode labels of goods instances: the candidate instances listed
// (towrng_instancje_etykiety), the user ticking the labels to print in a
// choice with check marks, their barcodes and print history checked, the
// labels printed by the trade presenter under a label scenario, and the
// prints counted on the server.
//  - TLabelList::Card: every instance of one goods card (those printed
//    before start unticked), scenario "TW_ETYKIETYTOWAROWE_ST"; each ticked
//    label counts once more after a print.
//  - TLabelList::Due: the instances given a new code whose label was not
//    printed yet, scenario "TW_ETYKIETYTOWAROWE"; the prints count only when
//    the user confirms that every label came out right.
// A ticked label without a real barcode ("?" in it) refuses the whole run;
// a ticked label printed before asks whether to print anyway. A preview
// counts nothing.

#include "services/AppServices.h"

#include <QString>

namespace InstanceLabels {
enum class TLabelList { Card = 0, Due = -5 };

inline const QString CardScenario = QStringLiteral("TW_ETYKIETYTOWAROWE_ST");
inline const QString DueScenario = QStringLiteral("TW_ETYKIETYTOWAROWE");
inline const QString ChoiceCaption = QStringLiteral("Wybierz pozycje do wydruku");
inline const QString NoInstances = QStringLiteral("Brak egzemplarzy, dla których można wydrukować etykiety.");
inline const QString NothingChecked = QStringLiteral("Nie zaznaczono pozycji");
inline const QString FoundTitle = QStringLiteral("Przed wydrukiem napotkano na następujące informacje:");
inline const QString PrintedBefore = QStringLiteral("Etykieta \"%1\" (%2) była już drukowana %3 raz(y).");
inline const QString NoBarcode =
    QStringLiteral("Etykieta \"%1\" (%2) nie posiada nadanego kodu kreskowego - wydruk anulowany!.");
inline const QString Refused = QStringLiteral(
    "Z powodu braku nadania kodu kreskowego dla niektórych pozycji, operacja wydruku została anulowana.");
inline const QString PrintAnyway = QStringLiteral("Czy mimo wszystko drukować ?");
inline const QString AllPrintedWell = QStringLiteral("Czy wydruk wszystkich etykiet odbył się poprawnie?");

// Lists, lets the user tick, prints (Mode: print, preview, PDF with its
// Params) and counts; true when the labels were printed. GoodsGUID is the
// card of TLabelList::Card (ignored for Due).
bool PrintInstanceLabels(const QString &GoodsGUID, TPresentMode Mode, TLabelList List,
                         const QString &Params = QString());
}   // namespace InstanceLabels
