#include "settlements/cash/D_KasaBank.h"

#include "settlements/cash/KasaBankController.h"
#include "settlements/cash/ShellKasaBank.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"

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
}

TDKasaBank::~TDKasaBank() = default;

bool TDKasaBank::CashMode() const { return ShellKasaBank->CashMode; }

void TDKasaBank::SetRegisterMode(bool Cash)
{
    if (m_controller)
        m_controller->SetCashMode(Cash);
    if (ShellKasaBank->CashMode == Cash && cdsKasaBank->Active())
        return;
    ShellKasaBank->CashMode = Cash;
    ShellKasaBank->NrKasy = 0;
    ShellKasaBank->NrRaportu.clear();
    if (cdsKasaBank->Active())
        ShellKasaBank->Refresh(false);
}

TDKasaBank *DKasaBank() { return ModuleReference<TDKasaBank>(QStringLiteral("DKasaBank")); }
