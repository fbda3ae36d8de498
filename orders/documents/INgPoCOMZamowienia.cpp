/*
 * Fills, copies, clones, totals and renews orders: a zmng header with its zmpo positions, held in
 * two client datasets. InitNewNg fills a fresh header from NewParams, which PrepareNewDocument
 * derives from a source order. CreateFromOther and CloneOrder follow one path: initialise
 * NewParams, set the source and the mode, run ExecuteAction, let PrepareEditDocument carry header
 * fields over, copy the positions and apply. NewParams.SourceMode steers CopyPozycja and both
 * Prepare methods, so it has to be set before they run. BindOrderDataSets wires the datasets to
 * the controller and the positions shell.
 */
#include "orders/documents/INgPoCOMZamowienia.h"

#include "orders/documents/OrderState.h"
#include "orders/documents/OrderFields_p.h"
#include "orders/documents/ShlEZmPo.h"
#include "orders/documents/SubOperZamowienia.h"

#include "trade/documents/DocumentSettings.h"
#include "trade/documents/OPNGInfo.h"
#include "trade/documents/OperKinds.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "datasets/ControlsDisabled.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "objects/Guid.h"
#include "services/ScreenApplication.h"
#include "user/IUser60.h"

#include <QDate>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace order_fields;

namespace {









// Rounds to four decimals, halves away from zero: 12.34567 becomes 123456.7, then 123457, then
// 12.3457.
double round4(double v) { return std::round(v * 1e4) / 1e4; }

// Throws when there is no connection, so callers use the reference without a null test. An
// exception passes through the scope guards of CreateFromOther and CloneOrder, which still reset
// the controller.
IConnectSupport &orderWork()
{
    IConnectSupport *w = ConnectSupport();
    if (!w)
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return *w;
}

}   // namespace

TINgPoCOMZamowienia::TINgPoCOMZamowienia(TComponent *owner) : TINgPoCOM(owner)
{
    // Kind 27 is only the starting value; PrepareNewDocument replaces it when the order comes from
    // another one.
    NewParams.Rodzaj = 27;
    NewParams.AskKind = false;
    // The save writes the header and then its positions itself (OrderSave):
    // the server takes a line only under an order that stands.
    ApplyDetailsFirst = false;
}

TINgPoCOMZamowienia::~TINgPoCOMZamowienia() = default;

std::unique_ptr<TSubOper_Kontrah> TINgPoCOMZamowienia::CreateSubKontrah()
{
    auto k = std::make_unique<TSubOper_KontrahZM>();
    k->NameFieldName = u"kontrnazwa"_s;
    return k;
}

std::unique_ptr<TSubOper_Operacje> TINgPoCOMZamowienia::CreateSubPozycje()
{
    return std::make_unique<TSubOper_PozycjeZM>();
}

// Gives nullptr when the positions shell is missing or of another class, so a caller has to test
// the result.
TShlEZmPo *TINgPoCOMZamowienia::OrderPositions() const { return qobject_cast<TShlEZmPo *>(GetShlPo()); }

TSubOper_PozycjeZM *TINgPoCOMZamowienia::OrderPozycje() const
{
    return dynamic_cast<TSubOper_PozycjeZM *>(SubPozycje());
}

// ---------------------------------------------------------------- kinds

int TINgPoCOMZamowienia::CopyTargetKind(int SourceKind)
{
    // Kinds 28 and 74 both become 28, the five listed kinds keep their own, and any other becomes
    // 73. So 74 gives 28, 52 gives 52 and 60 gives 73. CloneOrder may overwrite this result on the
    // header later.
    switch (SourceKind) {
    case 28: case 74: return 28;
    case 27: case 52: case 87: case 91: case 108: return SourceKind;
    default: return 73;
    }
}

TDateTime TINgPoCOMZamowienia::RenewedDueDate(TDateTime Due, int CycleMonths)
{
    // QDate::addMonths keeps the day and cuts it to the month's length.
    return QDateToDateTime(DateTimeToQDate(Due).addMonths(CycleMonths));
}

int TINgPoCOMZamowienia::NewOrderWarehouse(int Kind, const TNgTransact &Params)
{
    // Kinds 28 and 74 take the receiving warehouse, the other listed kinds the source one. The
    // answer -1 means that the kind has no warehouse rule, and InitNewNg then does not write
    // idnmagazyn; 0 is a value like any other and is written.
    switch (Kind) {
    case 27: case 52: case 73: case 87: case 91: case 108: return Params.ZMagazynu;
    case 28: case 74: return Params.DoMagazynu;
    default: return -1;
    }
}

bool TINgPoCOMZamowienia::CopyTerminSetting()
{
    // Kind 73 reads its own setting from the section "Produkcja"; the other kinds read theirs from
    // "Zamowienia". Both count as on when not set. The kind is taken from the header, so the
    // header must be filled first.
    return intOf(GetDataSet(), u"rodzaj"_s) == 73
        ? DocSettingBool(u"Przepisywac_Terminrealizacji_Z_Naglowka dla zlecen"_s, true, u"Produkcja"_s)
        : DocSettingBool(u"Przepisywac_Terminrealizacji_Z_Naglowka"_s, true, u"Zamowienia"_s);
}

// ---------------------------------------------------------------- a new order

void TINgPoCOMZamowienia::InitNewNg(TNgTransact &Params)
{
    // The inherited initialisation goes first, so that the values set below have the last word.
    TINgPoCOM::InitNewNg(Params);
    TDataSet *h = GetDataSet();
    const IUser *user = CurrentUser();
    setIf(h, u"idnuser"_s, user ? user->GetLogin() : QString());
    if (auto *u60 = dynamic_cast<const TIUser60 *>(user))
        setIf(h, u"CreatorGUID"_s, u60->GetPersonGUID());
    setIf(h, u"Create_At"_s, Now());
    const int kind = Params.Rodzaj;
    setIf(h, u"rodzaj"_s, kind);
    setIf(h, u"rodzaj_typ"_s, Params.RodzajTyp);
    for (const QString &name : {u"ilepoz"_s, u"ilepozzreal"_s, u"netto"_s, u"nettoWal"_s, u"rezerwacja"_s, u"wersja"_s,
                                u"idn_tab_kurs"_s, u"transza_zamow"_s})
        setIf(h, name, 0);
    setIf(h, u"kontrGUID"_s, Params.KontrGUID);
    const TDateTime today = DocumentWorkingDate();
    setIf(h, u"datawystaw"_s, today);
    setIf(h, u"datawplywu"_s, today);
    setIf(h, u"Waluta"_s, Params.Waluta);
    // A rate that is zero, negative or too small to be real falls back to 1.0, so amounts are
    // never multiplied or divided by about nothing: 0 gives 1.0, while 4.25 stays.
    setIf(h, u"kurs"_s, Params.Kurs > 0.00001 ? Params.Kurs : 1.0);
    setIf(h, u"Tymczasowa"_s, kind == 73 ? 0 : Params.Tymczasowa);
    if (const int w = NewOrderWarehouse(kind, Params); w >= 0)
        setIf(h, u"idnmagazyn"_s, w);
    // Reads idnmagazyn back from the header, so it has to follow the line that sets it. Kind 91
    // takes DoMagazynu, but only when both warehouses are given: from 3 to 5 gives idnmagazyn 3
    // and MagazynWys 5, from 3 to 0 gives 3 in both.
    setIf(h, u"MagazynWys"_s, kind == 91 ? Variant(Params.ZMagazynu > 0 && Params.DoMagazynu > 0 ? Params.DoMagazynu
                                                                                                  : intOf(h, u"idnmagazyn"_s))
                                         : Variant(intOf(h, u"idnmagazyn"_s)));
    // Only kinds 27 and 28 can start without a completion date, when the setting is off; the other
    // kinds get both dates whatever it says.
    if (DocSettingBool(u"Inicjuj_Termin_Realizacji"_s, true, u"Zamowienia"_s) || (kind != 27 && kind != 28)) {
        setIf(h, u"terminrealizacji"_s, Params.Data);
        setIf(h, u"terminrealizacji_plan"_s, Params.Data);
    }
    TParams p;
    p.CreateParam(ftInteger, u"r"_s).SetValue(kind);
    QString lang;
    // lang stays empty when the kind has no language of its own, and the header then gets "pl".
    orderWork().GetString(u"SELECT lang_id FROM operdoc WHERE rodzaj = :r"_s, u"lang_id"_s, lang, &p);
    setIf(h, u"lang_id"_s, lang.isEmpty() ? u"pl"_s : lang);
}

// ---------------------------------------------------------------- totals and counts

void TINgPoCOMZamowienia::CalcNgTotals()
{
    TDataSet *h = GetDataSet();
    TDataSet *p = GetPoDataSet();
    if (!h || !p || !p->Active())
        return;
    // The sums are kept unrounded through the loop and rounded once when written, so that rounding
    // errors of single lines do not add up.
    double net = 0, netWal = 0, gross = 0;
    int count = 0, realised = 0;
    {
        TControlsDisabled frozen(p);
        // The loop moves the cursor, so the current position's GUID is kept and located again
        // afterwards. An empty dataset has no row to return to, and the empty Variant skips that
        // step.
        const Variant here = p->IsEmpty() ? Variant() : fieldOf(p, u"GUID"_s)->Value();
        for (p->First(); !p->Eof(); p->Next()) {
            ++count;
            net += floatOf(p, u"wartnet"_s);
            netWal += floatOf(p, u"wartnetWal"_s);
            gross += floatOf(p, u"wartbrt"_s);
            if (CountsAsRealised(floatOf(p, u"Ilosc"_s), floatOf(p, u"zrealizowano"_s)))
                ++realised;
        }
        if (!here.IsEmpty())
            p->Locate(u"GUID"_s, here, {});
    }
    // The header is written even when there are no positions: all sums and both counts then become
    // 0.
    intoEdit(h);
    setIf(h, u"netto"_s, round4(net));
    setIf(h, u"nettoWal"_s, round4(netWal));
    setIf(h, u"brutto"_s, round4(gross));
    setIf(h, u"ilepoz"_s, count);
    setIf(h, u"ilepozzreal"_s, realised);
    h->Post();
}

void TINgPoCOMZamowienia::GetPozycjeCount(TDataSet *, const QString &Key, int &Count, int &Realised)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Key);
    // The join on wersja counts only the lines of the header's current version. A line is realised
    // when zrealizowano equals ilosc; a null in either counts as not realised, and the outer
    // IFNULL turns the sum over no lines into 0.
    auto r = orderWork().OpenQueryOwned(u"SELECT COUNT(*) AS ilepoz, IFNULL(SUM(IFNULL(zrealizowano = ilosc, 0)), 0) "
                                        "AS IlepozZreal FROM zmpo p JOIN zmng z ON z.GUID = p.IdnNG AND "
                                        "z.wersja = p.wersja WHERE p.IdnNG = :g"_s,
                                        &p);
    Count = r && !r->Eof() ? r->FieldByName(u"ilepoz"_s)->AsInteger() : 0;
    Realised = r && !r->Eof() ? r->FieldByName(u"IlepozZreal"_s)->AsInteger() : 0;
}

QString TINgPoCOMZamowienia::GetPozycjeFieldList()
{
    return u"towrsymb;ilosc;IleOpakowan;cenanet;rabat;CCenaNetzRab;Cwartnet;CWartvat;wartnetwal;ilewopakowaniu;CWartbrt;"
           "zrealizowano;terminrealizacji;towrnazwa;Ccenabrt"_s;
}

double TINgPoCOMZamowienia::GetOrderWeight(const QString &Guid, TDataSet *DataSet)
{
    // A dataset given without the field Waga means that weights are not in use, and the server is
    // not asked. A null DataSet skips this test.
    if (DataSet && !DataSet->FindField(u"Waga"_s))
        return 0;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Guid.isEmpty() ? GetNgGUID() : Guid);
    // Only the highest stored version is summed, since the lines of older versions share the same
    // IdnNG and would be counted again. An empty Guid stands for the current order.
    auto r = orderWork().OpenQueryOwned(u"SELECT IFNULL(SUM(waga), 0) AS WagaPozInNg FROM zmpo WHERE IdnNG = :g AND "
                                        "wersja = (SELECT IFNULL(MAX(wersja), 0) FROM zmpo WHERE IdnNG = :g)"_s,
                                        &p);
    return r && !r->Eof() ? r->FieldByName(u"WagaPozInNg"_s)->AsFloat() : 0.0;
}

void TINgPoCOMZamowienia::DeleteZeroPozycje()
{
    // With QuantityFromChanges set the zero lines stay; the inherited deletion runs in the other
    // cases, also when the sub-object is of another class.
    if (TSubOper_PozycjeZM *sub = OrderPozycje(); sub && sub->QuantityFromChanges)
        return;
    TINgPoCOM::DeleteZeroPozycje();
}

// ---------------------------------------------------------------- positions

void TINgPoCOMZamowienia::CopyTerminToPozycje()
{
    TDataSet *h = GetDataSet();
    TDataSet *p = GetPoDataSet();
    if (!h || !p || !p->Active())
        return;
    // CopyTerminSetting supplies the default, so the kind's own setting decides until the
    // "Pytanie" one is stored.
    const bool copy = DocSettingBool(u"Przepisywac_Terminrealizacji_Z_Naglowka_Pytanie"_s, CopyTerminSetting(),
                                     u"Zamowienia"_s);
    TControlsDisabled frozen(p);
    for (p->First(); !p->Eof(); p->Next()) {
        // Each line is edited and posted even when the date is not copied, so the work done at
        // posting runs for it either way.
        p->Edit();
        if (copy)
            copyIf(h, u"terminrealizacji"_s, p, u"terminrealizacji"_s);
        p->Post();
    }
}

// Changes no field itself: the empty edit and post make the dataset's posting steps run again for
// each position.
void TINgPoCOMZamowienia::RepostPozycje()
{
    TDataSet *p = GetPoDataSet();
    if (!p || !p->Active())
        return;
    TControlsDisabled frozen(p);
    for (p->First(); !p->Eof(); p->Next()) {
        p->Edit();
        p->Post();
    }
}

// Asks the server which VAT rate applies to the goods on the date, sent as ISO text. Without an
// answer the current rate is kept, so a caller can write the result back unconditionally.
int TINgPoCOMZamowienia::CheckedVatRate(const QString &Goods, TDateTime Date, int Current)
{
    TParams p;
    p.CreateParam(ftString, u"t"_s).SetValue(Goods);
    p.CreateParam(ftString, u"d"_s).SetValue(DateTimeToQDate(Date).toString(u"yyyy-MM-dd"_s));
    p.CreateParam(ftString, u"v"_s).SetValue(QString::number(Current));
    auto r = orderWork().OpenQueryOwned(
        u"CALL erp_vat_tools('Select.Check.IdVat.for.IdnTowr.and.Date', :t, :d, :v, '', '')"_s, &p);
    return r && !r->Eof() ? r->FieldByName(u"IdVat"_s)->AsInteger() : Current;
}

void TINgPoCOMZamowienia::CopyPozycja(TDataSet *Source, TDataSet *Target, bool KeepGUID, bool MergeByGoods)
{
    TINgPoCOM::CopyPozycja(Source, Target, KeepGUID, MergeByGoods);
    // The inherited copy is enough for a plain copy. The resets below are for a clone, which
    // starts as an unrealised order.
    if (NewParams.SourceMode != ormClone || !Target)
        return;
    intoEdit(Target);
    setIf(Target, u"zrealizowano"_s, 0);
    // When cloning from the next order's quantity, a negative value is cut to 0 and the rest
    // rounded: -2 gives 0, 1.23456 gives 1.2346. Otherwise the ordered quantity is taken
    // unchanged. Ilosc_Pierwotna gets the same number, so the clone starts with no difference
    // between them.
    const double q = m_cloneFromNextOrder ? round4(std::max(0.0, floatOf(Source, u"ilosc_na_przyszlym"_s)))
                                          : floatOf(Source, u"Ilosc"_s);
    setIf(Target, u"ilosc"_s, q);
    setIf(Target, u"Ilosc_Pierwotna"_s, q);
    for (const QString &name : {u"Ilosc_Zmiana"_s, u"zwrot_zrealizowany"_s, u"Tymczasowa"_s, u"Zwrot"_s,
                                u"zwrot_platny"_s, u"Ilosc_ZmianaWydano"_s, u"zlecono"_s, u"spakowano"_s,
                                u"RemoteTime"_s})
        setIf(Target, name, 0);
    setIf(Target, u"osobaGUID"_s, QString());
    // The date comes from the new header, not from the source line, so the header's date must be
    // set before positions are copied.
    copyIf(GetDataSet(), u"terminrealizacji"_s, Target, u"terminrealizacji"_s);
    copyIf(Source, u"TowrNazwa"_s, Target, u"TowrNazwa"_s);
    Target->Post();
}

// ---------------------------------------------------------------- from another order

void TINgPoCOMZamowienia::PrepareNewDocument()
{
    TDataSet *src = NewParams.SourceHeader;
    const int mode = NewParams.SourceMode;
    if (!src || (mode != ormCopy && mode != ormFromFile && mode != ormClone))
        return;
    NewParams.KontrGUID = textOf(src, u"kontrGUID"_s);
    NewParams.Waluta = intOf(src, u"Waluta"_s);
    const int sourceKind = intOf(src, u"rodzaj"_s);
    if (mode == ormClone) {
        // A clone takes its warehouse from the source's idnmagazyn. Kinds 28 and 74 also need it
        // in DoMagazynu, because NewOrderWarehouse reads that one for kind 28: a kind 74 order in
        // warehouse 4 becomes kind 28 with warehouse 4.
        NewParams.ZMagazynu = intOf(src, u"idnmagazyn"_s);
        NewParams.DoMagazynu = (sourceKind == 28 || sourceKind == 74) ? intOf(src, u"idnmagazyn"_s) : 0;
    } else {
        NewParams.ZMagazynu =
            (sourceKind == 28 || sourceKind == 74) ? intOf(src, u"domagazynu"_s) : intOf(src, u"zmagazynu"_s);
    }
    NewParams.Rodzaj = CopyTargetKind(sourceKind);
    // Depends on the target kind, so it follows the line that sets Rodzaj.
    InitTymczasowa(NewParams, NewParams.Rodzaj);
}

void TINgPoCOMZamowienia::PrepareEditDocument()
{
    TDataSet *src = NewParams.SourceHeader;
    TDataSet *h = GetDataSet();
    const int mode = NewParams.SourceMode;
    if (!src || !h || (mode != ormCopy && mode != ormFromFile && mode != ormClone))
        return;
    intoEdit(h);
    // Taken from NewParams and not from the source, so that a counterparty replaced by CloneOrder
    // is kept.
    setIf(h, u"kontrGUID"_s, NewParams.KontrGUID);
    copyIf(src, u"sposobplatn"_s, h, u"sposobplatn"_s);
    copyIf(src, u"Waluta"_s, h, u"Waluta"_s);
    // A copied or imported order keeps the source's identity. A clone gets a new GUID, but only
    // when its caller gave none.
    if (mode == ormFromFile || mode == ormCopy)
        copyIf(src, u"GUID"_s, h, u"GUID"_s);
    if (mode == ormClone && m_newGuid)
        setIf(h, u"GUID"_s, NewGUIDString());
    if (mode == ormClone)
        for (int n = 0; n < 5; ++n)
            copyIf(src, u"KatCol%1"_s.arg(n), h, u"KatCol%1"_s.arg(n));
    copyIf(src, u"transza_zamow"_s, h, u"transza_zamow"_s);
    h->Post();
}

int TINgPoCOMZamowienia::CreateFromOther(int Kind, TINgPoCOM *Other)
{
    // Runs on every way out, including the early returns and exceptions, so the next document does
    // not inherit this one's state.
    auto reset = qScopeGuard([this] { ResetInitialState(); });
    TDataSet *src = Other ? Other->GetDataSet() : nullptr;
    if (!src)
        return 0;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(textOf(src, u"GUID"_s));
    int exists = 0;
    // The copy will carry the source's GUID, so an order already stored under it would collide;
    // the user is told and nothing is created.
    orderWork().GetInteger(u"SELECT COUNT(*) AS n FROM zmng WHERE GUID = :g"_s, u"n"_s, exists, &p);
    if (exists > 0) {
        ScreenMessage(CopyExistsText);
        return 0;
    }
    InitNewParams(NewParams, nullptr);
    NewParams.SourceHeader = src;
    NewParams.SourceMode = ormCopy;
    SourcePositions = Other->GetPoDataSet();
    PrepareNewDocument();
    // The requested kind wins only when it belongs to the orders group; a negative or foreign one
    // leaves the kind from CopyTargetKind. The temporary flag is then worked out again for the
    // final kind.
    if (Kind >= 0 && GrupaOfRodzaj(Kind) == kgZM)
        NewParams.Rodzaj = Kind;
    InitTymczasowa(NewParams, NewParams.Rodzaj);
    // NewKeyValue reads the mode and the source header, so both are in place before the action
    // runs.
    RequestMode = ormCopy;
    if (!ExecuteAction(17, Variant(), true))
        return 0;
    PrepareEditDocument();
    if (TDataSet *target = GetPoDataSet(); target && SourcePositions)
        CopyPozycje(SourcePositions, target, false, false);
    ApplyChanges(-1);
    return ApplySucceeded ? 1 : 0;
}

bool TINgPoCOMZamowienia::CloneOrder(TDataSet *SourceHeader, TDataSet *SourcePositions_, const QString &KontrGuid,
                                     int Kind, bool OfferConversion, const QString &Guid, QString &Key,
                                     TDateTime DueDate, double NewKurs, int NewWaluta, bool FromNextOrderQuantity)
{
    // Key is emptied first and again after a failed save, so a filled Key on return means that the
    // clone was stored.
    Key.clear();
    auto reset = qScopeGuard([this] {
        m_newGuid = false;
        m_cloneFromNextOrder = false;
        NumberSourceGuid.clear();
        NumberPrefix.clear();
        ResetInitialState();
    });
    if (!SourceHeader || SourceHeader->IsEmpty())
        return false;
    InitNewParams(NewParams, nullptr);
    NewParams.SourceHeader = SourceHeader;
    NewParams.SourceMode = ormClone;
    SourcePositions = SourcePositions_;
    m_cloneDueDate = DueDate;
    m_cloneFromNextOrder = FromNextOrderQuantity;
    // An empty Guid asks for a generated key; a given one is passed to ExecuteAction and left
    // alone by PrepareEditDocument.
    m_newGuid = Guid.isEmpty();
    PrepareNewDocument();
    // These lines come after PrepareNewDocument, which would otherwise overwrite the currency and
    // counterparty with the source's.
    NewParams.Waluta = NewWaluta;
    NewParams.Kurs = NewKurs;
    if (!KontrGuid.isEmpty())
        NewParams.KontrGUID = KontrGuid;
    NewParams.Data = DueDate;
    RequestMode = ormClone;
    if (!ExecuteAction(17, Guid.isEmpty() ? Variant() : Variant(Guid), true))
        return false;
    PrepareEditDocument();
    TDataSet *h = GetDataSet();
    intoEdit(h);
    if (!KontrGuid.isEmpty())
        setIf(h, u"KontrGUID"_s, KontrGuid);
    const int sourceKind = intOf(SourceHeader, u"rodzaj"_s);
    if (OfferConversion) {
        // An offer converted without a kind becomes a temporary order of kind 87. With a kind, the
        // remarks instead open with a reference to the offer: number 15 and remarks "pilne" give
        // the reference text, then "15" in quotes, a semicolon and pilne.
        if (Kind == -1) {
            setIf(h, u"Rodzaj"_s, 87);
            setIf(h, u"Tymczasowa"_s, 1);
        } else {
            setIf(h, u"Rodzaj"_s, Kind);
            setIf(h, u"uwagi"_s, u"%1\"%2\"; %3 "_s.arg(OfferReferenceText, textOf(SourceHeader, u"nrzamw"_s),
                                                       textOf(SourceHeader, u"uwagi"_s)));
        }
    } else if (Kind == -1) {
        // Restores the source's exact kind, which CopyTargetKind may have changed: 74 became 28 in
        // NewParams and is 74 again here.
        setIf(h, u"Rodzaj"_s, sourceKind);
        if (DocSettingBool(u"Klonuj_uwagi_zamowien"_s, true, u"Zamowienia"_s))
            copyIf(SourceHeader, u"uwagi"_s, h, u"uwagi"_s);
    } else {
        setIf(h, u"Rodzaj"_s, Kind);
        setIf(h, u"Tymczasowa"_s, 1);
        // The number is the server's: the prefix and the source's number.
        NumberSourceGuid = textOf(SourceHeader, u"GUID"_s);
        NumberPrefix = DocSettingText(u"Prefiks_klonowanego_num_zam"_s, u"*** "_s, u"Zamowienia"_s);
        if (Kind == 73)
            copyIf(SourceHeader, u"nrzamwkontr"_s, h, u"nrzamwkontr"_s);
        copyIf(SourceHeader, u"uwagi"_s, h, u"uwagi"_s);
    }
    setIf(h, u"terminrealizacji"_s, DueDate);
    copyIf(SourceHeader, u"warunki_dostawy"_s, h, u"warunki_dostawy"_s);
    copyIf(SourceHeader, u"zlecenieGUID"_s, h, u"zlecenieGUID"_s);
    h->Post();
    // The header holds the source's currency here, put there by PrepareEditDocument, so the
    // comparison tells whether the clone really changes currency.
    if (NewWaluta != intOf(h, u"waluta"_s))
        ChangeCurrency(NewWaluta, NewKurs);
    Key = textOf(h, u"GUID"_s);
    TDataSet *p = GetPoDataSet();
    if (p && SourcePositions) {
        TControlsDisabled frozen(SourcePositions);
        for (SourcePositions->First(); !SourcePositions->Eof(); SourcePositions->Next()) {
            p->Append();
            CopyPozycja(SourcePositions, p, false, false);
            post(p);
        }
        TControlsDisabled frozenTarget(p);
        // A second pass, once all lines are in place: each VAT rate is checked for the clone's due
        // date, as the source's rate may not apply on that day.
        for (p->First(); !p->Eof(); p->Next()) {
            p->Edit();
            setIf(p, u"idnvat"_s, CheckedVatRate(textOf(p, u"idntowr"_s), DueDate, intOf(p, u"idnvat"_s)));
            p->Post();
        }
    }
    ApplyChanges(-1);
    if (!ApplySucceeded)
        Key.clear();
    return ApplySucceeded;
}

// Moves the same order on by its cycle and creates no new one. Anything but a standing order
// (zamwpermn 1) is refused, and cancelling the date dialog returns before a field is touched. The
// new date may alter the VAT rates, so each position is checked against it.
bool TINgPoCOMZamowienia::RenewPermanentOrder(bool Ask)
{
    TDataSet *h = GetDataSet();
    if (!h || intOf(h, u"zamwpermn"_s) != 1)
        return false;
    TDateTime due = RenewedDueDate(fieldOf(h, u"terminrealizacji"_s)->AsDateTime(), intOf(h, u"permanentne_cykl"_s));
    if (Ask && !Screen().ValueDialogs().ExecuteEditDate(u"Podaj nowy termin realizacji"_s, due))
        return false;
    intoEdit(h);
    setIf(h, u"terminrealizacji"_s, due);
    h->Post();
    if (TDataSet *p = GetPoDataSet(); p && p->Active()) {
        TControlsDisabled frozen(p);
        for (p->First(); !p->Eof(); p->Next()) {
            p->Edit();
            setIf(p, u"idnvat"_s, CheckedVatRate(textOf(p, u"idntowr"_s), due, intOf(p, u"idnvat"_s)));
            p->Post();
        }
    }
    ApplyChanges(-1);
    return ApplySucceeded;
}

bool TINgPoCOMZamowienia::IsRecordOwner()
{
    const QString author = textOf(GetDataSet(), u"idnuser"_s);
    const IUser *user = CurrentUser();
    // An order without an author belongs to everyone. One with an author needs a logged user whose
    // login matches exactly, including letter case.
    return author.isEmpty() || (user && author == user->GetLogin());
}

void TINgPoCOMZamowienia::NewKeyValue(Variant &value)
{
    // A copy keeps the source's key, which is what lets CreateFromOther recognise an order already
    // copied. A source without a GUID falls through to the inherited key.
    if (RequestMode == ormCopy && NewParams.SourceHeader)
        if (const QString source = textOf(NewParams.SourceHeader, u"GUID"_s); !source.isEmpty()) {
            value = source;
            return;
        }
    TINgPoCOM::NewKeyValue(value);
}

// ---------------------------------------------------------------- wiring

void BindOrderDataSets(TSQLConnection *connection, TJSQLClientDataSet &header, TJSQLClientDataSet &positions,
                       TINgPoCOMZamowienia &controller, TShlEZmPo &positionsShell)
{
    header.SetSQLConnection(connection);
    positions.SetSQLConnection(connection);
    controller.AfterConstruction();
    positionsShell.AfterConstruction();
    controller.BaseSQL = u"select N.* from zmng N"_s;
    controller.Setup(&header, header.GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, u"N"_s, u"GUID"_s);
    positionsShell.BaseSQL = u"select P.* from zmpo P"_s;
    positionsShell.Setup(&positions, positions.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"P"_s, u"GUID"_s);
    positionsShell.SetMaster(&controller);
    controller.SetDataSets(&header, &positions);
}
