#pragma once
// One step (Post, Cancel) of a shell run first in each of its linked shells
// (clones, details), in list order: the first error ends the walk and is only
// logged, so that the shell's own step still runs.

#include "shells/PersistentDataSetShell.h"
#include "shells/ShellsLogging_p.h"

template <class ShellList>
void WalkShellsQuietly(const ShellList &shells, void (TPersistentDataSetShell::*step)(), const QString &context)
{
    // A step may change the list; the walk goes over the shells as they were.
    const ShellList walked = shells;
    try {
        for (auto *shell : walked)
            (shell->*step)();
    } catch (const std::exception &) {
        LogIgnoredError(lcShells(), context);
    }
}
