#pragma once
// The program's command-line switches: "-" followed by the switch's name,
// compared in lower case ("-DEBUG" is the switch "debug"; "/debug" and
// "debug" are not switches).

#include <QString>
#include <QStringList>

// The switches the program asks for.
inline const QString SwitchLinux = QStringLiteral("linux");
inline const QString SwitchDebug = QStringLiteral("debug");
inline const QString SwitchLocalExe = QStringLiteral("localexe");
inline const QString SwitchLocalPrint = QStringLiteral("localprint");
inline const QString SwitchStartKontrah = QStringLiteral("StartKontrah");
inline const QString SwitchStartTowar = QStringLiteral("StartTowar");

// The position of the first parameter that is the switch Name (1 for the
// first parameter after the program's name); 0 when there is none.
int FindSwitch(const QString &Name, const QStringList &Arguments);
// FindSwitch over the running program's arguments.
int FindSwitch(const QString &Name);
