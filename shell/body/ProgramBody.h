#pragma once
// The program body of tarnik: the application with its services, the splash,
// the main data modules in their order, the logon, the main window and the
// clean end (the log-off on the server). An empty main window stands where
// the program's main window will come.

int RunProgram(int argc, char **argv);
