/*
 * Lays out controls at given or automatic positions and reports the size they reach. A single
 * pass, place, does both jobs: sizeHint and GreatestBottom run it to measure, setGeometry runs it
 * to move the widgets. Each run refills m_rects with positions relative to the layout's area,
 * without origin or margins. The entries hold the geometry wishes, while m_items holds the layout
 * items that Qt asks for.
 */
#include "dialogs/SectionPlacement.h"

#include <QWidget>
#include <algorithm>

TSectionPlacement::TSectionPlacement(QWidget *parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }

TSectionPlacement::~TSectionPlacement()
{
    // Deletes the layout items, not the widgets they refer to.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

// Control must be set, since place reads its size hints unchecked; Label and Button may be null.
// ControlRect and LabelRect know the new entry after the next placement.
void TSectionPlacement::AddEntry(const TEntry &entry)
{
    m_entries.push_back(entry);
    for (QWidget *w : {entry.Control, entry.Label, entry.Button})
        if (w)
            addWidget(w);
    invalidate();
}

void TSectionPlacement::addItem(QLayoutItem *item) { m_items.append(item); }
QLayoutItem *TSectionPlacement::itemAt(int index) const { return m_items.value(index); }
QLayoutItem *TSectionPlacement::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}
int TSectionPlacement::count() const { return int(m_items.size()); }

QSize TSectionPlacement::place(const QPoint &origin, bool apply) const
{
    m_rects.assign(m_entries.size(), {});
    int running = -1;   // the lowest bottom so far (-1: none)
    int right = 0, bottom = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const TEntry &e = m_entries[i];
        const QSize hint = e.Control->sizeHint().expandedTo(e.Control->minimumSizeHint());
        const int width = std::max(e.Width, e.Control->minimumSizeHint().width());
        const int height = e.Height > 0 ? std::max(e.Height, e.Control->minimumSizeHint().height()) : hint.height();
        const int labelHeight = e.Label ? e.Label->sizeHint().height() : 0;
        // A label taller than 16 lifts the gap with it: a height of 22 gives a rise of 22 and a
        // gap of 26, so the label starts 4 pixels below the lowest control so far. With a label of
        // 15 the rise stays 16 and the gap 20.
        const int rise = std::max(LabelRise, labelHeight);
        int top = e.Top;
        if (top < 0)
            top = std::max(running, 0) + std::max(AutoGap, rise + 4);
        const int left = std::max(e.Left, 0);
        const QRect control(left, top, width, height);
        QRect label;
        if (e.Label)
            label = QRect(left, std::max(top - rise, 0), std::max(e.Width, e.Label->sizeHint().width()), labelHeight);
        m_rects[i] = {control, label};
        // QRect's bottom() is the last row inside, hence the + 1. The maximum keeps a control with
        // a fixed Top higher up from pulling later automatic ones over those already placed.
        running = std::max(running, control.bottom() + 1);
        right = std::max({right, control.right() + 1, label.isNull() ? 0 : label.right() + 1});
        bottom = std::max(bottom, control.bottom() + 1);
        QRect button;
        if (e.Button) {
            button = QRect(QPoint(control.right() + 1 + 8, top), e.Button->sizeHint());
            right = std::max(right, button.right() + 1);
        }
        if (apply) {
            e.Control->setGeometry(control.translated(origin));
            if (e.Label)
                e.Label->setGeometry(label.translated(origin));
            if (e.Button)
                e.Button->setGeometry(button.translated(origin));
        }
    }
    const QMargins m = contentsMargins();
    return {right + m.left() + m.right(), bottom + m.top() + m.bottom()};
}

int TSectionPlacement::GreatestBottom() const
{
    // Measures afresh, so the answer holds for entries added since the last layout; without
    // entries it is 0.
    place({}, false);
    int bottom = 0;
    for (const auto &r : m_rects)
        bottom = std::max(bottom, r.first.bottom() + 1);
    return bottom;
}

void TSectionPlacement::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QMargins m = contentsMargins();
    place(rect.topLeft() + QPoint(m.left(), m.top()), true);
}

QSize TSectionPlacement::sizeHint() const { return place({}, false); }
QSize TSectionPlacement::minimumSize() const { return sizeHint(); }
