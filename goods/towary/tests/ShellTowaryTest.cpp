// The goods shells on the real server: the register's statement in its view
// modes with the kinds condition and the row rights (judged against the
// statement that joins the stock rows and groups them back), the save
// checks of a card with texts an attacker would type (the server's own
// comparison as the judge), the symbol and name for printing and the small
// routines other areas call.

#include "GoodsTestRights_p.h"

#include "goods/towary/D_Towary.h"
#include "goods/register/windows/GoodsRegisterPlace.h"
#include "goods/towary/GoodsShellDescriptions.h"
#include "goods/towary/ShellETowary.h"
#include "goods/towary/ShellTowary.h"
#include "goods/towary/StatementSupport.h"
#include "goods/towary/TowaryPoBrowse.h"

#include "parties/persons/PersonRecord.h"
#include "sorvan/DocumentKinds.h"
#include "sorvan/FiscalYear.h"
#include "support/DataSetRows.h"
#include "support/Picture.h"
#include "support/WorkFixture.h"

#include "appmodules/ModuleClasses.h"
#include "bases/F_DBChild.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"
#include "dictionaries/slowniki/windows/FDBCSlowniki.h"
#include "mainwin/PlaceDispatcher.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "settings/RegKelt.h"
#include "shells/DescribedShell.h"
#include "user/IUser60.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringEncoder>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

const QString Board = QStringLiteral("{G-BOARD}");

class GoodsShells : public WorkFixture {
public:
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        c.ExecuteDirect(QStringLiteral("INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', '%2'), "
                                       "('%2', 'ALL'), ('%2', '%3'), ('%3', '%3'), ('%4', '%4')")
                            .arg(auth, Me, Sales, Board));
    }

protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *sql : {"DELETE FROM TowrNg", "DELETE FROM TowrPo", "DELETE FROM oferty", "DELETE FROM IReg",
                                "DELETE FROM kontrah", "DELETE FROM cennik"})
            exec(sql);
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("jan")));
    }
    void TearDown() override
    {
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }

    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // A card with the given columns ("col = value" pairs already quoted).
    void add(const QString &guid, const QString &assignments = QString())
    {
        const QString symbol = assignments.contains(QStringLiteral("symbol =")) ? QString()
                                                                                : QStringLiteral(", symbol = '%1'").arg(guid);
        exec(QStringLiteral("INSERT INTO TowrNg SET GUID = '%1'%2%3")
                 .arg(guid, symbol, assignments.isEmpty() ? QString() : QStringLiteral(", ") + assignments));
    }
    void stock(const QString &guid, int magazyn, double ilosc, double zamowiono = 0)
    {
        exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, zamowiono) VALUES ('%1', %2, %3, %4)")
                 .arg(guid)
                 .arg(magazyn)
                 .arg(ilosc)
                 .arg(zamowiono));
    }
    void setting(const char *key, bool on, const QString &path = TowarySettingsPath)
    {
        RegKelt()->WriteBoolForYear(0, QString::fromLatin1(key), on, path);
    }
    void clerk()
    {
        auto user = std::make_shared<TIUser60>();
        user->SetLogin(QStringLiteral("jan"));
        user->SetPersonGUID(Me);
        user->SetAdministrator(false);
        Services::Install<IUser>(user);
    }
    // The sorted GUIDs a statement reads on the suite's connection.
    QStringList guids(const QString &sql)
    {
        QStringList list;
        auto r = conn->ExecuteQuery(sql);
        const int col = r->IndexOf(QStringLiteral("GUID"));
        for (int i = 0; i < r->RowCount(); ++i)
            list << VarToStr(r->Value(i, col));
        list.sort();
        return list;
    }
    QStringList questions() const { return services.Screen->Calls.filter(QStringLiteral("Question:")); }
    QStringList messages() const { return services.Screen->Calls.filter(QStringLiteral("Message:")); }
};

// The register over a client dataset on the suite's connection.
struct Register {
    explicit Register(TSQLConnection *c)
    {
        cds.SetSQLConnection(c);
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("T"),
                    QStringLiteral("GUID"));
    }
    QStringList open(int mode)
    {
        shell.ViewMode = mode;
        shell.RefreshCycle(false);
        QStringList list;
        TDataSet *ds = shell.GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            list << ds->FieldByName(QStringLiteral("GUID"))->AsString();
        list.sort();
        return list;
    }
    TJSQLClientDataSet cds;
    TShellTowary shell;
};

struct Card {
    explicit Card(TSQLConnection *c)
    {
        cds.SetSQLConnection(c);
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, QStringLiteral("T"),
                    QStringLiteral("GUID"));
    }
    [[nodiscard]] testing::AssertionResult insert()
    {
        if (!shell.EditRecord(Variant::Null(), TPersistentDataSetBrowseShell::saInsert))
            return testing::AssertionFailure() << "the card does not open for new goods";
        return testing::AssertionSuccess();
    }
    void set(const char *field, const Variant &value)
    {
        if (!shell.IsEditing())
            shell.Edit();
        shell.FieldByName(QString::fromLatin1(field))->SetAsVariant(value);
    }
    TJSQLClientDataSet cds;
    TShellETowary shell;
};

// The register's statement as the stock views first read it: the stock rows
// joined and the cards grouped back, the names read by a subquery per card.
// The judge of the statement that reads each card once.
QString groupedStatement(int mode, const QString &stockCondition, const QString &person)
{
    QString join, where, groupBy, having;
    switch (mode) {
    case 0: where = QStringLiteral("IFNULL(SZ.niewidoczny, 0) <> 1"); break;
    case 1:
        join = QStringLiteral(" INNER JOIN TowrPo P ON P.idntowr=T.GUID ");
        where = QStringLiteral(" ((P.ilosc > 0) or (T.usluga = 1))  ");
        groupBy = QStringLiteral(" GROUP BY T.GUID ");
        break;
    case 2:
        join = QStringLiteral(" INNER JOIN TowrPo P ON P.idntowr=T.GUID ");
        where = QStringLiteral("IFNULL(SZ.niewidoczny, 0) <> 1");
        groupBy = QStringLiteral(" GROUP BY T.GUID ");
        break;
    case 3:
        join = QStringLiteral(" INNER JOIN TowrPo P ON P.idntowr=T.GUID ");
        where = QStringLiteral(" ((P.ilosc > 0)or(P.zamowiono > 0)or(T.usluga = 1)) ");
        groupBy = QStringLiteral(" GROUP BY T.GUID ");
        break;
    case 4: where = QStringLiteral("SZ.niewidoczny = 1"); break;
    case 6:
        join = QStringLiteral(" LEFT JOIN TowrPo P ON P.idntowr=T.GUID ");
        where = QStringLiteral(" true ");
        groupBy = QStringLiteral(" GROUP BY T.GUID ");
        having = QStringLiteral(" Having NOT ((Pilosc <> 0) or (usluga = 1)) ");
        break;
    default: break;
    }
    QString conditions = QStringLiteral("(T.usluga in (0, 1, 2, 3, 4, 8, 9 ))");
    if (!where.isEmpty())
        conditions += QStringLiteral(" AND (%1)").arg(where);
    if (!stockCondition.isEmpty())
        conditions += QStringLiteral(" AND (%1)").arg(stockCondition);
    if (!person.isEmpty())
        conditions += QStringLiteral(" AND ((select count(*) from grupy_osob grp where grp.grupaGUID=T.ugrpGUID and "
                                     "grp.osobaGUID='%1')>0)")
                          .arg(person);
    return QStringLiteral(
               "SELECT T.GUID, T.usluga, %1 kon.symbol as NazwaDostawcy, SZ.nazwa as promocja_statusTEXT, "
               "SZ.niewidoczny, (SELECT G.nazwisko FROM osoby G WHERE G.GUID = T.ugrpGUID LIMIT 1) AS GrupaDostep, "
               "_varINT_NOTNULL(SZ.kolor) as kolor, _varINT_NOTNULL(SZ.styl) as styl, _varINT_NOTNULL(SZ.param1) as "
               "param1, _varINT( 0 ) AS ile_cech, "
               "(select PxS.nazwa from status_zapisu PxS where PxS.idn=T.promocja_status limit 1) as "
               "promocja_status_str, ( SELECT sp.DisplayValue FROM slowniki_pierwotne sp WHERE "
               "sp.Slownik_GUID='TYP_KART_TOW' AND sp.value = T.usluga) AS UslugaStr, "
               "ifnull((SELECT v.shortname FROM v_erp_vat v WHERE v.ID = T.vat LIMIT 1), '-') as vatStr, "
               "IF(T.klasarabatowa <>0,(select kr.nazwa from klasyrabatowe kr where T.klasarabatowa = kr.idn),'') "
               "as klasarabatowaLK, (SELECT sp.DisplayValue FROM slowniki_pierwotne sp WHERE sp.Slownik_GUID = "
               "'STATUS_WWW'  AND sp.value = T.status_www) as status_www, IF(T.klasyfikacja_ADR > 0, (SELECT KA.opis "
               "FROM klasyfikacja_adr KA WHERE KA.idn = T.klasyfikacja_ADR), '-') AS klasyfikacja_ADRstr "
               "FROM TowrNg T %2 LEFT JOIN kontrah kon ON kon.GUID=T.dostawcaGUID LEFT JOIN status_zapisu SZ ON "
               "SZ.idn=T.promocja_status and SZ.rodzaj=0 WHERE %3 %4 %5")
        .arg(mode == 6 ? QStringLiteral(" SUM(IFNULL(P.ilosc, 0)) as Pilosc, ") : QString(), join, conditions,
             groupBy, having);
}

}   // namespace

TEST(GoodsRoutines, OrderQuantityIsTheShortageInWholePackages)
{
    const struct {
        const char *name;
        double naZam, minimum, potential, expected;
        bool below;
    } cases[] = {
        {"two packages of 5", 5, 10, 3, 10, true},
        {"no package size orders nothing", 0, 10, 3, 0, true},
        {"above the minimum", 5, 10, 12, 0, false},
        {"exactly at the minimum", 5, 10, 10, 0, false},
        {"one package covers it", 24, 50, 40, 24, true},
        {"a fraction of a package", 0.5, 1, 0.2, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool below = !c.below;
        EXPECT_DOUBLE_EQ(TShellTowary::CalcOrderQuantity(below, c.naZam, c.minimum, c.potential), c.expected);
        EXPECT_EQ(below, c.below);
    }
}

TEST(GoodsRoutines, WeightShowsInKilogramsFromHalfAKiloAndInGramsBelow)
{
    const struct {
        double kg;
        const char *text;
    } cases[] = {{0, ""}, {0.5, "0,5 kg"}, {0.499, "499 g"}, {0.25, "250 g"}, {1250.5, "1 250,5 kg"},
                 {0.0004, "0,4 g"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kg);
        EXPECT_EQ(TShellTowary::FormatWeight(c.kg), QString::fromUtf8(c.text));
    }
}

TEST(GoodsRoutines, ViewListOffersTheFirstSixModes)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("stare"));
    TShellTowary::FillViewModeCombo(&combo, tvmWycofane);
    ASSERT_EQ(combo.count(), 6);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Aktywne"));
    EXPECT_EQ(combo.itemText(5), QStringLiteral("Wszystkie towary"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Wycofane"));
    EXPECT_EQ(combo.currentData().toInt(), 4);
}

TEST(GoodsRoutines, LocalDocumentKindsAnswerTheKindsGoodsName)
{
    Services::Install<IDocumentKinds>(nullptr);
    IDocumentKinds *kinds = DocumentKinds();
    EXPECT_EQ(kinds->Symbol(1), QStringLiteral("ST FV"));
    EXPECT_EQ(kinds->Group(28), 7);
    EXPECT_EQ(kinds->StockDirection(12), sdReceipt);
    EXPECT_EQ(kinds->StockDirection(9), sdTransfer);
    EXPECT_EQ(kinds->Symbol(200), QStringLiteral("-"));
    EXPECT_EQ(kinds->Group(57), -1);
    struct Fixed : IFiscalYear {
        int GetActiveYear() const override { return 2019; }
    };
    Services::Install<IFiscalYear>(std::make_shared<Fixed>());
    EXPECT_EQ(ActiveFiscalYear(), 2019);
    Services::Install<IFiscalYear>(nullptr);
    EXPECT_GT(ActiveFiscalYear(), 2000);
}

TEST_F(GoodsShells, KindsListedFollowTheVisibilitySettings)
{
    for (int kind = 0; kind <= 9; ++kind)
        add(QStringLiteral("K%1").arg(kind), QStringLiteral("usluga = %1").arg(kind));
    Register reg(conn.get());
    EXPECT_EQ(reg.open(tvmWszystkie), (QStringList{"K0", "K1", "K2", "K3", "K4", "K8", "K9"}));
    setting("ST_Widoczne_w_Kart_Towarow", true);
    EXPECT_EQ(reg.open(tvmWszystkie), (QStringList{"K0", "K1", "K2", "K3", "K4", "K5", "K8", "K9"}));
    setting("ST_Widoczne_w_Kart_Towarow", false);
    setting("Robocizna_Widoczne_w_Kart_Towr", true);
    EXPECT_EQ(reg.open(tvmWszystkie), (QStringList{"K0", "K1", "K2", "K3", "K4", "K6", "K7", "K8", "K9"}));
}

TEST_F(GoodsShells, StockViewsCountServicesAsInStockAndSumTheRows)
{
    add(QStringLiteral("A-STOCK"));
    stock(QStringLiteral("A-STOCK"), 1, 5);
    add(QStringLiteral("B-ZERO-SUM"));
    stock(QStringLiteral("B-ZERO-SUM"), 1, 5);
    stock(QStringLiteral("B-ZERO-SUM"), 2, -5);
    add(QStringLiteral("C-NO-ROWS"));
    add(QStringLiteral("D-ORDERED"));
    stock(QStringLiteral("D-ORDERED"), 2, 0, 12);
    add(QStringLiteral("E-SERVICE"), QStringLiteral("usluga = 1"));
    stock(QStringLiteral("E-SERVICE"), 1, 0);
    add(QStringLiteral("F-SERVICE-NO-ROW"), QStringLiteral("usluga = 1"));
    Register reg(conn.get());
    EXPECT_EQ(reg.open(tvmNaStanie), (QStringList{"A-STOCK", "B-ZERO-SUM", "E-SERVICE"}));
    EXPECT_EQ(reg.open(tvmNaStanieLubZamowione), (QStringList{"A-STOCK", "B-ZERO-SUM", "D-ORDERED", "E-SERVICE"}));
    EXPECT_EQ(reg.open(tvmZObrotem), (QStringList{"A-STOCK", "B-ZERO-SUM", "D-ORDERED", "E-SERVICE"}));
    // A goods whose rows sum to 0 is not in stock; a service never is listed.
    EXPECT_EQ(reg.open(tvmNieNaStanie), (QStringList{"B-ZERO-SUM", "C-NO-ROWS", "D-ORDERED"}));
    EXPECT_EQ(reg.open(tvmBezObrotu), (QStringList{"C-NO-ROWS", "F-SERVICE-NO-ROW"}));
    EXPECT_DOUBLE_EQ(reg.shell.GetDataSet()->FieldByName(QStringLiteral("cena_sprzed"))->AsFloat(), 0);
}

TEST_F(GoodsShells, StatusViewsShowCardsWhoseStatusRowIsMissing)
{
    add(QStringLiteral("ACTIVE"), QStringLiteral("promocja_status = 1"));
    add(QStringLiteral("WITHDRAWN"), QStringLiteral("promocja_status = 3"));
    add(QStringLiteral("NO-STATUS"), QStringLiteral("promocja_status = 999"));
    Register reg(conn.get());
    EXPECT_EQ(reg.open(tvmAktywne), (QStringList{"ACTIVE", "NO-STATUS"}));
    EXPECT_EQ(reg.open(tvmWycofane), (QStringList{"WITHDRAWN"}));
    EXPECT_EQ(reg.open(tvmBezObrotu), (QStringList{"ACTIVE", "NO-STATUS"}));
    EXPECT_EQ(reg.open(tvmWszystkie), (QStringList{"ACTIVE", "NO-STATUS", "WITHDRAWN"}));
}

// A category value kept for every year (rok 0), for the working year, for
// both, for another year only or not at all: each card shows once, with the
// working year's value over the general one, and the column's filter list
// offers each key once with that value.
TEST_F(GoodsShells, ACategoryColumnAndItsFilterListShowTheWorkingYearsValueOnce)
{
    const int year = ActiveFiscalYear();
    const struct {
        const char *guid;
        int key;
        QList<int> years;
        const char *shown;   // nullptr: no value
    } cases[] = {
        {"Y1-GENERAL", 11, {0}, "Wartość 11/0"},
        {"Y2-YEAR", 12, {year}, "Wartość 12/1"},
        {"Y3-BOTH", 13, {0, year}, "Wartość 13/1"},
        {"Y4-OTHER-YEAR", 14, {year - 1}, nullptr},
        {"Y5-NONE", 15, {}, nullptr},
    };
    exec("DELETE FROM katcols WHERE typ = 1 AND colnr = 2");
    for (const auto &c : cases) {
        add(QString::fromLatin1(c.guid), QStringLiteral("katcol1 = %1").arg(c.key));
        for (int y : c.years)
            exec(QStringLiteral("INSERT INTO katcols (typ, colnr, klucz, valuex, rok) VALUES (1, 2, %1, 'Wartość %1/%2', "
                                "%3)")
                     .arg(c.key)
                     .arg(y == year ? 1 : 0)
                     .arg(y));
    }
    Register reg(conn.get());
    EXPECT_EQ(reg.open(tvmWszystkie),
              (QStringList{"Y1-GENERAL", "Y2-YEAR", "Y3-BOTH", "Y4-OTHER-YEAR", "Y5-NONE"}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guid);
        ASSERT_TRUE(reg.shell.LocateKey(Variant(QString::fromLatin1(c.guid))));
        TField *field = reg.shell.GetDataSet()->FieldByName(QStringLiteral("katcol1"));
        if (c.shown)
            EXPECT_EQ(field->AsString(), QString::fromUtf8(c.shown));
        else
            EXPECT_TRUE(field->IsNull());
    }

    TFilterConteners filters;
    AddCategoryFilterItem(&filters, QStringLiteral("katcol1"), QStringLiteral("katcol1"), QStringLiteral("T"),
                          QStringLiteral("Kategoria 2"), 2, 1);
    TDataSet *values = filters.Filters()->ItemByName(QStringLiteral("katcol1"))->GetLookUpDataSet();
    ASSERT_NE(values, nullptr);
    QStringList offered, expected;
    for (values->First(); !values->Eof(); values->Next())
        offered << values->FieldByName(QStringLiteral("klucz"))->AsString() + u'=' +
                       values->FieldByName(QStringLiteral("valuex"))->AsString();
    for (const auto &c : cases)
        if (c.shown)
            expected << QString::number(c.key) + u'=' + QString::fromUtf8(c.shown);
    offered.sort();
    EXPECT_EQ(offered, expected);
}

TEST_F(GoodsShells, RowRightsShowACardOnlyToMembersOfItsGroup)
{
    add(QStringLiteral("FOR-ALL"), QStringLiteral("ugrpGUID = 'ALL'"));
    add(QStringLiteral("FOR-SALES"), QStringLiteral("ugrpGUID = '%1'").arg(Sales));
    add(QStringLiteral("FOR-BOARD"), QStringLiteral("ugrpGUID = '%1'").arg(Board));
    add(QStringLiteral("FOR-NOBODY"), QStringLiteral("ugrpGUID = ''"));
    Register reg(conn.get());
    EXPECT_EQ(reg.open(tvmWszystkie), (QStringList{"FOR-ALL", "FOR-BOARD", "FOR-NOBODY", "FOR-SALES"}));
    clerk();
    EXPECT_EQ(reg.open(tvmWszystkie), (QStringList{"FOR-ALL", "FOR-SALES"}));
    // A quote in the person's key changes no statement's shape.
    auto odd = std::make_shared<TIUser60>();
    odd->SetPersonGUID(QStringLiteral("x' OR '1'='1"));
    odd->SetAdministrator(false);
    Services::Install<IUser>(odd);
    EXPECT_TRUE(reg.open(tvmWszystkie).isEmpty());
}

TEST_F(GoodsShells, EveryViewReadsWhatTheGroupedStatementReads)
{
    // Cards of every kind, status and group, with stock in two warehouses.
    const QString groups[] = {QStringLiteral("ALL"), Sales, Board};
    for (int i = 0; i < 60; ++i) {
        const QString guid = QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0'));
        add(guid, QStringLiteral("usluga = %1, promocja_status = %2, ugrpGUID = '%3', klasarabatowa = %4, "
                                 "klasyfikacja_ADR = %5, vat = %6")
                      .arg(i % 10)
                      .arg(i % 8 == 7 ? 7 : i % 4)
                      .arg(groups[i % 3])
                      .arg(i % 3)
                      .arg(i % 2)
                      .arg(i % 7 == 0 ? 99 : 15));
        if (i % 5 != 0)
            stock(guid, 1, (i % 4) - 1, i % 3 == 0 ? 2 : 0);
        if (i % 6 == 0)
            stock(guid, 2, i % 4 == 0 ? 1 : -1);
    }
    exec("INSERT IGNORE INTO klasyrabatowe (idn, nazwa) VALUES (1, 'A'), (2, 'B')");
    exec("INSERT IGNORE INTO klasyfikacja_adr (idn, opis) VALUES (1, 'Klasa 3')");
    // A record status of another kind than the goods' (its name shown, none
    // of its kind 0 columns), and the user groups' names.
    exec("REPLACE INTO status_zapisu (idn, nazwa, rodzaj, niewidoczny, kolor, styl) VALUES (7, 'Inny rodzaj', 2, 1, 255, 1)");
    exec(QStringLiteral("DELETE FROM osoby WHERE GUID IN ('%1', '%2')").arg(Sales, Board));
    exec(QStringLiteral("INSERT INTO osoby (GUID, nazwisko, rodzaj) VALUES ('%1', 'Dział sprzedaży', 0), ('%2', 'Zarząd', 0)")
             .arg(Sales, Board));
    const int modes[] = {0, 1, 2, 3, 4, 5, 6};
    for (const bool rights : {false, true}) {
        const QString person = rights ? Me : QString();
        for (const int mode : modes) {
            SCOPED_TRACE(QStringLiteral("mode %1, rights %2").arg(mode).arg(rights).toStdString());
            TTowaryStatementParts parts;
            parts.ViewMode = mode;
            parts.Year = 2026;
            parts.RightsPersonGUID = person;
            const QString ours = TowaryStatement(parts);
            EXPECT_FALSE(guids(ours).isEmpty());
            EXPECT_EQ(guids(ours), guids(groupedStatement(mode, QString(), person)));
            if (mode == 1 || mode == 3) {
                parts.StockCondition = QStringLiteral("P.magazyn IN (2)");
                EXPECT_EQ(guids(TowaryStatement(parts)), guids(groupedStatement(mode, parts.StockCondition, person)));
            }
            // The names joined on their keys are the names the subqueries read.
            const QString columns = QStringLiteral("GUID, promocja_status_str, UslugaStr, vatStr, klasarabatowaLK, "
                                                   "status_www, klasyfikacja_ADRstr, kolor, styl, param1, ile_cech, "
                                                   "promocja_statusTEXT, GrupaDostep, IFNULL(niewidoczny, 'x')");
            EXPECT_EQ(probe(QStringLiteral("SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', %1) ORDER BY GUID)) FROM (%2) x")
                                .arg(columns, ours)),
                      probe(QStringLiteral("SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', %1) ORDER BY GUID)) FROM (%2) x")
                                .arg(columns, groupedStatement(mode, QString(), person))));
        }
    }
}

// The sale prices, the margin, the attachments and the recipes the register
// joins from tables grouped by the card read what a subquery per card reads
// (the judge: the lower currency wins a tie of validity), for the default
// price class and another, with the purchase prices seen and hidden, over
// prices in currencies with and without a rate, validities equal, earlier,
// later and empty, prices of 0, attachments of other tables and recipes
// whose header is missing or that list the card twice.
TEST_F(GoodsShells, JoinedPricesAndCountsReadWhatTheCardsOwnSubqueriesRead)
{
    exec("DELETE FROM dokumenty");
    exec("DELETE FROM rcpo");
    exec("DELETE FROM rcng");
    exec("DELETE FROM kursy_calc WHERE idnwaluty1 <> 0");
    exec("INSERT INTO kursy_calc (idnwaluty1, idnwaluty2, idn_tab_kurs, kurs) VALUES (1, 0, 0, 4.3215), "
         "(2, 0, 1, 3.5), (3, 1, 0, 2.0)");
    const char *dates[] = {"'2030-12-31'", "'2026-01-01'", "NULL", "'2030-12-31'"};
    for (int i = 0; i < 48; ++i) {
        const QString guid = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
        add(guid, QStringLiteral("cenazkpnet = %1, przelicznik_m = %2, przelicznik_l = %3")
                      .arg(i % 5 == 0 ? QStringLiteral("1.005") : QString::number(i * 1.375))
                      .arg(1 + i % 3)
                      .arg(i % 4 == 0 ? 7 : 1));
        // Classes 1 to 3 in currencies 0 to 3 (2 and 3 without a rate of the
        // default table in the base currency), some missing.
        for (int klasa = 1; klasa <= 3; ++klasa)
            for (int waluta = 0; waluta <= 3; ++waluta) {
                if ((i + klasa * 3 + waluta) % 4 == 0)
                    continue;
                exec(QStringLiteral("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena, waznoscdo) VALUES "
                                    "('%1', 0, %2, %3, %4, %5)")
                         .arg(guid)
                         .arg(klasa)
                         .arg(waluta)
                         .arg(i % 9 == 0 ? QStringLiteral("0") : QString::number(2.675 + i + klasa * 0.5 + waluta))
                         .arg(QLatin1String(dates[(i + waluta * klasa) % 4])));
            }
        exec(QStringLiteral("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena) VALUES ('%1', 1, 1, 0, 99)")
                 .arg(guid));
        for (int d = 0; d < i % 3; ++d)
            exec(QStringLiteral("INSERT INTO dokumenty (Tabela, PoleKlucz, Klucz) VALUES ('TowrNg', 'GUID', '%1'), "
                                "('kontrah', 'GUID', '%1')")
                     .arg(guid));
        if (i % 4 == 1) {
            exec(QStringLiteral("INSERT INTO rcng (GUID, symbol) VALUES ('R%1', 'R%1')").arg(i));
            exec(QStringLiteral("INSERT INTO rcpo (idnng, idntowr, przychod) VALUES ('R%1', '%2', 1), ('R%1', '%2', "
                                "1), ('R-GONE%1', '%2', 1), ('R%1', '%2', 0)")
                     .arg(i)
                     .arg(guid));
        }
    }
    const QString columns = QStringLiteral("GUID, IFNULL(cena_sprzed, 'NULL'), IleDoc, ile_rcpt, marza, cenazkpnet_pom");
    auto read = [&](const QString &sql) {
        return probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', %1) ORDER BY GUID SEPARATOR '\n') FROM (%2) x")
                         .arg(columns, sql));
    };
    auto price = [](const QString &klasa) {
        return QStringLiteral("(select C.cena*if(C.waluta=0,1.0,ku.kurs) from cennik C, kursy_calc ku where "
                              "ku.idn_tab_kurs=0 and ku.idnwaluty2=0 and ku.idnwaluty1=C.waluta and T.GUID = "
                              "C.idntowr and C.czyzakup = 0 and C.klasa=%1 Order by C.waznoscdo desc, C.waluta "
                              "limit 1)")
            .arg(klasa);
    };
    for (const int klasa : {1, 3})
        for (const bool purchase : {true, false}) {
            SCOPED_TRACE(QStringLiteral("class %1, purchase prices %2").arg(klasa).arg(purchase).toStdString());
            TTowaryStatementParts parts;
            parts.ViewMode = tvmWszystkie;
            parts.Year = 2026;
            parts.KlasaCen = klasa;
            parts.PurchaseVisible = purchase;
            const QString judge =
                QStringLiteral(
                    "SELECT T.GUID, %1 AS cena_sprzed, "
                    "_VarDouble((select count(*) from dokumenty D where T.GUID = D.Klucz and D.Tabela = 'TowrNg')) "
                    "AS IleDoc, _VarDouble((select count(distinct idnng) from rcpo r, rcng n where r.idntowr=T.guid "
                    "and r.przychod AND n.guid=r.idnng)) AS ile_rcpt, IFNULL(_rnd2((%2 - %3) / %2 * 100), 0) AS "
                    "marza, _varDOUBLE(%4 _rnd2((T.przelicznik_m / T.przelicznik_l) * T.cenazkpnet)) AS "
                    "cenazkpnet_pom FROM TowrNg T")
                    .arg(price(QString::number(klasa)), price(QStringLiteral("1")),
                         purchase ? QStringLiteral("T.cenazkpnet") : QStringLiteral("0"),
                         purchase ? QString() : QStringLiteral("0 * "));
            const QString ours = read(TowaryStatement(parts));
            EXPECT_EQ(ours.count(u'\n'), 47);
            EXPECT_EQ(ours, read(judge));
        }
}

namespace {

// The register's statement as it read the groups' keys from every card's
// entry and looked a rate up for every price: the judge of the statement
// the register sends.
QString everyEntryStatement(QString sql)
{
    const struct {
        const char *ours, *before;
    } parts[] = {
        {"SELECT MIN(G.GUID) AS GUID, MIN(G.nazwisko) AS nazwisko FROM (SELECT ugrpGUID FROM TowrNg GROUP BY ugrpGUID) "
         "U JOIN osoby G ON G.GUID = U.ugrpGUID GROUP BY G.GUID",
         "SELECT G.GUID, MIN(G.nazwisko) AS nazwisko FROM osoby G WHERE G.GUID IN (SELECT DISTINCT ugrpGUID FROM "
         "TowrNg) GROUP BY G.GUID"},
        {"KK.idnwaluty1=IF(CK.waluta=0, NULL, CK.waluta)", "KK.idnwaluty1=CK.waluta"},
        {"K1.idnwaluty1=IF(C1.waluta=0, NULL, C1.waluta)", "K1.idnwaluty1=C1.waluta"},
        {"LEFT JOIN (SELECT MIN(K.GUID) AS GUID, MIN(K.symbol) AS symbol FROM (SELECT dostawcaGUID FROM TowrNg GROUP BY "
         "dostawcaGUID) U JOIN kontrah K ON K.GUID = U.dostawcaGUID GROUP BY K.GUID) kon ON kon.GUID = T.dostawcaGUID",
         "LEFT JOIN kontrah kon ON kon.GUID=T.dostawcaGUID"},
    };
    for (const auto &p : parts)
        sql.replace(QLatin1String(p.ours), QLatin1String(p.before));
    // Mode 6 read every card's row with the stock summed per card, mode 7
    // the rows of every card without a stock row: whatever the key sets
    // read now is judged against these.
    static const QRegularExpression zeroStock(
        QStringLiteral("\\(SELECT K\\.GUID, MAX\\(K\\.ilosc\\) .*? STRAIGHT_JOIN TowrNg T ON T\\.GUID = PS\\.GUID"));
    static const QRegularExpression noStock(
        QStringLiteral("\\(SELECT W\\.idntowr AS GUID FROM towary_stan_wiersze W .*?\\) BO STRAIGHT_JOIN"));
    sql.replace(zeroStock, QStringLiteral("TowrNg T LEFT JOIN (SELECT P.idntowr, SUM(P.ilosc) AS ilosc FROM TowrPo P "
                                          "GROUP BY P.idntowr) PS ON PS.idntowr = T.GUID"));
    sql.replace(noStock, QStringLiteral("(SELECT GUID FROM TowrNg EXCEPT SELECT idntowr FROM TowrPo) BO STRAIGHT_JOIN"));
    return sql;
}

}   // namespace

// The window's rows in the views with their own reads of the stock (modes
// 1, 3, 6 and 7) and in modes 0, 4 and 5, as an administrator and a clerk, for the default price class and another, are
// the rows and values of the statement that read every card's group entry
// and a rate for every price: cards of every group (one a person of no
// group, one no person at all), texts with ', \, %, # and Polish letters,
// zero and empty dates, decimals, prices in the base currency (which has a
// rate row of its own), in a currency with a rate and in one without,
// cards without stock rows, with a zero row, with rows that cancel out,
// ordered with no stock, services with a zero or negative row only, and
// of a record status that has no row.
TEST_F(GoodsShells, TheRegisterShowsWhatTheStatementReadingEveryEntryShowed)
{
    exec("DELETE FROM kursy_calc WHERE idnwaluty1 <> 0");
    exec("INSERT INTO kursy_calc (idnwaluty1, idnwaluty2, idn_tab_kurs, kurs) VALUES (1, 0, 0, 4.3215)");
    exec(QStringLiteral("DELETE FROM osoby WHERE GUID IN ('%1', '%2', '{P-SAM}')").arg(Sales, Board));
    exec(QStringLiteral("INSERT INTO osoby (GUID, nazwisko, rodzaj) VALUES ('%1', 'Dział \\'sprzedaży\\' #1', 0), "
                        "('%2', 'Zarząd 100%', 0), ('{P-SAM}', 'Sam Ąę', 1)")
             .arg(Sales, Board));
    const QString texts[] = {QStringLiteral("O'Brien"), QStringLiteral("Back\\slash"), QStringLiteral("Sto% _procent"),
                             QStringLiteral("Numer #1"), QStringLiteral("Żółć gęślą jaźń"), QString()};
    const QString groups[] = {QStringLiteral("ALL"), Sales, Board, QStringLiteral("{P-SAM}"), QStringLiteral("{NIKT}"),
                              QString()};
    const char *dates[] = {"NULL", "'0000-00-00'", "'2026-02-28'"};
    // Suppliers by their key, in other letter case, with a trailing blank,
    // none (an empty key, blanks), one that does not exist; the second price
    // class's pass also has a counterparty whose own key is empty.
    const QString suppliers[] = {QStringLiteral("{K-A}"), QStringLiteral("{k-b}"), QString(), QStringLiteral("{K-A} "),
                                 QStringLiteral("  "), QStringLiteral("{K-BRAK}"), QStringLiteral("{K-B}")};
    exec("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-A}', 'Dostawca \\'A\\'', 'A'), ('{K-B}', 'Żuraw "
         "100%', 'B')");
    for (int i = 0; i < 36; ++i) {
        const QString guid = QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0'));
        add(guid, QStringLiteral("symbol = %1, nazwa = %2, info = %3, ugrpGUID = %4, usluga = %5, cenazkpnet = %6, "
                                 "waga = %7, dataprodukcji = %8, dataSpec1 = %9, promocja_status = %10, "
                                 "dostawcaGUID = %11")
                      .arg(SqlTextLiteral(texts[i % 6] + QString::number(i)), SqlTextLiteral(texts[(i + 1) % 6]),
                           SqlTextLiteral(texts[(i + 2) % 6]), SqlTextLiteral(groups[i % 6]))
                      .arg(i % 7 == 0 ? 1 : 0)
                      .arg(i % 5 == 0 ? QStringLiteral("0") : QString::number(i * 1.375))
                      .arg(QString::number(i * 0.0125))
                      .arg(QLatin1String(dates[i % 3]), QLatin1String(dates[(i + 1) % 3]))
                      .arg(i % 8 == 6 ? 3 : i % 9 == 5 ? 99 : 1)
                      .arg(SqlTextLiteral(suppliers[i % 7])));
        if (i % 5 != 0)
            stock(guid, 1 + i % 2, (i % 4) - 1, i % 3 == 0 ? 2 : 0);
        // Rows of two warehouses that cancel out (a sum of 0 from rows that
        // are not), a row beside a zero one.
        if (i % 6 == 1 || i % 6 == 3)
            stock(guid, 3, i % 6 == 1 ? 1 - (i % 4) : 4);
        for (int klasa = 1; klasa <= 2; ++klasa)
            for (int waluta = 0; waluta <= 2; ++waluta)
                if ((i + klasa + waluta) % 3 != 0)
                    exec(QStringLiteral("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena, waznoscdo) VALUES "
                                        "('%1', 0, %2, %3, %4, '2030-12-31')")
                             .arg(guid)
                             .arg(klasa)
                             .arg(waluta)
                             .arg(QString::number(2.675 + i * 0.5 + waluta)));
    }
    Register reg(conn.get());
    for (const int klasa : {1, 2}) {
        if (klasa == 2)
            exec("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('', 'Bez klucza', 'Bez klucza')");
        for (const bool rights : {false, true}) {
            RegKelt()->WriteIntegerForYear(0, QStringLiteral("Domyslna_klasa_cen"), klasa, TowarySettingsPath);
            if (rights)
                clerk();
            else
                Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("jan")));
            for (const int mode : {tvmAktywne, tvmNaStanie, tvmNaStanieLubZamowione, tvmWycofane, tvmWszystkie,
                                   tvmNieNaStanie, tvmBezObrotu}) {
                SCOPED_TRACE(QStringLiteral("class %1, rights %2, mode %3").arg(klasa).arg(rights).arg(mode).toStdString());
                Trace.clear();
                reg.open(mode);
                const auto sent = std::find_if(Trace.crbegin(), Trace.crend(),
                                               [](const QString &s) { return s.trimmed().startsWith(QLatin1String("SELECT T.GUID")); });
                ASSERT_NE(sent, Trace.crend());
                const QString before = everyEntryStatement(*sent);
                ASSERT_NE(before, *sent);
                ASSERT_FALSE(before.contains(QLatin1String("SELECT N.GUID"))) << "a key set left unjudged";
                ASSERT_FALSE(before.contains(QLatin1String("towary_stan_wiersze"))) << "a key set left unjudged";
                TJSQLClientDataSet judge;
                judge.SetSQLConnection(conn.get());
                judge.SetCommandText(before);
                judge.Open();
                const QStringList shown = ShownRows(reg.cds), judged = ShownRows(judge);
                EXPECT_GT(shown.size(), rights ? 1 : 4) << "rows shown";
                EXPECT_EQ(shown.first(), judged.first()) << "fields";
                EXPECT_EQ(shown, judged);
                if (mode == tvmWszystkie && !rights) {
                    EXPECT_EQ(shown.filter(QStringLiteral("|Żuraw 100%|")).size(), 10) << "suppliers shown";
                    EXPECT_EQ(shown.filter(QStringLiteral("|Bez klucza|")).size(), klasa == 2 ? 10 : 0);
                }
            }
        }
    }
}

namespace {

// Steps of any mix against the price list and the current rates of the
// cards "{CX0}".."{CX4}": sale and purchase prices of three classes in four
// currencies (0 always with a rate, 1 to 3 gaining and losing theirs),
// validities equal, later, earlier and empty; inserts, upserts, replaces,
// moves of a price to another card, class, kind or currency, deletes, and
// rates added, dropped, moved to another currency or table and changed.
struct SalePriceSteps {
    explicit SalePriceSteps(unsigned seed) : rnd(seed) {}
    int pick(int n) { return int(rnd() % unsigned(n)); }
    QString card() { return QStringLiteral("{CX%1}").arg(pick(5)); }
    QString date()
    {
        static const char *dates[] = {"NULL", "'2026-01-01'", "'2030-12-31'", "'2031-06-30'"};
        return QLatin1String(dates[pick(4)]);
    }
    QString row()
    {
        return QStringLiteral("('%1', %2, %3, %4, %5, %6)")
            .arg(card())
            .arg(pick(5) == 0 ? 1 : 0)
            .arg(1 + pick(3))
            .arg(pick(4))
            .arg(1 + pick(200) * 0.25)
            .arg(date());
    }
    QString prices()
    {
        const QString insert = QStringLiteral("cennik (idntowr, czyzakup, klasa, waluta, cena, waznoscdo) VALUES ");
        QStringList rows;
        for (int i = 0, n = 1 + pick(4); i < n; ++i)
            rows << row();
        switch (pick(8)) {
        case 0: return QStringLiteral("REPLACE INTO ") + insert + rows.join(u',');
        case 1:
            return QStringLiteral("INSERT INTO ") + insert + rows.join(u',') +
                QStringLiteral(" ON DUPLICATE KEY UPDATE cena = VALUES(cena), waznoscdo = VALUES(waznoscdo)");
        case 2:
        case 3: return QStringLiteral("INSERT IGNORE INTO ") + insert + rows.join(u',');
        case 4:
        case 5: {
            const QString set = QStringList{QStringLiteral("waznoscdo = %1").arg(date()),
                                            QStringLiteral("cena = cena + 1"),
                                            QStringLiteral("waluta = %1").arg(pick(4)),
                                            QStringLiteral("klasa = %1").arg(1 + pick(3)),
                                            QStringLiteral("idntowr = '%1'").arg(card()),
                                            QStringLiteral("czyzakup = 1 - czyzakup")}[pick(6)];
            return QStringLiteral("UPDATE IGNORE cennik SET %1 WHERE idntowr = '%2' AND idn % 3 = %3")
                .arg(set, card())
                .arg(pick(3));
        }
        case 6:
            return QStringLiteral("DELETE FROM cennik WHERE idntowr = '%1' AND (klasa = %2 OR idn % 4 = 0)")
                .arg(card())
                .arg(1 + pick(3));
        default: return QStringLiteral("INSERT IGNORE INTO ") + insert + row();
        }
    }
    QString rates()
    {
        const int waluta = 1 + pick(3);
        switch (pick(5)) {
        case 0:
        case 1:
            return QStringLiteral("INSERT IGNORE INTO kursy_calc (idnwaluty1, idnwaluty2, idn_tab_kurs, kurs) VALUES "
                                  "(%1, 0, 0, 4.5)")
                .arg(waluta);
        case 2:
            return QStringLiteral("DELETE FROM kursy_calc WHERE idnwaluty1 = %1 AND idnwaluty2 = 0").arg(waluta);
        case 3:
            return QStringLiteral("UPDATE IGNORE kursy_calc SET %1 WHERE idnwaluty1 = %2")
                .arg(pick(2) ? QStringLiteral("idnwaluty1 = %1").arg(1 + pick(3))
                             : QStringLiteral("idn_tab_kurs = 1 - idn_tab_kurs"))
                .arg(waluta);
        default: return QStringLiteral("UPDATE kursy_calc SET kurs = kurs + 1 WHERE idnwaluty1 = %1").arg(waluta);
        }
    }
    QString step() { return pick(8) == 0 ? rates() : prices(); }

    std::mt19937 rnd;
};

// Every card and class of the cards "{CX...}", each with its kept sale price
// (towary_ceny) or, rebuilt, with the price a subquery finds in the price
// list: of the currencies with a rate of the default table in the base
// currency, the latest validity (an empty one the oldest), the lower
// currency on a tie. One line each; the server judges.
QString salePricesQuery(bool rebuilt)
{
    const QString pairs = QStringLiteral(
        "(SELECT idntowr, klasa FROM cennik WHERE idntowr LIKE '{CX%' AND czyzakup = 0 UNION SELECT idntowr, klasa "
        "FROM towary_ceny WHERE idntowr LIKE '{CX%') P");
    if (rebuilt)
        return QStringLiteral(
                   "SELECT GROUP_CONCAT(CONCAT_WS('|', P.idntowr, P.klasa, IFNULL((SELECT CONCAT_WS('|', C.waluta, "
                   "C.cena, IFNULL(C.waznoscdo, '-')) FROM cennik C JOIN kursy_calc ku ON ku.idn_tab_kurs = 0 AND "
                   "ku.idnwaluty2 = 0 AND ku.idnwaluty1 = C.waluta WHERE C.idntowr = P.idntowr AND C.czyzakup = 0 "
                   "AND C.klasa = P.klasa ORDER BY C.waznoscdo DESC, C.waluta LIMIT 1), '-')) ORDER BY P.idntowr, "
                   "P.klasa SEPARATOR '\\n') FROM ") +
            pairs;
    return QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', P.idntowr, P.klasa, IFNULL(CONCAT_WS('|', K.waluta, "
                          "K.cena, IFNULL(K.waznoscdo, '-')), '-')) ORDER BY P.idntowr, P.klasa SEPARATOR '\\n') FROM ") +
        pairs + QStringLiteral(" LEFT JOIN towary_ceny K ON K.idntowr = P.idntowr AND K.klasa = P.klasa");
}

// Runs a step's statements: rolled back (mode 0), in the XA branch `xid`
// (mode 1), else each alone.
void runSteps(TSQLConnection &c, const QStringList &sqls, int mode, const QString &xid)
{
    if (mode == 0)
        c.ExecuteDirect(QStringLiteral("START TRANSACTION"));
    else if (mode == 1)
        c.ExecuteDirect(QStringLiteral("XA START %1").arg(xid));
    for (const QString &sql : sqls)
        c.ExecuteDirect(sql);
    if (mode == 0)
        c.ExecuteDirect(QStringLiteral("ROLLBACK"));
    else if (mode == 1)
        for (const char *end : {"XA END %1", "XA PREPARE %1", "XA COMMIT %1"})
            c.ExecuteDirect(QString::fromLatin1(end).arg(xid));
}

// Four stations writing random steps at once, each round of one to three
// steps in a transaction whose snapshot is read first from `table` (its view
// older than what the others commit), one in six rolled back. A deadlock
// the server ends is tried again, as a station would. The stations that
// failed.
template <class Steps>
int runStations(const QStringList &params, int rounds, const QString &table)
{
    std::atomic<int> failures = 0;
    std::mutex reasonsMutex;
    QStringList reasons;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            try {
                TSQLConnection c;
                c.SetParams(params);
                c.Open();
                Steps steps(1160 + t);
                for (int i = 0; i < rounds; ++i) {
                    QStringList sqls;
                    for (int n = 1 + steps.pick(3); n > 0; --n)
                        sqls << steps.step();
                    const bool rollBack = steps.pick(6) == 0;
                    for (int attempt = 0;; ++attempt) {
                        try {
                            c.ExecuteDirect(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT"));
                            c.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM ") + table);
                            for (const QString &sql : sqls)
                                c.ExecuteDirect(sql);
                            c.ExecuteDirect(rollBack ? QStringLiteral("ROLLBACK") : QStringLiteral("COMMIT"));
                            break;
                        } catch (const std::exception &) {
                            c.ExecuteDirect(QStringLiteral("ROLLBACK"));
                            if (attempt >= 30)
                                throw;
                        }
                    }
                }
            } catch (const std::exception &e) {
                ++failures;
                const std::lock_guard<std::mutex> lock(reasonsMutex);
                reasons << QString::fromUtf8(e.what());
            }
        });
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(reasons.join(u'\n'), QString()) << "what stopped a station";
    return failures;
}

}   // namespace
// The kept sale prices equal a rebuild from the price list after every step
// of any mix, each on its own, in a transaction rolled back or in an XA
// transaction, written by a session holding temporary tables of the kept
// prices' and the rates' names (one with a rate of every currency).
// A filter leaving a few cards of a large register reads each supplier's
// and group's name once for the statement, not the cards' whole index of
// suppliers or groups again for every card shown: 200 cards of 20 000,
// three quarters of them of one supplier and group, the rest each of its
// own (5 000 suppliers and groups). The server's own count of the rows and
// index entries it read follows the suppliers and groups (about 100 000
// here); with the names read anew for every card shown it was 6 000 000.
TEST_F(GoodsShells, AFilterLeavingFewCardsReadsTheSuppliersAndGroupsOnce)
{
    exec("DELETE FROM osoby WHERE GUID LIKE '{FG-%'");
    exec("INSERT INTO kontrah (GUID, symbol, nazwa) SELECT CONCAT('{FD-', seq, '}'), CONCAT('DOST', seq), 'Dostawca' "
         "FROM seq_1_to_5000");
    exec("INSERT INTO osoby (GUID, nazwisko, rodzaj) SELECT CONCAT('{FG-', seq, '}'), CONCAT('Grupa ', seq), 0 FROM "
         "seq_1_to_5000");
    exec("INSERT INTO TowrNg (GUID, symbol, nazwa, dostawcaGUID, ugrpGUID) SELECT CONCAT('{FT-', seq, '}'), "
         "CONCAT('FT', seq), 'Towar', CONCAT('{FD-', IF(seq <= 15000, 1, seq - 15000), '}'), "
         "CONCAT('{FG-', IF(seq <= 15000, 1, seq - 15000), '}') FROM seq_1_to_20000");
    exec("ANALYZE TABLE TowrNg, kontrah, osoby");
    // The first 200 cards by key (a cluster's node steps the keys by the
    // number of nodes).
    auto span = conn->ExecuteQuery(
        QStringLiteral("SELECT MIN(idn), MAX(idn) FROM (SELECT idn FROM TowrNg ORDER BY idn LIMIT 200) f"));
    TTowaryStatementParts parts;
    parts.ViewMode = tvmWszystkie;
    const QString sql = AddSQLWhere(
        TowaryStatement(parts),
        QStringLiteral("T.idn BETWEEN %1 AND %2").arg(span->Value(0, 0).ToInt()).arg(span->Value(0, 1).ToInt()), oaAND);
    const auto readsSoFar = [this] {
        auto r = conn->ExecuteQuery(QStringLiteral("SHOW SESSION STATUS LIKE 'Handler_read%'"));
        qint64 n = 0;
        for (int i = 0; i < r->RowCount(); ++i)
            n += r->Value(i, 1).ToInt64();
        return n;
    };
    const qint64 before = readsSoFar();
    auto rows = conn->ExecuteQuery(sql);
    const qint64 reads = readsSoFar() - before;
    ASSERT_EQ(rows->RowCount(), 200);
    const int supplier = rows->IndexOf(QStringLiteral("NazwaDostawcy"));
    const int group = rows->IndexOf(QStringLiteral("GrupaDostep"));
    for (int i = 0; i < rows->RowCount(); ++i) {
        EXPECT_EQ(VarToStr(rows->Value(i, supplier)), QStringLiteral("DOST1"));
        EXPECT_EQ(VarToStr(rows->Value(i, group)), QStringLiteral("Grupa 1"));
    }
    EXPECT_LT(reads, 400000) << "rows and index entries read";
    exec("DELETE FROM osoby WHERE GUID LIKE '{FG-%'");
}

TEST_F(GoodsShells, KeptSalePricesEqualARebuildAfterAnyMixOfChanges)
{
    exec("DELETE FROM kursy_calc WHERE idnwaluty1 <> 0");
    exec("INSERT INTO kursy_calc (idnwaluty1, idnwaluty2, idn_tab_kurs, kurs) VALUES (1, 0, 0, 4.25)");
    auto session = [&] {
        auto c = std::make_unique<TSQLConnection>();
        c->SetParams(conn->Params());
        c->Open();
        c->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE towary_ceny (idntowr VARCHAR(38), klasa INT, waluta "
                                        "INT, cena DOUBLE, waznoscdo DATE)"));
        return c;
    };
    const auto w = session();
    const auto x = session();
    x->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE kursy_calc (idn_tab_kurs INT, idnwaluty2 INT, idnwaluty1 "
                                    "INT, kurs DOUBLE)"));
    x->ExecuteDirect(QStringLiteral("INSERT INTO kursy_calc VALUES (0, 0, 0, 1), (0, 0, 1, 1), (0, 0, 2, 1), (0, 0, 3, 1)"));
    SalePriceSteps steps(116);
    const QString xid = QStringLiteral("'tw%1'").arg(QCoreApplication::applicationPid());
    for (int i = 0; i < 200; ++i) {
        const int mode = steps.pick(10);   // 0: rolled back, 1: XA, 2: by the session with a rate table, else alone
        QStringList sqls;
        for (int n = mode < 2 ? 1 + steps.pick(3) : 1; n > 0; --n)
            sqls << (mode == 2 ? steps.prices() : steps.step());
        SCOPED_TRACE(QStringLiteral("step %1 (%2): %3").arg(i).arg(mode).arg(sqls.join(u';')).toStdString());
        TSQLConnection &c = mode == 2 ? *x : *w;
        runSteps(c, sqls, mode, xid);
        ASSERT_EQ(probe(salePricesQuery(false)), probe(salePricesQuery(true)));
    }
    EXPECT_FALSE(probe(salePricesQuery(false)).isEmpty());
    // The sessions' own tables of those names got nothing.
    EXPECT_EQ(VarToStr(w->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM towary_ceny"))->Value(0, 0)),
              QStringLiteral("0"));
    EXPECT_EQ(VarToStr(x->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM towary_ceny"))->Value(0, 0)),
              QStringLiteral("0"));
    // The load's rebuild of every row finds the same prices.
    const QString kept = probe(salePricesQuery(false));
    exec("CALL _towary_ceny_waluta(NULL)");
    EXPECT_EQ(probe(salePricesQuery(false)), kept);
}

// Stations writing prices and rates of the same cards at once, in
// transactions that read before they write (their view older than what the
// others commit), some rolled back: the kept prices equal a rebuild after
// them. A deadlock the server ends is tried again, as a station would.
TEST_F(GoodsShells, KeptSalePricesStayRightUnderConcurrentWriters)
{
    exec("DELETE FROM kursy_calc WHERE idnwaluty1 <> 0");
    exec("INSERT INTO kursy_calc (idnwaluty1, idnwaluty2, idn_tab_kurs, kurs) VALUES (1, 0, 0, 4.25)");
    ASSERT_EQ(runStations<SalePriceSteps>(conn->Params(), 25, QStringLiteral("cennik")), 0);
    EXPECT_FALSE(probe(salePricesQuery(false)).isEmpty());
    EXPECT_EQ(probe(salePricesQuery(false)), probe(salePricesQuery(true)));
}

namespace {

// Steps of any mix against the stock rows and the cards "{SX0}".."{SX4}":
// rows inserted alone and several at once (plain, ignoring duplicates,
// upserting, replacing), moved to another card (one that exists or not) or
// warehouse, their quantities changed, deleted one or several at once; cards
// added (also over stock rows that name them already), deleted and given
// another key.
struct StockRowSteps {
    explicit StockRowSteps(unsigned seed) : rnd(seed) {}
    int pick(int n) { return int(rnd() % unsigned(n)); }
    QString card() { return QStringLiteral("{SX%1}").arg(pick(5)); }
    QString row() { return QStringLiteral("('%1', %2, %3)").arg(card()).arg(1 + pick(3)).arg(pick(5) - 2); }
    QString step()
    {
        const QString insert = QStringLiteral("TowrPo (IdnTowr, Magazyn, ilosc) VALUES ");
        QStringList rows;
        for (int i = 0, n = 1 + pick(3); i < n; ++i)
            rows << row();
        switch (pick(12)) {
        case 0: return QStringLiteral("INSERT IGNORE INTO ") + insert + rows.join(u',');
        case 1:
            return QStringLiteral("INSERT INTO ") + insert + rows.join(u',') +
                QStringLiteral(" ON DUPLICATE KEY UPDATE ilosc = ilosc + 1");
        case 2: return QStringLiteral("REPLACE INTO ") + insert + rows.join(u',');
        case 3:
            return QStringLiteral("UPDATE IGNORE TowrPo SET IdnTowr = '%1' WHERE IdnTowr = '%2'").arg(card(), card());
        case 4:
            return QStringLiteral("UPDATE IGNORE TowrPo SET Magazyn = %1, ilosc = ilosc - 1 WHERE IdnTowr = '%2'")
                .arg(1 + pick(3))
                .arg(card());
        case 5: return QStringLiteral("UPDATE TowrPo SET ilosc = ilosc + 2 WHERE Magazyn = %1").arg(1 + pick(3));
        case 6:
            return QStringLiteral("DELETE FROM TowrPo WHERE IdnTowr = '%1' AND Magazyn = %2").arg(card()).arg(1 + pick(3));
        case 7: return QStringLiteral("DELETE FROM TowrPo WHERE Magazyn = %1 AND ilosc < 0").arg(1 + pick(3));
        case 8: return QStringLiteral("INSERT IGNORE INTO TowrNg (GUID, symbol) VALUES ('%1', 'S')").arg(card());
        case 9: return QStringLiteral("DELETE FROM TowrNg WHERE GUID = '%1'").arg(card());
        case 10:
            return QStringLiteral("UPDATE IGNORE TowrNg SET GUID = '%1' WHERE GUID = '%2'").arg(card(), card());
        default: return QStringLiteral("INSERT IGNORE INTO ") + insert + row();
        }
    }

    std::mt19937 rnd;
};

// Every card "{SX...}" and every such key its stock rows name, with the
// kept count of its stock rows (a count of 0 of a key that is no card may
// stay, nothing shows it) or, counted again, the rows the stock table holds.
QString stockRowCountsQuery(bool counted)
{
    if (counted)
        return QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('=', k, n) ORDER BY k) FROM (SELECT k, SUM(n) AS n FROM (SELECT GUID AS k, "
            "0 AS n FROM TowrNg WHERE GUID LIKE '{SX%' UNION ALL SELECT IdnTowr, 1 FROM TowrPo WHERE IdnTowr LIKE "
            "'{SX%') x GROUP BY k) y");
    return QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('=', idntowr, wiersze) ORDER BY idntowr) FROM "
                          "towary_stan_wiersze W WHERE idntowr LIKE '{SX%' AND (wiersze <> 0 OR EXISTS (SELECT 1 "
                          "FROM TowrNg N WHERE N.GUID = W.idntowr))");
}

}   // namespace

// The kept counts of stock rows equal a recount after every step of any
// mix, each on its own, in a transaction rolled back or in an XA
// transaction, some written by a session holding a temporary table of the
// counts' name (which gets nothing).
TEST_F(GoodsShells, KeptStockRowCountsEqualARecountAfterAnyMixOfChanges)
{
    auto other = std::make_unique<TSQLConnection>();
    other->SetParams(conn->Params());
    other->Open();
    other->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE towary_stan_wiersze (idntowr VARCHAR(38), wiersze INT)"));
    StockRowSteps steps(116);
    const QString xid = QStringLiteral("'sw%1'").arg(QCoreApplication::applicationPid());
    for (int i = 0; i < 300; ++i) {
        const int mode = steps.pick(10);   // 0: rolled back, 1: XA, 2: by the other session, else alone
        QStringList sqls;
        for (int n = mode < 2 ? 1 + steps.pick(3) : 1; n > 0; --n)
            sqls << steps.step();
        SCOPED_TRACE(QStringLiteral("step %1 (%2): %3").arg(i).arg(mode).arg(sqls.join(u';')).toStdString());
        TSQLConnection &c = mode == 2 ? *other : *conn;
        runSteps(c, sqls, mode, xid);
        ASSERT_EQ(probe(stockRowCountsQuery(false)), probe(stockRowCountsQuery(true)));
    }
    EXPECT_TRUE(probe(stockRowCountsQuery(true)).contains(QLatin1String("=2")));
    EXPECT_EQ(VarToStr(other->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM towary_stan_wiersze"))->Value(0, 0)),
              QStringLiteral("0"));
}

// Stations inserting, moving and deleting the stock rows and cards of the
// same keys at once, in transactions that read before they write (their
// view older than what the others commit), some rolled back: the kept
// counts equal a recount after them. A deadlock the server ends is tried
// again, as a station would.
TEST_F(GoodsShells, KeptStockRowCountsStayRightUnderConcurrentWriters)
{
    ASSERT_EQ(runStations<StockRowSteps>(conn->Params(), 40, QStringLiteral("TowrPo")), 0);
    EXPECT_FALSE(probe(stockRowCountsQuery(true)).isEmpty());
    EXPECT_EQ(probe(stockRowCountsQuery(false)), probe(stockRowCountsQuery(true)));
}

TEST_F(GoodsShells, WarehouseFilterLimitsTheStockRowsOfTheStockViews)
{
    add(QStringLiteral("IN-1"));
    stock(QStringLiteral("IN-1"), 1, 4);
    add(QStringLiteral("IN-2"));
    stock(QStringLiteral("IN-2"), 2, 4);
    TTowaryStatementParts parts;
    parts.ViewMode = tvmNaStanie;
    parts.StockCondition = QStringLiteral("P.magazyn IN (2)");
    EXPECT_EQ(guids(TowaryStatement(parts)), (QStringList{"IN-2"}));
    parts.StockCondition.clear();
    EXPECT_EQ(guids(TowaryStatement(parts)), (QStringList{"IN-1", "IN-2"}));
}

TEST_F(GoodsShells, CardWithoutAUnitIsNeverSaved)
{
    setting("KontrolaPowtorzeniaSymboluTowarowego", false);
    Card card(conn.get());
    ASSERT_TRUE(card.insert());
    card.set("symbol", QStringLiteral("BEZ-JM"));
    card.set("jednostka", 0);
    card.shell.Post();
    EXPECT_NE(card.shell.ApplyChanges(-1), 0);
    EXPECT_FALSE(card.shell.ApplySucceeded);
    EXPECT_TRUE(messages().join(u'\n').contains(TowarNoUnitMessage));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM TowrNg")), QStringLiteral("0"));
}

TEST_F(GoodsShells, NewCardTakesItsDefaults)
{
    LoggedUgrpGUID() = Sales;
    Card card(conn.get());
    ASSERT_TRUE(card.insert());
    EXPECT_FALSE(card.shell.FieldByName(QStringLiteral("GUID"))->AsString().isEmpty());
    EXPECT_EQ(card.shell.FieldByName(QStringLiteral("idnuser"))->AsString(), QStringLiteral("jan"));
    EXPECT_EQ(card.shell.FieldByName(QStringLiteral("ugrpGUID"))->AsString(), Sales);
    EXPECT_EQ(card.shell.FieldByName(QStringLiteral("status_www"))->AsInteger(), 1);
    EXPECT_EQ(card.shell.FieldByName(QStringLiteral("usluga"))->AsInteger(), 0);
    EXPECT_FALSE(card.shell.FieldByName(QStringLiteral("data_zalozenia"))->IsNull());
    card.set("symbol", QStringLiteral("NOWY"));
    card.shell.Post();
    EXPECT_EQ(card.shell.ApplyChanges(-1), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(jednostka, '/', przelicznik_l, '/', promocja_status) FROM TowrNg "
                                   "WHERE symbol = 'NOWY'")),
              QStringLiteral("1/1/1"));
    LoggedUgrpGUID() = QStringLiteral("ALL");
}

TEST_F(GoodsShells, RepeatedSymbolIsAskedAboutOrRefused)
{
    add(QStringLiteral("OLD"), QStringLiteral("symbol = 'SYM-1', nazwa = 'Stary|towar'"));
    Card card(conn.get());
    ASSERT_TRUE(card.insert());
    card.set("symbol", QStringLiteral("SYM-1"));
    card.shell.Post();
    // No answered: the question's default, nothing saved.
    EXPECT_NE(card.shell.ApplyChanges(-1), 0);
    ASSERT_EQ(questions().size(), 1);
    ASSERT_EQ(services.Screen->QuestionDefaults.size(), 1u);
    EXPECT_FALSE(services.Screen->QuestionDefaults.front()) << "No is the question's default";
    EXPECT_TRUE(questions().first().contains(QStringLiteral("Istnieje towar o podanym symbolu: \"SYM-1\"\nDane "
                                                            "karty...\nSymbol: SYM-1 Nazwa: Stary\ntowar\n\n"
                                                            "Czy napewno chcesz zapisać? ")));
    services.Screen->Answers = {true};
    EXPECT_EQ(card.shell.ApplyChanges(-1), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM TowrNg WHERE symbol = 'SYM-1'")), QStringLiteral("2"));

    setting("towr_blokada_powtorzenia_symbolu", true, QString());
    Card second(conn.get());
    ASSERT_TRUE(second.insert());
    second.set("symbol", QStringLiteral("sym-1"));
    second.shell.Post();
    EXPECT_NE(second.shell.ApplyChanges(-1), 0);
    EXPECT_TRUE(second.shell.RefusedApply());
    EXPECT_TRUE(messages().join(u'\n').contains(
        QStringLiteral("Istnieje towar o podanym symbolu \"sym-1\"\nBrak pozwolenia na zapis!")));
    // A deleted card repeats nothing.
    exec("UPDATE TowrNg SET deleted = 1");
    EXPECT_EQ(second.shell.ApplyChanges(-1), 0);
}

TEST_F(GoodsShells, SymbolsAnAttackerTypesAreFoundExactlyWhenTheServerFindsThemEqual)
{
    const QStringList symbols{
        QStringLiteral("O'Brien"),  QStringLiteral("say \"hi\""), QStringLiteral("back\\slash"),
        QStringLiteral("ends\\"),   QStringLiteral("100%"),       QStringLiteral("a_b"),
        QStringLiteral("ab"),       QStringLiteral("A_B"),        QStringLiteral("100"),
        QStringLiteral("ĄĆĘ-żółw"), QStringLiteral("x' OR '1'='1"), QStringLiteral("trailing  "),
    };
    QStringEncoder cp1250("windows-1250");
    for (int i = 0; i < symbols.size(); ++i) {
        const QByteArray bytes = cp1250.encode(symbols[i]);
        exec(QStringLiteral("INSERT INTO TowrNg SET GUID = 'S%1', symbol = _cp1250 X'%2'")
                 .arg(i)
                 .arg(QString::fromLatin1(bytes.toHex())));
    }
    for (int i = 0; i < symbols.size(); ++i) {
        SCOPED_TRACE(symbols[i].toStdString());
        const QByteArray bytes = cp1250.encode(symbols[i]);
        const QString judged = probe(QStringLiteral("SELECT COUNT(*) FROM TowrNg WHERE GUID <> 'NEW' AND symbol = "
                                                    "_cp1250 X'%1' AND deleted = 0")
                                         .arg(QString::fromLatin1(bytes.toHex())));
        EXPECT_EQ(QString::number(FindTowarSymbolRepeat(QStringLiteral("NEW"), symbols[i]).Count), judged);
        EXPECT_EQ(FindTowarSymbolRepeat(QStringLiteral("S%1").arg(i), symbols[i]).Count, judged.toInt() - 1);
    }
    // Saved through the card and found as they were typed.
    setting("KontrolaPowtorzeniaSymboluTowarowego", false);
    Card card(conn.get());
    ASSERT_TRUE(card.insert());
    card.set("symbol", QStringLiteral("ends\\"));
    card.set("nazwa", QStringLiteral("50% \"rabatu\" O'Reilly_"));
    card.shell.Post();
    EXPECT_EQ(card.shell.ApplyChanges(-1), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT nazwa FROM TowrNg WHERE symbol = 'ends\\\\' AND nazwa LIKE '50%%'")),
              QStringLiteral("50% \"rabatu\" O'Reilly_"));
}

TEST_F(GoodsShells, PrintedSymbolComesFromTheCardOrTheOffer)
{
    add(QStringLiteral("T1"), QStringLiteral("symbol = 'KARTA', nazwa = 'Nazwa karty', symbolproducenta = 'PROD', "
                                             "symboludost = 'DOST', NazwaUProducenta = ''"));
    exec("INSERT INTO kontrah (GUID, symbol, grupaGUID) VALUES ('K1', 'K1', 'GRP'), ('K2', 'K2', ''), "
         "('GRP', 'GRP', '')");
    exec("INSERT INTO oferty (idntowr, kontrGUID, Symbol, Nazwa, symbole_alternatywne) VALUES "
         "('T1', 'GRP', 'G-SYM', 'Nazwa grupy', ''), ('T1', 'K2', 'K2-SYM', 'Nazwa K2', 'ALT1\nALT2 ALT3')");
    const struct {
        const char *name;
        int type;
        const char *kontr;
        bool found;
        const char *symbol, *nazwa;
    } cases[] = {
        {"the card", tstKarta, "K1", true, "KARTA", "Nazwa karty"},
        {"producer's, name of the card", tstProducent, "K1", true, "PROD", "Nazwa karty"},
        {"supplier's", tstProducent2, "K1", true, "DOST", "Nazwa karty"},
        {"the group's offer", tstKontrahent, "K1", true, "G-SYM", "Nazwa grupy"},
        {"its own offer", tstKontrahent, "K2", true, "K2-SYM", "Nazwa K2"},
        {"neither", tstKontrahent, "NONE", false, "mine", "my name"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString symbol = QStringLiteral("mine"), nazwa = QStringLiteral("my name");
        EXPECT_EQ(TShellTowary::GetTowarSymbolNazwa(c.type, QStringLiteral("T1"), QString::fromLatin1(c.kontr),
                                                    QString(), symbol, nazwa),
                  c.found);
        EXPECT_EQ(symbol, QString::fromLatin1(c.symbol));
        EXPECT_EQ(nazwa, QString::fromLatin1(c.nazwa));
    }
    // The alternative symbols are offered; the chosen one is printed.
    services.Screen->Values = {Variant(1)};
    QString symbol, nazwa;
    EXPECT_TRUE(TShellTowary::GetTowarSymbolNazwa(tstAlternatywny, QStringLiteral("T1"), QStringLiteral("K2"),
                                                  QString(), symbol, nazwa));
    EXPECT_EQ(symbol, QStringLiteral("ALT2"));
}

TEST_F(GoodsShells, DataModuleMakesItsShellsAndTheGroupingList)
{
    add(QStringLiteral("GRP"), QStringLiteral("czygrupa = 1, nazwa = 'Grupa'"));
    add(QStringLiteral("ONE"));
    TDTowary module;
    ASSERT_NE(module.ShellTowary, nullptr);
    EXPECT_EQ(ShellClassName(module.ShlTowaryGrupujace), ShlTowaryGrupujaceClass);
    module.cdsTowaryGrupujace->SetSQLConnection(conn.get());
    module.ShlTowaryGrupujace->RefreshCycle(false);
    ASSERT_EQ(module.cdsTowaryGrupujace->RecordCount(), 1);
    EXPECT_EQ(module.cdsTowaryGrupujace->FieldByName(QStringLiteral("GUID"))->AsString(), QStringLiteral("GRP"));
    EXPECT_EQ(module.ShellTowary->GetTableName(), QStringLiteral("TowrNg"));
}

// The module's register shows its first rows at once and reads the rest in
// the background; read whole it holds every card an open at once gives.
TEST_F(GoodsShells, TheRegisterShowsItsFirstRowsWhileTheRestStreams)
{
    exec("INSERT INTO TowrNg (GUID, symbol, nazwa) SELECT CONCAT('{S', seq, '}'), CONCAT('S', seq), CONCAT('Towar ', "
         "seq) FROM seq_1_to_3000");
    TDTowary module(nullptr);
    module.cdsTowary->SetSQLConnection(conn.get());
    TShellTowary *shell = module.ShellTowary;
    shell->OpenIfClosed(false);
    auto *rows = module.cdsTowary;
    ASSERT_TRUE(rows->Fetching());
    EXPECT_EQ(rows->RecordCount(), TClientDataSet::FirstBackgroundRows);
    QElapsedTimer clock;
    clock.start();
    while (rows->Fetching() && clock.elapsed() < 60000)
        QCoreApplication::processEvents();
    EXPECT_EQ(rows->RecordCount(), 3000);
    shell->BackgroundFetch = false;
    shell->Close();
    shell->OpenIfClosed(false);
    EXPECT_EQ(rows->RecordCount(), 3000);
}

TEST_F(GoodsShells, RegisterNodeOpensTheActiveCardsInTheBrowseWindow)
{
    add(QStringLiteral("{W-1}"), QStringLiteral("symbol = 'MLEKO', nazwa = 'Mleko 3,2% 1 l', usluga = 0"));
    add(QStringLiteral("{W-2}"), QStringLiteral("symbol = 'TRANSPORT', nazwa = 'Transport za km', usluga = 1"));
    add(QStringLiteral("{W-3}"), QStringLiteral("symbol = 'WYCOF', nazwa = 'Wycofany', promocja_status = 3"));
    // Without the goods data module the node has no place.
    RegisterGoodsRegisterPlace();
    EXPECT_EQ(GoodsRegisterPlace(), nullptr);
    EXPECT_EQ(TPlaceDispatcher::PlaceWindows().count(GoodsRegisterSysId), 0u);

    auto *module = static_cast<TDTowary *>(
        ApplicationModules().Adopt(std::make_unique<TDTowary>(), QStringLiteral("DTowary")));
    module->cdsTowary->SetSQLConnection(conn.get());
    RegisterGoodsRegisterPlace();
    const auto release = qScopeGuard([] {
        ReleaseGoodsRegisterPlace();
        ApplicationModules().DestroyAll();
    });
    ASSERT_NE(GoodsRegisterPlace(), nullptr);
    // The register edits through the goods card and deletes through its window.
    EXPECT_FALSE(GoodsRegisterPlace()->ReadOnly);
    EXPECT_TRUE(GoodsRegisterPlace()->CanDelete());
    EXPECT_EQ(GoodsRegisterPlace()->GetEditShell(), module->ShellETowary);
    // The node's window is made inside the main window.
    EXPECT_EQ(TPlaceDispatcher::PlaceWindows().count(GoodsRegisterSysId), 1u);
    TShellTowary *shell = module->ShellTowary;
    shell->OpenIfClosed(false);
    EXPECT_EQ(module->cdsTowary->RecordCount(), 2);
    std::unique_ptr<TFDBChild> window(CreateBrowseWindow(
        GoodsRegisterSysId, shell->GetDataSet(), [] { return new TFDBCSlowniki(GoodsRegisterPlace()); },
        TFDBChild::bmClose, true, shell));
    window->setWindowTitle(GoodsRegisterPlace()->Caption());
    window->resize(900, 400);
    window->show();
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("goods_register.png")));
    EXPECT_TRUE(SaveLargePicture(window.get(), QStringLiteral("goods_register_large.png")));
}
