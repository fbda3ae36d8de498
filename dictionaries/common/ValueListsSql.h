#pragma once
// Small server helpers of the value lists: texts quoted by the escaping of
// the work object's connection (the escaping routine of the program when
// there is none), one value read, a statement run.

#include "core/Variant.h"

#include <QString>

// The text escaped for MySQL and enclosed in single quotes.
QString SqlText(const QString &text);
// The text escaped for a LIKE pattern between single quotes: the server's
// escaping, with "%" and "_" (and the escape character) taken literally.
QString SqlLikeText(const QString &text);
// The first column of the first row; Null when there is no row.
Variant SqlValue(const QString &sql);
// Runs a statement on the work object's connection; the rows affected.
int64_t SqlExec(const QString &sql);
