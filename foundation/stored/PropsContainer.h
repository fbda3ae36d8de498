#pragma once
// TPropsContainer: a few properties per control of a window (bounds,
// alignment, visibility, caption, colour, Active and Enabled, two numbers,
// two texts and two variants) kept as a stored setting, so a window restores
// them when it opens and records them when it closes. Controls are reached
// through their Qt properties ("geometry", "visible", "enabled", a "text" or
// "windowTitle", and "Align", "Color", "Active" when they publish them), so
// the container needs no widget classes.

#include "objects/JContnrs.h"
#include "core/Variant.h"
#include "stored/StoredContainer.h"

#include <QPointer>

class TPropsContainerItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(int Align MEMBER Align)
    Q_PROPERTY(int Left MEMBER Left)
    Q_PROPERTY(int Top MEMBER Top)
    Q_PROPERTY(int Width MEMBER Width)
    Q_PROPERTY(int Height MEMBER Height)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(int IndexA MEMBER IndexA)
    Q_PROPERTY(int IndexB MEMBER IndexB)
    Q_PROPERTY(QString TextA MEMBER TextA)
    Q_PROPERTY(QString TextB MEMBER TextB)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(QString ComponentName MEMBER ComponentName)
    Q_PROPERTY(bool Active MEMBER Active)
    Q_PROPERTY(bool Enabled MEMBER Enabled)
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(Variant ValueA MEMBER ValueA)
    Q_PROPERTY(Variant ValueB MEMBER ValueB)
    Q_CLASSINFO("Default.Visible", "True")
    Q_CLASSINFO("Default.IndexB", "0")
    Q_CLASSINFO("Default.Color", "0")
    Q_CLASSINFO("Default.Active", "True")
    Q_CLASSINFO("Default.Enabled", "True")
public:
    // What ReadPropsFromControl and ApplyStoredPropsToControl touch.
    enum TPropFlag : int {
        pfBounds = 1,
        pfAlign = 2,
        pfVisible = 4,
        pfCaption = 8,
        pfColor = 16,
        pfActive = 32,
        pfEnabled = 64
    };

    TPropsContainerItem() = default;
    QString GetDisplayName() const override { return ComponentName; }

    int Align = 0, Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
    int IndexA = 0, IndexB = 0;
    QString TextA, TextB;
    int Color = 0;
    QString ComponentName;
    bool Active = true, Enabled = true;
    QString Caption;
    Variant ValueA, ValueB;

    // Not stored: the bound control and whether the item was made for a
    // control or name the container did not hold.
    QPointer<QObject> Control;
    bool CreatedHere = false;
};

class TPropsContainerCollection : public TCustomOwnedCollection {
    Q_OBJECT
public:
    explicit TPropsContainerCollection(TPersistent *owner = nullptr);
    TPropsContainerItem *Item(int index) const { return ItemAs<TPropsContainerItem>(index); }
};

class TPropsContainer : public TStoredContainer {
    Q_OBJECT
    Q_PROPERTY(TPropsContainerCollection *PropsContainerCollection READ PropsContainerCollection WRITE
                   SetPropsContainerCollection)
public:
    static constexpr int StoredType = 4000;

    explicit TPropsContainer(TComponent *owner = nullptr);
    ~TPropsContainer() override;

    TPropsContainerCollection *PropsContainerCollection() const { return m_items; }
    void SetPropsContainerCollection(const TPropsContainerCollection *items);

    // The item of the control (its object name, else its class name; the
    // last of several), else a new one marked CreatedHere; the control is
    // bound to it. nullptr without a control.
    TPropsContainerItem *ItemForControl(QObject *control);
    TPropsContainerItem *ItemForName(const QString &name);
    // The container's own block of its settings text, read / written.
    void RestoreProps();
    void StoreProps();
    void ReadPropsFromControl(TPropsContainerItem *item, int flags, QObject *control = nullptr);
    // An item made here first takes the control's own values, so applying
    // it changes nothing on the screen.
    void ApplyStoredPropsToControl(TPropsContainerItem *item, int flags, QObject *control = nullptr);

private:
    TPropsContainerItem *newItem(const QString &name);
    TPropsContainerCollection *m_items;
};
