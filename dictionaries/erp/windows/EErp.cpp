/*
 * Drives three editors of ERP registers: the tree of places, the organisation schema built on the
 * same editor, and the workgroups. In the tree editors the fields and the tree share one data set
 * through DS, so a node change in the tree moves the fields, and fillLists then rebuilds the
 * choices that depend on the current node. New nodes come from the data set's tree controller,
 * after any open edit has been posted. The workgroup editor takes its place and division from the
 * places register, using lists held by the shared DArea_Nodes module.
 */
#include "dictionaries/erp/windows/EErp.h"

#include "dictionaries/erp/C_Area_Nodes.h"
#include "dictionaries/erp/D_Area_Nodes.h"
#include "dictionaries/erp/windows/DBPlacesErp.h"
#include "dictionaries/erp/windows/FRErp_Area_Nodes.h"

#include "controls/DBKeyCombo.h"
#include "records/DBEdit.h"

#include "datasets/DBTreeController.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetShell.h"
#include "ui/Button.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

namespace {

// The id by which ChoosePlace looks up the places register; it equals
// TDBPlacesErp_Area_Nodes::SysIdPlaces.
constexpr int PlacesSysId = 5161;

using TEntries = QList<QPair<QString, QString>>;

// Every row's key and text (read by position, the cursor stays).
TEntries rowsOf(TDataSet *ds, const QString &Key, const QStringList &Texts, const QString &Separator,
                const QSet<QString> &Skip = {})
{
    // A missing or closed data set, or one without the key field, gives an empty list, so callers
    // need not check. Symbol "A1" and Nazwa "Hala" joined with " - " give "A1 - Hala".
    TEntries entries;
    if (!ds || !ds->Active())
        return entries;
    TField *key = ds->FindField(Key);
    if (!key)
        return entries;
    // Reading by row number matters because these data sets drive the editor and the tree: moving
    // the cursor would change the current node while its lists are being filled.
    for (int row = 0; row < ds->RecordCount(); ++row) {
        const QString k = ds->FieldValueAt(key, row).ToString();
        if (Skip.contains(k))
            continue;
        QStringList parts;
        // An unknown text field is left out together with its separator.
        for (const QString &name : Texts)
            if (TField *f = ds->FindField(name))
                parts << ds->FieldValueAt(f, row).ToString();
        entries.append({k, parts.join(Separator)});
    }
    return entries;
}

TDBEdit *fieldEdit(QWidget *parent, TDataSource *ds, const QString &field, int chars)
{
    // The object name is derived from the field: "Symbol" gives "ESymbol".
    return NewDBEdit(parent, ds, field, QStringLiteral("E") + field, chars);
}

TDBKeyCombo *keyCombo(QWidget *parent, TDataSource *ds, const QString &field)
{
    auto *c = new TDBKeyCombo(parent);
    // Here too the name follows the field, not the member: the combo kept in EPodlega is called
    // "EParentGUID".
    c->setObjectName(QStringLiteral("E") + field);
    c->SetDataSource(ds);
    c->SetDataField(field);
    return c;
}


}   // namespace

// ------------------------------------------------------------------ places

TEErp_Area_Nodes::TEErp_Area_Nodes(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("EErp_Area_Nodes"));
    SetCaption(QStringLiteral("Miejsca"));
    SetTitle(QStringLiteral("Miejsca"));
    SetDisplayField(QStringLiteral("Nazwa"));
    AutoAppend = false;
    PageControl->setTabText(PageControl->indexOf(TabGeneral), QStringLiteral("  &1 Dane ogólne  "));

    ESymbol = fieldEdit(TabGeneral, DS, QStringLiteral("Symbol"), 20);
    ENazwa = fieldEdit(TabGeneral, DS, QStringLiteral("Nazwa"), 40);
    EPodlega = keyCombo(TabGeneral, DS, QStringLiteral("ParentGUID"));
    EDzial = keyCombo(TabGeneral, DS, QStringLiteral("Dzial"));
    ETyp = keyCombo(TabGeneral, DS, QStringLiteral("Type"));
    for (QWidget *w : {static_cast<QWidget *>(ESymbol), static_cast<QWidget *>(ENazwa)})
        connect(qobject_cast<QLineEdit *>(w), &QLineEdit::editingFinished, this, [this] { postNow(); });
    // activated is emitted only for a choice by the user, so refilling the entries in fillLists
    // does not post the record.
    connect(EPodlega, &QComboBox::activated, this, [this] { postNow(); });

    // The tree of the places beside the current one's fields.
    FRErp_Area_Nodes = new TFRErp_Area_Nodes(TabGeneral);
    FRErp_Area_Nodes->SetDataSource(DS);
    // The parents offered depend on the current node's subtree, so a move in the tree and a change
    // of current node both call for new lists. The call is virtual, which gives the schema editor
    // its own kinds.
    connect(FRErp_Area_Nodes->TreeList, &TErpNodesTreeView::NodeMoved, this, [this] { fillLists(); });
    connect(FRErp_Area_Nodes->TreeList->Model(), &TJDBTreeModel::CurrentNodeChanged, this, [this] { fillLists(); });
    auto *fields = new QWidget(TabGeneral);
    m_form = new QFormLayout(fields);
    m_form->setContentsMargins(0, 0, 0, 0);
    AddFormRow(m_form, QStringLiteral("&Symbol:"), ESymbol);
    AddFormRow(m_form, QStringLiteral("&Nazwa:"), ENazwa);
    AddFormRow(m_form, QStringLiteral("&Podlega:"), EPodlega);
    AddFormRow(m_form, QStringLiteral("&Dział:"), EDzial);
    AddFormRow(m_form, QStringLiteral("&Typ:"), ETyp);
    auto *row = new QHBoxLayout(TabGeneral);
    row->addWidget(FRErp_Area_Nodes, 3);
    row->addWidget(fields, 2, Qt::AlignTop);

    ActionvprNew->setText(QStringLiteral("Dodaj pozycję"));
    ActionDodajPodpozycje = new QAction(QStringLiteral("Dodaj podpozycję"), this);
    ActionDodajPodpozycje->setObjectName(QStringLiteral("ActionDodajPodpozycje"));
    ActionDodajPodpozycje->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    ActionDodajPodpozycje->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionDodajPodpozycje);
    MenuDane->addAction(ActionDodajPodpozycje);
    ToolBarCustom->addAction(ActionvprNew);
    ToolBarCustom->addAction(ActionDodajPodpozycje);
    // AddChild has no guard of its own, unlike ExecuteNew, so the action supplies it.
    connect(ActionDodajPodpozycje, &QAction::triggered, this, [this] { Guarded([this] { AddChild(); }); });
    resize(860, 420);
}

// The tree, a grandchild, goes after this editor has stopped being one: its
// model's last node change must not reach the lists' filling then.
TEErp_Area_Nodes::~TEErp_Area_Nodes()
{
    // Both senders connected in the constructor are cut off, the model and the view.
    FRErp_Area_Nodes->TreeList->Model()->disconnect(this);
    FRErp_Area_Nodes->TreeList->disconnect(this);
    // The pointer is a QPointer: it is null when BindData never met a shell, and also when the
    // shell has gone first.
    if (m_recordActionsShell)
        m_recordActionsShell->AllowRecordActions = m_recordActionsBefore;
}

// A place is not deleted from its editor.
void TEErp_Area_Nodes::ExecuteDelete() {}

void TEErp_Area_Nodes::BindData()
{
    if (TPersistentDataSetShell *shell = Shell()) {
        DS->SetDataSet(shell->GetDataSet());
        // The editor works on the whole tree: adding a node (and deleting
        // one in the schema) are its own commands while it is open. The
        // shell is the register's own, so its choice lists get back what
        // they had when the editor goes.
        if (!m_recordActionsShell) {
            // Remembered on the first binding only. A second BindData would otherwise read back
            // the true set below and the destructor would restore that instead of the original
            // value.
            m_recordActionsShell = shell;
            m_recordActionsBefore = shell->AllowRecordActions;
        }
        shell->AllowRecordActions = true;
    }
    // Comes after DS has its data set, from which the parent list is read.
    fillLists();
    TEData::BindData();
    TErpNodesTreeView *tree = FRErp_Area_Nodes->TreeList;
    if (m_schema)
        tree->expandAll();
    // The tree is brought to the record the data set stands on; an invalid index, for a position
    // without a node, leaves the tree as it is.
    if (TDataSet *ds = DS->DataSet(); ds && ds->Active())
        if (const QModelIndex at = tree->Model()->IndexOfPosition(ds->CursorPosition()); at.isValid()) {
            tree->setCurrentIndex(at);
            tree->scrollTo(at);
        }
    // A new record starts with the whole symbol selected, so that typing replaces it. The call
    // waits for the event loop, and with ESymbol as its context it is dropped if the edit is
    // destroyed before then.
    if (Mode() == ModeAppend || (DS->DataSet() && DS->DataSet()->State() == dsInsert))
        QTimer::singleShot(0, ESymbol, [this] {
            ESymbol->setFocus();
            ESymbol->selectAll();
        });
}

void TEErp_Area_Nodes::fillLists()
{
    TDataSet *ds = DS->DataSet();
    TField *key = ds ? ds->FindField(QStringLiteral("GUID")) : nullptr;
    // The top level is an entry of its own, placed first, so a node can be made a root.
    TEntries parents{{TShellErp_Tree_Nodes::RootParent, QStringLiteral("<najwyższy poziom>")}};
    // Leaving out the current node and all below it keeps the tree free of cycles. With A over B
    // over C and B current, A is offered but B and C are not, since under either of them B would
    // become its own ancestor.
    parents += rowsOf(ds, QStringLiteral("GUID"), {QStringLiteral("Symbol"), QStringLiteral("Nazwa")},
                      QStringLiteral(" - "), key ? ErpSubtree(ds, key->AsString()) : QSet<QString>());
    EPodlega->SetEntries(parents);
    TDArea_Nodes *module = DArea_Nodes();
    // Without the module rowsOf gets nullptr and only the blank division remains.
    const TEntries divisions = rowsOf(module ? module->CdsErp_Division_Schema() : nullptr, QStringLiteral("GUID"),
                                      {QStringLiteral("Nazwa")}, QString());
    EDzial->SetEntries(TEntries{{QString(), QString()}} + divisions);
    // The same key and name pairs let the tree show a division's name in place of its GUID.
    QHash<QString, QString> names;
    for (const auto &[guid, name] : divisions)
        names.insert(guid, name);
    FRErp_Area_Nodes->SetDivisions(names);
    // These kinds belong to places; the schema editor replaces them right after this method
    // returns.
    ETyp->SetEntries({{QString(), QStringLiteral("<BRAK>")},
                      {QStringLiteral("W"), QStringLiteral("WYDZIAŁ")},
                      {QStringLiteral("G"), QStringLiteral("GNIAZDO")},
                      {QStringLiteral("N"), QStringLiteral("NAWA")}});
}

void TEErp_Area_Nodes::postNow()
{
    TDataSet *ds = DS->DataSet();
    if (!ds || !ds->Active())
        return;
    Guarded([this, ds] {
        // The typed text is handed to the record first, so that the state tested next already
        // reflects it. When nothing is being edited there is no Post, and merely leaving a field
        // changes nothing.
        ESymbol->UpdateRecord();
        ENazwa->UpdateRecord();
        if (ds->State() == dsEdit || ds->State() == dsInsert)
            ds->Post();
    });
}

void TEErp_Area_Nodes::ExecuteNew()
{
    // The tree controller belongs to TJSQLClientDataSet, hence the cast; any other data set makes
    // the command do nothing.
    auto *ds = dynamic_cast<TJSQLClientDataSet *>(DS->DataSet());
    if (!ds || !ds->Active())
        return;
    Guarded([this, ds] {
        // Input on the current place is posted before the cursor goes to the new row.
        if (ds->State() == dsEdit || ds->State() == dsInsert)
            ds->Post();
        ds->TreeController()->AppendSibling(ds);
        // The current node is now another one, so the subtree left out of the parent list has
        // changed.
        fillLists();
        ESymbol->setFocus();
        ESymbol->selectAll();
    });
}

void TEErp_Area_Nodes::AddChild()
{
    auto *ds = dynamic_cast<TJSQLClientDataSet *>(DS->DataSet());
    // A child needs a current node to hang under, so an empty set is refused here, while
    // ExecuteNew accepts one.
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    ds->TreeController()->AppendChild(ds);
    // In browse state the new row is no longer being inserted and the cursor may stand elsewhere,
    // so it is found by the last key the controller holds. In insert state the cursor is already
    // on it.
    if (ds->State() == dsBrowse && ds->TreeController()->LastIDValue.HasValue())
        ds->Locate(QStringLiteral("GUID"), ds->TreeController()->LastIDValue);
    fillLists();
    ESymbol->setFocus();
    ESymbol->selectAll();
}

// ------------------------------------------------------------------ organisation schema

TEErp_Division_Schema::TEErp_Division_Schema(QWidget *owner) : TEErp_Area_Nodes(owner)
{
    setObjectName(QStringLiteral("EErp_Division_Schema"));
    SetCaption(QStringLiteral("Lokalizacje"));
    SetTitle(QStringLiteral("Lokalizacje"));
    // Read in BindData, which expands the whole tree when it is set.
    m_schema = true;
    // A division has no division of its own.
    m_form->setRowVisible(EDzial, false);
    FRErp_Area_Nodes->SetDivisionColumnVisible(false);
}

void TEErp_Division_Schema::fillLists()
{
    // The base fills all the lists, the kinds of places among them; the call after it then
    // overwrites those with the kinds of divisions. In the other order the place kinds would win.
    TEErp_Area_Nodes::fillLists();
    ETyp->SetEntries({{QStringLiteral("-"), QStringLiteral("-")},
                      {QStringLiteral("WPROD"), QStringLiteral("Produkcyjny")},
                      {QStringLiteral("HANDL"), QStringLiteral("Handlowy")},
                      {QStringLiteral("FK"), QStringLiteral("Finansowo-księgowy")},
                      {QStringLiteral("MAR"), QStringLiteral("Marketing")},
                      {QStringLiteral("ZAOP"), QStringLiteral("Zaopatrzenie")},
                      {QStringLiteral("ZARZ"), QStringLiteral("Zarząd")}});
}

void TEErp_Division_Schema::ExecuteDelete()
{
    TDataSet *ds = DS->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    // The subtree includes the node itself: a leaf gives 1 and may go, a division with one child
    // gives 2 and is refused. Deleting it would leave children whose parent no longer exists.
    if (ErpSubtree(ds, ds->FieldByName(QStringLiteral("GUID"))->AsString()).size() > 1) {
        ScreenMessageBox(HasChildrenText, QString(), mbkError);
        return;
    }
    if (ScreenQuestion(DeleteQuestionText, false))
        Guarded([this, ds] {
            ds->Delete();
            // Takes the deleted division out of the parents offered.
            fillLists();
        });
}

// ------------------------------------------------------------------ workgroups

TEERP_WorkGrp::TEERP_WorkGrp(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("EERP_WorkGrp"));
    SetCaption(QStringLiteral("Brygady robocze"));
    SetTitle(QStringLiteral("Brygady robocze"));
    SetSysId(TDArea_Nodes::PlaceWorkgroups);
    SetDisplayField(QStringLiteral("Symbol"));
    ESymbol = fieldEdit(TabGeneral, DS, QStringLiteral("Symbol"), 20);
    ENazwa = fieldEdit(TabGeneral, DS, QStringLiteral("Nazwa"), 40);
    EGniazdo = keyCombo(TabGeneral, DS, QStringLiteral("areaGUID"));
    // Place and division are shown but not typed. ChoosePlace writes both fields, which keeps the
    // division in step with the place.
    EGniazdo->SetReadOnly(true);
    EWydzial = keyCombo(TabGeneral, DS, QStringLiteral("GUID_division"));
    EWydzial->SetReadOnly(true);
    BWybierzGniazdo = new TButton(TabGeneral);
    BWybierzGniazdo->setObjectName(QStringLiteral("BWybierzGniazdo"));
    BWybierzGniazdo->setText(QStringLiteral("..."));
    BWybierzGniazdo->setToolTip(QStringLiteral("Wybierz gniazdo"));
    connect(BWybierzGniazdo, &QPushButton::clicked, this, [this] { Guarded([this] { ChoosePlace(); }); });
    auto *placeRow = new QHBoxLayout;
    placeRow->addWidget(EGniazdo, 1);
    placeRow->addWidget(BWybierzGniazdo);
    auto *form = new QFormLayout(TabGeneral);
    AddFormRow(form, QStringLiteral("&Symbol:"), ESymbol);
    AddFormRow(form, QStringLiteral("&Nazwa:"), ENazwa);
    form->addRow(QStringLiteral("Gniazdo:"), placeRow);
    AddFormRow(form, QStringLiteral("Wydział:"), EWydzial);
    resize(480, 220);
}

void TEERP_WorkGrp::BindData()
{
    if (Shell())
        DS->SetDataSet(Shell()->GetDataSet());
    // The module's lists translate the stored GUIDs into text; without the module the combos get
    // no entries here. The blank first entry stands for a workgroup with no place or division.
    if (TDArea_Nodes *module = DArea_Nodes()) {
        EGniazdo->SetEntries(TEntries{{QString(), QString()}} +
                             rowsOf(module->cdsErp_Area_Nodes(), QStringLiteral("GUID"),
                                    {QStringLiteral("Symbol"), QStringLiteral("Nazwa")}, QStringLiteral(" ")));
        EWydzial->SetEntries(TEntries{{QString(), QString()}} +
                             rowsOf(module->CdsErp_Division_Schema(), QStringLiteral("GUID"),
                                    {QStringLiteral("symbol_nazwa")}, QString()));
    }
    TEData::BindData();
}

bool TEERP_WorkGrp::ChoosePlace()
{
    TDataSet *ds = DS->DataSet();
    TDBPlacesSlowniki *places = PlaceErp(PlacesSysId);
    TDArea_Nodes *module = DArea_Nodes();
    // All conditions are checked before the record is touched, so a refusal here leaves its state
    // unchanged.
    if (!ds || !ds->Active() || !places || !module)
        return false;
    // The choice writes straight into the field, which needs an edit state; a record already in
    // edit or insert is left as it is.
    if (ds->State() == dsBrowse)
        ds->Edit();
    TField *area = ds->FieldByName(QStringLiteral("areaGUID"));
    if (!places->GUI_ChoiceForField(area, QStringLiteral("Wybierz gniazdo")))
        return false;
    TDataSet *nodes = module->cdsErp_Area_Nodes();
    // Locate moves the cursor of the module's own places data set, which others may be using. If
    // the chosen place is not found there, the division keeps its earlier value and the result is
    // still true. Nothing is posted here; the record stays in edit.
    if (nodes->Locate(QStringLiteral("GUID"), Variant(area->AsString())))
        ds->FieldByName(QStringLiteral("GUID_division"))->SetAsString(nodes->FieldByName(QStringLiteral("Dzial"))->AsString());
    return true;
}
