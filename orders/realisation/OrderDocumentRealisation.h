#pragma once
// The realisation of one order into a new trade document on the trade
// documents' edit copy: the price-copy choices the user is offered, and the
// start of the new document's copy filled from the order by the server
// (kind, warehouses, counterparty and one position per line not yet
// realised). The document editor then shows the copy; its save marks the
// lines realised on the server.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TDataSet;

inline const QString PriceCopyPrompt = QStringLiteral("Wybierz sposoby przepisywania cen z zamówień:");

// The price-copy choices for an order of the kind, their index the mode:
// a supplier's order (28, 74) two, any other three.
QStringList PriceCopyChoices(int OrderKind);

// The order's kind as the server holds it; -1 for no such order.
int OrderKindOf(const QString &OrderGuid);

// The new-document wizard's key for an order of the kind.
QString RealisationWizardMode(int OrderKind);

// Starts the edit copy of the new document DocumentGuid realising the
// order in the price-copy mode (0, 1 or 2). nullopt: the copy is ready for
// the wizard and the editor. Otherwise the road ends: the text is the
// server's refusal to show (empty when the server's message rows told the
// user already) and the copy is dropped. A valid IssueDate becomes the
// document's issue and receipt date, its due date that date plus the
// payment method's days.
std::optional<QString> StartOrderRealisationCopy(const QString &DocumentGuid, const QString &OrderGuid, int PriceMode,
                                                 const QDate &IssueDate = QDate());

inline const QString IssueDatePrompt = QStringLiteral("Podaj datę wystawienia dokumentu");

// One reviewed row of an order's pack list as the server takes it: the
// order line, the quantity packed, the goods packed (the line's own or a
// substitute) and the review's note.
struct TPackedRow {
    QString LineGuid;
    double Quantity = 0;
    QString Goods;
    QString Note;
};
// The rows of a reviewed pack list (GUID, ilosc_zmpo, idntowr,
// ZamiennikUwagii), in its order.
std::vector<TPackedRow> PackedRows(TDataSet *Rows);

// The two documents of a realisation through a warehouse transfer.
enum class TPackedTarget {
    Transfer,     // the MM from the order's warehouse to its dispatch one
    IssueNote,    // the WZ from the dispatch warehouse, realising the lines
};
// Starts the edit copy DocumentGuid of the target from the packed rows;
// CarryNotes adds the rows' notes under "Zamienniki: " to its remarks.
// The answer as StartOrderRealisationCopy's.
std::optional<QString> StartPackedRealisationCopy(const QString &DocumentGuid, const QString &OrderGuid,
                                                  TPackedTarget Target, int PriceMode, const QDate &IssueDate,
                                                  bool CarryNotes, const std::vector<TPackedRow> &Rows);

// The collective document of a day's orders: the transfer MM (9) of what
// the customers' and export orders due on Day order, from FromWarehouse to
// their dispatch warehouse ToWarehouse, or the receipt PZ (12) into it of
// their unpaid returns. Starts the edit copy DocumentGuid filled by the
// server; the answer as StartOrderRealisationCopy's.
inline constexpr int CollectiveTransferKind = 9;
inline constexpr int CollectiveReturnsKind = 12;
std::optional<QString> StartCollectiveTransferCopy(const QString &DocumentGuid, const QDate &Day, int Kind,
                                                   int FromWarehouse, int ToWarehouse);
