#pragma once
// TIconsList: the store of icons that application nodes index into (from 0).
// Icon and Icons are assigned by copy; changing them notifies nobody, so
// whoever changes them repaints (TAppCenter::UpdateNodes).

#include "core/Component.h"

#include <QIcon>
#include <QList>

class TIconsList : public TComponent {
    Q_OBJECT
public:
    explicit TIconsList(TComponent *owner = nullptr) : TComponent(owner) {}

    // One icon of its own, apart from the list.
    QIcon Icon() const { return m_icon; }
    void SetIcon(const QIcon &icon) { m_icon = icon; }
    const QList<QIcon> &Icons() const { return m_icons; }
    void SetIcons(const QList<QIcon> &icons) { m_icons = icons; }

    int Count() const { return int(m_icons.size()); }
    // Answers the new icon's index.
    int Add(const QIcon &icon)
    {
        m_icons.append(icon);
        return Count() - 1;
    }
    bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
    // An empty icon for an index outside the list.
    QIcon IconAt(int index) const { return IsValidIndex(index) ? m_icons[index] : QIcon(); }

private:
    QIcon m_icon;
    QList<QIcon> m_icons;
};
