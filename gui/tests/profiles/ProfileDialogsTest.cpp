/*
 * Tests the dialog for choosing layout templates against rows in the profile table, and the
 * profile dialog against a stored component held in memory. The fixture fills the table with
 * profiles of two users and gives the template dialogs a store set to one of them. Results are
 * read back from the table by query, so they show what was saved and not merely what a dialog
 * displays. Messages go to a scripted screen, where the tests can find them. The class declared
 * here with Q_OBJECT is why the file's own moc output is included at the end.
 */
#include "profiles/E_Profil.h"
#include "profiles/E_Profile.h"

#include "grids/JDBGrid.h"

#include "datasets/JClientDataSet.h"
#include "services/ScriptedScreenApplication.h"
#include "stored/JProfile.h"
#include "stored/StoredComponent.h"
#include "support/WorkFixture.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include "support/Picture.h"

#include <gtest/gtest.h>

namespace {

// The owner and stored id are shared by the inserted rows, the store and the dialogs. A row with a
// different stored id or kind would not belong to the same set of layouts.
const QString Owner = QStringLiteral("{6F1C2A4B-0000-4000-8000-000000000001}");
const QString IdStored = QStringLiteral("cdsKontrah");
constexpr int LayoutKind = 201;

class ProfileDialogs : public WorkFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the statements below need its connection.
        WorkFixture::SetUp();
        screen = std::make_shared<TScriptedScreenApplication>();
        Services::Install<TScreenApplication>(screen);
        // The table is emptied so that the row counts expected in the tests are exact.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM profile"));
        insert("{J0}", "jan", Owner, "<domyślny>");
        insert("{J1}", "jan", Owner, "Wzorzec A");
        insert("{J2}", "jan", Owner, "Wzorzec B");
        // Ewa's template has the same name as one of Jan's but a different value. The name forces
        // a clash when it is copied, and the value shows whose content was kept.
        insert("{E1}", "ewa", "{EWA}", "Wzorzec A", ">/od Ewy/<");
        store = std::make_unique<TDProfile>();
        store->SetUserIdn(QStringLiteral("jan"));
        store->SetOwnerGUID(Owner);
    }
    void TearDown() override
    {
        // Taken down in reverse: the store goes before the screen and before the base fixture.
        store.reset();
        Services::Install<TScreenApplication>(nullptr);
        WorkFixture::TearDown();
    }
    void insert(const char *idn, const char *user, const QString &owner, const char *name,
                const char *value = ">/x/<")
    {
        // The values go in by groups: the first call fills %1 to %3, the kind takes %4, and the
        // last call fills %5 to %7. Values given in one call are not searched for placeholders of
        // the same call. The last-used mark starts at 0, so a later 1 comes from the dialog.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO profile (idn, useridn, OwnerGUID, typ, name, valuex, IdStored, "
                                           "lastused, wersja) VALUES (%1, %2, %3, %4, %5, %6, %7, 0, '6.0')")
                                .arg(conn->QuotedString(QString::fromUtf8(idn)), conn->QuotedString(QString::fromUtf8(user)),
                                     conn->QuotedString(owner))
                                .arg(LayoutKind)
                                .arg(conn->QuotedString(QString::fromUtf8(name)), conn->QuotedString(QString::fromUtf8(value)),
                                     conn->QuotedString(IdStored)));
    }
    QStringList names(const char *user)
    {
        // Sorting inside the query makes the result independent of the order of the rows. The
        // names must not contain the bar used as separator, and a user without profiles gives a
        // list with one empty string.
        const QString list =
            probe(QStringLiteral("SELECT GROUP_CONCAT(name ORDER BY name SEPARATOR '|') FROM profile WHERE useridn = '%1'")
                      .arg(QString::fromUtf8(user)));
        return list.split(QLatin1Char('|'));
    }
    std::shared_ptr<TScriptedScreenApplication> screen;
    std::unique_ptr<TDProfile> store;
};

TEST_F(ProfileDialogs, AnotherUsersTemplateIsCopiedAndTheOwnProfileStepsAside)
{
    TEProfile dlg(store.get(), 0, QStringLiteral("jan"), LayoutKind, IdStored);
    dlg.Setup();
    EXPECT_EQ(dlg.Shown()->RecordCount(), 2);   // the default is no template
    dlg.SetShowAll(true);
    // Showing all adds Jan's default profile and Ewa's template to his two: 2 + 2 = 4.
    ASSERT_EQ(dlg.Shown()->RecordCount(), 4);
    // A template of another user can be seen and chosen but not edited.
    ASSERT_TRUE(dlg.Shown()->Locate(QStringLiteral("idn"), QStringLiteral("{E1}"), 0));
    EXPECT_FALSE(dlg.CurrentRowEditable());
    ASSERT_TRUE(dlg.Shown()->Locate(QStringLiteral("idn"), QStringLiteral("{J0}"), 0));
    EXPECT_FALSE(dlg.CurrentRowEditable());   // "<domyślny>" is neither renamed nor deleted
    EXPECT_FALSE(dlg.ActionDelete->isEnabled());
    // AfterOk works on the current row, so the cursor is put back on Ewa's template first.
    dlg.Shown()->Locate(QStringLiteral("idn"), QStringLiteral("{E1}"), 0);
    QString chosen;
    ASSERT_TRUE(dlg.AfterOk(chosen));
    // The id returned is a new one of 38 characters, a GUID in braces, and not the four characters
    // of "{E1}": the choice is a copy.
    EXPECT_EQ(chosen.size(), 38);
    // The copy takes the name "Wzorzec A", and Jan's own profile of that name is kept under a new
    // one instead of being overwritten.
    EXPECT_EQ(names("jan"), (QStringList{"<domyślny>", "Wzorzec A", "Wzorzec A_old_2", "Wzorzec B"}));
    // The copy belongs to Jan and his owner, carries Ewa's value and is marked as last used, all
    // seen in one joined text.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(useridn, OwnerGUID, valuex, lastused) FROM profile WHERE idn = '%1'")
                        .arg(chosen)),
              QStringLiteral("jan") + Owner + QStringLiteral(">/od Ewy/<1"));
    EXPECT_EQ(names("ewa"), QStringList{"Wzorzec A"});
    dlg.show();
    EXPECT_TRUE(SavePicture(&dlg, QStringLiteral("profile_templates.png")));
    EXPECT_TRUE(SaveLargePicture(&dlg, QStringLiteral("profile_templates_large.png")));
}

TEST_F(ProfileDialogs, RenamesAndDeletesInEveryUsersViewAreSaved)
{
    {
        // The dialog lives in its own block, so it is gone before the updates are applied and the
        // changes have to survive in the store.
        TEProfile dlg(store.get(), 1, QStringLiteral("jan"), LayoutKind, IdStored);
        dlg.Setup();
        ASSERT_TRUE(dlg.Shown()->Locate(QStringLiteral("idn"), QStringLiteral("{J1}"), 0));
        // Jan already has a "Wzorzec B", so the rename is refused with a message and the row keeps
        // its name.
        EXPECT_FALSE(dlg.RenameCurrent(QStringLiteral("Wzorzec B")));
        EXPECT_EQ(screen->Calls.last(), QStringLiteral("Message:Profil o takiej nazwie już istnieje."));
        dlg.SetShowAll(true);
        // The row is located again by id after the switch, so the rename reaches {J1} wherever the
        // cursor was left.
        ASSERT_TRUE(dlg.Shown()->Locate(QStringLiteral("idn"), QStringLiteral("{J1}"), 0));
        EXPECT_TRUE(dlg.RenameCurrent(QStringLiteral("Mój wzorzec")));
        ASSERT_TRUE(dlg.Shown()->Locate(QStringLiteral("idn"), QStringLiteral("{J2}"), 0));
        dlg.DeleteCurrent();
        // Another user's row cannot be touched.
        ASSERT_TRUE(dlg.Shown()->Locate(QStringLiteral("idn"), QStringLiteral("{E1}"), 0));
        EXPECT_FALSE(dlg.RenameCurrent(QStringLiteral("Przejęty")));
    }
    EXPECT_EQ(store->ApplyUpdates(), 0);
    // The table now holds the new name, and {J2} is gone. Ewa's row is as it was.
    EXPECT_EQ(names("jan"), (QStringList{"<domyślny>", "Mój wzorzec"}));
    EXPECT_EQ(names("ewa"), QStringList{"Wzorzec A"});
}

// A stored component of a filter set, for the profile dialog.
class FilterSet : public TStoredComponent {
    Q_OBJECT
public:
    // The kind is the only thing that differs between two sets, so differences in the dialog come
    // from it alone.
    explicit FilterSet(int kind)
    {
        SetName(QStringLiteral("Filtry"));
        SetStored_IdStored(IdStored);
        SetStored_Type(kind);
    }
};

TEST(ProfileDialog, TemplateKindsOfferTemplates)
{
    // The component is declared before the dialog that is given its address, so it outlives it.
    FilterSet filters(200);
    TEProfil dlg(nullptr, &filters);
    // For kind 200 the rename button is hidden, and the other buttons speak of templates instead
    // of profiles.
    EXPECT_TRUE(dlg.BtnNazwa->isHidden());
    EXPECT_EQ(dlg.BtnZapiszJako->text(), QStringLiteral("Zachowaj j&ako wzorzec..."));
    EXPECT_EQ(dlg.BtnWybierz->text(), QStringLiteral("&Pobierz ze wzorca"));
    EXPECT_EQ(dlg.ETyp->text(), QStringLiteral("200"));
    // Kind 3000 is not a template kind: the rename button returns and the choice reads "&Wybierz
    // inny".
    FilterSet other(3000);
    TEProfil plain(nullptr, &other);
    EXPECT_FALSE(plain.BtnNazwa->isHidden());
    EXPECT_EQ(plain.BtnWybierz->text(), QStringLiteral("&Wybierz inny"));
    plain.BtnBrowse->click();   // nothing for other kinds
    plain.show();
    EXPECT_TRUE(SavePicture(&plain, QStringLiteral("profile_dialog.png")));
    EXPECT_TRUE(SaveLargePicture(&plain, QStringLiteral("profile_dialog_large.png")));
}

} // namespace

#include "ProfileDialogsTest.moc"
