/*
 * Makes the session's two records and the fallback move after a failed search; new locate objects
 * come from the installed maker when there is one.
 */
#include "stored/JDBIntf.h"

#include "db/DataSet.h"
#include "services/ServiceRegistry.h"

TDBSessionPersist::TDBSessionPersist() = default;

TDBSessionPersist::~TDBSessionPersist()
{
    m_user.reset();
    m_registration.reset();
}

// An override must set both pointers: ensureRecords calls this again while either is null, and
// each call here replaces both records.
void TDBSessionPersist::CreateSessionRecords()
{
    m_registration = std::make_unique<TSessionRegistrationPersist>();
    m_user = std::make_unique<TSessionUserPersist>();
}

bool TDBLocateObjectPersist::LocateOrMoveToEnd(const QString &FieldName, const QString &Value, bool Exact,
                                               bool CaseSensitive, bool ToLast)
{
    const bool found = LocateValue(FieldName, Value, Exact, CaseSensitive);
    if (!found) {
        TDataSet *ds = GetDataSet();
        if (ds && ds->Active()) {
            if (ToLast)
                ds->Last();
            else
                ds->First();
        }
    }
    return found;
}

std::shared_ptr<IDBLocateObject> NewDBLocateObject()
{
    if (IDBLocateObjects *maker = Services::Get<IDBLocateObjects>())
        return maker->Make();
    return std::make_shared<TDBLocateObjectPersist>();
}
