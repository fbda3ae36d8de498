/*
 * Fills a tree view from one text field of a dataset and reports the path of each node that
 * becomes current. Load collects the texts, has the model rebuild its nodes from them and then
 * settles on a current node.
 */
#include "dictionaries/treedict/windows/DictTreeView.h"

#include "dictionaries/treedict/TreeDictModel.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QScopeGuard>

QStringList DictTreePaths(TDataSet *DataSet, const QString &FieldName)
{
    QStringList paths;
    if (!DataSet)
        return paths;
    if (!DataSet->Active())
        DataSet->Open();
    const TBookmark at = DataSet->GetBookmark();
    DataSet->DisableControls();
    // Runs on every way out, an exception from the field lookup included, so controls disabled
    // above are always enabled again, after the row is restored.
    const auto restore = qScopeGuard([DataSet, at] {
        if (DataSet->BookmarkValid(at))
            DataSet->GotoBookmark(at);
        DataSet->EnableControls();
    });
    TField *field = DataSet->FieldByName(FieldName);
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
        if (const QString p = field->AsString(); !p.isEmpty())
            paths << p;
    return paths;
}

TDictTreeView::TDictTreeView(QWidget *parent) : QTreeView(parent), m_model(new TTreeDictModel(this))
{
    setObjectName(QStringLiteral("DictTreeView"));
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setModel(m_model);
    // Has to follow setModel, which gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) { emit PathSelected(TTreeDictModel::PathOf(index)); });
}

void TDictTreeView::Load(TDataSet *DataSet, const QString &FieldName, const QString &Path)
{
    if (!DataSet)
        return;
    const QStringList paths = DictTreePaths(DataSet, FieldName);
    // Taken before the reload, because the old nodes' current index doesn't outlive it.
    const QString current = SelectedPath();
    m_model->Reload(paths);
    expandAll();
    if (!SelectPath(Path) && !SelectPath(current) && m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(0, 0));
}

QString TDictTreeView::SelectedPath() const { return TTreeDictModel::PathOf(currentIndex()); }

bool TDictTreeView::SelectPath(const QString &Path)
{
    // An empty path counts as not found and leaves the current node alone.
    const QModelIndex index = Path.isEmpty() ? QModelIndex() : m_model->IndexOfPath(Path);
    if (!index.isValid())
        return false;
    setCurrentIndex(index);
    scrollTo(index);
    return true;
}
