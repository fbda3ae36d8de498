#include "datasets/DataPacketRoutines.h"

#include "db/ClientDataSet.h"

void DataSetToXMLText(const TClientDataSet *dataSet, QString &text)
{
    text = dataSet && dataSet->Active() ? dataSet->XMLData() : QString();
}

void LoadDataSetFromXMLText(TClientDataSet *dataSet, const QString &text)
{
    if (dataSet && !text.isEmpty())
        dataSet->SetXMLData(text);
}

void LoadDataSetFromStream(TClientDataSet *dataSet, QIODevice &stream)
{
    if (dataSet)
        dataSet->LoadFromStream(stream);
}

void SaveDataSetToStream(const TClientDataSet *dataSet, QIODevice &stream)
{
    if (dataSet)
        dataSet->SaveToStream(stream, dfXML);
}

void LoadDataSetFromFile(TClientDataSet *dataSet, const QString &fileName)
{
    if (dataSet)
        dataSet->LoadFromFile(fileName);
}

bool UndoLastChangeOf(TDataSet *dataSet)
{
    auto *cds = qobject_cast<TClientDataSet *>(dataSet);
    return cds && cds->Active() && cds->UndoLastChange(true);
}

bool HasPendingChanges(const TDataSet *dataSet)
{
    const auto *cds = qobject_cast<const TClientDataSet *>(dataSet);
    return cds && cds->ChangeCount() > 0;
}
