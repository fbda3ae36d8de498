#pragma once
// TAggregateField: a field of kind fkAggregate holding a summary expression
// over the dataset's records (grid footers). It keeps the expression, its
// display format and whether it is active; it stores no record values.

#include "db/Field.h"

class TAggregateField : public TField {
    Q_OBJECT
public:
    explicit TAggregateField(TComponent *owner = nullptr);

    const QString &Expression() const { return m_expression; }
    void SetExpression(const QString &expression) { m_expression = expression; }
    bool Active() const { return m_active; }
    void SetActive(bool on) { m_active = on; }
    const QString &DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &format)
    {
        m_displayFormat = format;
        PropertyChanged(false);
    }
    void AssignSettings(const TField &other) override;

private:
    QString m_expression;
    QString m_displayFormat;
    bool m_active = false;
};
