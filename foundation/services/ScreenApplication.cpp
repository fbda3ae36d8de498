#include "services/ScreenApplication.h"

#include <QtGlobal>

namespace {
std::shared_ptr<IDBScreenApplication> &slot()
{
    static std::shared_ptr<IDBScreenApplication> s;
    return s;
}
}   // namespace

IDBScreenApplication *ScreenApplication() { return slot().get(); }

void SetScreenApplication(std::shared_ptr<IDBScreenApplication> screen) { slot() = std::move(screen); }

void ScreenWarning(const QString &Text)
{
    if (IDBScreenApplication *s = ScreenApplication())
        s->Warning(Text, QString());
    else
        qWarning("%s", qUtf8Printable(Text));
}

bool ScreenQuestion(const QString &Text, bool DefaultYes)
{
    if (IDBScreenApplication *s = ScreenApplication())
        return s->Question(Text, DefaultYes);
    qWarning("%s", qUtf8Printable(Text));
    return DefaultYes;
}

int ScreenMessageBox(const QString &Text, const QString &Detail, int Kind)
{
    if (IDBScreenApplication *s = ScreenApplication())
        return s->MessageBox(Text, Detail, Kind);
    qWarning("%s\n%s", qUtf8Printable(Text), qUtf8Printable(Detail));
    return Kind == mbkQuestion || Kind == mbkQuestionCancel || Kind == mbkErrorYesNo ? idYes : idOK;
}
