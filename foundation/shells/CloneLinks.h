#pragma once
// TCloneLinks: the clone links of one client-dataset browse shell. A clone is
// a shell whose client dataset shows the rows of another shell's client
// dataset (its clone source). The links keep this shell's source and the
// shells that clone this shell, bring every clone in line when the source
// opens or closes, and forget a shell that is freed.
//
// Owned by its shell (ClientDataSetBrowseShell.h), which calls it from
// AddCloneShell and from its dataset's open and close.

#include "core/Component.h"

#include <vector>

class TClientDataSet;
class TClientDataSetBrowseShell;

class TCloneLinks : public TComponent {
    Q_OBJECT
public:
    // shell: the shell whose links these are (not owned; it owns them).
    explicit TCloneLinks(TClientDataSetBrowseShell *shell);
    ~TCloneLinks() override;

    // Given to every clone's CloneCursor: the clone keeps its own index and
    // filter (KeepSettings) rather than dropping them (Reset).
    bool Reset = false;
    bool KeepSettings = true;

    // A shell not yet in the list joins it and is brought in line with the
    // state of this shell's dataset.
    void AddClone(TClientDataSetBrowseShell *clone);
    // The clone is closed (CloneStateChanged false) and leaves the list.
    void RemoveClone(TClientDataSetBrowseShell *clone);
    // Every clone in list order: re-cloned from this shell's dataset when
    // active, else closed; each then gets CloneStateChanged (active). While
    // the dataset's rows still come in the background the clones are
    // brought in line once the last row is in, not at once.
    void UpdateClones(bool active);
    // UpdateClones with the state of this shell's dataset.
    void SourceActiveChanged();
    // Makes the shell this shell's clone source: this shell leaves its old
    // source, joins the new one's clones (brought in line at once) and the
    // new source gets CloneAdded. Nothing when it is the source already, or
    // when it clones this shell, directly or through other clones (the
    // shells would clone each other in a circle).
    void SetCloneSource(TClientDataSetBrowseShell *source);

    TClientDataSetBrowseShell *Shell() const { return m_shell; }
    // This shell's clone source; nullptr when none (or once it was freed).
    TClientDataSetBrowseShell *CloneSource() const { return m_source; }
    // The shells that clone this one, in the order they joined (not owned).
    const std::vector<TClientDataSetBrowseShell *> &Clones() const { return m_clones; }
    bool HasClone(const TClientDataSetBrowseShell *shell) const;

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    // SourceActiveChanged once the dataset's background reading has ended.
    void cloneWhenRead(TClientDataSet *rows);
    void updateClone(TClientDataSetBrowseShell *clone, bool active);
    // Whether the shell is this shell or clones it through a chain of sources.
    bool clonesThisShell(const TClientDataSetBrowseShell *shell) const;

    TClientDataSetBrowseShell *m_shell;
    TClientDataSetBrowseShell *m_source = nullptr;
    std::vector<TClientDataSetBrowseShell *> m_clones;
};
