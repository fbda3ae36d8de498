#pragma once

#include <QString>

// The alphabetical index group of a name (passed upper-cased): "A" for A and
// Ą, "E-F" for E, F and Ę, "L" for L and Ł and so on; " " for an empty text,
// "" for a first character of no group (V, Ó, digits, punctuation).
QString NameIndexGroup(const QString &Text);
