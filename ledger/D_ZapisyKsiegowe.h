#pragma once
// TDZapisyKsiegowe: the data module of ledger entries. The application makes
// it at start-up (ModuleClasses registers it under its name) and keeps it
// under "DZapisyKsiegowe". It owns the posting edit shell (made at the first
// use, over the work connection and the fiscal-year service) and offers the
// places the ledger's operations (ILedgerEntries): the posting editor, the
// posting of a document, the closing of a period, the cloning of a posting
// and the cumulative journal.

#include "trade/places/LedgerEntries.h"

#include "ui/DataModule.h"

#include <QDate>
#include <memory>

class TShellEZapisyKsiegowe;
class TShellDziennikNarast;

class TDZapisyKsiegowe : public TDataModule, public ILedgerEntries {
public:
    static inline const QString ClosingCaption = QStringLiteral("Proces zamykania zostanie przerwany.");
    static inline const QString CloneDateCaption = QStringLiteral("Wybierz date klonowanego zapisu");
    explicit TDZapisyKsiegowe(TComponent *Owner = nullptr);
    ~TDZapisyKsiegowe() override;

    // The posting edit shell; nullptr without a connection.
    TShellEZapisyKsiegowe *PostingShell();
    TShellDziennikNarast *JournalShell();

    bool EditPosting(const QString &Key, int Action, bool Correction) override;
    bool PostDocument(const QString &DocumentGuid) override;
    bool ClosePeriod() override;
    bool ClonePosting(const QString &Posting, bool Storno, QString *NewLine = nullptr) override;
    bool ShowCumulativeJournal() override;
    bool PostAutomatically(const QString &DocumentGuid) override;
    void RunAutomaticPosting() override;
    void PostCashBank() override;

private:
    bool runEditor();
    std::unique_ptr<TShellEZapisyKsiegowe> m_posting;
    std::unique_ptr<TShellDziennikNarast> m_journal;
    std::shared_ptr<ILedgerEntries> m_service;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDZapisyKsiegowe *DZapisyKsiegowe();
