#include "dialogs/screen/DefaultValueDialogs.h"

#include "dialogs/FRTranslateEditor.h"
#include "dialogs/ECheckList.h"
#include "dialogs/EChoicePrintReport.h"
#include "dialogs/InputQueryForm.h"
#include "dialogs/RadioChoice.h"
#include "dialogs/SmallWindows.h"
#include "dialogs/ValueDialogs.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "ui/AlignLayout.h"
#include "ui/DataSetTableModel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

bool TDefaultValueDialogs::ExecuteEditDate(const QString &Caption, TDateTime &Date)
{
    return ::ExecuteEditDate(Caption, Date);
}

bool TDefaultValueDialogs::ExecuteEditMonth(int &Month, const QString &Caption)
{
    return ::ExecuteEditMonth(Month, Caption);
}

bool TDefaultValueDialogs::ChooseMonthYear(TDateTime &Date, const QString &Caption, TDateTime Initial)
{
    return ExecuteYearMonthChoice(Date, Caption, false, Initial);
}

bool TDefaultValueDialogs::ChooseYear(TDateTime &Date, const QString &Caption, TDateTime Initial)
{
    return ExecuteYearMonthChoice(Date, Caption, true, Initial);
}

bool TDefaultValueDialogs::ExecuteEditInteger(int &Value, const QString &Caption, const QString &Hint)
{
    return ::ExecuteEditInteger(Value, Caption, Hint);
}

bool TDefaultValueDialogs::ExecuteEditString(QString &Value, const QString &Caption, bool Masked)
{
    return ::ExecuteEditString(Value, Caption, Masked);
}

bool TDefaultValueDialogs::ExecuteEditMemo(QString &Text, const QString &Caption)
{
    return ::ExecuteEditMemo(Text, Caption);
}

bool TDefaultValueDialogs::ExecuteEditFloat(double &Value, const QString &Caption)
{
    return ::ExecuteEditFloat(Value, Caption);
}

bool TDefaultValueDialogs::ExecuteEditComboBox(const QString &Caption, QString &Text, const QString &Suggestions)
{
    return ::ExecuteEditComboBox(Caption, Text, Suggestions);
}

bool TDefaultValueDialogs::ExecuteEditStrings(QStringList *List, const QString &Caption)
{
    return ::ExecuteEditStrings(List, Caption);
}

bool TDefaultValueDialogs::ExecuteEditValueList(QString &Text, int FixedCols, const QString &Caption, int ButtonFlags,
                                                const QString &TitleCaptions, int KeyFlags)
{
    return ::ExecuteEditValueList(Text, FixedCols, Caption, ButtonFlags, TitleCaptions, KeyFlags);
}

void TDefaultValueDialogs::InputBox(const QString &Caption, const QString &Prompt, QString &Text,
                                    const QString &Default)
{
    Text = Default;
    InputQuery(Caption, Prompt, Text);
}

bool TDefaultValueDialogs::InputQuery(const QString &Caption, const QString &Prompt, QString &Value)
{
    TInputQueryForm form(Caption, Prompt, Value);
    if (form.ShowModal() != mrOk)
        return false;
    Value = form.Edit->text();
    return true;
}

int TDefaultValueDialogs::ExecuteRadioChoiceList(const QString &Caption, const QStringList &List, int &Index)
{
    return ::ExecuteRadioChoiceList(Caption, List, Index);
}

int TDefaultValueDialogs::ExecuteRadioChoice(const QString &Caption, const QString &Options, int &Index)
{
    return ::ExecuteRadioChoice(Caption, Options, Index);
}

int TDefaultValueDialogs::ExecuteRadioChoiceName(const QString &Caption, const QString &NameValues, QString &Name)
{
    return ::ExecuteRadioChoiceName(Caption, NameValues, Name);
}

bool TDefaultValueDialogs::ChoosePrintReport(int &Tag, QMenu *Menu, const QPixmap *Picture, const QString &Caption)
{
    return ::ChoosePrintReport(Tag, Menu, Caption, Picture);
}

bool TDefaultValueDialogs::ChoosePrintReportFromText(int &Number, const QString &Entries, const QPixmap *Picture,
                                                     const QString &Caption)
{
    return ::ChoosePrintReportFromText(Number, Entries, Caption, Picture);
}

bool TDefaultValueDialogs::ExecuteCheckList(QString &Ticked, const QString &EntriesText, const QString &Separator,
                                            bool ShowAll, bool ShowAdd, const QString &Caption,
                                            const QString &EntriesSeparator)
{
    return ::ExecuteCheckList(Ticked, EntriesText, Separator, ShowAll, ShowAdd, Caption, EntriesSeparator);
}

bool TDefaultValueDialogs::ExecuteDBChoiceEditable(const QString &Title, TDataSet *DataSet)
{
    if (!DataSet || !DataSet->Active())
        return false;
    // The grid reads the records where they are (the visible fields, under
    // their labels); the dataset moves only to the row chosen.
    TDataSource source;
    source.SetDataSet(DataSet);
    const int current = DataSet->RecNo();
    TEOkCancelDlg dlg;
    dlg.SetCaption(Title);
    auto *grid = new QTableView(&dlg);
    auto *model = new TDataSetTableModel(grid);
    model->SetRowHeaderChanges(false);
    model->SetDataSource(&source);
    grid->setModel(model);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    SetControlAlign(grid, alClient);
    grid->selectRow(std::max(0, current - 1));
    QObject::connect(grid, &QTableView::doubleClicked, &dlg, [&dlg] { dlg.SetModalResult(mrOk); });
    dlg.resize(560, 400);
    const int row = dlg.Execute() ? grid->currentIndex().row() : -1;
    if (row >= 0)
        model->MoveToRow(row);
    else
        DataSet->SetRecNo(std::max(0, current - 1) + 1);
    return row >= 0;
}

bool TDefaultValueDialogs::EditTranslation(const QString &Mode, const QString &Text)
{
    return ::EditTranslation(Mode, Text);
}
