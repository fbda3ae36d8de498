#include "shells/ActivityLog.h"

namespace {
std::shared_ptr<IActivityLog> &logSlot()
{
    static std::shared_ptr<IActivityLog> s;
    return s;
}
}   // namespace

IActivityLog *ActivityLog() { return logSlot().get(); }
void SetActivityLog(std::shared_ptr<IActivityLog> log) { logSlot() = std::move(log); }
