/*
 * Starts the transaction while the base class's arguments are being built, and hands the guard one
 * callback to commit and one to roll back.
 */
#include "connection/WorkTransaction.h"
#include "connection/ConnectSupport.h"

namespace {
std::function<void()> started(IConnectSupport &work)
{
    work.StartTransaction();
    return [&work] { work.EndTransaction(true); };
}
}   // namespace

TWorkTransaction::TWorkTransaction(IConnectSupport &work)
    : TTransactionGuard(started(work), [&work] { work.EndTransaction(false); })
{}
