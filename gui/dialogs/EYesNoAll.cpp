/*
 * Asks a question with up to four answers plus cancel, and can be shown again for the next case.
 * The answer buttons have no modal result of their own: they go through answer(), which records
 * the value, tells OnAnswer and then closes. Each of them, "no" included, ends with mrOk, so
 * callers read Answer and not the modal result.
 */
#include "dialogs/EYesNoAll.h"

#include "ui/Button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TEYesNoAll::TEYesNoAll(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("EYesNoAll"));
    SetPosition(poScreenCenter);
    InfoCaption = new QLabel(this);
    InfoCaption->setObjectName(QStringLiteral("InfoCaption"));
    InfoCaption->setWordWrap(true);
    InfoCaption->setMinimumWidth(InfoCaption->fontMetrics().averageCharWidth() * 48);
    auto make = [this](const char *name, const QString &caption, int value) {
        auto *b = new TButton(caption, mrNone, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QAbstractButton::clicked, this, [this, value] { answer(value); });
        return b;
    };
    BtnYes = make("BtnYes", QStringLiteral("&Tak"), ynaAnswerYes);
    BtnYes->setDefault(true);
    BtnNo = make("BtnNo", QStringLiteral("&Nie"), ynaAnswerNo);
    BtnYesToAll = make("BtnYesToAll", QStringLiteral("Tak na wszystkie"), ynaAnswerYesToAll);
    BtnNoToAll = make("BtnNoToAll", QStringLiteral("Nie na wszystkie"), ynaAnswerNoToAll);
    // Cancel closes by its own modal result and bypasses answer(), so OnAnswer is not called and
    // Answer keeps its preset, which is ynaAnswerYes unless the caller changes it.
    BtnCancel = new TButton(QStringLiteral("Anuluj"), mrCancel, this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->SetCancel(true);
    auto *column = new QVBoxLayout(this);
    column->addWidget(InfoCaption, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (TButton *b : {BtnYes, BtnNo, BtnYesToAll, BtnNoToAll, BtnCancel})
        buttons->addWidget(b);
    column->addLayout(buttons);
}

void TEYesNoAll::Ask(const QString &Question)
{
    InfoCaption->setText(Question);
    ShowModal();
}

// The mask is applied at each show, so it may change between questions. Mask 7 (1 + 2 + 4) hides
// just BtnNoToAll, as 7 & 8 is 0.
void TEYesNoAll::showEvent(QShowEvent *event)
{
    BtnYes->setVisible(ButtonMask & ynaYes);
    BtnNo->setVisible(ButtonMask & ynaNo);
    BtnYesToAll->setVisible(ButtonMask & ynaYesToAll);
    BtnNoToAll->setVisible(ButtonMask & ynaNoToAll);
    TDialogForm::showEvent(event);
}

void TEYesNoAll::answer(int value)
{
    Answer = value;
    if (OnAnswer)
        OnAnswer(value);
    SetModalResult(mrOk);
}

std::unique_ptr<TEYesNoAll> CreateYesNoAll(int ButtonMask, const QString &Caption, const QString &Question)
{
    auto dlg = std::make_unique<TEYesNoAll>();
    dlg->ButtonMask = ButtonMask;
    dlg->SetCaption(Caption);
    dlg->InfoCaption->setText(Question);
    return dlg;
}
