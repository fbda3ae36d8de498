/*
 * Keeps a detail dataset in step with the current record of its master. Setting the statement
 * pairs its markers with columns and asks the server for the column types through a select that
 * returns no rows. An open fills the parameters from the master in DoBeforeOpen, is declined in
 * OpenCursor when the master has no rows, and clears the pending mark in DoAfterOpen on success.
 * The wish to be open (m_wantActive) outlives a declined or failed open, and MasterChanged and
 * RefreshIfLinked rely on it to reopen the detail.
 */
#include "datasets/DetailSQLClientDataSet.h"
#include "datasets/DataSetsLogging_p.h"

#include "datasets/ControlsDisabled.h"
#include "db/DataSource.h"
#include "db/SqlConnection.h"
#include "db/SqlDataSet.h"
#include "core/ScopeGuard.h"
#include "sql/SQLTokenizer.h"
#include "sql/ScriptTokenizer.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>

// ---------------------------------------------------------------- TJMasterDataLink

TJMasterDataLink::TJMasterDataLink(TDetailSQLClientDataSet *detail) : TMasterDataLink(detail), m_owner(detail) {}

// The destructor sets csDestroying before it detaches the source, so from then on a mere wish to
// be open no longer makes the link call into the detail.
bool TJMasterDataLink::DetailListens() const
{
    return m_owner->Active() || (m_owner->WantActive() && !(m_owner->ComponentState() & csDestroying));
}

// ---------------------------------------------------------------- TSQLCDSParams

void TSQLCDSParams::ParseStatement(const QString &sql)
{
    // Both lists are emptied first, so the early return for a sub-select leaves no parameters.
    // Eight characters are skipped because that is the length of " select ": the statement's own
    // leading keyword, even after one blank, is not taken for a sub-select.
    Clear();
    FieldNames.clear();
    // A sub-select compares its own columns: its types are not worked out.
    if (sql.mid(8).contains(QLatin1String(" select "), Qt::CaseInsensitive))
        return;
    ParseSQL(sql, true);
    if (Count() == 0)
        return;
    // One entry per parameter, so that a marker compared with no column
    // does not shift the columns of the markers after it.
    for (int i = 0; i < Count(); ++i)
        FieldNames.append(QString());
    int named = 0;
    int section = stkNone;
    QString column;   // the last column seen in WHERE, until its operator and value
    bool afterOperator = false;
    // Takes one word of a comparison. For "kontrguid = :GUID" the first word becomes the column,
    // the operator sets afterOperator, and ":GUID" then finds its parameter and stores "kontrguid"
    // for it. A marker uses the column up, so the next marker needs its own.
    const auto word = [&](const QString &w) {
        if (!w.startsWith(u':')) {
            column = w;
            afterOperator = false;
            return;
        }
        const int index = IndexOf(w.mid(1));
        if (afterOperator && !column.isEmpty() && index >= 0 && FieldNames[index].isEmpty()) {
            FieldNames[index] = column;
            ++named;
        }
        column.clear();
        afterOperator = false;
    };
    // The tokenizer keeps an operator written without blanks in the word
    // ("kontrguid=:GUID"): such a word is split at its operator.
    static const QRegularExpression glued(QStringLiteral("^([^<>=!]*)([<>=!]*)(.*)$"));
    for (const TScriptToken &t : ScriptTokens(sql, SQLParserDialect())) {
        if (IsScriptSection(t.Kind)) {
            section = t.Kind;
            column.clear();
            continue;
        }
        if (section != stkWhere || t.Kind == stkComment || t.Kind == stkTableName)
            continue;   // "alias." before a column is skipped
        if (t.Kind == stkPredicate || t.Kind == stkLike) {
            // In ":GUID = kontrguid" no column precedes the operator, so the marker's entry stays
            // empty.
            afterOperator = !column.isEmpty();
        } else if (t.Kind == stkFieldName) {
            const QRegularExpressionMatch m = glued.match(t.Text);
            if (!m.captured(1).isEmpty())
                word(m.captured(1));
            if (!m.captured(2).isEmpty())
                afterOperator = !column.isEmpty();
            if (!m.captured(3).isEmpty())
                word(m.captured(3));
        } else {
            // Any other token ends the comparison, so a column is not carried over to a marker
            // behind it.
            column.clear();
            afterOperator = false;
        }
        if (named == Count())
            break;
    }
}

int TSQLCDSParams::IndexOf(const QString &name) const
{
    for (int i = 0; i < Count(); ++i)
        if ((*this)[i].Name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// ---------------------------------------------------------------- TDetailSQLClientDataSet

TDetailSQLClientDataSet::TDetailSQLClientDataSet(TComponent *owner)
    : TJSQLClientDataSet(owner),
      m_masterLink(std::make_unique<TJMasterDataLink>(this))
{
    m_masterLink->SetFieldNames(QStringLiteral("GUID"));
    m_masterLink->OnMasterChange = [this] { MasterChanged(); };
    m_masterLink->OnMasterDisable = [] {};
}

TDetailSQLClientDataSet::~TDetailSQLClientDataSet()
{
    SetComponentState(csDestroying, true);
    m_masterLink->SetDataSource(nullptr);
}

void TDetailSQLClientDataSet::SetMasterLinkSource(TDataSource *source)
{
    TMasterDataLink::CheckMasterSource(this, source);
    m_masterLink->SetDataSource(source);
}

TDataSet *TDetailSQLClientDataSet::MasterDataSet() const
{
    return m_masterLink->DataSource() ? m_masterLink->DataSource()->DataSet() : nullptr;
}

void TDetailSQLClientDataSet::SetCommandText(const QString &text)
{
    TJSQLClientDataSet::SetCommandText(text);
    Params().ReparseSQL(text);
    if (!text.isEmpty() && SQLConnection() && !m_skipParamTypes)
        DetectParamTypes(text);
}

void TDetailSQLClientDataSet::AssignParamsFromMaster()
{
    TDataSet *master = MasterDataSet();
    if (!master || !master->Active())
        return;
    try {
        for (int i = 0; i < Params().Count(); ++i) {
            TParam &p = Params()[i];
            if (TField *f = master->FindField(p.Name())) {
                p.SetDataType(f->DataType());
                p.SetValue(f->Value());
            }
        }
    } catch (const Exception &) {
        LogIgnoredError(lcDataSets(), QStringLiteral("Parametry zbioru %1 z rekordu nadrzędnego").arg(Name()));
    }
}

void TDetailSQLClientDataSet::DoBeforeOpen()
{
    // Set before the open can be declined or fail: the wish and the pending mark must survive
    // both, and DoAfterOpen clears the mark.
    m_wantActive = true;
    AssignParamsFromMaster();
    m_refreshPending = true;
    // An open that will be declined needs no stability check, and must not
    // take the index off (the after-open that puts it back will not run).
    if (MasterHasRows())
        TJSQLClientDataSet::DoBeforeOpen();
}

bool TDetailSQLClientDataSet::MasterHasRows() const
{
    TDataSet *master = MasterDataSet();
    return master && master->Active() && !master->IsEmpty();
}

void TDetailSQLClientDataSet::DoAfterOpen()
{
    m_refreshPending = false;
    TJSQLClientDataSet::DoAfterOpen();
}

void TDetailSQLClientDataSet::OpenCursor(bool infoQuery)
{
    if (!MasterHasRows())
        return;   // declined: the dataset stays closed, still wanted open
    // A failed open keeps the wish to be open (the close after it is no Close).
    const TOnFailure keepWish([this] { m_opening = true; });
    TJSQLClientDataSet::OpenCursor(infoQuery);
}

void TDetailSQLClientDataSet::CloseCursor()
{
    // m_opening holds for one close: after a failed open it keeps the wish, while the next
    // ordinary Close drops it.
    if (!m_opening)
        m_wantActive = false;
    m_opening = false;
    TJSQLClientDataSet::CloseCursor();
}

void TDetailSQLClientDataSet::MasterChanged()
{
    if (!Active() && !m_wantActive)
        return;
    TDataSet *master = MasterDataSet();
    if (!master) {
        Close();
        return;
    }
    if (!master->Active()) {
        // EmptyDataSet rather than Close: a close would go through CloseCursor and drop the wish
        // to be open, and the detail would then ignore the master when it opens again.
        if (Active())
            EmptyDataSet();
        return;
    }
    // In dsSetKey the master's fields hold search values, not a record.
    if (master->State() == dsSetKey)
        return;
    if (m_delayedRefresh) {
        if (!master->ControlsDisabled())
            m_refreshPending = true;
        return;
    }
    // Marked first, because RefreshFromMaster returns early while refreshing is suppressed and the
    // mark then stays.
    m_refreshPending = true;
    RefreshFromMaster();
}

bool TDetailSQLClientDataSet::IsRefreshSuppressed() const
{
    return ControlsDisabled() || (m_useVisualControls && m_gridLists.empty());
}

void TDetailSQLClientDataSet::RefreshFromMaster()
{
    // This test must come before TControlsDisabled: once the detail's own controls are disabled
    // below, it would stop the refresh itself. For the same reason a nested call from a handler
    // returns at once.
    if (IsRefreshSuppressed())
        return;
    const TControlsDisabled disabled(this);
    TDataSet *master = MasterDataSet();
    if (!master || !master->Active() || master->State() == dsSetKey)
        return;
    VqProvider()->CloseSource();
    GetSQLDataSet()->Close();
    Close();
    if (!master->IsEmpty() && m_delayedRefresh && m_refreshPending && BeforeDelayedRefresh)
        BeforeDelayedRefresh(this);
    // Runs on an exception too. With an empty master the open is declined, Active() is false and
    // the mark stays set, so in the delayed mode the next RefreshIfLinked tries again.
    const auto settle = qScopeGuard([this] { m_refreshPending = !Active(); });
    Open();
}

void TDetailSQLClientDataSet::RefreshIfLinked()
{
    if ((Active() || m_wantActive) && m_delayedRefresh && m_refreshPending && MasterLinkSource())
        RefreshFromMaster();
}

void TDetailSQLClientDataSet::RegisterGridList(const void *gridList)
{
    if (!m_useVisualControls || !gridList)
        return;
    // The list goes in before the refresh, since with no registered list IsRefreshSuppressed would
    // stop it. A list registered twice is held once, so one unregister removes it.
    if (std::find(m_gridLists.begin(), m_gridLists.end(), gridList) == m_gridLists.end())
        m_gridLists.push_back(gridList);
    TDataSet *master = MasterDataSet();
    if (master && master->Active()) {
        m_refreshPending = true;
        RefreshIfLinked();
    }
}

void TDetailSQLClientDataSet::UnregisterGridList(const void *gridList)
{
    if (m_useVisualControls)
        std::erase(m_gridLists, gridList);
}

void TDetailSQLClientDataSet::DetectParamTypes(const QString &sql)
{
    const QString table = GetTableNameFromSQL(sql, SQLParserDialect());
    if (table.isEmpty())
        return;
    TSQLCDSParams list;
    list.ParseStatement(sql);
    list.AssignValues(Params());
    for (int i = 0; i < list.Count(); ++i)
        list[i].SetParamType(ptInput);
    try {
        // The parts are quoted one by one: "baza.klienci" becomes "`baza`.`klienci`", and a
        // backtick inside a name is doubled.
        QStringList quoted;
        for (const QString &part : table.split(u'.'))
            quoted.append(u'`' + QString(part).replace(u'`', QLatin1String("``")) + u'`');
        TSQLDataSet columns;
        columns.SetSQLConnection(SQLConnection());
        columns.SetParamCheck(false);
        columns.SetCommandText(QStringLiteral("select * from ") + quoted.join(u'.') + QStringLiteral(" where 0 = 1"));
        columns.Open();
        for (int i = 0; i < list.Count(); ++i) {
            const TFieldDef *def =
                list.FieldNames[i].isEmpty() ? nullptr : columns.FieldDefs().FindDef(list.FieldNames[i]);
            if (!def)
                continue;
            TFieldType type = def->DataType();
            if (IsStringFieldType(type))
                type = type == ftFixedChar ? ftFixedChar : ftString;
            list[i].SetDataType(type);
        }
    } catch (const Exception &) {
        LogIgnoredError(lcDataSets(), QStringLiteral("Typy parametrów zbioru %1").arg(Name()));
    }
    // After an error the list still goes in, with the types found so far. An empty list, as for a
    // sub-select, leaves what ReparseSQL made.
    if (list.Count() > 0)
        Params() = list;
}
