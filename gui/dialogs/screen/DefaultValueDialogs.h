#pragma once
// The default form of the value dialogs: the framework's small dialogs
// (dialogs/ValueDialogs.h, the radio choice, the report choice, the check
// list, the input box) and a read-only list of a dataset's rows to choose
// one from. Main thread only.

#include "services/screen/ValueDialogs.h"

class TDefaultValueDialogs : public IValueDialogs {
public:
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
    int ExecuteRadioChoiceList(const QString &Caption, const QStringList &List, int &Index) override;
    int ExecuteRadioChoice(const QString &Caption, const QString &Options, int &Index) override;
    int ExecuteRadioChoiceName(const QString &Caption, const QString &NameValues, QString &Name) override;
    bool ChoosePrintReport(int &Tag, QMenu *Menu, const QPixmap *Picture, const QString &Caption) override;
    bool ChoosePrintReportFromText(int &Number, const QString &Entries, const QPixmap *Picture,
                                   const QString &Caption) override;
    bool ExecuteCheckList(QString &Ticked, const QString &EntriesText, const QString &Separator, bool ShowAll,
                          bool ShowAdd, const QString &Caption, const QString &EntriesSeparator) override;
    // A read-only list of the dataset's rows to choose one from (editing in
    // the list comes with the choice dialogs of browse windows).
    bool ExecuteDBChoiceEditable(const QString &Title, TDataSet *DataSet) override;
    bool EditTranslation(const QString &Mode, const QString &Text) override;
};
