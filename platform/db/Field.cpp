/*
 * Gives the fields of a dataset their typed reading, writing, formatting and conversion, and keeps
 * the ordered list that owns them. A typed getter first asks ReadRow() for a row and reads the
 * record store directly; a negative row sends it through the base class, which goes by a Variant.
 * Values of another kind pass ConvertValue, where each type parses or rounds, and everything
 * written ends in WriteValue, which stores the value, lets OnValidate refuse it and tells the
 * dataset. Texts for the screen and for editing come from GetText unless an event handler supplies
 * them. TFields keeps its index of names in step with every addition, removal, move and renaming,
 * and sets or clears a field's link to its dataset and column.
 */
#include "db/Field.h"
#include "core/Decimal.h"
#include "core/Conversions.h"
#include "db/DataSet.h"
#include "core/Exceptions.h"
#include "core/FormatDateTime.h"
#include "core/FormatFloat.h"
#include "db/RecordStore.h"
#include "core/ScopeGuard.h"

#include <cmath>
#include <limits>

namespace {

QString quoted(const QString &s) { return QLatin1Char('\'') + s + QLatin1Char('\''); }

// A value as a whole number for the integer fields: text must be one,
// fractions are rounded.
int64_t wholeNumber(const Variant &v)
{
    // Text is never rounded here: it must parse as a whole number once the blanks around it are
    // gone, or the conversion error quotes it as it was given.
    if (v.IsText()) {
        int64_t x;
        if (!TryStrToInt64(v.ToString().trimmed(), x))
            throw EConvertError(quoted(v.ToString()) + QStringLiteral(" nie jest poprawną liczbą całkowitą"));
        return x;
    }
    // llround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (v.IsFloat())
        return int64_t(std::llround(v.ToDouble()));
    return v.ToInt64();
}

}   // namespace

// ---------------------------------------------------------------- TField

TField::TField(TComponent *owner) : TComponent(owner) {}

TField::TField(TComponent *owner, TFieldType type, int size) : TComponent(owner), m_dataType(type), m_size(size) {}

// A field deleted on its own leaves the dataset's list, which would otherwise keep a dangling
// pointer. TFields::Clear sets m_dataSet to null before deleting, so this step is skipped there.
TField::~TField()
{
    if (m_dataSet)
        m_dataSet->m_fields.Remove(this);
}

void TField::SetFieldName(const QString &name)
{
    m_fieldName = name;
    // The index of names was built with the old name, so it must be forgotten or a lookup by the
    // new name could miss the field.
    if (m_dataSet)
        m_dataSet->m_fields.m_names.Forget();
}

// Kind, size and data type change only after the dataset's CheckInactive() has returned. The check
// comes before the assignment, so a refusal leaves the old setting in place; a field without a
// dataset changes freely.
void TField::SetFieldKind(TFieldKind kind)
{
    if (m_dataSet)
        m_dataSet->CheckInactive();
    m_fieldKind = kind;
}

void TField::SetSize(int size)
{
    if (m_dataSet)
        m_dataSet->CheckInactive();
    m_size = size;
}

void TField::SetDataType(TFieldType type)
{
    if (m_dataSet)
        m_dataSet->CheckInactive();
    m_dataType = type;
}

int TField::Index() const { return m_dataSet ? m_dataSet->m_fields.IndexOf(this) : -1; }

void TField::SetIndex(int index)
{
    if (m_dataSet)
        m_dataSet->m_fields.SetFieldIndex(this, index);
}

void TField::SetDataSet(TDataSet *dataSet)
{
    // Setting the same dataset again does nothing, so it neither needs an inactive dataset nor
    // moves the field to the end of the list.
    if (dataSet == m_dataSet)
        return;
    // The field leaves its old list before it joins the new one: Remove clears the dataset link
    // and the column numbers, and Add then sets the new link. In the opposite order Remove would
    // wipe what Add had just set.
    if (m_dataSet) {
        m_dataSet->CheckInactive();
        m_dataSet->m_fields.Remove(this);
    }
    if (dataSet) {
        dataSet->CheckInactive();
        dataSet->m_fields.Add(this);
    }
}

// Calculated and lookup fields can be changed only while the dataset is computing them
// (dsCalcFields); for the other kinds the dataset decides. A read-only field, or one without a
// dataset, refuses in either case.
bool TField::CanModify() const
{
    if (m_readOnly || !m_dataSet)
        return false;
    if (m_fieldKind == fkCalculated || m_fieldKind == fkLookup)
        return m_dataSet->State() == dsCalcFields;
    return m_dataSet->CanModify();
}

bool TField::IsNull() const
{
    // A typed column answers from the store's null flag without building a Variant. No row to read
    // counts as Null, the same answer GetAsVariant leads to when there is no active row.
    if (m_column >= 0 && m_typedColumn) {
        int row = ReadRow();
        return row < 0 || Store().IsNull(row, m_column);
    }
    return !GetAsVariant().HasValue();
}

// The general way to the value: Null without a dataset or an active row, the store's value when
// the field has a column, and otherwise the value the dataset computes for it.
Variant TField::GetAsVariant() const
{
    if (!m_dataSet)
        return Variant::Null();
    if (m_column >= 0) {
        int row = m_dataSet->ActiveRow();
        if (row < 0)
            return Variant::Null();
        return Store().GetValue(row, m_column);
    }
    return m_dataSet->calcValue(this);
}

QString TField::GetAsString() const { return VarToStr(GetAsVariant()); }

QStringView TField::slowAsStringView() const
{
    // Empty, Null and long texts, and stored texts in other states than
    // browsing, are still viewed where the store keeps them.
    const int row = m_directRead == TColumnKind::String ? ReadRow() : -1;
    if (row >= 0)
        return Store().GetStringView(row, m_column);
    // The returned view points into m_viewText, so it lasts only until the next read of this field
    // that comes this way replaces the text. A caller that needs it longer must copy it.
    m_viewText = GetAsString();
    return m_viewText;
}
int TField::slowAsInteger() const { return GetAsInteger(); }
int64_t TField::slowAsLargeInt() const { return GetAsLargeInt(); }
double TField::slowAsFloat() const { return GetAsFloat(); }
Currency TField::slowAsCurrency() const { return GetAsCurrency(); }
TDateTime TField::slowAsDateTime() const { return GetAsDateTime(); }

// In this getter and the typed ones after it Null reads as the type's zero value, so a caller who
// must tell Null from 0 has to ask IsNull().
int TField::GetAsInteger() const
{
    Variant v = GetAsVariant();
    return v.HasValue() ? v.ToInt() : 0;
}

int64_t TField::GetAsLargeInt() const
{
    Variant v = GetAsVariant();
    return v.HasValue() ? v.ToInt64() : 0;
}

double TField::GetAsFloat() const
{
    Variant v = GetAsVariant();
    return v.HasValue() ? v.ToDouble() : 0.0;
}

Currency TField::GetAsCurrency() const
{
    Variant v = GetAsVariant();
    return v.HasValue() ? v.ToCurrency() : Currency();
}

bool TField::GetAsBoolean() const
{
    Variant v = GetAsVariant();
    return v.HasValue() ? v.ToBool() : false;
}

TDateTime TField::GetAsDateTime() const
{
    Variant v = GetAsVariant();
    return v.HasValue() ? v.ToDateTime() : 0.0;
}

// The default is the UTF-8 form of the value's text; binary fields override it to return the
// stored bytes.
QByteArray TField::GetAsBytes() const
{
    Variant v = GetAsVariant();
    return v.HasValue() ? v.ToString().toUtf8() : QByteArray();
}

// A value that is Null or Empty skips ConvertValue and is written as Null, so the conversions of
// the field types need not handle a missing value on this path.
void TField::SetVariantValue(const Variant &v) { WriteValue(v.HasValue() ? ConvertValue(v) : Variant::Null()); }

void TField::SetStringValue(const QString &v) { SetVariantValue(Variant(v)); }

// Blank typed text means Null here whatever the field's type. SetStringValue makes no such
// exception: it hands blank text on to the conversion.
void TField::SetTypedText(const QString &v)
{
    WriteValue(v.trimmed().isEmpty() ? Variant::Null() : ConvertValue(Variant(v)));
}

// Stores the value as it comes, without converting it, so callers must already have brought it to
// the field's type. The dataset's writeRowFor supplies the row before anything is changed, for
// calculated fields too, and fieldChanged is reached only when the write and the validation have
// succeeded.
void TField::WriteValue(const Variant &v)
{
    if (!m_dataSet)
        throw EDatabaseError(QStringLiteral("Pole '%1' nie ma zbioru danych").arg(DisplayName()));
    int row = m_dataSet->writeRowFor(this);
    // A field without a column keeps its value with the dataset's calculated values, and
    // OnValidate is not called for it.
    if (m_column < 0) {
        m_dataSet->setCalcValue(this, v);
    } else if (OnValidate) {
        // The handler reads the field to judge it, so the new value must be in the store before
        // the call. If the handler raises, the guard puts the previous value back and the
        // exception goes on, past the change notice.
        Variant previous = Store().GetValue(row, m_column);
        m_dataSet->m_store.SetValue(row, m_column, v);
        const TOnFailure undo([&] { m_dataSet->m_store.SetValue(row, m_column, previous); });
        OnValidate(this);
    } else {
        m_dataSet->m_store.SetValue(row, m_column, v);
    }
    m_dataSet->fieldChanged(this);
}

Variant TField::OldValue() const { return m_dataSet ? m_dataSet->GetOldFieldValue(this) : Variant::Null(); }

Variant TField::NewValue() const { return m_dataSet ? m_dataSet->GetNewFieldValue(this) : Variant::Null(); }

void TField::SetNewValue(const Variant &v) { SetAsVariant(v); }

Variant TField::CurValue() const { return m_dataSet ? m_dataSet->GetCurFieldValue(this) : Variant::Null(); }

QString TField::Text() const { return eventText(false); }

QString TField::DisplayText() const { return eventText(true); }

QString TField::eventText(bool displayText) const
{
    // A handler replaces GetText altogether. It starts with an empty text, so a handler that sets
    // nothing gives an empty text, not the field's own value.
    if (OnGetText) {
        QString t;
        OnGetText(const_cast<TField *>(this), t, displayText);
        return t;
    }
    return GetText(displayText);
}

// With a handler assigned, nothing is stored here: the handler must write the value itself.
void TField::SetText(const QString &text)
{
    if (OnSetText)
        OnSetText(this, text);
    else
        SetTextValue(text);
}

QString TField::GetText(bool) const { return GetAsString(); }

// An inactive dataset, or none, gets no event. For an active one the flag chooses between a change
// of layout and a mere change of what is shown.
void TField::PropertyChanged(bool layoutAffected)
{
    if (m_dataSet && m_dataSet->Active())
        m_dataSet->DataEvent(layoutAffected ? deLayoutChange : deDataSetChange, 0);
}

void TField::Validate()
{
    if (OnValidate)
        OnValidate(this);
}

// Copies how a field looks, is checked, is looked up and reacts, but not its name, kind, type,
// size, dataset or column, which belong to the field's own place. Overrides call this first and
// then copy their own settings only when the source is of their class, so fields of different
// types still share the common part.
void TField::AssignSettings(const TField &o)
{
    m_displayLabel = o.m_displayLabel;
    m_displayWidth = o.m_displayWidth;
    m_visible = o.m_visible;
    m_readOnly = o.m_readOnly;
    m_required = o.m_required;
    m_alignment = o.m_alignment;
    m_providerFlags = o.m_providerFlags;
    m_autoGenerateValue = o.m_autoGenerateValue;
    m_defaultExpression = o.m_defaultExpression;
    m_editMask = o.m_editMask;
    m_origin = o.m_origin;
    m_validChars = o.m_validChars;
    m_customConstraint = o.m_customConstraint;
    m_constraintErrorMessage = o.m_constraintErrorMessage;
    m_importedConstraint = o.m_importedConstraint;
    m_keyFields = o.m_keyFields;
    m_lookupDataSet = o.m_lookupDataSet;
    m_lookupKeyFields = o.m_lookupKeyFields;
    m_lookupResultField = o.m_lookupResultField;
    m_lookupCache = o.m_lookupCache;
    SetTag(o.Tag());
    OnGetText = o.OnGetText;
    OnSetText = o.OnSetText;
    OnChange = o.OnChange;
    OnValidate = o.OnValidate;
}

// ---------------------------------------------------------------- TStringField

QString TStringField::GetAsString() const
{
    int row = ReadRow();
    if (row >= 0)
        return Store().GetString(row, Column());
    return TField::GetAsString();
}

int TStringField::GetAsInteger() const
{
    QString s = GetAsString();
    int v = 0;
    if (!TryStrToInt(s.trimmed(), v))
        return StrToInt(s);   // raises the conversion error
    return v;
}

int64_t TStringField::GetAsLargeInt() const { return StrToInt64(GetAsString().trimmed()); }
double TStringField::GetAsFloat() const { return StrToFloat(GetAsString().trimmed()); }
bool TStringField::GetAsBoolean() const
{
    // Only the first character after trimming decides, in either case: "tak", "Yes", "1" and "-1"
    // are true, while "nie", "F" and "0" are false. An empty or blank text is false.
    QString s = GetAsString().trimmed();
    if (s.isEmpty())
        return false;
    QChar c = s.at(0).toUpper();
    return c == QLatin1Char('T') || c == QLatin1Char('Y') || c == QLatin1Char('1') || c == QLatin1Char('-');
}
TDateTime TStringField::GetAsDateTime() const { return StrToDateTime(GetAsString().trimmed()); }

// T and F are one character each, and GetAsBoolean reads them back as true and false.
void TStringField::SetBooleanValue(bool v) { SetStringValue(v ? QStringLiteral("T") : QStringLiteral("F")); }

// Counts characters where QString counts UTF-16 units: a surrogate pair is one. A letter, an emoji
// outside the basic plane and another letter make 4 units but a length of 3. A lone surrogate
// counts as one.
int TStringField::ColumnLength(const QString &text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    return n;
}

QString TStringField::TooLongText(const QString &label, int size, int length)
{
    return QStringLiteral("Tekst w polu \"%1\" jest za długi: mieści się najwyżej %2 znaków, wpisano %3.")
        .arg(label)
        .arg(size)
        .arg(length);
}

Variant TStringField::ConvertValue(const Variant &v) const
{
    QString s = v.ToString();
    // The number of UTF-16 units is never below the number of characters, so a text that passes
    // this cheap test fits and needs no counting. A size of 0 means no limit.
    if (Size() > 0 && s.size() > Size()) {
        const int length = ColumnLength(s);
        if (length > Size()) {
            // Blanks past the end are dropped, as the server drops them.
            qsizetype end = s.size();
            // Each blank is one unit and one character, so the units cut off can be taken straight
            // from the character count. The loop stops as soon as the text fits: with size 3, "ab"
            // and three blanks become "ab" and one blank. "abcd" and two blanks stop at the d with
            // 4 characters left, which raises the error with the full length of 6.
            while (end > 0 && s.at(end - 1) == QLatin1Char(' ') && length - (s.size() - end) > Size())
                --end;
            if (length - (s.size() - end) > Size())
                throw EDatabaseError(TooLongText(DisplayName(), Size(), length));
            s.truncate(end);
        }
    }
    return Variant(std::move(s));
}

void TStringField::AssignSettings(const TField &other)
{
    TField::AssignSettings(other);
    if (auto o = qobject_cast<const TStringField *>(&other)) {
        m_fixedChar = o->m_fixedChar;
        m_transliterate = o->m_transliterate;
    }
}

// ---------------------------------------------------------------- TNumericField

TNumericField::TNumericField(TComponent *owner, TFieldType type, int size) : TField(owner, type, size)
{
    SetAlignment(taRightJustify);
}

// The display format also serves for editing when no edit format is set; the edit format is never
// used for display.
QString TNumericField::NumberFormat(bool displayText) const
{
    return displayText || m_editFormat.isEmpty() ? m_displayFormat : m_editFormat;
}

QString TNumericField::FormatNumber(double v, bool displayText) const
{
    return FormatFloat(NumberFormat(displayText), v);
}

void TNumericField::AssignSettings(const TField &other)
{
    TField::AssignSettings(other);
    if (auto o = qobject_cast<const TNumericField *>(&other)) {
        m_displayFormat = o->m_displayFormat;
        m_editFormat = o->m_editFormat;
    }
}

// ---------------------------------------------------------------- TIntegerField

TIntegerField::TIntegerField(TComponent *owner, TFieldType type) : TNumericField(owner, type) {}

int TIntegerField::GetAsInteger() const
{
    int row = ReadRow();
    // Null has to be tested before the number is read, as it must come out as 0 whatever the
    // column holds for it. The other typed getters that read the store as numbers follow the same
    // order.
    if (row >= 0)
        return Store().IsNull(row, Column()) ? 0 : Store().GetInt32(row, Column());
    return TField::GetAsInteger();
}

// IsNull() is asked first because GetAsInteger() gives 0 for Null, which would show as "0" and not
// as an empty text.
QString TIntegerField::GetAsString() const { return IsNull() ? QString() : QString::number(GetAsInteger()); }

void TIntegerField::CheckRange(int64_t v) const
{
    // These bounds of 32 bits stay for the types not named in the switch, such as ftInteger and
    // ftAutoInc.
    int64_t lo = INT32_MIN, hi = INT32_MAX;
    switch (DataType()) {
    case ftSmallint:
        lo = -32768;
        hi = 32767;
        break;
    case ftShortint:
        lo = -128;
        hi = 127;
        break;
    case ftByte:
        lo = 0;
        hi = 255;
        break;
    case ftWord:
        lo = 0;
        hi = 65535;
        break;
    default: break;
    }
    // The field's own bounds replace those of the type and do not combine with them. Both apply as
    // soon as either is not 0: a minimum of 0 with a maximum of 100 allows 0 to 100, and two zeros
    // mean that no own bounds are set.
    if (m_minValue != 0 || m_maxValue != 0) {
        lo = m_minValue;
        hi = m_maxValue;
    }
    if (v < lo || v > hi)
        throw EDatabaseError(QStringLiteral("%1 nie jest poprawną wartością pola '%2'. Dozwolony zakres: %3 do %4")
                                 .arg(v)
                                 .arg(DisplayName())
                                 .arg(lo)
                                 .arg(hi));
}

void TIntegerField::SetIntegerValue(int v)
{
    CheckRange(v);
    WriteValue(Variant(v));
}

void TIntegerField::SetLargeIntValue(int64_t v)
{
    // The check works on 64 bits and must come before the cast: 2147483648 is refused under the
    // default bounds, where the cast alone would turn it into a negative number.
    CheckRange(v);
    WriteValue(Variant(int(v)));
}

void TIntegerField::SetFloatValue(double v) { SetLargeIntValue(int64_t(std::llround(v))); }

QString TIntegerField::GetText(bool displayText) const
{
    if (IsNull())
        return QString();
    QString fmt = NumberFormat(displayText);
    if (fmt.isEmpty())
        return QString::number(GetAsInteger());
    return FormatFloat(fmt, GetAsInteger());
}

Variant TIntegerField::ConvertValue(const Variant &v) const
{
    // Text and fractions become a 64-bit whole number first, so a value too large for an int is
    // still whole when its range is checked.
    int64_t x = wholeNumber(v);
    CheckRange(x);
    return Variant(int(x));
}

void TIntegerField::AssignSettings(const TField &other)
{
    TNumericField::AssignSettings(other);
    if (auto o = qobject_cast<const TIntegerField *>(&other)) {
        m_minValue = o->m_minValue;
        m_maxValue = o->m_maxValue;
    }
}

TSmallintField::TSmallintField(TComponent *owner) : TIntegerField(owner, ftSmallint) {}
TShortintField::TShortintField(TComponent *owner) : TIntegerField(owner, ftShortint) {}
TByteField::TByteField(TComponent *owner) : TIntegerField(owner, ftByte) {}
TWordField::TWordField(TComponent *owner) : TIntegerField(owner, ftWord) {}
TAutoIncField::TAutoIncField(TComponent *owner) : TIntegerField(owner, ftAutoInc) { SetAutoGenerateValue(arAutoInc); }

// ---------------------------------------------------------------- TLargeintField

TLargeintField::TLargeintField(TComponent *owner, TFieldType type) : TNumericField(owner, type) {}

int64_t TLargeintField::GetAsLargeInt() const
{
    int row = ReadRow();
    if (row >= 0)
        return Store().IsNull(row, Column()) ? 0 : Store().GetInt64(row, Column());
    return TField::GetAsLargeInt();
}

// A value beyond 32 bits raises an error and is not cut: 3000000000 fits the column but not an
// int.
int TLargeintField::GetAsInteger() const
{
    int64_t v = GetAsLargeInt();
    if (v < INT32_MIN || v > INT32_MAX)
        throw EConvertError(QStringLiteral("Wartość %1 jest poza zakresem liczby całkowitej").arg(v));
    return int(v);
}

QString TLargeintField::GetAsString() const { return IsNull() ? QString() : QString::number(GetAsLargeInt()); }

void TLargeintField::SetLargeIntValue(int64_t v) { WriteValue(Variant(v)); }

void TLargeintField::SetFloatValue(double v) { SetLargeIntValue(int64_t(std::llround(v))); }

QString TLargeintField::GetText(bool displayText) const
{
    if (IsNull())
        return QString();
    QString fmt = NumberFormat(displayText);
    if (fmt.isEmpty())
        return QString::number(GetAsLargeInt());
    return FormatFloat(fmt, double(GetAsLargeInt()));
}

// Any 64-bit value is accepted, so there is no range check after the conversion.
Variant TLargeintField::ConvertValue(const Variant &v) const { return Variant(wholeNumber(v)); }

// ---------------------------------------------------------------- TFloatField

TFloatField::TFloatField(TComponent *owner, TFieldType type) : TNumericField(owner, type) {}

double TFloatField::GetAsFloat() const
{
    // A float field declared with another type (amounts) has a column of
    // that type: only a Double column is read directly.
    int row = ReadRow();
    if (row >= 0 && Store().Kind(Column()) == TColumnKind::Double)
        return Store().IsNull(row, Column()) ? 0.0 : Store().GetDouble(row, Column());
    return TField::GetAsFloat();
}

int TFloatField::GetAsInteger() const { return int(std::llround(GetAsFloat())); }
int64_t TFloatField::GetAsLargeInt() const { return int64_t(std::llround(GetAsFloat())); }

QString TFloatField::GetAsString() const { return IsNull() ? QString() : FloatToStr(GetAsFloat()); }

// Blank text clears the field, where the conversion would refuse it as not being a number.
void TFloatField::SetStringValue(const QString &v)
{
    if (v.trimmed().isEmpty())
        Clear();
    else
        SetFloatValue(ConvertValue(Variant(v)).ToDouble());   // through the range check
}

void TFloatField::SetFloatValue(double v)
{
    // As with integer fields, two zeros mean no bounds, and one bound that is not 0 puts both in
    // force. The check precedes the write, so a refused value leaves the field unchanged.
    if ((m_minValue != 0 || m_maxValue != 0) && (v < m_minValue || v > m_maxValue))
        throw EDatabaseError(QStringLiteral("%1 nie jest poprawną wartością pola '%2'. Dozwolony zakres: %3 do %4")
                                 .arg(FloatToStr(v), DisplayName(), FloatToStr(m_minValue), FloatToStr(m_maxValue)));
    WriteValue(Variant(v));
}

QString TFloatField::GetText(bool displayText) const
{
    if (IsNull())
        return QString();
    // A format that is set wins over the currency setting, and that wins over the general form.
    // Currency amounts are shown with the currency's form but edited as plain fixed-point numbers.
    QString fmt = NumberFormat(displayText);
    if (!fmt.isEmpty())
        return FormatFloat(fmt, GetAsFloat());
    if (m_currency)
        return FloatToStrF(GetAsFloat(), displayText ? ffCurrency : ffFixed, m_precision,
                           FormatSettings().CurrencyDecimals);
    return FloatToStrF(GetAsFloat(), ffGeneral, m_precision, 0);
}

Variant TFloatField::ConvertValue(const Variant &v) const
{
    // Text is parsed here so that the error can quote it; the other kinds convert themselves to a
    // double.
    if (v.IsText()) {
        double x;
        if (!TryStrToFloat(v.ToString().trimmed(), x))
            throw EConvertError(quoted(v.ToString()) + QStringLiteral(" nie jest poprawną liczbą zmiennoprzecinkową"));
        return Variant(x);
    }
    return Variant(v.ToDouble());
}

void TFloatField::AssignSettings(const TField &other)
{
    TNumericField::AssignSettings(other);
    if (auto o = qobject_cast<const TFloatField *>(&other)) {
        m_currency = o->m_currency;
        m_precision = o->m_precision;
        m_minValue = o->m_minValue;
        m_maxValue = o->m_maxValue;
    }
}

TCurrencyField::TCurrencyField(TComponent *owner) : TFloatField(owner, ftCurrency) { SetCurrency(true); }

// ---------------------------------------------------------------- TBCDField

TBCDField::TBCDField(TComponent *owner, TFieldType type) : TNumericField(owner, type, 4) {}

Currency TBCDField::GetAsCurrency() const
{
    int row = ReadRow();
    // The column holds the amount as its raw scaled integer, so it is rebuilt with FromRaw and
    // never passes through a double.
    if (row >= 0)
        return Store().IsNull(row, Column()) ? Currency() : Currency::FromRaw(Store().GetInt64(row, Column()));
    return TField::GetAsCurrency();
}

int TBCDField::GetAsInteger() const { return int(GetAsCurrency().Round()); }
int64_t TBCDField::GetAsLargeInt() const { return GetAsCurrency().Round(); }

QString TBCDField::GetAsString() const { return IsNull() ? QString() : CurrToStr(GetAsCurrency()); }

void TBCDField::SetCurrencyValue(Currency v) { WriteValue(Variant(v)); }

QString TBCDField::GetText(bool displayText) const
{
    if (IsNull())
        return QString();
    // The order is that of float fields: a format first, then the currency form, then the plain
    // number. The amount is formatted as a Currency throughout.
    QString fmt = NumberFormat(displayText);
    if (!fmt.isEmpty())
        return FormatCurr(fmt, GetAsCurrency());
    if (m_currency)
        return CurrToStrF(GetAsCurrency(), displayText ? ffCurrency : ffFixed, FormatSettings().CurrencyDecimals);
    return CurrToStr(GetAsCurrency());
}

Variant TBCDField::ConvertValue(const Variant &v) const
{
    // Text is read straight into a Currency, not by way of a double, so its decimal digits do not
    // pick up a binary rounding error.
    if (v.IsText()) {
        Currency x;
        if (!TryStrToCurr(v.ToString().trimmed(), x))
            throw EConvertError(quoted(v.ToString()) + QStringLiteral(" nie jest poprawną liczbą zmiennoprzecinkową"));
        return Variant(x);
    }
    return Variant(v.ToCurrency());
}

void TBCDField::AssignSettings(const TField &other)
{
    TNumericField::AssignSettings(other);
    if (auto o = qobject_cast<const TBCDField *>(&other)) {
        m_currency = o->m_currency;
        m_precision = o->m_precision;
    }
}

// ---------------------------------------------------------------- TFMTBCDField

bool TFMTBCDField::HoldsDecimals() const { return Size() > CurrencyPlaces && Size() <= MaxDecimalPlaces; }

// The class works in two ways. With more places than a Currency holds, up to MaxDecimalPlaces, its
// values are decimals that carry their own number of places; with any other size it behaves as
// TBCDField. Each override starts with that test, and a new one must do the same.
QString TFMTBCDField::GetAsString() const
{
    if (!HoldsDecimals())
        return TBCDField::GetAsString();
    return IsNull() ? QString() : GetAsVariant().ToString();
}

double TFMTBCDField::GetAsFloat() const
{
    if (!HoldsDecimals())
        return TBCDField::GetAsFloat();
    const Variant v = GetAsVariant();
    return v.HasValue() ? v.ToDouble() : 0.0;
}

// The inherited getter takes the column's integer at the scale of a Currency, which would be wrong
// for a column with more places. The Variant knows its own places, so the value is asked from it.
Currency TFMTBCDField::GetAsCurrency() const
{
    if (!HoldsDecimals())
        return TBCDField::GetAsCurrency();
    const Variant v = GetAsVariant();
    return v.HasValue() ? v.ToCurrency() : Currency();
}

void TFMTBCDField::SetCurrencyValue(Currency v)
{
    if (!HoldsDecimals())
        return TBCDField::SetCurrencyValue(v);
    // WriteValue stores what it is given, so the amount must first be brought to the field's
    // number of places. The float and 64-bit setters below do the same.
    WriteValue(ConvertValue(Variant(v)));
}

void TFMTBCDField::SetFloatValue(double v)
{
    if (!HoldsDecimals())
        return TBCDField::SetFloatValue(v);
    WriteValue(ConvertValue(Variant(v)));
}

void TFMTBCDField::SetLargeIntValue(int64_t v)
{
    if (!HoldsDecimals())
        return TBCDField::SetLargeIntValue(v);
    WriteValue(ConvertValue(Variant(v)));
}

QString TFMTBCDField::GetText(bool displayText) const
{
    if (!HoldsDecimals() || IsNull())
        return TBCDField::GetText(displayText);
    const QString fmt = NumberFormat(displayText);
    // A format or the currency setting goes the inherited way, which formats the value as a
    // Currency. Without them the text shows the decimal itself, with the places a Currency could
    // not hold.
    if (!fmt.isEmpty() || IsCurrency())
        return TBCDField::GetText(displayText);
    return GetAsString();
}

Variant TFMTBCDField::ConvertValue(const Variant &v) const
{
    if (!HoldsDecimals())
        return TBCDField::ConvertValue(v);
    const int places = Size();
    int64_t unscaled = 0;
    bool ok = false;
    switch (v.Type()) {
    case varFMTBcd:
        // Decimals and currency amounts change their scale by way of text with a fixed "."
        // separator, so no double comes between and the regional settings play no part.
        ok = DecimalFromText(DecimalToText(v.DecimalUnscaled(), v.DecimalPlaces(), u'.', true), u'.', places,
                             unscaled);
        break;
    case varCurrency:
        ok = DecimalFromText(DecimalToText(v.ToCurrency().Raw(), CurrencyPlaces, u'.', true), u'.', places, unscaled);
        break;
    case varSingle:
    case varDouble: ok = DecimalFromDouble(v.ToDouble(), places, unscaled); break;
    default:
        if (v.IsText()) {
            // Typed with "," or ".", blanks around allowed.
            if (!DecimalFromText(v.ToString(), QChar(), places, unscaled))
                throw EConvertError(quoted(v.ToString()) +
                                    QStringLiteral(" nie jest poprawną liczbą zmiennoprzecinkową"));
            ok = true;
        } else if (v.IsOrdinal()) {
            // Whole numbers also go by text, which keeps all 64 bits; a double is exact only up to
            // 2^53. A Boolean counts as 1 or 0.
            ok = DecimalFromText(QString::number(v.Type() == varBoolean ? (v.ToBool() ? 1 : 0) : v.ToInt64()), u'.',
                                 places, unscaled);
        } else {
            ok = DecimalFromDouble(v.ToDouble(), places, unscaled);
        }
        break;
    }
    // Reached for values that are not text; a text that failed has already raised its own error,
    // which quotes it.
    if (!ok)
        throw EConvertError(QStringLiteral("Wartość %1 nie mieści się w polu '%2'").arg(VarToStr(v), DisplayName()));
    return Variant::FromDecimal(unscaled, places);
}

// ---------------------------------------------------------------- TBooleanField

TBooleanField::TBooleanField(TComponent *owner) : TField(owner, ftBoolean) {}

// Splits at the first semicolon: "Tak;Nie" gives "Tak" for true and "Nie" for false. Without a
// semicolon the whole text stands for true and false shows as empty; an empty setting brings back
// True and False.
void TBooleanField::SetDisplayValues(const QString &v)
{
    m_displayValues = v;
    if (v.isEmpty()) {
        m_trueText = QStringLiteral("True");
        m_falseText = QStringLiteral("False");
        return;
    }
    int semi = v.indexOf(QLatin1Char(';'));
    m_trueText = semi < 0 ? v : v.left(semi);
    m_falseText = semi < 0 ? QString() : v.mid(semi + 1);
}

bool TBooleanField::GetAsBoolean() const
{
    int row = ReadRow();
    if (row >= 0)
        return !Store().IsNull(row, Column()) && Store().GetBool(row, Column());
    return TField::GetAsBoolean();
}

QString TBooleanField::GetAsString() const
{
    if (IsNull())
        return QString();
    return GetAsBoolean() ? m_trueText : m_falseText;
}

void TBooleanField::SetBooleanValue(bool v) { WriteValue(Variant(v)); }

// Text may be any beginning of a display word, in either case, and the word for true is tried
// first. With "On;Off", "o" is true and "of" is false. Only then are the general spellings tried,
// and blank text becomes Null.
Variant TBooleanField::ConvertValue(const Variant &v) const
{
    if (v.IsText()) {
        QString t = v.ToString().trimmed();
        if (t.isEmpty())
            return Variant::Null();
        auto starts = [&](const QString &word) { return !word.isEmpty() && word.startsWith(t, Qt::CaseInsensitive); };
        if (starts(m_trueText))
            return Variant(true);
        if (starts(m_falseText))
            return Variant(false);
        bool b;
        if (TryStrToBool(t, b))
            return Variant(b);
        throw EConvertError(quoted(t) +
                            QStringLiteral(" nie jest poprawną wartością logiczną pola '%1'").arg(DisplayName()));
    }
    return Variant(v.ToBool());
}

void TBooleanField::AssignSettings(const TField &other)
{
    TField::AssignSettings(other);
    // Setting the values through the setter also splits them into the two words again; copying the
    // joined text alone would leave the old words in use.
    if (auto o = qobject_cast<const TBooleanField *>(&other))
        SetDisplayValues(o->m_displayValues);
}

// ---------------------------------------------------------------- TDateTimeField

TDateTimeField::TDateTimeField(TComponent *owner, TFieldType type) : TField(owner, type) {}

TDateTime TDateTimeField::GetAsDateTime() const
{
    int row = ReadRow();
    // Dates are kept in the store as doubles. Null reads as 0.0, which is also a valid date value,
    // so only IsNull() tells them apart.
    if (row >= 0)
        return Store().IsNull(row, Column()) ? 0.0 : Store().GetDouble(row, Column());
    return TField::GetAsDateTime();
}

// ConvertValue calls this for text, and the date and time fields override it to accept only their
// own form. A new kind of date field needs to change only this step to read its text differently.
TDateTime TDateTimeField::ParseText(const QString &v) const
{
    TDateTime d;
    if (!TryStrToDateTime(v, d))
        throw EConvertError(quoted(v) + QStringLiteral(" nie jest poprawną datą i czasem"));
    return d;
}

TDateTime TDateField::ParseText(const QString &v) const
{
    TDateTime d;
    if (!TryStrToDate(v, d))
        throw EConvertError(quoted(v) + QStringLiteral(" nie jest poprawną datą"));
    return d;
}

TDateTime TTimeField::ParseText(const QString &v) const
{
    TDateTime d;
    if (!TryStrToTime(v, d))
        throw EConvertError(quoted(v) + QStringLiteral(" nie jest poprawnym czasem"));
    return d;
}

void TDateTimeField::SetDateTimeValue(TDateTime v)
{
    // The whole part of a TDateTime is the day and the fraction the time, so a date field drops
    // the fraction: 45000.75 is stored as 45000. Otherwise two equal dates could compare as
    // different.
    if (DataType() == ftDate)
        v = std::trunc(v);
    WriteValue(Variant::FromDateTime(v));
}

QString TDateTimeField::GetText(bool displayText) const
{
    if (IsNull())
        return QString();
    TDateTime v = GetAsDateTime();
    // The display format serves only for showing. The editing text always takes the type's
    // standard form.
    if (displayText && !m_displayFormat.isEmpty())
        return FormatDateTime(m_displayFormat, v);
    switch (DataType()) {
    case ftDate: return DateToStr(v);
    case ftTime: return TimeToStr(v);
    default: return DateTimeToStr(v);
    }
}

Variant TDateTimeField::ConvertValue(const Variant &v) const
{
    TDateTime d = v.IsText() ? ParseText(v.ToString().trimmed()) : v.ToDateTime();
    // The same cut as in SetDateTimeValue, needed here because values set as text or Variant do
    // not pass that setter.
    if (DataType() == ftDate)
        d = std::trunc(d);
    return Variant::FromDateTime(d);
}

void TDateTimeField::AssignSettings(const TField &other)
{
    TField::AssignSettings(other);
    if (auto o = qobject_cast<const TDateTimeField *>(&other))
        m_displayFormat = o->m_displayFormat;
}

// ---------------------------------------------------------------- binary and memo

QString TBinaryField::GetAsString() const { return QString::fromLatin1(GetAsBytes()); }

QByteArray TBinaryField::GetAsBytes() const
{
    int row = ReadRow();
    if (row >= 0)
        return Store().IsNull(row, Column()) ? QByteArray() : Store().GetBytes(row, Column());
    return TField::GetAsBytes();
}

void TBinaryField::SetBytesValue(const QByteArray &v)
{
    // Qt tells a null byte array from an empty one: a null one writes Null, an empty one is stored
    // as an empty value.
    if (v.isNull()) {
        WriteValue(Variant::Null());
        return;
    }
    WriteValue(Variant(QString::fromLatin1(v)));
}

void TBinaryField::SetVariantValue(const Variant &v)
{
    // The text is taken as it stands, past ConvertValue, as there is nothing to parse in binary
    // data.
    WriteValue(v.HasValue() ? Variant(v.ToString()) : Variant::Null());
}

QString TBlobField::GetText(bool displayText) const
{
    if (!displayText)
        return GetAsString();
    // The letter case tells the two states apart in a grid: small letters for Null, capitals for a
    // field with a value. The content itself is given only for editing. Memo fields follow the
    // same rule.
    return IsNull() ? QStringLiteral("(blob)") : QStringLiteral("(BLOB)");
}

QString TMemoField::GetAsString() const
{
    int row = ReadRow();
    if (row >= 0)
        return Store().GetString(row, Column());
    return TField::GetAsString();
}

// Memo text is written as it is, so neither the length check nor the trimming of blanks in
// TStringField applies to it.
void TMemoField::SetStringValue(const QString &v) { WriteValue(Variant(v)); }

void TMemoField::SetVariantValue(const Variant &v)
{
    WriteValue(v.HasValue() ? Variant(v.ToString()) : Variant::Null());
}

QString TMemoField::GetText(bool displayText) const
{
    if (!displayText)
        return GetAsString();
    return IsNull() ? QStringLiteral("(memo)") : QStringLiteral("(MEMO)");
}

// ---------------------------------------------------------------- factory

namespace {
template <typename T> TField *make(TComponent *owner) { return new T(owner); }
}   // namespace

// Gives a function that creates the field class for a type, or null for a type without one, so the
// caller must test the result before calling it. The function passes on only the owner: where
// several types share a class, as ftString and ftFixedChar do, the new field starts with the type
// its constructor sets.
TFieldClass DefaultFieldClass(TFieldType type)
{
    switch (type) {
    case ftString:
    case ftFixedChar: return &make<TStringField>;
    case ftWideString:
    case ftFixedWideChar: return &make<TWideStringField>;
    case ftGuid: return &make<TGuidField>;
    case ftSmallint: return &make<TSmallintField>;
    case ftShortint: return &make<TShortintField>;
    case ftByte: return &make<TByteField>;
    case ftWord: return &make<TWordField>;
    case ftInteger: return &make<TIntegerField>;
    case ftAutoInc: return &make<TAutoIncField>;
    case ftLargeint: return &make<TLargeintField>;
    case ftLongWord: return &make<TLongWordField>;
    case ftFloat: return &make<TFloatField>;
    case ftSingle: return &make<TSingleField>;
    case ftExtended: return &make<TExtendedField>;
    case ftCurrency: return &make<TCurrencyField>;
    case ftBCD: return &make<TBCDField>;
    case ftFMTBcd: return &make<TFMTBCDField>;
    case ftBoolean: return &make<TBooleanField>;
    case ftDate: return &make<TDateField>;
    case ftTime: return &make<TTimeField>;
    case ftDateTime: return &make<TDateTimeField>;
    case ftTimeStamp:
    case ftOraTimeStamp: return &make<TSQLTimeStampField>;
    case ftBytes: return &make<TBytesField>;
    case ftVarBytes: return &make<TVarBytesField>;
    case ftBlob:
    case ftTypedBinary:
    case ftOraBlob: return &make<TBlobField>;
    case ftGraphic: return &make<TGraphicField>;
    case ftMemo:
    case ftFmtMemo:
    case ftOraClob: return &make<TMemoField>;
    case ftWideMemo: return &make<TWideMemoField>;
    case ftVariant: return &make<TVariantField>;
    default: return nullptr;
    }
}

// ---------------------------------------------------------------- TFields

TFields::~TFields() { Clear(); }

TField *TFields::Fields(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("Indeks listy poza zakresem (%1)").arg(index));
    return m_items[size_t(index)];
}

// Gives null for an unknown name, where FieldByName raises an error. The index gets the current
// count and a way to read each name, as it keeps positions and not the fields.
TField *TFields::FindField(const QString &name) const
{
    // By the names' index: code reading many rows by name looks up each
    // field of each row, in lists of hundreds of fields.
    const int i = m_names.Find(name, Count(), [this](int k) -> const QString & { return m_items[size_t(k)]->FieldName(); });
    return i < 0 ? nullptr : m_items[size_t(i)];
}

TField *TFields::FieldByName(const QString &name) const
{
    TField *f = FindField(name);
    if (!f) {
        QString msg = QStringLiteral("Pole '%1' nie zostało znalezione").arg(name);
        // The dataset's name, when it has one, goes in front of the message, to show which dataset
        // lacks the field.
        if (m_dataSet && !m_dataSet->Name().isEmpty())
            msg = m_dataSet->Name() + QStringLiteral(": ") + msg;
        throw EDatabaseError(msg);
    }
    return f;
}

// Walks the list and returns the first field with that number, or null; the number is the field's
// own and need not match its position.
TField *TFields::FieldByNumber(int fieldNo) const
{
    for (TField *f : m_items)
        if (f->FieldNo() == fieldNo)
            return f;
    return nullptr;
}

int TFields::IndexOf(const TField *field) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == field)
            return int(i);
    return -1;
}

void TFields::GetFieldNames(QStringList &list) const
{
    list.clear();
    for (TField *f : m_items)
        list << f->FieldName();
}

// Adding a field twice does nothing. The list takes over the field: Clear deletes what is still in
// it. A field of another dataset must have left that list first, as TField::SetDataSet sees to.
void TFields::Add(TField *field)
{
    if (IndexOf(field) >= 0)
        return;
    m_items.push_back(field);
    // An addition at the end moves no other field, so the index can be extended with the last
    // position and need not be forgotten.
    m_names.Appended(field->FieldName(), Count() - 1);
    field->m_dataSet = m_dataSet;
    field->m_directRead = TColumnKind::Variant;   // until the dataset binds it
    field->m_inlineRead = TColumnKind::Variant;
}

// Takes the field out without deleting it; from then on it belongs to the caller or its owner.
void TFields::Remove(TField *field)
{
    int i = IndexOf(field);
    if (i < 0)
        return;
    m_items.erase(m_items.begin() + i);
    // All fields after the removed one move down by one, so the positions in the index no longer
    // hold.
    m_names.Forget();
    field->m_dataSet = nullptr;
    // With the dataset link, column and direct reading reset, the field reads as Null and cannot
    // reach into the store it has left.
    field->m_column = -1;
    field->m_calcIndex = -1;
    field->m_directRead = TColumnKind::Variant;
    field->m_inlineRead = TColumnKind::Variant;
}

void TFields::Clear()
{
    std::vector<TField *> items;
    // The list is emptied before the first field is deleted, and each field loses its dataset
    // link, so no destructor calls back into a list that is being taken apart.
    items.swap(m_items);
    m_names.Forget();
    for (TField *f : items) {
        f->m_dataSet = nullptr;
        delete f;
    }
}

void TFields::SetFieldIndex(TField *field, int index)
{
    int i = IndexOf(field);
    if (i < 0)
        return;
    m_items.erase(m_items.begin() + i);
    // The limit is taken after the removal, so the index means the final position. In A, B, C,
    // moving A to 2 leaves B, C and gives B, C, A; an index of 99 ends in the same place and a
    // negative one puts the field first.
    index = std::clamp(index, 0, Count());
    m_items.insert(m_items.begin() + index, field);
    m_names.Forget();
}
