#pragma once
// GUID keys of new records: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case, 38 characters.

#include <QString>

// A new random GUID in the braced form; the empty text when none can be made.
QString NewGUIDString();
// As NewGUIDString; with stripped, the 32 hexadecimal digits alone.
QString NewGUIDText(bool stripped);
