#pragma once
// TEDBChoice: the modal dialog in which the user picks a record (or ticks
// several) of a dataset shell shown in a grid list frame. The dialog takes
// the shell as it is (its dataset, filters, sort and checked rows); after
// OK the caller reads the shell's current record or its ticked rows.
//
// The Execute... routines make the dialog without owner, run it and free
// it, also when the shell or the grid raises (the error goes on to the
// caller).

#include "grids/JDBGrid.h"
#include "ui/Form.h"

#include <QIcon>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class TButton;
class TDataSet;
class TFGridList;
class TPersistentDataSetShell;

// Supplies the graphic of a cell (the grid, the column, its alignment, the picture).
using TChoiceNeedGraphic = std::function<void(TGridList *, int, TAlignBmp &, QPixmap &)>;
// Adjusts a cell's colours and font after the frame's own rules.
using TChoiceCellParams = std::function<void(TGridList *, TField *, QColor &, QFont &)>;

class TEDBChoice : public TDialogForm {
    Q_OBJECT
public:
    explicit TEDBChoice(QWidget *owner = nullptr);
    ~TEDBChoice() override;

    // Binds the frame to the shell, sets the caption and handlers, runs
    // Prepare, shows modally; true on OK.
    bool Execute(const QString &caption, TPersistentDataSetShell *shell, int width, int height, const QIcon &graphic,
                 TChoiceNeedGraphic needGraphic = {}, TChoiceCellParams cellParams = {});
    TPersistentDataSetShell *GetShell() const;
    void SetShell(TPersistentDataSetShell *shell);   // not owned
    // Width and height other than 0 set the size, -1 the available screen
    // area's less 5; check-mark mode shows the check column when the shell
    // has a check field; a client-dataset browse shell's aggregate links
    // become the grid's footer.
    virtual void Prepare(int width, int height, const QIcon &graphic);

    // Set by the checked and edit-fields variants before Execute.
    bool CheckMarkMode = false;
    // Starts the grid's search once the window shows ("'" alone starts none).
    QString InitialSearchText;
    // The grid allows editing in place (row selection off).
    void SetEditable(bool on);
    // Shows and enables the delete action, or hides and disables it (and
    // takes its shortcut away when asked).
    void SetDeleteAllowed(bool on, bool dropShortcut = false);

    TFGridList *FGL;
    TGridList *GL;
    TButton *BtnOK;
    TButton *EditButton;   // "Anuluj"
    QStatusBar *StatusBar;
    QLabel *StatusPosition;   // the third panel: "Pozycja %d z %d"
    QAction *ActionClose, *ActionPrint, *ActionPreview, *ActionDelete, *ActionShowBottomPanel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void startInitialSearch();
    void updateStatus();

    QIcon m_graphic;
    TChoiceNeedGraphic m_needGraphic;
    TChoiceCellParams m_cellParams;
    QWidget *m_bottom;
};

// Over a dataset without a shell: a temporary browse shell
// ("EDBChoice_ExecuteShell", printing allowed, modifying not) is made for
// the run and freed after it.
bool ExecuteDBChoice(const QString &caption, TDataSet *dataSet, int width, int height, const QIcon &graphic = {},
                     TChoiceNeedGraphic needGraphic = {}, const QString &initialText = {});
// Single choice; no delete.
bool ExecuteDBChoiceShell(const QString &caption, TPersistentDataSetShell *shell, int width, int height,
                          const QIcon &graphic = {}, TChoiceNeedGraphic needGraphic = {},
                          const QString &initialText = {});
// Check-mark mode; no delete.
bool ExecuteDBChoiceChecked(const QString &caption, TPersistentDataSetShell *shell, int width, int height,
                            const QIcon &graphic = {}, TChoiceNeedGraphic needGraphic = {},
                            const QString &initialText = {});
// Editing in place; delete when the shell allows record actions.
bool ExecuteDBChoiceEditable(const QString &caption, TPersistentDataSetShell *shell, int width, int height,
                             const QIcon &graphic = {}, TChoiceNeedGraphic needGraphic = {},
                             const QString &initialText = {});
// Check-mark mode with editing in place limited to the fields whose
// lower-cased names occur in editableFields; false at once without a check
// field. The fields are writable again afterwards, also after an error.
bool ExecuteDBChoiceEditFields(const QString &caption, TPersistentDataSetShell *shell, int width, int height,
                               const QString &editableFields, const QIcon &graphic = {},
                               TChoiceNeedGraphic needGraphic = {}, const QString &initialText = {});
