#pragma once
// TJParser: short formulas over named values ("Sum(wartnet)",
// "IIF([Wartość netto] > 0, 'x', 'y')"). A formula is compiled once into a
// postfix list; the names it uses become variables that the caller fills;
// Evaluate runs the list on a value stack of at most 300 values.
//
// Values are integers, floats, texts and booleans. An operator converts its
// right operand to the left operand's kind (so '5' + 1 is the text "51" and
// 1 + '5' is 6); an integer meeting a float computes in floats. A division by
// zero makes the whole result the text "-". Every error raises
// EParseException with its Polish message; the parser stays usable.
//
// This is not the filter and constraint language of the datasets
// (db/Expression.h): names are parser variables, not fields, and the rules
// of kinds, Null and division differ.

#include "core/Component.h"
#include "core/Exceptions.h"
#include "core/Variant.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

TARNIK_EXCEPTION(EParseException, Exception)

class TJParser;

// A function of the parser: pops the argument count (an integer) and the
// arguments (the last one first) with Pop and pushes one result with Push.
using TParserOperation = std::function<void(TJParser &Parser)>;

// Kinds of the compiled items; 3 to 6 are literals.
enum TParserItemKind : uint8_t {
    pikFunction = 0,
    pikVariable = 1,
    pikOperator = 2,
    pikText = 3,
    pikInteger = 4,
    pikFloat = 5,
    pikBoolean = 6,
};

class TJParser : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Equation READ Equation WRITE SetEquation)
public:
    static constexpr int MaxStack = 300;
    static constexpr int MaxVariables = 60;
    static constexpr int MaxFunctions = 20;

    // One item of a compiled formula. Ref is the variable's or function's
    // index found while compiling (-1: look it up by name when run); Op the
    // operator's code.
    struct TItem {
        TParserItemKind Kind;
        uint8_t Op = 0;
        int Ref = -1;
        Variant Value;
    };
    // A compiled formula, to be run by Run on the parser that compiled it.
    using TProgram = std::vector<TItem>;

    // Registers the built-in functions NOW, MAX, MIN, IIF, SUM, AVG, SIN,
    // COS, TAN, EXP, LN, ABS and SQRT.
    explicit TJParser(TComponent *owner = nullptr);

    QString Equation() const { return m_equation; }
    // Compiles the formula (raises "Błąd składni" on a syntax error; the
    // previous formula is then gone). The names it uses are registered as
    // variables.
    void SetEquation(const QString &equation);
    // Runs the compiled formula of Equation.
    Variant Evaluate();

    // Compiles a formula without making it the parser's Equation, so that a
    // caller may keep several; variables are registered as by SetEquation.
    TProgram Compile(const QString &equation);
    Variant Run(const TProgram &program);

    int VariableCount() const { return int(m_variables.size()); }
    // Upper-case name; "Błędny indeks zmiennej" for an index beyond the count.
    QString GetVariableName(int index) const;
    // A new name is added while fewer than 60 variables exist (later ones
    // are ignored); for an existing name a Null value leaves it unchanged.
    // Values are normalised: Null 0, integer kinds integers, single, double
    // and currency floats, dates and texts texts, booleans booleans; any
    // other kind raises "Przestawienie typów".
    void SetVariable(const QString &name, const Variant &value);
    // The same by index (0 .. VariableCount() - 1), for callers that fill
    // the variables of every row.
    void SetVariableAt(int index, const Variant &value);
    // Null when there is no such variable.
    Variant GetVariable(const QString &name) const;
    // Index of the variable, -1 when there is none.
    int IndexOfVariable(const QString &name) const;

    // A new name is added while fewer than 20 functions exist; an existing
    // name takes the operation when one is given.
    void RegisterFunction(const QString &name, const TParserOperation &operation);
    // The operation, or an empty one.
    TParserOperation FindFunction(const QString &name) const;

    // The value stack, for functions. Push raises "Przepełniony stos" on a
    // full stack, Pop "Pusty stos" on an empty one.
    void Push(const Variant &value);
    Variant Pop();
    // Pops the argument count and raises "Błędne argumenty funkcji "name""
    // unless it is at least min and at most max (max < 0: no limit).
    int PopArgumentCount(const QString &name, int min, int max);

    // Normalises a value as variables and literals keep it.
    static Variant Normalize(const Variant &value);
    // The variable whose value is the program's result when the program is
    // that variable alone, or SUM, AVG, MAX or MIN (still the built-in ones)
    // of it alone; -1 otherwise. Callers may then take the value directly.
    int DirectVariable(const TProgram &program) const;
    // Whether a function item calls the built-in SUM, AVG, MAX or MIN (still
    // the built-in ones), whose result is their one argument.
    bool IsIdentityCall(const TItem &function) const;

private:
    struct TCompiler;
    struct TFunction {
        QString Name;
        TParserOperation Operation;
        bool Identity = false;   // the built-in SUM, AVG, MAX or MIN: one argument is the result
    };
    int findFunction(const QString &upperName) const;
    void registerBuiltIns();

    QString m_equation;
    TProgram m_program;
    std::vector<std::pair<QString, Variant>> m_variables;
    QHash<QString, int> m_variableIndex;
    std::vector<TFunction> m_functions;
    std::vector<Variant> m_stack;
};
