#pragma once
// TFDBCSorqLog: the activity-log browser, a browse window over the log
// shell of TDSorqLog. Opened for a record (the shell's key) it shows that
// record's entries at once; opened for the whole log it first offers the
// filters (the default view: the last seven days). For an entry of an edit
// (actions 3 and 5) "Pokaż szczegóły" shows its field changes: each field's
// old and new value, read from the server.

#include "bases/F_DBChild.h"
#include "sorvan/SorvanLog.h"

#include <memory>

class QToolButton;
class TClientDataSet;
class TDSorqLog;

class TFDBCSorqLog : public TFDBChild {
    Q_OBJECT
public:
    // Over the module's log shell (the run's module when none is given).
    explicit TFDBCSorqLog(TDSorqLog *Module = nullptr, QWidget *owner = nullptr);
    ~TFDBCSorqLog() override;

    static constexpr int DetailsWidth = 770;
    static constexpr int DetailsHeight = 300;

    TDSorqLog *Module() const { return m_module; }
    QAction *ActionShowChanges;         // "Pokaż szczegóły"
    QToolButton *btnShowLogChanges;     // opens PopupMenuChanges
    QMenu *PopupMenuChanges;

    // The field changes of the current entry ("CALL _logpo_tools('select',
    // ...)"), shown in the dataset window "Szczegóły zmiany". Nothing for an
    // entry of another action.
    void ShowDetails();
    // The changes of the current entry, read again; nullptr when none was read.
    TClientDataSet *cdsLogPo() const { return m_logPo.get(); }
    // Reads the current entry's field changes into cdsLogPo.
    void ReadDetails();

    // New, edit, delete and properties do nothing in the log.
    void ExecuteNew() override {}
    void ExecuteEdit() override {}
    void ExecuteDelete() override {}
    void ExecuteProperties() override {}
    void Activated() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void dataChanged();

    TDSorqLog *m_module;
    std::unique_ptr<TClientDataSet> m_logPo;
};

// Opens the browser modally for the register's record (kind: the register's
// SysId; an empty key and kind 0 for the whole log); the modal result.
int ShowActivityLog(int Kind, const Variant &Key);

// The program's log object: it writes as TSorvanLog does and opens the
// browser for a record or for the whole log.
class TSorvanLogGui : public TSorvanLog {
public:
    void ShowRecordLog(int Kind, const QString &Key) override { ShowActivityLog(Kind, Key); }
    void ShowLog() override { ShowActivityLog(0, QString()); }
};
