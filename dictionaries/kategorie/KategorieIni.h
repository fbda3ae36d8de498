#pragma once
// Category names kept per station in the INI file "Ulvo_DICT.INI" beside
// the program file: one section per kind of record ("Kontrahent",
// "Towary"), the names under the keys "0", "1", ... A record holds its
// ticked names as a text, each followed by ";" ("A;B;").

#include <QString>
#include <QStringList>

inline const QString KategorieIniFileName = QStringLiteral("Ulvo_DICT.INI");

// The file: "Ulvo_DICT.INI" in the program's folder, unless a test or the
// station points elsewhere (an empty text goes back to the default).
QString KategorieIniPath();
void SetKategorieIniPath(const QString &path);

// The names of the section (an absent key gives an empty name; a missing
// file or section an empty list).
QStringList LoadKategorieIni(const QString &section);
// The section's content replaced by the list, the i-th name under key i.
// Raises when the file cannot be written.
void SaveKategorieIni(const QString &section, const QStringList &names);

// The parts of a record's text (split at ";", empty parts left out).
QStringList SplitKategorieText(const QString &text);
// The names, each followed by ";".
QString JoinKategorieText(const QStringList &names);
// Whether the list holds the name, letter case aside.
bool KategorieListHas(const QStringList &names, const QString &name);
