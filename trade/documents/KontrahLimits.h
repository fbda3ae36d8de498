#pragma once
// The counterparty limits a document is checked against when its
// counterparty is chosen or before it is saved: the credit limit (card credit
// plus temporary credit), the factoring limit, the payment-delay limit in
// days, the chosen insurer's limit, the seller's own allowance and the
// counterparty's "no limit" switch; the unsettled advance payments; the
// statement of a payer's open receivables. The open amounts are summed on
// the server from the payer's settlement documents. Questions and messages go
// through the screen service; the settings are read from section
// "OPNGINFOPATH".

#include "core/Currency.h"

#include <QString>

struct TKontrahLimity {
    Currency PozostaloFaktoring;   // open amount paid by factoring (payment kinds 3 and 4)
    Currency PozostaloKredyt;      // open amount of the other payment kinds
    int Dni = 0;                   // the largest delay past a payment date, in days
    Currency LimitFaktoring;
    Currency LimitKredyt;          // card credit plus temporary credit
    int LimitOpoznienia = 0;
    Currency LimitUbezpieczyciela; // the limit of the insurer chosen on the payer's card
};

// The limits of the counterparty's payer (the counterparty itself when it has
// none) and the payer's open settlement documents, ExcludedDocGUID left out.
void GetKontrahLimity(const QString &KontrGUID, const QString &ExcludedDocGUID, TKontrahLimity &Limity);

// The check itself; Code (when given) receives the sum of the reasons: 1 over
// the credit limit, 2 allowed by the seller's limit, 10 over the delay, 100
// over the factoring limit; 0 after the user agreed to assign anyway, one more
// when the user refused. PayLater is 1 when the document is paid later.
bool CheckKontrahLimitsCore(const QString &KontrGUID, const QString &ExcludedDocGUID, TKontrahLimity &Limity,
                            Currency Amount, int PayLater, bool NoAssignQuestion, int *Code = nullptr);
// True at once when no limit control is switched on, else the check.
bool CheckKontrahLimitsGate(const QString &KontrGUID, const QString &ExcludedDocGUID, Currency Amount, int PayLater,
                            bool NoAssignQuestion);
// Mode "K" a counterparty, "OP" a document, "ZM" an order. With the setting
// "TechnCheckZaleglosciE" the server decides (zelto_rozrach_tools
// 'KONTRAH_LIMITY_INFO'), otherwise CheckKontrahLimitsGate.
bool CheckKontrahLimity(const QString &Mode, const QString &KontrGUID, const QString &DocGUID, Currency Amount,
                        int PayLater, bool NoAssignQuestion);
// With "Kontrola_zaliczek_kontrah": a warning of the gross value of advance
// payments (goods marked as advance payments) on the counterparty's documents.
// Answers that value.
Currency CheckZaliczki(const QString &KontrGUID);
// The statement of the payer's open receivables for the counterparty
// information window; the GUID is quoted as a string literal.
QString ReceivablesSQL(const QString &KontrGUID);

// The money amount a seller may let a document past a limit: the user
// account's limit_sprzedawcy of the logged user (0 without one).
Currency SellerLimit();
