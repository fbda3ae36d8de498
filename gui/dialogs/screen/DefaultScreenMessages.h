#pragma once
// The default form of the messages and questions: the framework's message
// window (TMessageForm) with the kind's icon and buttons under the program's
// title; the help-bound messages add "&Help" (and "Wyślij" for errors, which
// sends an error report). Main thread only.

#include "services/screen/ScreenMessages.h"

class TDefaultScreenMessages : public IScreenMessages {
public:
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

    // The caption of message boxes: the program's title.
    static QString MessageCaption();
    // Two texts joined by a line break, either alone when the other is empty.
    static QString JoinTexts(const QString &Text, const QString &Second);

private:
    void helpDialog(const QString &Text, const QString &HelpKey, int Icon, bool WithSend);
};
