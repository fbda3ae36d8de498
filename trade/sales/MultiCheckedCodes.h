#pragma once
// A list of codes kept in one text field (a document's GTU codes, the VAT
// registers of a declaration), edited as check marks on a list of the known
// codes (a dataset with the text field "value" and the integer "checked").

#include <QString>
#include <QStringList>

#include <memory>

class TClientDataSet;
class TDataSet;

// The codes of the text: separated by ";", "," or blanks; no empty ones.
QStringList CodesOfText(const QString &Text);
// Marks the rows of the list whose value is among the codes (checked 1),
// every other row 0.
void CheckCodes(TDataSet *List, const QString &Text);
// The values of the checked rows in the list's order, joined with ";";
// empty when none is checked (codes the list does not know are dropped).
QString CheckedCodesText(TDataSet *List);

// The GTU codes of the JPK VAT declaration (GTU_01..GTU_13) a document's
// field "jpkgtu" holds: "value" the code, "opis" what it marks.
std::unique_ptr<TClientDataSet> NewGtuCodes();
