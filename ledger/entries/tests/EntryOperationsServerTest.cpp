// The operations on many lines against the real server, as the program's
// own database account: posting temporary lines (an unbalanced posting
// refused whole), closing a period (the journal's order and numbers, the
// checks, several stations at once, a killed run), and cloning a posting
// (storno, the target month's rules).

#include "ledger/entries/tests/LedgerServerFixture.h"

#include <thread>

using namespace Qt::StringLiterals;

namespace {
// Inherits the year, the chart and the stations from LedgerServer and adds two shorthands that
// read one closing from both sides: the row the procedure answers, and the numbers it left in the
// lines.
class EntryOperations : public LedgerServer {
protected:
    // Joins the four columns of the answer's first row with '|': a code, a message, the count of
    // postings and the count of lines. "0||3|6" thus means passed without a message, three
    // postings, six lines. The code decides, not the message, as "0|Brak zapisów w podanym
    // okresie!|1|1" below is a passed closing. A server error is not turned into text here; it
    // leaves as an Exception.
    QString close(TSQLConnection &c, const QString &date, const QString &action = u"ZAMKNIJ"_s)
    {
        auto r = c.ExecuteQuery(u"CALL fk_zamknij_okres(2026, '%1', '%2')"_s.arg(date, action));
        return u"%1|%2|%3|%4"_s.arg(VarToStr(r->Value(0, 0)), VarToStr(r->Value(0, 1)), VarToStr(r->Value(0, 2)),
                                    VarToStr(r->Value(0, 3)));
    }
    // Shows every closed line as GUID=posting number/line number in one string, so a single
    // comparison covers both numbers and the order. With no closed line GROUP_CONCAT has nothing
    // to join and the tests compare with an empty QString.
    QString numbers()
    {
        // GUID as the second sort key keeps the string the same from run to run even if two lines
        // should share a line number.
        return probe(u"SELECT GROUP_CONCAT(CONCAT(GUID, '=', nr_dekretu, '/', nr_pozycji) ORDER BY nr_pozycji, GUID SEPARATOR ' ') "
                     "FROM zapisy WHERE status = 2"_s);
    }
};
}   // namespace

TEST_F(EntryOperations, PostingRefusesAnUnbalancedPostingWhole)
{
    // The last argument, 0, makes the lines temporary; without it ownerLine would write them as
    // already posted. {A} has 10 on both sides on 2 March, {B} has 10 WN and no MA on 3 March.
    ownerLine(u"{A1}"_s, u"{A}"_s, u"*|100"_s, 1, u"10"_s, u"2026-03-02"_s, 0);
    ownerLine(u"{A2}"_s, u"{A}"_s, u"*|201"_s, 0, u"10"_s, u"2026-03-02"_s, 0);
    ownerLine(u"{B1}"_s, u"{B}"_s, u"*|100"_s, 1, u"10"_s, u"2026-03-03"_s, 0);
    auto nowak = station(u"N"_s);
    // Moves the session's clock to eleven hours behind UTC, so that a posting time taken from it
    // would miss the five-minute limit checked at the end on a server in an ordinary zone.
    nowak->ExecuteDirect(u"SET time_zone = '-11:00'"_s);
    // A range up to 31 March takes in {A} and {B} together. {B} alone spoils the balance, yet the
    // count below must be 0: the balanced {A} is not posted on its own either.
    EXPECT_TRUE(refusal(*nowak, u"CALL fk_ksieguj('WSZYSTKIE', '', '2026-03-31', 2026, '')"_s).contains(u"nie bilansuje"_s));
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy WHERE status = 1"_s), u"0"_s);
    // The same call ending on 2 March leaves {B} outside the range, so 10 WN stands against 10 MA
    // and {A} passes.
    EXPECT_EQ(refusal(*nowak, u"CALL fk_ksieguj('WSZYSTKIE', '', '2026-03-02', 2026, '')"_s), QString());
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(GUID ORDER BY GUID) FROM zapisy WHERE status = 1"_s), u"{A1},{A2}"_s);
    // The posting time is the server's clock in its own zone, not the session's.
    EXPECT_EQ(probe(u"SELECT ABS(TIMESTAMPDIFF(MINUTE, MIN(data_ksiegowania), NOW())) < 5 FROM zapisy WHERE status = 1"_s), u"1"_s);
}

// The lines are written in an order that differs from the journal's, so the numbers expected below
// can't come from the order of entry.
TEST_F(EntryOperations, ClosingNumbersTheJournalInItsOrderAndContinues)
{
    // Two postings on one date: the smaller kind first, then the smaller key.
    ownerLine(u"{N1}"_s, u"{P-B}"_s, u"*|100"_s, 1, u"10"_s, u"2026-03-05"_s, 1, 3);
    ownerLine(u"{N2}"_s, u"{P-B}"_s, u"*|201"_s, 0, u"10"_s, u"2026-03-05"_s, 1, 3);
    // Written after {P-B} but with kind 1, so it takes number 1. The two postings of kind 3 are
    // then settled by their keys: {P-A} gets 2 and {P-B} gets 3.
    ownerLine(u"{B1}"_s, u"{P-C}"_s, u"*|100"_s, 1, u"20"_s, u"2026-03-05"_s, 1, 1);
    ownerLine(u"{B2}"_s, u"{P-C}"_s, u"*|201"_s, 0, u"20"_s, u"2026-03-05"_s, 1, 1);
    ownerLine(u"{A1}"_s, u"{P-A}"_s, u"*|100"_s, 1, u"5"_s, u"2026-03-05"_s, 1, 3);
    ownerLine(u"{A2}"_s, u"{P-A}"_s, u"*|201"_s, 0, u"5"_s, u"2026-03-05"_s, 1, 3);
    // Dated in April, past the first closing date: this posting is missing from the 3|6 of March
    // and is left for the second closing.
    ownerLine(u"{L1}"_s, u"{P-L}"_s, u"*|100"_s, 1, u"1"_s, u"2026-04-02"_s, 1, 3);
    ownerLine(u"{L2}"_s, u"{P-L}"_s, u"*|201"_s, 0, u"1"_s, u"2026-04-02"_s, 1, 3);
    auto nowak = station(u"N"_s);
    // SPRAWDZ answers the very row that ZAMKNIJ gives two lines below, so the answer can't tell a
    // check from a closing; the empty numbers() after it does.
    EXPECT_EQ(close(*nowak, u"2026-03-31"_s, u"SPRAWDZ"_s), u"0||3|6"_s);
    EXPECT_EQ(numbers(), QString()) << "a check writes nothing";
    EXPECT_EQ(close(*nowak, u"2026-03-31"_s), u"0||3|6"_s);
    // The first number counts postings, the second counts lines and runs on across postings
    // instead of starting again: {A1} is 2/3, the first line of posting 2 but the third line of
    // the journal.
    EXPECT_EQ(numbers(), u"{B1}=1/1 {B2}=1/2 {A1}=2/3 {A2}=2/4 {N1}=3/5 {N2}=3/6"_s);
    EXPECT_EQ(probe(u"SELECT datazamkniecia FROM lata_obrachunkowe"_s), u"2026-03-31"_s);
    // An earlier date is refused, the same date passes (nothing left to close).
    EXPECT_TRUE(close(*nowak, u"2026-03-30"_s).contains(u"mniejsza niż data"_s));
    // Here the code is 1 and both counts are 0. It differs from the refusal of an earlier date by
    // its message, so the text is compared whole.
    EXPECT_EQ(close(*nowak, u"2026-03-31"_s), u"1|Brak dekretów w podanym okresie|0|0"_s);
    // The next closing continues the numbers; closed lines are never changed again.
    EXPECT_EQ(close(*nowak, u"2026-04-30"_s), u"0||1|2"_s);
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(nr_dekretu, '/', nr_pozycji) ORDER BY GUID) FROM zapisy WHERE idnoper = '{P-L}'"_s),
              u"4/7,4/8"_s);
    EXPECT_TRUE(refusal(*nowak, u"UPDATE zapisy SET nr_dekretu = 1 WHERE GUID = '{L1}'"_s).contains(u"nie podlega zmianom"_s));
    // The months closed are closed for new lines too.
    EXPECT_TRUE(refusal(*nowak, u"INSERT INTO zapisy (GUID, idnoper, konto, stronaWN, kwota, rok, data_dowodu) VALUES "
                                "(UUID(), '{X}', '*|100', 1, 5, 2026, '2026-04-30')"_s)
                    .contains(u"okresie obrachunkowym"_s));
}

// Puts one obstacle after another in the way of a closing. The first closing, to 10 March, goes
// through; the later ones aim at 31 March and must leave the year's date at the 10th.
TEST_F(EntryOperations, ClosingChecksBeforeItNumbers)
{
    auto nowak = station(u"N"_s);
    // The trailing arguments are status 1, kind 3 and the off-balance mark 1, matching the chart's
    // mark for this account.
    ownerLine(u"{OFF}"_s, u"{P-O}"_s, u"*|990"_s, 1, u"10"_s, u"2026-03-05"_s, 1, 3, 1);
    // Only off-balance lines: nothing to balance, they close like any other.
    EXPECT_EQ(close(*nowak, u"2026-03-10"_s), u"0|Brak zapisów w podanym okresie!|1|1"_s);
    ownerLine(u"{T}"_s, u"{P-T}"_s, u"*|100"_s, 1, u"10"_s, u"2026-03-20"_s, 0);
    // {T} is temporary and also lacks its MA side. The answer names the temporary posting, with
    // their number in brackets, so this check comes before the balance.
    EXPECT_TRUE(close(*nowak, u"2026-03-31"_s).contains(u"Podany okres zawiera dekrety (1)"_s));
    // Takes the temporary line away through the owner's connection; otherwise the next attempt
    // would stop at the same check and not reach the balance.
    conn->ExecuteDirect(u"DELETE FROM zapisy WHERE GUID = '{T}'"_s);
    ownerLine(u"{U}"_s, u"{P-U}"_s, u"*|100"_s, 1, u"10.5"_s, u"2026-03-20"_s, 1);
    // The balance is MA less WN: 0 - 10.5 = -10.5, written with a comma and six decimals.
    EXPECT_TRUE(close(*nowak, u"2026-03-31"_s).contains(u"Podany okres nie bilansuje się (Saldo = -10,500000)."_s));
    EXPECT_EQ(probe(u"SELECT datazamkniecia FROM lata_obrachunkowe"_s), u"2026-03-10"_s);
    auto wrona = station(u"W"_s);
    // SetUp gives W no closing right. This refusal comes as a server error and not as an answer
    // row, hence refusal() in place of close().
    EXPECT_TRUE(refusal(*wrona, u"CALL fk_zamknij_okres(2026, '2026-03-31', 'ZAMKNIJ')"_s).contains(u"zamkniecieokresu"_s));
}

// The dates are 1 March plus seq modulo 30 days, so they run from 1 to 30 March and the closing to
// the 31st covers all 400 postings, whichever station gets there first.
TEST_F(EntryOperations, StationsClosingAtOnceNumberOneAfterTheOther)
{
    // 400 postings of two lines over March; four stations close at once to
    // dates in March: every line numbered once, no number twice or skipped.
    conn->ExecuteDirect(u"INSERT INTO zapisy (GUID, idnoper, lp, konto, stronaWN, kwota, rok, status, data_dowodu, rodzaj_fk) "
                        "SELECT CONCAT('{L', s.seq, '-', w.seq, '}'), CONCAT('{P', LPAD(s.seq, 4, '0'), '}'), w.seq, "
                        "IF(w.seq = 1, '*|100', '*|201'), w.seq = 1, 10, 2026, 1, '2026-03-01' + INTERVAL (s.seq % 30) DAY, 3 "
                        "FROM seq_1_to_400 s JOIN seq_1_to_2 w"_s);
    // Opened before any thread starts: station() writes the log-on through the shared conn, while
    // each thread later talks over its own connection.
    std::vector<std::unique_ptr<TSQLConnection>> conns;
    for (int i = 0; i < 4; ++i)
        conns.push_back(station(u"N"_s));
    std::vector<std::thread> threads;
    // Sized in advance, so each thread writes to its own element and the vector never grows under
    // them; this is why no lock is needed.
    std::vector<QString> results(4);
    // The dates are out of order on purpose of the check: a station that comes after a later
    // closing gets a refusal text for its earlier date. That is a valid result, so below only
    // deadlocks count as failures.
    const QStringList dates = {u"2026-03-10"_s, u"2026-03-20"_s, u"2026-03-31"_s, u"2026-03-15"_s};
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] {
            // An exception that left the thread's function would end the whole program. Its text
            // goes into results, where the search for "Deadlock" can find it.
            try {
                results[size_t(i)] = close(*conns[size_t(i)], dates[i]);
            } catch (const Exception &e) {
                results[size_t(i)] = e.Message();
            }
        });
    for (auto &t : threads)
        t.join();
    for (const QString &r : results)
        EXPECT_FALSE(r.contains(u"Deadlock"_s, Qt::CaseInsensitive)) << r.toStdString();
    // 800 lines with 800 distinct numbers between 1 and 800 leave no room for a gap or a repeat;
    // 400 as the highest posting number says the same of the postings.
    EXPECT_EQ(probe(u"SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT nr_pozycji), ' ', MIN(nr_pozycji), ' ', MAX(nr_pozycji), ' ', "
                    "MAX(nr_dekretu)) FROM zapisy WHERE status = 2"_s),
              u"800 800 1 800 400"_s);
    // The journal order holds across the runs: numbers grow with the date.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy a JOIN zapisy b ON a.data_dowodu < b.data_dowodu AND a.nr_pozycji > b.nr_pozycji"_s),
              u"0"_s);
}

// The kill may come before, during or after the closing's work, so the test does not expect one
// outcome. It accepts all or nothing, and requires the lines and the year's date to agree.
TEST_F(EntryOperations, AKilledClosingLeavesThePeriodAsItWas)
{
    // 30000 postings of two lines make 60000 lines, work enough for the kill to have something to
    // interrupt.
    conn->ExecuteDirect(u"INSERT INTO zapisy (GUID, idnoper, lp, konto, stronaWN, kwota, rok, status, data_dowodu, rodzaj_fk) "
                        "SELECT CONCAT('{K', s.seq, '-', w.seq, '}'), CONCAT('{Q', s.seq, '}'), w.seq, "
                        "IF(w.seq = 1, '*|100', '*|201'), w.seq = 1, 10, 2026, 1, '2026-03-05', 3 "
                        "FROM seq_1_to_30000 s JOIN seq_1_to_2 w"_s);
    auto nowak = station(u"N"_s);
    // Read before the thread starts, because the connection is then busy with its CALL.
    const uint64_t id = nowak->ConnectionId();
    std::thread killer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        try {
            // Sent over conn, as the station's own connection is waiting for its closing. The main
            // thread leaves conn alone until the join.
            conn->ExecuteDirect(u"KILL %1"_s.arg(id));
        } catch (const Exception &) {
        }
    });
    QString result;
    try {
        result = close(*nowak, u"2026-03-31"_s);
    } catch (const Exception &e) {
        // Kept for the failure message alone; a killed call and a finished one are judged by the
        // table.
        result = e.Message();
    }
    // After the join no KILL can still arrive while the results are read.
    killer.join();
    const QString closed = probe(u"SELECT COUNT(*) FROM zapisy WHERE status = 2"_s);
    EXPECT_TRUE(closed == u"0"_s || closed == u"60000"_s) << closed.toStdString() << " " << result.toStdString();
    // Ties the date to the lines: with 0 closed lines it must not be 31 March, with 60000 it must
    // be. A date moved without its lines, or the reverse, fails here.
    EXPECT_EQ(probe(u"SELECT datazamkniecia = '2026-03-31' FROM lata_obrachunkowe"_s), closed == u"0"_s ? u"0"_s : u"1"_s);
}

TEST_F(EntryOperations, CloningAndStornoGiveATemporaryCopyInAnOpenMonth)
{
    // The source is fully closed and lies in February, a closed month: two lines of kind 3 and an
    // off-balance account's line of kind 0, all with numbers a copy must not take over.
    conn->ExecuteDirect(u"INSERT INTO zapisy (GUID, idnoper, lp, konto, stronaWN, kwota, rok, status, data_dowodu, numer_dok, "
                        "rodzaj_fk, nr_dekretu, nr_pozycji, katcol3, wzordekr) VALUES "
                        "('{S1}', '{SRC}', 1, '*|100', 1, 100, 2026, 2, '2026-02-10', 'PK 7', 3, 4, 9, 5, 'W1'), "
                        "('{S2}', '{SRC}', 2, '*|201', 0, 100, 2026, 2, '2026-02-10', 'PK 7', 3, 4, 10, 0, 'W1'), "
                        "('{S3}', '{SRC}', 3, '*|990', 1, 7, 2026, 2, '2026-02-10', 'PK 7', 0, 4, 11, 0, '')"_s);
    auto nowak = station(u"N"_s);
    // The third argument, 1, asks for a storno. No key is given for the copy, so the procedure
    // makes one and returns it; 38 characters are a GUID of 36 with its two braces.
    auto r = nowak->ExecuteQuery(u"CALL fk_klonuj_dekret('{SRC}', '', 1, '2026-03-15')"_s);
    const QString posting = VarToStr(r->Value(0, 0));
    EXPECT_EQ(posting.size(), 38);
    // A storno keeps the side and turns the sign: 100 WN becomes -100 WN. Kind 3 becomes 4 while
    // kind 0 stays 0, the status and both numbers go back to 0, and the document number gains a
    // '*'. katcol3 and wzordekr are copied as they are.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(konto, IF(stronaWN, ' WN ', ' MA '), CAST(kwota AS DOUBLE), ' k', rodzaj_fk, ' s', "
                    "status, ' n', nr_dekretu, '/', nr_pozycji, ' ', numer_dok, ' ', data_dowodu, ' c', katcol3, ' ', wzordekr, ' ', "
                    "CHAR_LENGTH(GUID)) ORDER BY lp SEPARATOR ', ') FROM zapisy WHERE idnoper = '%1'"_s.arg(posting)),
              u"*|100 WN -100 k4 s0 n0/0 *PK 7 2026-03-15 c5 W1 38, *|201 MA -100 k4 s0 n0/0 *PK 7 2026-03-15 c0 W1 38, "
              "*|990 WN -7 k0 s0 n0/0 *PK 7 2026-03-15 c0  38"_s);
    // A copy into a closed month, or a date of no fiscal year, is refused whole.
    EXPECT_TRUE(refusal(*nowak, u"CALL fk_klonuj_dekret('{SRC}', '', 0, '2026-02-15')"_s).contains(u"okresie obrachunkowym"_s));
    EXPECT_TRUE(refusal(*nowak, u"CALL fk_klonuj_dekret('{SRC}', '', 0, '2030-02-15')"_s).contains(u"roku obrachunkowego"_s));
    // Three source lines and three of the storno: the two refused copies left no line behind.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy"_s), u"6"_s);
    // A stale session table of the old road's name carries nothing into a copy.
    nowak->ExecuteDirect(u"CREATE TEMPORARY TABLE zaptemp SELECT * FROM zapisy LIMIT 0"_s);
    nowak->ExecuteDirect(u"INSERT INTO zaptemp (GUID, idnoper, konto, kwota, rok) VALUES ('{STALE}', '', '*|100', 9, 2026)"_s);
    nowak->ExecuteQuery(u"CALL fk_klonuj_dekret('{SRC}', '{DOK-9}', 0, '2026-03-16')"_s);
    // With the flag 0 the signs stay, so 100 + 100 + 7 = 207 over three lines. The stale row would
    // have made it four lines and 216.
    EXPECT_EQ(probe(u"SELECT CONCAT(COUNT(*), ' ', SUM(kwota)) FROM zapisy WHERE idnoper = '{DOK-9}'"_s), u"3 207.0000"_s);
}
