#include "search/SimilarListDataSet.h"

#include "db/SqlCursor.h"
#include "db/SqlDataSet.h"

#include <QScopeGuard>

TSimilarListDataSet::TSimilarListDataSet(TComponent *owner) : TJSQLClientDataSet(owner) {}

TSimilarListDataSet::~TSimilarListDataSet() = default;

void TSimilarListDataSet::Fetch(const QString &statement)
{
    SetCommandText(statement);
    try {
        if (reload()) {
            ++m_reloads;
            return;
        }
        Close();
        Open();
    } catch (...) {
        Close();
        throw;
    }
}

namespace {

// The definitions describe the same columns: names, types and sizes.
bool sameColumns(const TFieldDefs &a, const TFieldDefs &b)
{
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i) {
        const TFieldDef &x = a.Items(i), &y = b.Items(i);
        if (x.DataType() != y.DataType() || x.Size() != y.Size() || x.Precision() != y.Precision() ||
            x.Name().compare(y.Name(), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

}   // namespace

bool TSimilarListDataSet::reload()
{
    // Only a list that holds a previous result as it was read: browsing,
    // unchanged, fields made for its columns (none persistent or added).
    if (State() != dsBrowse || ChangeCount() > 0 || Filtered() || !IndexFieldNames().isEmpty() ||
        !IndexName().isEmpty() || FieldsFromDefinitions() || FieldDefs().Count() == 0)
        return false;
    for (TField *f : Fields())
        if (f->FieldKind() != fkData || FieldStoreColumn(f) < 0)
            return false;
    TSQLDataSet *source = GetSQLDataSet();
    TVqDataSetProvider *provider = VqProvider();
    if (!source || !source->SQLConnection() || !source->SQLConnection()->Connected())
        return false;
    provider->SetCommandText(CommandText());
    // Streamed: every row is read here at once.
    provider->OpenSource(nullptr, true);
    const auto closeSource = qScopeGuard([provider] { provider->CloseSource(); });
    if (!sameColumns(source->FieldDefs(), FieldDefs()))
        return false;
    TSQLCursor *cursor = provider->Cursor();
    std::vector<std::pair<int, int>> cells;   // store column, result column
    for (TField *f : Fields())
        if (const TFieldDef *d = FieldDefs().FindDef(f->FieldName()))
            cells.emplace_back(FieldStoreColumn(f), d->Index());
    // One change for the controls once every row is in.
    DisableControls();
    const auto enable = qScopeGuard([this] { EnableControls(); });
    ClearRecords();
    BeginLoad(0);
    TRecordStore &store = LoadStore();
    while (cursor->Next()) {
        const int row = AppendLoadedRow();
        for (const auto &[column, resultColumn] : cells)
            cursor->StoreCell(resultColumn, store, row, column);
    }
    EndLoad();
    First();
    return true;
}
