/*
 * Takes a sales, purchase or warehouse document from its request up to the checks made before it
 * is saved. On an insert without a Request, DoBeforeRecordAction runs PrepareNewDocument, which
 * turns RequestMode and the source datasets into NewParams. After the base class's after-action
 * work, DoAfterRecordAction runs PrepareEditDocument, which copies the source into the header. A
 * step that cannot go on sets Refused, and these two callers turn that into Aborted. The remaining
 * methods recount the VAT table and check the counterparty, the numbers, the stock and the
 * deposits; Quiet, Background and Unattended keep the number and deposit checks from asking.
 */
#include "trade/sales/INgPoCOMSprzed.h"

#include "trade/documents/ClosingDates.h"
#include "trade/sales/SalesRows_p.h"
#include "trade/documents/DocumentSettings.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/OrderRealisation.h"
#include "trade/documents/RequestOBJ.h"
#include "trade/documents/RozliczeniaGUI.h"
#include "trade/documents/ShellVatTable.h"
#include "trade/sales/ShlEOpPo.h"
#include "trade/documents/SubOperKontrahOP.h"

#include "goods/delta/D_OperDelta.h"

#include "connection/ConnectSupport.h"
#include "connection/ConnectSupportPersist.h"
#include "connection/SqlConnectionMy.h"
#include "datasets/ControlsDisabled.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSetProvider.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlErrors.h"
#include "db/TransactionGuard.h"
#include "objects/Guid.h"
#include "services/ScreenApplication.h"
#include "shells/ActivityLog.h"
#include "user/IUser60.h"

#include <QDate>
#include <QHash>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcSalesSave, "tarnik.trade.save")

using namespace sales_rows;


// Returns a reference to a static inside the function, so assigning to the call's result sets the
// flag for every controller in the process. It is false until somebody sets it;
// AcceptZeroPricesSales works the same way with a flag of its own.
bool &TINgPoCOMSprzed::AcceptZeroPricesPurchase()
{
    static bool on = false;
    return on;
}

bool &TINgPoCOMSprzed::AcceptZeroPricesSales()
{
    static bool on = false;
    return on;
}

TINgPoCOMSprzed::TINgPoCOMSprzed(TComponent *owner) : TINgPoCOMDokumenty(owner)
{
    // The save writes the positions itself, inside its transaction.
    ApplyDetailsFirst = false;
    m_vatTable = new TShellVatTable(this);
    FromWarehouseField = u"ZMagazynu"_s;
    ToWarehouseField = u"DoMagazynu"_s;
}

TINgPoCOMSprzed::~TINgPoCOMSprzed() = default;

std::unique_ptr<TSubOper_Operacje> TINgPoCOMSprzed::CreateSubPozycje()
{
    return std::make_unique<TSubOper_PozycjeSprzedaz>(this);
}

// The sub-operation gets the same shell that RecalcVatTable fills, so both work on one table. It
// holds a plain pointer; the shell stays the controller's.
std::unique_ptr<TSubOper_VAT_> TINgPoCOMSprzed::CreateSubVAT()
{
    auto vat = std::make_unique<TSubOper_VAT_>();
    vat->VatShell = m_vatTable;
    return vat;
}

// A closed or empty source header counts as none, so callers need only test for nullptr before
// they read its fields.
TDataSet *TINgPoCOMSprzed::sourceHeader() const
{
    TDataSet *s = NewParams.SourceHeader;
    return s && s->Active() && !s->IsEmpty() ? s : nullptr;
}

void TINgPoCOMSprzed::NewKeyValue(Variant &value)
{
    // A document taken over keeps the source's GUID.
    TDataSet *src = NewParams.SourceDocument;
    if (RequestMode == rmPrzejecie && src && src->Active() && saleField(src, u"GUID"_s)) {
        value = Variant(saleText(src, u"GUID"_s));
        return;
    }
    // In every other case, also a takeover whose source is closed or has no GUID field, the base
    // class decides the key.
    TINgPoCOMDokumenty::NewKeyValue(value);
}

// One warehouse other than 0 is enough, and kinds that do not touch the stock need none. Ask
// governs only the message: Refused is set and false returned with or without it.
bool TINgPoCOMSprzed::CheckMagazynyAsk(bool Ask)
{
    TDataSet *h = GetDataSet();
    if (saleInt(h, u"zmagazynu"_s) != 0 || saleInt(h, u"domagazynu"_s) != 0)
        return true;
    if (!AffectsStockRodzaj(GetRodzajNg()))
        return true;
    if (Ask)
        ScreenMessage(NoWarehousesText);
    Refused = true;
    return false;
}

// In a delivery difference the caller sees the difference rows instead of the document's
// positions. Methods here that need the document's own positions (the VAT table, the stock check,
// the deposits, the order lookup) therefore call the base class's version by name; calling this
// one would hand them the wrong rows.
TDataSet *TINgPoCOMSprzed::GetPoDataSet() const
{
    if (DeliveryDiffPoDataSet && IsDeliveryDifference)
        return DeliveryDiffPoDataSet;
    return TINgPoCOMDokumenty::GetPoDataSet();
}

// Kinds 62 and 81 add stawkacla and wartclo to the list of kinds 5 and 6. Every other kind shows
// the net value from Cwartnet instead of wartnet, leaves out Calc_CenaZakupu and ends with
// Wartbrt.
QString TINgPoCOMSprzed::GetPozycjeFieldList()
{
    const int k = GetRodzajNg();
    if (k == 62 || k == 81)
        return u"towrsymb;ilosc;iloscdo;IleOpakowan;cenanet;rabat;CCenaNetzRab;wartnetwal;stawkacla;wartclo;wartnet;"
               "CWartvat;CWartbrt;ilewopakowaniu;Ccenabrt;Calc_CenaZakupu;towrnazwa"_s;
    if (k == 5 || k == 6)
        return u"towrsymb;ilosc;iloscdo;IleOpakowan;cenanet;rabat;CCenaNetzRab;wartnetwal;wartnet;CWartvat;CWartbrt;"
               "ilewopakowaniu;Ccenabrt;Calc_CenaZakupu;towrnazwa"_s;
    return u"towrsymb;ilosc;iloscdo;IleOpakowan;cenanet;rabat;CCenaNetzRab;wartnetwal;Cwartnet;CWartvat;CWartbrt;"
           "ilewopakowaniu;Ccenabrt;towrnazwa;Wartbrt"_s;
}

void TINgPoCOMSprzed::AfterApplyRecord()
{
    TINgPoCOMDokumenty::AfterApplyRecord();
    // The orders this document realises; the orders area refreshes them once
    // the save has been committed.
    m_realisedOrders.clear();
    IOrderRealisation *realisation = OrderRealisation();
    if (realisation && realisesOrders())
        m_realisedOrders = realisation->OrdersRealisedBy(GetNgGUID());
}

// Answers "may realise" rather than "does": true only costs a lookup on the server, while a wrong
// false would leave realised orders out of m_realisedOrders. Hence every doubtful case returns
// true.
bool TINgPoCOMSprzed::realisesOrders()
{
    // The positions as saved are in the positions dataset, unless the edit
    // copy holds them or a filter hides some: then the server is asked.
    auto *editCopy = qobject_cast<TShlEOpPo *>(Positions());
    TDataSet *po = TINgPoCOMDokumenty::GetPoDataSet();
    TField *order = po && po->Active() && !po->Filtered() ? po->FindField(u"GUIDzm"_s) : nullptr;
    if (!order || (editCopy && editCopy->EditTables()))
        return true;
    // The rows are read by index through FieldValueAt, so this loop has no cursor to put back. The
    // first position with a GUIDzm settles the answer.
    for (int row = 0; row < po->RecordCount(); ++row)
        if (!po->FieldValueAt(order, row).ToString().isEmpty())
            return true;
    return false;
}

bool TINgPoCOMSprzed::HasKorekty()
{
    // A negative count means "not asked yet". DoAfterRecordAction sets it back to -1, so the
    // server is asked once for each record action, however often this is called.
    if (KorektyPozycjiCount < 0) {
        TParams p;
        saleAddText(p, u"g"_s, GetNgGUID());
        int n = 0;
        try {
            saleWork().GetInteger(u"SELECT count(*) AS C FROM oppo o INNER JOIN oppo k ON o.guid = k.guidkorpo WHERE "
                                  "NOT (k.rodzaj IN (64, 65, 66, 70)) AND o.GUIDNg = :g"_s,
                                  u"C"_s, n, &p);
        } catch (const std::exception &e) {
            // A failed count is logged and kept as 0, so the invoice passes as one without
            // corrections and the query is not repeated until the count is reset.
            qCWarning(lcSalesSave) << "the corrections of an invoice could not be counted:" << e.what();
            n = 0;
        }
        KorektyPozycjiCount = n;
    }
    return KorektyPozycjiCount > 0;
}

void TINgPoCOMSprzed::RecalcVatTable(bool Full)
{
    TDataSet *h = GetDataSet();
    TDataSet *po = TINgPoCOMDokumenty::GetPoDataSet();
    if (!h || !po || !h->Active() || !po->Active())
        return;
    m_vatTable->BindDataSets(h, po);
    // The positions shell keeps the table's sums in step with each post.
    if (TShlPo *shell = Positions())
        shell->VatTable = m_vatTable;
    // The rows from the header's rate columns, then the amounts of the
    // positions, unless the user typed the table (it stays until the
    // window's "Przelicz tabelkę VAT").
    m_vatTable->LoadFromHeader(h);
    if (saleInt(h, u"blokada_przeliczenia_tab_vat"_s) != 1)
        m_vatTable->RecalcFromPositions(true, false, false, Full);
    // The header is posted in both cases, also when the typed table was only loaded and not
    // counted.
    salePost(h);
}

// ---------------------------------------------------------------- preparation

void TINgPoCOMSprzed::ApplyRodzajSettings()
{
    TINgPoCOMDokumenty::ApplyRodzajSettings();
    TDataSet *h = GetDataSet();
    TField *wzor = saleField(h, u"WzorDekr"_s);
    // Only an empty WzorDekr is filled. A header that already has a template leaves here, so its
    // RodzajDowodu is not touched either.
    if (!wzor || !wzor->AsString().isEmpty() || !ConnectSupport() || !ConnectSupport()->GetConnection())
        return;
    if (h->State() != dsEdit && h->State() != dsInsert)
        return;   // a stored document keeps what it has
    // The kind's row is asked once per save: the save posts the header several times.
    const int kind = GetRodzajNg();
    // Outside a save the row is read on each call. Within one it is kept with its kind, so a
    // header whose kind changes from 1 to 50 during the save has the row of 50 read.
    if (!m_saving || !m_kindRow || m_kindRow->first != kind) {
        TParams p;
        saleAddInt(p, u"r"_s, kind);
        Variant read;
        // A read that gives no row is kept as an empty Variant, so the same save does not ask
        // again; the array test below then leaves the header as it is.
        if (!saleWork().GetRowValues(u"SELECT wzordekr, RodzajDowodu FROM operdoc WHERE rodzaj = :r"_s, read, &p))
            read = Variant();
        m_kindRow.emplace(kind, read);
    }
    const Variant &row = m_kindRow->second;
    if (!row.IsArray() || row.ArrayCount() < 2)
        return;
    if (row[0].HasValue() && !row[0].ToString().isEmpty())
        wzor->SetAsString(row[0].ToString());
    TField *proof = saleField(h, u"RodzajDowodu"_s);
    if (proof && !proof->IsNull() && proof->AsString().isEmpty() && row[1].HasValue())
        proof->SetAsString(row[1].ToString());
}

// Runs before the record exists, so it can only fill NewParams; values that belong in the header
// wait for PrepareEditDocument. A refusal does not end the method at once: the caller looks at
// Refused when it returns.
void TINgPoCOMSprzed::PrepareNewDocument()
{
    PrepareFlag = true;
    TINgPoCOMDokumenty::PrepareNewDocument();
    if (!QueryRequestSource(TRecordQuery::Before, saInsert))
        Refused = true;
    TDataSet *src = sourceHeader();
    TDataSet *doc = NewParams.SourceDocument;
    const bool hasDoc = doc && doc->Active() && !doc->IsEmpty();
    switch (RequestMode) {
    case rmKorekta:
    case rmZwrot:
    case rmKorektaZNumerem: {
        // The parameters are built in a copy and assigned as a whole at the end of the case.
        // SourceHeader is set again after PrepareNewParams, so the result names the source
        // whatever that call did to the copy.
        TNgTransact p = NewParams;
        PrepareNewParams(p, RequestMode == rmKorekta && RokKorekty == 0);
        p.SourceHeader = NewParams.SourceHeader;
        p.AskKind = false;
        p.SourceMode = 1;
        if (src) {
            p.Waluta = saleInt(src, u"Waluta"_s);
            p.Kurs = saleField(src, u"kurs"_s) ? src->FieldByName(u"kurs"_s)->AsFloat() : 0;
            // The warehouses are taken over uncrossed here; PrepareEditDocument swaps them later
            // in the header itself.
            p.ZMagazynu = saleInt(src, u"ZMagazynu"_s);
            p.DoMagazynu = saleInt(src, u"DoMagazynu"_s);
            const TOperKind *kind = OperKindOf(saleInt(src, u"rodzaj"_s));
            // A source kind not found in the table gives -1 and so falls under the same test as a
            // kind whose rodzaj_korekty is 0: both show the message.
            p.Rodzaj = kind ? kind->rodzaj_korekty : -1;
            if (p.Rodzaj <= 0)
                ScreenMessage(NoCorrectionText);
        }
        NewParams = p;
        break;
    }
    case rmFvZWz:
    case rmParagonZWz:
    case rmExportZWz:
    case rmWdtZWz: {
        TNgTransact p = NewParams;
        PrepareNewParams(p, true);
        p.SourceHeader = NewParams.SourceHeader;
        p.AskKind = false;
        p.SourceMode = 1;
        if (src) {
            p.ZMagazynu = saleInt(src, u"ZMagazynu"_s);
            p.DoMagazynu = saleInt(src, u"DoMagazynu"_s);
            const int k = saleInt(src, u"rodzaj"_s);
            // Only source kinds 10 and 70 can be invoiced this way; any other refuses the new
            // document.
            if (k == 10 || k == 70) {
                // Indexed by the distance from rmFvZWz, so the order must follow the four request
                // modes and their values must stay consecutive. rmFvZWz (3) gives index 0 and kind
                // 1; rmWdtZWz (6) gives index 3 and kind 80.
                static const int kinds[] = {1, 0, 50, 80};
                p.Rodzaj = kinds[RequestMode - rmFvZWz];
                p.FvRuDoWz = 1;
            } else {
                ScreenMessage(NotWzText);
                Refused = true;
            }
        }
        NewParams = p;
        break;
    }
    case rmRW: NewParams.Rodzaj = 11; break;
    case rmPW: NewParams.Rodzaj = 13; break;
    case rmWZ: NewParams.Rodzaj = 10; break;
    case rmRealizacja: {
        if (!hasDoc)
            break;
        NewParams.KontrGUID = saleText(doc, u"kontrGUID"_s);
        NewParams.Waluta = saleInt(doc, u"Waluta"_s);
        // These two source modes fix kind 9 and take both warehouses from the source document, so
        // the choice by the source's kind below is skipped.
        if (NewParams.SourceMode == 256 || NewParams.SourceMode == 257) {
            NewParams.ZMagazynu = saleInt(doc, u"idnmagazyn"_s);
            NewParams.DoMagazynu = saleInt(doc, u"magazynwys"_s);
            NewParams.Rodzaj = 9;
            InitTymczasowa(NewParams, 9);
            Refused = false;
            break;
        }
        const int k = saleInt(doc, u"rodzaj"_s);
        TDataSet *srcPo = SourcePositions;
        if (k == 27 || k == 52 || k == 73) {
            const int wys = saleInt(doc, u"magazynwys"_s);
            // magazynwys wins when it is set, else idnmagazyn serves: with magazynwys 0 and
            // idnmagazyn 4 the goods leave warehouse 4.
            NewParams.ZMagazynu = wys != 0 ? wys : saleInt(doc, u"idnmagazyn"_s);
            NewParams.Rodzaj = saleField(doc, u"rodzaj2"_s) ? saleInt(doc, u"rodzaj2"_s) : 1;
            // A value of 100 or more carries the caller's own choice raised by 100: 101 becomes 1
            // and InitTymczasowa is not asked. Anything below 100 is settled by InitTymczasowa for
            // the kind just chosen.
            if (NewParams.Tymczasowa >= 100)
                NewParams.Tymczasowa -= 100;
            else
                InitTymczasowa(NewParams, NewParams.Rodzaj);
            if (k == 73) {
                AskPriceMode = false;
                // For source kind 73 the kind and warehouses set above are replaced. The current
                // source position decides: MagTyp 2 gives an issue (kind 11) from its warehouse,
                // anything else, also closed positions, a receipt (kind 13) into it. The unused
                // side is set to 0.
                if (srcPo && srcPo->Active() && saleInt(srcPo, u"MagTyp"_s) == 2) {
                    NewParams.Rodzaj = 11;
                    NewParams.ZMagazynu = saleInt(srcPo, u"idnmagazyn"_s);
                    NewParams.DoMagazynu = 0;
                } else {
                    NewParams.Rodzaj = 13;
                    NewParams.ZMagazynu = 0;
                    NewParams.DoMagazynu = srcPo && srcPo->Active() ? saleInt(srcPo, u"idnmagazyn"_s) : 0;
                }
            }
        } else if (k == 91) {
            // Both warehouses come from the current row of the source positions, not from the
            // source document, and are 0 when no positions are open.
            NewParams.Rodzaj = 9;
            NewParams.ZMagazynu = srcPo && srcPo->Active() ? saleInt(srcPo, u"idnmagazyn"_s) : 0;
            NewParams.DoMagazynu = srcPo && srcPo->Active() ? saleInt(srcPo, u"magazynwys"_s) : 0;
        } else if (k == 28 || k == 74) {
            // The same fallback as for kinds 27, 52 and 73, but the warehouse found receives the
            // goods, and the kind is always 5.
            const int wys = saleInt(doc, u"magazynwys"_s);
            NewParams.DoMagazynu = wys != 0 ? wys : saleInt(doc, u"idnmagazyn"_s);
            NewParams.Rodzaj = 5;
        }
        break;
    }
    case rmPrzejecie:
        if (hasDoc) {
            NewParams.KontrGUID = saleText(doc, u"kontrGUID"_s);
            NewParams.Waluta = saleInt(doc, u"Waluta"_s);
            NewParams.ZMagazynu = saleInt(doc, u"zmagazynu"_s);
        }
        break;
    default: break;
    }
}

// Fills the header of the record just inserted. The blocks follow the request mode, and each one
// posts the header itself before the next begins.
void TINgPoCOMSprzed::PrepareEditDocument()
{
    TINgPoCOMDokumenty::PrepareEditDocument();
    if (!QueryRequestSource(TRecordQuery::After, saInsert))
        Refused = true;
    TDataSet *h = GetDataSet();
    if (!h || !h->Active())
        return;
    TDataSet *src = sourceHeader();
    TDataSet *doc = NewParams.SourceDocument;
    const bool hasDoc = doc && doc->Active() && !doc->IsEmpty();
    const int mode = RequestMode;
    if ((mode == rmRealizacja || mode == rmPrzejecie) && hasDoc) {
        saleEdit(h);
        salePut(h, u"kontrGUID"_s, NewParams.KontrGUID);
        // The counterparty is written first because its sub-operation may turn it down. In that
        // case the method leaves before anything else is copied and before the Post.
        if (auto *k = dynamic_cast<TSubOper_KontrahOP *>(SubKontrah()); k && !k->Accepted()) {
            Refused = true;
            return;
        }
        saleCopy(doc, u"AkwizytorGUID"_s, h, u"AkwizytorGUID"_s);
        if (saleField(doc, u"platnikGUID"_s) && saleField(h, u"platnikGUID"_s)) {
            QString payer = saleText(doc, u"platnikGUID"_s);
            // A source without a payer takes the one on the counterparty's own record; if that has
            // none either, the header's payer is written empty.
            if (payer.isEmpty()) {
                TParams p;
                saleAddText(p, u"g"_s, NewParams.KontrGUID);
                saleWork().GetString(u"SELECT platnikGUID FROM kontrah WHERE GUID = :g"_s, u"platnikGUID"_s, payer, &p);
            }
            h->FieldByName(u"platnikGUID"_s)->SetAsString(payer);
        }
        for (const QString &name : {u"sposobplatn"_s, u"spedycja"_s, u"info1"_s, u"info2"_s})
            saleCopy(doc, name, h, name);
        if (NewParams.SourceMode == 256)
            saleCopy(doc, u"RodzajDowodu"_s, h, u"RodzajDowodu"_s);
        // For kinds 50, 62, 80 and 81 the source's currency is not copied, so the header keeps the
        // one it already has.
        if (!(NewParams.Rodzaj == 50 || NewParams.Rodzaj == 62 || NewParams.Rodzaj == 80 || NewParams.Rodzaj == 81))
            saleCopy(doc, u"Waluta"_s, h, u"Waluta"_s);
        saleCopy(doc, u"ZlecenieGUID"_s, h, u"ZlecenieGUID"_s);
        h->Post();
    }
    // The kind counts as well as the mode, so a correcting kind reached by another request mode is
    // tied to its source header too.
    const bool correction = mode == rmKorekta || mode == rmZwrot || mode == rmKorektaZNumerem ||
        IsKorektaRodzaj(GetRodzajNg());
    if (correction && src) {
        saleEdit(h);
        saleCopy(src, u"kontrGUID"_s, h, u"kontrGUID"_s);
        saleCopy(src, u"kontridn"_s, h, u"kontridn"_s);
        salePut(h, u"RokKorekty"_s, RokKorekty);
        salePut(h, u"KorektaGUID"_s, saleText(src, u"GUID"_s));
        saleCopy(src, u"idn"_s, h, u"akorektaIdn"_s);
        // A return carries the word ZWROT here instead of the source's financial number;
        // KorektaGUID still points to the source in both cases.
        salePut(h, u"korektanrdokfin"_s, mode == rmZwrot ? u"ZWROT"_s : saleText(src, u"nrdokfin"_s));
        saleCopy(src, u"datawystaw"_s, h, u"korektadata"_s);
        if (DocSettingBool(u"KorektaInicjujDataSprzedZOrig"_s, true))
            saleCopy(src, u"datasprzed"_s, h, u"datasprzed"_s);
        saleCopy(src, u"ZlecenieGUID"_s, h, u"ZlecenieGUID"_s);
        // The five category columns are named differently on the two sides: katcol_0 to katcol_4
        // in the source, katcol0 to katcol4 in the header.
        for (int i = 0; i < 5; ++i)
            saleCopy(src, u"katcol_%1"_s.arg(i), h, u"katcol%1"_s.arg(i));
        const TOperKind *srcKind = OperKindOf(saleInt(src, u"rodzaj"_s));
        TField *kd = saleField(src, u"datawystaw"_s);
        // All three values go into a single arg call, which replaces the markers in one pass.
        // Chained calls would take a "%2" inside a description or a number for a marker.
        const QString dotyczy = (IsDeliveryDifferenceRodzaj(GetRodzajNg()) ? u"dostawy: %1 z dnia: %2, Nr %3"_s
                                                                             : u"korekta dokumentu: %1 z dnia: %2, Nr %3"_s)
                                    .arg(srcKind ? srcKind->opis : QString(),
                                         kd && !kd->IsNull() ? saleDate(kd->AsDateTime()) : QString(),
                                         saleText(src, u"nrdokfin"_s));
        salePut(h, u"Dotyczy"_s, dotyczy);
        // The correction moves the goods back: the warehouses are crossed.
        salePut(h, u"ZMagazynu"_s, saleInt(src, u"DoMagazynu"_s));
        // A source that issued from warehouse 3 (ZMagazynu 3, DoMagazynu 0) gives a correction
        // with ZMagazynu 0 and DoMagazynu 3. Both values are read from the source, so writing the
        // first does not disturb the second.
        salePut(h, u"DoMagazynu"_s, saleInt(src, u"ZMagazynu"_s));
        for (const QString &name :
             {u"Waluta"_s, u"kurs"_s, u"datawaluty"_s, u"idn_tab_kurs"_s, u"tabela_kursow"_s, u"Tymczasowa"_s})
            saleCopy(src, name, h, name);
        h->Post();
    }
    // The range test relies on the four WZ modes having consecutive values, 3 to 6.
    if (mode >= rmFvZWz && mode <= rmWdtZWz && src) {
        const QString payer = saleText(src, u"platnikGUID"_s);
        int toPayer = 0;
        if (!payer.isEmpty()) {
            TParams p;
            saleAddText(p, u"g"_s, payer);
            saleWork().GetInteger(u"SELECT faktura_na_platnika FROM kontrah WHERE GUID = :g"_s,
                                  u"faktura_na_platnika"_s, toPayer, &p);
        }
        saleEdit(h);
        // The payer becomes the counterparty only on an invoice or a receipt, when either the
        // setting or the payer's own record asks for it and a payer is known. The export and
        // intra-EU modes keep the counterparty of the WZ.
        if ((mode == rmFvZWz || mode == rmParagonZWz) &&
            (DocSettingBool(u"FV_z_WZ_dla_Platnika"_s, false, u"E_WZPZAttach"_s) || toPayer == 1) &&
            !payer.isEmpty()) {
            salePut(h, u"kontridn"_s, -1);
            salePut(h, u"kontrGUID"_s, payer);
            salePut(h, u"faktura_na_platnika"_s, 1);
        } else {
            saleCopy(src, u"kontridn"_s, h, u"kontridn"_s);
            saleCopy(src, u"kontrGUID"_s, h, u"kontrGUID"_s);
            saleCopy(src, u"platnikGUID"_s, h, u"platnikGUID"_s);
        }
        salePut(h, u"fvrudowz"_s, NewParams.FvRuDoWz);
        for (const QString &name : {u"spedycja"_s, u"Waluta"_s, u"waluta_rozliczen"_s, u"datawaluty"_s,
                                    u"idn_tab_kurs"_s, u"tabela_kursow"_s, u"kurs"_s})
            saleCopy(src, name, h, name);
        if (DocSettingBool(u"Przepisz_sposob_platnosci_z_WZ_do_FV"_s, false))
            saleCopy(src, u"sposobplatn"_s, h, u"sposobplatn"_s);
        h->Post();
    }
    // Asked once more at the end, because the correction and WZ blocks also write the
    // counterparty, and a refusal there has not been looked at yet.
    if (auto *k = dynamic_cast<TSubOper_KontrahOP *>(SubKontrah()); k && !k->Accepted())
        Refused = true;
}

// With a Request set, both inserts and edits go through it and the controller's own preparation is
// skipped. Without one, only an insert is prepared; an edit needs nothing here.
void TINgPoCOMSprzed::DoBeforeRecordAction()
{
    TINgPoCOMDokumenty::DoBeforeRecordAction();
    if (Request && !Aborted && (CurrentAction == saInsert || CurrentAction == saEdit)) {
        if (!Request->BeforeAction())
            Aborted = Refused = true;
        return;
    }
    if (CurrentAction == saInsert && !Aborted) {
        PrepareNewDocument();
        if (Refused)
            Aborted = true;
    }
}

void TINgPoCOMSprzed::DoAfterRecordAction()
{
    // Noted before the base class runs, so the tests below still recognise an insert if that call
    // changes CurrentAction.
    const bool inserting = CurrentAction == saInsert;
    TINgPoCOMDokumenty::DoAfterRecordAction();
    // The record may be another one now, so the count kept by HasKorekty no longer holds.
    KorektyPozycjiCount = -1;
    if (Request && !Aborted && (inserting || CurrentAction == saEdit)) {
        if (!Request->AfterAction())
            Aborted = Refused = true;
        return;
    }
    if (inserting && !Aborted) {
        PrepareEditDocument();
        if (Refused)
            Aborted = true;
    }
}

void TINgPoCOMSprzed::CancelRecord()
{
    // Done before the base class cancels, while GetNgGUID can still name the new invoice.
    // Otherwise its WZ positions would stay attached to an invoice that was never stored.
    if (IsFvRuDoWz() != 0 && CurrentAction == saInsert)
        ReleaseWzPozycje(GetNgGUID());
    TINgPoCOMDokumenty::CancelRecord();
}

void TINgPoCOMSprzed::ReleaseWzPozycje(const QString &InvoiceGUID)
{
    // Released positions have their idnwz_guid cleared, so an empty GUID would match every
    // position that is not attached to an invoice and reset its idnoperfin.
    if (InvoiceGUID.isEmpty())
        return;
    TParams p;
    saleAddText(p, u"g"_s, InvoiceGUID);
    // Setting idnoperfin back to idnoper makes each position count for its own document again
    // instead of the invoice.
    saleWork().ExecuteWithParams(
        u"UPDATE oppo SET IdnWZ = 0, idnwz_guid = '', idnoperfin = idnoper WHERE idnwz_guid = ?"_s, &p);
}

// ---------------------------------------------------------------- checks of the save

bool TINgPoCOMSprzed::HasRequiredKontrahent()
{
    TDataSet *h = GetDataSet();
    const int kind = GetRodzajNg();
    TField *rozr = saleField(h, u"rozrachunek"_s);
    if ((rozr && rozr->AsInteger() >= 1) || kind == 10 || kind == 12)
        return !saleText(h, u"kontrguid"_s).isEmpty() && !saleText(h, u"platnikguid"_s).isEmpty();
    return true;
}

bool TINgPoCOMSprzed::CheckNumberUniqueInYear(const QString &Table, const QString &Field, int Year,
                                              const QString &GUID, int Kind, const QString &Number)
{
    if (Number.trimmed().isEmpty() || Number == u"LOCKED"_s)
        return true;
    // The normalised number (blanks taken out) is a stored, indexed column.
    const QString norm = Field.compare(u"nrdokfin"_s, Qt::CaseInsensitive) == 0 ? u"nrdokfin_norm"_s
        : Field.compare(u"nrwewn"_s, Qt::CaseInsensitive) == 0                  ? u"nrwewn_norm"_s
                                                                                 : QString();
    TParams p;
    saleAddText(p, u"n"_s, Number);
    saleAddInt(p, u"r"_s, Kind);
    saleAddText(p, u"g"_s, GUID);
    // The year is padded to four digits and both ends belong to the range: 2024 gives 2024-01-01
    // to 2024-12-31.
    saleAddText(p, u"d1"_s, u"%1-01-01"_s.arg(Year, 4, 10, QChar(u'0')));
    saleAddText(p, u"d2"_s, u"%1-12-31"_s.arg(Year, 4, 10, QChar(u'0')));
    // Any other field has its blanks removed by the server for each row, so "12 / A" and "12/A"
    // still count as the same number. Table and field names cannot be bound as parameters, hence
    // their check by CheckSqlIdentifier.
    const QString column = norm.isEmpty() ? u"REPLACE(%1, ' ', '')"_s.arg(CheckSqlIdentifier(Field)) : norm;
    const int n = saleCount(u"SELECT COUNT(*) AS ile FROM %1 WHERE %2 = REPLACE(:n, ' ', '') AND deleted = 0 "
                                    "AND rodzaj = :r AND GUID <> :g AND DataWystaw BETWEEN :d1 AND :d2"_s.arg(
                                        CheckSqlIdentifier(Table), column),
                                    p);
    if (n <= 0)
        return true;
    // Without a user only the message is dropped; the duplicate is still reported as false. The
    // two checks that ask a question do the opposite and let the number pass.
    if (!Quiet && !Background && !Unattended)
        ScreenMessage(NumberExistsText.arg(
            Field.compare(u"nrdokfin"_s, Qt::CaseInsensitive) == 0 ? u"finansowy"_s : QString(), Number));
    return false;
}

bool TINgPoCOMSprzed::CheckNumberUniqueForKontrahent(const QString &Table, const QString &Field,
                                                     const QString &KontrGUID, int Year, const QString &GUID,
                                                     int Kind, const QString &Number)
{
    if (Number.trimmed().isEmpty() || Number == u"LOCKED"_s)
        return true;
    TParams p;
    saleAddText(p, u"n"_s, Number);
    saleAddInt(p, u"r"_s, Kind);
    saleAddText(p, u"g"_s, GUID);
    saleAddText(p, u"d1"_s, u"%1-01-01"_s.arg(Year, 4, 10, QChar(u'0')));
    saleAddText(p, u"d2"_s, u"%1-12-31"_s.arg(Year, 4, 10, QChar(u'0')));
    saleAddText(p, u"k"_s, KontrGUID);
    const bool fin = Field.compare(u"nrdokfin"_s, Qt::CaseInsensitive) == 0;
    const QString column = fin ? u"nrdokfin_norm"_s : u"REPLACE(%1, ' ', '')"_s.arg(CheckSqlIdentifier(Field));
    const int n = saleCount(u"SELECT COUNT(*) AS ile FROM %1 WHERE %2 = REPLACE(:n, ' ', '') AND deleted = 0 "
                                    "AND rodzaj = :r AND GUID <> :g AND DataWystaw BETWEEN :d1 AND :d2 "
                                    "AND KontrGUID = :k"_s.arg(CheckSqlIdentifier(Table), column),
                                    p);
    // With nobody to ask, a duplicate is accepted here and, unlike one the user confirms, leaves
    // no entry in the activity log.
    if (n <= 0 || Quiet || Background || Unattended)
        return true;
    const bool yes = ScreenQuestion(NumberExistsAskText.arg(fin ? u"finansowy"_s : QString(), Number), false);
    if (yes)
        if (IActivityLog *log = ActivityLog())
            log->LogAction(PlaceNumber, 5, GUID, DuplicateAcceptedLogText, u"opng"_s);
    return yes;
}

bool TINgPoCOMSprzed::CheckNrDokMagUnique(const QString &Table, const QString &Field, const QString &GUID, int Kind,
                                          const QString &Number)
{
    if (Number.isEmpty() || Number == u"LOCKED"_s)
        return true;
    TParams p;
    saleAddText(p, u"n"_s, Number);
    saleAddInt(p, u"r"_s, Kind);
    saleAddText(p, u"g"_s, GUID);
    const int n = saleCount(u"SELECT COUNT(*) AS ile FROM %1 WHERE %2 = :n AND deleted = 0 AND rodzaj = :r "
                                    "AND GUID <> :g"_s.arg(CheckSqlIdentifier(Table), CheckSqlIdentifier(Field)),
                                    p);
    if (n <= 0 || Quiet || Background || Unattended)
        return true;
    return ScreenQuestion(MagNumberExistsAskText.arg(Number), false);
}

// Does nothing unless the setting is on, and group kgMG is never checked. In groups kgZT and kgZP
// the number need only be unique for the counterparty, and the user may accept a duplicate; in the
// other groups a duplicate is final.
bool TINgPoCOMSprzed::CheckNrDokFinUnique()
{
    if (!DocSettingBool(u"Ostrzeganie o powtorzeniu numeru dokfin"_s, false))
        return true;
    TDataSet *h = GetDataSet();
    const int kind = GetRodzajNg();
    const int g = GrupaOfRodzaj(kind);
    if (g == kgMG)
        return true;
    const int year = saleYear(h, u"DataWystaw"_s);
    if (g == kgZT || g == kgZP)
        return CheckNumberUniqueForKontrahent(u"opng"_s, u"nrdokfin"_s, saleText(h, u"KontrGUID"_s), year, GetNgGUID(),
                                              kind, saleText(h, u"nrdokfin"_s));
    return CheckNumberUniqueInYear(u"opng"_s, u"nrdokfin"_s, year, GetNgGUID(), kind, saleText(h, u"nrdokfin"_s));
}

// ---------------------------------------------------------------- stock check

bool TINgPoCOMSprzed::CheckStock()
{
    TDataSet *h = GetDataSet();
    // Positions that are closed or not held in a TClientDataSet cannot be checked, and the
    // document then passes.
    auto *po = dynamic_cast<TClientDataSet *>(TINgPoCOMDokumenty::GetPoDataSet());
    if (!h || !po || !po->Active())
        return true;
    const TDataSetNotifyEvent calc = h->OnCalcFields;
    // The header's calculated fields are switched off while the stock difference is prepared and
    // checked; the guard puts the handler back on every way out, also after an exception.
    h->OnCalcFields = nullptr;
    auto back = qScopeGuard([&] { h->OnCalcFields = calc; });
    FreeOperDelta();
    PrepareOperDelta(h, po, IsKorektaRodzaj(GetRodzajNg()));
    bool result = false;
    // Guards run in reverse order, so the shortage dialogs come first, with the calculation still
    // off, and the handler returns after them. The result is already fixed by then: corrections
    // made in the dialog do not turn this call's false into true.
    auto dialogs = qScopeGuard([] {
        if (ShowStockShortages())
            if (TDOperDelta *d = OperDelta())
                d->CorrectPositions();
    });
    result = OperDelta()->CheckDocument(false, true) == 0;
    return result;
}

// Replaces the document's deposit positions by ones counted from its goods. It applies to group
// kgST and kind 10, corrections excepted, and changes nothing until the user has agreed.
void TINgPoCOMSprzed::AssignKaucje()
{
    const int kind = GetRodzajNg();
    if ((GrupaOfRodzaj(kind) != kgST && kind != 10) || IsKorektaRodzaj(kind))
        return;
    TDataSet *po = TINgPoCOMDokumenty::GetPoDataSet();
    if (!po || !po->Active())
        return;
    // The deposits of the goods as the document will hold them.
    QHash<QString, double> byGoods;
    int deposits = 0;
    {
        // Declared before the bookmark guard and therefore released after it: the controls come
        // alive again only when the cursor is back on its row.
        TControlsDisabled frozen(po);
        const TBookmark here = po->GetBookmark();
        auto back = qScopeGuard([&] {
            if (here.IsValid() && po->BookmarkValid(here))
                po->GotoBookmark(here);
        });
        for (po->First(); !po->Eof(); po->Next()) {
            // usluga 2 marks a deposit position. Those are only counted here; all other rows add
            // their quantity to their goods, so goods listed twice are summed.
            if (saleInt(po, u"usluga"_s) == 2)
                ++deposits;
            else
                byGoods[saleText(po, u"IdnTowr"_s)] += saleField(po, u"Ilosc"_s) ? po->FieldByName(u"Ilosc"_s)->AsFloat() : 0;
        }
    }
    // Without a user to ask, the deposits stay as the positions hold them:
    // the goods' deposits are not read for nothing.
    if ((byGoods.isEmpty() && deposits == 0) || Quiet || Background || Unattended)
        return;
    QStringList keys;
    for (auto it = byGoods.cbegin(); it != byGoods.cend(); ++it)
        if (!it.key().isEmpty())
            keys << ConnectionQuotedText(it.key());
    std::vector<std::pair<QString, double>> kaucje;
    if (!keys.isEmpty()) {
        auto rows = saleWork().OpenQueryOwned(u"SELECT GUID, KaucjaGUID FROM TowrNg WHERE KaucjaGUID <> '' AND GUID IN "
                                              "(%1) ORDER BY KaucjaGUID"_s.arg(keys.join(u',')));
        // Several goods can share one deposit: 10 of one and 5 of another give 15 of it. The hash
        // has no fixed order, so the list beside it keeps that of the query for the rows appended
        // later.
        QHash<QString, double> sums;
        QStringList order;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString k = rows->FieldByName(u"KaucjaGUID"_s)->AsString();
            if (!sums.contains(k))
                order << k;
            sums[k] += byGoods.value(rows->FieldByName(u"GUID"_s)->AsString());
        }
        for (const QString &k : order)
            kaucje.emplace_back(k, sums.value(k));
    }
    // Deposits already present are reason enough to go on, even if no goods call for one now:
    // after a yes the old rows are removed and nothing replaces them.
    if (kaucje.empty() && deposits == 0)
        return;
    if (!ScreenQuestion(KaucjeQuestion, true))
        return;
    const TBookmark here = po->GetBookmark();
    // The cursor moves on only when nothing was deleted, because a delete already leaves it on the
    // following row; an extra Next would skip that one.
    for (po->First(); !po->Eof();) {
        if (saleInt(po, u"usluga"_s) == 2)
            po->Delete();
        else
            po->Next();
    }
    for (const auto &[goods, qty] : kaucje) {
        po->Append();
        salePut(po, u"IdnTowr"_s, goods);
        salePut(po, u"Ilosc"_s, qty);
        salePut(po, u"Rabat"_s, 0);
        // The same mark the loops above look for, so a second run replaces these rows instead of
        // adding to them.
        salePut(po, u"usluga"_s, 2);
        po->Post();
    }
    // The remembered row may have been a deposit deleted above; then the cursor stays where the
    // last change left it.
    if (here.IsValid() && po->BookmarkValid(here))
        po->GotoBookmark(here);
}

