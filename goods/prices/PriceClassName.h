#pragma once
// The name of a price class (klasycen.nazwa) by its number, as the price
// list shows it beside a new price; empty for an unknown class or without a
// connection.

#include <QString>

QString PriceClassName(int Idn);
