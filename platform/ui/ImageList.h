#pragma once
// TImageList: a list of pictures of one size shared by windows for their
// icons, with the colour drawn behind them.

#include "core/Component.h"

#include <QColor>
#include <QIcon>
#include <QList>

class TImageList : public TComponent {
    Q_OBJECT
public:
    explicit TImageList(TComponent *owner = nullptr) : TComponent(owner) {}

    int Count() const { return int(m_icons.size()); }
    // Answers the new picture's index.
    int Add(const QIcon &icon)
    {
        m_icons.append(icon);
        return int(m_icons.size()) - 1;
    }
    // An empty icon for an index outside the list.
    QIcon Icon(int index) const { return index >= 0 && index < m_icons.size() ? m_icons[index] : QIcon(); }
    QColor BkColor() const { return m_bkColor; }
    void SetBkColor(const QColor &color) { m_bkColor = color; }

private:
    QList<QIcon> m_icons;
    QColor m_bkColor = Qt::transparent;
};
