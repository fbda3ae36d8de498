#pragma once
// TButton: a push button that may end its form with a modal result, be the
// form's default button (Enter) or its cancel button (Esc). TSpeedButton: a
// flat tool button that never takes the focus.

#include "ui/UiTypes.h"

#include <QPushButton>
#include <QToolButton>

class TButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_PROPERTY(bool Default READ isDefault WRITE setDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
public:
    explicit TButton(QWidget *parent = nullptr);
    TButton(const QString &caption, int modalResult, QWidget *parent);

    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int value) { m_modalResult = value; }
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool value) { m_cancel = value; }

private:
    int m_modalResult = mrNone;
    bool m_cancel = false;
};

class TSpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool Flat READ autoRaise WRITE setAutoRaise)
public:
    explicit TSpeedButton(QWidget *parent = nullptr);
};
