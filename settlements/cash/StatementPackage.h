#pragma once
// The statement package: a file of bank statement lines (an XML or binary
// data packet with NrKonta, NrKontaPrzeciw, DataUznania, Kwota, UrzEwid,
// DataWplyn, NrDok, Opis, GUID, StronaWN) registered as bank lines. Each
// row becomes a WN line (StronaWN set) or an MA line of the bank account
// whose FK account is the row's counter-account (or its account; bank 1
// when neither is one), the counterparty the one whose FK account is the
// row's, the statement number the row's key up to its first "|". The line
// gets a key of its own; the row's key marks it imported, so a row comes
// in once: a row already imported, or without a counterparty of its
// account, counts as repeated. The file's values are only ever bound.

#include "settlements/cash/KasaBankController.h"

#include <QString>

struct TStatementImportOutcome {
    int Rows = 0, Entered = 0, Repeated = 0;
    QStringList Refusals;   // the server's refusals of rows, by the row's key
    // "Wyciągi wprowadzone poprawnie!" / "Wyciągi nie wprowadzone!" and the counts.
    [[nodiscard]] QString Summary() const;
};

class TStatementPackage {
public:
    // The controller is not owned; it is switched to bank mode.
    explicit TStatementPackage(TINgPoCOMKasaBank *Controller) : m_controller(Controller) {}
    // Raises the data packet's error for a file that is not one; an empty
    // package answers no rows (its message is EmptyPackage).
    TStatementImportOutcome Import(const QString &FileName);

    static inline const QString EmptyPackage = QStringLiteral("Paczka jest pusta.\rBrak pozycji do dekretacji");

private:
    TINgPoCOMKasaBank *m_controller;
};
