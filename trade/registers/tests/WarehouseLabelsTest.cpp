// The goods identification labels of a receipt from the register's "Dane"
// menu: the packages proposed per position (quantity over the quantity per
// package, rounded up), the user's count and ticks taken, one printed copy
// per package (none for 0), a document that is no receipt refused.

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/OperacjeFixedPrint.h"
#include "trade/registers/windows/OperacjeReports.h"
#include "trade/registers/windows/R_Operacje.h"
#include "trade/registers/tests/FixedPrintFixture.h"

#include "db/DataSet.h"
#include "mainwin/PlaceDispatcher.h"
#include "report/Report.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "ui/DataSetTableModel.h"

#include <QAbstractButton>
#include <QTableView>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class WarehouseLabels : public FixedPrintFixture {
protected:
    void SetUp() override
    {
        FixedPrintFixture::SetUp();
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, kontrGUID, kontrsymbol, KontrNazwa, "
             "datawystaw, datasprzed, datawplywu) VALUES "
             "(1, '{D1}', 12, 2, '{G1}', 'PZ/1/2026', '', 'DOST', 'x', CURDATE(), CURDATE(), CURDATE()), "
             "(2, '{D2}', 1, 0, '{G1}', 'FV/1/2026', '', 'K', 'x', CURDATE(), CURDATE(), CURDATE())");
        exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, lp, towrsymb, towrnazwa, jednostka, ilosc, ilewopakowaniu, "
             "datawplywu, deleted) VALUES "
             "('{P1}', '{D1}', 1, 1, 'M', 'Mąka pszenna', 'kg', 25, 10, CURDATE(), 0), "
             "('{P2}', '{D1}', 1, 2, 'C', 'Cukier', 'kg', 7, 0, CURDATE(), 0), "
             "('{P3}', '{D1}', 1, 3, 'S', 'Sól', 'kg', 4, 2, CURDATE(), 0), "
             "('{P4}', '{D1}', 1, 4, 'X', 'Usunięta', 'kg', 4, 2, CURDATE(), 1)");
        SetUpFixedPrint(u"NalepkaMagazynowa"_s);
    }
};

TEST_F(WarehouseLabels, OneCopyPerPackageOfEachTickedPosition)
{
    std::unique_ptr<TFDBCSprzedaz> w = OpenRegister();
    ASSERT_NE(w, nullptr);
    auto *action = w->findChild<QAction *>(u"ActionMagazynFizyczny"_s);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(w->MenuDane->actions().contains(action));
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F11));
    TDataSet *rows = w->Shell()->GetDataSet();

    // The proposed counts; the user leaves the flour at 3, types 0 for the
    // sugar and unticks the salt in the grid.
    QStringList proposed;
    auto typed = [&proposed](QWidget *Shown) {
        ASSERT_NE(Shown, nullptr);
        EXPECT_EQ(Shown->windowTitle(), TROperacje::Caption);
        auto *grid = Shown->findChild<QTableView *>(u"Grid"_s);
        ASSERT_NE(grid, nullptr);
        auto *model = qobject_cast<TDataSetTableModel *>(grid->model());
        ASSERT_NE(model, nullptr);
        const int count = model->ColumnOfField(model->DataSet()->FieldByName(u"IleOpakowan"_s));
        const int name = model->ColumnOfField(model->DataSet()->FieldByName(u"towrnazwa"_s));
        const int tick = model->ColumnOfField(model->DataSet()->FieldByName(u"checked"_s));
        for (int r = 0; r < model->rowCount(); ++r)
            proposed << model->TextAt(r, name) + u'=' + model->TextAt(r, count);
        grid->setCurrentIndex(model->index(1, count));
        EXPECT_TRUE(model->setData(model->index(1, count), u"0"_s));
        grid->setCurrentIndex(model->index(2, tick));
        EXPECT_TRUE(model->setData(model->index(2, tick), u"0"_s));
        EXPECT_TRUE(SavePicture(Shown, u"ENadanieIdentyfikatorow.png"_s));
        EXPECT_TRUE(SaveLargePicture(Shown, u"ENadanieIdentyfikatorow_large.png"_s));
        Shown->findChild<QAbstractButton *>(u"ButtonOK"_s)->click();
    };
    WhenModalShown(typed);
    ASSERT_TRUE(rows->Locate(u"nrdokfin"_s, Variant(u"PZ/1/2026"_s)));
    w->MenuDane->aboutToShow();
    EXPECT_TRUE(action->isEnabled());
    action->trigger();
    EXPECT_EQ(proposed, (QStringList{u"Mąka pszenna=3"_s, u"Cukier=7"_s, u"Sól=2"_s})) << shown().toStdString();
    ASSERT_EQ(printed.size(), 1u) << "the sugar has no package, the salt is not ticked";
    EXPECT_EQ(printed[0].Kind, 1);
    EXPECT_EQ(printed[0].Copies, 3);
    EXPECT_TRUE(printed[0].Text.contains(u"Mąka pszenna"_s)) << printed[0].Text.toStdString();
    EXPECT_TRUE(printed[0].Text.contains(u"DOST"_s));

    // A cancelled count prints nothing; an invoice is no receipt.
    printed.clear();
    WhenModalShown([](QWidget *Shown) { Shown->findChild<QAbstractButton *>(u"ButtonCancel"_s)->click(); });
    ASSERT_TRUE(rows->Locate(u"nrdokfin"_s, Variant(u"PZ/1/2026"_s)));
    action->trigger();
    EXPECT_TRUE(printed.empty());
    // Shift+F11 on an invoice (the action enabled at the receipt before) is
    // refused with a message; the menu shows it disabled there.
    ASSERT_TRUE(rows->Locate(u"nrdokfin"_s, Variant(u"FV/1/2026"_s)));
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(shown().contains(OperacjeReports::NotAReceipt)) << shown().toStdString();
    w->MenuDane->aboutToShow();
    EXPECT_FALSE(action->isEnabled());

    // Previewed, each ticked position once whatever its packages.
    auto labels = TROperacje::OpenLabelPositions(u"{D1}"_s);
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(TROperacje::PrintLabels(labels.get(), false), 3);
    EXPECT_EQ(printed.size(), 3u);
}

}   // namespace
