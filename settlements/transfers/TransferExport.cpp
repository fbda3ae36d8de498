/*
 * Gathers documents to be paid into transfer rows, refusing unusable accounts on the way in, and
 * later splits each row's amount back over its documents. The split relies on every row keeping
 * its document keys and their amounts in step.
 */
#include "settlements/transfers/TransferExport.h"

#include "parties/numbers/NumberChecks.h"

using namespace Qt::StringLiterals;

QString TTransferExport::CleanAccount(const QString &Account)
{
    QString a = Account;
    a.remove(u' ');
    a.remove(u'-');
    return a;
}

bool TTransferExport::IsValidPolishAccount(const QString &Account)
{
    QString digits = CleanAccount(Account).toUpper();
    // The prefix goes before the count, and the length and digit tests run before IbanRemainder,
    // so it receives 26 digits without "PL".
    digits.remove(u"PL"_s);
    if (digits.size() != 26)
        return false;
    for (const QChar c : digits)
        if (!c.isDigit())
            return false;
    return IbanRemainder(digits, ibanValidate) == 1;
}

// An invalid document date gives today under every rule. If today is the 10th, a document of the
// 8th gives the 8th by sending date and the 10th by drDocument; one of the 12th gives the 10th and
// the 12th.
QDate TTransferExport::PaymentDate(const QDate &Document, const QDate &Today, TDateRule Rule)
{
    switch (Rule) {
    case drToday:
        return Today;
    case drBySendingDate:
        return Document.isValid() && Document <= Today ? Document : Today;
    case drDocument:
        break;
    }
    return Document.isValid() && Document >= Today ? Document : Today;
}

QString TTransferExport::AddRecord(const TTransferRecord &Record, bool Aggregate)
{
    const QString account = CleanAccount(Record.kontrahbankkonto);
    if (account.isEmpty())
        return Record.kontrSymbol + NoAccountText;
    // The sign is dropped here, so the amounts that DocumentAmounts later shares out are not
    // negative.
    const Currency amount = Record.Amount < Currency() ? -Record.Amount : Record.Amount;
    if (Aggregate && !Record.CzySP) {
        for (TTransferRow &row : m_rows) {
            // A merge returns before the account checks below and relies on those made when the
            // row was created.
            if (row.First.CzySP || row.Account.compare(account, Qt::CaseInsensitive) != 0
                || row.First.kontrGUID != Record.kontrGUID)
                continue;
            row.Amount = row.Amount + amount;
            if (row.nrdokfin != Record.nrdokfin)
                row.nrdokfin += u", "_s + Record.nrdokfin;
            if (row.Title != Record.nrdokfin)
                row.Title += u", "_s + Record.nrdokfin;
            // Both lists must grow together, because DocumentAmounts reads them by the same index.
            row.Documents << Record.GUID;
            row.DocumentAmounts.push_back(amount);
            return QString();
        }
    }
    // An empty country code counts as Polish; an account with another code is accepted without a
    // length or checksum test. The length is tested separately to give its own message, as
    // IsValidPolishAccount answers only yes or no.
    if (Record.ISOKraju.isEmpty() || Record.ISOKraju.compare(u"PL"_s, Qt::CaseInsensitive) == 0) {
        QString digits = account.toUpper();
        digits.remove(u"PL"_s);
        if (digits.size() != 26)
            return u"'"_s + Record.kontrahnazwa + u"'"_s + BadLengthText;
        if (!IsValidPolishAccount(account))
            return u"'"_s + Record.kontrahnazwa + u"'"_s + BadCheckText;
    }
    TTransferRow row;
    row.First = Record;
    row.Amount = amount;
    row.DefaultAmount = amount;
    row.Account = account;
    row.Title = TitlePrefix + Record.nrdokfin;
    row.nrdokfin = TitlePrefix + Record.nrdokfin;
    row.Documents << Record.GUID;
    row.DocumentAmounts.push_back(amount);
    m_rows.push_back(std::move(row));
    return QString();
}

Currency TTransferExport::Total() const
{
    Currency sum;
    for (const TTransferRow &row : m_rows)
        sum += row.Amount;
    return sum;
}

std::vector<std::pair<QString, Currency>> TTransferExport::DocumentAmounts() const
{
    std::vector<std::pair<QString, Currency>> out;
    for (const TTransferRow &row : m_rows) {
        // What the row sends goes to its documents in order, each at most
        // its own amount; a document left without any is not marked.
        Currency left = row.Amount;
        for (qsizetype i = 0; i < row.Documents.size(); ++i) {
            const Currency own = row.DocumentAmounts[size_t(i)];
            // With documents of 100 and 50, a row changed to 120 gives 100 and 20, and one changed
            // to 100 leaves the second out. If it is raised to 170, the extra 20 goes to no
            // document.
            const Currency part = left < own ? left : own;
            if (part > Currency())
                out.emplace_back(row.Documents[i], part);
            left -= part;
        }
    }
    return out;
}
