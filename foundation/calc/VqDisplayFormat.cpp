/*
 * Turns numbers into text with a unit, and such text back into numbers, and does the same for
 * coordinates; it also formats durations and dates with month names. A collection of units is
 * filled from a static table for its kind; values are held in the base unit, converted by the
 * ratio of two factors and shown through a format prepared in each unit item. Base, output and
 * input units are kept both as names and as indexes, so the names can be resolved again when the
 * table changes. The calculator wraps one such collection and a duration tool made on first use,
 * and reports changes through Changed. The free functions at the end keep no state.
 */
#include "calc/VqDisplayFormat.h"

#include "dates/Durations.h"
#include "text/NumberText.h"
#include "calc/Rounding.h"
#include "text/TextRoutines.h"
#include "dates/JDateUtils.h"
#include "core/Conversions.h"
#include "core/FormatDateTime.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"

#include <algorithm>
#include <cmath>

namespace {

// factor tells how many of this unit make one of the table's first unit, so converting between two
// rows needs only their ratio. An empty format selects the default number section in
// rebuildFormat.
struct UnitRow {
    const char *name;
    double factor;
    const char *format = "";
};

// The unit tables, base unit first.
const std::vector<UnitRow> &unitTable(TMultiplyFormat kind)
{
    static const std::vector<UnitRow> none;
    static const std::vector<UnitRow> metr = {
        {"m", 1},     {"km", 0.001}, {"dm", 10},     {"cm", 100},   {"mm", 1000, " #,##0.#"},
        {"mim", 1e6}, {"nm", 1e9},   {"cal", 39.37}, {"in", 39.37}, {"ft", 3.2808}};
    static const std::vector<UnitRow> metr2 = {{"m2", 1},    {"ar", 0.01},   {"har", 0.0001}, {"km2", 0.000001},
                                               {"dm2", 100}, {"cm2", 10000}, {"mm2", 1000000}};
    static const std::vector<UnitRow> metr3 = {{"m3", 1},   {"km3", 1e-9},    {"dm3", 1000},
                                               {"l", 1000}, {"cm3", 1000000}, {"mm3", 1e9}};
    static const std::vector<UnitRow> weight = {{"kg", 1}, {"t", 0.001}, {"dag", 100}, {"g", 1000}, {"mg", 1000000}};
    static const std::vector<UnitRow> volume = {{"l", 1},     {"km3", 1e-12}, {"m3", 0.001}, {"cub", 0.001},
                                                {"hl", 0.01}, {"dm3", 1},     {"cl", 100},   {"ml", 1000}};
    // mph is kept at the value the stored tables use, not 1/0.44704.
    static const std::vector<UnitRow> speed = {{"m/s", 1},
                                               {"m/h", 3600},
                                               {"km/h", 3.6},
                                               {"kmph", 3.6},
                                               {"km/s", 0.001},
                                               {"mph", 2.2369807719630992815},
                                               {"mmph", 2.2369807719630992815},
                                               {"fps", 3.2808398950131233596},
                                               {"c", 1.0 / 300000000}};
    // A kind without a table gets the empty one, which RebuildUnits and MultiplyFormatInputChars
    // treat as "no units".
    switch (kind) {
    case mfMetr: return metr;
    case mfMetr2: return metr2;
    case mfMetr3: return metr3;
    case mfWeight: return weight;
    case mfVolume: return volume;
    case mfSpeed: return speed;
    default: return none;
    }
}

// Whole within 0.0000001.
bool isWhole(double x) { return std::fabs(x - std::round(x)) <= 0.0000001; }

// Wraps text in double quotes so that a format routine copies it as a literal instead of reading
// its letters as format characters.
QString quotedText(const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

}   // namespace

// ---------------------------------------------------------------- TMultiplyFormatItem

void TMultiplyFormatItem::Assign(const TPersistent *source)
{
    const auto *s = qobject_cast<const TMultiplyFormatItem *>(source);
    if (!s) {
        TCollectionItem::Assign(source);
        return;
    }
    // The fields are set directly and not by the setters, so the section format is built once,
    // after all three are in place.
    auto copy = [&] {
        m_factor = s->m_factor;
        m_unitName = s->m_unitName;
        m_unitFormat = s->m_unitFormat;
        rebuildFormat();
    };
    if (Collection())
        Collection()->BatchUpdate(copy);
    else
        copy();
}

void TMultiplyFormatItem::SetUnitName(const QString &v)
{
    m_unitName = v;
    rebuildFormat();
}

void TMultiplyFormatItem::SetUnitFormat(const QString &v)
{
    m_unitFormat = v;
    rebuildFormat();
}

// Builds the positive, negative and zero sections from one number pattern. With the name km and no
// own format the result is #,##0.####"km";-#,##0.####"km";"", so a zero is shown as empty text.
// Must run after each change of the name or format, since both are baked into the result.
void TMultiplyFormatItem::rebuildFormat()
{
    QString section = m_unitFormat.isEmpty() ? QStringLiteral("#,##0.####") : m_unitFormat;
    // Only the first section of a unit's own format is used; the negative and zero sections are
    // derived below.
    if (const qsizetype semicolon = section.indexOf(QLatin1Char(';')); semicolon >= 0)
        section.truncate(semicolon);
    section += quotedText(m_unitName);
    m_sectionFormat = section + QStringLiteral(";-") + section + QStringLiteral(";\"\"");
}

// ---------------------------------------------------------------- TMultiplyFormatCalcCollection

TMultiplyFormatCalcCollection::TMultiplyFormatCalcCollection(TMultiplyFormat kind, TPersistent *owner)
    : TCollection(&TMultiplyFormatItem::staticMetaObject, FactoryOf<TMultiplyFormatItem>(), owner),
      m_kind(kind)
{
    RebuildUnits();
}

// The items are copied first, in the source's order, so the source's indexes fit them. The kind is
// set directly because SetMultiplyFormat would rebuild the table and lose the copied units.
void TMultiplyFormatCalcCollection::Assign(const TPersistent *source)
{
    TCollection::Assign(source);
    if (const auto *s = qobject_cast<const TMultiplyFormatCalcCollection *>(source)) {
        m_baseIndex = s->m_baseIndex;
        m_outIndex = s->m_outIndex;
        m_inIndex = s->m_inIndex;
        m_baseUnit = s->m_baseUnit;
        m_outUnit = s->m_outUnit;
        m_inUnit = s->m_inUnit;
        m_kind = s->m_kind;
        m_calcShrink = s->m_calcShrink;
        Flag = s->Flag;
    }
}

// The same kind leaves the table alone, with the units added or altered by AddUnit; a new kind
// discards them.
void TMultiplyFormatCalcCollection::SetMultiplyFormat(TMultiplyFormat kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    RebuildUnits();
}

// Refills the table and resolves the remembered names against it. A base unit unknown to the new
// table falls back to the first row: km kept from lengths becomes kg for weights.
void TMultiplyFormatCalcCollection::RebuildUnits()
{
    BatchUpdate([&] {
        Clear();
        for (const UnitRow &row : unitTable(m_kind))
            AddUnit(QString::fromLatin1(row.name), QString::fromLatin1(row.format), row.factor);
    });
    // With no table the indexes are -1, which makes the unit setters merely store names. The
    // output and input names survive here and are tried again when a table is next built.
    if (Count() == 0) {
        m_baseIndex = m_outIndex = m_inIndex = -1;
        m_baseUnit.clear();
        return;
    }
    m_baseIndex = resolve(m_baseUnit, 0);
    m_baseUnit = Unit(m_baseIndex)->UnitName();
    // Needs the new base index as its fallback, so the base has to be resolved first.
    m_outIndex = resolve(m_outUnit, m_baseIndex);
    m_outUnit = Unit(m_outIndex)->UnitName();
    // The input unit has no fallback: when its name is unknown the index is -1, but the name stays
    // for a later table.
    m_inIndex = resolve(m_inUnit, -1);
    if (m_inIndex >= 0)
        m_inUnit = Unit(m_inIndex)->UnitName();
}

// Index of the named unit, or the given index when the name is empty or unknown.
int TMultiplyFormatCalcCollection::resolve(const QString &name, int current) const
{
    const int i = IndexOfUnit(name);
    return i >= 0 ? i : current;
}

// A name already in the table, in whatever case, updates that unit in place, so the indexes of the
// others stay valid. A new unit with factor 0 is not added and gives nullptr, as ConvertUnits
// divides by the factor.
TMultiplyFormatItem *TMultiplyFormatCalcCollection::AddUnit(const QString &name, const QString &unitFormat,
                                                            double factor)
{
    TMultiplyFormatItem *item = nullptr;
    if (const int i = IndexOfUnit(name); i >= 0)
        item = Unit(i);
    else if (factor == 0)
        return nullptr;
    else
        item = static_cast<TMultiplyFormatItem *>(Add());
    item->SetUnitName(name);
    item->SetFactor(factor);
    item->SetUnitFormat(unitFormat);
    return item;
}

int TMultiplyFormatCalcCollection::IndexOfUnit(const QString &name) const
{
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (Unit(i)->UnitName().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

double TMultiplyFormatCalcCollection::ConvertUnits(int fromIndex, int toIndex, double value) const
{
    // Equal or invalid indexes give the value back unchanged, so callers may pass -1 for "no
    // unit".
    if (fromIndex == toIndex || fromIndex < 0 || toIndex < 0 || fromIndex >= Count() || toIndex >= Count())
        return value;
    // From cm (100) to km (0.001), 250 becomes 250 * 0.001 / 100 = 0.0025.
    return value * Unit(toIndex)->Factor() / Unit(fromIndex)->Factor();
}

double TMultiplyFormatCalcCollection::ToBaseByName(const QString &name, double value) const
{
    const int i = IndexOfUnit(name);
    return i < 0 ? value : ToBase(i, value);
}

// Splits the text at its first letter and returns the number in the base unit. A unit in the text
// comes before unitName, which comes before the input unit; with none of them the number is
// returned as it is.
double TMultiplyFormatCalcCollection::ParseValue(const QString &text, const QString &unitName) const
{
    QString number, unit;
    bool inUnit = false;
    for (const QChar c : text.toUpper()) {
        // From the first letter on, digits belong to the unit, so "12 cm2" splits into 12 and CM2.
        // Blanks are dropped throughout, which lets "1 250,5 km" be read as 1250,5. The upper case
        // does no harm because units are looked up without regard to case.
        if (!inUnit && c.isLetter())
            inUnit = true;
        if (!inUnit && (c.isDigit() || c == u'+' || c == u'-' || c == u',' || c == u'.'))
            number += c;
        else if (c != u' ' && c != u'+' && c != u',' && c != u'-' && c != u'.')
            unit += c;
    }
    const double value = StrToFloatAny(number);
    if (unit.isEmpty())
        unit = unitName;
    if (unit.isEmpty() && m_inIndex >= 0 && m_inIndex < Count())
        unit = Unit(m_inIndex)->UnitName();
    return unit.isEmpty() ? value : ToBaseByName(unit, value);
}

// An empty name means the output unit, an unknown one the base unit; -1 remains only when there is
// no base either.
int TMultiplyFormatCalcCollection::unitFor(const QString &unitName) const
{
    const int i = unitName.isEmpty() ? m_outIndex : IndexOfUnit(unitName);
    return i >= 0 ? i : m_baseIndex;
}

QString TMultiplyFormatCalcCollection::format(int index, double baseValue) const
{
    // Without a valid unit the number is shown in the general format, unconverted.
    if (index < 0 || index >= Count())
        return FormatFloat(QString(), baseValue);
    return FormatFloatEx(Unit(index)->SectionFormat(), FromBase(index, baseValue));
}

QString TMultiplyFormatCalcCollection::FormatValue(const QString &unitName, double baseValue) const
{
    return format(unitFor(unitName), baseValue);
}

// Like FormatValue, but with CalcShrink on the size of the value picks the unit, even over a given
// unitName. The limits are amounts of one particular base unit, so each branch also checks the
// base; with another base or kind the unit from unitFor stands.
QString TMultiplyFormatCalcCollection::FormatValueShrink(const QString &unitName, double baseValue) const
{
    int index = unitFor(unitName);
    if (m_calcShrink && m_baseIndex >= 0) {
        // The size decides; a negative value by its magnitude.
        const double x = std::fabs(baseValue);
        // A unit absent from the table leaves the choice made so far.
        auto pick = [&](const char *name) {
            if (const int i = IndexOfUnit(QString::fromLatin1(name)); i >= 0)
                index = i;
        };
        auto base = [&](const char *name) {
            return m_baseUnit.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0;
        };
        const int out = m_outIndex >= 0 ? m_outIndex : m_baseIndex;
        if (m_kind == mfMetr && base("m")) {
            // Kilometres are taken only if they need at most one decimal: 1500 m gives 15 hundreds
            // and becomes 1.5 km, while 1550 m gives 15.5 and stays in metres. From 1 to 5 the
            // output unit is used. Below 1, 0.25 m is 25 whole cm, but 0.255 m is shown as 255 mm.
            if (x > 1000 && isWhole(x / 100))
                pick("km");
            else if (x > 5)
                pick("m");
            else if (x >= 1)
                index = out;
            else if (isWhole(100 * x))
                pick("cm");
            else
                pick("mm");
        } else if (m_kind == mfMetr2 && base("m2")) {
            // Square kilometres need no whole hundreds here, so 1234567 m2 becomes km2, shown to
            // four decimals. Below 1, 0.25 m2 is 25 dm2 and 0.255 m2 is 2550 cm2.
            if (x > 1000000)
                pick("km2");
            else if (x >= 1)
                index = out;
            else if (isWhole(100 * x))
                pick("dm2");
            else
                pick("cm2");
        } else if (m_kind == mfMetr3 && base("m3")) {
            if (x > 5)
                pick("m3");
            else if (x >= 1)
                index = out;
            else
                pick("dm3");
        } else if (m_kind == mfWeight && base("kg")) {
            // The same steps as for metres: 1500 kg becomes 1.5 t, 0.25 kg 25 dag and 0.255 kg 255
            // g.
            if (x > 1000 && isWhole(x / 100))
                pick("t");
            else if (x > 5)
                pick("kg");
            else if (x >= 1)
                index = out;
            else if (isWhole(100 * x))
                pick("dag");
            else
                pick("g");
        } else if (m_kind == mfVolume && base("l")) {
            // Cubic metres start only above 5000 l: 7500 l becomes 7.5 m3, while 3000 l stays in
            // litres.
            if (x > 5000 && isWhole(x / 100))
                pick("m3");
            else if (x > 5)
                pick("l");
            else if (x >= 1)
                index = out;
            else if (isWhole(100 * x))
                pick("cl");
            else
                pick("ml");
        }
    }
    return format(index, baseValue);
}

// Once a table exists, an empty or unknown name keeps the current unit, and the stored name takes
// the table's spelling.
void TMultiplyFormatCalcCollection::SetBaseUnit(const QString &name)
{
    if (name == m_baseUnit)
        return;
    if (m_baseIndex < 0) {
        m_baseUnit = name;   // resolved when the table is built
        return;
    }
    m_baseIndex = resolve(name, m_baseIndex);
    m_baseUnit = Unit(m_baseIndex)->UnitName();
}

void TMultiplyFormatCalcCollection::SetOutUnit(const QString &name)
{
    if (name == m_outUnit)
        return;
    if (m_baseIndex < 0) {
        m_outUnit = name;
        return;
    }
    m_outIndex = resolve(name, m_outIndex);
    if (m_outIndex >= 0)
        m_outUnit = Unit(m_outIndex)->UnitName();
}

void TMultiplyFormatCalcCollection::SetInUnit(const QString &name)
{
    if (name == m_inUnit)
        return;
    if (m_baseIndex < 0) {
        m_inUnit = name;
        return;
    }
    m_inIndex = resolve(name, m_inIndex);
    // When no input unit is resolved, the unknown name is kept so that RebuildUnits can try it on
    // the next table.
    m_inUnit = m_inIndex >= 0 ? Unit(m_inIndex)->UnitName() : name;
}

QString MultiplyFormatInputChars(TMultiplyFormat kind)
{
    const std::vector<UnitRow> &units = unitTable(kind);
    if (units.empty())
        return QString();
    QString chars = QStringLiteral("0123456789+-,. ");
    for (const UnitRow &row : units) {
        for (const QChar c : QString::fromLatin1(row.name)) {
            // Both cases of each letter are allowed because ParseValue ignores case; contains
            // keeps every character single. Signs such as the slash of km/h come in from the names
            // as well.
            for (const QChar v : {c.toLower(), c.toUpper()})
                if (!chars.contains(v))
                    chars += v;
        }
    }
    return chars;
}

// ---------------------------------------------------------------- TNumericEditCalculator

TNumericEditCalculator::TNumericEditCalculator(QObject *parent)
    : TPersistent(parent),
      m_units(new TMultiplyFormatCalcCollection(mfNone, this))
{}

TNumericEditCalculator::~TNumericEditCalculator()
{
    // Still null when the tool was never asked for; deleting null does nothing.
    delete m_durationTool;
    delete m_units;
}

void TNumericEditCalculator::Assign(const TPersistent *source)
{
    const auto *s = qobject_cast<const TNumericEditCalculator *>(source);
    if (!s) {
        TPersistent::Assign(source);
        return;
    }
    // The units are copied straight into the collection, not by this class's setters, so Changed
    // runs once, after everything is in place.
    m_units->Assign(s->m_units);
    m_displayFormatWithUnits = s->m_displayFormatWithUnits;
    // If neither side has a tool, none is created. If only this one has, the source makes its
    // default tool, and this one is reset to those settings.
    if (s->m_durationTool || m_durationTool)
        DurationTool()->Assign(s->DurationTool());
    Changed();
}

// As in the setters that follow, Changed runs on every call, even if the value stays the same.
void TNumericEditCalculator::SetDefaultCalcUnit(const QString &v)
{
    m_units->SetBaseUnit(v);
    Changed();
}

void TNumericEditCalculator::SetDefaultCalcOutUnit(const QString &v)
{
    m_units->SetOutUnit(v);
    Changed();
}

void TNumericEditCalculator::SetDefaultCalcInUnit(const QString &v)
{
    m_units->SetInUnit(v);
    Changed();
}

void TNumericEditCalculator::SetMultiplyFormat(TMultiplyFormat v)
{
    m_units->SetMultiplyFormat(v);
    Changed();
}

void TNumericEditCalculator::SetCalcShrink(bool v)
{
    m_units->SetCalcShrink(v);
    Changed();
}

void TNumericEditCalculator::SetDisplayFormatWithUnits(bool v)
{
    m_displayFormatWithUnits = v;
    Changed();
}

// Creates the tool on first use, also from const callers, and keeps it until the destructor.
TTimeFmtToolPersist *TNumericEditCalculator::DurationTool() const
{
    if (!m_durationTool)
        m_durationTool = CreateDurationTool();
    return m_durationTool;
}

// Copies the settings and does not take over the object passed in. Null changes no setting but
// still calls Changed.
void TNumericEditCalculator::SetDurationTool(TTimeFmtToolPersist *v)
{
    if (v)
        DurationTool()->Assign(v);
    Changed();
}

TTimeFmtToolPersist *TNumericEditCalculator::CreateDurationTool() const
{
    return new TTimeFmtToolPersist(const_cast<TNumericEditCalculator *>(this));
}

// ---------------------------------------------------------------- format routines

QString ApplyTextPattern(const QString &pattern, const QString &value)
{
    // A pattern without the placeholder is ignored and the value is returned alone; otherwise
    // every occurrence is replaced.
    if (!pattern.contains(QLatin1StringView("%s")))
        return value;
    QString r = pattern;
    return r.replace(QLatin1StringView("%s"), value);
}

QString FormatFloatEx(const QString &format, double value)
{
    // The mark [00] asks for zero decimals to be shown as blanks to fill in. With a decimal comma,
    // "0.[00]" turns 12 into "12,00" and then "12,__", while 12.5 stays "12,50".
    if (!format.contains(QLatin1StringView("[00]")))
        return FormatFloat(format, value);
    QString f = format;
    f.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    QString text = FormatFloat(f, value);
    return text.replace(FormatSettings().DecimalSeparator + QStringLiteral("00"), QStringLiteral(",__"));
}

QString FormatDateWithMonthName(const QString &format, TDateTime date)
{
    QString f = format;
    f.replace(QLatin1StringView("mmmmm"), QLatin1StringView("MMMMM"));
    // The month name goes in as a quoted literal before the date is formatted; otherwise its
    // letters could be read as day, month or year fields.
    if (f.contains(QLatin1StringView("MMMMM")))
        f.replace(QLatin1StringView("MMMMM"), quotedText(MonthNameGenitive(date)));
    return FormatDateTimeEx(f, date);
}

QString FormatDurationValue(const QString &pattern, double hours)
{
    return FormatDurationByPattern(pattern, false, false, Currency::FromDouble(hours));
}

// Only cm, km and mm are taken from unit; anything else, "m" included, lets the size decide. So
// 2.5 m is shown as 250 cm, 0.0125 m as 12.5 mm and 1000 m still in metres. Zero gives empty text
// through the empty third section.
QString FormatLengthMetres(const QString &unit, double metres)
{
    const QString u = unit.toLower();
    QString chosen;
    if (u == u"cm" || u == u"km" || u == u"mm")
        chosen = u;
    else if (std::fabs(metres) >= 3)
        chosen = metres > 1000 ? QStringLiteral("km") : QStringLiteral("m");
    else
        chosen = isWhole(100 * metres) ? QStringLiteral("cm") : QStringLiteral("mm");
    const QString number = chosen == u"mm" ? QStringLiteral("#,##0.#") : QStringLiteral("#,##0.####");
    const QString units = quotedText(QLatin1Char(' ') + chosen);
    const QString format = number + units + QStringLiteral(";-") + number + units + QStringLiteral(";\"\"");
    const double value = chosen == u"km" ? metres / 1000
        : chosen == u"cm"                ? metres * 100
        : chosen == u"mm"                ? metres * 1000
                                         : metres;
    return FormatFloatEx(format, value);
}

double ParseLengthMetres(const QString &text, const QString &unit)
{
    const QString upper = text.toUpper();
    QString chosen;
    // M has to come last because the other three names contain it.
    for (const char *name : {"MM", "CM", "KM", "M"}) {
        if (upper.contains(QLatin1StringView(name))) {
            chosen = QString::fromLatin1(name);
            break;
        }
    }
    // A unit written in the text wins over the argument: "12" with mm gives 0.012, but "12 m" with
    // mm gives 12.
    if (chosen.isEmpty() && unit.compare(QLatin1StringView("m"), Qt::CaseInsensitive) != 0)
        chosen = unit.toUpper();
    QString digits;
    for (const QChar c : text)
        if (c.isDigit() || c == u',' || c == u'.')
            digits += c;
    const double x = StrToFloatAny(digits);
    if (chosen == u"CM")
        return x / 100;
    if (chosen == u"MM")
        return x / 1000;
    if (chosen == u"KM")
        return x * 1000;
    return x;
}

QString FormatCoordinate(bool isLongitude, int style, double degrees)
{
    if (style == 0)
        return FloatToStr(degrees);
    // Degrees off the globe have no minutes and seconds to show (and would
    // overflow the whole degrees).
    if (style < 1 || style > 6 || !(std::fabs(degrees) <= CoordinateLimit(isLongitude)))
        return QString();
    // Everything below works on the value rounded to four decimals, so the degrees, minutes and
    // decimal text agree.
    const double x = RoundToDigits(-4, degrees);
    const QChar letter = isLongitude ? (x >= 0.00001 ? u'E' : u'W') : (x >= 0.00001 ? u'N' : u'S');
    const double a = std::fabs(x);
    int64_t d = int64_t(std::trunc(a));
    // The fraction is rounded as a total of seconds before it is split, so neither minutes nor
    // seconds can come out as 60. For 33.9 it is 3240 seconds, that is 54 minutes and 0 seconds.
    int64_t seconds = int64_t(RoundToDigits(0, (a - double(d)) * 3600));
    if (seconds >= 3600) {   // 0.99999 of a degree is the next degree, not 60 minutes
        ++d;
        seconds -= 3600;
    }
    const int64_t f = seconds / 60, e = seconds % 60;
    // Keeps the sign, unlike the parts above, which come from the magnitude and leave the sign to
    // the letter. Its last two decimals are 0, as x has only four.
    const QString decimal = FormatFloat(QStringLiteral("##0.000000"), RoundToDigits(-6, x)) + u'°';
    if (style == 5)
        return decimal;
    // This style has no padding and keeps zero seconds: -33.9 as a latitude gives 33_54_0_S.
    if (style == 6)
        return QStringLiteral("%1_%2_%3_%4").arg(d).arg(f).arg(e).arg(letter);
    const QString parts[] = {QStringLiteral("%1°").arg(d, 2, 10, QLatin1Char('0')),
                             QStringLiteral("%1'").arg(f, 2, 10, QLatin1Char('0')),
                             e ? QStringLiteral("%1''").arg(e, 2, 10, QLatin1Char('0')) : QString(), QString(letter)};
    // Styles 1 and 3 put blanks between the parts, 2 and 4 do not; 3 and 4 add the decimal
    // degrees. Zero seconds are left out, so -33.9 in style 2 is 33°54'S.
    const bool blanks = style == 1 || style == 3;
    QString text;
    for (const QString &p : parts)
        text = blanks ? JoinNonEmpty(text, p, QStringLiteral(" ")) : text + p;
    if (style == 3 || style == 4)
        text += QStringLiteral("  (") + decimal + u')';
    return text;
}

double CoordinateLimit(bool isLongitude) { return isLongitude ? 180 : 90; }

namespace {
// The value when it lies on the globe; else EConvertError.
double onTheGlobe(const QString &text, bool isLongitude, double value)
{
    // The limits themselves are accepted; NaN fails the negated comparison and is refused.
    if (!(std::fabs(value) <= CoordinateLimit(isLongitude)))
        throw EConvertError(QStringLiteral("Współrzędna \"%1\" leży poza zakresem: %2 od -%3 do %3 stopni.")
                                .arg(text.trimmed(), isLongitude ? QStringLiteral("długość geograficzna")
                                                                 : QStringLiteral("szerokość geograficzna"))
                                .arg(CoordinateLimit(isLongitude)));
    return value;
}
}   // namespace

// Reads decimal degrees, or degrees with minutes and seconds, and returns signed degrees rounded
// to four decimals. Raises EConvertError for text without a digit and for values off the globe.
double ParseCoordinate(const QString &text, bool isLongitude)
{
    const auto noCoordinate = [&text] {
        return EConvertError(QStringLiteral("\"%1\" nie jest poprawną współrzędną.").arg(text.trimmed()));
    };
    // Needed because the branch for minutes and seconds reads missing numbers as 0 and would turn
    // plain words into a coordinate.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        throw noCoordinate();
    QString s = text.toUpper();
    // Two apostrophes must become the seconds mark before single ones become the minutes mark M,
    // or seconds would be read as minutes. 52°13'47'' ends up as 52°13M47C.
    s.replace(QLatin1StringView("''"), QLatin1StringView("\""));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    s.replace(QLatin1Char('\''), QLatin1Char('M'));
    s.replace(QLatin1Char('"'), QLatin1Char('C'));
    if (!s.contains(QLatin1Char('M')) && !s.contains(QLatin1Char('C'))) {
        // Decimal degrees ("52,5", "52.5°", "54,5 N", "-0,1275 W"): the degree
        // sign is dropped, a hemisphere letter gives the sign, and anything
        // else that is no number is refused rather than read as 0.
        s.remove(u'°');
        s = s.trimmed();
        double sign = 1;
        const QString letters = isLongitude ? QStringLiteral("EW") : QStringLiteral("NS");
        for (const QChar letter : {letters[0], letters[1]})
            if (s.endsWith(letter) || s.startsWith(letter)) {
                s = (s.endsWith(letter) ? s.chopped(1) : s.mid(1)).trimmed();
                sign = letter == letters[1] ? -1 : 1;
                break;
            }
        bool ok = false;
        const double value = s.toDouble(&ok);
        if (!ok)
            throw noCoordinate();
        // Rounding comes before the range check, so 180.00001 counts as 180 and is accepted.
        return onTheGlobe(text, isLongitude, RoundToDigits(-4, value * sign));
    }
    auto isSignOrDigit = [](QChar c) { return c.isDigit() || c == u'-' || c == u'+'; };
    qsizetype i = 0;
    while (i < s.size() && isSignOrDigit(s.at(i)))
        ++i;
    const int64_t deg = StrToInt64Def(s.left(i), 0);
    QString rest = s.mid(i);
    // The hemisphere letter is read before the letters become zeros (the
    // text the frame shows, "33° 54' S  (-33,900000°)", has it mid-way).
    const bool southOrWest = rest.contains(isLongitude ? u'W' : u'S');
    // Blanks, degree signs and the like turn into zeros, so they only add leading zeros to the
    // number before a mark: "° 54M" becomes "0054M" and reads as 54. Signs and the two marks stay.
    for (qsizetype k = 0; k + 1 < rest.size(); ++k) {
        const QChar c = rest.at(k);
        if (!isSignOrDigit(c) && c != u'C' && c != u'M')
            rest[k] = u'0';
    }
    // The integer that ends right before the mark.
    auto before = [&](QChar mark) -> int64_t {
        const qsizetype at = rest.indexOf(mark);
        // A missing mark counts as 0, so minutes or seconds may be left out.
        if (at < 0)
            return 0;
        qsizetype start = at;
        while (start > 0 && rest.at(start - 1).isDigit())
            --start;
        return StrToInt64Def(rest.mid(start, at - start), 0);
    };
    const int64_t minutes = before(u'M'), seconds = before(u'C');
    // The text is checked as well because "-0" gives deg 0 and loses its minus: -0°7'39'' must
    // become -0.1275.
    double sign = deg < 0 || s.startsWith(u'-') ? -1 : 1;
    if (southOrWest)
        sign = -sign;
    // The parts are added as magnitudes and signed last, so that -33°54' is -33.9 and not -32.1.
    // For 52°13'47'' the sum is 52.22972, rounded to 52.2297.
    const double value = (double(seconds) / 3600 + double(minutes) / 60 + double(std::llabs(deg))) * sign;
    return onTheGlobe(text, isLongitude, RoundToDigits(-4, value));
}
