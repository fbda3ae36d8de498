/*
 * Paints a caption bar from the panel's own caption and icon, falling back to those of the
 * surrounding window at each paint.
 */
#include "controls/WinChldPanel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

TWinChldPanel::TWinChldPanel(QWidget *parent) : TCustomPanel(parent)
{
    SetColor(ColorOf(clInactiveCaption));
    SetAlignment(taLeftJustify);
    QFont f(QStringLiteral("Tahoma"));
    f.setBold(true);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ColorOf(clCaptionText));
    setPalette(pal);
}

void TWinChldPanel::SetIcon(const QIcon &value)
{
    m_icon = value;
    update();
}

void TWinChldPanel::SetDrawCaption(bool value)
{
    m_drawCaption = value;
    // Switching off only stops the text; bevel, height and alignment stay as set here.
    if (value) {
        SetBevelOuter(bvNone);
        resize(width(), QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
        SetAlign(alTop);
    }
    update();
}

QString TWinChldPanel::ShownCaption() const
{
    if (!Caption().isEmpty())
        return Caption();
    // A bar that is itself the top-level window has no form to take a title from.
    return window() != this ? window()->windowTitle() : QString();
}

void TWinChldPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = PaintFrames(p);
    if (m_drawCaption) {
        QString text = QStringLiteral("  ") + ShownCaption();
        text.replace(QLatin1Char('\t'), QStringLiteral("        "));
        PaintCaption(p, r.adjusted(2, 0, -2, 0), text);
    }
    const QIcon icon = !m_icon.isNull() ? m_icon : (window() != this ? window()->windowIcon() : QIcon());
    // Painted with or without DrawCaption: 16 pixels square, ending 4 short of the right edge.
    if (!icon.isNull())
        icon.paint(&p, QRect(width() - 20, 2, 16, 16));
}
