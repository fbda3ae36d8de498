#include "shells/PersistentDataSetShell.h"

#include "ClientDataSet.h"
#include "SqlDataSet.h"

#include <gtest/gtest.h>

namespace {

struct DataSetShell : ::testing::Test {
    void SetUp() override
    {
        ds.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
        ds.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 20);
        ds.CreateDataSet();
        ds.AppendRecord({Variant(QStringLiteral("{A}")), Variant(1), Variant(QStringLiteral("Alfa"))});
        ds.AppendRecord({Variant(QStringLiteral("{B}")), Variant(2), Variant(QStringLiteral("Beta"))});
        shell.SetDataSet(&ds);
    }
    TClientDataSet ds;
    TPersistentDataSetShell shell;
};

} // namespace

TEST_F(DataSetShell, RecordOperationsFollowOptions)
{
    shell.Options = TPersistentDataSetShell::soInsert;
    shell.First();
    shell.Edit();
    EXPECT_EQ(ds.State(), dsBrowse);
    shell.Options = TPersistentDataSetShell::soEdit;
    shell.Append();
    EXPECT_EQ(ds.State(), dsBrowse);
    shell.Options = 3;
    EXPECT_FALSE(shell.DeleteRecord());
    EXPECT_EQ(ds.RecordCount(), 2);
    shell.Options = TPersistentDataSetShell::soDelete;
    EXPECT_TRUE(shell.DeleteRecord());
    EXPECT_EQ(ds.RecordCount(), 1);
}

TEST_F(DataSetShell, KeysAndConditions)
{
    EXPECT_TRUE(shell.GetKeyValue().IsNull());
    shell.First();
    shell.KeyFieldName = QStringLiteral("GUID;ID");
    const Variant key = shell.GetKeyValue();
    ASSERT_TRUE(key.IsArray());
    EXPECT_EQ(key.ArrayCount(), 2);
    EXPECT_EQ(key[key.ArrayLow() + 1], Variant(1));
    EXPECT_FALSE(shell.IsSingleKey());
    shell.KeyFieldName = QStringLiteral("ID");
    shell.TableAlias = QStringLiteral("Z");
    shell.KeyKind = 1;
    EXPECT_EQ(shell.BuildKeyCondition(Variant()), QStringLiteral("Z.ID>=1"));
    shell.KeyKind = 0;
    EXPECT_EQ(shell.BuildKeyCondition(Variant(QStringLiteral("x'\\"))), QStringLiteral("Z.ID='x\\'\\\\'"));
    EXPECT_TRUE(shell.LocateKey(Variant(2)));
    EXPECT_EQ(shell.GetKeyValueText(), QStringLiteral("2"));
}

TEST_F(DataSetShell, AppendCopyExceptAlsoSkipsANameAtTheListEnd)
{
    shell.Options = 3 | TPersistentDataSetShell::soAppendCopy;
    shell.First();
    shell.AppendCopyExcept(QStringLiteral("GUID"));
    EXPECT_EQ(ds.State(), dsInsert);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("GUID"))->IsNull());
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("ID"))->IsNull());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAZWA"))->AsString(), QStringLiteral("Alfa"));
}

TEST_F(DataSetShell, BookmarksAndAFreedDataset)
{
    shell.Last();
    const QString mark = shell.SaveBookmark(true);
    EXPECT_TRUE(ds.ControlsDisabled());
    EXPECT_FALSE(ds.AutoCalcFields());
    shell.First();
    EXPECT_TRUE(shell.RestoreBookmark());
    EXPECT_FALSE(ds.ControlsDisabled());
    EXPECT_TRUE(ds.AutoCalcFields());
    EXPECT_EQ(ds.RecNo(), 2);

    auto *other = new TClientDataSet;
    shell.SetDataSet(other);
    delete other;
    EXPECT_FALSE(shell.HasDataSet());
    shell.First();
    EXPECT_TRUE(shell.Eof());
    EXPECT_FALSE(shell.DeleteRecord());
}

TEST(PersistentDataSetShell, OpenSQLFailureIsKeptOrRaised)
{
    TSQLDataSet sqlDataSet;   // no connection: opening fails
    TPersistentDataSetShell shell;
    shell.SetDataSet(&sqlDataSet);
    shell.SetSQLDataSet(&sqlDataSet);
    EXPECT_NO_THROW(shell.OpenSQL(QStringLiteral("SELECT 1")));
    EXPECT_FALSE(shell.LastErrorMessage.isEmpty());
    EXPECT_NE(shell.LastErrorCode, 0);
    shell.SuppressOpenErrors = false;
    EXPECT_THROW(shell.OpenSQL(QStringLiteral("SELECT 2")), Exception);
}

TEST(PersistentDataSetShell, TableNameOfTheStatement)
{
    TPersistentDataSetShell shell;
    shell.SetDefaultSQL(QStringLiteral("SELECT Z.* FROM firma.zelto Z WHERE Z.id = 1"));
    QString name;
    shell.GetTableName(name);
    EXPECT_EQ(name, QStringLiteral("firma.zelto"));
    shell.GetTableNameOf(QStringLiteral("select * from opng o"), name);
    EXPECT_EQ(name, QStringLiteral("opng"));
    shell.RefreshWithDetails();   // nothing without a dataset
}
