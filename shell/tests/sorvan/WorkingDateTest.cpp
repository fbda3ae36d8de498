// The working date follows the system date: by one day silently, further
// only with the user's consent and date.

#include "sorvan/WorkingDate.h"

#include <gtest/gtest.h>

namespace {
// Starting at 08:00, an hour more is still the same day, and the 14th plus two days gives the 16th
// used in the dialog test.
const QDateTime Monday(QDate(2026, 12, 14), QTime(8, 0));
}

TEST(WorkingDate, TheNextDayMovesItSilently)
{
    TWorkingDate wd;
    wd.Set(Monday, Monday.date());
    int asked = 0;
    // Would consent and counts the questions, so a count of 0 at the end proves that the move was
    // silent and not merely agreed to.
    wd.Ask = [&asked](const QString &) { return ++asked, true; };
    EXPECT_FALSE(wd.Refresh(Monday.addSecs(3600))) << "the same day changes nothing";
    const QDateTime tuesday = Monday.addDays(1).addSecs(60);
    EXPECT_TRUE(wd.Refresh(tuesday));
    // WorkingDate takes the new moment with its time, 08:01, while SetOn keeps only the day.
    EXPECT_EQ(wd.WorkingDate, tuesday);
    EXPECT_EQ(wd.SetOn, tuesday.date());
    EXPECT_EQ(asked, 0);
}

TEST(WorkingDate, AJumpOfTwoDaysAsksAndADeclineKeepsBothDates)
{
    TWorkingDate wd;
    wd.Set(Monday, Monday.date());
    QString question;
    bool yes = false, accept = false;
    // Both handlers read yes and accept by reference, so changing the variables later changes the
    // answers without setting the handlers again.
    wd.Ask = [&](const QString &q) { return question = q, yes; };
    wd.EditDate = [&](QDate &d) {
        d = QDate(2026, 12, 16);
        return accept;
    };
    const QDateTime wednesday = Monday.addDays(2);
    EXPECT_FALSE(wd.Refresh(wednesday));
    EXPECT_EQ(question, QStringLiteral("Nastąpiła zmiana daty systemowej (obecnie: 2026-12-16).\rCzy zmienić datę "
                                       "inicjalną (obecnie: 2026-12-14) ?"));
    yes = true;
    // The dialog has already written the 16th into its date here, but returned false, so that
    // value must be dropped.
    EXPECT_FALSE(wd.Refresh(wednesday)) << "the date dialog cancelled";
    EXPECT_EQ(wd.WorkingDate, Monday);
    EXPECT_EQ(wd.SetOn, Monday.date());
    question.clear();
    accept = true;
    EXPECT_TRUE(wd.Refresh(wednesday));
    EXPECT_FALSE(question.isEmpty()) << "asked again at the next refresh";
    EXPECT_EQ(wd.WorkingDate.date(), QDate(2026, 12, 16));
    EXPECT_EQ(wd.SetOn, wednesday.date());
}

TEST(WorkingDate, NeverSetMovesNothing)
{
    TWorkingDate wd;
    // Assigned directly, without Set, so SetOn holds no day to count from. The one-day step, which
    // otherwise moves silently, then does nothing.
    wd.WorkingDate = Monday;
    EXPECT_FALSE(wd.Refresh(Monday.addDays(1)));
    EXPECT_EQ(wd.WorkingDate, Monday);
}
