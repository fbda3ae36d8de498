/*
 * Decides who posts a document after its kind changed and hands it over, and has the server remove
 * the postings of chosen documents. PostAfterKindChange reads the setting and the stored row, lets
 * PostingRoadAfterKindChange pick the road and then follows it. Both the server's posting and the
 * removal first ask ServerRoutineExists, so that a database without the ledger leads to a message
 * and not to an SQL error.
 */
#include "trade/registers/OperacjePosting.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "services/ServiceRegistry.h"
#include "settings/RegKelt.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

IConnectSupport &postingWork()
{
    IConnectSupport *w = ConnectSupport();
    if (!w || !w->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return *w;
}

}   // namespace

IDocumentPosting *DocumentPosting() { return Services::Get<IDocumentPosting>(); }

// Free of database access, so the rule can be tried with plain values. With the setting 1 an
// unposted "OSTREL" document gives Server and any other template None; with 2 the other template
// gives Engine.
TPostingRoad PostingRoadAfterKindChange(int Setting, bool Posted, const QString &Wzordekr)
{
    if (Setting == 0 || Posted)
        return TPostingRoad::None;
    if (Wzordekr == ServerPostedTemplate)
        return TPostingRoad::Server;
    return Setting == 2 ? TPostingRoad::Engine : TPostingRoad::None;
}

// DATABASE() limits the search to the current schema, so a routine of the same name in another
// schema does not count.
bool ServerRoutineExists(const QString &Name)
{
    TParams p;
    p.CreateParam(ftString, u"n"_s).SetValue(Name);
    int count = 0;
    postingWork().GetInteger(u"SELECT COUNT(*) AS ile FROM information_schema.ROUTINES "
                             u"WHERE ROUTINE_SCHEMA = DATABASE() AND ROUTINE_NAME = :n"_s,
                             u"ile"_s, count, &p);
    return count > 0;
}

TPostingRoad PostAfterKindChange(const QString &Guid)
{
    IRegKelt *store = RegKelt();
    // Without a settings store the default 1 holds, which leaves only the server's road open.
    const int setting = store ? store->ReadInteger(PostAfterKindChangeSetting, 1) : 1;
    if (setting == 0 || Guid.isEmpty())
        return TPostingRoad::None;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    std::unique_ptr<TClientDataSet> row =
        postingWork().OpenQueryOwned(u"select zaksiegowana, wzordekr from opng where guid = :g "_s, &p);
    // These starting values stand for a missing row and, field by field, for a NULL: unposted,
    // with the server's template.
    bool posted = false;
    QString pattern = ServerPostedTemplate;
    if (row && !row->IsEmpty()) {
        posted = !row->FieldByName(u"zaksiegowana"_s)->IsNull() && row->FieldByName(u"zaksiegowana"_s)->AsInteger();
        if (!row->FieldByName(u"wzordekr"_s)->IsNull())
            pattern = row->FieldByName(u"wzordekr"_s)->AsString();
    }
    const TPostingRoad road = PostingRoadAfterKindChange(setting, posted, pattern);
    if (road == TPostingRoad::Server) {
        if (!ServerRoutineExists(u"fk_dekretacja"_s)) {
            ScreenInfo(LedgerMissingText);
            return TPostingRoad::None;
        }
        // The parameter set of the select is used again: its one value, the GUID, fills the single
        // placeholder.
        postingWork().ExecuteWithParams(u"CALL fk_dekretacja('DEKRETUJ_OPER', ?, '', '', '')"_s, &p);
    } else if (road == TPostingRoad::Engine) {
        IDocumentPosting *ledger = DocumentPosting();
        if (!ledger) {
            ScreenInfo(LedgerMissingText);
            return TPostingRoad::None;
        }
        ledger->PostAutomatically(Guid);
    }
    // Tells who was asked to post. Where the needed ledger part was missing, None has been
    // returned above.
    return road;
}

QString DeletePostingsOfDocuments(const QStringList &Guids)
{
    if (!ServerRoutineExists(u"fk_usuwanie"_s))
        return LedgerMissingText;
    // A temporary table belongs to one database session, so the filling, both calls and the drop
    // all go through this same connection.
    IConnectSupport &work = postingWork();
    // A table left from an earlier run would make the CREATE fail and could bring in its old
    // GUIDs.
    work.ExecSQL(u"DROP TEMPORARY TABLE IF EXISTS tmp_guidy_opng"_s, true);
    work.ExecSQL(u"CREATE TEMPORARY TABLE tmp_guidy_opng (GUID VARCHAR(38) NOT NULL PRIMARY KEY)"_s, true);
    // The table goes also when a call fails.
    const auto drop = qScopeGuard([&work] {
        // The guard may run while another exception is on its way; one leaving it would end the
        // program, so a failed drop is swallowed.
        try {
            work.ExecSQL(u"DROP TEMPORARY TABLE IF EXISTS tmp_guidy_opng"_s, true);
        } catch (const Exception &) {
        }
    });
    for (const QString &guid : Guids) {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(guid);
        // IGNORE lets a GUID given twice pass the primary key: the second insert is dropped and
        // the table keeps one row.
        work.ExecuteWithParams(u"INSERT IGNORE INTO tmp_guidy_opng (GUID) VALUES (?)"_s, &p);
    }
    const auto call = [&work](const QString &Action) {
        TParams p;
        p.CreateParam(ftString, u"a"_s).SetValue(Action);
        std::unique_ptr<TClientDataSet> r = work.OpenQueryOwned(u"CALL fk_usuwanie(:a, '', '', '')"_s, &p);
        // No row and no msg_err column both end as an empty string, which is not "OK" and so stops
        // the removal.
        TField *f = r && !r->IsEmpty() ? r->FindField(u"msg_err"_s) : nullptr;
        return f ? f->AsString() : QString();
    };
    QString msg = call(u"CHECK.SEL"_s);
    // Only an exact "OK" leads to the removal. Any other text of the check is returned as it is,
    // with no posting removed.
    if (msg == u"OK")
        msg = call(u"DELETE.SEL"_s);
    return msg;
}
