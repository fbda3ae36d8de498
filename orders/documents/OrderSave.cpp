// The save of an order (TINgPoCOMZamowienia) from its start to its end: the
// order kind's description, its ordered steps and the steps themselves, and
// the two moments the controller's framework runs them (CanApplyChanges: the
// checks; ApplyRecord: the preparation, the writes in one transaction, the
// commit and what follows it).

#include "orders/documents/OrderSave.h"
#include "orders/documents/OrderFields_p.h"

#include "orders/documents/ShlEZmPo.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/TransactionGuard.h"
#include "services/ScreenApplication.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;
using namespace order_fields;

namespace {

Q_LOGGING_CATEGORY(lcOrderSave, "tarnik.orders.save")




IConnectSupport &saveWork()
{
    IConnectSupport *w = ConnectSupport();
    if (!w)
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return *w;
}

// The server's figures, VAT table and stock booking of the stored order.
void serverCalls(const QString &guid)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(guid);
    saveWork().ExecuteWithParams(u"CALL zelto_ng_tools('ZMNG.after.apply', ?, '', '', '', '', '')"_s, &p);
    saveWork().ExecuteWithParams(u"CALL erp_vat_tools('Update.zam', ?, '', '', '', '')"_s, &p);
}

// The datasets with their unsaved changes, put back after a rolled-back save
// (the writes merged what they sent), so the next save sends them again.
struct TDataSetsSnapshot {
    struct One {
        TClientDataSet *DataSet = nullptr;
        TClientDataContent Content;
    };
    One Header, Positions;
    static One take(TDataSet *ds)
    {
        One o;
        if (auto *c = dynamic_cast<TClientDataSet *>(ds); c && c->Active()) {
            o.DataSet = c;
            o.Content = c->GetContent(true);
        }
        return o;
    }
    void restore()
    {
        for (One *o : {&Positions, &Header})
            if (o->DataSet)
                try {
                    if (o->DataSet->State() == dsEdit || o->DataSet->State() == dsInsert)
                        o->DataSet->Cancel();
                    o->DataSet->SetContent(o->Content);
                } catch (const std::exception &e) {
                    qCWarning(lcOrderSave) << "the order's datasets could not be put back:" << e.what();
                }
    }
};

}   // namespace

// ---------------------------------------------------------------- the kind

const TDocumentKind<TINgPoCOMZamowienia::TSave> &TINgPoCOMZamowienia::OrderKind()
{
    using P = TSavePhase;
    static const TDocumentKind<TSave> kind{
        TDocumentKindDescription{
            .Name = u"Zamówienie"_s,
            .Groups = {kgZM},
            .Kinds = {},
            .HeaderTable = u"zmng"_s,
            .PositionsTable = u"zmpo"_s,
            .KeyField = u"GUID"_s,
            .NumberField = u"nrzamw"_s,
            .RightsKey = {},   // the kind's own (zmng|rodzaj|..)
        },
        TSaveSteps<TSave>()
            .Add(u"zamówienie"_s, P::Checks, TSave::orderRead)
            .Add(u"termin realizacji"_s, P::Checks, TSave::dueDate)
            .Add(u"data graniczna"_s, P::Preparation, TSave::closingDate)
            .Add(u"sumy"_s, P::Preparation, TSave::totals)
            .Add(u"nagłówek"_s, P::Writes, TSave::header)
            .Add(u"pozycje"_s, P::Writes, TSave::positions)
            // The figures and the stock booking before the number: the
            // series is held from its number to the commit, so nothing
            // that waits for other stations' stock rows runs after it.
            .Add(u"po zapisie na serwerze"_s, P::Writes, TSave::serverAfterApply)
            .Add(u"numer"_s, P::Writes, TSave::number)
            .Add(u"zamówienie odczytane"_s, P::AfterCommit, TSave::orderReadAgain),
    };
    return kind;
}

const TSaveSteps<TINgPoCOMZamowienia::TSave> &TINgPoCOMZamowienia::SaveSteps() const
{
    return m_steps ? *m_steps : OrderKind().Steps;
}

// ---------------------------------------------------------------- checks

TStepResult TINgPoCOMZamowienia::TSave::orderRead(TSave &s)
{
    s.Header = s.C.GetDataSet();
    post(s.Header);
    post(s.C.GetPoDataSet());
    s.Kind = s.C.GetRodzajNg();
    return SaveGoesOn;
}

TStepResult TINgPoCOMZamowienia::TSave::dueDate(TSave &s)
{
    TField *due = fieldOf(s.Header, u"terminrealizacji"_s);
    if (due && due->IsNull())
        s.Errors << NoDueDateText;
    if (!s.Errors.isEmpty()) {
        ScreenMessage(ErrorsTitle + u"\r"_s + s.Errors.join(u"\r"_s) + u"\r"_s);
        s.Refused = true;
    }
    return SaveGoesOn;
}

// ---------------------------------------------------------------- preparation

TStepResult TINgPoCOMZamowienia::TSave::closingDate(TSave &s)
{
    if (s.C.SkipApply() || !s.C.BeforeApplyCheck())
        return -1;
    s.Header = s.C.GetDataSet();
    s.Kind = s.C.GetRodzajNg();
    return SaveGoesOn;
}

// The totals the window shows, as the server will count them again.
TStepResult TINgPoCOMZamowienia::TSave::totals(TSave &s)
{
    s.C.CalcNgTotals();
    s.Guid = s.C.GetNgGUID();
    return SaveGoesOn;
}

// ---------------------------------------------------------------- writes (one transaction)

// The header first: the server takes an order's positions only under a
// header that stands.
TStepResult TINgPoCOMZamowienia::TSave::header(TSave &s)
{
    if (const int r = s.C.WriteHeaderRecord(s.MaxErrors); r != 0) {
        s.C.FailureText = u"Nagłówek zamówienia nie został zapisany."_s;
        return r;
    }
    return SaveGoesOn;
}

TStepResult TINgPoCOMZamowienia::TSave::positions(TSave &s)
{
    TShlEZmPo *po = s.C.OrderPositions();
    if (po && po->GetDataSet() && po->GetDataSet()->Active())
        if (const int r = po->ApplyRecord(-1); r != 0) {
            s.C.FailureText = u"Pozycje zamówienia nie zostały zapisane."_s;
            return r;
        }
    return SaveGoesOn;
}

TStepResult TINgPoCOMZamowienia::TSave::number(TSave &s)
{
    if (!textOf(s.Header, u"nrzamw"_s).trimmed().isEmpty())
        return SaveGoesOn;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(s.Guid);
    p.CreateParam(ftString, u"s"_s).SetValue(s.C.NumberSourceGuid);
    p.CreateParam(ftString, u"p"_s).SetValue(s.C.NumberPrefix);
    auto r = saveWork().OpenQueryOwned(u"CALL zmng_number_draw(:g, :s, :p)"_s, &p);
    if (!r || r->Eof())
        throw EDatabaseError(u"Serwer nie wydał numeru zamówienia"_s);
    s.Number = r->FieldByName(u"Numer"_s)->AsString();
    return SaveGoesOn;
}

TStepResult TINgPoCOMZamowienia::TSave::serverAfterApply(TSave &s)
{
    serverCalls(s.Guid);
    return SaveGoesOn;
}

// ---------------------------------------------------------------- after the commit

// The header as the server stored it: its number, author and the figures
// the server counted, without a change left to apply.
TStepResult TINgPoCOMZamowienia::TSave::orderReadAgain(TSave &s)
{
    TDataSet *h = s.Header;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(s.Guid);
    auto r = saveWork().OpenQueryOwned(u"SELECT * FROM zmng WHERE GUID = :g ORDER BY idn LIMIT 1"_s, &p);
    if (!r || r->Eof() || !h)
        return SaveGoesOn;
    if (h->State() != dsEdit)
        h->Edit();
    for (const QString &name : {u"idn"_s, u"nrzamw"_s, u"idnuser"_s, u"CreatorGUID"_s, u"ilepoz"_s, u"ilepozzreal"_s,
                                u"netto"_s, u"nettoWal"_s, u"brutto"_s, u"bruttowal"_s, u"waga"_s, u"wersja"_s})
        if (TField *t = fieldOf(h, name); t && r->FindField(name))
            t->SetValue(r->FieldByName(name)->Value());
    h->Post();
    if (auto *cds = dynamic_cast<TClientDataSet *>(h))
        cds->MergeChangeLog();
    return SaveGoesOn;
}

// ---------------------------------------------------------------- the framework's moments

bool TINgPoCOMZamowienia::CanApplyChanges()
{
    FailureText.clear();
    if (!TINgPoCOM::CanApplyChanges() || !GetDataSet())
        return false;
    TSave save(*this);
    return !SaveSteps().Run(TSavePhase::Checks, save) && !save.Refused;
}

int TINgPoCOMZamowienia::ApplyRecord(int maxErrors)
{
    const TSaveSteps<TSave> &steps = SaveSteps();
    TSave save(*this, maxErrors);
    if (const TStepResult r = steps.Run(TSavePhase::Preparation, save)) {
        LastApplyResult = *r;
        return *r;
    }
    TSQLConnection *connection = saveWork().GetConnection();
    if (!connection)
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    int result = 0;
    TDataSetsSnapshot snapshot{TDataSetsSnapshot::take(GetDataSet()), TDataSetsSnapshot::take(GetPoDataSet())};
    try {
        TTransactionGuard transaction(*connection);
        for (TSavePhase phase : {TSavePhase::Writes, TSavePhase::LastWrites})
            if (const TStepResult r = steps.Run(phase, save)) {
                result = *r;
                break;
            }
        if (result == 0)
            transaction.Commit();
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what());
        FailureText = text.isEmpty() ? u"Połączenie z serwerem bazy danych zostało przerwane."_s : text;
        result = -1;
    }
    if (result != 0) {
        snapshot.restore();
        // Rolled back whole. The stored order (when there is one) keeps the
        // server's figures and booking: the two calls run after the failure
        // too, each committing on its own.
        try {
            serverCalls(save.Guid);
        } catch (const std::exception &e) {
            qCWarning(lcOrderSave) << "after a failed save:" << e.what();
        }
        ScreenError(u"Zamówienie nie zostało zapisane.\r"_s +
                    (FailureText.isEmpty() ? u"Zapis został przerwany."_s : FailureText));
        LastApplyResult = result;
        return result;
    }
    AfterApplyRecord();
    steps.Run(TSavePhase::AfterCommit, save);
    LastApplyResult = 0;
    return 0;
}
