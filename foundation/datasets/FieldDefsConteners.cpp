#include "datasets/FieldDefsConteners.h"

#include "stored/ObjectText.h"

TFieldDefsConteners::TFieldDefsConteners(TComponent *owner)
    : TStoredComponent(owner),
      m_fieldDefs(new TFieldDefsCollection(this))
{
    m_fieldDefs->SetPropName(QStringLiteral("FieldDefs"));
    StoreAsText = true;
    SetStored_Type(1967);
    SetDescryption(QStringLiteral("FieldDefsConteners"));
}

TFieldDefsConteners::~TFieldDefsConteners() { delete m_fieldDefs; }

void TFieldDefsConteners::Assign(const TPersistent *source)
{
    if (const auto *s = qobject_cast<const TFieldDefsConteners *>(source)) {
        m_fieldDefs->Assign(s->m_fieldDefs);
        return;
    }
    TStoredComponent::Assign(source);
}

void TFieldDefsConteners::SetFieldDefs(const TFieldDefsCollection *v)
{
    if (v)
        m_fieldDefs->Assign(v);
}

void TFieldDefsConteners::CollectStoredProps()
{
    TStoredComponent::CollectStoredProps();
    PropertyStore()->ClearStoredProps();
    PropertyStore()->AddStoredProp(QStringLiteral("Tag"));
    PropertyStore()->AddStoredProp(QStringLiteral("FieldDefs"));
}

void TFieldDefsConteners::WritePropsToText() { PropsText = ObjectToText(this); }

void TFieldDefsConteners::ReadPropsFromText()
{
    PropsText = SetObjectHeader(PropsText, this);
    ReadObjectByName(PropsText, Name(), this);
}
