// The browse shell: statement building, the refresh cycle, view modes, key
// refreshes and the shell's messages. Record actions, rights, delete and
// restore, apply and cancel are in BrowseShellRecordActions.cpp; the filters
// in BrowseShellFilters.cpp.
#include "shells/PersistentDataSetBrowseShell.h"
#include "shells/ShellsLogging_p.h"

#include "services/ApplicationSupport.h"
#include "connection/ConnectSupport.h"
#include "core/Conversions.h"
#include "core/FormatDateTime.h"
#include "datasets/DBSortAgent.h"
#include "datasets/DataSetRoutines.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/SqlConnection.h"
#include "db/SqlDataSet.h"
#include "db/SqlResult.h"
#include "services/ScreenApplication.h"
#include "services/ScreenCursor.h"
#include "services/ShellServices.h"
#include "sql/ArrayIN.h"
#include "sql/SQLText.h"

#include <QCoreApplication>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <utility>

TPersistentDataSetBrowseShell::TPersistentDataSetBrowseShell(TComponent *owner) : TPersistentDataSetShell(owner) {}

TPersistentDataSetBrowseShell::~TPersistentDataSetBrowseShell() { SetFilters(nullptr); }

void TPersistentDataSetBrowseShell::Notification(TComponent *component, TOperation operation)
{
    TPersistentDataSetShell::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (IsFiltersComponent(component))
        m_filters = nullptr;
    if (component == m_parentShell)
        m_parentShell = nullptr;
    if (component == m_browseShell)
        m_browseShell = nullptr;
}

void TPersistentDataSetBrowseShell::SetParentShell(TPersistentDataSetBrowseShell *shell)
{
    watchComponent(m_parentShell, shell);
}

void TPersistentDataSetBrowseShell::SetBrowseShell(TPersistentDataSetBrowseShell *shell)
{
    watchComponent(m_browseShell, shell);
}

void TPersistentDataSetBrowseShell::Setup(TDataSet *dataSet, TSQLDataSet *sqlDataSet, TKeyKind keyKind,
                                          const QString &tableAlias, const QString &keyFieldName)
{
    SetSQLDataSet(sqlDataSet);
    SetDataSet(dataSet);
    PrepareFieldsOnOpen = true;
    KeyFieldName = keyFieldName;
    TableAlias = tableAlias;
    KeyKind = keyKind;
}

// ---------------------------------------------------------------- statements

QString TPersistentDataSetBrowseShell::QualifiedColumn(const QString &column) const
{
    return column.contains(u'.') ? column : GetAliasPrefix() + column;
}

QString TPersistentDataSetBrowseShell::DeletedCondition() const
{
    if (DeletedFieldName.isEmpty())
        return QString();
    return MakeSQLCondition(Variant(GetAliasPrefix() + DeletedFieldName), Variant(0),
                            ShowDeleted ? QStringLiteral("<>") : QStringLiteral("="), u'\'');
}

void TPersistentDataSetBrowseShell::GetDefaultSQL(QString &sql)
{
    sql = BaseSQL;
    SQLStage = ssNone;
}

void TPersistentDataSetBrowseShell::Data_PrepareSQLBeforeFilter()
{
    QString sql;
    GetDefaultSQL(sql);
    SetDefaultSQL(sql);
    SQLStage = ssBase;
}

void TPersistentDataSetBrowseShell::Data_PrepareSQLAfterFilter()
{
    QString sql;
    AddFiltersToSQL(DefaultSQL, sql);
    SetDefaultSQL(sql);
    SQLStage = SQLStage == ssBase ? ssBaseAndFilters : ssFilters;
}

void TPersistentDataSetBrowseShell::GetMasterCondition(QString &condition)
{
    condition.clear();
    if (!m_parentShell || MasterLinkFieldName.isEmpty())
        return;
    condition = MakeSQLCondition(Variant(GetAliasPrefix() + MasterLinkFieldName), m_parentShell->GetKeyValue(),
                                 QStringLiteral("="), u'\'');
}

QString TPersistentDataSetBrowseShell::statementComments() const
{
    QString text;
    if (SQLStage == ssBase || SQLStage == ssBaseAndFilters)
        text += BeforeFilterMarker;
    if (SQLStage == ssFilters || SQLStage == ssBaseAndFilters)
        text += AfterFilterMarker;
    // A login is the user's own text: it must not end the comment early.
    auto commentText = [](QString t) { return t.replace(QStringLiteral("*/"), QStringLiteral("* /")); };
    if (const IUser *user = CurrentUser())
        text += QStringLiteral(" /* User ") + commentText(user->GetLogin()) + QStringLiteral(" */ ");
    const QString program = QCoreApplication::applicationName();
    if (!program.isEmpty()) {
        // The running program's date, looked up once: every browse statement
        // carries it.
        static const QString stamp = [] {
            const QFileInfo exe(QCoreApplication::applicationFilePath());
            return DateTimeToStr(QDateTimeToDateTime(exe.lastModified())).replace(u':', u'.');
        }();
        text += QStringLiteral(" /* ") + commentText(program) + QStringLiteral(" wersja z dnia ") + stamp +
            QStringLiteral(" */ ");
    }
    if (GetDataSet())
        text += QStringLiteral(" /* ") + commentText(GetDataSet()->Name()) + QStringLiteral(" */ ");
    return text;
}

void TPersistentDataSetBrowseShell::OpenSQL(const QString &sql)
{
    if (!DefaultSQL.isEmpty()) {
        // Under a debugger the statement is left where a developer looks.
        if (ApplicationSupport()->IsDebuggerPresent()) {
            QFile f(QDir::temp().filePath(QStringLiteral("_DataSetBrowseShellSql.txt")));
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(DefaultSQL.toUtf8() + '\n');
        }
        DefaultSQL += statementComments();
    }
    TPersistentDataSetShell::OpenSQL(sql);
    SQLStage = ssNone;
}

bool TPersistentDataSetBrowseShell::HasChangeTimeField() const
{
    if (ChangeTimeFieldName.isEmpty() || !GetDataSet())
        return false;
    const int dot = ChangeTimeFieldName.indexOf(u'.');
    const QString name = dot > 0 ? ChangeTimeFieldName.mid(dot + 1) : ChangeTimeFieldName;
    return GetDataSet()->FindField(name) != nullptr;
}

bool TPersistentDataSetBrowseShell::IsSQLUnchanged() const
{
    const int marker = LastOpenedSQL.indexOf(QStringLiteral("/* Data_PrepareSQLBeforeFilter */"));
    if (marker < 0)
        return false;
    auto trimmedRight = [](QString s) {
        while (!s.isEmpty() && s.back().isSpace())
            s.chop(1);
        return s;
    };
    return trimmedRight(LastOpenedSQL.left(marker)) == trimmedRight(DefaultSQL) && HasChangeTimeField();
}

QString TPersistentDataSetBrowseShell::ChangeTimeColumn() const
{
    if (ChangeTimeFieldName.compare(QLatin1String("LOCALTIME"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("`localtime`");
    return ChangeTimeFieldName;
}

QString TPersistentDataSetBrowseShell::BuildMaxTimeSQL() const
{
    QString table;
    GetTableNameOf(QString(), table);
    QString alias = TableAlias;
    alias.remove(u'.');
    // A row changed later in the second of the read carries the time of that
    // second: the time never passes the second before the server's clock,
    // so the next refresh reads such rows again instead of missing them.
    return QStringLiteral("SELECT LEAST(COALESCE(MAX(%1), NOW() - INTERVAL 1 SECOND), NOW() - INTERVAL 1 SECOND) "
                          "as maxtime FROM %2 %3")
        .arg(ChangeTimeColumn(), table, alias);
}

QString TPersistentDataSetBrowseShell::ChangedSinceCondition() const
{
    const QString column =
        ChangeTimeFieldName.contains(u'.') ? ChangeTimeColumn() : GetAliasPrefix() + ChangeTimeColumn();
    return MakeSQLCondition(Variant(column),
                            Variant(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), LastMaxTime)),
                            QStringLiteral(">"), u'\'');
}

void TPersistentDataSetBrowseShell::ResetMaxTime()
{
    LastMaxTime = 0;
    if (HasChangeTimeField())
        ReadMaxTime();
}

void TPersistentDataSetBrowseShell::ReadMaxTime()
{
    try {
        Variant value;
        if (!ConnectSupport() || !ConnectSupport()->GetValue(BuildMaxTimeSQL(), QStringLiteral("maxtime"), value) ||
            !value.HasValue())
            return;
        if (value.IsText()) {
            QString text = value.ToString();
            text.replace(u'/', u'-').replace(u'.', u'-');
            const QDateTime dt = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (dt.isValid())
                LastMaxTime = QDateTimeToDateTime(dt);
        } else {
            LastMaxTime = value.ToDateTime();
        }
    } catch (const Exception &) {
        LogIgnoredError(lcShells(), QStringLiteral("Odczyt czasu ostatniej zmiany"));
    }
}

void TPersistentDataSetBrowseShell::RunBeforeOpenSQL()
{
    QString sql;
    GetBeforeOpenSQL(sql);
    if (sql.isEmpty() || !ConnectSupport())
        return;
    try {
        ConnectSupport()->ExecSQL(sql);
    } catch (const Exception &) {
        LogIgnoredError(lcShells(), QStringLiteral("Polecenie przed otwarciem"));
    }
}

// ---------------------------------------------------------------- the refresh cycle

void TPersistentDataSetBrowseShell::RefreshCycle(bool ask)
{
    if (!GetDataSet())
        return;
    Aborted = false;
    Data_PrepareSQLBeforeFilter();
    if (Aborted)
        return;
    if (ask && NeedsFilterDialog() != 0 && !ViewModeChanging) {
        Aborted = true;
        return;
    }
    const bool messages = MessageOptions.testFlag(moRefreshMessages);
    const TFinally after([&] {
        if (messages)
            SendShellMessage(smAfterRefresh);
    });
    if (messages)
        SendShellMessage(smBeforeRefresh);
    Data_PrepareSQLAfterFilter();
    if (!IsSQLUnchanged())
        Close();
    CurrentAction = saNone;
    if (!Aborted)
        OpenData();
}

namespace {
bool sessionInTransaction()
{
    const TSQLConnection *connection = ConnectSupport() ? ConnectSupport()->GetConnection() : nullptr;
    return connection && (connection->InTransaction() || connection->SessionInTransaction());
}

// After the rows of an open that began at start: the latest change time,
// read before the rows when latest is given.
void noteRowsRead(TPersistentDataSetBrowseShell &shell, TDateTime start, bool inTransaction, TDateTime latest)
{
    if (latest > 0)
        shell.LastMaxTime = latest;
    else
        shell.ResetMaxTime();
    if (start > 0 && shell.LastMaxTime > start)
        shell.LastMaxTime = start;
    // Inside a transaction of the session's own the rows are read as it
    // sees them, from a moment that may lie long before now: the read counts
    // as begun at the latest change it saw, so that what others deleted
    // since comes at the next refresh.
    if (inTransaction && shell.LastMaxTime > 0 && shell.LastMaxTime < shell.RowsReadAt)
        shell.RowsReadAt = shell.LastMaxTime;
}
}   // namespace

void TPersistentDataSetBrowseShell::OpenData()
{
    if (!GetDataSet() || Aborted)
        return;
    if (m_filters && AskWhenNoFilter && FiltersAllInactive() &&
        !ScreenQuestion(QStringLiteral("Nie został włączony żaden filtr! Czy kontynuować otwieranie karoteki?"), false))
        return;
    const TScreenCursorPush wait(crkSQLWait);
    bool refreshed = false;
    const TFinally done([&] {
        if (!refreshed)
            LastOpenedSQL = DefaultSQL;
        PendingAction = false;
    });
    RunBeforeOpenSQL();
    // An open register without rows merges too: its new rows are changed rows
    // (opening an open dataset again would read nothing). The rows stay those
    // of the statement opened last, so LastOpenedSQL keeps it with its
    // comments (or takes the one a reopen inside the refresh opened): the
    // prepared statement, without them, would make the next cycle reopen.
    if (IsSQLUnchanged() && IsActive()) {
        refreshed = true;
        RefreshWithMaxTime();
        return;
    }
    // The server's time is taken before the rows are read, so that no row
    // changed while they are read is taken for one read already.
    const TDateTime start = NextOpenStartTime > 0 ? std::exchange(NextOpenStartTime, 0) : ReadServerStartTime();
    const TDateTime latest = std::exchange(NextOpenLatestChange, 0);
    OpenSQL(QString());
    RowsReadAt = start;
    // Rows still coming in the background: a statement now would first wait
    // for all of them, so the latest change time is read after the last
    // one. It never passes the start, taken before the read, so nothing
    // changed meanwhile is taken for read.
    if (auto *rows = qobject_cast<TClientDataSet *>(GetDataSet()); rows && rows->Fetching()) {
        const bool inTransaction = sessionInTransaction();
        rows->OnFetchProgress = [self = QPointer<TPersistentDataSetBrowseShell>(this), start, inTransaction, latest,
                                 told = rows->OnFetchProgress](TClientDataSet *d) {
            if (told)
                told(d);
            if (!d->Fetching() && self)
                noteRowsRead(*self, start, inTransaction, latest);
        };
        return;
    }
    noteRowsRead(*this, start, sessionInTransaction(), latest);
}

TDateTime TPersistentDataSetBrowseShell::ReadServerStartTime() const
{
    if (ChangeTimeFieldName.isEmpty() || !ConnectSupport() || !ConnectSupport()->GetConnection())
        return 0;
    try {
        Variant value;
        if (ConnectSupport()->GetValue(QStringLiteral("SELECT NOW() - INTERVAL 1 SECOND AS start_time"),
                                       QStringLiteral("start_time"), value) &&
            value.HasValue())
            return value.ToDateTime();
    } catch (const Exception &) {
        LogIgnoredError(lcShells(), QStringLiteral("Odczyt czasu serwera"));
    }
    return 0;
}

void TPersistentDataSetBrowseShell::OpenIfClosed(bool ask)
{
    if (GetDataSet() && !GetDataSet()->Active())
        RefreshCycle(ask);
}

namespace {

// Goes to the key; the record found is where the restored bookmark leads: a
// bookmark taken before a reopen names whatever record now has its place,
// and a merge may have replaced the record it named.
void relocate(TPersistentDataSetBrowseShell &shell, const Variant &key)
{
    if (shell.LocateKey(key) && shell.IsActive())
        shell.SavedBookmark = shell.GetDataSet()->GetBookmark().ToString();
}

}   // namespace

void TPersistentDataSetBrowseShell::RefreshAndRelocate()
{
    const Variant key = IsActive() ? GetKeyValue() : Variant();
    KeepingBookmark([&] {
        RefreshCycle(true);
        relocate(*this, key);
    });
}

void TPersistentDataSetBrowseShell::ReopenAndRelocate()
{
    // A shell not read yet (a dictionary read at its first use) has no row
    // to come back to: it is read.
    if (!IsActive()) {
        RefreshCycle(false);
        return;
    }
    const Variant key = GetKeyValue();
    KeepingBookmark([&] {
        Close();
        RefreshCycle(false);
        relocate(*this, key);
    });
}



void TPersistentDataSetBrowseShell::SetViewMode(int mode, bool refresh)
{
    if (mode == ViewMode)
        return;
    ViewMode = mode;
    if (!refresh)
        return;
    const QScopedValueRollback changing(ViewModeChanging, true);
    RefreshCycle(AskFilterOnViewChange);
}

void TPersistentDataSetBrowseShell::AutoClose()
{
    if (AutoOpenClose)
        Close();
}

void TPersistentDataSetBrowseShell::AutoOpen()
{
    if (AutoOpenClose)
        OpenData();
}

// ---------------------------------------------------------------- messages and actions

int TPersistentDataSetBrowseShell::SendShellMessage(int message)
{
    int answer = 0;
    OnShellMessage(this, message, answer);
    if (auto *window = dynamic_cast<IShellMessageWindow *>(m_messageWindow.data()))
        return window->ShellMessage(this, message);
    return answer;
}

void TPersistentDataSetBrowseShell::SetPendingAction(bool pending, int code)
{
    PendingAction = pending;
    PendingActionCode = code;
}

void TPersistentDataSetBrowseShell::RunPendingShellAction()
{
    if (PendingAction)
        DoAction(PendingActionCode, nullptr, nullptr, nullptr);
}

void TPersistentDataSetBrowseShell::DoAction(int code, const TArrayIN *, const TArrayIN *, const TArrayIN *)
{
    switch (code) {
    case daReopenAndRelocate: ReopenAndRelocate(); break;
    case daRefreshAndRelocate: RefreshAndRelocate(); break;
    case daRefreshWithMaxTime: RefreshWithMaxTime(); break;
    default: break;
    }
}

void TPersistentDataSetBrowseShell::RefreshKeys(const TArrayIN *keys1, const TArrayIN *keys2)
{
    if (!IsActive())
        return;
    TArrayIN keys;
    if (keys1)
        TArrayIN::AddAllValues(&keys, keys1);
    if (keys2)
        TArrayIN::AddAllValues(&keys, keys2);
    RefreshRecordsByKeys(&keys);
}

Variant TPersistentDataSetBrowseShell::GetActorId() { return Variant(0); }

void TPersistentDataSetBrowseShell::HandlePlacesMessage(QObject *, const Variant &, const Variant &First,
                                                        const Variant &, bool &)
{
    if (VarToStr(First) == QLatin1String("UPDATEUPRAWNIENIA")) {
        UpdateRights();
        emit RightsChanged();
    }
}

int TPersistentDataSetBrowseShell::ExecuteSQL(const QString &sql, const TParams *params)
{
    if (TSQLDataSet *inner = GetSQLDataSet())
        return inner->PSExecuteStatement(sql, params);
    if (!ConnectSupport())
        return -1;
    return ConnectSupport()->ExecSQLText(sql);
}

std::unique_ptr<TSQLResult> TPersistentDataSetBrowseShell::ExecuteStatement(const QString &, const TParams *)
{
    return nullptr;
}

void TPersistentDataSetBrowseShell::GetUpdateTableName(const QString &sql, QString &name) const
{
    GetTableNameOf(sql, name);
}

void TPersistentDataSetBrowseShell::Navigate(int code, bool &done)
{
    done = false;
    TDataSet *dataSet = GetDataSet();
    if (!dataSet)
        return;
    done = true;
    switch (code) {
    case ncFirst: dataSet->First(); break;
    case ncPrior: dataSet->Prior(); break;
    case ncNext: dataSet->Next(); break;
    case ncLast: dataSet->Last(); break;
    case ncEdit: dataSet->Edit(); break;
    case ncAppend: dataSet->Append(); break;
    case ncDelete: dataSet->Delete(); break;
    case ncCancel: dataSet->Cancel(); break;
    case ncPost: Post(); break;
    case ncRefresh: RefreshDataSet(dataSet); break;
    case ncToggleFiltered: ToggleFiltered(); break;
    case ncBeforeEditorShow: BeforeEditorShow(); break;
    case ncAfterEditorShow: AfterEditorShow(); break;
    case ncUndo: UndoLastChange(); break;
    default: done = false; break;
    }
}

void TPersistentDataSetBrowseShell::GetSortPositionCondition(const QString &alias, int distance, QString &condition,
                                                             const QString &op)
{
    condition.clear();
    QString field;
    GetSortText(field);
    if (field.isEmpty())
        field = SortFieldName;
    if (field.isEmpty())
        field = KeyFieldName.section(u';', 0, 0);
    if (field.isEmpty() || !FindField(field))
        return;
    Variant value;
    KeepingBookmark([&] {
        GetDataSet()->MoveBy(distance);
        value = FindField(field)->Value();
    });
    const QString prefix = alias.isEmpty() || alias.contains(u'.') ? alias : alias + u'.';
    condition = MakeSQLCondition(Variant(prefix + field), value, op, u'\'');
}

QString TPersistentDataSetBrowseShell::SortCaptionText(const TDataSet *dataSet, const QString &fieldList,
                                                       bool ascending)
{
    if (!dataSet)
        return QString();
    const QStringList names = fieldList.split(u';', Qt::SkipEmptyParts);
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        if (const TField *f = dataSet->FindField(it->trimmed()))
            return QStringLiteral("Sortowanie wg pola \"%1\" (%2)")
                .arg(f->DisplayLabel(), ascending ? QStringLiteral("rosnąco") : QStringLiteral("malejąco"));
    }
    return QString();
}
