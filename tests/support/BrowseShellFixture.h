#pragma once
// A register table with a change-time column and a deleted marker, a client
// dataset over it and a client-dataset browse shell, on the suite's fresh
// database; an activity log that records its entries; a user whose levels
// the test sets.

#include "support/WorkFixture.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "shells/ActivityLog.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QHash>

struct LoggedAction {
    int Place = 0;
    int Action = 0;
    QString GUIDLink, Info, TableLink;
    bool operator==(const LoggedAction &) const = default;
};

inline std::ostream &operator<<(std::ostream &os, const LoggedAction &a)
{
    return os << a.Place << ',' << a.Action << ',' << a.GUIDLink.toStdString() << ',' << a.Info.toStdString() << ','
              << a.TableLink.toStdString();
}

class FakeActivityLog : public IActivityLog {
public:
    void LogAction(int Place, int Action, const QString &GUIDLink, const QString &Info,
                   const QString &TableLink) override
    {
        Entries.push_back({Place, Action, GUIDLink, Info, TableLink});
    }
    void LogDataSetChanges(int Place, int Action, const QString &GUIDLink, TClientDataSet *DataSet,
                           const QString &TableLink) override
    {
        if (DataSet && DataSet->ChangeCount() > 0)
            Entries.push_back({Place, Action, GUIDLink, QStringLiteral("delta"), TableLink});
    }
    std::vector<LoggedAction> Entries;
};

class LevelUser : public IUser {
public:
    QString GetLogin() const override { return Login; }
    int GetLevel(const QString &key) const override { return Levels.value(key, 5); }
    bool IsAdministrator() const override { return false; }
    QString Login = QStringLiteral("jan");
    QHash<QString, int> Levels;
};

// Counts the closes of its dataset: a full reopen closes, a merge does not.
class CountingShell : public TClientDataSetBrowseShell {
public:
    using TClientDataSetBrowseShell::TClientDataSetBrowseShell;
    void DataSetAfterClose(TDataSet *dataSet) override
    {
        ++Closes;
        TClientDataSetBrowseShell::DataSetAfterClose(dataSet);
    }
    void ApplyUpdatesFailed(TDataSet *, int errorCode) override { FailedCodes.push_back(errorCode); }
    int Closes = 0;
    std::vector<int> FailedCodes;
};

class BrowseShellFixture : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        exec("DROP TABLE IF EXISTS kartoteka");
        exec("CREATE TABLE kartoteka (idn INT PRIMARY KEY, guid CHAR(38), nazwa VARCHAR(40), "
             "usuniety TINYINT NOT NULL DEFAULT 0, "
             "zmiana TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP)");
        cds.SetName(QStringLiteral("cdsKartoteka"));
        cds.SetSQLConnection(conn.get());
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("k"),
                    QStringLiteral("idn"));
        shell.BaseSQL = QStringLiteral("SELECT k.* FROM kartoteka k ORDER BY k.idn");
        shell.ChangeTimeFieldName = QStringLiteral("zmiana");
        shell.DeletedFieldName = QStringLiteral("usuniety");
        // A stopped clock: the shell measures nothing and merges up to the
        // line's bound, whatever this machine's speed (a test that wants
        // measures gives them to shell.RefreshCosts()).
        shell.RefreshClock = [] { return 0.0; };
        log = std::make_shared<FakeActivityLog>();
        Services::Install<IActivityLog>(log);
    }

    void TearDown() override
    {
        Services::Install<IActivityLog>(nullptr);
        WorkFixture::TearDown();
    }

    void exec(const char *sql) { conn->ExecuteDirect(QString::fromUtf8(sql)); }

    // n rows idn 1..n, changed long ago.
    void fill(int n)
    {
        exec("DELETE FROM kartoteka");
        if (n > 0)
            conn->ExecuteDirect(QStringLiteral("INSERT INTO kartoteka (idn, nazwa, zmiana) "
                                               "SELECT seq, CONCAT('Pozycja ', seq), '2020-01-01 10:00:00' "
                                               "FROM seq_1_to_%1")
                                    .arg(n));
    }

    // Changes rows idn 1..n as another user does (new change time), also a
    // row a change before gave the same name: the server leaves the time of
    // a row whose values stay, and such a row would no longer count as
    // changed once the second of its first change is past.
    void changeRows(int n)
    {
        conn->ExecuteDirect(
            QStringLiteral(
                "UPDATE kartoteka SET nazwa = CONCAT('Zmiana ', idn), zmiana = CURRENT_TIMESTAMP WHERE idn <= %1")
                .arg(n));
    }

    QString nameOf(int idn)
    {
        return cds.Locate(QStringLiteral("idn"), Variant(idn)) ? cds.FieldByName(QStringLiteral("nazwa"))->AsString()
                                                               : QString();
    }

    TJSQLClientDataSet cds;
    CountingShell shell;
    std::shared_ptr<FakeActivityLog> log;
};
