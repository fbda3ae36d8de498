/*
 * Runs a two-page wizard that moves checked positions to a chosen target, with all texts, columns
 * and server work supplied by the kind object. Run loads the positions through Init, then shows
 * the window; leaving the first page hands the checks to ApplyChecks, entering the second fetches
 * the targets, and finishing passes the current target row to Finish. Checks live in the "checked"
 * field of the local list as "1" or "0" until that first page is left. Exceptions from the steps
 * are reported to the user and stop that move, except in the destructor, where they are logged.
 */
#include "trade/exports/windows/E_PrzepinaniePozycji_Wizard.h"

#include "trade/exports/PositionsMove.h"

#include "grids/JDBGrid.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcMovePositions, "tarnik.move.positions")

// The shown columns in the given order and widths (characters); the rest hidden.
void moveColumns(TDataSet *Rows, const QList<TMoveColumn> &Shown)
{
    // Everything is hidden first, so a field missing from the list of columns never reaches the
    // grid.
    for (int i = 0; i < Rows->FieldCount(); ++i)
        Rows->Fields()[i]->SetVisible(false);
    int index = 0;
    for (const TMoveColumn &c : Shown) {
        if (TField *f = Rows->FindField(c.Name)) {
            f->SetDisplayLabel(c.Label);
            f->SetDisplayWidth(c.Width);
            f->SetVisible(true);
            // The index grows only for fields that exist: with three columns listed and the second
            // absent, the others get 0 and 1, leaving no gap.
            f->SetIndex(index++);
        }
    }
}

// A page: its prompt above a read-only row grid.
TGridList *addGridPage(QWidget *Page, QVBoxLayout *Layout, const QString &Prompt, const QString &Name,
                       TDataSource *Source)
{
    Layout->addWidget(new QLabel(Prompt));
    auto *grid = new TGridList(Page);
    grid->setObjectName(Name);
    grid->SetOption(dgRowSelect, true);
    grid->SetOption(dgEditing, false);
    grid->SetDataSource(Source);
    Layout->addWidget(grid, 1);
    return grid;
}

}   // namespace

TEPrzepinaniePozycji_Wizard::TEPrzepinaniePozycji_Wizard(const TPrzepinaniePozycjiKind &Kind, const QString &SourceGuid,
                                                         const QString &CalcVer, QWidget *owner)
    : TEWizardPersist(owner),
      GridPositions(nullptr),
      GridTargets(nullptr),
      LBrakPozycji(new QLabel(u"Brak pozycji"_s)),
      m_kind(Kind),
      m_source(SourceGuid),
      m_calcVer(CalcVer),
      m_positionsSource(std::make_unique<TDataSource>()),
      m_targetsSource(std::make_unique<TDataSource>())
{
    setObjectName(Kind.ObjectName);
    SetCaption(Kind.Caption);

    auto *positions = new QWidget;
    auto *pl = new QVBoxLayout(positions);
    GridPositions = addGridPage(positions, pl, Kind.PositionsPrompt, Kind.PositionsGrid, m_positionsSource.get());
    // The filter lets this wizard take the Space key before the grid handles it.
    GridPositions->installEventFilter(this);
    LBrakPozycji->setObjectName(u"LBrakPozycji"_s);
    // Stays hidden until Prepare knows whether the list has rows.
    LBrakPozycji->hide();
    pl->addWidget(LBrakPozycji);
    AddPage(positions, Kind.PositionsTitle);

    auto *targets = new QWidget;
    GridTargets =
        addGridPage(targets, new QVBoxLayout(targets), Kind.TargetsPrompt, Kind.TargetsGrid, m_targetsSource.get());
    AddPage(targets, Kind.TargetsTitle);
    SetupPageButtons(true);
    // Two pages: their titles say enough, the grids get the width.
    SetRouteMapVisible(false);

    // Each action belongs to the grid and its shortcut works only while the grid or a child of it
    // has the focus, so the keys do nothing on the targets page. The same actions form the grid's
    // context menu.
    const auto action = [this](const QString &Caption, const char *Name, const QKeySequence &Key, auto Handler) {
        auto *a = new QAction(Caption, this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setShortcut(Key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        GridPositions->addAction(a);
        connect(a, &QAction::triggered, this, Handler);
        return a;
    };
    GridPositions->setContextMenuPolicy(Qt::ActionsContextMenu);
    ActionZaznacz = action(Kind.CheckCaption, "ActionZaznacz", QKeySequence(Qt::CTRL | Qt::Key_T),
                           [this] { SetChecked(true, false); });
    ActionOdznacz = action(Kind.UncheckCaption, "ActionOdznacz", QKeySequence(Qt::CTRL | Qt::Key_U),
                           [this] { SetChecked(false, false); });
    ActionZaznaczWszystkie = action(u"Zaznacz wszystkie"_s, "ActionZaznaczWszystkie",
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), [this] { SetChecked(true, true); });
    ActionOdznaczWszystkie =
        action(u"Odznacz wszystkie"_s, "ActionOdznaczWszystkie", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U),
               [this] { SetChecked(false, true); });
    resize(760, 440);
}

TEPrzepinaniePozycji_Wizard::~TEPrzepinaniePozycji_Wizard()
{
    // The sources let go of the lists before the members are destroyed, so none is left pointing
    // at a dead list.
    m_positionsSource->SetDataSet(nullptr);
    m_targetsSource->SetDataSet(nullptr);
    // A kind with EndWhenLeft needs a closing call even when the user gives up: Finish then gets
    // an empty target. It is skipped if no list was loaded or Finish already succeeded. The
    // exception is caught here because it must not leave a destructor.
    if (m_kind.EndWhenLeft && m_positions && !m_finished)
        try {
            m_kind.Steps->Finish(QString(), m_source, m_calcVer);
        } catch (const Exception &e) {
            qCWarning(lcMovePositions) << "the positions to move were not dropped:" << e.Message();
        }
}

void TEPrzepinaniePozycji_Wizard::Prepare()
{
    // Detached first, because the assignment below destroys any earlier list.
    m_positionsSource->SetDataSet(nullptr);
    m_positions = m_kind.Steps->Init(m_source, m_calcVer);
    if (!m_positions)
        return;
    // SetChecked writes through these fields, so they must accept changes; the user still cannot
    // type into cells, as the grid has editing off.
    for (int i = 0; i < m_positions->FieldCount(); ++i)
        m_positions->Fields()[i]->SetReadOnly(false);
    moveColumns(m_positions.get(), m_kind.PositionsColumns);
    // Only the displayed text changes: "1" shows as a tick and anything else as blank, while the
    // stored value remains what the other methods compare.
    if (TField *f = m_positions->FindField(u"checked"_s))
        f->OnGetText = [](TField *sender, QString &text, bool) {
            text = sender->AsString() == u"1"_s ? u"✔"_s : QString();
        };
    m_positionsSource->SetDataSet(m_positions.get());
    LBrakPozycji->setVisible(m_positions->IsEmpty());
}

// Marks the current row, or all rows, in the local list only; nothing goes to the steps until the
// page is left. A missing, closed or empty list is ignored.
void TEPrzepinaniePozycji_Wizard::SetChecked(bool Checked, bool All)
{
    TDataSet *ds = m_positions.get();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    const auto mark = [&] {
        ds->Edit();
        ds->FieldByName(u"checked"_s)->SetAsString(Checked ? u"1"_s : u"0"_s);
        ds->Post();
    };
    // Moving on after a single mark lets repeated key presses work down the list.
    if (!All) {
        mark();
        ds->Next();
        return;
    }
    // Starts from the first row whatever row was current, and returns there afterwards, so the
    // user's place in the list is not kept.
    for (ds->First(); !ds->Eof(); ds->Next())
        mark();
    ds->First();
}

void TEPrzepinaniePozycji_Wizard::ToggleChecked()
{
    TDataSet *ds = m_positions.get();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    // Any value other than "1", an empty one included, counts as unchecked and becomes "1".
    SetChecked(ds->FieldByName(u"checked"_s)->AsString() != u"1"_s, false);
}

bool TEPrzepinaniePozycji_Wizard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GridPositions && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        ToggleChecked();
        // Returning true consumes the key, so the grid does not also react to it.
        return true;
    }
    return TEWizardPersist::eventFilter(watched, event);
}

bool TEPrzepinaniePozycji_Wizard::NextButtonClick(int index)
{
    // The index is that of the page being left; only the positions page has something to hand
    // over.
    if (index != PagePositions)
        return true;
    try {
        // The checks must be handed over before the targets page opens. On failure, false keeps
        // the user on this page with the marks intact, and pressing Next tries again.
        m_kind.Steps->ApplyChecks(m_positions.get());
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    return true;
}

void TEPrzepinaniePozycji_Wizard::ActivatePage()
{
    // The targets are fetched on each entry to their page, so going back and forth gives a fresh
    // list.
    if (CurrentPage() != PageTargets)
        return;
    try {
        // The old list is detached before its replacement destroys it; if the steps return none,
        // the grid stays without data.
        m_targetsSource->SetDataSet(nullptr);
        m_targets = m_kind.Steps->Targets(m_calcVer);
        if (m_targets) {
            moveColumns(m_targets.get(), m_kind.TargetsColumns);
            m_targetsSource->SetDataSet(m_targets.get());
        }
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
}

bool TEPrzepinaniePozycji_Wizard::FinishWizard()
{
    // The target is whichever row is current in the grid, with no separate check mark. Without a
    // list or rows it is an empty string, so Finish has to cope with that value.
    const QString target = m_targets && m_targets->Active() && !m_targets->IsEmpty()
        ? m_targets->FieldByName(u"GUID"_s)->AsString()
        : QString();
    try {
        m_moved = m_kind.Steps->Finish(target, m_source, m_calcVer);
        // Set only once Finish has returned. If it throws, the wizard stays open and the
        // destructor may still make its closing call.
        m_finished = true;
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    return true;
}

// A failure while loading ends here before the window is shown. True means the user finished; the
// text returned by Finish is shown only then, and an empty text shows nothing.
bool TEPrzepinaniePozycji_Wizard::Run()
{
    try {
        Prepare();
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    if (!Execute())
        return false;
    if (!m_moved.isEmpty())
        ScreenInfo(m_moved);
    return true;
}
