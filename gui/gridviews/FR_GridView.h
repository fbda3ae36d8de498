#pragma once
// TFRGridView: a frame that shows the rows of one dataset shell in a data
// grid (view kind 0) or a data tree (kind 1), with a popup menu and a
// hideable settings bar: column settings, grid lines, indicator, check marks
// on rows, deleting the current row (marked deleted through the shell),
// printing and preview, and exports to CSV, HTML, XML and a spreadsheet.
// Windows place it, or a descendant with views of its own (kinds 2 and 3
// are supports without a view a descendant binds), and hook its virtual
// operations.

#include "controls/JVclUtil.h"
#include "ui/Frame.h"

#include <QMenu>
#include <QPointer>
#include <array>
#include <memory>

class QAction;
class QMenuBar;
class QToolBar;
class QToolButton;
class TDataSource;
class TDevExprColumnSupport;
class TDevExprDBTableViewSupport;
class TDevExprTVSupport;
class TFRecord;
class TGridList;
class TJDBTreeView;
class TPersistentDataSetShell;
class TVqGUIFrameView;

class TFRGridView : public TFrame {
    Q_OBJECT
public:
    explicit TFRGridView(QWidget *owner = nullptr);
    ~TFRGridView() override;

    QWidget *PanelMain;
    TGridList *GV;          // its view's name is GVDBTableView1
    TJDBTreeView *TV;
    TDataSource *_DS;       // owned
    QToolBar *dxBarManager1Bar1;
    QMenu *PopupMenu;
    // The menu the views' context menus pop up (the frame's own at first;
    // not owned when another).
    void SetPopupMenu(QMenu *menu) { m_popup = menu; }
    QMenu *CurrentPopupMenu() const { return m_popup ? m_popup.data() : PopupMenu; }

    QAction *ActionColumns, *ActionColumnSettings, *ActionToolBarVisible, *ActionSort, *ActionShowIndicators,
        *ActionVLines, *ActionHLInes, *ActionRestoreInitialProps, *ActionSHowProperties, *ActionShowGroupBox,
        *ActionCheck, *ActionCheckAll, *ActionUnCheck, *ActionUnCheckAll, *ActionCheckX, *ActionPrintControl,
        *ActionPreviewControl, *ActionExportToX, *ActionExportToTXT, *ActionExportToHTML, *ActionExportToXML,
        *ActionExportToExcel, *ActionExportToExcelNatywne, *ActionDelete;

    bool CheckEnabled = false;
    bool DeleteEnabled = false;
    bool DeleteAlways = false;
    bool DeleteLock = false;
    bool PrintEnabled = true;
    bool ExportEnabled = true;
    bool Editable = false;
    QString ExportFileName;
    TDataSource *ExportSource = nullptr;

    int ActiveKind() const { return m_activeKind; }
    TPersistentDataSetShell *Shell() const { return m_shell; }
    void SetShell(TPersistentDataSetShell *shell);
    TDevExprColumnSupport *GetSupport() const;
    TDevExprColumnSupport *SupportOf(int kind) const;
    TGridList *GetGrid() const { return m_grid; }
    void SetGrid(TGridList *grid) { m_grid = grid; }

    void ShowView(int kind);
    void BindData();
    void PrepareViewOnce();

    virtual void RebuildColumns();
    virtual void ShellChanged();
    virtual void ShowActiveView();
    virtual void PrepareView();
    virtual void UpdateView() { DoUpdateView(); }
    virtual void DoUpdateView() {}
    virtual void AfterViewPrepared() {}
    virtual bool CanDelete() const;
    virtual void CreateSupports();
    virtual void DeleteSelected();
    virtual void Navigate(int code);
    virtual void CanNavigate(int code, bool &enabled) const;

    bool CanCheckRows() const;
    bool CanDeleteBase() const;
    bool IsDeleteLocked() const;
    // The column editor over the active support's layout.
    void EditColumnSettings();
    // The spreadsheet through the application's dataset export service.
    void ExportNative();
    // The export of the kind (0 CSV, 1 HTML, 2 XML, 3 spreadsheet) after the
    // save dialog.
    void ExportKind(int kind);
    void UpdateActions();
    // The folder the next native export proposes (shared by every frame of
    // the run); empty before the first.
    static QString &NativeExportFolder();

protected:
    std::array<TDevExprColumnSupport *, 4> m_supports{};

private:
    void createActions();
    void applyLayoutToFieldVisibility();
    void printActive(bool preview);

    TVqGUIFrameView *m_frameView;
    QPointer<TFRecord> m_recordWindow;
    QPointer<QMenu> m_popup;
    TPersistentDataSetShell *m_shell = nullptr;
    TGridList *m_grid = nullptr;
    int m_activeKind = 0;
    std::array<bool, 4> m_prepared{};
};

// A frame of the class in the parent (its layout places it). With a popup
// menu: when a menu item is given too, the frame's popup entries are copied
// into the item's menu around that item between two separator lines (the
// window's menu then offers the frame's commands), and the given popup
// becomes the frame's own. Then the kind is shown.
template <class Frame = TFRGridView>
Frame *CreateGridViewFrame(QWidget *parent, QAction *menuItem, QMenu *popupMenu, int kind)
{
    auto *frame = new Frame(parent);
    if (popupMenu) {
        if (menuItem)
            InsertPopupItemsBefore(frame->PopupMenu, menuItem);
        frame->SetPopupMenu(popupMenu);
    }
    frame->ShowView(kind);
    frame->UpdateView();
    return frame;
}
