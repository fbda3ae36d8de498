#pragma once
// TDSorvan: the application data module, made right after the main data
// module. Its start-up runs the logon on the splash, checks the database's
// version, loads the VAT rates and registers, the users list and the
// history, computes the rights caches, refreshes the session and writes the
// log-on entry. Afterwards a 15-minute timer refreshes the session (rights,
// settings, working date) and writes the log entries that stayed pending.
// Its end writes the log-off entry.
//
// Every statement goes through the connection work object (ConnectSupport).

#include "sorvan/RightCaches.h"
#include "sorvan/WorkingDate.h"
#include "services/PlacesActor.h"
#include "ui/DataModule.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

class QTimer;
class TClientDataSet;
class TIUser60;
class TPersistentDataSetBrowseShell;

// The structure number of the database this program needs.
inline constexpr int RequiredDatabaseVersion = 68;
inline constexpr int SessionRefreshMs = 900000;

// The message of the version check: empty when the database is new enough.
// Version -1 (unreadable) is said to be unknown.
QString DatabaseVersionMessage(int Version);

class TDSorvan : public TDataModule, public IPlacesActor {
    Q_OBJECT
public:
    explicit TDSorvan(TComponent *Owner = nullptr);
    // Leaves the bus, writes the log-off entry and the pending history rows.
    ~TDSorvan() override;

    // The logon step: calls its argument once, true when logged on.
    using TLogOnStep = std::function<void(std::function<void(bool)>)>;
    // The start-up: the splash's first step, the logon, then AfterLogOn.
    // Finished(false) when the logon failed (nothing after it runs) or a
    // step raised (its message shown); Finished(true) otherwise.
    void Start(const TLogOnStep &LogOn, const std::function<void(bool)> &Finished);
    // The steps after the logon, in order; raises what a step raises.
    void AfterLogOn();

    // The periodic refresh; nothing while a lost connection is handled.
    void RefreshSession();
    // The timer's work: RefreshSession, then the pending log entries and
    // history rows.
    void TimerUprawnienTimer();
    // Opens the users' navigation history; an error leaves it closed.
    void OpenHistory();
    // Writes the pending history rows and rereads the table, so that the
    // other stations' rows come in; nothing without pending rows. Raises
    // what the write raises.
    void FlushHistory();

    void LoadVatRates();
    void OpenVatRegisters();
    void LoadArchiveTables();
    // Recomputes the rights caches from the logged user's rights.
    void RecomputeRightCaches();
    // Whether the logged user may see the main-window node of the place.
    bool IsPlaceVisible(int PlaceId);
    // The administrator mode of the logged user, with its log entry.
    void AdministratorModeOn();
    void AdministratorModeOff();

    // The rights checks of RightsChecks.h for the logged user; without a
    // logged user every check refuses (level 0) and the kind keys are empty.
    bool CheckRightKey(const QString &Key, int &Level);
    bool CanChangeKindStatus(int Kind);
    QString GetKindRightKey(int Kind);
    bool GetKindRightKeys(int Kind, QString &FirstKey, QString &SecondKey);
    bool CheckShellRight(TPersistentDataSetBrowseShell *Shell, const QString &Key, int &Level);
    bool CheckShellRecordRight(TPersistentDataSetBrowseShell *Shell, const QString &Key, bool OwnRecord, int &Level);
    bool CheckOrderKindRight(TPersistentDataSetBrowseShell *Order, int Kind, int &Level);
    bool CheckDocumentKindRight(TPersistentDataSetBrowseShell *Document, bool OwnRecord, int Kind, int &Level);
    bool CheckOrderGroupRight(TPersistentDataSetBrowseShell *Order, int Group, int &Level);
    bool CheckCashBankGroupRight(TPersistentDataSetBrowseShell *Document, bool OwnRecord, int Group, int &Level);

    // Tells every node of the places registry that the key of the place
    // (or document kind) was chosen: message 3032 with the place id as extra.
    void NotifyPlaces(const Variant &Key, int PlaceId);
    // The logged user's rights table in a list window "Uprawnienia <name>";
    // nothing without a user or rights.
    void ShowUserRights();

    // IPlacesActor
    Variant GetActorId() override { return -100; }
    void HandlePlacesMessage(QObject *Sender, const Variant &Message, const Variant &First, const Variant &Second,
                             bool &Handled) override;

    // The clock (the system's by default).
    std::function<QDateTime()> Now;
    // The program file named in the log-on and log-off entries.
    QString ProgramFile;

    TRightCaches Caches;
    TWorkingDate WorkingDate;
    // The VAT rates offered in editors (visible ones, in IdOrder order).
    TClientDataSet *cdsVat() const { return m_vat.get(); }
    TClientDataSet *cdsUsers() const { return m_users.get(); }
    TClientDataSet *cdsRV() const { return m_registers.get(); }
    TClientDataSet *cdsHistoria() const { return m_history.get(); }
    int DefaultIdVat = 0;
    // "<bieżący>" 0, then "Rok yyyy" yyyy for each archive year.
    QList<QPair<QString, int>> ArchiveYears;
    // _db_globals values read at start-up by key.
    QHash<QString, QString> DbGlobals;
    // Values the refresh reads for the other modules.
    int OperDeltaVersion = 0;
    qint64 LoginExpiryMs = 0;
    bool IncrementalSearchOldStyle = true;
    QString ScannerPrefix;
    QString PersonGUID, GroupGUID;
    QTimer *TimerUprawnien;   // owned (Qt child)

private:
    void checkDatabaseVersion();
    void openUsers();
    void writeLogOn();
    void readGlobals();
    TIUser60 *user() const;

    std::unique_ptr<TClientDataSet> m_vat, m_users, m_registers, m_history;
    bool m_started = false;
};

// The module of the run; nullptr outside its life.
TDSorvan *DSorvan();
