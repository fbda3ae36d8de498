#pragma once
// The operations register's server routines and the batch-code lists of
// positions. Every value goes to the server as a bound parameter; the
// server checks the session's rights and rules and answers in MSG.

#include <QString>
#include <QStringList>

#include <memory>

class TClientDataSet;

namespace OperacjeRejestr {

// The register's deletion of a document (opng_rejestr_usun): "OK" when it
// went to the bin, else the server's reason.
QString DeleteOperation(const QString &Guid);
// The deletion of an edit-copy correction (opng_E_DeleteKorekta): "OK" or
// the server's reason.
QString DeleteCorrection(const QString &Guid);

// Clears the document's editing lock (opng_odblokuj): "OK" or the server's
// reason.
QString UnlockOperation(const QString &Guid);

// The positions of a document as the positions pane lists them (the
// server's view v_oppo_rejestr): its own positions, then the positions of
// the goods notes an invoice took over; the document's
// GUID, bound as :g1, :g2 and :g3.
QString PositionsSQL();
// The positions of the document, read; owned by the caller.
std::unique_ptr<TClientDataSet> OpenPositions(const QString &Guid);

// The stored comma text of a position's batch codes as rows: commas and
// blanks separate items, an item in double quotes may hold both; empty
// items are left out.
QStringList SplitBatchCodes(const QString &Stored);
// The rows as the server takes them: the non-empty codes joined by ",",
// every "#" taken out, no trailing comma.
QString JoinBatchCodes(const QStringList &Codes);
// The stored list of a document position (oppo.nrseryjny) or of an order
// position (zmpo.nrseryjny_lista, when OrderPosition); empty when none.
QString LoadBatchCodes(const QString &PositionGuid, bool OrderPosition);
// Hands the list to the server (C_Scan_Pack_KodPartii); its MSG (empty
// when all went well).
QString SaveBatchCodes(const QString &PositionGuid, const QString &GoodsGuid, const QString &Codes,
                       bool OrderPosition);

}   // namespace OperacjeRejestr
