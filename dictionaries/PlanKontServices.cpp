/*
 * Keeps one process-wide chart of accounts behind PlanKont and SetPlanKont. Until a chart is
 * installed, PlanKont creates a TLocalPlanKont, whose lookup dataset is empty and whose
 * ChooseAccount shows a message and reports that nothing was chosen.
 */
#include "dictionaries/PlanKontServices.h"

#include "dictionaries/DictionariesLogging_p.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

namespace {
std::shared_ptr<IPlanKont> &installed()
{
    static std::shared_ptr<IPlanKont> chart;
    return chart;
}
}   // namespace

TLocalPlanKont::TLocalPlanKont()
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->SetName(QStringLiteral("cdsPlanKontLookup"));
    // The columns exist even though there are no rows, so the lookup dataset can be opened and its
    // fields found.
    ds->FieldDefs().Add(QStringLiteral("symbol"), ftString, 50);
    ds->FieldDefs().Add(QStringLiteral("symbol_fmt"), ftString, 50);
    ds->CreateDataSet();
    m_lookup = std::move(ds);
}

TLocalPlanKont::~TLocalPlanKont() = default;

TDataSet *TLocalPlanKont::LookupDataSet() { return m_lookup.get(); }

bool TLocalPlanKont::ChooseAccount(TField *Field)
{
    qCInfo(lcDictionaries) << "no chart of accounts yet; no account chosen for" << (Field ? Field->FieldName() : QString());
    if (IDBScreenApplication *screen = ScreenApplication())
        screen->ShowMessage(NoAccountsMessage);
    return false;
}

IPlanKont *PlanKont()
{
    if (!installed())
        installed() = std::make_shared<TLocalPlanKont>();
    // The shared pointer here keeps ownership, so callers should ask again after SetPlanKont
    // rather than hold on to the old pointer. Installing null brings back a new local chart at the
    // next call.
    return installed().get();
}

void SetPlanKont(std::shared_ptr<IPlanKont> Chart) { installed() = std::move(Chart); }
