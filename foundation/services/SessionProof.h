#pragma once
// Calls that name the server session never carry its secret (the key that
// opened it, SessionKey()): they name the session by the secret's SHA-256
// and end their parameter text with a proof that binds the call to the
// secret, the action, the calling server connection and a counter that only
// grows. A copy of such a call, read from the server's process list or its
// log, proves nothing on another connection and nothing a second time.

#include <QString>
#include <cstdint>

// SHA-256 of the text's Windows-1250 bytes, 64 lower-case hex digits.
QString Sha256Hex(const QString &Text);

// The public name of the session of a secret: Sha256Hex(Secret).
QString SessionHandle(const QString &Secret);

// The next value of the run's call counter (the server takes a call only
// with a number above the last one its session took).
uint64_t NextSessionCounter();

// "&N=<n>&P#=<proof>" to append to Text, the call's parameter text:
// proof = Sha256Hex(secret "|" action "|" connection id "|" n "|" Text).
QString SessionProof(const QString &Secret, const QString &Action, uint64_t ConnectionId, uint64_t Counter,
                     const QString &Text);
// The same with the next value of the counter.
QString SessionProof(const QString &Secret, const QString &Action, uint64_t ConnectionId, const QString &Text);
