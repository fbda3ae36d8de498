/*
 * Turns the paths in one dataset column into a tree and finds nodes again by path. The rows are
 * read first and the widget is filled afterwards; the whole path stored in each node under
 * PathRole is what later lookups compare, while the visible text is only the node's name. The view
 * class passes its own tree to the same functions and reports a change of current node as a path.
 */
#include "dictionaries/windows/DictTreeView.h"

#include "dictionaries/treedict/TreeDictShells.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QHash>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace {
constexpr int PathRole = Qt::UserRole + 1;

bool selectIn(QTreeWidget *tree, const QString &path)
{
    // A node without PathRole data reads as an empty string, so an empty path could match it; it
    // counts as not found instead.
    if (path.isEmpty())
        return false;
    for (QTreeWidgetItem *item : tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
        if (item->data(0, PathRole).toString() == path) {
            tree->setCurrentItem(item);
            tree->scrollToItem(item);
            return true;
        }
    return false;
}
}   // namespace

void LoadDictTree(TDataSet *DataSet, QTreeWidget *Tree, const QString &FieldName, const QString &Path)
{
    if (!DataSet || !Tree)
        return;
    if (!DataSet->Active())
        DataSet->Open();
    QStringList paths;
    {
        const TBookmark at = DataSet->GetBookmark();
        DataSet->DisableControls();
        // Runs at the end of this block, also when FieldByName or a read throws, so the controls
        // don't stay disabled.
        const auto restore = qScopeGuard([DataSet, at] {
            if (DataSet->BookmarkValid(at))
                DataSet->GotoBookmark(at);
            DataSet->EnableControls();
        });
        TField *field = DataSet->FieldByName(FieldName);
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
            if (const QString p = field->AsString(); !p.isEmpty())
                paths << p;
    }
    // Taken before clear(), which deletes the nodes.
    const QString current = DictTreeNodePath(Tree->currentItem());
    Tree->clear();
    QHash<QString, QTreeWidgetItem *> items;
    // A parent must come before its children: "Wszystkie|Chemia" has to be in items when
    // "Wszystkie|Chemia|Farby" looks it up, or that node would land at the top.
    for (const QString &path : TreeDictWithAncestors(paths)) {
        if (items.contains(path))
            continue;
        QTreeWidgetItem *parent = items.value(TreeDictParentPath(path));
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree);
        item->setText(0, TreeDictNodeName(path));
        item->setData(0, PathRole, path);
        items.insert(path, item);
    }
    Tree->expandAll();
    if (!selectIn(Tree, Path) && !selectIn(Tree, current) && Tree->topLevelItemCount() > 0)
        Tree->setCurrentItem(Tree->topLevelItem(0));
}

QString DictTreeNodePath(const QTreeWidgetItem *Item) { return Item ? Item->data(0, PathRole).toString() : QString(); }

TDictTreeView::TDictTreeView(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("DictTreeView"));
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { emit PathSelected(DictTreeNodePath(item)); });
}

void TDictTreeView::Load(TDataSet *DataSet, const QString &FieldName, const QString &Path)
{
    LoadDictTree(DataSet, this, FieldName, Path);
}

QString TDictTreeView::SelectedPath() const { return DictTreeNodePath(currentItem()); }

bool TDictTreeView::SelectPath(const QString &Path) { return selectIn(this, Path); }
