#pragma once
// The settling of one document on the server, in the steps the settling
// controller takes on a save: the pairing of the document with its chosen
// partners (one call, one unit on the server, audited there), the
// server's recomputation of the document with its message, and the
// settlement dates of the document and its partners. A save without any
// chosen partner still recomputes the document and sets the dates. The
// candidate list of a document: its payer's open documents on the other
// side, and the partners it already settles (checked, in their order).

#include "settlements/pairing/PairingCore.h"

#include "core/Currency.h"
#include "core/DateTime.h"

#include <QString>
#include <QStringList>
#include <vector>

class TSQLConnection;

struct TSettlementCandidate {
    QString GUID, Nr, RodzajStr, Kontrahent, SymbolWaluty;
    int Rodzaj = 0, WalutaRozliczen = 0;
    TDateTime DataWystaw = 0, DataPlatnosci = 0;
    Currency WN, MA, CPozostalo, CPozostaloWal;
    // The document as the pairing rule reads it (its sums without the settled document).
    TPairingDocument Pairing;
    bool Checked = false;
    int LP = 0;
};

struct TSettleOutcome {
    QString Messages;   // the server's messages, joined by line breaks; empty when none
    QString Concerns;   // the numbers of the settled partners
    int Pairs = 0;      // the pairs the document holds
};

class TSettlingCalls {
public:
    // The connection is not owned.
    explicit TSettlingCalls(TSQLConnection *Connection) : m_connection(Connection) {}

    // The document as the pairing rule reads it; false when it is not there.
    bool LoadDocument(const QString &DocGUID, TPairingDocument &Doc, int &WalutaRozliczen) const;
    // The document's kind, 0 when it is not there.
    int DocumentKind(const QString &DocGUID) const;
    // The candidates of the document: its payer's undeleted documents
    // subject to settlement (not kind 104) whose remainder lies on the other
    // side, and its present partners checked in their order (LP).
    std::vector<TSettlementCandidate> LoadCandidates(const QString &DocGUID) const;
    // Flips the row's check; a newly checked row takes the next LP. False
    // (nothing changed) for a row in another settlement currency.
    static bool ToggleChecked(std::vector<TSettlementCandidate> &List, size_t Row, int DocWaluta);
    // An order number typed by the user: its integer, 1 when it is not a number.
    static int ParseLP(const QString &Text);
    // The row's order number set by hand (a checked row only).
    static void SetLP(std::vector<TSettlementCandidate> &List, size_t Row, int LP);
    // The checked rows numbered 1, 2, 3 ... in the list's present order.
    static void RenumberLP(std::vector<TSettlementCandidate> &List);
    // The list sorted by order number: the checked rows first, by LP.
    static void SortByLP(std::vector<TSettlementCandidate> &List);
    // The sum of what the checked rows hold (their remainders in the
    // settlement currency), what the user ticked for the amount.
    static Currency CheckedSum(const std::vector<TSettlementCandidate> &List);
    // A payment (cash or bank money in or out, a repayment) whose amount
    // differs from the sum ticked for it.
    static bool PaymentAmountDiffers(int Rodzaj, Currency Amount, Currency Sum);
    // The checked rows' GUIDs in LP order.
    static QStringList Selection(const std::vector<TSettlementCandidate> &List);
    // What the selection would settle.
    static TPairingResult Preview(const TPairingDocument &Doc, const std::vector<TSettlementCandidate> &List);
    // The save: pairs, recomputation, dates.
    TSettleOutcome Save(const QString &DocGUID, const QStringList &Partners) const;

    static constexpr const char *OtherCurrencyText =
        "Nie można rozliczyć dokumentów o różnych walutach rozliczeń.\r\nProszę zmienić walutę rozliczeń tego "
        "dokumentu. (menu \"Widok\" w edycji dokumentu)";

private:
    TSQLConnection *m_connection;
};
