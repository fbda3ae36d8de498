/*
 * Edits one group entirely in memory and writes it out only when the dialog closes with OK.
 * ExecuteGrupyHR calls Prepare first, which loads the TGroupEdit that the window owns and copies
 * its name and symbol into the edits, then runs the dialog. The grid shows the member list of that
 * same TGroupEdit through m_source, so what the wizard adds or the remove action marks appears
 * there at once. CloseQuery copies the typed fields back and applies everything together.
 */
#include "parties/registers/windows/EGrupyHR.h"

#include "parties/registers/windows/EGrupyHRWizard.h"

#include "parties/persons/GrupyHR.h"

#include "grids/JDBGrid.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TEGrupyHR::TEGrupyHR(QWidget *owner)
    : TEOkCancelDlg(owner), m_edit(std::make_unique<TGroupEdit>()), m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"EGrupyHR"_s);
    SetCaption(Caption);
    auto *column = new QVBoxLayout(ContentArea());
    auto *tabs = new QTabWidget(ContentArea());
    column->addWidget(tabs);
    auto *page = new QWidget(tabs);
    tabs->addTab(page, u" &1 Skład grupy"_s);
    auto *pageColumn = new QVBoxLayout(page);
    auto *fields = new QFormLayout;
    EditNazwa = new QLineEdit(page);
    EditNazwa->setObjectName(u"EditNazwa"_s);
    EditNazwa->setMaxLength(100);
    EditSymbol = new QLineEdit(page);
    EditSymbol->setObjectName(u"EditSymbol"_s);
    EditSymbol->setMaxLength(38);
    fields->addRow(u"Nazwa grupy : "_s, EditNazwa);
    fields->addRow(u"Symbol grupy : "_s, EditSymbol);
    pageColumn->addLayout(fields);
    auto *bar = new QHBoxLayout;
    ActionAddSet = new QAction(u"Dodaj zestaw osób do listy"_s, this);
    ActionAddSet->setObjectName(u"ActionAddSet"_s);
    // A shortcut works only for an action attached to a widget, hence addAction below. The window
    // context lets the key work while the focus is in an edit or in the list.
    ActionAddSet->setShortcut(QKeySequence(Qt::Key_Insert));
    ActionAddSet->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionAddSet);
    ActionRemove = new QAction(u"Usuń osobę z listy"_s, this);
    ActionRemove->setObjectName(u"ActionRemove"_s);
    ActionRemove->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ActionRemove->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionRemove);
    for (QAction *a : {ActionAddSet, ActionRemove}) {
        auto *b = new QToolButton(page);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(b);
    }
    bar->addStretch();
    auto *groupLabel = new QLabel(u"&Grupuj wg.:"_s, page);
    ComboGrupuj = new QComboBox(page);
    ComboGrupuj->setObjectName(u"ComboGrupuj"_s);
    ComboGrupuj->addItems({u"(nie grupuj)"_s, u"Kontrahenta"_s, u"Działów"_s});
    groupLabel->setBuddy(ComboGrupuj);
    bar->addWidget(groupLabel);
    bar->addWidget(ComboGrupuj);
    pageColumn->addLayout(bar);
    Grid = new TGridList(page);
    Grid->setObjectName(u"GridSklad"_s);
    Grid->SetOption(dgRowSelect, true);
    Grid->SetEmptyText(u"Grupa nie ma jeszcze członków"_s);
    m_source->SetDataSet(m_edit->Members());
    Grid->SetDataSource(m_source.get());
    // Added members in the highlight colour, removed ones struck out.
    Grid->OnGetCellTextColor = [](TGridList *grid, TField *, QColor &text) {
        // The colour comes from the data set's current record, so this relies on the grid standing
        // on the row being painted. Any state other than added or removed keeps the default
        // colour.
        TDataSet *ds = grid->DataSet();
        const QString state = ds ? ds->FieldByName(u"RecState"_s)->AsString() : QString();
        if (state == RecStateAdded)
            text = QColor(0x00, 0x66, 0xCC);
        else if (state == RecStateRemoved)
            text = Qt::gray;
    };
    Grid->OnGetCellParams = [](TGridList *grid, TField *, QColor &, QFont &font) {
        TDataSet *ds = grid->DataSet();
        font.setStrikeOut(ds && ds->FieldByName(u"RecState"_s)->AsString() == RecStateRemoved);
    };
    pageColumn->addWidget(Grid, 1);
    // activated is emitted for a user's choice only, not when code changes the index, so Prepare
    // has to call SetGrouping itself.
    connect(ComboGrupuj, &QComboBox::activated, this, [this](int index) {
        SetGrouping(index);
        Grid->setFocus();
    });
    connect(ActionAddSet, &QAction::triggered, this, [this] {
        // The typed name and symbol go into the group row first, so the wizard receives a
        // TGroupEdit that matches the screen.
        StoreFields();
        RunGroupsWizard(*m_edit, this);
        Grid->viewport()->update();
    });
    connect(ActionRemove, &QAction::triggered, this, [this] {
        MarkGroupMemberRemoved(m_edit->Members(), QString());
        Grid->viewport()->update();
    });
    resize(760, 520);
}

TEGrupyHR::~TEGrupyHR()
{
    // The grid is a child widget and is destroyed by the base class, after m_source and m_edit are
    // gone. Detaching both links here keeps it from reaching freed objects.
    Grid->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
}

bool TEGrupyHR::Prepare(const QString &GroupGUID)
{
    // A failed load returns before any control is touched.
    if (!m_edit->Load(GroupGUID))
        return false;
    EditNazwa->setText(m_edit->Group()->FieldByName(u"nazwisko"_s)->AsString());
    EditSymbol->setText(m_edit->Group()->FieldByName(u"idnuser"_s)->AsString());
    if (!GroupGUID.isEmpty())
        SetCaption(Caption + u" - "_s + EditNazwa->text());
    SetGrouping(ComboGrupuj->currentIndex());
    return true;
}

void TEGrupyHR::StoreFields()
{
    TClientDataSet *group = m_edit->Group();
    // Unchanged texts return before Edit, so closing with OK does not mark the group row as
    // modified for nothing.
    if (group->FieldByName(u"nazwisko"_s)->AsString() == EditNazwa->text() &&
        group->FieldByName(u"idnuser"_s)->AsString() == EditSymbol->text())
        return;
    group->Edit();
    group->FieldByName(u"nazwisko"_s)->SetAsString(EditNazwa->text());
    group->FieldByName(u"idnuser"_s)->SetAsString(EditSymbol->text());
    group->Post();
}

void TEGrupyHR::SetGrouping(int Index)
{
    static const char *const orders[] = {"NazwiskoImiona", "Kontrahent_Nazwa;NazwiskoImiona", "dzial;NazwiskoImiona"};
    // Grouping is only a sort order, and the array follows the order of the combo items. Each
    // order ends with NazwiskoImiona, so index 1 puts the members of one counterparty together and
    // sorts them by name within it. An index out of range, such as the -1 of an empty combo, falls
    // back to 0.
    m_edit->Members()->SetIndexFieldNames(QString::fromLatin1(orders[Index >= 0 && Index < 3 ? Index : 0]));
}

bool TEGrupyHR::CloseQuery()
{
    // Any result but OK closes without storing, and the pending edits vanish with m_edit.
    if (ModalResult() != mrOk)
        return true;
    StoreFields();
    try {
        // When Apply throws, the window stays open with the edits still in memory, so the user can
        // correct them and press OK again.
        m_edit->Apply();
        return true;
    } catch (const Exception &e) {
        ScreenErrorReport(u"Grupa nie została zapisana."_s, &e);
        return false;
    }
}

bool ExecuteGrupyHR(QString &GroupGUID)
{
    TEGrupyHR editor;
    if (!editor.Prepare(GroupGUID)) {
        ScreenWarning(TEGrupyHR::NoGroupMessage);
        return false;
    }
    if (!editor.Execute())
        return false;
    // The caller's key is overwritten only after a successful save. A new group passed in as an
    // empty key gets its key here, while a cancelled dialog leaves the argument as it was.
    GroupGUID = editor.Edit()->GroupGUID();
    return true;
}
