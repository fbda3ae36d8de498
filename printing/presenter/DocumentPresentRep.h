#pragma once
// TRDocumentPresentRep: the presenter of the trade documents' scenarios
// (type "STZTMGZM"). Besides what the base presenter gives every scenario
// report, each section's report sees the printed document: the dataset
// "Dokument" (one row of its header: numbers, dates, counterparty, totals,
// remarks) and "Pozycje" (its positions in their order), read once per
// request by the document's GUID (a bound value), and "StawkiVAT" (its
// net, VAT and gross totals by rate, summed by the server).
//
// A GUID that names no saved document stops the request with
// NotSavedMessage before anything is prepared.

#include "printing/presenter/R_PresentRepPersist.h"

#include <memory>

class TMemoryReportData;

class TRDocumentPresentRep : public TRPresentRepPersist {
public:
    static inline const QString NotSavedMessage =
        QStringLiteral("Dokument nie jest zapisany w bazie. Zapisz go przed wydrukiem.");

    TRDocumentPresentRep();
    ~TRDocumentPresentRep() override;

    bool CanPresent() override;
    // "[nrdokfin]" in the export base name becomes the document's number,
    // every character a file name cannot hold ("/" of "FV/1/2026" too) as "_".
    bool PrepareExportFileNames() override;
    void BeforePrepareSection(TFRCollectorItem &Item) override;
    bool FinishPresent() override;

private:
    bool readDocument();
    std::unique_ptr<TMemoryReportData> m_header, m_positions, m_rates;
};

// The printing area's presenters by kind (the factory NewPresentRep calls).
std::unique_ptr<IPresentRep> MakePresentRep(const QString &Kind);
