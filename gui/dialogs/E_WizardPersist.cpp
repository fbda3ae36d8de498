/*
 * Runs a multi-page wizard whose settings are restored when it shows and saved when it ends. Pages
 * live in a stack, while m_enabled and m_buttons hold the state and button mask of each page under
 * the same index. The navigation buttons and the route map move through SetCurrentPage, which
 * stores a value page being left and refreshes title, buttons and map. Value pages are generated
 * from a set of variants, edited in frames and copied back into m_currentValues. Call
 * SetEditVariants before BuildValuePages, as an empty set builds no pages.
 */
#include "dialogs/E_WizardPersist.h"

#include "dialogs/FRGetValue.h"
#include "filters/EditVariants.h"
#include "ui/AlignLayout.h"

#include "stored/JProfile.h"
#include "stored/StoredContainer.h"
#include "ui/Button.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

TEWizardPersist::TEWizardPersist(QWidget *owner)
    : TDialogForm(owner), m_routeMap(new QListWidget(this)), m_title(new QLabel(this)),
      m_pages(new QStackedWidget(this)), m_currentValues(std::make_unique<TEditVariants>()),
      m_pageItems(std::make_unique<TEditVariants>())
{
    setObjectName(QStringLiteral("EWizardPersist"));
    SetCaption(QStringLiteral("..."));
    SetPosition(poScreenCenter);
    ButtonStart = new TButton(QStringLiteral("Na &Początek"), mrNone, this);
    ButtonLast = new TButton(QStringLiteral("Na &Koniec"), mrNone, this);
    ButtonBack = new TButton(QStringLiteral("< &Wróć"), mrNone, this);
    ButtonNext = new TButton(QStringLiteral("&Następny >"), mrNone, this);
    ButtonFinish = new TButton(QStringLiteral("&Zakończ"), mrNone, this);
    ButtonCancel = new TButton(QStringLiteral("Anuluj"), mrCancel, this);
    ButtonHelp = new TButton(QStringLiteral("&Pomoc"), mrNone, this);
    ButtonCancel->SetCancel(true);
    ButtonStart->setMinimumWidth(85);
    ButtonLast->setMinimumWidth(85);
    for (TButton *b : {ButtonBack, ButtonNext, ButtonFinish, ButtonCancel, ButtonHelp})
        b->setMinimumWidth(75);

    m_routeMap->setFocusPolicy(Qt::NoFocus);
    m_routeMap->setMaximumWidth(180);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);

    auto *body = new QHBoxLayout;
    body->addWidget(m_routeMap);
    auto *right = new QVBoxLayout;
    right->addWidget(m_title);
    right->addWidget(m_pages, 1);
    body->addLayout(right, 1);
    auto *bar = new QHBoxLayout;
    bar->addWidget(ButtonHelp);
    bar->addStretch(1);
    for (TButton *b : {ButtonStart, ButtonLast, ButtonBack, ButtonNext, ButtonFinish, ButtonCancel})
        bar->addWidget(b);
    auto *column = new QVBoxLayout(this);
    column->addLayout(body, 1);
    column->addLayout(bar);
    ButtonHelp->hide();
    ButtonStart->hide();
    ButtonLast->hide();

    StoredContainer = new TStoredContainer(Components());
    StoredContainer->setObjectName(QStringLiteral("StoredContainer1"));

    connect(ButtonNext, &QPushButton::clicked, this, [this] {
        // Next asks NextButtonClick first, and a false answer keeps the page; Back, the first/last
        // buttons and the route map move without asking.
        if (NextButtonClick(CurrentPage()))
            GoNext();
    });
    connect(ButtonBack, &QPushButton::clicked, this, [this] { GoPrior(); });
    connect(ButtonStart, &QPushButton::clicked, this, [this] { GoFirst(); });
    connect(ButtonLast, &QPushButton::clicked, this, [this] { GoLast(); });
    connect(ButtonFinish, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(m_routeMap, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // The row is not the page index, because disabled pages have no row: with page 1 of 0 to 2
        // disabled, the second row carries 2. The index is read before SetCurrentPage rebuilds the
        // list and deletes the item.
        SetCurrentPage(item->data(Qt::UserRole).toInt());
    });
}

TEWizardPersist::~TEWizardPersist() = default;

// The stored identity is the class name of the actual descendant, which metaObject() would not yet
// give in this class's constructor. It must be set before RestoreSettings, which looks up the
// stored settings with the container.
void TEWizardPersist::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    StoredContainer->SetStored_IdStored(QString::fromLatin1(metaObject()->className()));
    StoredContainer->SetStored_Type(StoredType);
    RestoreSettings();
    ActivatePage();
}

void TEWizardPersist::done(int result)
{
    SaveSettings();
    TDialogForm::done(result);
}

// The last used profile is loaded into the container first, then handed out to the components by
// name. Unnamed components are skipped, as they have no key, and the container, itself one of the
// components, is left out.
void TEWizardPersist::RestoreSettings()
{
    IProfile *store = Profiles();
    if (!store)
        return;
    store->LoadLastUsed(StoredContainer);
    TComponent *owner = Components();
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (TComponent *c = owner->Components(i); c != StoredContainer && !c->Name().isEmpty())
            StoredContainer->LoadObject(c->Name(), c);
}

// Mirrors RestoreSettings: the same components are collected by name before the profile is saved.
// A renamed component will therefore not find its earlier settings.
void TEWizardPersist::SaveSettings()
{
    IProfile *store = Profiles();
    if (!store)
        return;
    TComponent *owner = Components();
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (TComponent *c = owner->Components(i); c != StoredContainer && !c->Name().isEmpty())
            StoredContainer->AddOrReplaceObject(c);
    store->SaveProfile(StoredContainer);
}

// CancelWizard runs after any failure: InitWizard refusing, the dialog ending without OK, or
// FinishWizard answering false. It must therefore cope with a wizard that was never shown.
bool TEWizardPersist::Execute()
{
    bool success = InitWizard();
    if (success) {
        // AddPage makes page 0 current when it is added, though it may have been disabled since.
        // If no later page is enabled either, GoNext changes nothing and page 0 shows.
        if (m_pages->count() > 0 && !IsPageEnabled(CurrentPage()))
            GoNext();
        success = ShowModal() == mrOk;
    }
    if (success)
        success = FinishWizard();
    if (!success)
        CancelWizard();
    return success;
}

int TEWizardPersist::AddPage(QWidget *page, const QString &title)
{
    page->setWindowTitle(title);
    const int index = m_pages->addWidget(page);
    // Both lists must grow before SetCurrentPage(0), which reads the mask; a missing mask counts
    // as 0 and would hide the buttons. The default mask has no Finish, so the last page needs one
    // from SetPageButtons or SetupPageButtons.
    m_enabled << true;
    m_buttons << (wbBack | wbNext | wbCancel);
    if (index == 0)
        SetCurrentPage(0);
    updateRouteMap();
    return index;
}

int TEWizardPersist::PageCount() const { return m_pages->count(); }
QWidget *TEWizardPersist::Page(int index) const { return m_pages->widget(index); }
int TEWizardPersist::CurrentPage() const { return m_pages->currentIndex(); }

void TEWizardPersist::SetCurrentPage(int index)
{
    if (index < 0 || index >= m_pages->count())
        return;
    QWidget *leaving = m_pages->currentWidget();
    // The page being left is stored before the index changes, because VariantPageExit finds its
    // frames through the current widget. Choosing the current page again neither stores nor enters
    // it, but still refreshes the title and buttons.
    if (leaving && index != CurrentPage() && m_valuePages.contains(leaving))
        VariantPageExit();
    m_pages->setCurrentIndex(index);
    if (m_valuePages.contains(m_pages->currentWidget()) && leaving != m_pages->currentWidget())
        VariantPageEnter();
    m_title->setText(m_pages->widget(index)->windowTitle());
    updateButtons();
    updateRouteMap();
    ActivatePage();
}

bool TEWizardPersist::IsPageEnabled(int index) const { return index >= 0 && index < m_enabled.size() && m_enabled[index]; }

// Disabling the current page does not leave it, and the button masks stay as they are;
// SetupPageButtons(false) fits them to the pages now enabled.
void TEWizardPersist::SetPageEnabled(int index, bool enabled)
{
    if (index < 0 || index >= m_enabled.size())
        return;
    m_enabled[index] = enabled;
    updateRouteMap();
}

void TEWizardPersist::SetPageButtons(int index, int buttons)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    m_buttons[index] = buttons;
    if (index == CurrentPage())
        updateButtons();
}

int TEWizardPersist::PageButtons(int index) const { return index >= 0 && index < m_buttons.size() ? m_buttons[index] : 0; }

// Gives the first page no Back and the last one Finish instead of Next. Without allPages the ends
// are the first and last enabled pages: with pages 1 and 3 enabled out of 0 to 4, page 1 gets
// Next, page 3 gets Back and Finish, and pages 0 and 4 keep their masks. A single page gets Finish
// and Cancel. Masks in the range are replaced whole, so extra flags such as wbHelp must be set
// afterwards.
void TEWizardPersist::SetupPageButtons(bool allPages)
{
    if (m_pages->count() == 0)
        return;
    int last = m_pages->count() - 1, first = 0;
    if (!allPages) {
        last = -1;
        for (int i = m_pages->count() - 1; i >= 0 && last < 0; --i)
            if (IsPageEnabled(i))
                last = i;
        first = last;
        for (int i = 0; i < last; ++i)
            if (IsPageEnabled(i)) {
                first = i;
                break;
            }
    }
    if (last < first || last < 0)
        return;
    for (int i = first; i <= last; ++i)
        m_buttons[i] = wbBack | wbNext | wbCancel;
    m_buttons[first] = wbNext | wbCancel;
    m_buttons[last] = (first == last ? 0 : wbBack) | wbFinish | wbCancel;
    updateButtons();
}

void TEWizardPersist::SetRouteMapVisible(bool visible) { m_routeMap->setVisible(visible); }
// Tests isHidden rather than isVisible, since a child of a dialog not yet shown is never visible.
bool TEWizardPersist::RouteMapVisible() const { return !m_routeMap->isHidden(); }

// Disabled pages are stepped over; when no enabled page follows, the current one stays and the
// answer is false.
bool TEWizardPersist::GoNext()
{
    for (int i = CurrentPage() + 1; i < m_pages->count(); ++i)
        if (IsPageEnabled(i)) {
            SetCurrentPage(i);
            return true;
        }
    return false;
}

bool TEWizardPersist::GoPrior()
{
    for (int i = CurrentPage() - 1; i >= 0; --i)
        if (IsPageEnabled(i)) {
            SetCurrentPage(i);
            return true;
        }
    return false;
}

void TEWizardPersist::GoFirst()
{
    for (int i = 0; i < m_pages->count(); ++i)
        if (IsPageEnabled(i))
            return SetCurrentPage(i);
}

void TEWizardPersist::GoLast()
{
    for (int i = m_pages->count() - 1; i >= 0; --i)
        if (IsPageEnabled(i))
            return SetCurrentPage(i);
}

void TEWizardPersist::updateButtons()
{
    const int b = PageButtons(CurrentPage());
    const std::pair<TButton *, int> shown[] = {{ButtonBack, wbBack},     {ButtonNext, wbNext}, {ButtonFinish, wbFinish},
                                               {ButtonCancel, wbCancel}, {ButtonStart, wbStart}, {ButtonLast, wbLast},
                                               {ButtonHelp, wbHelp}};
    for (const auto &[button, flag] : shown)
        button->setVisible(b & flag);
    // The button that moves on takes Enter.
    ButtonFinish->setDefault(b & wbFinish);
    // Finish takes precedence, so a page that offers both has a single default button.
    ButtonNext->setDefault(!(b & wbFinish) && (b & wbNext));
}

void TEWizardPersist::updateRouteMap()
{
    m_routeMap->clear();
    // Wide enough for the longest title at the font in use.
    int widest = 0;
    // Titles are measured in bold because the current page's row is bold, and disabled pages count
    // too, so the map keeps its width as pages are switched on and off. A widest title of 100
    // gives a range of 124 to 180 pixels, one of 400 gives 360 to 424.
    for (int i = 0; i < m_pages->count(); ++i) {
        QFont bold = m_routeMap->font();
        bold.setBold(true);
        widest = std::max(widest, QFontMetrics(bold).horizontalAdvance(m_pages->widget(i)->windowTitle()));
    }
    m_routeMap->setMaximumWidth(std::max(180, widest + 24));
    m_routeMap->setMinimumWidth(std::min(widest + 24, 360));
    for (int i = 0; i < m_pages->count(); ++i) {
        if (!IsPageEnabled(i))
            continue;
        auto *item = new QListWidgetItem(m_pages->widget(i)->windowTitle(), m_routeMap);
        item->setData(Qt::UserRole, i);
        QFont f = item->font();
        f.setBold(i == CurrentPage());
        item->setFont(f);
    }
}

// ------------------------------------------------------------- value pages

void TEWizardPersist::SetEditVariants(const TEditVariants *values)
{
    m_currentValues->Assign(values);
    m_pageItems->AssignPages(values);
}

// Makes one page and one frame per item of m_pageItems, which is refilled here from the current
// values. The pages are appended after those already in the wizard.
void TEWizardPersist::BuildValuePages()
{
    m_valueFrames.clear();
    if (m_currentValues->Count() == 0)
        return;
    m_pageItems->AssignPages(m_currentValues.get());
    int lastPage = -1;
    for (int i = 0; i < m_pageItems->Count(); ++i) {
        const TEditVarItem *pageItem = m_pageItems->GetItem(i);
        const QString name = pageItem->PageName();
        int height = 0;
        QWidget *page = GetVariantPage(i, name, height);
        auto *frame = new TFRGetValue;
        frame->setObjectName(QStringLiteral("FRGetValue%1").arg(i));
        // GetVariantPage may supply the page, and the frame is then appended to its box layout or,
        // lacking one, aligned at its bottom. Without a supplied page the frame fills a new one.
        if (!page) {
            page = new QWidget;
            page->setObjectName(QStringLiteral("JvFiltrExtra%1").arg(i));
            auto *fill = new QVBoxLayout(page);
            fill->setContentsMargins(0, 0, 0, 0);
            fill->addWidget(frame);
        } else if (auto *column = qobject_cast<QBoxLayout *>(page->layout())) {
            column->addWidget(frame);
        } else {
            frame->setParent(page);
            SetControlAlign(frame, alBottom);
        }
        const int index = AddPage(page, pageItem->VarLabel().isEmpty() ? name : pageItem->VarLabel());
        m_valuePages << page;
        SetPageButtons(index, wbBack | wbNext | wbCancel);
        lastPage = index;
        m_valueFrames << frame;
        // The page name and the variants are set before Build, which makes the frame's content
        // from them.
        frame->SetReadOnly(false);
        frame->SetPageName(name);
        frame->AssignVariants(m_currentValues.get());
        if (height > 0)
            frame->setFixedHeight(height);
        frame->Build();
        frame->SetHideInvisible(true);
    }
    if (lastPage >= 0)
        SetPageButtons(lastPage, wbBack | wbFinish | wbCancel);
    // This covers the whole wizard, pages added earlier included, and replaces the masks set
    // above. A descendant that wants other buttons must set them after BuildValuePages.
    SetupPageButtons(true);
}

// A pending edit is posted before the values are stored, or the last entry would be lost. A
// read-only frame copies nothing back.
void TEWizardPersist::storeFrame(TFRGetValue *frame)
{
    frame->PostEdit();
    if (frame->ReadOnly())
        return;
    frame->StoreValues();
    frame->CopyValuesTo(m_currentValues.get());
}

// Stores the frames of all value pages, also those never visited, whereas VariantPageExit stores
// just the page being left.
void TEWizardPersist::StoreValues()
{
    for (TFRGetValue *frame : std::as_const(m_valueFrames))
        storeFrame(frame);
}

void TEWizardPersist::VariantPageExit()
{
    QWidget *page = m_pages->currentWidget();
    if (!page)
        return;
    // Tests for any ancestor, not the direct parent, as a supplied page may hold the frame deeper
    // in its layout.
    for (TFRGetValue *frame : std::as_const(m_valueFrames))
        if (page->isAncestorOf(frame))
            storeFrame(frame);
}
