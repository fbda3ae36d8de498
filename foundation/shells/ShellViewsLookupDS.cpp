#include "shells/ShellViewsLookupDS.h"

#include "db/DataSet.h"
#include "shells/ClientDataSetBrowseShell.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

namespace {
const QString IDField = QStringLiteral("ID");
}

TShellViewsLookupDS::TShellViewsLookupDS(TComponent *owner) : TComponent(owner) {}

TShellViewsLookupDS::~TShellViewsLookupDS()
{
    SetShell(nullptr);
    m_dataSet.reset();
}

void TShellViewsLookupDS::SetShell(TClientDataSetBrowseShell *shell)
{
    if (shell == m_shell)
        return;
    if (m_shell)
        m_shell->RemoveFreeNotification(this);
    m_shell = shell;
    if (m_shell)
        m_shell->FreeNotification(this);
}

TClientDataSet *TShellViewsLookupDS::DataSet() const
{
    if (!m_dataSet) {
        m_dataSet = CreateLookupDataSet();
        if (TField *id = m_dataSet->FindField(IDField)) {
            auto *self = const_cast<TShellViewsLookupDS *>(this);
            id->OnChange = [self](TField *field) { self->IDChanged(field); };
        }
    }
    return m_dataSet.get();
}

QString TShellViewsLookupDS::GetViewID() const
{
    TClientDataSet *ds = DataSet();
    return ds->IsEmpty() ? QString() : ds->FieldByName(IDField)->AsString();
}

void TShellViewsLookupDS::SetViewID(const QString &id)
{
    TClientDataSet *ds = DataSet();
    if (ds->IsEmpty())
        ds->Append();
    else
        ds->Edit();
    ds->FieldByName(IDField)->SetAsString(id);
    ds->Post();
}

void TShellViewsLookupDS::IDChanged(TField *field)
{
    if (m_shell)
        m_shell->SetViewName(field->AsString());
}

std::unique_ptr<TClientDataSet> TShellViewsLookupDS::CreateLookupDataSet() const
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(IDField, ftString, IDSize);
    ds->CreateDataSet();
    return ds;
}

void TShellViewsLookupDS::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == m_shell)
        m_shell = nullptr;
}
