// A walk's column readers must give, record by record, what the fields give
// when the cursor stands on the same record: for every reader kind, over
// columns with cells, columns held as one value, Nulls, empty and long
// texts, calculated fields and fields read as another kind, through edits,
// inserts, deletes, filters and indexes, and when the dataset changes in
// the middle of a walk.

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/RecordWalk.h"
#include "core/Exceptions.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

constexpr int WalkRows = 400;   // enough for the load to make columns compact

// Shows a double by its bits, so values that compare equal but differ, such as 0.0 and -0.0, count
// as different. The copy through memcpy avoids reading a double through a pointer of another type.
QString walkBits(double d)
{
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return QString::number(u, 16);
}

class TWalkedSet : public TClientDataSet {
public:
    TField *calc = nullptr;
    TWalkedSet()
    {
        FieldDefs().Add(QStringLiteral("I"), ftInteger);
        FieldDefs().Add(QStringLiteral("K"), ftInteger);   // one value and Nulls
        FieldDefs().Add(QStringLiteral("L"), ftLargeint);
        FieldDefs().Add(QStringLiteral("D"), ftFloat);
        FieldDefs().Add(QStringLiteral("Z"), ftFloat);   // Null everywhere
        FieldDefs().Add(QStringLiteral("C"), ftBCD, 4);
        FieldDefs().Add(QStringLiteral("CC"), ftBCD, 4);   // one value
        FieldDefs().Add(QStringLiteral("T"), ftDate);
        FieldDefs().Add(QStringLiteral("S"), ftString, 40);
        FieldDefs().Add(QStringLiteral("SS"), ftString, 40);   // one value and Nulls
        for (int i = 0; i < FieldDefs().Count(); ++i)
            FieldDefs()[i].CreateField(this);
        calc = new TIntegerField;
        calc->SetFieldName(QStringLiteral("CALC"));
        calc->SetFieldKind(fkCalculated);
        calc->SetDataSet(this);
        OnCalcFields = [this](TDataSet *d) {
            calc->SetAsInteger(d->FieldByName(QStringLiteral("I"))->AsInteger() * 3 + 1);
        };
    }

protected:
    // Writes the rows straight into the store between BeginLoad and EndLoad. A cell that is
    // skipped stays Null, which is how the conditions on r spread Nulls and how column 4, Z, is
    // Null throughout.
    void LoadRecords() override
    {
        BeginLoad(WalkRows);
        TRecordStore &st = LoadStore();
        const QString longText(70000, u'ż');
        for (int r = 0; r < WalkRows; ++r) {
            const int row = AppendLoadedRow();
            st.SetInt32(row, 0, (r * 37) % 500);
            if (r % 4 != 1)
                st.SetInt32(row, 1, 5);
            // From row 1 on the values need more than 32 bits, so a reader that cut them to an int
            // would be caught.
            if (r % 5 != 2)
                st.SetInt64(row, 2, (int64_t(r) << 33) - r);
            // Row 7 holds a negative zero, which a comparison by value could not tell from a plain
            // one; walkBits can.
            st.SetDouble(row, 3, r == 7 ? -0.0 : r * 0.125 - 3);
            st.SetInt64(row, 5, int64_t(r) * 12345 - 99);
            st.SetInt64(row, 6, 250000);
            st.SetDouble(row, 7, 45000 + r % 30);
            // Row 4 is left Null, row 6 gets an empty text, row 11 the text of 70000 characters
            // and row 7 "Łódź 7".
            if (r % 9 != 4)
                st.SetString(row, 8,
                             r == 11  ? longText
                                 : r % 6 == 0 ? QString()
                                              : QStringLiteral("Łódź %1").arg(r));
            if (r % 3 != 0)
                st.SetString(row, 9, QStringLiteral("szt."));
        }
        EndLoad();
    }
};

// One reader and the field read the same way at the cursor, as texts.
struct TWalkReadCase {
    const char *name;
    std::function<QString(TWalkRecord)> walk;
    // Reads wherever the cursor stands, so the caller has to move it to the record first; the walk
    // side is handed its record instead.
    std::function<QString()> field;
};

// The members depend on one another in the order they are declared: the walk refers to the
// dataset, the readers to the walk, and the cases hold plain pointers to the readers. Destruction
// runs the other way round, so keep this order.
struct TWalkFixture {
    TWalkedSet ds;
    std::unique_ptr<TRecordWalk> walk;
    std::vector<std::unique_ptr<TColumnReaderBase>> readers;
    std::vector<TWalkReadCase> cases;

    TWalkFixture() { ds.Open(); }

    TField *f(const char *name) { return ds.FieldByName(QString::fromLatin1(name)); }

    // Makes a reader of type R on the named field and pairs it with the field getter of the same
    // kind, chosen at compile time. Both results go through the same show function, so any
    // difference in the texts comes from the values read. A new reader type needs its own branch,
    // as the last one takes everything else for text.
    template <typename R, typename Show> void add(const char *name, const char *field, Show show)
    {
        TField *fl = f(field);
        auto reader = std::make_unique<R>(*walk, fl);
        // The plain pointer stays good when the vector grows, because the reader is on the heap
        // and only its owning pointer moves.
        const R *r = reader.get();
        readers.push_back(std::move(reader));
        cases.push_back({name, [r, show](TWalkRecord rec) { return show((*r)(rec)); },
                         [fl, show] {
                             if constexpr (std::is_same_v<R, TIntegerReader>)
                                 return show(fl->AsInteger());
                             else if constexpr (std::is_same_v<R, TLargeIntReader>)
                                 return show(fl->AsLargeInt());
                             else if constexpr (std::is_same_v<R, TFloatReader>)
                                 return show(fl->AsFloat());
                             else if constexpr (std::is_same_v<R, TCurrencyReader>)
                                 return show(fl->AsCurrency());
                             else if constexpr (std::is_same_v<R, TDateTimeReader>)
                                 return show(fl->AsDateTime());
                             else
                                 return show(fl->AsStringView());
                         }});
    }

    // A new walk and every reader on it (without those that read fields
    // through their getters, which peek every record, when asked).
    void start(bool getterReads = true)
    {
        // Torn down from the users to the used: the cases point to readers, and the readers refer
        // to the walk that is replaced next.
        cases.clear();
        readers.clear();
        walk = std::make_unique<TRecordWalk>(ds);
        const auto num = [](auto v) { return QString::number(v); };
        const auto dbl = [](double v) { return walkBits(v); };
        const auto cur = [](Currency v) { return QString::number(v.Raw()); };
        // Copies the characters out of the view at once, so a kept value cannot change when the
        // walk moves on.
        const auto txt = [](QStringView v) { return v.toString(); };
        add<TIntegerReader>("integer", "I", num);
        add<TIntegerReader>("integer, one value", "K", num);
        add<TLargeIntReader>("large integer", "L", num);
        add<TFloatReader>("float", "D", dbl);
        add<TFloatReader>("float, Null", "Z", dbl);
        add<TCurrencyReader>("amount", "C", cur);
        add<TCurrencyReader>("amount, one value", "CC", cur);
        add<TDateTimeReader>("date", "T", dbl);
        add<TTextReader>("text", "S", txt);
        add<TTextReader>("text, one value", "SS", txt);
        if (!getterReads)
            return;
        // CALC has no stored column, and the three after it ask for a kind other than the column's
        // own.
        add<TIntegerReader>("calculated", "CALC", num);
        add<TFloatReader>("integer as float", "I", dbl);
        add<TTextReader>("amount as text", "C", txt);
        add<TLargeIntReader>("amount as large integer", "CC", num);
    }

    // The readers' values of the walk's next records, up to count of them.
    std::vector<std::pair<int, std::vector<QString>>> read(int count = INT_MAX)
    {
        std::vector<std::pair<int, std::vector<QString>>> got;
        // The count is tested before Next, so a limited read stops on the last record it returned
        // and does not skip one. After read(200) on a new walk the position is 199, and the
        // following call begins at 200.
        while (count-- > 0 && walk->Next()) {
            std::vector<QString> values;
            for (const TWalkReadCase &c : cases)
                values.push_back(c.walk(walk->Record()));
            got.emplace_back(walk->Position(), std::move(values));
        }
        return got;
    }

    // What the fields give at each view position, the cursor moved there.
    void expectFieldsGive(const std::vector<std::pair<int, std::vector<QString>>> &got, const std::string &when)
    {
        // Runs after the values have been collected, so moving the cursor cannot affect what the
        // readers gave. Positions count from 0 and SetRecNo from 1, hence the added one. A failed
        // ASSERT leaves just this function; callers that loop must check for it themselves.
        for (const auto &[position, values] : got) {
            ds.SetRecNo(position + 1);
            for (size_t i = 0; i < cases.size(); ++i)
                ASSERT_EQ(values[i], cases[i].field()) << when << ": " << cases[i].name << " at " << position;
        }
    }

    void expectWholeWalk(const std::string &when)
    {
        start();
        // Checks the count the walk announces, and the check after it the records it really
        // delivers; both must match the view, which a filter can make smaller than the store.
        ASSERT_EQ(walk->Count(), ds.RecordCount()) << when;
        const auto got = read();
        ASSERT_EQ(int(got.size()), ds.RecordCount()) << when;
        expectFieldsGive(got, when);
    }
};

// Changes made through the cursor, each of which moves, adds, removes or
// rewrites records or cells.
using TWalkChange = std::function<void(TWalkFixture &, std::mt19937 &)>;

std::vector<std::pair<const char *, TWalkChange>> walkChanges()
{
    // Moves the cursor to a random record of the view. The view must not be empty, because the
    // count is the divisor.
    const auto pick = [](TWalkFixture &x, std::mt19937 &g) {
        x.ds.SetRecNo(int(g() % unsigned(x.ds.RecordCount())) + 1);
    };
    return {
        {"an edit of every column",
         [pick](TWalkFixture &x, std::mt19937 &g) {
             pick(x, g);
             x.ds.Edit();
             x.f("I")->SetAsInteger(int(g() % 1000));
             x.f("K")->SetAsInteger(g() % 2 ? 5 : 6);   // the other value gives the column cells
             x.f("D")->SetAsFloat(double(g() % 100) / 8);
             x.f("CC")->SetAsCurrency(Currency(int(g() % 3)));
             x.f("S")->SetAsString(g() % 3 == 0 ? QString() : QStringLiteral("Kraków %1").arg(g() % 50));
             x.f("SS")->SetAsString(g() % 2 ? QStringLiteral("szt.") : QStringLiteral("kg"));
             x.ds.Post();
         }},
        {"Nulls written",
         [pick](TWalkFixture &x, std::mt19937 &g) {
             pick(x, g);
             x.ds.Edit();
             // Z is Null from the load, so clearing it matters after an insert has put a value
             // there.
             for (const char *n : {"I", "L", "T", "S", "Z"})
                 x.f(n)->Clear();
             x.ds.Post();
         }},
        {"an insert",
         [pick](TWalkFixture &x, std::mt19937 &g) {
             pick(x, g);
             x.ds.Insert();
             x.f("I")->SetAsInteger(int(g() % 1000));
             // Gives the column that was Null in every row its first value.
             x.f("Z")->SetAsFloat(1.5);
             x.f("S")->SetAsString(QStringLiteral("nowy"));
             x.ds.Post();
         }},
        {"an append",
         [](TWalkFixture &x, std::mt19937 &g) {
             x.ds.Append();
             x.f("I")->SetAsInteger(int(g() % 1000));
             x.f("C")->SetAsCurrency(Currency::FromRaw(int64_t(g())));
             x.ds.Post();
         }},
        {"a delete",
         [pick](TWalkFixture &x, std::mt19937 &g) {
             pick(x, g);
             x.ds.Delete();
         }},
        {"a filter",
         [](TWalkFixture &x, std::mt19937 &g) {
             x.ds.SetFilter(QStringLiteral("I > %1").arg(g() % 400));
             x.ds.SetFiltered(!x.ds.Filtered());
         }},
        {"an index",
         [](TWalkFixture &x, std::mt19937 &g) {
             x.ds.SetIndexFieldNames(g() % 2 ? QStringLiteral("S;I") : QString());
         }},
    };
}

TEST(RecordWalk, ReadersGiveWhatTheFieldsGiveThroughEveryChange)
{
    TWalkFixture x;
    // The three one-value columns must really be compact at the start, or the walks below would
    // not exercise the readers on that form of storage.
    ASSERT_TRUE(x.ds.Records().IsCompact(x.f("K")->StoreColumn()));
    ASSERT_TRUE(x.ds.Records().IsCompact(x.f("CC")->StoreColumn()));
    ASSERT_TRUE(x.ds.Records().IsCompact(x.f("SS")->StoreColumn()));
    x.expectWholeWalk("after the load");
    // The fixed seed repeats the same changes on each run, so a step number in a failure message
    // leads back to the same state. The changes pile up on one dataset, which lets filters,
    // indexes, edits and deletes meet.
    std::mt19937 g(116);
    const auto all = walkChanges();
    for (int step = 0; step < 60; ++step) {
        const auto &[name, change] = all[g() % all.size()];
        change(x, g);
        x.expectWholeWalk(std::string("whole walk after ") + name + " (step " + std::to_string(step) + ")");
        // Stops at the first bad step, since the ASSERT inside the helper ended just the helper
        // and later steps would build on the same difference.
        if (HasFatalFailure())
            return;
    }
    // Every kind of column was given cells again on the way.
    EXPECT_FALSE(x.ds.Records().IsCompact(x.f("K")->StoreColumn()));
    EXPECT_FALSE(x.ds.Records().IsCompact(x.f("SS")->StoreColumn()));
}

// A change between two records of a walk: the walk goes on from its
// position over the records as they are then, its readers bound again.
TEST(RecordWalk, GoesOnOverTheChangedRecordsWhenTheDataSetChangesMidWalk)
{
    std::mt19937 g(7);
    // Runs first with the readers of stored columns alone, then with those that go through field
    // getters too. Without the getters no record is peeked during the walk, so noticing the change
    // cannot lean on that.
    for (const bool getterReads : {false, true})
    for (const auto &[name, change] : walkChanges()) {
        // A fresh dataset for each change, so each one meets the loaded records and a walk stopped
        // at the same place.
        TWalkFixture x;
        x.start(getterReads);
        auto before = x.read(WalkRows / 2);
        ASSERT_EQ(before.size(), size_t(WalkRows / 2));
        const int position = x.walk->Position();
        change(x, g);
        const auto after = x.read();
        const int count = x.ds.RecordCount();
        EXPECT_EQ(x.walk->Count(), count) << name;
        // From position 199 an append leaves 401 - 199 - 1 = 201 records to read and a delete
        // leaves 199. A filter can shrink the view below the position already reached; the walk
        // then ends at once, hence the zero.
        ASSERT_EQ(int(after.size()), std::max(0, count - position - 1)) << name;
        if (!after.empty()) {
            EXPECT_EQ(after.front().first, position + 1) << name;
        }
        x.expectFieldsGive(after, std::string("after ") + name + " mid-walk");
    }
}

TEST(RecordWalk, ReadsPostedValuesWhileEditingAndRefusesOtherFields)
{
    TWalkFixture x;
    x.ds.SetRecNo(3);
    const int posted = x.f("I")->AsInteger();
    x.ds.Edit();
    x.f("I")->SetAsInteger(posted + 1000);
    TRecordWalk walk(x.ds);
    TIntegerReader i(walk, x.f("I"));
    // Three steps bring the walk to position 2, the record being edited. The walk gives the posted
    // 74, where reading the field would give 1074.
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(walk.Next());
    EXPECT_EQ(i(walk.Record()), posted);
    x.ds.Cancel();
    // A reader made on a record reads it at once, and the next ones.
    TIntegerReader calc(walk, x.f("CALC"));
    EXPECT_EQ(calc(walk.Record()), posted * 3 + 1);
    ASSERT_TRUE(walk.Next());
    // Puts the cursor on the walk's fourth record so the field can be compared; the walk keeps its
    // own position and does not follow the cursor.
    x.ds.SetRecNo(4);
    EXPECT_EQ(calc(walk.Record()), x.f("CALC")->AsInteger());

    TWalkedSet other;
    other.Open();
    // The other dataset has a field of the same name and type, so the refusal has to rest on which
    // dataset the field belongs to.
    EXPECT_THROW(TIntegerReader(walk, other.FieldByName(QStringLiteral("I"))), EDatabaseError);
    EXPECT_THROW(TIntegerReader(walk, nullptr), EDatabaseError);

    TWalkedSet closed;
    // A walk over a dataset that was never opened can be made; it has no records and does not
    // throw.
    TRecordWalk none(closed);
    EXPECT_FALSE(none.Next());
    EXPECT_EQ(none.Count(), 0);
}

}   // namespace
