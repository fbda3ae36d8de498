// The operations register on the server: the rows a session's person sees
// through v_opng_rejestr (his user groups, never a document being built,
// profit only with its right), the positions' prices, the deletion rules of
// opng_rejestr_usun and opng_E_DeleteKorekta, and the batch codes of a
// position; each also against a caller who holds the program's account and
// sends what he likes.

#include "trade/documents/D_Operacje.h"
#include "trade/documents/OperacjeRejestr.h"
#include "trade/documents/ShellOperacje.h"
#include "trade/documents/tests/DocumentFixture.h"

#include "core/Exceptions.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "db/SqlResult.h"

#include <QScopeGuard>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class OperationsRegisterServer : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        auth = u"`%1_auth`"_s.arg(Db().Name());
        // Ewa belongs to group G1; A and B are G1's, C another group's, T a
        // document being built; W a goods issue note with a position no
        // invoice took over, F the invoice that took over V's position.
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, KontrNazwa, datawystaw, netto, "
             "brutto, netto_bez_zaliczki, ewidenc, tymczasowa, FVRUdoWZ, Calc_Ver) VALUES "
             "(1, '{A}', 1, 0, '{G1}', 'FV 1', 'Odbiorca', CURDATE(), 100, 123, 100, 60, 0, 0, 1), "
             "(2, '{B}', 3, 0, '{G1}', 'KOR 1', 'Odbiorca', CURDATE(), 0, 0, 0, 0, 0, 0, 3), "
             "(3, '{C}', 1, 0, '{G2}', 'FV 9', 'Inny', CURDATE(), 10, 12, 10, 5, 0, 0, 1), "
             "(4, '{T}', 1, 0, '{G1}', 'FV T', 'Odbiorca', CURDATE(), 0, 0, 0, 0, 2, 0, 1), "
             "(5, '{W}', 10, 2, '{G1}', 'WZ 1', 'Odbiorca', CURDATE(), 0, 0, 0, 0, 0, 0, 0), "
             "(6, '{V}', 10, 2, '{G1}', 'WZ 2', 'Odbiorca', CURDATE(), 0, 0, 0, 0, 0, 0, 0), "
             "(7, '{F}', 1, 0, '{G1}', 'FV 2', 'Odbiorca', CURDATE(), 0, 0, 0, 0, 0, 1, 0), "
             "(8, '{Z}', 5, 1, '{G1}', 'FZ 1', 'Dostawca', CURDATE(), 0, 0, 0, 0, 0, 0, 0)");
        exec("INSERT INTO oppo (idn, GUID, GUIDNg, idnoper, IdnTowr, lp, ilosc, cenanet, wartnet, wartvat, wartbrt, "
             "IdnWZ, idnwz_guid, idnOperfin, nrseryjny, kod_partii) VALUES "
             "(1, '{W-1}', '{W}', 5, '{T1}', 1, 2, 10, 20, 4.6, 24.6, 0, '', 5, 'A, ,\"B C\",,', ''), "
             "(2, '{V-1}', '{V}', 6, '{T1}', 1, 1, 10, 10, 2.3, 12.3, 7, '{F}', 7, '', ''), "
             "(3, '{Z-1}', '{Z}', 8, '{T1}', 1, 5, 7, 35, 8.05, 43.05, 0, '', 8, '', 'P-7')");
        for (const QString &sql :
             {u"DELETE FROM %1.grupy_osob WHERE osobaGUID IN ('EWA', 'ADM')"_s,
              u"DELETE FROM %1.uprawnienia WHERE osobaGUID IN ('EWA', 'ADM')"_s,
              u"DELETE FROM %1._user_accounts WHERE osobaGUID = 'ADM'"_s,
              u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', 'EWA'), ('EWA', '{G1}')"_s,
              u"INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('Pole_Zysk_visible'), "
              u"('GlobWidocznoscCenZakupu'), ('opng|rodzaj|ST'), ('opng|rodzaj|MG'), ('opng|rodzaj|ZT')"_s,
              u"INSERT INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) VALUES "
              u"('{ADM-ACC}', 'ADM', 'adm', 1)"_s})
            exec(sql.arg(auth));
        LogProgramSession(u"EWA"_s, u"ewa"_s);
    }
    void level(const char *key, int value)
    {
        exec(u"REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('EWA', '%2', %3)"_s.arg(
            auth, QString::fromLatin1(key), QString::number(value)));
    }
    QString rows(const QString &where = u"1"_s)
    {
        auto r = conn->ExecuteQuery(u"SELECT GROUP_CONCAT(nrdokfin ORDER BY idn) FROM v_opng_rejestr WHERE "_s + where);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    QString one(const QString &sql)
    {
        auto r = conn->ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    QString auth;
};

TEST_F(OperationsRegisterServer, ThePersonSeesHisGroupsDocumentsNeverOnesBeingBuilt)
{
    EXPECT_EQ(rows(), u"FV 1,KOR 1,WZ 1,WZ 2,FV 2,FZ 1"_s) << "not C (another group), not T (being built)";
    // Nothing the caller makes or says widens it.
    exec("CREATE TEMPORARY TABLE grupy_osob (osobaGUID VARCHAR(38), grupaGUID VARCHAR(38))");
    exec("INSERT INTO grupy_osob VALUES ('EWA', '{G2}')");
    exec("CREATE TEMPORARY TABLE opng LIKE oppo");
    exec("SET @osoba = 'ADM'");
    EXPECT_EQ(rows(u"ugrpGUID = '{G2}' OR tymczasowa >= 2"_s), QString());
    exec("DROP TEMPORARY TABLE opng");
    exec("DROP TEMPORARY TABLE grupy_osob");
    LogProgramSession(u"ADM"_s, u"adm"_s);
    EXPECT_EQ(rows(), u"FV 1,KOR 1,FV 9,WZ 1,WZ 2,FV 2,FZ 1"_s) << "an administrator sees every group";
    exec(u"DELETE FROM %1._db_logons WHERE connection_id = CONNECTION_ID()"_s.arg(auth));
    EXPECT_EQ(rows(), QString()) << "without a logged session nothing";
}

// The register shows a document's last VAT-payer check from the activity
// log: the newest entry of place 2000 and action 300, its day and 44
// characters of its answer from the 18th, compressed or not; '' with none.
TEST_F(OperationsRegisterServer, TheLastVatPayerCheckShowsFromTheActivityLog)
{
    const QString answer = u"Weryfikacja VAT: podatnik VAT czynny (NIP 5260250274) – sprawdzono w rejestrze"_s;
    // The log's trigger stamps the server's time and writes plain text: the
    // days and the compressed entry (as earlier versions wrote) are set after.
    exec(u"INSERT INTO `log` (miejsce, czynnosc, GUIDlink, info) VALUES "
         u"(2000, 300, '{A}', 'starsze sprawdzenie bez znaczenia'), (2000, 300, '{A}', '%1'), "
         u"(2000, 301, '{A}', 'inna czynność'), (1000, 300, '{A}', 'kontrahent'), (2000, 300, '{B}', '%1')"_s.arg(answer));
    exec("UPDATE `log` SET czas = CASE WHEN GUIDlink = '{B}' THEN '2026-03-02 09:00:00' "
         "WHEN info LIKE 'starsze%' THEN '2026-03-01 10:00:00' ELSE '2026-03-05 11:00:00' END "
         "WHERE GUIDlink IN ('{A}', '{B}')");
    exec("UPDATE `log` SET info = COMPRESS(info), compressed = 1 WHERE GUIDlink = '{A}' AND miejsce = 2000 "
         "AND czynnosc = 300 AND info NOT LIKE 'starsze%'");
    const QString tail = answer.mid(17, 44);
    EXPECT_EQ(one(u"SELECT validvat_dateStr FROM v_opng_rejestr WHERE GUID = '{A}'"_s), u"2026-03-05 "_s + tail)
        << "the newest check, decompressed";
    EXPECT_EQ(one(u"SELECT validvat_dateStr FROM v_opng_rejestr WHERE GUID = '{B}'"_s), u"2026-03-02 "_s + tail);
    EXPECT_EQ(one(u"SELECT CONCAT('[', validvat_dateStr, ']') FROM v_opng_rejestr WHERE GUID = '{W}'"_s), u"[]"_s)
        << "no check";
    // A session's table of the log's name changes nothing the view shows.
    exec("CREATE TEMPORARY TABLE `log` LIKE oppo");
    EXPECT_EQ(one(u"SELECT validvat_dateStr FROM v_opng_rejestr WHERE GUID = '{A}'"_s), u"2026-03-05 "_s + tail);
    exec("DROP TEMPORARY TABLE `log`");
}

TEST_F(OperationsRegisterServer, ProfitAndPurchasePricesShowOnlyWithTheirRights)
{
    EXPECT_EQ(one(u"SELECT CONCAT(Zysk, '/', Marza, '/', ewidenc) FROM v_opng_rejestr WHERE GUID = '{A}'"_s),
              u"0.00/0.00/0"_s);
    level("Pole_Zysk_visible", 1);
    EXPECT_EQ(one(u"SELECT CONCAT(Zysk, '/', Marza, '/', ewidenc) FROM v_opng_rejestr WHERE GUID = '{A}'"_s),
              u"40.00/40.00/60"_s);
    const QString prices = u"SELECT GROUP_CONCAT(guid, '=', ROUND(wartnet) ORDER BY idn) FROM v_oppo_rejestr"_s;
    EXPECT_EQ(one(prices), u"{W-1}=20,{V-1}=10,{Z-1}=0"_s) << "a purchase invoice's prices are hidden";
    level("GlobWidocznoscCenZakupu", 1);
    EXPECT_EQ(one(prices), u"{W-1}=20,{V-1}=10,{Z-1}=35"_s);
    EXPECT_EQ(one(u"SELECT GROUP_CONCAT(guid, '=', idnwz ORDER BY idn) FROM v_oppo_rejestr"_s),
              u"{W-1}=niefakturowana,{V-1}=FV 2,{Z-1}="_s);
}

TEST_F(OperationsRegisterServer, TheShellsViewsAndDefaultFilter)
{
    TDOperacje module;
    module.cdsOpNgAll->SetSQLConnection(conn.get());
    const struct {
        int view;
        const char *numbers;
    } cases[] = {{0, "FV 1,KOR 1,WZ 1,WZ 2,FV 2,FZ 1"}, {3, "WZ 1"}, {5, "WZ 1"}, {-1, "FV 1,KOR 1,WZ 1,WZ 2,FV 2,FZ 1"},
                 {1, "FV 1,KOR 1,WZ 1,WZ 2,FV 2,FZ 1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.view);
        module.SetView(c.view);
        module.OpenRegister();
        module.ShellOperacje->Refresh(false);
        QStringList got;
        TDataSet *ds = module.cdsOpNgAll;
        for (ds->First(); !ds->Eof(); ds->Next())
            got << ds->FieldByName(u"nrdokfin"_s)->AsString();
        got.sort();
        QStringList want = QString::fromLatin1(c.numbers).split(u',');
        want.sort();
        EXPECT_EQ(got, want);
        EXPECT_EQ(module.View(), TShellOperacje::ClampView(c.view));
    }
    TFilterItem *date = module.FC->Filters()->ItemByName(u"datawystaw"_s);
    ASSERT_NE(date, nullptr);
    EXPECT_TRUE(date->Active());
    EXPECT_EQ(date->ValueUp().ToDateTime() - date->ValueDown().ToDateTime(), 31.0);
}

TEST_F(OperationsRegisterServer, DeletionFollowsTheRulesOnTheServer)
{
    using namespace OperacjeRejestr;
    const QString refused = u"Brak uprawnienia do usuwania dokumentu (\"opng|rodzaj|ST\")."_s;
    EXPECT_EQ(DeleteOperation(u"{F}"_s), refused);
    level("opng|rodzaj|ST", 5);
    level("opng|rodzaj|MG", 5);
    level("opng|rodzaj|ZT", 5);
    const struct {
        const char *guid, *answer;
    } cases[] = {
        {"{F}", "Dokument posiada podpięte dokumenty magazynowe i nie może być usunięty!"},
        {"{A}", "Nie mogę usunąć tej operacji, gdyż jej wartość jest niezerowa lub jest zadekretowana."},
        {"{W}", "Dokument ma pozycje: nie można go usunąć."},
        {"{C}", "Nie znaleziono dokumentu w rejestrze operacji."},
        {"{T}", "Nie znaleziono dokumentu w rejestrze operacji."},
        {"{B}", "OK"},
        {"{B}", "Nie znaleziono dokumentu w rejestrze operacji."},
        {"' OR 1=1 -- ", "Nie znaleziono dokumentu w rejestrze operacji."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guid);
        EXPECT_EQ(DeleteOperation(QString::fromLatin1(c.guid)), QString::fromUtf8(c.answer));
    }
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(nrdokfin ORDER BY idn) FROM opng WHERE deleted <> 0"_s), u"KOR 1"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM %1.log_entries WHERE miejsce = 2000 AND czynnosc = 4 AND GUIDlink = '{B}'"_s
                        .arg(auth)),
              u"1"_s);
    exec("UPDATE opng SET zaksiegowana = 1 WHERE GUID = '{Z}'");
    EXPECT_EQ(DeleteOperation(u"{Z}"_s),
              u"Nie mogę usunąć tej operacji, gdyż jej wartość jest niezerowa lub jest zadekretowana."_s);
    // Inside the caller's transaction nothing is done.
    exec("UPDATE opng SET deleted = 0, brutto = 0 WHERE GUID = '{B}'");
    exec("START TRANSACTION");
    EXPECT_THROW(DeleteOperation(u"{B}"_s), Exception);
    exec("ROLLBACK");
    EXPECT_EQ(probe(u"SELECT deleted FROM opng WHERE GUID = '{B}'"_s), u"0"_s);
}

TEST_F(OperationsRegisterServer, AnEditCopyCorrectionIsDeletedWhateverItsValues)
{
    using namespace OperacjeRejestr;
    level("opng|rodzaj|ST", 5);
    exec("UPDATE opng SET brutto = -50 WHERE GUID = '{B}'");
    EXPECT_EQ(DeleteOperation(u"{B}"_s),
              u"Nie mogę usunąć tej operacji, gdyż jej wartość jest niezerowa lub jest zadekretowana."_s);
    EXPECT_EQ(DeleteCorrection(u"{A}"_s), u"Dokument nie jest korektą kopii edycyjnej."_s);
    EXPECT_EQ(DeleteCorrection(u"{B}"_s), u"OK"_s);
    EXPECT_EQ(probe(u"SELECT deleted FROM opng WHERE GUID = '{B}'"_s), u"1"_s);
}

TEST_F(OperationsRegisterServer, AnEditingLockIsClearedOnlyWithTheKindsRight)
{
    using namespace OperacjeRejestr;
    exec("UPDATE opng SET LockFlag = NOW() WHERE GUID IN ('{A}', '{C}')");
    EXPECT_EQ(UnlockOperation(u"{A}"_s), u"Brak uprawnienia do odblokowania dokumentu (\"opng|rodzaj|ST\")."_s);
    level("opng|rodzaj|ST", 5);
    EXPECT_EQ(UnlockOperation(u"{C}"_s), u"Nie znaleziono dokumentu w rejestrze operacji."_s) << "another group's";
    EXPECT_EQ(UnlockOperation(u"{A}"_s), u"OK"_s);
    EXPECT_EQ(UnlockOperation(u"{A}"_s), u"Dokument nie jest zablokowany."_s);
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(GUID ORDER BY idn) FROM opng WHERE LockFlag IS NOT NULL"_s), u"{C}"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM %1.log_entries WHERE miejsce = 2000 AND czynnosc = 3 AND GUIDlink = '{A}'"_s
                        .arg(auth)),
              u"1"_s);
}

TEST_F(OperationsRegisterServer, BatchCodesAreSplitJoinedAndStoredAsValues)
{
    using namespace OperacjeRejestr;
    EXPECT_EQ(SplitBatchCodes(u"A, ,\"B C\",,"_s), (QStringList{u"A"_s, u"B C"_s}));
    EXPECT_EQ(SplitBatchCodes(QString()), QStringList());
    EXPECT_EQ(JoinBatchCodes({u"#123"_s, QString(), u"X#1"_s, u" "_s}), u"123,X1"_s);
    EXPECT_EQ(LoadBatchCodes(u"{W-1}"_s, false), u"A, ,\"B C\",,"_s);
    // Without the right to change the document nothing is stored.
    EXPECT_EQ(SaveBatchCodes(u"{W-1}"_s, u"{T1}"_s, u"P-7"_s, false),
              u"Brak uprawnienia do zmiany dokumentu (\"opng|rodzaj|MG\")."_s);
    level("opng|rodzaj|MG", 4);
    EXPECT_EQ(SaveBatchCodes(u"{W-1}"_s, u"{T1}"_s, u"P-7"_s, false), QString());
    EXPECT_EQ(probe(u"SELECT CONCAT(nrseryjny, '|', Guid_Dostawy) FROM oppo WHERE GUID = '{W-1}'"_s), u"P-7|{Z-1}"_s);
    const QString hostile = u"x'); DELETE FROM oppo; --"_s;
    EXPECT_EQ(SaveBatchCodes(u"{W-1}"_s, u"{T1}"_s, hostile, false), u"Nie znaleziono dostaw partii: x'); DELETE FROM oppo; --"_s);
    EXPECT_EQ(probe(u"SELECT CONCAT(COUNT(*), '|', MAX(IF(GUID = '{W-1}', nrseryjny, ''))) FROM oppo"_s),
              u"3|"_s + hostile);
    EXPECT_EQ(SaveBatchCodes(u"{W-1}"_s, u"{T1}"_s, QString(), false), QString());
    EXPECT_EQ(probe(u"SELECT nrseryjny FROM oppo WHERE GUID = '{W-1}'"_s), QString());
    EXPECT_EQ(SaveBatchCodes(u"{W-1}"_s, u"{INNY}"_s, u"A"_s, false), u"Nie znaleziono pozycji dokumentu."_s)
        << "another goods' key";
    EXPECT_EQ(SaveBatchCodes(u"{W-1}"_s, u"{T1}"_s, QString(60, u'x'), false),
              u"Lista kodów partii jest za długa (najwyżej 50 znaków)."_s);
}

// A logged user who takes his session's account (the program's role) out of
// the program: the view, the deletions and the batch codes answer him as
// they answer the program.
TEST_F(OperationsRegisterServer, TheProgramsAccountGetsNoMoreThanTheProgram)
{
    const QString account = u"t148op_%1"_s.arg(::getpid());
    exec(u"DROP USER IF EXISTS '%1'@'localhost'"_s.arg(account));
    exec(u"CREATE USER '%1'@'localhost' IDENTIFIED BY 'Operacje.148'"_s.arg(account));
    exec(u"GRANT `%1_program` TO '%2'@'localhost'"_s.arg(Db().Name(), account));
    exec(u"SET DEFAULT ROLE `%1_program` FOR '%2'@'localhost'"_s.arg(Db().Name(), account));
    const auto drop = qScopeGuard([&] { exec(u"DROP USER IF EXISTS '%1'@'localhost'"_s.arg(account)); });
    TSQLConnection c;
    QStringList params = ConnectionParams();
    for (QString &line : params) {
        if (line.startsWith(u"User_Name="_s))
            line = u"User_Name="_s + account;
        else if (line.startsWith(u"Password="_s))
            line = u"Password=Operacje.148"_s;
    }
    c.SetParams(params);
    c.Open();
    auto value = [&c](const QString &sql) {
        auto r = c.ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    };
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM v_opng_rejestr"_s), u"0"_s) << "no logged session yet";
    exec(u"INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, login, "
         u"last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), %2, 'LOGGED', 'EWA', 'ewa', _sys_now())"_s
             .arg(auth)
             .arg(c.ConnectionId()));
    c.ExecuteDirect(u"CREATE TEMPORARY TABLE grupy_osob (osobaGUID VARCHAR(38), grupaGUID VARCHAR(38))"_s);
    c.ExecuteDirect(u"INSERT INTO grupy_osob VALUES ('EWA', '{G2}')"_s);
    c.ExecuteDirect(u"CREATE TEMPORARY TABLE _opng_kinds (rodzaj INT, grupa INT, klasa INT)"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(nrdokfin ORDER BY idn) FROM v_opng_rejestr"_s),
              u"FV 1,KOR 1,WZ 1,WZ 2,FV 2,FZ 1"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM v_oppo_rejestr WHERE GUIDNg = '{C}'"_s), u"0"_s);
    c.ExecuteDirect(u"CALL _opng_rejestr_usun('{C}', 1, @m)"_s);
    EXPECT_EQ(value(u"SELECT @m"_s), u"Nie znaleziono dokumentu w rejestrze operacji."_s);
    level("opng|rodzaj|ST", 5);
    c.ExecuteDirect(u"CALL _opng_rejestr_usun('{A}', 1, @m)"_s);
    EXPECT_EQ(value(u"SELECT @m"_s), u"Dokument nie jest korektą kopii edycyjnej."_s)
        << "the inner routine's correction mode is for corrections only";
    EXPECT_EQ(value(u"CALL opng_rejestr_usun('{C}')"_s), u"Nie znaleziono dokumentu w rejestrze operacji."_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE deleted <> 0"_s), u"0"_s);
}

}   // namespace
