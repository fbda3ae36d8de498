#pragma once
// Shared enumerations of output modes and window operations, the print
// command mappings, the further global service slots and the small checks
// that report through the screen service.

#include "services/ServiceRegistry.h"
#include <QList>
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

// A timer of the screen service (TScreenApplication::CreateTimer): while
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
// ICoresCatalogue: the catalogue of the application's cores (its functions:
// registers, reports, tools, each known by a text Core_Id) with captions,
// hints, pictures, visibility and the user's level, the pictures in four
// sizes, the tree of application nodes of the navigation panels and the
// messages "EXECUTE_SYSID" and "CHANGED_SYSID". Actions, browse windows and
// the main window's nodes ask it whether they are visible and enabled. The
// shell installs it at start-up (CoresCatalogue()); until then callers treat
// every core as unknown: visible, enabled, captions unchanged.
class QAction;
class QDomDocument;
class QIcon;
class QObject;
class QPixmap;
class QWidget;
class TClientDataSet;
class TDataSet;
class TImageList;

// The picture sizes of the catalogue (16, 24, 32 and 48 pixels).
enum TCoreImageSize : int { cisSize16 = 0, cisSize24 = 1, cisSize32 = 2, cisSize48 = 3 };
inline constexpr int CoreImageSizeCount = 4;
// The sections of a core's checks: new needs a level above 1, edit above 0,
// delete 5; any other section asks only whether the core is marked visible.
enum TCoreSection : int { csNodeSection = -1, csNew = 0, csDelete = 1, csEdit = 2 };

inline const QString CoresFileDefaultName = QStringLiteral("SysCores.xml");
inline const QString CatalogueExecuteSysId = QStringLiteral("EXECUTE_SYSID");
inline const QString CatalogueChangedSysId = QStringLiteral("CHANGED_SYSID");

class ICoresCatalogue {
public:
    virtual ~ICoresCatalogue() = default;

    // The cores from a data packet file; an empty name means "SysCores.xml".
    // A missing file raises the dataset's file error.
    virtual void LoadCores(const QString &FileName) = 0;
    // The pictures from a data packet file; a missing file is ignored.
    virtual void LoadImages(const QString &FileName) = 0;
    // The picture's index in the size's image list; -1 when unknown.
    virtual int GetImageIndex(int SizeIndex, const QString &ImgId) const = 0;
    // Copy the picture; false (and nothing copied) for an unknown picture or
    // a negative index.
    virtual bool GetIcon(int SizeIndex, const QString &ImgId, QIcon &Icon) const = 0;
    virtual bool GetIconByIndex(int SizeIndex, int Index, QIcon &Icon) const = 0;
    virtual bool GetBitmap(int SizeIndex, const QString &ImgId, QPixmap &Bitmap) const = 0;
    virtual bool GetBitmapByIndex(int SizeIndex, int Index, QPixmap &Bitmap) const = 0;
    // The action's icon becomes the 16-pixel picture of the core its tag
    // names; nothing when no core matches.
    virtual void SetActionImage(QAction *Action) = 0;
    // The image lists, owned by the catalogue.
    virtual TImageList *GetImages16() const = 0;
    virtual TImageList *GetImages24() const = 0;
    virtual TImageList *GetImages32() const = 0;
    virtual TImageList *GetImages48() const = 0;
    // Owned by the catalogue.
    virtual TClientDataSet *GetCoresDataSet() const = 0;
    // Caption, hint, enabled and visible of the action from its core (by
    // CoreId of a rights-gated action, else by a non-zero tag).
    virtual void ApplyCoreToAction(QAction *Action) = 0;
    virtual void ApplyToActionList(const QList<QAction *> &Actions) = 0;
    // The core's field; false when the core is unknown (the text unchanged).
    virtual bool GetCoreCaption(const QString &Core, QString &Caption) = 0;
    virtual bool GetCoreImgId(const QString &Core, QString &ImgId) = 0;
    virtual bool GetCoreHint(const QString &Core, QString &Hint) = 0;
    virtual bool GetCoreBitmap(const QString &Core, int SizeIndex, QPixmap &Bitmap) = 0;
    virtual bool GetCoreIcon(const QString &Core, int SizeIndex, QIcon &Icon) = 0;
    // The window's icon and caption from the core.
    virtual bool ApplyCoreToForm(const QString &Core, QWidget *Form) = 0;
    // True for an unknown core; else by the section (TCoreSection).
    virtual bool IsCoreVisible(const QString &Core, int Section) = 0;
    // True for an unknown core; else whether it is not disabled.
    virtual bool IsCoreEnabled(const QString &Core) = 0;
    // A data packet (as Data of a client dataset) becomes the cores / the tree.
    virtual void SetCoresData(const Variant &Packet) = 0;
    virtual void SetTreeData(const Variant &Packet) = 0;
    // The visible nodes of the tree, a clone owned by the catalogue.
    virtual TClientDataSet *GetTreeClone() = 0;
    // Actors (IPlacesActor) that hear the catalogue's messages; not owned.
    virtual void AddCatalogueActor(QObject *Actor) = 0;
    virtual void RemoveCatalogueActor(QObject *Actor) = 0;
    virtual void ExecuteSysIdText(QObject *Sender, const QString &SysId) = 0;
    // "EXECUTE_SYSID" to the catalogue's actors, or, without actors, to the
    // whole message bus; when one handles it the SysId becomes current.
    virtual void ExecuteSysId(QObject *Sender, const Variant &SysId, const Variant &Param) = 0;
    // "CHANGED_SYSID" with the current SysId to the catalogue's actors.
    virtual void NotifySysIdChanged() = 0;
    virtual QString GetCurrentSysId() const = 0;
    // The dataset becomes a filtered clone of the tree: the visible nodes,
    // and those of the extra filter when one is given.
    virtual void FilterTreeClone(TClientDataSet *DataSet, const QString &ExtraFilter) = 0;
    // A new clone prepared by FilterTreeClone, owned by the catalogue.
    virtual TClientDataSet *NewTreeClone(const QString &ExtraFilter) = 0;
    // The rows below the root parent id as a tree of elements under
    // "CoreTree"/"NODES", one element per row named by its Id.
    virtual void TreeToXML(QDomDocument &Document, TDataSet *DataSet, const QString &RootParentId) = 0;
    // The logged user's level of every core that takes it from the rights.
    virtual void ApplyRights() = 0;
};


// The start-up splash: the program body shows it (installed as ISplashScreen) and
// keeps it until the main window shows; code that must put a window in front
// of it takes it down (DropSplashScreen), which closes it when nobody else
// holds it. Everybody else only asks for it (null when there is none).
std::shared_ptr<ISplashScreen> SplashScreen();
void DropSplashScreen();
// The cores catalogue of the shell, installed by the program body at
// start-up (null until then).
std::shared_ptr<ICoresCatalogue> CoresCatalogue();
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
QString HelpWikiEndpoint();
void SetHelpWikiEndpoint(const QString &Endpoint);
QString HelpPageUrl(const QString &Title);
// The help wiki's start page ("/wiki/" of the address) in the default
// browser; false, and nothing opened, while the address is not set.
bool OpenHelpWiki();
// The bare name of FileName in the folder Dir, or in the program's folder.
QString ProgramFolderFile(const QString &FileName, const QString &Dir);
bool CheckFileExists(const QString &FileName);
bool CheckDataSetNotEmpty(TDataSet *DataSet);
// ObjName names the missing object in the message.
bool CheckObjectAssigned(const void *Obj, const QString &ObjName = QString());
