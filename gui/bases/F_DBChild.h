#pragma once
// TFDBChild: the browse window of a register: a child window whose client
// area holds one grid list frame FGL over a browse shell. It gives every
// register window the generic New / Edit / Delete actions gated by the
// user's rights, the delete of the checked rows by the deleted marker, the
// bin of deleted records with restore, the report menu of the register's
// place in sys_menu with a default data report of what the grid shows, the
// status texts of the current row, the external information link, a note
// to the activity log, and the windows of the SQL statement and the active
// filters. Opened modally in choice mode (Mode 1) it lets the caller read
// the chosen row from the shell. The program's own columns of the shell's
// fields (keys, GUIDs, flags) are hidden and the others titled in Polish
// unless the register titled them (PresentBrowseColumns).
//
// Descendants set DeletedBinEnabled (and DeletedBinWithoutMarker) to offer
// the bin, the CoreId of the three presentation actions for their rights,
// and override ExecuteNew, ExecuteEdit and ExecuteDelete (which calls
// DeleteSelected).

#include "bases/F_Child.h"

#include <QPointer>
#include <functional>

class QLabel;
class QMimeData;
class QTimer;
class TAggConteners;
class TDataSet;
class TDataSource;
class TFGridList;
class TGridList;
class TPanel;
class TPersistentDataSetBrowseShell;
class TPersistentDataSetShell;
class TVqMasterDataListener;
class IProfile;

class TFDBChild : public TFChild {
    Q_OBJECT
public:
    // Mode: what the confirm button BtnOk does.
    enum TBrowseMode : int { bmClose = 0, bmChoice = 1, bmConfirm = 2 };
    // The status timer's period while the window shows.
    static constexpr int StatusInterval = 100;

    explicit TFDBChild(QWidget *owner = nullptr);
    ~TFDBChild() override;

    // --- Parts (owned by the window)
    TFGridList *FGL;
    TGridList *GL;
    TDataSource *DS;
    TPanel *PanelSpecial;   // the bin banner, hidden while the register shows
    QLabel *LSpecial;
    QLabel *GlyphLabelSpecial;   // "<<  Powróć do przeglądarki"
    TButton *btnPomoc;
    QTimer *StatusTimer;
    TAggConteners *Aggregates;
    QAction *ActionExecuteAppend, *ActionExecuteEdit, *ActionExecuteDelete, *ActionExecuteProperties,
        *ActionExecutePrint, *ActionExecutePreview, *ActionShowDeleted, *ActionUndeletedRec, *ActionShowKosz,
        *ActionBackBrowse, *ActionUpodobania, *ActionViewDoc, *ActionAddInfoToLog, *ActionCopyToClipBoard,
        *ActionCutToClipBoard, *ActionShowSummary, *ActionShowSQL, *ActionShowFilterInfo, *ActionHelp;
    QMenu *MenuDane;
    QMenu *PopupMenuGrid;

    // --- Settings (set by descendants)
    bool DeletedBinEnabled = false;
    bool DeletedBinWithoutMarker = false;
    QString PendingSearchText;
    // The window's own URL pattern of the information link ("%s" user,
    // SysId, key); empty: the "ExternalInfoURL" setting.
    QString ExternalInfoURL;
    // The key given to the pattern instead of the current record's key.
    QString ExternalInfoKey;
    // The grid takes drops (files, text) for HandleDrop while the window
    // shows; a merged window lends the grid's drop target to the main window.
    bool DropTargetEnabled = false;
    bool IsDropTargetActive() const { return DropTargetEnabled; }
    // The value the log browser's factories give the window before binding.
    int LogValue = 0;

    // --- Binding
    TPersistentDataSetBrowseShell *Shell() const { return m_shell; }
    // Nothing when it is the current shell; else binds the frame and DS and
    // calls ShellChanged. Not owned (a shell made by CreateBrowseWindow is
    // owned by the window).
    void SetShell(TPersistentDataSetBrowseShell *shell);
    void BindShell(TPersistentDataSetBrowseShell *shell, IProfile *layoutStore, const QString &storeKey, int number,
                   bool flag);
    int Mode() const { return m_mode; }
    void SetMode(int mode);
    // The last value given to SetEditActionsVisible (CreateBrowseWindow
    // stores its flag here without showing or hiding the actions).
    bool EditActionsFlag = true;
    // Shows or hides the three edit actions (nothing when unchanged).
    void SetEditActionsVisible(bool visible);
    // Enables the presentations vprNew, vptEdit and vptDelete.
    void EnableEditPresents();
    void SetAggregatesActive(bool active);
    // The window's master listener over the data source's key field (made
    // once, owned by the window's components; a second call sets it up
    // again): the detail frames that register with it follow the current
    // record. Delayed waits for scrolling to rest; Enabled starts it.
    TVqMasterDataListener *AttachDetailListener(TDataSource *DataSource, const QString &FieldName, bool Delayed,
                                                bool Enabled);
    TVqMasterDataListener *DetailListener() const { return m_detailListener; }

    // --- Delete and the bin
    // Asks, then marks the checked rows deleted in one transaction (the
    // current row when none is checked and the bin is available) and
    // refreshes the changed rows. The answer of the question.
    bool DeleteSelected();
    // While the bin shows: unmarks the checked rows (the current one when
    // none is checked) and refreshes.
    void RestoreSelected();
    bool IsDeletedBinAvailable() const;
    bool IsShowingDeleted() const;
    // Shows the bin, or the register again.
    void ToggleShowDeleted();
    void UpdateBinBanner();
    // The bookmarks of the checked rows.
    QList<class TBookmark> CheckedBookmarks() const;

    // --- Reports
    // The report entries of the place (its GUID) from sys_menu.
    void LoadReportMenu(const QString &placeGUID);
    QString GetReportScenario(int reportId) const;
    QString GetReportCaption(int tag) const;
    void ExecuteDataReport(const QString &title, int kind);

    // --- Links and notes
    // The information link's pattern: ExternalInfoURL or the setting.
    QString ExternalInfoPattern() const;
    // Opens the information link through the desktop (an http or https
    // address only); "Opcja niedostępna w tej wersji." without a pattern.
    void OpenExternalInfo();
    void AddInfoToLog();
    // Opens the help page the shell names; false when it names none.
    bool OpenShellHelp();
    // The grid's export starts: an activity-log entry (action 120) of the
    // register's table.
    void LogExport();

    // --- Virtual operations, in slot order
    virtual void ShellChanged() {}
    virtual void EditPreferences() {}
    virtual void CopyToClipboard() {}
    virtual void CutToClipboard() {}
    virtual void ReservedSlot127() {}
    virtual void AfterBindShell() {}
    virtual void RefreshDetails() {}
    virtual void Detail_CheckDisabled();
    // The grid's drop target received data at the point (grid coordinates);
    // not 0 when the window took them.
    virtual int HandleDrop(const QMimeData *dropped, Qt::DropAction action, const QPoint &point);
    virtual void SetActionSections();
    virtual void PrintForKey(const Variant &, int) {}
    // The position text, the filter note and the dataset's state text.
    virtual QStringList GetSelectionStatus();

    // --- Overrides
    bool GetPresentEnabled(TGUIPresentType Type) const override;
    // The presentation state, then the rights: New, Edit and Delete are
    // hidden and disabled when the cores catalogue refuses their section.
    void UpdatePresentAction(QAction *Action, QObject *Sender, TGUIPresentType Type, bool Execute) override;
    void ExecuteNew() override {}
    void ExecuteEdit() override {}
    void ExecuteDelete() override {}
    void ExecutePrint() override;
    void ExecutePreview() override;
    void ExecuteSendMail() override;
    void FillReportMenus() override;
    void ReportMenuItemClick(QAction *item) override;
    void ExecuteReportById(int id, int kind, const Variant &params) override;
    void SetStoreKey(const QString &Key) override;
    void LoadSettings() override;
    void SaveSettings() override;
    void Activated() override;
    void Shown() override;
    void Deactivated() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    TVqMasterDataListener *m_detailListener = nullptr;   // owned by Components()
    void updateActions();
    void updateStatus();
    void runReport(int kind, bool messages);
    void markSelected(int mark);
    int checkedCount() const;

    TPersistentDataSetBrowseShell *m_shell = nullptr;
    int m_mode = bmClose;
    mutable bool m_infoSettingRead = false;
    mutable QString m_infoSetting;
    bool m_showingDeleted = false;
    bool m_shownOnce = false;
};

// Makes a browse window of the class (factory) without owner, in the mode,
// over the shell, or over a client-dataset browse shell made for the
// dataset and owned by the window. Not shown; the caller owns the window.
TFDBChild *CreateBrowseWindow(int sysId, TDataSet *dataSet, const std::function<TFDBChild *()> &windowClass,
                              int mode, bool editActionsFlag, TPersistentDataSetBrowseShell *shell);
// CreateBrowseWindow, then SysId and title, shown modally and freed; the
// modal result.
// The help button shows when the shell names a help page.
int ShowBrowseWindowModal(int sysId, TDataSet *dataSet, const std::function<TFDBChild *()> &windowClass, int mode,
                          bool editActionsFlag, TPersistentDataSetBrowseShell *shell, const QString &caption);
// Binds an existing window to the shell (given the dataset) in the mode,
// hides the three edit actions, sets SysId and title and shows it modally.
// The flag is not used; answers 0. The caller keeps the window.
int ShowBrowseWindowExisting(int sysId, TDataSet *dataSet, TFDBChild *window, int mode, bool editActionsFlag,
                             TPersistentDataSetBrowseShell *shell, const QString &caption);
// The same pair for the activity-log browser: the window gets logValue before
// binding (a shell made here is named "zobaczymy") and AfterBindShell runs
// after it. The modal form leaves the help button alone.
TFDBChild *CreateLogBrowseWindow(int sysId, TDataSet *dataSet, const std::function<TFDBChild *()> &windowClass,
                                 int mode, bool editActionsFlag, int logValue, TPersistentDataSetBrowseShell *shell);
int ShowLogBrowseWindowModal(int sysId, TDataSet *dataSet, const std::function<TFDBChild *()> &windowClass, int mode,
                             bool editActionsFlag, int logValue, TPersistentDataSetBrowseShell *shell,
                             const QString &caption);
