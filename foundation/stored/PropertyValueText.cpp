/*
 * Reads a property through its meta-object entry and picks the text form by its kind.
 */
#include "stored/PropertyValueText_p.h"

#include "core/Currency.h"
#include "core/Variant.h"
#include "text/NumberText.h"
#include "objects/VariantRoutines.h"

QString ScalarPropertyText(const QObject *obj, const TPropInfo &info)
{
    const QVariant value = info.Prop.read(obj);
    switch (info.Kind) {
    case TPropKind::Int64: return QString::number(value.toLongLong());
    case TPropKind::Float:
    case TPropKind::Single:
    case TPropKind::DateTime: return FloatToStrDot(value.toDouble());
    // Currency and Variant travel inside the QVariant as their own types, so they are unpacked
    // with value<T>() before conversion.
    case TPropKind::Currency: return FloatToStrDot(value.value<Currency>().ToDouble());
    case TPropKind::Variant: return VariantToTaggedText(value.value<Variant>());
    default: return value.toString();
    }
}
