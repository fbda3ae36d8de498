#pragma once
// The rows of a VAT-UE declaration and of its correction VAT-UEK as the
// server lists them ('vatUE.poz.select', 'vatUE.kor.poz.select'): country
// code, the partner's VAT number, the amount in whole złoty, the group and
// the triangular mark, and in a correction the side of each changed row.
// The rows are the server's: nobody writes them back.

#include <QString>

#include <memory>

class TClientDataSet;

namespace VatUe {

inline const QString CorrectionFormCode = QStringLiteral("VAT-UEK");

// "Informacja o" of a row's group: 1 deliveries, 2 acquisitions,
// 3 services; any other value shows nothing.
QString GroupText(int grupa);
// A correction's side: 0 "BYŁO" (as the corrected declaration said),
// 1 "JEST" (as the correction says).
QString CorrectionText(int koryg);
// The triangular mark: 2 yes, 1 (or anything else) no.
QString TriangularText(int trojstronna);

// The declaration's form code ("VAT-UE" or "VAT-UEK"; '' when there is no
// such undeleted declaration).
QString FormCode(const QString &guid);
// The declaration's rows in the order the server gives them (group,
// country, number); for a correction the changed rows only, each before
// and after. Raises the server's refusal.
std::unique_ptr<TClientDataSet> OpenPositions(const QString &guid, int year, int month, bool correction);

}   // namespace VatUe
