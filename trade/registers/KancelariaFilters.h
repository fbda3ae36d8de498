#pragma once
// The registry office list's filters (FCKancelaria): stored under
// "cdsKancelaria", the profile saved after
// the filter dialog, the list's dates, kinds, counterparty, access group,
// responsible person, currency, department, payment form and workflow
// status, each with its list of values to choose from. Restoring the
// default profile leaves the department hidden and the workflow status and
// the actual receipt date shown.

#include "core/Currency.h"

#include <QHash>
#include <QString>

class TComponent;
class TDataSet;
class TFilterConteners;

inline const QString KancelariaFiltersStoredId = QStringLiteral("cdsKancelaria");

// The container over the list's dataset; owned by Owner.
TFilterConteners *CreateKancelariaFilters(TComponent *Owner, TDataSet *DataSet);
// The visibility rule of the restored default profile (the container's
// OnAfterRestoreInitialProps runs it).
void ApplyKancelariaFilterDefaults(TFilterConteners *Filters);

// The sums of the list's netto, brutto and CKwotaWal over the rows its
// statement (the list's command text, filters and view included) reads, by
// the lower-case column name: one aggregate statement over the statement's
// tables and conditions. Empty when the statement is not the list's.
QHash<QString, Currency> ReadKancelariaSums(const QString &Statement);
