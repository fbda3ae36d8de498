/*
 * Checks how a sort agent turns field names and directions into numbered CURRENT_SORT indexes on a
 * dataset, and how it reads the current sort back. Several tests sort the People rows and compare
 * a column, read in index order, with a list worked out by hand. Sorting and reading are separate
 * steps: the agent's lists show a new sort once ReadCurrentSort has run. Free routines such as
 * SortDataSetByField take the dataset itself and leave the fixture's agent aside. Where a case in
 * a table changes its dataset, the loop builds a new one for it.
 */
#include "datasets/DBSortAgent.h"
#include "datasets/JClientDataSet.h"

#include "db/ClientDataSet.h"
#include "core/DateTime.h"

#include <gtest/gtest.h>

namespace {

// A dataset that publishes IndexFieldNames but no IndexDefs or IndexName.
class TFieldNamesOnlyDataSet : public TDataSet {
    Q_OBJECT
    Q_PROPERTY(QString IndexFieldNames READ IndexFieldNames WRITE SetIndexFieldNames)
public:
    // Q_PROPERTY makes this pair reachable by name through Qt's meta-object, so code that holds a
    // plain TDataSet pointer can still use it. Q_OBJECT in a .cpp file needs the .moc include at
    // the end.
    const QString &IndexFieldNames() const { return m_names; }
    void SetIndexFieldNames(const QString &names) { m_names = names; }

private:
    QString m_names;
};

// Sets name and kind before the field joins the dataset, and returns the concrete type so that the
// caller can go on with SetSize, SetName or the lookup settings. Where the dataset is opened, this
// comes before CreateDataSet.
template <class F> F *addField(TClientDataSet &ds, const QString &name, TFieldKind kind = fkData)
{
    auto *f = new F;
    f->SetFieldName(name);
    f->SetFieldKind(kind);
    f->SetDataSet(&ds);
    return f;
}

// Towns a person lives in, so that MIASTO can be a lookup field.
struct Towns {
    TClientDataSet ds;
    Towns()
    {
        ds.FieldDefs().Add(QStringLiteral("IDN"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("MIASTO"), ftString, 30);
        ds.CreateDataSet();
        ds.AppendRecord({1, QStringLiteral("Łódź")});
        ds.AppendRecord({2, QStringLiteral("Kraków")});
        ds.AppendRecord({3, QStringLiteral("Gdańsk")});
    }
};

// People with a lookup of their town; the rows' natural order is by IDN.
struct People {
    // Declared before ds and so destroyed after it: the lookup field in ds points at towns.ds.
    Towns towns;
    TClientDataSet ds;
    People()
    {
        addField<TIntegerField>(ds, QStringLiteral("IDN"));
        addField<TStringField>(ds, QStringLiteral("NAZWA"))->SetSize(30);
        addField<TFloatField>(ds, QStringLiteral("KWOTA"));
        addField<TDateField>(ds, QStringLiteral("DATA"));
        addField<TIntegerField>(ds, QStringLiteral("MIASTO_IDN"));
        // Matches MIASTO_IDN with IDN in towns and shows MIASTO from there: Żaneta has town 2, so
        // she reads Kraków.
        auto *town = addField<TStringField>(ds, QStringLiteral("MIASTO"), fkLookup);
        town->SetSize(30);
        town->SetLookupDataSet(&towns.ds);
        town->SetKeyFields(QStringLiteral("MIASTO_IDN"));
        town->SetLookupKeyFields(QStringLiteral("IDN"));
        town->SetLookupResultField(QStringLiteral("MIASTO"));
        ds.CreateDataSet();
        // Names, amounts, dates and towns each give another order of the rows, so a sort by the
        // wrong field shows. By KWOTA the ids run 1, 3, 2, 5, 4, 6; by DATA 2, 4, 3, 5, 1, 6. Two
        // people share each town, which leaves room for a second sort field.
        const struct {
            int id;
            const char *name;
            double amount;
            int day;
            int town;
        } rows[] = {
            {1, "Żaneta", 10.0, 5, 2}, {2, "Łukasz", 30.0, 1, 1}, {3, "Adam", 20.0, 3, 2},
            {4, "Ćwikła", 50.0, 2, 3}, {5, "Zenon", 40.0, 4, 1},  {6, "Ewa", 60.0, 6, 3},
        };
        // Five values for six fields: MIASTO was added last and gets its text by lookup.
        for (const auto &r : rows)
            ds.AppendRecord({r.id, QString::fromUtf8(r.name), r.amount, EncodeDate(2024, 1, r.day), r.town});
        ds.First();
    }
};

class SortAgentTest : public ::testing::Test {
protected:
    // Walks the rows in the order of the current index, so the result is the sort itself. The
    // cursor is left at the end.
    QStringList column(const QString &field)
    {
        QStringList values;
        for (people.First(); !people.Eof(); people.Next())
            values << people.FieldByName(field)->AsString();
        return values;
    }

    QStringList indexNames()
    {
        QStringList names;
        people.GetIndexNames(names);
        return names;
    }

    // Throws when no index is current, so a failed sort ends the test with a message and not with
    // a null dereference. Called anew for each check, because a new sort makes another definition
    // current.
    const TIndexDef &currentDef()
    {
        const TIndexDef *def = agent.GetCurrentIndexDef();
        if (!def)
            throw std::runtime_error("no current index");
        return *def;
    }

    // The order of these three matters: people refers into data and the agent is built on people.
    // Destruction runs backwards, so the agent goes before its dataset.
    People data;
    TClientDataSet &people = data.ds;
    TDBSortAgent agent{&people};
};

QStringList list(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *s : items)
        out << QString::fromUtf8(s);
    return out;
}

}   // namespace

// By code point Ćwikła, Łukasz and Żaneta would all come after Zenon; the Polish order puts Ć
// after C, Ł after L and Ż after Z.
TEST_F(SortAgentTest, SortsInPolishOrderBothWays)
{
    agent.SortByField(QStringLiteral("NAZWA"), TDBSortAgent::sdAscending, false);
    EXPECT_EQ(people.IndexName(), QStringLiteral("CURRENT_SORT_0"));
    EXPECT_EQ(column(QStringLiteral("NAZWA")), list({"Adam", "Ćwikła", "Ewa", "Łukasz", "Zenon", "Żaneta"}));
    // The lists hold the sort as last read, here before the sort was made.
    EXPECT_FALSE(agent.IsAscending());
    ASSERT_TRUE(agent.ReadCurrentSort());
    EXPECT_TRUE(agent.IsAscending());
    agent.SetAscending(false);
    EXPECT_EQ(column(QStringLiteral("NAZWA")), list({"Żaneta", "Zenon", "Łukasz", "Ewa", "Ćwikła", "Adam"}));
    // The turn made a new index, so the lists have to be read again. In an entry, 0 after the
    // equals sign is ascending and 1 descending.
    ASSERT_TRUE(agent.ReadCurrentSort());
    EXPECT_EQ(agent.SortList(), list({"NAZWA=1"}));
    EXPECT_EQ(agent.DescendingFields(), list({"NAZWA"}));
    EXPECT_TRUE(agent.AscendingFields().isEmpty());
    EXPECT_FALSE(agent.IsAscending());
    QString name;
    // A value that no direction here has, so a result left unfilled would show.
    int direction = -2;
    EXPECT_TRUE(agent.GetSortField(name, direction));
    EXPECT_EQ(name, QStringLiteral("NAZWA"));
    EXPECT_EQ(direction, TDBSortAgent::sdDescending);
    // Already descending: asking again changes nothing.
    const QString current = people.IndexName();
    agent.SetAscending(false);
    EXPECT_EQ(people.IndexName(), current);
}

// Six of the texts differ just in what follows FV and in case, so that one character decides:
// space, hyphen, slash, digit, underscore. The pair fv-001 and FV-001 stays together ahead of
// FV/001, since case breaks a tie and nothing more.
TEST(SortAgent, SortsTextsAsTheServerOrdersThem)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("NUMER"), ftString, 20);
    ds.CreateDataSet();
    for (const char *n : {"FV_001", "O-Brien", "FV001", "żak", "FV/001", "O'Brien", "FV-001", "fv-001", "FV 001"})
        ds.AppendRecord({QString::fromUtf8(n)});
    SortDataSetByField(&ds, QStringLiteral("NUMER"));
    QStringList values;
    for (ds.First(); !ds.Eof(); ds.Next())
        values << ds.FieldByName(QStringLiteral("NUMER"))->AsString();
    // Punctuation in the server's order; case apart only after it.
    EXPECT_EQ(values, list({"FV 001", "fv-001", "FV-001", "FV/001", "FV001", "FV_001", "O'Brien", "O-Brien", "żak"}));
}

// The limit counts the agent's own indexes: BY_ID was added by hand, is the oldest and still stays
// through all the sorts.
TEST_F(SortAgentTest, KeepsTheFourNewestSortIndexes)
{
    people.AddIndex(QStringLiteral("BY_ID"), QStringLiteral("IDN"));
    const char *fields[] = {"IDN", "NAZWA", "KWOTA", "DATA", "MIASTO_IDN"};
    // The first four sorts make numbers 0 to 3. The fifth finds four earlier ones, drops
    // CURRENT_SORT_0 and adds CURRENT_SORT_4.
    for (int i = 0; i < 5; ++i) {
        SortDataSetByField(&people, QString::fromLatin1(fields[i]));
        EXPECT_EQ(people.IndexName(), QStringLiteral("CURRENT_SORT_%1").arg(i));
    }
    EXPECT_EQ(indexNames(), list({"BY_ID", "CURRENT_SORT_1", "CURRENT_SORT_2", "CURRENT_SORT_3", "CURRENT_SORT_4"}));
    // Town 1 has ids 2 and 5, town 2 has 1 and 3, town 3 has 4 and 6; rows of equal key keep their
    // order of entry.
    EXPECT_EQ(column(QStringLiteral("IDN")), list({"2", "5", "1", "3", "4", "6"}));   // by town key

    // CURRENT_SORT_2 already covers KWOTA but is not current and is not taken up again: number 5
    // is made and number 1 goes.
    SortDataSetByFieldDir(&people, QStringLiteral("KWOTA"), false);   // not sorted by it: ascending
    EXPECT_EQ(people.IndexName(), QStringLiteral("CURRENT_SORT_5"));
    EXPECT_EQ(indexNames(), list({"BY_ID", "CURRENT_SORT_2", "CURRENT_SORT_3", "CURRENT_SORT_4", "CURRENT_SORT_5"}));
    EXPECT_EQ(column(QStringLiteral("KWOTA")), list({"10", "20", "30", "40", "50", "60"}));
}

// Rules for one field: a field that is not the current sort starts ascending whatever is asked; a
// toggle turns the current direction round, even if the asked direction is the present one;
// without a toggle, a direction already in force or none at all changes nothing.
TEST(SortAgent, SingleFieldDirectionRules)
{
    struct Case {
        const char *name;
        const char *sortedBy;   // the sort before the call
        // 0 asks for ascending, 1 for descending, -1 for no direction.
        int direction;
        bool toggle;
        const char *expected;   // the sort after it
        bool newIndex;
    };
    const Case cases[] = {
        {"toggle turns ascending round", "NAZWA=0", 0, true, "NAZWA=1", true},
        {"toggle turns descending round", "NAZWA=1", 1, true, "NAZWA=0", true},
        {"ascending asked of ascending does nothing", "NAZWA=0", 0, false, "NAZWA=0", false},
        {"descending asked of descending does nothing", "NAZWA=1", 1, false, "NAZWA=1", false},
        {"descending asked of ascending", "NAZWA=0", 1, false, "NAZWA=1", true},
        {"descending of another field starts ascending", "IDN=0", 1, false, "NAZWA=0", true},
        {"toggle of another field starts ascending", "IDN=1", 1, true, "NAZWA=0", true},
        {"unsorted starts ascending", "", 1, false, "NAZWA=0", true},
        {"no direction on a sorted field does nothing", "NAZWA=0", -1, false, "NAZWA=0", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        People fresh;
        TDBSortAgent sorter(&fresh.ds);
        sorter.SortByFieldList(QString::fromLatin1(c.sortedBy));
        // A sort that does anything makes an index with a new name, so comparing names before and
        // after tells a real sort from a call that did nothing. For the unsorted case this is
        // empty.
        const QString before = fresh.ds.IndexName();
        sorter.SortByField(QStringLiteral("NAZWA"), c.direction, c.toggle);
        EXPECT_EQ(fresh.ds.IndexName() != before, c.newIndex);
        sorter.ReadCurrentSort();
        EXPECT_EQ(sorter.SortList().join(u';'), QString::fromLatin1(c.expected));
    }
}

// Unlike a single field, a list on unsorted rows is descending at once when asked, and the
// direction goes to every field in it. Towns then run 3, 2, 1 and names backwards within each: Ewa
// and Ćwikła, Żaneta and Adam, Zenon and Łukasz.
TEST_F(SortAgentTest, SeveralFieldsTakeTheAskedDirection)
{
    agent.SortByField(QStringLiteral("MIASTO_IDN;NAZWA"), TDBSortAgent::sdDescending, false);
    EXPECT_EQ(currentDef().Fields(), QStringLiteral("MIASTO_IDN;NAZWA"));
    EXPECT_EQ(currentDef().DescFields(), QStringLiteral("MIASTO_IDN;NAZWA"));
    agent.ReadCurrentSort();
    EXPECT_EQ(agent.SortList(), list({"MIASTO_IDN=1", "NAZWA=1"}));
    EXPECT_EQ(agent.DescendingFields(), list({"MIASTO_IDN", "NAZWA"}));
    EXPECT_EQ(column(QStringLiteral("NAZWA")), list({"Ewa", "Ćwikła", "Żaneta", "Adam", "Zenon", "Łukasz"}));

    // A list with directions of its own, in the given order.
    SortDataSetByFields(&people, QStringLiteral("MIASTO_IDN=0;KWOTA=1"));
    EXPECT_EQ(currentDef().Fields(), QStringLiteral("MIASTO_IDN;KWOTA"));
    EXPECT_EQ(currentDef().DescFields(), QStringLiteral("KWOTA"));
    // Towns rise while amounts fall within each: 40 and 30 for town 1 (ids 5, 2), 20 and 10 for
    // town 2 (3, 1), 60 and 50 for town 3 (6, 4).
    EXPECT_EQ(column(QStringLiteral("IDN")), list({"5", "2", "3", "1", "6", "4"}));
    // This sort was made by the free routine. The fixture's agent still finds it, because it reads
    // the dataset's current definition and not a record of its own calls.
    agent.ReadCurrentSort();
    EXPECT_EQ(agent.AscendingFields(), list({"MIASTO_IDN"}));
    EXPECT_EQ(agent.DescendingFields(), list({"KWOTA"}));
}

// The order is that of the town keys, not of the names shown. By name the towns would run Gdańsk,
// Kraków, Łódź, which is 3, 2, 1, so the ascending check below tells the two apart.
TEST_F(SortAgentTest, LookupFieldSortsByItsKeyFields)
{
    agent.SortByField(QStringLiteral("MIASTO"), TDBSortAgent::sdAscending, false);
    EXPECT_EQ(currentDef().Fields(), QStringLiteral("MIASTO_IDN"));
    EXPECT_EQ(column(QStringLiteral("MIASTO_IDN")), list({"1", "1", "2", "2", "3", "3"}));
    agent.SortByFieldList(QStringLiteral("MIASTO=1"));
    EXPECT_EQ(currentDef().DescFields(), QStringLiteral("MIASTO_IDN"));
    // Clicking the lookup column turns its order round, and again.
    agent.SortByField(QStringLiteral("MIASTO"), TDBSortAgent::sdAscending, true);
    EXPECT_TRUE(currentDef().DescFields().isEmpty());
    // MIASTO must be resolved to MIASTO_IDN before it is compared with the current sort. Compared
    // as given it would match nothing, and this second click would start ascending again.
    agent.SortByField(QStringLiteral("MIASTO"), TDBSortAgent::sdAscending, true);
    EXPECT_EQ(currentDef().DescFields(), QStringLiteral("MIASTO_IDN"));
    EXPECT_EQ(column(QStringLiteral("MIASTO_IDN")), list({"3", "3", "2", "2", "1", "1"}));

    struct Case {
        const char *name;
        const char *resolved;
    };
    const Case cases[] = {
        {"MIASTO", "MIASTO_IDN"},   // lookup: its key fields
        {"kwota", "kwota"},         // an existing field keeps the name given
        {"BRAK", "IDN"},            // unknown: the first field
    };
    for (const Case &c : cases)
        EXPECT_EQ(agent.ResolveSortFieldName(QString::fromLatin1(c.name)), QString::fromLatin1(c.resolved)) << c.name;
    // With no dataset, or one without fields, there is no first field to fall back on, so the name
    // comes back as given.
    TDBSortAgent unbound;
    EXPECT_EQ(unbound.ResolveSortFieldName(QStringLiteral("BRAK")), QStringLiteral("BRAK"));
    TClientDataSet noFields;
    unbound.SetDataSet(&noFields);
    EXPECT_EQ(unbound.ResolveSortFieldName(QStringLiteral("BRAK")), QStringLiteral("BRAK"));
}

// Clearing the sort empties IndexName, which brings back the order of entry, but keeps the index
// definition: CURRENT_SORT_0 is still listed at the end.
TEST_F(SortAgentTest, EmptyListClearsTheSort)
{
    agent.SortByFieldList(QStringLiteral("NAZWA"));
    ASSERT_FALSE(people.IndexName().isEmpty());
    agent.SortByFieldList(QString());
    EXPECT_TRUE(people.IndexName().isEmpty());
    EXPECT_EQ(column(QStringLiteral("IDN")), list({"1", "2", "3", "4", "5", "6"}));
    EXPECT_FALSE(agent.ReadCurrentSort());
    // Filled beforehand to show that a failed call empties the text.
    QString text = QStringLiteral("x");
    EXPECT_FALSE(agent.GetSortText(text));
    EXPECT_TRUE(text.isEmpty());
    // Nothing to sort by changes nothing.
    agent.SortByField(QStringLiteral(";"), TDBSortAgent::sdAscending, false);
    EXPECT_TRUE(people.IndexName().isEmpty());
    EXPECT_EQ(indexNames(), list({"CURRENT_SORT_0"}));
}

// The next number is one more than the last collected: after 7 and 2 comes 3. In the second case 2
// leads to 3, which is taken, then to 30, also taken, then to 301.
TEST(SortAgent, NewSortNamesFollowTheLastNumberAndNeverRepeat)
{
    struct Case {
        std::initializer_list<const char *> existing;
        const char *added;
        std::initializer_list<const char *> after;
    };
    const Case cases[] = {
        // The last collected number counts, not the highest.
        {{"CURRENT_SORT_7", "CURRENT_SORT_2"},
         "CURRENT_SORT_3",
         {"CURRENT_SORT_7", "CURRENT_SORT_2", "CURRENT_SORT_3"}},
        // A taken name grows by the digits 0, 1, ... in turn.
        {{"CURRENT_SORT_3", "CURRENT_SORT_30", "CURRENT_SORT_2"},
         "CURRENT_SORT_301",
         {"CURRENT_SORT_3", "CURRENT_SORT_30", "CURRENT_SORT_2", "CURRENT_SORT_301"}},
        // A name without a number counts as 0; each number is collected once.
        {{"CURRENT_SORT_X", "CURRENT_SORT_0", "CURRENT_SORT_1"},
         "CURRENT_SORT_2",
         {"CURRENT_SORT_X", "CURRENT_SORT_0", "CURRENT_SORT_1", "CURRENT_SORT_2"}},
        // More than three earlier sorts: the first collected goes.
        {{"CURRENT_SORT_5", "OTHER", "CURRENT_SORT_6", "CURRENT_SORT_7", "CURRENT_SORT_8"},
         "CURRENT_SORT_9",
         {"OTHER", "CURRENT_SORT_6", "CURRENT_SORT_7", "CURRENT_SORT_8", "CURRENT_SORT_9"}},
    };
    for (const Case &c : cases) {
        TClientDataSet ds;
        ds.FieldDefs().Add(QStringLiteral("IDN"), ftInteger);
        ds.CreateDataSet();
        // Order counts here: it decides which number is last and which index is the first to go.
        // OTHER does not carry the sort prefix, so it is neither counted nor removed.
        for (const char *name : c.existing)
            ds.AddIndex(QString::fromLatin1(name), QStringLiteral("IDN"));
        TDBSortAgent sorter(&ds);
        sorter.SortByFieldList(QStringLiteral("IDN=1"));
        EXPECT_EQ(ds.IndexName(), QString::fromLatin1(c.added));
        QStringList names;
        ds.GetIndexNames(names);
        EXPECT_EQ(names, list(c.after)) << c.added;
    }
}

// Index names match whatever their case, and an unknown name gives false. Removing the current
// index also empties IndexName; one that is not current can be removed as well.
TEST_F(SortAgentTest, RemovingASortIndex)
{
    agent.SortByFieldList(QStringLiteral("NAZWA"));
    agent.SortByFieldList(QStringLiteral("KWOTA"));
    EXPECT_FALSE(agent.RemoveSortIndex(QStringLiteral("CURRENT_SORT_9")));
    // The current one: the dataset falls back to its natural order.
    EXPECT_TRUE(agent.RemoveSortIndex(QStringLiteral("current_sort_1")));
    EXPECT_TRUE(people.IndexName().isEmpty());
    EXPECT_EQ(indexNames(), list({"CURRENT_SORT_0"}));
    EXPECT_EQ(column(QStringLiteral("IDN")), list({"1", "2", "3", "4", "5", "6"}));
    EXPECT_TRUE(agent.RemoveSortIndex(QStringLiteral("CURRENT_SORT_0")));
    EXPECT_TRUE(indexNames().isEmpty());
}

TEST_F(SortAgentTest, ReadsTheCurrentDefinition)
{
    struct Case {
        const char *fields;
        const char *descFields;
        TIndexOptions options;
        const char *sortList;   // empty: no sort found
    };
    // ixDescending turns every field descending. Otherwise DescFields names the descending ones,
    // in any letter case, and also supplies the field list when Fields is empty.
    const Case cases[] = {
        {"NAZWA;IDN", "", ixDescending, "NAZWA=1;IDN=1"},
        {"NAZWA;IDN;KWOTA", "idn", 0, "NAZWA=0;IDN=1;KWOTA=0"},
        {"", "KWOTA;IDN", 0, "KWOTA=1;IDN=1"},
        {"", "", 0, ""},
    };
    for (const Case &c : cases) {
        TClientDataSet ds;   // closed, so a definition without fields can be current
        ds.IndexDefs()
            .Add(QStringLiteral("I"), QString::fromLatin1(c.fields), c.options)
            ->SetDescFields(QString::fromLatin1(c.descFields));
        ds.SetIndexName(QStringLiteral("I"));
        TDBSortAgent reader(&ds);
        // The right side is true when the expected list has at least one character, so the last
        // case expects false.
        EXPECT_EQ(reader.ReadCurrentSort(), *c.sortList != 0) << c.fields;
        EXPECT_EQ(reader.SortList().join(u';'), QString::fromLatin1(c.sortList)) << c.fields;
    }
    // Sorted by IndexFieldNames only: a dataset with definitions reads no sort.
    people.SetIndexFieldNames(QStringLiteral("NAZWA"));
    EXPECT_FALSE(agent.ReadCurrentSort());
    QString text;
    // ReadCurrentSort needs a current definition, but this call falls back to the IndexFieldNames
    // text.
    EXPECT_TRUE(agent.GetSortTextOrIndexFields(text));
    EXPECT_EQ(text, QStringLiteral("NAZWA"));
    EXPECT_EQ(agent.GetFieldSortDirection(QStringLiteral("NAZWA"), true), TDBSortAgent::sdNone);
    agent.SortByFieldList(QStringLiteral("NAZWA=1;IDN"));
    // Passing true comes first because the agent's lists can be older than the sort just made; the
    // calls with false then use the lists as they stand. An entry without a direction, as IDN
    // here, is ascending.
    EXPECT_EQ(agent.GetFieldDirection(people.FieldByName(QStringLiteral("nazwa")), true), TDBSortAgent::sdDescending);
    EXPECT_EQ(agent.GetFieldDirection(people.FieldByName(QStringLiteral("IDN")), false), TDBSortAgent::sdAscending);
    EXPECT_EQ(agent.GetFieldDirection(people.FieldByName(QStringLiteral("KWOTA")), false), TDBSortAgent::sdNone);
    EXPECT_EQ(agent.GetFieldDirection(nullptr, false), TDBSortAgent::sdNone);
    EXPECT_TRUE(agent.GetSortTextOrIndexFields(text));
    // The sort has two fields, yet the text is the name of the first entry alone.
    EXPECT_EQ(text, QStringLiteral("NAZWA"));
}

// The name ends at the first equals sign and the rest must be a number: A=B=1 gives A with B=1
// left over, hence -1, just as x does. No equals sign at all means 0, ascending. A position
// outside the list returns false and leaves the direction at its 7.
TEST(SortAgent, ReadsSortEntries)
{
    const QStringList lines = list({"NAZWA=1", "IDN=0", "KWOTA=x", "DATA", "A=B=1"});
    struct Case {
        int position;
        bool found;
        const char *name;
        int direction;
    };
    const Case cases[] = {
        {0, true, "NAZWA", 1}, {1, true, "IDN", 0}, {2, true, "KWOTA", -1}, {3, true, "DATA", 0},
        {4, true, "A", -1},    {5, false, "", 7},   {-1, false, "", 7},
    };
    for (const Case &c : cases) {
        QString name;
        int direction = 7;
        EXPECT_EQ(TDBSortAgent::GetSortEntry(lines, c.position, direction, name), c.found) << c.position;
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.position;
        EXPECT_EQ(direction, c.direction) << c.position;
    }
}

// With no definitions to consult, the whole IndexFieldNames text becomes one ascending entry:
// NAZWA;IDN is not split, so the list holds the single line NAZWA;IDN=0.
TEST(SortAgent, DatasetWithOnlyIndexFieldNames)
{
    TFieldNamesOnlyDataSet ds;
    TDBSortAgent agent(&ds);
    EXPECT_EQ(agent.GetIndexDefs(), nullptr);
    EXPECT_FALSE(agent.ReadCurrentSort());
    agent.SetIndexFieldNames(QStringLiteral("NAZWA;IDN"));
    EXPECT_EQ(ds.IndexFieldNames(), QStringLiteral("NAZWA;IDN"));
    ASSERT_TRUE(agent.ReadCurrentSort());
    EXPECT_EQ(agent.SortList(), QStringList{QStringLiteral("NAZWA;IDN=0")});
    EXPECT_EQ(agent.AscendingFields(), QStringList{QStringLiteral("NAZWA;IDN")});
    EXPECT_TRUE(agent.DescendingFields().isEmpty());
    EXPECT_TRUE(agent.IsAscending());
    QString text;
    EXPECT_TRUE(agent.GetSortText(text));
    EXPECT_EQ(text, QStringLiteral("NAZWA;IDN"));
    // Without definitions there is nothing to sort with, and no IndexName to set.
    agent.SortByField(QStringLiteral("IDN"), TDBSortAgent::sdDescending, true);
    agent.ClearSort();
    EXPECT_EQ(ds.IndexFieldNames(), QStringLiteral("NAZWA;IDN"));
    EXPECT_TRUE(agent.GetIndexName().isEmpty());
    ClearDataSetIndexFieldNames(&ds);
    EXPECT_TRUE(ds.IndexFieldNames().isEmpty());
    EXPECT_FALSE(agent.ReadCurrentSort());

    // A dataset publishing none of them, and no dataset at all.
    TDataSet plain;
    // The casts give both items one type, which the braced list needs. For either target the
    // setters and sorts must pass without effect and the getters return empty or null.
    for (TDataSet *target : {static_cast<TDataSet *>(&plain), static_cast<TDataSet *>(nullptr)}) {
        agent.SetDataSet(target);
        agent.SetIndexName(QStringLiteral("X"));
        agent.SortByFieldList(QStringLiteral("IDN"));
        EXPECT_TRUE(agent.GetIndexName().isEmpty());
        EXPECT_TRUE(agent.GetIndexFieldNames().isEmpty());
        EXPECT_EQ(agent.GetIndexDefs(), nullptr);
        EXPECT_FALSE(agent.ReadCurrentSort());
        EXPECT_FALSE(agent.RemoveSortIndex(QStringLiteral("X")));
    }
}

// The dataset dies with the inner block while the agent lives on, so the agent must drop its
// pointer by itself.
TEST(SortAgent, ForgetsADatasetThatIsGone)
{
    TDBSortAgent agent;
    {
        TClientDataSet ds;
        agent.SetDataSet(&ds);
    }
    EXPECT_EQ(agent.DataSet(), nullptr);
    EXPECT_FALSE(agent.ReadCurrentSort());
}

TEST(SortAgent, GlobalRoutinesReachThePublishedProperties)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("IDN"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 20);
    ds.CreateDataSet();
    // Comes before the next check for a reason: calling a free routine is what points the shared
    // agent at this dataset.
    EXPECT_EQ(GetDataSetIndexDefs(&ds), &ds.IndexDefs());
    EXPECT_EQ(SortAgent().DataSet(), &ds);
    SetDataSetIndexFieldNames(&ds, QStringLiteral("NAZWA"));
    QString text;
    GetDataSetIndexFieldNames(&ds, text);
    EXPECT_EQ(text, QStringLiteral("NAZWA"));
    SortDataSetByFields(&ds, QStringLiteral("NAZWA=1"));
    GetDataSetIndexName(&ds, text);
    EXPECT_EQ(text, QStringLiteral("CURRENT_SORT_0"));
    // Sorting by an index cleared the field names set above; the two ways of ordering do not stand
    // side by side.
    EXPECT_TRUE(ds.IndexFieldNames().isEmpty());
    EXPECT_EQ(FindDataSetIndexDefByFields(&ds.IndexDefs(), QStringLiteral("nazwa")),
              ds.IndexDefs().FindIndexDef(QStringLiteral("CURRENT_SORT_0")));
    EXPECT_EQ(FindDataSetIndexDefByFields(&ds.IndexDefs(), QStringLiteral("IDN")), nullptr);
    EXPECT_EQ(FindDataSetIndexDefByFields(nullptr, QStringLiteral("IDN")), nullptr);

    struct Case {
        const char *list;
        const char *first;
    };
    // The result is the text before the first semicolon, so a leading semicolon gives an empty
    // name and not B.
    for (const Case &c : {Case{"A;B;C", "A"}, Case{"A", "A"}, Case{"", ""}, Case{";B", ""}})
        EXPECT_EQ(FirstFieldName(QString::fromLatin1(c.list)), QString::fromLatin1(c.first)) << c.list;
}

// Kind 0 looks for an ascending definition, 1 for a descending one, and 2 takes the first of
// either, here A_DESC. The whole field list is compared, ignoring case: IDN does not find
// NAZWA;IDN, although it is part of it.
TEST(SortAgent, FindsDefinitionsByFieldAndDirection)
{
    TIndexDefs defs;
    defs.Add(QStringLiteral("A_DESC"), QStringLiteral("NAZWA"), ixDescending);
    defs.Add(QStringLiteral("A_ASC"), QStringLiteral("nazwa"), ixCaseInsensitive);
    defs.Add(QStringLiteral("TWO"), QStringLiteral("NAZWA;IDN"));
    // No definition counts as ascending.
    EXPECT_TRUE(IsAscendingIndexDef(nullptr));
    EXPECT_FALSE(IsAscendingIndexDef(defs.Items(0)));
    EXPECT_TRUE(IsAscendingIndexDef(defs.Items(1)));
    struct Case {
        const char *field;
        int kind;
        const char *found;
    };
    const Case cases[] = {
        {"NAZWA", 0, "A_ASC"}, {"NAZWA", 1, "A_DESC"},    {"Nazwa", 2, "A_DESC"},
        {"IDN", 2, nullptr},   {"NAZWA;IDN", 1, nullptr}, {"NAZWA;IDN", 0, "TWO"},
    };
    for (const Case &c : cases) {
        const TIndexDef *def = FindIndexDefForField(&defs, QString::fromLatin1(c.field), c.kind);
        EXPECT_EQ(def ? def->Name() : QString(), QString::fromLatin1(c.found ? c.found : ""))
            << c.field << " " << c.kind;
    }
    EXPECT_EQ(FindIndexDefForField(nullptr, QStringLiteral("NAZWA"), 2), nullptr);
}

// An index is named IDX_ plus the component name if the field has one (IDX_cdsIDN), else the field
// name. KWOTA gets none because MINE already covers it, and DATA none because IDX_DATA is taken,
// though by other fields.
TEST(SortAgent, CreatesAnIndexPerIndexableField)
{
    TClientDataSet ds;
    addField<TIntegerField>(ds, QStringLiteral("IDN"))->SetName(QStringLiteral("cdsIDN"));
    addField<TStringField>(ds, QStringLiteral("NAZWA"));
    addField<TCurrencyField>(ds, QStringLiteral("KWOTA"));
    addField<TDateField>(ds, QStringLiteral("DATA"));
    addField<TBooleanField>(ds, QStringLiteral("AKTYWNY"));
    addField<TMemoField>(ds, QStringLiteral("OPIS"));
    addField<TFloatField>(ds, QStringLiteral("ILOSC"));

    TIndexDefs defs;
    defs.Add(QStringLiteral("MINE"), QStringLiteral("kwota"), ixDescending | ixUnique);
    defs.Add(QStringLiteral("IDX_DATA"), QStringLiteral("IDN;DATA"));
    CreateFieldIndexes(&defs, &ds);
    QStringList names;
    for (int i = 0; i < defs.Count(); ++i)
        names << defs.Items(i)->Name() + QLatin1Char(':') + defs.Items(i)->Fields();
    // An existing name is not added twice; booleans and memos get no index.
    EXPECT_EQ(names, list({"MINE:kwota", "IDX_DATA:IDN;DATA", "IDX_cdsIDN:IDN", "IDX_NAZWA:NAZWA", "IDX_ILOSC:ILOSC"}));
    // MINE was descending and unique; the call keeps the definition but clears its options.
    EXPECT_EQ(defs.Items(0)->Options(), 0);
    CreateFieldIndexes(&defs, &ds);
    EXPECT_EQ(defs.Count(), 5);
    // Either argument may be null; these calls just have to return.
    CreateFieldIndexes(nullptr, &ds);
    CreateFieldIndexes(&defs, nullptr);
}

// The agent inside a TJClientDataSet is its own, apart from the shared one that the global
// function returns.
TEST(SortAgent, FrameworkClientDataSetOwnsAnAgentPointedAtItself)
{
    TJClientDataSet ds;
    EXPECT_EQ(ds.SortAgent().DataSet(), &ds);
    EXPECT_NE(&ds.SortAgent(), &::SortAgent());
    ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 20);
    ds.CreateDataSet();
    ds.AppendRecord({QStringLiteral("Łata")});
    ds.AppendRecord({QStringLiteral("Lato")});
    // Descending is asked for, but a field not yet sorted by starts ascending, so Lato comes
    // first; the toggle below then brings Łata to the front.
    ds.SortAgent().SortByField(QStringLiteral("NAZWA"), TDBSortAgent::sdDescending, false);
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAZWA"))->AsString(), QStringLiteral("Lato"));
    ds.SortAgent().SortByField(QStringLiteral("NAZWA"), TDBSortAgent::sdAscending, true);
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAZWA"))->AsString(), QStringLiteral("Łata"));
}


// A calculated field cannot carry an index, so the sort throws. IndexName must still name the
// earlier index, not a half-made one.
TEST(SortAgent, AFieldThatCannotBeIndexedLeavesTheSortAsItWas)
{
    TClientDataSet ds;
    addField<TIntegerField>(ds, QStringLiteral("IDN"));
    addField<TStringField>(ds, QStringLiteral("OPIS"), fkCalculated);
    ds.CreateDataSet();
    for (int id : {2, 3, 1})
        ds.AppendRecord({id});
    SortDataSetByFieldDir(&ds, QStringLiteral("IDN"), true);
    EXPECT_THROW(SortDataSetByField(&ds, QStringLiteral("OPIS")), EDatabaseError);
    EXPECT_EQ(ds.IndexName(), QStringLiteral("CURRENT_SORT_0"));
    // The dataset stays usable in its old order.
    ds.AppendRecord({0});
    QList<int> ids;
    for (ds.First(); !ds.Eof(); ds.Next())
        ids << ds.FieldByName(QStringLiteral("IDN"))->AsInteger();
    // Row 0 was added last but reads first, so the old index still places new rows.
    EXPECT_EQ(ids, (QList<int>{0, 1, 2, 3}));
}

#include "DBSortAgentTest.moc"
