/*
 * Supplies the default application-support object and keeps two process-wide values, the version
 * text and the terminating flag. ApplicationSupport passes the registry a factory for that default
 * object. The two values live in function-local statics, and setting them does not go through the
 * service.
 */
#include "services/ApplicationSupport.h"
#include "core/Conversions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

// Both arguments are ignored; a subclass changes the answer by overriding the protected overload
// without parameters.
QString TApplicationSupportClass::GetVersionText(bool, const QString &) { return GetVersionText(); }

bool TApplicationSupportClass::IsDebuggerPresent()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine();
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toInt() != 0;
    }
    return false;
}

void TApplicationSupportClass::HaltProcess(int ExitCode)
{
    // _Exit runs no destructors or exit handlers and need not flush C streams, so buffered output
    // is written out first.
    std::fflush(nullptr);
    std::_Exit(ExitCode);
}

namespace {
QString &versionSlot()
{
    static QString v;
    return v;
}
}   // namespace

IApplicationSupport *ApplicationSupport()
{
    return Services::Get<IApplicationSupport>([] { return std::make_shared<TApplicationSupportClass>(); });
}

QString ProgramVersionText()
{
    // An empty text counts as not set: SetProgramVersionText with an empty string brings back the
    // text built below, which is put together anew at each call.
    if (!versionSlot().isEmpty())
        return versionSlot();
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return QCoreApplication::applicationVersion() + QStringLiteral(" wersja z dnia: ") +
        DateTimeToStr(QDateTimeToDateTime(exe.lastModified()));
}

void SetProgramVersionText(const QString &text) { versionSlot() = text; }

namespace {
bool &terminatedSlot()
{
    // Only a flag: setting it stops nothing by itself, code has to ask for it.
    static bool terminated = false;
    return terminated;
}
}   // namespace

bool ApplicationTerminated() { return terminatedSlot(); }

void SetApplicationTerminated(bool terminated) { terminatedSlot() = terminated; }
