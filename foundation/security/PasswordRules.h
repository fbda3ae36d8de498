#pragma once
// The rules a new password must keep: length, a capital, a small letter, a
// digit, a special character of "!@#$%^&*()_-.?[]<>" and nothing else.

#include <QString>

// Messages receives one line per broken rule, each ending with a carriage
// return. A negative maxLen means no upper limit.
bool CheckPasswordRules(const QString &s, QString &messages, int minLen, int maxLen);

// The character classes a password holds, in this order: "U" a capital,
// "L" a small letter, "D" a digit, "S" a special character. The password
// change sends them to the server, which checks them against its rules.
QString PasswordClasses(const QString &s);
