#include "dialogs/EditNumberDialogs.h"
#include "dialogs/ValueDialogs.h"

#include "ui/AlignLayout.h"
#include "ui/Panel.h"

#include "core/Conversions.h"
#include "core/FormatFloat.h"
#include "services/ScreenApplication.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

bool ReadEditedFloat(const QString &Text, double &Value)
{
    QString t;
    for (const QChar c : Text)
        if (!c.isSpace())
            t += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    if (t.isEmpty()) {
        Value = 0;
        return true;
    }
    const QString decimal = QString(FormatSettings().DecimalSeparator);
    t.replace(QLatin1Char('.'), decimal);
    double v = 0;
    if (!TryStrToFloat(t, v) || !std::isfinite(v))
        return false;
    Value = v;
    return true;
}

TEEditFloat::TEEditFloat(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("EEditFloat"));
    SetCaption(QStringLiteral("Edycja... "));
    resize(333, 150);
    PromptLabel = new QLabel(QStringLiteral("Podaj wartość:"), ContentArea());
    PromptLabel->setObjectName(QStringLiteral("Label1"));
    ValueEdit = new QLineEdit(ContentArea());
    ValueEdit->setObjectName(QStringLiteral("Edit1"));
    ValueEdit->setAlignment(Qt::AlignRight);
    PromptLabel->setBuddy(ValueEdit);
    auto *column = new QVBoxLayout(ContentArea());
    column->setContentsMargins(16, 12, 16, 8);
    column->addWidget(PromptLabel);
    column->addWidget(ValueEdit);
    column->addStretch();
}

void TEEditFloat::SetValue(double value)
{
    m_value = value;
    ValueEdit->setText(FormatFloat(QStringLiteral("###########0.00"), value));
}

bool TEEditFloat::CloseQuery()
{
    if (ModalResult() != mrOk)
        return true;
    double v = 0;
    if (!ReadEditedFloat(ValueEdit->text(), v)) {
        // A typo must not become a zero amount: the user corrects it.
        ScreenMessageBox(NotANumberText(), ValueEdit->text(), mbkWarning);
        ValueEdit->setFocus();
        ValueEdit->selectAll();
        return false;
    }
    m_value = v;
    return true;
}

void TEEditFloat::showEvent(QShowEvent *event)
{
    TEOkCancelDlg::showEvent(event);
    ValueEdit->setFocus();
    ValueEdit->selectAll();
}

TEEditInteger::TEEditInteger(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("EEditInteger"));
    SetCaption(QStringLiteral("Wybierz liczbę"));
    SetStayOnTop(true);
    SetPosition(poScreenCenter);
    resize(260, DesignHeight);
    MHint = new QPlainTextEdit(this);
    MHint->setObjectName(QStringLiteral("MHint"));
    MHint->setReadOnly(true);
    MHint->setMaximumHeight(MHint->fontMetrics().lineSpacing() * 3 + 8);
    MHint->hide();
    eValue = new QSpinBox(this);
    eValue->setObjectName(QStringLiteral("eValue"));
    eValue->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    eValue->setAlignment(Qt::AlignRight);
    auto *column = new QVBoxLayout(this);
    column->addWidget(MHint);
    column->addWidget(eValue);
    column->addStretch();
    TEOkCancelDlg::AddOkCancelRow(this, column, ButtonOK, ButtonCancel);
}

void TEEditInteger::SetHint(const QString &hint)
{
    if (hint.isEmpty())
        return;
    MHint->setPlainText(hint);
    MHint->show();
    resize(width(), HintHeight);
}

void TEEditInteger::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    eValue->setFocus();
    eValue->selectAll();
}
