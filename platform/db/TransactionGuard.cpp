/*
 * Both constructors reduce to two callables and m_owned; every later step tests Pending() first,
 * so a joined guard, whose callables stay empty, never invokes them.
 */
#include "db/TransactionGuard.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTransaction, "tarnik.db")

TTransactionGuard::TTransactionGuard(TSQLConnection &connection, TTransIsolationLevel level)
{
    if (connection.InTransaction())
        return;
    TTransactionDesc td;
    td.TransactionID = 1;
    td.IsolationLevel = level;
    connection.StartTransaction(td);
    m_owned = true;
    TSQLConnection *c = &connection;
    m_commit = [c, td] { c->Commit(td); };
    m_rollback = [c, td] { c->Rollback(td); };
}

TTransactionGuard::TTransactionGuard(std::function<void()> commit, std::function<void()> rollback)
    : m_commit(std::move(commit)),
      m_rollback(std::move(rollback)),
      m_owned(true)
{}

TTransactionGuard::~TTransactionGuard()
{
    if (!Pending())
        return;
    try {
        m_rollback();
    } catch (const std::exception &e) {
        qCWarning(lcTransaction, "Wycofanie transakcji nie powiodło się: %s", e.what());
    } catch (...) {
        qCWarning(lcTransaction, "Wycofanie transakcji nie powiodło się");
    }
}

void TTransactionGuard::Commit()
{
    if (!Pending())
        return;
    m_commit();
    // Set only after m_commit returns: if it throws, Pending() stays true and the destructor still
    // rolls back.
    m_finished = true;
}

void TTransactionGuard::Rollback()
{
    if (!Pending())
        return;
    // Set before the call, so a rollback that throws is not tried again by the destructor.
    m_finished = true;
    m_rollback();
}
