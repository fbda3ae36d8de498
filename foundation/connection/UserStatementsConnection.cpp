/*
 * Opens a second connection with the main connection's parameters but another login, which it
 * first asks the server for over the main connection. A missing row, fewer than two columns, or an
 * empty password or account ends in EDatabaseError before anything is opened.
 */
#include "connection/UserStatementsConnection.h"

#include "core/Exceptions.h"
#include "core/Variant.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

namespace {
// The server answers the session's statements account and its password to a
// logged session of the program only.
const QString PasswordStatement = QStringLiteral("CALL _sys_statements_password()");
const QString NoAccountText =
    QStringLiteral("Baza danych nie ma konta do wykonywania zestawień użytkownika.\r\nUruchom aktualizację bazy.");
}   // namespace

std::unique_ptr<TSQLConnection> OpenUserStatementsConnection(TSQLConnection *main)
{
    if (!main)
        throw EDatabaseError(NoAccountText);
    const auto result = main->ExecuteQuery(PasswordStatement);
    const bool answered = result && result->RowCount() > 0 && result->ColumnCount() > 1;
    // Column 0 holds the password and column 1 the account, hence the test for more than one
    // column.
    const QString password = answered ? VarToStr(result->Value(0, 0)) : QString();
    const QString account = answered ? VarToStr(result->Value(0, 1)) : QString();
    if (password.isEmpty() || account.isEmpty())
        throw EDatabaseError(NoAccountText);
    QStringList params;
    for (const QString &p : main->Params()) {
        // The old login is dropped by name in any letter case, so the list does not carry two
        // logins once the new one is appended.
        const QString name = p.section(u'=', 0, 0);
        if (name.compare(QLatin1String("User_Name"), Qt::CaseInsensitive) != 0 &&
            name.compare(QLatin1String("Password"), Qt::CaseInsensitive) != 0)
            params << p;
    }
    params << QStringLiteral("User_Name=") + account << QStringLiteral("Password=") + password;
    auto connection = std::make_unique<TSQLConnection>();
    connection->SetName(QStringLiteral("UserStatementsConnection"));
    connection->SetParams(params);
    connection->Open();
    return connection;
}
