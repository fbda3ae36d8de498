#pragma once
// TForm: a window of the system built in code, over QDialog so that one class
// serves both modal dialogs and modeless windows. Its children are laid out
// by their alignment (TAlignLayout). A form runs modally with ShowModal and
// ends when something sets its ModalResult (a TButton with a result, Enter on
// the default button, Esc on the cancel button, the close box), after
// CloseQuery agrees.
//
// Ownership: the Qt parent given at construction (the owner form, or none)
// deletes the form; the form's non-visual components (datasets, stored
// components) are owned by Components(), which the form frees before its
// widgets.

#include "ui/UiTypes.h"

#include <QDialog>
#include <memory>

class TAlignLayout;
class TComponent;

enum TPosition { poDesigned, poScreenCenter, poOwnerFormCenter };

class TForm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
public:
    explicit TForm(QWidget *owner = nullptr);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &value) { setWindowTitle(value); }
    int ModalResult() const { return m_modalResult; }
    // While the form is shown a result other than mrNone closes it (when
    // CloseQuery agrees); otherwise the value is only kept.
    void SetModalResult(int value);
    // Runs the modal loop from mrNone and answers the result that ended it.
    virtual int ShowModal();
    // Closes the form; a modal form ends with mrCancel.
    void Close();

    // Where the form appears when it is first shown (poDesigned by default).
    void SetPosition(TPosition value) { m_position = value; }
    TPosition Position() const { return m_position; }
    // Stays above the program's other windows.
    void SetStayOnTop(bool value);
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    void SetClientWidth(int value) { resize(value, height()); }
    void SetClientHeight(int value) { resize(width(), value); }

    TAlignLayout *AlignLayout() const { return m_layout; }
    // The owner of the form's non-visual components; made on first use.
    TComponent *Components();

public slots:
    void accept() override;
    // Esc: the visible cancel button's click when there is one, else mrCancel.
    void reject() override;
    void done(int result) override;

protected:
    // Asked before the form closes, with ModalResult already set to the
    // result asked for; false keeps it open (ModalResult back to mrNone).
    // The base agrees.
    virtual bool CloseQuery() { return true; }
    void showEvent(QShowEvent *event) override;
    // The close box: a modal form ends with mrCancel, a modeless one closes,
    // each only when CloseQuery agrees.
    void closeEvent(QCloseEvent *event) override;

private:
    TAlignLayout *m_layout;
    std::unique_ptr<TComponent> m_components;
    int m_modalResult = mrNone;
    TPosition m_position = poDesigned;
    bool m_placed = false;
};

// The form whose child the widget is; nullptr when there is none.
TForm *ParentForm(const QWidget *widget);
