/*
 * Shows the positions of one document with a footer of sums and runs commands on the current row.
 * ShowDocument replaces the owned dataset and counts the footer anew; the icon callback and the
 * menu commands look m_positions up when they run, so they follow the replacement. Moving to
 * another document is left to the GoToDocument callback, and assigning batch codes forces a new
 * read by clearing the remembered GUID.
 */
#include "trade/registers/windows/FGL_OperacjeDetal.h"

#include "trade/documents/D_Operacje.h"
#include "trade/documents/OperacjeRejestr.h"
#include "trade/registers/windows/E_KodyPartiiDlg.h"
#include "trade/registers/windows/OperacjeIcons.h"
#include "goods/towary/windows/GoodsRegisterAccess.h"

#include "connection/ConnectSupport.h"
#include "core/Currency.h"
#include "db/Params.h"
#include "db/ShownFields.h"
#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "mainwin/PlaceDispatcher.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

constexpr TShownField PositionColumns[] = {
    {u"lp", u"Lp.", 4},           {u"towrsymb", u"Symbol", 14},
    {u"towrnazwa", u"Nazwa", 30}, {u"ilosc", u"Ilość", 9},
    {u"Jednostka", u"J.m.", 5},   {u"cenanet", u"Cena netto", 10},
    {u"rabat", u"Rabat %", 6},    {u"cenanettoporabacie", u"Cena po rabacie", 10},
    {u"wartnet", u"Netto", 11},    {u"wartvat", u"Podatek", 10},
    {u"wartbrt", u"Brutto", 11},   {u"cenamag", u"Cena mag.", 10},
    {u"wartmag", u"Wartość mag.", 11}, {u"Wartosc_Rabatu", u"Wart. rabatu", 10},
    {u"marza", u"Marża", 8},       {u"wart_c_ewidenc", u"Wart. w c.ewid.", 11},
    {u"idnwz", u"Faktura", 14},   {u"KodPartii", u"Kod partii", 12},
    {u"nrseryjny", u"Kody partii", 16}, {u"kod_kreskowy", u"Kod kreskowy", 14},
};

// The columns whose sums the footer shows.
constexpr const char16_t *SummedColumns[] = {u"wartnet", u"wartvat", u"wartbrt", u"wartmag",
                                             u"Wartosc_Rabatu", u"marza", u"wart_c_ewidenc"};

}   // namespace

TFGLOperacjeDetal::TFGLOperacjeDetal(QWidget *parent) : TFGridList(parent)
{
    setObjectName(u"FGLOperacjeDetal1"_s);
    setWindowTitle(u"Pozycje dokumentu"_s);
    auto add = [this](const QString &caption, const char *name, auto run) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    auto notYet = [](const QString &what) { ScreenInfo(TPlaceDispatcher::NotBuiltMessage(what)); };
    ActionGoToTowar = add(u"Przejdź do tej karty towarowej"_s, "ActionGoToTowar", [this] { GoToGoodsCard(); });
    ActionGotoZmNgForOppo = add(u"Przejdź do powiązanych zamówień"_s, "ActionGotoZmNgForOppo", [this, notYet] {
        TDataSet *ds = m_positions.get();
        if (!ds || !ds->Active() || ds->IsEmpty())
            return;
        IConnectSupport *work = ConnectSupport();
        TParams p;
        // GUIDzm names a row of zmpo, not an order: the join climbs from that row to its zmng row,
        // whose GUID is the order's. No connection, a failed read and an empty result end in the
        // same message.
        p.CreateParam(ftString, u"g"_s).SetValue(Variant(ds->FieldByName(u"GUIDzm"_s)->AsString()));
        QString order;
        if (!work || !work->GetString(u"SELECT ZN.GUID AS GUID FROM zmpo ZP JOIN zmng ZN ON ZN.GUID = ZP.idnNG "
                                      u"WHERE ZP.GUID = :g"_s,
                                      u"GUID"_s, order, &p) ||
            order.isEmpty()) {
            ScreenMessage(u"Operacja i jej pozycje nie są powiązane z zamówieniami !"_s);
            return;
        }
        // The orders register (node 3000) is not in this version yet.
        notYet(u"Zamówienia"_s);
    });
    ActionGotoFVTejWZAtachment = add(u"Przejdź do dokumentu finansowego..."_s, "ActionGotoFVTejWZAtachment", [this] {
        TDataSet *ds = m_positions.get();
        // The command does nothing until the window has set GoToDocument. It passes idnwz_guid,
        // the document's key, not the idnwz text that the list shows.
        if (ds && ds->Active() && !ds->IsEmpty() && GoToDocument)
            GoToDocument(ds->FieldByName(u"idnwz_guid"_s)->AsString());
    });
    ActionGotoWZAtachment = add(u"Przejdź do WZ/PZ tej pozycji"_s, "ActionGotoWZAtachment", [this] {
        TDataSet *ds = m_positions.get();
        if (ds && ds->Active() && !ds->IsEmpty() && GoToDocument)
            GoToDocument(ds->FieldByName(u"GUIDNg"_s)->AsString());
    });
    ActionPrzypiszKodPartii =
        add(u"Przypisz kod partii"_s, "ActionPrzypiszKodPartii", [this] { AssignBatchCodes(); });
    PopupMenuGrid->addSeparator();
    PopupMenuGrid->addActions({ActionGoToTowar, ActionGotoZmNgForOppo, ActionGotoFVTejWZAtachment,
                               ActionGotoWZAtachment, ActionPrzypiszKodPartii});
    // The callback goes through this to m_positions on each call; a dataset pointer kept from
    // construction would be wrong after the next ShowDocument.
    GL->OnNeedGraphic = [this](TGridList *, int column, TAlignBmp &, QPixmap &pixmap) {
        TDataSet *ds = m_positions.get();
        if (column != 0 || !ds || !ds->Active())
            return;
        const int icon = PositionIcon(ds->FieldByName(u"idnwz"_s)->AsString());
        if (icon >= 0)
            pixmap = OperacjeKindPixmap(icon);
    };
}

// The inherited data source must drop the dataset before m_positions frees it.
TFGLOperacjeDetal::~TFGLOperacjeDetal() { DS->SetDataSet(nullptr); }

// The comparison is exact: "niefakturowana" gives the not-invoiced icon, an empty text gives -1
// and so no picture, and other text, such as an invoice number, gives the invoiced icon.
int TFGLOperacjeDetal::PositionIcon(const QString &Idnwz)
{
    if (Idnwz == u"niefakturowana")
        return TDOperacje::kiNotInvoiced;
    return Idnwz.isEmpty() ? -1 : TDOperacje::kiFvRuDoWz;
}

void TFGLOperacjeDetal::ShowDocument(const QString &Guid)
{
    // There is no way to force a read by parameter: to read the same document again, a caller
    // first shows an empty GUID, or, inside the class, clears m_guid.
    if (Guid == m_guid && m_positions)
        return;
    m_guid = Guid;
    DS->SetDataSet(nullptr);
    m_positions.reset();
    if (Guid.isEmpty())
        return;
    m_positions = OperacjeRejestr::OpenPositions(Guid);
    ShowOnlyFields(*m_positions, PositionColumns);
    DS->SetDataSet(m_positions.get());
    footer();
}

// Needs an open dataset, and makes one pass over the rows for each summed column: net values of
// 10.50 and 4.50 give 15 under wartnet. The cursor ends on the first row. The texts are copied
// into the callback under lower-case names, so they depend neither on the dataset's life nor on
// the case of its field names.
void TFGLOperacjeDetal::footer()
{
    // The sums of the few positions of one document, counted as they are read.
    QHash<QString, QString> sums;
    TDataSet *ds = m_positions.get();
    for (const char16_t *column : SummedColumns) {
        const QString name = QString::fromUtf16(column);
        Currency total;
        for (ds->First(); !ds->Eof(); ds->Next())
            total += ds->FieldByName(name)->AsCurrency();
        sums.insert(name.toLower(), FormatCurr(u"#,##0.00"_s, total));
    }
    ds->First();
    GL->SetColumnSummaries([sums](TField *field) { return field ? sums.value(field->FieldName().toLower()) : QString(); });
}

bool TFGLOperacjeDetal::GoToGoodsCard()
{
    TDataSet *ds = m_positions.get();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    const QString goods = ds->FieldByName(u"idnTowr"_s)->AsString();
    if (goods.isEmpty())
        return false;
    // The register is looked up at each call, because it may be absent in this run; the user is
    // then told so and the result is false.
    TDBPlacesSlowniki *place = GoodsRegisterPlace();
    if (!place) {
        ScreenInfo(TPlaceDispatcher::NotBuiltMessage(u"Kartoteka towarowa"_s));
        return false;
    }
    // The goods register opens (or comes to the front) on that card.
    place->GUI_ShowPosition(Variant(goods));
    return true;
}

bool TFGLOperacjeDetal::AssignBatchCodes()
{
    TDataSet *ds = m_positions.get();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    // The position's GUID is taken before the dialog, since the new read below frees the dataset
    // that ds points to; ds must not be used after it.
    const QString guid = ds->FieldByName(u"guid"_s)->AsString();
    const bool ok = ExecuteKodyPartiiDlg(guid, ds->FieldByName(u"idnTowr"_s)->AsString(), QString());
    if (ok) {
        // The document's GUID is copied before m_guid is cleared, or ShowDocument would be asked
        // for an empty one. The footer leaves the cursor on the first row, so Locate then brings
        // back the position the user worked on.
        const QString document = m_guid;
        m_guid.clear();
        ShowDocument(document);
        if (m_positions)
            m_positions->Locate(u"guid"_s, Variant(guid));
    }
    return ok;
}
