// The debt-collection note: the summary of the marked rows, and the note
// written by the server in one unit for every document or for none.

#include "settlements/tests/SettlementFixture.h"

#include "settlements/collection/DebtCollectionNote.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QThread>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Both helpers turn a server refusal into returned text, so an empty string means success and a
// test can compare the message itself. The base fixture supplies the connections: the note goes
// through the station, while rights and KILL go through conn.
class DebtCollectionNote : public SettlementFixture {
protected:
    QString note(const QString &guids, const QString &date, const QString &text = u"Dzwoniono, obiecał zapłacić"_s)
    {
        try {
            // The text arguments go in through one arg call with three strings, which replaces all
            // markers in a single pass; a percent sign in the note is therefore never taken for a
            // marker. Each is quoted first, so a key holding quotes and commas reaches the server
            // as one value and is judged there.
            station->ExecuteQuery(u"CALL rozrach_notka_windykacyjna(%1, %2, %3)"_s.arg(
                station->QuotedString(guids), station->QuotedString(date), station->QuotedString(text)));
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
    QString expected(const char *g)
    {
        // IFNULL turns an unset date into an empty text, which compares equal to QString(); that
        // is how the tests tell that nothing was written.
        return value(u"SELECT IFNULL(dataplatnosci_oczekiwana, '') FROM opng WHERE GUID = '%1'"_s.arg(QLatin1String(g)));
    }
};

}   // namespace

TEST(DebtCollectionSummary, TheMarkedRowsGiveTheLeastAndTheMostDaysAndTheSum)
{
    // The least days sit in the middle row and the most in the first, so reading the ends of the
    // list would give 5 and 4 instead of 3 and 5. A raw unit is a ten-thousandth: the sum is
    // 120.0005, and it must survive without rounding to grosze.
    const TDebtNoteSummary s = TDebtCollectionNote::Summarize(
        {{u"a"_s, 5, Currency(100)}, {u"b"_s, 3, Currency(20)}, {u"c"_s, 4, Currency::FromRaw(5)}});
    EXPECT_EQ(s.Count, 3);
    EXPECT_EQ(s.MinDays, 3);
    EXPECT_EQ(s.MaxDays, 5);
    EXPECT_EQ(s.Remaining, Currency(120) + Currency::FromRaw(5));
    const TDebtNoteSummary none = TDebtCollectionNote::Summarize({});
    EXPECT_EQ(none.Count, 0);
    // With days below zero a maximum that started from 0 would come out as 0, not -2.
    const TDebtNoteSummary negative = TDebtCollectionNote::Summarize({{u"a"_s, -2, Currency(1)}, {u"b"_s, -7, Currency(1)}});
    EXPECT_EQ(negative.MinDays, -7);
    EXPECT_EQ(negative.MaxDays, -2);
}

TEST_F(DebtCollectionNote, TheServerNotesEveryDocumentOrNone)
{
    doc("{F1}", 1, 1, "100");
    doc("{F2}", 1, 1, "50");
    doc("{HID}", 1, 1, "10");
    doc("{GONE}", 1, 1, "10");
    // The closing 0 makes this the document that is not subject to settlement.
    doc("{NOTRO}", 1, 1, "10", nullptr, "0", "2024-01-05", "2024-01-10", "{K1}", 0);
    // The foreign group hides the document from the station's user; the row itself stays, so the
    // refusal comes from access and not from a missing key.
    exec("UPDATE opng SET ugrpGUID = '{G9}' WHERE GUID = '{HID}'");
    exec("UPDATE opng SET deleted = 1 WHERE GUID = '{GONE}'");
    // The dates are counted from the current day because the server refuses an earlier one; fixed
    // dates would stop being accepted as time passes.
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    const QString later = QDate::currentDate().addDays(14).toString(u"yyyy-MM-dd"_s);
    const QString yesterday = QDate::currentDate().addDays(-1).toString(u"yyyy-MM-dd"_s);

    // Each refusal is a fragment of the expected message, so a case passes just for its own
    // reason. The impossible 2024-02-30 also lies in the past, yet must be refused as a bad
    // p_data. Where a bad document is paired with {F1}, the good one comes first, so a partial
    // write would show on it.
    const struct {
        const char *what;
        QString guids, date, text, refusal;
    } refused[] = {
        {"a date before today", u"{F1}"_s, yesterday, u"x"_s, u"wcześniejsza niż dzisiejsza"_s},
        {"no such date", u"{F1}"_s, u"2024-02-30"_s, u"x"_s, u"p_data"_s},
        {"an empty note", u"{F1}"_s, today, u"  "_s, u"treść notatki"_s},
        {"no document", u";;"_s, today, u"x"_s, u"Nie zaznaczono"_s},
        {"a hidden one among them", u"{F1};{HID}"_s, today, u"x"_s, u"nie masz do niego dostępu"_s},
        {"a deleted one", u"{F1};{GONE}"_s, today, u"x"_s, u"nie masz do niego dostępu"_s},
        {"one not subject to settlement", u"{NOTRO}"_s, today, u"x"_s, u"nie masz do niego dostępu"_s},
        {"a hostile key", u"{F1}','{F2}"_s, today, u"x"_s, u"Nieprawidłowy identyfikator"_s},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        const QString refusal = note(c.guids, c.date, c.text);
        EXPECT_TRUE(refusal.contains(c.refusal)) << refusal.toStdString();
        // Checked after every case: {F1} keeps no date and the log has no entry of the note's
        // kind, so a refusal leaves neither half of the work behind.
        EXPECT_EQ(expected("{F1}"), QString());
        EXPECT_EQ(value("SELECT COUNT(*) FROM log WHERE miejsce = 4000 AND czynnosc = 9"), u"0"_s);
    }
    // The right is taken away while the station stays connected, so the change has to hold for a
    // session already open. It is put back at once, as the rest of the test needs it.
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|RO"_s, 0);
    EXPECT_TRUE(note(u"{F1}"_s, today).contains(u"uprawnień"_s));
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|RO"_s, 4);

    // {F1} is named twice but must be noted once; the log read below would show a third entry
    // otherwise. The Polish letters and typographic quotes must come back unchanged.
    ASSERT_EQ(note(u"{F1};{F2};{F1}"_s, later, u"Rozmowa z księgową „Żuraw”"_s), QString());
    EXPECT_EQ(expected("{F1}"), later);
    EXPECT_EQ(expected("{F2}"), later);
    auto logged = conn->ExecuteQuery(u"SELECT GROUP_CONCAT(CONCAT(GUIDlink, ':', info, ':', table_link, ':', osobaguid) "
                                        u"ORDER BY GUIDlink) FROM log WHERE miejsce = 4000 AND czynnosc = 9"_s);
    EXPECT_EQ(VarToStr(logged->Value(0, 0)),
              u"{F1}:Rozmowa z księgową „Żuraw”:opng:E,{F2}:Rozmowa z księgową „Żuraw”:opng:E"_s);
    // Inside the caller's transaction it is one unit with it.
    station->ExecuteDirect(u"START TRANSACTION"_s);
    // The note uses today while the stored date is two weeks ahead. If the procedure committed on
    // its own, the rollback would not bring the later date back.
    ASSERT_EQ(note(u"{F1}"_s, today), QString());
    station->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(expected("{F1}"), later);
    // The documents' guard holds a posted document's dates: the whole note is refused, nothing written.
    exec("UPDATE opng SET zaksiegowana = 1, datadekretacji = '2024-01-05' WHERE GUID = '{F2}'");
    // {F1} is free to change and comes first, {F2} is the posted one. The refusal on the second
    // must also undo the first.
    EXPECT_TRUE(note(u"{F1};{F2}"_s, today).contains(u"zadekretowany"_s));
    EXPECT_EQ(expected("{F1}"), later);
    // Still the two entries of the successful note: the rolled back one and the refused one added
    // none.
    EXPECT_EQ(value("SELECT COUNT(*) FROM log WHERE miejsce = 4000 AND czynnosc = 9"), u"2"_s);
}

// The planned payment date: the marked rows, else the current one, set by
// the server for every document or for none, each logged.
TEST_F(DebtCollectionNote, ThePlannedPaymentDateIsSetForEveryDocumentOrNone)
{
    doc("{F1}", 1, 1, "100");
    doc("{F2}", 1, 1, "50");
    doc("{GONE}", 1, 1, "10");
    exec("UPDATE opng SET deleted = 1 WHERE GUID = '{GONE}'");
    // The same convention as the note helper, empty for success, but the call goes through the
    // program's own Save instead of a hand-written CALL.
    auto save = [&](const QStringList &guids, const QDate &date) {
        try {
            TPlannedPaymentDate::Save(station.get(), guids, date);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // A fixed date will do here, as no case expects a past date to be refused.
    const QDate planned(2026, 2, 27);
    const struct {
        const char *what;
        QStringList guids;
        QDate date;
        QString refusal;
    } refused[] = {
        {"no date", {u"{F1}"_s}, QDate(), u"p_data"_s},
        {"no document", {}, planned, u"Nie wybrano"_s},
        {"a deleted one among them", {u"{F1}"_s, u"{GONE}"_s}, planned, u"nie masz do niego dostępu"_s},
        {"a hostile key", {u"{F1}','{F2}"_s}, planned, u"Nieprawidłowy identyfikator"_s},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        const QString refusal = save(c.guids, c.date);
        EXPECT_TRUE(refusal.contains(c.refusal)) << refusal.toStdString();
        EXPECT_EQ(expected("{F1}"), QString());
        EXPECT_EQ(value("SELECT COUNT(*) FROM log WHERE miejsce = 4000 AND czynnosc = 3"), u"0"_s);
    }
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|RO"_s, 0);
    EXPECT_TRUE(save({u"{F1}"_s}, planned).contains(u"uprawnień"_s));
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|RO"_s, 4);

    // The keys go in reverse order; the log query sorts by GUIDlink, so the comparison does not
    // depend on the order of writing.
    ASSERT_EQ(save({u"{F2}"_s, u"{F1}"_s}, planned), QString());
    EXPECT_EQ(expected("{F1}"), u"2026-02-27"_s);
    EXPECT_EQ(expected("{F2}"), u"2026-02-27"_s);
    auto logged = conn->ExecuteQuery(u"SELECT GROUP_CONCAT(CONCAT(GUIDlink, ':', info, ':', osobaguid) ORDER BY "
                                        u"GUIDlink) FROM log WHERE miejsce = 4000 AND czynnosc = 3"_s);
    EXPECT_EQ(VarToStr(logged->Value(0, 0)),
              u"{F1}:Ustaw planowany termin zapłaty dla zaznaczonych 2026-02-27:E,"
              u"{F2}:Ustaw planowany termin zapłaty dla zaznaczonych 2026-02-27:E"_s);
    // Inside the caller's transaction it is one unit with it.
    station->ExecuteDirect(u"START TRANSACTION"_s);
    ASSERT_EQ(save({u"{F1}"_s}, QDate(2026, 3, 31)), QString());
    station->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(expected("{F1}"), u"2026-02-27"_s);

    // The rows it takes: the checked ones, else the current one.
    TClientDataSet ds;
    ds.FieldDefs().Add(u"GUID"_s, ftString, 38);
    ds.FieldDefs().Add(u"Checked"_s, ftInteger);
    ds.CreateDataSet();
    // The first row is unchecked and will be the current one, which sets the two rules against
    // each other: checked rows must win over the current row.
    for (const auto &[g, checked] : {std::pair{u"{A}"_s, 0}, std::pair{u"{B}"_s, 1}, std::pair{u"{C}"_s, 1}}) {
        ds.Append();
        ds.FieldByName(u"GUID"_s)->SetAsString(g);
        ds.FieldByName(u"Checked"_s)->SetAsInteger(checked);
        ds.Post();
    }
    ds.First();
    EXPECT_EQ(TPlannedPaymentDate::Documents(&ds, u"Checked"_s), (QStringList{u"{B}"_s, u"{C}"_s}));
    // Collecting the checked rows must leave the cursor where the user had it, here on {A}.
    EXPECT_EQ(ds.FieldByName(u"GUID"_s)->AsString(), u"{A}"_s);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        ds.FieldByName(u"Checked"_s)->SetAsInteger(0);
        ds.Post();
    }
    // The loop above ended past the last row, so the cursor is set on {B} by hand. With nothing
    // checked, just that row is taken, not the first and not all of them.
    ds.First();
    ds.Next();
    EXPECT_EQ(TPlannedPaymentDate::Documents(&ds, u"Checked"_s), QStringList{u"{B}"_s});
}

// Killed while it waits for a document another session holds, the note is
// absent as a whole; two stations noting the same documents at once both
// land, each entry whole.
TEST_F(DebtCollectionNote, AKilledNoteIsAbsentAndStationsAtOnceBothLand)
{
    doc("{F1}", 1, 1, "100");
    doc("{F2}", 1, 1, "50");
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    auto holder = account->Connect("E", "ewa");
    holder->ExecuteDirect(u"START TRANSACTION"_s);
    // The row lock on {F2} stops the note halfway, after it has reached {F1}; the lock lasts until
    // the holder's rollback.
    holder->ExecuteQuery(u"SELECT * FROM opng WHERE GUID = '{F2}' FOR UPDATE"_s);
    // Read before the thread starts, because the connection is then busy with the blocked call and
    // cannot answer.
    const uint64_t victim = station->ConnectionId();
    QString refusal;
    std::thread t([&] { refusal = note(u"{F1};{F2}"_s, today); });
    // The note waits for {F2}, {F1} already locked by it.
    for (int i = 0; i < 100 && value(u"SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 AND "
                                     u"STATE LIKE '%lock%'"_s.arg(victim)) == u"0"_s; ++i)
        QThread::msleep(50);
    // KILL ends the victim's connection and the server rolls back its open work. The holder lets
    // go of {F2} after the join, so the note cannot slip through in between.
    conn->ExecuteDirect(u"KILL %1"_s.arg(victim));
    t.join();
    holder->ExecuteDirect(u"ROLLBACK"_s);
    // Read after the join, since the thread writes it. Any text will do, as the caller sees a lost
    // connection and not a refusal worded by the procedure.
    EXPECT_FALSE(refusal.isEmpty());
    EXPECT_EQ(expected("{F1}"), QString());
    EXPECT_EQ(expected("{F2}"), QString());
    EXPECT_EQ(value("SELECT COUNT(*) FROM log WHERE miejsce = 4000 AND czynnosc = 9"), u"0"_s);

    // The killed connection cannot be used again.
    station = account->Connect("E", "ewa");
    QString a, b;
    std::thread t1([&] { a = note(u"{F1};{F2}"_s, today); });
    // The second station names the documents in the opposite order. Locking them in the order
    // given could make the two calls wait for each other, yet both must succeed. The exception is
    // caught inside the thread, as one leaving it would end the program.
    std::thread t2([&] {
        try {
            holder->ExecuteQuery(u"CALL rozrach_notka_windykacyjna('{F2};{F1}', %1, 'Druga stacja')"_s.arg(
                holder->QuotedString(today)));
        } catch (const std::exception &e) {
            b = QString::fromUtf8(e.what());
        }
    });
    t1.join();
    t2.join();
    EXPECT_EQ(a, QString());
    EXPECT_EQ(b, QString());
    // Two documents times two stations; the killed note contributes none.
    EXPECT_EQ(value("SELECT COUNT(*) FROM log WHERE miejsce = 4000 AND czynnosc = 9"), u"4"_s);
    EXPECT_EQ(expected("{F1}"), today);
}
