#pragma once
// The positions of an issued delivery ("Raport Wysylka") on one A4 page or
// more: the document's kind, number, counterparty and date with the line
// "Dostawa: <kind>   Nr <nrdokfin>   (nr mag. <nrdokmag>)"; a numbered table
// of the goods with their quantities and an empty column for the quantity
// found on receipt, its captions and column numbers on every page; the
// count of positions and the sum of the quantities, and who took the
// delivery; the list print's footer with the time of printing.

#include "report/Report.h"

class TDeliveryPositionsPrint {
public:
    // Lays the printout out into Report over the header's one row and the
    // positions' rows (not owned; they must live while it prepares).
    static void Build(TReport &Report, IReportData *Header, IReportData *Positions, const QString &KindName);
    // The delivery line of the header.
    static QString DeliveryLine(const QString &KindName, const QString &NrDokFin, const QString &NrDokMag);
};
