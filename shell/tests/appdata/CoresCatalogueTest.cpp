/*
 * Checks the catalogue of cores, which decides by level and flags what a user may see, and which
 * also holds pictures, the navigation tree and the current SysId. Data goes in as packets or XML
 * files, ApplyRights then replaces the levels with those of the user, and the tests ask the result
 * through visibility, captions, image indexes and tree rows. Cores must be loaded before the tree,
 * because the tree's rows take their captions and pictures from them. Listeners registered with
 * the catalogue or the common bus have to be removed before they are destroyed.
 */
#include "appdata/JAppModule.h"
#include "CoresPacket.h"

#include "bases/JAction.h"
#include "services/ShellServices.h"
#include "ui/ImageList.h"
#include "user/UprawnieniaList.h"

#include <QBuffer>
#include <QDomDocument>
#include <QImage>
#include <QTemporaryDir>

namespace {
// Encodes a square of one colour in the given image format, as it would lie in a blob field. With
// a single colour, any one pixel is enough to recognise the picture later.
QByteArray picture(const char *format, Qt::GlobalColor colour, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A rights list whose tables are empty: every core reads the default level.
class DefaultsUser : public TUprawnieniaList, public IUser {
public:
    QString GetLogin() const override { return QStringLiteral("jan"); }
    // With no rows in the tables this comes down to the default level at the moment of the call,
    // which makes visible what the catalogue sets there for each core.
    int GetLevel(const QString &key) const override { return TableLevel(key); }
    bool IsAdministrator() const override { return false; }
};

struct CatalogueFixture : ::testing::Test {
    TDAppModule catalogue;
    QHash<QString, int> levels;   // the user's levels; others read the core's default
    void SetUp() override
    {
        catalogue.HasLoggedUser = [] { return true; };
        // The table is read at the time of the call, so a test can change levels and call
        // ApplyRights again. A core that is not in it gets the default that the catalogue passes
        // in.
        catalogue.CoreLevelSource = [this](const QString &core, int def) { return levels.value(core, def); };
    }
};

// Notes each message as "name:id" and answers with Handles, so a test can play both an actor that
// takes the message and one that lets it pass.
class Listener : public QObject, public IPlacesActor {
public:
    QStringList Heard;
    bool Handles = true;
    Variant GetActorId() override { return Variant(1); }
    void HandlePlacesMessage(QObject *, const Variant &message, const Variant &first, const Variant &, bool &handled) override
    {
        Heard << first.ToString() + QLatin1Char(':') + VarToStr(message);
        handled = Handles;
    }
};
}   // namespace

TEST_F(CatalogueFixture, LevelsDecideTheSectionsAndUnknownCoresPass)
{
    // Of the five numbers, the first disables the core, the second hides it, the third is the
    // default level, the fourth the level and the fifth the kind.
    catalogue.SetCoresData(coresPacket({{"FAKTURY", "Nowa|Usuń|Edytuj", "", "", 0, 0, 0, 3, 0},
                                        {"ADMIN", "Administracja", "Narzędzia", "", 1, 1, 0, 5, 0}}));
    // Level 3 allows New and Edit but not Delete. ADMIN is hidden as a node, yet its Delete
    // section passes at level 5, so the hiding flag counts for the node section alone. Core names
    // are case-sensitive: "faktury" is an unknown core and passes, where "FAKTURY" is refused.
    struct Case {
        const char *Core;
        int Section;
        bool Visible;
    } const cases[] = {
        {"FAKTURY", csNew, true},    {"FAKTURY", csEdit, true},  {"FAKTURY", csDelete, false},
        {"FAKTURY", csNodeSection, true}, {"ADMIN", csNodeSection, false}, {"ADMIN", csDelete, true},
        {"NIEZNANY", csDelete, true}, {"faktury", csDelete, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Core) + " section " + std::to_string(c.Section));
        EXPECT_EQ(catalogue.IsCoreVisible(QString::fromUtf8(c.Core), c.Section), c.Visible);
    }
    EXPECT_TRUE(catalogue.IsCoreEnabled(QStringLiteral("NIEZNANY")));
    EXPECT_FALSE(catalogue.IsCoreEnabled(QStringLiteral("ADMIN")));

    // Sectioned actions take their section of the caption.
    TActionKeltNET remove, whole, unknown;
    remove.SetCoreId(QStringLiteral("FAKTURY"));
    remove.SetNumSection(csDelete);
    whole.SetCoreId(QStringLiteral("FAKTURY"));
    // The caption has three parts, numbered 0 to 2. Number 3 lies past them, and the action then
    // takes the caption whole, bars included.
    whole.SetNumSection(3);
    unknown.SetCoreId(QStringLiteral("NIEZNANY"));
    // A core the catalogue does not know must leave the action's own text, visibility and enabled
    // state as they were.
    unknown.setText(QStringLiteral("Własny"));
    catalogue.ApplyToActionList({&remove, &whole, &unknown});
    EXPECT_EQ(remove.text(), "Usuń");
    EXPECT_FALSE(remove.isVisible()) << "level 3 may not delete";
    EXPECT_EQ(whole.text(), "Nowa|Usuń|Edytuj");
    EXPECT_EQ(unknown.text(), "Własny");
    EXPECT_TRUE(unknown.isVisible() && unknown.isEnabled());
    EXPECT_EQ(TDAppModule::CaptionSection(QStringLiteral("Nowa faktura|Usuń fakturę"), 1), "Usuń fakturę")
        << "blanks do not split a section";

    QString hint;
    EXPECT_TRUE(catalogue.GetCoreHint(QStringLiteral("ADMIN"), hint));
    EXPECT_EQ(hint, "Narzędzia");
    EXPECT_FALSE(catalogue.GetCoreHint(QStringLiteral("BRAK"), hint));
    EXPECT_EQ(hint, "Narzędzia") << "unchanged for an unknown core";
}

TEST_F(CatalogueFixture, RightsHideAndShowAgainButNeverTouchOthers)
{
    // UKRYTY has default 5 but level 0, and STALY default 0 but level 4. Neither is in levels, so
    // if ApplyRights asked for them they would get 5 and 0, and both Edit checks below would turn
    // round.
    catalogue.SetCoresData(coresPacket({{"FAKTURY", "Faktury", "", "", 0, 0, 0, 0, 0},
                                        {"UKRYTY", "Ukryty", "", "", 0, 1, 5, 0, 0},
                                        {"STALY", "Stały", "", "", 0, 0, 0, 4, -1}}));
    levels[QStringLiteral("FAKTURY")] = 0;
    catalogue.ApplyRights();
    EXPECT_FALSE(catalogue.IsCoreVisible(QStringLiteral("FAKTURY"), csNodeSection));
    // Raising the level must undo the hiding, so a core hidden by rights has to stay distinct from
    // one hidden by its data.
    levels[QStringLiteral("FAKTURY")] = 4;
    catalogue.ApplyRights();
    EXPECT_TRUE(catalogue.IsCoreVisible(QStringLiteral("FAKTURY"), csNodeSection)) << "shown again";
    EXPECT_TRUE(catalogue.IsCoreVisible(QStringLiteral("FAKTURY"), csEdit));
    EXPECT_FALSE(catalogue.IsCoreVisible(QStringLiteral("UKRYTY"), csNodeSection)) << "hidden by the cores data";
    EXPECT_FALSE(catalogue.IsCoreVisible(QStringLiteral("UKRYTY"), csEdit)) << "its level untouched";
    EXPECT_TRUE(catalogue.IsCoreVisible(QStringLiteral("STALY"), csEdit)) << "kind below 0 keeps its level";
}

// Does not use the fixture, because CoreLevelSource must stay unset for the levels to come from
// the installed IUser.
TEST(CoresCatalogue, TheUsersDefaultLevelIsGivenBack)
{
    auto user = std::make_shared<DefaultsUser>();
    user->SetDefaultLevel(rlView);
    Services::Install<IUser>(user);
    TDAppModule catalogue;
    // The third number is the core's default: 4 lets A be edited, 0 hides B. Both differ from what
    // the user's own default would show only if it is set anew for each core.
    catalogue.SetCoresData(coresPacket({{"A", "A", "", "", 0, 0, 4, 0, 0}, {"B", "B", "", "", 0, 0, 0, 0, 0}}));
    catalogue.ApplyRights();
    // The catalogue keeps the levels it has read, so the checks no longer need the service. The
    // local pointer keeps the user alive for the last one.
    Services::Install<IUser>(nullptr);
    EXPECT_TRUE(catalogue.IsCoreVisible(QStringLiteral("A"), csEdit)) << "A read its own default 4";
    EXPECT_FALSE(catalogue.IsCoreVisible(QStringLiteral("B"), csNodeSection)) << "B read its own default 0";
    EXPECT_EQ(user->GetDefaultLevel(), rlView) << "the last core's default does not stay";
}

TEST_F(CatalogueFixture, SysIdMessages)
{
    Listener bus;
    // Places() outlives this test while the listener is a local, so it has to be taken off again
    // below.
    Places().AddActor(&bus);
    catalogue.ExecuteSysIdText(nullptr, QStringLiteral("1000"));
    EXPECT_EQ(bus.Heard, QStringList{"EXECUTE_SYSID:1000"}) << "no actors of its own: the bus";
    // The current id moves because the listener reported the message as handled; further down, an
    // unhandled one leaves it at 1000.
    EXPECT_EQ(catalogue.GetCurrentSysId(), "1000");
    Places().RemoveActor(&bus);

    Listener own;
    catalogue.AddCatalogueActor(&own);
    own.Handles = false;
    catalogue.ExecuteSysIdText(nullptr, QStringLiteral("2000"));
    EXPECT_EQ(catalogue.GetCurrentSysId(), "1000") << "nobody handled it";
    catalogue.SetCurrentSysId(QStringLiteral("3000"));
    // Setting the same id again must stay silent: the list below holds one CHANGED_SYSID for two
    // calls.
    catalogue.SetCurrentSysId(QStringLiteral("3000"));
    EXPECT_EQ(own.Heard, (QStringList{"EXECUTE_SYSID:2000", "CHANGED_SYSID:3000"}));
    // The catalogue belongs to the fixture and outlives the local listener, so it must not keep a
    // pointer to it.
    catalogue.RemoveCatalogueActor(&own);
}

TEST_F(CatalogueFixture, PicturesFilesAndTheTree)
{
    QTemporaryDir dir;
    // A cores file that cannot be found is an error, while the same for pictures is passed over:
    // the program can work without pictures but not without cores.
    EXPECT_THROW(catalogue.LoadCores(dir.filePath(QStringLiteral("brak.xml"))), Exception);
    catalogue.LoadImages(dir.filePath(QStringLiteral("brak.xml")));   // ignored
    EXPECT_EQ(catalogue.GetImageIndex(cisSize16, QStringLiteral("FAKTURA")), -1);

    TClientDataSet pictures;
    for (const char *name : {"Id", "Description", "Grupa"})
        pictures.FieldDefs().Add(QString::fromLatin1(name), ftString, 40);
    for (const char *name : {"img16", "IMG32"})
        pictures.FieldDefs().Add(QString::fromLatin1(name), ftBlob);
    pictures.CreateDataSet();
    // Adds one row. Empty bytes leave the blob unset, which stands for a picture not available in
    // that size.
    auto addPicture = [&pictures](const QString &id, const QByteArray &small, const QByteArray &large) {
        pictures.Append();
        pictures.FieldByName(QStringLiteral("Id"))->SetAsString(id);
        pictures.FieldByName(QStringLiteral("Grupa"))->SetAsString(QStringLiteral("Dok"));
        if (!small.isEmpty())
            pictures.FieldByName(QStringLiteral("img16"))->SetAsBytes(small);
        if (!large.isEmpty())
            pictures.FieldByName(QStringLiteral("IMG32"))->SetAsBytes(large);
        pictures.Post();
    };
    // In the small size FAKTURA gets index 0 and TOWAR index 1; in the large size FAKTURA is alone
    // at 0. The bytes of ZEPSUTY are no image and must be skipped without taking up an index,
    // hence the counts of 2 and 1 below.
    addPicture(QStringLiteral("FAKTURA"), picture("ICO", Qt::red, 16), picture("BMP", Qt::blue, 32));
    addPicture(QStringLiteral("TOWAR"), picture("BMP", Qt::green, 16), {});
    addPicture(QStringLiteral("ZEPSUTY"), QByteArray("nic"), {});
    const QString picturesFile = dir.filePath(QStringLiteral("Obrazki.xml"));
    pictures.SaveToFile(picturesFile, dfXML);
    catalogue.LoadImages(picturesFile);
    catalogue.LoadImages(picturesFile);   // nothing twice
    EXPECT_EQ(catalogue.GetImages16()->Count(), 2);
    EXPECT_EQ(catalogue.GetImages32()->Count(), 1);
    EXPECT_EQ(catalogue.GetImageIndex(cisSize16, QStringLiteral("ZEPSUTY")), -1);
    QPixmap bitmap;
    ASSERT_TRUE(catalogue.GetBitmap(cisSize16, QStringLiteral("FAKTURA"), bitmap));
    EXPECT_EQ(bitmap.toImage().pixelColor(3, 3), QColor(Qt::red));
    // -1 is what GetImageIndex returns for an unknown name, so passing it straight on must give
    // false and not an error.
    EXPECT_FALSE(catalogue.GetBitmapByIndex(cisSize16, -1, bitmap));

    const QString coresFile = dir.filePath(QStringLiteral("SysCores.xml"));
    {
        TClientDataSet cores;
        // BEZOBRAZKA names no picture and is hidden by its second number; both matter for node N2
        // below.
        cores.SetData(coresPacket({{"FAKTURY", "Faktury", "Dokumenty", "FAKTURA", 0, 0, 0, 2, 0},
                                   {"BEZOBRAZKA", "Bez obrazka", "", "", 0, 1, 0, 2, 0}}));
        cores.SaveToFile(coresFile, dfXML);
    }
    catalogue.LoadCores(coresFile);

    TClientDataSet tree;
    tree.FieldDefs().Add(QStringLiteral("Id"), ftString, 20);
    tree.FieldDefs().Add(QStringLiteral("ParentId"), ftString, 20);
    tree.FieldDefs().Add(QStringLiteral("Core_Id"), ftString, 50);
    tree.FieldDefs().Add(QStringLiteral("Caption"), ftString, 100);
    tree.FieldDefs().Add(QStringLiteral("Img_Id"), ftString, 50);
    tree.FieldDefs().Add(QStringLiteral("HintHelp"), ftString, 100);
    for (const char *name : {"ImageIndex16", "ImageIndex32", "Active", "UnVisible", "Disabled", "IdnExtra"})
        tree.FieldDefs().Add(QString::fromLatin1(name), ftInteger);
    tree.CreateDataSet();
    // The caption "?" and the picture index 7 are marks: where they survive, the catalogue left
    // the field alone, and where they are gone, it wrote the core's value.
    auto row = [&tree](const char *id, const char *parent, const char *core, const char *img) {
        tree.AppendRecord({Variant(QString::fromLatin1(id)), Variant(QString::fromLatin1(parent)),
                           Variant(QString::fromLatin1(core)), Variant(QStringLiteral("?")),
                           Variant(QString::fromLatin1(img)), Variant(), Variant(7), Variant(7), Variant(1),
                           Variant(0), Variant(0), Variant(0)});
    };
    // N1 hangs under the root "0", with N2 and N3 below it. N1 has a picture from both its core
    // and its row, N2 only from its row and N3 from neither, which covers the three ways an index
    // is chosen.
    row("N1", "0", "FAKTURY", "TOWAR");
    row("N2", "N1", "BEZOBRAZKA", "TOWAR");
    row("N3", "N1", "", "");
    // Fills the rows from the cores loaded above, so the cores have to be there first.
    catalogue.SetTreeData(tree.Data());
    TClientDataSet *tv = catalogue.cdsTV;
    ASSERT_TRUE(tv->Locate(QStringLiteral("Id"), Variant(QStringLiteral("N1"))));
    EXPECT_EQ(tv->FieldByName(QStringLiteral("Caption"))->AsString(), "Faktury");
    EXPECT_EQ(tv->FieldByName(QStringLiteral("HintHelp"))->AsString(), "Dokumenty");
    // FAKTURA, named by the core, is at 0; the row's own TOWAR would have given 1. The core's
    // picture wins.
    EXPECT_EQ(tv->FieldByName(QStringLiteral("ImageIndex16"))->AsInteger(), 0) << "the core's picture";
    EXPECT_EQ(tv->FieldByName(QStringLiteral("ImageIndex32"))->AsInteger(), 0);
    ASSERT_TRUE(tv->Locate(QStringLiteral("Id"), Variant(QStringLiteral("N2"))));
    EXPECT_EQ(tv->FieldByName(QStringLiteral("ImageIndex16"))->AsInteger(), 1) << "the row's own picture";
    EXPECT_EQ(tv->FieldByName(QStringLiteral("ImageIndex32"))->AsInteger(), 7) << "no 32-pixel picture: kept";
    // The row was added with 0, so the 1 was put in by the catalogue.
    EXPECT_EQ(tv->FieldByName(QStringLiteral("IdnExtra"))->AsInteger(), 1);
    ASSERT_TRUE(tv->Locate(QStringLiteral("Id"), Variant(QStringLiteral("N3"))));
    EXPECT_EQ(tv->FieldByName(QStringLiteral("ImageIndex16"))->AsInteger(), 7) << "no picture at all: kept";
    EXPECT_EQ(catalogue.GetTreeClone()->RecordCount(), 2) << "the hidden core's node is left out";

    QDomDocument document;
    // Starts from the children of "0" and nests by parent, with the node's Id as the tag name. It
    // is given the full tree, not the clone, so the hidden N2 is in the output and N1 has two
    // children.
    catalogue.TreeToXML(document, tv, QStringLiteral("0"));
    const QDomElement nodes = document.documentElement().firstChildElement(QStringLiteral("NODES"));
    EXPECT_EQ(document.documentElement().attribute(QStringLiteral("Title")), "AppTree");
    const QDomElement n1 = nodes.firstChildElement();
    EXPECT_EQ(n1.tagName(), "N1");
    EXPECT_EQ(n1.childNodes().size(), 2);
    EXPECT_EQ(n1.firstChildElement().attribute(QStringLiteral("Caption")), "Bez obrazka");
    EXPECT_FALSE(tv->Filtered()) << "the filter is restored";
}
