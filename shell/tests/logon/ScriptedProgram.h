#pragma once
// The real program run by a test as a user would start it: a station whose
// connection files name the test's database, an offscreen screen of a given
// size, and a start-up script that logs on and says what to do.

#include "OwnerOnlyFile.h"

#include <QDir>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

struct ProgramOutput {
    QString out, err;
    int exitCode = -1;   // -1 where the program did not start or end normally
};

// Writes the station's connection files under home (station parameters as
// "name=value" lines) and an offscreen screen of the size and dots per inch
// given; answers the screen's file.
inline QString PrepareStation(const QString &home, const QStringList &stationParams, QSize size, int dpi)
{
    const QDir dir(home);
    const QString config = dir.filePath(QStringLiteral("config/tarnik"));
    WriteOwnerOnly(config + QStringLiteral("/dbxconnections.ini"), QStringLiteral("[Demo]\n") + stationParams.join(u'\n') + u'\n');
    WriteOwnerOnly(config + QStringLiteral("/station.ini"),
                   QStringLiteral("[HKEY_CURRENT_USER\\Software\\tarnik\\DBCONNECT\\BDEINI]\nDATABASE NAME=Demo\n"));
    const QString screen = dir.filePath(QStringLiteral("screen.json"));
    WriteOwnerOnly(screen, QStringLiteral("{\"screens\": [{\"name\": \"maly\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                          "\"height\": %2, \"logicalDpi\": %3}]}")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(dpi));
    return screen;
}

// Runs the program on the station under home with the start-up script,
// offscreen on the screen's file; a program still running after timeoutMs
// is killed. The program is the build's unless another copy is named.
inline ProgramOutput RunScriptedProgram(const QString &home, const QString &screen, const QString &script, int timeoutMs,
                                        const QString &programFile = QStringLiteral(TARNIK_PROGRAM))
{
    const QDir dir(home);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screen);
    env.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("TARNIK_SCRIPT"), script);
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home);
    program.start(programFile, {QStringLiteral("-linux")});
    ProgramOutput result;
    if (!program.waitForStarted(10000))
        return result;
    if (!program.waitForFinished(timeoutMs))
        program.kill();
    result.out = QString::fromUtf8(program.readAllStandardOutput());
    result.err = QString::fromUtf8(program.readAllStandardError());
    if (program.exitStatus() == QProcess::NormalExit)
        result.exitCode = program.exitCode();
    return result;
}
