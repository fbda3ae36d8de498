// The choice of the cash desk or bank account: who sees which cash desks,
// when the answer comes without a dialog, and that the lists are left
// unfiltered.

#include "trade/cashbank/RegisterChoice.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
struct Row {
    int Idn;
    double A, B;   // cash desk: upr_kp, upr_kw; bank account: nieaktywna, unused
};

// AppendRecord takes its values by position, so they follow the FieldDefs order: idn comes last
// here and first in bankAccounts.
std::unique_ptr<TClientDataSet> cashDesks(const std::vector<Row> &rows)
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(u"upr_kp"_s, ftFloat);
    ds->FieldDefs().Add(u"upr_kw"_s, ftFloat);
    ds->FieldDefs().Add(u"idn"_s, ftInteger);
    ds->CreateDataSet();
    for (const Row &r : rows)
        ds->AppendRecord({Variant(r.A), Variant(r.B), Variant(r.Idn)});
    return ds;
}

// nieaktywna is an integer column, so A is cut to an int and B is dropped: {2, 1, 0} becomes idn 2
// with nieaktywna 1.
std::unique_ptr<TClientDataSet> bankAccounts(const std::vector<Row> &rows)
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(u"idn"_s, ftInteger);
    ds->FieldDefs().Add(u"nieaktywna"_s, ftInteger);
    ds->CreateDataSet();
    for (const Row &r : rows)
        ds->AppendRecord({Variant(r.Idn), Variant(int(r.A))});
    return ds;
}
}   // namespace

TEST(RegisterChoice, CashDesksByRightsAndOneWithoutADialog)
{
    struct Case {
        const char *name;
        bool admin;
        std::vector<Row> rows;
        bool result;
        // Compared only when no list is offered; with a list, the expected number is the second
        // row offered.
        int number;
        int offered;   // rows offered in the list; -1 no dialog
        bool message;
    };
    // Desk 1 carries no right, desk 2 a receipt level of 1 and desk 3 a payment level of 2. An
    // administrator is offered 3 rows and the second is desk 2; another user is offered 2 rows and
    // the second is desk 3.
    const std::vector<Row> three{{1, 0, 0}, {2, 1, 0}, {3, 0, 2}};
    const Case cases[] = {
        {"admin sees all", true, three, true, 2, 3, false},
        {"others: receipt or payment right", false, three, true, 2, 2, false},
        {"one with a right: no dialog", false, {{1, 0, 0}, {7, 0, 1}}, true, 7, -1, false},
        {"admin, one desk without rights: no dialog", true, {{4, 0, 0}}, true, 4, -1, false},
        {"none with a right", false, {{1, 0, 0}, {2, 0, 0}}, false, -5, -1, true},
        {"empty dictionary", true, {}, false, -5, -1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeServicesScope services;
        auto ds = cashDesks(c.rows);
        TRegisterChoice choice;
        choice.CashDesks = ds.get();
        choice.Administrator = c.admin;
        // Stays -1 unless the callback runs, which tells "no dialog" apart from a dialog over an
        // empty list.
        int offered = -1;
        // Plays the dialog: the row the cursor stands on when it returns true is the one chosen.
        choice.ChooseFromList = [&](TDataSet *list, const QString &caption) {
            EXPECT_EQ(caption, u"Wybierz kasę"_s);
            offered = list->RecordCount();
            list->Next();   // the user takes the second row offered
            return true;
        };
        // A number that no row has, so a refused choice that still wrote to it would show.
        int number = -5;
        EXPECT_EQ(choice.Choose(TRegisterChoice::GroupCash, u"Wybierz kasę"_s, number), c.result);
        EXPECT_EQ(offered, c.offered);
        // Several offered: the second row offered is chosen.
        EXPECT_EQ(number, c.offered > 0 ? (c.admin ? 2 : 3) : c.number);
        EXPECT_EQ(services.Screen->Calls.size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_TRUE(services.Screen->Calls.front().contains(TRegisterChoice::NoCashDesk));
        }
        // The list was narrowed while it was offered (2 of 3 rows in the second case); both checks
        // see that the caller gets its dataset back whole.
        EXPECT_FALSE(ds->Filtered());
        EXPECT_EQ(ds->RecordCount(), int(c.rows.size()));
    }
}

TEST(RegisterChoice, BankAccountsActiveOnesFromTheGivenOne)
{
    FakeServicesScope services;
    auto ds = bankAccounts({{1, 0, 0}, {2, 1, 0}, {3, 0, 0}});
    TRegisterChoice choice;
    choice.BankAccounts = ds.get();
    QList<int> offered;
    int startedOn = 0;
    // Captured by reference, so the same callback can later play a cancelled dialog.
    bool ok = true;
    choice.ChooseFromList = [&](TDataSet *list, const QString &) {
        // Read before the walk below moves the cursor; it shows that the list opens on the account
        // passed in.
        startedOn = list->FieldByName(u"idn"_s)->AsInteger();
        for (list->First(); !list->Eof(); list->Next())
            offered << list->FieldByName(u"idn"_s)->AsInteger();
        list->First();
        return ok;
    };
    // Account 3 is the start row and account 2 is inactive, so 1 and 3 are offered and the
    // callback's last First() picks 1.
    int number = 3;
    EXPECT_TRUE(choice.Choose(TRegisterChoice::GroupBank, u"Rachunek"_s, number));
    EXPECT_EQ(offered, (QList<int>{1, 3}));
    EXPECT_EQ(startedOn, 3);
    EXPECT_EQ(number, 1);
    EXPECT_FALSE(ds->Filtered());

    // Cancel answers false and keeps the number.
    ok = false;
    // The callback again leaves the cursor on account 1, so a kept 3 proves that the row is not
    // read after a cancel.
    number = 3;
    EXPECT_FALSE(choice.Choose(TRegisterChoice::GroupBank, u"Rachunek"_s, number));
    EXPECT_EQ(number, 3);

    // One account answers without a dialog; none tells the user; other groups answer false.
    auto one = bankAccounts({{9, 1, 0}});
    choice.BankAccounts = one.get();
    // Emptied so that a callback run by the next choice would be noticed. Account 9 is flagged
    // inactive, yet it is expected as the answer because it is the one row there is.
    offered.clear();
    EXPECT_TRUE(choice.Choose(TRegisterChoice::GroupBank, u"Rachunek"_s, number));
    EXPECT_EQ(number, 9);
    EXPECT_TRUE(offered.isEmpty());
    auto none = bankAccounts({});
    choice.BankAccounts = none.get();
    EXPECT_FALSE(choice.Choose(TRegisterChoice::GroupBank, u"Rachunek"_s, number));
    // ASSERT ends the test here on an empty list, before front() would read from it. The count of
    // 1 also shows that the choices before this one gave no message.
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls.front().contains(TRegisterChoice::NoBankAccount));
    EXPECT_FALSE(choice.Choose(5, u"Rachunek"_s, number));
}
