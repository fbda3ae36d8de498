/*
 * Runs the application's session: after the logon it loads the data shared with other modules,
 * then keeps rights and settings fresh by a timer and ends with a log-off entry. Start leads to
 * AfterLogOn, whose steps depend on their order. RefreshSession runs once there and again from the
 * timer. Reloading the user in it sends a message over the places bus, which returns through
 * HandlePlacesMessage and recomputes the rights caches. Rights checks by key or kind ask the
 * current user through a small reader, while the group checks use those caches.
 */
#include "sorvan/D_Sorvan.h"

#include "sorvan/AreaServices.h"
#include "sorvan/DocumentKinds.h"
#include "sorvan/OwnerApp.h"
#include "sorvan/OwnerInfo.h"
#include "sorvan/RightsChecks.h"
#include "sorvan/SorvanLog.h"
#include "sorvan/VersionCheck.h"

#include "services/PlacesActor.h"
#include "services/AppServices.h"
#include "services/ApplicationSupport.h"
#include "connection/ConnectSupport.h"
#include "connection/SqlConnectionMy.h"
#include "connection/SqlWork.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "core/Logging.h"
#include "db/ClientDataSet.h"
#include "db/SqlConnection.h"
#include "services/DbGuiSupport.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/FieldValidationSwitch.h"
#include "settings/RegKelt.h"
#include "settings/RegistryWin.h"
#include "user/IUser60.h"

#include <QCoreApplication>
#include <QTimer>

TARNIK_LOGGING_CATEGORY(lcSorvan, "tarnik.sorvan")

namespace {
// Not an owner: the constructor sets it and the destructor clears it.
TDSorvan *g_module = nullptr;

// The user's rights as the caches read them.
// Not used without a user.
class TUserRightsReader : public IRightsReader {
public:
    // May be built around a null user. The checks below do so and test the user before they pass
    // the reader on; only its methods need a real one.
    explicit TUserRightsReader(TIUser60 *user) : m_user(user) {}
    // In administrator mode each key gets rlDelete, whatever the user's own level. Defined makes
    // no such exception and still tells whether the key exists.
    int Level(const QString &Key) override { return m_user->IsAdminMode() ? rlDelete : m_user->CheckLevelAdm(Key, false); }
    bool Defined(const QString &Key) override { return m_user->HasKey(Key); }
    void SetDefaultLevel(int Level) override { m_user->SetDefaultLevel(Level); }

private:
    TIUser60 *m_user;
};

void showInfo(const QString &text) { ScreenMessageBox(text, QString(), 0); }

constexpr int MessageWarning = 7;

// The company data, with its warning when the old and new keys differ.
void loadOwner()
{
    const QString warning = OwnerApp().LoadFromSettings(RegKelt(), [](int city) {
        QString name;
        ConnectSupport()->GetString(QStringLiteral("select NazwaMiasta from Miasta where idn=%1").arg(city),
                                    QStringLiteral("NazwaMiasta"), name);
        return name;
    });
    // Said once a session: the data are read again at every reload of the
    // settings, and the same disagreement is not asked again.
    static QString told;
    if (!warning.isEmpty() && warning != told)
        ScreenMessageBox(warning, QString(), MessageWarning);
    // Stored also when empty, so a disagreement that was settled and later comes back is shown
    // again.
    told = warning;
    CopyOwnerInfo(RegKelt(), RegistryWin(), OwnerApp(), Date());
}
}   // namespace

TDSorvan *DSorvan() { return g_module; }

QString DatabaseVersionMessage(int Version)
{
    // Tested first, because -1 is also below the required version and would be reported as an old
    // database. With 68 required, -1 gives the "unreadable" text, 67 asks for an upgrade, and 68
    // or 69 gives an empty string.
    if (Version < 0)
        return QStringLiteral("Nie udało się odczytać wersji bazy danych.\rProgram potrzebuje bazy w wersji %1.")
            .arg(RequiredDatabaseVersion);
    if (Version < RequiredDatabaseVersion)
        return QStringLiteral("Baza danych jest w wersji %1.\rPotrzebna jest uaktualizacja do wersji %2.")
            .arg(Version)
            .arg(RequiredDatabaseVersion);
    return QString();
}

TDSorvan::TDSorvan(TComponent *Owner) : TDataModule(Owner), TimerUprawnien(new QTimer(this))
{
    setObjectName(QStringLiteral("DSorvan"));
    Now = [] { return QDateTime::currentDateTime(); };
    ProgramFile = QCoreApplication::applicationFilePath();
    // Only connected here. AfterLogOn starts the timer, so no tick comes before a logon.
    connect(TimerUprawnien, &QTimer::timeout, this, [this] { TimerUprawnienTimer(); });
    g_module = this;
}

TDSorvan::~TDSorvan()
{
    // Stopped first, so that no refresh starts while the module is being taken down.
    TimerUprawnien->stop();
    LeavePlacesBus(this);
    // A log-off entry is written only if start-up got as far as writeLogOn; a failed logon leaves
    // none.
    if (m_started)
        if (TSorvanLog *log = SorvanLog())
            log->LogText(LogPlaceApplication, slaLogOff, QString(),
                         QStringLiteral("Wyrejestrowanie z systemu programem \"%1\" ").arg(ProgramFile), QString());
    // An exception leaving a destructor would end the program, so a failed write of the history is
    // only logged.
    try {
        FlushHistory();
    } catch (const std::exception &) {
        LogIgnoredError(lcSorvan(), QStringLiteral("Zapis historii nawigacji"));
    }
    // If a newer module has taken the place, its pointer must stay.
    if (g_module == this)
        g_module = nullptr;
}

void TDSorvan::OpenHistory()
{
    try {
        m_history = ConnectSupport()->OpenQueryOwned(
            QStringLiteral("SELECT sysid, subid, history FROM historia order by sysid, subid"));
    } catch (const std::exception &) {
        // When the query raises, the assignment above does not happen and an earlier dataset would
        // remain. Dropping it makes cdsHistoria return nullptr and FlushHistory do nothing.
        m_history.reset();
        LogIgnoredError(lcSorvan(), QStringLiteral("Historia nawigacji"));
    }
}

void TDSorvan::FlushHistory()
{
    if (!m_history || !m_history->Active())
        return;
    // A row still being edited is posted first, so that the count of changes below includes it.
    if (m_history->State() != dsBrowse)
        m_history->Post();
    // This also skips the reread, so rows from other stations come in only after this station had
    // something to write.
    if (m_history->ChangeCount() == 0)
        return;
    m_history->ApplyUpdates(-1);
    m_history->Close();
    m_history->Open();
}

// Gives nullptr both when nobody is logged on and when the current user is not a TIUser60. The
// methods below treat the two cases alike.
TIUser60 *TDSorvan::user() const { return dynamic_cast<TIUser60 *>(CurrentUser()); }

void TDSorvan::Start(const TLogOnStep &LogOn, const std::function<void(bool)> &Finished)
{
    if (ISplashScreen *splash = SplashScreen().get()) {
        splash->Step(QStringLiteral("Łączenie z serwerem..."));
        splash->SetStage(1);
    }
    // The logon may answer after Start has returned, so Finished is captured by copy. The module
    // itself is captured by pointer and must live until the answer comes.
    LogOn([this, Finished](bool loggedOn) {
        if (!loggedOn) {
            Finished(false);
            return;
        }
        Finished(RunShowingException([this] { AfterLogOn(); }) == TWorkEnd::Done);
    });
}

void TDSorvan::AfterLogOn()
{
    IConnectSupport *work = ConnectSupport();
    // An unsuitable version only shows a message; the start-up goes on.
    checkDatabaseVersion();
    // Sets the character set of the connection before the steps below read and write Polish texts.
    work->ExecSQL(QStringLiteral("SET NAMES cp1250"), true);
    loadOwner();
    LoadVatRates();
    OpenVatRegisters();
    openUsers();
    // The log gets its connection before writeLogOn needs it.
    if (TSorvanLog *log = SorvanLog())
        log->SetConnection(work->GetConnection());
    // Must come before RefreshSession: the user's reload there broadcasts the message that fills
    // the rights caches. If the module joined later, they would stay unfilled until another such
    // message.
    JoinPlacesBus(this);
    RefreshSession();
    LoadArchiveTables();
    TimerUprawnien->setInterval(SessionRefreshMs);
    TimerUprawnien->start();
    OpenHistory();
    writeLogOn();
    readGlobals();
}

void TDSorvan::checkDatabaseVersion()
{
    TSQLConnection *conn = ConnectSupport()->GetConnection();
    // Without a connection the version counts as -1, the unreadable case.
    const QString message = DatabaseVersionMessage(conn ? GetDatabaseVersion(*conn) : -1);
    if (!message.isEmpty())
        showInfo(message);
}

// Builds a new dataset at each call, so a pointer taken earlier from cdsVat() is no longer valid
// afterwards.
void TDSorvan::LoadVatRates()
{
    IConnectSupport *work = ConnectSupport();
    m_vat = std::make_unique<TClientDataSet>();
    m_vat->FieldDefs().Add(QStringLiteral("idn"), ftInteger);
    m_vat->FieldDefs().Add(QStringLiteral("Value"), ftFloat);
    m_vat->FieldDefs().Add(QStringLiteral("Opis"), ftString, 30);
    m_vat->FieldDefs().Add(QStringLiteral("Visible"), ftBoolean);
    m_vat->FieldDefs().Add(QStringLiteral("not_used"), ftInteger);
    m_vat->FieldDefs().Add(QStringLiteral("IdOrder"), ftString, 20);
    m_vat->FieldDefs().Add(QStringLiteral("PrevYear"), ftInteger);
    m_vat->CreateDataSet();
    LoadVatVisibility(RegKelt());

    // DefaultIdVat changes only when the read succeeds; otherwise it keeps its value, 0 at first.
    int idVat = 0;
    if (work->GetInteger(QStringLiteral("CALL erp_vat_tools('Select.default.IdVat', '', '', '', '', '')"),
                         QStringLiteral("IdVat"), idVat))
        DefaultIdVat = idVat;
    auto rates = work->OpenQueryOwned(QStringLiteral("CALL erp_vat_tools('Select.erp_vat.all', '', '', '', '', '') "));
    for (rates->First(); !rates->Eof(); rates->Next()) {
        auto f = [&rates](const char *name) { return rates->FieldByName(QString::fromLatin1(name)); };
        const int id = f("ID")->AsInteger();
        const bool visible = f("visible")->AsInteger() == 1;
        // The values go in by position, so their order must match the FieldDefs above.
        m_vat->AppendRecord({id, f("VALUE")->AsFloat(), f("shortname")->AsString(), visible,
                             f("not_used")->AsInteger(), f("IdOrder")->AsString(), f("PrevYear")->AsInteger()});
        // Copies the database's values over the built-in entry with the same id. A rate without
        // such an entry exists only in the dataset, and a built-in entry without a row keeps its
        // values.
        for (TVatRateEntry &e : BuiltInVatRates())
            if (e.Id == id) {
                // Names are cut to 25 characters and short names to 11; the rest is dropped.
                e.Name = f("name")->AsString().left(25);
                e.ShortName = f("shortname")->AsString().left(11);
                e.Rate = f("VALUE")->AsCurrency();
                e.Visible = visible;
            }
    }
    // Makes the appended rows the base data, so that they do not stand as pending inserts.
    m_vat->MergeChangeLog();
    // IdOrder is a text field, so it sorts as text: "10" comes before "2" unless the values are
    // padded.
    m_vat->SetIndexFieldNames(QStringLiteral("IdOrder"));
    // Hidden rates stay in the dataset but cannot be reached while the filter is on, so a search
    // by id finds visible rates only.
    m_vat->SetFilter(QStringLiteral("Visible=True"));
    m_vat->SetFiltered(true);
    m_vat->First();
}

void TDSorvan::OpenVatRegisters()
{
    m_registers = ConnectSupport()->OpenQueryOwned(QStringLiteral("SELECT * FROM rejestry_vat"));
}

// Lists persons who are not deleted and whose user type is 1. The LEFT JOIN keeps those without an
// account: their login is then idnuser and their type comes from osoby, while an account's own
// values take precedence. The e-mail is the contact of type 3 with the lowest idn. The log
// browser's user filter reads loginname and user_name, so these aliases must stay.
void TDSorvan::openUsers()
{
    m_users = ConnectSupport()->OpenQueryOwned(QStringLiteral(
        "select IFNULL(u.login, o.idnuser) AS loginname, LTRIM(CONCAT(o.Imie1, ' ', o.Nazwisko)) AS user_name, "
        "IFNULL(u.user_type, o.user_type) AS user_type, o.stanowisko, ' ' AS comments, _varDOUBLE(0.0) AS prowizja, ' ' AS datas, o.administrator, "
        "(SELECT k.adres FROM kontakty k WHERE k.osobaGUID = o.GUID AND k.typ_medium = 3 ORDER BY k.idn LIMIT 1) "
        "AS email FROM osoby o LEFT JOIN _user_accounts u ON o.guid = u.osobaGUID WHERE o.deleted = 0 and "
        "o.rodzaj<>0 and IFNULL(u.user_type, o.user_type)=1 order by o.idnuser"));
    m_users->SetIndexFieldNames(QStringLiteral("loginname"));
    // An empty list is taken as a sign of a damaged database structure, so the program asks to be
    // terminated after the message.
    if (m_users->RecordCount() == 0) {
        showInfo(QStringLiteral("Lista pracowników jest pusta.\rProszę sprawdzić strukturę tabeli osób lub zgłosić "
                                "ten komunikat do administratora programu."));
        if (IApplicationSupport *support = ApplicationSupport())
            support->Terminate();
    }
}

void TDSorvan::writeLogOn()
{
    // Set before the write and even without a log, so the destructor tries a log-off entry in
    // those cases too.
    m_started = true;
    if (TSorvanLog *log = SorvanLog())
        log->LogText(LogPlaceApplication, slaLogOn, QString(),
                     QStringLiteral("Rejestracja do systemu programem %1 (%2) [%3]")
                         .arg(ProgramFile, ProgramVersionText(), GetClientSymbol()),
                     QString());
}

void TDSorvan::readGlobals()
{
    IConnectSupport *work = ConnectSupport();
    for (const char *key : {"Owner", "Owner_kontrguid", "FREKW.GUI.Ver", "FREKW.CALC.Ver", "FREKW.PYMD.Ver"}) {
        auto rows = work->OpenQueryOwned(
            QStringLiteral("select `Value` FROM `_db_globals` WHERE `Key` = '%1' ").arg(QString::fromLatin1(key)));
        // A key without a row is stored as an empty string, so readers cannot tell it from an
        // empty value; contains() is true for all of these keys.
        DbGlobals.insert(QString::fromLatin1(key), rows->Eof() ? QString() : rows->Fields()[0]->AsString());
    }
}

void TDSorvan::LoadArchiveTables()
{
    IConnectSupport *work = ConnectSupport();
    std::unique_ptr<TClientDataSet> tables;
    try {
        tables = work->OpenQueryOwned(
            QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE table_schema = DATABASE() AND "
                           "table_name like 'oppo2%'"));
    } catch (const std::exception &) {
        // Second way to the same names when information_schema cannot be read. If both fail, the
        // error is logged and the start-up continues without archive years.
        try {
            tables = work->OpenQueryOwned(QStringLiteral("show tables like 'oppo2%'"));
        } catch (const std::exception &) {
            LogIgnoredError(lcSorvan(), QStringLiteral("Tabele archiwalne"));
            return;
        }
    }
    // Without archive tables ArchiveYears is left as it was, so after start-up it is empty and
    // lacks even the "<bieżący>" entry.
    if (!tables || tables->Eof())
        return;
    ArchiveYears.clear();
    ArchiveYears.append({QStringLiteral("<bieżący>"), 0});
    for (tables->First(); !tables->Eof(); tables->Next()) {
        // Drops the four letters "oppo" and reads the rest: "oppo2019" gives 2019. A name such as
        // "oppo2019_old" does not convert, gives 0 and is skipped.
        const int year = tables->Fields()[0]->AsString().mid(4).toInt();
        if (year != 0)
            ArchiveYears.append({QStringLiteral("Rok %1").arg(year), year});
    }
}

void TDSorvan::RefreshSession()
{
    if (LostConnectionHandling())
        return;
    IConnectSupport *work = ConnectSupport();
    TIUser60 *u = user();
    if (u && !u->GetSessionGUID().isEmpty()) {
        TStabilityCheck::MarkDue();
        work->CheckStability();
    }
    // Cleared first, so that a failed read leaves 0 and not the value of the previous refresh.
    OperDeltaVersion = 0;
    int delta = 0;
    if (work->GetInteger(QStringLiteral("SELECT IFNULL(@session.globals.OPER.DELTA.Ver, 0) AS OPER_DELTA_Ver;"),
                         QStringLiteral("OPER_DELTA_Ver"), delta))
        OperDeltaVersion = delta;
    if (u)
        u->Reload();   // broadcasts "UPDATEUPRAWNIENIA": the caches follow
    IRegKelt *store = RegKelt();
    if (store) {
        store->Reload();
        RefreshFieldValidationSwitch();
    }
    // Comes after the store's reload, because the company data are taken from those settings.
    loadOwner();
    if (ITradeSettings *trade = AreaTradeSettings())
        trade->Load();
    if (IUserLists *lists = AreaUserLists())
        lists->ReopenUserLists();
    if (u) {
        PersonGUID = u->GetPersonGUID();
        GroupGUID = u->GetGroupGUID();
    }
    LoadVatVisibility(store);
    if (IBookkeepingPlace *fk = AreaBookkeepingPlace())
        fk->RefreshShellWithDetails();
    // The level of this key is a number of minutes: 30 becomes 1800000 ms. The user is asked
    // directly, as TUserRightsReader would give rlDelete in administrator mode. The cast comes
    // before the multiplication, since an int would overflow from 35792 minutes on. Without the
    // key the old value stays.
    if (u && u->HasKey(QStringLiteral("ExpiredLoginTime")))
        LoginExpiryMs = qint64(u->CheckLevelAdm(QStringLiteral("ExpiredLoginTime"), false)) * 60000;
    if (store) {
        // The current value serves as the default, so a missing setting changes nothing, while a
        // missing scanner prefix becomes empty.
        IncrementalSearchOldStyle =
            store->ReadBool(QStringLiteral("Szukanie_inkrementalne_po_staremu"), IncrementalSearchOldStyle);
        ScannerPrefix = store->ReadString(QStringLiteral("prefix_scanner"), QString());
    }
    // The two handlers are filled in only when empty, so ones set beforehand survive each refresh.
    // Both are in place before WorkingDate.Refresh is called.
    if (!WorkingDate.Ask)
        WorkingDate.Ask = [](const QString &q) { return ScreenQuestion(q, true); };
    if (!WorkingDate.EditDate)
        WorkingDate.EditDate = [](QDate &date) {
            TDateTime value = QDateTimeToDateTime(date.startOfDay());
            // A cancelled dialog returns false and leaves the date untouched.
            if (!Screen().ValueDialogs().ExecuteEditDate(QStringLiteral("Edycja daty inicjalnej..."), value))
                return false;
            date = DateTimeToQDateTime(value).date();
            return true;
        };
    WorkingDate.Refresh(Now());
}

void TDSorvan::TimerUprawnienTimer()
{
    // RefreshSession makes this test too, but its return would not stop the log and history writes
    // below, which also need the connection.
    if (LostConnectionHandling())
        return;
    RefreshSession();
    if (TSorvanLog *log = SorvanLog())
        log->FlushPending();
    try {
        FlushHistory();
    } catch (const std::exception &) {
        LogIgnoredError(lcSorvan(), QStringLiteral("Zapis historii nawigacji"));
    }
}

void TDSorvan::RecomputeRightCaches()
{
    TIUser60 *u = user();
    // Without a user the caches keep what they had.
    if (!u)
        return;
    TUserRightsReader reader(u);
    Caches.KindGroup = [](int Kind) { return DocumentKinds()->Group(Kind); };
    Caches.Recompute(reader);
}

bool TDSorvan::IsPlaceVisible(int PlaceId)
{
    TIUser60 *u = user();
    // Without a user the place counts as visible, unlike the rights checks below, which refuse.
    if (!u)
        return true;
    TUserRightsReader reader(u);
    return TRightCaches::IsPlaceVisible(reader, PlaceId);
}

bool TDSorvan::CheckRightKey(const QString &Key, int &Level)
{
    // Cleared before the user is tested, so a refusal for lack of a user still leaves a defined
    // level.
    Level = 0;
    TIUser60 *u = user();
    TUserRightsReader rights(u);
    // The leading :: selects the free function; inside the class the bare name would find this
    // method itself. The same holds for the checks below.
    return u && ::CheckRightKey(rights, Key, Level);
}

bool TDSorvan::CanChangeKindStatus(int Kind)
{
    TIUser60 *u = user();
    TUserRightsReader rights(u);
    return u && ::CanChangeKindStatus(rights, Kind);
}

QString TDSorvan::GetKindRightKey(int Kind)
{
    TIUser60 *u = user();
    TUserRightsReader rights(u);
    return u ? ::GetKindRightKey(rights, Kind) : QString();
}

bool TDSorvan::GetKindRightKeys(int Kind, QString &FirstKey, QString &SecondKey)
{
    // Asks no user: the keys follow from the kind alone, even when nobody is logged on.
    return ::GetKindRightKeys(Kind, FirstKey, SecondKey);
}

bool TDSorvan::CheckShellRight(TPersistentDataSetBrowseShell *Shell, const QString &Key, int &Level)
{
    Level = 0;
    TIUser60 *u = user();
    TUserRightsReader rights(u);
    return u && ::CheckShellRight(rights, Shell, Key, Level);
}

bool TDSorvan::CheckShellRecordRight(TPersistentDataSetBrowseShell *Shell, const QString &Key, bool OwnRecord,
                                     int &Level)
{
    Level = 0;
    TIUser60 *u = user();
    TUserRightsReader rights(u);
    return u && ::CheckShellRecordRight(rights, Shell, Key, OwnRecord, Level);
}

bool TDSorvan::CheckOrderKindRight(TPersistentDataSetBrowseShell *Order, int Kind, int &Level)
{
    Level = 0;
    TIUser60 *u = user();
    TUserRightsReader rights(u);
    return u && ::CheckOrderKindRight(rights, Order, Kind, Level);
}

bool TDSorvan::CheckDocumentKindRight(TPersistentDataSetBrowseShell *Document, bool OwnRecord, int Kind, int &Level)
{
    Level = 0;
    TIUser60 *u = user();
    TUserRightsReader rights(u);
    return u && ::CheckDocumentKindRight(rights, Document, OwnRecord, Kind, Level);
}

bool TDSorvan::CheckOrderGroupRight(TPersistentDataSetBrowseShell *Order, int Group, int &Level)
{
    Level = 0;
    // Reads the caches and not the user, so changed rights count here only after the next
    // RecomputeRightCaches. The cash and bank check below works the same way.
    return user() && ::CheckOrderGroupRight(Caches, Order, Group, Level);
}

bool TDSorvan::CheckCashBankGroupRight(TPersistentDataSetBrowseShell *Document, bool OwnRecord, int Group, int &Level)
{
    Level = 0;
    return user() && ::CheckCashBankGroupRight(Caches, Document, OwnRecord, Group, Level);
}

void TDSorvan::NotifyPlaces(const Variant &Key, int PlaceId)
{
    NotifyAllPlaceNodes(this, Variant(0), Variant(int(pncAllNodesKey)), Key, quintptr(PlaceId));
}

void TDSorvan::ShowUserRights()
{
    TIUser60 *u = user();
    IDbGuiSupport *gui = DbGuiSupport();
    if (!u || !gui)
        return;
    // A local table: it is gone once the choice window's call returns, so nothing may keep a
    // pointer to it.
    TClientDataSet table;
    u->FillRightsTable(&table);
    if (table.RecordCount() > 0)
        gui->ChoiceFromDataSet(QStringLiteral("Uprawnienia %1").arg(u->GetUserName()), &table, 600, 800);
}

void TDSorvan::AdministratorModeOn()
{
    TIUser60 *u = user();
    if (!u)
        return;
    // Checks through TUserRightsReader see the mode at once, because its Level asks for it at each
    // call; the cached group checks follow only when the caches are recomputed.
    u->EnterAdminMode();
    if (TSorvanLog *log = SorvanLog())
        log->LogText(LogPlaceApplication, slaAdminMode, QString(),
                     QStringLiteral("Włączenie trybu administratora przez ") + u->GetLogin(), QString());
}

void TDSorvan::AdministratorModeOff()
{
    TIUser60 *u = user();
    if (!u)
        return;
    u->LeaveAdminMode();
    if (TSorvanLog *log = SorvanLog())
        log->LogText(LogPlaceApplication, slaAdminMode, QString(),
                     QStringLiteral("Wyłączenie trybu administratora przez ") + u->GetLogin(), QString());
}

void TDSorvan::HandlePlacesMessage(QObject *, const Variant &, const Variant &First, const Variant &, bool &)
{
    // Only First decides. Handled is left as it came, and other messages on the bus are ignored.
    if (VarToStr(First) == PlacesUpdateUprawnienia)
        RecomputeRightCaches();
}
