/*
 * Joins a client dataset to a provider and an SQL dataset that it creates and frees itself. Before
 * an open, OpenCursor copies field settings down to the SQL dataset; during it,
 * InternalInitFieldDefs lets the stored definitions shape the columns and may make fields, which
 * InternalClose removes. ApplyUpdates repeats the copying and passes on the error code that the
 * provider's handler left in m_lastUpdateError.
 */
#include "datasets/TervoSQLClientDataSet.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/JFields.h"

#include <QScopeGuard>

TTervoSQLClientDataSet::TTervoSQLClientDataSet(TComponent *owner)
    : TJClientDataSet(owner),
      m_fieldDefsCollection(new TFieldDefsCollection(this))
{
    m_fieldDefsCollection->SetPropName(QStringLiteral("FieldDefsCollection"));
    // Named after the dataset as it is now: still unnamed when made at run time.
    m_provider = new TVqDataSetProvider();
    m_provider->SetName(Name() + QStringLiteral("Provider1"));
    m_provider->SetOptions(poAllowCommandText | poRetainServerOrder);
    // With upWhereAll an update looks for the record by its old column values, not by the key
    // alone, so a record changed by someone else in the meantime is not overwritten.
    m_provider->SetUpdateMode(upWhereAll);
    m_sqlDataSet = new TJSQLDataSet();
    m_sqlDataSet->SetName(Name() + QStringLiteral("DataSet1"));
    m_provider->SetDataSet(m_sqlDataSet);
    // Each refused record overwrites the code, so after several refusals the last one counts.
    // Capturing this is sound because the destructor deletes the provider.
    m_provider->OnUpdateError = [this](TComponent *, TDeltaRecord &, EUpdateError &e, TUpdateKind,
                                       TResolverResponse &) { m_lastUpdateError = e.ErrorCode(); };
    SetProvider(m_provider);
}

TTervoSQLClientDataSet::~TTervoSQLClientDataSet()
{
    // Closing comes first, while the provider and the SQL dataset still exist. An exception must
    // not leave a destructor, so a failing close is swallowed.
    try {
        Close();
    } catch (...) {}
    // Detached before the deletes, so that the client dataset does not keep a pointer to a freed
    // provider. The provider in turn goes before the SQL dataset it refers to.
    SetProvider(nullptr);
    delete m_fieldDefsCollection;
    delete m_provider;
    delete m_sqlDataSet;
}

void TTervoSQLClientDataSet::SetSQLConnection(TSQLConnection *connection)
{
    // Setting the same connection again is allowed even while the dataset is open; a different one
    // must pass CheckInactive.
    if (connection == SQLConnection())
        return;
    CheckInactive();
    m_sqlDataSet->SetSQLConnection(connection);
}

void TTervoSQLClientDataSet::SetFieldDefsCollection(const TFieldDefsCollection *defs)
{
    if (defs)
        m_fieldDefsCollection->Assign(defs);
}

void TTervoSQLClientDataSet::SetLoadFieldDefsFromFields(bool load)
{
    if (load)
        m_fieldDefsCollection->ReadFromFields(Fields(), false);
}

void TTervoSQLClientDataSet::InternalInitFieldDefs()
{
    // The base class has to fill FieldDefs first, since the stored definitions adjust what it
    // finds there.
    TJClientDataSet::InternalInitFieldDefs();
    if (m_fieldDefsCollection->Count() == 0)
        return;
    m_fieldDefsCollection->AdjustFieldDefs(FieldDefs());
    // Persistent fields stay as they are; for them the definitions have only adjusted the column
    // definitions above.
    if (Fields().Count() > 0)
        return;
    // The fields of the visible columns, as the stored definitions set them.
    m_fieldsFromDefinitions = true;
    // The flag is already set here, so an InternalClose after a failure half-way still clears the
    // fields made so far.
    CreatePersistentFields(this, false);
    m_fieldDefsCollection->ApplyAllToFields(Fields(), true);
}

void TTervoSQLClientDataSet::InternalClose()
{
    TJClientDataSet::InternalClose();
    if (m_fieldsFromDefinitions) {
        // Reset so that persistent fields added after this close are not cleared by the next one.
        m_fieldsFromDefinitions = false;
        Fields().Clear();
    }
}

void TTervoSQLClientDataSet::PrepareSourceFields()
{
    if (!m_prepareSourceFields)
        return;
    const bool closed = !m_sqlDataSet->Active();
    // A source without fields gets copies of all data fields at once.
    if (m_sqlDataSet->FieldCount() == 0 && closed)
        CloneFieldDefinitions(nullptr, this, m_sqlDataSet);
    for (TField *f : Fields()) {
        // Fields are paired by name; one without a counterpart in the SQL dataset, such as a
        // calculated field, is passed over.
        TField *s = m_sqlDataSet->FindField(f->FieldName());
        if (!s)
            continue;
        if (f->FieldName().compare(QLatin1String("GUID"), Qt::CaseInsensitive) == 0 && s->FieldKind() != f->FieldKind())
            s->SetFieldKind(f->FieldKind());
        s->SetProviderFlags(f->ProviderFlags());
        s->SetReadOnly(f->ReadOnly());
        s->SetDefaultExpression(f->DefaultExpression());
        // Flags, read-only state and default expression are copied in any state, but size,
        // auto-generation and lookup settings only while the SQL dataset is closed.
        if (closed) {
            s->SetAutoGenerateValue(f->AutoGenerateValue());
            if (s->Size() != f->Size())
                s->SetSize(f->Size());
            CopyLookupSettings(f, s);
        }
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
    // Fields made from the stored definitions did not exist yet when OpenCursor checked for
    // fields, so their provider flags may reach the SQL dataset only here.
    PrepareSourceFields();
    m_lastUpdateError = 0;
    // Clears the code on every way out, exceptions included. It can therefore be read during the
    // call, for instance from ApplyUpdatesFailed, and is 0 again afterwards.
    const auto clear = qScopeGuard([this] { m_lastUpdateError = 0; });
    const int errors = TJClientDataSet::ApplyUpdates(maxErrors);
    if (errors > 0 && Shell())
        Shell()->ApplyUpdatesFailed(this, m_lastUpdateError);
    return errors;
}

TFieldClass TTervoSQLClientDataSet::GetFieldClass(TFieldType type) const
{
    // The result is a factory: no field exists until the caller invokes it with an owner.
    switch (type) {
    case ftString: return [](TComponent *owner) -> TField * { return new TJStringField(owner); };
    case ftFloat: return [](TComponent *owner) -> TField * { return new TJFloatField(owner); };
    case ftDateTime: return [](TComponent *owner) -> TField * { return new TJDateTimeField(owner); };
    case ftTimeStamp: return [](TComponent *owner) -> TField * { return new TJSQLTimeStampField(owner); };
    case ftFMTBcd: return [](TComponent *owner) -> TField * { return new TJFMTBCDField(owner); };
    default: return TJClientDataSet::GetFieldClass(type);
    }
}
