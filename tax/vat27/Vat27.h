#pragma once
// The VAT-27 (the domestic summary of supplies whose buyer settles the tax)
// as its windows read and write it: the server makes the declaration and
// works out its rows from the period's documents (e_dekl_vat27_tools); the
// rows are read here, a correction's rows are marked as changed through the
// server, and the parts' sums are worked out from the rows shown.

#include <QString>

#include <map>
#include <memory>

class TClientDataSet;

namespace Vat27 {

// The part of a row: 1 "dostawach towarów", 2 "świadczonych usługach".
QString GroupText(int grupa);

// Makes the declaration for the period and works out its rows
// ('vat27.rec.insert'); raises the server's refusal.
void Insert(const QString &guid, int year, int month, int purpose, int kind);
// Whether an undeleted first filing of the period exists.
bool FirstFilingExists(int year, int month);
// Works the rows out again ('vat27.data.calc'); raises the server's refusal.
void Calculate(const QString &guid);
// A correction's row marked as changed or not ('vat27.poz.mark').
void MarkRow(const QString &rowGuid, bool changed);
// The declaration's rows ordered by part and buyer: GUID, grupa,
// kontrNazwa, kontrNIP, kwota, zmiana.
std::unique_ptr<TClientDataSet> OpenRows(const QString &guid);
// The sum of kwota per part over the rows of a data set, in grosze.
std::map<int, qint64> GroupSums(TClientDataSet *rows);

}   // namespace Vat27
