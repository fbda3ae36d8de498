/*
 * Builds a bare host form: a bottom bar with OK and Cancel, and PanelMain filling what the bar
 * leaves. The buttons carry their modal results, so no click handlers are needed here.
 */
#include "dialogs/E_OkCancel.h"

#include "controls/ControlBox.h"
#include "ui/AlignLayout.h"
#include "ui/Panel.h"

#include <QHBoxLayout>

TEOkCancel::TEOkCancel(QWidget *owner) : TDialogForm(owner)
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
    // The margins are set on the bar and zeroed on its layout, because Qt adds the two together.
    // The order of addWidget, not of creation, puts OK left of Cancel.
    CBBottom->setContentsMargins(8, 6, 8, 6);
    auto *bar = new QHBoxLayout(CBBottom);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addStretch();
    bar->addWidget(OKButton);
    bar->addWidget(CancelButton);
    PanelMain = new TPanel(this);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    PanelMain->SetBevelOuter(bvNone);
    PanelMain->SetBorderWidth(4);
    PanelMain->SetAlign(alClient);
    resize(400, 300);
}
