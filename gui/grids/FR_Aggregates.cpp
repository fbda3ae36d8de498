/*
 * Shows running totals of a bound data set in a small grid, and lets the user check rows and copy
 * the results. The aggregate container works on the shell's data set; Refresh turns its results
 * into rows of an in-memory summary set, which feeds the grid. One timer repeats Refresh, another
 * copies the status text into the label. Calculation starts lazily, in the first Refresh that
 * finds the container inactive. Activation and row checking stop both timers and restart them
 * through a scope guard. The dialog needs its shell bound before it is shown, because showing it
 * calls Refresh.
 */
#include "grids/FR_Aggregates.h"

#include "controls/WindowAction.h"
#include "grids/JDBGrid.h"

#include "text/TextRoutines.h"
#include "calc/AggConteners.h"
#include "controls/ControlBox.h"
#include "controls/DataSetNavigator.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/PersistentDataSetShell.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indexed by SumFunction() in Refresh, so the entries must stay in the order of its values 0 to 4,
// and a further function needs a name here.
const char *const sumFunctionNames[] = {"suma", "ilocz.", "średnia", "min.", "max"};

// The status label shows HTML; the colour in the status text is a
// Windows colour ($00BBGGRR), which the label reads as #RRGGBB.
QString statusHtml(QString text)
{
    // The quotes are part of the match, so only a whole quoted value is changed. Being static, the
    // pattern is compiled once.
    static const QRegularExpression colour(QStringLiteral("\"\\$00([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})\""));
    // The three byte pairs come out in reverse: "$00510000" is captured as 51, 00, 00 and becomes
    // "#000051", a dark blue. Text without such a value comes back unchanged.
    return text.replace(colour, QStringLiteral("\"#\\3\\2\\1\""));
}

}   // namespace

// Builds the summary set, the grid, the actions and the timers but calculates nothing yet; m_ds
// has no data set until SetShell.
TFRAggregates::TFRAggregates(QWidget *parent)
    : TFrame(parent),
      m_ds(std::make_unique<TDataSource>()),
      m_container(std::make_unique<TAggConteners>()),
      m_cdsAgg(std::make_unique<TClientDataSet>()),
      m_dsAgg(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("FRAggregates"));
    // The container stays tied to m_ds until the destructor; SetShell changes only the data set
    // behind m_ds.
    m_container->SetDataSource(m_ds.get());

    // The summary rows.
    TFieldDefs &defs = m_cdsAgg->FieldDefs();
    // Refresh appends its rows by position, so the order of these definitions must match its
    // AppendRecord calls.
    defs.Add(QStringLiteral("Field"), ftString, 250);
    defs.Add(QStringLiteral("FieldName"), ftString, 250);
    defs.Add(QStringLiteral("FieldIndex"), ftInteger);
    defs.Add(QStringLiteral("FieldVisible"), ftInteger);
    defs.Add(QStringLiteral("Checked"), ftInteger);
    defs.Add(QStringLiteral("DisplayName"), ftString, 250);
    defs.Add(QStringLiteral("Value"), ftString, 50);
    defs.Add(QStringLiteral("ValueChecked"), ftString, 50);
    // The definitions must be complete before this call, and the fields looked up below exist only
    // after it.
    m_cdsAgg->CreateDataSet();
    // These columns hold keys and the values for sorting and filtering. Hiding them leaves the
    // label and the two result columns in the grid.
    for (const char *hidden : {"Field", "FieldName", "FieldIndex", "FieldVisible", "Checked"})
        m_cdsAgg->FieldByName(QString::fromLatin1(hidden))->SetVisible(false);
    TField *name = m_cdsAgg->FieldByName(QStringLiteral("DisplayName"));
    name->SetDisplayLabel(QStringLiteral("Pole"));
    name->SetDisplayWidth(20);
    TField *value = m_cdsAgg->FieldByName(QStringLiteral("Value"));
    value->SetDisplayLabel(QStringLiteral("Wartość pola"));
    value->SetDisplayWidth(16);
    value->SetAlignment(taRightJustify);
    TField *checked = m_cdsAgg->FieldByName(QStringLiteral("ValueChecked"));
    checked->SetDisplayLabel(QStringLiteral("Wartość zaznaczonych"));
    checked->SetDisplayWidth(16);
    checked->SetAlignment(taRightJustify);
    // Starts in the order of the register's fields, in agreement with ActionSortByIndex being
    // checked below.
    m_cdsAgg->SetIndexFieldNames(QStringLiteral("FieldIndex"));
    m_dsAgg->SetDataSet(m_cdsAgg.get());

    auto *panelMain = new QWidget(this);
    m_grid = new TGridList(panelMain);
    m_grid->SetOptions(dgTitles | dgColumnResize | dgRowLines | dgTabs | dgRowSelect | dgConfirmDelete |
                       dgCancelOnExit);
    m_grid->SetSortWhenTitleClick(true);
    m_grid->SetEmptyText(QStringLiteral("Inicjowanie danych"));
    m_grid->SetDataSource(m_dsAgg.get());
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->OnGetCellParams = [](TGridList *, TField *f, QColor &background, QFont &) {
        if (f && f->FieldName() == QLatin1String("DisplayName"))
            background = QColor(0xe6, 0xe6, 0xe6);   // 15132390
    };
    auto *mainLayout = new QVBoxLayout(panelMain);
    mainLayout->setContentsMargins(6, 6, 6, 6);
    mainLayout->addWidget(m_grid);

    auto *panelBottom = new QWidget(this);
    auto *tagButton = new QToolButton(panelBottom);
    tagButton->setText(QStringLiteral("Zaznaczanie..."));
    tagButton->setPopupMode(QToolButton::InstantPopup);
    m_labelStatus = new QLabel(panelBottom);
    m_labelStatus->setTextFormat(Qt::RichText);
    auto *bottomLayout = new QHBoxLayout(panelBottom);
    bottomLayout->setContentsMargins(6, 2, 6, 4);
    bottomLayout->addWidget(tagButton);
    bottomLayout->addWidget(m_labelStatus, 1);
    // The navigator gets a function instead of a data set, since m_ds has none yet and SetShell
    // may change it later.
    AddDataSetNavigator(panelBottom, bottomLayout, [this] { return m_ds->DataSet(); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(panelMain, 1);
    column->addWidget(panelBottom);

    ActionRefreshCalc = AddWindowAction(this, QStringLiteral("Przelicz sumowania"), QKeySequence(Qt::Key_F5));
    ActionCopyToClipboard =
        AddWindowAction(this, QStringLiteral("Kopiuj do schowka"), QKeySequence(Qt::CTRL | Qt::Key_C));
    ActionCopyToClipboardOneRow = AddWindowAction(this, QStringLiteral("Kopiuj do schowka wartość pola"),
                                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    ActionShell_Tag = AddWindowAction(this, QStringLiteral("Zaznacz"), QKeySequence(Qt::CTRL | Qt::Key_T));
    ActionShell_UnTag = AddWindowAction(this, QStringLiteral("Odznacz"), QKeySequence(Qt::CTRL | Qt::Key_U));
    ActionShell_ToggleTag = AddWindowAction(this, QStringLiteral("Zmień"), QKeySequence(Qt::Key_Space));
    ActionShell_TagAll =
        AddWindowAction(this, QStringLiteral("Zaznacz wszystkie"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    ActionShell_UnTagAll =
        AddWindowAction(this, QStringLiteral("Odznacz wszystkie"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    ActionNext = AddWindowAction(this, QStringLiteral("Następna"), QKeySequence(Qt::CTRL | Qt::Key_Down));
    ActionPrior = AddWindowAction(this, QStringLiteral("Poprzednia"), QKeySequence(Qt::CTRL | Qt::Key_Up));
    ActionShowInvisibleFields = AddWindowAction(this, QStringLiteral("Pokaż niewidoczne kolumny sumowań"));
    ActionShowInvisibleFields->setCheckable(true);
    ActionSortByNames = AddWindowAction(this, QStringLiteral("Sortuj wg nazwy pól"));
    ActionSortByIndex = AddWindowAction(this, QStringLiteral("Sortuj wg porządku pól"));
    ActionCalcByDB = AddWindowAction(this, QStringLiteral("Przeliczaj używając wartości pól"));
    ActionCalcByParser = AddWindowAction(this, QStringLiteral("Przeliczaj używając wyrażeń"));
    // Two separate exclusive groups, so choosing a sort order leaves the choice of calculation as
    // it was.
    auto *sortGroup = new QActionGroup(this);
    for (QAction *a : {ActionSortByNames, ActionSortByIndex, ActionCalcByDB, ActionCalcByParser})
        a->setCheckable(true);
    sortGroup->addAction(ActionSortByNames);
    sortGroup->addAction(ActionSortByIndex);
    ActionSortByIndex->setChecked(true);
    auto *calcGroup = new QActionGroup(this);
    calcGroup->addAction(ActionCalcByDB);
    calcGroup->addAction(ActionCalcByParser);
    // setChecked does not emit triggered, the signal these choices are connected to, so setting
    // the starting state recalculates nothing.
    ActionCalcByDB->setChecked(true);

    auto *popup1 = new QMenu(this);
    popup1->addActions({ActionRefreshCalc, ActionCopyToClipboard, ActionCopyToClipboardOneRow});
    popup1->addSeparator();
    popup1->addActions({ActionNext, ActionPrior, ActionShell_Tag, ActionShell_TagAll, ActionShell_UnTag,
                        ActionShell_UnTagAll, ActionShell_ToggleTag});
    popup1->addSeparator();
    popup1->addActions({ActionShowInvisibleFields, ActionSortByNames, ActionSortByIndex});
    popup1->addSeparator();
    popup1->addActions({ActionCalcByDB, ActionCalcByParser});
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so the viewport has to map it;
    // mapped by the grid, the menu would be off by the height of the column header.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this, popup1](const QPoint &p) { popup1->popup(m_grid->viewport()->mapToGlobal(p)); });
    auto *popup2 = new QMenu(this);
    popup2->addActions({ActionNext, ActionPrior, ActionShell_Tag, ActionShell_TagAll, ActionShell_UnTag,
                        ActionShell_UnTagAll, ActionShell_ToggleTag});
    tagButton->setMenu(popup2);

    // Switching the container off makes ensureActive, called by Refresh, activate it again.
    // Refresh alone would only read the results the container already holds.
    connect(ActionRefreshCalc, &QAction::triggered, this, [this] {
        m_container->SetActive(false);
        Refresh();
    });
    connect(ActionCopyToClipboard, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(AllRowsText()); });
    connect(ActionCopyToClipboardOneRow, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(RowText()); });
    connect(ActionShell_Tag, &QAction::triggered, this, [this] { checkAction(1); });
    connect(ActionShell_UnTag, &QAction::triggered, this, [this] { checkAction(0); });
    connect(ActionShell_ToggleTag, &QAction::triggered, this, [this] { checkAction(-1); });
    connect(ActionShell_TagAll, &QAction::triggered, this, [this] { checkAllAction(true); });
    connect(ActionShell_UnTagAll, &QAction::triggered, this, [this] { checkAllAction(false); });
    // Moves through the register itself, not through the summary grid.
    connect(ActionNext, &QAction::triggered, this, [this] {
        if (TDataSet *ds = m_ds->DataSet(); ds && ds->Active())
            ds->Next();
    });
    connect(ActionPrior, &QAction::triggered, this, [this] {
        if (TDataSet *ds = m_ds->DataSet(); ds && ds->Active())
            ds->Prior();
    });
    // Connected to toggled, so a change made from code refills the rows as well. Only the row
    // filter differs afterwards; an active container is not recalculated.
    connect(ActionShowInvisibleFields, &QAction::toggled, this, [this] { Refresh(); });
    // Sorting is a matter of the index alone. Refresh never touches the index names, so the chosen
    // order survives each refill.
    connect(ActionSortByNames, &QAction::triggered, this,
            [this] { m_cdsAgg->SetIndexFieldNames(QStringLiteral("FieldName")); });
    connect(ActionSortByIndex, &QAction::triggered, this,
            [this] { m_cdsAgg->SetIndexFieldNames(QStringLiteral("FieldIndex")); });
    // The mode must be set before the trigger, which runs the recalculation at once.
    connect(ActionCalcByDB, &QAction::triggered, this, [this] {
        m_container->AggCollection()->SetUseFieldValues(true);
        ActionRefreshCalc->trigger();
    });
    connect(ActionCalcByParser, &QAction::triggered, this, [this] {
        m_container->AggCollection()->SetUseFieldValues(false);
        ActionRefreshCalc->trigger();
    });
    // Hidden until SetShell finds a check field. Both menus share these action objects, so one
    // call covers both.
    for (QAction *a :
         {ActionShell_Tag, ActionShell_UnTag, ActionShell_ToggleTag, ActionShell_TagAll, ActionShell_UnTagAll})
        a->setVisible(false);

    // Not started here: the restart guards in ensureActive, checkAction and checkAllAction start
    // it. Until then the label changes only through direct calls of showStatus.
    m_timer1 = new QTimer(this);
    m_timer1->setInterval(StatusInterval);
    connect(m_timer1, &QTimer::timeout, this, &TFRAggregates::showStatus);
    m_timer2 = new QTimer(this);
    m_timer2->setInterval(RefillInterval);
    connect(m_timer2, &QTimer::timeout, this, &TFRAggregates::Refresh);
    // The first tick comes after 300 ms, once the event loop runs, and its Refresh starts the
    // calculation if nothing else has done so.
    m_timer2->start();
}

TFRAggregates::~TFRAggregates()
{
    // The grid is a child widget, deleted by the QWidget base destructor after the members are
    // gone. Without this line it would still refer to m_dsAgg, which is destroyed by then.
    m_grid->SetDataSource(nullptr);
    m_container->SetDataSource(nullptr);
}

// False without a shell. Refresh asks this on each pass, but the menu actions and the container's
// checked setting are decided once in SetShell, so the shell needs its CheckFieldName before it is
// bound.
bool TFRAggregates::hasCheckField() const { return m_shell && !m_shell->CheckFieldName.isEmpty(); }

void TFRAggregates::SetShell(TPersistentDataSetShell *shell)
{
    // A null shell is ignored and does not unbind the present one. Binding the same shell again
    // does nothing, so its aggregates are not rebuilt.
    if (!shell || shell == m_shell)
        return;
    // The shell is kept as a plain pointer and read on each timed Refresh, so it must outlive this
    // frame.
    m_shell = shell;
    m_ds->SetDataSet(shell->GetDataSet());
    TAggCollection *collection = m_container->AggCollection();
    collection->SetUseFieldValues(true);
    collection->Shell = shell;
    // Results and items of the previous shell go first, so that none of its aggregates are left
    // among the new ones.
    collection->ResetResults();
    collection->Clear();
    collection->SetDataSet(shell->GetDataSet());
    // Only a browse shell supplies an aggregate list. With another kind of shell nothing is added,
    // and an empty collection makes Refresh set the status to "?".
    if (auto *browse = dynamic_cast<TClientDataSetBrowseShell *>(shell))
        collection->AddFromAggregateFields(browse->AggLinks());
    m_container->SetOnlyChecked(hasCheckField());
    for (QAction *a :
         {ActionShell_Tag, ActionShell_UnTag, ActionShell_ToggleTag, ActionShell_TagAll, ActionShell_UnTagAll})
        a->setVisible(hasCheckField());
}

// Returns at once while the container is active, so the frequent refills normally just read
// results.
void TFRAggregates::ensureActive()
{
    if (m_container->Active())
        return;
    m_statusText = QStringLiteral("Odświeżanie");
    // The label is written directly, because the timer that would deliver the text is stopped
    // next.
    showStatus();
    m_timer1->stop();
    m_timer2->stop();
    // Restarts the timers however the function is left, also when SetActive throws. On the first
    // activation this is what starts m_timer1.
    const auto restart = qScopeGuard([this] {
        m_timer1->start();
        m_timer2->start();
    });
    m_container->SetActive(true);
}

void TFRAggregates::Refresh()
{
    if (!m_container)
        return;
    // All rows are deleted and written again, so the current row is remembered by number. If it
    // was 5 and only 3 rows remain, the guard goes to row 3; a position of 0 is not restored.
    const int position = m_cdsAgg->RecNo();
    m_cdsAgg->DisableControls();
    const auto restore = qScopeGuard([this, position] {
        if (position > 0)
            m_cdsAgg->SetRecNo(std::min(position, m_cdsAgg->RecordCount()));
        m_cdsAgg->EnableControls();
    });
    // Has to precede the loop below, which reads the results.
    ensureActive();
    m_cdsAgg->EmptyDataSet();
    // Both filters drop the rows with Checked = 1. The filter is set on each pass, so the state of
    // the action takes effect with the next refill.
    m_cdsAgg->SetFilter(ActionShowInvisibleFields->isChecked() ? QStringLiteral("Checked = 0")
                                                               : QStringLiteral("FieldVisible = 1 AND Checked = 0"));
    m_cdsAgg->SetFiltered(true);
    TAggCollection *collection = m_container->AggCollection();
    const bool checkedResults = hasCheckField();
    TDataSet *source = m_ds->DataSet();
    for (int i = 0; i < collection->Count(); ++i) {
        TAggItem *item = collection->GetItem(i);
        const QString field = item->AssociateField();
        // The live field takes precedence over the values kept in the item, so hiding a column in
        // the register is noticed at the next refill. Without a data set or a matching field, the
        // item's own index and visibility are used.
        TField *associated = source ? source->FindField(field) : nullptr;
        const int index = associated ? associated->Index() : item->FieldIndex;
        const int visible = associated ? (associated->Visible() ? 1 : 0) : (item->FieldVisible ? 1 : 0);
        // With the label "Kwota" and function 0 this gives "Kwota - suma:". Both parts go in with
        // a single arg call, so a "%2" inside a label is not taken for a placeholder.
        const QString label = QStringLiteral("%1 - %2:")
                                  .arg(item->DisplayLabel(), QString::fromUtf8(sumFunctionNames[item->SumFunction()]));
        m_cdsAgg->AppendRecord({field, field, index, visible, 0, label, item->DisplayResult(),
                                checkedResults ? item->DisplayCheckedResult() : QStringLiteral("?")});
        // A second row for the checked result, with Checked = 1, which the filter above keeps out
        // of the grid. The added C keeps its key apart: "KWOTA" for the first row, "KWOTAC" for
        // this one.
        if (checkedResults)
            m_cdsAgg->AppendRecord({field + QLatin1Char('C'), field, index, visible, 1, item->DisplayLabel(),
                                    item->DisplayCheckedResult(), Variant::Null()});
    }
    if (collection->Count() == 0) {
        m_statusText = QStringLiteral("?");
    } else {
        // The aggregates share the collection's one data set, so the first one can supply the row
        // counts.
        const TAggItem *first = collection->GetItem(0);
        m_statusText = checkedResults
            ? QStringLiteral("Pozycji: <b>%1</b>, zaznaczonych: <b><FONT COLOR=\"$00510000\">%2</FONT></b>")
                  .arg(first->RowCount())
                  .arg(first->CheckedRowCount())
            : QStringLiteral("Pozycji: <b>%1</b>").arg(first->RowCount());
    }
}

// The colour is converted only here; m_statusText, and with it StatusText(), keeps the Windows
// form.
void TFRAggregates::showStatus() { m_labelStatus->setText(statusHtml(m_statusText)); }

QString TFRAggregates::RowText() const
{
    // An inactive or empty set gives an empty string.
    if (!m_cdsAgg->Active() || m_cdsAgg->IsEmpty())
        return {};
    const QString name = m_cdsAgg->FieldByName(QStringLiteral("DisplayName"))->AsString();
    const QString value = m_cdsAgg->FieldByName(QStringLiteral("Value"))->AsString();
    const QString checked = m_cdsAgg->FieldByName(QStringLiteral("ValueChecked"))->AsString();
    return JoinNonEmpty(JoinNonEmpty(name, value, QStringLiteral(": ")), checked, QStringLiteral(" | zazn.: "));
}

QString TFRAggregates::AllRowsText() const
{
    QStringList lines;
    // The walk moves the real cursor of m_cdsAgg although the method is const. Disabled controls
    // keep the grid from scrolling along, and the guard puts the cursor back.
    const int position = m_cdsAgg->RecNo();
    m_cdsAgg->DisableControls();
    const auto restore = qScopeGuard([this, position] {
        if (position > 0)
            m_cdsAgg->SetRecNo(position);
        m_cdsAgg->EnableControls();
    });
    // Follows the current filter and index, so the text has the same rows in the same order as the
    // grid.
    for (m_cdsAgg->First(); !m_cdsAgg->Eof(); m_cdsAgg->Next())
        lines << RowText();
    return lines.join(QStringLiteral("\r\n"));
}

void TFRAggregates::checkAction(int check)
{
    if (!m_shell)
        return;
    // A tick during the shell's work would refill the rows in the middle of it. The guard runs
    // when the function ends, after the Refresh below.
    m_timer1->stop();
    m_timer2->stop();
    const auto restart = qScopeGuard([this] {
        m_timer1->start();
        m_timer2->start();
    });
    const auto mode = TPersistentDataSetShell::ckmCheckField;
    if (check == 1)
        m_shell->CheckRow(mode, QString(), true);
    else if (check == 0)
        m_shell->UncheckRow(mode, QString(), true);
    else
        m_shell->ToggleCheckRow(mode, QString(), true);
    // Brings the new checked results into the grid without waiting for the next tick.
    Refresh();
}

void TFRAggregates::checkAllAction(bool check)
{
    if (!m_shell)
        return;
    // This text stays in the label while the shell works, since the timers are stopped; Refresh
    // then replaces it with the counts.
    m_statusText = check ? QStringLiteral("Zaznaczanie pozycji") : QStringLiteral("Odznaczanie pozycji");
    showStatus();
    m_timer1->stop();
    m_timer2->stop();
    const auto restart = qScopeGuard([this] {
        m_timer1->start();
        m_timer2->start();
    });
    const auto mode = TPersistentDataSetShell::ckmCheckField;
    if (check)
        m_shell->CheckAllRows(mode, QString());
    else
        m_shell->UncheckAllRows(mode, QString());
    Refresh();
}

// ---------------------------------------------------------------- dialog

TAggregatesDlg::TAggregatesDlg(QWidget *owner) : TEOkCancelDlg(owner), m_frame(new TFRAggregates(ContentArea()))
{
    auto *layout = new QVBoxLayout(ContentArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    SetCaption(QStringLiteral("Podsumowanie"));
    SetPosition(poScreenCenter);
    ButtonCancel->hide();
    ButtonHelp->hide();
    resize(460, 310);
}

void TAggregatesDlg::showEvent(QShowEvent *event)
{
    // After the base class has handled the event the rows are filled at once, on each showing,
    // instead of at the next tick.
    TEOkCancelDlg::showEvent(event);
    m_frame->Refresh();
}

std::unique_ptr<TAggregatesDlg> CreateAggregatesDialog(TPersistentDataSetShell *shell, QWidget *owner)
{
    if (!shell)
        return nullptr;
    auto dlg = std::make_unique<TAggregatesDlg>(owner);
    // Bound before the caller can show the dialog, so the Refresh in showEvent already finds the
    // aggregates.
    dlg->Frame()->SetShell(shell);
    return dlg;
}

TAggregatesDlg *ShowAggregatesWindow(TPersistentDataSetShell *shell, QWidget *owner)
{
    std::unique_ptr<TAggregatesDlg> dlg = CreateAggregatesDialog(shell, owner);
    if (!dlg)
        return nullptr;
    // Set before show(), because changing the flags of a visible window hides it.
    dlg->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    dlg->setSizeGripEnabled(true);
    dlg->CBBottom->hide();
    dlg->show();
    // Without release() the unique_ptr would delete the window just shown.
    return dlg.release();
}
