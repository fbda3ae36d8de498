// The entries register's server side, as the program's own database
// account: who may open a posting for editing, the deletion of a whole
// posting (checked, refused whole, inside a caller's transaction), the
// unbalanced postings of the year, a posting's detail lines and the
// collective PK's working table.

#include "ledger/register/EntriesRegister.h"
#include "ledger/register/ShellDekrety.h"
#include "ledger/register/ShellZapisyKsiegowe.h"

#include "ledger/entries/tests/LedgerServerFixture.h"

#include "db/Field.h"

#include <thread>

using namespace Qt::StringLiterals;

namespace {
// Adds two helpers to the ledger fixture: one writes a small posting, the other flattens the
// unbalanced check into strings, so a test can compare the whole answer, its order included, with
// one joined literal.
class EntriesRegisterServer : public LedgerServer {
protected:
    // Writes a balanced posting of two lines with the same amount, date and status. Their GUIDs
    // are the posting's id with -1 for the debit line (side 1) and -2 for the credit line (side
    // 0). The tests rely on these suffixes to reach a single line, as with {MIXED}-2 or {P}-1.
    void posting(const QString &id, const QString &debit, const QString &credit, const QString &amount,
                 const QString &date = u"2026-03-10"_s, int status = 0)
    {
        ownerLine(id + u"-1"_s, id, debit, 1, amount, date, status);
        ownerLine(id + u"-2"_s, id, credit, 0, amount, date, status);
        // ownerLine is given no line number, so the credit line gets its lp in a separate update.
        conn->ExecuteDirect(u"UPDATE zapisy SET lp = 2 WHERE GUID = '%1-2'"_s.arg(id));
    }
    QStringList unbalanced(TSQLConnection &c)
    {
        QStringList out;
        // The year is fixed at 2026, the year of the dates used here. Four decimals keep a
        // difference of 0.002 visible; two would print it as 0.00.
        for (const TUnbalancedPosting &p : TEntriesRegister(&c).UnbalancedPostings(2026))
            out << u"%1 %2 %3"_s.arg(p.Posting, p.Number, QString::number(p.Difference.ToDouble(), 'f', 4));
        return out;
    }
};
}   // namespace

// A posting may be edited only when no account in it belongs to a group the person lacks. One such
// account is enough to refuse: {HIDDEN} has *|100, which N may see, and *|300, which he may not.
TEST_F(EntriesRegisterServer, EditingNeedsEveryAccountOfThePostingInThePersonsGroups)
{
    posting(u"{OPEN}"_s, u"*|100"_s, u"*|201"_s, u"10"_s);   // groups ALL and none (= ALL)
    posting(u"{HIDDEN}"_s, u"*|100"_s, u"*|300"_s, u"10"_s); // *|300 is group G-X
    // A posting of a single line whose account is not in the chart. The table expects N to be
    // allowed to edit it: a missing chart row does not count as a foreign group.
    ownerLine(u"{NOCHART}"_s, u"{NOCHART}"_s, u"*|777"_s, 1, u"5"_s, u"2026-03-10"_s, 0);
    // Person is who the station is logged in as, Argument the person named in the call (empty: the
    // session's own). N may name himself but gets 0 when he names E. A posting without lines,
    // {NONE}, has no account to object to and gives 1.
    const struct {
        const char *Person, *Posting, *Argument;
        int Ok;
    } cases[] = {{"N", "{OPEN}", "", 1},     {"N", "{HIDDEN}", "", 0},    {"N", "{NOCHART}", "", 1},
                 {"E", "{HIDDEN}", "", 1},   {"N", "{OPEN}", "N", 1},     {"N", "{OPEN}", "E", 0},
                 {"W", "{OPEN}", "", 1},     {"N", "{NONE}", "", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Person) + " " + c.Posting + " " + c.Argument);
        auto station = this->station(QString::fromLatin1(c.Person));
        auto r = station->ExecuteQuery(u"CALL fk_dekretacja('CHECK_UPR', '%1', '%2', '', '')"_s.arg(
            QString::fromLatin1(c.Posting), QString::fromLatin1(c.Argument)));
        EXPECT_EQ(VarToStr(r->Value(0, 0)).toInt(), c.Ok);
        // MayEdit takes no person, so it can be compared with the procedure only in the rows that
        // name none.
        if (*c.Argument == 0) {
            EXPECT_EQ(TEntriesRegister(station.get()).MayEdit(QString::fromLatin1(c.Posting)), c.Ok == 1);
        }
    }
    // Without a logged-in person the procedure raises an error, while MayEdit must answer a plain
    // false to its caller.
    auto nobody = station(QString());
    EXPECT_FALSE(TEntriesRegister(nobody.get()).MayEdit(u"{OPEN}"_s)) << "no session, no editing";
    EXPECT_TRUE(refusal(*nobody, u"CALL fk_dekretacja('CHECK_UPR', '{OPEN}', '', '', '')"_s).contains(u"Brak zalogowanej"_s));
}

TEST_F(EntriesRegisterServer, DeletionTakesTheWholePostingOrNothing)
{
    conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, datadekretacji, zaksiegowana) VALUES "
                        "('{DOK-1}', 1, 'FV 1', '2026-03-10', '2026-03-10', 1)"_s);
    // The posting carries the document's GUID as its idnoper. That shared key is what lets the
    // deletion find the document in opng and clear its posted state.
    posting(u"{DOK-1}"_s, u"*|100"_s, u"*|201"_s, u"10"_s);
    posting(u"{POSTED}"_s, u"*|100"_s, u"*|201"_s, u"10"_s, u"2026-03-10"_s, 1);
    // Status 0 keeps these lines unposted, so the refusal expected below can come only from the
    // February date.
    posting(u"{CLOSEDM}"_s, u"*|100"_s, u"*|201"_s, u"10"_s, u"2026-02-10"_s, 0);
    posting(u"{MIXED}"_s, u"*|100"_s, u"*|201"_s, u"10"_s);
    // Only the credit line becomes posted. The other could go by itself, but the posting must be
    // refused whole.
    conn->ExecuteDirect(u"UPDATE zapisy SET status = 1 WHERE GUID = '{MIXED}-2'"_s);
    // Each row breaks one rule and names a piece of the expected message. N is refused {DOK-1},
    // which E deletes further down, so that refusal depends on the person and not on the posting.
    // The last key holds quotes and must be taken as plain text that matches no posting.
    const struct {
        const char *Person, *Posting, *Check;
    } refused[] = {{"N", "{DOK-1}", "tylko z uprawnieniami administratora"},
                   {"E", "{POSTED}", "zaksięgowane lub zamknięte"},
                   {"E", "{MIXED}", "zaksięgowane lub zamknięte"},
                   {"E", "{CLOSEDM}", "zamkniętego okresu"},
                   {"E", "{NONE}", "Brak zapisów"},
                   {"E", "x' OR '1'='1", "Brak zapisów"}};
    for (const auto &c : refused) {
        SCOPED_TRACE(c.Posting);
        auto station = this->station(QString::fromLatin1(c.Person));
        const TEntriesRegister server(station.get());
        EXPECT_TRUE(server.CheckDelete(QString::fromUtf8(c.Posting)).contains(QString::fromUtf8(c.Check)));
        // Delete is called without relying on the check before it and must give the same reason,
        // as the data may change between the two calls.
        EXPECT_TRUE(server.Delete(QString::fromUtf8(c.Posting)).contains(QString::fromUtf8(c.Check)));
    }
    // Four postings of two lines each were written, hence 8.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy"_s), u"8"_s) << "nothing refused was deleted";

    auto ewa = station(u"E"_s);
    const TEntriesRegister server(ewa.get());
    // An empty text from CheckDelete means that nothing stands against the deletion.
    EXPECT_EQ(server.CheckDelete(u"{DOK-1}"_s), QString());
    // Inside a caller's transaction the deletion is the caller's to keep.
    ewa->ExecuteDirect(u"START TRANSACTION"_s);
    // The number in the answer counts lines, not postings. Both lines are back after the rollback,
    // which shows that Delete did not commit the transaction it was called in.
    EXPECT_EQ(server.Delete(u"{DOK-1}"_s), u"Usunięto zapisów: 2."_s);
    ewa->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy WHERE idnoper = '{DOK-1}'"_s), u"2"_s);
    // The deletion that stays runs in a session with a shifted time zone, so its result must not
    // hang on the zone the station has set.
    ewa->ExecuteDirect(u"SET time_zone = '+13:00'"_s);
    EXPECT_EQ(server.Delete(u"{DOK-1}"_s), u"Usunięto zapisów: 2."_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy WHERE idnoper = '{DOK-1}'"_s), u"0"_s);
    // The missing date is shown as a dash, so "- 0" means no posting date and a cleared posted
    // flag.
    EXPECT_EQ(probe(u"SELECT CONCAT(IFNULL(datadekretacji, '-'), ' ', zaksiegowana) FROM opng WHERE GUID = '{DOK-1}'"_s), u"- 0"_s)
        << "the document is no longer posted";
    // An action the procedure does not know must end in an error, not in an empty answer that
    // could pass for consent.
    EXPECT_TRUE(refusal(*ewa, u"CALL fk_usuwanie('DROP', '{POSTED}', '', '')"_s).contains(u"Nieznana akcja"_s));
}

// The checked documents' postings ('CHECK.SEL', 'DELETE.SEL' over the
// session's tmp_guidy_opng): refused whole when one of them may not go,
// the refusal naming it; a hostile key or a table of another shape
// removes nothing; the removal is one unit.
TEST_F(EntriesRegisterServer, TheCheckedDocumentsPostingsGoTogetherOrNotAtAll)
{
    conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, datadekretacji, zaksiegowana) VALUES "
                        "('{S1}', 1, 'WB 1', '2026-03-10', '2026-03-10', 1), ('{S2}', 1, 'WB 2', '2026-03-10', "
                        "'2026-03-10', 1), ('{S3}', 1, 'WB 3', '2026-03-10', '2026-03-10', 1)"_s);
    posting(u"{S1}"_s, u"*|100"_s, u"*|201"_s, u"10"_s);
    posting(u"{S2}"_s, u"*|100"_s, u"*|201"_s, u"20"_s);
    // {S3} is the one posting with posted lines, so any selection that includes it must be
    // refused.
    posting(u"{S3}"_s, u"*|100"_s, u"*|201"_s, u"30"_s, u"2026-03-10"_s, 1);
    // Rebuilds the key table and calls the procedure on the same connection, because a temporary
    // table is visible only to the session that made it. The posting argument stays empty, as the
    // keys come from the table. The answer is the first cell, or an empty text when no row comes
    // back.
    const auto sel = [](TSQLConnection &c, const QString &Action, const QStringList &Guids) {
        c.ExecuteDirect(u"DROP TEMPORARY TABLE IF EXISTS tmp_guidy_opng"_s);
        c.ExecuteDirect(u"CREATE TEMPORARY TABLE tmp_guidy_opng (GUID VARCHAR(200) NOT NULL PRIMARY KEY)"_s);
        for (const QString &g : Guids)
            c.ExecuteDirect(u"INSERT INTO tmp_guidy_opng VALUES (%1)"_s.arg(c.QuotedString(g)));
        auto r = c.ExecuteQuery(u"CALL fk_usuwanie('%1', '', '', '')"_s.arg(Action));
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    };
    auto nina = station(u"N"_s);
    EXPECT_EQ(sel(*nina, u"DELETE.SEL"_s, {u"{S1}"_s}), u"Funkcja dostępna tylko z uprawnieniami administratora"_s);
    auto ewa = station(u"E"_s);
    // {S1} could go alone. The message names the document by its number, WB 3, and not by its
    // GUID, so that a person can find it.
    EXPECT_EQ(sel(*ewa, u"CHECK.SEL"_s, {u"{S1}"_s, u"{S3}"_s}),
              u"Dekret dokumentu WB 3 zawiera zapisy zaksięgowane lub zamknięte i nie podlega usunięciu."_s);
    EXPECT_TRUE(sel(*ewa, u"DELETE.SEL"_s, {u"{S1}"_s, u"{S3}"_s}).contains(u"WB 3"_s));
    // Neither key may match: the first is text with quotes, the second starts with {S1} but runs
    // 40 characters longer, so it would hit {S1} only if keys were cut or compared by their
    // beginning.
    EXPECT_EQ(sel(*ewa, u"CHECK.SEL"_s, {u"x' OR '1'='1"_s, u"{S1}"_s + QString(40, u'x')}),
              u"Brak zapisów dekretu do usunięcia."_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy"_s), u"6"_s) << "nothing refused was deleted";
    // The helper leaves its table behind, so it is dropped by hand before one without a GUID
    // column takes its name.
    ewa->ExecuteDirect(u"DROP TEMPORARY TABLE tmp_guidy_opng"_s);
    ewa->ExecuteDirect(u"CREATE TEMPORARY TABLE tmp_guidy_opng (idn INT)"_s);
    EXPECT_FALSE(refusal(*ewa, u"CALL fk_usuwanie('DELETE.SEL', '', '', '')"_s).isEmpty()) << "another shape";
    // Inside a caller's transaction the removal is the caller's to keep.
    ewa->ExecuteDirect(u"START TRANSACTION"_s);
    // The helper may rebuild its table here because DROP and CREATE with the word TEMPORARY do not
    // commit an open transaction. {NONE} has no lines and does not spoil the selection; the 4
    // below are two lines each of {S1} and {S2}.
    EXPECT_EQ(sel(*ewa, u"CHECK.SEL"_s, {u"{S1}"_s, u"{S2}"_s, u"{NONE}"_s}), u"OK"_s);
    EXPECT_EQ(sel(*ewa, u"DELETE.SEL"_s, {u"{S1}"_s, u"{S2}"_s, u"{NONE}"_s}), u"Usunięto zapisów: 4."_s);
    ewa->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy"_s), u"6"_s);
    EXPECT_EQ(sel(*ewa, u"DELETE.SEL"_s, {u"{S1}"_s, u"{S2}"_s}), u"Usunięto zapisów: 4."_s);
    // GUID, date and flag run together without separators: {S3}2026-03-101 is {S3}, 2026-03-10 and
    // 1, a document still posted, while {S1}-0 has no date and a cleared flag.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(GUID, IFNULL(datadekretacji, '-'), zaksiegowana) ORDER BY GUID) "
                    "FROM opng"_s),
              u"{S1}-0,{S2}-0,{S3}2026-03-101"_s);
    // What remains are the two lines of {S3}, which was not in the last selection.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy"_s), u"2"_s);
}

// Two stations work on one posting in turn: first the deletion meets a row lock, then a line that
// was posted in the meantime. In both cases the two lines must survive.
TEST_F(EntriesRegisterServer, DeletionWaitsForAnotherStationsLockAndNeverHalfDeletes)
{
    posting(u"{P}"_s, u"*|100"_s, u"*|201"_s, u"10"_s);
    auto ewa = station(u"E"_s);
    auto other = station(u"E"_s);
    // Two seconds instead of the server's default wait, so that the expected timeout comes
    // quickly.
    other->ExecuteDirect(u"SET SESSION innodb_lock_wait_timeout = 2"_s);
    // Another station posts one line of it meanwhile: its lock is waited for,
    // then the posting is refused whole.
    ewa->ExecuteDirect(u"START TRANSACTION"_s);
    // These row locks last until the rollback below, so the other station's deletion must run into
    // its wait limit.
    ewa->ExecuteDirect(u"SELECT * FROM zapisy WHERE idnoper = '{P}' FOR UPDATE"_s);
    EXPECT_TRUE(refusal(*other, u"CALL fk_usuwanie('DELETE', '{P}', '', '')"_s).contains(u"Lock wait"_s));
    ewa->ExecuteDirect(u"ROLLBACK"_s);
    // Posts one line once the lock is free. The second attempt must judge the lines as they are
    // now and not as they were at the first.
    conn->ExecuteDirect(u"UPDATE zapisy SET status = 1 WHERE GUID = '{P}-1'"_s);
    EXPECT_TRUE(TEntriesRegister(other.get()).Delete(u"{P}"_s).contains(u"zaksięgowane"_s));
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy WHERE idnoper = '{P}'"_s), u"2"_s);
}

TEST_F(EntriesRegisterServer, UnbalancedCheckListsTheYearsNormalLinesPerNumber)
{
    posting(u"{OK}"_s, u"*|100"_s, u"*|201"_s, u"10"_s);
    // Kind 3 marks normal lines and 1 an opening balance. The tolerance lies between the first two
    // rows: 10.0005 against 10 differs by 0.0005 and passes, 10.002 differs by 0.002 and is
    // listed. {BO} and {OFF} are each out by 1 and still must not appear.
    const struct {
        const char *Posting, *Debit, *Credit;
        int Kind, OffBalance;
    } lines[] = {{"{HALF}", "10.0005", "10", 3, 0},   // within the tolerance
                 {"{TWO}", "10.002", "10", 3, 0},     // listed
                 {"{BO}", "10", "9", 1, 0},           // an opening balance balances apart
                 {"{OFF}", "10", "9", 3, 1}};         // off-balance lines never balance
    for (const auto &l : lines) {
        const QString p = QString::fromLatin1(l.Posting);
        ownerLine(p + u"-1"_s, p, u"*|100"_s, 1, QString::fromLatin1(l.Debit), u"2026-03-10"_s, 0, l.Kind, l.OffBalance);
        ownerLine(p + u"-2"_s, p, u"*|201"_s, 0, QString::fromLatin1(l.Credit), u"2026-03-10"_s, 0, l.Kind, l.OffBalance);
    }
    // A posting split over two numbers, each part unbalanced: once a number.
    ownerLine(u"{SPLIT}-1"_s, u"{SPLIT}"_s, u"*|100"_s, 1, u"5"_s, u"2026-03-11"_s, 0);
    ownerLine(u"{SPLIT}-2"_s, u"{SPLIT}"_s, u"*|201"_s, 0, u"5"_s, u"2026-03-11"_s, 0);
    // As a whole the posting balances, 5 against 5. Moving one line to another number leaves each
    // number with a single side, so the check has to group by posting and number together.
    conn->ExecuteDirect(u"UPDATE zapisy SET numer_dok = 'PK B' WHERE GUID = '{SPLIT}-2'"_s);
    // Another year's unbalanced posting is not this register's.
    conn->ExecuteDirect(u"INSERT INTO zapisy (GUID, idnoper, konto, stronaWN, kwota, rok, data_dowodu, numer_dok) VALUES "
                        "('{Y}', '{Y}', '*|100', 1, 7, 2025, '2025-05-05', 'N-Y')"_s);
    auto nowak = station(u"N"_s);
    // The difference is credit minus debit: {TWO} gives 10 - 10.002 = -0.0020, the debit part of
    // {SPLIT} gives -5 and its credit part 5.
    EXPECT_EQ(unbalanced(*nowak).join(u" | "_s),
              u"{TWO} N-{TWO} -0.0020 | {SPLIT} N-{SPLIT} -5.0000 | {SPLIT} PK B 5.0000"_s);
    // {HALF}, {BO}, {OFF} and the 2025 posting stay in the table, so the empty list also proves
    // that none of them is reported.
    conn->ExecuteDirect(u"DELETE FROM zapisy WHERE idnoper IN ('{TWO}', '{SPLIT}')"_s);
    EXPECT_TRUE(unbalanced(*nowak).isEmpty());
}

TEST_F(EntriesRegisterServer, RegisterAndDetailsListWhatThePersonMaySee)
{
    posting(u"{A}"_s, u"*|100"_s, u"*|201"_s, u"10"_s);
    posting(u"{B}"_s, u"*|300"_s, u"*|100"_s, u"7"_s);
    // Sides alternate with i, so {LONG} has 75 debit and 75 credit lines, more than the 100 the
    // details list shows.
    for (int i = 0; i < 150; ++i)
        ownerLine(u"{L%1}"_s.arg(i, 3, 10, QChar(u'0')), u"{LONG}"_s, u"*|100"_s, i % 2, u"1"_s, u"2026-03-12"_s, 0);
    ownerLine(u"{LONG-X}"_s, u"{LONG}"_s, u"*|777"_s, 1, u"1"_s, u"2026-03-12"_s, 0);   // no chart row
    auto nowak = station(u"N"_s);
    const QString person = TEntriesRegister(nowak.get()).SessionPerson();
    EXPECT_EQ(person, u"N"_s);

    // All lines together: 2 of {A}, 2 of {B}, 150 of {LONG} and the one on *|777 make 155. Nowak
    // loses only the *|300 line, hence 154; the line without a chart row stays in his register.
    const struct {
        const char *Who;
        QString Person;
        int Lines;
    } views[] = {{"administrator", QString(), 155}, {"nowak", person, 154}};
    for (const auto &v : views) {
        SCOPED_TRACE(v.Who);
        TShellZapisyKsiegowe shell(nowak.get());
        shell.Year = 2026;
        shell.VisibilityPerson = v.Person;
        shell.OpenIfClosed(false);
        EXPECT_EQ(shell.GetDataSet()->RecordCount(), v.Lines);
        // The sums panel's figures are the server's over the same lines.
        const TRegisterSums sums = SumRegisterLines(shell.GetDataSet());
        // Repeats the visibility rule by hand for this data, where *|300 is the only account
        // hidden from nowak, so the panel is compared with an independent sum.
        const QString where = v.Person.isEmpty() ? u"1"_s : u"konto <> '*|300'"_s;
        EXPECT_EQ(u"%1 %2"_s.arg(sums.SumWN.ToDouble(), 0, 'f', 2).arg(sums.SumMA.ToDouble(), 0, 'f', 2),
                  probe(u"SELECT CONCAT(ROUND(SUM(IF(stronaWN, kwota, 0)), 2), ' ', ROUND(SUM(IF(stronaWN, 0, kwota)), 2)) "
                        "FROM zapisy WHERE rok = 2026 AND %1"_s.arg(where)));
    }
    TShellZapisyKsiegowe none(nowak.get());
    none.OpenIfClosed(false);
    EXPECT_EQ(none.GetDataSet()->RecordCount(), 0) << "no year, no lines";

    TShellDekrety details(nowak.get());
    details.VisibilityPerson = person;
    // {LONG} has 151 lines. The list stops at 100, while LineCount gives the full number the
    // person may see, and the caption shows both because they differ.
    details.ShowPosting(u"{LONG}"_s);
    EXPECT_EQ(details.GetDataSet()->RecordCount(), 100);
    EXPECT_EQ(details.LineCount(), 150) << "the line without a chart row is not counted";
    EXPECT_EQ(details.Caption(), u"Dekrety (pokazano 100 z 150)"_s);
    details.ShowPosting(u"{B}"_s);
    EXPECT_EQ(details.GetDataSet()->RecordCount(), 1) << "the line of another group's account is hidden";
    EXPECT_EQ(details.Caption(), u"Dekrety"_s);
    details.ShowPosting(u"x' OR '1'='1"_s);
    EXPECT_EQ(details.GetDataSet()->RecordCount(), 0);
}

TEST_F(EntriesRegisterServer, CollectivePKListsTheWholePostingsOfTheCheckedLines)
{
    posting(u"{A}"_s, u"*|100"_s, u"*|201"_s, u"10"_s);
    posting(u"{B}"_s, u"*|100"_s, u"*|201"_s, u"20"_s, u"2026-03-09"_s);
    posting(u"{C}"_s, u"*|100"_s, u"*|201"_s, u"30"_s);
    auto nowak = station(u"N"_s);
    // A table of the same name the station made before is replaced.
    nowak->ExecuteDirect(u"CREATE TEMPORARY TABLE t_fk_zbiorczo (x INT)"_s);
    TShellDekrety collective(nowak.get());
    // Line GUIDs go in and whole postings come out: {A}-2 also brings {A}-1, and {B}, checked by
    // both its lines, is listed once. The last entry must be treated as a key that matches
    // nothing.
    collective.ShowCollective({u"{A}-2"_s, u"{B}-1"_s, u"{B}-2"_s, u"x'); DROP TABLE zapisy; --"_s});
    QStringList rows;
    TDataSet *ds = collective.GetDataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
        rows << ds->FieldByName(u"GUID"_s)->AsString();
    // {B} comes first because its date, 9 March, is earlier than that of {A}. {C} had no checked
    // line and is absent.
    EXPECT_EQ(rows.join(u' '), u"{B}-1 {B}-2 {A}-1 {A}-2"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy"_s), u"6"_s);
}

// First a deletion is killed halfway and must leave no trace, then the same posting, still whole,
// is deleted by several stations at once.
TEST_F(EntriesRegisterServer, AKilledDeletionLeavesThePostingWholeAndTwoStationsDeleteItOnce)
{
    conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, datadekretacji, zaksiegowana) VALUES "
                        "('{DOK-K}', 1, 'FV 2', '2026-03-10', '2026-03-10', 1)"_s);
    for (int i = 0; i < 200; ++i)
        ownerLine(u"{K%1}"_s.arg(i), u"{DOK-K}"_s, i % 2 ? u"*|100"_s : u"*|201"_s, i % 2, u"3"_s, u"2026-03-10"_s, 0);
    // Another station holds the document: the deletion has taken the lines
    // and waits for the document's row when it is killed.
    auto holder = station(u"E"_s);
    holder->ExecuteDirect(u"START TRANSACTION"_s);
    holder->ExecuteDirect(u"SELECT * FROM opng WHERE GUID = '{DOK-K}' FOR UPDATE"_s);
    auto ewa = station(u"E"_s);
    // Read before the deletion starts, since this connection is busy from then until it is killed.
    const uint64_t id = ewa->ConnectionId();
    // Waits until the server shows the deletion stuck on a lock, at most 100 rounds of 30 ms,
    // about 3 seconds, and then kills it either way. The thread uses conn, so the main thread must
    // keep off it until the join.
    std::thread killer([&] {
        for (int i = 0; i < 100 && probe(u"SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 AND STATE LIKE '%%lock%%'"_s
                                             .arg(id)) == u"0"_s;
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        conn->ExecuteDirect(u"KILL %1"_s.arg(id));
    });
    QString answer;
    // The killed call may return a text or throw. Neither is checked; the answer is kept only to
    // explain a failure below.
    try {
        answer = TEntriesRegister(ewa.get()).Delete(u"{DOK-K}"_s);
    } catch (const Exception &e) {
        answer = e.Message();
    }
    killer.join();
    holder->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy WHERE idnoper = '{DOK-K}'"_s), u"200"_s) << answer.toStdString();
    EXPECT_EQ(probe(u"SELECT zaksiegowana FROM opng WHERE GUID = '{DOK-K}'"_s), u"1"_s);

    // Four stations delete the posting at once: one takes it, the others are told it is gone.
    QStringList answers(4);
    std::vector<std::unique_ptr<TSQLConnection>> connections;
    for (int s = 0; s < 4; ++s)
        connections.push_back(station(u"E"_s));
    std::vector<std::thread> stations;
    // The index is captured by value, because the loop changes s while the threads run.
    for (int s = 0; s < 4; ++s)
        stations.emplace_back([&, s] {
            try {
                answers[s] = TEntriesRegister(connections[size_t(s)].get()).Delete(u"{DOK-K}"_s);
            } catch (const Exception &e) {
                answers[s] = e.Message();
            }
        });
    for (auto &t : stations)
        t.join();
    // Whichever station wins reports all 200 lines. The other three must find nothing left, rather
    // than report a share of the lines or an error of another kind.
    EXPECT_EQ(answers.count(u"Usunięto zapisów: 200."_s), 1) << answers.join(u" | "_s).toStdString();
    EXPECT_EQ(answers.filter(u"Brak zapisów"_s).size(), 3) << answers.join(u" | "_s).toStdString();
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy WHERE idnoper = '{DOK-K}'"_s), u"0"_s);
}
