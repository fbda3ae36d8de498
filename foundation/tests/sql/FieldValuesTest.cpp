#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "services/ApplicationSupport.h"
#include "db/Field.h"
#include "sql/ArrayIN.h"
#include "sql/FieldValues.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Records with a given change state and old values, as a client dataset
// with a change log shows them.
class ChangedDataSet : public TDataSet {
public:
    struct Rec {
        int id;
        QString code;
        TUpdateStatus status;
        Variant oldId;
        Variant oldCode;
    };
    std::vector<Rec> recs;

    TUpdateStatus UpdateStatus() const override
    {
        const int r = RecNo();
        return r >= 1 ? recs[size_t(r - 1)].status : TDataSet::UpdateStatus();
    }

protected:
    void InternalInitFieldDefs() override
    {
        FieldDefs().Clear();
        FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        FieldDefs().Add(QStringLiteral("KOD"), ftString, 20);
    }
    void LoadRecords() override
    {
        BeginLoad(int(recs.size()));
        for (const Rec &r : recs)
            LoadRow({r.id == 0 ? Variant::Null() : Variant(r.id), r.code.isNull() ? Variant::Null() : Variant(r.code)});
        EndLoad();
    }
    Variant GetOldFieldValue(const TField *f) const override
    {
        const Rec &r = recs[size_t(RecNo() - 1)];
        return f->FieldName() == u"ID" ? r.oldId : r.oldCode;
    }
};

void fill(ChangedDataSet &ds)
{
    ds.recs = {
        {1, QStringLiteral("A"), usUnmodified, 1, QStringLiteral("A")},
        {2, QStringLiteral("B2"), usModified, 2, QStringLiteral("B")},
        {3, QStringLiteral("C"), usInserted, Variant(), Variant()},
        {4, QStringLiteral("D"), usDeleted, 40, QStringLiteral("D")},
        {0, QString(), usModified, Null(), Null()},
    };
    ds.Open();
}

}   // namespace

TEST(FieldValues, ValueBeforeTheChanges)
{
    ChangedDataSet ds;
    fill(ds);
    TField *id = ds.FieldByName(QStringLiteral("ID"));
    TField *code = ds.FieldByName(QStringLiteral("KOD"));
    struct Expect {
        Variant idBefore;
        Variant codeBefore;
        bool codeChanged;
        bool idChanged;
    } expected[] = {
        {1, QStringLiteral("A"), false, false},
        {2, QStringLiteral("B"), true, false},
        {0, QString(), true, true},   // inserted: nothing before, so 0 and ""
        {40, QStringLiteral("D"), true, true},
        {0, QString(), false, false},   // empty values become 0 and ""
    };
    int i = 0;
    for (ds.First(); !ds.Eof(); ds.Next(), ++i) {
        EXPECT_EQ(FieldValueToVariant(id, false), expected[i].idBefore) << i;
        EXPECT_EQ(FieldValueToVariant(code, false), expected[i].codeBefore) << i;
        EXPECT_EQ(FieldValueChanged(&ds, QStringLiteral("KOD")), expected[i].codeChanged) << i;
        EXPECT_EQ(FieldValueChanged(&ds, QStringLiteral("ID")), expected[i].idChanged) << i;
    }
    ds.First();
    ds.Next();
    EXPECT_EQ(FieldValueToVariant(code, true), Variant(QStringLiteral("B2")));
    EXPECT_FALSE(FieldValueChanged(&ds, QStringLiteral("NIE_MA")));
}

TEST(FieldValues, ArrayINTakesValuesFromADataSet)
{
    ChangedDataSet ds;
    fill(ds);
    TArrayIN before;
    before.AddFieldValues(&ds, QStringLiteral("KOD"), false);
    EXPECT_EQ(before.GetText(), QStringLiteral("'A', 'B', 'D'"));   // empty texts left out
    TArrayIN ids;
    ids.AddFieldValues(&ds, QStringLiteral("ID"), true);
    EXPECT_EQ(ids.GetText(), QStringLiteral("1, 2, 3, 4, 0"));

    ds.First();
    const TBookmark first = ds.GetBookmark();
    ds.MoveBy(2);
    const TBookmark third = ds.GetBookmark();
    ds.Last();
    TArrayIN marked;
    marked.AddBookmarkedValues(&ds, QStringLiteral("ID"), false, {first, third});
    EXPECT_EQ(marked.GetText(), QStringLiteral("1, 3"));
    EXPECT_EQ(ds.RecNo(), 3);   // left on the last bookmark
    EXPECT_FALSE(ds.ControlsDisabled());
    ds.Next();
    marked.AddBookmarkedValues(&ds, QStringLiteral("ID"), true, {});
    EXPECT_EQ(marked.GetText(), QStringLiteral("1, 3, 4"));
    marked.RemoveBookmarkedValues(&ds, QStringLiteral("ID"), true, {first});
    EXPECT_EQ(marked.GetText(), QStringLiteral("3"));
}

TEST(FieldValues, DeleteMatchingRecords)
{
    ChangedDataSet ds;
    fill(ds);
    TArrayIN keys;
    keys.AddValue(QStringLiteral("b2"));
    keys.AddValue(QStringLiteral("X"));
    keys.AddValue(QStringLiteral("A"));
    TArrayIN::DeleteMatchingRecords(&keys, &ds, QStringLiteral("KOD"));
    EXPECT_EQ(ds.RecordCount(), 4);   // only the exact "A" is located
    EXPECT_FALSE(ds.Locate(QStringLiteral("KOD"), QStringLiteral("A")));
    EXPECT_TRUE(ds.Locate(QStringLiteral("KOD"), QStringLiteral("B2")));
}

TEST(FieldValues, ArrayINTakesChangedValuesOfAClientDataSet)
{
    TClientDataSet cds;
    cds.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    cds.FieldDefs().Add(QStringLiteral("KOD"), ftString, 10);
    cds.CreateDataSet();
    for (const char *code : {"A", "B", ""}) {
        cds.Append();
        cds.FieldByName(QStringLiteral("KOD"))->SetAsString(QString::fromLatin1(code));
        cds.Post();
    }
    cds.MergeChangeLog();
    cds.First();
    cds.Next();
    cds.Edit();
    cds.FieldByName(QStringLiteral("KOD"))->SetAsString(QStringLiteral("B2"));
    cds.Post();
    cds.Next();
    cds.Edit();   // "" becomes "C": the empty old text is left out
    cds.FieldByName(QStringLiteral("KOD"))->SetAsString(QStringLiteral("C"));
    cds.Post();
    cds.Append();
    cds.FieldByName(QStringLiteral("KOD"))->SetAsString(QStringLiteral("N"));
    cds.Post();
    cds.First();

    struct Case {
        bool changedOnly;
        uint8_t which;
        const char *text;
    } cases[] = {
        {true, TArrayIN::cvValueBefore, "'B'"},   // an inserted record has no value before
        {true, TArrayIN::cvCurrentValue, "'B2', 'C', 'N'"},
        {true, TArrayIN::cvValueBefore | TArrayIN::cvCurrentValue, "'B', 'B2', 'C', 'N'"},
        {false, TArrayIN::cvValueBefore, "'A', 'B'"},
        {false, TArrayIN::cvCurrentValue, "'A', 'B2', 'C', 'N'"},
    };
    for (const Case &c : cases) {
        TArrayIN keys;
        keys.AddChangedValues(&cds, QStringLiteral("KOD"), c.changedOnly, c.which);
        EXPECT_EQ(keys.GetText(), QString::fromLatin1(c.text)) << c.changedOnly << int(c.which);
    }
    EXPECT_EQ(cds.RecNo(), 1);   // the record it started on
    EXPECT_FALSE(cds.ControlsDisabled());
}

TEST(FieldValues, BookmarkedValuesLetTheWindowsBreathe)
{
    struct Counting : TApplicationSupportClass {
        int processed = 0;
        void ProcessMessages() override { ++processed; }
    };
    auto app = std::make_shared<Counting>();
    Services::Install<IApplicationSupport>(app);
    ChangedDataSet ds;
    fill(ds);
    QList<TBookmark> marks;
    for (ds.First(); !ds.Eof(); ds.Next())
        marks << ds.GetBookmark();
    TArrayIN keys;
    keys.AddBookmarkedValues(&ds, QStringLiteral("ID"), false, marks);
    EXPECT_EQ(app->processed, 5);
    Services::Install<IApplicationSupport>(std::make_shared<TApplicationSupportClass>());
}
