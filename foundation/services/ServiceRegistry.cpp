#include "services/ServiceRegistry.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace Services::detail {

namespace {
// Recursive: a default service being made may read other services.
std::recursive_mutex &registryLock()
{
    static std::recursive_mutex m;
    return m;
}
}   // namespace

std::shared_ptr<void> &Slot(std::type_index Type)
{
    // The map's nodes stay where they are when it grows, so a slot's
    // reference stays good for the program's life.
    static std::unordered_map<std::type_index, std::shared_ptr<void>> registered;
    const std::scoped_lock lock(registryLock());
    return registered[Type];
}

namespace {
std::unordered_map<std::type_index, std::vector<std::function<void()>>> &installHooks()
{
    static std::unordered_map<std::type_index, std::vector<std::function<void()>>> hooks;
    return hooks;
}
}   // namespace

void AddInstallHook(std::type_index Type, std::function<void()> Hook)
{
    const std::scoped_lock lock(registryLock());
    installHooks()[Type].push_back(std::move(Hook));
}

void RunInstallHooks(std::type_index Type)
{
    std::vector<std::function<void()>> hooks;
    {
        const std::scoped_lock lock(registryLock());
        const auto found = installHooks().find(Type);
        if (found == installHooks().end())
            return;
        hooks = found->second;
    }
    for (const auto &hook : hooks)
        hook();
}

void *FillSlot(std::shared_ptr<void> &Slot, const std::function<std::shared_ptr<void>()> &Make)
{
    const std::scoped_lock lock(registryLock());
    if (!Slot)
        Slot = Make();
    return Slot.get();
}

}   // namespace Services::detail
