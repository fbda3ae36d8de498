/*
 * Shows the category rows of a shell as a tree and lets the user edit, pick or tick them,
 * depending on the request's mode. The shell's current row is the working state: selecting a tree
 * row locates the shell on the same GUID, and the field boxes, buttons and commands then act on
 * that row. Add, rename, move and delete change the shell first and then patch the one row in the
 * tree model, while Rebuild reads all rows again. Changes stay pending in the shell until
 * ApplyEdits calls ApplyChanges. m_building mutes the selection handler while the model itself is
 * changing.
 */
#include "dictionaries/kategorie/windows/EKategorieGUI.h"

#include "dictionaries/treedict/windows/DictWindows_p.h"

#include "dictionaries/treedict/ParentKeyTreeModel.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"

#include "core/Exceptions.h"

#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using dictionary_windows::GuidField;
using dictionary_windows::GuidsInOrder;
// The parent key of the categories at the top of a kind.
const QString TopParentGUID = QStringLiteral("ALL");

}   // namespace

// The request is kept by reference and its shell by pointer, so both must outlive the dialog. Only
// the widgets of the requested mode are created; the others stay nullptr, and the methods shared
// by the modes test for that before they touch a field box or a button.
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
    m_model = new TParentKeyTreeModel(this);
    m_model->SetFlat(request.Flat);
    m_model->SetCheckable(request.Mode == TKategorieMode::Check);
    // SetRowChecked works on the shell's current row, so the shell has to move to the ticked
    // category first; a GUID it cannot find changes nothing. The ticked row need not be the
    // selected one, so afterwards the shell may stand elsewhere than the tree.
    m_model->OnCheckChanged = [this](const QString &guid, bool checked) {
        if (m_shell->Locate(GuidField, Variant(guid)))
            m_shell->SetRowChecked(checked);
    };
    m_tree = new QTreeView(this);
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(!request.Flat);
    if (edit && !request.Flat) {
        // The tree only carries the drag; the drop changes the row's parent
        // and the model moves the category's row.
        m_tree->setDragDropMode(QAbstractItemView::InternalMove);
        // Qt delivers the drop events of an item view to its viewport, so a filter on the tree
        // itself would not see them.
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
        // The button only puts the cursor in the symbol box; the new name is stored by postFields
        // once the editing there is finished.
        connect(m_rename, &QPushButton::clicked, this, [this] { m_symbol->setFocus(); });
        connect(m_delete, &QPushButton::clicked, this, &TEKategorieGUI::DeleteCategory);
        connect(m_apply, &QPushButton::clicked, this, &TEKategorieGUI::ApplyEdits);
        // editingFinished comes on Enter and when the box loses the focus, so leaving either box
        // posts both of them.
        for (QLineEdit *e : {m_symbol, m_nazwa})
            connect(e, &QLineEdit::editingFinished, this, &TEKategorieGUI::postFields);
    } else {
        m_editHierarchy = buttons->addButton(QStringLiteral("&Edytuj kategorie"), QDialogButtonBox::ActionRole);
        m_editHierarchy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
        m_editHierarchy->setVisible(service != nullptr);
        m_ok = buttons->addButton(QStringLiteral("Wybierz"), QDialogButtonBox::AcceptRole);
        connect(m_editHierarchy, &QPushButton::clicked, this, &TEKategorieGUI::EditHierarchy);
        // Only a single choice is complete with a double-click; with check boxes the dialog stays
        // open for further ticks.
        if (request.Mode == TKategorieMode::Choice)
            connect(m_tree, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
                if (index.isValid())
                    accept();
            });
    }
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TEKategorieGUI::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TEKategorieGUI::reject);
    layout->addWidget(buttons);
    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection to the earlier one would stay silent.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) { currentChanged(index); });
    // Comes last: it ends in currentChanged, which fills the field boxes and sets the buttons
    // created above.
    Rebuild();
    resize(420, 460);
}

QString TEKategorieGUI::currentGuid() const
{
    return TParentKeyTreeModel::GuidOf(m_tree->currentIndex());
}

// A GUID without a row in the tree leaves the selection as it is. Selecting the row that is
// already current sends no signal, so a caller that needs the boxes refreshed calls currentChanged
// itself.
void TEKategorieGUI::selectGuid(const QString &guid)
{
    const QModelIndex at = m_model->IndexOf(guid);
    if (at.isValid())
        m_tree->setCurrentIndex(at);
}

// Remembers the current GUID, walks the dataset from first to last to collect the rows, reloads
// the model and then brings tree and shell back to the remembered category. The walk moves the
// shell's cursor, hence the restoring at the end.
void TEKategorieGUI::Rebuild()
{
    m_building = true;
    TDataSet *ds = m_shell->GetDataSet();
    const QString current = m_shell->IsEmpty() ? QString() : m_shell->FieldByName(GuidField)->AsString();
    std::vector<TParentKeyTreeModel::Row> rows;
    const bool check = m_request.Mode == TKategorieMode::Check;
    // DisplayText and IsChecked are asked of the shell for the row the loop stands on, so the loop
    // must walk the shell's own dataset.
    for (ds->First(); !ds->Eof(); ds->Next())
        rows.push_back({ds->FieldByName(GuidField)->AsString(), ds->FieldByName(QStringLiteral("ParentGUID"))->AsString(),
                        m_shell->DisplayText(), check && m_shell->IsChecked()});
    m_model->Reload(rows);
    m_tree->expandAll();
    const QModelIndex select = m_model->IndexOrFirst(current);
    // Cleared before the selection is set, so that the handler works again for the row that
    // becomes current.
    m_building = false;
    if (select.isValid())
        m_tree->setCurrentIndex(select);
    if (!current.isEmpty())
        m_shell->Locate(GuidField, Variant(current));
    // Called directly because setCurrentIndex sends no signal when the index is already current.
    // It also locates the shell on the row the tree selected, should that differ from the
    // remembered one.
    currentChanged(select);
}

// Carries a selection from the tree to the shell and from there to the field boxes. An invalid
// index leaves the shell on its row, empties the boxes and turns off the commands that need a
// selected category.
void TEKategorieGUI::currentChanged(const QModelIndex &index)
{
    // While the model reloads or loses a row, Qt may move the current index by itself; following
    // it would move the shell in the middle of that work.
    if (m_building)
        return;
    if (index.isValid())
        m_shell->Locate(GuidField, Variant(TParentKeyTreeModel::GuidOf(index)));
    if (m_symbol) {
        const bool has = index.isValid() && !m_shell->IsEmpty();
        m_symbol->setText(has ? m_shell->FieldByName(QStringLiteral("Symbol"))->AsString() : QString());
        m_nazwa->setText(has ? m_shell->FieldByName(QStringLiteral("Nazwa"))->AsString() : QString());
        m_path->setText(has ? m_shell->FieldByName(QStringLiteral("Path"))->AsString() : QString());
    }
    updateActions();
}

// HasChildren is asked of the shell's current row, so the answer fits the selected category only
// while the shell stands on it, which currentChanged sees to.
bool TEKategorieGUI::CanDelete() const
{
    return m_tree->currentIndex().isValid() && !m_shell->HasChildren();
}

void TEKategorieGUI::updateActions()
{
    // m_delete stands for the whole group of editing buttons: they are created together or not at
    // all.
    if (!m_delete)
        return;
    const bool item = m_tree->currentIndex().isValid();
    m_addSibling->setEnabled(item);
    m_addChild->setEnabled(item);
    m_rename->setEnabled(item);
    m_delete->setEnabled(CanDelete());
    // An open edit counts as well as posted changes, since ApplyEdits posts it before applying.
    m_apply->setEnabled(m_shell->GetChangeCount() > 0 || m_shell->IsEditing());
}

// Writes the symbol and name boxes to the shell's current row. Besides the boxes' own signal, the
// move, apply and accept paths call it first, so that text still being typed is not left behind.
void TEKategorieGUI::postFields()
{
    if (m_shell->IsEmpty() || !m_tree->currentIndex().isValid())
        return;
    TField *symbol = m_shell->FieldByName(QStringLiteral("Symbol"));
    TField *nazwa = m_shell->FieldByName(QStringLiteral("Nazwa"));
    // Without this test, merely leaving a box would open an edit and post a row in which nothing
    // changed.
    if (symbol->AsString() == m_symbol->text() && nazwa->AsString() == m_nazwa->text())
        return;
    try {
        m_shell->Edit();
        symbol->SetAsString(m_symbol->text());
        nazwa->SetAsString(m_nazwa->text());
        m_shell->Post();
        // The tree text is read back after the post, as DisplayText is the shell's own rendering
        // of the row and not simply one of the boxes.
        m_model->SetText(m_shell->FieldByName(GuidField)->AsString(), m_shell->DisplayText());
    } catch (const Exception &e) {
        ShowErrorReport(e);
    }
    updateActions();
}

void TEKategorieGUI::AddCategory(bool child)
{
    const QString selected = currentGuid();
    if (selected.isEmpty())
        return;
    // A sibling takes over the parent of the selected category, read from the shell's current row.
    // For example, beside a top category the new one gets "ALL", while under it the new one gets
    // that category's GUID.
    const QString parent = child ? selected : m_shell->FieldByName(QStringLiteral("ParentGUID"))->AsString();
    QString symbol = QStringLiteral("Nowa");
    if (!Screen().ValueDialogs().InputQuery(windowTitle(), QStringLiteral("Podaj symbol nowej pozycji:"), symbol))
        return;
    try {
        // Must be set before Append: the parent is handed over through this member, and nothing
        // below writes ParentGUID.
        m_shell->NewParentGUID = parent;
        m_shell->Append();
        m_shell->FieldByName(QStringLiteral("Symbol"))->SetAsString(symbol);
        m_shell->FieldByName(QStringLiteral("Nazwa"))->SetAsString(QString());
        m_shell->Post();
        // One new row in the tree, where a reading of the rows would put it.
        const QString guid = m_shell->FieldByName(GuidField)->AsString();
        // An empty GUID means the top level of the tree. It is used in a flat list and when the
        // parent has no row in the tree, as with "ALL" when no category bears that GUID.
        const QString shownParent = m_request.Flat || !m_model->IndexOf(parent).isValid() ? QString() : parent;
        m_model->Insert({guid, parent, m_shell->DisplayText(), false}, m_model->PositionInOrder(guid, shownParent, GuidsInOrder(m_shell->GetDataSet())));
        if (!shownParent.isEmpty())
            m_tree->expand(m_model->IndexOf(shownParent));
        selectGuid(guid);
        // Refreshes the boxes and buttons even if the selection did not change and so sent no
        // signal.
        currentChanged(m_tree->currentIndex());
    } catch (const Exception &e) {
        // The unfinished row is dropped first, so that Rebuild does not walk the dataset with a
        // failed insert still open.
        m_shell->Cancel();
        ShowErrorReport(e);
        Rebuild();
    }
    // The new category was created with an empty name, so the name box is the next thing to fill
    // in.
    if (m_nazwa)
        m_nazwa->setFocus();
}

// Checks the move against the tree, stores the new parent in the shell and only then moves the row
// in the model, so a failed post leaves the tree as it was. The GUID must have a row in the tree.
bool TEKategorieGUI::MoveCategory(const QString &guid, const QString &newParentGuid)
{
    if (!m_model->IndexOf(guid).isValid() || m_model->ShownParentOf(guid) == newParentGuid)
        return false;
    if (!newParentGuid.isEmpty() && m_model->IsInSubtree(newParentGuid, guid))
        return false;   // under itself: the tree would lose the branch
    try {
        // Must run before Locate: the boxes belong to the row that is still current, and after the
        // shell has moved their text would be written to the wrong category.
        postFields();
        if (!m_shell->Locate(GuidField, Variant(guid)))
            return false;
        m_shell->Edit();
        // The top level is an empty GUID in the tree but "ALL" in the row, so it is translated
        // here.
        m_shell->FieldByName(QStringLiteral("ParentGUID"))
            ->SetAsString(newParentGuid.isEmpty() ? TopParentGUID : newParentGuid);
        m_shell->Post();
    } catch (const Exception &e) {
        m_shell->Cancel();
        ShowErrorReport(e);
        return false;
    }
    m_model->Move(guid, newParentGuid, m_model->PositionInOrder(guid, newParentGuid, GuidsInOrder(m_shell->GetDataSet())));
    if (!newParentGuid.isEmpty())
        m_tree->expand(m_model->IndexOf(newParentGuid));
    selectGuid(guid);
    return true;
}

bool TEKategorieGUI::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree->viewport() && event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        // The dragged category is taken to be the current one, since pressing the mouse on a row
        // to drag it also selects it.
        const QString dragged = currentGuid();
        // A drop on the empty area below the rows hits no index and gives an empty GUID, which
        // MoveCategory reads as the top level.
        const QString target = TParentKeyTreeModel::GuidOf(m_tree->indexAt(drop->position().toPoint()));
        // If the drag ended as a move, the view would remove the source row itself; IgnoreAction
        // leaves the model's rows to MoveCategory.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        if (!dragged.isEmpty())
            MoveCategory(dragged, target);
        // The event ends here even when the move was refused, so the view's own drop handling
        // never inserts a row.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TEKategorieGUI::DeleteCategory()
{
    const QModelIndex item = m_tree->currentIndex();
    if (!item.isValid() || !CanDelete())
        return;
    // The quotes hold two lines: the text shown in the tree and below it the symbol from the
    // shell's row.
    const QString question = QStringLiteral("Usunąć ten element ?\r\n\"%1\"")
                                 .arg(item.data().toString() + QStringLiteral("\r\n") +
                                      m_shell->FieldByName(QStringLiteral("Symbol"))->AsString());
    if (!ScreenQuestion(question, false))
        return;
    try {
        m_shell->GetDataSet()->Delete();
    } catch (const Exception &e) {
        ShowErrorReport(e);
        // After a failed deletion the tree is read again, so that it shows what the shell really
        // holds.
        Rebuild();
        return;
    }
    // The row leaves the tree; the shell's new current row becomes current.
    m_building = true;
    // The index was taken before the deletion in the dataset and is still good here, as the model
    // has not changed since. Removing the row may move the tree's current index, which m_building
    // keeps from reaching the shell.
    m_model->Remove(TParentKeyTreeModel::GuidOf(item));
    const QString current = m_shell->IsEmpty() ? QString() : m_shell->FieldByName(GuidField)->AsString();
    const QModelIndex select = m_model->IndexOrFirst(current);
    m_building = false;
    if (select.isValid())
        m_tree->setCurrentIndex(select);
    currentChanged(select);
}

// Posts the boxes and any open edit, then sends the pending changes. The rebuild follows after an
// error too, and it is what brings recalculated values such as the paths into view.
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

void TEKategorieGUI::EditHierarchy()
{
    if (!m_service)
        return;
    // Ticks and current row are kept as text and GUID because closing and refreshing the shell
    // reads its rows anew. They are put back after the refresh and before Rebuild, which copies
    // the ticks into the model.
    const QString ticked = m_shell->GetCheckedText(false);
    const QString current = m_shell->IsEmpty() ? QString() : m_shell->FieldByName(GuidField)->AsString();
    hide();
    m_service->EditKategorie(m_shell->Kind());
    m_shell->Close();
    m_shell->RefreshCycle(false);
    m_shell->SetCheckedText(ticked, false);
    if (!current.isEmpty())
        m_shell->Locate(GuidField, Variant(current));
    Rebuild();
    show();
}

// In Edit mode this posts but does not apply: pending changes stay in the shell when the dialog
// closes. In the other modes the result is the shell's state, that is its current row and its
// ticks.
void TEKategorieGUI::accept()
{
    if (m_request.Mode == TKategorieMode::Edit) {
        postFields();
        try {
            // postFields reports its own errors and returns nothing, so an edit still open is
            // posted here, where an exception keeps the dialog open.
            m_shell->Post();
        } catch (const Exception &e) {
            ShowErrorReport(e);
            return;
        }
    } else if (const QString guid = currentGuid(); !guid.isEmpty()) {
        // Ticking a box may have moved the shell away from the selected category, so it is located
        // once more before closing.
        m_shell->Locate(GuidField, Variant(guid));
    }
    QDialog::accept();
}

// QDialog also sends Escape and the window's close button here. The question comes only in Edit
// mode with an open edit or pending changes: Cancel stays in the dialog, Yes goes through accept,
// which may itself refuse to close, and No closes without touching the shell.
void TEKategorieGUI::reject()
{
    if (m_request.Mode == TKategorieMode::Edit && (m_shell->IsEditing() || m_shell->GetChangeCount() > 0)) {
        const int answer = Screen().Messages().ShowMessageFlags(QStringLiteral("Zapisać wprowadzone zmiany?"),
                                                                QString(), mbfYesNoCancel);
        if (answer == idCancel)
            return;
        if (answer == idYes) {
            accept();
            return;
        }
    }
    QDialog::reject();
}

// The caller finds the outcome in the request's shell, not in the return value, which only tells
// whether the dialog was accepted.
bool ExecuteKategorieDialog(TKategorieDialogRequest &request)
{
    TEKategorieGUI dialog(request, KategorieDB());
    return dialog.exec() == QDialog::Accepted;
}
