/*
 * Checks the summary frame that shows the sums of a browse shell's dataset, along with the window
 * that hosts it. Three fixed positions feed aggregate fields, the shell's links tie those to the
 * summed columns, and Refresh fills the frame's own summary dataset from them. A filter on that
 * dataset decides which rows are seen, so the tests read it both filtered and unfiltered. Expected
 * texts use a decimal comma.
 */
#include "grids/FR_Aggregates.h"

#include "grids/JDBGrid.h"

#include "db/AggregateField.h"
#include "db/ClientDataSet.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QDir>
#include <QTest>
#include <QImage>
#include "support/Picture.h"

#include <gtest/gtest.h>

namespace {

// Positions with a value, a quantity (hidden) and a check field; sums of
// both linked through the shell's aggregate links.
struct Positions {
    // Declared before the shell that points to it, so the shell is destroyed first.
    TClientDataSet ds;
    TClientDataSetBrowseShell shell;

    explicit Positions(bool withCheckField, bool withLinks = true)
    {
        ds.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("wartnet"), ftFloat);
        ds.FieldDefs().Add(QStringLiteral("ilosc"), ftFloat);
        ds.FieldDefs().Add(QStringLiteral("checked"), ftInteger);
        for (int i = 0; i < ds.FieldDefs().Count(); ++i)
            ds.FieldDefs()[i].CreateField(&ds);
        // The aggregates are attached before CreateDataSet, together with the plain fields. Their
        // names are what the shell's links refer to.
        for (const auto &[name, expr] : {std::pair{"SumWartnet", "Sum(wartnet)"}, std::pair{"SumIlosc", "Sum(ilosc)"}}) {
            auto *agg = new TAggregateField;
            agg->SetFieldName(QString::fromLatin1(name));
            agg->SetExpression(QString::fromLatin1(expr));
            agg->SetDataSet(&ds);
        }
        ds.CreateDataSet();
        ds.FieldByName(QStringLiteral("wartnet"))->SetDisplayLabel(QStringLiteral("Wartość netto"));
        ds.FieldByName(QStringLiteral("ilosc"))->SetDisplayLabel(QStringLiteral("Ilość"));
        ds.FieldByName(QStringLiteral("ilosc"))->SetVisible(false);
        ds.AppendRecord({1, 10.0, 1.0, 0});
        ds.AppendRecord({2, 20.5, 2.0, 0});
        ds.AppendRecord({3, 30.0, 3.0, 0});
        // Appending leaves the cursor on the last record, so it is taken back to the start.
        ds.First();
        shell.SetDataSet(&ds);
        shell.KeyFieldName = QStringLiteral("idn");
        if (withCheckField)
            shell.CheckFieldName = QStringLiteral("checked");
        // A link reads "summed field;aggregate field".
        if (withLinks)
            shell.AggLinks() << QStringLiteral("wartnet;SumWartnet") << QStringLiteral("ilosc;SumIlosc");
    }
};

// RowText describes the current record, so the cursor is walked through the summary and left at
// its end. The filter applies, which makes these the rows a user sees.
QStringList visibleRows(TFRAggregates &frame)
{
    QStringList rows;
    TClientDataSet *cds = frame.SummaryDataSet();
    for (cds->First(); !cds->Eof(); cds->Next())
        rows << frame.RowText();
    return rows;
}

TEST(Aggregates, WithoutACheckFieldOneRowPerAggregate)
{
    Positions p(false);
    TFRAggregates frame;
    frame.SetShell(&p.shell);
    frame.Refresh();
    EXPECT_FALSE(frame.ActionShell_Tag->isVisible());
    // 10 + 20,5 + 30 = 60,5. The sum of the hidden ilosc is left out, and without a check field
    // the checked part is a question mark.
    EXPECT_EQ(visibleRows(frame), QStringList{QStringLiteral("Wartość netto - suma:: 60,5 | zazn.: ?")});
    EXPECT_EQ(frame.StatusText(), QStringLiteral("Pozycji: <b>3</b>"));
    // The sums of invisible fields on request, kept across the refills.
    frame.ActionShowInvisibleFields->setChecked(true);
    frame.Refresh();
    EXPECT_EQ(visibleRows(frame).size(), 2);
    EXPECT_EQ(frame.SummaryDataSet()->RecordCount(), 2);
}

TEST(Aggregates, WithACheckFieldTwoRowsPerAggregate)
{
    Positions p(true);
    TFRAggregates frame;
    frame.SetShell(&p.shell);
    frame.Refresh();
    EXPECT_TRUE(frame.ActionShell_Tag->isVisible());
    // Row 2 holds 20.5, a value that no other row has, so the checked sum tells which row was
    // tagged.
    p.ds.SetRecNo(2);
    frame.ActionShell_Tag->trigger();   // checks row 2, moves to 3
    EXPECT_EQ(p.ds.RecNo(), 3);
    EXPECT_EQ(frame.StatusText(),
              QStringLiteral("Pozycji: <b>3</b>, zaznaczonych: <b><FONT COLOR=\"$00510000\">1</FONT></b>"));
    EXPECT_EQ(visibleRows(frame), QStringList{QStringLiteral("Wartość netto - suma:: 60,5 | zazn.: 20,5")});
    // The second row of each aggregate is there, hidden by the filter.
    TClientDataSet *cds = frame.SummaryDataSet();
    // Two aggregates with a total row and a checked row give 4 records once the filter is off.
    cds->SetFiltered(false);
    ASSERT_EQ(cds->RecordCount(), 4);
    // The row of the checked sum carries the field name with a "C" added: wartnet becomes
    // wartnetC.
    ASSERT_TRUE(cds->Locate(QStringLiteral("Field"), QStringLiteral("wartnetC")));
    EXPECT_EQ(cds->FieldByName(QStringLiteral("Checked"))->AsInteger(), 1);
    EXPECT_EQ(cds->FieldByName(QStringLiteral("Value"))->AsString(), QStringLiteral("20,5"));
    frame.ActionShell_UnTagAll->trigger();
    EXPECT_EQ(frame.StatusText(),
              QStringLiteral("Pozycji: <b>3</b>, zaznaczonych: <b><FONT COLOR=\"$00510000\">0</FONT></b>"));
}

TEST(Aggregates, NoAggregatesGiveAQuestionMarkAndTheWindowShows)
{
    // The dataset has records and aggregates but the shell has no links, which is enough to leave
    // the status without a count.
    Positions empty(true, false);
    TFRAggregates frame;
    frame.SetShell(&empty.shell);
    frame.Refresh();
    EXPECT_EQ(frame.StatusText(), QStringLiteral("?"));
    EXPECT_EQ(CreateAggregatesDialog(nullptr), nullptr);

    Positions p(true);
    QWidget owner;
    TAggregatesDlg *window = ShowAggregatesWindow(&p.shell, &owner);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Caption(), QStringLiteral("Podsumowanie"));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    window->Frame()->Refresh();
    // The status is filled in on a timer, so the wait has to run a little past one interval before
    // the picture is taken.
    QTest::qWait(TFRAggregates::StatusInterval + 100);   // the status shows
    EXPECT_TRUE(SavePicture(window, QStringLiteral("aggregates.png")));
    EXPECT_TRUE(SaveLargePicture(window, QStringLiteral("aggregates_large.png")));
}

} // namespace
