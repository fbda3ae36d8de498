#pragma once
// The counterparty's receivables printed on its trade document: what its
// documents as payer left to pay before the document's day (charges less
// payments, by their settled amounts and sides), the balance with the
// document, and its last cash or bank receipt before that day.

#include <QString>

struct TReceivablesBalance {
    double Before = 0;         // "V_SaldoNaleznosci"
    double ToPay = 0;          // "V_SaldoDoZaplaty": the document's gross and Before
    double LastPayment = 0;    // "V_SaldoOstatniaWplata"
    QString LastPaymentDate;   // "V_SaldoOstatniaDataZaplaty" as yyyy-MM-dd, empty without one
};

// Day as yyyy-MM-dd; without a counterparty or a day only ToPay is counted.
TReceivablesBalance ReadReceivablesBalance(const QString &Counterparty, const QString &Day, double Gross);
