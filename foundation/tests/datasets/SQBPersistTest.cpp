/*
 * Checks a statement object that holds SQL texts, properties, two parameter lists and field
 * definitions, and that can be written to one text and read back. The main test fills each part,
 * stores it with GetStoredText, loads it into a fresh object with SetStoredText and compares the
 * two. The others cover when a changed text notifies the statement, what Reset prepares, how
 * parameters tied to filters are counted, and how a number outside its enumeration is refused both
 * in a stored text and when set directly.
 */
#include "datasets/SQBPersist.h"

#include "datasets/FieldDefsCollection.h"
#include "core/Exceptions.h"

namespace {

// A statement that counts the notices of its texts' changes.
class TCountingSQB : public TSQBPersist {
public:
    using TSQBPersist::TSQBPersist;
    // The notice has to come from the statement's own properties object; the override only counts
    // it.
    void PropertiesChanged(QObject *sender) override
    {
        ++Changes;
        EXPECT_EQ(sender, Properties());
    }
    int Changes = 0;
};

// Adds a parameter to the list and returns it, so a caller can set more on it, as the test of the
// coded numbers does. The value is read as UTF-8 and may hold Polish letters; name and filter are
// read as Latin-1. An empty filter makes a plain parameter.
TSQBParamPersist *addParam(TSQBParams *params, const char *name, TFieldEnums::TFieldType type, const char *value,
                           const char *filter = "")
{
    TSQBParamPersist *p = params->AddParam();
    p->SetParamName(QString::fromLatin1(name));
    p->SetDataTypeProp(type);
    p->SetParamValue(QString::fromUtf8(value));
    p->SetFilterName(QString::fromLatin1(filter));
    p->DisplayLabel = QString::fromLatin1(name);
    return p;
}

}   // namespace

TEST(SQBPersist, OnlyATextThatDiffersNotifiesTheStatement)
{
    TCountingSQB q;
    TSQBInfo *info = q.Properties();
    // changes is the running total, not the count for one step, so the rows depend on their order.
    // An added empty last line counts as a difference, taking the total from 1 to 2. A kind that
    // is none of the named ones replaces the main text.
    const struct {
        const char *name;
        QStringList lines;
        int kind;
        int changes;   // after the step
    } steps[] = {
        {"new text", {"SELECT *", "FROM IReg"}, sqkMain, 1},
        {"same text", {"SELECT *", "FROM IReg"}, sqkMain, 1},
        {"extra empty last line", {"SELECT *", "FROM IReg", ""}, sqkMain, 2},
        {"initial script", {"SET @a = 1"}, sqkInitial, 3},
        {"same initial script", {"SET @a = 1"}, sqkInitial, 3},
        {"final script", {"DROP TEMPORARY TABLE t"}, sqkFinal, 4},
        {"kind 5 is the main text", {"SELECT 1"}, 5, 5},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        q.SetSQLOf(s.lines, s.kind);
        EXPECT_EQ(q.Changes, s.changes);
        EXPECT_EQ(q.GetSQLOf(s.kind), s.lines);
    }
    EXPECT_EQ(q.GetSQLText(), QStringLiteral("SELECT 1"));
    EXPECT_EQ(info->SQLInitText(), QStringLiteral("SET @a = 1"));
    EXPECT_EQ(q.GetSQLTextOf(sqkFinal), QStringLiteral("DROP TEMPORARY TABLE t"));
    // The text setters replace without a notice; the class's own compares.
    q.SetSQLText(QStringLiteral("SELECT 2"));
    info->SetSQLInitText(QStringLiteral("SET @b = 2\r\nSET @c = 3"));
    EXPECT_EQ(q.Changes, 5);
    EXPECT_EQ(info->GetSQLInit(), (QStringList{"SET @b = 2", "SET @c = 3"}));
    // Compared with the text set silently above, so the equal SELECT 2 gives no notice and SELECT
    // 3 raises the count to 6.
    info->SetSQLTextChanged(QStringLiteral("SELECT 2"));
    EXPECT_EQ(q.Changes, 5);
    info->SetSQLTextChanged(QStringLiteral("SELECT 3"));
    EXPECT_EQ(q.Changes, 6);
}

TEST(SQBPersist, ResetPreparesANewStatement)
{
    TSQBInfo info;
    EXPECT_EQ(info.SQBType, sqtQuery);
    EXPECT_TRUE(info.View_Header);
    EXPECT_FALSE(info.UseFilters);
    info.Title = QStringLiteral("Stary");
    info.SQBReadOnly = true;
    info.View_Footer = true;
    info.View_Header = false;
    info.SetSQLLines({"SELECT 1"});
    // Reset does more than clear: UseFilters is false in a new object and becomes true here,
    // View_Header returns to true, and the object gets a fresh InternalId, which differs from one
    // reset to the next.
    info.Reset();
    EXPECT_TRUE(info.Title.isEmpty());
    EXPECT_EQ(info.InternalId.size(), 38);
    EXPECT_FALSE(info.SQBReadOnly);
    EXPECT_TRUE(info.UseFilters && info.ShowFilters && info.ShowParams && info.UseDefaultDataBase);
    EXPECT_FALSE(info.View_Footer);
    EXPECT_TRUE(info.View_Header);
    EXPECT_TRUE(info.GetSQL().isEmpty());
    TSQBInfo other;
    other.Reset();
    EXPECT_NE(other.InternalId, info.InternalId);
}

TEST(SQBPersist, ParametersFromFiltersAreCountedApart)
{
    TSQBParams params;
    addParam(&params, "od", TFieldEnums::ftDate, "2024-01-01");
    addParam(&params, "kontrah", TFieldEnums::ftString, "", "Kontrahent");
    addParam(&params, "ile", TFieldEnums::ftInteger, "5");
    EXPECT_EQ(params.FilterParamCount(), 1);
    EXPECT_EQ(params.PlainParamCount(), 2);
    TParams plain;
    // All three parameters are copied in their order, the one tied to a filter included. The value
    // was given as the text "5" and comes out as a number, following the parameter's type.
    params.ToParams(plain);
    ASSERT_EQ(plain.Count(), 3);
    EXPECT_EQ(plain[2].Name(), QStringLiteral("ile"));
    EXPECT_EQ(plain[2].Value(), Variant(5));
}

TEST(SQBPersist, TheStoredTextReadsBackWhole)
{
    TSQBPersist q;
    q.SetName(QStringLiteral("Faktury"));
    // Reset comes first, since it would wipe the title and texts set below; it also gives the
    // InternalId compared after reading back.
    q.Properties()->Reset();
    q.Properties()->Title = QStringLiteral("Faktury sprzedaży");
    q.Properties()->SQBType = sqtExecute;
    q.Properties()->View_Footer = true;
    q.SetSQL({"SELECT * FROM opng", "WHERE data >= :od AND nazwa LIKE '#nazwa#'"});
    q.Properties()->SetSQLInit({"SET @x = 1"});
    addParam(q.Params(), "od", TFieldEnums::ftDate, "2024-01-01");
    // The & and the angle brackets would break the stored markup unless they are escaped, and the
    // Polish letters would show a wrong encoding.
    addParam(q.ParamsHash(), "nazwa", TFieldEnums::ftString, "Łódź & <Spółka>", "Kontrahent");
    q.FieldDefsCollection()->Add()->SetFieldName(QStringLiteral("nazwa"));

    QString text;
    q.GetStoredText(text);
    EXPECT_TRUE(text.contains(QStringLiteral("<SQBType>sqtExecute</SQBType>"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("View_Header")));   // it holds its default
    EXPECT_TRUE(text.contains(QStringLiteral("View_Footer")));

    TSQBPersist back;
    // View_Header was left out of the text, so its true value below comes from the new object's
    // default. Changing that default would change the meaning of texts already stored.
    back.SetStoredText(text);
    const TSQBInfo *p = back.Properties();
    EXPECT_EQ(p->Title, QStringLiteral("Faktury sprzedaży"));
    EXPECT_EQ(p->SQBType, sqtExecute);
    EXPECT_TRUE(p->View_Header);
    EXPECT_TRUE(p->View_Footer);
    EXPECT_EQ(p->InternalId, q.Properties()->InternalId);
    EXPECT_EQ(back.GetSQL(), q.GetSQL());
    EXPECT_EQ(back.GetSQLOf(sqkInitial), QStringList{"SET @x = 1"});
    // The two lists must not mix: od belongs to the bound :od, and nazwa to the macro #nazwa#.
    ASSERT_EQ(back.Params()->Count(), 1);
    EXPECT_EQ(back.Params()->GetItem(0)->ParamName(), QStringLiteral("od"));
    EXPECT_EQ(back.Params()->GetItem(0)->DataTypeProp(), TFieldEnums::ftDate);
    ASSERT_EQ(back.ParamsHash()->Count(), 1);
    const TSQBParamPersist *hash = back.ParamsHash()->GetItem(0);
    EXPECT_EQ(hash->ParamValue(), QStringLiteral("Łódź & <Spółka>"));
    EXPECT_EQ(hash->FilterName(), QStringLiteral("Kontrahent"));
    EXPECT_EQ(hash->DisplayLabel, QStringLiteral("nazwa"));
    ASSERT_EQ(back.FieldDefsCollection()->Count(), 1);

    // Assign copies the four parts.
    TSQBPersist copy;
    copy.Assign(&back);
    EXPECT_EQ(copy.GetSQLText(), back.GetSQLText());
    EXPECT_EQ(copy.ParamsHash()->GetItem(0)->ParamValue(), hash->ParamValue());
    EXPECT_EQ(copy.FieldDefsCollection()->Count(), 1);
}

TEST(SQBPersist, CodedNumbersOutsideTheirRulesAreRefused)
{
    TSQBPersist q;
    addParam(q.Params(), "od", TFieldEnums::ftDate, "2024-01-01")->IfSQLEmptyValue()->SetEmptyType(svetZero);
    addParam(q.Params(), "do", TFieldEnums::ftDate, "2024-12-31");
    QString text;
    q.GetStoredText(text);
    const QString stored = QStringLiteral("<EmptyType>%1</EmptyType>").arg(int(svetZero));
    // Both fragments must be present, because replacing one that is missing would change nothing
    // and a case would then read the undamaged text.
    ASSERT_TRUE(text.contains(stored) && text.contains(QStringLiteral("<Name>od</Name>"))) << text.toStdString();
    struct Case {
        const char *name;
        QString from, to;
        // The number of parameters that survive reading: 2 when the number is accepted, 0 when the
        // first parameter is refused and the sound second one is lost with it.
        int params;
    };
    const Case cases[] = {
        {"the last rule", stored, QStringLiteral("<EmptyType>8</EmptyType>"), 2},
        {"past the last rule", stored, QStringLiteral("<EmptyType>9</EmptyType>"), 0},
        {"far past it", stored, QStringLiteral("<EmptyType>20</EmptyType>"), 0},
        {"below the first", stored, QStringLiteral("<EmptyType>-1</EmptyType>"), 0},
        {"no bound", QStringLiteral("<Name>od</Name>"),
         QStringLiteral("<Name>od</Name><FilterValueKind>2</FilterValueKind>"), 0},
        {"no parameter type", QStringLiteral("<Name>od</Name>"), QStringLiteral("<Name>od</Name><ParamType>7</ParamType>"),
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A parameter that cannot be read ends the parameters, as any broken
        // item of a stored list does; no rule outside the enumeration is kept.
        TSQBPersist back;
        // The replacement works on a copy, so each case starts from the same undamaged text.
        back.SetStoredText(QString(text).replace(c.from, c.to));
        ASSERT_EQ(back.Params()->Count(), c.params);
        // Only the row with 8 keeps its parameters, and there 8 has to read as svetNULL, the last
        // rule.
        if (c.params) {
            EXPECT_EQ(back.Params()->GetItem(0)->IfSQLEmptyValue()->EmptyType(), svetNULL);
        }
    }
    // Set directly, the number is refused with the property named.
    TEmptyValuesSQL *rule = q.Params()->GetItem(0)->IfSQLEmptyValue();
    // The error has to come before anything is stored: after the refused 21 the rule still holds
    // svetZero.
    try {
        rule->SetEmptyTypeInt(21);
        ADD_FAILURE() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nieprawidłowa wartość właściwości EmptyType: 21"));
    }
    EXPECT_EQ(rule->EmptyType(), svetZero);
}
