#pragma once
// TRPresentTools: serial printing of the documents or orders ticked in a
// register. The register stores its ticked rows in the session's temporary
// table ("t_prn_sprzed" for documents, "t_prn_zam" for orders,
// CreateCheckedTempTable) and calls the print operation with the print
// command kind (1 print, 2 preview, 3 picture, 4 mail). The server
// (zelto_oper_pres_tools) says which print kinds and scenarios apply; the
// user picks a kind (no question when there is one) and always a scenario;
// each document is then handed to the trade documents' presenter with the
// scenario, "SimplePath=1\r", an export name and "NoDialog".
//
// Documents: with "ZamknijWydrukowanaOperacje" on, every presented
// document is closed (status -1) and the register is told to refresh; a
// failed close is reported ("Err DoChangeStatusOnServer: ") and the run
// goes on. Mail (4) marks every mailed document statusEmail 1 and asks
// for a refresh; with "ZamknijWydrukowanaOperacje" off a mailed document
// is also closed when "Oryginal eFaktur tylko mailem" is on and "Nie
// zamykaj eFaktur po wydruku" off (section "Wydruki\FV"), as the
// register's own mailing of invoices does. Any other failure is reported
// ("Err wydruk seryjny: ") with the answer reached so far.
// Orders: never closed, no mail status; request 290 takes every ticked
// order, other requests those linked to the kind; failures reach the
// caller.

#include <QString>

class TRPresentTools {
public:
    static inline const QString NoKindText = QStringLiteral("Brak rodzaju do wydruku");
    static inline const QString KindCaption = QStringLiteral("Wybierz rodzaj do wydruku...");
    static inline const QString ScenarioCaption = QStringLiteral("Wybierz konkretny scenariusz dla wydruków...");
    static inline const QString StatusErrorText = QStringLiteral("Err DoChangeStatusOnServer: ");
    static inline const QString RunErrorText = QStringLiteral("Err wydruk seryjny: ");
    static inline const QString DocumentsTable = QStringLiteral("t_prn_sprzed");
    static inline const QString OrdersTable = QStringLiteral("t_prn_zam");
    // The orders register's request that prints every ticked order.
    static constexpr int AllOrdersRequest = 290;

    // Whether the register should refresh.
    static bool PrintCheckedDocuments(int PrintKind);
    static bool PrintCheckedOrders(int PrintKind, int Request);
    // The export name of a document's file: the setting
    // "SzablonPlikuEksportuFV" ("Wydruki") behind a backslash, doubled
    // backslashes made single.
    static QString ExportName();
};
