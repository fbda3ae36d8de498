#pragma once
// TFChild: the child window that browse windows and most other non-dialog
// windows derive from. It brings the tool bars (CB: the main, the panel and
// an extra bar), the left panel LMP, the content area PanelMain/PanelTop, a
// status bar, the OK/Cancel box for modal use, the generic actions, the menus
// "Plik", "Edycja", "Widok" and "Opcje", stored placement per window class
// and application node, stored settings through the profile store, and the
// window's report menus.
//
// Reports come from two sources:
// - the classic report menu PopupMenuReports, which descendants fill
//   themselves; its leaf items call ReportMenuItemClick, and LastReportButton
//   tells which button dropped it (1 print, 0 preview, 2 e-mail);
// - the presenter entries (PresenterItems): with up to 4 entries the classic
//   print, preview and e-mail buttons stay; with a fifth the window switches
//   to the presenter buttons, one per kind, plain for one available entry and
//   with a drop-down of the entries for more. The user's choice reaches
//   ExecuteReportById (number, kind, parameters).
//
// Descendants register their reports in InitChild (which runs at the end of
// construction, before FillReportMenus), build their panels in
// CreateChildPanels and load their own settings in LoadSettings.
//
// Placement: under "FChild/<object name><SysId>", or with a placement version
// "FChild/<object name><SysId>VER<version>", so one window class keeps one
// placement per application node and version: the geometry of the window
// when it is a window of its own, and the left panel's visibility, width and
// caption. Restored at every caption update (SysId or title set), saved when
// the window is freed.
//
// Modal use (choosing or browsing): the opener calls PrepareModalShow, then
// ShowModal, which shows the window in a modal dialog frame with its
// OK/Cancel box and answers the modal result.

#include "bases/JAction.h"
#include "bases/JGuiApp.h"
#include "bases/PopupPresenterItems.h"
#include "core/Variant.h"

#include <QPointer>

class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;
class QStatusBar;
class TButton;
class TControlBox;
class TDialogForm;
class TLeftMainPanel;
class TPanel;
class TPropsContainer;
class TStoredContainer;
class TXEditFind;
class TXEditFindNext;

class TFChild : public TFormMerge {
    Q_OBJECT
public:
    // The presenter holds more entries than this: the presenter buttons
    // replace the classic ones.
    static constexpr int ClassicButtonsMaxEntries = 4;
    // The storage path below which the placements lie.
    static const QString PlacementRoot;
    // LastReportButton values.
    enum { ReportButtonPreview = 0, ReportButtonPrint = 1, ReportButtonMail = 2 };

    // Builds the form, its actions and menus. The steps that descendants
    // override (InitChild, FillReportMenus, ...) run in Initialize, because a
    // constructor reaches no override.
    explicit TFChild(QWidget *owner = nullptr, Qt::WindowFlags flags = Qt::Window);
    // SavePlacement first.
    ~TFChild() override;

    // Once per window: SetupPresenterButtons, WireReportMenu, InitChild,
    // FillReportMenus, UpdatePresenterIcon. Whoever makes the window calls it
    // right after construction; the first show, ShowModal and the report
    // commands call it too when it has not run.
    void Initialize();
    bool Initialized() const { return m_initialized; }

    // --- Components (owned by the window)
    QMenuBar *MenuBar;   // the menus of MainMenu while the window is not merged
    QToolBar *CB;        // the control bar: lent to the main window while merged
    QToolBar *ToolBarMain, *ToolBarShow, *ToolBarExtra;
    TLeftMainPanel *LMP;
    TPanel *PanelLeft;
    TPanel *PanelMain, *PanelTop;
    QStatusBar *StatusBar;
    TControlBox *CBDialog;
    TButton *BtnCancel, *BtnOk;
    TMainMenu *MainMenu;
    QMenu *MenuPlik, *MenuEdycja, *MenuWidok, *MenuOpcje;
    QMenu *PopupMenuReports, *PMpaPrint, *PMpaPreview, *PMpaSendMail;
    QMenu *miPresent, *miPaPrint, *miPaPreview, *miPaSendMail;
    QAction *miPrint, *miPreview, *miSendMail;
    QToolButton *PrintBtn, *PreviewBtn, *SendMailBtn, *ToolButtonPreview;
    QToolButton *paPrintBtn, *paPreviewBtn, *paSendMailBtn;
    TPopupPresenterItems *PresenterItems;
    TStoredContainer *StoredContainer;
    TPropsContainer *PropsContainer;

    // --- Actions (AL)
    TXEditCopy *ActionEditCopy;
    TXEditCut *ActionEditCut;
    TXEditPaste *ActionEditPaste;
    TXEditSelectAll *ActionEditSelectAll;
    TXEditExport *ActionEditExport;
    TXEditFind *ActionEditFind;
    TXEditFindNext *ActionEditFindNext;
    TXEditRefreshAll *ActionEditRefreshAll;
    TXEditRefreshF5 *ActionEditRefreshF5;
    TXEditAZ *ActionSortAZ;
    TXEditZA *ActionSortZA;
    TXCheck *ActionCheck;
    TXUnCheck *ActionUnCheck;
    TXCheckAll *ActionCheckAll;
    TXUnCheckAll *ActionUnCheckAll;
    TActionVisible *ActionLMPShow, *ActionPanelBottomShow;
    TXGUIEditorAction *ActionEditorProperties, *ActionEditorSort, *ActionEditorColumns, *ActionEditorDostosuj,
        *ActionShowPulpit, *ActiongtFilter, *ActiongtShowFilters;
    TGUIPresentAction *ActionvprNew, *ActionvptLoad, *ActionvptSave, *ActionvptSaveAs, *ActionvptEdit,
        *ActionvptDelete, *ActionvptCopy, *ActionvptPrint, *ActionvptPreview, *ActionvptOptions, *ActionvptTools,
        *ActionvptSummary;
    QAction *ActionShowSysTree, *ActionFLMPShow, *ActionClose, *ActionURL;
    TActionCore *ActionRename, *ActionBtnSendMail, *ActionPaPrint, *ActionPaPreview, *ActionPaSendMail;

    // --- State
    int PlacementVersion() const { return m_placementVersion; }
    void SetPlacementVersion(int value) { m_placementVersion = value; }
    // "<name><SysId>" or "<name><SysId>VER<version>".
    QString PlacementPath() const;
    QWidget *DetailControl() const { return m_detailControl; }
    void SetDetailControl(QWidget *control);
    int DefaultReportId() const { return m_defaultReportId; }
    // A new id marks the report menu changed.
    void SetDefaultReportId(int id);
    QString ReportListText;
    // Set by descendants that print through the classic report menu.
    bool UsesReportMenu = false;
    int LastReportButton = ReportButtonPreview;
    int ChosenReportId = 0;
    bool FirstShowPending() const { return m_firstShow; }
    bool ReportMenuChanged() const { return m_reportMenuChanged; }
    // Whether the presenter buttons replace the classic ones.
    bool PresenterButtons() const { return m_presenterButtons; }
    // While ShowModal runs.
    bool ShowingModal() const { return m_modalHost != nullptr; }

    // --- Virtual operations
    virtual void FirstShow() {}
    virtual void UpdatePlacementKey();
    virtual void SavePlacement();
    virtual void RestorePlacement();
    virtual void CreateChildPanels() {}
    // ExecuteReportById with the current entry's number and kind.
    virtual void PresenterExecute();
    virtual void InitChild() {}
    // SetupPresenterButtons, then the presenter entries of kinds 1, 2, 4 into
    // the drop-down menus and the menu items.
    virtual void FillReportMenus();
    // The chooser's icon becomes the window's.
    virtual void UpdatePresenterIcon();
    virtual void PrepareModalShow() {}
    // With a profile store and a store key: the stored container, then the
    // props container, from the last used profile.
    virtual void LoadSettings();
    virtual void SaveSettings();
    virtual void UpdateModeActions() {}
    virtual void ReportMenuItemClick(QAction *) {}
    virtual void ExecuteReportById(int, int, const Variant &) {}

    // --- Reports
    // With more than 4 presenter entries the entry of the kind is chosen
    // (ChooseAndExecute), else the inherited report of the mode.
    void ExecutePrint() override;
    void ExecutePreview() override;
    void ExecuteSendMail() override;
    // The user's choice of a classic report into ChosenReportId; false
    // without the screen service or when the user cancelled.
    bool ChooseReport();
    // Marks the classic menu changed and gives the print, preview and
    // e-mail buttons its drop-down when it has items. Called on every change
    // of its items.
    void ReportMenuChangedNotify();
    // Leaf items call ReportMenuItemClick; the item of DefaultReportId is the
    // default one.
    void WireReportMenu();
    // Nothing with up to 4 entries; else the classic buttons and actions hide
    // and one presenter button per kind shows for its available entries.
    void SetupPresenterButtons();

    // --- Modal use
    // Shows the window modally in a dialog frame: Activated, then the modal
    // loop; answers the modal result (mrOk, mrCancel).
    int ShowModal();
    // Ends a modal show with the result; nothing otherwise.
    void SetModalResult(int result);

    // --- Overrides
    void UpdateCaption() override;
    void SetStoreKey(const QString &Key) override;
    void AfterMergedChanged() override;
    void UpdatePresentAction(QAction *Action, QObject *Sender, TGUIPresentType Type, bool Execute) override;

protected:
    void UpdateCaptionPanel() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The left panel's visibility changed.
    void LMPVisibleChanging();

private:
    void buildForm();
    void buildActions();
    void buildMenus();
    void buildToolBars();
    void setupPresenterButton(int kind, QToolButton *button, QAction *menuItem, QMenu *popup, TActionCore *action);
    void setToolVisible(QToolButton *button, bool visible);
    void updateSysTreeAction();
    void restoreLeftPanel(const QString &key);
    void saveLeftPanel(const QString &key) const;

    bool m_initialized = false;
    bool m_firstShow = true;
    int m_placementVersion = 0;
    QPointer<QWidget> m_detailControl;
    bool m_reportMenuChanged = false;
    int m_defaultReportId = 0;
    bool m_presenterButtons = false;
    TDialogForm *m_modalHost = nullptr;
    QList<QAction *> m_toolItems;   // the tool bar items that hold buttons
};
