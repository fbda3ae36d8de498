/*
 * Keeps definitions of a dataset's fields and carries settings between them and live TField
 * objects, matching the two by name without regard to case. ReadFromField and ApplyToField work on
 * one pair; ReadFromFields and applyToEach go over a whole field list. ApplyToFields picks the
 * direction: default fields are written from the definitions, while other fields are read first
 * and written after. An item's position in the collection is also its field's index, so reading a
 * field can move its definition. In TPersistFieldDefsCollection, CreateItemFor and the two dataset
 * methods do nothing, and TFieldDefsCollection gives them their work.
 */
#include "datasets/FieldDefsCollection.h"

#include "text/NumberText.h"
#include "objects/ObjectRoutines.h"
#include "datasets/ControlsDisabled.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/FieldFormats.h"
#include "datasets/JFields.h"
#include "db/AggregateField.h"
#include "db/DataSet.h"
#include "core/Conversions.h"

#include <memory>

// ---------------------------------------------------------------- TFieldDefsEditorOptions

TFieldDefsEditorOptions::TFieldDefsEditorOptions(TFieldDefsItem *owner) : TPersistent(owner), m_owner(owner) {}

TPersistent *TFieldDefsEditorOptions::GetOwner() const { return m_owner; }

void TFieldDefsEditorOptions::Assign(const TPersistent *source)
{
    const auto *s = qobject_cast<const TFieldDefsEditorOptions *>(source);
    if (!s) {
        TPersistent::Assign(source);
        return;
    }
    m_editorProps = s->m_editorProps;
    m_initProps = s->m_initProps;
    m_autoSelect = s->m_autoSelect;
    m_immediatePost = s->m_immediatePost;
    m_dropDownListStyle = s->m_dropDownListStyle;
    m_dropDownWidth = s->m_dropDownWidth;
    m_dropDownRows = s->m_dropDownRows;
    m_dropDownSizeable = s->m_dropDownSizeable;
    m_dropDownAutoWidth = s->m_dropDownAutoWidth;
    m_comboItems = s->m_comboItems;
    m_comboValues = s->m_comboValues;
    m_lookupKeyFields = s->m_lookupKeyFields;
    m_lookupListFieldNames = s->m_lookupListFieldNames;
    // The getters are used here, not the members, so what the source owner's OnGetListSource
    // supplies is fixed in the copy. A dataset found this way is then set directly in the copy,
    // and LookupDataSet prefers it to whatever the data source shows later.
    m_lookupDataSet = s->LookupDataSet();
    m_lookupSource = s->LookupSource();
    m_lookupImageIndexField = s->m_lookupImageIndexField;
    m_imageList = s->m_imageList;
}

// Reads a "name=value" line; the first line with that name decides, even if a later one repeats
// it. With "Rows=12" the name "rows" gives "12", while "Rows=" gives def just as a missing line
// does. Blanks before the equals sign are not trimmed: "Rows =12" does not match.
QString TFieldDefsEditorOptions::GetInitPropText(const QString &name, const QString &def) const
{
    const QString prefix = name + u'=';
    for (const QString &line : m_initProps) {
        if (line.startsWith(prefix, Qt::CaseInsensitive)) {
            const QString value = line.mid(prefix.size());
            return value.isEmpty() ? def : value;
        }
    }
    return def;
}

bool TFieldDefsEditorOptions::GetInitPropBool(const QString &name, bool def) const
{
    bool v = def;
    const QString text = GetInitPropText(name, QString());
    return !text.isEmpty() && TryStrToBool(text, v) ? v : def;
}

int TFieldDefsEditorOptions::GetInitPropInt(const QString &name, int def) const
{
    return StrToIntDef(GetInitPropText(name, QString()).trimmed(), def);
}

double TFieldDefsEditorOptions::GetInitPropFloat(const QString &name, double def) const
{
    const QString text = GetInitPropText(name, QString());
    return text.isEmpty() ? def : StrToFloatDefLocale(text.trimmed(), def);
}

TDataSet *TFieldDefsEditorOptions::LookupDataSet() const
{
    if (m_lookupDataSet)
        return m_lookupDataSet;
    const TDataSource *source = LookupSource();
    return source ? source->DataSet() : nullptr;
}

// The handler gets the stored source and may replace it for this call; m_lookupSource stays as it
// was. The options object goes first and its definition second, so the handler can tell this
// request from ListSource(), which passes the definition twice.
TDataSource *TFieldDefsEditorOptions::LookupSource() const
{
    TDataSource *source = m_lookupSource;
    if (m_owner && m_owner->OnGetListSource)
        m_owner->OnGetListSource(const_cast<TFieldDefsEditorOptions *>(this), m_owner, source);
    return source;
}

// ---------------------------------------------------------------- TFieldDefsSummaryOptions

void TFieldDefsSummaryOptions::Assign(const TPersistent *source)
{
    const auto *s = qobject_cast<const TFieldDefsSummaryOptions *>(source);
    if (!s) {
        TPersistent::Assign(source);
        return;
    }
    m_aggActive = s->m_aggActive;
    m_aggExpression = s->m_aggExpression;
    m_footerFormat = s->m_footerFormat;
    m_footerKind = s->m_footerKind;
    m_groupFooterFormat = s->m_groupFooterFormat;
    m_groupFooterKind = s->m_groupFooterKind;
    m_groupFormat = s->m_groupFormat;
    m_groupKind = s->m_groupKind;
    m_alignHorz = s->m_alignHorz;
    m_multiLine = s->m_multiLine;
}

// ---------------------------------------------------------------- TFieldDefsItem

TFieldDefsItem::TFieldDefsItem()
    : m_extOptions(new TFieldDefsOptions(this)),
      m_editorOptions(new TFieldDefsEditorOptions(this)),
      m_summaryOptions(new TFieldDefsSummaryOptions(this)),
      m_timeOptions(new TTimeFieldController(this)),
      m_calculator(new TNumericFieldCalculator(nullptr, this)),
      m_provider(new TFieldPropsProvider(this))
{
    m_provider->SetDefinition(this);
}

TFieldDefsItem::~TFieldDefsItem() = default;   // the option objects are Qt children

namespace {

// Both DisplayLabel and SetDisplayLabel drop the apostrophe: "Krak'ów" gives "Kraków". Reading
// converts as well, since Assign copies m_displayLabel directly.
const QString AccentedO = QStringLiteral("'ó");
const QString PlainO = QStringLiteral("ó");

// The definition's display format goes to fields that show one.
bool isFormattedField(const TField *field)
{
    return qobject_cast<const TNumericField *>(field) || qobject_cast<const TDateTimeField *>(field);
}

}   // namespace

void TFieldDefsItem::Assign(const TPersistent *source)
{
    const auto *s = qobject_cast<const TFieldDefsItem *>(source);
    if (!s) {
        TCollectionItem::Assign(source);
        return;
    }
    auto copy = [&] {
        m_fieldName = s->m_fieldName;
        // FieldIndex() takes the source's real position when it sits in a collection. The copy
        // itself does not move: inside a collection, its own FieldIndex() goes back to its actual
        // place at the next call.
        m_fieldIndex = s->FieldIndex();
        m_dataType = s->m_dataType;
        m_alignment = s->m_alignment;
        m_noExists = s->m_noExists;
        m_displayLabel = s->m_displayLabel;
        m_sourceLabel = s->m_sourceLabel.isEmpty() ? s->DisplayLabel() : s->m_sourceLabel;
        m_descr = s->m_descr;
        m_displayFormat = s->m_displayFormat;
        m_displayWidth = s->m_displayWidth;
        m_size = s->m_size;
        m_readOnly = s->m_readOnly;
        m_checkUpr = s->m_checkUpr;
        m_version = s->m_version;
        m_autoGenerateValue = s->m_autoGenerateValue;
        m_fieldKind = s->m_fieldKind;
        m_required = s->m_required;
        m_editMask = s->m_editMask;
        m_lookupDataSet = s->m_lookupDataSet;
        m_keyFields = s->m_keyFields;
        m_lookupKeyFields = s->m_lookupKeyFields;
        m_lookupResultField = s->m_lookupResultField;
        m_lookupCache = s->m_lookupCache;
        m_listSource = s->ListSource();
        m_customConstraint = s->m_customConstraint;
        m_importedConstraint = s->m_importedConstraint;
        m_constraintErrorMessage = s->m_constraintErrorMessage;
        m_defaultExpression = s->m_defaultExpression;
        m_origin = s->m_origin;
        m_providerFlags = s->m_providerFlags;
        m_extOptions->Assign(s->m_extOptions);
        m_editorOptions->Assign(s->m_editorOptions);
        m_summaryOptions->Assign(s->m_summaryOptions);
        m_timeOptions->Assign(s->m_timeOptions);
        m_calculator->Assign(s->m_calculator);
        OnChange = s->OnChange;
        OnGetText = s->OnGetText;
        OnSetText = s->OnSetText;
        OnValidate = s->OnValidate;
        OnGetListSource = s->OnGetListSource;
    };
    if (Collection())
        Collection()->BatchUpdate(copy);
    else
        copy();
}

// Names are kept unique in a TPersistFieldDefsCollection regardless of case. A change of case
// alone, such as "guid" to "GUID", skips the check, because FindItem would find this very
// definition. The error comes before the assignment, so the old name stays. An empty name is
// accepted without a check.
void TFieldDefsItem::SetDisplayName(const QString &value)
{
    if (!value.isEmpty() && value.compare(m_fieldName, Qt::CaseInsensitive) != 0) {
        if (auto *c = qobject_cast<TPersistFieldDefsCollection *>(Collection()); c && c->FindItem(value))
            throw EDatabaseError(QStringLiteral("A component named %1 already exists").arg(value));
    }
    m_fieldName = value;
}

void TFieldDefsItem::SetDataType(TFieldType type)
{
    if (type == m_dataType)
        return;
    m_dataType = type;
    applyDataTypeDefaults();
}

void TFieldDefsItem::applyDataTypeDefaults()
{
    if (const TFieldClass make = DefaultFieldClass(m_dataType)) {
        // A throwaway field is made just to read the default size and width of its class;
        // unique_ptr frees it. The size is replaced each time, the width only when it is below 1.
        // A type with no default class keeps both.
        const std::unique_ptr<TField> probe(make(nullptr));
        m_size = probe->Size();
        if (m_displayWidth < 1)
            m_displayWidth = probe->DisplayWidth();
    }
    switch (m_dataType) {
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        if (m_displayFormat.isEmpty())
            m_displayFormat = QStringLiteral("###,##0.00;-###,##0.00;\"\"");
        break;
    case ftDate:
    case ftDateTime:   // a time keeps its own format: a date pattern would show 1899-12-30
        if (!m_displayFormat.isEmpty())
            m_displayFormat = QStringLiteral("YYYY-MM-DD");
        break;
    default: break;
    }
}

// The position in the collection is the truth; m_fieldIndex caches it, so an item outside a
// collection still answers with its last known index.
int TFieldDefsItem::FieldIndex() const
{
    if (Collection())
        m_fieldIndex = Index();
    return m_fieldIndex;
}

void TFieldDefsItem::SetFieldIndex(int v)
{
    if (v == m_fieldIndex)
        return;
    m_fieldIndex = v;
    // An index outside the collection's range, or one set on a loose item, is just remembered. For
    // a collection item the next FieldIndex() replaces it with the real position.
    if (Collection() && v >= 0 && v < Collection()->Count())
        SetIndex(v);
}

QString TFieldDefsItem::DisplayLabel() const { return QString(m_displayLabel).replace(AccentedO, PlainO); }

void TFieldDefsItem::SetDisplayLabel(const QString &v) { m_displayLabel = QString(v).replace(AccentedO, PlainO); }

TDataSource *TFieldDefsItem::ListSource() const
{
    TDataSource *source = m_listSource;
    if (OnGetListSource)
        OnGetListSource(const_cast<TFieldDefsItem *>(this), const_cast<TFieldDefsItem *>(this), source);
    return source;
}

namespace {
// An option property set copies into the definition's own object.
void copyInto(TPersistent *own, const TPersistent *given)
{
    // A null argument leaves the definition's own object unchanged.
    if (given)
        own->Assign(given);
}
}   // namespace

void TFieldDefsItem::SetExtOptions(const TFieldDefsOptions *v) { copyInto(m_extOptions, v); }
void TFieldDefsItem::SetEditorOptions(const TFieldDefsEditorOptions *v) { copyInto(m_editorOptions, v); }
void TFieldDefsItem::SetSummaryOptions(const TFieldDefsSummaryOptions *v) { copyInto(m_summaryOptions, v); }
void TFieldDefsItem::SetTimeOptions(const TTimeFieldController *v) { copyInto(m_timeOptions, v); }
void TFieldDefsItem::SetNumericCalculator(const TNumericFieldCalculator *v) { copyInto(m_calculator, v); }

void TFieldDefsItem::ReadFromField(TField *field)
{
    if (!field)
        return;
    m_dataType = field->DataType();
    m_fieldName = field->FieldName();
    m_fieldKind = field->FieldKind();
    m_readOnly = field->ReadOnly();
    SetVisible(field->Visible());
    m_size = field->Size();
    // In a collection this moves the definition to the field's place, so callers must not rely on
    // item positions across the call.
    SetFieldIndex(field->Index());
    m_alignment = field->Alignment();
    SetDisplayLabel(field->DisplayLabel());
    if (isFormattedField(field))
        GetFieldDisplayFormat(field, m_displayFormat);
    m_displayWidth = field->DisplayWidth();
    m_tag = field->Tag();
    // A handler already in the definition wins over the field's; this holds for all four.
    if (!OnChange)
        OnChange = field->OnChange;
    if (!OnValidate)
        OnValidate = field->OnValidate;
    if (!OnGetText)
        OnGetText = field->OnGetText;
    if (!OnSetText)
        OnSetText = field->OnSetText;
    m_lookupDataSet = field->LookupDataSet();
    m_keyFields = field->KeyFields();
    m_lookupKeyFields = field->LookupKeyFields();
    m_lookupResultField = field->LookupResultField();
    m_lookupCache = field->LookupCache();
    m_editMask = field->EditMask();
    m_customConstraint = field->CustomConstraint();
    m_importedConstraint = field->ImportedConstraint();
    m_constraintErrorMessage = field->ConstraintErrorMessage();
    m_defaultExpression = field->DefaultExpression();
    m_origin = field->Origin();
    m_providerFlags = field->ProviderFlags();
    IFieldExtOptions *ext;
    if (ObjectSupports(field, ext)) {
        m_extOptions->Assign(ext->GetExtOptions());
        // The options' own flag follows the field only when its format is
        // set; the field's visibility is what the user sees.
        SetVisible(field->Visible());
    }
    IFieldEditorOptions *editor;
    if (ObjectSupports(field, editor))
        m_editorOptions->Assign(editor->GetEditorOptions());
    IFieldTimeOptions *time;
    if (ObjectSupports(field, time))
        m_timeOptions->Assign(time->GetTimeOptions());
    IFieldNumericCalculator *calc;
    if (ObjectSupports(field, calc))
        m_calculator->Assign(calc->GetNumericCalculator());
}

// Writes the definition into a live field. The kind is written on request alone, which
// ApplyToFields makes for default fields. Handlers the field already has are kept, so a handler
// changed in the definition later does not reach a field that got the first one.
void TFieldDefsItem::ApplyToField(TField *field, bool setKind)
{
    if (!field)
        return;
    if (setKind)
        field->SetFieldKind(m_fieldKind);
    field->SetReadOnly(m_readOnly);
    field->SetVisible(Visible() && !m_extOptions->NeverVisible());
    field->SetIndex(FieldIndex());
    field->SetAlignment(m_alignment);
    field->SetDisplayLabel(DisplayLabel());
    field->SetDisplayWidth(m_displayWidth);
    if (isFormattedField(field))
        SetFieldDisplayFormat(field, m_displayFormat);
    if (!field->OnChange)
        field->OnChange = OnChange;
    if (!field->OnValidate)
        field->OnValidate = OnValidate;
    if (!field->OnGetText)
        field->OnGetText = OnGetText;
    if (!field->OnSetText)
        field->OnSetText = OnSetText;
    // Lookup settings decide where the field gets its values, so they are written while the
    // dataset is closed or absent; on an open one they stay as they were.
    if (!field->DataSet() || !field->DataSet()->Active()) {
        field->SetLookupDataSet(m_lookupDataSet);
        field->SetKeyFields(m_keyFields);
        field->SetLookupKeyFields(m_lookupKeyFields);
        field->SetLookupResultField(m_lookupResultField);
        field->SetLookupCache(m_lookupCache);
    }
    field->SetEditMask(m_editMask);
    field->SetCustomConstraint(m_customConstraint);
    field->SetImportedConstraint(m_importedConstraint);
    field->SetConstraintErrorMessage(m_constraintErrorMessage);
    field->SetDefaultExpression(m_defaultExpression);
    field->SetOrigin(m_origin);
    field->SetProviderFlags(m_providerFlags);
    field->SetTag(m_tag);
    IFieldTimeOptions *time;
    if (ObjectSupports(field, time)) {
        time->SetTimeOptions(m_timeOptions);
        time->SetTimeMode(m_timeOptions->Active());
    }
    IFieldNumericCalculator *calc;
    if (ObjectSupports(field, calc))
        calc->SetNumericCalculator(m_calculator);
    IFieldExtOptions *ext;
    if (ObjectSupports(field, ext))
        ext->SetExtOptions(m_extOptions);
    IFieldEditorOptions *editor;
    if (ObjectSupports(field, editor))
        editor->AssignEditorOptions(m_editorOptions);
}

// The smaller counterpart of ApplyToField: display format, edit mask, time options and calculator.
// Caption, width, order, visibility and handlers are not written here.
void TFieldDefsItem::ApplyDisplayToField(TField *field)
{
    if (!field)
        return;
    // isFormattedField covers numbers and dates alone, so this string field takes the format
    // through its own setter.
    if (auto *s = qobject_cast<TJStringField *>(field))
        s->SetDisplayFormat(m_displayFormat);
    else if (isFormattedField(field))
        SetFieldDisplayFormat(field, m_displayFormat);
    field->SetEditMask(m_editMask);
    IFieldTimeOptions *time;
    if (ObjectSupports(field, time)) {
        time->SetTimeOptions(m_timeOptions);
        time->SetTimeMode(m_timeOptions->Active());
    }
    IFieldNumericCalculator *calc;
    if (ObjectSupports(field, calc))
        calc->SetNumericCalculator(m_calculator);
}

// ---------------------------------------------------------------- TPersistFieldDefsCollection

TPersistFieldDefsCollection::TPersistFieldDefsCollection(TPersistent *owner)
    : TCollection(&TFieldDefsItem::staticMetaObject, FactoryOf<TFieldDefsItem>(), owner)
{}

TFieldDefsItem *TPersistFieldDefsCollection::FindItem(const QString &name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? nullptr : GetItem(i);
}

int TPersistFieldDefsCollection::IndexOfName(const QString &name) const
{
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TFieldDefsItem *TPersistFieldDefsCollection::CreateItemFor(const QString &) { return nullptr; }

// With onlyCreate an existing definition is left alone and just missing ones are made. The loop
// runs over the fields and looks each definition up by name, because ReadFromField may move items
// in this collection.
void TPersistFieldDefsCollection::ReadFromFields(const TFields &fields, bool onlyCreate)
{
    for (TField *field : fields) {
        TFieldDefsItem *def = FindItem(field->FieldName());
        if (def) {
            if (!onlyCreate)
                def->ReadFromField(field);
        } else if ((def = CreateItemFor(field->FieldName()))) {
            // A new definition starts from the field's own settings, so that
            // applying it changes nothing.
            def->ReadFromField(field);
        }
    }
}

// Runs apply on each definition that has a field, with the controls disabled meanwhile, and
// records in NoExists whether one was found (1 when not). An unnamed definition counts as not
// found.
void TPersistFieldDefsCollection::applyToEach(const TFields &fields,
                                              const std::function<void(TFieldDefsItem *, TField *)> &apply)
{
    TControlsDisabled disabled(fields.DataSet());
    // Going from last to first, the SetIndex in ApplyToField leaves higher places alone when
    // definitions and fields match one to one. With definitions A, B, C over fields C, A, B, the
    // first step puts C at 2 and the order is already A, B, C.
    for (int i = Count() - 1; i >= 0; --i) {
        TFieldDefsItem *def = GetItem(i);
        TField *field = def->FieldName().isEmpty() ? nullptr : fields.FindField(def->FieldName());
        def->SetNoExists(field ? 0 : 1);
        if (field)
            apply(def, field);
    }
}

void TPersistFieldDefsCollection::ApplyDisplayToFields(const TFields &fields)
{
    applyToEach(fields, [](TFieldDefsItem *def, TField *field) { def->ApplyDisplayToField(field); });
}

void TPersistFieldDefsCollection::ApplyAllToFields(const TFields &fields, bool setKind)
{
    applyToEach(fields, [setKind](TFieldDefsItem *def, TField *field) { def->ApplyToField(field, setKind); });
}

void TPersistFieldDefsCollection::ReadFromDataSet(TDataSet *, bool) {}

void TPersistFieldDefsCollection::ApplyToDataSet(TDataSet *) {}

void TPersistFieldDefsCollection::ApplyToFields(const TFields &fields, bool onlyCreate)
{
    // Default fields are made by the dataset at open, so the definitions hold the settings and are
    // written, kind included.
    if (fields.DataSet() && fields.DataSet()->DefaultFields()) {
        ApplyAllToFields(fields, true);
        return;
    }
    // With onlyCreate the existing definitions win over the fields; without it the fields'
    // settings are read into them before anything is written back.
    ReadFromFields(fields, onlyCreate);
    ApplyAllToFields(fields, false);
}

void TPersistFieldDefsCollection::AdjustFieldDefs(TFieldDefs &fieldDefs)
{
    // Without this return an empty collection would hide all the columns below.
    if (Count() == 0)
        return;
    // A definition named "*" stands for the columns not listed, which then stay as they are.
    const bool keepAll = FindItem(QStringLiteral("*")) != nullptr;
    for (int i = fieldDefs.Count() - 1; i >= 0; --i) {
        TFieldDef &fd = fieldDefs[i];
        if (TFieldDefsItem *def = FindItem(fd.Name())) {
            def->SetDataTypeDirect(fd.DataType());
            const bool text = fd.DataType() == ftString || fd.DataType() == ftWideString;
            // Text columns are widened, not narrowed: 20 with a defined 50 becomes 50, 80 stays
            // 80, and a defined size of 0 changes nothing.
            if (text && def->Size() > 0 && fd.Size() < def->Size())
                fd.SetSize(def->Size());
        } else if (!keepAll) {
            fd.SetAttributes(fd.Attributes() | faHiddenCol);
        }
    }
}

// Compares dotted versions part by part and gives -1, 0 or 1. Numeric parts compare as numbers, so
// "1.10" is above "1.9"; a missing or empty part counts as 0, so "1.2" equals "1.2.0". If either
// part is neither empty nor a number, the pair compares as text.
int CompareVersionTexts(const QString &a, const QString &b)
{
    const QStringList pa = a.trimmed().split(u'.'), pb = b.trimmed().split(u'.');
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const QString x = pa.value(i), y = pb.value(i);
        bool okX = false, okY = false;
        const qlonglong nx = x.isEmpty() ? 0 : x.toLongLong(&okX), ny = y.isEmpty() ? 0 : y.toLongLong(&okY);
        if ((okX || x.isEmpty()) && (okY || y.isEmpty())) {
            if (nx != ny)
                return nx < ny ? -1 : 1;
        } else if (const int c = x.compare(y); c != 0) {
            return c < 0 ? -1 : 1;
        }
    }
    return 0;
}

void TPersistFieldDefsCollection::RestoreFrom(const TPersistFieldDefsCollection &source, int mode)
{
    BatchUpdate([&] {
        // Names are gathered first, because SetFieldIndex moves items and an index loop could then
        // skip or repeat one.
        QStringList names;
        for (int i = 0; i < Count(); ++i)
            if (!GetItem(i)->FieldName().isEmpty())
                names << GetItem(i)->FieldName();
        // Mode 0 restores all the groups, 1 the visibility, position and width, 2 the looks; 3, 4
        // and 5 restore visibility, position and width singly. Another value restores nothing.
        const bool visibility = mode == 0 || mode == 1 || mode == 3;
        const bool position = mode == 0 || mode == 1 || mode == 4;
        const bool width = mode == 0 || mode == 1 || mode == 5;
        const bool looks = mode == 0 || mode == 2;
        for (const QString &name : names) {
            TFieldDefsItem *own = FindItem(name);
            const TFieldDefsItem *src = source.FindItem(name);
            // A definition newer than its source is left alone: own "1.3" against "1.2" compares
            // as 1. Equal versions are restored.
            if (!own || !src || CompareVersionTexts(own->Version(), src->Version()) > 0)
                continue;
            if (visibility)
                own->SetVisible(src->Visible());
            if (position)
                own->SetFieldIndex(src->FieldIndex());
            if (width)
                own->SetDisplayWidth(src->DisplayWidth());
            if (looks) {
                own->SetDisplayLabel(src->DisplayLabel());
                own->SetDisplayFormat(src->DisplayFormat());
                own->SetAlignment(src->Alignment());
            }
        }
    });
}

// ---------------------------------------------------------------- TFieldDefsCollection

TFieldDefsItem *TFieldDefsCollection::CreateItemFor(const QString &name)
{
    // An existing definition of that name is handed back, so no duplicate arises; an empty name
    // matches none and gives a new unnamed one each time.
    if (TFieldDefsItem *def = FindItem(name))
        return def;
    TFieldDefsItem *def = Add();
    if (!name.isEmpty())
        def->SetFieldName(name);
    return def;
}

void TFieldDefsCollection::ReadFromDataSet(TDataSet *dataSet, bool clear)
{
    if (clear)
        Clear();
    if (dataSet)
        ReadFromFields(dataSet->Fields(), false);
}

void TFieldDefsCollection::ApplyToDataSet(TDataSet *dataSet)
{
    if (dataSet)
        ApplyAllToFields(dataSet->Fields(), false);
}

// Rebuilds the aggregate fields of a closed dataset from the definitions with an active summary;
// an open dataset is left as it is. Old aggregates go first, so repeated calls do not pile them up
// and their names are free again.
void TFieldDefsCollection::CreateAggregateFields(TDataSet *dataSet)
{
    if (!dataSet || dataSet->Active())
        return;
    // Gathered apart, because deleting a field changes the list being walked.
    std::vector<TField *> aggregates;
    for (TField *f : dataSet->Fields())
        if (f->FieldKind() == fkAggregate)
            aggregates.push_back(f);
    for (TField *f : aggregates)
        delete f;   // a freed field leaves its dataset's list
    for (int i = 0; i < Count(); ++i) {
        const TFieldDefsItem *def = GetItem(i);
        const TFieldDefsSummaryOptions *summary = def->SummaryOptions();
        if (def->FieldName().isEmpty() || !summary->AggActive())
            continue;
        // SUM is the prefix for all footer kinds, MIN and AVG too. For "Kwota" the name is
        // "SUMKwota", then "_Kwota" if that is taken; with both taken the definition gets no
        // aggregate.
        QString name = QStringLiteral("SUM") + def->FieldName();
        if (dataSet->FindField(name)) {
            name = u'_' + def->FieldName();
            if (dataSet->FindField(name))
                continue;
        }
        QString expression = summary->AggExpression();
        // An expression of the definition's own wins. Otherwise FooterKind() picks the pattern, so
        // the table must follow the order of that enum: "SUM(%1)" becomes "SUM(Kwota)". "COUNT(*)"
        // has no place for a name and is used as it stands. The empty first entry leaves no
        // expression, and the definition is skipped.
        if (expression.isEmpty()) {
            static const char *const byKind[] = {"", "SUM(%1)", "MIN(%1)", "MAX(%1)", "COUNT(*)", "AVG(%1)"};
            const QString pattern = QString::fromLatin1(byKind[summary->FooterKind()]);
            expression = pattern.contains(u'%') ? pattern.arg(def->FieldName()) : pattern;
        }
        if (expression.isEmpty())
            continue;
        TAggregateField *field = CreateAggregateField(dataSet, name, def->DisplayLabel(), expression);
        field->SetDisplayFormat(summary->FooterFormat().isEmpty() ? def->DisplayFormat() : summary->FooterFormat());
        field->SetActive(true);
    }
}
