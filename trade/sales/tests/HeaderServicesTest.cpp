// The sales controller's services to the header editor: the totals it
// writes (from the positions, from the correction rows as is minus was,
// from the VAT table) against the server's own sums of the same values,
// the weight of an invoice issued for WZ documents, a warehouse changed for
// a whole document, and when the VAT date is offered and asked.

#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/documents/windows/FRVat.h"
#include "trade/documents/OperKinds.h"
#include "trade/sales/ShlEOpPo.h"
#include "trade/documents/OperListRoutines.h"
#include "trade/documents/tests/DocumentFixture.h"

#include "goods/delta/D_OperDelta.h"
#include "sorvan/C_Sorvan.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// Runs a live controller against a test database and checks what it leaves in the header. A test
// creates a document through create, fills header fields and position rows by hand, calls one
// service of the controller and reads the header back. Totals are compared as text: shownSums
// prints the header fields and serverSums has the SQL server add the same numbers as decimals, so
// the order of fields must match the order of columns. The VAT date tests queue the answer to a
// question first and afterwards count the recorded questions.
struct HeaderSale : TestDocument<TINgPoCOMSprzed, TShlEOpPo> {
    explicit HeaderSale(TSQLConnection *c) : TestDocument(c) { ctrl.WorkingDateOverride = day(2026, 6, 1); }
    // Returns the result of the action. Callers wrap it in ASSERT_TRUE, because the steps after it
    // write into the header it creates.
    bool create(int rodzaj)
    {
        ctrl.NewParams.Rodzaj = rodzaj;
        ctrl.NewParams.AskKind = false;
        ctrl.NewParams.ZMagazynu = 1;
        return ctrl.ExecuteAction(17, Variant(), false);
    }
};

class HeaderServices : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        exec("DELETE FROM Magazyny");
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG'), (2, 'Drugi', 'M2')");
        // Done here and again in TearDown, so operation kinds cached by one test do not reach the
        // next.
        ResetOperKinds();
    }
    void TearDown() override
    {
        FreeOperDelta();
        ResetOperKinds();
        DocumentController::TearDown();
    }
    // The server's sums of the rows' columns in DECIMAL(19,4), as text "a|b|...".
    QString serverSums(const QList<QList<double>> &rows, int columns)
    {
        // A temporary table lives as long as its connection, and the totals test may call this
        // several times on one connection, so the old table goes first.
        exec("DROP TEMPORARY TABLE IF EXISTS h6_sums");
        QStringList defs, sums;
        for (int i = 0; i < columns; ++i) {
            defs << u"c%1 DECIMAL(19,4)"_s.arg(i);
            sums << u"CAST(SUM(c%1) AS DECIMAL(19,4))"_s.arg(i);
        }
        exec(u"CREATE TEMPORARY TABLE h6_sums (%1)"_s.arg(defs.join(u", "_s)));
        QStringList values;
        for (const QList<double> &r : rows) {
            // Printing with four decimals makes each literal fit its column exactly. Rows (1.5, 2)
            // and (-0.25, 3) are sent as (1.5000,2.0000),(-0.2500,3.0000) and come back as
            // "1.2500|5.0000". At least one row is required, since VALUES with nothing after it is
            // not valid SQL.
            QStringList v;
            for (double d : r)
                v << QString::number(d, 'f', 4);
            values << u"(%1)"_s.arg(v.join(u','));
        }
        exec(u"INSERT INTO h6_sums VALUES %1"_s.arg(values.join(u',')));
        auto r = conn->ExecuteQuery(u"SELECT CONCAT_WS('|', %1) FROM h6_sums"_s.arg(sums.join(u", "_s)));
        return VarToStr(r->Value(0, 0));
    }
    // Formatting to four decimals hides the tiny binary error that adding doubles leaves, so the
    // text can equal the server's exact decimal sum.
    static QString shownSums(TDataSet *h, const QStringList &fields)
    {
        QStringList out;
        for (const QString &f : fields)
            out << QString::number(h->FieldByName(f)->AsFloat(), 'f', 4);
        return out.join(u'|');
    }
    // An amount with up to four decimals, negative now and then.
    static double amount(QRandomGenerator &g)
    {
        // The draw runs from 0 to 1999999, so the result runs from -30.0000 to 169.9999; a draw of
        // 300000 gives 0.
        return double(qint64(g.bounded(2000000)) - 300000) / 10000.0;
    }
};

TEST_F(HeaderServices, TotalsFromPositionsAreTheServersSums)
{
    // The fixed seed gives the same rows on every run, so a failing round can be repeated.
    QRandomGenerator g(118);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        HeaderSale s(conn.get());
        ASSERT_TRUE(s.create(1));
        const QStringList cols = {u"wartnet"_s, u"wartvat"_s, u"wartbrt"_s, u"wartnetWal"_s, u"wartbrtWal"_s};
        QList<QList<double>> rows;
        // Between 1 and 40 rows, never none, as serverSums needs.
        const int n = 1 + int(g.bounded(40));
        for (int i = 0; i < n; ++i) {
            s.positions.Append();
            QList<double> row;
            for (const QString &c : cols) {
                row << amount(g);
                s.positions.FieldByName(c)->SetAsFloat(row.last());
            }
            s.positions.Post();
            rows << row;
        }
        s.ctrl.RecalcNgTotals(false);
        EXPECT_EQ(shownSums(&s.header, {u"Netto"_s, u"Vat"_s, u"Brutto"_s, u"nettowal"_s, u"BruttoWal"_s}),
                  serverSums(rows, 5));
    }
}

TEST_F(HeaderServices, ACorrectionInTheCorrectionTableTotalsItsDifferences)
{
    SetNewOppoTablesCorrection(true);
    // The switch outlives the test, so the guard turns it off even when an ASSERT returns early.
    auto off = qScopeGuard([] { SetNewOppoTablesCorrection(false); });
    HeaderSale s(conn.get());
    ASSERT_TRUE(s.create(1));
    // The document is created as a plain kind 1 invoice and then turned into a correction by
    // writing the correction kind of kind 1 into its header.
    const int kind = OperKindOf(1)->rodzaj_korekty;
    s.setH("rodzaj", kind);
    s.setH("rodzaj_typ", 1);
    s.header.Post();
    TClientDataSet rows;
    const QStringList pairs = {u"wartnet"_s, u"wartvat"_s, u"wartbrt"_s, u"wartnetWal"_s, u"wartbrtWal"_s};
    for (const QString &p : pairs) {
        // The j_ column holds the value as it is now and b_ the value as it was; a total is the
        // sum of j_ minus b_.
        rows.FieldDefs().Add(u"j_"_s + p, ftFloat);
        rows.FieldDefs().Add(u"b_"_s + p, ftFloat);
    }
    rows.CreateDataSet();
    QRandomGenerator g(1181);
    QList<QList<double>> diffs;
    for (int i = 0; i < 25; ++i) {
        rows.Append();
        QList<double> d;
        // Rows 0, 4, 8 up to 24 keep their values, so seven of the 25 rows must add exactly zero.
        const bool unchanged = i % 4 == 0;
        for (const QString &p : pairs) {
            const double was = amount(g);
            const double is = unchanged ? was : amount(g);
            rows.FieldByName(u"j_"_s + p)->SetAsFloat(is);
            rows.FieldByName(u"b_"_s + p)->SetAsFloat(was);
            // The server takes both with four decimals and subtracts.
            d << std::round(is * 10000) / 10000 - std::round(was * 10000) / 10000;
        }
        rows.Post();
        diffs << d;
    }
    // Puts the cursor in the middle, so that a walk over the rows which failed to restore it would
    // be seen below.
    rows.SetRecNo(7);
    // No position was appended to the document itself, so the sums expected below can come only
    // from these rows.
    s.ctrl.CorrPozycjeDataSet = &rows;
    s.ctrl.RecalcNgTotals(false);
    EXPECT_EQ(shownSums(&s.header, {u"Netto"_s, u"Vat"_s, u"Brutto"_s, u"nettowal"_s, u"BruttoWal"_s}),
              serverSums(diffs, 5));
    EXPECT_EQ(rows.RecNo(), 7) << "the current row stays";
}

TEST_F(HeaderServices, TheWeightOfAnInvoiceForWzIsTheWeightOfTheWzPositions)
{
    exec("INSERT INTO opng (idn, GUID, rodzaj) VALUES (1, '{WZ}', 10), (2, '{FV}', 1), (3, '{WZ2}', 10), "
         "(4, '{INNA}', 1)");
    // W1 and W2 lie on WZ 1 and name document 2 in idnoperfin, F1 is the invoice's own row, and W3
    // belongs to another pair of documents. Its weight of 100 would stand out in any sum it
    // slipped into.
    exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, idnoperfin, rodzaj, ilosc, waga) VALUES "
         "('{W1}', '{WZ}', 1, 2, 10, 1, 2.5), ('{W2}', '{WZ}', 1, 2, 10, 1, 4.25), "
         "('{W3}', '{WZ2}', 3, 4, 10, 1, 100), ('{F1}', '{FV}', 2, 2, 1, 1, 0.5)");
    HeaderSale s(conn.get());
    ASSERT_TRUE(s.create(1));
    s.setH("fvrudowz", 1);
    // With the flag set, the rows tied to document 2 through idnoperfin count: 2.5 + 4.25 + 0.5 =
    // 7.25. The header passed in supplies the flag, while the GUID names the document to weigh.
    EXPECT_DOUBLE_EQ(s.ctrl.GetPozycjeWaga(&s.header, u"{FV}"_s), 7.25);
    s.setH("fvrudowz", 0);
    // With the flag off only rows whose GUIDNg is the given document count, which leaves F1.
    EXPECT_DOUBLE_EQ(s.ctrl.GetPozycjeWaga(&s.header, u"{FV}"_s), 0.5);
    EXPECT_DOUBLE_EQ(s.ctrl.GetPozycjeWaga(&s.header, u"{WZ}"_s), 6.75);
}

TEST_F(HeaderServices, ChangingTheWarehouseRewritesEveryPosition)
{
    HeaderSale s(conn.get());
    ASSERT_TRUE(s.create(10));
    s.setH("ZMagazynu", 1);
    s.header.Post();
    for (int i = 0; i < 20; ++i) {
        s.positions.Append();
        s.p("zmagazynu")->SetAsInteger(1);
        s.positions.Post();
    }
    auto before = TINgPoCOMSprzed::ChooseWarehouse();
    // ChooseWarehouse is shared by all controllers, and the handler set below refers to a local
    // variable, so the former one must be back before this test ends.
    auto back = qScopeGuard([before] { TINgPoCOMSprzed::ChooseWarehouse() = before; });
    // No warehouse has the number -1, so it would still be here if the handler were never called.
    int offered = -1;
    TINgPoCOMSprzed::ChooseWarehouse() = [&](int &w) {
        offered = w;
        w = 2;
        return true;
    };
    s.ctrl.ChangeMagazyn(true);
    EXPECT_EQ(offered, 1) << "the choice starts at the current warehouse";
    EXPECT_EQ(s.h("ZMagazynu")->AsInteger(), 2);
    int moved = 0;
    for (s.positions.First(); !s.positions.Eof(); s.positions.Next())
        moved += s.p("zmagazynu")->AsInteger() == 2 ? 1 : 0;
    EXPECT_EQ(moved, 20);
    // A cancelled choice changes nothing.
    TINgPoCOMSprzed::ChooseWarehouse() = [](int &) { return false; };
    s.ctrl.ChangeMagazyn(true);
    EXPECT_EQ(s.h("ZMagazynu")->AsInteger(), 2);
}

TEST_F(HeaderServices, TheVatDateIsOfferedAndAskedByKind)
{
    struct Case {
        const char *name;
        // The value 2000 is replaced in the loop by the first kind of group kgZT, which is looked
        // up at run time.
        int kind;
        bool vatAlready;
        bool answer;
        bool asked;
        bool written;
    };
    const QList<Case> cases = {
        {"invoice takes the receipt date without asking", 1, false, false, false, true},
        {"export invoice asks, Yes writes", 50, false, true, true, true},
        {"export invoice asks, No leaves it", 50, false, false, true, false},
        {"the date already there: no question", 50, true, false, false, false},
        {"purchase invoice asks by default", 2000, false, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int kind = c.kind;
        if (kind == 2000)
            kind = FirstRodzajOfGroups(1u << kgZT);
        HeaderSale s(conn.get());
        ASSERT_TRUE(s.create(kind));
        // Cleared after create, so a question raised while creating the document is not counted.
        services.Screen->Calls.clear();
        services.Screen->Answers = {c.answer};
        s.setH("datawplywu", day(2026, 5, 20));
        s.setH("data_vat", c.vatAlready ? day(2026, 5, 20) : day(2026, 5, 1));
        QStringList commands;
        // Takes the place of an editor window and records the commands the controller sends to it.
        s.ctrl.EditorCommand = [&commands](const QString &command) {
            commands.append(command);
            return true;
        };
        s.ctrl.SyncDataVat();
        EXPECT_EQ(services.Screen->Calls.filter(u"Question:Czy przepisać wartość \"2026-05-20\""_s).size(),
                  c.asked ? 1 : 0)
            << services.Screen->Calls.join(u'\n').toStdString();
        // Both sides are true when the date was copied now or matched from the start; after a No
        // the date stays at 1 May and both are false.
        EXPECT_EQ(s.h("data_vat")->AsDateTime() == day(2026, 5, 20), c.written || c.vatAlready);
        // Only a No sends the editor to the VAT date.
        EXPECT_EQ(commands, c.asked && !c.answer ? QStringList{u"SetFocus_DataVat"_s} : QStringList{});
    }
}

// In the document window a No brings the "Tabelka VAT" page to the front
// with the focus on the VAT settlement date, where the user types his own.
TEST_F(HeaderServices, ANoToTheVatDateQuestionShowsTheVatDateInTheWindow)
{
    HeaderSale s(conn.get());
    ASSERT_TRUE(s.create(50));
    // Declared after the sale, so the window is destroyed before the controller it points to.
    TESprzedaz window(&s.ctrl);
    window.show();
    QCoreApplication::processEvents();
    // If the VAT page were already in front, the check after the answer would prove nothing.
    ASSERT_NE(window.PageControl->currentWidget(), window.FrameVat);
    services.Screen->Answers = {false};
    s.setH("datawplywu", day(2026, 5, 20));
    s.setH("data_vat", day(2026, 5, 1));
    s.ctrl.SyncDataVat();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.PageControl->currentWidget(), window.FrameVat);
    // The window's own focus widget is read, which Qt keeps even when the window is not the active
    // one.
    EXPECT_EQ(window.focusWidget(), window.FrameVat->EDataVat);
    EXPECT_EQ(s.h("data_vat")->AsDateTime(), day(2026, 5, 1));
}

// The document's data module: a receipt date the user types offers itself
// to the VAT date, asked for an export invoice.
TEST_F(HeaderServices, ATypedReceiptDateReachesTheVatDateOfTheDocument)
{
    struct Case {
        const char *name;
        int kind;
        bool answer, asked, written;
    };
    const Case cases[] = {
        {"invoice", 1, false, false, true},
        {"export invoice, No", 50, false, true, false},
        {"export invoice, Yes", 50, true, true, true},
    };
    TDSprzedaz sales;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One data module serves all cases, so each starts with a new controller and default
        // parameters, and the pointer is fetched again after the reset.
        sales.ResetController();
        TINgPoCOMSprzed *ctrl = sales.Controller();
        ctrl->NewParams = TNgTransact();
        ctrl->NewParams.Rodzaj = c.kind;
        ctrl->NewParams.AskKind = false;
        ASSERT_TRUE(ctrl->ExecuteAction(17, Variant(), false));
        TDataSet *h = ctrl->GetDataSet();
        if (h->State() != dsEdit)
            h->Edit();
        // Set before the receipt date and before the calls are cleared, so that what is counted
        // comes from the receipt date alone.
        h->FieldByName(u"data_vat"_s)->SetAsDateTime(day(2026, 5, 1));
        services.Screen->Calls.clear();
        services.Screen->Answers = {c.answer};
        // Nothing calls SyncDataVat here: writing the field must be enough to start the offer.
        h->FieldByName(u"datawplywu"_s)->SetAsDateTime(day(2026, 5, 20));
        EXPECT_EQ(services.Screen->Calls.filter(u"Question:Czy przepisać"_s).size(), c.asked ? 1 : 0)
            << services.Screen->Calls.join(u'\n').toStdString();
        EXPECT_EQ(h->FieldByName(u"data_vat"_s)->AsDateTime() == day(2026, 5, 20), c.written);
        h->Cancel();
    }
}

}   // namespace
