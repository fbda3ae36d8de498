#pragma once
// The documents a new correction may correct: the stored sales and
// purchase documents of one counterparty, from the current tables or from
// the archive tables of a closed year (opng<YYYY>).
//
// Now (the current tables only): kinds of the groups ST, ZT and ZP, narrowed
// by the new correction's kind: 7 corrects kind 5, 8 kind 6, 25, 26 and 78
// the kinds 23, 24 and 75, 86 the kinds 81 and 62. A year: kinds of the
// groups ST and ZT, unnarrowed. Numbers' placeholders are never listed.

#include <QList>
#include <QString>

#include <memory>

class TClientDataSet;

// The kinds' condition that narrows the list for the correction's kind;
// empty for a kind that narrows nothing.
QString CorrectedKindsCondition(int CorrectionKind);
// Whether the kind may be saved without naming the corrected document.
bool CorrectionMayNameNoDocument(int CorrectionKind);

// The years whose archive table of documents exists, ascending.
QList<int> ArchiveYears();

// The list (rodzaj, datawystaw, nrdokfin, kontrsymbol, kontrnazwa, brutto,
// netto, vat, GUID) of the counterparty's documents: Now for the current
// tables narrowed by CorrectionKind, else of the Year (0: the current
// tables). A year without an archive table gives no rows.
std::unique_ptr<TClientDataSet> LoadCorrectedDocuments(bool Now, int Year, int CorrectionKind,
                                                       const QString &KontrGuid);
