#include "records/DBGridV.h"
#include "records/FRecord.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"

#include <QDir>
#include <QImage>
#include "support/Picture.h"

#include <gtest/gtest.h>

namespace {

struct Person {
    TClientDataSet ds;
    TDataSource source;
    Person()
    {
        ds.FieldDefs().Add(QStringLiteral("IDN"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 40);
        ds.FieldDefs().Add(QStringLiteral("MIASTO"), ftString, 30);
        ds.FieldDefs().Add(QStringLiteral("UWAGI"), ftMemo);
        ds.CreateDataSet();
        ds.FieldByName(QStringLiteral("NAZWA"))->SetDisplayLabel(QStringLiteral("Nazwa"));
        ds.FieldByName(QStringLiteral("MIASTO"))->SetDisplayLabel(QStringLiteral("Miejscowość kontrahenta"));
        ds.AppendRecord({1, QStringLiteral("Zakład Stolarski „Dąb” sp. z o.o."), QStringLiteral("Łódź"),
                         QStringLiteral("Płatność przelewem.\nDostawa we wtorki.")});
        ds.AppendRecord({2, QStringLiteral("Żabka"), Variant::Null(), Variant::Null()});
        ds.First();
        source.SetDataSet(&ds);
    }
};

TEST(RecordView, ListsTheFieldsOfTheCurrentRecord)
{
    Person p;
    TDBGridV grid;
    grid.SetDataSource(&p.source);
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), QStringLiteral("Opis pola"));
    EXPECT_EQ(grid.item(2, 0)->text(), QStringLiteral("Miejscowość kontrahenta"));
    EXPECT_EQ(grid.item(2, 1)->text(), QStringLiteral("Łódź"));
    // A memo row is three rows high and holds the whole text.
    EXPECT_EQ(grid.rowHeight(3), 3 * grid.rowHeight(1));
    EXPECT_EQ(grid.item(3, 1)->text(), QStringLiteral("Płatność przelewem.\nDostawa we wtorki."));

    p.ds.Next();
    EXPECT_EQ(grid.item(2, 1)->text(), QStringLiteral(" (brak)"));

    // A change of one field refreshes that field's row and no other.
    p.ds.Edit();
    grid.ResetRefreshCounts();
    p.ds.FieldByName(QStringLiteral("MIASTO"))->SetAsString(QStringLiteral("Kraków"));
    EXPECT_EQ(grid.item(2, 1)->text(), QStringLiteral("Kraków"));
    EXPECT_EQ(grid.RowRefreshCount(2), 1);
    EXPECT_EQ(grid.RowRefreshCount(0) + grid.RowRefreshCount(1) + grid.RowRefreshCount(3), 0);
    p.ds.Cancel();

    p.ds.Close();
    EXPECT_TRUE(grid.IsEmpty());
    EXPECT_EQ(grid.rowCount(), 0);
}

TEST(RecordView, CopyAllPadsShortLabelsAndKeepsLongOnes)
{
    Person p;
    TDBGridV grid;
    grid.SetDataSource(&p.source);
    p.ds.Next();
    const QStringList lines = grid.AllText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Opis pola           =Aktualna wartość pola"));
    EXPECT_EQ(lines[2], QStringLiteral("Nazwa") + QString(15, QLatin1Char(' ')) + QStringLiteral("=Żabka"));
    EXPECT_EQ(lines[3], QStringLiteral("Miejscowość kontrahenta= (brak)"));
    EXPECT_EQ(lines[4], QStringLiteral("UWAGI") + QString(15, QLatin1Char(' ')));   // empty value: no "="
}

TEST(RecordView, RecordWindowFollowsTheDataSource)
{
    Person p;
    QPointer<TFRecord> window;
    QWidget owner;
    ShowRecordWindow(&p.source, &owner, window);
    ASSERT_TRUE(window);
    TFRecord *first = window;
    ShowRecordWindow(&p.source, &owner, window);
    EXPECT_EQ(window.data(), first);   // one window
    EXPECT_EQ(window->Caption(), QStringLiteral("Podgląd rekordów ... 1:2"));
    EXPECT_EQ(window->PositionText(), QStringLiteral("Pozycja 1 z 2"));
    p.ds.Next();
    EXPECT_EQ(window->PositionText(), QStringLiteral("Pozycja 2 z 2"));
    p.ds.First();
    window->show();
    EXPECT_TRUE(SavePicture(window, QStringLiteral("record_window.png")));
    EXPECT_TRUE(SaveLargePicture(window, QStringLiteral("record_window_large.png")));
    EXPECT_FALSE(window->ViewerMode() && window->GetDialogMode());
    window->SetDialogMode(true);
    EXPECT_FALSE(window->ViewerMode());
}

} // namespace
