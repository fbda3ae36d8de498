#include "services/ScriptedScreenApplication.h"

#include "core/Conversions.h"
#include "core/Exceptions.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cstring>


Variant TScriptedScreenApplication::nextValue()
{
    if (Values.empty())
        return Variant::Null();
    Variant v = Values.front();
    Values.pop_front();
    return v;
}

void TScriptedScreenApplication::SetErrorContext(const QString &Process, QObject *Module)
{
    if (!Process.isEmpty())
        ErrorProcess = Process;
    ErrorModule = Module;
}

void TScriptedScreenApplication::ClearErrorContext()
{
    ErrorProcess.clear();
    ErrorModule = nullptr;
}

void TScriptedScreenApplication::ShowException(const std::exception &Error)
{
    Calls.append(QStringLiteral("Exception:") + ExceptionMessage(Error));
}

void TScriptedScreenApplication::ShowComponentError(const QString &Text, QObject *Component)
{
    QString text = Text;
    if (Component)
        text = QStringLiteral("%1\r\nKomponent: \"%2\"\r\n").arg(Text, Component->objectName());
    ShowError(text, nullptr);
}

void TScriptedScreenApplication::ShowError(const QString &Text, const Exception *Error)
{
    Calls.append(QStringLiteral("ShowError:%1|%2").arg(Text, Error ? Error->Message() : CurrentExceptionMessage()));
}

void TScriptedScreenApplication::ShowCurrentException()
{
    Calls.append(QStringLiteral("Exception:") + CurrentExceptionMessage());
}

QObject *TScriptedScreenApplication::GetApplication() { return QCoreApplication::instance(); }

void TScriptedScreenApplication::ShowGreeting(const QString &UserName)
{
    Calls.append(QStringLiteral("Greeting:") + UserName);
}

bool TScriptedScreenApplication::Ask(const QString &Question, bool DefaultYes)
{
    Calls.append(QStringLiteral("Question:") + Question);
    QuestionDefaults.push_back(DefaultYes);
    if (Answers.empty())
        return false;
    const bool a = Answers.front();
    Answers.pop_front();
    return a;
}

void TScriptedScreenApplication::ShowMessage(const QString &Text) { Calls.append(QStringLiteral("Message:") + Text); }

void TScriptedScreenApplication::ShowInfoOnlineHelp(const QString &Text, const QString &HelpTopic, int DialogType)
{
    Calls.append(QStringLiteral("InfoOnlineHelp%1:%2|%3").arg(DialogType).arg(Text, HelpTopic));
}

void TScriptedScreenApplication::ShowErrorHelp(const QString &Text, const QString &)
{
    Calls.append(QStringLiteral("Error:") + Text);
}

void TScriptedScreenApplication::ShowInfoHelp(const QString &Text, const QString &)
{
    Calls.append(QStringLiteral("Info:") + Text);
}

void TScriptedScreenApplication::ShowWarningHelp(const QString &Text, const QString &)
{
    Calls.append(QStringLiteral("Warning:") + Text);
}

void TScriptedScreenApplication::ShowStrings(const QString &Caption, const QStringList &Lines)
{
    Calls.append(QStringLiteral("Strings:%1|%2").arg(Caption, Lines.join(QLatin1Char('\n'))));
}

void TScriptedScreenApplication::ShowText(const QString &Caption, const QString &Text)
{
    ShowStrings(Caption, Text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
}

void TScriptedScreenApplication::ShowTextAs(const QString &Caption, const QString &Text, const QString &Kind)
{
    Calls.append(QStringLiteral("TextAs%1:%2|%3").arg(Kind, Caption, Text));
}

int TScriptedScreenApplication::ShowSystemError(const QString &Text, int ErrorCode, int Kind)
{
    return ShowMessageKind(Text, QString::fromLocal8Bit(std::strerror(ErrorCode)), Kind);
}

int TScriptedScreenApplication::ShowMessageKind(const QString &Text, const QString &Second, int Kind)
{
    Calls.append(QStringLiteral("MessageBox%1:%2|%3").arg(Kind).arg(Text, Second));
    if (Buttons.empty())
        return idOK;
    const int b = Buttons.front();
    Buttons.pop_front();
    return b;
}

int TScriptedScreenApplication::ShowMessageFlags(const QString &Text, const QString &Second, int Flags)
{
    Calls.append(QStringLiteral("MessageFlags%1:%2|%3").arg(Flags).arg(Text, Second));
    if (Buttons.empty())
        return idOK;
    const int b = Buttons.front();
    Buttons.pop_front();
    return b;
}

bool TScriptedScreenApplication::ExecuteEditDate(const QString &Caption, TDateTime &Date)
{
    Calls.append(QStringLiteral("EditDate:%1|%2").arg(Caption, DateToStr(Date)));
    return takeValue(Date, &Variant::ToDateTime);
}

bool TScriptedScreenApplication::ExecuteEditMonth(int &Month, const QString &Caption)
{
    Calls.append(QStringLiteral("EditMonth:%1|%2").arg(Caption).arg(Month));
    return takeValue(Month, &Variant::ToInt);
}

bool TScriptedScreenApplication::ChooseMonthYear(TDateTime &Date, const QString &Caption, TDateTime Initial)
{
    Calls.append(QStringLiteral("ChooseMonthYear:%1|%2").arg(Caption, DateToStr(Initial)));
    Date = Initial;
    return takeValue(Date, &Variant::ToDateTime);
}

bool TScriptedScreenApplication::ChooseYear(TDateTime &Date, const QString &Caption, TDateTime Initial)
{
    Calls.append(QStringLiteral("ChooseYear:%1|%2").arg(Caption, DateToStr(Initial)));
    Date = Initial;
    return takeValue(Date, &Variant::ToDateTime);
}

bool TScriptedScreenApplication::ExecuteEditInteger(int &Value, const QString &Caption, const QString &Hint)
{
    Calls.append(QStringLiteral("EditInteger:%1|%2|%3").arg(Caption).arg(Value).arg(Hint));
    return takeValue(Value, &Variant::ToInt);
}

bool TScriptedScreenApplication::ExecuteEditString(QString &Value, const QString &Caption, bool Masked)
{
    // A masked text (a password) is never written down.
    Calls.append(QStringLiteral("EditString:%1|%2").arg(Caption, Masked ? QStringLiteral("***") : Value));
    return takeValue(Value, &Variant::ToString);
}

bool TScriptedScreenApplication::ExecuteEditMemo(QString &Text, const QString &Caption)
{
    Calls.append(QStringLiteral("EditMemo:%1|%2").arg(Caption, Text));
    return takeValue(Text, &Variant::ToString);
}

bool TScriptedScreenApplication::ExecuteEditFloat(double &Value, const QString &Caption)
{
    Calls.append(QStringLiteral("EditFloat:%1|%2").arg(Caption, FloatToStr(Value)));
    return takeValue(Value, &Variant::ToDouble);
}

bool TScriptedScreenApplication::ExecuteEditComboBox(const QString &Caption, QString &Text, const QString &Suggestions)
{
    Calls.append(QStringLiteral("EditComboBox:%1|%2|%3").arg(Caption, Text, Suggestions));
    return takeValue(Text, &Variant::ToString);
}

bool TScriptedScreenApplication::ExecuteEditStrings(QStringList *List, const QString &Caption)
{
    if (!List)
        return false;
    QString text = List->join(QLatin1Char('\n'));
    if (!ExecuteEditMemo(text, Caption))
        return false;
    *List = text.split(QLatin1Char('\n'));
    return true;
}

bool TScriptedScreenApplication::ExecuteEditValueList(QString &Text, int, const QString &Caption, int, const QString &,
                                                      int)
{
    Calls.append(QStringLiteral("EditValueList:%1|%2").arg(Caption, Text));
    return takeValue(Text, &Variant::ToString);
}

void TScriptedScreenApplication::InputBox(const QString &Caption, const QString &Prompt, QString &Text,
                                          const QString &Default)
{
    Calls.append(QStringLiteral("InputBox:%1|%2|%3").arg(Caption, Prompt, Default));
    if (Inputs.empty()) {
        Text = Default;
        return;
    }
    Text = Inputs.front();
    Inputs.pop_front();
}

bool TScriptedScreenApplication::InputQuery(const QString &Caption, const QString &Prompt, QString &Value)
{
    Calls.append(QStringLiteral("Input:%1|%2|%3").arg(Caption, Prompt, Value));
    if (Inputs.empty())
        return false;
    Value = Inputs.front();
    Inputs.pop_front();
    return true;
}

bool TScriptedScreenApplication::SaveFileDialog(QString &FileName, const QString &DefaultExt, const QString &Filter)
{
    Calls.append(QStringLiteral("SaveFile:%1|%2|%3").arg(FileName, DefaultExt, Filter));
    return takeValue(FileName, &Variant::ToString);
}

bool TScriptedScreenApplication::OpenFileDialog(QString &FileName, const QString &DefaultExt, const QString &Filter)
{
    Calls.append(QStringLiteral("OpenFile:%1|%2|%3").arg(FileName, DefaultExt, Filter));
    return takeValue(FileName, &Variant::ToString);
}

bool TScriptedScreenApplication::ExecuteDBChoiceEditable(const QString &Title, TDataSet *DataSet)
{
    Calls.append(QStringLiteral("Choice:") + Title);
    ChoiceDataSet = DataSet;
    return ChooseRow && ChooseRow(DataSet);
}

int TScriptedScreenApplication::RunAndWait(const QString &File, const QString &Parameters, int, const QString &Folder)
{
    Calls.append(QStringLiteral("Run:%1|%2|%3").arg(File, Parameters, Folder));
    if (ExitCodes.empty())
        return -1;
    const int code = ExitCodes.front();
    ExitCodes.pop_front();
    return code;
}

bool TScriptedScreenApplication::ShellOpen(const QString &File, const QString &Parameters, const QString &)
{
    Calls.append(QStringLiteral("ShellOpen:%1|%2").arg(File, Parameters));
    return true;
}

bool TScriptedScreenApplication::SaveScreenshot(const QString &FileName, QString &SavedName, int, int, int, int, bool)
{
    Calls.append(QStringLiteral("Screenshot:") + FileName);
    SavedName = FileName;
    return true;
}

void TScriptedScreenApplication::ShowBusy()
{
    Calls.append(QStringLiteral("Busy:") + Busy.Title);
    Busy.Shown = true;
    Busy.Text = QStringLiteral("Inicjowanie połączenia z serwerem...");
    Busy.Animating = true;
}

void TScriptedScreenApplication::ShowBusyProgress(int AnimationKind, const QString &Title)
{
    if (!Title.isEmpty())
        Busy.Title = Title;
    Busy.Animation = AnimationKind;
    Busy.ProgressVisible = true;
    ShowBusy();
}

void TScriptedScreenApplication::ShowBusyTitle(const QString &Title)
{
    if (!Title.isEmpty())
        Busy.Title = Title;
    Busy.Animation = BusyAnimationNone;
    Busy.ProgressVisible = false;
    ShowBusy();
}

void TScriptedScreenApplication::CloseBusy()
{
    if (Busy.Shown)
        Calls.append(QStringLiteral("CloseBusy"));
    Busy = TBusyState{};
}

void TScriptedScreenApplication::SetBusyRange(int Minimum, int Maximum, int Step)
{
    if (!Busy.Shown)
        return;
    Busy.Minimum = Minimum;
    Busy.Maximum = Maximum;
    Busy.Step = Step;
}

void TScriptedScreenApplication::SetBusyText(const QString &Text)
{
    if (Busy.Shown)
        Busy.Text = Text;
}

void TScriptedScreenApplication::BusyStep(int Delta, const QString &Text)
{
    if (Busy.Shown)
        SetBusyPosition(Busy.Position + Delta, Text);
}

void TScriptedScreenApplication::SetBusyPosition(int Position, const QString &Text)
{
    if (!Busy.Shown)
        return;
    Busy.Position = Position;
    if (!Text.isEmpty())
        Busy.Text = Text;
    if (Busy.CancelAtPosition >= 0 && Position >= Busy.CancelAtPosition)
        Busy.Cancelled = true;
}

void TScriptedScreenApplication::SetBusyCaption(const QString &Text)
{
    if (Busy.Shown)
        Busy.Caption = Text;
}

void TScriptedScreenApplication::SetBusyTextIfShown(const QString &Text) { SetBusyText(Text); }

void TScriptedScreenApplication::SetBusyAnimating(bool Value)
{
    if (Busy.Shown)
        Busy.Animating = Value;
}

void TScriptedScreenApplication::SetBusyAnimation(int Kind)
{
    if (Busy.Shown)
        Busy.Animation = Kind;
}

void TScriptedScreenApplication::SetBusyProgressVisible(bool Value)
{
    if (Busy.Shown)
        Busy.ProgressVisible = Value;
}

void TScriptedScreenApplication::SetBusyCancelAllowed(bool Value)
{
    if (Busy.Shown)
        Busy.CancelAllowed = Value;
}

void TScriptedScreenApplication::SetBusyCancelled(bool Value)
{
    if (Busy.Shown)
        Busy.Cancelled = Value;
}

std::shared_ptr<ITimer> TScriptedScreenApplication::CreateTimer()
{
    auto timer = std::make_shared<TManualTimer>();
    Timers.push_back(timer);
    return timer;
}

int TScriptedScreenApplication::ExecuteRadioChoiceList(const QString &Caption, const QStringList &List, int &Index)
{
    Calls.append(QStringLiteral("RadioChoice:%1|%2").arg(Caption, List.join(u';')));
    const Variant v = nextValue();
    int chosen = -1;
    if (v.IsNumeric())
        chosen = v.ToInt();
    else if (!v.IsNull())
        chosen = int(List.indexOf(v.ToString()));
    if (chosen < 0 || chosen >= List.size())
        chosen = -1;
    Index = chosen;
    return chosen;
}

int TScriptedScreenApplication::ExecuteRadioChoice(const QString &Caption, const QString &Options, int &Index)
{
    QStringList lines = Options.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return ExecuteRadioChoiceList(Caption, lines, Index);
}

int TScriptedScreenApplication::ExecuteRadioChoiceName(const QString &Caption, const QString &NameValues,
                                                       QString &Name)
{
    QStringList lines = NameValues.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList values;
    for (const QString &line : lines)
        values << line.section(u'=', 1);
    Calls.append(QStringLiteral("RadioChoiceName:%1|%2").arg(Caption, values.join(u';')));
    const Variant v = nextValue();
    int chosen = -1;
    if (v.IsNumeric())
        chosen = v.ToInt();
    else if (!v.IsNull())
        chosen = int(values.indexOf(v.ToString()));
    if (chosen < 0 || chosen >= lines.size()) {
        Name = QStringLiteral("-1");
        return -1;
    }
    Name = lines[chosen].contains(u'=') ? lines[chosen].section(u'=', 0, 0) : lines[chosen];
    return chosen;
}

bool TScriptedScreenApplication::ChoosePrintReport(int &Tag, QMenu *Menu, const QPixmap *, const QString &Caption)
{
    Calls.append(QStringLiteral("ChoosePrintReport:%1").arg(Caption));
    return Menu && takeValue(Tag, &Variant::ToInt);
}

bool TScriptedScreenApplication::ChoosePrintReportFromText(int &Number, const QString &Entries, const QPixmap *,
                                                           const QString &Caption)
{
    Calls.append(QStringLiteral("ChoosePrintReport:%1|%2").arg(Caption, Entries));
    return !Entries.isEmpty() && takeValue(Number, &Variant::ToInt);
}

bool TScriptedScreenApplication::ExecuteCheckList(QString &Ticked, const QString &EntriesText, const QString &,
                                                  bool, bool, const QString &Caption, const QString &)
{
    Calls.append(QStringLiteral("CheckList:%1|%2|%3").arg(Caption, EntriesText, Ticked));
    return takeValue(Ticked, &Variant::ToString);
}

void TScriptedScreenApplication::ShowMessageHTML(const QString &Caption, const QString &Html)
{
    Calls.append(QStringLiteral("MessageHTML:%1|%2").arg(Caption, Html));
}
