#pragma once
// TEWizardPersist: the base of the program's wizards, a modal dialog of
// pages shown one at a time with a route map of the enabled pages at its
// left and a button bar: "Na &Początek", "Na &Koniec", "< &Wróć",
// "&Następny >", "&Zakończ" (accepts), "Anuluj", "&Pomoc". Each page has its
// own set of shown buttons (SetupPageButtons gives the usual sets); a page
// that is not enabled is skipped by the moves and the route map.
//
// Run protocol (Execute): InitWizard prepares the pages (false: the wizard
// does not show), the modal loop runs, FinishWizard applies an accepted run
// (its answer is Execute's), CancelWizard is called for every run that did
// not succeed. Descendants add their pages with AddPage and override the
// hooks; ActivatePage runs whenever a page becomes the current one.
//
// The wizard's settings (the object texts of its components, such as the
// check boxes and edits its pages hold) are kept in the user's profile
// between runs: restored on every show under the wizard's class name, saved
// when it closes. The pages of editable values are not part of this base.

#include "ui/Form.h"

class QLabel;
class QListWidget;
class QStackedWidget;
class TButton;
class TStoredContainer;

class TEWizardPersist : public TDialogForm {
    Q_OBJECT
public:
    enum TWizardButton : int {
        wbStart = 0x01, wbLast = 0x02, wbBack = 0x04, wbNext = 0x08, wbFinish = 0x10, wbCancel = 0x20, wbHelp = 0x40
    };

    explicit TEWizardPersist(QWidget *owner = nullptr);
    ~TEWizardPersist() override;

    // InitWizard, the modal loop, FinishWizard or CancelWizard; true when
    // the run was finished and applied.
    virtual bool Execute();

    // A page (owned by the wizard from now on) with its title; its index.
    int AddPage(QWidget *page, const QString &title);
    int PageCount() const;
    QWidget *Page(int index) const;
    int CurrentPage() const;
    void SetCurrentPage(int index);
    bool IsPageEnabled(int index) const;
    void SetPageEnabled(int index, bool enabled);
    // The shown buttons of a page (TWizardButton flags).
    void SetPageButtons(int index, int buttons);
    int PageButtons(int index) const;
    // Inner pages Back, Next, Cancel; the first Next, Cancel; the last
    // Back, Finish, Cancel (Finish, Cancel when it is also the first). With
    // allPages every page counts, else only the enabled ones.
    void SetupPageButtons(bool allPages);
    void SetRouteMapVisible(bool visible);
    bool RouteMapVisible() const;

    // Page moves over the enabled pages; false when there is no such page.
    bool GoNext();
    bool GoPrior();
    void GoFirst();
    void GoLast();

    TButton *ButtonStart, *ButtonLast, *ButtonBack, *ButtonNext, *ButtonFinish, *ButtonCancel, *ButtonHelp;
    // The profile entry of the wizard's settings (kind 2023, its class
    // name as identifier); owned by Components().
    TStoredContainer *StoredContainer;
    static constexpr int StoredType = 2023;

    // Reads the settings from the profile into the components named in
    // them; writes the components' settings back. Nothing without a
    // profile store.
    void RestoreSettings();
    void SaveSettings();
    void done(int result) override;

protected:
    // Prepares the pages before the wizard shows; false stops it. True here.
    virtual bool InitWizard() { return true; }
    // Applies the finished wizard; its answer is Execute's. True here.
    virtual bool FinishWizard() { return true; }
    // The wizard ended without success. Nothing here.
    virtual void CancelWizard() {}
    // A page became the current one (also the first). Override: to focus
    // the page's first control. Nothing here.
    virtual void ActivatePage() {}
    void showEvent(QShowEvent *event) override;

private:
    void updateButtons();
    void updateRouteMap();

    QListWidget *m_routeMap;
    QLabel *m_title;
    QStackedWidget *m_pages;
    QList<bool> m_enabled;
    QList<int> m_buttons;
};
