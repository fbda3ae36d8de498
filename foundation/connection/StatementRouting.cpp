#include "connection/StatementRouting_p.h"
#include "connection/SqlConnectionMy.h"
#include "connection/SqlErrorLog.h"

bool RunLoggedStatement(const QString &Statement, const QString &DataSetName, const std::function<void()> &run)
{
    try {
        run();
        return true;
    } catch (Exception &e) {
        LogSQLError(Statement, e.Message(), DataSetName);
        // The report's own failure stays quiet: no reconnect from inside it.
        if (ErrorReportRunning())
            throw;
        const bool nested = LostConnectionHandling();
        if (IsLostConnectionError(e)) {
            if (nested)
                return false;
            run();   // once more, on the new session; a new failure is the caller's
            return true;
        }
        if (LostConnectionBeingHandled())
            return false;
        throw;
    }
}
