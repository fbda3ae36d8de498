/*
 * Gives the sales code forgiving access to dataset fields by name, plus a few tools for its SQL
 * statements. Field access goes through saleField, so a missing dataset or field yields a default
 * or does nothing. Writing has an order: saleEdit opens the row, salePut or saleCopy set values,
 * salePost closes it. Statements run on the connection from saleWork, which throws when there is
 * none.
 */
#pragma once
// Field and statement helpers of the sales controller and its save, and the
// save's snapshot (one header, so the controller's file and the save's file
// share them).

#include "trade/sales/INgPoCOMSprzed.h"

#include "connection/ConnectSupport.h"
#include "core/Currency.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlErrors.h"
#include "services/ScreenApplication.h"
#include "user/IUser60.h"

#include <QDate>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSalesSave)

// The header and positions as the user left them, put back after a failed save.
struct TINgPoCOMSprzed::TSnapshot {
    // Neither pointer is owned. One stays null when its dataset was not open at the snapshot, and
    // restoreDataSets then skips it.
    TClientDataSet *Header = nullptr;
    TClientDataSet *Positions = nullptr;
    TClientDataContent HeaderContent, PositionsContent;
};

namespace sales_rows {

using namespace Qt::StringLiterals;

inline IConnectSupport &saleWork()
{
    IConnectSupport *w = ConnectSupport();
    if (!w)
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return *w;
}

inline TField *saleField(TDataSet *ds, const QString &name) { return ds ? ds->FindField(name) : nullptr; }

// An unset flag therefore reads like 0, which tests such as fvrudowz == 0 rely on.
inline int saleInt(TDataSet *ds, const QString &name, int def = 0)
{
    TField *f = saleField(ds, name);
    return f && !f->IsNull() ? f->AsInteger() : def;
}

inline QString saleText(TDataSet *ds, const QString &name)
{
    TField *f = saleField(ds, name);
    return f ? f->AsString() : QString();
}

inline Currency saleMoney(TDataSet *ds, const QString &name)
{
    TField *f = saleField(ds, name);
    return f && !f->IsNull() ? Currency::FromDouble(f->AsFloat()) : Currency();
}

// 0 stands for no date.
inline int saleYear(TDataSet *ds, const QString &name)
{
    TField *f = saleField(ds, name);
    if (!f || f->IsNull())
        return 0;
    return DateTimeToQDate(f->AsDateTime()).year();
}

// Needs a dataset, unlike its neighbours. A row already being edited or inserted is left as it is.
inline void saleEdit(TDataSet *ds)
{
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
}

inline void salePost(TDataSet *ds)
{
    if (ds && (ds->State() == dsEdit || ds->State() == dsInsert))
        ds->Post();
}

inline void salePut(TDataSet *ds, const QString &name, const Variant &v)
{
    if (TField *f = saleField(ds, name))
        f->SetValue(v);
}

// A null in the source is not filtered out, so it can replace the target's value.
inline void saleCopy(TDataSet *from, const QString &fromName, TDataSet *to, const QString &toName)
{
    TField *s = saleField(from, fromName);
    TField *t = saleField(to, toName);
    if (s && t)
        t->SetValue(s->AsVariant());
}

// Without a user the level is 0, which checkClosingDate treats as lacking the right.
inline int saleLevel(const QString &key)
{
    const IUser *user = CurrentUser();
    return user ? user->GetLevel(key) : 0;
}

inline QString saleDate(TDateTime d) { return DateTimeToQDate(d).toString(u"yyyy-MM-dd"_s); }

// Statements with ? placeholders take values in the order added, which is why registerNumber adds
// RodzajDowodu twice, as o and o2.
inline void saleAddText(TParams &p, const QString &name, const QString &v) { p.CreateParam(ftString, name).SetValue(v); }
inline void saleAddInt(TParams &p, const QString &name, int v) { p.CreateParam(ftInteger, name).SetValue(v); }

// The count of a duplicate check; -1 when it cannot be read (the check then passes).
inline int saleCount(const QString &sql, const TParams &p)
{
    try {
        int n = 0;
        // The statement must name its count column "ile".
        return saleWork().GetInteger(sql, u"ile"_s, n, &p) ? n : -1;
    } catch (const std::exception &e) {
        qCWarning(lcSalesSave) << "a duplicate check could not be read:" << e.what();
        return -1;
    }
}

inline bool saleDuplicateKey(const std::exception &e)
{
    if (auto *sql = dynamic_cast<const ESQLError *>(&e))
        return sql->ErrorCode() == 1062;
    return false;
}

}   // namespace sales_rows
