/*
 * Finds the activity log through the service registry.
 */
#include "shells/ActivityLog.h"

// Looked up afresh each call, so a later installation is seen.
IActivityLog *ActivityLog() { return Services::Get<IActivityLog>(); }
