/*
 * Carries the shared behaviour of persistent forms: caption and icons, the command table, the show
 * and activation hooks, and the agent of the navigation tree. Form and agent call each other: the
 * agent passes ids to the form through ITVMenuHost, and the form reads the current id back from
 * the agent. A show runs ShowStarting, the widget's own show, then ShowFinished, so the agent
 * exists before BeforeShow. Commands arrive through UpdatePresentAction or ExecutePresent and
 * reach the Execute hooks only when both table bits allow it.
 */
#include "bases/Window_DB.h"

#include "bases/AppCenter.h"
#include "services/AppServices.h"

#include <QAction>
#include <QEvent>

namespace {
constexpr QChar EnterKey(13);
const QString RefreshCommand = QStringLiteral("REFRESH");
const QString CaptionSeparator = QStringLiteral(" - ");
}   // namespace

// --- TTVAppAgentPersistent

TTVAppAgentPersistent::TTVAppAgentPersistent(ITVMenuHost *Host, TComponent *Owner) : TComponent(Owner), m_host(Host) {}

void TTVAppAgentPersistent::ShowStep()
{
    // The result is not used: the host is notified below even when it refuses the id.
    if (ExecuteOnShow)
        Navigate(GetSelectedId(), false);
    NotifyHost(true);
}

void TTVAppAgentPersistent::TreeExit()
{
    if (ICoresCatalogue *catalogue = CoresCatalogue().get())
        catalogue->NotifySysIdChanged();
}

void TTVAppAgentPersistent::TreeKeyPress(QChar Key)
{
    if (Key == EnterKey)
        Navigate(GetSelectedId(), true);
}

bool TTVAppAgentPersistent::Navigate(const QString &Id, bool Execute)
{
    return m_host && m_host->AcceptTVMenuId(Id, Execute);
}

void TTVAppAgentPersistent::NotifyHost(bool Flag)
{
    if (m_host)
        m_host->TVMenuChanged(Flag);
}

void TTVAppAgentPersistent::SetCurrentId(const QString &Id, bool Force)
{
    if (Id != m_currentId) {
        // Stored before the notification, because the host reads the id back through CurrentId.
        // With Force false the host is still called, but TPersistFormBase ignores a false flag, so
        // TVMenuPositionChanged does not run.
        m_currentId = Id;
        NotifyHost(Force);
    } else if (Force) {
        NotifyHost(Force);
    }
}

// --- TPersistFormBase

TPersistFormBase::TPersistFormBase() = default;

TPersistFormBase::~TPersistFormBase() = default;

void TPersistFormBase::SetSysId(int Id)
{
    if (Id == m_sysId || Id < 0)
        return;
    m_sysId = Id;
    UpdateCaption();
}

void TPersistFormBase::SetTitle(const QString &Text)
{
    if (Text == m_title)
        return;
    m_title = Text;
    UpdateCaption();
}

void TPersistFormBase::UpdateCaption()
{
    const TAppItems *items = CurrentAppItems();
    const TAppNode *node = items && m_sysId >= 0 ? items->FindBySysId(m_sysId) : nullptr;
    // Without a node the window keeps its caption and icons; a title set this early is stored and
    // appears once SetSysId finds a node.
    if (!node)
        return;
    QWidget *window = FormWidget();
    const QIcon small = node->Icon16();
    window->setWindowIcon(small);
    m_largeIcon = node->Icon32();
    if (m_largeIcon.isNull())
        m_largeIcon = small;
    const QString caption = node->Caption();
    const QString title = GetTitle();
    // "Invoices" and "May" give "Invoices - May"; with either one empty the other stands alone.
    window->setWindowTitle(caption.isEmpty() || title.isEmpty() ? caption + title : caption + CaptionSeparator + title);
    CaptionUpdated();
}

void TPersistFormBase::SetPresentEnabled(TGUIPresentType Type, bool Enabled)
{
    m_enabled.set(size_t(Type), Enabled);
    // Enabling and then disabling a type leaves it supported, so its action stays visible but
    // greyed.
    if (Enabled)
        m_supported.set(size_t(Type));
}

void TPersistFormBase::SetPresentSupported(TGUIPresentType Type, bool Supported)
{
    m_supported.set(size_t(Type), Supported);
}

void TPersistFormBase::UpdatePresentAction(QAction *Action, QObject *Sender, TGUIPresentType Type, bool Execute)
{
    // Running needs no action, so Action may be null here; only the state update below uses it.
    if (Execute) {
        ExecutePresent(Sender, Type);
        return;
    }
    if (!Action)
        return;
    Action->setEnabled(GetPresentEnabled(Type));
    Action->setVisible(IsPresentSupported(Type));
}

void TPersistFormBase::ExecutePresent(QObject *, TGUIPresentType Type)
{
    // Asks the virtual getters rather than the bits, so a descendant's override also decides
    // whether the command runs.
    if (!IsPresentSupported(Type) || !GetPresentEnabled(Type))
        return;
    switch (Type) {
    case vprNew: ExecuteNew(); break;
    case vptEdit: ExecuteEdit(); break;
    case vptDelete: ExecuteDelete(); break;
    case vptPrint: ExecutePrint(); break;
    case vptPreview: ExecutePreview(); break;
    default: break;
    }
}

void TPersistFormBase::ProcessCommand(const QString &Command)
{
    if (Command.compare(RefreshCommand, Qt::CaseInsensitive) == 0)
        RefreshData();
}

int TPersistFormControl::GetHeight() const { return FormWidget()->height(); }
int TPersistFormControl::GetLeft() const { return FormWidget()->x(); }
int TPersistFormControl::GetTop() const { return FormWidget()->y(); }
int TPersistFormControl::GetWidth() const { return FormWidget()->width(); }

void TPersistFormControl::SetHeight(int Value)
{
    QWidget *w = FormWidget();
    w->resize(w->width(), Value);
}

void TPersistFormControl::SetLeft(int Value)
{
    // x() and move() both count a top-level window's frame, so the coordinate left alone does not
    // drift; width and height exclude the frame.
    QWidget *w = FormWidget();
    w->move(Value, w->y());
}

void TPersistFormControl::SetTop(int Value)
{
    QWidget *w = FormWidget();
    w->move(w->x(), Value);
}

void TPersistFormControl::SetWidth(int Value)
{
    QWidget *w = FormWidget();
    w->resize(Value, w->height());
}

void TPersistFormControl::DoActivate()
{
    if (!m_firstActivated)
        FirstActivate();
}

std::unique_ptr<TTVAppAgentPersistent> TPersistFormBase::CreateTVAppAgent()
{
    return std::make_unique<TTVAppAgentPersistent>(this);
}

TTVAppAgentPersistent *TPersistFormBase::TVAppAgent()
{
    if (!m_agent) {
        // Made on first use and not in the constructor, where a descendant's CreateTVAppAgent
        // would not be reached. The member is set before AfterCreate, so that hook can call
        // TVAppAgent without making a second agent.
        m_agent = CreateTVAppAgent();
        AfterCreate();
    }
    return m_agent.get();
}

// The base agent's selected id is empty, so its Navigate calls for the selection are refused here.
bool TPersistFormBase::AcceptTVMenuId(const QString &Id, bool) { return !Id.isEmpty(); }

void TPersistFormBase::TVMenuChanged(bool Flag)
{
    // Tests the member instead of calling TVAppAgent, so a notification does not create the agent.
    if (Flag && m_agent)
        TVMenuPositionChanged(m_agent->CurrentId());
}

void TPersistFormBase::ShowStarting()
{
    TVAppAgent();
    BeforeShow();
}

void TPersistFormBase::ShowFinished()
{
    TVAppAgent()->ShowStep();
    AfterShow();
}

// --- TPersistForm

TPersistForm::TPersistForm(QWidget *owner, Qt::WindowFlags flags) : TForm(owner, flags) {}

TPersistForm::~TPersistForm() = default;

void TPersistForm::showEvent(QShowEvent *event)
{
    // Runs at every show event, also when a minimized window is restored, so the show hooks must
    // bear repetition.
    ShowStarting();
    TForm::showEvent(event);
    ShowFinished();
}

bool TPersistForm::event(QEvent *event)
{
    const bool result = TForm::event(event);
    // Qt sends WindowActivate to the child widgets of a window too; isWindow keeps a merged form
    // from taking its host's activation for its own.
    if (event->type() == QEvent::WindowActivate && isWindow())
        DoActivate();
    return result;
}

TPersistFormBase *PersistFormOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *form = dynamic_cast<TPersistFormBase *>(w))
            return form;
    return nullptr;
}
