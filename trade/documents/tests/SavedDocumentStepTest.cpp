// The server's step after a document's save (zelto_oppo_mag_tool
// 'UPDATE_OPNG_REC') as a station's own account runs it: its one update of
// the positions leaves the guard and the movement rows of its rows to the
// statement, which does that work once for all of them. Judged against the
// step as it stood while every row ran that work in its triggers (kept
// here as zelto_oppo_mag_tool_rowwise), over generated documents: sales,
// purchases, transfers between two warehouses, returns, services, drafts,
// deleted documents, positions naming other headers, and documents saved
// before and edited; every stored row the step touches must come out the
// same, and a refusal of the guard the same refusal with nothing written.

#include "trade/documents/tests/StationDocumentFixture.h"
#include "trade/documents/tests/StoredRows.h"
#include "trade/registers/tests/ServerRights.h"

#include "db/SqlResult.h"

#include <QThread>

#include <random>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The step as it was before the deferral, over the plain tables, its
// positions' rows each doing the guard's and the movement rows' work in the
// triggers (the guard knows the station by its session's account, so the
// copy runs with the administrator's rights).
const char *const RowwiseStepSql = R"(
CREATE OR REPLACE PROCEDURE zelto_oppo_mag_tool_rowwise(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE v_idn INT DEFAULT NULL;
  IF p_guid IS NOT NULL AND p_guid <> '' THEN
    SELECT idn INTO v_idn FROM opng WHERE GUID = p_guid ORDER BY idn LIMIT 1;
  END IF;
  IF v_idn IS NOT NULL THEN
    UPDATE oppo P JOIN opng N ON N.idn = v_idn
       SET P.idnoper = N.idn, P.idnOperfin = IF(P.idnOperfin = 0, N.idn, P.idnOperfin), P.rodzaj = N.rodzaj,
           P.rodzaj_typ = N.rodzaj_typ, P.datawystaw = N.datawystaw, P.datasprzed = N.datasprzed,
           P.datawplywu = N.datawplywu, P.kontrGUID = N.kontrGUID, P.tymczasowa = N.tymczasowa, P.deleted = N.deleted,
           P.zmagazynu = IF(P.zmagazynu = 0, N.zmagazynu, P.zmagazynu),
           P.domagazynu = IF(P.domagazynu = 0, N.domagazynu, P.domagazynu),
           P.kat0 = IF(N.KatCol0 = -1, P.kat0, N.KatCol0), P.kat1 = IF(N.KatCol1 = -1, P.kat1, N.KatCol1),
           P.kat2 = IF(N.KatCol2 = -1, P.kat2, N.KatCol2), P.kat3 = IF(N.KatCol3 = -1, P.kat3, N.KatCol3),
           P.kat4 = IF(N.KatCol4 = -1, P.kat4, N.KatCol4)
     WHERE P.GUIDNg = p_guid;
    CALL _oppo_wycena(p_guid);
    UPDATE opng N
      LEFT JOIN (SELECT COUNT(*) AS n, SUM(wartmag) AS wartmag, SUM(waga) AS waga, SUM(objetosc) AS objetosc
                   FROM oppo WHERE GUIDNg = p_guid) S ON 1 = 1
       SET N.ilepoz = IFNULL(S.n, 0), N.ilepozzreal = LEAST(N.ilepozzreal, IFNULL(S.n, 0)),
           N.wartmag = IF(IFNULL(S.n, 0) > 0, S.wartmag, N.wartmag), N.waga = IF(IFNULL(S.n, 0) > 0, S.waga, N.waga),
           N.objetosc = IF(IFNULL(S.n, 0) > 0, S.objetosc, N.objetosc)
     WHERE N.idn = v_idn;
  END IF;
END)";

const char *const StepClosedRefusal = "Dokument z zamkniętego okresu (data graniczna 2026-01-31): zmian nie zapisano.";

class SavedDocumentStep : public StationDocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        exec(QString::fromUtf8(RowwiseStepSql));
        exec(u"GRANT EXECUTE ON PROCEDURE `%1`.zelto_oppo_mag_tool_rowwise TO `%1_program`"_s.arg(Db().Name()));
        logOn("tstep", "Krok.Zapisu.1");
        // The station's person may delete the documents the edits below
        // send to the bin and back.
        DropServerRights(*conn, Db().Name(), u"E"_s);
        for (const char *key : {"opng|rodzaj|ST", "opng|rodzaj|ZT", "opng|rodzaj|MG", "opng|rodzaj|SI", "opng|rodzaj|ZP",
                                "opng|rodzaj|WE", "opng|poziom"})
            GrantServerRight(*conn, Db().Name(), u"E"_s, QString::fromLatin1(key), 5);
        closePeriodsOn("2026-01-31");
        // Goods with and without a volume and a purchase price, a service;
        // stock in warehouses 1 and 2.
        exec("INSERT INTO TowrNg (GUID, symbol, nazwa, usluga, objetosc, cenazkpnet, cenaewid) VALUES "
             "('{T1}', 'T1', 'Towar 1', 0, 0.5, 4, 0), ('{T2}', 'T2', 'Towar 2', 0, 0, 0, 3.25), "
             "('{T3}', 'T3', 'Towar 3', 0, 1.25, 7.5, 0), ('{T4}', 'T4', 'Towar 4', 0, 0, 0, 0), "
             "('{S1}', 'S1', 'Usługa', 1, 0, 0, 0)");
        exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, wartosc) VALUES ('{T1}', 1, 100, 400), ('{T2}', 1, 50, 160), "
             "('{T3}', 1, 10, 80), ('{T4}', 1, 0, 0), ('{T1}', 2, 20, 90), ('{T2}', 2, 0, 0), ('{T3}', 2, 5, 35)");
    }

    // Every row the step may touch, as the station's transaction sees them
    // (but the change times, which the clock sets).
    QStringList stored(const QString &guid)
    {
        const QString g = station->QuotedString(guid);
        return StoredRows(*station,
                          {u"SELECT * FROM opng WHERE GUID = %1 ORDER BY idn"_s.arg(g),
                           u"SELECT * FROM oppo WHERE GUIDNg = %1 ORDER BY idn"_s.arg(g),
                           u"SELECT M.guid, M.idntowr, M.magazyn, M.ilosc, M.przychod, M.tymczasowa FROM oppo_mag M "
                           u"ORDER BY M.guid, M.przychod, M.magazyn, M.ilosc"_s,
                           u"SELECT * FROM TowrPo ORDER BY idn"_s});
    }
    // Both forms from the same stored state, each in a transaction rolled
    // back: what each stored and what each said.
    void judge(const QString &guid)
    {
        SCOPED_TRACE(guid.toStdString());
        const QString g = station->QuotedString(guid);
        station->ExecuteDirect(u"START TRANSACTION"_s);
        const QStringList before = stored(guid);
        const QString oldRefusal = run(u"CALL zelto_oppo_mag_tool_rowwise(%1)"_s.arg(g));
        const QStringList oldRows = stored(guid);
        station->ExecuteDirect(u"ROLLBACK"_s);
        station->ExecuteDirect(u"START TRANSACTION"_s);
        const QString newRefusal = run(u"CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', %1, '', '', '')"_s.arg(g));
        const QStringList newRows = stored(guid);
        station->ExecuteDirect(u"ROLLBACK"_s);
        // The VAT count a save runs beside the step, in both its forms, as
        // the station calls it: refused only for a closed period. Run with
        // the caller's rights, its one update of the header joined to the
        // positions' sums was refused to a logged-on station for reading
        // the logon schema's lock rows, which only the header's triggers read.
        for (const char *form : {"", "1"}) {
            station->ExecuteDirect(u"START TRANSACTION"_s);
            const QString vatRefusal =
                run(u"CALL erp_vat_tools('Update.oper', %1, '%2', '', '', '')"_s.arg(g, QLatin1String(form)));
            station->ExecuteDirect(u"ROLLBACK"_s);
            EXPECT_TRUE(vatRefusal.isEmpty() || vatRefusal.contains(QString::fromUtf8(StepClosedRefusal)))
                << "form '" << form << "': " << vatRefusal.toStdString();
        }
        EXPECT_EQ(newRefusal.contains(QString::fromUtf8(StepClosedRefusal)), oldRefusal.contains(QString::fromUtf8(StepClosedRefusal)))
            << newRefusal.toStdString() << " / " << oldRefusal.toStdString();
        EXPECT_EQ(newRefusal.isEmpty(), oldRefusal.isEmpty()) << newRefusal.toStdString() << " / " << oldRefusal.toStdString();
        if (!newRefusal.isEmpty()) {
            EXPECT_EQ(newRows, before) << "a refused step writes nothing";
        }
        EXPECT_EQ(newRows, oldRows);
        ++judged;
        refused += !newRefusal.isEmpty();
    }

    int judged = 0, refused = 0;
};

}   // namespace

TEST_F(SavedDocumentStep, StoresWhatTheRowByRowStepStoredOverGeneratedDocuments)
{
    std::mt19937 rnd(20261219);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    struct Kind {
        int rodzaj, zmag, domag;
    };
    // A sale and a goods issue out of 1, a purchase into 1, a transfer from
    // 1 to 2, a return (a correction bringing goods back into 1), a
    // transfer back from 2 to 1.
    const Kind kinds[] = {{1, 1, 0}, {10, 1, 0}, {5, 0, 1}, {9, 1, 2}, {2, 0, 1}, {9, 2, 1}};
    const char *goods[] = {"{T1}", "{T2}", "{T3}", "{T4}", "{S1}"};
    QStringList docs, positions;
    for (int d = 0; d < 36; ++d) {
        const Kind k = kinds[pick(6)];
        const QString guid = u"{D%1}"_s.arg(d, 2, 10, QLatin1Char('0'));
        // Mostly open documents; a few of the closed period, drafts and
        // documents in the bin.
        const QString date = pick(8) == 0 ? u"2026-01-15"_s : u"2026-03-%1"_s.arg(10 + pick(15));
        exec(u"INSERT INTO opng SET GUID = '%1', rodzaj = %2, rodzaj_typ = %3, zmagazynu = %4, domagazynu = %5, "
             u"datawystaw = '%6', datasprzed = '%6', datawplywu = '%6', kontrGUID = '{K%7}', tymczasowa = %8, "
             u"deleted = %9, KatCol0 = %10, KatCol2 = %11, ilepozzreal = %12"_s.arg(guid)
                 .arg(k.rodzaj)
                 .arg(pick(3))
                 .arg(k.zmag)
                 .arg(k.domag)
                 .arg(date)
                 .arg(pick(3))
                 .arg(pick(6) == 0 ? 1 : 0)
                 .arg(pick(8) == 0 ? 1 : 0)
                 .arg(pick(2) ? -1 : 3)
                 .arg(pick(2) ? -1 : 7)
                 .arg(pick(4)));
        const int n = 1 + pick(7);
        for (int i = 1; i <= n; ++i) {
            const char *g = goods[pick(5)];
            const bool service = QByteArray(g) == "{S1}";
            const QString key = u"%1-%2"_s.arg(guid).arg(i);
            // A position names the header's warehouse, none (it takes the
            // header's), or the other one; a return's quantity is below 0 and
            // names the position it corrects.
            const int zmag = k.zmag ? (pick(3) == 0 ? 0 : k.zmag) : 0;
            const int domag = k.domag ? (pick(3) == 0 ? 0 : k.domag) : (pick(10) == 0 ? 2 : 0);
            const double qty = (k.rodzaj == 2 ? -1 : 1) * (1 + pick(9)) * (pick(4) == 0 ? 0.5 : 1);
            const QString corrected = k.rodzaj == 2 && !positions.isEmpty() ? positions.at(pick(positions.size())) : QString();
            exec(u"INSERT INTO oppo SET GUID = '%1', GUIDNg = '%2', lp = %3, IdnTowr = '%4', usluga = %5, ilosc = %6, "
                 u"cenanet = %7, wartnet = %8, zmagazynu = %9, domagazynu = %10, GUIDKorPO = '%11', deleted = %12, "
                 u"tymczasowa = %13, kat0 = 'p%3'"_s.arg(key, guid)
                     .arg(i)
                     .arg(QString::fromLatin1(g))
                     .arg(service ? 1 : 0)
                     .arg(qty)
                     .arg(2 + pick(20))
                     .arg(qty * (2 + pick(20)))
                     .arg(zmag)
                     .arg(domag)
                     .arg(corrected)
                     .arg(pick(10) == 0 ? 1 : 0)
                     .arg(pick(10) == 0 ? 1 : 0));
            positions << key;
        }
        docs << guid;
    }
    // Some positions already carry their header's key, some another
    // header's (moved between documents), one a header that is not there.
    exec("UPDATE oppo P JOIN opng N ON N.GUID = P.GUIDNg SET P.idnoper = N.idn, P.idnOperfin = N.idn WHERE P.lp % 3 = 0");
    exec("UPDATE oppo P JOIN opng N ON N.GUID = '{D05}' SET P.idnoper = N.idn WHERE P.GUIDNg = '{D07}' AND P.lp = 1");
    exec("UPDATE oppo SET idnoper = 999999 WHERE GUIDNg = '{D11}' AND lp = 2");
    // An open sale holding a position that still names a closed sale's key:
    // taking it out of that sale is refused.
    exec("INSERT INTO opng SET GUID = '{CX}', rodzaj = 1, zmagazynu = 1, datawystaw = '2026-01-12', "
         "datasprzed = '2026-01-12', datawplywu = '2026-01-12'");
    exec("INSERT INTO opng SET GUID = '{OP}', rodzaj = 1, zmagazynu = 1, datawystaw = '2026-03-12', "
         "datasprzed = '2026-03-12', datawplywu = '2026-03-12'");
    exec("INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, ilosc, wartnet, idnoper) SELECT '{OP}-1', '{OP}', 1, '{T1}', 1, 4, "
         "idn FROM opng WHERE GUID = '{CX}' UNION ALL SELECT '{OP}-2', '{OP}', 2, '{T3}', 1, 9, 0");
    // A closed sale whose position names an open header's key: the open
    // header lets it go, the closed one does not take it.
    exec("INSERT INTO opng SET GUID = '{OQ}', rodzaj = 1, datawystaw = '2026-03-12', datasprzed = '2026-03-12', "
         "datawplywu = '2026-03-12'");
    exec("INSERT INTO opng SET GUID = '{CY}', rodzaj = 1, zmagazynu = 1, datawystaw = '2026-01-12', "
         "datasprzed = '2026-01-12', datawplywu = '2026-01-12'");
    exec("INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, ilosc, wartnet, idnoper) SELECT '{CY}-1', '{CY}', 1, '{T1}', 1, 4, "
         "idn FROM opng WHERE GUID = '{OQ}'");
    docs << u"{OP}"_s << u"{CY}"_s;
    // The movement rows as the insert trigger made them stand for the
    // positions as written above (their keys and warehouses).
    exec("DELETE FROM oppo_mag");
    exec("INSERT INTO oppo_mag (guid, idntowr, magazyn, ilosc, przychod, tymczasowa) "
         "SELECT GUID, IdnTowr, domagazynu, ABS(ilosc), 1, tymczasowa FROM oppo WHERE domagazynu > 0 UNION ALL "
         "SELECT GUID, IdnTowr, zmagazynu, -ABS(ilosc), 0, tymczasowa FROM oppo WHERE zmagazynu > 0");

    for (const QString &guid : docs)
        judge(guid);

    // Documents saved once and edited: the header's warehouse, draft mark
    // and deletion change, positions lose their warehouse or key, a
    // position is added.
    for (int d = 0; d < 36; d += 3) {
        const QString g = docs.at(d);
        run(u"CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', '%1', '', '', '')"_s.arg(g));
        station->ExecuteDirect(u"UPDATE opng SET tymczasowa = 1 - tymczasowa, zmagazynu = IF(zmagazynu > 0, 3 - zmagazynu, 0), "
                               u"deleted = IF(idn % 2, deleted, 1 - deleted) WHERE GUID = '%1' AND datawystaw > '2026-01-31'"_s
                                   .arg(g));
        station->ExecuteDirect(u"UPDATE oppo SET zmagazynu = 0 WHERE GUIDNg = '%1' AND lp % 2 = 1 AND datawystaw > '2026-01-31'"_s.arg(g));
        station->ExecuteDirect(u"UPDATE oppo SET idnoper = 0 WHERE GUIDNg = '%1' AND lp = 2 AND datawystaw > '2026-01-31'"_s.arg(g));
        station->ExecuteDirect(u"INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, ilosc, wartnet) SELECT '%1-new', GUID, 99, "
                               u"'{T1}', 2, 8 FROM opng WHERE GUID = '%1' AND datawystaw > '2026-01-31'"_s.arg(g));
        judge(g);
    }
    EXPECT_GT(refused, 0) << "the generated documents hold refusals of the guard";
    EXPECT_LT(refused, judged / 2);

    // The deferral ends with the step, also with a refused one: the
    // station's own changes of a closed document's positions are refused
    // afterwards.
    exec("INSERT INTO opng SET GUID = '{CL}', rodzaj = 1, zmagazynu = 1, datawystaw = '2026-03-10', "
         "datasprzed = '2026-03-10', datawplywu = '2026-03-10'");
    exec("INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, ilosc, wartnet) VALUES ('{CL}-1', '{CL}', 1, '{T1}', 1, 4), "
         "('{CL}-2', '{CL}', 2, '{T2}', 2, 8)");
    EXPECT_EQ(run(u"CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', '{CL}', '', '', '')"_s), QString());
    exec("UPDATE opng SET datawystaw = '2026-01-10', datasprzed = '2026-01-10', datawplywu = '2026-01-10' WHERE GUID = '{CL}'");
    exec("UPDATE oppo SET deleted = 1 WHERE GUIDNg = '{CL}' AND lp = 1");
    EXPECT_TRUE(run(u"CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', '{CL}', '', '', '')"_s).contains(QString::fromUtf8(StepClosedRefusal)));
    EXPECT_TRUE(run(u"UPDATE oppo SET ilosc = ilosc + 1 WHERE GUIDNg = '{CL}'"_s).contains(QString::fromUtf8(StepClosedRefusal)));
    EXPECT_TRUE(run(u"UPDATE oppo SET idnoper = 0 WHERE GUIDNg = '{CL}'"_s).contains(QString::fromUtf8(StepClosedRefusal)));
    EXPECT_TRUE(run(u"UPDATE oppo SET zmagazynu = 7 WHERE GUIDNg = '{CL}'"_s).isEmpty()) << "a warehouse is free";
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM oppo_mag M JOIN oppo P ON P.GUID = M.guid WHERE P.GUIDNg = '{CL}' AND M.magazyn = 7"_s),
              probe(u"SELECT COUNT(*) FROM oppo WHERE GUIDNg = '{CL}'"_s))
        << "the movement rows follow a station's own change again";
}

// The deferral's sequence is the server's own: the station's account can
// neither draw from it, set it nor read it.
TEST_F(SavedDocumentStep, AStationCannotDeferThePositionsTriggers)
{
    const QString seq = account->Auth() + u".oppo_bulk_seq"_s;
    for (const QString &sql : {u"SELECT NEXTVAL(%1)"_s.arg(seq), u"SELECT SETVAL(%1, 1)"_s.arg(seq),
                               u"SELECT LASTVAL(%1)"_s.arg(seq), u"DO NEXTVAL(%1)"_s.arg(seq),
                               u"ALTER SEQUENCE %1 RESTART WITH 1"_s.arg(seq)})
        EXPECT_FALSE(run(sql).isEmpty()) << sql.toStdString();
}

namespace {

// A batch of new positions written as the classic save writes them: into
// the station's temporary table and moved by oppo_wstaw_nowe, whose one
// insert leaves the rows' trigger work to the routine.
const char *const StageSql = "CREATE TEMPORARY TABLE IF NOT EXISTS oppo_nowe (lp_nowe BIGINT NOT NULL AUTO_INCREMENT "
                             "PRIMARY KEY) ENGINE=InnoDB SELECT * FROM oppo LIMIT 0";

class StagedPositions : public SavedDocumentStep {
protected:
    void SetUp() override
    {
        SavedDocumentStep::SetUp();
        // The kept volumes, which the program's role cannot read, for the
        // station's own transaction to see.
        exec(u"CREATE OR REPLACE SQL SECURITY DEFINER VIEW t_opng_objetosc AS SELECT GUIDNg, objetosc FROM "
             u"%1.opng_objetosc"_s.arg(account->Auth()));
        exec(u"GRANT SELECT ON `%1`.t_opng_objetosc TO `%1_program`"_s.arg(Db().Name()));
    }

    // What new positions may touch, as the station's transaction sees it:
    // the positions of the headers, their movement rows in the order made
    // and the kept volumes, without the keys the server numbers (a
    // rolled-back insert does not give its numbers back) and change times.
    QStringList stored(const QStringList &guids)
    {
        QStringList quoted;
        for (const QString &g : guids)
            quoted << station->QuotedString(g);
        const QString in = quoted.join(u", "_s);
        QStringList out;
        for (const QString &sql :
             {u"SELECT * FROM oppo WHERE GUIDNg IN (%1) ORDER BY idn"_s.arg(in),
              u"SELECT M.* FROM oppo_mag M WHERE M.guid IN (SELECT GUID FROM oppo WHERE GUIDNg IN (%1)) "
              u"ORDER BY M.idn"_s.arg(in),
              u"SELECT * FROM t_opng_objetosc WHERE GUIDNg IN (%1) ORDER BY GUIDNg"_s.arg(in)}) {
            auto r = station->ExecuteQuery(sql);
            for (int row = 0; row < r->RowCount(); ++row) {
                QStringList cells;
                for (int c = 0; c < r->ColumnCount(); ++c) {
                    const QString name = r->Columns()[size_t(c)].Name;
                    if (name.compare(u"localtime"_s, Qt::CaseInsensitive) != 0 &&
                        name.compare(u"idn"_s, Qt::CaseInsensitive) != 0)
                        cells << (r->Raw(row, c) ? QString::fromUtf8(*r->Raw(row, c)) : u"NULL"_s);
                }
                out << cells.join(u'|');
            }
            out << u"--"_s;
        }
        return out;
    }
    // Both roads from the same stored state, each in a transaction rolled
    // back: the rows' own insert (every row doing its trigger work) and the
    // staged one.
    void judgeBatch(const QStringList &guids, const QString &columns, const QString &values)
    {
        SCOPED_TRACE((guids.join(u',') + u": "_s + values.left(300)).toStdString());
        station->ExecuteDirect(u"START TRANSACTION"_s);
        const QStringList before = stored(guids);
        const QString oldRefusal = run(u"INSERT INTO oppo (%1) VALUES %2"_s.arg(columns, values));
        const QStringList oldRows = stored(guids);
        station->ExecuteDirect(u"ROLLBACK"_s);
        station->ExecuteDirect(u"START TRANSACTION"_s);
        station->ExecuteDirect(QString::fromUtf8(StageSql));
        QString newRefusal = run(u"INSERT INTO oppo_nowe (%1) VALUES %2"_s.arg(columns, values));
        QString answer;
        if (newRefusal.isEmpty()) {
            try {
                auto r = station->ExecuteQuery(u"CALL oppo_wstaw_nowe()"_s);
                answer = VarToStr(r->Value(0, 1));
            } catch (const std::exception &e) {
                newRefusal = QString::fromUtf8(e.what());
            }
        }
        const QStringList newRows = stored(guids);
        const QString left = VarToStr(station->ExecuteQuery(u"SELECT COUNT(*) FROM oppo_nowe"_s)->Value(0, 0));
        station->ExecuteDirect(u"ROLLBACK"_s);
        EXPECT_EQ(left, u"0"_s) << "the stage is left empty";
        EXPECT_EQ(newRefusal.isEmpty(), oldRefusal.isEmpty()) << newRefusal.toStdString() << " / " << oldRefusal.toStdString();
        EXPECT_EQ(newRefusal.contains(QString::fromUtf8(StepClosedRefusal)), oldRefusal.contains(QString::fromUtf8(StepClosedRefusal)))
            << newRefusal.toStdString() << " / " << oldRefusal.toStdString();
        if (!newRefusal.isEmpty()) {
            EXPECT_EQ(newRows, before) << "a refused batch writes nothing";
        } else {
            EXPECT_EQ(answer, QString::number(values.count(u"('"_s))) << "the routine counts the rows it moved";
        }
        EXPECT_EQ(newRows, oldRows);
        ++judged;
        refused += !newRefusal.isEmpty();
    }
};

}   // namespace

TEST_F(StagedPositions, StoreWhatEachRowsOwnInsertStoredOverGeneratedDocuments)
{
    std::mt19937 rnd(20261220);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    struct Kind {
        int rodzaj, zmag, domag;
    };
    // Sales and issues out of 1, a purchase into 1, transfers between 1 and
    // 2 both ways, a return bringing goods back into 1.
    const Kind kinds[] = {{1, 1, 0}, {10, 1, 0}, {5, 0, 1}, {9, 1, 2}, {2, 0, 1}, {9, 2, 1}};
    // Goods with and without a volume, a service, a goods card that is not
    // there, a blank row.
    const char *goods[] = {"{T1}", "{T2}", "{T3}", "{T4}", "{S1}", "{NX}", ""};
    const QString columns = u"GUID, GUIDNg, idnoper, lp, IdnTowr, usluga, ilosc, cenanet, wartnet, zmagazynu, "
                            u"domagazynu, GUIDKorPO, deleted, tymczasowa, kat0, opis"_s;
    QStringList docs;
    std::vector<int> idns;
    for (int d = 0; d < 30; ++d) {
        const Kind k = kinds[pick(6)];
        const QString guid = u"{N%1}"_s.arg(d, 2, 10, QLatin1Char('0'));
        const QString date = pick(7) == 0 ? u"2026-01-15"_s : u"2026-03-%1"_s.arg(10 + pick(15));
        exec(u"INSERT INTO opng SET GUID = '%1', rodzaj = %2, zmagazynu = %3, domagazynu = %4, datawystaw = '%5', "
             u"datasprzed = '%5', datawplywu = '%5', tymczasowa = %6, deleted = %7"_s.arg(guid)
                 .arg(k.rodzaj)
                 .arg(k.zmag)
                 .arg(k.domag)
                 .arg(date)
                 .arg(pick(6) == 0 ? 1 : 0)
                 .arg(pick(8) == 0 ? 1 : 0));
        docs << guid;
        idns.push_back(probe(u"SELECT idn FROM opng WHERE GUID = '%1'"_s.arg(guid)).toInt());
        // Every third document was saved before: it holds positions (and
        // their movement rows and volume) that the new ones join.
        if (d % 3 == 0)
            exec(u"INSERT INTO oppo (GUID, GUIDNg, idnoper, lp, IdnTowr, ilosc, zmagazynu, domagazynu) VALUES "
                 u"('%1-s1', '%1', %2, 1, '{T1}', 3, %3, %4), ('%1-s2', '%1', %2, 2, '{T3}', 1.5, %3, %4)"_s.arg(guid)
                     .arg(idns.back())
                     .arg(k.zmag)
                     .arg(k.domag));
    }
    int serial = 0;
    // n new positions of the documents (by index) in one batch.
    auto batch = [&](const std::vector<int> &of, int n) {
        QStringList rows, guids;
        for (int i = 0; i < n; ++i) {
            const int d = of[size_t(pick(int(of.size())))];
            const QString g = docs.at(d);
            if (!guids.contains(g))
                guids << g;
            const char *t = goods[pick(7)];
            const bool service = QByteArray(t) == "{S1}";
            // The key the row carries: its own header's, none, another
            // header's, one that is not there.
            const int key = pick(5);
            const int idnoper = key <= 1 ? idns[size_t(d)] : key == 2 ? 0 : key == 3 ? idns[size_t(pick(30))] : 999999;
            const double qty = (pick(6) == 0 ? -1 : 1) * (pick(8) == 0 ? 0 : (1 + pick(9)) * (pick(3) == 0 ? 0.25 : 1));
            const int zmag = pick(4) == 0 ? 0 : pick(3) == 0 ? 2 : 1;
            const int domag = pick(3) == 0 ? 0 : pick(2) + 1;
            rows << u"('%1-n%2', '%1', %3, %4, '%5', %6, %7, %8, %9, %10, %11, '%12', %13, %14, 'k%4', '%15')"_s.arg(g)
                        .arg(++serial)
                        .arg(idnoper)
                        .arg(i + 1)
                        .arg(QString::fromLatin1(t))
                        .arg(service ? 1 : 0)
                        .arg(qty)
                        .arg(1 + pick(30) * 0.5)
                        .arg(qty * 3)
                        .arg(zmag)
                        .arg(domag)
                        .arg(pick(5) == 0 ? g + u"-s1"_s : QString())
                        .arg(pick(10) == 0 ? 1 : 0)
                        .arg(pick(8) == 0 ? 1 : 0)
                        .arg(pick(4) == 0 ? u"Żółć gęślą"_s : QString());
        }
        judgeBatch(guids, columns, rows.join(u", "_s));
    };
    for (int d = 0; d < 30; ++d)
        batch({d}, 1 + pick(12));
    // Batches naming several documents, one of them large.
    for (int b = 0; b < 6; ++b)
        batch({pick(30), pick(30), pick(30)}, 2 + pick(20));
    batch({0, 3, 6, 9, 12}, 1200);
    EXPECT_GT(refused, 0) << "the generated batches hold refusals of the guard";
    EXPECT_LT(refused, judged / 2);

    // A refused batch ends the deferral and leaves the stage empty: the
    // station's own insert into a closed document is refused afterwards, and
    // its next batch makes movement rows.
    exec("INSERT INTO opng SET GUID = '{NC}', rodzaj = 1, zmagazynu = 1, datawystaw = '2026-01-10', "
         "datasprzed = '2026-01-10', datawplywu = '2026-01-10'");
    exec("INSERT INTO opng SET GUID = '{NO}', rodzaj = 1, zmagazynu = 1, datawystaw = '2026-03-10', "
         "datasprzed = '2026-03-10', datawplywu = '2026-03-10'");
    station->ExecuteDirect(QString::fromUtf8(StageSql));
    station->ExecuteDirect(u"INSERT INTO oppo_nowe (GUID, GUIDNg, IdnTowr, ilosc, zmagazynu) VALUES "
                           u"('{NC}-1', '{NC}', '{T1}', 1, 1), ('{NO}-1', '{NO}', '{T1}', 1, 1)"_s);
    EXPECT_TRUE(run(u"CALL oppo_wstaw_nowe()"_s).contains(QString::fromUtf8(StepClosedRefusal)));
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM oppo WHERE GUIDNg IN ('{NC}', '{NO}')"_s), u"0"_s);
    EXPECT_TRUE(run(u"INSERT INTO oppo (GUID, GUIDNg, IdnTowr, ilosc) VALUES ('{NC}-2', '{NC}', '', 0)"_s)
                    .contains(QString::fromUtf8(StepClosedRefusal)));
    station->ExecuteDirect(u"INSERT INTO oppo_nowe (GUID, GUIDNg, IdnTowr, ilosc, zmagazynu) VALUES "
                           u"('{NO}-2', '{NO}', '{T1}', 2, 1)"_s);
    EXPECT_EQ(run(u"CALL oppo_wstaw_nowe()"_s), QString());
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(P.GUID, ':', M.magazyn, ':', M.ilosc) FROM oppo P JOIN oppo_mag M "
                    u"ON M.guid = P.GUID WHERE P.GUIDNg = '{NO}'"_s),
              u"{NO}-2:1:-2.0000"_s);
    EXPECT_EQ(run(u"INSERT INTO oppo (GUID, GUIDNg, IdnTowr, ilosc, zmagazynu) VALUES ('{NO}-3', '{NO}', '{T2}', 1, 2)"_s),
              QString());
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM oppo_mag WHERE guid = '{NO}-3' AND magazyn = 2"_s), u"1"_s)
        << "a station's own insert makes its movement rows again";
}

// A station's call killed mid-way, while it waits for a lock another
// transaction holds: in the insert of the positions (the rows' triggers
// deferred) and in the making of their movement rows (the deferral ended).
// The call is whole or absent, the stage is left empty, and the same
// session's next insert of a position does its trigger work again.
TEST_F(StagedPositions, AKilledCallLeavesNoRowsAndEndsTheDeferral)
{
    exec("INSERT INTO opng SET GUID = '{NK}', rodzaj = 1, zmagazynu = 1, datawystaw = '2026-03-10', "
         "datasprzed = '2026-03-10', datawplywu = '2026-03-10'");
    const struct {
        const char *where;
        const char *lock;        // what the other transaction holds: the gap the call's rows go into
        const char *statement;   // the call's statement that waits for it
    } cases[] = {{"the insert of the positions", "SELECT * FROM oppo WHERE GUIDNg = '{NK}' FOR UPDATE", "%.oppo (%"},
                 {"the movement rows", "SELECT * FROM oppo_mag WHERE guid LIKE '{NK}-%' FOR UPDATE", "%.oppo_mag (%"}};
    int serial = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        station->ExecuteDirect(QString::fromUtf8(StageSql));
        station->ExecuteDirect(u"INSERT INTO oppo_nowe (GUID, GUIDNg, IdnTowr, ilosc, zmagazynu) VALUES "
                               u"('{NK}-%1', '{NK}', '{T1}', 1, 1), ('{NK}-%2', '{NK}', '{T3}', 2, 1)"_s.arg(serial + 1)
                                   .arg(serial + 2));
        serial += 2;
        exec("START TRANSACTION");
        exec(c.lock);
        const quint64 victim = station->ConnectionId();
        QString why;
        std::thread call([&] { why = run(u"CALL oppo_wstaw_nowe()"_s); });
        // Waited for until the station runs the statement that the held
        // lock stops (a state, not a time): the kill lands in it.
        bool waiting = false;
        for (int i = 0; i < 2400 && !waiting; ++i) {
            waiting = probe(u"SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 AND INFO LIKE 'INSERT INTO %2'"_s
                                .arg(victim)
                                .arg(QString::fromLatin1(c.statement))) == u"1"_s;
            if (!waiting)
                QThread::msleep(25);
        }
        EXPECT_TRUE(waiting) << "the call did not wait: " << why.toStdString();
        exec(u"KILL QUERY %1"_s.arg(victim));
        call.join();
        exec("ROLLBACK");
        EXPECT_FALSE(why.isEmpty()) << "the killed call says so";
        EXPECT_EQ(probe(u"SELECT COUNT(*) FROM oppo WHERE GUIDNg = '{NK}'"_s), u"0"_s) << "no position is left";
        EXPECT_EQ(probe(u"SELECT COUNT(*) FROM oppo_mag WHERE guid IN ('{NK}-%1', '{NK}-%2')"_s.arg(serial - 1).arg(serial)),
                  u"0"_s);
        EXPECT_EQ(VarToStr(station->ExecuteQuery(u"SELECT COUNT(*) FROM oppo_nowe"_s)->Value(0, 0)), u"0"_s);
        // The same session's own insert makes its movement rows again.
        const QString own = u"{NK}-own%1"_s.arg(serial);
        EXPECT_EQ(run(u"INSERT INTO oppo (GUID, GUIDNg, IdnTowr, ilosc, zmagazynu) VALUES ('%1', '{NK}', '{T2}', 1, 2)"_s.arg(own)),
                  QString());
        EXPECT_EQ(probe(u"SELECT COUNT(*) FROM oppo_mag WHERE guid = '%1' AND magazyn = 2"_s.arg(own)), u"1"_s);
        station->ExecuteDirect(u"DELETE FROM oppo WHERE GUIDNg = '{NK}'"_s);
    }
}
