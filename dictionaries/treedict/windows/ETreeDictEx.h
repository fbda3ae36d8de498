#pragma once
// TETreeDictEx: the tree edited by parent key (a TShlTreeDictEx): the nodes
// hang under their parentGUID and show their subsymbol; in edit mode
// ("Włączony tryb edycji") nodes are added, renamed in the tree, deleted and
// described in the details panel, and the Symbols are rebuilt at apply.
// The expanded nodes are kept in the station's registry under
// "\Software\Tarnik\TreeDictEx", value name the shell's dataset name.
// The tree is a view over a TParentKeyTreeModel of the shell's rows, which
// follows an added, renamed or deleted node by its own row.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTreeView;
class QWidget;
class TParentKeyTreeModel;
class TShlTreeDictEx;

inline const QString TreeDictExRegistryKey = QStringLiteral("\\Software\\Tarnik\\TreeDictEx");

class TETreeDictEx : public QDialog {
    Q_OBJECT
public:
    TETreeDictEx(TShlTreeDictEx *shell, const QString &caption, const QString &key, bool editMode,
                 QWidget *parent = nullptr);
    ~TETreeDictEx() override;

    QTreeView *Tree() const { return m_tree; }
    TParentKeyTreeModel *Model() const { return m_model; }
    QCheckBox *EditModeBox() const { return m_editMode; }
    void SetEditMode(bool on);
    // "Nowa pozycja" (a sibling) and "Nowa podpozycja" (a child).
    void AddNode(bool child);
    void DeleteNode();
    // "Zachowaj w bazie": applies in edit mode when there are changes.
    bool SaveToDatabase();
    [[nodiscard]] QString CurrentKey() const;
    // Reads the tree again from the shell's rows, the current node current.
    void Rebuild();

    void accept() override;
    void reject() override;

private:
    void currentChanged(const QModelIndex &index);
    // The node's text: its subsymbol, else the last part of its Symbol.
    QString nodeText() const;
    void selectKey(const QString &key);
    void storeDetails();
    void saveExpanded();
    void restoreExpanded();
    // Posts and applies the changes; false when they stay pending.
    bool apply();

    TShlTreeDictEx *m_shell;
    TParentKeyTreeModel *m_model;
    QTreeView *m_tree;
    QCheckBox *m_editMode;
    QWidget *m_details, *m_tools;
    QLineEdit *m_symbol, *m_subsymbol, *m_opis, *m_sort, *m_status, *m_parentIdn;
    bool m_building = false;
};

// On OK the changes are applied and the key of the current node returned;
// on cancel they are cancelled.
bool EditTreeDictEx(const QString &caption, QString &key, TShlTreeDictEx *shell, bool editMode);
