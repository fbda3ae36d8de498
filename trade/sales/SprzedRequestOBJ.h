#pragma once
// TSprzedRequestOBJ: the request guard of sales, purchase and warehouse
// documents (controller TINgPoCOMSprzed), owned by the document places.
//
// New document (before any header exists): the correction's source header
// is handed over, the controller prepares the new document's parameters
// (the kind is chosen by then: by the place's kind choice, or by the
// document data module when the parameters still ask for it), an MM
// (kind 9) whose issuing and receiving warehouses are equal is refused
// with MMSameWarehouseText, and a receipt (kinds 5, 6, 12, 62, 81) not yet
// temporary asks TemporaryQuestion (Yes preselected) unless the setting
// "Nie_pytaj_o_tymczasowosc" (OPNGINFOPATH) is on.
// New header in insert state: a stock-taking document (kind 39) takes the
// stock of StockShell's warehouse as its request source (a refused stock
// refresh refuses the document); then the controller finishes the header.
// The guard stores no placeholder header: the document data module does,
// once per new document.
// Edit: a fiscalised receipt (kinds 0 and 2 with paragon_printed) opens
// read-only with FiscalisedText; a return (kind 70) gets "ZWROT" in an
// empty financial or warehouse number. After either: the rights check of
// the kind group, then a posted document (zaksiegowana) being edited asks
// PostedQuestion (No refuses) and opens read-only unless the setting
// "MozliwoscEdycjiDokZadekretowanego" is on and the user has a level above
// 0 on "Mozliwosc_edycji_po_zadekr"; an edited document without
// warehouses is refused by the controller's warehouse check.
//
// The server keeps the last word on the fiscalised receipt: its header's
// amounts, dates, counterparty and print flag cannot be changed by the
// program's accounts (trigger opng_fiscal_guard_bu).

#include "trade/documents/RequestOBJ.h"

#include <QPointer>

#include <functional>

class TDataSet;
class TPersistentDataSetBrowseShell;

class TSprzedRequestOBJ : public TRequestOBJ_ {
    Q_OBJECT
public:
    static inline const QString MMSameWarehouseText =
        QStringLiteral("Przy wystawianiu dokumentu przesunięcia międzymagazynowego \"MM\",\rmagazyn źródłowy musi być "
                       "różny od docelowego.\rOperacja zostanie zignorowana!");
    static inline const QString TemporaryQuestion =
        QStringLiteral("Kreujesz dokument przyjęcia na magazyn!\rCzy dokument ten ma być tymczasowy ?");
    static inline const QString FiscalisedText =
        QStringLiteral("UWAGA\rDokument ten został już zafiskalizowany i nie podlega edycji!");
    static inline const QString PostedText =
        QStringLiteral("Dokument ten został już zadekretowany i nie powinien być modyfikowany!");
    static inline const QString PostedQuestion = QStringLiteral("Czy na pewno chcesz kontynuować ?");
    static inline const QString StockTakingCaption = QStringLiteral("Inwentaryzacja");
    static inline const QString StockTakingText = QStringLiteral("Sprawdzanie stanów magazynowych");

    explicit TSprzedRequestOBJ(QObject *parent = nullptr);

    // The source header of a correction or a numbered correction (not owned).
    TDataSet *SourceDataSet = nullptr;
    // The stock-taking state shell; the guard sets its warehouse and
    // refreshes it for a new stock-taking document (not owned).
    QPointer<TPersistentDataSetBrowseShell> StockShell;
    // Sets the stock shell's warehouse before its refresh (installed with the shell).
    std::function<void(TPersistentDataSetBrowseShell *, int Warehouse)> SetStockWarehouse;

    bool BeforeAction() override;
    bool AfterAction() override;

protected:
    void InsertRequested() override;
    void InsertStarted() override;
    void EditStarted() override;
    void PrepareInsert() override;
    void PrepareInserted() override;
};
