// The positions form of the edit copy against the real server: the bulk
// actions act on the positions the user ticked (the ticks reach the copy
// before the call), the values and totals the form shows are what the
// server stores over generated cases, the goods search takes typed text as
// a parameter, instances join a position only through the server's check,
// closing drops positions without goods; and the routines as a hostile
// station holding the program's account would call them.

#include "EditCopyServerFixture.h"
#include "RecordingWork.h"

#include "trade/documents/OPNGInfo.h"
#include "trade/editors/C_OpngE.h"
#include "trade/editors/D_OpngE.h"
#include "trade/editors/OppoEActions.h"
#include "trade/editors/windows/E_OppoE.h"
#include "trade/editors/windows/E_PoGoodsSearch.h"
#include "trade/editors/windows/E_SelTowrInst.h"
#include "trade/editors/windows/E_OpngE.h"
#include "trade/editors/windows/OppoELayout.h"

#include "goods/towary/windows/FGL_TowrPo.h"

#include "support/FakeServices.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/ServerReads.h"
#include "support/WindowFit.h"

#include "stored/JProfile.h"
#include "collector/CollectorEvid.h"

#include "grids/JDBGrid.h"
#include "ui/Button.h"

#include "appmodules/ModuleClasses.h"
#include "calc/FixedPointMoney.h"
#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QApplication>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

const QString PfEwa = QStringLiteral("{00000000-0000-0000-0000-0000000006E1}");
const QString PfJan = QStringLiteral("{00000000-0000-0000-0000-0000000006A1}");
const QString PfBuyer = QStringLiteral("{00000000-0000-0000-0000-0000000006C1}");
const QString PfMilk = QStringLiteral("{00000000-0000-0000-0000-0000000006F1}");
const QString PfBread = QStringLiteral("{00000000-0000-0000-0000-0000000006F2}");
const QString PfDrill = QStringLiteral("{00000000-0000-0000-0000-0000000006F3}");
const QString PfDrill2 = QStringLiteral("{00000000-0000-0000-0000-0000000006F4}");
const QString PfDrillA = QStringLiteral("{00000000-0000-0000-0000-0000000006D1}");
const QString PfDrillB = QStringLiteral("{00000000-0000-0000-0000-0000000006D2}");
const QString PfSubst = QStringLiteral("{00000000-0000-0000-0000-0000000006D3}");

class EditCopyPositionsForm : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES ('%1', 'KUPIEC', "
                                            "'Kupiec sp. z o.o.', '5260001246')")
                                 .arg(PfBuyer));
        // Milk at 23 % (id 15), bread at 8 % (id 16); drills with instances.
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat, kod_kreskowy) VALUES "
                           "('%1', 'MLEKO', 'Mleko', 15, '5900000000011'), ('%2', 'CHLEB', 'Chleb', 16, ''), "
                           "('%3', 'WIERTARKA', 'Wiertarka', 15, ''), ('%4', 'WIERT_2', 'Wiertarka 2', 15, ''), "
                           "('{00000000-0000-0000-0000-0000000006F5}', '100%_PROC', 'Sok 100%', 15, '')")
                .arg(PfMilk, PfBread, PfDrill, PfDrill2));
        admin->ExecuteDirect(
            QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')"));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 1000), "
                                            "('%2', 1, 1000), ('%3', 1, 10), ('%4', 1, 10)")
                                 .arg(PfMilk, PfBread, PfDrill, PfDrill2));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO towrng_instancje (guid, idntowr, opis, kod_kreskowy, magazyn) "
                                            "VALUES ('%1', '%2', 'Wiertarka A', 'W-A', 1), ('%3', '%2', 'Wiertarka B', "
                                            "'W-B', -1), ('%4', '%5', 'Wiertarka 2 A', 'W2-A', 1)")
                                 .arg(PfDrillA, PfDrill, PfDrillB, PfSubst, PfDrill2));
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO zamienniki (idntowr, idntowr2) VALUES ('%1', '%2')").arg(PfDrill, PfDrill2));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO katcols (typ, colnr, klucz, valuex, descr) VALUES (1, 3, 7, "
                                            "'Nabiał', 'Produkty mleczne'), (0, 1, 4, 'Hurt', 'Odbiorca hurtowy')"));
    }
    void SetUp() override
    {
        st = LoggedOn(PfEwa, QStringLiteral("ewa"));
        work = std::make_shared<RecordingWork>();
        work->SetConnectionIfSQL(st.conn.get());
        Services::Install<IConnectSupport>(work);
        ApplicationModules().Adopt(std::make_unique<TDOpngE>(), QStringLiteral("DOpngE"));
    }
    void TearDown() override
    {
        ApplicationModules().DestroyAll();
        Services::Install<IConnectSupport>(nullptr);
    }

    // A new invoice copy with positions (goods, quantity, net price, discount).
    QString newInvoice(Station &s,
                       const std::vector<std::tuple<QString, const char *, const char *, const char *>> &rows)
    {
        const QString g = NewGuid();
        s->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', 'ewa', '', '')").arg(g));
        s->ExecuteDirect(
            QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, -1, 'ewa', '', '', 0, "
                           "'', '', '')")
                .arg(g, PfBuyer));
        for (const auto &[goods, ilosc, cena, rabat] : rows)
            addPosition(s, g, goods, ilosc, cena, rabat);
        return g;
    }
    QString addPosition(Station &s, const QString &g, const QString &goods, const char *ilosc, const char *cena,
                        const char *rabat)
    {
        s->ExecuteDirect(QStringLiteral("SET @GUID = ''"));
        const QString pos = Value(*s,
                                  QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '%2', '1', '0', "
                                                 "'', '', '', '')")
                                      .arg(g, goods));
        s->ExecuteDirect(
            QStringLiteral("UPDATE oppo_e SET ilosc = %1, cenanet = %2, rabat = %3, Rodzaj_Przeliczenia = 0 "
                           "WHERE GUID = '%4'")
                .arg(QLatin1String(ilosc), QLatin1String(cena), QLatin1String(rabat), pos));
        s->ExecuteDirect(QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(g));
        return pos;
    }
    // The positions as the server keeps them: "lp:rabat/wartnet/Tag" by lp.
    QStringList serverRows(const QString &g, const char *columns = "CONCAT(lp, ':', rabat, '/', wartnet, '/', Tag)")
    {
        QStringList out;
        for (const auto &r : Rows(*AdminConnection(),
                                  QStringLiteral("SELECT %1 AS r FROM oppo_e WHERE IdnOper_e = '%2' "
                                                 "ORDER BY lp, idn")
                                      .arg(QLatin1String(columns), g)))
            out << r.value(QStringLiteral("r"));
        return out;
    }
    int sentCalls(const char *procedure) const { return int(work->Sent.filter(QLatin1String(procedure)).size()); }
    static bool locateLp(TDataSet *ds, int lp) { return ds->Locate(QStringLiteral("lp"), Variant(lp)); }

    FakeServicesScope services;
    Station st;
    std::shared_ptr<RecordingWork> work;
};

// The plan's case: a tagged row with discount 20 raised 10 % "times" has 22
// and values recalculated; untagged rows keep theirs; the header's totals
// follow the rows.
TEST_F(EditCopyPositionsForm, TheServersBulkActionsActOnTaggedRows)
{
    const QString g = newInvoice(st, {{PfMilk, "2", "10", "20"}, {PfBread, "1", "5", "20"}, {PfMilk, "0", "3", "0"}});
    st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET Tag = IF(lp = 1, 1, 0) WHERE IdnOper_e = '%1'").arg(g));
    const auto bulk = [&](const char *action, const QString &v1 = QString(), const QString &v2 = QString()) {
        st->ExecuteDirect(QStringLiteral("CALL _po_e_dla_zaznaczonych('%1', 'OP', '%2', '%3', '%4', '', '')")
                              .arg(QLatin1String(action), g, v1, v2));
    };
    bulk("ZwiekszRabatRazy", QStringLiteral("         10.000000"));
    EXPECT_EQ(serverRows(g),
              (QStringList{QStringLiteral("1:22.0000/15.6000/1"), QStringLiteral("2:20.0000/4.0000/0"),
                           QStringLiteral("3:0.0000/0.0000/0")}));
    bulk("ZwiekszRabatO", QStringLiteral("        -2.000000"));
    bulk("ZmienaRabatOdCenyZRabat", QStringLiteral("         50.000000"));
    // 100 - (100 - 20) * 0.5 = 60.
    EXPECT_EQ(serverRows(g).value(0), QStringLiteral("1:60.0000/8.0000/1"));
    bulk("SetRabatForTag", QStringLiteral("          5.000000"));
    bulk("SetVatForTag", QStringLiteral("16"));
    bulk("rodzaj_przeliczenia", QStringLiteral("2"));
    EXPECT_EQ(serverRows(g, "CONCAT(lp, ':', rabat, '/', idnvat, '/', Rodzaj_Przeliczenia)"),
              (QStringList{QStringLiteral("1:5.0000/16/2"), QStringLiteral("2:20.0000/16/0"),
                           QStringLiteral("3:0.0000/15/0")}));
    // The "all positions" variant changes every row.
    bulk("rodzaj_przeliczenia", QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(serverRows(g, "Rodzaj_Przeliczenia"), QStringList(3, QStringLiteral("1")));
    bulk("Katcole", QStringLiteral("4"), QStringLiteral("kat0"));
    EXPECT_EQ(serverRows(g, "CONCAT(kat0, '/', kat1)"),
              (QStringList{QStringLiteral("4/"), QStringLiteral("/"), QStringLiteral("/")}));
    // Totals: the header is the sum of its rows.
    auto admin = AdminConnection();
    EXPECT_EQ(Value(*admin,
                    QStringLiteral("SELECT h.netto = (SELECT SUM(wartnet) FROM oppo_e WHERE IdnOper_e = h.GUID) "
                                   "AND h.brutto = (SELECT SUM(wartbrt) FROM oppo_e WHERE IdnOper_e = h.GUID) "
                                   "FROM opng_e h WHERE h.GUID = '%1'")
                        .arg(g)),
              QStringLiteral("1"));
    // With nothing tagged nothing changes.
    st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET Tag = 0 WHERE IdnOper_e = '%1'").arg(g));
    const QStringList before = serverRows(g);
    bulk("SetRabatForTag", QStringLiteral("50"));
    EXPECT_EQ(serverRows(g), before);
    // Deletions: zero quantities, then the untagged, then the tagged.
    bulk("DeleteAllIloscIsZero");
    EXPECT_EQ(serverRows(g, "lp"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET Tag = 1 WHERE IdnOper_e = '%1' AND lp = 2").arg(g));
    bulk("delete.for.untag");
    EXPECT_EQ(serverRows(g, "lp"), QStringList{QStringLiteral("2")});
    bulk("delete.for.tag");
    EXPECT_TRUE(serverRows(g).isEmpty());
    EXPECT_EQ(
        Value(*admin,
              QStringLiteral("SELECT CONCAT(netto, '/', brutto, '/', ilepoz) FROM opng_e WHERE GUID = '%1'").arg(g)),
        QStringLiteral("0.0000/0.0000/0"));
}

// A hostile station with the program's account: another session's copy,
// values that try to be SQL, a column name of its own, its own transaction,
// a temporary table in place of the copy's positions.
TEST_F(EditCopyPositionsForm, TheBulkActionsRefuseWhatIsNotTheirs)
{
    const QString g = newInvoice(st, {{PfMilk, "2", "10", "20"}});
    st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET Tag = 1 WHERE IdnOper_e = '%1'").arg(g));
    Station jan = LoggedOn(PfJan, QStringLiteral("jan"));
    const QStringList before = serverRows(g, "CONCAT(rabat, '/', idnvat, '/', kat0, '/', kat4)");
    const struct {
        const char *name;
        Station *who;
        const char *sql;
    } attacks[] = {
        {"another session", &jan, "CALL _po_e_dla_zaznaczonych('SetRabatForTag', 'OP', '%1', '1', '', '', '')"},
        {"another session deletes", &jan,
         "CALL _po_e_dla_zaznaczonych('delete.for.untag', 'OP', '%1', '', '', '', '')"},
        {"a value with SQL", &st,
         "CALL _po_e_dla_zaznaczonych('SetRabatForTag', 'OP', '%1', '1, idnvat = 1', '', '', '')"},
        {"a discount above 100", &st, "CALL _po_e_dla_zaznaczonych('SetRabatForTag', 'OP', '%1', '150', '', '', '')"},
        {"a key with SQL", &st, "CALL _po_e_dla_zaznaczonych('SetVatForTag', 'OP', '%1', '1 OR 1=1', '', '', '')"},
        {"a rate that is not", &st, "CALL _po_e_dla_zaznaczonych('SetVatForTag', 'OP', '%1', '999', '', '', '')"},
        {"a column of its own", &st,
         "CALL _po_e_dla_zaznaczonych('Katcole', 'OP', '%1', '1', 'kat0 = 1, kat4', '', '')"},
        {"a goods column", &st, "CALL _po_e_dla_zaznaczonych('Katcole', 'OP', '%1', '1', 'kat7', '', '')"},
        {"a kind out of range", &st, "CALL _po_e_dla_zaznaczonych('rodzaj_przeliczenia', 'OP', '%1', '9', '', '', '')"},
        {"a date that is not", &st,
         "CALL _po_e_dla_zaznaczonych('TerminRealizacji', 'OP', '%1', '2024-02-30', '', '', '')"},
        {"an unknown action", &st, "CALL _po_e_dla_zaznaczonych('DROP', 'OP', '%1', '', '', '', '')"},
        {"an order's copy", &st, "CALL _po_e_dla_zaznaczonych('SetRabatForTag', 'ZM', '%1', '1', '', '', '')"},
        {"an instance by another", &jan,
         "CALL oppo_instancje_E_Let_Insert('Instancja', (SELECT GUID FROM oppo_e WHERE "
         "IdnOper_e = '%1' LIMIT 1), '"
         "{00000000-0000-0000-0000-0000000006D1}"
         "', '', '')"},
    };
    for (const auto &a : attacks) {
        SCOPED_TRACE(a.name);
        EXPECT_FALSE(Refused([&] { (*a.who)->ExecuteDirect(QString::fromLatin1(a.sql).arg(g)); }).isEmpty());
    }
    EXPECT_EQ(serverRows(g, "CONCAT(rabat, '/', idnvat, '/', kat0, '/', kat4)"), before);
    // Inside the caller's transaction the call is refused and nothing moves.
    st->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_FALSE(Refused([&] {
                     st->ExecuteDirect(QStringLiteral("CALL _po_e_dla_zaznaczonych('SetRabatForTag', 'OP', '%1', '1', "
                                                      "'', '', '')")
                                           .arg(g));
                 }).isEmpty());
    st->ExecuteDirect(QStringLiteral("ROLLBACK"));
    // A temporary table named as the positions does not take the call.
    st->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE oppo_e (GUID VARCHAR(38), IdnOper_e VARCHAR(38), Tag INT, "
                                     "rabat DECIMAL(19,4))"));
    st->ExecuteDirect(
        QStringLiteral("CALL _po_e_dla_zaznaczonych('SetRabatForTag', 'OP', '%1', '7', '', '', '')").arg(g));
    st->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE oppo_e"));
    EXPECT_EQ(serverRows(g, "CONCAT('r', rabat)"), QStringList{QStringLiteral("r7.0000")});
}

// Instances: only an instance of the position's own goods joins, once; a
// row leaves only through its own session; the chooser's list of own
// instances and of substitutes' ones.
TEST_F(EditCopyPositionsForm, InstancesJoinThroughTheServersCheck)
{
    const QString g = newInvoice(st, {{PfDrill, "1", "100", "0"}});
    const QString pos = Value(*st, QStringLiteral("SELECT GUID FROM oppo_e WHERE IdnOper_e = '%1'").arg(g));
    const auto insert = [&](Station &s, const QString &instance) {
        s->ExecuteDirect(
            QStringLiteral("CALL oppo_instancje_E_Let_Insert('Instancja', '%1', '%2', '', '')").arg(pos, instance));
    };
    insert(st, PfDrillA);
    insert(st, PfDrillA);
    EXPECT_FALSE(Refused([&] { insert(st, PfSubst); }).isEmpty());
    EXPECT_FALSE(Refused([&] { insert(st, QStringLiteral("' OR '1'='1")); }).isEmpty());
    EXPECT_EQ(Value(*st,
                    QStringLiteral("SELECT CONCAT(COUNT(*), '/', MAX(OsobaGUID)) FROM oppo_instancje_e WHERE GUID_oppo "
                                   "= '%1'")
                        .arg(pos)),
              QStringLiteral("1/") + PfEwa);
    const QString row = Value(*st, QStringLiteral("SELECT GUID FROM oppo_instancje_e WHERE GUID_oppo = '%1'").arg(pos));
    Station jan = LoggedOn(PfJan, QStringLiteral("jan"));
    EXPECT_FALSE(Refused([&] {
                     jan->ExecuteDirect(
                         QStringLiteral("CALL oppo_instancje_E_Let_Delete('', '%1', '', '', '')").arg(row));
                 }).isEmpty());
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT COUNT(*) FROM oppo_instancje_e WHERE GUID_oppo = '%1'").arg(pos)),
              QStringLiteral("1"));
    // The bulk deletion of the position takes its instances along.
    st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET Tag = 1 WHERE GUID = '%1'").arg(pos));
    st->ExecuteDirect(
        QStringLiteral("CALL _po_e_dla_zaznaczonych('delete.for.tag', 'OP', '%1', '', '', '', '')").arg(g));
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT COUNT(*) FROM oppo_instancje_e WHERE IdnOper_e = '%1'").arg(g)),
              QStringLiteral("0"));

    // The chooser: warehouse 1 shows the instance there and the one of no
    // warehouse; the substitutes' tab its substitute's.
    TESelTowrInst chooser(PfDrillB, PfDrill, 0, 1, PfBuyer, -1, -1);
    ASSERT_TRUE(chooser.Rows());
    EXPECT_EQ(chooser.Rows()->RecordCount(), 2);
    EXPECT_EQ(chooser.Rows()->FieldByName(QStringLiteral("guid"))->AsString(), PfDrillB);
    EXPECT_EQ(chooser.Rows()->FieldByName(QStringLiteral("show_alert"))->DisplayText(), QStringLiteral("-"));
    chooser.TabsRodzaj->setCurrentIndex(1);
    EXPECT_EQ(chooser.Rows()->RecordCount(), 1);
    EXPECT_EQ(chooser.Rows()->FieldByName(QStringLiteral("idntowr"))->AsString(), PfDrill2);
    chooser.TabsRodzaj->setCurrentIndex(0);
    EXPECT_EQ(chooser.Rows()->FieldByName(QStringLiteral("guid"))->AsString(), PfDrillB);
    // An empty list confirmed answers empty GUIDs.
    QString rowOut = QStringLiteral("x"), goodsOut = QStringLiteral("y");
    WhenModalShown([](QWidget *w) { w->findChild<TButton *>(QStringLiteral("BtnOK"))->click(); });
    EXPECT_TRUE(TESelTowrInst::Execute(rowOut, goodsOut, PfMilk, 0, 1, PfBuyer, -1, -1));
    EXPECT_TRUE(rowOut.isEmpty());
    EXPECT_TRUE(goodsOut.isEmpty());
}

// The goods search binds what is typed: quotes and LIKE wildcards find
// only what they spell.
TEST_F(EditCopyPositionsForm, TheGoodsSearchTakesTypedTextAsItIs)
{
    const struct {
        const char *typed;
        QStringList found;
    } cases[] = {
        {"mle", {PfMilk}},
        {"5900000000011", {PfMilk}},
        {"wiert", {PfDrill2, PfDrill}},
        {"%", {}},
        {"100%", {QStringLiteral("{00000000-0000-0000-0000-0000000006F5}")}},
        {"_", {}},
        {"' OR '1'='1", {}},
        {"\\", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        TEPoGoodsSearch dialog(QString::fromUtf8(c.typed));
        dialog.Search();
        QStringList found;
        if (TDataSet *rows = dialog.GridTowary->DataSet())
            for (rows->First(); !rows->Eof(); rows->Next())
                found << rows->FieldByName(QStringLiteral("Result_Key"))->AsString();
        QStringList expected = c.found;
        found.sort();
        expected.sort();
        EXPECT_EQ(found, expected);
    }
    EXPECT_EQ(sentCalls("erp_search_similar_"), 0) << "the text is bound, never a statement's text";
}

// The form: ticks reach the copy before a bulk call, so the call changes
// what the user ticked; the all-positions variant sends "1"; a cancelled
// input sends nothing; a goods category entry writes its column in the
// ticked rows only; renumbering 1..n writes nothing; what the grid and the
// totals show is what the server stores, over generated discounts.
TEST_F(EditCopyPositionsForm, TheFormsBulkActionsActOnWhatTheUserTicked)
{
    const QString g = newInvoice(st, {{PfMilk, "2", "10", "0"}, {PfBread, "3", "4.5", "0"}, {PfMilk, "1", "7", "0"}});
    TEOppoE form(g);
    TDataSet *ds = form.Positions();
    ASSERT_TRUE(ds && ds->Active());
    ASSERT_EQ(ds->RecordCount(), 3);
    ASSERT_TRUE(locateLp(ds, 2));
    form.ActionCheck->trigger();
    ASSERT_TRUE(locateLp(ds, 3));
    form.ActionCheck->trigger();
    form.ActionUnCheck->trigger();   // lp 3 again: the cursor moved on
    ASSERT_TRUE(locateLp(ds, 3));
    form.ActionUnCheck->trigger();
    std::deque<double> numbers;
    QStringList asked;
    form.AskNumber = [&](const QString &caption, double &value) {
        asked << caption;
        if (numbers.empty())
            return false;
        value = numbers.front();
        numbers.pop_front();
        return true;
    };

    numbers.push_back(12.5);
    form.BulkAction(QStringLiteral("SetRabatForTag"))->trigger();
    EXPECT_EQ(serverRows(g, "CONCAT(lp, ':', rabat, '/', Tag)"),
              (QStringList{QStringLiteral("1:0.0000/0"), QStringLiteral("2:12.5000/1"), QStringLiteral("3:0.0000/0")}));
    EXPECT_TRUE(work->Sent.filter(QStringLiteral("_po_e_dla_zaznaczonych"))
                    .value(0)
                    .contains(QStringLiteral("'         12.500000'")));

    // A cancelled input sends nothing.
    const int calls = sentCalls("_po_e_dla_zaznaczonych");
    form.BulkAction(QStringLiteral("ZwiekszRabatO"))->trigger();
    form.BulkAction(QStringLiteral("rodzaj_przeliczenia"))->trigger();
    EXPECT_EQ(sentCalls("_po_e_dla_zaznaczonych"), calls);

    services.Screen->Values.push_back(Variant(1));
    form.BulkAction(QStringLiteral("rodzaj_przeliczenia"))->trigger();
    services.Screen->Values.push_back(Variant(2));
    form.BulkAction(QStringLiteral("rodzaj_przeliczenia.all"))->trigger();
    const QStringList sent = work->Sent.filter(QStringLiteral("rodzaj_przeliczenia"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent[0].contains(QStringLiteral("'1', ''")));
    EXPECT_TRUE(sent[1].contains(QStringLiteral("'2', '1'")));

    // A goods category (mnukatcol7: the third goods column) in the ticked rows only.
    form.ChooseRecord = [](const QString &, TDataSet *rows) {
        return rows->Locate(QStringLiteral("klucz"), Variant(7));
    };
    ASSERT_TRUE(locateLp(ds, 3));
    form.findChild<QAction *>(QStringLiteral("mnukatcol7"))->trigger();
    EXPECT_EQ(serverRows(g, "CONCAT(lp, ':', kat7, '/', kat2)"),
              (QStringList{QStringLiteral("1:/"), QStringLiteral("2:7/"), QStringLiteral("3:/")}));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("lp"))->AsInteger(), 3) << "the current row stays";

    // Renumbering rows already 1..n writes nothing.
    EXPECT_FALSE(form.Actions().RenumberLp());

    // Generated discounts: what the grid shows is what the server stores,
    // and the totals line is the header's.
    QRandomGenerator random(1234);
    for (int round = 0; round < 6; ++round) {
        form.ActionUnCheckAll->trigger();
        ASSERT_TRUE(locateLp(ds, 1 + int(random.bounded(3))));
        form.ActionCheck->trigger();
        const double discount = double(random.bounded(0, 9999)) / 100.0;
        numbers.push_back(discount);
        form.BulkAction(QStringLiteral("SetRabatForTag"))->trigger();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            SCOPED_TRACE(round);
            const QString guid = ds->FieldByName(QStringLiteral("GUID"))->AsString();
            EXPECT_EQ(Value(*st,
                            QStringLiteral("SELECT CONCAT(rabat, '/', wartnet, '/', wartvat, '/', wartbrt) FROM oppo_e "
                                           "WHERE GUID = '%1'")
                                .arg(guid)),
                      QStringLiteral("%1/%2/%3/%4")
                          .arg(Money::ToFixed4(ds->FieldByName(QStringLiteral("rabat"))->AsCurrency()),
                               Money::ToFixed4(ds->FieldByName(QStringLiteral("wartnet"))->AsCurrency()),
                               Money::ToFixed4(ds->FieldByName(QStringLiteral("wartvat"))->AsCurrency()),
                               Money::ToFixed4(ds->FieldByName(QStringLiteral("wartbrt"))->AsCurrency())));
        }
        const auto head = Row(*st, QStringLiteral("SELECT netto, vat, brutto FROM opng_e WHERE GUID = '%1'").arg(g));
        const auto money = [](const QString &v) { return CurrToStrF(Currency::FromDouble(v.toDouble()), ffNumber, 2); };
        EXPECT_TRUE(form.LabelRazem->text().contains(QStringLiteral("Netto: %1    VAT: %2    Brutto: %3")
                                                         .arg(money(head.value(QStringLiteral("netto"))),
                                                              money(head.value(QStringLiteral("vat"))),
                                                              money(head.value(QStringLiteral("brutto"))))))
            << form.LabelRazem->text().toStdString();
    }
    form.resize(1000, 480);
    form.show();
    EXPECT_TRUE(SavePicture(&form, QStringLiteral("oppoe_positions_100.png")));
    EXPECT_TRUE(SaveLargePicture(&form, QStringLiteral("oppoe_positions_150.png")));
    form.hide();
}

// Goods typed into the symbol of a position; a position taken over from
// another document refuses it with a warning; a new document starts with
// one row; closing drops the positions without goods.
TEST_F(EditCopyPositionsForm, TypedGoodsAttachedRowsAndTheClose)
{
    const QString g = newInvoice(st, {});
    {
        TEOppoE form(g, true);
        TDataSet *ds = form.Positions();
        ASSERT_TRUE(ds && ds->Active());
        EXPECT_EQ(ds->RecordCount(), 1) << "a new document starts with a row";
        QString asked;
        form.ChooseGoodsFor = [&asked](const QString &text, QString &goods) {
            asked = text;
            goods = PfBread;
            return true;
        };
        form.GridPozycje->SelectColumnByFieldName(QStringLiteral("towrsymb"));
        form.GridPozycje->setFocus();
        QTest::keyClick(form.GridPozycje, Qt::Key_C);
        EXPECT_EQ(asked, QStringLiteral("c"));
        EXPECT_EQ(
            Value(*st,
                  QStringLiteral("SELECT CONCAT(towrsymb, '/', idnvat) FROM oppo_e WHERE IdnOper_e = '%1'").arg(g)),
            QStringLiteral("CHLEB/16"));
        // A control character never starts the choice.
        asked = QStringLiteral("-");
        QTest::keyClick(form.GridPozycje, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(asked, QStringLiteral("-"));
        form.ActionNowa->trigger();
        EXPECT_EQ(ds->RecordCount(), 2);
        form.close();
    }
    EXPECT_EQ(serverRows(g, "towrsymb"), QStringList{QStringLiteral("CHLEB")}) << "the row without goods is dropped";
    {
        // A new document that takes over warehouse documents starts without a row.
        const QString taking = newInvoice(st, {});
        st->ExecuteDirect(QStringLiteral("UPDATE opng_e SET fvrudowz = 1 WHERE GUID = '%1'").arg(taking));
        TEOppoE form(taking, true);
        ASSERT_TRUE(form.Positions() && form.Positions()->Active());
        EXPECT_EQ(form.Positions()->RecordCount(), 0);
    }

    // A position taken over from another document (fvrudowz 1, its own idnoper).
    st->ExecuteDirect(QStringLiteral("UPDATE opng_e SET fvrudowz = 1 WHERE GUID = '%1'").arg(g));
    st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET idnoper = '{WZ}', IdnWZ = '%1' WHERE IdnOper_e = '%1'").arg(g));
    TEOppoE form(g);
    TDataSet *ds = form.Positions();
    ASSERT_TRUE(ds && ds->Active() && !ds->IsEmpty());
    EXPECT_TRUE(form.Actions().CurrentIsAttached());
    bool asked = false;
    form.ChooseGoodsFor = [&asked](const QString &, QString &) { return asked = true; };
    form.GridPozycje->SelectColumnByFieldName(QStringLiteral("towrsymb"));
    form.GridPozycje->setFocus();
    QTest::keyClick(form.GridPozycje, Qt::Key_M);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(
        QStringLiteral("Nie można zmienić towaru podpiętego z innego dokumentu.")));
    form.ActionUsun->trigger();
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(
        QStringLiteral("Nie można usunąć towaru podpiętego z innego dokumentu.")));
    EXPECT_EQ(serverRows(g, "towrsymb"), QStringList{QStringLiteral("CHLEB")});
    // A non-service chosen for such a document is refused.
    st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET idnoper = IdnOper_e WHERE IdnOper_e = '%1'").arg(g));
    ds->Close();
    ds->Open();
    QString refusal;
    EXPECT_FALSE(form.Actions().SetGoods(PfMilk, refusal));
    EXPECT_EQ(refusal, QString::fromUtf8(TOppoEActions::NotServiceRefusal));
}

// A counterparty chosen on a new copy brings its card's price class and
// discount, so a new position's goods take that class's price at once: the
// row shows the price and its values as soon as the goods are chosen, and
// no price below the minimum is told for a position the price list priced.
TEST_F(EditCopyPositionsForm, ANewPositionTakesTheBuyersPriceAtOnce)
{
    const QString buyer = NewGuid(), goods = NewGuid();
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, klasacenowa, rabat) VALUES "
                                        "('%1', 'HURT-B', 'Hurt B', 2, 5)")
                             .arg(buyer));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat, cenazkpnet, cena_minimalna) "
                                        "VALUES ('%1', 'OLEJ', 'Olej', 15, 6, 7)")
                             .arg(goods));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 100)").arg(goods));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena) VALUES "
                                        "('%1', 0, 1, 0, 9.9), ('%1', 0, 2, 0, 8.5)")
                             .arg(goods));
    const QString g = NewGuid();
    st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', 'ewa', '', '')").arg(g));
    st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, -1, 'ewa', '', '', "
                                     "0, '', '', '')")
                          .arg(g, buyer));
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT CONCAT(kontrklasacenowa, '/', CAST(kontrrabat AS DECIMAL(9,2))) FROM "
                                        "opng_e WHERE GUID = '%1'")
                             .arg(g)),
              QStringLiteral("2/5.00"));
    TEOppoE form(g, true);
    TDataSet *ds = form.Positions();
    ASSERT_TRUE(ds && ds->Active() && ds->RecordCount() == 1);
    form.ChooseGoodsFor = [&](const QString &, QString &chosen) {
        chosen = goods;
        return true;
    };
    ASSERT_TRUE(form.ChooseGoods(QString()));
    // The row as the form shows it, before any other action.
    const auto shown = [ds] {
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(ds->FieldByName(QStringLiteral("towrsymb"))->AsString(),
                 FormatFloat(QStringLiteral("0.00"), ds->FieldByName(QStringLiteral("cenanet"))->AsFloat()),
                 FormatFloat(QStringLiteral("0.00"), ds->FieldByName(QStringLiteral("rabat"))->AsFloat()),
                 FormatFloat(QStringLiteral("0.00"), ds->FieldByName(QStringLiteral("wartnet"))->AsFloat()),
                 FormatFloat(QStringLiteral("0.00"), ds->FieldByName(QStringLiteral("wartbrt"))->AsFloat()));
    };
    EXPECT_EQ(shown(), QStringLiteral("OLEJ|8,50|5,00|8,08|9,94"));
    EXPECT_EQ(serverRows(g, "CONCAT(towrsymb, '|', CAST(cenanet AS DECIMAL(9,2)), '|', idncennik, '|', "
                            "CAST(wartnet AS DECIMAL(9,2)))"),
              QStringList{QStringLiteral("OLEJ|8.50|2|8.08")});
    EXPECT_TRUE(services.Screen->Calls.filter(QStringLiteral("Uwaga wartość ceny")).isEmpty())
        << services.Screen->Calls.join(u'\n').toStdString();
    // A quantity typed into the grid and left by Return shows its values
    // while the user pauses, with no other action.
    form.show();
    QTableView *grid = form.GridPozycje;
    const auto type = [grid](const QString &title, const QString &text) {
        int column = -1;
        for (int c = 0; c < grid->model()->columnCount() && column < 0; ++c)
            if (!grid->isColumnHidden(c) && grid->model()->headerData(c, Qt::Horizontal).toString() == title)
                column = c;
        ASSERT_GE(column, 0) << title.toStdString();
        const QModelIndex cell = grid->model()->index(grid->currentIndex().row(), column);
        grid->setCurrentIndex(cell);
        grid->setFocus();
        grid->edit(cell);
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The closed editor goes with the next turn of the event loop.
        QApplication::processEvents();
    };
    // What the row shows once the user paused (the form sends a typed row
    // while the user pauses), waited for at most a few seconds.
    const auto shownAfterPause = [&](const QString &expected) {
        for (int i = 0; i < 60 && shown() != expected; ++i)
            QTest::qWait(50);
        return shown();
    };
    type(QStringLiteral("Ilość"), QStringLiteral("3"));
    EXPECT_EQ(shownAfterPause(QStringLiteral("OLEJ|8,50|5,00|24,24|29,82")), QStringLiteral("OLEJ|8,50|5,00|24,24|29,82"));
    // The quantity and the price typed one after the other, as a user does.
    type(QStringLiteral("Ilość"), QStringLiteral("2"));
    type(QStringLiteral("Cena netto"), QStringLiteral("10"));
    EXPECT_EQ(shownAfterPause(QStringLiteral("OLEJ|10,00|5,00|19,00|23,37")), QStringLiteral("OLEJ|10,00|5,00|19,00|23,37"));
    // The grid shows what the row holds.
    QStringList cells;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            cells << grid->model()->index(grid->currentIndex().row(), c).data().toString();
    EXPECT_TRUE(cells.contains(QStringLiteral("19,00"))) << cells.join(u'|').toStdString();
    form.close();
}

// Instances through the form: the chooser's instance of the position's goods
// joins the position, a substitute's does not.
TEST_F(EditCopyPositionsForm, TheFormAddsAnInstanceOfThePositionsGoodsOnly)
{
    const QString g = newInvoice(st, {{PfDrill, "1", "100", "0"}});
    TEOppoE form(g);
    ASSERT_TRUE(form.Positions() && !form.Positions()->IsEmpty());
    form.ChooseInstance = [](QString &row, QString &goodsOut, const QString &, int warehouse, const QString &kontr) {
        EXPECT_EQ(warehouse, 1);
        EXPECT_EQ(kontr, PfBuyer);
        row = PfSubst;
        goodsOut = PfDrill2;
        return true;
    };
    form.ActionGetInstancje->trigger();
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT COUNT(*) FROM oppo_instancje_e WHERE IdnOper_e = '%1'").arg(g)),
              QStringLiteral("0"));
    form.ChooseInstance = [](QString &row, QString &goodsOut, const QString &goods, int, const QString &) {
        row = PfDrillA;
        goodsOut = goods;
        return true;
    };
    form.ActionGetInstancje->trigger();
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT GUID_Instancji FROM oppo_instancje_e WHERE IdnOper_e = '%1'").arg(g)),
              PfDrillA);
    form.Pages->setCurrentIndex(1);
    ASSERT_TRUE(form.GridEgzemplarze->DataSet());
    EXPECT_EQ(form.GridEgzemplarze->DataSet()->RecordCount(), 1);
    form.resize(1000, 480);
    form.show();
    EXPECT_TRUE(SavePicture(&form, QStringLiteral("oppoe_instances_100.png")));
    form.ActionUsun->trigger();
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT COUNT(*) FROM oppo_instancje_e WHERE IdnOper_e = '%1'").arg(g)),
              QStringLiteral("0"));
    form.hide();
}

// "Rozbij na pozycje": the position becomes so many positions sharing its
// quantity, right after it, and the list is numbered again; 1 only
// numbers; another session or a count out of range is refused.
TEST_F(EditCopyPositionsForm, SplittingAPositionSharesItsQuantity)
{
    const QString g = newInvoice(st, {{PfMilk, "2", "10", "0"}, {PfBread, "1", "4", "0"}});
    TEOppoE form(g);
    TDataSet *ds = form.Positions();
    ASSERT_TRUE(ds && ds->Active());
    ASSERT_TRUE(locateLp(ds, 1));
    services.Screen->Values.push_back(Variant(3));
    form.ActionRozbijNaPozycje->trigger();
    EXPECT_EQ(serverRows(g, "CONCAT(lp, ':', towrsymb, '/', ilosc, '/', wartnet)"),
              (QStringList{QStringLiteral("1:MLEKO/0.6668/6.6700"), QStringLiteral("2:MLEKO/0.6666/6.6700"),
                           QStringLiteral("3:MLEKO/0.6666/6.6700"), QStringLiteral("4:CHLEB/1.0000/4.0000")}));
    EXPECT_EQ(Value(*st,
                    QStringLiteral("SELECT h.netto = (SELECT SUM(wartnet) FROM oppo_e WHERE IdnOper_e = h.GUID) FROM "
                                   "opng_e h WHERE h.GUID = '%1'")
                        .arg(g)),
              QStringLiteral("1"));
    const int calls = sentCalls("Multiplikuj");
    services.Screen->Values.push_back(Variant(1));
    form.ActionRozbijNaPozycje->trigger();
    EXPECT_EQ(sentCalls("Multiplikuj"), calls);
    const QString pos = Value(*st, QStringLiteral("SELECT GUID FROM oppo_e WHERE IdnOper_e = '%1' AND lp = 4").arg(g));
    Station jan = LoggedOn(PfJan, QStringLiteral("jan"));
    for (const auto &[who, count] : {std::pair{&jan, "2"}, std::pair{&st, "101"}, std::pair{&st, "2; DROP"}}) {
        SCOPED_TRACE(count);
        (*who)->ExecuteDirect(QStringLiteral("SET @GUID = '%1'").arg(pos));
        EXPECT_FALSE(Refused([&] {
                         (*who)->ExecuteDirect(
                             QStringLiteral("CALL oppo_E_Let_Insert('Multiplikuj', @GUID, '', '', '%1', "
                                            "'0', '', '', '', '')")
                                 .arg(QLatin1String(count)));
                     }).isEmpty());
    }
    EXPECT_EQ(serverRows(g, "lp").size(), 4);
}

// The document's window opens the form ("Pozycje..."); what the form left
// is what the window shows after it.
TEST_F(EditCopyPositionsForm, TheDocumentWindowOpensTheForm)
{
    const QString g = newInvoice(st, {{PfMilk, "2", "10", "0"}});
    TEOpngE doc(g);
    int rows = -1;
    WhenModalShown([&rows](QWidget *w) {
        auto *form = qobject_cast<TEOppoE *>(w);
        ASSERT_TRUE(form);
        rows = form->Positions()->RecordCount();
        form->ActionNowa->trigger();
        ASSERT_TRUE(form->Positions()->Locate(QStringLiteral("lp"), Variant(1)));
        form->Positions()->Edit();
        form->Positions()->FieldByName(QStringLiteral("ilosc"))->SetAsString(QStringLiteral("5"));
        form->Positions()->Post();
        form->findChild<TButton *>(QStringLiteral("BtnZamknij"))->click();
    });
    doc.findChild<TButton *>(QStringLiteral("BtnPozycje"))->click();
    EXPECT_EQ(rows, 1);
    // The typed quantity reached the server; the new row without goods did not stay.
    EXPECT_EQ(serverRows(g, "CONCAT(lp, ':', ilosc, '/', wartnet)"), QStringList{QStringLiteral("1:5.0000/50.0000")});
    EXPECT_EQ(doc.PositionsGrid->DataSet()->RecordCount(), 1);
    EXPECT_TRUE(doc.Totals->text().contains(QStringLiteral("50,00"))) << doc.Totals->text().toStdString();
}

// A stock-taking copy (kind 39) shows its own columns: recorded, difference,
// counted; the goods and the recorded quantity are not typed into.
TEST_F(EditCopyPositionsForm, AStockTakingCopyShowsItsOwnColumns)
{
    const QString g = newInvoice(st, {{PfMilk, "2", "10", "0"}});
    st->ExecuteDirect(QStringLiteral("UPDATE opng_e SET rodzaj = 39 WHERE GUID = '%1'").arg(g));
    st->ExecuteDirect(
        QStringLiteral("UPDATE oppo_e SET iloscbylo = 5, iloscjest = 7, ilosc = 2 WHERE IdnOper_e = '%1'").arg(g));
    TEOppoE form(g);
    ASSERT_TRUE(form.Positions() && form.Positions()->Active());
    QStringList shown;
    for (TField *f : form.Positions()->Fields())
        if (f->Visible())
            shown << f->DisplayLabel();
    EXPECT_EQ(shown.mid(0, 5),
              (QStringList{QStringLiteral("Lp"), QStringLiteral("Symbol"), QStringLiteral("Ile było"),
                           QStringLiteral("+/-"), QStringLiteral("Ile jest")}));
    EXPECT_EQ(form.Pages->tabText(0), QStringLiteral("  &1 Inwentaryzacja"));
    EXPECT_FALSE(form.GridPozycje->ColumnAccess().CanEdit(QStringLiteral("iloscbylo")));
    EXPECT_FALSE(form.GridPozycje->ColumnAccess().CanFocus(QStringLiteral("towrsymb")));
    EXPECT_TRUE(form.GridPozycje->ColumnAccess().CanEdit(QStringLiteral("iloscjest")));
    // The quantities with the quantity decimals, as the classic editors show them.
    QStringList quantities;
    for (const char *name : {"iloscbylo", "ilosc", "iloscjest"})
        quantities << form.Positions()->FieldByName(QString::fromLatin1(name))->DisplayText();
    const QString zeros(OPNGInfo().IloscPrecision, QLatin1Char('0'));
    EXPECT_EQ(quantities, (QStringList{QStringLiteral("5,") + zeros, QStringLiteral("2,") + zeros,
                                       QStringLiteral("7,") + zeros}));
    form.resize(1000, 480);
    form.show();
    EXPECT_TRUE(SavePicture(&form, QStringLiteral("oppoe_stocktaking_100.png")));
    form.hide();
}

// A post of one position reads that position again, not the whole list:
// its server values show, another row keeps what was read before.
TEST_F(EditCopyPositionsForm, APostReadsOnlyThePostedRowAgain)
{
    const QString g = newInvoice(st, {{PfMilk, "2", "10", "0"}, {PfBread, "1", "4", "0"}});
    TEOppoE form(g);
    TDataSet *ds = form.Positions();
    ASSERT_TRUE(ds && ds->Active());
    st->ExecuteDirect(
        QStringLiteral("UPDATE oppo_e SET towrnazwa2 = 'z serwera' WHERE IdnOper_e = '%1' AND lp = 2").arg(g));
    ASSERT_TRUE(locateLp(ds, 1));
    ds->Edit();
    ds->FieldByName(QStringLiteral("rabat"))->SetAsString(QStringLiteral("25"));
    ds->Post();
    form.SendPending();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("lp"))->AsInteger(), 1) << "the row stays current";
    EXPECT_EQ(Money::ToFixed4(ds->FieldByName(QStringLiteral("wartnet"))->AsCurrency()), QStringLiteral("15.0000"));
    EXPECT_EQ(serverRows(g, "CONCAT(lp, ':', wartnet)").value(0), QStringLiteral("1:15.0000"));
    ASSERT_TRUE(locateLp(ds, 2));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("towrnazwa2"))->AsString(), QString());
    EXPECT_EQ(ds->RecordCount(), 2);
}

// The remarks editor and the discount from the price after it: what they
// give is written into the position and reaches the server.
TEST_F(EditCopyPositionsForm, RemarksAndTheDiscountFromThePriceAfterIt)
{
    const QString g = newInvoice(st, {{PfMilk, "2", "10", "0"}});
    TEOppoE form(g);
    ASSERT_TRUE(form.Positions() && !form.Positions()->IsEmpty());
    double offered = -1, price = -1, after = -1;
    form.BackCalculate = [&](double &rabat, const QString &, double cena, double, double poRabacie) {
        offered = rabat;
        price = cena;
        after = poRabacie;
        rabat = 12.5;
        return true;
    };
    form.ActionCalcRabatWstecz->trigger();
    EXPECT_EQ(offered, 0.0);
    EXPECT_EQ(price, 10.0);
    EXPECT_EQ(after, 10.0);
    EXPECT_EQ(serverRows(g, "CONCAT(rabat, '/', wartnet)"), QStringList{QStringLiteral("12.5000/17.5000")})
        << services.Screen->Calls.join(u'\n').toStdString();
    // A key typed into the price after discount asks the same.
    form.BackCalculate = [](double &rabat, const QString &, double, double, double) {
        rabat = 50;
        return true;
    };
    form.GridPozycje->SelectColumnByFieldName(QStringLiteral("CenaNetWalzRab"));
    form.GridPozycje->setFocus();
    QTest::keyClick(form.GridPozycje, Qt::Key_5);
    EXPECT_EQ(serverRows(g, "CONCAT(rabat, '/', wartnet)"), QStringList{QStringLiteral("50.0000/10.0000")});

    WhenModalShown([](QWidget *w) {
        auto *memo = w->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        ASSERT_TRUE(memo);
        memo->setPlainText(QStringLiteral("dostawa rano\r\n"));
        w->findChild<TButton *>(QStringLiteral("btnZapisz"))->click();
    });
    form.ActionAddUwagi->trigger();
    EXPECT_EQ(serverRows(g, "uwagi"), QStringList{QStringLiteral("dostawa rano")});
}

// "Wybierz kontrahenta" puts the chosen counterparty on the copy (the
// server fills its symbol) and, when the user says so, counts the prices for
// it again; a cancelled or unchanged choice asks and sends nothing.
TEST_F(EditCopyPositionsForm, TheCounterpartyChosenFromThePositions)
{
    const QString other = NewGuid();
    AdminConnection()->ExecuteDirect(
        QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'DRUGI', 'Drugi odbiorca')").arg(other));
    const QString g = newInvoice(st, {{PfMilk, "2", "10", "0"}});
    TEOppoE form(g);
    const auto question = [&] {
        return services.Screen->Calls.filter(QStringLiteral("Czy przeliczyć dla niego ceny?")).size();
    };
    for (const bool chosen : {false, true}) {
        form.ChooseKontrahentFor = [&, chosen](QString &kontr) {
            if (chosen)
                kontr = PfBuyer;
            return chosen;
        };
        form.ActionChoiceKontrahent->trigger();
    }
    EXPECT_EQ(question(), 0);
    EXPECT_EQ(sentCalls("when.kontrguid.changed"), 0);

    form.ChooseKontrahentFor = [&](QString &kontr) {
        EXPECT_EQ(kontr, PfBuyer);
        kontr = other;
        return true;
    };
    services.Screen->Answers = {true};
    form.ActionChoiceKontrahent->trigger();
    EXPECT_EQ(question(), 1) << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(sentCalls("when.kontrguid.changed"), 1);
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT CONCAT(kontrGUID, '|', kontrsymbol) FROM opng_e WHERE GUID = '%1'").arg(g)),
              other + QStringLiteral("|DRUGI"));
}

// Alt+Down on the quantity or the net price asks the value in the goods'
// auxiliary unit (6 base units make 1 carton here) and the server stores it
// in the base unit; another column, a cancelled input or goods whose
// converter is 0 change nothing.
TEST_F(EditCopyPositionsForm, AltDownTakesTheQuantityAndPriceInTheAuxiliaryUnit)
{
    const QString carton = NewGuid(), broken = NewGuid();
    AdminConnection()->ExecuteDirect(
        QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat, jednostka, jednostka_pom, przelicznik_l, "
                       "przelicznik_m) VALUES ('%1', 'SOK_KARTON', 'Sok', 15, 1, 2, 1, 6), ('%2', 'SOK_ZLY', 'Sok zły', "
                       "15, 1, 2, 0, 6)")
            .arg(carton, broken));
    const QString g = newInvoice(st, {{carton, "2", "10", "0"}, {broken, "1", "10", "0"}});
    TEOppoE form(g);
    TDataSet *ds = form.Positions();
    ASSERT_TRUE(ds && locateLp(ds, 1));
    form.GridPozycje->setFocus();
    const auto altDown = [&](const char *column) {
        form.GridPozycje->SelectColumnByFieldName(QLatin1String(column));
        QTest::keyClick(form.GridPozycje, Qt::Key_Down, Qt::AltModifier);
    };
    services.Screen->Values = {Variant(3.0)};
    altDown("ilosc");
    ASSERT_EQ(services.Screen->Calls.filter(QStringLiteral("EditFloat:Ile w jedn.")).size(), 1)
        << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_TRUE(services.Screen->Calls.filter(QStringLiteral("EditFloat:Ile w jedn."))
                    .first()
                    .replace(u',', u'.')
                    .endsWith(QStringLiteral("|0.3333")))
        << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(serverRows(g, "CONCAT(ilosc, '/', cenanet, '/', wartnet)").value(0), QStringLiteral("18.0000/10.0000/180.0000"));

    services.Screen->Values = {Variant(12.0)};
    altDown("cenanet");
    EXPECT_EQ(serverRows(g, "CONCAT(ilosc, '/', cenanet, '/', wartnet)").value(0), QStringLiteral("18.0000/2.0000/36.0000"));

    const int before = int(services.Screen->Calls.size());
    services.Screen->Values = {};
    altDown("ilosc");
    altDown("towrnazwa");
    EXPECT_EQ(services.Screen->Calls.mid(before).filter(QStringLiteral("EditFloat")).size(), 1);
    ASSERT_TRUE(locateLp(ds, 2));
    services.Screen->Values = {Variant(5.0)};
    altDown("ilosc");
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Nieprawidłowo zdefiniowany przelicznik")).size(), 1);
    EXPECT_EQ(serverRows(g, "CONCAT(ilosc, '/', wartnet)"),
              (QStringList{QStringLiteral("18.0000/36.0000"), QStringLiteral("1.0000/10.0000")}));
}

// The bottom panel shows the stock of the current position's goods per
// warehouse and its prices, and follows the current position.
TEST_F(EditCopyPositionsForm, TheStockPanelFollowsTheCurrentPosition)
{
    auto admin = AdminConnection();
    // The złoty's rate (its trigger keeps the current date) and a price of the base class.
    admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO kursy (idnwaluty, data, kurs, idn_tab_kurs) VALUES "
                                        "(0, '2026-01-02', 1, 0)"));
    admin->ExecuteDirect(
        QStringLiteral("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena) VALUES ('%1', 0, 0, 0, 120)").arg(PfDrill));
    auto dropPrice = qScopeGuard(
        [&] { admin->ExecuteDirect(QStringLiteral("DELETE FROM cennik WHERE idntowr = '%1'").arg(PfDrill)); });
    const QString g = newInvoice(st, {{PfMilk, "2", "10", "0"}, {PfDrill, "1", "100", "0"}});
    TEOppoE form(g);
    TDataSet *ds = form.Positions();
    ASSERT_TRUE(ds && ds->Active());
    ASSERT_TRUE(locateLp(ds, 1));
    EXPECT_EQ(form.GridStan->DataSet(), nullptr) << "nothing is read while the panel is hidden";
    form.ActionPokazDolnyPanel->trigger();
    ASSERT_TRUE(form.GridStan->DataSet());
    EXPECT_EQ(form.GridStan->DataSet()->FieldByName(QStringLiteral("ilosc"))->AsInteger(), 1000);
    ASSERT_TRUE(locateLp(ds, 2));
    ASSERT_TRUE(form.GridStan->DataSet());
    EXPECT_EQ(form.GridStan->DataSet()->FieldByName(QStringLiteral("ilosc"))->AsInteger(), 10);
    TDataSet *prices = form.FGLTowrCennikPoz->DS->DataSet();
    ASSERT_TRUE(prices && prices->Active() && prices->RecordCount() == 1);
    EXPECT_EQ(prices->FieldByName(QStringLiteral("CenaPLN"))->AsFloat(), 120.0);
    EXPECT_NEAR(prices->FieldByName(QStringLiteral("CenaBrtPLN"))->AsFloat(), 147.6, 0.001);
    form.resize(1000, 560);
    form.show();
    EXPECT_TRUE(SavePicture(&form, QStringLiteral("oppoe_stock_100.png")));
    EXPECT_TRUE(SaveLargePicture(&form, QStringLiteral("oppoe_stock_150.png")));
    form.hide();
}

// The orders the positions realise show above them; without any the
// panel stays hidden.
TEST_F(EditCopyPositionsForm, TheLinkedOrdersShowAboveThePositions)
{
    const QString g = newInvoice(st, {{PfMilk, "2", "10", "0"}, {PfBread, "1", "4", "0"}});
    {
        TEOppoE form(g);
        EXPECT_FALSE(form.PanelGLZmPoSynch->isVisibleTo(&form));
    }
    const QString order = NewGuid(), line = NewGuid();
    auto admin = AdminConnection();
    admin->ExecuteDirect(
        QStringLiteral("INSERT INTO zmng (GUID, rodzaj, kontrGUID, nrzamw) VALUES ('%1', 27, '%2', 'ZO 7')")
            .arg(order, PfBuyer));
    admin->ExecuteDirect(
        QStringLiteral("INSERT INTO zmpo (GUID, idnng, idntowr, rodzaj, ilosc, zrealizowano, towrnazwa) "
                       "VALUES ('%1', '%2', '%3', 27, 5, 2, 'Mleko')")
            .arg(line, order, PfMilk));
    st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET GUIDzm = '%1' WHERE IdnOper_e = '%2' AND lp = 1").arg(line, g));
    TEOppoE form(g);
    EXPECT_TRUE(form.PanelGLZmPoSynch->isVisibleTo(&form));
    ASSERT_TRUE(form.GLZmPoSynch->DataSet());
    EXPECT_EQ(form.GLZmPoSynch->DataSet()->FieldByName(QStringLiteral("nrzamw"))->AsString(), QStringLiteral("ZO 7"));
    form.resize(1000, 560);
    form.show();
    EXPECT_TRUE(SavePicture(&form, QStringLiteral("oppoe_orders_100.png")));
    form.hide();
}

// A foreign-currency document shows its currency behind the currency
// amounts; a PLN document shows bare amounts.
TEST_F(EditCopyPositionsForm, CurrencyAmountsShowTheDocumentsCurrency)
{
    const QString g = newInvoice(st, {{PfMilk, "2", "10.5", "0"}});
    {
        TEOppoE form(g);
        EXPECT_EQ(form.Positions()->FieldByName(QStringLiteral("cenanet"))->DisplayText(), QStringLiteral("10,50"));
    }
    st->ExecuteDirect(QStringLiteral("UPDATE opng_e SET waluta = 978, kurs = 4 WHERE GUID = '%1'").arg(g));
    TEOppoE form(g);
    EXPECT_EQ(form.Positions()->FieldByName(QStringLiteral("cenanet"))->DisplayText(), QStringLiteral("10,50 EUR"));
    EXPECT_FALSE(
        form.Positions()->FieldByName(QStringLiteral("wartnet"))->DisplayText().contains(QStringLiteral("EUR")));
    // The edit text is the bare number, which the field takes back.
    TField *price = form.Positions()->FieldByName(QStringLiteral("cenanet"));
    EXPECT_EQ(price->Text(), QStringLiteral("10,5"));
    form.Positions()->Edit();
    price->SetText(QStringLiteral("12,25"));
    form.Positions()->Post();
    form.SendPending();
    EXPECT_EQ(serverRows(g, "CONCAT('c', cenanet)"), QStringList{QStringLiteral("c12.2500")});
}

// The goods' turnover opens from the position (F7, by the right), and with
// the document's counterparty (Shift+F11).
TEST_F(EditCopyPositionsForm, TheTurnoverOpensForThePositionsGoods)
{
    Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("ewa")));
    const QString g = newInvoice(st, {{PfMilk, "2", "10", "0"}});
    TEOppoE form(g);
    ASSERT_TRUE(form.Positions() && !form.Positions()->IsEmpty());
    EXPECT_TRUE(form.ActionShowObrotyForTowar->isEnabled());
    for (QAction *action : {form.ActionShowObrotyForTowar, form.ActionObrotyTowarKontrah}) {
        SCOPED_TRACE(action->text().toStdString());
        QString title;
        WhenModalShown([&title](QWidget *w) {
            title = w->windowTitle();
            w->close();
        });
        action->trigger();
        EXPECT_TRUE(title.contains(QStringLiteral("Obrot"), Qt::CaseInsensitive)) << title.toStdString();
    }
}

// A bulk call killed while it waits in the middle of its work leaves every
// position as it was: the call is one transaction.
TEST_F(EditCopyPositionsForm, AKilledBulkCallLeavesThePositionsAsTheyWere)
{
    const QString g = newInvoice(st, {{PfMilk, "2", "10", "0"}, {PfBread, "1", "4", "0"}, {PfMilk, "3", "5", "0"}});
    st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET Tag = 1 WHERE IdnOper_e = '%1'").arg(g));
    const QStringList before = serverRows(g);
    // Another transaction holds the last position: the call changes the
    // positions before it, then waits.
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    admin->ExecuteDirect(
        QStringLiteral("SELECT idn FROM oppo_e WHERE IdnOper_e = '%1' ORDER BY idn DESC LIMIT 1 FOR UPDATE").arg(g));
    const quint64 victim = st->ConnectionId();
    std::atomic<bool> failed{false};
    std::thread call([&] {
        try {
            st->ExecuteDirect(
                QStringLiteral("CALL _po_e_dla_zaznaczonych('SetRabatForTag', 'OP', '%1', '30', '', '', '')").arg(g));
        } catch (const Exception &) {
            failed = true;
        }
    });
    auto watcher = AdminConnection();
    EXPECT_TRUE(WaitForRowLockWait(*watcher, victim, [&] { return failed.load(); }));
    watcher->ExecuteDirect(QStringLiteral("KILL CONNECTION %1").arg(victim));
    call.join();
    admin->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(failed);
    EXPECT_EQ(serverRows(g), before);
}


// A price after discount below the goods' purchase price is told once the
// changed position reached the server: a typed discount, other goods put
// in; a change of another column, or a price above it, tells nothing.
// "Sprawdź czy ceny są wyższe od cen zakupu" stops on the first such
// position, and says so when there is none.
TEST_F(EditCopyPositionsForm, APriceBelowItsCostIsToldAfterTheChangeAndByTheCheckOfAll)
{
    const QString dear = NewGuid();
    AdminConnection()->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat, cenazkpnet) VALUES "
                                                    "('%1', 'DROGI', 'Drogi towar', 15, 12)")
                                         .arg(dear));
    AdminConnection()->ExecuteDirect(
        QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 100)").arg(dear));
    const QString g = newInvoice(st, {{dear, "1", "20", "0"}, {PfMilk, "1", "10", "0"}});
    TEOppoE form(g);
    TDataSet *ds = form.Positions();
    ASSERT_TRUE(ds && ds->Active());
    const auto warnings = [&] {
        return int(services.Screen->Calls.filter(QStringLiteral("Warning:Uwaga wartość ceny sprzedaży po rabacie")).size());
    };
    const auto type = [&](int lp, const char *field, double value) {
        ASSERT_TRUE(locateLp(ds, lp));
        ds->Edit();
        ds->FieldByName(QLatin1String(field))->SetAsFloat(value);
        ds->Post();
        form.SendPending();
    };
    form.ActionCheckNurkowanie->trigger();
    EXPECT_EQ(warnings(), 0);
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Message:Żadna pozycja")).size(), 1);

    type(1, "ilosc", 2);
    type(1, "rabat", 10);
    EXPECT_EQ(warnings(), 0) << "18.00 after discount is above 12.00";
    type(1, "rabat", 50);
    ASSERT_EQ(warnings(), 1) << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_TRUE(services.Screen->Calls.filter(QStringLiteral("Warning:Uwaga")).last().contains(QStringLiteral("'DROGI'")));
    EXPECT_EQ(serverRows(g, "CONCAT(lp, ':', rabat)").value(0), QStringLiteral("1:50.0000")) << "told, not refused";
    type(2, "cenanet", 1);
    EXPECT_EQ(warnings(), 1) << "the milk has no purchase price";

    // The check of all positions stops on the first below its cost.
    ASSERT_TRUE(locateLp(ds, 2));
    form.ActionCheckNurkowanie->trigger();
    EXPECT_EQ(warnings(), 2);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("lp"))->AsInteger(), 1);

    // Other goods put into the milk's position are checked at the price
    // they got.
    ASSERT_TRUE(locateLp(ds, 2));
    form.ChooseGoodsFor = [&](const QString &, QString &goods) {
        goods = dear;
        return true;
    };
    EXPECT_TRUE(form.ChooseGoods(QString()));
    EXPECT_EQ(serverRows(g, "CONCAT(lp, ':', towrsymb)").value(1), QStringLiteral("2:DROGI"));
    EXPECT_EQ(warnings(), 3);
}

// "Szukaj na serwerze" searches the goods with the stock of the copy's
// warehouse and puts the chosen ones into the current position; a search
// that finds or chooses nothing changes nothing, and a position taken over
// from another document keeps its goods.
TEST_F(EditCopyPositionsForm, TheServerSearchPutsTheGoodsIntoThePosition)
{
    const QString g = newInvoice(st, {{PfMilk, "2", "10", "0"}});
    TEOppoE form(g);
    ASSERT_TRUE(form.Positions() && !form.Positions()->IsEmpty());
    int warehouse = -1;
    form.FindGoodsOnServer = [&](int wh, QString &) {
        warehouse = wh;
        return false;
    };
    form.ActionChoiceTowrFromServer->trigger();
    EXPECT_EQ(warehouse, 1);
    EXPECT_EQ(serverRows(g, "towrsymb"), QStringList{QStringLiteral("MLEKO")});
    form.FindGoodsOnServer = [&](int, QString &goods) {
        goods = PfBread;
        return true;
    };
    form.ActionChoiceTowrFromServer->trigger();
    EXPECT_EQ(serverRows(g, "CONCAT(towrsymb, '/', ilosc)"), QStringList{QStringLiteral("CHLEB/2.0000")});
    EXPECT_EQ(form.ActionChoiceTowrFromServer->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
}

// The grid's columns as the user arranged them come back with the form for
// the same kind of document; the stock panel too. "ColumnsCaptions" gives
// the shown columns' captions, each followed by ";", and takes them back in
// order, empty pieces skipped.
TEST_F(EditCopyPositionsForm, TheColumnsLayoutIsKeptInTheUsersProfile)
{
    auto store = std::make_shared<TDProfile>();
    store->SetUserIdn(QStringLiteral("1"));
    store->SetOwnerGUID(PfEwa);
    Services::Install<IProfile>(store);
    const auto noStore = qScopeGuard([] { Services::Install<IProfile>(nullptr); });
    const QString g = newInvoice(st, {{PfMilk, "2", "10", "0"}});
    {
        TEOppoE form(g);
        TDataSet *ds = form.Positions();
        ASSERT_TRUE(ds && form.Layout());
        form.show();
        EXPECT_TRUE(form.BtnWidok->isVisible());
        form.hide();
        const QString captions = form.Layout()->ColumnsCaptions();
        EXPECT_TRUE(captions.startsWith(QStringLiteral("Zazn.;Lp;Symbol;Nazwa;Ilość;"))) << captions.toStdString();
        EXPECT_TRUE(captions.endsWith(u';'));
        form.Layout()->SetColumnsCaptions(QStringLiteral("Zazn.;;Nr;Indeks"));
        EXPECT_TRUE(form.Layout()->ColumnsCaptions().startsWith(QStringLiteral("Zazn.;Nr;Indeks;Nazwa;")))
            << form.Layout()->ColumnsCaptions().toStdString();
        ds->FieldByName(QStringLiteral("pkwiu"))->SetVisible(false);
        form.ActionPokazDolnyPanel->trigger();
        form.SaveLayout();
    }
    // The store writes its rows when it applies its updates (at the logoff).
    EXPECT_EQ(store->ApplyUpdates(), 0);
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT COUNT(*) FROM profile WHERE IdStored = 'TEOppoE_rodzaj_1'")),
              QStringLiteral("1"));
    TEOppoE again(g);
    TDataSet *ds = again.Positions();
    ASSERT_TRUE(ds);
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("pkwiu"))->Visible());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("towrsymb"))->DisplayLabel(), QStringLiteral("Indeks"));
    EXPECT_TRUE(again.ActionPokazDolnyPanel->isChecked());
    EXPECT_TRUE(again.GridStan->isVisibleTo(&again));
    // A read of the positions keeps the arrangement.
    again.Actions().RunForTagged(QStringLiteral("Nalicz_Ceny_i_Rabat"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("towrsymb"))->DisplayLabel(), QStringLiteral("Indeks"));
}

// "Wstaw egzemplarze z kolektora danych" (F4): a goods' barcode becomes a
// position of those goods in the quantity read, an instance's code a
// position of one piece with that instance; codes found nowhere are named.
// A collector without its file adds nothing.
TEST_F(EditCopyPositionsForm, TheDataCollectorsCodesBecomePositions)
{
    const QString instance = NewGuid();
    AdminConnection()->ExecuteDirect(
        QStringLiteral("INSERT INTO towrng_instancje (guid, idntowr, opis, kod_kreskowy, magazyn) VALUES ('%1', "
                       "'%2', 'Wiertarka K', 'KOLEKTOR-0001', 1)")
            .arg(instance, PfDrill));
    const auto dropInstance = qScopeGuard([&instance] {
        AdminConnection()->ExecuteDirect(
            QStringLiteral("DELETE FROM towrng_instancje WHERE guid = '%1'").arg(instance));
    });
    const QString g = newInvoice(st, {{PfBread, "1", "4", "0"}});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TSLCollectorEvidDev device(dir.filePath(QStringLiteral("TestCollector.txt")));
    TEOppoE form(g);
    form.CollectorDevice = &device;
    EXPECT_EQ(form.ActionInsertInstancjeFromCollector->shortcut(), QKeySequence(Qt::Key_F4));

    services.Screen->Calls.clear();
    form.ActionInsertInstancjeFromCollector->trigger();
    EXPECT_EQ(serverRows(g, "towrsymb"), QStringList{QStringLiteral("CHLEB")});
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls.at(0).contains(QStringLiteral("Brak kolektora danych")));

    QFile file(device.DeviceFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("5900000000011;3\nNIEZNANY-KOD;2\nKOLEKTOR-0001\n");
    file.close();
    services.Screen->Calls.clear();
    form.ActionInsertInstancjeFromCollector->trigger();
    EXPECT_EQ(serverRows(g, "CONCAT(towrsymb, '/', ilosc)"),
              (QStringList{QStringLiteral("CHLEB/1.0000"), QStringLiteral("MLEKO/3.0000"),
                           QStringLiteral("WIERTARKA/1.0000")}));
    EXPECT_EQ(Value(*AdminConnection(),
                    QStringLiteral("SELECT COUNT(*) FROM oppo_instancje_e WHERE IdnOper_e = '%1' AND "
                                   "GUID_Instancji = '%2' AND deleted = 0")
                        .arg(g, instance)),
              QStringLiteral("1"));
    const QString told = services.Screen->Calls.join(u'\n');
    EXPECT_TRUE(told.contains(QStringLiteral("Wstawiono pozycji z kolektora danych: 2."))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("NIEZNANY-KOD"))) << told.toStdString();
}

// The form as a user sees it: positions, the stock panel and every tool of
// the tool bars ("Widok" with the profile store) at the normal and a large
// font, whole on the screen and on 1024×600, no tool pushed into a tool
// bar's overflow.
TEST_F(EditCopyPositionsForm, TheFormWithItsToolsAsPictures)
{
    auto store = std::make_shared<TDProfile>();
    store->SetUserIdn(QStringLiteral("1"));
    store->SetOwnerGUID(PfEwa);
    Services::Install<IProfile>(store);
    const auto noStore = qScopeGuard([] { Services::Install<IProfile>(nullptr); });
    const QString g = newInvoice(st, {{PfMilk, "2", "10", "0"}, {PfBread, "3", "4.5", "5"}});
    const QList<TWindowSample> samples = {{"positions form with positions",
                                           [&g] {
                                               auto form = std::make_unique<TEOppoE>(g);
                                               if (!form->ActionPokazDolnyPanel->isChecked())
                                                   form->ActionPokazDolnyPanel->trigger();
                                               return std::unique_ptr<QWidget>(std::move(form));
                                           },
                                           "oppoe_positions"}};
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    for (const double scale : {NormalFont, LargeFont}) {
        SCOPED_TRACE(scale);
        QFont font = QApplication::font();
        const auto restore = qScopeGuard([font] { QApplication::setFont(font); });
        QFont large = font;
        large.setPointSizeF(font.pointSizeF() * scale);
        QApplication::setFont(large);
        TEOppoE form(g);
        form.resize(SmallScreen);
        form.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.BtnWidok->isVisible());
        // Each tool bar's row holds all its buttons on the small screen (the
        // test screen is narrower: there only the normal font is judged by
        // what shows).
        auto *commands = form.findChild<QToolBar *>(QStringLiteral("ToolBarPozycje"));
        auto *view = form.findChild<QToolBar *>(QStringLiteral("ToolBarWidok"));
        ASSERT_TRUE(commands && view);
        const int frame = form.width() - commands->width();
        EXPECT_LE(commands->sizeHint().width() + frame, SmallScreen.width());
        EXPECT_LE(form.Pages->tabBar()->sizeHint().width() + view->sizeHint().width() + frame, SmallScreen.width());
        if (scale != NormalFont)
            continue;
        for (QToolBar *tools : {commands, view}) {
            for (QAction *a : tools->actions()) {
                if (!a->isVisible())
                    continue;
                QWidget *shown = tools->widgetForAction(a);
                EXPECT_TRUE(shown && shown->isVisible())
                    << a->text().toStdString() << " is in the overflow of " << tools->objectName().toStdString();
            }
        }
    }
}

}   // namespace
