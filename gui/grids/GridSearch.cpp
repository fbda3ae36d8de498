/*
 * Chooses between the three search modes of a grid and drives the lookup combo that two of them
 * use. Setting the mode or the search field runs apply, which sets the combo up for the mode;
 * Search applies once more and opens the combo with the typed text. The classic search is carried
 * out by the grid itself. UpdateActions works out the state of the menu actions from the mode, the
 * two masks and whether the similar search is ready.
 */
#include "grids/GridSearch.h"

#include "search/JcxLookupComboBox.h"

#include "db/ClientDataSet.h"
#include "db/DataSet.h"

#include <QAction>
#include <QActionGroup>

namespace {

// The tag is the mode's own value: it names the action, is stored as its data and picks its bit in
// the masks.
struct ModeAction {
    int tag;
    const char *caption;
};
// Menu order: incremental, classic, similar.
constexpr ModeAction modeActions[] = {{gsmdDX, "&1 Szukanie inkrementalne"},
                                      {gsmdFind, "&2 Szukanie klasyczne"},
                                      {gsmdDXSearch, "&3 Szukanie zaawansowane - similarne"}};

// Mode 2 gives 1 << 2 = 4, the value of ModeSimilarBit.
int modeBit(int mode) { return 1 << mode; }

} // namespace

TGridSearch::TGridSearch(TGridList *grid) : QObject(grid), m_grid(grid), m_group(new QActionGroup(this))
{
    m_group->setExclusive(true);
    for (const ModeAction &m : modeActions) {
        auto *action = new QAction(QString::fromUtf8(m.caption), this);
        action->setObjectName(QStringLiteral("ActionGridSearchMode%1").arg(m.tag));
        action->setData(m.tag);
        action->setCheckable(true);
        m_group->addAction(action);
        connect(action, &QAction::triggered, this, [this, action] {
            const int tag = action->data().toInt();
            if (tag >= gsmdFind && tag <= gsmdDXSearch)
                SetSearchMode(TGridSearchMode(tag));
        });
        m_actions.append(action);
    }
    UpdateActions();
}

TGridSearch::~TGridSearch() = default;

// A combo not made yet counts as not ready, so asking does not create one.
bool TGridSearch::similarReady() const
{
    // The similar search needs its statement (or a dataset given by the
    // register) on the combo.
    if (!m_combo)
        return false;
    const TSearchSimilarPersist *p = m_combo->Params();
    return !p->SimilarStatementFormat.isEmpty() || bool(p->OnStatement) || (p->EventSearch && p->OnSearch);
}

TJcxLookupComboBox *TGridSearch::Combo()
{
    // The pointer is guarded, so a combo deleted elsewhere is made anew here.
    if (!m_combo) {
        m_combo = CreateLookupCombo(m_grid, true, true, 200, 3);
        m_combo->hide();
    }
    return m_combo;
}

void TGridSearch::SetSearchMode(TGridSearchMode mode)
{
    if (mode == gsmdDXSearch && !((m_enabledModes & ModeSimilarBit) && !m_searchFieldName.isEmpty() && similarReady()))
        mode = gsmdDX;
    m_mode = mode;
    apply();
    UpdateActions();
}

void TGridSearch::SetSearchFieldName(const QString &name)
{
    if (name == m_searchFieldName)
        return;
    m_searchFieldName = name;
    apply();
}

void TGridSearch::SetVisibleModes(int mask)
{
    m_visibleModes = mask;
    UpdateActions();
}

void TGridSearch::SetEnabledModes(int mask)
{
    m_enabledModes = mask;
    UpdateActions();
}

void TGridSearch::UpdateActions()
{
    for (QAction *action : m_actions) {
        const int tag = action->data().toInt();
        bool visible = (m_visibleModes & modeBit(tag)) != 0;
        if (tag == gsmdDXSearch)
            visible = visible && !m_searchFieldName.isEmpty() && similarReady();
        action->setVisible(visible);
        action->setEnabled((m_enabledModes & modeBit(tag)) != 0);
        action->setChecked(tag == m_mode);
    }
}

void TGridSearch::apply()
{
    // Returning before Combo() keeps the classic mode from making a combo it has no use for.
    if (!m_grid->DataSource() || m_mode == gsmdFind)
        return;
    TJcxLookupComboBox *combo = Combo();
    TDataSet *ds = m_grid->DataSet();
    if (m_mode == gsmdDX) {
        TSearchSimilarPersist *p = combo->Params();
        // The combo's own parameters win; the search field fills in only what they leave empty.
        const QString key = p->IncrementalKeyField.isEmpty() && m_ownDataSet ? m_searchFieldName : p->IncrementalKeyField;
        const QString list = p->IncrementalListFields.isEmpty() ? m_searchFieldName : p->IncrementalListFields;
        p->SetIncrementalSource(key, list, p->ExtraListFields, ds);
        combo->SetSearchMode(TSearchSimilarIncrementalParams::smIncremental);
        combo->SetIncrementalFiltering(true);
    } else {
        combo->SetSearchMode(TSearchSimilarIncrementalParams::smSimilar);
    }
    combo->SetSyncDataSet(m_searchFieldName, ds);
}

void TGridSearch::Search(const QString &text)
{
    // The data source or the combo's parameters may have changed since the mode was set.
    apply();
    if (m_searchFieldName.isEmpty())
        return;
    TJcxLookupComboBox *combo = Combo();
    if (m_mode == gsmdDX || (m_mode == gsmdDXSearch && similarReady()))
        combo->ShowAt(text, m_grid, true, m_grid->width() - 2, 0, 0, 0);
}
