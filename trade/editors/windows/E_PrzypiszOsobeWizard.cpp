/*
 * Picks a person for a counterparty in up to two pages. Moving through the first list fires
 * OnDataChange, which makes chosenChanged load the members of the current entry and offer the next
 * page only if there are some. FinishWizard settles the result from both lists, and
 * ExecuteWyborOsoby copies it to the caller.
 */
#include "trade/editors/windows/E_PrzypiszOsobeWizard.h"

#include "trade/editors/WyborOsoby.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "services/ScreenApplication.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The values are page indexes and must match the order of the AddPage calls.
enum : int { pgOsoby = 0, pgWGrupie = 1 };

TGridList *personGrid(QWidget *page, TDataSource *source, const char *name)
{
    auto *layout = new QVBoxLayout(page);
    auto *grid = new TGridList(page);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetOption(dgRowSelect, true);
    grid->SetDataSource(source);
    // A group is drawn in bold.
    grid->OnGetCellParams = [](TGridList *g, TField *, QColor &, QFont &font) {
        TDataSet *ds = g->DataSet();
        if (TField *kind = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(u"rodzaj"_s) : nullptr)
            font.setBold(kind->AsInteger() == WyborOsoby::GroupKind);
    };
    layout->addWidget(grid, 1);
    return grid;
}

// A missing, closed or empty set gives an empty string, which the callers take as nothing chosen.
QString currentGuid(TDataSet *ds)
{
    return ds && ds->Active() && !ds->IsEmpty() ? ds->FieldByName(u"GUID"_s)->AsString() : QString();
}

}   // namespace

TEWyborOsoby::TEWyborOsoby(const QString &KontrGUID, QWidget *owner)
    : TEWizardPersist(owner), m_kontr(KontrGUID), m_persons(std::make_unique<TDataSource>()),
      m_members(std::make_unique<TDataSource>())
{
    setObjectName(u"EWyborOsoby"_s);
    SetCaption(u"Przypisz osobę"_s);
    auto *osoby = new QWidget;
    GLOsobyIGrupy = personGrid(osoby, m_persons.get(), "GLOsobyIGrupy");
    AddPage(osoby, Page1Title);
    auto *wGrupie = new QWidget;
    GLOsobyWGrupie = personGrid(wGrupie, m_members.get(), "GLOsobyWGrupie");
    AddPage(wGrupie, Page2Title);
    SetRouteMapVisible(false);
    SetPageButtons(pgOsoby, wbFinish | wbCancel);
    SetPageButtons(pgWGrupie, wbBack | wbFinish | wbCancel);
    // A call without a field means that the record changed; a change within one field does not
    // affect the members.
    m_persons->OnDataChange = [this](TDataSource *, TField *field) {
        if (!field)
            chosenChanged();
    };
    resize(560, 420);
}

TEWyborOsoby::~TEWyborOsoby()
{
    // Removed first, since detaching the sets could otherwise call chosenChanged and query the
    // server during destruction.
    m_persons->OnDataChange = nullptr;
    GLOsobyIGrupy->SetDataSource(nullptr);
    GLOsobyWGrupie->SetDataSource(nullptr);
    m_persons->SetDataSet(nullptr);
    m_members->SetDataSet(nullptr);
}

void TEWyborOsoby::openPersons()
{
    m_persons->SetDataSet(nullptr);
    cdsOsobyIGrupy = WyborOsoby::OpenPersonsAndGroups(m_kontr);
    cdsOsobyIGrupy->FieldByName(u"Imiona"_s)->SetDisplayLabel(u"Imiona"_s);
    m_persons->SetDataSet(cdsOsobyIGrupy.get());
    // Called directly so that the members and buttons are set even if binding raised no event; if
    // it did, the repeat returns early.
    chosenChanged();
}

void TEWyborOsoby::chosenChanged()
{
    const QString chosen = currentGuid(cdsOsobyIGrupy.get());
    // Skips the query while the same entry stays current. The second condition matters at the
    // start: with no persons both GUIDs are empty and equal, yet the members set does not exist
    // and has to be opened.
    if (chosen == m_membersOf && cdsOsobyWGrupie)
        return;
    m_membersOf = chosen;
    m_members->SetDataSet(nullptr);
    cdsOsobyWGrupie = WyborOsoby::OpenGroupMembers(chosen);
    m_members->SetDataSet(cdsOsobyWGrupie.get());
    // A group without members (and a person) ends on this page.
    SetPageButtons(pgOsoby, (cdsOsobyWGrupie->IsEmpty() ? 0 : wbNext) | wbFinish | wbCancel);
}

// A failed read is shown and reported as false instead of leaving as an exception.
bool TEWyborOsoby::InitWizard()
{
    try {
        openPersons();
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    return true;
}

void TEWyborOsoby::ActivatePage()
{
    if (CurrentPage() == pgOsoby) {
        GLOsobyIGrupy->setFocus();
        return;
    }
    GLOsobyWGrupie->setFocus();
}

// A member wins over the entry on the first page: for group G standing on member A the result is
// A, for a person P without members it is P.
bool TEWyborOsoby::FinishWizard()
{
    const QString member = currentGuid(cdsOsobyWGrupie.get());
    m_result = !member.isEmpty() ? member : currentGuid(cdsOsobyIGrupy.get());
    return true;
}

// On cancel Result is left untouched; after a finish it may be empty.
bool ExecuteWyborOsoby(const QString &KontrGUID, QString &Result)
{
    TEWyborOsoby wizard(KontrGUID);
    if (!wizard.Execute())
        return false;
    Result = wizard.Result();
    return true;
}
