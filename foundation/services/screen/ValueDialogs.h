#pragma once
// IValueDialogs: the screen service's small dialogs that ask for one value:
// a date, a month or year, a number, a text, a list, a choice among options
// or reports, ticked entries, a row of a dataset. Each answers true (or the
// chosen index) only on OK; on Cancel the value stays as it was (the
// month-and-year choices set it to the initial date first). Its default form
// shows the framework's dialogs; the scripted one (ScriptedValueDialogs.h)
// answers from the test's script.

#include "core/DateTime.h"

#include <QString>
#include <QStringList>

class QMenu;
class QPixmap;
class TDataSet;

class IValueDialogs {
public:
    virtual ~IValueDialogs() = default;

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
    virtual bool ExecuteCheckList(QString &Ticked, const QString &EntriesText, const QString &Separator, bool ShowAll,
                                  bool ShowAdd, const QString &Caption, const QString &EntriesSeparator) = 0;
    // The editable choice over a dataset; true when a row was chosen, the
    // dataset then standing on it.
    virtual bool ExecuteDBChoiceEditable(const QString &Title, TDataSet *DataSet) = 0;
    // The translation editor of the user-interface dictionary in a mode
    // ("New" with the text to translate, "Browse", "Keys"); true when it
    // closed with OK.
    virtual bool EditTranslation(const QString &Mode, const QString &Text) = 0;
};
