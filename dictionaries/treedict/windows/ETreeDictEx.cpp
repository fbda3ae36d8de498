/*
 * Shows a dictionary's rows as a tree linked by GUID and parentGUID and edits the current row in a
 * panel beside it. The tree's current node leads: a change of it moves the shell to the row with
 * that GUID and fills the panel, and storeDetails writes the panel back to the row. Adding and
 * deleting change the shell first and then a single node of the model. m_building mutes the
 * handlers while nodes are replaced or removed. Edits wait in the shell until SaveToDatabase or
 * accept applies them, and the numbers of the expanded nodes are kept in the registry between
 * dialogs.
 */
#include "dictionaries/treedict/windows/ETreeDictEx.h"

#include "dictionaries/treedict/windows/DictWindows_p.h"

#include "dictionaries/treedict/TreeDictShells.h"
#include "dictionaries/treedict/ParentKeyTreeModel.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "settings/RegistryWin.h"

#include "core/Exceptions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using dictionary_windows::GuidField;
using dictionary_windows::GuidsInOrder;
constexpr int EditWidth = 550;
constexpr int BrowseWidth = 269;

// The dataset's name keeps one dictionary's expanded nodes apart from another's.
QString registryName(TShlTreeDictEx *shell)
{
    return shell->GetDataSet() ? shell->GetDataSet()->Name() : QStringLiteral("TreeDictEx");
}

}   // namespace

TETreeDictEx::TETreeDictEx(TShlTreeDictEx *shell, const QString &caption, const QString &key, bool editMode,
                           QWidget *parent)
    : QDialog(parent), m_shell(shell)
{
    setWindowTitle(caption);
    m_model = new TParentKeyTreeModel(this);
    m_tree = new QTreeView(this);
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    m_editMode = new QCheckBox(QStringLiteral("Włączony tryb edycji"), this);
    m_tools = new QWidget(this);
    auto *tools = new QHBoxLayout(m_tools);
    tools->setContentsMargins(0, 0, 0, 0);
    auto *sibling = new QPushButton(QStringLiteral("Nowa pozycja"), m_tools);
    auto *child = new QPushButton(QStringLiteral("Nowa podpozycja"), m_tools);
    child->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    auto *remove = new QPushButton(QStringLiteral("Usuń pozycję"), m_tools);
    auto *post = new QPushButton(QStringLiteral("Zachowaj"), m_tools);
    post->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    auto *save = new QPushButton(QStringLiteral("Zachowaj w bazie"), m_tools);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    for (QPushButton *b : {sibling, child, remove, post, save})
        tools->addWidget(b);
    tools->addStretch();
    m_details = new QWidget(this);
    auto *form = new QFormLayout(m_details);
    form->setContentsMargins(0, 0, 0, 0);
    // The long labels stand above their fields, which take the panel's width.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    m_symbol = new QLineEdit(m_details);
    m_symbol->setReadOnly(true);
    m_subsymbol = new QLineEdit(m_details);
    m_opis = new QLineEdit(m_details);
    m_sort = new QLineEdit(m_details);
    m_status = new QLineEdit(m_details);
    m_parentIdn = new QLineEdit(m_details);
    m_parentIdn->setReadOnly(true);
    form->addRow(QStringLiteral("Symbol całkowity pozycji w drzewie:"), m_symbol);
    form->addRow(QStringLiteral("Symbol aktualnej pozycji"), m_subsymbol);
    form->addRow(QStringLiteral("Opis aktualnej pozycji:"), m_opis);
    form->addRow(QStringLiteral("Pole porządkowe (sortowanie wg tego pola):"), m_sort);
    form->addRow(QStringLiteral("Status:"), m_status);
    form->addRow(QStringLiteral("ParentIdn"), m_parentIdn);
    auto *refresh = new QPushButton(QStringLiteral("Odśwież wszystko"), this);
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TETreeDictEx::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TETreeDictEx::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_editMode);
    layout->addWidget(m_tools);
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_tree, 1);
    middle->addWidget(m_details, 1);
    layout->addLayout(middle, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(refresh);
    bottom->addStretch();
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    connect(m_editMode, &QCheckBox::toggled, this, &TETreeDictEx::SetEditMode);
    connect(sibling, &QPushButton::clicked, this, [this] { AddNode(false); });
    connect(child, &QPushButton::clicked, this, [this] { AddNode(true); });
    connect(remove, &QPushButton::clicked, this, &TETreeDictEx::DeleteNode);
    connect(post, &QPushButton::clicked, this, &TETreeDictEx::storeDetails);
    connect(save, &QPushButton::clicked, this, &TETreeDictEx::SaveToDatabase);
    connect(refresh, &QPushButton::clicked, this, [this] {
        m_shell->Close();
        m_shell->RefreshCycle(false);
        Rebuild();
    });
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) { currentChanged(index); });
    // Ignored are calls during a rebuild, for a node other than the current one, and with the text
    // the panel already holds. The last test ends the round trip, since storeDetails puts the same
    // text back into the model.
    m_model->OnTextEdited = [this](const QString &guid, const QString &text) {
        // A node renamed in the tree stores its name in subsymbol.
        if (m_building || guid != CurrentKey() || text == m_subsymbol->text())
            return;
        // The panel is filled first because storeDetails takes the name from there, not from the
        // tree.
        m_subsymbol->setText(text);
        storeDetails();
    };
    // editingFinished comes on Enter and when the field loses focus, so a value is stored as soon
    // as the user moves on. The two read-only fields are left out.
    for (QLineEdit *e : {m_subsymbol, m_opis, m_sort, m_status})
        connect(e, &QLineEdit::editingFinished, this, &TETreeDictEx::storeDetails);

    if (!m_shell->IsActive())
        m_shell->RefreshCycle(false);
    // The nodes have to exist before a key can be selected or stored node numbers can be matched
    // to them, hence the order from here to restoreExpanded.
    Rebuild();
    if (!key.isEmpty())
        selectKey(key);
    m_editMode->setChecked(editMode);
    // setChecked emits toggled only on a change. A box that starts unchecked stays silent for
    // editMode false, so the panel and tools are hidden by this direct call.
    SetEditMode(editMode);
    restoreExpanded();
}

// Runs however the dialog was closed, cancel included. The tree and the model are child objects
// and still exist in this body; the shell is not owned and has to outlive the dialog.
TETreeDictEx::~TETreeDictEx() { saveExpanded(); }

void TETreeDictEx::SetEditMode(bool on)
{
    m_details->setVisible(on);
    m_tools->setVisible(on);
    m_model->SetEditable(on);
    // The width jumps between the two constants, while the height is only raised to a minimum: 300
    // becomes 420, 600 stays 600.
    resize(on ? EditWidth : BrowseWidth, std::max(height(), 420));
}

// Reads the row the dataset stands on, so the caller positions it first: Rebuild calls this within
// its walk, AddNode right after posting the new row.
QString TETreeDictEx::nodeText() const
{
    TDataSet *ds = m_shell->GetDataSet();
    QString text = ds->FieldByName(QStringLiteral("subsymbol"))->AsString();
    if (text.isEmpty())
        TShlTreeDictEx::SymbolGetText(ds->FieldByName(QStringLiteral("Symbol"))->AsString(), text);
    else if (text == TreeDictExRoot)
        text = TreeDictExRootText;
    return text;
}

void TETreeDictEx::Rebuild()
{
    m_building = true;
    // Asked for before Reload, while the current index still belongs to the old nodes.
    const QString current = CurrentKey();
    TDataSet *ds = m_shell->GetDataSet();
    std::vector<TParentKeyTreeModel::Row> rows;
    for (ds->First(); !ds->Eof(); ds->Next())
        rows.push_back({ds->FieldByName(GuidField)->AsString(), ds->FieldByName(QStringLiteral("parentGUID"))->AsString(),
                        nodeText()});
    m_model->Reload(rows);
    m_tree->expandToDepth(0);
    // Cleared before the selection below, which must get through to currentChanged: the walk left
    // the dataset past its last row, and that handler moves it back to a node's row and fills the
    // panel.
    m_building = false;
    const QModelIndex select = m_model->IndexOrFirst(current);
    if (select.isValid())
        m_tree->setCurrentIndex(select);
}

// An unknown key leaves the current node as it is.
void TETreeDictEx::selectKey(const QString &key)
{
    const QModelIndex at = m_model->IndexOf(key);
    if (at.isValid())
        m_tree->setCurrentIndex(at);
}

QString TETreeDictEx::CurrentKey() const
{
    return TParentKeyTreeModel::GuidOf(m_tree->currentIndex());
}

void TETreeDictEx::currentChanged(const QModelIndex &index)
{
    // The shell's row follows the tree here. When no row has the node's GUID, the panel keeps its
    // former texts.
    if (m_building || !index.isValid() || !m_shell->Locate(GuidField, Variant(TParentKeyTreeModel::GuidOf(index))))
        return;
    auto text = [this](const char *field) {
        // A dictionary without one of these fields shows an empty text for it.
        TField *f = m_shell->FindField(QString::fromLatin1(field));
        return f ? f->AsString() : QString();
    };
    QString symbol;
    TShlTreeDictEx::SymbolGetText(text("Symbol"), symbol);
    m_symbol->setText(symbol);
    m_subsymbol->setText(text("subsymbol"));
    m_opis->setText(text("Opis"));
    m_sort->setText(text("sort"));
    m_status->setText(text("Status"));
    m_parentIdn->setText(text("ParentIdn"));
}

void TETreeDictEx::storeDetails()
{
    // Locating the current node again makes sure the edit lands on its row, wherever the shell was
    // left. Outside edit mode, or with no current node, nothing is written.
    if (!m_editMode->isChecked() || CurrentKey().isEmpty() || !m_shell->Locate(GuidField, Variant(CurrentKey())))
        return;
    try {
        m_shell->Edit();
        m_shell->FieldByName(QStringLiteral("subsymbol"))->SetAsString(m_subsymbol->text());
        m_shell->FieldByName(QStringLiteral("Opis"))->SetAsString(m_opis->text());
        m_shell->FieldByName(QStringLiteral("sort"))->SetAsString(m_sort->text());
        // toInt gives 0 for text that is not a whole number, so an empty Status is stored as 0.
        m_shell->FieldByName(QStringLiteral("Status"))->SetAsInteger(m_status->text().toInt());
        m_shell->Post();
        m_model->SetText(CurrentKey(), m_subsymbol->text());
    } catch (const Exception &e) {
        ShowErrorReport(e);
    }
}

void TETreeDictEx::AddNode(bool child)
{
    if (!m_editMode->isChecked())
        return;
    QString parent;
    // With node B under A current, a child gets B as its parent and a sibling gets A. With no
    // current node the parent stays empty and the new row belongs to the top level.
    if (!CurrentKey().isEmpty() && m_shell->Locate(GuidField, Variant(CurrentKey())))
        parent = child ? CurrentKey() : m_shell->FieldByName(QStringLiteral("parentGUID"))->AsString();
    try {
        m_shell->Append();
        m_shell->FieldByName(QStringLiteral("parentGUID"))->SetAsString(parent);
        m_shell->FieldByName(QStringLiteral("subsymbol"))->SetAsString(QStringLiteral("Nowa pozycja"));
        m_shell->Post();
    } catch (const Exception &e) {
        // Drops the half-filled row that Append began.
        m_shell->Cancel();
        ShowErrorReport(e);
        return;
    }
    // One new node, where a reading of the rows would put it.
    const QString key = m_shell->FieldByName(GuidField)->AsString();
    // A parent key that the tree doesn't show puts the node at the top level, though the row keeps
    // its parentGUID.
    const QString shownParent = m_model->IndexOf(parent).isValid() ? parent : QString();
    // nodeText needs the dataset on the new row. GuidsInOrder walks all the rows but comes back to
    // this one, so it doesn't matter which argument is evaluated first.
    m_model->Insert({key, parent, nodeText(), false}, m_model->PositionInOrder(key, shownParent, GuidsInOrder(m_shell->GetDataSet())));
    if (!shownParent.isEmpty())
        m_tree->expand(m_model->IndexOf(shownParent));
    // Making the node current fills the panel, so the provisional name is there to be selected and
    // typed over.
    selectKey(key);
    m_subsymbol->setFocus();
    m_subsymbol->selectAll();
}

void TETreeDictEx::DeleteNode()
{
    if (!m_editMode->isChecked() || !m_shell->Locate(GuidField, Variant(CurrentKey())))
        return;
    // Kept in a copy, since the current node changes once its row is gone.
    const QString key = CurrentKey();
    try {
        m_shell->GetDataSet()->Delete();
    } catch (const Exception &e) {
        ShowErrorReport(e);
        // After a refused delete the tree is read again from the rows the shell really holds.
        Rebuild();
        return;
    }
    // The node leaves the tree; the first node becomes current.
    m_building = true;
    m_model->Remove(key);
    m_building = false;
    if (const QModelIndex first = m_model->index(0, 0); first.isValid()) {
        // The removal may already have made the first node current while the handler was muted.
        // setCurrentIndex would then signal nothing, so the handler is called directly.
        if (m_tree->currentIndex() == first)
            currentChanged(first);
        else
            m_tree->setCurrentIndex(first);
    }
}

bool TETreeDictEx::SaveToDatabase()
{
    // Browsing has nothing to save, which counts as success.
    if (!m_editMode->isChecked())
        return true;
    return apply();
}

bool TETreeDictEx::apply()
{
    try {
        // Posting first brings a row still being edited into the change count.
        m_shell->Post();
        if (m_shell->GetChangeCount() > 0)
            m_shell->ApplyChanges(0);
    } catch (const Exception &e) {
        ShowErrorReport(e);
        return false;
    }
    // Applying rebuilds the Symbols, so the node texts and the panel are read anew.
    Rebuild();
    // With nothing to apply ApplyChanges isn't called, and the zero count alone makes the answer
    // true.
    return m_shell->ApplySucceeded || m_shell->GetChangeCount() == 0;
}

void TETreeDictEx::saveExpanded()
{
    // The nodes are numbered depth first, parents before their children.
    QStringList indexes;
    int index = 0;
    // Five nodes with the first and third expanded are stored as "0,2". The numbers are positions
    // in this walk, not keys, and restoreExpanded relies on AllIndexes giving the same order.
    for (const QModelIndex &node : m_model->AllIndexes()) {
        if (m_tree->isExpanded(node))
            indexes << QString::number(index);
        ++index;
    }
    RegistryWin()->WriteString(HKEY_CURRENT_USER, TreeDictExRegistryKey, registryName(m_shell), indexes.join(u','));
}

void TETreeDictEx::restoreExpanded()
{
    const QString stored =
        RegistryWin()->ReadString(HKEY_CURRENT_USER, TreeDictExRegistryKey, registryName(m_shell), QString(), false);
    if (stored.isEmpty())
        return;
    const QModelIndexList all = m_model->AllIndexes();
    for (const QString &part : stored.split(u',', Qt::SkipEmptyParts)) {
        const int index = part.toInt();
        // The tree may have shrunk since the numbers were stored: "0,3,9" on a tree of five nodes
        // expands 0 and 3 and skips 9.
        if (index >= 0 && index < all.size())
            m_tree->expand(all.at(index));
    }
}

void TETreeDictEx::accept()
{
    // Takes in what the panel holds before applying. If the apply then fails, the dialog stays
    // open.
    storeDetails();
    if (!apply())
        return;
    QDialog::accept();
}

// Drops the row being edited and then the posted changes. What SaveToDatabase has already applied
// is no longer pending and stays in the database.
void TETreeDictEx::reject()
{
    m_shell->Cancel();
    m_shell->CancelChanges();
    QDialog::reject();
}

bool EditTreeDictEx(const QString &caption, QString &key, TShlTreeDictEx *shell, bool editMode)
{
    TETreeDictEx dialog(shell, caption, key, editMode);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // key first names the node to start on; it is replaced only after OK, with the node current at
    // that moment.
    key = dialog.CurrentKey();
    return true;
}
