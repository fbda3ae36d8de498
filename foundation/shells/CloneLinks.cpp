#include "shells/CloneLinks.h"
#include "shells/ClientDataSetBrowseShell.h"

#include "datasets/JClientDataSet.h"

#include <QPointer>

#include <algorithm>
#include <memory>

TCloneLinks::TCloneLinks(TClientDataSetBrowseShell *shell) : m_shell(shell) {}

TCloneLinks::~TCloneLinks() = default;

bool TCloneLinks::HasClone(const TClientDataSetBrowseShell *shell) const
{
    return std::find(m_clones.begin(), m_clones.end(), shell) != m_clones.end();
}

void TCloneLinks::AddClone(TClientDataSetBrowseShell *clone)
{
    if (!clone || HasClone(clone))
        return;
    m_clones.push_back(clone);
    FreeNotification(clone);
    updateClone(clone, m_shell->IsActive());
}

void TCloneLinks::RemoveClone(TClientDataSetBrowseShell *clone)
{
    if (!HasClone(clone))
        return;
    updateClone(clone, false);
    m_clones.erase(std::find(m_clones.begin(), m_clones.end(), clone));
    RemoveFreeNotification(clone);
}

void TCloneLinks::UpdateClones(bool active)
{
    // While this shell's rows still come in the background, cloning them
    // would take every row at once and the user would wait for the whole
    // register: the clones are brought in line when the last row is in.
    if (active && !m_clones.empty())
        if (TClientDataSet *rows = m_shell->GetClientDataSet(); rows && rows->Fetching()) {
            cloneWhenRead(rows);
            return;
        }
    // A clone's own hooks may change the list; the walk goes over a copy and
    // skips a shell that left meanwhile.
    const std::vector<TClientDataSetBrowseShell *> clones = m_clones;
    for (TClientDataSetBrowseShell *clone : clones)
        if (HasClone(clone))
            updateClone(clone, active);
}

void TCloneLinks::SourceActiveChanged() { UpdateClones(m_shell->IsActive()); }

void TCloneLinks::cloneWhenRead(TClientDataSet *rows)
{
    // Told once, at the end of this reading (or of a later one, when this
    // one was closed before it ended: the clones then follow the state the
    // source has by then).
    auto pending = std::make_shared<bool>(true);
    rows->OnFetchProgress = [self = QPointer<TCloneLinks>(this), told = rows->OnFetchProgress,
                             pending](TClientDataSet *d) {
        if (told)
            told(d);
        if (*pending && !d->Fetching()) {
            *pending = false;
            if (self)
                self->SourceActiveChanged();
        }
    };
}

void TCloneLinks::SetCloneSource(TClientDataSetBrowseShell *source)
{
    if (!source || source == m_source || clonesThisShell(source))
        return;
    if (m_source) {
        TClientDataSetBrowseShell *old = m_source;
        m_source = nullptr;
        RemoveFreeNotification(old);
        old->CloneLinks()->RemoveClone(m_shell);
    }
    m_source = source;
    FreeNotification(source);
    source->CloneLinks()->AddClone(m_shell);
    emit source->CloneAdded(m_shell);
}

bool TCloneLinks::clonesThisShell(const TClientDataSetBrowseShell *shell) const
{
    for (const TClientDataSetBrowseShell *s = shell; s; s = s->CloneLinks()->CloneSource())
        if (s == m_shell)
            return true;
    return false;
}

void TCloneLinks::updateClone(TClientDataSetBrowseShell *clone, bool active)
{
    if (active) {
        clone->CloneCursor(m_shell->GetClientDataSet(), Reset, KeepSettings);
        // The clone keeps its own filter, which must now filter the new rows.
        if (KeepSettings)
            if (auto *cds = qobject_cast<TJClientDataSet *>(clone->GetDataSet()); cds && cds->Filtered())
                cds->ReapplyFilter();
    } else {
        clone->Close();
    }
    emit clone->CloneStateChanged(active);
}

void TCloneLinks::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    // A shell being freed is no longer a browse shell: only its address is
    // compared.
    if (component == m_source)
        m_source = nullptr;
    std::erase(m_clones, component);
}
