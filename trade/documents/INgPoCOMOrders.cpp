// The document controller's realisation of order positions (and of the
// positions of another document) into the document's positions.

#include "trade/documents/INgPoCOM.h"

#include "trade/documents/DocumentSettings.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/ShlPo.h"
#include "trade/documents/VatRates.h"

#include "calc/FixedPointMoney.h"
#include "core/Exceptions.h"
#include "datasets/ControlsDisabled.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "goods/prices/ExchangeRates.h"
#include "services/ScreenApplication.h"

#include <QDate>
#include <QLocale>
#include <QLoggingCategory>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcOrderPositions, "tarnik.trade.orders")

TField *orderFieldOf(TDataSet *ds, const QString &name) { return ds ? ds->FindField(name) : nullptr; }

// Target := source where both datasets have the field.
void orderCopyWhereBoth(TDataSet *source, TDataSet *target, const QString &name)
{
    TField *s = orderFieldOf(source, name);
    TField *t = orderFieldOf(target, name);
    if (s && t)
        t->SetValue(s->Value());
}

void orderSetIf(TDataSet *ds, const QString &name, const Variant &value)
{
    if (TField *f = orderFieldOf(ds, name))
        f->SetValue(value);
}

// A missing field and a null both read as 0, so the comparisons below treat either as "not set".
int orderIntOf(TDataSet *ds, const QString &name)
{
    TField *f = orderFieldOf(ds, name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

QString orderTextOf(TDataSet *ds, const QString &name)
{
    TField *f = orderFieldOf(ds, name);
    return f ? f->AsString() : QString();
}

// A dataset already in edit or insert keeps its state and its unposted values.
void orderIntoEdit(TDataSet *ds)
{
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
}

void orderPostIfEditing(TDataSet *ds)
{
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
}

// A dataset that is not a TClientDataSet, or has no lp field, keeps its present order.
void orderSortByLp(TDataSet *ds)
{
    if (auto *cds = dynamic_cast<TClientDataSet *>(ds); cds && cds->FindField(u"lp"_s))
        cds->SetIndexFieldNames(u"lp"_s);
}

}   // namespace

// The order of the texts matters: the index chosen in the dialog is used directly as the opm price
// mode, and the last entry is the one taken off for kinds 28 and 74.
const QStringList &TINgPoCOM::PriceModeTexts()
{
    static const QStringList texts = {
        u"Cena walutowa i kurs z zamowienia"_s,
        u"Cena walutowa pobierana z zamowienia, ale kurs dzisiejszy"_s,
        u"Cena walutowa zostaje naliczona od poczatku dla tego towaru"_s,
    };
    return texts;
}

// Used for the source's kind, where it selects the quantity field and the order link, and also for
// the target document's own kind in the VAT rule.
bool TINgPoCOM::IsOrderSourceKind(int Kind)
{
    switch (Kind) {
    case 27:
    case 28:
    case 52:
    case 73:
    case 74:
    case 91: return true;
    default: return false;
    }
}

// Changes one occurrence at most and is case-sensitive, so "%w" does not match inside "%WW";
// without a match the text stays as it is.
void TINgPoCOM::ReplaceFirst(const QString &Placeholder, const QString &Value, QString &Text)
{
    const qsizetype at = Text.indexOf(Placeholder);
    if (at >= 0)
        Text.replace(at, Placeholder.size(), Value);
}

// For a date in March 2024, "%w" becomes "marzec", "%WW" "03", "%RRRR" "2024" and "%RR" "24", so
// "Abonament %w %RRRR" reads "Abonament marzec 2024". If "%RR" were handled first, "%RRRR" would
// turn into "24RR".
QString TINgPoCOM::ExpandMonthPlaceholders(const QString &Text, TDateTime Date)
{
    const QDate d = DateTimeToQDate(Date);
    QString out = Text;
    ReplaceFirst(u"%w"_s, QLocale(QLocale::Polish, QLocale::Poland).standaloneMonthName(d.month()), out);
    ReplaceFirst(u"%WW"_s, u"%1"_s.arg(d.month(), 2, 10, QChar(u'0')), out);
    // The four-letter year before the two-letter one, which is a part of it.
    ReplaceFirst(u"%RRRR"_s, u"%1"_s.arg(d.year(), 4, 10, QChar(u'0')), out);
    ReplaceFirst(u"%RR"_s, u"%1"_s.arg(d.year() % 100, 2, 10, QChar(u'0')), out);
    return out;
}

// Settles the price mode, lets CopyOrderPositions append the rows, then posts the header and warns
// about the resulting positions. Errors caught here are logged and not passed on to the caller.
void TINgPoCOM::RealiseOrdersIntoPozycje(TDataSet *Source)
{
    TDataSet *po = GetPoDataSet();
    TDataSet *h = GetNgDataSet();
    if (!Source || !po || !Positions())
        return;
    TControlsDisabled frozen(Source);
    const TBookmark here = Source->GetBookmark();
    const bool autoCalc = po->AutoCalcFields();
    // The price flags are shared controller state that CopyOrderPositions changes for each row, so
    // they return to their defaults on every exit. The bookmark is checked first because it may be
    // missing or no longer valid.
    auto restore = qScopeGuard([&] {
        po->SetAutoCalcFields(autoCalc);
        KeepCopiedPrices = false;
        AskRecalcPrices = true;
        if (here.IsValid() && Source->BookmarkValid(here))
            Source->GotoBookmark(here);
    });
    try {
        const int sourceKind = orderIntOf(Source, u"Rodzaj"_s);
        // Without AskPriceMode the order's price and rate are used. With it, today's rate is the
        // preset and the dialog may change it; a negative answer from the dialog falls back to the
        // order's price and rate.
        int mode = opmOrderPriceAndRate;
        if (AskPriceMode) {
            QStringList options = PriceModeTexts();
            // Sources of kind 28 and 74 are not offered the newly calculated price, the last of
            // the texts.
            if (sourceKind == 28 || sourceKind == 74)
                options.removeLast();
            mode = opmOrderPriceTodaysRate;
            if (DocSettingBool(u"Pokaz_wybor_przepisywania_cen"_s, true)) {
                int index = mode;
                mode = Screen().ValueDialogs().ExecuteRadioChoiceList(PriceModeTitle, options, index);
                if (mode < 0)
                    mode = opmOrderPriceAndRate;
            }
        }
        if (mode != opmNewPrice) {
            KeepCopiedPrices = true;
            AskRecalcPrices = true;
        }
        // The false means that the warehouses are taken from the order rows.
        CopyOrderPositions(sourceKind, Source, false, mode);
        if (h)
            orderPostIfEditing(h);
        WarnAboutPozycje(pwNoPositions | pwOnlyServices | pwAllQuantitiesZero);
    } catch (const std::exception &e) {
        qCWarning(lcOrderPositions) << "realisation of order positions stopped:" << e.what();
    }
}

// Appends one position for each accepted source row, in the source's order. Nothing happens when
// the source is closed or the header or positions are absent. A failure stops the copying but
// keeps the positions posted so far.
void TINgPoCOM::CopyOrderPositions(int SourceKind, TDataSet *Source, bool KeepWarehouses, int PriceMode)
{
    TDataSet *po = GetPoDataSet();
    TDataSet *h = GetNgDataSet();
    if (!Source || !po || !h || !Source->Active())
        return;
    const bool copySymbols = DocSettingBool(u"Czy_Przepisywac_Symb_Z_Zmamowienia_DD"_s, true);
    const bool copyPackaging = DocSettingBool(u"PrzeniesOpakZwZmpoDoOppo"_s, true);
    const bool order = IsOrderSourceKind(SourceKind);
    // Kind 91 (an internal order) always takes its warehouses from the order.
    const bool keepWarehouses = KeepWarehouses && SourceKind != 91;

    TControlsDisabled frozenSource(Source);
    const TBookmark here = Source->GetBookmark();
    const bool autoCalc = po->AutoCalcFields();
    if (po->FindField(u"lp"_s))
        orderSortByLp(po);
    // The source's order decides the order in which positions are appended, so this setting makes
    // them follow lp.
    if (DocSettingBool(u"Sortuj_po_LP_przy_realiz_zam"_s, false))
        orderSortByLp(Source);
    // Calculated fields stay off while the rows are filled, and the guard gives back the state
    // found on entry, also after an exception.
    po->SetAutoCalcFields(false);
    auto restore = qScopeGuard([&] {
        po->SetAutoCalcFields(autoCalc);
        if (here.IsValid() && Source->BookmarkValid(here))
            Source->GotoBookmark(here);
    });

    // Documents give their full ilosc. Orders give DoRealizacji, or MogeZrealizowac when the
    // source has that field and shortages are not accepted.
    QString quantityField = u"ilosc"_s;
    if (order)
        quantityField = Source->FindField(u"MogeZrealizowac"_s) && !OPNGInfo().AkceptujNiedobor ? u"MogeZrealizowac"_s
                                                                                               : u"DoRealizacji"_s;
    const int kind = orderIntOf(h, u"rodzaj"_s);
    const int notSubject = VatRateAt(VatIndexNotSubject).Id;
    const int zero = VatRateAt(VatIndexZero).Id;
    // The special rates that the last VAT rule below carries over from the source.
    const QList<int> keptRates = {notSubject, zero, VatRateAt(VatIndexExempt).Id};

    try {
        for (Source->First(); !Source->Eof(); Source->Next()) {
            // 1. What is not copied.
            if (orderIntOf(Source, u"opakowanie_zwrotne"_s) != 0 && !copyPackaging)
                continue;
            // An order row whose GUID is already linked in GUIDzm is skipped, so realising the
            // same order again does not double its positions. Rows with permanentne 1 are stored
            // with an empty link, so this check does not find them.
            const QString guid = orderTextOf(Source, u"GUID"_s);
            if (order && !guid.isEmpty() && po->Locate(u"GUIDzm"_s, Variant(guid)))
                continue;
            TField *quantity = Source->FieldByName(quantityField);
            // Zero and negative quantities are dropped before Append, so no empty position is left
            // behind.
            if (quantity->AsCurrency().Raw() <= 0)
                continue;

            // 2. The position and the header's "dotyczy".
            po->Append();
            orderCopyWhereBoth(Source, po, u"uwagi"_s);
            // Each copied row adds its order number: an empty dotyczy with orders 12 and 15 grows
            // to "Dot.:  12,  15, ". The inner try keeps a failure here from stopping the position
            // itself.
            if (TField *number = Source->FindField(u"NrZamw"_s)) {
                try {
                    orderIntoEdit(h);
                    TField *about = h->FieldByName(u"dotyczy"_s);
                    QString text = about->AsString();
                    if (text.isEmpty())
                        text = u"Dot.: "_s;
                    about->SetAsString(text + u" "_s + number->AsString() + u", "_s);
                    h->Post();
                } catch (const std::exception &e) {
                    qCWarning(lcOrderPositions) << "the header's dotyczy was not extended:" << e.what();
                }
            }

            // 3. The order's link and warehouses.
            if (order) {
                if (!keepWarehouses) {
                    orderSetIf(po, u"GUIDzm"_s,
                               orderIntOf(Source, u"permanentne"_s) == 1 ? Variant(QString()) : Variant(guid));
                    const int issuing = orderIntOf(Source, u"magazynwys"_s);
                    const int own = orderIntOf(Source, u"idnmagazyn"_s);
                    const int magTyp = orderIntOf(Source, u"MagTyp"_s);
                    int from = 0, to = 0;
                    // Sets the direction of the goods. For kind 27 or 52 with magazynwys 5 and
                    // idnmagazyn 2, MagTyp 2 gives from 5 and to 0, MagTyp 0 gives from 0 and to
                    // 5, and any other MagTyp gives from 2 and to 5. Kind 73 uses idnmagazyn
                    // alone, on the side MagTyp selects.
                    switch (SourceKind) {
                    case 28:
                    case 74: to = issuing; break;
                    case 73:
                        orderCopyWhereBoth(Source, po, u"RcNgGuid"_s);
                        orderCopyWhereBoth(Source, po, u"OsobaGuid"_s);
                        if (magTyp == 2)
                            from = own;
                        else
                            to = own;
                        break;
                    case 27:
                    case 52:
                        if (magTyp == 2)
                            from = issuing;
                        else if (magTyp == 0)
                            to = issuing;
                        else {
                            to = issuing;
                            from = own;
                        }
                        break;
                    case 91:
                        to = issuing;
                        from = own;
                        break;
                    default: break;
                    }
                    // Both sides are written, so the unused one becomes 0 even if the new position
                    // came with a default.
                    orderSetIf(po, u"zmagazynu"_s, from);
                    orderSetIf(po, u"domagazynu"_s, to);
                }
                // Unlike GUIDzm, this link is stored even when the warehouses are kept, and also
                // for rows with permanentne 1.
                orderSetIf(po, u"GUID_ZmPo_MM"_s, guid);
            }

            // 4.-7. Calculation mode, quantities, price flags and prices.
            orderCopyWhereBoth(Source, po, u"Rodzaj_Przeliczenia"_s);
            orderCopyWhereBoth(Source, po, u"WartnetWal"_s);
            // Rounded to the configured number of decimals: with a precision of 2, 1.234 is stored
            // as 1.23 in both ilosc and iloscdo.
            const Currency qty = Money::RoundToDigits(OPNGInfo().IloscPrecision, Money::Ratio(quantity->AsCurrency()));
            po->FieldByName(u"ilosc"_s)->SetAsCurrency(qty);
            if (TField *f = po->FindField(u"iloscdo"_s))
                f->SetAsCurrency(qty);
            // A price counts as copied only if the mode allows it and the source's cenanet is not
            // 0. The result is decided anew for each row, and a false here leads to PricePozycja
            // before the post.
            const bool keepPrices = PriceMode != opmNewPrice && orderFieldOf(Source, u"cenanet"_s) &&
                                    Source->FieldByName(u"cenanet"_s)->AsCurrency().Raw() != 0;
            KeepCopiedPrices = keepPrices;
            AskRecalcPrices = keepPrices;
            orderCopyWhereBoth(Source, po, u"idntowr"_s);
            if (PriceMode != opmNewPrice) {
                orderCopyWhereBoth(Source, po, u"idncennik"_s);
                orderCopyWhereBoth(Source, po, u"cenanet"_s);
                // Read back from the position, where it was copied above; only modes 3, 4, 5 and 7
                // also take the gross price from the source.
                const int calc = orderIntOf(po, u"Rodzaj_Przeliczenia"_s);
                if (calc == 3 || calc == 4 || calc == 5 || calc == 7)
                    orderCopyWhereBoth(Source, po, u"cenabrt"_s);
            }

            // 8.-9. The rate, into the position and the header.
            Currency rate;
            // Only this mode reads the rate from the source row. The other two look it up by the
            // header's currency and rate table for the document's issue date, or for the working
            // date when that is null.
            if (PriceMode == opmOrderPriceAndRate) {
                rate = Source->FieldByName(u"kurs"_s)->AsCurrency();
            } else {
                TField *date = h->FindField(u"datawystaw"_s);
                rate = GetLastKursBefore(orderIntOf(h, u"waluta"_s), orderIntOf(h, u"Idn_tab_kurs"_s),
                                         date && !date->IsNull() ? date->AsDateTime() : DocumentWorkingDate());
            }
            for (const QString &name : {u"info2"_s, u"info3"_s, u"info4"_s})
                orderCopyWhereBoth(Source, po, name);
            // Posted at once so that the header is not left in edit during the remaining steps.
            // Each copied row writes its rate here, so the header ends with the rate of the last
            // one.
            if (TField *headerRate = h->FindField(u"kurs"_s)) {
                orderIntoEdit(h);
                headerRate->SetAsCurrency(rate);
                h->Post();
            }
            if (TField *f = po->FindField(u"kurs"_s))
                f->SetAsCurrency(rate);
            orderCopyWhereBoth(Source, po, u"jednostka"_s);
            // The order's infozm goes into info, a different column, so copying by a shared name
            // would miss it.
            if (TField *info = orderFieldOf(Source, u"infozm"_s))
                orderSetIf(po, u"info"_s, info->Value());
            orderCopyWhereBoth(Source, po, u"RecepturaGuid"_s);
            // The order link of a document's position travels on; an order's
            // own position was linked above (the names are one column).
            if (!order)
                orderCopyWhereBoth(Source, po, u"GuidZm"_s);
            orderCopyWhereBoth(Source, po, u"nr_seryjny_do_instancji"_s);
            orderCopyWhereBoth(Source, po, u"kreuj_instancje"_s);
            orderCopyWhereBoth(Source, po, u"oplata_produktowa"_s);

            // 10.-11. Categories, goods and descriptive fields.
            if (DocSettingBool(u"PrzepiszKatColeZPozycjiZM%1"_s.arg(orderIntOf(Source, u"rodzaj"_s)), false))
                for (int i = 0; i < 10; ++i)
                    orderCopyWhereBoth(Source, po, u"kat%1"_s.arg(i));
            orderCopyWhereBoth(Source, po, u"usluga"_s);
            orderCopyWhereBoth(Source, po, u"towrsymb"_s);
            // The name may hold month and year placeholders, which are filled in from the
            // document's issue date and not from the order's.
            if (TField *name = orderFieldOf(Source, u"towrnazwa"_s)) {
                TField *date = h->FindField(u"DataWystaw"_s);
                orderSetIf(po, u"towrnazwa"_s,
                      ExpandMonthPlaceholders(name->AsString(), date && !date->IsNull() ? date->AsDateTime()
                                                                                        : DocumentWorkingDate()));
            }
            for (const QString &name : {u"uwagi"_s, u"uwagi2"_s, u"ilosc_L_do_przeliczen"_s, u"ilosc_M_do_przeliczen"_s,
                                        u"id_przelicznika"_s, u"przelicznik"_s, u"opakowanie_zwrotne"_s})
                orderCopyWhereBoth(Source, po, name);
            if (PriceMode != opmNewPrice)
                orderCopyWhereBoth(Source, po, u"rabat"_s);

            // 12. The VAT rate by the document's kind.
            if (TField *vat = po->FindField(u"idnvat"_s)) {
                // The first matching rule wins. Kinds 62, 80 and 81 get the zero rate unless the
                // source is not subject to VAT; such a row falls through to the last rule, which
                // keeps its rate. That rule carries over only the rates in keptRates, so with an
                // ordinary source rate the position keeps the one it already has.
                const int sourceVat = orderIntOf(Source, u"idnVat"_s);
                if (kind == 50 && DocSettingBool(u"Wymuszaj_zero_stawke_VAT_dla_STFE"_s, false))
                    vat->SetAsInteger(zero);
                else if ((kind == 62 || kind == 80 || kind == 81) && sourceVat != notSubject)
                    vat->SetAsInteger(zero);
                else if (kind == 6)
                    vat->SetAsInteger(notSubject);
                else if (DocSettingBool(u"Przepisz_stawke_VAT_z_ZM"_s, false) && IsOrderSourceKind(kind) &&
                         kind != 91)
                    orderCopyWhereBoth(Source, po, u"idnvat"_s);
                else if (orderFieldOf(Source, u"idnVat"_s) && vat->AsInteger() != sourceVat &&
                         keptRates.contains(sourceVat))
                    vat->SetAsInteger(sourceVat);
            }

            // 13. A delivery order's symbols by the document's symbol type.
            if ((SourceKind == 28 || SourceKind == 74) && !copySymbols && Source->FindField(u"TypSymbolow"_s)) {
                // The type is set to 0 before RefreshTowarSymbol receives the field, and after
                // towrsymb was copied, so the refresh has the last word on the symbol.
                TField *type = po->FieldByName(u"TypSymbolow"_s);
                type->SetAsInteger(0);
                Positions()->RefreshTowarSymbol(type);
            }
            // 14. A position whose price was not copied (a new price asked
            // for, or none on the order) is priced before it is posted.
            if (!KeepCopiedPrices)
                PricePozycja(po);
            // Comes last because an exception in any step above leaves the row in insert state,
            // which the handler below then cancels.
            po->Post();
        }
    } catch (const std::exception &e) {
        // What was appended stays; the position being filled is dropped and
        // the user learns why the rest is missing.
        if (po->State() == dsInsert)
            po->Cancel();
        // The error ends here, so RealiseOrdersIntoPozycje still posts the header and checks the
        // positions that were copied.
        qCWarning(lcOrderPositions) << "copying order positions stopped:" << e.what();
        ScreenWarning(QString::fromUtf8(e.what()));
    }
}
