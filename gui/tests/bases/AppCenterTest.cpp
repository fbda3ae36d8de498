/*
 * Checks the application's node list: unique names, icons and bitmaps, execution through actions
 * and menu items, and visibility by rights. Nodes are added to the items of a fresh centre, tied
 * to plain QActions and triggered; a handler on the centre records the ids that were run. Pictures
 * are told apart by the colour of single pixels. The installed user and the current node list are
 * global, so the test that sets them clears them before it ends.
 */
#include "bases/AppCenter.h"
#include "ColourIcon.h"

#include "bases/JIconsList.h"
#include "services/ShellServices.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>

namespace {

struct CentreFixture : ::testing::Test {
    TAppCenter centre;
    QList<int> executed;

    TAppNode *node(int sysId, TAppNodeMode mode, const QString &caption = {})
    {
        TAppNode *n = centre.AppItems()->Add();
        n->SetSysId(sysId);
        n->SetAppNodeMode(mode);
        n->SetCaption(caption);
        return n;
    }
    // Not part of the set-up, because one test first needs a centre without a handler.
    void listen()
    {
        centre.AppItemsExecute = [this](TAppCenter *, int sysId) { executed.append(sysId); };
    }
};

class LevelUser : public IUser {
public:
    QString GetLogin() const override { return QStringLiteral("jan"); }
    // The key must match exactly, case included: "KONTRAHENCI" gives 3, while "kontrahenci_x" and
    // "TOWARY" give 0, which means no right to see the node.
    int GetLevel(const QString &key) const override { return key == QLatin1String("KONTRAHENCI") ? 3 : 0; }
    bool IsAdministrator() const override { return false; }
};
}   // namespace

TEST_F(CentreFixture, NamesAreNumberedAndUniqueInAnyCase)
{
    TAppNode *first = centre.AppItems()->Add();
    TAppNode *second = centre.AppItems()->Add();
    EXPECT_EQ(first->Name(), "AppNode1");
    EXPECT_EQ(second->Name(), "AppNode2");
    EXPECT_EQ(TAppNode().Name(), TAppNode().TCollectionItem::GetDisplayName()) << "no collection, no name";

    first->SetName(QStringLiteral("AppKontrahenci"));
    try {
        second->SetName(QStringLiteral("APPKONTRAHENCI"));
        FAIL() << "a duplicate name was accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "Powtórzona nazwa");
    }
    // A refused name leaves the node with the one it had.
    EXPECT_EQ(second->Name(), "AppNode2");
    // The check for duplicates must leave out the node itself, or a name could not be changed in
    // case alone.
    first->SetName(QStringLiteral("APPKONTRAHENCI"));
    EXPECT_EQ(first->Name(), "APPKONTRAHENCI") << "its own name in another case";
    EXPECT_EQ(centre.AppItems()->IndexOfName(QStringLiteral("appkontrahenci")), 0);
}

// A name is free again once no node has it: renamed, deleted, freed or moved
// to another list; the first index is still the first node's.
TEST_F(CentreFixture, ANameIsFreeAgainOnceItsNodeLeftIt)
{
    TAppItems *items = centre.AppItems();
    // Tries the name and tells whether it was refused, checking the message as well. When it
    // returns false the node now bears the name, and the next steps build on that.
    const auto refused = [](TAppNode *node, const QString &name) {
        try {
            node->SetName(name);
            return false;
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), AppNodeDuplicateNameMessage);
            return true;
        }
    };
    TAppNode *a = items->Add();
    TAppNode *b = items->Add();
    TAppNode *c = items->Add();
    a->SetName(QStringLiteral("Kasa"));
    EXPECT_TRUE(refused(b, QStringLiteral("KASA")));
    a->SetName(QStringLiteral("Bank"));
    EXPECT_FALSE(refused(b, QStringLiteral("kasa"))) << "renamed";
    // The second node took the name just given up by the first, so the lookup gives index 1, the
    // node deleted next.
    EXPECT_EQ(items->IndexOfName(QStringLiteral("KASA")), 1);
    items->Delete(1);
    EXPECT_FALSE(refused(c, QStringLiteral("Kasa"))) << "deleted";
    // Deleting a node directly must take it out of its list too; only the first node, now "Bank",
    // is left.
    delete c;
    EXPECT_EQ(items->IndexOfName(QStringLiteral("kasa")), -1) << "freed";
    TAppItems other;
    a->SetCollection(&other);
    EXPECT_EQ(items->IndexOfName(QStringLiteral("Bank")), -1) << "moved away";
    EXPECT_EQ(other.IndexOfName(QStringLiteral("bank")), 0);
    TAppNode *d = items->Add();
    // Names are unique within one list only: "Bank" is free here although the moved node bears it
    // in the other list, where the next attempt is refused.
    EXPECT_FALSE(refused(d, QStringLiteral("Bank")));
    TAppNode *e = other.Add();
    EXPECT_TRUE(refused(e, QStringLiteral("BANK")));
    d->SetName(QString());
    EXPECT_EQ(d->Name(), d->TCollectionItem::GetDisplayName()) << "an empty name reads as the display name";
    // This node is the only one left in the list, so its display name is found at index 0.
    EXPECT_EQ(items->IndexOfName(d->TCollectionItem::GetDisplayName()), 0);
}

// Two names are the same exactly when QString::compare in any case says so:
// every character of the basic plane, and some beyond it, against its other
// cases.
TEST_F(CentreFixture, NamesAreTheSameExactlyAsCompareInAnyCaseSays)
{
    TAppItems *items = centre.AppItems();
    TAppNode *named = items->Add();
    TAppNode *other = items->Add();
    QList<char32_t> points;
    // Surrogates are left out because one alone is no character.
    for (char32_t c = 1; c < 0x10000; ++c)
        if (!QChar::isSurrogate(c))
            points << c;
    // Three pairs of capital and small letters that take two UTF-16 units each, so a lookup that
    // folds unit by unit would miss them.
    points << U'\U00010400' << U'\U00010428' << U'\U0001E900' << U'\U0001E922' << U'\U00016E40' << U'\U00016E60';
    int mismatches = 0;
    for (char32_t c : points) {
        // The name starts with "N" and its variant with "n", so the two are never equal as they
        // stand and each lookup has to ignore case.
        const QString name = QStringLiteral("N") + QString::fromUcs4(&c, 1);
        named->SetName(name);
        // QChar maps one character to one, so U+00DF is its own upper case and its capital U+1E9E
        // has to be given by hand. For characters without such an extra form the last two entries
        // repeat the character itself.
        for (char32_t v : {QChar::toUpper(c), QChar::toLower(c), QChar::toTitleCase(c), QChar::toCaseFolded(c),
                           c == U'\u00DF' ? U'\u1E9E' : c, c == U'\u03C2' ? U'\u03C3' : c}) {
            const QString variant = QStringLiteral("n") + QString::fromUcs4(&v, 1);
            const bool same = variant.compare(name, Qt::CaseInsensitive) == 0;
            // HasName and IndexOfName must both agree with compare, for matches and for
            // differences alike.
            if (items->HasName(variant) != same || (items->IndexOfName(variant) == 0) != same) {
                // Only the first five mismatches are printed, since one wrong rule could fail for
                // thousands of characters; the total is checked at the end.
                if (++mismatches <= 5)
                    ADD_FAILURE() << "U+" << std::hex << uint(c) << " against U+" << uint(v);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(other->Name(), "AppNode2");
}

TEST_F(CentreFixture, ImageIndexesFollowEachOtherOnlyWhileNegative)
{
    TAppNode *n = node(1, anmChild);
    // The 32 index is still negative and takes the 3 as well. The 5 set next finds the 16 index at
    // 3 already, so that one stays.
    n->SetImageIndex16(3);
    EXPECT_EQ(n->ImageIndex32(), 3);
    n->SetImageIndex32(5);
    EXPECT_EQ(n->ImageIndex16(), 3);

    // An index outside the icon list reads the node's own icon.
    TIconsList icons;
    // Five blue icons make 0 to 4 the valid indexes: 7 falls back to the node's own red icon, and
    // 1 shows blue from the list.
    for (int i = 0; i < 5; ++i)
        icons.Add(ColourIcon(Qt::blue));
    centre.SetIconsList(&icons);
    TAppNode *own = node(2, anmChild);
    own->SetIcon16(ColourIcon(Qt::red));
    own->SetImageIndex16(7);
    EXPECT_EQ(own->Icon16().pixmap(16).toImage().pixelColor(4, 4), QColor(Qt::red));
    own->SetImageIndex16(1);
    EXPECT_EQ(own->Icon16().pixmap(16).toImage().pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_EQ(centre.AppItems()->GetIconBySysId(2).pixmap(16).toImage().pixelColor(4, 4), QColor(Qt::blue));
    // The small bitmap is silver with the icon drawn on it.
    own->RedrawBitmaps();
    EXPECT_EQ(own->Bitmap16().toImage().pixelColor(4, 4), QColor(Qt::blue));
    // A node without any icon shows the bare silver ground.
    EXPECT_EQ(node(3, anmChild)->Bitmap32().toImage().pixelColor(4, 4), QColor(0xC0, 0xC0, 0xC0));
}

// The menu item of a node without an image index shows the silver picture
// with the node's icon at its top left: painted at its first use, the same
// picture in every mode as the node's Bitmap16, and a new one after SetIcon16.
TEST_F(CentreFixture, MenuItemShowsTheSilverPictureMadeAtFirstUse)
{
    QPixmap corner(16, 16);
    corner.fill(Qt::transparent);
    {
        // The painter must be finished before the pixmap is used, so it lives in a block of its
        // own.
        QPainter p(&corner);
        p.fillRect(0, 0, 4, 4, Qt::red);
    }
    QAction item;
    TAppNode *n = node(7, anmChild);
    n->SetIcon16(QIcon(corner));
    n->SetMenuItem(&item);
    ASSERT_FALSE(item.icon().isNull());
    const QImage shown = item.icon().pixmap(16).toImage();
    // One pixel inside the red 4 by 4 corner and one outside it show the icon and the ground
    // beneath.
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(12, 12), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(shown, n->Bitmap16().toImage());
    // An icon built directly from the finished bitmap is the measure: the menu item's icon must
    // scale and shade the same way in every mode and size tried.
    const QIcon eager(n->Bitmap16());
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
        for (int size : {16, 24, 32})
            EXPECT_EQ(item.icon().pixmap(size, mode).toImage(), eager.pixmap(size, mode).toImage()) << mode << size;

    n->SetIcon16(ColourIcon(Qt::blue));
    // This pixel was silver before; the menu item follows the new icon without being set again.
    EXPECT_EQ(item.icon().pixmap(16).toImage().pixelColor(12, 12), QColor(Qt::blue));
    EXPECT_EQ(n->Bitmap16().toImage().pixelColor(12, 12), QColor(Qt::blue));
}

TEST_F(CentreFixture, ExecutionKeepsTheCurrentNodeForModalAndUnknownNodes)
{
    QAction modalAction, childAction;
    node(0, anmHome, QStringLiteral("Strona domowa aplikacji"));
    node(500, anmModal, QStringLiteral("Kursy walut"))->SetAction(&modalAction);
    TAppNode *child = node(1000, anmChild, QStringLiteral("Teczka kontrahentów"));
    child->SetActionCaption(QStringLiteral("Kontrahenci"));
    child->SetAction(&childAction);
    // The action's text comes from the action caption, its tool tip from the node's caption and
    // its data from the id.
    EXPECT_EQ(childAction.text(), "Kontrahenci");
    EXPECT_EQ(childAction.toolTip(), "Teczka kontrahentów");
    EXPECT_EQ(childAction.data().toInt(), 1000);

    childAction.trigger();
    EXPECT_TRUE(executed.isEmpty()) << "no handler: nothing";
    EXPECT_EQ(centre.CurrSysId(), -1);

    listen();
    childAction.trigger();
    EXPECT_EQ(centre.CurrSysId(), 1000);
    modalAction.trigger();
    EXPECT_EQ(centre.CurrSysId(), 1000) << "a modal node is executed but does not become current";
    centre.AppItems()->ExecuteBySysId(4242);   // no node: nothing
    centre.AppItems()->ExecuteBySysId(500);
    // The child's trigger gives 1000, the modal action 500 and the call by id another 500; the
    // unknown 4242 adds nothing.
    EXPECT_EQ(executed, (QList<int>{1000, 500, 500}));

    // A menu item shows the node's action and runs it.
    QAction menuItem;
    child->SetMenuItem(&menuItem);
    EXPECT_EQ(menuItem.text(), "Kontrahenci");
    menuItem.trigger();
    EXPECT_EQ(executed.last(), 1000);
    // The child was added third, after the home and the modal node.
    EXPECT_EQ(centre.AppItems()->IndexOfMenuItem(&menuItem), 2);
}

TEST_F(CentreFixture, AFreedActionIsForgottenAndQueriesOfUnknownIdsAreEmpty)
{
    listen();
    TAppNode *n = node(1000, anmChild, QStringLiteral("Teczka kontrahentów"));
    {
        // The action dies at the end of this block while the node still refers to it; the node
        // must then report none and not a dangling pointer.
        QAction action;
        n->SetAction(&action);
    }
    EXPECT_EQ(n->Action(), nullptr);
    n->Execute();   // neither action nor menu item
    EXPECT_TRUE(executed.isEmpty());
    EXPECT_TRUE(centre.AppItems()->GetCaptionBySysId(7).isEmpty());
    EXPECT_TRUE(centre.AppItems()->GetBitmapBySysId(7).isNull());
    EXPECT_TRUE(centre.AppItems()->GetIconBySysId(7).isNull());
}

TEST_F(CentreFixture, VisibilityByRightGlobalListAndMerge)
{
    QAction action;
    TAppNode *n = node(1000, anmChild, QStringLiteral("Teczka kontrahentów"));
    n->SetAction(&action);
    TAppNode *hidden = node(2000, anmChild, QStringLiteral("Towary"));
    centre.SetVisibleByRight(QStringLiteral("KONTRAHENCI"), 1000);   // no user: nothing
    Services::Install<IUser>(std::make_shared<LevelUser>());
    centre.SetVisibleByRight(QStringLiteral("TOWARY"), 2000);
    // Level 0 for this key hides node 1000, and its action follows; the real key with level 3
    // shows both again below.
    centre.SetVisibleByRight(QStringLiteral("kontrahenci_x"), 1000);
    EXPECT_FALSE(hidden->Visible());
    EXPECT_FALSE(action.isVisible());
    centre.SetVisibleByRight(QStringLiteral("KONTRAHENCI"), 1000);
    EXPECT_TRUE(action.isVisible());
    Services::Install<IUser>(nullptr);

    EXPECT_TRUE(GetNodeLargeIcon(1000).isNull()) << "no node list set";
    n->SetIcon16(ColourIcon(Qt::green));
    {
        TAppCenter other;
        SetCurrentAppItems(centre.AppItems());
        EXPECT_EQ(GetNodeLargeIcon(1000).pixmap(16).toImage().pixelColor(1, 1), QColor(Qt::green));
        EXPECT_TRUE(GetNodeLargeIcon(-1).isNull());
        // This node shares its id with "Towary" but has no caption. The merge fills it in place
        // and appends node 1000, which makes two nodes and not three.
        other.AppItems()->Add()->SetSysId(2000);
        other.AppItems()->MergeFrom(centre.AppItems());
        ASSERT_EQ(other.AppItems()->Count(), 2);
        EXPECT_EQ(other.AppItems()->Items(0)->Caption(), "Towary");
        EXPECT_EQ(other.AppItems()->Items(1)->Caption(), "Teczka kontrahentów");
    }
    // The end of another centre must not clear the current list, which belongs to this one.
    EXPECT_EQ(CurrentAppItems(), centre.AppItems());
    // The list belongs to the fixture's centre, so the global pointer is cleared before that
    // centre is destroyed.
    SetCurrentAppItems(nullptr);
}
