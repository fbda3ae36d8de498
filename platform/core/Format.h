#pragma once
// Format: "%" [index ":"] ["-"] [width] ["." precision]
// type, where index, width and precision may be "*" (taken from the next
// argument) and type is one of
//   d  integer, precision = least digits      u  integer read as unsigned
//   x  upper-case hexadecimal                  p  a pointer-sized hexadecimal
//   e  scientific, precision = digits (15)     f  fixed, precision = decimals (2)
//   g  general, precision = digits (15)        n  fixed with thousand separators (2)
//   m  money with the currency symbol          s  text, precision = most characters
// and "%%" gives "%". The arguments are variants: d u x p take the integer
// kinds and texts that read as integers; e f g n m take every numeric kind and
// texts that read as numbers; s takes every kind as its text (Empty and Null
// give the empty text). A missing argument, a kind the type cannot take or an
// unknown type raises EConvertError.

#include "core/Locale.h"
#include "core/Variant.h"

#include <QString>
#include <vector>

QString Format(const QString &format, const std::vector<Variant> &args, const TFormatSettings &fs = FormatSettings());
