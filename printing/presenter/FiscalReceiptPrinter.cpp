#include "printing/presenter/FiscalReceiptPrinter.h"

namespace {

std::shared_ptr<IFiscalReceiptPrinter> &installedFiscalPrinter()
{
    static std::shared_ptr<IFiscalReceiptPrinter> printer;
    return printer;
}

}   // namespace

bool TLocalFiscalReceiptPrinter::PrintReceipt(int, const QString &, QString &Error)
{
    Error = NotServedMessage;
    return false;
}

IFiscalReceiptPrinter &FiscalReceiptPrinter()
{
    static TLocalFiscalReceiptPrinter local;
    if (const auto &p = installedFiscalPrinter())
        return *p;
    return local;
}

void SetFiscalReceiptPrinter(std::shared_ptr<IFiscalReceiptPrinter> Printer)
{
    installedFiscalPrinter() = std::move(Printer);
}
