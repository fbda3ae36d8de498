#pragma once
// Number formats of fields: decimals chosen per column ("###,###,##0.00##"),
// display sections, formats shared by linked (total) fields, and the texts of
// field values with their formats and units. Format texts are FormatFloat
// patterns of up to three sections (positive;negative;zero).

#include "db/Field.h"

#include <QStringList>

class TDataSet;

// The display format of a numeric, date-time (time stamp) or aggregate
// field; false for fields without one.
bool GetFieldDisplayFormat(const TField *field, QString &format);
// Sets it on such a field; false (nothing set) for others.
bool SetFieldDisplayFormat(TField *field, const QString &format);

// Fields of a dataset.
// A new field of the class, named dataset name + field name, after the
// others; none when the dataset already has a field of that name.
TField *AddDataSetField(TDataSet *dataSet, TFieldClass fieldClass, const QString &fieldName,
                        const QString &displayLabel);
// The float field of that name, or a new one with the formats and label;
// none when the name belongs to a field of another kind.
TFloatField *EnsureFloatField(TDataSet *dataSet, TFieldKind fieldKind, const QString &fieldName,
                              const QString &editFormat, const QString &displayFormat, const QString &displayLabel);
// The edit format is the display format without "%", "," and letters.
TFloatField *EnsureFloatFieldFormatted(TDataSet *dataSet, TFieldKind fieldKind, const QString &fieldName,
                                       const QString &displayFormat, const QString &displayLabel);
// The names of every field type ("ftUnknown".."ftSingle") and field kind.
void FieldTypeNames(QStringList &list);
void FieldKindNames(QStringList &list);
bool IsNumericOrDateFieldType(TFieldType type);

// Formats.
// Display "###,###,##0." and edit "0." followed by Decimals zeros, then "#"
// up to four places for 0..3 decimals, and "####" more with ExtraHashes; a
// TJFloatField also rounds assigned values to Decimals places.
void SetFieldDecimals(TField *field, int decimals, bool extraHashes = false);
// The sections of a format (a fourth and later are dropped). With defaults
// an empty positive is "###,###,##0.00", an empty negative "-" + positive,
// an empty zero the positive.
void SplitDisplayFormat(const QString &format, QString &positive, QString &negative, QString &zero, bool useDefaults);
// Replaces the non-empty sections of the field's display format.
void SetFieldDisplaySections(TField *field, const QString &positive, const QString &negative, const QString &zero,
                             bool useDefaults);
void SetFloatFieldFormat(TField *field, int decimals, const QString &positive, const QString &negative,
                         const QString &zero);
// With the label (when given) too.
void SetFieldFormat(TField *field, int decimals, const QString &label, const QString &positive, const QString &negative,
                    const QString &zero);
void SetFieldFormatByName(TDataSet *dataSet, const QString &fieldName, int decimals, const QString &label,
                          const QString &positive, const QString &negative, const QString &zero);
// The target keeps the label it shows and takes the source's display format
// (and a numeric field's edit format); nothing when the source has none.
void CopyFieldFormat(const TField *source, TField *target);
// Each field refers to the other (LinkedField); LinkFields copies A's format
// to B when asked.
void LinkFieldTags(TField *a, TField *b);
void LinkFields(TField *a, TField *b, bool copyFormat);
// The field linked to this one; none when it was not linked or is gone.
TField *LinkedField(const TField *field);

// Texts of values.
// With an empty format: thousands separators and the currency decimals.
QString FormatFloatDefault(const QString &format, double x);
QString FormatFloatValue(const QString &format, double x);
// With an empty format: thousands separators, no decimals.
QString FormatIntValue(int64_t value, const QString &format);
// The field's float value (0 when null) through FormatFloatDefault.
QString FormatFieldFloat(const TField *field, const QString &format);
// A numeric field by its display format (or none); other fields as their text.
QString NumericFieldText(const TField *field, bool useFormat);
// Field's text in the format of NumericField: a float or currency numeric
// field gives Field's display text (or its value in the format when that is
// empty), an integer one the value as an integer; empty when either field is
// missing or the numeric field's dataset is closed.
QString FieldValueText(const TField *field, const TField *numericField);
// "value unit" with the format, else the field's text alone.
QString FieldTextWithUnit(const TField *field, const QString &unit, bool useFormat);
// With the unit field's display text, then "/second" when the second unit
// source shows a text (a price with its currency).
QString FieldTextWithUnits(const TField *field, const TField *unitField, bool useFormat,
                           const TField *secondUnitSource);
// The text of a date that is neither null nor zero, else Default.
QString DateFieldText(const TField *field, const QString &def);

// Old and new values.
// Old: the value before the record's changes (0 when none); New: the current.
void GetOldAndNewFloat(const TField *field, double &oldValue, double &newValue);
double FieldFloatDelta(const TField *field);
// Puts the dataset in edit and sets the amount only when it differs.
void SetCurrencyFieldIfChanged(TDataSet *dataSet, const QString &fieldName, Currency value);

// Links of total fields to the fields they sum: lines "field;linked".
class TAggLinkFieldList : public QStringList {
public:
    // Adds the line and links the fields, copying the format.
    void AddLink(TField *field, TField *linkedField);
    // The latest link of the field (searching from the last line); empty when none.
    static QString GetLinkedFieldName(const QStringList &lines, const TField *field);
    // That field of the same dataset, or none.
    static TField *FindLinkedField(const QStringList &lines, const TField *field);
};
