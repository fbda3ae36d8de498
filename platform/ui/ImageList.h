#pragma once
// TImageList: a list of pictures of one size shared by windows for their
// icons, with the colour drawn behind them. Changed() tells the controls
// that draw from the list that it has another picture.

#include "core/Component.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QSize>

class TImageList : public TComponent {
    Q_OBJECT
public:
    explicit TImageList(TComponent *owner = nullptr) : TComponent(owner) {}

    int Count() const { return int(m_icons.size()); }
    // Answers the new picture's index.
    int Add(const QIcon &icon)
    {
        m_icons.append(icon);
        emit Changed();
        return int(m_icons.size()) - 1;
    }
    // An empty icon for an index outside the list.
    QIcon Icon(int index) const { return index >= 0 && index < m_icons.size() ? m_icons[index] : QIcon(); }
    QColor BkColor() const { return m_bkColor; }
    void SetBkColor(const QColor &color) { m_bkColor = color; }
    // The pictures' size: the one set, else the first picture's own, else 16 x 16.
    QSize IconSize() const
    {
        if (m_iconSize.isValid())
            return m_iconSize;
        const QList<QSize> sizes = m_icons.isEmpty() ? QList<QSize>() : m_icons.first().availableSizes();
        return sizes.isEmpty() ? QSize(16, 16) : sizes.first();
    }
    void SetIconSize(const QSize &size) { m_iconSize = size; }

signals:
    void Changed();

private:
    QList<QIcon> m_icons;
    QColor m_bkColor = Qt::transparent;
    QSize m_iconSize;
};
