#pragma once
// The VAT-rate correction of the register's checked documents ("Utwórz
// korektę stawki Vat dla zaznaczonych"): for each document the server
// (zelto_Brennik_dodatkowe_1) makes and saves a correction giving every
// position whose VAT rate differs from its goods card's current rate that
// rate, and answers a line `msg` (the correction made, or that no rate
// differs). The documents go one by one under the progress window "Korekta
// stawki vat dla zaznaczonych": a line "Dokument numer <number> <msg>" for
// each (also when the answer is empty), a refused one "Dokument numer
// <number>" with the server's reason as an error line, then "Zakończono";
// the window stays open for reading. Every value is bound.

#include <QList>
#include <QString>

namespace VatRateCorrection {

inline const QString KeyCreate = QStringLiteral("zelto.Create.korekte.na.stawke.vat.dla.IdnOper");
inline const QString ProgressTitle = QStringLiteral("Korekta stawki vat dla zaznaczonych");
inline const QString ProgressFirst = QStringLiteral("Przygotowanie danych");
inline const QString DocumentText = QStringLiteral("Dokument numer %1");
inline const QString DocumentLine = QStringLiteral("Dokument numer %1 %2");
inline const QString Finished = QStringLiteral("Zakończono");

// The server's answer for one document; raises what the server refused.
QString CreateFor(const QString &GUID);

struct TDocument {
    QString GUID;
    QString Number;   // nrdokfin as the register shows it
};

// The whole run over the documents; the lines written to the progress
// window, in order (errors marked with "! " in front).
QStringList CreateForDocuments(const QList<TDocument> &Documents);

}   // namespace VatRateCorrection
