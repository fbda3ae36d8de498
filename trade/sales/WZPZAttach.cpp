/*
 * Offers warehouse documents for an invoice and turns the user's ticks into links on the invoice's
 * positions. Load fills the list from two halves of one statement, corrects the ticks from the
 * positions dataset and opens the detail of the current row. SetChecked marks a row with modyfi 1,
 * and that mark alone decides which rows CloseRefusal checks and Apply handles, so a row the user
 * did not touch keeps its links. Apply works on the same positions dataset the editor shows and
 * leaves its result there and in the header.
 */
#include "trade/sales/WZPZAttach.h"

#include "trade/documents/DocumentSettings.h"
#include "trade/documents/INgPoCOM.h"
#include "trade/documents/OperKinds.h"
#include "trade/sales/ShlEOpPo.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ProgressWizard.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString wzpzSection = u"E_WZPZAttach"_s;

// A missing dataset or column gives nullptr, which the readers below turn into an empty text or 0.
TField *wzpzField(TDataSet *ds, const QString &name) { return ds ? ds->FindField(name) : nullptr; }

QString wzpzText(TDataSet *ds, const QString &name)
{
    TField *f = wzpzField(ds, name);
    return f ? f->AsString() : QString();
}

// A null value and a missing column both read as 0, so callers compare without testing first: a
// null waluta equals an invoice whose Waluta is 0.
int wzpzInt(TDataSet *ds, const QString &name)
{
    TField *f = wzpzField(ds, name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// An edit or insert already under way goes on; calling Edit is left to the browsing state.
void wzpzEdit(TDataSet *ds)
{
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
}

// The positions dataset unfiltered while it lives, back where it was after.
class TWZPZPositionsWalk {
public:
    // The filter and its switch are copied by the initialisers before anything changes. The
    // bookmark is taken while the filter still applies, and the controls are off by then, so bound
    // controls do not follow the walk.
    explicit TWZPZPositionsWalk(TDataSet *ds) : m_ds(ds), m_filtered(ds->Filtered()), m_filter(ds->Filter())
    {
        m_ds->DisableControls();
        m_here = m_ds->GetBookmark();
        m_ds->SetFiltered(false);
    }
    ~TWZPZPositionsWalk()
    {
        // A destructor must not let an exception out, since that would end the program.
        // EnableControls stands after the handler, so the controls come back even when the restore
        // fails.
        try {
            // The filter text goes back before its switch, so the dataset is not filtered for a
            // moment by another condition.
            m_ds->SetFilter(m_filter);
            m_ds->SetFiltered(m_filtered);
            // The row may be gone after the walk, for example when Apply has replaced the content,
            // so the bookmark is tested first.
            if (m_here.IsValid() && m_ds->BookmarkValid(m_here))
                m_ds->GotoBookmark(m_here);
        } catch (...) {
        }
        m_ds->EnableControls();
    }

private:
    TDataSet *m_ds;
    bool m_filtered;
    QString m_filter;
    TBookmark m_here;
};

}   // namespace

TWZPZAttach::TWZPZAttach(const TParams &Params, TShlEOpPo *Positions)
    : cdsWZPZAttach(std::make_unique<TJSQLClientDataSet>()), qrDetailWZPZAttach(std::make_unique<TJSQLClientDataSet>()),
      m_params(Params), m_positions(Positions)
{
    // Without connection support the datasets get a null connection and the object can still be
    // built.
    TSQLConnection *c = ConnectSupport() ? ConnectSupport()->GetConnection() : nullptr;
    cdsWZPZAttach->SetSQLConnection(c);
    qrDetailWZPZAttach->SetSQLConnection(c);
}

TWZPZAttach::~TWZPZAttach() = default;

// The text continues the ON condition of the TowrNg join, so it has to begin with a space or "
// and". The list, the detail and Apply use the same text, which keeps the positions linked the
// same as those shown.
QString TWZPZAttach::returnablePackaging() const
{
    return DocSettingBool(u"opakowanie_zwrotne_widoczne_WZPZ"_s, false) ? u" "_s
                                                                         : u" and (T.opakowanie_zwrotne = 0) "_s;
}

// The text starts with the operator, because ListSQL puts it directly after P.rodzaj.
QString TWZPZAttach::KindCondition() const
{
    const int group = GrupaOfRodzaj(m_params.Rodzaj);
    if (group == kgZT)
        return u" = %1"_s.arg(12);
    if (group == kgST) {
        if (DocSettingBool(u"Lista_FV_z_dokmag_bez_zwrotow"_s, false, wzpzSection))
            return u" in (%1)"_s.arg(10);
        return u" in (%1, %2)"_s.arg(10).arg(70);
    }
    return QString();
}

QString TWZPZAttach::ListSQL(bool Attached) const
{
    // Other kinds take over nothing: a condition no position meets.
    QString kinds = KindCondition();
    // An empty text would leave "(P.rodzaj )" and break the statement; with this one it stays
    // valid and simply finds no rows.
    if (kinds.isEmpty())
        kinds = u" IS NULL"_s;
    QString where;
    if (Attached) {
        where = u"(P.rodzaj %1) and (P.idnwz_guid = %2)"_s.arg(kinds, ConnectionQuotedText(m_params.InvoiceGUID));
    } else {
        // Either the firm's setting or the invoice's own payer mode is enough to search by the
        // payer instead of the counterparty.
        const bool byPayer =
            DocSettingBool(u"FV_z_WZ_dla_Platnika"_s, false, wzpzSection) || m_params.PayerMode == 1;
        const QString partner = ConnectionQuotedText(m_params.PartnerGUID);
        where = u"(P.rodzaj %1) and (P.idnwz_guid = '') and N.deleted=0 "_s.arg(kinds) +
            (byPayer ? u" and (N.PlatnikGUID = %1) and (N.PlatnikGUID<>'')"_s.arg(partner)
                     : u" and (N.KontrGUID = %1) and (N.Kontrguid<>'')"_s.arg(partner));
        if (DocSettingBool(u"FVdoWZtylkoWybranyMag"_s, false))
            where += u" and (N.zmagazynu + N.domagazynu = %1) "_s.arg(m_params.WarehouseSum);
        // Never the invoice itself, nor another invoice for warehouse documents.
        where += u" and N.GUID <> %1 and N.fvrudowz = 0"_s.arg(ConnectionQuotedText(m_params.InvoiceGUID));
    }
    // One row per document comes from GROUP BY: a document with three matching positions is joined
    // three times and listed once. The three texts are inserted by a single arg call, so a "%1"
    // inside the quoted values is not replaced again.
    return u"SELECT '%1' AS Checked, 0 AS modyfi, N.kontrsymbol, N.GUID, N.zlecenieGUID, N.uwagi, N.datawystaw, "
           "N.datasprzed, N.nrdokfin, N.rodzaj, N.fvrudowz, N.nrdokmag, N.nrwewn, N.Netto, N.Vat, N.Brutto, "
           "N.waluta, N.waluta_rozliczen, W.symbol as SymbolWaluty, N.Przeliczenie_B_N, N.ewidenc FROM oppo P "
           "INNER JOIN opng N ON P.GUIDNg = N.GUID INNER JOIN TowrNg T ON P.idntowr = T.GUID%2 LEFT JOIN waluty W "
           "ON N.waluta = W.idn WHERE %3 GROUP BY N.GUID"_s.arg(Attached ? u"1"_s : u"0"_s, returnablePackaging(),
                                                               where);
}

void TWZPZAttach::Load()
{
    cdsWZPZAttach->Close();
    // Both halves have the same columns, as UNION ALL requires. Sorting by Checked in descending
    // order puts the documents stored as attached above the free ones.
    cdsWZPZAttach->SetCommandText(u"SELECT x.* FROM ((%1) UNION ALL (%2)) x ORDER BY x.Checked DESC, x.datawystaw, "
                                  "x.nrdokmag"_s.arg(ListSQL(true), ListSQL(false)));
    cdsWZPZAttach->Open();
    // Checked and modyfi are computed by the statement but written here by markFromPositions and
    // SetChecked, so the fields must accept edits.
    for (TField *f : cdsWZPZAttach->Fields())
        f->SetReadOnly(false);
    // The marking moves through the list, so it comes before First and before the detail is read
    // for the current row.
    markFromPositions();
    cdsWZPZAttach->First();
    ShowDetail();
}

// Replaces the server's ticks by what the positions in memory say. A document released in the
// window but not saved yet comes from the server as "1"; its positions are held but not linked, so
// it becomes "0".
void TWZPZAttach::markFromPositions()
{
    TDataSet *po = m_positions ? m_positions->GetDataSet() : nullptr;
    if (!po || !po->Active())
        return;
    // The documents the invoice's positions take over now (saved or not).
    QSet<QString> held, linked;
    {
        TWZPZPositionsWalk walk(po);
        for (po->First(); !po->Eof(); po->Next()) {
            const QString doc = wzpzText(po, u"GUIDNg"_s);
            held.insert(doc);
            // Positions without a link have an empty idnwz_guid and would match an invoice without
            // a GUID, hence the first test. The last one leaves out the invoice's own positions.
            if (!m_params.InvoiceGUID.isEmpty() && wzpzText(po, u"idnwz_guid"_s) == m_params.InvoiceGUID &&
                doc != m_params.InvoiceGUID)
                linked.insert(doc);
        }
    }
    TDataSet *list = cdsWZPZAttach.get();
    for (list->First(); !list->Eof(); list->Next()) {
        const QString doc = wzpzText(list, u"GUID"_s);
        if (!held.contains(doc) && wzpzText(list, u"Checked"_s) == u"0"_s)
            continue;
        const QString tick = linked.contains(doc) ? u"1"_s : u"0"_s;
        // Written on a difference alone, and modyfi stays 0, so Apply does not take this
        // correction for a choice of the user.
        if (wzpzText(list, u"Checked"_s) != tick) {
            list->Edit();
            list->FieldByName(u"Checked"_s)->SetAsString(tick);
            list->Post();
        }
    }
}

void TWZPZAttach::ShowDetail()
{
    const QString doc =
        cdsWZPZAttach->Active() && !cdsWZPZAttach->IsEmpty() ? wzpzText(cdsWZPZAttach.get(), u"GUID"_s) : QString();
    // Reopened without a current row too, so the positions of the document shown before do not
    // stay in the detail.
    qrDetailWZPZAttach->Close();
    qrDetailWZPZAttach->SetCommandText(
        u"SELECT P.GUID, P.datawystaw, P.datasprzed, P.towrsymb, P.towrnazwa, P.ilosc, P.cenanet, P.rabat, P.wartnet, "
        "P.idnvat, IFNULL(V.shortname, '') AS idnVatStr, P.wartvat, P.wartbrt, P.GUIDNg AS idnoper, P.GUIDzm, "
        "P.usluga FROM oppo P INNER JOIN TowrNg T ON P.idntowr = T.GUID%1 LEFT JOIN erp_vat V ON V.ID = P.idnvat "
        "WHERE P.GUIDNg = %2 ORDER BY P.lp, P.idn"_s.arg(returnablePackaging(), ConnectionQuotedText(doc)));
    qrDetailWZPZAttach->Open();
    for (TField *f : qrDetailWZPZAttach->Fields())
        f->SetReadOnly(true);
}

void TWZPZAttach::SetChecked(bool On)
{
    TDataSet *list = cdsWZPZAttach.get();
    if (m_params.ReadOnly || !list->Active() || list->IsEmpty())
        return;
    wzpzEdit(list);
    list->FieldByName(u"Checked"_s)->SetAsString(On ? u"1"_s : u"0"_s);
    // The mark is not taken back: a document ticked and cleared again still counts as changed.
    list->FieldByName(u"modyfi"_s)->SetAsInteger(1);
    list->Post();
}

QString TWZPZAttach::CloseRefusal()
{
    TDataSet *list = cdsWZPZAttach.get();
    if (!list->Active())
        return QString();
    // A pending edit is posted first, so the scan reads the tick the user has just set.
    if (list->State() != dsBrowse)
        list->Post();
    const TBookmark here = list->GetBookmark();
    QString refusal;
    // Stops at the first mismatch. With an invoice in currency 978, a ticked document in currency
    // 0 gives the refusal, while a cleared one does not matter.
    for (list->First(); !list->Eof() && refusal.isEmpty(); list->Next())
        if (wzpzInt(list, u"modyfi"_s) > 0 && wzpzText(list, u"Checked"_s) == u"1"_s &&
            wzpzInt(list, u"waluta"_s) != m_params.Waluta)
            refusal = CurrencyRefusalText;
    if (here.IsValid() && list->BookmarkValid(here))
        list->GotoBookmark(here);
    return refusal;
}

// Works on the current row of Po, so the caller must have located the position before.
void TWZPZAttach::linkPosition(TDataSet *Po, bool On, int InvoiceIdn)
{
    // A position already linked stays unmodified, which gives the save nothing to write for it.
    if (On) {
        if (wzpzText(Po, u"idnwz_guid"_s) == m_params.InvoiceGUID)
            return;
        wzpzEdit(Po);
        Po->FieldByName(u"idnwz_guid"_s)->SetAsString(m_params.InvoiceGUID);
        Po->FieldByName(u"IdnWZ"_s)->SetAsInteger(InvoiceIdn);
        Po->FieldByName(u"idnOperfin"_s)->SetAsInteger(InvoiceIdn);
        Po->Post();
        return;
    }
    if (wzpzInt(Po, u"idnOperfin"_s) == wzpzInt(Po, u"idnoper"_s) && wzpzText(Po, u"idnwz_guid"_s).isEmpty())
        return;
    wzpzEdit(Po);
    if (wzpzInt(Po, u"rodzaj"_s) == 70)
        if (TField *k = wzpzField(Po, u"GUIDKorPO"_s))
            k->SetAsString(QString());
    Po->FieldByName(u"idnwz_guid"_s)->SetAsString(QString());
    Po->FieldByName(u"IdnWZ"_s)->SetAsInteger(0);
    // Equal numbers hide the position from the invoice. With a warehouse document of idn 7 and an
    // invoice of idn 12, a linked row has 12 <> 7 and passes Apply's final filter; a released one
    // has 7 and 7 and drops out.
    Po->FieldByName(u"idnOperfin"_s)->SetAsInteger(wzpzInt(Po, u"idnoper"_s));
    Po->Post();
}

void TWZPZAttach::addStoredPositions(const QString &Sql)
{
    // The rows are added by replacing the in-memory content, which needs a client dataset; with
    // another kind of dataset nothing is added.
    auto *po = dynamic_cast<TClientDataSet *>(m_positions->GetDataSet());
    if (!po)
        return;
    std::unique_ptr<TJSQLClientDataSet> q = std::make_unique<TJSQLClientDataSet>();
    q->SetSQLConnection(ConnectSupport()->GetConnection());
    q->SetCommandText(Sql);
    q->Open();
    if (q->IsEmpty())
        return;
    // The rows join the positions as read from the server (not as new
    // positions): the save writes only what the link changes in them, and
    // the user's unsaved changes stay as they are.
    TClientDataContent content = po->GetContent(true);
    // Source fields are lined up with the shell's columns by name. A column the statement does not
    // return keeps its place as nullptr and is filled with null, so the values stay in column
    // order.
    std::vector<TField *> source;
    for (const TClientDataContent::Column &c : content.Columns)
        source.push_back(q->FindField(c.Name));
    for (q->First(); !q->Eof(); q->Next()) {
        TClientDataContent::Row row;
        row.Status = usUnmodified;
        for (TField *f : source)
            row.Values.push_back(f ? f->AsVariant() : Variant::Null());
        content.Rows.push_back(std::move(row));
    }
    po->SetContent(content);
}

void TWZPZAttach::Apply()
{
    TDataSet *list = cdsWZPZAttach.get();
    TINgPoCOM *master = m_positions ? m_positions->Master() : nullptr;
    TDataSet *po = m_positions ? m_positions->GetDataSet() : nullptr;
    TDataSet *h = master ? master->GetDataSet() : nullptr;
    if (m_params.ReadOnly || !list->Active() || !po || !po->Active() || !h)
        return;
    if (list->State() != dsBrowse)
        list->Post();
    const int invoiceIdn = wzpzInt(h, u"idn"_s);
    IConnectSupport *work = ConnectSupport();
    IProgressWizard *progress = ProgressWizard();
    if (progress)
        progress->Start(false, false, ProgressTitle, QString());
    // Closes the progress window on leaving, by an exception as well.
    auto closeProgress = qScopeGuard([progress] {
        if (progress)
            progress->Close();
    });
    // -1 means that no ticked document was met yet, so the first one sets the mode, even when its
    // mode is 0.
    int priceMode = -1;
    QStringList remarks;
    QString concerns;
    QString order;
    int counter = 0;
    bool any = false;
    {
        // The shell shows the linked positions only again at the end.
        TWZPZPositionsWalk walk(po);
        const TBookmark here = list->GetBookmark();
        for (list->First(); !list->Eof(); list->Next()) {
            if (wzpzInt(list, u"modyfi"_s) <= 0)
                continue;
            any = true;
            const bool checked = wzpzText(list, u"Checked"_s) == u"1"_s;
            const QString doc = wzpzText(list, u"GUID"_s);
            if (checked && priceMode == -1)
                priceMode = wzpzInt(list, u"Przeliczenie_B_N"_s);
            if (checked) {
                const QString remark = wzpzText(list, u"uwagi"_s);
                if (!remarks.contains(remark))
                    remarks << remark;
                QString d;
                // The list does not select dotyczy, so it is read for each ticked document; the
                // texts found are joined as "A, B".
                work->GetString(u"select dotyczy from opng where guid=%1"_s.arg(ConnectionQuotedText(doc)),
                                u"dotyczy"_s, d);
                if (!d.isEmpty())
                    concerns += (concerns.isEmpty() ? QString() : u", "_s) + d;
            }
            if (order.isEmpty())
                order = wzpzText(list, u"zlecenieGUID"_s);
            // The document's positions, those the shell lacks added to it.
            QStringList guids;
            {
                std::unique_ptr<TJSQLClientDataSet> q = std::make_unique<TJSQLClientDataSet>();
                q->SetSQLConnection(work->GetConnection());
                q->SetCommandText(u" SELECT  o.GUID, o.idnoper  FROM oppo o  INNER JOIN TowrNg T ON o.idntowr = "
                                  "T.GUID%1  WHERE o.GUIDNg = %2 ORDER BY o.lp, o.idn"_s.arg(
                                      returnablePackaging(), ConnectionQuotedText(doc)));
                q->Open();
                for (q->First(); !q->Eof(); q->Next())
                    guids << q->FieldByName(u"GUID"_s)->AsString();
            }
            QStringList missing;
            // Relies on the walk having switched the filter off: a released position hidden by it
            // would look missing and be added a second time.
            for (const QString &g : std::as_const(guids))
                if (!po->Locate(u"GUID"_s, Variant(g)))
                    missing << ConnectionQuotedText(g);
            if (!missing.isEmpty())
                addStoredPositions(m_positions->PositionsSQL(u" %1GUIDNg = %2 AND %1GUID IN (%3) "_s.arg(
                    m_positions->GetAliasPrefix(), ConnectionQuotedText(doc), missing.join(u','))));
            for (const QString &g : std::as_const(guids)) {
                ++counter;
                if (progress)
                    progress->SetProgressText(u"Pozycja %1 "_s.arg(counter));
                // Located again, because adding rows replaces the content and the cursor from the
                // first search no longer counts.
                if (po->Locate(u"GUID"_s, Variant(g)))
                    linkPosition(po, checked, invoiceIdn);
            }
        }
        if (here.IsValid() && list->BookmarkValid(here))
            list->GotoBookmark(here);
    }
    if (any) {
        wzpzEdit(h);
        if (TField *f = wzpzField(h, u"uwagi"_s))
            f->SetAsString(remarks.join(u"\r\n"_s));
        if (!concerns.isEmpty())
            if (TField *f = wzpzField(h, u"dotyczy"_s))
                f->SetAsString(concerns);
        if (TField *f = wzpzField(h, u"ZlecenieGUID"_s))
            f->SetAsString(order);
        if (priceMode != -1 && priceMode != wzpzInt(h, u"Przeliczenie_B_N"_s))
            if (TField *f = wzpzField(h, u"Przeliczenie_B_N"_s))
                f->SetAsInteger(priceMode);
        h->Post();
    }
    // The linked positions only, as the invoice shows them.
    po->SetFilter(u" idnoperfin <> idnoper "_s);
    // Set after the walk has ended, since its destructor puts the earlier filter back and would
    // undo this one.
    po->SetFiltered(true);
}
