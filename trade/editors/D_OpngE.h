#pragma once
// TDOpngE: the data module of the document editors on the server's edit
// copy. The application makes it at start-up (ModuleClasses registers it
// under its name) and keeps it under "DOpngE". It holds the copy's datasets
// (header, positions, instances, correction rows, VAT table, the VAT rates
// offered, the order lines its positions realise) with the four shells over
// them, and the client rules of the copy: which calculation a typed money
// field of a position asks the server for, the VAT table's recalculation
// between PLN and the document's currency, the linked orders, the draft
// flag of a saved document and the print after a save.

#include "ui/DataModule.h"

#include "core/Currency.h"

#include <QString>
#include <functional>
#include <memory>

class TClientDataSet;
class TJSQLClientDataSet;
class TShellOpngE;
class TShlPoE;
class TShlPoEgE;
class TShellOppo_corrE;
class TSQLConnection;

// One row of a document's VAT table: the rate as a fraction, the PLN and
// the currency amounts, and what the user typed last (Fixed: 0 nothing, the
// amounts come from the positions; 1 a currency amount, the PLN ones
// follow; 2 a PLN amount, no recalculation between them).
struct TEditVatRow {
    Currency Rate;
    Currency Netto, Vat, Brutto, NettoWal, VatWal, BruttoWal;
    int Fixed = 0;
};

enum TEditVatField : int { evNetto, evVat, evBrutto, evNettoWal, evVatWal, evBruttoWal };

// The value typed into a field of the row, rounded to four decimals; the
// rest of the row follows, with K the document's rate. False (and nothing
// changed) when the value equals the field's.
// The data module's rules: a PLN amount also sets the currency amounts.
bool EditVatRowTyped(TEditVatRow &Row, TEditVatField Field, Currency Value, Currency Kurs);
// The VAT dialog's rules: a PLN amount never changes the currency amounts.
bool EditVatDialogTyped(TEditVatRow &Row, TEditVatField Field, Currency Value, Currency Kurs);

// The calculation mode (Rodzaj_Przeliczenia) a position asks for after the
// user typed the money field; the mode given back unchanged when the field
// keeps it. FromValueToDiscount: the setting
// "Przeliczanie_Od_Wartosci_Do_Rabatu".
int RecalcModeAfterTyping(const QString &Field, int Mode, bool FromValueToDiscount);

// The warning of a quantity that is not whole packages (empty: none).
QString PackageSizeWarning(Currency Ilosc, Currency IleWOpakowaniu);

// The editor's validation mark of ExtFlags, added once however often a row
// is posted (the server takes it away on its 'Post').
QString WithValidatorMark(const QString &ExtFlags);

class TDOpngE : public TDataModule {
public:
    explicit TDOpngE(TComponent *Owner = nullptr);
    ~TDOpngE() override;

    // The datasets on the connection (the work object's when none is given).
    void Attach(TSQLConnection *Connection = nullptr);

    TJSQLClientDataSet *cdsEOpNgE, *cdsEOppoE, *cdsEOppoEgE, *cdsOppo_CorrE, *cds_edit_ng_vat;
    TShellOpngE *Header = nullptr;
    TShlPoE *Positions = nullptr;
    TShlPoEgE *Instances = nullptr;
    TShellOppo_corrE *Corrections = nullptr;
    // The VAT rates the editors offer (v_erp_vat, visible ones).
    std::unique_ptr<TClientDataSet> cdsVat;
    // The order lines the document's positions realise.
    std::unique_ptr<TClientDataSet> cdsZmPoSynch;

    // The header's rate, 1.0000 while the header is closed.
    Currency GetKurs() const;
    int GetPrintMode() const;

    void LoadLinkedOrders();
    void AddLinkedOrderPosition(const QString &OrderPositionGuid);
    // Offers the orders whose lines this document may realise and inserts
    // the ticked lines (with Choose) into the copy.
    void LinkOrders(bool Choose, const QString &OrderGuids);
    // The draft flag of a saved document, through a copy of its own.
    void SaveTemporary(const QString &Guid, int Temporary);
    // After a save of a new document: its print by the kind's settings.
    void PrintAfterSave();
    // Prints the copy's document in the mode (0 no, 2 ask, 4 no dialogs)
    // and print kind (1 print); true when it was printed.
    bool PrintDocument(int Mode, int Kind);

private:
    QString headerText(const QString &Field) const;
    int headerInt(const QString &Field) const;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDOpngE *DOpngE();
