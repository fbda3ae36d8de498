/*
 * Keeps the tree of categories for a given kind and lets callers edit it, choose one category or
 * tick several. The shell builds the query, fills in new records and keeps the Path column in step
 * with the hierarchy. The service owns two shells with a dataset each: one for choosing and
 * ticking, one for editing, so unsaved edits stay apart. Its public calls go through Prepare,
 * which sets the kind and reopens the choosing shell if needed, and then through run, which shows
 * the dialog. Results travel as a GUID, a path or a list separated by semicolons.
 */
#include "dictionaries/kategorie/Kategorie.h"

#include "dictionaries/common/ValueListsSql.h"

#include "objects/Guid.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Collation.h"
#include "db/Field.h"
#include "filters/FilterItem.h"
#include "sql/SQLText.h"

#include "core/Exceptions.h"
#include "core/ScopeGuard.h"

#include <QSet>

namespace {

const QString fGUID = QStringLiteral("GUID");
const QString fParentGUID = QStringLiteral("ParentGUID");
const QString fSymbol = QStringLiteral("Symbol");
const QString fNazwa = QStringLiteral("Nazwa");
const QString fPath = QStringLiteral("Path");
const QString fChecked = QStringLiteral("Checked");
// Deeper than any hierarchy users build; it also ends a cycle of parents.
constexpr int MaxKategorieDepth = 64;

// Trims the parts, drops empty ones and merges duplicates: "a; b;;a" gives the set a, b.
QSet<QString> splitList(const QString &text)
{
    QSet<QString> set;
    for (const QString &part : text.split(u';'))
        if (!part.trimmed().isEmpty())
            set.insert(part.trimmed());
    return set;
}

// The statement that gives every category of the kind its path, in one
// statement: a recursive walk from the top-level categories (those whose
// parent is no category) down the parents.
QString rebuildPathsSQL(const QString &kindCondition)
{
    // A category B under A gets the path "A|B", cut at 250 characters. The cast in the first
    // SELECT sets the column's width, since a recursive query takes its column types from that
    // part. The kind is tested at the top level alone, and descendants follow through their
    // parents. The binary comparison also catches a change of letter case and leaves rows with an
    // equal path unwritten.
    return QStringLiteral(
               "UPDATE kategorie_def k JOIN ("
               "WITH RECURSIVE t (GUID, p, depth) AS ("
               "SELECT c.GUID, CAST(c.Symbol AS CHAR(250)), 1 FROM kategorie_def c "
               "LEFT JOIN kategorie_def pc ON pc.GUID = c.ParentGUID WHERE pc.GUID IS NULL AND %1 "
               "UNION ALL SELECT c.GUID, LEFT(CONCAT(t.p, '|', c.Symbol), 250), t.depth + 1 FROM kategorie_def c "
               "JOIN t ON c.ParentGUID = t.GUID WHERE t.depth < %2) "
               "SELECT GUID, p FROM t) x ON x.GUID = k.GUID SET k.Path = x.p WHERE BINARY k.Path <> BINARY x.p")
        .arg(kindCondition)
        .arg(MaxKategorieDepth);
}

}   // namespace

QString KategorieModeName(TKategorieMode mode)
{
    switch (mode) {
    case TKategorieMode::Edit:
        return QStringLiteral("EDIT");
    case TKategorieMode::Choice:
        return QStringLiteral("CHOICE");
    case TKategorieMode::Check:
        return QStringLiteral("CHECK");
    }
    return QString();
}

// ------------------------------------------------------------------ shell

TShellKategorie_def::TShellKategorie_def(TComponent *owner) : TDBAppShellModify(owner)
{
    KeyFieldName = fGUID;
    TableAlias = QStringLiteral("k");
}

// A new kind closes the shell, so the next opening builds its query anew; an unchanged kind keeps
// the rows already read. SetFlat and SetWithChecked follow the same rule.
void TShellKategorie_def::SetKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    Close();
}

void TShellKategorie_def::SetFlat(bool flat)
{
    if (flat == m_flat)
        return;
    m_flat = flat;
    Close();
}

void TShellKategorie_def::SetWithChecked(bool withChecked)
{
    if (withChecked == m_withChecked)
        return;
    m_withChecked = withChecked;
    Close();
}

void TShellKategorie_def::GetDefaultSQL(QString &sql)
{
    // Checked is a constant column of the query, not a stored one, so ticks live in the client's
    // rows. It is missing unless asked for, which is why other methods look for it with FindField.
    sql = QStringLiteral("SELECT %1 k.* FROM kategorie_def k ")
              .arg(m_withChecked ? QStringLiteral("'  0' AS Checked,") : QString());
    sql = AddSQLWhere(sql,
                      m_flat ? QStringLiteral("Rodzaj_Kat = %1 AND ParentGUID <> 'ALL'").arg(SqlText(m_kind))
                             : QStringLiteral("Rodzaj_Kat = %1 ").arg(SqlText(m_kind)),
                      oaAND);
    sql += QStringLiteral(" ORDER BY k.Symbol");
    SQLStage = ssNone;
}

void TShellKategorie_def::DataSetNewRecord(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetNewRecord(dataSet);
    dataSet->FieldByName(fGUID)->SetAsString(NewGUIDString());
    dataSet->FieldByName(QStringLiteral("Rodzaj_Kat"))->SetAsString(m_kind);
    dataSet->FieldByName(fSymbol)->SetAsString(QStringLiteral("Nowa"));
    dataSet->FieldByName(fNazwa)->SetAsString(QStringLiteral("Nowa nazwa"));
    if (TField *checked = dataSet->FindField(fChecked))
        checked->SetAsString(QStringLiteral("0"));
}

// Completes inserted records; edited ones pass with the inherited handling alone.
void TShellKategorie_def::DataSetBeforePost(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetBeforePost(dataSet);
    if (dataSet->State() != dsInsert)
        return;
    // NewParentGUID has to be set before the post. When empty, the record goes to the top level.
    dataSet->FieldByName(fParentGUID)->SetAsString(NewParentGUID.isEmpty() ? KategorieRoot : NewParentGUID);
    const QString symbol = dataSet->FieldByName(fSymbol)->AsString();
    // A provisional path: X under A is stored as "X" and becomes "A|X" when RebuildPaths runs.
    dataSet->FieldByName(fPath)->SetAsString(symbol);
    if (dataSet->FieldByName(fNazwa)->AsString().isEmpty())
        dataSet->FieldByName(fNazwa)->SetAsString(symbol);
}

// Works on the server's table, so rows already open keep their old paths until they are read
// again. The condition uses the alias c of the statement's first SELECT.
void TShellKategorie_def::RebuildPaths()
{
    SqlExec(rebuildPathsSQL(QStringLiteral("c.Rodzaj_Kat = %1").arg(SqlText(m_kind))));
}

int TShellKategorie_def::ApplyRecord(int maxErrors)
{
    // Counted before the inherited apply, because applying reduces the number of pending changes.
    const int changes = GetChangeCount();
    const int errors = TDBAppShellModify::ApplyRecord(maxErrors);
    // At least one change must have been stored: 3 changes with 1 error rebuild the paths, 3 with
    // 3 errors do not.
    if (changes > 0 && errors < changes && !ApplyAborted) {
        RebuildPaths();
        // The rows show their new paths; the current one stays current.
        const Variant key = GetKeyValue();
        // Rows are read again when no change is left pending, so records that failed to apply keep
        // the user's edits.
        if (GetChangeCount() == 0) {
            RefreshCycle(false);
            if (!key.IsNull() && !key.IsEmpty())
                LocateKey(key);
        }
    }
    return errors;
}

// Returns the ticked rows in row order with a semicolon after each, as in "a;b;". Without an open
// dataset or a Checked column the text is empty.
QString TShellKategorie_def::GetCheckedText(bool byPath) const
{
    QString text;
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active() || !ds->FindField(fChecked))
        return text;
    const TBookmark position = ds->GetBookmark();
    ds->DisableControls();
    // Runs on every way out, also after an exception, so the user's row and the screen updates
    // come back.
    const TFinally restore([&] {
        if (!position.IsEmpty())
            ds->GotoBookmark(position);
        ds->EnableControls();
    });
    for (ds->First(); !ds->Eof(); ds->Next())
        if (ds->FieldByName(fChecked)->AsString().trimmed().toInt() != 0)
            text += ds->FieldByName(byPath ? fPath : fGUID)->AsString() + u';';
    return text;
}

// Ticks the rows named in the text and unticks the others, which also clears ticks left by an
// earlier dialog on the shared shell. Entries that match no row are ignored, so GetCheckedText
// will not return them.
void TShellKategorie_def::SetCheckedText(const QString &text, bool byPath)
{
    auto *ds = dynamic_cast<TClientDataSet *>(GetDataSet());
    if (!ds || !ds->Active() || !ds->FindField(fChecked))
        return;
    const QSet<QString> wanted = splitList(text);
    const bool logging = ds->LogChanges();
    // With logging on, the ticks would count as changes to the categories and could be sent to the
    // server.
    ds->SetLogChanges(false);
    const TBookmark position = ds->GetBookmark();
    ds->DisableControls();
    const TFinally restore([&] {
        // The old row and the logging are restored together, because the caller may have its own
        // changes logged later.
        if (!position.IsEmpty())
            ds->GotoBookmark(position);
        ds->EnableControls();
        ds->SetLogChanges(logging);
    });
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const bool on = wanted.contains(ds->FieldByName(byPath ? fPath : fGUID)->AsString());
        ds->Edit();
        ds->FieldByName(fChecked)->SetAsString(on ? QStringLiteral("1") : QStringLiteral("0"));
        ds->Post();
    }
}

bool TShellKategorie_def::IsChecked() const
{
    TField *checked = FindField(fChecked);
    return checked && checked->AsString().trimmed().toInt() != 0;
}

void TShellKategorie_def::SetRowChecked(bool on)
{
    auto *ds = dynamic_cast<TClientDataSet *>(GetDataSet());
    if (!ds || !ds->FindField(fChecked) || ds->IsEmpty())
        return;
    // A tick set on one row stays out of the change log, as in SetCheckedText.
    const bool logging = ds->LogChanges();
    ds->SetLogChanges(false);
    const TFinally restore([&] { ds->SetLogChanges(logging); });
    ds->Edit();
    ds->FieldByName(fChecked)->SetAsString(on ? QStringLiteral("1") : QStringLiteral("0"));
    ds->Post();
}

bool TShellKategorie_def::HasChildren() const
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    const QString guid = ds->FieldByName(fGUID)->AsString();
    // Searches the rows already loaded for one whose parent is the current category; a null result
    // means there is none.
    return !ds->Lookup(fParentGUID, Variant(guid), fGUID).IsNull();
}

QString TShellKategorie_def::DisplayText() const
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QString();
    const QString symbol = ds->FieldByName(fSymbol)->AsString();
    const QString nazwa = ds->FieldByName(fNazwa)->AsString();
    // Symbol A1 with the name Biuro gives "A1 - Biuro". An empty name, or one equal to the symbol,
    // gives the symbol alone.
    return nazwa.isEmpty() || PolishEquals(symbol, nazwa, true) ? symbol
                                                                : QStringLiteral("%1 - %2").arg(symbol, nazwa);
}

// Rebuilds one category and leaves its descendants as they are. The category has depth 0 and its
// parent depth 1, so sorting by falling depth puts the topmost symbol first: B under A gives
// "A|B". The depth limit stops the walk if the parents form a cycle.
void RebuildKategoriaPath(const QString &guid)
{
    // The ancestors of the category first (a walk up the parents), then
    // its path; one statement.
    SqlExec(QStringLiteral(
                "UPDATE kategorie_def k JOIN ("
                "WITH RECURSIVE up (GUID, ParentGUID, Symbol, depth) AS ("
                "SELECT GUID, ParentGUID, Symbol, 0 FROM kategorie_def WHERE GUID = %1 "
                "UNION ALL SELECT p.GUID, p.ParentGUID, p.Symbol, up.depth + 1 FROM kategorie_def p "
                "JOIN up ON p.GUID = up.ParentGUID WHERE up.depth < %2) "
                "SELECT LEFT(GROUP_CONCAT(Symbol ORDER BY depth DESC SEPARATOR '|'), 250) AS p FROM up) x "
                "SET k.Path = x.p WHERE k.GUID = %1")
                .arg(SqlText(guid))
                .arg(MaxKategorieDepth));
}

// ------------------------------------------------------------------ service

namespace {

std::unique_ptr<TJSQLClientDataSet> sqlDataSet(const QString &name)
{
    auto ds = std::make_unique<TJSQLClientDataSet>();
    ds->SetName(name);
    return ds;
}

// Called before each use, so a changed connection is picked up. The dataset is closed before the
// switch, and without a connection it stays as it was.
void bindConnection(TJSQLClientDataSet *ds)
{
    IConnectSupport *support = ConnectSupport();
    TSQLConnection *conn = support ? support->GetConnection() : nullptr;
    if (conn && ds->SQLConnection() != conn) {
        ds->Close();
        ds->SetSQLConnection(conn);
    }
}

}   // namespace

TKategorieDB::TKategorieDB()
    : m_cds(sqlDataSet(QStringLiteral("cdsKategorie_def"))),
      m_cdsEdit(sqlDataSet(QStringLiteral("cdsKategorie_defEdit"))),
      m_shell(std::make_unique<TShellKategorie_def>()),
      m_editShell(std::make_unique<TShellKategorie_def>())
{
    // The shells receive plain pointers to datasets that the service owns.
    m_shell->Setup(m_cds.get(), m_cds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("k"), fGUID);
    m_editShell->Setup(m_cdsEdit.get(), m_cdsEdit->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                       QStringLiteral("k"), fGUID);
    // Updates find their row by the key alone, so older values of other columns play no part.
    for (TJSQLClientDataSet *ds : {m_cds.get(), m_cdsEdit.get()})
        ds->SetUpdateMode(upWhereKeyOnly);
}

TKategorieDB::~TKategorieDB()
{
    // The shells go before the datasets they point to.
    m_shell.reset();
    m_editShell.reset();
}

// Sets up both shells but opens just the choosing one, and only if a changed setting or connection
// closed it. The returned shell belongs to the service and is shared by later calls, so callers
// must not delete it or count on its row.
TShellKategorie_def *TKategorieDB::Prepare(const QString &kind, bool withChecked, bool flat)
{
    bindConnection(m_cds.get());
    bindConnection(m_cdsEdit.get());
    m_shell->SetKind(kind);
    m_shell->SetWithChecked(withChecked);
    m_shell->SetFlat(flat);
    m_editShell->SetKind(kind);
    // Editing needs the whole tree, including the top level that flat mode leaves out.
    m_editShell->SetFlat(false);
    if (!m_shell->IsActive())
        m_shell->RefreshCycle(false);
    return m_shell.get();
}

bool TKategorieDB::run(TKategorieMode mode, TShellKategorie_def *shell, bool flat)
{
    TKategorieDialogRequest request{mode, shell, flat};
    // A runner, when set, answers in place of the window.
    if (m_runner)
        return m_runner(request);
    IKategorieWindows *windows = KategorieWindows();
    // No registered window is an error and not a cancel, so the caller cannot mistake it for the
    // user's refusal.
    if (!windows)
        throw Exception(QStringLiteral("Okno kategorii jest niedostępne"));
    return windows->ShowDialog(request);
}

Variant TKategorieDB::GetKategorieData(const QString &kind)
{
    TShellKategorie_def *shell = Prepare(kind, true, false);
    auto *cds = dynamic_cast<TClientDataSet *>(shell->GetDataSet());
    // The rows come with their Checked column. A dataset of another type gives Null.
    return cds ? cds->Data() : Variant::Null();
}

bool TKategorieDB::EditKategorie(const QString &kind)
{
    Prepare(kind, true, false);
    // Prepare leaves the editing shell closed after a change of kind, so it is opened here when
    // needed.
    if (!m_editShell->IsActive())
        m_editShell->RefreshCycle(false);
    const bool ok = run(TKategorieMode::Edit, m_editShell.get(), false);
    if (ok) {
        // The record still being edited must be posted first, or the apply would miss it.
        m_editShell->Post();
        m_editShell->ApplyChanges(-1);
    } else {
        // Cancel drops the record being edited, and CancelChanges then drops those already posted.
        m_editShell->Cancel();
        m_editShell->CancelChanges();
    }
    // The choosing shell reads the new hierarchy at its next use.
    m_shell->Close();
    return ok;
}

// The start value and the result may be the same variable, as in ChooseKategoria: start is used up
// before chosen is written. On cancel, or when there are no rows, chosen keeps its value.
bool TKategorieDB::choose(const QString &kind, const QString &start, bool byPath, bool flat, QString &chosen)
{
    TShellKategorie_def *shell = Prepare(kind, true, flat);
    if (!start.isEmpty())
        shell->Locate(byPath ? fPath : fGUID, Variant(start));
    if (!run(TKategorieMode::Choice, shell, flat) || shell->IsEmpty())
        return false;
    chosen = shell->FieldByName(byPath ? fPath : fGUID)->AsString();
    return true;
}

// The list is both the starting ticks and the result. On OK it is written anew from the rows, so
// its order and separators may differ from the input; on cancel it is untouched.
bool TKategorieDB::check(const QString &kind, QString &list, bool byPath, bool flat)
{
    TShellKategorie_def *shell = Prepare(kind, true, flat);
    shell->SetCheckedText(list, byPath);
    if (!run(TKategorieMode::Check, shell, flat))
        return false;
    list = shell->GetCheckedText(byPath);
    return true;
}

bool TKategorieDB::ChooseKategoria(const QString &kind, QString &guid, bool flat)
{
    return choose(kind, guid, false, flat, guid);
}

namespace {

// Joins an edit already in progress, and its Post then stores the caller's other unsaved fields
// with this one.
void storeInField(TDataSet *dataSet, const QString &fieldName, const QString &value)
{
    if (dataSet->State() != dsEdit && dataSet->State() != dsInsert)
        dataSet->Edit();
    dataSet->FieldByName(fieldName)->SetAsString(value);
    dataSet->Post();
}

}   // namespace

bool TKategorieDB::ChooseKategoriaForField(const QString &kind, TDataSet *dataSet, bool flat,
                                           const QString &fieldName)
{
    QString guid = dataSet->FieldByName(fieldName)->AsString();
    // The dataset is not put into edit state before the user confirms, so a cancel leaves it
    // unchanged.
    if (!choose(kind, guid, false, flat, guid))
        return false;
    storeInField(dataSet, fieldName, guid);
    return true;
}

// Treats the record as having one category: the first link found is changed, and a new row is made
// when there is none. The change is posted to the dataset, with no apply here.
bool TKategorieDB::ChooseKategoriaLink(const QString &kind, TDataSet *links, bool flat, const QString &recordGUID)
{
    const bool hasLink = links->Locate(QStringLiteral("GUID_Link"), Variant(recordGUID));
    QString guid = hasLink ? links->FieldByName(QStringLiteral("GUID_Kat"))->AsString() : QString();
    if (!choose(kind, guid, false, flat, guid))
        return false;
    // Relies on the links dataset still standing on the row found before the dialog.
    if (hasLink) {
        links->Edit();
    } else {
        links->Append();
        links->FieldByName(QStringLiteral("GUID_Link"))->SetAsString(recordGUID);
    }
    links->FieldByName(QStringLiteral("GUID_Kat"))->SetAsString(guid);
    links->Post();
    return true;
}

bool TKategorieDB::CheckKategorie(const QString &kind, QString &guids, bool flat)
{
    return check(kind, guids, false, flat);
}

bool TKategorieDB::CheckKategorieForField(const QString &kind, TDataSet *dataSet, bool flat, const QString &fieldName)
{
    QString list = dataSet->FieldByName(fieldName)->AsString();
    if (!check(kind, list, false, flat))
        return false;
    storeInField(dataSet, fieldName, list);
    return true;
}

// Turns the ticks into link rows by comparing them with the present ones. With links to A and B
// and ticks on B and C, A is deleted, B stays and C is added. Links to categories outside the
// loaded rows, such as other kinds or the top level in flat mode, are not touched.
bool TKategorieDB::CheckKategorieLinks(const QString &kind, TDataSet *links, bool flat, bool keepPending,
                                       const QString &recordGUID)
{
    std::unique_ptr<TClientDataSet> own;
    auto *cds = dynamic_cast<TClientDataSet *>(links);
    // Without a client dataset from the caller, the links are read into one that lives until the
    // end of this call.
    if (!cds) {
        own = OpenKategorieLinks(recordGUID, kind);
        cds = own.get();
    }
    QString list;
    for (cds->First(); !cds->Eof(); cds->Next())
        if (cds->FieldByName(QStringLiteral("GUID_Link"))->AsString() == recordGUID)
            list += cds->FieldByName(QStringLiteral("GUID_Kat"))->AsString() + u';';
    TShellKategorie_def *shell = Prepare(kind, true, flat);
    shell->SetCheckedText(list, false);
    if (!run(TKategorieMode::Check, shell, flat))
        return false;
    // Ticks are collected before the loop below moves through the same shell.
    const QSet<QString> ticked = splitList(shell->GetCheckedText(false));
    // Every category of the kind: a ticked one gets a link row, an unticked
    // one loses its row.
    TDataSet *categories = shell->GetDataSet();
    for (categories->First(); !categories->Eof(); categories->Next()) {
        const QString kat = categories->FieldByName(fGUID)->AsString();
        // Both fields are matched, since either value alone can occur in several rows.
        const bool linked =
            cds->Locate(QStringLiteral("GUID_Link;GUID_Kat"), VarArrayOf({Variant(recordGUID), Variant(kat)}));
        if (ticked.contains(kat) && !linked) {
            cds->Append();
            cds->FieldByName(QStringLiteral("GUID_Link"))->SetAsString(recordGUID);
            cds->FieldByName(QStringLiteral("GUID_Kat"))->SetAsString(kat);
            // Symbol comes from a join and not from the link row, so a new row gets it here in the
            // form the query gives, such as "A1 (Biuro)".
            if (TField *symbol = cds->FindField(fSymbol)) {
                const QString s = categories->FieldByName(fSymbol)->AsString();
                const QString n = categories->FieldByName(fNazwa)->AsString();
                symbol->SetAsString(!n.isEmpty() && n != s ? QStringLiteral("%1 (%2)").arg(s, n) : s);
            }
            cds->Post();
        } else if (!ticked.contains(kat) && linked) {
            cds->Delete();
        }
    }
    auto *sqlLinks = dynamic_cast<TJSQLClientDataSet *>(cds);
    // With keepPending the caller's dataset keeps its changes for a later apply. A dataset opened
    // here is applied regardless, as its changes would vanish with it.
    if (sqlLinks && (!keepPending || own))
        sqlLinks->ApplyUpdates(-1);
    return true;
}

bool TKategorieDB::ChooseKategoriaPath(const QString &kind, QString &path, bool flat)
{
    return choose(kind, path, true, flat, path);
}

bool TKategorieDB::ChooseKategoriaPathForField(const QString &kind, TDataSet *dataSet, bool flat,
                                               const QString &fieldName)
{
    QString path = dataSet->FieldByName(fieldName)->AsString();
    if (!choose(kind, path, true, flat, path))
        return false;
    storeInField(dataSet, fieldName, path);
    return true;
}

// Opens the links of one record and passes ownership to the caller. An empty kind gives links of
// all kinds. A link whose category no longer exists then appears too, while a kind condition
// removes it, because its joined kind is null.
std::unique_ptr<TClientDataSet> TKategorieDB::OpenKategorieLinks(const QString &recordGUID, const QString &kind)
{
    auto ds = std::make_unique<TJSQLClientDataSet>();
    ds->SetName(QStringLiteral("TempCDS"));
    bindConnection(ds.get());
    ds->SetUpdateMode(upWhereKeyOnly);
    QString sql = QStringLiteral(
                      "SELECT KL.* , IF (   (     K.Symbol <> K.Nazwa   )   and (     K.Nazwa <> ''   ), Concat( "
                      "K.Symbol, ' (', K.Nazwa, ')' ) , K.Symbol ) As Symbol, K.Path  FROM kategorie_links KL "
                      "LEFT JOIN kategorie_def K ON K.GUID = KL.GUID_Kat WHERE KL.GUID_Link = %1  ")
                      .arg(SqlText(recordGUID));
    if (!kind.isEmpty())
        sql += QStringLiteral(" AND K.Rodzaj_Kat = %1").arg(SqlText(kind));
    ds->SetCommandText(sql);
    ds->Open();
    for (const char *key : {"GUID_Link", "GUID_Kat"}) {
        TField *f = ds->FieldByName(QString::fromLatin1(key));
        f->SetVisible(false);
        // The two GUIDs together identify a link, so a delete or update finds its row by the pair.
        f->SetProviderFlags(f->ProviderFlags() | pfInKey);
    }
    for (const char *computed : {"Symbol", "Path"})
        if (TField *f = ds->FindField(QString::fromLatin1(computed)))
            f->SetProviderFlags(f->ProviderFlags() & ~(pfInUpdate | pfInWhere));
    ds->FieldByName(fSymbol)->SetDisplayLabel(QStringLiteral("Kategoria"));
    ds->FieldByName(fPath)->SetDisplayLabel(QStringLiteral("Ścieżka"));
    return ds;
}

// A pair that meets an existing key is updated to the same values, so adding a link twice raises
// no duplicate error.
void TKategorieDB::AddKategoriaLink(const QString &recordGUID, const QString &kategoriaGUID)
{
    const QString link = SqlText(recordGUID), kat = SqlText(kategoriaGUID);
    SqlExec(QStringLiteral("INSERT INTO kategorie_links (GUID_Link, GUID_Kat) VALUES(%1, %2) ON DUPLICATE KEY UPDATE "
                           "GUID_Link = %1, GUID_Kat = %2 ")
                .arg(link, kat));
}

// Reads the stored path and, if asked, rebuilds an empty one and reads it again. An unknown GUID
// gives an empty text, as the rebuild finds no row to update.
QString TKategorieDB::GetKategoriaPath(const QString &guid, bool rebuildWhenEmpty)
{
    const QString sql = QStringLiteral("SELECT Path FROM kategorie_def WHERE GUID = %1").arg(SqlText(guid));
    Variant path = SqlValue(sql);
    if ((path.IsNull() || path.ToString().isEmpty()) && rebuildWhenEmpty) {
        RebuildKategoriaPath(guid);
        path = SqlValue(sql);
    }
    return path.IsNull() ? QString() : path.ToString();
}

bool TKategorieDB::EditFilterKategorie(TFilterItem *item, const QString &kind, bool flat, bool byPath)
{
    if (!item)
        return false;
    // An IN condition takes several values, so it uses the ticking dialog; other conditions take a
    // single value from the choosing one.
    if (item->Flag() == FilterEnums::ffIN) {
        QString list = item->ValueAArrayStrIN();
        if (!check(kind, list, byPath, flat))
            return false;
        TArrayIN *values = item->ValueArrayIN();
        // The old values go after the user's OK, so a cancel keeps them. Confirming without ticks
        // leaves the array empty.
        values->Clear();
        // The list ends with a semicolon, which would otherwise yield an empty value.
        for (const QString &value : list.split(u';', Qt::SkipEmptyParts))
            values->AddValue(Variant(value));
        return true;
    }
    TShellKategorie_def *shell = Prepare(kind, true, flat);
    const QString field = byPath ? fPath : fGUID;
    if (const QString start = VarToStr(item->ValueDown()); !start.isEmpty())
        shell->Locate(field, Variant(start));
    // Calls run directly, because choose treats an OK without rows as a refusal, while here it
    // must clear the item's value.
    if (!run(TKategorieMode::Choice, shell, flat))
        return false;
    // OK on nothing (a kind without categories, a category without a path)
    // leaves the item without a value.
    const QString value = shell->IsEmpty() ? QString() : shell->FieldByName(field)->AsString();
    constexpr int ShortestKey = 2;
    // An empty value becomes Null, while "A|B" with its three characters is kept.
    item->SetValueDown(value.size() < ShortestKey ? Variant::Null() : Variant(value));
    return true;
}

namespace {

// The static pointer sits inside a function, so it is ready whenever it is first asked for, even
// during the start of the program.
std::unique_ptr<TKategorieDB> &service()
{
    static std::unique_ptr<TKategorieDB> instance;
    return instance;
}

}   // namespace

// Creates the service at the first call and returns the same object afterwards. It remains owned
// by the static pointer, so callers must not delete it.
TKategorieDB *KategorieDB()
{
    if (!service())
        service() = std::make_unique<TKategorieDB>();
    return service().get();
}

// Gives the same single service through its interface, so both functions share shells and
// settings.
IKategorie *Kategorie() { return KategorieDB(); }
