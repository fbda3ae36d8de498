#pragma once
// The bank file formats the program writes, compiled in and found by name
// (the own bank account's driver name, banki.EPrzelew_DLLName): no library
// is loaded from a name stored in the database. Each driver turns the
// export's rows into the bytes of the bank's file; the caller writes them
// to the file the user chose.
//
// Elixir-O (domestic transfers), one line per row ending in CR LF:
//   110,<date YYYYMMDD>,<amount in grosze>,<sender's bank number>,0,
//   "<sender's account>","<recipient's account>","<sender: 4 parts>",
//   "<recipient: 4 parts>",0,<recipient's bank number>,"<title: 4 parts>",
//   "","","<51, or 53 for split payment>",""
// Parts of 35 characters at most are separated by "|"; quotes, "|" and
// control characters in the texts become blanks. A split payment's title is
// "/VAT/<vat>/IDC/<recipient's NIP>/INV/<invoice>/TXT/<text>".

#include "settlements/transfers/TransferExport.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

class ITransferDriver {
public:
    virtual ~ITransferDriver() = default;
    [[nodiscard]] virtual QString Name() const = 0;
    [[nodiscard]] virtual QString Caption() const = 0;
    // The file's bytes for the rows; the own data is the sending side.
    [[nodiscard]] virtual QByteArray Write(const std::vector<TTransferRow> &Rows, const TOwnTransferData &Own) const = 0;
    // The bytes of a text in the file's code page.
    [[nodiscard]] virtual QByteArray Encode(const QString &Text) const = 0;
    // Why the format cannot carry the record (empty when it can).
    [[nodiscard]] virtual QString Refusal(const TTransferRecord &Record) const = 0;
};

namespace TransferDrivers {

// The driver of a name (case-insensitive; a trailing ".dll" ignored), nullptr when none.
const ITransferDriver *Find(const QString &Name);
// Every driver's name, for the bank account's choice.
QStringList Names();

static inline const QString NoLibraryText = QStringLiteral(
    "Nastąpił problem z eksportem.\rNie zdefiniowano biblioteki (pliku DLL) eksportu dla podanego rachunku.");
static inline const QString UnknownDriverText = QStringLiteral("Nie znaleziono sterownika eksportu: ");
// Checks the names of an account's export: an empty text when both are
// usable, else the message (a name of less than 3 characters; a driver
// that is not built in).
QString CheckNames(const QString &Driver, const QString &FilePattern);

// Every "%t" of the pattern replaced by the time as "yyyyMMdd_hhmmss".
QString ExpandFileName(const QString &Pattern, const QDateTime &At);
// The server export's key: the driver name cut before ".dll", ".kb" when
// the account's name holds "KB", then ".export.data".
QString ServerExportKey(const QString &Driver, const QString &AccountName);

// One Elixir-O line (without its line end), as the server's export writes it too.
QString ElixirLine(const TTransferRow &Row, const TOwnTransferData &Own);
// Text made fit for a field: quotes, "|" and control characters as blanks.
QString ElixirText(const QString &Text);

}   // namespace TransferDrivers
