/*
 * Lets a caller read and change a column's settings without knowing whether a live field or a
 * stored definition lies behind it. IFieldProps is the abstract contract, and TFieldPropsProvider
 * implements it over two guarded pointers. The user sets one or both pointers first; after that
 * the target is chosen anew on each call, so nothing is cached and replacing a pointer redirects
 * the next call. No setting is copied between field and definition when the pointers change.
 */
#pragma once
// One interface over a column's settings, whether a grid column holds a live
// field or a stored field definition: every operation goes to the field when
// there is one, otherwise to the definition. Settings a field does not have
// (Descr, a display format of a text field without one) come from the
// definition; the option objects come from the definition only.

#include "core/Persistent.h"
#include "db/Field.h"

#include <QPointer>

// Forward declarations are enough because the header uses these types just as pointers or as the
// argument of a guarded pointer. Code that calls into the returned objects needs their own
// headers.
class TFieldDefsItem;
class TFieldDefsOptions;
class TFieldDefsEditorOptions;
class TFieldDefsSummaryOptions;
class TTimeFieldController;
class TNumericFieldCalculator;

// Holds no state. NoExists and the summary options are not part of it, so code that needs them
// must have the concrete TFieldPropsProvider.
class IFieldProps {
public:
    // Virtual so that deleting through this interface runs the implementing class's destructor.
    virtual ~IFieldProps() = default;
    virtual TAlignment GetAlignment() const = 0;
    virtual TAutoRefreshFlag GetAutoGenerateValue() const = 0;
    virtual QString GetConstraintErrorMessage() const = 0;
    virtual QString GetCustomConstraint() const = 0;
    virtual QString GetDefaultExpression() const = 0;
    // In TFieldPropsProvider this is empty without a definition, even when a live field is set.
    virtual QString GetDescr() const = 0;
    virtual QString GetDisplayFormat() const = 0;
    virtual QString GetDisplayLabel() const = 0;
    virtual QString GetEditMask() const = 0;
    // May be null, as may the other option objects, so test the result before using it. In
    // TFieldPropsProvider a live field alone is not enough to get one.
    virtual TFieldDefsEditorOptions *GetEditorOptions() const = 0;
    virtual TFieldDefsOptions *GetExtOptions() const = 0;
    // The number is the field's Index or the definition's FieldIndex, so it is meaningful only
    // together with the object that currently answers.
    virtual int GetFieldIndex() const = 0;
    virtual TFieldKind GetFieldKind() const = 0;
    virtual QString GetFieldName() const = 0;
    virtual QString GetImportedConstraint() const = 0;
    virtual QString GetKeyFields() const = 0;
    virtual bool GetLookupCache() const = 0;
    // Null can mean that no lookup dataset is assigned or that no object is there to answer.
    virtual TDataSet *GetLookupDataSet() const = 0;
    virtual QString GetLookupKeyFields() const = 0;
    virtual QString GetLookupResultField() const = 0;
    // Events come back by value: assigning to the result changes nothing in the column, and a new
    // handler has to be passed to the matching setter.
    virtual TFieldNotifyEvent GetOnChange() const = 0;
    virtual TFieldGetTextEvent GetOnGetText() const = 0;
    virtual TFieldSetTextEvent GetOnSetText() const = 0;
    virtual TFieldNotifyEvent GetOnValidate() const = 0;
    virtual QString GetOrigin() const = 0;
    virtual TProviderFlags GetProviderFlags() const = 0;
    virtual bool GetRequired() const = 0;
    // TFieldPropsProvider also gives 0 when it has neither field nor definition, so 0 alone does
    // not show that a size was stored.
    virtual int GetSize() const = 0;
    virtual int GetTag() const = 0;
    virtual TTimeFieldController *GetTimeOptions() const = 0;
    virtual bool GetVisible() const = 0;
    virtual void SetDisplayLabel(const QString &v) = 0;
    virtual void SetEditorOptions(const TFieldDefsEditorOptions *v) = 0;
    // Takes a const pointer because the options are a source to copy from; the caller still owns
    // them afterwards.
    virtual void SetExtOptions(const TFieldDefsOptions *v) = 0;
    virtual void SetFieldIndex(int v) = 0;
    virtual void SetTimeOptions(const TTimeFieldController *v) = 0;
    virtual TNumericFieldCalculator *GetNumericCalculator() const = 0;
    virtual void SetNumericCalculator(const TNumericFieldCalculator *v) = 0;
    virtual void SetVisible(bool v) = 0;
    virtual int GetDisplayWidth() const = 0;
    virtual void SetAlignment(TAlignment v) = 0;
    virtual void SetAutoGenerateValue(TAutoRefreshFlag v) = 0;
    virtual void SetConstraintErrorMessage(const QString &v) = 0;
    virtual void SetCustomConstraint(const QString &v) = 0;
    virtual void SetDefaultExpression(const QString &v) = 0;
    virtual void SetDescr(const QString &v) = 0;
    // The value may land in the definition although a field is set, namely when that field has no
    // display format to take it.
    virtual void SetDisplayFormat(const QString &v) = 0;
    virtual void SetDisplayWidth(int v) = 0;
    virtual void SetEditMask(const QString &v) = 0;
    virtual void SetFieldKind(TFieldKind v) = 0;
    virtual void SetFieldName(const QString &v) = 0;
    virtual void SetImportedConstraint(const QString &v) = 0;
    virtual void SetKeyFields(const QString &v) = 0;
    virtual void SetLookupCache(bool v) = 0;
    virtual void SetLookupDataSet(TDataSet *v) = 0;
    virtual void SetOnChange(const TFieldNotifyEvent &v) = 0;
    virtual void SetOnGetText(const TFieldGetTextEvent &v) = 0;
    virtual void SetOnSetText(const TFieldSetTextEvent &v) = 0;
    virtual void SetOnValidate(const TFieldNotifyEvent &v) = 0;
    virtual void SetOrigin(const QString &v) = 0;
    virtual void SetProviderFlags(TProviderFlags v) = 0;
    // Like the other setters here it returns nothing, so a caller cannot learn that a write was
    // dropped for want of a target.
    virtual void SetReadOnly(bool v) = 0;
    virtual void SetRequired(bool v) = 0;
    virtual void SetSize(int v) = 0;
    virtual void SetTag(int v) = 0;
    virtual void SetLookupKeyFields(const QString &v) = 0;
    virtual void SetLookupResultField(const QString &v) = 0;
    virtual bool GetReadOnly() const = 0;
};

// TPersistent stands first among the bases because Qt's moc requires the QObject branch there; the
// plain interface must follow it.
class TFieldPropsProvider : public TPersistent, public IFieldProps {
    Q_OBJECT
public:
    // The parent frees the provider but has no bearing on which column it serves. Both pointers
    // start empty, so until one is set the getters give default values and the setters have no
    // effect.
    explicit TFieldPropsProvider(QObject *parent = nullptr) : TPersistent(parent) {}

    // Set directly by the code that uses the provider; neither is owned and
    // either may be empty (a freed field or definition reads as none).
    TField *Field() const { return m_field; }
    // Passing null is allowed and hands the shared settings back to the definition. Values set on
    // the old field stay with that field.
    void SetField(TField *field) { m_field = field; }
    // Out of line: the guarded pointer needs the complete definition.
    TFieldDefsItem *Definition() const;
    // Can be called before or after SetField; the order makes no difference, since the field's
    // precedence is decided when a setting is used.
    void SetDefinition(TFieldDefsItem *definition);

    // 0 with a field, else the definition's.
    int NoExists() const;
    // Goes to the definition whether or not a field is set, so the value may not be visible
    // through NoExists right away.
    void SetNoExists(int v);
    // Null without a definition.
    TFieldDefsSummaryOptions *GetSummaryOptions() const;

    TAlignment GetAlignment() const override;
    TAutoRefreshFlag GetAutoGenerateValue() const override;
    QString GetConstraintErrorMessage() const override;
    QString GetCustomConstraint() const override;
    QString GetDefaultExpression() const override;
    QString GetDescr() const override;
    QString GetDisplayFormat() const override;
    QString GetDisplayLabel() const override;
    QString GetEditMask() const override;
    TFieldDefsEditorOptions *GetEditorOptions() const override;
    // The pointer leads to the definition's own object, so changes made through it take effect
    // there without a call to SetExtOptions.
    TFieldDefsOptions *GetExtOptions() const override;
    int GetFieldIndex() const override;
    TFieldKind GetFieldKind() const override;
    QString GetFieldName() const override;
    QString GetImportedConstraint() const override;
    QString GetKeyFields() const override;
    bool GetLookupCache() const override;
    TDataSet *GetLookupDataSet() const override;
    QString GetLookupKeyFields() const override;
    QString GetLookupResultField() const override;
    TFieldNotifyEvent GetOnChange() const override;
    TFieldGetTextEvent GetOnGetText() const override;
    TFieldSetTextEvent GetOnSetText() const override;
    TFieldNotifyEvent GetOnValidate() const override;
    QString GetOrigin() const override;
    TProviderFlags GetProviderFlags() const override;
    bool GetRequired() const override;
    int GetSize() const override;
    int GetTag() const override;
    // Comes from the definition even if the live field has duration settings of its own, so the
    // two can differ.
    TTimeFieldController *GetTimeOptions() const override;
    bool GetVisible() const override;
    void SetDisplayLabel(const QString &v) override;
    void SetEditorOptions(const TFieldDefsEditorOptions *v) override;
    void SetExtOptions(const TFieldDefsOptions *v) override;
    void SetFieldIndex(int v) override;
    void SetTimeOptions(const TTimeFieldController *v) override;
    TNumericFieldCalculator *GetNumericCalculator() const override;
    void SetNumericCalculator(const TNumericFieldCalculator *v) override;
    void SetVisible(bool v) override;
    int GetDisplayWidth() const override;
    void SetAlignment(TAlignment v) override;
    void SetAutoGenerateValue(TAutoRefreshFlag v) override;
    void SetConstraintErrorMessage(const QString &v) override;
    void SetCustomConstraint(const QString &v) override;
    void SetDefaultExpression(const QString &v) override;
    void SetDescr(const QString &v) override;
    void SetDisplayFormat(const QString &v) override;
    void SetDisplayWidth(int v) override;
    void SetEditMask(const QString &v) override;
    void SetFieldKind(TFieldKind v) override;
    void SetFieldName(const QString &v) override;
    void SetImportedConstraint(const QString &v) override;
    void SetKeyFields(const QString &v) override;
    void SetLookupCache(bool v) override;
    void SetLookupDataSet(TDataSet *v) override;
    void SetOnChange(const TFieldNotifyEvent &v) override;
    void SetOnGetText(const TFieldGetTextEvent &v) override;
    void SetOnSetText(const TFieldSetTextEvent &v) override;
    void SetOnValidate(const TFieldNotifyEvent &v) override;
    void SetOrigin(const QString &v) override;
    void SetProviderFlags(TProviderFlags v) override;
    void SetReadOnly(bool v) override;
    void SetRequired(bool v) override;
    void SetSize(int v) override;
    void SetTag(int v) override;
    void SetLookupKeyFields(const QString &v) override;
    void SetLookupResultField(const QString &v) override;
    bool GetReadOnly() const override;

private:
    // The field, else the definition, answers; None when neither is set.
    template <class R, class OnField, class OnDef> R get(OnField f, OnDef d, R none = R()) const;
    // Both templates are defined in the .cpp file, so they can be instantiated there alone; an
    // inline accessor in this header could not use them.
    template <class OnField, class OnDef> void set(OnField f, OnDef d);

    // QPointer turns null when the field is destroyed, so the next call falls through to the
    // definition without anyone calling SetField(nullptr).
    QPointer<TField> m_field;
    // The guard covers the definition itself, not the raw option pointers handed out earlier:
    // those objects belong to the definition and must not be used after it is freed.
    QPointer<TFieldDefsItem> m_definition;
};
