#pragma once
// TRDocumentPresentRep: the presenter of the trade documents' scenarios
// (type "STZTMGZM"). Besides what the base presenter gives every scenario
// report, each section's report sees the printed document, read once per
// request by the document's GUID (a bound value):
//  - "Dokument" (also "frDBNg"): one row of its header: numbers, dates,
//    buyer and payer with their NIP, totals in PLN and in the document's
//    currency (WalutaStr), rate, payment text (SposobPlatnosci), remarks,
//    the corrected document's number and date, the kind's description
//    (RodzajOpis) and the buyer's language (Lang_id);
//  - "Pozycje" (also "frDBPo"): its positions in the firm's order
//    ("Sortowanie pozycji dokumentu FV", PositionOrder); a composite
//    invoice (fvrudowz) shows the positions of its warehouse documents. The
//    value columns wartnet, wartvat, wartbrt and cenabrt are in the
//    document's currency for the currency-valued kinds at a rate other
//    than 1 (the PLN values then in wartnetpln, wartbrtwal and wartvatwal),
//    in PLN otherwise; "cena" is the net price in the same currency;
//  - "StawkiVAT" (also "frDBVat"): its net, VAT and gross totals by rate,
//    summed by the server (and the currency totals NettoWal, VatWal,
//    BruttoWal);
//  - "Dekretka" (also "frDBDekretka"): the posting lines printed on the
//    document (Strona "WN"/"MA", symbol_fmt, kwota), as the trade presenter
//    builds them; no rows unless the firm prints them;
//  - "PozycjeKorekty" (also "frxDBSTPoCorr"): for a correction, each
//    corrected position before (Ilosc, cenanet, wartnet, wartvat, wartbrt,
//    stawka) and after the correction (the same names with "_jest"), with
//    the corrected document's number, date and kind (NrdokfinDocKor,
//    DataWystawDocKor, RodzajDocKor) and the numbers of the corrections of
//    the same position issued before it (DotychczasoweKorekty); only the
//    positions the correction changes, every one of them with
//    "Pokaz_wszystkie_pozycje_korekty" (Wydruki); the corrected positions of an earlier
//    year are read from that year's table when there is one;
// An order (zmng, its positions zmpo) gives the same datasets with the
// order's number as nrdokfin and its counterparty from the card; a request
// parameter "KatCol0" (an integer) limits its positions to goods of that
// first category. Under "STZTMGZM_CERTYFIKAT" an order also gives
// "PozycjeCertyfikatu" (also "frxDBCertyfPo"): one line per inspection
// service its goods name (towrnazwa, Ilosc, wystawil).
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

    // Kinds whose positions are valued in the document's currency, and the
    // foreign-trade kinds: a document of those at a rate other than 1 is
    // not in the domestic currency.
    static bool IsCurrencyValuedKind(int Kind);
    static bool IsDomesticCurrency(int Kind, double Rate);
    // The ORDER BY of the printed positions from the firm's setting (names
    // of the positions' columns, each optionally with "P." before it and
    // ASC or DESC after it, separated by commas), over the table alias;
    // any other text gives the positions' own order (lp).
    static QString PositionOrder(const QString &Setting, const QString &Alias);

protected:
    // The printed document's header (first row) while a request runs; null
    // before the document is read or after the request.
    TMemoryReportData *HeaderData() const { return m_header.get(); }
    TMemoryReportData *PositionsData() const { return m_positions.get(); }
    TMemoryReportData *CorrectionData() const { return m_corrections.get(); }
    // An inspection certificate's lines (scenario "STZTMGZM_CERTYFIKAT"):
    // null for any other request.
    TMemoryReportData *CertificateData() const { return m_certificate.get(); }
    TMemoryReportData *PostingData() const { return m_postings.get(); }
    // The posting lines the sections see as "Dekretka"; null: an empty set.
    void SetPostingLines(std::unique_ptr<TMemoryReportData> Lines);
    Variant HeaderValue(const QString &Field) const;
    // Whether the document read is an order (zmng).
    bool HeaderIsOrder() const { return m_order; }
    // A presenter that knows the object is an order reads zmng first.
    virtual bool PrintsOrder() const { return false; }

private:
    bool readDocument();
    bool readOrder();
    std::unique_ptr<TMemoryReportData> m_header, m_positions, m_rates, m_corrections, m_certificate,
        m_postings;
    // The rows of the first section's statements CALL1..CALL4, read once a
    // request ("frDBSTZTMGCallValue" .. "frDBSTZTMGCallValue4").
    std::unique_ptr<TMemoryReportData> m_callValues[4];
    bool m_callValuesRead = false;
    void readSectionStatements();
    bool m_order = false;
};

// The printing area's presenters by kind (the factory NewPresentRep calls).
std::unique_ptr<IPresentRep> MakePresentRep(const QString &Kind);
