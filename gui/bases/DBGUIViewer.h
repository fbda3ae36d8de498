#pragma once
// The interfaces through which the edit and find actions work on whatever
// control or window has the focus. Ask a widget for them with dynamic_cast.
// - IDBGUIViewer: grids, grid list frames, tree views and record editors
//   perform the viewer commands (TDBGUIType) and lend their search state.
// - IClipboardTarget: a control with its own selection and clipboard.

#include "bases/JTypes.h"
#include "stored/JDBIntf.h"

class QAction;
class QWidget;
class TDataSet;

class IDBGUIViewer {
public:
    // Whether the viewer performs the command at all.
    virtual bool HandlesDBGUI(TDBGUIType Type) = 0;
    // With Execute the command runs; otherwise the viewer sets the action's
    // state (enabled, checked, caption) for the command.
    virtual void ExecuteDBGUI(QAction *Action, TDBGUIType Type, bool Execute) = 0;
    virtual bool CanSearch() = 0;
    virtual bool IsSearchFocused() = 0;
    virtual QWidget *GetSearchControl() = 0;
    virtual TDataSet *GetSearchDataSet() = 0;
    virtual void GetSearchState(TDataSetFindRec &State) = 0;
    virtual void SetSearchState(const TDataSetFindRec &State) = 0;

protected:
    ~IDBGUIViewer() = default;
};

class IClipboardTarget {
public:
    virtual void SelectAll() = 0;
    virtual void CopyToClipboard() = 0;
    virtual void CutToClipboard() = 0;
    virtual void PasteFromClipboard() = 0;
    virtual int GetSelLength() = 0;

protected:
    ~IClipboardTarget() = default;
};
