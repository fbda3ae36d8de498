#pragma once
// The exception family of the program. Messages are the system's own Polish
// texts; what() gives them in UTF-8 for logs and test output.

#include <QString>
#include <QByteArray>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &Message() const noexcept { return m_message; }
    void SetMessage(const QString &message)
    {
        m_message = message;
        m_utf8 = message.toUtf8();
    }
    const char *what() const noexcept override { return m_utf8.constData(); }
    // Name of the exception class, as shown in error reports.
    virtual QString ClassName() const { return QStringLiteral("Exception"); }

private:
    QString m_message;
    QByteArray m_utf8;
};

#define TARNIK_EXCEPTION(Name, Base)                                                                                   \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        using Base::Base;                                                                                              \
        QString ClassName() const override { return QStringLiteral(#Name); }                                           \
    };

TARNIK_EXCEPTION(EConvertError, Exception)
TARNIK_EXCEPTION(EVariantError, Exception)
TARNIK_EXCEPTION(EVariantTypeCastError, EVariantError)
TARNIK_EXCEPTION(EVariantBoundsError, EVariantError)
TARNIK_EXCEPTION(EVariantOverflowError, EVariantError)
TARNIK_EXCEPTION(EListError, Exception)
TARNIK_EXCEPTION(EDatabaseError, Exception)
TARNIK_EXCEPTION(EIntOverflow, Exception)
TARNIK_EXCEPTION(EZeroDivide, Exception)
TARNIK_EXCEPTION(EAssertionFailed, Exception)

// The silent exception: aborts an operation without a message to the user.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operacja przerwana")) {}
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EAbort"); }
};

// Raises the silent exception.
[[noreturn]] inline void Abort() { throw EAbort(); }
