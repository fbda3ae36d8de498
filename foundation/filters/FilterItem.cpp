/*
 * Keeps the settings of filter items and manages the collections that hold them: naming, copying,
 * lookup, counting, ordering and exchange with statement parameters. Items and collections form a
 * tree, since each item owns a nested collection whose m_parentItem points back to it. Owner and
 * level are found by climbing that chain, visibility and GUIDs by descending it. Names are the key
 * that ties items to stored settings and to parameters, so they are kept unique within a
 * collection, without regard to case. Bounds pass through SetValueDown and SetValueUp, which turn
 * them into dates on ftDate items.
 */
#include "filters/FilterItem.h"

#include "objects/Guid.h"
#include "text/TextRoutines.h"
#include "objects/VariantRoutines.h"
#include "core/Conversions.h"
#include "core/PropertyInfo.h"
#include "db/ClientDataSet.h"
#include "sql/VqParams.h"

#include <QRegularExpression>

TSetFilterFlag FilterFlags(std::initializer_list<TFilterFlag> flags)
{
    TSetFilterFlag set;
    for (TFilterFlag f : flags)
        set |= FilterFlagBit(f);
    return set;
}

namespace {

// The lines of a text as a string list holds them: a final line break
// makes no empty line.
QStringList textLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    // CR LF stands first in the pattern so that the pair counts as one break; matched singly, it
    // would leave an empty line between the two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(breaks);
    // One empty line at most is dropped: "a\n" gives one line, while "a\n\n" gives "a" and an
    // empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}   // namespace

// --- TArrayINOwned -----------------------------------------------------------

TArrayINOwned::TArrayINOwned(TFilterItem *item)
    : TArrayIN(nullptr),
      m_item(item)
{}

TPersistent *TArrayINOwned::GetOwner() const
{
    // A nested collection is created without an owner, so the walk has to climb to the top
    // collection to reach one. An item outside a collection gives nullptr.
    const TFilterCollection *top = m_item->FilterCollection();
    while (top && top->ParentItem())
        top = top->ParentItem()->FilterCollection();
    return top ? top->GetOwner() : nullptr;
}

// --- TFilterItem: settings ----------------------------------------------------

TFilterItem::TFilterItem()
    : m_avaibleFlags(FilterFlags({ffEqu, ffLess, ffGreater, ffBetween, ffLike, ffLikeBegin})),
      m_valueArrayIN(std::make_unique<TArrayINOwned>(this)),
      m_nestedFilters(std::make_unique<TFilterCollection>()),
      m_itemGUID(NewGUIDString()),
      m_changeTime(Now())
{
    // This back pointer is what lets Level and GetOwner climb out of the nested collection.
    m_nestedFilters->m_parentItem = this;
}

TFilterItem::~TFilterItem()
{
    // Leave the collection first, so that it never sees a half-destroyed item.
    SetCollection(nullptr);
}

// Several items may be unnamed, since an empty name passes. The item itself is left out of the
// comparison, so changing only the case of its own name is allowed.
void TFilterItem::checkName(const QString &name) const
{
    const TFilterCollection *c = FilterCollection();
    if (!c || name.isEmpty())
        return;
    for (int i = 0; i < c->Count(); ++i) {
        const TFilterItem *other = c->Item(i);
        if (other != this && other->m_name.compare(name, Qt::CaseInsensitive) == 0)
            throw EListError(QStringLiteral("String list does not allow duplicates"));
    }
}

void TFilterItem::SetName(const QString &name)
{
    // The check comes before the assignment, so a refused name leaves the old one in place.
    checkName(name);
    m_name = name;
}

QString TFilterItem::ValueAArrayStrIN() const
{
    QString text;
    for (int i = 0; i < m_valueArrayIN->Count(); ++i)
        text = JoinNonEmpty(text, VarToStr(m_valueArrayIN->GetValue(i)), QStringLiteral(";"));
    return text;
}

Variant TFilterItem::dateBound(const Variant &value) const
{
    // A float is read as a date-time number and a text is parsed. A value of another type that is
    // not text comes back unchanged, so a bound without a value is not turned into a date here.
    switch (value.Type()) {
    case varDate:
    case varSingle:
    case varDouble: return Variant::FromDateTime(value.ToDateTime());
    default: return value.IsText() ? Variant::FromDateTime(VarToDateTimeFlex(value)) : value;
    }
}

void TFilterItem::SetValueDown(const Variant &value) { m_valueDown = m_fieldType == ftDate ? dateBound(value) : value; }

void TFilterItem::SetValueUp(const Variant &value) { m_valueUp = m_fieldType == ftDate ? dateBound(value) : value; }

void TFilterItem::SetAvaibleFlags(TSetFilterFlag flags)
{
    if (!flags)
        flags = FilterFlagBit(ffEqu);
    if (HasFilterFlag(flags, ffLike))
        flags |= FilterFlagBit(ffLikeBegin);
    m_avaibleFlags = flags;
    if (HasFilterFlag(flags, m_flag))
        return;
    // The first allowed flag in enumeration order is taken. With Flag at ffBetween, a set of just
    // ffLike grows to ffLike and ffLikeBegin, and Flag becomes ffLike.
    for (int f = ffEqu; f <= ffLogicSQL; ++f) {
        if (HasFilterFlag(flags, TFilterFlag(f))) {
            m_flag = TFilterFlag(f);
            return;
        }
    }
}

void TFilterItem::SetFieldName(const QString &name)
{
    m_fieldName = name;
    // The name is derived once, so the alias has to be set before the field to be part of it:
    // alias "k" and field "Name" give "k_Name". Renaming the field later leaves the item's name
    // alone.
    if (m_name.isEmpty())
        SetName(JoinNonEmpty(m_aliasName, name, QStringLiteral("_")));
}

QString TFilterItem::DisplayLabel() const
{
    if (!m_displayLabel.isEmpty())
        return m_displayLabel;
    if (const TFilterCollection *c = FilterCollection(); c && c->DataSet() && !m_fieldName.isEmpty())
        if (const TField *field = c->DataSet()->FindField(m_fieldName))
            return field->DisplayLabel();
    return m_fieldName;
}

QString TFilterItem::LookUpSQL() const
{
    return m_sqlLookUp.isEmpty() ? m_lookUpSQL : m_sqlLookUp.join(QStringLiteral("\r\n"));
}

void TFilterItem::SetLookUpSQL(const QString &sql)
{
    // The text is kept as given, but LookUpSQL prefers the lines and joins them with CR LF, so
    // "a\nb" reads back as "a\r\nb".
    m_lookUpSQL = sql;
    m_sqlLookUp = textLines(sql);
}

bool TFilterItem::Visible() const
{
    // The item's own setting is ignored while it has nested items, but it is kept and counts again
    // once they are gone.
    if (!HasNestedFilters())
        return m_visible;
    for (int i = 0; i < m_nestedFilters->Count(); ++i)
        if (m_nestedFilters->Item(i)->Visible())
            return true;
    return false;
}

void TFilterItem::SetFieldType(TFieldType type)
{
    // The type has to be stored first, because the two setters look at it to decide whether to
    // convert. The initial bounds "a" and "z" are short texts and so become today's date. Leaving
    // ftDate converts nothing back.
    m_fieldType = type;
    if (type == ftDate) {
        SetValueDown(m_valueDown);
        SetValueUp(m_valueUp);
    }
}

bool TFilterItem::IsPropertyStored(const char *propertyName) const
{
    // A text item starts with the bounds "a" and "z", so these exact texts need no storing. The
    // same texts on an item of another type are stored.
    auto storedBound = [this](const Variant &bound, QStringView def) {
        return bound.HasValue() && !(m_fieldType == ftString && bound.IsText() && bound.ToString() == def);
    };
    if (qstrcmp(propertyName, "ValueDown") == 0)
        return storedBound(m_valueDown, u"a");
    if (qstrcmp(propertyName, "ValueUp") == 0)
        return storedBound(m_valueUp, u"z");
    // The member is tested instead of the getter, whose fallback to the field's label would
    // otherwise be stored as the item's own label.
    if (qstrcmp(propertyName, "DisplayLabel") == 0)
        return !m_displayLabel.isEmpty();
    return TJCollectionItem::IsPropertyStored(propertyName);
}

// --- TFilterItem: state ---------------------------------------------------------

void TFilterItem::MoveToTop()
{
    // Counting down puts the item moved last in front: from 0, the first call gives -1 and the
    // next -2, and Compare sorts lower positions first. The collection is not sorted here.
    if (TFilterCollection *c = FilterCollection())
        SortPosition = --c->PositionCounter;
}

void TFilterItem::MarkChanged() { m_changeTime = Now(); }

int TFilterItem::GetLevel() const
{
    const TFilterCollection *c = FilterCollection();
    return c ? c->Level() : 0;
}

void TFilterItem::Assign(const TPersistent *source)
{
    const auto *o = qobject_cast<const TFilterItem *>(source);
    if (!o) {
        TJCollectionItem::Assign(source);
        return;
    }
    if (o == this)
        return;
    auto copy = [&] {
        m_active = o->m_active;
        // The name passes the duplicate check, so copying a named item onto another one in the
        // same collection raises EListError.
        SetName(o->m_name);
        // The bounds are copied without conversion, since they already suit the source's field
        // type, which is copied along with them.
        m_valueDown = o->m_valueDown;
        m_valueUp = o->m_valueUp;
        m_avaibleFlags = o->m_avaibleFlags;
        m_fieldName = o->m_fieldName;
        m_displayLabel = o->m_displayLabel;
        m_aliasName = o->m_aliasName;
        m_lookUpFieldName = o->m_lookUpFieldName;
        m_lookUpResultFieldName = o->m_lookUpResultFieldName;
        m_lookUpSQL = o->m_lookUpSQL;
        m_sqlLookUp = o->m_sqlLookUp;
        m_subSelectSQL = o->m_subSelectSQL;
        m_flag = o->m_flag;
        m_neg = o->m_neg;
        m_lookUpEdited = o->m_lookUpEdited;
        m_visible = o->m_visible;
        m_caseSensitive = o->m_caseSensitive;
        m_fieldType = o->m_fieldType;
        m_kindFilter = o->m_kindFilter;
        m_useCustomSettings = o->m_useCustomSettings;
        OnGetLookUpDataSet = o->OnGetLookUpDataSet;
        OnCustomSQLStatement = o->OnCustomSQLStatement;
        OnBtnChoiceClick = o->OnBtnChoiceClick;
        OnCustomSettings = o->OnCustomSettings;
        // Chosen values and nested items are copied by content, because each item owns its own
        // array and collection, and both point back to that item.
        m_valueArrayIN->Assign(o->m_valueArrayIN.get());
        m_isTabString = o->m_isTabString;
        m_lookUpDropDownWidth = o->m_lookUpDropDownWidth;
        m_nestedFilters->Assign(o->m_nestedFilters.get());
        m_extraAndStatement = o->m_extraAndStatement;
        m_nestedOrAnd = o->m_nestedOrAnd;
        ValueDownText = o->ValueDownText;
        ValueUpText = o->ValueUpText;
        SortPosition = o->SortPosition;
        m_itemGUID = o->m_itemGUID;
        m_changeTime = o->m_changeTime;
    };
    if (TCollection *c = Collection())
        c->BatchUpdate(copy);
    else
        copy();
}

void TFilterItem::TakeStoredSettings(const TFilterItem &stored)
{
    auto take = [&] {
        for (const TPropInfo &info : GetPropList(metaObject())) {
            switch (info.Kind) {
            case TPropKind::Method:       // events belong to the design
            case TPropKind::Collection:   // below
                continue;
            default: break;
            }
            // Name stays because it is the key by which stored and designed items are matched.
            // DisplayLabel is handled below.
            if (!info.IsWritable() || IsNotFromProfile(metaObject(), info.Name()) ||
                qstrcmp(info.Name(), "Name") == 0 || qstrcmp(info.Name(), "DisplayLabel") == 0)
                continue;
            // Writing goes through the property setters. As the field type is not taken from the
            // profile, a bound stored as text becomes a date when the design says ftDate.
            info.Prop.write(this, info.Prop.read(&stored));
        }
        // The label as stored: its getter falls back to the field's label,
        // which must not become a label of the item's own.
        m_displayLabel = stored.m_displayLabel;
        // The chosen values need a copy of their own: ValueArrayIN has no setter for the loop to
        // use, and the setter of ValueAArrayStrIN does nothing.
        m_valueArrayIN->Assign(stored.m_valueArrayIN.get());
        ValueDownText = stored.ValueDownText;
        ValueUpText = stored.ValueUpText;
        SortPosition = stored.SortPosition;
        m_changeTime = stored.m_changeTime;
        // The design's items lead the loop, so a nested item without a stored namesake keeps its
        // settings.
        for (int i = 0; i < m_nestedFilters->Count(); ++i) {
            TFilterItem *nested = m_nestedFilters->Item(i);
            if (const TFilterItem *s = stored.m_nestedFilters->ItemByName(nested->m_name))
                nested->TakeStoredSettings(*s);
        }
    };
    if (TCollection *c = Collection())
        c->BatchUpdate(take);
    else
        take();
}

// --- TFilterCollection ------------------------------------------------------------

TFilterCollection::TFilterCollection(TPersistent *owner)
    : TCustomSortCollection(&TFilterItem::staticMetaObject, FactoryOf<TFilterItem>(), owner)
{}

TFilterCollection::~TFilterCollection() = default;

// The factory handed to the base constructor makes TFilterItem objects, which is what the casts
// here and in Item rely on.
TFilterItem *TFilterCollection::Add() { return static_cast<TFilterItem *>(TCollection::Add()); }

TFilterItem *TFilterCollection::Item(int index) const { return static_cast<TFilterItem *>(Items(index)); }

TDataSet *TFilterCollection::DataSet() const
{
    // A nested collection has no owner and does not ask its parent, so it answers only with a
    // dataset set on itself.
    if (auto *ds = qobject_cast<TDataSet *>(GetOwner()))
        return ds;
    return m_dataSet;
}

int TFilterCollection::Level() const
{
    // The stored level counts for a top collection alone. With 2 set there, the nested items of
    // its items are at level 3.
    if (!m_parentItem)
        return m_level;
    const TFilterCollection *c = m_parentItem->FilterCollection();
    return (c ? c->Level() : 0) + 1;
}

void TFilterCollection::Notify(TCollectionItem *item, TCollectionNotification action)
{
    TCustomSortCollection::Notify(item, action);
    auto *filter = qobject_cast<TFilterItem *>(item);
    if (action != cnAdded || !filter || !filter->m_name.isEmpty())
        return;
    // When the default name is taken, the item stays unnamed and SetFieldName can name it later.
    // An item that did get the default keeps that name when its field is set, because SetFieldName
    // fills only an empty name.
    const QString name = QStringLiteral("Field%1").arg(Count());
    if (IndexOfName(name) < 0) {
        filter->m_fieldName = name;
        filter->m_name = name;
    }
}

void TFilterCollection::Assign(const TPersistent *source)
{
    TCustomSortCollection::Assign(source);
    // Only the level is added to what the base class copies; the dataset and parent item describe
    // this collection's own place and stay.
    if (const auto *o = qobject_cast<const TFilterCollection *>(source))
        m_level = o->m_level;
}

int TFilterCollection::Compare(TCollectionItem *item1, TCollectionItem *item2) const
{
    const int a = static_cast<TFilterItem *>(item1)->SortPosition;
    const int b = static_cast<TFilterItem *>(item2)->SortPosition;
    // Comparing instead of subtracting avoids integer overflow for positions far apart.
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool TFilterCollection::IsEmptyOrAnyActive() const
{
    if (Count() == 0)
        return true;
    for (int i = 0; i < Count(); ++i)
        if (Item(i)->Active())
            return true;
    return false;
}

bool TFilterCollection::HasActiveFilters() const
{
    // With DescribeUnfiltered off, a missing dataset counts as an unfiltered one.
    if (!DescribeUnfiltered && (!DataSet() || !DataSet()->Filtered()))
        return false;
    for (int i = 0; i < Count(); ++i)
        if (Item(i)->Active())
            return true;
    return false;
}

int TFilterCollection::CountItems(TKindFilter kind, int mode) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TFilterItem *item = Item(i);
        // kfBoth switches the kind test off, while kfSQL counts only items of exactly that kind
        // and leaves out those marked kfBoth. The mode bits add up: 3 asks for items both visible
        // and active.
        if (kind != kfBoth && item->KindFilter() != kind)
            continue;
        if ((mode & fcmVisible) && !item->Visible())
            continue;
        if ((mode & fcmActive) && !item->Active())
            continue;
        ++n;
    }
    return n;
}

TFilterItem *TFilterCollection::FindByFieldName(const QString &fieldName, const QString &aliasName) const
{
    for (int i = 0; i < Count(); ++i) {
        TFilterItem *item = Item(i);
        if (item->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0 &&
            (aliasName.isEmpty() || item->AliasName().compare(aliasName, Qt::CaseInsensitive) == 0))
            return item;
    }
    return nullptr;
}

int TFilterCollection::IndexOfName(const QString &name) const
{
    for (int i = 0; i < Count(); ++i)
        if (Item(i)->Name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TFilterItem *TFilterCollection::ItemByName(const QString &name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? nullptr : Item(i);
}

TFilterItem *TFilterCollection::FindByGUID(const QString &guid) const
{
    // An item is tested before its nested items, and those before its next sibling. Assign copies
    // the GUID, so when a copy is in the same tree the first in this order is returned.
    for (int i = 0; i < Count(); ++i) {
        TFilterItem *item = Item(i);
        if (item->ItemGUID().compare(guid, Qt::CaseInsensitive) == 0)
            return item;
        if (TFilterItem *nested = item->NestedFilters()->FindByGUID(guid))
            return nested;
    }
    return nullptr;
}

void TFilterCollection::SetFilterValue(const QString &fieldName, const Variant &value, bool visible,
                                       const QString &aliasName)
{
    // Neg and the upper bound are left as they were, so an item negated earlier stays negated
    // until SetNeg changes it.
    if (TFilterItem *item = FindByFieldName(fieldName, aliasName)) {
        item->SetFlag(ffEqu);
        item->SetValueDown(value);
        item->SetVisible(visible);
        item->SetActive(true);
    }
}

void TFilterCollection::SetFilterLikeBegin(const QString &fieldName, const Variant &value, bool visible)
{
    if (TFilterItem *item = FindByFieldName(fieldName)) {
        item->SetFlag(ffLikeBegin);
        item->SetValueDown(value);
        item->SetVisible(visible);
        item->SetActive(true);
    }
}

void TFilterCollection::SetNeg(const QString &fieldName, bool neg, const QString &aliasName)
{
    if (TFilterItem *item = FindByFieldName(fieldName, aliasName))
        item->SetNeg(neg);
}

void TFilterCollection::SetAllActive(bool active)
{
    // Nested items keep their own state, since only this level is switched.
    for (int i = 0; i < Count(); ++i)
        Item(i)->SetActive(active);
}

int TFilterCollection::CountParamItems() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        n += Item(i)->KindFilter() == kfParam ? 1 : 0;
    return n;
}

int TFilterCollection::CountNonParamItems() const { return Count() - CountParamItems(); }

namespace {

// The parameters tied to a filter item, with the item.
template <class Params, class F> void forFilterParams(Params &params, const TFilterCollection &filters, F f)
{
    for (int i = 0; i < params.Count(); ++i) {
        // Parameters of another class fail the cast and are skipped, as are names that match no
        // item of this level. Every value kind other than pfvkFilterUpValue means the lower bound.
        auto *param = dynamic_cast<TVqParamPersist *>(&params[i]);
        if (!param || param->FilterName().isEmpty())
            continue;
        if (TFilterItem *item = filters.ItemByName(param->FilterName()))
            f(*param, *item, param->GetFilterValueKind() == pfvkFilterUpValue);
    }
}

}   // namespace

void TFilterCollection::TakeParamDefaults(TParams &params)
{
    forFilterParams(params, *this, [](TVqParamPersist &param, TFilterItem &item, bool up) {
        // The initial "a" and "z" count as values, so a default reaches only a bound that was
        // emptied. Where two parameters name the same bound, the first to give it a value wins.
        if ((up ? item.ValueUp() : item.ValueDown()).HasValue())
            return;
        bool quoted = false;
        Variant value;
        param.GetEffectiveValue(false, quoted, value);
        if (up)
            item.SetValueUp(value);
        else
            item.SetValueDown(value);
    });
}

void TFilterCollection::PutParamValues(TParams &params) const
{
    forFilterParams(params, *this, [](TVqParamPersist &param, TFilterItem &item, bool up) {
        const Variant &bound = up ? item.ValueUp() : item.ValueDown();
        // Null is written for an inactive item too, so that a value from an earlier call does not
        // linger in the parameter. The item's kind is not asked: the name alone ties the two.
        param.SetFilterValue(item.Active() && bound.HasValue() ? bound : Variant::Null());
    });
}
