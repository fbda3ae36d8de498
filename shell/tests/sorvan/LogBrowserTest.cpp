// The activity-log browser against the server: an edit of a tax office made
// through its register's shell shows in the browser opened for that office,
// with its field changes; the whole log opens on the last seven days, as the
// server counts whole days; the details follow the entry's action.

#include "tests/logon/LogonSuite.h"
#include "logon/JConnectionObj.h"
#include "sorvan/C_SorqLog.h"
#include "sorvan/D_SorqLog.h"
#include "sorvan/windows/F_DBCSorqLog.h"
#include "appmodules/ModuleClasses.h"
#include "sorvan/SorvanLog.h"

#include "dialogs/DbGuiSupport.h"
#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "support/FakeServices.h"
#include "support/ModalDriver.h"

#include <QDir>
#include <QScopeGuard>
#include <QToolButton>

namespace {

// Fixture for the log browser's tests. The account is made once for the suite, while each test
// gets its own connection logged on as that account, plus an SQL worker and an activity log that
// both use that connection. The log table on the server is shared by the tests, so a test that
// counts entries has to empty it first.
class LogBrowser : public LogonSuite {
public:
    static void SetUpTestSuite()
    {
        LogonSuite::SetUpTestSuite();
        // She reads the whole activity log, not only her own entries.
        const QString person = AddAccount(QStringLiteral("ola"), QStringLiteral("Hasło.3"));
        // The right is stored under the identifier that AddAccount returned, and once for the
        // suite, before the first SetUp logs this account on.
        AdminConnection()->ExecuteDirect(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) "
                                                        "VALUES ('%2', 'Dziennik zdarzeń', 1)")
                                             .arg(Auth(), person));
    }

protected:
    void SetUp() override
    {
        services.Support->Title = QStringLiteral("Tarnik");
        conn = ProgramLoggedOn(QStringLiteral("ola"), QStringLiteral("Hasło.3"));
        work = std::make_shared<TSqlWork>();
        // The worker and the log get their connection before they are installed, so code that asks
        // the registry for them finds them ready to use.
        work->SetConnectionIfSQL(conn.get());
        Services::Install<IConnectSupport>(work);
        log = std::make_shared<TSorvanLog>();
        log->SetConnection(conn.get());
        // A constant station text keeps the entries the same on whatever machine the test runs.
        log->StationText = [] { return QStringLiteral("STACJA 10.0.0.7 aa-bb"); };
        Services::Install<IActivityLog>(log);
    }

    void TearDown() override
    {
        // Both services work over the raw pointer of conn, so they are taken out of the registry
        // while the connection still exists.
        Services::Install<IActivityLog>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
    }

    // The idn values of the browser's rows, in order of idn.
    static QStringList Keys(TDataSet *ds)
    {
        // The walk leaves the data set at its end, so a test that needs a current row afterwards
        // has to call Locate again.
        QStringList keys;
        for (ds->First(); !ds->Eof(); ds->Next())
            keys << ds->FieldByName(QStringLiteral("idn"))->AsString();
        // The keys are compared as numbers: as text "10" would come before "9", and the list would
        // not match the server's ORDER BY idn.
        std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        return keys;
    }

    // Makes the row with this idn the current one by reading from the first row on. The position
    // is the point of the call, since the window's button and details follow the current row;
    // after a miss the data set stands at its end.
    static bool Locate(TDataSet *ds, const QString &idn)
    {
        for (ds->First(); !ds->Eof(); ds->Next())
            if (ds->FieldByName(QStringLiteral("idn"))->AsString() == idn)
                return true;
        return false;
    }

    // Saves a picture of the widget among the test's artifacts; only the saving is checked, not
    // the look. The larger font stays on the widget afterwards, so a normal picture has to be
    // taken before the large one.
    static void Picture(QWidget *w, const QString &name, bool large)
    {
        if (large) {
            QFont f = w->font();
            f.setPointSizeF(f.pointSizeF() * 1.5);
            w->setFont(f);
            // The new font has to reach the layouts first, otherwise sizeHint would still answer
            // for the old one. The resize then only enlarges the window.
            QCoreApplication::processEvents();
            w->resize(w->sizeHint().expandedTo(w->size()));
        }
        QCoreApplication::processEvents();
        QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
        EXPECT_TRUE(w->grab().save(QStringLiteral(TARNIK_ARTIFACTS_DIR "/") + name));
    }

    FakeServicesScope services;
    // Members are destroyed in reverse order, so log and work go before the connection they point
    // to.
    std::unique_ptr<TSQLConnection> conn;
    std::shared_ptr<TSqlWork> work;
    std::shared_ptr<TSorvanLog> log;
};

}   // namespace

TEST_F(LogBrowser, ATaxOfficesEditShowsForTheOfficeWithItsFieldChanges)
{
    // The row may remain from an earlier run. The update puts the old name back, which the list of
    // changes below expects as the value before the edit.
    AdminConnection()->ExecuteDirect(QStringLiteral(
        "INSERT INTO US (GUID, nazwa) VALUES ('{US-KRK}', 'US Kraków-Krowodrza') ON DUPLICATE KEY UPDATE "
        "nazwa = VALUES(nazwa)"));
    log->LogText(5017, slaEdited, QStringLiteral("{US-INNY}"), QStringLiteral("inny urząd"), QStringLiteral("US"));
    // The office's entry of a month ago: its history is shown whole.
    log->LogText(5017, slaEdited, QStringLiteral("{US-KRK}"), QStringLiteral("dawna zmiana"), QStringLiteral("US"));
    // The highest idn is the entry just written, as long as nothing else writes to the log in
    // between.
    const QString old = Value(*AdminConnection(), QStringLiteral("SELECT MAX(idn) FROM log"));
    AdminConnection()->ExecuteDirect(
        QStringLiteral("UPDATE log SET czas = NOW() - INTERVAL 30 DAY WHERE idn = %1").arg(old));

    // The edit through the register's shell.
    TJSQLClientDataSet cds;
    cds.SetName(QStringLiteral("cdsUS"));
    cds.SetSQLConnection(conn.get());
    TClientDataSetBrowseShell office;
    office.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("u"),
                 QStringLiteral("GUID"));
    office.BaseSQL = QStringLiteral("SELECT u.* FROM US u ORDER BY u.GUID");
    office.PlaceNumber = 5017;
    // The test writes no entry for this edit itself; it relies on the shell to log it under the
    // place number set above.
    office.LogActions = true;
    office.RefreshCycle(false);
    ASSERT_TRUE(cds.Locate(QStringLiteral("GUID"), QStringLiteral("{US-KRK}")));
    cds.Edit();
    cds.FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("Pierwszy US Kraków \"Krowodrza\""));
    // If nothing were applied, the highest idn read next would belong to an earlier entry and the
    // later checks would look at the wrong row.
    ASSERT_EQ(office.ApplyChanges(-1), 0);
    const QString edit = Value(*AdminConnection(), QStringLiteral("SELECT MAX(idn) FROM log"));

    // The browser for that office: its entries only, the edit with its changes.
    TDSorqLog module;
    // Key and kind are set before the window opens, as they decide which entries its rows are read
    // for.
    module.ShellLog->SetKey(QStringLiteral("{US-KRK}"));
    module.ShellLog->SetKind(5017);
    TFDBCSorqLog window(&module);
    window.SetTitle(QStringLiteral("Dziennik zdarzeń"));
    window.resize(980, 420);
    window.show();
    window.Activated();
    TDataSet *rows = window.DS->DataSet();
    ASSERT_TRUE(rows && rows->Active());
    // Exactly two entries: the other office's is left out, and the one moved back 30 days stays,
    // so no seven-day limit applies to a single record's log.
    EXPECT_EQ(Keys(rows), (QStringList{old, edit}));
    ASSERT_TRUE(Locate(rows, edit));
    EXPECT_EQ(rows->FieldByName(QStringLiteral("nazwaczynnosci"))->DisplayText(),
              Value(*conn, QStringLiteral("SELECT nazwa FROM log_czynnosci WHERE idn = 5")));
    EXPECT_TRUE(window.btnShowLogChanges->isEnabled());
    window.ReadDetails();
    ASSERT_NE(window.cdsLogPo(), nullptr);
    QStringList changes;
    // The loop starts at the current row without calling First, so it counts on ReadDetails
    // leaving the changes at their first row.
    for (TClientDataSet *po = window.cdsLogPo(); !po->Eof(); po->Next())
        changes << po->FieldByName(QStringLiteral("fld_name"))->AsString() + u'|' +
                po->FieldByName(QStringLiteral("old"))->AsString() + u'|' +
                po->FieldByName(QStringLiteral("new"))->AsString();
    // One line in all: the field that was edited, with its old and new value. The quotation marks
    // in the new name have to come through unchanged.
    EXPECT_EQ(changes, QStringList{QStringLiteral("nazwa|US Kraków-Krowodrza|Pierwszy US Kraków \"Krowodrza\"")});
    Picture(&window, QStringLiteral("log-browser-record.png"), false);

    // The details window over the changes.
    Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
    // The guard removes the service on every way out of the test, including a failed assertion.
    const auto noSupport = qScopeGuard([] { Services::Install<IDbGuiSupport>(nullptr); });
    QString caption;
    // Set up before ShowDetails, which runs a modal window; closing the dialog in the handler is
    // what lets the test go on. If no dialog came, caption would stay empty and the check below
    // would fail.
    WhenModalShown([&](QWidget *dialog) {
        caption = dialog->windowTitle();
        Picture(dialog, QStringLiteral("log-browser-details.png"), false);
        Picture(dialog, QStringLiteral("log-browser-details-large.png"), true);
        dialog->close();
    });
    window.ShowDetails();
    EXPECT_EQ(caption, QStringLiteral("Szczegóły zmiany"));
    Picture(&window, QStringLiteral("log-browser-record-large.png"), true);
}

TEST_F(LogBrowser, ARecordsLogThenTheWholeLogListsEveryEntry)
{
    auto *module = static_cast<TDSorqLog *>(
        ApplicationModules().Adopt(std::make_unique<TDSorqLog>(), QStringLiteral("DSorqLog")));
    // The application's modules own the adopted module, so the raw pointer above is good only
    // until this guard runs.
    const auto drop = qScopeGuard([] { ApplicationModules().DestroyAll(); });
    auto admin = AdminConnection();
    // The counts below are exact, so entries left by other tests have to go.
    admin->ExecuteDirect(QStringLiteral("DELETE FROM log"));
    log->LogText(5055, slaEdited, QStringLiteral("{OS-1}"), QStringLiteral("osoba"), QStringLiteral("osoby"));
    log->LogText(303, slaEdited, QStringLiteral("{OS-1}"), QStringLiteral("kontakt"), QStringLiteral("kontakty"));
    log->LogText(5017, slaEdited, QStringLiteral("{US-1}"), QStringLiteral("urząd"), QStringLiteral("US"));

    // The person's log: its entries but the contacts' place; the window's rows are counted as it shows.
    int shown = -1;
    WhenModalShown([&](QWidget *dialog) {
        // The dialog may be the browser itself or a window that holds it. When neither is found,
        // shown keeps its former value and the check after the call fails.
        auto *w = dynamic_cast<TFDBCSorqLog *>(dialog);
        if (!w)
            w = dialog->findChild<TFDBCSorqLog *>();
        if (w && w->DS->DataSet())
            shown = w->DS->DataSet()->RecordCount();
        dialog->close();
    });
    ShowActivityLog(LogKindPersons, QStringLiteral("{OS-1}"));
    // Two entries carry this person's key, and the one with place 303 is left out, which leaves 1.
    EXPECT_EQ(shown, 1);
    // Once the window is closed the module holds neither kind nor key, so the next opening is not
    // narrowed to this person.
    EXPECT_EQ(module->ShellLog->GetKind(), 0);
    EXPECT_EQ(VarToStr(module->ShellLog->GetKey()), QString());

    // Then the whole log: every entry of the last days.
    WhenModalShown([&](QWidget *dialog) {
        auto *w = dynamic_cast<TFDBCSorqLog *>(dialog);
        if (!w)
            w = dialog->findChild<TFDBCSorqLog *>();
        if (w && w->DS->DataSet())
            shown = w->DS->DataSet()->RecordCount();
        dialog->close();
    });
    ShowActivityLog(0, Variant());
    // All three entries, including the contact's that the person's log left out.
    EXPECT_EQ(shown, 3);
}

TEST_F(LogBrowser, TheWholeLogOpensOnTheLastSevenWholeDaysAndDetailsFollowTheAction)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("DELETE FROM log"));
    log->LogText(0, -1, QString(), QStringLiteral("Rejestracja do systemu"), QString());
    for (int i = 0; i < 6; ++i)
        log->LogText(5017, slaEdited, QStringLiteral("{US-%1}").arg(i), QStringLiteral("wpis %1").arg(i),
                     QStringLiteral("US"));
    // Moved to the edges of the view by the server's clock: the first day's
    // midnight and the day before's last second, today's last minute.
    admin->ExecuteDirect(QStringLiteral(
        "UPDATE log SET czas = CASE GUIDlink WHEN '{US-0}' THEN CURDATE() - INTERVAL 6 DAY "
        "WHEN '{US-1}' THEN CURDATE() - INTERVAL 6 DAY - INTERVAL 1 SECOND "
        "WHEN '{US-2}' THEN CURDATE() + INTERVAL 1 DAY - INTERVAL 1 SECOND "
        "WHEN '{US-3}' THEN CURDATE() - INTERVAL 30 DAY ELSE czas END"));
    // The date comes from the server because the entries' times do; the station's clock could
    // stand on another day.
    const QDate today = QDate::fromString(Value(*admin, QStringLiteral("SELECT CURDATE()")), Qt::ISODate);

    TDSorqLog module;
    module.SetDefaultDateFilter(today);
    TFDBCSorqLog window(&module);
    window.resize(980, 420);
    window.show();
    window.Activated();
    TDataSet *rows = window.DS->DataSet();
    ASSERT_TRUE(rows && rows->Active());
    const QString expected = Value(*admin, QStringLiteral(
        "SELECT GROUP_CONCAT(idn ORDER BY idn) FROM log WHERE DATE(czas) BETWEEN CURDATE() - INTERVAL 6 DAY AND CURDATE()"));
    EXPECT_EQ(Keys(rows).join(u','), expected);
    // Seven entries were written. {US-1} is one second too early and {US-3} 30 days old, so five
    // remain: the log-on, {US-0}, {US-2}, {US-4} and {US-5}.
    EXPECT_EQ(Keys(rows).size(), 5);

    // Each of the other operators of the date filter against the server's dates.
    TFilterItem *when = module.DateFilter();
    // The single-date operators use the start of the range, six days ago, and include that day.
    // Equal gives {US-0}; less gives {US-0}, {US-1} and {US-3}; greater gives the five rows of the
    // default view.
    const struct {
        TFilterFlag flag;
        const char *where;
    } cases[] = {{ffEqu, "DATE(czas) = CURDATE() - INTERVAL 6 DAY"},
                 {ffLess, "DATE(czas) <= CURDATE() - INTERVAL 6 DAY"},
                 {ffGreater, "DATE(czas) >= CURDATE() - INTERVAL 6 DAY"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        when->SetFlag(c.flag);
        // The changed flag shows in the rows only after they are read again.
        module.ShellLog->RefreshCycle(false);
        EXPECT_EQ(Keys(rows).join(u','),
                  Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(idn ORDER BY idn) FROM log WHERE %1")
                                    .arg(QString::fromLatin1(c.where))));
    }
    module.SetDefaultDateFilter(today);
    module.ShellLog->RefreshCycle(false);

    // A log-on entry has no details; an edit has.
    const QString logOn = Value(*admin, QStringLiteral("SELECT idn FROM log WHERE czynnosc = -1"));
    ASSERT_TRUE(Locate(rows, logOn));
    EXPECT_EQ(rows->FieldByName(QStringLiteral("nazwaczynnosci"))->DisplayText(),
              TShellLog::ActionText(Value(*admin, QStringLiteral("SELECT nazwa FROM log_czynnosci WHERE idn = -1")), -1));
    EXPECT_FALSE(window.btnShowLogChanges->isEnabled());
    ASSERT_TRUE(Locate(rows, Value(*admin, QStringLiteral("SELECT idn FROM log WHERE GUIDlink = '{US-2}'"))));
    // This entry came from LogText, not from an edited record, so the button is seen to follow the
    // action alone.
    EXPECT_TRUE(window.btnShowLogChanges->isEnabled());
    Picture(&window, QStringLiteral("log-browser-all.png"), false);
}
