#pragma once
// TEditCopyCall: the one builder of the edit copy's server calls. A call is
// the procedure's name and its arguments in order; texts become literals
// escaped by the connection's own rules (a quote, a backslash or a line
// break in a GUID, login or value cannot end the literal and add SQL),
// integers and the SQL words TRUE/FALSE go in as they are.
//   ExecSQLText(TEditCopyCall("opng_E_Let").Text(action).Text(guid).Text(v1).Text(v2).Sql());

#include <QString>
#include <QStringList>

class IConnectSupport;

class TEditCopyCall {
public:
    explicit TEditCopyCall(const QString &procedure);
    TEditCopyCall &Text(const QString &value);
    TEditCopyCall &Int(qint64 value);
    TEditCopyCall &Bool(bool value);
    // A session variable of this connection ("@GUID").
    TEditCopyCall &Variable(const QString &name);
    // "CALL name(arg, ...)".
    [[nodiscard]] QString Sql() const;

    // A text as a single-quoted literal, escaped by the work connection when
    // there is one, else by the server's default rules (backslash and quote).
    static QString Quoted(const QString &value);

private:
    QString m_procedure;
    QStringList m_args;
};

// The work object the edit copy's calls go through; throws when there is no
// connection to the database.
IConnectSupport &EditCopyWork();
