/*
 * Turns lists of paths such as "A|B|C" into a tree and finds the path of a node again. A list is
 * first completed with its parent paths by NormalizePathList() or AddPathWithParents(), and
 * BuildTreeFromPaths() then makes one node for each entry. Building goes by the depth and order of
 * the entries, not by comparing their parents' names, so the order of the list decides where a
 * node lands.
 */
#include "controls/JVclUtil.h"

#include <QScopeGuard>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
const QChar Bar = QLatin1Char('|');

// Ancestors of a path, nearest last ("A|B|C" gives "A", "A|B").
QStringList ancestors(const QString &path)
{
    QStringList list;
    for (QString p = ParentPath(path); !p.isEmpty(); p = ParentPath(p))
        list.prepend(p);
    return list;
}

// An entry may be stored with a bar at the end, so "A|" counts as "A".
bool listed(const QStringList &list, const QString &path) { return list.contains(path) || list.contains(path + Bar); }
}   // namespace

QString GetTreeNodePath(const QTreeWidgetItem *node)
{
    QStringList texts;
    for (const QTreeWidgetItem *n = node; n; n = n->parent())
        texts.prepend(n->text(0));
    return texts.join(Bar);
}

QTreeWidgetItem *FindTreeNodeByPath(const QTreeWidget *tree, const QString &path)
{
    if (!tree)
        return nullptr;
    // Depth first from the top; of several nodes with the same path the first one wins. The match
    // is exact, including case.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        if (GetTreeNodePath(*it) == path)
            return *it;
    return nullptr;
}

QString LastPathSegment(const QString &path, int &level)
{
    // One bar at the end is ignored: "A|B|" gives "B" at level 1. Without a bar the whole text is
    // the segment, at level 0.
    QString body = path;
    if (body.endsWith(Bar))
        body.chop(1);
    level = int(body.count(Bar));
    return body.mid(body.lastIndexOf(Bar) + 1);
}

QString ParentPath(const QString &path)
{
    // For shorter paths the start position below would be negative, which lastIndexOf() counts
    // from the end.
    if (path.size() < 2)
        return QString();
    // Starting one character before the last skips a closing bar, so "A|B|" and "A|B" both give
    // "A".
    const qsizetype at = path.lastIndexOf(Bar, path.size() - 2);
    return at < 0 ? QString() : path.left(at);
}

void AddPathWithParents(QStringList &list, const QString &path)
{
    if (list.contains(path))
        return;
    // With "A|" in the list, adding "A|B|C" appends "A|B" and then "A|B|C". Parents come before
    // the path itself.
    for (const QString &a : ancestors(path))
        if (!listed(list, a))
            list.append(a);
    list.append(path);
}

void NormalizePathList(QStringList &list)
{
    QStringList result;
    for (const QString &p : std::as_const(list))
        AddPathWithParents(result, p);
    list = result;
}

void BuildTreeFromPaths(QTreeWidget *tree, const QStringList &list)
{
    if (!tree)
        return;
    tree->setUpdatesEnabled(false);
    // The tree repaints whether it was filled or an error stopped it.
    const auto repaint = qScopeGuard([tree] { tree->setUpdatesEnabled(true); });
    tree->clear();
    QTreeWidgetItem *previous = nullptr;
    int previousLevel = -1;
    for (const QString &path : list) {
        int level = 0;
        const QString text = LastPathSegment(path, level);
        QTreeWidgetItem *node = nullptr;
        // The first entry becomes a top node whatever its depth, so the climb further down can run
        // out of parents and checks for null.
        if (!previous) {
            node = new QTreeWidgetItem(tree, {text});
        } else if (level == previousLevel + 1) {
            node = new QTreeWidgetItem(previous, {text});
        } else if (level > previousLevel) {
            // An entry may be only one level deeper than the one before it. Nodes made up to this
            // point stay in the tree.
            throw ETreeViewError(
                QStringLiteral("Brak zapisu z wyższego poziomu poziomu \r\"%1\"\r\"%2\"").arg(text, path));
        } else {
            // A sibling of the previous node's ancestor at that level.
            QTreeWidgetItem *sibling = previous;
            // After "A|B|C" at level 2, "A|D" at level 1 climbs one step to B and is added under
            // B's parent, A.
            for (int l = previousLevel; l > level && sibling; --l)
                sibling = sibling->parent();
            QTreeWidgetItem *parent = sibling ? sibling->parent() : nullptr;
            node = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(tree, {text});
        }
        previous = node;
        previousLevel = level;
    }
}

void FillTreeFromPaths(const QStringList &list, QTreeWidget *tree, const QString &path)
{
    BuildTreeFromPaths(tree, list);
    if (QTreeWidgetItem *node = FindTreeNodeByPath(tree, path)) {
        tree->scrollToItem(node);
        tree->setCurrentItem(node);
        node->setSelected(true);
    }
}

QString PathToText(const QString &path, QChar separator, const QString &text)
{
    QString s = path;
    // The bars go first, so a bar inside the inserted text stays: "A|*" with '/' and "x|y" gives
    // "A/x|y".
    s.replace(Bar, separator);
    s.replace(QLatin1Char('*'), text);
    return s;
}
