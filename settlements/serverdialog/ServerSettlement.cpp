/*
 * Settles one document on the server. Init, SetChecked, Move, Apply and Clear run SQL at once,
 * while CandidatesSQL, ChosenSQL and InfoSQL only answer the text of a query for the caller to
 * run. The steps share the session's table t_cdsNieRozlicz, so they must all go over the same
 * connection. Init comes first, SetChecked and Move then change the choice, Apply settles it and
 * Clear comes last.
 */
#include "settlements/serverdialog/ServerSettlement.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

using namespace Qt::StringLiterals;

TServerSettlement::TServerSettlement(TSQLConnection *Connection, QString DocGUID)
    : m_connection(Connection), m_doc(std::move(DocGUID))
{
}

void TServerSettlement::Init() const
{
    TServerCall(m_connection).Call(u"rozlicz_E_Rozlicz_tools"_s, {u"ERozliczenie.t_cdsNieRozlicz.init"_s, m_doc, QString(), QString()});
}

QString TServerSettlement::CandidatesSQL() const
{
    return u"SELECT t.* FROM `t_cdsNieRozlicz` t WHERE t.GUID != t.GUID_rozliczany ORDER BY t.dataplatnosci, t.GUID"_s;
}

QString TServerSettlement::ChosenSQL() const
{
    return u"SELECT t.* FROM `t_cdsNieRozlicz` t WHERE t.GUID != t.GUID_rozliczany AND t.checked = 1 ORDER BY t.lp"_s;
}

QString TServerSettlement::InfoSQL() const
{
    return TServerCall(m_connection)
        .Statement(u"rozlicz_E_Rozlicz_tools"_s, {u"ERozliczenie.GetInfoRozlicz"_s, m_doc, QString(), QString()});
}

void TServerSettlement::afterPost() const
{
    TServerCall(m_connection)
        .Call(u"rozlicz_E_Rozlicz_tools"_s, {u"ERozliczenie.t_cdsNieRozlicz.AfterPost"_s, m_doc, QString(), QString()});
}

void TServerSettlement::SetChecked(const QString &RowGUID, bool Checked) const
{
    // Both values go in through one arg call, so a percent sign in the quoted GUID is not taken
    // for a placeholder. Unchecking sets lp to 0; checking keeps the lp the row has and leaves its
    // place to afterPost.
    m_connection->ExecuteDirect(u"UPDATE `t_cdsNieRozlicz` SET checked = %1, lp = IF(%1, lp, 0) WHERE GUID = %2"_s.arg(
        Checked ? u"1"_s : u"0"_s, m_connection->QuotedString(RowGUID)));
    afterPost();
}

bool TServerSettlement::Move(const QString &RowGUID, bool Up) const
{
    const QString guid = m_connection->QuotedString(RowGUID);
    const auto own = m_connection->ExecuteQuery(u"SELECT lp FROM `t_cdsNieRozlicz` WHERE checked = 1 AND GUID = %1"_s.arg(guid));
    if (!own || own->RowCount() == 0)
        return false;
    const int lp = own->Value(0, 0).ToInt();
    // The neighbour is the nearest checked lp, so gaps do not matter: with places 1, 2 and 5,
    // moving 5 up finds 2 and the two rows exchange 5 and 2.
    const auto other = m_connection->ExecuteQuery(
        (Up ? u"SELECT GUID, lp FROM `t_cdsNieRozlicz` WHERE checked = 1 AND lp < %1 ORDER BY lp DESC LIMIT 1"_s
            : u"SELECT GUID, lp FROM `t_cdsNieRozlicz` WHERE checked = 1 AND lp > %1 ORDER BY lp LIMIT 1"_s)
            .arg(lp));
    if (!other || other->RowCount() == 0)
        return false;
    const QString otherGuid = m_connection->QuotedString(VarToStr(other->Value(0, 0)));
    const int otherLp = other->Value(0, 1).ToInt();
    m_connection->ExecuteDirect(u"UPDATE `t_cdsNieRozlicz` SET lp = %1 WHERE GUID = %2"_s.arg(otherLp).arg(guid));
    m_connection->ExecuteDirect(u"UPDATE `t_cdsNieRozlicz` SET lp = %1 WHERE GUID = %2"_s.arg(lp).arg(otherGuid));
    afterPost();
    return true;
}

TServerAnswer TServerSettlement::Apply(Currency *Settled) const
{
    // The call is written out here because TServerCall would quote @KW as text, and it has to go
    // as a variable for SELECT @KW to read it afterwards. It is zeroed first so that no value of
    // an earlier call is left in it.
    m_connection->ExecuteDirect(u"SET @KW = 0.0"_s);
    TServerAnswer answer(m_connection->ExecuteQuery(
        u"CALL rozlicz_tools('t_r_rozrach.Apply', %1, '', @KW, '', '')"_s.arg(m_connection->QuotedString(m_doc))));
    if (Settled) {
        const auto kw = m_connection->ExecuteQuery(u"SELECT @KW"_s);
        *Settled = kw && kw->RowCount() > 0 && !kw->Value(0, 0).IsNull() ? kw->Value(0, 0).ToCurrency() : Currency();
    }
    return answer;
}

void TServerSettlement::Clear() const
{
    m_connection->ExecuteDirect(u"SET @KW = 0.0"_s);
    m_connection->ExecuteDirect(
        u"CALL rozlicz_tools('t_r_rozrach.Clear', %1, '', @KW, '', '')"_s.arg(m_connection->QuotedString(m_doc)));
}
