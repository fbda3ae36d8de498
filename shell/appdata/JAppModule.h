#pragma once
// TDAppModule: the cores catalogue (ICoresCatalogue). It holds the cores of
// the application (cdsApp, read from a data packet file, "SysCores.xml" by
// default), the pictures in four sizes (cdsImg and the image lists IL16 ..
// IL48, read from a pictures packet whose picture fields hold ICO or BMP
// images), the tree of application nodes (cdsTV and its visible clone
// cdsTVClone), and a small message hub for "EXECUTE_SYSID" and
// "CHANGED_SYSID".
//
// Core queries find a core by its Core_Id (exactly, as a locate would)
// through an index kept with the data, so that checking the rights of
// many actions and nodes costs no scan of the cores.
//
// The levels of the cores come from the logged user's rights (ApplyRights).
// A core the rights hide (level 0) is shown again when a later ApplyRights
// finds a level above 0; a core the cores file marks not visible stays
// hidden. The user's default level for undefined keys is given back after
// each core, so no core's default leaks into later rights checks.
//
// The catalogue is made by the shell at start-up and installed with
// CoresCatalogue(); its datasets and image lists are owned components.

#include "services/AppServices.h"
#include "bases/JDataModuleIntf.h"
#include "bases/Places.h"
#include "db/DBTypes.h"

#include <QHash>
#include <QSet>
#include <array>
#include <functional>

class TClientDataSet;
class TImageList;

class TDAppModule : public TDataModuleIntf, public ICoresCatalogue {
    Q_OBJECT
public:
    // The level of a core for the logged user when his rights do not name
    // it: DefaultLevel. The default asks the logged user's rights list.
    using TCoreLevelSource = std::function<int(const QString &CoreId, int DefaultLevel)>;

    explicit TDAppModule(TComponent *owner = nullptr);
    ~TDAppModule() override;

    TImageList *IL16;
    TImageList *IL24;
    TImageList *IL32;
    TImageList *IL48;
    TClientDataSet *cdsImg;
    TClientDataSet *cdsApp;
    TClientDataSet *cdsTV;
    TClientDataSet *cdsTVClone;

    // Whether a logged user exists, and his level of a core; the shell's
    // defaults use CurrentUser(). Tests and the start-up may replace them.
    TCoreLevelSource CoreLevelSource;
    std::function<bool()> HasLoggedUser;

    void LoadCores(const QString &FileName) override;
    void LoadImages(const QString &FileName) override;
    int GetImageIndex(int SizeIndex, const QString &ImgId) const override;
    bool GetIcon(int SizeIndex, const QString &ImgId, QIcon &Icon) const override;
    bool GetIconByIndex(int SizeIndex, int Index, QIcon &Icon) const override;
    bool GetBitmap(int SizeIndex, const QString &ImgId, QPixmap &Bitmap) const override;
    bool GetBitmapByIndex(int SizeIndex, int Index, QPixmap &Bitmap) const override;
    void SetActionImage(QAction *Action) override;
    TImageList *GetImages16() const override { return IL16; }
    TImageList *GetImages24() const override { return IL24; }
    TImageList *GetImages32() const override { return IL32; }
    TImageList *GetImages48() const override { return IL48; }
    TClientDataSet *GetCoresDataSet() const override { return cdsApp; }
    void ApplyCoreToAction(QAction *Action) override;
    void ApplyToActionList(const QList<QAction *> &Actions) override;
    bool GetCoreCaption(const QString &Core, QString &Caption) override;
    bool GetCoreImgId(const QString &Core, QString &ImgId) override;
    bool GetCoreHint(const QString &Core, QString &Hint) override;
    bool GetCoreBitmap(const QString &Core, int SizeIndex, QPixmap &Bitmap) override;
    bool GetCoreIcon(const QString &Core, int SizeIndex, QIcon &Icon) override;
    bool ApplyCoreToForm(const QString &Core, QWidget *Form) override;
    bool IsCoreVisible(const QString &Core, int Section) override;
    bool IsCoreEnabled(const QString &Core) override;
    void SetCoresData(const Variant &Packet) override;
    void SetTreeData(const Variant &Packet) override;
    TClientDataSet *GetTreeClone() override { return cdsTVClone; }
    void AddCatalogueActor(QObject *Actor) override;
    void RemoveCatalogueActor(QObject *Actor) override;
    void ExecuteSysIdText(QObject *Sender, const QString &SysId) override;
    void ExecuteSysId(QObject *Sender, const Variant &SysId, const Variant &Param) override;
    void NotifySysIdChanged() override;
    QString GetCurrentSysId() const override { return m_currentSysId; }
    // A new id is stored and NotifySysIdChanged runs; the same id nothing.
    void SetCurrentSysId(const QString &SysId);
    void FilterTreeClone(TClientDataSet *DataSet, const QString &ExtraFilter) override;
    TClientDataSet *NewTreeClone(const QString &ExtraFilter) override;
    void TreeToXML(QDomDocument &Document, TDataSet *DataSet, const QString &RootParentId) override;
    void ApplyRights() override;

    // The caption section: section Section of the caption split at "|" and
    // at blanks outside double quotes; the whole caption when it has
    // Section sections or fewer.
    static QString CaptionSection(const QString &Caption, int Section);

private:
    // Moves cdsApp to the core; false when the core is unknown.
    bool LocateCore(const QString &Core);
    void reindexCores();
    void ApplyCoresToTree(TClientDataSet *DataSet);
    TImageList *imageList(int SizeIndex) const;
    int addPicture(int SizeIndex, const QByteArray &data);

    TActorList m_actors;
    std::array<QHash<QString, int>, CoreImageSizeCount> m_idLists;
    QHash<QString, TBookmark> m_coreIndex;
    // Cores the cores data marks not visible (not by rights).
    QSet<QString> m_hiddenByData;
    QSet<QString> m_imgIds;
    QString m_currentSysId = QStringLiteral("-999");
    int m_cloneCounter = 0;
};
