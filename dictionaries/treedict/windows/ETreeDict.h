#pragma once
// TETreeDict: the path dialog over one tree dictionary (a TShlTreeDict over
// the caller's dataset). In choice mode it picks a path ("Wybierz"); in
// edit mode it adds, renames, deletes and describes nodes. OK applies the
// changes (no error tolerated) and reads the rows again; any other close
// drops the pending changes. When the apply fails the dialog stays open
// with the changes, so nothing is lost.

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTreeView;
class TShlTreeDict;
class TTreeDictModel;

class TETreeDict : public QDialog {
    Q_OBJECT
public:
    // shell: open or not (not owned); rootName "Wszystkie" when empty.
    TETreeDict(TShlTreeDict *shell, bool choiceMode, const QString &caption, const QString &rootName,
               const QString &path, QWidget *parent = nullptr);

    [[nodiscard]] QString CurrentPath() const { return m_path; }
    QTreeView *Tree() const { return m_tree; }
    // The nodes the tree shows; each command changes only the nodes it
    // touches.
    TTreeDictModel *Model() const { return m_model; }
    // Selects the node of the path; false when the tree has none.
    bool SelectPath(const QString &path);

    // The commands; each asks for its name through the screen service.
    void InsertChild();
    void AddSibling();
    void EditNode();
    void DeleteNode();
    void EditDescription();

    void accept() override;
    void reject() override;

private:
    // Reads the whole tree again (at opening).
    void rebuild(const QString &select);
    void currentChanged();
    // The current node's path; empty without one.
    [[nodiscard]] QString currentNodePath() const;
    [[nodiscard]] bool currentHasParent() const;
    // Asks for a name; empty when cancelled, unchanged, empty or refused.
    QString askName(const QString &start);
    bool run(const std::function<void()> &work);

    TShlTreeDict *m_shell;
    bool m_choice;
    QString m_path;
    TTreeDictModel *m_model;
    QTreeView *m_tree;
    QLabel *m_pathLabel;
    QPushButton *m_insert, *m_add, *m_edit, *m_delete, *m_opis, *m_ok;
};

// The dialog in edit mode over the dataset's tree; true on OK.
bool EditTreeDict(const QString &caption, const QString &rootName, TShlTreeDict *shell);
// The dialog in choice mode; on OK the chosen path.
bool ChooseTreeDictNode(const QString &caption, const QString &rootName, TShlTreeDict *shell, QString &path);
