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
// when it closes.
//
// Pages of editable values: a descendant gives its values (SetEditVariants),
// builds one page per page item (BuildValuePages; each page holds a value
// frame, TFRGetValue, of that page's values) and, before it applies them,
// takes what the user entered back into CurrentValues (StoreValues).
// Leaving a value page stores its values already.

#include "ui/Form.h"

#include <memory>

class QLabel;
class QListWidget;
class QStackedWidget;
class TButton;
class TEditVariants;
class TFRGetValue;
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

    // The values (copied) and their page items.
    void SetEditVariants(const TEditVariants *values);
    TEditVariants *CurrentValues() const { return m_currentValues.get(); }
    TEditVariants *PageItems() const { return m_pageItems.get(); }
    // One page per page item of CurrentValues, each with a value frame
    // "FRGetValue<i>" of its values; nothing without values or page items.
    void BuildValuePages();
    // Every value frame's entries into CurrentValues.
    void StoreValues();
    // The value frames made by BuildValuePages (owned by their pages).
    const QList<TFRGetValue *> &ValueFrames() const { return m_valueFrames; }

protected:
    // Prepares the pages before the wizard shows; false stops it. True here.
    virtual bool InitWizard() { return true; }
    // Applies the finished wizard; its answer is Execute's. True here.
    virtual bool FinishWizard() { return true; }
    // The wizard ended without success. Nothing here.
    virtual void CancelWizard() {}
    // "&Następny >" was pressed on the page (its index): false keeps the
    // wizard on it (the override has told the user why). True here.
    virtual bool NextButtonClick(int index)
    {
        Q_UNUSED(index)
        return true;
    }
    // A page became the current one (also the first). Override: to focus
    // the page's first control. Nothing here.
    virtual void ActivatePage() {}
    // A page of its own for the page item (index, name), and the height of
    // its value frame (0: as it needs); the frame goes to the bottom of a
    // page given here. None here: the wizard makes a page that the frame fills.
    virtual QWidget *GetVariantPage(int index, const QString &pageName, int &height)
    {
        Q_UNUSED(index) Q_UNUSED(pageName) Q_UNUSED(height)
        return nullptr;
    }
    // A value page is left: its frames' entries go into CurrentValues.
    virtual void VariantPageExit();
    // A value page became the current one. Nothing here.
    virtual void VariantPageEnter() {}
    void showEvent(QShowEvent *event) override;

private:
    void updateButtons();
    void updateRouteMap();
    void storeFrame(TFRGetValue *frame);

    QListWidget *m_routeMap;
    QLabel *m_title;
    QStackedWidget *m_pages;
    QList<bool> m_enabled;
    QList<int> m_buttons;
    std::unique_ptr<TEditVariants> m_currentValues;
    std::unique_ptr<TEditVariants> m_pageItems;
    QList<TFRGetValue *> m_valueFrames;
    QList<QWidget *> m_valuePages;
};
