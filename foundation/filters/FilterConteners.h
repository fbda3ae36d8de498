#pragma once
// TFilterConteners: the filters of one browse window. Declared on the data
// module next to the client dataset it filters, it holds the window's
// TFilterCollection, gives the browse shell one condition over the active
// filters and local filtering the match of the current record, keeps the
// extra values of the filter wizard's own pages, and keeps the whole filter
// state in the user's filter profiles.
//
// Reading a profile merges it into the design: an item of the design takes
// what the stored item of the same name holds of the settings a profile may
// set (values, flags, Active, Visible and the like, see
// TFilterItem::TakeStoredSettings); stored items the design lacks are
// dropped, design items missing from the profile keep their state, and the
// design's events, field names and SQL stay as they are.

#include "filters/EditVariants.h"
#include "filters/FilterItem.h"
#include "db/DataSet.h"
#include "stored/StoredComponent.h"

#include <memory>

// Whether the browse shells save the current filters as the last used
// profile; on from start-up.
inline bool RememberLastUsedFilters = true;

class TFilterConteners : public TStoredComponent {
    Q_OBJECT
    Q_PROPERTY(TFilterCollection *Filters READ Filters WRITE SetFilters)
    Q_PROPERTY(bool SaveProfileAfterDlg READ SaveProfileAfterDlg WRITE SetSaveProfileAfterDlg)
    Q_PROPERTY(TDataSet *DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(TEditVariants *ExtraValues READ ExtraValues WRITE SetExtraValues)
    Q_PROPERTY(int EditorPagePosition READ EditorPagePosition WRITE SetEditorPagePosition)
    Q_CLASSINFO("Default.SaveProfileAfterDlg", "False")
    Q_CLASSINFO("Default.EditorPagePosition", "0")

public:
    // The settings kind of filter containers in the profiles store.
    static constexpr int FilterStoredType = 200;

    explicit TFilterConteners(TComponent *owner = nullptr);
    ~TFilterConteners() override;

    // --- Settings --------------------------------------------------------

    // The filter items; owned. Setting copies the items.
    TFilterCollection *Filters() const { return m_filters.get(); }
    void SetFilters(TFilterCollection *filters);
    // After the filter dialog the state is saved into the profile (the
    // browse shell reads it).
    bool SaveProfileAfterDlg() const { return m_saveProfileAfterDlg; }
    void SetSaveProfileAfterDlg(bool v) { m_saveProfileAfterDlg = v; }
    // The dataset of local filtering and display labels; not owned, cleared
    // when it is freed.
    TDataSet *DataSet() const { return m_filters->DataSet(); }
    void SetDataSet(TDataSet *dataSet);
    // Extra values of the filter wizard's own pages; owned. Setting copies
    // the values.
    TEditVariants *ExtraValues() const { return m_extraValues.get(); }
    void SetExtraValues(TEditVariants *values);
    int EditorPagePosition() const { return m_editorPagePosition; }
    void SetEditorPagePosition(int v) { m_editorPagePosition = v; }

    // The FieldName of the item a filter editor showed last.
    QString LastEditedFieldName;
    // Set on every container made by CloneContainer: its editor lists only
    // the items of kind kfParam.
    bool ParamsOnly = false;
    // Set on the temporary container that edits one item's nested items.
    bool EditsNestedFilters = false;
    // Switched on by the browse shell only while it saves the current
    // filters as the last used profile.
    bool LastUsedEnabled = false;

    // --- Conditions --------------------------------------------------------

    // The collection's condition joined with AND; empty when no item
    // contributes. What the browse shell adds to its WHERE clause.
    QString GetSQLWhere();
    // The dataset's current record passes every active filter.
    bool MatchesRecord() const;

    // --- Copies --------------------------------------------------------------

    // A new container without owner holding a copy of the source's filters,
    // with ParamsOnly set; the caller owns it.
    static std::unique_ptr<TFilterConteners> CloneContainer(const TFilterConteners &source);
    void AssignFiltersFrom(const TFilterConteners &source);
    void AssignFiltersTo(TFilterConteners &target) const;

    // --- Stored settings -----------------------------------------------------

    bool GetSupportLastUsed() override;
    int GetStoreKind() override { return 2; }
    // The stored properties are the container's Tag and Filters.
    void CollectStoredProps() override;
    // The settings text is the object text of the whole container.
    void WritePropsToText() override;
    // Reads the settings text (an object text, or the property store's ini
    // text of older profiles) into a temporary container and merges its
    // items into this one by name (see the file comment). Raises what the
    // object text reader raises; the temporary container is freed always.
    void ReadPropsFromText() override;
    // Only a container holding filters keeps its initial settings: a copy
    // of its filters, extra values and editor page, taken once (no text).
    void SaveInitialProps() override;
    // Merges the kept initial settings back as reading a profile of them
    // would, then fires OnAfterSetProps, OnAfterRestoreInitialProps and
    // OnBeforeEditorProps; nothing when none were kept.
    void RestoreInitialProps() override;
    bool HasInitialProps() const { return m_initial != nullptr; }

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    void mergeFrom(const TFilterConteners &stored);
    // mergeFrom, and the editor page and extra values taken whole.
    void takeSettingsFrom(const TFilterConteners &stored);

    std::unique_ptr<TFilterCollection> m_filters;
    std::unique_ptr<TEditVariants> m_extraValues;
    bool m_saveProfileAfterDlg = false;
    int m_editorPagePosition = 0;
    std::unique_ptr<TFilterConteners> m_initial;
};
