#pragma once
// Stored query definitions: the data of one user-defined statement (its
// descriptive properties, the main SQL with an initial and a final script,
// how its window shows the result, the definitions of its result fields, its
// bound parameters and its "#" parameters) and their stored form, the XML
// object text. The statement engine derives its statements from TSQBPersist,
// runs them and keeps them in statement files; this unit only keeps them.

#include "datasets/FieldEnums.h"
#include "sql/SQLTextSupport.h"
#include "sql/VqParams.h"
#include "stored/StoredComponentPersist.h"

#include "objects/JContnrs.h"
#include "core/Event.h"

#include <QStringList>
#include <memory>

class TFieldDefsCollection;

// The base of property objects of a component: Changed fires OnChange.
class TSubPropsInfo : public TPersistent {
    Q_OBJECT
public:
    using TPersistent::TPersistent;
    TEvent<QObject *> OnChange;
    void Changed();
};

class TSQBInfo : public TSubPropsInfo, public ISQLTextSupport {
    Q_OBJECT
    Q_PROPERTY(QString Descryption MEMBER Descryption)
    Q_PROPERTY(QString Version MEMBER Version)
    Q_PROPERTY(QString VersionGUI MEMBER VersionGUI)
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(QString InternalId MEMBER InternalId)
    Q_PROPERTY(QString ExternalFileName MEMBER ExternalFileName)
    Q_PROPERTY(bool UseDefaultDataBase MEMBER UseDefaultDataBase)
    Q_PROPERTY(bool UseFilters MEMBER UseFilters)
    Q_PROPERTY(bool ShowFilters MEMBER ShowFilters)
    Q_PROPERTY(bool ShowParams MEMBER ShowParams)
    Q_PROPERTY(bool SQBReadOnly MEMBER SQBReadOnly)
    Q_PROPERTY(SQBTypes::TSQBType SQBType MEMBER SQBType)
    Q_PROPERTY(QStringList SQL READ GetSQL WRITE SetSQLLines)
    Q_PROPERTY(QStringList SQLInit READ GetSQLInit WRITE SetSQLInit)
    Q_PROPERTY(QStringList SQLFinal READ GetSQLFinal WRITE SetSQLFinal)
    Q_PROPERTY(QString SQLInitText READ SQLInitText WRITE SetSQLInitText STORED false)
    Q_PROPERTY(QString SQLFinalText READ SQLFinalText WRITE SetSQLFinalText STORED false)
    Q_PROPERTY(bool View_Grouping MEMBER View_Grouping)
    Q_PROPERTY(bool View_Filtered MEMBER View_Filtered)
    Q_PROPERTY(bool View_Navigator MEMBER View_Navigator)
    Q_PROPERTY(bool View_Indicator MEMBER View_Indicator)
    Q_PROPERTY(bool View_Footer MEMBER View_Footer)
    Q_PROPERTY(bool View_Header MEMBER View_Header)
    Q_CLASSINFO("Default.View_Grouping", "False")
    Q_CLASSINFO("Default.View_Filtered", "False")
    Q_CLASSINFO("Default.View_Navigator", "False")
    Q_CLASSINFO("Default.View_Indicator", "False")
    Q_CLASSINFO("Default.View_Footer", "False")
    Q_CLASSINFO("Default.View_Header", "True")
public:
    using TSubPropsInfo::TSubPropsInfo;

    QString Descryption, Version, VersionGUI, Title, InternalId, ExternalFileName;
    bool UseDefaultDataBase = false;
    bool UseFilters = false;
    bool ShowFilters = false;
    bool ShowParams = false;
    bool SQBReadOnly = false;
    SQBTypes::TSQBType SQBType = sqtQuery;
    bool View_Grouping = false;
    bool View_Filtered = false;
    bool View_Navigator = false;
    bool View_Indicator = false;
    bool View_Footer = false;
    bool View_Header = true;

    // A new statement: a new InternalId, filters and parameters shown, the
    // default database, the texts and view flags as at creation.
    void Reset();
    // From another TSQBInfo: every published property (the lists line by
    // line), without Changed.
    void Assign(const TPersistent *source) override;

    // The list setters fire Changed when the text differs.
    void SetSQLLines(const QStringList &lines) { setLines(m_sql, lines); }
    QStringList GetSQLInit() const { return m_sqlInit; }
    void SetSQLInit(const QStringList &lines) { setLines(m_sqlInit, lines); }
    QStringList GetSQLFinal() const { return m_sqlFinal; }
    void SetSQLFinal(const QStringList &lines) { setLines(m_sqlFinal, lines); }
    // The scripts as one text; setting replaces without Changed.
    QString SQLInitText() const;
    void SetSQLInitText(const QString &text);
    QString SQLFinalText() const;
    void SetSQLFinalText(const QString &text);
    // Replaces the main text, with Changed when it differs.
    void SetSQLTextChanged(const QString &text);

    // ISQLTextSupport: kind 1 the initial, 2 the final, any other the main
    // SQL. The list setters compare and fire Changed; the text setters
    // replace without.
    QStringList GetSQL() const override { return m_sql; }
    void SetSQL(const QStringList &lines) override { SetSQLLines(lines); }
    QStringList GetSQLOf(int kind) const override;
    void SetSQLOf(const QStringList &lines, int kind) override;
    QString GetSQLText() const override;
    void SetSQLText(const QString &text) override;
    QString GetSQLTextOf(int kind) const override;
    void SetSQLTextOf(const QString &text, int kind) override;

private:
    void setLines(QStringList &target, const QStringList &lines);
    QStringList m_sql, m_sqlInit, m_sqlFinal;
};

// One parameter of a statement. The value is a typed parameter of its own
// (Param), whose published settings are streamed here.
class TSQBParamPersist : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(TFieldEnums::TFieldType DataType READ DataTypeProp WRITE SetDataTypeProp)
    Q_PROPERTY(QString Name READ ParamName WRITE SetParamName)
    Q_PROPERTY(int ParamType READ ParamTypeProp WRITE SetParamTypeProp)
    Q_PROPERTY(TEmptyValuesEditor *IfEditorEmptyValue READ IfEditorEmptyValue)
    Q_PROPERTY(TEmptyValuesSQL *IfSQLEmptyValue READ IfSQLEmptyValue)
    Q_PROPERTY(QString FilterName READ FilterName WRITE SetFilterName)
    Q_PROPERTY(int FilterValueKind READ FilterValueKind WRITE SetFilterValueKind)
    Q_PROPERTY(QString ParamValue READ ParamValue WRITE SetParamValue)
    Q_PROPERTY(QString ParamText READ ParamValue WRITE SetParamValue)
    Q_PROPERTY(QString DisplayLabel MEMBER DisplayLabel)
    Q_CLASSINFO("Default.DataType", "ftUnknown")
    Q_CLASSINFO("Default.ParamType", "1")
    Q_CLASSINFO("Default.FilterValueKind", "0")
    Q_CLASSINFO("Range.ParamType", "0,4")
    Q_CLASSINFO("Range.FilterValueKind", "0,1")
public:
    TSQBParamPersist();
    ~TSQBParamPersist() override;

    // The parameter itself (owned).
    TVqParamPersist &Param() const { return *m_param; }
    QString DisplayLabel;

    TFieldEnums::TFieldType DataTypeProp() const { return TFieldEnums::TFieldType(m_param->DataType()); }
    void SetDataTypeProp(TFieldEnums::TFieldType v) { m_param->SetFieldType(int(v)); }
    QString ParamName() const { return m_param->Name(); }
    void SetParamName(const QString &v) { m_param->SetName(v); }
    int ParamTypeProp() const { return int(m_param->ParamType()); }
    // Raises EConvertError for a number that is no parameter type.
    void SetParamTypeProp(int v);
    TEmptyValuesEditor *IfEditorEmptyValue() const { return m_param->IfEditorEmptyValue(); }
    TEmptyValuesSQL *IfSQLEmptyValue() const { return m_param->IfSQLEmptyValue(); }
    QString FilterName() const { return m_param->FilterName(); }
    void SetFilterName(const QString &v) { m_param->SetFilterName(v); }
    int FilterValueKind() const { return m_param->GetFilterValueKind(); }
    void SetFilterValueKind(int v) { m_param->SetFilterValueKind(v); }
    // The value as the user typed it.
    QString ParamValue() const { return m_param->InputValue(); }
    void SetParamValue(const QString &v) { m_param->SetInputValue(v); }

    // From another parameter: the parameter's own copy, then the typed
    // value and the label, inside its collection's update bracket.
    void Assign(const TPersistent *source) override;
    // Called by the statement engine's dialog and run; leaves the
    // parameter as it is.
    void ApplyParamText() {}

private:
    std::unique_ptr<TVqParamPersist> m_param;
};

class TSQBParamsPersist : public TCollection {
    Q_OBJECT
public:
    explicit TSQBParamsPersist(TPersistent *owner = nullptr);

    TSQBParamPersist *GetItem(int index) const { return static_cast<TSQBParamPersist *>(Items(index)); }
    // A new parameter at the end.
    TSQBParamPersist *AddParam() { return static_cast<TSQBParamPersist *>(Add()); }
    TSQBParamPersist *FindParam(const QString &name) const;
    // The parameters whose value comes from the window's filters.
    [[nodiscard]] int FilterParamCount() const;
    // The parameters the user enters.
    [[nodiscard]] int PlainParamCount() const { return Count() - FilterParamCount(); }
    // The parameters as the statement executor takes them (copies).
    void ToParams(TParams &params) const;
};

class TSQBParams : public TSQBParamsPersist {
    Q_OBJECT
public:
    using TSQBParamsPersist::TSQBParamsPersist;
};

class TSQBPersist : public TJStoredComponentPersist, public ISQLTextSupport {
    Q_OBJECT
    Q_PROPERTY(TSQBInfo *Properties READ Properties WRITE SetProperties)
    Q_PROPERTY(TFieldDefsCollection *FieldDefsCollection READ FieldDefsCollection WRITE SetFieldDefsCollection)
    Q_PROPERTY(TSQBParams *Params READ Params WRITE SetParams)
    Q_PROPERTY(TSQBParams *ParamsHash READ ParamsHash WRITE SetParamsHash)
public:
    explicit TSQBPersist(TComponent *owner = nullptr);
    ~TSQBPersist() override;

    // The four parts are owned; setting one copies into the own object.
    TSQBInfo *Properties() const { return m_properties.get(); }
    void SetProperties(TSQBInfo *value);
    TFieldDefsCollection *FieldDefsCollection() const { return m_fieldDefs.get(); }
    void SetFieldDefsCollection(TFieldDefsCollection *value);
    // The bound parameters, passed with the statement to the database.
    TSQBParams *Params() const { return m_params.get(); }
    void SetParams(TSQBParams *value);
    // The "#" parameters, whose values replace "#name#" in the texts.
    TSQBParams *ParamsHash() const { return m_paramsHash.get(); }
    void SetParamsHash(TSQBParams *value);

    // From another definition: the four parts.
    void Assign(const TPersistent *source) override;

    // ISQLTextSupport, answered by Properties.
    QStringList GetSQL() const override { return m_properties->GetSQL(); }
    void SetSQL(const QStringList &lines) override { m_properties->SetSQL(lines); }
    QStringList GetSQLOf(int kind) const override { return m_properties->GetSQLOf(kind); }
    void SetSQLOf(const QStringList &lines, int kind) override { m_properties->SetSQLOf(lines, kind); }
    QString GetSQLText() const override { return m_properties->GetSQLText(); }
    void SetSQLText(const QString &text) override { m_properties->SetSQLText(text); }
    QString GetSQLTextOf(int kind) const override { return m_properties->GetSQLTextOf(kind); }
    void SetSQLTextOf(const QString &text, int kind) override { m_properties->SetSQLTextOf(text, kind); }

    // A text of Properties changed; nothing here. Override: to follow it.
    virtual void PropertiesChanged(QObject *sender);

private:
    std::unique_ptr<TSQBInfo> m_properties;
    std::unique_ptr<TFieldDefsCollection> m_fieldDefs;
    std::unique_ptr<TSQBParams> m_params;
    std::unique_ptr<TSQBParams> m_paramsHash;
};
