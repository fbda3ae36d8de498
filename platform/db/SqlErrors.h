#pragma once
// Errors of the SQL connection, and the one place where the client library's
// error codes become the texts that the program's error paths look for: the
// "10061" of a refused connection and the "Lost connection" of a broken one.

#include "core/Exceptions.h"

class ESQLError : public EDatabaseError {
public:
    ESQLError(QString message, unsigned errorCode = 0) : EDatabaseError(std::move(message)), m_errorCode(errorCode) {}
    QString ClassName() const override { return QStringLiteral("ESQLError"); }
    // The client library's or server's error number (0 for our own errors).
    unsigned ErrorCode() const { return m_errorCode; }

private:
    unsigned m_errorCode;
};

enum class TSqlErrorClass { Other, Refused, LostConnection };

// How an error number is treated: refused (server unreachable) or lost
// connection (the session broke); everything else is an ordinary error.
TSqlErrorClass ClassifySqlError(unsigned errorCode);
// The message the program shows and tests for: a refused connection carries
// "(10061)" and a broken one starts with "Lost connection" unless the
// library's own text already says so; a value that strict mode refused (too
// long, out of range, not of the column's kind) is said in Polish with the
// column's name, the server's text after it.
QString SqlErrorMessage(unsigned errorCode, const QString &libraryText);
