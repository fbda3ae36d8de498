/*
 * Builds printable transfer forms from rows and reads such rows from the database. DocumentRows
 * supplies trade documents for PrintDocumentTransferForms, while TransferRowOfDocument reads one
 * document with its payer's account and the amount to pay. The three Print methods differ in who
 * pays whom, but each checks the recipient's account first and, if it is invalid, adds a message
 * to Errors and goes on with the next row. The resulting file can therefore hold fewer forms than
 * there were rows, and Errors is added to, never cleared.
 */
#include "settlements/statements/TransferForms.h"

#include "settlements/statements/AccountNumber.h"
#include "settlements/statements/Bound_p.h"

using namespace Qt::StringLiterals;

namespace {

// Trimmed so that a missing city or street leaves no stray space.
QString ownPlace(const TOwnCompany &Own) { return (Own.City + u' ' + Own.Street).trimmed(); }

}   // namespace

TFormsFile TTransferForms::PrintTransferForms(const std::vector<TTransferFormRow> &Rows, const TOwnCompany &Own,
                                              const QString &OwnAccount, bool OnlyChecked, bool NipInName,
                                              QStringList &Errors, const QString &Symbol)
{
    TFormsFile file;
    const QString ownName = NipInName && !Own.Nip.isEmpty() ? Own.Name + u" ("_s + Own.Nip + u')' : Own.Name;
    for (const TTransferFormRow &r : Rows) {
        // Tested before the account, so an unchecked row with a bad account gives no message.
        if (OnlyChecked && !r.Checked)
            continue;
        if (!TAccountNumber::IsValidIban(r.KontrahentKonto)) {
            // Both texts go in with one arg() call, so a "%2" inside an account or name is not
            // taken for a placeholder.
            Errors << BadAccountText.arg(r.KontrahentKonto, r.Kontrahent);
            continue;
        }
        TFilledForm f;
        f.Symbol = Symbol;
        f.Name = r.Kontrahent;
        f.Add(1, r.Kontrahent);
        f.Add(2, r.Adres);
        f.Add(4, TAccountNumber::Normalised(r.KontrahentKonto));
        f.Add(6, u"01"_s);
        f.Add(7, TFormsFile::Amount(r.Brutto));
        // The length is that of the text as stored, spaces included. A short or empty value falls
        // back to OwnAccount; neither is validated here, unlike the recipient's account.
        f.Add(8, TAccountNumber::Normalised(r.NaszeKonto.size() > 10 ? r.NaszeKonto : OwnAccount));
        f.Add(9, ownName);
        f.Add(10, ownPlace(Own));
        f.Add(11, r.Opis);
        f.Add(23, TFormsFile::Date(r.DataPlatnosci));
        file.Forms.push_back(f);
    }
    return file;
}

TFormsFile TTransferForms::PrintDocumentTransferForms(const std::vector<TTransferFormRow> &Rows, const TOwnCompany &Own,
                                                      const QString &OwnAccount, QStringList &Errors,
                                                      const QString &Symbol)
{
    TFormsFile file;
    for (const TTransferFormRow &r : Rows) {
        if (r.Rodzaj == -2)
            continue;
        // The direction switches the account and both parties together: kind 5 is a purchase, so
        // the counterparty is in fields 1, 2 and 4 and the own company in 9 and 10; kind 1 is not,
        // and the sides swap.
        const bool purchase = IsPurchase(r.Rodzaj);
        // The money goes to the counterparty on a purchase, to us on a sale.
        const QString recipientAccount = purchase ? r.KontrahentKonto : OwnAccount;
        // For a sale this tests OwnAccount, so an invalid own account drops every sale row, each
        // with its own message.
        if (!TAccountNumber::IsValidIban(recipientAccount)) {
            Errors << BadAccountText.arg(recipientAccount, r.Kontrahent);
            continue;
        }
        TFilledForm f;
        f.Symbol = Symbol;
        f.Name = r.Kontrahent;
        f.Add(1, purchase ? r.Kontrahent : Own.Name);
        f.Add(2, purchase ? r.Adres : ownPlace(Own));
        f.Add(4, TAccountNumber::Normalised(recipientAccount));
        f.Add(6, u"001"_s);
        f.Add(7, TFormsFile::Amount(r.Brutto));
        f.Add(8, QString());
        f.Add(9, purchase ? Own.Name : r.Kontrahent);
        f.Add(10, purchase ? ownPlace(Own) : r.Adres);
        f.Add(11, u"za %1 (idn:%2)"_s.arg(r.NrDokFin).arg(r.Idn));
        f.Add(23, TFormsFile::Date(r.DataPlatnosci));
        file.Forms.push_back(f);
    }
    return file;
}

// The own company is the recipient here although the account comes from KontrahentKonto: that
// field holds the individual account the payer pays into. The counterparty is therefore the payer,
// in fields 9 and 10.
TFormsFile TTransferForms::PrintTransferFormsIndividualAccount(const std::vector<TTransferFormRow> &Rows,
                                                               const TOwnCompany &Own, QStringList &Errors,
                                                               const QString &Symbol)
{
    TFormsFile file;
    for (const TTransferFormRow &r : Rows) {
        if (!TAccountNumber::IsValidIban(r.KontrahentKonto)) {
            Errors << BadAccountText.arg(r.KontrahentKonto, r.Kontrahent);
            continue;
        }
        TFilledForm f;
        f.Symbol = Symbol;
        // The document number keeps apart several forms of the same payer.
        f.Name = r.Kontrahent + u" - "_s + r.NrDokFin;
        f.Add(1, Own.Name);
        f.Add(2, ownPlace(Own));
        f.Add(4, TAccountNumber::Normalised(r.KontrahentKonto));
        f.Add(6, u"001"_s);
        f.Add(7, TFormsFile::Amount(r.Brutto));
        f.Add(8, QString());
        f.Add(9, r.Kontrahent);
        f.Add(10, r.Adres);
        f.Add(11, r.NrDokFin);
        f.Add(23, TFormsFile::Date(r.DataPlatnosci));
        file.Forms.push_back(f);
    }
    return file;
}

// Works for bank documents (kinds 36, 37, 38, 63) and for others, which column 8 of the query
// tells apart. The recipient is PlatnikGUID, or KontrGUID when that is empty; of several accounts
// one with rodzaj = 1 comes first, then the lowest idn. A bank document gives its paid amount, any
// other what is still open: 500 with 200 settled gives 300.
bool TTransferForms::TransferRowOfDocument(TSQLConnection *Connection, const QString &GUID, TTransferFormRow &Row,
                                           QString &Error)
{
    const auto r = StatementQuery(
        Connection,
        u"SELECT O.nrkasy, (SELECT ra.NrRachunku FROM rachbankowe ra WHERE ra.kontrGUID = IF(IFNULL(O.PlatnikGUID, '') = '', "
        "O.KontrGUID, O.PlatnikGUID) ORDER BY ra.rodzaj = 1 DESC, ra.idn LIMIT 1), KB.Konto, O.kontrnazwa, O.kontradres, "
        "O.opis, O.dataplatnosci, IF(O.rodzaj IN (36, 37, 38, 63), ABS(O.zaplacono), ABS(O.CKwotaWal) - "
        "ABS(O.CRozliczoneWal)), O.rodzaj IN (36, 37, 38, 63), O.nrdokfin, O.rodzaj, O.idn FROM opng O "
        "LEFT JOIN banki KB ON O.NrKasy = KB.Idn AND O.rodzaj IN (36, 37, 38, 63) WHERE O.GUID = ? AND O.deleted = 0"_s,
        TStatementBound().text(GUID));
    // A document not found, a query without a result and a bank document with no account number
    // above 0 all end in the same message, with Row untouched.
    if (!r || r->RowCount() == 0 || (r->Value(0, 8).ToInt() != 0 && r->Value(0, 0).ToInt() < 1)) {
        Error = NoBankText;
        return false;
    }
    // Values are read by position, so a column added to or moved in the SELECT shifts every index
    // below.
    Row.KontrahentKonto = VarToStr(r->Value(0, 1));
    Row.NaszeKonto = VarToStr(r->Value(0, 2));
    Row.Kontrahent = VarToStr(r->Value(0, 3));
    Row.Adres = VarToStr(r->Value(0, 4));
    Row.Opis = VarToStr(r->Value(0, 5));
    Row.DataPlatnosci = r->Value(0, 6).IsNull() ? QDate() : DateTimeToQDate(r->Value(0, 6).ToDateTime());
    Row.Brutto = r->Value(0, 7).ToCurrency();
    Row.NrDokFin = VarToStr(r->Value(0, 9));
    Row.Rodzaj = r->Value(0, 10).ToInt();
    Row.Idn = r->Value(0, 11).ToInt();
    // Only documents other than bank ones get a made-up description; a bank document with an empty
    // one keeps it empty.
    if (Row.Opis.isEmpty() && r->Value(0, 8).ToInt() == 0)
        Row.Opis = u"za "_s + Row.NrDokFin;
    // Row is already filled at this point, so the return value, not its contents, tells whether it
    // may be used.
    if (Row.KontrahentKonto.isEmpty()) {
        Error = NoRecipientAccountText;
        return false;
    }
    return true;
}

// Runs one query per key and keeps the order of GUIDs, repeating a row for a repeated key. Since
// keys not found are left out, results must be matched by Idn, not by index. Unlike
// TransferRowOfDocument it takes the full brutto and the account of KontrGUID, without looking at
// a separate payer.
std::vector<TTransferFormRow> TTransferForms::DocumentRows(TSQLConnection *Connection, const QStringList &GUIDs)
{
    std::vector<TTransferFormRow> rows;
    for (const QString &g : GUIDs) {
        const auto r = StatementQuery(
            Connection,
            u"SELECT O.rodzaj, O.idn, O.KontrNazwa, O.KontrAdres, O.brutto, O.nrdokfin, O.dataplatnosci, "
            "(SELECT ra.NrRachunku FROM rachbankowe ra WHERE ra.kontrGUID = O.KontrGUID ORDER BY ra.rodzaj = 1 DESC, "
            "ra.idn LIMIT 1) FROM opng O WHERE O.GUID = ? AND O.deleted = 0"_s,
            TStatementBound().text(g));
        if (!r || r->RowCount() == 0)
            continue;
        TTransferFormRow row;
        row.Rodzaj = r->Value(0, 0).ToInt();
        row.Idn = r->Value(0, 1).ToInt();
        row.Kontrahent = VarToStr(r->Value(0, 2));
        row.Adres = VarToStr(r->Value(0, 3));
        row.Brutto = r->Value(0, 4).ToCurrency();
        row.NrDokFin = VarToStr(r->Value(0, 5));
        // A missing date becomes an invalid QDate instead of being converted.
        row.DataPlatnosci = r->Value(0, 6).IsNull() ? QDate() : DateTimeToQDate(r->Value(0, 6).ToDateTime());
        row.KontrahentKonto = r->Value(0, 7).IsNull() ? QString() : VarToStr(r->Value(0, 7));
        rows.push_back(row);
    }
    return rows;
}

QString TTransferForms::BankAccount(TSQLConnection *Connection, int NrKasy)
{
    const auto r = StatementQuery(Connection, u"SELECT Konto FROM banki WHERE Idn = ?"_s, TStatementBound().number(NrKasy));
    // An empty string covers both an unknown NrKasy and a query without a result.
    return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
}
