#pragma once
// TEEditRecord: the one-record editor, a modal dialog that edits the current
// record of a shell's or a client dataset's in a grid one row high (160
// pixels more while expanded) and, when it closes, applies or drops the
// change. ExecuteRecordEditorShell and ExecuteRecordEditor run it.
//
// "Zachowaj" (OK) posts the record and applies the pending changes: the
// shell's ApplyChanges when a shell is given, else the client dataset's
// ApplyUpdates, each without an error limit and only when there are
// changes. A row the server refuses (say, changed or deleted meanwhile at
// another station) is reported with the server's reason and the editor
// answers false; the change stays pending. Any other end cancels the record and drops the pending changes
// (the shell's CancelChanges, else CancelUpdates). Closing with the record
// in Edit or Insert asks "Dane uległy zmianie!": Yes saves as OK does, No
// drops, Cancel keeps the dialog open.

#include "ui/Form.h"

#include <QString>
#include <memory>

class QAction;
class QLabel;
class QToolBar;
class TButton;
class TDataSet;
class TDataSource;
class TGridList;
class TPersistentDataSetShell;

class TEEditRecord : public TDialogForm {
    Q_OBJECT
public:
    static constexpr int ExpandHeight = 160;
    // The station-settings key of the expanded state.
    static constexpr const char *ExpandKey = "EEditRecord/ActionExpand.Checked";

    explicit TEEditRecord(QWidget *owner = nullptr);
    ~TEEditRecord() override;

    // The edited dataset (bound to DS) and the optional shell (not owned).
    void Setup(TDataSet *dataSet, TPersistentDataSetShell *shell, const QString &captionPrefix);
    TDataSet *DataSet() const;
    TPersistentDataSetShell *Shell() const { return m_shell; }

    bool Expanded() const { return m_expanded; }
    void SetExpanded(bool on);

    // "%s...rekord %d z %d" and "Pozycja %d z %d".
    QString CaptionText() const;
    QString StatusText() const;

    // Shows the dialog, then saves or drops as the class comment says.
    // True when saved.
    bool Execute();

    TGridList *Grid;
    TDataSource *DS;   // owned
    QLabel *LabelTitle, *LabelStatus;
    TButton *BtnOk, *BtnCancel;
    QToolBar *RecordToolBar;
    QAction *ActionInsert, *ActionDelete, *ActionPost, *ActionCancel, *ActionRefresh, *ActionPrior, *ActionNext,
        *ActionUndo, *ActionClose, *ActionExpand;

protected:
    bool CloseQuery() override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Link;
    void updateTexts();
    void updateActions();
    void applyGridHeight();
    bool isClientDataSet() const;

    std::unique_ptr<Link> m_link;
    TPersistentDataSetShell *m_shell = nullptr;
    QString m_prefix;
    bool m_expanded = false;
    bool m_saveAnswered = false;   // "Yes" to the question on closing
};

// False (nothing shown) unless the shell's dataset is open.
bool ExecuteRecordEditorShell(TPersistentDataSetShell *shell, const QString &caption, bool expanded);
// False (nothing shown) unless the dataset is open.
bool ExecuteRecordEditor(TDataSet *dataSet, const QString &caption);
