#include "trade/sales/ClassicHeaderSave.h"

#include "trade/documents/KontrahLimits.h"
#include "trade/documents/OperKinds.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/SalesRows_p.h"

#include "calc/FixedPointMoney.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "services/screen/ScreenMessages.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"

#include <QStringList>

using namespace sales_rows;

namespace {

bool headerSetting(const QString &Key, bool Default)
{
    IRegKelt *store = RegKelt();
    return store ? store->ReadBool(Key, Default, TClassicHeaderSave::SettingsPath) : Default;
}

// Money rounded to two places, halves away from zero.
Currency round2(Currency v)
{
    const int64_t raw = v.Raw();
    const int64_t half = raw < 0 ? -50 : 50;
    return Currency::FromRaw((raw + half) / 100 * 100);
}

// The payment method's kind (0 cash) and days; false when there is none.
bool paymentOf(int Idn, int &Kind, int &Days)
{
    TParams p;
    saleAddInt(p, u"i"_s, Idn);
    Variant row;
    if (!saleWork().GetRowValues(u"SELECT rodzaj, dni FROM platnosc WHERE idn = :i"_s, row, &p) || !row.IsArray())
        return false;
    Kind = row[row.ArrayLow()].ToInt();
    Days = row[row.ArrayLow() + 1].ToInt();
    return true;
}

bool inKinds(int Kind, std::initializer_list<int> Kinds)
{
    for (int k : Kinds)
        if (k == Kind)
            return true;
    return false;
}

// The share of a position's VAT that is not deducted, by its odliczenieVAT
// code, in percent (0: nothing).
int shareOfCode(int Code, bool WithQuarter)
{
    switch (Code) {
    case 1: return 50;
    case 2: return 100;
    case 3: return 75;
    case 4: return 20;
    case 5: return WithQuarter ? 25 : 0;
    default: return 0;
    }
}

Currency positionsShare(TDataSet *Positions, bool WithQuarter)
{
    Currency sum;
    TField *vat = Positions->FindField(u"wartvat"_s);
    TField *code = Positions->FindField(u"odliczenieVAT"_s);
    if (!vat || !code)
        return sum;
    for (int row = 0; row < Positions->RecordCount(); ++row) {
        const int share = shareOfCode(Positions->FieldValueAt(code, row).ToInt(), WithQuarter);
        if (share != 0)
            sum += round2(Currency::FromDouble(Positions->FieldValueAt(vat, row).ToDouble() * share / 100.0));
    }
    return sum;
}

// What the document settles for the minimum transfer: its settlement amount
// once the settlements area has counted it, else the amount that area
// counts it from (the net value with "Netto do rozrach.", else the gross),
// so that a new document, or one saved while that area was not there, is
// not taken for 0 and refused.
Currency settledAmount(TDataSet *h)
{
    const Currency counted = saleMoney(h, u"CKwota"_s);
    if (counted.Raw() != 0)
        return counted;
    return saleInt(h, u"NettoDoRozrach"_s) != 0 ? saleMoney(h, u"netto"_s) : saleMoney(h, u"brutto"_s);
}

}   // namespace

QString TClassicHeaderSave::PlainAmount(Currency Value)
{
    QString text = QString::number(Value.ToDouble(), 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text.replace(u'.', u',');
}

bool TClassicHeaderSave::KontrahentAssigned(TINgPoCOMSprzed &Controller)
{
    const int group = GrupaOfRodzaj(Controller.GetRodzajNg());
    if (inKinds(group, {0, 1, 4, 6, 9, 11}) && saleText(Controller.GetDataSet(), u"kontrsymbol"_s).isEmpty() &&
        headerSetting(u"KontrolaPrzypisaniaKontrahentaDoOperacji"_s, false)) {
        ScreenMessage(NoKontrahentText);
        return false;
    }
    return true;
}

bool TClassicHeaderSave::Check(TINgPoCOMSprzed &Controller, bool EditorOpen)
{
    TDataSet *h = Controller.GetDataSet();
    TDataSet *po = Controller.GetPoDataSet();
    if (!h || !h->Active() || h->IsEmpty())
        return false;
    const int kind = Controller.GetRodzajNg();
    const int group = GrupaOfRodzaj(kind);
    const QString guid = saleText(h, u"GUID"_s);
    const QString kontrGUID = saleText(h, u"kontrGUID"_s);
    const int payment = saleInt(h, u"sposobplatn"_s);

    // 1. The counterparty's credit limit for a sale paid later.
    if (EditorOpen && group == kgST && kind != 3 && kind != 4) {
        int payKind = 0, days = 0;
        const int later = paymentOf(payment, payKind, days) ? ((payKind == 0 || payKind == 2) && days == 0 ? 0 : 1) : 0;
        if (!CheckKontrahLimity(u"OP"_s, kontrGUID, guid, saleMoney(h, u"ckwota"_s) - saleMoney(h, u"CRozliczone"_s),
                                later, true)) {
            ScreenError(LimitRefusedText);
            return false;
        }
    }
    // 2. The postal code of a receipt: asked for the anonymous receipt
    // counterparty when none was typed, else the counterparty's own.
    {
        IRegKelt *store = RegKelt();
        if (store && store->ReadBool(u"Pytaj o kod pocztowy dla paragonow ST_ZS"_s, false)) {
            saleEdit(h);
            if (saleText(h, u"kontrsymbol"_s) == u"@ST_ZS") {
                QString code = saleText(h, u"info1"_s);
                // A code typed before is kept; a cancelled question stops the save.
                while (code.trimmed().size() < 5) {
                    if (!Screen().ValueDialogs().ExecuteEditString(code, ZipCodePrompt, false))
                        return false;
                }
                if (saleText(h, u"info1"_s).size() < 3)
                    salePut(h, u"info1"_s, code.trimmed());
            } else {
                TParams p;
                saleAddText(p, u"g"_s, kontrGUID);
                QString zip;
                saleWork().GetString(u"SELECT zipcode FROM kontrah WHERE GUID = :g"_s, u"zipcode"_s, zip, &p);
                salePut(h, u"info1"_s, zip);
            }
        }
    }
    // 3. What is being typed is part of what is saved.
    salePost(po);
    salePost(h);
    // 4. The batch numbers of receipts: each position without one is named,
    // and the save waits until they are typed.
    if (headerSetting(u"alert_przychod_rozchod_dok_mag"_s, false) && inKinds(kind, {12, 13, 102}) && po &&
        po->Active()) {
        TField *batch = po->FindField(u"nrseryjny"_s);
        TField *name = po->FindField(u"towrnazwa"_s);
        QStringList missing;
        for (int row = 0; batch && row < po->RecordCount(); ++row)
            if (VarToStr(po->FieldValueAt(batch, row)).trimmed().isEmpty())
                missing << BatchText.arg(name ? VarToStr(po->FieldValueAt(name, row)) : QString());
        if (!missing.isEmpty()) {
            ScreenMessage(missing.join(u"\r"_s));
            return false;
        }
    }
    // 5. An empty job order.
    if (headerSetting(u"alert_pusty_nr_zlecenia_w_operacji"_s, false) &&
        saleText(h, u"zlecenieGUID"_s).isEmpty()) {
        ScreenMessage(EmptyJobOrderText);
        return false;
    }
    // 6. The rate.
    if (TField *rate = saleField(h, u"kurs"_s); rate && rate->AsFloat() == 0) {
        Screen().Messages().ShowInfoOnlineHelp(ZeroRateText, ZeroRateHelp, mtWarning);
        return false;
    }
    // 7. An empty payment method.
    if (headerSetting(u"alert_pusty_sposob_platnosci"_s, false) && payment == 0) {
        ScreenMessage(EmptyPaymentText);
        return false;
    }
    int payKind = 0, days = 0;
    const bool paymentFound = paymentOf(payment, payKind, days);
    // 8. The counterparty's minimum transfer.
    if (paymentFound && payKind != 0 && inKinds(kind, {0, 1, 2})) {
        TParams p;
        saleAddText(p, u"g"_s, kontrGUID);
        double limit = 0;
        saleWork().GetFloat(u"SELECT limit_min_przelew FROM kontrah WHERE GUID = :g"_s, u"limit_min_przelew"_s, limit,
                            &p);
        if (settledAmount(h) < Currency::FromDouble(limit)) {
            ScreenMessageBox(MinTransferText, MinTransferDetail, mbkError);
            return false;
        }
    }
    // 9. A job order closed before the document's issue.
    if (headerSetting(u"wybor_nr_zlecenia_w_operacji"_s, false) && !saleText(h, u"zlecenieGUID"_s).isEmpty()) {
        TParams p;
        saleAddText(p, u"g"_s, saleText(h, u"zlecenieGUID"_s));
        TField *issued = saleField(h, u"datawystaw"_s);
        p.CreateParam(ftDate, u"d"_s).SetValue(issued && !issued->IsNull() ? issued->AsVariant() : Variant());
        int closed = 0;
        saleWork().GetInteger(u"SELECT COUNT(*) AS c FROM zlec WHERE GUID = :g AND data_zamkniecia IS NOT NULL "
                              "AND data_zamkniecia < :d"_s,
                              u"c"_s, closed, &p);
        if (closed > 0) {
            if (saleLevel(ClosedJobOrderRight) < 1) {
                ScreenError(ClosedJobOrderText);
                return false;
            }
            if (!ScreenQuestion(ClosedJobOrderQuestion, false))
                return false;
        }
    }
    // 10. A correction's reason.
    if (headerSetting(u"KorektaBlokadaWystawieniaBezWskazaniaPowodu"_s, true) && inKinds(kind, {3, 4, 7, 8}) &&
        saleText(h, u"korektatytulem"_s).trimmed().isEmpty()) {
        ScreenMessage(NoReasonText);
        return false;
    }
    // 11. The buyer's NIP of a VAT invoice.
    if (inKinds(kind, {1, 80}) && saleText(h, u"kontrnip"_s).trimmed().isEmpty()) {
        ScreenMessage(NoNipText);
        return false;
    }
    // 12. The cash sales limit of the issue year.
    if (paymentFound && payKind == 0 && inKinds(kind, {0, 1, 2})) {
        IRegKelt *store = RegKelt();
        const int year = saleYear(h, u"datawystaw"_s);
        const double limit =
            store ? store->ReadFloatForYear(year, u"LimitFVDlaGotowka"_s, 15000.0, SettingsPath) : 15000.0;
        const Currency gross = saleMoney(h, u"brutto"_s);
        if (limit != 0 && Currency::FromDouble(limit) < gross) {
            ScreenMessage(CashLimitText.arg(PlainAmount(gross), PlainAmount(Currency::FromDouble(limit))));
            return false;
        }
    }
    return true;
}

Currency TClassicHeaderSave::ByPercent(TDataSet *Positions, bool KindHasPositions, Currency Vat, int Percent)
{
    if (KindHasPositions && Positions && Positions->Active() && !Positions->IsEmpty())
        return positionsShare(Positions, true);
    return round2(Currency::FromDouble(Vat.ToDouble() * Percent / 100.0));
}

Currency TClassicHeaderSave::ByStructure(TDataSet *Positions, bool KindHasPositions, Currency Vat, Currency Current,
                                         double PrePercent, double Percent)
{
    if (Current.Raw() != 0) {
        const double a = round2(Currency::FromDouble(PrePercent / 100.0)).ToDouble();
        const double b = round2(Currency::FromDouble(Percent / 100.0)).ToDouble();
        return round2(Currency::FromDouble(Current.ToDouble() * a * b));
    }
    if (KindHasPositions && Positions && Positions->Active() && !Positions->IsEmpty())
        return positionsShare(Positions, false);
    return round2(Vat);
}

void TClassicHeaderSave::SyncCurrencyAmounts(TDataSet *Header)
{
    if (!Header)
        return;
    TField *currency = saleField(Header, u"waluta"_s);
    TField *settlement = saleField(Header, u"waluta_rozliczen"_s);
    if (currency && settlement && settlement->AsInteger() != currency->AsInteger())
        settlement->SetAsInteger(currency->AsInteger());
    TField *grossWal = saleField(Header, u"ckwotaWal"_s);
    TField *netWal = saleField(Header, u"nettowal"_s);
    if (grossWal && netWal && grossWal->AsFloat() == 0)
        grossWal->SetAsFloat(netWal->AsFloat());
    // The złoty amounts in the document's currency: the same amounts for a
    // złoty document, divided by the rate for a foreign one. Without a rate
    // the currency amounts stay as typed.
    const bool foreign = currency && currency->AsInteger() > 0;
    const Currency rate = saleMoney(Header, u"kurs"_s);
    if (foreign && rate <= Currency())
        return;
    const auto inCurrency = [&](Currency pln) {
        return foreign ? Money::RoundTo2(Money::Ratio(pln) / Money::Ratio(rate)) : pln;
    };
    if (const Currency gross = saleMoney(Header, u"brutto"_s); grossWal && gross.Raw() != 0)
        grossWal->SetAsCurrency(inCurrency(gross));
    if (const Currency net = saleMoney(Header, u"netto"_s); netWal && net.Raw() != 0)
        netWal->SetAsCurrency(inCurrency(net));
}
