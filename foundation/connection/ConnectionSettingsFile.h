#pragma once
// The station's connection settings file: an ini file with one section per
// database connection, whose values are the SQL connection's parameters
// (HostName, Port, Socket, Database, User_Name, Password). It holds the
// program's database account, so the program refuses a file that others than
// its owner may read or write: no password of the program lives in its code.

#include "core/Exceptions.h"

#include <QString>
#include <QStringList>

class EConnectionSettingsError : public Exception {
public:
    using Exception::Exception;
};

class TConnectionSettingsFile {
public:
    explicit TConnectionSettingsFile(QString FileName = DefaultFileName());

    // "dbxconnections.ini" in the program's configuration folder, beside the
    // drivers file.
    static QString DefaultFileName();
    const QString &FileName() const { return m_fileName; }

    // The connection names; none when the file does not exist.
    QStringList Sections();
    // The section's values as "name=value" lines; empty for an unknown one.
    QStringList Params(const QString &Section);
    // The database account of the section; false when it names no user.
    bool ReadAccount(const QString &Section, QString &User, QString &Password);

private:
    // Reads the file; raises EConnectionSettingsError when group or others
    // have any right to it or it cannot be read.
    void load();

    QString m_fileName;
    QString m_text;
    bool m_loaded = false;
};
