#pragma once
// The module classes of the shell, registered by name for the start-up:
// the application module (TDSorvan), the activity-log browser's module and
// the places of the shared dictionaries.

void RegisterShellModules();
