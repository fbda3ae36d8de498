/*
 * Holds the rows of one tree of the TreeDict table, picked by DictId, and edits them as whole
 * paths or by parent key. The path functions split and complete paths without a dataset. Renames
 * and deletions change the rows in the client dataset first, and ApplyRecord later sends them to
 * the server. The parent-key shell builds on the path shell: it works out its root and ParentIdn
 * when it opens, and rebuilds the Symbols from the parents just before it applies. DictId goes
 * into the SQL text, so it must be set before the dataset is opened.
 */
#include "dictionaries/treedict/TreeDictShells.h"

#include "objects/Guid.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

#include "core/Exceptions.h"
#include "core/ScopeGuard.h"

#include <QHash>
#include <functional>
#include <QSet>

namespace {

const QString fSymbol = QStringLiteral("Symbol");
const QString fGUID = QStringLiteral("GUID");
const QString fParentGUID = QStringLiteral("parentGUID");
const QString fSubsymbol = QStringLiteral("subsymbol");

// Walks every row of the dataset once with its controls disabled, the
// current record kept where it can be.
template <class Visit> void forEachRow(TDataSet *ds, Visit &&visit)
{
    // The position is restored in a TFinally, so a visit that throws still leaves the controls
    // enabled. A visit may edit and post the current row but must not delete it: the next row
    // would become current and Next would step over it.
    ds->DisableControls();
    const TBookmark position = ds->GetBookmark();
    const TFinally restore([&] {
        try {
            if (!position.IsEmpty())
                ds->GotoBookmark(position);
        } catch (const Exception &) {
            // The bookmark can fail when its row is gone; the first row then becomes current and
            // the exception goes no further.
            ds->First();
        }
        ds->EnableControls();
    });
    for (ds->First(); !ds->Eof(); ds->Next())
        visit();
}

}   // namespace

QString TreeDictParentPath(const QString &path)
{
    const qsizetype at = path.lastIndexOf(TreeDictSeparator);
    return at < 0 ? QString() : path.left(at);
}

QString TreeDictNodeName(const QString &path)
{
    const qsizetype at = path.lastIndexOf(TreeDictSeparator);
    return at < 0 ? path : path.mid(at + 1);
}

QStringList TreeDictWithAncestors(const QStringList &paths)
{
    QSet<QString> all;
    // The climb stops at the first path already in the set, because that path's ancestors went in
    // with it. After "R|A|X" has added itself, "R|A" and "R", the path "R|B" adds itself and stops
    // at "R".
    for (QString p : paths)
        for (; !p.isEmpty() && !all.contains(p); p = TreeDictParentPath(p))
            all.insert(p);
    QStringList list(all.begin(), all.end());
    // A QSet has no order. Sorting puts a parent before its descendants, as a prefix sorts first,
    // but a subtree need not stay together: "R|AB" comes between "R|A" and "R|A|X", since the
    // letter B sorts before the separator.
    list.sort();
    return list;
}

// ------------------------------------------------------------------ path tree

TShlTreeDict::TShlTreeDict(TComponent *owner) : TDBAppShellModify(owner)
{
    KeyFieldName = fGUID;
    // The same alias as in both default SQL texts, "FROM TreeDict T".
    TableAlias = QStringLiteral("T");
}

void TShlTreeDict::AfterSetDataSet()
{
    TDBAppShellModify::AfterSetDataSet();
    if (auto *ds = dynamic_cast<TJSQLClientDataSet *>(GetDataSet()))
        ds->SetUpdateMode(upWhereKeyOnly);
}

int TShlTreeDict::ApplyRecord(int maxErrors)
{
    auto *ds = dynamic_cast<TClientDataSet *>(GetDataSet());
    // Inserted rows are looked for before the apply, because a successful apply empties the delta
    // and they could no longer be told apart.
    bool inserts = false;
    if (ds && ds->Active())
        for (const TClientDataContent::Row &row : ds->Delta().Rows)
            inserts = inserts || row.Status == usInserted;
    const int errors = TDBAppShellModify::ApplyRecord(maxErrors);
    // While a change is still unapplied the rows are not read again, so a row that failed keeps
    // its edits in the dataset.
    if (inserts && ds && ds->ChangeCount() == 0)
        ReopenAndRelocate();
    return errors;
}

void TShlTreeDict::GetDefaultSQL(QString &sql)
{
    sql = QStringLiteral("SELECT replace(Symbol, ' ', Char(254)) as TreeOrder, T.* FROM TreeDict T WHERE T.Id = %1 "
                         "ORDER BY T.Id, TreeOrder,T.sort ")
              .arg(DictId);
    SQLStage = ssNone;
}

void TShlTreeDict::DataSetNewRecord(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetNewRecord(dataSet);
    dataSet->FieldByName(QStringLiteral("Id"))->SetAsInteger(DictId);
    // A placeholder. InsertPath overwrites it with the path, and in the parent-key tree
    // RebuildSymbols replaces it once the row has a known parent and a subsymbol.
    dataSet->FieldByName(fSymbol)->SetAsString(QStringLiteral("-"));
    dataSet->FieldByName(QStringLiteral("Opis"))->SetAsString(QStringLiteral("-"));
    dataSet->FieldByName(QStringLiteral("Status"))->SetAsInteger(0);
    if (TField *guid = dataSet->FindField(fGUID))
        guid->SetAsString(NewGUIDString());
    // The real idn comes from the server, which is why ApplyRecord reads the rows again after an
    // insert.
    if (TField *idn = dataSet->FindField(QStringLiteral("idn")))
        idn->SetAsInteger(0);
}

bool TShlTreeDict::PathExists(const QString &path) const
{
    TDataSet *ds = GetDataSet();
    // Lookup gives null when no row matches both the Id and the Symbol. It searches the client's
    // rows, so a path inserted but not yet applied counts as existing.
    return ds && ds->Active() &&
        !ds->Lookup(QStringLiteral("Id;Symbol"), VarArrayOf({Variant(DictId), Variant(path)}), fSymbol).IsNull();
}

QStringList TShlTreeDict::Paths() const
{
    QStringList paths;
    TDataSet *ds = GetDataSet();
    if (ds && ds->Active())
        forEachRow(ds, [&] { paths << ds->FieldByName(fSymbol)->AsString(); });
    return paths;
}

namespace {

[[noreturn]] void raiseDuplicate(int id, const QString &path)
{
    throw Exception(TreeDictDuplicateMessage + u'\n' + QStringLiteral("Linia: Id=%1 ,Symbol=%2").arg(id).arg(path));
}

}   // namespace

void TShlTreeDict::InsertPath(const QString &path)
{
    // The check comes before Append, so a refused path leaves no half-made row behind.
    if (PathExists(path))
        raiseDuplicate(DictId, path);
    TDataSet *ds = GetDataSet();
    ds->Append();
    ds->FieldByName(fSymbol)->SetAsString(path);
    // The subsymbol takes at most 40 characters of the name, while Symbol gets the path uncut. No
    // rows are made for missing ancestors.
    if (TField *sub = ds->FindField(fSubsymbol))
        sub->SetAsString(TreeDictNodeName(path).left(40));
    ds->Post();
}

int TShlTreeDict::RenamePath(const QString &oldPath, const QString &newPath)
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active() || oldPath == newPath)
        return 0;
    if (PathExists(newPath))
        raiseDuplicate(DictId, newPath);
    // The separator ends the prefix so that a sibling with a longer name is not caught:
    // "Wszystkie|A|" matches "Wszystkie|A|X" but not "Wszystkie|AB".
    const QString oldPrefix = oldPath + TreeDictSeparator;
    int changed = 0;
    forEachRow(ds, [&] {
        TField *symbol = ds->FieldByName(fSymbol);
        const QString path = symbol->AsString();
        QString renamed;
        if (path == oldPath)
            renamed = newPath;
        else if (path.startsWith(oldPrefix))
            renamed = newPath + path.mid(oldPath.size());
        else
            return;
        // Renaming "Wszystkie|A" to "Wszystkie|B" cuts 11 characters from "Wszystkie|A|X", and the
        // remaining "|X" makes "Wszystkie|B|X".
        ds->Edit();
        symbol->SetAsString(renamed);
        // Rows below the node keep their last segment, so their subsymbol stays as it is.
        if (path == oldPath)
            if (TField *sub = ds->FindField(fSubsymbol))
                sub->SetAsString(TreeDictNodeName(newPath).left(40));
        ds->Post();
        ++changed;
    });
    return changed;
}

int TShlTreeDict::DeletePath(const QString &path)
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active())
        return 0;
    const QString prefix = path + TreeDictSeparator;
    int deleted = 0;
    // This loop does not use forEachRow, because it may step on only when nothing was deleted. The
    // former current row is not restored; the walk ends past the last row.
    ds->DisableControls();
    const TFinally enable([&] { ds->EnableControls(); });
    ds->First();
    while (!ds->Eof()) {
        const QString symbol = ds->FieldByName(fSymbol)->AsString();
        if (symbol == path || symbol.startsWith(prefix)) {
            ds->Delete();   // the next row becomes current
            ++deleted;
        } else {
            ds->Next();
        }
    }
    return deleted;
}

// ------------------------------------------------------------------ parent-key tree

TShlTreeDictEx::TShlTreeDictEx(TComponent *owner) : TShlTreeDict(owner) {}

// The query fills ParentIdn with the row's own Idn as a starting value; OpenData then replaces it
// with the idn of the parent.
void TShlTreeDictEx::GetDefaultSQL(QString &sql)
{
    // ParentIdn is computed (no column of the table), so the apply neither
    // writes it nor finds rows by it.
    sql = QStringLiteral("SELECT  (T.Idn + 0) as ParentIdn, T.* FROM TreeDict T WHERE Id = %1 ORDER BY T.parentGUID, "
                         "T.sort ")
              .arg(DictId);
    SQLStage = ssNone;
}

void TShlTreeDictEx::SymbolGetText(const QString &symbol, QString &text)
{
    text = symbol == TreeDictExRoot ? TreeDictExRootText : symbol;
}

void TShlTreeDictEx::OpenData()
{
    // A filter would hide rows from the maps below, and the children of a hidden parent would get
    // ParentIdn 0.
    if (TDataSet *ds = GetDataSet(); ds && ds->Filtered())
        ds->SetFiltered(false);
    TShlTreeDict::OpenData();
    auto *ds = dynamic_cast<TClientDataSet *>(GetDataSet());
    if (!ds || !ds->Active())
        return;
    if (ds->IsEmpty())
        return;
    // The idns are collected in a pass of their own, since a child can come before its parent in
    // the rows.
    QHash<QString, int> idnOf;
    QHash<QString, QString> guidOfSymbol, parentOf;
    forEachRow(ds, [&] {
        const QString guid = ds->FieldByName(fGUID)->AsString();
        idnOf.insert(guid, ds->FieldByName(QStringLiteral("idn"))->AsInteger());
        parentOf.insert(guid, ds->FieldByName(fParentGUID)->AsString());
        guidOfSymbol.insert(ds->FieldByName(fSymbol)->AsString(), guid);
    });
    const QString root = guidOfSymbol.value(TreeDictExRoot + TreeDictSeparator,
                                            guidOfSymbol.value(TreeDictExRoot, QStringLiteral("1")));
    RootGUID = Variant(root);
    // When the root key has no row, as the fallback "1" may not, the root counts as its own
    // parent.
    RootParentGUID = Variant(parentOf.contains(root) ? parentOf.value(root) : root);
    const bool logging = ds->LogChanges();
    // With logging off, the posts below do not enter the delta and are not sent at apply. The
    // former setting comes back even after an exception.
    ds->SetLogChanges(false);
    const TFinally restore([&] { ds->SetLogChanges(logging); });
    forEachRow(ds, [&] {
        TField *parentIdn = ds->FindField(QStringLiteral("ParentIdn"));
        if (!parentIdn)
            return;
        // A row whose parent is not among the rows, such as the root, gets 0.
        const int idn = idnOf.value(ds->FieldByName(fParentGUID)->AsString(), 0);
        if (parentIdn->AsInteger() == idn)
            return;
        ds->Edit();
        parentIdn->SetReadOnly(false);
        parentIdn->SetAsInteger(idn);
        ds->Post();
    });
}

void TShlTreeDictEx::RebuildSymbols()
{
    TDataSet *ds = GetDataSet();
    SymbolsRebuilt = 0;
    if (!ds || !ds->Active())
        return;
    struct Node {
        QString parent, sub, symbol;
    };
    // The fields are copied before any row is written, so the paths come from one consistent state
    // whatever the order of the rows.
    QHash<QString, Node> nodes;
    forEachRow(ds, [&] {
        nodes.insert(ds->FieldByName(fGUID)->AsString(),
                     {ds->FieldByName(fParentGUID)->AsString(), ds->FieldByName(fSubsymbol)->AsString(),
                      ds->FieldByName(fSymbol)->AsString()});
    });
    // Each path once, parents before their children; a cycle of parents
    // (a node moved under its own descendant) keeps its Symbols.
    QHash<QString, QString> built;
    // The guids whose path is being worked out. Meeting one of them again ends the recursion where
    // a chain of parents runs in a circle.
    QSet<QString> visiting;
    std::function<QString(const QString &)> pathOf = [&](const QString &guid) -> QString {
        if (auto it = built.constFind(guid); it != built.constEnd())
            return *it;
        // The guid is always a key of nodes here, so operator[] inserts nothing and the reference
        // stays valid through the recursive call.
        const Node &n = nodes[guid];
        QString path = n.symbol;
        if (!visiting.contains(guid) && nodes.contains(n.parent) && n.parent != guid &&
            !(n.sub.isEmpty() && !n.symbol.isEmpty())) {
            visiting.insert(guid);
            // With "Detal" moved under "*|Usługi", its path becomes "*|Usługi|Detal", and its
            // child "Kioski" then gets "*|Usługi|Detal|Kioski" from it.
            path = pathOf(n.parent) + TreeDictSeparator + n.sub;
            visiting.remove(guid);
        }
        built.insert(guid, path);
        return path;
    };
    forEachRow(ds, [&] {
        const QString guid = ds->FieldByName(fGUID)->AsString();
        const QString path = pathOf(guid);
        TField *symbol = ds->FieldByName(fSymbol);
        // A row whose Symbol is already right is not edited, so it adds no change to send.
        if (symbol->AsString() == path)
            return;
        ds->Edit();
        symbol->SetAsString(path);
        ds->Post();
        ++SymbolsRebuilt;
    });
}

int TShlTreeDictEx::ApplyRecord(int maxErrors)
{
    // The filter goes first, because RebuildSymbols takes a hidden parent for a missing one and
    // would leave its children's Symbols as they were. It is not switched on again afterwards.
    if (TDataSet *ds = GetDataSet(); ds && ds->Filtered())
        ds->SetFiltered(false);
    RebuildSymbols();
    return TShlTreeDict::ApplyRecord(maxErrors);
}
