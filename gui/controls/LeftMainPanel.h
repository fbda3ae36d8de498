#pragma once
// TLeftMainPanel: the left panel of child windows and of the main window. A
// caption button ("&Nawig" at first) at its top drops down DropDownMenu, a
// close button at its top right hides it, and it hosts one of three
// containers at a time below them (ActiveLeftConteners).
//
// TJvxSpeedButton: the flat tool button with a caption and a drop-down menu
// used by the framework's panels.

#include "controls/ResizedPanel.h"

#include "ui/Button.h"

#include <QMenu>
#include <QPointer>
#include <array>


class TJvxSpeedButton : public TSpeedButton {
    Q_OBJECT
public:
    explicit TJvxSpeedButton(QWidget *parent = nullptr);
    // The menu dropped down by a click; not owned.
    void SetDropDownMenu(QMenu *menu);
    QMenu *DropDownMenu() const { return m_menu; }

private:
    QPointer<QMenu> m_menu;
};

class TLeftMainPanel : public TResizePanel {
    Q_OBJECT
    Q_PROPERTY(bool FlatCloseBtn READ FlatCloseBtn WRITE SetFlatCloseBtn)
    Q_PROPERTY(TLeftConteners ActiveLeftConteners READ ActiveLeftConteners WRITE SetActiveLeftConteners)
public:
    explicit TLeftMainPanel(QWidget *parent = nullptr);

    // The caption button's text (the panel's own when the button has none);
    // the hint follows it without "&".
    QString Caption() const override;
    void SetCaption(const QString &value) override;
    QMenu *DropDownMenu() const { return m_captionButton->DropDownMenu(); }
    void SetDropDownMenu(QMenu *menu) { m_captionButton->SetDropDownMenu(menu); }
    bool FlatCloseBtn() const;
    void SetFlatCloseBtn(bool value);
    TLeftConteners ActiveLeftConteners() const { return m_active; }
    // Makes every assigned container a client-aligned child shown only when
    // active; the panel itself is shown.
    void SetActiveLeftConteners(TLeftConteners value);
    // The container slots; a freed container leaves its slot empty.
    QWidget *Conteners(TLeftConteners slot) const { return m_conteners[slot]; }
    void SetConteners(TLeftConteners slot, QWidget *container);

    TSpeedButton *CloseButton() const { return m_closeButton; }
    TJvxSpeedButton *CaptionButton() const { return m_captionButton; }

protected:
    QMargins ClientInsets() const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButtons();
    int headerHeight() const;
    void updateHint(const QString &caption);

    TSpeedButton *m_closeButton;
    TJvxSpeedButton *m_captionButton;
    TLeftConteners m_active = lcMain;
    std::array<QPointer<QWidget>, 3> m_conteners;
};
