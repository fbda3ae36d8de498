/*
 * Lets the user choose a date range as two dates, a month, a quarter or a year, each on its own
 * tab. A changed date or list entry ends in Recalculate, which reads the controls of one tab,
 * computes the range and hands it to SetRange. SetRange stores the range and writes it back into
 * the controls of all the tabs, so they follow its from date; m_updating holds off the change
 * signals this causes. ExecuteDateRange fills the dialog from the caller's variables, runs it
 * modally and writes them back on OK.
 */
#include "dialogs/EDateRange.h"
#include "dialogs/E_OkCancelDlg.h"

#include "controls/JDubleCalendar.h"
#include "dates/JDateUtils.h"
#include "core/Locale.h"
#include "ui/Button.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int YearsAround = 10;
const char *const RomanQuarters[] = {"I", "II", "III", "IV"};
const char *const MonthsGenitive[] = {"stycznia", "lutego",   "marca",     "kwietnia",    "maja",      "czerwca",
                                      "lipca",    "sierpnia", "września", "października", "listopada", "grudnia"};
// Ends in a space, so the patterns in Recalculate can join the next word straight to it, as in
// "%1w".
const QString TypePrefix = QStringLiteral("Wybierz zakres dat ... ");

// Each entry carries its year as item data, and "(Brak)" at index 0 carries 0. With 2024 as the
// current year the list runs from 2014 to 2034, 22 entries in all.
void fillYears(QComboBox *list, int current)
{
    list->addItem(QStringLiteral("(Brak)"), 0);
    for (int y = current - YearsAround; y <= current + YearsAround; ++y)
        list->addItem(QStringLiteral("rok %1").arg(y), y);
}

int yearOfDate(TDateTime d)
{
    int y = 0, m = 0, day = 0;
    DecodeDate(d, y, m, day);
    return y;
}

// The result, 1 to 12, matches the item data of the months in CBMonth.
int monthOfDate(TDateTime d)
{
    int y = 0, m = 0, day = 0;
    DecodeDate(d, y, m, day);
    return m;
}

// A page of the tab control: a column of label-and-field rows and "Dzisiaj".
QWidget *page(QTabWidget *pc, const QString &title, QList<QPair<QString, QWidget *>> rows, TButton *today)
{
    // The fields and the button arrive without a parent; the page becomes their owner here and
    // frees them with itself.
    auto *w = new QWidget(pc);
    auto *form = new QFormLayout(w);
    for (const auto &[label, field] : rows) {
        field->setParent(w);
        form->addRow(label, field);
    }
    today->setParent(w);
    form->addRow(QString(), today);
    pc->addTab(w, title);
    return w;
}
}   // namespace

TEDateRange::TEDateRange(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("EDateRange"));
    SetCaption(QStringLiteral("Wybierz zakres dat ..."));
    SetPosition(poScreenCenter);
    const int currentYear = yearOfDate(Date());

    LTypeRange = new QLabel(QStringLiteral("Wybierz zakres dat ..."), this);
    LTypeRange->setObjectName(QStringLiteral("LTypeRange"));
    LTypeRange->setWordWrap(true);
    QFont bold = LTypeRange->font();
    bold.setBold(true);
    LTypeRange->setFont(bold);

    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    PC->setDocumentMode(true);
    PC->setUsesScrollButtons(false);   // every tab shows whole: the window grows to them
    EDateBegin = new QDateEdit;
    EDateBegin->setObjectName(QStringLiteral("EDateBegin"));
    EDateEnd = new QDateEdit;
    EDateEnd->setObjectName(QStringLiteral("EDateEnd"));
    for (QDateEdit *e : {EDateBegin, EDateEnd}) {
        InstallPopupCalendar(e);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    CBMonth = new QComboBox;
    CBMonth->setObjectName(QStringLiteral("CBMonth"));
    // The data 0 means no month; Recalculate raises it to 1, so "-" counts as January.
    CBMonth->addItem(QStringLiteral("-"), 0);
    const TFormatSettings &fs = FormatSettings();
    for (int m = 1; m <= 12; ++m)
        CBMonth->addItem(fs.LongMonthNames[m - 1], m);
    // Room for "-" and the 12 months, so the list opens without scrolling.
    CBMonth->setMaxVisibleItems(13);
    CBYearMonth = new QComboBox;
    CBYearMonth->setObjectName(QStringLiteral("CBYearMonth"));
    CBKwartal = new QComboBox;
    CBKwartal->setObjectName(QStringLiteral("CBKwartal"));
    // The name arrays count from 0: quarter 2 takes the entries 3 and 5, the short names of April
    // and June.
    for (int q = 1; q <= 4; ++q)
        CBKwartal->addItem(QStringLiteral("%1\t%2 - %3")
                               .arg(QString::fromLatin1(RomanQuarters[q - 1]), fs.ShortMonthNames[q * 3 - 3],
                                    fs.ShortMonthNames[q * 3 - 1]),
                           q);
    CBYearKwartal = new QComboBox;
    CBYearKwartal->setObjectName(QStringLiteral("CBYearKwartal"));
    CBYear = new QComboBox;
    CBYear->setObjectName(QStringLiteral("CBYear"));
    for (QComboBox *years : {CBYearMonth, CBYearKwartal, CBYear})
        fillYears(years, currentYear);

    // A widget can sit on one page only, so each page gets a button of its own. All of them call
    // today(), which goes by the tab shown.
    auto todayButton = [this] {
        auto *b = new TButton(QStringLiteral("Dzisiaj"), mrNone, nullptr);
        connect(b, &QAbstractButton::clicked, this, [this] { today(); });
        return b;
    };
    // The tab indexes come from the order of these four calls, which must stay the order of
    // TDateRangeKind.
    page(PC, QStringLiteral("    &Daty    "),
         {{QStringLiteral("Od daty..."), EDateBegin}, {QStringLiteral("do daty..."), EDateEnd}}, todayButton());
    page(PC, QStringLiteral("...&miesiąca"),
         {{QStringLiteral("Zakres obejmujący miesiąc..."), CBMonth}, {QStringLiteral("w roku..."), CBYearMonth}},
         todayButton());
    page(PC, QStringLiteral("...&kwartału"),
         {{QStringLiteral("Zakres obejmujący kwartał..."), CBKwartal}, {QStringLiteral("w roku..."), CBYearKwartal}},
         todayButton());
    page(PC, QStringLiteral("...&roku"), {{QStringLiteral("Zakres obejmujący rok..."), CBYear}}, todayButton());

    auto *infoCaption = new QLabel(QStringLiteral("Wybrano zakres:"), this);
    LRange = new QLabel(QStringLiteral("Wybierz zakres"), this);
    LRange->setObjectName(QStringLiteral("LRange"));
    LRange->setWordWrap(true);

    RBTimeRange = new QGroupBox(QStringLiteral(" Grupowanie ... "), this);
    RBTimeRange->setObjectName(QStringLiteral("RBTimeRange"));
    auto *groups = new QVBoxLayout(RBTimeRange);
    for (const QString &g : {QStringLiteral("Według &tygodni"), QStringLiteral("Według &miesięcy"),
                             QStringLiteral("&Kwartalnie")})
        groups->addWidget(new QRadioButton(g, RBTimeRange));

    auto *column = new QVBoxLayout(this);
    column->addWidget(LTypeRange);
    auto *middle = new QHBoxLayout;
    middle->addWidget(PC, 1);
    middle->addWidget(RBTimeRange);
    column->addLayout(middle, 1);
    column->addWidget(infoCaption);
    column->addWidget(LRange);
    // The call fills ButtonOK and ButtonCancel, so their captions can be changed only after it.
    TEOkCancelDlg::AddOkCancelRow(this, column, ButtonOK, ButtonCancel);
    ButtonOK->setText(QStringLiteral("Wybierz"));
    ButtonCancel->setText(QStringLiteral("&Anuluj"));

    // The tab is chosen and the lists are filled before the signals are connected: the first item
    // added to a combo box already changes its index and would start Recalculate on a half-built
    // dialog.
    PC->setCurrentIndex(drkQuarter);
    connect(PC, &QTabWidget::currentChanged, this, [this](int index) { tabChanged(index); });
    connect(EDateBegin, &QDateEdit::dateChanged, this, [this] { Recalculate(drkDates); });
    connect(EDateEnd, &QDateEdit::dateChanged, this, [this] { Recalculate(drkDates); });
    for (QComboBox *c : {CBMonth, CBYearMonth})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Recalculate(drkMonth); });
    for (QComboBox *c : {CBKwartal, CBYearKwartal})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Recalculate(drkQuarter); });
    connect(CBYear, &QComboBox::currentIndexChanged, this, [this] { Recalculate(drkYear); });

    // SetRange leaves both labels alone, so LRange keeps its opening text until Recalculate runs.
    TDateTime from = 0, to = 0;
    MonthDateRange(monthOfDate(Date()), currentYear, from, to);
    SetRange(drkQuarter, from, to);
}

// A value the list does not hold selects the first entry, which for a year more than 10 away from
// the current one is "(Brak)".
void TEDateRange::selectValue(QComboBox *list, int value)
{
    const int i = list->findData(value);
    list->setCurrentIndex(i >= 0 ? i : 0);
}

// toInt gives 0 both for "(Brak)" and for the invalid data of a list without a current entry, so
// one test covers the two.
int TEDateRange::yearOf(const QComboBox *list) const
{
    const int y = list->currentData().toInt();
    return y > 0 ? y : yearOfDate(Date());
}

// The lists follow From alone: 2023-12-20 to 2024-01-10 selects December, quarter IV and 2023. The
// three members take the arguments as given, even when a list cannot show the year. A Kind outside
// 0 to 3 is stored but leaves the tab as it is.
void TEDateRange::SetRange(int Kind, TDateTime From, TDateTime To)
{
    // Without the guard, setting EDateBegin would run Recalculate(drkDates) while EDateEnd still
    // held the old date, and the kind would turn into drkDates. The rollback restores the flag on
    // every way out, also after an exception.
    const QScopedValueRollback guard(m_updating, true);
    m_kind = Kind;
    m_from = From;
    m_to = To;
    const int year = yearOfDate(From);
    EDateBegin->setDate(DateTimeToQDate(From));
    EDateEnd->setDate(DateTimeToQDate(To));
    selectValue(CBMonth, monthOfDate(From));
    selectValue(CBKwartal, QuarterOfDate(From));
    for (QComboBox *years : {CBYearMonth, CBYearKwartal, CBYear})
        selectValue(years, year);
    if (Kind >= drkDates && Kind <= drkYear)
        PC->setCurrentIndex(Kind);
}

// Only the tab of Kind is read; the others are then overwritten through SetRange. Choosing quarter
// II of 2024 gives a range that starts in April, so the month list moves to April. An unknown kind
// returns before anything changes.
void TEDateRange::Recalculate(int Kind)
{
    if (m_updating)
        return;
    TDateTime from = 0, to = 0;
    QString type;
    switch (Kind) {
    case drkDates:
        from = QDateToDateTime(EDateBegin->date());
        to = QDateToDateTime(EDateEnd->date());
        type = TypePrefix + QStringLiteral("od daty do daty");
        break;
    case drkMonth: {
        const int month = qMax(1, CBMonth->currentData().toInt());
        const int year = yearOf(CBYearMonth);
        MonthDateRange(month, year, from, to);
        // The first arg call fills %1 and %2 together, the second puts the year in %3. Month 5 of
        // 2024 reads entry 4 of the names and gives "Wybierz zakres dat ... w przeciągu maja 2024
        // roku".
        type = QStringLiteral("%1w przeciągu %2 %3 roku")
                   .arg(TypePrefix, QString::fromUtf8(MonthsGenitive[month - 1]))
                   .arg(year);
        break;
    }
    case drkQuarter: {
        const int quarter = qMax(1, CBKwartal->currentData().toInt());
        const int year = yearOf(CBYearKwartal);
        QuarterDateRange(quarter, year, from, to);
        type = QStringLiteral("%1w przeciągu %2 kwartału %3 roku")
                   .arg(TypePrefix, QString::fromLatin1(RomanQuarters[quarter - 1]))
                   .arg(year);
        break;
    }
    case drkYear: {
        const int year = yearOf(CBYear);
        YearDateRange(year, from, to);
        type = QStringLiteral("%1w przeciągu całego %2 roku").arg(TypePrefix).arg(year);
        break;
    }
    default:
        return;
    }
    SetRange(Kind, from, to);
    LRange->setText(DateRangeText(false, from, to));
    LTypeRange->setText(type);
}

// Opening a tab makes its controls the source of the range at once. Tab changes made by SetRange
// are passed over, as the range is already set then.
void TEDateRange::tabChanged(int index)
{
    if (m_updating)
        return;
    m_kind = index;
    Recalculate(index);
    if (QWidget *p = PC->widget(index))
        p->nextInFocusChain()->setFocus();
}

// The tab shown decides the kind. SetRange puts today into the controls, and Recalculate, free to
// run once the guard has ended, reads them back and writes the labels. On the dates tab this also
// drops the time of day in now, since a QDate holds none.
void TEDateRange::today()
{
    const TDateTime now = Now();
    const TDateTime day = Date();
    const int year = yearOfDate(day);
    TDateTime from = 0, to = 0;
    switch (PC->currentIndex()) {
    case drkDates:
        SetRange(drkDates, now, now);
        break;
    case drkMonth:
        MonthDateRange(monthOfDate(day), year, from, to);
        SetRange(drkMonth, from, to);
        break;
    case drkQuarter:
        QuarterDateRange(QuarterOfDate(day), year, from, to);
        SetRange(drkQuarter, from, to);
        break;
    default:
        YearDateRange(year, from, to);
        SetRange(drkYear, from, to);
        break;
    }
    Recalculate(PC->currentIndex());
}

int ExecuteDateRange(const QString &Caption, int &Kind, TDateTime &From, TDateTime &To)
{
    TEDateRange dlg;
    if (!Caption.isEmpty())
        dlg.SetCaption(Caption);
    // The parameters have no place for a grouping, so the box is not offered.
    dlg.RBTimeRange->hide();
    dlg.SetRange(Kind, From, To);
    // Widens the caller's dates to the full range of their kind and fills the labels before the
    // window shows. With drkMonth and a From of 2024-05-10 the range becomes May 2024, provided
    // the year list holds 2024.
    dlg.Recalculate(dlg.Kind());
    const int result = dlg.ShowModal();
    // Any result but mrOk leaves the caller's three variables as they were.
    if (result == mrOk) {
        Kind = dlg.Kind();
        From = dlg.DateFrom();
        To = dlg.DateTo();
    }
    return result;
}
