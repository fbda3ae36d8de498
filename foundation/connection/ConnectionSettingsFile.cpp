/*
 * Reads an ini file once and answers the section queries from the kept text. The queries first run
 * load(), which refuses a file that group or others have rights to, and then parse m_text anew, so
 * an object that has loaded does not see later changes on disk.
 */
#include "connection/ConnectionSettingsFile.h"

#include "core/MemIniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

TConnectionSettingsFile::TConnectionSettingsFile(QString FileName) : m_fileName(std::move(FileName)) {}

QString TConnectionSettingsFile::DefaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/tarnik/dbxconnections.ini");
}

void TConnectionSettingsFile::load()
{
    if (m_loaded)
        return;
    QFile f(m_fileName);
    // A missing file counts as loaded with an empty text: the queries find nothing and the disk is
    // not asked again.
    if (!f.exists()) {
        m_loaded = true;
        return;
    }
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // One bit is enough: mode 0640 raises, 0600 passes. m_loaded is still false after a raise, so
    // the next query checks the file again.
    if (f.permissions() & others)
        throw EConnectionSettingsError(
            QStringLiteral("Plik ustawień połączeń \"%1\" może czytać lub zmieniać ktoś inny niż jego właściciel.\r\n"
                           "Plik zawiera hasło konta bazy danych: nadaj mu prawa tylko dla właściciela "
                           "(chmod 600).")
                .arg(m_fileName));
    if (!f.open(QIODevice::ReadOnly))
        throw EConnectionSettingsError(
            QStringLiteral("Nie można odczytać pliku ustawień połączeń \"%1\".").arg(m_fileName));
    m_text = QString::fromUtf8(f.readAll());
    m_loaded = true;
}

QStringList TConnectionSettingsFile::Sections()
{
    load();
    TMemIniFile ini;
    ini.SetText(m_text);
    return ini.ReadSections();
}

QStringList TConnectionSettingsFile::Params(const QString &Section)
{
    load();
    TMemIniFile ini;
    ini.SetText(m_text);
    QStringList params;
    for (const QString &name : ini.ReadSection(Section))
        params << name + u'=' + ini.ReadString(Section, name, QString());
    return params;
}

bool TConnectionSettingsFile::ReadAccount(const QString &Section, QString &User, QString &Password)
{
    load();
    TMemIniFile ini;
    ini.SetText(m_text);
    // Both outputs are overwritten even when the result is false.
    User = ini.ReadString(Section, QStringLiteral("User_Name"), QString());
    Password = ini.ReadString(Section, QStringLiteral("Password"), QString());
    return !User.isEmpty();
}
