/*
 * Runs the server-side commands on a whole bank statement and on the yearly opening balances.
 * Renumber and ChangeBank each change their rows in a single UPDATE, picked by date, statement
 * number and account. The three opening-balance methods call one stored procedure with a different
 * mode word: count, create or propose. The proposal goes through the shared ConnectSupport()
 * rather than the object's connection, which is why it can be static.
 */
#include "settlements/statements/StatementCommands.h"

#include "settlements/statements/Bound_p.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "connection/ConnectSupport.h"
#include "services/ServiceRegistry.h"

using namespace Qt::StringLiterals;

int TStatementCommands::Renumber(int NrKasy, const QString &NrRaportu, const QDate &Date)
{
    // The numbering is done in a derived table, as MySQL does not let an UPDATE select directly
    // from its own target. Lines with idn 12, 15 and 20 get positions 1, 2 and 3. The values are
    // bound in the order of the question marks, not of the arguments.
    return int(m_connection->Execute(
        u"UPDATE opng b JOIN (SELECT idn, ROW_NUMBER() OVER (ORDER BY idn) AS poz FROM opng WHERE datawystaw = ? "
        "AND nrraportu = ? AND nrkasy = ? AND deleted = 0 AND rodzaj IN (36, 37, 38, 63)) r ON r.idn = b.idn "
        "SET b.pozycjawyciagu = r.poz WHERE b.deleted = 0"_s,
        &TStatementBound().date(Date).text(NrRaportu).number(NrKasy).params));
}

int TStatementCommands::ChangeBank(int OldNrKasy, int NewNrKasy, const QString &NrRaportu, const QDate &Date)
{
    if (NewNrKasy <= 0 || NewNrKasy == OldNrKasy)
        return 0;
    // The new account is bound first and the old one third; swapped, the code would still compile
    // and move lines the wrong way. This statement leaves pozycjawyciagu alone, so moved lines
    // keep their positions until Renumber is run.
    return int(m_connection->Execute(
        u"UPDATE opng o SET nrkasy = ? WHERE o.datawystaw = ? AND o.deleted = 0 AND o.tymczasowa = 0 "
        "AND o.nrkasy = ? AND o.nrraportu = ? AND o.rodzaj IN (36, 37, 38, 63)"_s,
        &TStatementBound().number(NewNrKasy).date(Date).number(OldNrKasy).text(NrRaportu).params));
}

int TStatementCommands::OpeningBalancesInYear(int Year)
{
    const auto r = StatementQuery(m_connection, u"CALL zelto_generujB_KSBN('CHECK', 9, ?)"_s, TStatementBound().number(Year));
    // Zero also stands for a query that gave no result or no row.
    return r && r->RowCount() > 0 ? r->Value(0, 0).ToInt() : 0;
}

int TStatementCommands::GenerateOpeningBalances(int Year)
{
    const auto r = StatementQuery(m_connection, u"CALL zelto_generujB_KSBN('CREATE_BO_RK_FIFO', 9, ?)"_s,
                                  TStatementBound().number(Year));
    return r && r->RowCount() > 0 ? r->Value(0, 0).ToInt() : 0;
}

std::unique_ptr<TClientDataSet> TStatementCommands::OpeningBalancesProposal(int Year)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    TParams p;
    p.CreateParam(ftInteger, u"r"_s).SetValue(Variant(Year));
    auto rows = work->OpenQueryOwned(u"CALL zelto_generujB_KSBN('INFO', 9, :r)"_s, &p);
    static const struct {
        const char *name, *label;
        int width;
    } columns[] = {{"Bank", "Nr", 4},          {"NazwaKonta", "Rachunek", 20}, {"Saldo", "Saldo", 14},
                   {"DataBO", "Data BO", 12},  {"Dokumenty", "Dokumentów", 10}, {"NazwaBanku", "Bank", 16},
                   {"Konto", "Numer rachunku", 28}};
    // A column the procedure does not return is skipped, and without a result the loop does
    // nothing, so null is passed on to the caller.
    for (const auto &c : columns)
        if (TField *f = rows ? rows->FindField(QString::fromLatin1(c.name)) : nullptr) {
            f->SetDisplayLabel(QString::fromUtf8(c.label));
            f->SetDisplayWidth(c.width);
        }
    if (auto *saldo = rows ? qobject_cast<TNumericField *>(rows->FindField(u"Saldo"_s)) : nullptr)
        saldo->SetDisplayFormat(u"###,##0.00"_s);
    return rows;
}
