// The register's actions that run through the sales data module, as a user
// reaches them from node 2000, and the server routines behind them on the
// suite's server: the stock-taking of chosen goods (C_Zelto_Inwentaryzacja_
// Tools over the goods' keys in the session's temporary table), a WZ
// attached to a receipt (opng_paragon_wz), the invoice for a receipt
// (opng_Make_Paragon_to_STRU and the classic save), the grouped print
// positions; also as an attacker holding the program's account would call
// them.

#include "trade/registers/tests/RegisterUserFixture.h"
#include "trade/registers/tests/OperationsRegisterOpen.h"
#include "trade/documents/tests/SessionAccount.h"
#include "trade/registers/StockTakingOfWarehouses.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/SalesPricesFromDocument.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "goods/prices/D_CenyRabaty.h"
#include "goods/prices/PriceWindows.h"
#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/INgPoCOMSprzed.h"

#include "dialogs/DbGuiSupport.h"
#include "db/Field.h"
#include "mainwin/PlaceDispatcher.h"
#include "appmodules/ModuleClasses.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/RecordingPresenter.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScopeGuard>

#include <QRandomGenerator>
#include <QRegularExpression>

#include <map>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Ticks the rows whose key is listed, or chooses the row whose column holds
// the value; records the captions.
class TickingGuiSupport : public TDbGuiSupport {
public:
    // Takes one entry off Ticks per call. No entry left means the user cancelled, and the result
    // is false. An entry that is an empty list means the dialog was accepted with nothing ticked,
    // and the result is true.
    bool ChoiceChecked(const QString &Caption, TPersistentDataSetShell *Shell, int, int, const QIcon *,
                       const QString &) override
    {
        Captions << Caption;
        if (Ticks.isEmpty())
            return false;
        const QStringList ticks = Ticks.takeFirst();
        TDataSet *ds = Shell->GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // The key is read by position, from the second column, so the same code can tick
            // warehouses by number, goods by key and order positions. A list whose second column
            // is not its key would get no ticks here.
            const QString key = ds->Fields()[1]->AsString();
            if (!ticks.contains(key))
                continue;
            // Rows that are not listed keep the Checked value they came with. The code does not
            // untick them.
            ds->Edit();
            ds->FieldByName(u"Checked"_s)->SetAsString(u"1"_s);
            ds->Post();
        }
        return true;
    }
    // Stands for the choice of a single row. Locate leaves the data set on the row that was found,
    // so a Pick that is not among the offered rows gives false, just as an empty Pick does.
    bool ChoiceFromDataSetEx(const QString &Caption, TDataSet *DataSet, int, int, const QIcon *,
                             const QString &) override
    {
        Captions << Caption;
        Rows = DataSet->RecordCount();
        return !Pick.isEmpty() && DataSet->Locate(Column, Variant(Pick));
    }
    // The answers to the coming ticked lists, in the order the dialogs open. For example {{"1",
    // "2"}, {"{G1}"}} ticks two rows in the first dialog and one in the second.
    QList<QStringList> Ticks;
    // Column names the field that Pick is searched in. An empty Pick cancels the choice.
    QString Column = u"GUID"_s, Pick;
    QStringList Captions;
    // The number of rows offered by the last single choice. It lets a test prove that unsuitable
    // candidates were not in the list at all.
    int Rows = 0;
};

// The tests prepare the user's answers first, lists and row choices in gui, questions and typed
// values in services.Screen. Then they run a module method or a register action and read the
// result back from the database. Answers are used up as they are given, so they have to be set
// anew before the next run.
class OperacjeModuleActions : public RegisterUserFixture {
protected:
    // The tables are filled before SetUpRegisterUser, and the scripted dialogs are installed at
    // the end. The keys used here ({K1}, {G1} and so on) are relied on by all the tests below.
    void SetUp() override
    {
        DocumentController::SetUp();
        // Emptied first because the warehouses get fixed numbers below, and because the tests
        // compare whole lists, in which a leftover row would show up.
        for (const char *t : {"Magazyny", "oppo_mag", "notatnik_zwrotow", "opng_ext"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG'), (2, 'Drugi', 'M2')");
        // IGNORE keeps document kinds that the database already has, so the names given here count
        // only where the kind was absent.
        exec("INSERT IGNORE INTO operdoc (rodzaj, grupa, nazwa) VALUES (0, 0, 'ST ZS'), (2, 0, 'ST RU'), "
             "(10, 2, 'MG WZ'), (39, 2, 'MG IN')");
        exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, nip) VALUES ('{K1}', 'Odbiorca Sp. z o.o.', 'ODB', "
             "'5250000000'), ('{K2}', 'Drugi', 'DRU', '')");
        // {G1} has the price 2.5 and the location R1, which come back in the stock-taking lines as
        // "2.50/R1". {G3} is marked deleted, so that tests can check that it is left out.
        exec("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga, cenazkpnet, lokalizacja1, deleted) VALUES "
             "('{G1}', 'A1', 'Gwoździe', 15, 0, 2.5, 'R1', 0), ('{G2}', 'A2', 'Śruby', 15, 0, 1, '', 0), "
             "('{G3}', 'A3', 'Usunięte', 15, 0, 1, '', 1)");
        SetUpRegisterUser();
        gui = std::make_shared<TickingGuiSupport>();
        Services::Install<IDbGuiSupport>(gui);
    }
    // Undoes SetUp in the opposite order. DestroyAll is needed because module() creates a sales
    // module only when there is none, so one left over would be used again by the next test with
    // its old state.
    void TearDown() override
    {
        Services::Install<IDbGuiSupport>(nullptr);
        ApplicationModules().DestroyAll();
        TearDownRegisterUser();
        DocumentController::TearDown();
    }
    // Creates the sales module on the first call and returns the same one afterwards. The
    // application's module list owns it, so the pointer is good until TearDown destroys the
    // modules.
    TDSprzedaz *module()
    {
        if (!DSprzedaz())
            ApplicationModules().Adopt(std::make_unique<TDSprzedaz>(), u"DSprzedaz"_s);
        return DSprzedaz();
    }
    std::unique_ptr<TFDBCSprzedaz> open()
    {
        return OpenOperationsRegister();
    }
    // The error text of a statement on the work connection, empty when it ran.
    QString refusal(const QString &sql)
    {
        try {
            // Runs on the suite's own connection, so session state carries over from one call to
            // the next. The tables of cases below depend on that: one row opens a transaction and
            // the next row is refused inside it.
            conn->ExecuteDirect(sql);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
    // Stock movements of G1 in warehouse 1 (and one in 2) around an opening
    // balance of 2026-01-01.
    void movements()
    {
        // At 2026-06-01 warehouse 1 holds 5 + 10 - 3 = 12: {O0} is the opening balance, {O2} and
        // {O3} follow it. {O1} (100) is dated before the balance, {O4} (50) after the day asked
        // for, and {O5} (7) is temporary. Warehouse 2 holds the 9 of {O6}.
        exec("INSERT INTO oppo (GUID, GUIDNg, rodzaj, idntowr, datawplywu) VALUES ('{O0}', '{BO}', 51, '{G1}', "
             "'2026-01-01'), ('{O1}', '{X}', 5, '{G1}', '2025-12-01'), ('{O2}', '{X}', 5, '{G1}', '2026-05-10'), "
             "('{O3}', '{X}', 1, '{G1}', '2026-05-11'), ('{O4}', '{X}', 5, '{G1}', '2026-06-20'), "
             "('{O5}', '{X}', 5, '{G1}', '2026-05-12'), ('{O6}', '{X}', 5, '{G1}', '2026-05-12')");
        exec("DELETE FROM oppo_mag");
        exec("INSERT INTO oppo_mag (guid, idntowr, magazyn, ilosc, tymczasowa) VALUES ('{O0}', '{G1}', 1, 5, 0), "
             "('{O1}', '{G1}', 1, 100, 0), ('{O2}', '{G1}', 1, 10, 0), ('{O3}', '{G1}', 1, -3, 0), "
             "('{O4}', '{G1}', 1, 50, 0), ('{O5}', '{G1}', 1, 7, 1), ('{O6}', '{G1}', 2, 9, 0)");
    }
    // Writes the positions as
    // warehouse|temporary|group|symbol:iloscbylo/iloscjest/ilosc/cenanet/lokalizacja, by warehouse
    // and then position, for example "1|1|{G1}|A1:12.0/12.0/0.0/2.50/R1". The casts fix the number
    // of decimals, so the text does not depend on the columns' scale. Without any stock-taking the
    // result is empty.
    QString stockTakings()
    {
        return probe(u"SELECT GROUP_CONCAT(CONCAT(N.zmagazynu, '|', N.tymczasowa, '|', N.ugrpGUID, '|', P.towrsymb, ':', "
                     "CAST(P.iloscbylo AS DECIMAL(9,1)), '/', CAST(P.iloscjest AS DECIMAL(9,1)), '/', "
                     "CAST(P.ilosc AS DECIMAL(9,1)), '/', CAST(P.cenanet AS DECIMAL(9,2)), '/', P.lokalizacja) "
                     "ORDER BY N.zmagazynu, P.Lp SEPARATOR ' ') FROM opng N JOIN oppo P ON P.GUIDNg = N.GUID "
                     "WHERE N.rodzaj = 39"_s);
    }

    // The same object that is installed as the service, so a test can change the answers and read
    // the captions while the program uses it.
    std::shared_ptr<TickingGuiSupport> gui;
};

// ---------------------------------------------------------------- stock-taking of chosen goods

TEST_F(OperacjeModuleActions, TheServerCountsTheChosenGoodsStockIntoATemporaryStockTaking)
{
    movements();
    // Links the login 'ewa' to the person EWA. The document is later expected to carry this login
    // and not the person's key.
    exec(u"REPLACE INTO `%1_auth`._user_accounts (GUID, osobaGUID, login) VALUES ('{UE}', 'EWA', 'ewa')"_s.arg(Db().Name()));
    // The account lives in the separate _auth database, which SetUp does not clear. The guard
    // removes the row however the test is left.
    const auto noAccount = qScopeGuard([this] {
        exec(u"DELETE FROM `%1_auth`._user_accounts WHERE GUID = '{UE}'"_s.arg(Db().Name()));
    });
    // Together with the INSERT IGNORE below this covers both cases: a person who is already there
    // is moved to group {G1}, and one who is not is added with that group.
    exec("UPDATE osoby SET ugrpGUID = '{G1}' WHERE GUID = 'EWA'");
    exec("INSERT IGNORE INTO osoby (GUID, ugrpGUID) VALUES ('EWA', '{G1}')");
    // A key that is a condition's text is just a key no goods has.
    const QString line = TDSprzedaz::StockTakingOfGoods(1, day(2026, 6, 1),
                                                        {u"{G1}"_s, u"{G2}"_s, u"{G3}"_s, u"{X}' OR '1'='1"_s});
    // Four keys go in and two positions come out: {G3} is deleted, and the last text matches no
    // goods.
    EXPECT_EQ(line, u"Magazyn MG: tymczasowy dokument inwentaryzacji na dzień 2026-06-01, pozycji: 2."_s);
    // {G2} has no movements but was chosen by its key, so it gets a position with stock 0. The
    // count of a whole warehouse, tested further down, leaves such goods out instead.
    EXPECT_EQ(stockTakings(), u"1|1|{G1}|A1:12.0/12.0/0.0/2.50/R1 1|1|{G1}|A2:0.0/0.0/0.0/1.00/"_s)
        << "from the opening balance, not temporary, up to the date; deleted goods left out";
    // The text begins with the separator because the temporary document has no number in nrdokfin.
    EXPECT_EQ(probe(u"SELECT CONCAT(nrdokfin, '|', idnuser, '|', ilepoz, '|', datawystaw) FROM opng WHERE rodzaj = 39"_s),
              u"|ewa|2|2026-06-01"_s)
        << "the login of the session's person";
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM log WHERE miejsce = 2000 AND info LIKE 'Inwentaryzacja wybranych%'"_s), u"1"_s);
    // The session's own tables named like the program's do not stand in for them.
    exec("CREATE TEMPORARY TABLE oppo_mag (guid VARCHAR(38), idntowr VARCHAR(38), magazyn INT, ilosc DECIMAL(19,4), "
         "tymczasowa INT)");
    // If the routine read this table, warehouse 2 would have 1000 pieces of {G1}, and the goods
    // {FAKE} from the next one would become a second position. The expected answer is one position
    // with the real stock of 9.
    exec("INSERT INTO oppo_mag VALUES ('{O2}', '{G1}', 2, 1000, 0)");
    exec("CREATE TEMPORARY TABLE TowrNg (GUID VARCHAR(38), symbol VARCHAR(50), deleted INT)");
    exec("INSERT INTO TowrNg VALUES ('{FAKE}', 'FAKE', 0)");
    EXPECT_EQ(TDSprzedaz::StockTakingOfGoods(2, day(2026, 6, 1), {u"{G1}"_s, u"{FAKE}"_s}),
              u"Magazyn M2: tymczasowy dokument inwentaryzacji na dzień 2026-06-01, pozycji: 1."_s);
    // Dropped at once, so that the statements that follow on this connection reach the program's
    // tables again.
    exec("DROP TEMPORARY TABLE oppo_mag");
    exec("DROP TEMPORARY TABLE TowrNg");
    // Only the end of the text is compared. The lines are ordered by warehouse, so the new
    // document of warehouse 2 comes after the two positions made before.
    EXPECT_TRUE(stockTakings().endsWith(u" 2|1|{G1}|A1:9.0/9.0/0.0/2.50/R1"_s)) << stockTakings().toStdString();
    EXPECT_EQ(TDSprzedaz::StockTakingOfGoods(1, day(2026, 6, 1), {u"{NONE}"_s}), QString()) << "no goods, no document";

    // Refused: a condition's text, an open transaction, no such warehouse,
    // no list, no program session; nothing written.
    const QString before = probe(u"SELECT COUNT(*) FROM opng"_s);
    // The direct calls below take their goods from this session table, so it has to be filled by
    // hand before them.
    exec("CREATE TEMPORARY TABLE tmp_inwentaryzacja_towary (idntowr VARCHAR(38) PRIMARY KEY)");
    exec("INSERT INTO tmp_inwentaryzacja_towary VALUES ('{G1}')");
    // %1 is the warehouse number and %2 the condition, which is put in as a complete SQL literal
    // with its own quotes. An empty condition is therefore passed as '' and not as nothing.
    const QString call = u"CALL C_Zelto_Inwentaryzacja_Tools('Inwentaryzacja.for.Tag', '', '', '', '', %1, "
                         "'2026-06-01', '', %2)"_s;
    const struct {
        // The order of the rows matters, since they share one session: a transaction is opened, a
        // call is refused in it, and it is rolled back before the next cases. The goods list is
        // dropped last because the earlier cases need it. A null Text marks a statement that has
        // to succeed.
        const char *Name;
        QString Sql;
        const char *Text;
    } cases[] = {
        {"condition text", call.arg(1).arg(u"'t.symbol LIKE ''A%'''"_s), "nie jest przyjmowany jako tekst"},
        {"open transaction", u"START TRANSACTION"_s, nullptr},
        {"inside it", call.arg(1).arg(u"''"_s), "wewnątrz otwartej transakcji"},
        {"rolled back", u"ROLLBACK"_s, nullptr},
        {"no warehouse", call.arg(99).arg(u"''"_s), "Nie ma takiego magazynu"},
        {"unknown action", u"CALL C_Zelto_Inwentaryzacja_Tools('DROP', '', '', '', '', 1, '2026-06-01', '', '')"_s,
         "nieznana operacja"},
        {"no list", u"DROP TEMPORARY TABLE tmp_inwentaryzacja_towary"_s, nullptr},
        {"without it", call.arg(1).arg(u"''"_s), "Brak listy towarów"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString text = refusal(c.Sql);
        if (c.Text)
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.Text))) << text.toStdString();
        else
            EXPECT_EQ(text, QString());
    }
    // A second connection with the same parameters but without the program's logon. Temporary
    // tables belong to one session, so it gets a goods list of its own. Without that the call
    // could be refused for the absent list instead of the absent session.
    TSQLConnection stranger;
    stranger.SetParams(conn->Params());
    stranger.Open();
    stranger.ExecuteDirect(u"CREATE TEMPORARY TABLE tmp_inwentaryzacja_towary (idntowr VARCHAR(38))"_s);
    stranger.ExecuteDirect(u"INSERT INTO tmp_inwentaryzacja_towary VALUES ('{G1}')"_s);
    try {
        stranger.ExecuteDirect(call.arg(1).arg(u"''"_s));
        ADD_FAILURE() << "a connection without a program session made a stock-taking";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"Brak zalogowanej sesji"_s)) << e.what();
    }
    // Compared after all the refused calls, the one of the second connection included, so a single
    // document written by any of them would show.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng"_s), before);
}

TEST_F(OperacjeModuleActions, TheRegistersStockTakingTicksWarehousesAndGoodsAndShowsTheServersLines)
{
    movements();
    // Without a group of her own, the documents are expected under EWA's personal group, which is
    // why "EWA" stands in the place of the group below.
    exec("UPDATE osoby SET ugrpGUID = '' WHERE GUID = 'EWA'");
    // Called for its effect alone: the sales module is in place before the register's action runs.
    module();
    auto w = open();
    ASSERT_NE(w, nullptr);
    // The action is looked up by its object name, so renaming it in the register window breaks
    // this test at the next line and not at compile time.
    QAction *stock = w->findChild<QAction *>(u"ActionInwentaryzacjaTowarow"_s);
    ASSERT_NE(stock, nullptr);
    // Cancelled at the warehouses: nothing.
    stock->trigger();
    // Ticks is still empty, so the first dialog is cancelled. A single caption proves that the
    // list of goods was not opened after it.
    EXPECT_EQ(gui->Captions, QStringList{TDSprzedaz::StockWarehousesCaption});
    EXPECT_EQ(stockTakings(), QString());
    // Both warehouses, the date, one goods.
    gui->Captions.clear();
    // The first entry answers the list of warehouses, the second the list of goods. The date comes
    // from the value queued on the next line.
    gui->Ticks = {{u"1"_s, u"2"_s}, {u"{G1}"_s}};
    services.Screen->Values = {Variant::FromDateTime(day(2026, 6, 1))};
    stock->trigger();
    EXPECT_EQ(gui->Captions, (QStringList{TDSprzedaz::StockWarehousesCaption, TDSprzedaz::StockGoodsCaption}));
    // Two ticked warehouses give two documents, each with its own stock of the same goods: 12 in
    // warehouse 1 and 9 in warehouse 2.
    EXPECT_EQ(stockTakings(), u"1|1|EWA|A1:12.0/12.0/0.0/2.50/R1 2|1|EWA|A1:9.0/9.0/0.0/2.50/R1"_s)
        << "without a group of her own, her personal group's; " << shown().toStdString();
}

// ---------------------------------------------------------------- a WZ attached to a receipt

TEST_F(OperacjeModuleActions, AReceiptTakesOverTheWzOfItsWarehouseThatNoDocumentTook)
{
    // {R} is a receipt of warehouse 1 dated 2026-06-10. {W1} is from the same warehouse and a day
    // older, while {W4} is a day younger. {RX} belongs to the group {OBCA} and serves the case of
    // a receipt the user does not see.
    exec("INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokfin, nrdokmag, kontrGUID, zmagazynu, datawystaw, "
         "deleted) VALUES (10, '{R}', 0, '{G1}', 'PAR 1', '', '', 1, '2026-06-10', 0), "
         "(11, '{W1}', 10, '{G1}', '', 'WZ 1', '{K1}', 1, '2026-06-09', 0), "
         "(12, '{W2}', 10, '{G1}', '', 'WZ 2', '{K1}', 2, '2026-06-09', 0), "
         "(13, '{W3}', 10, '{G1}', '', 'WZ 3', '{K1}', 1, '2026-06-09', 0), "
         "(14, '{W4}', 10, '{G1}', '', 'WZ 4', '{K1}', 1, '2026-06-11', 0), "
         "(15, '{RX}', 0, '{OBCA}', 'PAR 2', '', '', 1, '2026-06-10', 0)");
    // IdnWZ 0 with an empty idnwz_guid marks a position that no document has taken. {W3a} carries
    // 99 and '{FV}', so its WZ must not be offered, and its marks must come through unchanged.
    exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, rodzaj, idntowr, ilosc, wartnet, IdnWZ, idnwz_guid) VALUES "
         "('{W1a}', '{W1}', 11, 10, '{G1}', 2, 20, 0, ''), ('{W1b}', '{W1}', 11, 10, '{G2}', 1, 5, 0, ''), "
         "('{W2a}', '{W2}', 12, 10, '{G1}', 1, 10, 0, ''), ('{W3a}', '{W3}', 13, 10, '{G1}', 1, 10, 99, '{FV}'), "
         "('{W4a}', '{W4}', 14, 10, '{G1}', 1, 10, 0, '')");
    TDSprzedaz *m = module();
    // Only W1: W2 is of another warehouse, W3 taken, W4 later.
    gui->Pick = u"{W1}"_s;
    // The question is answered with no first. The second run can attach the same WZ only if this
    // one left its positions free.
    services.Screen->Answers = {false};
    EXPECT_FALSE(m->AttachWZToReceipt(u"{R}"_s));
    // Four WZ exist and one was offered, so the unsuitable ones are filtered out before the user
    // chooses.
    EXPECT_EQ(gui->Rows, 1);
    EXPECT_EQ(gui->Captions, QStringList{TDSprzedaz::AttachWZCaption});
    EXPECT_EQ(shown(), u"Question:"_s + TDSprzedaz::AttachWZQuestion.arg(u"WZ 1"_s));
    // shown() gives the text of the recorded calls, so the earlier question has to be cleared
    // before the next result is looked at.
    services.Screen->Calls.clear();
    services.Screen->Answers = {true};
    EXPECT_TRUE(m->AttachWZToReceipt(u"{R}"_s)) << shown().toStdString();
    // Both positions of {W1} now carry the receipt's number 10 and its key. {W3} is read as well,
    // to show that the other document's marks are still there.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(GUID, ':', IdnWZ, ':', idnwz_guid) ORDER BY GUID) FROM oppo WHERE "
                    "GUIDNg IN ('{W1}', '{W3}')"_s),
              u"{W1a}:10:{R},{W1b}:10:{R},{W3a}:99:{FV}"_s);
    // Nothing left to attach.
    services.Screen->Calls.clear();
    EXPECT_FALSE(m->AttachWZToReceipt(u"{R}"_s));
    EXPECT_EQ(shown(), u"Warning:"_s + TDSprzedaz::NoWZText);

    // Called as an attacker would: another group's receipt, a WZ of another
    // warehouse or taken, inside a transaction.
    const struct {
        // As in the other table of cases, the rows run in order on one session: "begin" opens the
        // transaction that "inside" needs and "end" closes it. A null Text means the statement
        // must run without an error.
        const char *Name;
        QString Sql;
        const char *Text;
    } cases[] = {
        {"unseen receipt", u"CALL opng_paragon_wz('Paragon.Attach.WZ.from.GUID', '', '{RX}', '{W4}', '')"_s,
         "Nie ma takiego paragonu"},
        {"a WZ is no receipt", u"CALL opng_paragon_wz('Paragon.Attach.WZ.SELECT', '', '{W1}', '', '')"_s,
         "Nie ma takiego paragonu"},
        {"unknown action", u"CALL opng_paragon_wz('DELETE', '', '{R}', '{W2}', '')"_s, "nieznana operacja"},
        {"begin", u"START TRANSACTION"_s, nullptr},
        {"inside", u"CALL opng_paragon_wz('Paragon.Attach.WZ.from.GUID', '', '{R}', '{W2}', '')"_s,
         "wewnątrz otwartej transakcji"},
        {"end", u"ROLLBACK"_s, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString text = refusal(c.Sql);
        if (c.Text)
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.Text))) << text.toStdString();
        else
            EXPECT_EQ(text, QString());
    }
    // An unsuitable WZ is not reported as an error here. The routine answers with one row holding
    // 0, so the answer itself is read instead of the error text.
    for (const char *wz : {"{W2}", "{W3}"}) {
        SCOPED_TRACE(wz);
        auto answer = conn->ExecuteQuery(
            u"CALL opng_paragon_wz('Paragon.Attach.WZ.from.GUID', '', '{R}', '%1', '')"_s.arg(QLatin1String(wz)));
        ASSERT_TRUE(answer && answer->RowCount() == 1);
        EXPECT_EQ(VarToStr(answer->Value(0, 0)), u"0"_s);
    }
    // The two positions are those of {W1} from the successful run. A third one would mean that a
    // call above had taken goods it should not.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM oppo WHERE idnwz_guid = '{R}'"_s), u"2"_s);
}

// ---------------------------------------------------------------- the invoice for a receipt

TEST_F(OperacjeModuleActions, AReceiptsInvoiceChangesItsCounterpartyWhollyOrNotAtAllBeforePrinting)
{
    // The receipt starts with neither counterparty nor payer, so whatever these columns hold later
    // was written by the tested calls.
    exec("INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokfin, kontrGUID, platnikGUID, zmagazynu, datawystaw, "
         "sposobplatn, calc_ver, deleted) VALUES (20, '{P3}', 0, '{G1}', 'PAR 3', '', '', 1, CURDATE(), 1, 3, 0)");
    RecordingPresenterScope presenter;
    // A reference, not a copy: prints made later in the test appear in it.
    const std::vector<RecordedPresent> &calls = presenter.Calls;
    TDSprzedaz *m = module();
    // Five columns joined by four separators, so "||||" means that all five are empty. Comparing
    // them together shows a change made only in part.
    const QString row = u"SELECT CONCAT(kontrGUID, '|', kontrsymbol, '|', KontrNazwa, '|', Kontrnip, '|', platnikGUID) "
                        "FROM opng WHERE GUID = '{P3}'"_s;
    // No counterparty chosen: nothing changes, nothing prints.
    EXPECT_FALSE(m->PrintInvoiceForReceipt(u"{P3}"_s, 1, [](QString &) { return false; }));
    EXPECT_TRUE(calls.empty());
    // A counterparty that is not there: refused whole, nothing printed.
    services.Screen->Calls.clear();
    // The callback stands for the user's choice of a counterparty: it puts the key into its
    // argument and returns true, or returns false to cancel. This key belongs to no card.
    EXPECT_FALSE(m->PrintInvoiceForReceipt(u"{P3}"_s, 1, [](QString &k) {
        k = u"{NIKT}"_s;
        return true;
    }));
    EXPECT_TRUE(shown().contains(u"Nie ma takiego kontrahenta."_s)) << shown().toStdString();
    EXPECT_EQ(probe(row), u"||||"_s);
    EXPECT_TRUE(calls.empty());
    // Chosen: the server writes the card's data, then the invoice prints.
    EXPECT_TRUE(m->PrintInvoiceForReceipt(u"{P3}"_s, 1, [](QString &k) {
        k = u"{K1}"_s;
        return true;
    })) << shown().toStdString();
    // The key alone was given. The symbol, the name and the tax number come from the card in
    // kontrah, and the payer, empty until now, becomes the same counterparty.
    EXPECT_EQ(probe(row), u"{K1}|ODB|Odbiorca Sp. z o.o.|5250000000|{K1}"_s);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Scenario, QString());
    // What prints is the receipt under its own key. The heading and the kind to print it as go
    // along in the parameters.
    EXPECT_EQ(calls[0].Guid, u"{P3}"_s);
    EXPECT_EQ(calls[0].Params, u"NaglowekFaktury=Faktura VAT do paragonu;WymusRodzaj=1;"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM log WHERE GUIDlink = '{P3}' AND info LIKE 'Faktura do paragonu%'"_s), u"1"_s);
    // Not a receipt: said so.
    exec("INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokfin, deleted) VALUES (21, '{F}', 1, '{G1}', 'FV 9', 0)");
    services.Screen->Calls.clear();
    // The callback would accept, but the document is of kind 1. The only thing shown is the
    // message that it is no receipt.
    EXPECT_FALSE(m->PrintInvoiceForReceipt(u"{F}"_s, 1, [](QString &) { return true; }));
    EXPECT_EQ(shown(), u"Message:"_s + TDSprzedaz::NotReceiptText);
    // The routine as an attacker would call it: another group's receipt,
    // an invoice, inside a transaction.
    exec("INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokfin, deleted) VALUES (22, '{PX}', 0, '{OBCA}', 'PAR 4', 0)");
    for (const char *guid : {"{PX}", "{F}"}) {
        SCOPED_TRACE(guid);
        // Refusal comes as a row with 0 and not as an error, both for a receipt of another group
        // and for a document of the wrong kind.
        auto answer = conn->ExecuteQuery(
            u"CALL opng_Make_Paragon_to_STRU('UPDATE', '%1', '{K2}', '', '', '')"_s.arg(QLatin1String(guid)));
        ASSERT_TRUE(answer && answer->RowCount() == 1);
        EXPECT_EQ(VarToStr(answer->Value(0, 0)), u"0"_s);
    }
    exec("START TRANSACTION");
    EXPECT_TRUE(refusal(u"CALL opng_Make_Paragon_to_STRU('UPDATE', '{P3}', '{K2}', '', '', '')"_s)
                    .contains(u"wewnątrz otwartej transakcji"_s));
    exec("ROLLBACK");
    // One value per document in the order of idn: 20 keeps {K1}, 21 and 22 are empty. GROUP_CONCAT
    // skips NULL, so the two commas also show that the columns hold empty texts.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(kontrGUID ORDER BY idn) FROM opng WHERE idn IN (20, 21, 22)"_s), u"{K1},,"_s);
}


// ---------------------------------------------------------------- print positions

TEST_F(OperacjeModuleActions, GroupedPrintPositionsAreTheServersSumsWithoutEmptyGoodsAndDepositsApart)
{
    // usluga 2 is what sets the deposit apart from the goods: the comparison query below leaves
    // out the rows with that value.
    exec("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga) VALUES ('{D}', 'KAUCJA', 'Kaucja', 15, 2)");
    exec("INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokfin, kontrGUID, zmagazynu, datawystaw, kurs, deleted) "
         "VALUES (30, '{V}', 1, '{G1}', 'FV 30', '{K1}', 1, CURDATE(), 1, 0)");
    // {V1} and {V2} cancel each other out, 2 - 2 = 0. {V3} and {V4} agree in goods, price,
    // discount and VAT, so they can be summed. {V5} is the same goods at the price 6 and has to
    // stay a row of its own. {V6} is the deposit.
    exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, idnOperfin, lp, rodzaj, idntowr, towrsymb, usluga, ilosc, cenanet, "
         "rabat, idnvat, kurs, wartnet, wartvat, wartbrt) VALUES "
         "('{V1}', '{V}', 30, 30, 1, 1, '{G1}', 'A1', 0, 2, 10, 0, 15, 1, 20, 4.6, 24.6), "
         "('{V2}', '{V}', 30, 30, 2, 1, '{G1}', 'A1', 0, -2, 10, 0, 15, 1, -20, -4.6, -24.6), "
         "('{V3}', '{V}', 30, 30, 3, 1, '{G2}', 'A2', 0, 3, 5, 0, 15, 1, 15, 3.45, 18.45), "
         "('{V4}', '{V}', 30, 30, 4, 1, '{G2}', 'A2', 0, 3, 5, 0, 15, 1, 15, 3.45, 18.45), "
         "('{V5}', '{V}', 30, 30, 5, 1, '{G2}', 'A2', 0, 1, 6, 0, 15, 1, 6, 1.38, 7.38), "
         "('{V6}', '{V}', 30, 30, 6, 1, '{D}', 'KAUCJA', 2, 4, 0.5, 0, 15, 1, 2, 0.46, 2.46)");
    TDSprzedaz *m = module();
    // The print positions below are those of the document named here, so this must succeed before
    // they are opened.
    ASSERT_TRUE(m->Controller()->ExecuteAction(18, Variant(u"{V}"_s), false));
    // Lists symbol:quantity:net value in the data set's own order, so the comparisons check the
    // order too. It leaves the data set at its end.
    const auto rows = [](TDataSet *ds) {
        QStringList out;
        for (ds->First(); !ds->Eof(); ds->Next())
            out << u"%1:%2:%3"_s.arg(ds->FieldByName(u"towrsymb"_s)->AsString())
                       .arg(ds->FieldByName(u"Ilosc"_s)->AsFloat())
                       .arg(ds->FieldByName(u"wartnet"_s)->AsFloat());
        return out.join(u' ');
    };
    TClientDataSet *grouped = m->OpenPrintPositions(true, false);
    ASSERT_NE(grouped, nullptr);
    // The server's own grouping of the same rows.
    EXPECT_EQ(rows(grouped),
              probe(u"SELECT GROUP_CONCAT(CONCAT(s, ':', q, ':', v) ORDER BY l SEPARATOR ' ') FROM (SELECT "
                    "MIN(towrsymb) s, CAST(SUM(ilosc) AS DOUBLE) q, CAST(SUM(wartnet) AS DOUBLE) v, MIN(lp) "
                    "l FROM oppo WHERE GUIDNg = '{V}' AND usluga <> 2 GROUP BY idntowr, cenanet, rabat, idnvat "
                    "HAVING SUM(ilosc) > 0) g"_s));
    // 3 + 3 pieces at 5 give "A2:6:30", and the piece at 6 stays apart as "A2:1:6". This fixed
    // text guards against the program and the comparison query being wrong in the same way.
    EXPECT_EQ(rows(grouped), u"A2:6:30 A2:1:6"_s) << "the goods whose quantities sum to 0 are left out";
    EXPECT_EQ(rows(m->PrintDeposits()), u"KAUCJA:4:2"_s);
    TClientDataSet *plain = m->OpenPrintPositions(false, false);
    // Ungrouped, the rows keep the document's order, and the pair that sums to 0 stays in. The
    // deposit is left out here as well.
    EXPECT_EQ(rows(plain), u"A1:2:20 A1:-2:-20 A2:3:15 A2:3:15 A2:1:6"_s);
    EXPECT_EQ(rows(m->PrintDeposits()), u"KAUCJA:4:2"_s) << "deposits only apart";
    m->ResetController();
}

}   // namespace

namespace {

// ---------------------------------------------------------------- order positions realised by a document

TEST_F(OperacjeModuleActions, ADocumentRealisesTheOpenPositionsOfItsKindsOrders)
{
    // SetUp does not clear the order tables, and the module looks for open positions by
    // counterparty and kind, so older orders could add to the counts.
    exec("DELETE FROM zmpo");
    exec("DELETE FROM zmng");
    exec("INSERT INTO zmng (GUID, rodzaj, kontrGUID, nrzamw) VALUES ('{Z1}', 27, '{K1}', 'ZO 1'), "
         "('{Z2}', 27, '{K2}', 'ZO 2'), ('{Z3}', 28, '{K1}', 'ZD 3')");
    // {Z1a} has 5 ordered and 2 realised, so 3 are open. {Z1b} is realised in full, {Z2a} belongs
    // to another counterparty and {Z3a} to an order of kind 28. An invoice for {K1} can therefore
    // take {Z1a} alone.
    exec("INSERT INTO zmpo (GUID, idnng, idntowr, rodzaj, ilosc, zrealizowano, towrnazwa) VALUES "
         "('{Z1a}', '{Z1}', '{G1}', 27, 5, 2, 'Gwoździe'), ('{Z1b}', '{Z1}', '{G2}', 27, 4, 4, 'Śruby'), "
         "('{Z2a}', '{Z2}', '{G1}', 27, 9, 0, 'Gwoździe'), ('{Z3a}', '{Z3}', '{G2}', 28, 7, 0, 'Śruby')");
    exec("INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokfin, kontrGUID, zmagazynu, datawystaw, deleted) VALUES "
         "(40, '{S}', 1, '{G1}', 'FV 40', '{K1}', 1, CURDATE(), 0), (41, '{RW}', 11, '{G1}', 'RW 1', '{K1}', 1, "
         "CURDATE(), 0)");
    TDSprzedaz *m = module();
    TINgPoCOMSprzed *c = m->Controller();
    // An RW realises no orders and says nothing.
    ASSERT_TRUE(c->ExecuteAction(18, Variant(u"{RW}"_s), false));
    services.Screen->Calls.clear();
    EXPECT_EQ(m->RealizeOrderPositions(false), 0);
    EXPECT_EQ(shown(), QString());
    m->ResetController();
    // The invoice takes its counterparty's customer order's open position
    // only; ticked: none ticked, none taken.
    ASSERT_TRUE(c->ExecuteAction(18, Variant(u"{S}"_s), false));
    c->AskPriceMode = false;
    // One queued empty list: the dialog is accepted with nothing ticked. Leaving Ticks empty would
    // cancel it instead.
    gui->Ticks = {QStringList()};
    // With true the open positions are offered in a ticked list first. With false, as two lines
    // below, they are taken without a dialog, so the single position arrives although no ticks are
    // queued.
    EXPECT_EQ(m->RealizeOrderPositions(true), 0);
    EXPECT_EQ(gui->Captions, QStringList{TDSprzedaz::OrderPositionsCaption});
    EXPECT_EQ(m->RealizeOrderPositions(false), 1) << shown().toStdString();
    TDataSet *po = c->GetPoDataSet();
    QStringList taken;
    for (po->First(); !po->Eof(); po->Next())
        taken << u"%1:%2"_s.arg(po->FieldByName(u"idntowr"_s)->AsString()).arg(po->FieldByName(u"Ilosc"_s)->AsFloat());
    // The quantity taken is what is still open, 5 - 2 = 3, and not the 5 that were ordered.
    EXPECT_EQ(taken, QStringList{u"{G1}:3"_s});
    m->ResetController();
    // A document of another counterparty's kind with nothing open: said so.
    exec("UPDATE opng SET kontrGUID = '{K9}' WHERE GUID = '{S}'");
    // The document is loaded again after the reset because its counterparty was changed in the
    // database. {K9} has no orders, so this time a message is expected, unlike the silence for the
    // RW.
    ASSERT_TRUE(c->ExecuteAction(18, Variant(u"{S}"_s), false));
    services.Screen->Calls.clear();
    EXPECT_EQ(m->RealizeOrderPositions(false), 0);
    EXPECT_EQ(shown(), u"Message:"_s + TDSprzedaz::NoOrderPositionsText);
    m->ResetController();
}

}   // namespace

namespace {

// The ticked lists of the stock-taking as the user sees them (the program's
// choice dialog), at the normal and a large font.
TEST_F(OperacjeModuleActions, TheStockTakingsListsFitAtBothFonts)
{
    // Replaces the scripted answers with the program's real dialogs. From here on gui plays no
    // part in this test.
    Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
    module();
    auto w = open();
    ASSERT_NE(w, nullptr);
    QAction *stock = w->findChild<QAction *>(u"ActionInwentaryzacjaTowarow"_s);
    ASSERT_NE(stock, nullptr);
    int shownDialogs = 0;
    // Registered before the action is triggered, because trigger() does not return while the
    // dialog is open. Closing the dialog inside the handler is what lets the test go on.
    WhenModalShown([&shownDialogs](QWidget *dialog) {
        ++shownDialogs;
        EXPECT_TRUE(SavePicture(dialog, u"StockTakingWarehouses.png"_s));
        EXPECT_TRUE(SaveLargePicture(dialog, u"StockTakingWarehouses_large.png"_s));
        dialog->close();
    });
    stock->trigger();
    // Closing the list of warehouses counts as cancelling, so no second dialog follows and, as the
    // next line checks, no document is made.
    EXPECT_EQ(shownDialogs, 1);
    EXPECT_EQ(stockTakings(), QString());
}

}   // namespace

namespace {

// A stock-taking or an attach killed while it waits for the activity log
// (its last step) leaves nothing of itself behind.
TEST_F(OperacjeModuleActions, AKilledStockTakingOrAttachLeavesNothing)
{
    movements();
    // Granted before the victim connects: the killed calls run in sessions opened for EWA and not
    // on the suite's connection.
    GrantServerRight(*conn, Db().Name(), u"EWA"_s, RightsPathOfGrupa(kgMG), 2);
    // The pair fits together: same warehouse, the WZ a day older than the receipt, its position
    // free. The attach would succeed if it were left alone, so an untouched position afterwards is
    // due to the kill.
    exec("INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokfin, nrdokmag, kontrGUID, zmagazynu, datawystaw, "
         "deleted) VALUES (50, '{R5}', 0, '{G1}', 'PAR 5', '', '', 1, '2026-06-10', 0), "
         "(51, '{W5}', 10, '{G1}', '', 'WZ 5', '{K1}', 1, '2026-06-09', 0)");
    exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, rodzaj, idntowr, ilosc, wartnet, IdnWZ, idnwz_guid) VALUES "
         "('{W5a}', '{W5}', 51, 10, '{G1}', 2, 20, 0, '')");
    // The process number in the account's name keeps test runs on the same server from using each
    // other's account.
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), u"t120kill_%1"_s.arg(::getpid()), u"Zabij.120"_s);
    {
        // The victim lives only inside this block, so its session has ended before the tables are
        // counted. The second call gets a connection of its own.
        auto victim = account.Connect("EWA", "ewa");
        victim->ExecuteDirect(u"CREATE TEMPORARY TABLE tmp_inwentaryzacja_towary (idntowr VARCHAR(38) PRIMARY KEY)"_s);
        victim->ExecuteDirect(u"INSERT INTO tmp_inwentaryzacja_towary VALUES ('{G1}'), ('{G2}')"_s);
        // An empty result means the call was caught while waiting for the log table. Anything else
        // fails, since a call stopped earlier would prove nothing about undoing the steps before
        // the log.
        EXPECT_EQ(KillCallWaitingForTable(*conn, *victim, u"log"_s,
                                          u"CALL C_Zelto_Inwentaryzacja_Tools('Inwentaryzacja.for.Tag', '', '', '', '', "
                                          "1, '2026-06-01', '', '')"_s),
                  QString())
            << "the stock-taking never waited for the log";
    }
    // The header and the positions are counted separately, because either of them could be left
    // behind without the other.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE rodzaj = 39"_s), u"0"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM oppo WHERE rodzaj = 39"_s), u"0"_s);
    {
        auto victim = account.Connect("EWA", "ewa");
        EXPECT_EQ(KillCallWaitingForTable(*conn, *victim, u"log"_s,
                                          u"CALL opng_paragon_wz('Paragon.Attach.WZ.from.GUID', '', '{R5}', '{W5}', '')"_s),
                  QString())
            << "the attach never waited for the log";
    }
    // "0|" is the free state the position was inserted with, so no part of the attach stayed.
    EXPECT_EQ(probe(u"SELECT CONCAT(IdnWZ, '|', idnwz_guid) FROM oppo WHERE GUID = '{W5a}'"_s), u"0|"_s);
}

}   // namespace

namespace {

// The returns of a sales representative's customers: one return each for
// those with WZ not invoiced since the date and goods in the notebook.
TEST_F(OperacjeModuleActions, ARepresentativesCustomersGetTheirReturnsFromTheNotebook)
{
    exec("DELETE FROM TowrPo");
    exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{G1}', 1, 100), ('{G2}', 1, 100)");
    // {WA} and {WB} are dated after the day asked for below, 2026-06-01, and {WC} before it. All
    // three name the same representative {AK}, so the date and the invoicing decide who gets a
    // return.
    exec("INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, kontrGUID, kontrsymbol, KontrNazwa, AkwizytorGUID, zmagazynu, "
         "datawystaw, deleted) VALUES (60, '{WA}', 10, '{G1}', '{K1}', 'ODB', 'Odbiorca', '{AK}', 1, '2026-06-05', 0), "
         "(61, '{WB}', 10, '{G1}', '{K2}', 'DRU', 'Drugi', '{AK}', 1, '2026-06-05', 0), "
         "(62, '{WC}', 10, '{G1}', '{K2}', 'DRU', 'Drugi', '{AK}', 1, '2026-05-01', 0)");
    // {WBa} is marked as taken through IdnWZ 61 and '{FV}'. {WAa} is free and has 3 pieces, fewer
    // than the notebook holds for {K1}.
    exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, rodzaj, idntowr, ilosc, cenanet, idnvat, zmagazynu, IdnWZ, "
         "idnwz_guid, datawystaw) VALUES ('{WAa}', '{WA}', 60, 10, '{G1}', 3, 10, 15, 1, 0, '', '2026-06-05'), "
         "('{WBa}', '{WB}', 61, 10, '{G1}', 4, 10, 15, 1, 61, '{FV}', '2026-06-05'), "
         "('{WCa}', '{WC}', 62, 10, '{G1}', 4, 10, 15, 1, 0, '', '2026-05-01')");
    // The notebook has 5 pieces for {K1}, but the WZ covers 3. The return takes those 3 and 5 - 3
    // = 2 stay noted. The single piece of {K2} stays because that customer gets no return.
    exec("INSERT INTO notatnik_zwrotow (KontrGUID, Magazyn, idnTowr, Ilosc) VALUES ('{K1}', 0, '{G1}', 5), "
         "('{K2}', 0, '{G1}', 1)");
    TDSprzedaz *m = module();
    m->Controller()->ShowSaveProgress = false;
    EXPECT_FALSE(m->RegisterReturns([](QString &) { return false; })) << "no representative chosen";
    services.Screen->Values = {Variant::FromDateTime(day(2026, 6, 1))};
    EXPECT_TRUE(m->RegisterReturns([](QString &k) {
        k = u"{AK}"_s;
        return true;
    })) << shown().toStdString();
    // K2's WZ since the date was invoiced, the older one is before it.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(N.kontrGUID, ':', P.idntowr, ':', CAST(P.ilosc AS DECIMAL(9,1)))) FROM "
                    "opng N JOIN oppo P ON P.GUIDNg = N.GUID WHERE N.rodzaj = 70"_s),
              u"{K1}:{G1}:-3.0"_s);
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(KontrGUID, ':', CAST(Ilosc AS DECIMAL(9,1))) ORDER BY KontrGUID) FROM "
                    "notatnik_zwrotow"_s),
              u"{K1}:2.0,{K2}:1.0"_s);
    EXPECT_TRUE(shown().contains(u"Message:--1."_s)) << shown().toStdString();
}

}   // namespace

namespace {

// A return correction without positions takes the customer's noted goods
// into its receiving warehouse, or is refused with the reason.
TEST_F(OperacjeModuleActions, AReturnCorrectionIsFilledFromTheNotebookOrRefused)
{
    // The correction is stored without positions, so the rows read at the end of the test all come
    // from the notebook.
    exec("INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, kontrGUID, domagazynu, datawystaw, deleted) VALUES "
         "(70, '{ZW}', 70, '{G1}', '{K1}', 1, CURDATE(), 0)");
    // Three notes, one of them usable: {G2} is noted with 0, and the third note belongs to another
    // customer.
    exec("INSERT INTO notatnik_zwrotow (KontrGUID, Magazyn, idnTowr, Ilosc) VALUES ('{K1}', 0, '{G1}', 5), "
         "('{K1}', 0, '{G2}', 0), ('{K2}', 0, '{G1}', 1)");
    TDSprzedaz *m = module();
    TINgPoCOMSprzed *c = m->Controller();
    ASSERT_TRUE(c->ExecuteAction(18, Variant(u"{ZW}"_s), false));
    TDataSet *po = c->GetPoDataSet();
    const struct {
        // The refused cases come first because all of them work on the same position data set.
        // Once the accepted case has filled it, a refusal could no longer be told from the absence
        // of new rows. The warehouse is passed as an argument, so 0 is refused although the stored
        // document has warehouse 1.
        const char *Name;
        int Warehouse;
        const char *Kontr;
        bool Accepted;
        QString Shown;
    } cases[] = {
        {"no warehouse", 0, "{K1}", false, u"Message:"_s + TDSprzedaz::ReturnCorrectionWarehouseText},
        {"nothing noted", 1, "{K9}", false, u"Message:"_s + TDSprzedaz::ReturnCorrectionEmptyText},
        {"noted goods", 1, "{K1}", true, QString()},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.Name);
        services.Screen->Calls.clear();
        EXPECT_EQ(m->FillReturnCorrection(po, k.Warehouse, QString::fromLatin1(k.Kontr)), k.Accepted);
        EXPECT_EQ(shown(), k.Shown);
    }
    QStringList rows;
    for (po->First(); !po->Eof(); po->Next())
        rows << u"%1:%2:%3"_s.arg(po->FieldByName(u"idntowr"_s)->AsString())
                    .arg(po->FieldByName(u"Ilosc"_s)->AsFloat())
                    .arg(po->FieldByName(u"DoMagazynu"_s)->AsInteger());
    // Returned goods are entered with a minus, so the 5 pieces noted become -5, and the position
    // carries the receiving warehouse 1.
    EXPECT_EQ(rows, QStringList{u"{G1}:-5:1"_s}) << "goods noted with nothing left are not taken";
    m->ResetController();
}

}   // namespace

namespace {

// ---------------------------------------------------------------- stock-taking of chosen warehouses

// Generated movements of several goods in two warehouses around an opening
// balance: the whole-warehouse stock-taking holds exactly the goods whose
// stock the movements give (not temporary, from the opening balance up to
// the date, deleted goods left out, zero stock left out), with that stock.
TEST_F(OperacjeModuleActions, AChosenWarehouseIsCountedWholeIntoATemporaryStockTaking)
{
    // The expected stock is worked out from the movements inserted below, so there must be no
    // others. SetUp has already emptied oppo_mag.
    exec("DELETE FROM oppo");
    // A warehouse without a movement, used to show that nothing to count means no document.
    exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (3, 'Pusty', 'M3')");
    QStringList goods = {u"{G1}"_s, u"{G2}"_s, u"{G3}"_s};
    for (int g = 4; g <= 9; ++g) {
        goods << u"{G%1}"_s.arg(g);
        exec(u"INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga, cenazkpnet, deleted) VALUES ('{G%1}', 'B%1', "
             "'Towar %1', 15, 0, %1, 0)"_s.arg(g));
    }
    const QStringList deleted = {u"{G3}"_s};
    // The seed is fixed, so each run makes the same movements and a failure can be repeated. The
    // expected stock is summed from the same draws, so another seed would need no change to the
    // figures below.
    QRandomGenerator random(152);
    // Warehouse and goods -> stock the rule gives.
    std::map<std::pair<int, QString>, int> want;
    // The date of this row is the lower bound for the counted movements. Its 4 pieces count as
    // stock too, which is why they are added to want by hand.
    exec("INSERT INTO oppo (GUID, GUIDNg, rodzaj, idntowr, datawplywu) VALUES ('{BO}', '{BO}', 51, '{G1}', '2026-01-01')");
    exec("INSERT INTO oppo_mag (guid, idntowr, magazyn, ilosc, tymczasowa) VALUES ('{BO}', '{G1}', 1, 4, 0)");
    want[{1, u"{G1}"_s}] += 4;
    for (int i = 0; i < 80; ++i) {
        const QString g = goods.at(random.bounded(goods.size()));
        const int warehouse = 1 + random.bounded(2);
        // The upper bound is not included, so quantities run from -5 to 11. Stock can therefore
        // end up below zero and is still expected in the count.
        const int qty = random.bounded(-5, 12);
        const bool temporary = random.bounded(6) == 0;
        // Before the opening balance, inside, after the date.
        const QDate date = QDate(2025, 12, 1).addDays(random.bounded(230));
        const QString key = u"{M%1}"_s.arg(i);
        exec(u"INSERT INTO oppo (GUID, GUIDNg, rodzaj, idntowr, datawplywu) VALUES ('%1', '{X}', 5, '%2', '%3')"_s.arg(
            key, g, date.toString(u"yyyy-MM-dd"_s)));
        exec(u"INSERT INTO oppo_mag (guid, idntowr, magazyn, ilosc, tymczasowa) VALUES ('%1', '%2', %3, %4, %5)"_s
                 .arg(key, g)
                 .arg(warehouse)
                 .arg(qty)
                 .arg(temporary ? 1 : 0));
        // Both days are included. The dates are drawn as 0 to 229 days after 2025-12-01: 31 is
        // 2026-01-01 and 182 is 2026-06-01, so draws from 31 to 182 count, and those below and
        // above fall outside.
        if (!temporary && date >= QDate(2026, 1, 1) && date <= QDate(2026, 6, 1))
            want[{warehouse, g}] += qty;
    }
    // Brought to zero in warehouse 2: left out.
    exec("INSERT INTO oppo (GUID, GUIDNg, rodzaj, idntowr, datawplywu) VALUES ('{Z1}', '{X}', 5, '{G9}', '2026-02-01')");
    // Adds the opposite of the stock so far: 17 pieces would get a movement of -17. If {G9} had no
    // movement in warehouse 2, the map gives 0 and the row changes nothing.
    exec(u"INSERT INTO oppo_mag (guid, idntowr, magazyn, ilosc, tymczasowa) VALUES ('{Z1}', '{G9}', 2, %1, 0)"_s.arg(
        -want[{2, u"{G9}"_s}]));
    want[{2, u"{G9}"_s}] = 0;
    QStringList expected;
    // Deleted goods are dropped here and not in the loop above, so their movements are still in
    // the database and the server has something to leave out.
    for (const auto &[at, stock] : want)
        if (stock != 0 && !deleted.contains(at.second))
            expected << u"%1|%2|%3"_s.arg(at.first).arg(at.second).arg(stock);
    // Sorted as text because counted() sorts its rows as text too. The lists are compared element
    // by element.
    expected.sort();

    exec("UPDATE osoby SET ugrpGUID = '' WHERE GUID = 'EWA'");
    module();
    auto w = open();
    ASSERT_NE(w, nullptr);
    QAction *action = w->findChild<QAction *>(u"ActionInwentaryzacjaWybranychMag"_s);
    ASSERT_NE(action, nullptr);
    // Cancelled at the warehouses, or none ticked: nothing.
    action->trigger();
    // The run before had no queued entry and was cancelled. This one accepts the dialog with
    // nothing ticked. Both opened the list, which explains the two captions.
    gui->Ticks = {QStringList()};
    action->trigger();
    EXPECT_EQ(gui->Captions, (QStringList{WarehouseStockTaking::WarehousesCaption, WarehouseStockTaking::WarehousesCaption}));
    EXPECT_EQ(stockTakings(), QString());
    // The three warehouses, cancelled at the date: nothing.
    gui->Ticks = {{u"1"_s, u"2"_s, u"3"_s}};
    // No value is queued for the date, so the question is cancelled after the warehouses were
    // already ticked. The ticks are used up by this and have to be set again for the real run.
    action->trigger();
    EXPECT_EQ(stockTakings(), QString());
    gui->Ticks = {{u"1"_s, u"2"_s, u"3"_s}};
    services.Screen->Values = {Variant::FromDateTime(day(2026, 6, 1))};
    action->trigger();
    // The stock-takings' positions above a document number, sorted.
    auto counted = [this](const QString &AboveIdn) {
        // The number passed in leaves out the documents made earlier. SkipEmptyParts turns an
        // empty answer into an empty list instead of a list with one empty text.
        QStringList rows = probe(u"SELECT GROUP_CONCAT(CONCAT(N.zmagazynu, '|', P.idntowr, '|', CAST(P.iloscbylo AS "
                                 "SIGNED)) SEPARATOR ',') FROM opng N JOIN oppo P ON P.GUIDNg = N.GUID WHERE "
                                 "N.rodzaj = 39 AND N.idn > %1"_s.arg(AboveIdn))
                               .split(u',', Qt::SkipEmptyParts);
        rows.sort();
        return rows;
    };
    EXPECT_EQ(counted(u"0"_s), expected);
    // The number of positions in each header must equal the number of expected lines starting with
    // its warehouse. The pattern includes the separator, so it matches the warehouse field as a
    // whole.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(zmagazynu, '|', tymczasowa, '|', ugrpGUID, '|', ilepoz, '|', uwagi) "
                    "ORDER BY zmagazynu) FROM opng WHERE rodzaj = 39"_s),
              u"1|1|EWA|%1|Inwentaryzacja magazynu,2|1|EWA|%2|Inwentaryzacja magazynu"_s
                  .arg(expected.filter(QRegularExpression(u"^1\\|"_s)).size())
                  .arg(expected.filter(QRegularExpression(u"^2\\|"_s)).size()))
        << "the empty warehouse gets no document";
    // Three warehouses were ticked and two got documents, so the empty one leaves no entry in the
    // log either.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM log WHERE miejsce = 2000 AND info LIKE 'Inwentaryzacja magazynu%'"_s), u"2"_s);
    EXPECT_EQ(WarehouseStockTaking::StockTakeWarehouse(3, day(2026, 6, 1)),
              u"Magazyn M3: brak towarów na stanie na dzień 2026-06-01."_s);

    // The session's own tables named like the program's, a goods list left
    // in the session and a condition text change nothing; an open
    // transaction, an unknown warehouse and a session without the program's
    // logon are refused; nothing written.
    const QString made = probe(u"SELECT MAX(idn) FROM opng"_s);
    exec("CREATE TEMPORARY TABLE oppo_mag (guid VARCHAR(38), idntowr VARCHAR(38), magazyn INT, ilosc DECIMAL(19,4), "
         "tymczasowa INT)");
    // Read by mistake, this row would add 1000 pieces of {G2}, the false TowrNg would bring the
    // deleted {G3} back, and the goods list would narrow the count to {G2}. Each of them would
    // make the result differ from the expected list.
    exec("INSERT INTO oppo_mag VALUES ('{BO}', '{G2}', 1, 1000, 0)");
    exec("CREATE TEMPORARY TABLE TowrNg (GUID VARCHAR(38), symbol VARCHAR(50), deleted INT)");
    exec("INSERT INTO TowrNg VALUES ('{G3}', 'FAKE', 0)");
    exec("CREATE TEMPORARY TABLE tmp_inwentaryzacja_towary (idntowr VARCHAR(38) PRIMARY KEY)");
    exec("INSERT INTO tmp_inwentaryzacja_towary VALUES ('{G2}')");
    EXPECT_FALSE(WarehouseStockTaking::StockTakeWarehouse(1, day(2026, 6, 1)).isEmpty());
    for (const char *t : {"oppo_mag", "TowrNg", "tmp_inwentaryzacja_towary"})
        exec(u"DROP TEMPORARY TABLE %1"_s.arg(QLatin1String(t)));
    // The same lines as in the first count, which also shows that the temporary stock-taking made
    // before does not alter the stock that is counted.
    EXPECT_EQ(counted(made), expected.filter(QRegularExpression(u"^1\\|"_s)));
    const QString before = probe(u"SELECT COUNT(*) FROM opng"_s);
    const QString call = u"CALL C_Zelto_Inwentaryzacja_Tools('Inwentaryzacja.for.Mag', '', '', '', '', %1, "
                         "'2026-06-01', '', %2)"_s;
    const struct {
        // The rows share one session and depend on their order, as in the case table for chosen
        // goods. A null Text has to run without an error.
        const char *Name;
        QString Sql;
        const char *Text;
    } cases[] = {
        {"condition text", call.arg(1).arg(u"'1=1'"_s), "nie jest przyjmowany jako tekst"},
        {"open transaction", u"START TRANSACTION"_s, nullptr},
        {"inside it", call.arg(1).arg(u"''"_s), "wewnątrz otwartej transakcji"},
        {"rolled back", u"ROLLBACK"_s, nullptr},
        {"no warehouse", call.arg(99).arg(u"''"_s), "Nie ma takiego magazynu"},
        {"no date", u"CALL C_Zelto_Inwentaryzacja_Tools('Inwentaryzacja.for.Mag', '', '', '', '', 1, NULL, '', '')"_s,
         "Nie podano daty"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString text = refusal(c.Sql);
        if (c.Text)
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.Text))) << text.toStdString();
        else
            EXPECT_EQ(text, QString());
    }
    // This action needs no goods list, so the second connection can call it directly, and the
    // absent logon is the reason for the refusal.
    TSQLConnection stranger;
    stranger.SetParams(conn->Params());
    stranger.Open();
    try {
        stranger.ExecuteDirect(call.arg(1).arg(u"''"_s));
        ADD_FAILURE() << "a connection without a program session made a stock-taking";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"Brak zalogowanej sesji"_s)) << e.what();
    }
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng"_s), before);
}

// ---------------------------------------------------------------- sale prices from a document

// The price classes' choice: the listed classes ticked in the dictionary;
// the questions answered with their preselected answer.
class TickingPriceWindows : public IPriceWindows {
public:
    int YesNoAll(const QString &Caption, const QString &Question, int Answer) override
    {
        // Questions are recorded with a '|' between caption and text, while the choice of classes
        // records its caption alone. Filtering Asked by '|' therefore picks out the questions.
        Asked << Caption + u'|' + Question;
        return Answer;
    }
    // Ticks the wanted classes in the dictionary's own data set. With no classes set, or without
    // the dictionary module, it returns false like a cancelled choice.
    bool ChoosePriceClasses(const QString &Caption) override
    {
        Asked << Caption;
        TDataSet *classes = DSlowniki() ? DSlowniki()->DataSet(u"cdsKlasycen"_s) : nullptr;
        if (Classes.isEmpty() || !classes)
            return false;
        if (!classes->Active())
            classes->Open();
        // The dictionary lists the classes of the user's groups; the test's
        // user is no person, so the classes are put on its list.
        for (int idn : Classes)
            if (!classes->Locate(u"idn"_s, Variant(idn))) {
                classes->Append();
                classes->FieldByName(u"idn"_s)->SetAsInteger(idn);
                classes->Post();
            }
        // Goes through all rows and not only the wanted ones, so ticks of an earlier choice are
        // cleared: after {1, 2}, choosing {2} unticks class 1.
        for (classes->First(); !classes->Eof(); classes->Next()) {
            classes->Edit();
            classes->FieldByName(u"checked"_s)->SetAsString(
                Classes.contains(classes->FieldByName(u"idn"_s)->AsInteger()) ? u"1"_s : u"0"_s);
            classes->Post();
        }
        // Leaves the dictionary on the first wanted class. That class was added above if it was
        // not listed, so the search finds it.
        return classes->Locate(u"idn"_s, Variant(Classes.first()));
    }
    QList<int> Classes;
    QStringList Asked;
};

// From the register: each goods of the current document once, its sale
// price in the chosen classes from its purchase price and price components,
// as the prices module works it out; a document without goods cards says
// so; a cancelled choice of classes writes nothing.
TEST_F(OperacjeModuleActions, SalePricesAreSetFromTheCurrentDocumentsGoods)
{
    // The checks below read all sale prices in cennik without naming a document, so older prices
    // would get into the result.
    for (const char *t : {"cennik", "skladniki_cen", "skladniki_dict", "klasycen"})
        exec(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
    exec("INSERT INTO klasycen (idn, nazwa, ugrpGUID) VALUES (1, 'Detal', '{G1}'), (2, 'Hurt', '{G1}'), "
         "(3, 'Inna', '{G1}')");
    exec("INSERT INTO skladniki_dict (idn, nazwa, typ) VALUES (3, 'Transport', 2)");
    // The component adds 5 to {G1} in class 1 and 7 to {G2} in class 2. The other two pairs have
    // none, which tests a price without components.
    exec("INSERT INTO skladniki_cen (skladnik, wartosc, guid, treenode, klasa) VALUES (3, 5, '{G1}', '', 1), "
         "(3, 7, '{G2}', '', 2)");
    exec("INSERT INTO cennik (GUID, idntowr, czyzakup, klasa, waluta, cena) VALUES (UUID(), '{G1}', 1, 0, 0, 20), "
         "(UUID(), '{G2}', 1, 0, 0, 8), (UUID(), '{G3}', 1, 0, 0, 3)");
    exec("INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokfin, kontrGUID, zmagazynu, waluta, datawystaw, deleted) "
         "VALUES (60, '{PZ}', 12, '{G1}', 'PZ 1', '{K1}', 1, 0, CURDATE() - INTERVAL 1 DAY, 0), "
         "(61, '{US}', 12, '{G1}', 'PZ 2', '{K1}', 1, 0, CURDATE(), 0)");
    // {G2} stands in two positions of {PZ} but is to be priced once. {NOCARD} has no row in TowrNg
    // and must be passed over without stopping the others.
    exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, Lp, rodzaj, idntowr, ilosc) VALUES "
         "('{P1}', '{PZ}', 60, 1, 12, '{G2}', 1), ('{P2}', '{PZ}', 60, 2, 12, '{G1}', 1), "
         "('{P3}', '{PZ}', 60, 3, 12, '{G2}', 4), ('{P4}', '{PZ}', 60, 4, 12, '{NOCARD}', 1), "
         "('{P5}', '{US}', 61, 1, 12, '{NOCARD}', 1), ('{P6}', '{US}', 61, 2, 12, '{G3}', 1)");
    // The price calculation and the list of classes come from these two modules, so they are put
    // in place before the register's action runs.
    ApplicationModules().Adopt(std::make_unique<TDSlowniki>(), u"DSlowniki"_s);
    ApplicationModules().Adopt(std::make_unique<TDCenyRabaty>(), u"DCenyRabaty"_s);
    auto windows = std::make_shared<TickingPriceWindows>();
    Services::TInstalled<IPriceWindows> installed(windows);
    module();
    auto w = open();
    ASSERT_NE(w, nullptr);
    QAction *action = w->findChild<QAction *>(u"ActionUstalCeny"_s);
    ASSERT_NE(action, nullptr);
    const QString salePrices = u"SELECT GROUP_CONCAT(CONCAT(idntowr, ':', klasa, '=', CAST(cena AS DECIMAL(9,2))) "
                               "ORDER BY idntowr, klasa) FROM cennik WHERE czyzakup = 0"_s;

    ASSERT_TRUE(w->LocateDocument(u"{PZ}"_s));
    action->trigger();
    EXPECT_EQ(probe(salePrices), QString()) << "no class chosen";
    windows->Classes = {1, 2};
    action->trigger();
    // The purchase price plus the component of the class: {G1} 20 + 5 = 25 and 20 + 0 = 20, {G2} 8
    // + 0 = 8 and 8 + 7 = 15. Class 3 was not chosen and gets no row.
    EXPECT_EQ(probe(salePrices), u"{G1}:1=25.00,{G1}:2=20.00,{G2}:1=8.00,{G2}:2=15.00"_s);
    EXPECT_EQ(windows->Asked.filter(u"|"_s), QStringList()) << "classes without a row are written at once";
    // Goods priced anew: one question per goods and class whose price moves.
    exec("UPDATE cennik SET cena = cena + 1 WHERE czyzakup = 1 AND idntowr = '{G2}'");
    windows->Asked.clear();
    windows->Classes = {2};
    action->trigger();
    // The purchase price of {G2} rose to 9, so class 2 moves from 15 to 9 + 7 = 16 and is asked
    // about. {G1} works out at 20 again, so there is nothing to ask.
    EXPECT_EQ(windows->Asked.filter(u"|"_s).size(), 1) << windows->Asked.join(u"\n"_s).toStdString();

    // {US} holds {NOCARD}, which has no card, and {G3}, whose card is deleted. No goods are left
    // to price, although {G3} does have a purchase price.
    ASSERT_TRUE(w->LocateDocument(u"{US}"_s));
    exec("UPDATE TowrNg SET deleted = 1 WHERE GUID = '{G3}'");
    services.Screen->Calls.clear();
    action->trigger();
    EXPECT_EQ(shown(), u"Message:"_s + QString::fromUtf8(SalesPricesFromDocumentTexts::NoGoods));
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM cennik WHERE czyzakup = 0 AND idntowr = '{G3}'"_s), u"0"_s);
}

}   // namespace
