// The sub-accounts edit shell of the chart on the real server: what a save
// builds and refuses, and the order of the refusals of a deletion.

#include "ledger/chart/M_FK.h"
#include "ledger/chart/PlanKontChart.h"
#include "ledger/chart/ShlEPlanKont.h"

#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "support/WorkFixture.h"

using namespace Qt::StringLiterals;

namespace {
// Each test starts from the same small chart of 2025, written anew by SetUp, so a test may add,
// rename or delete accounts without minding the others. fk and chart hold the plain connection
// pointer of the base fixture and live no longer than one test.
class SubAccounts : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // The rows are chosen for the cases below. 201-01 has an entry in zapisy and so counts as
        // used, while 201-02 has none. 4-01 has a sub-account of its own. The row of 2024 carries
        // *|201|03, the very symbol the first test adds in 2025, so code that forgets the year is
        // caught.
        for (const QString &sql :
             {u"DELETE FROM plankont"_s, u"DELETE FROM zapisy"_s, u"DELETE FROM lata_obrachunkowe"_s,
              u"INSERT INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz) VALUES "
              "(2025, 'Rok 2025', '2025-01-01', '2025-03-31', '2025-12-31')"_s,
              u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, analityka, nazwa, Poziom, dl_potomka, dzieci) VALUES "
              "('{201}', 2025, '*|201', '201', '201', 'Odbiorcy', 1, 2, 2), "
              "('{201-01}', 2025, '*|201|01', '201-01', '01', 'Odbiorca A', 2, 0, 0), "
              "('{201-02}', 2025, '*|201|02', '201-02', '02', 'Odbiorca B', 2, 0, 0), "
              "('{4}', 2025, '*|4', '4', '4', 'Koszty', 1, 2, 2), "
              "('{4-01}', 2025, '*|4|01', '401', '01', 'Materiały', 2, 2, 1), "
              "('{4-01-01}', 2025, '*|4|01|01', '401-01', '01', 'Paliwo', 3, 0, 0), "
              "('{201/24}', 2024, '*|201|03', '201-03', '03', 'Inny rok', 2, 0, 0)"_s,
              u"INSERT INTO zapisy (GUID, konto, rok, kwota) VALUES ('{Z1}', '*|201|01', 2025, 10)"_s})
            conn->ExecuteDirect(sql);
        Services::Install<IUser>(std::make_shared<FakeUser>(u"ewa"_s));
        fk = std::make_shared<TM_FK>(conn.get());
        fk->Start(2025);
        Services::Install<IFiscalYear>(fk);
        chart = std::make_unique<TPlanKontChart>(conn.get(), 3);
        chart->ChartShell()->OpenIfClosed(false);
    }
    void TearDown() override
    {
        // The chart goes first, while the fiscal year is still installed and the base fixture has
        // not yet been torn down.
        chart.reset();
        Services::Install<IFiscalYear>(nullptr);
        WorkFixture::TearDown();
    }
    // The sub-accounts shell of the chart's account Symbol, open.
    TShlEPlanKont *subAccountsOf(const QString &symbol)
    {
        // The shell is given no key below, so the chart's current row alone decides whose
        // sub-accounts open. Without this move it would open for whatever row was current before.
        EXPECT_TRUE(chart->ChartShell()->GetDataSet()->Locate(u"symbol"_s, Variant(symbol)));
        // The chart keeps ownership of the shell; callers use the pointer only while the chart
        // lives.
        auto *edit = static_cast<TShlEPlanKont *>(chart->EditShell());
        EXPECT_TRUE(edit->EditRecord(Variant(), TPersistentDataSetBrowseShell::TRecordAction(2)));
        return edit;
    }
    // Only EAbort counts as a refusal. Another kind of exception, such as a server error, passes
    // through and fails the test instead of looking like a refused action.
    static bool refused(const std::function<void()> &action)
    {
        try {
            action();
        } catch (const EAbort &) {
            return true;
        }
        return false;
    }
    std::shared_ptr<TM_FK> fk;
    std::unique_ptr<TPlanKontChart> chart;
};
}   // namespace

TEST_F(SubAccounts, ANewSubAccountIsBuiltFromItsSegmentAndCounted)
{
    // The chart's rows carry the tree's text of each account.
    TDataSet *rows = chart->ChartShell()->GetDataSet();
    ASSERT_TRUE(rows->Locate(u"symbol"_s, Variant(u"*|201|01"_s)));
    EXPECT_EQ(rows->FieldByName(u"nazwa_drzewo"_s)->AsString(), u"201-(01) • 201-01 - Odbiorca A"_s);
    EXPECT_EQ(rows->FieldByName(u"Typ"_s)->AsString(), u"A"_s);
    TShlEPlanKont *edit = subAccountsOf(u"*|201"_s);
    TDataSet *ds = edit->GetDataSet();
    // Two rows and not three: the account of 2024 under the same parent symbol stays out.
    EXPECT_EQ(ds->RecordCount(), 2);
    ds->Append();
    // A new row starts with the parent's name, here that of 201.
    EXPECT_EQ(ds->FieldByName(u"nazwa"_s)->AsString(), u"Odbiorcy"_s);
    ds->FieldByName(u"analityka"_s)->SetAsString(u"3"_s);
    // The parent's dl_potomka is 2, so the one-character segment "3" is refused. The row must stay
    // in insert state with the typed text kept, so that the user can correct it and post again.
    EXPECT_TRUE(refused([ds] { ds->Post(); }));
    EXPECT_EQ(services.Screen->Calls.last(), u"Error:"_s + TShlEPlanKont::LengthMessage(u"3"_s, 2));
    EXPECT_EQ(ds->State(), dsInsert);
    EXPECT_EQ(ds->FieldByName(u"analityka"_s)->AsString(), u"3"_s);

    ds->FieldByName(u"analityka"_s)->SetAsString(u"03"_s);
    ds->FieldByName(u"nazwa"_s)->SetAsString(u"Odbiorca „Żuraw”"_s);
    // The segment now has the right length. The parent *|201 and the segment 03 give *|201|03,
    // level 1 + 1 = 2, shown as 201-03.
    ds->Post();
    edit->ApplyChanges(0);
    // The parent's count is brought up to date by a call of its own, made once the new row has
    // been applied: the two seeded sub-accounts and this one give 3.
    chart->UpdateChildCount(edit->ParentSymbol);
    EXPECT_EQ(probe(u"SELECT CONCAT(symbol_fmt, '|', Poziom, '|', nazwa) FROM plankont WHERE Rok = 2025 AND symbol = '*|201|03'"_s),
              u"201-03|2|Odbiorca „Żuraw”"_s);
    EXPECT_EQ(probe(u"SELECT dzieci FROM plankont WHERE guid = '{201}'"_s), u"3"_s);
}

// Each case compares the whole list of screen calls, so a question too many or in the wrong place
// fails just as a wrong text does. The cases share one chart and run in turn; the one that really
// deletes *|201|02 stands last because the second case needs that account too.
TEST_F(SubAccounts, TheRefusalsOfADeletionComeInTheirOrder)
{
    const struct {
        const char *what;
        QString parent, symbol;
        bool administrator;
        // The answers are used up in order, one for each question. With {true, false} the deletion
        // is agreed to first and the administrator's second question is then declined.
        QList<bool> answers;
        QStringList calls;
        bool deleted;
    } cases[] = {
        {"with sub-accounts: before any question", u"*|4"_s, u"*|4|01"_s, false, {}, {u"Error:"_s + TShlEPlanKont::HasSubAccountsMessage}, false},
        {"No to the question", u"*|201"_s, u"*|201|02"_s, false, {false}, {u"Question:"_s + TShlEPlanKont::DeleteQuestion}, false},
        {"used, not an administrator: the message, then silence", u"*|201"_s, u"*|201|01"_s, false, {true},
         {u"Question:"_s + TShlEPlanKont::DeleteQuestion, u"Warning:"_s + TShlEPlanKont::UsedDeleteMessage}, false},
        {"used, the administrator says No", u"*|201"_s, u"*|201|01"_s, true, {true, false},
         {u"Question:"_s + TShlEPlanKont::DeleteQuestion, u"Warning:"_s + TShlEPlanKont::UsedDeleteMessage,
          u"Question:"_s + TShlEPlanKont::AdminDeleteQuestion, u"Message:"_s + TShlEPlanKont::DeleteCancelledMessage},
         false},
        {"unused", u"*|201"_s, u"*|201|02"_s, false, {true}, {u"Question:"_s + TShlEPlanKont::DeleteQuestion}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TShlEPlanKont *edit = subAccountsOf(c.parent);
        // The flag is captured by value, so the function left in the shell does not depend on the
        // loop's case.
        edit->AdministratorMode = [a = c.administrator] { return a; };
        TDataSet *ds = edit->GetDataSet();
        ASSERT_TRUE(ds->Locate(u"symbol"_s, Variant(c.symbol)));
        services.Screen->Calls.clear();
        services.Screen->Answers = std::deque<bool>(c.answers.cbegin(), c.answers.cend());
        const bool wasRefused = refused([ds] { ds->Delete(); });
        EXPECT_EQ(services.Screen->Calls, c.calls);
        EXPECT_EQ(wasRefused, !c.deleted);
        // A refused deletion leaves nothing to apply, so the server is written to only in the case
        // that went through.
        if (c.deleted)
            edit->ApplyChanges(0);
        EXPECT_EQ(probe(u"SELECT COUNT(*) FROM plankont WHERE Rok = 2025 AND symbol = '%1'"_s.arg(c.symbol)),
                  c.deleted ? u"0"_s : u"1"_s);
        // Whatever is still pending is dropped, so the next case opens the shell without leftovers
        // of this one.
        edit->CancelChanges();
    }
}

TEST_F(SubAccounts, AnAccountOfTheYearsEntriesKeepsItsSymbol)
{
    TShlEPlanKont *edit = subAccountsOf(u"*|201|01"_s);   // analytic: its parent's sub-accounts
    EXPECT_EQ(edit->ParentSymbol, u"*|201"_s);
    edit->AdministratorMode = [] { return false; };
    TDataSet *ds = edit->GetDataSet();
    ASSERT_TRUE(ds->Locate(u"symbol"_s, Variant(u"*|201|01"_s)));
    ds->Edit();
    // The entry {Z1} refers to its account by symbol. Turning 01 into 09 would make the account
    // *|201|09 and leave the entry pointing at *|201|01, which would no longer exist.
    ds->FieldByName(u"analityka"_s)->SetAsString(u"09"_s);
    services.Screen->Calls.clear();
    EXPECT_TRUE(refused([ds] { ds->Post(); }));
    EXPECT_EQ(services.Screen->Calls, QStringList{u"Warning:"_s + TShlEPlanKont::UsedChangeMessage});
    // Cancel brings the segment 01 back, so the second edit differs from the saved row in its name
    // alone.
    ds->Cancel();
    // A new name of the same account is saved.
    ds->Edit();
    ds->FieldByName(u"nazwa"_s)->SetAsString(u"Odbiorca A, Gdańsk"_s);
    ds->Post();
    edit->ApplyChanges(0);
    EXPECT_EQ(probe(u"SELECT CONCAT(symbol, '|', nazwa) FROM plankont WHERE guid = '{201-01}'"_s), u"*|201|01|Odbiorca A, Gdańsk"_s);
}
