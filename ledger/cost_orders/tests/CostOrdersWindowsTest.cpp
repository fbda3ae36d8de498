// The cost orders' and contracts' registers as a user works in them, on the
// real server: New through the form lands on the server with the server's
// number, the view list and its return to the active orders, a refused
// save keeping the form, a used order's deletion refused in Polish; the
// amounts the form shows against what the server stores over generated
// typing; every window at both fonts within the small screen.

#include "ledger/entries/tests/LedgerServerFixture.h"

#include "ledger/cost_orders/CostOrders.h"
#include "ledger/cost_orders/D_ZlecKontrakt.h"
#include "ledger/cost_orders/windows/E_Kontrakty.h"
#include "ledger/cost_orders/windows/E_Zlecenie.h"
#include "ledger/cost_orders/windows/F_DBCKontrakty.h"
#include "ledger/cost_orders/windows/F_DBCZlecenie.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "services/ScriptedScreenApplication.h"
#include "services/ServiceRegistry.h"
#include "support/Picture.h"
#include "support/WindowFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the register windows against the server with a scripted screen in place of message boxes:
// Calls records what was shown and Answers holds the replies to questions.
class CostOrdersWindows : public LedgerServer {
protected:
    void SetUp() override
    {
        LedgerServer::SetUp();
        conn->ExecuteDirect(u"DELETE FROM opng WHERE GUID LIKE '{ZW%'"_s);
        conn->ExecuteDirect(u"DELETE FROM zlec"_s);
        // One order for each state the active view tells apart: {ZA} open, {ZB} with a closing
        // date in the past, {ZC} flagged inactive. {KA} is the contract the others can be assigned
        // to.
        conn->ExecuteDirect(u"INSERT INTO zlec (GUID, Rodzaj, nr_zlecenia, opis, data_zamkniecia, nieaktywne) VALUES "
                            "('{ZA}', 0, 'Z-AKTYWNE', 'Remont', NULL, 0), ('{ZB}', 0, 'Z-ZAMKNIETE', 'Stare', '2020-01-31', 0), "
                            "('{ZC}', 0, 'Z-NIEAKTYWNE', 'Wstrzymane', NULL, 1), ('{KA}', 1, 'KONTRAKT 1', 'Budowa', NULL, 0)"_s);
        Services::Install<TScreenApplication>(screen);
        // Made after the rows are in, because the module opens its lists on creation and would
        // otherwise hold them empty.
        module = std::make_unique<TDZlecKontrakt>();
    }
    void TearDown() override
    {
        // The module goes first, while the connection its lists are bound to still exists; the
        // base class ends the session afterwards.
        module.reset();
        Services::Install<TScreenApplication>(nullptr);
        LedgerServer::TearDown();
    }
    // Sorted, so the checks do not depend on the list's own order. The walk leaves the dataset at
    // its end, so a test has to Locate a row before acting on the current one.
    QStringList numbers(TDataSet *ds)
    {
        QStringList list;
        for (ds->First(); !ds->Eof(); ds->Next())
            list << ds->FieldByName(u"nr_zlecenia"_s)->AsString();
        list.sort();
        return list;
    }
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
    std::unique_ptr<TDZlecKontrakt> module;
};

}   // namespace

TEST_F(CostOrdersWindows, TheRegisterListsEntersAndDeletesOnTheServer)
{
    std::unique_ptr<TFDBCZlecenie> window(TFDBCZlecenie::CreateBrowsing(module.get()));
    // {ZB} is left out for its date and {ZC} for its flag.
    EXPECT_EQ(numbers(module->cdsZlec), (QStringList{u"Z-AKTYWNE"_s}));
    // Changing the box by code sends the same signal as a user's choice, and that is what makes
    // the module read the list again.
    window->CBViewChange->setCurrentIndex(TCostOrders::vwAll);
    EXPECT_EQ(numbers(module->cdsZlec), (QStringList{u"Z-AKTYWNE"_s, u"Z-NIEAKTYWNE"_s, u"Z-ZAMKNIETE"_s}));
    // Coming back to the window shows the active orders again.
    window->Activated();
    EXPECT_EQ(window->CBViewChange->currentIndex(), int(TCostOrders::vwActive));
    EXPECT_EQ(numbers(module->cdsZlec), (QStringList{u"Z-AKTYWNE"_s}));

    // New: the number left to the server, the contract chosen.
    int forms = 0;
    // Stands in for the modal form: it fills the record and returns true for OK, false for Cancel.
    window->EditForm = [&](TZlecRecord &r) {
        ++forms;
        r.Set(u"opis"_s, u"Nowa hala"_s);
        r.Set(u"KontraktGUID"_s, u"{KA}"_s);
        r.Set(u"stawka_godz"_s, 45.5);
        // Accepts the first opening only, so an unexpected refusal ends in a cancel and an empty
        // key instead of an endless loop of reopened forms.
        return forms == 1;
    };
    window->ExecuteNew();
    const QString key = window->CurrentKey();
    ASSERT_FALSE(key.isEmpty());
    // The leading 1 is the result of LIKE: the server gave a number beginning with ZL/. The rate
    // typed as 45.5 comes back with the column's four decimals.
    EXPECT_EQ(probe(u"SELECT CONCAT(nr_zlecenia LIKE 'ZL/%', '|', opis, '|', KontraktGUID, '|', stawka_godz) FROM zlec WHERE GUID = '%1'"_s
                        .arg(key)),
              u"1|Nowa hala|{KA}|45.5000"_s);
    EXPECT_EQ(module->cdsZlec->FieldByName(u"nr_kontraktu"_s)->AsString(), u"KONTRAKT 1"_s);

    // A refused save (a duplicate number, for a non-administrator) opens the form again with what was typed.
    auto nowak = station(u"N"_s);
    conn->ExecuteDirect(u"INSERT INTO `%1_auth`.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('N', 'slow_zlecenie|poziom', 5)"_s
                            .arg(Db().Name()));
    // From here the register works over N's session, because the duplicate number is refused to a
    // non-administrator.
    work->SetConnectionIfSQL(nowak.get());
    forms = 0;
    QString typed;
    window->EditForm = [&](TZlecRecord &r) {
        ++forms;
        // The first opening types the duplicate and is refused; the second finds it still in the
        // record, types it again and is refused again; the third cancels. Hence three openings,
        // with typed taken on the second before the value is overwritten.
        if (forms == 2)
            typed = r.Text(u"nr_zlecenia"_s);
        r.Set(u"nr_zlecenia"_s, u"Z-AKTYWNE"_s);
        return forms <= 2;
    };
    window->ExecuteNew();
    EXPECT_EQ(forms, 3);
    EXPECT_EQ(typed, u"Z-AKTYWNE"_s);
    EXPECT_TRUE(screen->Calls.filter(u"Zdublowany numer zlecenia: Z-AKTYWNE"_s).size() >= 1) << screen->Calls.join(u'\n').toStdString();

    // A used order: the Polish refusal and the row stays.
    conn->ExecuteDirect(u"INSERT INTO opng (GUID, zlecenieGUID, deleted) VALUES ('{ZW1}', '{ZA}', 1)"_s);
    // The document just inserted is marked deleted and still holds the order.
    ASSERT_TRUE(module->cdsZlec->Locate(u"GUID"_s, Variant(u"{ZA}"_s)));
    window->ExecuteDelete();
    EXPECT_TRUE(screen->Calls.contains(u"Warning:"_s + TCostOrders::InUseText)) << screen->Calls.join(u'\n').toStdString();
    // The new one goes after the question.
    ASSERT_TRUE(module->cdsZlec->Locate(u"GUID"_s, Variant(key)));
    screen->Answers = {true};
    window->ExecuteDelete();
    // One row of the two remains: {ZA}, refused above, while the new order is gone.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zlec WHERE GUID IN ('{ZA}', '%1')"_s.arg(key)), u"1"_s);
    // Given back before nowak is destroyed at the end of the test, so that TearDown does not find
    // the module's lists on a closed connection.
    work->SetConnectionIfSQL(conn.get());
}

// Types random values into the form and compares the amounts it shows with those read back after
// the save, so the form's calculation and the stored record cannot drift apart unnoticed.
TEST_F(CostOrdersWindows, TheFormShowsTheAmountsTheServerStores)
{
    QRandomGenerator random(5090);
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        // Whole rates from 0 to 99; 0 is a case of its own, as the hour amounts then come out as
        // 0.
        const double rate = random.bounded(100);
        TEZlecenie form(TZlecRecord::NewCostOrder(), conn.get(), 2026, rate);
        // Typed as a user types, field by field, in a generated order.
        QStringList fields{u"p_robocizna"_s, u"p_ZUS_proc"_s, u"p_ZFSS_proc"_s, u"p_koszt_robocizny"_s, u"p_materialy"_s,
                           u"p_koszty_zakupu_proc"_s};
        for (int k = 0; k < 8; ++k) {
            const QString f = fields[random.bounded(int(fields.size()))];
            // The spin boxes are found by object name, which equals the column name. A new value
            // fires the change signal just as typing does.
            form.findChild<QDoubleSpinBox *>(f)->setValue(random.bounded(10000) / 100.0);
            // Switching the valuation about one time in four mixes hour-based and cost-based
            // amounts within one order.
            if (random.bounded(4) == 0)
                form.CBWycena->setChecked(!form.CBWycena->isChecked());
        }
        TZlecRecord r = form.Record();
        TCostOrders::Save(conn.get(), r);
        for (const char *f : {"p_ZUS", "p_ZFSS", "p_ZUS_wg_kosztow", "p_ZFSS_wg_kosztow", "p_koszty_zakupu"}) {
            const double shown = form.findChild<QDoubleSpinBox *>(QLatin1String(f))->value();
            // The record keeps unrounded amounts, so the stored one is rounded to two places
            // before the comparison. The tolerance is half a hundredth: a difference of a whole
            // hundredth fails.
            const double stored = probe(u"SELECT CONCAT(ROUND(`%1`, 2)) FROM zlec WHERE GUID = '%2'"_s.arg(QLatin1String(f), r.Guid())).toDouble();
            EXPECT_NEAR(shown, stored, 0.005) << f ;
        }
    }
}

TEST_F(CostOrdersWindows, TheContractsRegisterAndItsChoice)
{
    std::unique_ptr<TFDBCKontrakty> window(TFDBCKontrakty::CreateBrowsing(module.get()));
    EXPECT_EQ(numbers(module->cdsKontrakty), (QStringList{u"KONTRAKT 1"_s}));
    window->EditForm = [](TZlecRecord &r) {
        r.Set(u"nr_zlecenia"_s, u"KONTRAKT 'B'"_s);
        r.Set(u"uwagi"_s, u"Dostawy\nna budowę"_s);
        return true;
    };
    window->ExecuteNew();
    // The apostrophe sorts before the digit 1, so 'B' comes first.
    EXPECT_EQ(numbers(module->cdsKontrakty), (QStringList{u"KONTRAKT 'B'"_s, u"KONTRAKT 1"_s}));
    // The apostrophes are doubled for SQL. The leading 1 shows that the register saved a contract,
    // and the line break in the remarks has to survive.
    EXPECT_EQ(probe(u"SELECT CONCAT(Rodzaj, '|', uwagi) FROM zlec WHERE nr_zlecenia = 'KONTRAKT ''B'''"_s), u"1|Dostawy\nna budowę"_s);
    // An empty number is refused before the server.
    int forms = 0;
    window->EditForm = [&](TZlecRecord &r) {
        r.Set(u"nr_zlecenia"_s, QString());
        // Accepts the empty number once, then cancels when the form comes back after the warning.
        return ++forms == 1;
    };
    window->ExecuteNew();
    EXPECT_TRUE(screen->Calls.contains(u"Warning:"_s + TCostOrders::NumberMissingText));
    // A contract with its orders stays (a station of the program's account deletes).
    conn->ExecuteDirect(u"UPDATE zlec SET KontraktGUID = '{KA}' WHERE GUID = '{ZA}'"_s);
    auto nowak = station(u"N"_s);
    conn->ExecuteDirect(u"INSERT INTO `%1_auth`.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('N', 'slow_zlecenie|poziom', 5)"_s
                            .arg(Db().Name()));
    work->SetConnectionIfSQL(nowak.get());
    // A guard rather than a last line, because the ASSERT below leaves the test early on failure.
    // Declared after nowak, it runs before that connection is destroyed.
    const auto back = qScopeGuard([this] { work->SetConnectionIfSQL(conn.get()); });
    ASSERT_TRUE(module->cdsKontrakty->Locate(u"GUID"_s, Variant(u"{KA}"_s)));
    screen->Answers = {true};
    window->ExecuteDelete();
    // Exactly one message: the deletion is confirmed once and refused once.
    EXPECT_TRUE(screen->Calls.filter(TCostOrders::InUseText).size() == 1) << screen->Calls.join(u'\n').toStdString();
}

TEST_F(CostOrdersWindows, EveryWindowFitsTheSmallScreenAtBothFonts)
{
    // Both records come from the fixture's rows, so the forms are measured with content in them.
    TZlecRecord order;
    ASSERT_TRUE(TCostOrders::Load(conn.get(), u"{ZA}"_s, order));
    TZlecRecord contract;
    ASSERT_TRUE(TCostOrders::Load(conn.get(), u"{KA}"_s, contract));
    TDZlecKontrakt *m = module.get();
    // Each sample is a function, so a window is made when the check asks for it. The lambdas hold
    // order and contract by reference, which is sound as long as they run within this test.
    const QList<TWindowSample> samples{
        {"TFDBCZlecenie", [m] { return std::unique_ptr<QWidget>(TFDBCZlecenie::CreateBrowsing(m)); }, "fit_zlecenia"},
        {"TFDBCKontrakty", [m] { return std::unique_ptr<QWidget>(TFDBCKontrakty::CreateBrowsing(m)); }, "fit_kontrakty"},
        {"TEZlecenie", [&] { return std::unique_ptr<QWidget>(std::make_unique<TEZlecenie>(order, conn.get(), 2026, 40)); },
         "fit_zlecenie"},
        {"TEZlecenie2",
         [&] {
             auto form = std::make_unique<TEZlecenie>(order, conn.get(), 2026, 40);
             // The second page needs a sample of its own, as a paged form shows one page at a
             // time.
             form->Pages->setCurrentIndex(1);
             return std::unique_ptr<QWidget>(std::move(form));
         },
         "fit_zlecenie_parametry"},
        {"TEKontrakty", [&] { return std::unique_ptr<QWidget>(std::make_unique<TEKontrakty>(contract, conn.get())); },
         "fit_kontrakt"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    // A new window class under ledger/cost_orders needs a sample above to count as opened here.
    ExpectEveryWindowClassOpened({u"ledger/cost_orders"_s}, opened);
}
