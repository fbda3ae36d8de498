/*
 * Shows a modal list of goods instances and hands back the guid and idntowr of the row the user
 * settles on. The search arguments are fixed at construction, and LoadRows sends them again with
 * an action picked by the current tab. Each result set is owned by m_rows and reaches the grid
 * only through m_source, so the source has to be detached before the rows are replaced or
 * destroyed. Execute wraps the whole exchange and reads the current row while the dialog still
 * exists.
 */
#include "trade/editors/windows/E_SelTowrInst.h"

#include "trade/editors/EditCopyCall.h"

#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/ShownFields.h"
#include "ui/Button.h"

#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TESelTowrInst::TESelTowrInst(const QString &RowGuid, const QString &Goods, int A, int Warehouse,
                             const QString &KontrGuid, int B, int C, QWidget *owner)
    : TDialogForm(owner),
      TabsRodzaj(new QTabBar),
      GridInstancje(nullptr),
      m_row(RowGuid),
      m_goods(Goods),
      m_kontr(KontrGuid),
      m_a(A),
      m_warehouse(Warehouse),
      m_b(B),
      m_c(C),
      m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"ESelTowrInst"_s);
    SetCaption(u"Wbór egzemplarza"_s);
    auto *layout = new QVBoxLayout(this);
    TabsRodzaj->setObjectName(u"cxTC"_s);
    TabsRodzaj->addTab(u"Egzemplarze"_s);
    TabsRodzaj->addTab(u"Zamienniki"_s);
    TabsRodzaj->setExpanding(false);
    layout->addWidget(TabsRodzaj);
    GridInstancje = new TGridList(this);
    GridInstancje->setObjectName(u"GridInstancje"_s);
    GridInstancje->SetOption(dgRowSelect, true);
    GridInstancje->SetEmptyText(u"<Brak danych>"_s);
    // The grid is bound to the source once; LoadRows later swaps only the dataset behind that
    // source.
    GridInstancje->SetDataSource(m_source.get());
    layout->addWidget(GridInstancje, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new TButton(u"OK"_s, mrOk, this);
    ok->setObjectName(u"BtnOK"_s);
    ok->setDefault(true);
    auto *cancel = new TButton(u"Anuluj"_s, mrCancel, this);
    cancel->setObjectName(u"BtnAnuluj"_s);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Connected after both tabs are added, because a QTabBar emits currentChanged when its first
    // tab arrives and that would run the query too early.
    connect(TabsRodzaj, &QTabBar::currentChanged, this, [this] { LoadRows(); });
    connect(GridInstancje, &QAbstractItemView::doubleClicked, this, [this] { SetModalResult(mrOk); });
    resize(860, 420);
    // This check guards the first load only; a tab change calls LoadRows whatever m_goods holds.
    if (!m_goods.isEmpty())
        LoadRows();
}

TESelTowrInst::~TESelTowrInst()
{
    // The grid is a child widget, deleted by the base destructor after m_source and m_rows are
    // gone, so both links are cut while all three still exist.
    GridInstancje->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
}

void TESelTowrInst::LoadRows()
{
    const QString action =
        TabsRodzaj->currentIndex() == 1 ? u"Choice.Zamiennik.For.Towar"_s : u"Choice.Instancja.For.Towar"_s;
    // The new rows are fetched into a local first, so an exception from the query leaves the
    // previous list in place. The arguments are positional and their order must stay as it is.
    std::unique_ptr<TClientDataSet> rows = EditCopyWork().OpenQueryOwned(TEditCopyCall(u"towrng_instancje_serwis"_s)
                                                                             .Text(action)
                                                                             .Text(m_goods)
                                                                             .Text(m_kontr)
                                                                             .Text(QString::number(m_a))
                                                                             .Text(QString::number(m_warehouse))
                                                                             .Text(QString::number(m_b))
                                                                             .Text(QString::number(m_c))
                                                                             .Text(QString())
                                                                             .Text(QString())
                                                                             .Sql());
    // The move below destroys the old dataset, so the source must let go of it first.
    m_source->SetDataSet(nullptr);
    m_rows = std::move(rows);
    const TShownField shown[] = {{u"opis", u"Opis", 30},
                                  {u"kod_kreskowy", u"Kod kreskowy", 16},
                                  {u"status", u"Status", 6},
                                  {u"magazyn", u"Akt. mag.", 8},
                                  {u"nr_seryjny", u"Nr seryjny egz.", 16},
                                  {u"NazwiskoImiona", u"Osoba przypisana do egz.", 22},
                                  {u"info1", u"Nr.ewid.", 12},
                                  {u"nazwa_dzialu", u"Dział", 14},
                                  {u"info2", u"Nr szafki", 10},
                                  {u"show_alert", u"Alarm", 6}};
    ShowOnlyFields(*m_rows, shown);
    if (TField *alert = m_rows->FindField(u"show_alert"_s))
        alert->OnGetText = [](TField *f, QString &text, bool) { text = f->AsInteger() != 0 ? u"Tak"_s : u"-"_s; };
    // m_row never changes, so returning to a tab selects the caller's row again. The cursor is
    // placed before the source gets the dataset.
    if (!m_row.isEmpty() && !m_rows->IsEmpty())
        m_rows->Locate(u"guid"_s, Variant(m_row));
    m_source->SetDataSet(m_rows.get());
}

bool TESelTowrInst::Execute(QString &RowGuid, QString &GoodsOut, const QString &Goods, int A, int Warehouse,
                            const QString &KontrGuid, int B, int C)
{
    // Goods is copied into the dialog here and not read afterwards, so the caller may pass the
    // same string as Goods and GoodsOut. RowGuid serves first as the row to start on and later as
    // the result; after a cancel neither output is touched.
    TESelTowrInst dialog(RowGuid, Goods, A, Warehouse, KontrGuid, B, C);
    if (dialog.ShowModal() != mrOk)
        return false;
    TClientDataSet *rows = dialog.Rows();
    const bool any = rows && rows->Active() && !rows->IsEmpty();
    RowGuid = any ? rows->FieldByName(u"guid"_s)->AsString() : QString();
    GoodsOut = any ? rows->FieldByName(u"idntowr"_s)->AsString() : QString();
    return true;
}
