/*
 * Fills, completes and reads the positions of a sales document, either straight from oppo or from
 * an edit copy on the server. For each document Data_PrepareSQLBeforeFilter picks the road and
 * records it in m_editTables, which the SQL, link, condition and save steps then follow.
 * DoBeforeRecordAction takes the copy under the document's GUID, AfterDocumentSaved swaps it for a
 * fresh one, and m_copyGuid remembers which copy this shell has to release. A change of goods runs
 * a server lookup whose statement is built before it and whose row is spread over the position
 * after it. CompleteRecord derives a position's kind, warehouses and dates from the header.
 */
#include "trade/sales/ShlEOpPo.h"

#include "trade/documents/DocumentSettings.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/documents/OperKinds.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlErrors.h"
#include "sql/SQLText.h"
#include "services/ScreenApplication.h"
#include "shells/ServerLookups.h"
#include "sorvan/C_Sorvan.h"
#include "sorvan/DocumentKinds.h"

#include <QDate>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <cmath>
#include <QScopeGuard>
#include <QStringList>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Gives null for a missing dataset as well as a missing field, so the helpers below work on
// datasets that lack some of the columns.
TField *poField(TDataSet *ds, const QString &name) { return ds ? ds->FindField(name) : nullptr; }

int poInt(TDataSet *ds, const QString &name, int def = 0)
{
    // An absent field and a NULL one both yield the default, so callers can't tell them apart from
    // a stored value equal to it.
    TField *f = poField(ds, name);
    return f && !f->IsNull() ? f->AsInteger() : def;
}

double poFloat(TDataSet *ds, const QString &name)
{
    TField *f = poField(ds, name);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

Q_LOGGING_CATEGORY(lcEditTablePositions, "tarnik.trade.positions")

void poCopy(TDataSet *from, const QString &fromName, TDataSet *to, const QString &toName)
{
    // A NULL in the source is copied too and overwrites what the target held; only a missing field
    // on either side leaves the target alone.
    TField *s = poField(from, fromName);
    TField *t = poField(to, toName);
    if (s && t)
        t->SetValue(s->AsVariant());
}


}   // namespace

// The two column lists are paired by place: Symbol goes to TowrSymb, Vat to IdnVat, katcol0 to
// kat5. A column added to one list needs its partner at the same place in the other. The statement
// itself depends on the goods and the sale date, so BeforeServerLookup supplies it for each
// lookup.
TShlEOpPo::TShlEOpPo(TComponent *owner) : TShlPo(owner)
{
    // The goods row of a position comes from the server when its goods change.
    ServerLookups()->SetLookupDef(u"IdnTowr"_s, QString(),
                                  u"Symbol;Nazwa;Vat;Jednostka;Usluga;ilewopakowaniu;katcol0;katcol1;katcol2;katcol3;"
                                  "katcol4;cena_minimalna;pkwiu"_s,
                                  u"TowrSymb;TowrNazwa;IdnVat;Jednostka;Usluga;ilewopakowaniu;kat5;kat6;kat7;kat8;kat9;"
                                  "cena_minimalna;pkwiu"_s,
                                  u"GUID"_s);
}

// Null when there is no master or it is of another class, so callers test the result before using
// it.
TINgPoCOMSprzed *TShlEOpPo::Controller() const { return qobject_cast<TINgPoCOMSprzed *>(Master()); }

QString TShlEOpPo::GoodsLookupSQL(const QString &GoodsGUID, TDateTime SaleDate)
{
    // A date of zero or less means no sale date and is sent as an unquoted NULL; otherwise the day
    // goes as text such as '2024-03-05', without its time. Both values are filled in by one arg
    // call, so a percent sign inside the first can't be taken for the second's place.
    const QString date = SaleDate > 0 ? DateTimeToQDate(SaleDate).toString(u"yyyy-MM-dd"_s) : QString();
    return u"CALL zelto_po_tools('select.po.IdnTowrChange', %1, %2, '', '', '', '', '') "_s.arg(
        ConnectionQuotedText(GoodsGUID), date.isEmpty() ? u"NULL"_s : ConnectionQuotedText(date));
}

void TShlEOpPo::BeforeServerLookup(TField *field, TSetFieldsFromServer *def, bool &proceed, TDataSet *&lookup)
{
    TShlPo::BeforeServerLookup(field, def, proceed, lookup);
    if (!def || !field || field->FieldName().compare(u"idntowr"_s, Qt::CaseInsensitive) != 0)
        return;
    // The sale date comes from the header, not from the position; a missing or NULL date is passed
    // as 0 and becomes NULL in the statement.
    TDataSet *ng = Master() ? Master()->GetDataSet() : nullptr;
    TField *sale = poField(ng, u"datasprzed"_s);
    def->SQL = GoodsLookupSQL(field->AsString(), sale && !sale->IsNull() ? sale->AsDateTime() : 0);
    proceed = true;
}

void TShlEOpPo::AfterServerLookup(TField *field, TDataSet *lookup, TDataSet *target)
{
    TShlPo::AfterServerLookup(field, lookup, target);
    if (!field || field->FieldName().compare(u"idntowr"_s, Qt::CaseInsensitive) != 0 || !lookup || !target ||
        !lookup->Active() || lookup->IsEmpty())
        return;
    TDataSet *po = target;
    TINgPoCOMSprzed *ctrl = Controller();
    // The controller's position object keeps the GUID, minimum margin and purchase price of the
    // goods looked up last. The two numbers fall back to 0 when the lookup row lacks them.
    if (ctrl)
        if (auto *sub = dynamic_cast<TSubOper_PozycjeSprzedaz *>(ctrl->SubPozycje())) {
            sub->TowarGUID = lookup->FieldByName(u"GUID"_s)->AsString();
            sub->NarzutMin = poFloat(lookup, u"Narzut_min"_s);
            sub->CenaZakupuNetto = poFloat(lookup, u"cenazkpnet"_s);
        }
    // Only a NULL is turned into an empty text; a value already in the field stays.
    if (TField *p = poField(po, u"pkwiu"_s); p && p->IsNull())
        p->SetAsString(QString());
    // Without a sales controller the kind is -1, which matches neither case, so the rate is not
    // copied.
    const int headerKind = ctrl ? ctrl->GetRodzajNg() : -1;
    if (headerKind == 62 || headerKind == 81)
        poCopy(lookup, u"stawkacla"_s, po, u"stawkacla"_s);
    poCopy(lookup, u"oplata_produktowa"_s, po, u"oplata_produktowa"_s);
    // TDateTime counts in days, so adding 14 gives the same time of day two weeks on. A NULL
    // number of days counts as 0 and makes the term the present moment.
    if (poField(po, u"termin_waznosci"_s) && poField(lookup, u"dni_waznosci"_s))
        po->FieldByName(u"termin_waznosci"_s)->SetAsDateTime(Now() + poInt(lookup, u"dni_waznosci"_s));
    for (const QString &name : {u"opakowanie_zwrotne"_s, u"info"_s, u"info2"_s, u"info3"_s, u"info4"_s})
        poCopy(lookup, name, po, name);
    poCopy(lookup, u"waga"_s, po, u"waga_jedn"_s);
    // The message needs an interactive run: a quiet or background controller, or none at all,
    // suppresses it, as does the setting, which is off by default.
    TField *remark = poField(lookup, u"uwagi_dla_sprzedajacego"_s);
    if (remark && !remark->AsString().trimmed().isEmpty() && ctrl && !ctrl->Quiet && !ctrl->Background &&
        DocSettingBool(u"Pokaz_uwagi_dla_sprzedajacego"_s, false))
        ScreenMessage(u"%1:\r%2"_s.arg(SellerRemarksTitle, remark->AsString()));
}

// Compares the position's GUIDNg with the header's GUID. A position without a GUID yet counts as
// the document's own, and so does every row of the edit copy.
bool TShlEOpPo::IsOtherDocumentsPosition()
{
    TDataSet *po = GetDataSet();
    TINgPoCOM *m = Master();
    if (m_editTables || !po || !m || po->IsEmpty())
        return false;
    const QString own = poField(po, u"GUIDNg"_s) ? po->FieldByName(u"GUIDNg"_s)->AsString() : QString();
    return !own.isEmpty() && own != m->GetNgGUID();
}

bool TShlEOpPo::NeedsCompletion()
{
    TDataSet *po = GetDataSet();
    TDataSet *ng = Master() ? Master()->GetDataSet() : nullptr;
    if (!po || !ng || IsOtherDocumentsPosition())
        return false;
    // A difference in one of the three dates is enough. A pair is skipped when either side lacks
    // the field, and another document's position has already been answered with false, since
    // CompleteRecord leaves it alone.
    for (const auto &[p, h] : {std::pair{u"DataWystaw"_s, u"datawystaw"_s}, std::pair{u"datasprzed"_s, u"datasprzed"_s},
                               std::pair{u"datawplywu"_s, u"datawplywu"_s}}) {
        TField *a = poField(po, p);
        TField *b = poField(ng, h);
        if (a && b && a->AsVariant() != b->AsVariant())
            return true;
    }
    return false;
}

// Turns the header's kind h into the position's kind, for some kinds by the sign of the quantity.
// It runs again at each completion, so the result must not depend on how often it is called.
void TShlEOpPo::completeKind(TDataSet *po, TDataSet *ng, int h)
{
    TField *kind = poField(po, u"rodzaj"_s);
    TField *qty = poField(po, u"ilosc"_s);
    if (!kind || !qty)
        return;
    const double q = qty->AsFloat();
    // A quantity of zero leaves the kind as it was. With header kind 3, a quantity of 5 gives kind
    // 1 and a quantity of -2 gives kind 3.
    auto bySign = [&](int plus, int minus) {
        if (q > 0)
            kind->SetAsInteger(plus);
        else if (q < 0)
            kind->SetAsInteger(minus);
    };
    // Kind 70 changes the quantity and not the kind: 4 becomes -4, and -4 stays -4 on a second
    // pass. Kind 39 differs from the bySign kinds in that zero counts as plus and gives 67. Other
    // kinds pass to the position unchanged, unless fvrudowz is set on the header.
    switch (h) {
    case 70: qty->SetAsFloat(-std::abs(q)); break;
    case 3: bySign(1, 3); break;
    case 7: bySign(5, 7); break;
    case 64: bySign(66, 65); break;
    case 39: kind->SetAsInteger(q >= 0 ? 67 : 68); break;
    default:
        if (poInt(ng, u"fvrudowz"_s) == 0)
            kind->SetAsInteger(h);
    }
}

void TShlEOpPo::CompleteRecord()
{
    // A warehouse document's position that an invoice takes over keeps what
    // its own document gave it.
    if (IsOtherDocumentsPosition())
        return;
    // The inherited completion goes first, so the values set below are the ones that remain.
    TShlPo::CompleteRecord();
    TDataSet *po = GetDataSet();
    TDataSet *ng = Master() ? Master()->GetDataSet() : nullptr;
    if (!po || !ng)
        return;
    try {
        const int h = poInt(ng, u"rodzaj"_s);
        const bool fvDoWz = poInt(ng, u"fvrudowz"_s) != 0;
        // Must come before the warehouses and dates, which read the position's kind back from the
        // record. For header kind 64 and quantity -2, they already see 65.
        completeKind(po, ng, h);
        // Warehouses of a position not taken from an order.
        TField *zm = poField(po, u"zmagazynu"_s);
        TField *dm = poField(po, u"domagazynu"_s);
        // A filled GUIDzm marks a position taken from an order, whose warehouses are then left as
        // they are.
        const bool fromOrder = !poField(po, u"GUIDzm"_s) ? false : !po->FieldByName(u"GUIDzm"_s)->AsString().isEmpty();
        if (zm && dm && !fromOrder && !fvDoWz) {
            const int p = poInt(po, u"rodzaj"_s);
            const int hz = poInt(ng, u"zmagazynu"_s), hd = poInt(ng, u"domagazynu"_s);
            bool crossed = false;
            if (h == 3 || h == 4 || h == 7 || h == 85 || h == 86 || h == 90 || h == 105) {
                // A correction's position keeps the header's warehouses (the
                // corrected document's crossed) whatever the sign of its
                // change, also while it still carries the corrected
                // position's kind: the sign says which way its goods go. A
                // delivery difference (65-68) goes the other way.
                crossed = p != h && p >= 65 && p <= 68;
            } else if (p >= 65 && p <= 68 && StockDirectionOfRodzaj(p) == sdReceipt) {
                crossed = true;
            }
            // Crossed means that the header's source becomes the position's target and the other
            // way round. With header warehouses 1 and 2, a plain position gets 1 and 2, a crossed
            // one 2 and 1.
            zm->SetAsInteger(crossed ? hd : hz);
            dm->SetAsInteger(crossed ? hz : hd);
        }
        // The header's dates, exactly as the header holds them.
        if (!fvDoWz) {
            poCopy(ng, u"datasprzed"_s, po, u"datasprzed"_s);
            poCopy(ng, u"datawystaw"_s, po, u"DataWystaw"_s);
            poCopy(ng, u"datawplywu"_s, po, u"datawplywu"_s);
            poCopy(ng, u"Tymczasowa"_s, po, u"Tymczasowa"_s);
            const int p = poInt(po, u"rodzaj"_s);
            // Has to follow the copying of datawystaw above, because for these two kinds it
            // replaces that value with the header's datawplywu.
            if (p == 80 || p == 81)
                poCopy(ng, u"datawplywu"_s, po, u"DataWystaw"_s);
        }
        // A correction's positions keep their own kontridn and kurs. For other documents kurs is
        // copied even when fvrudowz is set, while kontridn is not.
        if (!IsKorektaRodzaj(h)) {
            if (!fvDoWz)
                poCopy(ng, u"kontridn"_s, po, u"kontridn"_s);
            poCopy(ng, u"kurs"_s, po, u"kurs"_s);
        }
    } catch (const std::exception &e) {
        // The post goes on; the user is told what the completion refused.
        ScreenMessage(CompletionErrorText + u' ' + QString::fromUtf8(e.what()));
    }
}

void TShlEOpPo::InitNewRecord()
{
    // The inherited defaults come first, since the values below are meant to override them.
    TShlPo::InitNewRecord();
    TDataSet *po = GetDataSet();
    TDataSet *ng = Master() ? Master()->GetDataSet() : nullptr;
    if (!po || !ng)
        return;
    poCopy(ng, u"Tymczasowa"_s, po, u"Tymczasowa"_s);
    poCopy(ng, u"kontridn"_s, po, u"kontridn"_s);
    if (TField *f = poField(po, u"Grupuj"_s))
        f->SetAsInteger(1);
    // CompleteRecord reads a filled GUIDzm as "taken from an order", so a new position starts with
    // it empty and gets the header's warehouses.
    if (TField *f = poField(po, u"GUIDzm"_s))
        f->SetAsString(QString());
    for (const QString &name : {u"wartnet"_s, u"wartvat"_s, u"wartbrt"_s, u"cenabrt"_s})
        if (TField *f = poField(po, name))
            f->SetAsFloat(0);
    const int h = poInt(ng, u"rodzaj"_s);
    // Header kind 75 gives 1, kind 92 gives 2, and the rest give 0.
    if (TField *f = poField(po, u"St_Zakup"_s))
        f->SetAsInteger(h == 75 ? 1 : h == 92 ? 2 : 0);
}

void TShlEOpPo::DoAfterRecordAction()
{
    TShlPo::DoAfterRecordAction();
    TDataSet *po = GetDataSet();
    if (!po || !Master())
        return;
    // The filter is dropped first, because one set for the previous document would otherwise go on
    // hiding rows of this one.
    po->SetFiltered(false);
    po->SetFilter(QString());
    if (Master()->IsFvRuDoWz() != 0) {
        // Only the warehouse positions attached to the invoice are shown.
        po->SetFilter(u" idnoperfin <> idnoper "_s);
        po->SetFiltered(true);
    }
}

// ---------------------------------------------------------------- positions in the edit tables

void TShlEOpPo::Data_PrepareSQLBeforeFilter()
{
    // The road is decided for each document before its statement is made.
    bool editTables = false;
    // While m_editTablesRefused is set the answer stays false, which is how DoBeforeRecordAction
    // falls back to oppo. Without an open header or a document GUID, oppo is used as well.
    if (TINgPoCOM *m = Master(); m && !m_editTablesRefused) {
        TDataSet *ng = m->GetDataSet();
        if (ng && ng->Active() && !m->GetNgGUID().isEmpty()) {
            m->ReadRodzajInfo();
            editTables = UseNewOppoTables(m->IsKorekta, poInt(ng, u"rodzaj_typ"_s));
        }
    }
    // Both the flag and the link field are set before the inherited method runs, and GetDefaultSQL
    // and GetMasterCondition consult the same flag, so table and link column change together.
    m_editTables = editTables;
    MasterLinkFieldName = editTables ? u"IdnOper_e"_s : u"GUIDNg"_s;
    TShlPo::Data_PrepareSQLBeforeFilter();
}

void TShlEOpPo::GetMasterCondition(QString &condition)
{
    TShlPo::GetMasterCondition(condition);
    TINgPoCOM *m = Master();
    if (condition.isEmpty() || m_editTables || !m || m->IsFvRuDoWz() == 0)
        return;
    const QString guid = m->GetNgGUID();
    // Widens the condition to the positions attached to the invoice through idnwz_guid: GUIDNg =
    // 'A' becomes (GUIDNg = 'A' OR idnwz_guid = 'A'). The brackets keep the OR together when a
    // further condition is joined with AND.
    condition = u"(%1 OR %2idnwz_guid = %3)"_s.arg(condition, GetAliasPrefix(), ConnectionQuotedText(guid));
}

QString TShlEOpPo::PositionsSQL(const QString &Condition) const
{
    return AddSQLWhere(BaseSQL, Condition, oaAND);
}

void TShlEOpPo::GetDefaultSQL(QString &sql)
{
    TShlPo::GetDefaultSQL(sql);
    if (!m_editTables)
        return;
    // The data module's statement reads oppo: the same columns of the copy.
    static const QRegularExpression table(u"(\\bfrom\\s+)oppo\\b"_s, QRegularExpression::CaseInsensitiveOption);
    // Turns "FROM oppo o" into "FROM oppo_e o" and keeps the spacing and case of the FROM. The
    // word boundary stops it from matching oppo_e, so a second pass changes nothing. A table named
    // after a JOIN is not touched.
    sql.replace(table, u"\\1oppo_e"_s);
}

void TShlEOpPo::LinkMaster()
{
    TShlPo::LinkMaster();
    // A new position of the copy belongs to the document (the apply adds it
    // to oppo under the document's GUID).
    TDataSet *po = GetDataSet();
    if (!m_editTables || !po || !Master() || Master()->IsFvRuDoWz() != 0)
        return;
    // The GUID goes into both columns, and only where it differs, so a row that already belongs to
    // the document is not written again.
    const QString guid = Master()->GetNgGUID();
    for (const QString &name : {u"GUIDNg"_s, u"idnoper"_s})
        if (TField *f = poField(po, name); f && f->AsString() != guid)
            f->SetAsString(guid);
}

// Returns false with the server's text in Refusal when the copy is refused; other SQL errors go on
// to the caller.
bool TShlEOpPo::takeEditCopy(const QString &Guid, QString &Refusal)
{
    try {
        ConnectSupport()->ExecSQLText(u"CALL zelto_oppo_edit('before.handle', %1, '', '', '') "_s.arg(
            ConnectionQuotedText(Guid)));
    } catch (const ESQLError &e) {
        // The server refuses with its reason (another station's copy).
        if (e.ErrorCode() != 1644)
            throw;
        Refusal = e.Message();
        return false;
    }
    // Remembered only after the call has succeeded, so ReleaseEditCopy doesn't ask the server to
    // clear a copy this shell failed to get.
    m_copyGuid = Guid;
    return true;
}

void TShlEOpPo::DoBeforeRecordAction()
{
    TShlPo::DoBeforeRecordAction();
    TINgPoCOM *m = Master();
    // Without a master the GUID is empty, so a copy still held differs from it and is released
    // below.
    const QString guid = m ? m->GetNgGUID() : QString();
    // A copy of another document (or of a document now read from oppo) goes.
    if (!m_copyGuid.isEmpty() && (!m_editTables || m_copyGuid != guid))
        ReleaseEditCopy();
    // Stands after the release, so an old copy is given up even if the action was aborted or the
    // new document is read from oppo.
    if (!m_editTables || Aborted || !m)
        return;
    QString refusal;
    if (!takeEditCopy(guid, refusal)) {
        // The stored positions, read-only.
        m_editTablesRefused = true;
        // The statement was already prepared for the edit copy, so it is prepared again with the
        // refusal flag up, which leads it to oppo. The guard lowers the flag on leaving, also
        // after an exception, so the next document is decided afresh.
        auto back = qScopeGuard([this] { m_editTablesRefused = false; });
        Data_PrepareSQLBeforeFilter();
        Data_PrepareSQLAfterFilter();
        // The rows now come from the stored table, so the controller is told to skip the apply
        // before the user sees the reason.
        m->SetSkipApply(true);
        ScreenWarning(refusal);
        return;
    }
    ConnectSupport()->ExecSQLText(u"CALL erp_vat_tools('t_edit_ng_vat.Create', '', '', '', '', '')"_s);
}

void TShlEOpPo::AfterDocumentSaved()
{
    TDataSet *po = GetDataSet();
    TINgPoCOM *m = Master();
    if (!m_editTables || !po || !m)
        return;
    // The server numbered, ordered and keyed the saved positions: a fresh
    // copy holds them as they are, so the next save writes over what the
    // rows now hold.
    const QString guid = m->GetNgGUID();
    // The document is saved whatever happens here: a failure only leaves
    // the window without positions to edit.
    try {
        // The old copy goes before the new one is taken, and m_copyGuid is emptied on the way. A
        // failed drop is only logged there, so the attempt to take a fresh copy still follows.
        ReleaseEditCopy();
        QString refusal;
        if (!takeEditCopy(guid, refusal)) {
            // After a refusal there is no copy to write to, so the shell leaves the edit-table
            // road and the apply is skipped. The dataset keeps its present rows, as it is not
            // reopened.
            m_editTables = false;
            m->SetSkipApply(true);
            ScreenWarning(refusal);
            return;
        }
        // Closing and opening makes the dataset fetch the rows of the fresh copy in place of those
        // it held before the save.
        po->Close();
        po->Open();
    } catch (const std::exception &e) {
        qCWarning(lcEditTablePositions) << "the saved document's positions could not be read again:" << e.what();
        m_editTables = false;
        m->SetSkipApply(true);
        ScreenWarning(u"Dokument został zapisany, ale jego pozycji nie można ponownie odczytać do edycji: %1"_s.arg(
            QString::fromUtf8(e.what())));
    }
}

void TShlEOpPo::ReleaseEditCopy()
{
    // The GUID is taken out before the call, so a second release does nothing, and a failed one is
    // not repeated from here. It is forgotten even when there is no connection to send the call
    // through.
    const QString guid = std::exchange(m_copyGuid, QString());
    IConnectSupport *work = ConnectSupport();
    if (guid.isEmpty() || !work)
        return;
    try {
        work->ExecSQLText(u"CALL opng_E_Let('Clear', %1, '', '')"_s.arg(ConnectionQuotedText(guid)));
    } catch (const std::exception &e) {
        // The copy of an ended session is dropped by the next one who opens the document.
        qCWarning(lcEditTablePositions) << "the edit copy of the document could not be dropped:" << e.what();
    }
}

// Keeps counted quantity, difference and book quantity in step for kinds 67 and 68. With a book
// quantity of 10, counting 7 sets ilosc to -3, and entering -3 as ilosc sets iloscjest back to 7.
void TShlEOpPo::StockTakingQuantityChanged(TField *Changed)
{
    TDataSet *po = GetDataSet();
    if (!po || !Changed || m_stockTakingBusy)
        return;
    const int kind = poInt(po, u"rodzaj"_s);
    if (kind != 67 && kind != 68)
        return;
    // Setting the other quantity may raise the change event again; the flag ends such a nested
    // call at once, so the two fields don't keep recalculating each other.
    m_stockTakingBusy = true;
    auto back = qScopeGuard([this] { m_stockTakingBusy = false; });
    if (po->State() != dsEdit && po->State() != dsInsert)
        po->Edit();
    const double book = poFloat(po, u"iloscbylo"_s);
    // A change of any field but iloscjest is handled as a change of ilosc.
    if (Changed->FieldName().compare(u"iloscjest"_s, Qt::CaseInsensitive) == 0)
        po->FieldByName(u"ilosc"_s)->SetAsFloat(poFloat(po, u"iloscjest"_s) - book);
    else
        po->FieldByName(u"iloscjest"_s)->SetAsFloat(book + poFloat(po, u"ilosc"_s));
    po->FieldByName(u"Iloscdo"_s)->SetAsFloat(book);
}

// Takes the mode from the document setting, which defaults to adding to the header's codes and not
// replacing them.
void TShlEOpPo::SetJpkGtu() { SetJpkGtu(DocSettingBool(u"Ustaw_jpkgtu_na_podstawie_pozycji"_s, false, QString())); }

void TShlEOpPo::SetJpkGtu(bool ReplaceFromPositions)
{
    TDataSet *ng = Master() ? Master()->GetDataSet() : nullptr;
    TField *gtu = poField(ng, u"jpkgtu"_s);
    if (!gtu)
        return;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Master()->GetNgGUID());
    QString list;
    // Reads the stored rows of oppo, not the edit copy, so the positions must have been written
    // there before their codes can be counted. Goods without a code are left out, and each code is
    // listed once, in sorted order.
    ConnectSupport()->GetString(u"SELECT GROUP_CONCAT(DISTINCT t.jpkgtu ORDER BY t.jpkgtu) AS jpkgtu FROM oppo o "
                                "LEFT JOIN TowrNg t ON o.idntowr = t.guid WHERE o.GUIDNg = :g AND t.jpkgtu <> ''"_s,
                                u"jpkgtu"_s, list, &p);
    QString codes = list;
    // In adding mode, the header's codes keep their order and new ones go to the end: header "B"
    // with positions "A,B" gives "B,A". In replacing mode, or with an empty header, the list from
    // the positions is taken as it is.
    if (!ReplaceFromPositions && !gtu->AsString().isEmpty()) {
        codes = gtu->AsString();
        for (const QString &code : list.split(u',', Qt::SkipEmptyParts))
            if (!codes.contains(code))
                codes += u',' + code;
    }
    // The same codes leave the header unchanged, so its next write sends nothing for them.
    if (codes == gtu->AsString())
        return;
    if (ng->State() != dsEdit && ng->State() != dsInsert)
        ng->Edit();
    gtu->SetAsString(codes);
    ng->Post();
}

// Adds to the inherited check a refusal for positions attached to an invoice. Without a controller
// or a positions shell the answer is no, since the attachment can't be examined.
bool TSubOper_PozycjeSprzedaz::CanDeletePozycja()
{
    if (!TSubOper_Pozycje::CanDeletePozycja())
        return false;
    TShlPo *shell = m_controller ? m_controller->Positions() : nullptr;
    if (!shell)
        return false;
    TDataSet *po = shell->GetDataSet();
    // Attached to an invoice: by its idn or by its GUID.
    // IdnWZ is the invoice's number in oppo and its GUID in the edit copy.
    const QString wz = poField(po, u"IdnWZ"_s) ? po->FieldByName(u"IdnWZ"_s)->AsString().trimmed() : QString();
    // Either column is enough to mark the position as attached. In IdnWZ both a blank and "0" mean
    // none; idnwz_guid is looked at only when IdnWZ gave nothing.
    const bool attached = (!wz.isEmpty() && wz != u"0"_s) || [&] {
        TField *g = poField(po, u"idnwz_guid"_s);
        const QString v = g ? g->AsString().trimmed() : QString();
        // This column can also hold the marker PROBY_REKLAMA, which is not an invoice's GUID and
        // doesn't block the deletion.
        return !v.isEmpty() && v != u"PROBY_REKLAMA"_s;
    }();
    if (attached) {
        ScreenWarning(AttachedPositionText);
        return false;
    }
    return true;
}
