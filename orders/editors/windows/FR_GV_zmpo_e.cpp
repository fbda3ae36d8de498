/*
 * Shows an order's positions in an editable grid, with a read-only box of messages above it. Bind
 * detaches the data source, arranges the dataset's fields and attaches the dataset; after that a
 * row change reported by the source leads to RowChanged, which sets the columns open to typing and
 * fills the box. What may be edited and how messages are worded is decided by TZmpoEActions and
 * only applied here. The column layout is kept on the dataset's own field objects, not in the
 * grid.
 */
#include "orders/editors/windows/FR_GV_zmpo_e.h"

#include "orders/editors/ZmpoEActions.h"

#include "core/FormatFloat.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The name is the dataset field looked up, the label is the caption shown and the width is passed
// on as the field's display width.
struct TColumn {
    const char16_t *name, *label;
    int width;
};
// The columns shown at start, in their order.
const TColumn Columns[] = {
    {u"Tag", u"Zazn.", 4},
    {u"lp", u"lp", 4},
    {u"towrsymb", u"Symbol", 14},
    {u"towrnazwa", u"Opis", 28},
    {u"ilosc", u"Ilość", 9},
    {u"JednostkaStr", u"Jednostka", 6},
    {u"cenanet", u"Cena netto", 11},
    {u"cenabrt", u"Cena brutto", 11},
    {u"rabat", u"Rabat", 7},
    {u"CenaNetWalzRabZ", u"Cena net. po rab.", 11},
    {u"wartnetWal", u"Netto wal.", 12},
    {u"wartvat", u"Podatek", 10},
    {u"wartnet", u"Wart.Netto", 12},
    {u"wartbrt", u"Wart.brutto", 12},
    {u"VatStr", u"Stawka VAT", 6},
    {u"cIloscDoRealiz", u"Ilość do realizacji", 10},
    {u"Ilosc_Zmiana", u"+/- Zmiana", 9},
    {u"zrealizowano", u"Zrealizowano", 10},
    {u"terminrealizacji", u"Termin realizacji", 11},
    {u"Ilosc_ZmianaWydano", u"+/- Wydano ", 9},
    {u"ilosc_pierwotna", u"Ilość pierwot.", 9},
    {u"IleOpakowan", u"Ile opakowan", 8},
};
// Only these fields get the amount format and the currency symbol; cenanet, cenabrt and wartvat
// are left with their own text.
const char16_t *const CurrencyColumns[] = {u"wartnetWal", u"wartnet", u"wartbrt", u"CenaNetWalzRabZ"};
}   // namespace

TFRGV_zmpo_e::TFRGV_zmpo_e(QWidget *parent)
    : QWidget(parent), Grid(new TGridList), c_valid(new QPlainTextEdit), m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"FRGV_zmpo_e"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    c_valid->setObjectName(u"c_valid"_s);
    c_valid->setReadOnly(true);
    c_valid->setMaximumHeight(70);
    c_valid->setVisible(false);
    layout->addWidget(c_valid);
    Grid->setObjectName(u"GVpo"_s);
    Grid->SetOption(dgEditing, true);
    Grid->SetSearchOnTyping(false);
    Grid->SetEmptyText(u"<Brak danych>"_s);
    Grid->SetDataSource(m_source.get());
    layout->addWidget(Grid, 1);
    Grid->OnGetCellParams = [this](TGridList *, TField *, QColor &background, QFont &) {
        TDataSet *ds = m_source->DataSet();
        TField *tag = ds ? ds->FindField(u"Tag"_s) : nullptr;
        if (tag && tag->AsInteger() > 0)
            background = QColor(223, 223, 223);
    };
    // A null field means that the row or the whole dataset changed; a change in a single field is
    // ignored here.
    m_source->OnDataChange = [this](TDataSource *, TField *field) {
        if (!field)
            RowChanged();
    };
}

TFRGV_zmpo_e::~TFRGV_zmpo_e()
{
    // The members, m_source among them, are destroyed before QWidget deletes the child grid, so
    // the grid must let go of the source first.
    Grid->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
}

void TFRGV_zmpo_e::Bind(TDataSet *Positions, const QString &WalutaSymbol)
{
    m_waluta = WalutaSymbol;
    // The columns are set up before the grid takes the dataset (again after
    // each read of it, which makes the fields anew).
    m_source->SetDataSet(nullptr);
    // Setting up columns needs existing fields, so a closed dataset is attached without it.
    if (Positions && Positions->Active())
        setupColumns(Positions);
    m_source->SetDataSet(Positions);
    RowChanged();
}

void TFRGV_zmpo_e::setupColumns(TDataSet *ds)
{
    // Everything is hidden first, which keeps fields missing from the table out of the grid.
    for (TField *f : ds->Fields())
        f->SetVisible(false);
    int index = 0;
    for (const TColumn &c : Columns)
        if (TField *f = ds->FindField(QString::fromUtf16(c.name))) {
            // The index advances only for fields that exist: towrsymb normally gets 2, but 1 when
            // lp is absent.
            f->SetIndex(index++);
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf16(c.label));
            f->SetDisplayWidth(c.width);
        }
    for (const char16_t *name : CurrencyColumns)
        if (TField *f = ds->FindField(QString::fromUtf16(name)))
            f->OnGetText = [this](TField *field, QString &text, bool display) {
                if (field->IsNull()) {
                    text.clear();
                    return;
                }
                // The edit text has no grouping and no symbol: an amount of 12.50 is edited with
                // one decimal and displayed with two, then the symbol.
                text = FormatFloat(display ? u"###,###,##0.00"_s : u"0.##"_s, field->AsFloat());
                if (display && !m_waluta.isEmpty())
                    text += u' ' + m_waluta;
            };
}

void TFRGV_zmpo_e::RowChanged()
{
    TDataSet *ds = m_source->DataSet();
    TGridColumnAccess &access = Grid->ColumnAccess();
    access.Clear();
    const bool row = ds && ds->Active() && !ds->IsEmpty();
    TField *status = row ? ds->FindField(u"Status"_s) : nullptr;
    const int st = status ? status->AsInteger() : 0;
    // Without a row this still runs, using status 0. Editable columns are not set at all and keep
    // the state Clear left.
    if (ds)
        for (TField *f : ds->Fields())
            if (!TZmpoEActions::ColumnEditable(f->FieldName(), st))
                access.Set(f->FieldName(), false, f->FieldName().compare(u"cIloscDoRealiz"_s, Qt::CaseInsensitive) != 0);
    TField *err = row ? ds->FindField(u"c_valid_err"_s) : nullptr;
    TField *msg = row ? ds->FindField(u"c_valid_msg"_s) : nullptr;
    const QString text =
        TZmpoEActions::ValidationText(err ? err->AsString() : QString(), msg ? msg->AsString() : QString());
    c_valid->setPlainText(QString(text).replace(u'\r', u'\n'));
    c_valid->setVisible(!text.isEmpty());
}
