/*
 * Builds the tasks page of a browse window's left panel from three scrolling sections and fills it
 * from the window's actions. The constructor makes the whole widget tree, so the Add methods only
 * put links into boxes that already exist. AddLPTasksPage is the full route: it makes the page,
 * links the window's actions, takes over the icon and title, and then shows or hides the sections.
 * The icon and title are read once there; nothing here follows later changes to them.
 */
#include "leftpanel/FLP_Default.h"

#include "bases/F_Child.h"
#include "controls/JGlyphLabel.h"
#include "controls/LeftHeaderPanel.h"
#include "ui/Button.h"

#include <QAction>
#include <algorithm>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A header section holding a scroll box; the box's widget takes the links.
TLeftHeaderPanel *section(QWidget *page, const QString &caption, int border, QScrollArea *&scroll, QWidget *&box)
{
    // The page owns the panel, but the caller still has to place it in the page's layout.
    auto *panel = new TLeftHeaderPanel(page);
    panel->SetCaption(caption);
    panel->SetBorderWidth(border);
    panel->SetFullWidthHeader(true);
    // The header holds its close button at any font.
    panel->SetHeaderHeight(std::max(panel->HeaderHeight(), panel->ToggleButton()->sizeHint().height() + 4));
    QFont font = panel->HeaderFont();
    font.setBold(true);
    panel->SetHeaderFont(font);
    panel->SetHeaderFontColor(QColor(0, 0, 128));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    // The links are added after setWidget, so the box has to resize with its contents and the
    // view.
    scroll->setWidgetResizable(true);
    // The box starts without a parent; setWidget gives it to the scroll area, which then deletes
    // it.
    box = new QWidget;
    scroll->setWidget(box);
    column->addWidget(scroll);
    return panel;
}

}   // namespace

TFLP_Default::TFLP_Default(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FLP_Default"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    PanelTop = new QWidget(this);
    auto *top = new QHBoxLayout(PanelTop);
    top->setContentsMargins(4, 4, 4, 4);
    Image1 = new QLabel(PanelTop);
    LTitle = new QLabel(QStringLiteral("Kartoteka...\nZadania i szczegóły..."), PanelTop);
    LTitle->setObjectName(QStringLiteral("LTitle"));
    LTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LTitle->setWordWrap(true);
    QFont bold = LTitle->font();
    bold.setBold(true);
    LTitle->setFont(bold);
    top->addWidget(Image1);
    top->addWidget(LTitle, 1);
    column->addWidget(PanelTop);
    // section() returns the scroll area and its box through the last two arguments; both members
    // are unset before this call.
    LHPZadania = section(this, QStringLiteral("Zadania..."), 4, SBZadania, BoxZadania);
    LHPZadania->setObjectName(QStringLiteral("LHPZadania"));
    LHPSzczegoly = section(this, QStringLiteral("Szczegóły"), 2, SBSzczegoly, BoxSzczegoly);
    LHPSzczegoly->setObjectName(QStringLiteral("LHPSzczegoly"));
    LHPAdd = section(this, QStringLiteral("Dodatkowe"), 2, SBAdd, BoxAdd);
    LHPAdd->setObjectName(QStringLiteral("LHPAdd"));
    // The task section alone has a stretch factor, so it takes the spare height of the page.
    column->addWidget(LHPZadania, 1);
    column->addWidget(LHPSzczegoly);
    column->addWidget(LHPAdd);
}

QList<TGlyphLabel *> TFLP_Default::AddTaskActions(const QList<QAction *> &actions, const QList<int> &heights)
{
    return CreateGlyphLabels(BoxZadania, actions, heights);
}

QList<TGlyphLabel *> TFLP_Default::AddExtraActions(const QList<QAction *> &actions, const QList<int> &heights)
{
    return CreateGlyphLabels(BoxAdd, actions, heights);
}

void TFLP_Default::SetIconAndTitle(const QIcon &icon, const QString &title)
{
    // A null icon clears the picture of an earlier call.
    Image1->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(32, 32));
    LTitle->setText(title);
}

TFLP_Default *CreateLPDefaultPage(TFChild *, QWidget *parent) { return new TFLP_Default(parent); }

TFLP_Default *AddLPTasksPage(TFChild *window, QWidget *parent, bool showTasks, bool showDetails, bool showExtra)
{
    TFLP_Default *page = CreateLPDefaultPage(window, parent);
    page->SetCaption(QStringLiteral("Zadania i szczegóły"));
    page->AddTaskActions({window->ActionEditorProperties, window->ActionvprNew, window->ActionvptEdit,
                          window->ActionvptDelete, window->ActionvptPrint},
                         {29, 20, 20, 20, 20});
    // The window caption stands in only when GetTitle() is empty.
    page->SetIconAndTitle(window->GetLargeIcon(),
                          window->GetTitle().isEmpty() ? window->windowTitle() : window->GetTitle());
    // A hidden section takes no room in the column, but links added to it are kept.
    page->LHPZadania->setVisible(showTasks);
    page->LHPSzczegoly->setVisible(showDetails);
    page->LHPAdd->setVisible(showExtra);
    return page;
}
