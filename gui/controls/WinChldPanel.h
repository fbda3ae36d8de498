#pragma once
// TWinChldPanel: the caption bar of a child window merged into the main
// window. With DrawCaption it shows two blanks and its caption (the owning
// form's title when it has none) and, at its right, its icon (the form's
// when it has none).

#include "ui/Panel.h"

#include <QIcon>

class TWinChldPanel : public TCustomPanel {
    Q_OBJECT
    Q_PROPERTY(QIcon Icon READ Icon WRITE SetIcon)
public:
    explicit TWinChldPanel(QWidget *parent = nullptr);

    QIcon Icon() const { return m_icon; }
    void SetIcon(const QIcon &value);
    bool DrawCaption() const { return m_drawCaption; }
    // On: the bar goes to the top, without outer bevel, a window caption high.
    void SetDrawCaption(bool value);
    // The text the bar shows: its caption, else the window's title.
    QString ShownCaption() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon m_icon;
    bool m_drawCaption = false;
};
