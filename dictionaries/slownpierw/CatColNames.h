#pragma once
// The category columns' names and editors as the rest of the program reads
// them: the labels of the category columns in statements' and registers'
// filters, the columns' datasets, and the record dialogs of the columns. The
// category columns' place (dictionaries' windows) implements it and sets it
// while it is registered; code without windows reads it through
// CatColNames() and does without when it is not set.

#include "services/ServiceRegistry.h"

#include <QString>
#include <QStringList>

class TClientDataSet;
class TDataSet;
class TFilterConteners;
class TShellECatCol;

class IDBPlacesKatColsName {
public:
    virtual ~IDBPlacesKatColsName() = default;
    // The first four do nothing (empty name) when the place has no shell.
    virtual QString GetCatColName(int typ, int index) = 0;
    virtual void SetCatColFilterCaption(TFilterConteners *filters, int typ, int index, const QString &fieldName) = 0;
    virtual void SetCatColTypeFilterCaptions(TFilterConteners *filters, int typ) = 0;
    virtual void SetCatColPairFilterCaptions(TFilterConteners *filters, bool swapped) = 0;
    // The editing clone of a type's column 0..8; nullptr outside.
    virtual TClientDataSet *GetColumnDataSet(int typ, int index) = 0;
    virtual TShellECatCol *GetColumnShell(int typ, int index) = 0;
    // The record dialogs; each makes the type current first.
    virtual bool EditRecordCatCols(int typ, TDataSet *record, const QStringList &fieldNames) = 0;
    virtual bool EditCatColsFree(int typ, QString &result) = 0;
};

// The names of the run, installed by the place while it is registered
// (Services::Install<IDBPlacesKatColsName>; nullptr before).
inline IDBPlacesKatColsName *CatColNames() { return Services::Get<IDBPlacesKatColsName>(); }
