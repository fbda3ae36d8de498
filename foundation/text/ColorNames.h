#pragma once
// Names of colours as the settings show them. A colour is a Windows colour
// number: 0x00BBGGRR, or a system colour 0xFF0000nn, -1 for none.

#include <QString>

// "nieokreślony" for -1; the standard colour's identifier without its "cl"
// ("Red"); else "Kolor zdefin.:$" and the number as eight hexadecimal digits.
QString ColorDisplayName(int color);
// The identifier of a standard colour ("clRed"), empty when it has none.
QString ColorIdentifier(int color);
