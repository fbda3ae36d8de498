/*
 * Drives the two places of the dictionaries as the program does, from registration through
 * GUI_Edit to the dialogs and the stored rows. The fixture hands TDSlownPierw to
 * ApplicationModules, where the places find it, and the tests compare the places' shells with
 * those of that module. A modal dialog blocks the call that opens it, so the code that fills or
 * closes it is set up before GUI_Edit is called. Rights come from a logged user whose levels are
 * written to the database first.
 */
#include "support/ValueListsFixture.h"

#include "dictionaries/slownpierw/D_SlownPierw.h"
#include "dictionaries/slownpierw/CatColShells.h"
#include "dictionaries/slownpierw/windows/DBPlacesSlownikiPierw.h"
#include "dictionaries/slownpierw/SlownPierwShells.h"
#include "dictionaries/slownpierw/windows/SlownPierwWindows.h"

#include "appmodules/ModuleClasses.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "user/IUser60.h"

#include "db/Field.h"
#include "support/ModalDriver.h"

#include <QLineEdit>

namespace {

// The module pointer is not owned here: ApplicationModules holds the object, and the pointer is no
// longer valid after DestroyAll.
class SlownPierwPlaces : public ValueListsFixture {
protected:
    void SetUp() override
    {
        ValueListsFixture::SetUp();
        // Category columns are kept because the tests open KATCOL_0_2; 'FormaPrawna' becomes the
        // one plain dictionary.
        exec("DELETE FROM slowniki_pierwotne_def WHERE IsCatCol = 0");
        exec("INSERT INTO slowniki_pierwotne_def (GUID, Nazwa, Kategorie, Opis) VALUES "
             "('FormaPrawna', 'Forma prawna', 'SLOWPRW 0', 'Formy prawne')");
        // The deletion above names definitions only, so this value may be there already; IGNORE
        // then keeps the existing row.
        exec("INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue, System) VALUES "
             "('FormaPrawna', '1', 'Spółka cywilna', 0)");
        // The module is the program's, so the places find it as they do at start.
        ApplicationModules().Adopt(std::make_unique<TDSlownPierw>(), QStringLiteral("DSlownPierw"));
        module = DSlownPierw();
    }
    void TearDown() override
    {
        // The user is taken out of the services and the modules are destroyed while the base
        // fixture still stands.
        Services::Install<IUser>(nullptr);
        ApplicationModules().DestroyAll();
        ValueListsFixture::TearDown();
    }
    // A logged user "ewa" whose own levels are the rows given.
    std::shared_ptr<TIUser60> logUser(const QString &levels)
    {
        // The accounts and rights live in a second database named after the current one: for a
        // database x it is `x_auth`. The backticks keep unusual names valid.
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        // Old rights of the user are deleted before the given ones are inserted, so a call
        // replaces the levels instead of adding to them. The levels become part of the last
        // statement's text and pass through arg too, so they must not contain a marker such as %1.
        for (const QString &sql :
             {QStringLiteral("INSERT IGNORE INTO osoby (GUID, idnuser, rodzaj, user_type, Administrator, Nazwisko) "
                             "VALUES ('E', 'ewa', 1, 1, 0, 'Ewa')"),
              QStringLiteral("INSERT IGNORE INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) "
                             "VALUES ('AE', 'E', 'ewa', 0)"),
              QStringLiteral("INSERT IGNORE INTO %1.grupy_osob VALUES ('E', 'E')"),
              QStringLiteral("DELETE FROM %1.uprawnienia WHERE osobaGUID = 'E'"),
              QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ") + levels})
            exec(sql.contains(QLatin1String("%1")) ? sql.arg(auth) : sql);
        auto user = std::make_shared<TIUser60>();
        user->SetLogin(QStringLiteral("ewa"));
        user->SetPersonGUID(QStringLiteral("E"));
        Services::Install<IUser>(user);
        // Login and person must be set and the user installed before this call; the test finds the
        // new levels in the shells right after it.
        user->ReIdentify();
        return user;
    }
    TDSlownPierw *module = nullptr;
};

}   // namespace

TEST_F(SlownPierwPlaces, TheRegistryMakesBothPlacesAndGivesTheRightsToTheShells)
{
    // Registrations come before the registry, which makes its places from them.
    AddSlownPierwPlaceRegistrations();
    {
        // The registry's lifetime is the block: the checks after it expect both places and the
        // action to be gone.
        TDGUI_Sorvan registry;
        TDBPlacesSlownikiPierw *dictionaries = PlaceSlownikiPierw();
        TDBPlacesKatColsName *columns = PlaceKatColsName();
        ASSERT_TRUE(dictionaries && columns);
        EXPECT_EQ(dictionaries->GetSysId(), 43000);
        EXPECT_EQ(dictionaries->GetShell(), module->ShellDefClone());
        EXPECT_EQ(dictionaries->GetEditShell(), module->ShellEDef());
        EXPECT_EQ(columns->GetSysId(), 221323);
        EXPECT_EQ(columns->GetShell(), module->CatColMaster());
        EXPECT_TRUE(TPlaceDispatcher::PlaceActions().count(5165));
        EXPECT_TRUE(TPlaceDispatcher::PlaceActions().count(221323));
        EXPECT_EQ(static_cast<IDBPlacesKatColsName *>(columns->GetExtraInterface())->GetCatColName(0, 0),
                  QStringLiteral("Kategoria 1"));

        // The user's levels reach the shells at the rights update; a key the
        // user does not have leaves its shell as it was.
        logUser(QStringLiteral("('E', 'Definicja_SlowPierw_modyfi', 0), ('E', 'KatCol_Edycja', 4)"));
        // Level 0 is a real level that forbids editing, while -1 marks a shell that was given
        // none. KatCol_Edycja reaches the column master and the column shells alike.
        EXPECT_EQ(module->ShellDef()->ExternalRightsLevel, 0);
        EXPECT_EQ(module->CatColMaster()->ExternalRightsLevel, 4);
        EXPECT_EQ(module->AllCatCols()->GetColumnShell(0, 2)->ExternalRightsLevel, 4);
        EXPECT_EQ(module->KatColsName()->ExternalRightsLevel, -1);

        // Level 0 of the definitions: the definition dialog stays shut (one
        // that opened is closed as a failure).
        QTimer refusedDialog;
        // If a dialog did open, GUI_Edit would not return and the test would hang. The timer fires
        // inside the dialog's own event loop and closes it; it has to be started before the call.
        refusedDialog.setSingleShot(true);
        QObject::connect(&refusedDialog, &QTimer::timeout, [] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "the definition dialog opened";
                d->reject();
            }
        });
        refusedDialog.start(500);
        EXPECT_FALSE(dictionaries->GUI_Edit(Variant(QStringLiteral("FormaPrawna")), spmDefinition, Variant(0), 0));
        // Either the name of the rights key or the stem of the Polish word for a right is
        // accepted, so the exact wording of the message is left open.
        EXPECT_TRUE(shown(QStringLiteral("Definicja_SlowPierw_modyfi")) || shown(QStringLiteral("uprawnie")))
            << services.Screen->Calls.join(u'\n').toStdString();
    }
    EXPECT_EQ(PlaceSlownikiPierw(), nullptr);
    EXPECT_EQ(PlaceKatColsName(), nullptr);
    EXPECT_FALSE(TPlaceDispatcher::PlaceActions().count(5165));
    // The registrations do not go away with the registry, so they are removed here to keep them
    // out of later tests.
    RemovePlaceRegistration(10);
    RemovePlaceRegistration(43);
}

TEST_F(SlownPierwPlaces, DefinitionsAreCreatedAndEditedThroughThePlace)
{
    RegisterPlaceSlownikiPierw();
    // The guard releases the place when the test body ends, also after an early exit, and so
    // before TearDown destroys the module behind it.
    auto release = qScopeGuard([] { ReleasePlaceSlownikiPierw(); });
    TDBPlacesSlownikiPierw *place = PlaceSlownikiPierw();

    // A new dictionary is filed, stored and announced.
    WhenModalShown([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Tworzenie nowego słownika"));
        // Line edits are picked by their position in the dialog: the first holds Nazwa, the second
        // Opis. Reordering them there breaks this test.
        w->findChildren<QLineEdit *>().at(0)->setText(QStringLiteral("Rodzaje umów"));
        qobject_cast<QDialog *>(w)->accept();
    });
    // An empty key together with spmNew asks for a new dictionary; accepting the dialog makes the
    // call return true.
    EXPECT_TRUE(place->GUI_Edit(Variant(), spmNew, Variant(0), 0));
    EXPECT_EQ(probe("SELECT COUNT(*) FROM slowniki_pierwotne_def WHERE Nazwa = 'Rodzaje umów'"), QStringLiteral("1"));

    // Mode 4 edits the definition of the key.
    WhenModalShown([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Edycja definicji słownika"));
        w->findChildren<QLineEdit *>().at(1)->setText(QStringLiteral("Spółki i osoby"));
        qobject_cast<QDialog *>(w)->accept();
    });
    EXPECT_TRUE(place->GUI_Edit(Variant(QStringLiteral("FormaPrawna")), spmDefinition, Variant(0), 0));
    EXPECT_EQ(probe("SELECT Opis FROM slowniki_pierwotne_def WHERE GUID = 'FormaPrawna'"),
              QStringLiteral("Spółki i osoby"));

    // A category column cannot be made as a new dictionary; mode 2 opens the
    // values of its own column.
    EXPECT_FALSE(place->GUI_Edit(Variant(QStringLiteral("KATCOL_0_2")), spmNew, Variant(0), 0));
    EXPECT_TRUE(shown(TDBPlacesSlownikiPierw::NoNewCatColText));
    WhenModalShown([this](QWidget *w) {
        // The key already selects the column by the time the dialog shows: KATCOL_0_2 gives type 0
        // and column 2, counted from 0.
        EXPECT_EQ(module->AllCatCols()->CurrentTyp, 0);
        EXPECT_EQ(module->AllCatCols()->CurrentColumn, 2);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Edytor pozycji słownka"));
        qobject_cast<QDialog *>(w)->reject();
    });
    // The rejected dialog gives false here, whereas the value editor of a plain dictionary,
    // rejected in the same way below, gives true.
    EXPECT_FALSE(place->GUI_Edit(Variant(QStringLiteral("KATCOL_0_2")), spmEditValues, Variant(0), 0));

    // Values of a plain dictionary open in the value editor over its values.
    WhenModalShown([this](QWidget *w) {
        // The count of 1 is the single 'Spółka cywilna' of FormaPrawna, so values of other
        // dictionaries are not loaded.
        EXPECT_EQ(module->ShellEValues()->GetDataSet()->RecordCount(), 1);
        qobject_cast<QDialog *>(w)->reject();
    });
    EXPECT_TRUE(place->GUI_Edit(Variant(QStringLiteral("FormaPrawna")), spmEditValues, Variant(0), 0));
    EXPECT_TRUE(place->ApplyDefinitionEdit(QStringLiteral("FormaPrawna")));
    // No definition has the key 'Brak', and an unknown key is answered with false.
    EXPECT_FALSE(place->ApplyDefinitionEdit(QStringLiteral("Brak")));
}
