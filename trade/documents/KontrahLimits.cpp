/*
 * Weighs a counterparty's unsettled debt against the limits on its payer's card and answers
 * whether the document may go on. CheckKontrahLimity is the outer entry: depending on a setting it
 * leaves the decision to a server procedure, or passes through CheckKontrahLimitsGate to
 * CheckKontrahLimitsCore. The core has GetKontrahLimity fill a TKontrahLimity, turns each breach
 * into a part of a numeric code and a message, and may ask the user before it answers. Nothing is
 * kept between calls, so limits, settings and the user's rights are read anew for each check. The
 * advance payment warning and the receivables statement work apart from that path.
 */
#include "trade/documents/KontrahLimits.h"

#include "trade/documents/OPNGInfo.h"

#include "calc/FixedPointMoney.h"
#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Throws instead of answering null, so the queries below chain on the result without a test of
// their own.
IConnectSupport &limitsWork()
{
    IConnectSupport *w = ConnectSupport();
    if (!w)
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return *w;
}

// A switch of the documents' section; a key that is not stored answers the
// default and is not written.
bool limitSetting(const QString &key, bool def)
{
    IRegKelt *store = RegKelt();
    // Without a settings store the default stands too, so a control whose default is true also
    // runs then.
    return store && store->KeyExists(key) ? store->ReadBool(key, def, TOPNGInfo::SettingsPath) : def;
}

QString limitMoney(Currency v) { return CurrToStrF(v, ffCurrency, 2); }

Currency limitCurrency(TClientDataSet *d, const QString &name)
{
    // A missing column and a NULL both become zero. SUM over no rows is NULL in SQL, so a payer
    // without open documents ends up with zero amounts.
    TField *f = d->FindField(name);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// The limits of one card: credit with the temporary credit, factoring,
// delay and the limit of the insurer the card chooses.
struct TLimitCard {
    // Tells a card that was not found from one whose limits are all zero.
    bool found = false;
    QString payer;
    Currency credit, factoring, insurer;
    int delay = 0;
};

TLimitCard readLimitCard(const QString &guid)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(guid);
    // An ubezpieczyciel other than 1 or 2, NULL included, falls to ELSE and gives an insurer limit
    // of 0.
    auto d = limitsWork().OpenQueryOwned(
        u"SELECT kredyt + kredyt_tymczasowy AS kredyt, faktoring, limitopoznienia, platnikGUID, "
        "CASE ubezpieczyciel WHEN 1 THEN limitUbezpieczyciela1 WHEN 2 THEN limitUbezpieczyciela2 ELSE 0 END "
        "AS limitUbezpieczyciela FROM kontrah WHERE GUID = :g"_s,
        &p);
    TLimitCard c;
    // An unknown GUID is no error: the answer has zero limits and no payer.
    if (!d || d->IsEmpty())
        return c;
    c.found = true;
    c.payer = d->FieldByName(u"platnikGUID"_s)->AsString();
    c.credit = limitCurrency(d.get(), u"kredyt"_s);
    c.factoring = limitCurrency(d.get(), u"faktoring"_s);
    c.insurer = limitCurrency(d.get(), u"limitUbezpieczyciela"_s);
    c.delay = d->FieldByName(u"limitopoznienia"_s)->AsInteger();
    return c;
}

// The question of step 2 and 3: Yes clears the code, No counts the refusal.
void askAssignAnyway(int &code)
{
    // Yes wipes the whole code, the delay and factoring parts included. With a delay (10) and a
    // credit breach (1) the code is 11: Yes makes it 0, No makes it 12.
    if (ScreenQuestion(u"Zaległości wybranego kontrahenta przekraczają limit sprzedaży \r\n"
                       "Czy mimo to przypisać kontrahenta?"_s,
                       false))
        code = 0;
    else
        code += 1;
}

} // namespace

// Zero without a logged user. The query also refuses an empty login, so accounts without a login
// are not matched.
Currency SellerLimit()
{
    const IUser *user = CurrentUser();
    if (!user)
        return {};
    TParams p;
    p.CreateParam(ftString, u"l"_s).SetValue(user->GetLogin());
    Currency v;
    limitsWork().GetCurrency(u"SELECT limit_sprzedawcy FROM user_account WHERE login = :l AND login <> '' LIMIT 1"_s,
                       u"limit_sprzedawcy"_s, v, &p);
    return v;
}

// Resolves the payer first, then takes both limits and debts from it. If A's card names B as
// payer, the limits are B's and the open documents are those B pays for, whoever their
// counterparty is.
void GetKontrahLimity(const QString &KontrGUID, const QString &ExcludedDocGUID, TKontrahLimity &Limity)
{
    // Reset first, so that the early return below leaves zeros and not the figures of an earlier
    // call.
    Limity = TKontrahLimity();
    const TLimitCard own = readLimitCard(KontrGUID);
    const QString payer = own.found && !own.payer.isEmpty() ? own.payer : KontrGUID;
    // The second query runs only when another card pays.
    const TLimitCard card = payer == KontrGUID ? own : readLimitCard(payer);
    Limity.LimitKredyt = card.credit;
    Limity.LimitFaktoring = card.factoring;
    Limity.LimitOpoznienia = card.delay;
    Limity.LimitUbezpieczyciela = card.insurer;

    // One group of the payer's open settlement documents (index on the payer).
    TParams p;
    p.CreateParam(ftString, u"p"_s).SetValue(payer);
    p.CreateParam(ftString, u"x"_s).SetValue(ExcludedDocGUID);
    // The open amount is signed: a debit (CWN) of 500 with 200 settled counts 300, an unsettled
    // credit of 100 counts -100, together 200. A document without a matching platnosc row has a
    // NULL kind and falls into the credit sum. The excluded GUID keeps a document being checked
    // from counting twice, since its value arrives separately as Amount.
    auto d = limitsWork().OpenQueryOwned(
        u"SELECT SUM(IF(P.rodzaj IN (3, 4), IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone, 0)) AS CPozostaloFaktoring, "
        "SUM(IF(P.rodzaj IN (3, 4), 0, IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone)) AS CPozostaloKredyt, "
        "MAX(IF(O.rodzaj IN (0, 1, 2, 43, 50, 56, 80), TO_DAYS(CURRENT_DATE) - TO_DAYS(O.dataplatnosci), 0)) AS Dni "
        "FROM opng O LEFT JOIN platnosc P ON O.sposobplatn = P.idn "
        "WHERE O.platnikGUID = :p AND O.rozrachunek = 1 AND O.deleted = 0 AND O.GUID <> :x "
        "AND IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone <> 0"_s,
        &p);
    if (!d || d->IsEmpty())
        return;
    Limity.PozostaloFaktoring = limitCurrency(d.get(), u"CPozostaloFaktoring"_s);
    Limity.PozostaloKredyt = limitCurrency(d.get(), u"CPozostaloKredyt"_s);
    TField *dni = d->FieldByName(u"Dni"_s);
    // MAX is NULL when no open document remains. Documents of kinds outside the list count as 0
    // days, so they never raise the delay.
    Limity.Dni = dni->IsNull() ? 0 : dni->AsInteger();
}

// Works in stages: the no_limit switch, the delay, the amounts (joint or separate), one message
// with all reasons, then the decision. Limity is filled before the first exit, so the caller has
// the figures on every path that returns.
bool CheckKontrahLimitsCore(const QString &KontrGUID, const QString &ExcludedDocGUID, TKontrahLimity &Limity,
                            Currency Amount, int PayLater, bool NoAssignQuestion, int *Code)
{
    GetKontrahLimity(KontrGUID, ExcludedDocGUID, Limity);
    {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(KontrGUID);
        int noLimit = 0;
        // The switch is read from the counterparty's own card, although the limits may come from
        // its payer's.
        limitsWork().GetInteger(u"SELECT no_limit FROM kontrah WHERE GUID = :g"_s, u"no_limit"_s, noLimit, &p);
        if (noLimit >= 1) {
            if (Code)
                *Code = 0;
            return true;
        }
    }
    int code = 0;
    QString F, K, D;
    // A delay equal to the limit still passes: with a limit of 14 days, 14 is accepted and 15 adds
    // 10 to the code.
    if (limitSetting(u"Kontrola_limitu_opoznienia_kontrah"_s, true) && Limity.Dni > Limity.LimitOpoznienia) {
        D = u"Kontrahent ma nierozliczone faktury powyżej %1 dni "_s.arg(Limity.LimitOpoznienia);
        code += 10;
    }
    const IUser *user = CurrentUser();
    // The seller's allowance counts for a user with the right who is not the administrator.
    const bool sellerRight =
        user && !user->IsAdministrator() && user->GetLevel(u"Przekroczenie_limitu_kredytu"_s) > 0;
    // When the joint control is on it replaces the separate factoring and credit checks, so the
    // code never gets the 100 part.
    if (limitSetting(u"Kontrola_limitu_razem_kontrah"_s, false)) {
        // Both sides are rounded before they are compared, so fractions below a cent cannot
        // decide. Open credit 800, factoring 300 and a document of 200 make 1300; card limits of
        // 1000 and 200 make 1200, so the limit is passed.
        const Currency total = Money::RoundCurrency(2, Limity.PozostaloKredyt + Amount + Limity.PozostaloFaktoring);
        const Currency limit = Money::RoundCurrency(2, Limity.LimitKredyt + Limity.LimitFaktoring);
        if (limit < total) {
            bool allowed = false;
            if (PayLater == 1) {
                K = u"Kontrahenta (%1) przekracza limit ustawiony na jego karcie (%2)"_s.arg(limitMoney(total), limitMoney(limit));
                code += 1;
                if (sellerRight) {
                    const Currency seller = SellerLimit();
                    // The insurer's limit counts only here, together with the seller's allowance.
                    // In the example of 1300 against 1200, an insurer limit of 60 and a seller
                    // limit of 40 just cover the total.
                    const Currency cardAndInsurer = Limity.LimitKredyt + Limity.LimitFaktoring + Limity.LimitUbezpieczyciela;
                    if (cardAndInsurer + seller >= total) {
                        K = u"Kontrahent (%1) przekracza limit ustawiony na jego karcie (%2), \r\n"
                            "ale limit sprzedawcy (%3) umożliwia wystawienie dokumentu. "_s.arg(
                                limitMoney(std::max(total, Currency())), limitMoney(cardAndInsurer), limitMoney(seller));
                        // The code's credit part becomes 3, which the decision at the end accepts;
                        // a delay found earlier makes it 13, which is not accepted there.
                        code += 2;
                        allowed = true;
                    }
                }
            }
            // A document not paid later is asked about only if the payer already has a nonzero
            // open balance; otherwise the breach leaves no trace in the code. With
            // NoAssignQuestion a deferred one keeps its 1.
            if (!allowed && (PayLater == 1 || Limity.PozostaloKredyt + Limity.PozostaloFaktoring != Currency()) &&
                !NoAssignQuestion)
                askAssignAnyway(code);
        }
    } else if (limitSetting(u"Kontrola_limitu_kredytu_kontrah"_s, true)) {
        // Compares only what is already open; Amount is added to the credit side below, not to
        // factoring.
        if (Limity.PozostaloFaktoring > Limity.LimitFaktoring) {
            F = u"Faktoring kontrahenta (%1) przekracza limit (%2)"_s.arg(limitMoney(Limity.PozostaloFaktoring),
                                                                          limitMoney(Limity.LimitFaktoring));
            code += 100;
        }
        const Currency total = Money::RoundCurrency(2, Limity.PozostaloKredyt + Amount);
        const Currency limit = Money::RoundCurrency(2, Limity.LimitKredyt);
        if (limit < total) {
            bool allowed = false;
            if (PayLater == 1) {
                K = u"Kredyt kontrahenta (%1) przekracza limit ustawiony na jego karcie (%2)"_s.arg(limitMoney(total),
                                                                                                      limitMoney(limit));
                code += 1;
                if (sellerRight) {
                    const Currency seller = SellerLimit();
                    // The insurer's limit is left out here. Credit 1000, open 900 and a document
                    // of 300 give 1200, so a seller limit of 200 is just enough.
                    if (Limity.LimitKredyt + seller >= total) {
                        K = u"Kredyt kontrahenta (%1) przekracza limit ustawiony na jego karcie (%2), \r\n"
                            "ale limit sprzedawcy (%3) umożliwia wystawienie dokumentu. "_s.arg(
                                limitMoney(std::max(total, Currency())), limitMoney(Limity.LimitKredyt), limitMoney(seller));
                        code += 2;
                        allowed = true;
                    }
                }
            }
            if (!allowed && (PayLater == 1 || Limity.PozostaloKredyt != Currency()) && !NoAssignQuestion)
                askAssignAnyway(code);
        }
    }
    QStringList parts;
    for (const QString &s : {F, K, D})
        if (!s.isEmpty())
            parts << s;
    // The reasons appear in one box in the order factoring, credit, delay. It comes after the
    // assign question and is shown even when that answer cleared the code.
    if (!parts.isEmpty())
        ScreenMessage(parts.join(u"\r\n"_s));

    // 3 can only come from 1 plus 2, because the assign question is skipped once the seller's
    // limit has covered the breach. A document paid at once also passes with any code when no
    // credit is open.
    bool ok = code == 0 || code == 3 || (PayLater == 0 && Limity.PozostaloKredyt == Currency());
    if (!ok) {
        // Holders of the right are asked whatever the payment; others only when paying at once. A
        // deferred document without the right is refused with no further question.
        if (user && user->GetLevel(u"sprzedaz_pomimo_przekroczenia_limitow"_s) >= 1)
            ok = ScreenQuestion(u"Kontrahent przekracza jeden z limitów!\rCzy mimo to kontynuować?"_s, true);
        else if (PayLater == 0)
            ok = ScreenQuestion(u"Kontrahent przekracza jeden z limitów, ale zadeklarowano płatność gotówką lub "
                                "kartą!\rCzy mimo to kontynuować?"_s,
                                true);
    }
    // Code keeps the reasons even when the user has just agreed to continue, so true may come with
    // a nonzero code.
    if (Code)
        *Code = code;
    return ok;
}

bool CheckKontrahLimitsGate(const QString &KontrGUID, const QString &ExcludedDocGUID, Currency Amount, int PayLater,
                            bool NoAssignQuestion)
{
    if (!limitSetting(u"Kontrola_limitu_kredytu_kontrah"_s, true) && !limitSetting(u"Kontrola_limitu_opoznienia_kontrah"_s, true) &&
        !limitSetting(u"Kontrola_limitu_razem_kontrah"_s, true))
        return true;
    // The figures are dropped here; a caller that needs them calls the core directly.
    TKontrahLimity limity;
    return CheckKontrahLimitsCore(KontrGUID, ExcludedDocGUID, limity, Amount, PayLater, NoAssignQuestion);
}

bool CheckKontrahLimity(const QString &Mode, const QString &KontrGUID, const QString &DocGUID, Currency Amount,
                        int PayLater, bool NoAssignQuestion)
{
    if (!limitSetting(u"TechnCheckZaleglosciE"_s, false))
        return CheckKontrahLimitsGate(KontrGUID, DocGUID, Amount, PayLater, NoAssignQuestion);
    TParams p;
    // Mode "K" identifies the counterparty, any other mode the document. Amount, PayLater and
    // NoAssignQuestion do not reach the server.
    p.CreateParam(ftString, u"g"_s).SetValue(Mode == u"K"_s ? KontrGUID : DocGUID);
    p.CreateParam(ftString, u"m"_s).SetValue(Mode);
    auto d = limitsWork().OpenQueryOwned(u"CALL zelto_rozrach_tools('KONTRAH_LIMITY_INFO', :g, :m, '', '', '')"_s, &p);
    // No answer from the server counts as a refusal.
    if (!d || d->IsEmpty()) {
        ScreenError(u"Brak informacji!"_s);
        return false;
    }
    const int result = d->FieldByName(u"result"_s)->AsInteger();
    const QString info = d->FieldByName(u"info"_s)->AsString();
    // 0 passes, 1 leaves the choice to the user, any other result shows the server's text and
    // refuses.
    if (result == 0)
        return true;
    if (result == 1)
        return ScreenQuestion(info, false);
    Screen().Texts().ShowText(u"Limity kontrahenta"_s, info);
    return false;
}

Currency CheckZaliczki(const QString &KontrGUID)
{
    // With the control off, zero is answered without a query, so zero does not prove that there
    // are no advance payments.
    if (!limitSetting(u"Kontrola_zaliczek_kontrah"_s, false))
        return {};
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(KontrGUID);
    Currency value;
    limitsWork().GetCurrency(u"SELECT SUM(o.wartbrt) AS wartbrt FROM opng n JOIN oppo o ON o.idnoper = n.idn "
                       "JOIN TowrNg t ON t.GUID = o.IdnTowr AND t.zaliczka <> 0 "
                       "WHERE n.kontrGUID = :g AND n.deleted = 0"_s,
                       u"wartbrt"_s, value, &p);
    // A zero or negative sum is returned without a warning.
    if (value > Currency())
        ScreenWarning(u"Kontrahent ma nierozliczone zaliczki na kwotę %1"_s.arg(value.ToDouble(), 10, 'f', 2));
    return value;
}

QString ReceivablesSQL(const QString &KontrGUID)
{
    // Backslashes are doubled as well as apostrophes, because MySQL reads a backslash in a literal
    // as an escape by default. O'K becomes O''K. The text holds a single %1, so a percent sign
    // inside the GUID is not expanded again.
    QString quoted = KontrGUID;
    quoted.replace(u'\\', u"\\\\"_s).replace(u'\'', u"''"_s);
    return uR"( SELECT   OD.nazwa as rodzajStr, IF(O.rodzaj in (20,21,22), O.nrdokkas, IF(O.rodzaj in (36,37), O.nrraportu, O.nrdokfin)) as nrdokfin,  O.datasprzed,  O.dataplatnosci,  O.netto, O.brutto,  O.CRozliczone,  Round(IF(O.nierozliczony,      TO_DAYS(CURRENT_DATE)-TO_DAYS(O.dataplatnosci),      TO_DAYS(O.datarozliczenia)-TO_DAYS(O.dataplatnosci)), 0) As Dni,  O.CWN,  O.sr_opoznienie,  P.Nazwa as nazwaplatnosci,  CONCAT(P.Nazwa," ",P.dni,"dni") as formaplatnosci,  O.CKwota, IF(O.CWN, O.CKwota, 0) AS WN,  O.datawystaw,  P.rodzaj as rodzajplatnosci, IF(O.CWN, 0, O.CKwota) AS MA,  IF(O.CWN, O.CKwota, -O.CKwota)- O.CRozliczone as CPozostalo, O.nrraportu, O.GUID, O.rodzaj,  O.status, O.nrkasy, O.sposobplatn, O.kontridn As KontrIdn, substring(O.KontrNazwa, 1, 50) As Kontrahent, O.rozrachunek,  O.zaplacono, O.datasprzed,  O.dataplatnosci, O.nrdokkas, O.grupaoper, Left(O.uwagi,250) as uwagi, O.PlatnikGUID, O.opis FROM kontrah K INNER JOIN opng O on O.platnikguid = IF(K.platnikguid = '', K.GUID, K.platnikguid)  LEFT JOIN platnosc P ON O.sposobplatn=P.idn  LEFT JOIN kontrah KK ON O.platnikGUID=KK.GUID  LEFT JOIN operdoc OD ON OD.rodzaj = O.rodzaj where K.GUID = '%1' and O.CWN = 1 and O.CKwota > 0 and O.deleted = 0 and O.rozrachunek = 1 and ABS(IF(O.CWN, O.CKwota, -O.CKwota)- O.CRozliczone) > 0.009  ORDER BY  Dni Desc )"_s
        .arg(quoted);
}
