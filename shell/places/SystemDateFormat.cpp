#include "places/SystemDateFormat.h"

#include "core/Locale.h"
#include "services/ApplicationSupport.h"
#include "services/ScreenApplication.h"

std::function<QString()> &SystemShortDateFormatSource()
{
    // The settings write the month of a date as "mm"; a short date holds no
    // minutes, so every "m" is Qt's "M".
    static std::function<QString()> source = [] { return QString(FormatSettings().ShortDateFormat).replace(u'm', u'M'); };
    return source;
}

QString SystemDateFormatWarningText(const QString &Title)
{
    return QStringLiteral("W systemie ustawiony jest inny format daty niż wymagany przez %1!\r"
                          "Aplikacja wymaga formatu daty: rrrr-MM-dd")
        .arg(Title);
}

bool WarnAboutSystemDateFormat(const QString &Format)
{
    if (Format == RequiredShortDateFormat)
        return false;
    IApplicationSupport *support = ApplicationSupport();
    ScreenMessageBox(SystemDateFormatWarningText(support ? support->GetTitle() : QString()), QString(), mbkWarning);
    return true;
}
