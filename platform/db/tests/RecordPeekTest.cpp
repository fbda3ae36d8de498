/*
 * Checks that a record other than the current one can be read through the dataset's own fields,
 * calculated and lookup ones included, without moving the cursor or waking a listener. The fixture
 * links a goods dataset to a units dataset and counts calculations, scrolls and data source
 * events; the tests peek at view positions and then compare cursor, state and counters with what
 * they were. Positions count from 0, while RecNo counts from 1. The second test adds the edit
 * buffer, positions outside the view, nested peeks and the place of a record being inserted.
 */
#include "db/ClientDataSet.h"
#include "db/DataSource.h"

#include <gtest/gtest.h>

namespace {

// Goods with a calculated label and a lookup of the unit's name, current
// record the first one; counts the calculations and every event a control or
// handler could hear.
struct PeekFixture {
    TClientDataSet units;
    TClientDataSet goods;
    TDataSource source;
    TField *label = nullptr;
    TField *unit = nullptr;
    int calcRuns = 0;
    int scrolls = 0;
    int sourceEvents = 0;

    // Builds units first, because the lookup field in goods refers to it. Every field of goods,
    // stored or not, is attached before CreateDataSet.
    PeekFixture()
    {
        units.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        units.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 10);
        units.CreateDataSet();
        units.AppendRecord({1, QStringLiteral("szt.")});
        units.AppendRecord({2, QStringLiteral("kg")});
        units.First();

        goods.FieldDefs().Add(QStringLiteral("IDN"), ftInteger);
        goods.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 30);
        goods.FieldDefs().Add(QStringLiteral("JM"), ftInteger);
        for (int i = 0; i < goods.FieldDefs().Count(); ++i)
            goods.FieldDefs()[i].CreateField(&goods);
        label = new TStringField;
        label->SetFieldName(QStringLiteral("ETYKIETA"));
        label->SetFieldKind(fkCalculated);
        label->SetDataSet(&goods);
        unit = new TStringField;
        unit->SetFieldName(QStringLiteral("JEDNOSTKA"));
        unit->SetFieldKind(fkLookup);
        // The unit's name is found by matching JM in goods with ID in units: the goods record 20
        // has JM 2, which is the units record "kg".
        unit->SetLookupDataSet(&units);
        unit->SetKeyFields(QStringLiteral("JM"));
        unit->SetLookupKeyFields(QStringLiteral("ID"));
        unit->SetLookupResultField(QStringLiteral("NAZWA"));
        unit->SetDataSet(&goods);
        // Reads its inputs from the same field objects the tests use, so during a peek it must see
        // the peeked record: for the third one it builds "30/Nit".
        goods.OnCalcFields = [this](TDataSet *d) {
            ++calcRuns;
            label->SetAsString(QStringLiteral("%1/%2").arg(d->FieldByName(QStringLiteral("IDN"))->AsInteger())
                                   .arg(d->FieldByName(QStringLiteral("NAZWA"))->AsString()));
        };
        goods.CreateDataSet();
        // Three values fill the stored fields in the order of their definitions: IDN, NAZWA, JM.
        // The label and the unit get theirs by calculation and lookup.
        goods.AppendRecord({10, QStringLiteral("Śruba"), 1});
        goods.AppendRecord({20, QStringLiteral("Gwóźdź"), 2});
        goods.AppendRecord({30, QStringLiteral("Nit"), 1});
        goods.First();
        // The counters are hooked up last, after the records are loaded and the source is
        // attached, so scrolls and sourceEvents start at 0 for the test. calcRuns has no such
        // start, because its handler was needed earlier; tests compare it with a value taken
        // before.
        goods.AfterScroll = [this](TDataSet *) { ++scrolls; };
        source.SetDataSet(&goods);
        source.OnDataChange = [this](TDataSource *, TField *) { ++sourceEvents; };
        source.OnStateChange = [this](TDataSource *) { ++sourceEvents; };
    }
};

TEST(RecordPeek, ReadsAnotherRecordWithoutTouchingTheCursor)
{
    PeekFixture f;
    EXPECT_EQ(f.label->AsString(), QStringLiteral("10/Śruba"));
    const int calcBefore = f.calcRuns;
    struct Case {
        int position;
        const char *name, *label, *unit;
    };
    // Goes from the last record back to the current one, so the peeks cover records away from the
    // cursor as well as the one under it. Position 2 is the third record, with RecNo 3.
    for (const Case &c : {Case{2, "Nit", "30/Nit", "szt."}, Case{1, "Gwóźdź", "20/Gwóźdź", "kg"},
                          Case{0, "Śruba", "10/Śruba", "szt."}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(f.goods.DisplayTextAt(f.goods.FieldByName(QStringLiteral("NAZWA")), c.position),
                  QString::fromUtf8(c.name));
        EXPECT_EQ(f.goods.DisplayTextAt(f.label, c.position), QString::fromUtf8(c.label));
        EXPECT_EQ(f.goods.FieldValueAt(f.unit, c.position).ToString(), QString::fromUtf8(c.unit));
    }
    // The cursor, its record's calculated values, the lookup dataset and
    // every listener are as they were.
    EXPECT_EQ(f.goods.RecNo(), 1);
    // The lookup for position 1 had to find "kg", the second units record, yet the units cursor
    // still stands on the first.
    EXPECT_EQ(f.units.RecNo(), 1);
    EXPECT_EQ(f.goods.FieldByName(QStringLiteral("IDN"))->AsInteger(), 10);
    EXPECT_GT(f.calcRuns, calcBefore);   // the peeked records were calculated
    // Taken before the label is read again: a peek that had overwritten the current record's
    // calculated values would show here as a wrong text or as one more calculation.
    const int calcAfter = f.calcRuns;
    EXPECT_EQ(f.label->AsString(), QStringLiteral("10/Śruba"));
    EXPECT_EQ(f.calcRuns, calcAfter);   // the current record's values were kept, not recalculated
    EXPECT_EQ(f.scrolls, 0);
    EXPECT_EQ(f.sourceEvents, 0);
    EXPECT_EQ(f.goods.State(), dsBrowse);
}

TEST(RecordPeek, EditBufferStaysTheActiveRecordsAndOutsideReadsAreEmpty)
{
    PeekFixture f;
    // Makes position 1 the active record, so there are neighbours on both sides to peek at while
    // it is being edited.
    f.goods.Next();
    f.goods.Edit();
    f.goods.FieldByName(QStringLiteral("NAZWA"))->SetAsString(QStringLiteral("Zmieniony"));
    TField *name = f.goods.FieldByName(QStringLiteral("NAZWA"));
    // For the active record a peek gives the unposted text, as the field itself does; positions 0
    // and 2 give their stored values.
    EXPECT_EQ(f.goods.DisplayTextAt(name, 1), QStringLiteral("Zmieniony"));   // the edit buffer
    EXPECT_EQ(f.goods.DisplayTextAt(name, 0), QStringLiteral("Śruba"));
    EXPECT_EQ(f.goods.DisplayTextAt(f.label, 2), QStringLiteral("30/Nit"));
    EXPECT_EQ(f.goods.State(), dsEdit);
    EXPECT_TRUE(f.goods.Modified());
    EXPECT_EQ(name->AsString(), QStringLiteral("Zmieniony"));
    // The label follows the unposted name, and the peeks at other records before it have left
    // nothing of theirs in it.
    EXPECT_EQ(f.label->AsString(), QStringLiteral("20/Zmieniony"));
    f.goods.Post();
    EXPECT_EQ(f.goods.DisplayTextAt(name, 1), QStringLiteral("Zmieniony"));
    EXPECT_EQ(f.goods.DisplayTextAt(name, 0), QStringLiteral("Śruba"));

    // Outside the view, or inside another peek, nothing is read.
    EXPECT_TRUE(f.goods.DisplayTextAt(name, 3).isEmpty());
    // With three records the valid positions are 0 to 2, so 3 and -1 lie just past either end.
    EXPECT_TRUE(f.goods.FieldValueAt(name, -1).IsNull());
    {
        // While this object lives, the fields read position 2. The inner peek is refused, and the
        // name still reads "Nit" afterwards, so a refused peek must not disturb the one around it.
        TDataSet::TRecordPeek outer(f.goods, 2);
        ASSERT_TRUE(outer.Valid());
        TDataSet::TRecordPeek inner(f.goods, 0);
        EXPECT_FALSE(inner.Valid());
        EXPECT_EQ(name->AsString(), QStringLiteral("Nit"));
    }
    // The end of the block destroyed the outer peek, which gives the fields back to the active
    // record.
    EXPECT_EQ(name->AsString(), QStringLiteral("Zmieniony"));

    // Inserting: the new record stands before the current one, or last.
    EXPECT_EQ(f.goods.InsertPosition(), -1);
    f.goods.Insert();
    EXPECT_EQ(f.goods.InsertPosition(), 1);
    EXPECT_EQ(f.goods.DisplayTextAt(name, 1), QStringLiteral("Zmieniony"));   // a stored record, not the new one
    f.goods.Cancel();
    f.goods.Append();
    // Cancel dropped the earlier insert, so three records remain and an appended one would stand
    // at position 3, one past the last.
    EXPECT_EQ(f.goods.InsertPosition(), 3);
    f.goods.Cancel();
}

} // namespace
