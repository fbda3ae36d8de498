/*
 * Takes an order's edit copy from its start to the stored order through calls on the
 * EditCopyWork() connection. StartNewOrder makes and fills a new copy; Apply runs the server's
 * check, the apply and then the realisation calls, each step only after the one before it
 * succeeded. ApplyRefusal is not called by Apply, so a caller has to ask it first. Nothing is kept
 * here between calls: the order's GUID ties them to the copy on the server.
 */
#include "orders/editors/ZamowieniaESave.h"

#include "orders/documents/OrderEditingRules.h"
#include "orders/editors/C_ZmngE.h"

#include "trade/documents/DocumentSettings.h"
#include "trade/editors/EditCopyCall.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace {
Q_LOGGING_CATEGORY(lcOrderSave, "tarnik.orders.editors")

bool setting(const QString &Key, const QString &Path)
{
    // Without a registry every setting read here counts as off, so the optional checks of
    // ApplyRefusal are skipped.
    IRegKelt *reg = RegKelt();
    return reg && reg->ReadBool(Key, false, Path);
}
}   // namespace

namespace ZamowieniaE {

QString BlokadaText(const QString &KontrSymbol)
{
    return u"Kontrahent: %1\rMa zablokowaną sprzedaż w systemie!\rW celu umożliwienia sprzedaży należy zdjąć blokadę "
           "w karcie tego kontrahenta."_s.arg(KontrSymbol);
}

// The checks run in a fixed order and the first hit is returned, so one call gives at most one
// text. An inactive or empty header has nothing to judge and is not refused.
QString ApplyRefusal(TDataSet *Header, bool &KursReset)
{
    KursReset = false;
    if (!Header || !Header->Active() || Header->IsEmpty())
        return {};
    TField *kurs = Header->FindField(u"kurs"_s);
    if (kurs && kurs->AsFloat() == 0) {
        // The row may already be in edit or insert from the user's typing; Edit() is called only
        // otherwise. The new rate is left unposted in the row. A second call then finds 1 and goes
        // on to the next checks, although the first one was refused.
        if (Header->State() != dsEdit && Header->State() != dsInsert)
            Header->Edit();
        kurs->SetAsFloat(1);
        KursReset = true;
        return KursZeroText;
    }
    TField *platn = Header->FindField(u"sposobplatn"_s);
    if (platn && platn->AsInteger() == 0 && setting(u"alert_pusty_sposob_platnosci"_s, u"E_Sprzedaz"_s))
        return PustaPlatnoscText;
    if (setting(u"Blokuj_kontrahenta_przy_zam_i_zlecprod"_s, QString())) {
        TField *kontr = Header->FindField(u"kontrGUID"_s);
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(kontr ? kontr->AsString() : QString());
        auto rows = EditCopyWork().OpenQueryOwned(u"select Blokujsprzedaz from kontrah where guid = :g"_s, &p);
        // Only a found row with the value 1 refuses; a header whose counterparty matches no row
        // passes.
        if (rows && !rows->IsEmpty() && rows->FieldByName(u"Blokujsprzedaz"_s)->AsInteger() == 1) {
            TField *symbol = Header->FindField(u"kontrsymbol"_s);
            return BlokadaText(symbol ? symbol->AsString() : QString());
        }
    }
    return {};
}

// Kind 87 gives "oferta" with an empty third argument, while kind 1, for example, gives "zmng"
// with "1". The job order call follows in both cases.
QList<std::pair<QString, QString>> RealisationCalls(int Rodzaj)
{
    QList<std::pair<QString, QString>> calls;
    if (Rodzaj == OfferKind)
        calls.append({u"oferta"_s, QString()});
    else
        calls.append({u"zmng"_s, u"1"_s});
    calls.append({u"Update.zm.for.zmng.zlecenie.GUID"_s, QString()});
    return calls;
}

// The markers are positional, so the parameters must be created in the order action, GUID, third
// argument. An error in the first call leaves the loop, and the second is not sent.
bool UpdateRealisation(const QString &Guid, int Rodzaj)
{
    try {
        for (const auto &[action, third] : RealisationCalls(Rodzaj)) {
            TParams p;
            p.CreateParam(ftString, u"a"_s).SetValue(action);
            p.CreateParam(ftString, u"g"_s).SetValue(Guid);
            p.CreateParam(ftString, u"t"_s).SetValue(third);
            EditCopyWork().ExecuteWithParams(u"CALL _zmng_Update_zrealizowane(?, ?, ?, '')"_s, &p);
        }
        return true;
    } catch (const Exception &e) {
        qCWarning(lcOrderSave) << "_zmng_Update_zrealizowane" << e.Message();
        ScreenError(e.Message());
        return false;
    }
}

int IsNeedApply(const QString &Guid)
{
    try {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(Guid);
        auto rows = EditCopyWork().OpenQueryOwned(u"CALL _ng_E_Tools('IS_need_Apply', :g, 'ZM', '')"_s, &p);
        // An answer without rows counts as 0, nothing to save. Only an exception gives -1, and it
        // is logged without a message on the screen, unlike in the other functions here.
        return rows && !rows->IsEmpty() ? rows->FieldByName(u"IS_need_Apply"_s)->AsInteger() : 0;
    } catch (const Exception &e) {
        qCWarning(lcOrderSave) << "IS_need_Apply" << e.Message();
        return -1;
    }
}

// The realisation comes last because it counts for the stored order. A false from it therefore
// arrives after the server has already accepted the apply.
bool Apply(const QString &Guid, int Rodzaj)
{
    if (!TShellZmngE::CheckBeforeApply(Guid))
        return false;
    if (!TShellZmngE::Let(u"Apply"_s, Guid, QString(), u"1"_s))
        return false;
    return UpdateRealisation(Guid, Rodzaj);
}

std::optional<QDate> DueDateForIssue(const QString &Guid, int Rodzaj, const QDate &Issue)
{
    IRegKelt *reg = RegKelt();
    // A missing registry gives the same result as a missing setting: the due date is initialised.
    const bool inicjuj = !reg || reg->ReadBool(u"Inicjuj_Termin_Realizacji"_s, true, u"Zamowienia"_s);
    int days = 0;
    // An empty GUID means there is no copy to look up, so the delivery days stay 0 and
    // NewOrderDueDate works from the settings alone. IFNULL likewise turns a counterparty without
    // delivery days into 0.
    if (!Guid.isEmpty()) {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(Guid);
        EditCopyWork().GetInteger(u"SELECT CAST(IFNULL(k.czasrealizacji, 0) AS SIGNED) AS dni FROM zmng_e z JOIN kontrah k "
                                  u"ON k.GUID = z.kontrGUID WHERE z.GUID = :g"_s,
                                  u"dni"_s, days, &p);
    }
    return NewOrderDueDate(Rodzaj, Issue, days, inicjuj, DocSettingInt(u"ZamDniRealizacji"_s, 5));
}

bool StartNewOrder(const QString &Guid, int Rodzaj)
{
    // InitEdit returns 0 on success. It must come first, since the UPDATE below changes a row that
    // has to exist already.
    if (TShellZmngE::InitEdit(Guid, u"INSERT"_s) != 0)
        return false;
    try {
        // The due date of the issue date today (the copy has no
        // counterparty yet); none where the kind keeps it empty.
        const std::optional<QDate> due = DueDateForIssue(QString(), Rodzaj, QDate::currentDate());
        // The parameters follow the order of the markers: kind, due date, GUID. A missing due date
        // travels as an empty string, which NULLIF turns into NULL. With no row in Magazyny, MIN
        // gives NULL and both warehouse columns become 0.
        TParams p;
        p.CreateParam(ftInteger, u"r"_s).SetValue(Rodzaj);
        p.CreateParam(ftString, u"d"_s).SetValue(due ? due->toString(u"yyyy-MM-dd"_s) : QString());
        p.CreateParam(ftString, u"g"_s).SetValue(Guid);
        EditCopyWork().ExecuteWithParams(
            u"UPDATE zmng_e SET rodzaj = ?, kurs = 1, terminrealizacji = NULLIF(?, ''), "
            "idnmagazyn = IFNULL((SELECT MIN(IdnMagazynu) FROM Magazyny), 0), "
            "magazynwys = IFNULL((SELECT MIN(IdnMagazynu) FROM Magazyny), 0) WHERE GUID = ?"_s,
            &p);
        return true;
    } catch (const Exception &e) {
        ScreenError(e.Message());
        // The copy was already started on the server, so it is cleared again rather than left half
        // filled. Computing the due date inside the try makes a failure there end here too.
        TShellZmngE::Let(u"Clear"_s, Guid, QString(), QString(), true);
        return false;
    }
}

// Only the order's GUID is sent, not the counterparty, so the new counterparty must be in the
// server's copy before this call.
bool RepriceForKontrahent(const QString &Guid)
{
    try {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(Guid);
        EditCopyWork().ExecuteWithParams(u"CALL Zmpo_E_Let_Update('when.kontrguid.changed.from_zmng_e', '', ?, '', '')"_s,
                                         &p);
        return true;
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
}

std::unique_ptr<TClientDataSet> PaymentMethods()
{
    return EditCopyWork().OpenQueryOwned(u"SELECT idn, nazwa FROM platnosc ORDER BY idn"_s);
}

std::unique_ptr<TClientDataSet> Currencies()
{
    return EditCopyWork().OpenQueryOwned(u"SELECT idn, symbol FROM waluty ORDER BY idn"_s);
}

}   // namespace ZamowieniaE
