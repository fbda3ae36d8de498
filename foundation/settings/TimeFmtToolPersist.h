#pragma once
// The time format tool: a duration (fixed point counting TimeUnitsStore)
// split into five units (second, minute, hour, day, week), each shown by a
// float format mask of its own, typed back in one of four edit modes and
// combined into a value again. A duration field's calculator carries one
// (the field tool overrides LoadValue and ValueChanged).

#include "core/Currency.h"
#include "core/Persistent.h"

#include <QStringList>
#include <array>

// One unit of the tool: its format settings (published), the mask built from
// them and the results of the last split.
class TTimeSecCalc : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Visible STORED false)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat STORED false)
    Q_PROPERTY(QString FmtPre READ FmtPre WRITE SetFmtPre)
    Q_PROPERTY(QString FmtValue READ FmtValue WRITE SetFmtValue)
    Q_PROPERTY(QString FmtUnits READ FmtUnits WRITE SetFmtUnits)
    Q_PROPERTY(QString FmtEmptyInfo READ FmtEmptyInfo WRITE SetFmtEmptyInfo)
    Q_PROPERTY(bool FmtLongUnits READ FmtLongUnits WRITE SetFmtLongUnits)
    Q_PROPERTY(bool FmtNeedFrac READ FmtNeedFrac WRITE SetFmtNeedFrac)
    Q_CLASSINFO("Default.FmtLongUnits", "False")
    Q_CLASSINFO("Default.FmtNeedFrac", "False")

public:
    // Unit indexes.
    enum { Second = 0, Minute = 1, Hour = 2, Day = 3, Week = 4 };

    explicit TTimeSecCalc(int index = Second, QObject *parent = nullptr);

    // Copies Index, Shown and the six format settings; the mask is rebuilt.
    void Assign(const TPersistent *source) override;

    int Index() const { return m_index; }
    // The unit letter ("s", "m", "h", "d", "w") of the value format.
    QChar UnitLetter() const;
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on) { m_enabled = on; }
    bool Shown() const { return m_shown; }
    void SetShown(bool on) { m_shown = on; }
    bool Visible() const { return m_enabled && m_shown; }

    // The float format: pre text, value format and units, with ";-" and an
    // empty zero section unless FmtEmptyInfo is set (then zero shows too).
    const QString &DisplayFormat() const { return m_displayFormat; }
    const QString &FmtPre() const { return m_fmtPre; }
    void SetFmtPre(const QString &v);
    const QString &FmtValue() const { return m_fmtValue; }
    void SetFmtValue(const QString &v);
    // Empty: the unit's long or short name; "_": no units.
    const QString &FmtUnits() const { return m_fmtUnits; }
    void SetFmtUnits(const QString &v);
    const QString &FmtEmptyInfo() const { return m_fmtEmptyInfo; }
    void SetFmtEmptyInfo(const QString &v);
    bool FmtLongUnits() const { return m_fmtLongUnits; }
    void SetFmtLongUnits(bool v);
    bool FmtNeedFrac() const { return m_fmtNeedFrac; }
    void SetFmtNeedFrac(bool v);
    // Pre text, value format and units at once (one mask rebuild).
    void Configure(const QString &pre, const QString &value, const QString &units, const QString &emptyInfo);

    // The last split: whole units in the value, what is left of it above the
    // next larger unit, that plus the fraction, the share of the next smaller
    // unit, and the value shown.
    int64_t Total = 0;
    Currency Remainder, Full, Fraction;
    double Value = 0;

    // The value through the mask; empty when the unit is not shown.
    QString Text() const;

private:
    void rebuildMask();

    int m_index;
    bool m_enabled = false;
    bool m_shown = false;
    QString m_fmtPre, m_fmtValue = QStringLiteral("0"), m_fmtUnits, m_fmtEmptyInfo;
    bool m_fmtLongUnits = false;
    bool m_fmtNeedFrac = false;
    QString m_displayFormat;
};

class TTimeFmtToolPersist : public TPersistent {
    Q_OBJECT
public:
    enum TTimeUnitsStore { tusDay, tusHour, tusMinute, tusSecond };
    Q_ENUM(TTimeUnitsStore)
    enum TTimeRoundTo { trtNone, trtDay, trtHour, trtMinute };
    Q_ENUM(TTimeRoundTo)
    enum TDisplayFormatTimeMode {
        dftCustom,
        dftSettings,
        dftPointDH,
        dftPointHM,
        dftTime_dhms,
        dftTime_dhm,
        dftTime_hms,
        dftTime_hm
    };
    Q_ENUM(TDisplayFormatTimeMode)
    enum TEditFormatTimeMode { eftDefault, eftOnlyDigit, eftPointDH, eftPointHM };
    Q_ENUM(TEditFormatTimeMode)

private:
    Q_PROPERTY(TTimeUnitsStore TimeUnitsStore READ TimeUnitsStore WRITE SetTimeUnitsStore)
    Q_PROPERTY(TTimeUnitsStore TimeUnitsDefault READ TimeUnitsDefault WRITE SetTimeUnitsDefault)
    Q_PROPERTY(TTimeRoundTo RoundTo READ RoundTo WRITE SetRoundTo)
    Q_PROPERTY(QString ZeroText READ ZeroText WRITE SetZeroText)
    Q_PROPERTY(bool UseIntervalWeeks READ UseIntervalWeeks WRITE SetUseIntervalWeeks)
    Q_PROPERTY(bool UseIntervalDays READ UseIntervalDays WRITE SetUseIntervalDays)
    Q_PROPERTY(QString CustomFormatText READ CustomFormatText WRITE SetCustomFormatText)
    Q_PROPERTY(QString FormatText READ FormatText STORED false)
    Q_PROPERTY(int DefaultHoursPerWorkDay READ DefaultHoursPerWorkDay WRITE SetDefaultHoursPerWorkDay)
    Q_PROPERTY(int DefaultDaysPerWorkWeek READ DefaultDaysPerWorkWeek WRITE SetDefaultDaysPerWorkWeek)
    Q_PROPERTY(TDisplayFormatTimeMode DisplayFormatMode READ DisplayFormatMode WRITE SetDisplayFormatMode)
    Q_PROPERTY(TEditFormatTimeMode EditFormatMode READ EditFormatMode WRITE SetEditFormatMode)
    Q_PROPERTY(TTimeSecCalc *FmtSecond READ FmtSecond WRITE SetFmtSecond)
    Q_PROPERTY(TTimeSecCalc *FmtMinute READ FmtMinute WRITE SetFmtMinute)
    Q_PROPERTY(TTimeSecCalc *FmtHour READ FmtHour WRITE SetFmtHour)
    Q_PROPERTY(TTimeSecCalc *FmtDay READ FmtDay WRITE SetFmtDay)
    Q_PROPERTY(TTimeSecCalc *FmtWeek READ FmtWeek WRITE SetFmtWeek)
    Q_CLASSINFO("Default.TimeUnitsStore", "tusHour")
    Q_CLASSINFO("Default.TimeUnitsDefault", "tusHour")
    Q_CLASSINFO("Default.RoundTo", "trtNone")
    Q_CLASSINFO("Default.UseIntervalWeeks", "False")
    Q_CLASSINFO("Default.UseIntervalDays", "False")
    Q_CLASSINFO("Default.DefaultHoursPerWorkDay", "8")
    Q_CLASSINFO("Default.DefaultDaysPerWorkWeek", "5")
    Q_CLASSINFO("Default.DisplayFormatMode", "dftCustom")
    Q_CLASSINFO("Default.EditFormatMode", "eftDefault")

public:
    // Owner: the object that holds the tool (a calculator); not owned.
    explicit TTimeFmtToolPersist(TPersistent *owner = nullptr);
    ~TTimeFmtToolPersist() override;

    TPersistent *GetOwner() const override { return m_owner; }
    // Copies every published setting of another tool.
    void Assign(const TPersistent *source) override;

    // The text of a value. For display 0 shows ZeroText ("0" when empty);
    // for editing eftOnlyDigit shows the plain number, the point modes
    // "days,hours" or "hours,minutes"; otherwise the units' texts from week
    // down to second.
    QString FormatValue(bool forDisplay, Currency value);
    // Reads a typed text by EditFormatMode; numbers take "," or "." as the
    // decimal point. The result becomes LastValue (ValueChanged when it differs).
    Currency ParseText(const QString &s);
    // Splits a value into the units (their Total, Remainder, Fraction, Value).
    void SplitValue(Currency value);
    // Combines the units' Values into a value (rounded by RoundTo) and makes
    // it LastValue, calling ValueChanged when it differs.
    Currency CombineUnits();

    TTimeUnitsStore TimeUnitsStore() const { return m_store; }
    void SetTimeUnitsStore(TTimeUnitsStore v);
    TTimeUnitsStore TimeUnitsDefault() const { return m_default; }
    void SetTimeUnitsDefault(TTimeUnitsStore v) { m_default = v; }
    TTimeRoundTo RoundTo() const { return m_roundTo; }
    void SetRoundTo(TTimeRoundTo v) { m_roundTo = v; }
    const QString &ZeroText() const { return m_zeroText; }
    void SetZeroText(const QString &v);
    bool UseIntervalWeeks() const { return m_intervalWeeks; }
    void SetUseIntervalWeeks(bool v);
    bool UseIntervalDays() const { return m_intervalDays; }
    void SetUseIntervalDays(bool v);
    // ";"-separated items: "#TH" (store unit), "#pd", "#pw", the zero text in
    // double quotes, and unit items (quoted pre text, value format with the
    // unit letter, quoted units, "/0" or "/1").
    const QString &CustomFormatText() const { return m_customFormatText; }
    void SetCustomFormatText(const QString &v);
    const QString &FormatText() const { return m_formatText; }
    int DefaultHoursPerWorkDay() const { return m_hoursPerWorkDay; }
    void SetDefaultHoursPerWorkDay(int v);
    int DefaultDaysPerWorkWeek() const { return m_daysPerWorkWeek; }
    void SetDefaultDaysPerWorkWeek(int v);
    TDisplayFormatTimeMode DisplayFormatMode() const { return m_displayMode; }
    void SetDisplayFormatMode(TDisplayFormatTimeMode v);
    TEditFormatTimeMode EditFormatMode() const { return m_editMode; }
    void SetEditFormatMode(TEditFormatTimeMode v) { m_editMode = v; }

    TTimeSecCalc *Unit(int index) const { return m_units[size_t(index)]; }
    TTimeSecCalc *FmtSecond() const { return Unit(TTimeSecCalc::Second); }
    void SetFmtSecond(TTimeSecCalc *v) { assignUnit(TTimeSecCalc::Second, v); }
    TTimeSecCalc *FmtMinute() const { return Unit(TTimeSecCalc::Minute); }
    void SetFmtMinute(TTimeSecCalc *v) { assignUnit(TTimeSecCalc::Minute, v); }
    TTimeSecCalc *FmtHour() const { return Unit(TTimeSecCalc::Hour); }
    void SetFmtHour(TTimeSecCalc *v) { assignUnit(TTimeSecCalc::Hour, v); }
    TTimeSecCalc *FmtDay() const { return Unit(TTimeSecCalc::Day); }
    void SetFmtDay(TTimeSecCalc *v) { assignUnit(TTimeSecCalc::Day, v); }
    TTimeSecCalc *FmtWeek() const { return Unit(TTimeSecCalc::Week); }
    void SetFmtWeek(TTimeSecCalc *v) { assignUnit(TTimeSecCalc::Week, v); }

    // Working-time lengths when the intervals are on, else 24 hours and 7 days.
    int HoursPerDay() const { return m_intervalDays ? m_hoursPerWorkDay : 24; }
    int DaysPerWeek() const { return m_intervalWeeks ? m_daysPerWorkWeek : 7; }
    // The characters a control accepts while typing in EditFormatMode.
    QString EditChars() const;
    Currency LastValue() const { return m_lastValue; }
    void SetLastValue(Currency v) { m_lastValue = v; }

    // Rebuilds FormatText from the settings (after every change).
    virtual void UpdateFormatText();
    // Hooks: read the holder's value into LastValue, and hand LastValue back
    // after it changed. Nothing here.
    virtual void LoadValue() {}
    virtual void ValueChanged() {}

private:
    void assignUnit(int index, const TTimeSecCalc *source);
    void applyCustomFormatText();
    void applyDisplayMode();
    void updateEnabled();
    void clearUnitValues();
    int64_t secondsPerStoredUnit() const;
    Currency fromSeconds(int64_t seconds) const;
    int unitOfStore(TTimeUnitsStore store) const;

    TPersistent *m_owner;
    std::array<TTimeSecCalc *, 5> m_units{};
    TTimeUnitsStore m_store = tusHour;
    TTimeUnitsStore m_default = tusHour;
    TTimeRoundTo m_roundTo = trtNone;
    QString m_zeroText;
    bool m_intervalWeeks = false;
    bool m_intervalDays = false;
    QString m_customFormatText;
    QStringList m_customUnitItems;   // the unit items of CustomFormatText, as written
    QString m_formatText;
    int m_hoursPerWorkDay = 8;
    int m_daysPerWorkWeek = 5;
    TDisplayFormatTimeMode m_displayMode = dftCustom;
    TEditFormatTimeMode m_editMode = eftDefault;
    Currency m_lastValue;
};

using enum TTimeFmtToolPersist::TTimeUnitsStore;
using enum TTimeFmtToolPersist::TTimeRoundTo;
using enum TTimeFmtToolPersist::TDisplayFormatTimeMode;
using enum TTimeFmtToolPersist::TEditFormatTimeMode;
using TTimeUnitsStore = TTimeFmtToolPersist::TTimeUnitsStore;
using TTimeRoundTo = TTimeFmtToolPersist::TTimeRoundTo;
using TDisplayFormatTimeMode = TTimeFmtToolPersist::TDisplayFormatTimeMode;
using TEditFormatTimeMode = TTimeFmtToolPersist::TEditFormatTimeMode;
