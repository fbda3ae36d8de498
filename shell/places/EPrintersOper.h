#pragma once
// TEPrintersOper ("Edycja drukarek..."): the printer of each kind of
// operation, one row per operation with the station's printers to choose
// from ("Domyślna" the default printer); "Nowy" adds an operation, whose
// description is typed in its row.

#include "ui/Form.h"

#include <QStringList>

class QTableWidget;
class TButton;

class TEPrintersOper : public TDialogForm {
    Q_OBJECT
public:
    // Lines "description;index;name"; Printers the system's printers by index.
    TEPrintersOper(const QStringList &Lines, const QStringList &Printers, QWidget *owner = nullptr);

    // The lines as the user left them.
    [[nodiscard]] QStringList Lines() const;

    // A new row, its description being typed.
    void AddOperation();

    QTableWidget *Table;
    TButton *BtnNew;

private:
    void addPrinterCell(int Row, int Current);
    QStringList m_printers;
};
