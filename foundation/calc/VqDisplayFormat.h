#pragma once
// Numbers with measurement units: a table of units of one kind of quantity
// (lengths, areas, volumes, weights, speeds) with their factors to the base
// unit, shown in a chosen unit or in one picked by size, and typed back with
// an optional unit. Also the format routines fields and controls share:
// float formats with "[00]" decimals, dates with the month in the genitive,
// durations in hours, lengths in metres and geographic coordinates.
//
// Typed numbers take "," or "." as the decimal point, whatever the settings.

#include "settings/TimeFmtToolPersist.h"
#include "core/Collection.h"
#include "core/DateTime.h"

#include <QString>

// One unit: Factor of this unit make one base unit (a value in this unit is
// the base value times Factor), its name and its own float format (usually
// empty).
class TMultiplyFormatItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(double Factor READ Factor WRITE SetFactor)
    Q_PROPERTY(QString UnitName READ UnitName WRITE SetUnitName)
    Q_PROPERTY(QString UnitFormat READ UnitFormat WRITE SetUnitFormat)

public:
    TMultiplyFormatItem() = default;

    // Copies the three settings inside the collection's update.
    void Assign(const TPersistent *source) override;

    double Factor() const { return m_factor; }
    void SetFactor(double v) { m_factor = v; }
    const QString &UnitName() const { return m_unitName; }
    void SetUnitName(const QString &v);
    const QString &UnitFormat() const { return m_unitFormat; }
    void SetUnitFormat(const QString &v);
    // The three-section format of a value in this unit: the unit's format
    // ("#,##0.####" when it has none) with the name behind it, negative
    // with "-", zero as an empty text. Built once per change.
    const QString &SectionFormat() const { return m_sectionFormat; }

private:
    void rebuildFormat();

    double m_factor = 1;
    QString m_unitName, m_unitFormat, m_sectionFormat;
};

class TMultiplyFormatCalcCollection : public TCollection {
    Q_OBJECT
public:
    enum TMultiplyFormat { mfNone, mfDuration, mfMetr, mfMetr2, mfMetr3, mfWeight, mfVolume, mfSpeed };
    Q_ENUM(TMultiplyFormat)

    explicit TMultiplyFormatCalcCollection(TMultiplyFormat kind = mfNone, TPersistent *owner = nullptr);

    // The items, the indexes and names, the kind, CalcShrink and the flag.
    void Assign(const TPersistent *source) override;

    TMultiplyFormatItem *Unit(int index) const { return ItemAs<TMultiplyFormatItem>(index); }
    TMultiplyFormat MultiplyFormat() const { return m_kind; }
    // A different kind rebuilds the unit table.
    void SetMultiplyFormat(TMultiplyFormat kind);
    // The kind's units in table order, the first being the base. The base,
    // output and input unit names are looked up in the new table: the base
    // falls back to the first unit, the output unit to the base, the input
    // unit to none.
    void RebuildUnits();
    // Updates the unit of that name, or adds one unless the factor is 0.
    TMultiplyFormatItem *AddUnit(const QString &name, const QString &unitFormat, double factor);
    // Without regard to case; -1 when none.
    int IndexOfUnit(const QString &name) const;

    double ConvertUnits(int fromIndex, int toIndex, double value) const;
    double ToBase(int index, double value) const { return ConvertUnits(index, m_baseIndex, value); }
    double FromBase(int index, double value) const { return ConvertUnits(m_baseIndex, index, value); }
    // The value unchanged when no unit has that name.
    double ToBaseByName(const QString &name, double value) const;

    // A typed number with an optional unit ("12,5cm"), in the base unit. The
    // unit is the typed one, else UnitName, else the input unit.
    double ParseValue(const QString &text, const QString &unitName) const;
    // The base value in the named unit (empty: the output unit, else the base).
    QString FormatValue(const QString &unitName, double baseValue) const;
    // As FormatValue, with CalcShrink choosing the unit by the value's size
    // (km for 2500 m, cm for 0.25 m, and so on).
    QString FormatValueShrink(const QString &unitName, double baseValue) const;

    int BaseIndex() const { return m_baseIndex; }
    int OutIndex() const { return m_outIndex; }
    int InIndex() const { return m_inIndex; }
    const QString &BaseUnit() const { return m_baseUnit; }
    const QString &OutUnit() const { return m_outUnit; }
    const QString &InUnit() const { return m_inUnit; }
    // A name that differs from the current one: its unit (the current one
    // when no unit has that name) becomes the base, output or input unit.
    // Names given while the table is empty are kept for RebuildUnits.
    void SetBaseUnit(const QString &name);
    void SetOutUnit(const QString &name);
    void SetInUnit(const QString &name);
    bool CalcShrink() const { return m_calcShrink; }
    void SetCalcShrink(bool v) { m_calcShrink = v; }
    uint8_t Flag = 0;   // carried along by Assign

private:
    int resolve(const QString &name, int current) const;
    int unitFor(const QString &unitName) const;
    QString format(int index, double baseValue) const;

    TMultiplyFormat m_kind = mfNone;
    int m_baseIndex = -1, m_outIndex = -1, m_inIndex = -1;
    QString m_baseUnit, m_outUnit, m_inUnit;
    bool m_calcShrink = true;
};

using enum TMultiplyFormatCalcCollection::TMultiplyFormat;
using TMultiplyFormat = TMultiplyFormatCalcCollection::TMultiplyFormat;

// The characters a control accepts for a value of the kind: digits, signs,
// separators, the blank and the letters of its unit names; empty (any) for
// mfNone and mfDuration.
QString MultiplyFormatInputChars(TMultiplyFormat kind);

// The unit table and duration tool of a numeric editor or field.
class TNumericEditCalculator : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString DefaultCalcUnit READ DefaultCalcUnit WRITE SetDefaultCalcUnit)
    Q_PROPERTY(QString DefaultCalcOutUnit READ DefaultCalcOutUnit WRITE SetDefaultCalcOutUnit)
    Q_PROPERTY(QString DefaultCalcInUnit READ DefaultCalcInUnit WRITE SetDefaultCalcInUnit)
    Q_PROPERTY(
        TMultiplyFormatCalcCollection::TMultiplyFormat MultiplyFormat READ MultiplyFormat WRITE SetMultiplyFormat)
    Q_PROPERTY(bool CalcShrink READ CalcShrink WRITE SetCalcShrink)
    Q_PROPERTY(bool DisplayFormatWithUnits READ DisplayFormatWithUnits WRITE SetDisplayFormatWithUnits)
    Q_PROPERTY(TTimeFmtToolPersist *DurationTool READ DurationTool WRITE SetDurationTool)
    Q_CLASSINFO("Default.MultiplyFormat", "mfNone")
    Q_CLASSINFO("Default.CalcShrink", "True")
    Q_CLASSINFO("Default.DisplayFormatWithUnits", "True")

public:
    explicit TNumericEditCalculator(QObject *parent = nullptr);
    ~TNumericEditCalculator() override;

    // From another calculator: the unit table, DisplayFormatWithUnits, the
    // flag and the duration tool's settings.
    void Assign(const TPersistent *source) override;

    TMultiplyFormatCalcCollection &Units() const { return *m_units; }
    QString DefaultCalcUnit() const { return m_units->BaseUnit(); }
    void SetDefaultCalcUnit(const QString &v);
    QString DefaultCalcOutUnit() const { return m_units->OutUnit(); }
    void SetDefaultCalcOutUnit(const QString &v);
    QString DefaultCalcInUnit() const { return m_units->InUnit(); }
    void SetDefaultCalcInUnit(const QString &v);
    TMultiplyFormat MultiplyFormat() const { return m_units->MultiplyFormat(); }
    void SetMultiplyFormat(TMultiplyFormat v);
    bool CalcShrink() const { return m_units->CalcShrink(); }
    void SetCalcShrink(bool v);
    bool DisplayFormatWithUnits() const { return m_displayFormatWithUnits; }
    void SetDisplayFormatWithUnits(bool v);
    // Made on first use by CreateDurationTool; owned. Setting copies into it.
    TTimeFmtToolPersist *DurationTool() const;
    void SetDurationTool(TTimeFmtToolPersist *v);

protected:
    // After every setter; nothing here.
    virtual void Changed() {}
    // The duration tool: override to give a descendant class (owned by the
    // calculator, made the first time it is wanted).
    virtual TTimeFmtToolPersist *CreateDurationTool() const;

private:
    TMultiplyFormatCalcCollection *m_units;
    bool m_displayFormatWithUnits = true;
    mutable TTimeFmtToolPersist *m_durationTool = nullptr;
};

// The value in place of every "%s" of the pattern; the value alone when it
// has none.
QString ApplyTextPattern(const QString &pattern, const QString &value);
// FormatFloat, except that decimals written "[00]" show "__" for zeros
// ("5,__" for 5 with "#,##0.[00]").
QString FormatFloatEx(const QString &format, double value);
// "MMMMM" (or "mmmmm") is the month's name in the genitive; then
// FormatDateTimeEx, which also knows the ISO week ("w", "ww").
QString FormatDateWithMonthName(const QString &format, TDateTime date);
// FormatDurationByPattern of a number of hours.
QString FormatDurationValue(const QString &pattern, double hours);

// Lengths in metres: "cm", "km" or "mm" fixes the unit, anything else picks
// km, m, cm or mm by size. Parsing reads the unit typed (else the given one)
// and the digits of the text; a minus sign is not read.
QString FormatLengthMetres(const QString &unit, double metres);
double ParseLengthMetres(const QString &text, const QString &unit);

// The largest degrees on the globe: 180 of longitude, 90 of latitude.
double CoordinateLimit(bool isLongitude);
// Degrees as text by style: 0 the plain number, 1 "52° 30' 15'' N", 2 the
// same without blanks, 3 and 4 those with the decimal degrees in brackets, 5
// the decimal degrees, 6 "52_30_15_N"; other styles, and degrees off the
// globe in styles 1 to 6, give no text.
QString FormatCoordinate(bool isLongitude, int style, double degrees);
// Reads decimal degrees (with "," or "." and an optional hemisphere letter)
// or degrees, minutes (') and seconds ('' or ") with an optional hemisphere
// letter (W and S negative), to 4 decimals. Raises EConvertError for a text
// without a digit, a decimal text that is no number and degrees off the
// globe (beyond 90 of latitude or 180 of longitude).
double ParseCoordinate(const QString &text, bool isLongitude);
