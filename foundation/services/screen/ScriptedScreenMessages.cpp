/*
 * Records greetings, messages and questions in the script's Calls in the order they come. Calls
 * that need a reply also take one from the script: Ask from Answers, the message boxes from
 * Buttons.
 */
#include "services/screen/ScriptedScreenMessages.h"

#include <cstring>

void TScriptedScreenMessages::ShowGreeting(const QString &UserName)
{
    m_script.Calls.append(QStringLiteral("Greeting:") + UserName);
}

bool TScriptedScreenMessages::Ask(const QString &Question, bool DefaultYes)
{
    m_script.Calls.append(QStringLiteral("Question:") + Question);
    // The offered default is kept apart from the answer: DefaultYes does not affect the result,
    // and the default handed to Take is false.
    m_script.QuestionDefaults.push_back(DefaultYes);
    return TScreenScript::Take(m_script.Answers, false);
}

void TScriptedScreenMessages::ShowMessage(const QString &Text)
{
    m_script.Calls.append(QStringLiteral("Message:") + Text);
}

void TScriptedScreenMessages::ShowInfoOnlineHelp(const QString &Text, const QString &HelpTopic, int DialogType)
{
    // The number fills %1 first; the two-argument arg then fills %2 and %3 in one pass, so a "%3"
    // inside Text stays as it is.
    m_script.Calls.append(QStringLiteral("InfoOnlineHelp%1:%2|%3").arg(DialogType).arg(Text, HelpTopic));
}

void TScriptedScreenMessages::ShowErrorHelp(const QString &Text, const QString &)
{
    m_script.Calls.append(QStringLiteral("Error:") + Text);
}

void TScriptedScreenMessages::ShowInfoHelp(const QString &Text, const QString &)
{
    m_script.Calls.append(QStringLiteral("Info:") + Text);
}

void TScriptedScreenMessages::ShowWarningHelp(const QString &Text, const QString &)
{
    m_script.Calls.append(QStringLiteral("Warning:") + Text);
}

int TScriptedScreenMessages::ShowSystemError(const QString &Text, int ErrorCode, int Kind)
{
    // Turns the error code into the C library's text and passes it on as the second text, so the
    // call is recorded as a "MessageBox" and uses up a reply of Buttons.
    return ShowMessageKind(Text, QString::fromLocal8Bit(std::strerror(ErrorCode)), Kind);
}

int TScriptedScreenMessages::ShowMessageKind(const QString &Text, const QString &Second, int Kind)
{
    m_script.Calls.append(QStringLiteral("MessageBox%1:%2|%3").arg(Kind).arg(Text, Second));
    return TScreenScript::Take(m_script.Buttons, int(idOK));
}

int TScriptedScreenMessages::ShowMessageFlags(const QString &Text, const QString &Second, int Flags)
{
    m_script.Calls.append(QStringLiteral("MessageFlags%1:%2|%3").arg(Flags).arg(Text, Second));
    // Draws on the same Buttons as ShowMessageKind, so a script lists the replies for both in call
    // order.
    return TScreenScript::Take(m_script.Buttons, int(idOK));
}

void TScriptedScreenMessages::ShowMessageHTML(const QString &Caption, const QString &Html)
{
    m_script.Calls.append(QStringLiteral("MessageHTML:%1|%2").arg(Caption, Html));
}
