#pragma once
// The operations register's actions that run through the sales data module
// (TDSprzedaz), under "Operacje na dokumencie" in the window's menu "Dane"
// and in the grid's menu:
//   "Przelicz wartości dokumentu": the current document saved again, which
//     counts its values from its positions;
//   "Zwrot z notatnika zwrotów kontrahenta...": a return (MG ZW) of what
//     the current document's counterparty has in the returns notebook;
//   "Rejestracja zwrotów akwizytora...": the returns of every customer of a
//     chosen sales representative with WZ not invoiced since a date;
//   "Drukuj paragon fiskalny", "Faktura VAT do paragonu..." (the
//     counterparty chosen) and "Podepnij WZ do paragonu..." (receipts, kinds
//     0 and 2);
//   "Dane do JPK...": the document's additional JPK data;
//   "Ustal ceny sprzedaży na podstawie dokumentu": the goods' sale prices
//     in chosen price classes from the document's goods
//     (SalesPricesFromDocument.h);
//   "Inwentaryzacja wybranych towarów...": temporary stock-taking documents
//     of ticked goods in ticked warehouses;
//   "Inwentaryzacja wybranych magazynów...": temporary stock-taking
//     documents of every goods on stock in ticked warehouses
//     (trade/registers/StockTakingOfWarehouses.h);
//   "Dokumenty WZ bez faktur...": the WZ no invoice took, the register
//     placed on the chosen one.
// The register is read again, on the current row, after an action that
// changed something.

class TFDBCSprzedaz;
class QAction;
class QMenu;

struct TOperacjeModuleActions {
    QMenu *Menu = nullptr;
    QAction *Reconcile = nullptr;
    QAction *Return = nullptr;
    QAction *RegisterReturns = nullptr;
    QAction *FiscalReceipt = nullptr;
    QAction *InvoiceForReceipt = nullptr;
    QAction *AttachWZ = nullptr;
    QAction *Jpk = nullptr;
    QAction *SetPrices = nullptr;
    QAction *StockTaking = nullptr;
    QAction *StockTakingWarehouses = nullptr;
    QAction *WZWithoutInvoice = nullptr;
};

// Adds the actions to the window (owned by it).
TOperacjeModuleActions AddOperacjeModuleActions(TFDBCSprzedaz *Window);
