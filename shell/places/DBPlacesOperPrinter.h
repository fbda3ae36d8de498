#pragma once
// TDBPlacesOperPrinter: the printer chosen for each kind of operation on
// this station. The choices are kept in the station settings, key
// OperPrintersKey, value "SL": one line per operation code, "code;printer
// index;printer name", the index -1 and the name "Domyślna" meaning the
// station's default printer. Prints of an operation ask GetPrinterIndex;
// the user sets the printers in "Edycja drukarek...".

#include <QString>
#include <QStringList>

extern const QString OperPrintersKey;

class TDBPlacesOperPrinter {
public:
    static inline const QString DefaultPrinterName = QStringLiteral("Domyślna");

    // The system's printers as "index   name" (what the dialog lists).
    [[nodiscard]] QStringList ListPrinters() const;
    // The printer index kept for the operation code. A code not yet listed
    // is added as "code;-1;Domyślna" and answers -1; a value that cannot be
    // read or written answers -1 with a message.
    int GetPrinterIndex(const QString &OperationCode);
    // The printers-per-operation dialog; its choices are kept on OK, which
    // it answers.
    bool EditPrinters();

    // The kept lines (code, index, name), in their order.
    [[nodiscard]] static QStringList ReadLines();
    static void WriteLines(const QStringList &Lines);
};

// The program's object (made on first use).
TDBPlacesOperPrinter *PlaceOperPrinter();
