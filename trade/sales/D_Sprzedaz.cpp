#include "trade/sales/D_Sprzedaz.h"

#include "trade/documents/DocumentDataSets.h"
#include "trade/documents/DocumentSettings.h"
#include "trade/documents/SubOperKontrahOP.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/ShlEOpPo.h"

#include "parties/kontrah/KontrahInfo.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "services/AppServices.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "services/ScreenApplication.h"

TDSprzedaz::TDSprzedaz(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DSprzedaz"));
    // Made with the trade module at the start: the splash tells the step.
    if (ISplashScreen *splash = SplashScreen().get())
        splash->Step(SplashText);
    makeDictionaries();
    // Zero prices of purchases and sales are accepted where the settings say so.
    TINgPoCOMSprzed::AcceptZeroPricesPurchase() =
        DocSettingBool(QStringLiteral("Akceptuj ceny zerowe dok.zakupu"), TINgPoCOMSprzed::AcceptZeroPricesPurchase(),
                       QStringLiteral("OPNGINFOPATH\\Ceny_i_Rabaty"));
    TINgPoCOMSprzed::AcceptZeroPricesSales() =
        DocSettingBool(QStringLiteral("Akceptuj ceny zerowe dok.sprzed"), TINgPoCOMSprzed::AcceptZeroPricesSales(),
                       QStringLiteral("OPNGINFOPATH\\Ceny_i_Rabaty"));
    ReadLastIssueDate();
}

std::function<int(TNgTransact &, TGroupSet)> &TDSprzedaz::KindDialog()
{
    static std::function<int(TNgTransact &, TGroupSet)> dialog;
    return dialog;
}

TDSprzedaz::~TDSprzedaz()
{
    // The shells go before the datasets they are bound to.
    m_pozycje.reset();
    m_controller.reset();
}

TINgPoCOMSprzed *TDSprzedaz::Controller()
{
    if (m_controller)
        return m_controller.get();
    TSQLConnection *c = ConnectSupport() ? ConnectSupport()->GetConnection() : nullptr;
    m_header = std::make_unique<TJSQLClientDataSet>();
    m_positions = std::make_unique<TJSQLClientDataSet>();
    m_controller = std::make_unique<TINgPoCOMSprzed>();
    m_pozycje = std::make_unique<TShlEOpPo>();
    BindDocumentDataSets(c, *m_header, *m_positions, *m_controller, *m_pozycje);
    // The header's counterparty, however it is written (the window's list,
    // a new document's parameters), goes through the controller, which
    // copies the counterparty's card into the header: its payer among them.
    TDataSetNotifyEvent previous = m_header->AfterOpen;
    m_header->AfterOpen = [this, previous](TDataSet *header) {
        if (previous)
            previous(header);
        if (TField *kontr = header->FindField(QStringLiteral("kontrGUID")))
            kontr->OnChange = [this, header](TField *field) { KontrGUIDChanged(field, header); };
        bindHeaderFields(header);
    };
    bindDocumentEvents();
    return m_controller.get();
}

namespace {

// The GUID of the counterparty's location when it has exactly one, else empty.
QString soleLocationOf(const QString &Kontr)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return {};
    TParams p;
    p.CreateParam(ftString, QStringLiteral("g")).SetValue(Kontr);
    const std::unique_ptr<TClientDataSet> rows =
        work->OpenQueryOwned(QStringLiteral("SELECT GUID FROM erp_area_nodes WHERE KontrGUID = :g LIMIT 2"), &p);
    return rows && rows->RecordCount() == 1 ? rows->FieldByName(QStringLiteral("GUID"))->AsString() : QString();
}

}   // namespace

void TDSprzedaz::KontrGUIDChanged(TField *Field, TDataSet *Header)
{
    if (!m_controller)
        return;
    const QString kontr = Field->AsString();
    // A deleted counterparty is said; the change stays.
    if (!kontr.isEmpty()) {
        if (IConnectSupport *work = ConnectSupport()) {
            TParams p;
            p.CreateParam(ftString, QStringLiteral("g")).SetValue(kontr);
            int deleted = 0;
            work->GetInteger(QStringLiteral("SELECT count(*) as ile FROM kontrah WHERE deleted<>0 AND guid = :g"),
                             QStringLiteral("ile"), deleted, &p);
            if (deleted > 0)
                ScreenMessage(DeletedKontrahentText);
        }
        if (DocSettingBool(QStringLiteral("Informuj_o_materialach_propagandowych"), false))
            ShowKontrahPromotionalNotice(kontr);
    }
    // A change written while the controller takes a counterparty (its own
    // clearing of a blocked one) is the outer change's to finish.
    const bool nested = KontrGUIDChangeRunning();
    const bool taken = m_controller->KontrGUIDChange(Field, Header, true);
    const bool interactive = !m_controller->Quiet && !m_controller->Background;
    // A counterparty the controller refused (blocked sales, limits) takes
    // back the header's pending edit: the document keeps the one it had.
    if (!nested && interactive && !taken && !kontr.isEmpty()) {
        if (Header->State() == dsEdit)
            Header->Cancel();
        return;
    }
    // The positions priced for the counterparty taken, unless the header
    // is new (it has no positions yet).
    if (!nested && taken && Header->State() != dsInsert)
        m_controller->RecalcPozycjePrices();
    const bool editing = Header->State() == dsEdit || Header->State() == dsInsert;
    // The document's sales area: the counterparty's one location, when it
    // has exactly one.
    if (!nested && interactive && taken && !kontr.isEmpty() && editing)
        if (TField *area = Header->FindField(QStringLiteral("areaGUID")))
            area->SetAsString(soleLocationOf(kontr));
    // A card that names no payer pays for itself.
    TField *payer = Header->FindField(QStringLiteral("platnikGUID"));
    if (payer && payer->AsString().isEmpty() && !kontr.isEmpty() && editing)
        payer->SetAsString(kontr);
    // The bank account chosen was the previous counterparty's.
    if (TField *account = Header->FindField(QStringLiteral("IdnRachunku")); account && editing)
        account->SetAsInteger(0);
}

TShlEOpPo *TDSprzedaz::PozycjeShell()
{
    Controller();
    return m_pozycje.get();
}

void TDSprzedaz::ResetController()
{
    if (m_controller)
        m_controller->ResetInitialState();
    // The document is closed: an edit copy of its positions is not kept.
    if (m_pozycje)
        m_pozycje->ReleaseEditCopy();
}

TDSprzedaz *DSprzedaz() { return ModuleReference<TDSprzedaz>(QStringLiteral("DSprzedaz")); }
