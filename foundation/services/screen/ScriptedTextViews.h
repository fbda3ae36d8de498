/*
 * Declares the text views that only leave records in the script. Nothing is displayed and no reply
 * is taken from the script, so these calls do not shift the answers meant for other dialogs.
 */
#pragma once
// The scripted form of the text views: records "Strings:caption|lines",
// "TextAs<kind>:caption|text" and "SQLMonitor".

#include "services/screen/ScreenScript.h"
#include "services/screen/TextViews.h"

class TScriptedTextViews : public ITextViews {
public:
    // Keeps a reference, so the script must outlive this object.
    explicit TScriptedTextViews(TScreenScript &Script) : m_script(Script) {}

    void ShowStrings(const QString &Caption, const QStringList &Lines) override;
    void ShowText(const QString &Caption, const QString &Text) override;
    void ShowTextAs(const QString &Caption, const QString &Text, const QString &Kind) override;
    void ShowSQLMonitor() override { m_script.Calls.append(QStringLiteral("SQLMonitor")); }

private:
    TScreenScript &m_script;
};
