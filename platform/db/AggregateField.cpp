/*
 * Works out a summary field's value and text at each read: GetText formats what GetAsVariant
 * obtains from the dataset, and only the parsed expression is kept.
 */
#include "db/AggregateField.h"
#include "db/DataSet.h"
#include "core/FormatFloat.h"

TAggregateField::TAggregateField(TComponent *owner) : TField(owner, ftUnknown) { SetFieldKind(fkAggregate); }

void TAggregateField::AssignSettings(const TField &other)
{
    TField::AssignSettings(other);
    if (auto *a = qobject_cast<const TAggregateField *>(&other)) {
        m_expression = a->m_expression;
        m_displayFormat = a->m_displayFormat;
        m_active = a->m_active;
    }
}

Variant TAggregateField::GetAsVariant() const
{
    if (!m_active || !DataSet() || m_expression.trimmed().isEmpty())
        return Variant::Null();
    try {
        // Comparing texts here spares SetExpression and AssignSettings from resetting m_parsed. If
        // Parse throws, the old parse stays and the next read tries again.
        if (m_parsed.Text() != m_expression)
            m_parsed = TExpression::Parse(m_expression, TExprUse::Aggregate);
        return DataSet()->AggregateValue(m_parsed);
    } catch (const EExpressionError &) {
        return Variant::Null();
    }
}

QString TAggregateField::GetText(bool displayText) const
{
    const Variant v = GetAsVariant();
    if (!v.HasValue())
        return QString();
    // The format applies to numbers shown, not to text requested for editing.
    if (displayText && !m_displayFormat.isEmpty() && v.IsNumeric())
        return FormatFloat(m_displayFormat, v.ToDouble());
    return VarToStr(v);
}
