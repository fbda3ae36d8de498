#pragma once
// TFGridList: the grid-list frame of browse windows, choice dialogs and
// detail panels: a data grid GL over the data source DS, bound to a browse
// shell, with a hideable desktop strip of tools, a settings menu, stored
// layouts, check marks, indicator columns, a record window, an aggregates
// window, a quick filter of one column, and the viewer commands (TDBGUIType)
// the command actions send to the focused grid.
//
// Layouts: GLLayout (the columns and the sort, a dataset layout kept in the
// user's profiles under the store key) and GridListLayout (colours, lines,
// graphics, row numbers, the desktop strip and the search mode, kept in
// StoredContainer under "<owner class>_<frame class>").

#include "bases/DBGUIViewer.h"
#include "grids/FR_Aggregates.h"
#include "grids/GridColumnsCustomization.h"
#include "grids/JDBGrid.h"
#include "records/FRecord.h"

#include "stored/DataSetLayouts.h"
#include "stored/StoredContainer.h"
#include "stored/Upodobania.h"
#include "ui/Frame.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <utility>

class QAction;
class QMenu;
class TActionCore;
class TDBGUIViewerAction;
class QToolButton;
class IProfile;
class TAutoFieldFilter;
class TAutoFieldFilterCombo;
class TGridListDropTarget;
class TGridHeaderFilterCombo;
class TFGridList;
class TPersistentDataSetShell;

// The presentation settings of a frame, streamed inside StoredContainer.
// Every property is read from and written to the frame; without a frame the
// values in brackets.
class TGridListLayout : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Font READ Font WRITE SetFont)
    Q_PROPERTY(int FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int ColorTag READ ColorTag WRITE SetColorTag)
    Q_PROPERTY(int ColorStatus1 READ ColorStatus1 WRITE SetColorStatus1)
    Q_PROPERTY(int ColorStatus2 READ ColorStatus2 WRITE SetColorStatus2)
    Q_PROPERTY(bool HLines READ HLines WRITE SetHLines)
    Q_PROPERTY(bool VLines READ VLines WRITE SetVLines)
    Q_PROPERTY(bool ShowGraphics READ ShowGraphics WRITE SetShowGraphics)
    Q_PROPERTY(bool ShowLP READ ShowLP WRITE SetShowLP)
    Q_PROPERTY(bool PanelPulpitVisible READ PanelPulpitVisible WRITE SetPanelPulpitVisible)
    Q_PROPERTY(int GridSearchMode READ GridSearchMode WRITE SetGridSearchMode)
public:
    explicit TGridListLayout(TFGridList *frame = nullptr);
    TFGridList *Frame() const { return m_frame; }

    // The grid's font as Qt's font description.
    QString Font() const;
    void SetFont(const QString &font);
    // The colour of the grid's text (a Qt font has none of its own).
    int FontColor() const;   // (clBlack)
    void SetFontColor(int color);
    int Color() const;        // (clWhite)
    void SetColor(int color);
    int ColorTag() const;     // (clWhite)
    void SetColorTag(int color);
    int ColorStatus1() const;   // (clGray)
    void SetColorStatus1(int color);
    int ColorStatus2() const;   // (clGray)
    void SetColorStatus2(int color);
    bool HLines() const;
    void SetHLines(bool on);
    bool VLines() const;
    void SetVLines(bool on);
    bool ShowGraphics() const;
    void SetShowGraphics(bool on);
    // Writing shows or hides the indicator area, the row-number kind on
    // (and the left indicator off) when true, the reverse when false.
    bool ShowLP() const;
    void SetShowLP(bool on);
    bool PanelPulpitVisible() const;
    void SetPanelPulpitVisible(bool on);
    int GridSearchMode() const;   // (gsmdDX)
    void SetGridSearchMode(int mode);

private:
    TFGridList *m_frame;
};

// The columns and the sort of the frame's dataset with the grid's lines and
// colour.
class TGLLayout : public TPersistLayout {
    Q_OBJECT
public:
    explicit TGLLayout(TFGridList *frame = nullptr);
    // Lines and colour from the grid, then the dataset layout.
    void StoreProps();
    // The dataset layout, then lines and colour to the grid.
    void RestoreProps();
    void ReadPropsFromText() override;

private:
    TFGridList *m_frame;
};

class TFGridList : public TFrame, public IDBGUIViewer {
    Q_OBJECT
public:
    static constexpr int DefaultColorTag = 0xE2E2E2;
    static constexpr int DefaultColorStatus1 = 0x808080;   // clGray
    static constexpr int DefaultColorStatus2 = 0x800000;   // clNavy

    explicit TFGridList(QWidget *parent = nullptr);
    ~TFGridList() override;

    TGridList *GL;
    TDataSource *DS;   // owned

    // Binding.
    TPersistentDataSetShell *Shell() const { return m_shell; }
    void SetShell(TPersistentDataSetShell *shell);   // not owned
    void BindShell(TPersistentDataSetShell *shell, IProfile *layoutStore, const QString &storeKey, int number,
                   bool flag);
    TDataSet *GetDataSet() const;
    void SetDataSet(TDataSet *dataSet);

    // Check marks and indicators.
    bool UseChecks = false;
    bool ShowChecks() const { return m_showChecks; }
    void SetShowChecks(bool on);
    TIndicatorSet AllowedIndicators() const { return m_allowed; }
    void SetAllowedIndicators(TIndicatorSet set);
    bool IsIndicatorAllowed(int kind) const { return kind <= 7 && (m_allowed & (1u << kind)); }
    void SetIndicator(int kind, bool on);
    bool CheckMarksPossible() const;
    bool CheckMarksShown() const { return CheckMarksPossible() && m_showChecks; }
    void ToggleCheck(bool moveNext);
    bool SortOnTitleClick() const { return GL->SortWhenTitleClick(); }
    void SetSortOnTitleClick(bool on) { GL->SetSortWhenTitleClick(on); }
    bool OpenWhenVisible() const { return m_openWhenVisible; }
    void SetOpenWhenVisible(bool on) { m_openWhenVisible = on; }

    // Colours (Windows colour numbers).
    int ColorTag = DefaultColorTag;
    int ColorStatus1 = DefaultColorStatus1;
    int ColorStatus2 = DefaultColorStatus2;

    // Layouts and views.
    TGridListLayout *GridListLayout;   // owned
    TGLLayout *GLLayout;               // owned
    TStoredContainer *StoredContainer;   // owned
    TUpodobania ViewPreferences;
    IProfile *LayoutStore = nullptr;
    const QString &ViewName() const { return m_viewName; }
    void SetViewName(const QString &name);
    QString GetViewName() const { return m_viewName; }
    void LoadView();
    // The stored id of StoredContainer: "<owner class>_<frame class>".
    QString ContainerStoredId() const;

    // Windows of the frame.
    TFRecord *RecordWindow() const { return m_recordWindow; }
    TAggregatesDlg *AggregatesWindow() const { return m_aggregatesWindow; }
    QWidget *ReportOwner = nullptr;
    QWidget *PanelPulpit() const { return m_panelPulpit; }

    // Commands.
    void ExecuteCommand(int code) { DoExecuteCommand(code); }
    bool HandlesDBGUI(int code) const;
    void ExecuteDBGUI(QAction *action, int code, bool execute);
    void ExecuteDBGUIType(int code) { DoExecuteCommand(code); }

    // IDBGUIViewer: the commands above; searching is the grid's (the frame
    // keeps no search state of its own).
    bool HandlesDBGUI(TDBGUIType type) override { return std::as_const(*this).HandlesDBGUI(int(type)); }
    void ExecuteDBGUI(QAction *action, TDBGUIType type, bool execute) override
    {
        ExecuteDBGUI(action, int(type), execute);
    }
    bool CanSearch() override { return GL->CanSearch(); }
    bool IsSearchFocused() override { return GL->hasFocus(); }
    QWidget *GetSearchControl() override { return GL; }
    TDataSet *GetSearchDataSet() override { return GL->DataSet(); }
    void GetSearchState(TDataSetFindRec &state) override { GL->GetSearchState(state); }
    void SetSearchState(const TDataSetFindRec &) override {}
    void ExecuteDataReport(const QString &title, int kind);
    // The aggregates window for the shell (one at a time).
    void ShowAggregates();
    // Before the column editor: each aggregate link "field;aggregate" (the
    // client shell's, else the grid's) whose field the dataset has names
    // that field as the stored aggregate's associated field.
    void LinkAggregateFields();

    // Owner events.
    std::function<void(TFGridList *)> OnLayoutChanged;
    std::function<void(TFGridList *)> OnRefresh;
    // Once after each open of the dataset, before the grid builds its
    // columns: the owner may set the fields' titles and visibility here.
    std::function<void(TFGridList *, TDataSet *)> OnDataSetOpened;

    // Actions of the settings and grid menus: the frame's own, and the
    // command actions that go to the focused grid or frame (owned).
    // The pointers are QActions; the objects are TActionCores and, for the
    // X... entries, TDBGUIViewerActions.
    QAction *ActionShowIdnicatLP, *ActionShowIdnicatIndicator, *ActionShowIdnicatPushPins, *ActionShowIdnicatCheck,
        *ActionShowIndicators, *ActionShowGraphic, *ActionVLines, *ActionHLInes, *ActionDSLayout,
        *ActionDSLayoutChoiceWzorzec, *ActionDSLayoutWriteAs, *ActionRestoreInitialProps, *ActionShowAggregates,
        *ActionRecordWindow, *ActionPulpit, *ActionColumnsCustomization;
    QAction *XGUIEditorActionDostosuj, *XGUIEditorActionColumns, *ActionCheck, *ActionUnCheck, *ActionCheckAll, *ActionUnCheckAll,
        *XEditExportFGridList;
    QMenu *PopupMenuGrid;
    QMenu *PopupMenuGL;
    // The row menu, the grid's right click: the entries of the menus the
    // owner lends (RowMenuSources, a register's own row menu, each told it is
    // about to show and to hide as if it opened itself), the commands added
    // to PopupMenuGrid beside the frame's own settings, then the generic
    // entries of PopupMenuGL. Built each time it opens (owned by the frame,
    // freed when it closes).
    QList<QPointer<QMenu>> RowMenuSources;
    QMenu *BuildRowMenu();
    TAutoFieldFilter *AutoFieldFilter() const { return m_autoFilter.get(); }

    // Drops on the grid: drag-over moves to the row under the mouse, drops
    // go to the owner's handler (owned; inactive until the owner says).
    TGridListDropTarget *DropTarget;

    // Quick filter of one column: the panel of the desktop strip (40 pixels,
    // 185 with the combo), its button and combo, the menu of fields and the
    // drop-down over a column title (owned by their widgets).
    static constexpr int AutoFieldPanelNarrow = 40;
    static constexpr int AutoFieldPanelWide = 185;
    QWidget *PanelAutoField;
    QToolButton *SBtnAutoField;
    TAutoFieldFilterCombo *AutoFieldCombo;
    TGridHeaderFilterCombo *HeaderFilterCombo;
    QMenu *PopupMenuAutoFields;
    // Down: the combo shows, its field the chosen one or else the grid's
    // sort field, and its list opens. Up: the combo hides and the filter
    // goes off.
    void SetAutoFieldDown(bool down);
    // The filter drop-down over the title of a column (a title's context menu).
    void ShowHeaderFilter(int column);
    // Updates the actions' states (as the idle pass does).
    void UpdateActions();
    // The column customization form beside the grid ("Kolumny - zasobnik"):
    // shown or hidden; made on first use.
    void ShowColumnsCustomization(bool show);
    TGridColumnsCustomization *ColumnsCustomization() const { return m_columnsForm; }

    // Virtual operations, in slot order.
    virtual void LayoutChanged();
    virtual void ReservedSlot53() {}
    virtual void ReservedSlot54() {}
    virtual void ReservedSlot55(const QString &) {}
    virtual void UpdateDataSetActive();
    virtual void SetStoreKey(const QString &key, int number, bool flag);
    virtual void LoadLayout();
    virtual void SaveLayout();
    virtual void ReservedSlot60() {}

protected:
    virtual void DoExecuteCommand(int code);
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void applyIndicatorAction(int kind);
    void prepareAutoFilter();
    void fillAutoFieldsMenu();
    bool rowChecked() const;
    void shellWork(const std::function<void()> &work);

    TPersistentDataSetShell *m_shell = nullptr;
    bool m_showChecks = false;
    TIndicatorSet m_allowed = IndicatorBit(ikIndicator);
    bool m_openWhenVisible = false;
    QString m_viewName;
    QPointer<TFRecord> m_recordWindow;
    QPointer<TAggregatesDlg> m_aggregatesWindow;
    QPointer<TGridColumnsCustomization> m_columnsForm;
    QWidget *m_panelPulpit;
    std::unique_ptr<TAutoFieldFilter> m_autoFilter;
    bool m_autoFilterReset = false;   // the quick filter was reset since the last open
    QList<QAction *> m_settingsEntries;   // the frame's own entries of PopupMenuGrid
};
