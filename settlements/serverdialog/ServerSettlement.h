#pragma once
// The server-side settling of one document: every step is a call of the
// server over the session's temporary candidate table t_cdsNieRozlicz
// (rozlicz_E_Rozlicz_tools): the table is made, a changed check or order
// is put in order and what each chosen row takes is counted there; the
// settlement is written by the settlement routine on Apply
// (rozlicz_tools), and the table is dropped by Clear, which the caller
// runs whatever the outcome.

#include "settlements/state/ServerCall.h"

#include "core/Currency.h"

#include <QString>

class TSQLConnection;

class TServerSettlement {
public:
    // The connection is not owned.
    TServerSettlement(TSQLConnection *Connection, QString DocGUID);

    [[nodiscard]] const QString &DocGUID() const { return m_doc; }
    // Makes the candidate table of the document (the server's refusal is raised).
    void Init() const;
    // The candidates but the document itself, in the order of their due dates.
    [[nodiscard]] QString CandidatesSQL() const;
    // The chosen rows in settling order.
    [[nodiscard]] QString ChosenSQL() const;
    // The document's state with the choice (one row).
    [[nodiscard]] QString InfoSQL() const;
    // Checks or unchecks a row (a new one goes last) and lets the server count again.
    void SetChecked(const QString &RowGUID, bool Checked) const;
    // Swaps the chosen row's place with the one before (Up) or after it; the
    // first row up or the last down changes nothing. False when nothing moved.
    bool Move(const QString &RowGUID, bool Up) const;
    // The settlement of the chosen rows; the routine's answer (result,
    // dotyczy, ile). Settled: what the choice settled of the document.
    TServerAnswer Apply(Currency *Settled = nullptr) const;
    // Drops the candidate table.
    void Clear() const;

private:
    void afterPost() const;
    TSQLConnection *m_connection;
    QString m_doc;
};
