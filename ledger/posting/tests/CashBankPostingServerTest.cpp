// Cash reports and bank statements posted against the server, as the
// program's own account: generated reports whose lines equal what the test
// computes from the documents (a second run adds nothing), the refusals
// with their error lines, a statement's four-line posting with the
// clearing account, a document held in another station's editor, two
// stations posting one report, and a caller's rollback.

#include "ledger/posting/CashBankPosting.h"

#include "ledger/entries/tests/LedgerServerFixture.h"

#include <QRandomGenerator>

#include <thread>

using namespace Qt::StringLiterals;

namespace {
// The engine posts over a connection taken from station(), while documents are written and results
// read back through conn. Each test keeps its own report numbers and GUID prefix, such as {DOK-K
// or {DOK-T, and the counts by prefix depend on that.
class CashBankPostingServer : public LedgerServer {
protected:
    void SetUp() override
    {
        LedgerServer::SetUp();
        // Register 71 has an account and 72 an empty one, which is what makes 72 refuse its report
        // later. The bank keeps the displayed symbol 130-01; the chart row with that symbol_fmt
        // leads to the stored *|1|30|01 expected in the statement test.
        for (const QString &sql : {
                 u"DELETE FROM kasy WHERE idn IN (71, 72)"_s, u"DELETE FROM banki WHERE Idn IN (81)"_s,
                 u"INSERT INTO kasy (idn, nazwakasy, kontoFK, symbol) VALUES (71, 'Kasa główna', '100', 'KG'), "
                 "(72, 'Kasa bez konta', '', 'KB')"_s,
                 u"INSERT INTO banki (Idn, NazwaKonta, NazwaBanku, KontoFK) VALUES (81, 'PLN', 'Bank Polski', '130-01')"_s,
                 u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, Poziom, dl_potomka, ugrpGUID, pozabilans) VALUES "
                 "('{P130}', 2026, '*|130', '130', 'Bank', 1, 0, 'ALL', 0), "
                 "('{P490}', 2026, '*|490', '490', 'Rozliczenie kosztów', 1, 0, 'ALL', 0), "
                 "('{P402}', 2026, '*|402', '402', 'Usługi', 1, 0, 'ALL', 0), "
                 "('{P1}', 2026, '*|1', '1', 'Środki', 1, 2, 'ALL', 0), "
                 "('{P1301}', 2026, '*|1|30|01', '130-01', 'Rachunek', 3, 0, 'ALL', 0)"_s})
            conn->ExecuteDirect(sql);
    }
    // Arguments are pasted into the SQL as they are, so none may hold an apostrophe. konto is the
    // counter-account, konto2 the optional cost account that asks for a second pair of lines, and
    // wzor the template's name.
    void document(const QString &guid, int rodzaj, int kasa, const QString &raport, const QString &nr, double amount,
                  const QString &konto, const QString &konto2 = {}, const QString &date = u"2026-03-12"_s,
                  const QString &wzor = {})
    {
        // The last arg call puts in its seven texts together, %4 to %10, so a percent sign inside
        // one of them is not taken for a placeholder.
        conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, nrkasy, nrraportu, nrdokkas, datawystaw, zaplacono, kurs, kontofk, "
                            "kontofk2, opis, dotyczy, wzordekr) VALUES ('%1', %2, %3, '%4', '%5', '%6', %7, 1, '%8', '%9', "
                            "'Opis', 'Wpłata %1', '%10')"_s
                                .arg(guid)
                                .arg(rodzaj)
                                .arg(kasa)
                                .arg(raport, nr, date, QString::number(amount, 'f', 2), konto, konto2, wzor));
    }
    // Gives one text a line in lp order, such as "2 *|201 MA 25.50", so a whole posting compares
    // as a list. No lines give an empty list, which the refusal tests rely on.
    QStringList postingLines(const QString &guid)
    {
        auto r = conn->ExecuteQuery(
            u"SELECT lp, konto, stronaWN, kwota, status FROM zapisy WHERE idnoper = '%1' ORDER BY lp"_s.arg(guid));
        QStringList out;
        for (int i = 0; r && i < r->RowCount(); ++i)
            out << u"%1 %2 %3 %4"_s.arg(VarToStr(r->Value(i, 0)), VarToStr(r->Value(i, 1)),
                                        VarToStr(r->Value(i, 2)).toInt() ? u"WN"_s : u"MA"_s,
                                        QString::number(r->Value(i, 3).ToDouble(), 'f', 2));
        return out;
    }
    int marked(const QString &guid)
    {
        return VarToStr(conn->ExecuteQuery(u"SELECT zaksiegowana FROM opng WHERE GUID = '%1'"_s.arg(guid))->Value(0, 0)).toInt();
    }
    int lineCount(const QString &like)
    {
        return VarToStr(conn->ExecuteQuery(u"SELECT COUNT(*) FROM zapisy WHERE idnoper LIKE '%1'"_s.arg(like))->Value(0, 0)).toInt();
    }
};
}   // namespace

TEST_F(CashBankPostingServer, GeneratedCashReportsArePostedTwoOrFourLinesADocument)
{
    QRandomGenerator rnd(141);
    struct Expected {
        QString Guid;
        QStringList Lines;
    };
    QList<Expected> expected;
    for (int i = 0; i < 14; ++i) {
        const bool receipt = rnd.bounded(2) == 0;
        // The range is 1 to 1999999, so amounts run from 0.01 to 19999.99 and never reach zero,
        // which the engine would refuse.
        const qint64 grosze = rnd.bounded(1, 2000000);
        const QString amount = QString::number(grosze / 100.0, 'f', 2);
        const QString konto = rnd.bounded(2) ? u"*|201"_s : u"*|401"_s;
        // True for 0, 3, 6, 9 and 12: the five documents that the total at the end counts on.
        const bool cost = i % 3 == 0;
        const QString guid = u"{DOK-K%1}"_s.arg(i, 2, 10, QChar(u'0'));
        // Payments are stored negative: the posting takes the amount's size.
        document(guid, receipt ? 20 : 21, 71, i < 7 ? u"RK 1/2026"_s : u"RK 2/2026"_s, u"KP %1"_s.arg(i),
                 (receipt ? 1 : -1) * grosze / 100.0, konto, cost ? u"*|402"_s : QString());
        // A receipt debits the cash account and credits the counter-account; a payment swaps the
        // sides. The amount text has no sign, so a payment stored as -12.34 is still expected as
        // 12.34.
        QStringList lines{u"1 *|100 %1 %2"_s.arg(receipt ? u"WN"_s : u"MA"_s, amount),
                          u"2 %1 %2 %3"_s.arg(konto, receipt ? u"MA"_s : u"WN"_s, amount)};
        // The second pair repeats the sides of the first: 490 stands where the cash account stood
        // and 402 where the counter-account stood. A receipt of 50.00 gives 100 WN, konto MA, 490
        // WN, 402 MA, and each pair balances alone.
        if (cost)
            lines << u"3 *|490 %1 %2"_s.arg(receipt ? u"WN"_s : u"MA"_s, amount)
                  << u"4 *|402 %1 %2"_s.arg(receipt ? u"MA"_s : u"WN"_s, amount);
        expected.append({guid, lines});
    }
    auto station = this->station(u"N"_s);
    TCashBankPosting engine(station.get(), 2026, TCashBankPosting::CashReports);
    const QList<TCashBankSet> sets = engine.PendingSets(71);
    ASSERT_EQ(sets.size(), 2);
    EXPECT_EQ(sets[0].Number, u"RK 1/2026"_s);
    EXPECT_EQ(sets[0].Count, 7);
    EXPECT_EQ(sets[0].Source, u"Kasa główna"_s);
    QStringList told;
    engine.OnDocument = [&told](const QString &Line) { told << Line; };
    for (const TCashBankSet &s : sets)
        EXPECT_EQ(engine.PostSet(s.Number, s.Register), TCashBankPosting::Posted);
    EXPECT_TRUE(engine.Errors().isEmpty()) << engine.Errors().join(u"\n"_s).toStdString();
    EXPECT_EQ(told.size(), 14);
    EXPECT_EQ(told.value(0), u"Dekretowana operacja \"RK 1/2026\" Dok:KP 0"_s);
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.Guid.toStdString());
        EXPECT_EQ(postingLines(e.Guid), e.Lines);
        EXPECT_EQ(marked(e.Guid), 1);
    }
    EXPECT_TRUE(engine.PendingSets(71).isEmpty());
    // Nothing is pending any more, yet the result is still Posted; the count of 28 + 10 = 38 lines
    // shows that none was written again.
    EXPECT_EQ(engine.PostSet(u"RK 1/2026"_s, 71), TCashBankPosting::Posted);
    EXPECT_EQ(lineCount(u"{DOK-K%"_s), 14 * 2 + 5 * 2) << "a second run adds nothing";
}

// One report mixes three documents that must fail with one that must pass, so the test also shows
// that a refusal does not end the run.
TEST_F(CashBankPostingServer, RefusalsAreErrorLinesAndLeaveTheDocumentsUnposted)
{
    document(u"{DOK-Z}"_s, 20, 71, u"RK 5"_s, u"KP Z"_s, 0, u"*|201"_s);
    document(u"{DOK-S}"_s, 20, 71, u"RK 5"_s, u"KP S"_s, 10, u"*|4"_s);
    // The date is what fails here: February 2026 is a closed period to the posting, while the
    // default 2026-03-12 is open.
    document(u"{DOK-C}"_s, 21, 71, u"RK 5"_s, u"KW C"_s, -10, u"*|201"_s, {}, u"2026-02-20"_s);
    document(u"{DOK-OK}"_s, 20, 71, u"RK 5"_s, u"KP OK"_s, 25.5, u"*|201"_s);
    document(u"{DOK-NA}"_s, 20, 72, u"RK 6"_s, u"KP NA"_s, 12, u"*|201"_s);
    auto station = this->station(u"N"_s);
    TCashBankPosting engine(station.get(), 2026, TCashBankPosting::CashReports);
    engine.PostSet(u"RK 5"_s, 71);
    // The order is part of the check. KW C leads although it was inserted third, having the
    // earliest date; KP Z and KP S share a date and follow as inserted.
    EXPECT_EQ(engine.Errors(),
              (QStringList{u"-> Błąd - Dekretowana operacja \"RK 5\" Dok:KW C Próba dekretu do zamkniętego okresu"_s,
                           u"-> Błąd - Dekretowana operacja \"RK 5\" Dok:KP Z Zapis z kwotą zerową"_s,
                           u"-> Błąd - Dekretowana operacja \"RK 5\" Dok:KP S Brak konta zapisu"_s}));
    engine.ClearErrors();
    // 72 exists with an empty account and 79 does not exist at all. Each case has its own result
    // and text, and the error is told for the register, so no line names KP NA.
    EXPECT_EQ(engine.PostSet(u"RK 6"_s, 72), TCashBankPosting::NoRegisterAccount);
    EXPECT_EQ(engine.PostSet(u"RK 6"_s, 79), TCashBankPosting::NoRegister);
    EXPECT_EQ(engine.Errors(), (QStringList{u"-> Błąd - Konto \"\" nie istnieje w planie kont! Brak konta banku lub kasy"_s,
                                            u"-> Błąd - Nie znaleziono kasy lub banku Brak banku lub kasy"_s}));
    for (const QString &g : {u"{DOK-Z}"_s, u"{DOK-S}"_s, u"{DOK-C}"_s, u"{DOK-NA}"_s}) {
        EXPECT_TRUE(postingLines(g).isEmpty()) << g.toStdString();
        EXPECT_EQ(marked(g), 0);
    }
    EXPECT_EQ(postingLines(u"{DOK-OK}"_s).size(), 2);
    // Prefix and reason are independent: Closed adds both, TemplateFailed has the prefix but no
    // reason, and Posted returns the text unchanged.
    EXPECT_EQ(TCashBankPosting::ErrorLine(u"x"_s, TCashBankPosting::Closed), u"-> Błąd - x Próba dekretu do zamkniętego okresu"_s);
    EXPECT_EQ(TCashBankPosting::ErrorLine(u"x"_s, TCashBankPosting::TemplateFailed), u"-> Błąd - x"_s);
    EXPECT_EQ(TCashBankPosting::ErrorLine(u"x"_s, TCashBankPosting::Posted), u"x"_s);
}

TEST_F(CashBankPostingServer, AStatementLineWithACostAccountGetsTheClearingPairAndTemplatesGoToTheEngine)
{
    conn->ExecuteDirect(u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, Poziom, dl_potomka, ugrpGUID, pozabilans) "
                        "VALUES ('{P49}', 2026, '*|49', '49', 'Rozliczenie', 1, 2, 'ALL', 0), "
                        "('{P4901}', 2026, '*|49|01', '49-01', 'Rozliczenie 01', 2, 0, 'ALL', 0)"_s);
    // Both documents carry a cost account, but the second also names a template. Their own numbers
    // are empty, which is why the error line below shows the statement's number after Dok:.
    document(u"{DOK-B1}"_s, 37, 81, u"WB 3"_s, u""_s, -300, u"*|201"_s, u"*|402"_s);
    document(u"{DOK-B2}"_s, 36, 81, u"WB 3"_s, u""_s, 120, u"*|201"_s, u"*|402"_s, u"2026-03-12"_s, u"BRAK"_s);
    auto station = this->station(u"N"_s);
    TCashBankPosting engine(station.get(), 2026, TCashBankPosting::BankStatements);
    // The bank's account typed as shown in a chart grown digit by digit.
    engine.ClearingAccount = u"49-01"_s;
    // With this on, a document that names a template goes to that template and not to its own
    // accounts, so B2 fails on BRAK while B1 gets its four lines.
    engine.TemplatePosting = true;
    ASSERT_EQ(engine.PendingSets(81).size(), 1);
    engine.PostSet(u"WB 3"_s, 81);
    EXPECT_EQ(postingLines(u"{DOK-B1}"_s),
              (QStringList{u"1 *|1|30|01 MA 300.00"_s, u"2 *|201 WN 300.00"_s, u"3 *|49|01 MA 300.00"_s, u"4 *|402 WN 300.00"_s}));
    // The first line is the posting's own, without a reason; the template's details follow it, so
    // their number is left open.
    ASSERT_GE(engine.Errors().size(), 2);
    EXPECT_EQ(engine.Errors()[0], u"-> Błąd - Dekretowana operacja \"WB 3\" Dok:WB 3"_s);
    EXPECT_TRUE(engine.Errors()[1].contains(u"()BRAK"_s)) << engine.Errors()[1].toStdString();
    EXPECT_TRUE(postingLines(u"{DOK-B2}"_s).isEmpty());

    engine.TemplatePosting = false;
    engine.ClearErrors();
    engine.PostSet(u"WB 3"_s, 81);
    EXPECT_TRUE(engine.Errors().isEmpty()) << engine.Errors().join(u"\n"_s).toStdString();
    EXPECT_EQ(postingLines(u"{DOK-B2}"_s).size(), 4) << "without the setting a templated line is posted as the others";
}

TEST_F(CashBankPostingServer, ADocumentInAnotherStationsEditorIsSkippedAndTwoStationsPostOnce)
{
    for (int i = 0; i < 12; ++i)
        document(u"{DOK-T%1}"_s.arg(i, 2, 10, QChar(u'0')), 20, 71, u"RK 9"_s, u"KP T%1"_s.arg(i), 10 + i, u"*|201"_s);
    auto editor = this->station(u"W"_s);
    editor->ExecuteDirect(u"UPDATE opng SET LockFlag = NOW() WHERE GUID = '{DOK-T00}'"_s);
    auto a = this->station(u"N"_s), b = this->station(u"N"_s);
    TCashBankPosting ea(a.get(), 2026, TCashBankPosting::CashReports), eb(b.get(), 2026, TCashBankPosting::CashReports);
    std::thread t1([&] { ea.PostSet(u"RK 9"_s, 71); });
    std::thread t2([&] { eb.PostSet(u"RK 9"_s, 71); });
    t1.join();
    t2.join();
    // Eleven free documents at two lines each make 22; a document posted by both stations would
    // push the count higher.
    EXPECT_EQ(lineCount(u"{DOK-T%"_s), 11 * 2);
    EXPECT_TRUE(postingLines(u"{DOK-T00}"_s).isEmpty());
    // Each station reports the locked T00 once and nothing else, so finding a document already
    // posted by the other station must not count as an error.
    const QStringList errors = ea.Errors() + eb.Errors();
    EXPECT_EQ(errors.count(u"-> Błąd - Dekretowana operacja \"RK 9\" Dok:KP T0 zablokowana"_s), 2) << errors.join(u"\n"_s).toStdString();
    EXPECT_EQ(errors.size(), 2);
}

TEST_F(CashBankPostingServer, ACallersRollbackTakesThePostingWithIt)
{
    document(u"{DOK-R1}"_s, 20, 71, u"RK 11"_s, u"KP R1"_s, 40, u"*|201"_s);
    auto station = this->station(u"N"_s);
    TCashBankPosting engine(station.get(), 2026, TCashBankPosting::CashReports);
    // The caller opens the transaction, so PostSet has to work inside it without a commit of its
    // own, or the rollback below would leave lines and marks behind.
    station->ExecuteDirect(u"START TRANSACTION"_s);
    engine.PostSet(u"RK 11"_s, 71);
    EXPECT_EQ(VarToStr(station->ExecuteQuery(u"SELECT COUNT(*) FROM zapisy WHERE idnoper = '{DOK-R1}'"_s)->Value(0, 0)), u"2"_s);
    station->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_TRUE(postingLines(u"{DOK-R1}"_s).isEmpty());
    EXPECT_EQ(marked(u"{DOK-R1}"_s), 0);
    // Lines written straight by the program's account are the server's to judge.
    EXPECT_FALSE(refusal(*station, u"INSERT INTO zapisy (GUID, idnoper, lp, konto, stronaWN, kwota, rok, status, data_dowodu) "
                                   "VALUES ('{Z-X}', '{DOK-R1}', 1, '*|100', 1, 40, 2026, 1, '2026-03-12')"_s)
                     .isEmpty());
}
