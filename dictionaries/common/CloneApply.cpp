/*
 * Writes a clone shell's pending changes through the provider of the shell it was cloned from. The
 * clone's open edit is posted first, then its delta is applied, and only a delta applied in full
 * is merged and followed by a reread of the source.
 */
#include "dictionaries/common/CloneApply.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <algorithm>

int ApplyCloneChanges(TClientDataSetBrowseShell *clone, int maxErrors)
{
    auto *source = dynamic_cast<TClientDataSetBrowseShell *>(clone->GetCloneSource());
    auto *sourceData = source ? dynamic_cast<TTervoSQLClientDataSet *>(source->GetClientDataSet()) : nullptr;
    TClientDataSet *data = clone->GetClientDataSet();
    if (!data || !sourceData || !sourceData->Provider())
        return -1;
    // An edit still open is not in the delta yet; without this post the row being typed would be
    // missed.
    clone->Post();
    std::vector<TDeltaRecord> delta = data->DeltaRecords();
    if (delta.empty())
        return 0;
    sourceData->PrepareSourceFields();
    // One transaction: a refused record leaves nothing written and the
    // clone's changes pending.
    const int errors = sourceData->Provider()->ApplyUpdates(delta, maxErrors);
    // Decided by the records' own flags and not by the error count, so one record left unapplied
    // keeps the whole log for another try.
    const bool all = std::all_of(delta.begin(), delta.end(), [](const TDeltaRecord &d) { return d.Applied; });
    if (all) {
        data->MergeChangeLog();
        source->ReopenAndRelocate();
    }
    return errors;
}
