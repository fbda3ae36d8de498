/*
 * Looks up a document by its typed number, decides whether it can be paid here and gathers its
 * counterparty's limit warnings. Find turns the text into an integer, reads one row, then fills in
 * the limits and at most one refusal. Found stays true for a refused document, so a caller must
 * check Refusal as well.
 */
#include "settlements/cashreceipt/KPForSale.h"

#include "trade/documents/OperKinds.h"

#include "core/FormatFloat.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

using namespace Qt::StringLiterals;

int TKPForSale::IdnOf(const QString &Text)
{
    bool ok = false;
    const int idn = Text.trimmed().toInt(&ok);
    return ok ? idn : 0;
}

// The comparisons are strict: with LimitOpoznienia 14, Dni 14 gives no warning and 15 does.
QStringList TKPForSale::WarningsOf(const TKontrahLimity &Limits)
{
    QStringList out;
    const auto money = [](Currency c) { return CurrToStrF(c, ffNumber, 2); };
    if (Limits.PozostaloFaktoring > Limits.LimitFaktoring)
        out << u"Faktoring kontrahenta (%1) przekracza limit (%2)"_s.arg(money(Limits.PozostaloFaktoring),
                                                                          money(Limits.LimitFaktoring));
    if (Limits.PozostaloKredyt > Limits.LimitKredyt)
        out << u"Kredyt kontrahenta (%1) przekracza limit (%2) "_s.arg(money(Limits.PozostaloKredyt),
                                                                        money(Limits.LimitKredyt));
    if (Limits.Dni > Limits.LimitOpoznienia)
        out << u"Kontrahent ma nierozliczone faktury powyżej %1 dni"_s.arg(Limits.LimitOpoznienia);
    return out;
}

TKPForSaleDoc TKPForSale::Find(TSQLConnection *Connection, const QString &IdnText)
{
    TKPForSaleDoc d;
    d.Idn = IdnOf(IdnText);
    // Only an integer enters the SQL text. A document whose ugrpGUID the session's person may not
    // see yields no row, so it gets the same refusal as an unknown number. With CWN set, CKwota
    // 100 and CRozliczone 40, Pozostalo is 60.
    const auto r = Connection->ExecuteQuery(
        uR"(SELECT O.GUID, O.rodzaj, O.kontrGUID, IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone AS Pozostalo,
 CONCAT(IFNULL(RS.opis, ''), ' ', O.nrdokfin, ' z dnia ', IFNULL(DATE_FORMAT(O.datawystaw, '%Y-%m-%d'), '')) AS Opis,
 CONCAT_WS(', ', NULLIF(O.KontrNazwa, ''), NULLIF(O.KontrAdres, ''), NULLIF(CONCAT('NIP ', NULLIF(O.Kontrnip, '')), '')) AS Kontr
 FROM opng O LEFT JOIN operdoc RS ON RS.rodzaj = O.rodzaj
 WHERE O.idn = %1 AND O.deleted = 0 AND O.tymczasowa = 0
   AND (IFNULL(O.ugrpGUID, '') = '' OR _opng_rejestr_widzi(_sys_session_person(), O.ugrpGUID) <> 0) LIMIT 1)"_s
            .arg(d.Idn));
    if (!r || r->RowCount() == 0) {
        d.Refusal = NoSuchText;
        return d;
    }
    d.Found = true;
    d.GUID = VarToStr(r->Value(0, 0));
    d.Rodzaj = r->Value(0, 1).ToInt();
    d.KontrGUID = VarToStr(r->Value(0, 2));
    d.Remaining = r->Value(0, 3).ToCurrency();
    d.DocCaption = VarToStr(r->Value(0, 4));
    d.KontrCaption = VarToStr(r->Value(0, 5));
    GetKontrahLimity(d.KontrGUID, QString(), d.Limits);
    d.Warnings = WarningsOf(d.Limits);
    // The kind is tested first, so a settled document outside group 0 gets NotSaleText.
    if (GrupaOfRodzaj(d.Rodzaj) != 0)
        d.Refusal = NotSaleText;
    else if (d.Remaining.Raw() == 0)
        d.Refusal = SettledText;
    return d;
}

TKPForSale::TCreateReceipt &TKPForSale::CreateReceipt()
{
    // One hook shared by the whole program; assigning through the reference installs it. Calling
    // it while empty throws, so test it first.
    static TCreateReceipt hook;
    return hook;
}
