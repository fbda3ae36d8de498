// Automatic posting against the server, as the program's own account: a
// sales invoice posted by its template (lines and sums equal what the test
// computes from the template over generated invoices), the refusals, the
// merging of equal lines, an unbalanced template saving nothing, the
// filtered run and two stations posting one document once.

#include "ledger/posting/AutoPosting.h"

#include "ledger/entries/tests/LedgerServerFixture.h"

#include <QRandomGenerator>

#include <thread>

using namespace Qt::StringLiterals;

namespace {
// Gives each test a known set of templates and one customer, '{K1}', plus helpers that write
// template lines and invoices straight to the tables. Tests prepare and check data through conn,
// while the engine under test runs on a connection made by station(), with that user's rights.
class AutoPostingServer : public LedgerServer {
protected:
    void SetUp() override
    {
        LedgerServer::SetUp();
        // The deletes come first so that rows left by an earlier test neither clash with these
        // inserts nor add lines to a template.
        for (const QString &sql : {
                 u"DELETE FROM wzordekrpo"_s, u"DELETE FROM wzordekr"_s, u"DELETE FROM kontrah WHERE GUID = '{K1}'"_s,
                 u"INSERT INTO kontrah (GUID, kontofk, kontofk2) VALUES ('{K1}', '201', '300')"_s,
                 u"INSERT INTO wzordekr (GUID, symbol, nazwa, rok) VALUES ('{W-FS}', 'FS', 'Sprzedaż', 2026), "
                 "('{W-PUSTY}', 'PUSTY', 'Bez pozycji', 2026)"_s})
            conn->ExecuteDirect(sql);
        // WN the customer's account: brutto; MA sales: netto; MA 100 by a pattern: VAT.
        templateLine(u"FS"_s, 1, 1, 11, 2, u""_s, u""_s);
        // For netto 100 and VAT 23 the three FS lines give WN *|201 123.00, MA *|401 100.00 and MA
        // *|100 23.00, which balances.
        templateLine(u"FS"_s, 2, 0, 5, 0, u"*|401"_s, u""_s);
        templateLine(u"FS"_s, 3, 0, 17, 5, u""_s, u"100"_s);
    }
    // The line is tied to its template by the GUID '{W-symbol}', so a test that adds a template
    // must insert its wzordekr row with exactly that GUID.
    void templateLine(const QString &symbol, int lp, int wn, int kind, int accountKind, const QString &konto,
                      const QString &pattern, int sumuj = 1, int storno = 0)
    {
        // QString::arg replaces only markers with digits, so a pattern such as "4-%k:2" passes
        // through the later calls unchanged.
        conn->ExecuteDirect(u"INSERT INTO wzordekrpo (GUID, wzordekrGUID, symbol, LP, stronaWN, rodzajkwoty, kontoposr, konto, "
                            "Wzorzec_Konta, sumuj, storno, rok) VALUES (UUID(), '{W-%1}', '%1', %2, %3, %4, %5, '%6', '%7', %8, %9, 2026)"_s
                                .arg(symbol)
                                .arg(lp)
                                .arg(wn)
                                .arg(kind)
                                .arg(accountKind)
                                .arg(konto, pattern)
                                .arg(sumuj)
                                .arg(storno));
    }
    // The defaults describe an invoice that can be posted; a test changes just the argument whose
    // effect it checks. The number is "FS " plus the GUID, which is the form the error texts
    // quote.
    void invoice(const QString &guid, const QString &netto, const QString &vat, const QString &date = u"2026-03-10"_s,
                 const QString &wzor = u"FS"_s, int draft = 0)
    {
        // The server adds brutto up from netto and VAT, so the two sides of the FS template agree
        // by construction.
        conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, data_dowodu, kontrGUID, netto, vat, brutto, "
                            "wzordekr, tymczasowa) VALUES ('%1', 1, 'FS %1', '%2', '%2', '{K1}', %3, %4, %3 + %4, '%5', %6)"_s
                                .arg(guid, date, netto, vat, wzor)
                                .arg(draft));
    }
    // The posting's lines as "konto WN|MA kwota", in lp order.
    QStringList postingLines(const QString &guid)
    {
        // Ordered by lp because the tests compare whole lists, so the order of the lines is
        // checked along with their content.
        auto r = conn->ExecuteQuery(u"SELECT konto, stronaWN, kwota FROM zapisy WHERE idnoper = '%1' ORDER BY lp"_s.arg(guid));
        QStringList out;
        for (int i = 0; r && i < r->RowCount(); ++i)
            out << u"%1 %2 %3"_s.arg(VarToStr(r->Value(i, 0)), VarToStr(r->Value(i, 1)).toInt() ? u"WN"_s : u"MA"_s,
                                     QString::number(r->Value(i, 2).ToDouble(), 'f', 2));
        return out;
    }
    int marked(const QString &guid)
    {
        // The first row is read without a check, so the document must exist.
        return VarToStr(conn->ExecuteQuery(u"SELECT zaksiegowana FROM opng WHERE GUID = '%1'"_s.arg(guid))->Value(0, 0)).toInt();
    }
};
}   // namespace

TEST_F(AutoPostingServer, GeneratedSalesInvoicesArePostedAsTheTemplateComputes)
{
    auto station = this->station(u"N"_s);
    TAutoPosting engine(station.get(), 2026);
    // The fixed seed gives the same twelve invoices on every run, so a failure can be repeated.
    QRandomGenerator rnd(196);
    for (int i = 0; i < 12; ++i) {
        // Whole grosze keep the expected sums exact. The upper bound is exclusive: netto runs from
        // 0.01 to 49999.99. The first invoice has VAT 0 to force the posting with two lines.
        const qint64 netto = rnd.bounded(1, 5000000), vat = i == 0 ? 0 : rnd.bounded(0, 1000000);   // in grosze
        const QString guid = u"{DOK-G%1}"_s.arg(i);
        invoice(guid, QString::number(netto / 100.0, 'f', 2), QString::number(vat / 100.0, 'f', 2));
        SCOPED_TRACE(guid.toStdString());
        ASSERT_TRUE(engine.PostOneDocument(guid)) << engine.Errors().join(u"\n"_s).toStdString();
        // Worked out from the integers and not read back from the invoice, so an error in the
        // engine's amounts can't hide in the expectation.
        QStringList expected{u"*|201 WN %1"_s.arg(QString::number((netto + vat) / 100.0, 'f', 2)),
                             u"*|401 MA %1"_s.arg(QString::number(netto / 100.0, 'f', 2))};
        if (vat)   // an amount of 0 adds no line
            expected << u"*|100 MA %1"_s.arg(QString::number(vat / 100.0, 'f', 2));
        EXPECT_EQ(postingLines(guid), expected);
        EXPECT_EQ(marked(guid), 1);
        // The second attempt uses the same engine and must fail without adding to or changing the
        // saved lines.
        EXPECT_FALSE(engine.PostOneDocument(guid)) << "a document with lines is never posted again";
        EXPECT_EQ(postingLines(guid), expected);
    }
}

TEST_F(AutoPostingServer, RefusalsNameTheirReasonAndSaveNothing)
{
    // Removes the default template of kind 1; otherwise {DOK-NOWZ}, which has none of its own,
    // would fall back on it and not be refused.
    conn->ExecuteDirect(u"UPDATE operdoc SET wzordekr = '' WHERE rodzaj = 1"_s);
    invoice(u"{DOK-DRAFT}"_s, u"100"_s, u"23"_s, u"2026-03-10"_s, u"FS"_s, 1);
    // This date lies inside 2026, so it is the closing date that refuses it; the next invoice
    // falls after the year's end.
    invoice(u"{DOK-CLOSED}"_s, u"100"_s, u"23"_s, u"2026-02-28"_s);
    invoice(u"{DOK-OUT}"_s, u"100"_s, u"23"_s, u"2027-01-02"_s);
    invoice(u"{DOK-NOWZ}"_s, u"100"_s, u"23"_s, u"2026-03-10"_s, u""_s);
    invoice(u"{DOK-EMPTY}"_s, u"100"_s, u"23"_s, u"2026-03-10"_s, u"PUSTY"_s);
    // {DOK-NONE} is never inserted and stands for a document that can't be found.
    const struct {
        const char *Guid, *Error;
    } cases[] = {{"{DOK-DRAFT}", "-> Błąd -  Dokument tymaczasowy"},
                 {"{DOK-CLOSED}", "-> Błąd - 2026-02-28 Próba dekretu do zamkniętego okresu"},
                 {"{DOK-OUT}", "-> Błąd - 2027-01-02 Próba dekretu poza okresem obrachunkowym"},
                 {"{DOK-NOWZ}", "-> Błąd -  Nie określono wzoru dekretacji"},
                 {"{DOK-EMPTY}", "-> Błąd - ()PUSTY Wzorzec nie posiada pozycji w słowniku."},
                 {"{DOK-NONE}", "-> Błąd - Operacja nie dekretowalna."}};
    auto station = this->station(u"N"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Guid);
        // A new engine for each case, because errors pile up until they are cleared and the list
        // is compared as a whole.
        TAutoPosting engine(station.get(), 2026);
        EXPECT_FALSE(engine.PostOneDocument(QString::fromLatin1(c.Guid)));
        EXPECT_EQ(engine.Errors(), QStringList{QString::fromUtf8(c.Error)});
        EXPECT_TRUE(postingLines(QString::fromLatin1(c.Guid)).isEmpty());
    }
}

TEST_F(AutoPostingServer, EqualLinesMergeOnlyWhenTheyAddUpAndAnUnbalancedPostingIsNotSaved)
{
    // A second VAT line to 401: merged into the netto line with Sumuj 1,
    // a line of its own with Sumuj 0; a storno line cancels a merged line.
    conn->ExecuteDirect(u"INSERT INTO wzordekr (GUID, symbol, rok) VALUES ('{W-SUM}', 'SUM', 2026), ('{W-NOSUM}', 'NOSUM', 2026), "
                        "('{W-ZERO}', 'ZERO', 2026), ('{W-BAD}', 'BAD', 2026)"_s);
    // All four templates open with the customer's account on WN for brutto, 123.00 here, so the
    // cases differ only in their MA lines.
    for (const QString &s : {u"SUM"_s, u"NOSUM"_s, u"ZERO"_s, u"BAD"_s})
        templateLine(s, 1, 1, 11, 2, u""_s, u""_s);
    // Netto 100.00 and VAT 23.00 meet on the same account and side and become one line of 123.00.
    templateLine(u"SUM"_s, 2, 0, 5, 0, u"*|401"_s, u""_s);
    templateLine(u"SUM"_s, 3, 0, 17, 0, u"*|401"_s, u""_s);
    templateLine(u"NOSUM"_s, 2, 0, 5, 0, u"*|401"_s, u""_s, 0);
    templateLine(u"NOSUM"_s, 3, 0, 17, 0, u"*|401"_s, u""_s, 0);
    // The first MA line balances the posting by itself. The two lines on *|100 are 100.00 and its
    // storno, which add up to 0 and leave no line.
    templateLine(u"ZERO"_s, 2, 0, 11, 0, u"*|401"_s, u""_s);
    templateLine(u"ZERO"_s, 3, 0, 5, 0, u"*|100"_s, u""_s);
    templateLine(u"ZERO"_s, 4, 0, 5, 0, u"*|100"_s, u""_s, 1, 1);
    // Only netto goes to MA: 123.00 against 100.00, a difference of 23.00 that must stop the save.
    templateLine(u"BAD"_s, 2, 0, 5, 0, u"*|401"_s, u""_s);
    const struct {
        const char *Wzor;
        bool Saved;
        QStringList Lines;
    } cases[] = {{"SUM", true, {u"*|201 WN 123.00"_s, u"*|401 MA 123.00"_s}},
                 {"NOSUM", true, {u"*|201 WN 123.00"_s, u"*|401 MA 100.00"_s, u"*|401 MA 23.00"_s}},
                 {"ZERO", true, {u"*|201 WN 123.00"_s, u"*|401 MA 123.00"_s}},
                 {"BAD", false, {}}};
    auto station = this->station(u"N"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Wzor);
        const QString guid = u"{DOK-%1}"_s.arg(QString::fromLatin1(c.Wzor));
        invoice(guid, u"100"_s, u"23"_s, u"2026-03-10"_s, QString::fromLatin1(c.Wzor));
        TAutoPosting engine(station.get(), 2026);
        EXPECT_EQ(engine.PostOneDocument(guid), c.Saved) << engine.Errors().join(u"\n"_s).toStdString();
        EXPECT_EQ(postingLines(guid), c.Lines);
        if (!c.Saved) {
            EXPECT_EQ(engine.Errors(), QStringList{u"-> Błąd -  Nie bilansuje się dekret"_s});
            // The document stays unmarked, so it can be posted once its template is put right.
            EXPECT_EQ(marked(guid), 0);
        }
    }
}

TEST_F(AutoPostingServer, APatternMakesTheCounterpartysAnalyticAccountAndAMissingAccountFailsTheLine)
{
    // With analityka '7' the pattern "4-%k:2" asks for two digits, which gives the account *|4|07.
    conn->ExecuteDirect(u"UPDATE kontrah SET analityka = '7' WHERE GUID = '{K1}'"_s);
    conn->ExecuteDirect(u"INSERT INTO wzordekr (GUID, symbol, rok) VALUES ('{W-AN}', 'AN', 2026), ('{W-BRAK}', 'BRAK', 2026)"_s);
    templateLine(u"AN"_s, 1, 1, 11, 5, u""_s, u"4-%k:2"_s);
    templateLine(u"AN"_s, 2, 0, 11, 0, u"*|401"_s, u""_s);
    // The account *|777 is meant to be absent from the chart, so this line can't be resolved.
    templateLine(u"BRAK"_s, 1, 1, 11, 0, u"*|777"_s, u""_s);
    templateLine(u"BRAK"_s, 2, 0, 11, 0, u"*|401"_s, u""_s);
    invoice(u"{DOK-AN}"_s, u"100"_s, u"23"_s, u"2026-03-10"_s, u"AN"_s);
    invoice(u"{DOK-BRAK}"_s, u"100"_s, u"23"_s, u"2026-03-10"_s, u"BRAK"_s);
    // Making an account needs the chart's right: N has none, E is an administrator.
    auto nowak = this->station(u"N"_s);
    TAutoPosting refused(nowak.get(), 2026);
    // N's attempt comes first, while the account does not exist yet; after E's run it would be in
    // the chart and the missing right would no longer matter.
    EXPECT_FALSE(refused.PostOneDocument(u"{DOK-AN}"_s));
    EXPECT_EQ(refused.Errors(), QStringList{u"-> Błąd - Brak uprawnienia do zmian w planie kont (\"FK_PLAN_KONT_FK\")."_s});
    EXPECT_TRUE(postingLines(u"{DOK-AN}"_s).isEmpty());
    auto station = this->station(u"E"_s);
    TAutoPosting engine(station.get(), 2026);
    // The same document as above: the refusal left nothing behind, so a user with the right can
    // still post it.
    EXPECT_TRUE(engine.PostOneDocument(u"{DOK-AN}"_s)) << engine.Errors().join(u"\n"_s).toStdString();
    EXPECT_EQ(postingLines(u"{DOK-AN}"_s), (QStringList{u"*|4|07 WN 123.00"_s, u"*|401 MA 123.00"_s}));
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM plankont WHERE rok = 2026 AND symbol = '*|4|07'"_s), u"1"_s);
    EXPECT_FALSE(engine.PostOneDocument(u"{DOK-BRAK}"_s));
    // The unresolved line is reported and dropped, and the attempt goes on to the balance check.
    // With only MA 123.00 left that fails too, hence two errors for one document.
    EXPECT_EQ(engine.Errors(), (QStringList{u"-> Błąd - konto: \"*|777\" Brak konta zapisu"_s,
                                            u"-> Błąd -  Nie bilansuje się dekret"_s}));
    EXPECT_TRUE(postingLines(u"{DOK-BRAK}"_s).isEmpty());
}

TEST_F(AutoPostingServer, TheFilteredRunPostsThePendingDocumentsAndTwoStationsPostOneDocumentOnce)
{
    // A posts, B has a template without lines, and C is dated in April, so the March run leaves it
    // for the two stations below.
    invoice(u"{DOK-A}"_s, u"10"_s, u"2.30"_s, u"2026-03-05"_s);
    invoice(u"{DOK-B}"_s, u"20"_s, u"4.60"_s, u"2026-03-06"_s, u"PUSTY"_s);
    invoice(u"{DOK-C}"_s, u"30"_s, u"6.90"_s, u"2026-04-20"_s);
    auto station = this->station(u"N"_s);
    TAutoPosting engine(station.get(), 2026);
    const auto pending = engine.PendingDocuments(QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(pending.size(), 2);
    QList<int> steps;
    // The callback gets the number of documents done before the current one, so two documents
    // report 0 and 1. B's failure does not end the run, and the result counts A alone.
    EXPECT_EQ(engine.PostDocuments(pending, [&](int i, const QString &) { steps << i; return true; }), 1);
    EXPECT_EQ(steps, (QList<int>{0, 1}));
    // A failed document leaves two entries: the reason first, then the line with its number.
    EXPECT_EQ(engine.Errors(), (QStringList{u"-> Błąd - ()PUSTY Wzorzec nie posiada pozycji w słowniku."_s,
                                            u"-> Błąd - nie dekretowana:FS {DOK-B}"_s}));
    EXPECT_EQ(engine.PendingDocuments(QDate(2026, 3, 1), QDate(2026, 3, 31)).size(), 1) << "only the failed one is left";

    // Two stations at once: one posting, never two sets of lines.
    auto s1 = this->station(u"N"_s), s2 = this->station(u"N"_s);
    // Each thread has its own connection, engine and result variable. The results are read after
    // both joins, so they need no lock.
    bool r1 = false, r2 = false;
    std::thread a([&] { r1 = TAutoPosting(s1.get(), 2026).PostOneDocument(u"{DOK-C}"_s); });
    std::thread b([&] { r2 = TAutoPosting(s2.get(), 2026).PostOneDocument(u"{DOK-C}"_s); });
    a.join();
    b.join();
    // Exactly one station may report success, whichever gets the document first.
    EXPECT_NE(r1, r2);
    // Three lines are one full posting of C: WN 36.90, MA 30.00 and MA 6.90. Six would mean that
    // both stations had saved.
    EXPECT_EQ(postingLines(u"{DOK-C}"_s).size(), 3);
}
