/*
 * Gives small dialogs a shared button bar and a fixed course from the first check to the result.
 * Execute drives the hooks, and descendants put their fields into ContentArea or align a control
 * of their own above the bar. The Help button and the status bar start hidden, so a dialog that
 * wants them must show them.
 */
#include "dialogs/E_OkCancelDlg.h"

#include "controls/ControlBox.h"
#include "ui/AlignLayout.h"

#include <QHBoxLayout>
#include <QStatusBar>

namespace {
constexpr int BarHeight = 41;
}   // namespace

TEOkCancelDlg::TEOkCancelDlg(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("EOkCancelDlg"));
    SetPosition(poScreenCenter);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar->setSizeGripEnabled(false);
    StatusBar->hide();
    SetControlAlign(StatusBar, alBottom);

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
    // Help at the left of the bar, OK and Cancel at its right.
    CBBottom->setContentsMargins(8, 6, 8, 6);
    auto *bar = new QHBoxLayout(CBBottom);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(ButtonHelp);
    bar->addStretch();
    bar->addWidget(ButtonOK);
    bar->addWidget(ButtonCancel);
    resize(320, 160);
}

// Created on demand, so a dialog that aligns a control of its own as alClient does not get a
// second widget claiming the same space.
QWidget *TEOkCancelDlg::ContentArea()
{
    if (!m_content) {
        m_content = new QWidget(this);
        m_content->setObjectName(QStringLiteral("Content"));
        SetControlAlign(m_content, alClient);
    }
    return m_content;
}

// Each button goes directly after Help, so later ones come first: adding A and then B gives Help,
// B, A. The cast relies on the constructor having given CBBottom a QHBoxLayout.
void TEOkCancelDlg::AddBarButton(TButton *button)
{
    auto *bar = static_cast<QHBoxLayout *>(CBBottom->layout());
    bar->insertWidget(bar->indexOf(ButtonHelp) + 1, button);
}

QHBoxLayout *TEOkCancelDlg::AddOkCancelRow(QWidget *parent, QBoxLayout *column, TButton *&ok, TButton *&cancel)
{
    ok = new TButton(QStringLiteral("OK"), mrOk, parent);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    cancel = new TButton(QStringLiteral("Anuluj"), mrCancel, parent);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    cancel->SetCancel(true);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    column->addLayout(row);
    return row;
}

// ApplyResult and CancelResult can both run in one call: when OK was pressed but ApplyResult
// answers false, CancelResult follows and the caller gets false.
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

// With the bar at its initial 41 pixels, a content height of 200 asks for a client height of 241.
// The status bar is not counted.
void TEOkCancelDlg::SetContentHeight(int height) { SetClientHeight(height + CBBottom->height()); }

