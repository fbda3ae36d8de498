#pragma once
// TFDBCRegister: the browse window of a register over its place's shell
// (goods, counterparties, the dictionaries). New, Edit and Delete go through
// the place (GUI_Edit), so that the place's editor, its delete check and its
// refresh after the edit apply; Delete shows only where the place deletes,
// and a read-only register offers none of the three. RunDataAction is the
// one handler of the data commands. A register adds its own rules through
// the hooks below.

#include "bases/F_DBChild.h"

class IDBPlacesPersistant;

class TFDBCRegister : public TFDBChild {
    Q_OBJECT
public:
    // The place is not owned; it outlives the window. readOnly: browse only.
    TFDBCRegister(IDBPlacesPersistant *place, bool readOnly, QWidget *owner = nullptr);

    // The codes of the data commands RunDataAction takes.
    enum TDataActionCode : int { daNew = 17, daEdit = 18, daDelete = 19, daApply = 26, daCancel = 27 };
    // Nothing without a dataset. New, Edit and Delete open the place's
    // editor in the command's mode (3, 2, 1) where CommandAllowed lets them
    // and the register is not read-only; Delete only where the place
    // deletes. Apply sends the dataset's cached changes and reads it again;
    // Cancel drops them.
    void RunDataAction(int Code);

    void ExecuteNew() override;
    void ExecuteEdit() override;
    void ExecuteDelete() override;
    bool GetPresentEnabled(TGUIPresentType Type) const override;

    // "Pokaż LOG systemowy dla tej pozycji": the activity log of the current
    // record; shown where LogsRecords says so.
    QAction *ActionShowLOGFrokKey;
    void ActionShowLOGFrokKeyExecute();

protected:
    void ShellChanged() override;
    // A register without a settings key of its own keeps its settings and
    // its grid's layout under "ShlShell" and its node's id: registers share
    // one window class, and one shared entry carried the column titles of
    // one register into another's fields of the same name.
    void LoadSettings() override;
    // A register command under a right key: allowed unless the key is
    // defined for the user and the user's level of it is 0 (never without a
    // user).
    static bool CommandAllowedUnlessDenied(const QString &key);

    // Hooks. Whether the command is allowed beyond the read-only flag and
    // the place's deleting; every command by default.
    [[nodiscard]] virtual bool CommandAllowed(TGUIPresentType Type) const;
    // Whether the place's records show their activity log; by default when
    // the shell logs its record actions.
    [[nodiscard]] virtual bool LogsRecords() const;
    // The key the activity log of the current record is read by; by
    // default the shell's current key.
    [[nodiscard]] virtual QString LogRecordKey() const;

    [[nodiscard]] IDBPlacesPersistant *Place() const { return m_place; }
    [[nodiscard]] bool ReadOnly() const { return m_readOnly; }

private:
    IDBPlacesPersistant *m_place;
    bool m_readOnly;
};
