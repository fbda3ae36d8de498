#pragma once
// THintBox: the hint window shown over grid cells. ActivateHint shows the
// text in the rectangle, kept whole on the screen, without taking the focus,
// and the box hides itself HideDelay milliseconds later (never for a delay
// of 0 or below, until Hide).

#include <QTimer>
#include <QWidget>
#include <functional>

class THintBox : public QWidget {
    Q_OBJECT
public:
    explicit THintBox(QWidget *parent = nullptr);

    // Rect in screen coordinates; moved up and left to end at the screen's
    // bottom and right edge, and never above or left of its top-left corner.
    void ActivateHint(const QRect &Rect, const QString &Text);
    // Hides the box and stops its timer.
    void HideHint();

    int HideDelay() const { return m_hideDelay; }
    void SetHideDelay(int milliseconds) { m_hideDelay = milliseconds; }
    bool Shown() const { return m_shown; }
    bool AutoHide() const { return m_autoHide; }
    const QString &Text() const { return m_text; }
    // Called after the text is painted, with the painter still on the box.
    std::function<void(THintBox *, class QPainter &)> OnPaint;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void restartTimer();

    QTimer m_timer;
    QString m_text;
    int m_hideDelay = 2000;
    bool m_shown = false;
    bool m_autoHide = true;
};
