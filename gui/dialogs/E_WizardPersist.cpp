#include "dialogs/E_WizardPersist.h"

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
      m_pages(new QStackedWidget(this))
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

    connect(ButtonNext, &QPushButton::clicked, this, [this] { GoNext(); });
    connect(ButtonBack, &QPushButton::clicked, this, [this] { GoPrior(); });
    connect(ButtonStart, &QPushButton::clicked, this, [this] { GoFirst(); });
    connect(ButtonLast, &QPushButton::clicked, this, [this] { GoLast(); });
    connect(ButtonFinish, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(m_routeMap, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        SetCurrentPage(item->data(Qt::UserRole).toInt());
    });
}

TEWizardPersist::~TEWizardPersist() = default;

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

void TEWizardPersist::RestoreSettings()
{
    IProfile *store = Profiles();
    if (!store)
        return;
    store->LoadLastUsed(StoredContainer);
    for (QObject *o : Components()->children())
        if (auto *c = qobject_cast<TComponent *>(o); c && c != StoredContainer && !c->objectName().isEmpty())
            StoredContainer->LoadObject(c->objectName(), c);
}

void TEWizardPersist::SaveSettings()
{
    IProfile *store = Profiles();
    if (!store)
        return;
    for (QObject *o : Components()->children())
        if (auto *c = qobject_cast<TComponent *>(o); c && c != StoredContainer && !c->objectName().isEmpty())
            StoredContainer->AddOrReplaceObject(c);
    store->SaveProfile(StoredContainer);
}

bool TEWizardPersist::Execute()
{
    bool success = InitWizard();
    if (success) {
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
    m_pages->setCurrentIndex(index);
    m_title->setText(m_pages->widget(index)->windowTitle());
    updateButtons();
    updateRouteMap();
    ActivatePage();
}

bool TEWizardPersist::IsPageEnabled(int index) const { return index >= 0 && index < m_enabled.size() && m_enabled[index]; }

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
bool TEWizardPersist::RouteMapVisible() const { return !m_routeMap->isHidden(); }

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
    ButtonNext->setDefault(!(b & wbFinish) && (b & wbNext));
}

void TEWizardPersist::updateRouteMap()
{
    m_routeMap->clear();
    // Wide enough for the longest title at the font in use.
    int widest = 0;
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
