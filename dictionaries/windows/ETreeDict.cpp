/*
 * Shows the paths of a shell as a tree, for editing or for picking one node. The commands that
 * change paths write to the shell first and then rebuild the tree from its rows, so the tree is a
 * view and not a second copy to keep in step. The selected path travels in m_path, from which the
 * commands form new paths. Changes wait in the shell until accept applies them or reject drops
 * them; both then close and reread the shell.
 */
#include "dictionaries/windows/ETreeDict.h"

#include "dictionaries/treedict/TreeDictShells.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"

#include "core/Exceptions.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The whole path is kept on the item because its text is just the last name, which may repeat in
// other branches.
const int PathRole = Qt::UserRole + 1;

}   // namespace

// The shell is held by pointer, so it must outlive the dialog.
TETreeDict::TETreeDict(TShlTreeDict *shell, bool choiceMode, const QString &caption, const QString &rootName,
                       const QString &path, QWidget *parent)
    : QDialog(parent), m_shell(shell), m_choice(choiceMode)
{
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Edycja drzewa wyboru") : caption);
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(!choiceMode);
    m_pathLabel = new QLabel(this);
    m_pathLabel->setWordWrap(true);
    m_insert = new QPushButton(QStringLiteral("&Wstaw potomka"), this);
    m_insert->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    m_add = new QPushButton(QStringLiteral("&Dodaj pozycję"), this);
    m_add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    m_edit = new QPushButton(QStringLiteral("&Edytuj pozycję"), this);
    m_edit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_delete = new QPushButton(QStringLiteral("Usuń pozycję"), this);
    m_delete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    m_opis = new QPushButton(QStringLiteral("Opis pozycji..."), this);
    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(choiceMode ? QStringLiteral("Wybierz") : QStringLiteral("OK"),
                              QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TETreeDict::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TETreeDict::reject);

    auto *commands = new QVBoxLayout;
    for (QPushButton *b : {m_insert, m_add, m_edit, m_delete, m_opis}) {
        commands->addWidget(b);
        b->setVisible(!choiceMode);
    }
    commands->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_tree, 1);
    middle->addLayout(commands);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addWidget(m_pathLabel);
    layout->addWidget(buttons);

    connect(m_insert, &QPushButton::clicked, this, &TETreeDict::InsertChild);
    connect(m_add, &QPushButton::clicked, this, &TETreeDict::AddSibling);
    connect(m_edit, &QPushButton::clicked, this, &TETreeDict::EditNode);
    connect(m_delete, &QPushButton::clicked, this, &TETreeDict::DeleteNode);
    connect(m_opis, &QPushButton::clicked, this, &TETreeDict::EditDescription);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &TETreeDict::currentChanged);
    // A double-click takes the same way as the button, so a root inserted below is applied with
    // the choice.
    if (choiceMode)
        connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &TETreeDict::accept);

    // A shell that is already open keeps its rows and pending changes.
    if (!m_shell->IsActive())
        m_shell->RefreshCycle(false);
    // Without a first node no command would be enabled: a child needs a current item, a sibling
    // needs a parent.
    if (m_shell->IsEmpty())
        m_shell->InsertPath(rootName.isEmpty() ? QStringLiteral("Wszystkie") : rootName);
    rebuild(path);
    resize(480, 420);
}

// Finds each parent through the map of items made so far: "A|B" is hung under the item of "A". A
// path whose parent is not in the map yet lands at the top level, so ancestors have to come first.
void TETreeDict::rebuild(const QString &select)
{
    // Clearing and filling would otherwise report current items of a half-built tree;
    // currentChanged is called by hand at the end instead.
    const QSignalBlocker block(m_tree);
    m_tree->clear();
    QHash<QString, QTreeWidgetItem *> items;
    for (const QString &path : TreeDictWithAncestors(m_shell->Paths())) {
        QTreeWidgetItem *parent = items.value(TreeDictParentPath(path));
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, TreeDictNodeName(path));
        item->setData(0, PathRole, path);
        items.insert(path, item);
    }
    m_tree->expandAll();
    if (!SelectPath(select) && m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    currentChanged();
}

// Compares whole paths, so equal names in different branches are told apart. False leaves the
// selection as it was.
bool TETreeDict::SelectPath(const QString &path)
{
    if (path.isEmpty())
        return false;
    const auto found = m_tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    for (QTreeWidgetItem *item : found)
        if (item->data(0, PathRole).toString() == path) {
            m_tree->setCurrentItem(item);
            // Called directly because no signal comes while rebuild blocks them, or when the item
            // was already current.
            currentChanged();
            return true;
        }
    return false;
}

void TETreeDict::currentChanged()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    const QString path = item ? item->data(0, PathRole).toString() : QString();
    // A path without a row of its own leaves m_path at its last value.
    if (m_shell->PathExists(path))
        m_path = path;
    m_pathLabel->setText(m_path);
    m_pathLabel->setToolTip(m_path);
    // A top-level node can be renamed and given children, but gets no sibling and cannot be
    // deleted.
    const bool hasParent = item && item->parent();
    m_add->setEnabled(hasParent);
    m_delete->setEnabled(hasParent);
    m_edit->setEnabled(item != nullptr);
    m_insert->setEnabled(item != nullptr);
    if (item && m_shell->PathExists(path))
        m_shell->Locate(QStringLiteral("Symbol"), Variant(path));
}

// An empty result means "do nothing": cancelled, refused or unchanged. Renaming "A" to "A"
// therefore ends here, without a write.
QString TETreeDict::askName(const QString &start)
{
    IDBScreenApplication *screen = ScreenApplication();
    QString name = start;
    if (!screen || !screen->InputQuery(windowTitle(), QStringLiteral("Wprowadź nazwę:"), name))
        return QString();
    // The separator inside a name would make two levels of it: "B|C" under "A" would read as
    // "A|B|C".
    if (name.contains(TreeDictSeparator)) {
        screen->ShowError(QStringLiteral("Niedozwolone użycie znaku \"|\"!"), nullptr);
        return QString();
    }
    return name == start ? QString() : name;
}

// Reports an Exception and returns false, so that callers skip the rebuild or stay open;
// exceptions of other types pass through.
bool TETreeDict::run(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const Exception &e) {
        ShowErrorReport(e);
        return false;
    }
}

void TETreeDict::InsertChild()
{
    const QString name = askName(QString());
    if (name.isEmpty())
        return;
    const QString path = m_path + TreeDictSeparator + name;
    if (run([&] { m_shell->InsertPath(path); }))
        rebuild(path);
}

void TETreeDict::AddSibling()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    // At the top level the parent path is empty, and the new path would begin with the separator.
    if (!item || !item->parent())
        return;
    const QString name = askName(QString());
    if (name.isEmpty())
        return;
    const QString path = TreeDictParentPath(m_path) + TreeDictSeparator + name;
    if (run([&] { m_shell->InsertPath(path); }))
        rebuild(path);
}

void TETreeDict::EditNode()
{
    if (m_path.isEmpty())
        return;
    const QString name = askName(TreeDictNodeName(m_path));
    if (name.isEmpty())
        return;
    const QString parent = TreeDictParentPath(m_path);
    // Renaming "A|B" to "C" gives "A|C", while a top-level "A" becomes plain "C".
    const QString path = parent.isEmpty() ? name : parent + TreeDictSeparator + name;
    if (run([&] { m_shell->RenamePath(m_path, path); }))
        rebuild(path);
}

void TETreeDict::DeleteNode()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !item->parent())
        return;
    // The deleted path cannot be selected again, so the selection moves to its parent.
    const QString next = TreeDictParentPath(m_path);
    if (run([&] { m_shell->DeletePath(m_path); }))
        rebuild(next);
}

void TETreeDict::EditDescription()
{
    IDBScreenApplication *screen = ScreenApplication();
    // The field is read from the shell's current row, so the row must be found first.
    if (!screen || m_path.isEmpty() || !m_shell->Locate(QStringLiteral("Symbol"), Variant(m_path)))
        return;
    QString text = m_shell->FieldByName(QStringLiteral("Opis"))->AsString();
    if (!screen->ExecuteEditMemo(text, QStringLiteral("Opisu pozycji \"%1\"").arg(m_path)))
        return;
    // Line breaks go without a space in their place: "ab", break, "cd" is stored as "abcd".
    text.remove(u'\r');
    text.remove(u'\n');
    run([&] {
        m_shell->Edit();
        m_shell->FieldByName(QStringLiteral("Opis"))->SetAsString(text);
        m_shell->Post();
    });
}

void TETreeDict::accept()
{
    const bool ok = run([&] {
        // Posting first brings a row still being edited into the change count.
        m_shell->Post();
        if (m_shell->GetChangeCount() > 0) {
            m_shell->ApplyChanges(0);
            // A failure told by the flag becomes an exception, so run reports it like a thrown
            // one.
            if (!m_shell->ApplySucceeded)
                throw Exception(QStringLiteral("Zmian nie zapisano w bazie danych."));
        }
    });
    // A failed apply keeps the dialog and its changes: closing and
    // reopening the rows now would drop them.
    if (!ok)
        return;
    m_shell->Close();
    m_shell->RefreshCycle(false);
    QDialog::accept();
}

// Also reached by Esc. The row being edited is cancelled first, then the changes already posted.
void TETreeDict::reject()
{
    m_shell->Cancel();
    m_shell->CancelChanges();
    m_shell->Close();
    m_shell->RefreshCycle(false);
    QDialog::reject();
}

bool EditTreeDict(const QString &caption, const QString &rootName, TShlTreeDict *shell)
{
    TETreeDict dialog(shell, false, caption, rootName, QString());
    return dialog.exec() == QDialog::Accepted;
}

// On entry path names the node to select; it is overwritten after an accepted choice and left
// alone otherwise.
bool ChooseTreeDictNode(const QString &caption, const QString &rootName, TShlTreeDict *shell, QString &path)
{
    TETreeDict dialog(shell, true, caption, rootName, path);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    path = dialog.CurrentPath();
    return true;
}
