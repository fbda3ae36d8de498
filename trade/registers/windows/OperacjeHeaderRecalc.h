#pragma once
// The header's values of stored documents counted again from their
// positions and saved, from the operations register's menu "Dane":
//   "Uzgodnij wartości operacji": the current document;
//   "Przelicz nagłówki operacji w widoku,": every document of the view, one
//     after another, in a progress window that names each ("Data <date>,
//     idn <idn>, kontrah <symbol>") and lists the documents that were not
//     recalculated with the reason; it waits for the user's OK at the end.
// An edit-copy document (calculation version 1, 3 and above) is recalculated
// on its server copy (the VAT table and the totals counted from every
// position as the copy is applied, then dropped); any other by the sales data
// module's classic controller (the VAT table counted again from every
// position into the header, then saved), asking nothing. The register is
// read again afterwards and stays on the row it was on.

#include <QString>
#include <QStringList>

class TFDBCSprzedaz;
class QAction;

// One document; false when it could not be taken for editing or its save
// failed (Reason says why, when known). A failing statement raises.
bool RecalculateDocumentHeader(const QString &Guid, int CalcVer, QString *Reason = nullptr);

// The progress window's caption and the line of each document.
inline const QString RecalcViewCaption = QStringLiteral("Przeliczam");
inline const QString RecalcViewLine = QStringLiteral("Data %1, idn %2, kontrah %3");

// Every row of the window's view; the number of documents recalculated.
// Errors (when given) gets the progress window's error lines.
int RecalculateViewHeaders(TFDBCSprzedaz *Window, QStringList *Errors = nullptr);

struct TOperacjeRecalcActions {
    QAction *Current = nullptr;
    QAction *View = nullptr;
};

// Adds the two actions to the window's "Dane" (owned by the window).
TOperacjeRecalcActions AddOperacjeRecalcActions(TFDBCSprzedaz *Window);
