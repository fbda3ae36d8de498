// The statements' commands in the bank statements register (node 2510),
// as a user reaches them: the node's window carries them while the
// commands are installed; the import asks the account and the file and
// saves the documents the server then lists; renumbering asks twice; the
// FIFO asks its date and account; the settlements window (node 4000)
// gains the payments' import.

#include "settlements/cash/tests/CashBankFixture.h"

#include "settlements/statements/windows/StatementsWindows.h"
#include "settlements/statements/BankStatementImport.h"
#include "settlements/statements/WalutaFIFO.h"

#include "dictionaries/slownpierw/CatColShells.h"

#include "settlements/cash/D_KasaBank.h"
#include "settlements/cash/windows/F_DBCKasa.h"
#include "settlements/receivables/RozliczeniaGUIEx.h"
#include "settlements/D_Rozrachunki.h"
#include "settlements/windows/F_DBCRozrachunki.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "dialogs/EDBChoice.h"
#include "mainwin/PlaceDispatcher.h"
#include "support/Picture.h"
#include "support/Printers.h"

#include "settings/RegKelt.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QScopeGuard>
#include <QApplication>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Triggers the commands' actions in windows built by the place dispatcher's makers and checks the
// outcome in the database and in the screen double's log. Values and yes/no answers for the
// questions are queued in services.Screen before an action runs, and what the user was told is
// read back from its Calls. SetUp swaps the register's window maker for one bound to this
// fixture's module and then installs the commands; TearDown undoes this in reverse. A window shows
// the commands installed when it was made, so tests that change the commands, the user or a
// setting open a new one.
class StatementsWindows : public CashBankFixture {
protected:
    void SetUp() override
    {
        CashBankFixture::SetUp();
        LogProgramSession();
        exec("DELETE FROM rachbankowe");
        exec("UPDATE banki SET Konto = 'PL27114020040000300201355387', EPrzelew_ImportDLL = 'MT940' WHERE Idn = 1");
        exec("REPLACE INTO kontrah (GUID, idn, symbol, nazwa, ugrpGUID) VALUES ('{KA}', 71, 'KA', 'Alfa', '')");
        exec("INSERT INTO rachbankowe (kontrGUID, NrRachunku) VALUES ('{KA}', '61 1090 1014 0000 0712 1981 2874')");
        module = std::make_unique<TDKasaBank>();
        // The maker table is shared by the whole process, so the earlier maker is kept here and
        // put back in TearDown; otherwise later tests would call a lambda holding a dead fixture.
        saved = TPlaceDispatcher::PlaceWindows()[TFDBCKasa::BankPlaceId];
        TPlaceDispatcher::PlaceWindows()[TFDBCKasa::BankPlaceId] = [this](QWidget *owner) -> TFormMerge * {
            return TFDBCKasa::CreateBrowsing(module.get(), false, owner);
        };
        // Comes after the maker is in place. The settlements test keeps the same order when it
        // swaps a maker: remove the commands, replace the maker, install again.
        InstallStatementCommands();
    }
    void TearDown() override
    {
        // The commands go before the maker is put back, and the maker before the module is
        // released, because the lambda reads module each time a window is made.
        RemoveStatementCommands();
        TPlaceDispatcher::PlaceWindows()[TFDBCKasa::BankPlaceId] = saved;
        module.reset();
        CashBankFixture::TearDown();
    }
    // Builds the window through the dispatcher's table, not by calling CreateBrowsing, so that it
    // carries whatever is installed at that moment. The maker must yield a TFDBCKasa: the cast
    // gives null for another type, and the next line uses the result.
    std::unique_ptr<TFDBCKasa> open()
    {
        std::unique_ptr<TFDBCKasa> w(
            qobject_cast<TFDBCKasa *>(TPlaceDispatcher::PlaceWindows()[TFDBCKasa::BankPlaceId](nullptr)));
        w->ApplyFilter();
        return w;
    }
    // Finds the action by its object name and fires it. The ASSERT leaves just this helper, so
    // after a wrong name the calling test still goes on to its own checks.
    static void run(QWidget *w, const char *action)
    {
        auto *a = w->findChild<QAction *>(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }
    std::unique_ptr<TDKasaBank> module;
    TPlaceDispatcher::TWindowMaker saved;
};

}   // namespace

// Takes one statement of two lines through the register's commands in turn: import, renumbering,
// FIFO, transfer form. Each step works on the documents the import made, so their order matters.
TEST_F(StatementsWindows, TheBankNodeImportsRenumbersAndComputesTheFifo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"wyciag.sta"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The :25: number is the Konto that SetUp gave to account 1. In the first line, field ~38 is
    // followed by 61109010140000071219812874, which is Alfa's number with its blanks taken out.
    // The second line names no account, so its document is expected without a counterparty.
    f.write(":20:X\r\n:25:/PL27114020040000300201355387\r\n"
            ":61:2603050305C120,00NTRFR1\r\n:86:020~20Faktura 7/2026~27ALFA SP. Z O.O.~3861109010140000071219812874\r\n"
            ":61:2603050305D20,00NTRFR2\r\n:86:Oplata\r\n-\r\n");
    // Closing flushes QFile's buffer; the import opens the same path on its own and could
    // otherwise read an empty or partial file.
    f.close();
    auto w = open();
    // The account shown above the list is the statement's; the file is asked.
    ASSERT_EQ(w->CurrentRegister(), 1);
    services.Screen->Values = {Variant(path)};
    run(w.get(), "ActionImportPrzelew");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(rodzaj, ':', zaplacono, ':', kontrGUID) ORDER BY pozycjawyciagu) "
                    "FROM opng WHERE rodzaj IN (36, 37)"),
              u"36:120.0000:{KA},37:-20.0000:"_s);
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(u"utworzono dokumentów: 2"_s))
        << services.Screen->Calls.join(u'\n').toStdString();
    // Read without another ApplyFilter, so the command itself has to reload the list.
    EXPECT_EQ(module->cdsKasaBank->RecordCount(), 2) << "the register shows what was saved";
    w->resize(1024, 600);
    SavePicture(w.get(), u"statements_bank_register.png"_s);
    SaveLargePicture(w.get(), u"statements_bank_register_large.png"_s);

    // Renumbering the current statement asks twice.
    exec("UPDATE opng SET pozycjawyciagu = 7 WHERE rodzaj IN (36, 37)");
    // The positions were changed by SQL behind the window's back; this reloads its rows before the
    // command runs.
    w->ApplyFilter();
    // One yes for each question. Both lines stand at 7, and the command gives them 1 and 2 in the
    // order of idn.
    services.Screen->Answers = {true, true};
    run(w.get(), "ActionRenumeracja");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(pozycjawyciagu ORDER BY idn) FROM opng WHERE rodzaj IN (36, 37)"), u"1,2"_s);
    services.Screen->Answers = {false};
    // Back to 7 and 7, so that a renumbering done in spite of the No would show up as 1,2.
    exec("UPDATE opng SET pozycjawyciagu = 7 WHERE rodzaj IN (36, 37)");
    run(w.get(), "ActionRenumeracja");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(pozycjawyciagu ORDER BY idn) FROM opng WHERE rodzaj IN (36, 37)"), u"7,7"_s)
        << "a No leaves the statement as it was";

    // The FIFO of a PLN account: nothing of another side to match.
    services.Screen->Calls.clear();
    // The queued value is the closing date of the run. Both lines are dated 5 March 2026, so 31
    // March takes them in.
    services.Screen->Values = {Variant(QDateToDateTime(QDate(2026, 3, 31)))};
    run(w.get(), "ActionR_BN_WalutaFIFO_Nalicz_Do_Daty");
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(u"zakończono pomyślnie"_s))
        << services.Screen->Calls.join(u'\n').toStdString();
    // The outgo of 20 is covered by 20 of the 120 income. A match is stored as a pair of rows, one
    // for each side, hence 2.
    EXPECT_EQ(value("SELECT COUNT(*) FROM banki_fifo"), u"2"_s)
        << "the outgo consumed part of the income: one match, two rows";

    // The transfer form of the current line: Alfa's account is the
    // recipient's; without the forms program's folder the user is told so.
    services.Screen->Calls.clear();
    w->ApplyFilter();
    run(w.get(), "ActionPrzygotujDrukPrzelewu");
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(u"Nie ma katalogu programu formularzy"_s))
        << services.Screen->Calls.join(u'\n').toStdString();

    // Removing the commands gives the node its plain window back.
    RemoveStatementCommands();
    auto plain = open();
    EXPECT_EQ(plain->findChild<QAction *>(u"ActionImportPrzelew"_s), nullptr);
    // Installed again because TearDown removes the commands once more.
    InstallStatementCommands();
}

// The settlements window (node 4000) carries the payments' import and the
// forms commands; the import reads the text statement through the
// settlement services and pays the payer's invoice of the month.
TEST_F(StatementsWindows, TheSettlementsNodeImportsThePayersPayments)
{
    // Removed first, so that the maker saved on the next line is the one without the commands and
    // the later install works on the replaced maker.
    RemoveStatementCommands();
    auto savedSettlements = TPlaceDispatcher::PlaceWindows()[TFDBCRozrachunki::PlaceId];
    // Must outlive the maker that captures it by reference. It is declared before the guard, so
    // the guard puts the old maker back before this object is destroyed.
    TDRozrachunki settlements;
    TPlaceDispatcher::PlaceWindows()[TFDBCRozrachunki::PlaceId] = [&settlements](QWidget *) -> TFormMerge * {
        return TFDBCRozrachunki::CreateBrowsing(&settlements);
    };
    InstallStatementCommands();
    TRozliczeniaGUIEx callbacks;
    // The callbacks object is local and the cash controller belongs to the fixture, so the guard
    // below sets both shared pointers back to null, also when an ASSERT leaves the test early.
    SetRozliczeniaGUI(&callbacks);
    TRozliczeniaGUIEx::CashController = bank.get();
    const auto guard = qScopeGuard([&] {
        SetRozliczeniaGUI(nullptr);
        TRozliczeniaGUIEx::CashController = nullptr;
        RemoveStatementCommands();
        TPlaceDispatcher::PlaceWindows()[TFDBCRozrachunki::PlaceId] = savedSettlements;
        // Leaves the commands installed over the restored maker, the state in which TearDown
        // expects them.
        InstallStatementCommands();
    });
    // An open invoice of March 2026 for 50, payable by Alfa. The payment has to agree with it in
    // payer, month and amount.
    exec("INSERT INTO opng SET GUID = '{FA}', rodzaj = 1, CWN = 1, CKwota = 50, CKwotaWal = 50, kurs_rozliczen = 1, "
         "datawystaw = '2026-03-02', dataplatnosci = '2026-03-16', platnikGUID = '{KA}', kontrGUID = '{KA}', "
         "rozrachunek = 1, nierozliczony = 2, nrdokfin = 'FV 3/2026', netto = 50");
    std::unique_ptr<TFormMerge> w(TPlaceDispatcher::PlaceWindows()[TFDBCRozrachunki::PlaceId](nullptr));
    ASSERT_NE(w, nullptr);
    for (const char *name : {"ActionImportWyciagowSplaty", "ActionPrzygotujDrukPrzelewu", "ActionDrukVAT7"})
        EXPECT_NE(w->findChild<QAction *>(QString::fromLatin1(name)), nullptr) << name;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"splaty.txt"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The amount is in hundredths: 5000 is 50.00, the whole invoice. The title's 03/2026 names the
    // month of its issue date, and the account number leads to Alfa.
    f.write("01,H,PL27114020040000300201355387\n"
            "02,x,PL61109010140000071219812874,0719,5000,20260310,T1,Czynsz m-c 03/2026,\"Incoming Payment\",\n");
    f.close();
    services.Screen->Values = {Variant(path)};
    run(w.get(), "ActionImportWyciagowSplaty");
    // CRozliczone reaches the full 50 and nierozliczony drops from 2 to 0, so nothing of the
    // invoice is left open.
    EXPECT_EQ(value("SELECT CONCAT(CRozliczone, '/', nierozliczony) FROM opng WHERE GUID = '{FA}'"), u"50.0000/0"_s)
        << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE rodzaj = 36"), u"1"_s);
}

// "Pokaż różnice kursowe ..." lists the FIFO matches of the current line:
// for an income the outgoes that consumed it, for an outgo the incomes;
// the key is bound, a kind outside the FIFO lists nothing.
TEST_F(StatementsWindows, TheFifoMatchesOfTheCurrentLineAreListed)
{
    std::vector<TKasaBankLine> lines{line(36, "100", "2026-03-05", 1, "1"), line(37, "-60", "2026-03-06", 1, "1"),
                                     line(37, "-30", "2026-03-07", 1, "1")};
    ASSERT_EQ(save(*bank, lines), QString());
    const QString in = lines[0].GUID, out1 = lines[1].GUID, out2 = lines[2].GUID;
    // Written directly, so the list is tested apart from the computation. The first outgo also has
    // a row against {INNY}, a GUID this test gives to no document; the cases below expect that row
    // to be left out, giving 1 and not 2.
    exec(u"INSERT INTO banki_fifo (przychodGUID, rozchodGUID, kwota, kwotapln) VALUES ('%1', '%2', 60, 240), "
         "('%1', '%3', 30, 126), ('{INNY}', '%2', 5, 20)"_s.arg(in, out1, out2));
    struct Case {
        QString guid;
        int rodzaj;
        // -1 stands for no data set at all, which is what a kind outside the FIFO gets; 0 is a
        // data set without rows.
        int rows;
    } cases[] = {{in, 36, 2}, {out1, 37, 1}, {out2, 63, 1}, {in, 1, -1}, {u"x' OR 1=1 -- "_s, 36, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.guid.toStdString() + " " + std::to_string(c.rodzaj));
        const auto rows = TDWalutaFIFO::Matches(c.guid, c.rodzaj);
        EXPECT_EQ(rows ? rows->RecordCount() : -1, c.rows);
    }

    auto w = open();
    // The command works on the current line, so the income is made current first.
    ASSERT_TRUE(module->cdsKasaBank->Locate(u"GUID"_s, Variant(in)));
    QStringList seen;
    // Has to be queued before run(), which does not return while the modal dialog is open. The
    // dialog's own event loop fires the timer, and close() ends that loop; without it the test
    // would hang. If no dialog opens, seen stays empty and the comparison below fails.
    QTimer::singleShot(0, [&seen] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        seen << dialog->windowTitle();
        auto *choice = qobject_cast<TEDBChoice *>(dialog);
        if (choice && choice->GL->DataSource() && choice->GL->DataSource()->DataSet())
            seen << QString::number(choice->GL->DataSource()->DataSet()->RecordCount());
        SavePicture(dialog, u"statements_fifo_matches.png"_s);
        SaveLargePicture(dialog, u"statements_fifo_matches_large.png"_s);
        dialog->close();
    });
    run(w.get(), "ActionR_BN_WalutaFIFO_Pokaz");
    // Two rows for the income: the outgoes of 60 and 30 that consumed it.
    EXPECT_EQ(seen, (QStringList{TDWalutaFIFO::MatchesCaption, u"2"_s}));

    // A line without matches says so instead of an empty list.
    exec("DELETE FROM banki_fifo");
    services.Screen->Calls.clear();
    run(w.get(), "ActionR_BN_WalutaFIFO_Pokaz");
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(u"nie ma naliczonych różnic"_s))
        << services.Screen->Calls.join(u'\n').toStdString();
}

// "Usuwanie dekretów z zaznaczonych operacji" is offered to administrators
// only and hands the checked lines to the server's removal, which judges
// the session's person itself.
TEST_F(StatementsWindows, ThePostingsOfTheCheckedLinesGoThroughTheServer)
{
    std::vector<TKasaBankLine> lines{line(36, "100", "2026-03-05", 1, "1"), line(37, "-60", "2026-03-06", 1, "1")};
    ASSERT_EQ(save(*bank, lines), QString());
    {
        auto w = open();
        auto *a = w->findChild<QAction *>(u"ActionDeleteFKSelOper"_s);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->isVisible()) << "no administrator logged";
        // QAction::trigger() also fires a hidden action, so this reaches the check inside the
        // command and not just its visibility.
        a->trigger();
        EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(u"uprawnieniami administratora"_s));
    }
    // With this user the action becomes visible, yet that settles the window's side alone; the
    // server still makes its own decision below.
    Services::Install<IUser>(std::make_shared<FakeUser>(u"ewa"_s));
    // Declared before the window, so the window is gone by the time the user is cleared and the
    // work connection returns to conn.
    const auto uninstall = qScopeGuard([this] {
        Services::Install<IUser>(nullptr);
        work->SetConnectionIfSQL(conn.get());
    });
    // The removal runs as the program's account of a person the server
    // does not hold for an administrator: refused there.
    work->SetConnectionIfSQL(station.get());
    auto w = open();
    EXPECT_TRUE(w->findChild<QAction *>(u"ActionDeleteFKSelOper"_s)->isVisible());
    ASSERT_TRUE(module->cdsKasaBank->Locate(u"GUID"_s, Variant(lines[0].GUID)));
    // Checks the located row with the shell's own mode and field, as the command acts on checked
    // lines and not on the current one.
    w->Shell()->CheckRow(w->Shell()->CheckMode, w->Shell()->CheckFieldName);
    services.Screen->Calls.clear();
    services.Screen->Answers = {false};
    run(w.get(), "ActionDeleteFKSelOper");
    // "Funkcja" opens the server's refusal, so its absence shows that the call was not made.
    EXPECT_FALSE(services.Screen->Calls.join(u'\n').contains(u"Funkcja"_s)) << "a No asks the server nothing";
    services.Screen->Answers = {true};
    run(w.get(), "ActionDeleteFKSelOper");
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(u"Funkcja dostępna tylko z uprawnieniami administratora"_s))
        << services.Screen->Calls.join(u'\n').toStdString();
    // Clears a row left by an interrupted run, which would get in the way of the insert. The
    // accounts are kept in the separate auth database, so the guard below deletes the row again.
    exec(u"DELETE FROM %1._user_accounts WHERE GUID = 'AE-S'"_s.arg(auth));
    exec(u"INSERT INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) VALUES ('AE-S', 'E', 'ewa-s', 1)"_s.arg(auth));
    const auto dropAdmin = qScopeGuard([this] { exec(u"DELETE FROM %1._user_accounts WHERE GUID = 'AE-S'"_s.arg(auth)); });
    services.Screen->Calls.clear();
    services.Screen->Answers = {true};
    run(w.get(), "ActionDeleteFKSelOper");
    // A different answer from the refusal above: the person is now accepted as an administrator,
    // and the checked line simply has no postings.
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(u"Brak zapisów dekretu do usunięcia."_s))
        << services.Screen->Calls.join(u'\n').toStdString();
    // Asked on station, the connection the command was given to work on.
    EXPECT_ANY_THROW(station->ExecuteQuery(u"SELECT 1 FROM tmp_guidy_opng"_s)) << "the table is dropped";
}

// "Rozlicz zaznaczone" settles the checked lines with their payers' open
// documents through the server's pairing, the earliest due first; a line
// settled already is passed over; the setting hides the command.
TEST_F(StatementsWindows, TheCheckedLinesAreSettledWithThePayersDocuments)
{
    exec("INSERT INTO opng SET GUID = '{FA1}', rodzaj = 1, CWN = 1, CKwota = 70, CKwotaWal = 70, kurs_rozliczen = 1, "
         "datawystaw = '2026-03-01', dataplatnosci = '2026-03-10', platnikGUID = '{KA}', kontrGUID = '{KA}', "
         "rozrachunek = 1, nierozliczony = 2, nrdokfin = 'FV 1/2026', netto = 70");
    exec("INSERT INTO opng SET GUID = '{FA2}', rodzaj = 1, CWN = 1, CKwota = 50, CKwotaWal = 50, kurs_rozliczen = 1, "
         "datawystaw = '2026-03-02', dataplatnosci = '2026-03-20', platnikGUID = '{KA}', kontrGUID = '{KA}', "
         "rozrachunek = 1, nierozliczony = 2, nrdokfin = 'FV 2/2026', netto = 50");
    std::vector<TKasaBankLine> lines{line(36, "100", "2026-03-05", 1, "1"), line(36, "5", "2026-03-05", 1, "1")};
    ASSERT_EQ(save(*bank, lines), QString());
    // Payer and settlement flag are set by SQL after the save, which makes both payments
    // candidates for pairing with Alfa's invoices.
    exec(u"UPDATE opng SET platnikGUID = '{KA}', kontrGUID = '{KA}', rozrachunek = 1 WHERE GUID IN ('%1', '%2')"_s.arg(
        lines[0].GUID, lines[1].GUID));
    auto w = open();
    auto *a = w->findChild<QAction *>(u"ActionRozliczZaznaczone"_s);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isVisible()) << "on unless the setting is off";
    // Nothing is checked yet, so the command asks for a selection and settles nothing.
    run(w.get(), "ActionRozliczZaznaczone");
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(u"Zaznacz dokumenty"_s));
    ASSERT_TRUE(module->cdsKasaBank->Locate(u"GUID"_s, Variant(lines[0].GUID)));
    w->Shell()->CheckRow(w->Shell()->CheckMode, w->Shell()->CheckFieldName);
    services.Screen->Calls.clear();
    run(w.get(), "ActionRozliczZaznaczone");
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(u"Rozliczono dokumentów: 1 z 1."_s))
        << services.Screen->Calls.join(u'\n').toStdString();
    // The payment of 100 covers {FA1}, due 10 March, with 70 and puts the remaining 30 on {FA2},
    // due 20 March.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(GUID, ':', CRozliczone) ORDER BY GUID) FROM opng WHERE rodzaj = 1"),
              u"{FA1}:70.0000,{FA2}:30.0000"_s);

    // The engine over hostile and settled keys: nothing is paired for them.
    TBankStatementImport settle(bank.get());
    // The payment of 100 is used up and the second key matches no document, so just the payment of
    // 5 is paired: {FA2} goes from 30 to 35. Lines still counts the three keys handed in.
    const TBankImportOutcome o = settle.SettleDocuments({lines[0].GUID, u"x' OR 1=1 -- "_s, lines[1].GUID});
    EXPECT_EQ(o.Lines, 3);
    EXPECT_EQ(o.Paired, 1) << o.Warnings.join(u'\n').toStdString();
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(GUID, ':', CRozliczone) ORDER BY GUID) FROM opng WHERE rodzaj = 1"),
              u"{FA1}:70.0000,{FA2}:35.0000"_s);

    RegKelt()->WriteBool(u"Rozlicz_zaznaczone_BO_WNMA"_s, false, u"Eksport"_s);
    // The setting outlives the window, so it is switched back on for the tests that follow.
    const auto reset = qScopeGuard([] { RegKelt()->WriteBool(u"Rozlicz_zaznaczone_BO_WNMA"_s, true, u"Eksport"_s); });
    // Opened after the setting changed; the window w was made while it was still on.
    auto hidden = open();
    EXPECT_FALSE(hidden->findChild<QAction *>(u"ActionRozliczZaznaczone"_s)->isVisible());
}

// The bank accounts' opening balances from the node's window: the proposal
// lists last year's balance in "Dokumenty", the generation writes it as the
// fiscal year's opening balance and a second one only warns.
TEST_F(StatementsWindows, TheOpeningBalancesOfTheYearAreGeneratedOnceFromTheWindow)
{
    // Fixes the fiscal year at 2026, so that the lines of 2025 are last year's whatever the clock
    // says. The guard takes the provider away again.
    SetCatColFiscalYearProvider([] { return 2026; });
    const auto reset = qScopeGuard([] { SetCatColFiscalYearProvider({}); });
    // An outgo is stored with a negative amount, so the balance is a plain sum: 1500.25 - 300.05 =
    // 1200.20.
    exec("INSERT INTO opng (GUID, rodzaj, grupaoper, nrkasy, nrraportu, datawystaw, zaplacono) VALUES "
         "('{L1}', 36, 9, 1, 'WB 9', '2025-11-03', 1500.25), ('{L2}', 37, 9, 1, 'WB 9', '2025-12-30', -300.05)");
    auto w = open();
    QStringList seen;
    // Queued ahead of the action for the same reason as in the FIFO list: it reads and closes the
    // modal dialog from inside its loop.
    QTimer::singleShot(0, [&seen] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        seen << dialog->windowTitle();
        auto *choice = qobject_cast<TEDBChoice *>(dialog);
        if (choice && choice->GL->DataSource() && choice->GL->DataSource()->DataSet()) {
            TDataSet *ds = choice->GL->DataSource()->DataSet();
            QString saldo = ds->FieldByName(u"Saldo"_s)->DisplayText();
            // Display text may group thousands with a blank or a no-break space; both are dropped,
            // so "1 200,20" compares as "1200,20".
            saldo.removeIf([](QChar c) { return c.isSpace(); });
            seen << QString::number(ds->RecordCount()) << saldo;
        }
        SavePicture(dialog, u"statements_opening_balances.png"_s);
        SaveLargePicture(dialog, u"statements_opening_balances_large.png"_s);
        dialog->close();
    });
    run(w.get(), "ActionShowBO_Bank");
    // An ASSERT, since the lines below index seen, which is empty when no dialog came up and has
    // one entry when it held no list.
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0], u"Dokumenty"_s);
    EXPECT_EQ(seen[1], u"1"_s);
    EXPECT_EQ(seen[2], u"1200,20"_s) << "last year: 1500.25 in, 300.05 out";

    run(w.get(), "ActionGenBO_Bank");
    // Kind 38 because the balance is positive; an overdraft would be written as kind 63, so the
    // query looks for both. The date is the first day of the fiscal year set above.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(rodzaj, ':', zaplacono, ':', datawystaw)) FROM opng "
                    "WHERE rodzaj IN (38, 63)"),
              u"38:1200.2000:2026-01-01"_s);
    services.Screen->Calls.clear();
    run(w.get(), "ActionGenBO_Bank");
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(u"już istnieje"_s))
        << services.Screen->Calls.join(u'\n').toStdString();
    // The count is still one, so the second run warned and wrote nothing.
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE rodzaj IN (38, 63)"), u"1"_s);
}
