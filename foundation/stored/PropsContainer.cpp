/*
 * Keeps one item per control and copies a chosen set of properties between the item and the
 * control. A caller gets an item from ItemForControl, which finds or makes it and binds the
 * control, then passes it to ReadPropsFromControl or ApplyStoredPropsToControl with a mask of
 * flags. RestoreProps and StoreProps move the container itself from and to its settings text. An
 * item's CreatedHere mark tells applying that it has no stored values yet.
 */
#include "stored/PropsContainer.h"

#include <QRect>

namespace {

QString nameOrClass(const QObject *o)
{
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

// Sees declared properties only; a dynamic property added at run time is not in the meta-object.
bool hasProperty(const QObject *o, const char *name) { return o->metaObject()->indexOfProperty(name) >= 0; }

// The property that holds a control's caption.
const char *captionProperty(const QObject *o)
{
    if (hasProperty(o, "text"))
        return "text";
    if (hasProperty(o, "title"))
        return "title";
    return "windowTitle";
}

} // namespace

TPropsContainerCollection::TPropsContainerCollection(TPersistent *owner)
    : TCustomOwnedCollection(&TPropsContainerItem::staticMetaObject, FactoryOf<TPropsContainerItem>(), owner)
{
}

TPropsContainer::TPropsContainer(TComponent *owner)
    : TStoredContainer(owner), m_items(new TPropsContainerCollection(this))
{
    m_items->SetPropName(QStringLiteral("PropsContainerCollection"));
    SetStored_Type(StoredType);
}

TPropsContainer::~TPropsContainer() { delete m_items; }

void TPropsContainer::SetPropsContainerCollection(const TPropsContainerCollection *items) { m_items->Assign(items); }

TPropsContainerItem *TPropsContainer::newItem(const QString &name)
{
    // The count is taken before Add, so the first unnamed item of an empty container is
    // Component_0.
    const int count = m_items->Count();
    auto *item = static_cast<TPropsContainerItem *>(m_items->Add());
    item->ComponentName = name.isEmpty() ? QStringLiteral("Component_%1").arg(count) : name;
    item->CreatedHere = true;
    return item;
}

TPropsContainerItem *TPropsContainer::ItemForName(const QString &name)
{
    // Searching from the end makes the last of several items with the same name win; case does not
    // matter.
    for (int i = m_items->Count() - 1; i >= 0; --i)
        if (m_items->Item(i)->ComponentName.compare(name, Qt::CaseInsensitive) == 0)
            return m_items->Item(i);
    return newItem(name);
}

TPropsContainerItem *TPropsContainer::ItemForControl(QObject *control)
{
    if (!control)
        return nullptr;
    TPropsContainerItem *item = ItemForName(nameOrClass(control));
    item->Control = control;
    // The match ignored case, so the item now takes the control's exact spelling: an item
    // "okbutton" becomes "OkButton".
    item->ComponentName = nameOrClass(control);
    return item;
}

void TPropsContainer::RestoreProps() { LoadObject(QString(), this); }

void TPropsContainer::StoreProps() { AddOrReplaceObject(this); }

void TPropsContainer::ReadPropsFromControl(TPropsContainerItem *item, int flags, QObject *control)
{
    if (!item)
        return;
    // A control passed in replaces the bound one and stays bound for later calls; without one the
    // earlier binding is used.
    if (control)
        item->Control = control;
    QObject *c = item->Control;
    // Control is a QPointer, so it is also null once the bound control has been destroyed.
    if (!c)
        return;
    // Flags combine as bits: 5 is pfBounds with pfVisible, and fields whose flag is missing keep
    // their values.
    if (flags & TPropsContainerItem::pfBounds) {
        const QRect r = c->property("geometry").toRect();
        item->Left = r.left();
        item->Top = r.top();
        item->Width = r.width();
        item->Height = r.height();
    }
    if ((flags & TPropsContainerItem::pfAlign) && hasProperty(c, "Align"))
        item->Align = c->property("Align").toInt();
    if ((flags & TPropsContainerItem::pfVisible) && hasProperty(c, "visible"))
        item->Visible = c->property("visible").toBool();
    if (flags & TPropsContainerItem::pfCaption)
        item->Caption = c->property(captionProperty(c)).toString();
    if ((flags & TPropsContainerItem::pfColor) && hasProperty(c, "Color"))
        item->Color = c->property("Color").toInt();
    // A control without the property counts as active, and likewise as enabled below, whereas a
    // missing Align, visible or Color leaves the item's field alone.
    if (flags & TPropsContainerItem::pfActive)
        item->Active = hasProperty(c, "Active") ? c->property("Active").toBool() : true;
    if (flags & TPropsContainerItem::pfEnabled)
        item->Enabled = hasProperty(c, "enabled") ? c->property("enabled").toBool() : true;
}

void TPropsContainer::ApplyStoredPropsToControl(TPropsContainerItem *item, int flags, QObject *control)
{
    if (!item)
        return;
    if (control)
        item->Control = control;
    QObject *c = item->Control;
    if (!c)
        return;
    // Reading with the same flags refreshes exactly the fields written below, so defaults such as
    // a width of 0 never reach the control.
    if (item->CreatedHere)
        ReadPropsFromControl(item, flags);
    if (flags & TPropsContainerItem::pfBounds)
        c->setProperty("geometry", QRect(item->Left, item->Top, item->Width, item->Height));
    // setProperty with an undeclared name would add a dynamic property to the control, hence the
    // check first.
    if ((flags & TPropsContainerItem::pfAlign) && hasProperty(c, "Align"))
        c->setProperty("Align", item->Align);
    if ((flags & TPropsContainerItem::pfVisible) && hasProperty(c, "visible"))
        c->setProperty("visible", item->Visible);
    if (flags & TPropsContainerItem::pfCaption)
        c->setProperty(captionProperty(c), item->Caption);
    if ((flags & TPropsContainerItem::pfColor) && hasProperty(c, "Color"))
        c->setProperty("Color", item->Color);
    if ((flags & TPropsContainerItem::pfActive) && hasProperty(c, "Active"))
        c->setProperty("Active", item->Active);
    if ((flags & TPropsContainerItem::pfEnabled) && hasProperty(c, "enabled"))
        c->setProperty("enabled", item->Enabled);
}
