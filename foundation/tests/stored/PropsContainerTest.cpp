/*
 * Checks the colour naming helper and drives a props container through a full cycle against a fake
 * Qt control. Values flow from the control's properties into an item, from the items into
 * ContainerText, and back through a second container into another control. The second container
 * must have its name and text set before RestoreProps, and its items are then found by the
 * control's object name.
 */
#include "stored/PropsContainer.h"

#include "text/ColorNames.h"

#include <QRect>
#include <gtest/gtest.h>

namespace {

// A control as the container reaches it: through its Qt properties.
class FakeControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(QRect geometry MEMBER geometry)
    Q_PROPERTY(bool visible MEMBER visible)
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(QString text MEMBER text)
public:
    // These initial values are what the first apply must leave untouched, so the geometry check
    // after it repeats them.
    QRect geometry{10, 20, 300, 40};
    bool visible = true;
    bool enabled = true;
    QString text = QStringLiteral("Kontrahenci");
};

TEST(ColorNames, StandardCustomAndNone)
{
    EXPECT_EQ(ColorDisplayName(-1), QStringLiteral("nieokreślony"));
    // The lowest byte holds red, so 0x0000FF is red and not blue. A value without a name, such as
    // 0x00ABCDEF, falls back to its hexadecimal digits.
    EXPECT_EQ(ColorDisplayName(0x0000FF), QStringLiteral("Red"));
    EXPECT_EQ(ColorDisplayName(int(0xFF00000F)), QStringLiteral("BtnFace"));
    EXPECT_EQ(ColorDisplayName(0x00ABCDEF), QStringLiteral("Kolor zdefin.:$00ABCDEF"));
}

TEST(PropsContainer, ItemsPerControlAndTheirSettingsCycle)
{
    FakeControl panel;
    panel.setObjectName(QStringLiteral("PanelLeft"));
    TPropsContainer container;
    container.SetName(QStringLiteral("PropsContainer1"));
    TPropsContainerItem *item = container.ItemForControl(&panel);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->CreatedHere);
    EXPECT_EQ(container.ItemForControl(&panel), item);
    // A new item first takes the control's values: nothing changes.
    const int flags = TPropsContainerItem::pfBounds | TPropsContainerItem::pfVisible;
    // Had the fresh item kept blank bounds of its own, this call would have moved the panel away
    // from (10, 20, 300, 40).
    container.ApplyStoredPropsToControl(item, flags);
    EXPECT_EQ(panel.geometry, QRect(10, 20, 300, 40));
    EXPECT_EQ(container.ItemForControl(nullptr), nullptr);
    TPropsContainerItem *unnamed = container.ItemForName(QString());
    // An empty name still yields an item, under a generated name, while a null control yields
    // null.
    EXPECT_EQ(unnamed->ComponentName, QStringLiteral("Component_1"));

    // Saving and loading through the settings text.
    panel.geometry = QRect(5, 6, 250, 80);
    panel.visible = false;
    container.ReadPropsFromControl(item, flags);
    item->TextA = QStringLiteral("Łódź");
    container.StoreProps();
    const QString text = container.ContainerText;

    TPropsContainer restored;
    restored.SetName(QStringLiteral("PropsContainer1"));
    restored.ContainerText = text;
    restored.RestoreProps();
    FakeControl again;
    // The lower-case name must find the item saved as PanelLeft, which shows that the match
    // ignores case.
    again.setObjectName(QStringLiteral("panelleft"));
    TPropsContainerItem *back = restored.ItemForControl(&again);
    // CreatedHere tells an item made on demand from one that came out of the restored text.
    EXPECT_FALSE(back->CreatedHere);
    EXPECT_EQ(back->TextA, QStringLiteral("Łódź"));
    restored.ApplyStoredPropsToControl(back, flags);
    EXPECT_EQ(again.geometry, QRect(5, 6, 250, 80));
    EXPECT_FALSE(again.visible);
    EXPECT_EQ(restored.Stored_Type(), TPropsContainer::StoredType);
}

} // namespace

#include "PropsContainerTest.moc"
