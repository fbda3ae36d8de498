#include "xmlform/RepSections.h"

void TEditFieldItem::Assign(const TPersistent *source)
{
    const auto *o = qobject_cast<const TEditFieldItem *>(source);
    if (!o) {
        TCollectionItem::Assign(source);
        return;
    }
    FieldName = o->FieldName;
    DisplayLabel = o->DisplayLabel;
    Font = o->Font;
    Color = o->Color;
    Left = o->Left;
    Top = o->Top;
    Width = o->Width;
    Height = o->Height;
    Alignment = o->Alignment;
    ReadOnly = o->ReadOnly;
    EditDataType = o->EditDataType;
}

TEditFields::TEditFields(TPersistent *owner) : TCollection(&TEditFieldItem::staticMetaObject, FactoryOf<TEditFieldItem>(), owner) {}

TSectionItem::TSectionItem()
    : m_subSections(std::make_unique<TRepSections>(this)), m_fields(std::make_unique<TEditFields>(this))
{}

TSectionItem::~TSectionItem() = default;

void TSectionItem::Assign(const TPersistent *source)
{
    const auto *o = qobject_cast<const TSectionItem *>(source);
    if (!o) {
        TCollectionItem::Assign(source);
        return;
    }
    SectionType = o->SectionType;
    Title = o->Title;
    Number = o->Number;
    m_subSections->Assign(o->m_subSections.get());
    m_fields->Assign(o->m_fields.get());
}

TRepSections::TRepSections(TPersistent *owner) : TCollection(&TSectionItem::staticMetaObject, FactoryOf<TSectionItem>(), owner) {}

TSectionItem *TRepSections::AddSection()
{
    auto *section = static_cast<TSectionItem *>(Add());
    section->Number = QString::number(Count());
    section->Title = QStringLiteral("Section ") + section->Number;
    return section;
}
