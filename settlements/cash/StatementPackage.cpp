/*
 * Reads a package file row by row and turns each row into one bank line, saved through the
 * controller. A row passes two lookups first, its key among the rows already imported and its
 * account among the counterparties; then the bank, sign and statement number are worked out. Each
 * row ends as either Entered or Repeated, so the two add up to Rows.
 */
#include "settlements/cash/StatementPackage.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

using namespace Qt::StringLiterals;
using namespace KasaBankKinds;

namespace {

// An account as typed or stored: its separators and blanks left out.
QString accountKey(const QString &account)
{
    QString a = account;
    a.remove(u'-').remove(u' ');
    return a;
}

QString one(TSQLConnection *c, const QString &sql, const QString &value)
{
    TParams p;
    p.CreateParam(ftString, u"v"_s).SetValue(Variant(value));
    std::unique_ptr<TSQLResult> r;
    c->Execute(sql, &p, &r);
    // No row, a NULL and a stored empty text all come back as an empty string, so callers test
    // only isEmpty().
    return r && r->RowCount() && !r->Value(0, 0).IsNull() ? VarToStr(r->Value(0, 0)) : QString();
}

}   // namespace

QString TStatementImportOutcome::Summary() const
{
    // With 5 rows and 2 repeated the heading is the success one and 3 are entered; with 5 of 5
    // repeated, or no rows at all, it is the other.
    return u"%1\rZlecono wprowadzenie %2 wyciągów\rWprowadzono: %3\rPowtórzonych: %4"_s.arg(
        Repeated < Rows ? u"Wyciągi wprowadzone poprawnie!"_s : u"Wyciągi nie wprowadzone!"_s,
        QString::number(Rows), QString::number(Rows - Repeated), QString::number(Repeated));
}

TStatementImportOutcome TStatementPackage::Import(const QString &FileName)
{
    TStatementImportOutcome out;
    TClientDataSet package;
    package.LoadFromFile(FileName);
    if (!package.Active())
        package.Open();
    TSQLConnection *c = m_controller->Connection();
    // The switch precedes Registers(), whose answer serves as the list of banks below. The
    // controller stays in bank mode after the import.
    m_controller->SetCashMode(false);
    const std::vector<TRegisterItem> banks = m_controller->Registers();
    // Compares without dashes and blanks, so "13-0 1" matches "1301". The lowest Idn wins; 0 means
    // no bank, which is also the answer for an empty account.
    const auto bankOf = [c](const QString &account) {
        const auto r = c->ExecuteQuery(u"SELECT Idn, KontoFK FROM banki ORDER BY Idn"_s);
        for (int i = 0; r && i < r->RowCount(); ++i)
            if (!account.isEmpty() && accountKey(VarToStr(r->Value(i, 1))) == accountKey(account))
                return r->Value(i, 0).ToInt();
        return 0;
    };
    for (package.First(); !package.Eof(); package.Next()) {
        ++out.Rows;
        const QString key = package.FieldByName(u"GUID"_s)->AsString().trimmed();
        const QString account = package.FieldByName(u"NrKonta"_s)->AsString().trimmed();
        const QString counter = package.FieldByName(u"NrKontaPrzeciw"_s)->AsString().trimmed();
        if (key.isEmpty() || !one(c, u"SELECT GUID FROM opng WHERE GUID_zewn = ?"_s, key).isEmpty()) {
            ++out.Repeated;
            continue;
        }
        const QString party = one(c, u"SELECT GUID FROM kontrah WHERE kontofk = ? LIMIT 1"_s, account);
        if (party.isEmpty()) {
            ++out.Repeated;
            continue;
        }
        TKasaBankLine l;
        l.Rodzaj = package.FieldByName(u"StronaWN"_s)->AsInteger() != 0 ? BNWN : BNMA;
        const double amount = std::abs(package.FieldByName(u"Kwota"_s)->AsFloat());
        // The side alone decides the sign: 12.5 or -12.5 becomes 12.5 on the WN side and -12.5 on
        // the MA side.
        l.Zaplacono = Currency::FromDouble(l.Rodzaj == BNWN ? amount : -amount);
        l.DataWystaw = package.FieldByName(u"DataUznania"_s)->AsDateTime();
        l.KontrGUID = party;
        // The bank is the counter-account's; else the account is the bank's
        // and the counter-account the line's; else the first bank.
        int bank = bankOf(counter);
        // Must be settled before the fallbacks below overwrite bank, because it depends on whether
        // the counter-account itself was a bank's.
        l.KontoFK = bank ? account : counter;
        if (!bank)
            bank = bankOf(account);
        if (!bank)
            bank = banks.empty() ? 1 : banks.front().Idn;
        l.NrKasy = bank;
        l.Opis = package.FieldByName(u"Opis"_s)->AsString();
        // A key "WB 7|3" gives statement "WB 7"; a key without "|" is used whole.
        l.NrRaportu = key.section(u'|', 0, 0);
        l.ZewnRef = key;
        l.Rozrachunek = true;
        // A set of one line, so a refusal costs this row only and the loop goes on.
        std::vector<TKasaBankLine> lines{l};
        if (const QString refusal = m_controller->Save(lines); !refusal.isEmpty()) {
            // Another station's import of the same row is the server's duplicate.
            ++out.Repeated;
            out.Refusals << key + u": "_s + refusal;
            continue;
        }
        ++out.Entered;
    }
    return out;
}
