/*
 * Creates the application's modules from a fixed table, in an order broken by the logon.
 * CreateModules makes row 1 and starts the session with it; the rest waits in afterSession, which
 * runs when the session reports back, at once or later. If the start must end, no further rows are
 * made; otherwise rows 2 to 47 run under the error context, then 48 and 49 after it is cleared.
 * Both ways end in ModulesCreated, which releases the caller of Init. Errors of single rows are
 * reported and the next row follows.
 */
#include "appmodules/windows/D_AppQuorm.h"
#include "appmodules/windows/CRM2Upodobania.h"
#include "appmodules/ModuleClasses.h"

#include "services/AppServices.h"
#include "core/Exceptions.h"
#include "core/Logging.h"
#include "dialogs/ApplicationSupport_.h"
#include "logon/D_Main.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "sorvan/D_Sorvan.h"
#include "user/IUser60.h"

#include <QScopeGuard>

TARNIK_LOGGING_CATEGORY(lcAppQuorm, "tarnik.shell.modules")

namespace {
// The module constructed last; it is not owned here.
TDAppQuorm *g_module = nullptr;

constexpr int StageModules = 2;
constexpr int StageWindows = 3;
// Last row made while the error context set in CreateModules is still in place.
constexpr int LastGuardedRow = 47;
constexpr int KontrahentRow = 12;
constexpr int PimAdrRow = 13;
constexpr int KontaktyRow = 14;
constexpr int SlownikiWBRow = 38;
constexpr int SubCrmRow = 40;

const QString SubCrmStatement = QStringLiteral("FSubCRM := TFSubCRM.Create(Application);");

// The logon of the main data module, then the user's session data; false
// when the start must end (its message shown).
void logOnWithMainModule(std::function<void(bool)> done)
{
    // No main module means no logon: the start ends as it does after a refused one.
    TDMain *main = DMain();
    if (!main) {
        done(false);
        return;
    }
    main->LogOn([done](bool loggedOn) {
        // The user is identified again before the settings store is opened. An error in either
        // step makes the logon count as failed.
        const auto reidentify = [] {
            if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser()))
                user->ReIdentify();
            if (TDMain *m = DMain())
                m->OpenSettingsStore();
        };
        // The left side is tested first, so after a refused logon the session steps do not run.
        done(loggedOn && RunShowingException(reidentify) == TWorkEnd::Done);
    });
}

void setStage(int stage)
{
    if (ISplashScreen *splash = SplashScreen().get())
        splash->SetStage(stage);
}
}   // namespace

QString TCreationRow::Statement() const
{
    // Row 40 goes through CreateForm like its neighbours; only the statement shown in its error
    // message differs.
    return Row == SubCrmRow ? SubCrmStatement : CreateFormStatement(ClassName, Reference);
}

const QList<TCreationRow> &CreationRows()
{
    using enum TCreationWay;
    // Row must equal the position in the list plus one: createRow fetches row 13 with at(12), and
    // afterSession passes the list's size, 49, as the last row number. The last column picks the
    // guard. A failed row 2 (Module) names its class "TDWaluty", while a failed row 3 (Statement)
    // shows "Application.CreateForm(TDWzorceDek, DWzorceDek);".
    static const QList<TCreationRow> rows = {
        {1, QStringLiteral("TDSorvan"), QStringLiteral("DSorvan"), Module},
        {2, QStringLiteral("TDWaluty"), QStringLiteral("DWaluty"), Module},
        {3, QStringLiteral("TDWzorceDek"), QStringLiteral("DWzorceDek"), Statement},
        {4, QStringLiteral("TDGUI_FK"), QStringLiteral("DGUI_FK"), Module},
        {5, QStringLiteral("TDPlanKont"), QStringLiteral("DPlanKont"), Statement},
        {6, QStringLiteral("TDSlowniki"), QStringLiteral("DSlowniki"), Module},
        {7, QStringLiteral("TDSlownPierw"), QStringLiteral("DSlownPierw"), Module},
        {8, QStringLiteral("TDSlownikiHR"), QStringLiteral("DSlownikiHR"), Module},
        {9, QStringLiteral("TDZestawienia"), QStringLiteral("DZestawienia"), Statement},
        {10, QStringLiteral("TDZObrotyZamowien"), QStringLiteral("DZObrotyZamowien"), Statement},
        {11, QStringLiteral("TDStan"), QStringLiteral("DStan"), Statement},
        {12, QStringLiteral("TDKontrahent"), QStringLiteral("DKontrahent"), Statement},
        {13, QStringLiteral("TDPimAdr"), QStringLiteral("DPimAdr"), Statement},
        {14, QStringLiteral("TDKontakty"), QStringLiteral("DKontakty"), Statement},
        {15, QStringLiteral("TDHR"), QStringLiteral("DHR"), Statement},
        {16, QStringLiteral("TD98_Decl"), QStringLiteral("D98_Decl"), Statement},
        {17, QStringLiteral("TDRozlicz"), QStringLiteral("DRozlicz"), Statement},
        {18, QStringLiteral("TDTowary"), QStringLiteral("DTowary"), Statement},
        {19, QStringLiteral("TDSTrw"), QStringLiteral("DSTrw"), Statement},
        {20, QStringLiteral("TDOperacje"), QStringLiteral("DOperacje"), Statement},
        {21, QStringLiteral("TDJPK"), QStringLiteral("DJPK"), Statement},
        {22, QStringLiteral("TDRejestry_Deklaracje"), QStringLiteral("DRejestry_Deklaracje"), Statement},
        {23, QStringLiteral("TDZapisyKsiegowe"), QStringLiteral("DZapisyKsiegowe"), Statement},
        {24, QStringLiteral("TDSprzedaz"), QStringLiteral("DSprzedaz"), Statement},
        {25, QStringLiteral("TDZamowienia"), QStringLiteral("DZamowienia"), Statement},
        {26, QStringLiteral("TDKasaBank"), QStringLiteral("DKasaBank"), Statement},
        {27, QStringLiteral("TDRozrachunki"), QStringLiteral("DRozrachunki"), Statement},
        {28, QStringLiteral("TDAutomatycznaDekretacja"), QStringLiteral("DAutomatycznaDekretacja"), Statement},
        {29, QStringLiteral("TDProdukcja"), QStringLiteral("DProdukcja"), Statement},
        {30, QStringLiteral("TDPlannerProd"), QStringLiteral("DPlannerProd"), Statement},
        {31, QStringLiteral("TDZleceniaProd"), QStringLiteral("DZleceniaProd"), Statement},
        {32, QStringLiteral("TDDokumenty"), QStringLiteral("DDokumenty"), Statement},
        {33, QStringLiteral("TDCenyRabaty"), QStringLiteral("DCenyRabaty"), Statement},
        {34, QStringLiteral("TDNotatnikZam"), QStringLiteral("DNotatnikZam"), Statement},
        {35, QStringLiteral("TDSorqLog"), QStringLiteral("DSorqLog"), Statement},
        {36, QStringLiteral("TDZlecKontrakt"), QStringLiteral("DZlecKontrakt"), Module},
        {37, QStringLiteral("TDGUI_ZlecKontrakt"), QStringLiteral("DGUI_ZlecKontrakt"), Module},
        {38, QStringLiteral("TDSlownikiWB"), QStringLiteral("DSlownikiWB"), Statement},
        {39, QStringLiteral("TDCRM2"), QStringLiteral("DCRM2"), Statement},
        {40, QStringLiteral("TFCRM2SubMain"), QStringLiteral("FSubCRM"), Statement},
        {41, QStringLiteral("TDDzienikZapisow"), QStringLiteral("DDzienikZapisow"), Statement},
        {42, QStringLiteral("TDAlokacja"), QStringLiteral("DAlokacja"), Statement},
        {43, QStringLiteral("TDGrupyHR"), QStringLiteral("DGrupyHR"), Statement},
        {44, QStringLiteral("TDDyspozytor"), QStringLiteral("DDyspozytor"), Statement},
        {45, QStringLiteral("TDeDeklaracje"), QStringLiteral("DeDeklaracje"), Statement},
        {46, QStringLiteral("TDGUI_Zelto_eDekl"), QStringLiteral("DGUI_Zelto_eDekl"), Statement},
        {47, QStringLiteral("TDMailContents"), QStringLiteral("DMailContents"), Statement},
        {48, QStringLiteral("TDOpngE"), QStringLiteral("DOpngE"), Statement},
        {49, QStringLiteral("TDZmngE"), QStringLiteral("DZmngE"), Statement},
    };
    return rows;
}

bool &SavedRepParamsEnabled()
{
    static bool enabled = true;
    return enabled;
}

QHash<QString, std::function<void()>> &TDAppQuorm::AfterCreation()
{
    // Hooks are keyed by class name, not by reference, and shared by all instances. A hook must be
    // in place before its row is created, as createRow looks it up only then.
    static QHash<QString, std::function<void()>> hooks;
    return hooks;
}

TDAppQuorm::TDAppQuorm(TComponent *Owner) : TDApp(Owner)
{
    setObjectName(QStringLiteral("DAppQuorm"));
    g_module = this;
    // These three functions are defaults that can be replaced after construction. A replacement
    // for StartSession has to call done, because the remaining rows and the callback of Init wait
    // for it.
    StartSession = [this](QObject *module, std::function<void()> done) {
        auto *sorvan = dynamic_cast<TDSorvan *>(module);
        if (!sorvan) {
            // Without the application module nobody is logged on.
            m_sessionFailed = true;
            done();
            return;
        }
        sorvan->Start(logOnWithMainModule, [this, done](bool started) {
            m_sessionFailed = !started;
            done();
        });
    };
    // Read in afterSession, once StartSession has settled m_sessionFailed.
    Terminating = [this] { return m_sessionFailed || TApplicationSupport_::Terminated(); };
    ReadSetting = [](const QString &key, bool def) {
        IRegKelt *store = RegKelt();
        return store ? store->ReadBool(key, def) : def;
    };
}

TDAppQuorm::~TDAppQuorm()
{
    // Only the current module clears the pointer, so destroying an older one does not unset a
    // newer one.
    if (g_module == this)
        g_module = nullptr;
}

TDAppQuorm *DAppQuorm() { return g_module; }

void TDAppQuorm::CreateModules()
{
    TDApp::CreateModules();
    // Set before the first creation and cleared by closeCreation, so the context spans the wait
    // for the logon too.
    Screen().Errors().SetErrorContext(CreateModulesContext, this);
    const TCreationRow &first = CreationRows().front();
    try {
        CreateModule(first.ClassName, first.Reference);
    } catch (...) {
        ReportCreateError(first.Statement());
    }
    // Tells Init not to call ModulesCreated when this method returns; afterSession does it, once
    // the logon is settled.
    DeferModulesCreated();
    StartSession(ApplicationModules().Reference(first.Reference), [this] { afterSession(); });
}

void TDAppQuorm::closeCreation()
{
    setStage(StageWindows);
    Screen().Errors().ClearErrorContext();
}

void TDAppQuorm::afterSession()
{
    if (OnStage)
        OnStage(QStringLiteral("logon"));
    {
        // The closing part runs however the rows end.
        const auto closing = qScopeGuard([this] { closeCreation(); });
        // On this early exit ModulesCreated runs first and the closing part after it, as the scope
        // is left. On the normal way the closing part runs at the end of the block, before rows 48
        // and 49.
        if (Terminating()) {
            ModulesCreated();
            return;
        }
        setStage(StageModules);
        createRows(2, LastGuardedRow);
    }
    createRows(LastGuardedRow + 1, CreationRows().size());
    // Read only now because the settings store is opened during the logon. When the start ends
    // early the flag keeps its earlier value.
    SavedRepParamsEnabled() = ReadSetting(SavedRepParamsKey, true);
    ModulesCreated();
}

void TDAppQuorm::createRows(int first, int last)
{
    for (const TCreationRow &row : CreationRows()) {
        if (row.Row < first || row.Row > last)
            continue;
        if (row.Row == PimAdrRow)
            continue;   // made inside row 14's guard
        createRow(row);
        // The preferences place has to exist before row 39 is made. It is also created when row 38
        // has failed, since createRow reports that error and returns.
        if (row.Row == SlownikiWBRow)
            createCrmPreferences();
    }
}

void TDAppQuorm::createRow(const TCreationRow &row)
{
    // A class without a hook yields an empty function, which is skipped. The hook is a copy, so it
    // may change the table while it runs.
    const auto after = [&row] {
        if (const auto hook = AfterCreation().value(row.ClassName))
            hook();
    };
    if (row.Way == TCreationWay::Module) {
        // The hook runs only when the module was made. CreateModule has already shown a creation
        // error, so the catch below reports errors of the hook alone, under the row's statement.
        if (CreateModule(row.ClassName, row.Reference)) {
            try {
                after();
            } catch (...) {
                ReportCreateError(row.Statement());
            }
        }
        return;
    }
    try {
        // Inside the guard, so an error raised here is reported under row 12 and its module is not
        // made.
        if (row.Row == KontrahentRow)
            Screen().Busy().CloseBusy();
        if (row.Row == KontaktyRow) {
            const TCreationRow &pimAdr = CreationRows().at(PimAdrRow - 1);
            // Row 13 has a guard of its own within row 14's: its failure is shown under its own
            // statement and row 14 is still tried.
            try {
                ApplicationModules().CreateForm(pimAdr.ClassName, pimAdr.Reference);
            } catch (...) {
                ReportCreateError(pimAdr.Statement());
            }
        }
        ApplicationModules().CreateForm(row.ClassName, row.Reference);
        // Creation and hook share one guard here, so an error from the hook gives the same message
        // as a failed creation, although the module stays registered.
        after();
    } catch (...) {
        ReportCreateError(row.Statement());
    }
}

void TDAppQuorm::createCrmPreferences()
{
    try {
        // Errors here go to the log without a message box, and the rows after 38 carry on.
        CreateCRM2Upodobania();
    } catch (const std::exception &e) {
        // Swallowed: the CRM keeps its defaults.
        qCInfo(lcAppQuorm) << "Miejsce upodobań CRM nie powstało:" << e.what();
    } catch (...) {
        qCInfo(lcAppQuorm) << "Miejsce upodobań CRM nie powstało";
    }
}
