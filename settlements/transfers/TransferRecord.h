#pragma once
// The transfer record one document to be paid gives the bank export, the
// own company's data of the sending side and an own bank account as the
// export chooses it. Plain values; the texts are the system's
// (Windows-1250 letters held as Unicode).

#include "core/Currency.h"

#include <QDate>
#include <QString>

struct TTransferRecord {
    QString GUID;               // the document
    QString kontrGUID;          // the payer (recipient of the transfer)
    Currency Amount;            // what to transfer, above 0
    Currency Settled;           // already settled in the base currency
    Currency Vat;               // the document's VAT in proportion to Amount (split payment)
    QString WalutaStr;
    int WalutaID = 0;
    int WalutaRachBank = -1;    // currency of the document's settlement account, -1 any
    QString ISOKraju, ISOKrajBanku;
    QString kontrSymbol, kontrahnazwa, kontrahNazwaMiasta, kontrahulica, kontrahZipcode;
    QString kontrahbanknazwa;
    QString kontrahbankkonto;   // recipient account as stored (blanks and dashes may stand)
    QString SWIFTKlienta;
    QString nip;                // as stored
    int podzialnip = 0;
    QString nrdokfin;           // the transfer's title: the document's number
    QDate dataplatnosci;        // payment date after the date rules
    bool CzySP = false;         // paid by split payment
};

struct TOwnTransferData {
    QString Konto, Nazwa, Ulica, KodPocztowy, Miasto, Bank, SWIFT;
};

struct TOwnBankAccount {
    int Idn = 0;
    QString NazwaKonta, NazwaBanku, Konto, SWIFT, WalutaLK;
    int Waluta = 0;
    QString Driver;             // the export driver's name (banki.EPrzelew_DLLName)
    QString FilePattern;        // the file name pattern (banki.EPrzelew_FileName)
    bool ByCall = false;        // exported by the server (banki.byCall)
};
