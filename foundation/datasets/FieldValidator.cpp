/*
 * Checks a dataset's records against rule rows read from the database and turns some rows into
 * client dataset constraints. EnsureRules opens the rows, BuildConstraints sorts the mode 0 ones
 * into constraints and length-checked fields, and PrepareForDataSet finishes the expressions
 * against real fields before handing them over. ValidateField throws on a failed length rule;
 * ValidateRecord acts on failures by level and asks CheckRuleSet about conditions. These walks
 * move the one cursor of m_rules, so none may start inside another's loop. The derived class
 * supplies the SQL and switches constraint checking.
 */
#include "datasets/FieldValidator.h"
#include "datasets/DataSetsLogging_p.h"

#include "objects/VariantRoutines.h"
#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "settings/FieldValidationSwitch.h"

#include <QRegularExpression>

namespace {

// The position in this list is the enum value, so the order must stay that of TValidationRuleType.
const char *const RuleTypeNames[] = {"NOT_NULL",   "EQ",        "NOT_EQ",    "LESS",       "LESS_EQ",   "GREATER",
                                     "GREATER_EQ", "NOT_EMPTY", "LENGTH_EQ", "LENGTH_MAX", "LENGTH_MIN"};

bool isIntegerType(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftAutoInc:
    case ftShortint:
    case ftByte:
    case ftLongWord: return true;
    default: return false;
    }
}

bool isDateType(TFieldType type) { return type == ftDate || type == ftDateTime || type == ftTimeStamp; }

bool isFloatType(TFieldType type)
{
    return type == ftFloat || type == ftCurrency || type == ftBCD || type == ftFMTBcd || type == ftSingle ||
        type == ftExtended;
}

// Both separators count at once: "3;5|7" gives 3, 5 and 7. Empty parts are kept, so "3;" yields a
// second, empty item.
QStringList listItems(const QString &text) { return text.split(QRegularExpression(QStringLiteral("[;|]"))); }

// The comparison of types 1 to 6; a Null field passes only "NOT_EQ", and so
// does a rule value that cannot be read as the field's kind.
bool compareCheck(TValidationRuleType type, const TField *field, const QString &ruleValue)
{
    const Variant value = field->Value();
    if (!value.HasValue())
        return type == rtNotEq;
    QString text = ruleValue;
    // For these types a rule value "1.5" is compared as "1,5"; for others the text goes on
    // unchanged, so a dot in a code survives.
    if (isFloatType(field->DataType()))
        text.replace(u'.', u',');
    int order = 0;
    try {
        order = CompareVariants(value, Variant(text), false);
    } catch (const Exception &) {
        return type == rtNotEq;
    }
    switch (type) {
    case rtEq: return order == 0;
    case rtNotEq: return order != 0;
    case rtLess: return order < 0;
    case rtLessEq: return order <= 0;
    case rtGreater: return order > 0;
    case rtGreaterEq: return order >= 0;
    default: return true;
    }
}

bool lengthCheck(TValidationRuleType type, const TField *field, const QString &ruleValue)
{
    const qsizetype length = field->AsString().length();
    switch (type) {
    case rtLengthEq: {
        for (const QString &item : listItems(ruleValue)) {
            bool ok = false;
            // A part that is no number is passed over through ok; without that test toInt would
            // give 0 for it and "3;" would accept an empty text.
            if (const int n = item.trimmed().toInt(&ok); ok && n == length)
                return true;
        }
        return false;
    }
    case rtLengthMax: return length >= ruleValue.trimmed().toInt();
    case rtLengthMin: return length <= ruleValue.trimmed().toInt();
    default: return true;
    }
}

// Works towards a state instead of counting calls: switching off disables at most once, switching
// on enables until ConstraintsDisabled reports none, so disables made elsewhere are lifted too.
void setConstraintChecking(TClientDataSet *cds, bool on)
{
    if (on) {
        while (cds->ConstraintsDisabled())
            cds->EnableConstraints();
    } else if (!cds->ConstraintsDisabled()) {
        cds->DisableConstraints();
    }
}

QString text(const TDataSet *rules, const char *name)
{
    const TField *f = rules->FindField(QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}

// A missing column and a Null both read as 0, which has a meaning for each use here: mode 0 is a
// constraint, level 0 an error, operator 0 AND.
int number(const TDataSet *rules, const char *name)
{
    const TField *f = rules->FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

}   // namespace

// Outer spaces and case are ignored: " less_eq " gives 4, rtLessEq. An empty name matches nothing
// and becomes rtUnknown.
TValidationRuleType ValidationRuleTypeOf(const QString &name)
{
    const QString key = name.trimmed();
    for (int i = 0; i <= rtLengthMin; ++i)
        if (key.compare(QLatin1String(RuleTypeNames[i]), Qt::CaseInsensitive) == 0)
            return TValidationRuleType(i);
    return rtUnknown;
}

bool ValidationCheck(TValidationRuleType type, const TField *field, const QString &ruleValue, bool listValues)
{
    // A rule whose field does not exist cannot be applied, so it passes instead of blocking the
    // record.
    if (!field)
        return true;
    switch (type) {
    case rtNotNull: return !field->IsNull();
    case rtEq:
    case rtNotEq:
    case rtLess:
    case rtLessEq:
    case rtGreater:
    case rtGreaterEq:
        // Only "|" makes the rule value a list: "A;B" stays one value and goes to compareCheck,
        // while "A|B;C" offers three texts, the first match ending the search.
        if (listValues && ruleValue.contains(u'|')) {
            const Variant value(field->AsString());
            for (const QString &item : listItems(ruleValue))
                if (CompareVariants(value, Variant(item), false) == 0)
                    return true;
            return false;
        }
        return compareCheck(type, field, ruleValue);
    // For an integer field 0 counts as empty and fails the rule; other types are judged by their
    // text.
    case rtNotEmpty: return isIntegerType(field->DataType()) ? field->AsLargeInt() != 0 : !field->AsString().isEmpty();
    case rtLengthEq:
    case rtLengthMax:
    case rtLengthMin: return lengthCheck(type, field, ruleValue);
    default: return true;
    }
}

// ---------------------------------------------------------------- constraints

void TJCheckConstraint::BuildExpression(const TDataSet *dataSet)
{
    QString operatorPart;
    switch (RuleType) {
    case rtNotNull: operatorPart = QStringLiteral("IS NOT NULL"); break;
    case rtEq: operatorPart = QStringLiteral("= ") + RuleValue; break;
    case rtNotEq: operatorPart = QStringLiteral("<> ") + RuleValue; break;
    case rtLess: operatorPart = QStringLiteral("< ") + RuleValue; break;
    case rtLessEq: operatorPart = QStringLiteral("<= ") + RuleValue; break;
    case rtGreater: operatorPart = QStringLiteral("> ") + RuleValue; break;
    case rtGreaterEq: operatorPart = QStringLiteral(">= ") + RuleValue; break;
    // The one rule type whose expression depends on the field's type: a date has no empty text, so
    // it is tested for Null.
    case rtNotEmpty: {
        const TField *field = dataSet ? dataSet->FindField(FieldName) : nullptr;
        if (!field)
            operatorPart = QStringLiteral("*");
        else if (isDateType(field->DataType()))
            operatorPart = QStringLiteral("IS NOT NULL");
        else
            operatorPart = QStringLiteral("<> ''");
        break;
    }
    default: break;
    }
    QString expression = FieldName + u' ' + operatorPart;
    // With field qty, GREATER, rule value 0 and condition "kind = 1" the result is "NOT (kind = 1)
    // OR (qty > 0)", so records outside the condition satisfy it. Both texts go in through one arg
    // call, so a "%2" inside the condition is not taken for a marker.
    if (!Condition.isEmpty() && Condition.compare(QStringLiteral("FALSE"), Qt::CaseInsensitive) != 0)
        expression = QStringLiteral("NOT (%1) OR (%2)").arg(Condition, expression);
    SetCustomConstraint(expression);
}

// ---------------------------------------------------------------- the validator

TFieldValidatorPersist::TFieldValidatorPersist(TComponent *owner) : TComponent(owner) {}

// Withdraws the free notification, so a dataset that outlives the validator does not notify a
// destroyed object.
TFieldValidatorPersist::~TFieldValidatorPersist() { SetDataSet(nullptr); }

void TFieldValidatorPersist::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // Clears the pointer directly: SetDataSet would call RemoveFreeNotification on a dataset
    // already being destroyed.
    if (operation == opRemove && component == m_dataSet)
        m_dataSet = nullptr;
}

void TFieldValidatorPersist::SetDataSet(TDataSet *dataSet)
{
    // Keeps registrations paired: a repeated call with the same dataset does not register twice,
    // and a change withdraws from the old one before joining the new.
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->RemoveFreeNotification(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->FreeNotification(this);
}

void TFieldValidatorPersist::ForgetDataSet(TDataSet *dataSet)
{
    if (dataSet && dataSet == m_dataSet)
        SetDataSet(nullptr);
}

void TFieldValidatorPersist::SetActive(bool value)
{
    if (value == m_active)
        return;
    // Stored before the hook runs, because TFieldValidator::UpdateConstraintsState reads IsActive
    // and would otherwise apply the old state.
    m_active = value;
    UpdateConstraintsState();
}

bool TFieldValidatorPersist::IsActive() const { return m_active && FieldValidationEnabled(); }

// Reads the rows at first need and keeps them until LoadRules is called. While none can be opened,
// each call tries again and returns false.
bool TFieldValidatorPersist::EnsureRules()
{
    if (m_rules && m_rules->Active())
        return true;
    LoadRules();
    return m_rules && m_rules->Active();
}

void TFieldValidatorPersist::LoadRules()
{
    // Dropping the old rows first means that an OpenRules which opens nothing leaves m_rules null,
    // not outdated.
    m_rules.reset();
    OpenRules();
    BuildConstraints();
}

void TFieldValidatorPersist::BuildConstraints()
{
    // Not through EnsureRules: LoadRules calls this one.
    if (!m_rules || !m_rules->Active())
        return;
    // Both results are emptied before SkipConstraints is looked at, so turning it on and loading
    // again removes what was built earlier.
    m_lengthFields.clear();
    m_constraints.Clear();
    if (SkipConstraints)
        return;
    TDataSet *rules = m_rules.get();
    m_constraints.BatchUpdate([&] {
        for (rules->First(); !rules->Eof(); rules->Next()) {
            if (number(rules, "rule_mode") != vmConstraint)
                continue;
            const TValidationRuleType type = ValidationRuleTypeOf(text(rules, "validation_rule_type"));
            // Types 0 to 7 become constraints; 8 to 10 only mark their field as length-checked.
            // rtUnknown is -1 and fails both tests.
            if (type >= rtNotNull && type <= rtNotEmpty) {
                TJCheckConstraint *c = m_constraints.Add();
                c->SetErrorMessage(text(rules, "err_message"));
                c->FieldName = text(rules, "fieldname");
                c->RuleType = type;
                c->RuleValue = text(rules, "validation_rule");
                c->Condition = text(rules, "condition_expr");
            } else if (type >= rtLengthEq) {
                const QString name = text(rules, "fieldname");
                if (!m_lengthFields.contains(name, Qt::CaseInsensitive))
                    m_lengthFields << name;
            }
        }
    });
    // No dataset is given yet, so NOT_EMPTY expressions are provisional until PrepareForDataSet
    // builds them again with the field types.
    buildExpressions(nullptr);
}

void TFieldValidatorPersist::buildExpressions(const TDataSet *dataSet)
{
    for (int i = 0; i < m_constraints.Count(); ++i)
        m_constraints.Items(i)->BuildExpression(dataSet);
}

void TFieldValidatorPersist::PrepareForDataSet(TDataSet *dataSet)
{
    if (!EnsureRules())
        return;
    SetDataSet(dataSet);
    // The expressions must be final before AttachDataSet, where TFieldValidator assigns the
    // constraints to the client dataset. A dataset without fields is only remembered.
    if (dataSet && dataSet->FieldCount() > 0) {
        buildExpressions(dataSet);
        AttachDataSet(dataSet);
    }
}

// Answers from the mode 0 length rules gathered by BuildConstraints, so it is false for every
// field after a load with SkipConstraints on.
bool TFieldValidatorPersist::IsListRuleField(const TField *field) const
{
    return field && m_lengthFields.contains(field->FieldName(), Qt::CaseInsensitive);
}

// With no source CheckRuleSet answers false, so ValidateRecord skips the rules that depend on a
// condition set.
std::unique_ptr<TDataSet> TFieldValidatorPersist::OpenRuleSet(const QString &) { return nullptr; }

void TFieldValidatorPersist::AttachDataSet(TDataSet *dataSet) { SetDataSet(dataSet); }

void TFieldValidatorPersist::ValidateField(TField *field)
{
    // The rules are not loaded from here: while they are not open the field passes, and setting a
    // value causes no query.
    if (!field || !IsActive() || !m_rules || !m_rules->Active())
        return;
    TDataSet *rules = m_rules.get();
    bool passed = true;
    QString message;
    for (rules->First(); !rules->Eof(); rules->Next()) {
        if (text(rules, "fieldname").compare(field->FieldName(), Qt::CaseInsensitive) != 0)
            continue;
        const TValidationRuleType type = ValidationRuleTypeOf(text(rules, "validation_rule_type"));
        if (type == rtUnknown)
            continue;
        passed = type >= rtLengthEq ? lengthCheck(type, field, text(rules, "validation_rule")) : true;
        // The rule's own message, else its set's.
        message = text(rules, "message_if_not_valid");
        if (message.isEmpty())
            message = text(rules, "err_message");
        // Stops at the outcome that settles the matter: a pass with AnyRulePasses, otherwise a
        // failure. When all rules fail under AnyRulePasses, the message thrown is the last one's.
        if (passed == AnyRulePasses)
            break;
    }
    if (!passed)
        throw EDatabaseError(message);
}

// The condition sets named by the rows themselves are not followed, so conditions go one level
// deep. The dataset must not be null.
bool TFieldValidatorPersist::CheckRuleSet(TDataSet *dataSet, const QString &ruleSetGuid)
{
    const std::unique_ptr<TDataSet> set = OpenRuleSet(ruleSetGuid);
    if (!set || !set->Active() || set->IsEmpty())
        return false;
    bool answer = true;
    bool first = true;
    for (set->First(); !set->Eof(); set->Next()) {
        const TField *field = dataSet->FindField(text(set.get(), "fieldname"));
        const TValidationRuleType type = ValidationRuleTypeOf(text(set.get(), "validation_rule_type"));
        if (!field || type == rtUnknown)
            continue;
        const bool outcome = ValidationCheck(type, field, text(set.get(), "validation_rule"), true);
        // The first outcome is taken as it is, since starting from true would let every OR set
        // pass. Outcomes false, true, false give true for OR and false for AND. If all rows are
        // skipped the answer stays true.
        if (first)
            answer = outcome;
        else if (number(set.get(), "rule_operator") != 0)
            answer = answer || outcome;
        else
            answer = answer && outcome;
        first = false;
    }
    return answer;
}

bool TFieldValidatorPersist::ValidateRecord(TDataSet *dataSet, int ruleMode, bool showMessages, QString &messages)
{
    messages.clear();
    if (!IsActive() || !dataSet || !EnsureRules())
        return true;
    SetDataSet(dataSet);
    TDataSet *rules = m_rules.get();
    QStringList collected;
    bool valid = true;
    {
        // Runs at the end of this block, also when a check throws. The rows are shared, and a
        // filter left on would hide the other modes from BuildConstraints and ValidateField.
        const TFinally unfilter([rules] {
            rules->SetFiltered(false);
            rules->SetFilter(QString());
        });
        rules->SetFilter(QStringLiteral("rule_mode = %1").arg(ruleMode));
        rules->SetFiltered(true);
        for (rules->First(); !rules->Eof(); rules->Next()) {
            const TField *field = dataSet->FindField(text(rules, "fieldname"));
            const TValidationRuleType type = ValidationRuleTypeOf(text(rules, "validation_rule_type"));
            if (!field || type == rtUnknown)
                continue;
            const QString condition = text(rules, "condition_ruleset_guid");
            // A rule whose condition set fails does not apply, so it is skipped and not counted as
            // failed.
            if (!condition.isEmpty() && !CheckRuleSet(dataSet, condition))
                continue;
            if (ValidationCheck(type, field, text(rules, "validation_rule")))
                continue;
            const QString message = text(rules, "err_message");
            // The loop goes on after a failure, so all messages are gathered in one run. A refused
            // question and a level outside 0 to 2 fail the record without adding a message.
            switch (number(rules, "level")) {
            case vlError:
                collected << message;
                valid = false;
                break;
            case vlWarning: collected << message; break;
            case vlQuestion:
                if (!ScreenQuestion(message + QStringLiteral("\rCzy mimo to kontynuować?"), false))
                    valid = false;
                break;
            default: valid = false; break;
            }
        }
    }
    messages = collected.join(QStringLiteral("\r\n"));
    if (showMessages && !messages.isEmpty()) {
        // A failure to show the messages is logged and goes no further, so the caller still gets
        // the result and the texts.
        try {
            if (valid)
                ScreenWarning(messages);
            else
                ScreenError(messages);
        } catch (const std::exception &) {
            LogIgnoredError(lcDataSets(), QStringLiteral("Komunikat walidacji pól"));
        }
    }
    return valid;
}

// ---------------------------------------------------------------- rules from the server

const QString TFieldValidator::RulesSelect = QStringLiteral(
    "SELECT n.rule_mode, n.rule_operator, IF(IFNULL(p.message_if_not_valid, '') = '', n.message_if_not_valid, "
    "p.message_if_not_valid) AS err_message, n.message_if_not_valid As ng_message_if_not_valid, p.* FROM "
    "`sys_fld_validator_po` p INNER JOIN `sys_fld_validator_ng` n ON n.GUID = p.GUID_NG");

// The core id and the set's GUID go in through the connection's escaping:
// the GUID comes from the rule rows themselves.
void TFieldValidator::OpenRules()
{
    // Rows of all modes are read together; BuildConstraints picks out mode 0 itself and
    // ValidateRecord filters by mode.
    const QString sql =
        RulesSelect + QStringLiteral(" WHERE n.`coreid` = %1 ORDER BY `fieldname`;").arg(ConnectionQuotedText(CoreID));
    m_rules = ConnectSupport()->OpenQueryOwned(sql);
}

// Opens a separate result, so CheckRuleSet can walk it while ValidateRecord stands in the middle
// of m_rules.
std::unique_ptr<TDataSet> TFieldValidator::OpenRuleSet(const QString &ruleSetGuid)
{
    const QString sql = RulesSelect +
        QStringLiteral(" WHERE n.`GUID` = %1 ORDER BY p.rule_order, p.fieldname;")
            .arg(ConnectionQuotedText(ruleSetGuid));
    return ConnectSupport()->OpenQueryOwned(sql);
}

void TFieldValidator::UpdateConstraintsState()
{
    if (auto *cds = qobject_cast<TClientDataSet *>(DataSet()))
        setConstraintChecking(cds, IsActive());
}

void TFieldValidator::AttachDataSet(TDataSet *dataSet)
{
    // The base goes first because UpdateConstraintsState works on DataSet(), which must already be
    // the new one.
    TFieldValidatorPersist::AttachDataSet(dataSet);
    if (auto *cds = qobject_cast<TClientDataSet *>(dataSet)) {
        cds->Constraints().Assign(&Constraints());
        UpdateConstraintsState();
    }
}
