/*
 * Checks the control helper functions by driving real Qt objects and comparing what they hold
 * afterwards. Gradients are painted into a memory image and read back as runs of equal colour, so
 * band counts and widths can be compared exactly. The path tests go from plain strings to lists of
 * paths and then to tree items built from them. In the menu test later steps work on the menus
 * that earlier ones built, so their order matters. Message boxes go to a scripted screen that
 * records the calls as text.
 */
#include "controls/JVclUtil.h"

#include "services/ScriptedScreenApplication.h"

#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTreeWidget>

namespace {
// The colours of the image's first column top to bottom (or first row left
// to right), run-length encoded: (colour, length) per band.
QList<std::pair<QRgb, int>> bandsOf(const QImage &img, bool vertical)
{
    QList<std::pair<QRgb, int>> bands;
    const int n = vertical ? img.height() : img.width();
    for (int i = 0; i < n; ++i) {
        const QRgb c = vertical ? img.pixel(0, i) : img.pixel(i, 0);
        // Only neighbours are compared, so a colour that returns later opens a new band. The empty
        // check comes first because back() needs an element.
        if (!bands.isEmpty() && bands.back().first == c)
            ++bands.back().second;
        else
            bands.append({c, 1});
    }
    return bands;
}

QImage gradient(int w, int h, int direction, int steps)
{
    QImage img(w, h, QImage::Format_RGB32);
    // Magenta is in none of the expected gradients, so a pixel that FillGradient leaves unpainted
    // shows up as an extra band.
    img.fill(Qt::magenta);
    QPainter p(&img);
    FillGradient(p, img.rect(), QColor(0, 0, 0), QColor(252, 126, 63), direction, steps);
    return img;
}
}   // namespace

TEST(FillGradient, BandsAndRemainder)
{
    const QRgb start = qRgb(0, 0, 0), end = qRgb(252, 126, 63);
    // Thickness is the extent divided by the number of bands, rounded down, and rest is what is
    // left over. For 130 pixels and 64 steps that is 2 with 2 left, so 63 bands of 2 and a last
    // one of 4. Ten pixels cannot hold 64 bands, so each pixel becomes its own.
    struct Case {
        const char *name;
        int w, h, direction, steps;
        int bands, thickness, rest;
    } cases[] = {
        {"10 px, 64 steps", 4, 10, gdTopBottom, 64, 10, 1, 0},
        {"130 px, 64 steps", 4, 130, gdTopBottom, 64, 64, 2, 2},
        {"left to right", 130, 4, gdLeftRight, 64, 64, 2, 2},
        {"3 px, 2 steps", 4, 3, gdTopBottom, 2, 2, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool vertical = c.direction == gdTopBottom;
        const auto bands = bandsOf(gradient(c.w, c.h, c.direction, c.steps), vertical);
        // The last band and the remainder share the end colour.
        ASSERT_EQ(bands.size(), c.bands);
        EXPECT_EQ(bands.front(), std::make_pair(start, c.thickness));
        EXPECT_EQ(bands.back(), std::make_pair(end, c.thickness + c.rest));
        for (int k = 1; k + 1 < bands.size(); ++k)
            EXPECT_EQ(bands[k].second, c.thickness) << "band " << k;
    }
    // Bottom to top runs from the end colour; one step fills with the start colour.
    EXPECT_EQ(bandsOf(gradient(4, 10, gdBottomTop, 64), true).front().first, end);
    const auto one = bandsOf(gradient(4, 10, gdTopBottom, 1), true);
    EXPECT_EQ(one, (QList<std::pair<QRgb, int>>{{start, 10}}));
    // The middle band of three is half way, rounded.
    EXPECT_EQ(bandsOf(gradient(4, 3, gdTopBottom, 3), true)[1].first, qRgb(126, 63, 32));
}

// Sections are the neighbouring pairs that differ: an equal pair adds no
// section and hides no colour.
TEST(FillGradient, MultiColourSections)
{
    QImage img(120, 2, QImage::Format_RGB32);
    QPainter p(&img);
    const QColor a(10, 10, 10), b(200, 0, 0), c(0, 0, 200);
    // No pair differs here, so there is no section to paint, yet the whole rectangle must still
    // take the one colour.
    FillMultiGradient(p, img.rect(), {a, a, a, a}, 64);
    EXPECT_EQ(bandsOf(img, false), (QList<std::pair<QRgb, int>>{{a.rgb(), 120}}));

    // Two pairs differ, a-b and b-c, so each section gets 120 / 2 = 60 pixels: 0 to 59 and 60 to
    // 119. Counting the equal pair would give three sections of 40 and move the meeting point.
    FillMultiGradient(p, img.rect(), {a, a, b, c}, 64);
    EXPECT_EQ(img.pixel(0, 0), a.rgb());
    EXPECT_EQ(img.pixel(59, 0), b.rgb()) << "the first section ends in the second colour";
    EXPECT_EQ(img.pixel(60, 0), b.rgb());
    EXPECT_EQ(img.pixel(119, 0), c.rgb());
}

TEST(TreePaths, PathRoutines)
{
    // The level is the number of separators before the last segment, so a root has level 0. A
    // trailing separator does not count: "A|B|" gives the same answers as "A|B". The empty path
    // gives an empty segment at level 0.
    struct Case {
        const char *path;
        const char *last;
        int level;
        const char *parent;
    } cases[] = {
        {"A", "A", 0, ""},     {"A|B", "B", 1, "A"}, {"A|B|C", "C", 2, "A|B"},
        {"A|B|", "B", 1, "A"}, {"", "", 0, ""},      {"Ą|Żółw", "Żółw", 1, "Ą"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // Starts at a value that no case expects, so a routine that leaves the out parameter unset
        // fails.
        int level = -1;
        EXPECT_EQ(LastPathSegment(QString::fromUtf8(c.path), level), QString::fromUtf8(c.last));
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(ParentPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.parent));
    }
    QStringList list{QStringLiteral("X"), QStringLiteral("A|")};
    AddPathWithParents(list, QStringLiteral("A|B|C"));
    EXPECT_EQ(list, (QStringList{"X", "A|", "A|B", "A|B|C"})) << "\"A|\" counts as A";
    QStringList loose{QStringLiteral("K|L|M"), QStringLiteral("K|N")};
    NormalizePathList(loose);
    EXPECT_EQ(loose, (QStringList{"K", "K|L", "K|L|M", "K|N"}));
    EXPECT_EQ(PathToText(QStringLiteral("Kartoteki|*|Towary"), QLatin1Char('/'), QStringLiteral("Magazyn")),
              QStringLiteral("Kartoteki/Magazyn/Towary"));
}

TEST(TreePaths, BuildTree)
{
    QTreeWidget tree;
    FillTreeFromPaths({"A", "A|B", "A|B|C", "A|D", "E"}, &tree, QStringLiteral("A|B|C"));
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    QTreeWidgetItem *a = tree.topLevelItem(0);
    ASSERT_EQ(a->childCount(), 2);
    EXPECT_EQ(a->child(0)->text(0), QStringLiteral("B"));
    EXPECT_EQ(a->child(0)->child(0)->text(0), QStringLiteral("C"));
    EXPECT_EQ(a->child(1)->text(0), QStringLiteral("D"));
    EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("E"));
    EXPECT_EQ(GetTreeNodePath(tree.currentItem()), QStringLiteral("A|B|C"));
    EXPECT_EQ(FindTreeNodeByPath(&tree, QStringLiteral("A|D")), a->child(1));
    EXPECT_EQ(FindTreeNodeByPath(&tree, QStringLiteral("a|d")), nullptr);

    try {
        BuildTreeFromPaths(&tree, {"A", "A|B|C"});
        FAIL() << "no error for a missing level";
    } catch (const ETreeViewError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Brak zapisu z wyższego poziomu poziomu \r\"C\"\r\"A|B|C\""));
    }
    // The build was broken off by the exception, and updates must be on again after that too, or
    // the tree would stop repainting.
    EXPECT_TRUE(tree.updatesEnabled());
}

// The message box text of an error: a full stop only after a character that
// sorts above ".".
TEST(ExceptionMessages, FullStopRule)
{
    auto screen = std::make_shared<TScriptedScreenApplication>();
    Services::Install<TScreenApplication>(screen);
    const auto reset = qScopeGuard([] { Services::Install<TScreenApplication>(nullptr); });
    // The last character is compared by its code: "u" and "5" lie above "." and get a full stop,
    // "!" lies below it and "." is equal, so those texts stay as they are.
    const struct {
        const char *message;
        const char *shown;
    } cases[] = {{"Błąd zapisu", "Zapis\rBłąd zapisu."},
                 {"Brak danych!", "Zapis\rBrak danych!"},
                 {"Koniec.", "Zapis\rKoniec."},
                 {"Kod 5", "Zapis\rKod 5."}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        screen->Calls.clear();
        try {
            throw Exception(QString::fromUtf8(c.message));
        } catch (...) {
            ShowCurrentExceptionMessage(QStringLiteral("Zapis"));
        }
        EXPECT_EQ(screen->Calls, QStringList{QStringLiteral("MessageBox4:") + QString::fromUtf8(c.shown) + '|'});
    }
}

TEST(ListControls, ObjectsSelectionAndMoves)
{
    QListWidget list;
    QComboBox combo;
    // Both widgets go through the same calls by a plain QWidget pointer, so the routines must find
    // out the kind of control themselves. Objects are 1 to 3, rows 0 to 2.
    for (QWidget *w : {static_cast<QWidget *>(&list), static_cast<QWidget *>(&combo)}) {
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_EQ(ListControlAddObject(w, QStringLiteral("Styczeń"), 1), 0);
        EXPECT_EQ(ListControlAddObject(w, QStringLiteral("Luty"), 2), 1);
        EXPECT_EQ(ListControlAddObject(w, QStringLiteral("Marzec"), 3), 2);
        EXPECT_EQ(ListControlSelectObject(w, 3), 2);
        EXPECT_EQ(ListControlSelectedObject(w), QVariant(3));
        EXPECT_EQ(ListControlItemObject(w, 1), QVariant(2));
        // With three rows, 3 is one past the end: selecting it gives -1, while reading an object
        // out of range gives an invalid QVariant.
        EXPECT_EQ(ListControlSelectIndex(w, 3), -1);
        EXPECT_FALSE(ListControlItemObject(w, 7).isValid());
        EXPECT_EQ(ListControlSelectObject(w, 9), -1);
    }
    QWidget other;
    EXPECT_EQ(ListControlAddObject(&other, QStringLiteral("x"), 0), -1);

    list.resize(200, 200);
    list.item(0)->setFlags(list.item(0)->flags() | Qt::ItemIsUserCheckable);
    list.item(0)->setCheckState(Qt::Checked);
    // The current row is the one that moves. Row 0 dropped on the centre of row 2 ends there,
    // giving Luty, Marzec, Styczeń, and the check state and the current row go with it.
    list.setCurrentRow(0);
    const QRect target = list.visualItemRect(list.item(2));
    ListBoxDropMoveItem(&list, target.center().x(), target.center().y());
    EXPECT_EQ(list.item(2)->text(), QStringLiteral("Styczeń"));
    EXPECT_EQ(list.item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(list.currentRow(), 2);
}

TEST(Menus, CopyAndMerge)
{
    QWidget owner;
    // Declared after its parent, so it is destroyed first and leaves the owner's child list before
    // the owner deletes its children.
    QAction root(QStringLiteral("Plik"), &owner);
    TJMenuItem *open = AddMenuItem(&root, QStringLiteral("Otwórz"), 5);
    AddMenuSeparator(&root);
    TJMenuItem *recent = AddMenuItem(&root, QStringLiteral("Ostatnie"), 6);
    AddMenuItem(recent, QStringLiteral("faktura.pdf"), 7);
    InsertMenuItem(&root, QStringLiteral("Nowy"), 4, 0);
    ASSERT_TRUE(root.menu());
    QStringList texts;
    for (QAction *a : root.menu()->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{"Nowy", "Otwórz", "-", "Ostatnie"}));

    int opened = 0;
    QObject::connect(open, &QAction::triggered, [&] { ++opened; });
    QAction copy(QStringLiteral("Kopia"), &owner);
    CopyMenuItems(&copy, &root, false);
    const QList<QAction *> copied = copy.menu()->actions();
    ASSERT_EQ(copied.size(), 4);
    EXPECT_EQ(MenuItemTag(copied[1]), 5);
    EXPECT_TRUE(copied[2]->isSeparator());
    ASSERT_TRUE(copied[3]->menu());
    EXPECT_EQ(copied[3]->menu()->actions().value(0)->text(), QStringLiteral("faktura.pdf"));
    copied[1]->trigger();
    EXPECT_EQ(opened, 1) << "the copy runs the source's click";

    QMenu popup;
    popup.addAction(QStringLiteral("Drukuj"));
    MergePopupMenuItems(recent, &popup);
    QStringList merged;
    for (QAction *a : recent->menu()->actions())
        merged << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(merged, (QStringList{"faktura.pdf", "-", "Drukuj"}));

    // The popup still supplies its item after the merge above. This time it lands beside the given
    // item, in the menu holding that item, and without a separator.
    InsertPopupItemsBefore(&popup, recent);
    texts.clear();
    for (QAction *a : root.menu()->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{"Nowy", "Otwórz", "-", "Drukuj", "Ostatnie"}));
}

TEST(Controls, EnablingGroups)
{
    QWidget box;
    auto *direct = new QWidget(&box);
    auto *deep = new QWidget(direct);
    // A child of a disabled widget reads as disabled whatever its own flag says. That deep was
    // disabled in its own right shows only below, when it stays off although its parents are on
    // again.
    SetControlEnabledRecursive(&box, false);
    EXPECT_FALSE(deep->isEnabled());
    // The box routine reaches its direct children only.
    SetControlBoxEnabled(&box, true);
    EXPECT_TRUE(direct->isEnabled());
    EXPECT_FALSE(deep->isEnabled());
    SetControlEnabledRecursive(&box, true);
    EXPECT_TRUE(deep->isEnabled());
}
