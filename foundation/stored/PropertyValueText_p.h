#pragma once
// The plain text of a number, currency, text or variant property, the same in
// the ini settings texts and the XML object texts (each format escapes it in
// its own way).

#include "core/PropertyInfo.h"

#include <QString>

// Int64 as decimal text; float, single, date-time and currency as dot-decimal
// text; a variant as its tagged text; a text as it is.
QString ScalarPropertyText(const QObject *obj, const TPropInfo &info);
