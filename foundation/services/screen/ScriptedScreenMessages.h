#pragma once
// The scripted form of the messages and questions: records "Question:text",
// "Message:text", "MessageBox<kind>:text|second" and the like; questions take
// the script's Answers, message boxes its Buttons.

#include "services/screen/ScreenMessages.h"
#include "services/screen/ScreenScript.h"

class TScriptedScreenMessages : public IScreenMessages {
public:
    explicit TScriptedScreenMessages(TScreenScript &Script) : m_script(Script) {}

    void ShowGreeting(const QString &UserName) override;
    bool Ask(const QString &Question, bool DefaultYes) override;
    void ShowMessage(const QString &Text) override;
    void ShowInfoOnlineHelp(const QString &Text, const QString &HelpTopic, int DialogType) override;
    void ShowErrorHelp(const QString &Text, const QString &HelpKey) override;
    void ShowInfoHelp(const QString &Text, const QString &HelpKey) override;
    void ShowWarningHelp(const QString &Text, const QString &HelpKey) override;
    int ShowSystemError(const QString &Text, int ErrorCode, int Kind) override;
    int ShowMessageKind(const QString &Text, const QString &Second, int Kind) override;
    int ShowMessageFlags(const QString &Text, const QString &Second, int Flags) override;
    void ShowMessageHTML(const QString &Caption, const QString &Html) override;

private:
    TScreenScript &m_script;
};
