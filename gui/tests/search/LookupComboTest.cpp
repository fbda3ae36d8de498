/*
 * Exercises the lookup combo over in-memory data sets: the pause before a similar search,
 * completion of the edit, choosing a row, the incremental mode and the escaping of typed text. In
 * the similar-search tests SimilarCombo fills the list itself through OnSearch, recording the
 * searched texts and counting the timer's ends, so a test can tell a search that ran from one
 * still waiting.
 */
#include "search/JcxLookupComboBox.h"

#include "db/ClientDataSet.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A combo whose similar search fills an in-memory list with `rows` matches.
struct SimilarCombo {
    QWidget host;
    TClientDataSet list;
    TJcxLookupComboBox *combo;
    QStringList searched;
    int rows = 57;
    int pauses = 0;   // the pause timer's ends so far

    SimilarCombo()
    {
        list.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
        list.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 40);
        list.CreateDataSet();
        host.resize(400, 300);
        combo = CreateLookupCombo(&host, false, true, 200, 3);
        combo->SetSimilarSource(QStringLiteral("idn"), QStringLiteral("nazwa"), QString(), &list);
        combo->Params()->EventSearch = true;
        QObject::connect(combo->Params()->Timer(), &QTimer::timeout, [this] { ++pauses; });
        // With `rows` at 57, a search for "kow" replaces the list with "kow firma 1" to "kow firma
        // 57", so the first row begins with the typed text and can complete it.
        combo->Params()->OnSearch = [this](TSearchSimilarPersist *, TClientDataSet *ds, const QString &text) {
            searched << text;
            ds->EmptyDataSet();
            for (int i = 1; i <= rows; ++i)
                ds->AppendRecord({i, QStringLiteral("%1 firma %2").arg(text).arg(i)});
        };
        host.show();
        combo->show();
        combo->setFocus();
    }
    void type(const QString &text)
    {
        // The text has to be Latin-1: toLatin1 turns any other character into 0.
        for (QChar c : text)
            QTest::keyClick(combo, c.toLatin1());
    }
};

TEST(LookupCombo, SimilarSearchRunsAfterThePauseOnceLongEnough)
{
    SimilarCombo c;
    c.type(QStringLiteral("ko"));
    EXPECT_FALSE(c.combo->Params()->Timer()->isActive());
    // 350 ms outlasts the 300 ms pause, so an empty record means that two characters scheduled no
    // search, not that it is late.
    QTest::qWait(350);
    EXPECT_TRUE(c.searched.isEmpty());
    c.type(QStringLiteral("w"));
    // Not on the key: the search waits for the pause timer's end.
    EXPECT_TRUE(c.searched.isEmpty());
    EXPECT_TRUE(c.combo->Params()->Timer()->isActive());
    EXPECT_EQ(c.combo->Params()->Timer()->interval(), 300);
    // 30 seconds is only the ceiling for a slow machine; the wait ends as soon as the search is
    // recorded.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.searched.isEmpty(); }, 30000));
    EXPECT_EQ(c.searched, QStringList{QStringLiteral("kow")});
    EXPECT_EQ(c.pauses, 1);
    EXPECT_EQ(c.combo->DropDownRows(), 57);
    // The first row's text completes the edit, the rest selected.
    EXPECT_EQ(c.combo->lineEdit()->text(), QStringLiteral("kow firma 1"));
    EXPECT_EQ(c.combo->lineEdit()->selectedText(), QStringLiteral(" firma 1"));
    c.combo->hidePopup();

    c.rows = 4;
    c.combo->Params()->SetSearchText(QStringLiteral("nowa"));
    // SearchNow searches within the call, so the new rows can be checked without waiting for the
    // timer.
    c.combo->Params()->SearchNow();
    // Four rows still give a drop-down of 20, although 57 rows gave 57.
    EXPECT_EQ(c.combo->DropDownRows(), 20);
    c.combo->hidePopup();
}

TEST(LookupCombo, BackspaceKeepsTwoCharactersAndANonMatchClears)
{
    SimilarCombo c;
    // A minimum above the two typed characters keeps a search from filling the list, which the
    // first Choose needs empty.
    c.combo->Params()->MinLength = 5;
    c.type(QStringLiteral("ab"));
    EXPECT_EQ(c.combo->Params()->SearchText(), QStringLiteral("ab"));
    QTest::keyClick(c.combo, Qt::Key_Backspace);
    EXPECT_EQ(c.combo->Params()->SearchText(), QStringLiteral("ab"));

    int chosen = 0;
    c.combo->OnChosen = [&](TJcxLookupComboBox *, bool, Variant &, const QString &, TDataSet *) { ++chosen; };
    c.combo->lineEdit()->setText(QStringLiteral("nic takiego"));
    c.combo->Choose();
    EXPECT_EQ(chosen, 0);
    EXPECT_FALSE(c.combo->Found());
    EXPECT_TRUE(c.combo->lineEdit()->text().isEmpty());
    EXPECT_TRUE(c.combo->ChosenValue().IsNull());

    // A listed row is found and reported with its key.
    c.list.AppendRecord({7, QStringLiteral("Kowalski")});
    c.combo->lineEdit()->setText(QStringLiteral("Kowalski"));
    Variant value;
    c.combo->OnChosen = [&](TJcxLookupComboBox *, bool found, Variant &v, const QString &, TDataSet *) {
        ++chosen;
        EXPECT_TRUE(found);
        value = v;
    };
    // The counter is shared with the first handler, so 1 here also confirms that the failed choice
    // reported nothing.
    c.combo->Choose();
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(value.ToString(), QStringLiteral("7"));
}

TEST(LookupCombo, IncrementalModeListsFourRows)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 40);
    ds.CreateDataSet();
    for (int i = 1; i <= 10; ++i)
        ds.AppendRecord({i, QStringLiteral("Towar %1").arg(i)});
    // Declared after ds, so the combo is destroyed before the data set it lists.
    TJcxLookupComboBox combo;
    combo.Params()->SetIncrementalSource(QStringLiteral("idn"), QStringLiteral("nazwa"), QString(), &ds);
    combo.SetSearchMode(TSearchSimilarIncrementalParams::smIncremental);
    EXPECT_EQ(combo.DropDownRows(), 4);
    EXPECT_EQ(combo.count(), 10);
    EXPECT_EQ(combo.completer(), nullptr);
    combo.SetIncrementalFiltering(true);
    ASSERT_NE(combo.completer(), nullptr);
    combo.lineEdit()->setText(QStringLiteral("Towar 7"));
    combo.Choose();
    EXPECT_TRUE(combo.Found());
    // Choosing also moves the data set to the row found, so its other fields can be read from
    // there.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("idn"))->AsInteger(), 7);
}

TEST(LookupCombo, TypedTextGoesIntoTheStatementEscaped)
{
    struct Case {
        const char *typed, *escaped;
    };
    // A quote takes one backslash, for the string literal. A wildcard takes two, since the literal
    // uses up one and LIKE needs the other: 50% becomes 50\\%. A typed backslash becomes four for
    // the same reason, and Polish letters pass unchanged.
    for (const Case &c : {Case{"x' OR '1'='1", "x\\' OR \\'1\\'=\\'1"}, Case{"50%_", "50\\\\%\\\\_"},
                          Case{"a\\b", "a\\\\\\\\b"}, Case{"Łódź", "Łódź"}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TSearchSimilarIncrementalParams::EscapeSearchText(QString::fromUtf8(c.typed)),
                  QString::fromUtf8(c.escaped));
    }
}

} // namespace
