#include "shells/TagShellTool.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "datasets/DataSetRoutines.h"
#include "shells/PersistentDataSetShell.h"
#include "core/ScopeGuard.h"

TTagShellTool::TTagShellTool(TPersistentDataSetShell *shell) : TComponent(nullptr), Shell(shell) {}

bool TTagShellTool::prepare()
{
    DataSet = Shell ? Shell->GetDataSet() : nullptr;
    FieldName = Shell ? Shell->CheckFieldName : QString();
    Ready = DataSet && !FieldName.isEmpty();
    return Ready;
}

void TTagShellTool::markOne(bool check, bool notify)
{
    TField *field = DataSet->FieldByName(FieldName);
    const bool marked = field->AsInteger() != 0;
    if (marked == check)
        return;
    if (notify)
        DataSet->DataEvent(deCheckMark, check ? cmBeforeCheck : cmBeforeUncheck);
    DataSet->Edit();
    field->SetAsInteger(check ? 1 : 0);
    DataSet->Post();
    if (notify)
        DataSet->DataEvent(deCheckMark, check ? cmAfterCheck : cmAfterUncheck);
}

void TTagShellTool::markAndMove(int check, bool moveNext)
{
    if (!prepare())
        return;
    if (check < 0)
        check = DataSet->FieldByName(FieldName)->AsInteger() == 0 ? 1 : 0;
    markOne(check != 0, Notify);
    if (moveNext)
        DataSet->Next();
}

void TTagShellTool::CheckOne(bool moveNext) { markAndMove(1, moveNext); }
void TTagShellTool::UncheckOne(bool moveNext) { markAndMove(0, moveNext); }
void TTagShellTool::ToggleOne(bool moveNext) { markAndMove(-1, moveNext); }

void TTagShellTool::CheckAll()
{
    if (prepare())
        markAll(true);
}

void TTagShellTool::UncheckAll()
{
    if (prepare())
        markAll(false);
}

void TTagShellTool::markAll(bool check)
{
    DataSet->DataEvent(deCheckMark, check ? cmBeforeCheckAll : cmBeforeUncheckAll);
    // Details would follow every row of the walk: closed meanwhile.
    std::vector<TDataSet *> details;
    CloseDetailDataSets(DataSet, false, details);
    Shell->SaveBookmark(true);
    const TFinally finish([&] {
        Shell->RestoreBookmark();
        ReopenDetailDataSets(DataSet, details);
        DataSet->DataEvent(deCheckMark, check ? cmAfterCheckAll : cmAfterUncheckAll);
    });
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
        markOne(check, false);
}
