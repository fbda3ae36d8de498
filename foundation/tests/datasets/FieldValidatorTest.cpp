/*
 * Checks field validation from single rules up to whole records. The plain tests call
 * ValidationCheck and BuildExpression directly, while the fixture tests attach a TFieldValidator
 * to a TJClientDataSet and watch which edits, posts and messages result. Those that use the
 * fixture's dataset first store their rules with ruleSet(), then call open() and fill the record
 * with set(). Dialogs go to services.Screen, which logs the calls and takes its replies from
 * Answers. The validation switch is shared state, turned on before each fixture test and off after
 * it.
 */
#include "support/WorkFixture.h"
#include "datasets/FieldValidator.h"
#include "datasets/JClientDataSet.h"
#include "db/ClientDataSet.h"
#include "settings/FieldValidationSwitch.h"

namespace {

// One record of the kinds the checks read.
struct Record {
    // Append leaves the record in insert state, so a test can assign its fields again and again
    // without calling Edit or posting.
    Record()
    {
        ds.FieldDefs().Add(QStringLiteral("Kod"), ftString, 20);
        ds.FieldDefs().Add(QStringLiteral("Ilosc"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("Cena"), ftFloat);
        ds.FieldDefs().Add(QStringLiteral("Data"), ftDate);
        ds.CreateDataSet();
        ds.Append();
    }
    TField *field(const char *name) { return ds.FieldByName(QString::fromLatin1(name)); }
    TClientDataSet ds;
};

}   // namespace

TEST(FieldValidatorChecks, RuleTypesAgainstFieldValues)
{
    Record r;
    // The rule value is always text and is read according to the field's type. That is why 10 is
    // greater than "9": compared as texts, "10" would sort before "9" and the case would fail.
    struct Case {
        const char *name, *type, *field;
        Variant value;
        const char *rule;
        bool passes;
    } cases[] = {
        {"length in list 3|5: 4 fails", "LENGTH_EQ", "Kod", Variant(QStringLiteral("abcd")), "3|5", false},
        {"length in list 3|5: 3", "LENGTH_EQ", "Kod", Variant(QStringLiteral("abc")), "3|5", true},
        {"length in list 3;5: 5", "LENGTH_EQ", "Kod", Variant(QStringLiteral("abcde")), "3;5", true},
        // LENGTH_MAX passes texts at least that long, LENGTH_MIN at most.
        {"max 4 passes 4", "LENGTH_MAX", "Kod", Variant(QStringLiteral("abcd")), "4", true},
        {"max 4 passes 6", "LENGTH_MAX", "Kod", Variant(QStringLiteral("abcdef")), "4", true},
        {"max 4 fails 3", "LENGTH_MAX", "Kod", Variant(QStringLiteral("abc")), "4", false},
        {"min 4 fails 6", "LENGTH_MIN", "Kod", Variant(QStringLiteral("abcdef")), "4", false},
        {"min 4 passes 3", "LENGTH_MIN", "Kod", Variant(QStringLiteral("abc")), "4", true},
        {"lower-case type", "length_eq", "Kod", Variant(QStringLiteral("abcd")), "3|5", false},
        {"not null of Null", "NOT_NULL", "Kod", Variant::Null(), "", false},
        {"not empty integer 0", "NOT_EMPTY", "Ilosc", Variant(0), "", false},
        {"not empty integer 7", "NOT_EMPTY", "Ilosc", Variant(7), "", true},
        {"not empty text", "Not_Empty", "Kod", Variant(QStringLiteral("x")), "", true},
        {"greater, numbers not texts", "GREATER", "Ilosc", Variant(10), "9", true},
        {"less_eq float with a point", "LESS_EQ", "Cena", Variant(2.5), "2.5", true},
        {"less float", "LESS", "Cena", Variant(2.5), "2.5", false},
        {"eq text by the collation", "EQ", "Kod", Variant(QStringLiteral("łódź")), "ŁÓDŹ", true},
        {"Null passes only not_eq", "NOT_EQ", "Ilosc", Variant::Null(), "1", true},
        {"Null fails greater_eq", "GREATER_EQ", "Ilosc", Variant::Null(), "1", false},
        {"unreadable value is not equal", "EQ", "Ilosc", Variant(1), "jeden", false},
        {"unknown type is inert", "LENGTH_SOMETHING", "Kod", Variant(QStringLiteral("abc")), "1", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TField *f = r.field(c.field);
        f->SetValue(c.value);
        // The type name is matched without regard to case, as "length_eq" and "Not_Empty" show,
        // and a name that is not known gives a rule that passes. UTF-8 decoding matters for the
        // rule value, since one case holds Polish letters.
        EXPECT_EQ(ValidationCheck(ValidationRuleTypeOf(QString::fromUtf8(c.type)), f, QString::fromUtf8(c.rule)),
                  c.passes);
    }
    // In condition sets a list of values means "one of them".
    r.field("Kod")->SetAsString(QStringLiteral("B"));
    // With the last argument true the text is split at both | and ;, so B matches the second of A,
    // B and C. With false the whole text is one value, which B does not equal.
    EXPECT_TRUE(ValidationCheck(rtEq, r.field("Kod"), QStringLiteral("A|B;C"), true));
    EXPECT_FALSE(ValidationCheck(rtEq, r.field("Kod"), QStringLiteral("A|B;C"), false));
}

TEST(FieldValidatorChecks, ConstraintExpressions)
{
    Record r;
    // A condition turns the rule into an implication. In "NOT (Ilosc > 0) OR (Cena < 100)" a
    // record with Ilosc 0 passes at any price, while Ilosc 3 with Cena 150 fails.
    struct Case {
        const char *name;
        TValidationRuleType type;
        const char *field, *value, *condition;
        bool withDataSet;
        const char *expression;
    } cases[] = {
        {"not null", rtNotNull, "Kod", "", "", false, "Kod IS NOT NULL"},
        {"value as written", rtGreaterEq, "Ilosc", "1", "", false, "Ilosc >= 1"},
        {"FALSE condition is no condition", rtEq, "Kod", "'A'", "false", false, "Kod = 'A'"},
        {"condition wraps", rtLess, "Cena", "100", "Ilosc > 0", false, "NOT (Ilosc > 0) OR (Cena < 100)"},
        {"not empty without a dataset", rtNotEmpty, "Kod", "", "", false, "Kod *"},
        {"not empty text", rtNotEmpty, "Kod", "", "", true, "Kod <> ''"},
        {"not empty date", rtNotEmpty, "Data", "", "", true, "Data IS NOT NULL"},
    };
    TJCheckConstraints constraints;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TJCheckConstraint *k = constraints.Add();
        k->RuleType = c.type;
        k->FieldName = QString::fromLatin1(c.field);
        k->RuleValue = QString::fromLatin1(c.value);
        k->Condition = QString::fromLatin1(c.condition);
        // The dataset supplies the field's type, which a not-empty rule depends on: a string is
        // compared with '', but a date has no empty text and is tested for NULL. The pointer may
        // be null.
        k->BuildExpression(c.withDataSet ? &r.ds : nullptr);
        EXPECT_EQ(k->CustomConstraint(), QString::fromLatin1(c.expression));
    }
}

namespace {

// Gives each test a validator bound to the core id T_ and a dataset with its fields defined but
// not yet created; open() does the rest, once the test has stored its rules.
class FieldValidators : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        SetFieldValidationEnabled(true);
        // The backslash makes the underscore literal in LIKE; unescaped, it would match any
        // character and the delete would also reach core ids such as "TX".
        conn->ExecuteDirect(QStringLiteral("DELETE FROM sys_fld_validator_ng WHERE coreid LIKE 'T\\_%'"));
        validator.CoreID = QStringLiteral("T_");
        ds.FieldDefs().Add(QStringLiteral("Kod"), ftString, 20);
        ds.FieldDefs().Add(QStringLiteral("Ilosc"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("Uwagi"), ftString, 40);
    }
    void TearDown() override
    {
        // The switch is global to the process, so leaving it on would carry validation over into
        // later tests.
        SetFieldValidationEnabled(false);
        WorkFixture::TearDown();
    }
    // A rule set and its rules: "field|type|value|level|message|condition set".
    void ruleSet(const QString &guid, int mode, int op, const QString &message, const QStringList &rules,
                 const QString &coreId = QStringLiteral("T_"))
    {
        // The message is filled in last, so a percent mark followed by a digit in it cannot be
        // taken for a placeholder.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO sys_fld_validator_ng (GUID, coreid, rule_mode, "
                                           "rule_operator, message_if_not_valid) VALUES (%1, %2, %3, %4, %5)")
                                .arg(conn->QuotedString(guid), conn->QuotedString(coreId))
                                .arg(mode)
                                .arg(op)
                                .arg(conn->QuotedString(message)));
        int order = 0;
        for (const QString &rule : rules) {
            // The first five parts must be present; only the condition set may be left off. As |
            // separates the parts, a list inside the value is written with !, so "3!5" is stored
            // as "3|5". An empty message is stored as NULL, and the set's own message then
            // applies.
            QStringList p = rule.split(u'|');
            conn->ExecuteDirect(
                QStringLiteral("INSERT INTO sys_fld_validator_po (GUID_NG, fieldname, validation_rule_type, "
                               "validation_rule, level, message_if_not_valid, condition_ruleset_guid, rule_order) "
                               "VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                    .arg(conn->QuotedString(guid), conn->QuotedString(p[0]), conn->QuotedString(p[1]),
                         conn->QuotedString(p[2].replace(u'!', u'|')), p[3],
                         p[4].isEmpty() ? QStringLiteral("NULL") : conn->QuotedString(p[4]),
                         conn->QuotedString(p.value(5)))
                    .arg(++order));
        }
    }
    // Rules should be stored before this is called. The final Append leaves a record being
    // inserted, so set() can write to it at once.
    void open(bool active)
    {
        validator.SetActive(active);
        ds.SetValidator(&validator);
        ds.CreateDataSet();
        ds.Append();
    }
    void set(const char *field, const Variant &value) { ds.FieldByName(QString::fromLatin1(field))->SetValue(value); }
    // Returned by reference so that a test can clear the log between steps.
    QStringList &calls() { return services.Screen->Calls; }

    // Declared before the dataset because members are destroyed in reverse order: the dataset goes
    // first, while the validator it points to still exists.
    TFieldValidator validator;
    TJClientDataSet ds;
};

}   // namespace

TEST_F(FieldValidators, RecordRulesByLevel)
{
    // The rules use the three levels: a failure at 0 refuses the record, at 1 only warns, and at 2
    // asks the user whether to go on.
    ruleSet(QStringLiteral("{P1}"), vmPost, 0, QStringLiteral("Błąd zestawu"),
            {QStringLiteral("Kod|not_empty||0||"),   // lower-case type, the set's message
             QStringLiteral("Ilosc|GREATER|0|1|Ilość zero?|"), QStringLiteral("Uwagi|NOT_EMPTY||2|Brak uwag|")});
    open(true);
    set("Kod", Variant(QStringLiteral("A1")));
    set("Uwagi", Variant(QStringLiteral("x")));
    set("Ilosc", Variant(0));
    QString messages;
    // A warning leaves the record valid and is shown as a warning.
    EXPECT_TRUE(validator.ValidateRecord(&ds, vmPost, true, messages));
    EXPECT_EQ(messages, QStringLiteral("Ilość zero?"));
    EXPECT_EQ(calls(), QStringList{QStringLiteral("Warning:Ilość zero?")});

    calls().clear();
    set("Kod", Variant(QStringLiteral("")));
    set("Uwagi", Variant::Null());
    // The queued reply is a No to the level 2 question raised by the empty Uwagi.
    services.Screen->Answers = {false};
    EXPECT_FALSE(validator.ValidateRecord(&ds, vmPost, true, messages));
    // Rules in the order of their fields.
    EXPECT_EQ(messages, QStringLiteral("Ilość zero?\r\nBłąd zestawu"));
    // The question comes first and its text stays out of messages. The warning is no longer shown
    // by itself but joined to the error in one dialog.
    EXPECT_EQ(calls(),
              (QStringList{QStringLiteral("Question:Brak uwag\rCzy mimo to kontynuować?"),
                           QStringLiteral("Error:Ilość zero?\r\nBłąd zestawu")}));
    // The validator must leave its rules unfiltered, or a later pass would see only some of them.
    EXPECT_FALSE(validator.Rules()->Filtered());

    // The post is refused silently (the messages were shown); a Yes to the
    // question and a code let it through.
    EXPECT_THROW(ds.Post(), EAbort);
    // Uwagi is still Null, so the question is asked again and needs this Yes. Ilosc is still 0,
    // but that is only a warning and does not stop the post.
    services.Screen->Answers = {true};
    set("Kod", Variant(QStringLiteral("A1")));
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 1);

    // Switched off: valid and silent, whatever fails.
    calls().clear();
    ds.Edit();
    set("Kod", Variant(QStringLiteral("")));
    // The global switch overrides a validator that is itself still active, so even the empty Kod
    // can be posted.
    SetFieldValidationEnabled(false);
    EXPECT_TRUE(validator.ValidateRecord(&ds, vmPost, true, messages));
    EXPECT_TRUE(messages.isEmpty());
    ds.Post();
    EXPECT_TRUE(calls().isEmpty());
    SetFieldValidationEnabled(true);
    // The second way to turn checking off: the global switch is on again, but this validator is
    // inactive.
    validator.SetActive(false);
    EXPECT_TRUE(validator.ValidateRecord(&ds, vmPost, true, messages));
}

TEST_F(FieldValidators, ConditionRuleSetsDecideWhetherARuleApplies)
{
    // The condition set: Kod is "X" or "Y" (OR over its rows).
    ruleSet(QStringLiteral("{WARUNEK}"), vmConstraint, 1, QString(),
            {QStringLiteral("Kod|EQ|X|0||"), QStringLiteral("Kod|EQ|Y|0||")}, QStringLiteral("WARUNKI"));
    // The condition set is stored under another core id than the validator's, so it is reached
    // through the GUID named in the rule, not loaded as one of the validator's own sets.
    ruleSet(QStringLiteral("{APPLY}"), vmApply, 0, QStringLiteral("Podaj ilość dla X i Y"),
            {QStringLiteral("Ilosc|GREATER|0|0||{WARUNEK}")});
    open(true);
    set("Ilosc", Variant(0));
    QString messages;
    set("Kod", Variant(QStringLiteral("Z")));
    // Ilosc is 0 and would fail, but with Kod "Z" the condition does not hold and the rule is
    // skipped. With "Y" it holds, and 0 > 0 fails.
    EXPECT_TRUE(validator.ValidateApplyRules(&ds, false, messages));
    set("Kod", Variant(QStringLiteral("Y")));
    EXPECT_FALSE(validator.ValidateApplyRules(&ds, false, messages));
    EXPECT_EQ(messages, QStringLiteral("Podaj ilość dla X i Y"));
    // The false argument keeps the screen silent; the caller gets the text only through messages.
    EXPECT_TRUE(calls().isEmpty());
    // A set that does not exist counts as not met.
    EXPECT_FALSE(validator.CheckRuleSet(&ds, QStringLiteral("{BRAK}")));
    // A GUID holding a quote reaches the server as a value.
    EXPECT_FALSE(validator.CheckRuleSet(&ds, QStringLiteral("x' OR '1'='1")));
}

TEST_F(FieldValidators, ConstraintsAndLengthRulesFollowTheActiveState)
{
    ruleSet(QStringLiteral("{C1}"), vmConstraint, 0, QStringLiteral("Ilość musi być dodatnia"),
            {QStringLiteral("Ilosc|GREATER|0|0||"), QStringLiteral("Kod|LENGTH_EQ|3!5|0|Kod ma 3 albo 5 znaków|")});
    open(false);
    // Two rules give one constraint: the comparison becomes an expression on the dataset, while
    // the length list stays with the validator. The constraint is built although the validator is
    // inactive.
    EXPECT_EQ(ds.Constraints().Count(), 1);
    EXPECT_EQ(ds.Constraints().Items(0)->CustomConstraint(), QStringLiteral("Ilosc > 0"));
    EXPECT_TRUE(validator.IsListRuleField(ds.FieldByName(QStringLiteral("kod"))));

    // Inactive: nothing is checked.
    set("Kod", Variant(QStringLiteral("abcd")));
    set("Ilosc", Variant(0));
    ds.Post();

    validator.SetActive(true);
    ds.Edit();
    // The length rule acts when the value is assigned, before any post. The inner catch checks the
    // message and throws again, because EXPECT_THROW has to see the exception itself.
    EXPECT_THROW(
        {
            try {
                set("Kod", Variant(QStringLiteral("abcd")));
            } catch (const EDatabaseError &e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Kod ma 3 albo 5 znaków"));
                throw;
            }
        },
        EDatabaseError);
    set("Kod", Variant(QStringLiteral("abcde")));
    // Kod now has five characters and passes, but Ilosc still holds the 0 posted while the
    // validator was inactive. The refused post leaves the record in edit, so the value can be
    // corrected and posted again.
    EXPECT_THROW(ds.Post(), EDatabaseError);   // the constraint
    set("Ilosc", Variant(2));
    ds.Post();

    // The switch off turns the constraints off at the next state update.
    SetFieldValidationEnabled(false);
    validator.SetActive(false);
    // Going from inactive to active forces the state update. The validator ends up active, yet the
    // constraints stay disabled because the global switch is off.
    validator.SetActive(true);
    EXPECT_TRUE(ds.ConstraintsDisabled());

    // Letting go of the validator clears the dataset's constraints, and the
    // validator forgets the dataset (it would otherwise outlive it, pointing
    // at it); one given another validator does the same.
    ds.SetValidator(nullptr);
    EXPECT_EQ(ds.Constraints().Count(), 0);
    EXPECT_EQ(validator.DataSet(), nullptr);
    // Declared outside the block so that it outlives the second dataset and can be asked about it
    // afterwards.
    TFieldValidatorPersist other;
    {
        TJClientDataSet second;
        second.SetValidator(&validator);
        EXPECT_EQ(validator.DataSet(), &second);
        second.SetValidator(&other);
        EXPECT_EQ(validator.DataSet(), nullptr);
        EXPECT_EQ(other.DataSet(), &second);
    }
    EXPECT_EQ(other.DataSet(), nullptr) << "told of the dataset's end";
}

TEST_F(FieldValidators, TheSeededCounterpartyRules)
{
    // A separate validator reads the K_ rules already in the database. SetUp deletes only sets
    // whose core id starts with T_, so these survive, and no dataset is needed to load them.
    TFieldValidator k;
    k.CoreID = QStringLiteral("K_");
    ASSERT_TRUE(k.EnsureRules());
    EXPECT_EQ(k.Rules()->RecordCount(), 3);
    EXPECT_EQ(k.LengthRuleFields(), QStringList{QStringLiteral("NIP")});
    k.Rules()->First();
    EXPECT_EQ(k.Rules()->FieldByName(QStringLiteral("err_message"))->AsString(),
              QStringLiteral("Kontrahent nie ma adresu e-mail."));   // Email first: ordered by field
}
