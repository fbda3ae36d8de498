#pragma once
// The operations register's statements of the data module, in the window's
// menu "Dane", the grid's menu and the left panel's "Zestawienia":
//   "Rejestr VAT sprzedaży..." and "Rejestr VAT zakupów...": the filter
//     dialog of the VAT register (TDOperacje::ChooseVatRegisterConditions),
//     then the VAT register window of the tax area over every sales or
//     purchase register (TDOperacje::VatRegisterWindow);
//   "Szukaj WZ z ilością ujemną..." and the same "w magazynie
//     akwizytora...": ChooseNegativeWZ, and the register moves to the
//     chosen note ("Nie ma tej pozycji w aktualnym widoku" when its view
//     does not hold it).

#include <QString>

class QAction;
class TDOperacje;
class TFDBCSprzedaz;

struct TOperacjeStatementActions {
    QAction *VatSales = nullptr;
    QAction *VatPurchases = nullptr;
    QAction *NegativeWZ = nullptr;
    QAction *NegativeWZWarehouse = nullptr;
};

// Adds the actions to the window (owned by it).
TOperacjeStatementActions AddOperacjeStatementActions(TFDBCSprzedaz *Window);

// The VAT register of sales or purchases: false when its filter dialog was
// cancelled, else the register's window shown (or, without the tax area,
// a message that it is not there).
bool ShowVatRegister(TDOperacje *Module, bool Sales);

// Asks the day after which notes are sought ("Podaj datę od której
// szukasz") and, WithWarehouse, the salesman's warehouse ("Wybierz magazyn
// akwizytora"), both kept in the module for the next search; a cancel of
// either answers false. Then the notes with a goods' quantity below zero:
// none answers false (and says so); else the choice "Wybierz dokument..."
// gives the note's GUID (empty when cancelled) and true is answered.
bool ChooseNegativeWZ(TDOperacje *Module, QString &Guid, bool WithWarehouse);
