// Posting templates on the real server, as a station holding the program's
// own account: the templates' right judges every write, the clone copies a
// template with its lines under a new symbol of the same year and refuses a
// long or used symbol, also with stand-in tables, around open transactions
// and from two stations at once.

#include "ledger/entries/tests/LedgerServerFixture.h"

#include "dictionaries/slowniki/PostingTemplates.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Test fixture in which every session starts from the same few templates. The inherited conn
// prepares data directly, while the sessions made by station() carry a person whose level the
// server judges. Results are read back through probe(), so a test compares what the tables hold
// and not only what a call returned.
class TemplatesServer : public LedgerServer {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because Db() and conn are used right after it.
        LedgerServer::SetUp();
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        // Symbol SPR stands in both 2026 and 2025, and ZAK in 2026 only, so the clone tests can
        // tell a symbol used in the same year from one used in another. Only N is given a level
        // here, 2. {W2} and {W3} have no lines, which covers the copy of a bare template.
        for (const QString &sql :
             {QStringLiteral("DELETE FROM wzordekrpo"), QStringLiteral("DELETE FROM wzordekr"),
              QStringLiteral("INSERT INTO wzordekr (GUID, symbol, nazwa, rodzaj, rok) VALUES ('{W1}', 'SPR', 'Sprzedaż', 0, 2026), "
                             "('{W2}', 'SPR', 'Sprzedaż 2025', 0, 2025), ('{W3}', 'ZAK', 'Zakup', 0, 2026)"),
              QStringLiteral("INSERT INTO wzordekrpo (GUID, wzordekrGUID, symbol, LP, stronaWN, rodzajkwoty, konto, Wzorzec_Konta, "
                             "opis, rok) VALUES ('{L1}', '{W1}', 'SPR', 1, 1, 11, '', '201-%k:5', '%n', 2026), "
                             "('{L2}', '{W1}', 'SPR', 2, 0, 5, '*|700', '', '%o', 2026), "
                             "('{L3}', '{W1}', 'SPR', 3, 0, 17, '*|221', '', '', 2026)"),
              QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('N', 'FK_WZORCE_DEKRETACJI', 2)").arg(auth)})
            conn->ExecuteDirect(sql);
    }
    // Gives a template's lines as one text in LP order; the first line of {W1} reads
    // "1:1:11::201-%k:5:%n:2026:1". The last field is 1 when the line carries the symbol of its
    // own template. GUIDs are left out, so a copy and its source must give equal texts.
    QString lineCopy(const QString &Template)
    {
        return probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', P.LP, P.stronaWN, P.rodzajkwoty, P.konto, P.Wzorzec_Konta, "
                                    "P.opis, P.rok, P.symbol = W.symbol) ORDER BY P.LP) FROM wzordekrpo P JOIN wzordekr W ON "
                                    "W.GUID = P.wzordekrGUID WHERE W.GUID = %1")
                         .arg(conn->QuotedString(Template)));
    }
    // The number comes back as text, so callers compare it with a string such as "3".
    QString count(const char *sql) { return probe(QString::fromLatin1(sql)); }
};

}   // namespace

// An empty refusal means the statement went through. Each kind of write is tried at level 2, then
// some again at level 5, with lines and templates judged alike.
TEST_F(TemplatesServer, TheRightJudgesEveryWriteOfTemplatesAndLines)
{
    auto nowak = station(QStringLiteral("N"));   // level 2: enters only
    auto wrona = station(QStringLiteral("W"));   // no level
    auto nobody = station(QString());
    // arg() replaces both places of %1, so insert.arg(1) writes key {N1} and symbol N1. A fresh
    // number for each attempt keeps a duplicate from passing for a refusal by right.
    const QString insert = QStringLiteral("INSERT INTO wzordekr (GUID, symbol, rok) VALUES ('{N%1}', 'N%1', 2026)");
    EXPECT_NE(refusal(*wrona, insert.arg(1)), QString());
    EXPECT_NE(refusal(*nobody, insert.arg(2)), QString());
    EXPECT_EQ(refusal(*nowak, insert.arg(3)), QString());
    // Level 2 was enough for the insert above, but neither a change nor a deletion may pass with
    // it, on the template or on its lines.
    EXPECT_NE(refusal(*nowak, QStringLiteral("UPDATE wzordekr SET nazwa = 'x' WHERE GUID = '{W1}'")), QString());
    EXPECT_NE(refusal(*nowak, QStringLiteral("UPDATE wzordekrpo SET konto = '*|100' WHERE GUID = '{L2}'")), QString());
    EXPECT_NE(refusal(*nowak, QStringLiteral("DELETE FROM wzordekrpo WHERE GUID = '{L2}'")), QString());
    EXPECT_NE(refusal(*nowak, QStringLiteral("DELETE FROM wzordekr WHERE GUID = '{W1}'")), QString());
    // Three lines left show that the refused deletions removed nothing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM wzordekrpo WHERE wzordekrGUID = '{W1}'"), QStringLiteral("3"));
    // The level is raised while the station stays connected; the next statements must already be
    // judged by the new one.
    conn->ExecuteDirect(QStringLiteral("UPDATE `%1_auth`.uprawnienia SET poziom = 5 WHERE osobaGUID = 'N' AND miejsce = "
                                       "'FK_WZORCE_DEKRETACJI'").arg(Db().Name()));
    EXPECT_EQ(refusal(*nowak, QStringLiteral("UPDATE wzordekrpo SET konto = '*|100' WHERE GUID = '{L2}'")), QString());
    EXPECT_EQ(refusal(*nowak, QStringLiteral("DELETE FROM wzordekr WHERE GUID = '{W3}'")), QString());
    // The key is defined: a person holding nothing of it is refused (no
    // template write is open to everyone).
    EXPECT_NE(refusal(*wrona, QStringLiteral("DELETE FROM wzordekr WHERE GUID = '{W1}'")), QString());
}

// The cases run in order on the same tables, so a symbol made by one case counts as used for the
// later ones.
TEST_F(TemplatesServer, CloneCopiesTheTemplateWithItsLinesUnderANewSymbolOfItsYear)
{
    auto nowak = station(QStringLiteral("N"));
    // message is only a part that the answer must contain. The long SQL text has 29 characters and
    // stops at the length limit, so O'Brien, with 7, is the case that carries a quote through to
    // the server.
    const struct {
        const char *key, *symbol;
        bool done;
        const char *message;
    } cases[] = {
        {"{W1}", "SPR-KOPIA-1234567890", true, "Utworzono kopię wzorca dekretacji: SPR-KOPIA-1234567890"},   // 20 characters
        {"{W1}", "SPR-KOPIA-12345678901", false, "Symbol jest za długi!"},                                 // 21: nothing sent
        {"{W1}", "ZAK", false, "Wzorzec o tym symbolu już istnieje w tym roku obrachunkowym."},
        {"{W2}", "ZAK", true, "Utworzono kopię wzorca dekretacji: ZAK"},   // the symbol is used in another year only
        {"{W1}", "x'); DELETE FROM wzordekr; --", false, "Symbol jest za długi!"},
        {"{W1}", "O'Brien", true, "Utworzono kopię wzorca dekretacji: O'Brien"},
        {"{BRAK}", "NOWY", false, "Brak klonowanego wzorca dekretacji."},
        {"{W1}", "  ", false, "Podaj symbol nowego wzorca."},
    };
    for (const auto &c : cases) {
        const auto r = PostingTemplates::CloneTemplate(nowak.get(), QString::fromLatin1(c.key), QString::fromUtf8(c.symbol));
        EXPECT_EQ(r.Done, c.done) << c.symbol;
        EXPECT_TRUE(r.Message.contains(QString::fromUtf8(c.message))) << c.symbol << ": " << r.Message.toStdString();
        // Key is read only after a success, since it names the new template.
        if (r.Done) {
            const QString source = QString::fromLatin1(c.key);
            // {W2} has no lines, so its copy must have none either; the other sources must give
            // the same text of lines.
            EXPECT_EQ(lineCopy(r.Key), lineCopy(source).isEmpty() ? QString() : lineCopy(source)) << c.symbol;
            // Name and year come from the source and only the symbol is new: {W2} cloned as ZAK
            // must read "Sprzedaż 2025|2025|ZAK".
            EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(W.nazwa, '|', W.rok, '|', W.symbol) FROM wzordekr W WHERE GUID = %1")
                                .arg(conn->QuotedString(r.Key))),
                      probe(QStringLiteral("SELECT CONCAT(nazwa, '|', rok) FROM wzordekr WHERE GUID = %1").arg(conn->QuotedString(source))) +
                          u'|' + QString::fromUtf8(c.symbol));
        }
    }
    // Three templates from SetUp and three successful clones make 6; a refused case that left a
    // row behind would raise the number.
    EXPECT_EQ(count("SELECT COUNT(*) FROM wzordekr"), QStringLiteral("6"));

    // Without the right nothing is copied.
    auto wrona = station(QStringLiteral("W"));
    // WR is short and unused, so the missing right is the only reason left for a refusal.
    EXPECT_FALSE(PostingTemplates::CloneTemplate(wrona.get(), QStringLiteral("{W1}"), QStringLiteral("WR")).Done);
    EXPECT_EQ(count("SELECT COUNT(*) FROM wzordekr WHERE symbol = 'WR'"), QStringLiteral("0"));
}

TEST_F(TemplatesServer, CloneIgnoresStandInTablesAndFollowsTheCallersTransaction)
{
    auto nowak = station(QStringLiteral("N"));
    // In MariaDB a temporary table hides the real one of the same name, but only in the session
    // that made it. The clone run by this session must still reach the real tables.
    nowak->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE wzordekr (GUID VARCHAR(38), symbol VARCHAR(38), rok INT, nazwa TEXT, "
                                        "rodzaj INT, grupyoperacji TEXT, rodzaj_numeru INT)"));
    nowak->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE wzordekrpo LIKE zapisy"));
    EXPECT_TRUE(PostingTemplates::CloneTemplate(nowak.get(), QStringLiteral("{W1}"), QStringLiteral("T1")).Done);
    // Read outside the session that holds the temporary tables, so the three lines are counted in
    // the real ones.
    EXPECT_EQ(count("SELECT COUNT(*) FROM wzordekrpo P JOIN wzordekr W ON W.GUID = P.wzordekrGUID WHERE W.symbol = 'T1'"),
              QStringLiteral("3"));
    // Dropped before the next part, or the plain INSERT of T3 below would land in the temporary
    // table.
    nowak->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE wzordekr"));
    nowak->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE wzordekrpo"));

    // Inside the caller's transaction the copy goes with it.
    nowak->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_TRUE(PostingTemplates::CloneTemplate(nowak.get(), QStringLiteral("{W1}"), QStringLiteral("T2")).Done);
    nowak->ExecuteDirect(QStringLiteral("ROLLBACK"));
    // A refusal inside it leaves the caller's own work standing.
    nowak->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    nowak->ExecuteDirect(QStringLiteral("INSERT INTO wzordekr (GUID, symbol, rok) VALUES ('{T3}', 'T3', 2026)"));
    // ZAK is already used in 2026, so the clone is refused while the uncommitted T3 stands before
    // it.
    EXPECT_FALSE(PostingTemplates::CloneTemplate(nowak.get(), QStringLiteral("{W1}"), QStringLiteral("ZAK")).Done);
    nowak->ExecuteDirect(QStringLiteral("COMMIT"));
    // T2 went with the rollback and T3 outlived the refusal. T2 in this list would mean the clone
    // had committed by itself, and a missing T3 that it had rolled back too much.
    EXPECT_EQ(count("SELECT GROUP_CONCAT(symbol ORDER BY symbol) FROM wzordekr WHERE symbol LIKE 'T%'"), QStringLiteral("T1,T3"));
    // Inside an XA transaction too.
    nowak->ExecuteDirect(QStringLiteral("XA START 'kl'"));
    // The server accepts no COMMIT or ROLLBACK inside an active XA transaction, so the clone has
    // to do its work without ending the transaction it was called in.
    EXPECT_TRUE(PostingTemplates::CloneTemplate(nowak.get(), QStringLiteral("{W1}"), QStringLiteral("T4")).Done);
    // XA ROLLBACK is accepted only after XA END.
    nowak->ExecuteDirect(QStringLiteral("XA END 'kl'"));
    nowak->ExecuteDirect(QStringLiteral("XA ROLLBACK 'kl'"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM wzordekr WHERE symbol = 'T4'"), QStringLiteral("0"));
}

TEST_F(TemplatesServer, TwoStationsCloningIntoOneSymbolMakeOneCopy)
{
    // Several rounds give the two threads more chances to overlap, each with a symbol not used
    // before.
    for (int round = 0; round < 5; ++round) {
        // Each thread gets its own connection, so the two calls meet in the server and not on one
        // client session.
        auto a = station(QStringLiteral("N"));
        auto b = station(QStringLiteral("N"));
        const QString symbol = QStringLiteral("R%1").arg(round);
        // Each flag is written by one thread and read only after both joins, so no lock is needed.
        bool doneA = false, doneB = false;
        std::thread ta([&] { doneA = PostingTemplates::CloneTemplate(a.get(), QStringLiteral("{W1}"), symbol).Done; });
        std::thread tb([&] { doneB = PostingTemplates::CloneTemplate(b.get(), QStringLiteral("{W1}"), symbol).Done; });
        ta.join();
        tb.join();
        // Exactly one may succeed: both true would be two copies, both false would be none.
        EXPECT_NE(doneA, doneB) << symbol.toStdString();
        // {W1} has three lines, so 3 is one whole copy; 6 would be two and 0 a template without
        // its lines.
        EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM wzordekrpo WHERE symbol = '%1'").arg(symbol)), QStringLiteral("3"));
    }
}
