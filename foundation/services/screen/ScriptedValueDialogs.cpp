/*
 * Answers the value dialogs from a script instead of from a user. A call is first recorded in
 * Calls with the value offered, then the reply is taken, mostly through TakeValue, which writes it
 * into the caller's variable. The script's values form one sequence shared by these dialogs, so
 * they must be listed in the order the dialogs open. Input boxes use Inputs, the dataset choice
 * uses ChooseRow and the translation editor uses Answers.
 */
#include "services/screen/ScriptedValueDialogs.h"

#include "core/Conversions.h"

#include <QRegularExpression>

bool TScriptedValueDialogs::ExecuteEditDate(const QString &Caption, TDateTime &Date)
{
    // Recorded before TakeValue, which may overwrite Date; the record thus shows the date offered,
    // not the one chosen.
    m_script.Calls.append(QStringLiteral("EditDate:%1|%2").arg(Caption, DateToStr(Date)));
    return m_script.TakeValue(Date, &Variant::ToDateTime);
}

bool TScriptedValueDialogs::ExecuteEditMonth(int &Month, const QString &Caption)
{
    m_script.Calls.append(QStringLiteral("EditMonth:%1|%2").arg(Caption).arg(Month));
    return m_script.TakeValue(Month, &Variant::ToInt);
}

bool TScriptedValueDialogs::ChooseMonthYear(TDateTime &Date, const QString &Caption, TDateTime Initial)
{
    m_script.Calls.append(QStringLiteral("ChooseMonthYear:%1|%2").arg(Caption, DateToStr(Initial)));
    // Set before the reply is taken, so a cancelled choice leaves Date at Initial and not at its
    // earlier value.
    Date = Initial;
    return m_script.TakeValue(Date, &Variant::ToDateTime);
}

bool TScriptedValueDialogs::ChooseYear(TDateTime &Date, const QString &Caption, TDateTime Initial)
{
    m_script.Calls.append(QStringLiteral("ChooseYear:%1|%2").arg(Caption, DateToStr(Initial)));
    Date = Initial;
    return m_script.TakeValue(Date, &Variant::ToDateTime);
}

bool TScriptedValueDialogs::ExecuteEditInteger(int &Value, const QString &Caption, const QString &Hint)
{
    m_script.Calls.append(QStringLiteral("EditInteger:%1|%2|%3").arg(Caption).arg(Value).arg(Hint));
    return m_script.TakeValue(Value, &Variant::ToInt);
}

bool TScriptedValueDialogs::ExecuteEditString(QString &Value, const QString &Caption, bool Masked)
{
    // A masked text (a password) is never written down.
    m_script.Calls.append(QStringLiteral("EditString:%1|%2").arg(Caption, Masked ? QStringLiteral("***") : Value));
    return m_script.TakeValue(Value, &Variant::ToString);
}

bool TScriptedValueDialogs::ExecuteEditMemo(QString &Text, const QString &Caption)
{
    m_script.Calls.append(QStringLiteral("EditMemo:%1|%2").arg(Caption, Text));
    return m_script.TakeValue(Text, &Variant::ToString);
}

bool TScriptedValueDialogs::ExecuteEditFloat(double &Value, const QString &Caption)
{
    m_script.Calls.append(QStringLiteral("EditFloat:%1|%2").arg(Caption, FloatToStr(Value)));
    return m_script.TakeValue(Value, &Variant::ToDouble);
}

bool TScriptedValueDialogs::ExecuteEditComboBox(const QString &Caption, QString &Text, const QString &Suggestions)
{
    m_script.Calls.append(QStringLiteral("EditComboBox:%1|%2|%3").arg(Caption, Text, Suggestions));
    return m_script.TakeValue(Text, &Variant::ToString);
}

bool TScriptedValueDialogs::ExecuteEditStrings(QStringList *List, const QString &Caption)
{
    // Without a list nothing is recorded and no value of the script is used up.
    if (!List)
        return false;
    // The lines travel as one text joined by "\n", and ExecuteEditMemo leaves an "EditMemo:"
    // record. The list is replaced only on a confirmed reply; an empty reply gives a list of one
    // empty line.
    QString text = List->join(QLatin1Char('\n'));
    if (!ExecuteEditMemo(text, Caption))
        return false;
    *List = text.split(QLatin1Char('\n'));
    return true;
}

bool TScriptedValueDialogs::ExecuteEditValueList(QString &Text, int, const QString &Caption, int, const QString &, int)
{
    // Only the caption and the text are recorded; the column, button and key settings have no
    // effect here.
    m_script.Calls.append(QStringLiteral("EditValueList:%1|%2").arg(Caption, Text));
    return m_script.TakeValue(Text, &Variant::ToString);
}

void TScriptedValueDialogs::InputBox(const QString &Caption, const QString &Prompt, QString &Text,
                                     const QString &Default)
{
    m_script.Calls.append(QStringLiteral("InputBox:%1|%2|%3").arg(Caption, Prompt, Default));
    // With no input left, Text becomes Default; the caller cannot tell this from an entered text.
    Text = TScreenScript::Take(m_script.Inputs, Default);
}

bool TScriptedValueDialogs::InputQuery(const QString &Caption, const QString &Prompt, QString &Value)
{
    m_script.Calls.append(QStringLiteral("Input:%1|%2|%3").arg(Caption, Prompt, Value));
    // Checked before Take because its default would look like a confirmed entry. No input left
    // means Cancel and leaves Value alone; an empty string in Inputs still counts as confirmed.
    if (m_script.Inputs.empty())
        return false;
    Value = TScreenScript::Take(m_script.Inputs, Value);
    return true;
}

int TScriptedValueDialogs::ExecuteRadioChoiceList(const QString &Caption, const QStringList &List, int &Index)
{
    m_script.Calls.append(QStringLiteral("RadioChoice:%1|%2").arg(Caption, List.join(u';')));
    // A number is taken as the index, other non-null values as the option's text. For the options
    // A, B, C the value 2 gives 2 and "B" gives 1, while 3, "D" and Null end as -1.
    const Variant v = m_script.NextValue();
    int chosen = -1;
    if (v.IsNumeric())
        chosen = v.ToInt();
    else if (!v.IsNull())
        chosen = int(List.indexOf(v.ToString()));
    if (chosen < 0 || chosen >= List.size())
        chosen = -1;
    // Index is overwritten on Cancel too, with -1.
    Index = chosen;
    return chosen;
}

int TScriptedValueDialogs::ExecuteRadioChoice(const QString &Caption, const QString &Options, int &Index)
{
    QStringList lines = Options.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A closing line break leaves one empty last piece, which is not an option: "A\r\nB\r\n" gives
    // A and B. An empty text gives no options, so any reply then ends as -1.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return ExecuteRadioChoiceList(Caption, lines, Index);
}

// Offers the values of the lines but returns the name. With "K=Klient" and "D=Dostawca", the reply
// "Dostawca" or 1 returns 1 and sets Name to "D".
int TScriptedValueDialogs::ExecuteRadioChoiceName(const QString &Caption, const QString &NameValues, QString &Name)
{
    QStringList lines = NameValues.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Holds one entry per line, even an empty one for a line without "=", so that an index into
    // values is also valid for lines. Only the first "=" separates: "x=a=b" has the value "a=b".
    QStringList values;
    for (const QString &line : lines)
        values << line.section(u'=', 1);
    m_script.Calls.append(QStringLiteral("RadioChoiceName:%1|%2").arg(Caption, values.join(u';')));
    const Variant v = m_script.NextValue();
    int chosen = -1;
    if (v.IsNumeric())
        chosen = v.ToInt();
    else if (!v.IsNull())
        chosen = int(values.indexOf(v.ToString()));
    if (chosen < 0 || chosen >= lines.size()) {
        // The caller's Name is replaced on Cancel as well, by the text "-1".
        Name = QStringLiteral("-1");
        return -1;
    }
    // A line without "=" is its own name.
    Name = lines[chosen].contains(u'=') ? lines[chosen].section(u'=', 0, 0) : lines[chosen];
    return chosen;
}

bool TScriptedValueDialogs::ChoosePrintReport(int &Tag, QMenu *Menu, const QPixmap *, const QString &Caption)
{
    m_script.Calls.append(QStringLiteral("ChoosePrintReport:%1").arg(Caption));
    // The menu is tested first, so a call without one is recorded but leaves the script's next
    // value for the following dialog.
    return Menu && m_script.TakeValue(Tag, &Variant::ToInt);
}

bool TScriptedValueDialogs::ChoosePrintReportFromText(int &Number, const QString &Entries, const QPixmap *,
                                                      const QString &Caption)
{
    m_script.Calls.append(QStringLiteral("ChoosePrintReport:%1|%2").arg(Caption, Entries));
    // As with a missing menu, empty Entries answer false without using up a value.
    return !Entries.isEmpty() && m_script.TakeValue(Number, &Variant::ToInt);
}

bool TScriptedValueDialogs::ExecuteCheckList(QString &Ticked, const QString &EntriesText, const QString &, bool, bool,
                                             const QString &Caption, const QString &)
{
    m_script.Calls.append(QStringLiteral("CheckList:%1|%2|%3").arg(Caption, EntriesText, Ticked));
    return m_script.TakeValue(Ticked, &Variant::ToString);
}

bool TScriptedValueDialogs::ExecuteDBChoiceEditable(const QString &Title, TDataSet *DataSet)
{
    m_script.Calls.append(QStringLiteral("Choice:") + Title);
    // Stored before ChooseRow runs, so the dataset is in the script even when no ChooseRow is set,
    // in which case the answer is false.
    m_script.ChoiceDataSet = DataSet;
    return m_script.ChooseRow && m_script.ChooseRow(DataSet);
}

bool TScriptedValueDialogs::EditTranslation(const QString &Mode, const QString &Text)
{
    m_script.Calls.append(QStringLiteral("EditTranslation:%1|%2").arg(Mode, Text));
    // Shares Answers with the yes/no questions, so its reply must stand at the right place among
    // theirs.
    return TScreenScript::Take(m_script.Answers, false);
}
