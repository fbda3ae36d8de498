#pragma once
// A day of the rate tables as the currency modules take it.

#include "core/DateTime.h"

#include <QDate>

inline TDateTime CurrencyDay(int y, int m, int d) { return QDateToDateTime(QDate(y, m, d)); }
