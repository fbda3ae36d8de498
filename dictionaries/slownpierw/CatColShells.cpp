/*
 * Loads, edits and looks up the values of category columns, which table katcols keeps by type,
 * column and key. A master shell loads the rows; each TCatColTypeList attaches editing clones to
 * it, which show one column each through a local filter and check for duplicates against the
 * master before a post. TAllCatCols finds the lists by type and has them built on first demand.
 * Look-up shells query the server on their own, and the names shell supplies filter captions. The
 * editing shells count columns from 0, while colnr in katcols counts from 1.
 */
#include "dictionaries/slownpierw/CatColShells.h"

#include "dictionaries/common/CloneApply.h"
#include "dictionaries/common/ValueListsSql.h"
#include "dictionaries/slownpierw/SlownPierwLabels.h"
#include "dictionaries/slownpierw/SlownPierwShells.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Collation.h"
#include "db/DataSetProvider.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "services/ScreenApplication.h"
#include "shells/CloneLinks.h"
#include "sql/SQLText.h"

#include "core/Exceptions.h"
#include "core/ScopeGuard.h"

#include <QLoggingCategory>
#include <climits>
#include <utility>

Q_LOGGING_CATEGORY(lcCatCols, "tarnik.dictionaries.catcols")

namespace {

// The function-local static is built on first use, so the order in which other static objects are
// built does not matter.
std::function<int()> &fiscalYearProvider()
{
    static std::function<int()> provider;
    return provider;
}

const QString fTyp = QStringLiteral("typ");
const QString fColnr = QStringLiteral("colnr");
const QString fKlucz = QStringLiteral("klucz");
const QString fValuex = QStringLiteral("valuex");
const QString fNieaktywna = QStringLiteral("nieaktywna");

}   // namespace

// Without a provider the year is 0, and the queries then match only the rows kept for every year.
int CatColFiscalYear()
{
    const auto &provider = fiscalYearProvider();
    return provider ? provider() : 0;
}

void SetCatColFiscalYearProvider(std::function<int()> provider) { fiscalYearProvider() = std::move(provider); }

// ------------------------------------------------------------------ base

TShellCatColPersist::TShellCatColPersist(TComponent *owner) : TDBAppShellModify(owner)
{
    KeyFieldName = QStringLiteral("typ;colnr;klucz");
    TableAlias = QStringLiteral("K");
}

void TShellCatColPersist::SetTyp(int typ)
{
    if (typ == m_typ)
        return;
    m_typ = typ;
    UpdateFilter();
}

void TShellCatColPersist::SetColNr(int index)
{
    if (index == m_colNr)
        return;
    m_colNr = index;
    UpdateFilter();
}

void TShellCatColPersist::GetDefaultSQL(QString &sql)
{
    // Rows of the working year and of year 0 are both loaded, so one key can come twice here; the
    // look-up query below picks one of them instead.
    sql = QStringLiteral("SELECT K.*  FROM katcols K WHERE K.rok IN(0, %1) ").arg(CatColFiscalYear());
    // With cctNone the query is narrowed to typ = -2. Any other type adds no condition, since the
    // clones pick their own rows from the loaded ones.
    if (m_typ == cctNone)
        sql = AddSQLWhere(sql, QStringLiteral("K.typ = -2"), oaAND);
    SQLStage = ssNone;
}

// ------------------------------------------------------------------ master

TShellCatCol::TShellCatCol(TComponent *owner) : TShellCatColPersist(owner)
{
    // The prefix K must match the table alias in GetDefaultSQL.
    ChangeTimeFieldName = QStringLiteral("K.alocaltime");
    connect(this, &TShellCatCol::CloneAdded, this, &TShellCatCol::setUpEditingClone);
    connect(this, &TShellCatCol::RightsChanged, this, &TShellCatCol::passRightsToClones);
}

void TShellCatCol::DataSetAfterOpen(TDataSet *dataSet)
{
    TShellCatColPersist::DataSetAfterOpen(dataSet);
    ApplyCatColValueLabels(dataSet);
}

// Runs on the master when a clone is attached and gives it the names shell and the rights as they
// stand at that moment; later changes of rights arrive through passRightsToClones. Clones of
// another class are left alone.
void TShellCatCol::setUpEditingClone(TClientDataSetBrowseShell *clone)
{
    auto *editing = dynamic_cast<TShellECatCol *>(clone);
    if (!editing)
        return;
    editing->SetNamesShell(m_names);
    editing->RightsKey = RightsKey;
    editing->ExternalRightsLevel = ExternalRightsLevel;
    editing->UpdateFilter();
}

void TShellCatCol::passRightsToClones()
{
    // TShellECatCol inherits this slot, so the shell running it may itself be among the clones.
    // Skipping it keeps a shell from setting its own rights again from inside its own change
    // signal.
    if (TCloneLinks *links = CloneLinks())
        for (TClientDataSetBrowseShell *clone : links->Clones())
            if (auto *editing = dynamic_cast<TShellECatCol *>(clone); editing && editing != this)
                editing->SetExternalUprawnienie(ExternalRightsLevel);
}

// A result of exactly 1 brings up the conflict message; the count goes back to the caller in every
// case.
int TShellCatCol::ApplyChanges(int maxErrors)
{
    const int errors = TShellCatColPersist::ApplyChanges(maxErrors);
    if (errors == 1)
        ScreenMessage(CatColServerConflictMessage);
    return errors;
}

// A refused row is only logged here, with the server's text; the message on the screen comes from
// ApplyChanges.
void TShellCatCol::ReconcileError(TDataSet *, const EUpdateError &error, int)
{
    qCInfo(lcCatCols) << "katcols row refused:" << error.Message();
}

// ------------------------------------------------------------------ editing clone

TShellECatCol::TShellECatCol(TComponent *owner) : TShellCatCol(owner)
{
    connect(this, &TShellECatCol::CloneStateChanged, this, &TShellECatCol::cloneStateChanged);
}

void TShellECatCol::SetHideInactive(bool hide)
{
    if (hide == m_hideInactive)
        return;
    m_hideInactive = hide;
    UpdateFilter();
}

// Builds the clone's local filter. Type 2 with column index 3 and inactive rows hidden gives "(typ
// = 2) and (colnr = 4) and (nieaktywna <> 1)". The type cctAll and the index -1 leave their part
// out, and with no parts filtering is switched off. Until the clone has a source it returns at
// once, so the setters may be called before attaching.
void TShellECatCol::UpdateFilter()
{
    TDataSet *dataSet = GetDataSet();
    if (!GetCloneSource() || !dataSet)
        return;
    QStringList parts;
    if (Typ() != cctAll)
        parts << QStringLiteral("(typ = %1)").arg(Typ());
    if (ColNr() != -1)
        parts << QStringLiteral("(colnr = %1)").arg(ColNr() + 1);
    if (m_hideInactive)
        parts << QStringLiteral("(nieaktywna <> 1)");
    const QString condition = parts.join(QStringLiteral(" and "));
    dataSet->SetFilter(condition);
    dataSet->SetFiltered(!condition.isEmpty());
}

// A clone becoming active gets its value labels and filter here; one going inactive needs nothing.
void TShellECatCol::cloneStateChanged(bool active)
{
    if (active) {
        ApplyCatColValueLabels(GetDataSet());
        UpdateFilter();
    }
}

void TShellECatCol::DataSetNewRecord(TDataSet *dataSet)
{
    TShellCatCol::DataSetNewRecord(dataSet);
    // The new row takes the clone's own type and column, which the clone's filter asks for; column
    // index 3 is stored as colnr 4.
    dataSet->FieldByName(fTyp)->SetAsInteger(Typ());
    dataSet->FieldByName(fColnr)->SetAsInteger(ColNr() + 1);
    dataSet->FieldByName(fNieaktywna)->SetAsInteger(0);
}

// Refuses a post that would repeat a key or a text within the same type and column. The comparison
// walks the master's rows, because the clone's own filter may hide inactive ones. If the master is
// missing or closed, nothing is compared and the row goes on as it stands.
void TShellECatCol::DataSetBeforePost(TDataSet *dataSet)
{
    TShellCatCol::DataSetBeforePost(dataSet);
    auto *source = dynamic_cast<TClientDataSetBrowseShell *>(GetCloneSource());
    TDataSet *master = source ? source->GetDataSet() : nullptr;
    if (!master || !master->Active())
        return;
    const int colnr = ColNr() + 1;
    const bool inserting = dataSet->State() == dsInsert;
    const int klucz = dataSet->FieldByName(fKlucz)->AsInteger();
    const QString valuex = dataSet->FieldByName(fValuex)->AsString();
    const int nieaktywna = dataSet->FieldByName(fNieaktywna)->AsInteger();
    // The edited row is in the master's rows (but a new one); the other
    // rows of the column are compared with it. Texts compare as the
    // server's collation compares them.
    const int ownKlucz = inserting ? INT_MIN : dataSet->FieldByName(fKlucz)->OldValue().ToInt();
    bool keyTaken = false, textTaken = false;
    master->DisableControls();
    const TBookmark position = master->GetBookmark();
    // The scan moves the master's cursor with its controls disabled. The guard undoes both on
    // every way out, including the Abort below, and does not jump to an empty bookmark.
    const TFinally restore([&] {
        if (!position.IsEmpty())
            master->GotoBookmark(position);
        master->EnableControls();
    });
    for (master->First(); !master->Eof(); master->Next()) {
        if (master->FieldByName(fTyp)->AsInteger() != Typ() || master->FieldByName(fColnr)->AsInteger() != colnr)
            continue;
        const int rowKlucz = master->FieldByName(fKlucz)->AsInteger();
        // For a new row ownKlucz is INT_MIN, so no ordinary key is skipped. For an edited row it
        // is the key from before the edit, under which the master still lists it.
        if (rowKlucz == ownKlucz)
            continue;
        if (inserting && rowKlucz == klucz)
            keyTaken = true;
        // Texts must differ only when UniqueValue is 1, and only among rows with the same
        // nieaktywna: an active "A" may stand beside an inactive "A".
        if (UniqueValue == 1 && master->FieldByName(fNieaktywna)->AsInteger() == nieaktywna &&
            PolishEquals(master->FieldByName(fValuex)->AsString(), valuex, true))
            textTaken = true;
    }
    if (keyTaken || textTaken) {
        // When both the key and the text are taken, the message names the key.
        ScreenMessage(DuplicateValueMessage(keyTaken ? QString::number(klucz) : valuex));
        Abort();
    }
    // Written again at the post, so a change of typ or colnr made during editing cannot move the
    // row out of the clone's column.
    dataSet->FieldByName(fTyp)->SetAsInteger(Typ());
    dataSet->FieldByName(fColnr)->SetAsInteger(colnr);
}

// The reload is done by the source shell, whose rows the clone shares; afterwards the clone's own
// filter is set again.
void TShellECatCol::RefreshAndRelocate()
{
    if (auto *source = dynamic_cast<TPersistentDataSetBrowseShell *>(GetCloneSource()))
        source->RefreshAndRelocate();
    UpdateFilter();
}

// ------------------------------------------------------------------ names

TShlKatColsName::TShlKatColsName(TComponent *owner) : TShellCatColPersist(owner)
{
    // The base constructor set the three-part key and the alias K for katcols. This shell reads
    // another table, without an alias, so both are replaced.
    KeyFieldName = QStringLiteral("GUID");
    TableAlias.clear();
}

void TShlKatColsName::GetDefaultSQL(QString &sql)
{
    sql = QStringLiteral("SELECT * FROM slowniki_pierwotne_def WHERE Unvisible = 0 and IsCatCol = 1 "
                         "ORDER BY Kategorie, nazwa ");
    SQLStage = ssNone;
}

// Listeners are told after the reload, so that they read the new names. With no listener
// registered the reload still takes place.
void TShlKatColsName::RefreshAndNotify()
{
    Close();
    RefreshCycle(false);
    if (ICatColChanges *changes = CatColChanges())
        changes->ColumnsChanged(this);
}

// Moves the dataset's cursor to the column's definition and returns false when it is closed or has
// no such row. ColumnName and ColumnUnique use Lookup instead, which leaves the cursor where it
// is.
bool TShlKatColsName::LocateColumn(int typ, int index)
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active())
        return false;
    return ds->Locate(QStringLiteral("Typ;ColNr"), VarArrayOf({Variant(typ), Variant(index)}));
}

// An empty result covers a closed dataset, an undefined column and a null name alike;
// SetCatColFilterCaption hides the filter item on it.
QString TShlKatColsName::ColumnName(int typ, int index) const
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active())
        return QString();
    const Variant v =
        ds->Lookup(QStringLiteral("Typ;ColNr"), VarArrayOf({Variant(typ), Variant(index)}), QStringLiteral("Nazwa"));
    return v.IsNull() || v.IsEmpty() ? QString() : v.ToString();
}

// A closed dataset or an undefined column gives 0, the same as a definition that holds 0.
int TShlKatColsName::ColumnUnique(int typ, int index) const
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active())
        return 0;
    const Variant v = ds->Lookup(QStringLiteral("Typ;ColNr"), VarArrayOf({Variant(typ), Variant(index)}),
                                 QStringLiteral("uniqueValue"));
    return v.IsNull() || v.IsEmpty() ? 0 : v.ToInt();
}

// ------------------------------------------------------------------ type lists

TCatColTypeList::TCatColTypeList(int typ, TComponent *owner) : TComponent(owner), m_typ(typ)
{
    for (int i = 0; i < CatColCloneColumns; ++i) {
        // Shell i works on dataset i, and the list owns both. The shells show nothing until
        // SetMaster attaches them.
        m_dataSets[size_t(i)] = std::make_unique<TJClientDataSet>();
        m_dataSets[size_t(i)]->SetName(QStringLiteral("aCDSECatCol%1").arg(i));
        m_shells[size_t(i)] = std::make_unique<TShellECatCol>();
        m_shells[size_t(i)]->SetDataSet(m_dataSets[size_t(i)].get());
    }
}

TCatColTypeList::~TCatColTypeList()
{
    // The shells leave their datasets before the datasets go.
    for (auto &shell : m_shells)
        shell.reset();
}

void TCatColTypeList::SetTyp(int typ)
{
    m_typ = typ;
    for (auto &shell : m_shells)
        shell->SetTyp(typ);
}

// The column is set before attaching, while UpdateFilter still has no source to work on. The
// master passes names and rights on through its CloneAdded signal, and the last two setters
// refresh the filter. In the end clone i shows the active rows of the list's type with colnr i +
// 1.
void TCatColTypeList::SetMaster(TShellCatCol *master)
{
    m_master = master;
    for (int i = 0; i < CatColCloneColumns; ++i) {
        TShellECatCol *clone = m_shells[size_t(i)].get();
        clone->SetColNr(i);
        clone->AddCloneShell(master);
        clone->SetTyp(m_typ);
        clone->SetHideInactive(true);
    }
}

// An index outside 0 to CatColCloneColumns - 1 gives nullptr, as in DataSet, so callers must test
// the result.
TShellECatCol *TCatColTypeList::Shell(int index) const
{
    return index >= 0 && index < CatColCloneColumns ? m_shells[size_t(index)].get() : nullptr;
}

TJClientDataSet *TCatColTypeList::DataSet(int index) const
{
    return index >= 0 && index < CatColCloneColumns ? m_dataSets[size_t(index)].get() : nullptr;
}

// Accepts a null list, so the result of FindTypeList can be passed on for a type that has none.
TClientDataSet *GetCatColDataSet(TCatColTypeList *list, int index) { return list ? list->DataSet(index) : nullptr; }

TShellECatCol *GetCatColShell(TCatColTypeList *list, int index) { return list ? list->Shell(index) : nullptr; }

TAllCatCols::TAllCatCols(TShellCatCol *master, TDBAppShellModify *definitions, TComponent *owner)
    : TComponent(owner), m_master(master), m_definitions(definitions)
{
}

// The list is filed under the type it has now: a later SetTyp on it does not move it, and a second
// list of the same type takes the first one's place.
void TAllCatCols::Register(TCatColTypeList *list) { m_lists.insert(list->Typ(), list); }

// Builds the lists on first demand; later calls find no maker and return at once. The maker is
// emptied even in this const method, because const readers such as FindTypeList start it.
void TAllCatCols::makeLists() const
{
    if (!m_listMaker)
        return;
    // Taken first: the maker registers through this object.
    const std::function<void()> maker = std::exchange(m_listMaker, nullptr);
    maker();
}

TCatColTypeList *TAllCatCols::FindTypeList(int typ) const
{
    makeLists();
    return m_lists.value(typ, nullptr);
}

TClientDataSet *TAllCatCols::GetColumnDataSet(int typ, int index) const
{
    return GetCatColDataSet(FindTypeList(typ), index);
}

TShellECatCol *TAllCatCols::GetColumnShell(int typ, int index) const
{
    return GetCatColShell(FindTypeList(typ), index);
}

// A type or an index of -1 stands for all. For example, (2, -1, true) sorts every column of type 2
// by text, and (-1, 0, false) sorts the first column of each type by key.
void TAllCatCols::SetSortOrder(int typ, int index, bool byText)
{
    makeLists();
    for (TCatColTypeList *list : m_lists) {
        if (typ != -1 && list->Typ() != typ)
            continue;
        for (int i = 0; i < CatColCloneColumns; ++i)
            if (index == -1 || index == i)
                list->DataSet(i)->SetIndexFieldNames(byText ? fValuex : fKlucz);
    }
}

// ------------------------------------------------------------------ look-ups

TShellCatCol_LK::TShellCatCol_LK(int typ, int colnr, TComponent *owner)
    : TDBAppShellModify(owner), m_typ(typ), m_colnr(colnr), m_dataSet(std::make_unique<TJSQLClientDataSet>())
{
    m_dataSet->SetName(QStringLiteral("cdsCatCol_LK_%1_%2").arg(typ).arg(colnr));
    if (IConnectSupport *support = ConnectSupport())
        m_dataSet->SetSQLConnection(support->GetConnection());
    Setup(m_dataSet.get(), m_dataSet->GetSQLDataSet(), kkPlain, QStringLiteral("K"), QStringLiteral("typ;colnr;klucz"));
    ChangeTimeFieldName = QStringLiteral("K.alocaltime");
    Options = {};
}

TJClientDataSet *TShellCatCol_LK::LookupDataSet() const { return m_dataSet.get(); }

// Members are destroyed before the base class, so the shell lets go of m_dataSet here, while it
// still exists.
TShellCatCol_LK::~TShellCatCol_LK() { SetDataSet(nullptr); }

// With working year 2024, a key kept for both 2024 and 0 comes once, with the 2024 value, and a
// key kept only for 0 comes with that one. The subquery does not test nieaktywna, so an inactive
// 2024 row still hides the general value and the key is not offered at all.
void TShellCatCol_LK::GetDefaultSQL(QString &sql)
{
    // One row per key: the working year's value, else the value of every
    // year (rok 0); a key kept for both would otherwise be offered twice.
    sql = QStringLiteral("SELECT K.*  FROM katcols K WHERE K.typ = %1 and K.colnr = %2 and K.nieaktywna = 0 and "
                         "(K.rok = %3 or K.rok = 0 and not exists (select 1 from katcols Y where Y.typ = K.typ and "
                         "Y.colnr = K.colnr and Y.klucz = K.klucz and Y.rok = %3 and Y.rok <> 0)) ORDER BY K.valuex ")
              .arg(m_typ)
              .arg(m_colnr)
              .arg(CatColFiscalYear());
    SQLStage = ssNone;
}

void TShellCatCol_LK::DataSetAfterOpen(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetAfterOpen(dataSet);
    ApplyCatColLookupLabels(dataSet);
}

// A failed refresh is logged and goes no further, so GetLookup still returns the dataset, in
// whatever state the refresh left it.
void TShellCatCol_LK::RefreshLookup()
{
    try {
        RefreshCycle(false);
    } catch (const std::exception &e) {
        qCWarning(lcCatCols) << "category-column look-up" << m_typ << m_colnr << "not refreshed:" << e.what();
    }
}

TShellCatColTyp_LK::TShellCatColTyp_LK(int typ, TComponent *owner) : TComponent(owner), m_typ(typ) {}

TShellCatColTyp_LK::~TShellCatColTyp_LK() = default;

TShellCatCol_LK *TShellCatColTyp_LK::Lookup(int colnr) const
{
    // Here colnr counts from 1, so colnr 1 uses slot 0. A value outside the range makes at()
    // throw, and so does 0, since -1 becomes a huge size_t. The look-up is created at its first
    // request and then kept.
    std::unique_ptr<TShellCatCol_LK> &lookup = m_lookups.at(size_t(colnr - 1));
    if (!lookup)
        lookup = std::make_unique<TShellCatCol_LK>(m_typ, colnr);
    return lookup.get();
}

// Every reader of a look-up goes through GetLookup, which opens it: reading
// the 45 of them at the start (three statements each) bought nothing.
TShellCatCols_LK::TShellCatCols_LK(TComponent *owner) : TComponent(owner)
{
    for (int t = 0; t < CatColTypeCount; ++t)
        m_types[size_t(t)] = std::make_unique<TShellCatColTyp_LK>(t);
}

TShellCatCols_LK::~TShellCatCols_LK() = default;

// Refreshes at every call, so each request costs a query but sees current values. The dataset
// belongs to the look-up and must not be freed by the caller. Here typ counts from 0 and colnr
// from 1; a typ out of range throws.
TJClientDataSet *TShellCatCols_LK::GetLookup(int typ, int colnr)
{
    TShellCatCol_LK *lookup = m_types.at(size_t(typ))->Lookup(colnr);
    lookup->RefreshLookup();
    return lookup->LookupDataSet();
}

// ------------------------------------------------------------------ filter captions

void SetCatColFilterCaption(TShlKatColsName *names, TFilterConteners *filters, int typ, int index,
                            const QString &fieldName)
{
    if (!names || !filters)
        return;
    TFilterItem *item = filters->Filters() ? filters->Filters()->ItemByName(fieldName) : nullptr;
    if (!item)
        return;
    const QString name = names->ColumnName(typ, index);
    item->SetDisplayLabel(name);
    item->SetVisible(!name.isEmpty());
    // An unnamed column's item is hidden, so its condition is switched off too; otherwise a filter
    // the user cannot see could go on narrowing the rows.
    if (name.isEmpty())
        item->SetActive(false);
}

void SetCatColTypeFilterCaptions(TShlKatColsName *names, TFilterConteners *filters, int typ)
{
    for (int i = 0; i < CatColLookupColumns; ++i)
        SetCatColFilterCaption(names, filters, typ, i, QStringLiteral("katcol%1").arg(i));
}

// Labels one filter that covers two types. With N for CatColLookupColumns, type 0 takes items
// katcol0 to katcol(N-1) and type 1 takes katcolN to katcol(2N-1); when swapped, type 1 takes the
// first group. The expression 1 - first gives the other type.
void SetCatColPairFilterCaptions(TShlKatColsName *names, TFilterConteners *filters, bool swapped)
{
    const int first = swapped ? 1 : 0;
    for (int i = 0; i < CatColLookupColumns; ++i) {
        SetCatColFilterCaption(names, filters, first, i, QStringLiteral("katcol%1").arg(i));
        SetCatColFilterCaption(names, filters, 1 - first, i, QStringLiteral("katcol%1").arg(i + CatColLookupColumns));
    }
}

// A negative result from ApplyCloneChanges leads to the ordinary save of the base class. Zero or
// more is returned as the error count, and the base save is not run as well.
int TShellECatCol::DoApplyUpdates(int maxErrors)
{
    const int errors = ApplyCloneChanges(this, maxErrors);
    return errors < 0 ? TShellCatCol::DoApplyUpdates(maxErrors) : errors;
}
