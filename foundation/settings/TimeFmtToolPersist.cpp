/*
 * Turns a duration stored in days, hours, minutes or seconds into text and back, through five unit
 * objects that run from second (0) to week (4). The display mode or the custom text decides which
 * units are shown and with what masks. FormatValue has SplitValue spread the value over the units
 * and joins their texts from the largest down; ParseText fills the same unit values from typed
 * text and CombineUnits adds them up. Because both directions share those values, each clears them
 * first. Days and weeks are working ones, sized by HoursPerDay and DaysPerWeek.
 */
#include "settings/TimeFmtToolPersist.h"

#include "dates/Durations.h"
#include "text/NumberText.h"
#include "core/Conversions.h"
#include "core/FormatFloat.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// The three tables are indexed by unit number, second to week, and must keep the same order.
const char16_t *const UnitLetters = u"smhdw";
const char16_t *const ShortNames[] = {u"s", u"m", u"h", u"d", u"t"};
const char16_t *const LongNames[] = {u" sec", u" min", u" godz", u" dn", u" ty"};

// Half away from zero, exactly: A x B / C.
int64_t mulDivRound(int64_t a, int64_t b, int64_t c)
{
    // The product is formed in 128 bits because it can exceed 64. C must be positive. With B = 1
    // and C = 2, A = 5 gives (5 + 1) / 2 = 3 and A = -5 gives -3.
    const __int128 p = static_cast<__int128>(a) * b;
    const __int128 half = c / 2;
    return int64_t(p >= 0 ? (p + half) / c : -((-p + half) / c));
}

Currency fraction(int64_t part, int64_t whole)
{
    // A zero whole gives zero instead of a division by zero.
    return whole ? Currency::FromDouble(double(part) / double(whole)) : Currency();
}

}   // namespace

// ---------------------------------------------------------------- TTimeSecCalc

TTimeSecCalc::TTimeSecCalc(int index, QObject *parent) : TPersistent(parent), m_index(index) { rebuildMask(); }

QChar TTimeSecCalc::UnitLetter() const { return QChar(UnitLetters[m_index]); }

void TTimeSecCalc::Assign(const TPersistent *source)
{
    const auto *s = qobject_cast<const TTimeSecCalc *>(source);
    if (!s) {
        TPersistent::Assign(source);
        return;
    }
    // The index is copied too, so rebuildMask uses the source's letter and names. The calculated
    // values and the enabled flag are not copied.
    m_index = s->m_index;
    m_shown = s->m_shown;
    m_fmtPre = s->m_fmtPre;
    m_fmtValue = s->m_fmtValue;
    m_fmtUnits = s->m_fmtUnits;
    m_fmtEmptyInfo = s->m_fmtEmptyInfo;
    m_fmtLongUnits = s->m_fmtLongUnits;
    m_fmtNeedFrac = s->m_fmtNeedFrac;
    rebuildMask();
}

// Each setter rebuilds the mask only on a real change. The owner's format text is not touched; it
// follows at the owner's next UpdateFormatText.
#define TIMESECCALC_SETTER(Name, member, Type)                                                                         \
    void TTimeSecCalc::Set##Name(Type v)                                                                               \
    {                                                                                                                  \
        if (member == v)                                                                                               \
            return;                                                                                                    \
        member = v;                                                                                                    \
        rebuildMask();                                                                                                 \
    }
TIMESECCALC_SETTER(FmtPre, m_fmtPre, const QString &)
TIMESECCALC_SETTER(FmtValue, m_fmtValue, const QString &)
TIMESECCALC_SETTER(FmtUnits, m_fmtUnits, const QString &)
TIMESECCALC_SETTER(FmtEmptyInfo, m_fmtEmptyInfo, const QString &)
TIMESECCALC_SETTER(FmtLongUnits, m_fmtLongUnits, bool)
TIMESECCALC_SETTER(FmtNeedFrac, m_fmtNeedFrac, bool)
#undef TIMESECCALC_SETTER

void TTimeSecCalc::Configure(const QString &pre, const QString &value, const QString &units, const QString &emptyInfo)
{
    // Set together to rebuild the mask once. The long-unit and fraction flags keep their values
    // here, so applyCustomFormatText sets them after this call.
    m_fmtPre = pre;
    m_fmtValue = value;
    m_fmtUnits = units;
    m_fmtEmptyInfo = emptyInfo;
    rebuildMask();
}

// Builds the FormatFloat mask from the quoted prefix, the digits and the quoted unit. An hour with
// value "h" and no unit text gives 0"h ", and with value "hh" and unit ":" it gives 00":".
void TTimeSecCalc::rebuildMask()
{
    QString mask;
    if (!m_fmtPre.isEmpty())
        mask += QLatin1Char('"') + m_fmtPre + QLatin1Char('"');
    QString value = m_fmtValue;
    const QChar letter = UnitLetter();
    // The unit's letter stands for a digit in either case: "ss.#" of the seconds becomes "00.#".
    value.replace(letter, QLatin1Char('0')).replace(letter.toUpper(), QLatin1Char('0'));
    mask += value;
    QString units = m_fmtUnits;
    if (units.isEmpty())
        units = QString::fromUtf16(m_fmtLongUnits ? LongNames[m_index] : ShortNames[m_index]);
    // A single "_" asks for no unit text, since an empty one already means the default name.
    if (units == u"_") {
        units.clear();
    } else {
        const QChar last = units.back();
        // A blank parts the unit from the next number unless the text already ends in a separator.
        // The decimal separator is read now, so a later change of it counts only after another
        // rebuild.
        if (last != u' ' && last != u',' && last != u'.' && last != u':' && last != FormatSettings().DecimalSeparator)
            units += QLatin1Char(' ');
    }
    if (!units.isEmpty())
        mask += QLatin1Char('"') + units + QLatin1Char('"');
    // Without an empty info the mask gets three sections, for positive, negative and zero, and the
    // zero section prints nothing. Any empty info leaves one section, so a zero is shown as a
    // digit.
    m_displayFormat = m_fmtEmptyInfo.isEmpty() ? mask + QStringLiteral(";-") + mask + QStringLiteral(";\"\"") : mask;
}

QString TTimeSecCalc::Text() const { return Visible() ? FormatFloat(m_displayFormat, Value) : QString(); }

// ---------------------------------------------------------------- TTimeFmtToolPersist

TTimeFmtToolPersist::TTimeFmtToolPersist(TPersistent *owner) : m_owner(owner)
{
    for (int i = 0; i < int(m_units.size()); ++i)
        m_units[size_t(i)] = new TTimeSecCalc(i, this);
    UpdateFormatText();
}

TTimeFmtToolPersist::~TTimeFmtToolPersist() = default;   // the units are Qt children

void TTimeFmtToolPersist::Assign(const TPersistent *source)
{
    const auto *s = qobject_cast<const TTimeFmtToolPersist *>(source);
    if (!s) {
        TPersistent::Assign(source);
        return;
    }
    // Fields are copied directly, not through the setters, so the custom text is not parsed again;
    // its result arrives with the unit items and the units below. The last combined value stays
    // this object's own.
    m_store = s->m_store;
    m_default = s->m_default;
    m_roundTo = s->m_roundTo;
    m_zeroText = s->m_zeroText;
    m_intervalWeeks = s->m_intervalWeeks;
    m_intervalDays = s->m_intervalDays;
    m_customFormatText = s->m_customFormatText;
    m_customUnitItems = s->m_customUnitItems;
    m_hoursPerWorkDay = s->m_hoursPerWorkDay;
    m_daysPerWorkWeek = s->m_daysPerWorkWeek;
    m_displayMode = s->m_displayMode;
    m_editMode = s->m_editMode;
    for (size_t i = 0; i < m_units.size(); ++i)
        m_units[i]->Assign(s->m_units[i]);
    updateEnabled();
    UpdateFormatText();
}

void TTimeFmtToolPersist::assignUnit(int index, const TTimeSecCalc *source)
{
    // A null source leaves the unit as it is; the flags and the format text are refreshed all the
    // same.
    if (source)
        Unit(index)->Assign(source);
    updateEnabled();
    UpdateFormatText();
}

void TTimeFmtToolPersist::SetTimeUnitsStore(TTimeUnitsStore v)
{
    m_store = v;
    UpdateFormatText();
}

void TTimeFmtToolPersist::SetZeroText(const QString &v)
{
    m_zeroText = v;
    UpdateFormatText();
}

void TTimeFmtToolPersist::SetUseIntervalWeeks(bool v)
{
    m_intervalWeeks = v;
    UpdateFormatText();
}

void TTimeFmtToolPersist::SetUseIntervalDays(bool v)
{
    m_intervalDays = v;
    UpdateFormatText();
}

void TTimeFmtToolPersist::SetDefaultHoursPerWorkDay(int v)
{
    m_hoursPerWorkDay = v;
    UpdateFormatText();
}

void TTimeFmtToolPersist::SetDefaultDaysPerWorkWeek(int v)
{
    m_daysPerWorkWeek = v;
    UpdateFormatText();
}

void TTimeFmtToolPersist::SetCustomFormatText(const QString &v)
{
    if (m_customFormatText == v)
        return;
    m_customFormatText = v;
    // In another mode the text is only kept; it is parsed when SetDisplayFormatMode switches to
    // dftCustom.
    if (m_displayMode == dftCustom)
        applyCustomFormatText();
    UpdateFormatText();
}

void TTimeFmtToolPersist::SetDisplayFormatMode(TDisplayFormatTimeMode v)
{
    m_displayMode = v;
    applyDisplayMode();
    UpdateFormatText();
}

namespace {

// One unit item of a custom format text: the quoted text before the
// unquoted part, the unquoted part and the quoted text after it; the first
// unit letter and whether a "." stand outside the quotes.
struct UnitItem {
    QString pre, value, units, emptyInfo;
    int unit = -1;
    bool longUnits = false, needFrac = false;

    explicit UnitItem(QString item)
    {
        // The marks are taken out before the scan so that they do not end up in the value or the
        // units. With both present, "/1" wins.
        for (const char *mark : {"/0", "/1"}) {
            if (item.contains(QLatin1StringView(mark))) {
                emptyInfo = QString(QLatin1Char(mark[1]));
                item.remove(QLatin1StringView(mark));
            }
        }
        bool quoted = false, seenValue = false;
        for (const QChar c : item) {
            if (c == u'"') {
                quoted = !quoted;
                continue;
            }
            if (quoted) {
                (seenValue ? units : pre) += c;
                continue;
            }
            // Blanks do not start the value, so quoted text after leading blanks still counts as
            // the text before it.
            if (c != u' ')
                seenValue = true;
            value += c;
            if (c == u'.')
                needFrac = true;
            if (unit < 0) {
                switch (c.toUpper().unicode()) {
                case 'W': unit = TTimeSecCalc::Week; break;
                case 'D': unit = TTimeSecCalc::Day; break;
                case 'H': unit = TTimeSecCalc::Hour; break;
                case 'M': unit = TTimeSecCalc::Minute; break;
                case 'S': unit = TTimeSecCalc::Second; break;
                default: break;
                }
                // The case of the first unit letter picks the default name: "H" alone shows "
                // godz", "h" shows "h".
                if (unit >= 0)
                    longUnits = c.isUpper();
            }
        }
        value = value.trimmed();
    }
};

}   // namespace

// Parses the custom text into the store, the interval flags, the zero text and the shown units.
// For example, hh":"/0 shows hours with value "hh", unit ":" and empty info "0". Callers run
// UpdateFormatText afterwards.
void TTimeFmtToolPersist::applyCustomFormatText()
{
    bool intervalDays = false, intervalWeeks = false, zeroTaken = false;
    m_customUnitItems.clear();
    for (TTimeSecCalc *u : m_units)
        u->SetShown(false);
    // The split comes before any look at quotes, so a ";" ends an item even inside quoted text.
    const QStringList items = m_customFormatText.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &raw : items) {
        const QString item = raw.trimmed();
        if (item.isEmpty())
            continue;
        static const std::pair<const char *, TTimeUnitsStore> stores[] = {
            {"TS", tusSecond}, {"TM", tusMinute}, {"TH", tusHour}, {"TD", tusDay}};
        bool isStore = false;
        // The code is searched for within the item, so "#TH", as UpdateFormatText writes it,
        // matches "TH".
        for (const auto &[code, store] : stores) {
            if (item.contains(QLatin1StringView(code))) {
                m_store = store;
                isStore = true;
                break;
            }
        }
        if (isStore)
            continue;
        if (item == u"#pd") {
            intervalDays = true;
        } else if (item == u"#pw") {
            intervalWeeks = true;
        } else if (!zeroTaken && item.startsWith(QLatin1Char('"'))) {
            // The first item that begins with a quote is the zero text. A unit item with quoted
            // text in front is therefore read as a unit only after a zero text has been taken.
            zeroTaken = true;
            const qsizetype close = item.indexOf(QLatin1Char('"'), 1);
            // Without a closing quote the rest of the item is the zero text.
            m_zeroText = close < 0 ? item.mid(1) : item.mid(1, close - 1);
        } else {
            const UnitItem u(item);
            if (u.unit < 0)
                continue;   // no unit letter: ignored
            TTimeSecCalc *calc = Unit(u.unit);
            calc->Configure(u.pre, u.value, u.units, u.emptyInfo);
            calc->SetFmtLongUnits(u.longUnits);
            calc->SetFmtNeedFrac(u.needFrac);
            calc->SetShown(true);
            // The item is kept as typed, because UpdateFormatText repeats these items in custom
            // mode.
            m_customUnitItems << item;
        }
    }
    // The interval flags go off when their items are absent, whereas the store and the zero text
    // keep their former values.
    m_intervalDays = intervalDays;
    m_intervalWeeks = intervalWeeks;
    updateEnabled();
}

void TTimeFmtToolPersist::applyDisplayMode()
{
    if (m_displayMode == dftCustom) {
        applyCustomFormatText();
        return;
    }
    // In this mode the units stay as they were set one by one.
    if (m_displayMode == dftSettings)
        return;
    for (TTimeSecCalc *u : m_units)
        u->SetShown(false);
    auto show = [&](int unit, const QString &value, const QString &units) {
        TTimeSecCalc *calc = Unit(unit);
        // The empty info "0" keeps zero units on display, so five hours sharp still shows its "00"
        // minutes.
        calc->Configure(QString(), value, units, QStringLiteral("0"));
        calc->SetShown(true);
    };
    const QString sep = QString(FormatSettings().DecimalSeparator);
    const QString blank = QStringLiteral(" ");
    const QString colon = QStringLiteral(":");
    switch (m_displayMode) {
    case dftPointDH:
        show(TTimeSecCalc::Day, QStringLiteral("0"), sep);
        show(TTimeSecCalc::Hour, QStringLiteral("0"), blank);
        break;
    case dftPointHM:
        show(TTimeSecCalc::Hour, QStringLiteral("0"), sep);
        show(TTimeSecCalc::Minute, QStringLiteral("00"), blank);
        break;
    // In the mode with days and seconds, 1 day, 2 hours, 3 minutes and 4 seconds reads "1d
    // 02:03:04".
    default: {   // the four time modes
        const bool withDays = m_displayMode == dftTime_dhms || m_displayMode == dftTime_dhm;
        const bool withSeconds = m_displayMode == dftTime_dhms || m_displayMode == dftTime_hms;
        if (withDays)
            show(TTimeSecCalc::Day, QStringLiteral("d"), QStringLiteral("d"));
        show(TTimeSecCalc::Hour, QStringLiteral("hh"), colon);
        show(TTimeSecCalc::Minute, QStringLiteral("mm"), colon);
        if (withSeconds)
            show(TTimeSecCalc::Second, QStringLiteral("ss.#"), QStringLiteral("_"));
        break;
    }
    }
    updateEnabled();
}

// Enables every unit from the lowest shown to the highest shown, including hidden ones between
// them: with days and minutes shown, hours are enabled too. With none shown, all are disabled.
void TTimeFmtToolPersist::updateEnabled()
{
    int lowest = -1, highest = -1;
    for (int i = 0; i < int(m_units.size()); ++i) {
        if (Unit(i)->Shown()) {
            if (lowest < 0)
                lowest = i;
            highest = i;
        }
    }
    for (int i = 0; i < int(m_units.size()); ++i)
        Unit(i)->SetEnabled(lowest >= 0 && i >= lowest && i <= highest);
}

void TTimeFmtToolPersist::UpdateFormatText()
{
    // Indexed by m_store, so the order must follow the values of TTimeUnitsStore.
    static const char *const storeCodes[] = {"#TD", "#TH", "#TM", "#TS"};
    QStringList items{QString::fromLatin1(storeCodes[m_store])};
    if (m_intervalDays)
        items << QStringLiteral("#pd");
    if (m_intervalWeeks)
        items << QStringLiteral("#pw");
    switch (m_displayMode) {
    case dftCustom: items << m_customUnitItems; break;
    case dftPointDH: items << QStringLiteral("[d|h]"); break;
    case dftPointHM: items << QStringLiteral("[h|m]"); break;
    default:
        // Largest unit first, as in the displayed text. With minutes as the store and hours,
        // minutes and seconds shown by the time mode, the result is #TM;hh":"/0;mm":"/0;ss.#"_"/0.
        for (int i = int(m_units.size()) - 1; i >= 0; --i) {
            const TTimeSecCalc *u = Unit(i);
            if (!u->Visible())
                continue;
            QString item;
            if (!u->FmtPre().isEmpty())
                item += QLatin1Char('"') + u->FmtPre() + QLatin1Char('"');
            item += u->FmtValue();
            if (!u->FmtUnits().isEmpty())
                item += QLatin1Char('"') + u->FmtUnits() + QLatin1Char('"');
            if (!u->FmtEmptyInfo().isEmpty())
                item += QStringLiteral("/0");
            items << item;
        }
        break;
    }
    if (!m_zeroText.isEmpty())
        items << QLatin1Char('"') + m_zeroText + QLatin1Char('"');
    m_formatText = items.join(QLatin1Char(';'));
}

QString TTimeFmtToolPersist::EditChars() const
{
    switch (m_editMode) {
    case eftOnlyDigit: return QStringLiteral(" 0123456789");
    case eftPointDH:
    case eftPointHM: return QStringLiteral(".0123456789");
    default: return QStringLiteral("+,-0123456789adeghimnoszń");
    }
}

int64_t TTimeFmtToolPersist::secondsPerStoredUnit() const
{
    switch (m_store) {
    // A stored day is a working day: at 8 hours it is 28800 seconds. Zero hours make this 0, which
    // fromSeconds tests for.
    case tusDay: return int64_t(HoursPerDay()) * 3600;
    case tusHour: return 3600;
    case tusMinute: return 60;
    default: return 1;
    }
}

Currency TTimeFmtToolPersist::fromSeconds(int64_t seconds) const
{
    const int64_t perUnit = secondsPerStoredUnit();
    // Multiplying by Scale before dividing keeps the decimals: 5400 seconds stored in hours give
    // 1.5.
    return perUnit ? Currency::FromRaw(mulDivRound(seconds, Currency::Scale, perUnit)) : Currency();
}

int TTimeFmtToolPersist::unitOfStore(TTimeUnitsStore store) const
{
    switch (store) {
    case tusDay: return TTimeSecCalc::Day;
    case tusHour: return TTimeSecCalc::Hour;
    case tusMinute: return TTimeSecCalc::Minute;
    default: return TTimeSecCalc::Second;
    }
}

void TTimeFmtToolPersist::clearUnitValues()
{
    // A unit that the next step does not write would otherwise carry its old value into
    // CombineUnits or the displayed text.
    for (TTimeSecCalc *u : m_units) {
        u->Total = 0;
        u->Remainder = u->Full = u->Fraction = Currency();
        u->Value = 0;
    }
}

// Spreads a stored value over the units. At 8 hours a day and 5 days a week, 1.5 stored days are
// 43200 seconds: the totals are 720 minutes, 12 hours, 1 day and 0 weeks, and the remainders 4
// hours and 1 day.
void TTimeFmtToolPersist::SplitValue(Currency value)
{
    clearUnitValues();
    const int64_t hpd = HoursPerDay(), dpw = DaysPerWeek();
    // Both numbers are divisors below; with either at zero all unit values stay at zero.
    if (hpd == 0 || dpw == 0) {
        qWarning("Proszę sprawdzić domyślne ustawienia dla zmiennej HoursPerDay, poniewaz teraz wartość jest zerowa");
        return;
    }
    const int64_t seconds = mulDivRound(value.Raw(), secondsPerStoredUnit(), Currency::Scale);
    const int64_t totals[5] = {seconds, seconds / 60, seconds / 3600, seconds / (hpd * 3600),
                               seconds / (dpw * hpd * 3600)};
    // What is left of each unit once the next larger one is full; weeks have none above them.
    // Division truncates toward zero, so a negative value gives negative parts.
    const int64_t remainders[5] = {seconds % 60, totals[1] % 60, totals[2] % hpd, totals[3] % dpw, totals[4]};
    const int64_t parts[5] = {1, 60, 60, hpd, dpw};   // how many of the next smaller unit make one
    int lowest = -1, highest = -1;
    for (int i = 0; i < 5; ++i) {
        TTimeSecCalc *u = Unit(i);
        u->Total = totals[i];
        u->Remainder = Currency::FromInt(remainders[i]);
        // Only the next smaller unit counts: 4 hours left of an 8-hour day make 0.5 day, and odd
        // minutes are not included.
        u->Fraction = i == 0 ? Currency() : fraction(remainders[i - 1], parts[i]);
        u->Full = u->Remainder + u->Fraction;
        if (u->Shown()) {
            if (lowest < 0)
                lowest = i;
            highest = i;
        }
    }
    updateEnabled();
    if (lowest < 0)
        return;
    // The largest shown unit takes its whole total, so nothing above it is lost: 12 hours read as
    // 12 when hours are the largest, but as 1 day and 4 hours when 8-hour days are shown too.
    for (int i = lowest; i <= highest; ++i) {
        TTimeSecCalc *u = Unit(i);
        if (u->Visible())
            u->Value = double(i == highest || i == TTimeSecCalc::Week ? u->Total : remainders[i]);
    }
    // With no smaller unit to hold the rest, it is added as a fraction: 90 minutes with only hours
    // shown give 1.5. Minutes as the smallest unit get no such fraction.
    if (lowest >= TTimeSecCalc::Hour)
        Unit(lowest)->Value += Unit(lowest)->Fraction.ToDouble();
    // A half of the next unit is shown as ",5" of this one.
    for (int i : {TTimeSecCalc::Minute, TTimeSecCalc::Hour}) {
        // Minutes go before hours on purpose: in 1 hour, 30 minutes and 30 seconds the minutes may
        // become 30.5, and then no longer pass as the half hour.
        TTimeSecCalc *u = Unit(i), *below = Unit(i - 1);
        if (u->FmtNeedFrac() && below->Visible() && below->Value == 30) {
            u->Value += 0.5;
            below->Value = 0;
        }
    }
}

// Adds the unit values up in seconds and converts them to the stored unit. The units may hold
// fractions: 1.5 hours become 5400 seconds.
Currency TTimeFmtToolPersist::CombineUnits()
{
    const int64_t hpd = HoursPerDay(), dpw = DaysPerWeek();
    auto v = [&](int i) { return Unit(i)->Value; };
    int64_t seconds =
        std::llround((((v(TTimeSecCalc::Week) * dpw + v(TTimeSecCalc::Day)) * hpd + v(TTimeSecCalc::Hour)) * 60 +
                      v(TTimeSecCalc::Minute)) *
                         60 +
                     v(TTimeSecCalc::Second));
    // The split divides by both numbers, so it is skipped when either is zero.
    if (m_roundTo != trtNone && hpd != 0 && dpw != 0) {
        int64_t s = seconds % 60, m = seconds / 60 % 60, h = seconds / 3600 % hpd;
        const int64_t d = seconds / (hpd * 3600) % dpw, w = seconds / (dpw * hpd * 3600);
        // Rounding cuts off rather than rounding to the nearest: any setting drops the seconds,
        // the hour setting turns 2 hours 50 minutes into 2 hours, and the day setting drops the
        // hours as well.
        s = 0;
        if (m_roundTo == trtHour || m_roundTo == trtDay)
            m = 0;
        if (m_roundTo == trtDay)
            h = 0;
        seconds = (((w * dpw + d) * hpd + h) * 60 + m) * 60 + s;
    }
    const Currency value = fromSeconds(seconds);
    const bool changed = value != m_lastValue;
    // Stored before the notification, so code that runs in ValueChanged already finds the new
    // value here.
    m_lastValue = value;
    if (changed)
        ValueChanged();
    return value;
}

QString TTimeFmtToolPersist::FormatValue(bool forDisplay, Currency value)
{
    // The zero text is for display only; an edit field gets the number or the unit texts.
    if (forDisplay && value.Raw() == 0)
        return m_zeroText.isEmpty() ? QStringLiteral("0") : m_zeroText;
    // Returns before SplitValue, so the units keep the values of an earlier call.
    if (!forDisplay && m_editMode == eftOnlyDigit)
        return FloatToStr(value.ToDouble());
    SplitValue(value);
    if (!forDisplay && m_editMode == eftPointDH)
        return QStringLiteral("%1,%2")
            .arg(int64_t(Unit(TTimeSecCalc::Day)->Value))
            .arg(int64_t(Unit(TTimeSecCalc::Hour)->Value));
    // Minutes are padded to two digits: 2 hours 5 minutes give "2,05". The part after the comma is
    // a count of minutes, not a decimal fraction.
    if (!forDisplay && m_editMode == eftPointHM)
        return QStringLiteral("%1,%2")
            .arg(int64_t(Unit(TTimeSecCalc::Hour)->Value))
            .arg(int64_t(Unit(TTimeSecCalc::Minute)->Value), 2, 10, QLatin1Char('0'));
    QString text;
    for (int i = int(m_units.size()) - 1; i >= 0; --i)
        text += Unit(i)->Text();
    return text;
}

Currency TTimeFmtToolPersist::ParseText(const QString &text)
{
    clearUnitValues();
    const QString s = text.toUpper();
    const int defaultUnit = unitOfStore(m_default);
    switch (m_editMode) {
    case eftOnlyDigit: Unit(defaultUnit)->Value = StrToFloatAny(s.trimmed()); break;
    case eftPointDH:
    case eftPointHM: {
        static const QRegularExpression re(QStringLiteral("^(\\d+)[,.]?(\\d*)$"));
        const QRegularExpressionMatch m = re.match(s.trimmed());
        // Text that does not match, such as an empty or signed one, leaves all units at zero, so
        // the result is zero.
        if (!m.hasMatch())
            break;
        const bool dh = m_editMode == eftPointDH;
        Unit(dh ? TTimeSecCalc::Day : TTimeSecCalc::Hour)->Value = m.captured(1).toDouble();
        // The second part is taken as a whole number, so "2,5" means 2 hours 5 minutes, the same
        // as "2,05".
        if (!m.captured(2).isEmpty())
            Unit(dh ? TTimeSecCalc::Hour : TTimeSecCalc::Minute)->Value = m.captured(2).toDouble();
        break;
    }
    default: {
        // Free text: each number belongs to the unit letter behind it, in either case because the
        // text was put in upper case. No letter is read for weeks.
        static const QString runChars = QStringLiteral("+-,.0123456789");
        bool anyLetter = false;
        auto unit = [&](QChar letter, int index) {
            const qsizetype at = s.indexOf(letter);
            // Covers a letter that is absent and one at the very start, which has no number before
            // it.
            if (at <= 0)
                return false;
            bool found = false;
            const double v = NumberBefore(s, int(at), runChars, &found);
            if (!found)
                return false;
            Unit(index)->Value = v;
            anyLetter = true;
            return true;
        };
        unit(QLatin1Char('D'), TTimeSecCalc::Day);
        // "G" stands for hours only when the text has no "H".
        const bool hours = unit(s.contains(QLatin1Char('H')) ? QLatin1Char('H') : QLatin1Char('G'), TTimeSecCalc::Hour);
        const bool minutes = unit(QLatin1Char('M'), TTimeSecCalc::Minute);
        const bool seconds = unit(QLatin1Char('S'), TTimeSecCalc::Second);
        // A bare number is taken in the default unit, which is set apart from the stored one.
        if (!anyLetter) {
            Unit(defaultUnit)->Value = StrToFloatAny(s.trimmed());
            break;
        }
        bool found = false;
        // A number left at the end without a letter belongs to the unit below the last one given:
        // "2h 30" is 2 hours 30 minutes, "5m 20" is 5 minutes 20 seconds and "1d 4" is 1 day 4
        // hours.
        const double tail = NumberBefore(s, int(s.size()), runChars, &found);
        if (found && tail != 0) {
            const int target = minutes && !seconds ? TTimeSecCalc::Second
                : hours && !minutes && !seconds    ? TTimeSecCalc::Minute
                                                   : TTimeSecCalc::Hour;
            Unit(target)->Value = tail;
        }
        break;
    }
    }
    // Parsing thus applies the rounding and may call ValueChanged.
    return CombineUnits();
}
