/*
 * Records shown texts in the script's Calls; ShowText goes through ShowStrings and so leaves a
 * "Strings:" record.
 */
#include "services/screen/ScriptedTextViews.h"

#include <QRegularExpression>

void TScriptedTextViews::ShowStrings(const QString &Caption, const QStringList &Lines)
{
    m_script.Calls.append(QStringLiteral("Strings:%1|%2").arg(Caption, Lines.join(QLatin1Char('\n'))));
}

void TScriptedTextViews::ShowText(const QString &Caption, const QString &Text)
{
    // "\r\n" comes first in the pattern so that it counts as one break: "a\r\nb" gives two lines,
    // not three.
    ShowStrings(Caption, Text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
}

void TScriptedTextViews::ShowTextAs(const QString &Caption, const QString &Text, const QString &Kind)
{
    m_script.Calls.append(QStringLiteral("TextAs%1:%2|%3").arg(Kind, Caption, Text));
}
