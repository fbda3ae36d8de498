#pragma once
// What place 2000 ("Operacje - sprzedaż/zakup/magazynowe") does to stored
// documents for the register windows: closing documents (status 3, with one
// activity-log row per close), closing by a scanned or typed idn, finding a
// position by its batch code (its idn), and renumbering the registry book
// (place 2001) over the rows of a view.
//
// Every close is the server's (opng_zamknij): it closes only a stored
// document that is not closed yet and whose kind's group the session's
// person may edit, and writes the close and its log row in one
// transaction; a close the server does not confirm is not counted and
// writes no row. Typed numbers reach the server as bound integers.

#include <QString>
#include <QStringList>

class TDataSet;
class TParams;

// The places' ids and the log's actions of these operations.
constexpr int TradeOperationsPlaceId = 2000;
constexpr int RegistryOfficePlaceId = 2001;
constexpr int CloseDocumentLogAction = 130;
constexpr int RenumberRegistryLogAction = 5;
constexpr int ClosedDocumentStatus = 3;

inline const QString CloseProgressTitle = QStringLiteral("Zamykanie operacji");
inline const QString CloseLogText = QStringLiteral("Zamknięcie operacji");
inline const QString RenumberLogText = QStringLiteral("Przenumerowanie ks. podawczej");
inline const QString ScannerCaption = QStringLiteral("Zamykanie - skaner (IDN)");

// Closes the document (status 3) and writes its log row; true when the
// server changed it (false for a missing one, one closed already, or one
// the user may not change). Not inside an open transaction. A non-empty
// Note names the run in the log row: "Zamknięcie operacji (<Note>)".
bool CloseTradeDocument(const QString &Guid, const QString &Note = QString());

// The rows of the view that are not closed are closed after the question
// "Jeśli chesz zamkąć widoczne operacje wybierz "Tak"", under the busy
// window; "Zamknięto %d operacji." tells how many the server closed (0 after
// No). Nothing for no rows. The rows' position is kept. The count.
int CloseVisibleOperations(TDataSet *Rows);
// The current row, unless closed already; true when the server closed it.
bool CloseOperation(TDataSet *Rows, bool KeepWindow);

// The number is asked ("Zamykanie - skaner (IDN)", starting from
// CurrentIdn); the server closes the document of that idn when it is a
// stored document, not closed yet, and the user may edit its kind's group
// (level "Edycja" on the group's rights key); otherwise the user is told
// the server's reason and nothing changes. False when cancelled or not
// closed.
bool CloseByScannerIdn(int CurrentIdn);
// The GUID of the position whose idn the text gives (digits only; any other
// text finds nothing); true when found.
bool GetPositionGuidByIdn(const QString &IdnText, QString &Guid);
// Asks "Podaj kod kreskowy partii:" (from Start) and finds its position.
bool FindPositionByBatchCode(const QString &Start, QString &Guid);

// The registry book's numbers "%.5d/%.2d" (the row's number within its
// month among them, the month of its receipt date) of the documents of the
// GUIDs (the rows of the view, as its filters and year chose them), given by
// the server (opng_ks_podawcza_przenumeruj: its right, the documents the
// person sees, a log row of place 2001 each, one transaction). The number
// of documents renumbered; throws the server's refusal.
int RenumberRegistryBook(const QStringList &Guids);
