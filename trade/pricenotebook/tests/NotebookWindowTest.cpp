// The purchase price notebook's window: it fits the smallest screen at the
// normal and the large font, the check column toggles a row, a typed price
// gives the margin, and a write leaves the grid whole on the current row.

#include "trade/pricenotebook/windows/E_NotatnikCenZakupu.h"

#include "goods/prices/D_CenyRabaty.h"

#include "grids/JDBGrid.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"
#include "support/WindowFit.h"
#include "support/WorkFixture.h"

#include <QAction>

using namespace Qt::StringLiterals;

namespace {
class NotebookWindow : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *t : {"opng", "oppo", "cennik", "oferty", "IReg"})
            conn->ExecuteDirect(u"DELETE FROM %1"_s.arg(QString::fromLatin1(t)));
        conn->ExecuteDirect(u"INSERT INTO opng (GUID, waluta, KontrGUID) VALUES ('{FV-1}', 0, '{K-1}')"_s);
        conn->ExecuteDirect(
            u"INSERT INTO oppo (GUIDNg, IdnTowr, towrsymb, TowrNazwa, kurs, ilosc, wartnet, rabat) VALUES "
            "('{FV-1}', '{G-1}', 'KAWA-ZIARNISTA-1KG', 'Kawa ziarnista 1 kg', 1, 12, 1234.56, 5), "
            "('{FV-1}', '{G-2}', 'HERBATA-ZIELONA', 'Herbata zielona', 1, 40, 219.60, 0), "
            "('{FV-1}', '{G-1}', 'KAWA-ZIARNISTA-1KG', 'Kawa ziarnista 1 kg', 1, 3, 300.00, 5)"_s);
        conn->ExecuteDirect(
            u"INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena, wsp) VALUES ('{G-1}', 1, 1, 0, 98.5, 1.2)"_s);
        store = std::make_shared<TDRegKelt>();
        Services::Install<IRegKelt>(store);
    }
    void TearDown() override
    {
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }
    std::shared_ptr<TDRegKelt> store;
};
}   // namespace

TEST_F(NotebookWindow, FitsTheScreenAtBothFonts)
{
    const QList<TWindowSample> samples = {
        {"purchase price notebook",
         [] {
             auto w = std::make_unique<TENotatnikCenZakupu>();
             w->Load(u"{FV-1}"_s);
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_notatnik_cen_zakupu"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({QStringLiteral("trade/pricenotebook")}, opened);
}

TEST_F(NotebookWindow, ChecksPricesAndWrites)
{
    TDCenyRabaty prices;
    prices.AskYesNoAll = [](const QString &, const QString &, int) { return 2; };
    TENotatnikCenZakupu w;
    w.Notebook().Prices = &prices;
    w.Load(u"{FV-1}"_s);
    EXPECT_EQ(w.windowTitle(), u"Ustalanie cen na podstawie dokumentu przyjęcia FV lub PZ"_s);
    TClientDataSet *list = w.Notebook().List();
    ASSERT_EQ(list->RecordCount(), 2);
    EXPECT_FALSE(w.ActionChngeWalute->isEnabled()) << "an action that does nothing is not offered";

    // The check column toggles the current row.
    list->First();
    ASSERT_TRUE(w.Grid->OnIndicatorClick);
    w.Grid->OnIndicatorClick(w.Grid, ikCheck);
    EXPECT_EQ(list->FieldByName(u"Checked"_s)->AsString(), u"0"_s);
    w.Grid->OnIndicatorClick(w.Grid, ikCheck);
    EXPECT_EQ(list->FieldByName(u"Checked"_s)->AsString(), u"1"_s);

    // A typed price gives the margin over the document's price (102.30 for G-1).
    EXPECT_EQ(list->FieldByName(u"Cena"_s)->AsFloat(), 102.30);
    list->Edit();
    list->FieldByName(u"cenanet"_s)->SetAsFloat(110);
    list->Post();
    EXPECT_NEAR(list->FieldByName(u"Marza"_s)->AsFloat(), (110 - 102.30) * 100 / 110, 1e-9);

    // Ctrl+U unchecks G-1 and moves to G-2; the write takes G-2 only and
    // leaves the grid whole on G-2.
    list->First();
    w.ActionUnTag->trigger();
    ASSERT_EQ(list->FieldByName(u"IdnTowr"_s)->AsString(), u"{G-2}"_s);
    w.ActionWriteCenyZakupu->trigger();
    EXPECT_FALSE(list->Filtered());
    EXPECT_EQ(list->RecordCount(), 2);
    EXPECT_EQ(list->FieldByName(u"IdnTowr"_s)->AsString(), u"{G-2}"_s);
    const std::unique_ptr<TSQLResult> r = conn->ExecuteQuery(
        u"SELECT GROUP_CONCAT(CONCAT(idntowr, ':', cena) ORDER BY idntowr) FROM cennik WHERE czyzakup = 1"_s);
    EXPECT_EQ(r->Value(0, 0).ToString(), u"{G-1}:98.5,{G-2}:5.49"_s);
}
