/*
 * Keeps texts by form and variable name and serves them to the attached report through its
 * OnGetValue handler. Names are lowered both when storing and when reading, and the two must stay
 * alike.
 */
#include "printing/presenter/PresentCore.h"

#include "report/Report.h"

bool TPresentCore::ReportGetValue(const QString &VarName, Variant &Value)
{
    // A stored text is reported as it is, whatever it says; only a name never
    // stored is left unanswered.
    Value = Variant();
    // Searched with find, since operator[] would create an empty form on a mere question.
    const auto form = m_values.find(m_formName.toLower());
    if (form == m_values.end())
        return false;
    const auto value = form->second.find(VarName.toLower());
    if (value == form->second.end())
        return false;
    Value = value->second;
    return true;
}

void TPresentCore::SetValue(const QString &VarName, const QString &Text)
{
    m_values[m_formName.toLower()][VarName.toLower()] = Text;
}

void TPresentCore::SetValueFromField(const QString &VarName, const IReportData &Data, const QString &FieldName)
{
    // Past the last row an empty text is stored, which replaces any earlier one.
    SetValue(VarName, Data.Eof() ? QString() : Data.DisplayText(FieldName));
}

void TPresentCore::SetReport(TReport *Report)
{
    // The handler holds this object's address, so it is removed from the previous report before
    // another is attached.
    if (m_report && m_report != Report)
        m_report->OnGetValue = nullptr;
    m_report = Report;
    if (m_report)
        m_report->OnGetValue = [this](const QString &Name, Variant &Value) { return ReportGetValue(Name, Value); };
}
