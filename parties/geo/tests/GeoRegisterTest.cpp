// The address register on the real server: the importer of the register's
// published files, the searches of localities, streets, postal codes and
// countries (judged against the server's own comparison of the same
// prefixes), the composed address and the address rows of objects.

#include "parties/geo/GeoRegisterImport.h"
#include "GeoSample.h"
#include "search/JcxLookupComboBox.h"

#include "core/Cp1250.h"
#include "db/SqlConnection.h"
#include "support/DatabaseSuite.h"
#include "support/PolishTexts.h"
#include "support/ServerReads.h"
#include "support/TestDatabase.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

namespace {

// Fixture for tests on the real server. Statements go out through conn, and results come back as
// text through one and column, so a missing row shows up as a readable difference in a failed
// comparison. Tests that need a second session open their own TSQLConnection beside conn.
class GeoRegister : public DatabaseSuite {
protected:
    // GoogleTest makes a new fixture object for each test, so each test has its own connection and
    // no temporary table or session setting is carried over through conn.
    void SetUp() override
    {
        conn.SetParams(ConnectionParams());
        conn.Open();
    }
    // Gives the first column of the first row. "<brak>" stands for no result or no row, which
    // keeps an absent row apart from a row holding an empty text; several tests below expect
    // exactly one of the two.
    QString one(const QString &sql)
    {
        const auto r = conn.ExecuteQuery(sql);
        return r && r->RowCount() > 0 ? r->Value(0, 0).ToString() : QStringLiteral("<brak>");
    }
    // Gives one named column in the order the server sent the rows. Callers compare whole lists,
    // so the ordering of a search is checked along with its content. No result at all reads the
    // same as a result without rows.
    QStringList column(const QString &sql, const QString &name)
    {
        QStringList out;
        const auto r = conn.ExecuteQuery(sql);
        if (!r)
            return out;
        const int c = r->IndexOf(name);
        for (int i = 0; i < r->RowCount(); ++i)
            out << r->Value(i, c).ToString();
        return out;
    }
    QString checksum(const QString &table) { return one(QStringLiteral("CHECKSUM TABLE ") + table + " EXTENDED"); }
    // Joins the checksums of the six register tables into one text; two equal texts taken before
    // and after a step mean that the step left their content as it was. The address rows of
    // objects (geo_kelt_adr_link) are not among them.
    QString checksums()
    {
        QString all;
        for (const char *t : {"geo_kelt_woj", "geo_kelt_pow", "geo_kelt_gmi", "geo_kelt_miejsca", "geo_kelt_adresy",
                              "geo_kelt_kody"})
            all += column(QStringLiteral("CHECKSUM TABLE ") + t + " EXTENDED", QStringLiteral("Checksum")).join(u',') +
                   u';';
        return all;
    }
    void importSample() { ImportGeoSample(conn); }
    TSQLConnection conn;
};

}   // namespace

// Loads the four files in the order their references need, samples the stored rows, then loads the
// same files again and compares both the counts and the table checksums.
TEST_F(GeoRegister, ImportsTheSampleAndASecondImportChangesNothing)
{
    TGeoRegisterImport import(conn);
    EXPECT_EQ(import.ImportData(QByteArray(kTerc), QStringLiteral("TERC.csv")).Inserted, 5);
    // The localities go in as Windows-1250. A letter such as ń is there a single byte that does
    // not form valid UTF-8 with its neighbours, so DecodeText has to take its second way.
    const TGeoImportResult simc = import.ImportData(Cp1250Encode(QString::fromUtf8(kSimc)), QStringLiteral("SIMC"));
    EXPECT_EQ(simc.Kind, gfSimc);
    EXPECT_EQ(simc.Inserted, 5);
    // The streets go in as UTF-8 with a leading mark. Left in the text, the mark would become part
    // of the first column's name and the header would no longer be recognized.
    EXPECT_EQ(import.ImportData(QByteArray("\xEF\xBB\xBF") + kUlic, QStringLiteral("ULIC")).Inserted, 4);
    // Postal codes come last because they are tied by name to localities and streets that must
    // already be stored.
    EXPECT_EQ(import.ImportData(QByteArray(kPna), QStringLiteral("PNA")).Inserted, 4);

    EXPECT_EQ(one("SELECT Nazwa FROM geo_kelt_woj WHERE ID = 'W22'"), "pomorskie");
    // The unit keys are built from the columns of the line: 22, 61, 01 and 1 give W22, P2261 and
    // G2261011. Oliwa's SYM 0933017 differs from its SYMPOD 0933016, so it gets the latter as
    // ParentID and ranks as 2.
    EXPECT_EQ(one("SELECT CONCAT_WS('|', Nazwa, ID_GMI, ID_POW, ID_WOJ, Ranga, ParentID) FROM geo_kelt_miejsca "
                  "WHERE ID = '0933017'"),
              "Oliwa|G2261011|P2261|W22|2|0933016");
    // A street's key is the locality's SYM and the street's SYM_UL joined by a dash, so the same
    // street code may occur in many localities.
    EXPECT_EQ(one("SELECT CONCAT_WS('|', Cecha, Nazwa_2, Nazwa_1, ID_Miejsca) FROM geo_kelt_adresy "
                  "WHERE ID = '0933016-12345'"),
              QString::fromUtf8("al.|Józefa|Hallera|0933016"));
    // Postal codes meet the register by the names the post uses.
    EXPECT_EQ(one("SELECT CONCAT(ID_Miejsca, '|', ID_Adr) FROM geo_kelt_kody WHERE ZipCode = '80-401'"),
              "0933016|0933016-12345");
    // Code 80-180 has two rows, one for the whole locality and one for a street; the condition on
    // Ulica picks the second.
    EXPECT_EQ(one("SELECT CONCAT(ID_Miejsca, '|', ID_Adr, '|', Numery) FROM geo_kelt_kody "
                  "WHERE ZipCode = '80-180' AND Ulica <> ''"),
              "0166010|0166010-00001|1-9, 11");

    // Taken after all four files, since tying the postal codes is the last thing that writes to
    // these tables.
    const QString before = checksums();
    // The localities come again in Windows-1250, while the streets now come without the leading
    // mark they had the first time: a different encoding of the same text must not count as a
    // change.
    for (const auto &[data, name] : {std::pair{QByteArray(kTerc), "TERC"},
                                     std::pair{Cp1250Encode(QString::fromUtf8(kSimc)), "SIMC"},
                                     std::pair{QByteArray(kUlic), "ULIC"}, std::pair{QByteArray(kPna), "PNA"}}) {
        SCOPED_TRACE(name);
        const TGeoImportResult again = import.ImportData(data, QString::fromLatin1(name));
        EXPECT_EQ(again.Inserted, 0);
        EXPECT_EQ(again.Changed, 0);
        // With nothing inserted or changed, Unchanged() is Lines - 0 - 0, so the equality also
        // shows that each line read found its row.
        EXPECT_EQ(again.Unchanged(), again.Lines);
    }
    EXPECT_EQ(checksums(), before);

    // A renamed street is a change, not a new row.
    const QByteArray renamed = QByteArray(kUlic).replace("Długi Targ", "Długi Targ Nowy");
    // Only the name differs. The key made of SYM and SYM_UL is the same, so the stored row is
    // found and updated: one change and no insert.
    const TGeoImportResult changed = import.ImportData(renamed, QStringLiteral("ULIC"));
    EXPECT_EQ(changed.Inserted, 0);
    EXPECT_EQ(changed.Changed, 1);
}

// Loads the whole sample, adds rows the files do not own and an address that uses some of the
// register, then loads shortened files. Each missing row must be removed or only withdrawn,
// depending on that address. Afterwards the old files are loaded again to show that both outcomes
// can be reversed.
TEST_F(GeoRegister, AChangedFileMakesTheRegisterEqualToItAndKeepsWhatAddressesUse)
{
    TGeoRegisterImport import(conn);
    // Two whole lines for the same village that differ only in the code. Loading one in place of
    // the other must therefore show as one insert and one removal, not as a change.
    const QByteArray bakowo33("83-333;Bąkowo;;;Kolbudy;gdański;pomorskie\r\n");
    const QByteArray bakowo34("83-334;Bąkowo;;;Kolbudy;gdański;pomorskie\r\n");
    import.ImportData(QByteArray(kTerc), QStringLiteral("TERC"));
    import.ImportData(QByteArray(kSimc), QStringLiteral("SIMC"));
    import.ImportData(QByteArray(kUlic), QStringLiteral("ULIC"));
    import.ImportData(QByteArray(kPna) + bakowo33, QStringLiteral("PNA"));
    // A locality typed by a user and a locality of another voivodeship.
    conn.ExecuteDirect("INSERT INTO geo_kelt_miejsca (ID, IDCountry, Nazwa) VALUES ('{OBCA}', 'DE', 'Gdańsk-Berlin')");
    // The identifier looks like one of the register's own, but W24 lies outside the sample, which
    // covers voivodeship 22. The locality must stay although no file holds it.
    conn.ExecuteDirect("INSERT INTO geo_kelt_miejsca (ID, Nazwa, ID_WOJ) VALUES ('0900001', 'Puck', 'W24')");
    // An address in Gdańsk on Długi Targ with its post office in Oliwa.
    conn.ExecuteDirect("CALL geo_kelt_adr_link_Insert('init', '{R1}', '{K1}', 'kontrah', 0, '', 'PL', '', '')");
    // The address uses three register rows in three roles: 0933016 as its locality, 0933016-04472
    // as its street and 0933017 as its post office. Each role alone must be enough to keep a row.
    conn.ExecuteDirect("UPDATE geo_kelt_adr_link SET geo_kelt_miejsca_ID = '0933016', geo_kelt_adresy_ID = "
                       "'0933016-04472', Post_ID = '0933017', NrPos = '1', ZipCode = '80-800' WHERE GUID = '{R1}'");
    // The server composes Adres from the columns just written. The post office's own name does not
    // appear in it; the locality's name follows the code.
    const QString address = one("SELECT Adres FROM geo_kelt_adr_link WHERE GUID = '{R1}'");
    ASSERT_EQ(address, QString::fromUtf8("ul. Długi Targ 1, 80-800 Gdańsk"));

    // The new files hold neither Oliwa nor Gdańska Wola, neither Długa nor
    // Długi Targ in Gdańsk, and Bąkowo has a new postal code.
    const QByteArray simc = QByteArray(kSimc)
                                .replace("22;61;01;1;99;1;Oliwa;0933017;0933016;2024-01-01\r\n", "")
                                .replace("22;04;03;2;01;1;Gdańska Wola;0166030;0166030;2024-01-01\r\n", "");
    // Five localities less the two cut out leave three lines. Of the two that are gone, Gdańska
    // Wola has no address and is deleted, while Oliwa is a post office and only gets marked.
    const TGeoImportResult places = import.ImportData(simc, QStringLiteral("SIMC"));
    EXPECT_EQ(places.Lines, 3);
    EXPECT_EQ(places.Removed, 1) << "Gdańska Wola";
    EXPECT_EQ(places.Withdrawn, 1) << "Oliwa, a post office of an address";
    const QByteArray ulic = QByteArray(kUlic)
                                .replace("22;61;01;1;0933016;04471;ul.;Długa;;2024-01-01\r\n", "")
                                .replace("22;61;01;1;0933016;04472;ul.;Długi Targ;;2024-01-01\r\n", "");
    // Both streets are gone from the file. No address uses Długa, so it is deleted; {R1} still
    // points at Długi Targ, so that row stays and is marked.
    const TGeoImportResult streets = import.ImportData(ulic, QStringLiteral("ULIC"));
    EXPECT_EQ(streets.Removed, 1) << "Długa";
    EXPECT_EQ(streets.Withdrawn, 1) << "Długi Targ, the street of an address";
    // Compared with the first load, the file lacks 83-333 and has 83-334 instead. The codes of the
    // sample itself are in both and must not be counted.
    const TGeoImportResult codes = import.ImportData(QByteArray(kPna) + bakowo34, QStringLiteral("PNA"));
    EXPECT_EQ(codes.Inserted, 1);
    EXPECT_EQ(codes.Removed, 1) << "83-333";
    EXPECT_EQ(column("SELECT ZipCode FROM geo_kelt_kody WHERE Miejscowosc = 'Bąkowo'", "ZipCode"),
              QStringList({"83-334"}));
    // Finding the code by the locality's key shows that the new row was tied to Bąkowo as well as
    // stored.
    EXPECT_EQ(one("CALL Search_ZipCode('Find_ZipCode_By_Miasto_Ulica', '', '0166020', '')"), "83-334");

    // The searches offer what the files hold; the address keeps what it uses.
    EXPECT_EQ(column("CALL Search_Miejsca('', 'Gdańsk', '', '', '', '', '', '')", "ID"), QStringList({"0933016"}));
    // A withdrawn locality is not offered by name, nor in the list of its commune below, but the
    // search by its key in between still returns it, so an address that holds the key can go on
    // showing its text.
    EXPECT_EQ(column("CALL Search_Miejsca('', 'Oliwa', '', '', '', '', '', '')", "ID"), QStringList());
    EXPECT_EQ(column("CALL Search_Miejsca('', '', '0933017', '', '', '', '', '')", "Info"),
              QStringList({QString::fromUtf8("Oliwa (gm. Gdańsk, pow. Gdańsk)")}));
    EXPECT_EQ(column("CALL Search_Miejsca('ADM', 'O', '', 'G2261011', '', '', '', '')", "ID"), QStringList());
    // Two of the three streets that began with these letters are out: Długa was deleted and Długi
    // Targ is withdrawn. The one left belongs to the locality 0166010.
    EXPECT_EQ(column("CALL Search_Ulice('search', 'Dł', '', '', '', '')", "ID_Adresu"),
              QStringList({"0166010-00001"}));
    EXPECT_EQ(column("CALL Search_Ulice('search', '', '0933016', '', '', '')", "ID_Adresu"),
              QStringList({"0933016-12345"}));
    // As with localities, a search by key returns a withdrawn street.
    EXPECT_EQ(column("CALL Search_Ulice('search', '', '', '0933016-04472', '', '')", "DisplayValue"),
              QStringList({QString::fromUtf8("Długi Targ (ul.)")}));
    // Changing the house number makes the server compose the address again, which works only while
    // the withdrawn street's row is still there to give its name.
    conn.ExecuteDirect("UPDATE geo_kelt_adr_link SET NrPos = '2' WHERE GUID = '{R1}'");
    EXPECT_EQ(one("SELECT Adres FROM geo_kelt_adr_link WHERE GUID = '{R1}'"),
              QString::fromUtf8("ul. Długi Targ 2, 80-800 Gdańsk"));
    // Users' localities and other voivodeships are not the file's.
    EXPECT_EQ(one("SELECT COUNT(*) FROM geo_kelt_miejsca WHERE ID IN ('{OBCA}', '0900001')"), "2");

    // The same files again change nothing; the old ones bring the rows back.
    const TGeoImportResult again = import.ImportData(simc, QStringLiteral("SIMC"));
    // Oliwa is still missing from this file and still used, but it already carries the mark. Only
    // a new mark counts as withdrawn, so the sum is zero.
    EXPECT_EQ(again.Removed + again.Withdrawn + again.Inserted + again.Changed, 0);
    // Gdańska Wola was deleted and has to be inserted anew. Oliwa's row never left the table, so
    // clearing its mark counts as a change.
    const TGeoImportResult back = import.ImportData(QByteArray(kSimc), QStringLiteral("SIMC"));
    EXPECT_EQ(back.Inserted, 1) << "Gdańska Wola";
    EXPECT_EQ(back.Changed, 1) << "Oliwa, no longer withdrawn";
    EXPECT_EQ(column("CALL Search_Miejsca('', 'Oliwa', '', '', '', '', '', '')", "ID"), QStringList({"0933017"}));
    // An address that stops using a withdrawn street lets the next import
    // remove it.
    conn.ExecuteDirect("UPDATE geo_kelt_adr_link SET geo_kelt_adresy_ID = '0933016-12345' WHERE GUID = '{R1}'");
    // The street was marked by an earlier import and is just as absent from this file. The
    // importer must look at marked rows again, or a withdrawn row would stay for good once its
    // last address let it go.
    EXPECT_EQ(import.ImportData(ulic, QStringLiteral("ULIC")).Removed, 1);
    EXPECT_EQ(one("SELECT COUNT(*) FROM geo_kelt_adresy WHERE ID = '0933016-04472'"), "0");

    // The added rows go first, then the full street and postal code files are loaded again; the
    // localities were already restored above. The tables are left holding the sample.
    conn.ExecuteDirect("DELETE FROM geo_kelt_adr_link WHERE GUID = '{R1}'");
    conn.ExecuteDirect("DELETE FROM geo_kelt_miejsca WHERE ID IN ('{OBCA}', '0900001')");
    import.ImportData(QByteArray(kUlic), QStringLiteral("ULIC"));
    import.ImportData(QByteArray(kPna), QStringLiteral("PNA"));
}

// Feeds the importer files that are valid but for one spot, then a valid file that is cancelled on
// the way. In each case the tables must end as they were before the import.
TEST_F(GeoRegister, AMalformedLineIsReportedWithItsNumberAndNothingOfTheFileIsLoaded)
{
    // The name labels a failure, and message is the part of the error text that must appear: the
    // line's number followed by the start of the reason.
    struct Case {
        const char *name;
        QByteArray data;
        const char *message;
    };
    const QByteArray simc(kSimc);
    const Case cases[] = {
        {"short identifier", QByteArray(simc).replace("0166020;0166020", "016602;0166020"), "wiersz 5: SYM"},
        {"missing name", QByteArray(simc).replace("Gdańska Wola", ""), "wiersz 6: brak wartości NAZWA"},
        {"missing column", QByteArray(simc).replace("1;Bąkowo", "Bąkowo"), "wiersz 5: 9 wartości zamiast 10"},
        {"bad date", QByteArray(simc).replace("0166030;2024-01-01", "0166030;2024-02-30"), "wiersz 6: niepoprawna"},
        {"open quote", QByteArray(simc).replace(";Kolbudy;", ";\"Kolbudy;"), "wiersz 4: niezamknięty"},
        {"postal code", QByteArray(kPna).replace("80-401", "80401"), "wiersz 3: kod pocztowy \"80401\""},
        {"unknown header", QByteArray("A;B;C\r\n1;2;3\r\n"), "nie jest nagłówkiem"},
    };
    TGeoRegisterImport import(conn);
    import.BatchRows = 1;   // a late line would come after rows already sent
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so a file that did write something is blamed on its own case
        // and not on the ones after it.
        const QString before = checksums();
        try {
            import.ImportData(c.data, QStringLiteral("plik.csv"));
            // An import that ends without an error is recorded as a failure but does not stop the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const EGeoImportError &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.what();
        }
        // The broken lines come after good ones. Equal checksums show that the good lines before
        // them were not stored either.
        EXPECT_EQ(checksums(), before);
    }
    // A cancel part way rolls the whole file back.
    conn.ExecuteDirect("DELETE FROM geo_kelt_miejsca");
    import.OnProgress = [](int done, int) { return done < 3; };
    // With one row in a batch the callback comes after each row and refuses at the third. By then
    // rows have been sent, so the empty table below shows a real rollback; it was emptied
    // beforehand so that these rows would be inserts.
    EXPECT_THROW(import.ImportData(simc, QStringLiteral("SIMC")), EAbort);
    EXPECT_EQ(one("SELECT COUNT(*) FROM geo_kelt_miejsca"), "0");
}

// Compares the search procedure with a plain query that states the same rule through LEFT() and
// the server's own comparison, for fixed and random texts. The lists must agree in content and
// order. The handler counters then show that the procedure got there through an index, not by a
// scan.
TEST_F(GeoRegister, LocalitySearchFindsWhatTheServerComparesAsThePrefixAndUsesItsIndex)
{
    // Names like a firm's data: Polish letters in both cases, punctuation,
    // the LIKE wildcards and quotes; many of one name.
    QStringList names;
    for (QString t : GeneratePolishTexts(4000, 49)) {
        // Tabs become spaces before the trim so that no name starts with blank space. Empty names
        // and those Windows-1250 cannot hold are dropped, so fewer than the requested texts may
        // remain.
        t.replace(u'\t', u' ');
        t = t.trimmed().left(60);
        if (!t.isEmpty() && Cp1250CanEncode(t))
            names << t;
    }
    // These 160 rows compare as one name, far more than the 50 a search returns. The cut falls
    // inside the group, where only Ranga and then ID decide which rows are shown.
    for (int i = 0; i < 80; ++i)
        names << QStringLiteral("Nowa Wieś") << QStringLiteral("nowa wieś");
    names << QStringLiteral("Nowa") << QStringLiteral("50% rabatu") << QStringLiteral("50_rabatu")
          << QStringLiteral("O'Neil") << QStringLiteral("C:\\dir");
    QStringList rows;
    // Ranga runs 0, 1, 2 and over again, which gives equal names different ranks. The keys are
    // texts, so among equal ranks L10 comes before L2.
    for (qsizetype i = 0; i < names.size(); ++i)
        rows << QStringLiteral("('L%1', %2, %3)").arg(i).arg(conn.QuotedString(names.at(i))).arg(i % 3);
    conn.ExecuteDirect("DELETE FROM geo_kelt_miejsca");
    // Rows go in by the thousand to keep a single statement from growing too long; mid() shortens
    // the last group by itself.
    for (qsizetype i = 0; i < rows.size(); i += 1000)
        conn.ExecuteDirect("INSERT INTO geo_kelt_miejsca (ID, Nazwa, Ranga) VALUES " + rows.mid(i, 1000).join(u','));
    // Filler, so that a full scan shows in the handler counts.
    conn.ExecuteDirect("INSERT INTO geo_kelt_miejsca (ID, Nazwa) SELECT CONCAT('F', seq), CONCAT('zz', seq) "
                       "FROM seq_1_to_20000");

    // The wildcards and the backslash must count as plain characters: "50_" has to find 50_rabatu
    // and not 50% rabatu. "zz1999" matches eleven of the filler rows, zz1999 itself and zz19990 to
    // zz19999.
    QStringList typed = {"Nowa", "nowa wieś", "NOWA W", "50%", "50_", "O'N", "C:\\", "ł", "Ł", "ą", "zz1999", "%",
                         "_", "'", "\\"};
    // The fixed seed gives the same picks on each run, so a failing text can be reproduced.
    QRandomGenerator random(49);
    for (int i = 0; i < 150; ++i) {
        const QString name = names.at(random.bounded(int(names.size())));
        // bounded(n) gives 0 to n - 1, so the prefix has 1 to 5 characters, or at most the whole
        // name when it is shorter. A name of three letters gives 1 to 3. Names are never empty
        // here, so the bound is at least 1.
        QString prefix = name.left(1 + random.bounded(std::min(int(name.size()), 5)));
        if (random.bounded(2))
            prefix = prefix.toUpper();
        // Prefixes are trimmed like the names, and one made of blanks alone is left out because
        // nothing of it would remain to search for.
        if (!prefix.trimmed().isEmpty())
            typed << prefix.trimmed();
    }
    for (const QString &text : typed) {
        SCOPED_TRACE(text.toStdString());
        // The procedure receives the text through EscapeSearchText, while the expected query below
        // gets it through QuotedString. Both must reach the server as the same characters.
        const QString call = QStringLiteral("CALL Search_Miejsca('', '%1', '', '', '', '', 'PL', '')")
                                 .arg(TSearchSimilarIncrementalParams::EscapeSearchText(text));
        const QString literal = conn.QuotedString(text);
        // The rule in full: names beginning with the text, those equal to it first, then by name,
        // rank and key, at most 50. It reads the whole table, which does not matter here since its
        // reads are not measured.
        const QStringList expected = column(
            QStringLiteral("SELECT ID FROM geo_kelt_miejsca WHERE IDCountry = 'PL' AND "
                           "LEFT(Nazwa, CHAR_LENGTH(%1)) = %1 ORDER BY Nazwa = %1 DESC, Nazwa, Ranga, ID LIMIT 50")
                .arg(literal),
            QStringLiteral("ID"));
        // Sets the session's counters back to zero. It has to stand after the expected query and
        // right before the call, or the full scan of that query would be counted against the
        // procedure.
        conn.ExecuteDirect("FLUSH STATUS");
        const QStringList found = column(call, QStringLiteral("ID"));
        EXPECT_EQ(found, expected);
        // Index reads only: no walk over the table's 24 000 rows.
        const auto status =
            conn.ExecuteQuery("SHOW SESSION STATUS WHERE Variable_name IN ('Handler_read_rnd_next', 'Handler_read_next')");
        // One counter grows with each step of a table scan and the other with each step along an
        // index. A limit of 400 leaves room for collecting 50 rows in order, yet lies far below
        // the size of the table.
        for (int r = 0; r < status->RowCount(); ++r)
            EXPECT_LT(status->Value(r, 1).ToInt(), 400) << status->Value(r, 0).ToString().toStdString();
    }
}

// Goes through the modes of the search procedures on the sample, where the expected rows and their
// order can be told by hand.
TEST_F(GeoRegister, StreetPostalCodeAndCountrySearches)
{
    // Emptied first so that no locality from outside the sample can turn up in the lists below.
    conn.ExecuteDirect("DELETE FROM geo_kelt_miejsca");
    importSample();
    // Streets: of one locality, everywhere, one by key; the locality comes along.
    EXPECT_EQ(column("CALL Search_Ulice('search', 'dłu', '0933016', '', '', '')", "ID_Adresu"),
              QStringList({"0933016-04471", "0933016-04472"}));
    // The same street name occurs in two localities. Without a locality given, both are returned,
    // and this column tells which one each street belongs to.
    EXPECT_EQ(column("CALL Search_Ulice('search', 'Długa', '', '', '', '')", "ID_Miejsca_Src"),
              QStringList({"0166010", "0933016"}));
    // A list shows Nazwa_1 before Nazwa_2 and the kind of street at the end, so it reads by
    // surname. A composed address turns this round to "al. Józefa Hallera".
    EXPECT_EQ(column("CALL Search_Ulice('search', '', '', '0933016-12345', '', '')", "DisplayValue"),
              QStringList({QString::fromUtf8("Hallera Józefa (al.)")}));
    EXPECT_EQ(column("CALL Search_Ulice('search', '', '0166010', '', '', '')", "ID_Adresu"),
              QStringList({"0166010-00001"}));
    // Localities: the exact name first, then the rest of the prefix.
    EXPECT_EQ(column("CALL Search_Miejsca('', 'gdańsk', '', '', '', '', '', '')", "Nazwa"),
              QStringList({QString::fromUtf8("Gdańsk"), QString::fromUtf8("Gdańska Wola")}));
    EXPECT_EQ(column("CALL Search_Miejsca('', '', '0166020', '', '', '', '', '')", "Info"),
              QStringList({QString::fromUtf8("Bąkowo (gm. Kolbudy, pow. gdański)")}));
    // The units of a commune come in the order of the names, where ą and ń take their Polish
    // places, and not in the order of the keys.
    EXPECT_EQ(column("CALL Search_Miejsca('ADM', '', '', 'G2204032', '', '', '', '')", "Nazwa"),
              QStringList({QString::fromUtf8("Bąkowo"), QString::fromUtf8("Gdańska Wola"), "Kolbudy"}));
    EXPECT_EQ(column("CALL geo_GetLookups('GMI', '', 'P2204', '', '')", "Woj_Str"), QStringList({"pomorskie"}));
    // The text "gd" narrows the counties of W22 to Gdańsk and gdański. The shorter name comes
    // first although its key P2261 is the higher one.
    EXPECT_EQ(column("CALL geo_GetLookups('POW', 'W22', '', 'gd', '')", "ID"), QStringList({"P2261", "P2204"}));

    // Postal codes: by code, by locality, one row, for a locality and street.
    EXPECT_EQ(column("CALL Search_ZipCode('', '80-', '', '')", "SearchText"),
              QStringList({"80-180 Kolbudy", "80-180 Kolbudy, Długa 1-9, 11",
                           QString::fromUtf8("80-401 Gdańsk, Józefa Hallera"),
                           QString::fromUtf8("80-827 Gdańsk, Długa 1-40")}));
    // A code typed without its dash, as people often write it.
    for (const char *typed : {"80401", "80 401", "80  401", " 80401 ", "804"})
        EXPECT_EQ(column(QStringLiteral("CALL Search_ZipCode('', '%1', '', '')").arg(QString::fromLatin1(typed)),
                         "SearchText")
                      .value(0),
                  QString::fromUtf8("80-401 Gdańsk, Józefa Hallera"))
            << typed;
    // A text of letters is matched with the locality's name in place of the code. More than one
    // row may match, so only the first is looked at.
    EXPECT_EQ(column("CALL Search_ZipCode('', 'kolb', '', '')", "Info").value(0),
              QString::fromUtf8("gm. Kolbudy, pow. gdański, woj. pomorskie"));
    EXPECT_EQ(one("CALL Search_ZipCode('ZipCode_ID_Adr', '', '0933016-12345', '')"),
              QString::fromUtf8("80-401 Gdańsk, Józefa Hallera"));
    // The locality has a row of its own and one for Długa under the same code. Asked for the
    // locality, the procedure gives the row without a street.
    EXPECT_EQ(one("CALL Search_ZipCode('ZipCode_ID_Miejsca', '', '0166010', '')"), "80-180 Kolbudy");
    EXPECT_EQ(one("CALL Search_ZipCode('Find_ZipCode_By_Miasto_Ulica', '', '0166010', '0166010-00001')"), "80-180");
    EXPECT_EQ(one("CALL Search_ZipCode('Find_ZipCode_By_Miasto_Ulica', '', '0933016', '0933016-12345')"), "80-401");
    // An unknown locality gives no row at all, not a row with an empty code, and one() reports
    // that as "<brak>".
    EXPECT_EQ(one("CALL Search_ZipCode('Find_ZipCode_By_Miasto_Ulica', '', 'nieznane', '')"), "<brak>");
    // The row's key is read back from the table by its code, as the postal code file has no column
    // for a key.
    const QString id = one("SELECT ID FROM geo_kelt_kody WHERE ZipCode = '80-827'");
    // A CALL is followed by a closing status after its rows. A plain query that gets its own
    // answer shows that the connection has read the earlier calls to their end.
    EXPECT_EQ(one("SELECT 1"), "1");
    const auto row = conn.ExecuteQuery("CALL Search_ZipCode('ID', '" + id + "', '', '')");
    ASSERT_EQ(row->RowCount(), 1);
    // The same row carries two texts: AddrText puts the street first, as on an envelope, while
    // SearchText in the lists above begins with the code.
    EXPECT_EQ(row->Value(0, row->IndexOf("AddrText")).ToString(), QString::fromUtf8("Długa 1-40, 80-827 Gdańsk"));
    EXPECT_EQ(row->Value(0, row->IndexOf("ID_Adr")).ToString(), "0933016-04471");

    // Countries: by name or code, by key; Poland leads the lookup list.
    EXPECT_EQ(column("CALL geo_Search_Country('', 'nie', '')", "LkSearch"), QStringList({"Niemcy (DE)"}));
    // Typed letters may match a country's name as well as its code, so only the first row is
    // required to be the one with the code DE.
    EXPECT_EQ(column("CALL geo_Search_Country('', 'de', '')", "Code").value(0), "DE");
    EXPECT_EQ(column("CALL geo_Search_Country('', '', 'PL')", "FullName"), QStringList({"Polska"}));
    const auto countries = conn.ExecuteQuery("CALL geo_GetLookups('COUNTRY', '', '', '', '')");
    EXPECT_EQ(countries->Value(0, countries->IndexOf("Code")).ToString(), "PL");
    EXPECT_EQ(countries->Value(0, countries->IndexOf("CodeISO")).ToString(), "POL");
    // The eight-bit signature of a PNG picture is compared as text. fromLatin1 turns each byte
    // into the character of the same number, so 0x89 stays one character on this side.
    EXPECT_TRUE(countries->Value(0, countries->IndexOf("Flag")).ToString().startsWith(QString::fromLatin1("\x89PNG")));
}

// The searches show texts kept in the rows themselves: Polozenie of a locality and Miejscowosc of
// a street. The test changes the rows those texts come from, one at a time and in an awkward
// order, and after each change the search must show the current names.
TEST_F(GeoRegister, SearchesShowUnitsAndLocalitiesAsTheyAreNowWhateverTheOrderOfLoading)
{
    conn.ExecuteDirect("DELETE FROM geo_kelt_miejsca");
    conn.ExecuteDirect("DELETE FROM geo_kelt_adresy");
    conn.ExecuteDirect("DELETE FROM geo_kelt_gmi");
    conn.ExecuteDirect("DELETE FROM geo_kelt_pow");
    // The three helpers run their search anew on each call, so the same line can be checked again
    // after each change.
    auto locality = [&] { return one("CALL Search_Miejsca('', 'Rumia', '', '', '', '', '', '')"); };
    auto localityInfo = [&] { return column("CALL Search_Miejsca('', 'Rumia', '', '', '', '', '', '')", "Info"); };
    auto streetInfo = [&] { return column("CALL Search_Ulice('search', 'Dębowa', '', '', '', '')", "Info"); };
    // Streets before their locality, the locality before its units; a text
    // the client writes into the kept columns is not taken.
    conn.ExecuteDirect("INSERT INTO geo_kelt_adresy (ID, ID_Miejsca, Nazwa_1, Miejscowosc) "
                       "VALUES ('U1', 'M1', 'Dębowa', 'podane')");
    // The street's locality does not exist yet. Its text is empty, and the 'podane' written with
    // the row has not been kept.
    EXPECT_EQ(streetInfo(), QStringList({""}));
    conn.ExecuteDirect("INSERT INTO geo_kelt_miejsca (ID, Nazwa, ID_GMI, ID_POW, Polozenie) "
                       "VALUES ('M1', 'Rumia', 'G1', 'P1', 'podane')");
    // The locality names a commune and a county that are both missing, so the brackets are left
    // out and the name stands alone.
    EXPECT_EQ(localityInfo(), QStringList({"Rumia"}));
    EXPECT_EQ(streetInfo(), QStringList({"Rumia"}));
    conn.ExecuteDirect("INSERT INTO geo_kelt_gmi (ID, ID_POW, Nazwa) VALUES ('G1', 'P1', 'Rumia')");
    EXPECT_EQ(localityInfo(), QStringList({"Rumia"})) << "a county is still missing";
    // Only now are both units known. Adding a county has to reach the localities that were waiting
    // for it, though none of them is written here.
    conn.ExecuteDirect("INSERT INTO geo_kelt_pow (ID, Nazwa) VALUES ('P1', 'wejherowski')");
    EXPECT_EQ(localityInfo(), QStringList({"Rumia (gm. Rumia, pow. wejherowski)"}));
    // Renamed units and locality, a locality moved to another commune.
    conn.ExecuteDirect("UPDATE geo_kelt_pow SET Nazwa = 'Wejherowski' WHERE ID = 'P1'");
    conn.ExecuteDirect("INSERT INTO geo_kelt_gmi (ID, ID_POW, Nazwa) VALUES ('G2', 'P1', 'Reda')");
    // The move to another commune and a text of the client's own come in one statement. The result
    // must follow the new ID_GMI and ignore the text.
    conn.ExecuteDirect("UPDATE geo_kelt_miejsca SET ID_GMI = 'G2', Polozenie = 'podane' WHERE ID = 'M1'");
    EXPECT_EQ(localityInfo(), QStringList({"Rumia (gm. Reda, pow. Wejherowski)"}));
    // Renaming a commune must reach the localities under it without their rows being written by
    // the client.
    conn.ExecuteDirect("UPDATE geo_kelt_gmi SET Nazwa = 'Reda-Gmina' WHERE ID = 'G2'");
    EXPECT_EQ(locality(), "M1");
    EXPECT_EQ(one("CALL Search_Miejsca('', '', 'M1', '', '', '', '', '')"), "M1");
    EXPECT_EQ(column("CALL Search_Miejsca('', '', 'M1', '', '', '', '', '')", "Info"),
              QStringList({"Rumia (gm. Reda-Gmina, pow. Wejherowski)"}));
    // A locality's new name has to travel on to its streets, one level further down.
    conn.ExecuteDirect("UPDATE geo_kelt_miejsca SET Nazwa = 'Rumia Janowo' WHERE ID = 'M1'");
    EXPECT_EQ(streetInfo(), QStringList({"Rumia Janowo"}));
    // Writing the kept column alone, with no other change, must not stick either.
    conn.ExecuteDirect("UPDATE geo_kelt_adresy SET Miejscowosc = 'podane' WHERE ID = 'U1'");
    EXPECT_EQ(streetInfo(), QStringList({"Rumia Janowo"}));
    // Removed units and locality.
    conn.ExecuteDirect("DELETE FROM geo_kelt_gmi WHERE ID = 'G2'");
    // Without its commune the locality loses the whole bracket, although the county still exists:
    // the text shows both units or neither.
    EXPECT_EQ(column("CALL Search_Miejsca('', 'Rumia', '', '', '', '', '', '')", "Info"), QStringList({"Rumia Janowo"}));
    conn.ExecuteDirect("DELETE FROM geo_kelt_miejsca WHERE ID = 'M1'");
    // The street outlives its locality here, and its text goes back to empty.
    EXPECT_EQ(streetInfo(), QStringList({""}));
}

// First checks the function that composes an address from given values, then the rows that store
// an address for an object, where the server keeps the composed text up to date.
TEST_F(GeoRegister, ComposedAddressAndTheAddressRowsOfObjects)
{
    conn.ExecuteDirect("DELETE FROM geo_kelt_miejsca");
    importSample();
    struct Case {
        const char *args;
        const char *text;
    };
    // The first argument picks the form of the text. Without a street the locality's name takes
    // its place, giving "Kolbudy 12". A street typed by hand wins over the chosen one, so
    // 'Wymyślona 7' replaces Długa. A missing code leaves just the locality, and an unknown form
    // or no data gives an empty text.
    const Case cases[] = {
        {"'adres.poczt.and.info', '0933016', '0933016-12345', '80-401', '5', '3', '', '', ''",
         "al. Józefa Hallera 5/3, 80-401 Gdańsk"},
        {"'adres.poczt.and.info', '0166010', '', '80-180', '12', '', 'brama od podwórza', '', ''",
         "Kolbudy 12, 80-180 Kolbudy (brama od podwórza)"},
        {"'adres.poczt.and.info', '0933016', '0933016-04471', '', '', '', '', '', 'Wymyślona 7'",
         "Wymyślona 7, Gdańsk"},
        {"'adres.poczt.and.info', '', '', '', '', '', '', '', ''", ""},
        {"'adres.miekscowosc.info', '0166020', '', '', '', '', '', '', ''",
         "gm. Kolbudy, pow. gdański, woj. pomorskie"},
        {"'inny', '0166020', '', '', '', '', '', '', ''", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args);
        // The arguments are put in as they stand, quotes included, so each case is one ready list
        // for the function.
        EXPECT_EQ(one(QStringLiteral("SELECT f_geo_ConcatAddr_for_ID(%1) AS Result").arg(QString::fromUtf8(c.args))),
                  QString::fromUtf8(c.text));
    }

    // A new row; the composed address follows every change.
    conn.ExecuteDirect("CALL geo_kelt_adr_link_Insert('init', '{L1}', '{K1}', 'kontrah', 0, '', 'PL', '', '')");
    // CONCAT gives NULL as soon as one part is NULL, so this text also shows that a new row starts
    // with empty values in AdrTyp and Adres.
    EXPECT_EQ(one("SELECT CONCAT(objGUID, objTable, IDCountry, '[', AdrTyp, ']', Adres) FROM geo_kelt_adr_link "
                  "WHERE GUID = '{L1}'"),
              "{K1}kontrahPL[]");
    // The client writes its own Adres together with the parts. The server's text, made of the
    // street, number, code and locality, must replace it.
    conn.ExecuteDirect("UPDATE geo_kelt_adr_link SET geo_kelt_miejsca_ID = '0933016', geo_kelt_adresy_ID = "
                       "'0933016-04471', NrPos = '1', ZipCode = '80-827', Adres = 'podane przez klienta' "
                       "WHERE GUID = '{L1}'");
    EXPECT_EQ(one("SELECT Adres FROM geo_kelt_adr_link WHERE GUID = '{L1}'"),
              QString::fromUtf8("ul. Długa 1, 80-827 Gdańsk"));
    // The call made after an edit is confirmed must leave a complete address as it is.
    conn.ExecuteDirect("CALL geo_kelt_adr_link_NEW('After.OK', '{L1}', '', '', '', '')");
    EXPECT_EQ(one("SELECT Adres FROM geo_kelt_adr_link WHERE GUID = '{L1}'"),
              QString::fromUtf8("ul. Długa 1, 80-827 Gdańsk"));

    // The key of another object's address does not take that address over,
    // and a filled-in address is not removed by a tidy-up.
    conn.ExecuteDirect("CALL geo_kelt_adr_link_Insert('init', '{L1}', '{OBCY}', 'kontrah', 0, '', 'DE', '', '')");
    EXPECT_EQ(one("SELECT CONCAT(objGUID, IDCountry) FROM geo_kelt_adr_link WHERE GUID = '{L1}'"), "{K1}PL");
    conn.ExecuteDirect("CALL geo_kelt_adr_link_NEW('After.Delete', '{L1}', '', '', '', '')");
    EXPECT_EQ(one("SELECT COUNT(*) FROM geo_kelt_adr_link WHERE GUID = '{L1}'"), "1");
    // {L2} is opened for an object but never filled in. The same tidy-up call that spared {L1} has
    // to remove it.
    conn.ExecuteDirect("CALL geo_kelt_adr_link_Insert('init', '{L2}', '{K1}', 'kontrah', 0, '', '', '', '')");
    conn.ExecuteDirect("CALL geo_kelt_adr_link_NEW('After.Delete', '{L2}', '', '', '', '')");
    EXPECT_EQ(one("SELECT COUNT(*) FROM geo_kelt_adr_link WHERE GUID = '{L2}'"), "0");
    // A row without a key could not be found again, so the procedure refuses it with an error.
    EXPECT_THROW(conn.ExecuteDirect("CALL geo_kelt_adr_link_Insert('init', '', '{K1}', 'kontrah', 0, '', '', '', '')"),
                 ESQLError);

    EXPECT_EQ(column("CALL geo_AdrTypePrepareItems('', 'kontrah')", "Value"), QStringList({"F", "K", "W"}));
}

// A counterparty inserted after its address rows (an import may load them
// first) takes the main address the server composes from them, whatever the
// client wrote and whatever table of that name the writing session holds:
// the rows' type F first, else the last address; rows of another object
// kind do not count. The same rows for counterparties of a bulk load give
// the same addresses.
TEST_F(GeoRegister, ACounterpartyAddedAfterItsAddressRowsTakesTheirMainAddress)
{
    // Each case is written out twice, for a counterparty inserted alone and for one that goes
    // through the bulk load.
    struct Case {
        const char *rows;   // "table:type:street" separated by '|'
        const char *main;
    };
    // In the second and third lists type F wins whether it comes later or earlier. In the fourth
    // there is no F, so the last row, Zielona 3, is taken. A row of lokalizacje does not count,
    // even one of type F with the same key.
    const Case cases[] = {
        {"", ""},
        {"kontrah:;K;:Krótka 2", "Krótka 2"},
        {"kontrah:;K;:Krótka 2|kontrah:;F;:Polna 1", "Polna 1"},
        {"kontrah:;F;:Polna 1|kontrah:;K;:Zielona 3", "Polna 1"},
        {"kontrah:;K;:Krótka 2|kontrah:;W;:Zielona 3", "Zielona 3"},
        {"lokalizacje:;F;:Obca 9|kontrah:;W;:Krótka 2", "Krótka 2"},
        {"lokalizacje:;F;:Obca 9", ""},
    };
    // The counterparties are written by this second session, which hides two table names behind
    // its own temporary tables. The address rows are stored and the results read through conn,
    // which sees the real ones.
    TSQLConnection writer;
    writer.SetParams(ConnectionParams());
    writer.Open();
    writer.ExecuteDirect("CREATE TEMPORARY TABLE geo_kelt_adr_link (objGUID VARCHAR(38), objTable VARCHAR(38), "
                         "AdrTyp VARCHAR(100), Adres VARCHAR(500))");
    writer.ExecuteDirect("CREATE TEMPORARY TABLE kontrah_geo_klucze (GUID VARCHAR(38))");
    // Has to run before the first row goes into kontrah_bulk. Those rows then gather there through
    // the whole loop until one call to kontrah_bulk_load moves them on.
    writer.ExecuteDirect("CALL kontrah_bulk_prepare()");
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        // The keys for one case look like {GM3} and {GMB3}. Both begin with {GM, which is what the
        // clean-up at the end goes by.
        const QString guid = QStringLiteral("{GM%1}").arg(++n), bulk = QStringLiteral("{GMB%1}").arg(n);
        for (const QString &g : {guid, bulk}) {
            // A decoy of the winning type F in the session's own table. Should the server read
            // that table, 'podstawiony' would come out as the main address.
            writer.ExecuteDirect(
                QStringLiteral("INSERT INTO geo_kelt_adr_link VALUES ('%1', 'kontrah', ';F;', 'podstawiony')").arg(g));
            // Numbers the address rows of one key from 1, so the second row of {GM3} is {GM3}-2.
            // An empty list of rows gives no pass at all, since empty parts are skipped.
            int row = 0;
            for (const QString &r : QString::fromUtf8(c.rows).split(u'|', Qt::SkipEmptyParts)) {
                const QStringList f = r.split(u':');
                conn.ExecuteDirect(QStringLiteral("INSERT INTO geo_kelt_adr_link (GUID, objGUID, objTable, AdrTyp, "
                                                  "ulica_not_GUS) VALUES ('%1-%2', '%1', '%3', '%4', '%5')")
                                       .arg(g)
                                       .arg(++row)
                                       .arg(f[0], f[1], f[2]));
            }
        }
        writer.ExecuteDirect(QStringLiteral("INSERT INTO kontrah_bulk (GUID, symbol, nazwa, AdresGlowny) VALUES ('%1', "
                                            "'%1', 'Adresowy', 'podane przez klienta')")
                                 .arg(bulk));
        writer.ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, AdresGlowny) VALUES ('%1', "
                                            "'%1', 'Adresowy', 'podane przez klienta')")
                                 .arg(guid));
        EXPECT_EQ(one(QStringLiteral("SELECT AdresGlowny FROM kontrah WHERE GUID = '%1'").arg(guid)),
                  QString::fromUtf8(c.main));
        // Besides matching the case, the stored text must equal what the server's own function
        // composes from the same rows.
        EXPECT_EQ(one(QStringLiteral("SELECT AdresGlowny = f_geo_AdresGlowny('kontrah', GUID) FROM kontrah WHERE GUID "
                                     "= '%1'")
                          .arg(guid)),
                  "1");
    }
    // Loads the counterparties of all cases in one step. The counter then starts again from the
    // first, so that {GMB1} meets the first case once more.
    writer.ExecuteDirect("CALL kontrah_bulk_load()");
    n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("bulk load: ") + c.rows);
        EXPECT_EQ(one(QStringLiteral("SELECT AdresGlowny FROM kontrah WHERE GUID = '{GMB%1}'").arg(++n)),
                  QString::fromUtf8(c.main));
    }
    // Rows stored for another object, or for another counterparty's key, and
    // moved to the key count as well.
    const struct {
        const char *before;   // the row's owner before the move: "table:key"
        const char *after;
    } moves[] = {
        {"lokalizacje:{GMV1}", "kontrah:{GMV1}"},
        {"lokalizacje:{GMV0}", "kontrah:{GMV2}"},
        {"kontrah:{GMV0}", "kontrah:{GMV3}"},
    };
    // The rows start under another kind with the same key, under another kind and key, or under
    // another key alone. Each is moved before the counterparty exists, so the move itself must
    // make the new key's address known.
    for (const auto &m : moves) {
        SCOPED_TRACE(std::string(m.before) + " > " + m.after);
        const QStringList b = QString::fromLatin1(m.before).split(u':'), a = QString::fromLatin1(m.after).split(u':');
        conn.ExecuteDirect(QStringLiteral("INSERT INTO geo_kelt_adr_link (GUID, objGUID, objTable, AdrTyp, ulica_not_GUS) "
                                          "VALUES ('{GMR}', '%1', '%2', ';F;', 'Przeniesiona 5')")
                               .arg(b[1], b[0]));
        conn.ExecuteDirect(QStringLiteral("UPDATE geo_kelt_adr_link SET objGUID = '%1', objTable = '%2' WHERE GUID = '{GMR}'")
                               .arg(a[1], a[0]));
        // No AdresGlowny is given this time, so the address found afterwards can only come from
        // the moved row.
        writer.ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', '%1', 'Adresowy')")
                                 .arg(a[1]));
        EXPECT_EQ(one(QStringLiteral("SELECT AdresGlowny FROM kontrah WHERE GUID = '%1'").arg(a[1])), "Przeniesiona 5");
        conn.ExecuteDirect("DELETE FROM geo_kelt_adr_link WHERE GUID = '{GMR}'");
    }
    // The pattern covers {GM..}, {GMB..} and {GMV..} alike; the moved row itself was already
    // deleted at the end of each round.
    conn.ExecuteDirect("DELETE FROM kontrah WHERE GUID LIKE '{GM%'");
    conn.ExecuteDirect("DELETE FROM geo_kelt_adr_link WHERE objGUID LIKE '{GM%'");
}

// A counterparty inserted while another station stores its first address
// row in an open transaction takes that row once both commit, whichever of
// the two writes came first, at either isolation level a session may set,
// inserted alone or by a bulk load.
TEST_F(GeoRegister, ACounterpartyInsertedBesideItsFirstAddressRowTakesIt)
{
    // Two levels, two orders and two ways of inserting give eight rounds, each with sessions and
    // transactions of its own.
    for (const char *isolation : {"REPEATABLE READ", "READ COMMITTED"})
        for (const bool addressFirst : {true, false})
            for (const bool bulkLoad : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1, %2 first%3")
                                 .arg(QLatin1String(isolation), addressFirst ? "address" : "counterparty",
                                      bulkLoad ? ", bulk load" : "")
                                 .toStdString());
                // Both levels begin with R, so their rounds use the same keys, for example {GSR10}
                // for the address first and no bulk load. The deletes at the end of each round are
                // what makes this possible.
                const QString guid =
                    QStringLiteral("{GS%1%2%3}").arg(isolation[0]).arg(int(addressFirst)).arg(int(bulkLoad));
                const QString address =
                    QStringLiteral("INSERT INTO geo_kelt_adr_link (GUID, objGUID, objTable, AdrTyp, "
                                   "ulica_not_GUS) VALUES ('%1-1', '%1', 'kontrah', ';F;', 'Równa 7')")
                        .arg(guid);
                const QString counterparty =
                    QStringLiteral("INSERT INTO kontrah%2 (GUID, symbol, nazwa) VALUES ('%1', '%1', 'Obok')")
                        .arg(guid, bulkLoad ? QStringLiteral("_bulk") : QString());
                // One session keeps its transaction open while the other writes. The level is set
                // on both before anything is started, as it applies to the transactions that
                // follow.
                TSQLConnection held, waiting;
                for (TSQLConnection *c : {&held, &waiting}) {
                    c->SetParams(ConnectionParams());
                    c->Open();
                    c->ExecuteDirect(
                        QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL %1").arg(QLatin1String(isolation)));
                }
                // Writes one side of the pair. An address, or a counterparty inserted alone, is
                // one statement; a bulk load takes three, in this order.
                const auto write = [&](TSQLConnection &c, bool ofAddress) {
                    if (ofAddress || !bulkLoad) {
                        c.ExecuteDirect(ofAddress ? address : counterparty);
                        return;
                    }
                    c.ExecuteDirect("CALL kontrah_bulk_prepare()");
                    c.ExecuteDirect(counterparty);
                    c.ExecuteDirect("CALL kontrah_bulk_load()");
                };
                held.ExecuteDirect("START TRANSACTION");
                // Stays uncommitted, so the other session cannot see this row yet and can learn of
                // it only by waiting.
                write(held, addressFirst);
                std::atomic<bool> done{false};
                // The second write is expected to block, so it needs a thread of its own; this one
                // has to stay free to commit the first.
                std::thread second([&] {
                    write(waiting, !addressFirst);
                    done = true;
                });
                // The second write waits for the first (or ends without waiting,
                // which the address then shows).
                WaitForRowLockWait(conn, waiting.ConnectionId(), [&] { return done.load(); });
                // The commit releases the waiting write. The join makes sure that write has ended
                // before the result is read.
                held.ExecuteDirect("COMMIT");
                second.join();
                EXPECT_EQ(one(QStringLiteral("SELECT AdresGlowny FROM kontrah WHERE GUID = '%1'").arg(guid)),
                          "Równa 7");
                conn.ExecuteDirect(QStringLiteral("DELETE FROM kontrah WHERE GUID = '%1'").arg(guid));
                conn.ExecuteDirect(QStringLiteral("DELETE FROM geo_kelt_adr_link WHERE objGUID = '%1'").arg(guid));
            }
}

// A statement storing address rows killed half-way (its first row stored
// and its key marked, its second waiting for a counterparty another station
// holds) leaves neither row nor mark behind: the counterparty of the first
// row's key, inserted afterwards, has no main address, and takes one from
// rows stored again.
TEST_F(GeoRegister, AKilledStatementOfAddressRowsLeavesNothingHalfDone)
{
    // Only the second counterparty exists beforehand. The statement under test thus gets past its
    // first row and comes to a halt at its second.
    conn.ExecuteDirect("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{GK2}', '{GK2}', 'Trzymany')");
    TSQLConnection holder, loader;
    for (TSQLConnection *c : {&holder, &loader}) {
        c->SetParams(ConnectionParams());
        c->Open();
    }
    holder.ExecuteDirect("START TRANSACTION");
    // Locks the counterparty's row for as long as the holder's transaction lasts.
    holder.ExecuteQuery("SELECT GUID FROM kontrah WHERE GUID = '{GK2}' FOR UPDATE");
    const QString rows = QStringLiteral("INSERT INTO geo_kelt_adr_link (GUID, objGUID, objTable, AdrTyp, ulica_not_GUS) "
                                        "VALUES ('{GK1}-1', '{GK1}', 'kontrah', ';F;', 'Ubita 1'), "
                                        "('{GK2}-1', '{GK2}', 'kontrah', ';F;', 'Ubita 2')");
    std::atomic<bool> done{false}, refused{false};
    // The kill reaches the loader as an exception, which must be caught inside the thread: one
    // that left the thread's function would end the whole program.
    std::thread load([&] {
        try {
            loader.ExecuteDirect(rows);
        } catch (...) {
            refused = true;
        }
        done = true;
    });
    // The statement has to be waiting at the moment it is killed. One that had already finished
    // would prove nothing about work left half done.
    ASSERT_TRUE(WaitForRowLockWait(conn, loader.ConnectionId(), [&] { return done.load(); }));
    // Ends the running statement but leaves the connection open. The holder keeps its lock until
    // the thread has joined, so the statement cannot get the lock and complete instead.
    conn.ExecuteDirect(QStringLiteral("KILL QUERY %1").arg(loader.ConnectionId()));
    load.join();
    holder.ExecuteDirect("ROLLBACK");
    EXPECT_TRUE(refused.load());
    EXPECT_EQ(one("SELECT COUNT(*) FROM geo_kelt_adr_link WHERE objGUID LIKE '{GK%'"), "0");
    conn.ExecuteDirect("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{GK1}', '{GK1}', 'Po przerwaniu')");
    // The empty text shows that neither the row nor the trace of its key outlived the killed
    // statement.
    EXPECT_EQ(one("SELECT AdresGlowny FROM kontrah WHERE GUID = '{GK1}'"), "");
    conn.ExecuteDirect("DELETE FROM kontrah WHERE GUID = '{GK1}'");
    conn.ExecuteDirect(rows);
    conn.ExecuteDirect("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{GK1}', '{GK1}', 'Po przerwaniu')");
    // Now the same statement goes through. {GK1} is inserted after its row and {GK2} was there
    // before it, and both must have their address.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(AdresGlowny ORDER BY GUID) FROM kontrah WHERE GUID LIKE '{GK%'"),
              "Ubita 1,Ubita 2");
    conn.ExecuteDirect("DELETE FROM kontrah WHERE GUID LIKE '{GK%'");
    conn.ExecuteDirect("DELETE FROM geo_kelt_adr_link WHERE objGUID LIKE '{GK%'");
}

// A counterparty's main address equals the one composed again from its
// address rows after any mix of steps: address rows added (of either type,
// of another object kind too), changed, moved to another object or kind and
// removed, several at once, counterparties added before or after their rows,
// removed, given another key and written with a client's address, steps
// rolled back.
TEST_F(GeoRegister, MainAddressEqualsARecomputationAfterAnyMixOfChanges)
{
    // A fixed seed, so that the same program walks through the same steps and a failure can be
    // repeated.
    std::mt19937 rnd(1161);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    // Only four keys, so that steps keep meeting the same counterparties and rows: duplicates,
    // moves onto a taken key and deletes of nothing all occur.
    auto guid = [&] { return QStringLiteral("{MX%1}").arg(pick(4)); };
    // One row in five belongs to another kind of object and must not count for the counterparty of
    // the same key.
    auto table = [&] { return pick(5) == 0 ? QStringLiteral("lokalizacje") : QStringLiteral("kontrah"); };
    auto type = [&] { return pick(2) ? QStringLiteral(";F;") : QStringLiteral(";K;"); };
    // Only grows, so that each address row gets a key not used before in this walk.
    int rowKey = 0;
    auto step = [&]() -> QString {
        // Draws 0 to 9, where 4 and 5 both add rows and 8 and 9 both fall to the default, a
        // delete. Adding and removing rows are thus the most frequent steps.
        switch (pick(10)) {
        case 0:
            return QStringLiteral("INSERT IGNORE INTO kontrah (GUID, symbol, nazwa, AdresGlowny) VALUES ('%1', 'M%2', "
                                  "'Firma', 'od klienta')")
                .arg(guid())
                .arg(pick(1000));
        case 1: return QStringLiteral("DELETE FROM kontrah WHERE GUID = '%1'").arg(guid());
        // The new key may already be taken. IGNORE turns that into a step without effect in place
        // of an error that would end the test.
        case 2: return QStringLiteral("UPDATE IGNORE kontrah SET GUID = '%1' WHERE GUID = '%2'").arg(guid(), guid());
        case 3:
            return QStringLiteral("UPDATE kontrah SET AdresGlowny = 'stara kopia', nazwa = 'N%1' WHERE GUID = '%2'")
                .arg(pick(1000))
                .arg(guid());
        case 4:
        case 5: {
            // One to three rows in one statement, possibly for different keys and kinds, so the
            // server has to cope with several counterparties at once.
            QStringList rows;
            for (int i = 0, n = 1 + pick(3); i < n; ++i)
                rows << QStringLiteral("('{MXL%1}', '%2', '%3', '%4', 'Ulica %5')")
                            .arg(++rowKey)
                            .arg(guid(), table(), type())
                            .arg(pick(100));
            return QStringLiteral("INSERT INTO geo_kelt_adr_link (GUID, objGUID, objTable, AdrTyp, ulica_not_GUS) "
                                  "VALUES ") +
                   rows.join(u',');
        }
        case 6:
            return QStringLiteral("UPDATE geo_kelt_adr_link SET AdrTyp = '%1', ulica_not_GUS = 'Nowa %2' WHERE "
                                  "objGUID = '%3' LIMIT 1")
                .arg(type())
                .arg(pick(100))
                .arg(guid());
        // The checksum of the row's key splits the rows in about half, so often only some of a
        // counterparty's addresses move away and it has to choose among the rest.
        case 7:
            return QStringLiteral("UPDATE geo_kelt_adr_link SET objGUID = '%1', objTable = '%2' WHERE objGUID = '%3' "
                                  "AND CRC32(GUID) % 2 = %4")
                .arg(guid(), table(), guid())
                .arg(pick(2));
        default:
            return QStringLiteral("DELETE FROM geo_kelt_adr_link WHERE objGUID = '%1' AND CRC32(GUID) % 3 = %2")
                .arg(guid())
                .arg(pick(3));
        }
    };
    // Lists each counterparty whose stored address differs from the composed one. BINARY makes a
    // difference in letter case count as well, and IFNULL turns the NULL of an empty group into an
    // empty text, the sign that all agree.
    const QString wrong = QStringLiteral(
        "SELECT IFNULL(GROUP_CONCAT(CONCAT(GUID, ': ', AdresGlowny, ' <> ', f_geo_AdresGlowny('kontrah', GUID)) "
        "SEPARATOR '\n'), '') FROM kontrah WHERE GUID LIKE '{MX%' AND BINARY AdresGlowny <> BINARY "
        "f_geo_AdresGlowny('kontrah', GUID)");
    for (int i = 0; i < 200; ++i) {
        // About one step in six is undone, after which the stored addresses must again fit the
        // rows that are left.
        const bool rollBack = pick(6) == 0;
        const QString sql = step();
        SCOPED_TRACE(QStringLiteral("step %1%2: %3").arg(i).arg(rollBack ? " (rolled back)" : "", sql).toStdString());
        if (rollBack)
            conn.ExecuteDirect("START TRANSACTION");
        conn.ExecuteDirect(sql);
        if (rollBack)
            conn.ExecuteDirect("ROLLBACK");
        // Checked after each step and fatal, so the trace names the step that broke the rule and
        // not a later one that merely inherited the fault.
        ASSERT_EQ(one(wrong), "");
    }
    // Had the walk left no counterparty with an address, the comparisons could have passed on
    // empty texts alone.
    EXPECT_NE(one("SELECT COUNT(*) FROM kontrah WHERE GUID LIKE '{MX%' AND AdresGlowny <> ''"), "0");
    conn.ExecuteDirect("DELETE FROM kontrah WHERE GUID LIKE '{MX%'");
    conn.ExecuteDirect("DELETE FROM geo_kelt_adr_link WHERE GUID LIKE '{MXL%'");
}

// The similar search's rows (kontrah_szukaj) equal a rebuild from the
// counterparties and their contacts after any mix of steps: counterparties
// added before or after their contacts, removed, renamed and given another
// key, contacts added, changed, moved and removed, steps rolled back, by a
// session holding tables of the search rows' and the marks' names. The
// contacts' addresses stand in the text in no set order: the words compare
// sorted.
TEST_F(GeoRegister, SearchRowsEqualARebuildAfterAnyMixOfChanges)
{
    // The steps run in this session, whose temporary tables carry the names of the real search
    // tables. The results are read through conn, which does not see them.
    TSQLConnection w;
    w.SetParams(ConnectionParams());
    w.Open();
    w.ExecuteDirect("CREATE TEMPORARY TABLE kontrah_szukaj (GUID VARCHAR(38), tekst TEXT)");
    w.ExecuteDirect("CREATE TEMPORARY TABLE kontrah_szukaj_kontakty (GUID VARCHAR(38))");
    std::mt19937 rnd(116);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    auto guid = [&] { return QStringLiteral("{SX%1}").arg(pick(4)); };
    auto step = [&]() -> QString {
        // Draws 0 to 8. Counterparties and contacts are each added by two of the nine numbers, so
        // that enough of both exist for the other steps to work on.
        switch (pick(9)) {
        case 0:
        case 1:
            // The drawn number goes into three columns at once: 7 gives S7, Firma7 and the tax
            // number 57, so a mixed-up row can be told by its words.
            return QStringLiteral("INSERT IGNORE INTO kontrah (GUID, symbol, nazwa, nip) VALUES ('%1', 'S%2', "
                                  "'Firma%2', '5%2')")
                .arg(guid())
                .arg(pick(1000));
        case 2: return QStringLiteral("DELETE FROM kontrah WHERE GUID = '%1'").arg(guid());
        case 3: return QStringLiteral("UPDATE IGNORE kontrah SET GUID = '%1' WHERE GUID = '%2'").arg(guid(), guid());
        case 4: return QStringLiteral("UPDATE kontrah SET nazwa = 'Nowa%1' WHERE GUID = '%2'").arg(pick(1000)).arg(guid());
        case 5:
        case 6: {
            QStringList rows;
            // One contact in four has an empty address, which must leave no word in the search
            // text.
            for (int i = 0, n = 1 + pick(3); i < n; ++i)
                rows << QStringLiteral("('%1', '%2')").arg(guid(), pick(4) == 0 ? QString() : QStringLiteral("a%1@x.pl").arg(pick(1000)));
            return QStringLiteral("INSERT INTO kontakty (kontrGUID, adres) VALUES ") + rows.join(u',');
        }
        case 7:
            // Either moves about half of a counterparty's contacts to another key, or switches one
            // contact between an empty address and a filled one, so that words both appear and
            // vanish by an update.
            return pick(2) ? QStringLiteral("UPDATE kontakty SET kontrGUID = '%1' WHERE kontrGUID = '%2' AND idn % 2 = %3")
                                 .arg(guid(), guid())
                                 .arg(pick(2))
                           : QStringLiteral("UPDATE kontakty SET adres = IF(adres = '', 'b%1@x.pl', '') WHERE kontrGUID = '%2' LIMIT 1")
                                 .arg(pick(1000))
                                 .arg(guid());
        default: return QStringLiteral("DELETE FROM kontakty WHERE kontrGUID = '%1' AND idn % 3 = %2").arg(guid()).arg(pick(3));
        }
    };
    // Each counterparty's words, sorted; a search row without its
    // counterparty shows as one of its own.
    auto words = [&](const QString &sql) {
        QStringList lines;
        for (const QString &line : one(sql).split(u'\n', Qt::SkipEmptyParts)) {
            QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
            std::sort(parts.begin(), parts.end());
            lines << parts.join(u' ');
        }
        // The lines are sorted too, since neither query sets an order for the counterparties.
        lines.sort();
        return lines.join(u'\n');
    };
    const QString kept = QStringLiteral(
        "SELECT IFNULL(GROUP_CONCAT(CONCAT_WS(' ', GUID, tekst) SEPARATOR '\n'), '') FROM kontrah_szukaj WHERE GUID "
        "LIKE '{SX%'");
    // The text as it would be made from scratch. The tax number goes in twice, as typed and
    // without dashes and blanks, so either way of typing can be found. CONCAT_WS passes over NULL,
    // so a counterparty without contacts just gets no such words.
    const QString rebuilt = QStringLiteral(
        "SELECT IFNULL(GROUP_CONCAT(CONCAT_WS(' ', K.GUID, K.symbol, K.nazwa, K.NazwaMiasta, K.ulica, K.nip, "
        "REPLACE(REPLACE(K.nip, '-', ''), ' ', ''), (SELECT GROUP_CONCAT(C.adres SEPARATOR ' ') FROM kontakty C "
        "WHERE C.kontrGUID = K.GUID AND C.adres <> '')) SEPARATOR '\n'), '') FROM kontrah K WHERE K.GUID LIKE "
        "'{SX%'");
    for (int i = 0; i < 150; ++i) {
        const bool rollBack = pick(6) == 0;
        const QString sql = step();
        SCOPED_TRACE(QStringLiteral("step %1%2: %3").arg(i).arg(rollBack ? " (rolled back)" : "", sql).toStdString());
        if (rollBack)
            w.ExecuteDirect("START TRANSACTION");
        w.ExecuteDirect(sql);
        if (rollBack)
            w.ExecuteDirect("ROLLBACK");
        // Both sides are read anew after each step, and the first difference ends the test with
        // the step named in the trace.
        ASSERT_EQ(words(kept), words(rebuilt));
    }
    EXPECT_NE(one("SELECT COUNT(*) FROM kontrah WHERE GUID LIKE '{SX%'"), "0");
    // The session's own table of the same name must still be empty: the server kept its rows in
    // the real one.
    EXPECT_EQ(w.ExecuteQuery("SELECT COUNT(*) FROM kontrah_szukaj")->Value(0, 0).ToString(), "0");
    conn.ExecuteDirect("DELETE FROM kontrah WHERE GUID LIKE '{SX%'");
    conn.ExecuteDirect("DELETE FROM kontakty WHERE kontrGUID LIKE '{SX%'");
}

// Checks which counterparties a typed text finds, in what order, and the line shown for each, then
// how the address in that line follows the address rows.
TEST_F(GeoRegister, SimilarCounterpartySearch)
{
    // The names and symbols overlap on purpose, and the deleted ones share their beginnings with
    // live ones. {F} and {G} have the same name, so only their symbols can order them.
    conn.ExecuteDirect("INSERT INTO kontrah (GUID, symbol, nazwa, nip, deleted) VALUES "
                       "('{A}', 'ABC', 'Abc sp. z o.o.', '5841234567', 0), "
                       "('{B}', 'ZETA', 'Abecadło', '1111111111', 0), "
                       "('{C}', 'OBR', 'O`Brien i syn', '', 0), "
                       "('{D}', 'ABX', 'Usunięty', '', 1), "
                       "('{E}', 'Q1', 'abc', '', 0), "
                       "('{F}', 'S2', 'Ogród', '', 0), "
                       "('{G}', 'S1', 'Ogród', '', 0), "
                       "('{H}', 'S0', 'Ogrodnik', '', 1)");
    conn.ExecuteDirect("CALL geo_kelt_adr_link_Insert('init', '{LA}', '{A}', 'kontrah', 0, '', 'PL', '', '')");
    // Type F makes this the main address, and the street typed by hand makes up its whole text.
    conn.ExecuteDirect("UPDATE geo_kelt_adr_link SET AdrTyp = ';F;', ulica_not_GUS = 'Polna 1' WHERE GUID = '{LA}'");
    // Another address of the same counterparty, last in order but not the
    // main one; a counterparty with no main address shows its other one.
    conn.ExecuteDirect("CALL geo_kelt_adr_link_Insert('init', '{LA2}', '{A}', 'kontrah', 0, '', 'PL', '', '')");
    conn.ExecuteDirect("UPDATE geo_kelt_adr_link SET AdrTyp = ';K;', ulica_not_GUS = 'Żytnia 9' WHERE GUID = '{LA2}'");
    conn.ExecuteDirect("CALL geo_kelt_adr_link_Insert('init', '{LB}', '{B}', 'kontrah', 0, '', 'PL', '', '')");
    conn.ExecuteDirect("UPDATE geo_kelt_adr_link SET AdrTyp = ';K;', ulica_not_GUS = 'Leśna 3' WHERE GUID = '{LB}'");
    // A symbol equal to the text first, names, then symbols; deleted never.
    EXPECT_EQ(column("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', 'abc', '', '', '', '')", "KontrGUID"),
              QStringList({"{A}", "{E}"}));
    // No symbol equals "ab", so the names decide: abc, Abc sp. z o.o., Abecadło. With "abc" above,
    // the symbol ABC is an exact hit and puts {A} before {E}.
    EXPECT_EQ(column("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', 'ab', '', '', '', '')", "KontrGUID"),
              QStringList({"{E}", "{A}", "{B}"}));
    // The line is made of the symbol, the tax number and the address, and empty parts drop out
    // with their commas: {E} has neither number nor address and shows as plain Q1.
    EXPECT_EQ(column("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', 'ab', '', '', '', '')", "AdrSearch"),
              QStringList({"Q1", "ABC, NIP 5841234567, Polna 1", "ZETA, NIP 1111111111, Leśna 3"}));
    // The number is stored without a dash, so the typed one must be left out of the comparison for
    // 584-12 to match 5841234567.
    EXPECT_EQ(column("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', '584-12', '', '', '', '')", "KontrGUID"),
              QStringList({"{A}"}));
    // Texts that no symbol or tax number begins with: names alone, equal
    // names by symbol, deleted never.
    EXPECT_EQ(column("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', 'ogr', '', '', '', '')", "KontrGUID"),
              QStringList({"{G}", "{F}"}));
    EXPECT_EQ(column("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', 'Abe', '', '', '', '')", "KontrGUID"),
              QStringList({"{B}"}));
    EXPECT_EQ(column("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', 'Abe', '', '', '', '')", "AdrSearch"),
              QStringList({"ZETA, NIP 1111111111, Leśna 3"}));
    EXPECT_EQ(column("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', 'Abc sp', '', '', '', '')", "AdrSearch"),
              QStringList({"ABC, NIP 5841234567, Polna 1"}));
    EXPECT_TRUE(column("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', 'Usu', '', '', '', '')", "KontrGUID").isEmpty());
    // A symbol of a deleted counterparty alone leaves the names to match.
    EXPECT_EQ(column("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', 'S0', '', '', '', '')", "KontrGUID"),
              QStringList());
    // An apostrophe compares as the backtick the counterparties keep.
    EXPECT_EQ(column("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', 'O\\'B', '', '', '', '')", "KontrGUID"),
              QStringList({"{C}"}));
    EXPECT_EQ(column("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', '', '{A}', '', '', '')", "AdrSearch"),
              QStringList({"ABC, NIP 5841234567, Polna 1"}));
    // An unknown kind of search raises an error, so a misspelt name cannot pass for a search that
    // found nothing.
    EXPECT_THROW(conn.ExecuteDirect("CALL erp_search_similar('NIEZNANA', '', '', '', '', '')"), ESQLError);

    // The address shown follows the address rows; what a client writes in
    // its place is not taken.
    auto shown = [&](const QString &key) {
        // Looks a counterparty up by key and gives its line, or an empty text when there is none.
        return column("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', '', '" + key + "', '', '', '')", "AdrSearch")
            .value(0);
    };
    conn.ExecuteDirect("UPDATE kontrah SET AdresGlowny = 'podane', nazwa = 'Abc sp. z o.o.' WHERE GUID = '{A}'");
    EXPECT_EQ(shown("{A}"), "ABC, NIP 5841234567, Polna 1");
    // With the row of type F gone, the remaining one of type K becomes the main address.
    conn.ExecuteDirect("DELETE FROM geo_kelt_adr_link WHERE GUID = '{LA}'");
    EXPECT_EQ(shown("{A}"), "ABC, NIP 5841234567, Żytnia 9");
    // Moving a row concerns two counterparties at once: {A} is left without an address, and {E}
    // gains one.
    conn.ExecuteDirect("UPDATE geo_kelt_adr_link SET objGUID = '{E}' WHERE GUID = '{LA2}'");
    EXPECT_EQ(shown("{A}"), "ABC, NIP 5841234567");
    EXPECT_EQ(shown("{E}"), "Q1, Żytnia 9");
}

// Checks two ways a session could disturb others: a temporary table named like the register, and
// search texts full of quotes and statement marks.
TEST_F(GeoRegister, AnotherSessionsTablesAndHostileTextsChangeNothing)
{
    conn.ExecuteDirect("DELETE FROM geo_kelt_miejsca");
    importSample();
    // A session that shadows the register with its own temporary table sees
    // it alone; every other session still searches the register.
    TSQLConnection attacker;
    attacker.SetParams(ConnectionParams());
    attacker.Open();
    // The table has the columns the search reads, with defaults such as Wycofana 0 and IDCountry
    // 'PL', so that the procedure would accept its row as a valid locality.
    attacker.ExecuteDirect("CREATE TEMPORARY TABLE geo_kelt_miejsca (ID VARCHAR(38), IDCountry VARCHAR(8) DEFAULT 'PL', "
                           "Nazwa VARCHAR(100), ID_GMI VARCHAR(38) DEFAULT '', ID_POW VARCHAR(38) DEFAULT '', "
                           "Ranga INT DEFAULT 0, Polozenie VARCHAR(220) DEFAULT '', Wycofana INT DEFAULT 0)");
    attacker.ExecuteDirect("INSERT INTO geo_kelt_miejsca (ID, Nazwa) VALUES ('X', 'Gdańsk podstawiony')");
    EXPECT_EQ(column("CALL Search_Miejsca('', 'Gdańsk', '', '', '', '', '', '')", "ID"),
              QStringList({"0933016", "0166030"}));
    // In that session itself the temporary table does take the place of the register, which shows
    // that the name really was hidden there.
    const auto own = attacker.ExecuteQuery("CALL Search_Miejsca('', 'Gdańsk', '', '', '', '', '', '')");
    EXPECT_EQ(own->Value(0, own->IndexOf("ID")).ToString(), "X");
    // Texts that would end the literal or the statement are only texts.
    for (const char *text : {"x'); DROP TABLE geo_kelt_miejsca; --", "\\' OR 1=1 -- ", "%' UNION SELECT 1 -- "}) {
        SCOPED_TRACE(text);
        // The text is placed between quotes by hand, so it is EscapeSearchText alone that has to
        // keep its quotes and backslashes inside the literal.
        const QString escaped = TSearchSimilarIncrementalParams::EscapeSearchText(QString::fromUtf8(text));
        EXPECT_TRUE(column("CALL Search_Miejsca('', '" + escaped + "', '', '', '', '', '', '')", "ID").isEmpty());
        EXPECT_TRUE(column("CALL Search_Ulice('search', '" + escaped + "', '', '', '', '')", "ID_Adresu").isEmpty());
    }
    // All five localities of the sample are still there after the texts were searched for.
    EXPECT_EQ(one("SELECT COUNT(*) FROM geo_kelt_miejsca"), "5");
}

// A view made by two loader files is whatever the later file says; the
// address views (and every other) are made in one place.
TEST(LoaderFiles, EveryViewIsMadeByOneFileOnly)
{
    // Collects, for each view name, the loader files that make it, one entry for each statement
    // found.
    QMap<QString, QStringList> madeIn;
    // The name must be followed by AS, so a view that is only dropped or read from does not count
    // as made.
    static const QRegularExpression view(QStringLiteral("\\bVIEW\\s+`?(\\w+)`?\\s+AS\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    QDirIterator files(TestDatabase::SourceDir() + QStringLiteral("/db"), {QStringLiteral("*.sql")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The loop has no step of its own: next() in the body moves on. Names are put in lower
        // case, so two spellings of one view meet under the same key.
        for (auto m = view.globalMatch(text); m.hasNext();)
            madeIn[m.next().captured(1).toLower()] << files.fileName();
    }
    // Guards against an empty pass: had the folder or the pattern found nothing, the loop below
    // would have nothing to check.
    EXPECT_TRUE(madeIn.contains(QStringLiteral("v_geo_kelt_miejsca")));
    for (auto it = madeIn.cbegin(); it != madeIn.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << ": " << it.value().join(u' ').toStdString();
}
