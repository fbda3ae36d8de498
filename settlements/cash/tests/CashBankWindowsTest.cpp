// The cash and bank windows over documents on the server: each fits the
// small screen at the normal and the large font; what the editors save is
// what the server stores, and the register and the collective editor show
// the figures the server computes.

#include "settlements/cash/tests/CashBankFixture.h"

#include "settlements/cash/CashVoucherPrint.h"
#include "settlements/cash/D_KasaBank.h"
#include "settlements/cash/KasaBankFilters.h"
#include "settlements/cash/ShellKasaBank.h"
#include "settlements/cash/CashReportPrint.h"
#include "settlements/cash/windows/E_DefRaportKasowy.h"
#include "settlements/cash/windows/E_KasaBank.h"
#include "settlements/cash/windows/E_KasaBankFiltr.h"
#include "settlements/cash/windows/E_KasaBankRodzina.h"
#include "settlements/cash/windows/E_WizardStanKasy.h"
#include "settlements/cash/windows/F_DBCKasa.h"
#include "settlements/windows/E_Rozliczenie.h"
#include "trade/places/tests/RecordingLedger.h"
#include "trade/places/windows/TradeServicePlaces.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "settings/RegKelt.h"
#include "services/ScriptedScreenApplication.h"
#include "support/Picture.h"
#include "support/StubPresentRep.h"
#include "support/WindowFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Each test gets a logged session, the user ewa, the contractor {K1} and a cash controller on the
// fixture's connection. Tests over bank statements of their own make a second controller with
// false as its last argument.
class CashBankWindows : public CashBankFixture {
protected:
    void SetUp() override
    {
        // The base goes first: the statements and the controller below work on the connection it
        // provides.
        CashBankFixture::SetUp();
        LogProgramSession();
        Services::Install<IUser>(std::make_shared<FakeUser>(u"ewa"_s));
        exec("REPLACE INTO kontrah (GUID, symbol, nazwa, kontofk) VALUES ('{K1}', 'ŻURAW', "
             "'Przedsiębiorstwo Handlowe „Żuraw” sp. z o.o.', '201-1')");
        // The flag true asks for the cash side of the controller, false for the bank side.
        admin = std::make_unique<TINgPoCOMKasaBank>(conn.get(), true);
    }
    void TearDown() override
    {
        // The controller was given a raw pointer to the connection, so it goes before the base
        // tears its part down.
        admin.reset();
        // Takes the fake user out again so that it does not stay installed after the test.
        Services::Install<IUser>(nullptr);
        CashBankFixture::TearDown();
    }
    std::unique_ptr<TINgPoCOMKasaBank> admin;
};

}   // namespace

TEST_F(CashBankWindows, EveryWindowFitsTheSmallScreen)
{
    // A receipt of 1250,50 and a payment of 30; the receipt gets a contractor and a long
    // description so that its editor is measured with filled fields.
    std::vector<TKasaBankLine> lines{line(20, "1250.5"), line(21, "30")};
    lines[0].KontrGUID = u"{K1}"_s;
    lines[0].KontrSymbol = u"ŻURAW"_s;
    lines[0].Opis = u"Wpłata za fakturę FV 12/2026 - zaliczka na dostawę"_s;
    // Save writes into the vector it is given: the report number it puts in lines[0] opens the
    // collective editor below.
    ASSERT_EQ(admin->Save(lines), QString());
    // The tallest editor: a KW with its second account and five category columns.
    exec("DELETE FROM katcols WHERE typ = 0");
    // One value for each of the columns 1 to 5, since a category column without values stays
    // hidden in the editor and would not add to its height.
    for (int c = 1; c <= 5; ++c)
        exec(u"INSERT INTO katcols (typ, colnr, klucz, valuex, rok) VALUES (0, %1, 1, 'Wartość kategorii %1', 0)"_s.arg(c));
    RegKelt()->WriteBool(u"Drugie_konto_w_KW"_s, true);
    // The guard puts the setting back on every way out, also when an ASSERT returns early;
    // otherwise later tests would see the second account too.
    const auto restore = qScopeGuard([] { RegKelt()->WriteBool(u"Drugie_konto_w_KW"_s, false); });
    // The factories below hold references to the module and to the lines, so both are declared
    // before them and live until the check is done.
    TDKasaBank module;
    // A sample is a class name, a factory and a name for the case. The factory builds a fresh
    // window on every call, and one class may appear more than once when its mode or its document
    // changes the layout.
    const QList<TWindowSample> samples{
        {"TFDBCKasa",
         [&module] {
             // CreateBrowsing hands over a raw pointer, so it is wrapped at once and then passed
             // on as a plain QWidget.
             auto w = std::unique_ptr<TFDBCKasa>(TFDBCKasa::CreateBrowsing(&module, true));
             // Runs the register's query, so that the window is measured with its list open.
             w->ApplyFilter();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_kasa"},
        {"TFDBCKasa",
         [&module] {
             auto w = std::unique_ptr<TFDBCKasa>(TFDBCKasa::CreateBrowsing(&module, false));
             w->ApplyFilter();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_bank"},
        {"TEKasaBank",
         [this, &lines] { return std::unique_ptr<QWidget>(new TEKasaBank(admin.get(), lines[0])); }, "fit_ekasabank"},
        {"TEKasaBank",
         [this, &lines] { return std::unique_ptr<QWidget>(new TEKasaBank(admin.get(), lines[1])); }, "fit_ekasabank_kw"},
        {"TEKasaBankRodzina",
         [this, &lines] {
             return std::unique_ptr<QWidget>(
                 new TEKasaBankRodzina(admin.get(), 1, lines[0].NrRaportu, QDate(2026, 3, 6), false));
         },
         "fit_ekasabankrodzina"},
        {"TEWizardStanKasy", [this] { return std::unique_ptr<QWidget>(new TEWizardStanKasy(admin.get(), false)); },
         "fit_stankasy"},
        {"TEKasaBankFiltr",
         [this, &module] { return std::unique_ptr<QWidget>(new TEKasaBankFiltr(module.FC, conn.get())); },
         "fit_filtr"},
        {"TEDefRaportKasowy",
         [] {
             auto d = std::make_unique<TEDefRaportKasowy>(true);
             // Load is a separate step after the constructor. EXPECT is used because an ASSERT
             // cannot return out of a lambda that yields a value.
             EXPECT_TRUE(d->Load());
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "fit_defraportkasowy"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    // Compares the classes opened above with the window classes of the folder, so a window added
    // there needs a sample in the list as well.
    ExpectEveryWindowClassOpened({u"settlements/cash"_s}, opened);
}

// A KP typed into the editor: the server numbers it into the desk's report;
// a KW that would take the report below zero is refused with the balance
// check on and saved with it off.
TEST_F(CashBankWindows, TheEditorSavesWhatItShowsAndChecksTheCashBalance)
{
    // Kind 22 is the opening balance and kind 20 a receipt, so the report starts with 50 + 30 = 80
    // in the till.
    TKasaBankLine bo = line(22, "50");
    TKasaBankLine kp = line(20, "30");
    std::vector<TKasaBankLine> start{bo, kp};
    ASSERT_EQ(admin->Save(start), QString());
    // This line is never saved by the test itself; the editor works over it and shows the report
    // it will fall into before anything is stored.
    TKasaBankLine kw = line(21, "0");
    TEKasaBank editor(admin.get(), kw);
    EXPECT_EQ(editor.ENrRaportu->text(), u"RK 01/0001/2026"_s);
    EXPECT_TRUE(editor.ENrRaportu->isReadOnly());
    // The combo's items carry the kind's number as their data, so the index is looked up by 21
    // (KW) instead of relying on the order of the items.
    editor.CBRodzaj->setCurrentIndex(editor.CBRodzaj->findData(21));
    editor.EDataWystaw->setDate(QDate(2026, 3, 6));
    editor.EKwota->setText(u"100,00"_s);
    editor.EOpis->setText(u"Zakup materiałów biurowych"_s);
    RegKelt()->WriteBool(u"kontrola_salda_kasy"_s, true);
    // 80 - 100 = -20 is below zero, so Save returns false; the count below proves that no row was
    // left behind.
    EXPECT_FALSE(editor.Save());
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE rodzaj = 21"), u"0"_s);
    editor.EKwota->setText(u"80"_s);
    // 80 - 80 = 0: a payment may empty the till exactly, only a result below zero is refused.
    EXPECT_TRUE(editor.Save());
    RegKelt()->WriteBool(u"kontrola_salda_kasy"_s, false);
    // A payment is stored with a minus sign although the user types a plain 80. The voucher number
    // is given during the save, and the editor's label shows the same one afterwards.
    EXPECT_EQ(value("SELECT CONCAT(zaplacono, '|', nrdokkas, '|', nrraportu) FROM opng WHERE rodzaj = 21"),
              u"-80.0000|KW 01/00001/2026|RK 01/0001/2026"_s);
    EXPECT_EQ(editor.LNrDokKas->text(), u"KW 01/00001/2026"_s);
    // Edited again: its own old amount is left out of the balance.
    RegKelt()->WriteBool(u"kontrola_salda_kasy"_s, true);
    // Counting the stored payment as well would give 80 - 80 - 80 = -80 and refuse a save that
    // changes nothing.
    editor.EKwota->setText(u"80,00"_s);
    EXPECT_TRUE(editor.Save());
    RegKelt()->WriteBool(u"kontrola_salda_kasy"_s, false);
    TKasaBankLine big = line(21, "0");
    TEKasaBank off(admin.get(), big);
    off.CBRodzaj->setCurrentIndex(off.CBRodzaj->findData(21));
    off.EDataWystaw->setDate(QDate(2026, 3, 6));
    off.EKwota->setText(u"100"_s);
    // The till already stands at 0, so this takes it to -100; with the setting off the save still
    // goes through.
    EXPECT_TRUE(off.Save());
    // The FK account proposes the settlement mark.
    const struct {
        const char *account;
        bool settles;
    } accounts[] = {{"20", true}, {"401-01", false}, {"234-5", true}, {"*3|1", true}, {"130", false}};
    // One editor takes all the accounts in turn, so 401-01 after 20, and 130 after *3|1, also show
    // that the mark is cleared again and not only set.
    for (const auto &a : accounts) {
        SCOPED_TRACE(a.account);
        editor.EKontoFK->setText(QString::fromUtf8(a.account));
        // QLineEdit::setText does not emit textEdited, which Qt keeps for the user's typing, so
        // the signal that brings the proposal is sent by hand.
        emit editor.EKontoFK->textEdited(editor.EKontoFK->text());
        EXPECT_EQ(editor.CBRozrachunek->isChecked(), a.settles);
    }
}

// The collective editor's balances over the plan's case and the declared
// balance of a statement.
TEST_F(CashBankWindows, TheCollectiveEditorKeepsItsBalancesAndTheDeclaredOne)
{
    // Kind 38 is the bank's opening balance: statement WB 1 leaves 1000 on the account, and WB 2
    // must open on it.
    TKasaBankLine bo = line(38, "1000", "2026-03-05", 1, "WB 1");
    std::vector<TKasaBankLine> opening{bo};
    TINgPoCOMKasaBank bankAdmin(conn.get(), false);
    ASSERT_EQ(bankAdmin.Save(opening), QString());
    // The last argument true starts a new set with one empty line; with false, as in other tests
    // here, the editor loads the lines already stored under the number.
    TEKasaBankRodzina editor(&bankAdmin, 1, u"WB 2"_s, QDate(2026, 3, 6), true);
    ASSERT_EQ(editor.Model->rowCount(), 1);   // a first line at once
    // The ASSERT inside returns from this lambda only: a refused cell marks the test as failed,
    // but the steps after the call still run.
    const auto set = [&](int row, int column, const char *text) {
        ASSERT_TRUE(editor.Model->setData(editor.Model->index(row, column), QString::fromUtf8(text), Qt::EditRole));
    };
    set(0, TKasaBankLinesModel::ColWn, "250,006");
    editor.AddLine();
    set(1, TKasaBankLinesModel::ColWn, "100");
    editor.AddLine();
    set(2, TKasaBankLinesModel::ColMa, "50,004");
    // The column decides the kind: an amount typed under Ma makes the line a payment (37), one
    // under Wn a receipt (36).
    EXPECT_EQ(editor.Model->Lines[2].Rodzaj, 37);
    EXPECT_EQ(editor.LOpening->text(), u"1000,00"_s);
    // Each line is rounded to the grosz before it is summed: 250,01 + 100,00 - 50,00 = 300,01 on
    // top of 1000. Summing first would give 300,002 and a closing of 1300,00.
    EXPECT_EQ(editor.LClosing->text(), u"1300,01"_s);
    // The difference is the closing less the opening balance, 1300,01 - 1000,00.
    EXPECT_EQ(editor.LDifference->text(), u"300,01"_s);
    editor.DeclaredBalanceCheck = true;
    editor.EDeclared->setText(u"1300,00"_s);
    // One grosz between the declared and the computed closing is enough to refuse the save, and
    // then none of the three lines is stored.
    EXPECT_FALSE(editor.Save());
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE nrraportu = 'WB 2'"), u"0"_s);
    editor.EDeclared->setText(u"1300,01"_s);
    ASSERT_TRUE(editor.Save());
    // The stored amounts keep all four decimals as typed, with payments negative; only the sums on
    // the screen work with rounded ones. The position on the statement follows the order of the
    // rows, from 1.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(rodzaj, ':', zaplacono, ':', pozycjawyciagu) ORDER BY pozycjawyciagu) "
                    "FROM opng WHERE nrraportu = 'WB 2'"),
              u"36:250.0060:1,36:100.0000:2,37:-50.0040:3"_s);
    // A deleted line stays struck out with zero amounts and leaves the sums.
    editor.Grid->setCurrentIndex(editor.Model->index(1, TKasaBankLinesModel::ColWn));
    // DeleteLine works on the grid's current row, here the one with 100: 1300,01 - 100,00 =
    // 1200,01. The row stays in the model, which is why its font can still be asked for.
    editor.DeleteLine();
    EXPECT_EQ(editor.LClosing->text(), u"1200,01"_s);
    EXPECT_TRUE(editor.Model->data(editor.Model->index(1, 0), Qt::FontRole).value<QFont>().strikeOut());
    // The declared 1300,01 no longer matches the closing of 1200,01, so the check has to be off
    // for this save.
    editor.DeclaredBalanceCheck = false;
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE nrraportu = 'WB 2' AND deleted = 0"), u"2"_s);
    ASSERT_TRUE(SavePicture(&editor, u"ekasabankrodzina.png"_s));
}

// Generated reports typed in the collective editor: the register's list,
// its balance line and the editor's closing balance equal the server's
// sums of the stored lines.
TEST_F(CashBankWindows, TheRegisterShowsWhatTheServerStoresOverGeneratedReports)
{
    // A fixed seed gives the same reports on every run, so a failing round can be repeated.
    QRandomGenerator rng(1151);
    TDKasaBank module;
    std::unique_ptr<TFDBCKasa> window(TFDBCKasa::CreateBrowsing(&module, true));
    window->CBRegister->setCurrentIndex(window->CBRegister->findData(1));
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // The current report is asked for in every round, because closing the report at the end of
        // the round moves the desk on to the next one.
        TEKasaBankRodzina editor(admin.get(), 1, admin->CurrentReport(1), QDate(2026, 3, 6), true);
        // bounded(6) gives 0 to 5, so a report has one to six lines. The editor brings the first
        // one itself, so AddLine is called only from the second on.
        const int n = 1 + int(rng.bounded(6));
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                editor.AddLine();
            // Raw currency counts ten-thousandths, so the factor of 100 gives whole grosze, from
            // 0,01 to 5000,00. Rounding each line then changes nothing, and the figures can be
            // compared exactly.
            const QString amount = MoneyText(Currency::FromRaw(int64_t(1 + rng.bounded(500000)) * 100));
            ASSERT_TRUE(editor.Model->setData(
                editor.Model->index(i, rng.bounded(2) ? TKasaBankLinesModel::ColWn : TKasaBankLinesModel::ColMa),
                amount, Qt::EditRole));
        }
        // Taken from the screen before the save; it is then held against the sum in the table, the
        // saldo column of the list and the window's info line.
        const QString closing = editor.LClosing->text();
        ASSERT_TRUE(editor.Save());
        const QString report = editor.ENumber->text();
        // The report's lines and its opening balance (from the second round
        // on, the BO the closing of the one before made).
        EXPECT_EQ(MoneyText(Currency::FromDouble(
                      value(u"SELECT SUM(zaplacono) FROM opng WHERE nrkasy = 1 AND nrraportu = '%1'"_s.arg(report))
                          .toDouble())),
                  closing);
        // The window was made before this report existed, so its list of reports is filled again;
        // without that findData would not find the number.
        window->fillReportsForTest();
        window->CBReport->setCurrentIndex(window->CBReport->findData(report));
        window->ApplyFilter();
        TDataSet *ds = module.cdsKasaBank;
        ASSERT_TRUE(ds->Active());
        // saldo adds up every row, the opening balance included, while wn and ma hold only the
        // turnover of the report.
        Currency wn, ma, saldo;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            saldo += ds->FieldByName(u"saldo"_s)->AsCurrency();
            // The opening balance is left out of both columns because ReportSums does not count
            // it. In the first round there is no such row; from the second there is one.
            if (ds->FieldByName(u"rodzaj"_s)->AsInteger() == 22)
                continue;
            wn += ds->FieldByName(u"WN"_s)->AsCurrency();
            ma += ds->FieldByName(u"MA"_s)->AsCurrency();
        }
        Currency serverWn, serverMa;
        admin->ReportSums(report, 1, serverWn, serverMa);
        EXPECT_EQ(wn, serverWn);
        EXPECT_EQ(ma, serverMa);
        // For example a second report of four lines shows five rows: the four typed and its
        // opening balance.
        EXPECT_EQ(ds->RecordCount(), n + (round > 0 ? 1 : 0));
        EXPECT_EQ(MoneyText(saldo), closing);
        EXPECT_TRUE(window->LInfo->text().endsWith(closing)) << window->LInfo->text().toStdString();
        // Closed: the next report opens on this one's balance.
        admin->CloseCashReport(1, true, true, false);
    }
    window->resize(1000, 500);
    window->show();
    ASSERT_TRUE(SavePicture(window.get(), u"kasa_window.png"_s));
    ASSERT_TRUE(SaveLargePicture(window.get(), u"kasa_window_large.png"_s));
}

// A KP saved by the controller is settled in the settlement dialog: the
// warnings follow the sum ticked for the payment, the order numbers can be
// typed ("abc" counts as 1), and the pairs land on the server.
TEST_F(CashBankWindows, ACashReceiptIsSettledInTheSettlementDialog)
{
    // The receipt of 100 names the contractor whose documents follow and carries the settlement
    // mark; the dialog is to pair it with them.
    TKasaBankLine kp = line(20, "100");
    kp.KontrGUID = u"{K1}"_s;
    kp.Rozrachunek = true;
    std::vector<TKasaBankLine> one{kp};
    ASSERT_EQ(admin->Save(one), QString());
    // Save filled in the copy inside the vector, so the line is taken back from there; its GUID is
    // needed for the dialog and the queries.
    kp = one.front();
    // Three documents of 70, 50 and 30 for a payment of 100. They fall due one day after another,
    // and the rows 0, 1 and 2 used below are F1, F2 and F3.
    doc("{F1}", 1, 1, "70", "70", "1", "2026-03-01", "2026-03-02");
    doc("{F2}", 1, 1, "50", "50", "1", "2026-03-01", "2026-03-03");
    doc("{F3}", 1, 1, "30", "30", "1", "2026-03-01", "2026-03-04");
    TERozliczenie dialog(conn.get(), kp.GUID);
    ASSERT_TRUE(dialog.Load());
    ASSERT_EQ(dialog.Model->rowCount(), 3);
    dialog.Toggle(0);
    dialog.Toggle(1);   // 70 + 50 ticked for 100
    // The dialog is never shown, so isVisible would be false for every label; isHidden tells
    // whether the dialog itself has hidden it. With 120 ticked for 100 both warnings are up.
    EXPECT_FALSE(dialog.LAlert->isHidden());
    EXPECT_FALSE(dialog.LAlertSum->isHidden());
    // A second toggle of the same row takes its tick away again.
    dialog.Toggle(0);
    dialog.Toggle(2);   // 50 + 30
    // 50 + 30 = 80 leaves 20 of the payment unused: the first warning stays, while the one about
    // too large a sum goes.
    EXPECT_FALSE(dialog.LAlert->isHidden());
    EXPECT_TRUE(dialog.LAlertSum->isHidden());
    // F2 typed 5, F3 "abc" (which counts as 1).
    dialog.Grid->setCurrentIndex(dialog.Model->index(1, 0));
    // ChangeLP asks for the number through the scripted screen, so the answer must be queued
    // before the call. The number goes to the grid's current row.
    services.Screen->Values.push_back(Variant(u"5"_s));
    dialog.ChangeLP();
    dialog.Grid->setCurrentIndex(dialog.Model->index(2, 0));
    services.Screen->Values.push_back(Variant(u"abc"_s));
    dialog.ChangeLP();
    EXPECT_EQ(dialog.Model->index(2, 0).data().toString(), u"1"_s);
    EXPECT_EQ(dialog.Model->index(1, 0).data().toString(), u"5"_s);
    // Sorted by number: the checked first, F3 (1) before F2 (5), F1 last;
    // then numbered in that order.
    dialog.SortByLP();
    // Lists the rows in the order shown, as GUID=number; a document without a tick has an empty
    // number.
    const auto numbers = [&dialog] {
        QStringList n;
        for (int r = 0; r < dialog.Model->rowCount(); ++r)
            n << dialog.Model->Rows()[size_t(r)].GUID + u'=' + dialog.Model->index(r, 0).data().toString();
        return n.join(u',');
    };
    EXPECT_EQ(numbers(), u"{F3}=1,{F2}=5,{F1}="_s);
    // UpdateLP numbers the ticked rows from 1 in their present order, so F2 goes from 5 to 2 and
    // F3 keeps 1. F1 is not ticked and stays without a number.
    dialog.UpdateLP();
    EXPECT_EQ(numbers(), u"{F3}=1,{F2}=2,{F1}="_s);
    ASSERT_TRUE(dialog.Save());
    // Both documents fit into the payment and are paired in full, with a minus sign on the
    // receipt's side; together they settle 80 of its 100.
    EXPECT_EQ(pair(kp.GUID.toUtf8().constData(), "{F2}"), u"-50.0000/-50.0000"_s);
    EXPECT_EQ(pair(kp.GUID.toUtf8().constData(), "{F3}"), u"-30.0000/-30.0000"_s);
    EXPECT_EQ(settled(kp.GUID.toUtf8().constData()), u"-80.0000/1"_s);
}

// The cash state of a report: receipts and payments per salesman, those
// without one under " pozostałe"; the till's count kept in the report's
// opening balance and read back with it.
TEST_F(CashBankWindows, TheCashStateSumsPerSalesmanAndKeepsTheCount)
{
    exec("REPLACE INTO kontrah (GUID, symbol, nazwa) VALUES ('{H1}', 'NOWAK', 'Piotr Nowak')");
    // An opening balance of 40, receipts of 100, 30 and 5, and one payment of 20, all in one
    // report.
    std::vector<TKasaBankLine> lines{line(22, "40"), line(20, "100"), line(20, "30"), line(21, "20"), line(20, "5")};
    ASSERT_EQ(admin->Save(lines), QString());
    // Gives Nowak the receipt of 100 and the payment of 20, using the GUIDs that Save wrote into
    // the vector. The receipts of 30 and 5 stay without a salesman.
    exec(u"UPDATE opng SET AkwizytorGUID = '{H1}' WHERE GUID IN ('%1', '%2')"_s.arg(lines[1].GUID, lines[3].GUID));
    TEWizardStanKasy wizard(admin.get(), false);
    ASSERT_EQ(wizard.CBRaport->count(), 1);
    QStringList rows;
    for (const TCashStateRow &r : wizard.Stan->Rows)
        rows << u"%1|%2|%3|%4"_s.arg(r.Handlowiec, MoneyText(r.WN), MoneyText(r.MA), MoneyText(r.Saldo));
    // The rest is 30 + 5 = 35 and Nowak's balance 100 - 20 = 80. The opening 40 is in neither row
    // and appears only as the previous balance.
    EXPECT_EQ(rows, (QStringList{u" pozostałe|35,00|0,00|35,00"_s, u"Piotr Nowak|100,00|20,00|80,00"_s}));
    EXPECT_EQ(wizard.LPoprzedni->text(), u"40,00"_s);
    // Two 50 zł notes and three 2 zł coins.
    const auto count = [&wizard](const char *nominal, const char *n) {
        for (int r = 0; r < wizard.Nominaly->rowCount(); ++r)
            if (wizard.Nominaly->Rows[size_t(r)].Nominal == QString::fromUtf8(nominal))
                return wizard.Nominaly->setData(wizard.Nominaly->index(r, 1), QString::fromUtf8(n), Qt::EditRole);
        return false;
    };
    ASSERT_TRUE(count("50 zł", "2"));
    ASSERT_TRUE(count("2 zł", "3"));
    EXPECT_FALSE(count("1 zł", "-1"));
    // 2 x 50 + 3 x 2 = 106; the refused -1 has left the sum alone.
    EXPECT_EQ(wizard.LSuma->text(), u"106,00"_s);
    wizard.StoreCounts();
    // The count is kept as text in the opening balance's dotyczy, one key=count per line: 8 stands
    // for the 2 zł coin and 12 for the 50 zł note. Nominals without a count are left out. Changing
    // the keys would make stored counts read back wrongly.
    EXPECT_EQ(value(u"SELECT REPLACE(dotyczy, '\r\n', ';') FROM opng WHERE rodzaj = 22"_s), u"8=3;12=2"_s);
    // A second wizard starts from the database alone, so the same sum proves that the text is read
    // back and not just written.
    TEWizardStanKasy again(admin.get(), false);
    EXPECT_EQ(again.LSuma->text(), u"106,00"_s);
}

// Ctrl+F12 opens the current document's posting; Ctrl+Shift+F12 posts an
// unposted one by its template first, a posted one only opens.
TEST_F(CashBankWindows, TheWindowsPostTheCurrentDocumentThroughTheLedger)
{
    std::vector<TKasaBankLine> one{line(20, "40")};
    ASSERT_EQ(admin->Save(one), QString());
    const QString guid = one.front().GUID;
    InstallTradeServicePlaces();
    auto ledger = std::make_shared<RecordingLedger>();
    // Installed after the trade places, so that the recorder is the ledger in force when the
    // window's actions run.
    Services::Install<ILedgerEntries>(ledger);
    // Both services are taken out at the end, in the reverse order, also after an early return.
    const auto uninstall = qScopeGuard([] {
        Services::Install<ILedgerEntries>(nullptr);
        RemoveTradeServicePlaces();
    });
    TDKasaBank module;
    std::unique_ptr<TFDBCKasa> window(TFDBCKasa::CreateBrowsing(&module, true));
    window->CBRegister->setCurrentIndex(window->CBRegister->findData(1));
    window->ApplyFilter();
    // The actions work on the current record of the list, so it is first moved to the document
    // under test.
    ASSERT_TRUE(module.cdsKasaBank->Locate(u"GUID"_s, Variant(guid)));
    EXPECT_EQ(window->ActionDekretuj->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F12));
    window->ActionAutoDekrForOper->trigger();
    // The order counts: the template posts first (automat), then the posting is opened (dekret).
    EXPECT_EQ(ledger->Calls, (QStringList{u"automat "_s + guid, u"dekret "_s + guid}));
    exec(u"UPDATE opng SET zaksiegowana = 1 WHERE GUID = '%1'"_s.arg(guid).toUtf8().constData());
    // The flag was set behind the window's back, so the list is read again before the action can
    // see it; the record is then located anew.
    window->ApplyFilter();
    ASSERT_TRUE(module.cdsKasaBank->Locate(u"GUID"_s, Variant(guid)));
    ledger->Calls.clear();
    window->ActionAutoDekrForOper->trigger();
    window->ActionDekretuj->trigger();
    // For a posted document both actions do the same: two plain openings and no automat.
    EXPECT_EQ(ledger->Calls, (QStringList{u"dekret "_s + guid, u"dekret "_s + guid}));
}

// With "Drugie_konto_w_KW" a payment's editor offers its second account;
// the category columns with values are offered by their names, and what
// the editors keep of both is what the server stores. The collective
// editor copies the last account typed (F8) and sets one rate for every
// line that has one; a posted set is shown without saving.
TEST_F(CashBankWindows, TheEditorsKeepTheSecondAccountTheCategoriesAndTheLastAccount)
{
    exec("DELETE FROM katcols WHERE typ = 0");
    exec("DELETE FROM slowniki_pierwotne_def WHERE IsCatCol = 1 AND Typ = 0");
    // Column 2 gets the keys 7, 8 and 9 and column 3 the key 4; key 9 is then made inactive. The
    // dictionary row below names column 2 only.
    exec("INSERT INTO katcols (typ, colnr, klucz, valuex, rok) VALUES (0, 2, 7, 'Projekt Wisła', 0), "
         "(0, 2, 8, 'Projekt Odra', 0), (0, 2, 9, 'Nieaktywny', 0), (0, 3, 4, 'Dział handlowy', 0)");
    exec("UPDATE katcols SET nieaktywna = 1 WHERE typ = 0 AND klucz = 9");
    exec("INSERT INTO slowniki_pierwotne_def (GUID, Nazwa, IsCatCol, Typ, ColNr) VALUES ('{KC2}', 'Projekt', 1, 0, 2)");
    RegKelt()->WriteBool(u"Drugie_konto_w_KW"_s, true);
    const auto restore = qScopeGuard([] { RegKelt()->WriteBool(u"Drugie_konto_w_KW"_s, false); });

    TKasaBankLine kw = line(21, "0");
    TEKasaBank editor(admin.get(), kw);
    EXPECT_FALSE(editor.EKontoFK2->isHidden());
    // CBKatCol counts from 0 and colnr from 1, so box 0 is column 1, and the Projekt of column 2
    // sits in box 1.
    EXPECT_TRUE(editor.CBKatCol[0]->isHidden());   // no values
    ASSERT_FALSE(editor.CBKatCol[1]->isHidden());
    EXPECT_EQ(editor.CBKatCol[1]->count(), 3);      // none, and the two active values
    editor.CBRodzaj->setCurrentIndex(editor.CBRodzaj->findData(20));
    // Changing the index from code does not emit activated, and the second account is shown or
    // hidden on that signal, so it is sent by hand.
    emit editor.CBRodzaj->activated(editor.CBRodzaj->currentIndex());
    EXPECT_TRUE(editor.EKontoFK2->isHidden());      // a receipt has none
    editor.CBRodzaj->setCurrentIndex(editor.CBRodzaj->findData(21));
    emit editor.CBRodzaj->activated(editor.CBRodzaj->currentIndex());
    editor.EDataWystaw->setDate(QDate(2026, 3, 6));
    editor.EKwota->setText(u"12,50"_s);
    editor.EKontoFK->setText(u"401-01"_s);
    editor.EKontoFK2->setText(u"550-01"_s);
    editor.CBKatCol[1]->setCurrentIndex(editor.CBKatCol[1]->findData(7));
    editor.CBKatCol[2]->setCurrentIndex(editor.CBKatCol[2]->findData(4));
    ASSERT_TRUE(editor.Save());
    // The five digits are katcol0 to katcol4: 7 in katcol1 for column 2, 4 in katcol2 for column
    // 3, and 0 where nothing was chosen.
    EXPECT_EQ(value("SELECT CONCAT(kontofk, '|', kontofk2, '|', katcol0, katcol1, katcol2, katcol3, katcol4) FROM opng "
                    "WHERE rodzaj = 21"),
              u"401-01|550-01|07400"_s);
    ASSERT_TRUE(SavePicture(&editor, u"ekasabank-konta.png"_s));
    auto *pages = editor.findChild<QTabWidget *>(u"PageControl"_s);
    ASSERT_TRUE(pages);
    pages->setCurrentIndex(1);
    ASSERT_TRUE(SavePicture(&editor, u"ekasabank-uwagi.png"_s));

    // The collective editor: the second account's and the named category's
    // columns, F8 and one rate for all.
    TEKasaBankRodzina set(admin.get(), 1, editor.Line().NrRaportu, QDate(2026, 3, 6), false);
    ASSERT_EQ(set.Model->rowCount(), 1);
    EXPECT_FALSE(set.Grid->isColumnHidden(TKasaBankLinesModel::ColKonto2));
    EXPECT_FALSE(set.Grid->isColumnHidden(TKasaBankLinesModel::ColKat1));
    EXPECT_EQ(set.Model->headerData(TKasaBankLinesModel::ColKat1, Qt::Horizontal, Qt::DisplayRole).toString(),
              u"Projekt"_s);
    // The cell shows the value's name while the model and the table keep its key; setData below
    // therefore takes the number 8, not a text.
    EXPECT_EQ(set.Model->index(0, TKasaBankLinesModel::ColKat1).data().toString(), u"Projekt Wisła"_s);
    set.AddLine();
    ASSERT_TRUE(set.Model->setData(set.Model->index(1, TKasaBankLinesModel::ColWn), u"40"_s, Qt::EditRole));
    ASSERT_TRUE(set.Model->setData(set.Model->index(1, TKasaBankLinesModel::ColKonto), u"201-1"_s, Qt::EditRole));
    ASSERT_TRUE(set.Model->setData(set.Model->index(1, TKasaBankLinesModel::ColKat1), 8, Qt::EditRole));
    set.AddLine();
    ASSERT_TRUE(set.Model->setData(set.Model->index(2, TKasaBankLinesModel::ColWn), u"5"_s, Qt::EditRole));
    set.Grid->setCurrentIndex(set.Model->index(2, TKasaBankLinesModel::ColWn));
    // The copy goes to the grid's current row. The last account typed was 201-1 on the second
    // line, so the third, which has none, gets it.
    set.CopyLastAccount();
    EXPECT_EQ(set.Model->Lines[2].KontoFK, u"201-1"_s);
    // An empty rate on the second line checks that ApplyRate leaves such a line as it is and
    // changes the two around it.
    set.Model->Lines[1].Kurs = Currency();
    // 4,3125 has no more than four decimals, so the currency holds it exactly and the comparisons
    // below need no tolerance.
    set.ApplyRate(Currency::FromDouble(4.3125));
    EXPECT_EQ(set.Model->Lines[0].Kurs, Currency::FromDouble(4.3125));
    EXPECT_EQ(set.Model->Lines[1].Kurs, Currency());   // a line without a rate keeps none
    EXPECT_EQ(set.Model->Lines[2].Kurs, Currency::FromDouble(4.3125));
    ASSERT_TRUE(set.Save());
    // The payment entered in the single editor keeps its sign, account and category through the
    // collective save. The third line has the copied account but no category, hence 0.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(zaplacono, ':', kontofk, ':', katcol1) ORDER BY pozycjawyciagu) "
                    "FROM opng WHERE rodzaj IN (20, 21)"),
              u"-12.5000:401-01:7,40.0000:201-1:8,5.0000:201-1:0"_s);
    // The last account lives on the controller, so the editors that share it can all offer it.
    EXPECT_EQ(admin->LastKontoFK, u"201-1"_s);
    ASSERT_TRUE(SavePicture(&set, u"ekasabankrodzina-konta.png"_s));

    // Shown without saving.
    TEKasaBankRodzina posted(admin.get(), 1, editor.Line().NrRaportu, QDate(2026, 3, 6), false);
    posted.SetViewOnly();
    // In a view-only set AddLine does nothing: the three stored lines stay three, and Save returns
    // false.
    posted.AddLine();
    EXPECT_EQ(posted.Model->rowCount(), 3);
    EXPECT_FALSE(posted.Save());
    TEKasaBank view(admin.get(), editor.Line());
    view.SetViewOnly();
    EXPECT_TRUE(view.EKwota->isReadOnly());
    EXPECT_FALSE(view.Save());
}

// The register's filters narrow the list on the server (a typed value is a
// value); each register keeps its own profile and kinds' list.
TEST_F(CashBankWindows, TheRegisterFiltersNarrowTheListAndKeepAProfilePerRegister)
{
    std::vector<TKasaBankLine> lines{line(20, "10"), line(21, "4"), line(20, "7")};
    lines[0].KontrGUID = u"{K1}"_s;
    lines[0].KontrSymbol = u"ŻURAW"_s;
    // A symbol with quotes of its own: taken as plain text it finds this one line, while read as a
    // part of the statement it would not give the single row expected below.
    lines[2].KontrSymbol = u"X' OR '1'='1"_s;
    ASSERT_EQ(admin->Save(lines), QString());
    exec("DELETE FROM slowniki_pierwotne_def WHERE IsCatCol = 1 AND Typ = 0");
    exec("INSERT INTO slowniki_pierwotne_def (GUID, Nazwa, IsCatCol, Typ, ColNr) VALUES ('{KCF}', 'Region', 1, 0, 1)");
    TDKasaBank module;
    ASSERT_TRUE(module.FC);
    EXPECT_EQ(module.FC->Stored_IdStored(), CashFiltersStoredId);
    std::unique_ptr<TFDBCKasa> window(TFDBCKasa::CreateBrowsing(&module, true));
    window->ApplyFilter();
    EXPECT_EQ(module.cdsKasaBank->RecordCount(), 3);
    const struct {
        const char *field;
        Variant value;
        // The number of rows each filter should leave of the three: a symbol's beginning is
        // enough, and no line here is temporary.
        int rows;
    } cases[] = {{"kontrsymbol", Variant(u"ŻUR"_s), 1},
                 {"kontrsymbol", Variant(u"X' OR '1'='1"_s), 1},
                 {"rodzaj", Variant(21), 1},
                 {"tymczasowa", Variant(1), 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // Filters that are on narrow the list together, so the one from the case before must be
        // switched off first.
        module.FC->Filters()->SetAllActive(false);
        TFilterItem *item = module.FC->Filters()->ItemByName(QString::fromLatin1(c.field));
        ASSERT_TRUE(item);
        // A filter with one value keeps it as its lower one; the value has no effect until the
        // filter is made active and the list refreshed.
        item->SetValueDown(c.value);
        item->SetActive(true);
        module.ShellKasaBank->Refresh(false);
        EXPECT_EQ(module.cdsKasaBank->RecordCount(), c.rows);
    }
    // Every filter with a value of its own list (or a text, a range, the
    // mark) is a statement the server runs.
    for (const bool cashMode : {true, false}) {
        // Switching the register changes the filter set, so FC is read from the module each time
        // and no item is kept across the switch.
        module.SetRegisterMode(cashMode);
        for (int i = 0; i < module.FC->Filters()->Count(); ++i) {
            TFilterItem *item = module.FC->Filters()->Item(i);
            SCOPED_TRACE(item->Name().toStdString());
            module.FC->Filters()->SetAllActive(false);
            if (item->FieldType() == ftDate) {
                // A date filter takes both ends of its range, here the whole of March 2026.
                item->SetValueDown(Variant::FromDateTime(QDateToDateTime(QDate(2026, 3, 1))));
                item->SetValueUp(Variant::FromDateTime(QDateToDateTime(QDate(2026, 3, 31))));
            } else if (!IsKasaBankFilterMark(item)) {
                const auto choices = KasaBankFilterChoices(conn.get(), item);
                // The first entry of the filter's own list if it has one, else 1 for a number and
                // "a" for a text. A mark needs no value at all, being active is enough.
                item->SetValueDown(!choices.empty()                  ? choices.front().first
                                   : item->FieldType() == ftInteger ? Variant(1)
                                                                    : Variant(u"a"_s));
            }
            item->SetActive(true);
            // Only the statement is tested here, so it must run and leave the list open; how many
            // rows it finds does not matter.
            EXPECT_NO_THROW(module.ShellKasaBank->Refresh(false));
            EXPECT_TRUE(module.cdsKasaBank->Active());
        }
    }
    module.SetRegisterMode(true);
    module.FC->Filters()->SetAllActive(false);
    module.ShellKasaBank->Refresh(false);
    // Back in the cash register with no filter on, all three lines are there again, so the round
    // through the bank's filters has left nothing behind.
    EXPECT_EQ(module.cdsKasaBank->RecordCount(), 3);
    // The same through the filter dialog: a text's beginning and a mark.
    module.FC->Filters()->SetAllActive(false);
    {
        TEKasaBankFiltr dialog(module.FC, conn.get());
        for (TEKasaBankFiltr::TRow &r : dialog.Rows) {
            if (r.Item->Name() == u"kontrsymbol"_s) {
                r.Text->setText(u"ŻUR"_s);
                // The dialog reacts to the user's typing, which setText does not imitate, so
                // textEdited is emitted as well.
                emit r.Text->textEdited(r.Text->text());
            }
            if (r.Item->Name() == u"rodzaj"_s) {
                ASSERT_TRUE(r.Choice);
                EXPECT_EQ(r.Choice->count(), 3);   // the cash kinds
            }
        }
        // The dialog edits the module's own filter set; Apply carries the rows over to it, and the
        // refresh after it brings the list down to the one ŻURAW line.
        dialog.Apply();
        ASSERT_TRUE(SavePicture(&dialog, u"filtr.png"_s));
    }
    module.ShellKasaBank->Refresh(false);
    EXPECT_EQ(module.cdsKasaBank->RecordCount(), 1);
    module.FC->Filters()->SetAllActive(false);
    module.SetRegisterMode(false);
    EXPECT_EQ(module.FC->Stored_IdStored(), BankFiltersStoredId);
    // The bank's list of kinds is another one than the cash desk's three, so the choices have to
    // follow the register.
    EXPECT_TRUE(module.FC->Filters()->ItemByName(u"rodzaj"_s)->LookUpSQL().contains(u"36, 37, 38, 63"_s));
    module.SetRegisterMode(true);
    EXPECT_EQ(module.FC->Stored_IdStored(), CashFiltersStoredId);
    // katcol0 takes its label from the dictionary row with ColNr 1. katcol1 has no such row and
    // falls back to a general label, which counts from 1.
    EXPECT_EQ(module.FC->Filters()->ItemByName(u"katcol0"_s)->DisplayLabel(), u"Region"_s);
    EXPECT_EQ(module.FC->Filters()->ItemByName(u"katcol1"_s)->DisplayLabel(), u"Kategoria kolumnowa 2"_s);
}

// A line of a register in another currency may stay out of the FIFO's
// exchange differences; a złoty register does not offer the mark.
TEST_F(CashBankWindows, AForeignCurrencyLineMayStayOutOfTheFifo)
{
    // Register 2 is kept in another currency (Waluta 1); register 1, used at the end, is the złoty
    // one.
    exec("INSERT INTO banki (Idn, NazwaKonta, NazwaBanku, KontoFK, Waluta) VALUES (2, 'Rachunek EUR', 'Bank', '131', 1)");
    TINgPoCOMKasaBank bankAdmin(conn.get(), false);
    TKasaBankLine euro = line(36, "100", "2026-03-06", 2, "WB EUR 1");
    TEKasaBank editor(&bankAdmin, euro);
    ASSERT_FALSE(editor.CBBlokadaFifo->isHidden());
    editor.CBBlokadaFifo->setChecked(true);
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(value("SELECT blokada_fifo FROM opng WHERE nrkasy = 2 AND rodzaj = 36"), u"1"_s);
    // The set is loaded from the stored line, so the ticked box shows that the mark comes back
    // from the server for the whole statement.
    TEKasaBankRodzina set(&bankAdmin, 2, u"WB EUR 1"_s, QDate(2026, 3, 6), false);
    ASSERT_EQ(set.Model->rowCount(), 1);
    EXPECT_FALSE(set.CBBlokadaFifo->isHidden());
    EXPECT_TRUE(set.CBBlokadaFifo->isChecked());
    TEKasaBank zloty(&bankAdmin, line(36, "5", "2026-03-06", 1, "WB 1"));
    EXPECT_TRUE(zloty.CBBlokadaFifo->isHidden());
}

// The voucher of a new KP after "Zapisz", as the settings and the kind's
// PrintAutomat say (none, printed, asked), never for an edited one; the
// editor's "Drukuj KP/KW" saves and prints whatever the settings, and is
// offered for KP and KW only.
TEST_F(CashBankWindows, TheVoucherPrintsAfterANewReceiptIsSavedAsTheSettingsSay)
{
    struct Request {
        QString Scenario, Object;
        TPresentMode Mode;
    };
    // Stands in for the report printer: it notes the scenario, the document and the mode, and
    // reports success without printing.
    struct Recording : StubPresentRep {
        std::vector<Request> *Log = nullptr;
        bool PresentForGUID(const QString &S, const QString &G, TPresentMode M, const Variant &, const Variant &,
                            const QString &) override
        {
            Log->push_back({S, G, M});
            return true;
        }
    };
    std::vector<Request> log;
    // The factory is one shared object that the editors take their printer from, so the former one
    // is kept and put back by the guard below.
    const auto saved = CashVoucherPrint::Make();
    CashVoucherPrint::Make() = [&] {
        auto p = std::make_unique<Recording>();
        p->Log = &log;
        return std::unique_ptr<IPresentRep>(std::move(p));
    };
    auto screen = std::make_shared<TScriptedScreenApplication>();
    Services::TInstalled<TScreenApplication> installedScreen(screen);
    // Declared after the log and the screen, so it runs before they are destroyed, and the factory
    // that refers to the log is gone by then.
    const auto restore = qScopeGuard([&] {
        CashVoucherPrint::Make() = saved;
        exec("UPDATE operdoc SET PrintAutomat = 0 WHERE rodzaj = 20");
        RegKelt()->WriteInteger(u"Drukowac_KPKW_po_zarejestrowaniu"_s, 0, u"Wydruki\\KPKW"_s);
    });
    // Makes a new receipt as the user would, by pressing the button named "Zapisz", checks that
    // the dialog closed as accepted, and returns the GUID the document was given.
    const auto saveNew = [&](const char *amount) {
        TKasaBankLine kp = line(20, "0");
        TEKasaBank editor(admin.get(), kp);
        editor.CBRodzaj->setCurrentIndex(editor.CBRodzaj->findData(20));
        editor.EKwota->setText(QString::fromLatin1(amount));
        for (QPushButton *b : editor.findChildren<QPushButton *>())
            if (b->text() == u"Zapisz")
                b->click();
        EXPECT_EQ(editor.result(), int(QDialog::Accepted));
        return editor.Line().GUID;
    };
    // The general setting must be on and the kind's PrintAutomat not 0: 1 prints at once, 2 asks
    // first and prints only on yes.
    const struct {
        int setting;
        int automat;
        std::deque<bool> answers;
        bool printed;
    } cases[] = {{0, 1, {}, false}, {1, 0, {}, false}, {1, 1, {}, true}, {1, 2, {true}, true},
                 {1, 2, {false}, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(u"%1/%2"_s.arg(c.setting).arg(c.automat).toStdString());
        RegKelt()->WriteInteger(u"Drukowac_KPKW_po_zarejestrowaniu"_s, c.setting, u"Wydruki\\KPKW"_s);
        exec(u"UPDATE operdoc SET PrintAutomat = %1 WHERE rodzaj = 20"_s.arg(c.automat));
        log.clear();
        // Calls and answers are reset for each case, so a question or an unused answer from the
        // one before cannot count here.
        screen->Calls.clear();
        screen->Answers = c.answers;
        const QString guid = saveNew("12,50");
        ASSERT_FALSE(guid.isEmpty());
        // An ASSERT, because log[0] is read right after it.
        ASSERT_EQ(log.size(), c.printed ? 1u : 0u);
        if (c.printed) {
            EXPECT_EQ(log[0].Scenario, u"R_KPKW"_s);
            EXPECT_EQ(log[0].Object, guid);
            EXPECT_EQ(log[0].Mode, pmPrint);
        }
        // The question may appear in the 1/2 cases only; in the others the choice is made without
        // the user.
        EXPECT_EQ(screen->Calls.contains(u"Question:"_s + CashVoucherPrint::Question), c.automat == 2 && c.setting == 1);
    }
    // An edited KP: no print after its save; its button prints it.
    RegKelt()->WriteInteger(u"Drukowac_KPKW_po_zarejestrowaniu"_s, 1, u"Wydruki\\KPKW"_s);
    exec("UPDATE operdoc SET PrintAutomat = 1 WHERE rodzaj = 20");
    TKasaBankLine stored;
    ASSERT_TRUE(admin->Load(saveNew("40"), stored));
    // With the settings at 1/1 the new receipt has itself been printed, so the log is emptied
    // before the edited one is tried.
    log.clear();
    TEKasaBank edit(admin.get(), stored);
    edit.EOpis->setText(u"Poprawiony opis"_s);
    ASSERT_TRUE(edit.Save());
    EXPECT_TRUE(log.empty());
    // The button's way prints once whatever the settings; the new description is in the table as
    // well.
    edit.PrintVoucher();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Object, stored.GUID);
    EXPECT_EQ(value(u"SELECT opis FROM opng WHERE GUID = '%1'"_s.arg(stored.GUID)), u"Poprawiony opis"_s);
    // A bank line has no voucher.
    TEKasaBank statementLine(admin.get(), line(36, "10"));
    auto *print = statementLine.findChild<QPushButton *>(u"ActionDrukuj"_s);
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(print->isEnabled());
}

// The cash register's reports: "Raporty kasowe (nowy układ)" prints the
// current row's report with the description the user typed; the choice
// lists each desk's registered report once (a draft or deleted document
// makes none).
TEST_F(CashBankWindows, TheCashReportsPrintTheCurrentOrTheChosenReport)
{
    std::vector<TKasaBankLine> lines{line(20, "120"), line(21, "20")};
    ASSERT_EQ(admin->Save(lines), QString());
    struct Recording : StubPresentRep {
        QStringList *Log = nullptr;
        bool PresentForGUID(const QString &S, const QString &G, TPresentMode, const Variant &, const Variant &,
                            const QString &P) override
        {
            *Log << S + u'|' + G + u'|' + P;
            return true;
        }
    };
    QStringList log;
    const auto saved = CashReportPrint::Make();
    CashReportPrint::Make() = [&] {
        auto p = std::make_unique<Recording>();
        p->Log = &log;
        return std::unique_ptr<IPresentRep>(std::move(p));
    };
    const auto restore = qScopeGuard([&] { CashReportPrint::Make() = saved; });
    auto screen = std::make_shared<TScriptedScreenApplication>();
    Services::TInstalled<TScreenApplication> installedScreen(screen);
    TDKasaBank module;
    std::unique_ptr<TFDBCKasa> window(TFDBCKasa::CreateBrowsing(&module, true));
    window->ApplyFilter();
    ASSERT_FALSE(module.cdsKasaBank->IsEmpty());
    const QString report = module.cdsKasaBank->FieldByName(u"nrraportu"_s)->AsString();
    // The description the user is asked for, with a line break and a semicolon in it on purpose.
    screen->Values = {Variant(u"dotyczy: marca\r\nkasa główna; sklep"_s)};
    window->ExecuteReportById(TFDBCKasa::CashReportReport, pkPreviewKind, Variant());
    ASSERT_EQ(log.size(), 1) << screen->Calls.join(u'\n').toStdString();
    // The parameters are separated by semicolons, so the one typed becomes a comma and the line
    // break a space; left as it was, it would end the description too early. The report's number
    // fills both places marked %1.
    EXPECT_EQ(log[0], u"STPRN_ROZRACH_RAPKASOWY_STANDARD|%1|nrkasy=1;nrraportu=%1;opis=dotyczy: marca kasa główna, sklep"_s
                          .arg(report));
    ASSERT_NE(window->ActionShowRaportKasowy, nullptr);
    TEDefRaportKasowy choice(false);
    ASSERT_TRUE(choice.Load());
    // The receipt and the payment belong to one report, which is listed once and is already the
    // chosen one.
    EXPECT_EQ(choice.Reports()->RecordCount(), 1);
    EXPECT_EQ(choice.ChosenReport(), report);
    EXPECT_EQ(choice.ChosenDesk(), 1);
    ASSERT_TRUE(SavePicture(&choice, u"raport_kasowy_wybor.png"_s));
    // Two statements of one number on two dates are two choices.
    std::vector<TKasaBankLine> statements{line(36, "300", "2026-03-05", 1, "7"), line(37, "50", "2026-03-06", 1, "7")};
    ASSERT_EQ(admin->Save(statements), QString());
    // The second argument true offers bank statements instead of cash reports.
    TEDefRaportKasowy bankChoice(false, true);
    ASSERT_TRUE(bankChoice.Load());
    EXPECT_EQ(bankChoice.Reports()->RecordCount(), 2);
    EXPECT_EQ(bankChoice.ChosenReport(), u"7"_s);
    // Number 7 is there for 5 and 6 March, so the date is needed to tell the two apart; the later
    // one is proposed.
    EXPECT_EQ(bankChoice.ChosenDate(), QDate(2026, 3, 6));
    ASSERT_TRUE(SaveLargePicture(&choice, u"raport_kasowy_wybor_large.png"_s));
}
