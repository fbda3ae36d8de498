// The filter text of TDataSet: an expression of the dataset expression
// language, compiled when it is set and tested on the store rows while the
// view is built, before OnFilterRecord.

#include "db/DataSet.h"
#include "db/StoreExprData.h"

std::vector<TStoreExprData::Column> TDataSet::ExprColumns() const
{
    std::vector<TStoreExprData::Column> columns;
    for (TField *f : m_fields)
        if (FieldStoreColumn(f) >= 0)
            columns.push_back({f->FieldName(), FieldStoreColumn(f), ExprFieldInfoOf(*f)});
    return columns;
}

TExprFieldInfo ExprFieldInfoOf(const TField &field)
{
    TExprFieldInfo info;
    info.Type = field.DataType();
    if (info.Type == ftBCD || info.Type == ftFMTBcd)
        info.Places = field.Size() > 0 ? field.Size() : -1;
    // A FLOAT column's field has its seven digits (DefineResultFields).
    if (const auto *f = qobject_cast<const TFloatField *>(&field))
        info.Single = info.Type == ftSingle || (f->Precision() > 0 && f->Precision() <= 7);
    return info;
}

void TDataSet::SetFilter(const QString &text)
{
    if (text == m_filterText && m_filterExpr.Text() == text)
        return;
    // Parsed and bound before anything changes: a bad text raises and the
    // former filter stays in force.
    TExpression e = TExpression::Parse(text, TExprUse::Filter);
    e.SetCaseInsensitive(m_filterOptions & foCaseInsensitive);
    if (Active())
        e.Bind(TStoreExprData(m_store, ExprColumns()));
    m_filterText = text;
    m_filterExpr = std::move(e);
    refilter();
}

void TDataSet::SetFilterOptions(TFilterOptions options)
{
    if (options == m_filterOptions)
        return;
    m_filterOptions = options;
    m_filterExpr.SetCaseInsensitive(options & foCaseInsensitive);
    refilter();
}

void TDataSet::refilter()
{
    if (Active() && m_filtered)
        RestartView();
}

bool TDataSet::filterExprActive()
{
    if (!m_filtered || m_filterExpr.IsEmpty())
        return false;
    // Bound again at each build: the fields may have changed since.
    m_filterExpr.Bind(TStoreExprData(m_store, ExprColumns()));
    return true;
}
