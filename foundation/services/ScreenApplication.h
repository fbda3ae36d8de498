#pragma once
// The screen-application service: every message box, question, error report,
// small value dialog, file dialog, text view, the busy window and timers go
// through the one object installed here, so that code without windows can
// talk to the user. The window framework installs its object at start-up;
// tests install the scripted one (services/ScriptedScreenApplication.h).
// Until one is installed the slot is empty and ScreenWarning, ScreenQuestion
// and ScreenMessageBox below answer without a window.

#include "core/DateTime.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>

class Exception;
class ITimer;
class QMenu;
class QObject;
class QPixmap;
class QWidget;
class TDataSet;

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
    mbfButtonsMask = 15,
    mbfIconMask = 240
};
// The flags of a message kind (its low 7 bits): 0 information (64), 1 Yes/No
// question (36), 2 Yes/No/Cancel question (35), 3 and 6 Retry/Cancel error
// (21), 4 error (16), 5 Yes/No error (20), 7 warning (48); others 0.
int MessageKindFlags(int Kind);
// Dialog types of the help-bound message dialogs.
enum TMsgDlgType : int { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };
// Show modes of RunAndWait.
enum : int { swNormal = 0, swMinimized = 1, swMaximized = 2, swHidden = 3 };
// The busy animation shown when none is asked for.
constexpr int BusyAnimationNone = 12;

class IDBScreenApplication {
public:
    virtual ~IDBScreenApplication() = default;

    // --- Controls and the error context
    virtual QWidget *GetActiveControl() = 0;
    // A point of the active control's client area on the screen (unchanged without one).
    virtual QPoint ActiveControlToScreen(const QPoint &Point) = 0;
    // The process (kept when not empty) and the module named by ShowError.
    virtual void SetErrorContext(const QString &Process, QObject *Module) = 0;
    virtual void ClearErrorContext() = 0;

    // --- Errors
    virtual void ShowException(const std::exception &Error) = 0;
    // "<text>\r\nKomponent: "<name>"\r\n" with a component, then ShowError.
    virtual void ShowComponentError(const QString &Text, QObject *Component) = 0;
    // The error report: module and process lines, the error's message (of the
    // error being handled when none is given; the text when it has none), the
    // text, ended with "."; the user may send a report from it.
    virtual void ShowError(const QString &Text, const Exception *Error) = 0;
    // The standard box for the error being handled (call inside a catch block).
    virtual void ShowCurrentException() = 0;

    // --- The program
    virtual QObject *GetApplication() = 0;
    virtual void ProcessMessages() = 0;
    // The first form, else the first data module, named so (ignoring case).
    virtual QObject *FindComponentByName(const QString &Name) = 0;

    // --- Messages and questions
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
    virtual void ShowStrings(const QString &Caption, const QStringList &Lines) = 0;
    virtual void ShowText(const QString &Caption, const QString &Text) = 0;
    // Kind "TXT" plain, "SQL", "HTML" and "PAS" with highlighting.
    virtual void ShowTextAs(const QString &Caption, const QString &Text, const QString &Kind) = 0;
    int MessageKindFlags(int Kind) const { return ::MessageKindFlags(Kind); }
    // ShowMessageKind with the system's text for the error code as the second text.
    virtual int ShowSystemError(const QString &Text, int ErrorCode, int Kind) = 0;
    // The two texts joined by a line break (either alone when the other is
    // empty) in a box of the kind; answers the button (idOK...).
    virtual int ShowMessageKind(const QString &Text, const QString &Second, int Kind) = 0;
    virtual int ShowMessageFlags(const QString &Text, const QString &Second, int Flags) = 0;

    // --- Value dialogs: true only on OK; on Cancel the value stays as it was
    // (the month-and-year choices set it to the initial date first).
    virtual bool ExecuteEditDate(const QString &Caption, TDateTime &Date) = 0;
    virtual bool ExecuteEditMonth(int &Month, const QString &Caption) = 0;
    virtual bool ChooseMonthYear(TDateTime &Date, const QString &Caption, TDateTime Initial) = 0;
    virtual bool ChooseYear(TDateTime &Date, const QString &Caption, TDateTime Initial) = 0;
    virtual bool ExecuteEditInteger(int &Value, const QString &Caption, const QString &Hint) = 0;
    virtual bool ExecuteEditString(QString &Value, const QString &Caption, bool Masked) = 0;
    virtual bool ExecuteEditMemo(QString &Text, const QString &Caption) = 0;
    virtual bool ExecuteEditFloat(double &Value, const QString &Caption) = 0;
    // Suggestions as comma text.
    virtual bool ExecuteEditComboBox(const QString &Caption, QString &Text, const QString &Suggestions) = 0;
    // False at once without a list.
    virtual bool ExecuteEditStrings(QStringList *List, const QString &Caption) = 0;
    // Text of name=value lines; flags as the value-list dialog takes them.
    virtual bool ExecuteEditValueList(QString &Text, int FixedCols, const QString &Caption, int ButtonFlags,
                                      const QString &TitleCaptions, int KeyFlags) = 0;
    // The standard input box: Text becomes the entered text, or Default when cancelled.
    virtual void InputBox(const QString &Caption, const QString &Prompt, QString &Text, const QString &Default) = 0;
    // One-line input with the value offered; true and the edited value when confirmed.
    virtual bool InputQuery(const QString &Caption, const QString &Prompt, QString &Value) = 0;
    // An empty name proposes "Nowy." and the extension.
    virtual bool SaveFileDialog(QString &FileName, const QString &DefaultExt, const QString &Filter) = 0;
    virtual bool OpenFileDialog(QString &FileName, const QString &DefaultExt, const QString &Filter) = 0;
    // One option of the list (the given index selected, the first when it is
    // outside the list): the chosen index, or -1 on Cancel; Index takes it too.
    virtual int ExecuteRadioChoiceList(const QString &Caption, const QStringList &List, int &Index) = 0;
    // The same over the lines of a text.
    virtual int ExecuteRadioChoice(const QString &Caption, const QString &Options, int &Index) = 0;
    // The values of name=value lines are offered; the chosen line's index and
    // its name in Name, or -1 and "-1" on Cancel.
    virtual int ExecuteRadioChoiceName(const QString &Caption, const QString &NameValues, QString &Name) = 0;
    // A report of the tree of entries of a pop-up menu (a report's tag is its
    // action's data): true and the tag on OK; false without a menu or on Cancel.
    virtual bool ChoosePrintReport(int &Tag, QMenu *Menu, const QPixmap *Picture, const QString &Caption) = 0;
    // The same over "caption=image" lines (or ";"-separated entries),
    // numbered from 0; false for an empty text.
    virtual bool ChoosePrintReportFromText(int &Number, const QString &Entries, const QPixmap *Picture,
                                           const QString &Caption) = 0;
    // Entries of EntriesText (split at EntriesSeparator) ticked by the user;
    // on OK Ticked becomes the ticked entries joined by Separator. ShowAll
    // shows "&Wszystkie kategorie", ShowAdd the panel that adds entries.
    virtual bool ExecuteCheckList(QString &Ticked, const QString &EntriesText, const QString &Separator,
                                  bool ShowAll, bool ShowAdd, const QString &Caption,
                                  const QString &EntriesSeparator) = 0;
    // A message written in HTML; nothing outside the text is loaded.
    virtual void ShowMessageHTML(const QString &Caption, const QString &Html) = 0;
    // Makes the SQL monitor window once (nothing shows it).
    virtual void ShowSQLMonitor() = 0;
    // The editable choice over a dataset; true when a row was chosen, the
    // dataset then standing on it.
    virtual bool ExecuteDBChoiceEditable(const QString &Title, TDataSet *DataSet) = 0;

    // --- Programs and the screen
    // Starts the program (its arguments split as a command line splits them,
    // never through a shell) and waits, letting events run; its exit code,
    // -1 when it does not start.
    virtual int RunAndWait(const QString &File, const QString &Parameters, int ShowMode, const QString &Folder) = 0;
    // Opens the file (or an address with a scheme: "https:", "mailto:",
    // "tel:") with the desktop's program for it; true when started.
    virtual bool ShellOpen(const QString &File, const QString &Parameters, const QString &Folder) = 0;
    // Saves a JPEG of the screen (or of the region when all of its sizes are
    // above 0) and answers its name; see the implementation for the folder.
    virtual bool SaveScreenshot(const QString &FileName, QString &SavedName, int Height, int Width, int Top, int Left,
                                bool AskOpen) = 0;

    // --- The busy window; each does nothing (or answers false, or
    // BusyAnimationNone) while the window is not shown.
    virtual void ShowBusy() = 0;
    virtual void ShowBusyProgress(int AnimationKind, const QString &Title) = 0;
    virtual void ShowBusyTitle(const QString &Title) = 0;
    virtual void CloseBusy() = 0;
    virtual void SetBusyRange(int Minimum, int Maximum, int Step) = 0;
    virtual void SetBusyText(const QString &Text) = 0;
    virtual void BusyStep(int Delta, const QString &Text) = 0;
    virtual void SetBusyPosition(int Position, const QString &Text) = 0;
    virtual void SetBusyCaption(const QString &Text) = 0;
    virtual void SetBusyTextIfShown(const QString &Text) = 0;
    virtual bool IsBusyAnimating() = 0;
    virtual void SetBusyAnimating(bool Value) = 0;
    virtual int GetBusyAnimation() = 0;
    virtual void SetBusyAnimation(int Kind) = 0;
    virtual bool GetBusyProgressVisible() = 0;
    virtual void SetBusyProgressVisible(bool Value) = 0;
    virtual void SetBusyCancelAllowed(bool Value) = 0;
    virtual bool GetBusyCancelAllowed() = 0;
    virtual void SetBusyCancelled(bool Value) = 0;
    virtual bool GetBusyCancelled() = 0;

    // --- Station settings and timers
    // "Software\", the company folder and "\" when one is set, then the
    // program's title (or its file name without extension).
    virtual QString GetRegistryKey() = 0;
    // The installed hook's name, else the program file's name with ".ini", no folder.
    virtual QString GetIniFileName() = 0;
    // A new timer, freed with its last reference.
    virtual std::shared_ptr<ITimer> CreateTimer() = 0;

    // --- The names the foundation's code uses for some of the above.
    bool Question(const QString &Text, bool DefaultYes) { return Ask(Text, DefaultYes); }
    void Warning(const QString &Text, const QString &HelpContext) { ShowWarningHelp(Text, HelpContext); }
    void ErrorMessage(const QString &Text, const QString &HelpContext) { ShowErrorHelp(Text, HelpContext); }
    int MessageBox(const QString &Text, const QString &Detail, int Kind) { return ShowMessageKind(Text, Detail, Kind); }
    void ShowMessageText(const QString &Text) { ShowMessage(Text); }
};

// The message of an error (a platform error's own text, else what()), and of
// the error being handled (empty outside a catch block).
QString ExceptionMessage(const std::exception &Error);
QString CurrentExceptionMessage();

IDBScreenApplication *ScreenApplication();
void SetScreenApplication(std::shared_ptr<IDBScreenApplication> screen);

// Through the installed service; without one the text goes to the program's
// log and the question takes its preselected answer.
void ScreenWarning(const QString &Text);
bool ScreenQuestion(const QString &Text, bool DefaultYes);
int ScreenMessageBox(const QString &Text, const QString &Detail, int Kind);
