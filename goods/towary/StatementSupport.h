#pragma once
// What the stock and turnover statements share: the row rights of goods and
// documents, the fiscal-year marker and the fields of statements whose
// columns are known only when the statement is built.

#include "filters/FilterItem.h"

#include <QList>
#include <QString>

#include <initializer_list>

class TAggregateField;
class TClientDataSet;
class TComponent;
class TDataSet;
class TFilterConteners;
class TJSQLClientDataSet;

// The settings that switch the row rights on (year 0, "OPNGINFOPATH").
inline const QString GoodsRightsSetting = QStringLiteral("UprawnieniaDoZapisow_w_towarach");
inline const QString DocumentRightsSetting = QStringLiteral("UprawnieniaDoZapisow_w_Obrotach");

// The logged person whose groups limit the rows, when the user is not an
// administrator and the setting is on; empty otherwise (every row counts).
QString StatementRightsPerson(const QString &setting);

// " AND (<group of the goods> IN (the person's groups)) " for the goods
// alias (a Null or empty group reads 'ALL'); empty without a person.
QString GoodsRightsCondition(const QString &goodsAlias, const QString &personGUID);
// A row counts when the person belongs to the group of its document or of
// its financial document; with finFallsBack the financial document's
// missing group is the document's. Empty without a person.
QString DocumentRightsCondition(const QString &docAlias, const QString &finAlias, bool finFallsBack,
                                const QString &personGUID);

// Every "#rok#" replaced by the active fiscal year.
QString ReplaceFiscalYear(QString sql);

// Closes the dataset, frees its fields and makes one persistent field per
// column of the statement (type and size as the server describes them; no
// row is read), so that footer sums can stand beside them. A second column
// of one name is left out. Raises the server's error for a refused statement.
void MakeStatementFields(TJSQLClientDataSet *dataSet, const QString &sql);

// An active, right-aligned footer sum of the closed dataset.
TAggregateField *AddSumField(TDataSet *dataSet, const QString &name, const QString &label, const QString &expression,
                             const QString &format, int width = 0);

// The calculated gross stock value "wartosc_brt_r" ("Wartość brt.") of a
// dataset with persistent fields (its module's calculation fills it).
void AddGrossValueField(TDataSet *dataSet);

// A client dataset of the owner on the program's connection (none while no
// connection service is set), named for its module's lists.
TJSQLClientDataSet *MakeStatementDataSet(TComponent *owner, const QString &name);

// One warehouse a statement offers.
struct TStatementWarehouse {
    int Number = 0;
    QString Name;
};

// The warehouses a statement offers, in number order. With minLevel above 0
// and the warehouses place there, only those in which the user's receipt or
// issue level is at least minLevel; otherwise every warehouse of the table.
QList<TStatementWarehouse> StatementWarehouses(int minLevel);

// The check list of the warehouses; on OK chosen takes the ticked numbers in
// list order (possibly none) and they become the statements' marks. False
// when the user cancels or no screen service is there.
bool ChooseStatementWarehouses(const QList<TStatementWarehouse> &warehouses, const QString &caption,
                               QList<int> &chosen);

// The marks of the last confirmed warehouse choice of the statements (what
// the warehouses place's check marks keep between its choices).
QList<int> &StatementWarehouseMarks();

// The list a filter item of a goods statement chooses counterparties from,
// by the item's field name (any case): a supplier ("dostawcaGUID",
// "dostawca", "t.dostawca") from the counterparty place's suppliers, an
// agent ("akwizytorGUID") from its agents, a counterparty or payer
// ("kontrGUID", "platnikGUID") from its counterparty list; each opened when
// closed. nullptr for other names or without the place and the
// counterparties module.
TClientDataSet *CounterpartyFilterLookup(const QString &fieldName);

// One filter item of a statement: its name, the column and table alias it
// filters, its label, the comparisons offered and the one set, the column's
// type, the statement its values are chosen from (if any), and whether it
// starts active.
struct TStatementFilterItem {
    const char *Name, *Field, *Alias, *Label;
    TSetFilterFlag Available;
    TFilterFlag First;
    TFieldType Type;
    const char *LookUpSQL = nullptr;
    bool Active = false;
};

// Appends an item per row to the container. Every item's condition is
// built, active or not: a number item starts its range from 0, since it
// cannot keep the text bounds of a new item.
void AddStatementFilterItems(TFilterConteners *fc, std::initializer_list<TStatementFilterItem> items);

// Appends one inactive category item (a number chosen by its key, equal or
// in a set) whose values are column colnr (1..5) of the goods' (typ 1) or
// the counterparties' (typ 0) category columns: one per key, the active
// fiscal year's value (as it is when the item is made) over every year's.
void AddCategoryFilterItem(TFilterConteners *fc, const QString &name, const QString &field, const QString &alias,
                           const QString &label, int colnr, int typ);
