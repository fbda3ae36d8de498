// The prices and discounts module on the real server: prices from
// components, the sale and purchase price writes with their questions, the
// special prices of a counterparty and the discount-class table kept square.

#include "goods/prices/D_CenyRabaty.h"
#include "goods/prices/PriceFlags.h"

#include "support/WorkFixture.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"

#include <QDate>
#include <QRandomGenerator>
#include <deque>

namespace {

Currency Cur(const char *text)
{
    Currency c;
    Currency::TryParse(QLatin1StringView(text), u'.', c);
    return c;
}

class CenyRabaty : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *t : {"TowrNg", "cennik", "tabrabat", "klasyrabatowe", "oferty", "kontrah", "IReg",
                              "skladniki_cen", "skladniki_dict", "klasycen"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec("INSERT INTO klasycen (idn, nazwa) VALUES (1, 'Detal'), (2, 'Hurt')");
        exec("INSERT INTO skladniki_dict (idn, nazwa, typ) VALUES (1, 'Marża', 0), (2, 'Narzut', 1), (3, 'Transport', 2)");
        store = std::make_shared<TDRegKelt>();
        Services::Install<IRegKelt>(store);
        module = std::make_unique<TDCenyRabaty>();
        module->AskYesNoAll = [this](const QString &caption, const QString &question, int answer) {
            Questions.append(caption + u'|' + question);
            if (Answers.empty())
                return answer;
            const int a = Answers.front();
            Answers.pop_front();
            return a;
        };
    }
    void TearDown() override
    {
        module.reset();
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    void setting(const QString &key, bool value)
    {
        exec(QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueB) VALUES (UUID(), '%1', '%2', 0, %3) "
                            "ON DUPLICATE KEY UPDATE ValueB = %3")
                 .arg(QString(RegKeltRoot + u'\\' + PriceSettingsPath).replace(u'\\', QStringLiteral("\\\\")), key)
                 .arg(value ? 1 : 0));
        store->Reload();
    }
    void goods(const QString &guid, const QString &tree = QString(), int discountClass = 0)
    {
        exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, treenode, klasarabatowa) VALUES ('%1', '%1', "
                            "'Towar %1', '%2', %3)")
                 .arg(guid, tree)
                 .arg(discountClass));
    }
    void component(int skladnik, const char *wartosc, const QString &guid, const QString &tree = QString(), int klasa = 1)
    {
        exec(QStringLiteral("INSERT INTO skladniki_cen (skladnik, wartosc, guid, treenode, klasa) VALUES (%1, %2, '%3', "
                            "'%4', %5)")
                 .arg(skladnik)
                 .arg(QString::fromLatin1(wartosc), guid, tree)
                 .arg(klasa));
    }
    void price(const QString &guid, int klasa, const char *cena, int zakup)
    {
        exec(QStringLiteral("INSERT INTO cennik (GUID, idntowr, czyzakup, klasa, waluta, cena) VALUES (UUID(), '%1', %2, "
                            "%3, 0, %4)")
                 .arg(guid)
                 .arg(zakup)
                 .arg(klasa)
                 .arg(QString::fromLatin1(cena)));
    }
    QString value(const QString &sql) { return probe(sql); }
    // A value read on the test's own connection (its session settings).
    QString own(const char *sql)
    {
        auto r = conn->ExecuteQuery(QString::fromUtf8(sql));
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }

    // Positions of a document: goods, symbol, name, quantity, net price,
    // net value, rate.
    struct Pos {
        QString Goods;
        const char *Ilosc = "1", *CenaNet = "0", *Wartnetwal = "0", *Kurs = "1";
        QString Symbol = QStringLiteral("SYM"), Nazwa = QStringLiteral("Nazwa");
    };
    static std::unique_ptr<TClientDataSet> positions(const std::vector<Pos> &rows)
    {
        auto p = std::make_unique<TClientDataSet>();
        for (const char *f : {"idnTowr", "TowrSymb", "TowrNazwa", "idnoper", "idnoperfin", "idnWZ"})
            p->FieldDefs().Add(QString::fromLatin1(f), ftString, 150);
        for (const char *f : {"ilosc", "cenanet", "wartnetwal", "kurs"})
            p->FieldDefs().Add(QString::fromLatin1(f), ftCurrency);
        p->FieldDefs().Add(QStringLiteral("rodzaj"), ftInteger);
        p->CreateDataSet();
        for (const Pos &r : rows) {
            p->Append();
            p->FieldByName(QStringLiteral("idnTowr"))->SetAsString(r.Goods);
            p->FieldByName(QStringLiteral("TowrSymb"))->SetAsString(r.Symbol);
            p->FieldByName(QStringLiteral("TowrNazwa"))->SetAsString(r.Nazwa);
            p->FieldByName(QStringLiteral("ilosc"))->SetAsCurrency(Cur(r.Ilosc));
            p->FieldByName(QStringLiteral("cenanet"))->SetAsCurrency(Cur(r.CenaNet));
            p->FieldByName(QStringLiteral("wartnetwal"))->SetAsCurrency(Cur(r.Wartnetwal));
            p->FieldByName(QStringLiteral("kurs"))->SetAsCurrency(Cur(r.Kurs));
            p->FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(12);
            p->Post();
        }
        p->First();
        return p;
    }
    static std::unique_ptr<TClientDataSet> header()
    {
        auto h = std::make_unique<TClientDataSet>();
        h->FieldDefs().Add(QStringLiteral("waluta"), ftInteger);
        h->FieldDefs().Add(QStringLiteral("nrdokfin"), ftString, 40);
        h->FieldDefs().Add(QStringLiteral("nrdokmag"), ftString, 40);
        h->CreateDataSet();
        h->Append();
        h->FieldByName(QStringLiteral("waluta"))->SetAsInteger(0);
        h->FieldByName(QStringLiteral("nrdokfin"))->SetAsString(QStringLiteral("FZ 1/2026"));
        h->Post();
        return h;
    }

    std::shared_ptr<TDRegKelt> store;
    std::unique_ptr<TDCenyRabaty> module;
    QStringList Questions;
    std::deque<int> Answers;
};

const QString G1 = QStringLiteral("{G-1}"), G2 = QStringLiteral("{G-2}");

// The components' arithmetic and which rows a goods takes: its own rows
// alone, else the most specific branch of each component; a branch is a
// literal prefix.
TEST_F(CenyRabaty, PriceFromComponents)
{
    goods(G1, QStringLiteral("A|B|C|"));
    goods(G2, QStringLiteral("AB|"));
    component(1, "10", QString(), QStringLiteral("A|"));
    component(1, "20", QString(), QStringLiteral("A|B|"));
    component(2, "10", QString(), QStringLiteral("A|"));
    component(3, "5", QString(), QStringLiteral("A|"));
    component(3, "7", QString(), QStringLiteral("A%|"));
    component(1, "50", QString(), QStringLiteral("A|"), 2);
    struct Case {
        const char *Name;
        QString Goods;
        int Klasa;
        const char *Base, *Want;
    } cases[] = {
        // 100 + 20 (the A|B| row) = 120, + 12 = 132, + 5 = 137
        {"the most specific branch", G1, 1, "100", "137"},
        {"another class", G1, 2, "100", "150"},
        {"no branch matches (A% is no pattern)", G2, 1, "100", "100"},
        // 33.33 + 6.666 = 39.996, + 3.9996 = 43.9956, + 5
        {"each step to 0,0001", G1, 1, "33.33", "48.9956"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TDCenyRabaty::CalcPriceFromComponents(c.Goods, QString(), Cur(c.Base), c.Klasa), Cur(c.Want));
    }

    // The named example: percent of base 10, percent of the sum 10, amount 5.
    const std::vector<TPriceComponent> named{{1, pctPercentOfBase, Cur("10"), {}, {}},
                                             {2, pctPercentOfRunning, Cur("10"), {}, {}},
                                             {3, pctAmount, Cur("5"), {}, {}}};
    EXPECT_EQ(TDCenyRabaty::ApplyPriceComponents(named, Cur("100")), Cur("126"));

    // Own rows of the goods: the tree's rows no longer count.
    component(3, "1", G1);
    EXPECT_EQ(TDCenyRabaty::CalcPriceFromComponents(G1, QString(), Cur("100"), 1), Cur("101"));
    EXPECT_EQ(TDCenyRabaty::GetGoodsTreeNode(QStringLiteral("{none}")), QStringLiteral("*|"));
}

// The sale-price walk: a price within 0,009 is neither asked about nor
// written; "Tak na wszystkie" writes the rest without questions; "Nie na
// wszystkie" stops every remaining goods; a class without a row gets one.
TEST_F(CenyRabaty, SalePriceQuestionsForEveryGoods)
{
    goods(G1);
    goods(G2);
    price(G1, 0, "12.35", 1);
    price(G1, 1, "12.345", 0);
    module->SalePriceClasses = {1};
    auto pos = positions({{G1}});
    module->CalcSalePricesForPositions(pos.get(), 0);
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_EQ(value("SELECT CONCAT(cena) FROM cennik WHERE idntowr = '{G-1}' AND czyzakup = 0"), QStringLiteral("12.345"));

    exec("UPDATE cennik SET cena = 10 WHERE czyzakup = 1");
    price(G1, 2, "1", 0);
    price(G2, 0, "20", 1);
    price(G2, 1, "1", 0);
    price(G2, 2, "1", 0);
    module->SalePriceClasses = {1, 2};
    auto both = positions({{G1}, {G2}});
    Answers = {TDCenyRabaty::ansYesToAll};
    module->CalcSalePricesForPositions(both.get(), 0);
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_TRUE(Questions[0].startsWith(QStringLiteral("Zapis cen ...|Weryfikacja zapisu w bazie ceny sprzedaży\ntowaru: "
                                                       "\"Nazwa\nsymbol: \"SYM\"\"\n\nCzy cenę 12,3")))
        << Questions[0].toStdString();
    EXPECT_EQ(value("SELECT GROUP_CONCAT(cena ORDER BY idntowr, klasa) FROM cennik WHERE czyzakup = 0"),
              QStringLiteral("10,10,20,20"));
    EXPECT_EQ(value("SELECT GROUP_CONCAT(wsp) FROM cennik WHERE czyzakup = 0"), QStringLiteral("1,1,1,1"));

    exec("UPDATE cennik SET cena = cena * 2 WHERE czyzakup = 1");
    Questions.clear();
    Answers = {TDCenyRabaty::ansNoToAll};
    module->CalcSalePricesForPositions(both.get(), 0);
    EXPECT_EQ(Questions.size(), 1);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(cena ORDER BY idntowr, klasa) FROM cennik WHERE czyzakup = 0"),
              QStringLiteral("10,10,20,20"));

    // No and Yes for single rows; a class without a row is written at once.
    Questions.clear();
    Answers = {TDCenyRabaty::ansNo, TDCenyRabaty::ansYes};
    module->SalePriceClasses = {1, 2, 3};
    module->CalcSalePricesForPositions(pos.get(), 0);
    EXPECT_EQ(Questions.size(), 2);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(cena ORDER BY klasa) FROM cennik WHERE idntowr = '{G-1}' AND czyzakup = 0"),
              QStringLiteral("10,20,20"));
    EXPECT_EQ(value("SELECT DATEDIFF(waznoscdo, waznoscod) FROM cennik WHERE idntowr = '{G-1}' AND klasa = 3"),
              QStringLiteral("360"));
}

// The set-based road writes what the walk writes after "Tak na wszystkie":
// generated goods in tree branches with their own and the branches'
// components, prices in PLN and EUR, rows that exist or not; the server's
// DECIMAL arithmetic and the client's fixed point must agree to the last digit.
TEST_F(CenyRabaty, SetBasedSalePricesAgreeWithTheWalk)
{
    exec("DELETE FROM kursy");
    exec("INSERT INTO kursy (idnwaluty, data, kurs, idn_tab_kurs) VALUES (978, CURDATE() - INTERVAL 1 DAY, 4.3217, 0)");
    QRandomGenerator rnd(78);
    const QStringList branches{"A|", "A|B|", "A|B|C|", "B|", "B|_|", "C%|"};
    for (int i = 0; i < 12; ++i)
        component(1 + int(rnd.bounded(4)), QByteArray::number(rnd.bounded(3000) / 100.0).constData(), QString(),
                  branches[int(rnd.bounded(branches.size()))], 1 + int(rnd.bounded(2)));
    exec("INSERT INTO skladniki_dict (idn, nazwa, typ) VALUES (4, 'Opakowanie', 2)");
    QStringList all;
    for (int g = 0; g < 60; ++g) {
        const QString guid = QStringLiteral("{S-%1}").arg(g);
        all << guid;
        if (g % 13 != 12)
            goods(guid, branches[int(rnd.bounded(branches.size()))] + (g % 3 ? QStringLiteral("X|") : QString()));
        if (rnd.bounded(5))
            exec(QStringLiteral("INSERT INTO cennik (GUID, idntowr, czyzakup, klasa, waluta, cena) VALUES (UUID(), '%1', "
                                "1, 0, %2, %3)")
                     .arg(guid)
                     .arg(rnd.bounded(2) ? 978 : 0)
                     .arg(rnd.bounded(100000) / 1000.0));
        for (int klasa = 1; klasa <= 2; ++klasa)
            if (rnd.bounded(2))
                exec(QStringLiteral("INSERT INTO cennik (GUID, idntowr, czyzakup, klasa, waluta, cena) VALUES (UUID(), "
                                    "'%1', 0, %2, %3, %4)")
                         .arg(guid)
                         .arg(klasa)
                         .arg(rnd.bounded(3) ? 0 : 978)
                         .arg(rnd.bounded(10000) / 100.0));
        if (rnd.bounded(6) == 0)
            component(1 + int(rnd.bounded(4)), "12.5", guid, QString(), 1);
    }
    exec("CREATE TEMPORARY TABLE cennik_przed AS SELECT * FROM cennik");
    exec("SET SESSION group_concat_max_len = 1000000");
    const char *snapshot = "SELECT GROUP_CONCAT(CONCAT(idntowr, ':', klasa, ':', waluta, ':', czyzakup, ':', "
                           "CAST(cena AS DECIMAL(19,4)), ':', ROUND(wsp, 9), ':', IFNULL(DATEDIFF(waznoscdo, waznoscod), '-')) "
                           "ORDER BY idntowr, czyzakup, klasa, waluta SEPARATOR ' ') FROM cennik";
    module->SalePriceClasses = {1, 2};
    for (const int waluta : {0, 978}) {
        SCOPED_TRACE(waluta);
        exec("DELETE FROM cennik");
        exec("INSERT INTO cennik SELECT * FROM cennik_przed");
        int answer = TDCenyRabaty::ansYesToAll;
        for (const QString &g : all)
            module->CalcSalePricesForGoods(QString(), g, answer, waluta);
        const QString walked = own(snapshot);
        exec("DELETE FROM cennik");
        exec("INSERT INTO cennik SELECT * FROM cennik_przed");
        EXPECT_GT(module->WriteSalePricesFromComponents(all, waluta), 0);
        EXPECT_EQ(own(snapshot), walked);
        EXPECT_TRUE(Questions.isEmpty());
    }
}

// The purchase price after a purchase document: the price after discount
// per unit unless the setting says before; No keeps both the price row and
// the goods' purchase price.
TEST_F(CenyRabaty, PurchasePriceFromADocument)
{
    goods(G1);
    auto h = header();
    auto p = positions({{G1, "4", "3", "10"}});
    for (const auto &[before, want] : {std::pair{false, "2.5"}, std::pair{true, "3"}}) {
        SCOPED_TRACE(before);
        exec("DELETE FROM cennik");
        setting(QStringLiteral("Cena_przed_rabatem_do_cen_zakupu"), before);
        module->WriteCenaZakupuIfZakup(h.get(), p.get());
        EXPECT_EQ(value("SELECT CONCAT(cena) FROM cennik WHERE czyzakup = 1 AND idntowr = '{G-1}'"), QString::fromLatin1(want));
        EXPECT_EQ(value("SELECT CONCAT(Cenazkpnet) FROM TowrNg WHERE GUID = '{G-1}'"), QString::fromLatin1(want));
    }
    EXPECT_TRUE(Questions.isEmpty());

    auto other = positions({{G1, "1", "4.20", "4.20"}});
    Answers = {TDCenyRabaty::ansNo};
    module->WriteCenaZakupuIfZakup(h.get(), other.get());
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_TRUE(Questions[0].contains(QStringLiteral("Cena w bazie: 3, cena wprowadzana: 4,20"))) << Questions[0].toStdString();
    EXPECT_EQ(value("SELECT CONCAT(cena) FROM cennik WHERE czyzakup = 1"), QStringLiteral("3"));
    EXPECT_EQ(value("SELECT CONCAT(Cenazkpnet) FROM TowrNg WHERE GUID = '{G-1}'"), QStringLiteral("3"));
    Answers = {TDCenyRabaty::ansYes};
    module->WriteCenaZakupuIfZakup(h.get(), other.get());
    EXPECT_EQ(value("SELECT CONCAT(cena) FROM cennik WHERE czyzakup = 1"), QStringLiteral("4.2"));
    EXPECT_EQ(value("SELECT CONCAT(Cenazkpnet) FROM TowrNg WHERE GUID = '{G-1}'"), QStringLiteral("4.2"));
}

// A goods without a sale row after a purchase gets a class-1 row with the
// price its components give, never one without a price; on the document
// road only when the setting says so.
TEST_F(CenyRabaty, SaleRowAfterAPurchaseHasItsPrice)
{
    goods(G1, QStringLiteral("A|"));
    goods(G2, QStringLiteral("B|"));
    component(1, "25", QString(), QStringLiteral("A|"));
    auto h = header();
    auto p = positions({{G1, "1", "8", "8"}, {G2, "1", "8", "8"}});
    module->WriteCenaZakupuIfZakup(h.get(), p.get());
    EXPECT_EQ(value("SELECT COUNT(*) FROM cennik WHERE czyzakup = 0"), QStringLiteral("0"));
    setting(QStringLiteral("Tworz_automatycznie_cene_sprzedazy_gdy_brak"), true);
    module->WriteCenaZakupuIfZakup(h.get(), p.get());
    EXPECT_EQ(value("SELECT CONCAT(idntowr, ' ', klasa, ' ', cena) FROM cennik WHERE czyzakup = 0"),
              QStringLiteral("{G-1} 1 10"));

    // The notebook road always; the purchase row is written in its currency.
    exec("DELETE FROM cennik");
    setting(QStringLiteral("Tworz_automatycznie_cene_sprzedazy_gdy_brak"), false);
    module->WritePurchasePrices(p.get(), 0);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(idntowr, ':', czyzakup, ':', cena) ORDER BY idntowr, czyzakup) "
                    "FROM cennik"),
              QStringLiteral("{G-1}:0:10,{G-1}:1:8,{G-2}:1:8"));
}

// Special prices: the symbol and name are bound (quotes and backslashes
// stored as typed), the key keeps one row, and prices for a quantity stay.
TEST_F(CenyRabaty, SpecialPricesOfACounterparty)
{
    goods(G1);
    const QString kontr = QStringLiteral("{K-1}");
    exec("INSERT INTO oferty (idntowr, kontrGUID, cena, cenazaile) VALUES ('{G-1}', '{K-1}', 99, 10)");
    Pos evil{G1, "1", "7.5", "7.5"};
    evil.Symbol = QStringLiteral("O'B\\', 'x");
    evil.Nazwa = QStringLiteral("Nazwa'); DELETE FROM oferty; --");
    auto p = positions({evil});
    module->WriteOfertyPersist(p.get(), 0, kontr);
    module->WriteOfertyPersist(positions({{G1, "1", "8", "8"}}).get(), 0, kontr);
    EXPECT_EQ(value("SELECT COUNT(*) FROM oferty"), QStringLiteral("2"));
    EXPECT_EQ(value("SELECT CONCAT(Symbol, '|', Nazwa, '|', cena) FROM oferty WHERE cenazaile = 0"),
              evil.Symbol + u'|' + evil.Nazwa + QStringLiteral("|8"));
    EXPECT_EQ(value("SELECT CONCAT(cena) FROM oferty WHERE cenazaile = 10"), QStringLiteral("99"));
    EXPECT_EQ(value("SELECT DATE(dataoferty) = CURDATE() FROM oferty WHERE cenazaile = 0"), QStringLiteral("1"));
}

// The table of classes stays square: a new class gets a row per class of
// the other kind, a deleted one loses its rows, one in use is refused.
TEST_F(CenyRabaty, DiscountTableKeptSquare)
{
    exec("INSERT INTO klasyrabatowe (idn, nazwa, typ) VALUES (1, 'Hurt', 'K'), (2, 'Detal', 'K'), (3, 'Sieci', 'K'), "
         "(10, 'Chemia', 'T')");
    module->SyncDiscountTable();
    EXPECT_EQ(value("SELECT COUNT(*) FROM tabrabat"), QStringLiteral("3"));
    const int added = module->AddDiscountClass(QStringLiteral("T"), QStringLiteral("Spożywcze"));
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(COUNT(*), ' ', MIN(procent), ' ', MAX(procent), ' ', MIN(waznosc), ' ', "
                                   "MAX(waznosc), ' ', MIN(cennik)) FROM tabrabat WHERE klasarabattowar = %1")
                        .arg(added)),
              QStringLiteral("3 0 0 %1-12-31 %1-12-31 1").arg(QDate::currentDate().year() + 1));
    EXPECT_EQ(module->cdsTabRabat->RecordCount(), 6);

    goods(G1, QString(), 10);
    goods(G2, QString(), 10);
    EXPECT_FALSE(module->DeleteDiscountClass(10));
    EXPECT_EQ(services.Screen->Calls.last(),
              QStringLiteral("Message:Nie można usunąć tej klasy, gdyż została już przypisana do 2 towarów"));
    services.Screen->Answers = {true};
    EXPECT_TRUE(module->DeleteDiscountClass(added));
    EXPECT_TRUE(services.Screen->Calls.last().contains(QStringLiteral("(wiersz kategorii towarów)")));
    EXPECT_EQ(value("SELECT COUNT(*) FROM tabrabat"), QStringLiteral("3"));

    // A row of a pair that is gone is removed; a class typed the other way
    // has no rows as a goods class.
    exec("INSERT INTO tabrabat (klasarabattowar, klasarabatkontrah) VALUES (99, 1), (1, 2)");
    module->SyncDiscountTable();
    EXPECT_EQ(value("SELECT COUNT(*) FROM tabrabat"), QStringLiteral("3"));
}

// Copies of a class's rows stay pending, and a class added meanwhile keeps
// the pending edits pending.
TEST_F(CenyRabaty, CopiedRowsStayPending)
{
    exec("INSERT INTO klasyrabatowe (idn, nazwa, typ) VALUES (1, 'Hurt', 'K'), (10, 'A', 'T'), (11, 'B', 'T'), "
         "(12, 'C', 'T')");
    module->SyncDiscountTable();
    exec("UPDATE tabrabat SET procent = klasarabattowar - 5, cennik = 2, waznosc = '2030-01-31'");
    module->RefreshDiscountData();
    TClientDataSet *t = module->cdsTabRabat;
    ASSERT_TRUE(t->Locate(QStringLiteral("klasarabatkontrah;klasarabattowar"), VarArrayOf({1, 10})));
    t->Edit();
    t->FieldByName(QStringLiteral("procent"))->SetAsFloat(7.5);
    t->Post();
    const int added = module->AddDiscountClass(QStringLiteral("K"), QStringLiteral("Nowa"));
    EXPECT_TRUE(t->UpdatesPending());
    module->CopyDiscountClassRows(QStringLiteral("K"), 1, added);
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(procent) FROM tabrabat WHERE klasarabatkontrah = %1").arg(added)),
              QStringLiteral("0"));
    EXPECT_EQ(value("SELECT CONCAT(procent) FROM tabrabat WHERE klasarabatkontrah = 1 AND klasarabattowar = 10"),
              QStringLiteral("5"));
    t->ApplyUpdates(0);
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(procent, '/', cennik, '/', waznosc) ORDER BY "
                                   "klasarabattowar) FROM tabrabat WHERE klasarabatkontrah = %1")
                        .arg(added)),
              QStringLiteral("7.5/2/2030-01-31,6/2/2030-01-31,7/2/2030-01-31"));
}

// At start-up the table is made square by two statements, not a search per pair.
TEST_F(CenyRabaty, SyncOfManyClassesIsSetBased)
{
    exec("INSERT INTO klasyrabatowe (idn, nazwa, typ) SELECT seq, CONCAT('K', seq), 'K' FROM seq_1_to_50");
    exec("INSERT INTO klasyrabatowe (idn, nazwa, typ) SELECT 100 + seq, CONCAT('T', seq), 'T' FROM seq_1_to_50");
    Trace.clear();
    module->SyncDiscountTable();
    EXPECT_EQ(value("SELECT COUNT(*) FROM tabrabat"), QStringLiteral("2500"));
    EXPECT_LE(traced(QStringLiteral("tabrabat")), 4);   // insert, delete, the table's read
}

}   // namespace
