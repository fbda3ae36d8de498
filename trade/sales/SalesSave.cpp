// The save of a sales, purchase or warehouse document (TINgPoCOMSprzed), from
// its start to its end: the kind's description, its ordered steps, the steps
// themselves phase by phase, and the three moments the controller's framework
// runs them (CanApplyChanges: the checks; ApplyRecord: the preparation and
// the writes, in the transaction begun there; ApplyChanges: the last writes,
// the commit and what follows it, or the rollback and the failure shown).

#include "trade/sales/SalesSave.h"

#include "trade/documents/ClosingDates.h"
#include "trade/documents/DocumentKind.h"
#include "trade/documents/DocumentSettings.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/OrderRealisation.h"
#include "trade/documents/RozliczeniaGUI.h"
#include "trade/sales/SalesRows_p.h"
#include "trade/documents/ShellVatTable.h"
#include "trade/sales/ShlEOpPo.h"
#include "trade/documents/SubOperPozycje.h"

#include "goods/delta/D_OperDelta.h"

#include "connection/ConnectSupportPersist.h"
#include "connection/SqlConnectionMy.h"
#include "db/ClientDataSet.h"
#include "db/DataSetProvider.h"
#include "db/SqlConnection.h"
#include "db/TransactionGuard.h"
#include "datasets/ControlsDisabled.h"

#include <QScopeGuard>
#include <cmath>
#include <utility>

using namespace sales_rows;

// ---------------------------------------------------------------- the kind

const TDocumentKind<TINgPoCOMSprzed::TSave> &TINgPoCOMSprzed::TSave::SalesKind()
{
    using P = TSavePhase;
    static const TDocumentKind<TSave> kind{
        TDocumentKindDescription{
            .Name = u"Dokument handlowy lub magazynowy"_s,
            .Groups = {},   // every kind the sales data module opens
            .Kinds = {},
            .HeaderTable = u"opng"_s,
            .PositionsTable = u"oppo"_s,
            .KeyField = u"GUID"_s,
            .NumberField = {},   // the kind's own
            .RightsKey = {},     // the kind group's
        },
        TSaveSteps<TSave>()
            .Add(u"dokument"_s, P::Checks, documentRead)
            .Add(u"ceny zerowe"_s, P::Checks, zeroPrices)
            .Add(u"koszty"_s, P::Checks, spreadCosts)
            .Add(u"numery wpisane"_s, P::Checks, typedNumbers)
            .Add(u"zlecenie"_s, P::Checks, productionOrder)
            .Add(u"data graniczna"_s, P::Checks, closingDate)
            .Add(u"dokument zatwierdzony"_s, P::Preparation, documentPosted)
            .Add(u"pola wymagane"_s, P::Preparation, requiredFields)
            .Add(u"pozycje uzupełnione"_s, P::Preparation, positionsCompleted)
            .Add(u"split payment"_s, P::Preparation, splitPayment)
            .Add(u"pozycje obecne"_s, P::Preparation, positionsPresent)
            .Add(u"stany"_s, P::Preparation, stockCheck)
            .Add(u"ustawienia zapisu"_s, P::Preparation, writeSettings)
            .Add(u"numer książki podawczej"_s, P::Writes, registerNumber)
            .Add(u"dokumenty magazynowe"_s, P::Writes, warehouseDocumentsHeld)
            .Add(u"pozycje"_s, P::Writes, positions)
            .Add(u"pozycje kopii edycyjnej"_s, P::Writes, editCopyPositions)
            .Add(u"kwoty nagłówka"_s, P::Writes, headerAmounts)
            .Add(u"nagłówek"_s, P::Writes, header)
            .Add(u"podpięte dokumenty magazynowe"_s, P::Writes, warehouseDocumentsLinked)
            .Add(u"VAT"_s, P::Writes, vat)
            .Add(u"rozliczenia"_s, P::Writes, settlementSummary)
            .Add(u"kolejność pozycji"_s, P::Writes, positionsOrder)
            .Add(u"JPK GTU"_s, P::Writes, jpkGtu)
            .Add(u"nagłówek ponownie"_s, P::Writes, headerAgain)
            .Add(u"po zapisie na serwerze"_s, P::Writes, serverAfterApply)
            .Add(u"zamówienia realizowane"_s, P::Writes, realisedOrders)
            .Add(u"KP do sprzedaży"_s, P::Writes, cashReceipt)
            .Add(u"numeracja"_s, P::LastWrites, numbers)
            .Add(u"stany po zatwierdzeniu"_s, P::AfterCommit, stockAfterCommit)
            .Add(u"zamówienia odświeżone"_s, P::AfterCommit, ordersRefreshed)
            .Add(u"dokument odczytany"_s, P::AfterCommit, documentReadAgain),
    };
    return kind;
}

// ---------------------------------------------------------------- checks (CanApplyChanges)

TStepResult TINgPoCOMSprzed::TSave::documentRead(TSave &s)
{
    s.Header = s.C.GetDataSet();
    salePost(s.Header);
    salePost(s.C.TINgPoCOMDokumenty::GetPoDataSet());
    s.C.ReadRodzajInfo();
    s.Kind = s.C.GetRodzajNg();
    s.Group = GrupaOfRodzaj(s.Kind);
    return SaveGoesOn;
}

// C3: zero prices.
TStepResult TINgPoCOMSprzed::TSave::zeroPrices(TSave &s)
{
    const int kind = s.Kind;
    const int g = s.Group;
    bool zeroCheck = true;
    if ((g == kgZT || kind == 12 || kind == 17) && AcceptZeroPricesPurchase())
        zeroCheck = false;
    if ((g == kgST || kind == 10) && AcceptZeroPricesSales())
        zeroCheck = false;
    if (kind == 9 || kind == 39 || kind == 67 || kind == 68 || IsKorektaRodzaj(kind))
        zeroCheck = false;
    auto *sub = dynamic_cast<TSubOper_Pozycje *>(s.C.SubPozycje());
    if (zeroCheck && sub && s.C.TINgPoCOMDokumenty::GetPoDataSet()) {
        sub->Positions = s.C.TINgPoCOMDokumenty::GetPoDataSet();
        if (sub->HasZeroPrices(!s.C.Quiet && !s.C.Background))
            return -1;
    }
    return SaveGoesOn;
}

// C4: the purchase's costs over its positions, without asking.
TStepResult TINgPoCOMSprzed::TSave::spreadCosts(TSave &s)
{
    auto *sub = dynamic_cast<TSubOper_Pozycje *>(s.C.SubPozycje());
    if (sub && s.C.TINgPoCOMDokumenty::GetPoDataSet())
        sub->SpreadCosts(false);
    return SaveGoesOn;
}

// C5 to C7: the typed numbers.
TStepResult TINgPoCOMSprzed::TSave::typedNumbers(TSave &s)
{
    TINgPoCOMSprzed &c = s.C;
    TDataSet *h = s.Header;
    const int kind = s.Kind;
    const int g = s.Group;
    if (!c.CheckNrDokFinUnique())
        return -1;
    if (DocSettingBool(u"Ostrzeganie o powtorzeniu numeru wewnetrznego"_s, false)) {
        const int year = (g == kgZT || g == kgZP) ? saleYear(h, u"datawplywu"_s) : saleYear(h, u"DataWystaw"_s);
        const bool b =
            c.CheckNumberUniqueInYear(u"opng"_s, u"nrwewn"_s, year, c.GetNgGUID(), kind, saleText(h, u"nrwewn"_s));
        if (DocSettingBool(u"Ostrzeganie restrykcyjne o powtorzeniu numeru wewn"_s, true) && !b)
            return -1;
    }
    if (DocSettingBool(u"Ostrzeganie o powtorzeniu numeru magazynowego"_s, false) &&
        !c.CheckNrDokMagUnique(u"opng"_s, u"nrdokmag"_s, c.GetNgGUID(), kind, saleText(h, u"nrdokmag"_s)))
        return -1;
    return SaveGoesOn;
}

// C8: internal issues and receipts name their production order; the closing
// date is still told.
TStepResult TINgPoCOMSprzed::TSave::productionOrder(TSave &s)
{
    const int kind = s.Kind;
    if ((kind == 11 || kind == 13 || kind == 14 || kind == 15) &&
        DocSettingBool(u"wybor_nr_zlecenia_w_operacji"_s, false, u"E_Sprzedaz"_s) &&
        saleText(s.Header, u"zlecenieGUID"_s).isEmpty()) {
        ScreenMessage(ZlecenieText);
        s.Refused = true;
    }
    return SaveGoesOn;
}

// C9: the closing date of the document's group (a closed date stops the
// save at its preparation).
TStepResult TINgPoCOMSprzed::TSave::closingDate(TSave &s)
{
    s.C.checkClosingDate();
    return SaveGoesOn;
}

// ---------------------------------------------------------------- preparation (ApplyRecord, before the transaction)

TStepResult TINgPoCOMSprzed::TSave::documentPosted(TSave &s)
{
    TINgPoCOMSprzed &c = s.C;
    if (c.SkipApply()) {
        c.ApplyAborted = true;
        return -1;
    }
    s.Header = c.GetDataSet();
    if (!s.Header)
        return -1;
    salePost(s.Header);
    c.ReadRodzajInfo();
    s.Kind = c.GetRodzajNg();
    s.Group = GrupaOfRodzaj(s.Kind);
    s.Interactive = !c.Quiet && !c.Background && !c.Unattended;
    // The user's surname for the masks.
    if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser())) {
        TParams p;
        saleAddText(p, u"g"_s, user->GetPersonGUID());
        saleWork().GetString(u"SELECT Nazwisko FROM osoby WHERE GUID = :g"_s, u"Nazwisko"_s, s.Surname, &p);
    }
    return SaveGoesOn;
}

// What the document must carry.
TStepResult TINgPoCOMSprzed::TSave::requiredFields(TSave &s)
{
    TINgPoCOMSprzed &c = s.C;
    TDataSet *h = s.Header;
    const int kind = s.Kind;
    if (!c.HasRequiredKontrahent()) {
        c.ApplyAborted = true;
        if (s.Interactive)
            ScreenMessage(NoKontrahentText);
        return 0;
    }
    if (DocSettingBool(u"Kontroluj_wypelnienie_pola_wzordekr"_s, false, u"E_Sprzedaz"_s) &&
        saleText(h, u"wzordekr"_s).isEmpty() && s.Interactive && kind != 104) {
        c.ApplyAborted = true;
        ScreenMessage(NoWzorDekrText);
        return -1;
    }
    if (DocSettingBool(u"Kontroluj_wypelnienie_pola_nrdokfin"_s, false, u"E_Sprzedaz"_s) &&
        saleText(h, u"nrdokfin"_s).isEmpty() &&
        (kind == 5 || kind == 7 || kind == 23 || kind == 25 || kind == 62 || kind == 81 || kind == 86)) {
        ScreenWarning(NoNrDokFinText);
        if (!DocSettingBool(u"UmozliwiajZapisBezWypelPolaNrDokFin"_s, false, u"E_Sprzedaz"_s)) {
            c.ApplyAborted = true;
            return -1;
        }
    }
    return SaveGoesOn;
}

// The positions as they will be written: completed, with their deposits
// (asked now, before anything is held) and the VAT table counted.
TStepResult TINgPoCOMSprzed::TSave::positionsCompleted(TSave &s)
{
    TINgPoCOMSprzed &c = s.C;
    s.PoShell = c.Positions();
    s.Po = c.TINgPoCOMDokumenty::GetPoDataSet();
    s.WithPositions = s.PoShell && s.Po && s.Po->Active();
    auto *editCopy = qobject_cast<TShlEOpPo *>(s.PoShell);
    s.EditTables = s.WithPositions && editCopy && editCopy->EditTables();
    if (s.WithPositions) {
        s.PoShell->CompleteAllRecords();
        c.AssignKaucje();
        c.RecalcVatTable(true);
    }
    return SaveGoesOn;
}

// The split-payment warning.
TStepResult TINgPoCOMSprzed::TSave::splitPayment(TSave &s)
{
    TDataSet *h = s.Header;
    const int g = s.Group;
    if ((g == kgST || g == kgZT || g == kgZP) && saleInt(h, u"split_payment"_s) == 0 && s.Kind != 62 &&
        s.Kind != 81 && saleMoney(h, u"Brutto"_s).Raw() >= SplitPaymentThreshold &&
        saleMoney(h, u"vat"_s).Raw() != 0 && s.Interactive)
        ScreenWarning(SplitPaymentText);
    return SaveGoesOn;
}

// A new sale needs positions.
TStepResult TINgPoCOMSprzed::TSave::positionsPresent(TSave &s)
{
    TDataSet *h = s.Header;
    if (s.C.CurrentAction == saInsert && s.WithPositions && s.Group == kgST && saleInt(h, u"fvrudowz"_s) == 0 &&
        (s.Po->IsEmpty() || saleMoney(h, u"brutto"_s).Raw() == 0)) {
        s.C.ApplyAborted = true;
        if (s.Interactive)
            ScreenMessage(NoPositionsText);
        return -1;
    }
    return SaveGoesOn;
}

// The stock check and its dialogs, before the transaction.
TStepResult TINgPoCOMSprzed::TSave::stockCheck(TSave &s)
{
    if (s.WithPositions && !s.C.checkStockBeforeSave()) {
        s.C.ApplyAborted = true;
        return -1;
    }
    return SaveGoesOn;
}

TStepResult TINgPoCOMSprzed::TSave::writeSettings(TSave &s)
{
    s.NoNumbersForDrafts = DocSettingBool(u"NieNadawajNumerowDlaTymczas"_s, false, QString());
    s.UniqueRegisterNumber = DocSettingBool(u"Sprawdz_unikalnosc_lp_ks_podawcza_str"_s, false, QString());
    s.GtuFromPositions = DocSettingBool(u"Ustaw_jpkgtu_na_podstawie_pozycji"_s, false, QString());
    return SaveGoesOn;
}

// ---------------------------------------------------------------- writes (one transaction; the first failure ends them)

// C2: the register number of the registry office.
TStepResult TINgPoCOMSprzed::TSave::registerNumber(TSave &s)
{
    TDataSet *h = s.Header;
    const int kind = s.Kind;
    if ((kind == 61 || kind == 104) && saleText(h, u"lp_ks_podawcza_str"_s).isEmpty()) {
        TField *date = saleField(h, u"datawplywu"_s);
        const QDate d = date && !date->IsNull() ? DateTimeToQDate(date->AsDateTime()) : QDate::currentDate();
        TParams p;
        saleAddInt(p, u"r"_s, kind);
        saleAddText(p, u"o"_s, saleText(h, u"RodzajDowodu"_s));
        saleAddInt(p, u"y"_s, d.year());
        saleAddInt(p, u"m"_s, d.month());
        saleAddText(p, u"o2"_s, saleText(h, u"RodzajDowodu"_s));
        saleWork().ExecuteWithParams(u"CALL auto_num_tools('INC_NUM_TEXT', 'oper_wewn', ?, '0', '0', '0', ?, ?, ?, "
                                     "'', '', '', ?, '', '', '', @_Numer, @_NumerText)"_s,
                                     &p);
        Variant row;
        saleWork().GetRowValues(u"SELECT @_Numer AS nr, @_NumerText AS nrtxt"_s, row);
        saleEdit(h);
        salePut(h, u"lp_ks_podawcza_str"_s, row[1]);
        salePut(h, u"lp_ks_podawcza"_s, row[0]);
        h->Post();
    }
    return SaveGoesOn;
}

// An invoice for warehouse documents read from oppo: the documents whose
// positions it takes over are held for this save (another invoice that took
// one meanwhile refuses it) before the positions name it.
TStepResult TINgPoCOMSprzed::TSave::warehouseDocumentsHeld(TSave &s)
{
    if (!s.WithPositions || s.EditTables || saleInt(s.Header, u"fvrudowz"_s) == 0)
        return SaveGoesOn;
    QStringList docs;
    {
        TDataSet *po = s.Po;
        TControlsDisabled frozen(po);
        const bool filtered = po->Filtered();
        const TBookmark here = po->GetBookmark();
        po->SetFiltered(false);
        auto back = qScopeGuard([&] {
            po->SetFiltered(filtered);
            if (here.IsValid() && po->BookmarkValid(here))
                po->GotoBookmark(here);
        });
        for (po->First(); !po->Eof(); po->Next()) {
            const QString doc = saleText(po, u"GUIDNg"_s);
            if (!doc.isEmpty() && doc != s.Guid && saleText(po, u"idnwz_guid"_s) == s.Guid && !docs.contains(doc))
                docs << doc;
        }
    }
    if (docs.isEmpty())
        return SaveGoesOn;
    TParams p;
    saleAddText(p, u"g"_s, s.Guid);
    saleAddText(p, u"d"_s, docs.join(u','));
    saleWork().ExecuteWithParams(u"CALL opng_wzpz_attach('Check', ?, ?)"_s, &p);
    return SaveGoesOn;
}

// The written invoice's idn in the positions it takes over, once the server
// has checked them.
TStepResult TINgPoCOMSprzed::TSave::warehouseDocumentsLinked(TSave &s)
{
    if (s.EditTables || saleInt(s.Header, u"fvrudowz"_s) == 0)
        return SaveGoesOn;
    TParams p;
    saleAddText(p, u"g"_s, s.Guid);
    saleWork().ExecuteWithParams(u"CALL opng_wzpz_attach('Link', ?, '')"_s, &p);
    return SaveGoesOn;
}

// The positions with their stock rows and order lines.
TStepResult TINgPoCOMSprzed::TSave::positions(TSave &s)
{
    if (s.WithPositions && s.C.m_stockChecked) {
        const int r = OperDelta()->WriteBack();
        if (r != 0) {
            // What the write-back found, told once the transaction has ended.
            QStringList told;
            for (const QString &m : OperDelta()->DeferredMessages())
                told << m.mid(m.indexOf(u':') + 1);
            return s.C.fail(told.isEmpty() ? u"Pozycje dokumentu nie zostały zapisane."_s : told.join(u'\r'));
        }
    }
    return SaveGoesOn;
}

// Positions kept in the edit copy go from it into oppo.
TStepResult TINgPoCOMSprzed::TSave::editCopyPositions(TSave &s)
{
    if (!s.EditTables)
        return SaveGoesOn;
    TDataSet *h = s.Header;
    if (saleInt(h, u"blokada_przeliczenia_tab_vat"_s) == 1)
        if (auto *vat = dynamic_cast<TClientDataSet *>(s.C.VatTableDataSet); vat && vat->UpdatesPending())
            if (vat->ApplyUpdates(-1) != 0)
                return s.C.fail(u"Tabela VAT dokumentu nie została zapisana."_s);
    TParams p;
    saleAddText(p, u"g"_s, s.Guid);
    saleAddText(p, u"b"_s, QString::number(saleInt(h, u"blokada_przeliczenia_tab_vat"_s)));
    saleWork().ExecuteWithParams(u"CALL zelto_oppo_edit('edit.apply', ?, '', ?, '')"_s, &p);
    return SaveGoesOn;
}

// The positions' count, empty amounts as 0 and a new header undeleted.
TStepResult TINgPoCOMSprzed::TSave::headerAmounts(TSave &s)
{
    TDataSet *h = s.Header;
    s.C.UpdatePozycjeCount();
    salePost(h);
    // Amounts the VAT table left empty (a document without positions) are 0.
    for (int i = 0; i < h->FieldCount(); ++i) {
        TField *f = h->Fields()[i];
        const QString name = f->FieldName().toLower();
        if (!f->AsVariant().HasValue() && (name.startsWith(u"tabwart"_s) || name == u"netto"_s || name == u"vat"_s ||
                                           name == u"brutto"_s || name == u"nettowal"_s || name == u"bruttowal"_s)) {
            saleEdit(h);
            f->SetAsFloat(0);
        }
    }
    salePost(h);
    if (s.C.CurrentAction == saInsert && saleField(h, u"deleted"_s) && saleInt(h, u"deleted"_s) != 0) {
        saleEdit(h);
        h->FieldByName(u"deleted"_s)->SetAsInteger(0);
        h->Post();
    }
    return SaveGoesOn;
}

// The header without its automatic numbers.
TStepResult TINgPoCOMSprzed::TSave::header(TSave &s)
{
    if (const int r = s.C.writeHeader(s.MaxErrors); r != 0)
        return r;
    return SaveGoesOn;
}

// The VAT table on the server; the header as the server's VAT count left it
// (the second write goes by its key and sends only what changes after this).
TStepResult TINgPoCOMSprzed::TSave::vat(TSave &s)
{
    TDataSet *h = s.Header;
    TParams gp;
    saleAddText(gp, u"g"_s, s.Guid);
    if (s.EditTables)
        saleWork().ExecuteWithParams(u"CALL erp_vat_tools('Update.oper', ?, '1', '', '', '')"_s, &gp);
    else if (saleInt(h, u"grupaoper"_s) != 0 || IsKorektaRodzaj(s.Kind))
        saleWork().ExecuteWithParams(u"CALL erp_vat_tools('Update.oper.from.tabwart_x', ?, '', '', '', '')"_s, &gp);
    else
        // Counted by the after-apply call, in its one write of the header:
        // nothing the steps between send changes what the count reads or
        // writes, unless the header itself is written again (headerAgain
        // then counts it first).
        s.VatInAfterApply = true;
    if (s.EditTables) {
        h->Close();
        h->Open();
    }
    return SaveGoesOn;
}

// The settlement summary of the header, by the settlements area.
TStepResult TINgPoCOMSprzed::TSave::settlementSummary(TSave &s)
{
    if (TRozliczeniaGUI *settlements = RozliczeniaGUI(); !settlements || !settlements->UpdateSettlementSummary(s.Header)) {
        static bool told = false;
        if (!std::exchange(told, true))
            qCInfo(lcSalesSave) << "no settlements area: the headers' settlement summaries are kept as they are";
    }
    return SaveGoesOn;
}

// The automatic numbers, drawn last before the commit: a series is held by
// this save from its draw to the commit only, so other stations' saves of the
// series wait for no more than that.
TStepResult TINgPoCOMSprzed::TSave::numbers(TSave &s)
{
    TINgPoCOMSprzed &c = s.C;
    TDataSet *h = s.Header;
    const int kind = s.Kind;
    INumDokSupport *numbering = NumDokSupport();
    if (!numbering)
        return SaveGoesOn;
    if (TField *d = saleField(h, u"datawystaw"_s); d && !d->IsNull()) {
        const QDate date = DateTimeToQDate(d->AsDateTime());
        numbering->SetMonth(uint16_t(date.month()));
        numbering->SetYear(uint16_t(date.year()));
    }
    const bool tempReceipt = s.NoNumbersForDrafts && saleInt(h, u"tymczasowa"_s) > 0 && kind == 12;
    // The numbers are drawn together in one call that also commits the save
    // (nothing is written after them), so no series waits for this station
    // between its numbers and its commit. The registry office's kind checks
    // its register number after the draw, so it draws each on its own.
    const bool together = kind != 104;
    if (together)
        numbering->BeginNumbers();
    auto stopGathering = qScopeGuard([numbering] { numbering->CancelNumbers(); });
    if (!tempReceipt) {
        const QString numberField = DocumentNumberFieldOfRodzaj(kind);
        if (!numberField.isEmpty() && saleText(h, numberField).isEmpty() && kind != 104)
            c.drawNumber(numberField, kind, false, s.Surname, QString());
        if (kind == 104 && saleText(h, u"lp_ks_podawcza_str"_s).isEmpty())
            c.drawNumber(u"lp_ks_podawcza_str"_s, kind, false, QString(), QString());
        const TOperKind *k = OperKindOf(kind);
        if (k && k->NumWewn_automat == 1) {
            // The internal number's mask may hold the VAT register's symbol.
            if (const int rv = saleInt(h, u"Rv_id"_s); rv != 0) {
                TParams p;
                saleAddInt(p, u"i"_s, rv);
                saleWork().GetString(u"SELECT symbol FROM rejestry_vat WHERE idn = :i"_s, u"symbol"_s, s.VatSymbol,
                                     &p);
            }
            c.drawNumber(u"nrwewn"_s, kind, true, QString(), s.VatSymbol);
        }
        if (kind == 104 && s.UniqueRegisterNumber) {
            TParams p;
            saleAddText(p, u"n"_s, saleText(h, u"lp_ks_podawcza_str"_s));
            saleAddText(p, u"g"_s, s.Guid);
            int n = 0;
            saleWork().GetInteger(u"SELECT COUNT(*) AS ile FROM opng WHERE deleted = 0 AND "
                                  "lp_ks_podawcza_str <> '' AND lp_ks_podawcza_str = :n AND GUID <> :g"_s,
                                  u"ile"_s, n, &p);
            if (n > 0)
                return c.fail(RegisterDuplicateText);
        }
        if (saleInt(h, u"fvrudowz"_s) == 0 && k && k->rodzaj_mag >= 0 && kind != 104 &&
            saleText(h, u"nrdokmag"_s).isEmpty())
            c.drawNumber(u"nrdokmag"_s, k->rodzaj_mag, false, QString(), QString());
    }
    if (together)
        numbering->EndNumbers(true);
    // The server wrote the numbers into the stored header; the fields carry
    // them as saved. The save may be committed already: nothing here fails it.
    try {
        salePost(h);
        if (auto *cds = dynamic_cast<TClientDataSet *>(h))
            cds->MergeChangeLog();
    } catch (const std::exception &e) {
        qCWarning(lcSalesSave) << "the drawn numbers could not be kept in the header's dataset:" << e.what();
    }
    return SaveGoesOn;
}

// The positions' order by the group's sort mode.
TStepResult TINgPoCOMSprzed::TSave::positionsOrder(TSave &s)
{
    INumDokSupport *numbering = NumDokSupport();
    if (numbering && !(s.Group == kgZT && saleInt(s.Header, u"FVRUdoWZ"_s) == 1))
        numbering->RenumberPositions(u"oppo"_s, u"GUIDNg"_s, s.Guid, s.Kind);
    return SaveGoesOn;
}

// The header's GTU codes from its positions' goods: counted by the server's
// after-apply call (_opng_gtu_codes) in its one write of the header, from
// the same stored positions (nothing between changes their goods), instead
// of a read here and a write of the header again.
TStepResult TINgPoCOMSprzed::TSave::jpkGtu(TSave &s)
{
    if (s.WithPositions && (s.Group == kgST || s.Group == kgSI) && qobject_cast<TShlEOpPo *>(s.PoShell) &&
        saleField(s.Header, u"jpkgtu"_s))
        s.GtuInAfterApply = true;
    return SaveGoesOn;
}

// The header again, with what the steps since its first write changed; the
// row is held by this transaction, so it is found by its key.
TStepResult TINgPoCOMSprzed::TSave::headerAgain(TSave &s)
{
    TDataSet *h = s.Header;
    s.C.BeforeApplyNg(h);
    salePost(h);
    auto *cds = dynamic_cast<TClientDataSet *>(h);
    // A header written again is written after its VAT count, as the count's
    // own step would have had it.
    if (s.VatInAfterApply && (!cds || cds->UpdatesPending())) {
        TParams gp;
        saleAddText(gp, u"g"_s, s.Guid);
        saleWork().ExecuteWithParams(u"CALL erp_vat_tools('Update.oper', ?, '', '', '', '')"_s, &gp);
        s.VatInAfterApply = false;
    }
    TDataSetProvider *provider = cds ? cds->Provider() : nullptr;
    const TUpdateMode mode = provider ? provider->UpdateMode() : upWhereAll;
    TField *key = saleField(h, u"GUID"_s);
    const TProviderFlags flags = key ? key->ProviderFlags() : TProviderFlags();
    if (provider && key) {
        provider->SetUpdateMode(upWhereKeyOnly);
        key->SetProviderFlags(flags | pfInKey);
    }
    auto back = qScopeGuard([&] {
        if (provider && key) {
            provider->SetUpdateMode(mode);
            key->SetProviderFlags(flags);
        }
    });
    if (const int r = s.C.writeHeader(s.MaxErrors); r != 0)
        return r;
    return SaveGoesOn;
}

// The server's after-apply work, once: the stored positions take the header's
// kind, dates and counterparty, the stock movements are valued, and the
// header takes its payer and the positions' sums (and its VAT count and GTU
// codes, when left to it), in one call that writes the header once.
TStepResult TINgPoCOMSprzed::TSave::serverAfterApply(TSave &s)
{
    if (s.Guid.isEmpty())
        return SaveGoesOn;
    TParams gp;
    saleAddText(gp, u"g"_s, s.Guid);
    saleAddText(gp, u"v"_s, s.VatInAfterApply ? u"Update.oper"_s : u""_s);
    saleAddText(gp, u"j"_s, !s.GtuInAfterApply ? u""_s : s.GtuFromPositions ? u"jpkgtu.replace"_s : u"jpkgtu"_s);
    saleWork().ExecuteWithParams(u"CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', ?, 'OPNG.after.apply', ?, ?)"_s, &gp);
    return SaveGoesOn;
}

// A cash sale's receipt asked for: the server makes it when the numbering
// gives the sale its number, in this transaction (whole with the sale).
TStepResult TINgPoCOMSprzed::TSave::cashReceipt(TSave &s)
{
    if (!std::exchange(s.C.CashReceiptAtSave, false) || s.Guid.isEmpty())
        return SaveGoesOn;
    TParams gp;
    saleAddText(gp, u"g"_s, s.Guid);
    // The server's refusal (no desk the person may take money in at) stops the save.
    Variant desk;
    saleWork().GetFieldValue(u"CALL opng_kp_przy_zapisie(:g, 1)"_s, u"nrkasy"_s, desk, &gp);
    return SaveGoesOn;
}

// The orders the document realises (refreshed after the commit).
TStepResult TINgPoCOMSprzed::TSave::realisedOrders(TSave &s)
{
    s.C.AfterApplyRecord();
    return SaveGoesOn;
}

// ---------------------------------------------------------------- after the commit

// The purchase prices ask about each goods: after the commit.
TStepResult TINgPoCOMSprzed::TSave::stockAfterCommit(TSave &s)
{
    if (s.C.m_stockChecked)
        if (TDOperDelta *d = OperDelta())
            d->FinishAfterCommit();
    return SaveGoesOn;
}

TStepResult TINgPoCOMSprzed::TSave::ordersRefreshed(TSave &s)
{
    const QStringList orders = std::exchange(s.C.m_realisedOrders, {});
    if (IOrderRealisation *realisation = OrderRealisation(); realisation && !orders.isEmpty())
        realisation->RefreshOrders(orders);
    return SaveGoesOn;
}

TStepResult TINgPoCOMSprzed::TSave::documentReadAgain(TSave &s)
{
    s.C.rereadSavedDocument();
    return SaveGoesOn;
}

const TDocumentKind<TINgPoCOMSprzed::TSave> &TINgPoCOMSprzed::SalesKind() { return TSave::SalesKind(); }

void TINgPoCOMSprzed::SetSaveSteps(TSaveSteps<TSave> Steps)
{
    m_steps = std::make_shared<const TSaveSteps<TSave>>(std::move(Steps));
}

const TSaveSteps<TINgPoCOMSprzed::TSave> &TINgPoCOMSprzed::SaveSteps() const
{
    return m_steps ? *m_steps : TSave::SalesKind().Steps;
}

// ---------------------------------------------------------------- the framework's three moments

bool TINgPoCOMSprzed::CanApplyChanges()
{
    if (!TINgPoCOMDokumenty::CanApplyChanges() || !GetDataSet())
        return false;
    TSave save(*this);
    return !SaveSteps().Run(TSavePhase::Checks, save) && !save.Refused;
}

int TINgPoCOMSprzed::ApplyRecord(int maxErrors)
{
    const TSaveSteps<TSave> &steps = SaveSteps();
    // Kept for the last writes and what follows the commit (ApplyChanges).
    m_save = std::make_shared<TSave>(*this, maxErrors);
    TSave &save = *m_save;
    if (const TStepResult r = steps.Run(TSavePhase::Preparation, save))
        return *r;
    // ---- the writes: one transaction; the first failure ends them.
    TSQLConnection *connection = saleWork().GetConnection();
    if (!connection)
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    snapshotDataSets();
    m_writing = true;
    m_transaction = std::make_unique<TTransactionGuard>(*connection);
    save.Guid = GetNgGUID();
    try {
        if (const TStepResult r = steps.Run(TSavePhase::Writes, save))
            return *r;
    } catch (const std::exception &e) {
        // A lost connection's error comes without its text.
        const QString text = QString::fromUtf8(e.what());
        return fail(text.isEmpty() ? u"Połączenie z serwerem bazy danych zostało przerwane."_s : text);
    }
    return 0;
}

int TINgPoCOMSprzed::ApplyChanges(int maxErrors)
{
    FailureText.clear();
    MayClose = false;
    m_writing = false;
    m_stockChecked = false;
    m_realisedOrders.clear();
    m_saving = true;
    m_kindRow.reset();
    m_warehouseSymbols.clear();
    m_save.reset();
    // The framework's report of the apply (the data module's after-apply
    // work, the window's message) waits for the commit or the rollback below.
    TAppliedReportHeld report(*this);
    // A lost session is not replaced while the save runs: a statement on a
    // new session would run outside its transaction (or after checks that
    // did not run). The failed save then ends; the session comes back after it.
    m_noReconnect = std::make_unique<TReconnectSuspended>();
    // Datasets open a closed connection on demand: during the save a session
    // that was lost stays lost, so nothing is written outside the transaction.
    TSQLConnection *saveConnection = ConnectSupport() ? ConnectSupport()->GetConnection() : nullptr;
    std::function<void(TCustomConnection *)> beforeConnect;
    if (saveConnection) {
        beforeConnect = saveConnection->BeforeConnect;
        saveConnection->BeforeConnect = [](TCustomConnection *) {
            throw EDatabaseError(u"Połączenie z serwerem bazy danych zostało przerwane w czasie zapisu dokumentu."_s);
        };
    }
    const auto restoreConnect = [&] {
        if (saveConnection)
            saveConnection->BeforeConnect = beforeConnect;
    };
    auto connectAgain = qScopeGuard(restoreConnect);
    auto end = qScopeGuard([this] {
        m_saving = false;
        m_kindRow.reset();
        m_warehouseSymbols.clear();
        m_save.reset();
        m_transaction.reset();
        m_noReconnect.reset();
        m_snapshot.reset();
        m_writing = false;
    });
    int result = -1;
    try {
        // The checks, the preparation and the writes (CanApplyChanges and
        // ApplyRecord above), with the framework's own work around them.
        result = TINgPoCOMDokumenty::ApplyChanges(maxErrors);
        if (ApplySucceeded && m_transaction && m_save) {
            const TSaveSteps<TSave> &steps = SaveSteps();
            TSave &save = *m_save;
            save.Guid = GetNgGUID();
            if (const TStepResult r = steps.Run(TSavePhase::LastWrites, save)) {
                ApplySucceeded = false;
                result = *r;
            } else {
                m_transaction->Commit();
                steps.Run(TSavePhase::AfterCommit, save);
                // The document is saved whatever its follow-ups do.
                if (OnSaveCommitted)
                    try {
                        OnSaveCommitted(this);
                    } catch (const std::exception &e) {
                        ScreenErrorReport(QString::fromUtf8(e.what()));
                    }
            }
        }
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what());
        fail(text.isEmpty() ? u"Połączenie z serwerem bazy danych zostało przerwane."_s : text);
        ApplySucceeded = false;
        result = -1;
    }
    if (m_transaction && m_transaction->Pending()) {
        ApplySucceeded = false;
        try {
            m_transaction->Rollback();
        } catch (const std::exception &e) {
            // A lost connection has rolled the transaction back on the server.
            qCWarning(lcSalesSave) << "the save's transaction could not be rolled back:" << e.what();
        }
    }
    if (!ApplySucceeded) {
        if (m_writing)
            restoreDataSets();
        if (!FailureText.isEmpty() && !Quiet && !Background)
            ScreenErrorReport(SaveFailedText.arg(FailureText));
        if (result == 0)
            result = -1;
    }
    m_noReconnect.reset();
    restoreConnect();
    if (TSQLConnection *c = ConnectSupport() ? ConnectSupport()->GetConnection() : nullptr; c && !c->Connected()) {
        try {
            ConnectSupport()->HandleLostConnection();
        } catch (const std::exception &e) {
            qCWarning(lcSalesSave) << "the session could not be opened again after a failed save:" << e.what();
        }
    }
    MayClose = ApplySucceeded;
    if (ApplySucceeded)
        InitialKey = GetKeyValue();
    report.Release();
    return result;
}

// ---------------------------------------------------------------- what the steps use

void TINgPoCOMSprzed::checkClosingDate()
{
    if (!DocSettingBool(u"Kontrola daty granicznej dok"_s, false))
        return;
    TDataSet *h = GetDataSet();
    const int kind = GetRodzajNg();
    const int g = GrupaOfRodzaj(kind);
    if (g == kgZM || (kind == 104 && saleInt(h, u"kancelaria_kierunek"_s) == 4))
        return;
    IClosingDates *dates = ClosingDates();
    auto onOrBefore = [&](const QString &name, TDateTime limit) {
        TField *f = saleField(h, name);
        return f && !f->IsNull() && limit > 0 && std::floor(f->AsDateTime()) <= std::floor(limit);
    };
    TDateTime closing = 0;
    QString locked, warn;
    bool closed = false;
    if (g == kgST) {
        closing = dates->Sales();
        closed = onOrBefore(u"datawystaw"_s, closing) || onOrBefore(u"datasprzed"_s, closing);
        locked = SalesLockedText;
        warn = SalesWarnText;
    } else if (g == kgZT || g == kgZP) {
        closing = dates->Purchases();
        closed = onOrBefore(u"datawplywu"_s, closing);
        locked = PurchaseLockedText;
        warn = PurchaseWarnText;
    } else {
        closing = dates->General();
        closed = onOrBefore(u"datawplywu"_s, closing);
        locked = LockedText;
        warn = WarnText;
    }
    if (!closed)
        return;
    if (saleLevel(EditAfterClosingRight) > 0) {
        if (!ClosingDateWarned)
            ScreenMessage(warn.arg(saleDate(closing)));
        ClosingDateWarned = true;
        return;
    }
    SetSkipApply(true);
    ScreenMessage(locked.arg(saleDate(closing)));
}

bool TINgPoCOMSprzed::checkStockBeforeSave()
{
    TDataSet *h = GetDataSet();
    auto *po = dynamic_cast<TClientDataSet *>(TINgPoCOMDokumenty::GetPoDataSet());
    m_stockChecked = false;
    if (!po || !po->Active() || !po->UpdatesPending())
        return true;
    FreeOperDelta();
    PrepareOperDelta(h, po, IsKorektaRodzaj(GetRodzajNg()));
    const int r = OperDelta()->CheckDocument(false, true);
    if (r == 0) {
        // The write-back's settings and questions, before the transaction.
        OperDelta()->PrepareWriteBack();
        m_stockChecked = true;
        return true;
    }
    // Shortages: the dialogs come now, while nothing is held on the server;
    // an accepted report corrects the positions and the user saves again.
    if (!TDOperDelta::AcceptShortageSetting() && !Quiet && !Background && ShowStockShortages()) {
        OperDelta()->CorrectPositions();
        RecalcVatTable();
    }
    return false;
}

int TINgPoCOMSprzed::fail(const QString &Text)
{
    if (FailureText.isEmpty())
        FailureText = Text;
    ApplyAborted = true;
    return -1;
}

void TINgPoCOMSprzed::snapshotDataSets()
{
    m_snapshot = std::make_unique<TSnapshot>();
    if (auto *h = dynamic_cast<TClientDataSet *>(GetDataSet()); h && h->Active()) {
        m_snapshot->Header = h;
        m_snapshot->HeaderContent = h->GetContent(true);
    }
    if (auto *po = dynamic_cast<TClientDataSet *>(TINgPoCOMDokumenty::GetPoDataSet()); po && po->Active()) {
        m_snapshot->Positions = po;
        m_snapshot->PositionsContent = po->GetContent(true);
    }
}

void TINgPoCOMSprzed::restoreDataSets()
{
    if (!m_snapshot)
        return;
    // The rolled-back writes were merged into the datasets: they go back to
    // the user's unsaved changes, so the next save sends them again.
    try {
        if (m_snapshot->Positions) {
            TClientDataSet *po = m_snapshot->Positions;
            if (po->State() == dsEdit || po->State() == dsInsert)
                po->Cancel();
            po->SetContent(m_snapshot->PositionsContent);
        }
        if (m_snapshot->Header) {
            TClientDataSet *h = m_snapshot->Header;
            if (h->State() == dsEdit || h->State() == dsInsert)
                h->Cancel();
            h->SetContent(m_snapshot->HeaderContent);
        }
    } catch (const std::exception &e) {
        qCWarning(lcSalesSave) << "the document's datasets could not be put back after a failed save:" << e.what();
    }
}

void TINgPoCOMSprzed::drawNumber(const QString &Field, int NumberingKind, bool Internal, const QString &Surname,
                                 const QString &VatSymbol)
{
    TDataSet *h = GetDataSet();
    TField *f = saleField(h, Field);
    INumDokSupport *numbering = NumDokSupport();
    if (!f || !numbering)
        return;
    const int magazyn = NgMagazyn();
    const int target = saleInt(h, u"DoMagazynu"_s);
    // The warehouses' symbols, for a mask that prints them (%A, %F), read
    // once for the save's numbers.
    const TOperKind *kind = OperKindOf(NumberingKind);
    const QString mask = kind ? (Internal ? kind->mask_wewn : kind->mask) : QString();
    const bool symbols = mask.contains(u"%A"_s) || mask.contains(u"%F"_s);
    if (symbols && (!m_warehouseSymbols.contains(magazyn) || !m_warehouseSymbols.contains(target))) {
        TParams p;
        saleAddInt(p, u"m"_s, magazyn);
        saleAddInt(p, u"t"_s, target);
        auto rows = saleWork().OpenQueryOwned(
            u"SELECT IdnMagazynu, symbol FROM Magazyny WHERE IdnMagazynu IN (:m, :t)"_s, &p);
        m_warehouseSymbols.insert(magazyn, QString());
        m_warehouseSymbols.insert(target, QString());
        for (rows->First(); !rows->Eof(); rows->Next())
            m_warehouseSymbols.insert(rows->FieldByName(u"IdnMagazynu"_s)->AsInteger(),
                                      rows->FieldByName(u"symbol"_s)->AsString());
    }
    const QString symbol = m_warehouseSymbols.value(magazyn);
    const QString targetSymbol = m_warehouseSymbols.value(target);
    const int dzial = saleInt(h, u"dzial"_s);
    const QString proof = saleText(h, u"RodzajDowodu"_s);
    // A number the server holds already (typed on another document) is
    // refused by the unique rule; the series' next number is drawn instead.
    // The series stays locked by this save, so no other station draws meanwhile.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        try {
            if (Internal)
                numbering->DrawInternalNumber(f, u"opng"_s, NumberingKind, magazyn, dzial, symbol, proof, VatSymbol,
                                              u"GUID"_s, true, true);
            else
                numbering->DrawDocumentNumber(f, u"opng"_s, NumberingKind, magazyn, dzial, symbol, u"GUID"_s, target,
                                              targetSymbol, true, true, Surname, proof);
            return;
        } catch (const std::exception &e) {
            if (!saleDuplicateKey(e))
                throw;
            qCInfo(lcSalesSave) << "an automatic number is taken already, the next is drawn:" << f->AsString();
            saleEdit(h);
            f->SetAsString(QString());
        }
    }
    throw EDatabaseError(u"Nie udało się nadać numeru dokumentu: kolejne numery serii są już zajęte."_s);
}

void TINgPoCOMSprzed::rereadSavedDocument()
{
    auto *editCopy = qobject_cast<TShlEOpPo *>(Positions());
    // Positions kept in the edit copy are read again from a fresh copy.
    const bool positionsInCopy = editCopy && editCopy->EditTables();
    if (editCopy)
        editCopy->AfterDocumentSaved();
    try {
        if (TDataSet *h = GetDataSet(); h && h->Active()) {
            h->Close();
            h->Open();
        }
        if (TDataSet *po = Positions() ? Positions()->GetDataSet() : nullptr;
            po && po->Active() && !positionsInCopy) {
            po->Close();
            po->Open();
        }
    } catch (const std::exception &e) {
        qCWarning(lcSalesSave) << "the saved document could not be read again:" << e.what();
    }
}

int TINgPoCOMSprzed::writeHeader(int maxErrors)
{
    TDataSet *h = GetDataSet();
    auto *cds = dynamic_cast<TClientDataSet *>(h);
    // The server's reason of a refused header row, for the user.
    QString refused;
    int refusedCode = 0;
    TClientDataSet::TReconcileErrorEvent previous;
    if (cds) {
        previous = cds->OnReconcileError;
        cds->OnReconcileError = [&](TClientDataSet *ds, EUpdateError &e, TUpdateKind kind, TReconcileAction &action) {
            refused = e.Message();
            refusedCode = e.ErrorCode();
            if (previous)
                previous(ds, e, kind, action);
        };
    }
    auto back = qScopeGuard([&] {
        if (cds)
            cds->OnReconcileError = previous;
    });
    int r = 0;
    try {
        r = WriteHeaderRecord(maxErrors);
    } catch (const std::exception &e) {
        if (!saleDuplicateKey(e))
            throw;
        refusedCode = 1062;
        r = -1;
    }
    if (r == 0)
        return 0;
    if (refusedCode == 1062 || refused.contains(u"ux_opng_nrdokfin"_s))
        return fail(NumberExistsText.arg(u"finansowy"_s, saleText(h, u"nrdokfin"_s)));
    return fail(refused.isEmpty() ? u"Nagłówek dokumentu nie został zapisany."_s : refused);
}
