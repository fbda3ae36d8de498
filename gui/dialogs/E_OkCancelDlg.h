#pragma once
// TEOkCancelDlg: the base of the small modal dialogs that end with OK or
// Cancel. Callers create the dialog, set its inputs, call Execute, read the
// results when it answers true and free the dialog; descendants place their
// controls above the button bar (CBBottom) and override the hooks:
//   BeforeExecute   may the dialog show? (true)
//   AfterShowModal  after the modal loop, whatever its end, also when it
//                   never showed
//   ApplyResult     apply the accepted dialog; its answer is Execute's
//   CancelResult    the dialog ended not accepted (its answer is not read)
// The dialog lays its parts out by alignment: the button bar at the bottom,
// and a descendant's fields in ContentArea() (a widget that takes the rest,
// given a Qt layout by the descendant) or in a control it aligns alClient.

#include "ui/Button.h"
#include "ui/Form.h"

class QStatusBar;
class TControlBox;

class QBoxLayout;
class QHBoxLayout;

class TEOkCancelDlg : public TDialogForm {
    Q_OBJECT
public:
    explicit TEOkCancelDlg(QWidget *owner = nullptr);

    // 1 BeforeExecute; 2 the modal loop when allowed, accepted on OK;
    // 3 AfterShowModal; 4 when accepted, ApplyResult decides; 5 when not
    // accepted, CancelResult. Answers whether it was accepted.
    virtual bool Execute();
    // Initial sizes (the dialog still grows to what its layout needs): a
    // dialog that embeds a frame passes the frame's width plus 2.
    void SetDialogWidth(int width);
    // The client height that fits content of that height above the button bar.
    void SetContentHeight(int height);
    // The area above the button bar for the descendant's fields, made on
    // first use (client-aligned); the descendant gives it a layout.
    QWidget *ContentArea();
    // Puts a further button into the bar, after Help and before OK.
    void AddBarButton(TButton *button);

    // The button row of a value or choice dialog that lays its fields out
    // in a column of its own: "OK" (the default button, modal result OK)
    // and "Anuluj" (the cancel button) at the right, made as children of
    // Parent (the dialog, or a panel of its button bar), named ButtonOK and
    // ButtonCancel and added as the last row of Column. Answers the row, so a dialog can put buttons of its own into
    // it (at its left, before the stretch: row->insertWidget(0, button)).
    static QHBoxLayout *AddOkCancelRow(QWidget *parent, QBoxLayout *column, TButton *&ok, TButton *&cancel);

    TControlBox *CBBottom;
    TButton *ButtonOK;
    TButton *ButtonCancel;
    TButton *ButtonHelp;
    QStatusBar *StatusBar;

protected:
    virtual bool BeforeExecute() { return true; }
    virtual void AfterShowModal() {}
    virtual bool ApplyResult() { return true; }
    virtual bool CancelResult() { return true; }

private:
    QWidget *m_content = nullptr;
};
