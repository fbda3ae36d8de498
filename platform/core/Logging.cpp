/*
 * Logs a swallowed error on a Qt logging category, taking the error from the exception being
 * handled instead of from a parameter.
 */
#include "core/Logging.h"

#include "core/Exceptions.h"

#include <exception>

namespace {

QString errorInFlight()
{
    const std::exception_ptr error = std::current_exception();
    if (!error)
        return QStringLiteral("brak błędu w obsłudze");
    // Rethrowing gives access to the type behind the exception_ptr. Exception comes first, so that
    // such an error keeps its class name in the text.
    try {
        std::rethrow_exception(error);
    } catch (const Exception &e) {
        return e.ClassName() + QStringLiteral(": ") + e.Message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("nieznany błąd");
    }
}

}   // namespace

void LogIgnoredError(const QLoggingCategory &category, const QString &context) noexcept
{
    // An exception that left this noexcept function would end the program.
    try {
        if (category.isWarningEnabled())
            QMessageLogger(nullptr, 0, nullptr, category.categoryName()).warning().noquote()
                << context + QStringLiteral(": ") + errorInFlight();
    } catch (...) {
        // Logging itself failed (no memory): nothing more can be done here.
    }
}
