// The services the document editor asks of the sales controller while a
// header is edited: totals, the VAT date, the payment captions, the weight
// and the warehouse of the whole document.

#include "trade/sales/INgPoCOMSprzed.h"

#include "trade/documents/DocumentSettings.h"
#include "trade/documents/OperKinds.h"
#include "trade/sales/SalesRows_p.h"

#include "sorvan/C_Sorvan.h"

#include "core/DateTime.h"
#include "datasets/ControlsDisabled.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"

#include <QDate>
#include <QLoggingCategory>

#include <cmath>

using namespace sales_rows;

namespace {

// Category for what these services only log, such as ChangeMagazyn's failure, which goes to the
// log and not to the caller.
Q_LOGGING_CATEGORY(lcHeaderServices, "tarnik.trade.header")

// A value in fixed point with four decimals.
qint64 headerFixed4(double v) { return std::llround(v * 10000.0); }

// A missing dataset, a missing field and a null all count as 0, so headerSums can be given names
// that a table may lack.
double headerFloat(TDataSet *ds, const QString &name)
{
    TField *f = saleField(ds, name);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// The sums of the named fields over every row of the dataset, its row kept.
// A name "a-b" sums the difference of two fields.
QList<qint64> headerSums(TDataSet *ds, const QStringList &names)
{
    QList<qint64> sums(names.size(), 0);
    // The walk below moves the cursor, so the row is marked first. The mark is checked before the
    // return because an empty dataset may have no row to go back to.
    const TBookmark mark = ds->GetBookmark();
    TControlsDisabled quiet(ds);
    for (ds->First(); !ds->Eof(); ds->Next())
        for (int i = 0; i < names.size(); ++i) {
            // The hyphen is the separator here, so a field whose own name holds one cannot be
            // summed. "j_wartnet-b_wartnet" with 80 and 100 gives 800000 - 1000000 = -200000, that
            // is -20.
            const QStringList parts = names[i].split(u'-');
            // Each value is rounded to four decimals before it is added, so the sum is exact
            // integer arithmetic: 0.1 and 0.2 become 1000 and 2000, and 3000 is later written as
            // 0.3. Adding doubles would let tiny errors pile up over many rows.
            qint64 v = headerFixed4(headerFloat(ds, parts[0]));
            if (parts.size() == 2)
                v -= headerFixed4(headerFloat(ds, parts[1]));
            sums[i] += v;
        }
    if (ds->BookmarkValid(mark))
        ds->GotoBookmark(mark);
    return sums;
}

// Indexed by month minus one. The genitive is the form Polish needs after a day number.
const char *const GenitiveMonths[] = {"stycznia", "lutego",   "marca",    "kwietnia", "maja",     "czerwca",
                                      "lipca",    "sierpnia", "września", "października", "listopada", "grudnia"};

// Kinds whose due date PaymentDueCaption gives as the field's own text, without the Polish
// wording.
bool isExportKind(int k) { return k == 50 || k == 62 || k == 80 || k == 81; }

}   // namespace

// Takes the header's five totals from one source: the VAT table when asked, the correction rows
// for a correction kept in the new tables, otherwise the positions. When the header or the chosen
// source is not open, the header keeps its totals.
void TINgPoCOMSprzed::RecalcNgTotals(bool FromVatTable)
{
    TDataSet *h = GetDataSet();
    if (!h || !h->Active())
        return;
    QList<qint64> sums;
    if (FromVatTable) {
        if (!VatTableDataSet || !VatTableDataSet->Active())
            return;
        sums = headerSums(VatTableDataSet, {u"netto"_s, u"vat"_s, u"brutto"_s, u"NettoWal"_s});
        // The VAT table yields four sums, while the loop at the end reads five; this entry keeps
        // sums[4] in range and sets BruttoWal to 0 on this road.
        sums << 0;
    } else if (UseNewOppoTables(true, saleInt(h, u"rodzaj_typ"_s)) && IsKorektaRodzaj(GetRodzajNg()) &&
               saleInt(h, u"rodzaj_typ"_s) == 1 && CorrPozycjeDataSet && CorrPozycjeDataSet->Active()) {
        // A correction is totalled as the j_ amount less the b_ amount, so its totals may be
        // negative. The order of the names must match the header fields listed below, because they
        // are paired by index.
        sums = headerSums(CorrPozycjeDataSet, {u"j_wartnet-b_wartnet"_s, u"j_wartvat-b_wartvat"_s,
                                               u"j_wartbrt-b_wartbrt"_s, u"j_wartnetWal-b_wartnetWal"_s,
                                               u"j_wartbrtWal-b_wartbrtWal"_s});
    } else {
        TDataSet *po = GetPoDataSet();
        if (!po || !po->Active())
            return;
        sums = headerSums(po, {u"wartnet"_s, u"wartvat"_s, u"wartbrt"_s, u"wartnetWal"_s, u"wartbrtWal"_s});
    }
    saleEdit(h);
    const QStringList fields = {u"Netto"_s, u"Vat"_s, u"Brutto"_s, u"nettowal"_s, u"BruttoWal"_s};
    for (int i = 0; i < fields.size(); ++i)
        if (TField *f = saleField(h, fields[i]))
            f->SetAsFloat(double(sums[i]) / 10000.0);
    h->Post();
}

// Picks the date to offer by the kind's group, then copies its day into data_vat, asking first
// where the kind calls for it. The header is left in edit state; unlike RecalcNgTotals, nothing is
// posted here.
void TINgPoCOMSprzed::SyncDataVat()
{
    TDataSet *h = GetDataSet();
    if (!h || !h->Active() || !saleField(h, u"data_vat"_s))
        return;
    const int kind = GetRodzajNg();
    if (!IsVatDocumentRodzaj(kind))
        return;
    const int group = GrupaOfRodzaj(kind);
    const bool correction = IsKorektaRodzaj(kind);
    QString offered;
    bool ask = false;
    // With this setting a sale takes its sale date without any question, as ask stays false.
    if (group == kgST && DocSettingBool(u"DataVAT_inicjuj_z_datasprzed"_s, false, QString())) {
        offered = correction ? u"korekta_data_potw"_s : u"datasprzed"_s;
    } else if (group == kgST) {
        offered = correction ? u"korekta_data_potw"_s : u"datawplywu"_s;
        ask = !correction && (kind == 50 || kind == 80);
    } else {
        offered = u"datawplywu"_s;
        // && binds tighter than ||, so the setting governs only the two purchase groups; kinds 5,
        // 24, 62 and 81 ask whatever it says.
        ask = ((group == kgZT || group == kgZP) && DocSettingBool(u"PytacOPrzepisanieDatyWplywuDoDatyVAT"_s, true)) ||
            kind == 5 || kind == 24 || kind == 62 || kind == 81;
    }
    TField *from = saleField(h, offered);
    TField *vat = saleField(h, u"data_vat"_s);
    if (!from || from->IsNull() || DocSettingBool(u"NiePrzepisujDatyWplywuDoDatyVAT"_s, false))
        return;
    // The whole part of a TDateTime is the day: 45000.75 becomes 45000. Without this, two times on
    // one day would count as different dates.
    const double day = std::floor(double(from->AsDateTime()));
    // An equal day ends here, so repeated calls neither ask again nor put the header into edit.
    if (!vat->IsNull() && std::floor(double(vat->AsDateTime())) == day)
        return;
    const bool interactive = !Quiet && !Background && !Unattended;
    // Without a user the question is skipped and the date is copied as if he had agreed, unless
    // the setting checked below holds it back for the purchase groups.
    if (ask && interactive && !ScreenQuestion(DataVatQuestion.arg(saleDate(from->AsDateTime())), false)) {
        // The user keeps his VAT date: the editor shows him where it is.
        if (EditorCommand)
            EditorCommand(SetFocusDataVatCommand);
        return;
    }
    if (!interactive && (group == kgZT || group == kgZP) && DocSettingBool(u"InicjujDateVatNullDlaZTZP"_s, false))
        return;
    saleEdit(h);
    vat->SetAsDateTime(TDateTime(day));
}

// Empty without a date. 5 March 2024 gives "płatne do 5 marca 2024", or the field's own text for
// the kinds of isExportKind.
QString TINgPoCOMSprzed::PaymentDueCaption(TDataSet *Header)
{
    TField *date = Header && Header->Active() ? saleField(Header, u"dataplatnosci"_s) : nullptr;
    if (!date || date->IsNull())
        return QString();
    const QDate d = DateTimeToQDate(date->AsDateTime());
    return isExportKind(saleInt(Header, u"rodzaj"_s))
        ? date->AsString()
        : u"płatne do %1 %2 %3"_s.arg(d.day()).arg(QString::fromUtf8(GenitiveMonths[d.month() - 1])).arg(d.year());
}

QString TINgPoCOMSprzed::ExchangeRateCaption(TDataSet *Header)
{
    if (!Header || !Header->Active())
        return QString();
    TField *k = saleField(Header, u"kurs"_s);
    // All three texts go into one arg call, so a percent sign inside a field's text is not taken
    // for a placeholder. The rate is shown as its field formats it.
    return u"Kurs %1 z dnia %2: %3"_s.arg(saleText(Header, u"WalutaSymbol"_s), saleText(Header, u"datawaluty"_s),
                                          k ? k->DisplayText() : QString());
}

void TINgPoCOMSprzed::FillPaymentLabels(TDataSet *Header)
{
    // Labels are filled only while the header is already being edited; this never opens an edit,
    // so showing a document does not change it.
    if (!Header || (Header->State() != dsEdit && Header->State() != dsInsert))
        return;
    if (TField *due = saleField(Header, u"PlatneDo"_s))
        due->SetAsString(PaymentDueCaption(Header));
    if (TField *rate = saleField(Header, u"KursDnia"_s))
        rate->SetAsString(ExchangeRateCaption(Header));
}

void TINgPoCOMSprzed::UpdatePaymentLabels(TDataSet *Header)
{
    FillPaymentLabels(Header);
    UpdateLabelInfo();
}

// Sums the weights stored in oppo, so position changes not yet saved are not counted. An empty Key
// means the controller's own document.
double TINgPoCOMSprzed::GetPozycjeWaga(TDataSet *Header, const QString &Key)
{
    if (!saleField(Header, u"Waga"_s))
        return 0.0;
    const QString key = Key.isEmpty() ? GetKeyValue().ToString() : Key;
    TParams p;
    saleAddText(p, u"k"_s, key);
    // A header with fvrudowz 1 finds its positions by idnoperfin, any other by idnoper. The choice
    // comes from Header even when Key is given, so both must describe the same document.
    const QString by = saleInt(Header, u"fvrudowz"_s) == 1 ? u"idnoperfin"_s : u"idnoper"_s;
    double weight = 0.0;
    // Positions name their documents by the headers' numbers (idn).
    saleWork().GetFloat(u"SELECT ifnull(SUM(waga),0) as WagaPozIdnOper FROM oppo "
                        "WHERE %1 = (SELECT idn FROM opng WHERE GUID = :k)"_s.arg(by),
                        u"WagaPozIdnOper"_s, weight, &p);
    return weight;
}

// Returns a reference to one function shared by all controllers; assigning to it replaces the
// dialog everywhere. It returns true only after a choice, and the default leaves Warehouse
// untouched otherwise.
std::function<bool(int &)> &TINgPoCOMSprzed::ChooseWarehouse()
{
    static std::function<bool(int &)> choose = [](int &Warehouse) {
        IDbGuiSupport *gui = DbGuiSupport();
        if (!gui)
            return false;
        const std::unique_ptr<TClientDataSet> list =
            saleWork().OpenQueryOwned(u"SELECT IdnMagazynu, symbol, Opis FROM Magazyny ORDER BY IdnMagazynu"_s);
        if (!list)
            return false;
        list->Locate(u"IdnMagazynu"_s, Variant(Warehouse));
        if (!gui->ChoiceFromDataSet(u"Wybierz magazyn "_s, list.get(), 400, 400))
            return false;
        // The choice is read from the row on which the dialog left the list.
        Warehouse = list->FieldByName(u"IdnMagazynu"_s)->AsInteger();
        return true;
    };
    return choose;
}

void TINgPoCOMSprzed::ChangeMagazyn(bool Issuing)
{
    try {
        TDataSet *h = GetDataSet();
        const QString field = Issuing ? u"zmagazynu"_s : u"domagazynu"_s;
        int warehouse = saleInt(h, field);
        // A document with no warehouse in this field (0) is not given one here. The function is
        // tested before the call because an empty std::function throws.
        if (!h || warehouse == 0 || !ChooseWarehouse() || !ChooseWarehouse()(warehouse))
            return;
        saleEdit(h);
        salePut(h, field, warehouse);
        h->Post();
        TDataSet *po = GetPoDataSet();
        if (!po || !po->Active())
            return;
        TControlsDisabled quiet(po);
        // The positions carry the same warehouse field as the header, so every row the dataset
        // shows gets the new number too.
        for (po->First(); !po->Eof(); po->Next()) {
            saleEdit(po);
            salePut(po, field, warehouse);
            po->Post();
        }
    } catch (const std::exception &e) {
        qCWarning(lcHeaderServices) << "the document's warehouse was not changed:" << e.what();
    }
}
