#pragma once
// Scope guards for cleanup that may itself raise (restoring a bookmark,
// reopening datasets, cancelling an insert). qScopeGuard and
// QScopedValueRollback suit cleanup that cannot fail; these keep the
// behaviour of a call at the end of the block instead:
// - on the normal path a failing cleanup raises to the caller;
// - while an error is already leaving the scope, the cleanup's own failure
//   is logged and the first error goes on (a destructor cannot replace it).

#include "core/Logging.h"

#include <exception>
#include <utility>

namespace scope_guard_detail {

template <class Cleanup> void runWhileUnwinding(Cleanup &cleanup) noexcept
{
    try {
        cleanup();
    } catch (...) {
        LogIgnoredError(lcCore(), QStringLiteral("Sprzątanie po błędzie nie powiodło się"));
    }
}

}   // namespace scope_guard_detail

// Runs the cleanup however the scope ends:
//   SaveBookmark();
//   const TFinally restore([&] { RestoreBookmark(); });
template <class Cleanup> class [[nodiscard]] TFinally {
public:
    explicit TFinally(Cleanup cleanup) : m_cleanup(std::move(cleanup)), m_errors(std::uncaught_exceptions()) {}
    ~TFinally() noexcept(false)
    {
        if (std::uncaught_exceptions() > m_errors)
            scope_guard_detail::runWhileUnwinding(m_cleanup);
        else
            m_cleanup();
    }
    TFinally(const TFinally &) = delete;
    TFinally &operator=(const TFinally &) = delete;

private:
    Cleanup m_cleanup;
    int m_errors;
};

// Runs the undo only when the scope is left by an error: the half-done
// change is taken back and the error goes on; a normal end (a return
// included) keeps the change.
//   m_indexName = name;
//   const TOnFailure undo([&] { m_indexName = oldName; });
template <class Undo> class [[nodiscard]] TOnFailure {
public:
    explicit TOnFailure(Undo undo) : m_undo(std::move(undo)), m_errors(std::uncaught_exceptions()) {}
    ~TOnFailure()
    {
        if (std::uncaught_exceptions() > m_errors)
            scope_guard_detail::runWhileUnwinding(m_undo);
    }
    TOnFailure(const TOnFailure &) = delete;
    TOnFailure &operator=(const TOnFailure &) = delete;

private:
    Undo m_undo;
    int m_errors;
};
