#pragma once
// The layout of a statement for display: the clauses of a SELECT on their own
// lines, long WHERE conditions broken before AND, lines cut to a width.

#include <QString>

// Lines end with CR LF. A text without a SELECT that starts a statement comes
// back unchanged; text before the SELECT stays on its own lines above it.
QString FormatSQLText(const QString &text, int dialect, int width);
