#pragma once
// TDBPlacesOperPrinter: the printer chosen for each kind of operation on
// this station. The choices are kept in the station settings, key
// OperPrintersKey, value "SL": one line per operation (lines end in CR LF),
// "description;printer index;printer name", the index -1 and the name
// "Domyślna" meaning the station's default printer. The index is a place in
// the system's list of printers, not found again by the name. Prints of an
// operation ask GetPrinterIndex; the user sets the printers in "Ustawienie
// drukarek zdalnych" of the options menu.

#include <QString>
#include <QStringList>

extern const QString OperPrintersKey;

class TDBPlacesOperPrinter {
public:
    static inline const QString DefaultPrinterName = QStringLiteral("Domyślna");

    // The system's printers as "index   name" (what the dialog lists).
    [[nodiscard]] QStringList ListPrinters() const;
    // The printer index of the last line of the operation (its description
    // compared exactly). An operation not yet listed is added as
    // "description;-1;Domyślna" and answers -1; a value that cannot be read
    // or written, or a number that is not one, answers -1 with a message.
    int GetPrinterIndex(const QString &OperationCode);
    // The printers-per-operation dialog; its choices are kept on OK, which
    // it answers.
    bool EditPrinters();

    // The kept lines (code, index, name), in their order.
    [[nodiscard]] static QStringList ReadLines();
    // A line's fields: runs of ";" count as one separator, empty fields are skipped.
    [[nodiscard]] static QStringList LineFields(const QString &Line);
    static void WriteLines(const QStringList &Lines);
};

// The program's object (made on first use).
TDBPlacesOperPrinter *PlaceOperPrinter();
