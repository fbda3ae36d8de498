// The sections' user queries (ips_ng, ips_params): read by the scenario and
// section, their parameters asked and bound, run only as one read-only
// SELECT whatever text a workstation stored; the sections' universal
// datasets in the report; a newer template from the "New" folder.

#include "PrintingFixture.h"

#include "printing/presenter/R_PresentRepPersist.h"
#include "printing/templates/JfrxClass.h"

#include "core/Exceptions.h"
#include "db/SqlResult.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

using namespace Qt::StringLiterals;

class SectionQuery : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        LogProgramSession(u"E"_s, u"ewa"_s);
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        exec(u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'E'"_s.arg(auth));
        exec(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', 'ALL')"_s.arg(auth));
        TRPresentRepPersist::StationMacAddress() = [] { return u"AA:BB:CC:00:00:03"_s; };
        exec(u"DELETE FROM rep_sekcje WHERE scenario LIKE 'Q\\_%'"_s);
        exec(u"DELETE FROM rep_scenariusze WHERE GUID LIKE 'Q\\_%'"_s);
        exec(u"DELETE FROM ips_ng WHERE GUID LIKE 'Q\\_%'"_s);
        exec(u"DELETE FROM ips_params WHERE guid_ng LIKE 'Q\\_%'"_s);
        exec(u"CREATE TABLE IF NOT EXISTS q_kody (kod VARCHAR(20), nazwa VARCHAR(50))"_s);
        exec(u"DELETE FROM q_kody"_s);
        exec(u"INSERT INTO q_kody VALUES ('A1', 'Pierwszy'), ('B2', 'Drugi'), ('C3', 'Trzeci')"_s);
        exec(u"INSERT INTO rep_scenariusze (GUID, nazwa, ugrpGUID) VALUES ('Q_S', 'Zestawienie kodów', 'ALL')"_s);
        put(u"Reports"_s, u"Q_S.xml"_s,
            R"(<report name="Kody" margins="10 10 10 10"><band kind="title" name="T" height="8">)"
            R"(<text name="C" left="0" top="0" width="190" height="6">Kody od [IPS_od]</text></band>)"
            R"(<band kind="data" name="D" dataset="Dane" height="6"><field name="F" left="0" top="0" width="90" )"
            R"(height="5">kod</field><field name="N" left="90" top="0" width="90" height="5">nazwa</field></band>)"
            R"(<band kind="pagefooter" name="PageFooter1" height="10"/></report>)");
        exec(u"INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES ('Q_S.xml', 'Q_S.xml', 'PRN')"_s);
        exec(u"INSERT INTO rep_sekcje (scenario, lp, file, ips_guid, params, Copies) VALUES ('Q_S', 1, 'Q_S.xml', "
             "'Q_NG', 'UniversalOne_SQL=SQL2;UniversalOne_Name=Dane', 1)"_s);
        exec(u"INSERT INTO ips_ng (GUID, init_sql, data_sql, final_sql) VALUES ('Q_NG', 'SELECT 1', "
             "'SELECT kod, nazwa FROM q_kody WHERE kod >= #od# ORDER BY kod', 'SELECT 2')"_s);
    }
    void TearDown() override
    {
        exec(u"DROP TABLE IF EXISTS q_kody"_s);
        exec(u"DROP FUNCTION IF EXISTS q_pisz"_s);
        PrintingFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void param(int lp, int rodzaj, const QString &getSql, int ftyp, const QString &name)
    {
        exec(u"INSERT INTO ips_params (guid_ng, lp, rodzaj, get_sql, ftyp, nazwa, parametr) VALUES ('Q_NG', %1, %2, "
             "%3, %4, 'Podaj %5', '%5')"_s.arg(lp)
                 .arg(rodzaj)
                 .arg(conn->QuotedString(getSql))
                 .arg(ftyp)
                 .arg(name));
    }
    QString value(const QString &sql)
    {
        std::unique_ptr<TSQLResult> r;
        conn->Execute(sql, nullptr, &r);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    TRPresentRepPersist presenter;
};

TEST_F(SectionQuery, TheSectionsQueryAndItsParametersAreReadByScenarioAndSection)
{
    EXPECT_TRUE(presenter.ReadSectionSQL(u"Q_S"_s, 1));
    EXPECT_EQ(presenter.InitSQL, u"SELECT 1"_s);
    EXPECT_EQ(presenter.FinalSQL, u"SELECT 2"_s);
    for (const auto &[scenario, lp] : {std::pair{u"Q_S"_s, 2}, std::pair{u"' OR '1'='1"_s, 1}}) {
        EXPECT_FALSE(presenter.ReadSectionSQL(scenario, lp));
        EXPECT_TRUE(presenter.DataSQL.isEmpty());
    }
    // A value from a query, a fixed text, a typed text; a cancelled question
    // stops the walk with what was taken so far.
    param(1, 1, u"SELECT MIN(kod) FROM q_kody WHERE kod > 'A'"_s, 0, u"od"_s);
    param(2, 4, QString(), 0, u"plan"_s);
    param(3, 0, u"domyślny"_s, 0, u"opis"_s);
    param(4, 0, QString(), 1, u"ile"_s);
    param(5, 0, QString(), 0, u"nigdy"_s);
    services.Screen->Inputs.push_back(u"wpisany"_s);
    EXPECT_TRUE(presenter.ReadSectionParams(u"Q_S"_s, 1));
    EXPECT_EQ(presenter.IPSValues,
              (QStringList{u"IPS_od=A1"_s, u"IPS_plan=(jeszcze nie dziala)"_s, u"IPS_opis=wpisany"_s}));
}

TEST_F(SectionQuery, AStoredQueryRunsOnlyAsOneReadOnlySelectWithBoundValues)
{
    param(1, 0, QString(), 0, u"od"_s);
    // A typed value is a value: quotes in it do not change the statement.
    services.Screen->Inputs.push_back(u"Z' OR '1'='1"_s);
    ASSERT_TRUE(presenter.ReadSectionSQL(u"Q_S"_s, 1));
    ASSERT_TRUE(presenter.ReadSectionParams(u"Q_S"_s, 1));
    EXPECT_EQ(presenter.OpenSectionQuery(presenter.DataSQL)->RowCount(), 0);
    // Other statements, and more than one, are refused before they are sent.
    for (const QString &text :
         {u"DELETE FROM q_kody"_s, u"SELECT 1; DELETE FROM q_kody"_s, u"UPDATE q_kody SET kod = 'X'"_s,
          u"/* SELECT */ DROP TABLE q_kody"_s, u"CALL q_cokolwiek()"_s, QString(),
          u"SELECT kod FROM q_kody INTO OUTFILE '%1'"_s.arg(folder.filePath(u"q-plik"_s)),
          u"SELECT kod FROM q_kody /*!INTO DUMPFILE '%1' */"_s.arg(folder.filePath(u"q-plik"_s))}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_THROW(presenter.OpenSectionQuery(text), Exception);
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(u"q-plik"_s))) << "no file written on the server";
    // A word "into" in a text is no statement of its own.
    EXPECT_NO_THROW(presenter.OpenSectionQuery(u"SELECT kod FROM q_kody WHERE nazwa <> 'wpisz into'"_s));
    // A SELECT that would write through a function fails on the server.
    exec(u"CREATE FUNCTION q_pisz() RETURNS INT MODIFIES SQL DATA BEGIN DELETE FROM q_kody; RETURN 1; END"_s);
    EXPECT_ANY_THROW(presenter.OpenSectionQuery(u"SELECT q_pisz()"_s));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM q_kody"_s), u"3"_s);
    // The session writes again afterwards, and a query inside an open
    // transaction is refused (it could not be made read-only).
    EXPECT_EQ(value(u"SELECT @@session.tx_read_only"_s), u"0"_s);
    exec(u"START TRANSACTION"_s);
    EXPECT_THROW(presenter.OpenSectionQuery(u"SELECT 1"_s), Exception);
    exec(u"ROLLBACK"_s);
    // The object's GUID and the shell's are values too.
    presenter.ObjectGUID = u"B2' OR '1'='1"_s;
    EXPECT_EQ(presenter.OpenSectionQuery(u"SELECT kod FROM q_kody WHERE kod = [\"GUID\"]"_s)->RowCount(), 0);
    presenter.ObjectGUID = u"B2"_s;
    EXPECT_EQ(presenter.OpenSectionQuery(u"SELECT kod FROM q_kody WHERE kod = [\"GUID\"]"_s)->RowCount(), 1);
}

// A stored statement runs in a colleague's print: it neither takes, waits
// for nor looks at a lock, nor waits on purpose, however the name is
// written, and runs within a time limit.
TEST_F(SectionQuery, AStoredStatementHoldsAndWaitsForNoLock)
{
    for (const QString &text :
         {u"SELECT GET_LOCK('numdok.x', 0)"_s, u"SELECT `get_lock`('numdok.x', 0)"_s,
          u"SELECT kod FROM q_kody WHERE IS_USED_LOCK('numdok.x') IS NULL"_s, u"SELECT SLEEP(5)"_s,
          u"SELECT kod FROM q_kody /*!50000 WHERE SLEEP(5) = 0 */"_s, u"SELECT sleep\n(5)"_s,
          u"SELECT BENCHMARK(100000000, MD5('x'))"_s, u"SELECT kod FROM q_kody FOR UPDATE"_s,
          u"SELECT kod FROM q_kody LOCK IN SHARE MODE"_s, u"SELECT RELEASE_ALL_LOCKS()"_s,
          u"SELECT \"GET_LOCK\"('numdok.x', 0)"_s}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_THROW(presenter.OpenSectionQuery(text), Exception);
        EXPECT_THROW(presenter.OpenSectionStatement(text, {}), Exception);
    }
    EXPECT_EQ(value(u"SELECT IFNULL(IS_USED_LOCK('numdok.x'), 0)"_s), u"0"_s);
    // The words inside a text are a value; the limit holds for the statement
    // only.
    EXPECT_EQ(presenter.OpenSectionQuery(u"SELECT kod FROM q_kody WHERE nazwa <> 'SLEEP(5) FOR UPDATE'"_s)->RowCount(),
              3);
    auto limit = presenter.OpenSectionStatement(u"SELECT @@SESSION.max_statement_time"_s, {});
    ASSERT_TRUE(limit && limit->RowCount() == 1);
    EXPECT_EQ(VarToStr(limit->Value(0, 0)).toDouble(), 30.0);
    EXPECT_EQ(value(u"SELECT @@SESSION.max_statement_time"_s).toDouble(), 0.0);
}

TEST_F(SectionQuery, ASectionsUniversalDatasetReachesItsReport)
{
    param(1, 0, QString(), 0, u"od"_s);
    services.Screen->Inputs.push_back(u"B2"_s);
    const QString out = folder.filePath(u"pdf"_s);
    QDir().mkpath(out);
    presenter.Collector.ShowProgress = false;
    ASSERT_TRUE(presenter.PresentForGUID(u"Q_S"_s, u"{X}"_s, pmPDF, Variant(), Variant(),
                                         u"PrintMode=PDF;ExportFilename=Kody;OutputPath="_s + out));
    const QString text = pdfText(out + u"/Kody_p2.pdf"_s);
    EXPECT_TRUE(text.contains(u"Kody od B2"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Drugi"_s) && text.contains(u"Trzeci"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Pierwszy"_s)) << text.toStdString();
}

TEST_F(SectionQuery, ANewerTemplateFromNewReplacesTheCurrentOneWhenTheUserAgrees)
{
    const QString current = put(u"Reports"_s, u"Q_N.xml"_s, "stary");
    {
        QFile f(current);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    }
    put(u"New"_s, u"Q_N.xml"_s, "nowy");
    services.Screen->Answers.push_back(false);
    EXPECT_FALSE(presenter.UpdateTemplateFromNew(u"Q_N.xml"_s));
    EXPECT_TRUE(services.Screen->Calls.last().contains(u"Istnieje nowsza wersja szablonu dla niniejszego wydruku (Q_N.xml)"_s));
    services.Screen->Answers.push_back(true);
    EXPECT_TRUE(presenter.UpdateTemplateFromNew(u"Q_N.xml"_s));
    QFile now(current), old(path(u"Reports"_s, u"old_Q_N.xml"_s));
    ASSERT_TRUE(now.open(QIODevice::ReadOnly) && old.open(QIODevice::ReadOnly));
    EXPECT_EQ(now.readAll(), QByteArray("nowy"));
    EXPECT_EQ(old.readAll(), QByteArray("stary"));
    // Not newer: nothing asked.
    const int asked = int(services.Screen->Calls.size());
    EXPECT_FALSE(presenter.UpdateTemplateFromNew(u"Q_N.xml"_s));
    EXPECT_EQ(int(services.Screen->Calls.size()), asked);
    // A template built into the program stays as it is: the newer one goes
    // into Reports and is found there from now on.
    put(u"New"_s, u"STZTMGZM_WZ.xml"_s, "nowy WZ");
    services.Screen->Answers.push_back(true);
    EXPECT_TRUE(presenter.UpdateTemplateFromNew(u"STZTMGZM_WZ.xml"_s));
    const QString taken = path(u"Reports"_s, u"STZTMGZM_WZ.xml"_s);
    QFile wz(taken);
    ASSERT_TRUE(wz.open(QIODevice::ReadOnly));
    EXPECT_EQ(wz.readAll(), QByteArray("nowy WZ"));
    EXPECT_FALSE(QFileInfo::exists(path(u"Reports"_s, u"old_STZTMGZM_WZ.xml"_s)));
    EXPECT_EQ(FindReportFile(u"STZTMGZM_WZ.xml"_s, false, false), taken);
}
