/*
 * Lists the saved filter views of a browse shell and applies the one the user picks. SetShell
 * binds the shell and fills the list through RefreshViews, which loads the profile store's XML
 * into cds and makes a list item of each row. Each item carries its profile key and its last-used
 * mark; ChooseView and LastUsedViewKey take the keys from these items, not from cds.
 */
#include "leftpanel/FLP_Filters.h"

#include "controls/JGlyphLabel.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "stored/JProfile.h"
#include "stored/ProfileInterfaces.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TFLP_Filters::TFLP_Filters(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FLP_Filters"));
    cds = new TClientDataSet;
    cds->setParent(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    Label1 = new QLabel(QStringLiteral("Widoki filtrowane...\nKliknij podwójnie aby wybrać właściwy widok filtrowany"),
                        this);
    Label1->setWordWrap(true);
    column->addWidget(Label1);
    GL = new QListWidget(this);
    GL->setObjectName(QStringLiteral("GLWidoki"));
    column->addWidget(GL, 1);
    connect(GL, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { ChooseView(GL->row(item), false); });
    auto *links = new QWidget(this);
    auto *edit = new QAction(QStringLiteral("  &Edytuj filtr"), this);
    // With no row chosen currentRow() is -1, which ChooseView refuses.
    connect(edit, &QAction::triggered, this, [this] { ChooseView(GL->currentRow(), true); });
    auto *refresh = new QAction(QStringLiteral("  Odśwież widoki"), this);
    connect(refresh, &QAction::triggered, this, &TFLP_Filters::RefreshViews);
    const QList<TGlyphLabel *> made = CreateGlyphLabels(links, {edit, refresh});
    // The links are taken in the order of the actions above; value() gives null for a missing
    // entry.
    LinkEdit = made.value(0);
    LinkRefresh = made.value(1);
    column->addWidget(links);
}

TFLP_Filters::~TFLP_Filters() = default;

void TFLP_Filters::SetShell(TPersistentDataSetBrowseShell *shell)
{
    // Setting the same shell again reads nothing; RefreshViews does that. A new page has a null
    // shell, so SetShell(nullptr) on it ends here too.
    if (shell == m_shell)
        return;
    m_shell = shell;
    RefreshViews();
}

TPersistentDataSetBrowseShell *TFLP_Filters::Shell() const { return m_shell; }

void TFLP_Filters::RefreshViews()
{
    // Cleared before the checks, so an early return leaves an empty list and not the views of the
    // former shell.
    GL->clear();
    if (!m_shell) {
        cds->Close();
        return;
    }
    TFilterConteners *filters = m_shell->GetFilters();
    IProfile *profiles = Profiles();
    if (!filters || !profiles)
        return;
    QString xml;
    profiles->GetProfileList(TFilterConteners::FilterStoredType, filters->GetStored_IdStored(),
                             filters->GetStored_Version(), xml);
    cds->Close();
    cds->SetXMLData(xml);
    if (!cds->Active())
        return;
    for (cds->First(); !cds->Eof(); cds->Next()) {
        auto *item = new QListWidgetItem(cds->FieldByName(QStringLiteral("name"))->AsString(), GL);
        item->setData(Qt::UserRole, cds->FieldByName(QStringLiteral("idn"))->AsString());
        const bool last = cds->FieldByName(QStringLiteral("lastused"))->AsInteger() > 0;
        item->setData(Qt::UserRole + 1, last);
        QFont font = item->font();
        font.setBold(last);
        item->setFont(font);
    }
}

QString TFLP_Filters::LastUsedViewKey() const
{
    // With marks 0, 1, 1 the second row's key is returned; with 0, 0, 0 the third row's.
    for (int i = 0; i < GL->count(); ++i)
        if (GL->item(i)->data(Qt::UserRole + 1).toBool())
            return GL->item(i)->data(Qt::UserRole).toString();
    return GL->count() ? GL->item(GL->count() - 1)->data(Qt::UserRole).toString() : QString();
}

void TFLP_Filters::ChooseView(int row, bool withDialog)
{
    TFilterConteners *filters = m_shell ? m_shell->GetFilters() : nullptr;
    IProfile *profiles = Profiles();
    if (!filters || !profiles || row < 0 || row >= GL->count())
        return;
    // LoadByKey is given just the container, so the key of the wanted view has to be in it first.
    filters->SetProfileKey(GL->item(row)->data(Qt::UserRole).toString());
    profiles->LoadByKey(filters);
    m_shell->RefreshCycle(withDialog);
    // The chosen view's key gives way to the last-used one here, so Filters_SaveCurrent runs with
    // that key in the container.
    filters->SetProfileKey(LastUsedViewKey());
    m_shell->Filters_SaveCurrent();
}

TFLP_Filters *CreateLPFiltersPage(TFChild *, QWidget *parent, TPersistentDataSetBrowseShell *shell)
{
    auto *page = new TFLP_Filters(parent);
    page->SetCaption(QStringLiteral("Widoki filtrowane..."));
    page->SetShell(shell);
    return page;
}
