/*
 * Checks the two searches behind the find actions: SearchDataSet, which walks the records of a
 * dataset, and SearchEditText, which selects a hit in a line edit. The dataset search keeps its
 * progress in the TXEditFindState handed to it, so calling again with the same state goes on from
 * the last hit. The edit search gets no such state, so its progress lies in the edit itself.
 */
#include "bases/JActionFind.h"

#include "db/ClientDataSet.h"

#include <QLineEdit>

TEST(FindActions, DataSetSearchGoesOnFromTheLastHitAndStartsAgainAfterAMiss)
{
    TClientDataSet cds;
    cds.FieldDefs().Add(QStringLiteral("Nazwa"), ftString, 40);
    cds.FieldDefs().Add(QStringLiteral("Miasto"), ftString, 40);
    cds.CreateDataSet();
    for (const auto &[name, city] : {std::pair{"Kowalski", "Łódź"}, {"Nowak", "Kraków"}, {"Kowalczyk", "Gdańsk"},
                                     {"Wiśniewski", "Kraków"}})
        cds.AppendRecord({Variant(QString::fromUtf8(name)), Variant(QString::fromUtf8(city))});
    // The cursor stands on record 4, so a first hit on record 1 proves that a fresh search ignores
    // the current position.
    cds.Last();

    TXEditFindState state;
    state.Text = QStringLiteral("kowal");
    state.Options = TLocateOptions(loCaseInsensitive | loPartialKey);
    ASSERT_TRUE(TXEditFind::SearchDataSet(&cds, state)) << "a fresh search starts at the first record";
    EXPECT_EQ(cds.RecNo(), 1);
    EXPECT_EQ(state.FoundField, "Nazwa");
    ASSERT_TRUE(TXEditFind::SearchDataSet(&cds, state));
    EXPECT_EQ(cds.RecNo(), 3) << "the second find goes on from the first hit";
    EXPECT_FALSE(TXEditFind::SearchDataSet(&cds, state));
    EXPECT_EQ(cds.RecNo(), 1) << "a miss moves to the first record";
    EXPECT_EQ(state.LastRecNo, -1);
    ASSERT_TRUE(TXEditFind::SearchDataSet(&cds, state));
    EXPECT_EQ(cds.RecNo(), 1) << "and the next find starts afresh";

    state.Text = QStringLiteral("Kraków");
    state.Options = 0;
    // A new text needs a fresh start: -1 is also the value that a miss leaves behind.
    state.LastRecNo = -1;
    ASSERT_TRUE(TXEditFind::SearchDataSet(&cds, state));
    EXPECT_EQ(state.FoundField, "Miasto");
    EXPECT_EQ(cds.RecNo(), 2);
    cds.Close();
    EXPECT_FALSE(TXEditFind::SearchDataSet(&cds, state)) << "a closed dataset finds nothing";
}

TEST(FindActions, EditSearchSelectsTheNextHit)
{
    QLineEdit edit(QStringLiteral("Faktura FV/1, faktura korygująca, FAKTURA"));
    edit.setCursorPosition(0);
    struct Case {
        const char *Text;
        bool Down, MatchCase, WholeWord;
        int Start;   // -1: not found
    } const cases[] = {
        {"faktura", true, false, false, 0},  {"faktura", true, false, false, 14}, {"faktura", true, true, false, -1},
        {"FAKTURA", true, true, true, 34},   {"kor", true, false, true, -1},      {"kor", false, false, false, 22},
    };
    // The cases share one edit, so their order matters: the second "faktura" is found at 14
    // because the first left 0 selected, and the case-sensitive one then has only "FAKTURA" ahead
    // and fails.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        const bool found = SearchEditText(&edit, QString::fromUtf8(c.Text), c.Down, c.MatchCase, c.WholeWord, false);
        EXPECT_EQ(found, c.Start >= 0);
        if (found) {
            EXPECT_EQ(edit.selectionStart(), c.Start);
        }
    }
    EXPECT_FALSE(SearchEditText(&edit, QString(), true, false, false, true));
    EXPECT_EQ(TextNotFoundMessage(QStringLiteral("abc")), "Nie znaleziono tekstu: \"abc\"");
}
