#pragma once
// TEPrintersOper ("Edycja drukarek..."): the printer of each kind of
// operation, one row per operation with the station's printers to choose
// from ("Domyślna" the default printer).

#include "ui/Form.h"

#include <QStringList>

class QTableWidget;

class TEPrintersOper : public TDialogForm {
    Q_OBJECT
public:
    // Lines "code;index;name"; Printers the system's printers by index.
    TEPrintersOper(const QStringList &Lines, const QStringList &Printers, QWidget *owner = nullptr);

    // The lines as the user left them.
    [[nodiscard]] QStringList Lines() const;

    QTableWidget *Table;

private:
    QStringList m_printers;
};
