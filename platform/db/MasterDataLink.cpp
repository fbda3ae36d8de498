#include "db/MasterDataLink.h"

#include "db/DataSet.h"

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

void TMasterDataLink::changed()
{
    if (OnMasterChange)
        OnMasterChange();
}
