/*
 * Turns field values into display and edit text and, for float fields, typed text back into
 * values. Each GetText tries the field's special format first and falls back to the platform
 * class's text when none applies. In TJFloatField the duration mode is tested before the
 * calculator, both when showing and when parsing, so it wins if both are set. TTimeFloat is the
 * same field with that mode switched on at construction.
 */
#include "datasets/JFields.h"

#include "dates/Durations.h"
#include "calc/Rounding.h"
#include "core/Conversions.h"
#include "core/ObjectTextStream.h"

#include <cstring>

namespace {

// The classes a copy of a field's definitions makes by name.
[[maybe_unused]] const bool registered = [] {
    // The lambda runs during static initialization and the bool exists only to trigger it. A new
    // field class needs its own call here to be made by name.
    RegisterComponentClass<TJStringField>();
    RegisterComponentClass<TJDateTimeField>();
    RegisterComponentClass<TJDateField>();
    RegisterComponentClass<TJSQLTimeStampField>();
    RegisterComponentClass<TJIntegerField>();
    RegisterComponentClass<TJFloatField>();
    RegisterComponentClass<TJFMTBCDField>();
    RegisterComponentClass<TTimeFloat>();
    return true;
}();

// The display text of a date through the format with the month's name.
QString dateText(const TDateTimeField &field, const QString &format, TDateTime value)
{
    // The caller has already read the value, so null is caught here, before whatever a null field
    // reads as is formatted as a date.
    return field.IsNull() ? QString() : FormatDateWithMonthName(format, value);
}

}   // namespace

// ---------------------------------------------------------------- TJStringField

TJStringField::TJStringField(TComponent *owner) : TStringField(owner), TFieldExtOptionsHolder(this) {}

// An unchanged format returns early, so the visibility is not synchronized again. PropertyChanged
// follows only when SyncFieldVisible returns true.
void TJStringField::SetDisplayFormat(const QString &v)
{
    if (v == m_displayFormat)
        return;
    m_displayFormat = v;
    if (GetExtOptions()->SyncFieldVisible(this))
        PropertyChanged(false);
}

bool TJStringField::IsPropertyStored(const char *propertyName) const
{
    // The comparison is with Visible, not with a fixed default: in a field with Visible false, a
    // GUI_Visible of true is stored and false is left out.
    if (std::strcmp(propertyName, "GUI_Visible") == 0)
        return m_guiVisible != Visible();
    return TStringField::IsPropertyStored(propertyName);
}

QString TJStringField::GetText(bool displayText) const
{
    // Only the display text goes through the template; an editor gets the bare string.
    if (displayText && !m_displayFormat.isEmpty())
        return IsNull() ? QString() : ApplyTextPattern(m_displayFormat, GetAsString());
    return TStringField::GetText(displayText);
}

// ---------------------------------------------------------------- dates

TJDateTimeField::TJDateTimeField(TComponent *owner) : TDateTimeField(owner), TFieldExtOptionsHolder(this) {}

QString TJDateTimeField::GetText(bool displayText) const
{
    if (displayText && !DisplayFormat().isEmpty())
        return dateText(*this, DisplayFormat(), GetAsDateTime());
    return TDateTimeField::GetText(displayText);
}

TJDateField::TJDateField(TComponent *owner) : TDateField(owner), TFieldExtOptionsHolder(this) {}

TJSQLTimeStampField::TJSQLTimeStampField(TComponent *owner) : TSQLTimeStampField(owner), TFieldExtOptionsHolder(this) {}

QString TJSQLTimeStampField::GetText(bool displayText) const
{
    if (displayText && !DisplayFormat().isEmpty())
        return dateText(*this, DisplayFormat(), GetAsDateTime());
    return TSQLTimeStampField::GetText(displayText);
}

// ---------------------------------------------------------------- TJIntegerField

TJIntegerField::TJIntegerField(TComponent *owner) : TIntegerField(owner), TFieldExtOptionsHolder(this) {}

QString TJIntegerField::GetText(bool displayText) const
{
    const QString &format = DisplayFormat();
    if (!format.startsWith(QLatin1Char('*')))
        return TIntegerField::GetText(displayText);
    if (IsNull())
        return QString();
    const int v = GetAsInteger();
    // 202403 gives year 2024 and number 3.
    const int year = v / 100, number = v % 100;
    const TFormatSettings &fs = FormatSettings();
    // The names are indexed from 0, so month 3 takes entry 2. The range test keeps 202400 and
    // 202413 from indexing outside the list.
    if (format == u"*MY*")
        return number >= 1 && number <= 12 ? QStringLiteral("%1 %2 r.").arg(fs.LongMonthNames.at(number - 1)).arg(year)
                                           : QString();
    if (format == u"*QY*")
        return QStringLiteral("%1 kw. %2 r.").arg(number).arg(year);
    if (format == u"*WY*")
        return QStringLiteral("%1 tydz. %2 r.").arg(number).arg(year);
    // Here the whole value is the day, not its last two digits: 1 takes entry 0, and 0 or 8 gives
    // an empty text.
    return v >= 1 && v <= 7 ? fs.LongDayNames.at(v - 1) : QString();
}

// ---------------------------------------------------------------- TJFloatField

TJFloatField::TJFloatField(TComponent *owner)
    : TFloatField(owner),
      TFieldExtOptionsHolder(this),
      m_timeOptions(new TTimeFieldController(this)),
      m_calculator(new TNumericFieldCalculator(this, this))
{
    SetValidChars(DurationInputChars());
}

void TJFloatField::SetTimeMode(bool on)
{
    m_timeMode = on;
    m_timeOptions->SetActive(on);
}

void TJFloatField::SetNumericCalculator(const TNumericFieldCalculator *calculator)
{
    // A null calculator copies nothing, but the two steps below still run.
    if (calculator)
        m_calculator->Assign(calculator);
    // Binding comes after Assign, so the calculator ends up working for this field whatever the
    // copy did.
    m_calculator->SetField(this);
    m_calculator->UpdateValidChars();
}

void TJFloatField::Loaded()
{
    TFloatField::Loaded();
    // The pattern moves to the time controller and DisplayFormat is cleared, so the platform never
    // applies it as a number format. This does not switch the duration mode on; SetTimeMode does
    // that.
    if (DisplayFormat().contains(QLatin1StringView("TH"))) {
        m_timeOptions->SetTimeFormat(DisplayFormat());
        m_timeOptions->ReapplyTokens();
        SetDisplayFormat(QString());
    }
}

QString TJFloatField::GetText(bool displayText) const
{
    if (m_timeMode) {
        if (IsNull())
            return QString();
        return FormatDurationByPattern(m_timeOptions->TimeFormat(), displayText, true,
                                       Currency::FromDouble(GetAsFloat()));
    }
    if (m_calculator->MultiplyFormat() != mfNone)
        return calculatorText(displayText);
    return TFloatField::GetText(displayText);
}

QString TJFloatField::calculatorText(bool displayText) const
{
    if (IsNull())
        return QString();
    const double v = GetAsFloat();
    if (m_calculator->MultiplyFormat() == mfDuration)
        return m_calculator->DurationTool()->FormatValue(displayText, Currency::FromDouble(v));
    // With RawEdit the editor gets the plain number, without a unit.
    if (m_calculator->RawEdit() && !displayText)
        return FloatToStr(v);
    QString text = m_calculator->Units().FormatValue(m_calculator->DefaultCalcOutUnit(), v);
    // Edit text loses its spaces and thousand separators, so "1 234,50" is edited as "1234,50".
    if (!displayText)
        text.remove(QLatin1Char(' ')).remove(FormatSettings().ThousandSeparator);
    return text;
}

void TJFloatField::SetTextValue(const QString &text)
{
    const TMultiplyFormat kind = m_calculator->MultiplyFormat();
    // Without duration mode or calculator the platform parses the text, blank text included.
    if (!m_timeMode && kind == mfNone) {
        TFloatField::SetTextValue(text);
        return;
    }
    if (text.trimmed().isEmpty()) {   // as every field: a blank text clears the value
        Clear();
        return;
    }
    Currency v;
    if (m_timeMode)
        v = ParseDurationByPattern(text, m_timeOptions->TimeFormat());
    else if (kind == mfDuration)
        v = m_calculator->DurationTool()->ParseText(text);   // may already have written it
    else
        v = Currency::FromDouble(m_calculator->Units().ParseValue(text, QString()));
    // The null test comes first so that a typed 0 is stored even if a null field reads as 0. An
    // equal value is not written again, which also avoids a second write after DurationTool.
    if (IsNull() || AsCurrency() != v)
        SetAsCurrency(v);
}

void TJFloatField::SetFloatValue(double v)
{
    // With m_roundDigits at -2, 12.347 is stored as 12.35.
    if (m_roundDigits != NoRounding)
        v = RoundToPower(m_roundDigits, v);
    TFloatField::SetFloatValue(v);
}

// ---------------------------------------------------------------- others

TJFMTBCDField::TJFMTBCDField(TComponent *owner) : TFMTBCDField(owner), TFieldExtOptionsHolder(this) {}

// The base constructor has finished by now, so the controller that SetTimeMode activates exists.
TTimeFloat::TTimeFloat(TComponent *owner) : TJFloatField(owner) { SetTimeMode(true); }
