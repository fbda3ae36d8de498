#pragma once
// The fiscal printer as the trade presenter sends receipts to it. The
// devices area installs the station's printer
// (Services::Install<IFiscalReceiptPrinter>);
// until then the local one answers that no fiscal printer is served, so a
// receipt is never counted as fiscalised when nothing was printed.

#include "services/ServiceRegistry.h"

#include <QString>
#include <memory>

class IFiscalReceiptPrinter {
public:
    virtual ~IFiscalReceiptPrinter() = default;
    // Registers the document (its operation kind and GUID) on the fiscal
    // printer. True when the receipt was printed; false with Error telling
    // why not.
    virtual bool PrintReceipt(int Kind, const QString &DocumentGUID, QString &Error) = 0;
};

class TLocalFiscalReceiptPrinter : public IFiscalReceiptPrinter {
public:
    static inline const QString NotServedMessage =
        QStringLiteral("Obsługa drukarki fiskalnej nie jest jeszcze dostępna w tej wersji programu; "
                       "paragon nie został wydrukowany.");
    bool PrintReceipt(int Kind, const QString &DocumentGUID, QString &Error) override;
};

// The installed printer, else the local one (never null).
IFiscalReceiptPrinter &FiscalReceiptPrinter();
