// Master/detail and clone cursors of TClientDataSet. A detail shows the
// records whose key fields (its index fields, else the fields named like
// the master fields) equal the master fields of the master's current
// record, and its new records take those values. A clone takes the source's
// records and index definitions; its index, filter and master link are its
// own (or the source's when asked).

#include "db/ClientDataSet.h"
#include "db/Expression.h"
#include "db/MasterDataLink.h"

TDataSource *TClientDataSet::MasterSource() const { return m_masterLink ? m_masterLink->DataSource() : nullptr; }

void TClientDataSet::SetMasterSource(TDataSource *source)
{
    if (source == MasterSource())
        return;
    // Checked before anything changes, so a refused source leaves the former link in place.
    TMasterDataLink::CheckMasterSource(this, source);
    // The link is made with the first source and then kept, also when the source is set back to
    // null; the code below therefore asks whether it is active, not only whether it exists.
    if (!m_masterLink) {
        m_masterLink = std::make_unique<TMasterDataLink>(this);
        m_masterLink->OnMasterChange = [this] { masterChanged(); };
    }
    m_masterLink->SetFieldNames(m_masterFields);
    m_masterLink->SetDataSource(source);
    // With the kept key emptied, masterChanged sees a difference even when the new master's record
    // holds the same values as the old one's, and the view is restarted.
    m_masterKey.clear();
    masterChanged();
}

void TClientDataSet::SetMasterFields(const QString &fields)
{
    if (fields == m_masterFields)
        return;
    m_masterFields = fields;
    if (m_masterLink)
        m_masterLink->SetFieldNames(fields);
    m_masterKey.clear();
    masterChanged();
}

void TClientDataSet::GetDetailDataSets(std::vector<TDataSet *> &list) const
{
    list.clear();
    for (TDataSource *ds : DataSources())
        for (TDataLink *link : ds->DataLinks())
            if (auto m = dynamic_cast<TMasterDataLink *>(link))
                if (m->Detail() && std::find(list.begin(), list.end(), m->Detail()) == list.end())
                    list.push_back(m->Detail());
}

// The result is paired with the master fields by position and is never longer than count. For two
// master fields, index "A;B;C" gives A and B; index "A" is too short, so the fields named in
// MasterFields are used instead.
std::vector<TField *> TClientDataSet::detailKeyFields(size_t count) const
{
    std::vector<TField *> fields;
    for (const TIndexKeyField &k : CurrentIndexKeys())
        fields.push_back(k.Field);
    if (fields.size() < count)
        fields = GetFieldList(m_masterFields);
    fields.resize(std::min(fields.size(), count));
    return fields;
}

bool TClientDataSet::masterRangeActive() const
{
    return m_masterLink && m_masterLink->Active() && !m_masterFields.trimmed().isEmpty();
}

void TClientDataSet::applyMasterRange(std::vector<int32_t> &view)
{
    if (!masterRangeActive())
        return;
    const std::vector<TField *> masterFields = m_masterLink->Fields();
    TDataSet *master = m_masterLink->DataSet();
    // A master without records shows an empty detail, not all of its records.
    if (master->IsEmpty()) {
        view.clear();
        return;
    }
    std::vector<Variant> key;
    for (TField *f : masterFields)
        key.push_back(f->Value());
    const std::vector<TField *> fields = detailKeyFields(key.size());
    std::vector<int> columns;
    for (TField *f : fields)
        columns.push_back(FieldStoreColumn(f));
    std::vector<int32_t> kept;
    kept.reserve(view.size());
    for (int32_t row : view) {
        // All pairs have to match. A master value that is null matches nothing, so the key (5,
        // null) leaves the detail empty, even for records whose second field is null as well.
        bool match = true;
        for (size_t i = 0; i < columns.size() && match; ++i)
            match = columns[i] >= 0 && key[i].HasValue() &&
                ExprCompare(Records().GetValue(row, columns[i]), key[i], false) == 0;
        if (match)
            kept.push_back(row);
    }
    view.swap(kept);
}

void TClientDataSet::masterChanged()
{
    if (!Active())
        return;
    // Only a new master key moves the detail.
    std::vector<Variant> key;
    bool masterOn = masterRangeActive();
    // An empty master gives a key of nulls, so losing the last master record counts as a change
    // and the detail is rebuilt.
    if (masterOn)
        for (TField *f : m_masterLink->Fields())
            key.push_back(m_masterLink->DataSet()->IsEmpty() ? Variant::Null() : f->Value());
    if (masterOn == m_masterKeyActive && key == m_masterKey && m_masterKeyValid)
        return;
    // Stored before the restart, so that a call made while the view is being rebuilt finds the
    // same key and returns.
    m_masterKey = key;
    m_masterKeyActive = masterOn;
    m_masterKeyValid = true;
    RestartView();
}

void TClientDataSet::DoOnNewRecord()
{
    if (masterRangeActive() && !m_masterLink->DataSet()->IsEmpty()) {
        // detailKeyFields gives at most as many fields as the master has, so the index below is
        // valid in both lists. The base class runs afterwards and finds the key fields already
        // filled.
        const std::vector<TField *> masterFields = m_masterLink->Fields();
        const std::vector<TField *> fields = detailKeyFields(masterFields.size());
        for (size_t i = 0; i < fields.size(); ++i)
            fields[i]->SetValue(masterFields[i]->Value());
    }
    TDataSet::DoOnNewRecord();
}

// There are three ways to treat the settings: reset clears them and wins over keepSettings;
// keepSettings leaves the clone its own; with neither, the filter, index and master link are taken
// from the source.
void TClientDataSet::CloneCursor(TClientDataSet *source, bool reset, bool keepSettings)
{
    if (!source)
        DatabaseError(QStringLiteral("Brak zbioru danych do sklonowania"));
    source->CheckActive();
    // A clone copies the records: it waits for the rows still to come.
    source->FetchAll();
    // Read into locals before this dataset is changed, so the values still hold if the source is
    // this dataset itself.
    const QString indexName = source->m_indexName, indexFieldNames = source->m_indexFieldNames;
    const QString filter = source->Filter(), masterFields = source->m_masterFields;
    const bool filtered = source->Filtered();
    const TFilterOptions filterOptions = source->FilterOptions();
    TDataSource *masterSource = source->MasterSource();

    const TClientDataContent content = source->GetContent(true);
    // The clone's own settings must not refer to what it is about to lose.
    if (reset || !keepSettings) {
        SetFiltered(false);
        SetMasterSource(nullptr);
        m_indexName.clear();
        m_indexFieldNames.clear();
    }
    m_indexDefs.Assign(&source->m_indexDefs);
    // A kept index name is dropped when the source's definitions, which have just replaced the
    // clone's own, do not contain it.
    if (!m_indexName.isEmpty() && !m_indexDefs.FindIndexDef(m_indexName))
        m_indexName.clear();
    SetContent(content);
    SetReadOnly(source->ReadOnly());
    if (reset) {
        SetFilter(QString());
        SetMasterFields(QString());
    } else if (!keepSettings) {
        // The options and the text are in place before filtering is switched on.
        SetFilterOptions(filterOptions);
        SetFilter(filter);
        SetFiltered(filtered);
        if (!indexName.isEmpty())
            SetIndexName(indexName);
        else
            SetIndexFieldNames(indexFieldNames);
        // The fields go before the source, so that the link already has their names when
        // SetMasterSource connects it.
        SetMasterFields(masterFields);
        SetMasterSource(masterSource);
    }
    RefreshView();
    First();
}
