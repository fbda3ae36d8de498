#include "dialogs/RadioChoice.h"

#include "ui/Button.h"
#include "ui/AlignLayout.h"
#include "ui/Panel.h"

#include <QGuiApplication>
#include <QLabel>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScreen>

namespace {
constexpr int RowHeight = 22;
constexpr int BarHeight = 41;
}   // namespace

TERadioChoice::TERadioChoice(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("ERadioChoice"));
    SetCaption(QStringLiteral("Wybierz jedną z opcji..."));
    SetPosition(poScreenCenter);
    auto *bar = new TPanel(this);
    bar->setObjectName(QStringLiteral("CB"));
    bar->resize(bar->width(), BarHeight);
    bar->SetAlign(alBottom);
    ButtonOK = new TButton(QStringLiteral("OK"), mrOk, bar);
    ButtonOK->setDefault(true);
    ButtonCancel = new TButton(QStringLiteral("Anuluj"), mrCancel, bar);
    ButtonCancel->SetCancel(true);
    auto *buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(8, 6, 8, 6);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    buttons->addStretch();
    auto *top = new TPanel(this);
    top->setObjectName(QStringLiteral("PanelTop"));
    top->SetBorderWidth(4);
    top->SetAlign(alClient);
    LCaption = new QLabel(top);
    LCaption->setWordWrap(true);
    SetControlAlign(LCaption, alTop);
    LB = new QListWidget(top);
    SetControlAlign(LB, alClient);
    connect(LB, &QListWidget::itemDoubleClicked, this, [this] { SetModalResult(mrOk); });
    resize(320, 200);
}

void TERadioChoice::Setup(const QString &Caption, const QStringList &Options, int Index)
{
    LCaption->setText(Caption);
    LCaption->resize(LCaption->width(), LCaption->sizeHint().height() + 4);
    LB->clear();
    for (const QString &o : Options) {
        auto *item = new QListWidgetItem(QStringLiteral("  %1 ").arg(o), LB);
        item->setSizeHint(QSize(0, RowHeight));
    }
    LB->setCurrentRow(Index >= 0 && Index < Options.size() ? Index : 0);
    int height = int(Options.size()) * RowHeight + LCaption->height() + 2 * 4 + BarHeight + 4;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        height = qMin(height, screen->availableGeometry().height() - 64);
    SetClientHeight(height);
    LB->setFocus();
}

int ExecuteRadioChoiceList(const QString &Caption, const QStringList &List, int &Index)
{
    TERadioChoice dlg;
    dlg.Setup(Caption, List, Index);
    Index = dlg.ShowModal() == mrOk ? dlg.LB->currentRow() : -1;
    return Index;
}
