// Long runs of edits on a large client dataset, and the row order they stand
// on, checked against the same edits made on plain vectors.

#include "db/ClientDataSet.h"
#include "db/RowSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <set>

namespace {

// Inserts and erases at the ends, in the middle, at random places and near
// the last one, with reservations, filters and position look-ups between.
TEST(RowSequence, EditsAndPositionsMatchAVector)
{
    std::mt19937 random(7);
    TRowSequence seq;
    std::vector<int32_t> plain;
    int32_t nextRow = 0;
    auto pick = [&](size_t bound) { return size_t(random() % (bound + 1)); };
    for (int step = 0; step < 20000; ++step) {
        const unsigned op = random() % 100;
        size_t place = 0;
        switch (random() % 4) {
        case 0: place = 0; break;
        case 1: place = plain.size(); break;
        case 2: place = plain.size() / 2; break;
        default: place = pick(plain.size()); break;
        }
        if (op < 55 || plain.empty()) {
            seq.insert(place, nextRow);
            plain.insert(plain.begin() + std::ptrdiff_t(place), nextRow);
            ++nextRow;
        } else if (op < 95) {
            place = std::min(place, plain.size() - 1);
            ASSERT_EQ(seq.erase(place), plain[place]);
            plain.erase(plain.begin() + std::ptrdiff_t(place));
        } else if (op < 97) {
            seq.remove_if([](int32_t row) { return row % 5 == 0; });
            std::erase_if(plain, [](int32_t row) { return row % 5 == 0; });
        } else if (op < 98) {
            seq.reserve(seq.capacity() + 100);
        } else {
            std::vector<int32_t> copy(plain);
            seq.assign(std::move(copy));
        }
        ASSERT_EQ(seq.size(), plain.size()) << "step " << step;
        if (step % 500 == 0 || step > 19900) {
            std::vector<int32_t> positions(size_t(nextRow), -1);
            for (size_t i = 0; i < plain.size(); ++i) {
                ASSERT_EQ(seq[i], plain[i]) << "step " << step << " position " << i;
                positions[size_t(plain[i])] = int32_t(i);
            }
            for (int32_t row = 0; row < nextRow + 3; ++row)
                ASSERT_EQ(seq.PositionOf(row), row < nextRow ? positions[size_t(row)] : -1)
                    << "step " << step << " row " << row;
            const auto rows = seq.rows();
            ASSERT_TRUE(std::equal(rows.begin(), rows.end(), plain.begin(), plain.end()));
        }
    }
}

// Long runs at the two ends in turn, with the map of positions kept up to
// date throughout (it is asked for before every run): inserts at the top
// and at the end, inserts at the top with erases at the end (a queue),
// erases at both ends, then inserts in the middle among them; after each
// run the rows, their positions and the contiguous walk equal a vector's,
// and the array holds at most a few times the rows it ever held.
TEST(RowSequence, RunsAtBothEndsKeepRowsAndPositions)
{
    TRowSequence seq;
    std::deque<int32_t> plain;
    int32_t nextRow = 0;
    size_t most = 0;
    auto insertAt = [&](size_t position) {
        seq.insert(position, nextRow);
        plain.insert(plain.begin() + std::ptrdiff_t(position), nextRow);
        ++nextRow;
    };
    auto eraseAt = [&](size_t position) {
        ASSERT_EQ(seq.erase(position), plain[position]);
        plain.erase(plain.begin() + std::ptrdiff_t(position));
    };
    auto expectSame = [&](const char *run) {
        ASSERT_EQ(seq.size(), plain.size()) << run;
        std::vector<int32_t> positions(size_t(nextRow), -1);
        for (size_t i = 0; i < plain.size(); ++i) {
            ASSERT_EQ(seq[i], plain[i]) << run << " position " << i;
            positions[size_t(plain[i])] = int32_t(i);
        }
        for (int32_t row = 0; row < nextRow; ++row)
            ASSERT_EQ(seq.PositionOf(row), positions[size_t(row)]) << run << " row " << row;
        most = std::max(most, plain.size());
        ASSERT_LE(seq.capacity(), 4 * most + 16) << run;
    };
    const int n = 20000;
    (void)seq.PositionOf(0);
    for (int i = 0; i < n; ++i)
        insertAt(i % 2 ? plain.size() : 0);
    expectSame("top and end in turn");
    for (int i = 0; i < n; ++i) {
        insertAt(0);
        if (i % 3 != 2)
            eraseAt(plain.size() - 1);
    }
    expectSame("top in, end out");
    for (int i = 0; i < n; ++i) {
        insertAt(plain.size());
        eraseAt(0);
    }
    expectSame("end in, top out");
    for (int i = 0; i < n / 2; ++i) {
        insertAt(plain.size() / 2);
        insertAt(i % 2 ? 0 : plain.size());
    }
    expectSame("middle among the ends");
    const auto rows = seq.rows();
    ASSERT_TRUE(std::equal(rows.begin(), rows.end(), plain.begin(), plain.end()));
    for (int i = 0; !plain.empty(); ++i)
        eraseAt(i % 2 ? plain.size() - 1 : 0);
    expectSame("erased from both ends");
    insertAt(0);
    insertAt(1);
    expectSame("after all were erased");
}

// A model of the dataset: every record in natural order (deleted ones
// included until the changes are merged), and the undo list.
struct EditModel {
    // A name is a letter and a number ("R17", "N200001", "Z42"): kept as
    // such, a record is plain bytes, so inserting into and erasing from the
    // middle of 200 000 of them is a memmove, not a string move per record.
    struct Name {
        char letter = 0;
        int number = 0;
        QString text() const { return QString(QChar(letter)) + QString::number(number); }
    };
    struct Record {
        int key;
        Name name;
        bool deleted = false;
    };
    struct Change {
        enum Kind { Insert, Modify, Delete } kind;
        int key;
        Name before;
    };
    std::vector<Record> records;
    std::vector<Change> changes;
    // Kept as the records change: a scan of 200 000 records per step would
    // cost the run most of its time.
    size_t visible = 0;

    void dropDeleted()
    {
        if (visible != records.size())
            std::erase_if(records, [](const Record &r) { return r.deleted; });
    }
    size_t naturalIndexOfVisible(size_t position) const
    {
        if (visible == records.size())   // nothing deleted: the positions are the indexes
            return position;
        for (size_t i = 0; i < records.size(); ++i)
            if (!records[i].deleted && position-- == 0)
                return i;
        return records.size();
    }
    size_t indexOfKey(int key) const
    {
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i].key == key)
                return i;
        return records.size();
    }
    size_t visibleCount() const
    {
        return size_t(std::count_if(records.begin(), records.end(), [](const Record &r) { return !r.deleted; }));
    }
};

class EditSequence : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ds.FieldDefs().Add(QStringLiteral("IDN"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 20);
        ds.CreateDataSet();
        for (int i = 1; i <= Rows; ++i) {
            ds.AppendRecord({i, QStringLiteral("R%1").arg(i)});
            model.records.push_back({i, {'R', i}});
        }
        model.visible = model.records.size();
        ds.MergeChangeLog();
        ds.SetLogChanges(GetParam());
        idn = ds.FieldByName(QStringLiteral("IDN"));
        name = ds.FieldByName(QStringLiteral("NAZWA"));
    }
    void expectSameRows(int step)
    {
        ASSERT_EQ(size_t(ds.RecordCount()), model.visibleCount()) << "step " << step;
        ASSERT_EQ(model.visible, model.visibleCount()) << "step " << step;
        size_t i = 0;
        for (ds.First(); !ds.Eof(); ds.Next(), ++i) {
            while (model.records[i].deleted)
                ++i;
            ASSERT_EQ(idn->AsInteger(), model.records[i].key) << "step " << step;
            ASSERT_EQ(name->AsString(), model.records[i].name.text()) << "step " << step;
        }
    }

    static constexpr int Rows = 200000;
    TClientDataSet ds;
    EditModel model;
    TField *idn = nullptr;
    TField *name = nullptr;
};

// Deletes at random places, inserts at the top, at the end and in the
// middle, changes, undoes and merges, on 200 000 rows with the change log
// on and off; a bookmark taken early finds its record for as long as it
// stays.
TEST_P(EditSequence, GeneratedEditsEndWithTheRowsOfAPlainVector)
{
    const bool logged = GetParam();
    std::mt19937 random(11);
    int nextKey = Rows + 1;
    ds.SetRecNo(Rows / 3);
    const TBookmark mark = ds.GetBookmark();
    const int markedKey = idn->AsInteger();
    bool markShown = true;
    for (int step = 0; step < 3000; ++step) {
        const unsigned op = random() % 100;
        const size_t count = model.visible;
        if (op < 30 && count > 0) {
            const size_t position = random() % count;
            ds.SetRecNo(int(position) + 1);
            const size_t at = model.naturalIndexOfVisible(position);
            ASSERT_EQ(idn->AsInteger(), model.records[at].key);
            ds.Delete();
            --model.visible;
            if (model.records[at].key == markedKey)
                markShown = false;
            if (logged) {
                model.records[at].deleted = true;
                model.changes.push_back({EditModel::Change::Delete, model.records[at].key, {}});
            } else {
                model.records.erase(model.records.begin() + std::ptrdiff_t(at));
            }
        } else if (op < 65) {
            // At the top, at the end (Append), or before the middle record.
            const bool append = op >= 42 && op < 54;
            const size_t position = append ? count : op < 42 || count == 0 ? 0 : count / 2;
            if (append) {
                ds.Append();
            } else {
                if (position == 0)
                    ds.First();
                else
                    ds.SetRecNo(int(position) + 1);
                ds.Insert();
            }
            const size_t at = append || count == 0 ? model.records.size() : model.naturalIndexOfVisible(position);
            const int key = nextKey++;
            idn->SetAsInteger(key);
            name->SetAsString(QStringLiteral("N%1").arg(key));
            ds.Post();
            ASSERT_EQ(ds.RecNo(), int(position) + 1);
            model.records.insert(model.records.begin() + std::ptrdiff_t(at), {key, {'N', key}});
            ++model.visible;
            if (logged)
                model.changes.push_back({EditModel::Change::Insert, key, {}});
        } else if (op < 80 && count > 0) {
            const size_t position = random() % count;
            ds.SetRecNo(int(position) + 1);
            EditModel::Record &r = model.records[model.naturalIndexOfVisible(position)];
            const EditModel::Name changed{'Z', step};
            ds.Edit();
            name->SetAsString(changed.text());
            ds.Post();
            if (logged)
                model.changes.push_back({EditModel::Change::Modify, r.key, r.name});
            r.name = changed;
        } else if (op < 97 && logged) {
            ASSERT_EQ(ds.UndoLastChange(true), !model.changes.empty());
            if (model.changes.empty())
                continue;
            const EditModel::Change c = model.changes.back();
            model.changes.pop_back();
            const size_t at = model.indexOfKey(c.key);
            switch (c.kind) {
            case EditModel::Change::Insert:
                model.records.erase(model.records.begin() + std::ptrdiff_t(at));
                --model.visible;
                break;
            case EditModel::Change::Modify: model.records[at].name = c.before; break;
            case EditModel::Change::Delete:
                model.records[at].deleted = false;
                ++model.visible;
                markShown = markShown || c.key == markedKey;
                break;
            }
            if (c.kind != EditModel::Change::Insert) {
                ASSERT_EQ(idn->AsInteger(), c.key) << "step " << step;
            }
        } else {
            ds.MergeChangeLog();
            model.dropDeleted();
            model.changes.clear();
        }
        ASSERT_EQ(ds.ChangeCount(), int(model.changes.size())) << "step " << step;
        ASSERT_EQ(ds.BookmarkValid(mark), markShown) << "step " << step;
        if (step % 100 == 0 && markShown) {
            ds.GotoBookmark(mark);
            ASSERT_EQ(idn->AsInteger(), markedKey);
        }
        if (step % 1000 == 0)
            expectSameRows(step);
    }
    expectSameRows(-1);
    ds.MergeChangeLog();
    model.dropDeleted();
    expectSameRows(-2);
}

// The prefix is no suite's name: a suite's ctest entry also runs the
// instantiations prefixed with its name (cmake/TarnikArea.cmake).
INSTANTIATE_TEST_SUITE_P(WithAndWithoutLog, EditSequence, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &param) {
                             return param.param ? "Logged" : "NotLogged";
                         });

// A client dataset that loads rows as a fetch does: after the others.
class TLoadingDataSet : public TClientDataSet {
public:
    using TDataSet::BeginLoad;
    using TDataSet::EndLoad;
    using TDataSet::FieldStoreColumn;
    int Load(int key, const QString &name)
    {
        const int row = AppendLoadedRow();
        LoadStore().SetValue(row, FieldStoreColumn(FieldByName(QStringLiteral("IDN"))), Variant(key));
        LoadStore().SetValue(row, FieldStoreColumn(FieldByName(QStringLiteral("NAZWA"))), Variant(name));
        return row;
    }
};

// Records dropped together, few (one by one) or many (in one pass), under a
// filter or not: the rest stay in order and the cursor stays on its record,
// else goes to the one that followed it.
TEST(DropRecords, FewAndManyLeaveTheSameRowsAndCursor)
{
    constexpr int Rows = 3000;
    std::mt19937 random(5);
    for (const bool filtered : {false, true}) {
        for (const int drops : {1, 7, 46, 47, 300}) {
            SCOPED_TRACE(QStringLiteral("%1 dropped, filter %2").arg(drops).arg(filtered).toStdString());
            TClientDataSet ds;
            ds.FieldDefs().Add(QStringLiteral("IDN"), ftInteger);
            ds.CreateDataSet();
            for (int i = 0; i < Rows; ++i)
                ds.AppendRecord({i});
            ds.MergeChangeLog();
            ds.OnFilterRecord = [](TDataSet *d, bool &accept) {
                accept = d->FieldByName(QStringLiteral("IDN"))->AsInteger() % 3 != 0;
            };
            ds.SetFiltered(filtered);
            TField *idn = ds.FieldByName(QStringLiteral("IDN"));
            std::vector<int> shown;
            for (ds.First(); !ds.Eof(); ds.Next())
                shown.push_back(idn->AsInteger());
            ds.SetRecNo(int(random() % shown.size()) + 1);
            const int cursorAt = ds.RecNo() - 1;
            // Bookmarks of every record, hidden ones too.
            ds.SetFiltered(false);
            std::vector<TBookmark> marks;
            for (ds.First(); !ds.Eof(); ds.Next())
                marks.push_back(ds.GetBookmark());
            ds.SetFiltered(filtered);
            ds.SetRecNo(cursorAt + 1);
            std::set<int> gone;
            std::vector<TBookmark> dropped;
            while (int(gone.size()) < drops) {
                const int key = int(random() % Rows);
                if (gone.insert(key).second)
                    dropped.push_back(marks[size_t(key)]);
            }
            dropped.push_back(dropped.front());   // twice: once dropped
            ASSERT_EQ(ds.DropRecords(dropped), drops);
            int expectedCursor = -1;
            for (size_t i = size_t(cursorAt); i < shown.size() && expectedCursor < 0; ++i)
                if (gone.count(shown[i]) == 0)
                    expectedCursor = shown[i];
            std::vector<int> expected;
            for (const int key : shown)
                if (gone.count(key) == 0)
                    expected.push_back(key);
            if (expectedCursor < 0 && !expected.empty())
                expectedCursor = expected.back();
            EXPECT_EQ(idn->AsInteger(), expectedCursor);
            std::vector<int> rows;
            for (ds.First(); !ds.Eof(); ds.Next())
                rows.push_back(idn->AsInteger());
            EXPECT_EQ(rows, expected);
            ds.SetFiltered(false);
            EXPECT_EQ(ds.RecordCount(), Rows - drops);
        }
    }
}

// Rounds of a refresh on records kept in order by name: some change (most
// keeping their place, some moving), some go, some come, a few with a
// pending change; the loaded rows replace their records and the
// records end in the order, each key once, with the loaded values, and the
// store does not grow beyond the rows a round loads.
TEST(MergeLoadedRecords, RecordsEndInOrderWithTheLoadedValues)
{
    constexpr int Rows = 2000;
    std::mt19937 random(3);
    TLoadingDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("IDN"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 20);
    ds.CreateDataSet();
    const int idnColumn = TLoadingDataSet::FieldStoreColumn(ds.FieldByName(QStringLiteral("IDN")));
    const int nameColumn = TLoadingDataSet::FieldStoreColumn(ds.FieldByName(QStringLiteral("NAZWA")));
    auto nameOf = [&](int round, int key, int spread) {
        return QStringLiteral("N%1").arg(int(random() % unsigned(spread)) * 10 + (key + round) % 10, 6, 10, QChar(u'0'));
    };
    // The model: key -> name; the order is by name, then key.
    std::map<int, QString> model;
    for (int key = 0; key < Rows; ++key)
        model[key] = QStringLiteral("N%1").arg(key * 10, 6, 10, QChar(u'0'));
    std::vector<std::pair<QString, int>> sorted;
    for (const auto &[key, name] : model)
        sorted.emplace_back(name, key);
    std::sort(sorted.begin(), sorted.end());
    ds.BeginLoad(Rows);
    for (const auto &[name, key] : sorted)
        ds.Load(key, name);
    ds.EndLoad();
    const TRecordStore &store = ds.Records();
    auto less = [&](int a, int b) {
        const int c = QStringView(store.GetStringView(a, nameColumn)).compare(store.GetStringView(b, nameColumn));
        return c != 0 ? c < 0 : store.GetInt32(a, idnColumn) < store.GetInt32(b, idnColumn);
    };
    TField *idn = ds.FieldByName(QStringLiteral("IDN"));
    TField *name = ds.FieldByName(QStringLiteral("NAZWA"));
    int nextKey = Rows;
    int inPlace = 0;
    for (int round = 1; round <= 40; ++round) {
        SCOPED_TRACE(round);
        // A pending change of the user's own (that keeps the order).
        ds.SetRecNo(int(random() % unsigned(ds.RecordCount())) + 1);
        ds.Edit();
        name->SetAsString(name->AsString());
        ds.Post();
        std::map<int, TBookmark> marks;
        for (ds.First(); !ds.Eof(); ds.Next())
            marks[idn->AsInteger()] = ds.GetBookmark();
        const int changes = round % 4 == 0 ? 300 : 1 + int(random() % 12);
        std::set<int> changed, goneKeys;
        while (int(changed.size()) < changes)
            changed.insert(std::next(model.begin(), long(random() % model.size()))->first);
        for (int i = 0; i < 3; ++i)
            goneKeys.insert(std::next(model.begin(), long(random() % model.size()))->first);
        std::vector<std::pair<TBookmark, int>> replaced;
        std::vector<TBookmark> dropped;
        const int storeRows = store.RowCount();
        int loaded = 0;
        ds.BeginLoad();
        for (const int key : changed) {
            if (goneKeys.count(key))
                continue;
            // Mostly a name beside the old one (the place kept), sometimes
            // anywhere.
            const QString old = model[key];
            const QString next = random() % 4 == 0 ? nameOf(round, key, 20000) : old + QStringLiteral("z");
            model[key] = next;
            replaced.emplace_back(marks[key], ds.Load(key, next));
            ++loaded;
        }
        for (int i = 0; i < 2; ++i) {
            const int key = nextKey++;
            model[key] = nameOf(round, key, 20000);
            ds.Load(key, model[key]);
            ++loaded;
        }
        ds.EndLoad();
        for (const int key : goneKeys) {
            dropped.push_back(marks[key]);
            model.erase(key);
        }
        inPlace += ds.MergeLoadedRecords(replaced, dropped, loaded, less);
        std::vector<std::pair<QString, int>> expected;
        for (const auto &[key, value] : model)
            expected.emplace_back(value, key);
        std::sort(expected.begin(), expected.end());
        std::vector<std::pair<QString, int>> rows;
        for (ds.First(); !ds.Eof(); ds.Next())
            rows.emplace_back(name->AsString(), idn->AsInteger());
        ASSERT_EQ(rows, expected);
        EXPECT_LE(store.RowCount(), storeRows + loaded);
    }
    EXPECT_GT(inPlace, 0);
}

}   // namespace
