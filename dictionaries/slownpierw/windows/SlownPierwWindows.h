#pragma once
// The windows of the primary dictionaries and category columns:
//   TFSlownPierw     the dictionaries by folder (ShowSlownPierw,
//                    ShowSlownPierwKatCols)
//   TESlownPierwDef  the definition dialog (EditSlownPierwDef)
//   TESlownPierw     the value editor of a dictionary or of the category
//                    columns of one record type
// The category-column windows are read-only for a user who holds
// "KatColTylkoOgladanie" at level 1 or more and is no administrator: the
// editor neither edits nor applies, the dialogs hide their edit buttons.

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class TAllCatCols;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TDBAppShellModify;
class TDSlownPierw;
class TGridList;
class TShellSlownPierwDefClone;
class TJClientDataSet;

inline const QString KatColTylkoOgladanie = QStringLiteral("KatColTylkoOgladanie");
// Whether the current user sees the category columns read-only.
bool CatColsReadOnly();
// The place modes the dictionaries window asks for.
enum TSlownPierwPlaceMode : int { spmEditValues = 2, spmNew = 3, spmDefinition = 4, spmFolders = 5 };

// The definition dialog: "&Nazwa:", "O&pis:", "Unikalne wartości słownika".
class TESlownPierwDef : public QDialog {
    Q_OBJECT
public:
    // mode 3 appends a row ("Tworzenie nowego słownika"), 4 edits the
    // current one ("Edycja definicji słownika"). master: the client dataset
    // whose changes OK applies (applyMaster) or Cancel drops.
    TESlownPierwDef(TDataSet *definition, TClientDataSet *master, bool showNavigator, int mode, bool applyMaster,
                    QWidget *parent = nullptr);
    QLineEdit *NazwaEdit() const { return m_nazwa; }
    QLineEdit *OpisEdit() const { return m_opis; }
    QCheckBox *UniqueBox() const { return m_unique; }
    void accept() override;
    void reject() override;

private:
    void load();
    void store();

    TDataSet *m_ds;
    TClientDataSet *m_master;
    bool m_applyMaster;
    QLineEdit *m_nazwa, *m_opis;
    QCheckBox *m_unique;
    QWidget *m_navigator;
};

bool EditSlownPierwDef(TDataSet *definition, TClientDataSet *master, bool showNavigator, int mode, bool applyMaster);

// The value editor. Without a registry it edits the values shell of one
// dictionary; with the category-column registry it edits the columns of
// its current type, one column at a time.
class TESlownPierw : public QDialog {
    Q_OBJECT
public:
    TESlownPierw(TDSlownPierw *module, TAllCatCols *catCols, QWidget *parent = nullptr);
    ~TESlownPierw() override;

    TGridList *Grid() const { return m_grid; }
    QListWidget *Columns() const { return m_columns; }
    QCheckBox *InactiveBox() const { return m_inactive; }
    QPushButton *RenameButton() const { return m_rename; }
    [[nodiscard]] bool ReadOnly() const { return m_readOnly; }
    // The shell the grid edits now.
    TDBAppShellModify *Shell() const { return m_shell; }
    // Category columns: the editor's grid, shell and unique rule follow the
    // column (0-based).
    void SelectColumn(int index);
    // "Zmień nazwę słownika": the column's definition dialog, then the
    // names refreshed and broadcast.
    void RenameColumn();
    // Saves; an error is reported as "Wystąpił błąd podczas zapisu" and the
    // editor stays open with its changes. Whether it saved.
    bool Save();
    void accept() override;
    void reject() override;

private:
    void refreshAll();

    TDSlownPierw *m_module;
    TAllCatCols *m_catCols;
    TDBAppShellModify *m_shell = nullptr;
    bool m_readOnly = false;
    TDataSource *m_source;
    TGridList *m_grid;
    QLabel *m_header;
    QListWidget *m_columns = nullptr;
    QCheckBox *m_inactive = nullptr;
    QPushButton *m_rename = nullptr;
};

// The dictionaries by folder: the folders of kind "SLOWPRW" on the left,
// the definitions of the chosen folder on the right.
class TFSlownPierw : public QDialog {
    Q_OBJECT
public:
    // catColsOnly: the folders of the category columns alone.
    TFSlownPierw(TDSlownPierw *module, const QString &caption, const QString &exactFolder, bool showNew,
                 bool catColsOnly, QWidget *parent = nullptr);
    ~TFSlownPierw() override;

    QTreeWidget *Folders() const { return m_folders; }
    TGridList *Grid() const { return m_grid; }
    // Shows the dictionaries of the folder (a top folder shows all).
    void ShowFolder(const QString &guid);
    [[nodiscard]] int DictionaryCount() const;
    // The commands go to the place with its modes: the handler answers
    // whether the place took the command; the window's own defaults run
    // when it did not or when there is no handler.
    std::function<bool(int mode, const QString &key)> OnPlaceCommand;
    void RunCommand(int mode);

private:
    void loadFolders(bool catColsOnly);
    void updateActions();

    TDSlownPierw *m_module;
    TShellSlownPierwDefClone *m_clone;
    std::unique_ptr<TJClientDataSet> m_cloneDataSet;
    TDataSource *m_source;
    QTreeWidget *m_folders;
    TGridList *m_grid;
    QPushButton *m_modify, *m_new, *m_folderButton;
};

// Modal windows of the dictionaries; their commands go to the
// primary-dictionaries place when it is registered (the folders of a
// dictionary are changed by the window itself).
void ShowSlownPierw(const QString &caption, const QString &exactFolder, bool showNew);
void ShowSlownPierwKatCols(const QString &caption, const QString &exactFolder, bool showNew);
