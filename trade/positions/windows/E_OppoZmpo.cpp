/*
 * Builds the window that edits the positions of a trade document, working directly on the
 * positions data set that the controller holds. The constructor reshapes that data set's fields
 * (order, captions, widths, text handlers) to suit the grid, and the destructor puts them back, so
 * the fields are only borrowed. Menu actions pass through one guarded path that refuses changes to
 * a read-only document, does the work, often through TPositionCommands, and recounts the totals.
 * Goods chosen by symbol, barcode or register all end in the same two calls, a lookup of the
 * goods' data and then pricing. Changes are only posted to the data set, since saving belongs to
 * the document's editor. On showing, the stored column layout is applied first; on closing, an
 * empty new position is dropped and the layout saved.
 */
#include "trade/positions/windows/E_OppoZmpo.h"

#include "trade/positions/ClassicPositionDialogs.h"
#include "trade/positions/PositionCommands.h"
#include "trade/positions/PositionImport.h"
#include "trade/positions/PositionPanels.h"

#include "trade/documents/INgPoCOM.h"
#include "trade/documents/OPNGInfo.h"
#include "trade/documents/QuantityPrecision.h"
#include "trade/documents/ShlPo.h"
#include "trade/documents/VatRates.h"

#include "goods/prices/PositionPrices.h"
#include "goods/towary/GoodsCodes.h"
#include "goods/towary/ShlEECeny.h"
#include "goods/towary/windows/FGL_TowrPo.h"
#include "goods/towary/windows/GoodsRegisterAccess.h"
#include "dictionaries/slowniki/C_Slowniki.h"
#include "dictionaries/slownpierw/CatColNames.h"
#include "dictionaries/slownpierw/CatColShells.h"
#include "dictionaries/slowniki/windows/DBPlacesMagazyny.h"

#include "trade/documents/SubOperPozycje.h"

#include "connection/ConnectSupport.h"
#include "controls/DBKeyCombo.h"
#include "db/Params.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "datasets/FieldFormats.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "services/DbGuiSupport.h"
#include "services/ProgressWizard.h"
#include "stored/DataSetLayouts.h"
#include "stored/JProfile.h"
#include "services/ScreenApplication.h"
#include "shell/sorvan/AreaServices.h"
#include "ui/DataSetTableModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QSet>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <span>

using namespace Qt::StringLiterals;

namespace {

// Pairs a field with its column title. The names are UTF-16 literals so that the tables can be
// constexpr, and the constructor turns them into QString as it builds the columns.
struct TGridColumn {
    const char16_t *Field;
    const char16_t *Title;
};

// The positions grid, and the stock-taking view of kinds 67 and 68.
constexpr TGridColumn positionColumns[] = {
    {u"Tag", u"Zazn."},        {u"lp", u"Lp"},
    {u"towrsymb", u"Symbol"},  {u"towrnazwa", u"Nazwa"},
    {u"Ilosc", u"Ilość"},      {u"IleOpakowan", u"Opak."},
    {u"IloscJednPom", u"Ilość j.pom."},
    {u"cenanet", u"Cena netto"},
    {u"rabat", u"Rabat %"},    {u"CenaNetWalzRab", u"Cena z rabatem"},
    {u"idnvat", u"VAT"},       {u"wartnet", u"Wartość netto"},
    {u"wartvat", u"Kwota VAT"}, {u"wartbrt", u"Wartość brutto"},
    {u"uwagi", u"Uwagi"},
};
// The same field can carry another title here: Ilosc is "+/-", the change between iloscbylo and
// iloscjest, while positionColumns shows it as the quantity. The order of the entries is the order
// of the default columns.
constexpr TGridColumn stockTakingColumns[] = {
    {u"Tag", u"Zazn."},         {u"towrsymb", u"Symbol"},        {u"iloscbylo", u"Ile było"},
    {u"Ilosc", u"+/-"},         {u"iloscjest", u"Ile jest"},     {u"cenanet", u"Cena zakupu"},
    {u"wartnetwal", u"Wart net wal"}, {u"towrnazwa", u"Nazwa"}, {u"lokalizacja", u"Lokalizacja"},
};

// Positions of an invoice of warehouse documents keep these.
const QStringList &invoicedReadOnly()
{
    // Some of these names, such as IloscDo and ZMagazynu, are not among the default columns. They
    // are listed because a stored layout can make other fields of the data set visible.
    static const QStringList names{u"Ilosc"_s,        u"IloscDo"_s,    u"IleOpakowan"_s, u"IloscJednPom"_s,
                                   u"towrsymb"_s,     u"ZMagazynu"_s, u"DoMagazynu"_s};
    return names;
}

// The Polish locale is fixed, so the result does not follow the system's settings: 12345.5 gives
// "12 345,50".
QString money(double v) { return QLocale(QLocale::Polish, QLocale::Poland).toString(v, 'f', 2); }

// Gives 0 for a null data set, a missing field and a null value, so sums and dialog defaults need
// no tests of their own. A caller cannot tell these cases from a stored 0.
double numberOf(TDataSet *Po, const QString &Name)
{
    TField *f = Po ? Po->FindField(Name) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// Null when the warehouse place is absent or of another type, so callers must test the result.
TDBPlacesMagazyny *positionsWarehousesPlace() { return dynamic_cast<TDBPlacesMagazyny *>(PlaceMagazyny()); }

// The user's warehouses joined by ",", empty when he sees all of them.
QString userWarehouses()
{
    if (TPositionPanels::AllWarehousesVisible())
        return {};
    QString list;
    TDBPlacesMagazyny *place = positionsWarehousesPlace();
    if (auto *shell = place ? dynamic_cast<TShlMagazyny *>(place->GetShell()) : nullptr)
        shell->GetWarehouseList(0, list);
    return list;
}


// The cells of the category columns kat0..kat9: the column's values drop
// down as a cell is edited (name and description), the chosen value's key
// is what the cell stores; an empty entry clears it. Painting is the grid's
// own delegate's.
class TCategoryCellDelegate : public QStyledItemDelegate {
public:
    // The grid becomes the parent and so destroys this delegate. The base delegate is only
    // borrowed and must live as long as this one, because painting and size hints are passed to
    // it.
    TCategoryCellDelegate(TGridList *grid, QAbstractItemDelegate *base)
        : QStyledItemDelegate(grid), m_grid(grid), m_base(base)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_base->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return m_base->sizeHint(option, index);
    }
    // The view calls this at the start of an edit, then setEditorData, and setModelData when the
    // value is committed. The values are queried for each new editor, so a changed dictionary
    // shows at the next edit. An entry's text is for reading, its data is the key to store.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(u"CategoryValues"_s);
        // A list under the cell rather than one laid over it around the current entry.
        combo->setStyleSheet(u"QComboBox { combobox-popup: 0; }"_s);
        // The empty entry (no value) as high as the others.
        combo->addItem(QString(), QString());
        // A hint of width 0 leaves the list's width to the named entries; only the height matters
        // here.
        combo->setItemData(0, QSize(0, combo->fontMetrics().height() + 4), Qt::SizeHintRole);
        // A value named "A1" with the description "Transport" is listed as "A1 – Transport", one
        // without a description as just "A1". For a column that is no category the index is -1 and
        // CategoryValues returns nothing, which leaves the empty entry alone.
        for (const TEOppoZmpo::TCategoryValue &v : TEOppoZmpo::CategoryValues(categoryIndex(index)))
            combo->addItem(v.Description.isEmpty() ? v.Name : v.Name + u" – "_s + v.Description, v.Key);
        // The popup waits for the event loop because the view has not yet placed and shown the
        // editor while this method runs. With the combo as the timer's context, the call is
        // dropped if the editor is destroyed first.
        QTimer::singleShot(0, combo, [combo] {
            if (combo->isVisible())
                combo->showPopup();
        });
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = qobject_cast<QComboBox *>(editor);
        if (!combo)
            return;
        // A key no value of the year has stays offered as it is.
        const QString key = index.data(Qt::EditRole).toString().trimmed();
        // The search compares stored keys, not shown texts, so the cell's edit text must have the
        // form CategoryValues gives its keys: a plain integer such as "12".
        int at = combo->findData(key);
        // "0" counts as no value, as an empty key does, so it is not added as an entry. A key such
        // as "7" that no entry has is appended and becomes the last one.
        if (at < 0 && !key.isEmpty() && key != u"0"_s) {
            combo->addItem(key, key);
            at = combo->count() - 1;
        }
        // An index still at -1, as for an unmatched "0", becomes 0 and selects the empty entry.
        combo->setCurrentIndex(std::max(at, 0));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The entry's data is written, not its text, so the field receives the key. The empty
        // entry writes an empty string.
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            model->setData(index, combo->currentData().toString(), Qt::EditRole);
    }

private:
    // 0..9 of the cell's field kat0..kat9.
    int categoryIndex(const QModelIndex &index) const
    {
        // The field is asked from the grid because the layout can put a category in any column, so
        // the column number alone says nothing.
        const TField *f = m_grid->ColumnField(index.column());
        // Dropping the first three letters leaves the digit: "kat7" gives 7. Without a field the
        // result is -1, which CategoryValues answers with an empty list.
        return f ? f->FieldName().mid(3).toInt() : -1;
    }
    TGridList *m_grid;
    QAbstractItemDelegate *m_base;
};

}   // namespace

// A text's place in this list is the stored calculation mode: the combo box uses it as the key of
// Rodzaj_Przeliczenia, and the menu actions pass it to SetRodzajPrzeliczenia. New modes can only
// go at the end, as an insertion in the middle would change the meaning of stored numbers.
const QStringList &TEOppoZmpo::CalcModeTexts()
{
    static const QStringList texts{u"Od ceny do wartości"_s,
                                   u"Od wartości do ceny"_s,
                                   u"Od wartości do rabatu"_s,
                                   u"Od brutto do netto (fiskalny)"_s,
                                   u"Od wartosci brutto do netto "_s,
                                   u"Od ceny brutto do netto "_s,
                                   u"Od wartości do ceny z edyt. vat"_s,
                                   u"Od ceny brutto do netto POS"_s};
    return texts;
}

// The controller must not be null, but its data set may be, so uses of po are guarded. The order
// of the steps matters: the fields' state is recorded before it is changed, the grid exists before
// makeActions connects to it, and makeActions creates the toolbar before the page layout takes it
// in.
TEOppoZmpo::TEOppoZmpo(TINgPoCOM *Controller, const TCalcSettings &Settings, QWidget *owner)
    : TEData(owner), m_ctrl(Controller), m_commands(std::make_unique<TPositionCommands>(Controller, Settings))
{
    setObjectName(u"EOppoZmpo"_s);
    // The document's editor saves the positions with the document: this
    // editor only posts them.
    AutoApply = false;
    // The first row of an empty document is appended in AfterShowData instead, where it is known
    // whether the document may be changed.
    AutoAppend = false;
    TDataSet *po = m_ctrl->GetPoDataSet();
    TField *kind = po ? po->FindField(u"Rodzaj"_s) : nullptr;
    const int rodzaj = m_ctrl->GetRodzajNg();
    // Either the document's kind or the kind held in the positions is enough to choose the
    // stock-taking view. The flag sets the captions and the columns, and it also stops the
    // question about zero positions on closing.
    m_stockTaking = rodzaj == 67 || rodzaj == 68 || (kind && (kind->AsInteger() == 67 || kind->AsInteger() == 68));
    SetCaption(m_stockTaking ? StockTakingCaption : EditorCaption);
    SetTitle(m_stockTaking ? StockTakingCaption : EditorCaption);
    m_commands->InstallValuing();

    LKontrahent = new QLabel(TabGeneral);
    LKontrahent->setObjectName(u"LKontrahent"_s);
    LKontrahent->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LKontrahent->setWordWrap(true);
    CBRodzaj_Przeliczenia = new TDBKeyCombo(TabGeneral);
    CBRodzaj_Przeliczenia->setObjectName(u"CBRodzaj_Przeliczenia"_s);
    CBRodzaj_Przeliczenia->SetDataSource(DS);
    CBRodzaj_Przeliczenia->SetDataField(u"Rodzaj_Przeliczenia"_s);
    QList<QPair<QString, QString>> modes;
    // The keys are the list indexes as text, "0" to "7". The captions are trimmed because some of
    // them end in a space.
    for (int i = 0; i < CalcModeTexts().size(); ++i)
        modes.append({QString::number(i), CalcModeTexts().at(i).trimmed()});
    CBRodzaj_Przeliczenia->SetEntries(modes);
    CBFindInstancje = new QCheckBox(u"Kod kreskowy instancji"_s, TabGeneral);
    CBFindInstancje->setObjectName(u"CBFindInstancje"_s);

    GL = new TGridList(TabGeneral);
    GL->setObjectName(m_stockTaking ? u"GLInwen"_s : u"GL"_s);
    GL->SetDataSource(DS);
    GL->SetOption(dgEditing, true);
    GridList = GL;
    QStringList fields, titles;
    // The two tables differ in length and so in type; spans give both branches of the choice one
    // common type.
    for (const auto &c : m_stockTaking ? std::span<const TGridColumn>(stockTakingColumns)
                                       : std::span<const TGridColumn>(positionColumns)) {
        // A column whose field the data set lacks is left out of both lists, so fields and titles
        // stay in step and an index in them is the field's later place.
        if (po && !po->FindField(QString::fromUtf16(c.Field)))
            continue;
        fields << QString::fromUtf16(c.Field);
        titles << QString::fromUtf16(c.Title);
    }
    // Quantities and prices with the document's decimals (the document
    // module's rule: more where the setting allows), the price with discount
    // as the price, values and discounts with two.
    if (po) {
        TDataSet *h = m_ctrl->GetNgDataSet();
        TField *currency = h ? h->FindField(u"Waluta"_s) : nullptr;
        // A non-zero Waluta means a foreign currency with its own number of price decimals.
        // Without a header or that field the ordinary precision applies.
        const int priceDigits = currency && currency->AsInteger() != 0 ? Settings.CenyPrecisionWalutowe
                                                                       : Settings.CenyPrecision;
        ApplyQuantityPrecision(po, priceDigits);
        if (TField *f = po->FindField(u"CenaNetWalzRab"_s))
            SetFieldDecimals(f, priceDigits, MorePrecisionAllowed());
        // A field that is missing or not numeric fails the cast and keeps its format.
        for (const QString &name : {u"rabat"_s, u"wartnet"_s, u"wartvat"_s, u"wartbrt"_s, u"wartnetwal"_s})
            if (auto *f = dynamic_cast<TNumericField *>(po->FindField(name)))
                f->SetDisplayFormat(u"###,##0.00"_s);
        // The long texts at a width that leaves the quantities and prices in
        // sight (their columns are as wide as the texts' sizes otherwise).
        for (const auto &[name, width] : {std::pair{u"towrsymb"_s, 14}, std::pair{u"towrnazwa"_s, 28},
                                          std::pair{u"uwagi"_s, 20}, std::pair{u"lokalizacja"_s, 12}})
            if (TField *f = po->FindField(name); f && f->DisplayWidth() > width)
                f->SetDisplayWidth(width);
    }
    // The columns are the positions' visible fields in their order, so the
    // user's layout (visibility, order, captions, widths) decides them.
    if (po) {
        // This must come before the changes below. The list follows the data set's order, so an
        // entry's index is also the field index that the destructor restores.
        for (TField *f : po->Fields())
            m_fieldStates.append({f, f->Visible(), f->DisplayLabel(), f->DisplayWidth()});
        // With all fields hidden first, only those named below stay visible, and showFieldColumns
        // builds the grid from the visible ones.
        for (TField *f : po->Fields())
            f->SetVisible(false);
        for (int i = 0; i < fields.size(); ++i)
            if (TField *f = po->FindField(fields.at(i))) {
                // Setting the index changes the order of the data set's fields, so this loop goes
                // by names and not over po->Fields() itself.
                f->SetIndex(i);
                f->SetDisplayLabel(titles.at(i));
                f->SetVisible(true);
            }
    }
    // The category columns' cells choose among the columns' values, in
    // whatever columns the layout puts them.
    m_categoryDelegate = new TCategoryCellDelegate(GL, GL->itemDelegate());
    // Delegates are tied to column numbers, not to fields, so they have to be assigned afresh when
    // a model reset may have moved the columns.
    connect(GL->Model(), &QAbstractItemModel::modelReset, this, [this] { installCategoryEditors(); });
    showFieldColumns();
    // Called directly as well, so that the first columns get their editors without depending on a
    // reset signal.
    installCategoryEditors();
    // Widths fitted to the rows shown when the window opens, not again at
    // every change of a value (which would measure every column each time).
    GL->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    GL->setMinimumHeight(GL->fontMetrics().height() * 8);
    // As a filter, this window sees the grid's keys before the grid does. Moving with Enter and
    // Tab and the prompts for some columns depend on it.
    GL->installEventFilter(this);
    // The cell editors too: Enter in one moves on as Tab does.
    GL->viewport()->installEventFilter(this);
    // The focus returns to the grid, so the next typed or scanned code lands in a cell and not on
    // the check box.
    connect(CBFindInstancje, &QCheckBox::clicked, GL, [this] { GL->setFocus(); });
    // A VAT id shows as its rate's name.
    if (TField *vat = po ? po->FindField(u"idnvat"_s) : nullptr) {
        // The field belongs to the document's data set and stays after this window, so its earlier
        // handler is kept for the destructor to restore.
        m_previousVatText = vat->OnGetText;
        // Only the shown text changes; the field still holds the id. A null id shows as empty
        // instead of being looked up.
        vat->OnGetText = [](TField *f, QString &text, bool) {
            text = f->IsNull() ? QString() : VatRateAt(VatBucketOfIdVat(f->AsInteger())).ShortName;
        };
    }
    // The category columns kat0..kat9 show the name of the value a position
    // holds, under the column's name; the key stays what is stored and what
    // a cell edits (a key no value has shows as it is).
    readCategoryNames();
    // The digit in the field name is also the index of the caption, of the name table and of the
    // saved handler.
    for (int i = 0; i < 10; ++i)
        if (TField *kat = po ? po->FindField(u"kat%1"_s.arg(i)) : nullptr) {
            m_previousCategoryText[i] = kat->OnGetText;
            kat->SetDisplayLabel(CategoryCaption(i));
            // The handler reads m_categoryNames each time a text is wanted, so refreshed names
            // appear without installing it again. It captures this window, so it must not stay on
            // the field once the window is gone.
            kat->OnGetText = [this, i](TField *f, QString &text, bool display) {
                text = f->AsString();
                // Only the display text is replaced by the name. The edit text stays the key,
                // which the category editor needs to find its entry.
                if (display)
                    text = m_categoryNames[i].value(text.trimmed(), text);
            };
        }
    // A symbol typed in the grid names the position's goods.
    if (TField *symbol = po ? po->FindField(u"towrsymb"_s) : nullptr) {
        // This handler replaces the plain storing of typed text: the typed symbol only selects
        // goods, and the lookup then sets the position's goods key.
        m_previousSymbolText = symbol->OnSetText;
        symbol->OnSetText = [this](TField *f, const QString &text) {
            // When the lookup fails, the field's own value is written back, so the typed text is
            // discarded.
            if (!LookupGoodsBySymbol(text.trimmed()))
                f->SetAsString(f->AsString());
        };
    }

    LSumy = new QLabel(TabGeneral);
    LSumy->setObjectName(u"LSumy"_s);

    // Has to run before the page layout below, which adds the ToolBarEdit created there. The
    // panels are created later, which does no harm because the actions reach them only when
    // triggered.
    makeActions();

    // The bottom panel: the stock of the goods per warehouse and its prices.
    FRDP1 = new QWidget(TabGeneral);
    FRDP1->setObjectName(u"FRDP1"_s);
    // The goods module's stock and price frames, bound to this editor's rows.
    FGLTowrPo = new TFGLTowrPo(FRDP1);
    FGLTowrCennikPoz = new TFGLTowrCennik(FRDP1);
    FGLTowrCennikPoz->setObjectName(u"FGLTowrCennikPoz"_s);
    // The frames' own data sources are used, so RefreshPanels only has to hand them new data sets
    // for the two grids to follow.
    m_stockSource = FGLTowrPo->DS;
    m_priceSource = FGLTowrCennikPoz->DS;
    GLStan = FGLTowrPo->GL;
    // Names and titles are matched by position, here and for the other two panels, so an entry
    // added to one list needs its partner in the other.
    GLStan->Model()->SetColumnFieldNames({u"Magazyn"_s, u"Opis"_s, u"ilosc"_s, u"Dostepne"_s, u"zarezerwowano"_s,
                                          u"zamowiono"_s, u"Minimalnie"_s, u"Zamowic"_s});
    GLStan->Model()->SetColumnTitles({u"Mag."_s, u"Magazyn"_s, u"Stan"_s, u"Dostępne"_s, u"Zarezerw."_s,
                                      u"Zamówiono"_s, u"Minimum"_s, u"Zamówić"_s});
    GLCeny = FGLTowrCennikPoz->GL;
    GLCeny->Model()->SetColumnFieldNames({u"KlasaStr"_s, u"CenaPLN"_s, u"CenaBrtPLN"_s, u"waluta"_s, u"cena"_s,
                                          u"waznoscdo"_s});
    GLCeny->Model()->SetColumnTitles({u"Klasa cenowa"_s, u"Cena netto PLN"_s, u"Cena brutto PLN"_s, u"Waluta"_s,
                                      u"Cena w walucie"_s, u"Ważna do"_s});
    for (TGridList *g : {GLStan, GLCeny}) {
        // These short lists are refitted whenever their contents change, unlike the positions
        // grid, which is measured once on showing.
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        g->setMinimumHeight(g->fontMetrics().height() * 5);
    }
    auto *stockBox = new QVBoxLayout;
    stockBox->addWidget(new QLabel(u"Stan w magazynach"_s, FRDP1));
    stockBox->addWidget(FGLTowrPo, 1);
    auto *priceBox = new QVBoxLayout;
    priceBox->addWidget(new QLabel(u"Ceny towaru/usługi"_s, FRDP1));
    priceBox->addWidget(FGLTowrCennikPoz, 1);
    auto *panelRow = new QHBoxLayout(FRDP1);
    panelRow->setContentsMargins(0, 0, 0, 0);
    panelRow->addLayout(stockBox, 1);
    panelRow->addLayout(priceBox, 1);
    // While this panel is hidden, a change of row runs no stock or price queries.
    FRDP1->setVisible(false);

    FRDP_GLZmPoSynch1 = new QWidget(TabGeneral);
    FRDP_GLZmPoSynch1->setObjectName(u"FRDP_GLZmPoSynch1"_s);
    m_ordersSource = new TDataSource(Components());
    GLZmPoSynch = new TGridList(FRDP_GLZmPoSynch1);
    GLZmPoSynch->setObjectName(u"GLZmPoSynch"_s);
    GLZmPoSynch->SetOption(dgRowSelect, true);
    GLZmPoSynch->SetDataSource(m_ordersSource);
    // The names are those of the query in RefreshLinkedOrders; towrsymb is an alias there for the
    // goods' Symbol.
    GLZmPoSynch->Model()->SetColumnFieldNames({u"nrzamw"_s, u"nrzamwkontr"_s, u"towrsymb"_s, u"terminrealizacji"_s,
                                               u"ilosc"_s, u"zrealizowano"_s});
    GLZmPoSynch->Model()->SetColumnTitles({u"Nr zamówienia"_s, u"Nr zam. kontrahenta"_s, u"Symbol"_s,
                                           u"Termin realizacji"_s, u"Zamówiono"_s, u"Zrealizowano"_s});
    GLZmPoSynch->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GLZmPoSynch->setMinimumHeight(GLZmPoSynch->fontMetrics().height() * 4);
    auto *ordersBox = new QVBoxLayout(FRDP_GLZmPoSynch1);
    ordersBox->setContentsMargins(0, 0, 0, 0);
    ordersBox->addWidget(new QLabel(u"Panel zamówień pozwiązanych"_s, FRDP_GLZmPoSynch1));
    ordersBox->addWidget(GLZmPoSynch, 1);
    // Stays hidden until RefreshLinkedOrders finds orders linked to the positions.
    FRDP_GLZmPoSynch1->setVisible(false);

    auto *top = new QHBoxLayout;
    top->addWidget(LKontrahent, 1);
    top->addWidget(CBFindInstancje);
    auto *modeLabel = new QLabel(u"&Rodzaj przeliczenia:"_s, TabGeneral);
    modeLabel->setBuddy(CBRodzaj_Przeliczenia);
    top->addWidget(modeLabel);
    top->addWidget(CBRodzaj_Przeliczenia);
    auto *page = new QVBoxLayout(TabGeneral);
    page->addLayout(top);
    page->addWidget(ToolBarEdit);
    // The grid, the orders and the stock panel share spare height as 3 to 1 to 2. With both panels
    // open the grid gets about half of it, and a hidden panel takes none.
    page->addWidget(GL, 3);
    page->addWidget(LSumy);
    page->addWidget(FRDP_GLZmPoSynch1, 1);
    page->addWidget(FRDP1, 2);
    PageControl->setTabText(0, m_stockTaking ? StockTakingCaption : u"Pozycje dokumentu"_s);

    // The totals and the panels follow the positions.
    connect(GL->Model(), &QAbstractItemModel::dataChanged, this, [this] { UpdateSumy(); });
    connect(GL->Model(), &QAbstractItemModel::modelReset, this, [this] { UpdateSumy(); });
    connect(GL->Model(), &QAbstractItemModel::rowsInserted, this, [this] { UpdateSumy(); });
    connect(GL->Model(), &QAbstractItemModel::rowsRemoved, this, [this] { UpdateSumy(); });
    // A hidden panel is not refreshed here, so ActionShowStanTowarow does it when it opens the
    // panel.
    connect(GL->Model(), &TDataSetTableModel::CurrentRowChanged, this, [this] {
        if (FRDP1->isVisible())
            RefreshPanels();
    });
    // An empty text ends the busy state, any other text starts it and is shown.
    m_commands->OnBusy = [this](const QString &text) { GL->SetBusy(!text.isEmpty(), text); };
    resize(900, 560);
}

// The data set lives on after the window, so its fields must lose what this editor gave them,
// above all the text handlers that capture this object.
TEOppoZmpo::~TEOppoZmpo()
{
    // The grid is detached first so that it does not follow each of the field changes below.
    GL->SetDataSource(nullptr);
    // The document's window finds the fields as it left them (fields made
    // anew since, by a reopened dataset, are not the remembered ones).
    QSet<TField *> current;
    // A remembered pointer may belong to a field that no longer exists. It is only compared with
    // the current fields' addresses, and is used only when found among them.
    if (TDataSet *po = m_ctrl->GetPoDataSet())
        for (TField *f : po->Fields())
            current.insert(f);
    for (int i = 0; i < m_fieldStates.size(); ++i) {
        const TFieldState &st = m_fieldStates.at(i);
        if (!current.contains(st.Field))
            continue;
        // Going up from index 0 puts each field behind those already restored, so the recorded
        // order comes back.
        st.Field->SetIndex(i);
        st.Field->SetVisible(st.Visible);
        st.Field->SetDisplayLabel(st.Label);
        st.Field->SetDisplayWidth(st.Width);
    }
    // The handlers are looked up by field name, apart from the remembered pointers, so this does
    // not depend on the set above.
    if (TDataSet *po = m_ctrl->GetPoDataSet()) {
        if (TField *vat = po->FindField(u"idnvat"_s))
            vat->OnGetText = m_previousVatText;
        if (TField *symbol = po->FindField(u"towrsymb"_s))
            symbol->OnSetText = m_previousSymbolText;
        for (int i = 0; i < 10; ++i)
            if (TField *kat = po->FindField(u"kat%1"_s.arg(i)))
                kat->OnGetText = m_previousCategoryText[i];
    }
    // The data sets behind these grids are members, destroyed before the base class deletes the
    // child widgets. Detaching now keeps the grids from pointing at data sets that are gone.
    GLStan->SetDataSource(nullptr);
    GLCeny->SetDataSource(nullptr);
    GLZmPoSynch->SetDataSource(nullptr);
}

// Creates the actions, then the menus, toolbar and context menu that share them, so enabling or
// hiding an action changes it everywhere at once. The grid must exist already, and the constructor
// relies on ToolBarEdit being ready afterwards.
void TEOppoZmpo::makeActions()
{
    // Makes one action: names it, gives it a shortcut if there is one, and wraps its work in the
    // read-only check and runGuarded. Actions created another way, such as those of the
    // categories, must repeat that check.
    const auto action = [this](const QString &caption, const char *name, const QKeySequence &keys,
                               std::function<void()> work) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty()) {
            a->setShortcut(keys);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        // Adding the action to the window itself makes its shortcut work even where no toolbar or
        // open menu holds it.
        addAction(a);
        // The viewOnly property is read when the action is triggered, so it may be set after the
        // action has been made.
        connect(a, &QAction::triggered, this, [this, a, work = std::move(work)] {
            // A read-only document takes no changes: only the views and checks run.
            if (ReadOnlyDocument() && !a->property("viewOnly").toBool())
                return;
            runGuarded(work);
        });
        return a;
    };
    // The lambdas below capture c by reference. It names the object that m_commands owns, so it
    // stays valid after this method returns.
    TPositionCommands &c = *m_commands;

    ActionZaznacz = action(u"Zaznacz / odznacz pozycję"_s, "ActionZaznacz", QKeySequence(Qt::CTRL | Qt::Key_T),
                           [this] { toggleTag(0); });
    ActionZaznaczWszystkie = action(u"Zaznacz wszystkie"_s, "XCheckAll1", QKeySequence(Qt::CTRL | Qt::Key_A),
                                    [this] { toggleTag(1); });
    ActionOdznaczWszystkie = action(u"Odznacz wszystkie"_s, "XUnCheckAll1", QKeySequence(Qt::CTRL | Qt::Key_U),
                                    [this] { toggleTag(2); });

    ActionSetVatForTag = action(u"Ustaw VAT "_s, "ActionSetVatForTag", {}, [&c] {
        // The two lists grow together, so the dialog's index finds the id. It is not an index into
        // BuiltInVatRates: if the second rate is hidden, index 1 is the third rate.
        QStringList names;
        QList<int> ids;
        for (const TVatRateEntry &e : BuiltInVatRates())
            if (e.Visible) {
                names << e.Name;
                ids << e.Id;
            }
        int index = 0;
        if (Screen().ValueDialogs().ExecuteRadioChoiceList(u"Wybierz stawkę VAT"_s, names, index) < 0 || index < 0 ||
            index >= ids.size())
            return;
        c.SetVat(ids.at(index));
    });
    ActionSetRabatForTag = action(u"Ustaw rabat"_s, "ActionSetRabatForTag", {}, [this, &c] {
        // The current position's discount is only the starting value offered.
        double x = numberOf(m_ctrl->GetPoDataSet(), u"rabat"_s);
        if (askRabat(u"Ustaw rabat"_s, x))
            c.SetRabat(x);
    });
    ActionZwiekszRabatO = action(u"Zwiększ rabat o (+/-) ..."_s, "ActionZwiekszRabatO", {}, [this, &c] {
        double x = 0;
        if (askRabat(u"Zwiększ rabat o (+/-) ..."_s, x))
            c.RaiseRabatBy(x);
    });
    ActionZwiekszRabatRazy = action(u"Zwiększ rabat (+/-) razy..."_s, "ActionZwiekszRabatRazy", {}, [this, &c] {
        double x = 0;
        if (askRabat(u"Zwiększ rabat (+/-) razy..."_s, x))
            c.RaiseRabatTimes(x);
    });
    ActionZmianaRabatOdCenyZRabat =
        action(u"Zmiana rabatu od ceny z rabat. (+/-)"_s, "ActionZmienaRabatOdCenyZRabat", {}, [this, &c] {
            double x = 0;
            if (askRabat(u"Zmiana rabatu (+/-) od ceny z rabatem ..."_s, x))
                c.RabatFromPriceAfterDiscount(x);
        });
    ActionSetKlaseCenowaForTag = action(u"Ustaw klase cenową"_s, "ActionSetKlaseCenowaForTag", {}, [this, &c] {
        // The price classes by their number; the chosen one's price of each
        // tagged position's goods in the document's currency, its discount kept.
        IConnectSupport *work = ConnectSupport();
        if (!work)
            return;
        // The class numbers and names are collected side by side, so the chosen index leads back
        // to the class even where the numbers have gaps.
        const auto rows = work->OpenQueryOwned(u"SELECT idn, nazwa FROM klasycen ORDER BY idn"_s);
        QStringList names;
        QList<int> classes;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            classes << rows->FieldByName(u"idn"_s)->AsInteger();
            names << rows->FieldByName(u"nazwa"_s)->AsString();
        }
        int index = 0;
        if (classes.isEmpty() ||
            Screen().ValueDialogs().ExecuteRadioChoiceList(u"Wybierz klase cenową "_s, names, index) < 0 ||
            index < 0 || index >= classes.size())
            return;
        const int klasa = classes.at(index);
        TDataSet *h = m_ctrl->GetNgDataSet();
        const auto headerInt = [h](const QString &name) {
            TField *f = h ? h->FindField(name) : nullptr;
            return f && !f->IsNull() ? f->AsInteger() : 0;
        };
        // Currency and rate table belong to the document, so they are read once and copied into
        // the callback, not looked up for each position.
        const int waluta = headerInt(u"Waluta"_s), table = headerInt(u"Idn_tab_kurs"_s);
        // The callback prices the goods of the row on which po stands when it is called.
        c.SetKlasaCenowa(klasa, [klasa, waluta, table](TDataSet *po) {
            return GetPriceInDocumentCurrency(po->FieldByName(u"IdnTowr"_s)->AsString(), klasa, waluta, table, false)
                .ToDouble();
        });
    });
    ActionStawkaCelna =
        action(u"Ustaw stawkę celną dla zaznaczonych"_s, "ActionStawkaCelnaDlaZaznaczonych", {}, [this, &c] {
            // As with the discount, the current position's rate serves as the first proposal.
            double x = numberOf(m_ctrl->GetPoDataSet(), u"stawkacla"_s);
            if (askNumber(u"Ustaw stawkę celną dla zaznaczonych"_s, x))
                c.SetStawkaCla(x);
        });
    ActionZmianaSymbolu = action(u"Zmiana przypisanego symbolu"_s, "ActionZmianaSymbolu", {}, [this, &c] {
        // The kinds of symbol in their order (the first is the card's own).
        static const QStringList kinds{u"Symbol z karty"_s, u"Symbol producenta "_s, u"Symbol producenta 2"_s,
                                       u"Symbol dla kontrahenta"_s, u"Symbol alternatywny z oferty"_s};
        // The type is the index in kinds, so the order of that list is fixed. A stored type
        // outside 0 to 4 makes the dialog start at 0.
        int index = int(numberOf(m_ctrl->GetPoDataSet(), u"TypSymbolow"_s));
        if (index < 0 || index >= kinds.size())
            index = 0;
        if (Screen().ValueDialogs().ExecuteRadioChoiceList(u"Zmiana symbolu..."_s, kinds, index) < 0 || index < 0 ||
            index >= kinds.size())
            return;
        c.SetTypSymbolow(index);
    });
    // Shared by the two actions below and captured by value, as it holds no state. The dialog
    // starts at mode 0, not at the mode of the current position.
    const auto chooseMode = [](int &index) {
        index = 0;
        return Screen().ValueDialogs().ExecuteRadioChoiceList(u"Wybierz rodzaj przeliczenia"_s, CalcModeTexts(),
                                                              index) >= 0 &&
               index >= 0;
    };
    // The flag passed on is what separates this action from the next: true for the tagged
    // positions, false for the whole document.
    ActionRodzajPrzeliczeniaTagged =
        action(u"Rodzaj przeliczenia (zaznaczone)..."_s, "ActionRodzaj_PrzeliczeniaTagged", {}, [&c, chooseMode] {
            int index = 0;
            if (chooseMode(index))
                c.SetRodzajPrzeliczenia(index, true);
        });
    ActionRodzajPrzeliczeniaAll =
        action(u"Rodzaj przeliczenia (wszystkie)..."_s, "ActionRodzaj_PrzeliczeniaAll", {}, [&c, chooseMode] {
            int index = 0;
            if (chooseMode(index))
                c.SetRodzajPrzeliczenia(index, false);
        });

    ActionDeleteAllZeroIlosci = action(u"Usuń wszystkie zerowe pozycje"_s, "ActionDeleteAllZeroIlosci", {}, [this] {
        if (!InvoicedFromWarehouse())
            m_ctrl->DeleteZeroPozycje();
    });
    // DeleteByTag takes the tag value to delete, so 1 removes the tagged positions and, in the
    // next action, 0 the others.
    ActionDeleteTagged = action(u"Usuń Zaznaczone"_s, "ActionDeleteTagged", {}, [this, &c] {
        if (!InvoicedFromWarehouse())
            c.DeleteByTag(1);
    });
    ActionDeleteUnTagged = action(u"Usuń Niezaznaczone"_s, "ActionDeleteUnTagged", {}, [this, &c] {
        if (!InvoicedFromWarehouse())
            c.DeleteByTag(0);
    });
    ActionPrzesorujLP =
        action(u"Ustaw lp wg aktualnego sortowania pozycji"_s, "ActionPrzesorujLP", {}, [this] {
            if (ScreenQuestion(RenumberQuestion, true))
                TPositionCommands::RenumberLp(m_ctrl->GetPoDataSet());
        });
    ActionRozbijNaPozycje = action(u"Rozbij na pozycje"_s, "ActionRozbijNaPozycje", {}, [this, &c] {
        TDataSet *po = m_ctrl->GetPoDataSet();
        if (!po || po->IsEmpty() || InvoicedFromWarehouse())
            return;
        int n = 1;
        if (!Screen().ValueDialogs().ExecuteEditInteger(n, u"Na ile pozycji:"_s, QString()))
            return;
        c.SplitPosition(n);
    });
    ActionWydzielPozycje = action(u"Wydziel pozycje"_s, "ActionWydzielPozycje", {}, [this, &c] {
        TDataSet *po = m_ctrl->GetPoDataSet();
        if (!po || po->IsEmpty() || InvoicedFromWarehouse())
            return;
        double x = 1;
        if (askNumber(u"Jaką ilość wydzielić:"_s, x))
            c.SeparateQuantity(x);
    });
    ActionImportCsv = action(u"Importuj pozycje z pliku CSV..."_s, "ImportpozycjizplikuCSV1", {}, [this] {
        if (InvoicedFromWarehouse())
            return;
        TDataSet *po = m_ctrl->GetPoDataSet();
        // A position still being edited is posted first, so the import begins with no edit
        // pending.
        if (po && (po->State() == dsEdit || po->State() == dsInsert))
            po->Post();
        QString name;
        if (Screen().FileDialogs().OpenFileDialog(name, u"CSV"_s, TPositionsCsvImport::DialogFilter))
            CSVImport(name);
    });
    ActionImportTerminal =
        action(u"Importuj pozycje z terminala"_s, "ActionImport_Z_Terminalu", {}, [this] { TerminalImport(); });

    ActionCalcRabatWstecz = action(u"Przelicz rabat wstecz..."_s, "ActionCalcRabatWstecz", {}, [this] {
        // The discount at which the net price gives the typed price after discount.
        TDataSet *po = m_ctrl->GetPoDataSet();
        if (!po || !po->Active() || po->IsEmpty())
            return;
        // Price, price after discount and discount are taken from the current position as starting
        // values. Only the discount is written back below.
        const double cena = numberOf(po, u"cenanet"_s);
        double p = numberOf(po, u"CenaNetWalzRab"_s);
        double rabat = numberOf(po, u"rabat"_s);
        if (IClassicPositionDialogs *dialogs = ClassicPositionDialogs()) {
            // The dialog with the document's currency and rate.
            TDataSet *h = m_ctrl->GetNgDataSet();
            TField *waluta = h ? h->FindField(u"WalutaSymbol"_s) : nullptr;
            if (dialogs->CalcRabatWstecz(rabat, waluta ? waluta->AsString() : QString(), cena,
                                         numberOf(h, u"kurs"_s), p) != 1)
                return;
        } else {
            if (cena == 0 || !askNumber(u"Cena netto po rabacie:"_s, p))
                return;
            // The discount is a percentage rounded to four decimals: from 200 to 170, 1 - 0.85 =
            // 0.15 gives 15; from 3 to 2 it gives 33.3333. The test for a zero price above keeps
            // the division defined.
            rabat = std::round((1.0 - p / cena) * 1000000.0) / 10000.0;
        }
        // Edit is called only from the browse state, so a change or a new row already begun is
        // continued. The same test is used wherever this class writes to a position.
        if (po->State() == dsBrowse)
            po->Edit();
        po->FieldByName(u"rabat"_s)->SetAsFloat(rabat);
        po->Post();
    });
    ActionChoiceTowar =
        action(u"Lista &towarów"_s, "ActionChoiceTowar", QKeySequence(Qt::ALT | Qt::Key_F), [this] { ChooseGoods(); });
    // Edits a long text field of the current position and stores it on one line. It returns
    // without asking when there is no row or the data set lacks the field. The actions below each
    // hold their own copy of this helper.
    const auto memo = [this](const QString &caption, const QString &field, bool lineBreaksAsSemicolons) {
        TDataSet *po = m_ctrl->GetPoDataSet();
        TField *f = po && !po->IsEmpty() ? po->FindField(field) : nullptr;
        if (!f)
            return;
        QString text = f->AsString();
        if (!Screen().ValueDialogs().ExecuteEditMemo(text, caption))
            return;
        // A line break would break the printed line of the position.
        text.replace(u"\r\n"_s, u"\r"_s);
        // A Windows line break has just been reduced to a single carriage return, so it becomes
        // one separator and not two: "A" and "B" on two lines give "A;B" for serial numbers and "A
        // B" for other texts.
        if (lineBreaksAsSemicolons)
            text.replace(u'\r', u';').replace(u'\n', u' ');
        else
            text.replace(u'\r', u' ').replace(u'\n', u' ');
        if (po->State() == dsBrowse)
            po->Edit();
        f->SetAsString(text);
        po->Post();
    };
    ActionAddUwagi = action(u"Dodaj uwagę"_s, "ActionAddUwagi", QKeySequence(Qt::CTRL | Qt::Key_W), [this, memo] {
        if (IClassicPositionDialogs *dialogs = ClassicPositionDialogs())
            dialogs->EditRemarks(m_ctrl);
        else
            memo(u" Dodaj uwagę do pozycji"_s, u"uwagi"_s, false);
    });
    ActionNrSeryjny = action(u"Dodaj numery seryjne"_s, "ActionNrSeryjny", QKeySequence(Qt::ALT | Qt::Key_W),
                             [memo] { memo(u" Dodaj numer seryjny do pozycji"_s, u"nrseryjny"_s, true); });
    ActionEdittowrnazwa2 = action(u"Edytuj drugą nazwę towaru"_s, "ActionEdittowrnazwa2", {},
                                  [memo] { memo(u"Podaj drugą nazwę towaru"_s, u"towrnazwa2"_s, false); });
    ActionOdepnijPozODZamZlec =
        action(u"Odepnij pozycję od zamówienia/zlecenia"_s, "ActionOdepnijPozODZamZlec", {}, [this] {
            TDataSet *po = m_ctrl->GetPoDataSet();
            // The link to an order is the key in guidzm, so emptying it is the whole operation. A
            // position without a link is not touched or posted.
            TField *f = po && !po->IsEmpty() ? po->FindField(u"guidzm"_s) : nullptr;
            if (!f || f->AsString().isEmpty())
                return;
            if (po->State() == dsBrowse)
                po->Edit();
            f->SetAsString(QString());
            po->Post();
        });
    ActionSrchKodPartii = action(u"Wstaw kod partii"_s, "ActionSrchKodPartii", QKeySequence(Qt::Key_F6), [this] {
        IClassicPositionDialogs *dialogs = ClassicPositionDialogs();
        TDataSet *po = m_ctrl->GetPoDataSet();
        if (!dialogs || !po || po->IsEmpty() || InvoicedFromWarehouse())
            return;
        if (!dialogs->InsertBatchCode(m_ctrl))
            ScreenMessage(u"Nie znaleziono pozycji dostawy o podanym kodzie partii."_s);
    });
    ActionWpiszIloscPierwotnaZeZlecenia =
        action(u"Wpisz ilość faktyczną ze zlecenia"_s, "ActionWpiszIloscPierwotnaZeZlecenia",
               QKeySequence(Qt::CTRL | Qt::Key_I), [this] {
                   // The condition is tested here as well as in updatePositionActions, because
                   // that method runs when the menu opens and the shortcut can come without it.
                   IClassicPositionDialogs *dialogs = ClassicPositionDialogs();
                   if (!dialogs || InvoicedFromWarehouse() || !dialogs->CanTakeOrderQuantity(m_ctrl))
                       return;
                   if (!dialogs->TakeOrderQuantity(m_ctrl))
                       ScreenMessage(u"Pozycja zlecenia nie ma zapisanej ilości faktycznej."_s);
               });
    ActionHistCenZakupOfert =
        action(u"Historia cen z zakupow i ofert"_s, "ActionHistCenZakupOfert", QKeySequence(Qt::Key_F12), [this] {
            IClassicPositionDialogs *dialogs = ClassicPositionDialogs();
            TDataSet *po = m_ctrl->GetPoDataSet();
            TField *goods = po && !po->IsEmpty() ? po->FindField(u"IdnTowr"_s) : nullptr;
            if (!dialogs || !goods)
                return;
            if (goods->AsString().isEmpty()) {
                ScreenMessage(u"Pozycja nie ma wybranego towaru."_s);
                return;
            }
            TDataSet *h = m_ctrl->GetNgDataSet();
            TField *kontr = h ? h->FindField(u"kontrGUID"_s) : nullptr;
            dialogs->PriceHistory(goods->AsString(), kontr ? kontr->AsString() : QString());
        });
    ActionHistCenZakupOfert->setProperty("viewOnly", true);
    ActionWizardWyborDostaw = action(u"Kreator wyboru dostaw"_s, "ActionWizardWyborDostaw",
                                     QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F), [this] {
                                         if (InvoicedFromWarehouse())
                                             return;
                                         // The document's kind decides: nothing happens, the
                                         // ordinary goods list opens, or the code goes on to the
                                         // deliveries dialog.
                                         switch (DeliveriesWizardUse(m_ctrl->GetRodzajNg())) {
                                         case dwNothing:
                                             return;
                                         case dwGoodsList:
                                             ChooseGoods();
                                             return;
                                         case dwWizard:
                                             break;
                                         }
                                         TDataSet *po = m_ctrl->GetPoDataSet();
                                         // The current position is posted before the data set goes
                                         // to the dialog, so the dialog finds no half-finished
                                         // row.
                                         if (po && (po->State() == dsEdit || po->State() == dsInsert))
                                             po->Post();
                                         if (IClassicPositionDialogs *dialogs = ClassicPositionDialogs())
                                             dialogs->AssortmentFromDeliveries(m_ctrl->GetNgDataSet(), po);
                                     });
    ActionPrzelicznik = action(u"Przelicz ilość"_s, "ActionPrzelicznik", QKeySequence(Qt::CTRL | Qt::Key_E), [this] {
        IClassicPositionDialogs *dialogs = ClassicPositionDialogs();
        TDataSet *po = m_ctrl->GetPoDataSet();
        if (!dialogs || !po || InvoicedFromWarehouse())
            return;
        // The dialog gets the current cell's place in screen coordinates. Without a current cell
        // an empty rectangle goes in its place.
        const QRect cell = GL->visualRect(GL->currentIndex());
        const QRect global = cell.isValid() ? QRect(GL->viewport()->mapToGlobal(cell.topLeft()), cell.size()) : QRect();
        dialogs->ConvertQuantity(po, global);
    });
    // These five actions work only through the classic dialogs, so without them there would be
    // nothing to run.
    if (!ClassicPositionDialogs())
        for (QAction *a : {ActionSrchKodPartii, ActionWpiszIloscPierwotnaZeZlecenia, ActionHistCenZakupOfert,
                           ActionWizardWyborDostaw, ActionPrzelicznik})
            a->setVisible(false);
    ActionCheckDeficit = action(u"Sprawdź deficyt"_s, "ActionCheckDeficit", QKeySequence(Qt::Key_F8), [this] {
        TDataSet *po = m_ctrl->GetPoDataSet();
        // Posting first makes the stock check count the quantity just typed.
        if (po && (po->State() == dsEdit || po->State() == dsInsert))
            po->Post();
        if (m_ctrl->CheckStock())
            ScreenInfo(u"Stany magazynowe wystarczają na pozycje dokumentu."_s);
    });
    ActionShowStanTowarow =
        action(u"Stan towaru w magazynach"_s, "ActionShowStanTowarow", QKeySequence(Qt::Key_F11), [this] {
            FRDP1->setVisible(!FRDP1->isVisible());
            ActionShowStanTowarow->setChecked(FRDP1->isVisible());
            // The current position may have changed while the panel was hidden, when row changes
            // are ignored, so opening it calls for a refresh.
            if (FRDP1->isVisible())
                RefreshPanels();
        });
    ActionShowStanTowarow->setCheckable(true);
    ActionShowZmPoSynch = action(u"Pokaż panel zamówień pozwiązanych"_s, "ActionShowZmPoSynch", {}, [this] {
        FRDP_GLZmPoSynch1->setVisible(!FRDP_GLZmPoSynch1->isVisible());
        ActionShowZmPoSynch->setChecked(FRDP_GLZmPoSynch1->isVisible());
    });
    ActionShowZmPoSynch->setCheckable(true);
    ActionShowZmPoSynch->setProperty("viewOnly", true);
    // RefreshLinkedOrders shows the action once the positions turn out to have linked orders.
    ActionShowZmPoSynch->setVisible(false);
    ActionShowPodsumowanie = action(u"Pokaż podsumowanie"_s, "ActionVisibleCBPodsumowanie",
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] {
                                        LSumy->setVisible(!LSumy->isVisible());
                                        ActionShowPodsumowanie->setChecked(LSumy->isVisible());
                                    });
    ActionShowPodsumowanie->setCheckable(true);
    ActionShowPodsumowanie->setChecked(true);
    // These change no position, so the shared handler lets them run for a read-only document too.
    for (QAction *a : {ActionCheckDeficit, ActionShowStanTowarow, ActionShowPodsumowanie})
        a->setProperty("viewOnly", true);

    // The menus: tagging and the commands on tagged positions, the positions
    // as a whole, the current position, the view.
    MenuZaznaczanie = new QMenu(u"&Zaznaczanie pozycji"_s, this);
    MenuZaznaczanie->setObjectName(u"MenuZaznaczanie"_s);
    MenuZaznaczanie->addActions({ActionZaznacz, ActionZaznaczWszystkie, ActionOdznaczWszystkie});
    MenuZaznaczanie->addSeparator();
    // One menu serves three places: the toolbar button, the context menu and, through its actions,
    // MenuZaznaczanie.
    auto *forTagged = new QMenu(u"Dla zaznacz."_s, this);
    forTagged->setObjectName(u"PMUstawDlaZaznaczonych"_s);
    forTagged->addActions({ActionSetVatForTag, ActionSetRabatForTag, ActionZwiekszRabatO, ActionZwiekszRabatRazy,
                           ActionZmianaRabatOdCenyZRabat, ActionSetKlaseCenowaForTag, ActionStawkaCelna,
                           ActionRodzajPrzeliczeniaTagged, ActionRodzajPrzeliczeniaAll});
    forTagged->addAction(ActionZmianaSymbolu);
    MenuKategorie = forTagged->addMenu(u"Ustaw kategorię kolumnową"_s);
    MenuKategorie->setObjectName(u"MenuKategorie"_s);
    for (int i = 0; i < 10; ++i) {
        QAction *a = MenuKategorie->addAction(CategoryCaption(i));
        a->setObjectName(u"mnukatcol%1"_s.arg(i));
        // These actions are not made by the helper above, so the read-only check and the guarded
        // run are written out here.
        connect(a, &QAction::triggered, this, [this, i] {
            if (!ReadOnlyDocument())
                runGuarded([this, i] { setCategory(i); });
        });
    }
    // Copies the list of actions as it stands now, so the menu, including the category submenu,
    // must be complete by this point.
    MenuZaznaczanie->addActions(forTagged->actions());
    MenuPozycje = new QMenu(u"&Pozycje"_s, this);
    MenuPozycje->setObjectName(u"MenuPozycje"_s);
    MenuPozycje->addActions({ActionChoiceTowar, ActionWizardWyborDostaw, ActionSrchKodPartii, ActionCalcRabatWstecz,
                             ActionAddUwagi, ActionNrSeryjny, ActionEdittowrnazwa2, ActionOdepnijPozODZamZlec,
                             ActionWpiszIloscPierwotnaZeZlecenia, ActionHistCenZakupOfert, ActionPrzelicznik,
                             ActionCheckDeficit});
    // Whether these actions apply depends on the document and the current position, so it is
    // worked out each time the menu opens.
    connect(MenuPozycje, &QMenu::aboutToShow, this, [this] { updatePositionActions(); });
    MenuPozycje->addSeparator();
    MenuPozycje->addActions({ActionRozbijNaPozycje, ActionWydzielPozycje, ActionPrzesorujLP});
    MenuPozycje->addSeparator();
    MenuPozycje->addActions({ActionDeleteAllZeroIlosci, ActionDeleteTagged, ActionDeleteUnTagged});
    MenuPozycje->addSeparator();
    MenuPozycje->addActions({ActionImportCsv, ActionImportTerminal});
    // Both menus are inserted in front of MenuWidok. The second lands between the first and it, so
    // the order is positions, tagging, view.
    MainMenu->insertMenu(MenuWidok->menuAction(), MenuPozycje);
    MainMenu->insertMenu(MenuWidok->menuAction(), MenuZaznaczanie);
    MenuWidok->addActions({ActionShowPodsumowanie, ActionShowStanTowarow, ActionShowZmPoSynch});
    ActionColumnEditor = action(u"Wygląd - kolumny widoczne..."_s, "ActionColumnEditor",
                                QKeySequence(Qt::CTRL | Qt::Key_F6), [this] {
                                    IDbGuiSupport *support = DbGuiSupport();
                                    TDataSet *po = m_ctrl->GetPoDataSet();
                                    if (!m_layout || !support || !po)
                                        return;
                                    // The layout is read from the data set before the dialog, so
                                    // that it starts from the present columns, and again after it,
                                    // so that the changes made to the fields are taken in.
                                    m_layout->CollectFromDataSet();
                                    if (!support->FieldProperties(po, m_layout->GetFields(), m_layout->GetAggFields()))
                                        return;
                                    m_layout->CollectFromDataSet();
                                    saveLayout();
                                    showFieldColumns();
                                });
    ActionDSLayout = action(u"Szczegóły profilu kolumn"_s, "ActionDSLayout", {}, [this] {
        IProfile *store = Profiles();
        if (!m_layout || !store)
            return;
        m_layout->CollectFromDataSet();
        store->ShowProfileDialog(m_layout.get());
        // The dialog works on the layout object, so its result must reach the fields before
        // saveLayout, which begins by collecting from the fields. In the other order the user's
        // changes would be overwritten.
        m_layout->ApplyToDataSet();
        saveLayout();
        showFieldColumns();
    });
    for (QAction *a : {ActionColumnEditor, ActionDSLayout}) {
        a->setProperty("viewOnly", true);
        // The layouts live in the user's profile.
        a->setVisible(Profiles() != nullptr);
    }
    MenuWidok->addActions({ActionColumnEditor, ActionDSLayout});

    // Created here because it is filled with the actions made above; the constructor only places
    // it on the page.
    ToolBarEdit = new QToolBar(TabGeneral);
    ToolBarEdit->setObjectName(u"ToolBarEdit"_s);
    ToolBarEdit->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BtnDlaZaznaczonych = new QToolButton(ToolBarEdit);
    BtnDlaZaznaczonych->setObjectName(u"BtnDlaZaznaczonych"_s);
    BtnDlaZaznaczonych->setText(u"Dla zaznacz."_s);
    BtnDlaZaznaczonych->setMenu(forTagged);
    BtnDlaZaznaczonych->setPopupMode(QToolButton::InstantPopup);
    ToolBarEdit->addAction(ActionZaznaczWszystkie);
    ToolBarEdit->addWidget(BtnDlaZaznaczonych);
    ToolBarEdit->addAction(ActionChoiceTowar);
    ToolBarEdit->addAction(ActionRozbijNaPozycje);
    ToolBarEdit->addAction(ActionWydzielPozycje);
    ToolBarEdit->addAction(ActionShowStanTowarow);

    GL->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *popup = new QMenu(this);
    popup->addActions({ActionZaznacz, ActionChoiceTowar, ActionAddUwagi, ActionNrSeryjny});
    popup->addMenu(forTagged);
    popup->addActions({ActionRozbijNaPozycje, ActionWydzielPozycje, ActionDeleteTagged});
    // A scroll area reports this point in the coordinates of its viewport, hence the mapping
    // through the viewport and not through the grid.
    connect(GL, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint &at) { popup->popup(GL->viewport()->mapToGlobal(at)); });
}

// Collects the order keys held by the positions, loads those order lines in one query and shows
// the panel only when something was found.
void TEOppoZmpo::RefreshLinkedOrders()
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    TField *link = po && po->Active() ? po->FindField(u"GUIDzm"_s) : nullptr;
    QStringList keys;
    if (link) {
        // The positions as they stand, without moving the grid.
        for (int row = 0; row < po->RecordCount(); ++row) {
            // Each row's value is read by its number, so the current row stays put and no
            // row-change signals are raised.
            const QString key = po->FieldValueAt(link, row).ToString().trimmed();
            // Several positions can come from one order line. Blank and repeated keys are dropped,
            // so each line is asked for once.
            if (!key.isEmpty() && !keys.contains(key))
                keys << key;
        }
    }
    // The source lets go of the old data set before it is destroyed; the other way round the grid
    // would be left pointing at a deleted object.
    m_ordersSource->SetDataSet(nullptr);
    m_orders.reset();
    IConnectSupport *work = ConnectSupport();
    // Without keys the query is skipped, because an empty IN list is not valid SQL.
    if (!keys.isEmpty() && work) {
        TParams p;
        QStringList marks;
        // Each key gets its own bound parameter, so two keys give "IN (:g0, :g1)" and no key value
        // becomes part of the SQL text.
        for (int i = 0; i < keys.size(); ++i) {
            marks << u":g%1"_s.arg(i);
            p.CreateParam(ftString, u"g%1"_s.arg(i)).SetValue(keys.at(i));
        }
        m_orders = work->OpenQueryOwned(
            u"SELECT N.nrzamw, N.nrzamwkontr, T.Symbol AS towrsymb, Z.terminrealizacji, Z.ilosc, Z.zrealizowano, "
            "Z.GUID FROM zmpo Z JOIN zmng N ON N.GUID = Z.idnng LEFT JOIN TowrNg T ON T.GUID = Z.idntowr "
            "WHERE Z.GUID IN (%1) ORDER BY N.nrzamw, Z.idn"_s.arg(marks.join(u", "_s)),
            &p);
    }
    // The panel, the visibility of its action and the check mark take one and the same value, so
    // the menu cannot disagree with what is shown.
    const bool any = m_orders && !m_orders->IsEmpty();
    m_ordersSource->SetDataSet(any ? m_orders.get() : nullptr);
    FRDP_GLZmPoSynch1->setVisible(any);
    ActionShowZmPoSynch->setVisible(any);
    ActionShowZmPoSynch->setChecked(any);
}

// Turns the fields' visibility and order into grid columns. Call it after a layout has been
// applied to the data set, since changing the fields alone does not rebuild the column list.
void TEOppoZmpo::showFieldColumns()
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    QStringList names;
    if (po)
        for (TField *f : po->Fields())
            if (f->Visible())
                names << f->FieldName();
    GL->Model()->SetColumnFieldNames(names);
    // No titles are given here, because the captions belong to the fields, where the layout can
    // change them.
    GL->Model()->SetColumnTitles({});
    applyColumnRestrictions();
}

void TEOppoZmpo::loadLayout()
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    if (!po)
        return;
    // The names under which the layout is stored contain the class name and the document's kind.
    // Each kind therefore has its own layout, for example one ending in "_rodzaj_67", and a
    // renamed class would no longer find those already stored.
    const QString form = QString::fromLatin1(metaObject()->className());
    const int kind = m_ctrl->GetRodzajNg();
    m_layout = std::make_unique<TPersistLayout>();
    m_layout->SetName(u"GLLayout_"_s + form + QString::number(kind));
    m_layout->SetStored_IdStored(u"%1_rodzaj_%2"_s.arg(form).arg(kind));
    m_layout->SetDataSet(po);
    // What the editor shows is the layout's starting point.
    m_layout->CollectFromDataSet();
    // Without a profile store the layout object still exists and holds the default columns, so
    // AfterShowData does not build it again.
    IProfile *store = Profiles();
    if (!store)
        return;
    Guarded([&] {
        // The stored layout is loaded into the object and then applied to the fields; the grid
        // learns of it through showFieldColumns below, which reads those fields.
        store->LoadLastUsed(m_layout.get());
        m_layout->ApplyToDataSet();
    });
    showFieldColumns();
}

// Stores the columns as they are now. It runs after the layout dialogs and on closing, and skips a
// data set that is no longer open.
void TEOppoZmpo::saveLayout()
{
    IProfile *store = Profiles();
    TDataSet *po = m_ctrl->GetPoDataSet();
    if (!store || !m_layout || !po || !po->Active())
        return;
    try {
        m_layout->CollectFromDataSet();
        store->SaveProfile(m_layout.get());
    } catch (const std::exception &e) {
        // A layout not kept never stops the editor.
        ScreenError(u"Błąd zapisu profilu: "_s + QString::fromUtf8(e.what()));
    }
}

void TEOppoZmpo::runGuarded(const std::function<void()> &Work)
{
    // The totals are recounted inside the same guard, after the work, so work that throws skips
    // the recount. The function is held by reference, which is enough because it runs before this
    // method returns.
    Guarded([this, &Work] {
        Work();
        UpdateSumy();
    });
}

bool TEOppoZmpo::askNumber(const QString &Caption, double &Value)
{
    return Screen().ValueDialogs().ExecuteEditFloat(Value, Caption);
}

// Asks for a discount through the classic dialog where there is one, otherwise through the plain
// number input. From the classic dialog, Value changes only when the user confirms and the entry
// is not empty.
bool TEOppoZmpo::askRabat(const QString &Caption, double &Value)
{
    IClassicPositionDialogs *dialogs = ClassicPositionDialogs();
    if (!dialogs)
        return askNumber(Caption, Value);
    // The value input in its number kind.
    Variant v(Value);
    if (dialogs->EditVariant(Caption, u"Wartość rabatu:"_s, 6, v) != 1 || !v.HasValue())
        return false;
    Value = v.ToDouble();
    return true;
}

// Lets the user pick a value of one category column and passes its key to the commands. It returns
// quietly when the column, the connection or the dialogs are missing.
void TEOppoZmpo::setCategory(int Index)
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    IConnectSupport *work = ConnectSupport();
    IDbGuiSupport *gui = DbGuiSupport();
    if (!po || !po->FindField(u"kat%1"_s.arg(Index)) || !work || !gui)
        return;
    TParams p;
    // Indexes 0 to 4 are the first type and 5 to 9 the second, with columns counted from 1 in the
    // table. Index 7 becomes type 1, column 3.
    p.CreateParam(ftInteger, u"t"_s).SetValue(Index < 5 ? 0 : 1);
    p.CreateParam(ftInteger, u"c"_s).SetValue(Index % 5 + 1);
    p.CreateParam(ftInteger, u"y"_s).SetValue(CatColFiscalYear());
    // A key can have a row for year 0 and one for the current year. Grouping by key makes one
    // entry of them, and inactive values are not offered.
    const std::unique_ptr<TClientDataSet> rows = work->OpenQueryOwned(
        u"SELECT klucz, MAX(valuex) AS `Wartość`, MAX(descr) AS Opis FROM katcols WHERE typ = :t AND colnr = :c "
        "AND nieaktywna = 0 AND rok IN (0, :y) GROUP BY klucz ORDER BY 2, klucz"_s,
        &p);
    if (!rows || rows->IsEmpty()) {
        ScreenMessage(NoCategoryValuesText);
        return;
    }
    // The key column is hidden from the user but stays in the data set, where it is read from the
    // chosen row.
    rows->FieldByName(u"klucz"_s)->SetVisible(false);
    if (!gui->ChoiceFromDataSet(QString(), rows.get(), 500, 400))
        return;
    m_commands->SetKategoria(Index, QString::number(rows->FieldByName(u"klucz"_s)->AsInteger()));
    // The cells take their texts from the name table while painting, so after it is read again a
    // repaint is enough to show the new value.
    readCategoryNames();
    GL->viewport()->update();
}

QString TEOppoZmpo::CategoryCaption(int Index)
{
    // Named as the firm named the columns, else by their number.
    IDBPlacesKatColsName *names = CatColNames();
    // The column passed here counts from 0, unlike colnr in the queries, which counts from 1.
    const QString caption = names ? names->GetCatColName(Index < 5 ? 0 : 1, Index % 5) : QString();
    if (!caption.isEmpty())
        return caption;
    // The numbers shown start from 1 in both groups: index 2 gives "Kategoria kontrahenta 3" and
    // index 7 "Kategoria towaru 3".
    return Index < 5 ? u"Kategoria kontrahenta %1"_s.arg(Index + 1) : u"Kategoria towaru %1"_s.arg(Index - 4);
}

void TEOppoZmpo::readCategoryNames()
{
    // The names are cleared before anything can fail, so without a connection the cells show the
    // bare keys and not outdated names.
    for (QHash<QString, QString> &names : m_categoryNames)
        names.clear();
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    TParams p;
    p.CreateParam(ftInteger, u"y"_s).SetValue(CatColFiscalYear());
    // The current year's name wins, and the one stored under year 0 fills in where there is none.
    // Inactive values are read on purpose with the rest, unlike in CategoryValues, so a position
    // that holds one still shows its name.
    const std::unique_ptr<TClientDataSet> rows = work->OpenQueryOwned(
        u"SELECT typ, colnr, klucz, IFNULL(MAX(IF(rok <> 0, valuex, NULL)), MAX(IF(rok = 0, valuex, NULL))) AS valuex "
        "FROM katcols WHERE typ IN (0, 1) AND colnr BETWEEN 1 AND 5 AND rok IN (0, :y) GROUP BY typ, colnr, klucz"_s,
        &p);
    if (!rows)
        return;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // Undoes the split into type and column: type 1, column 3 gives 5 + 3 - 1 = 7, which is
        // kat7. The limits in the query keep the result within 0 to 9, the size of the table, so
        // they must not be loosened alone.
        const int column = rows->FieldByName(u"typ"_s)->AsInteger() * 5 + rows->FieldByName(u"colnr"_s)->AsInteger() - 1;
        m_categoryNames[column].insert(QString::number(rows->FieldByName(u"klucz"_s)->AsInteger()),
                                       rows->FieldByName(u"valuex"_s)->AsString());
    }
}

// Lists what a cell editor may offer for one category column. An index outside 0 to 9, such as the
// -1 of a column without a field, gives an empty list, as does a missing connection.
QList<TEOppoZmpo::TCategoryValue> TEOppoZmpo::CategoryValues(int Index)
{
    QList<TCategoryValue> values;
    IConnectSupport *work = ConnectSupport();
    if (!work || Index < 0 || Index > 9)
        return values;
    TParams p;
    p.CreateParam(ftInteger, u"t"_s).SetValue(Index < 5 ? 0 : 1);
    p.CreateParam(ftInteger, u"c"_s).SetValue(Index % 5 + 1);
    p.CreateParam(ftInteger, u"y"_s).SetValue(CatColFiscalYear());
    // Name and description each prefer the current year's row and fall back to that of year 0,
    // separately, so a year's row without a description still gets the general one. Sorting is by
    // name, then by key.
    const std::unique_ptr<TClientDataSet> rows = work->OpenQueryOwned(
        u"SELECT klucz, IFNULL(MAX(IF(rok <> 0, valuex, NULL)), MAX(IF(rok = 0, valuex, NULL))) AS valuex, "
        "IFNULL(MAX(IF(rok <> 0, descr, NULL)), MAX(IF(rok = 0, descr, NULL))) AS descr FROM katcols "
        "WHERE typ = :t AND colnr = :c AND nieaktywna = 0 AND rok IN (0, :y) GROUP BY klucz ORDER BY 2, klucz"_s,
        &p);
    if (!rows)
        return values;
    for (rows->First(); !rows->Eof(); rows->Next())
        values.append({QString::number(rows->FieldByName(u"klucz"_s)->AsInteger()),
                       rows->FieldByName(u"valuex"_s)->AsString(), rows->FieldByName(u"descr"_s)->AsString()});
    return values;
}

void TEOppoZmpo::installCategoryEditors()
{
    // The previous columns are released first; otherwise a column that now shows another field
    // would keep the category editor.
    for (const int column : std::as_const(m_categoryColumns))
        GL->setItemDelegateForColumn(column, nullptr);
    m_categoryColumns.clear();
    // The pattern wants exactly one digit after "kat", in any letter case, so "KAT3" matches and
    // "kat10" does not.
    static const QRegularExpression category(u"^kat[0-9]$"_s, QRegularExpression::CaseInsensitiveOption);
    for (int column = 0; column < GL->Model()->columnCount(); ++column)
        if (const TField *f = GL->Model()->ColumnField(column); f && category.match(f->FieldName()).hasMatch()) {
            GL->setItemDelegateForColumn(column, m_categoryDelegate);
            m_categoryColumns.append(column);
        }
}

TEOppoZmpo::TDeliveriesWizardUse TEOppoZmpo::DeliveriesWizardUse(int Kind)
{
    // Orders and documents without deliveries take nothing; sales and
    // warehouse issues choose goods from the list; the rest (purchases,
    // corrections, returns) take concrete deliveries.
    static const QList<int> nothing{27, 28, 52, 73, 74, 87, 91, 108};
    static const QList<int> goodsList{0, 1, 2, 9, 10, 11, 14, 15, 16, 17, 19, 105};
    if (nothing.contains(Kind))
        return dwNothing;
    if (goodsList.contains(Kind))
        return dwGoodsList;
    // A kind in neither list, such as 5, ends here, so a newly introduced kind gets the wizard
    // until it is listed above.
    return dwWizard;
}

void TEOppoZmpo::updatePositionActions()
{
    IClassicPositionDialogs *dialogs = ClassicPositionDialogs();
    const bool locked = InvoicedFromWarehouse();
    // Depends on the current position as well as on the dialogs, so it can change from one opening
    // of the menu to the next.
    ActionWpiszIloscPierwotnaZeZlecenia->setVisible(dialogs && dialogs->CanTakeOrderQuantity(m_ctrl));
    for (QAction *a : {ActionSrchKodPartii, ActionWizardWyborDostaw})
        a->setVisible(dialogs && !locked);
    // For kinds that take nothing from deliveries the entry is greyed out, while on an invoiced
    // document it is hidden above.
    ActionWizardWyborDostaw->setEnabled(DeliveriesWizardUse(m_ctrl->GetRodzajNg()) != dwNothing);
}

// Tells whether the document is an invoice made from warehouse documents, whose goods and
// quantities are fixed. A missing or closed header, or a null value, counts as no. The methods
// that change goods or quantities ask this before they start.
bool TEOppoZmpo::InvoicedFromWarehouse() const
{
    TDataSet *h = m_ctrl->GetNgDataSet();
    TField *f = h && h->Active() ? h->FindField(u"fvrudowz"_s) : nullptr;
    return f && !f->IsNull() && f->AsInteger() != 0;
}

bool TEOppoZmpo::ReadOnlyDocument() const { return m_ctrl->SkipApply(); }

// Mode 0 flips the tag of the current position, 1 tags all positions and 2 clears them. An
// unfinished edit is posted first, so what the user typed is kept.
void TEOppoZmpo::toggleTag(int Mode)
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    TField *tag = po && po->Active() && !po->IsEmpty() ? po->FindField(u"Tag"_s) : nullptr;
    if (!tag)
        return;
    if (po->State() == dsEdit || po->State() == dsInsert)
        po->Post();
    // A row that already has the wanted value is not edited, which avoids needless posts on a long
    // list. A null tag counts as 0.
    const auto set = [po, tag](int v) {
        if ((tag->IsNull() ? 0 : tag->AsInteger()) == v)
            return;
        po->Edit();
        tag->SetAsInteger(v);
        po->Post();
    };
    if (Mode == 0) {
        set(TPositionCommands::IsTagged(po) ? 0 : 1);
        return;
    }
    const TBookmark here = po->GetBookmark();
    po->DisableControls();
    // The guard restores the user's row even if a post throws. It does so before the controls are
    // enabled, so the grid wakes up on the row where it was.
    auto restore = qScopeGuard([&] {
        if (po->BookmarkValid(here))
            po->GotoBookmark(here);
        po->EnableControls();
    });
    for (po->First(); !po->Eof(); po->Next())
        set(Mode == 1 ? 1 : 0);
}

// Puts the goods that a typed symbol names into the current position, then fills in their data and
// price. False means that nothing was chosen, and the symbol field's handler then discards the
// typed text.
bool TEOppoZmpo::LookupGoodsBySymbol(const QString &Symbol)
{
    if (InvoicedFromWarehouse() || ReadOnlyDocument() || Symbol.isEmpty())
        return false;
    // Text that begins with the barcode prefix is a scanned code and is searched for as such, not
    // as a symbol.
    if (Symbol.startsWith(GoodsBarcodePrefix))
        return FindInstanceByBarcode(Symbol);
    TDataSet *po = m_ctrl->GetPoDataSet();
    TShlPo *shell = m_ctrl->Positions();
    if (!po || !shell)
        return false;
    const QString goods = TPositionsCsvImport::GoodsOfSymbol(Symbol);
    if (goods.isEmpty()) {
        // No goods of that very symbol: the goods register's search for the
        // text, where the program has the register.
        TDBPlacesSlowniki *place = GoodsRegisterPlace();
        if (!place || !place->GetShell()) {
            ScreenWarning(GoodsNotFoundText.arg(Symbol));
            return false;
        }
        if (!place->GUI_LookupToDataSetEx(po, u"idntowr"_s, Symbol))
            return false;   // the user left the search
    } else {
        if (po->State() == dsBrowse)
            po->Edit();
        po->FieldByName(u"idntowr"_s)->SetAsString(goods);
    }
    // The goods' data must be filled in before pricing, which works on the position with its new
    // goods. The row is left unposted, as the call comes from a cell that is still being edited.
    shell->ServerLookupField(po->FieldByName(u"idntowr"_s));
    m_ctrl->PricePozycja(po);
    return true;
}

bool TEOppoZmpo::FindInstanceByBarcode(const QString &Text)
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    TShlPo *shell = m_ctrl->Positions();
    if (!po || !po->Active() || !shell || InvoicedFromWarehouse() || ReadOnlyDocument())
        return false;
    // The first character is the prefix and is dropped; at most 255 characters of the rest are
    // used.
    const QString code = Text.mid(1).left(255);
    const bool byInstance = CBFindInstancje->isChecked();
    QString goods;
    // Instances are searched first in either setting. Only with the check box off does a miss go
    // on to the plain barcode search, so when it is ticked a goods barcode alone finds nothing.
    if (const std::optional<TGoodsInstanceHit> hit = GoodsFindInstanceByBarcode(code, byInstance, GoodsChooseInstance))
        goods = hit->GoodsGUID;
    else if (!byInstance && !code.isEmpty())
        GoodsFindByBarcode(code, goods);
    if (goods.isEmpty()) {
        ScreenWarning(byInstance ? InstanceNotFoundText : BarcodeNotFoundText);
        return false;
    }
    if (po->State() == dsBrowse)
        po->Edit();
    po->FieldByName(u"idntowr"_s)->SetAsString(goods);
    shell->ServerLookupField(po->FieldByName(u"idntowr"_s));
    m_ctrl->PricePozycja(po);
    return true;
}

void TEOppoZmpo::ChooseGoods()
{
    if (InvoicedFromWarehouse())
        return;
    TDBPlacesSlowniki *place = GoodsRegisterPlace();
    if (!place) {
        ScreenMessage(NoGoodsRegisterText);
        return;
    }
    TDataSet *po = m_ctrl->GetPoDataSet();
    TShlPo *shell = m_ctrl->Positions();
    if (!po || !po->Active() || !shell)
        return;
    // The choice is written into the current row, so an empty document gets a row first. If the
    // user then leaves the list, that row remains and CloseQueryData drops it when it is still
    // without goods.
    if (po->IsEmpty())
        po->Append();
    if (!place->GUI_ChoiceForField(po->FieldByName(u"idntowr"_s), u"Wybierz towar"_s))
        return;
    shell->ServerLookupField(po->FieldByName(u"idntowr"_s));
    m_ctrl->PricePozycja(po);
    // Unlike a symbol typed in a cell, a choice from the list is complete, so the row is posted at
    // once.
    po->Post();
}

void TEOppoZmpo::SetPackages(const QString &Text)
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    if (!po || !po->Active() || po->IsEmpty() || InvoicedFromWarehouse())
        return;
    bool ok = false;
    int n = Text.trimmed().toInt(&ok);
    // Text that is not a whole number counts as 1 package: "3" gives 3, while "abc" and "2.5" give
    // 1.
    if (!ok)
        n = 1;
    if (po->State() == dsBrowse)
        po->Edit();
    if (TField *f = po->FindField(u"IleOpakowan"_s))
        f->SetAsInteger(n);
    // The count is passed on after it has been stored, so the values that depend on it can be
    // worked out. The row stays in edit.
    TSubOper_Pozycje::IleOpakowanChanged(n, po);
}

// Sets the quantity in the auxiliary unit and derives the main quantity from it, by the factor
// kept in the position or else by the goods' own unit. If neither is usable, a message appears and
// the position is left as it was.
void TEOppoZmpo::SetAuxQuantity(const QString &Text)
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    if (!po || !po->Active() || po->IsEmpty() || InvoicedFromWarehouse() || !po->FindField(u"IloscJednPom"_s))
        return;
    QString t = Text.trimmed();
    // Spaces, including the non-breaking one used for grouping, are removed and the comma becomes
    // a point. "1 234,56789" is read as 1234.56789 and rounded below to 1234.5679; unreadable text
    // gives 0.
    t.remove(u' ').remove(QChar(0xA0)).replace(u',', u'.');
    bool ok = false;
    double quantity = t.toDouble(&ok);
    quantity = ok ? std::round(quantity * 10000.0) / 10000.0 : 0.0;
    TField *factor = po->FindField(u"przelicznik_jedn_pom"_s);
    std::optional<TGoodsAuxUnit> unit;
    if (!factor || factor->AsFloat() <= 0) {
        // No factor kept with the position: the goods' auxiliary unit.
        TField *goods = po->FindField(u"IdnTowr"_s);
        // The unit is read and checked before the row goes into edit, so leaving here changes
        // nothing.
        unit = goods ? GoodsReadAuxUnit(goods->AsString()) : std::nullopt;
        if (!unit || !unit->Valid()) {
            ScreenMessage(AuxUnitInvalidMessage);
            return;
        }
    }
    if (po->State() == dsBrowse)
        po->Edit();
    po->FieldByName(u"IloscJednPom"_s)->SetAsFloat(quantity);
    // unit is set only when the position had no usable factor, so the main quantity is computed
    // here. Otherwise IloscJednPomChanged works from the position's factor.
    if (unit)
        po->FieldByName(u"Ilosc"_s)->SetAsFloat(AuxUnitStoredQuantity(quantity == 0 ? 1 : quantity, *unit));
    else
        TSubOper_Pozycje::IloscJednPomChanged(quantity, po);
}

void TEOppoZmpo::UpdateSumy()
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    // Walking the rows below can raise the very signals that call this method, so a call made
    // during the count returns at once.
    if (m_summing)
        return;
    if (!po || !po->Active()) {
        LSumy->clear();
        return;
    }
    m_summing = true;
    // Clears the flag on each way out, including an exception; a flag left set would stop the
    // totals for good.
    auto done = qScopeGuard([this] { m_summing = false; });
    // The positions as they stand (the one being edited with its values).
    double net = 0, vat = 0, gross = 0;
    const TBookmark here = po->GetBookmark();
    // Rows are walked only in the browse state, because moving off a row under edit would post it.
    // During an edit the label keeps its last totals.
    const bool browsing = po->State() == dsBrowse;
    if (browsing) {
        po->DisableControls();
        for (po->First(); !po->Eof(); po->Next()) {
            net += numberOf(po, u"wartnet"_s);
            vat += numberOf(po, u"wartvat"_s);
            gross += numberOf(po, u"wartbrt"_s);
        }
        if (po->BookmarkValid(here))
            po->GotoBookmark(here);
        po->EnableControls();
    } else {
        return;   // counted again once the position is posted
    }
    LSumy->setText(u"Pozycji: %1   Netto: %2   VAT: %3   Brutto: %4"_s.arg(po->RecordCount())
                       .arg(money(net), money(vat), money(gross)));
}

// Loads the stock and prices of the current position's goods. Row changes call it often, so it
// remembers the goods last shown.
void TEOppoZmpo::RefreshPanels()
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    TField *goods = po && po->Active() && !po->IsEmpty() ? po->FindField(u"IdnTowr"_s) : nullptr;
    const QString key = goods ? goods->AsString() : QString();
    // Moving between positions with the same goods costs no query. The test for m_stock lets the
    // first call through and any call after an empty result.
    if (key == m_panelGoods && m_stock)
        return;
    m_panelGoods = key;
    // Both sources are detached before their data sets are destroyed, so the grids do not hold
    // deleted ones.
    m_stockSource->SetDataSet(nullptr);
    m_priceSource->SetDataSet(nullptr);
    m_stock.reset();
    m_prices.reset();
    if (key.isEmpty())
        return;
    // The list limits the stock to the warehouses the user may see; an empty list stands for no
    // limit.
    m_stock = TPositionPanels::OpenStock(key, userWarehouses());
    const bool purchase = TPositionPanels::PurchasePricesVisible();
    // The prices in PLN, net and gross by the position's VAT rate.
    const double rate = VatRateOfIdVat(int(numberOf(po, u"idnvat"_s))).ToDouble();
    m_prices = TPositionPanels::OpenPrices(key, LoggedPersonGUID(), purchase, rate, OPNGInfo().CenyBruttoWCenniku);
    m_stockSource->SetDataSet(m_stock.get());
    m_priceSource->SetDataSet(m_prices.get());
}

// Reads the file, imports its rows through the commands and reports to a progress window if one is
// available. A file that cannot be read gives a warning, one without rows does nothing.
void TEOppoZmpo::CSVImport(const QString &FileName)
{
    bool ok = false;
    const QString text = TPositionsCsvImport::ReadTextFile(FileName, ok);
    if (!ok) {
        ScreenWarning(TPositionsCsvImport::UnreadableText.arg(FileName));
        return;
    }
    const auto rows = TPositionsCsvImport::ParseCsv(text);
    if (rows.empty())
        return;
    // The progress window may be missing, so the import runs without depending on it and each use
    // is tested.
    std::unique_ptr<IProgressWizard> progress = NewProgressWizard();
    if (progress) {
        progress->Start(true, false, TPositionsCsvImport::ProgressTitle, QString());
        progress->SetProgressMax(int(rows.size()));
    }
    // Closes the progress window if the import throws. The normal end dismisses this guard and
    // calls Finish instead.
    auto close = qScopeGuard([&] {
        if (progress)
            progress->Close();
    });
    const TPositionsImportResult result =
        TPositionsCsvImport::Import(*m_commands, rows, [&](int row, int count) {
            if (!progress)
                return;
            progress->SetProgressPosition(row);
            // Whole percent, rounded down: row 3 of 8 gives 37. A count of 0 gives 0 and avoids
            // the division.
            progress->SetProgressText(
                u"Postęp %1 z %2 %3%"_s.arg(row).arg(count).arg(count ? row * 100 / count : 0));
        });
    if (!progress)
        return;
    for (const QString &line : result.Log)
        progress->AddStep(line);
    for (const QString &line : result.Errors)
        progress->AddError(line);
    close.dismiss();
    progress->Finish();
}

void TEOppoZmpo::TerminalImport()
{
    if (InvoicedFromWarehouse())
        return;
    const TTerminalSettings settings = TTerminalSettings::Read();
    TPositionsImportResult result;
    QString message;
    // The leading colons select the global function, which the method of the same name would
    // otherwise hide. A failure with an empty message ends silently.
    if (!::TerminalImport()->Import(*m_commands, settings.Separator, settings.FilePath, result, message)) {
        if (!message.isEmpty())
            ScreenWarning(message);
        return;
    }
    // Errors of single rows do not make the import fail; they are gathered into one warning.
    if (!result.Errors.isEmpty())
        ScreenWarning(result.Errors.join(u'\r'));
}

// Builds the column restrictions anew from nothing, so it can be called after each change of the
// columns. MoveToNextCell asks the same object which cells can take the focus.
void TEOppoZmpo::applyColumnRestrictions()
{
    TGridColumnAccess &access = GL->ColumnAccess();
    access.Clear();
    for (const QString &name : {u"lp"_s, u"towrnazwa"_s, u"CenaNetWalzRab"_s, u"idnvat"_s,
                                u"wartvat"_s, u"wydano"_s, u"Tag"_s, u"iloscbylo"_s, u"lokalizacja"_s})
        access.Set(name, false, true);
    if (!m_ctrl->GetNgDataSet() || !InvoicedFromWarehouse())
        return;
    // On an invoice of warehouse documents the quantity, symbol and warehouse columns join the
    // fixed ones above.
    for (const QString &name : invoicedReadOnly())
        access.Set(name, false, true);
}

void TEOppoZmpo::refreshKontrahInfo()
{
    TDataSet *h = m_ctrl->GetNgDataSet();
    TField *k = h && h->Active() ? h->FindField(u"kontrGUID"_s) : nullptr;
    // The label is emptied so that it does not go on showing an earlier counterparty; the same
    // happens when the key finds no row.
    if (!k || k->AsString().isEmpty()) {
        LKontrahent->clear();
        return;
    }
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    TParams params;
    params.CreateParam(ftString, u"guid"_s).SetValue(k->AsString());
    const auto rows = work->OpenQueryOwned(
        u"SELECT K.symbol, SUBSTRING(K.nazwa, 1, 70) AS Nazwa, K.nip, "
        "SUBSTRING(CONCAT(K.ulica, ' ', K.zipcode, ' ', K.NazwaMiasta), 1, 70) AS Adres FROM kontrah K "
        "WHERE K.GUID = :guid"_s,
        &params);
    if (!rows || rows->IsEmpty()) {
        LKontrahent->clear();
        return;
    }
    // Gives the name with the symbol in brackets, and the address on a second line.
    LKontrahent->setText(u"%1 (%2)\n%3"_s.arg(rows->FieldByName(u"Nazwa"_s)->AsString(),
                                              rows->FieldByName(u"symbol"_s)->AsString(),
                                              rows->FieldByName(u"Adres"_s)->AsString().trimmed()));
}

// Prepares the window once its data is there. The layout comes before the restrictions, the new
// row and the fitting of widths, since it decides which columns exist.
void TEOppoZmpo::AfterShowData()
{
    TEData::AfterShowData();
    // Loaded only the first time, so showing the data again does not undo changes the user has
    // made to the columns since.
    if (!m_layout)
        loadLayout();
    RefreshLinkedOrders();
    applyColumnRestrictions();
    refreshKontrahInfo();
    // From here on invoiced also covers a read-only document, as both rule out new positions and
    // changes of goods.
    const bool invoiced = InvoicedFromWarehouse() || ReadOnlyDocument();
    if (ReadOnlyDocument()) {
        GL->SetOption(dgEditing, false);
        // These are greyed out so that the state is visible. Changing actions not listed, such as
        // ActionZmianaSymbolu, are still refused by the handler in makeActions when triggered.
        for (QAction *a : {ActionZaznacz, ActionZaznaczWszystkie, ActionOdznaczWszystkie, ActionSetVatForTag,
                           ActionSetRabatForTag, ActionZwiekszRabatO, ActionZwiekszRabatRazy,
                           ActionZmianaRabatOdCenyZRabat, ActionSetKlaseCenowaForTag, ActionStawkaCelna,
                           ActionRodzajPrzeliczeniaTagged, ActionRodzajPrzeliczeniaAll, ActionDeleteAllZeroIlosci, ActionDeleteTagged,
                           ActionDeleteUnTagged, ActionPrzesorujLP, ActionRozbijNaPozycje, ActionWydzielPozycje,
                           ActionImportCsv, ActionImportTerminal, ActionChoiceTowar, ActionCalcRabatWstecz,
                           ActionAddUwagi, ActionNrSeryjny,
                           ActionEdittowrnazwa2, ActionOdepnijPozODZamZlec})
            a->setEnabled(false);
        CBRodzaj_Przeliczenia->SetReadOnly(true);
    }
    for (QAction *a : {ActionChoiceTowar, ActionDeleteAllZeroIlosci, ActionDeleteTagged, ActionDeleteUnTagged,
                       ActionRozbijNaPozycje, ActionWydzielPozycje, ActionImportCsv, ActionImportTerminal})
        a->setVisible(!invoiced);
    TDataSet *po = m_ctrl->GetPoDataSet();
    ActionOdepnijPozODZamZlec->setVisible(po && po->FindField(u"guidzm"_s));
    GL->setFocus();
    // An empty document starts with a row ready for typing. If it is never given goods,
    // CloseQueryData drops it.
    if (po && po->Active() && po->IsEmpty() && !invoiced)
        po->Append();
    // Comes after the layout, the names and the new row are in place, because the widths are
    // measured only here.
    GL->resizeColumnsToContents();
    UpdateSumy();
}

// Handles three kinds of watched objects: the viewport, to notice a cell editor being opened; the
// editors, for Enter; and the grid, for moving, prompts and locked columns. Returning true keeps
// the key from going any further.
bool TEOppoZmpo::eventFilter(QObject *watched, QEvent *event)
{
    // A cell editor opened over the grid is watched for Enter as well.
    if (watched == GL->viewport() && event->type() == QEvent::ChildAdded)
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child())) {
            // Once the grid's own handling of the editor is installed, ahead
            // of it (the last filter installed sees the keys first).
            QTimer::singleShot(0, child, [this, child] { child->installEventFilter(this); });
        }
    // A cell editor is recognised by its parent, the grid's viewport.
    if (event->type() == QEvent::KeyPress && watched != GL && watched != GL->viewport() &&
        watched->parent() == GL->viewport()) {
        // Enter in a cell editor takes the value and moves on as Tab does
        // (Ctrl+Enter stays Enter).
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the number pad carries a keypad modifier, which is masked out so that both
        // Enter keys act alike.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) {
            const bool back = key->modifiers().testFlag(Qt::ShiftModifier);
            // The Tab is sent to the editor itself, so the delegate's usual handling commits the
            // value and opens the next cell. It passes through this filter too, but is no Enter
            // and so goes on; Shift+Enter turns into Backtab and moves back.
            QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                          back ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::sendEvent(watched, &tab);
            return true;
        }
    }
    if (watched == GL && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Shift is left out of the comparison because it only sets the direction, which is read
        // from the full modifiers below.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        // Tab and Shift+Tab go from cell to cell of the positions, and Enter
        // moves on as Tab does (Ctrl+Enter stays Enter).
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && mods == Qt::NoModifier) {
            Guarded([&] { MoveToNextCell(key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier)); });
            // The key counts as handled even when there is no cell to move to, so Tab does not
            // leave the grid.
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            Guarded([&] { MoveToNextCell(key->modifiers().testFlag(Qt::ShiftModifier)); });
            return true;
        }
        const QString field = GL->GetSelectedFieldName();
        TDataSet *po = m_ctrl->GetPoDataSet();
        const QString text = key->text();
        // Keys such as Escape and Backspace also carry a text, a control character; the comparison
        // with the space keeps them out.
        const bool typed = !text.isEmpty() && text.at(0) > u' ' && key->modifiers() == Qt::NoModifier;
        if (typed && po && !po->IsEmpty() && !InvoicedFromWarehouse()) {
            // A position of an invoiced warehouse document keeps its goods,
            // quantities and prices.
            TField *wz = po->FindField(u"IdnWZ"_s);
            static const QStringList locked{u"ilosc"_s,   u"iloscdo"_s,     u"towrsymb"_s,
                                            u"rabat"_s,   u"ileopakowan"_s, u"cenanet"_s};
            // The field name is compared in lower case because the same fields are written in
            // different cases.
            if (wz && !wz->AsString().isEmpty() && locked.contains(field.toLower())) {
                ScreenWarning(InvoicedWzText);
                return true;
            }
            if (field.compare(u"IleOpakowan"_s, Qt::CaseInsensitive) == 0) {
                QString packages = text;
                // The typed character becomes the first text of the prompt, so no keystroke is
                // lost. The key is then consumed, or the cell's own editor would open as well.
                if (GL->EditCellValue(PackagesPrompt, packages))
                    Guarded([this, &packages] { SetPackages(packages); });
                return true;
            }
            if (field.compare(u"IloscJednPom"_s, Qt::CaseInsensitive) == 0) {
                QString quantity = text;
                // The same prompt for the auxiliary quantity; SetAuxQuantity takes the raw text
                // and does the reading and rounding.
                if (GL->EditCellValue(AuxQuantityPrompt, quantity))
                    Guarded([this, &quantity] { SetAuxQuantity(quantity); });
                return true;
            }
            // The price after discount is typed through the discount's
            // back-calculation: the key opens it and goes no further.
            if (field.compare(u"CenaNetWalzRab"_s, Qt::CaseInsensitive) == 0 ||
                field.compare(u"CCenaNetzRab"_s, Qt::CaseInsensitive) == 0) {
                // Going through the action brings its read-only check and the recount of the
                // totals.
                ActionCalcRabatWstecz->trigger();
                return true;
            }
        }
        // Ctrl+Delete is swallowed, so it does not reach the grid's own key handling.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier)
            return true;
    }
    return TEData::eventFilter(watched, event);
}

// Moves the focus to the next or previous cell that can hold it, crossing to the neighbouring row
// at the edges. Going forward past the last cell may begin a new position. False means that the
// focus stayed where it was.
bool TEOppoZmpo::MoveToNextCell(bool Back)
{
    TDataSetTableModel *model = GL->Model();
    const QModelIndex here = GL->currentIndex();
    const int columns = model->ColumnCount();
    if (!here.isValid() || columns == 0)
        return false;
    const QHeaderView *header = GL->horizontalHeader();
    const TGridColumnAccess &access = GL->ColumnAccess();
    // A column can be landed on when it has a field, is not hidden and its restrictions allow the
    // focus.
    const auto canHold = [&](int column) {
        TField *f = model->ColumnField(column);
        return f && !GL->isColumnHidden(column) && access.CanFocus(f->FieldName());
    };
    int row = here.row();
    // The walk follows the columns as they appear on screen; a dragged column has a visual place
    // different from its model index.
    int visual = header->visualIndex(here.column());
    // At most one pass over the row and the next one.
    for (int step = 0; step < 2 * columns; ++step) {
        // With 5 columns, a step forward from place 4 reaches 5 and continues at place 0 of the
        // next row; a step back from 0 continues at place 4 of the row above.
        visual += Back ? -1 : 1;
        if (visual < 0) {
            if (row == 0)
                return false;
            --row;
            visual = columns - 1;
        } else if (visual >= columns) {
            // There is no next row to go to, so the outcome depends on whether a new position may
            // be started.
            if (row + 1 >= model->rowCount())
                return appendAfterLastCell();
            ++row;
            visual = 0;
        }
        const int column = header->logicalIndex(visual);
        if (!canHold(column))
            continue;
        GL->setCurrentIndex(model->index(row, column));
        return true;
    }
    return false;
}

bool TEOppoZmpo::appendAfterLastCell()
{
    // Past the last cell of the last position a new one is begun, as the
    // grid's own Down does, unless the last is a new one still empty.
    TDataSet *po = m_ctrl->GetPoDataSet();
    if (!po || !po->Active() || InvoicedFromWarehouse() || ReadOnlyDocument() || !po->CanModify())
        return false;
    // A new row still without goods is not followed by another, so repeated Enter does not pile up
    // empty positions.
    if (po->State() == dsInsert) {
        TField *goods = po->FindField(u"IdnTowr"_s);
        if (goods && goods->AsString().isEmpty())
            return false;
    }
    // The current position is finished before the next is begun.
    if (po->State() == dsEdit || po->State() == dsInsert)
        po->Post();
    ExecuteNew();
    return true;
}

void TEOppoZmpo::UpdatePresentAction(QAction *Action, QObject *Sender, TGUIPresentType Type, bool Execute)
{
    // Only the updating of the action's state is handled here, not its execution. Returning early
    // keeps the base class from enabling the action again.
    if (!Execute && (Type == vprNew || Type == vptDelete) && (InvoicedFromWarehouse() || ReadOnlyDocument())) {
        Action->setEnabled(false);
        return;
    }
    TEData::UpdatePresentAction(Action, Sender, Type, Execute);
}

void TEOppoZmpo::ExecuteNew()
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    if (!po || !po->Active() || InvoicedFromWarehouse() || ReadOnlyDocument() || !po->CanModify())
        return;
    po->Append();
    // The focus goes to the symbol column, where typed text looks up the goods.
    GL->SelectColumnByFieldName(u"towrsymb"_s);
    GL->setFocus();
}

// Deletes the current position without a question. A locked document and an empty list are left
// alone.
void TEOppoZmpo::ExecuteDelete()
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    if (!po || !po->Active() || po->IsEmpty() || InvoicedFromWarehouse() || ReadOnlyDocument())
        return;
    // A position from which something has already been issued stays.
    if (TField *w = po->FindField(u"wydano"_s); w && !w->IsNull() && w->AsFloat() != 0)
        return;
    // A row not yet posted is only cancelled, as it is not among the positions yet.
    if (po->State() == dsInsert) {
        po->Cancel();
        return;
    }
    po->DisableControls();
    // The controls come back even if the deletion throws; otherwise the grid would stay frozen.
    auto restore = qScopeGuard([po] { po->EnableControls(); });
    m_ctrl->DeletePozycjaSilently();
    UpdateSumy();
}

bool TEOppoZmpo::ApplyUpdates()
{
    // The document's editor writes the positions with the document.
    TDataSet *po = m_ctrl->GetPoDataSet();
    // Posting is all that is needed here, and a post that fails throws instead of giving false.
    if (po && (po->State() == dsEdit || po->State() == dsInsert))
        po->Post();
    return true;
}

void TEOppoZmpo::CancelUpdates()
{
    // Only the position being edited: the document's editor keeps or drops
    // the document's changes.
    TDataSet *po = m_ctrl->GetPoDataSet();
    if (po && (po->State() == dsEdit || po->State() == dsInsert))
        po->Cancel();
}

// Offers to remove positions left at zero when the window closes. Stock-taking documents are
// passed over, as are those that may not be changed.
void TEOppoZmpo::AskDeleteZeroPozycje()
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    if (!po || !po->Active() || m_stockTaking || InvoicedFromWarehouse() || ReadOnlyDocument())
        return;
    const int rodzaj = m_ctrl->GetRodzajNg();
    if (rodzaj >= 64 && rodzaj <= 66)
        return;   // a delivery-difference protocol keeps what was delivered
    // Counted first, so a document without such positions closes without a question.
    const int n = TINgPoCOM::CountUnrealisedZeroPozycje(po);
    if (n > 0 && ScreenQuestion(ZeroQuestion.arg(n), true))
        m_ctrl->DeleteZeroPozycje();
}

// The empty row goes before the base class decides, so it cannot stand in the way of closing. The
// question about zero positions and the saving of the layout wait until closing is allowed, so a
// refused close leaves both undone.
void TEOppoZmpo::CloseQueryData(bool &CloseAllowed)
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    // An empty new position the user never filled is dropped, not refused.
    if (po && po->State() == dsInsert) {
        TField *goods = po->FindField(u"IdnTowr"_s);
        if (goods && goods->AsString().isEmpty())
            po->Cancel();
    }
    TEData::CloseQueryData(CloseAllowed);
    if (CloseAllowed) {
        AskDeleteZeroPozycje();
        saveLayout();
    }
}

// Opens the editor for the controller's positions and returns without doing anything when there
// are none.
void ExecuteOppoZmpo(TINgPoCOM *Controller, const TCalcSettings &Settings)
{
    if (!Controller || !Controller->Positions())
        return;
    // The editor is destroyed when this function ends, so its destructor hands the fields back to
    // the document's window before the caller goes on.
    auto editor = std::make_unique<TEOppoZmpo>(Controller, Settings);
    editor->Execute(Variant(), 18, Controller->Positions());
}
