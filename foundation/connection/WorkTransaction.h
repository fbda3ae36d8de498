#pragma once
// A transaction of the connection work object, rolled back unless committed:
//
//   TWorkTransaction transaction(*ConnectSupport());
//   ... statements through the work object ...
//   transaction.Commit();

#include "db/TransactionGuard.h"

class IConnectSupport;

class TWorkTransaction : public TTransactionGuard {
public:
    // Starts the work object's transaction (StartTransaction); the work
    // object is not owned and must outlive the guard.
    explicit TWorkTransaction(IConnectSupport &work);
};
