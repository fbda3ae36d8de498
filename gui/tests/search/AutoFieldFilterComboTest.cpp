#include "search/AutoFieldFilterCombo.h"

#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QToolButton>
#include "support/Picture.h"

#include <gtest/gtest.h>

namespace {

struct Customers {
    TClientDataSet ds;
    Customers()
    {
        ds.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 40);
        ds.FieldDefs().Add(QStringLiteral("miasto"), ftString, 30);
        ds.CreateDataSet();
        const QStringList cities{QStringLiteral("Łódź"), QStringLiteral("Kraków"), QStringLiteral("O'Brien Town"),
                                 QStringLiteral("Łódź"), QStringLiteral("Kraków"), QStringLiteral("Łódź")};
        for (int i = 0; i < cities.size(); ++i)
            ds.AppendRecord({i + 1, QStringLiteral("Kontrahent %1").arg(i + 1), cities.at(i)});
        ds.First();
    }
};

TEST(AutoFieldFilterCombo, PicksAValueAndTheFirstRowRemovesTheFilter)
{
    Customers c;
    TAutoFieldFilter filter;
    filter.SetDataSet(&c.ds);
    TAutoFieldFilterCombo combo;
    combo.resize(150, combo.sizeHint().height());
    combo.SetFilter(&filter);
    combo.ShowForField(QStringLiteral("miasto"));
    ASSERT_EQ(combo.count(), 4);   // no filter and 3 distinct cities
    EXPECT_EQ(combo.itemText(0), QStringLiteral("  <brak filtrowania>"));
    EXPECT_EQ(combo.DropDownRows(), 4);
    EXPECT_EQ(combo.view()->minimumWidth(), 30 * TAutoFieldFilter::PixelsPerCharacter);
    combo.hidePopup();

    // The quote of a value is taken literally.
    const int obrien = combo.findText(QStringLiteral("O'Brien Town"));
    ASSERT_GT(obrien, 0);
    emit combo.activated(obrien);
    EXPECT_TRUE(c.ds.Filtered());
    EXPECT_EQ(c.ds.RecordCount(), 1);
    EXPECT_EQ(c.ds.FieldByName(QStringLiteral("idn"))->AsInteger(), 3);

    emit combo.activated(combo.findText(QStringLiteral("Łódź")));
    EXPECT_EQ(c.ds.RecordCount(), 3);
    emit combo.activated(0);
    EXPECT_FALSE(c.ds.Filtered());
    EXPECT_EQ(c.ds.RecordCount(), 6);
    EXPECT_TRUE(filter.ChoiceValue().IsNull());

    // Many values: the rows stop at the largest number.
    combo.MaxDropDownRows = 2;
    combo.ShowForField(QStringLiteral("nazwa"));
    EXPECT_EQ(combo.count(), 7);
    EXPECT_EQ(combo.DropDownRows(), 2);
    combo.hidePopup();
}

TEST(AutoFieldFilterCombo, OutlivesOrLosesItsFilter)
{
    Customers c;
    TAutoFieldFilterCombo combo;
    {
        TAutoFieldFilter filter;
        filter.SetDataSet(&c.ds);
        combo.SetFilter(&filter);
        filter.SetFieldName(QStringLiteral("miasto"));
        EXPECT_EQ(combo.count(), 4);
    }
    EXPECT_EQ(combo.Filter(), nullptr);
    EXPECT_EQ(combo.count(), 1);
    combo.ShowForField(QStringLiteral("miasto"));   // unbound: nothing
    EXPECT_FALSE(combo.isVisible());
}

TEST(GridHeaderFilterCombo, CoversTheTitleAndHidesWhenItsListCloses)
{
    Customers c;
    TClientDataSetBrowseShell shell;
    shell.SetDataSet(&c.ds);
    TFGridList frame;
    frame.BindShell(&shell, nullptr, QString(), 0, false);
    frame.resize(640, 300);
    frame.show();
    QCoreApplication::processEvents();

    const int city = frame.GL->ColumnIndexByFieldName(QStringLiteral("miasto"));
    frame.ShowHeaderFilter(city);
    TGridHeaderFilterCombo *combo = frame.HeaderFilterCombo;
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->Column(), city);
    QHeaderView *header = frame.GL->horizontalHeader();
    EXPECT_EQ(combo->width(), header->sectionSize(city) + 1);
    EXPECT_EQ(combo->height(), header->height() + 1);
    EXPECT_EQ(frame.AutoFieldFilter()->FieldName(), QStringLiteral("miasto"));
    EXPECT_TRUE(SavePicture(&frame, QStringLiteral("grid_header_filter.png")));
    emit combo->activated(combo->findText(QStringLiteral("Kraków")));
    combo->hidePopup();
    EXPECT_FALSE(combo->isVisible());
    EXPECT_EQ(c.ds.RecordCount(), 2);

    // The quick-filter button: down shows the combo over the chosen field,
    // up switches the filter off.
    frame.ExecuteCommand(gtShowPulpit);
    frame.SetAutoFieldDown(true);
    EXPECT_TRUE(frame.AutoFieldCombo->isVisible());
    EXPECT_TRUE(frame.SBtnAutoField->isChecked());
    frame.AutoFieldCombo->hidePopup();
    EXPECT_TRUE(SaveLargePicture(&frame, QStringLiteral("grid_list_quick_filter_large.png")));
    frame.SetAutoFieldDown(false);
    EXPECT_FALSE(frame.AutoFieldCombo->isVisible());
    EXPECT_FALSE(c.ds.Filtered());
    EXPECT_EQ(c.ds.RecordCount(), 6);
}

}   // namespace
