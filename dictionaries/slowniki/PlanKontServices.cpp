/*
 * Answers for the chart of accounts while none is installed, and keeps look-up fields attached to
 * the chart in force. Binding points a field at once and records it in a shared list; a hook,
 * registered on the first binding, walks that list on each later install. The default window
 * answers log, tell the user and return false.
 */
#include "dictionaries/slowniki/PlanKontServices.h"

#include "dictionaries/common/DictionariesLogging_p.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "services/ServiceRegistry.h"

#include <QDate>
#include <QPointer>

#include <utility>
#include <vector>

namespace {

// The look-up fields showing accounts, by their dataset and name.
std::vector<std::pair<QPointer<TDataSet>, QString>> &boundLookups()
{
    // Entries hold guarded pointers, so a destroyed dataset reads as null here and is dropped at
    // the next install instead of being dereferenced.
    static std::vector<std::pair<QPointer<TDataSet>, QString>> fields;
    return fields;
}

void pointLookup(TDataSet *DataSet, const QString &FieldName, IPlanKont *Chart)
{
    // The field is sought by name on each call, so one missing now is skipped and can still be
    // found at a later install.
    if (TField *field = DataSet->FindField(FieldName))
        field->SetLookupDataSet(Chart->LookupDataSet());
}

}   // namespace

TLocalPlanKont::TLocalPlanKont()
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->SetName(QStringLiteral("cdsPlanKontLookup"));
    ds->FieldDefs().Add(QStringLiteral("symbol"), ftString, 50);
    ds->FieldDefs().Add(QStringLiteral("symbol_fmt"), ftString, 50);
    ds->CreateDataSet();
    m_lookup = std::move(ds);
}

// Defined here because the header only forward-declares TDataSet, while the unique_ptr needs the
// complete type to delete it.
TLocalPlanKont::~TLocalPlanKont() = default;

TDataSet *TLocalPlanKont::LookupDataSet() { return m_lookup.get(); }

bool TLocalPlanKont::ChooseAccount(TField *Field)
{
    qCInfo(lcDictionaries) << "no chart of accounts yet; no account chosen for" << (Field ? Field->FieldName() : QString());
    ScreenMessage(NoAccountsMessage);
    return false;
}

namespace {
bool noChart(const char *what)
{
    qCInfo(lcDictionaries) << "no chart of accounts yet:" << what;
    ScreenMessage(TLocalPlanKont::NoAccountsMessage);
    return false;
}
}   // namespace

int IPlanKont::ActiveYear() { return QDate::currentDate().year(); }

bool IPlanKont::ExecuteAccountEditor() { return noChart("account editor"); }

bool IPlanKont::ChooseSettlementGroup(QString &, QString &) { return noChart("settlement group"); }

bool IPlanKont::ShowObjectAccounts(const QString &, int, const QString &, const QString &, QString &)
{
    return noChart("object accounts");
}

bool IPlanKont::ChooseAccountInTree(const QString &, QString &) { return noChart("account tree"); }

IPlanKont *PlanKont()
{
    // The factory supplies a local chart when none is installed, which is why callers use the
    // result unchecked.
    return Services::Get<IPlanKont>([]() -> IPlanKont * { return new TLocalPlanKont; });
}

void BindPlanKontLookup(TDataSet *DataSet, const QString &FieldName)
{
    if (!DataSet)
        return;
    // The registry keeps the earlier chart (and its look-up dataset) alive
    // until the hook has pointed every bound field at the new one.
    [[maybe_unused]] static const bool hooked = [] {
        Services::OnInstall<IPlanKont>([] {
            auto &fields = boundLookups();
            std::erase_if(fields, [](const auto &bound) { return bound.first.isNull(); });
            for (const auto &[dataSet, name] : fields)
                pointLookup(dataSet, name, PlanKont());
        });
        return true;
    }();
    pointLookup(DataSet, FieldName, PlanKont());
    boundLookups().emplace_back(DataSet, FieldName);
}
