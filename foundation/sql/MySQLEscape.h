#pragma once
// The text of a MySQL string literal, without its quotes: NUL, LF, CR,
// Ctrl+Z, both quotes and the backslash get their backslash forms. It agrees
// with the connection's own escaping for a connection in cp1250.

#include <QString>

QString EscapeMySQLString(const QString &text);
