#pragma once
// The expression language of the dataset engine: dataset filters, custom
// constraints and aggregate fields share it.
//
//   comparisons   = <> < > <= >=, IS [NOT] NULL, [NOT] LIKE (with % and _,
//                 \ the escape character)
//   logic         AND, OR, NOT          arithmetic  + - * / and unary -
//   values        field names (plain, or [in brackets]), 'quoted texts' (a
//                 doubled quote inside), numbers, TRUE, FALSE, NULL
//   aggregates    SUM, MIN, MAX, COUNT (also COUNT(*)), AVG
//
// A text is parsed once into a flat tree, bound once to the fields of its
// data (names become field numbers) and then evaluated per row without
// building anything. Comparisons with Null are false, so NOT of them is
// true; texts compare, order and match by the server's Polish collation
// (db/Collation.h): trailing blanks do not count in = and <, they do in LIKE.
// Values meet as the server's WHERE has them meet (db/ServerValues.h): a
// text against a number is the number at its start ("1,5" is 1), a text
// against a date a yyyy-mm-dd date, a non-text field under LIKE is the
// server's text of its value ("1.50"), the zero date orders before every
// date and is not Null, and a FLOAT compares as the float it holds.

#include "core/Exceptions.h"
#include "core/Variant.h"
#include "db/DBTypes.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// What a field holds, for the server's reading of it: a non-text field
// meets LIKE as the server's text of its value (a DECIMAL with its places,
// a date as yyyy-mm-dd), and a FLOAT compares as the float it holds.
struct TExprFieldInfo {
    TFieldType Type = ftUnknown;   // unknown: read from the value's kind
    int Places = -1;               // a DECIMAL's places; below 0 the value's own
    bool Single = false;           // a FLOAT column
};

// A fault in an expression text; the message names the 1-based position.
class EExpressionError : public EDatabaseError {
public:
    EExpressionError(const QString &message, int position) : EDatabaseError(message), m_position(position) {}
    int Position() const { return m_position; }
    QString ClassName() const override { return QStringLiteral("EExpressionError"); }

private:
    int m_position;
};

// What an expression reads. Field numbers come from ExprFieldIndex at bind
// time; rows are whatever the data numbers them (a filter asks for one row,
// an aggregate walks 0 .. ExprRowCount() - 1).
class IExprData {
public:
    virtual ~IExprData() = default;
    virtual int ExprFieldIndex(const QString &name) const = 0;   // -1 when unknown
    virtual Variant ExprFieldValue(int row, int field) const = 0;
    virtual int ExprRowCount() const { return 0; }
    // A text field's value without making a QString: 1 and the text, 0 for
    // Null, -1 when the field is not kept as text (then ExprFieldValue).
    virtual int ExprFieldText(int row, int field, QStringView &text) const { return -1; }
    // What the field holds (nothing known by default).
    virtual TExprFieldInfo ExprFieldInfo(int) const { return {}; }
};

// Where an expression is used: aggregates are allowed only in aggregate
// expressions.
enum class TExprUse { Filter, Constraint, Aggregate };

class TExpression {
public:
    TExpression();
    ~TExpression();
    TExpression(const TExpression &);
    TExpression &operator=(const TExpression &);
    TExpression(TExpression &&) noexcept;
    TExpression &operator=(TExpression &&) noexcept;

    // Parses the text; raises EExpressionError naming the position. An
    // empty or blank text gives an empty expression.
    static TExpression Parse(const QString &text, TExprUse use = TExprUse::Filter);

    // Resolves the field names against the data; raises EExpressionError
    // for an unknown field. Must be called before evaluating.
    void Bind(const IExprData &data);

    bool IsEmpty() const;
    bool IsBound() const;
    const QString &Text() const;
    // The field names the text refers to, each once, in order of appearance.
    QStringList FieldNames() const;

    // Texts compare ignoring case (=, <>, LIKE and ordering).
    void SetCaseInsensitive(bool value);
    bool CaseInsensitive() const;

    // The value for one row (aggregates walk all rows of the data).
    Variant Evaluate(const IExprData &data, int row) const;
    // The truth of a filter or constraint for one row: true, or a value
    // that is neither Null nor false nor 0. An empty expression is true.
    bool Test(const IExprData &data, int row) const;

    struct Impl;   // the compiled tree (Expression.cpp)

private:
    std::shared_ptr<Impl> d;   // the compiled tree, copy on write
    void detach();
};

// The order of two values as expressions and indexes see it: Null and Empty
// first, numbers by value, texts by the Polish collation, a text against a
// number or date read as that kind. Negative, 0 or positive.
int ExprCompare(const Variant &a, const Variant &b, bool caseInsensitive);
