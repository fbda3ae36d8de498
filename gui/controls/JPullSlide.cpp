/*
 * Lets a panel show one control at a time, chosen by buttons. Each slide makes its own button; the
 * collection puts it in an exclusive group and routes its click to ShowSlide, which looks the
 * slide up by caption. AddSlide only records a caption and control, BindControls then moves
 * buttons and controls into the panel, and ShowSlide decides which control is visible. Panel,
 * controls and buttons are held in QPointers because Qt may free them first, so they can turn null
 * and are tested before use.
 */
#include "controls/JPullSlide.h"

#include "core/Exceptions.h"
#include "ui/AlignLayout.h"

#include <QButtonGroup>
#include <QToolButton>

TSlideItem::TSlideItem() : m_button(new QToolButton)
{
    m_button->setObjectName(QStringLiteral("SlideButton"));
    m_button->setCheckable(true);
    m_button->setAutoRaise(true);
    m_button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // 19 pixels, or what the font needs.
    m_button->setMinimumHeight(19);
    // An explicit hide keeps the button from appearing along with its panel; BindControls makes it
    // visible once the slide has a control.
    m_button->hide();
}

// If the panel has already freed the button as its child, the QPointer is null and the delete does
// nothing.
TSlideItem::~TSlideItem() { delete m_button.data(); }

QToolButton *TSlideItem::Button() const { return m_button; }

TSlideCollection *TSlideItem::Slides() const { return qobject_cast<TSlideCollection *>(Collection()); }

void TSlideItem::SetCaption(const QString &caption)
{
    m_caption = caption;
    if (m_button)
        m_button->setText(caption);
}

void TSlideItem::SetName(const QString &name)
{
    // A change of letter case alone, "Tasks" to "TASKS", skips the search. The throw comes before
    // m_name is assigned, which is what keeps the old name.
    if (name.compare(m_name, Qt::CaseInsensitive) != 0)
        if (TCollection *slides = Collection())
            for (int i = 0; i < slides->Count(); ++i) {
                auto *other = slides->ItemAs<TSlideItem>(i);
                if (other != this && other->m_name.compare(name, Qt::CaseInsensitive) == 0)
                    throw EListError(QStringLiteral("Lista nie dopuszcza powtórzeń: nazwa \"%1\" jest już użyta.")
                                         .arg(name));
            }
    m_name = name;
}

void TSlideItem::Assign(const TPersistent *source)
{
    const auto *other = qobject_cast<const TSlideItem *>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    // Name and Control are not copied: within one collection a second slide of the same name would
    // break the uniqueness SetName keeps.
    SetCaption(other->m_caption);
    if (m_button && other->m_button) {
        m_button->setIcon(other->m_button->icon());
        m_button->setToolTip(other->m_button->toolTip());
        m_button->setToolButtonStyle(other->m_button->toolButtonStyle());
        m_button->setAutoRaise(other->m_button->autoRaise());
    }
}

QString TSlideItem::GetDisplayName() const { return m_name.isEmpty() ? m_caption : m_name; }

// ------------------------------------------------------------ TSlideCollection

TSlideCollection::TSlideCollection(QWidget *window, QWidget *panel, TAlign buttonsAlign)
    : TCollection(&TSlideItem::staticMetaObject, FactoryOf<TSlideItem>()), m_window(window), m_panel(panel),
      m_buttonsAlign(buttonsAlign), m_group(new QButtonGroup(this))
{
    setParent(window);
    m_group->setExclusive(true);
}

TSlideCollection::~TSlideCollection()
{
    // The items go first (the base would free them after the group).
    while (Count() > 0)
        delete Item(Count() - 1);
}

TCollectionItem *TSlideCollection::CreateItem()
{
    auto *item = new TSlideItem;
    m_group->addButton(item->Button());
    // The text is read at the moment of the click, so a caption changed after this connection
    // still finds its slide.
    connect(item->Button(), &QToolButton::clicked, this,
            [this, b = QPointer<QToolButton>(item->Button())] {
                if (b)
                    ShowSlide(b->text());
            });
    return item;
}

void TSlideCollection::placeButton(TSlideItem *item)
{
    QToolButton *b = item->Button();
    if (!b)
        return;
    if (!m_panel) {
        // Without a parent the button is freed by its slide's destructor alone.
        b->setParent(nullptr);
        return;
    }
    if (b->parentWidget() != m_panel)
        b->setParent(m_panel);
    SetControlAlign(b, m_buttonsAlign);
}

void TSlideCollection::SetPanel(QWidget *panel)
{
    // Only the buttons move here; the controls change parent in BindControls.
    m_panel = panel;
    for (int i = 0; i < Count(); ++i)
        placeButton(Item(i));
}

void TSlideCollection::SetButtonsAlign(TAlign align)
{
    m_buttonsAlign = align;
    for (int i = 0; i < Count(); ++i)
        placeButton(Item(i));
}

TSlideItem *TSlideCollection::AddSlide(QWidget *control, const QString &caption)
{
    auto *item = static_cast<TSlideItem *>(Add());
    item->SetCaption(caption);
    item->SetControl(control);
    return item;
}

void TSlideCollection::BindControls()
{
    for (int i = 0; i < Count(); ++i) {
        TSlideItem *item = Item(i);
        // Must come before the setVisible below, because setParent hides a widget that gets a new
        // parent.
        placeButton(item);
        QWidget *control = item->Control();
        if (control && m_panel) {
            if (control->parentWidget() != m_panel)
                control->setParent(m_panel);
            control->hide();
            SetControlAlign(control, alClient);
        }
        if (QToolButton *b = item->Button()) {
            b->setProperty("Tag", i);
            b->setVisible(control != nullptr);
        }
    }
}

void TSlideCollection::ShowSlide(const QString &caption)
{
    TSlideItem *chosen = nullptr;
    // The first match wins, and a slide without a control is passed over even when its caption
    // fits.
    for (int i = 0; i < Count() && !chosen; ++i)
        if (Item(i)->Caption() == caption && Item(i)->Control())
            chosen = Item(i);
    if (!chosen || chosen->Control() == m_shown)
        return;
    QWidget *control = chosen->Control();
    // The new control takes the height of the one it replaces while still hidden. On the first
    // call m_shown is null and the control keeps its size.
    if (m_shown)
        control->resize(control->width(), m_shown->height());
    for (int i = 0; i < Count(); ++i)
        if (QWidget *c = Item(i)->Control())
            c->setVisible(c == control);
    // Needed when ShowSlide is called from code rather than by a click. setChecked does not emit
    // clicked, so the handler from CreateItem does not run again, and the exclusive group unchecks
    // the previous button.
    if (QToolButton *b = chosen->Button())
        b->setChecked(true);
    m_shown = control;
    SetControlAlign(control, alClient);
}

TSlideCollection *CreateSlideCollection(QWidget *window, QWidget *panel, TAlign buttonsAlign)
{
    return new TSlideCollection(window, panel, buttonsAlign);
}
