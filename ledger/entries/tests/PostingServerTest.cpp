// Postings against the real server, as the program's own database account:
// the save road (balance, posted lines, the document's posting date), the
// lines' guard on plain statements (temporary only, open dates, rights,
// groups, off-balance from the chart, temporary tables of the same name,
// SET timestamp), the evidence counter with several stations, and the
// window's balance compared with the server's over generated postings.

#include "ledger/entries/LedgerLines.h"
#include "ledger/entries/tests/LedgerServerFixture.h"

#include <QRandomGenerator>

#include <thread>

using namespace Qt::StringLiterals;

namespace {
// Adds to the fixture one compact view of a saved posting; everything else the tests need comes
// from LedgerServer.
class PostingServer : public LedgerServer {
protected:
    // Writes each line as "*|100 WN -50 k4 s0 p0 nowak": account, side, amount, kind, status,
    // off-balance mark, author. The cast to DOUBLE drops trailing zeros, and sorting by lp relies
    // on the distinct positions that lines() hands out.
    QString postingLines(const QString &posting)
    {
        return probe(u"SELECT GROUP_CONCAT(CONCAT(konto, IF(stronaWN, ' WN ', ' MA '), CAST(kwota AS DOUBLE), ' k', rodzaj_fk, ' s', status, "
                     "' p', pozabilans, ' ', uid) ORDER BY lp SEPARATOR ', ') FROM zapisy WHERE idnoper = '%1'"_s.arg(posting));
    }
};
}   // namespace

// Each case is saved under a key of its own, so the count after it sees that case's lines alone:
// all of them when saved, 0 when refused.
TEST_F(PostingServer, APostingIsSavedOnlyBalancedAndWhole)
{
    auto nowak = station(u"N"_s);
    // The balance is judged in cents: 100.004 against 100.00 rounds to no difference, 100.01 does
    // not. Kind 1 is kept apart, so 100 against 95 passes while the normal lines give 7 and 7, but
    // kind 0 is summed with the normal ones and 10 against 9 is refused. The 500 on *|990 is left
    // out by the chart's mark. The storno lines are sent with kind 3 and come back as kind 4.
    const struct {
        const char *what;
        QStringList lines;
        bool saved;
    } cases[] = {
        {"balanced", {u"*|100:WN:100.00"_s, u"*|201:MA:100.00"_s}, true},
        {"program-written 4 decimals", {u"*|100:WN:100.00"_s, u"*|201:MA:100.004"_s}, true},
        {"one cent off", {u"*|100:WN:100.00"_s, u"*|201:MA:100.01"_s}, false},
        {"opening balance off by 5 warns only", {u"*|100:WN:100:1"_s, u"*|201:MA:95:1"_s, u"*|100:WN:7"_s, u"*|401:MA:7"_s}, true},
        {"kind 0 counts with the normal lines", {u"*|100:WN:10:0"_s, u"*|201:MA:9"_s}, false},
        {"off-balance line leaves the balance", {u"*|100:WN:10"_s, u"*|201:MA:10"_s, u"*|990:WN:500"_s}, true},
        {"storno lines balance too", {u"*|100:WN:-50"_s, u"*|201:MA:-50"_s}, true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Numbers start at 1, so the storno case, seventh in the table, is {DEK-7}, the key read
        // after the loop. A case put in before it would shift that number.
        const QString posting = u"{DEK-%1}"_s.arg(++n);
        const QString refused = save(*nowak, posting, lines(c.lines));
        EXPECT_EQ(refused.isEmpty(), c.saved) << refused.toStdString();
        if (!c.saved) {
            // Compared with the window's own constant, which holds the server's wording and the
            // program's together.
            EXPECT_TRUE(refused.contains(TLedgerLines::UnbalancedMessage)) << refused.toStdString();
        }
        EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy WHERE idnoper = '%1'"_s.arg(posting)),
                  QString::number(c.saved ? c.lines.size() : 0));
    }
    // The kind follows the sign, the author is the session's person, the
    // off-balance mark the chart's (a line cannot claim it to leave the balance).
    EXPECT_EQ(postingLines(u"{DEK-7}"_s), u"*|100 WN -50 k4 s0 p0 nowak, *|201 MA -50 k4 s0 p0 nowak"_s);
    EXPECT_EQ(save(*nowak, u"{DEK-9}"_s,
                   u"[{\"konto\":\"*|100\",\"stronaWN\":1,\"kwota\":\"10\",\"pozabilans\":1,\"rodzaj_fk\":3,\"data_dowodu\":\"2026-03-01\"},"
                   "{\"konto\":\"*|201\",\"stronaWN\":0,\"kwota\":\"9\",\"rodzaj_fk\":3,\"data_dowodu\":\"2026-03-01\"}]"_s)
                  .contains(TLedgerLines::UnbalancedMessage),
              true);
}

// A posting belongs to a document when its key is the document's GUID, so the opng row must exist
// before the first save.
TEST_F(PostingServer, SavingWritesThePostingDateToTheDocumentAndAnEmptyPostingClearsIt)
{
    conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw) VALUES ('{DOK-1}', 1, 'FV 1', '2026-03-05')"_s);
    auto nowak = station(u"N"_s);
    // The lines balance over two dates, 5 and 12 March. The document gets the 12th, not the date
    // of the first line.
    EXPECT_EQ(save(*nowak, u"{DOK-1}"_s, lines({u"*|100:WN:10:3:2026-03-05"_s, u"*|201:MA:10:3:2026-03-12"_s})), QString());
    EXPECT_EQ(probe(u"SELECT CONCAT(datadekretacji, ' ', zaksiegowana) FROM opng WHERE GUID = '{DOK-1}'"_s), u"2026-03-12 1"_s);
    // An unbalanced save leaves the document and the lines as they were.
    EXPECT_FALSE(save(*nowak, u"{DOK-1}"_s, lines({u"*|100:WN:10"_s})).isEmpty());
    // These are the two lines of the first save. A save that removed the old lines and was then
    // refused without undoing it would leave fewer.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy WHERE idnoper = '{DOK-1}'"_s), u"2"_s);
    // An empty list is not an unbalanced posting: it is accepted, takes the posting off the
    // document, clears its date and sets its mark back to 0.
    EXPECT_EQ(save(*nowak, u"{DOK-1}"_s, u"[]"_s), QString());
    // CONCAT with a NULL is NULL as a whole, so without IFNULL the mark next to the cleared date
    // would be lost.
    EXPECT_EQ(probe(u"SELECT CONCAT(IFNULL(datadekretacji, 'NULL'), ' ', zaksiegowana) FROM opng WHERE GUID = '{DOK-1}'"_s),
              u"NULL 0"_s);
    // The document's posting mark is the save's only: a plain statement is refused.
    EXPECT_FALSE(refusal(*nowak, u"UPDATE opng SET datadekretacji = '2026-03-01' WHERE GUID = '{DOK-1}'"_s).isEmpty());
}

// The save procedure is left aside here: each statement goes straight to the tables and meets the
// guard alone. The temporary tables made below hide the real ones of the same name within the
// session and have a single column x, so a guard that read them would fail even on the cases meant
// to pass.
TEST_F(PostingServer, PlainStatementsMeetTheSameRules)
{
    // One posted and one temporary line, both written by the owner's account, so neither of them
    // is W's own.
    ownerLine(u"{POSTED}"_s, u"{P-1}"_s, u"*|100"_s, 1, u"10"_s, u"2026-03-02"_s, 1);
    ownerLine(u"{TEMP}"_s, u"{P-2}"_s, u"*|100"_s, 1, u"10"_s, u"2026-03-02"_s, 0);
    auto nowak = station(u"N"_s);
    auto wrona = station(u"W"_s);   // enters postings only
    // Connected with the program's account but with no log-on row, which makes it a session of
    // nobody.
    auto anon = station(QString());
    // Temporary tables of the names the guard reads stand in for nothing.
    for (const char *t : {"plankont", "lata_obrachunkowe", "grupy_osob", "_zapisy_roads", "erp_obj_counters"})
        nowak->ExecuteDirect(u"CREATE TEMPORARY TABLE %1 (x INT)"_s.arg(QString::fromLatin1(t)));
    // The first arg() fills the account and the date, the next three the status, the correction
    // mark and its date. The last one goes in as raw SQL, hence NULL bare and a real date with its
    // quotes.
    const QString insert = u"INSERT INTO zapisy (GUID, idnoper, konto, stronaWN, kwota, rok, data_dowodu, status, "
                           "Czy_Korekta, data_korekty) VALUES (UUID(), '{X}', '%1', 1, 5, 2026, '%2', %3, %4, %5)"_s;
    // The cases run in this order on the same tables, so what a passing one writes stays for those
    // after it. For a correction data_korekty is checked in place of data_dowodu: a February
    // document corrected on 3 March passes, one corrected on 11 February does not. The same kind
    // of change to {TEMP} is refused to W, with level 2, and allowed to N, with level 4.
    const struct {
        const char *what;
        TSQLConnection *c;
        QString sql;
        QString message;   // empty: passes
    } cases[] = {
        {"no session", anon.get(), insert.arg(u"*|100"_s, u"2026-03-02"_s).arg(0).arg(0).arg(u"NULL"_s), u"sesji"_s},
        {"open month", nowak.get(), insert.arg(u"*|100"_s, u"2026-03-02"_s).arg(0).arg(0).arg(u"NULL"_s), QString()},
        {"posted at once", nowak.get(), insert.arg(u"*|100"_s, u"2026-03-02"_s).arg(1).arg(0).arg(u"NULL"_s), u"tymczasowy"_s},
        {"closed month", nowak.get(), insert.arg(u"*|100"_s, u"2026-02-10"_s).arg(0).arg(0).arg(u"NULL"_s), u"okresie obrachunkowym"_s},
        {"past the open months", nowak.get(), insert.arg(u"*|100"_s, u"2026-05-01"_s).arg(0).arg(0).arg(u"NULL"_s), u"okresie obrachunkowym"_s},
        {"correction into an open month", nowak.get(), insert.arg(u"*|100"_s, u"2026-02-10"_s).arg(0).arg(1).arg(u"'2026-03-03'"_s), QString()},
        {"correction into a closed month", nowak.get(), insert.arg(u"*|100"_s, u"2026-02-10"_s).arg(0).arg(1).arg(u"'2026-02-11'"_s), u"okresie obrachunkowym"_s},
        {"another year's date", nowak.get(), insert.arg(u"*|100"_s, u"2025-12-31"_s).arg(0).arg(0).arg(u"NULL"_s), u"roku obrachunkowym"_s},
        {"synthetic account", nowak.get(), insert.arg(u"*|4"_s, u"2026-03-02"_s).arg(0).arg(0).arg(u"NULL"_s), u"analitycznego"_s},
        {"unknown account", nowak.get(), insert.arg(u"*|777"_s, u"2026-03-02"_s).arg(0).arg(0).arg(u"NULL"_s), u"konto"_s},
        {"account of another group", nowak.get(), insert.arg(u"*|300"_s, u"2026-03-02"_s).arg(0).arg(0).arg(u"NULL"_s), u"uprawnień"_s},
        {"account without a group is ALL", nowak.get(), insert.arg(u"*|201"_s, u"2026-03-02"_s).arg(0).arg(0).arg(u"NULL"_s), QString()},
        {"post a line by hand", nowak.get(), u"UPDATE zapisy SET status = 1 WHERE GUID = '{TEMP}'"_s, u"tymczasowy"_s},
        {"number a line by hand", nowak.get(), u"UPDATE zapisy SET nr_dekretu = 5 WHERE GUID = '{TEMP}'"_s, u"tymczasowy"_s},
        {"change a posted line", nowak.get(), u"UPDATE zapisy SET kwota = 11 WHERE GUID = '{POSTED}'"_s, u"nie podlega zmianom"_s},
        {"unpost a line", nowak.get(), u"UPDATE zapisy SET status = 0 WHERE GUID = '{POSTED}'"_s, u"nie podlega zmianom"_s},
        {"delete a posted line", nowak.get(), u"DELETE FROM zapisy WHERE GUID = '{POSTED}'"_s, u"nie podlega usunięciu"_s},
        {"move a temporary line into a closed month", nowak.get(), u"UPDATE zapisy SET data_dowodu = '2026-02-01' WHERE GUID = '{TEMP}'"_s, u"okresie obrachunkowym"_s},
        {"entering person changes another's line", wrona.get(), u"UPDATE zapisy SET kwota = 1 WHERE GUID = '{TEMP}'"_s, u"zapisyfk|poziom"_s},
        {"entering person deletes another's line", wrona.get(), u"DELETE FROM zapisy WHERE GUID = '{TEMP}'"_s, u"zapisyfk|poziom"_s},
        {"reopen a closed month", wrona.get(), u"UPDATE lata_obrachunkowe SET datazamkniecia = '2026-01-31' WHERE idn = 2026"_s, u"zamknięcie okresu"_s},
        {"open more months", wrona.get(), u"UPDATE lata_obrachunkowe SET miesiace_otwarte = 12 WHERE idn = 2026"_s, u"zamknięcie okresu"_s},
        {"change a temporary line", nowak.get(), u"UPDATE zapisy SET kwota = 12 WHERE GUID = '{TEMP}'"_s, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString r = refusal(*c.c, c.sql);
        if (c.message.isEmpty()) {
            EXPECT_EQ(r, QString());
        } else {
            // A fragment of the message is enough, but it must be the right one: a statement
            // refused for another reason fails the case.
            EXPECT_TRUE(r.contains(c.message, Qt::CaseInsensitive)) << r.toStdString();
        }
    }
    // A message alone would not show that nothing was written. After the attempts to change,
    // unpost and delete it, the line still has its amount of 10 and status 1.
    EXPECT_EQ(probe(u"SELECT CONCAT(CAST(kwota AS DOUBLE), ' ', status) FROM zapisy WHERE GUID = '{POSTED}'"_s), u"10 1"_s);
    // Neither of W's updates of the year moved the closing date.
    EXPECT_EQ(probe(u"SELECT datazamkniecia FROM lata_obrachunkowe"_s), u"2026-02-28"_s);
    // The author written is the person's login, whatever the station sent.
    EXPECT_EQ(refusal(*wrona, u"INSERT INTO zapisy (GUID, idnoper, konto, stronaWN, kwota, rok, data_dowodu, uid) VALUES "
                              "('{W1}', '{W}', '*|100', 1, 5, 2026, '2026-03-02', 'nowak')"_s),
              QString());
    // The insert sent 'nowak' over W's connection, and the row carries 'wrona'.
    EXPECT_EQ(probe(u"SELECT uid FROM zapisy WHERE GUID = '{W1}'"_s), u"wrona"_s);
}

// SetUp empties the counters, so the count starts at 1, and four stations taking 15 numbers each
// must get exactly 1 to 60 between them.
TEST_F(PostingServer, TheEvidenceCounterGivesEachNumberOnceToSeveralStations)
{
    constexpr int Stations = 4, Each = 15;
    // One inner vector per station, created before the threads start. Each thread appends to its
    // own, so no lock is needed.
    std::vector<std::vector<int>> got(Stations);
    std::vector<std::thread> threads;
    std::vector<std::unique_ptr<TSQLConnection>> conns;
    // All stations log on from the main thread, because station() writes through the shared conn.
    for (int s = 0; s < Stations; ++s)
        conns.push_back(station(u"N"_s));
    for (int s = 0; s < Stations; ++s)
        threads.emplace_back([&, s] {
            for (int i = 0; i < Each; ++i) {
                conns[size_t(s)]->ExecuteDirect(
                    u"CALL erp_obj_counters_GetNumber('', @_Numer, 'nrwewn', 104, 0, '0', '0', '', 2026, 3, 0)"_s);
                // The number comes back in a session variable, which belongs to one connection; it
                // has to be read over the same one that made the call.
                auto r = conns[size_t(s)]->ExecuteQuery(u"select @_Numer as nr"_s);
                got[size_t(s)].push_back(VarToStr(r->Value(0, 0)).toInt());
            }
        });
    for (auto &t : threads)
        t.join();
    // Which station got which number depends on timing, so the lists are merged and sorted first.
    // Position i must then hold i + 1: a repeat or a gap shifts everything after it, and ASSERT
    // stops at the first such place.
    std::vector<int> all;
    for (const auto &g : got)
        all.insert(all.end(), g.begin(), g.end());
    std::sort(all.begin(), all.end());
    for (int i = 0; i < Stations * Each; ++i)
        ASSERT_EQ(all[size_t(i)], i + 1) << "no number twice, none skipped";
    // Another month starts its own count; inside an open transaction no
    // number is given (a rollback would hand it out again).
    auto nowak = station(u"N"_s);
    // Only the month differs from the calls above, 4 in place of 3, and the answer is 1 although
    // March has reached 60.
    nowak->ExecuteDirect(u"CALL erp_obj_counters_GetNumber('', @_Numer, 'nrwewn', 104, 0, '0', '0', '', 2026, 4, 0)"_s);
    EXPECT_EQ(VarToStr(nowak->ExecuteQuery(u"select @_Numer as nr"_s)->Value(0, 0)), u"1"_s);
    nowak->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_TRUE(refusal(*nowak, u"CALL erp_obj_counters_GetNumber('', @_Numer, 'nrwewn', 104, 0, '0', '0', '', 2026, 4, 0)"_s)
                    .contains(u"transakcji"_s));
    nowak->ExecuteDirect(u"ROLLBACK"_s);
    // Needs no server: the number is padded to four digits after the year and month.
    EXPECT_EQ(TLedgerLines::PostingNumber(QDate(2026, 3, 15), 7), u"2026/03/0007"_s);
}

// The window's balance (running sums rounded after each line) against the
// server's refusal, over generated postings of 2..6 lines.
TEST_F(PostingServer, TheWindowsBalanceIsTheServers)
{
    auto nowak = station(u"N"_s);
    // A fixed seed gives the same 60 postings in every run, so a disagreement can be repeated.
    QRandomGenerator rnd(20261229);
    const QStringList accounts = {u"*|100"_s, u"*|201"_s, u"*|401"_s, u"*|990"_s};
    int disagreements = 0;
    for (int n = 0; n < 60; ++n) {
        QList<TBalanceLine> client;
        QStringList wanted;
        // bounded(5) gives 0 to 4, hence 2 to 6 lines.
        const int count = 2 + int(rnd.bounded(5));
        Currency total;
        for (int i = 0; i < count; ++i) {
            TBalanceLine l;
            // The first line is put on the WN side, which gives the closing line at the end
            // something to balance.
            l.SideWN = i == 0 || rnd.bounded(2) == 0;
            const int account = int(rnd.bounded(accounts.size()));
            // Index 3 is *|990, the one account of the four that the chart marks off the balance.
            // The flag has to follow it, as the server takes the mark from the chart and not from
            // the line.
            l.OffBalance = account == 3;
            l.Kind = rnd.bounded(6) == 0 ? ekBO : ekNOR;
            // Mostly cents; now and then a program-written fourth decimal.
            int64_t raw = (1 + int64_t(rnd.bounded(50000))) * 100 + (rnd.bounded(4) == 0 ? int64_t(rnd.bounded(100)) : 0);
            // About half of the postings get such a closing line. Random amounts alone would
            // hardly ever balance, and the comparison would then see little but refusals.
            if (i == count - 1 && rnd.bounded(2) == 0) {
                // A closing line that balances the normal lines, off by 0..2 cents now and then.
                l.SideWN = false;
                l.Kind = ekNOR;
                l.OffBalance = false;
                const TPostingBalance b = TLedgerLines::ComputeBalance(client);
                // Raw units are ten-thousandths, so 100 is a cent. The difference is missed by 0,
                // 1 or 2 steps of either 0.01 or 0.0003: one step of the first breaks the balance,
                // while the second stays below what rounding to cents can see.
                raw = (b.WN - b.MA).Raw() + int64_t(rnd.bounded(3)) * (rnd.bounded(2) ? 100 : 3);
                // If MA already exceeds WN, the closing amount would be zero or negative; it
                // becomes 0.01, and the posting stays unbalanced.
                if (raw <= 0)
                    raw = 100;
            }
            l.Amount = Currency::FromRaw(raw);
            client << l;
            // Writes the line in the form lines() reads, with a point for the decimal comma. The
            // closing line may have drawn index 3 before its off-balance flag was cleared; it goes
            // to *|100 then, or the chart would take it out of the server's balance.
            wanted << u"%1:%2:%3:%4"_s.arg(l.OffBalance ? accounts[3] : accounts[account == 3 ? 0 : account],
                                         l.SideWN ? u"WN"_s : u"MA"_s, l.Amount.ToString().replace(u',', u'.'))
                        .arg(l.Kind);
            total = total + l.Amount;
        }
        const bool windowSays = TLedgerLines::ComputeBalance(client).Balanced();
        const QString posting = u"{GEN-%1}"_s.arg(n);
        // Saved under a new key each time. N may post to all four accounts and the default date
        // lies in an open month, which leaves the balance as the ground for a refusal.
        const bool serverSaved = save(*nowak, posting, lines(wanted)).isEmpty();
        if (windowSays != serverSaved) {
            ++disagreements;
            // Prints the posting's lines and lets the loop go on, so one run shows every
            // disagreement.
            ADD_FAILURE() << wanted.join(u", "_s).toStdString();
        }
    }
    EXPECT_EQ(disagreements, 0);
}

// Calls the routine that sets a document's mark from its lines, first with none present, then with
// one.
TEST_F(PostingServer, ThePostedMarkIsCountedFromTheLines)
{
    // The document starts with an account in kontofk but has no lines.
    conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, kontofk) VALUES ('{DOK-5}', 1, 'FV 5', "
                        "'2026-03-05', '*|201')"_s);
    auto nowak = station(u"N"_s);
    auto wrona = station(u"W"_s);
    // The open %1 is the digit that ends the operation's name; the calls below fill it with 0, 2
    // and 9.
    const QString call = u"CALL fk_update_zaksiegowana('OperToUpdateZaksiegowanaSQL%1', '{DOK-5}', '1', '', '', '')"_s;
    EXPECT_EQ(refusal(*nowak, call.arg(0)), QString());
    // Without lines the mark is 0, and the account written above has been cleared as well.
    EXPECT_EQ(probe(u"SELECT CONCAT(zaksiegowana, '|', kontofk) FROM opng WHERE GUID = '{DOK-5}'"_s), u"0|"_s);
    // A single WN line with no counterpart is enough: the mark says that lines exist, not that
    // they balance.
    conn->ExecuteDirect(u"INSERT INTO zapisy (GUID, idnoper, konto, stronaWN, kwota, rok, data_dowodu) VALUES "
                        "('{M1}', '{DOK-5}', '*|100', 1, 5, 2026, '2026-03-07')"_s);
    EXPECT_EQ(refusal(*nowak, call.arg(0)), QString());
    EXPECT_EQ(refusal(*nowak, call.arg(2)), QString());
    // Read after both operations, 0 and 2, so the second must not spoil the first's result. The
    // date is the line's own, 7 March.
    EXPECT_EQ(probe(u"SELECT CONCAT(zaksiegowana, '|', datadekretacji) FROM opng WHERE GUID = '{DOK-5}'"_s), u"1|2026-03-07"_s);
    // The road to the marks is the routine's only: closed after it, also when
    // it is refused.
    EXPECT_FALSE(refusal(*wrona, call.arg(9)).isEmpty());
    // N has just used the routine with success, yet the same session can't set the mark by a plain
    // update afterwards.
    EXPECT_FALSE(refusal(*nowak, u"UPDATE opng SET zaksiegowana = 0 WHERE GUID = '{DOK-5}'"_s).isEmpty());
    // Zero rows after both the accepted calls and the refused one: none of them leaves a road open
    // behind it.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM `%1_auth`._opng_mark_roads"_s.arg(Db().Name())), u"0"_s);
}
