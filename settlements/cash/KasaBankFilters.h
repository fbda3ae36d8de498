#pragma once
// The cash and bank register's filters: one container over the register's
// list, its profile stored apart for the cash register ("cds_Kasa") and the
// bank statements ("cds_Bank") and saved after the filter dialog. The
// kinds, dates, counterparty, numbers, category columns, user, kind of
// proof, posted and approval marks, settlement currency, posting
// template, FK account, insurer and the counterparty's category, each list
// of values read by the server from its own table. The register and the
// report or statement are chosen above the list, so they are not filters.

#include "core/Variant.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TComponent;
class TDataSet;
class TFilterConteners;
class TFilterItem;
class TSQLConnection;

inline const QString CashFiltersStoredId = QStringLiteral("cds_Kasa");
inline const QString BankFiltersStoredId = QStringLiteral("cds_Bank");

// The container over the register's dataset, in cash mode; owned by Owner.
// CategoryNames, when given, label the five category filters.
TFilterConteners *CreateKasaBankFilters(TComponent *Owner, TDataSet *DataSet,
                                        const QStringList &CategoryNames = QStringList());
// The profile id and the kinds' list of the mode (the caller saves the
// profile of the old mode before and restores the new one after).
void SetKasaBankFiltersMode(TFilterConteners *Filters, bool Cash);
// Every date filter proposes the last ViewLastDni days up to today.
void ResetKasaBankDateFilters(TFilterConteners *Filters, int Days);
// A mark: the filter is only on or off (its condition is its own text).
bool IsKasaBankFilterMark(const TFilterItem *Item);
// The values a filter offers (key, text), read by its list's own statement;
// empty for a filter without a list.
std::vector<std::pair<Variant, QString>> KasaBankFilterChoices(TSQLConnection *Connection, const TFilterItem *Item);
