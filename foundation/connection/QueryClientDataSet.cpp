/*
 * Runs the command text through a temporary query and copies its field definitions and rows into
 * the client dataset. OpenCursor lends the query to the two load hooks through m_source; while
 * that is null they leave the work to the base class.
 */
#include "connection/QueryClientDataSet.h"
#include "connection/ConnectSupport.h"
#include "connection/VqSQLQuery.h"

void TQueryClientDataSet::SetCommandText(const QString &text)
{
    if (Active())
        Close();
    m_commandText = text;
    // Parsing rebuilds m_params, so the values set before are copied first and then carried over.
    TParams old(m_params);
    m_params.ParseSQL(text, true);
    m_params.AssignValues(old);
}

void TQueryClientDataSet::OpenCursor(bool infoQuery)
{
    if (IConnectSupport *cs = ConnectSupport())
        cs->CheckStability();
    std::unique_ptr<TVqSQLQuery> source = std::make_unique<TVqSQLQuery>();
    source->SetName(Name().isEmpty() ? QString() : Name() + QStringLiteral("Query"));
    source->SetSQLConnection(m_connection.data());
    source->SetSQL(m_commandText);
    source->Params().AssignValues(m_params);
    source->Open();
    m_source = source.get();
    try {
        TClientDataSet::OpenCursor(infoQuery);
    } catch (...) {
        // The query is destroyed on leaving, so the member must be cleared on the error path too.
        m_source = nullptr;
        throw;
    }
    m_source = nullptr;
}

void TQueryClientDataSet::InternalInitFieldDefs()
{
    if (!m_source)
        return TClientDataSet::InternalInitFieldDefs();
    FieldDefs().Assign(m_source->FieldDefs());
}

void TQueryClientDataSet::LoadRecords()
{
    if (!m_source)
        return TClientDataSet::LoadRecords();
    // Fields are paired by name once, before the rows; one that the query lacks keeps its slot and
    // loads as Null.
    std::vector<TField *> sourceFields;
    for (TField *f : Fields())
        if (f->FieldKind() == fkData)
            sourceFields.push_back(m_source->FindField(f->FieldName()));
    BeginLoad(m_source->RecordCount());
    std::vector<Variant> values(sourceFields.size());
    for (m_source->First(); !m_source->Eof(); m_source->Next()) {
        for (size_t i = 0; i < sourceFields.size(); ++i)
            values[i] = sourceFields[i] ? sourceFields[i]->Value() : Variant::Null();
        LoadRow(values);
    }
    EndLoad();
}
