#pragma once
// Expressions of report templates and texts holding them in brackets.
//
// Grammar: numbers (a dot before the decimals: the comma parts arguments), texts in single
// or double quotes, names (letters, digits, "_", "." and "#": a variable, a
// field, "Zestaw.Pole" for a field of a named dataset, or a page variable),
// unary minus, "*" "/" "+" "-", comparisons "=" "<>" "<" ">" "<=" ">=", and
// calls: IIF(warunek, a, b), the aggregates SUM(x), COUNT(), AVG(x), MIN(x),
// MAX(x) over the rows that reach the band, FORMAT('#,##0.00', x), and any
// other name called with arguments: a function the program supplies
// (TReport::OnUserFunction), unknown ones stopping the preparation.
// "+" joins texts when either side is a text; arithmetic on a text that does
// not read as a number, and a division by zero, raise ERepTemplateError.
//
// A parsed expression is shared by copies (they share the aggregates'
// running totals too).

#include "core/Variant.h"
#include "report/ReportTemplate.h"

#include <QString>
#include <memory>
#include <vector>

// What an expression asks its report for while it is evaluated.
class IReportScope {
public:
    virtual ~IReportScope() = default;
    // The value of a name; raises ERepTemplateError when the name is unknown.
    virtual Variant Identifier(const QString &Name) = 0;
    // A call of a function the engine does not know (its name in capitals);
    // false when nobody answers it (the report then stops with a message).
    virtual bool CallFunction(const QString &Name, const std::vector<Variant> &Args, Variant &Result)
    {
        (void)Name;
        (void)Args;
        (void)Result;
        return false;
    }
};

class TReportExpression {
public:
    TReportExpression() = default;
    // Raises ERepTemplateError naming the expression and what is wrong.
    static TReportExpression Parse(const QString &Text);

    bool IsEmpty() const { return !m_root; }
    Variant Evaluate(IReportScope &Scope) const;
    // The aggregates: every row that reaches the band is added, and the
    // totals start again when the band's group (or page) does.
    bool HasAggregates() const { return !m_aggregates.empty(); }
    void AddRow(IReportScope &Scope) const;
    void ResetAggregates() const;

    struct TNode;

private:
    std::shared_ptr<TNode> m_root;
    std::vector<TNode *> m_aggregates;   // inside m_root
};

// A text with expressions in square brackets ("Strona [Page#]"). A "[" that
// opens no closed expression stays as it is.
class TReportText {
public:
    static TReportText Parse(const QString &Text);
    bool IsConstant() const;
    // The text with every expression's value written by Show.
    template <typename Show>
    QString Evaluate(IReportScope &Scope, Show &&show) const
    {
        QString out;
        for (const TPart &p : m_parts)
            out += p.Expr.IsEmpty() ? p.Literal : show(p.Expr.Evaluate(Scope));
        return out;
    }
    void AddRow(IReportScope &Scope) const;
    void ResetAggregates() const;
    bool HasAggregates() const;

private:
    struct TPart {
        QString Literal;
        TReportExpression Expr;
    };
    std::vector<TPart> m_parts;
};

// A value as a report shows it: numbers through FormatFloat with the
// pattern (without one: as the Polish settings write them), dates through
// FormatDateTime ("yyyy-mm-dd" and the time when it has one), texts as they
// are, Null and Empty as nothing.
QString ReportValueText(const Variant &Value, const QString &DisplayFormat = QString());
