#include "xmlform/RepSections.h"

#include <utility>
#include <vector>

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

TSectionItem::~TSectionItem()
{
    // The nested sections leave their collections and are freed one by one,
    // each without sections of its own by then: no recursion however deep.
    std::vector<TSectionItem *> pending;
    const auto detachAll = [&pending](TRepSections *sections) {
        while (sections->Count() > 0) {
            TSectionItem *child = sections->GetItem(sections->Count() - 1);
            child->SetCollection(nullptr);
            pending.push_back(child);
        }
    };
    detachAll(m_subSections.get());
    while (!pending.empty()) {
        TSectionItem *section = pending.back();
        pending.pop_back();
        detachAll(section->m_subSections.get());
        delete section;
    }
}

void TSectionItem::Assign(const TPersistent *source)
{
    const auto *o = qobject_cast<const TSectionItem *>(source);
    if (!o) {
        TCollectionItem::Assign(source);
        return;
    }
    if (o == this)
        return;
    // Level by level from a list of pairs still to copy, not by recursion:
    // a nesting however deep is copied on a bounded stack.
    std::vector<std::pair<TSectionItem *, const TSectionItem *>> pending{{this, o}};
    while (!pending.empty()) {
        const auto [to, from] = pending.back();
        pending.pop_back();
        to->SectionType = from->SectionType;
        to->Title = from->Title;
        to->Number = from->Number;
        to->m_fields->Assign(from->m_fields.get());
        TRepSections *sections = to->m_subSections.get();
        const TRepSections *fromSections = from->m_subSections.get();
        sections->BatchUpdate([&] {
            sections->Clear();
            for (int i = 0; i < fromSections->Count(); ++i)
                pending.emplace_back(static_cast<TSectionItem *>(sections->Add()), fromSections->GetItem(i));
        });
    }
}

TRepSections::TRepSections(TPersistent *owner) : TCollection(&TSectionItem::staticMetaObject, FactoryOf<TSectionItem>(), owner) {}

TSectionItem *TRepSections::AddSection()
{
    auto *section = static_cast<TSectionItem *>(Add());
    section->Number = QString::number(Count());
    section->Title = QStringLiteral("Section ") + section->Number;
    return section;
}
