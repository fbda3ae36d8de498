#pragma once
// The logon on the start-up splash: what the main data module asks of the
// splash window (through the splash held by SplashScreen()). The logon runs
// on the main event loop: BeginLogOn returns at once and the answer comes
// through the callback.

#include <QString>
#include <functional>

class TJConnectionObj;

// How a logon on the splash ended.
enum class TLogonEnd {
    LoggedOn,
    // The user gave up ("Czy chcesz zrezygnować z rejestracji ?" answered Yes).
    Cancelled,
    // The server's tries of the login ran out: the account is locked.
    TriesExhausted,
    // The server cannot log anybody on (an error, an older logon protocol);
    // its message was shown.
    Failed
};

class ISplashLogon {
public:
    virtual ~ISplashLogon() = default;
    // Starts the logon loop with the session object: the login frame asks,
    // each answer is authorised on the server and a refusal asks again while
    // the server allows further tries. Done is called once, on the event
    // loop, unless the splash goes first.
    virtual void BeginLogOn(TJConnectionObj *Session, std::function<void(TLogonEnd)> Done) = 0;
};
