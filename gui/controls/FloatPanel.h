#pragma once
// TFloatPanel: a panel without outer bevel and with a border of 2 that
// remembers its size and its visibility. OnVisibleChanging fires after each
// change of visibility; unless SuppressVisibleTracking is on, the remembered
// visibility then follows. (Dragging it out to float is left to the dock
// panels of browse windows.)

#include "ui/Panel.h"

#include "core/Event.h"

class TFloatPanel : public TCustomPanel {
    Q_OBJECT
public:
    explicit TFloatPanel(QWidget *parent = nullptr);

    bool RememberedVisible() const { return m_rememberedVisible; }
    QSize RememberedSize() const { return m_rememberedSize; }
    // While on, visibility changes are not remembered.
    bool SuppressVisibleTracking = false;

    TEvent<QObject *> OnVisibleChanging;

    // The panel's own visibility (not its parent's) is what is tracked.
    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_rememberedVisible = true;
    QSize m_rememberedSize;
};
