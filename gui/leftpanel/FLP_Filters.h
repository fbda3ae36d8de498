#pragma once
// TFLP_Filters: the left-panel page "Widoki filtrowane..." of a browse
// window: the saved filter profiles of the window's shell (its filter
// container's profiles in the profiles store), the last used in bold. A
// double click loads the profile into the container and reads the data
// again; "  &Edytuj filtr" does the same through the filter dialog;
// "  Odśwież widoki" reads the list again.
//
// Without a shell, a filter container or a profiles store the list stays
// empty and the links do nothing. Owned by the widget it is placed on.

#include <QPointer>
#include <QWidget>

class QLabel;
class QListWidget;
class TClientDataSet;
class TFChild;
class TGlyphLabel;
class TPersistentDataSetBrowseShell;

class TFLP_Filters : public QWidget {
    Q_OBJECT
public:
    explicit TFLP_Filters(QWidget *parent = nullptr);
    ~TFLP_Filters() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }
    // Binds the shell (not owned) and reads its views.
    void SetShell(TPersistentDataSetBrowseShell *shell);
    TPersistentDataSetBrowseShell *Shell() const;
    void RefreshViews();
    // Loads the view of the row into the shell's filters and reads the data
    // again, through the filter dialog when asked.
    void ChooseView(int row, bool withDialog);
    // The key of the view used last (the first marked so, else the last
    // row's); empty without rows.
    QString LastUsedViewKey() const;

    QLabel *Label1;
    QListWidget *GL;
    TGlyphLabel *LinkEdit, *LinkRefresh;
    // The views: Name, idn, lastused.
    TClientDataSet *cds;

private:
    QPointer<TPersistentDataSetBrowseShell> m_shell;
};

TFLP_Filters *CreateLPFiltersPage(TFChild *window, QWidget *parent, TPersistentDataSetBrowseShell *shell);
