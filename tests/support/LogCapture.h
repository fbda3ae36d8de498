#pragma once
// Collects the Qt log messages of a scope ("category: text" each) instead
// of printing them, and puts the previous handler back at its end.

#include <QLoggingCategory>
#include <QStringList>

class LogCapture {
public:
    LogCapture() : m_previous(qInstallMessageHandler(&LogCapture::handle)) { current() = this; }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // The messages logged so far on the category, texts only.
    QStringList On(const char *category) const
    {
        QStringList texts;
        for (const QString &m : Messages)
            if (m.startsWith(QLatin1String(category) + QStringLiteral(": ")))
                texts << m.mid(qsizetype(qstrlen(category)) + 2);
        return texts;
    }

    QStringList Messages;

private:
    static LogCapture *&current()
    {
        static LogCapture *capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &text)
    {
        if (LogCapture *c = current())
            c->Messages << QString::fromUtf8(context.category ? context.category : "default") + QStringLiteral(": ") +
                    text;
    }

    QtMessageHandler m_previous;
};
