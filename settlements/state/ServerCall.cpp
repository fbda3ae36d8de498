/*
 * Turns a routine name and its arguments into a CALL statement, runs it and wraps the result set.
 * TServerCall builds and sends the text, and TServerAnswer owns the result and reads its first
 * row, so a missing result, row or column gives Null, an empty text or 0 instead of an error.
 */
#include "settlements/state/ServerCall.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QRegularExpression>
#include <stdexcept>

// The constructor, moves and destructor are defined here because the header only declares
// TSQLResult, and unique_ptr needs the complete type to delete it.
TServerAnswer::TServerAnswer(std::unique_ptr<TSQLResult> Result) : m_result(std::move(Result)) {}
TServerAnswer::TServerAnswer(TServerAnswer &&) noexcept = default;
TServerAnswer &TServerAnswer::operator=(TServerAnswer &&) noexcept = default;
TServerAnswer::~TServerAnswer() = default;

bool TServerAnswer::HasRow() const { return m_result && m_result->RowCount() > 0; }

Variant TServerAnswer::Value(const QString &Column) const
{
    if (!HasRow())
        return Variant::Null();
    const int i = m_result->IndexOf(Column);
    return i < 0 ? Variant::Null() : m_result->Value(0, i);
}

QString TServerAnswer::Text(const QString &Column) const
{
    const Variant v = Value(Column);
    return v.IsNull() ? QString() : VarToStr(v);
}

QString TServerAnswer::Message() const
{
    const QString result = Text(QStringLiteral("result"));
    // An empty "result" counts as no message, so the text of MSG can still come through.
    return result.isEmpty() ? Text(QStringLiteral("MSG")) : result;
}

int TServerAnswer::Count() const
{
    const Variant v = Value(QStringLiteral("ile"));
    return v.IsNull() ? 0 : v.ToInt();
}

QString TServerCall::Statement(const QString &Routine, const QStringList &Arguments) const
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    // The name cannot be quoted like a value, so one such as "a.b" is refused before it reaches
    // the text.
    if (!identifier.match(Routine).hasMatch())
        throw std::invalid_argument("TServerCall: the routine's name is not an identifier");
    QStringList quoted;
    quoted.reserve(Arguments.size());
    for (const QString &a : Arguments)
        quoted << m_connection->QuotedString(a);
    // Both parts go in with one arg call, so a "%1" inside an argument stays as it is.
    return QStringLiteral("CALL %1(%2)").arg(Routine, quoted.join(QStringLiteral(", ")));
}

TServerAnswer TServerCall::Call(const QString &Routine, const QStringList &Arguments) const
{
    return TServerAnswer(m_connection->ExecuteQuery(Statement(Routine, Arguments)));
}
