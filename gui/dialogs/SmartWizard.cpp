/*
 * Moves a form through its enabled pages by four actions. A button triggers its action, and the
 * action runs a Go or Do method, which calls isReady to refresh the page flags and limits and then
 * asks validate. Back and Next end in GoToPage, which switches the page, reports it and calls
 * UpdateButtons; that sets the actions' state, and the buttons follow through the changed signal.
 * The page container has to be set before pages are disabled, since setting it drops the flags.
 */
#include "dialogs/SmartWizard.h"

#include "services/ScreenCursor.h"

#include <QAction>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

// The actions are children of the wizard and are freed with it. They work without buttons, which
// may be bound later or not at all.
TSmartWizard::TSmartWizard(QObject *parent)
    : QObject(parent), ActionPrev(new QAction(QStringLiteral("<  &Wróć"), this)),
      ActionNext(new QAction(QStringLiteral("&Następny  >"), this)),
      ActionFinish(new QAction(QStringLiteral("&Zakończ"), this)),
      ActionCancel(new QAction(QStringLiteral("&Anuluj"), this))
{
    connect(ActionPrev, &QAction::triggered, this, &TSmartWizard::GoPrior);
    connect(ActionNext, &QAction::triggered, this, &TSmartWizard::GoNext);
    connect(ActionFinish, &QAction::triggered, this, &TSmartWizard::DoFinish);
    connect(ActionCancel, &QAction::triggered, this, &TSmartWizard::DoCancel);
}

TSmartWizard::~TSmartWizard() = default;

void TSmartWizard::SetAllPages(QStackedWidget *pages)
{
    m_allPages = pages;
    // The next isReady makes new flags with every page enabled, so earlier SetPageEnabled calls
    // are forgotten.
    m_enabled.clear();
}

void TSmartWizard::SetPageControl(QTabWidget *pages)
{
    m_pageControl = pages;
    m_enabled.clear();
}

void TSmartWizard::bind(QPointer<QPushButton> &slot, QPushButton *button, QAction *action)
{
    // A replaced button must no longer trigger the action.
    if (slot)
        disconnect(slot, nullptr, action, nullptr);
    slot = button;
    if (!button)
        return;
    // The text is copied once, here; a later change of the action's text does not reach the
    // button.
    button->setText(action->text());
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // The button shows what its action allows.
    const auto follow = [b = QPointer<QPushButton>(button), action] {
        if (!b)
            return;
        b->setEnabled(action->isEnabled());
        b->setVisible(action->isVisible());
    };
    // The button is the context object, so the connection ends when the button is freed.
    connect(action, &QAction::changed, button, follow);
    // The signal comes only at the next change, so the present state is copied now.
    follow();
    applyDefaults();
}

void TSmartWizard::SetNextButton(QPushButton *button) { bind(m_next, button, ActionNext); }
void TSmartWizard::SetPrevButton(QPushButton *button) { bind(m_prev, button, ActionPrev); }
void TSmartWizard::SetFinishButton(QPushButton *button) { bind(m_finish, button, ActionFinish); }
void TSmartWizard::SetCancelButton(QPushButton *button) { bind(m_cancel, button, ActionCancel); }

void TSmartWizard::SetAutoDefault(bool on)
{
    m_autoDefault = on;
    applyDefaults();
}

// Runs after each bind and each SetAutoDefault, so buttons may be set in any order. Switching the
// option off leaves the buttons as they are.
void TSmartWizard::applyDefaults()
{
    if (!m_autoDefault)
        return;
    for (QPushButton *b : {m_next.data(), m_finish.data()})
        if (b)
            b->setAutoDefault(true);
    for (QPushButton *b : {m_prev.data(), m_cancel.data()})
        if (b) {
            b->setAutoDefault(false);
            b->setDefault(false);
        }
}

void TSmartWizard::SetToggleVisible(bool on)
{
    m_toggleVisible = on;
    UpdateButtons();
}

void TSmartWizard::SetAlwaysShowFinished(bool on)
{
    m_alwaysShowFinished = on;
    UpdateButtons();
}

int TSmartWizard::PageCount() const
{
    if (m_allPages)
        return m_allPages->count();
    return m_pageControl ? m_pageControl->count() : 0;
}

int TSmartWizard::CurrentPage() const
{
    if (m_allPages)
        return m_allPages->currentIndex();
    return m_pageControl ? m_pageControl->currentIndex() : -1;
}

void TSmartWizard::SetCurrentPage(int index)
{
    if (m_allPages)
        m_allPages->setCurrentIndex(index);
    else if (m_pageControl)
        m_pageControl->setCurrentIndex(index);
}

// False for every page until isReady has made the flags.
bool TSmartWizard::IsPageEnabled(int index) const { return index >= 0 && index < m_enabled.size() && m_enabled[index]; }

void TSmartWizard::SetPageEnabled(int index, bool enabled)
{
    // Called for its side effect of making the flags. Without a container they stay empty, and the
    // range check below ends the call.
    if (m_enabled.isEmpty())
        isReady();
    if (index < 0 || index >= m_enabled.size())
        return;
    m_enabled[index] = enabled;
    UpdateButtons();
}

bool TSmartWizard::isReady()
{
    if (!m_allPages && !m_pageControl)
        return false;
    // The flags are made once, one per page then present; later pages count
    // as disabled.
    if (m_enabled.isEmpty())
        for (int i = 0; i < PageCount(); ++i)
            m_enabled << true;
    const int flags = int(m_enabled.size());
    // One past the end stands for "no enabled page", as -1 does for m_first. Flags false, true,
    // true, false give first 1 and last 2; four disabled pages give last 4 and first -1, so the
    // answer is false.
    m_last = flags;
    for (int i = flags - 1; i >= 0; --i)
        if (m_enabled[i]) {
            m_last = i;
            break;
        }
    m_first = -1;
    for (int i = 0; i < flags; ++i)
        if (m_enabled[i]) {
            m_first = i;
            break;
        }
    return m_last < flags && m_first >= 0 && m_last >= m_first;
}

// The handler gets newPage by reference and may put another target there; without a handler every
// move is accepted.
bool TSmartWizard::validate(int &newPage, TMoveKind kind)
{
    bool accept = true;
    if (OnValidation)
        OnValidation(CurrentPage(), newPage, kind, accept);
    return accept;
}

void TSmartWizard::GoNext()
{
    if (!isReady())
        return;
    int target = CurrentPage();
    // Skips disabled pages: from page 0 with page 1 disabled the target is 2. With no enabled page
    // ahead the target stays the current page, and validation and events still run for it.
    for (int i = CurrentPage() + 1; i < m_enabled.size(); ++i)
        if (m_enabled[i]) {
            target = i;
            break;
        }
    if (!validate(target, mkNext))
        return;
    // The page has not changed yet, so CurrentPage still gives the one being left.
    if (OnNextClick)
        OnNextClick(target);
    GoToPage(target);
}

void TSmartWizard::GoPrior()
{
    if (!isReady())
        return;
    int target = CurrentPage();
    // The current page may lie beyond the flags when pages were added later: with 3 flags and
    // current page 5 the search starts at 2.
    for (int i = std::min(CurrentPage(), int(m_enabled.size())) - 1; i >= 0; --i)
        if (m_enabled[i]) {
            target = i;
            break;
        }
    if (!validate(target, mkBack))
        return;
    // With no current page the target would be -1; the first page is taken instead.
    target = std::max(target, 0);
    if (OnPrevClick)
        OnPrevClick(target);
    GoToPage(target);
}

void TSmartWizard::DoFinish()
{
    if (!isReady())
        return;
    // Finish and Cancel turn no page, so a target changed by the validation handler has no effect.
    int target = CurrentPage();
    if (!validate(target, mkFinish) || !OnFinishClick)
        return;
    const TScreenCursorPush hourglass(crkHourGlass);
    OnFinishClick();
}

void TSmartWizard::DoCancel()
{
    if (!isReady())
        return;
    int target = CurrentPage();
    if (validate(target, mkCancel) && OnCancelClick)
        OnCancelClick();
}

void TSmartWizard::GoToPage(int index)
{
    if (!isReady())
        return;
    SetCurrentPage(index);
    // The handler runs before UpdateButtons, so the buttons reflect any page or flag it changes.
    if (OnPageChanged)
        OnPageChanged(index);
    UpdateButtons();
}

void TSmartWizard::Start()
{
    if (!isReady())
        return;
    // The first page is shown without validation or a click event. Started is still false while
    // OnPageChanged runs for it.
    GoToPage(m_first);
    m_started = true;
}

// Sets both properties each time, so switching ToggleVisible brings back an action that was hidden
// or disabled the other way.
void TSmartWizard::setAvailable(QAction *action, bool on)
{
    if (m_toggleVisible) {
        action->setEnabled(true);
        action->setVisible(on);
    } else {
        action->setVisible(true);
        action->setEnabled(on);
    }
}

void TSmartWizard::UpdateButtons()
{
    if (!isReady() || CurrentPage() < 0)
        return;
    // isReady above has just refreshed m_first and m_last. With flags true, true, false the last
    // page is 1: there Finish is offered and Next is not.
    const int page = CurrentPage();
    setAvailable(ActionCancel, true);
    setAvailable(ActionFinish, page == m_last || m_alwaysShowFinished);
    setAvailable(ActionNext, page != m_last);
    setAvailable(ActionPrev, page != m_first);
    // Enter thus means Next up to the last enabled page and Finish on it.
    if (m_finish)
        m_finish->setDefault(page == m_last);
    if (m_next)
        m_next->setDefault(page != m_last);
}
