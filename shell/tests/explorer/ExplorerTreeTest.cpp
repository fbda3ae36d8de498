// The explorer tree over a menu: hidden entries, choosing with the keys and
// the mouse, the program's own selection, rebuilding, opening branches; and
// the file-type icons by extension.

#include "explorer/ShellSysImages.h"
#include "explorer/TVExpl.h"

#include "support/Picture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

void key(QWidget *w, int k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void click(QWidget *w, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// A node menu: "Kartoteki" (10) with "Kontrahenci" (11) and "Towary" (12),
// "Dokumenty" (20) with "Sprzedaż" (21) under "Rejestry" (22), and "Start" (1).
class ExplorerTreeTest : public ::testing::Test {
protected:
    ExplorerTreeTest()
    {
        kartoteki = root.addMenu(QStringLiteral("&Kartoteki"));
        kartoteki->menuAction()->setData(10);
        kontrahenci = entry(kartoteki, "Kontrahenci", 11);
        towary = entry(kartoteki, "Towary", 12);
        dokumenty = root.addMenu(QStringLiteral("Dokumenty"));
        dokumenty->menuAction()->setData(20);
        rejestry = dokumenty->addMenu(QStringLiteral("Rejestry"));
        rejestry->menuAction()->setData(22);
        sprzedaz = entry(rejestry, "Sprzedaż", 21);
        root.addSeparator();
        start = entry(&root, "Start", 1);
        for (QAction *a : {kontrahenci, towary, sprzedaz, start})
            QObject::connect(a, &QAction::triggered, [this, a] { executed << a->data().toInt(); });
        tree.resize(240, 300);
    }
    QAction *entry(QMenu *menu, const char *text, int tag)
    {
        QAction *a = menu->addAction(QString::fromUtf8(text));
        a->setData(tag);
        return a;
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (QTreeWidgetItemIterator it(const_cast<TTVExpl *>(&tree)); *it; ++it)
            texts << QStringLiteral("%1%2").arg(QString((*it)->parent() ? (*it)->parent()->parent() ? 2 : 1 : 0, u' '),
                                                  (*it)->text(0));
        return texts;
    }

    QMenu root;
    QMenu *kartoteki, *dokumenty, *rejestry;
    QAction *kontrahenci, *towary, *sprzedaz, *start;
    TTVExpl tree;
    QList<int> executed;
};

TEST_F(ExplorerTreeTest, TheTreeMirrorsTheVisibleEntriesAndAnInvisibleOneHidesItsSubtree)
{
    dokumenty->menuAction()->setVisible(false);
    tree.SetMenuItem(&root);
    EXPECT_EQ(Texts(), (QStringList{"&Kartoteki", " Kontrahenci", " Towary", "Start"}));
    EXPECT_EQ(tree.FindNodeByTag(21), nullptr);
    ASSERT_NE(tree.FindNodeByTag(12), nullptr);
    EXPECT_EQ(tree.FindNodeByTag(12)->MenuItem(), towary);
    // The same root again changes nothing; Rebuild reloads it.
    dokumenty->menuAction()->setVisible(true);
    tree.SetMenuItem(&root);
    EXPECT_EQ(Texts().size(), 4);
    tree.Rebuild();
    EXPECT_EQ(Texts(), (QStringList{"&Kartoteki", " Kontrahenci", " Towary", "Dokumenty", " Rejestry", "  Sprzedaż",
                                    "Start"}));
}

TEST_F(ExplorerTreeTest, ArrowKeysSelectWithoutRunningUntilEnterOrAClick)
{
    tree.SetMenuItem(&root);
    tree.show();
    tree.FindNodeByTag(10)->setExpanded(true);
    tree.setFocus();
    tree.SelectNode(tree.FindNodeByTag(10), false);
    key(&tree, Qt::Key_Down);
    key(&tree, Qt::Key_Down);
    EXPECT_EQ(tree.SelectedNode()->Tag(), 12);
    EXPECT_TRUE(executed.isEmpty()) << "the keys only select";
    key(&tree, Qt::Key_Return);
    EXPECT_EQ(executed, QList<int>{12});
    // A click runs the clicked node once (the release finds nothing pending).
    const QRect row = tree.visualItemRect(tree.FindNodeByTag(11));
    click(tree.viewport(), row.center());
    EXPECT_EQ(executed, (QList<int>{12, 11}));
}

TEST_F(ExplorerTreeTest, TheProgramSelectsByTagWithoutRunningAndRebuildKeepsTheSelection)
{
    tree.SetMenuItem(&root);
    tree.SelectNodeByTag(21, false);
    EXPECT_EQ(tree.SelectedNode()->Tag(), 21);
    EXPECT_EQ(tree.PendingNode(), nullptr);
    EXPECT_TRUE(executed.isEmpty());
    tree.ExecutePending();
    EXPECT_TRUE(executed.isEmpty());
    tree.Rebuild();
    ASSERT_NE(tree.SelectedNode(), nullptr);
    EXPECT_EQ(tree.SelectedNode()->Tag(), 21) << "reselected by its tag";
    EXPECT_TRUE(executed.isEmpty()) << "rebuilding runs nothing";
    // A node whose entry became invisible is gone, and nothing is selected.
    sprzedaz->setVisible(false);
    tree.Rebuild();
    EXPECT_EQ(tree.FindNodeByTag(21), nullptr);
    EXPECT_EQ(tree.SelectedNode(), nullptr);
    // Asked to run, the program's selection clicks the entry.
    tree.SelectNodeByTag(1, true);
    EXPECT_EQ(executed, QList<int>{1});
}

TEST_F(ExplorerTreeTest, OpeningABranchClosesItsOpenSiblingsAndFramesIt)
{
    tree.SetMenuItem(&root);
    TTreeNodeEx *k = tree.FindNodeByTag(10), *d = tree.FindNodeByTag(20), *r = tree.FindNodeByTag(22);
    d->setExpanded(true);
    r->setExpanded(true);
    k->setExpanded(true);
    EXPECT_FALSE(d->isExpanded());
    EXPECT_FALSE(r->isExpanded()) << "the closed branch's descendants close too";
    EXPECT_EQ(tree.FramedNode(), k);
    EXPECT_EQ(tree.FramedLast(), tree.FindNodeByTag(12));
    k->setExpanded(false);
    EXPECT_EQ(tree.FramedNode(), nullptr) << "a top-level branch has no parent to frame";
    d->setExpanded(true);
    r->setExpanded(true);
    tree.SelectNodeByTag(21, false);
    tree.show();
    EXPECT_TRUE(SavePicture(&tree, QStringLiteral("explorer_tree.png")));
    EXPECT_TRUE(SaveLargePicture(&tree, QStringLiteral("explorer_tree_large.png")));
    EXPECT_EQ(TTVExpl::TooltipText(QString(85, u'x')).size(), 79);
    EXPECT_EQ(TTVExpl::TooltipText(QStringLiteral("Kontrahenci")), QStringLiteral("Kontrahenci"));
}

TEST(ShellSysImagesTest, ExtensionsAreStoredWithADotAndUnknownOnesHaveNoIcon)
{
    QStandardPaths::setTestModeEnabled(true);
    TShellSysImages images;
    images.RegisterExtensions(QStringLiteral("gif;PDF;.Txt"));
    EXPECT_GE(images.IconIndexOf(QStringLiteral(".gif")), 0);
    EXPECT_GE(images.IconIndexOf(QStringLiteral(".pdf")), 0) << "ignoring case";
    EXPECT_EQ(images.IconIndexOf(QStringLiteral(".odp")), -1);
    QStringList extensions;
    for (const auto &item : images.Items())
        extensions << item.Extension;
    EXPECT_TRUE(extensions.contains(QStringLiteral(".gif")));
    EXPECT_FALSE(extensions.contains(QStringLiteral("gif")));
    EXPECT_EQ(extensions.filter(QStringLiteral(".txt"), Qt::CaseInsensitive).size(), 1) << extensions.join(u' ').toStdString();
    // A sample file holds its own name.
    QFile sample(QDir(TShellSysImages::SampleFolder()).filePath(QStringLiteral("File_Type_image_file.gif")));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    EXPECT_EQ(sample.readAll().trimmed(), QByteArray("File_Type_image_file.gif"));
    // The lookup of a key no icon has gives the first icon.
    TShellImges fixed;
    EXPECT_EQ(fixed.Lookup(99).cacheKey(), fixed.Lookup(TShellImges::KeyFirst).cacheKey());
    EXPECT_NE(fixed.Lookup(TShellImges::KeyOpenFolder).cacheKey(), fixed.Lookup(TShellImges::KeyClosedFolder).cacheKey());
}

}   // namespace
