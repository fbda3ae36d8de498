#pragma once
// TSmartWizard: the page flow of a form that shows its pages in a stacked
// widget (AllPages, first) or a tab widget (PageControl): four actions,
// Back, Next, Finish and Cancel ("<  &Wróć", "&Następny  >", "&Zakończ",
// "&Anuluj"), move over the enabled pages. Every move is first put to
// OnValidation, which may refuse it or choose another target page; then the
// click event runs and the page changes. The actions that cannot be used on
// a page are disabled (hidden with ToggleVisible); Finish is offered on the
// last enabled page, or on every page with AlwaysShowFinished. The form
// calls Start when it shows.
//
// With no pages, or no enabled page, nothing moves.

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QPushButton;
class QStackedWidget;
class QTabWidget;

class TSmartWizard : public QObject {
    Q_OBJECT
public:
    // The move OnValidation is asked about.
    enum TMoveKind { mkBack = 0, mkNext = 1, mkFinish = 2, mkCancel = 3 };

    explicit TSmartWizard(QObject *parent = nullptr);
    ~TSmartWizard() override;

    // The pages (not owned; forgotten when freed). A stacked widget wins.
    void SetAllPages(QStackedWidget *pages);
    void SetPageControl(QTabWidget *pages);
    // The buttons run the actions (not owned). With AutoDefault, Next and
    // Finish are default buttons and Back and Cancel are not.
    void SetNextButton(QPushButton *button);
    void SetPrevButton(QPushButton *button);
    void SetFinishButton(QPushButton *button);
    void SetCancelButton(QPushButton *button);
    bool AutoDefault() const { return m_autoDefault; }
    void SetAutoDefault(bool on);
    bool ToggleVisible() const { return m_toggleVisible; }
    void SetToggleVisible(bool on);
    bool AlwaysShowFinished() const { return m_alwaysShowFinished; }
    void SetAlwaysShowFinished(bool on);

    // Owned.
    QAction *ActionPrev, *ActionNext, *ActionFinish, *ActionCancel;

    void Start();
    void GoNext();
    void GoPrior();
    void DoFinish();
    void DoCancel();
    void GoToPage(int index);
    void UpdateButtons();
    bool IsPageEnabled(int index) const;
    // Ignored out of range.
    void SetPageEnabled(int index, bool enabled);
    int PageCount() const;
    int CurrentPage() const;
    void SetCurrentPage(int index);
    bool Started() const { return m_started; }

    // (page index, new page index (may be changed), kind, accept (true at start)).
    std::function<void(int pageIndex, int &newPageIndex, TMoveKind kind, bool &accept)> OnValidation;
    std::function<void(int newPage)> OnNextClick, OnPrevClick, OnPageChanged;
    std::function<void()> OnFinishClick, OnCancelClick;

private:
    bool isReady();
    bool validate(int &newPage, TMoveKind kind);
    void bind(QPointer<QPushButton> &slot, QPushButton *button, QAction *action);
    void applyDefaults();
    void setAvailable(QAction *action, bool on);

    QPointer<QStackedWidget> m_allPages;
    QPointer<QTabWidget> m_pageControl;
    QPointer<QPushButton> m_next, m_prev, m_finish, m_cancel;
    QList<bool> m_enabled;
    int m_first = -1, m_last = -1;
    bool m_autoDefault = true;
    bool m_toggleVisible = false;
    bool m_alwaysShowFinished = false;
    bool m_started = false;
};
