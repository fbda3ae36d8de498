// Constraints of TClientDataSet: the record constraints (Constraints) and
// the fields' own CustomConstraint and ImportedConstraint, checked on every
// post while constraints are enabled. A field's constraint may name the
// field by any name ("Value > 0"): names that are no field stand for it.

#include "db/ClientDataSet.h"
#include "db/StoreExprData.h"

namespace {

// The record's fields, and for a field constraint any other name as the field.
class FieldConstraintData : public IExprData {
public:
    FieldConstraintData(const TStoreExprData &record, int field) : m_record(record), m_field(field) {}
    int ExprFieldIndex(const QString &name) const override
    {
        const int i = m_record.ExprFieldIndex(name);
        return i >= 0 ? i : m_field;
    }
    Variant ExprFieldValue(int row, int field) const override { return m_record.ExprFieldValue(row, field); }
    int ExprFieldText(int row, int field, QStringView &text) const override
    {
        return m_record.ExprFieldText(row, field, text);
    }
    TExprFieldInfo ExprFieldInfo(int field) const override { return m_record.ExprFieldInfo(field); }

private:
    const TStoreExprData &m_record;
    int m_field;
};

}   // namespace

void TClientDataSet::DisableConstraints() { ++m_constraintsDisabled; }

void TClientDataSet::EnableConstraints()
{
    if (m_constraintsDisabled > 0)
        --m_constraintsDisabled;
}

bool TClientDataSet::ConstraintsDisabled() const { return m_constraintsDisabled > 0; }

const TExpression &TClientDataSet::compiledConstraint(const QString &text, const IExprData &data, const QString &key)
{
    auto it = m_compiledConstraints.find(key);
    if (it == m_compiledConstraints.end() || it->second.Text() != text) {
        TExpression e = TExpression::Parse(text, TExprUse::Constraint);
        e.Bind(data);
        it = m_compiledConstraints.insert_or_assign(key, std::move(e)).first;
    }
    return it->second;
}

void TClientDataSet::CheckConstraints(int row)
{
    if (m_constraintsDisabled > 0)
        return;
    // Most datasets have no constraint at all: every post would otherwise
    // make the expression columns of every field for nothing.
    bool any = m_constraints.Count() > 0;
    for (const TField *f : Fields())
        any = any || !f->CustomConstraint().isEmpty() || !f->ImportedConstraint().isEmpty();
    if (!any)
        return;
    std::vector<TStoreExprData::Column> columns;
    for (TField *f : Fields())
        if (FieldStoreColumn(f) >= 0)
            columns.push_back({f->FieldName(), FieldStoreColumn(f), ExprFieldInfoOf(*f)});
    const TStoreExprData record(Records(), columns);
    for (int i = 0; i < m_constraints.Count(); ++i) {
        const TCheckConstraint *c = m_constraints.Items(i);
        for (const QString *text : {&c->ImportedConstraint(), &c->CustomConstraint()}) {
            if (text->trimmed().isEmpty())
                continue;
            const TExpression &e = compiledConstraint(*text, record, QStringLiteral("R%1:%2").arg(c->ID()).arg(*text));
            if (!e.Test(record, row))
                DatabaseError(c->ErrorMessage().isEmpty() ? QStringLiteral("Rekord nie spełnia warunku: %1").arg(*text)
                                                          : c->ErrorMessage());
        }
    }
    for (TField *f : Fields()) {
        if (f->CustomConstraint().trimmed().isEmpty() && f->ImportedConstraint().trimmed().isEmpty())
            continue;
        const int index = record.ExprFieldIndex(f->FieldName());
        if (index < 0)
            continue;
        const FieldConstraintData data(record, index);
        for (const QString *text : {&f->ImportedConstraint(), &f->CustomConstraint()}) {
            if (text->trimmed().isEmpty())
                continue;
            const TExpression &e = compiledConstraint(*text, data, QStringLiteral("F%1:%2").arg(f->FieldName(), *text));
            if (!e.Test(data, row))
                DatabaseError(
                    f->ConstraintErrorMessage().isEmpty()
                        ? QStringLiteral("Wartość pola '%1' nie spełnia warunku: %2").arg(f->DisplayName(), *text)
                        : f->ConstraintErrorMessage());
        }
    }
}
