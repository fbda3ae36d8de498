#pragma once
// The service registry: the one place that holds the program's global
// services, each under its interface type. A module installs its service at
// start-up and removes it at exit; code reads it through the interface's own
// accessor (RegKelt(), ConnectSupport(), ScreenApplication() ...), which is
// written over Get below. An area never includes a higher area to reach its
// service: it reads the interface the lower area declares, and the higher
// area installs the implementation.
//
//   Services::Install<IRegKelt>(std::make_shared<TMemoryRegKelt>());
//   IRegKelt *store = Services::Get<IRegKelt>();          // nullptr until installed
//   Services::Install<IRegKelt>(nullptr);                 // removed again
//
// Tests install their fakes for one scope and get the earlier service back:
//   const Services::TInstalled<IUser> user(std::make_shared<FakeUser>(u"ADAM"_s));
//
// A service is held by shared ownership: the registry keeps it until it is
// replaced or removed; a caller that must keep a service across a replacement
// takes Shared. The registry is safe to read from several threads; installing
// is done by the main thread at start-up, at exit and in tests.

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>

namespace Services {

namespace detail {
// The slot of a service type; made empty on first use, and never moves.
std::shared_ptr<void> &Slot(std::type_index Type);
// Fills an empty slot with Make's service under the registry's lock (one
// service when two threads ask first at once); the slot's service.
void *FillSlot(std::shared_ptr<void> &Slot, const std::function<std::shared_ptr<void>()> &Make);
void AddInstallHook(std::type_index Type, std::function<void()> Hook);
// Runs the type's hooks in the order they were added (outside the lock).
void RunInstallHooks(std::type_index Type);

template <class I> std::shared_ptr<void> &SlotOf()
{
    static std::shared_ptr<void> &slot = Slot(std::type_index(typeid(I)));
    return slot;
}
}   // namespace detail

// The installed service of the type; nullptr when none is.
template <class I> I *Get() { return static_cast<I *>(detail::SlotOf<I>().get()); }

// The installed service; while none is, the one MakeDefault returns is
// installed first (the accessor of a service with a built-in form).
template <class I, class Make> I *Get(Make &&MakeDefault)
{
    std::shared_ptr<void> &slot = detail::SlotOf<I>();
    if (void *p = slot.get())
        return static_cast<I *>(p);
    return static_cast<I *>(detail::FillSlot(
        slot, [&MakeDefault]() -> std::shared_ptr<void> { return std::shared_ptr<I>(MakeDefault()); }));
}

// The installed service, shared with the caller.
template <class I> std::shared_ptr<I> Shared() { return std::static_pointer_cast<I>(detail::SlotOf<I>()); }

// Installs the service in place of the type's earlier one; nullptr removes it
// (an accessor with a built-in form makes that form again on its next call).
// The type's install hooks run with the new service in place and the earlier
// one still alive; it is freed after them (unless a caller shares it).
template <class I> void Install(std::shared_ptr<I> Service)
{
    const std::shared_ptr<void> earlier =
        std::exchange(detail::SlotOf<I>(), std::static_pointer_cast<void>(std::move(Service)));
    detail::RunInstallHooks(std::type_index(typeid(I)));
}

// Runs Hook after every later Install of the type: for what holds on to the
// service's data (a look-up field on the service's dataset) and must follow
// a new service before the earlier one goes. Hooks stay for the program's life.
template <class I> void OnInstall(std::function<void()> Hook)
{
    detail::AddInstallHook(std::type_index(typeid(I)), std::move(Hook));
}

// Installs a service for its scope and puts the earlier one back after it.
template <class I> class TInstalled {
public:
    explicit TInstalled(std::shared_ptr<I> Service) : m_earlier(Shared<I>()) { Install<I>(std::move(Service)); }
    ~TInstalled() { Install<I>(std::move(m_earlier)); }
    TInstalled(const TInstalled &) = delete;
    TInstalled &operator=(const TInstalled &) = delete;

private:
    std::shared_ptr<I> m_earlier;
};

}   // namespace Services
