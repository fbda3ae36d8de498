#pragma once
// Text files that the dialogs open and save: read as UTF-8 when they are
// valid UTF-8 (a byte-order mark is dropped), else as Windows-1250, the code
// page of older files; written as UTF-8 through a temporary file, so a failed
// write leaves the old file whole.

#include <QString>
#include <QStringList>

// False (and an empty text) when the file cannot be read.
bool ReadTextFile(const QString &fileName, QString &text);
bool WriteTextFile(const QString &fileName, const QString &text);
// The lines of a text, whatever its line breaks (a final one ends the last line).
QStringList TextLines(const QString &text);
