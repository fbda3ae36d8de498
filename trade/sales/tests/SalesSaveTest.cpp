// The sales controller and the classic save of a document on the real
// server: the order of the writes, the numbers, the checks, the preparation
// of corrections and invoices, the position rules, a connection killed at
// any statement of a save and twenty stations saving in one series.

#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/SalesSave.h"
#include "orders/realisation/OrderRealisation.h"
#include "trade/documents/tests/KindMask.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/RozliczeniaGUI.h"
#include "trade/sales/ShlEOpPo.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "trade/sales/tests/SalesWindowSteps.h"

#include "goods/delta/D_OperDelta.h"

#include "support/ModalDriver.h"

#include "connection/SqlWork.h"
#include "db/SqlErrors.h"
#include "db/SqlResult.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <cstdio>
#include <functional>
#include <map>

namespace {

const QString SaleKontr = QStringLiteral("{K1}");
const QString SalePayer = QStringLiteral("{P1}");

// A sales controller over opng with its positions shell over oppo, as the
// document data module holds them.
struct Sale : TestDocument<TINgPoCOMSprzed, TShlEOpPo> {
    explicit Sale(TSQLConnection *c) : TestDocument(c) { ctrl.WorkingDateOverride = day(2026, 6, 1); }
    // A new document of the kind for the counterparty, from warehouse 1 (a
    // receipt into it).
    bool create(int rodzaj, bool withKontr = true)
    {
        ctrl.NewParams.Rodzaj = rodzaj;
        ctrl.NewParams.AskKind = false;
        if (!ctrl.ExecuteAction(17, Variant(), false))
            return false;
        if (withKontr) {
            setH("kontrGUID", SaleKontr);
            setH("platnikGUID", SalePayer);
        }
        const bool receipt = StockDirectionOfRodzaj(rodzaj) == sdReceipt;
        setH(receipt ? "DoMagazynu" : "ZMagazynu", 1);
        header.Post();
        return true;
    }
    // A position of the goods at 23 %: net price, quantity and its values.
    void position(const char *goods, double ilosc, double cena)
    {
        positions.Append();
        p("idntowr")->SetAsString(QString::fromLatin1(goods));
        po.ServerLookupField(p("idntowr"));
        p("Ilosc")->SetAsFloat(ilosc);
        p("cenanet")->SetAsFloat(cena);
        p("idnvat")->SetAsInteger(15);
        const double net = std::round(ilosc * cena * 100) / 100;
        const double vat = std::round(net * 23) / 100;
        p("wartnet")->SetAsFloat(net);
        p("wartvat")->SetAsFloat(vat);
        p("wartbrt")->SetAsFloat(net + vat);
        positions.Post();
    }
    QString guid() { return h("GUID")->AsString(); }
};

class SalesSave : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        for (const char *t : {"TowrPo", "oppo_mag", "numdok_taken", "auto_num", "Magazyny", "zmpo", "zmng"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG'), (2, 'Drugi', 'M2')");
        // Invoices name the buyer's NIP.
        exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, faktura_na_platnika, Nip) VALUES "
             "('{K1}', 'Odbiorca', 'ODB', 0, '5260250274'), ('{P1}', 'Płatnik', 'PLA', 1, '5213017228')");
        exec("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga, KaucjaGUID) VALUES "
             "('{G1}', 'G1', 'Gwoździe', 15, 0, ''), ('{G2}', 'G2', 'Śruby', 15, 0, '')");
        exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{G1}', 1, 100), ('{G2}', 1, 10)");
        ResetOperKinds();
        SetKindMask(*conn, 1, QStringLiteral("FV %N/%YYYY"));
        SetKindMask(*conn, 10, QStringLiteral("WZ %N/%YYYY"));
        SetKindMask(*conn, 12, QStringLiteral("PZ %N/%YYYY"));
        SetKindMask(*conn, 3, QStringLiteral("KOR %N/%YYYY"));
        Services::Install<INumDokSupport>(std::make_shared<TNumDokSupport>());
        // Sales positions ordered by service mark and symbol.
        TNumDokSupport::PositionSortModes()[0] = 2;
        FreeOperDelta();
    }
    void TearDown() override
    {
        TNumDokSupport::PositionSortModes()[0] = 0;
        TINgPoCOMSprzed::AcceptZeroPricesSales() = false;
        FreeOperDelta();
        Services::Install<INumDokSupport>(nullptr);
        ResetOperKinds();
        DocumentController::TearDown();
    }
    // The statement that ends a save's transaction: the numbers' draw that
    // commits it, or the client's COMMIT or ROLLBACK where none does.
    static bool endsTransaction(const QString &sql)
    {
        static const QRegularExpression committingDraw(QStringLiteral("^CALL opng_numbers_draw\\('[^']*', 1,"));
        return sql == QStringLiteral("COMMIT") || sql == QStringLiteral("ROLLBACK") || committingDraw.match(sql).hasMatch();
    }
    int traceIndex(const QString &part, int from = 0) const
    {
        for (int i = std::max(from, 0); i < Trace.size(); ++i)
            if (Trace[i].contains(part))
                return i;
        return -1;
    }
    double stockOf(const char *goods)
    {
        return probe(QStringLiteral("SELECT CAST(ilosc AS DECIMAL(19,4)) FROM TowrPo WHERE IdnTowr = '%1' AND Magazyn = 1")
                        .arg(QString::fromLatin1(goods)))
            .toDouble();
    }
};

// ---------------------------------------------------------------- the save

TEST_F(SalesSave, AFirstSaleIsWrittenNumberedLastAndFinishedOnce)
{
    Sale s(conn.get());
    ASSERT_TRUE(s.create(1));
    const QString guid = s.guid();
    s.position("{G1}", 3, 10);
    s.position("{G2}", 2, 10);
    s.setH("KatCol1", 7);
    s.header.Post();
    Trace.clear();
    EXPECT_EQ(s.ctrl.ApplyChanges(-1), 0) << shown().toStdString();
    EXPECT_TRUE(s.ctrl.MayClose);
    EXPECT_TRUE(s.ctrl.FailureText.isEmpty()) << s.ctrl.FailureText.toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT('[', kat0, '|', kat1, ']')) FROM oppo WHERE GUIDNg = '%1'")
                        .arg(guid)),
              QStringLiteral("[|7],[|7]"))
        << "the header's category other than -1 goes into its positions, a -1 leaves theirs";

    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(nrdokfin, '|', nrdokmag, '|', deleted, '|', CAST(brutto AS CHAR)) "
                                   "FROM opng WHERE GUID = '%1'")
                        .arg(guid)),
              QStringLiteral("FV 1/2026|WZ 1/2026|0|61.5000"));
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(lp, ':', towrsymb, ':', datawystaw) ORDER BY lp) "
                                   "FROM oppo WHERE GUIDNg = '%1'")
                        .arg(guid)),
              QStringLiteral("1:G1:2026-06-01,2:G2:2026-06-01"))
        << "LP renumbered; the positions keep the header's date";
    EXPECT_EQ(stockOf("{G1}"), 97.0) << "a sale saved through the classic road takes the goods";
    EXPECT_EQ(stockOf("{G2}"), 8.0);

    // The header, LP, the after-apply procedure once and, last, both numbers
    // (the WZ series for the warehouse number) in one call that commits the
    // save: the series are held from the draw to the commit only. The
    // header has nothing more to write (the server wrote the numbers into
    // it), and the client's commit nothing to send.
    const int insert = traceIndex(QStringLiteral("INSERT INTO `opng`"));
    const int lp = traceIndex(QStringLiteral("SET P.LP = R.nr"), insert);
    const int after = traceIndex(QStringLiteral("OPNG.after.apply"), lp);
    const int numbers = traceIndex(QStringLiteral("CALL opng_numbers_draw"), after);
    EXPECT_TRUE(insert >= 0 && lp > insert && after > lp && numbers > after &&
                traceIndex(QStringLiteral("COMMIT"), after) < 0)
        << Trace.join(QStringLiteral("\n")).toStdString();
    ASSERT_GT(numbers, 0);
    EXPECT_TRUE(endsTransaction(Trace[numbers]));
    EXPECT_TRUE(Trace[numbers].contains(QStringLiteral("', 1, 'nrdokfin'")) &&
                Trace[numbers].contains(QStringLiteral("'nrdokmag'")))
        << Trace[numbers].toStdString();
    EXPECT_EQ(traced(QStringLiteral("opng_number_draw")), 0);
    EXPECT_EQ(traced(QStringLiteral("UPDATE `opng`")), 0);
    EXPECT_EQ(traced(QStringLiteral("OPNG.after.apply")), 1);
    // The header written again by nothing, its VAT count is the after-apply call's.
    EXPECT_EQ(traced(QStringLiteral("erp_vat_tools")), 0);
    EXPECT_EQ(traced(QStringLiteral("'OPNG.after.apply', 'Update.oper'")), 1);
    // Asked once a save: the kind's template, the warehouses' symbols; no
    // stability call inside the transaction, where the server ignores it.
    EXPECT_EQ(traced(QStringLiteral("SELECT wzordekr, RodzajDowodu FROM operdoc")), 1);
    EXPECT_EQ(traced(QStringLiteral("FROM Magazyny")), 0) << "no mask prints a warehouse's symbol";
    const int begin = traceIndex(QStringLiteral("START TRANSACTION"));
    for (int i = begin; i >= 0 && i <= numbers; ++i)
        EXPECT_FALSE(Trace[i].contains(QStringLiteral("CHECK.stability"))) << Trace[i].toStdString();
    EXPECT_EQ(traced(QStringLiteral("'numdok', 10,")) + traced(QStringLiteral("'numdok', '10',")), 1)
        << "the warehouse number comes from the WZ series";

    // An invoice issued for attached WZ documents: no positions test, no warehouse number.
    Sale f(conn.get());
    ASSERT_TRUE(f.create(1));
    f.setH("fvrudowz", 1);
    f.header.Post();
    EXPECT_EQ(f.ctrl.ApplyChanges(-1), 0) << shown().toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(nrdokfin, '|', nrdokmag) FROM opng WHERE GUID = '%1'").arg(f.guid())),
              QStringLiteral("FV 2/2026|"));
}

// A mask printing the warehouse's symbol reads the symbols once for the save.
TEST_F(SalesSave, AWarehouseSymbolInAMaskIsReadOnceASave)
{
    SetKindMask(*conn, 1, QStringLiteral("FV %N/%A/%YYYY"));
    SetKindMask(*conn, 10, QStringLiteral("WZ %N/%A/%YYYY"));
    Sale s(conn.get());
    ASSERT_TRUE(s.create(1));
    s.position("{G1}", 1, 10);
    Trace.clear();
    EXPECT_EQ(s.ctrl.ApplyChanges(-1), 0) << shown().toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(nrdokfin, '|', nrdokmag) FROM opng WHERE GUID = '%1'").arg(s.guid())),
              QStringLiteral("FV 1/MG/2026|WZ 1/MG/2026"));
    EXPECT_EQ(traced(QStringLiteral("FROM Magazyny")), 1);
}

// The header keeps its typed GTU codes and takes those of its positions' goods.
TEST_F(SalesSave, TheHeaderTakesThePositionsGtuCodes)
{
    exec("UPDATE TowrNg SET jpkgtu = IF(GUID = '{G1}', 'GTU_06', 'GTU_01')");
    Sale s(conn.get());
    ASSERT_TRUE(s.create(1));
    s.setH("jpkgtu", QStringLiteral("GTU_12"));
    s.header.Post();
    s.position("{G1}", 1, 10);
    s.position("{G2}", 1, 10);
    Trace.clear();
    EXPECT_EQ(s.ctrl.ApplyChanges(-1), 0) << shown().toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT jpkgtu FROM opng WHERE GUID = '%1'").arg(s.guid())),
              QStringLiteral("GTU_12,GTU_01,GTU_06"));
    // The codes, the VAT table and the sums in the after-apply call's one
    // write of the header: it is not written again.
    EXPECT_EQ(traced(QStringLiteral("'OPNG.after.apply', 'Update.oper', 'jpkgtu'")), 1)
        << Trace.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(traced(QStringLiteral("UPDATE `opng`")), 0);
    EXPECT_EQ(traced(QStringLiteral("erp_vat_tools")), 0);
    EXPECT_EQ(traced(QStringLiteral("jpkgtu FROM oppo")), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT_WS('/', netto, vat, brutto, tabwartnetto10, tabwartvat10) FROM opng "
                                   "WHERE GUID = '%1'")
                        .arg(s.guid())),
              QStringLiteral("20.0000/4.6000/24.6000/20.0000/4.6000"));
}

// A window that stays open after a save saves the same document again: the
// header it holds is the row as the server's after-apply work left it.
TEST_F(SalesSave, ASavedSaleSavesAgainFromTheSameWindow)
{
    Sale s(conn.get());
    ASSERT_TRUE(s.create(1));
    const QString guid = s.guid();
    s.position("{G1}", 3, 10);
    ASSERT_EQ(s.ctrl.ApplyChanges(-1), 0) << shown().toStdString();
    s.setH("uwagi", QStringLiteral("po pierwszym zapisie"));
    s.header.Post();
    s.positions.First();
    s.positions.Edit();
    s.p("Ilosc")->SetAsFloat(4);
    s.p("wartnet")->SetAsFloat(40);
    s.p("wartvat")->SetAsFloat(9.2);
    s.p("wartbrt")->SetAsFloat(49.2);
    s.positions.Post();
    s.position("{G2}", 2, 10);
    EXPECT_EQ(s.ctrl.ApplyChanges(-1), 0) << s.ctrl.FailureText.toStdString() << shown().toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(nrdokfin, '|', uwagi, '|', CAST(brutto AS CHAR), '|', "
                                   "(SELECT COUNT(*) FROM opng)) FROM opng WHERE GUID = '%1'")
                        .arg(guid)),
              QStringLiteral("FV 1/2026|po pierwszym zapisie|73.8000|1"))
        << "the same document, its number kept";
    EXPECT_EQ(stockOf("{G1}"), 96.0) << "the first position's new quantity taken";
    EXPECT_EQ(stockOf("{G2}"), 8.0);
}

// The positions of a save go to the server together: each dataset row
// takes the number of its own stored row, so the stored rows hold what the
// user typed row for row, and a second save changes and deletes exactly the
// rows the user changed and deleted, stock following each.
TEST_F(SalesSave, PositionsSavedTogetherEachKeepTheirOwnRow)
{
    exec("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga, KaucjaGUID) SELECT CONCAT('{T', seq, '}'), "
         "CONCAT('T', seq), CONCAT('Towar ', seq), 15, 0, '' FROM seq_1_to_12");
    exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) SELECT CONCAT('{T', seq, '}'), 1, 1000 FROM seq_1_to_12");
    Sale s(conn.get());
    ASSERT_TRUE(s.create(1));
    const QString guid = s.guid();
    // Enough for the server's routine that moves a batch of many new rows.
    constexpr int Positions = 120;
    for (int i = 0; i < Positions; ++i)
        s.position(QStringLiteral("{T%1}").arg(1 + (i * 5) % 12).toLatin1().constData(), 1 + (i * 7) % 9,
                   1.25 + i);
    // Each dataset row against the stored row of its number; the stock of
    // each goods against the quantities the dataset holds.
    const auto stored = [&](const char *when) {
        SCOPED_TRACE(when);
        std::map<QString, double> taken;
        int rows = 0;
        for (s.positions.First(); !s.positions.Eof(); s.positions.Next(), ++rows) {
            const QString idn = s.p("idn")->AsString();
            EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(GUID, '|', IdnTowr, '|', CAST(ilosc AS DECIMAL(12,2)), '|', "
                                           "CAST(cenanet AS DECIMAL(12,2)), '|', GUIDNg) FROM oppo WHERE idn = %1")
                                .arg(idn)),
                      QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(s.p("GUID")->AsString(), s.p("IdnTowr")->AsString())
                          .arg(s.p("Ilosc")->AsFloat(), 0, 'f', 2)
                          .arg(s.p("cenanet")->AsFloat(), 0, 'f', 2)
                          .arg(guid))
                << "position " << rows + 1;
            taken[s.p("IdnTowr")->AsString()] += s.p("Ilosc")->AsFloat();
        }
        EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM oppo WHERE GUIDNg = '%1'").arg(guid)),
                  QString::number(rows));
        for (int g = 1; g <= 12; ++g) {
            const QString goods = QStringLiteral("{T%1}").arg(g);
            EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(CAST(ilosc AS DECIMAL(12,2))) FROM TowrPo WHERE IdnTowr = "
                                           "'%1' AND Magazyn = 1")
                                .arg(goods)),
                      QString::number(1000 - taken[goods], 'f', 2))
                << qPrintable(goods);
        }
    };
    Trace.clear();
    ASSERT_EQ(s.ctrl.ApplyChanges(-1), 0) << s.ctrl.FailureText.toStdString() << shown().toStdString();
    // The new positions in one statement, which the server's routine moves
    // into oppo in one statement of its own.
    EXPECT_EQ(traced(QStringLiteral("INSERT INTO `oppo_nowe`")), 1) << "the new positions in one statement";
    EXPECT_EQ(traced(QStringLiteral("CALL `oppo_wstaw_nowe`()")), 1);
    EXPECT_EQ(traced(QStringLiteral("INSERT INTO `oppo`")), 0);
    stored("first save");

    // Every third position changed, every fifth deleted, three added.
    int row = 0;
    for (s.positions.First(); !s.positions.Eof(); ++row) {
        if (row % 5 == 4) {
            s.positions.Delete();
            continue;
        }
        if (row % 3 == 0) {
            s.positions.Edit();
            s.p("Ilosc")->SetAsFloat(s.p("Ilosc")->AsFloat() + 2);
            s.p("cenanet")->SetAsFloat(s.p("cenanet")->AsFloat() + 0.5);
            s.positions.Post();
        }
        s.positions.Next();
    }
    for (int i = 0; i < 3; ++i)
        s.position(QStringLiteral("{T%1}").arg(12 - i).toLatin1().constData(), 4, 2);
    ASSERT_EQ(s.ctrl.ApplyChanges(-1), 0) << s.ctrl.FailureText.toStdString() << shown().toStdString();
    stored("second save");
}

// "Zapisz w bazie" keeps the sales window open: the user adds a position
// and saves the same document again.
TEST_F(SalesSave, TheSalesWindowSavesTheSameDocumentAgain)
{
    TNgTransact params;
    params.Rodzaj = 1;
    params.AskKind = false;
    WhenSalesWindowShown([this](TESprzedaz *editor) {
        editor->AddPozycja(QStringLiteral("{G1}"), 3, 10);
        editor->ActionApplyUpdates->trigger();
        EXPECT_TRUE(editor->isVisible());
        editor->AddPozycja(QStringLiteral("{G2}"), 2, 10);
        editor->ActionApplyUpdates->trigger();
        editor->ApplyAndClose();
        EXPECT_FALSE(editor->isVisible()) << shown().toStdString();
    });
    EXPECT_TRUE(EditNewSalesDocument(params)) << shown().toStdString();
    EXPECT_EQ(shownCount(QStringLiteral("nie został")), 0) << shown().toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(COUNT(*), '|', MIN(nrdokfin) <> '', '|', CAST(MIN(brutto) AS CHAR), "
                                   "'|', (SELECT COUNT(*) FROM oppo)) FROM opng")),
              QStringLiteral("1|1|61.5000|2"));
    EXPECT_EQ(stockOf("{G1}"), 97.0) << "the first position taken once";
    EXPECT_EQ(stockOf("{G2}"), 8.0);
}

TEST_F(SalesSave, ATemporaryReceiptGetsNoNumberAndAnEmptySaleIsRefused)
{
    reg().WriteBool(QStringLiteral("NieNadawajNumerowDlaTymczas"), true, QString());
    Sale r(conn.get());
    ASSERT_TRUE(r.create(12));
    r.setH("tymczasowa", 1);
    r.header.Post();
    r.position("{G1}", 5, 2);
    Trace.clear();
    EXPECT_EQ(r.ctrl.ApplyChanges(-1), 0) << shown().toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT('[', nrdokfin, '|', nrdokmag, ']') FROM opng WHERE GUID = '%1'")
                        .arg(r.guid())),
              QStringLiteral("[|]"));
    EXPECT_EQ(traced(QStringLiteral("opng_number_draw")), 0);
    EXPECT_EQ(traced(QStringLiteral("OPNG.after.apply")), 1);
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM oppo WHERE GUIDNg = '%1'").arg(r.guid())), QStringLiteral("1"));
    EXPECT_EQ(stockOf("{G1}"), 100.0) << "a temporary document moves no stock";

    // A new sale whose gross is 0 (zero prices accepted, so the positions test speaks).
    TINgPoCOMSprzed::AcceptZeroPricesSales() = true;
    Sale e(conn.get());
    ASSERT_TRUE(e.create(1));
    e.position("{G1}", 1, 0);
    services.Screen->Calls.clear();
    EXPECT_NE(e.ctrl.ApplyChanges(-1), 0);
    EXPECT_FALSE(e.ctrl.MayClose);
    EXPECT_EQ(shownCount(TINgPoCOMSprzed::NoPositionsText), 1) << shown().toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1'").arg(e.guid())), QStringLiteral("0"));
}

TEST_F(SalesSave, ChecksOfNumbersCounterpartiesAndSplitPayment)
{
    exec("INSERT INTO opng (GUID, rodzaj, nrdokfin, nrwewn, nrdokmag, datawystaw, kontrGUID) VALUES "
         "('{E1}', 1, 'FV 7/2026', 'W 7', 'WZ 7/2026', '2026-03-01', '{K1}'), "
         "('{E2}', 5, 'Z 9', '', '', '2026-03-01', '{K1}')");
    Sale s(conn.get());
    ASSERT_TRUE(s.create(1));
    const QString g = s.guid();
    struct Case {
        const char *name;
        bool result;
        std::function<bool()> check;
    } cases[] = {
        {"LOCKED is never a duplicate", true,
         [&] { return s.ctrl.CheckNumberUniqueInYear("opng", "nrdokfin", 2026, g, 1, "LOCKED"); }},
        {"blanks do not tell financial numbers apart", false,
         [&] { return s.ctrl.CheckNumberUniqueInYear("opng", "nrdokfin", 2026, g, 1, "FV7/2026"); }},
        {"nor internal numbers", false,
         [&] { return s.ctrl.CheckNumberUniqueInYear("opng", "nrwewn", 2026, g, 1, "W7"); }},
        {"another year", true, [&] { return s.ctrl.CheckNumberUniqueInYear("opng", "nrdokfin", 2025, g, 1, "FV 7/2026"); }},
        {"another kind", true, [&] { return s.ctrl.CheckNumberUniqueInYear("opng", "nrdokfin", 2026, g, 2, "FV 7/2026"); }},
        {"the document itself", true,
         [&] { return s.ctrl.CheckNumberUniqueInYear("opng", "nrdokfin", 2026, "{E1}", 1, "FV 7/2026"); }},
        {"a quote in a typed number is a value", true,
         [&] { return s.ctrl.CheckNumberUniqueInYear("opng", "nrdokfin", 2026, g, 1, "FV' OR '1'='1"); }},
        {"warehouse numbers compare exactly", true,
         [&] { return s.ctrl.CheckNrDokMagUnique("opng", "nrdokmag", g, 1, "WZ7/2026"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.check(), c.result);
    }
    // A duplicated warehouse number is asked about; No refuses.
    services.Screen->Answers = {false};
    EXPECT_FALSE(s.ctrl.CheckNrDokMagUnique("opng", "nrdokmag", g, 1, "WZ 7/2026"));
    // A purchase's number is the supplier's: a duplicate of the same supplier is asked about.
    services.Screen->Answers = {true};
    EXPECT_TRUE(s.ctrl.CheckNumberUniqueForKontrahent("opng", "nrdokfin", SaleKontr, 2026, g, 5, "Z9"));
    EXPECT_TRUE(shown().contains(QStringLiteral("Dokument finansowy o numerze \"Z9\" już istnieje. Czy na pewno")));

    // The counterparty and the payer of kinds 10 and 12 and of settled documents.
    for (int kind : {10, 12, 1}) {
        SCOPED_TRACE(kind);
        Sale d(conn.get());
        ASSERT_TRUE(d.create(kind, false));
        d.setH("rozrachunek", kind == 1 ? 1 : 0);
        d.setH("kontrGUID", SaleKontr);
        d.header.Post();
        EXPECT_FALSE(d.ctrl.HasRequiredKontrahent());
        d.setH("platnikGUID", SalePayer);
        d.header.Post();
        EXPECT_TRUE(d.ctrl.HasRequiredKontrahent());
        d.setH("rozrachunek", 0);
        d.setH("platnikGUID", QString());
        d.header.Post();
        EXPECT_EQ(d.ctrl.HasRequiredKontrahent(), kind == 1);
    }

    // Split payment: 15 000,00 gross with VAT warns, 14 999,99 does not.
    for (const auto &[net, warns] : {std::pair{12195.12, true}, std::pair{12195.11, false}}) {
        SCOPED_TRACE(net);
        exec("UPDATE TowrPo SET ilosc = 100");
        Sale d(conn.get());
        ASSERT_TRUE(d.create(1));
        d.position("{G1}", 1, net);
        services.Screen->Calls.clear();
        EXPECT_EQ(d.ctrl.ApplyChanges(-1), 0) << shown().toStdString();
        EXPECT_EQ(shownCount(QStringLiteral("bez ustawionego znacznika split payment")), warns ? 1 : 0)
            << shown().toStdString();
    }
}

TEST_F(SalesSave, AFailedSaveLeavesNothingAndKeepsTheUsersEntries)
{
    // A typed financial number another document holds: the server's unique
    // rule refuses the header after the positions and stock were written.
    exec("INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw) VALUES ('{E1}', 1, 'FV 5/2026', '2026-02-01')");
    Sale s(conn.get());
    ASSERT_TRUE(s.create(1));
    s.setH("nrdokfin", QStringLiteral("FV5/2026"));
    s.header.Post();
    s.position("{G1}", 4, 10);
    services.Screen->Calls.clear();
    EXPECT_NE(s.ctrl.ApplyChanges(-1), 0);
    EXPECT_FALSE(s.ctrl.MayClose);
    EXPECT_TRUE(s.ctrl.FailureText.contains(QStringLiteral("FV5/2026"))) << s.ctrl.FailureText.toStdString();
    EXPECT_EQ(shownCount(QStringLiteral("Dokument nie został zapisany")), 1) << shown().toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1'").arg(s.guid())), QStringLiteral("0"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM oppo")), QStringLiteral("0"));
    EXPECT_EQ(stockOf("{G1}"), 100.0);
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM numdok_taken")), QStringLiteral("0")) << "no number was used";

    // The entries are as the user left them: corrected, the save goes through.
    ASSERT_EQ(s.positions.RecordCount(), 1);
    EXPECT_TRUE(s.positions.UpdatesPending());
    s.setH("nrdokfin", QString());
    s.header.Post();
    EXPECT_EQ(s.ctrl.ApplyChanges(-1), 0) << s.ctrl.FailureText.toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT nrdokfin FROM opng WHERE GUID = '%1'").arg(s.guid())),
              QStringLiteral("FV 1/2026"));
    EXPECT_EQ(stockOf("{G1}"), 96.0);

    // An automatic number that meets a typed one takes the next of the series.
    exec("INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw) VALUES ('{E2}', 1, 'FV 2/2026', '2026-02-01')");
    Sale n(conn.get());
    ASSERT_TRUE(n.create(1));
    n.position("{G1}", 1, 10);
    EXPECT_EQ(n.ctrl.ApplyChanges(-1), 0) << n.ctrl.FailureText.toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT nrdokfin FROM opng WHERE GUID = '%1'").arg(n.guid())),
              QStringLiteral("FV 3/2026"));
}

// A refusal the server gives in the middle of the save (the number's take)
// reaches the user with its reason, not as a lost connection.
TEST_F(SalesSave, TheServersRefusalDuringTheSaveIsToldWithItsReason)
{
    for (const char *table : {"numdok_taken"}) {
        SCOPED_TRACE(table);
        exec(QStringLiteral("CREATE OR REPLACE TRIGGER test_refusal BEFORE INSERT ON %1 FOR EACH ROW "
                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Odmowa serwera w tabeli %1'")
                 .arg(QString::fromLatin1(table)));
        Sale s(conn.get());
        ASSERT_TRUE(s.create(1));
        s.position("{G1}", 2, 10);
        EXPECT_NE(s.ctrl.ApplyChanges(-1), 0);
        EXPECT_TRUE(s.ctrl.FailureText.contains(QStringLiteral("Odmowa serwera w tabeli %1").arg(QString::fromLatin1(table))))
            << s.ctrl.FailureText.toStdString();
        EXPECT_FALSE(s.ctrl.FailureText.contains(QStringLiteral("przerwane"))) << s.ctrl.FailureText.toStdString();
        exec("DROP TRIGGER test_refusal");
        EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1'").arg(s.guid())), QStringLiteral("0"));
        EXPECT_EQ(stockOf("{G1}"), 100.0);
    }
}

// A kind close to the sale copies the sales steps and changes them by name,
// and its controller runs its list: a check put in place of one refuses
// before anything is written, a step inserted after the commit's steps finds
// the document stored; the sales kind's own list is left as it was.
TEST_F(SalesSave, AKindCopiesTheSalesStepsAndChangesThemByName)
{
    using TSave = TINgPoCOMSprzed::TSave;
    const QStringList salesChecks = TINgPoCOMSprzed::SalesKind().Steps.Names(TSavePhase::Checks);
    int refusals = 0;
    TSaveSteps<TSave> refusing = TINgPoCOMSprzed::SalesKind().Steps;
    refusing.Replace(QStringLiteral("ceny zerowe"), [&](TSave &) -> TStepResult {
        ++refusals;
        return -1;
    });
    Sale r(conn.get());
    ASSERT_TRUE(r.create(1));
    r.position("{G1}", 2, 10);
    r.ctrl.SetSaveSteps(refusing);
    EXPECT_NE(r.ctrl.ApplyChanges(-1), 0);
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1'").arg(r.guid())), QStringLiteral("0"));
    EXPECT_EQ(stockOf("{G1}"), 100.0);

    QStringList stored;
    TSaveSteps<TSave> told = TINgPoCOMSprzed::SalesKind().Steps;
    told.InsertAfter(QStringLiteral("stany po zatwierdzeniu"), QStringLiteral("zapis odnotowany"), TSavePhase::AfterCommit,
                     [&](TSave &s) -> TStepResult {
                         stored << probe(QStringLiteral("SELECT nrdokfin FROM opng WHERE GUID = '%1'").arg(s.Guid));
                         return SaveGoesOn;
                     });
    Sale t(conn.get());
    ASSERT_TRUE(t.create(1));
    t.position("{G1}", 2, 10);
    t.ctrl.SetSaveSteps(told);
    ASSERT_EQ(t.ctrl.ApplyChanges(-1), 0) << t.ctrl.FailureText.toStdString();
    EXPECT_EQ(stored, QStringList{QStringLiteral("FV 1/2026")});
    EXPECT_EQ(stockOf("{G1}"), 98.0);
    EXPECT_EQ(TINgPoCOMSprzed::SalesKind().Steps.Names(TSavePhase::Checks), salesChecks);
    EXPECT_FALSE(TINgPoCOMSprzed::SalesKind().Steps.Names(TSavePhase::AfterCommit).contains(QStringLiteral("zapis odnotowany")));
}

// The framework tells of a save (its after-apply event, ChangesApplied)
// once the save is decided: a committed save after its commit, the stored
// document readable by another station; a save whose numbering the server
// refuses after the frame's apply, after the rollback, as failed.
TEST_F(SalesSave, TheSaveIsReportedAppliedOnlyOnceCommittedOrRolledBack)
{
    struct Told {
        int Count = 0;
        bool Succeeded = false, InTransaction = true;
        QString Stored;
    };
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        if (refused)
            exec("CREATE OR REPLACE TRIGGER test_refusal BEFORE INSERT ON numdok_taken FOR EACH ROW "
                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Odmowa numeru'");
        auto dropTrigger = qScopeGuard([&] {
            if (refused)
                exec("DROP TRIGGER IF EXISTS test_refusal");
        });
        Sale s(conn.get());
        ASSERT_TRUE(s.create(1));
        s.position("{G1}", 2, 10);
        Told event, signal;
        const auto tell = [&](Told &t) {
            ++t.Count;
            t.Succeeded = s.ctrl.ApplySucceeded;
            t.InTransaction = conn->InTransaction();
            t.Stored = probe(QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1'").arg(s.guid()));
        };
        const TShellNotifyEvent before = s.ctrl.OnAfterApplyChanges;
        s.ctrl.OnAfterApplyChanges = [&](TPersistentDataSetBrowseShell *shell) {
            if (before)
                before(shell);
            tell(event);
        };
        QObject::connect(&s.ctrl, &TPersistentDataSetBrowseShell::ChangesApplied, [&] { tell(signal); });
        EXPECT_EQ(s.ctrl.ApplyChanges(-1) == 0, !refused) << s.ctrl.FailureText.toStdString();
        for (const Told *t : {&event, &signal}) {
            EXPECT_EQ(t->Count, 1);
            EXPECT_EQ(t->Succeeded, !refused);
            EXPECT_FALSE(t->InTransaction);
            EXPECT_EQ(t->Stored, refused ? QStringLiteral("0") : QStringLiteral("1"));
        }
    }
}

TEST_F(SalesSave, TheServersUniqueRuleCoversTheFirmsOwnNumbersOnly)
{
    // Every kind gets one number twice: the second is refused only for the
    // kinds outside purchases (groups 1 and 4) and warehouse documents (2).
    for (int kind = 0; kind < OperKindCount; ++kind) {
        SCOPED_TRACE(kind);
        exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw) VALUES ('{A%1}', %1, 'N %1', "
                            "'2026-01-01')")
                 .arg(kind));
        const int g = GrupaOfRodzaj(kind);
        const bool unique = g != kgZT && g != kgMG && g != kgZP;
        bool refused = false;
        try {
            exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw) VALUES ('{B%1}', %1, 'N%1', "
                                "'2026-06-01')")
                     .arg(kind));
        } catch (const ESQLError &e) {
            refused = e.ErrorCode() == 1062;
        }
        EXPECT_EQ(refused, unique);
    }
    // A deleted document, "LOCKED" and another year are not duplicates.
    exec("INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, deleted) VALUES ('{C1}', 1, 'N 1', '2026-02-01', 1), "
         "('{C2}', 1, 'LOCKED', '2026-02-01', 0), ('{C3}', 1, 'LOCKED', '2026-02-01', 0), "
         "('{C4}', 1, 'N 1', '2025-02-01', 0)");
}

// The call that draws a save's numbers and commits it, called by hand: a
// field asked twice is refused, an XA branch cannot be committed by it (the
// branch's rollback leaves nothing taken), in a plain transaction the
// numbers stay committed whatever the caller does next.
TEST_F(SalesSave, TheNumbersCallTakesEachFieldOnceAndCommitsOutsideXaOnly)
{
    exec("INSERT INTO opng (GUID, rodzaj, kontrGUID, ZMagazynu, datawystaw) VALUES ('{N1}', 1, '{K1}', 1, "
         "'2026-06-01')");
    const QString call = QStringLiteral("CALL opng_numbers_draw('{N1}', 1, 'nrdokfin', 'numdok', 1, 1, 'FV %N/2026', "
                                        "%1, '', '', 0, 0, '')");
    const QString fin = QStringLiteral("'nrdokfin', 'numdok', 1, 1, 'FV %N/2026'");
    const QString mag = QStringLiteral("'nrdokmag', 'numdok', 10, 1, 'WZ %N/2026'");
    const auto numbers = [&] {
        return probe("SELECT CONCAT(COUNT(*), '|', IFNULL(MAX(n.nrdokfin), ''), '|', IFNULL(MAX(n.nrdokmag), '')) "
                     "FROM numdok_taken t JOIN opng n ON n.GUID = '{N1}'");
    };
    EXPECT_THROW(exec(call.arg(fin)), ESQLError);
    EXPECT_EQ(numbers(), QStringLiteral("0||"));
    const QString branch = QStringLiteral("'sales%1'").arg(QCoreApplication::applicationPid());
    exec(QStringLiteral("XA START %1").arg(branch));
    EXPECT_THROW(exec(call.arg(mag)), ESQLError);
    exec(QStringLiteral("XA END %1").arg(branch));
    exec(QStringLiteral("XA ROLLBACK %1").arg(branch));
    EXPECT_EQ(numbers(), QStringLiteral("0||"));
    exec("START TRANSACTION");
    exec(call.arg(mag));
    exec("ROLLBACK");
    EXPECT_EQ(numbers(), QStringLiteral("2|FV 1/2026|WZ 1/2026"));
}

// The numbers are written into the header in one write; where that write is
// refused (another open transaction holds the place of the financial number
// in its unique index), each is written alone and the refused one passed
// over for its series' next, the other kept as taken.
TEST_F(SalesSave, TheNumbersCallPassesARefusedNumberOverAndKeepsTheOthers)
{
    // A year of this process's own: an earlier run's deleted numbers of the
    // year, not yet purged from the unique index, would make the holder's
    // insert lock the places of all the year's next numbers.
    const QString year = QString::number(2100 + QCoreApplication::applicationPid() % 700);
    exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, kontrGUID, ZMagazynu, datawystaw) VALUES ('{N2}', 1, '{K1}', 1, "
                        "'%1-06-01')")
             .arg(year));
    TSQLConnection holder;
    holder.SetParams(conn->Params());
    holder.Open();
    holder.ExecuteDirect(QStringLiteral("START TRANSACTION"));
    holder.ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, ZMagazynu, datawystaw, nrdokfin) VALUES "
                                        "('{H2}', 1, 1, '%1-06-01', 'FV 1/%1')")
                             .arg(year));
    auto r = conn->ExecuteQuery(QStringLiteral("CALL opng_numbers_draw('{N2}', 1, 'nrdokfin', 'numdok', 1, 1, "
                                               "'FV %N/%1', 'nrdokmag', 'numdok', 10, 1, 'WZ %N/%1', '', '', 0, 0, "
                                               "'')")
                                    .arg(year));
    const QString expected = QStringLiteral("FV 2/%1|WZ 1/%1").arg(year);
    EXPECT_EQ(r->Value(0, 1).ToString() + u'|' + r->Value(0, 3).ToString(), expected);
    r.reset();
    holder.ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(probe("SELECT CONCAT(nrdokfin, '|', nrdokmag) FROM opng WHERE GUID = '{N2}'"), expected);
}

// ---------------------------------------------------------------- preparation

TEST_F(SalesSave, RequestsOfCorrectionsInvoicesAndOrdersPrepareTheDocument)
{
    exec("INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, ZMagazynu, DoMagazynu, kontrGUID, platnikGUID) VALUES "
         "('{FV}', 1, 'FV 3/2026', '2026-05-02', 1, 2, '{K1}', '{K1}'), "
         "('{WZ}', 10, '', '2026-05-02', 1, 0, '{K1}', '{P1}'), "
         "('{PZ}', 12, '', '2026-05-02', 0, 1, '{K1}', '{P1}')");
    auto source = [&](const char *guid) {
        auto ds = std::make_unique<TJSQLClientDataSet>();
        ds->SetSQLConnection(conn.get());
        ds->SetCommandText(QStringLiteral("SELECT * FROM opng WHERE GUID = '%1'").arg(QString::fromLatin1(guid)));
        ds->Open();
        return ds;
    };
    auto request = [&](Sale &s, int mode, TDataSet *src) {
        s.ctrl.RequestMode = mode;
        s.ctrl.NewParams.SourceHeader = src;
        s.ctrl.NewParams.AskKind = false;
        return s.ctrl.ExecuteAction(17, Variant(), false);
    };
    {
        SCOPED_TRACE("a correction of an invoice");
        auto fv = source("{FV}");
        Sale s(conn.get());
        ASSERT_TRUE(request(s, TINgPoCOMSprzed::rmKorekta, fv.get()));
        EXPECT_EQ(s.h("rodzaj")->AsInteger(), 3);
        EXPECT_EQ(s.h("korektanrdokfin")->AsString(), QStringLiteral("FV 3/2026"));
        EXPECT_EQ(s.h("KorektaGUID")->AsString(), QStringLiteral("{FV}"));
        EXPECT_EQ(s.h("ZMagazynu")->AsInteger(), 2) << "crossed";
        EXPECT_EQ(s.h("DoMagazynu")->AsInteger(), 1);
    }
    {
        SCOPED_TRACE("a return");
        auto fv = source("{FV}");
        Sale s(conn.get());
        ASSERT_TRUE(request(s, TINgPoCOMSprzed::rmZwrot, fv.get()));
        EXPECT_EQ(s.h("korektanrdokfin")->AsString(), QStringLiteral("ZWROT"));
    }
    {
        SCOPED_TRACE("an invoice for a document that is no WZ");
        auto pz = source("{PZ}");
        Sale s(conn.get());
        services.Screen->Calls.clear();
        EXPECT_FALSE(request(s, TINgPoCOMSprzed::rmFvZWz, pz.get()));
        EXPECT_EQ(shownCount(TINgPoCOMSprzed::NotWzText), 1) << shown().toStdString();
    }
    {
        SCOPED_TRACE("an invoice for a WZ whose payer is invoiced");
        auto wz = source("{WZ}");
        Sale s(conn.get());
        ASSERT_TRUE(request(s, TINgPoCOMSprzed::rmFvZWz, wz.get()));
        EXPECT_EQ(s.h("rodzaj")->AsInteger(), 1);
        EXPECT_EQ(s.h("fvrudowz")->AsInteger(), 1);
        EXPECT_EQ(s.h("kontrGUID")->AsString(), SalePayer);
        EXPECT_EQ(s.h("kontridn")->AsInteger(), -1);
    }
    {
        SCOPED_TRACE("a production order issuing from its warehouse");
        TClientDataSet order, lines;
        for (TClientDataSet *ds : {&order, &lines}) {
            ds->FieldDefs().Add(QStringLiteral("rodzaj"), ftInteger);
            ds->FieldDefs().Add(QStringLiteral("kontrGUID"), ftString, 38);
            ds->FieldDefs().Add(QStringLiteral("Waluta"), ftInteger);
            ds->FieldDefs().Add(QStringLiteral("idnmagazyn"), ftInteger);
            ds->FieldDefs().Add(QStringLiteral("magazynwys"), ftInteger);
            ds->FieldDefs().Add(QStringLiteral("MagTyp"), ftInteger);
            ds->CreateDataSet();
            ds->AppendRecord({Variant(73), Variant(SaleKontr), Variant(0), Variant(2), Variant(0), Variant(2)});
        }
        Sale s(conn.get());
        s.ctrl.RequestMode = TINgPoCOMSprzed::rmRealizacja;
        s.ctrl.NewParams.SourceDocument = &order;
        s.ctrl.SourcePositions = &lines;
        s.ctrl.NewParams.AskKind = false;
        ASSERT_TRUE(s.ctrl.ExecuteAction(17, Variant(), false));
        EXPECT_EQ(s.h("rodzaj")->AsInteger(), 11);
        EXPECT_EQ(s.h("ZMagazynu")->AsInteger(), 2);
    }
}

// ---------------------------------------------------------------- positions

TEST_F(SalesSave, PositionsFollowTheirHeader)
{
    exec("INSERT INTO opng (GUID, rodzaj, datawystaw, ZMagazynu, DoMagazynu) VALUES ('{FV}', 1, '2026-05-02', 1, 2)");
    Sale s(conn.get());
    ASSERT_TRUE(s.create(3));
    s.setH("ZMagazynu", 2);
    s.setH("DoMagazynu", 1);
    s.header.Post();
    struct Case {
        const char *name;
        double ilosc, wartnet;
        int kind, zmag, domag;
    } cases[] = {
        {"+2 is a sale again, in the correction's warehouses (its sign issues it)", 2, 20, 1, 2, 1},
        {"-2 with a negative net stays a correction, straight", -2, -20, 3, 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        s.positions.Append();
        s.p("idntowr")->SetAsString(QStringLiteral("{G1}"));
        s.p("Ilosc")->SetAsFloat(c.ilosc);
        s.p("wartnet")->SetAsFloat(c.wartnet);
        s.positions.Post();
        EXPECT_EQ(s.p("rodzaj")->AsInteger(), c.kind);
        EXPECT_EQ(s.p("zmagazynu")->AsInteger(), c.zmag);
        EXPECT_EQ(s.p("domagazynu")->AsInteger(), c.domag);
        EXPECT_EQ(s.p("DataWystaw")->AsDateTime(), s.h("datawystaw")->AsDateTime()) << "the header's date";
    }

    // A stock-taking position: 10 counted against 7 in the books.
    s.positions.Append();
    s.p("idntowr")->SetAsString(QStringLiteral("{G2}"));
    s.p("rodzaj")->SetAsInteger(67);
    s.p("iloscbylo")->SetAsFloat(7);
    s.p("iloscjest")->SetAsFloat(10);
    s.po.StockTakingQuantityChanged(s.p("iloscjest"));
    EXPECT_EQ(s.p("ilosc")->AsFloat(), 3.0);
    EXPECT_EQ(s.p("Iloscdo")->AsFloat(), 7.0);
    s.positions.Cancel();

    // A WZ position attached to an invoice is not deleted.
    s.positions.First();
    s.positions.Edit();
    s.p("idnwz_guid")->SetAsString(QStringLiteral("{FV}"));
    s.positions.Post();
    auto *sub = dynamic_cast<TSubOper_PozycjeSprzedaz *>(s.ctrl.SubPozycje());
    ASSERT_NE(sub, nullptr);
    services.Screen->Calls.clear();
    EXPECT_FALSE(sub->CanDeletePozycja());
    EXPECT_EQ(shownCount(TSubOper_PozycjeSprzedaz::AttachedPositionText), 1);
    s.positions.Edit();
    s.p("idnwz_guid")->SetAsString(QString());
    s.positions.Post();
    EXPECT_TRUE(sub->CanDeletePozycja());
}

TEST_F(SalesSave, TheGoodsOfAPositionComeFromTheServer)
{
    exec("UPDATE TowrNg SET Jednostka = 3, pkwiu = '25.1', Narzut_min = 12, cenazkpnet = 4.5, info = 'i1' "
         "WHERE GUID = '{G1}'");
    auto rows = conn->ExecuteQuery(TShlEOpPo::GoodsLookupSQL(QStringLiteral("{G1}"), day(2026, 6, 1)));
    ASSERT_TRUE(rows && rows->RowCount() == 1);
    Sale s(conn.get());
    ASSERT_TRUE(s.create(1));
    s.positions.Append();
    s.p("idntowr")->SetAsString(QStringLiteral("{G1}"));
    s.po.ServerLookupField(s.p("idntowr"));
    EXPECT_EQ(s.p("TowrSymb")->AsString(), QStringLiteral("G1"));
    EXPECT_EQ(s.p("Jednostka")->AsString(), QStringLiteral("3"));
    EXPECT_EQ(s.p("info")->AsString(), QStringLiteral("i1"));
    auto *sub = dynamic_cast<TSubOper_PozycjeSprzedaz *>(s.ctrl.SubPozycje());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->CenaZakupuNetto, 4.5);
    s.positions.Cancel();
}

// Every question and message of a save comes before its transaction or
// after it has ended, and no setting's default is stored inside it: a
// station never holds its locks while a user reads a dialog.
TEST_F(SalesSave, NothingIsAskedShownOrStoredWhileTheSaveHoldsItsTransaction)
{
    struct Window {
        int begin = -1, end = -1;          // screen calls at START TRANSACTION and at its end
        QStringList inside;                // statements sent inside it
    };
    auto watch = [this](Window &w) {
        conn->TraceCallback = [this, &w](const QString &sql) {
            Trace.append(sql);
            if (sql.startsWith(QStringLiteral("START TRANSACTION")))
                w.begin = int(services.Screen->Calls.size());
            else if (w.begin >= 0 && w.end < 0 && endsTransaction(sql))
                w.end = int(services.Screen->Calls.size());
            else if (w.begin >= 0 && w.end < 0)
                w.inside << sql;
        };
    };
    auto settingsWritten = [](const Window &w) { return w.inside.filter(QStringLiteral("IReg"), Qt::CaseInsensitive); };
    {
        SCOPED_TRACE("a receipt: the purchase prices are asked about first");
        Window w;
        watch(w);
        Sale s(conn.get());
        ASSERT_TRUE(s.create(12));
        s.position("{G1}", 2, 10);
        services.Screen->Answers = {false};
        ASSERT_EQ(s.ctrl.ApplyChanges(-1), 0) << s.ctrl.FailureText.toStdString();
        ASSERT_GE(w.begin, 0);
        EXPECT_EQ(w.end, w.begin) << shown().toStdString();
        EXPECT_EQ(shownCount(QStringLiteral("Czy chcesz przeliczać ceny zakupu?")), 1);
        EXPECT_EQ(settingsWritten(w), QStringList());
        EXPECT_EQ(stockOf("{G1}"), 102.0);
    }
    {
        SCOPED_TRACE("a sale realising an order line another user changed");
        exec("INSERT INTO zmpo (GUID, idnng, idntowr, rodzaj, ilosc, zrealizowano, reserve, permanentne, MagTyp, "
             "idnmagazyn) VALUES ('{L1}', '{ZM-1}', '{G1}', 27, 5, 0, 0, 0, 2, 1)");
        Window w;
        watch(w);
        Sale s(conn.get());
        ASSERT_TRUE(s.create(1));
        s.position("{G1}", 2, 10);
        s.positions.Edit();
        s.p("GUIDzm")->SetAsString(QStringLiteral("{L1}"));
        s.positions.Post();
        // Another station realises the line once this save has checked it.
        TSQLConnection other;
        other.SetParams(conn->Params());
        other.Open();
        conn->TraceCallback = [this, &w, &other, inner = conn->TraceCallback](const QString &sql) {
            if (sql.startsWith(QStringLiteral("START TRANSACTION")))
                other.ExecuteDirect(QStringLiteral("UPDATE zmpo SET zrealizowano = 1"));
            inner(sql);
        };
        services.Screen->Calls.clear();
        EXPECT_NE(s.ctrl.ApplyChanges(-1), 0);
        ASSERT_GE(w.begin, 0);
        EXPECT_EQ(w.end, w.begin) << shown().toStdString();
        EXPECT_EQ(shownCount(QStringLiteral("BŁĄD: cdsZmPoUpdate_OneRow")), 1) << shown().toStdString();
        EXPECT_EQ(settingsWritten(w), QStringList());
        EXPECT_EQ(stockOf("{G1}"), 102.0);
        EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM opng WHERE rodzaj = 1")), QStringLiteral("0"));
    }
    conn->TraceCallback = [this](const QString &sql) { Trace.append(sql); };
}

// After the commit the orders area refreshes the orders the sale realised;
// the settlements area recomputes the header's summary inside the save.
TEST_F(SalesSave, RealisedOrdersAreRefreshedAndSettlementsSummedByTheirAreas)
{
    // The orders area's realisation, its refresh recorded.
    struct Orders : TOrderRealisation {
        QList<QStringList> Calls;
        void RefreshOrders(const QStringList &OrderGuids) override { Calls << OrderGuids; }
    };
    auto realisation = std::make_shared<Orders>();
    Orders &orders = *realisation;
    const Services::TInstalled<IOrderRealisation> installed(realisation);
    struct Settlements : TRozliczeniaGUI {
        int Calls = 0;
        bool InTransaction = false;
        TSQLConnection *Connection = nullptr;
        bool UpdateSettlementSummary(TDataSet *Header) override
        {
            ++Calls;
            InTransaction = Connection->SessionInTransaction();
            Header->Edit();
            Header->FieldByName(QStringLiteral("CRozliczone"))->SetAsFloat(1.5);
            Header->Post();
            return true;
        }
    } settlements;
    settlements.Connection = conn.get();
    SetRozliczeniaGUI(&settlements);
    auto uninstall = qScopeGuard([] { SetRozliczeniaGUI(nullptr); });
    exec("INSERT INTO zmpo (GUID, idnng, idntowr, rodzaj, ilosc, zrealizowano, reserve, permanentne, MagTyp, "
         "idnmagazyn) VALUES ('{L1}', '{ZM-1}', '{G1}', 27, 5, 0, 0, 0, 2, 1)");
    Sale s(conn.get());
    ASSERT_TRUE(s.create(1));
    s.position("{G1}", 2, 10);
    s.positions.Edit();
    s.p("GUIDzm")->SetAsString(QStringLiteral("{L1}"));
    s.positions.Post();
    Trace.clear();
    ASSERT_EQ(s.ctrl.ApplyChanges(-1), 0) << s.ctrl.FailureText.toStdString();
    EXPECT_EQ(orders.Calls, (QList<QStringList>{{QStringLiteral("{ZM-1}")}}));
    EXPECT_EQ(settlements.Calls, 1);
    EXPECT_TRUE(settlements.InTransaction);
    // The header written again (the summary), its VAT is counted first, on
    // its own, and the after-apply call counts none.
    const int vat = traceIndex(QStringLiteral("erp_vat_tools('Update.oper'"));
    const int again = traceIndex(QStringLiteral("UPDATE `opng`"));
    EXPECT_TRUE(vat >= 0 && again > vat) << Trace.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(traced(QStringLiteral("'OPNG.after.apply', '', 'jpkgtu'")), 1);
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT_WS('/', netto, vat, brutto, tabwartnetto10, tabwartvat10, CRozliczone) "
                                   "FROM opng WHERE GUID = '%1'")
                        .arg(s.guid())),
              QStringLiteral("20.0000/4.6000/24.6000/20.0000/4.6000/1.5000"));
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(CAST(zrealizowano AS DECIMAL(10,2))) FROM zmpo")), QStringLiteral("2.00"));
    // A refused save refreshes nothing.
    Sale empty(conn.get());
    ASSERT_TRUE(empty.create(1));
    EXPECT_NE(empty.ctrl.ApplyChanges(-1), 0);
    EXPECT_EQ(orders.Calls.size(), 1);
}

// ---------------------------------------------------------------- failures and stations

TEST_F(SalesSave, AConnectionKilledAtAnyStatementLeavesNoTraceAndNoNumber)
{
    auto fill = [](Sale &s) {
        if (!s.create(1))
            return false;
        s.position("{G1}", 3, 10);
        s.position("{G2}", 2, 10);
        return true;
    };
    auto clear = [this] {
        exec("DELETE FROM opng");
        exec("DELETE FROM oppo");
        exec("DELETE FROM numdok_taken");
        exec("UPDATE TowrPo SET ilosc = IF(IdnTowr = '{G1}', 100, 10)");
    };
    const QString stored = QStringLiteral(
        "SELECT CONCAT((SELECT COUNT(*) FROM opng), '/', (SELECT COUNT(*) FROM oppo), '/', (SELECT COUNT(*) FROM "
        "oppo_mag), '/', (SELECT IFNULL(MAX(Nr), 0) FROM numdok_taken), '/', (SELECT CAST(SUM(ilosc) AS "
        "DECIMAL(19,2)) FROM TowrPo))");
    // A save that passes first stores the settings' defaults it reads.
    {
        Sale s(conn.get());
        ASSERT_TRUE(fill(s));
        ASSERT_EQ(s.ctrl.ApplyChanges(-1), 0) << s.ctrl.FailureText.toStdString();
        clear();
    }
    auto killer = std::make_unique<TSQLConnection>();
    killer->SetParams(conn->Params());
    killer->Open();
    // The session is killed before each statement of the save in turn, on a
    // session of its own as a station's is, up to the one that ends the
    // transaction (the numbers' draw that commits it): nothing stays. Killed
    // before the statement after that, the document stays saved and
    // numbered, and the save says it is.
    bool ended = false;
    for (int at = 0; at < 300; ++at) {
        SCOPED_TRACE(at);
        auto c = std::make_unique<TSQLConnection>();
        c->SetParams(conn->Params());
        c->Open();
        work->SetConnectionIfSQL(c.get());
        const QString id = VarToStr(c->ExecuteQuery(QStringLiteral("SELECT CONNECTION_ID()"))->Value(0, 0));
        Sale s(c.get());
        ASSERT_TRUE(fill(s));
        int n = 0;
        QString killedAt;
        c->TraceCallback = [&](const QString &sql) {
            if (n++ == at) {
                killedAt = sql;
                killer->ExecuteDirect(QStringLiteral("KILL CONNECTION %1").arg(id));
            }
        };
        try {
            s.ctrl.ApplyChanges(-1);
        } catch (const std::exception &) {
            // A lost connection may also be raised to the caller.
        }
        c->TraceCallback = nullptr;
        SCOPED_TRACE(killedAt.left(120).toStdString());
        ASSERT_FALSE(killedAt.isEmpty()) << "the save ended before its transaction did";
        work->SetConnectionIfSQL(conn.get());
        if (ended) {
            EXPECT_TRUE(s.ctrl.ApplySucceeded) << s.ctrl.FailureText.toStdString();
            EXPECT_EQ(probe(stored), QStringLiteral("1/2/2/1/105.00"));
            EXPECT_EQ(probe(QStringLiteral("SELECT nrdokfin FROM opng")), QStringLiteral("FV 1/2026"));
            clear();
            break;
        }
        EXPECT_FALSE(s.ctrl.ApplySucceeded);
        EXPECT_EQ(probe(stored), QStringLiteral("0/0/0/0/110.00"));
        ended = endsTransaction(killedAt);
        clear();
    }
    ASSERT_TRUE(ended) << "no statement of the save ended its transaction";
    // The next save of the series takes its first number.
    Sale s(conn.get());
    ASSERT_TRUE(fill(s));
    ASSERT_EQ(s.ctrl.ApplyChanges(-1), 0) << s.ctrl.FailureText.toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT nrdokfin FROM opng")), QStringLiteral("FV 1/2026"));
}

// Eight stations (processes of this program) save sales in one series at
// once: every document is saved, with numbers 1..n, none twice, none missing
// (twenty stations' figures are bench/trade_save_bench's).
const char *const SalesSeriesVariable = "TARNIK_SALES_SERIES_CLIENT";

TEST_F(SalesSave, EightStationsSaveInOneSeries)
{
    const int stations = 8, each = 5;
    QStringList running;
    std::vector<std::unique_ptr<QProcess>> children;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(SalesSeriesVariable), ConnectionParams().join(u'\n'));
    env.insert(QStringLiteral("TARNIK_SALES_SERIES_COUNT"), QString::number(each));
    for (int i = 0; i < stations; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=SalesSeriesStation.SavesItsSales")});
        children.push_back(std::move(p));
    }
    for (auto &p : children) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM opng WHERE rodzaj = 1")), QString::number(stations * each));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(DISTINCT nrdokfin) FROM opng WHERE rodzaj = 1")),
              QString::number(stations * each));
    QStringList expected;
    for (int i = 1; i <= stations * each; ++i)
        expected << QStringLiteral("FV %1/2026").arg(i);
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(nrdokfin ORDER BY CAST(SUBSTRING(nrdokfin, 4) AS UNSIGNED) "
                                   "SEPARATOR ',') FROM opng WHERE rodzaj = 1")),
              expected.join(u','))
        << "no duplicate, no gap";
    EXPECT_EQ(stockOf("{G1}"), 100.0 - stations * each);
}

// Two stations (processes) selling the last 5 units of one goods at once:
// one sale is saved, the other is refused with the shortage report (by its
// check, or by the server's guard when both checked before either wrote),
// and the stock ends at zero.
TEST_F(SalesSave, TwoStationsSellingTheLastUnitsAtOnce)
{
    exec("UPDATE TowrPo SET ilosc = 5 WHERE IdnTowr = '{G2}'");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(SalesSeriesVariable), ConnectionParams().join(u'\n'));
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=SalesLastUnitsStation.SellsTheLastFive")});
        children.push_back(std::move(p));
    }
    QStringList outcomes;
    for (auto &p : children) {
        ASSERT_TRUE(p->waitForFinished(120000));
        const QString out = QString::fromLocal8Bit(p->readAll());
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
        for (const QString &line : out.split(u'\n'))
            if (line.startsWith(QStringLiteral("outcome ")))
                outcomes << line.mid(8).trimmed();
    }
    outcomes.sort();
    EXPECT_EQ(outcomes, (QStringList{QStringLiteral("refused, report 1"), QStringLiteral("saved")}));
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT('=', CAST(ilosc AS DECIMAL(10,2))) FROM TowrPo WHERE IdnTowr = '{G2}' "
                                   "AND Magazyn = 1")),
              QStringLiteral("=0.00"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM opng WHERE rodzaj = 1")), QStringLiteral("1"));
}

// A station started by one of the tests above: its own connection and
// services, the kinds' number masks, and everything released at its end.
struct Station {
    explicit Station(const QByteArray &params)
    {
        conn->SetParams(QString::fromUtf8(params).split(u'\n'));
        conn->Open();
        auto work = std::make_shared<TSqlWork>();
        work->SetConnectionIfSQL(conn.get());
        Services::Install<IConnectSupport>(work);
        Services::Install<IRegKelt>(std::make_shared<TDRegKelt>());
        ResetOperKinds();
        SetKindMask(*conn, 1, QStringLiteral("FV %N/%YYYY"));
        SetKindMask(*conn, 10, QStringLiteral("WZ %N/%YYYY"));
        Services::Install<INumDokSupport>(std::make_shared<TNumDokSupport>());
    }
    ~Station()
    {
        FreeOperDelta();
        Services::Install<INumDokSupport>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
    }
    FakeServicesScope services;
    std::unique_ptr<TSQLConnection> conn = std::make_unique<TSQLConnection>();
};

// One station of the last units' test: it runs only when started by it.
TEST(SalesLastUnitsStation, SellsTheLastFive)
{
    const QByteArray params = qgetenv(SalesSeriesVariable);
    if (params.isEmpty())
        GTEST_SKIP() << "started by TwoStationsSellingTheLastUnitsAtOnce";
    Station station(params);
    {
        Sale s(station.conn.get());
        s.ctrl.Quiet = true;   // no dialog: the report is read below
        ASSERT_TRUE(s.create(1));
        s.position("{G2}", 5, 10);
        if (s.ctrl.ApplyChanges(-1) == 0)
            std::printf("outcome saved\n");
        else
            std::printf("outcome refused, report %d\n", OperDelta() ? int(OperDelta()->Report().size()) : -1);
    }
}

// One station of the series test: it runs only when started by it.
TEST(SalesSeriesStation, SavesItsSales)
{
    const QByteArray params = qgetenv(SalesSeriesVariable);
    if (params.isEmpty())
        GTEST_SKIP() << "started by EightStationsSaveInOneSeries";
    Station station(params);
    const int count = qEnvironmentVariableIntValue("TARNIK_SALES_SERIES_COUNT");
    for (int i = 0; i < count; ++i) {
        Sale s(station.conn.get());
        ASSERT_TRUE(s.create(1));
        s.position("{G1}", 1, 10);
        ASSERT_EQ(s.ctrl.ApplyChanges(-1), 0) << s.ctrl.FailureText.toStdString();
    }
}

}   // namespace
