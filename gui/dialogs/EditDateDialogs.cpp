#include "dialogs/EditDateDialogs.h"

#include "controls/JDubleCalendar.h"
#include "dates/JDateUtils.h"
#include "core/Locale.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QSpinBox>

namespace {
const QStringList &monthNames()
{
    static const QStringList names{
        QStringLiteral("Styczeń"),     QStringLiteral("Luty"),     QStringLiteral("Marzec"),
        QStringLiteral("Kwiecień"),    QStringLiteral("Maj"),      QStringLiteral("Czerwiec"),
        QStringLiteral("Lipiec"),      QStringLiteral("Sierpień"), QStringLiteral("Wrzesień"),
        QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")};
    return names;
}
}   // namespace

TEYearMonthChoice::TEYearMonthChoice(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("EYearMonthChoice"));
    SetCaption(QStringLiteral("Wybierz miesiąc i rok"));
    SetPosition(poScreenCenter);
    resize(300, 120);
    PromptLabel = new QLabel(QStringLiteral("Wybierz miesiąc i rok."), this);
    PromptLabel->setObjectName(QStringLiteral("Label1"));
    ComboMonth = new QComboBox(this);
    ComboMonth->setObjectName(QStringLiteral("ComboMonth"));
    ComboMonth->addItems(monthNames());
    ComboMonth->setMaxVisibleItems(13);
    ComboYear = new QSpinBox(this);
    ComboYear->setObjectName(QStringLiteral("ComboYear"));
    ComboYear->setRange(1900, 2200);
    PromptLabel->setBuddy(ComboMonth);
    auto *column = new QVBoxLayout(this);
    column->addWidget(PromptLabel);
    auto *fields = new QHBoxLayout;
    fields->addWidget(ComboMonth, 3);
    fields->addWidget(ComboYear, 2);
    column->addLayout(fields);
    column->addStretch();
    TEOkCancelDlg::AddOkCancelRow(this, column, ButtonOK, ButtonCancel);
}

void TEYearMonthChoice::SetDate(TDateTime date)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    ComboMonth->setCurrentIndex(m - 1);
    ComboYear->setValue(y);
}

void TEYearMonthChoice::SetYearOnly()
{
    ComboMonth->hide();
    PromptLabel->setText(QStringLiteral("Wybierz rok"));
    PromptLabel->setBuddy(ComboYear);
}

TEEditMonth::TEEditMonth(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("EEditMonth"));
    SetCaption(QStringLiteral("Wybór miesiąca"));
    EMonth = new QComboBox(ContentArea());
    EMonth->setObjectName(QStringLiteral("EMonth"));
    EMonth->addItems(FormatSettings().LongMonthNames);
    EMonth->setMaxVisibleItems(12);
    auto *column = new QVBoxLayout(ContentArea());
    column->setContentsMargins(16, 16, 16, 8);
    column->addWidget(EMonth);
    column->addStretch();
    resize(240, 120);
}

TEEditDate::TEEditDate(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("EEditDate"));
    SetCaption(QStringLiteral("Edycja daty"));
    PromptLabel = new QLabel(ContentArea());
    PromptLabel->setObjectName(QStringLiteral("Label1"));
    PromptLabel->setAlignment(Qt::AlignCenter);
    // The program's month calendar: Polish names, Monday first.
    Calendar = new TJCalendar(ContentArea());
    Calendar->setObjectName(QStringLiteral("MonthCalendar1"));
    auto *column = new QVBoxLayout(ContentArea());
    column->setContentsMargins(8, 8, 8, 4);
    column->addWidget(PromptLabel);
    column->addWidget(Calendar, 1);
    connect(Calendar, &QCalendarWidget::clicked, this, &TEEditDate::showDate);
    connect(Calendar, &QCalendarWidget::selectionChanged, this, &TEEditDate::showDate);
    resize(320, 290);
}

void TEEditDate::SetDate(TDateTime date)
{
    Calendar->setSelectedDate(DateTimeToQDate(date));
    showDate();
}

TDateTime TEEditDate::Date() const { return QDateToDateTime(Calendar->selectedDate()); }

void TEEditDate::showDate() { PromptLabel->setText(LongDateText(true, false, Date())); }
