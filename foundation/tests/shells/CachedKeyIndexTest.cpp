// The key index the changed-row refresh keeps over the cached rows, against
// a scan of the stored rows, through a long random run of what may happen
// to a client dataset between two refreshes (edits, inserts, deletes, undo,
// loads, dropped records) and of the refresh's own merges, which keep the
// index without making it again. Reading the records never counts as a
// change of them.
#include "shells/CachedKeyIndex.h"

#include "db/ClientDataSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

class TLoadingDataSet : public TClientDataSet {
public:
    using TDataSet::BeginLoad;
    using TDataSet::EndLoad;
    int Load(const Variant &key, const QString &name)
    {
        const int row = AppendLoadedRow();
        LoadStore().SetValue(row, FieldStoreColumn(FieldByName(QStringLiteral("KLUCZ"))), key);
        LoadStore().SetValue(row, FieldStoreColumn(FieldByName(QStringLiteral("NAZWA"))), Variant(name));
        return row;
    }
    static int ColumnOf(const TField *field) { return FieldStoreColumn(field); }
};

// The key of step i: numbers, or texts whose case the index must not mind.
Variant keyOf(bool text, int i, bool upper = false)
{
    if (!text)
        return Variant(i);
    const QString k = QStringLiteral("Kłódka-%1").arg(i);
    return Variant(upper ? k.toUpper() : k);
}

std::vector<int32_t> scan(const TClientDataSet &ds, int column, const Variant &key, bool text)
{
    std::vector<int32_t> rows;
    for (const int32_t row : ds.StoredRows()) {
        if (ds.RowDeleted(row) || ds.Records().IsNull(row, column))
            continue;
        const Variant cell = ds.Records().GetValue(row, column);
        if (text ? cell.ToString().compare(key.ToString(), Qt::CaseInsensitive) == 0 : cell.ToInt64() == key.ToInt64())
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

class CachedKeyIndexRun : public ::testing::TestWithParam<bool> {};

TEST_P(CachedKeyIndexRun, FindsWhatAScanFindsAfterEveryChange)
{
    const bool text = GetParam();
    constexpr int Keys = 400;
    std::mt19937 random(11);
    TLoadingDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("KLUCZ"), text ? ftString : ftInteger, text ? 20 : 0);
    ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 20);
    ds.CreateDataSet();
    TField *key = ds.FieldByName(QStringLiteral("KLUCZ"));
    const int column = TLoadingDataSet::ColumnOf(key);
    for (int i = 0; i < 300; ++i)
        ds.AppendRecord({keyOf(text, i), QStringLiteral("w%1").arg(i)});
    ds.MergeChangeLog();
    TCachedKeyIndex index;
    auto randomKey = [&] { return keyOf(text, int(random() % Keys)); };
    auto gotoRandom = [&] {
        if (!ds.IsEmpty())
            ds.SetRecNo(int(random() % unsigned(ds.RecordCount())) + 1);
    };
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        const unsigned op = random() % 20;
        index.Sync(ds, column);
        if (op < 3) {
            ds.AppendRecord({randomKey(), QStringLiteral("nowy")});
        } else if (op < 6 && !ds.IsEmpty()) {
            gotoRandom();
            ds.Edit();
            key->SetValue(random() % 8 == 0 ? Variant::Null() : randomKey());
            ds.Post();
        } else if (op < 8 && !ds.IsEmpty()) {
            gotoRandom();
            ds.Delete();
        } else if (op < 9) {
            ds.UndoLastChange(true);
        } else if (op < 10) {
            gotoRandom();
            ds.Edit();
            key->SetValue(randomKey());
            ds.Cancel();
        } else if (op == 10 && random() % 4 == 0) {
            random() % 2 ? ds.CancelUpdates() : ds.MergeChangeLog();
        } else if (op == 11) {
            ds.BeginLoad(3);
            for (int i = 0; i < 3; ++i)
                ds.Load(randomKey(), QStringLiteral("wczytany"));
            ds.EndLoad();
        } else if (op == 12 && !ds.IsEmpty()) {
            std::vector<TBookmark> marks;
            for (int i = 0; i < 3; ++i) {
                gotoRandom();
                marks.push_back(ds.GetBookmark());
            }
            ds.DropRecords(marks);
        } else if (op < 17) {
            // A refresh's merge: the copies of a few keys (some in another
            // case) forgotten and dropped, rows of the keys loaded after the
            // others, the index told which rows hold them now.
            std::vector<int32_t> copies;
            std::vector<Variant> keys;
            for (int i = 0; i < 4; ++i) {
                const int k = int(random() % Keys);
                keys.push_back(keyOf(text, k));
                index.RowsOf(keyOf(text, k, random() % 2 == 0), copies);
            }
            std::sort(copies.begin(), copies.end());
            copies.erase(std::unique(copies.begin(), copies.end()), copies.end());
            std::vector<TBookmark> marks;
            std::vector<int32_t> touched(copies);
            for (const int32_t row : copies) {
                index.Forget(row);
                marks.push_back(TBookmark(row));
            }
            ds.DropRecords(marks);
            ds.BeginLoad(int(keys.size()));
            for (const Variant &k : keys)
                if (random() % 3 != 0)
                    touched.push_back(ds.Load(k, QStringLiteral("scalony")));
            ds.EndLoad();
            for (const int32_t row : touched)
                index.Add(row);
            index.Stamp();
        } else {
            // Reading leaves the records as they were.
            const uint64_t before = ds.RecordsVersion();
            gotoRandom();
            (void)ds.Locate(QStringLiteral("KLUCZ"), randomKey());
            for (ds.First(); !ds.Eof(); ds.Next())
                (void)key->AsString();
            ds.SetFilter(QStringLiteral("NAZWA <> 'nowy'"));
            ds.SetFiltered(true);
            ds.SetFiltered(false);
            ASSERT_EQ(ds.RecordsVersion(), before);
        }
        index.Sync(ds, column);
        for (int k = 0; k < Keys; k += step % 50 == 0 ? 1 : 37) {
            std::vector<int32_t> found;
            index.RowsOf(keyOf(text, k, k % 2 == 0), found);
            std::sort(found.begin(), found.end());
            ASSERT_EQ(found, scan(ds, column, keyOf(text, k), text)) << "key " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, CachedKeyIndexRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &param) { return param.param ? "Texts" : "Numbers"; });

}   // namespace
