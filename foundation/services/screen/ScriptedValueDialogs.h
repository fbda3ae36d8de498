#pragma once
// The scripted form of the value dialogs: records "EditDate:caption|date",
// "EditFloat:caption|value", "RadioChoice:caption|option;option" and the
// like; the script's next value answers (a Null value or none left cancels),
// the input boxes take the script's Inputs, the dataset choice its ChooseRow.

#include "services/screen/ScreenScript.h"
#include "services/screen/ValueDialogs.h"

class TScriptedValueDialogs : public IValueDialogs {
public:
    explicit TScriptedValueDialogs(TScreenScript &Script) : m_script(Script) {}

    bool ExecuteEditDate(const QString &Caption, TDateTime &Date) override;
    bool ExecuteEditMonth(int &Month, const QString &Caption) override;
    bool ChooseMonthYear(TDateTime &Date, const QString &Caption, TDateTime Initial) override;
    bool ChooseYear(TDateTime &Date, const QString &Caption, TDateTime Initial) override;
    bool ExecuteEditInteger(int &Value, const QString &Caption, const QString &Hint) override;
    // A masked text (a password) is recorded as "***".
    bool ExecuteEditString(QString &Value, const QString &Caption, bool Masked) override;
    bool ExecuteEditMemo(QString &Text, const QString &Caption) override;
    bool ExecuteEditFloat(double &Value, const QString &Caption) override;
    bool ExecuteEditComboBox(const QString &Caption, QString &Text, const QString &Suggestions) override;
    // As a memo of the list's lines.
    bool ExecuteEditStrings(QStringList *List, const QString &Caption) override;
    bool ExecuteEditValueList(QString &Text, int FixedCols, const QString &Caption, int ButtonFlags,
                              const QString &TitleCaptions, int KeyFlags) override;
    void InputBox(const QString &Caption, const QString &Prompt, QString &Text, const QString &Default) override;
    bool InputQuery(const QString &Caption, const QString &Prompt, QString &Value) override;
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
    // Recorded as "Choice:title"; the script's ChooseRow chooses.
    bool ExecuteDBChoiceEditable(const QString &Title, TDataSet *DataSet) override;
    // Recorded as "EditTranslation:mode|text"; the next answer of Answers.
    bool EditTranslation(const QString &Mode, const QString &Text) override;

private:
    TScreenScript &m_script;
};
