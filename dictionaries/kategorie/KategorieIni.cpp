/*
 * Reads and writes lists of names as numbered keys in an INI section, and converts lists to and
 * from ";" text. Load and save both resolve the file through one process-wide path override, which
 * an empty text switches off.
 */
#include "dictionaries/kategorie/KategorieIni.h"

#include "core/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {

QString &overridePath()
{
    static QString path;
    return path;
}

}   // namespace

QString KategorieIniPath()
{
    if (!overridePath().isEmpty())
        return overridePath();
    return QDir(QCoreApplication::applicationDirPath()).filePath(KategorieIniFileName);
}

void SetKategorieIniPath(const QString &path) { overridePath() = path; }

QStringList LoadKategorieIni(const QString &section)
{
    QSettings ini(KategorieIniPath(), QSettings::IniFormat);
    ini.beginGroup(section);
    // The number of keys bounds the index loop, so names come back in numeric order whatever order
    // childKeys gives.
    const int count = int(ini.childKeys().size());
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << ini.value(QString::number(i)).toString();
    return names;
}

void SaveKategorieIni(const QString &section, const QStringList &names)
{
    QSettings ini(KategorieIniPath(), QSettings::IniFormat);
    // Without this, saving one name over three would leave keys 1 and 2 behind, and loading would
    // count them.
    ini.remove(section);
    ini.beginGroup(section);
    for (int i = 0; i < names.size(); ++i)
        ini.setValue(QString::number(i), names.at(i));
    ini.endGroup();
    // Writes now, so that a failure shows in the status while it can still be raised.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw Exception(QStringLiteral("Nie można zapisać pliku %1").arg(KategorieIniPath()));
}

QStringList SplitKategorieText(const QString &text)
{
    QStringList parts;
    for (const QString &p : text.split(u';'))
        if (!p.isEmpty())
            parts << p;
    return parts;
}

QString JoinKategorieText(const QStringList &names)
{
    QString text;
    for (const QString &n : names)
        text += n + u';';
    return text;
}

bool KategorieListHas(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}
