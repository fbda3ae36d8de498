#pragma once
// TOppoGrupy: the server side of the positions form's grouping page and of
// the grouping wizard for one document's edit copy: the groups and their
// members read, a group dissolved, and the wizard's steps (prepare, write
// the user's ticks and the head's texts into the session's working rows,
// apply or discard). The document flag picks the routine: oppo_grp_tools
// for a trade document, zmpo_grp_tools for an order. Every call goes
// through the edit copy's work object (EditCopyWork) and raises the
// server's Polish message when it refuses.

#include <QString>

#include <memory>

class TClientDataSet;

class TOppoGrupy {
public:
    TOppoGrupy(const QString &DocumentGuid, bool IsDocument);

    // The master rows (group heads and ungrouped positions) and the member
    // rows of the document; owned by the caller.
    [[nodiscard]] std::unique_ptr<TClientDataSet> OpenGroups() const;
    [[nodiscard]] std::unique_ptr<TClientDataSet> OpenMembers() const;
    void Ungroup(const QString &GroupGuid) const;

    // The wizard opened with a position's GUID (a new group) or a group's.
    void WizardInit(const QString &Guid) const;
    [[nodiscard]] std::unique_ptr<TClientDataSet> OpenWizardHead() const;
    [[nodiscard]] std::unique_ptr<TClientDataSet> OpenWizardRows() const;
    // Writes the head's texts (one row) and every row's tick into the
    // session's working rows, then applies them to the copy.
    void WizardApply(const QString &Guid, TClientDataSet &Head, TClientDataSet &Rows) const;
    void WizardCancel(const QString &Guid) const;
    // The units dictionary (idn, Nazwa) the head's unit is chosen from.
    [[nodiscard]] static std::unique_ptr<TClientDataSet> OpenUnits();

    // Whether the copy's state row (the edit copy's "select") allows grouping.
    static bool Allowed(TClientDataSet *StateRow);
    // The same asked of the server for the copy of the document (the state
    // row a window holds may be another document's or none).
    static bool AllowedFor(const QString &DocumentGuid);

    [[nodiscard]] const QString &DocumentGuid() const { return m_guid; }
    [[nodiscard]] bool IsDocument() const { return m_document; }

private:
    QString call(const char *action, const QString &guid = {}) const;

    QString m_guid;
    bool m_document;
};
