// The series of electronic documents (dbobj_series_tools and TObjSeries)
// against the suite's server: the wizard's working list, series rows and
// their files, also in the hands of another person and of an attacker
// holding the program's account.

#include "trade/exports/tests/ExportsFixture.h"

#include "trade/exports/ObjSeries.h"
#include "trade/documents/tests/SessionAccount.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QDir>
#include <QFile>
#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

void writeSeriesFile(const QString &Path, const QByteArray &Bytes)
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
}

QByteArray readSeriesFile(const QString &Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}   // namespace

class ObjSeries : public ExportsFixture {
protected:
    void SetUp() override
    {
        ExportsFixture::SetUp();
        for (const char *sql : {
                 "DELETE FROM kontakty",
                 "INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokfin, datawystaw, kontrGUID, kontrsymbol, zmagazynu) "
                 "VALUES (1, '{F1}', 1, '{SKLEP}', 'FV/1/2024', '2024-02-10', '{K1}', 'A-1', 1),"
                 "(2, '{F2}', 1, '{SKLEP}', 'FV/2/2024', '2024-02-11', '{K2}', 'DE-2', 1),"
                 "(3, '{F3}', 1, '{BIURO}', 'FV/3/2024', '2024-02-12', '{K1}', 'A-1', 1)",
                 "UPDATE kontrah SET wysylacFVviaMail = 1 WHERE GUID = '{K1}'",
                 "UPDATE kontrah SET wysylacFVviaMail = 1, wysylacFVviaEDI = 1 WHERE GUID = '{K2}'",
                 "INSERT INTO kontakty (GUID, kontrGUID, typ_medium, adres, priorytet) VALUES "
                 "('{M1}', '{K1}', 3, 'stara@ala.pl', 5), ('{M2}', '{K1}', 3, 'biuro@ala.pl', 1)",
             })
            exec(QString::fromUtf8(sql));
        exec(u"DELETE FROM %1.dbobj_series_attach"_s.arg(auth()));
        exec(u"DELETE FROM %1.dbobj_series"_s.arg(auth()));
        exec(u"DELETE FROM %1._dbobj_series_lista"_s.arg(auth()));
    }
    // The register's rows: GUID and checked.
    std::unique_ptr<TClientDataSet> registerRows(const QList<std::pair<QString, int>> &Rows)
    {
        QStringList selects;
        for (const auto &[guid, checked] : Rows)
            selects << u"SELECT '%1' AS GUID, %2 AS checked"_s.arg(guid).arg(checked);
        return work->OpenQueryOwned(selects.join(u" UNION ALL "_s));
    }
    QString column(TClientDataSet *Rows, const QString &Name)
    {
        QStringList out;
        for (Rows->First(); !Rows->Eof(); Rows->Next())
            out << Rows->FieldByName(Name)->AsString();
        return out.join(u',');
    }
    // A series made of the documents, all checked, with no duplicates asked.
    void makeSeries(TObjSeries &Series, const QList<std::pair<QString, int>> &Rows)
    {
        Series.Run(u"Init"_s);
        auto rows = registerRows(Rows);
        Series.LoadDocuments(rows.get());
        auto list = Series.Open(u"Insert.Select"_s);
        Series.WriteChecks(list.get(), false);
        auto dups = Series.Open(u"Insert.Select.duplikaty"_s);
        Series.WriteChecks(dups.get(), true);
        Series.Run(u"Insert.into.dbobj_series"_s);
    }
};

// The plan's road: checked rows only reach the server; the list shows them
// with the counterparty's mail; a series row per checked document; a
// document taken again is a duplicate made only when checked again.
TEST_F(ObjSeries, TheListTheSeriesRowsAndTheDuplicates)
{
    TObjSeries series;
    series.Run(u"Init"_s);
    auto none = registerRows({{u"{F1}"_s, 0}, {u"{F2}"_s, 0}});
    EXPECT_EQ(series.LoadDocuments(none.get()), 0);
    EXPECT_EQ(series.Open(u"Insert.Select"_s)->RecordCount(), 0) << "no checked rows: no Insert.doc";
    EXPECT_EQ(series.Kind, u"FV"_s);

    auto rows = registerRows({{u"{F1}"_s, 1}, {u"{F2}"_s, 1}});
    rows->Last();
    EXPECT_EQ(series.LoadDocuments(rows.get()), 2);
    EXPECT_EQ(rows->FieldByName(u"GUID"_s)->AsString(), u"{F2}"_s) << "the user's row is kept";
    auto list = series.Open(u"Insert.Select"_s);
    ASSERT_EQ(list->RecordCount(), 2);
    EXPECT_EQ(column(list.get(), u"NrDoc"_s), u"FV/1/2024,FV/2/2024"_s);
    EXPECT_EQ(column(list.get(), u"Symbol"_s), u"A-1,DE-2"_s);
    EXPECT_EQ(column(list.get(), u"MailAddr"_s), u"biuro@ala.pl,"_s) << "the first mail by priority, as the invoices' mail takes it";
    EXPECT_EQ(column(list.get(), u"Duplicate_Status"_s), u","_s);
    // F2 unchecked: only F1 becomes a series row.
    list->Last();
    list->Edit();
    list->FieldByName(u"Checked"_s)->SetAsInteger(0);
    list->Post();
    series.WriteChecks(list.get(), false);
    EXPECT_EQ(series.Open(u"Insert.Select.duplikaty"_s)->RecordCount(), 0);
    series.Run(u"Insert.into.dbobj_series"_s);
    series.Run(u"Insert.into.dbobj_series"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(CONCAT_WS('|', GUIDdoc, Rodzaj, PodRodzaj, UserGUID, MailAddr, Status)) "
                    "FROM dbobj_series"_s),
              u"{F1}|FV|Oryginał|{JAN}|biuro@ala.pl|Nowy"_s)
        << "a second Insert.into makes no second row";

    // A later run: F1 again is a duplicate, offered unchecked.
    series.Run(u"Init"_s);
    series.LoadDocuments(rows.get());
    list = series.Open(u"Insert.Select"_s);
    EXPECT_EQ(column(list.get(), u"Duplicate_Status"_s), u"Duplikat,"_s);
    EXPECT_EQ(column(list.get(), u"Status"_s), u"Nowy,"_s);
    series.WriteChecks(list.get(), false);
    auto dups = series.Open(u"Insert.Select.duplikaty"_s);
    ASSERT_EQ(dups->RecordCount(), 1);
    EXPECT_EQ(column(dups.get(), u"Checked"_s), u"0"_s);
    series.WriteChecks(dups.get(), true);   // nothing checked: no duplicate
    series.Run(u"Insert.into.dbobj_series"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(GUIDdoc ORDER BY idn) FROM dbobj_series"_s), u"{F1},{F2}"_s);
    dups->Edit();
    dups->FieldByName(u"Checked"_s)->SetAsInteger(1);
    dups->Post();
    series.Run(u"Init"_s);
    series.LoadDocuments(rows.get());
    series.WriteChecks(series.Open(u"Insert.Select"_s).get(), false);
    dups = series.Open(u"Insert.Select.duplikaty"_s);
    dups->Edit();
    dups->FieldByName(u"Checked"_s)->SetAsInteger(1);
    dups->Post();
    series.WriteChecks(dups.get(), true);
    series.Run(u"Insert.into.dbobj_series"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(CONCAT(GUIDdoc, ':', PodRodzaj) ORDER BY idn) FROM dbobj_series"_s),
              u"{F1}:Oryginał,{F2}:Oryginał,{F1}:Duplikat"_s);
}

// Files: stored as the series row's attachments in one statement, the row
// "Wygenerowany" only with files; written out to folders, signed files taken
// back by their exact name, and the row signed once every file is.
TEST_F(ObjSeries, FilesAreStoredWrittenOutAndSignedBack)
{
    TObjSeries series;
    makeSeries(series, {{u"{F1}"_s, 1}, {u"{F2}"_s, 1}});
    auto fresh = series.Open(u"Insert.select.Status_New"_s);
    ASSERT_EQ(fresh->RecordCount(), 2);
    EXPECT_EQ(column(fresh.get(), u"wysylacFVviaMail"_s), u"1,1"_s);
    EXPECT_EQ(column(fresh.get(), u"wysylacFVviaEDI"_s), u"0,1"_s);
    EXPECT_EQ(column(fresh.get(), u"KontrIdn"_s), u"1,2"_s);
    fresh->First();
    const int idn = fresh->FieldByName(u"idn"_s)->AsInteger();
    EXPECT_TRUE(refused(u"CALL dbobj_series_tools('Insert.select.Status_New.check', '%1', 'opng', 'FV', '', '', '')"_s
                            .arg(idn))
                    .startsWith(u"Dokument serii nie ma zapisanych plików."_s));

    QTemporaryDir prn;
    QByteArray binary("%PDF-1.4\n");
    for (int i = 0; i < 256; ++i)
        binary.append(char(i));
    writeSeriesFile(prn.filePath(u"FV_FV_1_2024.pdf"_s), binary);
    writeSeriesFile(prn.filePath(u"FV_FV_1_2024.xml"_s), "<Faktura/>");
    EXPECT_EQ(TObjSeries::StoreFiles(idn, prn.path()), 2);
    series.Run(u"Insert.select.Status_New.check"_s, QString::number(idn), u"opng"_s);
    EXPECT_EQ(value(u"SELECT Status FROM dbobj_series WHERE idn = %1"_s.arg(idn)), u"Wygenerowany"_s);
    EXPECT_EQ(series.Open(u"Insert.select.Status_New"_s)->RecordCount(), 1);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(CONCAT(Size, ':', MD5(Content)) ORDER BY FileName) FROM %1.dbobj_series_attach"_s.arg(auth())),
              u"%1:%2,10:%3"_s.arg(binary.size())
                  .arg(QString::fromLatin1(QCryptographicHash::hash(binary, QCryptographicHash::Md5).toHex()),
                       QString::fromLatin1(QCryptographicHash::hash("<Faktura/>", QCryptographicHash::Md5).toHex())));

    QTemporaryDir out;
    EXPECT_EQ(TObjSeries::WriteDocumentFiles(u"{F1}"_s, out.path()).join(u','), u"FV_FV_1_2024.pdf,FV_FV_1_2024.xml"_s);
    EXPECT_EQ(readSeriesFile(out.filePath(u"FV_FV_1_2024.pdf"_s)), binary);

    auto ready = series.Open(u"30"_s);
    ASSERT_EQ(ready->RecordCount(), 1);
    EXPECT_EQ(column(ready.get(), u"CountAttach"_s), u"2"_s);
    EXPECT_EQ(column(ready.get(), u"CountAttachSigned"_s), u"0"_s);
    // Signed: one file by its exact name; a file of a like name and one of
    // another row's name are left alone.
    QTemporaryDir sign;
    writeSeriesFile(sign.filePath(u"FV_FV_1_2024.pdf"_s), "signed");
    writeSeriesFile(sign.filePath(u"V_FV_1_2024.pdf"_s), "like");
    writeSeriesFile(sign.filePath(u"%.pdf"_s), "pattern");
    EXPECT_EQ(TObjSeries::StoreSignedFiles({idn}, sign.path()).join(u','), u"FV_FV_1_2024.pdf"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(Content ORDER BY idn) FROM %1.dbobj_series_attach WHERE FileName LIKE '%.pdf'"_s.arg(auth())),
              u"signed"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(Status ORDER BY idn) FROM %1.dbobj_series_attach"_s.arg(auth())), u"Podpisany,"_s);
    series.Run(u"33"_s);
    EXPECT_EQ(value(u"SELECT Status FROM dbobj_series WHERE idn = %1"_s.arg(idn)), u"Wygenerowany"_s)
        << "not every file is signed";
    writeSeriesFile(sign.filePath(u"FV_FV_1_2024.xml"_s), "<Podpisana/>");
    TObjSeries::StoreSignedFiles({idn}, sign.path());
    series.Run(u"33"_s);
    ready = series.Open(u"30"_s);
    EXPECT_EQ(column(ready.get(), u"Status"_s), u"Podpisany"_s);
    EXPECT_EQ(column(ready.get(), u"CountAttachSigned"_s), u"2"_s);
}

// The target folder: each macro at its first place, the path characters
// removed from the values only (never the folder's own separators).
TEST(ObjSeriesFolder, MacrosTakeValuesWithoutPathCharacters)
{
    const TObjSeriesFolderValues v{u"jan.k"_s, u"17"_s, u"A-1"_s, u"3"_s, u"M/../1"_s};
    const struct {
        const char *folder, *expected;
    } cases[] = {
        {"C:\\Faktury\\%K\\%u", "C:/Faktury/A1/jank"},
        {"/srv/faktury/%K/%u", "/srv/faktury/A1/jank"},
        {"/srv/f-1.2/%k_%m/%M", "/srv/f-1.2/17_3/M1"},
        {"/srv/%K/%K", "/srv/A1/%K"},
        {"/srv/x", "/srv/x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TObjSeries::TargetFolder(QString::fromUtf8(c.folder), v), QString::fromUtf8(c.expected)) << c.folder;
    const TObjSeriesFolderValues macroLike{u"%K"_s, u""_s, u"{x}\"'"_s, u""_s, u""_s};
    EXPECT_EQ(TObjSeries::TargetFolder(u"/a/%u/%K"_s, macroLike), u"/a/%K/x"_s) << "a value is never a macro";
    EXPECT_TRUE(TObjSeries::TargetFolder(QString(), v).endsWith(u"/Kelt_EXPORT"_s));
    for (const char *bad : {"", ".", "..", "../x", "a/b", "a\\b", "C:x", ".ukryty"})
        EXPECT_FALSE(TObjSeries::SafeFileName(QString::fromUtf8(bad))) << bad;
    EXPECT_TRUE(TObjSeries::SafeFileName(u"FV_1_2024.pdf"_s));
}

// Another person and an attacker holding the program's account: no look at
// or change of someone else's list, and of his rows or files only with the
// series right (never a deletion); hostile values refused;
// the series rows are the server's; a temporary table of any name changes
// nothing; an open transaction and a connection without a session refused.
TEST_F(ObjSeries, OthersAndAttackersReachNothingOfTheSeries)
{
    TObjSeries series;
    makeSeries(series, {{u"{F1}"_s, 1}});
    const int idn = value(u"SELECT idn FROM dbobj_series"_s).toInt();
    QTemporaryDir prn;
    writeSeriesFile(prn.filePath(u"a.pdf"_s), "A");
    TObjSeries::StoreFiles(idn, prn.path());

    // Another group's document is refused.
    EXPECT_EQ(refused(u"CALL dbobj_series_tools('Insert.doc', '{F3}', 'opng', 'FV', '', '', '')"_s),
              u"Nie ma takiego dokumentu albo nie masz do niego dostępu."_s);
    const struct {
        const char *name, *sql, *refusal;
    } cases[] = {
        {"another table", "CALL dbobj_series_tools('Insert.doc', '{F1}', 'kontrah', 'FV', '', '', '')",
         "Seria obejmuje tylko"},
        {"a row that is no number", "CALL dbobj_series_tools('Insert.Chcek', '1 OR 1=1', '1', '', '', '', '')",
         "Nieprawidłowy wiersz"},
        {"a check that is no number", "CALL dbobj_series_tools('Insert.Chcek', '1', '1''; DROP', '', '', '', '')",
         "Nieprawidłowy wiersz"},
        {"a series row that is no number",
         "CALL dbobj_series_tools('Insert.select.Status_New.check', '0x1', 'opng', '', '', '', '')",
         "Nieprawidłowy wiersz"},
        {"a sent row that is no number", "CALL dbobj_series_tools('Wyslano', '1 OR 1=1', '', '', '', '', '')",
         "Nieprawidłowy wiersz"},
        {"an unknown action", "CALL dbobj_series_tools('DROP', '', '', '', '', '', '')", "Nieznana akcja"},
        {"the series rows written by hand", "UPDATE dbobj_series SET UserGUID = '{EWA}'", ""},
        {"the series rows added by hand", "INSERT INTO dbobj_series (GUIDdoc) VALUES ('{F3}')", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString answer = refused(QString::fromUtf8(c.sql));
        EXPECT_FALSE(answer.isEmpty());
        EXPECT_TRUE(answer.startsWith(QString::fromUtf8(c.refusal))) << answer.toStdString();
    }
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_EQ(refused(u"CALL dbobj_series_tools('Insert.into.dbobj_series', '', '', 'FV', '', '', '')"_s),
              u"Serii dokumentów nie tworzy się wewnątrz otwartej transakcji."_s);
    station->ExecuteDirect(u"ROLLBACK"_s);

    // Temporary tables named as the server's change nothing it reads or writes.
    for (const char *t : {"dbobj_series", "_dbobj_series_lista", "opng", "kontrah", "dbobj_series_attach"})
        station->ExecuteDirect(u"CREATE TEMPORARY TABLE `%1` (idn INT, GUIDdoc VARCHAR(38), UserGUID VARCHAR(38), "
                               "idnNg INT, GUID VARCHAR(38))"_s.arg(QLatin1String(t)));
    station->ExecuteDirect(u"INSERT INTO `dbobj_series_attach` (idnNg) VALUES (%1)"_s.arg(idn));
    station->ExecuteDirect(u"INSERT INTO `_dbobj_series_lista` (idn) VALUES (99)"_s);
    auto ready = series.Open(u"30"_s);
    EXPECT_EQ(ready->RecordCount(), 0) << "the row is not produced yet";
    series.Run(u"Insert.select.Status_New.check"_s, QString::number(idn), u"opng"_s);
    EXPECT_EQ(value(u"SELECT Status FROM dbobj_series"_s), u"Wygenerowany"_s);
    EXPECT_EQ(series.Open(u"30"_s)->RecordCount(), 1);
    for (const char *t : {"dbobj_series", "_dbobj_series_lista", "opng", "kontrah", "dbobj_series_attach"})
        station->ExecuteDirect(u"DROP TEMPORARY TABLE `%1`"_s.arg(QLatin1String(t)));

    // Ewa, another person of the shop's group, on her own connection.
    auto ewa = roleConnection();
    logOn(*ewa, u"{EWA}"_s);
    exec(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('{EWA}', '{SKLEP}')"_s.arg(auth()));
    const auto ewaRefused = [&](const QString &sql) {
        try {
            ewa->ExecuteQuery(sql);
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    };
    // Without the series right Ewa reaches none of Jan's series.
    auto answer = ewa->ExecuteQuery(u"CALL dbobj_series_tools('30', '', '', '', '', '', '')"_s);
    EXPECT_EQ(answer->RowCount(), 0) << "Jan's rows are his";
    answer = ewa->ExecuteQuery(u"CALL dbobj_series_tools('Insert.Select', '', '', '', '', '', '')"_s);
    EXPECT_EQ(answer->RowCount(), 0) << "Jan's list is his connection's";
    ewa->ExecuteDirect(u"CALL dbobj_series_tools('Insert.Chcek', '%1', '0', '', '', '', '')"_s.arg(
        value(u"SELECT MIN(idn) FROM %1._dbobj_series_lista"_s.arg(auth()))));
    EXPECT_EQ(value(u"SELECT MIN(Checked) FROM %1._dbobj_series_lista"_s.arg(auth())), u"1"_s);
    ewa->ExecuteDirect(u"CALL dbobj_series_tools('Wyslano', '%1', '', '', '', '', '')"_s.arg(idn));
    EXPECT_EQ(value(u"SELECT Status FROM %1.dbobj_series WHERE idn = %2"_s.arg(auth()).arg(idn)), u"Wygenerowany"_s)
        << "Ewa cannot mark Jan's row sent";
    EXPECT_EQ(ewa->ExecuteQuery(u"SELECT * FROM dbobj_series_attach"_s)->RowCount(), 0);
    EXPECT_EQ(station->ExecuteQuery(u"SELECT * FROM dbobj_series_attach"_s)->RowCount(), 1);
    EXPECT_TRUE(ewaRefused(u"INSERT INTO dbobj_series_attach (idnNg, FileName) VALUES (%1, 'x.pdf')"_s.arg(idn))
                    .contains(u"CHECK OPTION"_s));
    ewa->ExecuteDirect(u"UPDATE dbobj_series_attach SET Content = 'x' WHERE idnNg = %1"_s.arg(idn));
    EXPECT_EQ(value(u"SELECT MIN(Content) FROM %1.dbobj_series_attach"_s.arg(auth())), u"A"_s);
    // Nor may Jan move a file of his to a series row of a document he does
    // not see.
    exec(u"INSERT INTO %1.dbobj_series (GUIDdoc, UserGUID, Status) VALUES ('{F3}', '{EWA}', 'Nowy')"_s.arg(auth()));
    const QString hiddenRow = value(u"SELECT MAX(idn) FROM %1.dbobj_series"_s.arg(auth()));
    EXPECT_TRUE(refused(u"UPDATE dbobj_series_attach SET idnNg = %1"_s.arg(hiddenRow)).contains(u"CHECK OPTION"_s));
    EXPECT_EQ(value(u"SELECT CONCAT(COUNT(*), ':', MIN(Content), ':', MIN(idnNg)) FROM %1.dbobj_series_attach"_s.arg(auth())),
              u"1:A:%1"_s.arg(idn));

    // With the series right Ewa sees, signs and sends Jan's series of the
    // documents she sees, but deletes neither it nor its files; Jan or an
    // administrator deletes it.
    exec(u"INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('{EWA}', '{EWA}')"_s.arg(auth()));
    exec(u"INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('Operacje_Generowanie_PDF')"_s.arg(auth()));
    exec(u"REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('{EWA}', 'Operacje_Generowanie_PDF', 1)"_s
             .arg(auth()));
    answer = ewa->ExecuteQuery(u"CALL dbobj_series_tools('30', '', '', '', '', '', '')"_s);
    EXPECT_EQ(answer->RowCount(), 1) << "Jan's series of a shop's invoice";
    EXPECT_EQ(ewa->ExecuteQuery(u"SELECT * FROM dbobj_series_attach"_s)->RowCount(), 1);
    ewa->ExecuteDirect(u"UPDATE dbobj_series_attach SET Content = 'S', Status = 'Podpisany' WHERE idnNg = %1"_s.arg(idn));
    ewa->ExecuteDirect(u"CALL dbobj_series_tools('33', '', '', '', '', '', '')"_s);
    EXPECT_EQ(value(u"SELECT Status FROM %1.dbobj_series WHERE idn = %2"_s.arg(auth()).arg(idn)), u"Podpisany"_s);
    EXPECT_FALSE(ewaRefused(u"DELETE FROM dbobj_series_attach WHERE idnNg = %1"_s.arg(idn)).isEmpty());
    EXPECT_EQ(ewaRefused(u"CALL dbobj_series_tools('Usun', '%1', '', '', '', '', '')"_s.arg(idn)),
              u"Serię dokumentu usuwa tylko osoba, która ją utworzyła, albo administrator."_s);
    ewa->ExecuteDirect(u"CALL dbobj_series_tools('Wyslano', '%1', '', '', '', '', '')"_s.arg(idn));
    EXPECT_EQ(value(u"SELECT Status FROM %1.dbobj_series WHERE idn = %2"_s.arg(auth()).arg(idn)), u"Wysłany"_s);
    EXPECT_EQ(ewa->ExecuteQuery(u"CALL dbobj_series_tools('Insert.select.Status_New', '', '', '', '', '', '')"_s)
                  ->RowCount(),
              0)
        << "the other group's row stays out of her lists";
    EXPECT_TRUE(refused(u"CALL dbobj_series_tools('Usun', '%1', '', '', '', '', '')"_s.arg(hiddenRow))
                    .startsWith(u"Serię dokumentu usuwa tylko"_s))
        << "Jan deletes no series of Ewa's";
    station->ExecuteDirect(u"CALL dbobj_series_tools('Usun', '%1', '', '', '', '', '')"_s.arg(idn));
    EXPECT_EQ(value(u"SELECT CONCAT(COUNT(*), ':', (SELECT COUNT(*) FROM %1.dbobj_series_attach)) FROM %1.dbobj_series"_s
                        .arg(auth())),
              u"1:0"_s)
        << "Jan's series and its files gone, Ewa's left";

    // A connection of the program's account without a logged session.
    auto anonymous = roleConnection();
    try {
        anonymous->ExecuteQuery(u"CALL dbobj_series_tools('30', '', '', '', '', '', '')"_s);
        ADD_FAILURE() << "a call without a session passed";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), u"Brak zalogowanej sesji programu na tym połączeniu."_s);
    }
}

// A creation of series rows killed while it waits for the second document
// (the first one's row written) leaves no series row and no list row
// linked. The middle is seen through live reads: the first row read dirty
// and the second document's insert in the process list (the server's
// transaction table is a cache refreshed only after 100 ms without readers,
// so suites polling it at once can keep it stale for seconds).
TEST_F(ObjSeries, ACreationKilledInTheMiddleLeavesNothing)
{
    TObjSeries series;
    series.Run(u"Init"_s);
    auto rows = registerRows({{u"{F1}"_s, 1}, {u"{F2}"_s, 1}});
    series.LoadDocuments(rows.get());
    const QString firstList = value(u"SELECT l.idn FROM %1._dbobj_series_lista l WHERE l.GUIDDoc = '{F1}'"_s.arg(auth()));
    ASSERT_FALSE(firstList.isEmpty());
    auto holder = adminConnection();
    holder->ExecuteDirect(u"START TRANSACTION"_s);
    holder->ExecuteDirect(u"SELECT GUID FROM opng WHERE GUID = '{F2}' FOR UPDATE"_s);
    auto watcher = adminConnection();
    watcher->ExecuteDirect(u"SET SESSION TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"_s);
    const quint64 victim = station->ConnectionId();
    std::atomic<bool> finished = false;
    QString outcome;
    std::thread call([&] {
        try {
            station->ExecuteQuery(u"CALL dbobj_series_tools('Insert.into.dbobj_series', '', '', 'FV', '', '', '')"_s);
            outcome = u"the creation ended"_s;
        } catch (const Exception &e) {
            outcome = e.Message();
        } catch (...) {
            outcome = u"the creation failed"_s;
        }
        finished = true;
    });
    const QString middle =
        u"SELECT (SELECT COUNT(*) FROM %1._dbobj_series_lista WHERE idn = %2 AND SeriesIdn IS NOT NULL) + "
        "(SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %3 AND INFO LIKE 'INSERT INTO%dbobj_series%')"_s
            .arg(auth(), firstList)
            .arg(victim);
    // A creation that neither reaches the middle nor ends in two minutes
    // fails the case instead of hanging the suite.
    bool inTheMiddle = false;
    for (int i = 0; i < 12000 && !inTheMiddle && !finished; ++i) {
        auto r = watcher->ExecuteQuery(middle);
        inTheMiddle = r && r->RowCount() > 0 && VarToStr(r->Value(0, 0)) == u"2"_s;
        if (!inTheMiddle)
            QThread::msleep(10);
    }
    if (!inTheMiddle) {
        holder->ExecuteDirect(u"ROLLBACK"_s);
        call.join();
        FAIL() << "the creation never stopped at the second document held by another transaction: "
               << outcome.toStdString();
    }
    exec(u"KILL %1"_s.arg(victim));
    call.join();
    holder->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM dbobj_series"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM %1._dbobj_series_lista WHERE SeriesIdn IS NOT NULL"_s.arg(auth())), 0);
}
