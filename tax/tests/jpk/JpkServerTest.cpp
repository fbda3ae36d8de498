// The control files the server makes, over generated firms: each file is
// valid against its official schema (libxml2, offline), its control sums
// equal what the documents, positions and ledger lines hold by a second
// road (plain sums over the tables), its verification tables carry the
// same figures as the file; and what it refuses, also to a session that
// shadows the tables it reads or calls it inside a transaction.

#include "tax/tests/jpk/JpkFixture.h"
#include "trade/exports/tests/SchemaCheck.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <thread>

namespace {

// The texts of the elements of Xml by local name, in document order.
QMultiMap<QString, QString> texts(const QString &Xml)
{
    // QMultiMap returns the value inserted last first, so value(name) gives an element's last text
    // in the file, and values(name) runs from the last to the first. The balance check on the bank
    // file relies on this.
    QMultiMap<QString, QString> t;
    QXmlStreamReader r(Xml);
    QString name;
    // The name is cleared at an end tag, so text that follows a child inside its parent is not
    // filed under the child. An element without text leaves no entry at all, which a lookup cannot
    // tell from an absent element.
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::StartElement)
            name = r.name().toString();
        else if (token == QXmlStreamReader::Characters && !r.isWhitespace() && !name.isEmpty())
            t.insert(name, r.text().toString());
        else if (token == QXmlStreamReader::EndElement)
            name.clear();
    }
    // A file that stops parsing halfway gives an empty map, so figures gathered before the error
    // cannot pass for a whole file.
    return r.hasError() ? QMultiMap<QString, QString>() : t;
}

// Adds in double, so callers compare with a tolerance of 0.005, half of the smallest unit in a
// two-decimal amount. An absent name, or text that is not a number, counts as 0.
double sum(const QMultiMap<QString, QString> &t, const QString &name)
{
    double s = 0;
    for (const QString &v : t.values(name))
        s += v.toDouble();
    return s;
}

class JpkServer : public JpkFixture {};

}   // namespace

// The schemas are the Ministry's own files, byte for byte.
TEST_F(JpkServer, SchemasAreTheOfficialFiles)
{
    const std::pair<const char *, const char *> files[] = {
        {"forms/Schemat_JPK_FA(4)_v1-0.xsd", "b966f891b75a17400a9494d2771d1d65cae6b31bde7555589edb9952e9d40b90"},
        {"forms/Schemat_JPK_KR(1)_v1-0.xsd", "56c4867f81644ce4c7dd3ab779d8fff096012a822d8612d7d03fbae81f2543c3"},
        {"forms/Schemat_JPK_WB(1)_v1-0.xsd", "6b915014a5692e363ae6ff21552f68410f8ee156ef4e5da0a7aa0fe4aa3b3802"},
        {"forms/Schemat_JPK_MAG(1)_v1-0.xsd", "0c504bb1257f8038a228a9d8ee695c6b2bc7f04c53fe442359499d01dd2110fc"},
    };
    // A file that cannot be opened ends the test through ASSERT_TRUE; a wrong hash is recorded and
    // the remaining files are still compared.
    for (const auto &[file, sha] : files) {
        SCOPED_TRACE(file);
        QFile f(QStringLiteral(TARNIK_TAX_SCHEMAS_DIR "/") + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The hash is taken over the raw bytes, so even a changed line ending or a re-saved
        // encoding fails here. Replacing a schema means replacing its hash too.
        EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()),
                  QLatin1String(sha));
    }
}

// Three generated firms' months: every file valid, its control sums equal
// to the tables' own sums, its verification tables equal to the file.
TEST_F(JpkServer, GeneratedMonthsGiveValidFilesWhoseSumsAgree)
{
    // The four schemas are loaded once and serve all three seeds.
    TSchemaCheck fa(u"Schemat_JPK_FA(4)_v1-0.xsd"_s), mag(u"Schemat_JPK_MAG(1)_v1-0.xsd"_s),
        kr(u"Schemat_JPK_KR(1)_v1-0.xsd"_s), wb(u"Schemat_JPK_WB(1)_v1-0.xsd"_s);
    ASSERT_TRUE(fa.Loaded() && mag.Loaded() && kr.Loaded() && wb.Loaded());
    for (quint32 seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // The test framework has already run SetUp once before this body. It is called again so
        // that each seed is generated after a fresh set-up.
        SetUp();
        Generate(seed);
        // The fragment starts with the bare column name, so a query over a join can write "o."
        // directly before its placeholder, and a query over opng alone can use it as it stands.
        const char *period = "datawystaw BETWEEN '2026-03-01' AND '2026-03-31'";

        for (const char *currency : {"0", "978"}) {
            SCOPED_TRACE(currency);
            const QString xml = Jpk(u"JPK_FA"_s, QLatin1String(currency));
            ASSERT_TRUE(xml.startsWith(u"<?xml"_s)) << xml.toStdString();
            EXPECT_EQ(fa.Check(xml.toUtf8()), QStringList()) << xml.toStdString();
            const auto t = texts(xml);
            // The first argument puts "%1" back in its own place, so the text stays a template:
            // each check below fills in the aggregate it needs. The three arguments are replaced
            // in one pass, so the restored "%1" is not taken by the currency.
            const QString docs = u"SELECT %1 FROM opng o JOIN oppo p ON p.GUIDNg = o.GUID WHERE o.rodzaj IN (1, 3) AND "
                                 "o.waluta = %2 AND o.%3"_s.arg(u"%1"_s, QLatin1String(currency), QLatin1String(period));
            // The join repeats a document for each of its positions, hence DISTINCT here; the
            // plain COUNT(*) further down counts the positions themselves. A document with three
            // positions adds 1 here and 3 there.
            EXPECT_EQ(t.value(u"LiczbaFaktur"_s), value(docs.arg(u"COUNT(DISTINCT o.GUID)"_s)));
            // The double cast fixes the text as well as the amount: a sum of 1230.5 comes back as
            // "1230.50", and the comparison with the file is one of strings.
            EXPECT_EQ(t.value(u"WartoscFaktur"_s), value(docs.arg(u"CAST(CAST(SUM(p.wartbrtWal) AS DECIMAL(18,2)) AS CHAR)"_s)));
            EXPECT_EQ(t.value(u"WartoscWierszyFaktur"_s), value(docs.arg(u"CAST(CAST(SUM(p.wartnetWal) AS DECIMAL(18,2)) AS CHAR)"_s)));
            EXPECT_EQ(t.value(u"LiczbaWierszyFaktur"_s), value(docs.arg(u"COUNT(*)"_s)));
            // Ties the control sum to the invoices listed in the same file, where the checks above
            // tie it to the tables.
            EXPECT_NEAR(sum(t, u"P_15"_s), t.value(u"WartoscFaktur"_s).toDouble(), 0.005);
            // The verification tables hold the file's figures.
            EXPECT_EQ(onStation(u"SELECT CAST(CAST(SUM(P_15) AS DECIMAL(18,2)) AS CHAR) FROM t_faktura"_s), t.value(u"WartoscFaktur"_s));
            EXPECT_EQ(onStation(u"SELECT COUNT(*) FROM t_faktura_poz"_s), t.value(u"LiczbaWierszyFaktur"_s));
        }

        // One file per warehouse, its sections' sums the stock values of its documents.
        for (int w = 1; w <= 3; ++w) {
            SCOPED_TRACE(w);
            const QString xml = Jpk(u"JPK_MAG"_s, QString::number(w));
            ASSERT_TRUE(xml.startsWith(u"<?xml"_s)) << xml.toStdString();
            EXPECT_EQ(mag.Check(xml.toUtf8()), QStringList()) << xml.toStdString();
            const auto t = texts(xml);
            // The four lists split the kinds 9 to 17 with no gap and no overlap, which is why the
            // three-warehouse check below can use BETWEEN 9 AND 17 for the same documents. A new
            // kind has to be entered in both places.
            const std::pair<const char *, const char *> sections[] = {
                {"PZ", "12, 13, 15, 17"}, {"WZ", "10, 16"}, {"RW", "11, 14"}, {"MM", "9"}};
            for (const auto &[section, kinds] : sections) {
                // Each position is rounded before the sum, and the order matters: two positions of
                // 10.004 give 10.00 + 10.00 = 20.00, while rounding the total of 20.008 would give
                // 20.01.
                const QString stored =
                    value(u"SELECT CAST(CAST(SUM(ROUND(p.wartmag, 2)) AS DECIMAL(18,2)) AS CHAR) FROM opng o JOIN oppo p ON p.GUIDNg = "
                          "o.GUID WHERE o.rodzaj IN (%1) AND o.idnmagazyn = %2 AND o.%3"_s.arg(QLatin1String(kinds))
                              .arg(w)
                              .arg(QLatin1String(period)));
                EXPECT_EQ(t.value(u"Suma%1"_s.arg(QLatin1String(section))), stored) << section;
            }
        }
        // The view of three warehouses covers every warehouse document of the month.
        ASSERT_TRUE(Jpk(u"JPK_MAG"_s, u"1,2,3"_s, u"2026-03-01"_s, u"2026-03-31"_s, u"RAPORT"_s).startsWith(u"<?xml"_s));
        // Counts documents straight from opng without joining the positions, so no DISTINCT is
        // needed.
        EXPECT_EQ(onStation(u"SELECT COUNT(*) FROM t_dok"_s),
                  value(u"SELECT COUNT(*) FROM opng WHERE rodzaj BETWEEN 9 AND 17 AND %1"_s.arg(QLatin1String(period))));
        EXPECT_EQ(onStation(u"SELECT CAST(CAST(SUM(Wartosc) AS DECIMAL(18,2)) AS CHAR) FROM t_dok"_s),
                  value(u"SELECT CAST(CAST(SUM(ROUND(p.wartmag, 2)) AS DECIMAL(18,2)) AS CHAR) FROM opng o JOIN oppo p ON "
                        "p.GUIDNg = o.GUID WHERE o.rodzaj BETWEEN 9 AND 17 AND o.%1"_s.arg(QLatin1String(period))));

        // Books: the month's posted lines, balances over the year so far.
        const QString books = Jpk(u"JPK_KR"_s, QString());
        ASSERT_TRUE(books.startsWith(u"<?xml"_s)) << books.toStdString();
        EXPECT_EQ(kr.Check(books.toUtf8()), QStringList()) << books.toStdString();
        const auto k = texts(books);
        // The "%1" is left open for the aggregate, so the counts and sums below share one choice
        // of lines.
        const QString lines = u"SELECT %1 FROM zapisy WHERE status IN (1, 2) AND data_oper BETWEEN '2026-03-01' AND "
                              "'2026-03-31'"_s;
        EXPECT_EQ(k.value(u"LiczbaWierszyKontoZapisj"_s), value(lines.arg(u"COUNT(*)"_s)));
        EXPECT_EQ(k.value(u"SumaWinien"_s), value(lines.arg(u"CAST(CAST(SUM(IF(stronaWN = 1, kwota, 0)) AS DECIMAL(18,2)) AS CHAR)"_s)));
        // The debit total alone is compared with the tables. The credit and journal totals are
        // then held to it, which works because each posted amount stands on both sides.
        EXPECT_EQ(k.value(u"SumaMa"_s), k.value(u"SumaWinien"_s));
        EXPECT_EQ(k.value(u"SumaKwotOperacji"_s), k.value(u"SumaWinien"_s));
        // The journal has one row per operation, the ledger part one per line: an operation with
        // one debit and one credit line counts as 1 here and 2 above.
        EXPECT_EQ(k.value(u"LiczbaWierszyDziennika"_s), value(lines.arg(u"COUNT(DISTINCT idnoper)"_s)));
        // Balanced books: the balances of every account sum to nothing.
        EXPECT_NEAR(sum(k, u"SaldoWinien"_s), sum(k, u"SaldoMa"_s), 0.005);
        // The opening balances come to 5000 on the debit side whatever the seed.
        EXPECT_NEAR(sum(k, u"BilansOtwarciaWinien"_s), 5000, 0.005);
        // Turnover since the start of the year less the month's own leaves what was posted before
        // March, 700 for each seed. A file that began its running totals at the period's first day
        // would give 0.
        EXPECT_NEAR(sum(k, u"ObrotyWinienNarast"_s) - sum(k, u"ObrotyWinien"_s), 700, 0.005);
        // Formatting the double with two decimals gives the same shape of text as the
        // DECIMAL(18,2) cast.
        EXPECT_EQ(onStation(u"SELECT CAST(CAST(SUM(SaldoWinien) AS DECIMAL(18,2)) AS CHAR) FROM t_zois"_s),
                  QString::number(sum(k, u"SaldoWinien"_s), 'f', 2));

        // Bank: the month's lines, the balance carried from February.
        const QString bank = Jpk(u"JPK_WB"_s, u"Rachunek główny"_s);
        ASSERT_TRUE(bank.startsWith(u"<?xml"_s)) << bank.toStdString();
        EXPECT_EQ(wb.Check(bank.toUtf8()), QStringList()) << bank.toStdString();
        const auto b = texts(bank);
        // Kind 36 adds to the balance and kind 37 takes from it; the placeholder takes a whole
        // condition on the date. With 300 of kind 36 in February and 120 of kind 37 in March, the
        // opening balance is 300, the closing one 180 and the month's sum -120.
        const QString signedSum = u"SELECT CAST(CAST(SUM(IF(rodzaj = 36, zaplacono, -zaplacono)) AS DECIMAL(18,2)) AS CHAR) FROM opng "
                                  "WHERE rodzaj IN (36, 37) AND datawystaw %1"_s;
        EXPECT_EQ(b.value(u"SaldoPoczatkowe"_s), value(signedSum.arg(u"< '2026-03-01'"_s)));
        EXPECT_EQ(b.value(u"SaldoKoncowe"_s), value(signedSum.arg(u"<= '2026-03-31'"_s)));
        EXPECT_EQ(b.value(u"LiczbaWierszy"_s), u"6"_s);
        // constFirst() is the entry inserted last, so this is the running balance after the final
        // line of the file, which has to arrive at the closing balance.
        EXPECT_EQ(b.values(u"SaldoOperacji"_s).constFirst(), b.value(u"SaldoKoncowe"_s)) << "the last line's balance";
        EXPECT_EQ(onStation(u"SELECT CAST(CAST(SUM(KwotaOperacji) AS DECIMAL(18,2)) AS CHAR) FROM t_dok"_s),
                  value(signedSum.arg(u"BETWEEN '2026-03-01' AND '2026-03-31'"_s)));
    }
}

// What the server answers instead of a file: always a message in the
// result, never a half file; and no file at all without the right key.
TEST_F(JpkServer, WithoutWhatAFileNeedsTheServerSaysWhy)
{
    Generate(7);
    // The firm list names the fields to spoil before the call; an empty one leaves the firm's data
    // complete. The last field is a fragment of the expected answer, not its full wording.
    const struct {
        const char *name, *kind, *detail, *from, *to;
        std::vector<std::pair<const char *, const char *>> firm;
        const char *says;
    } cases[] = {
        {"no invoices in the currency", "JPK_FA", "840", "2026-03-01", "2026-03-31", {}, "Brak faktur sprzedaży w walucie USD"},
        {"unknown currency", "JPK_FA", "4711", "2026-03-01", "2026-03-31", {}, "Nie ma takiej waluty"},
        {"no tax office", "JPK_MAG", "1", "2026-03-01", "2026-03-31", {{"KodUrzedu", ""}}, "kod urzędu skarbowego"},
        {"a wrong NIP", "JPK_FA", "0", "2026-03-01", "2026-03-31", {{"NIP", "8730001247"}}, "poprawny NIP"},
        {"no district", "JPK_KR", "", "2026-03-01", "2026-03-31", {{"Powiat", ""}}, "powiat (Powiat)"},
        {"a period over two years", "JPK_KR", "", "2025-12-01", "2026-01-31", {}, "jednym roku obrachunkowym"},
        {"no lines in the period", "JPK_KR", "", "2026-05-01", "2026-05-31", {}, "Brak zatwierdzonych zapisów"},
        {"an account of another firm", "JPK_WB", "Cudzy", "2026-03-01", "2026-03-31", {}, "Nie ma takiego rachunku"},
        {"no bank lines", "JPK_WB", "Rachunek główny", "2026-05-01", "2026-05-31", {}, "Brak operacji na rachunku"},
        {"no warehouse", "JPK_MAG", "1; DROP TABLE opng", "2026-03-01", "2026-03-31", {}, "Nie wskazano magazynu"},
        {"a reversed period", "JPK_MAG", "1", "2026-03-31", "2026-03-01", {}, "Niepoprawny okres"},
        {"a date not of the form", "JPK_MAG", "1", "31.03.2026", "2026-03-31", {}, "Niepoprawny okres"},
        {"the retired VAT records", "JPK_VAT3", "0", "2026-03-01", "2026-03-31", {}, "JPK_V7M albo JPK_V7K"},
        {"an unknown kind", "JPK_XYZ", "", "2026-03-01", "2026-03-31", {}, "Nieznany rodzaj zestawienia JPK"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The wrong NIP differs from the good one in its check digit alone. The weights 6, 5, 7,
        // 2, 3, 4, 5, 6, 7 over 873000124 give 149, and 149 mod 11 is 6, so a final 6 is right and
        // a final 7 is refused.
        SetFirm(c.firm);
        // The detail may hold Polish letters, as in "Rachunek główny", and so is read as UTF-8;
        // kinds and dates are plain ASCII.
        const QString answer = Jpk(QLatin1String(c.kind), QString::fromUtf8(c.detail), QLatin1String(c.from),
                                   QLatin1String(c.to));
        EXPECT_FALSE(answer.startsWith(u"<?xml"_s));
        EXPECT_TRUE(answer.contains(QString::fromUtf8(c.says))) << answer.toStdString();
        // Puts back the three fields that the cases change, so that one case does not decide the
        // next one's answer. A case that spoils another field needs it restored here as well.
        SetFirm({{"KodUrzedu", "1223"}, {"NIP", "873-000-12-46"}, {"Powiat", "Tarnów"}});
    }
    // One detail above carries a second statement, "1; DROP TABLE opng"; rows still found in opng
    // show that it was not run.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng"_s) > 0, true);

    // The key: a person without it gets the server's refusal, not a file.
    admin->ExecuteDirect(u"DELETE FROM %1.uprawnienia WHERE miejsce = 'JPK|Execute'"_s.arg(auth()));
    EXPECT_TRUE(refused([&] { Jpk(u"LISTA"_s, QString()); }).contains(u"JPK|Execute"_s));
    EXPECT_TRUE(refused([&] { Jpk(u"JPK_FA"_s, u"0"_s); }).contains(u"JPK|Execute"_s));
    // With the right granted again, the same LISTA call that was refused above gets its answer.
    GrantServerRight(*admin, Db().Name(), u"{JAN}"_s, u"JPK|Execute"_s, 1);
    EXPECT_EQ(Jpk(u"LISTA"_s, QString()), u"JPK_FA"_s);
}

// A session that shadows the tables the file reads with temporary tables
// of their names, that made the verification tables itself, or that calls
// inside an open transaction, gets the same file as a plain call.
TEST_F(JpkServer, ShadowTablesAndTransactionsChangeNoFile)
{
    Generate(11);
    // The creation time differs between two calls, so its opening tag and text are cut from both
    // sides before comparing. The argument is taken by value, and the caller's text stays whole.
    const auto strip = [](QString x) { return x.remove(QRegularExpression(u"<DataWytworzeniaJPK>[^<]*"_s)); };
    const std::pair<const char *, const char *> kinds[] = {
        {"JPK_FA", "0"}, {"JPK_MAG", "2"}, {"JPK_KR", ""}, {"JPK_WB", "Rachunek główny"}};
    // The reference files are made before the session is disturbed, in the order of kinds, so
    // plain[i] belongs to kinds[i].
    std::vector<QString> plain;
    for (const auto &[kind, detail] : kinds)
        plain.push_back(strip(Jpk(QLatin1String(kind), QString::fromUtf8(detail))));
    // In MySQL a temporary table hides the base table of the same name for its session, and these
    // lack columns the file needs. The order counts: the plain calls left verification tables
    // behind, so they are dropped before being made anew with the wrong shape, and the transaction
    // is opened last.
    for (const char *sql : {
             "CREATE TEMPORARY TABLE opng (GUID VARCHAR(38), rodzaj INT, datawystaw DATE, deleted INT, tymczasowa INT)",
             "CREATE TEMPORARY TABLE oppo (GUIDNg VARCHAR(38), deleted INT)",
             "CREATE TEMPORARY TABLE zapisy (konto VARCHAR(50), kwota DECIMAL(19,4))",
             "CREATE TEMPORARY TABLE banki (Idn INT, NazwaKonta VARCHAR(50), Konto VARCHAR(50))",
             "CREATE TEMPORARY TABLE IReg (IdPath VARCHAR(250), IdKey VARCHAR(250), ValueA VARCHAR(250), Rok INT)",
             "DROP TEMPORARY TABLE IF EXISTS t_faktura, t_faktura_poz, t_dok, t_dok_poz",
             "CREATE TEMPORARY TABLE t_faktura (x INT)",
             "CREATE TEMPORARY TABLE t_dok (guid VARCHAR(38), magazyn INT)",
             "INSERT INTO t_dok VALUES ('{OBCY}', 2)",
             "START TRANSACTION",
         })
        station->ExecuteDirect(QString::fromUtf8(sql));
    for (size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(kinds[i].first);
        EXPECT_EQ(strip(Jpk(QLatin1String(kinds[i].first), QString::fromUtf8(kinds[i].second))), plain[i]);
    }
    station->ExecuteDirect(u"ROLLBACK"_s);
    // The foreign row went in before START TRANSACTION, so the ROLLBACK cannot be what removed it;
    // the calls must have replaced the table's content. Its warehouse 2 is the one asked for, so a
    // filter by warehouse would not have hidden it.
    EXPECT_EQ(onStation(u"SELECT COUNT(*) FROM t_dok WHERE guid = '{OBCY}'"_s), u"0"_s);
    // XA START is accepted only outside another transaction, hence after the ROLLBACK. Inside XA,
    // MySQL refuses statements that commit, openly or implicitly, so the call has to manage
    // without them.
    station->ExecuteDirect(u"XA START 'jpk'"_s);
    EXPECT_EQ(strip(Jpk(u"JPK_KR"_s, QString())), plain[2]) << "inside an XA transaction";
    // XA ROLLBACK is refused while the branch is still active, so XA END has to come first.
    station->ExecuteDirect(u"XA END 'jpk'"_s);
    station->ExecuteDirect(u"XA ROLLBACK 'jpk'"_s);
}

// Stations asking at once each get their own file: the verification
// tables are every session's own.
TEST_F(JpkServer, StationsAtOnceGetTheirOwnFiles)
{
    Generate(13);
    const auto strip = [](QString x) { return x.remove(QRegularExpression(u"<DataWytworzeniaJPK>[^<]*"_s)); };
    std::vector<QString> alone;
    for (int w = 1; w <= 3; ++w)
        alone.push_back(strip(Jpk(u"JPK_MAG"_s, QString::number(w))));
    std::vector<std::unique_ptr<TSQLConnection>> stations;
    // Six stations share three warehouses, so two ask for the same one at once: stations 0 and 3
    // for warehouse 1, and so on.
    for (int i = 0; i < 6; ++i) {
        stations.push_back(roleConnection());
        SuiteProgramAccount::LogOn(*admin, Db().Name(), *stations.back(), u"{JAN}"_s, u"jan"_s);
    }
    // Sized before the threads start, so each thread writes to its own element, nothing is
    // reallocated and no lock is needed.
    std::vector<QString> got(stations.size()), rows(stations.size());
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it; the rest is captured by
    // reference and outlives the threads, which are joined below.
    for (size_t i = 0; i < stations.size(); ++i)
        threads.emplace_back([&, i] {
            // An exception leaving a thread would end the whole test program. Its message is
            // stored as the station's answer instead, and then fails the comparison with the
            // expected file.
            try {
                // Each round overwrites the one before, so the comparison below sees the third
                // round's file, made while the session already held tables from earlier calls.
                for (int round = 0; round < 3; ++round) {
                    auto r = stations[i]->ExecuteQuery(u"CALL fr_zelto_zest_jpk('JPK_MAG', '', '', '', '', '2026-03-01', "
                                                       "'2026-03-31', '', '', '%1', '', '')"_s.arg(i % 3 + 1));
                    got[i] = r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
                    // Asked on the station's own connection, since temporary tables are visible
                    // only to the session that made them.
                    auto c = stations[i]->ExecuteQuery(u"SELECT COUNT(DISTINCT magazyn) FROM t_dok"_s);
                    rows[i] = c && c->RowCount() ? VarToStr(c->Value(0, 0)) : QString();
                }
            } catch (const Exception &e) {
                got[i] = e.Message();
            }
        });
    for (auto &t : threads)
        t.join();
    for (size_t i = 0; i < stations.size(); ++i) {
        SCOPED_TRACE(i);
        // Station 4 asked for warehouse 4 % 3 + 1 = 2, whose file made alone is alone[1], the same
        // remainder.
        EXPECT_EQ(strip(got[i]), alone[i % 3]);
        // Zero stands for a warehouse without documents in the month; two or more would mean that
        // rows of another warehouse got into this session's table.
        EXPECT_TRUE(rows[i] == u"1"_s || rows[i] == u"0"_s) << rows[i].toStdString();
    }
}

// A call stopped while it waits for the positions (KILL QUERY) leaves the
// session able to ask again, and the next call's file and verification
// tables are whole.
TEST_F(JpkServer, AStoppedCallLeavesTheNextOneWhole)
{
    Generate(17);
    const auto strip = [](QString x) { return x.remove(QRegularExpression(u"<DataWytworzeniaJPK>[^<]*"_s)); };
    const QString whole = strip(Jpk(u"JPK_FA"_s, u"0"_s));
    const QString positions = onStation(u"SELECT COUNT(*) FROM t_faktura_poz"_s);
    // The stopped call runs on a connection of its own, so the kill by connection id leaves the
    // station and admin sessions alone.
    auto victim = roleConnection();
    SuiteProgramAccount::LogOn(*admin, Db().Name(), *victim, u"{JAN}"_s, u"jan"_s);
    // The result must be true for the test to mean anything: a call that finished before reaching
    // oppo would not have been stopped halfway. KILL QUERY ends the statement and keeps the
    // connection, so the same session can ask again.
    EXPECT_TRUE(KillWhileItWaitsFor(u"oppo"_s, victim->ConnectionId(), [&] {
        victim->ExecuteQuery(u"CALL fr_zelto_zest_jpk('JPK_FA', '', '', '', '', '2026-03-01', '2026-03-31', '', '', "
                             "'0', '', '')"_s);
    }, u"KILL QUERY"_s)) << "the call never came to read the positions";
    auto again = victim->ExecuteQuery(u"CALL fr_zelto_zest_jpk('JPK_FA', '', '', '', '', '2026-03-01', '2026-03-31', '', "
                                      "'', '0', '', '')"_s);
    ASSERT_TRUE(again && again->RowCount() == 1);
    EXPECT_EQ(strip(VarToStr(again->Value(0, 0))), whole);
    auto rows = victim->ExecuteQuery(u"SELECT COUNT(*) FROM t_faktura_poz"_s);
    // Positions left over from the stopped call would make this count larger than that of the
    // undisturbed session.
    EXPECT_EQ(VarToStr(rows->Value(0, 0)), positions);
}
