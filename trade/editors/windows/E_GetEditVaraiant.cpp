/*
 * Holds one editor widget for each way of entering a value and uses one of them per run. The
 * constructor hides them all, Prepare fills and shows the one that fits the kind, and Result reads
 * the same one back through m_kind. Prepare therefore has to come before Result, which otherwise
 * finds no kind and returns false.
 */
#include "trade/editors/windows/E_GetEditVaraiant.h"

#include "core/DateTime.h"
#include "db/DBTypes.h"
#include "ui/Button.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

TEGetEditVaraiant::TEGetEditVaraiant(QWidget *owner)
    : TDialogForm(owner), Label1(new QLabel(this)), EditStr(new QLineEdit(this)), EditNum(new QDoubleSpinBox(this)),
      EditData(new QDateEdit(this)), CB(new QCheckBox(this))
{
    setObjectName(u"EGetEditVaraiant"_s);
    SetPosition(poScreenCenter);
    Label1->setObjectName(u"Label1"_s);
    EditStr->setObjectName(u"EditStr"_s);
    EditNum->setObjectName(u"EditNum"_s);
    EditNum->setRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    EditNum->setDecimals(2);
    EditNum->setButtonSymbols(QAbstractSpinBox::NoButtons);
    EditData->setObjectName(u"EditData"_s);
    EditData->setCalendarPopup(true);
    EditData->setDisplayFormat(u"yyyy-MM-dd"_s);
    CB->setObjectName(u"CB"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    // An explicit hide() keeps a widget hidden when the form itself is shown, so only the editor
    // that Prepare shows appears. The casts give the list one common type.
    for (QWidget *w : {static_cast<QWidget *>(EditStr), static_cast<QWidget *>(EditNum),
                       static_cast<QWidget *>(EditData), static_cast<QWidget *>(CB)}) {
        layout->addWidget(w);
        w->hide();
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnOK = new TButton(u"OK"_s, mrOk, this);
    BtnOK->setObjectName(u"BtnOK"_s);
    BtnOK->setDefault(true);
    BtnAnuluj = new TButton(u"Anuluj"_s, mrCancel, this);
    BtnAnuluj->setObjectName(u"BtnAnuluj"_s);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnAnuluj);
    layout->addLayout(buttons);
    setMinimumWidth(260);
}

// Meant for one call per form: it shows an editor but doesn't hide one shown by an earlier call.
void TEGetEditVaraiant::Prepare(const QString &Prompt, int Kind, const Variant &Value)
{
    m_kind = Kind;
    Label1->setText(Prompt);
    switch (Kind) {
    case ftString:
        EditStr->setText(Value.ToString());
        EditStr->setMinimumWidth(369);
        setMinimumWidth(400);
        EditStr->show();
        break;
    // The three numeric kinds share one box with four decimals. An integer is not restricted while
    // typing but rounded in Result, so an entered 2.5 comes back as 2. An empty value starts at 0.
    case ftInteger:
    case ftFloat:
    case ftCurrency:
        EditNum->setDecimals(4);
        EditNum->setValue(Value.IsEmpty() ? 0.0 : Value.ToDouble());
        EditNum->show();
        break;
    // The check box carries the prompt as its own text, so the separate label is hidden to avoid
    // showing it twice.
    case ftBoolean:
        CB->setText(Prompt);
        CB->setChecked(!Value.IsEmpty() && Value.ToBool());
        Label1->hide();
        CB->show();
        break;
    // An empty value starts at today's date, so accepting the form unchanged returns today and not
    // an empty value.
    case ftDate:
        EditData->setDate(Value.IsEmpty() ? QDate::currentDate() : DateTimeToQDate(Value.ToDateTime()));
        EditData->show();
        break;
    default:
        break;
    }
}

// Halves go both ways: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
int TEGetEditVaraiant::RoundHalfEven(double Value)
{
    return int(std::nearbyint(Value));   // the default rounding mode sends halves to the even neighbour
}

bool TEGetEditVaraiant::Result(Variant &Value) const
{
    switch (m_kind) {
    case ftString: Value = Variant(EditStr->text()); return true;
    case ftInteger: Value = Variant(RoundHalfEven(EditNum->value())); return true;
    case ftBoolean: Value = Variant(CB->isChecked()); return true;
    case ftFloat:
    case ftCurrency: Value = Variant(EditNum->value()); return true;
    case ftDate: Value = Variant::FromDateTime(QDateToDateTime(EditData->date())); return true;
    default: return false;
    }
}

int ExecuteGetEditVariant(const QString &Caption, const QString &Prompt, int Kind, Variant &Value)
{
    TEGetEditVaraiant form;
    form.SetCaption(Caption);
    form.Prepare(Prompt, Kind, Value);
    // Leaving before Result is called is what keeps the caller's value after a cancel.
    if (form.ShowModal() != mrOk)
        return -1;
    form.Result(Value);
    return 1;
}
