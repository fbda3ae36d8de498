/*
 * Keeps the program's table of cores (captions, hints, pictures, rights) in cdsApp and carries it
 * over to actions, forms and the navigation tree. Loading cores builds an index of bookmarks, and
 * lookups by core move the cursor of cdsApp and then read the current row. Pictures go from a file
 * into four image lists, with a map per size from picture id to list index. The tree copies
 * captions, visibility and picture indexes when its data is set, so cores, rights and pictures
 * have to be in place before SetTreeData. Messages about a SysId go to registered actors, or to
 * Places() when there are none.
 */
#include "appdata/JAppModule.h"

#include "bases/JAction.h"
#include "core/ScopeGuard.h"
#include "db/ClientDataSet.h"
#include "services/ShellServices.h"
#include "ui/ImageList.h"
#include "user/UprawnieniaList.h"

#include <QAction>
#include <QDomDocument>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScopeGuard>
#include <QWidget>

namespace {
// Indexed by the size index, in step with PictureFields, IndexFields and the m_idLists maps: index
// 1 means 24 pixels, Img24 and IL_Idx24. A change of order in one needs the same change in the
// others and in imageList().
constexpr std::array<int, CoreImageSizeCount> PictureSizes{16, 24, 32, 48};
const std::array<QString, CoreImageSizeCount> PictureFields{QStringLiteral("Img16"), QStringLiteral("Img24"),
                                                           QStringLiteral("Img32"), QStringLiteral("Img48")};
const std::array<QString, CoreImageSizeCount> IndexFields{QStringLiteral("IL_Idx16"), QStringLiteral("IL_Idx24"),
                                                         QStringLiteral("IL_Idx32"), QStringLiteral("IL_Idx48")};
const QString VisibleNodesFilter = QStringLiteral("(Active = 1) AND (UnVisible = 0) AND (Disabled = 0)");
// The section numbers of the rights gate and the levels each needs.
constexpr int LevelToAdd = 1;    // new: above this
// Both limits are compared with a strict "greater than": level 1 allows editing but not adding,
// level 2 allows both, level 0 neither.
constexpr int LevelToEdit = 0;   // edit: above this

// An icon file starts with a reserved 0 and the type 1.
bool isIconData(const QByteArray &data)
{
    // The type is a little-endian 16-bit number, so the 1 stands in the third byte and a 0
    // follows. The size test comes first because it guards the four byte reads; data no longer
    // than the 6-byte header does not count as an icon.
    return data.size() > 6 && data[0] == 0 && data[1] == 0 && data[2] == 1 && data[3] == 0;
}

// Doubles inner apostrophes so that the text stays one literal in a filter: O'Neil becomes
// 'O''Neil'.
QString quoted(const QString &text) { return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

// A column missing from the data reads as empty text, so callers need not know which optional
// columns a packet carries.
QString fieldText(const TDataSet *dataSet, const QString &name)
{
    const TField *field = dataSet->FindField(name);
    return field ? field->AsString() : QString();
}

// Missing column and null value both give the fallback. With the default 0, an unset UnVisible or
// Disabled therefore reads as visible and enabled.
int fieldInt(const TDataSet *dataSet, const QString &name, int fallback = 0)
{
    const TField *field = dataSet->FindField(name);
    return field && !field->IsNull() ? field->AsInteger() : fallback;
}

// The standard CoreLevelSource. It gives 0 when the current user is not a TUprawnieniaList, which
// includes having no user at all.
int defaultCoreLevel(const QString &coreId, int defaultLevel)
{
    auto *rights = dynamic_cast<TUprawnieniaList *>(CurrentUser());
    if (!rights)
        return 0;
    // The default of this core applies to this core only.
    const int saved = rights->GetDefaultLevel();
    // The user object is shared, so its default level is put back on leaving, also when the check
    // throws. The result is computed before the guard runs and still uses the temporary default.
    const auto restore = qScopeGuard([rights, saved] { rights->SetDefaultLevel(saved); });
    rights->SetDefaultLevel(defaultLevel);
    return rights->CheckCoreLevelAdm(coreId, false);
}
}   // namespace

// The image lists and data sets are created with this module as their owner. CoreLevelSource and
// HasLoggedUser are replaceable functions; the values set here ask the logged user, and
// ApplyRights goes through them rather than calling the user directly.
TDAppModule::TDAppModule(TComponent *owner)
    : TDataModuleIntf(owner),
      IL16(new TImageList(this)),
      IL24(new TImageList(this)),
      IL32(new TImageList(this)),
      IL48(new TImageList(this)),
      cdsImg(new TClientDataSet(this)),
      cdsApp(new TClientDataSet(this)),
      cdsTV(new TClientDataSet(this)),
      cdsTVClone(new TClientDataSet(this)),
      CoreLevelSource(defaultCoreLevel),
      HasLoggedUser([] { return CurrentUser() != nullptr; })
{
    SetName(QStringLiteral("DAppModule"));
    // The definitions must be complete before CreateDataSet, which builds the empty table in
    // memory from them.
    cdsImg->FieldDefs().Add(QStringLiteral("Id"), ftString, 38);
    cdsImg->FieldDefs().Add(QStringLiteral("Description"), ftString, 100);
    cdsImg->FieldDefs().Add(QStringLiteral("Grupa"), ftString, 20);
    for (const QString &name : PictureFields)
        cdsImg->FieldDefs().Add(name, ftGraphic);
    for (const QString &name : IndexFields)
        cdsImg->FieldDefs().Add(name, ftInteger);
    cdsImg->CreateDataSet();
    cdsImg->SetLogChanges(false);
}

TDAppModule::~TDAppModule() = default;

// --- Cores

void TDAppModule::LoadCores(const QString &FileName)
{
    // The index holds bookmarks into the loaded rows, so each replacement of the data of cdsApp
    // must be followed by reindexCores().
    cdsApp->LoadFromFile(FileName.isEmpty() ? CoresFileDefaultName : FileName);
    reindexCores();
}

void TDAppModule::SetCoresData(const Variant &Packet)
{
    cdsApp->SetData(Packet);
    reindexCores();
}

// Rebuilds the lookup by Core_Id and remembers which cores the data itself hides. It has to run
// before ApplyRights, which overwrites UnVisible; afterwards the two reasons for hiding could not
// be told apart. With closed data or no Core_Id column both collections stay empty.
void TDAppModule::reindexCores()
{
    m_coreIndex.clear();
    m_hiddenByData.clear();
    if (!cdsApp->Active())
        return;
    cdsApp->SetLogChanges(false);
    const TField *id = cdsApp->FindField(QStringLiteral("Core_Id"));
    const TField *hidden = cdsApp->FindField(QStringLiteral("UnVisible"));
    if (!id)
        return;
    m_coreIndex.reserve(cdsApp->RecordCount());
    cdsApp->DisableControls();
    const auto enable = qScopeGuard([this] { cdsApp->EnableControls(); });
    for (cdsApp->First(); !cdsApp->Eof(); cdsApp->Next()) {
        const QString core = id->AsString();
        // For a repeated id the first row wins, for the bookmark as well as for the hidden flag: a
        // later duplicate with UnVisible = 1 does not hide the core.
        if (m_coreIndex.contains(core))
            continue;   // a locate finds the first
        m_coreIndex.insert(core, cdsApp->GetBookmark());
        if (hidden && !hidden->IsNull() && hidden->AsInteger() != 0)
            m_hiddenByData.insert(core);
    }
}

// Moves the cursor of cdsApp to the core and leaves it there; callers read the fields of that row
// right after it. False means closed or empty data, or an unknown id, and the cursor then stays
// where it was.
bool TDAppModule::LocateCore(const QString &Core)
{
    if (!cdsApp->Active() || cdsApp->RecordCount() == 0)
        return false;
    const TField *id = cdsApp->FindField(QStringLiteral("Core_Id"));
    // Repeated questions about the same core skip the index. The Eof test keeps a cursor that has
    // run past the end, as after the loops in reindexCores and ApplyRights, from counting as a
    // match.
    if (id && !cdsApp->Eof() && id->AsString() == Core)
        return true;
    const auto it = m_coreIndex.constFind(Core);
    if (it == m_coreIndex.constEnd())
        return false;
    cdsApp->GotoBookmark(*it);
    return true;
}

// On false the output argument keeps the caller's value; the image id and hint getters work the
// same way.
bool TDAppModule::GetCoreCaption(const QString &Core, QString &Caption)
{
    if (!LocateCore(Core))
        return false;
    Caption = fieldText(cdsApp, QStringLiteral("Caption"));
    return true;
}

bool TDAppModule::GetCoreImgId(const QString &Core, QString &ImgId)
{
    if (!LocateCore(Core))
        return false;
    ImgId = fieldText(cdsApp, QStringLiteral("Img_Id"));
    return true;
}

bool TDAppModule::GetCoreHint(const QString &Core, QString &Hint)
{
    if (!LocateCore(Core))
        return false;
    Hint = fieldText(cdsApp, QStringLiteral("Hint"));
    return true;
}

// Two lookups in a row: the core's row gives Img_Id, then the map for the size gives the picture.
// Either one may fail, for instance when the core is known but its picture was not loaded in this
// size.
bool TDAppModule::GetCoreBitmap(const QString &Core, int SizeIndex, QPixmap &Bitmap)
{
    QString imgId;
    return GetCoreImgId(Core, imgId) && GetBitmap(SizeIndex, imgId, Bitmap);
}

bool TDAppModule::GetCoreIcon(const QString &Core, int SizeIndex, QIcon &Icon)
{
    QString imgId;
    return GetCoreImgId(Core, imgId) && GetIcon(SizeIndex, imgId, Icon);
}

bool TDAppModule::ApplyCoreToForm(const QString &Core, QWidget *Form)
{
    if (!Form || !LocateCore(Core))
        return false;
    // Without a 32-pixel picture the form keeps its present icon and still gets the title.
    // GetCoreIcon locates the same core again, so the cursor is still on its row when the caption
    // is read.
    QIcon icon;
    if (GetCoreIcon(Core, cisSize32, icon))
        Form->setWindowIcon(icon);
    Form->setWindowTitle(fieldText(cdsApp, QStringLiteral("Caption")));
    return true;
}

// An unknown core counts as visible, so elements without a row in the table are not hidden. The
// new, edit and delete sections are decided by Poziom alone, where null reads as 0; other sections
// follow UnVisible.
bool TDAppModule::IsCoreVisible(const QString &Core, int Section)
{
    if (!LocateCore(Core))
        return true;
    const int level = fieldInt(cdsApp, QStringLiteral("Poziom"));
    switch (Section) {
    case csNew: return level > LevelToAdd;
    case csEdit: return level > LevelToEdit;
    // Deleting needs exactly this level, unlike the two cases above, which accept any higher one.
    case csDelete: return level == rlDelete;
    default: return fieldInt(cdsApp, QStringLiteral("UnVisible")) == 0;
    }
}

bool TDAppModule::IsCoreEnabled(const QString &Core)
{
    return !LocateCore(Core) || fieldInt(cdsApp, QStringLiteral("Disabled")) == 0;
}

// Takes one part of a caption divided by "|", counted from 0. From Plik|"Nowy"|Edycja, section 1
// gives Nowy without its quotes; section 3 does not exist and gives the whole caption back.
QString TDAppModule::CaptionSection(const QString &Caption, int Section)
{
    const QStringList sections = Caption.split(QLatin1Char('|'));
    if (Section < 0 || sections.size() <= Section)
        return Caption;
    // Trimming comes before the quote test, so blanks around the bars do not hide the quotes,
    // while blanks inside the quotes are kept. The length test stops a single quote character from
    // serving as both ends.
    QString text = sections[Section].trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    return text;
}

// Sets text, tooltip, enabled and visible state from the core's row. An action whose core is not
// found keeps its present state.
void TDAppModule::ApplyCoreToAction(QAction *Action)
{
    if (!Action)
        return;
    auto *kelt = qobject_cast<TActionKeltNET *>(Action);
    QString core;
    bool found = false;
    if (kelt && !kelt->CoreId().isEmpty()) {
        core = kelt->CoreId();
        found = LocateCore(core);
    }
    // The second way to the core: the number in the action's data, used when there is no CoreId or
    // it is not in the table. 0 means no number, which is also what toInt gives for data that is
    // not numeric.
    if (!found && Action->data().toInt() != 0) {
        core = QString::number(Action->data().toInt());
        found = LocateCore(core);
    }
    if (!found)
        return;
    const QString caption = fieldText(cdsApp, QStringLiteral("Caption"));
    // With a section the action shows its part of the caption and its visibility may depend on the
    // rights level. Without one it shows the whole caption and reads the flags straight from the
    // row LocateCore found.
    if (kelt && kelt->NumSection() >= 0) {
        const QString text = CaptionSection(caption, kelt->NumSection());
        Action->setText(text);
        Action->setToolTip(text);
        Action->setEnabled(IsCoreEnabled(core));
        Action->setVisible(IsCoreVisible(core, kelt->NumSection()));
    } else {
        Action->setText(caption);
        Action->setToolTip(caption);
        Action->setEnabled(fieldInt(cdsApp, QStringLiteral("Disabled")) == 0);
        Action->setVisible(fieldInt(cdsApp, QStringLiteral("UnVisible")) == 0);
    }
}

void TDAppModule::ApplyToActionList(const QList<QAction *> &Actions)
{
    if (!cdsApp->Active())
        return;
    for (QAction *action : Actions)
        ApplyCoreToAction(action);
}

// Finds the core by the number in the action's data alone. An unknown core leaves the icon as it
// is, but a known core without a 16-pixel picture clears it.
void TDAppModule::SetActionImage(QAction *Action)
{
    QString imgId;
    if (!Action || !GetCoreImgId(QString::number(Action->data().toInt()), imgId))
        return;
    const int index = GetImageIndex(cisSize16, imgId);
    Action->setIcon(index >= 0 ? IL16->Icon(index) : QIcon());
}

// Writes the user's level into Poziom and hides the cores where it is rlNone. It can run again
// after a change of user: a core hidden by an earlier run reappears once its level allows it,
// because only m_hiddenByData is permanent. The tree holds copies of these flags and follows at
// the next ApplyCoresToTree.
void TDAppModule::ApplyRights()
{
    if (!HasLoggedUser() || !cdsApp->Active() || !CoreLevelSource)
        return;
    TField *id = cdsApp->FindField(QStringLiteral("Core_Id"));
    TField *kind = cdsApp->FindField(QStringLiteral("upr_rodzaj"));
    TField *level = cdsApp->FindField(QStringLiteral("Poziom"));
    TField *hidden = cdsApp->FindField(QStringLiteral("UnVisible"));
    const TField *defaultLevel = cdsApp->FindField(QStringLiteral("Default_Upr_Poziom"));
    if (!id || !kind || !level || !hidden)
        return;
    cdsApp->DisableControls();
    const auto enable = qScopeGuard([this] { cdsApp->EnableControls(); });
    for (cdsApp->First(); !cdsApp->Eof(); cdsApp->Next()) {
        // A null or negative upr_rodzaj takes the row out of the rights check; its level and
        // visibility stay as loaded.
        if (kind->IsNull() || kind->AsInteger() < 0)
            continue;
        const QString core = id->AsString();
        if (m_hiddenByData.contains(core))
            continue;
        // A replacement for CoreLevelSource must not move the cursor of cdsApp, since the current
        // row is edited after the call.
        const int coreLevel = CoreLevelSource(core, defaultLevel && !defaultLevel->IsNull() ? defaultLevel->AsInteger() : 0);
        // The value goes into UnVisible, so 1 hides the core and 0 shows it.
        const int shownFlag = coreLevel == rlNone ? 1 : 0;
        // Rows that already hold both values are left alone, which spares an Edit and Post for
        // each.
        if (!level->IsNull() && level->AsInteger() == coreLevel && hidden->AsInteger() == shownFlag)
            continue;
        cdsApp->Edit();
        level->SetAsInteger(coreLevel);
        hidden->SetAsInteger(shownFlag);
        cdsApp->Post();
    }
}

// --- Pictures

TImageList *TDAppModule::imageList(int SizeIndex) const
{
    switch (SizeIndex) {
    case cisSize16: return IL16;
    case cisSize24: return IL24;
    case cisSize32: return IL32;
    case cisSize48: return IL48;
    default: return nullptr;
    }
}

// Adds one picture to the list of its size and returns its index there, or -1 for empty or
// unreadable data. SizeIndex must be valid, because it is used on PictureSizes without a check.
int TDAppModule::addPicture(int SizeIndex, const QByteArray &data)
{
    if (data.isEmpty())
        return -1;
    const int size = PictureSizes[SizeIndex];
    QImage image;
    if (isIconData(data)) {
        image.loadFromData(data, "ICO");
        if (image.isNull())
            return -1;
        // Icons are brought to the exact square of the list, even if that distorts them. Bitmaps
        // further down are added in their own size.
        if (image.size() != QSize(size, size))
            image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return imageList(SizeIndex)->Add(QIcon(QPixmap::fromImage(image)));
    }
    // A bitmap, possibly behind the 8-byte header of a stored picture.
    QByteArray bitmap = data;
    // Cut only when "BM" is missing at the start and found at offset 8, so a plain bitmap is
    // passed on whole.
    if (!bitmap.startsWith("BM") && bitmap.mid(8, 2) == "BM")
        bitmap = bitmap.mid(8);
    if (!bitmap.startsWith("BM") || !image.loadFromData(bitmap, "BMP"))
        return -1;
    // The bottom-left pixel is the transparent colour.
    QPixmap pixmap = QPixmap::fromImage(image);
    // Rows count from the top, so the bottom-left pixel of a 16 x 16 picture is (0, 15).
    // MaskInColor makes the pixels of that colour transparent.
    pixmap.setMask(pixmap.createMaskFromColor(image.pixelColor(0, image.height() - 1), Qt::MaskInColor));
    return imageList(SizeIndex)->Add(QIcon(pixmap));
}

// Adds the file's pictures to those already loaded, so several files can be read in turn. For each
// id and size the first usable picture stays; a later file can supply only missing sizes. If the
// first has picture 7 in 16 pixels and the second in 16 and 32, just the 32 is taken from the
// second.
void TDAppModule::LoadImages(const QString &FileName)
{
    if (!QFileInfo::exists(FileName))
        return;
    TClientDataSet source;
    source.LoadFromFile(FileName);
    // The order of reading decides the indexes in the image lists, which are handed out as
    // pictures are added.
    source.SetIndexFieldNames(QStringLiteral("Grupa;Id"));
    const TField *id = source.FindField(QStringLiteral("Id"));
    if (!id)
        return;
    std::array<const TField *, CoreImageSizeCount> pictures{};
    std::array<TField *, CoreImageSizeCount> targets{};
    for (int s = 0; s < CoreImageSizeCount; ++s) {
        pictures[s] = source.FindField(PictureFields[s]);
        targets[s] = cdsImg->FieldByName(IndexFields[s]);
    }
    for (source.First(); !source.Eof(); source.Next()) {
        const QString imgId = id->AsString();
        const bool known = m_imgIds.contains(imgId);
        if (!known) {
            cdsImg->Append();
            cdsImg->FieldByName(QStringLiteral("Id"))->SetAsString(imgId);
            cdsImg->FieldByName(QStringLiteral("Description"))->SetAsString(fieldText(&source, QStringLiteral("Description")));
            cdsImg->FieldByName(QStringLiteral("Grupa"))->SetAsString(fieldText(&source, QStringLiteral("Grupa")));
            // Index values stored in the file are taken over first; a picture added below replaces
            // the one of its size. GetImageIndex does not read these fields but m_idLists.
            for (int s = 0; s < CoreImageSizeCount; ++s)
                if (const TField *f = source.FindField(IndexFields[s]); f && !f->IsNull())
                    targets[s]->SetAsString(f->AsString());
        } else {
            cdsImg->Locate(QStringLiteral("Id"), Variant(imgId));
            cdsImg->Edit();
        }
        // The row is still in append or edit state here, so the indexes are written before the
        // single Post that closes both branches.
        for (int s = 0; s < CoreImageSizeCount; ++s) {
            if (m_idLists[s].contains(imgId))
                continue;
            const int index = pictures[s] ? addPicture(s, pictures[s]->AsBytes()) : -1;
            if (index < 0)
                continue;
            targets[s]->SetAsInteger(index);
            m_idLists[s].insert(imgId, index);
        }
        cdsImg->Post();
        m_imgIds.insert(imgId);
    }
}

int TDAppModule::GetImageIndex(int SizeIndex, const QString &ImgId) const
{
    if (SizeIndex < 0 || SizeIndex >= CoreImageSizeCount)
        return -1;
    return m_idLists[SizeIndex].value(ImgId, -1);
}

// Covers an unknown size, the -1 of a picture not found and an index past the end with one false,
// so GetIcon and GetBitmap can pass on the result of GetImageIndex unchecked.
bool TDAppModule::GetIconByIndex(int SizeIndex, int Index, QIcon &Icon) const
{
    const TImageList *list = imageList(SizeIndex);
    if (!list || Index < 0 || Index >= list->Count())
        return false;
    Icon = list->Icon(Index);
    return true;
}

bool TDAppModule::GetBitmapByIndex(int SizeIndex, int Index, QPixmap &Bitmap) const
{
    QIcon icon;
    if (!GetIconByIndex(SizeIndex, Index, icon))
        return false;
    Bitmap = icon.pixmap(PictureSizes[SizeIndex]);
    return true;
}

bool TDAppModule::GetIcon(int SizeIndex, const QString &ImgId, QIcon &Icon) const
{
    return GetIconByIndex(SizeIndex, GetImageIndex(SizeIndex, ImgId), Icon);
}

bool TDAppModule::GetBitmap(int SizeIndex, const QString &ImgId, QPixmap &Bitmap) const
{
    return GetBitmapByIndex(SizeIndex, GetImageIndex(SizeIndex, ImgId), Bitmap);
}

// --- The tree

void TDAppModule::SetTreeData(const Variant &Packet)
{
    // Replaces the tree's data and prepares cdsTVClone, the filtered view of it. Change logging is
    // off before the cores are written, so those edits are not recorded as changes to the data.
    cdsTV->Close();
    cdsTV->SetData(Packet);
    cdsTV->SetLogChanges(false);
    cdsTV->SetIndexFieldNames(QStringLiteral("Id"));
    // The cores first, so that the clone's filter sees their visibility.
    ApplyCoresToTree(cdsTV);
    FilterTreeClone(cdsTVClone, QString());
    cdsTVClone->SetIndexFieldNames(QStringLiteral("Id"));
}

// Writes the cores' present state into the rows of the tree. DataSet must not be cdsApp, because
// LocateCore moves that cursor during the loop. Rows without a known core keep their own caption
// and flags.
void TDAppModule::ApplyCoresToTree(TClientDataSet *DataSet)
{
    // Hidden and disabled nodes need the update too, since a core may have become visible
    // meanwhile.
    DataSet->SetFiltered(false);
    TField *core = DataSet->FindField(QStringLiteral("Core_Id"));
    TField *img = DataSet->FindField(QStringLiteral("Img_Id"));
    TField *index16 = DataSet->FindField(QStringLiteral("ImageIndex16"));
    TField *index32 = DataSet->FindField(QStringLiteral("ImageIndex32"));
    DataSet->DisableControls();
    const auto enable = qScopeGuard([DataSet] { DataSet->EnableControls(); });
    int row = 0;
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next(), ++row) {
        DataSet->Edit();
        QString imgId = img ? img->AsString() : QString();
        const QString coreId = core ? core->AsString() : QString();
        if (!coreId.isEmpty() && LocateCore(coreId)) {
            auto copy = [DataSet](const QString &name, const QString &value) {
                if (TField *f = DataSet->FindField(name))
                    f->SetAsString(value);
            };
            copy(QStringLiteral("Caption"), fieldText(cdsApp, QStringLiteral("Caption")));
            copy(QStringLiteral("UnVisible"), QString::number(fieldInt(cdsApp, QStringLiteral("UnVisible"))));
            copy(QStringLiteral("Disabled"), QString::number(fieldInt(cdsApp, QStringLiteral("Disabled"))));
            // A hint of the node's own takes precedence; the core's hint only fills an empty one.
            if (TField *hint = DataSet->FindField(QStringLiteral("HintHelp")); hint && hint->AsString().isEmpty())
                hint->SetAsString(fieldText(cdsApp, QStringLiteral("Hint")));
            const QString coreImg = fieldText(cdsApp, QStringLiteral("Img_Id"));
            // The core's picture replaces the node's own only if it is loaded in 16 or 32 pixels.
            // Otherwise the node's Img_Id remains in use, and if that is not found either, the
            // stored indexes stay.
            if (GetImageIndex(cisSize16, coreImg) >= 0 || GetImageIndex(cisSize32, coreImg) >= 0)
                imgId = coreImg;
        }
        if (const int i16 = GetImageIndex(cisSize16, imgId); index16 && i16 >= 0)
            index16->SetAsInteger(i16);
        if (const int i32 = GetImageIndex(cisSize32, imgId); index32 && i32 >= 0)
            index32->SetAsInteger(i32);
        // Numbers the rows from 0 in the order in which the data set is read.
        if (TField *extra = DataSet->FindField(QStringLiteral("IdnExtra")))
            extra->SetAsInteger(row);
        DataSet->Post();
    }
}

// Makes DataSet a second cursor on cdsTV that shows the active, visible and enabled nodes,
// narrowed further by ExtraFilter.
void TDAppModule::FilterTreeClone(TClientDataSet *DataSet, const QString &ExtraFilter)
{
    if (!DataSet)
        return;
    DataSet->CloneCursor(cdsTV, true);
    QString filter = QLatin1Char('(') + VisibleNodesFilter + QLatin1Char(')');
    // The brackets keep an OR inside the extra condition: without them, "A = 1 OR B = 2" would let
    // rows with B = 2 past the visibility test.
    if (!ExtraFilter.isEmpty())
        filter += QStringLiteral(" AND (") + ExtraFilter + QLatin1Char(')');
    DataSet->SetFilter(filter);
    DataSet->SetFiltered(true);
}

// The module owns the clone. The counter goes up before use, so the names run CDSTVClone1,
// CDSTVClone2 and so on.
TClientDataSet *TDAppModule::NewTreeClone(const QString &ExtraFilter)
{
    auto *clone = new TClientDataSet(this);
    clone->SetName(QStringLiteral("CDSTVClone%1").arg(++m_cloneCounter));
    FilterTreeClone(clone, ExtraFilter);
    return clone;
}

// Nests the rows under their parents, starting with those whose ParentId equals RootParentId, with
// each field as an attribute. A missing or closed data set gives a document with an empty NODES
// element. The recursion ends at nodes without children, so the chain of ParentId values must not
// lead back to itself.
void TDAppModule::TreeToXML(QDomDocument &Document, TDataSet *DataSet, const QString &RootParentId)
{
    Document.clear();
    QDomElement root = Document.createElement(QStringLiteral("CoreTree"));
    root.setAttribute(QStringLiteral("Title"), QStringLiteral("AppTree"));
    Document.appendChild(root);
    QDomElement nodes = Document.createElement(QStringLiteral("NODES"));
    root.appendChild(nodes);
    if (!DataSet || !DataSet->Active())
        return;
    const QString earlierFilter = DataSet->Filter();
    const bool wasFiltered = DataSet->Filtered();
    const TBookmark position = DataSet->GetBookmark();
    DataSet->DisableControls();
    // Filter and position are restored before the controls are enabled again, so bound controls do
    // not see the walk. The filter goes first, because setting it after the bookmark could move
    // the cursor.
    const auto restore = qScopeGuard([&] {
        DataSet->SetFilter(earlierFilter);
        DataSet->SetFiltered(wasFiltered);
        if (DataSet->BookmarkValid(position))
            DataSet->GotoBookmark(position);
        DataSet->EnableControls();
    });
    std::function<void(const QString &, QDomElement &)> addChildren = [&](const QString &parentId, QDomElement &parent) {
        const QString own = QStringLiteral("(ParentId=") + quoted(parentId) + QLatin1Char(')');
        // Built from the caller's filter each time, not from the parent level's: with "Active = 1"
        // in force, node 5 is searched with "(Active = 1) and (ParentId='5')". A filter that was
        // set but switched off is ignored.
        DataSet->SetFilter(wasFiltered && !earlierFilter.isEmpty()
                               ? QLatin1Char('(') + earlierFilter + QStringLiteral(") and ") + own
                               : own);
        DataSet->SetFiltered(true);
        // The rows first: the children's filters move the cursor.
        std::vector<std::vector<std::pair<QString, QString>>> rows;
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
            std::vector<std::pair<QString, QString>> row;
            for (int i = 0; i < DataSet->FieldCount(); ++i)
                row.emplace_back(DataSet->Fields()[i]->FieldName(), DataSet->Fields()[i]->AsString());
            rows.push_back(std::move(row));
        }
        for (const auto &row : rows) {
            QString id;
            for (const auto &[name, text] : row)
                if (name.compare(QLatin1String("Id"), Qt::CaseInsensitive) == 0)
                    id = text;
            QDomElement element = Document.createElement(id);
            for (const auto &[name, text] : row)
                element.setAttribute(name, text);
            parent.appendChild(element);
            addChildren(id, element);
        }
    };
    addChildren(RootParentId, nodes);
}

// --- Messages

void TDAppModule::AddCatalogueActor(QObject *Actor)
{
    if (Actor)
        m_actors.Add(Actor);
}

void TDAppModule::RemoveCatalogueActor(QObject *Actor)
{
    if (Actor)
        m_actors.Remove(Actor);
}

void TDAppModule::ExecuteSysIdText(QObject *Sender, const QString &SysId)
{
    ExecuteSysId(Sender, Variant(SysId), Variant());
}

// With at least one actor registered the command goes to the actors alone; Places() gets it only
// when there are none. The SysId becomes current only if a receiver reported it handled.
void TDAppModule::ExecuteSysId(QObject *Sender, const Variant &SysId, const Variant &Param)
{
    bool handled = false;
    if (m_actors.Count() == 0)
        Places().Broadcast(Sender, SysId, Variant(CatalogueExecuteSysId), Param, handled, true);
    else
        m_actors.Deliver(Sender, SysId, Variant(CatalogueExecuteSysId), Param, handled, true);
    if (handled)
        SetCurrentSysId(VarToStr(SysId));
}

void TDAppModule::SetCurrentSysId(const QString &SysId)
{
    if (SysId == m_currentSysId)
        return;
    // Stored before the actors are told, so an actor that answers by setting the same SysId again
    // stops at the comparison above instead of starting another round.
    m_currentSysId = SysId;
    NotifySysIdChanged();
}

void TDAppModule::NotifySysIdChanged()
{
    // Deliver needs the variable, but its result is not used: this is an announcement, and it goes
    // to the actors alone, not to Places().
    bool handled = false;
    m_actors.Deliver(this, Variant(m_currentSysId), Variant(CatalogueChangedSysId), Variant(), handled, false);
}
