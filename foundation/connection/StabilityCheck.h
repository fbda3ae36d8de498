#pragma once
// TStabilityCheck: when the server session is next checked (TSqlWork::
// CheckStability). A check is due after the logon and on the shell's
// ten-second timer: it reads the connection id and sets a new session up.
// The call that marks the session alive is asked for by the main window on
// idle passes and sent by the next check that has a session key. The
// check clears what it used. Process-wide; main thread.

class TStabilityCheck {
public:
    static void MarkDue();
    static void ClearDue();
    static bool Due();
    static void RequestCall();
    static void ClearCall();
    static bool CallPending();
};
