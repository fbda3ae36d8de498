#include "db/MasterDataLink.h"

#include "db/DataSet.h"
#include "core/Exceptions.h"

void TMasterDataLink::CheckMasterSource(const TDataSet *detail, const TDataSource *source)
{
    if (!detail || !source || !source->IsLinkedTo(const_cast<TDataSet *>(detail)))
        return;
    const QString message = QStringLiteral("Cykliczne powiązania danych są niedozwolone");
    throw EDatabaseError(detail->Name().isEmpty() ? message : detail->Name() + QStringLiteral(": ") + message);
}

std::vector<TField *> TMasterDataLink::Fields() const
{
    TDataSet *master = DataSet();
    if (!master || !master->Active() || m_fieldNames.trimmed().isEmpty())
        return {};
    return master->GetFieldList(m_fieldNames);
}

void TMasterDataLink::RecordChanged(TField *field)
{
    // A change of a field that is not a link field does not move the detail.
    if (field && !m_fieldNames.split(QLatin1Char(';')).contains(field->FieldName(), Qt::CaseInsensitive))
        return;
    changed();
}

bool TMasterDataLink::DetailListens() const { return m_detail && m_detail->Active(); }

void TMasterDataLink::ActiveChanged()
{
    if (!DetailListens())
        return;
    if ((!Active() || m_fieldNames.trimmed().isEmpty()) && OnMasterDisable)
        OnMasterDisable();
    else if (OnMasterChange)
        OnMasterChange();
}

void TMasterDataLink::changed()
{
    if (!DetailListens())
        return;
    if (OnMasterChange)
        OnMasterChange();
}
