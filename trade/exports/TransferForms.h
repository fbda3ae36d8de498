#pragma once
// Transfer forms of the operations register for the outside forms-printing
// program: the forms file ("[Formularze]", "Count=", one "[Form_n]" section
// per form with its symbol, caption and fields p1..p23, Windows-1250, CR LF)
// made from the register's documents, with the firm's own bank account or
// with an individual account number per counterparty, written into the
// program's folder; then the program is started through
// ITransferFormsProgram.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TDataSet;

struct TTransferForm {
    QString Symbol;
    QString Name;
    QStringList Fields;   // p1, p2, ... (missing ones are written empty)
};

// One document of the register as its transfer form takes it.
struct TTransferDocument {
    int Kind = 0;           // rodzaj
    QString Counterparty;   // kontrahent
    QString Address;        // adres
    QString Gross;          // brutto as text
    QString Number;         // nrdokfin
    QString Idn;            // idn
    QString DueDate;        // dataplatnosci, YYYY-MM-DD
    QString CounterpartyIdn;  // kontridn
};

// The firm as the forms name it.
struct TTransferOwner {
    QString Name;
    QString Street;
    QString City;
};

// The outside forms-printing program, started with the forms file written.
// The program's own implementation cannot start it here (it is a Windows
// program); it says where the file is.
class ITransferFormsProgram {
public:
    virtual ~ITransferFormsProgram() = default;
    // True when the program was started; Message says what happened.
    virtual bool Start(const QString &Folder, const QString &FilePath, QString &Message) = 0;
};

namespace TransferForms {

inline const QString DefaultSymbol = QStringLiteral("bpw2_1");
inline const QString IndividualSymbol = QStringLiteral("bpw4_1");
inline const int FieldCount = 23;

// The file's bytes (Windows-1250, CR LF); calc=1 when Calculated.
[[nodiscard]] QByteArray FileText(const QList<TTransferForm> &Forms, bool Calculated = false);
// Purchase kinds: 5 to 8 and 23, 24.
[[nodiscard]] bool IsPurchaseKind(int Kind);
// An amount's text with "," as ".".
[[nodiscard]] QString Amount(const QString &Text);
// The form of one document paid from the firm's account OwnAccount.
[[nodiscard]] TTransferForm DocumentForm(const TTransferDocument &Doc, const TTransferOwner &Owner,
                                         const QString &OwnAccount, const QString &Symbol);
// The form of one document paid to the counterparty's individual account.
[[nodiscard]] TTransferForm IndividualAccountForm(const TTransferDocument &Doc, const TTransferOwner &Owner,
                                                  const QString &Account, const QString &Title);
// Blanks, "." and "-" removed.
[[nodiscard]] QString StripAccountSeparators(const QString &Text);
// The digits with one check digit: the first 15 weighted 1, 3, 7, 9, ...,
// the sum's last digit appended. Raises when one of them is not a digit.
[[nodiscard]] QString AccountCheckDigit1379(const QString &Digits);
// The 26-character account of counterparty Number under the 12-character
// Base (bank 8, branch 4), with the ISO 13616 check digits for PL; with
// CheckDigit the counterparty part carries a 1379 check digit.
[[nodiscard]] QString IndividualAccountNumber(const QString &Base, const QString &Number, bool CheckDigit);
// The file written into Folder under FileName's own name (no folder part);
// the path, or empty with Error.
QString WriteFile(const QString &Folder, const QString &FileName, const QByteArray &Text, QString &Error);
// The documents of the GUIDs in their order, read from the server with the
// GUIDs bound; documents the session's person may not hand out are left out.
[[nodiscard]] QList<TTransferDocument> ReadDocuments(const QStringList &Guids);
// The firm's name, street and town from its data.
[[nodiscard]] TTransferOwner ReadOwner();
// The program's own ITransferFormsProgram (the message that the file is
// ready and the printing program is not available here) unless another is
// installed.
ITransferFormsProgram &Program();

}   // namespace TransferForms
