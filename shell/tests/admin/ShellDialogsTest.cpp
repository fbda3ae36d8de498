// The small dialogs of the main window against the server: the boundary
// dates (one warning for a date moved back, all three saved), the user's own
// mail address (the password first, an empty address refused, the address
// stored as typed and only in the user's own account) and the SQL window
// (only the diagnostic call outside developer mode, which needs the right
// key and the setting).

#include "tests/logon/LogonSuite.h"

#include "admin/E_DatyGraninczneDlg.h"
#include "admin/E_SetOwnerMail.h"
#include "admin/E_SqlDlg.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "settings/D_RegKelt.h"
#include "support/FakeServices.h"
#include "support/Picture.h"
#include "user/IUser60.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Shared by the suite's set-up, which creates the account, and by each test's logon, so the two
// cannot drift apart.
const QString JanPassword = QStringLiteral("Hasło.Jana12");

// Keeps the dates in memory: a test sets Dates as the starting point and reads there what the
// dialog handed over. Load does nothing, so it cannot overwrite them.
class FixedTradeSettings : public ITradeSettings {
public:
    void Load() override {}
    TBoundaryDates GetBoundaryDates() const override { return Dates; }
    void SetBoundaryDates(const TBoundaryDates &d) override { Dates = d; }
    TBoundaryDates Dates;
};

// The using-declaration makes ApplyResult public here, so a test can run the save step without
// executing the dialog modally.
struct DatesProbe : TEDatyGraninczneDlg {
    using TEDatyGraninczneDlg::ApplyResult;
};
// Opens CloseQuery to the tests in the same way.
struct MailProbe : TESetOwnerMail {
    using TESetOwnerMail::CloseQuery;
};

// The accounts are created once for the suite; the logged-on connection, the services and the
// trade settings are made anew for each test.
class ShellDialogs : public LogonSuite {
public:
    static void SetUpTestSuite()
    {
        LogonSuite::SetUpTestSuite();
        // AddAccount's result is kept because the tests look up rights and mail addresses by it,
        // as osobaGUID.
        person() = AddAccount(QStringLiteral("jan"), JanPassword);
        other() = AddAccount(QStringLiteral("ewa"), QStringLiteral("Hasło.Ewy123"));
    }

protected:
    // A static local behind a reference: the static suite set-up writes it and the tests read it
    // later.
    static QString &person()
    {
        static QString guid;
        return guid;
    }
    static QString &other()
    {
        static QString guid;
        return guid;
    }
    // The connection comes first because the SQL work object is built over it. The user object is
    // filled by hand and must name the same person as the logon, jan.
    void SetUp() override
    {
        services.Support->Title = QStringLiteral("Tarnik");
        conn = ProgramLoggedOn(QStringLiteral("jan"), JanPassword);
        work = std::make_shared<TSqlWork>();
        work->SetConnectionIfSQL(conn.get());
        Services::Install<IConnectSupport>(work);
        store = std::make_shared<TDRegKelt>();
        Services::Install<IRegKelt>(store);
        user = std::make_shared<TIUser60>();
        user->SetLogin(QStringLiteral("jan"));
        user->SetPersonGUID(person());
        Services::Install<IUser>(user);
        // The deleter does nothing because trade is a member of the fixture; the default one would
        // delete an object that was not allocated on its own.
        Services::Install<ITradeSettings>(std::shared_ptr<ITradeSettings>(&trade, [](ITradeSettings *) {}));
    }
    // Takes the services out while the fixture's members still exist, so the registered pointer to
    // trade never outlives it.
    void TearDown() override
    {
        Services::Install<ITradeSettings>(nullptr);
        Services::Install<IUser>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
    }
    static TDateTime day(int y, int m, int d) { return EncodeDate(y, m, d); }

    FakeServicesScope services;
    std::unique_ptr<TSQLConnection> conn;
    std::shared_ptr<TSqlWork> work;
    std::shared_ptr<TDRegKelt> store;
    std::shared_ptr<TIUser60> user;
    FixedTradeSettings trade;
};

TEST_F(ShellDialogs, BoundaryDatesWarnOnceForADateMovedBackAndSaveAllThree)
{
    // The dates are the server's to keep: only a user with the right sets them.
    auto admin = AdminConnection();
    const QString right = QStringLiteral("UstawianieGranicznejDatyEdycjiDokumentow");
    // IGNORE allows for the key already being in the dictionary; the next statement grants it to
    // jan at level 1.
    admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('%2')").arg(Auth(), right));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('%2', '%3', 1)")
                             .arg(Auth(), person(), right));
    // Called only after the successful saves, so that the same logged-on session is then tried
    // without the right.
    const auto revoke = [&] {
        admin->ExecuteDirect(QStringLiteral("DELETE FROM %1.uprawnienia WHERE osobaGUID = '%2' AND miejsce = '%3'")
                                 .arg(Auth(), person(), right));
    };
    trade.Dates = {day(2026, 3, 31), day(2026, 3, 31), day(2026, 3, 31)};
    {
        // All three later: no warning.
        DatesProbe dialog;
        EXPECT_EQ(dialog.Dates().Others, day(2026, 3, 31));
        // The order in the braces is Others, Sales, Purchases, so 30 June is the purchase date
        // checked below.
        dialog.SetDates({day(2026, 4, 30), day(2026, 5, 31), day(2026, 6, 30)});
        EXPECT_TRUE(dialog.ApplyResult());
        EXPECT_TRUE(services.Screen->Calls.isEmpty()) << services.Screen->Calls.join(u'\n').toStdString();
        EXPECT_EQ(trade.Dates.Purchases, day(2026, 6, 30));
    }
    {
        // The store's dates come first; only the purchase date moved back.
        DatesProbe dialog;
        EXPECT_EQ(dialog.Dates().Sales, day(2026, 5, 31));
        // The first two dates equal the saved ones and raise no warning; purchases go back from 30
        // June to 31 January. The message list was still empty, so it must now hold exactly one
        // entry.
        dialog.SetDates({day(2026, 4, 30), day(2026, 5, 31), day(2026, 1, 31)});
        EXPECT_TRUE(dialog.ApplyResult());
        EXPECT_EQ(services.Screen->Calls,
                  QStringList{QStringLiteral("Warning:") + TEDatyGraninczneDlg::EarlierWarning});
        SaveLargePicture(&dialog, QStringLiteral("boundary-dates-large.png"));
    }
    EXPECT_EQ(trade.Dates.Purchases, day(2026, 1, 31));
    IRegKelt &settings = *store;
    // Each date has its own key, and the three values differ, so a swap between keys would show.
    EXPECT_EQ(settings.ReadDate(QStringLiteral("DataZabrOper"), 0, TEDatyGraninczneDlg::SettingsPath),
              day(2026, 4, 30));
    EXPECT_EQ(settings.ReadDate(QStringLiteral("DataZabrOperSprzedaz"), 0, TEDatyGraninczneDlg::SettingsPath),
              day(2026, 5, 31));
    EXPECT_EQ(settings.ReadDate(QStringLiteral("DataZabrOperZakupy"), 0, TEDatyGraninczneDlg::SettingsPath),
              day(2026, 1, 31));

    // Without the right the server refuses: the dialog stays open, says
    // so, and neither the server nor the trade settings take the dates.
    revoke();
    // Drops the earlier warning, so that whatever is found below comes from the refused attempt.
    services.Screen->Calls.clear();
    DatesProbe refused;
    // Later than every saved date, so moving a date back plays no part in this case.
    refused.SetDates({day(2027, 1, 31), day(2027, 1, 31), day(2027, 1, 31)});
    EXPECT_FALSE(refused.ApplyResult());
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(TEDatyGraninczneDlg::NotSavedText))
        << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(trade.Dates.Purchases, day(2026, 1, 31));
    // Read over the administrator's connection, straight from the table, to show that the server's
    // row kept its value.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT ValueD FROM IReg WHERE IdKey = 'DataZabrOperZakupy' AND Rok = 0")),
              QStringLiteral("2026-01-31"));
}

TEST_F(ShellDialogs, OwnMailNeedsThePasswordAndChangesOnlyTheUsersOwnAccount)
{
    MailProbe dialog;
    QStringList checked;
    bool valid = false;
    // Stands in for the password check, so the test decides the answer through valid. The three
    // attempts below use one dialog and each ends at a different point.
    dialog.PasswordValid = [&](const QString &p) {
        checked << p;
        return valid;
    };
    dialog.SetModalResult(mrOk);
    dialog.EMail->setText(QStringLiteral("jan.o'brien@firma.pl"));
    // The address is already good here, so only the password can stop the first attempt.
    dialog.Epswd->setText(QStringLiteral("złe"));
    EXPECT_FALSE(dialog.CloseQuery());
    valid = true;
    // Blanks alone count as no address, even with the password accepted.
    dialog.EMail->setText(QStringLiteral("  "));
    EXPECT_FALSE(dialog.CloseQuery());
    // The apostrophe would end an SQL string literal if it were not escaped; reading the address
    // back below proves that it arrives whole.
    dialog.EMail->setText(QStringLiteral("jan.o'brien@firma.pl"));
    EXPECT_TRUE(dialog.CloseQuery());
    EXPECT_EQ(services.Screen->Calls,
              (QStringList{QStringLiteral("Error:Błędne hasło!"), QStringLiteral("Error:Brak adresu mailowego!"),
                           QStringLiteral("Info:Adres mailowy został zmieniony.")}));
    auto admin = AdminConnection();
    EXPECT_EQ(
        Value(*admin,
              QStringLiteral("SELECT Ad_mail FROM %1._user_accounts WHERE osobaGUID = '%2'").arg(Auth(), person())),
        QStringLiteral("jan.o'brien@firma.pl"));
    // The other account's address is still empty, so the change reached jan's row alone.
    EXPECT_EQ(
        Value(*admin,
              QStringLiteral("SELECT Ad_mail FROM %1._user_accounts WHERE osobaGUID = '%2'").arg(Auth(), other())),
        QString());
    EXPECT_EQ(OwnerMailAddress(), QStringLiteral("jan.o'brien@firma.pl"));
    // A connection without a logged session changes nobody's address.
    auto role = RoleConnection();
    EXPECT_THROW(role->ExecuteDirect(QStringLiteral("CALL _user_accounts_set_mail('x@y.pl')")), Exception);
    // The dialog takes at most 38 characters.
    dialog.EMail->setText(QString(50, u'a'));
    // 50 characters were set, so the field itself must have cut the text.
    EXPECT_EQ(dialog.EMail->text().size(), TESetOwnerMail::MaxChars);
    SaveLargePicture(&dialog, QStringLiteral("owner-mail-large.png"));
}

TEST_F(ShellDialogs, SqlWindowRunsOnlyTheDiagnosticCallOutsideDeveloperMode)
{
    TESQLDlg plain(false);
    // isVisibleTo asks whether the widget would show if the dialog did; isVisible would be false
    // for both, as the dialog is never shown.
    EXPECT_FALSE(plain.MSql->isVisibleTo(&plain));
    EXPECT_TRUE(plain.BtnClient->isVisibleTo(&plain));
    plain.MSql->setPlainText(QStringLiteral("SELECT 1 AS x"));
    // The editor is hidden but still holds a statement; running the action must leave no dataset.
    plain.ActionOdswiezExecute();
    EXPECT_EQ(plain.cds(), nullptr);
    plain.BtnClientClick();
    ASSERT_NE(plain.cds(), nullptr);
    TClientDataSet *rows = plain.cds();
    // The diagnostic rows are found by variable name, and the server's value must be jan's GUID,
    // which ties the window to the logged-on session.
    ASSERT_TRUE(rows->Locate(QStringLiteral("Zmienna"), QStringLiteral("@CurrOsobaGUID")));
    EXPECT_EQ(rows->FieldByName(QStringLiteral("Serwer"))->AsString(), person());
    SavePicture(&plain, QStringLiteral("sql-dialog.png"));

    TESQLDlg developer(true);
    developer.MSql->setPlainText(QStringLiteral("SELECT 1 AS x UNION ALL SELECT 2"));
    developer.ActionOdswiezExecute();
    ASSERT_NE(developer.cds(), nullptr);
    EXPECT_EQ(developer.cds()->RecordCount(), 2);
    // A failing statement must set LastError and leave the previous result in place: the count
    // stays at the 2 rows of the query before.
    developer.MSql->setPlainText(QStringLiteral("SELECT * FROM brak_takiej_tabeli"));
    developer.ActionOdswiezExecute();
    EXPECT_FALSE(developer.LastError().isEmpty());
    EXPECT_EQ(developer.cds()->RecordCount(), 2);
}

TEST_F(ShellDialogs, FreeSqlNeedsTheRightKeyAndTheSetting)
{
    // The administrator's identity holds every key; the setting is off.
    user->SetAdministrator(true);
    EXPECT_FALSE(FreeSqlAllowed());
    IRegKelt &settings = *store;
    settings.WriteBool(FreeSqlSetting, true, FreeSqlSettingPath);
    EXPECT_TRUE(FreeSqlAllowed());
    // The setting stays on, so the refusal now comes from the missing key alone.
    user->SetAdministrator(false);
    EXPECT_FALSE(FreeSqlAllowed());
}

}   // namespace
