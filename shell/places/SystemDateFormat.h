#pragma once
// The start-up's check of the desktop's short date format. The program
// itself writes and reads dates in its own fixed format (core/Locale.h and
// the "yyyy-MM-dd" of its date editors); the desktop's format is the one of
// Qt's system locale (LC_ALL, LC_TIME or LANG), which the desktop's own
// dialogs and other programs of the station show. When it differs from the
// required one the user is warned once at start-up and the start goes on.

#include <QString>
#include <functional>

inline const QString RequiredShortDateFormat = QStringLiteral("yyyy-MM-dd");

// The desktop's short date format; by default Qt's system locale's, tests
// put their own here.
std::function<QString()> &SystemShortDateFormatSource();

// The warning, naming the program by its title.
QString SystemDateFormatWarningText(const QString &Title);

// Shows the warning through the screen service when Format is not the
// required one; true when it warned.
bool WarnAboutSystemDateFormat(const QString &Format);
