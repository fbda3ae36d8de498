#pragma once
// One workstation speaking the logon protocol in plain SQL on its own
// connection, with digests computed here apart from the program's routines:
// the session's secret S never goes into a statement; calls name the session
// by H = SHA-256(S) and end with the proof "&N=n&P#=SHA-256(S|action|
// connection|n|text)". Every statement sent is kept in Sent, so that tests
// can replay what the process list or the server's log would show.

#include "LogonSuite.h"

#include <QStringList>

struct Station {
    static inline const QString AppId = QStringLiteral("TNKAPPTarnik");

    std::unique_ptr<TSQLConnection> conn;
    QString salt;
    QString session;   // the secret S
    QString login;     // the login of the last logon, for the verifiers
    uint64_t counter = 0;
    QStringList Sent;
    // The session's database account that the last logon answered, its
    // password deciphered with the secret.
    QString dbUser;
    QString dbPassword;

    Station(std::unique_ptr<TSQLConnection> c, QString s) : conn(std::move(c)), salt(std::move(s)) {}

    QString Handle() const { return LogonSuite::Sha256(session); }
    QString ConnectionId() const { return QString::number(conn->ConnectionId()); }
    QString Prove(const QString &action, const QString &text, uint64_t n = 0)
    {
        if (n == 0)
            n = ++counter;
        const QString number = QString::number(n);
        return text + QStringLiteral("&N=%1&P#=%2").arg(number, sha(session + u'|' + action + u'|' + ConnectionId() +
                                                                    u'|' + number + u'|' + text));
    }
    // The login's MD5, zero-padded and enciphered with the session's secret.
    QString LoginKey(const QString &forLogin) const
    {
        return xorHex(md5(forLogin) + QString(32, u'0'), sha(session + QStringLiteral("|login|")));
    }
    QString Verifier(const QString &forLogin, const QString &password) const
    {
        return sha(salt + u':' + forLogin + u':' + md5(password));
    }

    QString NewSession(const QString &host = QStringLiteral("10.0.0.7"), const QString &hostName = QStringLiteral("stacja7"))
    {
        session = LogonSuite::Value(
            *conn, Sending(QStringLiteral(
                              "CALL _sessions_APP('NEW', '', '', '', '', '', %1);")
                              .arg(q(QStringLiteral("<select>&log_HOST=%1&log_HOST_NAME=%2"
                                                    "&log_MACADDRESS=00-11-22-33-44-55&log_APPNAME=Tarnik"
                                                    "&log_APP_ID=TNKAPPTarnik&log_APP_VER=0.1.0.0&")
                                         .arg(host, hostName)))));
        return session;
    }
    QHash<QString, QString> Log(const QString &forLogin, const QString &password, const QString &appId = AppId)
    {
        login = forLogin;
        const QString t = salt + session;
        return Call(QStringLiteral("LOG:#Login,#Pswd"), q(Handle()),
                    QStringLiteral("&S.ID=%1&U.L#=%2&U.P#=%3&A.ID#=%4&U.X#=%5")
                        .arg(Handle(), md5(t + md5(forLogin)), sha(t + Verifier(forLogin, password)), md5(t + appId),
                             LoginKey(forLogin)));
    }
    QHash<QString, QString> LogByGuid(const QString &userGuid)
    {
        const QString t = salt + session;
        return Call(QStringLiteral("LOG:#UserGUID"), q(Handle()),
                    QStringLiteral("&S.ID=%1&U.G#=%2&A.ID#=%3").arg(Handle(), md5(t + md5(userGuid)), md5(t + AppId)));
    }
    QHash<QString, QString> AuthSession(const QString &forLogin, const QString &password)
    {
        const QString t = salt + session;
        return Call(QStringLiteral("AUTH.SESSION:#Login,#Pswd"), q(Handle()),
                    QStringLiteral("&S.ID=%1&U.L#=%2&U.P#=%3&U.X#=%4")
                        .arg(Handle(), md5(t + md5(forLogin)), sha(t + Verifier(forLogin, password)),
                             LoginKey(forLogin)));
    }
    QHash<QString, QString> Auth(const QString &forLogin, const QString &password)
    {
        const QString t = salt + session;
        return Call(QStringLiteral("AUTH:#Login,#Pswd"), QStringLiteral("NULL"),
                    QStringLiteral("&U.L#=%1&U.P#=%2&S.ID=%3&U.X#=%4")
                        .arg(md5(t + md5(forLogin)), sha(t + Verifier(forLogin, password)), Handle(),
                             LoginKey(forLogin)));
    }
    // The change with the length and the classes a password of the rules has
    // unless they are given.
    QHash<QString, QString> ChangePassword(const QString &userGuid, const QString &newPswd, const QString &oldPswd,
                                           const QString &length = QString(),
                                           const QString &classes = QStringLiteral("ULDS"))
    {
        const QString action = QStringLiteral("Change.pswd.check");
        const uint64_t n = ++counter;
        const QString oldVerifier = Verifier(login, oldPswd);
        const QString key = sha(session + QStringLiteral("|key|") + QString::number(n) + u'|' + oldVerifier);
        const QString text = QStringLiteral("&S.ID=%1&NEW#=%2&LEN=%3&CLS=%4&OLD#=%5")
                                 .arg(Handle(), xorHex(Verifier(login, newPswd), key),
                                      length.isEmpty() ? QString::number(newPswd.size()) : length, classes,
                                      sha(session + QStringLiteral("|old|") + QString::number(n) + u'|' + oldVerifier));
        return Ask(QStringLiteral("CALL _user_accounts_sys_cfg('%1', 0, %2, %3, '', '', '', '', '');")
                       .arg(action, q(userGuid), q(Prove(action, text, n))));
    }
    QHash<QString, QString> Cfg(const QString &action, const QString &forLogin)
    {
        return Ask(QStringLiteral("CALL _user_accounts_sys_cfg('%1', 0, %2, '', '', '', '', '', '<select>');")
                       .arg(action, q(forLogin)));
    }
    QString ToolsCall(const QString &action)
    {
        return QStringLiteral("CALL _sys_db_logons_Tools('%1', '%2', 0, '', %3, '', '', '', '', '')")
            .arg(action, Handle(), q(Prove(action, QString())));
    }
    QHash<QString, QString> Info() { return Ask(ToolsCall(QStringLiteral("INFO"))); }
    void Stability() { conn->ExecuteDirect(Sending(ToolsCall(QStringLiteral("CHECK.stability")))); }
    void LogOff()
    {
        conn->ExecuteDirect(QStringLiteral(
            "CALL _sys_connection_Tool('tool/update _db_logons', 'LogOFF', '', '', '', '', '', '', '') "));
        conn->ExecuteDirect(Sending(ToolsCall(QStringLiteral("LOG OFF"))));
    }

    QHash<QString, QString> Call(const QString &action, const QString &sessionArg, const QString &text)
    {
        auto answer = Ask(QStringLiteral("CALL _authorization('%1', %2, %3, '', '', '', '', '<select>')")
                              .arg(action, sessionArg, q(Prove(action, text))));
        if (const QString user = answer.value(QStringLiteral("log_DB_USER")); !user.isEmpty()) {
            dbUser = user;
            dbPassword = xorHex(answer.value(QStringLiteral("log_DB_PSWD")), sha(session + QStringLiteral("|db|") + user));
        }
        return answer;
    }
    // A connection with the session's database account.
    std::unique_ptr<TSQLConnection> SessionConnection() const { return LogonSuite::AccountConnection(dbUser, dbPassword); }
    // The station goes on over the session's account, as the program does
    // after its logon: a new connection that takes the session over.
    void Reconnect()
    {
        conn = SessionConnection();
        Stability();
    }
    QString q(const QString &s) const { return conn->QuotedString(s); }
    static QString md5(const QString &s) { return LogonSuite::Md5(s); }
    static QString sha(const QString &s) { return LogonSuite::Sha256(s); }
    static QString xorHex(const QString &a, const QString &b)
    {
        QByteArray x = QByteArray::fromHex(a.toLatin1());
        const QByteArray y = QByteArray::fromHex(b.toLatin1());
        for (qsizetype i = 0; i < x.size(); ++i)
            x[i] = char(x[i] ^ y[i]);
        return QString::fromLatin1(x.toHex());
    }
    const QString &Sending(const QString &sql)
    {
        Sent << sql;
        return Sent.last();
    }
    QHash<QString, QString> Ask(const QString &sql) { return LogonSuite::Row(*conn, Sending(sql)); }
};
