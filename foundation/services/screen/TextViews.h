#pragma once
// ITextViews: the screen service's windows that show a text or lines to
// read (plain or highlighted as SQL, HTML or code) and the SQL monitor. Its
// default form shows the framework's text viewer; the scripted one
// (ScriptedTextViews.h) records each call for tests.

#include <QString>
#include <QStringList>

class ITextViews {
public:
    virtual ~ITextViews() = default;

    virtual void ShowStrings(const QString &Caption, const QStringList &Lines) = 0;
    virtual void ShowText(const QString &Caption, const QString &Text) = 0;
    // Kind "TXT" plain, "SQL", "HTML" and "PAS" with highlighting.
    virtual void ShowTextAs(const QString &Caption, const QString &Text, const QString &Kind) = 0;
    // Makes the SQL monitor window once (nothing shows it).
    virtual void ShowSQLMonitor() = 0;
};
