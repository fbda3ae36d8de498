/*
 * Collects failed statements in a list for the whole run, writes that list to a file and reports
 * the statement to the server. LogSQLError drives this: it redacts statement and message, appends
 * the entry, saves, and reports only if the save succeeded. The report is itself a statement on
 * the connection, so a flag stops reports from nesting. IsLostConnectionError recognises a broken
 * connection by the error text and starts the recovery.
 */
#include "connection/SqlErrorLog.h"
#include "connection/ConnectionLogging_p.h"
#include "services/ApplicationSupport.h"
#include "connection/ConnectSupport.h"
#include "core/Conversions.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "connection/SqlConnectionMy.h"
#include "connection/StatementRouting_p.h"
#include "sql/MySQLEscape.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// The start of the program names the file.
const QDateTime &startTime()
{
    static const QDateTime t = QDateTime::currentDateTime();
    return t;
}
// Forces the time to be taken during static initialisation; otherwise the file name would carry
// the moment of its first use.
[[maybe_unused]] const bool startTimeTaken = (startTime(), true);

bool reportRunning = false;
}   // namespace

bool ErrorReportRunning() { return reportRunning; }

namespace {

QString defaultLogFileName()
{
    const QString stamp = startTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm"));
    const QString name = QStringLiteral("ErrLog_%1.sql").arg(stamp);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!data.isEmpty()) {
        const QString folder = data + QStringLiteral("/log");
        // Without a data folder, or when the log folder cannot be made, the bare name is used,
        // relative to the current directory.
        if (QDir().mkpath(folder))
            return folder + u'/' + name;
    }
    return name;
}

QString hostText() { return ApplicationSupport()->GetHostText(2); }

const QString starLine = QStringLiteral("/* ") + QString(71, u'*');
const QString dashLine = QString(72, u'-') + u' ';
}   // namespace

QStringList &SQLErrorLog()
{
    static QStringList list;
    return list;
}

QString &SQLErrorLogFileName()
{
    static QString name = defaultLogFileName();
    return name;
}

QString SqlQuotedText(const QString &Text) { return u'\'' + EscapeMySQLString(Text) + u'\''; }

namespace {
const QString hidden = QStringLiteral("/* ukryte */");

// Calls of procedures that take a login secret: the logon tools, the
// authorisation and the account actions (password digests), and every
// procedure whose name speaks of a logon or a password.
const QRegularExpression &secretCall()
{
    static const QRegularExpression re(
        QStringLiteral(
            R"((\bCALL\s+[`"]?[\w$.]*(?:logon|login|passw|haslo|hasło|pwd|authori[sz]|user_accounts)[\w$]*[`"]?\s*\().*)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

// Password clauses of the server's own statements.
const QRegularExpression &passwordClause()
{
    static const QRegularExpression re(
        QStringLiteral(R"((\bIDENTIFIED\s+(?:BY|WITH|VIA)\b|\bSET\s+PASSWORD\b|\bPASSWORD\s*\().*)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

QString hideSessionKey(QString text)
{
    const QString &key = SessionKey();
    // An empty key would match at every position of the text, and a very short one would hit
    // unrelated words.
    if (key.size() >= 4)
        text.replace(key, QStringLiteral("***"));
    return text;
}
}   // namespace

QString RedactSQLForLog(const QString &Statement)
{
    QString s = Statement;
    s.replace(secretCall(), QStringLiteral("\\1") + hidden + u')');
    s.replace(passwordClause(), QStringLiteral("\\1 ") + hidden);
    return hideSessionKey(s);
}

QString RedactErrorMessageForLog(const QString &Statement, const QString &Message)
{
    QString m = Message;
    // The session key is hidden on both sides, so they differ only if a secret call or a password
    // clause was found. A statement that merely holds the key keeps its quoted part, with the key
    // masked at the end.
    if (RedactSQLForLog(Statement) != hideSessionKey(Statement)) {
        // The server quotes the statement near the error; that part goes.
        static const QRegularExpression near(QStringLiteral(R"(near '.*' at line)"),
                                             QRegularExpression::DotMatchesEverythingOption);
        // The match is greedy and runs to the last "' at line", so quotes inside the quoted
        // statement do not cut it short.
        m.replace(near, QStringLiteral("near '") + hidden + QStringLiteral("' at line"));
    }
    return hideSessionKey(m);
}

void BuildSQLErrorLogEntry(const QString &Statement, const QString &ErrorMessage, const QString &DataSetName,
                           QStringList &List)
{
    const QString exe = QCoreApplication::applicationFilePath();
    const QString exeTime = DateTimeToStr(QDateTimeToDateTime(QFileInfo(exe).lastModified()));
    List.append(starLine);
    List.append(QStringLiteral("Timestamp: %1")
                    .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))));
    List.append(starLine);
    List.append(QStringLiteral("App:") + exe + QStringLiteral(" z dnia ") + exeTime);
    if (IUser *user = CurrentUser()) {
        QString login = user->GetLogin();
        // Doubled because the login stands between single quotes in the entry: a'b is written as
        // a''b.
        login.replace(u'\'', QStringLiteral("''"));
        List.append(QStringLiteral("App:") + exe + QStringLiteral(" Login:'") + login + QStringLiteral("' IP:") +
                    hostText());
    }
    List.append(QStringLiteral("App:") + exe + QStringLiteral(" IP:") + hostText());
    List.append(DataSetName.isEmpty() ? QStringLiteral("SQL:")
                                      : QStringLiteral("SQL dataset = \"%1\":").arg(DataSetName));
    List.append(Statement);
    List.append(dashLine);
    List.append(QStringLiteral(" ERR:"));
    List.append(dashLine);
    List.append(ErrorMessage);
    List.append(dashLine);
    List.append(QStringLiteral("*/"));
}

QString BuildErrorReportSQL(const QString &VersionText, const QString &Statement)
{
    QString doubled = Statement;
    // Colons are doubled so that a time such as 12:30 in the statement is not taken for a
    // parameter.
    doubled.replace(u':', QStringLiteral("::"));
    // Both texts go in with one arg call, so a %2 within the version text is left alone.
    return QStringLiteral("CALL _Report_Error(\"%1\", 'db', \"%2\", '', '')")
        .arg(EscapeMySQLString(VersionText), SqlQuotedText(doubled));
}

void ReportErrorToServer(const QString &VersionText, const QString &Statement)
{
    // The report's own ExecSQL can fail and come back here through the error log; the flag ends
    // that circle.
    if (reportRunning)
        return;
    reportRunning = true;
    try {
        if (IConnectSupport *cs = ConnectSupport())
            cs->ExecSQL(BuildErrorReportSQL(VersionText, RedactSQLForLog(Statement)), false);
    } catch (...) {
        // A failing report must not hide the caller's own error.
        LogIgnoredError(lcConnection(), QStringLiteral("Zgłoszenie błędu na serwer"));
    }
    reportRunning = false;
}

void LogSQLError(const QString &Statement, const QString &ErrorMessage, const QString &DataSetName)
{
    const QString statement = RedactSQLForLog(Statement);
    // The message redaction needs the raw statement: it compares it with its redacted form, and an
    // already redacted one would show no difference.
    BuildSQLErrorLogEntry(statement, RedactErrorMessageForLog(Statement, ErrorMessage), DataSetName, SQLErrorLog());
    const QString fileName = SQLErrorLogFileName();
    // QSaveFile replaces the target only on commit, so a failed write leaves the previous log file
    // as it was.
    QSaveFile file(fileName);
    bool saved = file.open(QIODevice::WriteOnly | QIODevice::Text);
    if (saved) {
        file.write(SQLErrorLog().join(u'\n').toUtf8());
        file.write("\n");
        saved = file.commit();
    }
    if (!saved) {
        ScreenMessageBox(QStringLiteral("Problem z zapisem pliku loga: ") + fileName,
                         QStringLiteral("Proszę sprawdzić uprawnienia do zapisu w tym katalogu"), mbkError);
        return;
    }
    // Passed raw, since ReportErrorToServer redacts it itself.
    if (!LostConnectionHandling())
        ReportErrorToServer(ProgramVersionText(), Statement);
}

bool IsLostConnectionMessage(const QString &Message)
{
    return Message.contains(QLatin1String("10061")) || Message.contains(QLatin1String("Lost connection"));
}

bool IsLostConnectionError(Exception &E)
{
    if (!IsLostConnectionMessage(E.Message()))
        return false;
    if (IConnectSupport *cs = ConnectSupport())
        cs->HandleLostConnection();
    // Emptied only after the recovery returns, and also when there is no work object to run it.
    E.SetMessage(QString());
    return true;
}
