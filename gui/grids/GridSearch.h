#pragma once
// TGridSearch: the search modes of a data grid (classic find, incremental
// search in a lookup combo over the grid's own dataset, similar search on the
// server) with their three mode actions and the lookup combo it opens over
// the grid. Owned by its grid.

#include "grids/JDBGrid.h"
#include "search/JcxLookupComboBox.h"

#include <QObject>
#include <QPointer>

class QActionGroup;

class TGridSearch : public QObject {
    Q_OBJECT
public:
    static constexpr int ModeClassicBit = 1;       // bit 0
    static constexpr int ModeIncrementalBit = 2;   // bit 1
    static constexpr int ModeSimilarBit = 4;       // bit 2

    explicit TGridSearch(TGridList *grid);
    ~TGridSearch() override;

    TGridSearchMode Mode() const { return m_mode; }
    // Mode 2 falls back to 1 unless the similar mode is enabled, a search
    // field is set and the similar search has its dataset.
    void SetSearchMode(TGridSearchMode mode);
    const QString &SearchFieldName() const { return m_searchFieldName; }
    void SetSearchFieldName(const QString &name);
    int VisibleModes() const { return m_visibleModes; }
    void SetVisibleModes(int mask);
    int EnabledModes() const { return m_enabledModes; }
    void SetEnabledModes(int mask);
    bool OnOwnDataSet() const { return m_ownDataSet; }

    // The three mode actions ("ActionGridSearchMode<tag>"), in menu order:
    // incremental (tag 1), classic (0), similar (2).
    const QList<QAction *> &ModeActions() const { return m_actions; }
    void UpdateActions();

    // The lookup combo placed over the grid (made on first use, hidden).
    TJcxLookupComboBox *Combo();
    // Searches with the typed text in the incremental or the similar mode.
    void Search(const QString &text);

private:
    void apply();
    bool similarReady() const;

    TGridList *m_grid;
    TGridSearchMode m_mode = gsmdFind;
    QString m_searchFieldName;
    int m_visibleModes = ModeClassicBit | ModeIncrementalBit | ModeSimilarBit;
    int m_enabledModes = ModeClassicBit | ModeIncrementalBit;
    bool m_ownDataSet = true;
    QActionGroup *m_group;
    QList<QAction *> m_actions;
    QPointer<TJcxLookupComboBox> m_combo;
};
