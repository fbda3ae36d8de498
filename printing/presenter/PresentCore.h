#pragma once
// TPresentCore: named texts a report asks for by variable name. The owner
// stores texts under names (SetValue), attaches the report (SetReport), and
// the report's value request reads them back: a name stored (an empty text
// too) answers its text, any other name is left to the report's own values,
// fields and functions. Values are kept per form name ("Form_1" at first)
// and stay until overwritten; names compare without regard to case.

#include "core/Variant.h"

#include <QString>
#include <map>

class IReportData;
class TReport;

class TPresentCore {
public:
    TPresentCore() = default;
    virtual ~TPresentCore() = default;
    TPresentCore(const TPresentCore &) = delete;
    TPresentCore &operator=(const TPresentCore &) = delete;

    virtual void SetKey(const QString &Key) { m_key = Key; }
    virtual void SetKind(int Kind) { m_kind = Kind; }
    // Unassigned unless a descendant sets it.
    virtual Variant GetKeyValue() { return m_keyValue; }
    // The report's value request: true and the stored text when the name is
    // stored in the current form, else false and Value unassigned.
    virtual bool ReportGetValue(const QString &VarName, Variant &Value);
    virtual void SetValue(const QString &VarName, const QString &Text);
    // SetValue with the field's display text of the data's current row.
    virtual void SetValueFromField(const QString &VarName, const IReportData &Data, const QString &FieldName);

    // Remembers the report and answers its value requests (nullptr: none).
    // The report must not outlive this store while attached.
    void SetReport(TReport *Report);
    [[nodiscard]] TReport *Report() const { return m_report; }

    [[nodiscard]] QString Key() const { return m_key; }
    [[nodiscard]] int Kind() const { return m_kind; }
    [[nodiscard]] QString FormName() const { return m_formName; }
    void SetFormName(const QString &Name) { m_formName = Name; }

protected:
    Variant m_keyValue;

private:
    int m_kind = 0;
    QString m_key;
    QString m_formName = QStringLiteral("Form_1");
    std::map<QString, std::map<QString, QString>> m_values;   // form (lower case) -> name (lower case) -> text
    TReport *m_report = nullptr;
};
