/*
 * Holds a browse window's filters and extra values, and restores their settings by merging.
 * Settings come from a stored text or from the copy in m_initial; either way they sit in a second
 * container first, and mergeFrom carries them over by item name, so the live filter items are
 * kept, not replaced. SaveInitialProps has to run once filters exist, otherwise
 * RestoreInitialProps has nothing to take back.
 */
#include "filters/FilterConteners.h"

#include "stored/ObjectText.h"

TFilterConteners::TFilterConteners(TComponent *owner)
    : TStoredComponent(owner),
      m_filters(std::make_unique<TFilterCollection>(this)),
      m_extraValues(std::make_unique<TEditVariants>(this))
{
    m_filters->SetPropName(QStringLiteral("Filters"));
    StoreAsText = true;
    KeepInitialProps = true;
    // With remembering on, as it is by default, this starts as false, and GetSupportLastUsed then
    // answers false until the flag is switched on.
    LastUsedEnabled = !RememberLastUsedFilters;
    SetStored_Type(FilterStoredType);
    InitialProps.clear();
    SaveInitialProps();
}

TFilterConteners::~TFilterConteners() = default;

void TFilterConteners::SetFilters(TFilterCollection *filters) { m_filters->Assign(filters); }

void TFilterConteners::SetDataSet(TDataSet *dataSet)
{
    // The old dataset's notification is dropped only when the dataset really changes; setting the
    // same one again keeps it.
    if (TDataSet *old = m_filters->DataSet(); old && old != dataSet)
        RemoveFreeNotification(old);
    m_filters->SetDataSet(dataSet);
    // Without this request Notification might not hear that the dataset is freed, and the
    // collection would keep a dangling pointer.
    if (dataSet)
        FreeNotification(dataSet);
}

void TFilterConteners::SetExtraValues(TEditVariants *values) { m_extraValues->Assign(values); }

QString TFilterConteners::GetSQLWhere() { return m_filters->GetSQLWhere(oaAND); }

bool TFilterConteners::MatchesRecord() const { return m_filters->MatchesRecord(); }

std::unique_ptr<TFilterConteners> TFilterConteners::CloneContainer(const TFilterConteners &source)
{
    auto clone = std::make_unique<TFilterConteners>();
    clone->m_filters->Assign(source.m_filters.get());
    clone->ParamsOnly = true;
    return clone;
}

void TFilterConteners::AssignFiltersFrom(const TFilterConteners &source) { m_filters->Assign(source.m_filters.get()); }

void TFilterConteners::AssignFiltersTo(TFilterConteners &target) const { target.m_filters->Assign(m_filters.get()); }

bool TFilterConteners::GetSupportLastUsed()
{
    // The container's own flag decides only while remembering is on; otherwise the inherited rule
    // applies.
    return RememberLastUsedFilters ? LastUsedEnabled : TStoredComponent::GetSupportLastUsed();
}

void TFilterConteners::CollectStoredProps()
{
    TStoredComponent::CollectStoredProps();
    // Must follow the inherited call, whose collected list is discarded here so that just the two
    // properties below are stored.
    PropertyStore()->ClearStoredProps();
    PropertyStore()->AddStoredProp(QStringLiteral("Tag"));
    PropertyStore()->AddStoredProp(QStringLiteral("Filters"));
}

void TFilterConteners::WritePropsToText() { PropsText = ObjectToText(this); }

void TFilterConteners::ReadPropsFromText()
{
    const QString text = PropsText;
    // Owned by this container while it reads; freed whatever happens.
    auto stored = std::make_unique<TFilterConteners>(this);
    // The temporary container is read and dropped: it keeps no initial
    // settings of its own when its reading ends (Loaded).
    stored->KeepInitialProps = false;
    // Only the first 100 characters are searched, so the same marker further down in an object
    // text, say inside a filter value, does not send it to the ini branch.
    if (!text.left(100).contains(QStringLiteral("[StoredSection]"))) {
        stored->SetName(Name() + Name());
        TObjectTextReadOptions options;
        options.RespectNotFromProfile = true;
        TextToObject(stored.get(), text, options);
        takeSettingsFrom(*stored);
        return;
    }
    // The property store's ini text of older profiles.
    stored->SetName(Name());
    // Starts from the current items, so whatever LoadProperties leaves untouched merges back
    // unchanged.
    stored->m_filters->Assign(m_filters.get());
    stored->PropertyStore()->SetIniText(text);
    // The list of stored properties has to be in place before LoadProperties uses it.
    stored->CollectStoredProps();
    stored->PropertyStore()->LoadProperties();
    // Merges the filters only. The temporary container's extra values and editor page were not
    // filled from this container, so takeSettingsFrom would overwrite the current ones with
    // defaults.
    mergeFrom(*stored);
}

void TFilterConteners::mergeFrom(const TFilterConteners &stored)
{
    m_filters->BatchUpdate([&] {
        for (int i = 0; i < m_filters->Count(); ++i) {
            TFilterItem *item = m_filters->Item(i);
            // With items A and B here and B and C stored, only B changes.
            if (const TFilterItem *s = stored.m_filters->ItemByName(item->Name()))
                item->TakeStoredSettings(*s);
        }
    });
}

void TFilterConteners::takeSettingsFrom(const TFilterConteners &stored)
{
    mergeFrom(stored);
    m_editorPagePosition = stored.m_editorPagePosition;
    m_extraValues->Assign(stored.m_extraValues.get());
}

void TFilterConteners::SaveInitialProps()
{
    // Kept as a copy rather than as the object text: every browse shell's
    // first profile reading takes them, and writing the text of a whole
    // container cost more than the reading it preceded.
    if (!KeepInitialProps || m_initial || !m_filters || m_filters->Count() == 0)
        return;
    auto initial = std::make_unique<TFilterConteners>();
    // Keeps the copy from making an initial copy of itself in turn.
    initial->KeepInitialProps = false;
    initial->m_filters->Assign(m_filters.get());
    initial->m_extraValues->Assign(m_extraValues.get());
    initial->m_editorPagePosition = m_editorPagePosition;
    // Assigned last: if copying raises, m_initial stays null and a later call can try again.
    m_initial = std::move(initial);
}

void TFilterConteners::RestoreInitialProps()
{
    if (!m_initial)
        return;
    // m_initial is read, not consumed, so restoring can be repeated. The notifications follow the
    // merge so that handlers see the restored settings.
    takeSettingsFrom(*m_initial);
    OnAfterSetProps(this);
    DoAfterRestoreInitialProps();
    DoBeforeEditorProps();
}

void TFilterConteners::Notification(TComponent *component, TOperation operation)
{
    TStoredComponent::Notification(component, operation);
    // Other components are freed through here as well, so only the current dataset clears the
    // pointer.
    if (operation == opRemove && component && component == m_filters->DataSet())
        m_filters->SetDataSet(nullptr);
}
