#include "sql/VqParams.h"

#include "core/Conversions.h"
#include "dates/JDateUtils.h"
#include "sql/MySQLEscape.h"
#include "sql/SQLText.h"

#include <algorithm>
#include <cmath>

// --- Value classes --------------------------------------------------------------

TParamValueClass ParamValueClassOf(TFieldType type)
{
    switch (type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftVariant:
    case ftGuid:
    case ftFixedWideChar: return pvcText;
    case ftMemo:
    case ftOraClob:
    case ftWideMemo: return pvcMemo;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftBytes:
    case ftVarBytes:
    case ftAutoInc:
    case ftLargeint:
    case ftLongWord:
    case ftShortint:
    case ftByte: return pvcInteger;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
    case ftExtended:
    case ftSingle: return pvcFloat;
    case ftDate: return pvcDate;
    case ftTime: return pvcTime;
    case ftDateTime:
    case ftTimeStamp:
    case ftOraTimeStamp: return pvcDateTime;
    case ftBoolean: return pvcBoolean;
    case ftBlob:
    case ftFmtMemo:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftOraBlob: return pvcBlob;
    case ftGraphic: return pvcGraphic;
    default: return pvcUnknown;
    }
}

int ParamValueGroupOf(TParamValueClass cls)
{
    static const int groups[] = {0, 1, 2, 3, 3, 4, 4, 4, 5, 6, 7};
    return groups[cls];
}

bool ParamValueQuoted(TParamValueClass cls)
{
    switch (cls) {
    case pvcText:
    case pvcMemo:
    case pvcDate:
    case pvcTime:
    case pvcDateTime:
    case pvcBlob:
    case pvcGraphic: return true;
    default: return false;
    }
}

namespace {

// The text of a value in SQL notation, whatever the workstation's settings:
// "." in numbers, dates as yyyy-mm-dd (with hh:nn when they hold a time).
QString sqlText(const Variant &v)
{
    if (v.Type() == varDate) {
        const double d = v.ToDateTime();
        return d == std::floor(d) ? DateToSQL(d) : DateTimeToSQL(d);
    }
    if (v.IsFloat())
        return FloatToSQLText(v.ToDouble());
    return VarToStr(v);
}

}   // namespace

// --- TVqParamValue ------------------------------------------------------------

TVqParamValue::TVqParamValue() : TParam(QString(), ftString, ptInput) { RefreshClasses(); }

TVqParamValue::TVqParamValue(const QString &name, TFieldType type) : TParam(name, type, ptInput) { RefreshClasses(); }

TVqParamValue::~TVqParamValue() = default;

void TVqParamValue::RefreshClasses()
{
    m_class = ParamValueClassOf(DataType());
    m_group = ParamValueGroupOf(m_class);
    m_quoted = ParamValueQuoted(m_class);
    m_textLike = m_group == 3 || m_group == 4 || m_group == 5;
}

void TVqParamValue::SetFieldType(int type)
{
    if (type != DataType()) {
        const Variant keep = Value();
        SetDataType(TFieldType(type));
        try {
            SetValue(keep);
        } catch (const Exception &) {
            ClearValue();
        }
    }
    RefreshClasses();
    TypeChanged();
}

bool TVqParamValue::IsEmptyValue() const
{
    const Variant &v = Value();
    if (!v.HasValue())
        return true;
    return m_textLike && v.IsText() && v.ToString().isEmpty();
}

QString TVqParamValue::InputValue() const
{
    const_cast<TVqParamValue *>(this)->RefreshClasses();
    if (IsEmptyValue())
        return QStringLiteral("(NULL)");
    return VarToStr(Value());
}

void TVqParamValue::SetInputValue(const QString &text)
{
    RefreshClasses();
    const TFieldType type = DataType();
    const QString upper = text.toUpper();
    Variant v;
    if (upper == QLatin1String("(NULL)") || upper == QLatin1String("NULL") || (text.isEmpty() && m_textLike)) {
        v = Variant();
    } else {
        switch (m_class) {
        case pvcInteger: {
            int64_t i;
            if (TryStrToInt64(text.trimmed(), i))
                v = (i >= INT32_MIN && i <= INT32_MAX) ? Variant(int(i)) : Variant(i);
            break;
        }
        case pvcFloat: {
            QString t = text;
            t.replace(u'.', FormatSettings().DecimalSeparator);
            double d;
            if (TryStrToFloat(t, d))
                v = d;
            break;
        }
        case pvcDate: {
            TDateTime d;
            if (TryStrToDate(text, d))
                v = Variant::FromDateTime(d);
            break;
        }
        case pvcTime: {
            TDateTime d;
            if (TryStrToTime(text, d))
                v = Variant::FromDateTime(d);
            break;
        }
        case pvcDateTime: {
            TDateTime d;
            if (TryStrToDateTime(text, d))
                v = Variant::FromDateTime(d);
            break;
        }
        case pvcBlob:
        case pvcGraphic: v = Variant::FromText(text, varString); break;
        default: v = text; break;
        }
    }
    SetValue(v);
    SetDataType(type);
}

void TVqParamValue::Assign(const TPersistent *source)
{
    if (const auto *o = qobject_cast<const TVqParamValue *>(source)) {
        TParam::Assign(*o);
        RefreshClasses();
        return;
    }
    TPersistent::Assign(source);
}

std::unique_ptr<TParam> TVqParamValue::Clone() const
{
    auto copy = std::make_unique<TVqParamValue>(Name(), DataType());
    copy->TParam::Assign(*this);
    copy->RefreshClasses();
    return copy;
}

// --- TVqEmptyValues -----------------------------------------------------------

TVqEmptyValues::TVqEmptyValues(TVqParamPersist *owner, bool sqlFlavour) : m_owner(owner), m_sql(sqlFlavour) {}

void TVqParamPersist::SetFilterValueKind(int v)
{
    if (v != pfvkFilterDownValue && v != pfvkFilterUpValue)
        throw EConvertError(QStringLiteral("Nieprawidłowa wartość właściwości FilterValueKind: %1").arg(v));
    m_filterValueKind = TParamFilterValueKind(v);
}

void TVqEmptyValues::SetEmptyTypeInt(int type)
{
    if (type < svetDefault || type > svetNULL)
        throw EConvertError(QStringLiteral("Nieprawidłowa wartość właściwości EmptyType: %1").arg(type));
    SetEmptyType(TValueEmptyType(type));
}

void TVqEmptyValues::SetEmptyValue(const QString &text)
{
    SetInputValue(text);
    NormaliseEmptyType();
}

QString TVqEmptyValues::Example() const
{
    if (!m_owner)
        return QString();
    return m_sql ? m_owner->GetSQLValueText() : m_owner->GetEditorValueText();
}

void TVqEmptyValues::NormaliseEmptyType()
{
    const bool empty = IsEmptyValue();
    if (empty && m_emptyType == svetValue)
        m_emptyType = svetDefault;
    else if (!empty && m_emptyType == svetDefault)
        m_emptyType = svetValue;
}

bool TVqEmptyValues::GetEmptyValue(bool &quoted, Variant &value) const
{
    value = Variant();
    const TVqParamPersist *owner = m_owner;
    if (!owner)
        return false;
    const_cast<TVqParamPersist *>(owner)->RefreshClasses();
    const TParamValueClass cls = owner->ValueClass();
    quoted = m_sql ? owner->IsQuoted() : false;
    const bool hasOwn = !IsEmptyValue();
    TValueEmptyType type = m_emptyType;
    if (type == svetValue) {
        if (hasOwn) {
            value = Value();
            return true;
        }
        type = svetDefault;
    }
    // The server's own clock in SQL, the program's in the editor.
    auto today = [&] {
        if (m_sql) {
            value = QStringLiteral("CURRENT_DATE");
            quoted = false;
        } else
            value = Variant::FromDateTime(Date());
    };
    auto now = [&] {
        if (m_sql) {
            value = QStringLiteral("NOW()");
            quoted = false;
        } else
            value = Variant::FromDateTime(Now());
    };
    switch (type) {
    case svetDefault:
        if (cls == pvcUnknown || cls == pvcText || cls == pvcMemo)
            value = QString();
        else if (cls == pvcDate)
            today();
        else if (cls == pvcTime || cls == pvcDateTime)
            now();
        else if (owner->ValueGroup() == 3)
            value = 0;
        else if (hasOwn)
            value = Value();
        break;
    case svetEmptyString:
        if (!owner->IsTextLike())
            value = QString();
        break;
    case svetZero: value = 0; break;
    case svetCurrentDate:
        if (cls == pvcDate)
            today();
        break;
    case svetCurrentDateTime:
        if (cls == pvcTime || cls == pvcDateTime)
            now();
        break;
    case svetCurrentYear:
    case svetCurrentMonth:
        if (owner->ValueGroup() == 3) {
            if (m_sql) {
                value = type == svetCurrentYear ? QStringLiteral("YEAR(CURRENT_DATE)")
                                                : QStringLiteral("MONTH(CURRENT_DATE)");
                quoted = false;
            } else
                value = Variant::FromInteger(type == svetCurrentYear ? CurrentYear() : CurrentMonth(), varSmallint);
        }
        break;
    default: break;
    }
    return value.HasValue();
}

void TVqEmptyValues::Assign(const TPersistent *source)
{
    if (const auto *o = qobject_cast<const TVqEmptyValues *>(source)) {
        TParam::Assign(*o);
        m_emptyType = o->m_emptyType;
        RefreshClasses();
        return;
    }
    TVqParamValue::Assign(source);
}

// --- TVqParamPersist ------------------------------------------------------------

TVqParamPersist::TVqParamPersist() { init(); }

TVqParamPersist::TVqParamPersist(const QString &name, TFieldType type) : TVqParamValue(name, type) { init(); }

TVqParamPersist::~TVqParamPersist() = default;

void TVqParamPersist::init()
{
    m_editorEmpty = std::make_unique<TEmptyValuesEditor>(this);
    m_sqlEmpty = std::make_unique<TEmptyValuesSQL>(this);
    m_filterValueKind = pfvkFilterDownValue;
    TypeChanged();
}

void TVqParamPersist::TypeChanged()
{
    for (TVqEmptyValues *rule :
         {static_cast<TVqEmptyValues *>(m_editorEmpty.get()), static_cast<TVqEmptyValues *>(m_sqlEmpty.get())}) {
        if (!rule)
            continue;
        rule->SetFieldType(DataType());
        rule->NormaliseEmptyType();
    }
}

bool TVqParamPersist::GetFilterValue(Variant &value) const
{
    if (m_filterName.isEmpty() || !m_filterValue.HasValue())
        return false;
    value = m_filterValue;
    return true;
}

bool TVqParamPersist::GetEffectiveValue(bool forSQL, bool &quoted, Variant &value)
{
    RefreshClasses();
    value = Variant();
    quoted = IsQuoted();
    if (GetFilterValue(value))
        return value.HasValue();
    if (IsEmptyValue()) {
        if (forSQL)
            m_sqlEmpty->GetEmptyValue(quoted, value);
        else
            m_editorEmpty->GetEmptyValue(quoted, value);
        return value.HasValue();
    }
    const Variant &v = Value();
    try {
        switch (ValueClass()) {
        case pvcBlob:
        case pvcGraphic: value = v; break;
        case pvcInteger: value = v.IsText() ? Variant(StrToInt64(v.ToString())) : Variant(v.ToInt64()); break;
        case pvcFloat: value = forSQL ? Variant(FloatToSQL(v.ToDouble())) : Variant(v.ToDouble()); break;
        case pvcDate:
            value = forSQL ? Variant(DateToSQL(v.ToDateTime())) : Variant::FromDateTime(v.ToDateTime());
            break;
        case pvcTime:
        case pvcDateTime:
            value = forSQL ? Variant(DateTimeToSQL(v.ToDateTime())) : Variant::FromDateTime(v.ToDateTime());
            break;
        case pvcBoolean: value = forSQL ? Variant(VarToStr(Variant(v.ToBool()))) : Variant(v.ToBool()); break;
        default: value = VarToStr(v); break;
        }
    } catch (const Exception &) {
        // A value that does not fit its type counts as none.
        value = Variant();
    }
    return value.HasValue();
}

QString TVqParamPersist::GetSQLValueText()
{
    bool quoted = false;
    Variant value;
    if (!GetEffectiveValue(true, quoted, value))
        return QStringLiteral("NULL");
    const QString text = sqlText(value);
    return quoted ? u'\'' + EscapeMySQLString(text) + u'\'' : text;
}

QString TVqParamPersist::GetEditorValueText()
{
    bool quoted = false;
    Variant value;
    if (!GetEffectiveValue(false, quoted, value))
        return QStringLiteral("NULL");
    return VarToStr(value);
}

QString TVqParamPersist::ValueEditor() const
{
    bool quoted = false;
    Variant value;
    if (!const_cast<TVqParamPersist *>(this)->GetEffectiveValue(false, quoted, value))
        return QString();
    return VarToStr(value);
}

void TVqParamPersist::Assign(const TPersistent *source)
{
    if (const auto *o = qobject_cast<const TVqParamPersist *>(source)) {
        TParam::Assign(*o);
        RefreshClasses();
        m_editorEmpty->Assign(o->m_editorEmpty.get());
        m_sqlEmpty->Assign(o->m_sqlEmpty.get());
        m_filterName = o->m_filterName;
        m_filterValueKind = o->m_filterValueKind;
        m_filterValue = o->m_filterValue;
        return;
    }
    TVqParamValue::Assign(source);
}

std::unique_ptr<TParam> TVqParamPersist::Clone() const
{
    auto copy = std::make_unique<TVqParamPersist>(Name(), DataType());
    copy->Assign(this);
    return copy;
}

// --- Substitution -----------------------------------------------------------------

namespace {
// One placeholder of the statement as it was given, and its SQL text.
struct TPlaceholderSpan {
    qsizetype at = 0;
    qsizetype length = 0;
    QString value;
};

// Finds the placeholders of one parameter in the statement as it was given
// (never in a value put in for another placeholder) and adds those that do
// not overlap a placeholder found before.
void findPlaceholders(const QString &sql, const TParam &param, std::vector<TPlaceholderSpan> &spans)
{
    const auto *persist = dynamic_cast<const TVqParamPersist *>(&param);
    std::unique_ptr<TVqParamPersist> temporary;
    if (!persist) {
        temporary = std::make_unique<TVqParamPersist>(param.Name(), param.DataType());
        temporary->TParam::Assign(param);
        temporary->RefreshClasses();
        persist = temporary.get();
    }
    auto *p = const_cast<TVqParamPersist *>(persist);
    const QString placeholder = u'#' + param.Name() + u'#';
    const QString value = p->GetSQLValueText();
    QStringList patterns;
    if (p->IsQuoted())
        patterns << u'\'' + placeholder + u'\'' << u'"' + placeholder + u'"';
    patterns << placeholder;
    for (const QString &pattern : patterns) {
        qsizetype from = 0;
        while ((from = sql.indexOf(pattern, from, Qt::CaseInsensitive)) >= 0) {
            const qsizetype end = from + pattern.size();
            const bool taken = std::any_of(spans.begin(), spans.end(), [&](const TPlaceholderSpan &s) {
                return from < s.at + s.length && s.at < end;
            });
            if (taken) {
                ++from;
                continue;
            }
            spans.push_back({from, pattern.size(), value});
            from = end;
        }
    }
}

QString replacePlaceholders(const QString &sql, std::vector<TPlaceholderSpan> &spans)
{
    std::sort(spans.begin(), spans.end(), [](const auto &a, const auto &b) { return a.at < b.at; });
    QString result;
    qsizetype copied = 0;
    for (const TPlaceholderSpan &s : spans) {
        result += QStringView(sql).mid(copied, s.at - copied);
        result += s.value;
        copied = s.at + s.length;
    }
    result += QStringView(sql).mid(copied);
    return result;
}
}   // namespace

QString SubstituteParam(const QString &sql, const TParam &param)
{
    std::vector<TPlaceholderSpan> spans;
    findPlaceholders(sql, param, spans);
    return replacePlaceholders(sql, spans);
}

QString SubstituteParams(const QString &sql, const TParams &params)
{
    std::vector<TPlaceholderSpan> spans;
    for (int i = 0; i < params.Count(); ++i)
        findPlaceholders(sql, params[i], spans);
    return replacePlaceholders(sql, spans);
}
