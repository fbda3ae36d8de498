/*
 * Passes callers the installed fiscal printer, or a local fallback that refuses each receipt with
 * a message.
 */
#include "printing/presenter/FiscalReceiptPrinter.h"

bool TLocalFiscalReceiptPrinter::PrintReceipt(int, const QString &, QString &Error)
{
    Error = NotServedMessage;
    return false;
}

IFiscalReceiptPrinter &FiscalReceiptPrinter()
{
    static TLocalFiscalReceiptPrinter local;
    // Looked up on each call, so a printer installed later is used from the next call on.
    if (IFiscalReceiptPrinter *installed = Services::Get<IFiscalReceiptPrinter>())
        return *installed;
    return local;
}
