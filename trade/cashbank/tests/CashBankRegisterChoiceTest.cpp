// The cash desk choice over the program's dictionaries: the user's receipt
// and payment rights, as the server keeps them, decide which cash desks are
// offered; one answers without a dialog; several are offered in the cash
// desks' list choice.

#include "trade/cashbank/RegisterChoice.h"
#include "trade/cashbank/windows/CashBankRegisterChoice.h"

#include "dictionaries/register/windows/DictionaryPlaces.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/slowniki/windows/DBPlacesMagazyny.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "appmodules/ModuleClasses.h"
#include "dialogs/DbGuiSupport.h"
#include "places/D_GUI_Sorvan.h"
#include "services/DbGuiSupport.h"
#include "settings/RegKelt.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/ValueListsFixture.h"
#include "user/IUser60.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QDialog>

using namespace Qt::StringLiterals;

namespace {
// Runs the choice against real rows in the work database: start writes a user with his rights,
// then builds the dictionaries and places on top, so the rights travel the same way as in the
// program.
class CashBankChoice : public ValueListsFixture {
protected:
    void SetUp() override
    {
        ValueListsFixture::SetUp();
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
        // The table is emptied first because the tests count desks; 3 is the full list, and
        // smaller counts come from the rights.
        exec(u"DELETE FROM kasy"_s);
        exec(
            u"INSERT INTO kasy (idn, nazwakasy) VALUES (1, 'Kasa główna'), (2, 'Kasa sklepu'), (3, 'Kasa walutowa')"_s);
    }
    void TearDown() override
    {
        // Takes things down in the reverse order of start: the places go before the user and the
        // modules they were built over.
        registry.reset();
        Services::Install<IUser>(nullptr);
        ApplicationModules().DestroyAll();
        Services::Install<IDbGuiSupport>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        ValueListsFixture::TearDown();
    }
    // A user "ewa" (administrator or not) with the right levels given, logged
    // in a session of the work connection; then the module and the places,
    // as at start-up.
    void start(bool admin, const QString &levels)
    {
        // The accounts and rights are in a second database named after the work one with _auth
        // added; the quoting lets the name hold any characters.
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        const QString a = admin ? u"1"_s : u"0"_s;
        // Old rows of this user are deleted before the new ones go in, so each test can call start
        // again on the same database. The logon row is tied to CONNECTION_ID(), so these
        // statements must run on the connection that is used afterwards. The markers are filled
        // with replace, as several statements have no %2.
        for (const QString &sql :
             {u"DELETE FROM osoby WHERE GUID = 'E'"_s,
              u"INSERT INTO osoby (GUID, idnuser, rodzaj, user_type, Administrator, Nazwisko) "
              "VALUES ('E', 'ewa', 1, 1, %2, 'Ewa')"_s,
              u"DELETE FROM %1._user_accounts WHERE GUID = 'AE'"_s,
              u"INSERT INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) VALUES ('AE', 'E', 'ewa', %2)"_s,
              u"INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', 'E')"_s,
              u"DELETE FROM %1.uprawnienia WHERE osobaGUID = 'E'"_s,
              u"DELETE FROM %1._db_logons WHERE connection_id = CONNECTION_ID()"_s,
              u"INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, "
              "login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), "
              "'LOGGED', 'E', 'ewa', NOW())"_s})
            exec(QString(sql).replace(u"%1"_s, auth).replace(u"%2"_s, a));
        // With no levels the insert is left out, since VALUES without a row is not valid SQL.
        if (!levels.isEmpty()) {
            exec(u"INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES %2"_s.arg(auth, levels));
            // Each place named in the rights also gets a dictionary entry, with its own name as
            // the description.
            exec(u"INSERT IGNORE INTO %1.uprawnienia_dict (miejsce, opis) SELECT miejsce, miejsce "
                 "FROM %1.uprawnienia WHERE osobaGUID = 'E'"_s.arg(auth));
        }
        user = std::make_shared<TIUser60>();
        // Login and person must match the rows written above, ewa and E, and are set before
        // ReIdentify is called.
        user->SetLogin(u"ewa"_s);
        user->SetPersonGUID(u"E"_s);
        Services::Install<IUser>(user);
        user->ReIdentify();
        ApplicationModules().Adopt(std::make_unique<TDSlowniki>(), u"DSlowniki"_s);
        AddDictionaryPlaceRegistrations();
        registry = std::make_unique<TDGUI_Sorvan>();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }

    std::unique_ptr<TDGUI_Sorvan> registry;
    std::shared_ptr<TIUser60> user;
};
}   // namespace

TEST_F(CashBankChoice, OneCashDeskWithARightAnswersWithoutADialog)
{
    // Desk 2 has the payment right. Desk 1 has a receipt row at level 0, which grants nothing, and
    // desk 3 has no row at all, so one desk is left and number becomes 2.
    start(false, u"('E', 'kasy|2|KW', 1), ('E', 'kasy|1|KP', 0)"_s);
    ASSERT_FALSE(user->IsAdministrator());
    int number = 0;
    EXPECT_TRUE(ChooseCashBankRegister(TRegisterChoice::GroupCash, u"Wybierz kasę"_s, number));
    EXPECT_EQ(number, 2);
    TDataSet *desks = DSlowniki()->DataSet(u"cdsKasy"_s);
    // The choice narrowed this shared list to one desk; other users of the dictionary must find it
    // unfiltered, with all 3 rows.
    EXPECT_FALSE(desks->Filtered());
    EXPECT_EQ(desks->RecordCount(), 3);
}

TEST_F(CashBankChoice, WithoutRightsNoCashDeskIsOffered)
{
    start(false, QString());
    int number = 0;
    EXPECT_FALSE(ChooseCashBankRegister(TRegisterChoice::GroupCash, u"Wybierz kasę"_s, number));
    // A single call is expected: the message, and no dialog besides it.
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls.front().contains(TRegisterChoice::NoCashDesk));
}

TEST_F(CashBankChoice, SeveralAreOfferedInTheListChoice)
{
    // One desk through the receipt right and another through the payment right: either is enough,
    // so 2 of the 3 are offered.
    start(false, u"('E', 'kasy|1|KP', 1), ('E', 'kasy|3|KW', 1)"_s);
    // Starts at -1 so that a dialog that was not shown cannot be taken for an empty list.
    int offered = -1;
    // Set up before the choice is called, because that call does not return until the dialog
    // closes.
    WhenModalShown([&](QWidget *w) {
        auto *dialog = qobject_cast<QDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        TDataSet *desks = DSlowniki()->DataSet(u"cdsKasy"_s);
        offered = desks->RecordCount();
        EXPECT_EQ(dialog->windowTitle(), u"Wybierz kasę"_s);
        EXPECT_TRUE(SavePicture(dialog, u"cashbank_wybor_kasy_100.png"_s));
        EXPECT_TRUE(SaveLargePicture(dialog, u"cashbank_wybor_kasy_150.png"_s));
        // Moving the dataset's current row stands for the user's click; the choice reads idn from
        // that row after OK, so number becomes 3 and not the first desk's 1.
        ASSERT_TRUE(desks->Locate(u"idn"_s, Variant(3)));
        dialog->accept();
    });
    int number = 0;
    EXPECT_TRUE(ChooseCashBankRegister(TRegisterChoice::GroupCash, u"Wybierz kasę"_s, number));
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(number, 3);
    EXPECT_FALSE(DSlowniki()->DataSet(u"cdsKasy"_s)->Filtered());
}
