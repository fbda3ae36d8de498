#include "trade/registers/windows/FGL_OperacjeDetal.h"

#include "trade/documents/D_Operacje.h"
#include "trade/documents/OperacjeRejestr.h"
#include "trade/registers/windows/E_KodyPartiiDlg.h"
#include "trade/registers/windows/OperacjeIcons.h"
#include "goods/towary/windows/GoodsRegisterAccess.h"

#include "connection/ConnectSupport.h"
#include "core/Currency.h"
#include "db/Params.h"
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

struct TPositionColumn {
    const char16_t *field, *caption;
    int width;
    bool summed;
};

constexpr TPositionColumn PositionColumns[] = {
    {u"lp", u"Lp.", 4, false},           {u"towrsymb", u"Symbol", 14, false},
    {u"towrnazwa", u"Nazwa", 30, false}, {u"ilosc", u"Ilość", 9, false},
    {u"Jednostka", u"J.m.", 5, false},   {u"cenanet", u"Cena netto", 10, false},
    {u"rabat", u"Rabat %", 6, false},    {u"cenanettoporabacie", u"Cena po rabacie", 10, false},
    {u"wartnet", u"Netto", 11, true},    {u"wartvat", u"Podatek", 10, true},
    {u"wartbrt", u"Brutto", 11, true},   {u"cenamag", u"Cena mag.", 10, false},
    {u"wartmag", u"Wartość mag.", 11, true}, {u"Wartosc_Rabatu", u"Wart. rabatu", 10, true},
    {u"marza", u"Marża", 8, true},       {u"wart_c_ewidenc", u"Wart. w c.ewid.", 11, true},
    {u"idnwz", u"Faktura", 14, false},   {u"KodPartii", u"Kod partii", 12, false},
    {u"nrseryjny", u"Kody partii", 16, false}, {u"kod_kreskowy", u"Kod kreskowy", 14, false},
};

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
    GL->OnNeedGraphic = [this](TGridList *, int column, TAlignBmp &, QPixmap &pixmap) {
        TDataSet *ds = m_positions.get();
        if (column != 0 || !ds || !ds->Active())
            return;
        const int icon = PositionIcon(ds->FieldByName(u"idnwz"_s)->AsString());
        if (icon >= 0)
            pixmap = OperacjeKindPixmap(icon);
    };
}

TFGLOperacjeDetal::~TFGLOperacjeDetal() { DS->SetDataSet(nullptr); }

int TFGLOperacjeDetal::PositionIcon(const QString &Idnwz)
{
    if (Idnwz == u"niefakturowana")
        return TDOperacje::kiNotInvoiced;
    return Idnwz.isEmpty() ? -1 : TDOperacje::kiFvRuDoWz;
}

void TFGLOperacjeDetal::ShowDocument(const QString &Guid)
{
    if (Guid == m_guid && m_positions)
        return;
    m_guid = Guid;
    DS->SetDataSet(nullptr);
    m_positions.reset();
    if (Guid.isEmpty())
        return;
    m_positions = OperacjeRejestr::OpenPositions(Guid);
    for (TField *f : m_positions->Fields())
        f->SetVisible(false);
    int index = 0;
    for (const TPositionColumn &c : PositionColumns) {
        TField *f = m_positions->FindField(QString::fromUtf16(c.field));
        if (!f)
            continue;
        f->SetIndex(index++);
        f->SetDisplayLabel(QString::fromUtf16(c.caption));
        f->SetDisplayWidth(c.width);
        f->SetVisible(true);
    }
    DS->SetDataSet(m_positions.get());
    footer();
}

void TFGLOperacjeDetal::footer()
{
    // The sums of the few positions of one document, counted as they are read.
    QHash<QString, QString> sums;
    TDataSet *ds = m_positions.get();
    for (const TPositionColumn &c : PositionColumns) {
        if (!c.summed)
            continue;
        const QString name = QString::fromUtf16(c.field);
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
    const QString guid = ds->FieldByName(u"guid"_s)->AsString();
    const bool ok = ExecuteKodyPartiiDlg(guid, ds->FieldByName(u"idnTowr"_s)->AsString(), QString());
    if (ok) {
        const QString document = m_guid;
        m_guid.clear();
        ShowDocument(document);
        if (m_positions)
            m_positions->Locate(u"guid"_s, Variant(guid));
    }
    return ok;
}
