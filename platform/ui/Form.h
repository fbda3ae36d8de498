#pragma once
// The two kinds of windows built in code.
//
// TForm: a modeless window, a QWidget. It never closes on Esc and Enter is
// left to its controls. Child windows live inside the main window; a TForm
// made without a parent is a top-level window of its own.
//
// TDialogForm: a dialog, a QDialog, run modally with ShowModal. It ends when
// something sets its ModalResult (a TButton with a result, Enter on the
// default button, Esc on the cancel button, the close box), after CloseQuery
// agrees. Enter inside a table or a multi-line editor stays with that
// control and never presses the default button.
//
// Both place their controls with Qt layouts. The alignment placement of the
// designed forms (alTop, alClient, ...) is a TAlignLayout that a widget gets
// when the first of its children is aligned (see AlignLayout.h). The pixel
// sizes code gives are initial sizes: when the window is first shown it grows
// to what its layout asks for and is then kept inside the available screen.
//
// Ownership: the Qt parent given at construction (the owner window, or none)
// deletes the window; a window without a parent is owned by whoever made it.
// The window's non-visual components (datasets, stored components) are owned
// by Components(), which is freed before the widgets.

#include "ui/UiTypes.h"

#include <QDialog>
#include <QWidget>
#include <memory>

class TAlignLayout;
class TComponent;

enum TPosition { poDesigned, poScreenCenter, poOwnerFormCenter };

class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    explicit TForm(QWidget *owner = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &value) { setWindowTitle(value); }
    // Where the window appears when it is first shown (poDesigned by default).
    void SetPosition(TPosition value) { m_position = value; }
    TPosition Position() const { return m_position; }
    // Stays above the program's other windows.
    void SetStayOnTop(bool value) { setWindowFlag(Qt::WindowStaysOnTopHint, value); }
    // The key under which the window's geometry is kept in the station
    // settings; empty (the default) keeps nothing.
    void SetPlacementKey(const QString &key) { m_placementKey = key; }
    const QString &PlacementKey() const { return m_placementKey; }

    // The alignment layout of the window; made on first use, nullptr when
    // the window has another layout.
    TAlignLayout *AlignLayout();
    // The owner of the window's non-visual components; made on first use.
    TComponent *Components();

protected:
    // Asked before the window closes; false keeps it open. The base agrees.
    virtual bool CloseQuery() { return true; }
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<TComponent> m_components;
    TPosition m_position = poDesigned;
    QString m_placementKey;
    bool m_placed = false;
};

class TDialogForm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
public:
    explicit TDialogForm(QWidget *owner = nullptr);
    ~TDialogForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &value) { setWindowTitle(value); }
    int ModalResult() const { return m_modalResult; }
    // While the dialog is shown a result other than mrNone closes it (when
    // CloseQuery agrees); otherwise the value is only kept.
    void SetModalResult(int value);
    // Runs the modal loop from mrNone and answers the result that ended it.
    virtual int ShowModal();
    // Closes the dialog; a modal one ends with mrCancel.
    void Close();

    void SetPosition(TPosition value) { m_position = value; }
    TPosition Position() const { return m_position; }
    void SetStayOnTop(bool value) { setWindowFlag(Qt::WindowStaysOnTopHint, value); }
    void SetPlacementKey(const QString &key) { m_placementKey = key; }
    const QString &PlacementKey() const { return m_placementKey; }
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    void SetClientWidth(int value) { resize(value, height()); }
    void SetClientHeight(int value) { resize(width(), value); }

    TAlignLayout *AlignLayout();
    TComponent *Components();

public slots:
    void accept() override;
    // Esc: the visible cancel button's click when there is one, else mrCancel.
    void reject() override;
    void done(int result) override;

protected:
    // Asked before the dialog closes, with ModalResult already set to the
    // result asked for; false keeps it open (ModalResult back to mrNone).
    virtual bool CloseQuery() { return true; }
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Enter in a control that takes Enter itself (a table, a multi-line
    // editor) stays there instead of pressing the default button.
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<TComponent> m_components;
    int m_modalResult = mrNone;
    TPosition m_position = poDesigned;
    QString m_placementKey;
    bool m_placed = false;
};

// The dialog whose child the widget is; nullptr when there is none.
TDialogForm *ParentForm(const QWidget *widget);
