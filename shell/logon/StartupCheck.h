#pragma once
// The check of the chosen connection before the logon: the connections file
// must be safe and readable and hold the chosen connection, that connection
// must name its server, and the server must take the program's database
// account. Each failure shows one message in Polish that names the cause and
// what to do, and the start stops: the program never falls back to another
// server or asks for a login it cannot check.

#include <QString>

// The message of a connections file that cannot be used: the file, why, and
// what to do.
QString ConnectionsFileProblemText(const QString &FileName, const QString &Reason);

// Checks the named connection of the connections file; true when the logon
// may go on, otherwise its message was shown.
bool CheckStartupConnection(const QString &ConnectionName);
