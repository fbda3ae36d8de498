#pragma once
// The screen-application service: message boxes and questions. The GUI
// framework installs its object at start-up; until then the slot is empty and
// ScreenWarning/ScreenQuestion below answer without a window.

#include <QString>
#include <memory>

class TDataSet;
class Exception;

class IDBScreenApplication {
public:
    virtual ~IDBScreenApplication() = default;
    // Yes/No box with the question icon; true when the user chose Yes.
    virtual bool Question(const QString &Text, bool DefaultYes) = 0;
    // Box with the warning icon (or the help-bound dialog with a context).
    virtual void Warning(const QString &Text, const QString &HelpContext) = 0;
    // Box with the stop icon.
    virtual void ErrorMessage(const QString &Text, const QString &HelpContext) = 0;
    // The error-report window: the error's message (the given text when it
    // has none) and the text; the user may send a report from it. Error may
    // be nil.
    virtual void ShowError(const QString &Text, const Exception *Error) = 0;
    // Text and Detail joined by a line break; Kind 0 information, 1 Yes/No,
    // 2 Yes/No/Cancel, 3 and 6 error Retry/Cancel, 4 error, 5 error Yes/No,
    // 7 warning. Answers the button's identifier.
    virtual int MessageBox(const QString &Text, const QString &Detail, int Kind) = 0;
    virtual void ShowMessageText(const QString &Text) = 0;
    // One-line input with the value offered; true and the edited value when confirmed.
    virtual bool InputQuery(const QString &Caption, const QString &Prompt, QString &Value) = 0;
    // The editable choice over a dataset; true when a row was chosen, the
    // dataset then standing on it.
    virtual bool ExecuteDBChoiceEditable(const QString &Title, TDataSet *DataSet) = 0;
};

// Button identifiers of MessageBox.
enum : int { idOK = 1, idCancel = 2, idAbort = 3, idRetry = 4, idIgnore = 5, idYes = 6, idNo = 7 };
// Message box kinds of MessageBox.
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

IDBScreenApplication *ScreenApplication();
void SetScreenApplication(std::shared_ptr<IDBScreenApplication> screen);

// Through the installed service; without one the text goes to the program's
// log and the question takes its preselected answer.
void ScreenWarning(const QString &Text);
bool ScreenQuestion(const QString &Text, bool DefaultYes);
int ScreenMessageBox(const QString &Text, const QString &Detail, int Kind);
