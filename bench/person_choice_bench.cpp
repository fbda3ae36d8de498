// The choice of persons and the groups of persons, over 200 000 persons of a
// database the loader makes:
//  - the group wizard over a file of 5 000 person keys: the keys put into
//    the connection's temporary list in batches and the persons of the file
//    read (TGroupTempLists), against the raw client library's one INSERT of
//    the 5 000 keys into a temporary table and the same SELECT; and the
//    same keys put in with one CALL per key, for comparison;
//  - the e-mail addresses of 5 000 persons for the mail manager
//    (GetMailAddressesOf of the person place), against the raw statement of
//    the same rows read through the client library;
//  - the similar-name search per keystroke ("Kowalski Jan" typed letter by
//    letter) through erp_search_similar('SEARCH_OSOBY_LIKE'), against the
//    raw indexed SELECT of the surname prefix.

#include "PartiesBench.h"

#include "parties/persons/GrupyHR.h"
#include "parties/registers/windows/DBPlacesHR.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Fills a database with generated firms, persons and e-mail contacts, then times three of the
// client's person queries against raw statements that do the comparable work. Keys follow from
// sequence numbers, so the measurements can name persons without reading them first. Each
// measurement opens its own raw connection, runs five rounds of both sides through RatioRounds and
// prints the ratio. The first two also check the number of rows read and stop the program when it
// is wrong, so a time for incomplete work is not printed.
constexpr int Persons = 200000;
// Must not exceed Persons, or fileKeys would repeat keys and the row checks would fail.
constexpr int FileKeys = 5000;

void exec(const QString &sql) { TBenchDatabase::Connection()->ExecuteDirect(sql); }

double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

// The seq_1_to_N tables are MariaDB's sequence engine, so the rows are made on the server. Persons
// are spread over the 20 000 firms by remainder, so the two numbers must agree.
void generate()
{
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) SELECT CONCAT('{K', seq, '}'), CONCAT('K', seq), "
                        "CONCAT('Firma ', seq) FROM seq_1_to_20000"));
    // The number after the surname makes it unique: person 8 is 'Kowalski1', 'Maria' and person 16
    // is 'Kowalski2', 'Anna'.
    exec(QStringLiteral(
        "INSERT INTO osoby (GUID, idnuser, rodzaj, Nazwisko, imiona, kontrGUID, korespondencja, priorytet) "
        "SELECT CONCAT('{OS-', seq, '}'), CONCAT('u', seq), 1, "
        "CONCAT(ELT(1 + seq % 8, 'Kowalski', 'Nowak', 'Wiśniewski', 'Wójcik', 'Kowalczyk', 'Kamiński', 'Lewandowski', "
        "'Zieliński'), seq DIV 8), ELT(1 + seq % 5, 'Jan', 'Anna', 'Piotr', 'Maria', 'Tomasz'), "
        "CONCAT('{K', seq % 20000 + 1, '}'), seq % 2, seq % 3 FROM seq_1_to_%1")
             .arg(Persons));
    // Two addresses a person, 400 000 rows in all; mailAddresses relies on the two and on medium
    // type 3.
    exec(QStringLiteral("INSERT INTO kontakty (GUID, osobaGUID, kontrGUID, typ_medium, adres, priorytet) "
                        "SELECT CONCAT('{C', p.seq, '-', n.seq, '}'), CONCAT('{OS-', p.seq, '}'), "
                        "CONCAT('{K', p.seq % 20000 + 1, '}'), 3, CONCAT('osoba', p.seq, '.', n.seq, '@firma.pl'), n.seq "
                        "FROM seq_1_to_%1 p, seq_1_to_2 n")
             .arg(Persons));
    // Refreshes the index statistics after the bulk load, so that query plans rest on the real row
    // counts.
    exec(QStringLiteral("ANALYZE TABLE osoby, kontakty, kontrah"));
}

// Steps of 37 spread the keys over the table: {OS-1}, {OS-38}, {OS-75} up to {OS-184964}. They do
// not wrap round, so all are distinct.
QStringList fileKeys()
{
    QStringList keys;
    for (int i = 0; i < FileKeys; ++i)
        keys << QStringLiteral("{OS-%1}").arg(i * 37 % Persons + 1);
    return keys;
}

// Both sides put the same keys into a temporary table and read the same persons, one through
// TGroupTempLists and one through the client library.
void groupWizardFile()
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    mysql_query(m, "SET NAMES cp1250");
    const QStringList keys = fileKeys();
    QString values;
    for (const QString &k : keys)
        values += (values.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("('%1')").arg(k);
    // OR REPLACE gives each round an empty table. Being temporary, it exists only on this
    // connection, so the INSERT and the SELECT must use it too.
    const QByteArray create = "CREATE OR REPLACE TEMPORARY TABLE raw_keys (OsobaGUID VARCHAR(38) PRIMARY KEY) ENGINE=MEMORY";
    // The keys are plain ASCII, so toLatin1 loses nothing.
    const QByteArray insert = ("INSERT IGNORE INTO raw_keys VALUES " + values).toLatin1();
    const QString select = GroupPersonsFromFileSQL;
    QString rawSelect = select;
    // raw_keys has no lp column, so the ordering is taken out along with the change of table. Both
    // replacements need the exact wording of GroupPersonsFromFileSQL; text that is not found is
    // left as it was.
    rawSelect.replace(QStringLiteral("temp_grupy_hr_osoby tho"), QStringLiteral("raw_keys tho"))
        .replace(QStringLiteral("ORDER BY tho.lp"), QString());
    int rows = 0;
    TGroupTempLists lists;
    const TRatioRounds r = RatioRounds(
        5,
        [&] {
            QElapsedTimer t;
            t.start();
            lists.Fill(TGroupTempLists::tlOsoby, keys);
            auto read = lists.Open(select);
            rows = read->RecordCount();
            return seconds(t);
        },
        [&] {
            QElapsedTimer t;
            t.start();
            mysql_query(m, create.constData());
            mysql_query(m, insert.constData());
            RawRowCount(m, rawSelect);
            return seconds(t);
        });
    // Each key names one existing person, so a different count means that keys were lost or the
    // read was incomplete.
    if (rows != FileKeys)
        qFatal("the file's persons: %d", rows);
    PrintRatioRounds("group wizard, file of 5 000 persons / raw INSERT and SELECT", r, 0);
    // A single pass, outside the rounds. It covers just putting the keys in, while the batched
    // figure printed beside it includes reading the persons.
    QElapsedTimer t;
    t.start();
    exec(QStringLiteral("CALL crm_hr_GrupyHrOsoby_Init()"));
    for (const QString &k : keys)
        exec(QStringLiteral("CALL crm_hr_GrupyHrOsoby_InsertToTemp('%1')").arg(k));
    std::printf("the same keys with one CALL per key: %.1f ms (batched: %.1f ms)\n", seconds(t) * 1e3,
                Median(r.Contender) * 1e3);
    mysql_close(m);
}

// The same persons and role are given in two forms: as a dataset to the person place and as JSON
// pairs to the raw statement.
void mailAddresses()
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    mysql_query(m, "SET NAMES cp1250");
    TClientDataSet persons;
    persons.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
    persons.FieldDefs().Add(QStringLiteral("rola"), ftString, 20);
    persons.CreateDataSet();
    const QStringList keys = fileKeys();
    for (const QString &k : keys)
        persons.AppendRecord({Variant(k), Variant(QStringLiteral("odbiorca"))});
    TDBPlacesHR place(nullptr, nullptr);
    // One pair looks like ["{OS-1}","odbiorca"]. JSON quotes with double quotes, so the text fits
    // inside the statement's single-quoted literal.
    QJsonArray pairs;
    for (const QString &k : keys)
        pairs.append(QJsonArray{k, QStringLiteral("odbiorca")});
    // JSON_TABLE numbers the pairs, and ordering by lp keeps the persons in the order given. The
    // role is put after the name, so person 1 reads 'Nowak0 Anna (odbiorca)'. A null nieaktywny
    // counts as active.
    const QString raw =
        QStringLiteral(
            "select '0' as checked, KO.Nazwa as KontrNazwa, if (K.kontrGUID<>'', 1, 2) as typ, "
            "CONCAT(concat(O.Nazwisko,' ', O.Imiona), IF(IFNULL(j.x, '') <> '', CONCAT(' (', j.x, ')'), '')) as name, "
            "REPLACE(K.adres,\"'\",\"\") as email, K.newsletter, K.priorytet, K.opis as opis, K.KontrGUID, K.OsobaGUID, "
            "O.stanowisko from JSON_TABLE('%1', '$[*]' COLUMNS (lp FOR ORDINALITY, g VARCHAR(38) PATH '$[0]', "
            "x VARCHAR(250) PATH '$[1]')) j join kontakty K on K.osobaGUID = j.g left join osoby O on "
            "O.GUID=K.osobaGUID left join kontrah KO on KO.GUID=K.kontrGUID where K.typ_medium=3 AND "
            "IFNULL(O.nieaktywny,0)=0 order by j.lp, typ, K.priorytet DESC, name")
            .arg(QString::fromUtf8(QJsonDocument(pairs).toJson(QJsonDocument::Compact)));
    int rows = 0;
    const TRatioRounds r = RatioRounds(
        5,
        [&] {
            QElapsedTimer t;
            t.start();
            auto list = place.GetMailAddressesOf(&persons, QStringLiteral("GUID"), QStringLiteral("rola"), false);
            rows = list->RecordCount();
            return seconds(t);
        },
        [&] {
            QElapsedTimer t;
            t.start();
            RawRowCount(m, raw);
            return seconds(t);
        });
    // Two addresses for each of the 5 000 persons, 10 000 rows.
    if (rows != 2 * FileKeys)
        qFatal("addresses: %d", rows);
    PrintRatioRounds("e-mail addresses of 5 000 persons / raw SELECT", r, 0);
    mysql_close(m);
}

// One round is the whole text typed once, with a search for each prefix in turn.
void searchPerKeystroke()
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    mysql_query(m, "SET NAMES cp1250");
    const QString typed = QStringLiteral("Kowalski Jan");
    QStringList prefixes;
    // Starts at two letters and skips the prefix ending in the space, which leaves 10 searches:
    // "Ko" to "Kowalski", then "Kowalski J", "Kowalski Ja" and "Kowalski Jan".
    for (int i = 2; i <= typed.size(); ++i)
        if (typed[i - 1] != u' ')
            prefixes << typed.left(i);
    const TRatioRounds r = RatioRounds(
        5,
        [&] {
            QElapsedTimer t;
            t.start();
            for (const QString &p : prefixes)
                RawRowCount(m, QStringLiteral("CALL erp_search_similar('SEARCH_OSOBY_LIKE', '%1', '', '', '', '')").arg(p));
            return seconds(t);
        },
        [&] {
            QElapsedTimer t;
            t.start();
            // Only the first word is used, so the last four prefixes all search for Kowalski. The
            // marker takes the first percent sign and the second stays as the wildcard: LIKE
            // 'Kow%', a prefix an index can serve.
            for (const QString &p : prefixes)
                RawRowCount(m, QStringLiteral("SELECT GUID, Nazwisko, imiona FROM osoby WHERE Nazwisko LIKE '%1%' "
                                              "ORDER BY Nazwisko, imiona LIMIT 20")
                                   .arg(p.section(u' ', 0, 0)));
            return seconds(t);
        });
    PrintRatioRounds("person search per text / indexed surname SELECT", r, 0);
    // The median round divided by its 10 searches: 50 ms a round prints as 5.00 ms.
    std::printf("person search per keystroke over %d persons: %.2f ms (%lld keystrokes)\n", Persons,
                Median(r.Contender) * 1e3 / double(prefixes.size()), (long long)prefixes.size());
    mysql_close(m);
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The three measurements share one generated set of persons. A failed row check in one ends
    // the program before the next begins.
    return RunOnLoadedDatabase(argc, argv, "bench_person_choice", generate, [] {
        groupWizardFile();
        mailAddresses();
        searchPerKeystroke();
    });
}
