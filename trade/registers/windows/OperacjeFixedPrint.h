#pragma once
// The register's prints on fixed templates of their own (consignment note,
// warranty cards): the prepared report goes to the station's printer
// (kind 1; the system's dialog when the station has none), in as many
// copies as asked, or to the preview (kind 2). Other kinds are refused with
// UnsupportedKind: these prints are not mailed.

#include <QString>

#include <functional>

class QWidget;
class TReport;

namespace OperacjeFixedPrint {
inline const QString UnsupportedKind =
    QStringLiteral("Ten wydruk można tylko wydrukować lub obejrzeć na ekranie.");
inline const QString MissingTemplate = QStringLiteral("Nie odnaleziono szablonu wydruku: %1");
inline const QString PrepareFailed = QStringLiteral("Nie można przygotować wydruku %1: %2");

// Where a prepared report goes instead of the printer or the preview when
// set (tests): the report, the kind and the number of copies; its answer is
// the output's.
std::function<bool(TReport &Report, int Kind, int Copies)> &Output();

// Loads the template of the name (the program's report folders, then the
// one delivered with it) into Report; false, the user told, when it cannot.
bool LoadTemplate(TReport &Report, const QString &FileName);
// Prepares the report (its data sets added) and outputs it; false, the
// user told, on a failure or a cancelled printer dialog.
bool Output(TReport &Report, int Kind, int Copies, QWidget *Owner);
}   // namespace OperacjeFixedPrint
