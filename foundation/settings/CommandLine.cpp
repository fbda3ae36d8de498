/*
 * Finds a switch by scanning the arguments from index 1, past the program's name, which leaves 0
 * free to mean absent.
 */
#include "settings/CommandLine.h"

#include <QCoreApplication>

int FindSwitch(const QString &Name, const QStringList &Arguments)
{
    const QString wanted = u'-' + Name.toLower();
    for (qsizetype i = 1; i < Arguments.size(); ++i)
        if (Arguments[i].toLower() == wanted)
            return int(i);
    return 0;
}

int FindSwitch(const QString &Name)
{
    // Without an application object there are no arguments to read, so the switch counts as
    // absent.
    return QCoreApplication::instance() ? FindSwitch(Name, QCoreApplication::arguments()) : 0;
}
