#include "db/AggregateField.h"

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
