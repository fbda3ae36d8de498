#pragma once
// Shared enumerations of output modes and window operations, the print
// command mappings, the further global service slots and the small checks
// that report through the screen service.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/DateTime.h"
#include "core/Variant.h"
#include "stored/ProfileInterfaces.h"

class TDataSet;


enum TPresentMode { pmPrint, pmPreview, pmPict, pmPDF, pmHTML, pmRTF, pmXLS, pmNone, pmMail };

enum TGUIPresentType {
    vptPanelLeft,
    vptPanelBottom,
    vptPulpit,
    vptStatusBar,
    vprNew,
    vptEdit,
    vptDelete,
    vptCopy,
    vptLoad,
    vptSave,
    vptSaveAs,
    vptPrint,
    vptPreview,
    vptSendMail,
    vptSummary,
    vptOptions,
    vptTools,
    vptUndo,
    vptNone
};

enum TDBGUIType {
    gtEditSelectAll,
    gtEditCopy,
    gtEditCut,
    gtEditPaste,
    gtRefreshF5,
    gtRefreshAll,
    gtExport,
    gtFilter,
    gtSortAZ,
    gtSortZA,
    gtCheck,
    gtUnCheck,
    gtCheckAll,
    gtUnCheckAll,
    gtPushPin,
    gtRepushPin,
    gtEditorProperties,
    gtEditorSort,
    gtEditorColumns,
    gtEditorDostosuj,
    gtShowPulpit,
    gtShowSummaryArea,
    gtShowFilters
};

using TArrayVariant = std::vector<Variant>;

// A timer of the screen service (IDBScreenApplication::CreateTimer): while
// enabled, its handler runs on the main thread at each tick.
class ITimer {
public:
    virtual ~ITimer() = default;
    virtual bool GetEnabled() const = 0;
    virtual int GetInterval() const = 0;   // milliseconds
    virtual std::function<void()> GetOnTimer() const = 0;
    virtual void SetEnabled(bool Value) = 0;
    virtual void SetInterval(int Milliseconds) = 0;
    virtual void SetOnTimer(std::function<void()> Handler) = 0;
};

// Interfaces whose operations the areas that implement them declare.
class IPresentRepClient {
public:
    virtual ~IPresentRepClient() = default;
};
class TDBSessionPersist;
// The start-up splash, made by the program body and kept until the main
// window shows; the shell's splash window implements it.
class ISplashScreen {
public:
    virtual ~ISplashScreen() = default;
    virtual void ShowSplash() = 0;
    // Step counter 0, the maximum 75, the bar visible, the product title;
    // then shows the splash.
    virtual void ResetProgress() = 0;
    virtual void CloseSplash() = 0;
    // The next step with its text; the bar stays full past the maximum.
    virtual void Step(const QString &Text) = 0;
    // Stage 0..3 of the start.
    virtual void SetStage(int Stage) = 0;
    virtual int ElapsedSeconds() = 0;
    virtual void SetStartTime(TDateTime Value) = 0;
    virtual void SetCurrentTime(TDateTime Value) = 0;
    virtual void ShowRemindButton() = 0;
};
class ICoresCatalogue {
public:
    virtual ~ICoresCatalogue() = default;
};

// The splash (start-up only) and the cores catalogue of the shell.
std::shared_ptr<ISplashScreen> &SplashScreen();
std::shared_ptr<ICoresCatalogue> &CoresCatalogue();
// Three further slots that the GUI framework and the printouts use (the
// application's send-mail object lives in one of them).
enum TServiceSlot { ssSlot1, ssSlot2, ssSlot3 };
std::shared_ptr<void> &ServiceSlot(TServiceSlot slot);
// Releases every global service reference (the end of the program).
void ReleaseGlobalServices();

// 1 print, 2 preview, 3 picture, 4 mail, anything else none.
TPresentMode PrintKindToPresentMode(int Kind);
// The data actions of browse datasets: 15 print, 16 preview.
constexpr int daPrint = 15;
constexpr int daPreview = 16;
// 2 (preview) for the preview action, 1 (print) for every other.
int PrintActionToPrintMode(int Action);
bool IsPrintAction(int Action);

// The help wiki page of a title in the default browser; always true.
bool OpenHelpPage(const QString &Title);
// The help wiki's address (a setting; the path and query key are fixed).
QString &HelpWikiEndpoint();
QString HelpPageUrl(const QString &Title);
// The bare name of FileName in the folder Dir, or in the program's folder.
QString ProgramFolderFile(const QString &FileName, const QString &Dir);
bool CheckFileExists(const QString &FileName);
bool CheckDataSetNotEmpty(TDataSet *DataSet);
// ObjName names the missing object in the message.
bool CheckObjectAssigned(const void *Obj, const QString &ObjName = QString());
