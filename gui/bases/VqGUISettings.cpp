/*
 * Keeps a window's settings as fields of a dataset row and reports each post through one event.
 * Init defines the fields, fills the own row with defaults and attaches the dataset, whose
 * handlers then drive the rest. An edit passes through fieldChanged, which queues the field in
 * m_pending; the post runs afterPost, which tags the changed fields, checks the matching radio
 * actions and calls OnSettingsChanged. The tags answer IsChanged only during that event.
 */
#include "bases/VqGUISettings.h"

#include "bases/JAction.h"
#include "core/Conversions.h"
#include "datasets/DataSetRoutines.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QScopedValueRollback>

namespace {

// One guard for every instance: a field's change handler that changes
// another field is not classified again.
bool g_inFieldChanged = false;

// Null and empty both become empty text, so going from one to the other does not count as a
// change.
QString textOf(const Variant &v) { return v.IsNull() || v.IsEmpty() ? QString() : VarToStr(v); }

} // namespace

TGUIViewSettingsPersist::TGUIViewSettingsPersist(TComponent *owner)
    : TClientDataSetBrowseShell(owner), m_dataSource(new TDataSource(this))
{
}

TGUIViewSettingsPersist::~TGUIViewSettingsPersist()
{
    // The shell lets go of its dataset before the own dataset goes.
    SetDataSet(nullptr);
}

void TGUIViewSettingsPersist::Init() { setupSettings(); }

TDataSet *TGUIViewSettingsPersist::CreateSettingsDataSet()
{
    if (!m_own) {
        m_own = std::make_unique<TClientDataSet>();
        m_own->SetName(QStringLiteral("cdsSettings"));
    }
    return m_own.get();
}

TField *TGUIViewSettingsPersist::AddSettingField(TDataSet *dataSet, TFieldType type, int displayWidth,
                                                  const Variant &defaultValue, const QString &name)
{
    TField *f = CreateDataSetField(DefaultFieldClass(type), dataSet, name, DefaultProviderFlags, fkData, name);
    f->SetAlignment(taLeftJustify);
    f->SetDefaultExpression(textOf(defaultValue));
    f->SetDisplayWidth(displayWidth);
    return f;
}

void TGUIViewSettingsPersist::setupSettings()
{
    TDataSet *d = GetSettingsDataSet();
    if (!d)
        return;
    DefineSettingsFields(d);
    // Only the own dataset gets a row made here; one that a descendant supplies from elsewhere is
    // attached with the rows it has.
    if (d == m_own.get() && d->FieldCount() > 0) {
        m_own->CreateDataSet();
        m_own->Append();
        for (int i = 0; i < d->FieldCount(); ++i) {
            TField *f = d->Fields()[i];
            // A field without a default starts as "0" whatever its type: a Null default is stored
            // as empty text by AddSettingField and read back here as "0".
            f->SetAsString(f->DefaultExpression().isEmpty() ? QStringLiteral("0") : f->DefaultExpression());
        }
        m_own->Post();
        // Makes the defaults the baseline, so the first real post is compared with them and the
        // inserted row itself is not a pending update.
        m_own->MergeChangeLog();
    }
    // Attached only after the row is filled, so the handlers set in AfterSetDataSet do not see the
    // defaults being written.
    SetDataSet(d);
    m_dataSource->SetDataSet(GetDataSet());
}

void TGUIViewSettingsPersist::AfterSetDataSet()
{
    TClientDataSetBrowseShell::AfterSetDataSet();
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    for (int i = 0; i < ds->FieldCount(); ++i)
        ds->Fields()[i]->OnChange = [this](TField *f) { fieldChanged(f); };
    ds->AfterPost = [this](TDataSet *) { afterPost(); };
}

void TGUIViewSettingsPersist::fieldChanged(TField *field)
{
    TDataSet *ds = GetDataSet();
    if (g_inFieldChanged || !ds || !field || (ds->State() != dsEdit && ds->State() != dsInsert))
        return;
    const QScopedValueRollback<bool> guard(g_inFieldChanged, true);
    // This comparison is case-sensitive, unlike the one in markChangedFields: "abc" to "ABC"
    // queues the field for the radio check but does not tag it.
    if (textOf(field->OldValue()) != textOf(field->Value())) {
        if (!m_pending.contains(field))
            m_pending << field;
        m_modified = true;
    }
}

void TGUIViewSettingsPersist::SetValue(const QString &name, const Variant &value, bool notify)
{
    TDataSet *ds = GetDataSet();
    TField *f = ds ? ds->FindField(name) : nullptr;
    if (!f)
        return;
    // afterPost reads m_silent during the Post below, so the flag has to hold until then; the
    // guard resets it even when the post raises an error. An edit already open is posted along
    // with this value, and its changes are then announced as unchanged too.
    m_silent = !notify;
    const auto clear = qScopeGuard([this] { m_silent = false; });
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    f->SetValue(value);
    Post();
}

int TGUIViewSettingsPersist::GetInteger(const QString &name) const { return GetDataSet()->FieldByName(name)->AsInteger(); }

bool TGUIViewSettingsPersist::IsChanged(const QString &name) const { return m_tagged.contains(name.toLower()); }

void TGUIViewSettingsPersist::AddRadioAction(TActionKeltNET *action, int groupIndex)
{
    m_radios << TRadio{action, groupIndex};
}

bool TGUIViewSettingsPersist::markChangedFields()
{
    auto *cds = qobject_cast<TClientDataSet *>(GetDataSet());
    if (!cds || !cds->UpdatesPending())
        return false;
    for (int i = 0; i < cds->FieldCount(); ++i) {
        const TField *f = cds->Fields()[i];
        if (textOf(f->OldValue()).compare(f->AsString(), Qt::CaseInsensitive) != 0)
            m_tagged.insert(f->FieldName().toLower());
    }
    // True means that updates were pending, not that a field was tagged: a change of letter case
    // alone gives true with no tags.
    return true;
}

void TGUIViewSettingsPersist::afterPost()
{
    // Must come before the merge, which empties the change log that the old values and
    // UpdatesPending rely on.
    const bool changed = markChangedFields();
    if (auto *cds = qobject_cast<TClientDataSet *>(GetDataSet()))
        cds->MergeChangeLog();
    for (const TField *f : std::as_const(m_pending))
        checkRadioAction(f);
    m_pending.clear();
    // Clears the tags on every way out, so an error raised by the handler cannot carry them into
    // the next post.
    const auto untag = qScopeGuard([this] { m_tagged.clear(); });
    if (OnSettingsChanged)
        OnSettingsChanged(this, changed && !m_silent);
}

void TGUIViewSettingsPersist::checkRadioAction(const TField *field)
{
    // Searched from the last added, so the latest of several matching actions wins. A field of
    // display width 3 with the text "2" picks the last action added with group 3 and CoreId "2"; a
    // match that is not checkable still ends the search.
    for (auto r = m_radios.crbegin(); r != m_radios.crend(); ++r) {
        if (!r->Action || r->Group != field->DisplayWidth() || r->Action->CoreId() != field->AsString())
            continue;
        if (r->Action->isCheckable())
            r->Action->setChecked(true);
        return;
    }
}
