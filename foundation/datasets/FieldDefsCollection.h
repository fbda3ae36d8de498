#pragma once
// Field definitions: the stored form of one dataset field's settings, keyed
// by field name (label, format, width, position, visibility, lookup,
// constraints, events, cell editor, footer and group summaries, duration
// settings and unit calculator), and the collections of them that adjust a
// dataset's columns before it opens, apply the settings to its fields, make
// the aggregate fields of grid footers and restore settings from defaults.

#include "datasets/FieldEnums.h"
#include "datasets/FieldOptions.h"
#include "datasets/FieldPropsProvider.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/FieldDefs.h"

#include <QPointer>
#include <functional>
#include <QStringList>

class TFieldDefsItem;
class TFields;
class TDataSet;

// Called when a definition or its editor options want their list source: the
// handler may change Source.
using TGetListSourceNotifyEvent =
    std::function<void(QObject *sender, TFieldDefsItem *definition, TDataSource *&source)>;

class TFieldDefsEditorOptions;

// The cell editor settings as a field definition answers them.
class IFieldEditorOptions {
public:
    virtual ~IFieldEditorOptions() = default;
    // The value of Name in InitProps, or Default when it is empty (or does not read).
    virtual QString GetInitPropText(const QString &name, const QString &def) const = 0;
    virtual bool GetInitPropBool(const QString &name, bool def) const = 0;
    virtual int GetInitPropInt(const QString &name, int def) const = 0;
    virtual double GetInitPropFloat(const QString &name, double def) const = 0;
    virtual TFieldDefsEditorOptions *GetEditorOptions() const = 0;
    virtual void AssignEditorOptions(const TFieldDefsEditorOptions *options) = 0;
};

// How a grid cell of the field is edited. Only stored here: the grid maps
// them onto its cell editors.
class TFieldDefsEditorOptions : public TPersistent, public IFieldEditorOptions {
    Q_OBJECT
public:
    enum TVqEditorProps {
        epNone,
        epBlob,
        epButtonEdit,
        epCalcEdit,
        epCheckBox,
        epCheckComboBox,
        epColorComboBox,
        epComboBox,
        epCurrencyEdit,
        epDateEdit,
        epExtLookUpComboBox,
        epFontNameComboBox,
        epHyperLink,
        epImage,
        epImageComboBox,
        epLabel,
        epLookUpComboBox,
        epMaskEdit,
        epMemo,
        epMRUEdit,
        epPopupEdit,
        epProgressBar,
        epRadioGroup,
        epRichEdit,
        epShellComboBox,
        epSpinEdit,
        epTextEdit,
        epTimeEdit,
        epTrackBar
    };
    Q_ENUM(TVqEditorProps)
    enum TVqEditDropDownListStyle { jlsEditFixedList, jlsEditList, jlsFixedList };
    Q_ENUM(TVqEditDropDownListStyle)

private:
    Q_PROPERTY(TVqEditorProps EditorProps READ EditorProps WRITE SetEditorProps)
    Q_PROPERTY(QStringList InitProps READ InitProps WRITE SetInitProps)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    Q_PROPERTY(bool ImmediatePost READ ImmediatePost WRITE SetImmediatePost)
    Q_PROPERTY(TVqEditDropDownListStyle DropDownListStyle READ DropDownListStyle WRITE SetDropDownListStyle)
    Q_PROPERTY(int DropDownWidth READ DropDownWidth WRITE SetDropDownWidth)
    Q_PROPERTY(int DropDownRows READ DropDownRows WRITE SetDropDownRows)
    Q_PROPERTY(bool DropDownSizeable READ DropDownSizeable WRITE SetDropDownSizeable)
    Q_PROPERTY(bool DropDownAutoWidth READ DropDownAutoWidth WRITE SetDropDownAutoWidth)
    Q_PROPERTY(QStringList ComboItems READ ComboItems WRITE SetComboItems)
    Q_PROPERTY(QStringList ComboValues READ ComboValues WRITE SetComboValues)
    Q_PROPERTY(QString LookupKeyFields READ LookupKeyFields WRITE SetLookupKeyFields)
    Q_PROPERTY(QString LookupListFieldNames READ LookupListFieldNames WRITE SetLookupListFieldNames)
    Q_PROPERTY(TDataSet *LookupDataSet READ LookupDataSet WRITE SetLookupDataSet)
    Q_PROPERTY(TDataSource *LookupSource READ LookupSource WRITE SetLookupSource)
    Q_PROPERTY(QString LookupImageIndexField READ LookupImageIndexField WRITE SetLookupImageIndexField)
    Q_PROPERTY(TComponent *ImageList READ ImageList WRITE SetImageList)
    Q_CLASSINFO("Default.EditorProps", "epNone")
    Q_CLASSINFO("Default.AutoSelect", "True")
    Q_CLASSINFO("Default.ImmediatePost", "False")
    Q_CLASSINFO("Default.DropDownListStyle", "jlsEditFixedList")
    Q_CLASSINFO("Default.DropDownWidth", "0")
    Q_CLASSINFO("Default.DropDownRows", "8")
    Q_CLASSINFO("Default.DropDownSizeable", "False")
    Q_CLASSINFO("Default.DropDownAutoWidth", "True")

public:
    // Owner: the definition that made it (its Qt parent).
    explicit TFieldDefsEditorOptions(TFieldDefsItem *owner = nullptr);

    void Assign(const TPersistent *source) override;
    TPersistent *GetOwner() const override;

    QString GetInitPropText(const QString &name, const QString &def) const override;
    bool GetInitPropBool(const QString &name, bool def) const override;
    int GetInitPropInt(const QString &name, int def) const override;
    double GetInitPropFloat(const QString &name, double def) const override;
    TFieldDefsEditorOptions *GetEditorOptions() const override { return const_cast<TFieldDefsEditorOptions *>(this); }
    void AssignEditorOptions(const TFieldDefsEditorOptions *options) override { Assign(options); }

    TVqEditorProps EditorProps() const { return m_editorProps; }
    void SetEditorProps(TVqEditorProps v) { m_editorProps = v; }
    // "name=value" lines.
    const QStringList &InitProps() const { return m_initProps; }
    void SetInitProps(const QStringList &v) { m_initProps = v; }
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool v) { m_autoSelect = v; }
    bool ImmediatePost() const { return m_immediatePost; }
    void SetImmediatePost(bool v) { m_immediatePost = v; }
    TVqEditDropDownListStyle DropDownListStyle() const { return m_dropDownListStyle; }
    void SetDropDownListStyle(TVqEditDropDownListStyle v) { m_dropDownListStyle = v; }
    int DropDownWidth() const { return m_dropDownWidth; }
    void SetDropDownWidth(int v) { m_dropDownWidth = v; }
    int DropDownRows() const { return m_dropDownRows; }
    void SetDropDownRows(int v) { m_dropDownRows = v; }
    bool DropDownSizeable() const { return m_dropDownSizeable; }
    void SetDropDownSizeable(bool v) { m_dropDownSizeable = v; }
    bool DropDownAutoWidth() const { return m_dropDownAutoWidth; }
    void SetDropDownAutoWidth(bool v) { m_dropDownAutoWidth = v; }
    const QStringList &ComboItems() const { return m_comboItems; }
    void SetComboItems(const QStringList &v) { m_comboItems = v; }
    const QStringList &ComboValues() const { return m_comboValues; }
    void SetComboValues(const QStringList &v) { m_comboValues = v; }
    const QString &LookupKeyFields() const { return m_lookupKeyFields; }
    void SetLookupKeyFields(const QString &v) { m_lookupKeyFields = v; }
    const QString &LookupListFieldNames() const { return m_lookupListFieldNames; }
    void SetLookupListFieldNames(const QString &v) { m_lookupListFieldNames = v; }
    // The stored dataset, or the one of LookupSource. Not owned.
    TDataSet *LookupDataSet() const;
    void SetLookupDataSet(TDataSet *v) { m_lookupDataSet = v; }
    // The stored source as the owner definition's OnGetListSource leaves it.
    TDataSource *LookupSource() const;
    void SetLookupSource(TDataSource *v) { m_lookupSource = v; }
    const QString &LookupImageIndexField() const { return m_lookupImageIndexField; }
    void SetLookupImageIndexField(const QString &v) { m_lookupImageIndexField = v; }
    TComponent *ImageList() const { return m_imageList; }
    void SetImageList(TComponent *v) { m_imageList = v; }

private:
    TFieldDefsItem *m_owner;
    TVqEditorProps m_editorProps = epNone;
    QStringList m_initProps, m_comboItems, m_comboValues;
    bool m_autoSelect = true, m_immediatePost = false;
    TVqEditDropDownListStyle m_dropDownListStyle = jlsEditFixedList;
    int m_dropDownWidth = 0, m_dropDownRows = 8;
    bool m_dropDownSizeable = false, m_dropDownAutoWidth = true;
    QString m_lookupKeyFields, m_lookupListFieldNames, m_lookupImageIndexField;
    QPointer<TDataSet> m_lookupDataSet;
    QPointer<TDataSource> m_lookupSource;
    QPointer<TComponent> m_imageList;
};

using enum TFieldDefsEditorOptions::TVqEditorProps;
using enum TFieldDefsEditorOptions::TVqEditDropDownListStyle;

// Footer and group summaries of a column.
class TFieldDefsSummaryOptions : public TPersistent {
    Q_OBJECT
public:
    enum TVqSummaryKind { jskNone, jskSum, jskMin, jskMax, jskCount, jskAverage };
    Q_ENUM(TVqSummaryKind)

private:
    Q_PROPERTY(bool AggActive READ AggActive WRITE SetAggActive)
    Q_PROPERTY(QString AggExpression READ AggExpression WRITE SetAggExpression)
    Q_PROPERTY(QString FooterFormat READ FooterFormat WRITE SetFooterFormat)
    Q_PROPERTY(TVqSummaryKind FooterKind READ FooterKind WRITE SetFooterKind)
    Q_PROPERTY(QString GroupFooterFormat READ GroupFooterFormat WRITE SetGroupFooterFormat)
    Q_PROPERTY(TVqSummaryKind GroupFooterKind READ GroupFooterKind WRITE SetGroupFooterKind)
    Q_PROPERTY(QString GroupFormat READ GroupFormat WRITE SetGroupFormat)
    Q_PROPERTY(TVqSummaryKind GroupKind READ GroupKind WRITE SetGroupKind)
    Q_PROPERTY(TFieldEnums::TAlignment AlignHorz READ AlignHorz WRITE SetAlignHorz)
    Q_PROPERTY(bool MultiLine READ MultiLine WRITE SetMultiLine)
    Q_CLASSINFO("Default.AggActive", "False")
    Q_CLASSINFO("Default.FooterKind", "jskNone")
    Q_CLASSINFO("Default.GroupFooterKind", "jskNone")
    Q_CLASSINFO("Default.GroupKind", "jskNone")
    Q_CLASSINFO("Default.AlignHorz", "taLeftJustify")
    Q_CLASSINFO("Default.MultiLine", "False")

public:
    explicit TFieldDefsSummaryOptions(QObject *parent = nullptr) : TPersistent(parent) {}
    void Assign(const TPersistent *source) override;

    // On: CreateAggregateFields makes a footer field for the column.
    bool AggActive() const { return m_aggActive; }
    void SetAggActive(bool v) { m_aggActive = v; }
    // Empty: the expression of FooterKind.
    const QString &AggExpression() const { return m_aggExpression; }
    void SetAggExpression(const QString &v) { m_aggExpression = v; }
    const QString &FooterFormat() const { return m_footerFormat; }
    void SetFooterFormat(const QString &v) { m_footerFormat = v; }
    TVqSummaryKind FooterKind() const { return m_footerKind; }
    void SetFooterKind(TVqSummaryKind v) { m_footerKind = v; }
    const QString &GroupFooterFormat() const { return m_groupFooterFormat; }
    void SetGroupFooterFormat(const QString &v) { m_groupFooterFormat = v; }
    TVqSummaryKind GroupFooterKind() const { return m_groupFooterKind; }
    void SetGroupFooterKind(TVqSummaryKind v) { m_groupFooterKind = v; }
    const QString &GroupFormat() const { return m_groupFormat; }
    void SetGroupFormat(const QString &v) { m_groupFormat = v; }
    TVqSummaryKind GroupKind() const { return m_groupKind; }
    void SetGroupKind(TVqSummaryKind v) { m_groupKind = v; }
    TFieldEnums::TAlignment AlignHorz() const { return m_alignHorz; }
    void SetAlignHorz(TFieldEnums::TAlignment v) { m_alignHorz = v; }
    bool MultiLine() const { return m_multiLine; }
    void SetMultiLine(bool v) { m_multiLine = v; }

private:
    bool m_aggActive = false;
    QString m_aggExpression, m_footerFormat, m_groupFooterFormat, m_groupFormat;
    TVqSummaryKind m_footerKind = jskNone, m_groupFooterKind = jskNone, m_groupKind = jskNone;
    TFieldEnums::TAlignment m_alignHorz = TFieldEnums::taLeftJustify;
    bool m_multiLine = false;
};

using enum TFieldDefsSummaryOptions::TVqSummaryKind;
using TVqSummaryKind = TFieldDefsSummaryOptions::TVqSummaryKind;

// One field's stored settings. Its IFieldProps are those of its own
// provider, bound to the definition.
class TFieldDefsItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(TFieldEnums::TFieldType DataType READ DataTypeProp WRITE SetDataTypeProp)
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(int FieldIndex READ FieldIndex WRITE SetFieldIndex)
    Q_PROPERTY(TFieldEnums::TAlignment Alignment READ AlignmentProp WRITE SetAlignmentProp)
    Q_PROPERTY(QString DisplayLabel READ DisplayLabel WRITE SetDisplayLabel)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(int DisplayWidth READ DisplayWidth WRITE SetDisplayWidth)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(QString Descr READ Descr WRITE SetDescr)
    Q_PROPERTY(int NoExists READ NoExists WRITE SetNoExists STORED false)
    Q_PROPERTY(QString EditMask READ EditMask WRITE SetEditMask)
    Q_PROPERTY(
        TFieldEnums::TAutoRefreshFlag AutoGenerateValue READ AutoGenerateValueProp WRITE SetAutoGenerateValueProp)
    Q_PROPERTY(QString CustomConstraint READ CustomConstraint WRITE SetCustomConstraint)
    Q_PROPERTY(QString ConstraintErrorMessage READ ConstraintErrorMessage WRITE SetConstraintErrorMessage)
    Q_PROPERTY(QString DefaultExpression READ DefaultExpression WRITE SetDefaultExpression)
    Q_PROPERTY(TFieldEnums::TFieldKind FieldKind READ FieldKindProp WRITE SetFieldKindProp)
    Q_PROPERTY(QString ImportedConstraint READ ImportedConstraint WRITE SetImportedConstraint)
    Q_PROPERTY(TDataSource *ListSource READ ListSource WRITE SetListSource)
    Q_PROPERTY(TDataSet *LookupDataSet READ LookupDataSet WRITE SetLookupDataSet)
    Q_PROPERTY(QString LookupKeyFields READ LookupKeyFields WRITE SetLookupKeyFields)
    Q_PROPERTY(QString LookupResultField READ LookupResultField WRITE SetLookupResultField)
    Q_PROPERTY(QString KeyFields READ KeyFields WRITE SetKeyFields)
    Q_PROPERTY(bool LookupCache READ LookupCache WRITE SetLookupCache)
    Q_PROPERTY(QString Origin READ Origin WRITE SetOrigin)
    Q_PROPERTY(TFieldEnums::TProviderFlags ProviderFlags READ ProviderFlagsProp WRITE SetProviderFlagsProp)
    Q_PROPERTY(bool Required READ Required WRITE SetRequired)
    Q_PROPERTY(TFieldDefsOptions *ExtOptions READ ExtOptions WRITE SetExtOptions)
    Q_PROPERTY(TFieldDefsEditorOptions *EditorOptions READ EditorOptions WRITE SetEditorOptions)
    Q_PROPERTY(TFieldDefsSummaryOptions *SummaryOptions READ SummaryOptions WRITE SetSummaryOptions)
    Q_PROPERTY(TTimeFieldController *TimeOptions READ TimeOptions WRITE SetTimeOptions)
    Q_PROPERTY(TNumericFieldCalculator *NumericCalculator READ NumericCalculator WRITE SetNumericCalculator)
    Q_PROPERTY(QString Version READ Version WRITE SetVersion)
    Q_PROPERTY(bool CheckUpr READ CheckUpr WRITE SetCheckUpr)
    Q_CLASSINFO("Default.DataType", "ftUnknown")
    Q_CLASSINFO("Default.FieldIndex", "1048")
    Q_CLASSINFO("Default.Alignment", "taLeftJustify")
    Q_CLASSINFO("Default.Size", "0")
    Q_CLASSINFO("Default.ReadOnly", "False")
    Q_CLASSINFO("Default.Visible", "True")
    Q_CLASSINFO("Default.Tag", "0")
    Q_CLASSINFO("Default.AutoGenerateValue", "arNone")
    Q_CLASSINFO("Default.FieldKind", "fkData")
    Q_CLASSINFO("Default.LookupCache", "False")
    Q_CLASSINFO("Default.ProviderFlags", "[pfInUpdate, pfInWhere]")
    Q_CLASSINFO("Default.Required", "False")
    Q_CLASSINFO("Default.CheckUpr", "False")

public:
    TFieldDefsItem();
    ~TFieldDefsItem() override;

    // From another definition, inside its collection's update: every setting
    // but Tag (the data type without its defaults, the position remembered
    // but the item not moved).
    void Assign(const TPersistent *source) override;
    QString GetDisplayName() const override { return m_fieldName; }
    // Raises EDatabaseError "A component named %s already exists" when
    // another definition of the collection has the name (ignoring case).
    void SetDisplayName(const QString &value) override;

    // Copies a field's settings into the definition.
    virtual void ReadFromField(TField *field);
    // Writes the definition into a field (with SetKind its kind first).
    virtual void ApplyToField(TField *field, bool setKind);
    // Writes only the display formats, edit mask, duration settings and calculator.
    virtual void ApplyDisplayToField(TField *field);

    // The definition's properties through the interface grids use.
    IFieldProps *FieldProps() const { return m_provider; }

    TFieldType DataType() const { return m_dataType; }
    // A different type takes the sizes and formats of that type.
    void SetDataType(TFieldType type);
    // Without the type's defaults.
    void SetDataTypeDirect(TFieldType type) { m_dataType = type; }
    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &v) { m_fieldName = v; }
    // Reading gives the item's position (and remembers it); a different value
    // is remembered and, when in range, the item moves there.
    int FieldIndex() const;
    void SetFieldIndex(int v);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment v) { m_alignment = v; }
    // "'ó" reads and writes as "ó".
    QString DisplayLabel() const;
    void SetDisplayLabel(const QString &v);
    const QString &DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &v) { m_displayFormat = v; }
    int DisplayWidth() const { return m_displayWidth; }
    void SetDisplayWidth(int v) { m_displayWidth = v; }
    int Size() const { return m_size; }
    void SetSize(int v) { m_size = v; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool v) { m_readOnly = v; }
    // The options' effective visibility; writing sets their Visible flag.
    bool Visible() const { return m_extOptions->IsVisible(); }
    void SetVisible(bool v) { m_extOptions->SetVisible(v); }
    int Tag() const { return m_tag; }
    void SetTag(int v) { m_tag = v; }
    const QString &Descr() const { return m_descr; }
    void SetDescr(const QString &v) { m_descr = v; }
    // 1 when the last apply found no field of this name, 0 when it found one.
    int NoExists() const { return m_noExists; }
    void SetNoExists(int v) { m_noExists = v; }
    const QString &EditMask() const { return m_editMask; }
    void SetEditMask(const QString &v) { m_editMask = v; }
    TAutoRefreshFlag AutoGenerateValue() const { return m_autoGenerateValue; }
    void SetAutoGenerateValue(TAutoRefreshFlag v) { m_autoGenerateValue = v; }
    const QString &CustomConstraint() const { return m_customConstraint; }
    void SetCustomConstraint(const QString &v) { m_customConstraint = v; }
    const QString &ConstraintErrorMessage() const { return m_constraintErrorMessage; }
    void SetConstraintErrorMessage(const QString &v) { m_constraintErrorMessage = v; }
    const QString &DefaultExpression() const { return m_defaultExpression; }
    void SetDefaultExpression(const QString &v) { m_defaultExpression = v; }
    TFieldKind FieldKind() const { return m_fieldKind; }
    void SetFieldKind(TFieldKind v) { m_fieldKind = v; }
    const QString &ImportedConstraint() const { return m_importedConstraint; }
    void SetImportedConstraint(const QString &v) { m_importedConstraint = v; }
    // The stored source as OnGetListSource leaves it. Not owned.
    TDataSource *ListSource() const;
    void SetListSource(TDataSource *v) { m_listSource = v; }
    TDataSet *LookupDataSet() const { return m_lookupDataSet; }
    void SetLookupDataSet(TDataSet *v) { m_lookupDataSet = v; }
    const QString &LookupKeyFields() const { return m_lookupKeyFields; }
    void SetLookupKeyFields(const QString &v) { m_lookupKeyFields = v; }
    const QString &LookupResultField() const { return m_lookupResultField; }
    void SetLookupResultField(const QString &v) { m_lookupResultField = v; }
    const QString &KeyFields() const { return m_keyFields; }
    void SetKeyFields(const QString &v) { m_keyFields = v; }
    bool LookupCache() const { return m_lookupCache; }
    void SetLookupCache(bool v) { m_lookupCache = v; }
    const QString &Origin() const { return m_origin; }
    void SetOrigin(const QString &v) { m_origin = v; }
    TProviderFlags ProviderFlags() const { return m_providerFlags; }
    void SetProviderFlags(TProviderFlags v) { m_providerFlags = v; }
    bool Required() const { return m_required; }
    void SetRequired(bool v) { m_required = v; }
    // The option objects are owned; setting one copies into the own.
    TFieldDefsOptions *ExtOptions() const { return m_extOptions; }
    void SetExtOptions(const TFieldDefsOptions *v);
    TFieldDefsEditorOptions *EditorOptions() const { return m_editorOptions; }
    void SetEditorOptions(const TFieldDefsEditorOptions *v);
    TFieldDefsSummaryOptions *SummaryOptions() const { return m_summaryOptions; }
    void SetSummaryOptions(const TFieldDefsSummaryOptions *v);
    TTimeFieldController *TimeOptions() const { return m_timeOptions; }
    void SetTimeOptions(const TTimeFieldController *v);
    TNumericFieldCalculator *NumericCalculator() const { return m_calculator; }
    void SetNumericCalculator(const TNumericFieldCalculator *v);
    // Compared as a version number by RestoreFrom ("10" is newer than "2").
    const QString &Version() const { return m_version; }
    void SetVersion(const QString &v) { m_version = v; }
    bool CheckUpr() const { return m_checkUpr; }
    void SetCheckUpr(bool v) { m_checkUpr = v; }
    // The label the definition was first copied with.
    const QString &SourceLabel() const { return m_sourceLabel; }

    TFieldNotifyEvent OnChange;
    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;
    TFieldNotifyEvent OnValidate;
    TGetListSourceNotifyEvent OnGetListSource;

private:
    void applyDataTypeDefaults();
    // The published forms of the enumerated settings.
    TFieldEnums::TFieldType DataTypeProp() const { return TFieldEnums::TFieldType(m_dataType); }
    void SetDataTypeProp(TFieldEnums::TFieldType v) { SetDataType(::TFieldType(v)); }
    TFieldEnums::TAlignment AlignmentProp() const { return TFieldEnums::TAlignment(m_alignment); }
    void SetAlignmentProp(TFieldEnums::TAlignment v) { m_alignment = ::TAlignment(v); }
    TFieldEnums::TAutoRefreshFlag AutoGenerateValueProp() const
    {
        return TFieldEnums::TAutoRefreshFlag(m_autoGenerateValue);
    }
    void SetAutoGenerateValueProp(TFieldEnums::TAutoRefreshFlag v) { m_autoGenerateValue = ::TAutoRefreshFlag(v); }
    TFieldEnums::TFieldKind FieldKindProp() const { return TFieldEnums::TFieldKind(m_fieldKind); }
    void SetFieldKindProp(TFieldEnums::TFieldKind v) { m_fieldKind = ::TFieldKind(v); }
    TFieldEnums::TProviderFlags ProviderFlagsProp() const { return TFieldEnums::TProviderFlags(int(m_providerFlags)); }
    void SetProviderFlagsProp(TFieldEnums::TProviderFlags v) { m_providerFlags = TProviderFlags(v.toInt()); }

    TFieldType m_dataType = ftUnknown;
    QString m_fieldName;
    mutable int m_fieldIndex = 1048;
    TAlignment m_alignment = taLeftJustify;
    QString m_displayLabel, m_sourceLabel, m_displayFormat, m_descr, m_editMask;
    int m_displayWidth = 20;
    int m_size = 20;
    bool m_readOnly = false;
    int m_tag = 0;
    int m_noExists = 0;
    TAutoRefreshFlag m_autoGenerateValue = arNone;
    QString m_customConstraint, m_constraintErrorMessage, m_defaultExpression, m_importedConstraint;
    TFieldKind m_fieldKind = fkData;
    QPointer<TDataSource> m_listSource;
    QPointer<TDataSet> m_lookupDataSet;
    QString m_lookupKeyFields, m_lookupResultField, m_keyFields, m_origin, m_version;
    bool m_lookupCache = false;
    TProviderFlags m_providerFlags = DefaultProviderFlags;
    bool m_required = false;
    bool m_checkUpr = false;
    TFieldDefsOptions *m_extOptions;
    TFieldDefsEditorOptions *m_editorOptions;
    TFieldDefsSummaryOptions *m_summaryOptions;
    TTimeFieldController *m_timeOptions;
    TNumericFieldCalculator *m_calculator;
    TFieldPropsProvider *m_provider;
};

// A collection of field definitions held by an object (its owner).
class TPersistFieldDefsCollection : public TCollection {
    Q_OBJECT
public:
    explicit TPersistFieldDefsCollection(TPersistent *owner = nullptr);

    TFieldDefsItem *Add() { return static_cast<TFieldDefsItem *>(TCollection::Add()); }
    TFieldDefsItem *GetItem(int index) const { return ItemAs<TFieldDefsItem>(index); }
    // The first definition of that name (ignoring case); none for an empty name.
    TFieldDefsItem *FindItem(const QString &name) const;
    int IndexOfName(const QString &name) const;

    // For each field: its definition (CreateItemFor a new one named after
    // it when there is none), which reads the field's settings; with
    // OnlyCreate a definition that was already there keeps its own.
    virtual void ReadFromFields(const TFields &fields, bool onlyCreate);
    // None here.
    virtual TFieldDefsItem *CreateItemFor(const QString &name);
    // From the last definition to the first, with the dataset's controls
    // disabled: applies to the field of that name (NoExists 0) or marks the
    // definition NoExists 1.
    virtual void ApplyDisplayToFields(const TFields &fields);
    virtual void ApplyAllToFields(const TFields &fields, bool setKind);
    // Nothing here.
    virtual void ReadFromDataSet(TDataSet *dataSet, bool clear);
    virtual void ApplyToDataSet(TDataSet *dataSet);

    // Fields the dataset made itself take every setting (their kind too);
    // persistent fields get definitions for the missing ones, then the settings.
    void ApplyToFields(const TFields &fields, bool onlyCreate);
    // Before the fields are made: each column with a definition gives the
    // definition its type, and a string column is widened to the definition's
    // Size (never narrowed); a column without one is hidden unless a
    // definition is named "*".
    void AdjustFieldDefs(TFieldDefs &fieldDefs);
    // Copies settings of the definitions of the same names from the
    // defaults, unless the own definition's Version is newer. Mode 0
    // everything, 1 visibility, position and width, 2 label, format and
    // alignment, 3 visibility, 4 position, 5 width.
    void RestoreFrom(const TPersistFieldDefsCollection &source, int mode);

private:
    // From the last definition to the first, with the dataset's controls
    // disabled: Apply with the field of the definition's name (NoExists 0),
    // or NoExists 1 when there is none.
    void applyToEach(const TFields &fields, const std::function<void(TFieldDefsItem *, TField *)> &apply);
};

class TFieldDefsCollection : public TPersistFieldDefsCollection {
    Q_OBJECT
public:
    explicit TFieldDefsCollection(TPersistent *owner = nullptr) : TPersistFieldDefsCollection(owner) {}

    // The definition of that name, or a new one with it.
    TFieldDefsItem *CreateItemFor(const QString &name) override;
    void ReadFromDataSet(TDataSet *dataSet, bool clear) override;
    void ApplyToDataSet(TDataSet *dataSet) override;
    // On a closed dataset: drops its aggregate fields and makes "SUM<name>"
    // (else "_<name>") for each definition with AggActive, its expression
    // from AggExpression or FooterKind and its format from FooterFormat or
    // DisplayFormat. A definition whose both names are taken is skipped.
    void CreateAggregateFields(TDataSet *dataSet);
};

// Compares two version texts part by part as numbers ("6.10" after "6.9",
// "10" after "2"); parts that are no numbers compare as texts.
int CompareVersionTexts(const QString &a, const QString &b);
