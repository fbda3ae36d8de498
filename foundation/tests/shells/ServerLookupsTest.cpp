#include "support/WorkFixture.h"
#include "db/ClientDataSet.h"
#include "shells/PersistentDataSetShell.h"
#include "shells/ServerLookups.h"

namespace {

// A position shell: the goods key brings the goods' name and price.
class PositionShell : public TPersistentDataSetShell {
public:
    bool proceed = true;
    int after = 0;
    QStringList hooks;
    void BeforeServerLookup(TField *field, TSetFieldsFromServer *def, bool &go, TDataSet *&lookup) override
    {
        if (def)
            def->TableName = QStringLiteral("TowrNg");
        hooks << QStringLiteral("before %1 %2 %3 %4")
                     .arg(field->FieldName())
                     .arg(def ? 1 : 0)
                     .arg(go ? 1 : 0)
                     .arg(lookup ? 1 : 0);
        go = go && proceed;
    }
    void AfterServerLookup(TField *, TDataSet *lookup, TDataSet *target) override
    {
        ++after;
        hooks << QStringLiteral("after %1 %2").arg(lookup ? 1 : 0).arg(target == GetDataSet() ? 1 : 0);
    }
};

class ServerLookups : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        conn->ExecuteDirect(QStringLiteral("DROP TABLE IF EXISTS TowrNg"));
        conn->ExecuteDirect(QStringLiteral(
            "CREATE TABLE TowrNg (GUID VARCHAR(38) PRIMARY KEY, nazwa VARCHAR(60), cena DECIMAL(12,2))"));
        conn->ExecuteDirect(
            QStringLiteral("INSERT INTO TowrNg VALUES ('{T1}', 'Śruba', 1.25), ('{T2''\\\\}', 'Nakrętka', 0.40)"));
        pos.FieldDefs().Add(QStringLiteral("IdnTowr"), ftString, 38);
        pos.FieldDefs().Add(QStringLiteral("Nazwa"), ftString, 60);
        pos.FieldDefs().Add(QStringLiteral("Cena"), ftFloat);
        pos.CreateDataSet();
        pos.AppendRecord({Variant(QStringLiteral("{T1}")), Variant(), Variant()});
        shell.SetDataSet(&pos);
        shell.ServerLookups()->SetLookupDef(QStringLiteral("IdnTowr"), QString(), QStringLiteral("nazwa;cena"),
                                            QStringLiteral("Nazwa;Cena"), QStringLiteral("GUID"));
    }

    TClientDataSet pos;
    PositionShell shell;
};

}   // namespace

TEST_F(ServerLookups, TheWatchedFieldBringsTheRowOfItsKey)
{
    TField *key = pos.FieldByName(QStringLiteral("IdnTowr"));
    shell.ServerLookupField(key);
    EXPECT_EQ(pos.State(), dsEdit);
    EXPECT_EQ(pos.FieldByName(QStringLiteral("Nazwa"))->AsString(), QStringLiteral("Śruba"));
    EXPECT_DOUBLE_EQ(pos.FieldByName(QStringLiteral("Cena"))->AsFloat(), 1.25);
    EXPECT_EQ(shell.after, 1);

    // A key holding a quote and a final backslash reaches its own row.
    key->SetAsString(QStringLiteral("{T2'\\}"));
    shell.ServerLookupField(key);
    EXPECT_EQ(pos.FieldByName(QStringLiteral("Nazwa"))->AsString(), QStringLiteral("Nakrętka"));

    // A key the server does not know leaves the record as it was.
    key->SetAsString(QStringLiteral("{BRAK}"));
    shell.ServerLookupField(key);
    EXPECT_EQ(pos.FieldByName(QStringLiteral("Nazwa"))->AsString(), QStringLiteral("Nakrętka"));
}

TEST_F(ServerLookups, TheGeneratedStatement)
{
    TSetFieldsFromServer *def = shell.ServerLookups()->FindLookup(QStringLiteral("IdnTowr"));
    def->TableName = QStringLiteral("TowrNg");
    def->TableAlias = QStringLiteral("t");
    def->KeyValue = Variant(QStringLiteral("{T2'\\}"));
    EXPECT_EQ(def->BuildSQL(), QStringLiteral("SELECT * FROM  TowrNg WHERE t.GUID='{T2\\'\\\\}' "));
    def->KeyValue = Variant(7);
    EXPECT_EQ(def->BuildSQL(), QStringLiteral("SELECT * FROM  TowrNg WHERE t.GUID=7 "));
    def->SQL = QStringLiteral("SELECT nazwa, cena, GUID FROM TowrNg");
    EXPECT_EQ(def->BuildSQL(), def->SQL);

    // The statement the lookup opens.
    def->TableAlias.clear();
    def->SQL.clear();
    Trace.clear();
    shell.ServerLookupField(pos.FieldByName(QStringLiteral("IdnTowr")));
    EXPECT_EQ(traced(QStringLiteral("SELECT * FROM  TowrNg WHERE GUID='{T1}' ")), 1) << Trace.join(u'\n').toStdString();
}

TEST_F(ServerLookups, WithoutTheRunFlagBothHooksStillRun)
{
    shell.ServerLookupField(pos.FieldByName(QStringLiteral("IdnTowr")), false);
    EXPECT_EQ(shell.hooks, (QStringList{QStringLiteral("before IdnTowr 0 0 0"), QStringLiteral("after 0 1")}));
    EXPECT_TRUE(pos.FieldByName(QStringLiteral("Nazwa"))->IsNull());
    shell.hooks.clear();
    shell.ServerLookupField(pos.FieldByName(QStringLiteral("Nazwa")));   // no lookup defined for it
    EXPECT_EQ(shell.hooks, (QStringList{QStringLiteral("before Nazwa 0 0 0"), QStringLiteral("after 0 1")}));
}

TEST_F(ServerLookups, ACancelledLookupStillCallsTheAfterHook)
{
    shell.proceed = false;
    shell.ServerLookupField(pos.FieldByName(QStringLiteral("IdnTowr")));
    EXPECT_TRUE(pos.FieldByName(QStringLiteral("Nazwa"))->IsNull());
    EXPECT_EQ(shell.after, 1);
}

TEST_F(ServerLookups, ListsOfDifferentLengthsCopyNothing)
{
    shell.ServerLookups()->FindLookup(QStringLiteral("idntowr"))->TargetFields = QStringLiteral("Nazwa");
    shell.ServerLookupField(pos.FieldByName(QStringLiteral("IdnTowr")));
    EXPECT_TRUE(pos.FieldByName(QStringLiteral("Nazwa"))->IsNull());
    EXPECT_EQ(shell.ServerLookups()->Count(), 1);
}
