#include "stored/DataSetLayouts.h"
#include "support/WorkFixture.h"
#include "stored/SQLTextHistory.h"

#include "datasets/DBSortAgent.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/AggregateField.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QTemporaryDir>

namespace {

// Fields A (text), B (integer), C (float) with three rows.
struct LayoutDataSet {
    TClientDataSet ds;
    LayoutDataSet()
    {
        // Persistent fields, kept while the dataset is closed.
        CreateDataSetField(DefaultFieldClass(ftString), &ds, QStringLiteral("A"))->SetSize(10);
        CreateDataSetField(DefaultFieldClass(ftInteger), &ds, QStringLiteral("B"));
        CreateDataSetField(DefaultFieldClass(ftFloat), &ds, QStringLiteral("C"));
        ds.CreateDataSet();
        ds.AppendRecord({Variant("b"), Variant(2), Variant(0.5)});
        ds.AppendRecord({Variant("c"), Variant(1), Variant(1.5)});
        ds.AppendRecord({Variant("a"), Variant(3), Variant(2.5)});
        ds.MergeChangeLog();
    }
    QString order() const
    {
        QString names;
        for (const TField *f : ds.Fields())
            names += f->FieldName();
        return names;
    }
    QString column(const char *name)
    {
        QString values;
        for (ds.First(); !ds.Eof(); ds.Next())
            values += ds.FieldByName(QString::fromLatin1(name))->AsString();
        return values;
    }
};

}   // namespace

TEST(FieldProps, ItemsReadAndApplyTheSettingsOfFields)
{
    LayoutDataSet t;
    TField *c = t.ds.FieldByName("C");
    c->SetDisplayLabel(QStringLiteral("Kwota z'ł i 'ósma"));
    static_cast<TNumericField *>(c)->SetDisplayFormat(QStringLiteral("0.00"));
    c->SetVisible(false);
    c->SetTag(7);
    TFieldPropsCollection props;
    props.ReadFromDataSet(&t.ds);
    ASSERT_EQ(props.Count(), 3);
    TFieldPropsItem *item = props.FindField(QStringLiteral("c"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetDisplayLabel(), QStringLiteral("Kwota z'ł i ósma"));
    EXPECT_EQ(item->DisplayFormat, QStringLiteral("0.00"));
    EXPECT_TRUE(item->IsNumeric);
    EXPECT_FALSE(item->Visible);
    EXPECT_EQ(item->GetFieldIndex(), 2);

    // Back to the fields, with another position; a field the dataset lacks
    // is skipped.
    item->Visible = true;
    item->SetDisplayLabel(QStringLiteral("Nowa"));
    item->SetFieldIndex(0);   // moves the item too
    EXPECT_EQ(props.IndexOfField(QStringLiteral("C")), 0);
    props.NewItem()->FieldName = QStringLiteral("BRAK");
    props.ApplyToDataSet(&t.ds);
    EXPECT_EQ(t.order(), QStringLiteral("CAB"));
    EXPECT_TRUE(c->Visible());
    EXPECT_EQ(c->DisplayLabel(), QStringLiteral("Nowa"));

    // An index outside the collection is stored without moving the item;
    // Assign leaves the target's Tag.
    item->SetFieldIndex(40);
    EXPECT_EQ(props.IndexOfField(QStringLiteral("C")), 0);
    TFieldPropsItem copy;
    copy.Tag = 3;
    copy.Assign(item);
    EXPECT_EQ(copy.Tag, 3);
    EXPECT_EQ(copy.GetFieldIndex(), 40);
    EXPECT_EQ(copy.FieldName, QStringLiteral("C"));
}

TEST(FieldProps, AggregatesFindTheirLinkedFieldThroughTheTag)
{
    LayoutDataSet t;
    t.ds.Close();
    TAggFieldPropsCollection aggs;
    auto *item = static_cast<TAggFieldPropsItem *>(aggs.NewItem());
    item->FieldName = QStringLiteral("SumaC");
    item->SetDisplayLabel(QStringLiteral("Suma"));
    item->AggExpression = QStringLiteral("SUM(C)");
    item->LinkedFieldName = QStringLiteral("C");
    aggs.CreateAggregates(&t.ds);
    t.ds.CreateDataSet();
    auto *field = qobject_cast<TAggregateField *>(t.ds.FindField(QStringLiteral("SumaC")));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->Active());
    EXPECT_EQ(field->Expression(), QStringLiteral("SUM(C)"));
    aggs.ReadFromDataSet(&t.ds);
    ASSERT_EQ(aggs.Count(), 1);
    EXPECT_EQ(aggs.GetItem(0)->LinkedFieldName, QStringLiteral("C"));
    EXPECT_EQ(aggs.GetItem(0)->AggExpression, QStringLiteral("SUM(C)"));
}

TEST(TextLayout, LinesCarryEveryFieldSettingAndRestoreThem)
{
    LayoutDataSet t;
    TLayout layout(&t.ds);
    layout.StoreLayout();
    const QStringList lines = layout.GetLayoutText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("A=A|0|_|_|10|0|1|0|0"));   // no label, no format
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("B=B|1|_|_|")));

    // Indexes 2, 0, 1 for A, B, C give the order B, C, A.
    layout.SetLayoutText(QStringLiteral("A=A|2|Nazwa|_|20|1|1|2|5\r\nB=B|0|_|#,##0|x|0|0|1|0\r\n"
                                        "C=C|1|Kwota|0.00|12|0|1|1|0\r\nZ=Z|0|_|_|1|1|1|1|1"));
    layout.ApplyLayout();
    EXPECT_EQ(t.order(), QStringLiteral("BCA"));
    const TField *a = t.ds.FieldByName("A");
    EXPECT_EQ(a->DisplayLabel(), QStringLiteral("Nazwa"));
    EXPECT_EQ(a->DisplayWidth(), 20);
    EXPECT_TRUE(a->ReadOnly());
    EXPECT_EQ(a->Alignment(), taCenter);
    EXPECT_EQ(a->Tag(), 5);
    const auto *b = static_cast<const TNumericField *>(t.ds.FieldByName("B"));
    EXPECT_EQ(b->DisplayLabel(), QStringLiteral(" "));   // an empty label shows as a blank
    EXPECT_EQ(b->DisplayFormat(), QStringLiteral("#,##0"));
    EXPECT_EQ(b->DisplayWidth(), 10);   // not a number: kept
    EXPECT_FALSE(b->Visible());
    EXPECT_FALSE(t.ds.ControlsDisabled());

    // Through its profile side: the text is the layout, and a text given
    // there is applied to the dataset.
    std::shared_ptr<ILayout> again = NewLayout(&t.ds);
    auto *text = dynamic_cast<TLayout *>(again.get());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->ProfileStored()->GetStoredProps().startsWith(QStringLiteral("B=B|0|")));
    text->ProfileStored()->SetStoredProps(QStringLiteral("A=A|0|Pierwsza|_|20|1|1|2|5"));
    EXPECT_EQ(t.order(), QStringLiteral("ABC"));
    EXPECT_EQ(a->DisplayLabel(), QStringLiteral("Pierwsza"));
}

TEST(TextLayout, OlderLinesWithSemicolonsAreUpgraded)
{
    const struct {
        const char *line, *upgraded;
    } cases[] = {
        {"A=A|0|x|_|10|0|1|0|0", "A=A|0|x|_|10|0|1|0|0"},   // current form
        {"A=A;0;x;_;10;0;1;0;0", "A=A;0;x;_;10;0;1;0;0"},   // no sections mark: as it stands
        {"K=K;1;Kwota;|###0.00;-0|\";10;0", "K=K|1|Kwota||###0.00;-0;\"|10|0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(TLayout::UpgradeLine(QString::fromUtf8(c.line)), QString::fromUtf8(c.upgraded));
    }
}

TEST(PropsContainer, TheSortComesBackFromTheStoredText)
{
    LayoutDataSet t;
    TDataSetPropsContainer container;
    container.SetName(QStringLiteral("Layout"));
    container.SetDataSet(&t.ds);
    t.ds.FieldByName("A")->SetDisplayLabel(QStringLiteral("Nazwa"));
    TDBSortAgent(&t.ds).SortByFieldList(QStringLiteral("B=1"));
    EXPECT_EQ(t.column("B"), QStringLiteral("321"));
    const QString text = container.GetStoredProps();
    EXPECT_EQ(container.IndexInfo, QStringLiteral("B=1"));

    LayoutDataSet other;
    TDataSetPropsContainer back;
    back.SetName(QStringLiteral("Layout"));
    back.SetDataSet(&other.ds);
    back.SetStoredProps(text);
    EXPECT_EQ(other.column("B"), QStringLiteral("321"));
    EXPECT_EQ(other.ds.FieldByName("A")->DisplayLabel(), QStringLiteral("Nazwa"));

    // Without a sort list, IndexFieldNames sorts ascending by its field,
    // without fetching packets.
    LayoutDataSet third;
    third.ds.SetFetchOnDemand(true);
    TDataSetPropsContainer byName;
    byName.SetDataSet(&third.ds);
    byName.IndexFieldNames = QStringLiteral("A");
    byName.ApplyToDataSet();
    EXPECT_EQ(third.column("A"), QStringLiteral("abc"));
    EXPECT_TRUE(third.ds.FetchOnDemand());
}

namespace {
class LayoutOnServer : public WorkFixture {};
}   // namespace

TEST_F(LayoutOnServer, ApplyingALayoutFetchesNoPacket)
{
    // Five rows of the statement, two fetched; fetching on demand is on.
    TJSQLClientDataSet client;
    client.SetSQLConnection(conn.get());
    client.SetCommandText(QStringLiteral("SELECT seq AS B, CONCAT('p', seq) AS A FROM seq_1_to_5 ORDER BY seq"));
    client.SetPacketRecords(2);
    client.SetFetchOnDemand(true);
    client.Open();
    ASSERT_EQ(client.RecordCount(), 2);

    TDataSetPropsContainer layout;
    layout.SetDataSet(&client);
    layout.IndexInfo = QStringLiteral("B=1");
    layout.ApplyToDataSet();
    EXPECT_EQ(client.RecordCount(), 2);
    EXPECT_FALSE(client.ProviderEOF());
    EXPECT_EQ(client.IndexName().left(13), QStringLiteral("CURRENT_SORT_"));
    client.First();
    EXPECT_EQ(client.FieldByName(QStringLiteral("B"))->AsInteger(), 2);   // sorted descending
    EXPECT_TRUE(client.FetchOnDemand());
    // The rest comes only when asked for.
    EXPECT_EQ(client.GetNextPacket(), 2);
}

TEST(SQLTextHistory, HoldsTheStatementsOfAScriptWithACurrentOne)
{
    TSQLTextHistory history;
    EXPECT_EQ(history.Current, -1);
    EXPECT_TRUE(history.GetSQL().isEmpty());   // one empty statement is made
    EXPECT_EQ(history.SQLTextCollection()->Count(), 1);
    EXPECT_EQ(history.Current, 0);

    history.LoadFromScript(QStringLiteral("SELECT 1;\r\nUPDATE t SET a = ';' ;\n\nDELETE FROM t;  \r\n"));
    ASSERT_EQ(history.SQLTextCollection()->Count(), 3);
    EXPECT_EQ(history.Current, 0);
    EXPECT_EQ(history.GetSQLText(), QStringLiteral("SELECT 1"));
    EXPECT_EQ(history.SQLTextCollection()->GetItem(1)->GetText(), QStringLiteral("UPDATE t SET a = ';'"));
    history.Current = 2;
    EXPECT_EQ(history.GetSQLTextOf(sqkInitial), QStringLiteral("DELETE FROM t"));
    history.SetSQLText(QStringLiteral("DELETE FROM u"));

    const QStringList names{"a.sqh", "b.SQH", "c.Sqh", "d.sql", "sqh"};
    const bool own[] = {true, true, true, false, false};
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(history.IsOwnFile(names[i]), own[i]) << names[i].toStdString();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("historia") + history.GetFileExt());
    history.SetName(QStringLiteral("Historia"));
    history.SaveToFile(file);
    TSQLTextHistory back;
    back.SetName(QStringLiteral("Historia"));
    back.LoadFromFile(file);
    ASSERT_EQ(back.SQLTextCollection()->Count(), 3);
    EXPECT_EQ(back.Current, 2);
    EXPECT_EQ(back.GetSQLText(), QStringLiteral("DELETE FROM u"));
}
