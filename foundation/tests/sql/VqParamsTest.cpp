#include "sql/SQLStatementExecutor.h"
#include "sql/VqParams.h"

#include "db/SqlConnection.h"
#include "db/SqlDataSet.h"
#include "support/DatabaseSuite.h"

#include <gtest/gtest.h>

namespace {

TDateTime fixedNow() { return EncodeDate(2024, 3, 5) + 0.5; }

struct NowScope {
    NowScope() { SetNowProvider(fixedNow); }
    ~NowScope() { SetNowProvider(nullptr); }
};

}   // namespace

TEST(VqParams, InputValueReadsByClassAndClearsOnNullOrBadText)
{
    TVqParamPersist p(QStringLiteral("n"), ftInteger);
    p.SetInputValue(QStringLiteral("12"));
    EXPECT_EQ(p.Value(), Variant(12));
    EXPECT_EQ(p.InputValue(), QStringLiteral("12"));
    for (const char *cleared : {"", "NULL", "null", "(NULL)", "(null)", "abc"}) {
        p.SetInputValue(QStringLiteral("7"));
        p.SetInputValue(QString::fromLatin1(cleared));
        EXPECT_EQ(p.InputValue(), QStringLiteral("(NULL)")) << cleared;
        EXPECT_EQ(p.DataType(), ftInteger);
    }

    TVqParamPersist f(QStringLiteral("f"), ftFloat);
    f.SetInputValue(QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(f.Value().ToDouble(), 1.5);
    f.SetInputValue(QStringLiteral("2,25"));
    EXPECT_DOUBLE_EQ(f.Value().ToDouble(), 2.25);

    TVqParamPersist d(QStringLiteral("d"), ftDate);
    d.SetInputValue(QStringLiteral("2024-02-29"));
    EXPECT_EQ(d.Value().Type(), varDate);
    EXPECT_EQ(d.GetSQLValueText(), QStringLiteral("'2024-02-29'"));
    d.SetInputValue(QStringLiteral("2024-02-30"));
    EXPECT_FALSE(d.Value().HasValue());

    // A text parameter keeps an empty text as a value.
    TVqParamPersist t(QStringLiteral("t"), ftString);
    t.SetInputValue(QString());
    EXPECT_EQ(t.InputValue(), QString());
    t.SetInputValue(QStringLiteral("NULL"));
    EXPECT_EQ(t.InputValue(), QStringLiteral("(NULL)"));
}

TEST(VqParams, SQLTextOfEmptyValuesByRule)
{
    NowScope now;
    struct Case {
        TFieldType type;
        TValueEmptyType rule;
        const char *expected;
    } cases[] = {
        {ftDate, svetCurrentDate, "CURRENT_DATE"},
        {ftDate, svetDefault, "CURRENT_DATE"},
        {ftDateTime, svetDefault, "NOW()"},
        {ftDateTime, svetCurrentDate, "NULL"},
        {ftTime, svetCurrentDateTime, "NOW()"},
        {ftString, svetDefault, "''"},
        {ftString, svetEmptyString, "''"},
        {ftInteger, svetEmptyString, "NULL"},
        {ftInteger, svetDefault, "0"},
        {ftFloat, svetZero, "0"},
        {ftInteger, svetCurrentYear, "YEAR(CURRENT_DATE)"},
        {ftSmallint, svetCurrentMonth, "MONTH(CURRENT_DATE)"},
        {ftString, svetCurrentYear, "NULL"},
        {ftString, svetNULL, "NULL"},
        {ftBoolean, svetDefault, "NULL"},
    };
    for (const Case &c : cases) {
        TVqParamPersist p(QStringLiteral("p"), c.type);
        p.IfSQLEmptyValue()->SetEmptyType(c.rule);
        EXPECT_EQ(p.GetSQLValueText(), QString::fromLatin1(c.expected))
            << FieldTypeName(c.type).toStdString() << " rule " << c.rule;
    }

    // The editor flavour gives values, not SQL texts.
    TVqParamPersist d(QStringLiteral("d"), ftDate);
    d.IfEditorEmptyValue()->SetEmptyType(svetCurrentDate);
    bool quoted = true;
    Variant v;
    ASSERT_TRUE(d.GetEffectiveValue(false, quoted, v));
    EXPECT_FALSE(quoted);
    EXPECT_DOUBLE_EQ(v.ToDateTime(), EncodeDate(2024, 3, 5));
    EXPECT_EQ(d.ValueEditor(), QStringLiteral("2024-03-05"));
}

TEST(VqParams, EmptyRuleNormalisesWithItsOwnValue)
{
    TVqParamPersist p(QStringLiteral("p"), ftInteger);
    TVqEmptyValues *rule = p.IfSQLEmptyValue();
    EXPECT_EQ(rule->EmptyType(), svetDefault);   // svetValue without a value
    rule->SetEmptyValue(QStringLiteral("5"));
    EXPECT_EQ(rule->EmptyType(), svetValue);
    EXPECT_EQ(p.GetSQLValueText(), QStringLiteral("5"));
    EXPECT_EQ(rule->Example(), QStringLiteral("5"));
    rule->SetEmptyValue(QString());
    EXPECT_EQ(rule->EmptyType(), svetDefault);

    TVqParamPersist copy(QStringLiteral("c"), ftInteger);
    rule->SetEmptyValue(QStringLiteral("9"));
    p.SetFilterName(QStringLiteral("F"));
    copy.Assign(&p);
    EXPECT_EQ(copy.IfSQLEmptyValue()->EmptyType(), svetValue);
    EXPECT_EQ(copy.GetSQLValueText(), QStringLiteral("9"));
    EXPECT_EQ(copy.FilterName(), QStringLiteral("F"));

    // A filter value wins over the parameter's own.
    copy.SetFilterValue(Variant(3));
    EXPECT_EQ(copy.GetSQLValueText(), QStringLiteral("3"));
    copy.SetFilterValue(Variant::Null());
    EXPECT_EQ(copy.GetSQLValueText(), QStringLiteral("9"));
}

TEST(VqParams, SubstitutionQuotesOnceAndEscapes)
{
    TParams params;
    auto text = std::make_unique<TVqParamPersist>(QStringLiteral("nazwa"), ftString);
    text->SetInputValue(QStringLiteral("O'Brien\\"));
    params.AddParam(std::move(text));
    auto number = std::make_unique<TVqParamPersist>(QStringLiteral("ile"), ftFloat);
    number->SetInputValue(QStringLiteral("2.5"));
    params.AddParam(std::move(number));

    const QString sql = SubstituteParams(
        QStringLiteral("SELECT * FROM t WHERE a = '#nazwa#' AND b = \"#NAZWA#\" AND c = #Nazwa# AND d > #ile#"),
        params);
    EXPECT_EQ(sql,
              QStringLiteral("SELECT * FROM t WHERE a = 'O\\'Brien\\\\' AND b = 'O\\'Brien\\\\' AND "
                             "c = 'O\\'Brien\\\\' AND d >           2.500000"));

    // A plain parameter goes through a temporary one of the same name.
    TParam plain(QStringLiteral("kod"), ftInteger);
    plain.SetValue(Variant(17));
    EXPECT_EQ(SubstituteParam(QStringLiteral("x = #kod#"), plain), QStringLiteral("x = 17"));
    TParam empty(QStringLiteral("kod"), ftDate);
    EXPECT_EQ(SubstituteParam(QStringLiteral("x = '#kod#'"), empty), QStringLiteral("x = CURRENT_DATE"));

    // Copies of a list keep the parameters' own class.
    TParams copy(params);
    EXPECT_NE(dynamic_cast<TVqParamPersist *>(&copy[0]), nullptr);
}

TEST(SQLTextCollection, ParseScriptKeepsKindsAndDisplayNames)
{
    TSQLTextCollection statements;
    statements.ParseScript(QStringLiteral("SELECT 1;\r\nUPDATE t SET a = ';' ;\n\nDELETE FROM t ;  \r\n"));
    ASSERT_EQ(statements.Count(), 3);
    EXPECT_EQ(statements.GetItem(0)->SQLType(), sqlQuery);
    EXPECT_EQ(statements.GetItem(1)->GetText(), QStringLiteral("UPDATE t SET a = ';'"));
    EXPECT_NE(statements.GetItem(1)->SQLType(), sqlQuery);
    EXPECT_EQ(statements.GetItem(2)->GetDisplayName(), QStringLiteral("DELETE FROM t"));
    TSQLTextItem *whole = statements.AddWhole(QString());
    EXPECT_EQ(whole->GetDisplayName(), QStringLiteral("SQL3"));
}

class StatementExecutor : public DatabaseSuite {
protected:
    void SetUp() override
    {
        conn.SetParams(ConnectionParams());
        conn.Open();
        conn.ExecuteDirect(QStringLiteral("DROP TABLE IF EXISTS t_exec"));
        conn.ExecuteDirect(QStringLiteral("CREATE TABLE t_exec (id INT PRIMARY KEY, nazwa VARCHAR(40))"));
        conn.ExecuteDirect(QStringLiteral("INSERT INTO t_exec VALUES (1,'a'),(2,'b'),(3,'c'),(4,'d')"));
        target.SetSQLConnection(&conn);
    }

    QString value(const QString &sql)
    {
        auto r = conn.ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }

    TSQLConnection conn;
    TSQLDataSet target;
};

TEST_F(StatementExecutor, RunsTheCommandsOfAScriptAndAnswersTheLast)
{
    TParams subst;
    auto name = std::make_unique<TVqParamPersist>(QStringLiteral("nazwa"), ftString);
    name->SetInputValue(QStringLiteral("x\\"));
    subst.AddParam(std::move(name));
    TParams exec;
    exec.CreateParam(ftInteger, QStringLiteral("od")).SetValue(Variant(2));

    const int result =
        ExecuteSQLScript(&target,
                         QStringLiteral("SELECT * FROM t_exec;\nUPDATE t_exec SET nazwa = '#nazwa#' WHERE id = 1;\n"
                                        "DELETE FROM t_exec WHERE id > :od;"),
                         &subst, &exec);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(value(QStringLiteral("SELECT nazwa FROM t_exec WHERE id = 1")), QStringLiteral("x\\"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM t_exec")), QStringLiteral("2"));

    EXPECT_EQ(ExecuteSQLScript(&target, QStringLiteral("SELECT 1"), nullptr, nullptr), -1);
    EXPECT_EQ(ExecuteSQLScript(nullptr, QStringLiteral("DELETE FROM t_exec"), nullptr, nullptr), -1);
}

TEST_F(StatementExecutor, AFailingStatementStopsTheScript)
{
    TSQLStatementExecutor executor;
    EXPECT_THROW(executor.Execute(&target,
                                  QStringLiteral("DELETE FROM t_exec WHERE id = 1;\n"
                                                 "UPDATE t_brak SET a = 1;\n"
                                                 "DELETE FROM t_exec")),
                 Exception);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM t_exec")), QStringLiteral("3"));
    EXPECT_EQ(executor.CurrentStatement(), QStringLiteral("UPDATE t_brak SET a = 1"));
}
