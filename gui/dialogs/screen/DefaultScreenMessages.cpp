#include "dialogs/screen/DefaultScreenMessages.h"
#include "dialogs/MessageForm.h"
#include "dialogs/SmallWindows.h"

#include "services/AppServices.h"
#include "services/ApplicationSupport.h"
#include "dates/JDateUtils.h"
#include "services/SystemInfo.h"
#include "core/DateTime.h"

#include <cstring>

QString TDefaultScreenMessages::MessageCaption()
{
    // The program's title: a window's caption (the splash's "… inicjowanie
    // systemu...") would read as the box's subject, and the desktop adds the
    // program's name to any other title.
    return ApplicationSupport()->GetTitle();
}

QString TDefaultScreenMessages::JoinTexts(const QString &Text, const QString &Second)
{
    if (Text.isEmpty())
        return Second;
    if (Second.isEmpty())
        return Text;
    return Text + QStringLiteral("\r\n") + Second;
}

void TDefaultScreenMessages::ShowGreeting(const QString &UserName)
{
    const QString now = FormatDateWithNames(QStringLiteral("dddd, d mmmm yyyy\" roku, godz. \"hh:nn"), Now());
    const QString greeting = QStringLiteral("Dzień dobry, witam użytkownika...\r\n%1.\r\n").arg(UserName);
    ShowMessageKind(greeting, QStringLiteral("Jest %1.\r\n\r\nŻyczę miłej pracy!\r\n").arg(now), mbkInformation);
}

bool TDefaultScreenMessages::Ask(const QString &Question, bool DefaultYes)
{
    return ShowMessageFlags(Question, QString(), mbfIconQuestion | mbfYesNo | (DefaultYes ? 0 : mbfDefButton2)) ==
        idYes;
}

void TDefaultScreenMessages::ShowMessage(const QString &Text)
{
    TMessageForm::FromFlags(Text, mbfOK, ApplicationSupport()->GetTitle())->Execute();
}

void TDefaultScreenMessages::ShowInfoOnlineHelp(const QString &Text, const QString &HelpTopic, int DialogType)
{
    static const TMessageForm::TIcon icons[] = {TMessageForm::miWarning, TMessageForm::miError,
                                                TMessageForm::miInformation, TMessageForm::miQuestion,
                                                TMessageForm::miNone};
    TMessageForm box;
    box.SetCaption(MessageCaption());
    box.SetText(Text);
    box.SetIcon(DialogType >= mtWarning && DialogType <= mtCustom ? icons[DialogType] : TMessageForm::miNone);
    box.AddButton(QStringLiteral("OK"), idOK);
    box.AddActionButton(QStringLiteral("Pomoc online"), [HelpTopic] { OpenHelpPage(HelpTopic); });
    box.SetDefaultButton(idOK);
    box.SetEscapeButton(idOK);
    box.Execute();
}

void TDefaultScreenMessages::helpDialog(const QString &Text, const QString &HelpKey, int Icon, bool WithSend)
{
    TMessageForm box;
    box.SetCaption(MessageCaption());
    box.SetText(Text);
    box.SetIcon(TMessageForm::TIcon(Icon));
    box.AddButton(QStringLiteral("OK"), idOK);
    box.AddActionButton(QStringLiteral("&Help"), [HelpKey] { OpenHelpPage(HelpKey); });
    if (WithSend)
        box.AddActionButton(QStringLiteral("Wyślij"), [Text] {
            IApplicationSupport *support = ApplicationSupport();
            support->ReportError(Text, support->GetTitle());
        });
    box.SetDefaultButton(idOK);
    box.SetEscapeButton(idOK);
    box.Execute();
}

void TDefaultScreenMessages::ShowErrorHelp(const QString &Text, const QString &HelpKey)
{
    if (HelpKey.isEmpty())
        ShowMessageKind(Text, QString(), mbkError);
    else
        helpDialog(Text, HelpKey, TMessageForm::miError, true);
}

void TDefaultScreenMessages::ShowInfoHelp(const QString &Text, const QString &HelpKey)
{
    if (HelpKey.isEmpty())
        ShowMessageKind(Text, QString(), mbkInformation);
    else
        helpDialog(Text, HelpKey, TMessageForm::miInformation, false);
}

void TDefaultScreenMessages::ShowWarningHelp(const QString &Text, const QString &HelpKey)
{
    if (HelpKey.isEmpty())
        ShowMessageKind(Text, QString(), mbkWarning);
    else
        helpDialog(Text, HelpKey, TMessageForm::miWarning, false);
}

int TDefaultScreenMessages::ShowSystemError(const QString &Text, int ErrorCode, int Kind)
{
    return ShowMessageKind(Text, QString::fromLocal8Bit(std::strerror(ErrorCode)), Kind);
}

int TDefaultScreenMessages::ShowMessageKind(const QString &Text, const QString &Second, int Kind)
{
    return ShowMessageFlags(Text, Second, ::MessageKindFlags(Kind));
}

int TDefaultScreenMessages::ShowMessageFlags(const QString &Text, const QString &Second, int Flags)
{
    return TMessageForm::FromFlags(JoinTexts(Text, Second), Flags, MessageCaption())->Execute();
}

void TDefaultScreenMessages::ShowMessageHTML(const QString &Caption, const QString &Html)
{
    ExecuteShowMessageHTML(Html, Caption);
}
