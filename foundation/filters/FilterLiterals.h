#pragma once
// Texts typed by the user put into a dataset filter (the dataset expression
// language, db/Expression.h) only as literals: a quoted text with its quotes
// doubled, and a LIKE pattern whose typed part matches literally (the escape
// "\" and the wildcards "%" and "_" escaped). The SQL escaping of the
// connection is for the server and does not apply here.

#include <QString>

// 'text' with every ' doubled.
QString QuoteFilterLiteral(const QString &text);
// The text with "\", "%" and "_" escaped for LIKE (not yet quoted).
QString EscapeLikeLiteral(const QString &text);
// "<field> = 'value'" with the value quoted as above.
QString FilterEqualsCondition(const QString &field, const QString &value);
