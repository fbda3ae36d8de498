#include "dialogs/E_OkCancelDlg.h"

#include "controls/ControlBox.h"
#include "ui/AlignLayout.h"

#include <QStatusBar>

namespace {
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int BarHeight = 41;
}   // namespace

TEOkCancelDlg::TEOkCancelDlg(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("EOkCancelDlg"));
    SetPosition(poScreenCenter);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->hide();
    SetControlAlign(StatusBar1, alBottom);

    CBBottom = new TControlBox(this);
    CBBottom->setObjectName(QStringLiteral("CBBottom"));
    CBBottom->SetFrameKinds(fkTop);
    CBBottom->resize(CBBottom->width(), BarHeight);
    CBBottom->SetAlign(alBottom);

    ButtonOK = new TButton(QStringLiteral("OK"), mrOk, CBBottom);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new TButton(QStringLiteral("Anuluj"), mrCancel, CBBottom);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->SetCancel(true);
    ButtonHelp = new TButton(QStringLiteral("Pomoc"), mrNone, CBBottom);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonHelp->hide();
    for (TButton *b : {ButtonOK, ButtonCancel, ButtonHelp})
        b->resize(ButtonWidth, ButtonHeight);
    resize(320, 160);
    placeButtons();
}

bool TEOkCancelDlg::Execute()
{
    bool accepted = BeforeExecute();
    if (accepted)
        accepted = ShowModal() == mrOk;
    AfterShowModal();
    if (accepted)
        accepted = ApplyResult();
    if (!accepted)
        CancelResult();
    return accepted;
}

void TEOkCancelDlg::SetDialogWidth(int width) { resize(width, height()); }

void TEOkCancelDlg::SetContentHeight(int height) { SetClientHeight(height + CBBottom->height()); }

void TEOkCancelDlg::placeButtons()
{
    // OK and Cancel at the right of the bar, Help at its left.
    const int top = (CBBottom->height() - ButtonHeight) / 2 + 2;
    int right = CBBottom->width() - 8;
    for (TButton *b : {ButtonCancel, ButtonOK}) {
        if (b->isHidden())
            continue;
        b->move(right - b->width(), top);
        right -= b->width() + 6;
    }
    ButtonHelp->move(8, top);
}

void TEOkCancelDlg::resizeEvent(QResizeEvent *event)
{
    TForm::resizeEvent(event);
    AlignLayout()->setGeometry(rect());
    placeButtons();
}
