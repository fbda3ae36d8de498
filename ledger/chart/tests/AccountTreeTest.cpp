// The tree of the chart of accounts: accounts under their parents with
// their texts, OK only on an analytic account, and the window as a picture.

#include "ledger/chart/windows/FKonta.h"

#include "controls/JDBTreeView.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "support/Picture.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// A small chart in memory with the columns of the browse statement that the tree needs. Rows are
// linked by ParentGUID, which holds the parent's symbol and not its guid.
struct Chart {
    Chart()
    {
        for (const char *f : {"guid", "symbol", "ParentGUID", "symbol_fmt", "analityka", "nazwa", "nazwa_drzewo"})
            ds.FieldDefs().Add(QString::fromLatin1(f), ftString, 80);
        ds.FieldDefs().Add(u"ikona"_s, ftInteger);
        ds.FieldDefs().Add(u"Poziom"_s, ftInteger);
        ds.FieldDefs().Add(u"dl_potomka"_s, ftInteger);
        ds.CreateDataSet();
        // dl is the segment length of the next level: {2} has 2, so its child adds "01", and {201}
        // has 3, so its child adds "001". Rows with 0 are analytic.
        const struct {
            const char *guid, *symbol, *parent, *fmt, *seg, *name;
            int level, dl;
        } rows[] = {{"{2}", "*|2", "*", "2", "2", "Rozrachunki", 1, 2},
                    {"{201}", "*|2|01", "*|2", "201", "01", "Rozrachunki z odbiorcami", 2, 3},
                    {"{201-001}", "*|2|01|001", "*|2|01", "201-001", "001", "Odbiorca „Łąka”", 3, 0},
                    {"{1}", "*|1", "*", "1", "1", "Środki pieniężne", 1, 2},
                    {"{100}", "*|1|00", "*|1", "100", "00", "Kasa", 2, 0}};
        for (const auto &r : rows) {
            ds.Append();
            ds.FieldByName(u"guid"_s)->SetAsString(QString::fromUtf8(r.guid));
            ds.FieldByName(u"symbol"_s)->SetAsString(QString::fromUtf8(r.symbol));
            ds.FieldByName(u"ParentGUID"_s)->SetAsString(QString::fromUtf8(r.parent));
            ds.FieldByName(u"symbol_fmt"_s)->SetAsString(QString::fromUtf8(r.fmt));
            ds.FieldByName(u"analityka"_s)->SetAsString(QString::fromUtf8(r.seg));
            ds.FieldByName(u"nazwa"_s)->SetAsString(QString::fromUtf8(r.name));
            ds.FieldByName(u"Poziom"_s)->SetAsInteger(r.level);
            ds.FieldByName(u"dl_potomka"_s)->SetAsInteger(r.dl);
            // The same rule as the ikona column of the browse statement: 0 for analytic, 1 for
            // synthetic.
            ds.FieldByName(u"ikona"_s)->SetAsInteger(r.dl == 0 ? 0 : 1);
            ds.FieldByName(u"nazwa_drzewo"_s)->SetAsString(TFKonta::ItemText(QString::fromUtf8(r.fmt), QString::fromUtf8(r.seg),
                                                                              r.level, QString::fromUtf8(r.name)));
            ds.Post();
        }
    }
    TClientDataSet ds;
};
}   // namespace

TEST(AccountTree, OnlyAnAnalyticAccountIsChosen)
{
    Chart chart;
    // The segment is cut from the end of the displayed symbol and put in brackets: "201-01"
    // without "01" leaves "201-", then "(01)". On level 1 this prefix is left out.
    EXPECT_EQ(TFKonta::ItemText(u"201-01"_s, u"01"_s, 2, u"Kasa"_s), u"201-(01) • 201-01 - Kasa"_s);
    EXPECT_EQ(TFKonta::ItemText(u"2"_s, u"2"_s, 1, u"Rozrachunki"_s), u"2 - Rozrachunki"_s);
    // Stands on another row than the window's starting account, so the last check can tell a
    // restored position from an untouched one.
    chart.ds.Locate(u"guid"_s, Variant(u"{2}"_s));
    // Held by pointer so that the test can destroy the window while the dataset lives on.
    auto window_ = std::make_unique<TFKonta>(&chart.ds, u"{201-001}"_s);
    TFKonta &window = *window_;
    // Counts top-level nodes only: {2} and {1}, whose parent "*" is no row.
    EXPECT_EQ(window.Tree->Model()->rowCount(), 2);
    EXPECT_TRUE(window.BOK->isEnabled());
    EXPECT_EQ(window.ChosenGUID(), u"{201-001}"_s);
    EXPECT_TRUE(window.LChosen->text().contains(u"<b>201-(001) • 201-001 - Odbiorca „Łąka”</b>"_s));

    // Moving the dataset from outside must move the window's choice too.
    for (const QString &synthetic : {u"{201}"_s, u"{1}"_s}) {
        chart.ds.Locate(u"guid"_s, Variant(synthetic));
        EXPECT_FALSE(window.BOK->isEnabled()) << synthetic.toStdString();
        EXPECT_EQ(window.ChosenGUID(), QString());
    }
    // Level 2 but analytic, so OK comes back after being disabled: the segment length decides, not
    // the depth.
    chart.ds.Locate(u"guid"_s, Variant(u"{100}"_s));
    EXPECT_TRUE(window.BOK->isEnabled());
    // Cancelled, the chart stands where it stood before.
    window_.reset();
    EXPECT_EQ(chart.ds.FieldByName(u"guid"_s)->AsString(), u"{2}"_s);
}

TEST(AccountTree, TheTreeAsAPicture)
{
    Chart chart;
    TFKonta window(&chart.ds, u"{100}"_s);
    // Expanded so that the lower levels are in the picture as well.
    window.Tree->expandAll();
    window.resize(1024, 600);
    EXPECT_TRUE(SavePicture(&window, u"drzewo-kont.png"_s));
    TFKonta large(&chart.ds, u"{100}"_s);
    large.Tree->expandAll();
    EXPECT_TRUE(SaveLargePicture(&large, u"drzewo-kont-duze.png"_s));
    // The test sets no size for this window, so the limits check the size it ends up with after
    // the picture.
    EXPECT_LE(large.width(), 1024);
    EXPECT_LE(large.height(), 600);
}
