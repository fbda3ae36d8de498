#pragma once
// The EDI invoice file of one sales invoice or invoice correction: the
// "Document-Invoice" message the buyer's EDI exchange takes (header,
// parties, lines, summary with the tax summary), and the writer the series
// of electronic documents uses when no other EDI writer is installed.
//
// EdiInvoiceText builds the file from values already read (no database);
// TEdiInvoiceWriter reads them from the server with bound values (the
// document, its positions with their orders, units and the buyer's offers,
// the payer, the company's data, the VAT sums by rate) and writes the file.

#include "trade/exports/ObjSeries.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// One row of named values; names are compared without regard to case.
class TEdiRow {
public:
    void Set(const QString &Name, const QString &Value) { values.insert(Name.toLower(), Value); }
    [[nodiscard]] QString Text(const QString &Name) const { return values.value(Name.toLower()); }
    [[nodiscard]] double Number(const QString &Name) const;
    [[nodiscard]] int Integer(const QString &Name) const { return qRound(Number(Name)); }

private:
    QHash<QString, QString> values;
};

struct TEdiVatSums {
    double Net = 0;
    double Vat = 0;
};

struct TEdiInvoiceData {
    TEdiRow Header;             // the document with its counterparty's delivery data
    QList<TEdiRow> Positions;   // in the order written
    TEdiRow Payer;              // GLN, nip, nazwa, ulica, NazwaMiasta, zipcode, Kraj (empty when none)
    QString SellerGln;          // setting "GLN_Firmy"
    QString SellerNip;          // the company's tax number as stored
    QString SellerAccount;      // the company's bank account
    QString WasteRegisterNumber;  // setting "Numer_rejestrowy_utylizacyjny"
    QString CounterpartySymbol;   // empty when the counterparty has none
    QHash<int, TEdiVatSums> VatTable;  // the document's VAT sums by VAT id
    QHash<int, double> VatRates;       // the rate in percent of each VAT id
    // The buyers' GLNs (settings EdiSpecialBuyerKeys) that turn on the
    // supplier's order number (the first) and pieces in corrections (both);
    // an empty one matches no payer.
    QStringList SpecialBuyers;
};

// The settings of the two buyers whose exchanges take the supplier's order
// number and correction quantities in pieces, under EdiSettingsPath.
inline const QString EdiSettingsPath = QStringLiteral("Wydruki");
inline const QStringList EdiSpecialBuyerKeys = {QStringLiteral("EDI_GLN_odbiorcy_1"), QStringLiteral("EDI_GLN_odbiorcy_2")};

// Kinds 3 and 4 are corrections; kind 105 is never written.
[[nodiscard]] bool EdiIsCorrection(int Kind);
// The file's bytes (UTF-8, CR LF, two empty lines first, no declaration and
// no outer element).
[[nodiscard]] QByteArray EdiInvoiceText(const TEdiInvoiceData &Data);
// symbol + "_" + number (or the number alone) keeping only A-Z, a-z, 0-9
// and "_", with ".xml"; at most EdiFileNameLength characters before ".xml";
// "faktura_edi.xml" when nothing is left.
inline constexpr qsizetype EdiFileNameLength = 120;
[[nodiscard]] QString EdiInvoiceFileName(const QString &Symbol, const QString &Number);

// The writer of the series of electronic documents: reads the document with
// bound values on the program's connection and writes its file into the
// folder. A document of kind 105, a document the session's person does not
// see and a document with no number are refused with a message.
class TEdiInvoiceWriter : public IEdiInvoiceWriter {
public:
    bool WriteInvoice(const QString &DocumentGuid, const QString &Folder, QString &Error) override;
    // The values of a document read from the server (raises the database
    // layer's error); false with Error when the document is not written.
    static bool ReadInvoice(const QString &DocumentGuid, TEdiInvoiceData &Data, QString &Error);
};
