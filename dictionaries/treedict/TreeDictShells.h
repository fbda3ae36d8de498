#pragma once
// Tree dictionaries: several trees of named nodes in table TreeDict, told
// apart by their Id (300 goods classification, 400 counterparty
// categories, 600 counterparty branches). A node's Symbol is its whole path,
// the names from the root down joined with "|".
//
// A renamed or deleted node takes its subtree along in one pass over the
// rows the shell holds; the changed rows go to the server at apply, written
// by their key (idn) in batched statements of one transaction: the node in
// one, its subtree in another.

#include "shells/DBAppShellModify.h"

#include <QStringList>

enum TTreeDictId : int { tdGoods = 300, tdKontrahKategorie = 400, tdBranze = 600 };
inline constexpr QChar TreeDictSeparator = u'|';
// The root of the trees edited by parent key, and its display text.
inline const QString TreeDictExRoot = QStringLiteral("*");
inline const QString TreeDictExRootText = QStringLiteral("Klasyfikacja");
inline const QString TreeDictDuplicateMessage = QStringLiteral("Powtórzona wartość w słowniku!");

// The path without its last segment; empty for a root.
QString TreeDictParentPath(const QString &path);
// The last segment of the path.
QString TreeDictNodeName(const QString &path);
// The path with every missing ancestor path added, sorted.
QStringList TreeDictWithAncestors(const QStringList &paths);

class TShlTreeDict : public TDBAppShellModify {
    Q_OBJECT
public:
    explicit TShlTreeDict(TComponent *owner = nullptr);
    // The tree shown (Id).
    int DictId = 0;

    void GetDefaultSQL(QString &sql) override;
    void DataSetNewRecord(TDataSet *dataSet) override;

    // Whether a row of the tree has the path (exactly, as the client
    // compares it).
    [[nodiscard]] bool PathExists(const QString &path) const;
    // Inserts and posts a row with the path; raises with
    // "Powtórzona wartość w słowniku!" when the path exists.
    void InsertPath(const QString &path);
    // The node's row gets newPath and every row below it the new beginning
    // in place of the old one, in one pass; raises the duplicate message
    // when newPath exists. The count of rows changed.
    int RenamePath(const QString &oldPath, const QString &newPath);
    // Deletes the node's row and every row below it; the count deleted.
    int DeletePath(const QString &path);
    // The paths of the tree's rows.
    [[nodiscard]] QStringList Paths() const;

    // Sends the changes; new rows get their idn from the server, so after
    // an apply that stored any the rows are read again.
    int ApplyRecord(int maxErrors) override;

protected:
    // Rows are written by their key alone (idn), in batches.
    void AfterSetDataSet() override;
};

// The tree edited by parent key (parentGUID, subsymbol): Symbols are
// rebuilt from the parents at apply. The root is the row "*|", else "*",
// else the key "1".
class TShlTreeDictEx : public TShlTreeDict {
    Q_OBJECT
public:
    explicit TShlTreeDictEx(TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
    // Opens, then finds the root and fills ParentIdn without logging it as
    // a change.
    void OpenData() override;
    // Every row's Symbol from its parent's Symbol and its subsymbol
    // (through any depth of new or moved parents); a row with an empty
    // subsymbol and a Symbol keeps it. Then the changes are sent.
    int ApplyRecord(int maxErrors) override;
    // Symbol "*" is shown as "Klasyfikacja".
    static void SymbolGetText(const QString &symbol, QString &text);
    void ReservedHookA() {}
    void ReservedHookB() {}

    Variant RootGUID;
    Variant RootParentGUID;
    // The rows whose Symbol changed at the last apply.
    int SymbolsRebuilt = 0;

    // Rebuilds the Symbols in the dataset (what ApplyRecord does first).
    void RebuildSymbols();
};
