#pragma once
// TLeftHeaderPanel: a section of a window with a header bar that folds and
// unfolds it (the toggle button at the header's right, a double click, or
// the caption's accelerator key). With tkHide folding hides the whole panel;
// with tkExplode it shrinks to its header and unfolding gives back the
// height (aligned top or bottom) or width (aligned left or right) it had.
// The header is painted in HeaderColor, or as a gradient of the four header
// colours; FrameKinds draws lines around the body.

#include "controls/ResizedPanel.h"

#include <QFont>
#include <QPointer>

class TSpeedButton;

class TLeftHeaderPanel : public TCustomResizedPanel {
    Q_OBJECT
    Q_PROPERTY(int HeaderHeight READ HeaderHeight WRITE SetHeaderHeight)
    Q_PROPERTY(QFont HeaderFont READ HeaderFont WRITE SetHeaderFont)
    Q_PROPERTY(QColor HeaderFontColor READ HeaderFontColor WRITE SetHeaderFontColor)
    Q_PROPERTY(QColor HeaderColor READ HeaderColor WRITE SetHeaderColor)
    Q_PROPERTY(QColor HeaderColorGrad1 READ HeaderColorGrad1 WRITE SetHeaderColorGrad1)
    Q_PROPERTY(QColor HeaderColorGrad2 READ HeaderColorGrad2 WRITE SetHeaderColorGrad2)
    Q_PROPERTY(QColor HeaderColorGrad3 READ HeaderColorGrad3 WRITE SetHeaderColorGrad3)
    Q_PROPERTY(bool HeaderColorUseGradient READ HeaderColorUseGradient WRITE SetHeaderColorUseGradient)
    Q_PROPERTY(int FrameKinds READ FrameKinds WRITE SetFrameKinds)
    Q_PROPERTY(TAlignPos AlignPos READ AlignPos WRITE SetAlignPos)
    Q_PROPERTY(TToggleKind ToggleKind READ ToggleKind WRITE SetToggleKind)
    Q_PROPERTY(bool BtnVisible READ BtnVisible WRITE SetBtnVisible)
    Q_PROPERTY(bool FlatCloseBtn READ FlatCloseBtn WRITE SetFlatCloseBtn)
public:
    explicit TLeftHeaderPanel(QWidget *parent = nullptr);
    ~TLeftHeaderPanel() override;

    int HeaderHeight() const { return m_headerHeight; }
    void SetHeaderHeight(int value);
    QFont HeaderFont() const { return m_headerFont; }
    void SetHeaderFont(const QFont &value);
    QColor HeaderFontColor() const { return m_headerFontColor; }
    void SetHeaderFontColor(const QColor &value);
    // Changing HeaderColor drags each gradient colour that still equals it;
    // Grad1 drags Grad2 and Grad3 the same way, Grad2 drags Grad3.
    QColor HeaderColor() const { return m_header[0]; }
    void SetHeaderColor(const QColor &value) { setHeaderStop(0, value); }
    QColor HeaderColorGrad1() const { return m_header[1]; }
    void SetHeaderColorGrad1(const QColor &value) { setHeaderStop(1, value); }
    QColor HeaderColorGrad2() const { return m_header[2]; }
    void SetHeaderColorGrad2(const QColor &value) { setHeaderStop(2, value); }
    QColor HeaderColorGrad3() const { return m_header[3]; }
    void SetHeaderColorGrad3(const QColor &value) { setHeaderStop(3, value); }
    bool HeaderColorUseGradient() const { return m_useGradient; }
    void SetHeaderColorUseGradient(bool value);
    TFrameKinds FrameKinds() const { return m_frameKinds; }
    void SetFrameKinds(TFrameKinds value);
    TAlignPos AlignPos() const { return m_alignPos; }
    // Sets Align (apLeft to alLeft and so on) and the folded glyph.
    void SetAlignPos(TAlignPos value);
    TToggleKind ToggleKind() const { return m_toggleKind; }
    void SetToggleKind(TToggleKind value) { m_toggleKind = value; }
    bool BtnVisible() const;
    void SetBtnVisible(bool value);
    bool FlatCloseBtn() const;
    void SetFlatCloseBtn(bool value);
    // The caption shown may be changed by OnGetCaption.
    void SetCaption(const QString &value) override;

    bool Expanded() const { return m_expanded; }
    void SetExpanded(bool value);
    void Toggle() { SetExpanded(!m_expanded); }
    bool FullWidthHeader() const { return m_fullWidthHeader; }
    void SetFullWidthHeader(bool value);
    // The size kept when the panel folded.
    int SavedHeight() const { return m_savedHeight; }
    int SavedWidth() const { return m_savedWidth; }
    // Where the accelerator key puts the focus: the second target when set,
    // else the first; the next target when that already has the focus.
    QPointer<QWidget> FocusControl1, FocusControl2, NextFocusControl;

    TSpeedButton *ToggleButton() const { return m_toggleButton; }
    // The header's rectangle as it is painted.
    QRect HeaderRect() const;

    TEvent<QObject *, QString &> OnGetCaption;

protected:
    QMargins ClientInsets() const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void setHeaderStop(int index, const QColor &value);
    void placeButton();
    void updateGlyph();
    void grabMnemonic();

    TSpeedButton *m_toggleButton;
    int m_headerHeight = 20;
    QFont m_headerFont;
    QColor m_headerFontColor;
    QColor m_header[4];
    bool m_useGradient = false;
    TFrameKinds m_frameKinds = 0;
    TAlignPos m_alignPos = apNone;
    TToggleKind m_toggleKind = tkHide;
    bool m_expanded = true;
    bool m_fullWidthHeader = false;
    bool m_paintSuspended = false;
    int m_savedHeight = 20;
    int m_savedWidth = 0;
    int m_mnemonicId = 0;
};
