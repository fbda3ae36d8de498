#pragma once
// The framework's field classes. Each adds grid options (ExtOptions) to a
// platform field class, and per type: a text template for strings, a display
// format with the month's name for dates and time stamps, period texts
// ("*MY*", "*QY*", "*WY*", "*DW*") for integers, and for floats a duration
// mode, a unit calculator and rounding of assigned values. The option objects
// are owned by the field; setting one copies into the field's own.
//
// Display texts are computed for every visible cell: a float field without
// duration mode or units costs one flag test over the platform's text.

#include "datasets/FieldEnums.h"
#include "datasets/FieldOptions.h"
#include "db/Field.h"

// The grid options every framework field carries (owned, a Qt child of the
// field); setting them copies.
class TFieldExtOptionsHolder : public IFieldExtOptions {
public:
    explicit TFieldExtOptionsHolder(QObject *field) : m_extOptions(new TFieldDefsOptions(field)) {}
    TFieldDefsOptions *GetExtOptions() const override { return m_extOptions; }
    void SetExtOptions(const TFieldDefsOptions *options) override { m_extOptions->Assign(options); }

private:
    TFieldDefsOptions *m_extOptions;
};

// A text field whose display text is a template ("Nr %s").
class TJStringField : public TStringField, public TFieldExtOptionsHolder {
    Q_OBJECT
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(TFieldDefsOptions *ExtOptions READ GetExtOptions WRITE SetExtOptions)
    Q_PROPERTY(bool GUI_Visible READ GUI_Visible WRITE SetGUI_Visible)
    Q_PROPERTY(QString Id READ Id WRITE SetId)

public:
    explicit TJStringField(TComponent *owner = nullptr);

    const QString &DisplayFormat() const { return m_displayFormat; }
    // A new format also takes over the field's visibility into the options
    // (or hides a field the options never show).
    void SetDisplayFormat(const QString &v);
    bool GUI_Visible() const { return m_guiVisible; }
    void SetGUI_Visible(bool v) { m_guiVisible = v; }
    const QString &Id() const { return m_id; }
    void SetId(const QString &v) { m_id = v; }

    bool IsPropertyStored(const char *propertyName) const override;

protected:
    QString GetText(bool displayText) const override;

private:
    QString m_displayFormat, m_id;
    bool m_guiVisible = true;
};

class TJDateTimeField : public TDateTimeField, public TFieldExtOptionsHolder {
    Q_OBJECT
    Q_PROPERTY(TFieldDefsOptions *ExtOptions READ GetExtOptions WRITE SetExtOptions)
    Q_PROPERTY(QString Id READ Id WRITE SetId)

public:
    explicit TJDateTimeField(TComponent *owner = nullptr);

    const QString &Id() const { return m_id; }
    void SetId(const QString &v) { m_id = v; }

protected:
    // The display format through FormatDateWithMonthName ("MMMMM").
    QString GetText(bool displayText) const override;

private:
    QString m_id;
};

class TJDateField : public TDateField, public TFieldExtOptionsHolder {
    Q_OBJECT
    Q_PROPERTY(TFieldDefsOptions *ExtOptions READ GetExtOptions WRITE SetExtOptions)

public:
    explicit TJDateField(TComponent *owner = nullptr);
};

class TJSQLTimeStampField : public TSQLTimeStampField, public TFieldExtOptionsHolder {
    Q_OBJECT
    Q_PROPERTY(TFieldDefsOptions *ExtOptions READ GetExtOptions WRITE SetExtOptions)
    Q_PROPERTY(QString Id READ Id WRITE SetId)

public:
    explicit TJSQLTimeStampField(TComponent *owner = nullptr);

    const QString &Id() const { return m_id; }
    void SetId(const QString &v) { m_id = v; }

protected:
    QString GetText(bool displayText) const override;

private:
    QString m_id;
};

// Period texts by a display format beginning with "*": with V the value,
// year V div 100 and number V mod 100, "*MY*" shows "marzec 2024 r.", "*QY*"
// "1 kw. 2024 r.", "*WY*" "5 tydz. 2024 r."; any other starred format shows
// the week day V (1 Sunday .. 7). Out-of-range values show nothing.
class TJIntegerField : public TIntegerField, public TFieldExtOptionsHolder {
    Q_OBJECT
    Q_PROPERTY(TFieldDefsOptions *ExtOptions READ GetExtOptions WRITE SetExtOptions)

public:
    explicit TJIntegerField(TComponent *owner = nullptr);


protected:
    QString GetText(bool displayText) const override;
};

// A float field that may show and take durations (TimeMode, by its
// controller's pattern), quantities in units (its calculator's
// MultiplyFormat), and rounds assigned floats to 10^RoundDigits.
class TJFloatField : public TFloatField,
                     public TFieldExtOptionsHolder,
                     public IFieldNumericCalculator,
                     public IFieldTimeOptions {
    Q_OBJECT
    Q_PROPERTY(TFieldEnums::TFieldType DataType READ DataTypeProp STORED false)
    Q_PROPERTY(bool TimeMode READ GetTimeMode WRITE SetTimeMode)
    Q_PROPERTY(TFieldDefsOptions *ExtOptions READ GetExtOptions WRITE SetExtOptions)
    Q_PROPERTY(TNumericFieldCalculator *NumericCalculator READ GetNumericCalculator WRITE SetNumericCalculator)
    Q_PROPERTY(TTimeFieldController *TimeOptions READ GetTimeOptions WRITE SetTimeOptions)
    Q_CLASSINFO("Default.TimeMode", "False")

public:
    // The exponent that means no rounding.
    static constexpr int NoRounding = -15;

    explicit TJFloatField(TComponent *owner = nullptr);

    // Declares the field's data type, e.g. ftFMTBcd for a column of amounts
    // (values are then kept to four decimals); raises on an open dataset.
    void ChangeDataType(TFieldType type) { SetDataType(type); }

    bool TimeMode() const { return m_timeMode; }
    // Also the controller's Active flag.
    void SetTimeMode(bool on) override;
    int RoundDigits() const { return m_roundDigits; }
    // -2 rounds assigned floats to hundredths, 0 to units, NoRounding not at all.
    void SetRoundDigits(int digits) { m_roundDigits = int8_t(digits); }

    TNumericFieldCalculator *GetNumericCalculator() const override { return m_calculator; }
    // Copies the settings in, binds the calculator to this field again and
    // brings the accepted characters in line.
    void SetNumericCalculator(const TNumericFieldCalculator *calculator) override;
    bool GetTimeMode() const override { return m_timeMode; }
    TTimeFieldController *GetTimeOptions() const override { return m_timeOptions; }
    void SetTimeOptions(const TTimeFieldController *options) override { m_timeOptions->Assign(options); }

    // A display format holding "TH" read from a form is the duration pattern.
    void Loaded() override;

protected:
    QString GetText(bool displayText) const override;
    void SetTextValue(const QString &text) override;
    void SetFloatValue(double v) override;

private:
    TFieldEnums::TFieldType DataTypeProp() const { return TFieldEnums::TFieldType(DataType()); }
    QString calculatorText(bool displayText) const;

    bool m_timeMode = false;
    int8_t m_roundDigits = NoRounding;
    TTimeFieldController *m_timeOptions;
    TNumericFieldCalculator *m_calculator;
};

class TJFMTBCDField : public TFMTBCDField, public TFieldExtOptionsHolder {
    Q_OBJECT
    Q_PROPERTY(TFieldDefsOptions *ExtOptions READ GetExtOptions WRITE SetExtOptions)

public:
    explicit TJFMTBCDField(TComponent *owner = nullptr);
};

// A float field in duration mode from the start.
class TTimeFloat : public TJFloatField {
    Q_OBJECT
public:
    explicit TTimeFloat(TComponent *owner = nullptr);
};
