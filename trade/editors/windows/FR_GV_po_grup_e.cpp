/*
 * Shows the groups and ungrouped positions of one document in an upper grid and the members of the
 * current group in a lower one. BindToPanel creates the server object, and Refresh reads both
 * lists from it and connects them to the grids. The current row of m_groups steers the rest:
 * current reads it, the member filter compares with it, and updateActions enables the actions by
 * it. Changes go through the wizard or Ungroup, followed by a new Refresh, so the grids themselves
 * are never edited.
 */
#include "trade/editors/windows/FR_GV_po_grup_e.h"

#include "trade/editors/OppoGrupy.h"
#include "trade/editors/windows/E_Oppo_grup_wizard.h"

#include "grids/JDBGrid.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/ShownFields.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr TShownField MasterColumns[] = {{u"towrsymb", u"Symbol", 16},         {u"towrnazwa", u"Nazwa", 30},
                                         {u"ilosc", u"Ilość", 9},              {u"JednostkaStr", u"Jednostka", 8},
                                         {u"cenanetWal", u"Cena netto", 11},   {u"wartNet", u"Wartość netto", 12},
                                         {u"wartBrt", u"Wart brt", 12},        {u"WartNetWal", u"Wart net wal", 12},
                                         {u"WartBrtWal", u"Wart brt wal", 12}};
constexpr TShownField DetailColumns[] = {{u"towrsymb", u"Symbol", 16},       {u"towrnazwa", u"Nazwa", 30},
                                         {u"ilosc", u"Ilość", 9},            {u"JednostkaStr", u"Jednostka", 8},
                                         {u"cenanetWal", u"Cena netto", 11}, {u"wartNet", u"Wart net", 12},
                                         {u"wartBrt", u"Wart brt", 12},      {u"WartNetWal", u"Wart net wal", 12},
                                         {u"WartBrtWal", u"Wart brt wal", 12}, {u"nrdokmag", u"Nr dok mag", 14},
                                         {u"data_wz", u"Data WZ", 10}};

// Amounts with two decimals, quantities as the document shows them.
void formatFields(TClientDataSet &rows)
{
    // A field that is missing or not numeric makes the cast null and is skipped, so one function
    // serves both lists.
    for (const char16_t *name : {u"cenanetWal", u"cenanet", u"wartNet", u"wartBrt", u"WartNetWal", u"WartBrtWal"})
        if (auto *f = dynamic_cast<TNumericField *>(rows.FindField(QString::fromUtf16(name))))
            f->SetDisplayFormat(u"###,###,##0.00"_s);
    if (auto *f = dynamic_cast<TNumericField *>(rows.FindField(u"ilosc"_s)))
        f->SetDisplayFormat(u"###,##0.####"_s);
}

// The footers sum the values.
void sumFooters(TGridList *grid)
{
    grid->SetColumnSummaries([grid](TField *field) -> QString {
        static const QStringList summed = {u"wartNet"_s, u"wartBrt"_s, u"WartNetWal"_s, u"WartBrtWal"_s};
        TDataSet *ds = grid->DataSet();
        if (!ds || !ds->Active() || !summed.contains(field->FieldName()))
            return {};
        double sum = 0;
        // Summing moves the cursor of the very data set the grid shows. The bookmark brings the
        // row back, and the disabled controls keep the grid from following the walk. Values of
        // 10.5 and 4.25 give "14,75" in the Polish format.
        const TBookmark mark = ds->GetBookmark();
        ds->DisableControls();
        for (ds->First(); !ds->Eof(); ds->Next())
            sum += field->AsFloat();
        // With no rows there is no position to return to.
        if (!ds->IsEmpty())
            ds->GotoBookmark(mark);
        ds->EnableControls();
        return QLocale(QLocale::Polish).toString(sum, 'f', 2);
    });
}

}   // namespace

TFRGV_po_grup_e::TFRGV_po_grup_e(QWidget *parent)
    : QWidget(parent),
      LabelWaluta(new QLabel),
      GVpoTVNg(new TGridList),
      GVpoTVPo(new TGridList),
      ActionNew(new QAction(u"Stwórz grupę"_s, this)),
      ActionEdit(new QAction(u"Edytuj grupę"_s, this)),
      ActionDelete(new QAction(u"Rozgrupuj"_s, this)),
      m_ds(std::make_unique<TDataSource>()),
      m_dsPo(std::make_unique<TDataSource>())
{
    setObjectName(u"FRGV_po_grup_e"_s);
    RunWizard = [](const QString &doc, const QString &guid, bool isDocument) {
        return TEOppo_grup_wizard::ExecuteOppoGrupWizard(doc, guid, isDocument);
    };
    ActionNew->setObjectName(u"ActionNew"_s);
    ActionEdit->setObjectName(u"ActionEdit"_s);
    ActionDelete->setObjectName(u"ActionDelete"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    auto *tools = new QToolBar;
    tools->setObjectName(u"ToolBarGrupy"_s);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addActions({ActionNew, ActionEdit, ActionDelete});
    top->addWidget(tools);
    top->addStretch();
    top->addWidget(new QLabel(u"Walutra: "_s));
    LabelWaluta->setObjectName(u"LabelWaluta"_s);
    QFont bold = LabelWaluta->font();
    bold.setBold(true);
    LabelWaluta->setFont(bold);
    top->addWidget(LabelWaluta);
    layout->addLayout(top);
    GVpoTVNg->setObjectName(u"GVpoTVNg"_s);
    GVpoTVPo->setObjectName(u"GVpoTVPo"_s);
    for (TGridList *grid : {GVpoTVNg, GVpoTVPo}) {
        grid->SetOption(dgRowSelect, true);
        grid->SetOption(dgEditing, false);
        grid->SetEmptyText(u"<Brak danych>"_s);
        sumFooters(grid);
    }
    auto *split = new QSplitter(Qt::Vertical);
    split->setObjectName(u"SplitterGrupy"_s);
    split->addWidget(GVpoTVNg);
    auto *members = new QWidget;
    auto *membersLayout = new QVBoxLayout(members);
    membersLayout->setContentsMargins(0, 0, 0, 0);
    membersLayout->addWidget(new QLabel(u"Pozycje grupy"_s));
    membersLayout->addWidget(GVpoTVPo, 1);
    split->addWidget(members);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    // Runs one server step, shows its error if it throws, and refreshes in both cases, so the
    // grids match the server after a refusal too.
    const auto guarded = [this](const std::function<void()> &step) {
        try {
            step();
        } catch (const Exception &e) {
            ShowErrorText(e.Message());
        }
        Refresh();
    };
    // A new group starts from the row's own GUID, while editing passes the GUID of the group the
    // row belongs to.
    connect(ActionNew, &QAction::triggered, this, [this] { openWizard(current("GUID")); });
    connect(ActionEdit, &QAction::triggered, this, [this] { openWizard(current("grp_GUID")); });
    // guarded is captured by value because it is a local of the constructor and would be gone when
    // the action fires.
    connect(ActionDelete, &QAction::triggered, this, [this, guarded] {
        const QString grp = current("grp_GUID");
        if (m_server && !grp.isEmpty())
            guarded([this, grp] { m_server->Ungroup(grp); });
    });
    connect(GVpoTVNg, &QAbstractItemView::doubleClicked, this, [this] {
        const QString grp = current("grp_GUID");
        openWizard(grp.isEmpty() ? current("GUID") : grp);
    });
    // current reads the upper list, so a double click on any member opens the group selected
    // above, not the member's own row.
    connect(GVpoTVPo, &QAbstractItemView::doubleClicked, this, [this] { openWizard(current("grp_GUID")); });
    updateActions();
}

TFRGV_po_grup_e::~TFRGV_po_grup_e()
{
    // The grids are child widgets, destroyed after the members, so they must drop the sources and
    // data sets before those go.
    GVpoTVNg->SetDataSource(nullptr);
    GVpoTVPo->SetDataSource(nullptr);
    m_ds->SetDataSet(nullptr);
    m_dsPo->SetDataSet(nullptr);
}

void TFRGV_po_grup_e::BindToPanel(const QString &DocumentGuid, QWidget *Panel, TShlPoE *Shell, bool IsDocument)
{
    // Each call makes a new server object, so the frame can be bound again to another document.
    m_server = std::make_unique<TOppoGrupy>(DocumentGuid, IsDocument);
    if (Panel) {
        setParent(Panel);
        // A widget can hold only one layout, so one already on the panel is reused. Without a
        // panel the frame stays where it is.
        auto *layout = Panel->layout() ? Panel->layout() : new QVBoxLayout(Panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(this);
    }
    SetShell(Shell);
    Refresh();
}

void TFRGV_po_grup_e::SetShell(TShlPoE *Shell) { m_shell = Shell; }

QString TFRGV_po_grup_e::current(const char *field) const
{
    // No list, no row and an unknown field all give an empty string. Callers rely on this: an
    // empty GUID means no current row, an empty grp_GUID an ungrouped one.
    TField *f = m_groups && m_groups->Active() && !m_groups->IsEmpty() ? m_groups->FindField(QString::fromLatin1(field))
                                                                         : nullptr;
    return f ? f->AsString() : QString();
}

void TFRGV_po_grup_e::Refresh()
{
    if (!m_server)
        return;
    // Must be read before the lists are replaced below, since it comes from the old current row.
    const QString keep = current("GUID");
    // The assignments below free the old data sets, so the grids and sources have to be detached
    // first.
    Unbind();
    try {
        m_groups = m_server->OpenGroups();
        m_members = m_server->OpenMembers();
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
        // If only OpenMembers failed, m_groups is already new. Dropping both avoids a mixed pair,
        // and with no rows updateActions disables all three actions.
        m_groups.reset();
        m_members.reset();
        updateActions();
        return;
    }
    ShowOnlyFields(*m_groups, MasterColumns);
    ShowOnlyFields(*m_members, DetailColumns);
    formatFields(*m_groups);
    formatFields(*m_members);
    // Done before AfterScroll is set, so this move does not run the handler; the calls at the end
    // of the method bring the rest up to date.
    if (!keep.isEmpty() && !m_groups->IsEmpty())
        m_groups->Locate(u"GUID"_s, Variant(keep));
    // The filter looks up the current group each time it is asked. For an ungrouped row grp_GUID
    // is empty, and the second test then rejects everything; without it, members with an empty
    // grp_GUID would match.
    m_members->OnFilterRecord = [this](TDataSet *ds, bool &accept) {
        accept = ds->FieldByName(u"grp_GUID"_s)->AsString() == current("grp_GUID") && !current("grp_GUID").isEmpty();
    };
    m_members->SetFiltered(true);
    m_groups->AfterScroll = [this](TDataSet *) {
        showMembers();
        updateActions();
    };
    m_ds->SetDataSet(m_groups.get());
    m_dsPo->SetDataSet(m_members.get());
    GVpoTVNg->SetDataSource(m_ds.get());
    GVpoTVPo->SetDataSource(m_dsPo.get());
    showMembers();
    updateActions();
}

void TFRGV_po_grup_e::Unbind()
{
    // Only the connections are cut. m_groups and m_members stay, so current still answers and
    // Refresh can find the row again.
    GVpoTVNg->SetDataSource(nullptr);
    GVpoTVPo->SetDataSource(nullptr);
    m_ds->SetDataSet(nullptr);
    m_dsPo->SetDataSet(nullptr);
}

void TFRGV_po_grup_e::showMembers()
{
    LabelWaluta->setText(current("WalutaSymbol"));
    if (m_members && m_members->Active()) {
        // The member list cannot know that the group row above has changed. Switching the filter
        // off and on makes it test its rows again.
        m_members->SetFiltered(false);
        m_members->SetFiltered(true);
    }
}

void TFRGV_po_grup_e::updateActions()
{
    const QString guid = current("GUID"), grp = current("grp_GUID");
    // For example, GUID "P7" with no group allows only a new group. GUID "P8" in group "G1" allows
    // only editing, and the head row, where both are "G1", allows editing and ungrouping.
    ActionNew->setEnabled(!guid.isEmpty() && grp.isEmpty());
    ActionEdit->setEnabled(!grp.isEmpty());
    ActionDelete->setEnabled(!grp.isEmpty() && grp == guid);
}

void TFRGV_po_grup_e::openWizard(const QString &guid)
{
    if (!m_server || guid.isEmpty())
        return;
    try {
        // The wizard's result is not used: the rows are read again after success, cancel or error
        // alike. Only an empty guid or a missing server skips the reading.
        RunWizard(m_server->DocumentGuid(), guid, m_server->IsDocument());
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
    Refresh();
}
