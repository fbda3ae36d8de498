#pragma once
// The automatic invoicing of goods issue (WZ) and receipt (PZ) notes that
// no invoice holds yet, as the server's steps (zelto_Automat_Dok_do_WZPZ)
// and the invoices made on the edit copy (zelto_KompensTool_Doc_WZ_ZW): the
// notes by a filter, their checks, the counterparties with what excludes
// them, the invoices to make (one per counterparty and kind, per warehouse
// when asked), each made, dated with the working date and saved (the save
// numbers it), and the list of what was made.
//
// The filter is a set of values, never SQL: the server compares each as a
// value. Every call binds its arguments.

#include "core/DateTime.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TClientDataSet;

// The documents page's filter.
struct TAutoInvoicesFilter {
    QDate From, To;                 // "Wystawiono..." (an invalid date: no bound)
    QString NumberFrom, NumberTo;   // "Nr dok.finan."
    QString Route;                  // "Trasa": the route's key
    QString Salesman;               // "Akwizytor": the person's GUID
    int Warehouse = 0;              // "Magazyn": 0 any
    // The server's filter text: "name=value" pairs separated by ";" (a ";"
    // or "=" in a value is dropped).
    [[nodiscard]] QString Text() const;
};

class TAutoInvoicesWZPZ {
public:
    enum TStep : int {
        stDocuments = 0, stCheck = 1, stCounterparties = 2, stExclude = 3, stToProcess = 4, stPrepare = 5,
        stPrepared = 6, stResult = 7
    };
    static inline const QString ZeroPriceText =
        QStringLiteral("WZ-ki kontrahenta \"%1\" zawierają pozycje z ceną zerową. Faktura nie zostanie wystawiona.");
    static inline const QString NoNipText =
        QStringLiteral(" Brak nip-u dla kontrahenta: \"%1\". Faktura nie zostanie wystawiona. ");
    static inline const QString DistributionErrorText = QStringLiteral("Błąd funkcji rozrzucającej dla dokumentu ID: ");
    static inline const QString SaveErrorText = QStringLiteral("Błąd przypisywania danych do dokumentu o ID: ");
    static inline const QString PrintSetting = QStringLiteral("GenerowanieFVdoWZ_drukuj_dokument");

    // One server step; a step that answers rows gives them (owned by the
    // caller), the others nullptr. Raises the server's error.
    static std::unique_ptr<TClientDataSet> Step(int Step, const QString &Guid, int Checked, const QString &Filter,
                                                int Warehouses);

    TAutoInvoicesFilter Filter;
    bool Warehouses = false;   // "&Uwzględnij magazyny"
    TDateTime InvoiceDate = 0; // the working date (issue, receipt and sale)

    // Step 0 with every note checked.
    std::unique_ptr<TClientDataSet> OpenDocuments() const;
    // Step 1 for every row of the documents (GUIDNg, Checked).
    void SendChecks(TClientDataSet *Documents) const;
    std::unique_ptr<TClientDataSet> OpenCounterparties() const;
    // Why the counterparty's invoice is not made: the zero-price message,
    // else the missing-NIP one; empty when neither.
    static QString Exclusion(const QString &Name, int CenaZero, const QString &Nip);
    void Exclude(const QString &KontrGuid) const;
    // Steps 4, 5 for each and 6: the GUIDs of the invoices to make.
    QStringList PrepareInvoices(const std::function<void(int Done, int Count)> &Progress = {}) const;
    // The invoice made on the edit copy, dated, numbered and saved; false
    // with the user's message (the two texts above and the server's reason)
    // in Error, the copy dropped.
    bool CreateInvoice(const QString &Guid, QString &Error) const;
    std::unique_ptr<TClientDataSet> OpenResult() const;
};
