#pragma once
// IScreenMessages: the screen service's messages and questions: message
// boxes of a kind or of flags, Yes/No questions, the help-bound messages,
// the greeting and a message written in HTML. Its default form shows the
// framework's message windows; the scripted one (ScriptedScreenMessages.h)
// records each call for tests.

#include <QString>

// Button identifiers the message boxes answer.
enum : int { idOK = 1, idCancel = 2, idAbort = 3, idRetry = 4, idIgnore = 5, idYes = 6, idNo = 7 };
// Message kinds of ShowMessageKind.
enum : int {
    mbkInformation = 0,
    mbkQuestion = 1,
    mbkQuestionCancel = 2,
    mbkErrorRetry = 3,
    mbkError = 4,
    mbkErrorYesNo = 5,
    mbkErrorRetry2 = 6,
    mbkWarning = 7
};
// Message-box flags of ShowMessageFlags: buttons, icon and default button added together.
enum TMessageBoxFlag : int {
    mbfOK = 0,
    mbfOKCancel = 1,
    mbfAbortRetryIgnore = 2,
    mbfYesNoCancel = 3,
    mbfYesNo = 4,
    mbfRetryCancel = 5,
    mbfIconError = 16,
    mbfIconQuestion = 32,
    mbfIconWarning = 48,
    mbfIconInformation = 64,
    mbfDefButton2 = 256,
    mbfDefButton3 = 512,
    mbfButtonsMask = 15,
    mbfIconMask = 240
};
// The flags of a message kind (its low 7 bits): 0 information (64), 1 Yes/No
// question (36), 2 Yes/No/Cancel question (35), 3 and 6 Retry/Cancel error
// (21), 4 error (16), 5 Yes/No error (20), 7 warning (48); others 0.
int MessageKindFlags(int Kind);
// Dialog types of the help-bound message dialogs.
enum TMsgDlgType : int { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

class IScreenMessages {
public:
    virtual ~IScreenMessages() = default;

    virtual void ShowGreeting(const QString &UserName) = 0;
    // Yes/No with the question icon; No is the default button unless DefaultYes.
    virtual bool Ask(const QString &Question, bool DefaultYes) = 0;
    virtual void ShowMessage(const QString &Text) = 0;
    // A dialog of the type with "OK" and "Pomoc online" (which opens the topic's help page).
    virtual void ShowInfoOnlineHelp(const QString &Text, const QString &HelpTopic, int DialogType) = 0;
    // Without a help key: a box of kind 4, 0 or 7; with one a dialog with help
    // (and for errors "Wyślij", which sends an error report).
    virtual void ShowErrorHelp(const QString &Text, const QString &HelpKey) = 0;
    virtual void ShowInfoHelp(const QString &Text, const QString &HelpKey) = 0;
    virtual void ShowWarningHelp(const QString &Text, const QString &HelpKey) = 0;
    // ShowMessageKind with the system's text for the error code as the second text.
    virtual int ShowSystemError(const QString &Text, int ErrorCode, int Kind) = 0;
    // The two texts joined by a line break (either alone when the other is
    // empty) in a box of the kind; answers the button (idOK...).
    virtual int ShowMessageKind(const QString &Text, const QString &Second, int Kind) = 0;
    virtual int ShowMessageFlags(const QString &Text, const QString &Second, int Flags) = 0;
    // A message written in HTML; nothing outside the text is loaded.
    virtual void ShowMessageHTML(const QString &Caption, const QString &Html) = 0;

    // The names the foundation's code uses for some of the above.
    int MessageKindFlags(int Kind) const { return ::MessageKindFlags(Kind); }
    bool Question(const QString &Text, bool DefaultYes) { return Ask(Text, DefaultYes); }
    void Warning(const QString &Text, const QString &HelpContext) { ShowWarningHelp(Text, HelpContext); }
    void ErrorMessage(const QString &Text, const QString &HelpContext) { ShowErrorHelp(Text, HelpContext); }
    int MessageBox(const QString &Text, const QString &Detail, int Kind) { return ShowMessageKind(Text, Detail, Kind); }
    void ShowMessageText(const QString &Text) { ShowMessage(Text); }
};
