/*
 * Gives a register's five category columns the names kept on the server. The names are read when
 * the statement is first prepared and again by UpdateCategoryColumns; from there they go to the
 * filter items and, after an open, to the dataset's fields. Both sides match by position: name i
 * belongs to katcol followed by i.
 */
#include "shells/CategoryBrowseShell.h"

#include "shells/ShellsLogging_p.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"

TCategoryBrowseShell::TCategoryBrowseShell(TComponent *owner, int catColTyp)
    : TClientDataSetBrowseShell(owner), m_catColTyp(catColTyp)
{
}

void TCategoryBrowseShell::LoadCatColNames()
{
    // Filled with five empty texts before anything can fail. The list is then no longer empty, so
    // a failed read is not tried again at each preparation of the statement, only by
    // UpdateCategoryColumns.
    m_catColNames = QStringList(CatColCount);
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    try {
        const auto names = work->OpenQueryOwned(
            QStringLiteral("SELECT ColNr, Nazwa FROM slowniki_pierwotne_def WHERE Unvisible = 0 and IsCatCol = 1 "
                           "and Typ = %1 ORDER BY ColNr")
                .arg(m_catColTyp));
        for (names->First(); !names->Eof(); names->Next()) {
            const int index = names->FieldByName(QStringLiteral("ColNr"))->AsInteger();
            // Numbers outside 0 to 4 have no katcol column and are ignored.
            if (index >= 0 && index < CatColCount)
                m_catColNames[index] = names->FieldByName(QStringLiteral("Nazwa"))->AsString();
        }
    } catch (const std::exception &e) {
        qCWarning(lcShells) << "category column names of type" << m_catColTyp << ":" << e.what();
    }
}

// Filter items that do not exist are passed over, so a register may offer fewer than five.
void TCategoryBrowseShell::UpdateFilterItems()
{
    TFilterConteners *filters = GetFilters();
    TFilterCollection *items = filters ? filters->Filters() : nullptr;
    if (!items)
        return;
    for (int i = 0; i < CatColCount; ++i)
        if (TFilterItem *item = items->ItemByName(QStringLiteral("katcol%1").arg(i))) {
            const QString name = m_catColNames.value(i);
            item->SetDisplayLabel(name);
            item->SetVisible(!name.isEmpty());
            // A hidden item that stayed active would go on narrowing the rows where the user
            // cannot see it.
            if (name.isEmpty())
                item->SetActive(false);
        }
}

void TCategoryBrowseShell::Data_PrepareSQLBeforeFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    // Tests whether the names were read at all, not whether any is filled in. The items must be up
    // to date before the filter dialog and condition use them.
    if (m_catColNames.isEmpty())
        LoadCatColNames();
    UpdateFilterItems();
}

void TCategoryBrowseShell::UpdateCategoryColumns()
{
    TClientDataSetBrowseShell::UpdateCategoryColumns();
    LoadCatColNames();
    UpdateFilterItems();
    SetDisplayLabels();
}

void TCategoryBrowseShell::SetDisplayLabels()
{
    TDataSet *ds = GetDataSet();
    if (!ds || m_catColNames.isEmpty())
        return;
    for (int i = 0; i < CatColCount; ++i) {
        const QString name = m_catColNames.value(i);
        // A column without a name keeps the label its field already has.
        if (TField *field = ds->FindField(QStringLiteral("katcol%1").arg(i)); field && !name.isEmpty())
            field->SetDisplayLabel(name);
    }
}

void TCategoryBrowseShell::DataSetAfterOpen(TDataSet *dataSet)
{
    // The inherited step updates the clones first; the labels are set afterwards on the fields of
    // the open dataset.
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    SetDisplayLabels();
}

QString TCategoryBrowseShell::GetObjectName() const
{
    const TField *name = FindField(QStringLiteral("Nazwa"));
    return name ? name->AsString() : QString();
}
