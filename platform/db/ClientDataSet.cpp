#include "ClientDataSet.h"
#include "Exceptions.h"

TClientDataSet::TClientDataSet(TComponent *owner) : TDataSet(owner) {}

TClientDataSet::~TClientDataSet()
{
    Close();
}

void TClientDataSet::CreateDataSet()
{
    CheckInactive();
    if (FieldDefs().Count() == 0 && Fields().Count() == 0)
        DatabaseError(QStringLiteral("Nie można utworzyć zbioru danych bez pól ani definicji pól"));
    m_creating = true;
    try {
        Open();
    } catch (...) {
        m_creating = false;
        throw;
    }
    m_creating = false;
}

void TClientDataSet::InternalInitFieldDefs()
{
    if (FieldDefs().Count() > 0 || Fields().Count() == 0)
        return;
    // Definitions from the persistent data fields.
    for (TField *f : Fields()) {
        if (f->FieldKind() != fkData && f->FieldKind() != fkInternalCalc)
            continue;
        TFieldDef &d = FieldDefs().Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
        d.SetInternalCalcField(f->FieldKind() == fkInternalCalc);
    }
}

void TClientDataSet::LoadRecords()
{
    if (!m_creating && FieldDefs().Count() == 0 && Fields().Count() == 0)
        DatabaseError(QStringLiteral("Brak danych: zbiór danych nie ma dostawcy ani pakietu danych"));
}

void TClientDataSet::EmptyDataSet()
{
    CheckActive();
    Cancel();
    Close();
    m_creating = true;
    Open();
    m_creating = false;
}
