/*
 * Shows the categories of a shell as a tree in one dialog with three uses: choosing one, ticking
 * several, or editing the hierarchy. The shell's rows are the data and the tree is a picture of
 * them, tied by the GUID kept in each node. Selecting a node moves the shell to its row, and the
 * other methods then work on that current row. Changes to the structure go to the rows first,
 * after which Rebuild makes the tree again, so node pointers don't outlive such a change.
 */
#include "dictionaries/windows/EKategorieGUI.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"

#include "core/Exceptions.h"

#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const int GuidRole = Qt::UserRole + 1;
const QString fGUID = QStringLiteral("GUID");
// The parent key of the categories at the top of a kind.
const QString TopParentGUID = QStringLiteral("ALL");

}   // namespace

// Builds the widgets for the requested mode. The fields and command buttons exist in Edit mode
// only, and currentChanged and updateActions test m_symbol and m_delete before touching them. The
// request is held by reference and must outlive the dialog.
TEKategorieGUI::TEKategorieGUI(TKategorieDialogRequest &request, TKategorieDB *service, QWidget *parent)
    : QDialog(parent), m_request(request), m_service(service), m_shell(request.Shell)
{
    setWindowTitle(QStringLiteral("Kategorie..."));
    const bool edit = request.Mode == TKategorieMode::Edit;
    auto *layout = new QVBoxLayout(this);
    if (!edit) {
        m_label = new QLabel(request.Mode == TKategorieMode::Check ? QStringLiteral("Zaznacz kategorie")
                                                                   : QStringLiteral("Wybierz kategorię"),
                             this);
        layout->addWidget(m_label);
    }
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(!request.Flat);
    if (edit && !request.Flat) {
        // The tree only carries the drag; the drop changes the row's parent
        // and the tree is made again from the rows.
        m_tree->setDragDropMode(QAbstractItemView::InternalMove);
        // Drop events of an item view arrive at its viewport, so a filter on the tree itself would
        // not see them.
        m_tree->viewport()->installEventFilter(this);
    }
    layout->addWidget(m_tree, 1);
    auto *buttons = new QDialogButtonBox(this);
    if (edit) {
        auto *fields = new QFormLayout;
        m_symbol = new QLineEdit(this);
        m_nazwa = new QLineEdit(this);
        m_path = new QLineEdit(this);
        m_path->setReadOnly(true);
        fields->addRow(QStringLiteral("&Symbol"), m_symbol);
        fields->addRow(QStringLiteral("&Nazwa"), m_nazwa);
        fields->addRow(QStringLiteral("Ścieżka"), m_path);
        layout->addLayout(fields);
        auto *commands = new QHBoxLayout;
        m_addSibling = new QPushButton(QStringLiteral("Dodaj"), this);
        m_addSibling->setShortcut(QKeySequence(Qt::Key_F3));
        m_addChild = new QPushButton(QStringLiteral("Dodaj potomny"), this);
        m_addChild->setShortcut(QKeySequence(Qt::Key_F4));
        m_rename = new QPushButton(QStringLiteral("Zmień nazwę"), this);
        m_rename->setShortcut(QKeySequence(Qt::Key_F2));
        m_delete = new QPushButton(QStringLiteral("Usuń"), this);
        m_delete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        for (QPushButton *b : {m_addSibling, m_addChild, m_rename, m_delete})
            commands->addWidget(b);
        commands->addStretch();
        layout->addLayout(commands);
        m_apply = buttons->addButton(QStringLiteral("&Zastosuj"), QDialogButtonBox::ApplyRole);
        m_apply->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        m_ok->setAutoDefault(false);
        connect(m_addSibling, &QPushButton::clicked, this, [this] { AddCategory(false); });
        connect(m_addChild, &QPushButton::clicked, this, [this] { AddCategory(true); });
        connect(m_rename, &QPushButton::clicked, this, [this] { m_symbol->setFocus(); });
        connect(m_delete, &QPushButton::clicked, this, &TEKategorieGUI::DeleteCategory);
        connect(m_apply, &QPushButton::clicked, this, &TEKategorieGUI::ApplyEdits);
        // editingFinished comes on Enter or when the focus leaves, so the text reaches the row
        // before the user works on another node.
        for (QLineEdit *e : {m_symbol, m_nazwa})
            connect(e, &QLineEdit::editingFinished, this, &TEKategorieGUI::postFields);
    } else {
        m_editHierarchy = buttons->addButton(QStringLiteral("&Edytuj kategorie"), QDialogButtonBox::ActionRole);
        m_editHierarchy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
        m_editHierarchy->setVisible(service != nullptr);
        m_ok = buttons->addButton(QStringLiteral("Wybierz"), QDialogButtonBox::AcceptRole);
        connect(m_editHierarchy, &QPushButton::clicked, this, &TEKategorieGUI::EditHierarchy);
        if (request.Mode == TKategorieMode::Choice)
            connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &TEKategorieGUI::accept);
        // itemChanged also fires when code sets a text or a check state; m_building keeps
        // Rebuild's own changes from being written back as ticks.
        connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
            if (m_building || m_request.Mode != TKategorieMode::Check)
                return;
            // The ticked node need not be the current one, so the shell is first moved to its row.
            if (m_shell->Locate(fGUID, Variant(guidOf(item))))
                m_shell->SetRowChecked(item->checkState(0) == Qt::Checked);
        });
    }
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TEKategorieGUI::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TEKategorieGUI::reject);
    layout->addWidget(buttons);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { currentChanged(item); });
    // Comes after the widgets and connections, because it ends in currentChanged, which fills the
    // fields and sets the buttons.
    Rebuild();
    resize(420, 460);
}

QString TEKategorieGUI::guidOf(QTreeWidgetItem *item) const
{
    return item ? item->data(0, GuidRole).toString() : QString();
}

// Makes the whole tree again from the shell's rows and selects the row the shell stood on, or the
// first node when that row is gone. Callers choose the selection by placing the shell before the
// call. Nodes held from before are deleted here.
void TEKategorieGUI::Rebuild()
{
    m_building = true;
    m_tree->clear();
    TDataSet *ds = m_shell->GetDataSet();
    // Read before the loop below, which leaves the dataset past its last row.
    const QString current = m_shell->IsEmpty() ? QString() : m_shell->FieldByName(fGUID)->AsString();
    struct Row {
        QString guid, parent, text;
        bool checked;
    };
    std::vector<Row> rows;
    const bool check = m_request.Mode == TKategorieMode::Check;
    // DisplayText and IsChecked answer for the current row, so they are collected during the walk,
    // together with the keys.
    for (ds->First(); !ds->Eof(); ds->Next())
        rows.push_back({ds->FieldByName(fGUID)->AsString(), ds->FieldByName(QStringLiteral("ParentGUID"))->AsString(),
                        m_shell->DisplayText(), check && m_shell->IsChecked()});
    QHash<QString, QTreeWidgetItem *> items;
    // The first pass only creates nodes, the second hangs them up. With a child B stored before
    // its parent A, both already exist when B looks for A.
    for (const Row &r : rows) {
        auto *item = new QTreeWidgetItem;
        item->setText(0, r.text);
        item->setData(0, GuidRole, r.guid);
        if (check)
            item->setCheckState(0, r.checked ? Qt::Checked : Qt::Unchecked);
        items.insert(r.guid, item);
    }
    // Parents before children whatever the row order; a row whose parent is
    // no row (the top level, "ALL") or in a flat list stands at the top.
    for (const Row &r : rows) {
        QTreeWidgetItem *parent = m_request.Flat ? nullptr : items.value(r.parent);
        // A row naming itself as parent is put at the top, since a node can't be its own child.
        if (parent && parent != items.value(r.guid))
            parent->addChild(items.value(r.guid));
        else
            m_tree->addTopLevelItem(items.value(r.guid));
    }
    m_tree->expandAll();
    QTreeWidgetItem *select = items.value(current, m_tree->topLevelItem(0));
    // Cleared before the selection, or currentChanged would return at once and leave the fields as
    // they were.
    m_building = false;
    if (select)
        m_tree->setCurrentItem(select);
    if (!current.isEmpty())
        m_shell->Locate(fGUID, Variant(current));
    // Called directly because setCurrentItem is skipped for an empty tree; a null node then
    // empties the fields and disables the commands.
    currentChanged(select);
}

// Keeps the shell on the row of the current node, then shows that row. The order matters: the
// fields and HasChildren are read from wherever the shell stands.
void TEKategorieGUI::currentChanged(QTreeWidgetItem *item)
{
    if (m_building)
        return;
    if (item)
        m_shell->Locate(fGUID, Variant(guidOf(item)));
    if (m_symbol) {
        const bool has = item && !m_shell->IsEmpty();
        m_symbol->setText(has ? m_shell->FieldByName(QStringLiteral("Symbol"))->AsString() : QString());
        m_nazwa->setText(has ? m_shell->FieldByName(QStringLiteral("Nazwa"))->AsString() : QString());
        m_path->setText(has ? m_shell->FieldByName(QStringLiteral("Path"))->AsString() : QString());
    }
    updateActions();
}

// Only a leaf may go. HasChildren is asked of the shell's current row, so this holds only while
// the shell and the tree agree.
bool TEKategorieGUI::CanDelete() const
{
    return m_tree->currentItem() && !m_shell->HasChildren();
}

void TEKategorieGUI::updateActions()
{
    if (!m_delete)
        return;
    QTreeWidgetItem *item = m_tree->currentItem();
    m_addSibling->setEnabled(item != nullptr);
    m_addChild->setEnabled(item != nullptr);
    m_rename->setEnabled(item != nullptr);
    m_delete->setEnabled(CanDelete());
    // Pending changes or a row still in edit are enough to offer Apply.
    m_apply->setEnabled(m_shell->GetChangeCount() > 0 || m_shell->IsEditing());
}

// Writes the Symbol and Nazwa texts into the current row and refreshes the node's text without a
// rebuild. An error is reported here and doesn't reach the caller, which goes on.
void TEKategorieGUI::postFields()
{
    if (m_shell->IsEmpty() || !m_tree->currentItem())
        return;
    TField *symbol = m_shell->FieldByName(QStringLiteral("Symbol"));
    TField *nazwa = m_shell->FieldByName(QStringLiteral("Nazwa"));
    // Leaving a field with its text untouched must not put the row into edit.
    if (symbol->AsString() == m_symbol->text() && nazwa->AsString() == m_nazwa->text())
        return;
    try {
        m_shell->Edit();
        symbol->SetAsString(m_symbol->text());
        nazwa->SetAsString(m_nazwa->text());
        m_shell->Post();
        m_tree->currentItem()->setText(0, m_shell->DisplayText());
    } catch (const Exception &e) {
        ShowErrorReport(e);
    }
    updateActions();
}

// Asks for a symbol and appends a category. On node C under P, a child gets C's GUID as its
// parent, while a sibling copies P from C's own row; a sibling of a top category is thus a top
// category too.
void TEKategorieGUI::AddCategory(bool child)
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    const QString parent = child ? guidOf(item) : m_shell->FieldByName(QStringLiteral("ParentGUID"))->AsString();
    IDBScreenApplication *screen = ScreenApplication();
    QString symbol = QStringLiteral("Nowa");
    // The symbol goes in as the suggested text and comes back as the answer. Cancelling, or having
    // no screen to ask on, adds nothing.
    if (!screen || !screen->InputQuery(windowTitle(), QStringLiteral("Podaj symbol nowej pozycji:"), symbol))
        return;
    try {
        // Set before Append, so the parent is known when the new row is started.
        m_shell->NewParentGUID = parent;
        m_shell->Append();
        m_shell->FieldByName(QStringLiteral("Symbol"))->SetAsString(symbol);
        m_shell->FieldByName(QStringLiteral("Nazwa"))->SetAsString(QString());
        m_shell->Post();
    } catch (const Exception &e) {
        m_shell->Cancel();
        ShowErrorReport(e);
    }
    Rebuild();
    if (m_nazwa)
        m_nazwa->setFocus();
}

// Changes the row's parent and returns true only when that was posted. A null newParent means the
// top level, written as "ALL". Dropping a node on its present parent, or a top node on empty
// space, changes nothing.
bool TEKategorieGUI::MoveCategory(QTreeWidgetItem *item, QTreeWidgetItem *newParent)
{
    if (!item || item->parent() == newParent)
        return false;
    // Climbs from the target to the root. For A > B > C, moving A onto C visits C, B and then A,
    // and is refused.
    for (const QTreeWidgetItem *p = newParent; p; p = p->parent())
        if (p == item)
            return false;   // under itself: the tree would lose the branch
    const QString guid = guidOf(item);
    try {
        // Text still in the fields belongs to the row being left, so it is posted before Locate
        // moves on.
        postFields();
        if (!m_shell->Locate(fGUID, Variant(guid)))
            return false;
        m_shell->Edit();
        m_shell->FieldByName(QStringLiteral("ParentGUID"))->SetAsString(newParent ? guidOf(newParent) : TopParentGUID);
        m_shell->Post();
    } catch (const Exception &e) {
        m_shell->Cancel();
        ShowErrorReport(e);
        return false;
    }
    Rebuild();
    return true;
}

// Takes the drop away from the tree and turns it into a change of parent. The node under the mouse
// becomes the parent; empty space gives null, the top level.
bool TEKategorieGUI::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree->viewport() && event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        QTreeWidgetItem *dragged = m_tree->currentItem();
        QTreeWidgetItem *target = m_tree->itemAt(drop->position().toPoint());
        // After a move action the view would remove the dragged node itself; with IgnoreAction it
        // leaves the nodes to Rebuild.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        MoveCategory(dragged, target);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Deletes the current category after a question. CanDelete is checked again here, whatever state
// the button is in, and with no screen to ask on nothing is deleted.
void TEKategorieGUI::DeleteCategory()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !CanDelete())
        return;
    IDBScreenApplication *screen = ScreenApplication();
    const QString question = QStringLiteral("Usunąć ten element ?\r\n\"%1\"")
                                 .arg(item->text(0) + QStringLiteral("\r\n") +
                                      m_shell->FieldByName(QStringLiteral("Symbol"))->AsString());
    if (!screen || !screen->Ask(question, false))
        return;
    try {
        m_shell->GetDataSet()->Delete();
    } catch (const Exception &e) {
        ShowErrorReport(e);
    }
    Rebuild();
}

// Posts the fields and the row before ApplyChanges, so the last typed text is among the changes
// applied. The tree is rebuilt after a failure too, and shows what the rows then hold.
void TEKategorieGUI::ApplyEdits()
{
    postFields();
    try {
        m_shell->Post();
        m_shell->ApplyChanges(-1);
    } catch (const Exception &e) {
        ShowErrorReport(e);
    }
    Rebuild();
}

// Opens the category editor from a choosing dialog and then reloads the rows. The ticks and the
// current key are saved first, because closing the shell drops its position.
void TEKategorieGUI::EditHierarchy()
{
    if (!m_service)
        return;
    const QString ticked = m_shell->GetCheckedText(false);
    const QString current = m_shell->IsEmpty() ? QString() : m_shell->FieldByName(fGUID)->AsString();
    hide();
    m_service->EditKategorie(m_shell->Kind());
    m_shell->Close();
    m_shell->RefreshCycle(false);
    // Needs the reloaded rows, and must precede Rebuild, which reads the ticks into the check
    // boxes.
    m_shell->SetCheckedText(ticked, false);
    if (!current.isEmpty())
        m_shell->Locate(fGUID, Variant(current));
    Rebuild();
    show();
}

// In Edit mode an error from the Post below keeps the dialog open. Otherwise the shell is left on
// the current node's row as the choice; ticks were already stored as they were made.
void TEKategorieGUI::accept()
{
    if (m_request.Mode == TKategorieMode::Edit) {
        postFields();
        try {
            m_shell->Post();
        } catch (const Exception &e) {
            ShowErrorReport(e);
            return;
        }
    } else if (QTreeWidgetItem *item = m_tree->currentItem()) {
        m_shell->Locate(fGUID, Variant(guidOf(item)));
    }
    QDialog::accept();
}

// Asks about unsaved changes in Edit mode. Yes goes through accept(), so a failed Post there
// leaves the dialog open; Cancel returns to it, and No closes. Without a screen to ask on, the
// answer counts as No.
void TEKategorieGUI::reject()
{
    if (m_request.Mode == TKategorieMode::Edit && (m_shell->IsEditing() || m_shell->GetChangeCount() > 0)) {
        IDBScreenApplication *screen = ScreenApplication();
        const int answer = screen ? screen->ShowMessageFlags(QStringLiteral("Zapisać wprowadzone zmiany?"), QString(),
                                                             mbfYesNoCancel)
                                  : idNo;
        if (answer == idCancel)
            return;
        if (answer == idYes) {
            accept();
            return;
        }
    }
    QDialog::reject();
}

// Runs the dialog modally on the request's shell; true means it was accepted. The service may be
// null, which hides the button for editing the hierarchy.
bool ExecuteKategorieDialog(TKategorieDialogRequest &request)
{
    TEKategorieGUI dialog(request, KategorieDB());
    return dialog.exec() == QDialog::Accepted;
}
