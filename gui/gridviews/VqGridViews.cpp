/*
 * Drives one data grid for windows: display options, printing, export, record navigation, row
 * check marks and a sort order kept as text. The options object writes straight to the grid's own
 * option flags, and its change callback leads back to the adapter, which prepares the print link
 * again. The grid is held through guarded pointers that turn null when it is destroyed, so methods
 * test for it and fall back to false, null or doing nothing. Records come from the grid's dataset,
 * while row checks go through the shell, which the owner must set and keep alive.
 */
#include "gridviews/VqGridViews.h"

#include "grids/GridColumnsCustomization.h"
#include "grids/JDBGrid.h"

#include "core/FormatDateTime.h"
#include "core/DateTime.h"
#include "datasets/DBSortAgent.h"
#include "datasets/GridExport.h"
#include "db/DataSet.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QHeaderView>

// ---------------------------------------------------------------- items options

void TGVItemsOptionsPersist::SetExpandGroups(bool on)
{
    // Setting the same value again must not run Changed, since that ends in a new Prepare of the
    // print link.
    if (m_expandGroups == on)
        return;
    m_expandGroups = on;
    Changed();
}

TGridList *TGVItemsOptions::View() const { return m_view; }

void TGVItemsOptions::SetView(TGridList *view) { m_view = view; }

bool TGVItemsOptions::GetHorzLines() const { return m_view && m_view->HasOption(dgRowLines); }

bool TGVItemsOptions::GetVertLines() const { return m_view && m_view->HasOption(dgColLines); }

void TGVItemsOptions::SetHorzLines(bool on)
{
    if (m_view)
        m_view->SetOption(dgRowLines, on);
}

void TGVItemsOptions::SetVertLines(bool on)
{
    if (m_view)
        m_view->SetOption(dgColLines, on);
}

bool TGVItemsOptions::GetIndicator() const { return m_view && m_view->HasOption(dgIndicator); }

void TGVItemsOptions::SetIndicator(bool on)
{
    if (m_view)
        m_view->SetOption(dgIndicator, on);
}

bool TGVItemsOptions::GetHeader() const { return m_view && m_view->HasOption(dgTitles); }

void TGVItemsOptions::SetHeader(bool on)
{
    if (m_view)
        m_view->SetOption(dgTitles, on);
}

// The grid shows its footer while it has aggregate links.
bool TGVItemsOptions::GetFooter() const { return m_view && !m_view->AggLinkFields().isEmpty(); }

// There is no flag to switch: the footer follows the grid's aggregate links, so GetFooter changes
// only when those do.
void TGVItemsOptions::SetFooter(bool) {}

bool TGVItemsOptions::GetCustomization() const { return m_customization && m_customization->isVisible(); }

void TGVItemsOptions::SetCustomization(bool on)
{
    if (!m_view)
        return;
    // The form is created on the first request to show it; hiding one that was never shown creates
    // nothing. Later calls reuse the same form and only toggle its visibility.
    if (!m_customization) {
        if (!on)
            return;
        m_customization = new TGridColumnsCustomization(m_view->window());
        TGridColumnsCustomization::BindToGrid(m_customization, m_view);
        // The form's parent is the grid's window, which can outlive the grid, so the form has to
        // be deleted when the grid goes.
        QObject::connect(m_view.data(), &QObject::destroyed, m_customization.data(), &QObject::deleteLater);
    }
    m_customization->setVisible(on);
}

void TGVItemsOptions::Changed()
{
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------- adapter

TGVAdapter::TGVAdapter(TGridList *view) : m_view(view), m_itemsOptions(std::make_unique<TGVItemsOptions>())
{
    // The callback captures this adapter. That holds because the adapter owns the options object
    // and cannot be copied.
    m_itemsOptions->OnChange = [this](TGVItemsOptions *) { OptionsChanged(); };
    // Inside a constructor the virtual call stays in this class, so a derived class's Setup does
    // not run here. No print link is set yet either, so the first Prepare comes with SetPrintLink.
    Setup();
}

TGVAdapter::~TGVAdapter() = default;

bool TGVAdapter::HasView() const { return m_view != nullptr; }

TGridList *TGVAdapter::View() const { return m_view; }

TDataSet *TGVAdapter::DataSet() const { return m_view ? m_view->DataSet() : nullptr; }

void TGVAdapter::Setup()
{
    PreparePrintLink();
    m_itemsOptions->SetView(m_view);
}

void TGVAdapter::SetTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    PreparePrintLink();
}

void TGVAdapter::SetPrintLink(IGVPrintLink *link)
{
    if (m_printLink == link)
        return;
    m_printLink = link;
    PreparePrintLink();
}

QString TGVAdapter::GetReportCaption() const
{
    QString filters;
    // The cast yields null for a missing shell as well as for one of another kind; both leave the
    // filter text empty.
    if (auto *browse = dynamic_cast<TPersistentDataSetBrowseShell *>(Shell); browse && browse->GetFilters())
        browse->GetFiltersDescription(filters);
    if (ReportCaption.isEmpty())
        return filters;
    if (filters.isEmpty())
        return ReportCaption;
    return ReportCaption + QStringLiteral(" - ") + filters;
}

IGVPrintLink::TPageLayout TGVAdapter::PageLayout() const
{
    IGVPrintLink::TPageLayout layout;
    layout.Title = m_title;
    layout.HeaderLeft = GetReportCaption();
    layout.HeaderRight = FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), Now());
    layout.FooterRight = QStringLiteral("[Page #]/[Total Pages]");
    layout.Landscape = true;
    layout.Headers = m_itemsOptions->GetHeader();
    layout.Footers = m_itemsOptions->GetFooter();
    layout.GroupFooters = m_itemsOptions->GetGroupFooters();
    layout.ExpandGroups = m_itemsOptions->ExpandGroups();
    return layout;
}

// Does nothing until both link and grid exist, so the title and the link may be set in either
// order. ReportCaption and Shell are plain fields: after changing them, call this to pass the new
// caption on.
void TGVAdapter::PreparePrintLink()
{
    if (m_printLink && m_view)
        m_printLink->Prepare(m_view, PageLayout());
}

void TGVAdapter::Print()
{
    if (m_printLink)
        m_printLink->Print(true);
}

void TGVAdapter::Preview()
{
    if (m_printLink)
        m_printLink->Preview();
}

void TGVAdapter::UpdatePrintAction(QAction *action) const { action->setVisible(PrintEnabled); }

void TGVAdapter::UpdatePreviewAction(QAction *action) const { action->setVisible(PrintEnabled); }

void TGVAdapter::UpdateExportAction(QAction *action) const { action->setVisible(ExportEnabled); }

void TGVAdapter::UpdateCheckAction(QAction *action) const { action->setVisible(CanCheckRows()); }

bool TGVAdapter::ExportAs(int kind, QString &fileName, bool ask)
{
    if (!m_view)
        return false;
    const QString ext = GridExportExtension(kind);
    QString name = fileName.isEmpty() ? QStringLiteral("Nowy.") + ext : fileName;
    if (!name.isEmpty()) {
        // The proposed file takes the kind's extension.
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        const int slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
        name = (dot > slash ? name.left(dot) : name) + QLatin1Char('.') + ext;
    }
    if (ask) {
        if (!Screen().FileDialogs().SaveFileDialog(name, ext, QString()))
            return false;
        // Written back only once the dialog is accepted, so a cancel keeps the caller's previous
        // name.
        fileName = name;
    }
    ExportToFile(kind, name);
    return true;
}

void TGVAdapter::ExportToFile(int kind, const QString &fileName)
{
    TDataSet *ds = DataSet();
    if (!m_view || !ds)
        return;
    // The visible columns in the order the user sees them.
    std::vector<TGridExportColumn> columns;
    QHeaderView *header = m_view->horizontalHeader();
    const int averageChar = std::max(1, m_view->fontMetrics().averageCharWidth());
    for (int visual = 0; visual < header->count(); ++visual) {
        // Users can move columns, so the screen position is turned into the logical index that
        // ColumnField and the header's size and hidden checks expect.
        const int logical = header->logicalIndex(visual);
        TField *f = m_view->ColumnField(logical);
        if (!f || header->isSectionHidden(logical))
            continue;
        // Pixels become a width in characters, at least 1: a 120 pixel column with a 7 pixel
        // average character gives (120 - 8) / 7 = 16, and a 10 pixel one gives 0, raised to 1.
        columns.push_back({f, f->DisplayLabel(), std::max(1, (header->sectionSize(logical) - 8) / averageChar)});
    }
    ExportGridToFile(kind, fileName, ds, columns);
}

void TGVAdapter::Navigate(int kind)
{
    TDataSet *ds = DataSet();
    if (!ds || !ds->Active())
        return;
    // Other codes, such as 1 and 4, are ignored.
    switch (kind) {
    case 0: ds->First(); break;
    case 2: ds->Prior(); break;
    case 3: ds->Next(); break;
    case 5: ds->Last(); break;
    default: break;
    }
}

void TGVAdapter::CanNavigate(int kind, bool &enabled) const
{
    TDataSet *ds = DataSet();
    // For other kinds the caller's enabled value is left untouched; only prior and next depend on
    // the position.
    if (!m_view || (kind != 2 && kind != 3))
        return;
    const bool active = ds && ds->Active() && ds->RecordCount() > 0;
    // RecNo counts from 1: on record 3 of 3 next is off and prior is on. Without a dataset, or
    // with a closed or empty one, active is false and both are off.
    if (kind == 3)
        enabled = active && ds->RecNo() < ds->RecordCount();
    else
        enabled = active && ds->RecNo() > 1;
}

// Also the guard of the four check methods below, which rely on it for a non-null Shell. Rows
// cannot be checked while a record is being edited or inserted.
bool TGVAdapter::CanCheckRows() const
{
    TDataSet *ds = DataSet();
    return m_view && ds && ds->State() != dsEdit && ds->State() != dsInsert && CheckEnabled && Shell &&
           !Shell->CheckFieldName.isEmpty();
}

void TGVAdapter::CheckRow()
{
    if (CanCheckRows())
        Shell->CheckRow(Shell->CheckMode, Shell->CheckFieldName, true);
}

void TGVAdapter::UncheckRow()
{
    if (CanCheckRows())
        Shell->UncheckRow(Shell->CheckMode, Shell->CheckFieldName, true);
}

void TGVAdapter::CheckAllRows()
{
    if (CanCheckRows())
        Shell->CheckAllRows(Shell->CheckMode, Shell->CheckFieldName);
}

void TGVAdapter::UncheckAllRows()
{
    if (CanCheckRows())
        Shell->UncheckAllRows(Shell->CheckMode, Shell->CheckFieldName);
}

int TGVAdapter::IndexOfField(const QString &name) const
{
    if (!m_view)
        return -1;
    // Without a model the loop starts at -1 and the answer is -1.
    for (int c = m_view->Model() ? m_view->horizontalHeader()->count() - 1 : -1; c >= 0; --c)
        if (TField *f = m_view->ColumnField(c); f && f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QString TGVAdapter::GetSortOrder() const
{
    TDataSet *ds = DataSet();
    if (!ds)
        return {};
    TDBSortAgent agent(ds);
    // Only a sort made by the grid's agent is reported; an index of the dataset's own gives an
    // empty text.
    if (!agent.GetIndexName().startsWith(TDBSortAgent::CurrentSortPrefix) || !agent.ReadCurrentSort())
        return {};
    QStringList entries;
    for (int i = 0; i < agent.SortList().size(); ++i) {
        QString name;
        int direction = 0;
        if (agent.GetSortEntryOf(i, name, direction))
            entries << QStringLiteral("%1=%2").arg(name).arg(direction == TDBSortAgent::sdAscending ? 0 : 1);
    }
    return entries.join(QLatin1Char(';'));
}

void TGVAdapter::ApplySortOrder(const QString &text)
{
    TDataSet *ds = DataSet();
    if (!m_view || !ds)
        return;
    QStringList lines;
    // Both separators are accepted, so the texts of GetSortOrder and GetSortOrderOrDataSet can be
    // restored here.
    for (const QString &pair : QString(text).replace(QLatin1Char(';'), QLatin1Char('\n')).split(QLatin1Char('\n'))) {
        const int eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString name = pair.left(eq).trimmed();
        bool ok = false;
        const int value = pair.mid(eq + 1).trimmed().toInt(&ok);
        const int column = IndexOfField(name);
        // Bad entries are skipped one by one, not the whole text. With columns a, b and c,
        // "a=0;b=5;c=-1;x=0" keeps a=0 and b=1: c is negative and x has no column.
        if (!ok || value < 0 || column < 0)
            continue;
        lines << QStringLiteral("%1=%2").arg(m_view->ColumnField(column)->FieldName()).arg(value ? 1 : 0);
    }
    TDBSortAgent agent(ds);
    // Text without a usable entry, the empty one included, clears the sort.
    if (lines.isEmpty())
        agent.ClearSort();
    else
        agent.ApplySortList(lines);
    // The agent changed the dataset behind the grid's back, so the grid has to read the sort state
    // again.
    m_view->ReadSortState();
}

QString TGVAdapter::GetSortOrderOrDataSet() const
{
    const QString view = GetSortOrder();
    if (!view.isEmpty())
        return view;
    TDataSet *ds = DataSet();
    if (!ds)
        return {};
    TDBSortAgent agent(ds);
    if (agent.ReadCurrentSort() && !agent.SortList().isEmpty())
        return agent.SortList().join(QLatin1Char('\n'));
    // Plain index fields carry no direction here, so each is written as ascending: "a;b" gives a=0
    // and b=0 on separate lines.
    QStringList lines;
    for (const QString &name : agent.GetIndexFieldNames().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        lines << name.trimmed() + QStringLiteral("=0");
    return lines.join(QLatin1Char('\n'));
}

void TGVAdapter::OptionsChanged()
{
    PreparePrintLink();
    ExpandGroupsIfSet();
}
