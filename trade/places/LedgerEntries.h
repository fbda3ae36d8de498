#pragma once
// ILedgerEntries: what the bookkeeping area's data module of ledger entries
// offers the places below it (the entries place, the operations register):
// the posting editor and the operations on postings. The bookkeeping area
// installs it at start-up (Services::Install<ILedgerEntries>); the places
// say in Polish that the ledger is missing while it is not installed.

#include "services/ServiceRegistry.h"

#include <QString>

class ILedgerEntries {
public:
    static constexpr int ActionEdit = 2;
    static constexpr int ActionNew = 3;
    virtual ~ILedgerEntries() = default;
    // Opens the posting editor: ActionNew a new posting (Key empty, or the
    // GUID of the document it posts; Correction asks the correction date
    // first), ActionEdit the posting Key. True when the posting was saved.
    virtual bool EditPosting(const QString &Key, int Action, bool Correction) = 0;
    // "Dekretuj": the posting of the document, its lines when it has some,
    // else a new posting of it dated, numbered and described as the document.
    virtual bool PostDocument(const QString &DocumentGuid) = 0;
    // Closes the period of the active fiscal year to a date the user gives.
    virtual bool ClosePeriod() = 0;
    // Clones the posting (as storno when asked) under a date the user gives;
    // the key of one of the new lines in NewLine when given.
    virtual bool ClonePosting(const QString &Posting, bool Storno, QString *NewLine = nullptr) = 0;
    // The cumulative journal of a period the user gives.
    virtual bool ShowCumulativeJournal() = 0;
    // The document's posting by its template, the user told the result;
    // true when it was posted.
    virtual bool PostAutomatically(const QString &DocumentGuid) = 0;
    // The posting by templates of the documents of a date range the user gives.
    virtual void RunAutomaticPosting() = 0;
    // The posting of the cash reports or bank statements the user ticks.
    virtual void PostCashBank() = 0;
};
