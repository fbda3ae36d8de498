/*
 * Tracks the panel's last size and visibility as they change.
 */
#include "controls/FloatPanel.h"

#include <QResizeEvent>

TFloatPanel::TFloatPanel(QWidget *parent) : TCustomPanel(parent)
{
    SetBevelOuter(bvNone);
    SetBorderWidth(2);
    m_rememberedSize = size();
}

void TFloatPanel::setVisible(bool visible)
{
    const bool was = !isHidden();
    TCustomPanel::setVisible(visible);
    if (was == visible)
        return;
    // Handlers run before the remembered value is updated, so RememberedVisible still gives the
    // earlier one; they may also switch the tracking.
    OnVisibleChanging(this);
    if (!SuppressVisibleTracking)
        m_rememberedVisible = visible;
}

void TFloatPanel::resizeEvent(QResizeEvent *event)
{
    TCustomPanel::resizeEvent(event);
    m_rememberedSize = event->size();
}
