// Detail datasets, refreshing, filters and bookmarks.
#include "datasets/DataSetRoutines.h"
#include "datasets/DataSetsLogging_p.h"

#include "datasets/ControlsDisabled.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/MasterDataLink.h"
#include "core/ScopeGuard.h"

#include <QtGlobal>
#include <algorithm>

namespace {

// The datasets linked to this one as their master, in the order of its
// data sources and their links.
std::vector<TDataSet *> detailDataSets(const TDataSet *dataSet)
{
    // A dataset reached through several links is listed once, at its first place: links to A, B
    // and A give A, B. CloseDetailDataSets and ReopenDetailDataSets both count positions in this
    // order.
    std::vector<TDataSet *> list;
    for (TDataSource *source : dataSet->DataSources())
        for (TDataLink *link : source->DataLinks())
            if (auto *m = dynamic_cast<TMasterDataLink *>(link))
                if (m->Detail() && std::find(list.begin(), list.end(), m->Detail()) == list.end())
                    list.push_back(m->Detail());
    return list;
}

}   // namespace

void CloseDetailDataSets(TDataSet *dataSet, bool active, std::vector<TDataSet *> &list)
{
    if (!dataSet)
        return;
    for (TDataSet *detail : detailDataSets(dataSet)) {
        // The state is noted before SetActive can change it. A closed detail still takes an entry,
        // so the ones after it keep their positions. Entries are appended, so a list meant for
        // ReopenDetailDataSets has to come in empty.
        list.push_back(detail->Active() ? detail : nullptr);
        detail->SetActive(active);
    }
}

void SetDetailDataSetsActive(TDataSet *dataSet, bool active)
{
    std::vector<TDataSet *> list;
    CloseDetailDataSets(dataSet, active, list);
}

void ReopenDetailDataSets(TDataSet *dataSet, const std::vector<TDataSet *> &list)
{
    if (!dataSet)
        return;
    const std::vector<TDataSet *> details = detailDataSets(dataSet);
    // The links are walked anew and compared by position: a list of A, nullptr, C against details
    // A, B, C opens A and C and leaves B alone. The list's pointers are only compared, not
    // followed.
    for (size_t i = 0; i < details.size() && i < list.size(); ++i)
        if (list[i] == details[i])
            details[i]->Open();
}

void RefreshDataSet(TDataSet *dataSet)
{
    if (!dataSet)
        return;
    TControlsDisabled disabled(dataSet);
    if (dataSet->PSIsSQLBased()) {
        dataSet->Close();
        dataSet->Open();
    } else if (dataSet->Active()) {
        dataSet->Refresh();
    } else {
        dataSet->Open();
    }
}

namespace {

void setFilteredKeepingRecord(TDataSet *dataSet, bool filtered, bool refilter)
{
    QString bookmark;
    DataSetDisableAndBookmark(dataSet, false, bookmark);
    {
        // The controls are already disabled here, and a throwing SetFiltered would skip
        // DataSetRestoreAndEnable, so this guard enables them in that case. The block closes
        // before that call, which does its own enabling; otherwise a failure there would enable
        // them twice.
        const TOnFailure enable([&] { dataSet->EnableControls(); });
        if (refilter)
            dataSet->SetFiltered(false);
        dataSet->SetFiltered(filtered);
    }
    DataSetRestoreAndEnable(dataSet, bookmark);
}

}   // namespace

void RefreshDataSetFilter(TDataSet *dataSet)
{
    // Without the Filtered test this would switch the filter on for a dataset that shows all its
    // rows.
    if (dataSet && dataSet->Filtered())
        setFilteredKeepingRecord(dataSet, true, true);
}

void ToggleDataSetFiltered(TDataSet *dataSet)
{
    if (dataSet)
        setFilteredKeepingRecord(dataSet, !dataSet->Filtered(), false);
}

void DataSetDisableAndBookmark(TDataSet *dataSet, bool suspendCalcFields, QString &bookmark)
{
    // Cleared first, so a missing dataset gives an empty text, which IsDataSetBookmarkValid
    // refuses.
    bookmark.clear();
    if (!dataSet)
        return;
    dataSet->DisableControls();
    if (suspendCalcFields)
        dataSet->SetAutoCalcFields(false);
    bookmark = dataSet->GetBookmark().ToString();
}

bool IsDataSetBookmarkValid(const TDataSet *dataSet, const QString &bookmark)
{
    return dataSet && !bookmark.isEmpty() && dataSet->BookmarkValid(TBookmark::FromString(bookmark));
}

bool DataSetRestoreAndEnable(TDataSet *dataSet, const QString &bookmark)
{
    if (!dataSet)
        return false;
    // Set up before the try, so it runs on each way out and after the cursor has moved. It
    // balances the DisableControls of DataSetDisableAndBookmark.
    const TFinally enable([&] { dataSet->EnableControls(); });
    try {
        if (IsDataSetBookmarkValid(dataSet, bookmark)) {
            dataSet->GotoBookmark(TBookmark::FromString(bookmark));
            return true;
        }
        // The record is gone or hidden: a known place rather than wherever
        // the view put the cursor.
        if (!bookmark.isEmpty() && dataSet->Active())
            dataSet->First();
        return false;
    } catch (const Exception &) {
        LogIgnoredError(lcDataSets(), QStringLiteral("Powrót do zakładki zbioru %1").arg(dataSet->Name()));
    }
    // Outside the try: a failure of First reaches the caller, with the controls enabled on the
    // way.
    if (dataSet->Active())
        dataSet->First();
    return false;
}
