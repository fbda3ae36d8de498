// A shell described by data: made by its class name from the registry, it
// opens its statement and is known by the described class name where a class
// name is a key (the remembered record, the rights texts).

#include "support/WorkFixture.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "shells/DescribedShell.h"

#include "core/Exceptions.h"

#include <memory>

namespace {

// Rebuilds the slownik table and registers TShellSlownik again before each test, so a test may
// overwrite the description without changing what the next one starts from. The dataset is a
// fixture member and the shells are locals of the test bodies, so a shell is destroyed while its
// dataset still exists.
class DescribedShell : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        conn->ExecuteDirect(QStringLiteral("DROP TABLE IF EXISTS slownik"));
        conn->ExecuteDirect(QStringLiteral("CREATE TABLE slownik (idn INT PRIMARY KEY, nazwa VARCHAR(40))"));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO slownik VALUES (1, 'Alfa'), (2, 'Beta')"));
        cds.SetSQLConnection(conn.get());
        // The parts must agree with each other: the statement gives its table the alias S,
        // repeated in TableAlias, and produces the Checked column named by CheckFieldName. Sorting
        // by the key idn makes Alfa the first row.
        RegisterShellDescription({.ClassName = QStringLiteral("TShellSlownik"),
                                  .ObjectName = QStringLiteral("ShellSlownik"),
                                  .Statement = QStringLiteral("SELECT '0' AS Checked, S.* FROM slownik S ORDER BY idn"),
                                  .TableAlias = QStringLiteral("S"),
                                  .KeyFieldName = QStringLiteral("idn"),
                                  .RightsKey = QStringLiteral("Slownik.Edycja"),
                                  .CheckFieldName = QStringLiteral("Checked"),
                                  .PlaceNumber = 77});
    }
    TJSQLClientDataSet cds;
};

}   // namespace

TEST_F(DescribedShell, OpensItsStatementUnderItsDescribedNames)
{
    std::unique_ptr<TDescribedShell> shell(CreateDescribedShell(QStringLiteral("TShellSlownik"), nullptr, &cds));
    EXPECT_EQ(ShellClassName(shell.get()), QStringLiteral("TShellSlownik"));
    // An object that is not a described shell answers with its own class name.
    EXPECT_EQ(ShellClassName(&cds), QStringLiteral("TJSQLClientDataSet"));
    EXPECT_EQ(shell->objectName(), QStringLiteral("ShellSlownik"));
    EXPECT_EQ(shell->TableAlias, QStringLiteral("S"));
    EXPECT_EQ(shell->KeyFieldName, QStringLiteral("idn"));
    EXPECT_EQ(shell->RightsKey, QStringLiteral("Slownik.Edycja"));
    EXPECT_EQ(shell->CheckFieldName, QStringLiteral("Checked"));
    EXPECT_EQ(shell->PlaceNumber, 77);

    // An opening error may end up as text in LastErrorMessage instead of an exception. The message
    // is therefore asserted before the row count, so that a broken statement shows its error text
    // and not just a wrong number.
    shell->RefreshCycle(false);
    ASSERT_TRUE(shell->LastErrorMessage.isEmpty()) << shell->LastErrorMessage.toStdString();
    ASSERT_EQ(cds.RecordCount(), 2);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("Alfa"));
}

TEST_F(DescribedShell, AnUnknownNameIsRefusedAndARegisteredNameReplaced)
{
    // Looking a name up and making a shell from it fail differently: the lookup answers null, the
    // making throws.
    EXPECT_EQ(FindShellDescription(QStringLiteral("TShellNieznana")), nullptr);
    EXPECT_THROW(CreateDescribedShell(QStringLiteral("TShellNieznana"), nullptr, &cds), EListError);

    // Registering a used name again takes the place of the earlier description without an error.
    // The earlier statement gave two rows, this one keeps only idn 2, so a count of 1 with Beta
    // shows which was opened.
    RegisterShellDescription({.ClassName = QStringLiteral("TShellSlownik"),
                              .ObjectName = QStringLiteral("ShellSlownik"),
                              .Statement = QStringLiteral("SELECT * FROM slownik WHERE idn = 2")});
    std::unique_ptr<TDescribedShell> shell(CreateDescribedShell(QStringLiteral("TShellSlownik"), nullptr, &cds));
    shell->RefreshCycle(false);
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("Beta"));
}

TEST_F(DescribedShell, AShellDescribedOverABaseIsMadeByTheBasesMaker)
{
    // The maker appends to BaseSQL, so the constructor must already have put the statement there:
    // SELECT * FROM slownik S becomes SELECT * FROM slownik S WHERE S.idn = 2, which leaves the
    // single row Beta.
    RegisterShellBase(QStringLiteral("TShellZWarunkiem"), [](const TShellDescription &description, TComponent *owner) {
        auto *shell = new TDescribedShellOver<TClientDataSetBrowseShell>(description, owner);
        shell->BaseSQL += QStringLiteral(" WHERE ") + description.Condition;
        return static_cast<TClientDataSetBrowseShell *>(shell);
    });
    RegisterShellDescription({.ClassName = QStringLiteral("TShellSlownikBeta"),
                              .ObjectName = QStringLiteral("ShellSlownikBeta"),
                              .Statement = QStringLiteral("SELECT * FROM slownik S"),
                              .TableAlias = QStringLiteral("S"),
                              .KeyFieldName = QStringLiteral("idn"),
                              .Condition = QStringLiteral("S.idn = 2"),
                              .BaseClassName = QStringLiteral("TShellZWarunkiem")});
    std::unique_ptr<TClientDataSetBrowseShell> shell(CreateShell(QStringLiteral("TShellSlownikBeta"), nullptr, &cds));
    EXPECT_EQ(ShellClassName(shell.get()), QStringLiteral("TShellSlownikBeta"));
    EXPECT_EQ(shell->objectName(), QStringLiteral("ShellSlownikBeta"));
    EXPECT_EQ(shell->KeyFieldName, QStringLiteral("idn"));
    shell->RefreshCycle(false);
    ASSERT_TRUE(shell->LastErrorMessage.isEmpty()) << shell->LastErrorMessage.toStdString();
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("Beta"));
    // Frees the shell before the same cds is handed to further calls.
    shell.reset();

    // A plain description is made by CreateShell too; a described base is
    // only made through its maker, as the class its caller expects.
    EXPECT_NE(dynamic_cast<TDescribedShell *>(MakeShell(QStringLiteral("TShellSlownik")).get()), nullptr);
    EXPECT_THROW(CreateDescribedShell(QStringLiteral("TShellSlownikBeta"), nullptr, &cds), EListError);
    EXPECT_THROW(MakeShell<TDescribedShell>(QStringLiteral("TShellSlownikBeta")), EListError);
    // The base name is looked up when a shell is made, not when the description is registered:
    // this registration passes and the throw comes from CreateShell.
    RegisterShellDescription({.ClassName = QStringLiteral("TShellBezBazy"),
                              .BaseClassName = QStringLiteral("TShellNieznanaBaza")});
    EXPECT_THROW(CreateShell(QStringLiteral("TShellBezBazy"), nullptr, &cds), EListError);
}
