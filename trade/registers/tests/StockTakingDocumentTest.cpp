// A stock-taking document as a user starts it from the documents node: the
// kind chosen in the kind choice, the stock-taking date asked, then the
// document window with one position per goods item of the warehouse, its
// book quantity as the server sums the warehouse's movements to that date
// and its counted quantity still 0.

#include "trade/registers/windows/NewDocumentPlaces.h"

#include "trade/documents/OperKinds.h"
#include "trade/documents/windows/FRodzajOperacjiDlg.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/warehouse/ShellStanInwentaryzacji.h"

#include "goods/delta/D_OperDelta.h"
#include "support/Picture.h"

#include "places/D_GUI_Sorvan.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QTreeWidget>

#include <array>
#include <map>

using namespace Qt::StringLiterals;

namespace {

class StockTakingDocument : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        for (const char *t : {"TowrPo", "oppo_mag", "Magazyny"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')");
        ResetOperKinds();
        for (int g = kgST; g <= kgZP; ++g)
            user->Levels[RightsPathOfGrupa(g)] = 5;
        // The kind choice offers the one warehouse, with both rights, as the
        // warehouses dictionary of a user of its group lists it.
        warehouses = std::make_unique<TClientDataSet>();
        warehouses->FieldDefs().Add(u"IdnMagazynu"_s, ftInteger);
        warehouses->FieldDefs().Add(u"Opis"_s, ftString, 50);
        warehouses->FieldDefs().Add(u"symbol"_s, ftString, 10);
        warehouses->FieldDefs().Add(u"upr_roz"_s, ftFloat);
        warehouses->FieldDefs().Add(u"upr_prz"_s, ftFloat);
        warehouses->FieldDefs().Add(u"pozabilans"_s, ftInteger);
        warehouses->CreateDataSet();
        warehouses->AppendRecord({Variant(1), Variant(u"Główny"_s), Variant(u"MG"_s), Variant(5.0), Variant(5.0),
                                  Variant(0)});
        savedSources = KindChoiceSources();
        KindChoiceSources() = [this] {
            TKindChoiceSources s;
            s.Warehouses = warehouses.get();
            return s;
        };
        AddNewDocumentPlaceRegistrations();
        places = std::make_unique<TDGUI_Sorvan>();
    }
    void TearDown() override
    {
        KindChoiceSources() = savedSources;
        places.reset();
        FreeOperDelta();
        ResetOperKinds();
        DocumentController::TearDown();
    }
    // Picks the item of the list whose kind or group is Number, as a click does.
    static void pick(QWidget *dialog, const char *list, int number)
    {
        auto *view = dialog->findChild<QTreeWidget *>(QString::fromLatin1(list));
        ASSERT_NE(view, nullptr);
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            if (view->topLevelItem(i)->data(0, Qt::UserRole).toInt() == number) {
                view->setCurrentItem(view->topLevelItem(i));
                return;
            }
        FAIL() << list << " offers no " << number;
    }
    static void press(QWidget *dialog, const char *button)
    {
        dialog->findChild<QPushButton *>(QString::fromLatin1(button))->click();
    }

    // A number as the list shows it (decimal comma, spaces between thousands).
    static double number(QString text)
    {
        text.remove(u' ').remove(QChar(0xA0)).replace(u',', u'.');
        return text.toDouble();
    }

    std::unique_ptr<TDGUI_Sorvan> places;
    std::unique_ptr<TClientDataSet> warehouses;
    std::function<TKindChoiceSources()> savedSources;
};

// Generated movements of several goods into and out of the warehouse over
// some days, temporary ones among them; the document the node makes holds
// one position per goods item whose book quantity is the server's sum of
// the warehouse's movements up to the date given.
TEST_F(StockTakingDocument, TheNodeFillsANewStockTakingDocumentFromTheWarehousesStock)
{
    QRandomGenerator g(3967);
    const int goods = 25;
    for (int i = 1; i <= goods; ++i)
        exec(u"INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, cenazkpnet, cenaewid, lokalizacja1) VALUES ('{G%1}', "
             "'G%2', 'Towar %1', 23, %3, %4, 'R%1')"_s.arg(i)
                 .arg(i, 2, 10, QChar(u'0'))
                 .arg(1 + g.bounded(900) / 100.0)
                 .arg(1 + g.bounded(900) / 100.0));
    for (int m = 0; m < 120; ++m) {
        const double qty = 1 + g.bounded(400) / 100.0;
        const bool in = g.bounded(3) != 0;
        exec(u"INSERT INTO oppo SET GUID = '{M%1}', IdnTowr = '{G%2}', rodzaj = %3, ilosc = %4, %5 = 1, "
             "datawplywu = '2026-05-01' + INTERVAL %6 DAY, tymczasowa = %7"_s.arg(m)
                 .arg(1 + g.bounded(goods))
                 .arg(in ? 5 : 10)
                 .arg(qty)
                 .arg(in ? u"domagazynu"_s : u"zmagazynu"_s)
                 .arg(g.bounded(40))
                 .arg(g.bounded(6) == 0 ? 1 : 0));
    }
    const QDate stockDay(2026, 5, 20);
    // The server's own account of the book stock: the non-temporary
    // documents' positions received up to the day, in minus out.
    std::map<QString, QString> expected;
    {
        auto rows = conn->ExecuteQuery(
            u"SELECT t.Symbol, CAST(SUM(IF(o.domagazynu = 1, o.ilosc, -o.ilosc)) AS DECIMAL(19,2)) FROM oppo o "
            "JOIN TowrNg t ON t.GUID = o.IdnTowr WHERE o.tymczasowa = 0 AND o.datawplywu <= '2026-05-20' "
            "GROUP BY t.Symbol"_s);
        for (int i = 0; i < rows->RowCount(); ++i)
            expected[VarToStr(rows->Value(i, 0))] = VarToStr(rows->Value(i, 1));
    }
    ASSERT_GT(expected.size(), 10u);

    std::map<QString, std::array<double, 3>> shownRows;
    QStringList titles;
    int rowsInGrid = -1;
    bool windowShown = false;
    services.Screen->Values = {Variant(QDateToDateTime(stockDay))};
    WhenModalShown([&](QWidget *choice) {
        EXPECT_EQ(choice->windowTitle(), u"Wybór operacji"_s);
        pick(choice, "LVGrupy", kgMG);
        press(choice, "BtnNastepny");
        pick(choice, "LVOperacje", 39);
        WhenModalShown(
            [&](QWidget *w) {
                auto *editor = qobject_cast<TESprzedaz *>(w);
                ASSERT_NE(editor, nullptr);
                windowShown = true;
                QAbstractItemModel *m = editor->GridPozycje->model();
                rowsInGrid = m->rowCount();
                for (int c = 0; c < m->columnCount(); ++c)
                    titles << m->headerData(c, Qt::Horizontal).toString();
                // Symbol, then book stock, counted stock and difference as the list shows them.
                for (int r = 0; r < m->rowCount(); ++r) {
                    const auto cell = [&](int c) { return m->index(r, c).data().toString(); };
                    shownRows[cell(1)] = {number(cell(3)), number(cell(4)), number(cell(5))};
                }
                EXPECT_TRUE(SavePicture(editor, u"ESprzedaz_Inwentaryzacja.png"_s));
                EXPECT_TRUE(SaveLargePicture(editor, u"ESprzedaz_Inwentaryzacja_large.png"_s));
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(w, &esc);
            },
            choice);
        for (int i = 0; i < 6 && choice->isVisible(); ++i) {
            auto *finish = choice->findChild<QPushButton *>(u"BtnZakoncz"_s);
            if (finish && finish->isEnabled() && finish->isVisible()) {
                finish->click();
                break;
            }
            press(choice, "BtnNastepny");
        }
    });
    EXPECT_EQ(StartNewDocumentOfNode(2000), 39);
    ASSERT_TRUE(windowShown) << shown().toStdString();
    EXPECT_TRUE(shown().contains(u"EditDate:Podaj datę inwentaryzacji"_s)) << shown().toStdString();
    EXPECT_EQ(titles.mid(3, 3), (QStringList{u"Stan ewidencyjny"_s, u"Stan rzeczywisty"_s, u"Różnica"_s}));
    EXPECT_EQ(rowsInGrid, int(expected.size()));
    for (const auto &[symbol, book] : expected) {
        SCOPED_TRACE(symbol.toStdString());
        ASSERT_TRUE(shownRows.count(symbol));
        const auto &row = shownRows[symbol];
        EXPECT_NEAR(row[0], number(book), 0.005);
        EXPECT_NEAR(row[1], number(book), 0.005) << "counted as the books say until the user counts";
        EXPECT_EQ(row[2], 0.0);
    }
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM oppo WHERE rodzaj = 39"_s), u"0"_s) << "nothing saved";

    // The busy window's text follows every hundredth row, at least every tenth.
    for (const auto &[rows, step] : {std::pair{25, 10}, {500, 10}, {5000, 50}, {30000, 300}})
        EXPECT_EQ(TShellStanInwentaryzacji::FillStep(rows), step) << rows;
}

}   // namespace
