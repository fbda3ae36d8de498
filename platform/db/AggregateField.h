#pragma once
// TAggregateField: a field of kind fkAggregate holding a summary expression
// over the dataset's records (grid footers). It keeps the expression, its
// display format and whether it is active; it stores no record values: an
// active field's value is the expression over the dataset's visible records,
// worked out when it is read, and its text follows the display format.

#include "db/Expression.h"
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

protected:
    // Null while inactive, without a dataset or an expression, or when the
    // expression does not parse or names a field the dataset lacks.
    Variant GetAsVariant() const override;
    QString GetText(bool displayText) const override;

private:
    mutable TExpression m_parsed;   // m_expression parsed, kept between reads
    QString m_expression;
    QString m_displayFormat;
    bool m_active = false;
};
