/*
 * Keeps one chosen date and an optional range of days on top of QCalendarWidget, and builds on
 * that the drop-down calendar for date edits. Setters, shortcut keys and the title's menus end in
 * setDate, which selects the date, turns the page and calls considerChange; that emits Changed
 * when something differs from what was last told. Events of Qt's inner table arrive through an
 * event filter: a press sets the anchor, moves extend the range and the release ends the drag. The
 * popup's filter looks at events first and hands the rest down to the base class.
 */
#include "controls/JDubleCalendar.h"

#include "core/Conversions.h"
#include "core/Locale.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBoxLayout>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>

namespace {

// Qt numbers the days Monday 1 ... Sunday 7; the settings Sunday 0 ... Saturday 6.
Qt::DayOfWeek qtDay(TJCalendar::TDayOfWeekName d) { return d == TJCalendar::Sun ? Qt::Sunday : Qt::DayOfWeek(int(d)); }
// The remainder turns Qt's 7 into Sun (7 % 7 = 0) and leaves 1 to 6 as they are, Mon to Sat.
TJCalendar::TDayOfWeekName dayName(int qtDayOfWeek) { return TJCalendar::TDayOfWeekName(qtDayOfWeek % 7); }

// Keeps the day inside the target month: (2023, 2, 31) gives 28 February, as min(31, 28) is 28. A
// month that forms no date has zero days, so the result is an invalid QDate, which setDate
// ignores.
QDate clampedDate(int year, int month, int day)
{
    return QDate(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
}

} // namespace

TJCalendar::TJCalendar(QWidget *parent) : QCalendarWidget(parent)
{
    setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    SetStartOfWeek(Mon);
    m_trailingColor = palette().color(QPalette::Disabled, QPalette::Text);
    // Qt's inner table is found by its object name. The lookup can fail, so the code that uses
    // m_view checks it for null first.
    m_view = findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    if (m_view) {
        // The view receives focus and keys, its viewport the mouse; both are needed for
        // eventFilter to see everything it handles.
        m_view->installEventFilter(this);
        m_view->viewport()->installEventFilter(this);
    }
    // The starting date counts as told already, so Changed waits for a real difference.
    m_toldDate = selectedDate();
    connect(this, &QCalendarWidget::selectionChanged, this, &TJCalendar::considerChange);
    // The month and year buttons move the page: the date goes with it.
    connect(this, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        // setDate turns the page itself and so can come back here; the comparison ends that loop
        // once date and page agree. Paging from 31 March to April selects 30 April.
        const QDate d = selectedDate();
        if (d.year() != year || d.month() != month)
            setDate(clampedDate(year, month, d.day()));
    });
}

TJCalendar::~TJCalendar() = default;

TDateTime TJCalendar::CalendarDate() const { return QDateToDateTime(selectedDate()); }

void TJCalendar::SetCalendarDate(TDateTime date) { setDate(DateTimeToQDate(date)); }

void TJCalendar::setDate(const QDate &date)
{
    if (!date.isValid())
        return;
    // The widget may hold the date to its minimum and maximum, so the page is taken from
    // selectedDate() and not from the argument.
    setSelectedDate(date);
    setCurrentPage(selectedDate().year(), selectedDate().month());
    // If selectionChanged has already led to considerChange, this second call finds nothing new
    // and stays silent.
    considerChange();
}

void TJCalendar::SetYear(int year)
{
    const QDate d = selectedDate();
    if (year < 1 || year == d.year())
        return;
    // Switched off before setDate, because a Changed handler runs inside that call and should see
    // the new state.
    m_useCurrentDate = false;
    setDate(clampedDate(year, d.month(), d.day()));
}

void TJCalendar::SetMonth(int month)
{
    const QDate d = selectedDate();
    if (month < 1 || month > 12 || month == d.month())
        return;
    m_useCurrentDate = false;
    setDate(clampedDate(d.year(), month, d.day()));
}

void TJCalendar::SetDay(int day)
{
    const QDate d = selectedDate();
    // Checked against the length of the month on show and refused when beyond it, not clamped as
    // SetYear and SetMonth do: 31 in April leaves the date alone.
    if (day < 1 || day > d.daysInMonth() || day == d.day())
        return;
    m_useCurrentDate = false;
    setDate(QDate(d.year(), d.month(), day));
}

// Takes today's date once, at the moment of the call; nothing in this class follows the clock
// afterwards.
void TJCalendar::SetUseCurrentDate(bool on)
{
    m_useCurrentDate = on;
    if (on)
        setDate(DateTimeToQDate(Date()));
}

void TJCalendar::ShiftMonths(int n)
{
    if (n == 0)
        return;
    m_useCurrentDate = false;
    setDate(selectedDate().addMonths(n));
}

void TJCalendar::ShiftYears(int n)
{
    // addYears alone would keep the 29th when it lands in a leap year. With this step 29 February
    // 2024 plus 4 years is 28 February 2028.
    QDate d = selectedDate();
    // 29 February becomes 28 February first, whatever year it lands in.
    if (d.month() == 2 && d.day() == 29)
        d = QDate(d.year(), 2, 28);
    m_useCurrentDate = false;
    setDate(d.addYears(n));
}

void TJCalendar::SetStartOfWeek(TDayOfWeekName day)
{
    m_startOfWeek = day;
    setFirstDayOfWeek(qtDay(day));
    applyWeekdayFormats();
}

// Takes a sum of DayBit values: Saturday and Sunday are 64 | 1 = 65. The set is used twice, by the
// formats for the day names and by paintCell for the cells, so a change has to refresh the formats
// too.
void TJCalendar::SetWeekends(TDaysOfWeek days)
{
    m_weekends = days;
    applyWeekdayFormats();
}

void TJCalendar::SetWeekendColor(const QColor &c)
{
    m_weekendColor = c;
    applyWeekdayFormats();
}

void TJCalendar::SetTrailingTextColor(const QColor &c)
{
    m_trailingColor = c;
    update();
}

void TJCalendar::applyWeekdayFormats()
{
    for (int d = Qt::Monday; d <= Qt::Sunday; ++d) {
        QTextCharFormat f;
        // Both branches set a colour, so a day taken out of the weekends loses the weekend colour
        // it had before.
        if (m_weekends & DayBit(dayName(d)))
            f.setForeground(m_weekendColor);
        else
            f.setForeground(palette().color(QPalette::Text));
        setWeekdayTextFormat(Qt::DayOfWeek(d), f);
    }
    update();
}

void TJCalendar::SetShowWeekNo(bool on)
{
    m_showWeekNo = on;
    // weekColumnShown() reads this format back. With the week column on, the days start at column
    // 1 instead of 0, which CellDate and dateAt take into account.
    setVerticalHeaderFormat(on ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
}

// An existing range is kept. Only its painting changes, since paintCell fills cells with the
// highlight just while this flag is on.
void TJCalendar::SetRangeSelect(bool on)
{
    m_rangeSelect = on;
    update();
    if (m_view)
        m_view->viewport()->update();
}

void TJCalendar::ClearRange()
{
    if (!m_hasRange)
        return;
    // Only the flag falls. The two range dates keep their last values, so RangeStart and RangeEnd
    // are to be read together with HasRange.
    m_hasRange = false;
    if (m_view)
        m_view->viewport()->update();
}

// Emits nothing itself: during a drag it runs for many mouse moves, and considerChange tells the
// result on release. A range of one day counts as no range and clears the old one.
void TJCalendar::SetRange(const QDate &first, const QDate &last)
{
    if (!first.isValid() || !last.isValid() || first == last) {
        ClearRange();
        return;
    }
    m_rangeStart = std::min(first, last);
    m_rangeEnd = std::max(first, last);
    m_hasRange = true;
    if (m_view)
        m_view->viewport()->update();
}

void TJCalendar::considerChange()
{
    if (selectedDate() == m_toldDate && m_rangeStart == m_toldStart && m_rangeEnd == m_toldEnd)
        return;
    // Recorded before the signal goes out, so a handler that sets another date is compared with
    // the new state and does not get the same change told again.
    m_toldDate = selectedDate();
    m_toldStart = m_rangeStart;
    m_toldEnd = m_rangeEnd;
    emit Changed();
}

// Fills date only when it returns true. Row 0 holds the day names and is refused.
bool TJCalendar::CellDate(int row, int column, TDateTime &date) const
{
    const QAbstractItemModel *model = m_view ? m_view->model() : nullptr;
    // Starting the search behind the week column also keeps a week number 1 from being taken for
    // the first of the month.
    const int firstDayColumn = weekColumnShown() ? 1 : 0;
    if (!model || row < 1 || row >= model->rowCount() || column < firstDayColumn || column >= model->columnCount())
        return false;
    // The 1st of the shown month stands in the first or second week row;
    // every other cell counts from it.
    for (int r = 1; r <= 2; ++r)
        for (int c = firstDayColumn; c < model->columnCount(); ++c)
            if (model->data(model->index(r, c), Qt::DisplayRole).toInt() == 1) {
                const QDate first(yearShown(), monthShown(), 1);
                // With the 1st found in row 1, column 3, the cell in row 2, column 1 is 7 - 2 = 5
                // days later, the 6th. Row 1, column 1 gives -2, two days before the 1st, in the
                // previous month.
                date = QDateToDateTime(first.addDays((row - r) * 7 + (column - c)));
                return true;
            }
    return false;
}

// Expects a position in the viewport's coordinates. Over the week column it returns the first day
// of that row and sets the flag; over the day names or outside the cells it returns an invalid
// date.
QDate TJCalendar::dateAt(const QPoint &pos, bool *weekColumn) const
{
    if (weekColumn)
        *weekColumn = false;
    const QModelIndex index = m_view ? m_view->indexAt(pos) : QModelIndex();
    if (!index.isValid())
        return {};
    const bool week = weekColumnShown() && index.column() == 0;
    if (weekColumn)
        *weekColumn = week;
    TDateTime d = 0;
    return CellDate(index.row(), week ? 1 : index.column(), d) ? DateTimeToQDate(d) : QDate();
}

void TJCalendar::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    const bool trailing = date.month() != monthShown() || date.year() != yearShown();
    // Days of neighbouring months are left out, so a week that runs over the end of the month is
    // highlighted only up to the last day of the shown month.
    const bool inRange = m_hasRange && !trailing && date >= m_rangeStart && date <= m_rangeEnd;
    const bool current = date == selectedDate();
    QColor back = palette().color(QPalette::Base);
    QColor text = palette().color(QPalette::Text);
    // The weekend colour goes before the trailing one: with Sunday as a weekend, a Sunday of the
    // next month is still drawn in it.
    if (m_weekends & DayBit(dayName(date.dayOfWeek())))
        text = m_weekendColor;
    else if (trailing)
        text = m_trailingColor;
    // The highlight replaces both colours chosen above, for weekends too.
    if ((inRange || current) && m_rangeSelect) {
        back = palette().color(QPalette::Highlight);
        text = palette().color(QPalette::HighlightedText);
    }
    // The painter is lent by the view, so its pen is put back afterwards.
    painter->save();
    painter->fillRect(rect, back);
    painter->setPen(text);
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    if (current && m_view && m_view->hasFocus()) {
        painter->setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
        // drawRect with a pen one pixel wide covers one pixel more than the rectangle's width and
        // height; -2 on the right and bottom therefore leaves the same one-pixel margin as 1 on
        // the left and top.
        painter->drawRect(rect.adjusted(1, 1, -2, -2));
    }
    painter->restore();
}

// Returning true ends the event here and the grid never sees it; break passes it on to
// QCalendarWidget, which does the ordinary choosing of days.
bool TJCalendar::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_view || (watched != m_view && watched != m_view->viewport()))
        return QCalendarWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        emit GetFocus();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A swallowed press leaves m_dragging off, and the grid gets no chance to choose a day.
        if (m_readOnly)
            return true;
        if (mouse->button() != Qt::LeftButton)
            break;
        bool week = false;
        const QDate d = dateAt(mouse->position().toPoint(), &week);
        if (!d.isValid())
            break;
        if (week) {
            // The whole week; the date becomes its first day.
            m_dragging = false;
            // The date is set before the range, so Changed can come twice for one click: once from
            // setDate for the date, then from considerChange below for the range.
            setDate(d);
            if (m_rangeSelect)
                SetRange(d, d.addDays(6));
            considerChange();
            return true;
        }
        // Only the anchor is noted; the press goes on to the grid. A range appears once a move
        // reaches another day.
        m_anchor = d;
        m_dragging = true;
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_readOnly)
            return true;
        if (m_dragging && m_rangeSelect && (mouse->buttons() & Qt::LeftButton)) {
            const QDate d = dateAt(mouse->position().toPoint());
            // Outside the anchor's month or off the cells the last range stays as it was. Back on
            // the anchor, SetRange gets the same day twice and clears it.
            if (d.isValid() && d.month() == m_anchor.month())
                SetRange(m_anchor, d);
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_readOnly)
            return true;
        if (mouse->button() != Qt::LeftButton)
            break;
        bool week = false;
        const QDate d = dateAt(mouse->position().toPoint(), &week);
        // A release over the week column is kept from the grid, to match the press that was
        // handled here.
        if (week)
            return true;
        if (m_dragging) {
            m_dragging = false;
            // One cell, or a day of another month, is no range.
            if (!d.isValid() || d == m_anchor || d.month() != m_anchor.month())
                ClearRange();
        }
        // Tells the finished range. A date the grid sets from this release arrives later through
        // selectionChanged.
        considerChange();
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Key combinations are left to Qt, so T, plus and minus work here only without these
        // modifiers.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
            break;
        // Tab, Backtab and Escape still pass in read-only mode, so the focus can move on and a
        // popup can be closed.
        if (m_readOnly && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Escape)
            return true;
        if (key->key() == Qt::Key_T) {
            setDate(DateTimeToQDate(Date()));
            return true;
        }
        if (key->key() == Qt::Key_Minus || key->key() == Qt::Key_Plus) {
            // Goes through setDate and therefore turns the page at the end of a month: plus on 31
            // May shows June with the 1st chosen.
            setDate(selectedDate().addDays(key->key() == Qt::Key_Minus ? -1 : 1));
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QCalendarWidget::eventFilter(watched, event);
}

// ------------------------------------------------------------ TJPopupCalendar

TJPopupCalendar::TJPopupCalendar(QWidget *parent) : TJCalendar(parent)
{
    SetShowWeekNo(true);
    // These two buttons belong to QCalendarWidget and are only looked up; either pointer may be
    // null.
    PrevMonthButton = findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth"));
    NextMonthButton = findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth"));
    if (PrevMonthButton)
        PrevMonthButton->setToolTip(QStringLiteral("Poprzedni miesiąc"));
    if (NextMonthButton)
        NextMonthButton->setToolTip(QStringLiteral("Następny miesiąc"));
    auto makeYearButton = [this](const QString &hint, const QString &arrows) {
        auto *b = new QToolButton(this);
        b->setToolTip(hint);
        b->setText(arrows);
        b->setAutoRaise(true);
        b->setAutoRepeat(true);
        // Without a focus policy a click leaves the keyboard with the grid, so the Page keys go on
        // working.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    PrevYearButton = makeYearButton(QStringLiteral("Poprzedni rok"), QStringLiteral("«"));
    NextYearButton = makeYearButton(QStringLiteral("Następny rok"), QStringLiteral("»"));
    PrevYearButton->setObjectName(QStringLiteral("PrevYearButton"));
    NextYearButton->setObjectName(QStringLiteral("NextYearButton"));
    connect(PrevYearButton, &QToolButton::clicked, this, [this] { PrevYear(); });
    connect(NextYearButton, &QToolButton::clicked, this, [this] { NextYear(); });
    // The title: the month and the year as labels with menus of their own,
    // in place of the calendar's month button and year box.
    MonthLabel = new QLabel(this);
    MonthLabel->setObjectName(QStringLiteral("FTitleMonthLabel"));
    YearLabel = new QLabel(this);
    YearLabel->setObjectName(QStringLiteral("YearLabel"));
    // A blank between the month and the year.
    YearLabel->setContentsMargins(YearLabel->fontMetrics().horizontalAdvance(u' '), 0, 0, 0);
    for (QLabel *l : {MonthLabel, YearLabel}) {
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        // QLabel has no clicked signal, so the filter below turns mouse releases into clicks.
        l->installEventFilter(this);
    }
    MonthMenu = new QMenu(this);
    MonthMenu->setObjectName(QStringLiteral("MonthMenu"));
    for (int m = 1; m <= 12; ++m) {
        // The standalone form is the month's name by itself, which in Polish differs from the one
        // used inside a date.
        QAction *a = MonthMenu->addAction(locale().standaloneMonthName(m, QLocale::LongFormat));
        a->setData(m);
        connect(a, &QAction::triggered, this, [this, m] { SetMonth(m); });
    }
    YearMenu = new QMenu(this);
    YearMenu->setObjectName(QStringLiteral("YearMenu"));
    m_monthClick = new QTimer(this);
    m_monthClick->setSingleShot(true);
    // Waiting for the system's double-click time is what lets a single click be told from the
    // first half of a double click.
    m_monthClick->setInterval(QApplication::doubleClickInterval());
    connect(m_monthClick, &QTimer::timeout, this, [this] { dropMenu(MonthMenu, MonthLabel); });
    if (QWidget *bar = findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"))) {
        if (auto *row = qobject_cast<QBoxLayout *>(bar->layout())) {
            auto *monthButton = findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
            auto *yearButton = findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"));
            // The position is taken before PrevYearButton goes in at index 0, which would shift it
            // by one. Without a month button the labels go to 1 and 2.
            const int at = monthButton ? row->indexOf(monthButton) : -1;
            row->insertWidget(at < 0 ? 1 : at, MonthLabel);
            row->insertWidget(at < 0 ? 2 : at + 1, YearLabel);
            for (QToolButton *b : {monthButton, yearButton})
                if (b) {
                    // Hidden, not deleted: QCalendarWidget owns these buttons and goes on using
                    // them.
                    b->hide();
                    b->setEnabled(false);
                }
            row->insertWidget(0, PrevYearButton);
            row->addWidget(NextYearButton);
        }
    }
    connect(this, &QCalendarWidget::currentPageChanged, this, &TJPopupCalendar::updateTitle);
    // The page on show was set before the connection existed, so the title is filled once by hand.
    updateTitle();
    TodayLabel = new QLabel(QStringLiteral("  Dzisiaj "), this);
    TodayLabel->setObjectName(QStringLiteral("TodayLabel"));
    QPalette blue = TodayLabel->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    TodayLabel->setPalette(blue);
    TodayLabel->setCursor(Qt::PointingHandCursor);
    TodayLabel->installEventFilter(this);
    if (auto *column = qobject_cast<QBoxLayout *>(layout()))
        column->addWidget(TodayLabel);
}

void TJPopupCalendar::SetValueText(const QString &text)
{
    QString t = text;
    // Used only for the test for an empty edit: with a dot as separator, "  .  .    " becomes
    // blanks and counts as empty. The parser below gets the text with its separators.
    t.remove(FormatSettings().DateSeparator);
    TDateTime d = 0;
    if (!t.trimmed().isEmpty() && TryStrToDate(text.trimmed(), d))
        SetCalendarDate(d);
    else
        SetCalendarDate(Date());
}

void TJPopupCalendar::updateTitle()
{
    MonthLabel->setText(locale().standaloneMonthName(monthShown(), QLocale::LongFormat));
    YearLabel->setText(QString::number(yearShown()));
}

void TJPopupCalendar::fillYearMenu()
{
    // Built anew at each opening, since the years depend on the page: 2024 gives 2016 to 2034.
    // clear() deletes the menu's own old actions and their connections with them.
    YearMenu->clear();
    const int shown = yearShown();
    for (int y = shown - 8; y <= shown + 10; ++y) {
        QAction *a = YearMenu->addAction(QStringLiteral("%1 r.").arg(y));
        a->setData(y);
        a->setCheckable(true);
        a->setChecked(y == shown);
        connect(a, &QAction::triggered, this, [this, y] { SetYear(y); });
    }
}

void TJPopupCalendar::dropMenu(QMenu *menu, QLabel *under)
{
    if (menu == YearMenu)
        fillYearMenu();
    // popup() returns at once; the choice comes later through the action's triggered signal.
    menu->popup(under->mapToGlobal(QPoint(0, under->height())));
}

void TJPopupCalendar::chooseToday()
{
    const QDate today = DateTimeToQDate(Date());
    // The date goes in before clicked is emitted, so a listener that reads the calendar finds
    // today there. clicked is sent even if today was chosen already and Changed stays silent.
    SetCalendarDate(Date());
    // A date edit's drop-down closes on a clicked day, taking it.
    emit clicked(today);
}

bool TJPopupCalendar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TodayLabel && event->type() == QEvent::MouseButtonRelease) {
        chooseToday();
        return true;
    }
    if ((watched == MonthLabel || watched == YearLabel)
        && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)) {
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return true;
        if (watched == YearLabel) {
            if (event->type() == QEvent::MouseButtonRelease)
                dropMenu(YearMenu, YearLabel);
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // A double click arrives as release, double click, release. The first release starts
            // the timer, this step stops it before the menu drops, and the flag makes the last
            // release do nothing.
            m_monthClick->stop();
            m_releaseOfDouble = true;
            chooseToday();
        } else if (m_releaseOfDouble) {
            m_releaseOfDouble = false;
        } else if (!m_monthClick->isActive()) {
            m_monthClick->start();
        }
        return true;
    }
    // Looked at before the base class, whose filter passes keys with Ctrl straight on to Qt.
    if (watched == DaysView() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (key->key() == Qt::Key_PageUp) {
            ctrl ? PrevYear() : PrevMonth();
            return true;
        }
        if (key->key() == Qt::Key_PageDown) {
            ctrl ? NextYear() : NextMonth();
            return true;
        }
    }
    return TJCalendar::eventFilter(watched, event);
}

void InstallPopupCalendar(QDateTimeEdit *edit)
{
    // Has to come first: Qt accepts a calendar widget only while the popup is switched on. The
    // edit does not take ownership by itself, so it is given as the parent.
    edit->setCalendarPopup(true);
    edit->setCalendarWidget(new TJPopupCalendar(edit));
}
