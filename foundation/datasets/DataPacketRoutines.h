#pragma once
// A client dataset's data packet to and from XML text, streams and files,
// undoing the last change and the test for pending changes: what the shells,
// the activity log and the windows that keep datasets as XML text use. Each
// accepts nullptr and then does nothing or answers false (or empty).

#include <QString>

class QIODevice;
class TClientDataSet;
class TDataSet;

// The XML data packet of the open dataset (rows, fields and pending
// changes); empty for a closed dataset.
void DataSetToXMLText(const TClientDataSet *dataSet, QString &text);
// The dataset loaded from an XML packet; an empty text changes nothing.
void LoadDataSetFromXMLText(TClientDataSet *dataSet, const QString &text);
void LoadDataSetFromStream(TClientDataSet *dataSet, QIODevice &stream);
// In the XML format.
void SaveDataSetToStream(const TClientDataSet *dataSet, QIODevice &stream);
void LoadDataSetFromFile(TClientDataSet *dataSet, const QString &fileName);
// UndoLastChange (following the change) of a client dataset; whether a
// change was undone (false for any other dataset).
bool UndoLastChangeOf(TDataSet *dataSet);
// A client dataset with changes not yet applied.
bool HasPendingChanges(const TDataSet *dataSet);
