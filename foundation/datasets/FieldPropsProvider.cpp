/*
 * Routes a column's settings to a live field or a stored definition. Settings that both classes
 * have pass through the get and set templates, where the field wins and the definition is the
 * fallback; macros generate most of those accessor pairs. The display format first asks the field
 * whether it has one, and the description and option objects go straight to the definition. With
 * no object to answer, getters return an empty value and setters do nothing.
 */
#include "datasets/FieldPropsProvider.h"

#include "datasets/FieldDefsCollection.h"
#include "datasets/FieldFormats.h"

TFieldDefsItem *TFieldPropsProvider::Definition() const { return m_definition; }

// Does not touch the field pointer, so while a field is set the shared settings still come from
// the field and the new definition shows through only in the definition-based ones.
void TFieldPropsProvider::SetDefinition(TFieldDefsItem *definition) { m_definition = definition; }

// R is named by the caller, since it cannot be deduced from the two lambdas. Both lambdas are
// compiled whichever one runs, so a setting handled here must exist on both classes.
template <class R, class OnField, class OnDef> R TFieldPropsProvider::get(OnField f, OnDef d, R none) const
{
    if (m_field)
        return f(m_field.data());
    if (m_definition)
        return d(m_definition.data());
    // The default is R(): 0 for an int, false for a bool, a null pointer, an empty string or an
    // event with no handler. A caller cannot tell it from a stored value of the same kind.
    return none;
}

// Writes to one object, never both: with a field present the definition keeps its old value, and
// that value reappears if the field is later removed. With neither set the write is dropped
// silently.
template <class OnField, class OnDef> void TFieldPropsProvider::set(OnField f, OnDef d)
{
    if (m_field)
        f(m_field.data());
    else if (m_definition)
        d(m_definition.data());
}

// A setting both a field and a definition have, by the same getter and setter names.
#define FIELD_PROP(Type, Name)                                                                                         \
    Type TFieldPropsProvider::Get##Name() const                                                                        \
    {                                                                                                                  \
        return get<Type>([](TField *x) { return static_cast<Type>(x->Name()); },                                       \
                         [](TFieldDefsItem *x) { return static_cast<Type>(x->Name()); });                              \
    }                                                                                                                  \
    void TFieldPropsProvider::Set##Name(const Type &v)                                                                 \
    {                                                                                                                  \
        set([&](TField *x) { x->Set##Name(v); }, [&](TFieldDefsItem *x) { x->Set##Name(v); });                         \
    }
// Differs from FIELD_PROP in taking the setter's argument by value. The split matters because the
// generated signatures must match the declarations in the header exactly; a type moved to the
// other macro no longer compiles.
#define FIELD_PROP_VALUE(Type, Name)                                                                                   \
    Type TFieldPropsProvider::Get##Name() const                                                                        \
    {                                                                                                                  \
        return get<Type>([](TField *x) { return static_cast<Type>(x->Name()); },                                       \
                         [](TFieldDefsItem *x) { return static_cast<Type>(x->Name()); });                              \
    }                                                                                                                  \
    void TFieldPropsProvider::Set##Name(Type v)                                                                        \
    {                                                                                                                  \
        set([&](TField *x) { x->Set##Name(v); }, [&](TFieldDefsItem *x) { x->Set##Name(v); });                         \
    }

// Each line expands to one getter and one setter. FIELD_PROP(QString, Origin) gives GetOrigin,
// which calls Origin() on the chosen object, and SetOrigin, which calls its SetOrigin.
FIELD_PROP(QString, ConstraintErrorMessage)
FIELD_PROP(QString, CustomConstraint)
FIELD_PROP(QString, DefaultExpression)
FIELD_PROP(QString, DisplayLabel)
FIELD_PROP(QString, EditMask)
FIELD_PROP(QString, FieldName)
FIELD_PROP(QString, ImportedConstraint)
FIELD_PROP(QString, KeyFields)
FIELD_PROP(QString, LookupKeyFields)
FIELD_PROP(QString, LookupResultField)
FIELD_PROP(QString, Origin)
FIELD_PROP_VALUE(TAlignment, Alignment)
FIELD_PROP_VALUE(TAutoRefreshFlag, AutoGenerateValue)
FIELD_PROP_VALUE(TFieldKind, FieldKind)
FIELD_PROP_VALUE(bool, LookupCache)
FIELD_PROP_VALUE(bool, Required)
FIELD_PROP_VALUE(bool, Visible)
FIELD_PROP_VALUE(int, Size)
FIELD_PROP_VALUE(int, Tag)
FIELD_PROP_VALUE(int, DisplayWidth)
FIELD_PROP_VALUE(TProviderFlags, ProviderFlags)
FIELD_PROP_VALUE(TDataSet *, LookupDataSet)
#undef FIELD_PROP
#undef FIELD_PROP_VALUE

bool TFieldPropsProvider::GetReadOnly() const
{
    return get<bool>([](TField *x) { return x->ReadOnly(); }, [](TFieldDefsItem *x) { return x->ReadOnly(); });
}

void TFieldPropsProvider::SetReadOnly(bool v)
{
    set([&](TField *x) { x->SetReadOnly(v); }, [&](TFieldDefsItem *x) { x->SetReadOnly(v); });
}

int TFieldPropsProvider::GetFieldIndex() const
{
    // The two classes name this differently, Index against FieldIndex, so the macros above, which
    // use one name for both, cannot generate it.
    return get<int>([](TField *x) { return x->Index(); }, [](TFieldDefsItem *x) { return x->FieldIndex(); });
}

void TFieldPropsProvider::SetFieldIndex(int v)
{
    set([&](TField *x) { x->SetIndex(v); }, [&](TFieldDefsItem *x) { x->SetFieldIndex(v); });
}

// Descr belongs to definitions only; a display format to the fields that
// have one, else the definition.
QString TFieldPropsProvider::GetDescr() const { return m_definition ? m_definition->Descr() : QString(); }

void TFieldPropsProvider::SetDescr(const QString &v)
{
    // A live field has no place for this text, so without a definition it is lost.
    if (m_definition)
        m_definition->SetDescr(v);
}

QString TFieldPropsProvider::GetDisplayFormat() const
{
    QString format;
    // The helper's result says whether the field has a display format at all. When it does, its
    // text is returned even if empty, and the definition's format does not fill in for it.
    if (m_field && GetFieldDisplayFormat(m_field, format))
        return format;
    return m_definition ? m_definition->DisplayFormat() : QString();
}

void TFieldPropsProvider::SetDisplayFormat(const QString &v)
{
    // A field that accepts the format ends the call, leaving the definition unchanged; the
    // definition is written when there is no field or the field refuses.
    if (m_field && SetFieldDisplayFormat(m_field, v))
        return;
    if (m_definition)
        m_definition->SetDisplayFormat(v);
}

// Events are plain members on both classes, not getter and setter pairs, hence a macro of its own.
// Setting one replaces the previous handler; nothing is chained.
#define EVENT_PROP(Type, Name)                                                                                         \
    Type TFieldPropsProvider::Get##Name() const                                                                        \
    {                                                                                                                  \
        return get<Type>([](TField *x) { return x->Name; }, [](TFieldDefsItem *x) { return x->Name; });                \
    }                                                                                                                  \
    void TFieldPropsProvider::Set##Name(const Type &v)                                                                 \
    {                                                                                                                  \
        set([&](TField *x) { x->Name = v; }, [&](TFieldDefsItem *x) { x->Name = v; });                                 \
    }
EVENT_PROP(TFieldNotifyEvent, OnChange)
EVENT_PROP(TFieldGetTextEvent, OnGetText)
EVENT_PROP(TFieldSetTextEvent, OnSetText)
EVENT_PROP(TFieldNotifyEvent, OnValidate)
#undef EVENT_PROP

TFieldDefsEditorOptions *TFieldPropsProvider::GetEditorOptions() const
{
    // A live field is not consulted here, so a column with a field but no definition yields null
    // and the caller must check. The same holds for the option getters below.
    return m_definition ? m_definition->EditorOptions() : nullptr;
}

void TFieldPropsProvider::SetEditorOptions(const TFieldDefsEditorOptions *v)
{
    if (m_definition)
        m_definition->SetEditorOptions(v);
}

TFieldDefsOptions *TFieldPropsProvider::GetExtOptions() const
{
    return m_definition ? m_definition->ExtOptions() : nullptr;
}

void TFieldPropsProvider::SetExtOptions(const TFieldDefsOptions *v)
{
    // The definition copies the options into its own object, so the caller keeps ownership of what
    // it passes.
    if (m_definition)
        m_definition->SetExtOptions(v);
}

TTimeFieldController *TFieldPropsProvider::GetTimeOptions() const
{
    return m_definition ? m_definition->TimeOptions() : nullptr;
}

void TFieldPropsProvider::SetTimeOptions(const TTimeFieldController *v)
{
    if (m_definition)
        m_definition->SetTimeOptions(v);
}

TNumericFieldCalculator *TFieldPropsProvider::GetNumericCalculator() const
{
    return m_definition ? m_definition->NumericCalculator() : nullptr;
}

void TFieldPropsProvider::SetNumericCalculator(const TNumericFieldCalculator *v)
{
    if (m_definition)
        m_definition->SetNumericCalculator(v);
}

TFieldDefsSummaryOptions *TFieldPropsProvider::GetSummaryOptions() const
{
    // There is no matching setter in the provider; changes are made through the returned pointer.
    return m_definition ? m_definition->SummaryOptions() : nullptr;
}

int TFieldPropsProvider::NoExists() const
{
    // A live field answers 0 whatever the definition holds.
    if (m_field)
        return 0;
    return m_definition ? m_definition->NoExists() : 0;
}

void TFieldPropsProvider::SetNoExists(int v)
{
    // Reaches the definition even while a field is set, unlike the templates. After SetNoExists(1)
    // with both set, NoExists() still gives 0 until the field is gone.
    if (m_definition)
        m_definition->SetNoExists(v);
}
