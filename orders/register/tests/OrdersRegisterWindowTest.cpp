// The orders register window over orders on the server: it fits the small
// screen at both fonts, its two view selectors follow each other, new and
// existing orders go to the installed order editor, and deleting,
// realising and closing keep to their rules, each refusal said in Polish.

#include "orders/register/windows/E_ZmngSimpleEditDlg.h"
#include "orders/register/windows/F_DBCZamowienia.h"
#include "orders/realisation/OrderStandingRealisation.h"
#include "orders/register/windows/E_KlonowaniePozycjiZMDlg.h"
#include "orders/register/windows/E_PrzepinaniePozycjiZM_Wizard.h"
#include "orders/editors/windows/E_ZamowieniaRealizowalnosc.h"

#include "orders/documents/D_Zamowienia.h"
#include "orders/documents/OrderEditorWindow.h"
#include "orders/documents/ShlZamowienia.h"
#include "orders/realisation/windows/FDBCRealizujMM.h"

#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/WindowFit.h"
#include "support/WorkFixture.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "dialogs/DbGuiSupport.h"
#include "dialogs/EDBChoice.h"
#include "services/DbGuiSupport.h"
#include "ui/Button.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "grids/F_GridList.h"
#include "grids/FR_DP.h"
#include "grids/JDBGrid.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// An order editor standing in for the editors' window: it notes what it
// was asked and saves a new order as the editor would.
struct FakeOrderEditor : IOrderEditorWindow {
    // The connection is kept by reference and must outlive the editor. The tests pass the
    // fixture's own connection, and TearDown takes the editor out of the services before the base
    // class finishes.
    explicit FakeOrderEditor(TSQLConnection &c) : conn(c) {}
    bool EditOrder(const QString &Guid, int Kind, bool ReadOnly) override
    {
        // The call is noted as "guid|kind|readonly" with the flag as 0 or 1, so a new editable
        // order of kind 28 reads "|28|0".
        Calls << u"%1|%2|%3"_s.arg(Guid).arg(Kind).arg(ReadOnly);
        // An empty GUID means a new order. The row goes straight to the server under the fixed
        // GUID {NOWE}, so a test can look for it in the list afterwards. With a GUID given,
        // nothing is written.
        if (Guid.isEmpty())
            conn.ExecuteDirect(u"INSERT INTO zmng (GUID, rodzaj, nrzamw, datawystaw) VALUES ('{NOWE}', %1, "
                               "'ZM NOWE/1', CURDATE())"_s.arg(Kind));
        return true;
    }
    TSQLConnection &conn;
    QStringList Calls;
};

// Each test gets an emptied set of order tables, six orders chosen so that each meets a different
// rule, a data module and a shown window. The tests work through the window, then read the result
// back from the server with one() and the user's side of it from calls().
class OrdersRegisterWindow : public WorkFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the statements below run over its connection.
        WorkFixture::SetUp();
        // The tables are emptied so that the counts and the joined GUID lists in the tests can be
        // exact.
        for (const char *sql : {"DELETE FROM zmng", "DELETE FROM zmpo", "DELETE FROM TowrPo", "DELETE FROM oppo",
                                "DELETE FROM log"})
            exec(sql);
        LogProgramSession();
        Services::Install<IUser>(std::make_shared<FakeUser>(u"ewa"_s));
        // {OO} has two positions worth 5 x 3.49 + 4 x 18.50 = 91.45 and dispatch warehouse 2. {DD}
        // and {OF} are of other kinds and have magazynwys 0. {EMPTY} has neither positions nor
        // value, so it may be deleted. {SHORT} and {SRV} are there for the realisation rules.
        exec("INSERT INTO zmng (idn, GUID, rodzaj, status, nrzamw, kontrsymbol, netto, ilepoz, idnmagazyn, magazynwys, "
             "datawystaw, terminrealizacji, uwagi) VALUES "
             "(1, '{OO}', 27, 0, 'ZM OO/000001/2026', 'BALTMET', 91.45, 2, 1, 2, CURDATE(), CURDATE(), 'Dostawa rano.'), "
             "(2, '{DD}', 28, 0, 'ZM DD/000001/2026', 'KASZUBY', 4200, 1, 1, 0, CURDATE(), CURDATE(), ''), "
             "(3, '{OF}', 87, 0, 'ZM OF/000001/2026', 'INWESTOR', 42, 1, 1, 0, CURDATE(), CURDATE(), ''), "
             "(4, '{EMPTY}', 27, 0, 'ZM OO/000002/2026', 'BALTMET', 0, 0, 1, 0, CURDATE(), CURDATE(), ''), "
             "(5, '{SHORT}', 27, 0, 'ZM OO/000003/2026', 'BALTMET', 10, 1, 1, 2, CURDATE(), CURDATE(), ''), "
             "(6, '{SRV}', 27, 0, 'ZM OO/000004/2026', 'BALTMET', 10, 1, 1, 2, CURDATE(), CURDATE(), '')");
        // Positions hang on their order by idnng, which holds the order's GUID and not its idn.
        // The single position of {SRV} has usluga 1, which makes that order one of services alone.
        exec("INSERT INTO zmpo (idn, GUID, idnng, idntowr, towrsymb, towrnazwa, ilosc, zrealizowano, MagTyp, idnmagazyn, "
             "wersja, lp, cenanet, usluga) VALUES "
             "(11, '{P1}', '{OO}', '{MLK}', 'MLK-3.2', 'Mleko 3,2% 1 l', 5, 0, 2, 1, 0, 1, 3.49, 0), "
             "(12, '{P2}', '{OO}', '{RKW}', 'RKW-ROB-L', 'Rękawice robocze L', 4, 0, 2, 1, 0, 2, 18.5, 0), "
             "(21, '{P3}', '{DD}', '{BLA}', 'BLA-ST-2', 'Blacha stalowa 2 mm', 100, 0, 0, 1, 0, 1, 42, 0), "
             "(31, '{P4}', '{OF}', '{CHL}', 'CHL-500', 'Chleb żytni 500 g', 10, 0, 2, 1, 0, 1, 4.2, 0), "
             "(51, '{P5}', '{SHORT}', '{RKW}', 'RKW-ROB-L', 'Rękawice robocze L', 3, 0, 2, 1, 0, 1, 18.5, 0), "
             "(52, '{P6}', '{SHORT}', '{RKW}', 'RKW-ROB-L', 'Rękawice robocze L', 2, 0, 2, 1, 0, 2, 18.5, 0), "
             "(61, '{P7}', '{SRV}', '{TRN}', 'TRANSPORT', 'Transport', 1, 0, 2, 1, 0, 1, 10, 1)");
        // Of the wares ordered only {MLK} gets a stock row: 120 in warehouse 1 with 10 reserved.
        // {RKW} has none, so both lines of {SHORT} and the second line of {OO} come out short.
        exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, zarezerwowano) VALUES ('{MLK}', 1, 120, 10)");
        // IGNORE lets the insert pass when the warehouses are already there. Their names matter,
        // since the tests pick a warehouse by name and expect one in a message.
        exec("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'Magazyn główny'), (2, 'Magazyn Gdynia')");
        module = std::make_unique<TDZamowienia>();
        // The list needs its connection before SetView(0), and the window below takes the shell
        // from a module that already has its view.
        module->cdsZmNg->SetSQLConnection(conn.get());
        module->SetView(0);
        window = std::make_unique<TFDBCZamowienia>(module.get());
        window->SetShell(module->ShellZamowienia);
        window->resize(1000, 560);
        window->show();
        // The test calls Activated() itself rather than wait for the program to activate the
        // window.
        window->Activated();
    }
    void TearDown() override
    {
        // The window goes before the module, because it was built on a plain pointer to the module
        // and uses the module's shell.
        window.reset();
        module.reset();
        // The services are set to null while the connection still exists, as an installed fake
        // editor holds a reference to it.
        Services::Install<IOrderEditorWindow>(nullptr);
        Services::Install<IUser>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // Gives the first column of the first row as text. No result and no rows both give an empty
    // string, so a missing row fails a comparison with an expected value instead of crashing the
    // test.
    QString one(const char *sql)
    {
        auto r = conn->ExecuteQuery(QString::fromUtf8(sql));
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    // Makes the order with this GUID the current row, which the window's commands then act on.
    // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper, not the
    // test that called it.
    void go(const char *guid) { ASSERT_TRUE(module->ShellZamowienia->LocateKey(Variant(QString::fromLatin1(guid)))); }
    // Returned by reference, so a test can clear the list before a step and then see what that
    // step alone said or asked.
    QStringList &calls() { return services.Screen->Calls; }
    // Declared before the window, so that even without TearDown the members would be destroyed in
    // the right order, the window first.
    std::unique_ptr<TDZamowienia> module;
    std::unique_ptr<TFDBCZamowienia> window;
};

}   // namespace

TEST_F(OrdersRegisterWindow, TheWindowFitsTheSmallScreenAtBothFonts)
{
    go("{OO}");
    // The positions follow the current order, so they are refreshed after the move to {OO} and
    // before the picture is taken.
    window->RefreshDetails();
    ASSERT_TRUE(module->Positions());
    EXPECT_EQ(module->Positions()->RecordCount(), 2);
    ASSERT_TRUE(SavePicture(window.get(), u"orders_register.png"_s));
    ASSERT_TRUE(SaveLargePicture(window.get(), u"orders_register_large.png"_s));
    // A sample is a class name, a function that builds the window and a picture name. The builders
    // create the concrete class, prepare it with data and hand it over as a QWidget, which is why
    // the return type is spelt out through a moved pointer.
    const QList<TWindowSample> samples{
        {"TFDBCZamowienia",
         [this] {
             // A second register window over the same module and shell as the fixture's, which
             // stays open beside it.
             auto w = std::make_unique<TFDBCZamowienia>(module.get());
             w->SetShell(module->ShellZamowienia);
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_zamowienia"},
        {"TEKlonowaniePozycjiZMDlg",
         [] {
             auto d = std::make_unique<TEKlonowaniePozycjiZMDlg>(u"{OO}"_s, 27);
             d->Prepare();
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "fit_klonowanie_pozycji"},
        {"TEPrzepinaniePozycjiZM_Wizard",
         [] {
             auto w = std::make_unique<TEPrzepinaniePozycjiZM_Wizard>(u"{OO}"_s);
             w->Prepare();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_przepinanie_pozycji_zm"},
        {"TEZmngSimpleEditDlg",
         [] {
             auto d = std::make_unique<TEZmngSimpleEditDlg>();
             d->SetTexts(u"{OO}"_s, {u"Dostawa na rampę"_s, u"Franco magazyn klienta"_s, u"Pilne"_s, QString()});
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "fit_korekta_uproszczona"},
    };
    // Filled by the fit check and then compared with the window classes of orders/register.
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({u"orders/register"_s}, opened);
}

// Either selector moves the other and the list shows the chosen view.
TEST_F(OrdersRegisterWindow, TheTwoViewSelectorsFollowEachOther)
{
    EXPECT_EQ(window->CBView->count(), TShlZamowienia::ViewCount);
    // The expected text is indented by sixteen spaces: eight in the literal and eight put before
    // it.
    EXPECT_EQ(window->LBView->item(6)->text(), u"        od odb. niezrealizowane"_s.prepend(u"        "_s));
    // Qt emits activated() when the user picks an entry, not when code sets the index. The test
    // therefore sets the index and emits the signal itself to act out a choice.
    window->CBView->setCurrentIndex(1);
    emit window->CBView->activated(1);
    EXPECT_EQ(window->LBView->currentRow(), 1);
    EXPECT_EQ(module->View(), 1);
    EXPECT_EQ(module->cdsZmNg->RecordCount(), 1);   // the order to a supplier
    // The footer's net sum is the server's over the rows of the view, and
    // what the rows shown add up to.
    Currency shown;
    // The walk leaves the list past its last row, which does no harm here because the next view
    // change loads other rows.
    for (module->cdsZmNg->First(); !module->cdsZmNg->Eof(); module->cdsZmNg->Next())
        shown += module->cdsZmNg->FieldByName(u"netto"_s)->AsCurrency();
    EXPECT_EQ(module->ReadFooterSums().value(u"netto"_s), shown);
    // The fixed amount is checked as well, since two sums that were both zero would also agree.
    // The view holds {DD} alone, so the sum is its 4200.
    EXPECT_EQ(shown, Currency(4200));
    // Here the row change is enough, as a list widget also signals a current row set from code.
    window->LBView->setCurrentRow(10);
    EXPECT_EQ(window->CBView->currentIndex(), 10);
    EXPECT_EQ(module->cdsZmNg->FieldByName(u"GUID"_s)->AsString(), u"{OF}"_s);
}

TEST_F(OrdersRegisterWindow, NewAndEditGoToTheOrderEditor)
{
    // Without the editors' window the user is told so.
    calls().clear();
    // The scripted screen takes its answers from Values, so they are set before the command that
    // asks. Variant(0) picks the first kind.
    services.Screen->Values = {Variant(0)};
    window->ExecuteNew();
    EXPECT_TRUE(calls().contains(u"Message:"_s + OrderEditorMissingMessage)) << calls().join(u'|').toStdString();
    // Still the six seeded orders: the refusal wrote nothing.
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmng"), u"6"_s);

    // The test keeps its own pointer to the editor, so that it can read the calls after handing it
    // to the services.
    auto editor = std::make_shared<FakeOrderEditor>(*conn);
    Services::Install<IOrderEditorWindow>(editor);
    calls().clear();
    // The second kind of the list: an order to a supplier.
    services.Screen->Values = {Variant(1)};
    window->ExecuteNew();
    ASSERT_FALSE(calls().isEmpty());
    // The question about the kind has to come first, before anything else is said or asked.
    EXPECT_TRUE(calls().first().startsWith(u"RadioChoice:Nowe zamówienie - rodzaj|"_s)) << calls().first().toStdString();
    EXPECT_EQ(editor->Calls, QStringList{u"|28|0"_s});
    // The fake wrote the row behind the list's back, so finding it shows that ExecuteNew reloaded
    // the list after the editor returned true.
    EXPECT_TRUE(module->cdsZmNg->Locate(u"GUID"_s, Variant(u"{NOWE}"_s)));
    // A cancelled kind choice opens nothing.
    services.Screen->Values = {Variant()};
    window->ExecuteNew();
    EXPECT_EQ(editor->Calls.size(), 1);
    go("{DD}");
    // Editing asks for no kind: 28 comes from the order itself, and the GUID is passed along with
    // it.
    window->ExecuteEdit();
    EXPECT_EQ(editor->Calls.last(), u"{DD}|28|0"_s);
}

// The steps share one database and one window, and later steps build on what earlier ones left.
// {OO} must be realised before it is closed, and {DD} passes through the statuses 0, 16 and 2 and
// back to 0. Take care when moving a step.
TEST_F(OrdersRegisterWindow, DeletionRealisationAndClosingKeepToTheirRules)
{
    // Deletion: an order with positions is refused; an empty one goes after Yes.
    go("{OO}");
    calls().clear();
    window->ExecuteDelete();
    EXPECT_TRUE(calls().join(u'|').contains(u"Zamówienie zawiera pozycje i jego wartość jest nie zerowa."_s));
    go("{EMPTY}");
    services.Screen->Answers = {true};
    window->ExecuteDelete();
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmng WHERE GUID = '{EMPTY}'"), u"0"_s);
    // The row has to be gone from the list as well as from the server.
    EXPECT_FALSE(module->cdsZmNg->Locate(u"GUID"_s, Variant(u"{EMPTY}"_s)));

    // Realisation: an offer is refused; short stock on every line says so; a
    // service order warns and goes to the document.
    QStringList issued;
    // The road installed before (the program's own) comes back after.
    const auto installed = TFDBCZamowienia::IssueDocument();
    // The slot now holds a lambda that refers to the local list, so it must not outlive this test.
    TFDBCZamowienia::IssueDocument() = [&issued](const QString &Guid, int Side) {
        issued << u"%1|%2"_s.arg(Guid).arg(Side);
        return true;
    };
    // The guard is declared after the list, so it runs before the list is destroyed, and it also
    // runs when an ASSERT ends the test early.
    const auto restore = qScopeGuard([installed] { TFDBCZamowienia::IssueDocument() = installed; });
    // Told is the text expected among the messages; null means that the command must say nothing
    // at all.
    const struct {
        const char *Guid;
        const char *Told;
    } realise[] = {
        {"{OF}", "Nie można realizować ofert!"},
        {"{SHORT}", "Brak pozycji do realizacji!\rŻadna z 2 pozycji zamówienia nie może być realizowana\rze względu na "
                    "brak w magazynie: \"Magazyn główny\"."},
        {"{SRV}", "UWAGA\rWszystkie pozycje w zamówieniu\rsą usługami!"},
        {"{OO}", nullptr},
    };
    for (const auto &r : realise) {
        SCOPED_TRACE(r.Guid);
        go(r.Guid);
        calls().clear();
        window->RealiseCurrent();
        if (r.Told)
            EXPECT_TRUE(calls().join(u'|').contains(QString::fromUtf8(r.Told))) << calls().join(u'|').toStdString();
        else
            EXPECT_TRUE(calls().isEmpty()) << calls().join(u'|').toStdString();
    }
    // {OF} and {SHORT} stop at their message. {SRV} is issued in spite of its warning, and {OO} is
    // issued silently, as one line with stock is enough. The side handed over is 2, equal to the
    // MagTyp of their positions.
    EXPECT_EQ(issued, (QStringList{u"{SRV}|2"_s, u"{OO}|2"_s}));
    // Through a transfer: the supplier's order has no dispatch warehouse.
    go("{DD}");
    calls().clear();
    window->RealiseCurrentThroughTransfer();
    EXPECT_TRUE(calls().join(u'|').contains(u"Magazyn wysyłkowy nie jest określony"_s));

    // The customer's order through a transfer: its pack list reviewed and
    // accepted (the milk packed, the gloves short), then the transfer issued.
    QStringList transfers;
    TFDBCZamowienia::IssueTransfer() = [&transfers](const QString &Guid, TDataSet *, bool) {
        transfers << Guid;
        return true;
    };
    // Afterwards the slot gets a function that returns false, so nothing keeps a reference to the
    // local list.
    const auto restoreTransfer = qScopeGuard([] {
        TFDBCZamowienia::IssueTransfer() = [](const QString &, TDataSet *, bool) { return false; };
    });
    go("{OO}");
    QString packed;
    // The handler is set before the command, because the command does not return until the modal
    // dialog is closed.
    WhenModalShown([&packed](QWidget *dialog) {
        auto *review = qobject_cast<TFDBCRealizujMM *>(dialog);
        ASSERT_TRUE(review);
        TDataSet *rows = review->GetShell()->GetDataSet();
        // Gathers the pack list as "symbol=quantity;". Milk has 120 - 10 = 110 free and is packed
        // in full with 5, while the gloves have no stock row and get 0.
        for (rows->First(); !rows->Eof(); rows->Next())
            packed += rows->FieldByName(u"towrsymb"_s)->AsString() + u'=' +
                      QString::number(rows->FieldByName(u"ilosc_zmpo"_s)->AsFloat()) + u';';
        SavePicture(dialog, u"orders_pack_list.png"_s);
        // Accepting the dialog lets the waiting command go on to issue the transfer.
        review->BtnOK->click();
    });
    window->RealiseCurrentThroughTransfer();
    EXPECT_EQ(packed, u"MLK-3.2=5;RKW-ROB-L=0;"_s);
    EXPECT_EQ(transfers, QStringList{u"{OO}"_s});

    // Closing the current order after Yes; the checked offers: only the open offer.
    go("{OO}");
    services.Screen->Answers = {true};
    window->CloseCurrent();
    EXPECT_EQ(one("SELECT status FROM zmng WHERE GUID = '{OO}'"), u"8"_s);
    // The list must show the new status too, without the test reloading it.
    EXPECT_EQ(module->cdsZmNg->FieldByName(u"status"_s)->AsInteger(), 8);
    TPersistentDataSetShell *shell = module->ShellZamowienia;
    // Both orders are checked, but {DD} is of kind 28 and not an offer, so it has to keep status 0
    // while {OF} goes to 8.
    for (const char *g : {"{OF}", "{DD}"}) {
        go(g);
        shell->CheckRow(shell->CheckMode, shell->CheckFieldName);
    }
    services.Screen->Answers = {true};
    window->CloseCheckedOffers();
    EXPECT_EQ(one("SELECT GROUP_CONCAT(GUID, ':', status ORDER BY GUID) FROM zmng WHERE GUID IN ('{OF}', '{DD}')"),
              u"{DD}:0,{OF}:8"_s);
    // The log was emptied in SetUp, so these two entries belong to the closings above: {OO} as the
    // current order and {OF} as the checked offer.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(GUIDlink ORDER BY GUIDlink) FROM log WHERE miejsce = 3000"), u"{OF},{OO}"_s);
    // A temporary order made normal in the dispatch warehouse chosen.
    exec("UPDATE zmng SET Tymczasowa = 1 WHERE GUID = '{SRV}'");
    exec("UPDATE zmpo SET Tymczasowa = 1 WHERE idnng = '{SRV}'");
    // The change was made directly on the server, so the list is closed and read again before the
    // command looks at the row.
    module->ShellZamowienia->Close();
    module->ShellZamowienia->Refresh(false);
    go("{SRV}");
    calls().clear();
    services.Screen->Values = {Variant(u"Magazyn Gdynia"_s)};
    window->ConvertTemporaryToNormal();
    EXPECT_TRUE(calls().join(u'|').contains(u"RadioChoice:Wybierz magazyn wysyłkowy"_s)) << calls().join(u'|').toStdString();
    // One string covers the order and its position: both lose the temporary mark and both carry
    // warehouse 2. The order had 2 from the start, so it is the position, seeded without a value,
    // that shows the choice was written.
    EXPECT_EQ(one("SELECT CONCAT(z.Tymczasowa, ':', z.magazynwys, ':', p.Tymczasowa, ':', p.magazynwys) FROM zmng z "
                  "JOIN zmpo p ON p.idnng = z.GUID WHERE z.GUID = '{SRV}'"),
              u"0:2:0:2"_s);
    // The status of the checked orders: those that have it already are left.
    for (const char *g : {"{OF}", "{DD}"}) {
        go(g);
        shell->CheckRow(shell->CheckMode, shell->CheckFieldName);
    }
    calls().clear();
    services.Screen->Values = {Variant(u"Wysłane"_s)};
    // With true the command works on the checked orders and not on the current one. {OF} stood at
    // 8 and {DD} at 0, and both end at 16.
    window->SetStatus(true);
    EXPECT_TRUE(calls().join(u'|').contains(u"RadioChoice:Zmień status dokumentu|Aktywne;Zrealizowane;Anulowane;"_s))
        << calls().join(u'|').toStdString();
    EXPECT_EQ(one("SELECT GROUP_CONCAT(GUID, ':', status ORDER BY GUID) FROM zmng WHERE GUID IN ('{OF}', '{DD}')"),
              u"{DD}:16,{OF}:16"_s);
    // The standing orders of the range, chosen and handed to the server's road.
    exec("UPDATE zmng SET zamwpermn = 1 WHERE GUID IN ('{DD}', '{SHORT}')");
    QStringList standing;
    const auto installedStanding = TFDBCZamowienia::RealiseStanding();
    TFDBCZamowienia::RealiseStanding() = [&standing](const QList<TStandingOrder> &Orders) {
        for (const TStandingOrder &order : Orders)
            standing << order.GUID;
        return true;
    };
    const auto restoreStanding = qScopeGuard([installedStanding] { TFDBCZamowienia::RealiseStanding() = installedStanding; });
    // The two answers are the start and the end of the range. The orders are dated today on the
    // server, so a range from three days ago to today takes them in.
    services.Screen->Values = {Variant(QDateToDateTime(QDate::currentDate().addDays(-3))),
                               Variant(QDateToDateTime(QDate::currentDate()))};
    // Installed for this step, so that the choice opens as a real TEDBChoice window which the
    // handler below accepts.
    Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
    const auto noGui = qScopeGuard([] { Services::Install<IDbGuiSupport>(nullptr); });
    QString chosenIn;
    WhenModalShown([&chosenIn](QWidget *dialog) {
        chosenIn = dialog->windowTitle();
        SavePicture(dialog, u"orders_standing_choice.png"_s);
        qobject_cast<TEDBChoice *>(dialog)->BtnOK->click();
    });
    window->RealisePermanent();
    EXPECT_EQ(chosenIn, u"Pozycje zamówień do realizacji"_s);
    // Sorted because the order in which the rows arrive is not part of the rule.
    standing.sort();
    EXPECT_EQ(standing, (QStringList{u"{DD}"_s, u"{SHORT}"_s}));
    // The receiving warehouse of the supplier's order cleared after Yes.
    exec("UPDATE zmng SET magazynwys = 2 WHERE GUID = '{DD}'");
    exec("UPDATE zmpo SET magazynwys = 2 WHERE idnng = '{DD}'");
    module->ShellZamowienia->Close();
    module->ShellZamowienia->Refresh(false);
    go("{DD}");
    services.Screen->Answers = {true};
    emit window->MenuDane->aboutToShow();   // the menu enables what the current order allows
    EXPECT_TRUE(window->ActionZerujMagazynPrzychodowy->isEnabled());
    window->ActionZerujMagazynPrzychodowy->trigger();
    EXPECT_EQ(one("SELECT CONCAT(z.magazynwys, ':', p.magazynwys) FROM zmng z JOIN zmpo p ON p.idnng = z.GUID "
                  "WHERE z.GUID = '{DD}'"),
              u"0:0"_s);
    // The deposit of a realised order: enabled at status 2 only, the day
    // and the off-balance warehouse asked, the copy made by the server.
    exec("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, pozabilans) VALUES (7, 'Depozyt klienta', 1)");
    exec("UPDATE zmng SET status = 2 WHERE GUID = '{DD}'");
    module->ShellZamowienia->Close();
    module->ShellZamowienia->Refresh(false);
    go("{DD}");
    // The actions are enabled as the menu is about to show, so the signal is sent again now that
    // the current order has status 2.
    emit window->MenuDane->aboutToShow();
    EXPECT_TRUE(window->ActionDepozyt->isEnabled());
    // Counted at run time, because the earlier deletion has already changed the number of orders.
    const QString ordersBefore = one("SELECT COUNT(*) FROM zmng");
    calls().clear();
    // The answers are used in the order of the questions: first the day, then the warehouse by
    // name.
    services.Screen->Values = {Variant(QDateToDateTime(QDate(2026, 2, 1))), Variant(u"Depozyt klienta"_s)};
    window->ActionDepozyt->trigger();
    EXPECT_TRUE(calls().join(u'|').contains(u"RadioChoice:Wybierz magazyn depozytu|Depozyt klienta"_s))
        << calls().join(u'|').toStdString();
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmng").toInt(), ordersBefore.toInt() + 1) << calls().join(u'|').toStdString();
    // The highest idn is the copy just made. It keeps kind 28 from {DD}, stands in warehouse 7 and
    // has the chosen day as its realisation date.
    EXPECT_EQ(one("SELECT CONCAT(rodzaj, ':', idnmagazyn, ':', DATE(terminrealizacji)) FROM zmng ORDER BY idn DESC LIMIT 1"),
              u"28:7:2026-02-01"_s);
    exec("UPDATE zmng SET status = 0 WHERE GUID = '{DD}'");
    // The remarks of the current order.
    go("{OO}");
    calls().clear();
    window->ActionShowUwagi->trigger();
    EXPECT_TRUE(calls().join(u'|').contains(u"Dostawa rano."_s));
}

// "Sprawdź realizowalność zamówienia" shows both sides of the order with
// the stock of each position's warehouse, what others hold reserved, the
// quantity already on temporary documents and what can be realised now;
// an order of a group the person is not in is refused.
TEST_F(OrdersRegisterWindow, TheRealisabilityCommandShowsBothSidesWithTheServersStock)
{
    // Two more lines for {OO}: one with MagTyp 0, which gives the order its other side, and one
    // with reserve 1 that asks for 200, more than the stock.
    exec("INSERT INTO zmpo (idn, GUID, idnng, idntowr, towrsymb, towrnazwa, ilosc, zrealizowano, MagTyp, idnmagazyn, "
         "wersja, lp, reserve) VALUES "
         "(13, '{P1R}', '{OO}', '{RKW}', 'RKW-ROB-L', 'Rękawice zwrot', 6, 1, 0, 1, 0, 3, 0), "
         "(14, '{P1S}', '{OO}', '{MLK}', 'MLK-3.2', 'Mleko z rezerwacją', 200, 0, 2, 1, 0, 4, 1)");
    exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, zarezerwowano) VALUES ('{RKW}', 1, 3, 5)");
    // Both rows point at position {P1}, but only the first is temporary, so the quantity on
    // temporary documents must be 2 and not 3.
    exec("INSERT INTO oppo (GUID, GUIDNg, GUIDzm, ilosc, tymczasowa) VALUES ('{T1}', '{TD}', '{P1}', 2, 1), "
         "('{T2}', '{TD}', '{P1}', 1, 0)");
    exec("INSERT INTO zmng (idn, GUID, rodzaj, status, nrzamw, ugrpGUID, datawystaw) VALUES "
         "(7, '{OBCA}', 27, 0, 'ZM OO/000009/2026', '{INNA_GRUPA}', CURDATE())");
    // The foreign order has a position of its own, so its refusal cannot come from its being
    // empty.
    exec("INSERT INTO zmpo (idn, GUID, idnng, idntowr, towrsymb, ilosc, MagTyp, idnmagazyn, wersja, lp) VALUES "
         "(71, '{PX}', '{OBCA}', '{MLK}', 'MLK-3.2', 1, 2, 1, 0, 1)");

    // The statement against the stock the test put on the server: lp, stock,
    // reserved, available, on temporary documents, can be realised.
    QString refusal;
    auto rows = TDZamowienia::ShowRealizowalnosc(u"{OO}"_s, refusal);
    ASSERT_TRUE(rows) << refusal.toStdString();
    QStringList seen;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        QStringList line;
        for (const char *f : {"lp", "MagTyp", "W_Magazynie", "zarezerwowano", "Dostepne", "ilosc_tymczasowych",
                              "MogeZrealizowac"})
            line << QString::number(rows->FieldByName(QString::fromLatin1(f))->AsFloat());
        seen << line.join(u':');
    }
    EXPECT_EQ(seen, (QStringList{u"1:2:120:10:110:2:5"_s, u"2:2:3:5:-2:0:0"_s, u"3:0:3:5:-2:0:0"_s,
                                 u"4:2:120:10:120:0:120"_s}));
    EXPECT_EQ(rows->FieldByName(u"MogeZrealizowac"_s)->DisplayLabel(), u"Można Zrealiz."_s);
    // The ware's key stays in the data set but is not shown as a column.
    EXPECT_FALSE(rows->FieldByName(u"idntowr"_s)->Visible());

    // Hidden from the person, refused; a missing order the same.
    for (const QString &guid : {u"{OBCA}"_s, u"{NIE-MA}"_s, QString()}) {
        // A hidden order, a missing one and an empty GUID get the same words, so the answer does
        // not reveal whether the order exists.
        EXPECT_FALSE(TDZamowienia::ShowRealizowalnosc(guid, refusal)) << guid.toStdString();
        EXPECT_EQ(refusal, u"Nie ma takiego zamówienia albo nie masz do niego dostępu."_s);
    }

    // The register's command opens the dialog over the current order.
    go("{OO}");
    EXPECT_TRUE(window->ActionSprawdzRealizowalnosc->isEnabled());
    // Stays at -1 if the dialog never opens, which the check after the command then reports.
    int shownRows = -1;
    WhenModalShown([&shownRows](QWidget *w) {
        auto *d = qobject_cast<TEZamowieniaRealizowalnosc *>(w);
        ASSERT_TRUE(d);
        shownRows = d->Grid->DataSet()->RecordCount();
        d->resize(1000, 420);
        EXPECT_TRUE(SavePicture(d, u"orders_register_realisability.png"_s));
        EXPECT_TRUE(SaveLargePicture(d, u"orders_register_realisability_large.png"_s));
        d->findChild<QPushButton *>(u"BtnOK"_s)->click();
    });
    window->ActionSprawdzRealizowalnosc->trigger();
    // The two seeded positions of {OO} and the two added in this test.
    EXPECT_EQ(shownRows, 4);

    calls().clear();
    // No handler is set for a modal window here: the refusal comes as a message on the scripted
    // screen, and the function returns false.
    EXPECT_FALSE(ShowOrderRealizowalnosc(u"{OBCA}"_s));
    EXPECT_TRUE(calls().join(u'\n').contains(u"nie masz do niego dostępu"_s)) << calls().join(u'\n').toStdString();
}
