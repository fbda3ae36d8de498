#pragma once
// TControlBox: a group of a dialog's fields framed by etched lines on the
// chosen sides (the top by default) with its caption over the top line. With
// Ctl3D off the lines are drawn flat in ColorNoCtrl3D. Its frame is its
// contents margins: its children are laid out inside it by whatever layout it
// has (the alignment layout once a child is aligned, or a Qt layout).

#include "controls/PanelTypes.h"
#include "ui/UiTypes.h"

#include <QWidget>

class TAlignLayout;

class TControlBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TBevelShape FrameKind READ FrameKind WRITE SetFrameKind)
    Q_PROPERTY(int FrameKinds READ FrameKinds WRITE SetFrameKinds)
    Q_PROPERTY(QColor ColorNoCtrl3D READ ColorNoCtrl3D WRITE SetColorNoCtrl3D)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
public:
    explicit TControlBox(QWidget *parent = nullptr);

    TAlign Align() const { return m_align; }
    void SetAlign(TAlign value);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    // Kept and repainted; the painting does not depend on it.
    TBevelShape FrameKind() const { return m_frameKind; }
    void SetFrameKind(TBevelShape value);
    TFrameKinds FrameKinds() const { return m_frameKinds; }
    void SetFrameKinds(TFrameKinds value);
    QColor ColorNoCtrl3D() const { return m_colorNoCtrl3D; }
    void SetColorNoCtrl3D(const QColor &value);
    bool Ctl3D() const { return m_ctl3D; }
    void SetCtl3D(bool value);
    QColor Color() const;
    void SetColor(const QColor &value);

    // The rectangle the lines are drawn along.
    QRect FrameRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateInsets();

    TAlign m_align = alNone;
    QString m_caption;
    TBevelShape m_frameKind = bsTopLine;
    TFrameKinds m_frameKinds = fkTop;
    QColor m_colorNoCtrl3D;
    QColor m_color;
    bool m_ctl3D = true;
};
