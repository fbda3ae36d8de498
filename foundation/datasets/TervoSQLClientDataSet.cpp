#include "datasets/TervoSQLClientDataSet.h"

TTervoSQLClientDataSet::TTervoSQLClientDataSet(TComponent *owner) : TJClientDataSet(owner)
{
    // Named after the dataset as it is now: still unnamed when made at run time.
    m_provider = new TVqDataSetProvider();
    m_provider->SetName(Name() + QStringLiteral("Provider1"));
    m_provider->SetOptions(poAllowCommandText | poRetainServerOrder);
    m_provider->SetUpdateMode(upWhereAll);
    m_sqlDataSet = new TJSQLDataSet();
    m_sqlDataSet->SetName(Name() + QStringLiteral("DataSet1"));
    m_provider->SetDataSet(m_sqlDataSet);
    m_provider->OnUpdateError = [this](TComponent *, TDeltaRecord &, EUpdateError &e, TUpdateKind,
                                       TResolverResponse &) { m_lastUpdateError = e.ErrorCode(); };
    SetProvider(m_provider);
}

TTervoSQLClientDataSet::~TTervoSQLClientDataSet()
{
    try {
        Close();
    } catch (...) {}
    SetProvider(nullptr);
    delete m_provider;
    delete m_sqlDataSet;
}

void TTervoSQLClientDataSet::SetSQLConnection(TSQLConnection *connection)
{
    if (connection == SQLConnection())
        return;
    CheckInactive();
    m_sqlDataSet->SetSQLConnection(connection);
}

void TTervoSQLClientDataSet::PrepareSourceFields()
{
    if (!m_prepareSourceFields)
        return;
    for (TField *f : Fields()) {
        if (f->FieldKind() != fkData)
            continue;
        TField *s = m_sqlDataSet->FindField(f->FieldName());
        if (!s) {
            TFieldClass make = m_sqlDataSet->GetFieldClass(f->DataType());
            if (!make)
                continue;
            s = make(m_sqlDataSet);
            s->SetFieldName(f->FieldName());
            s->SetDataSet(m_sqlDataSet);
        }
        s->SetProviderFlags(f->ProviderFlags());
        s->SetReadOnly(f->ReadOnly());
        s->SetDefaultExpression(f->DefaultExpression());
        if (!m_sqlDataSet->Active())
            s->SetAutoGenerateValue(f->AutoGenerateValue());
    }
}

void TTervoSQLClientDataSet::OpenCursor(bool infoQuery)
{
    if (Fields().Count() > 0)
        PrepareSourceFields();
    TJClientDataSet::OpenCursor(infoQuery);
}

int TTervoSQLClientDataSet::ApplyUpdates(int maxErrors)
{
    PrepareSourceFields();
    m_lastUpdateError = 0;
    const int errors = TJClientDataSet::ApplyUpdates(maxErrors);
    m_lastUpdateError = 0;
    return errors;
}
