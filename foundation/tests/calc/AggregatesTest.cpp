/*
 * Checks items that sum, average, multiply or take extremes of an expression over a dataset's
 * rows, for all rows and for the checked ones. The tests fill an in-memory dataset, add items with
 * addItem, and read the results after Recalculate or after activating a container. A standalone
 * collection is recalculated by hand, while a container bound to a data source and a shell also
 * follows check marks as they change. The longer tests compare two routes to one result: a walk
 * with block reads, and extremes kept up to date with a full recalculation.
 */
#include "calc/AggConteners.h"
#include "datasets/DataSetRoutines.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "shells/PersistentDataSetShell.h"

namespace {

// Rows of (idn, wartnet, ilosc, cena, checked); a missing value is Null.
struct Row {
    // The key is a plain int since every row has one; the other columns are Variants so that a row
    // can leave them Null.
    int idn;
    Variant wartnet, ilosc, cena;
};

// Needs a dataset without field definitions, because the columns are defined here and
// CreateDataSet builds the rows' layout from them. Every row starts with 0 in "checked", so
// checked results stay empty until a test marks rows. The cursor ends on record 1.
void makeRows(TClientDataSet &ds, const std::vector<Row> &rows)
{
    ds.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("wartnet"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("ilosc"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("cena"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("checked"), ftInteger);
    ds.CreateDataSet();
    for (const Row &r : rows)
        ds.AppendRecord({Variant(r.idn), r.wartnet, r.ilosc, r.cena, Variant(0)});
    ds.First();
}

const Variant null = Variant::Null();

// The function is set before the expression because an expression may choose the function itself:
// "AVG(ilosc)" added with sfSUM is found as sfAvg afterwards. The associated field is the name by
// which GetResult later finds the item; with an empty one the tests reach it by index or pointer.
TAggItem *addItem(TAggCollection &c, const QString &expr, const QString &field, TSumFunction f = sfSUM)
{
    TAggItem *item = c.Add();
    item->SetSumFunction(f);
    item->SetRowExpr(expr);
    item->SetAssociateField(field);
    return item;
}

}   // namespace

// One recalculation fills all the items, so each function is also checked beside the others over
// the same rows and the same parser.
TEST(Aggregates, SummaryFunctionsOverAllRows)
{
    TClientDataSet ds;
    makeRows(ds,
             {{1, Variant(-2.5), Variant(3), Variant(10.0)},
              {2, Variant(-4.0), Variant(2), null},
              {3, Variant(-1.5), Variant(5), Variant(2.0)}});
    std::unique_ptr<TAggCollection> c(TAggCollection::CreateStandalone());
    c->SetDataSet(&ds);
    struct Case {
        const char *expr;
        TSumFunction function;
        Variant expected;
    };
    // The rows hold ilosc 3, 2 and 5: the sum is 10, the average 10 / 3 and the product 3 * 2 * 5
    // = 30. Sum(ilosc * cena) is 3 * 10 + 5 * 2 = 40. The IIF gives x, y, x, and the greatest of
    // these texts is y.
    const Case cases[] = {
        {"Sum(wartnet)", sfSUM, Variant(-8.0)},
        {"Sum(ilosc)", sfSUM, Variant(int64_t(10))},
        {"AVG(ilosc)", sfSUM, Variant(10.0 / 3)},   // AVG switches the function
        {"wartnet", sfMax, Variant(-1.5)},          // not 0: starts from the first value
        {"ilosc", sfMin, Variant(2)},
        {"ilosc", sfMul, Variant(30.0)},
        // Row 2 has no price: its product is empty, not 2 times row 1's price.
        {"Sum(ilosc * cena)", sfSUM, Variant(40.0)},
        {"Sum(cena)", sfAvg, Variant(4.0)},   // 12 over 3 rows: the empty row counts
        {"IIF(ilosc > 2, 'x', 'y')", sfMax, Variant(QStringLiteral("y"))},
    };
    // Items are added in the order of the cases, so cases[i] describes GetItem(i) below.
    for (const Case &k : cases)
        addItem(*c, QString::fromUtf8(k.expr), QString(), k.function);
    // Moves off the first record, so that a walk which merely went back to the start would be
    // noticed.
    ds.MoveBy(1);
    c->Recalculate();
    EXPECT_EQ(ds.RecNo(), 2);   // the position is kept
    EXPECT_FALSE(ds.ControlsDisabled());
    for (int i = 0; i < c->Count(); ++i) {
        SCOPED_TRACE(cases[i].expr);
        EXPECT_EQ(c->GetItem(i)->VarResult(), cases[i].expected);
        // Row 2 counts for the items over cena too, although its value there is Null.
        EXPECT_EQ(c->GetItem(i)->RowCount(), 3);
    }
    EXPECT_EQ(c->GetItem(2)->SumFunction(), sfAvg);

    // Without rows: sums 0, extremes and products empty.
    ds.EmptyDataSet();
    // Recalculating must begin from cleared results; otherwise the values of the three removed
    // rows would still show.
    c->Recalculate();
    EXPECT_EQ(c->GetItem(0)->VarResult(), Variant(0));
    // Items 3 and 5 are the greatest value and the product. Neither has a neutral start value to
    // show for no rows, so they are Null, and a Null result is displayed as empty text.
    EXPECT_TRUE(c->GetItem(3)->VarResult().IsNull());
    EXPECT_TRUE(c->GetItem(5)->VarResult().IsNull());
    EXPECT_EQ(c->GetItem(3)->DisplayResult(), QString());
}

TEST(Aggregates, FieldValuesAverageCountsEmptyRows)
{
    TClientDataSet ds;
    makeRows(ds,
             {{1, Variant(10.0), null, null},
              {2, null, null, null},
              {3, Variant(20.0), null, null},
              {4, Variant(30.0), null, null}});
    std::unique_ptr<TAggCollection> c(TAggCollection::CreateStandalone());
    c->SetDataSet(&ds);
    // With field values in use, an item reads its associated field and leaves its expression
    // alone: "ignored" names no column here, yet the recalculation raises no error.
    c->SetUseFieldValues(true);
    TAggItem *avg = addItem(*c, QStringLiteral("ignored"), QStringLiteral("wartnet"), sfAvg);
    // An item with neither expression nor field has nothing to read and keeps the empty sum, 0.
    TAggItem *noField = addItem(*c, QString(), QString());
    c->Recalculate();
    EXPECT_EQ(avg->VarResult(), Variant(15.0));   // 60 / 4
    // Without a display format of its own the item shows two decimals and a decimal comma.
    EXPECT_EQ(avg->DisplayResult(), QStringLiteral("15,00"));
    EXPECT_EQ(noField->VarResult(), Variant(0));
    // Results are found by field name without regard to case. The second argument chooses between
    // the results of all rows (false) and of the checked rows (true). An unknown name gives Null
    // or an empty text, not an error.
    EXPECT_EQ(c->GetResult(QStringLiteral("WARTNET"), false), Variant(15.0));
    EXPECT_TRUE(c->GetResult(QStringLiteral("brak"), false).IsNull());
    EXPECT_EQ(c->GetDisplayResult(QStringLiteral("brak"), true), QString());
}

// The items of a collection share one parser and therefore its 60 variable places. The first item
// takes f0 to f39, the second finds only 20 places for its 24 names, so f60 to f63 are left over
// and the whole item is skipped.
TEST(Aggregates, NamesBeyondSixtyVariablesLeaveTheLaterItemsEmpty)
{
    TClientDataSet ds;
    for (int i = 0; i < 64; ++i)
        ds.FieldDefs().Add(QStringLiteral("f%1").arg(i), ftInteger);
    ds.CreateDataSet();
    std::vector<Variant> row(64, Variant(1));
    ds.AppendRecord(row);
    ds.AppendRecord(row);
    // The range is half open: sumOf(0, 3) gives "Sum(f0+f1+f2)".
    auto sumOf = [](int from, int to) {
        QStringList names;
        for (int i = from; i < to; ++i)
            names << QStringLiteral("f%1").arg(i);
        return QStringLiteral("Sum(%1)").arg(names.join(u'+'));
    };
    std::unique_ptr<TAggCollection> c(TAggCollection::CreateStandalone());
    c->SetDataSet(&ds);
    TAggItem *first = addItem(*c, sumOf(0, 40), QString());
    TAggItem *second = addItem(*c, sumOf(40, 64), QString());   // 4 of them do not fit
    // Both names already have places, f59 from the skipped item before it, so this item works
    // although the parser is full.
    TAggItem *known = addItem(*c, QStringLiteral("Sum(f1 + f59)"), QString());
    c->Recalculate();
    // 40 columns of 1 over two rows make 80; the third item below gets 2 per row, so 4.
    EXPECT_EQ(first->VarResult(), Variant(80));
    EXPECT_TRUE(second->Skipped());
    // A skipped item has the result of an empty sum and counts no rows, rather than showing a
    // partial sum of the names that did fit.
    EXPECT_EQ(second->VarResult(), Variant(0));
    EXPECT_EQ(second->RowCount(), 0);
    EXPECT_FALSE(known->Skipped());
    EXPECT_EQ(known->VarResult(), Variant(4));
    EXPECT_EQ(c->Parser().VariableCount(), TJParser::MaxVariables);
}

// Three kinds of failure are tried in turn: a column the dataset lacks, a formula that cannot be
// compiled, and a valid formula whose operands have the wrong kinds. Each must leave the
// collection usable for the next expression and the dataset's controls enabled.
TEST(Aggregates, ErrorsStopTheWalkAndRestoreTheDataSet)
{
    TClientDataSet ds;
    makeRows(ds, {{1, Variant(1.0), Variant(1), null}, {2, Variant(2.0), Variant(0), null}});
    std::unique_ptr<TAggCollection> c(TAggCollection::CreateStandalone());
    c->SetDataSet(&ds);
    // Starts from record 2, so that the check of RecNo below tells a restored position from a
    // cursor left at the first row.
    ds.Last();
    addItem(*c, QStringLiteral("Sum(brak)"), QString());
    EXPECT_THROW(c->Recalculate(), EDatabaseError);
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_FALSE(ds.ControlsDisabled());
    c->GetItem(0)->SetRowExpr(QStringLiteral("wartnet wartnet"));
    EXPECT_THROW(c->Recalculate(), EParseException);
    // This one compiles; it fails when a row is calculated, because a text that is no number
    // cannot be subtracted from. The error therefore comes up inside the walk, while the controls
    // are disabled.
    c->GetItem(0)->SetRowExpr(QStringLiteral("'a' - wartnet"));
    EXPECT_THROW(c->Recalculate(), EParseException);
    EXPECT_FALSE(ds.ControlsDisabled());
}

namespace {

// Four rows under an active container that keeps checked results. The dataset is declared first
// and so destroyed last, after the shell, the source and the container that point to it. The item
// pointers belong to the container's collection and must not be used after it.
struct CheckedAggregates : ::testing::Test {
    void SetUp() override
    {
        makeRows(ds,
                 {{1, Variant(1.5), Variant(1), Variant(1.0)},
                  {2, Variant(2.25), Variant(2), Variant(4.0)},
                  {3, Variant(4.0), Variant(3), Variant(9.0)},
                  {4, Variant(8.0), Variant(4), Variant(16.0)}});
        shell.SetDataSet(&ds);
        shell.KeyFieldName = QStringLiteral("idn");
        shell.CheckFieldName = QStringLiteral("checked");
        source.SetDataSet(&ds);
        aggs.SetDataSource(&source);
        aggs.SetOnlyChecked(true);
        aggs.AggCollection()->Shell = &shell;
        // Counts the calculated rows, which lets the tests tell a full walk (4 events) from an
        // update for one check mark (2 events).
        aggs.AggCollection()->OnCalcEvent = [this](TDataSet *) { ++calcEvents; };
        sum = addItem(*aggs.AggCollection(), QStringLiteral("Sum(wartnet)"), QStringLiteral("wartnet"));
        avg = addItem(*aggs.AggCollection(), QStringLiteral("Avg(ilosc)"), QStringLiteral("ilosc"));
        max = addItem(*aggs.AggCollection(), QStringLiteral("cena"), QStringLiteral("cena"), sfMax);
        // Comes last because activation makes the first calculation and is refused while there are
        // no items.
        aggs.SetActive(true);
    }
    // Records are numbered from 1, so here recNo equals the row's idn. The cursor has to be moved
    // first, since the shell marks the current record.
    void checkRow(int recNo, bool on)
    {
        ds.SetRecNo(recNo);
        if (on)
            shell.CheckRow(TPersistentDataSetShell::ckmCheckField, QString());
        else
            shell.UncheckRow(TPersistentDataSetShell::ckmCheckField, QString());
    }
    TClientDataSet ds;
    TPersistentDataSetShell shell;
    TDataSource source;
    TAggConteners aggs;
    TAggItem *sum = nullptr, *avg = nullptr, *max = nullptr;
    int calcEvents = 0;
};

}   // namespace

// Follows marks on and off again. The results of all rows must stay put while the checked ones
// change.
TEST_F(CheckedAggregates, CheckingMovesRowsIntoTheCheckedResultsAndBack)
{
    ASSERT_TRUE(aggs.Active());
    // 1.5 + 2.25 + 4 + 8 = 15.75. The four events are the full walk made by activation, one for
    // each row.
    EXPECT_EQ(sum->VarResult(), Variant(15.75));
    EXPECT_EQ(sum->VarCheckedResult(), Variant(0));
    EXPECT_EQ(calcEvents, 4);

    checkRow(2, true);
    checkRow(4, true);
    EXPECT_EQ(sum->VarResult(), Variant(15.75));
    // Rows 2 and 4 are checked: 2.25 + 8 = 10.25, the average of ilosc is (2 + 4) / 2 = 3 and the
    // greatest cena is 16.
    EXPECT_EQ(sum->VarCheckedResult(), Variant(10.25));
    EXPECT_EQ(avg->VarCheckedResult(), Variant(3.0));
    EXPECT_EQ(max->VarCheckedResult(), Variant(16.0));
    EXPECT_EQ(sum->CheckedRowCount(), 2);
    EXPECT_EQ(aggs.AggCollection()->GetDisplayResult(QStringLiteral("wartnet"), true), QStringLiteral("10,25"));

    checkRow(4, false);   // the largest value goes out again
    // A sum can subtract the row that leaves, but a greatest value cannot be undone that way: with
    // 16 gone, the next one, 4 from row 2, has to be found among the rows still checked.
    EXPECT_EQ(max->VarCheckedResult(), Variant(4.0));
    checkRow(2, false);
    EXPECT_EQ(sum->VarResult(), Variant(15.75));
    // With the last mark gone the checked sum and average are back at 0, while the greatest value
    // is Null, as for a dataset without rows.
    EXPECT_EQ(sum->VarCheckedResult(), Variant(0.0));
    EXPECT_EQ(avg->VarResult(), Variant(2.5));
    EXPECT_EQ(avg->VarCheckedResult(), Variant(0.0));
    EXPECT_EQ(max->VarResult(), Variant(16.0));
    EXPECT_TRUE(max->VarCheckedResult().IsNull());
    EXPECT_EQ(sum->RowCount(), 4);
    EXPECT_EQ(sum->CheckedRowCount(), 0);
    // Each change was counted by the events alone: two rows per change.
    EXPECT_EQ(calcEvents, 4 + 4 * 2);

    // Marking all rows at once has to reach the checked results as well: afterwards they equal the
    // results of all rows, and the opposite call brings them back to 0.
    shell.CheckAllRows(TPersistentDataSetShell::ckmCheckField, QString());
    EXPECT_EQ(sum->VarCheckedResult(), Variant(15.75));
    EXPECT_EQ(max->VarCheckedResult(), Variant(16.0));
    EXPECT_EQ(avg->CheckedRowCount(), 4);
    shell.UncheckAllRows(TPersistentDataSetShell::ckmCheckField, QString());
    EXPECT_EQ(sum->VarCheckedResult(), Variant(0));
    EXPECT_EQ(avg->CheckedRowCount(), 0);
}

TEST_F(CheckedAggregates, AutoRecalcFollowsDataButNotCheckMarks)
{
    aggs.SetAutoRecalc(true);
    // Drops the events already counted during activation.
    calcEvents = 0;
    checkRow(1, true);
    EXPECT_EQ(calcEvents, 2);   // no full walk for the check field
    ds.SetRecNo(3);
    ds.Edit();
    ds.FieldByName(QStringLiteral("wartnet"))->SetAsFloat(40.0);
    ds.Post();
    // Row 3 went from 4 to 40, so 15.75 - 4 + 40 = 51.75. Posting was enough; nobody called
    // Recalculate.
    EXPECT_EQ(sum->VarResult(), Variant(51.75));
    EXPECT_EQ(sum->VarCheckedResult(), Variant(1.5));   // a recalculation reads the marks
    ds.Close();
    // Closing the dataset is followed too: no rows are left, so the sum falls back to 0.
    EXPECT_EQ(sum->VarResult(), Variant(0));
}

// Activation without items has no effect and is not remembered, so it has to be asked for again
// once an item exists.
TEST(Aggregates, ContainerNeedsItemsToBeActive)
{
    TClientDataSet ds;
    makeRows(ds, {{1, Variant(1.0), Variant(1), null}});
    TDataSource source;
    source.SetDataSet(&ds);
    TAggConteners aggs;
    aggs.SetDataSource(&source);
    aggs.SetActive(true);
    EXPECT_FALSE(aggs.Active());
    addItem(*aggs.AggCollection(), QStringLiteral("Sum(wartnet)"), QStringLiteral("wartnet"));
    EXPECT_FALSE(aggs.Active());   // it was not stored
    aggs.SetActive(true);
    EXPECT_EQ(aggs.AggCollection()->GetResult(QStringLiteral("wartnet"), false), Variant(1.0));

    // Assigning copies the items; a freed data source is let go.
    TAggConteners copy;
    // The copy gets items of its own, with the same expressions; the source collection stays with
    // its container.
    copy.SetAggCollection(aggs.AggCollection());
    ASSERT_EQ(copy.AggCollection()->Count(), 1);
    EXPECT_EQ(copy.AggCollection()->GetItem(0)->RowExpr(), QStringLiteral("Sum(wartnet)"));
    {
        // The source dies at the end of this block while the container lives on. The container has
        // to forget it then, or it would keep a pointer to a destroyed object.
        TDataSource temporary;
        copy.SetDataSource(&temporary);
    }
    EXPECT_EQ(copy.DataSource(), nullptr);
}

// Items can be built from the dataset's fields. An aggregate field supplies the expression, while
// the plain field it is paired with supplies the label and the format.
TEST(Aggregates, ItemsFromFieldsAndAggregateFields)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("wartnet"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 20);
    // The field objects are made before the dataset is created, so that the label, the format and
    // the aggregate field can be set on them first.
    ds.CreateFields();
    auto *net = qobject_cast<TFloatField *>(ds.FieldByName(QStringLiteral("wartnet")));
    ASSERT_NE(net, nullptr);
    net->SetDisplayLabel(QStringLiteral("Netto"));
    net->SetDisplayFormat(QStringLiteral("0.000"));
    CreateAggregateField(&ds, QStringLiteral("sumnet"), QString(), QStringLiteral("Sum(wartnet)"));
    ds.CreateDataSet();
    ds.AppendRecord({Variant(1.5), Variant("a")});
    ds.AppendRecord({Variant(2.0), Variant("b")});

    std::unique_ptr<TAggCollection> c(TAggCollection::CreateStandalone());
    c->SetDataSet(&ds);
    // Each entry is "field;aggregate field". Only the first one gives an item: "brak" is no field
    // of the dataset, and "bez" names no aggregate field at all.
    c->AddFromAggregateFields({QStringLiteral("wartnet;sumnet"), QStringLiteral("nazwa;brak"), QStringLiteral("bez")});
    // Adds items for nazwa and wartnet and passes over the unknown "brak". The order is now the
    // aggregate item, nazwa, wartnet, which the indexes below rely on.
    c->AddFieldItems(QStringLiteral("nazwa;brak;wartnet"));
    ASSERT_EQ(c->Count(), 3);
    TAggItem *fromAggregate = c->GetItem(0);
    EXPECT_EQ(fromAggregate->RowExpr(), QStringLiteral("Sum(wartnet)"));
    EXPECT_EQ(fromAggregate->DisplayLabel(), QStringLiteral("Netto"));
    EXPECT_EQ(fromAggregate->DisplayFormat(), QStringLiteral("0.000"));
    EXPECT_TRUE(fromAggregate->NumericOnly);
    EXPECT_EQ(c->GetItem(1)->RowExpr(), QStringLiteral("nazwa"));
    // nazwa holds texts, so its item takes the greatest value: "b" of "a" and "b".
    c->GetItem(1)->SetSumFunction(sfMax);
    c->Recalculate();
    // The field's own item is the last one for the field: the default format.
    EXPECT_EQ(c->GetDisplayResult(QStringLiteral("wartnet"), false), QStringLiteral("3,50"));
    // 1.5 + 2.0 = 3.5, shown with the three decimals of the format "0.000" taken over from the
    // field.
    EXPECT_EQ(fromAggregate->DisplayResult(), QStringLiteral("3,500"));
    // Items 0 and 2 both belong to wartnet; the search ignores case and returns the later one.
    EXPECT_EQ(c->IndexOfField(QStringLiteral("WARTNET")), 2);
    EXPECT_EQ(fromAggregate->VarResult(), Variant(3.5));
    EXPECT_EQ(c->GetResult(QStringLiteral("nazwa"), false), Variant(QStringLiteral("b")));
}

// A recalculation with nothing to tell per row reads the rows from the store
// in blocks; with a calc event it walks them. Both must give the same
// results, of the same kinds, for every expression: integers, large
// integers, floats and amounts, Nulls, mixed kinds, integer division,
// overflows and divisions by zero (which leave the blocks to the walk),
// with and without values taken as numbers only, over all and checked rows,
// in the store's order and in an index's.
TEST(Aggregates, ReadingRowsInBlocksGivesWhatTheWalkGives)
{
    // The columns differ in kind and in what they hold: a has some Nulls, i small integers of both
    // signs, l large integers, c amounts, z no Null but some zeros, n nothing but Nulls, and d
    // dates.
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("a"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("i"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("l"), ftLargeint);
    ds.FieldDefs().Add(QStringLiteral("c"), ftBCD, 4);
    ds.FieldDefs().Add(QStringLiteral("z"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("n"), ftFloat);   // Null in every row
    ds.FieldDefs().Add(QStringLiteral("d"), ftDate);
    ds.FieldDefs().Add(QStringLiteral("checked"), ftInteger);
    ds.CreateDataSet();
    const int rows = 700;   // more than two blocks
    // Row 0 and every 97th row after it hold 4000000000000000000 in l. The third of them takes the
    // sum beyond a 64-bit integer, and l * 3 goes beyond it already in row 0. In row 7 z is 0, so
    // i / z divides by zero there. Every third row is checked, 234 of the 700.
    for (int r = 0; r < rows; ++r)
        ds.AppendRecord({r % 13 == 5 ? null : Variant(r * 0.37 - 40), Variant(r % 11 - 3),
                         r % 97 == 0 ? Variant(int64_t(4000000000000000000)) : Variant(int64_t(r) * 1000003),
                         Variant(Currency::FromRaw(int64_t(r) * 12345)), r % 50 == 7 ? Variant(0.0) : Variant(1.0 + r),
                         null, Variant::FromDateTime(EncodeDate(2024, 1, 1 + r % 28)), Variant(r % 3 == 0 ? 1 : 0)});
    // Both ways of reading must bring the cursor back to this record, which recalculate checks
    // after each run.
    ds.SetRecNo(10);
    const char *const expressions[] = {
        "Sum(a)",    "Sum(i)",      "Sum(c)",         "Avg(a)",      "Sum(a * 2)", "Sum(i * 2)", "Sum(i / 2)",
        "Sum(-i)",   "Sum(a + i)",  "Sum(i + a)",     "Sum(i - a)",  "i * 0.5",    "c * i - a",  "Sum(2 - i * 3)",
        "Sum(n)",    "Sum(a + n)",  "Sum(i / z)",     "Sum(l)",      "Sum(l * 3)", "Sum(i / 0)", "Sum(d)",
        "Sum(i > 2)", "Sum(1.5)",   "MAX(i) * 2",     "-(a - -i)",   "Sum(a) + Sum(i)",
        // A column and a number: the number held once, negated, on either side.
        "Sum(a - 2)", "Sum(a + 2.5)", "Sum(-2 * a)",  "Sum(a * -3)", "Sum(i - 7)",  "Sum(l * -2)", "Sum(a / 4)",
        "Sum(2 * 3)", "Sum(a * 2 * 3)", "Sum(c * 2)", "Sum(l + 9000000000000000000)", "Sum(i * 2 + a)",
        // A column with no Null times a number: without a check column the
        // sum multiplies as it adds.
        "Sum(z * 3)", "Sum(0.1 * z)", "Sum(z * -2.5)", "Sum(c * 0.3)",
    };
    // One item in a collection that walks, or in one that reads blocks.
    struct Outcome {
        QString error;
        Variant all, checked;
        int rows = 0, checkedRows = 0;
    };
    // Runs one expression in a new collection and shell, so nothing is carried over from an
    // earlier run. The two ways of reading differ only in whether a calc event is set.
    auto recalculate = [&](const char *expression, bool walk, bool numericOnly, TSumFunction function,
                           bool onlyChecked) {
        TPersistentDataSetShell shell;
        shell.SetDataSet(&ds);
        shell.CheckFieldName = QStringLiteral("checked");
        std::unique_ptr<TAggCollection> c(TAggCollection::CreateStandalone());
        c->SetDataSet(&ds);
        c->Shell = &shell;
        c->OnlyChecked = onlyChecked;
        // The event does nothing; its presence alone makes the collection go through the rows one
        // by one.
        if (walk)
            c->OnCalcEvent = [](TDataSet *) {};
        TAggItem *item = addItem(*c, QString::fromUtf8(expression), QString(), function);
        item->NumericOnly = numericOnly;
        Outcome o;
        // An expression may fail, but then it has to fail with the same message both ways. The
        // results are read after an error too, so what a stopped recalculation leaves behind is
        // compared as well.
        try {
            c->Recalculate();
        } catch (const Exception &e) {
            o.error = e.Message();
        }
        o.all = item->VarResult();
        o.checked = item->VarCheckedResult();
        o.rows = item->RowCount();
        o.checkedRows = item->CheckedRowCount();
        EXPECT_EQ(ds.RecNo(), 10);
        return o;
    };
    // The rows in the store's order (read where they lie), then in the
    // order of an index (gathered from the store).
    for (const QString &index : {QString(), QStringLiteral("i;a")})
        for (const bool onlyChecked : {true, false})
            for (const bool numericOnly : {false, true})
                for (const TSumFunction function : {sfSUM, sfAvg, sfMul, sfMin, sfMax})
                    for (const char *e : expressions) {
                        // A new index order changes which record the cursor stands on, so the
                        // cursor is put back to record 10. The index is set only when it changes,
                        // which saves sorting the rows for every expression.
                        if (ds.IndexFieldNames() != index) {
                            ds.SetIndexFieldNames(index);
                            ds.SetRecNo(10);
                        }
                        // Two orders, two check settings, two number settings and five functions
                        // make 40 rounds for each expression, so a failure has to name its round.
                        SCOPED_TRACE(testing::Message()
                                     << e << ", numbers only " << numericOnly << ", function " << int(function)
                                     << ", index " << index.toStdString() << ", only checked " << onlyChecked);
                        const Outcome walked = recalculate(e, true, numericOnly, function, onlyChecked);
                        const Outcome blocks = recalculate(e, false, numericOnly, function, onlyChecked);
                        EXPECT_EQ(blocks.error, walked.error);
                        // Kinds are compared beside values, so that an integer 2 from one way and
                        // a float 2.0 from the other count as a difference.
                        EXPECT_EQ(blocks.all.Type(), walked.all.Type());
                        EXPECT_EQ(blocks.all, walked.all);
                        EXPECT_EQ(blocks.checked.Type(), walked.checked.Type());
                        EXPECT_EQ(blocks.checked, walked.checked);
                        EXPECT_EQ(blocks.rows, walked.rows);
                        EXPECT_EQ(blocks.checkedRows, walked.checkedRows);
                    }
}

// Least and greatest values keep only the extreme and its rows: checking and
// unchecking rows in any order (the extreme's rows among them, ties too)
// must leave what a full recalculation gives, whether the extremes are read
// anew in blocks (numbers) or by a walk (texts), with or without a calc event.
TEST(Aggregates, ExtremesFollowChecksAsAFullRecalculationWould)
{
    for (const bool events : {false, true}) {
        SCOPED_TRACE(events ? "with a calc event" : "without");
        TClientDataSet ds;
        std::vector<Row> rows;
        // The 60 rows share at most 23 different amounts and 7 quantities, so the extremes are
        // often tied, and some amounts are Null. When one of several tied rows is unchecked, the
        // extreme has to stay.
        for (int r = 0; r < 60; ++r)
            rows.push_back({r, r % 9 == 4 ? null : Variant((r * 37 % 23) * 0.5), Variant(r * 13 % 7), null});
        makeRows(ds, rows);
        TPersistentDataSetShell shell;
        shell.SetDataSet(&ds);
        shell.KeyFieldName = QStringLiteral("idn");
        shell.CheckFieldName = QStringLiteral("checked");
        TDataSource source;
        source.SetDataSet(&ds);
        TAggConteners aggs;
        aggs.SetDataSource(&source);
        aggs.SetOnlyChecked(true);
        aggs.AggCollection()->Shell = &shell;
        if (events)
            aggs.AggCollection()->OnCalcEvent = [](TDataSet *) {};
        // Three expressions give numbers and the last gives texts, so both ways of finding an
        // extreme anew are used.
        const char *const expressions[] = {"wartnet", "ilosc", "wartnet * 2 - ilosc", "IIF(ilosc > 3, 'b', 'a')"};
        for (const char *e : expressions)
            for (const TSumFunction f : {sfMin, sfMax})
                addItem(*aggs.AggCollection(), QString::fromUtf8(e), QString(), f);
        aggs.SetActive(true);
        ASSERT_TRUE(aggs.Active());

        // The reference collection has the same items in the same order, so index i means the same
        // item in both. It belongs to no container and changes only when Recalculate is called.
        std::unique_ptr<TAggCollection> fresh(TAggCollection::CreateStandalone());
        fresh->SetDataSet(&ds);
        fresh->Shell = &shell;
        fresh->OnlyChecked = true;
        for (const char *e : expressions)
            for (const TSumFunction f : {sfMin, sfMax})
                addItem(*fresh, QString::fromUtf8(e), QString(), f);
        // Rows checked in one order and unchecked in another, some twice.
        std::vector<std::pair<int, bool>> steps;
        // 7 has no common factor with 60, so i * 7 % 60 takes each value from 0 to 59 once:
        // records 1, 8, 15 and so on, each checked once. The same holds for 11 and 17 in the loops
        // below.
        for (int i = 0; i < 60; ++i)
            steps.push_back({1 + i * 7 % 60, true});
        // Checks 12 rows that are already checked and unchecks the other 48. The last loop then
        // unchecks all 60, so 48 rows are unchecked twice and none stays checked.
        for (int i = 0; i < 60; ++i)
            steps.push_back({1 + i * 11 % 60, i % 5 == 2});
        for (int i = 0; i < 60; ++i)
            steps.push_back({1 + i * 17 % 60, false});
        for (const auto &[recNo, on] : steps) {
            ds.SetRecNo(recNo);
            if (on)
                shell.CheckRow(TPersistentDataSetShell::ckmCheckField, QString());
            else
                shell.UncheckRow(TPersistentDataSetShell::ckmCheckField, QString());
            // Only the reference is recalculated; the container must have followed the mark by
            // itself.
            fresh->Recalculate();
            for (int i = 0; i < fresh->Count(); ++i) {
                SCOPED_TRACE(testing::Message() << "row " << recNo << (on ? " checked" : " unchecked") << ", item "
                                                << fresh->GetItem(i)->RowExpr().toStdString() << " "
                                                << int(fresh->GetItem(i)->SumFunction()));
                const TAggItem *item = aggs.AggCollection()->GetItem(i);
                // The item must be up to date right after the mark, without waiting for a later
                // recalculation.
                ASSERT_FALSE(item->Stale());
                ASSERT_EQ(item->VarResult(), fresh->GetItem(i)->VarResult());
                ASSERT_EQ(item->VarCheckedResult(), fresh->GetItem(i)->VarCheckedResult());
                ASSERT_EQ(item->VarCheckedResult().Type(), fresh->GetItem(i)->VarCheckedResult().Type());
            }
        }
    }
}
