#include "dialogs/EditDateDialogs.h"

#include "base/JDateUtils.h"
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
    Label1 = new QLabel(QStringLiteral("Wybierz miesiąc i rok."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboMonth = new QComboBox(this);
    ComboMonth->setObjectName(QStringLiteral("ComboMonth"));
    ComboMonth->addItems(monthNames());
    ComboMonth->setMaxVisibleItems(13);
    ComboYear = new QSpinBox(this);
    ComboYear->setObjectName(QStringLiteral("ComboYear"));
    ComboYear->setRange(1900, 2200);
    Label1->setBuddy(ComboMonth);
    auto *column = new QVBoxLayout(this);
    column->addWidget(Label1);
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
    Label1->setText(QStringLiteral("Wybierz rok"));
    Label1->setBuddy(ComboYear);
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
    Label1 = new QLabel(ContentArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    MonthCalendar1 = new QCalendarWidget(ContentArea());
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    MonthCalendar1->setFirstDayOfWeek(Qt::Monday);
    auto *column = new QVBoxLayout(ContentArea());
    column->setContentsMargins(8, 8, 8, 4);
    column->addWidget(Label1);
    column->addWidget(MonthCalendar1, 1);
    connect(MonthCalendar1, &QCalendarWidget::clicked, this, &TEEditDate::showDate);
    connect(MonthCalendar1, &QCalendarWidget::selectionChanged, this, &TEEditDate::showDate);
    resize(320, 290);
}

void TEEditDate::SetDate(TDateTime date)
{
    MonthCalendar1->setSelectedDate(DateTimeToQDate(date));
    showDate();
}

TDateTime TEEditDate::Date() const { return QDateToDateTime(MonthCalendar1->selectedDate()); }

void TEEditDate::showDate() { Label1->setText(LongDateText(true, false, Date())); }
