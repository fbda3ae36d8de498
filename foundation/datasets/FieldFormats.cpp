#include "datasets/FieldFormats.h"

#include "datasets/DataSetRoutines.h"
#include "datasets/JFields.h"
#include "db/AggregateField.h"
#include "db/DataSet.h"
#include "core/Conversions.h"
#include "core/FormatFloat.h"

#include <QPointer>

bool GetFieldDisplayFormat(const TField *field, QString &format)
{
    if (auto *n = qobject_cast<const TNumericField *>(field))
        format = n->DisplayFormat();
    else if (auto *d = qobject_cast<const TDateTimeField *>(field))
        format = d->DisplayFormat();
    else if (auto *a = qobject_cast<const TAggregateField *>(field))
        format = a->DisplayFormat();
    else
        return false;
    return true;
}

bool SetFieldDisplayFormat(TField *field, const QString &format)
{
    if (auto *n = qobject_cast<TNumericField *>(field))
        n->SetDisplayFormat(format);
    else if (auto *d = qobject_cast<TDateTimeField *>(field))
        d->SetDisplayFormat(format);
    else if (auto *a = qobject_cast<TAggregateField *>(field))
        a->SetDisplayFormat(format);
    else
        return false;
    return true;
}

// ---------------------------------------------------------------- fields of a dataset

TField *AddDataSetField(TDataSet *dataSet, TFieldClass fieldClass, const QString &fieldName,
                        const QString &displayLabel)
{
    if (!dataSet || dataSet->FindField(fieldName))
        return nullptr;
    return CreateDataSetField(fieldClass, dataSet, fieldName, DefaultProviderFlags, fkData, displayLabel);
}

TFloatField *EnsureFloatField(TDataSet *dataSet, TFieldKind fieldKind, const QString &fieldName,
                              const QString &editFormat, const QString &displayFormat, const QString &displayLabel)
{
    if (!dataSet)
        return nullptr;
    if (TField *existing = dataSet->FindField(fieldName))
        return qobject_cast<TFloatField *>(existing);
    auto *field = static_cast<TFloatField *>(
        CreateDataSetField([](TComponent *owner) -> TField * { return new TFloatField(owner); }, dataSet, fieldName,
                           DefaultProviderFlags, fieldKind, displayLabel));
    field->SetEditFormat(editFormat);
    field->SetDisplayFormat(displayFormat);
    return field;
}

TFloatField *EnsureFloatFieldFormatted(TDataSet *dataSet, TFieldKind fieldKind, const QString &fieldName,
                                       const QString &displayFormat, const QString &displayLabel)
{
    QString editFormat;
    for (const QChar c : displayFormat)
        if (c != u'%' && c != u',' && !c.isLetter())
            editFormat += c;
    return EnsureFloatField(dataSet, fieldKind, fieldName, editFormat, displayFormat, displayLabel);
}

void FieldTypeNames(QStringList &list)
{
    for (int t = ftUnknown; t <= ftSingle; ++t)
        list << FieldTypeName(TFieldType(t));
}

void FieldKindNames(QStringList &list)
{
    list << QStringLiteral("fkData") << QStringLiteral("fkCalculated") << QStringLiteral("fkLookup")
         << QStringLiteral("fkInternalCalc") << QStringLiteral("fkAggregate");
}

bool IsNumericOrDateFieldType(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftAutoInc:
    case ftLargeint:
    case ftTimeStamp:
    case ftFMTBcd: return true;
    default: return false;
    }
}

// ---------------------------------------------------------------- formats

void SetFieldDecimals(TField *field, int decimals, bool extraHashes)
{
    if (!field)
        return;
    QString fraction(std::max(decimals, 0), u'0');
    if (decimals >= 0 && decimals <= 3)
        fraction += QString(4 - decimals, u'#');
    if (extraHashes)
        fraction += QStringLiteral("####");
    const QString dot = fraction.isEmpty() ? QString() : QStringLiteral(".");
    SetFieldDisplayFormat(field, QStringLiteral("###,###,##0") + dot + fraction);
    if (auto *n = qobject_cast<TNumericField *>(field))
        n->SetEditFormat(QStringLiteral("0") + dot + fraction);
    if (auto *f = qobject_cast<TJFloatField *>(field))
        f->SetRoundDigits(-decimals);
}

void SplitDisplayFormat(const QString &format, QString &positive, QString &negative, QString &zero, bool useDefaults)
{
    // Sections end at a ";" outside quoted text.
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << QString();
            continue;
        }
        sections.last() += c;
    }
    positive = sections.value(0);
    negative = sections.value(1);
    zero = sections.value(2);
    if (!useDefaults)
        return;
    if (positive.isEmpty())
        positive = QStringLiteral("###,###,##0.00");
    if (negative.isEmpty())
        negative = u'-' + positive;
    if (zero.isEmpty())
        zero = positive;
}

void SetFieldDisplaySections(TField *field, const QString &positive, const QString &negative, const QString &zero,
                             bool useDefaults)
{
    QString current, p, n, z;
    if (!GetFieldDisplayFormat(field, current))
        return;
    SplitDisplayFormat(current, p, n, z, useDefaults);
    if (!positive.isEmpty())
        p = positive;
    if (!negative.isEmpty())
        n = negative;
    if (!zero.isEmpty())
        z = zero;
    SetFieldDisplayFormat(field, p + u';' + n + u';' + z);
}

void SetFloatFieldFormat(TField *field, int decimals, const QString &positive, const QString &negative,
                         const QString &zero)
{
    SetFieldDecimals(field, decimals, false);
    SetFieldDisplaySections(field, positive, negative, zero, true);
}

void SetFieldFormat(TField *field, int decimals, const QString &label, const QString &positive, const QString &negative,
                    const QString &zero)
{
    if (!field)
        return;
    if (!label.isEmpty())
        field->SetDisplayLabel(label);
    SetFloatFieldFormat(field, decimals, positive, negative, zero);
}

void SetFieldFormatByName(TDataSet *dataSet, const QString &fieldName, int decimals, const QString &label,
                          const QString &positive, const QString &negative, const QString &zero)
{
    if (TField *field = dataSet ? dataSet->FindField(fieldName) : nullptr)
        SetFieldFormat(field, decimals, label, positive, negative, zero);
}

void CopyFieldFormat(const TField *source, TField *target)
{
    if (!source || !target)
        return;
    target->SetDisplayLabel(target->DisplayLabel());
    QString format;
    if (!GetFieldDisplayFormat(source, format) || format.isEmpty())
        return;
    SetFieldDisplayFormat(target, format);
    auto *s = qobject_cast<const TNumericField *>(source);
    auto *t = qobject_cast<TNumericField *>(target);
    if (s && t)
        t->SetEditFormat(s->EditFormat());
}

namespace {
// A Tag cannot hold a pointer here, so the link is a guarded dynamic property.
constexpr const char *LinkProperty = "tarnikLinkedField";
}   // namespace

void LinkFieldTags(TField *a, TField *b)
{
    if (!a || !b)
        return;
    a->setProperty(LinkProperty, QVariant::fromValue(QPointer<QObject>(b)));
    b->setProperty(LinkProperty, QVariant::fromValue(QPointer<QObject>(a)));
}

void LinkFields(TField *a, TField *b, bool copyFormat)
{
    LinkFieldTags(a, b);
    if (copyFormat)
        CopyFieldFormat(a, b);
}

TField *LinkedField(const TField *field)
{
    if (!field)
        return nullptr;
    return qobject_cast<TField *>(field->property(LinkProperty).value<QPointer<QObject>>().data());
}

// ---------------------------------------------------------------- texts of values

QString FormatFloatDefault(const QString &format, double x)
{
    if (!format.isEmpty())
        return FormatFloat(format, x);
    return FloatToStrF(x, ffNumber, 18, FormatSettings().CurrencyDecimals);
}

QString FormatFloatValue(const QString &format, double x) { return FormatFloatDefault(format, x); }

QString FormatIntValue(int64_t value, const QString &format)
{
    if (!format.isEmpty())
        return FormatFloat(format, double(value));
    return FloatToStrF(double(value), ffNumber, 18, 0);
}

QString FormatFieldFloat(const TField *field, const QString &format)
{
    return FormatFloatDefault(format, field && !field->IsNull() ? field->AsFloat() : 0.0);
}

QString NumericFieldText(const TField *field, bool useFormat)
{
    if (!field)
        return QString();
    if (auto *n = qobject_cast<const TNumericField *>(field))
        return FormatFieldFloat(field, useFormat ? n->DisplayFormat() : QString());
    return field->Text();
}

QString FieldValueText(const TField *field, const TField *numericField)
{
    if (!field || !numericField || !numericField->DataSet() || !numericField->DataSet()->Active())
        return QString();
    QString format;
    GetFieldDisplayFormat(numericField, format);
    const TFieldType type = numericField->DataType();
    if (type == ftFloat || type == ftCurrency) {
        const QString text = field->DisplayText();
        if (text.isEmpty() && !field->IsNull())
            return FormatFloatDefault(format, field->AsFloat());
        return text;
    }
    if (qobject_cast<const TIntegerField *>(numericField))
        return FormatIntValue(field->IsNull() ? 0 : field->AsLargeInt(), format);
    return field->Text();
}

QString FieldTextWithUnit(const TField *field, const QString &unit, bool useFormat)
{
    if (!field)
        return QString();
    if (!useFormat)
        return field->Text();
    return QStringLiteral("%1 %2").arg(NumericFieldText(field, true), unit);
}

QString FieldTextWithUnits(const TField *field, const TField *unitField, bool useFormat, const TField *secondUnitSource)
{
    QString text =
        unitField ? FieldTextWithUnit(field, unitField->DisplayText(), useFormat) : NumericFieldText(field, useFormat);
    if (secondUnitSource) {
        const QString second = secondUnitSource->DisplayText();
        if (!second.isEmpty())
            text = QStringLiteral("%1/%2").arg(text, second);
    }
    return text;
}

QString DateFieldText(const TField *field, const QString &def)
{
    if (!field || field->IsNull())
        return def;
    double value = 0;
    if (qobject_cast<const TDateTimeField *>(field) || qobject_cast<const TNumericField *>(field))
        value = field->AsFloat();
    else if (!TryStrToFloat(field->AsString(), value))
        return def;
    return value != 0 ? field->Text() : def;
}

// ---------------------------------------------------------------- old and new values

void GetOldAndNewFloat(const TField *field, double &oldValue, double &newValue)
{
    oldValue = newValue = 0;
    if (!field)
        return;
    const Variant old = field->OldValue();
    oldValue = old.IsNull() || old.IsEmpty() ? 0.0 : old.ToDouble();
    newValue = field->AsFloat();
}

double FieldFloatDelta(const TField *field)
{
    double oldValue, newValue;
    GetOldAndNewFloat(field, oldValue, newValue);
    return newValue - oldValue;
}

void SetCurrencyFieldIfChanged(TDataSet *dataSet, const QString &fieldName, Currency value)
{
    if (!dataSet)
        return;
    TField *field = dataSet->Fields().FieldByName(fieldName);
    if (!field->IsNull() && field->AsCurrency() == value)
        return;
    DataSetEnsureEdit(dataSet);
    field->SetAsCurrency(value);
}

// ---------------------------------------------------------------- TAggLinkFieldList

void TAggLinkFieldList::AddLink(TField *field, TField *linkedField)
{
    if (!field || !linkedField)
        return;
    append(QStringLiteral("%1;%2").arg(field->FieldName(), linkedField->FieldName()));
    LinkFields(field, linkedField, true);
}

QString TAggLinkFieldList::GetLinkedFieldName(const QStringList &lines, const TField *field)
{
    if (!field)
        return QString();
    const QString prefix = field->FieldName() + u';';
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines.at(i).startsWith(prefix))
            return lines.at(i).mid(prefix.size(), 255);
    return QString();
}

TField *TAggLinkFieldList::FindLinkedField(const QStringList &lines, const TField *field)
{
    const QString name = GetLinkedFieldName(lines, field);
    if (name.isEmpty() || !field->DataSet())
        return nullptr;
    return field->DataSet()->FindField(name);
}
