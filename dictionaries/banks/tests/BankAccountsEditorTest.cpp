// The counterparties' bank-account editor on the real server: the number's
// check (isValidIBAN against a reference computed here), the bank found by
// its settlement number or chosen, the accounts that documents name, one
// owner per number, the levels of "K_RACHUNKI_BN" in the editor and in the
// dictionary window, and a save of 50 accounts verified on a local stub of
// the company-data service.

#include "dictionaries/banks/BankAccountVerification.h"
#include "companydata/CompanyDataService.h"
#include "dictionaries/slowniki/C_Slowniki.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/banks/windows/DBPlacesRachBankowe.h"
#include "dictionaries/banks/windows/ERachBankowe.h"
#include "dictionaries/banks/RachBankowe.h"
#include "support/ValueListsFixture.h"
#include "dictionaries/banks/tests/IbanStatusStub.h"
#include "dictionaries/slowniki/windows/FDBCSlowniki.h"
#include "dictionaries/register/windows/DictionaryPlaces.h"

#include "appmodules/ModuleClasses.h"
#include "places/D_GUI_Sorvan.h"
#include "user/IUser60.h"

#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "records/DBEdit.h"
#include "settings/RegKelt.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include <QApplication>
#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>
#include <QRandomGenerator>
#include <iostream>

namespace {

// The remainder modulo 97 of an IBAN with its first four characters moved
// to the end and letters as 10..35.
int ibanRemainder(const QString &iban)
{
    // Takes the number without spaces and with capital letters, since any other character is
    // counted as a letter. For PL61… the check digits and country code move behind the account
    // digits, as the modulo 97 rule reads them.
    const QString moved = iban.mid(4) + iban.left(4);
    // The remainder is carried from character to character, so the whole number, about 30 digits
    // long, never has to fit an integer. The largest step is 96 * 100 + 35.
    int rem = 0;
    for (const QChar c : moved)
        rem = c.isDigit() ? (rem * 10 + c.digitValue()) % 97 : (rem * 100 + (c.unicode() - 'A' + 10)) % 97;
    return rem;
}

const QString Valid = QStringLiteral("61 1090 1014 0000 0712 1981 2874");   // NKB 10901014
// A national number with right check digits and the settlement number 11402004.
QString unknownBankNumber()
{
    // These 24 digits begin with settlement number 11402004, which SetUp does not put into
    // bankidef, so the search for the bank has to fail.
    const QString digits = QStringLiteral("114020040000300201355387");
    // With 00 in place of the check digits the remainder here is 71, and 98 - 71 = 27 makes the
    // whole number leave 1. The difference lies between 2 and 98, so a single digit needs the
    // leading zero.
    return QStringLiteral("%1").arg(98 - ibanRemainder(QStringLiteral("PL00") + digits), 2, 10, QChar(u'0')) + digits;
}

// Gives the tests two banks, two counterparties and an empty account table, and runs the modal
// editor from inside its own event loop. A test first calls logUser for the level it needs, then
// account for its rows, then withEditor; afterwards it reads the tables, because what the editor
// shows is not yet proof of what was stored.
class BankAccounts : public ValueListsFixture {
protected:
    void SetUp() override
    {
        ValueListsFixture::SetUp();
        Services::Install<IRegKelt>(nullptr);
        // Documents go before the accounts they name, and accounts before their banks.
        // Counterparties are not deleted, so their insert must bear rows that are already there
        // and puts the NIP back to the expected one.
        for (const char *sql :
             {"DELETE FROM opng", "DELETE FROM rachbankowe", "DELETE FROM bankidef",
              "INSERT INTO bankidef (GUID, nazwa, oddzial, miasto, idnbanku) VALUES "
              "('{B1}', 'Bank Zachodni', 'O/1', 'Wrocław', '10901014'), "
              "('{B2}', 'Bank Handlowy', 'Centrala', 'Warszawa', '10301508')",
              "INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES ('{KA}', 'ALFA', 'Alfa sp. z o.o.', "
              "'1111111111'), ('{KB}', 'BETA', 'Beta SA', '2222222222') ON DUPLICATE KEY UPDATE nip = VALUES(nip)"})
            exec(sql);
        // The dictionaries module and the place registrations come before the registry of places,
        // and the place is looked up last. The cast leaves null when the place found is of another
        // type.
        ApplicationModules().Adopt(std::make_unique<TDSlowniki>(), QStringLiteral("DSlowniki"));
        AddDictionaryPlaceRegistrations();
        registry = std::make_unique<TDGUI_Sorvan>();
        place = dynamic_cast<TDBPlacesRachBankowe *>(PlaceSlowniki(TRachBankowe::PlaceId));
    }
    void TearDown() override
    {
        // Taken down in the reverse direction: the registry goes while the modules still exist,
        // and the base fixture ends last. The place pointer is not owned here and must not be used
        // after this.
        registry.reset();
        Services::Install<IUser>(nullptr);
        ApplicationModules().DestroyAll();
        Services::Install<IRegKelt>(nullptr);
        ValueListsFixture::TearDown();
    }
    // A user "ewa" with the level of "K_RACHUNKI_BN", logged on in a
    // session of the work connection as the server sees it.
    void logUser(int level)
    {
        // The rights live in a second database named after the working one with _auth added; the
        // backquotes let any such name stand in the statements below.
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        // The person, the login and the group row are the same at every level, so a repeated call
        // within one test leaves them as they are.
        exec("INSERT IGNORE INTO osoby (GUID, idnuser, rodzaj, user_type, Administrator, Nazwisko) "
             "VALUES ('E', 'ewa', 1, 1, 0, 'Ewa')");
        exec(QStringLiteral("INSERT IGNORE INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) "
                            "VALUES ('AE', 'E', 'ewa', 0)")
                 .arg(auth));
        exec(QStringLiteral("INSERT IGNORE INTO %1.grupy_osob VALUES ('E', 'E')").arg(auth));
        // The old level is removed before the new one is written, so a test that loops over levels
        // has one row of this right and not a growing set.
        exec(QStringLiteral("DELETE FROM %1.uprawnienia WHERE osobaGUID = 'E'").arg(auth));
        exec(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('E', 'K_RACHUNKI_BN', %2)")
                 .arg(auth)
                 .arg(level));
        // The logon row is tied to the server's connection id. Replacing it makes this very
        // connection count as ewa's session, so it has to run on the connection the tests work
        // with.
        exec(QStringLiteral("DELETE FROM %1._db_logons WHERE connection_id = CONNECTION_ID()").arg(auth));
        exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, "
                            "login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), "
                            "'LOGGED', 'E', 'ewa', NOW())")
                 .arg(auth));
        // The program's own side of the logon: the same login and person as in the server's row.
        // The user is installed first and identified again after that, once the rights are in
        // place.
        auto user = std::make_shared<TIUser60>();
        user->SetLogin(QStringLiteral("ewa"));
        user->SetPersonGUID(QStringLiteral("E"));
        Services::Install<IUser>(user);
        user->ReIdentify();
    }
    int account(const QString &kontr, const QString &number, const QString &status = QString())
    {
        // The status decides the date: an empty one leaves it NULL, an account never verified, and
        // any other gets today's. The texts go between quotes as they are, so they must hold no
        // quote themselves.
        exec(QStringLiteral("INSERT INTO rachbankowe (kontrGUID, NrRachunku, status_weryfikacji, data_weryfikacji) "
                            "VALUES ('%1', '%2', '%3', %4)")
                 .arg(kontr, number, status, status.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("CURDATE()")));
        // The highest idn is taken for the row just inserted, which holds as long as nothing else
        // adds accounts in between.
        return probe(QStringLiteral("SELECT MAX(idn) FROM rachbankowe")).toInt();
    }
    // Runs the editor over KA's accounts, the action inside its modal loop.
    void withEditor(const std::function<void(TERachBankowe *)> &action, const QString &kontr = QStringLiteral("{KA}"))
    {
        // The handler is set before the editor opens, because ExecuteBankAccountsEditor returns
        // only when the modal window is closed. A failed ASSERT inside the action leaves just the
        // action, so the closing below still runs.
        WhenModalShown([action](QWidget *w) {
            auto *editor = qobject_cast<TERachBankowe *>(w);
            ASSERT_NE(editor, nullptr);
            action(editor);
            // An action may have closed the editor itself, by saving and leaving. Otherwise it is
            // rejected here, as the modal loop would go on waiting.
            if (editor->isVisible())
                editor->done(QDialog::Rejected);
        });
        ExecuteBankAccountsEditor(kontr);
    }
    // Writes the number into the field without posting, so the checks that follow a change of the
    // field have run when it returns, while the row stays in edit. A later call goes on in the
    // same edit.
    void type(TERachBankowe *editor, const QString &number)
    {
        TDataSet *ds = editor->DS->DataSet();
        // A row already being edited or inserted keeps its state; after Ctrl+N the number
        // therefore goes into the new account.
        if (ds->State() == dsBrowse)
            ds->Edit();
        ds->FieldByName(QStringLiteral("NrRachunku"))->SetAsString(number);
    }
    // Whether the command opened the bank-accounts editor (closed at once).
    static bool opensEditor(const std::function<void()> &command)
    {
        bool opened = false;
        // The command blocks while the editor is open, so the look for it has to come from a timer
        // served by the modal loop. If the command opens nothing, it returns before the timer is
        // served and the answer stays false.
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&opened] {
            if (auto *editor = qobject_cast<TERachBankowe *>(QApplication::activeModalWidget())) {
                opened = true;
                editor->done(QDialog::Rejected);
            }
        });
        watch.start();
        command();
        return opened;
    }
    std::unique_ptr<TDGUI_Sorvan> registry;
    TDBPlacesRachBankowe *place = nullptr;
};

}   // namespace

// The server's check against the remainder computed here, for numbers made
// with right and wrong check digits; foreign numbers pass without it.
TEST_F(BankAccounts, TheNumberCheckAgreesWithTheRemainder)
{
    // A fixed seed gives the same 60 numbers in every run, so a failure can be repeated.
    QRandomGenerator random(70);
    for (int i = 0; i < 60; ++i) {
        QString digits;
        for (int d = 0; d < 24; ++d)
            digits += QChar(u'0' + random.bounded(10));
        const int check = 98 - ibanRemainder(QStringLiteral("PL00") + digits);
        const QString right = QStringLiteral("%1").arg(check, 2, 10, QChar(u'0')) + digits;
        // The shift is 1 to 90 modulo 100, so the two digits always differ from the right ones.
        // With check 98 and a draw of 2 it gives 101 % 100 = 01.
        const QString wrong = QStringLiteral("%1").arg((check + 1 + random.bounded(90)) % 100, 2, 10, QChar(u'0')) + digits;
        SCOPED_TRACE(right.toStdString());
        EXPECT_TRUE(TRachBankowe::IsValidAccountNumber(right));
        // Different digits can still be right: 98 and 01 leave the same remainder modulo 97. The
        // expected answer is therefore computed and not simply false.
        EXPECT_EQ(TRachBankowe::IsValidAccountNumber(wrong), ibanRemainder(QStringLiteral("PL") + wrong) == 1);
    }
    struct Case {
        const char *number;
        bool valid;
    } const cases[] = {
        {"", false},
        {"PL61 1090 1014 0000 0712 1981 2874", true},
        {"pl61109010140000071219812874", true},   // only "PL" in capitals marks a Polish number
        {"PL61 1090 1014 0000 0712 1981 2875", false},
        {"61 1090 1014 0000 0712 1981 287", false},
        {"PL61-1090-1014-0000-0712-1981-2874", false},
        {"DE89 3704 0044 0532 0130 00", true},
        {"DE00 0000 0000 0000 0000 00", true},   // foreign: no check
        {"GB82WEST12345698765432PL", false},     // holds "PL": checked, and wrong
    };
    // Forgets the calls made for the random numbers, so the count below covers the table alone: of
    // its nine numbers the empty one, the small "pl" and the two German ones are settled without
    // the server.
    Trace.clear();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(TRachBankowe::IsValidAccountNumber(QString::fromUtf8(c.number)), c.valid);
    }
    EXPECT_EQ(traced(QStringLiteral("isValidIBAN")), 5) << "neither the empty nor the foreign numbers reach the server";
    // The three answers are joined into one text: 1 for a right British number with spaces, 0 for
    // NULL, 0 for a Polish number one digit too long. A NULL answer would turn the whole CONCAT
    // into NULL, so this also shows that NULL gives 0.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(isValidIBAN('GB82 WEST 1234 5698 7654 32'), isValidIBAN(NULL), "
                                   "isValidIBAN('PL611090101400000712198128744'))")),
              QStringLiteral("100"));
}

// A typed number finds its bank by the settlement number; an unknown one
// asks for the bank and takes its number into the account number.
TEST_F(BankAccounts, TheBankComesFromTheNumber)
{
    logUser(5);
    // The editor needs a row to type into; its number "1" is replaced by each call of type.
    account(QStringLiteral("{KA}"), QStringLiteral("1"));
    withEditor([this](TERachBankowe *editor) {
        TDataSet *ds = editor->DS->DataSet();
        // In 61 1090 1014 … the eight digits after the check digits are 10901014, the settlement
        // number of {B1}.
        type(editor, Valid);
        EXPECT_EQ(ds->FieldByName(QStringLiteral("BankGUID"))->AsString(), QStringLiteral("{B1}"));
        EXPECT_TRUE(editor->LBank->text().contains(QStringLiteral("Bank Zachodni O/1")));
        EXPECT_FALSE(editor->ActionWybierzBank->isEnabled()) << "a complete national number has its bank";

        services.Screen->Calls.clear();
        // Stands in for the window where a bank is chosen: the key goes back through the parameter
        // and true means a choice was made. It must be set before the unknown number is typed,
        // because the question comes during that assignment.
        editor->OnChooseBank = [](QString &key) {
            key = QStringLiteral("{B2}");
            return true;
        };
        const QString unknown = unknownBankNumber();
        type(editor, unknown);
        EXPECT_TRUE(shown(TRachBankowe::TextNoBank));
        EXPECT_EQ(ds->FieldByName(QStringLiteral("BankGUID"))->AsString(), QStringLiteral("{B2}"));
        // Just the settlement number is exchanged: 27 11402004 … becomes 27 10301508 …, and the
        // check digits stay as typed.
        EXPECT_EQ(ds->FieldByName(QStringLiteral("NrRachunku"))->AsString(),
                  QString(unknown).replace(QStringLiteral("11402004"), QStringLiteral("10301508")));

        services.Screen->Calls.clear();
        // A foreign number gets the warning about 26 digits but no complaint about its checksum,
        // and as no bank follows from it the choice of a bank is open again.
        type(editor, QStringLiteral("DE89 3704 0044 0532 0130 00"));
        EXPECT_FALSE(shown(TRachBankowe::TextBadChecksum));
        EXPECT_TRUE(shown(QStringLiteral("Uwaga - krajowy numer rachunku powinien mieć 26 cyfr")));
        EXPECT_TRUE(editor->ActionWybierzBank->isEnabled());
        // The valid number with its last digit changed from 4 to 5, so the length is right and the
        // checksum is not.
        type(editor, QStringLiteral("61 1090 1014 0000 0712 1981 2875"));
        EXPECT_TRUE(shown(TRachBankowe::TextBadChecksum));

        EXPECT_TRUE(SavePicture(editor, QStringLiteral("ERachBankowe.png")));
        editor->ActionPokazBanki->setChecked(true);
        EXPECT_TRUE(SaveLargePicture(editor, QStringLiteral("ERachBankowe-large.png")));
        // None of the typed numbers was posted; the pending edit is dropped before the editor
        // closes.
        ds->Cancel();
    });
}

// An account that documents name and that was verified is locked and stays.
TEST_F(BankAccounts, UsedVerifiedAccountsStay)
{
    logUser(5);
    const int used = account(QStringLiteral("{KA}"), Valid, QStringLiteral("OK: IdFM: 1 Wykaz"));
    const int fresh = account(QStringLiteral("{KA}"), QStringLiteral("PL2"));
    for (int i = 0; i < 3; ++i)
        exec(QStringLiteral("INSERT INTO opng (GUID, IdnRachunku) VALUES (UUID(), %1)").arg(used));
    // The fresh account is named by a document too, so the two accounts differ in having been
    // verified, and that alone decides which one is locked.
    exec(QStringLiteral("INSERT INTO opng (GUID, IdnRachunku) VALUES (UUID(), %1)").arg(fresh));
    services.Screen->Answers = {true};
    withEditor([&](TERachBankowe *editor) {
        TDataSet *ds = editor->DS->DataSet();
        ASSERT_TRUE(ds->Locate(QStringLiteral("idn"), Variant(used)));
        EXPECT_FALSE(editor->CurrentRowEditable());
        EXPECT_TRUE(editor->ENrRachunku->isReadOnly());
        editor->ExecuteDelete();
        EXPECT_TRUE(shown(QStringLiteral("Rachunek używany (w 3 dok). Nie można usunąć rachunku.")));
        ASSERT_TRUE(ds->Locate(QStringLiteral("idn"), Variant(fresh)));
        EXPECT_TRUE(editor->CurrentRowEditable()) << "never verified";
        editor->ExecuteDelete();
        // The delete has so far changed the editor's rows; this sends it to the server and closes
        // the window.
        editor->ApplyAndClose();
    });
    // GROUP_CONCAT would list both numbers if the fresh account had stayed, so one comparison
    // checks the deletion and the survivor.
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(idn) FROM rachbankowe")), QString::number(used));

    // The dictionary window's delete goes the same way.
    services.Screen->Calls.clear();
    // Called on the place without a window: the refusal must come from the delete itself and be
    // told by a false result as well as by the message.
    EXPECT_FALSE(place->GUI_Edit(Variant(used), pemDelete, Variant(0), 0));
    EXPECT_TRUE(shown(QStringLiteral("Rachunek używany (w 3 dok). Nie można usunąć rachunku.")));
}

// A number another counterparty owns: Yes moves it (with level 3) and
// drops the duplicate; No stops a non-administrator's whole save.
TEST_F(BankAccounts, OneOwnerPerNumber)
{
    const QString number = QStringLiteral("PL61109010140000071219812874");
    account(QStringLiteral("{KB}"), number);
    // No has to come first: it leaves the number with {KB}, so the second pass meets the same
    // conflict. After a Yes the number would already belong to {KA}.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        logUser(3);
        services.Screen->Calls.clear();
        services.Screen->Answers = {yes};
        bool saved = false;
        withEditor([&](TERachBankowe *editor) {
            editor->ExecuteNew();
            TDataSet *ds = editor->DS->DataSet();
            ds->FieldByName(QStringLiteral("NazwaKonta"))->SetAsString(QStringLiteral("Główny"));
            ds->FieldByName(QStringLiteral("NrRachunku"))->SetAsString(number);
            // The new row is posted before the save, which works on posted rows; the question
            // about the other owner is answered from the prepared answer.
            ds->Post();
            saved = editor->SaveAccounts();
            if (saved) {
                // The moved account and the one just typed hold the same number. Without dropping
                // the duplicate there would be two rows here.
                EXPECT_EQ(ds->RecordCount(), 1) << "the moved account, once";
            }
        });
        EXPECT_EQ(saved, yes);
        EXPECT_TRUE(shown(QStringLiteral("Rachunek %1 jest już używany przez innego kontrahenta BETA - Beta SA NIP:"
                                         "2222222222.\rCzy chcesz przepiąć rachunek do tego kontrahenta?")
                              .arg(number)));
        EXPECT_EQ(shown(QStringLiteral("Przed zapisem popraw konto \"%1\" !").arg(number)), !yes);
        // Lists the owner of every row with this number, so a second row would show as a longer
        // text even when the right owner is among them.
        EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(kontrGUID) FROM rachbankowe WHERE NrRachunku = '%1'")
                            .arg(number)),
                  yes ? QStringLiteral("{KA}") : QStringLiteral("{KB}"));
    }
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM log WHERE miejsce = 5220 AND osobaguid = 'E'")),
              QStringLiteral("2"));
}

// Level 2 adds but neither edits nor deletes from the dictionary window;
// level 1 changes never reach the server.
TEST_F(BankAccounts, TheLevelsOfTheRight)
{
    const int idn = account(QStringLiteral("{KA}"), QStringLiteral("PL1"));
    // Each level keeps what the lower ones allow: adding from 2, editing from 3, and deleting
    // shown here at 5 and still refused at 3.
    const struct {
        int level;
        bool add, edit, remove;
    } cases[] = {{1, false, false, false}, {2, true, false, false}, {3, true, true, false}, {5, true, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        logUser(c.level);
        place->BrowseShell()->OpenIfClosed(false);
        // A new window for each level, made after logUser, so the state of its commands is worked
        // out for the user just logged on.
        TFDBCSlowniki window(place);
        window.SetShell(place->BrowseShell());
        window.EnableEditPresents();
        EXPECT_EQ(window.GetPresentEnabled(vprNew), c.add);
        EXPECT_EQ(window.GetPresentEnabled(vptEdit), c.edit);
        EXPECT_EQ(window.GetPresentEnabled(vptDelete), c.remove);
        // The commands themselves: below its level a command does nothing.
        EXPECT_EQ(opensEditor([&] { window.ExecuteNew(); }), c.add);
        EXPECT_EQ(opensEditor([&] { window.ExecuteEdit(); }), c.edit);
        services.Screen->Calls.clear();
        // The question is answered No, so the account outlives the case with level 5 and the count
        // of 1 holds for each level.
        services.Screen->Answers = {false};
        window.ExecuteDelete();
        EXPECT_EQ(shown(TDBPlacesPersistant::DeleteQuestion), c.remove);
        EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM rachbankowe WHERE idn = %1").arg(idn)), QStringLiteral("1"));
    }
    logUser(1);
    withEditor([](TERachBankowe *editor) {
        TDataSet *ds = editor->DS->DataSet();
        // At level 1 the row can still be changed and posted in the editor's own data set; it is
        // the save that must leave the server's row alone, and the empty name read afterwards
        // shows it.
        ds->Edit();
        ds->FieldByName(QStringLiteral("NazwaKonta"))->SetAsString(QStringLiteral("Zmieniony"));
        ds->Post();
        editor->SaveAccounts();
    });
    EXPECT_EQ(probe(QStringLiteral("SELECT NazwaKonta FROM rachbankowe WHERE idn = %1").arg(idn)), QString());
}

// The editor opened for a counterparty offers its own new, edit and delete by
// the level of "K_RACHUNKI_BN": Ctrl+N adds an account that the save stores,
// the delete command removes one.
TEST_F(BankAccounts, TheEditorOffersNewEditAndDeleteByLevel)
{
    const int idn = account(QStringLiteral("{KA}"), QStringLiteral("PL1"));
    const struct {
        int level;
        bool add, remove;
    } cases[] = {{1, false, false}, {2, true, false}, {5, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        logUser(c.level);
        withEditor([&](TERachBankowe *editor) {
            // A missing right disables a command but does not hide it, so all three stay visible
            // even at level 1.
            for (QAction *action : {editor->ActionvprNew, editor->ActionvptEdit, editor->ActionvptDelete})
                EXPECT_TRUE(action->isVisible()) << action->text().toStdString();
            EXPECT_EQ(editor->ActionvprNew->isEnabled(), c.add);
            EXPECT_EQ(editor->ActionvptDelete->isEnabled(), c.remove);
        });
    }

    // Level 5: a new account by the key, saved; the old one deleted.
    services.Screen->Calls.clear();
    services.Screen->Answers = {true};
    withEditor([&](TERachBankowe *editor) {
        TDataSet *ds = editor->DS->DataSet();
        ASSERT_TRUE(ds->Locate(QStringLiteral("idn"), Variant(idn)));
        editor->ActionvptDelete->trigger();
        // The list has to be empty at this point, because the next step checks typing into the
        // first account of an empty list.
        ASSERT_EQ(ds->RecordCount(), 0);
        editor->activateWindow();
        // A window's shortcut answers only once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
        ASSERT_EQ(ds->State(), dsInsert) << "Ctrl+N adds an account";
        for (QWidget *control : {static_cast<QWidget *>(editor->ENazwaKonta), static_cast<QWidget *>(editor->ENrRachunku)})
            EXPECT_FALSE(static_cast<QLineEdit *>(control)->isReadOnly()) << "the first account of an empty list is typed";
        ds->FieldByName(QStringLiteral("NazwaKonta"))->SetAsString(QStringLiteral("Główny"));
        type(editor, Valid);
        EXPECT_EQ(ds->FieldByName(QStringLiteral("BankGUID"))->AsString(), QStringLiteral("{B1}"));
        // Saves and closes through the action a user would trigger, with the inserted row not
        // posted by the test beforehand.
        editor->ActionApplyUpdatesAndExit->trigger();
        EXPECT_FALSE(editor->isVisible());
    });
    // Spaces are taken out so the comparison does not depend on how the number is grouped when
    // stored. The single entry also proves that the deleted PL1 is gone.
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', NazwaKonta, REPLACE(NrRachunku, ' ', ''), "
                                   "BankGUID)) FROM rachbankowe WHERE kontrGUID = '{KA}'")),
              QStringLiteral("Główny|61109010140000071219812874|{B1}"));
}

// Saving 50 changed accounts: each is verified on the stub, side by side.
TEST_F(BankAccounts, FiftyChangedAccountsAreSavedAndVerified)
{
    logUser(5);
    TIbanStatusStub stub;
    stub.Latency = 100;
    // The address must be in the settings before SaveAccounts, which verifies the accounts it
    // saved. The stub has to live until the save returns.
    RegKelt()->WriteString(TCompanyDataService::KeyIBANStatus, stub.Pattern());
    // The numbers DE0 to DE49 are foreign to the checksum rule, so no warning about wrong check
    // digits comes in the way of the 50 changes.
    for (int i = 0; i < 50; ++i)
        account(QStringLiteral("{KA}"), QStringLiteral("DE%1").arg(i));
    qint64 elapsed = 0;
    withEditor([&](TERachBankowe *editor) {
        TDataSet *ds = editor->DS->DataSet();
        // Each row is posted before the move to the next, so the save finds 50 changed rows.
        for (ds->First(); !ds->Eof(); ds->Next()) {
            ds->Edit();
            ds->FieldByName(QStringLiteral("NazwaKonta"))->SetAsString(QStringLiteral("Zmieniony"));
            ds->Post();
        }
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(editor->SaveAccounts());
        elapsed = clock.elapsed();
        EXPECT_EQ(editor->VerifiedCount(), 50);
    });
    // Sent one after another, the requests would wait 50 * 100 = 5000 ms in the stub. The time is
    // printed and not tested, as it depends on the machine.
    std::cout << "[ figures  ] saving 50 changed accounts with the stub at 100 ms: " << elapsed << " ms\n";
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM rachbankowe WHERE NazwaKonta = 'Zmieniony' AND "
                                   "status_weryfikacji LIKE 'OK:%'")),
              QStringLiteral("50"));
    // One request for each account: neither a repeated one nor one left out.
    EXPECT_EQ(stub.Requests.size(), 50);
}

// An account of a counterparty found by its kind and told in one line; the
// accounts of one counterparty as a filtered cursor over the list.
TEST_F(BankAccounts, AnAccountOfACounterpartyIsFoundToldAndListed)
{
    // The second account has an empty bank and name, to show that a part without a value
    // disappears together with its label and separator.
    exec("INSERT INTO rachbankowe (kontrGUID, rodzaj, BankGUID, NazwaKonta, NrRachunku) VALUES "
         "('{KA}', 1, '{B1}', 'Główny', '11 1090 1014'), ('{KA}', 2, '', '', '22 2222'), "
         "('{KB}', 1, '{B2}', 'Beta', '33 1030 1508')");
    ASSERT_NE(place, nullptr);
    // The list the place locates in is the dictionary's, read again here
    // since the accounts were written after it was opened.
    auto *list = dynamic_cast<TPersistentDataSetBrowseShell *>(place->GetShell());
    ASSERT_NE(list, nullptr);
    list->Refresh(false);
    const struct {
        const char *Kontr;
        int Kind;
        const char *Text;
    } cases[] = {
        {"{KA}", 1, "Bank Zachodni O/1 | Rach: Główny | Nr: 11 1090 1014"},
        {"{KA}", 2, "Nr: 22 2222"},   // no bank, no name: their labels go too
        {"{KB}", 1, "Bank Handlowy Centrala | Rach: Beta | Nr: 33 1030 1508"},
        {"{KB}", 2, ""},
        {"{K'}", 1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Kontr + std::to_string(c.Kind));
        // Starts with an old text, so an account that is not found must empty it and not just
        // leave it alone.
        QString text = QStringLiteral("stary");
        place->GetAccountText(QString::fromUtf8(c.Kontr), c.Kind, text, QStringLiteral(" | "));
        EXPECT_EQ(text, QString::fromUtf8(c.Text));
        // An empty expected text marks a counterparty without an account of that kind, so the
        // search must fail there. The key {K'} checks that a quote in it is handled as data.
        EXPECT_EQ(place->LocateAccount(QString::fromUtf8(c.Kontr), c.Kind), *c.Text != 0);
    }
    // An account changed in the editor is told as changed: the list is read again.
    logUser(5);
    // Opens over {KA}, whose accounts have kinds 1 and 2, so the kind is enough to find the row.
    withEditor([](TERachBankowe *editor) {
        TDataSet *ds = editor->DS->DataSet();
        ASSERT_TRUE(ds->Locate(QStringLiteral("rodzaj"), Variant(1)));
        ds->Edit();
        ds->FieldByName(QStringLiteral("NazwaKonta"))->SetAsString(QStringLiteral("Zmieniony"));
        ds->Post();
        editor->SaveAccounts();
    });
    QString told;
    place->GetAccountText(QStringLiteral("{KA}"), 1, told, QStringLiteral(" | "));
    EXPECT_EQ(told, QStringLiteral("Bank Zachodni O/1 | Rach: Zmieniony | Nr: 11 1090 1014"));
    TClientDataSet accounts;
    place->PrepareAccountsDataSet(&accounts, QStringLiteral("{KA}"));
    EXPECT_EQ(accounts.RecordCount(), 2);
    EXPECT_FALSE(accounts.FieldByName(QStringLiteral("KontrGUID"))->Visible());
    EXPECT_EQ(accounts.FieldByName(QStringLiteral("BankNazwa"))->DisplayWidth(), 30);
    // The same data set is prepared a second time: the two rows from before must be replaced by an
    // empty list.
    place->PrepareAccountsDataSet(&accounts, QStringLiteral("{K'}"));
    EXPECT_EQ(accounts.RecordCount(), 0);
    TShlERachBankowe *edit = place->SetCounterpartyFilter(true);
    ASSERT_NE(edit, nullptr);
    // The filter is switched on first and given its counterparty afterwards; the shell returned
    // earlier has to show the new key without being fetched again.
    place->SetCounterpartyGUID(QStringLiteral("{KB}"));
    EXPECT_TRUE(edit->KontrahFilter());
    EXPECT_EQ(edit->KontrGUID(), QStringLiteral("{KB}"));
    place->SetCounterpartyFilter(false);
}
