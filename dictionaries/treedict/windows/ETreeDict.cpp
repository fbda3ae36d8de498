/*
 * Runs a modal dialog over a dictionary whose nodes are paths joined by "|". Adding, renaming and
 * deleting change the shell's rows first and, when that raises no exception, repeat the change in
 * the tree model, so the whole tree is not read again. m_path holds the last current path that the
 * shell knows; the commands work from it and the caller receives it. Changes wait in the shell
 * until accept applies them or reject cancels them, and both then close and reopen the rows.
 */
#include "dictionaries/treedict/windows/ETreeDict.h"

#include "dictionaries/treedict/TreeDictModel.h"
#include "dictionaries/treedict/TreeDictShells.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"

#include "core/Exceptions.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

TETreeDict::TETreeDict(TShlTreeDict *shell, bool choiceMode, const QString &caption, const QString &rootName,
                       const QString &path, QWidget *parent)
    : QDialog(parent), m_shell(shell), m_choice(choiceMode)
{
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Edycja drzewa wyboru") : caption);
    m_model = new TTreeDictModel(this);
    m_tree = new QTreeView(this);
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows of one height let the view place a tree of many thousand nodes
    // without measuring each.
    m_tree->setUniformRowHeights(true);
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
        // A hidden button's shortcut doesn't fire, so choice mode loses the commands together with
        // their buttons.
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
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &TETreeDict::currentChanged);
    // A tree read again shows every node, as it did at opening.
    connect(m_model, &QAbstractItemModel::modelReset, m_tree, &QTreeView::expandAll);
    if (choiceMode)
        connect(m_tree, &QTreeView::doubleClicked, this, &TETreeDict::accept);

    if (!m_shell->IsActive())
        m_shell->RefreshCycle(false);
    // The tree needs a first node for the commands to start from: with no current node both adding
    // buttons are disabled.
    if (m_shell->IsEmpty())
        m_shell->InsertPath(rootName.isEmpty() ? QStringLiteral("Wszystkie") : rootName);
    rebuild(path);
    resize(480, 420);
}

void TETreeDict::rebuild(const QString &select)
{
    {
        // Silences the selection model while the nodes are replaced, so currentChanged doesn't run
        // for passing states; the call at the end brings m_path, the label and the buttons up to
        // date.
        const QSignalBlocker block(m_tree->selectionModel());
        m_model->Reload(m_shell->Paths());
    }
    if (!SelectPath(select) && m_model->rowCount() > 0)
        m_tree->setCurrentIndex(m_model->index(0, 0));
    currentChanged();
}

bool TETreeDict::SelectPath(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QModelIndex index = m_model->IndexOfPath(path);
    if (!index.isValid())
        return false;
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    // setCurrentIndex signals nothing when the index is already current, so the refresh is called
    // directly.
    currentChanged();
    return true;
}

QString TETreeDict::currentNodePath() const { return TTreeDictModel::PathOf(m_tree->currentIndex()); }

// A top-level node's parent index is invalid. That is what bars the root from being deleted or
// given siblings.
bool TETreeDict::currentHasParent() const { return m_tree->currentIndex().parent().isValid(); }

void TETreeDict::currentChanged()
{
    const bool hasItem = m_tree->currentIndex().isValid();
    const QString path = currentNodePath();
    // A path the shell doesn't know leaves m_path at the last known one, and the label shows that
    // one too.
    if (m_shell->PathExists(path))
        m_path = path;
    m_pathLabel->setText(m_path);
    m_pathLabel->setToolTip(m_path);
    const bool hasParent = currentHasParent();
    m_add->setEnabled(hasParent);
    m_delete->setEnabled(hasParent);
    m_edit->setEnabled(hasItem);
    m_insert->setEnabled(hasItem);
    if (hasItem && m_shell->PathExists(path))
        m_shell->Locate(QStringLiteral("Symbol"), Variant(path));
}

QString TETreeDict::askName(const QString &start)
{
    QString name = start;
    if (!Screen().ValueDialogs().InputQuery(windowTitle(), QStringLiteral("Wprowadź nazwę:"), name))
        return QString();
    // A separator inside a name would turn one level into two: "Farby|Lakiery" entered under
    // "Chemia" would read as a node Lakiery within Farby.
    if (name.contains(TreeDictSeparator)) {
        ScreenErrorReport(QStringLiteral("Niedozwolone użycie znaku \"|\"!"));
        return QString();
    }
    return name == start ? QString() : name;
}

// Reports an Exception to the user and answers false, which lets a command leave before it touches
// the model. Exceptions of other types pass through.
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
    // With m_path "Wszystkie|Chemia" and the name "Farby" this gives "Wszystkie|Chemia|Farby".
    const QString path = m_path + TreeDictSeparator + name;
    if (!run([&] { m_shell->InsertPath(path); }))
        return;
    m_model->InsertPath(path);
    // m_path still names the parent here. SelectPath moves it to the new node, so the parent is
    // expanded first.
    m_tree->expand(m_model->IndexOfPath(m_path));
    SelectPath(path);
}

void TETreeDict::AddSibling()
{
    if (!currentHasParent())
        return;
    const QString name = askName(QString());
    if (name.isEmpty())
        return;
    // With "Wszystkie|Chemia" current, "Farby" becomes "Wszystkie|Farby". A top-level node was
    // turned away above, as its empty parent path would make the new one start with a separator.
    const QString path = TreeDictParentPath(m_path) + TreeDictSeparator + name;
    if (!run([&] { m_shell->InsertPath(path); }))
        return;
    m_model->InsertPath(path);
    SelectPath(path);
}

void TETreeDict::EditNode()
{
    if (m_path.isEmpty())
        return;
    const QString name = askName(TreeDictNodeName(m_path));
    if (name.isEmpty())
        return;
    const QString parent = TreeDictParentPath(m_path);
    // The root has no parent path, so its new path is the bare name, while "Wszystkie|Chemia"
    // renamed to "Farby" keeps its first part.
    const QString path = parent.isEmpty() ? name : parent + TreeDictSeparator + name;
    // A copy, because signals raised while the model changes can reach currentChanged and move
    // m_path.
    const QString old = m_path;
    if (!run([&] { m_shell->RenamePath(old, path); }))
        return;
    // The shell is already renamed, so Paths() hands the model the new list.
    m_model->RenamePath(old, path, m_shell->Paths());
    SelectPath(path);
}

void TETreeDict::DeleteNode()
{
    if (!currentHasParent())
        return;
    const QString gone = m_path;
    const QString next = TreeDictParentPath(gone);
    if (!run([&] { m_shell->DeletePath(gone); }))
        return;
    {
        // Removing the current row makes Qt pick another one. With the signals blocked that pick
        // never reaches m_path, which goes from the deleted node to its parent through SelectPath.
        const QSignalBlocker block(m_tree->selectionModel());
        m_model->RemovePath(gone);
    }
    SelectPath(next);
}

void TETreeDict::EditDescription()
{
    if (m_path.isEmpty() || !m_shell->Locate(QStringLiteral("Symbol"), Variant(m_path)))
        return;
    QString text = m_shell->FieldByName(QStringLiteral("Opis"))->AsString();
    if (!Screen().ValueDialogs().ExecuteEditMemo(text, QStringLiteral("Opisu pozycji \"%1\"").arg(m_path)))
        return;
    // The breaks are taken out with nothing in their place: "a\r\nb" is stored as "ab".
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
        // Posts a row still being edited, so that it is among the changes counted next.
        m_shell->Post();
        if (m_shell->GetChangeCount() > 0) {
            m_shell->ApplyChanges(0);
            // An apply can fail without raising anything; throwing here sends that case through
            // the same report and the same false result.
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

// Esc and the window's close button come here as well. Cancel ends the edit of the current row,
// then CancelChanges drops the rows already posted.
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

bool ChooseTreeDictNode(const QString &caption, const QString &rootName, TShlTreeDict *shell, QString &path)
{
    // path goes in as the node to select first and is written again only after OK, so a cancelled
    // choice leaves the caller's value as it was.
    TETreeDict dialog(shell, true, caption, rootName, path);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    path = dialog.CurrentPath();
    return true;
}
