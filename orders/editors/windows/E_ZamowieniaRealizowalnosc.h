#pragma once
// TEZamowieniaRealizowalnosc ("Zamówienia - pozycje "): the positions of
// an order with their realisability, as the orders' data module prepared
// them; it only shows them. A fully realised position (its realised
// quantity equal to its quantity) is struck out; one realised beyond it is
// not.

#include "ui/Form.h"

class TDataSource;
class TGridList;

class TEZamowieniaRealizowalnosc : public TDialogForm {
    Q_OBJECT
public:
    explicit TEZamowieniaRealizowalnosc(TDataSource *Source, QWidget *owner = nullptr);
    ~TEZamowieniaRealizowalnosc() override;
    TGridList *Grid;
};

// The dialog over the source (not owned): true when it closes with OK.
bool ShowRealizowalnoscDialog(TDataSource *Source, QWidget *owner = nullptr);

// The realisability of both sides of the order in the dialog; when the
// order is not there or is hidden from the person, the reason is told and
// no dialog opens (false then, as for the close box).
bool ShowOrderRealizowalnosc(const QString &OrderGUID, QWidget *owner = nullptr);
