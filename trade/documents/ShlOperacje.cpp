/*
 * Drives the editing of a document header together with its positions. The kind number of the
 * current record decides most things: ReadRodzajInfo turns it into cached flags, which must be
 * read again when the record or its kind changes. TCustomIngPoCom runs the header's action first
 * and goes on to the positions shell, its first detail, only if that succeeded. The loops over
 * records hold the controls still and put the cursor back when they end.
 */
#include "trade/documents/ShlOperacje.h"

#include "trade/documents/OPNGInfo.h"
#include "trade/documents/SubOperPozycje.h"

#include "datasets/ControlsDisabled.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QScopeGuard>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

bool chainSetting(const QString &key, bool def, const QString &section)
{
    // Without a settings store the default passed in is the answer.
    IRegKelt *store = RegKelt();
    return store ? store->ReadBool(key, def, section) : def;
}

}   // namespace

// ---------------------------------------------------------------- TShlOperacjeBrowse

TShlOperacjeBrowse::TShlOperacjeBrowse(TComponent *owner) : TShellOperacjePersistant(owner) {}

std::unique_ptr<TSubOper_Operacje> TShlOperacjeBrowse::CreateSubOperacje()
{
    return std::make_unique<TSubOper_Operacje>();
}

std::unique_ptr<TSubOper_Kontrah> TShlOperacjeBrowse::CreateSubKontrah()
{
    auto k = std::make_unique<TSubOper_Kontrah>();
    k->NameFieldName = u"kontrnazwa"_s;
    return k;
}

std::unique_ptr<TSubOper_Operacje> TShlOperacjeBrowse::CreateSubPozycje() { return std::make_unique<TSubOper_Pozycje>(); }

void TShlOperacjeBrowse::AfterSetDataSet()
{
    // The base goes first, so the sub-object binds to the dataset just set; a null sub-object is
    // skipped.
    TShellOperacjePersistant::AfterSetDataSet();
    if (SubOperacje())
        SubOperacje()->BindDataSet();
}

// ---------------------------------------------------------------- TShlOperacje

TShlOperacje::TShlOperacje(TComponent *owner) : TShlOperacjeBrowse(owner) {}

int TShlOperacje::GetRodzajValue() const
{
    TDataSet *ds = GetDataSet();
    TField *f = ds && ds->Active() ? ds->FindField(u"rodzaj"_s) : nullptr;
    // No dataset, a closed one and one without the column all give -1.
    return f ? f->AsInteger() : -1;
}

bool TShlOperacje::KindHasKontrahent(int Rodzaj, bool KontrahentNaDokMag)
{
    if (Rodzaj == 9)
        return false;
    const int g = GrupaOfRodzaj(Rodzaj);
    if (g < 0)
        return false;
    // The setting matters for group 2 alone: groups 0, 1 and 3 to 6 pass either way. A kind of
    // group 2 that is not listed below has a counterparty only with KontrahentNaDokMag on.
    const bool byGroup = KontrahentNaDokMag ? g < 7 : (g < 2 || (g >= 3 && g <= 6));
    return byGroup || g == kgBN || Rodzaj == 10 || Rodzaj == 12 || Rodzaj == 16 || Rodzaj == 17 || Rodzaj == 70 ||
           Rodzaj == 104;
}

bool TShlOperacje::KindHasPozycje(int Rodzaj, bool ZakupPozostalyMaPozycje)
{
    const int g = GrupaOfRodzaj(Rodzaj);
    const bool has = g == kgST || g == kgZT || g == kgMG || g == kgZM || g == kgSE || Rodzaj == 75 || Rodzaj == 78 ||
                     Rodzaj == 92;
    // The setting counts for kind 23 only; it cannot take positions away from a kind accepted
    // above.
    return has || (Rodzaj == 23 && ZakupPozostalyMaPozycje);
}

void TShlOperacje::ReadRodzajInfo()
{
    Rodzaj = GetRodzajValue();
    const TOperKind *k = OperKindOf(Rodzaj);
    // An unknown kind leaves these at 0, which is also a possible group number, so IsSprzedaz
    // below tests k as well.
    Grupa = k ? k->grupa : 0;
    KierunekMag = k ? k->kierunek_mag : 0;
    Klasa = k ? k->klasa : 0;
    StronaRozrach = k ? k->strona_rozrach : 0;
    HasPozycje = KindHasPozycje(Rodzaj, false);
    // The first test was made with the setting off, so the store is asked only when the answer
    // depends on it, for kind 23.
    if (!HasPozycje && Rodzaj == 23) {
        m_zakupPozostalyMaPozycje =
            chainSetting(u"Zakup pozostaly ma pozycje"_s, m_zakupPozostalyMaPozycje, TOPNGInfo::SettingsPath);
        HasPozycje = m_zakupPozostalyMaPozycje;
    }
    const bool naDokMag = chainSetting(u"Kontrahent_na_DokMag"_s, false, TOPNGInfo::SettingsPath);
    IsSprzedaz = k && Grupa == kgST;
    TDataSet *ds = GetDataSet();
    TSubOper_Operacje *header = SubOperacje();
    HasDataVat = IsVatDocumentRodzaj(Rodzaj);
    // With a header sub-object and a dataset the record itself is asked; otherwise the kind number
    // alone decides. The two flags further down follow the same pattern.
    IsSaleSide = header && ds ? header->IsSaleSideGroupOf(ds) : IsSaleSideGroupRodzaj(Rodzaj);
    HasKontrahent = KindHasKontrahent(Rodzaj, naDokMag);
    IsKorekta = header && ds ? header->IsKorektaOf(ds) : IsKorektaRodzaj(Rodzaj);
    IsDeliveryDifference = header && ds ? header->IsDeliveryDifferenceOf(ds) : IsDeliveryDifferenceRodzaj(Rodzaj);
}

void TShlOperacje::CompleteAllRecords()
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active())
        return;
    TControlsDisabled frozen(ds);
    const TBookmark here = ds->GetBookmark();
    // Declared after frozen and so destroyed before it: the cursor is back in place before the
    // controls wake up.
    auto back = qScopeGuard([&] {
        if (here.IsValid())
            ds->GotoBookmark(here);
    });
    for (ds->First(); !ds->Eof(); ds->Next()) {
        if (ds->UpdateStatus() != usUnmodified || NeedsCompletion()) {
            ds->Edit();
            // A shell may complete the record once more while posting, as TShlPo does in
            // DataSetBeforePost, so an override must give the same result when run twice.
            CompleteRecord();
            ds->Post();
        }
    }
}

int TShlOperacje::CheckPozycjeWarnings(int Wanted)
{
    TDataSet *ds = GetDataSet();
    if (Wanted == 0 || !ds || !ds->Active())
        return 0;
    const bool has = !ds->IsEmpty();
    double sum = 0;
    bool goods = false;
    // The rows are walked only when a quantity warning is wanted, so a check for missing positions
    // alone neither moves the cursor nor needs the Ilosc column.
    if (has && (Wanted & (pwOnlyServices | pwAllQuantitiesZero))) {
        TControlsDisabled frozen(ds);
        const TBookmark here = ds->GetBookmark();
        auto back = qScopeGuard([&] {
            if (here.IsValid())
                ds->GotoBookmark(here);
        });
        TField *ilosc = ds->FieldByName(u"Ilosc"_s);
        TField *usluga = ds->FindField(u"usluga"_s);
        const bool both = (Wanted & pwOnlyServices) && (Wanted & pwAllQuantitiesZero);
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // Absolute values keep opposite quantities from cancelling out: 5 and -5 add up to 10,
            // not to zero.
            const double q = std::fabs(ilosc->AsFloat());
            sum += q;
            // Goods count only with a quantity. A service of 2 beside goods of 0 gives sum 2 and
            // goods false, which is reported as only services. Without the usluga column each
            // position counts as goods.
            goods = goods || ((!usluga || usluga->AsInteger() == 0) && q > 0);
            // Stops once no wanted warning can arise any more. The sum may then be partial, which
            // is enough because it is only compared with zero.
            if ((both && goods && sum > 0) || (Wanted == pwOnlyServices && goods) ||
                (Wanted == pwAllQuantitiesZero && sum > 0))
                break;
        }
    }
    // At most one bit comes out: the first needs an empty dataset, the others need rows, and those
    // two differ in whether the sum is zero.
    int result = 0;
    if ((Wanted & pwNoPositions) && !has)
        result |= pwNoPositions;
    if ((Wanted & pwOnlyServices) && has && !goods && sum != 0)
        result |= pwOnlyServices;
    if ((Wanted & pwAllQuantitiesZero) && has && sum == 0)
        result |= pwAllQuantitiesZero;
    return result;
}

// ---------------------------------------------------------------- TCustomIngPoCom

TCustomIngPoCom::TCustomIngPoCom(TComponent *owner) : TShlOperacje(owner) {}

bool &TCustomIngPoCom::NewCorrections()
{
    // One switch shared by all controllers, off at the start; callers change it through the
    // returned reference.
    static bool on = false;
    return on;
}

bool TCustomIngPoCom::EditRecordChecked(int ActionCode, const Variant &Key)
{
    Variant key = Key;
    if (key.IsEmpty()) {
        if (SourceShell) {
            key = SourceShell->GetKeyValue();
        } else if (ActionCode != 17) {
            // An edit or delete with neither a key nor a source shell has no record to work on.
            Refused = true;
            return false;
        }
    }
    const TRecordAction action = ActionCode == 17 ? saInsert : ActionCode == 19 ? saDelete : saEdit;
    return EditRecord(key, action);
}

void TCustomIngPoCom::SetDataSets(TDataSet *Header, TDataSet *Positions)
{
    SetDataSet(Header);
    if (TShlOperacje *po = GetShlPo())
        po->SetDataSet(Positions);
}

void TCustomIngPoCom::CloseAfterEdit(bool DoClose)
{
    if (DoClose)
        Close();
}

TShlOperacje *TCustomIngPoCom::GetShlPo() const
{
    // Only the first detail is looked at: if it is not a TShlOperacje, the result is null even
    // when a later one would fit.
    return Details().isEmpty() ? nullptr : qobject_cast<TShlOperacje *>(Details().first());
}

void TCustomIngPoCom::AddShlPo(TShlOperacje *Positions) { AddDetail(Positions); }

bool TCustomIngPoCom::EditRecordWithPozycje(int ActionCode, const Variant &Key)
{
    // Cleared beforehand because EditRecordChecked only sets it; a refusal left from an earlier
    // call would end this one too.
    Refused = false;
    if (!EditRecordChecked(ActionCode, Key) || Refused)
        return false;
    TShlOperacje *po = GetShlPo();
    TDataSet *ds = GetDataSet();
    TField *typ = ds ? ds->FindField(u"rodzaj_typ"_s) : nullptr;
    if (NewCorrections() && IsKorektaRodzaj(GetRodzajValue()) && typ && typ->AsInteger() == 1) {
        // Corrections of this type keep their position changes in the correction table.
        if (po)
            po->Close();
        return true;
    }
    return po ? po->EditRecord(Variant(), saEdit) : true;
}

int TCustomIngPoCom::WarnAboutPozycje(int Wanted)
{
    // HasPozycje is tested below, so the cache has to match the current record first.
    ReadRodzajInfo();
    TShlOperacje *po = GetShlPo();
    TDataSet *positions = po ? po->GetDataSet() : nullptr;
    if (!HasPozycje || !positions || !positions->Active())
        return 0;
    const int bits = po->CheckPozycjeWarnings(Wanted);
    if (bits == 0)
        return 0;
    QString text = WarningHeader;
    // The setting silences only the services text; the other two warnings force the message. With
    // it off, a document of services alone still returns pwOnlyServices, but nothing is shown.
    bool show = chainSetting(u"Ostrzegac_gdy_tylko_uslugi"_s, false, u"E_Sprzedaz"_s);
    if (show && (bits & pwOnlyServices))
        text += u"\n"_s + OnlyServicesText;
    if (bits & pwNoPositions) {
        text += u"\n"_s + NoPositionsText;
        show = true;
    }
    if (bits & pwAllQuantitiesZero) {
        text += u"\n"_s + ZeroQuantitiesText;
        show = true;
    }
    if (show)
        ScreenMessage(u"UWAGA\r"_s + text);
    return bits;
}
