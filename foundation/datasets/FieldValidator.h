#pragma once
// Field validators: rules that administrators keep in the database, per data
// area (a core id such as "K_" for counterparties), checked against the
// records of one client dataset.
//
// A rule set (table sys_fld_validator_ng) has a mode: mode 0 rules become
// constraints of the client dataset (checked on every post) or, for the
// length types, checks of a single field when it is set; mode 1 rules are
// checked before a record is posted; mode 2 rules before changes are applied
// to the server. A rule (sys_fld_validator_po) may apply only under a
// condition expression (constraints) or when another rule set passes, and a
// failed rule stops the action (level 0), warns (1) or asks whether to go on
// (2). Nothing is checked while the validator is inactive or the program-wide
// switch (settings/FieldValidationSwitch.h) is off.
//
// A data module makes the validator (its owner), sets CoreID and hands it to
// its TJClientDataSet, which binds it to its fields at every open; editors
// switch it on while they edit.

#include "core/Component.h"
#include "db/CheckConstraints.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class TDataSet;
class TField;

// The rule types, by their index; a name is matched without regard to case
// and an unknown name leaves its rule inert (rtUnknown).
enum TValidationRuleType : int {
    rtUnknown = -1,
    rtNotNull = 0,
    rtEq = 1,
    rtNotEq = 2,
    rtLess = 3,
    rtLessEq = 4,
    rtGreater = 5,
    rtGreaterEq = 6,
    rtNotEmpty = 7,
    rtLengthEq = 8,     // the text's length is one of the listed lengths ("3;5" or "3|5")
    rtLengthMax = 9,    // the text is at least that long (the rule's own reading, kept)
    rtLengthMin = 10,   // the text is at most that long
};
TValidationRuleType ValidationRuleTypeOf(const QString &name);

// The levels of a failed rule.
enum TValidationLevel : int { vlError = 0, vlWarning = 1, vlQuestion = 2 };
// The rule modes.
enum TValidationRuleMode : int { vmConstraint = 0, vmPost = 1, vmApply = 2 };

// Whether the value passes the check of a rule type (modes 1 and 2 and the
// condition rule sets). Types 1 to 6 compare the value with the rule value as
// the variant comparison does, a Null value passing only "NOT_EQ"; with
// listValues a rule value holding "|" is a list (";" or "|") of which the
// field's text must equal one.
bool ValidationCheck(TValidationRuleType type, const TField *field, const QString &ruleValue, bool listValues = false);

// One constraint made from a mode 0 rule of types 0 to 7.
class TJCheckConstraint : public TCheckConstraint {
    Q_OBJECT
public:
    using TCheckConstraint::TCheckConstraint;
    QString FieldName;
    TValidationRuleType RuleType = rtNotNull;
    QString Condition;   // the rule's condition expression
    QString RuleValue;   // inserted as written, without quoting
    // Builds CustomConstraint: "<field> <operator part>", wrapped as
    // "NOT (<condition>) OR (<expression>)" when the condition is neither
    // empty nor "FALSE". "NOT_EMPTY" needs the dataset to know the field's
    // type; without it the operator part is "*" until it is rebuilt.
    void BuildExpression(const TDataSet *dataSet);
};

class TJCheckConstraints : public TCheckConstraints {
    Q_OBJECT
public:
    TJCheckConstraints() : TCheckConstraints(&TJCheckConstraint::staticMetaObject, FactoryOf<TJCheckConstraint>()) {}
    TJCheckConstraint *Add() { return static_cast<TJCheckConstraint *>(TCheckConstraints::Add()); }
    TJCheckConstraint *Items(int index) const
    {
        return static_cast<TJCheckConstraint *>(TCheckConstraints::Items(index));
    }
};

// The validator without a rule source: the checks, the constraints and the
// state. OpenRules and OpenRuleSet give it its rules.
class TFieldValidatorPersist : public TComponent {
    Q_OBJECT
public:
    explicit TFieldValidatorPersist(TComponent *owner = nullptr);
    ~TFieldValidatorPersist() override;

    // The data area whose rules are read.
    QString CoreID;
    // Build no constraints from mode 0 rules.
    bool SkipConstraints = false;
    // A field passes its length rules when one passes (else when all pass).
    bool AnyRulePasses = false;

    // The dataset checked (not owned; cleared when it is freed).
    TDataSet *DataSet() const { return m_dataSet; }
    // The dataset lets go of this validator: forgotten when it is the one
    // checked (the free notification both heard by goes with it).
    void ForgetDataSet(TDataSet *dataSet);
    [[nodiscard]] bool Active() const { return m_active; }
    // Switches the dataset's constraint checking with the new state.
    void SetActive(bool value);
    // Active and the program-wide switch on.
    [[nodiscard]] bool IsActive() const;
    // The rule rows (owned), nullptr before they are read.
    TDataSet *Rules() const { return m_rules.get(); }
    TJCheckConstraints &Constraints() { return m_constraints; }
    const QStringList &LengthRuleFields() const { return m_lengthFields; }

    // The rules are open, reading them when they are not.
    bool EnsureRules();
    // The constraints from the mode 0 rules (nothing when no rules can be read).
    void BuildConstraints();
    // With the rules read: the dataset is remembered and, when it has fields,
    // the constraints are built against it and handed to it.
    void PrepareForDataSet(TDataSet *dataSet);
    [[nodiscard]] bool IsListRuleField(const TField *field) const;
    // Whether the rule set passes for the current record of the dataset:
    // its rows in order, the first row's outcome combined with each later
    // one's by the set's operator (0 AND, else OR). False for an unknown or
    // empty set. Reads the set from the server at each call.
    bool CheckRuleSet(TDataSet *dataSet, const QString &ruleSetGuid);
    // The current record against the rules of the mode: true while inactive.
    // Failed level 0 rules fail it with their message, level 1 rules add
    // their message and pass, level 2 rules ask "<message>\rCzy mimo to
    // kontynuować?" (No by default) and pass on Yes. With showMessages the
    // messages (one per line) are shown, as a warning when the record passed,
    // else as an error.
    bool ValidateRecord(TDataSet *dataSet, int ruleMode, bool showMessages, QString &messages);
    bool ValidateApplyRules(TDataSet *dataSet, bool showMessages, QString &messages)
    {
        return ValidateRecord(dataSet, vmApply, showMessages, messages);
    }

    // ---- hooks, in their slot order

    // Reads the rule rows (Rules). Nothing here.
    virtual void OpenRules() {}
    // The rows of one rule set, owned by the caller; none here.
    virtual std::unique_ptr<TDataSet> OpenRuleSet(const QString &ruleSetGuid);
    // The length rules of the field (while active): raises EDatabaseError
    // with the failed rule's message.
    virtual void ValidateField(TField *field);
    // Switches the dataset's constraint checking; nothing here.
    virtual void UpdateConstraintsState() {}
    // Reads the rules again and rebuilds the constraints.
    virtual void LoadRules();
    // Remembers the dataset.
    virtual void AttachDataSet(TDataSet *dataSet);

protected:
    void Notification(TComponent *component, TOperation operation) override;
    void SetDataSet(TDataSet *dataSet);
    std::unique_ptr<TDataSet> m_rules;

private:
    void buildExpressions(const TDataSet *dataSet);

    TDataSet *m_dataSet = nullptr;
    TJCheckConstraints m_constraints;
    QStringList m_lengthFields;
    bool m_active = false;
};

// The validator of the framework's client datasets: rules read from the
// server through the work object.
class TFieldValidator : public TFieldValidatorPersist {
    Q_OBJECT
public:
    using TFieldValidatorPersist::TFieldValidatorPersist;

    // The select list and join of both rule statements.
    static const QString RulesSelect;
    void OpenRules() override;
    std::unique_ptr<TDataSet> OpenRuleSet(const QString &ruleSetGuid) override;
    void UpdateConstraintsState() override;
    void AttachDataSet(TDataSet *dataSet) override;
};
