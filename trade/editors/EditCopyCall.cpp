/*
 * Builds the CALL statements for the edit copy's server procedures: arguments are added in order
 * through chained calls, each already in SQL form, and Sql joins them. Text "Clear" followed by
 * Int 5 on opng_E_Let gives CALL opng_E_Let('Clear', 5).
 */
#include "trade/editors/EditCopyCall.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/SqlConnection.h"

#include <QRegularExpression>

TEditCopyCall::TEditCopyCall(const QString &procedure) : m_procedure(procedure)
{
    // Procedure names are the program's own, never user input.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    Q_ASSERT(identifier.match(procedure).hasMatch());
}

TEditCopyCall &TEditCopyCall::Text(const QString &value)
{
    m_args << Quoted(value);
    return *this;
}

TEditCopyCall &TEditCopyCall::Int(qint64 value)
{
    m_args << QString::number(value);
    return *this;
}

TEditCopyCall &TEditCopyCall::Bool(bool value)
{
    m_args << (value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    return *this;
}

TEditCopyCall &TEditCopyCall::Variable(const QString &name)
{
    static const QRegularExpression variable(QStringLiteral("^@[A-Za-z_][A-Za-z0-9_]*$"));
    Q_ASSERT(variable.match(name).hasMatch());
    m_args << name;
    return *this;
}

// Both values go into one arg call, so a %1 inside a user's text is not taken for a placeholder.
QString TEditCopyCall::Sql() const { return QStringLiteral("CALL %1(%2)").arg(m_procedure, m_args.join(QStringLiteral(", "))); }

QString TEditCopyCall::Quoted(const QString &value)
{
    IConnectSupport *work = ConnectSupport();
    TSQLConnection *conn = work ? work->GetConnection() : nullptr;
    if (conn && conn->Connected())
        return conn->QuotedString(value);
    QString s = value;
    // Backslashes are doubled first, otherwise the one added for a zero character would be doubled
    // too.
    s.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("''")).replace(QChar(0), QStringLiteral("\\0"));
    return u'\'' + s + u'\'';
}

// Never returns null: without a work object it throws.
IConnectSupport &EditCopyWork()
{
    IConnectSupport *w = ConnectSupport();
    if (!w)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    return *w;
}
