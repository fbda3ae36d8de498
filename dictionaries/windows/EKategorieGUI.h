#pragma once
// TEKategorieGUI ("Kategorie..."): the dialog of the categories service in
// its three modes. "EDIT" edits the hierarchy of a kind (a tree with the
// fields Symbol, Nazwa and Path and the commands to add, rename and delete);
// "CHOICE" picks one category (a double-click chooses) and "CHECK" ticks
// several, both with "&Edytuj kategorie" to edit the hierarchy on the way.

#include "dictionaries/kategorie/Kategorie.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TEKategorieGUI : public QDialog {
    Q_OBJECT
public:
    // service: the service whose hierarchy "&Edytuj kategorie" edits (may
    // be nullptr: the command is hidden).
    TEKategorieGUI(TKategorieDialogRequest &request, TKategorieDB *service, QWidget *parent = nullptr);

    QTreeWidget *Tree() const { return m_tree; }
    // Makes the tree again from the shell's rows, the current row current.
    void Rebuild();
    // EDIT: a new category beside the selected one (needs a parent) or under it.
    void AddCategory(bool child);
    // EDIT: deletes the selected category after the question; one with
    // children cannot be deleted.
    void DeleteCategory();
    // EDIT: puts the category under another parent (nullptr: the top
    // level), as a drag and drop in the tree does; false, with nothing
    // changed, for a move under itself or one of its descendants. The paths
    // follow at the apply.
    bool MoveCategory(QTreeWidgetItem *item, QTreeWidgetItem *newParent);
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
    void currentChanged(QTreeWidgetItem *item);
    void updateActions();
    void postFields();
    QString guidOf(QTreeWidgetItem *item) const;

    TKategorieDialogRequest &m_request;
    TKategorieDB *m_service;
    TShellKategorie_def *m_shell;
    QTreeWidget *m_tree;
    QLabel *m_label = nullptr;
    QLineEdit *m_symbol = nullptr, *m_nazwa = nullptr, *m_path = nullptr;
    QPushButton *m_addSibling = nullptr, *m_addChild = nullptr, *m_rename = nullptr, *m_delete = nullptr,
                *m_apply = nullptr, *m_editHierarchy = nullptr, *m_ok = nullptr;
    bool m_building = false;
};

// The runner the service uses by default: the dialog, modal.
bool ExecuteKategorieDialog(TKategorieDialogRequest &request);
