#include "settlements/statements/StatementCommands.h"

#include "settlements/statements/Bound_p.h"

using namespace Qt::StringLiterals;

int TStatementCommands::Renumber(int NrKasy, const QString &NrRaportu, const QDate &Date)
{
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
    return int(m_connection->Execute(
        u"UPDATE opng o SET nrkasy = ? WHERE o.datawystaw = ? AND o.deleted = 0 AND o.tymczasowa = 0 "
        "AND o.nrkasy = ? AND o.nrraportu = ? AND o.rodzaj IN (36, 37, 38, 63)"_s,
        &TStatementBound().number(NewNrKasy).date(Date).number(OldNrKasy).text(NrRaportu).params));
}
