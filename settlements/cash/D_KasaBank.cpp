/*
 * Builds the dataset, shell and filters in a fixed order: the shell is set up on the dataset, and
 * the filters need the category names read through the controller. Later mode changes go through
 * SetRegisterMode, which moves the controller first, then the filters and last the shell, and
 * refreshes a dataset that is open.
 */
#include "settlements/cash/D_KasaBank.h"

#include "settlements/cash/KasaBankController.h"
#include "settlements/cash/KasaBankFilters.h"
#include "settlements/cash/ShellKasaBank.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "filters/FilterConteners.h"
#include "trade/documents/OPNGInfo.h"

TDKasaBank::TDKasaBank(TComponent *Owner) : TDataModule(Owner), cdsKasaBank(new TJSQLClientDataSet(this))
{
    setObjectName(QStringLiteral("DKasaBank"));
    cdsKasaBank->SetName(QStringLiteral("cdsKasaBank"));
    if (IConnectSupport *work = ConnectSupport()) {
        cdsKasaBank->SetSQLConnection(work->GetConnection());
        m_controller = std::make_unique<TINgPoCOMKasaBank>(work->GetConnection(), true);
    }
    ShellKasaBank = new TShellKasaBank(this);
    ShellKasaBank->Setup(cdsKasaBank, cdsKasaBank->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                         QStringLiteral("O"), QStringLiteral("GUID"));
    // The category filters read as the category columns are named.
    QStringList categories;
    if (m_controller) {
        // A failed read must not stop the module from being built; the filters then get an empty
        // list of names.
        try {
            for (const TCategoryColumn &c : m_controller->CategoryColumns(QDate::currentDate()))
                categories << c.Name;
        } catch (const std::exception &) {
        }
    }
    FC = CreateKasaBankFilters(this, cdsKasaBank, categories);
    // A ViewLastDni of zero or less falls back to 31, here and after each restore of the initial
    // properties.
    ResetKasaBankDateFilters(FC, OPNGInfo().ViewLastDni > 0 ? OPNGInfo().ViewLastDni : 31);
    FC->OnAfterRestoreInitialProps = [this](QObject *) {
        ResetKasaBankDateFilters(FC, OPNGInfo().ViewLastDni > 0 ? OPNGInfo().ViewLastDni : 31);
    };
    ShellKasaBank->SetFilters(FC);
    ShellKasaBank->Filters_OpenLastUsed();
}

TDKasaBank::~TDKasaBank() = default;

bool TDKasaBank::CashMode() const { return ShellKasaBank->CashMode; }

void TDKasaBank::SetRegisterMode(bool Cash)
{
    if (m_controller)
        m_controller->SetCashMode(Cash);
    // Already in this mode and open: the chosen desk and report number stay as they are.
    if (ShellKasaBank->CashMode == Cash && cdsKasaBank->Active())
        return;
    if (ShellKasaBank->CashMode != Cash) {
        // Saved before the switch, while the filters still hold the settings of the mode being
        // left.
        ShellKasaBank->Filters_SaveCurrent();
        SetKasaBankFiltersMode(FC, Cash);
        FC->RestoreInitialProps();
        SetKasaBankFiltersMode(FC, Cash);
        ShellKasaBank->Filters_OpenLastUsed();
    }
    ShellKasaBank->CashMode = Cash;
    ShellKasaBank->NrKasy = 0;
    ShellKasaBank->NrRaportu.clear();
    if (cdsKasaBank->Active())
        ShellKasaBank->Refresh(false);
}

TDKasaBank *DKasaBank() { return ModuleReference<TDKasaBank>(QStringLiteral("DKasaBank")); }
