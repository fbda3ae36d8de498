#pragma once
// Statement parameters: a name, a data type, a value and the direction, kept in
// an ordered list. ParseSQL turns the ":name" markers of a statement into the
// "?" placeholders that the connection fills in order.

#include "db/DBTypes.h"
#include "core/Variant.h"

#include <QString>
#include <memory>
#include <vector>

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

class TParam {
public:
    TParam() = default;
    TParam(const QString &name, TFieldType dataType = ftUnknown, TParamType paramType = ptInput)
        : m_name(name),
          m_dataType(dataType),
          m_paramType(paramType)
    {}
    TParam(const TParam &) = default;
    TParam &operator=(const TParam &) = default;
    // Parameters of richer classes (typed input, empty-value rules) live in
    // the same lists; a list copies each through Clone.
    virtual ~TParam() = default;
    virtual std::unique_ptr<TParam> Clone() const { return std::make_unique<TParam>(*this); }

    const QString &Name() const { return m_name; }
    void SetName(const QString &v) { m_name = v; }
    TFieldType DataType() const { return m_dataType; }
    void SetDataType(TFieldType v) { m_dataType = v; }
    TParamType ParamType() const { return m_paramType; }
    void SetParamType(TParamType v) { m_paramType = v; }
    const Variant &Value() const { return m_value; }
    // Setting a value of a known kind also fixes an unknown data type.
    void SetValue(const Variant &v);
    bool IsNull() const { return !m_value.HasValue(); }
    void Clear() { m_value = Variant::Null(); }

    void SetAsString(const QString &v)
    {
        m_dataType = ftString;
        m_value = v;
    }
    void SetAsInteger(int v)
    {
        m_dataType = ftInteger;
        m_value = v;
    }
    void SetAsLargeInt(int64_t v)
    {
        m_dataType = ftLargeint;
        m_value = v;
    }
    void SetAsFloat(double v)
    {
        m_dataType = ftFloat;
        m_value = v;
    }
    void SetAsCurrency(Currency v)
    {
        m_dataType = ftCurrency;
        m_value = v;
    }
    void SetAsBoolean(bool v)
    {
        m_dataType = ftBoolean;
        m_value = v;
    }
    void SetAsDate(TDateTime v)
    {
        m_dataType = ftDate;
        m_value = Variant::FromDateTime(v);
    }
    void SetAsDateTime(TDateTime v)
    {
        m_dataType = ftDateTime;
        m_value = Variant::FromDateTime(v);
    }
    QString AsString() const { return VarToStr(m_value); }
    int AsInteger() const { return m_value.HasValue() ? m_value.ToInt() : 0; }

    void Assign(const TParam &other);

private:
    QString m_name;
    TFieldType m_dataType = ftUnknown;
    TParamType m_paramType = ptInput;
    Variant m_value;
};

class TParams {
public:
    TParams() = default;
    TParams(const TParams &other) { Assign(other); }
    TParams &operator=(const TParams &other)
    {
        Assign(other);
        return *this;
    }

    int Count() const { return int(m_items.size()); }
    TParam &operator[](int index);
    const TParam &operator[](int index) const;
    TParam &Items(int index) { return (*this)[index]; }

    TParam &CreateParam(TFieldType dataType, const QString &name, TParamType paramType = ptInput);
    // Adds a copy of the parameter (of its own class).
    TParam &AddParam(const TParam &param);
    TParam &AddParam(std::unique_ptr<TParam> param);
    void Clear() { m_items.clear(); }
    void Assign(const TParams &other);
    // Copies the values of the other list's same-named parameters.
    void AssignValues(const TParams &other);

    TParam *FindParam(const QString &name);
    const TParam *FindParam(const QString &name) const;
    // Raises EDatabaseError when there is no such parameter.
    TParam &ParamByName(const QString &name);
    Variant ParamValue(const QString &name) const;   // raises as ParamByName
    void SetParamValue(const QString &name, const Variant &value);

    // The statement with every ":name" outside quotes and comments replaced by
    // "?" and "::" by ":"; with doCreate the list is made of the names in
    // order of first appearance.
    QString ParseSQL(const QString &sql, bool doCreate);
    // The list made again from the markers of a new statement; parameters
    // whose names stay keep their values.
    void ReparseSQL(const QString &sql);

private:
    std::vector<std::unique_ptr<TParam>> m_items;
};

// The names of the ":name" markers of a statement, in order of appearance, and
// the statement with "?" in their place.
QString ParseSQLParams(const QString &sql, QStringList *names);
// ParseSQLParams, with a copy of the parameter of each marker's name added to
// bound in the order of the markers; raises naming a marker without a value.
QString BindSQLParamsByName(const QString &sql, const TParams &params, TParams &bound);
// Where the quoted text or name, or the comment, that starts at position i of
// a statement ends; i when none starts there. A marker inside is no marker.
qsizetype SkipSQLQuoteOrComment(QStringView sql, qsizetype i);
