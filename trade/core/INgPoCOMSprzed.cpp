/*
 * Runs one trade document from its creation to its save, over a header dataset, a positions
 * dataset and a VAT table bound to both. A new document is prepared around the insert: parameters
 * are worked out from the request mode and its source before it, and source fields are copied into
 * the header after it. A save does its checks, questions and stock dialogs first and then writes
 * in one transaction. ApplyRecord opens that transaction and writes; ApplyChanges commits it or
 * rolls it back and restores the datasets. Failures travel through fail(), which keeps the first
 * reason.
 */
#include "trade/core/INgPoCOMSprzed.h"

#include "trade/core/ClosingDates.h"
#include "trade/core/DocumentSettings_p.h"
#include "trade/core/NumDokSupport.h"
#include "trade/core/OperKinds.h"
#include "trade/core/RealisedOrders.h"
#include "trade/core/RozliczeniaGUI.h"
#include "trade/core/ShellVatTable.h"
#include "trade/core/ShlEOpPo.h"
#include "trade/core/SubOperKontrahOP.h"

#include "goods/D_OperDelta.h"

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

namespace {

Q_LOGGING_CATEGORY(lcSalesSave, "tarnik.trade.save")

IConnectSupport &saleWork()
{
    // The connection is looked up at each call and not kept, and a missing one becomes an
    // EDatabaseError that the save's handlers can report.
    IConnectSupport *w = ConnectSupport();
    if (!w)
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return *w;
}

// The helpers below build on this null answer: a missing dataset or column reads as 0 or an empty
// text, and a write to it is skipped.
TField *saleField(TDataSet *ds, const QString &name) { return ds ? ds->FindField(name) : nullptr; }

// def answers for a missing or null field; a stored 0 comes back as 0.
int saleInt(TDataSet *ds, const QString &name, int def = 0)
{
    TField *f = saleField(ds, name);
    return f && !f->IsNull() ? f->AsInteger() : def;
}

QString saleText(TDataSet *ds, const QString &name)
{
    TField *f = saleField(ds, name);
    return f ? f->AsString() : QString();
}

Currency saleMoney(TDataSet *ds, const QString &name)
{
    TField *f = saleField(ds, name);
    return f && !f->IsNull() ? Currency::FromDouble(f->AsFloat()) : Currency();
}

// 0 stands for a missing date. The yearly duplicate checks then search from 0000-01-01 to
// 0000-12-31, so a document without its date finds no match among rows of real years.
int saleYear(TDataSet *ds, const QString &name)
{
    TField *f = saleField(ds, name);
    if (!f || f->IsNull())
        return 0;
    return DateTimeToQDate(f->AsDateTime()).year();
}

// Unlike salePost this needs a dataset. A record being inserted stays in insert, so one call
// serves new and stored headers alike.
void saleEdit(TDataSet *ds)
{
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
}

void salePost(TDataSet *ds)
{
    if (ds && (ds->State() == dsEdit || ds->State() == dsInsert))
        ds->Post();
}

// The dataset must already be in edit or insert; callers open it with saleEdit or Append first.
void salePut(TDataSet *ds, const QString &name, const Variant &v)
{
    if (TField *f = saleField(ds, name))
        f->SetValue(v);
}

// A null or empty source value is copied as well and replaces what the target held. Nothing
// happens when either side lacks the column.
void saleCopy(TDataSet *from, const QString &fromName, TDataSet *to, const QString &toName)
{
    TField *s = saleField(from, fromName);
    TField *t = saleField(to, toName);
    if (s && t)
        t->SetValue(s->AsVariant());
}

// Without a logged user the level is 0, which callers take as not having the right.
int saleLevel(const QString &key)
{
    const IUser *user = CurrentUser();
    return user ? user->GetLevel(key) : 0;
}

QString saleDate(TDateTime d) { return DateTimeToQDate(d).toString(u"yyyy-MM-dd"_s); }

// Callers add parameters in the order in which their placeholders stand in the statement.
// Statements with ? depend on that order; the names do not help there.
void saleAddText(TParams &p, const QString &name, const QString &v) { p.CreateParam(ftString, name).SetValue(v); }
void saleAddInt(TParams &p, const QString &name, int v) { p.CreateParam(ftInteger, name).SetValue(v); }

// The count of a duplicate check; -1 when it cannot be read (the check then passes).
int saleCount(const QString &sql, const TParams &p)
{
    try {
        int n = 0;
        // The statement must name its count "ile", since that is the column read. No value and a
        // raised error both give -1, and callers test n <= 0, so an unreadable check does not
        // block a save.
        return saleWork().GetInteger(sql, u"ile"_s, n, &p) ? n : -1;
    } catch (const std::exception &e) {
        qCWarning(lcSalesSave) << "a duplicate check could not be read:" << e.what();
        return -1;
    }
}

bool saleDuplicateKey(const std::exception &e)
{
    // 1062 is the MySQL server's code for a duplicate key. Exceptions of other types are not taken
    // for duplicates, whatever their text says.
    if (auto *sql = dynamic_cast<const ESQLError *>(&e))
        return sql->ErrorCode() == 1062;
    return false;
}

}   // namespace

// The document's content just before the writes. The pointers are not owned; a null one means that
// the dataset was closed or is not a client dataset, and restoreDataSets then leaves it alone.
struct TINgPoCOMSprzed::TSnapshot {
    TClientDataSet *Header = nullptr;
    TClientDataSet *Positions = nullptr;
    TClientDataContent HeaderContent, PositionsContent;
};

// One switch for the whole process, handed out by reference so that it can be set from elsewhere.
// While it is false, CanApplyChanges looks for zero prices in purchases.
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
    // CreateSubVAT hands this same object to the VAT sub-object, so the sub-object and
    // RecalcVatTable work on one table.
    m_vatTable = new TShellVatTable(this);
    FromWarehouseField = u"ZMagazynu"_s;
    ToWarehouseField = u"DoMagazynu"_s;
}

TINgPoCOMSprzed::~TINgPoCOMSprzed() = default;

std::unique_ptr<TSubOper_Operacje> TINgPoCOMSprzed::CreateSubPozycje()
{
    return std::make_unique<TSubOper_PozycjeSprzedaz>(this);
}

std::unique_ptr<TSubOper_VAT_> TINgPoCOMSprzed::CreateSubVAT()
{
    auto vat = std::make_unique<TSubOper_VAT_>();
    vat->VatShell = m_vatTable;
    return vat;
}

// Null unless the source is open and has a row, so callers need to test the pointer alone before
// they read fields.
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
    TINgPoCOMDokumenty::NewKeyValue(value);
}

// One warehouse on either side is enough, and kinds that do not move stock need none. Ask governs
// the message alone: Refused is set in the silent case too.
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

// While a delivery difference is handled this answers with the other positions. The save, stock
// and VAT routines below therefore call the base class's GetPoDataSet by name, to reach the
// document's own positions.
TDataSet *TINgPoCOMSprzed::GetPoDataSet() const
{
    if (DeliveryDiffPoDataSet && IsDeliveryDifference)
        return DeliveryDiffPoDataSet;
    return TINgPoCOMDokumenty::GetPoDataSet();
}

QString TINgPoCOMSprzed::GetPozycjeFieldList()
{
    // Kinds 62 and 81 add stawkacla and wartclo to the columns of kinds 5 and 6. The remaining
    // kinds use Cwartnet in place of wartnet, leave out Calc_CenaZakupu and end with Wartbrt.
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

// ApplyRecord calls this as its last step, inside the open transaction, so the query sees the
// positions just written. DISTINCT lists an order once even when several positions realise it.
// ApplyChanges takes the list over after the commit.
void TINgPoCOMSprzed::AfterApplyRecord()
{
    TINgPoCOMDokumenty::AfterApplyRecord();
    // The orders this document realises; the orders area refreshes them once
    // the save has been committed.
    m_realisedOrders.clear();
    TParams p;
    saleAddText(p, u"g"_s, GetNgGUID());
    auto rows = saleWork().OpenQueryOwned(u"SELECT DISTINCT z.idnng AS GUID FROM zmpo z INNER JOIN oppo o ON "
                                          "o.GUIDzm = z.guid WHERE o.GUIDNg = :g AND z.idnng <> ''"_s,
                                          &p);
    for (rows->First(); !rows->Eof(); rows->Next())
        m_realisedOrders << rows->FieldByName(u"GUID"_s)->AsString();
}

bool TINgPoCOMSprzed::HasKorekty()
{
    // A negative count means not counted yet; DoAfterRecordAction sets it back to -1 so that the
    // next document is counted afresh. A count that fails is kept as 0 and is not tried again
    // before that reset. Positions of kinds 64, 65, 66 and 70 do not count as corrections.
    if (KorektyPozycjiCount < 0) {
        TParams p;
        saleAddText(p, u"g"_s, GetNgGUID());
        int n = 0;
        try {
            saleWork().GetInteger(u"SELECT count(*) AS C FROM oppo o INNER JOIN oppo k ON o.guid = k.guidkorpo WHERE "
                                  "NOT (k.rodzaj IN (64, 65, 66, 70)) AND o.GUIDNg = :g"_s,
                                  u"C"_s, n, &p);
        } catch (const std::exception &e) {
            qCWarning(lcSalesSave) << "the corrections of an invoice could not be counted:" << e.what();
            n = 0;
        }
        KorektyPozycjiCount = n;
    }
    return KorektyPozycjiCount > 0;
}

void TINgPoCOMSprzed::RecalcVatTable()
{
    TDataSet *h = GetDataSet();
    TDataSet *po = TINgPoCOMDokumenty::GetPoDataSet();
    if (!h || !po || !h->Active() || !po->Active())
        return;
    m_vatTable->BindDataSets(h, po);
    // The rows from the header's rate columns, then the amounts of the
    // positions, unless the user typed the table (it stays until the
    // window's "Przelicz tabelkę VAT").
    m_vatTable->LoadFromHeader(h);
    if (saleInt(h, u"blokada_przeliczenia_tab_vat"_s) != 1)
        m_vatTable->RecalcFromPositions(true, false, false);
    // Posts the header if the steps above left it in edit; a header in browse state is not
    // touched.
    salePost(h);
}

// ---------------------------------------------------------------- preparation

void TINgPoCOMSprzed::ApplyRodzajSettings()
{
    TINgPoCOMDokumenty::ApplyRodzajSettings();
    TDataSet *h = GetDataSet();
    TField *wzor = saleField(h, u"WzorDekr"_s);
    if (!wzor || !wzor->AsString().isEmpty() || !ConnectSupport() || !ConnectSupport()->GetConnection())
        return;
    if (h->State() != dsEdit && h->State() != dsInsert)
        return;   // a stored document keeps what it has
    // Reached only while the header is in edit or insert and its posting template is still empty,
    // so a template already chosen is not replaced by the kind's default.
    TParams p;
    saleAddInt(p, u"r"_s, GetRodzajNg());
    Variant row;
    if (!saleWork().GetRowValues(u"SELECT wzordekr, RodzajDowodu FROM operdoc WHERE rodzaj = :r"_s, row, &p))
        return;
    if (!row.IsArray() || row.ArrayCount() < 2)
        return;
    if (row[0].HasValue() && !row[0].ToString().isEmpty())
        wzor->SetAsString(row[0].ToString());
    TField *proof = saleField(h, u"RodzajDowodu"_s);
    if (proof && !proof->IsNull() && proof->AsString().isEmpty() && row[1].HasValue())
        proof->SetAsString(row[1].ToString());
}

// Runs before the record exists, called by DoBeforeRecordAction, so its results go into NewParams
// and not into the header. Setting Refused makes the caller abort the insert.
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
        // Worked on as a copy and stored at the end of the case. PrepareNewParams fills the copy,
        // after which the source header is put back and the kind question is switched off, because
        // the kind follows from the source here.
        TNgTransact p = NewParams;
        PrepareNewParams(p, RequestMode == rmKorekta && RokKorekty == 0);
        p.SourceHeader = NewParams.SourceHeader;
        p.AskKind = false;
        p.SourceMode = 1;
        if (src) {
            p.Waluta = saleInt(src, u"Waluta"_s);
            p.Kurs = saleField(src, u"kurs"_s) ? src->FieldByName(u"kurs"_s)->AsFloat() : 0;
            p.ZMagazynu = saleInt(src, u"ZMagazynu"_s);
            p.DoMagazynu = saleInt(src, u"DoMagazynu"_s);
            const TOperKind *kind = OperKindOf(saleInt(src, u"rodzaj"_s));
            // The kinds table names the correcting kind of each kind; a source kind missing from
            // it gives -1, which counts as no correction, like 0.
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
            if (k == 10 || k == 70) {
                // Indexed by the distance from rmFvZWz: distance 0 gives kind 1 and distance 2
                // gives kind 50. The four modes must stay consecutive and in the order of this
                // table; the range test in PrepareEditDocument relies on the same run of values.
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
        // These two source modes give a kind 9 document between both warehouses of the source,
        // whatever the source's own kind is, and lift a refusal set above.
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
            // magazynwys goes first and idnmagazyn stands in when it is 0: (7, 3) gives warehouse
            // 7 and (0, 3) gives warehouse 3.
            const int wys = saleInt(doc, u"magazynwys"_s);
            NewParams.ZMagazynu = wys != 0 ? wys : saleInt(doc, u"idnmagazyn"_s);
            NewParams.Rodzaj = saleField(doc, u"rodzaj2"_s) ? saleInt(doc, u"rodzaj2"_s) : 1;
            // A value from 100 up carries a choice already made, with 100 added to it: 101 becomes
            // 1 and 100 becomes 0. Below 100 the default of the kind is worked out instead.
            if (NewParams.Tymczasowa >= 100)
                NewParams.Tymczasowa -= 100;
            else
                InitTymczasowa(NewParams, NewParams.Rodzaj);
            if (k == 73) {
                AskPriceMode = false;
                // For kind 73 the current row of the source positions decides the direction.
                // MagTyp 2 takes goods out of its warehouse with kind 11; other values, or closed
                // positions, bring them in with kind 13. The opposite warehouse is set to 0 so
                // that one side alone moves.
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
            // Both warehouses come from the current source position and not from the source
            // header; without open positions they are 0.
            NewParams.Rodzaj = 9;
            NewParams.ZMagazynu = srcPo && srcPo->Active() ? saleInt(srcPo, u"idnmagazyn"_s) : 0;
            NewParams.DoMagazynu = srcPo && srcPo->Active() ? saleInt(srcPo, u"magazynwys"_s) : 0;
        } else if (k == 28 || k == 74) {
            // The same fallback as above, but the warehouse goes to the receiving side, since kind
            // 5 brings goods in.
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

// Runs after the insert, so the header record exists and can be filled from the source. Each block
// opens the header, copies and posts. The correction block also applies when the header's kind is
// a correcting one, whatever the request mode is.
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
        // Written first on purpose: a change of the counterparty can copy its card into the
        // header, and the source document's agent, payer and payment terms must then replace what
        // the card brought. A counterparty that is not accepted ends the preparation before those
        // copies.
        salePut(h, u"kontrGUID"_s, NewParams.KontrGUID);
        if (auto *k = dynamic_cast<TSubOper_KontrahOP *>(SubKontrah()); k && !k->Accepted()) {
            Refused = true;
            return;
        }
        saleCopy(doc, u"AkwizytorGUID"_s, h, u"AkwizytorGUID"_s);
        if (saleField(doc, u"platnikGUID"_s) && saleField(h, u"platnikGUID"_s)) {
            // The source's payer goes first, then the payer named on the counterparty's card. If
            // the card names none either, the header's payer is left empty.
            QString payer = saleText(doc, u"platnikGUID"_s);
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
        // Documents of these four kinds do not take over the source's currency.
        if (!(NewParams.Rodzaj == 50 || NewParams.Rodzaj == 62 || NewParams.Rodzaj == 80 || NewParams.Rodzaj == 81))
            saleCopy(doc, u"Waluta"_s, h, u"Waluta"_s);
        saleCopy(doc, u"ZlecenieGUID"_s, h, u"ZlecenieGUID"_s);
        h->Post();
    }
    const bool correction = mode == rmKorekta || mode == rmZwrot || mode == rmKorektaZNumerem ||
        IsKorektaRodzaj(GetRodzajNg());
    if (correction && src) {
        saleEdit(h);
        saleCopy(src, u"kontrGUID"_s, h, u"kontrGUID"_s);
        saleCopy(src, u"kontridn"_s, h, u"kontridn"_s);
        // The fields from here on tie the correction to its source: the GUID, the idn, the number
        // and the date. A return writes the word ZWROT in place of the source's number.
        salePut(h, u"RokKorekty"_s, RokKorekty);
        salePut(h, u"KorektaGUID"_s, saleText(src, u"GUID"_s));
        saleCopy(src, u"idn"_s, h, u"akorektaIdn"_s);
        salePut(h, u"korektanrdokfin"_s, mode == rmZwrot ? u"ZWROT"_s : saleText(src, u"nrdokfin"_s));
        saleCopy(src, u"datawystaw"_s, h, u"korektadata"_s);
        if (DocSettingBool(u"KorektaInicjujDataSprzedZOrig"_s, true))
            saleCopy(src, u"datasprzed"_s, h, u"datasprzed"_s);
        saleCopy(src, u"ZlecenieGUID"_s, h, u"ZlecenieGUID"_s);
        // The names differ by an underscore: katcol_0 to katcol_4 of the source go into katcol0 to
        // katcol4 of the header.
        for (int i = 0; i < 5; ++i)
            saleCopy(src, u"katcol_%1"_s.arg(i), h, u"katcol%1"_s.arg(i));
        const TOperKind *srcKind = OperKindOf(saleInt(src, u"rodzaj"_s));
        TField *kd = saleField(src, u"datawystaw"_s);
        // One arg() call with three texts fills the placeholders together, so a percent sign
        // followed by a digit inside a description or number is not taken for another placeholder.
        const QString dotyczy = (IsDeliveryDifferenceRodzaj(GetRodzajNg()) ? u"dostawy: %1 z dnia: %2, Nr %3"_s
                                                                             : u"korekta dokumentu: %1 z dnia: %2, Nr %3"_s)
                                    .arg(srcKind ? srcKind->opis : QString(),
                                         kd && !kd->IsNull() ? saleDate(kd->AsDateTime()) : QString(),
                                         saleText(src, u"nrdokfin"_s));
        salePut(h, u"Dotyczy"_s, dotyczy);
        // The correction moves the goods back: the warehouses are crossed.
        salePut(h, u"ZMagazynu"_s, saleInt(src, u"DoMagazynu"_s));
        // A source that took goods from warehouse 4 with no target, (4, 0), gives a correction of
        // (0, 4).
        salePut(h, u"DoMagazynu"_s, saleInt(src, u"ZMagazynu"_s));
        // Copied after the counterparty so that the correction is counted in the source's currency
        // and at the source's rate.
        for (const QString &name :
             {u"Waluta"_s, u"kurs"_s, u"datawaluty"_s, u"idn_tab_kurs"_s, u"tabela_kursow"_s, u"Tymczasowa"_s})
            saleCopy(src, name, h, name);
        h->Post();
    }
    if (mode >= rmFvZWz && mode <= rmWdtZWz && src) {
        const QString payer = saleText(src, u"platnikGUID"_s);
        // Read from the payer's card; 1 means that invoices are made out to the payer. It stays 0
        // when the source names no payer.
        int toPayer = 0;
        if (!payer.isEmpty()) {
            TParams p;
            saleAddText(p, u"g"_s, payer);
            saleWork().GetInteger(u"SELECT faktura_na_platnika FROM kontrah WHERE GUID = :g"_s,
                                  u"faktura_na_platnika"_s, toPayer, &p);
        }
        saleEdit(h);
        // Just the invoice and the receipt can be made out to the payer, either by the setting or
        // by the payer's card. Export and WDT documents keep the source's counterparty. kontridn
        // becomes -1 because the old idn belongs to the counterparty being replaced.
        if ((mode == rmFvZWz || mode == rmParagonZWz) &&
            (DocSettingBool(u"FV_z_WZ_dla_Platnika"_s, false, u"E_WZPZAttach"_s) || toPayer == 1) &&
            !payer.isEmpty()) {
            salePut(h, u"kontridn"_s, -1);
            salePut(h, u"kontrGUID"_s, payer);
            salePut(h, u"faktura_na_platnika"_s, 1);
        } else {
            // The payer comes after kontrGUID, because a change of the counterparty can write the
            // card's payer into the header; the source's payer has to win.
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
    // The correction and warehouse-document blocks also change the counterparty, so its acceptance
    // is looked at once more here, after the last write.
    if (auto *k = dynamic_cast<TSubOper_KontrahOP *>(SubKontrah()); k && !k->Accepted())
        Refused = true;
}

void TINgPoCOMSprzed::DoBeforeRecordAction()
{
    TINgPoCOMDokumenty::DoBeforeRecordAction();
    // Prepared after the base step and only if that did not abort. Aborted set here stops the
    // insert before a record is made.
    if (CurrentAction == saInsert && !Aborted) {
        PrepareNewDocument();
        if (Refused)
            Aborted = true;
    }
}

void TINgPoCOMSprzed::DoAfterRecordAction()
{
    // Noted before the base call, which may change CurrentAction.
    const bool inserting = CurrentAction == saInsert;
    TINgPoCOMDokumenty::DoAfterRecordAction();
    KorektyPozycjiCount = -1;
    if (inserting && !Aborted) {
        PrepareEditDocument();
        if (Refused)
            Aborted = true;
    }
}

void TINgPoCOMSprzed::CancelRecord()
{
    // Done before the base cancel, while the header still gives its GUID. Otherwise the warehouse
    // positions would stay attached to an invoice that was not saved.
    if (IsFvRuDoWz() != 0 && CurrentAction == saInsert)
        ReleaseWzPozycje(GetNgGUID());
    TINgPoCOMDokumenty::CancelRecord();
}

void TINgPoCOMSprzed::ReleaseWzPozycje(const QString &InvoiceGUID)
{
    // An empty GUID would match every position that is not attached to an invoice, because '' is
    // the value such positions carry in idnwz_guid.
    if (InvoiceGUID.isEmpty())
        return;
    TParams p;
    saleAddText(p, u"g"_s, InvoiceGUID);
    // Undoes the attachment: the link to the invoice is emptied and idnoperfin goes back to the
    // position's own idnoper.
    saleWork().ExecuteWithParams(
        u"UPDATE oppo SET IdnWZ = 0, idnwz_guid = '', idnoperfin = idnoper WHERE idnwz_guid = ?"_s, &p);
}

// ---------------------------------------------------------------- checks of the save

bool TINgPoCOMSprzed::HasRequiredKontrahent()
{
    TDataSet *h = GetDataSet();
    const int kind = GetRodzajNg();
    TField *rozr = saleField(h, u"rozrachunek"_s);
    // Documents that are settled (rozrachunek 1 or more) and kinds 10 and 12 need both a
    // counterparty and a payer; one of the two is not enough. Other documents pass without either.
    if ((rozr && rozr->AsInteger() >= 1) || kind == 10 || kind == 12)
        return !saleText(h, u"kontrguid"_s).isEmpty() && !saleText(h, u"platnikguid"_s).isEmpty();
    return true;
}

bool TINgPoCOMSprzed::CheckNumberUniqueInYear(const QString &Table, const QString &Field, int Year,
                                              const QString &GUID, int Kind, const QString &Number)
{
    // A number still to be drawn is empty at this point and LOCKED is a placeholder, so neither
    // can be a duplicate.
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
    saleAddText(p, u"d1"_s, u"%1-01-01"_s.arg(Year, 4, 10, QChar(u'0')));
    saleAddText(p, u"d2"_s, u"%1-12-31"_s.arg(Year, 4, 10, QChar(u'0')));
    // Numbers are compared with their blanks removed, so "FV 12/24" and "FV12/24" are the same. A
    // field without a stored normalised column is normalised in the query. Table and column names
    // cannot be bound as parameters, so they pass through CheckSqlIdentifier.
    const QString column = norm.isEmpty() ? u"REPLACE(%1, ' ', '')"_s.arg(CheckSqlIdentifier(Field)) : norm;
    const int n = saleCount(u"SELECT COUNT(*) AS ile FROM %1 WHERE %2 = REPLACE(:n, ' ', '') AND deleted = 0 "
                                    "AND rodzaj = :r AND GUID <> :g AND DataWystaw BETWEEN :d1 AND :d2"_s.arg(
                                        CheckSqlIdentifier(Table), column),
                                    p);
    // 0 means no other live document has the number, and -1 that the check could not be read; both
    // let the save go on.
    if (n <= 0)
        return true;
    // Quiet, background and unattended saves get no message but the same refusal. The two asking
    // checks below differ: without a user they pass.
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
    // This check is narrowed to one counterparty and asks instead of refusing: two suppliers may
    // each have issued an invoice with the same number.
    const bool fin = Field.compare(u"nrdokfin"_s, Qt::CaseInsensitive) == 0;
    const QString column = fin ? u"nrdokfin_norm"_s : u"REPLACE(%1, ' ', '')"_s.arg(CheckSqlIdentifier(Field));
    const int n = saleCount(u"SELECT COUNT(*) AS ile FROM %1 WHERE %2 = REPLACE(:n, ' ', '') AND deleted = 0 "
                                    "AND rodzaj = :r AND GUID <> :g AND DataWystaw BETWEEN :d1 AND :d2 "
                                    "AND KontrGUID = :k"_s.arg(CheckSqlIdentifier(Table), column),
                                    p);
    if (n <= 0 || Quiet || Background || Unattended)
        return true;
    const bool yes = ScreenQuestion(NumberExistsAskText.arg(fin ? u"finansowy"_s : QString(), Number), false);
    // A duplicate the user accepts is recorded in the activity log when there is one; a save that
    // passes without asking leaves no entry.
    if (yes)
        if (IActivityLog *log = ActivityLog())
            log->LogAction(PlaceNumber, 5, GUID, DuplicateAcceptedLogText, u"opng"_s);
    return yes;
}

bool TINgPoCOMSprzed::CheckNrDokMagUnique(const QString &Table, const QString &Field, const QString &GUID, int Kind,
                                          const QString &Number)
{
    // The warehouse number is compared exactly as written, blanks included, and over all years,
    // unlike the two checks above.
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
    // Purchase numbers come from the supplier, so they need to be unique for that supplier alone
    // and the user may accept a repeat. The numbers of other groups must be unique in the year of
    // issue, and a repeat is refused.
    if (g == kgZT || g == kgZP)
        return CheckNumberUniqueForKontrahent(u"opng"_s, u"nrdokfin"_s, saleText(h, u"KontrGUID"_s), year, GetNgGUID(),
                                              kind, saleText(h, u"nrdokfin"_s));
    return CheckNumberUniqueInYear(u"opng"_s, u"nrdokfin"_s, year, GetNgGUID(), kind, saleText(h, u"nrdokfin"_s));
}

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
    // Whole days are compared, because the fraction of a TDateTime is the time of day: 45000.7
    // against a limit of 45000 counts as on the closing date. A limit of 0 means that no closing
    // date is set, and a missing document date does not close the document.
    auto onOrBefore = [&](const QString &name, TDateTime limit) {
        TField *f = saleField(h, name);
        return f && !f->IsNull() && limit > 0 && std::floor(f->AsDateTime()) <= std::floor(limit);
    };
    TDateTime closing = 0;
    QString locked, warn;
    bool closed = false;
    // A sale is closed when either its issue date or its sale date falls on or before the limit.
    // The other groups go by the date of receipt, against the purchase limit or the general one.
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
    // The right lets the save go on. The warning is shown once and then held back for as long as
    // ClosingDateWarned stays set.
    if (saleLevel(EditAfterClosingRight) > 0) {
        if (!ClosingDateWarned)
            ScreenMessage(warn.arg(saleDate(closing)));
        ClosingDateWarned = true;
        return;
    }
    // The refusal works through the skip flag and not through CanApplyChanges' answer: ApplyRecord
    // sees the flag first and ends with -1 before it writes.
    SetSkipApply(true);
    ScreenMessage(locked.arg(saleDate(closing)));
}

bool TINgPoCOMSprzed::CanApplyChanges()
{
    bool r = TINgPoCOMDokumenty::CanApplyChanges();
    TDataSet *h = GetDataSet();
    if (!r || !h)
        return false;
    // Posted first, so that the checks below read what the user has just typed and not the values
    // from before the edit.
    salePost(h);
    salePost(TINgPoCOMDokumenty::GetPoDataSet());
    ReadRodzajInfo();
    const int kind = GetRodzajNg();
    const int g = GrupaOfRodzaj(kind);
    auto *sub = dynamic_cast<TSubOper_Pozycje *>(SubPozycje());
    // C3: zero prices.
    bool zeroCheck = true;
    // The purchase switch also covers kinds 12 and 17, and the sales switch below also covers kind
    // 10.
    if ((g == kgZT || kind == 12 || kind == 17) && AcceptZeroPricesPurchase())
        zeroCheck = false;
    if ((g == kgST || kind == 10) && AcceptZeroPricesSales())
        zeroCheck = false;
    // Zero prices are allowed in these kinds and in corrections, whatever the switches say.
    if (kind == 9 || kind == 39 || kind == 67 || kind == 68 || IsKorektaRodzaj(kind))
        zeroCheck = false;
    if (zeroCheck && sub && TINgPoCOMDokumenty::GetPoDataSet()) {
        // Points the sub-object at the document's own positions, since GetPoDataSet may be
        // answering with those of a delivery difference.
        sub->Positions = TINgPoCOMDokumenty::GetPoDataSet();
        if (sub->HasZeroPrices(!Quiet && !Background))
            return false;
    }
    // C4: the purchase's costs over its positions, without asking.
    if (sub && TINgPoCOMDokumenty::GetPoDataSet())
        sub->SpreadCosts(false);
    // C5 to C7: the typed numbers.
    if (!CheckNrDokFinUnique())
        return false;
    if (DocSettingBool(u"Ostrzeganie o powtorzeniu numeru wewnetrznego"_s, false)) {
        // Purchases are numbered by the year they were received in and other documents by the year
        // they were issued in.
        const int year = (g == kgZT || g == kgZP) ? saleYear(h, u"datawplywu"_s) : saleYear(h, u"DataWystaw"_s);
        // The check runs, and shows its message, before the restrictive setting is looked at. With
        // that setting off, a repeated internal number is reported and still saved.
        const bool b = CheckNumberUniqueInYear(u"opng"_s, u"nrwewn"_s, year, GetNgGUID(), kind, saleText(h, u"nrwewn"_s));
        if (DocSettingBool(u"Ostrzeganie restrykcyjne o powtorzeniu numeru wewn"_s, true) && !b)
            return false;
    }
    if (DocSettingBool(u"Ostrzeganie o powtorzeniu numeru magazynowego"_s, false) &&
        !CheckNrDokMagUnique(u"opng"_s, u"nrdokmag"_s, GetNgGUID(), kind, saleText(h, u"nrdokmag"_s)))
        return false;
    // C8: internal issues and receipts name their production order.
    if ((kind == 11 || kind == 13 || kind == 14 || kind == 15) &&
        DocSettingBool(u"wybor_nr_zlecenia_w_operacji"_s, false, u"E_Sprzedaz"_s) &&
        saleText(h, u"zlecenieGUID"_s).isEmpty()) {
        // r is set to false without leaving, so the closing-date check below still runs and can
        // give its own message.
        ScreenMessage(ZlecenieText);
        r = false;
    }
    // C9: the closing date of the document's group.
    checkClosingDate();
    return r;
}

// ---------------------------------------------------------------- stock check

bool TINgPoCOMSprzed::CheckStock()
{
    TDataSet *h = GetDataSet();
    auto *po = dynamic_cast<TClientDataSet *>(TINgPoCOMDokumenty::GetPoDataSet());
    if (!h || !po || !po->Active())
        return true;
    // The header's calculated fields are switched off for the time of the check; the guard puts
    // the handler back on each way out, an exception included.
    const TDataSetNotifyEvent calc = h->OnCalcFields;
    h->OnCalcFields = nullptr;
    auto back = qScopeGuard([&] { h->OnCalcFields = calc; });
    FreeOperDelta();
    PrepareOperDelta(h, po, IsKorektaRodzaj(GetRodzajNg()));
    bool result = false;
    // Runs at the return, when result is already settled: positions corrected in the dialogs count
    // for the next check and not for this one. Declared after the first guard, it runs before it,
    // so the header's calculation is still off during the corrections.
    auto dialogs = qScopeGuard([] {
        if (ShowStockShortages())
            if (TDOperDelta *d = OperDelta())
                d->CorrectPositions();
    });
    result = OperDelta()->CheckDocument(false, true) == 0;
    return result;
}

bool TINgPoCOMSprzed::checkStockBeforeSave()
{
    TDataSet *h = GetDataSet();
    auto *po = dynamic_cast<TClientDataSet *>(TINgPoCOMDokumenty::GetPoDataSet());
    m_stockChecked = false;
    // Without pending changes there is nothing to write back. The answer is true but
    // m_stockChecked stays false, and ApplyRecord then leaves out the write-back.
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
        // The corrected quantities change the amounts, so the VAT table has to follow them before
        // the user saves again.
        RecalcVatTable();
    }
    return false;
}

void TINgPoCOMSprzed::AssignKaucje()
{
    // Works in three steps: quantities are added up by goods, then by the deposit each goods
    // names, and then the document's deposit rows are replaced. Goods of 10 and 5 pieces that
    // share one deposit give a single row of 15. Corrections, and kinds other than sales and 10,
    // have no deposits assigned.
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
        // The walk moves the cursor over every position, so the controls are frozen and the user's
        // row is found again when the block ends.
        TControlsDisabled frozen(po);
        const TBookmark here = po->GetBookmark();
        auto back = qScopeGuard([&] {
            if (here.IsValid() && po->BookmarkValid(here))
                po->GotoBookmark(here);
        });
        for (po->First(); !po->Eof(); po->Next()) {
            if (saleInt(po, u"usluga"_s) == 2)
                ++deposits;
            else
                byGoods[saleText(po, u"IdnTowr"_s)] += saleField(po, u"Ilosc"_s) ? po->FieldByName(u"Ilosc"_s)->AsFloat() : 0;
        }
    }
    if (byGoods.isEmpty() && deposits == 0)
        return;
    QStringList keys;
    // The goods' GUIDs go into an IN list, which one parameter cannot hold, so each is quoted as
    // text. Positions without goods are left out.
    for (auto it = byGoods.cbegin(); it != byGoods.cend(); ++it)
        if (!it.key().isEmpty())
            keys << ConnectionQuotedText(it.key());
    std::vector<std::pair<QString, double>> kaucje;
    if (!keys.isEmpty()) {
        auto rows = saleWork().OpenQueryOwned(u"SELECT GUID, KaucjaGUID FROM TowrNg WHERE KaucjaGUID <> '' AND GUID IN "
                                              "(%1) ORDER BY KaucjaGUID"_s.arg(keys.join(u',')));
        QHash<QString, double> sums;
        // A QHash has no order of its own; this list keeps the order of the query, so the deposit
        // rows are added in the same order each time.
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
    // With no deposit due but old deposit rows present the routine goes on, because those rows
    // have to be removed.
    if (kaucje.empty() && deposits == 0)
        return;
    // Without a user to ask, or when the answer is no, the positions stay as they are, old deposit
    // rows included.
    if (Quiet || Background || Unattended || !ScreenQuestion(KaucjeQuestion, true))
        return;
    const TBookmark here = po->GetBookmark();
    // Delete moves the cursor onto the following row by itself. A Next after it would skip that
    // row, so the loop steps on only when nothing was deleted.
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
        // 2 marks the row as a deposit. The next save recognises it by this and replaces it
        // instead of adding a second one.
        salePut(po, u"usluga"_s, 2);
        po->Post();
    }
    // The user may have been standing on a deposit row that was just deleted, so the bookmark is
    // tested first.
    if (here.IsValid() && po->BookmarkValid(here))
        po->GotoBookmark(here);
}

// ---------------------------------------------------------------- the save

int TINgPoCOMSprzed::fail(const QString &Text)
{
    // The first text stays, so an error that follows from an earlier one cannot hide the cause.
    // The -1 lets callers write "return fail(...)".
    if (FailureText.isEmpty())
        FailureText = Text;
    ApplyAborted = true;
    return -1;
}

// Taken after the positions were completed and the deposits and VAT amounts counted, so a failed
// save does not lose that work.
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
        // An open edit is cancelled before the content is replaced. A failure in here is only
        // logged, since the save is already ending with its own error.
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
    // A document without the field, or a program without numbering, goes on without a number
    // instead of failing.
    if (!f || !numbering)
        return;
    const int magazyn = NgMagazyn();
    TParams p;
    saleAddInt(p, u"m"_s, magazyn);
    QString symbol;
    saleWork().GetString(u"SELECT symbol FROM Magazyny WHERE IdnMagazynu = :m"_s, u"symbol"_s, symbol, &p);
    const int target = saleInt(h, u"DoMagazynu"_s);
    QString targetSymbol;
    TParams t;
    saleAddInt(t, u"m"_s, target);
    saleWork().GetString(u"SELECT symbol FROM Magazyny WHERE IdnMagazynu = :m"_s, u"symbol"_s, targetSymbol, &t);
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
            // Only a duplicate key leads to another try. A lost connection or a lock error would
            // fail again, so it leaves the loop at once and ends the save.
            if (!saleDuplicateKey(e))
                throw;
            qCInfo(lcSalesSave) << "an automatic number is taken already, the next is drawn:" << f->AsString();
            saleEdit(h);
            // Emptied so that the next round starts from a field without a number and not from the
            // refused one.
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
    // The copy is asked above whether it holds the positions, because this call may change the
    // answer. Such positions are left out of the closing and opening below.
    if (editCopy)
        editCopy->AfterDocumentSaved();
    // The document is already committed when this runs, so a failed read is logged and not
    // reported as a failed save.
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

void TINgPoCOMSprzed::copyHeaderDatesIntoPositions()
{
    TParams p;
    saleAddText(p, u"g"_s, GetNgGUID());
    // Copied by the server from the stored header just before the commit, so the dates in the
    // positions change together with the document or not at all.
    saleWork().ExecuteWithParams(u"UPDATE oppo P, opng N SET P.datawystaw = N.datawystaw, P.datawplywu = N.datawplywu, "
                                 "P.datasprzed = N.datasprzed WHERE N.GUID = ? AND P.GUIDNg = N.GUID "
                                 "AND IFNULL(N.GUID, '') <> ''"_s,
                                 &p);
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
        // A refused row is reported through this event and not by an exception, so the server's
        // text and code are caught here. The previous handler still gets its turn, and the guard
        // below puts it back.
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
        // Called by the name of the base class so that the header row alone is written; the
        // virtual ApplyRecord would start this save again from within.
        r = TCustomIngPoCom::ApplyRecord(maxErrors);
    } catch (const std::exception &e) {
        // A duplicate key that comes as an exception is turned into the same answer as one that
        // comes through the event. Other exceptions go on to ApplyRecord's handler.
        if (!saleDuplicateKey(e))
            throw;
        refusedCode = 1062;
        r = -1;
    }
    if (r == 0)
        return 0;
    // The repeated number is recognised by the server's code or by the name of the unique index in
    // its text, and the user is then told which number it is.
    if (refusedCode == 1062 || refused.contains(u"ux_opng_nrdokfin"_s))
        return fail(NumberExistsText.arg(u"finansowy"_s, saleText(h, u"nrdokfin"_s)));
    return fail(refused.isEmpty() ? u"Nagłówek dokumentu nie został zapisany."_s : refused);
}

int TINgPoCOMSprzed::ApplyChanges(int maxErrors)
{
    // What the last save left behind is cleared first; otherwise an old failure text would be kept
    // by fail() in place of the new one.
    FailureText.clear();
    MayClose = false;
    m_writing = false;
    m_stockChecked = false;
    m_realisedOrders.clear();
    // A lost session is not replaced while the save runs: a statement on a
    // new session would run outside its transaction (or after checks that
    // did not run). The failed save then ends; the session comes back after it.
    m_noReconnect = std::make_unique<TLostConnectionHandling>();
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
    // Covers the exits by exception; the normal road calls restoreConnect itself further down,
    // before the session is opened again.
    auto connectAgain = qScopeGuard(restoreConnect);
    // Declared last, so it runs first: the transaction object goes while connecting is still
    // blocked, and the snapshot is dropped on each way out.
    auto end = qScopeGuard([this] {
        m_transaction.reset();
        m_noReconnect.reset();
        m_snapshot.reset();
        m_writing = false;
    });
    int result = -1;
    try {
        result = TINgPoCOMDokumenty::ApplyChanges(maxErrors);
        // ApplyRecord opens the transaction only after its checks, so a save refused earlier
        // arrives here without one and has nothing to commit.
        if (ApplySucceeded && m_transaction) {
            copyHeaderDatesIntoPositions();
            m_transaction->Commit();
            // The purchase prices ask about each goods: after the commit.
            if (m_stockChecked)
                if (TDOperDelta *d = OperDelta())
                    d->FinishAfterCommit();
            // exchange hands the list over and leaves the member empty, so the same orders are not
            // refreshed again by a later save.
            RealisedOrders()->RefreshOrders(std::exchange(m_realisedOrders, {}));
            rereadSavedDocument();
        }
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what());
        fail(text.isEmpty() ? u"Połączenie z serwerem bazy danych zostało przerwane."_s : text);
        ApplySucceeded = false;
        result = -1;
    }
    // Pending here means that the commit was not reached: a write failed or raised. The rollback
    // comes before the datasets are put back, so that both sides return to the state before the
    // writes.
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
        // m_writing is set once the snapshot exists. A save refused by a check changed nothing on
        // the server, so its datasets are left as they are, with the user's corrections.
        if (m_writing)
            restoreDataSets();
        if (!FailureText.isEmpty() && !Quiet && !Background)
            if (TScreenApplication *screen = ScreenApplication())
                screen->Errors().ShowError(SaveFailedText.arg(FailureText), nullptr);
        // A missing counterparty ends ApplyRecord with 0; callers must not take that for a save
        // that went through.
        if (result == 0)
            result = -1;
    }
    // Both blocks have to be lifted before the session is opened again; with the BeforeConnect
    // handler still in place the attempt would raise its own error.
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
    // Taken after the document was read again, so the key is that of the stored record.
    if (ApplySucceeded)
        InitialKey = GetKeyValue();
    return result;
}

int TINgPoCOMSprzed::ApplyRecord(int maxErrors)
{
    // The flag is set by the closing-date check, among others. It is looked at before anything is
    // posted or asked.
    if (SkipApply()) {
        ApplyAborted = true;
        return -1;
    }
    TDataSet *h = GetDataSet();
    if (!h)
        return -1;
    salePost(h);
    ReadRodzajInfo();
    const int kind = GetRodzajNg();
    const int g = GrupaOfRodzaj(kind);
    const bool interactive = !Quiet && !Background && !Unattended;
    // The user's surname for the masks.
    QString surname;
    // The surname stays empty when there is no user or it is of another class; the numbering then
    // gets an empty text for it.
    if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser())) {
        TParams p;
        saleAddText(p, u"g"_s, user->GetPersonGUID());
        saleWork().GetString(u"SELECT Nazwisko FROM osoby WHERE GUID = :g"_s, u"Nazwisko"_s, surname, &p);
    }
    // What the document must carry.
    if (!HasRequiredKontrahent()) {
        ApplyAborted = true;
        if (interactive)
            ScreenMessage(NoKontrahentText);
        return 0;
    }
    // This check applies to saves with a user in front of them. A quiet, background or unattended
    // save goes on without a posting template, and so does kind 104.
    if (DocSettingBool(u"Kontroluj_wypelnienie_pola_wzordekr"_s, false, u"E_Sprzedaz"_s) &&
        saleText(h, u"wzordekr"_s).isEmpty() && interactive && kind != 104) {
        ApplyAborted = true;
        ScreenMessage(NoWzorDekrText);
        return -1;
    }
    if (DocSettingBool(u"Kontroluj_wypelnienie_pola_nrdokfin"_s, false, u"E_Sprzedaz"_s) &&
        saleText(h, u"nrdokfin"_s).isEmpty() &&
        (kind == 5 || kind == 7 || kind == 23 || kind == 25 || kind == 62 || kind == 81 || kind == 86)) {
        // The warning is shown in both cases; the second setting decides whether the save may go
        // on after it.
        ScreenWarning(NoNrDokFinText);
        if (!DocSettingBool(u"UmozliwiajZapisBezWypelPolaNrDokFin"_s, false, u"E_Sprzedaz"_s)) {
            ApplyAborted = true;
            return -1;
        }
    }
    // The positions as they will be written: completed, with their deposits
    // (asked now, before anything is held) and the VAT table counted.
    TShlPo *poShell = Positions();
    TDataSet *po = TINgPoCOMDokumenty::GetPoDataSet();
    const bool withPositions = poShell && po && po->Active();
    auto *editCopy = qobject_cast<TShlEOpPo *>(poShell);
    const bool editTables = withPositions && editCopy && editCopy->EditTables();
    if (withPositions) {
        // The order matters: the deposits are summed from completed positions, and the VAT table
        // is counted last so that it includes the deposit rows just added.
        poShell->CompleteAllRecords();
        AssignKaucje();
        RecalcVatTable();
    }
    // The split-payment warning.
    if ((g == kgST || g == kgZT || g == kgZP) && saleInt(h, u"split_payment"_s) == 0 && kind != 62 && kind != 81 &&
        saleMoney(h, u"Brutto"_s).Raw() >= SplitPaymentThreshold && saleMoney(h, u"vat"_s).Raw() != 0 && interactive)
        ScreenWarning(SplitPaymentText);
    // A new sale needs positions.
    if (CurrentAction == saInsert && withPositions && g == kgST && saleInt(h, u"fvrudowz"_s) == 0 &&
        (po->IsEmpty() || saleMoney(h, u"brutto"_s).Raw() == 0)) {
        // Refused for a new sale without positions or with a gross amount of 0. An invoice issued
        // on the basis of warehouse documents (fvrudowz not 0) is let through, and so is a sale
        // that is only being edited.
        ApplyAborted = true;
        if (interactive)
            ScreenMessage(NoPositionsText);
        return -1;
    }
    // The stock check and its dialogs, before the transaction.
    if (withPositions && !checkStockBeforeSave()) {
        ApplyAborted = true;
        return -1;
    }
    // Settings the writes follow, read now: a setting read for the first
    // time stores its default, which must not wait in the save's transaction.
    const bool noNumbersForDrafts = DocSettingBool(u"NieNadawajNumerowDlaTymczas"_s, false, QString());
    const bool uniqueRegisterNumber = DocSettingBool(u"Sprawdz_unikalnosc_lp_ks_podawcza_str"_s, false, QString());
    const bool gtuFromPositions = DocSettingBool(u"Ustaw_jpkgtu_na_podstawie_pozycji"_s, false, QString());

    // ---- the writes: one transaction; the first failure ends them.
    TSQLConnection *connection = saleWork().GetConnection();
    if (!connection)
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    // The snapshot comes before m_writing and the transaction, so whenever a restore is attempted
    // there is content to restore from.
    snapshotDataSets();
    m_writing = true;
    // From here on each early return and each exception leaves the transaction pending, and
    // ApplyChanges rolls it back. Nothing below commits or rolls back itself.
    m_transaction = std::make_unique<TTransactionGuard>(*connection);
    const QString guid = GetNgGUID();
    try {
        // C2: the register number of the registry office.
        if ((kind == 61 || kind == 104) && saleText(h, u"lp_ks_podawcza_str"_s).isEmpty()) {
            // The register number is counted in the year and month of receipt; without that date,
            // today's is used.
            TField *date = saleField(h, u"datawplywu"_s);
            const QDate d = date && !date->IsNull() ? DateTimeToQDate(date->AsDateTime()) : QDate::currentDate();
            TParams p;
            // Five placeholders are filled in this order: kind, proof kind, year, month and the
            // proof kind once more. The last needs its own parameter because a ? takes one value.
            saleAddInt(p, u"r"_s, kind);
            saleAddText(p, u"o"_s, saleText(h, u"RodzajDowodu"_s));
            saleAddInt(p, u"y"_s, d.year());
            saleAddInt(p, u"m"_s, d.month());
            saleAddText(p, u"o2"_s, saleText(h, u"RodzajDowodu"_s));
            saleWork().ExecuteWithParams(u"CALL auto_num_tools('INC_NUM_TEXT', 'oper_wewn', ?, '0', '0', '0', ?, ?, ?, "
                                         "'', '', '', ?, '', '', '', @_Numer, @_NumerText)"_s,
                                         &p);
            // The procedure leaves its results in session variables, which exist on this
            // connection alone, so they are read straight after the call. The text goes into the
            // field shown and the plain number beside it.
            Variant row;
            saleWork().GetRowValues(u"SELECT @_Numer AS nr, @_NumerText AS nrtxt"_s, row);
            saleEdit(h);
            salePut(h, u"lp_ks_podawcza_str"_s, row[1]);
            salePut(h, u"lp_ks_podawcza"_s, row[0]);
            h->Post();
        }
        // The positions with their stock rows and order lines.
        if (withPositions && m_stockChecked) {
            const int r = OperDelta()->WriteBack();
            if (r != 0) {
                // What the write-back found, told once the transaction has ended.
                QStringList told;
                // Drops the part of a message up to its first colon: "a:b" is told as "b". Without
                // a colon indexOf gives -1, the start becomes 0 and the whole message is told.
                for (const QString &m : OperDelta()->DeferredMessages())
                    told << m.mid(m.indexOf(u':') + 1);
                return fail(told.isEmpty() ? u"Pozycje dokumentu nie zostały zapisane."_s : told.join(u'\r'));
            }
        }
        // Positions kept in the edit copy go from it into oppo.
        if (editTables) {
            // A VAT table the user typed (flag 1) is sent before the positions are applied, and
            // the same flag is passed to the procedure. The -1 sets no limit on errors, so any
            // number other than 0 means that some rows were refused.
            if (saleInt(h, u"blokada_przeliczenia_tab_vat"_s) == 1)
                if (auto *vat = dynamic_cast<TClientDataSet *>(VatTableDataSet); vat && vat->UpdatesPending())
                    if (vat->ApplyUpdates(-1) != 0)
                        return fail(u"Tabela VAT dokumentu nie została zapisana."_s);
            TParams p;
            saleAddText(p, u"g"_s, guid);
            saleAddText(p, u"b"_s, QString::number(saleInt(h, u"blokada_przeliczenia_tab_vat"_s)));
            saleWork().ExecuteWithParams(u"CALL zelto_oppo_edit('edit.apply', ?, '', ?, '')"_s, &p);
        }
        // The positions' count in the header.
        UpdatePozycjeCount();
        salePost(h);
        // Read here and used further down, as the VAT symbol of the internal number; it stays
        // empty when the header names no VAT register.
        QString vatSymbol;
        if (const int rv = saleInt(h, u"Rv_id"_s); rv != 0) {
            TParams p;
            saleAddInt(p, u"i"_s, rv);
            saleWork().GetString(u"SELECT symbol FROM rejestry_vat WHERE idn = :i"_s, u"symbol"_s, vatSymbol, &p);
        }
        // Amounts the VAT table left empty (a document without positions) are 0.
        for (int i = 0; i < h->FieldCount(); ++i) {
            TField *f = h->Fields()[i];
            const QString name = f->FieldName().toLower();
            if (!f->AsVariant().HasValue() && (name.startsWith(u"tabwart"_s) || name == u"netto"_s || name == u"vat"_s ||
                                name == u"brutto"_s || name == u"nettowal"_s || name == u"bruttowal"_s)) {
                // Opened only when an empty amount is found, so a header that is already complete
                // does not get a change of its own.
                saleEdit(h);
                f->SetAsFloat(0);
            }
        }
        salePost(h);
        // The header without its automatic numbers.
        if (CurrentAction == saInsert && saleField(h, u"deleted"_s) && saleInt(h, u"deleted"_s) != 0) {
            // A new header that still carries a deleted mark loses it with this write. The
            // duplicate checks count rows with deleted = 0, so from then on its numbers are seen
            // by other documents.
            saleEdit(h);
            h->FieldByName(u"deleted"_s)->SetAsInteger(0);
            h->Post();
        }
        // The header has to be on the server before its numbers are drawn: the VAT procedure, the
        // numbering and the settlement summary all look for the document by its GUID. It is
        // written a second time once the numbers are known.
        if (const int r = writeHeader(maxErrors); r != 0)
            return r;
        // The VAT table on the server.
        TParams gp;
        saleAddText(gp, u"g"_s, guid);
        // Positions from the edit copy use the call with '1'. Headers with a grupaoper and
        // corrections use the form that goes by the tabwart amounts, and the remaining documents
        // the plain form.
        if (editTables)
            saleWork().ExecuteWithParams(u"CALL erp_vat_tools('Update.oper', ?, '1', '', '', '')"_s, &gp);
        else if (saleInt(h, u"grupaoper"_s) != 0 || IsKorektaRodzaj(kind))
            saleWork().ExecuteWithParams(u"CALL erp_vat_tools('Update.oper.from.tabwart_x', ?, '', '', '', '')"_s, &gp);
        else
            saleWork().ExecuteWithParams(u"CALL erp_vat_tools('Update.oper', ?, '', '', '', '')"_s, &gp);
        // The header as the server's VAT count left it (the second
        // write goes by its key and sends only what changes after this).
        if (editTables) {
            h->Close();
            h->Open();
        }
        // The settlement summary of the header, by the settlements area.
        if (TRozliczeniaGUI *settlements = RozliczeniaGUI(); !settlements || !settlements->UpdateSettlementSummary(h)) {
            // Told once in a run of the program, since without a settlements area each save would
            // come here.
            static bool told = false;
            if (!std::exchange(told, true))
                qCInfo(lcSalesSave) << "no settlements area: the headers' settlement summaries are kept as they are";
        }
        // The numbers, drawn inside the transaction.
        if (INumDokSupport *numbering = NumDokSupport()) {
            // The numbering works by the month and year of the document's own date, so a document
            // dated 31 January and saved in February is numbered for January. Without a date the
            // numbering keeps the period it had.
            if (TField *d = saleField(h, u"datawystaw"_s); d && !d->IsNull()) {
                const QDate date = DateTimeToQDate(d->AsDateTime());
                numbering->SetMonth(uint16_t(date.month()));
                numbering->SetYear(uint16_t(date.year()));
            }
            // A temporary receipt (kind 12) draws no numbers while the setting is on, but its
            // positions are still put in order below.
            const bool tempReceipt = noNumbersForDrafts && saleInt(h, u"tymczasowa"_s) > 0 && kind == 12;
            if (!tempReceipt) {
                // The field that holds the number depends on the kind. A number already typed or
                // drawn is kept, so saving a document again does not give it a new one.
                const QString numberField = DocumentNumberFieldOfRodzaj(kind);
                if (!numberField.isEmpty() && saleText(h, numberField).isEmpty() && kind != 104)
                    drawNumber(numberField, kind, false, surname, QString());
                if (kind == 104 && saleText(h, u"lp_ks_podawcza_str"_s).isEmpty())
                    drawNumber(u"lp_ks_podawcza_str"_s, kind, false, QString(), QString());
                const TOperKind *k = OperKindOf(kind);
                if (k && k->NumWewn_automat == 1)
                    drawNumber(u"nrwewn"_s, kind, true, QString(), vatSymbol);
                if (kind == 104 && uniqueRegisterNumber) {
                    // Counted after the number was set and with the document itself left out by
                    // its GUID. A repeat ends the save, and the rollback takes back the number as
                    // well.
                    TParams p;
                    saleAddText(p, u"n"_s, saleText(h, u"lp_ks_podawcza_str"_s));
                    saleAddText(p, u"g"_s, guid);
                    int n = 0;
                    saleWork().GetInteger(u"SELECT COUNT(*) AS ile FROM opng WHERE deleted = 0 AND "
                                          "lp_ks_podawcza_str <> '' AND lp_ks_podawcza_str = :n AND GUID <> :g"_s,
                                          u"ile"_s, n, &p);
                    if (n > 0)
                        return fail(RegisterDuplicateText);
                }
                // An invoice made from warehouse documents gets no warehouse number, as those
                // documents have their own. The series goes by rodzaj_mag and not by the kind, so
                // kinds with the same rodzaj_mag share one; a negative value means that no such
                // number is drawn.
                if (saleInt(h, u"fvrudowz"_s) == 0 && k && k->rodzaj_mag >= 0 && kind != 104 &&
                    saleText(h, u"nrdokmag"_s).isEmpty())
                    drawNumber(u"nrdokmag"_s, k->rodzaj_mag, false, QString(), QString());
            }
            // The positions' order.
            if (!(g == kgZT && saleInt(h, u"FVRUdoWZ"_s) == 1))
                numbering->RenumberPositions(u"oppo"_s, u"GUIDNg"_s, guid, kind);
        }
        if (withPositions && (g == kgST || g == kgSI))
            if (auto *eopo = qobject_cast<TShlEOpPo *>(poShell))
                eopo->SetJpkGtu(gtuFromPositions);
        // The header again, with its numbers; the row is held by
        // this transaction, so it is found by its key.
        BeforeApplyNg(h);
        salePost(h);
        {
            auto *cds = dynamic_cast<TClientDataSet *>(h);
            TDataSetProvider *provider = cds ? cds->Provider() : nullptr;
            // The row has changed on the server since it was first written, by the numbering and
            // the procedures above. A search by all old values would not find it, so the update
            // goes by the key alone.
            const TUpdateMode mode = provider ? provider->UpdateMode() : upWhereAll;
            TField *key = saleField(h, u"GUID"_s);
            const TProviderFlags flags = key ? key->ProviderFlags() : TProviderFlags();
            if (provider && key) {
                provider->SetUpdateMode(upWhereKeyOnly);
                // Updating by key builds its condition from the fields flagged as key, so GUID has
                // to carry that flag for this write.
                key->SetProviderFlags(flags | pfInKey);
            }
            // The provider serves the header after this save too, so its mode and the field's
            // flags are put back even when the write fails or raises.
            auto back = qScopeGuard([&] {
                if (provider && key) {
                    provider->SetUpdateMode(mode);
                    key->SetProviderFlags(flags);
                }
            });
            if (const int r = writeHeader(maxErrors); r != 0)
                return r;
        }
        // The server's after-apply work, once.
        RunAfterApplyProcedure(guid);
        saleWork().ExecuteWithParams(u"CALL zelto_ng_tools('OPNG.after.apply', ?, '', '', '', '', '')"_s, &gp);
        // Comes last, so that the orders are collected from the positions as the server's
        // procedures left them.
        AfterApplyRecord();
    } catch (const std::exception &e) {
        // A lost connection's error comes without its text.
        const QString text = QString::fromUtf8(e.what());
        // The exception ends here and becomes -1; ApplyChanges then finds the transaction pending
        // and rolls it back. An error without a text gets one, so that the user is told something.
        return fail(text.isEmpty() ? u"Połączenie z serwerem bazy danych zostało przerwane."_s : text);
    }
    // Success here is not yet a stored document: ApplyChanges still copies the header's dates into
    // the positions and then commits.
    return 0;
}
