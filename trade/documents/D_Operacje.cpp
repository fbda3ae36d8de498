#include "trade/documents/D_Operacje.h"

#include "trade/documents/OperKinds.h"
#include "trade/documents/ShellOperacje.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "filters/FilterConteners.h"

using namespace Qt::StringLiterals;

TDOperacje::TDOperacje(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(u"DOperacje"_s);
    cdsOpNgAll = new TJSQLClientDataSet(this);
    cdsOpNgAll->setObjectName(u"cdsOpNgAll"_s);
    ShellOperacje = new TShellOperacje(this);
    ShellOperacje->SetDataSet(cdsOpNgAll);
    FC = TShellOperacje::CreateFilters(this, cdsOpNgAll);
    ShellOperacje->SetFilters(FC);
}

void TDOperacje::OpenRegister()
{
    if (cdsOpNgAll->Active())
        return;
    if (IConnectSupport *work = ConnectSupport())
        cdsOpNgAll->SetSQLConnection(work->GetConnection());
    ShellOperacje->SetViewMode(m_view, false);
    ShellOperacje->OpenIfClosed(false);
}

void TDOperacje::SetView(int View)
{
    m_view = TShellOperacje::ClampView(View);
    ShellOperacje->SetViewMode(m_view, cdsOpNgAll->Active());
}

int TDOperacje::GetStatusIcon(int Status)
{
    if (Status & 4)
        return 3;
    if ((Status & 3) == 3)
        return 2;
    if (Status & (1 | 8))
        return 1;
    if (Status & 16)
        return 5;
    return 0;
}

int TDOperacje::KindIcon(int Rodzaj, int FvRuDoWz, int Niefakturowana)
{
    if (Niefakturowana >= 1)
        return kiNotInvoiced;
    if (FvRuDoWz >= 1)
        return kiFvRuDoWz;
    if (IsKorektaRodzaj(Rodzaj))
        return Rodzaj == 64 ? kiDeliveryDifference : kiCorrection;
    return kiNormal;
}

TDOperacje *DOperacje() { return ModuleReference<TDOperacje>(QStringLiteral("DOperacje")); }
