#pragma once
// The screen service for tests: nothing is shown; every call is recorded as a
// line of Calls ("Kind:texts") and answered from the scripts below, so that a
// test can run code that asks the user and check what it showed.
//   auto screen = std::make_shared<TScriptedScreenApplication>();
//   SetScreenApplication(screen);
//   screen->Answers = {true};                  // the first question: Yes
//   screen->Values = {Variant(1234.5)};        // the first value dialog: OK with 1234,5
//   ... run the code ...
//   EXPECT_EQ(screen->Calls, (QStringList{"Question:Usunąć?", "EditFloat:Kwota|0"}));

#include "base/AppServices.h"
#include "core/Variant.h"
#include "services/ScreenApplication.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

// A timer that ticks only when the test says so.
class TManualTimer : public ITimer {
public:
    bool GetEnabled() const override { return Enabled; }
    int GetInterval() const override { return Interval; }
    std::function<void()> GetOnTimer() const override { return OnTimer; }
    void SetEnabled(bool Value) override { Enabled = Value; }
    void SetInterval(int Milliseconds) override { Interval = Milliseconds; }
    void SetOnTimer(std::function<void()> Handler) override { OnTimer = std::move(Handler); }
    // One tick: the handler runs when the timer is enabled.
    void Fire()
    {
        if (Enabled && OnTimer)
            OnTimer();
    }

    bool Enabled = true;
    int Interval = 1000;
    std::function<void()> OnTimer;
};

class TScriptedScreenApplication : public IDBScreenApplication {
public:
    QWidget *GetActiveControl() override { return nullptr; }
    QPoint ActiveControlToScreen(const QPoint &Point) override { return Point; }
    void SetErrorContext(const QString &Process, QObject *Module) override;
    void ClearErrorContext() override;
    void ShowException(const std::exception &Error) override;
    void ShowComponentError(const QString &Text, QObject *Component) override;
    void ShowError(const QString &Text, const Exception *Error) override;
    void ShowCurrentException() override;
    QObject *GetApplication() override;
    void ProcessMessages() override { ++ProcessMessagesCount; }
    QObject *FindComponentByName(const QString &) override { return nullptr; }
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
    // Recorded as "RadioChoice:caption|option;option"; the next value is the
    // index, or the option's text; none (or Null, or an unknown text) cancels.
    int ExecuteRadioChoiceList(const QString &Caption, const QStringList &List, int &Index) override;
    // Recorded as "RadioChoice:caption|option;option" as above.
    int ExecuteRadioChoice(const QString &Caption, const QString &Options, int &Index) override;
    // Recorded as "RadioChoiceName:caption|value;value"; the next value is
    // the index or the value's text.
    int ExecuteRadioChoiceName(const QString &Caption, const QString &NameValues, QString &Name) override;
    // Recorded as "ChoosePrintReport:caption" (or with "|entries" for the
    // text); the next value is the tag or number; false without a menu.
    bool ChoosePrintReport(int &Tag, QMenu *Menu, const QPixmap *Picture, const QString &Caption) override;
    bool ChoosePrintReportFromText(int &Number, const QString &Entries, const QPixmap *Picture,
                                   const QString &Caption) override;
    // Recorded as "CheckList:caption|entries|ticked"; the next value is the
    // new ticked text.
    bool ExecuteCheckList(QString &Ticked, const QString &EntriesText, const QString &Separator, bool ShowAll,
                          bool ShowAdd, const QString &Caption, const QString &EntriesSeparator) override;
    void ShowMessageHTML(const QString &Caption, const QString &Html) override;
    void ShowSQLMonitor() override { Calls.append(QStringLiteral("SQLMonitor")); }
    bool ExecuteDBChoiceEditable(const QString &Title, TDataSet *DataSet) override;
    int RunAndWait(const QString &File, const QString &Parameters, int ShowMode, const QString &Folder) override;
    bool ShellOpen(const QString &File, const QString &Parameters, const QString &Folder) override;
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
    bool IsBusyAnimating() override { return Busy.Shown && Busy.Animating; }
    void SetBusyAnimating(bool Value) override;
    int GetBusyAnimation() override { return Busy.Shown ? Busy.Animation : BusyAnimationNone; }
    void SetBusyAnimation(int Kind) override;
    bool GetBusyProgressVisible() override { return Busy.Shown && Busy.ProgressVisible; }
    void SetBusyProgressVisible(bool Value) override;
    void SetBusyCancelAllowed(bool Value) override;
    bool GetBusyCancelAllowed() override { return Busy.Shown && Busy.CancelAllowed; }
    void SetBusyCancelled(bool Value) override;
    bool GetBusyCancelled() override { return Busy.Shown && Busy.Cancelled; }
    QString GetRegistryKey() override { return RegistryKey; }
    QString GetIniFileName() override { return IniFileName; }
    std::shared_ptr<ITimer> CreateTimer() override;

    // What was shown, a line per call.
    QStringList Calls;
    // Answers to Ask in turn; No when none is left. The default-Yes flag of
    // each question is kept in QuestionDefaults.
    std::deque<bool> Answers;
    std::vector<bool> QuestionDefaults;
    // Buttons the message boxes answer in turn; idOK when none is left.
    std::deque<int> Buttons;
    // Texts confirmed by InputQuery and InputBox in turn; cancelled when none is left.
    std::deque<QString> Inputs;
    // Values the value and file dialogs answer in turn (a date as a date or a
    // number, a list as its lines in one text); a Null value or none left
    // cancels the dialog.
    std::deque<Variant> Values;
    // Moves the dataset to the chosen row and answers true; no choice without it.
    std::function<bool(TDataSet *)> ChooseRow;
    TDataSet *ChoiceDataSet = nullptr;
    // Exit codes RunAndWait answers in turn; -1 (not started) when none is left.
    std::deque<int> ExitCodes;
    // The busy window as the calls left it. The cancel button is "pressed"
    // when the position reaches CancelAtPosition (-1: never).
    struct TBusyState {
        bool Shown = false;
        QString Title, Text, Caption;
        int Minimum = 0, Maximum = 100, Step = 1, Position = 0;
        int Animation = BusyAnimationNone;
        bool Animating = false, ProgressVisible = false, CancelAllowed = false, Cancelled = false;
        int CancelAtPosition = -1;
    } Busy;
    // The error context last set.
    QString ErrorProcess;
    QObject *ErrorModule = nullptr;
    int ProcessMessagesCount = 0;
    QString RegistryKey = QStringLiteral("Software\\Tarnik");
    QString IniFileName = QStringLiteral("tarnik.ini");
    // The timers made, in order (each lives while the code holds it); tests
    // fire them by hand.
    std::vector<std::weak_ptr<TManualTimer>> Timers;

private:
    // The next scripted value; Null when cancelled.
    Variant nextValue();
    // Puts the next scripted value, converted, into Target; a Null (or no
    // value left) is a cancelled dialog and leaves Target as it was.
    template <class T> bool takeValue(T &Target, T (Variant::*Convert)() const)
    {
        const Variant v = nextValue();
        if (v.IsNull())
            return false;
        Target = (v.*Convert)();
        return true;
    }
};
