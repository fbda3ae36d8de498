#pragma once
// Parameters of user-defined statements and temporary-table scripts. A
// parameter takes the user's typed text and decides, separately for the
// editor and for SQL, what an empty value becomes. "#name#" placeholders in a
// statement are replaced by the SQL text of the value.

#include "db/Params.h"
#include "core/Persistent.h"

#include <QString>
#include <memory>

// What an empty value becomes.
enum TValueEmptyType {
    svetDefault,
    svetValue,
    svetEmptyString,
    svetZero,
    svetCurrentDate,
    svetCurrentDateTime,
    svetCurrentYear,
    svetCurrentMonth,
    svetNULL
};
// The bound of a filter item a parameter is tied to.
enum TParamFilterValueKind { pfvkFilterDownValue, pfvkFilterUpValue };
// The kind of a stored statement (written by name in stored definitions).
namespace SQBTypes {
Q_NAMESPACE
enum TSQBType { sqtQuery, sqtExecute, sqtStoredProc };
Q_ENUM_NS(TSQBType)
}   // namespace SQBTypes
using SQBTypes::TSQBType;
using enum SQBTypes::TSQBType;

// The value class of a data type: 0 unknown, 1 text, 2 memo, 3 integer,
// 4 float, 5 date, 6 time, 7 date-time, 8 boolean, 9 blob, 10 graphic.
enum TParamValueClass {
    pvcUnknown,
    pvcText,
    pvcMemo,
    pvcInteger,
    pvcFloat,
    pvcDate,
    pvcTime,
    pvcDateTime,
    pvcBoolean,
    pvcBlob,
    pvcGraphic
};
TParamValueClass ParamValueClassOf(TFieldType type);
// Groups: 0 unknown, 1 text, 2 memo, 3 numbers, 4 dates and times, 5
// booleans, 6 blobs, 7 graphics.
int ParamValueGroupOf(TParamValueClass cls);
bool ParamValueQuoted(TParamValueClass cls);

// A parameter whose value can be typed as text.
class TVqParamValue : public TPersistent, public TParam {
    Q_OBJECT
    Q_PROPERTY(int FieldType READ GetFieldType WRITE SetFieldType STORED false)
    Q_PROPERTY(QString InputValue READ InputValue WRITE SetInputValue STORED false)
public:
    TVqParamValue();
    explicit TVqParamValue(const QString &name, TFieldType type = ftString);
    ~TVqParamValue() override;

    int GetFieldType() const { return DataType(); }
    // Keeps the value under the new type and refreshes the classes.
    void SetFieldType(int type);
    // "(NULL)" for an empty value, else the value as text.
    QString InputValue() const;
    // "(NULL)" and "NULL" (any case) clear the value, as does an empty text
    // of a text-like parameter; otherwise the text is read by the value
    // class ("." is the decimal separator of a float). A text that does not
    // read clears the value. The data type stays what it was.
    void SetInputValue(const QString &text);
    void ClearValue() { SetValue(Variant()); }

    // The classes of the current data type.
    TParamValueClass ValueClass() const { return m_class; }
    int ValueGroup() const { return m_group; }
    bool IsQuoted() const { return m_quoted; }
    // Numbers, dates and times, booleans: an empty text counts as empty.
    bool IsTextLike() const { return m_textLike; }
    // Null, or a text-like parameter whose text is empty.
    bool IsEmptyValue() const;
    void RefreshClasses();

    std::unique_ptr<TParam> Clone() const override;
    // From another parameter value: name, type, direction and value.
    void Assign(const TPersistent *source) override;
    using TParam::Assign;

protected:
    // Called after the data type changed.
    virtual void TypeChanged() {}

private:
    TParamValueClass m_class = pvcText;
    int m_group = 1;
    bool m_quoted = true;
    bool m_textLike = false;
};

class TVqParamPersist;

// The empty-value rule of a parameter; its own value (as a parameter) is the
// fixed value of svetValue.
class TVqEmptyValues : public TVqParamValue {
    Q_OBJECT
    // Stored as the number of the rule; readers refuse numbers outside it.
    Q_PROPERTY(int EmptyType READ GetEmptyTypeInt WRITE SetEmptyTypeInt)
    Q_CLASSINFO("Range.EmptyType", "0,8")
    Q_PROPERTY(QString EmptyValue READ EmptyValue WRITE SetEmptyValue)
    Q_PROPERTY(QString Example READ Example STORED false)
public:
    TVqEmptyValues(TVqParamPersist *owner, bool sqlFlavour);

    TVqParamPersist *OwnerParam() const { return m_owner; }
    bool SQLFlavour() const { return m_sql; }
    TValueEmptyType EmptyType() const { return m_emptyType; }
    void SetEmptyType(TValueEmptyType type) { m_emptyType = type; }
    int GetEmptyTypeInt() const { return m_emptyType; }
    // Raises EConvertError for a number that is no rule.
    void SetEmptyTypeInt(int type);
    QString EmptyValue() const { return InputValue(); }
    void SetEmptyValue(const QString &text);
    // The owner's SQL text (SQL flavour) or editor text (editor flavour).
    QString Example() const;

    // svetValue without an own value becomes svetDefault; svetDefault with
    // one becomes svetValue.
    void NormaliseEmptyType();
    // What an empty value of the owner becomes; false when nothing.
    virtual bool GetEmptyValue(bool &quoted, Variant &value) const;

    void Assign(const TPersistent *source) override;
    using TParam::Assign;

private:
    TVqParamPersist *m_owner;
    bool m_sql;
    TValueEmptyType m_emptyType = svetValue;
};

class TEmptyValuesEditor : public TVqEmptyValues {
    Q_OBJECT
public:
    explicit TEmptyValuesEditor(TVqParamPersist *owner) : TVqEmptyValues(owner, false) {}
};

class TEmptyValuesSQL : public TVqEmptyValues {
    Q_OBJECT
public:
    explicit TEmptyValuesSQL(TVqParamPersist *owner) : TVqEmptyValues(owner, true) {}
};

class TVqParamPersist : public TVqParamValue {
    Q_OBJECT
    Q_PROPERTY(TEmptyValuesEditor *IfEditorEmptyValue READ IfEditorEmptyValue)
    Q_PROPERTY(TEmptyValuesSQL *IfSQLEmptyValue READ IfSQLEmptyValue)
    Q_PROPERTY(QString ValueEditor READ ValueEditor STORED false)
    Q_PROPERTY(QString ValueSQL READ ValueSQL STORED false)
    Q_PROPERTY(QString FilterName READ FilterName WRITE SetFilterName)
    Q_PROPERTY(int FilterValueKind READ GetFilterValueKind WRITE SetFilterValueKind)
    Q_CLASSINFO("Default.FilterValueKind", "0")
    Q_CLASSINFO("Range.FilterValueKind", "0,1")
public:
    TVqParamPersist();
    explicit TVqParamPersist(const QString &name, TFieldType type = ftString);
    ~TVqParamPersist() override;

    TEmptyValuesEditor *IfEditorEmptyValue() const { return m_editorEmpty.get(); }
    TEmptyValuesSQL *IfSQLEmptyValue() const { return m_sqlEmpty.get(); }
    QString FilterName() const { return m_filterName; }
    void SetFilterName(const QString &v) { m_filterName = v; }
    int GetFilterValueKind() const { return m_filterValueKind; }
    // Raises EConvertError for a number that is no bound.
    void SetFilterValueKind(int v);
    const Variant &FilterValue() const { return m_filterValue; }
    void SetFilterValue(const Variant &v) { m_filterValue = v; }

    // The filter value when FilterName is set and the value is neither
    // Unassigned nor Null.
    virtual bool GetFilterValue(Variant &value) const;
    // The value written into SQL (forSQL) or shown in the editor.
    bool GetEffectiveValue(bool forSQL, bool &quoted, Variant &value);
    // "NULL" unless the effective SQL value has one; a quoted value goes in
    // single quotes, escaped as the connection escapes texts.
    QString GetSQLValueText();
    QString GetEditorValueText();
    QString ValueSQL() { return GetSQLValueText(); }
    QString ValueSQL() const { return const_cast<TVqParamPersist *>(this)->GetSQLValueText(); }
    // The editor text, empty instead of "NULL".
    QString ValueEditor() const;

    void Assign(const TPersistent *source) override;
    using TParam::Assign;
    std::unique_ptr<TParam> Clone() const override;

protected:
    void TypeChanged() override;

private:
    void init();
    std::unique_ptr<TEmptyValuesEditor> m_editorEmpty;
    std::unique_ptr<TEmptyValuesSQL> m_sqlEmpty;
    QString m_filterName;
    TParamFilterValueKind m_filterValueKind = pfvkFilterDownValue;
    Variant m_filterValue;
};

// The statement with "#name#" of the parameter replaced by its SQL text; a
// quoted parameter first replaces the placeholder written in single and in
// double quotes, so that it is not quoted twice. Placeholders are found in
// the statement as given only: a value put in is never searched again (a
// value holding "#b#" stays as it is), and where placeholders of two
// parameters overlap the one of the earlier parameter is replaced.
QString SubstituteParam(const QString &sql, const TParam &param);
QString SubstituteParams(const QString &sql, const TParams &params);
