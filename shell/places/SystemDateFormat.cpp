#include "places/SystemDateFormat.h"

#include "services/ApplicationSupport.h"
#include "services/ScreenApplication.h"

#include <QLocale>

std::function<QString()> &SystemShortDateFormatSource()
{
    static std::function<QString()> source = [] { return QLocale::system().dateFormat(QLocale::ShortFormat); };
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
    if (TScreenApplication *screen = ScreenApplication()) {
        IApplicationSupport *support = ApplicationSupport();
        screen->Messages().ShowMessageKind(SystemDateFormatWarningText(support ? support->GetTitle() : QString()),
                                           QString(), mbkWarning);
    }
    return true;
}
