#pragma once
// What a framework client dataset calls on the dataset shell that works on
// it (its back-link, set by the shell when it attaches the dataset and
// cleared when it lets go). Each hook gets the dataset; the client-dataset
// browse shell implements them as virtual operations its descendants
// override.

class TDataSet;

class IDataSetShellHooks {
public:
    virtual ~IDataSetShellHooks() = default;
    // Before the open, after the stability check and with the index set
    // aside; before the dataset's own handler.
    virtual void DataSetBeforeOpen(TDataSet *dataSet) = 0;
    // After the open, the index back and the dataset's own handler run.
    virtual void DataSetAfterOpen(TDataSet *dataSet) = 0;
    // After the dataset's records are gone.
    virtual void DataSetAfterClose(TDataSet *dataSet) = 0;
    // Asked first on every post: false ends the post silently.
    virtual bool CanPost(TDataSet *dataSet) = 0;
    // Before the post's handler.
    virtual void DataSetBeforePost(TDataSet *dataSet) = 0;
    // After the record was posted; before the handler.
    virtual void DataSetAfterPost(TDataSet *dataSet) = 0;
    // Before an insert or append, and after the new record came in; each
    // before the handler.
    virtual void DataSetBeforeInsert(TDataSet *dataSet) = 0;
    virtual void DataSetAfterInsert(TDataSet *dataSet) = 0;
    // Before the record is deleted, and after; each before the handler.
    virtual void DataSetBeforeDelete(TDataSet *dataSet) = 0;
    virtual void DataSetAfterDelete(TDataSet *dataSet) = 0;
    // After the cursor moved (also after an open, insert or delete); before
    // the handler.
    virtual void DataSetAfterScroll(TDataSet *dataSet) = 0;
    // Whether DataSetAfterScroll does anything; code that reads every record
    // without walking the cursor asks it first.
    virtual bool ObservesScroll() const { return true; }
    // A new record, after its temporary key; before the handler.
    virtual void DataSetNewRecord(TDataSet *dataSet) = 0;
    // Before the calculated-fields handler; neither runs while the
    // dataset's calculation is suspended.
    virtual void DataSetCalcFields(TDataSet *dataSet) = 0;
    // After an apply that left refused records: the error code of the last.
    virtual void ApplyUpdatesFailed(TDataSet *dataSet, int errorCode) = 0;
};
