#include "controls/FieldDataLink.h"

#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

void TFieldDataLink::SetFieldName(const QString &name)
{
    if (name == m_fieldName)
        return;
    m_fieldName = name;
    updateField();
}

bool TFieldDataLink::CanModify() const { return !ReadOnly() && m_field && m_field->CanModify(); }

bool TFieldDataLink::Edit()
{
    if (CanModify())
        TDataLink::Edit();
    return Editing();
}

void TFieldDataLink::Reset() { RecordChanged(nullptr); }

void TFieldDataLink::updateField()
{
    TDataSet *ds = DataSet();
    TField *field = Active() && ds && !m_fieldName.isEmpty() ? ds->FindField(m_fieldName) : nullptr;
    m_field = field;
    m_modified = false;
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::ActiveChanged()
{
    updateField();
    if (OnActiveChange)
        OnActiveChange();
}

void TFieldDataLink::LayoutChanged() { updateField(); }

void TFieldDataLink::RecordChanged(TField *field)
{
    if (field && field != m_field)
        return;
    m_modified = false;
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::EditingChanged()
{
    if (OnEditingChange)
        OnEditingChange();
}

void TFieldDataLink::UpdateData()
{
    if (!m_modified)
        return;
    if (m_field && OnUpdateData)
        OnUpdateData();
    m_modified = false;
}

bool UpdateRecordOnExit(TFieldDataLink &link, QWidget *control)
{
    static const char *const RefusedProperty = "tarnikRefusedValue";
    if (!link.Modified()) {
        control->setProperty(RefusedProperty, QVariant());
        return true;
    }
    try {
        link.UpdateRecord();
        control->setProperty(RefusedProperty, QVariant());
        return true;
    } catch (const Exception &e) {
        link.SetModified();
        // The same refusal once: leaving the control again with the value
        // the user was told about lets the focus go (to a cancel button, to
        // another field); saving the record refuses it again.
        if (control->property(RefusedProperty).toString() == e.Message())
            return false;
        control->setProperty(RefusedProperty, e.Message());
        // The focus goes back once the change of focus under way is over.
        QTimer::singleShot(0, control, [c = QPointer<QWidget>(control)] {
            if (c)
                c->setFocus(Qt::OtherFocusReason);
        });
        // A typed value the field refuses is the user's mistake, not the
        // program's: a warning in the field's words, no error report.
        ScreenMessageBox(e.Message(), QString(), mbkWarning);
        return false;
    }
}
