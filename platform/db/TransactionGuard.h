#pragma once
// TTransactionGuard: a transaction that is rolled back unless committed.
//
//   TTransactionGuard transaction(connection);
//   ... statements ...
//   transaction.Commit();
//
// When the scope is left without Commit (a return, an exception) the
// destructor rolls back; a failing rollback is logged on "tarnik.db" and
// never raised, so the error that is unwinding the stack reaches the caller.
// A rollback of a connection that is gone sends nothing: the server dropped
// the transaction with the session.

#include "db/SqlConnection.h"

#include <functional>

class TTransactionGuard {
public:
    // Starts a transaction on the connection (not owned; it must outlive the
    // guard). When the connection is already in a transaction the guard
    // joins it: Commit and the rollback are then left to the transaction's
    // owner and the guard does nothing at all.
    explicit TTransactionGuard(TSQLConnection &connection, TTransIsolationLevel level = xilREADCOMMITTED);
    // A transaction of another kind, already started by the caller; commit
    // and rollback run at most once between them.
    TTransactionGuard(std::function<void()> commit, std::function<void()> rollback);
    ~TTransactionGuard();
    TTransactionGuard(const TTransactionGuard &) = delete;
    TTransactionGuard &operator=(const TTransactionGuard &) = delete;

    // Commits; a failing commit raises and leaves the rollback to the
    // destructor. Nothing happens for a joined or finished transaction.
    void Commit();
    // Rolls back now (raising a failure); afterwards the guard is finished.
    void Rollback();
    // True when the guard started the transaction itself.
    bool Owned() const { return m_owned; }
    // True while the guard's own transaction is neither committed nor rolled back.
    bool Pending() const { return m_owned && !m_finished; }

private:
    std::function<void()> m_commit;
    std::function<void()> m_rollback;
    bool m_owned = false;
    bool m_finished = false;
};
