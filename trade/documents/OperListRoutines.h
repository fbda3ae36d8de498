#pragma once
// Routines of the operation lists that need no controller: texts and
// warehouse rules of a kind, kind sets as SQL conditions, the status and
// the flow status of a document or order with their server calls and log
// entries, the lock of a document while the bookkeeping posts it, and the
// SQL column of an operation's accounts.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TField;
class TClientDataSet;
class TPersistentDataSetShell;

// Which warehouses a document of a kind needs.
enum TWarehouseNeed : int {
    wnIssuing = 1,     // an issuing warehouse
    wnReceiving = 2,   // a receiving warehouse
};

// The activity-log action of a flow status change.
inline constexpr int LogActionStatusObiegu = 130;

inline const QString StatusListCaption = QStringLiteral("Lista statusów");
inline const QString StatusObieguCaption = QStringLiteral("Zmiana statusu obiegu");
inline const QString StatusObieguRightKey = QStringLiteral("ZM_Zamowienia_zmiana_statusu_obiegu");
inline const QString StatusObieguRefusedMessage =
    QStringLiteral("Brak uprawnień do zmiany statusu obiegu w zamówieniach!");

// The kind's symbol ("ST FV") and description; "-" outside 0..111.
QString RodzajToSymbol(int Rodzaj);
QString RodzajToOpis(int Rodzaj);
// The first kind whose group is in the set (bit n for group n); 0 when none.
int FirstRodzajOfGroups(uint32_t Groups);
// Replaces the kind by FirstRodzajOfGroups when its group is not in the set.
void FixRodzajToGroups(int &Rodzaj, uint32_t Groups);
// "(<alias>.rodzaj in (k1,k2,...))" over the kinds of the set's groups; empty when none.
QString RodzajeOfGroupsSQL(uint32_t Groups, const QString &Alias);
// The TWarehouseNeed bits of a kind; a kind outside 0..111 leaves Flags as it is.
void WarehouseNeedsOfRodzaj(int Rodzaj, int &Flags);
// 300 for the settlement sides 1, 4, 6 and 7, else 210; also put into Code.
int SettlementAccountCode(int Rodzaj, int &Code);
// The record's rodzaj is 64, 65 or 66.
bool IsDeliveryDifferenceRecord(TDataSet *DataSet);
// The warehouse of a header: DoMagazynu for a receipt, ZMagazynu for a
// transfer or an issue, 0 otherwise.
int DocumentMagazyn(TDataSet *DataSet);
// The symbol of a warehouse or a cash desk from the general dictionaries;
// empty when not found or without them.
QString MagazynSymbol(int Magazyn);
QString KasaSymbol(int Kasa);
// The number of the shell's current record by its kind's group.
QString DocumentNumberText(TPersistentDataSetShell *Shell);
QString KindSymbolOfRecord(TPersistentDataSetShell *Shell);
// Makes the field show RodzajToSymbol of its value.
void ShowKindSymbols(TField *Field);

// " call zelto_set_status('SET', table, GUID, status, '', '', '')": true
// when the server changed the row's status.
bool SetStatus(const QString &Guid, int Status, const QString &Table);
// The user picks a status from the list of the table's statuses (for
// "zmng" the order statuses, the production-order statuses for kind 73;
// the document statuses otherwise): the installed dictionaries' list
// (IDocumentDictionaries), else the built-in status texts; SetStatus when it
// differs.
bool ChooseStatus(const QString &Guid, int Rodzaj, const QString &Table);

// The flow status of a document or order: Status -1 lets the user choose
// from the statuses his level allows (orders need the right
// "ZM_Zamowienia_zmiana_statusu_obiegu"); the change is written and logged
// (action 130 with the status's name) with bound values.
bool ChangeStatusObiegu(const QString &Guid, int Miejsce, int Status, bool IsOrder);

// The lock of a document (opng.LockFlag); a held lock is reported.
bool LockDocumentRecord(const QString &Guid);
void UnlockDocumentRecord(const QString &Guid);

// The formatted accounts of an operation (alias O), by the setting
// "Kartoteka_operacji_filtracja_wg_zapisow".
QString AccountColumnSQL();
