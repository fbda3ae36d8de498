#pragma once
// TEKategorieGUI ("Kategorie..."): the dialog of the categories service in
// its three modes. "EDIT" edits the hierarchy of a kind (a tree with the
// fields Symbol, Nazwa and Path and the commands to add, rename and delete);
// "CHOICE" picks one category (a double-click chooses) and "CHECK" ticks
// several, both with "&Edytuj kategorie" to edit the hierarchy on the way.
// The tree is a view over a TParentKeyTreeModel of the shell's rows, which
// follows an added, renamed, moved or deleted category by its own row.

#include "dictionaries/kategorie/Kategorie.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTreeView;
class TParentKeyTreeModel;

class TEKategorieGUI : public QDialog {
    Q_OBJECT
public:
    // service: the service whose hierarchy "&Edytuj kategorie" edits (may
    // be nullptr: the command is hidden).
    TEKategorieGUI(TKategorieDialogRequest &request, TKategorieDB *service, QWidget *parent = nullptr);

    QTreeView *Tree() const { return m_tree; }
    TParentKeyTreeModel *Model() const { return m_model; }
    // Reads the tree again from the shell's rows, the current row current.
    void Rebuild();
    // EDIT: a new category beside the selected one (needs a parent) or under it.
    void AddCategory(bool child);
    // EDIT: deletes the selected category after the question; one with
    // children cannot be deleted.
    void DeleteCategory();
    // EDIT: puts the category under another parent (empty: the top level),
    // as a drag and drop in the tree does; false, with nothing changed, for
    // a move under its own parent, under itself or one of its descendants.
    // The paths follow at the apply.
    bool MoveCategory(const QString &guid, const QString &newParentGuid);
    // EDIT: posts and applies.
    void ApplyEdits();
    // CHOICE and CHECK: edits the hierarchy and comes back with the ticks.
    void EditHierarchy();
    [[nodiscard]] bool CanDelete() const;

    void accept() override;
    void reject() override;

protected:
    // EDIT: a drop in the tree moves the dragged category (MoveCategory).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void currentChanged(const QModelIndex &index);
    void updateActions();
    void postFields();
    QString currentGuid() const;
    void selectGuid(const QString &guid);

    TKategorieDialogRequest &m_request;
    TKategorieDB *m_service;
    TShellKategorie_def *m_shell;
    TParentKeyTreeModel *m_model;
    QTreeView *m_tree;
    QLabel *m_label = nullptr;
    QLineEdit *m_symbol = nullptr, *m_nazwa = nullptr, *m_path = nullptr;
    QPushButton *m_addSibling = nullptr, *m_addChild = nullptr, *m_rename = nullptr, *m_delete = nullptr,
                *m_apply = nullptr, *m_editHierarchy = nullptr, *m_ok = nullptr;
    bool m_building = false;
};

// The runner the service uses by default: the dialog, modal.
bool ExecuteKategorieDialog(TKategorieDialogRequest &request);
