#include "datasets/DBTreeController.h"

#include "objects/Guid.h"
#include "db/DataSet.h"
#include "db/Field.h"

TDBTreeController::TDBTreeController(TDataSet *dataSet) : m_dataSet(dataSet) {}

void TDBTreeController::BeforeInsert(TDataSet *dataSet)
{
    if (!GetActive() || !dataSet)
        return;
    if (m_childMode)
        m_parentValue = dataSet->FieldByName(IDField)->Value();
    else if (!dataSet->IsEmpty())
        m_parentValue = dataSet->FieldByName(ParentIDField)->Value();
    if (!CopyingFields.isEmpty())
        m_copyValues = dataSet->FieldValues(CopyingFields);
}

void TDBTreeController::NewRecord(TDataSet *dataSet)
{
    if (!dataSet)
        return;
    TField *id = dataSet->FieldByName(IDField);
    if (GetID_is_AutoUniqueString())
        id->SetAsString(NewGUIDString());
    dataSet->FieldByName(ParentIDField)->SetValue(m_parentValue);
    LastIDValue = id->Value();
    if (!CopyingFields.isEmpty())
        dataSet->SetFieldValues(CopyingFields, m_copyValues);
    m_childMode = false;
}

void TDBTreeController::AppendSibling(TDataSet *dataSet) { appendNode(false, dataSet); }

void TDBTreeController::AppendChild(TDataSet *dataSet) { appendNode(true, dataSet); }

void TDBTreeController::appendNode(bool childMode, TDataSet *dataSet)
{
    TDataSet *target = dataSet ? dataSet : m_dataSet;
    if (!target)
        return;
    m_childMode = childMode;
    target->Insert();
    if (AutoPostAfterAppend)
        target->Post();
}
