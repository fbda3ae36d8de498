/*
 * Runs a phrase filter, a look-up filter and a column-value filter over a small in-memory table
 * and checks them by the idn values that stay visible. Parties builds the table and wraps it in a
 * shell; the first two filters reach the rows through the shell, the third takes the dataset
 * itself. The filters hide rows by the dataset's own filter, so each test makes a table of its
 * own. Reading the visible rows moves the cursor.
 */
#include "filters/AutoFieldFilter.h"
#include "filters/FilterEditManager.h"
#include "filters/FilterLookUpManager.h"

#include "db/ClientDataSet.h"
#include "shells/PersistentDataSetShell.h"

#include <gtest/gtest.h>

namespace {

// Counterparties: idn, nazwa, miasto; a shell over them.
struct Parties {
    // Declared before the shell, so it is destroyed after the shell that points at it.
    TClientDataSet ds;
    TPersistentDataSetShell shell;
    explicit Parties(const QStringList &names)
    {
        ds.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 60);
        ds.FieldDefs().Add(QStringLiteral("miasto"), ftString, 30);
        ds.CreateDataSet();
        // Rows take the cities in turn: 1, 4 and 7 share the first, 2, 5 and 8 the second, 3 and 6
        // the third. idn starts at 1 while i starts at 0.
        const QStringList cities = {QStringLiteral("Łódź"), QStringLiteral("Kraków"), QStringLiteral("Gdańsk")};
        for (int i = 0; i < names.size(); ++i)
            ds.AppendRecord({i + 1, names[i], cities[i % cities.size()]});
        ds.First();
        shell.SetDataSet(&ds);
    }
    // Walks the dataset with its filter in force, so hidden rows are left out and the order is the
    // dataset's own. The cursor ends at Eof.
    QList<int> visibleIds()
    {
        QList<int> ids;
        for (ds.First(); !ds.Eof(); ds.Next())
            ids << ds.FieldByName(QStringLiteral("idn"))->AsInteger();
        return ids;
    }
};

class RecordingResult : public IPhraseResultView {
public:
    void SetResultVisible(bool on) override { Visible = on; }
    void SetResultHeight(int pixels) override { Height = pixels; }
    bool Visible = false;
    int Height = 0;
};

TEST(PhraseFilter, TypedTextIsMatchedLiterally)
{
    Parties p({QStringLiteral("x' OR '1'='1 sp. z o.o."), QStringLiteral("Rabat 50%_ na wszystko"),
               QStringLiteral("Rabat 50% stały"), QStringLiteral("Rabat 50a_b"), QStringLiteral("Kowalski Jan"),
               QStringLiteral("O'Brien"), QStringLiteral("Ścieżka\\zapasowa"), QStringLiteral("Zakład Łódzki")});
    TFilterEditManager manager;
    manager.SetShell(&p.shell);
    manager.SetSearchedFields(QStringLiteral("nazwa;miasto"));
    manager.SetActiveManager(true);
    ASSERT_TRUE(manager.ActiveManager());
    struct Case {
        const char *phrase;
        QList<int> ids;
    };
    // With % and _ as wildcards, 50% would also find row 4, and 50%_ rows 3 and 4; the lists show
    // they are plain characters. A quote or a backslash is likewise part of the phrase. WALSK
    // finds Kowalski, so neither case nor position in the word matters.
    const Case cases[] = {
        {"x' OR '1'='1", {1}},
        {"50%_", {2}},
        {"50%", {2, 3}},
        {"0a_", {4}},
        {"o'b", {6}},
        {"\\zap", {7}},
        {"łódź", {1, 4, 7}},   // the city of rows 1, 4 and 7, any case; "Łódzki" is another word
        {"WALSK", {5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.phrase);
        manager.ApplyPhrase(QString::fromUtf8(c.phrase));
        EXPECT_TRUE(p.ds.Filtered());
        EXPECT_EQ(p.visibleIds(), c.ids);
        EXPECT_EQ(manager.FoundCount(), c.ids.size());
    }
    // One character drops the filter.
    manager.ApplyPhrase(QStringLiteral("x"));
    EXPECT_FALSE(p.ds.Filtered());
    // Without a filter the count is 0, not the 8 rows that are shown again.
    EXPECT_EQ(manager.FoundCount(), 0);
    EXPECT_EQ(p.ds.RecordCount(), 8);
}

TEST(PhraseFilter, FilterTextAndResultListSize)
{
    // Each field gives a containing test and an equality test, all joined by or. The text is
    // compared exactly, spaces included.
    EXPECT_EQ(TFilterEditManager::PhraseFilterText({QStringLiteral("nazwa"), QStringLiteral("nip")}, QStringLiteral("ab")),
              QStringLiteral("(nazwa like '%ab%') or (nazwa = 'ab') or(nip like '%ab%') or (nip = 'ab')"));
    // From 2 to 5 rows the height grows by 12 a row, (94 - 58) / 3; 8 and 20 rows both get 148, so
    // long lists stop growing.
    for (auto [count, height] : {std::pair{5, 94}, std::pair{2, 58}, std::pair{20, 148}, std::pair{8, 148}}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(TFilterEditManager::ResultHeightFor(count), height);
    }
    QStringList names;
    for (int i = 0; i < 20; ++i)
        names << QStringLiteral("Firma %1").arg(i);
    Parties p(names);
    TFilterEditManager manager;
    RecordingResult result;
    manager.SetShell(&p.shell);
    manager.SetSearchedFields(QStringLiteral("nazwa"));
    manager.SetActiveManager(true);
    manager.SetResultView(&result);
    manager.AutoSizeGrid = true;
    manager.ApplyPhrase(QStringLiteral("Firma 1"));   // 1, 10..19
    EXPECT_TRUE(result.Visible);
    EXPECT_EQ(result.Height, 148);
    EXPECT_EQ(manager.LabelFrazaInfoCaption(), QStringLiteral("Znaleziono 11"));
    manager.ApplyPhrase(QStringLiteral("zzz"));
    EXPECT_FALSE(result.Visible);
    EXPECT_TRUE(manager.LabelFrazaInfoCaption().isEmpty());
}

TEST(LookUpFilter, AllMeansNoFilterAndValuesAreQuoted)
{
    Parties p({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    TFilterLookUpManager manager;
    manager.SetShell(&p.shell);
    manager.FieldName = QStringLiteral("miasto");
    EXPECT_EQ(manager.Value().ToString(), QStringLiteral("ALL"));
    manager.SetValue(QStringLiteral("Łódź"));
    EXPECT_EQ(manager.FilterText(), QStringLiteral("miasto = 'Łódź'"));
    EXPECT_TRUE(manager.AutoApply());
    EXPECT_EQ(p.visibleIds(), (QList<int>{1, 4}));
    const int applied = manager.ApplyCount();
    manager.SetValue(QStringLiteral("Łódź"));
    EXPECT_EQ(manager.ApplyCount(), applied);   // the same value twice refilters once
    // A quote in the value stays inside the literal.
    manager.SetValue(QStringLiteral("x' or miasto <> '"));
    // Were the quote to end the literal, the condition would read miasto = 'x' or miasto <> '' and
    // keep all four rows; as one value it matches no city.
    EXPECT_EQ(p.ds.RecordCount(), 0);
    // The key record drives it too.
    TClientDataSet *key = manager.KeyDataSet();
    key->Edit();
    key->FieldByName(QStringLiteral("Key"))->SetAsString(QStringLiteral("Kraków"));
    key->Post();
    // Posting the record was enough to refilter, with no SetValue call.
    EXPECT_EQ(p.visibleIds(), (QList<int>{2}));
    manager.SetValue(QStringLiteral("ALL"));
    EXPECT_FALSE(manager.AutoApply());
    EXPECT_FALSE(p.ds.Filtered());
}

TEST(ColumnValueFilter, DistinctSortedValuesAndTheFilter)
{
    Parties p({QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("O'Hara")});
    TAutoFieldFilter filter;
    filter.SetDataSet(&p.ds);
    filter.SetFieldName(QStringLiteral("nazwa"));
    TClientDataSet *list = filter.ValueList();
    QStringList values;
    for (list->First(); !list->Eof(); list->Next())
        values << list->FieldByName(QStringLiteral("DisplayValue"))->AsString();
    // B is in rows 2 and 4 but listed once, and the order is by value, not by row.
    EXPECT_EQ(values, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("O'Hara")}));
    EXPECT_EQ(filter.ChoiceText(), QStringLiteral("  <brak filtrowania>"));

    filter.Choose(QStringLiteral("B"));
    filter.ApplyFilter(true);
    EXPECT_EQ(p.visibleIds(), (QList<int>{2, 4}));
    filter.Choose(QStringLiteral("O'Hara"));
    filter.ApplyFilter(true);
    EXPECT_EQ(p.visibleIds(), (QList<int>{5}));
    filter.Choose(Variant::Null());   // the empty entry
    filter.ApplyFilter(true);
    EXPECT_FALSE(p.ds.Filtered());
    EXPECT_EQ(filter.ChoiceText(), QStringLiteral("  <brak filtrowania>"));

    int width = 50;
    filter.GetDropDownWidth(width);
    // The field's 60 characters at 8 each replace the 50 passed in.
    EXPECT_EQ(width, 60 * 8);
    filter.SetFieldName(QStringLiteral("brak"));
    // A name the dataset does not have is not kept.
    EXPECT_TRUE(filter.FieldName().isEmpty());
}

} // namespace
