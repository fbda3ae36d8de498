#pragma once
// The ledger's services as a window's posting commands call them: each
// call of the document posting ("dekret <GUID>") and of the automatic
// posting ("automat <GUID>") recorded in order; the others do nothing.

#include "trade/places/LedgerEntries.h"

#include <QStringList>

class RecordingLedger : public ILedgerEntries {
public:
    QStringList Calls;
    bool EditPosting(const QString &, int, bool) override { return false; }
    bool PostDocument(const QString &Guid) override
    {
        Calls << QStringLiteral("dekret ") + Guid;
        return true;
    }
    bool ClosePeriod() override { return false; }
    bool ClonePosting(const QString &, bool, QString *) override { return false; }
    bool ShowCumulativeJournal() override { return false; }
    bool PostAutomatically(const QString &Guid) override
    {
        Calls << QStringLiteral("automat ") + Guid;
        return true;
    }
    void RunAutomaticPosting() override {}
    void PostCashBank() override {}
};
