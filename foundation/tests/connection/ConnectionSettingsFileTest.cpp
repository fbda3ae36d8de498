// The station's connection settings file holds the program's database
// account; one that others may read is refused.

#include "connection/ConnectionSettingsFile.h"

#include <QFile>
#include <QTemporaryDir>

TEST(ConnectionSettingsFile, ReadsTheAccountOnlyFromAFileOfItsOwner)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("dbxconnections.ini"));
    EXPECT_TRUE(TConnectionSettingsFile(name).Sections().isEmpty()) << "no file, no connections";

    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The password has a semicolon, a comma and Polish letters on purpose: ini readers may take
    // the first for a comment and the second for a list separator, and the letters need UTF-8.
    f.write(QStringLiteral("[Firma]\nHostName=serwer\nDatabase=firma\nUser_Name=tarnik_st\nPassword=Zaż;ółć,1\n"
                           "[Pusta]\nHostName=serwer\n")
                .toUtf8());
    f.close();

    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Each row adds a single permission to the owner's read and write, so every one of them must
    // be enough for a refusal.
    const std::pair<const char *, QFileDevice::Permissions> refused[] = {
        {"group may read", owner | QFileDevice::ReadGroup},
        {"others may read", owner | QFileDevice::ReadOther},
        {"group may write", owner | QFileDevice::WriteGroup},
    };
    for (const auto &[caseName, permissions] : refused) {
        SCOPED_TRACE(caseName);
        ASSERT_TRUE(f.setPermissions(permissions));
        TConnectionSettingsFile file(name);
        QString user, password;
        try {
            // Reaching the next line means the account was read without an exception, which fails
            // the test.
            file.ReadAccount(QStringLiteral("Firma"), user, password);
            ADD_FAILURE() << "read";
        } catch (const EConnectionSettingsError &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("chmod 600")));
        }
        // A refusal must not leave a password behind in the caller's variable.
        EXPECT_TRUE(password.isEmpty());
    }

    // Back to the owner alone, the state that chmod 600 gives, before a new object opens the file.
    ASSERT_TRUE(f.setPermissions(owner));
    TConnectionSettingsFile file(name);
    EXPECT_EQ(file.Sections(), (QStringList{QStringLiteral("Firma"), QStringLiteral("Pusta")}));
    EXPECT_EQ(file.Params(QStringLiteral("Firma")),
              (QStringList{QStringLiteral("HostName=serwer"), QStringLiteral("Database=firma"),
                           QStringLiteral("User_Name=tarnik_st"), QStringLiteral("Password=Zaż;ółć,1")}));
    QString user, password;
    EXPECT_TRUE(file.ReadAccount(QStringLiteral("Firma"), user, password));
    EXPECT_EQ(user, QStringLiteral("tarnik_st"));
    EXPECT_EQ(password, QStringLiteral("Zaż;ółć,1"));
    // A section without an account is no error: the answer is false, whereas bad permissions
    // throw.
    EXPECT_FALSE(file.ReadAccount(QStringLiteral("Pusta"), user, password));
}
