// Client matching, descriptions and the lookup lists of filter items.

#include "filters/FilterItem.h"
#include "filters/FilterMatch.h"

#include "text/TextRoutines.h"
#include "objects/VariantRoutines.h"
#include "connection/ConnectSupport.h"
#include "core/Conversions.h"
#include "db/ClientDataSet.h"
#include "db/Collation.h"
#include "filters/FiltersLogging_p.h"
#include "stored/JDBIntf.h"

// --- Matching -------------------------------------------------------------------------

bool TFilterItem::MatchesRecord(const TDataSet *dataSet) const { return TFilterMatch(*this, *dataSet).Matches(); }

bool TFilterItem::MatchesCurrentRecord() const
{
    // The dataset comes from the owning collection, so an item outside a collection, or in one
    // with no dataset, raises the error instead of counting as a match.
    const TFilterCollection *c = FilterCollection();
    if (!c || !c->DataSet())
        throw EDatabaseError(QStringLiteral("Filtr \"%1\" nie ma zbioru danych").arg(m_name));
    return MatchesRecord(c->DataSet());
}

bool TFilterCollection::MatchesRecord() const
{
    // Without a dataset the answer can still be given when nothing is active: there is no
    // condition to fail, so the record passes. Nested groups are counted as well, because a
    // group's own active flag is refreshed when its SQL is built and may be out of date here.
    if (!DataSet()) {
        // Only an active item needs the dataset.
        for (int i = 0; i < Count(); ++i)
            if (Item(i)->Active() || Item(i)->NestedFilters()->CountItems(kfBoth, fcmActive) > 0)
                throw EDatabaseError(QStringLiteral("Filtr \"%1\" nie ma zbioru danych").arg(Item(i)->Name()));
        return true;
    }
    return TFilterMatch(*this, *DataSet()).Matches();
}

// --- Description -----------------------------------------------------------------------

QString TFilterItem::GetDescription() const
{
    if (m_fieldName.isEmpty())
        return QString();
    const QString head = QStringLiteral(" • ") + (m_neg ? QStringLiteral("neg. ") : QString()) + DisplayLabel();
    auto quoted = [](const QString &text) { return u'"' + text + u'"'; };
    const QString down = quoted(GetValueDownText());
    switch (m_flag) {
    case ffEqu: return head + QStringLiteral(" = ") + down;
    case ffLess: return head + QStringLiteral(" <= ") + down;
    case ffGreater: return head + QStringLiteral(" >= ") + down;
    case ffBetween: return head + QStringLiteral(" od ") + down + QStringLiteral(" do ") + quoted(GetValueUpText());
    case ffIN: return head + QStringLiteral(" zawiera ") + down;
    case ffAND: return head + QStringLiteral(" i ") + down;
    case ffLike: return head + QStringLiteral(" zawiera się w ") + down;
    case ffLikeBegin: return head + QStringLiteral(" zaczyna się na ") + down;
    case ffLogic:
    case ffLogicSQL: return head + QStringLiteral(" spełnia warunek ");
    }
    return QString();
}

QString TFilterCollection::GetDescriptionLines(QChar separator, const QString &excluded) const
{
    // The names are compared without regard to case but are not trimmed, so "A; B" excludes A and
    // leaves B in the text.
    const QStringList names = excluded.split(u';');
    QString text;
    for (int i = 0; i < Count(); ++i) {
        const TFilterItem *item = Item(i);
        if (item->Active() && !names.contains(item->Name(), Qt::CaseInsensitive))
            text = JoinNonEmpty(text, item->GetDescription(), QString(separator));
    }
    return text;
}

QString TFilterCollection::GetDescription()
{
    if (!HasActiveFilters())
        return QString();
    // The texts must be filled before the lines are joined: GetDescriptionLines is const and takes
    // whatever text each item holds, so without this step a lookup item would show its key.
    for (int i = 0; i < Count(); ++i)
        if (Item(i)->Active())
            Item(i)->FillValueTexts();
    return GetDescriptionLines(u'\r', QString());
}

// --- Lookup list --------------------------------------------------------------------------

TDataSet *TFilterItem::GetLookUpDataSet()
{
    // A list opened here earlier wins, then a dataset given by the handler, then the item's own
    // statement. The handler's dataset is returned without being stored in m_lookUpDataSet, so
    // this item does not free it and the handler is asked again on the next call.
    if (m_lookUpDataSet)
        return m_lookUpDataSet.get();
    TClientDataSet *given = nullptr;
    OnGetLookUpDataSet(this, m_fieldName, given);
    if (given)
        return given;
    // LookUpSQL is not a list of values in the first two cases: BuildSQL uses it as the base
    // statement of a nested group, and for ffLogicSQL it is the condition itself.
    if (HasNestedFilters() || m_flag == ffLogicSQL || LookUpSQL().isEmpty())
        return nullptr;
    m_lookUpDataSet.reset(ConnectSupport()->OpenQuery(LookUpSQL()));
    return m_lookUpDataSet.get();
}

int TFilterItem::GetValueEditKind()
{
    if (m_flag == ffLogic || m_flag == ffLogicSQL)
        return fvekLogic;
    if (!m_lookUpFieldName.isEmpty() && !m_lookUpResultFieldName.isEmpty()) {
        // A statement is enough to know; the list is opened when it is needed.
        if (!LookUpSQL().isEmpty())
            return fvekLookUp;
        // No statement is set at this point, so the dataset can come from the handler or from a
        // list opened earlier, and it counts when it is active.
        const TDataSet *ds = GetLookUpDataSet();
        if (ds && ds->Active())
            return fvekLookUp;
    }
    switch (m_fieldType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftBoolean:
    case ftFloat:
    case ftCurrency: return fvekNumber;
    case ftDate:
    case ftTime:
    case ftDateTime: return fvekDate;
    default: return fvekText;
    }
}

// Replaces the keys shown to the user with the words from the lookup list. Flags not handled below
// keep their text. This matters for ffAND, whose condition is built from that same text through
// andValues.
void TFilterItem::FillValueTexts()
{
    if (GetValueEditKind() != fvekLookUp)
        return;
    TDataSet *ds = GetLookUpDataSet();
    std::unique_ptr<TClientDataSet> temporary;
    // A nested group gets no dataset from GetLookUpDataSet even when it has a statement, so the
    // list is opened for this call and freed on return.
    if (!ds) {
        temporary.reset(ConnectSupport()->OpenQuery(LookUpSQL()));
        ds = temporary.get();
    }
    // Several result fields may be listed, and the first one is shown: "name;city" gives "name".
    const QString resultField = m_lookUpResultFieldName.section(u';', 0, 0).trimmed();
    auto lookUp = [&](const Variant &key) { return VarToStr(ds->Lookup(m_lookUpFieldName, key, resultField)); };
    if (m_flag == ffIN) {
        // The first values are enough for a description.
        constexpr int describedValues = 25;
        if (m_valueArrayIN->Count() == 0)
            return;
        QString text;
        for (int i = 0; i < std::min(describedValues, m_valueArrayIN->Count()); ++i)
            text = JoinNonEmpty(text, lookUp(m_valueArrayIN->GetValue(i)), QStringLiteral(","));
        ValueDownText = text;
    } else if (m_flag == ffEqu || m_flag == ffLike || m_flag == ffLikeBegin) {
        ValueDownText = lookUp(m_valueDown);
    }
}

void TFilterItem::CheckBoundInLookUp(bool lower)
{
    TDataSet *ds = GetLookUpDataSet();
    if (!ds || !ds->Active())
        return;
    const TField *key = ds->FindField(m_lookUpFieldName);
    if (!key)
        return;
    Variant bound = lower ? m_valueDown : m_valueUp;
    // A numeric key needs a number to search for. The text "12" stays as it is, while an empty
    // bound or a text such as "abc" becomes -9999 for the lower bound and 9999 for the upper one.
    if (IsNumericFieldType(key->DataType()) && !bound.IsNumeric()) {
        double number = 0;
        if (!bound.IsText() || !TryStrToFloat(bound.ToString(), number))
            bound = Variant(lower ? -9999 : 9999);
    }
    // Starts as true so that a missing locate object or an exception does not lead to the
    // replacement below.
    bool found = true;
    try {
        if (const std::shared_ptr<IDBLocateObject> locate = NewDBLocateObject()) {
            locate->SetDataSet(ds);
            found = locate->LocateValue(m_lookUpFieldName, VarToStr(bound), true, m_caseSensitive);
        }
    } catch (const Exception &e) {
        // A failed search keeps the bound as it is.
        qCWarning(lcFilters) << "CheckBoundInLookUp:" << e.ClassName() << e.Message();
    }
    // The replacement is the key of the row on which the dataset stands after the unsuccessful
    // search.
    if (!found)
        bound = key->Value();
    if (lower)
        SetValueDown(bound);
    else
        SetValueUp(bound);
}
