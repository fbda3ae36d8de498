/*
 * Keeps reports in an in-memory dataset, one row for each pair of report number and output kind,
 * and offers them as menus or through a chooser. FillMenu turns the rows of a kind into a tree of
 * actions; a triggered action reaches ItemExecute, which finds its row by id and calls
 * OnPresenterExecute. ChooseAndExecute reaches the same handler without a menu click. The current
 * record is the shared state: it is moved to the picked row before the handler runs, and
 * GetAction, CurrentNo and CurrentKind read it.
 */
#include "bases/PopupPresenterItems.h"

#include "bases/JAction.h"

#include "datasets/ControlsDisabled.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QMenu>
#include <QScopeGuard>

namespace {
const QString ID = QStringLiteral("ID");
const QString ParentID = QStringLiteral("ParentID");
const QString Caption_ = QStringLiteral("Caption");
const QString Descryption = QStringLiteral("Descryption");
const QString No = QStringLiteral("No");
const QString LP = QStringLiteral("LP");
const QString Grp = QStringLiteral("Grp");
const QString PrintAction = QStringLiteral("PrintAction");
const QString Default_ = QStringLiteral("Default");
const QString Visible_ = QStringLiteral("Visible");
const QString Enabled_ = QStringLiteral("Enabled");
constexpr int KindsInOrder[] = {pkGeneralKind, pkPrintKind, pkPreviewKind, pkMailKind};
// The property of an entry's action or menu that holds its id.
const char *const EntryIdProperty = "PresenterEntryId";

// A kind's value is its bit number: a set of 6 (binary 110) holds the kinds 1 and 2.
bool inKinds(TPresentKinds kinds, int kind) { return kinds & (1u << kind); }

QString chooserTitle(int kind)
{
    switch (kind) {
    case pkPrintKind: return QStringLiteral("Wybór raportu do wydruku ...");
    case pkPreviewKind: return QStringLiteral("Wybór raportu do podglądu wydruku ...");
    case pkMailKind: return QStringLiteral("Wybór raportu do wysyłki e-mail ...");
    default: return QStringLiteral("Wybór raportu");
    }
}
}   // namespace

TPopupPresenterItems::TPopupPresenterItems(TComponent *owner) : TClientDataSet(owner)
{
    struct Def {
        QString name;
        TFieldType type;
        int size;
        const char *label;
    };
    const Def defs[] = {
        {ID, ftString, 38, "ID"},           {ParentID, ftString, 38, "ParentID"}, {Caption_, ftString, 100, "Nazwa"},
        {Descryption, ftString, 100, "Opis"}, {No, ftInteger, 0, "Numer"},        {LP, ftInteger, 0, "LP"},
        {QStringLiteral("Cat"), ftString, 250, "Kategorie"}, {Grp, ftString, 100, "Grupa"},
        {PrintAction, ftInteger, 0, "Akcja"}, {Default_, ftInteger, 0, "Domyślny"},
        {Visible_, ftBoolean, 0, "Visible"},  {Enabled_, ftBoolean, 0, "Enabled"},
    };
    for (const Def &d : defs)
        FieldDefs().Add(d.name, d.type, d.size);
    CreateDataSet();
    for (const Def &d : defs) {
        TField *f = FieldByName(d.name);
        f->SetDisplayLabel(QString::fromUtf8(d.label));
        if (d.type == ftString && d.size >= 100)
            f->SetDisplayWidth(25);
    }
    FieldByName(QStringLiteral("Cat"))->SetVisible(false);
    SetIndexFieldNames(QStringLiteral("PrintAction;LP;No"));
}

TPopupPresenterItems::~TPopupPresenterItems()
{
    // The actions have no Qt parent, so they are freed here; a QAction leaves its menus as it is
    // destroyed.
    for (TActionCore *a : m_actions)
        delete a;
}

// Number 7 with kind 2 gives "7|2". The root of a kind's tree has the number -1, so no report may
// use that number.
QString TPopupPresenterItems::FormatEntryId(int Number, int Kind) { return QStringLiteral("%1|%2").arg(Number).arg(Kind); }

// A parent is looked up within the same kind, so it has to be added for each kind its children
// have; otherwise the child of that kind appears in no menu.
void TPopupPresenterItems::AddReport(const QString &Caption, const QString &Description, int Number,
                                     TPresentKinds Kinds, const QString &Group, int ParentNumber, bool IsDefault)
{
    for (int kind : KindsInOrder)
        if (inKinds(Kinds, kind))
            AddEntry(Caption, Description, Number, kind, Group, ParentNumber, IsDefault);
}

void TPopupPresenterItems::AddEntry(const QString &Caption, const QString &Description, int Number, int Kind,
                                    const QString &Group, int ParentNumber, bool IsDefault)
{
    const QString id = FormatEntryId(Number, Kind);
    // The first entry of an id wins: a repeated one changes no field, but the entry found becomes
    // the current record.
    if (locateEntry(ID, Variant(id)))
        return;
    Append();
    FieldByName(ID)->SetAsString(id);
    FieldByName(ParentID)->SetAsString(FormatEntryId(ParentNumber, Kind));
    FieldByName(Caption_)->SetAsString(Caption);
    FieldByName(Descryption)->SetAsString(Description);
    FieldByName(No)->SetAsInteger(Number);
    FieldByName(Grp)->SetAsString(Group);
    FieldByName(PrintAction)->SetAsInteger(Kind);
    FieldByName(Default_)->SetAsInteger(IsDefault ? 1 : 0);
    FieldByName(Visible_)->SetAsBoolean(true);
    FieldByName(Enabled_)->SetAsBoolean(true);
    Post();
    // Its place now orders it after the entries added before it.
    const int place = RecNo();
    Edit();
    FieldByName(LP)->SetAsInteger(place);
    Post();
}

// The actions stay in m_actions: an entry added again under the same id gets its old action back,
// and an action triggered meanwhile finds no row and does nothing.
void TPopupPresenterItems::Clear() { EmptyDataSet(); }

int TPopupPresenterItems::Count() const { return Active() ? RecordCount() : 0; }

int TPopupPresenterItems::CountAvailable(int Kind)
{
    int n = 0;
    // The null parent asks for all levels, so entries that open a submenu are counted too.
    for (const TEntryRow &r : childrenOf(QString(), Kind))
        n += r.visible && r.enabled;
    return n;
}

int TPopupPresenterItems::CurrentNo() const { return IsEmpty() ? 0 : FieldByName(No)->AsInteger(); }
int TPopupPresenterItems::CurrentKind() const { return IsEmpty() ? 0 : FieldByName(PrintAction)->AsInteger(); }

bool TPopupPresenterItems::locateEntry(const QString &Fields, const Variant &Values)
{
    return Active() && Locate(Fields, Values);
}

// Answers copies of the rows, so callers may move the record or ask for further levels while they
// go through them. A null ParentId accepts every parent; an empty one that is not null is compared
// like other values.
std::vector<TPopupPresenterItems::TEntryRow> TPopupPresenterItems::childrenOf(const QString &ParentId, int Kind)
{
    std::vector<TEntryRow> rows;
    if (!Active() || IsEmpty())
        return rows;
    const TControlsDisabled disabled(this);
    const TBookmark here = GetBookmark();
    // Declared after the lock on the controls, so it runs first: the record is back in place
    // before the controls follow the dataset again.
    const auto back = qScopeGuard([this, here] {
        if (BookmarkValid(here))
            GotoBookmark(here);
    });
    for (First(); !Eof(); Next()) {
        if (FieldByName(PrintAction)->AsInteger() != Kind)
            continue;
        if (!ParentId.isNull() && FieldByName(ParentID)->AsString() != ParentId)
            continue;
        rows.push_back({FieldByName(ID)->AsString(), FieldByName(Caption_)->AsString(), FieldByName(No)->AsInteger(),
                        FieldByName(Default_)->AsInteger() == 1, FieldByName(Visible_)->AsBoolean(),
                        FieldByName(Enabled_)->AsBoolean()});
    }
    return rows;
}

void TPopupPresenterItems::FillMenu(int Kind, QMenu *Menu)
{
    QMenu *menu = Menu ? Menu : DefaultMenu.data();
    if (!menu)
        return;
    RootId = FormatEntryId(-1, Kind);
    fillMenuLevel(menu, RootId, Kind);
}

// With report 10 under the root and 11 under 10, the level "-1|1" finds "10|1"; as that has the
// child "11|1", it becomes a submenu holding 11. An id has one row and so one parent, so entries
// that name each other as parents are not reached from the root and the recursion ends.
void TPopupPresenterItems::fillMenuLevel(QMenu *Menu, const QString &ParentId, int Kind)
{
    for (const TEntryRow &r : childrenOf(ParentId, Kind)) {
        if (!childrenOf(r.id, Kind).empty()) {
            QMenu *sub = Menu->addMenu(r.caption);
            sub->menuAction()->setData(r.no);
            sub->menuAction()->setProperty(EntryIdProperty, r.id);
            fillMenuLevel(sub, r.id, Kind);
            continue;
        }
        // GetAction reads the current record, so the row has to be found first.
        locateEntry(ID, Variant(r.id));
        TActionCore *a = GetAction();
        if (r.isDefault) {
            QFont bold = a->font();
            bold.setBold(true);
            a->setFont(bold);
        }
        Menu->addAction(a);
    }
}

// One action per id, kept until this object goes: menus filled for the same kind share it, and a
// change to it shows in all of them.
TActionCore *TPopupPresenterItems::findOrCreateAction(const QString &Id)
{
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it)
        if ((*it)->CoreId() == Id)
            return *it;
    auto *a = new TActionCore;
    a->SetCoreId(Id);
    QObject::connect(a, &QAction::triggered, a, [this, a] { ItemExecute(a); });
    m_actions.push_back(a);
    return a;
}

// Copies the current row into its action, new or kept, so a call after a change of the row also
// updates the menus that hold the action. Null when there are no rows.
TActionCore *TPopupPresenterItems::GetAction()
{
    if (IsEmpty())
        return nullptr;
    TActionCore *a = findOrCreateAction(FieldByName(ID)->AsString());
    a->setText(QStringLiteral(" · ") + FieldByName(Caption_)->AsString());
    a->setToolTip(FieldByName(Descryption)->AsString());
    a->setStatusTip(FieldByName(Descryption)->AsString());
    a->SetTag(FieldByName(No)->AsInteger());
    a->setVisible(FieldByName(Visible_)->AsBoolean());
    a->setEnabled(FieldByName(Enabled_)->AsBoolean());
    return a;
}

void TPopupPresenterItems::ItemExecute(QObject *Sender)
{
    // An entry's action carries the id as its core id, a menu of entries in
    // a property.
    QString id;
    if (auto *action = qobject_cast<TActionKeltNET *>(Sender))
        id = action->CoreId();
    else if (Sender)
        id = Sender->property(EntryIdProperty).toString();
    if (!id.isEmpty() && locateEntry(ID, Variant(id)) && OnPresenterExecute)
        OnPresenterExecute(Sender);
}

bool TPopupPresenterItems::ShowChooser(int &Number, int Kind, const QPixmap *Icon, const QString &Title, QMenu *Menu)
{
    // Declared outside the block so that the menu lives until the dialog returns. Its actions
    // belong to m_actions and outlive it.
    std::unique_ptr<QMenu> temporary;
    if (!Menu) {
        temporary = std::make_unique<QMenu>();
        FillMenu(Kind, temporary.get());
        Menu = temporary.get();
    }
    return Screen().ValueDialogs().ChoosePrintReport(Number, Menu, Icon, Title);
}

bool TPopupPresenterItems::ChooseAndExecute(int Kind)
{
    if (!OnPresenterExecute)
        return false;
    // Read first, since filling the chooser's menu moves the current record.
    int number = CurrentNo();
    const int available = CountAvailable(Kind);
    if (available < 1)
        return false;
    bool located = false;
    // With three available entries the chooser opens if ShowChooserFlag is set, else the one
    // marked default is taken. A single available entry is taken without a question, default or
    // not.
    if (ShowChooserFlag && available > 1) {
        if (ShowChooser(number, Kind, ChooserIcon.isNull() ? nullptr : &ChooserIcon, chooserTitle(Kind), nullptr))
            located = locateEntry(QStringLiteral("PrintAction;No"), VarArrayOf({Kind, number}));
    } else if (available == 1) {
        located = locateEntry(QStringLiteral("PrintAction;Visible;Enabled"), VarArrayOf({Kind, true, true}));
    } else {
        located = locateEntry(QStringLiteral("PrintAction;Default"), VarArrayOf({Kind, 1}));
    }
    if (located && OnPresenterExecute)
        OnPresenterExecute(nullptr);
    return located;
}

void TPopupPresenterItems::SetReportVisible(bool Visible, int Number, TPresentKinds Kinds)
{
    setEntriesState(true, Visible, Number, Kinds);
}

void TPopupPresenterItems::SetReportEnabled(bool Enabled, int Number, TPresentKinds Kinds)
{
    setEntriesState(false, Enabled, Number, Kinds);
}

void TPopupPresenterItems::setEntriesState(bool WhichVisible, bool State, int Number, TPresentKinds Kinds)
{
    if (!Active())
        return;
    const TControlsDisabled disabled(this);
    for (First(); !Eof(); Next()) {
        if (FieldByName(No)->AsInteger() != Number)
            continue;
        const int kind = FieldByName(PrintAction)->AsInteger();
        // Kinds 0 changes the report in all its kinds. A set with any bits leaves the general
        // entry alone, even when its bit is among them.
        if (Kinds != 0 && (kind == pkGeneralKind || !inKinds(Kinds, kind)))
            continue;
        Edit();
        FieldByName(WhichVisible ? Visible_ : Enabled_)->SetAsBoolean(State);
        // Neither field is part of the index, so posting does not move the row within the pass.
        Post();
        GetAction();
    }
}
