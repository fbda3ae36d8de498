/*
 * Keeps the pages, sections and values of generated input pages in one flat collection. An item's
 * type decides its role, and matching page and section names, not nesting, tie the items together.
 * AssignPages and AssignSections refill a set from another one, while UpdateValues overwrites only
 * items that are already there. All three copy through TEditVarItem::Assign, which takes over the
 * type and names together.
 */
#include "filters/EditVariants.h"

#include <cstring>

namespace {

// The field type of a variant type, as the dataset layer maps them.
TFieldType fieldTypeOfVarType(int varType)
{
    // Unsigned types share the signed field type of their width, as varLongWord does with
    // ftInteger, and the one-byte types widen to ftSmallint. Types not listed, varEmpty and
    // varNull among them, give ftUnknown.
    switch (varType) {
    case varSmallint:
    case varShortInt:
    case varByte: return ftSmallint;
    case varWord: return ftWord;
    case varInteger:
    case varLongWord: return ftInteger;
    case varSingle:
    case varDouble: return ftFloat;
    case varCurrency: return ftBCD;
    case varFMTBcd: return ftFMTBcd;
    case varDate: return ftDateTime;
    case varOleStr:
    case varUString: return ftWideString;
    case varBoolean: return ftBoolean;
    case varString: return ftString;
    case varInt64:
    case varUInt64: return ftLargeint;
    case varVariant: return ftVariant;
    default: return ftUnknown;
    }
}

}   // namespace

// --- TEditVarItem -------------------------------------------------------------

QString TEditVarItem::PageName() const { return m_itemType == eitPage ? VarId() : m_pageName; }

// Set the item type before the name. A new item is an eitValue, so a name given too early lands in
// m_pageName and is no longer seen once the type becomes eitPage.
void TEditVarItem::SetPageName(const QString &v)
{
    if (m_itemType == eitPage)
        SetVarId(v);
    else
        m_pageName = v;
}

// VarId falls back to the label, so a section labelled "Dates" without an identifier is found
// under the section name "Dates".
QString TEditVarItem::SectionName() const { return m_itemType == eitSection ? VarId() : m_sectionName; }

void TEditVarItem::SetSectionName(const QString &v)
{
    if (m_itemType == eitSection)
        SetVarId(v);
    else
        m_sectionName = v;
}

TFieldType TEditVarItem::GetFieldType() const
{
    // The negative codes have no case in fieldTypeOfVarType and would come out as ftUnknown, so
    // they are caught first.
    switch (GetVarType()) {
    case -256: return ftMemo;
    case -13:
    case -8:
    case -7:
    case -6:
    case -5: return ftString;
    default: return fieldTypeOfVarType(GetVarType());
    }
}

void TEditVarItem::Assign(const TPersistent *source)
{
    const auto *o = qobject_cast<const TEditVarItem *>(source);
    // A source of another class can fill only the inherited part; the fields declared here keep
    // their values.
    if (!o) {
        TVarItem::Assign(source);
        return;
    }
    // Copies the members directly, not through the accessors. SetPageName on an item still typed
    // eitPage would overwrite VarId, and reading VarId() would turn a label fallback into a fixed
    // identifier.
    auto copy = [&] {
        TVarItem::Assign(source);
        m_varId = o->m_varId;
        m_sectionName = o->m_sectionName;
        m_pageName = o->m_pageName;
        m_itemType = o->m_itemType;
        m_position = o->m_position;
        m_visible = o->m_visible;
        m_pageType = o->m_pageType;
        m_editDataType = o->m_editDataType;
    };
    // An item outside a collection has no set to batch the change for, so it copies at once.
    if (TCollection *set = Collection())
        set->BatchUpdate(copy);
    else
        copy();
}

bool TEditVarItem::IsPropertyStored(const char *propertyName) const
{
    // An identifier equal to the label need not be written, since VarId() returns the label when
    // none is set.
    if (std::strcmp(propertyName, "VarId") == 0)
        return !m_varId.isEmpty() && m_varId != VarLabel();
    return TVarItem::IsPropertyStored(propertyName);
}

// --- TEditVariants ------------------------------------------------------------

TEditVariants::TEditVariants(TPersistent *owner)
    : TArrayIN(&TEditVarItem::staticMetaObject, FactoryOf<TEditVarItem>(), owner)
{}

TEditVariants::~TEditVariants() = default;

// The cast holds because the factory given to TArrayIN in the constructor makes TEditVarItem
// objects.
TEditVarItem *TEditVariants::Add() { return static_cast<TEditVarItem *>(TCollection::Add()); }

TEditVarItem *TEditVariants::GetItem(int index) const { return static_cast<TEditVarItem *>(Items(index)); }

int TEditVariants::IndexOfPage(const QString &pageName) const
{
    // Searching from the end lets the later duplicate win: with the same page name at 1 and 4 the
    // result is 4.
    for (int i = Count() - 1; i >= 0; --i) {
        const TEditVarItem *item = GetItem(i);
        if (item->VarEditItemType() == TEditVarItem::eitPage && item->PageName() == pageName)
            return i;
    }
    return -1;
}

TEditVarItem *TEditVariants::FindPage(const QString &pageName) const
{
    const int i = IndexOfPage(pageName);
    return i >= 0 ? GetItem(i) : nullptr;
}

TEditVarItem *TEditVariants::FindValue(const QString &varId, const QString &pageName) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        TEditVarItem *item = GetItem(i);
        // The section is not compared, so one VarId used in two sections of a page finds the later
        // item.
        if (item->VarEditItemType() == TEditVarItem::eitValue && item->PageName() == pageName && item->VarId() == varId)
            return item;
    }
    return nullptr;
}

void TEditVariants::AssignPages(const TEditVariants *source)
{
    // The source must be a different set: Clear runs first and would leave nothing to copy. A null
    // source just empties this set.
    BatchUpdate([&] {
        Clear();
        if (source)
            for (int i = 0; i < source->Count(); ++i)
                if (source->GetItem(i)->VarEditItemType() == TEditVarItem::eitPage)
                    Add()->Assign(source->GetItem(i));
    });
}

void TEditVariants::AssignSections(const TEditVariants *source, const QString &pageName)
{
    // The "*" is compared literally and is no wildcard: it selects only the sections whose page
    // name is "*".
    const QString page = pageName.isEmpty() ? QStringLiteral("*") : pageName;
    BatchUpdate([&] {
        Clear();
        if (source)
            for (int i = 0; i < source->Count(); ++i) {
                const TEditVarItem *item = source->GetItem(i);
                if (item->VarEditItemType() == TEditVarItem::eitSection && item->PageName() == page)
                    Add()->Assign(item);
            }
    });
}

void TEditVariants::UpdateValues(const TEditVariants *source, const QString &pageName)
{
    if (!source)
        return;
    for (int i = 0; i < source->Count(); ++i) {
        const TEditVarItem *item = source->GetItem(i);
        if (item->VarEditItemType() != TEditVarItem::eitValue || item->PageName() != pageName)
            continue;
        // Assign replaces the whole item, so position, visibility and editor kind follow the
        // source too. When the source repeats a VarId on the page, its last item wins.
        if (TEditVarItem *own = FindValue(item->VarId(), pageName))
            own->Assign(item);
    }
}

void TEditVariants::Update(TCollectionItem *item)
{
    TArrayIN::Update(item);
    // A null item means that the set as a whole changed; changes to a single item do not reach
    // Changed.
    if (!item)
        Changed();
}
