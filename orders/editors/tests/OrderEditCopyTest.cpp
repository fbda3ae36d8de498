// The order's edit copy: the rules of its data module, and its protocol on
// the real server through the program's account (the copy started, a
// position made by the server and priced, the checks before the apply, the
// apply into the order, a cancel, another session's copy, and what a
// session cannot do to a copy that is not its own).

#include "orders/editors/C_ZmngE.h"
#include "orders/editors/D_ZmngE.h"
#include "orders/editors/ZmngERules.h"

#include "trade/editors/EditCopyWindows.h"

#include "OrderEditCopyFixture.h"

#include "trade/registers/tests/ProgramAccountSuite.h"
#include "trade/registers/tests/ServerRights.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlResult.h"

#include <array>
#include <deque>

namespace {

TEST(ZmngERulesTest, HandTypedVatAmounts)
{
    TZmngVatRow row;
    row.Rate = 0.23;
    ASSERT_TRUE(ApplyTypedVatAmount(row, TZmngVatAmount::Netto, 100, 1));
    EXPECT_DOUBLE_EQ(row.Vat, 23.0);
    EXPECT_DOUBLE_EQ(row.Brutto, 123.0);
    EXPECT_EQ(row.Fixed, 2);
    EXPECT_DOUBLE_EQ(row.BruttoWal, 123.0);
    // A row fixed by its domestic amounts keeps them when a currency amount is typed.
    ASSERT_TRUE(ApplyTypedVatAmount(row, TZmngVatAmount::NettoWal, 50, 1));
    EXPECT_DOUBLE_EQ(row.VatWal, 11.5);
    EXPECT_DOUBLE_EQ(row.BruttoWal, 61.5);
    EXPECT_DOUBLE_EQ(row.Netto, 100.0);
    EXPECT_EQ(row.Fixed, 2);
    // The same gross again changes nothing.
    const TZmngVatRow before = row;
    EXPECT_FALSE(ApplyTypedVatAmount(row, TZmngVatAmount::Brutto, 123.00001, 1));
    EXPECT_EQ(row.Fixed, before.Fixed);
    EXPECT_DOUBLE_EQ(row.NettoWal, before.NettoWal);
    // A computed row typed in the currency follows it at the rate.
    TZmngVatRow foreign;
    foreign.Rate = 0.08;
    ASSERT_TRUE(ApplyTypedVatAmount(foreign, TZmngVatAmount::BruttoWal, 108, 4));
    EXPECT_EQ(foreign.Fixed, 1);
    EXPECT_DOUBLE_EQ(foreign.NettoWal, 100.0);
    EXPECT_DOUBLE_EQ(foreign.Netto, 25.0);
    EXPECT_DOUBLE_EQ(foreign.Vat, 2.0);
}

TEST(ZmngERulesTest, PackagesFullPackagesAndTheValidatorMarker)
{
    const struct {
        const char *Text;
        double Per;
        int Packages;
        double Ilosc;
    } typed[] = {{"0", 6, 0, 6}, {"3", 6, 3, 18}, {"abc", 6, 1, 6}, {"2", 0.5, 2, 1}};
    for (const auto &c : typed) {
        const TZmngPackages p = PackagesTyped(QString::fromLatin1(c.Text), c.Per);
        EXPECT_EQ(p.Packages, c.Packages) << c.Text;
        EXPECT_DOUBLE_EQ(p.Ilosc, c.Ilosc) << c.Text;
    }
    EXPECT_EQ(FullPackagesWarning(10, 4), QStringLiteral("U W A G A  Ilość musi być wielokrotnością liczby 4 "));
    EXPECT_EQ(FullPackagesWarning(8, 4), QString());
    EXPECT_EQ(FullPackagesWarning(10, 0), QString());
    EXPECT_EQ(FullPackagesWarning(0.3, 0.1), QString());
    const QString once = TShellZmngE::WithValidatorMarker(QStringLiteral("X"));
    EXPECT_EQ(once, QStringLiteral("X<GUI><USE_VALIDATOR>"));
    EXPECT_EQ(TShellZmngE::WithValidatorMarker(once), once);
    EXPECT_EQ(TShellZmngE::WithValidatorMarker(QString(300, u'a')).size(), 250);
}

TEST_F(OrderEditCopy, AnOrderIsEditedOnTheCopyAndAppliedByTheServer)
{
    ASSERT_EQ(TShellZmngE::InitEdit(QStringLiteral("{Z1}"), QStringLiteral("EDIT")), 0) << shown().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM zmng_e), '/', (SELECT COUNT(*) FROM zmpo_e))")),
              QStringLiteral("1/1"));
    const QString added = TShlZmPoE::InsertPosition(QStringLiteral("{Z1}"));
    ASSERT_FALSE(added.isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', lp, ilosc, MagTyp, idnmagazyn) FROM zmpo_e WHERE GUID = '%1'")
                        .arg(added)),
              QStringLiteral("2|1.0000|2|0"));
    run(QStringLiteral("UPDATE zmpo_e SET idntowr = '{A}', cenanet = 5, ilosc = 3 WHERE GUID = '%1'").arg(added));
    // The goods' data from the server (no price list prices them: the price stays).
    ASSERT_TRUE(TShellZmngE::RecalcPositionPrices(added, false, false)) << shown().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', towrsymb, towrnazwa, cenanet) FROM zmpo_e WHERE GUID = '%1'")
                        .arg(added)),
              QStringLiteral("A|A|5.0000"));
    ASSERT_TRUE(TShellZmngE::Let(QStringLiteral("PO.AfterPost"), QStringLiteral("{Z1}"), QString(), QString()));
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', netto, brutto, ilepoz) FROM zmng_e")),
              QStringLiteral("35.0000|43.0500|2"));
    // A third position without goods and of no quantity: the zero one is
    // asked about (Yes deletes it); then nothing stops the apply.
    const QString zero = TShlZmPoE::InsertPosition(QStringLiteral("{Z1}"), 0);
    screen->Answers = {true};
    EXPECT_TRUE(TShellZmngE::CheckBeforeApply(QStringLiteral("{Z1}"))) << shown().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM zmpo_e WHERE GUID = '%1'").arg(zero)), QStringLiteral("0"));
    // A session's temporary tables of the copy's and the order's names change nothing of the apply.
    for (const char *t : {"zmng", "zmpo", "zmng_e", "zmpo_e", "TowrPo", "_ng_e_copies"})
        run(QStringLiteral("CREATE TEMPORARY TABLE `%1` (GUID VARCHAR(38), idnng VARCHAR(38))").arg(QString::fromLatin1(t)));
    ASSERT_TRUE(TShellZmngE::Let(QStringLiteral("Apply"), QStringLiteral("{Z1}"), QString(), QStringLiteral("1")))
        << shown().toStdString();
    for (const char *t : {"zmng", "zmpo", "zmng_e", "zmpo_e", "TowrPo", "_ng_e_copies"})
        run(QStringLiteral("DROP TEMPORARY TABLE `%1`").arg(QString::fromLatin1(t)));
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS('|', nrzamw, netto, ilepoz, (SELECT GROUP_CONCAT(CONCAT(ilosc, "
                                   "'x', cenanet) ORDER BY lp) FROM zmpo WHERE idnng = '{Z1}')) FROM zmng")),
              QStringLiteral("ZO/1|35.0000|2|2.0000x10.0000,3.0000x5.0000"));
    EXPECT_EQ(value(QStringLiteral("SELECT zamowiono_OO FROM TowrPo WHERE IdnTowr = '{A}' AND Magazyn = 1")),
              QStringLiteral("2"));   // the new line has no warehouse: it books nothing
    // Changed again and cancelled: the order stays as applied.
    run(QStringLiteral("UPDATE zmpo_e SET ilosc = 99 WHERE GUID = '{L1}'"));
    ASSERT_TRUE(TShellZmngE::Let(QStringLiteral("Cancel"), QStringLiteral("{Z1}"), QString(), QString()));
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM zmng_e), '/', (SELECT ilosc FROM zmpo WHERE "
                                   "GUID = '{L1}'))")),
              QStringLiteral("0/2.0000"));
}

TEST_F(OrderEditCopy, AnotherSessionsCopyStopsTheStartAndCannotBeTouched)
{
    ASSERT_EQ(TShellZmngE::InitEdit(QStringLiteral("{Z1}"), QStringLiteral("EDIT")), 0);
    auto ewa = roleConnection();
    SuiteProgramAccount::LogOn(*admin, Db().Name(), *ewa, QStringLiteral("{EWA}"), QStringLiteral("ewa"));
    const auto ewas = [&](const QString &sql) { return refused([&] { ewa->ExecuteDirect(sql); }); };
    for (const char *sql : {"UPDATE zmpo_e SET ilosc = 7 WHERE GUID = '{L1}'", "DELETE FROM zmng_e WHERE GUID = '{Z1}'",
                            "INSERT INTO zmpo_e (GUID, idnng) VALUES ('{X}', '{Z1}')",
                            "CALL zmng_E_Let('Apply', '{Z1}', '', '1')", "CALL zmng_E_Let('Clear', '{Z1}', '', '')",
                            "CALL zmpo_E_Let_Insert('IdnTowr.E', @g, '{Z1}', '', '1', '0', '', '', '', '')",
                            "CALL zmng_E_Let('Change.Magazyny.idnmagazyn', '{Z1}', '1 OR 1=1', '')"})
        EXPECT_FALSE(ewas(QString::fromLatin1(sql)).isEmpty()) << sql;
    // Her own start is stopped with the editor's name.
    auto work2 = std::make_shared<TSqlWork>();
    work2->SetConnectionIfSQL(ewa.get());
    Services::Install<IConnectSupport>(work2);
    EXPECT_EQ(TShellZmngE::InitEdit(QStringLiteral("{Z1}"), QStringLiteral("EDIT")), 1);
    EXPECT_TRUE(shown().contains(QStringLiteral("Zamówienie jest edytowane przez użytkownika jan"))) << shown().toStdString();
    Services::Install<IConnectSupport>(work);
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(ilosc, '/', (SELECT COUNT(*) FROM zmng_e)) FROM zmpo_e WHERE GUID = '{L1}'")),
              QStringLiteral("2.0000/1"));
}

// A copy the person left in an ended session: asked about at the start;
// No keeps it and refuses the start, Yes applies it first.
TEST_F(OrderEditCopy, ACopyLeftByAnEndedSessionIsAskedAbout)
{
    ASSERT_EQ(TShellZmngE::InitEdit(QStringLiteral("{Z1}"), QStringLiteral("EDIT")), 0);
    run(QStringLiteral("UPDATE zmpo_e SET ilosc = 4 WHERE GUID = '{L1}'"));
    admin->ExecuteDirect(QStringLiteral("UPDATE %1._db_logons SET closed_at = NOW(), state = 'CLOSED' WHERE connection_id = %2")
                             .arg(auth())
                             .arg(station->ConnectionId()));
    auto again = roleConnection();
    SuiteProgramAccount::LogOn(*admin, Db().Name(), *again, QStringLiteral("{JAN}"), QStringLiteral("jan"));
    InstallStation(std::move(again));
    screen->Answers = {false};
    EXPECT_EQ(TShellZmngE::InitEdit(QStringLiteral("{Z1}"), QStringLiteral("EDIT")), 1);
    EXPECT_TRUE(shown().contains(QStringLiteral("Czy zapisać je teraz?"))) << shown().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT ilosc FROM zmpo WHERE GUID = '{L1}'")), QStringLiteral("2"));
    screen->Answers = {true};
    EXPECT_EQ(TShellZmngE::InitEdit(QStringLiteral("{Z1}"), QStringLiteral("EDIT")), 0) << shown().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT ilosc FROM zmpo WHERE GUID = '{L1}'")), QStringLiteral("4"));
}

// The apply is whole or absent: refused inside a transaction the session
// holds open (also an XA one), and a connection killed while the apply
// waits for the stock rows leaves the order and the stock as they were.
TEST_F(OrderEditCopy, AnApplyInsideATransactionOrKilledInTheMiddleLeavesTheOrder)
{
    ASSERT_EQ(TShellZmngE::InitEdit(QStringLiteral("{Z1}"), QStringLiteral("EDIT")), 0);
    run(QStringLiteral("UPDATE zmpo_e SET ilosc = 9 WHERE GUID = '{L1}'"));
    for (const char *open : {"START TRANSACTION", "XA START 'ordx'"}) {
        SCOPED_TRACE(open);
        run(QString::fromLatin1(open));
        const QString r = refused([&] { run(QStringLiteral("CALL zmng_E_Let('Apply', '{Z1}', '', '1')")); });
        // Refused by the copy's own rule, or inside XA by the server itself.
        EXPECT_TRUE(r.contains(QStringLiteral("wewnątrz otwartej transakcji")) || r.contains(QStringLiteral("XAER_RMFAIL")))
            << r.toStdString();
        run(QString::fromLatin1(std::string(open).find("XA") == 0 ? "XA END 'ordx'" : "ROLLBACK"));
        if (std::string(open).find("XA") == 0)
            run(QStringLiteral("XA ROLLBACK 'ordx'"));
    }
    EXPECT_EQ(refused([&] { run(QStringLiteral("CALL zmng_E_Let('Post', '{Z1}', '', '')")); }), QString());
    const quint64 id = station->ConnectionId();
    QString failure;
    EXPECT_TRUE(KillWhileItWaitsFor(QStringLiteral("TowrPo"), id, [&] {
        failure = refused([&] { station->ExecuteDirect(QStringLiteral("CALL zmng_E_Let('Apply', '{Z1}', '', '1')")); });
    })) << failure.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(ilosc, '/', (SELECT COUNT(*) FROM TowrPo), '/', (SELECT ilepoz FROM "
                                   "zmng WHERE GUID = '{Z1}')) FROM zmpo WHERE GUID = '{L1}'")),
              QStringLiteral("2.0000/0/0"));
}

// The copy's data module: a position changed in its dataset carries the
// validator's marker, is sent with the server's recount, and the header's
// totals then read are those the server stores; a typed VAT amount follows
// the table's rule.
TEST_F(OrderEditCopy, TheDataModuleSendsPostedPositionsAndShowsTheServersTotals)
{
    ASSERT_EQ(TShellZmngE::InitEdit(QStringLiteral("{Z1}"), QStringLiteral("EDIT")), 0);
    TShlZmPoE::InsertPosition(QStringLiteral("{Z1}"), 3);
    TDZmngE module;
    module.OpenCopy(QStringLiteral("{Z1}"));
    TDataSet *p = module.PositionsData();
    ASSERT_EQ(p->RecordCount(), 2);
    for (p->First(); !p->Eof(); p->Next()) {
        p->Edit();
        p->FieldByName(QStringLiteral("cenanet"))->SetAsFloat(p->FieldByName(QStringLiteral("lp"))->AsInteger() * 7.5);
        p->FieldByName(QStringLiteral("idntowr"))->SetAsString(QStringLiteral("{A}"));
        p->Post();
        EXPECT_TRUE(p->FieldByName(QStringLiteral("ExtFlags"))->AsString().endsWith(TShellZmngE::ValidatorMarker));
    }
    ASSERT_TRUE(module.PositionsPending());
    ASSERT_TRUE(module.SendAfterPost()) << shown().toStdString();
    EXPECT_FALSE(module.PositionsPending());
    // 2 x 7.50 + 3 x 15.00; the server took the marker away.
    EXPECT_EQ(module.Header()->FieldByName(QStringLiteral("netto"))->AsString(),
              value(QStringLiteral("SELECT netto FROM zmng_e WHERE GUID = '{Z1}'")));
    EXPECT_DOUBLE_EQ(module.Header()->FieldByName(QStringLiteral("netto"))->AsFloat(), 60.0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM zmpo_e WHERE ExtFlags <> ''")), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(module.GetKurs(), 1.0);
    // A header posted goes to the server, which counts the copy again.
    module.Header()->Edit();
    module.Header()->FieldByName(QStringLiteral("uwagi"))->SetAsString(QStringLiteral("pilne"));
    module.Header()->Post();
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(uwagi, '|', ExtFlags) FROM zmng_e WHERE GUID = '{Z1}'")),
              QStringLiteral("pilne|"));
    ASSERT_TRUE(module.HeaderShell()->StateRow());
    EXPECT_EQ(module.HeaderShell()->StateRow()->FieldByName(QStringLiteral("handle_oper"))->AsString(),
              QStringLiteral("EDIT"));
    // A warehouse chosen for the copy goes to its header and positions.
    admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (3, 'Trzeci', 'M3')"));
    struct Windows : IEditCopyWindows {
        bool Shortages(TDataSet *, bool) override { return false; }
        bool ChooseWarehouse(const QString &Caption, int &Warehouse) override
        {
            Asked = Caption;
            Warehouse = 3;
            return true;
        }
        bool ChooseChecked(const QString &, TPersistentDataSetShell *) override { return false; }
        bool NewDocumentWizard(TNgEWizard &) override { return false; }
        QString Asked;
    };
    auto windows = std::make_shared<Windows>();
    {
        Services::TInstalled<IEditCopyWindows> installed(windows);
        ASSERT_TRUE(module.HeaderShell()->ChangeWarehouse(false)) << shown().toStdString();
    }
    EXPECT_EQ(windows->Asked, QStringLiteral("Wybierz magazyn "));
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(h.idnmagazyn, '|', GROUP_CONCAT(DISTINCT p.idnmagazyn)) FROM zmng_e h "
                                   "JOIN zmpo_e p ON p.idnng = h.GUID WHERE h.GUID = '{Z1}'")),
              QStringLiteral("3|3"));
    EXPECT_EQ(module.Header()->FieldByName(QStringLiteral("idnmagazyn"))->AsInteger(), 3);
    TDataSet *vat = module.VatTable();
    ASSERT_EQ(vat->RecordCount(), 1);
    vat->FieldByName(QStringLiteral("Netto"))->SetText(QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(vat->FieldByName(QStringLiteral("Vat"))->AsFloat(), 23.0);
    EXPECT_DOUBLE_EQ(vat->FieldByName(QStringLiteral("Brutto"))->AsFloat(), 123.0);
    EXPECT_EQ(vat->FieldByName(QStringLiteral("Fixed"))->AsInteger(), 2);
}

// The message rows of an event read for a caller: an empty answer goes
// on, a box is shown, a question is asked only while the rows before it
// let the caller go on, and its answer decides.
TEST_F(OrderEditCopy, TheRowsOfAnEventDecideWhetherTheCallerGoesOn)
{
    const QString session = value(QStringLiteral("SELECT idn FROM %1._db_logons WHERE connection_id = %2")
                                      .arg(auth())
                                      .arg(station->ConnectionId()));
    const struct {
        const char *Name;
        std::vector<std::array<const char *, 3>> Rows;   // Effect, MsgDlg, msg
        std::deque<bool> Answers;
        bool GoesOn;
        int Asked;
    } cases[] = {
        {"no rows", {}, {}, true, 0},
        {"a message", {{"", "Msg", "Uwaga"}}, {}, true, 0},
        {"a question answered Yes", {{"", "Ask", "Dalej?"}}, {true}, true, 1},
        {"a question answered No", {{"", "Ask", "Dalej?"}}, {false}, false, 1},
        {"a stop, then a question not asked", {{"Stop", "Error", "Nie"}, {"", "Ask", "Dalej?"}}, {}, false, 0},
        {"a warning that stops nothing, then a question", {{"", "Warning", "Hm"}, {"", "Ask", "Dalej?"}}, {true}, true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        for (const auto &r : c.Rows)
            admin->ExecuteDirect(QStringLiteral("INSERT INTO %1._ng_e_msg (session_idn, GUID, event, Effect, MsgDlg, msg) "
                                                "VALUES (%2, '{Z1}', 'BeforeInit', '%3', '%4', '%5')")
                                     .arg(auth(), session, QString::fromLatin1(r[0]), QString::fromLatin1(r[1]),
                                          QString::fromLatin1(r[2])));
        screen->Calls.clear();
        screen->Answers = c.Answers;
        EXPECT_EQ(TShellZmngE::HandleServerMessage(QStringLiteral("{Z1}"), QStringLiteral("BeforeInit")), c.GoesOn);
        EXPECT_EQ(screen->Calls.filter(QStringLiteral("Question")).size(), c.Asked) << shown().toStdString();
    }
}

}   // namespace
