/*
 * Narrows a client dataset to the rows that hold one value of one column, and builds the list of
 * values to pick from. build fills m_valueList from a sorted clone of the dataset, Choose moves
 * that list's cursor and writes m_choice, and ApplyFilter makes the dataset's filter from the
 * cursor's row, not from the text in m_choice. The cursor must therefore stand on the wanted row
 * before ApplyFilter(true). Registered combos are unbound before a rebuild and bound again only
 * when it succeeds.
 */
#include "filters/AutoFieldFilter.h"

#include "filters/FilterLiterals.h"

#include "core/Exceptions.h"
#include "datasets/DBSortAgent.h"
#include "datasets/DataSetRoutines.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"

#include <QScopeGuard>

namespace {

const QString valueField = QStringLiteral("Value");
const QString displayField = QStringLiteral("DisplayValue");

} // namespace

const QString &TAutoFieldFilter::NoFilterText()
{
    static const QString text = QStringLiteral("  <brak filtrowania>");
    return text;
}

TAutoFieldFilter::TAutoFieldFilter(TComponent *owner)
    : TComponent(owner), m_valueList(std::make_unique<TClientDataSet>()),
      m_valueSource(std::make_unique<TDataSource>()), m_choice(std::make_unique<TClientDataSet>())
{
    m_valueSource->SetDataSet(m_valueList.get());
    m_choice->FieldDefs().Add(valueField, ftString, 250);
    m_choice->CreateDataSet();
    // The stored value stays Null; only its display text is replaced. ChoiceValue can thus be
    // tested for Null while ChoiceText gives the placeholder.
    m_choice->FieldByName(valueField)->OnGetText = [](TField *f, QString &text, bool) {
        text = f->IsNull() ? NoFilterText() : f->AsString();
    };
    m_choice->AppendRecord({Variant::Null()});
}

TAutoFieldFilter::~TAutoFieldFilter()
{
    // Walks a copy, because a combo that unregisters itself in FilterDestroyed changes m_combos
    // and would invalidate the iteration.
    for (IAutoFieldFilterCombo *combo : std::vector<IAutoFieldFilterCombo *>(m_combos))
        combo->FilterDestroyed();
}

// Stores the pointer only. The value list still describes the former dataset until Rebuild runs.
void TAutoFieldFilter::SetDataSet(TClientDataSet *dataSet) { m_dataSet = dataSet; }

void TAutoFieldFilter::SetFieldName(const QString &name)
{
    if (name == m_fieldName)
        return;
    m_fieldName = name;
    Rebuild();
}

void TAutoFieldFilter::Rebuild()
{
    m_valueList->Close();
    // An empty name makes ApplyFilter and GetDropDownWidth treat the filter as having no field. It
    // also lets SetFieldName try the same name again later, which its early return would otherwise
    // stop.
    if (!build(true))
        m_fieldName.clear();
}

bool TAutoFieldFilter::build(bool force)
{
    for (IAutoFieldFilterCombo *combo : m_combos)
        combo->ValueListUnbound();
    bool built = false;
    // Runs on every way out of build, so a failed build leaves the combos unbound.
    const auto rebind = qScopeGuard([&] {
        if (!built)
            return;
        for (IAutoFieldFilterCombo *combo : m_combos)
            combo->ValueListBound(m_fieldName);
    });
    if (!m_dataSet || !m_dataSet->Active())
        return false;
    if (m_fieldName.isEmpty())
        m_fieldName = m_dataSet->IndexFieldNames();
    if (!force && m_valueList->Active() && !m_valueList->IsEmpty() && m_valueList->FieldCount() > 0 &&
        m_valueList->Fields()[0]->FieldName().compare(m_fieldName, Qt::CaseInsensitive) == 0) {
        m_valueList->SetIndexFieldNames(m_fieldName);
        built = true;
        return true;
    }
    // The list has to offer the values of all rows, so the current filter goes first. It stays
    // removed even when the field is not found.
    m_dataSet->SetFiltered(false);
    m_dataSet->SetFilter(QString());
    TField *source = m_dataSet->FindField(m_fieldName);
    if (!source)
        return false;
    // Sorting a clone leaves the order and current record of m_dataSet alone.
    TClientDataSet clone;
    clone.CloneCursor(m_dataSet, true, false);
    clone.SetFiltered(false);
    TDBSortAgent agent(&clone);
    agent.SortByField(m_fieldName, TDBSortAgent::sdAscending, false);
    if (!clone.FindField(m_fieldName))
        return false;
    m_valueList->Close();
    // The old index and definitions name the previous column, so they go before the new structure
    // is created.
    m_valueList->SetIndexFieldNames(QString());
    m_valueList->Fields().Clear();
    m_valueList->FieldDefs().Clear();
    m_valueList->IndexDefs().Clear();
    m_valueList->FieldDefs().Add(source->FieldName(), source->DataType(), source->Size(), source->Required());
    m_valueList->FieldDefs().Add(displayField, ftString, 250);
    m_valueList->CreateDataSet();
    m_valueList->DisableControls();
    // Guards run in reverse order of declaration: controls are enabled again before the combos are
    // bound.
    const auto enable = qScopeGuard([this] { m_valueList->EnableControls(); });
    AppendDistinctValues(&clone, m_valueList.get(), source->FieldName(), displayField);
    m_valueList->SetIndexFieldNames(source->FieldName());
    m_valueList->First();
    built = true;
    return true;
}

Variant TAutoFieldFilter::ChoiceValue() const { return m_choice->FieldByName(valueField)->Value(); }

QString TAutoFieldFilter::ChoiceText() const { return m_choice->FieldByName(valueField)->DisplayText(); }

void TAutoFieldFilter::GetDropDownWidth(int &width) const
{
    if (!m_dataSet || m_fieldName.isEmpty())
        return;
    if (TField *f = m_dataSet->FindField(m_fieldName))
        width = f->DisplayWidth() * PixelsPerCharacter;
}

void TAutoFieldFilter::setChoice(const Variant &value)
{
    m_choice->Edit();
    m_choice->FieldByName(valueField)->SetValue(value);
    m_choice->Post();
}

void TAutoFieldFilter::Choose(const Variant &value)
{
    // Null needs no row, since ApplyFilter removes the filter on a Null choice wherever the cursor
    // is.
    if (!value.IsNull() && m_valueList->Active() && !m_fieldName.isEmpty())
        m_valueList->Locate(m_fieldName, value, 0);
    // The choice column is text, so the number 15 is kept as "15". Null is passed on as it is,
    // because a converted string would no longer count as no filter.
    setChoice(value.IsNull() ? Variant::Null() : Variant(value.ToString()));
}

void TAutoFieldFilter::ApplyFilter(bool active)
{
    if (!m_dataSet)
        return;
    if (ChoiceValue().IsNull() || m_fieldName.isEmpty())
        active = false;
    if (active && m_valueList->Active() && !m_valueList->IsEmpty()) {
        const QString value = m_valueList->FieldByName(m_fieldName)->AsString();
        m_dataSet->SetFiltered(false);
        m_dataSet->SetFilter(FilterEqualsCondition(m_fieldName, value));
        m_dataSet->SetFiltered(true);
        return;
    }
    // Also reached with active true when the value list is closed or empty.
    setChoice(Variant::Null());
    m_dataSet->SetFilter(QString());
    m_dataSet->SetFiltered(false);
}

void TAutoFieldFilter::RegisterCombo(IAutoFieldFilterCombo *combo, bool add)
{
    // Erasing first keeps a combo that registers twice from being listed, and notified, twice.
    std::erase(m_combos, combo);
    if (add && combo)
        m_combos.push_back(combo);
}
