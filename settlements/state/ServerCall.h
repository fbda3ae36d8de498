#pragma once
// TServerCall: the one form in which the program calls the settlement and
// order routines of the server: "CALL <name>(<arguments>)", every argument
// given ('' for one not needed), each value sent through the connection's
// escaping, the routine's name one of the program's own identifiers. The
// answer is the first row of the routine's result set, read by column name
// (case-insensitive): result, MSG or Msg, ile and the others each caller
// names. An error the server raises reaches the caller as the connection's
// exception, with the server's text.

#include "core/Variant.h"

#include <QString>
#include <QStringList>
#include <memory>

class TSQLConnection;
class TSQLResult;

class TServerAnswer {
public:
    TServerAnswer() = default;
    explicit TServerAnswer(std::unique_ptr<TSQLResult> Result);
    TServerAnswer(TServerAnswer &&) noexcept;
    TServerAnswer &operator=(TServerAnswer &&) noexcept;
    ~TServerAnswer();

    // Whether the routine answered a row.
    [[nodiscard]] bool HasRow() const;
    // The first row's value of the column (Null without it or without a row).
    [[nodiscard]] Variant Value(const QString &Column) const;
    [[nodiscard]] QString Text(const QString &Column) const;
    // The message columns in the order callers look for them: "result",
    // "MSG" (also "Msg", the same column case-insensitively); empty when none.
    [[nodiscard]] QString Message() const;
    // "ile", 0 without it.
    [[nodiscard]] int Count() const;

private:
    std::unique_ptr<TSQLResult> m_result;
};

class TServerCall {
public:
    // The connection is not owned.
    explicit TServerCall(TSQLConnection *Connection) : m_connection(Connection) {}

    // The statement text of the call; raises std::invalid_argument for a
    // routine name that is not a plain identifier.
    [[nodiscard]] QString Statement(const QString &Routine, const QStringList &Arguments) const;
    // Runs the call and answers its first result set.
    TServerAnswer Call(const QString &Routine, const QStringList &Arguments) const;

private:
    TSQLConnection *m_connection;
};
