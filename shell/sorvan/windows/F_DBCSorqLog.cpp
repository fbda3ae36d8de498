#include "sorvan/windows/F_DBCSorqLog.h"

#include <QScopeGuard>

#include "sorvan/C_SorqLog.h"
#include "sorvan/D_SorqLog.h"

#include "bases/AppCenter.h"
#include "grids/F_GridList.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "filters/FilterItem.h"
#include "services/DbGuiSupport.h"
#include "services/FiltersEditor.h"

#include <QCursor>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {
// The place of the browser among the program's places.
constexpr int LogBrowserSysId = 60001;
// The changes' columns as the details window labels them.
const struct {
    const char *Name, *Label;
    int Width;   // characters
} ChangeColumns[] = {{"fld_name", "Nazwa pola w bazie danych", 20},
                     {"fld_DisplayLabel", "Pole", 14},
                     {"old", "Dotych. wartość.", 30},
                     {"new", "Nowa wartość", 30}};
}   // namespace

TFDBCSorqLog::TFDBCSorqLog(TDSorqLog *Module, QWidget *owner)
    : TFDBChild(owner), m_module(Module ? Module : DSorqLog())
{
    setObjectName(QStringLiteral("FDBCSorqLog"));
    ActionShowChanges = new QAction(QStringLiteral("Pokaż szczegóły"), this);
    addAction(ActionShowChanges);
    connect(ActionShowChanges, &QAction::triggered, this, &TFDBCSorqLog::ShowDetails);
    PopupMenuChanges = new QMenu(this);
    PopupMenuChanges->addAction(ActionShowChanges);
    btnShowLogChanges = new QToolButton(this);
    btnShowLogChanges->setObjectName(QStringLiteral("btnShowLogChanges"));
    btnShowLogChanges->setText(QStringLiteral("Pokaż szczegóły"));
    btnShowLogChanges->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnShowLogChanges->setEnabled(false);
    connect(btnShowLogChanges, &QToolButton::clicked, this,
            [this] { PopupMenuChanges->popup(QCursor::pos() - QPoint(32, 8)); });
    // First on the tool bar, where it always has room.
    QAction *first = ToolBarShow->actions().value(0);
    ToolBarShow->insertWidget(first, btnShowLogChanges);
    ToolBarShow->insertSeparator(first);
    FGL->PopupMenuGrid->addAction(ActionShowChanges);
    DS->OnDataChange = [this](TDataSource *, TField *) { dataChanged(); };
    if (m_module)
        SetShell(m_module->ShellLog);
}

TFDBCSorqLog::~TFDBCSorqLog() { DS->OnDataChange = nullptr; }

void TFDBCSorqLog::dataChanged()
{
    TDataSet *ds = DS->DataSet();
    TField *action = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(QStringLiteral("czynnosc")) : nullptr;
    const bool details = action && TShellLog::HasChangeDetails(action->AsInteger());
    btnShowLogChanges->setEnabled(details);
    ActionShowChanges->setEnabled(details);
    // Another entry: the changes read for the last one are gone.
    if (m_module)
        m_module->cdsXMLInfo->Close();
}

void TFDBCSorqLog::Activated()
{
    TFDBChild::Activated();
    auto *shell = qobject_cast<TShellLog *>(Shell());
    if (!shell)
        return;
    const bool wholeLog = VarToStr(shell->GetKey()).isEmpty();
    if (m_module) {
        m_module->OpenLookups();
        // A record's history is shown whole: the days filter serves the log.
        if (!wholeLog)
            m_module->DateFilter()->SetActive(false);
    }
    SetShell(nullptr);
    SetShell(shell);
    DS->SetDataSet(shell->GetDataSet());
    // The whole log offers its filters first (where a filters editor is
    // installed; else it opens on them as they are); a record's entries open
    // at once.
    shell->RefreshCycle(wholeLog && GlobalFiltersEditor());
    if (shell->GetKind() != 0)
        if (TAppItems *nodes = CurrentAppItems())
            if (TAppNode *node = nodes->FindBySysId(shell->GetKind()))
                SetTitle(QStringLiteral("\"%1\"").arg(node->Caption()));
    dataChanged();
}

void TFDBCSorqLog::showEvent(QShowEvent *event)
{
    TFDBChild::showEvent(event);
    dataChanged();
}

void TFDBCSorqLog::ReadDetails()
{
    m_logPo.reset();
    TDataSet *ds = DS->DataSet();
    IConnectSupport *work = ConnectSupport();
    if (!work || !ds || !ds->Active() || ds->IsEmpty())
        return;
    const int idn = ds->FieldByName(QStringLiteral("idn"))->AsInteger();
    m_logPo = work->OpenQueryOwned(QStringLiteral("CALL _logpo_tools('select', '%1', '', ''); ").arg(idn));
    for (const auto &c : ChangeColumns)
        if (TField *f = m_logPo->FindField(QString::fromLatin1(c.Name))) {
            f->SetDisplayLabel(QString::fromUtf8(c.Label));
            f->SetDisplayWidth(c.Width);
        }
    for (const char *hidden : {"idn", "idnng"})
        if (TField *f = m_logPo->FindField(QString::fromLatin1(hidden)))
            f->SetVisible(false);
    m_logPo->First();
}

void TFDBCSorqLog::ShowDetails()
{
    TDataSet *ds = DS->DataSet();
    TField *action = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(QStringLiteral("czynnosc")) : nullptr;
    if (!action || !TShellLog::HasChangeDetails(action->AsInteger()))
        return;
    ReadDetails();
    if (IDbGuiSupport *support = DbGuiSupport(); support && m_logPo)
        support->ChoiceFromDataSet(QStringLiteral("Szczegóły zmiany"), m_logPo.get(), DetailsWidth, DetailsHeight);
}

int ShowActivityLog(int Kind, const Variant &Key)
{
    TDSorqLog *module = DSorqLog();
    if (!module)
        return 0;
    module->ShellLog->SetKind(Kind);
    module->ShellLog->SetKey(Key);
    if (VarToStr(Key).isEmpty())
        module->SetDefaultDateFilter(QDate::currentDate());
    // A record's log leaves the shell on the whole log again once it closes.
    const auto reset = qScopeGuard([module] {
        module->ShellLog->SetKind(0);
        module->ShellLog->SetKey(Variant(QString()));
    });
    return ShowLogBrowseWindowModal(LogBrowserSysId, nullptr, [module] { return new TFDBCSorqLog(module); },
                                    TFDBChild::bmClose, false, 0, module->ShellLog, QStringLiteral("Dziennik zdarzeń"));
}
