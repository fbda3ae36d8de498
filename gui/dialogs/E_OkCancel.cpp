#include "dialogs/E_OkCancel.h"

#include "controls/ControlBox.h"
#include "ui/AlignLayout.h"
#include "ui/Panel.h"

TEOkCancel::TEOkCancel(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("EOkCancel"));
    SetCaption(QStringLiteral("..."));
    CBBottom = new TControlBox(this);
    CBBottom->setObjectName(QStringLiteral("CBBottom"));
    CBBottom->SetFrameKinds(fkTop);
    CBBottom->resize(CBBottom->width(), 41);
    CBBottom->SetAlign(alBottom);
    CancelButton = new TButton(QStringLiteral("&Anuluj"), mrCancel, CBBottom);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->SetCancel(true);
    OKButton = new TButton(QStringLiteral("OK"), mrOk, CBBottom);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    for (TButton *b : {CancelButton, OKButton})
        b->resize(75, 25);
    PanelMain = new TPanel(this);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    PanelMain->SetBevelOuter(bvNone);
    PanelMain->SetBorderWidth(4);
    PanelMain->SetAlign(alClient);
    resize(400, 300);
}

void TEOkCancel::resizeEvent(QResizeEvent *event)
{
    TForm::resizeEvent(event);
    AlignLayout()->setGeometry(rect());
    const int top = (CBBottom->height() - 25) / 2 + 2;
    CancelButton->move(CBBottom->width() - 8 - 75, top);
    OKButton->move(CancelButton->x() - 6 - 75, top);
}
