#pragma once
// The goods-list certificate of a document (the inspection of fire-fighting
// equipment listed on it): the report "R_Certyfikat.xml" shows the opening
// and the closing text, both written as rich text ("Certyfikat1_1.rtf",
// "Certyfikat1_2.rtf", printed with their formatting) with the document's
// values put in their macros, and
// between them one line per category of the listed equipment with its
// summed quantity. The report sees the texts as the variables "Header",
// "Footer" and "Lista".
//
// Macros (every occurrence): %%DATA_MIEJSCE%% the firm's city (settings
// "Owner", "O_Miasto"), ", ", the issue date (yyyy-mm-dd) and a blank;
// %%NAZWA%% the counterparty's name; %%DATA_KONTROLI%% the issue date as
// "MM.yyyy r."; %%DATA_NASTEPNEGO_PRZEGLADU%% the next inspection in the
// same form: a year after the issue date, or half a year when the user says
// so.

#include <QDate>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace TWRTFTowrList {
inline const QString Template = QStringLiteral("R_Certyfikat.xml");
inline const QString HeaderFile = QStringLiteral("Certyfikat1_1.rtf");
inline const QString FooterFile = QStringLiteral("Certyfikat1_2.rtf");
inline const QString HalfYearQuestion = QStringLiteral("Czy następny termin wypada za pół roku ???");
inline const QString NoDocument = QStringLiteral("Nie odnaleziono dokumentu do wydruku certyfikatu.");
inline const QString WrongKind = QStringLiteral("Ten dokument nie spełnia założeń wydruku certyfikatu");
// "Otwarcie pliku źródłowego <name> nie powiodło się"
QString OpenFailed(const QString &FileName);

// The next inspection: a year after the issue date (the same day of the
// next year), or six months after it.
QDate NextInspection(const QDate &Issued, bool HalfYear);
// The lines of the list: each category's label and its summed quantity,
// in the order given; categories outside the eight are left out.
QStringList CategoryLines(const std::vector<std::pair<QString, double>> &Sums);

// Prints (Kind 1) or previews (2) the certificate of the document; false,
// the user told, when a file is missing, the document is not there or the
// print fails.
bool PrintGoodsListCertificate(const QString &GUID, int Kind);
}   // namespace TWRTFTowrList
