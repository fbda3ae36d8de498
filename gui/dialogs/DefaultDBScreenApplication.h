#pragma once
// TDefaultDBScreenApplication: the screen service of the program, over the
// framework's own windows: message boxes (TMessageForm) with the kind's icon
// and buttons, the error report, the value dialogs, the text viewer, the
// busy window, file dialogs, programs, screenshots and timers. Installed at
// start-up (InitGuiServices); main thread only.

#include "services/ScreenApplication.h"

#include <QPointer>
#include <functional>
#include <memory>

class TEShowSQLMonitor;
class TFCOMProgress;

class TDefaultDBScreenApplication : public IDBScreenApplication {
public:
    TDefaultDBScreenApplication();
    ~TDefaultDBScreenApplication() override;

    QWidget *GetActiveControl() override;
    QPoint ActiveControlToScreen(const QPoint &Point) override;
    void SetErrorContext(const QString &Process, QObject *Module) override;
    void ClearErrorContext() override;
    void ShowException(const std::exception &Error) override;
    void ShowComponentError(const QString &Text, QObject *Component) override;
    void ShowError(const QString &Text, const Exception *Error) override;
    void ShowCurrentException() override;
    QObject *GetApplication() override;
    void ProcessMessages() override;
    QObject *FindComponentByName(const QString &Name) override;
    void ShowGreeting(const QString &UserName) override;
    bool Ask(const QString &Question, bool DefaultYes) override;
    void ShowMessage(const QString &Text) override;
    void ShowInfoOnlineHelp(const QString &Text, const QString &HelpTopic, int DialogType) override;
    void ShowErrorHelp(const QString &Text, const QString &HelpKey) override;
    void ShowInfoHelp(const QString &Text, const QString &HelpKey) override;
    void ShowWarningHelp(const QString &Text, const QString &HelpKey) override;
    void ShowStrings(const QString &Caption, const QStringList &Lines) override;
    void ShowText(const QString &Caption, const QString &Text) override;
    void ShowTextAs(const QString &Caption, const QString &Text, const QString &Kind) override;
    int ShowSystemError(const QString &Text, int ErrorCode, int Kind) override;
    int ShowMessageKind(const QString &Text, const QString &Second, int Kind) override;
    int ShowMessageFlags(const QString &Text, const QString &Second, int Flags) override;
    bool ExecuteEditDate(const QString &Caption, TDateTime &Date) override;
    bool ExecuteEditMonth(int &Month, const QString &Caption) override;
    bool ChooseMonthYear(TDateTime &Date, const QString &Caption, TDateTime Initial) override;
    bool ChooseYear(TDateTime &Date, const QString &Caption, TDateTime Initial) override;
    bool ExecuteEditInteger(int &Value, const QString &Caption, const QString &Hint) override;
    bool ExecuteEditString(QString &Value, const QString &Caption, bool Masked) override;
    bool ExecuteEditMemo(QString &Text, const QString &Caption) override;
    bool ExecuteEditFloat(double &Value, const QString &Caption) override;
    bool ExecuteEditComboBox(const QString &Caption, QString &Text, const QString &Suggestions) override;
    bool ExecuteEditStrings(QStringList *List, const QString &Caption) override;
    bool ExecuteEditValueList(QString &Text, int FixedCols, const QString &Caption, int ButtonFlags,
                              const QString &TitleCaptions, int KeyFlags) override;
    void InputBox(const QString &Caption, const QString &Prompt, QString &Text, const QString &Default) override;
    bool InputQuery(const QString &Caption, const QString &Prompt, QString &Value) override;
    bool SaveFileDialog(QString &FileName, const QString &DefaultExt, const QString &Filter) override;
    bool OpenFileDialog(QString &FileName, const QString &DefaultExt, const QString &Filter) override;
    // A read-only list of the dataset's rows to choose one from (editing in
    // the list comes with the choice dialogs of browse windows).
    int ExecuteRadioChoiceList(const QString &Caption, const QStringList &List, int &Index) override;
    int ExecuteRadioChoice(const QString &Caption, const QString &Options, int &Index) override;
    int ExecuteRadioChoiceName(const QString &Caption, const QString &NameValues, QString &Name) override;
    bool ChoosePrintReport(int &Tag, QMenu *Menu, const QPixmap *Picture, const QString &Caption) override;
    bool ChoosePrintReportFromText(int &Number, const QString &Entries, const QPixmap *Picture,
                                   const QString &Caption) override;
    bool ExecuteCheckList(QString &Ticked, const QString &EntriesText, const QString &Separator, bool ShowAll,
                          bool ShowAdd, const QString &Caption, const QString &EntriesSeparator) override;
    void ShowMessageHTML(const QString &Caption, const QString &Html) override;
    // Makes the monitor once; it is freed with the service.
    void ShowSQLMonitor() override;
    TEShowSQLMonitor *SQLMonitor() const { return m_sqlMonitor.get(); }
    bool ExecuteDBChoiceEditable(const QString &Title, TDataSet *DataSet) override;
    int RunAndWait(const QString &File, const QString &Parameters, int ShowMode, const QString &Folder) override;
    bool ShellOpen(const QString &File, const QString &Parameters, const QString &Folder) override;
    // Without a file name the picture goes to "Kelt_Prn" in the temporary
    // folder (emptied first) named by the time "yyyyMMddhhmmss.jpg".
    bool SaveScreenshot(const QString &FileName, QString &SavedName, int Height, int Width, int Top, int Left,
                        bool AskOpen) override;
    void ShowBusy() override;
    void ShowBusyProgress(int AnimationKind, const QString &Title) override;
    void ShowBusyTitle(const QString &Title) override;
    void CloseBusy() override;
    void SetBusyRange(int Minimum, int Maximum, int Step) override;
    void SetBusyText(const QString &Text) override;
    void BusyStep(int Delta, const QString &Text) override;
    void SetBusyPosition(int Position, const QString &Text) override;
    void SetBusyCaption(const QString &Text) override;
    void SetBusyTextIfShown(const QString &Text) override;
    bool IsBusyAnimating() override;
    void SetBusyAnimating(bool Value) override;
    int GetBusyAnimation() override;
    void SetBusyAnimation(int Kind) override;
    bool GetBusyProgressVisible() override;
    void SetBusyProgressVisible(bool Value) override;
    void SetBusyCancelAllowed(bool Value) override;
    bool GetBusyCancelAllowed() override;
    void SetBusyCancelled(bool Value) override;
    bool GetBusyCancelled() override;
    QString GetRegistryKey() override;
    QString GetIniFileName() override;
    std::shared_ptr<ITimer> CreateTimer() override;

    // The error report's text: module and process lines, "wystąpił błąd...",
    // the error text between two lines of 57 underscores, then the text; an
    // empty error text takes the text's place (which is then not repeated);
    // ended with ".".
    static QString ErrorReportText(const QString &Text, const QString &ErrorText, const QString &Module,
                                   const QString &Process);
    // The caption of message boxes: the program's title.
    static QString MessageCaption();
    // Two texts joined by a line break, either alone when the other is empty.
    static QString JoinTexts(const QString &Text, const QString &Second);
    // "desc|mask|desc|mask" as Qt's filter ("desc (mask);;desc (mask)").
    static QString QtFileFilter(const QString &Filter);

    // The company folder of the registry key (none by default), whether the
    // key takes the program's title, and the hook naming the ini file.
    QString CompanyFolder;
    bool UseTitleInRegistryKey = true;
    std::function<QString()> IniFileNameHook;

    TFCOMProgress *BusyWindow() const;

private:
    void helpDialog(const QString &Text, const QString &HelpKey, int Icon, bool WithSend);

    QString m_process;
    QPointer<QObject> m_module;
    QPointer<TFCOMProgress> m_busy;
    bool m_busyCursor = false;
    std::unique_ptr<TEShowSQLMonitor> m_sqlMonitor;
};

// Used when the user abandons the database choice or the logon: closes the
// splash, shows both texts in an error box, ends the program and hides its
// windows.
void ShowFatalError(const QString &Text, const QString &Second);
