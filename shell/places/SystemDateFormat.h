#pragma once
// The start-up's check of the short date format the program converts dates
// with. That format is the program's own (the fixed Polish settings of
// core/Locale.h, which every routine formats and reads dates with), not the
// desktop's locale, so an ordinary Polish desktop ("d.MM.yyyy") does not
// change it and is not warned about. When it differs from the required one
// the user is warned once at start-up and the start goes on.

#include <QString>
#include <functional>

inline const QString RequiredShortDateFormat = QStringLiteral("yyyy-MM-dd");

// The short date format in Qt's pattern letters; by default the program's
// format settings' one, tests put their own here.
std::function<QString()> &SystemShortDateFormatSource();

// The warning, naming the program by its title.
QString SystemDateFormatWarningText(const QString &Title);

// Shows the warning through the screen service when Format is not the
// required one; true when it warned.
bool WarnAboutSystemDateFormat(const QString &Format);
