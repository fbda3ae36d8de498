/*
 * Keeps the operation kinds and types in memory once they are read, while the message counters
 * come from the server on request. The kinds are synchronised before their list is opened, so the
 * list includes rows just added. Counters stay open after a read, so several names can be answered
 * from one server call until CloseCounters is called. The product-fee switch stands apart from the
 * object, as one flag for the whole program.
 */
#include "trade/registers/TradeModule.h"

#include "trade/documents/OPNGInfo.h"
#include "trade/documents/OperKindsSync.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "settings/RegKelt.h"

using namespace Qt::StringLiterals;

const QString TM_Zelto::KindsSQL =
    u"SELECT CAST('NEW' AS CHAR(50)) AS Img_Id, OP.* ,CAST(CONCAT(OP.nazwa, ' | ', OP.opis) AS CHAR(73)) As nazwaopis  "
    u"FROM operdoc OP order by OP.grupa, OP.rodzaj  "_s;
const QString TM_Zelto::OperationTypesSQL =
    u"select *, CAST(CONCAT(nazwa, ' | ', opis) AS CHAR(73)) As nazwaopis  from operdoc_typy  WHERE disabled = 0 "_s;
const QString TM_Zelto::CountersSQL = u"CALL _ng_e_msg_counters()"_s;

namespace {

// The dataset is returned closed; the constructor opens the kinds and types itself and leaves the
// counters for GetCounter.
std::unique_ptr<TJSQLClientDataSet> tradeModuleList(IConnectSupport *Work, const QString &Name, const QString &SQL)
{
    auto ds = std::make_unique<TJSQLClientDataSet>();
    ds->setObjectName(Name);
    ds->SetSQLConnection(Work->GetConnection());
    ds->SetCommandText(SQL);
    return ds;
}

// Returned by reference so that the loader can assign to the same flag that the public reader
// returns.
bool &productFeeSwitch()
{
    static bool on = false;
    return on;
}

}   // namespace

TM_Zelto::TM_Zelto(IConnectSupport *Work)
{
    m_counters = tradeModuleList(Work, u"cdsCounters"_s, CountersSQL);
    m_added = SyncOperKinds(Work, skfTradeModule);
    m_kinds = tradeModuleList(Work, u"cdsRodzaje"_s, KindsSQL);
    m_kinds->Open();
    m_types = tradeModuleList(Work, u"cdsTypy"_s, OperationTypesSQL);
    m_types->Open();
}

TM_Zelto::~TM_Zelto() = default;

Variant TM_Zelto::GetKindsData() { return m_kinds->Data(); }

Variant TM_Zelto::GetOperationTypesData() { return m_types->Data(); }

QString TM_Zelto::typeField(int Kind, int Type, const QString &Field)
{
    if (!m_types->Active())
        return QString();
    TField *kind = m_types->FieldByName(u"Rodzaj"_s);
    TField *type = m_types->FieldByName(u"Typ"_s);
    // The first row matching both numbers wins. The scan moves the list's own cursor and leaves it
    // on that row, or at the end when nothing matches, so no caller may count on the position.
    for (m_types->First(); !m_types->Eof(); m_types->Next())
        if (kind->AsInteger() == Kind && type->AsInteger() == Type)
            return m_types->FieldByName(Field)->AsString();
    return QString();
}

QString TM_Zelto::GetOperationTypeName(int Kind, int Type) { return typeField(Kind, Type, u"Nazwa"_s); }

QString TM_Zelto::GetOperationTypeDescription(int Kind, int Type) { return typeField(Kind, Type, u"Opis"_s); }

void TM_Zelto::CloseCounters() { m_counters->Close(); }

int TM_Zelto::GetCounter(const QString &Name)
{
    // Any other name answers 0 before the dataset is touched, so it costs no server call.
    if (Name != u"CC"_s && Name != u"CC_OP"_s && Name != u"CC_ZM"_s)
        return 0;
    try {
        if (!m_counters->Active())
            m_counters->Open();
    } catch (const std::exception &) {
        // The poll goes on with nothing to read; the next one tries again.
        return 0;
    }
    if (m_counters->IsEmpty())
        return 0;
    TField *f = m_counters->FindField(Name);
    return f ? f->AsInteger() : 0;
}

bool ProductFeeSwitch() { return productFeeSwitch(); }

void LoadProductFeeSwitch()
{
    IRegKelt *store = RegKelt();
    // Each load overwrites the flag, so a load without a settings store turns the switch off even
    // if it was on.
    productFeeSwitch() =
        store && store->ReadBoolForYear(0, u"naliczanie_oplaty_produktowej"_s, false, TOPNGInfo::SettingsPath);
}
