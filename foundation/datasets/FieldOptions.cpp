/*
 * Copies grid options between objects, keeps duration settings as tokens inside a pattern string,
 * and ties a float field to its unit calculator and duration tool. The duration setters store no
 * flags of their own: they compare with what the pattern holds now, then rewrite it under one
 * shared guard that stops a nested edit. A change in the calculator resets the field's accepted
 * characters, and the tool it creates reads the field's value and writes it back.
 */
#include "datasets/FieldOptions.h"

#include "dates/Durations.h"
#include "datasets/JFields.h"
#include "core/Locale.h"

#include <QScopedValueRollback>

// ---------------------------------------------------------------- TFieldDefsOptions

void TFieldDefsOptions::Assign(const TPersistent *source)
{
    const auto *s = qobject_cast<const TFieldDefsOptions *>(source);
    if (!s) {
        TPersistent::Assign(source);
        return;
    }
    // The effective state is taken, so a source with Visible and NeverVisible both true leaves
    // m_visible false here, and clearing NeverVisible on the copy later does not show the column.
    m_visible = s->IsVisible();
    m_customizing = s->m_customizing;
    m_editing = s->m_editing;
    m_footer = s->m_footer;
    m_focusing = s->m_focusing;
    m_incSearch = s->m_incSearch;
    m_moving = s->m_moving;
    m_showEditButtons = s->m_showEditButtons;
    m_sorting = s->m_sorting;
    m_grouping = s->m_grouping;
    m_neverVisible = s->m_neverVisible;
    m_isSystemField = s->m_isSystemField;
}

bool TFieldDefsOptions::SyncFieldVisible(TField *field)
{
    if (m_neverVisible || m_isSystemField) {
        // The field is forced to hidden, but m_visible keeps its stored value for the time when
        // both flags are cleared.
        if (field)
            field->SetVisible(IsVisible());
        return false;
    }
    if (field)
        m_visible = field->Visible();
    return true;
}

// ---------------------------------------------------------------- TTimeFieldController

namespace {
// One guard for every controller: a token edit never starts another.
bool g_tokenEdit = false;

QString quoted(const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); }
}   // namespace

void TTimeFieldController::Assign(const TPersistent *source)
{
    const auto *s = qobject_cast<const TTimeFieldController *>(source);
    if (!s) {
        TPersistent::Assign(source);
        return;
    }
    // Written directly rather than through SetActive, so no re-apply runs on the old tokens before
    // the setters below bring in the source's settings.
    m_active = s->m_active;
    SetTimeStore(s->TimeStore());
    SetIncludeDays(s->IncludeDays());
    SetIncludeWeeks(s->IncludeWeeks());
    SetUseIntervalWeeks(s->UseIntervalWeeks());
    SetUseIntervalDays(s->UseIntervalDays());
    SetZeroText(s->ZeroText());
    SetEditOnlyDigits(s->EditOnlyDigits());
}

void TTimeFieldController::ReplaceToken(const QString &oldToken, const QString &newToken)
{
    if (g_tokenEdit)
        return;
    QScopedValueRollback guard(g_tokenEdit, true);
    SetTimeFormat(ReplaceAndEnsureSuffix(m_timeFormat, oldToken, newToken));
}

void TTimeFieldController::setToken(const char *token, bool on)
{
    // An unchanged state is left alone so that its token keeps its place, except during
    // ReapplyTokens, where moving it is the point. The substring test keeps the names apart: "#d"
    // is not found in "#pd".
    if (g_tokenEdit || (on == hasToken(token) && !m_reapplying))
        return;
    const QString t = QString::fromLatin1(token);
    ReplaceToken(t, on ? t : QString());
}

TTimeFieldController::TTimeStoreHM TTimeFieldController::TimeStore() const
{
    return m_timeFormat.contains(QLatin1StringView("TM")) ? tsMinute : tsHour;
}

void TTimeFieldController::SetTimeStore(TTimeStoreHM v)
{
    // The duration routines read the store token at the pattern's start only,
    // so it is put there rather than appended.
    if (g_tokenEdit)
        return;
    QScopedValueRollback guard(g_tokenEdit, true);
    QString f = m_timeFormat;
    // Both tokens go first, so exactly one remains: "#dTM" set to tsHour becomes "#d", then
    // "TH#d".
    f.remove(QLatin1StringView("TH")).remove(QLatin1StringView("TM"));
    SetTimeFormat((v == tsMinute ? QStringLiteral("TM") : QStringLiteral("TH")) + f);
}

QString TTimeFieldController::ZeroText() const
{
    const qsizetype open = m_timeFormat.indexOf(QLatin1Char('"'));
    if (open < 0)
        return QString();
    const qsizetype close = m_timeFormat.indexOf(QLatin1Char('"'), open + 1);
    // For TH"none"#d the quotes are at 2 and 7, so 4 characters from 3 give none. Without a
    // closing quote the rest of the pattern is the text.
    return close < 0 ? m_timeFormat.mid(open + 1) : m_timeFormat.mid(open + 1, close - open - 1);
}

void TTimeFieldController::SetZeroText(const QString &v)
{
    const QString current = ZeroText();
    if (v == current && !m_reapplying)
        return;
    ReplaceToken(quoted(current), v.isEmpty() ? QString() : quoted(v));
}

void TTimeFieldController::SetActive(bool v)
{
    if (v == m_active)
        return;
    m_active = v;
    if (v)
        ReapplyTokens();
}

void TTimeFieldController::ReapplyTokens()
{
    // Each setter below gets the value it already has and, but for SetTimeStore, would return
    // early without this flag. TH#w#d"x" ends as TH#d#w"x".
    QScopedValueRollback reapplying(m_reapplying, true);
    SetEditOnlyDigits(EditOnlyDigits());
    SetIncludeDays(IncludeDays());
    SetTimeStore(TimeStore());
    SetIncludeWeeks(IncludeWeeks());
    SetUseIntervalWeeks(UseIntervalWeeks());
    SetUseIntervalDays(UseIntervalDays());
    SetZeroText(ZeroText());
}

// ---------------------------------------------------------------- TNumericFieldCalculator

QString DurationInputChars() { return QStringLiteral("+,-0123456789adeghimnozń") + FormatSettings().DecimalSeparator; }

TNumericFieldCalculator::TNumericFieldCalculator(TJFloatField *field, QObject *parent)
    : TNumericEditCalculator(parent),
      m_field(field)
{}

void TNumericFieldCalculator::Assign(const TPersistent *source)
{
    // A source of another calculator type leaves RawEdit alone but still reaches the base Assign.
    if (const auto *s = qobject_cast<const TNumericFieldCalculator *>(source))
        m_rawEdit = s->m_rawEdit;
    TNumericEditCalculator::Assign(source);
}

void TNumericFieldCalculator::UpdateValidChars()
{
    if (!m_field)
        return;
    const TMultiplyFormat kind = MultiplyFormat();
    // Time mode counts only while no kind is chosen; any kind other than mfNone decides the
    // characters by itself.
    if ((kind == mfNone && m_field->TimeMode()) || kind == mfDuration)
        m_field->SetValidChars(DurationInputChars());
    else
        m_field->SetValidChars(MultiplyFormatInputChars(kind));
}

TTimeFmtToolPersist *TNumericFieldCalculator::CreateDurationTool() const
{
    // The tool needs a non-const calculator because it writes back into the field.
    auto *tool = new TTimeFmtToolField(const_cast<TNumericFieldCalculator *>(this));
    tool->SetDisplayFormatMode(dftCustom);
    tool->SetCustomFormatText(QStringLiteral("#TH;#pd;d;H.#;MM;\"(brak)\""));
    tool->SetEditFormatMode(eftDefault);
    return tool;
}

// ---------------------------------------------------------------- TTimeFmtToolField

TTimeFmtToolField::TTimeFmtToolField(TNumericFieldCalculator *calculator)
    : TTimeFmtToolPersist(calculator),
      m_calculator(calculator)
{}

void TTimeFmtToolField::LoadValue()
{
    const TJFloatField *f = m_calculator ? m_calculator->Field() : nullptr;
    if (f)
        SetLastValue(Currency::FromDouble(f->AsFloat()));
}

void TTimeFmtToolField::ValueChanged()
{
    TJFloatField *f = m_calculator ? m_calculator->Field() : nullptr;
    // IsNull is tested first so that a null field still receives a value equal to what it reads
    // as, such as 0.
    if (f && (f->IsNull() || f->AsCurrency() != LastValue()))
        f->SetAsCurrency(LastValue());
}
