#pragma once
// What the units of the price roads share: the connection service, optional
// fields of the caller's datasets and the operation kinds the rules name.

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

namespace PriceRoads {

inline IConnectSupport &Work()
{
    IConnectSupport *cs = ConnectSupport();
    if (!cs)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *cs;
}

// The dataset's field of that name, or nullptr (also without a dataset).
inline TField *OptionalField(const TDataSet *ds, const char *name)
{
    return ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
}

// An optional field's value: a missing field or Null reads as the default.
inline int OptionalInt(const TDataSet *ds, const char *name, int def = 0)
{
    const TField *f = OptionalField(ds, name);
    return f && !f->IsNull() ? f->AsInteger() : def;
}
inline QString OptionalText(const TDataSet *ds, const char *name)
{
    const TField *f = OptionalField(ds, name);
    return f ? f->AsString() : QString();
}
inline Currency OptionalCurrency(const TDataSet *ds, const char *name)
{
    const TField *f = OptionalField(ds, name);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// Kinds named by the rules.
enum TPriceKind : int {
    kindGoodsReceipt = 12,
    kindInternalIssue = 11,
    kindInternalReceipt = 13,
    kindInternalIssueReversal = 14,
    kindInternalReceiptReversal = 15,
    kindCustomerOrder = 27,
    kindStockTaking = 39,
    kindExportOrder = 52,
    kindStockTakingSurplus = 67,
    kindStockTakingShortage = 68,
    kindGoodsReturn = 70,
    kindProductionOrder = 73,
    kindOffer = 87,
};

// The busy window over a walk through the positions: shown while it
// lives, one step a position.
class TPriceWalkProgress {
public:
    explicit TPriceWalkProgress(int count) : m_count(count), m_screen(Screen())
    {
        m_screen.Busy().ShowBusyProgress(BusyAnimationNone, QStringLiteral("Przeliczanie cen pozycji"));
        m_screen.Busy().SetBusyRange(0, count, 1);
    }
    ~TPriceWalkProgress() { m_screen.Busy().CloseBusy(); }
    TPriceWalkProgress(const TPriceWalkProgress &) = delete;
    TPriceWalkProgress &operator=(const TPriceWalkProgress &) = delete;
    void Step() { m_screen.Busy().BusyStep(1, QStringLiteral("Pozycja %1 z %2").arg(++m_done).arg(m_count)); }

private:
    int m_count;
    int m_done = 0;
    TScreenApplication &m_screen;
};

}   // namespace PriceRoads
