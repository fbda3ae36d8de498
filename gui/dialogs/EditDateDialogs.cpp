#include "dialogs/EditDateDialogs.h"

#include "base/JDateUtils.h"
#include "core/Locale.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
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

TEYearMonthChoice::TEYearMonthChoice(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("EYearMonthChoice"));
    SetCaption(QStringLiteral("Wybierz miesiąc i rok"));
    SetPosition(poScreenCenter);
    resize(300, 120);
    Label1 = new QLabel(QStringLiteral("Wybierz miesiąc i rok."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 12, 268, 20);
    ComboMonth = new QComboBox(this);
    ComboMonth->setObjectName(QStringLiteral("ComboMonth"));
    ComboMonth->addItems(monthNames());
    ComboMonth->setMaxVisibleItems(13);
    ComboMonth->setGeometry(16, 38, 150, 24);
    ComboYear = new QSpinBox(this);
    ComboYear->setObjectName(QStringLiteral("ComboYear"));
    ComboYear->setRange(1900, 2200);
    ComboYear->setGeometry(176, 38, 108, 24);
    ButtonOK = new TButton(QStringLiteral("OK"), mrOk, this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonOK->setGeometry(128, 80, 75, 25);
    ButtonCancel = new TButton(QStringLiteral("Anuluj"), mrCancel, this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->SetCancel(true);
    ButtonCancel->setGeometry(209, 80, 75, 25);
    Label1->setBuddy(ComboMonth);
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
    ComboYear->setGeometry(ComboMonth->x() + 30, ComboYear->y(), 100, ComboYear->height());
    Label1->setBuddy(ComboYear);
}

TEEditMonth::TEEditMonth(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("EEditMonth"));
    SetCaption(QStringLiteral("Wybór miesiąca"));
    EMonth = new QComboBox(this);
    EMonth->setObjectName(QStringLiteral("EMonth"));
    EMonth->addItems(FormatSettings().LongMonthNames);
    EMonth->setMaxVisibleItems(12);
    EMonth->setGeometry(16, 24, 200, 24);
    resize(240, 120);
}

TEEditDate::TEEditDate(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("EEditDate"));
    SetCaption(QStringLiteral("Edycja daty"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(8, 8, 304, 20);
    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    MonthCalendar1->setFirstDayOfWeek(Qt::Monday);
    MonthCalendar1->setGeometry(8, 32, 304, 200);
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
