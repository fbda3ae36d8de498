/*
 * Runs a three-page wizard that picks goods, a needed quantity and the deliveries to cover it,
 * then hands the choice to m_fill for the document's positions. InitWizard reads the header and
 * the current position, opens the goods query and decides which pages are needed; once the goods
 * are known, LoadDeliveries fetches their deliveries. Ticks live in the Checked field of the
 * delivery rows while m_selected carries the running sum, so a tick must change only through
 * SetChecked. FinishWizard narrows the deliveries to the ticked ones before the fill.
 */
#include "trade/editors/windows/E_AsortymentZDostaw.h"

#include "trade/documents/OperKinds.h"

#include "goods/zestawienia/C_ZObrotyTowaru.h"
#include "goods/zestawienia/D_Zestawienia.h"

#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "settings/RegKelt.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A null or closed dataset and a missing field all read as an empty string, so text(...).toInt()
// gives 0 for them.
QString text(TDataSet *ds, const QString &field)
{
    TField *f = ds && ds->Active() ? ds->FindField(field) : nullptr;
    return f ? f->AsString() : QString();
}

bool setting(const QString &key)
{
    try {
        return RegKelt() && RegKelt()->ReadBool(key, false);
    } catch (const Exception &) {
        return false;   // settings that cannot be read count as off
    }
}

QString amount(Currency value)
{
    return FormatFloat(u"###,##0.00##"_s, value.ToDouble());
}

const QColor CheckedColour(0xE2, 0xE2, 0xE2);   // 14869218

}   // namespace

TEAsortymentZDostaw::TEAsortymentZDostaw(TDataSet *Header, TDataSet *Positions, const QString &Text, QWidget *owner)
    : TEWizardPersist(owner), GridTowary(nullptr), GridDostawy(nullptr),
      CBWszystkieTowary(new QCheckBox(u"Pokaż wszystkie towary w &magazynie"_s)),
      CBWszystkieZlecenia(new QCheckBox(u"&Pokaż wszystkie zlecenia tego towaru"_s)),
      CBBezTymczasowych(new QCheckBox(u"Bez tymczasowych"_s)), EIlosc(new QDoubleSpinBox), LWybrano(new QLabel),
      LPotrzeba(new QLabel), LBrakuje(new QLabel), m_header(Header), m_positions(Positions), m_text(Text),
      m_towarySource(std::make_unique<TDataSource>()), m_dostawySource(std::make_unique<TDataSource>())
{
    setObjectName(u"EAsortymentZDostaw"_s);
    SetCaption(u"Kreator ..."_s);
    CBWszystkieTowary->setObjectName(u"CBWszystkieTowary"_s);
    CBWszystkieZlecenia->setObjectName(u"CBWszystkieZlecenia"_s);
    CBBezTymczasowych->setObjectName(u"CBBezTymczasowych"_s);

    auto *towar = new QWidget;
    auto *tl = new QVBoxLayout(towar);
    GridTowary = new TGridList(towar);
    GridTowary->setObjectName(u"GL_EAsortymentZDostawTowr1"_s);
    GridTowary->SetOption(dgRowSelect, true);
    GridTowary->SetDataSource(m_towarySource.get());
    tl->addWidget(GridTowary, 1);
    tl->addWidget(CBWszystkieTowary);
    AddPage(towar, u"Wybór asortymentu"_s);

    auto *ilosc = new QWidget;
    auto *il = new QGridLayout(ilosc);
    EIlosc->setObjectName(u"EIlosc"_s);
    EIlosc->setDecimals(4);
    EIlosc->setRange(0, 1e12);
    EIlosc->setValue(1);
    auto *label = new QLabel(u"Ilość potrzebna:"_s);
    label->setBuddy(EIlosc);
    il->addWidget(label, 0, 0);
    il->addWidget(EIlosc, 0, 1);
    il->setRowStretch(1, 1);
    il->setColumnStretch(2, 1);
    AddPage(ilosc, u"Zapotrzebowanie na ilość..."_s);

    auto *dostawy = new QWidget;
    auto *dl = new QVBoxLayout(dostawy);
    GridDostawy = new TGridList(dostawy);
    GridDostawy->setObjectName(u"GL_EAsortymentZDostaw1"_s);
    GridDostawy->SetOption(dgRowSelect, true);
    GridDostawy->SetDataSource(m_dostawySource.get());
    dl->addWidget(GridDostawy, 1);
    auto *sums = new QGridLayout;
    LWybrano->setObjectName(u"LWybrano"_s);
    LPotrzeba->setObjectName(u"LPotrzeba"_s);
    LBrakuje->setObjectName(u"LBrakuje"_s);
    sums->addWidget(new QLabel(u"Wybrano:"_s), 0, 0);
    sums->addWidget(LWybrano, 0, 1, Qt::AlignRight);
    sums->addWidget(new QLabel(u"Ilość potrzebna:"_s), 1, 0);
    sums->addWidget(LPotrzeba, 1, 1, Qt::AlignRight);
    sums->addWidget(new QLabel(u"Brakuje jeszcze:"_s), 2, 0);
    sums->addWidget(LBrakuje, 2, 1, Qt::AlignRight);
    sums->addWidget(CBWszystkieZlecenia, 3, 0, 1, 3);
    sums->addWidget(CBBezTymczasowych, 4, 0, 1, 3);
    sums->setColumnStretch(2, 1);
    dl->addLayout(sums);
    AddPage(dostawy, u"Dostawy"_s);
    SetupPageButtons(true);

    const auto action = [this](const QString &Caption, const char *Name, const QKeySequence &Key, auto Handler) {
        auto *a = new QAction(Caption, this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setShortcut(Key);
        GridDostawy->addAction(a);
        connect(a, &QAction::triggered, this, Handler);
        return a;
    };
    GridDostawy->setContextMenuPolicy(Qt::ActionsContextMenu);
    ActionZaznacz = action(u"Zaznacz"_s, "ActionZaznacz", QKeySequence(Qt::CTRL | Qt::Key_T), [this] {
        SetChecked(true);
        Deliveries() ? Deliveries()->Next() : void();
    });
    ActionOdznacz = action(u"Odznacz"_s, "ActionOdznacz", QKeySequence(Qt::CTRL | Qt::Key_U), [this] {
        SetChecked(false);
        Deliveries() ? Deliveries()->Next() : void();
    });
    ActionZaznaczWszystkie = action(u"Zaznacz wszystkie"_s, "ActionZaznaczWszystkie",
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), [this] { SetAllChecked(true); });
    ActionOdznaczWszystkie = action(u"Odznacz wszystkie"_s, "ActionOdznaczWszystkie",
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U), [this] { SetAllChecked(false); });
    ActionPrzelacz = action(u"Przełącz"_s, "ActionPrzelacz", QKeySequence(), [this] { Toggle(); });
    ActionPokazWszystkieZlecenia = action(u"Pokaż wszystkie zlecenia"_s, "ActionPokazWszystkieZlecenia",
                                          QKeySequence(Qt::Key_F7),
                                          [this] { CBWszystkieZlecenia->setChecked(!CBWszystkieZlecenia->isChecked()); });
    GridDostawy->OnKeyPress = [this](TGridList *, QKeyEvent *e, bool &handled) {
        if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
            Toggle();
            handled = true;
        }
    };
    connect(GridDostawy, &QAbstractItemView::doubleClicked, this, [this] { Toggle(); });
    // The colour comes from the dataset's current record, so it fits the cell only while the grid
    // keeps the dataset on the row being painted.
    GridDostawy->OnGetCellParams = [this](TGridList *, TField *, QColor &background, QFont &) {
        if (text(Deliveries(), u"Checked"_s) == u"1"_s)
            background = CheckedColour;
    };
    connect(CBWszystkieZlecenia, &QCheckBox::toggled, this, [this] { ApplyDeliveriesFilter(); });
    connect(CBBezTymczasowych, &QCheckBox::toggled, this, [this] { ApplyDeliveriesFilter(); });
    connect(CBWszystkieTowary, &QCheckBox::toggled, this, [this](bool all) {
        if (Towary)
            Towary->SetFiltered(!all);
    });
    connect(EIlosc, &QDoubleSpinBox::valueChanged, this, [this] { UpdateLabels(); });
    resize(820, 520);
}

// The grids are child widgets, deleted by the base class after this class's members, so they must
// let go of the data sources first. The sources in turn let go of their datasets, so the order in
// which the members are destroyed does not matter.
TEAsortymentZDostaw::~TEAsortymentZDostaw()
{
    GridTowary->SetDataSource(nullptr);
    GridDostawy->SetDataSource(nullptr);
    m_towarySource->SetDataSet(nullptr);
    m_dostawySource->SetDataSet(nullptr);
}

// Null until InitWizard has made m_statements, and whenever its dataset is closed, so callers test
// the result.
TDataSet *TEAsortymentZDostaw::Deliveries() const
{
    TDataSet *ds = m_statements ? m_statements->ShellZObroty->GetDataSet() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

// The kind and warehouse are settled first because the goods query and LoadDeliveries use them.
// Without a connection, a header or positions it returns false before anything is set.
bool TEAsortymentZDostaw::InitWizard()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !m_positions || !m_header)
        return false;
    m_fill.Rodzaj = text(m_header, u"rodzaj"_s).toInt();
    m_fill.Correction = IsKorektaRodzaj(m_fill.Rodzaj);
    m_fill.CopyExpiry = setting(ExpirySetting);
    const int zmag = text(m_header, u"zmagazynu"_s).toInt(), domag = text(m_header, u"domagazynu"_s).toInt();
    // Kind 9 takes zmagazynu; other kinds take domagazynu when it is set. With zmagazynu 3 and
    // domagazynu 5, kind 9 works on warehouse 3 and another kind on 5; with domagazynu 0 both use
    // 3.
    m_warehouse = m_fill.Rodzaj != 9 && domag > 0 ? domag : zmag;
    if (m_warehouse <= 0)
        m_warehouse = zmag;
    // The production order's number picks its deliveries out of the others.
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(text(m_header, u"zlecenieGUID"_s));
    work->GetString(u"SELECT nr_zlecenia as NrZlec FROM zlec WHERE GUID = :g"_s, u"NrZlec"_s, m_productionOrder, &p);

    TParams w;
    w.CreateParam(ftInteger, u"m"_s).SetValue(m_warehouse);
    // The inner join on TowrPo keeps only goods with a stock record in this warehouse, so showing
    // all goods adds those whose stock is not above zero, not the whole goods register. A null
    // quantity counts as 0 and fails the filter set below.
    Towary = work->OpenQueryOwned(
        u" select T.symbol, ifnull(TP.ilosc,0) as ilosc, left(j.Nazwa,8) as Jednostka, TP.magazyn, T.nazwa, T.GUID, "
        "'0' as Checked  from TowrNg T  inner join TowrPo TP ON T.GUID = TP.idntowr and TP.magazyn = :m  "
        "inner join Jednostki j on T.jednostka = j.idn  Order by T.symbol "_s,
        &w);
    const QList<QPair<QString, QString>> labels = {
        {u"symbol"_s, u"Symbol"_s}, {u"ilosc"_s, u"Ilość"_s}, {u"magazyn"_s, u"Magazyn"_s}, {u"nazwa"_s, u"Nazwa"_s}};
    for (const auto &[name, caption] : labels)
        Towary->FieldByName(name)->SetDisplayLabel(caption);
    Towary->FieldByName(u"GUID"_s)->SetVisible(false);
    Towary->FieldByName(u"Checked"_s)->SetVisible(false);
    Towary->SetFilter(u"ilosc > 0"_s);
    const TOperKind *kind = OperKindOf(m_fill.Rodzaj);
    // A receipt does not depend on goods being in stock, so its list is unfiltered and the box
    // hidden; a kind OperKindOf does not find is treated the same.
    const bool receipt = !kind || kind->kierunek_mag == sdReceipt;
    CBWszystkieTowary->setVisible(!receipt);
    CBWszystkieTowary->setChecked(receipt);
    // Set here as well because setChecked emits toggled only on a change: for a non-receipt the
    // box stays unticked and its handler would not switch the filter on.
    Towary->SetFiltered(!receipt);
    m_towarySource->SetDataSet(Towary.get());
    m_statements = std::make_unique<TDZestawienia>();
    m_dostawySource->SetDataSet(m_statements->ShellZObroty->GetDataSet());
    if (setting(ProgressSetting))
        CBWszystkieZlecenia->setChecked(true);

    const bool hasRows = m_positions->Active() && !m_positions->IsEmpty();
    // The sign is dropped and the value rounded to four places: -12.34567 becomes 12.3457. A zero
    // leaves the 1 set in the constructor.
    const Currency current = hasRows ? Currency::FromDouble(std::round(std::abs(m_positions->FieldByName(u"ilosc"_s)->AsFloat()) * 10000) / 10000)
                                     : Currency();
    if (current != Currency())
        EIlosc->setValue(current.ToDouble());
    const QString goods = hasRows ? text(m_positions, u"idntowr"_s) : QString();
    const QString delivery = hasRows ? text(m_positions, u"Guid_Dostawy"_s) : QString();
    // A correction with a current position keeps its goods and quantity and chooses only
    // deliveries. A position with both goods and a delivery is edited, its quantity still open to
    // change. Otherwise the mode is INSERT, with FillCurrent set when a current position exists;
    // if that position has goods but no delivery, the goods page is skipped too.
    if (m_fill.Correction && hasRows) {
        m_fill.GoodsGUID = goods;
        m_fill.Mode = u"EDIT"_s;
        m_fill.FillCurrent = true;
        SetPageEnabled(pgTowar, false);
        SetPageEnabled(pgIlosc, false);
    } else if (!goods.isEmpty() && !delivery.isEmpty()) {
        m_fill.GoodsGUID = goods;
        m_fill.Mode = u"EDIT"_s;
        SetPageEnabled(pgTowar, false);
    } else {
        m_fill.Mode = u"INSERT"_s;
        m_fill.FillCurrent = hasRows;
        if (!goods.isEmpty()) {
            m_fill.GoodsGUID = goods;
            SetPageEnabled(pgTowar, false);
        }
    }
    // With the goods page disabled NextButtonClick has no goods to pick up, so the deliveries are
    // loaded here. The position's own delivery, if found, starts ticked and its available quantity
    // enters the total.
    if (!m_fill.GoodsGUID.isEmpty()) {
        LoadDeliveries();
        if (!delivery.isEmpty() && Deliveries() && Deliveries()->Locate(u"GUID"_s, Variant(delivery)))
            SetChecked(true);
    }
    // Opens on the first enabled page: a correction starts on the deliveries, a position with
    // known goods on the quantity.
    SetCurrentPage(IsPageEnabled(pgTowar) ? pgTowar : IsPageEnabled(pgIlosc) ? pgIlosc : pgDostawy);
    UpdateLabels();
    return true;
}

void TEAsortymentZDostaw::LoadDeliveries()
{
    TShellZObrotyTowaru *shell = m_statements->ShellZObroty;
    m_selected = Currency();
    // Blocked so that setting the boxes does not filter the old rows; ApplyDeliveriesFilter runs
    // once at the end, on the new ones.
    const QSignalBlocker quiet1(CBWszystkieZlecenia), quiet2(CBBezTymczasowych);
    CBBezTymczasowych->setChecked(true);
    CBWszystkieZlecenia->setChecked(setting(ProgressSetting));
    shell->ShowDeliveries(m_warehouse, m_positions->Active() && !m_positions->IsEmpty() ? text(m_positions, u"GUID"_s) : QString(),
                          m_fill.GoodsGUID, m_fill.Rodzaj);
    if (TDataSet *ds = Deliveries()) {
        const bool returns = m_fill.Rodzaj == 14;
        const QStringList shown = {u"nr_zlecenia"_s, u"nrdokmag"_s, u"ilosc_r"_s, u"ilosc_p"_s, u"jednostkaNazwa"_s,
                                   u"wydano"_s, u"dostepne"_s, u"zwrocono"_s, u"dostepne_do_zwrotu"_s, u"nrseryjny"_s,
                                   u"datawystaw"_s, u"datawplywu"_s, u"termin_waznosci"_s};
        // Fields outside the list are hidden but stay in the dataset, where the filters need
        // Checked, info and tymczasowa. Kind 14 shows zwrocono and dostepne_do_zwrotu in place of
        // wydano and dostepne.
        for (TField *f : ds->Fields()) {
            const QString n = f->FieldName().toLower();
            bool visible = shown.contains(n, Qt::CaseInsensitive);
            if (n == u"wydano"_s || n == u"dostepne"_s)
                visible = !returns;
            if (n == u"zwrocono"_s || n == u"dostepne_do_zwrotu"_s)
                visible = returns;
            if (n == u"termin_waznosci"_s)
                visible = m_fill.CopyExpiry;
            f->SetVisible(visible);
        }
        // The shown columns first, in their order.
        int index = 0;
        for (const QString &name : shown)
            if (TField *f = ds->FindField(name))
                f->SetIndex(index++);
        if (TField *f = ds->FindField(u"nrseryjny"_s))
            f->SetDisplayLabel(u"Nr seryjny"_s);
        if (TField *f = ds->FindField(u"nr_zlecenia"_s)) {
            f->SetDisplayLabel(u"Nr zlecenia"_s);
            f->SetDisplayWidth(12);
        }
        if (TField *f = ds->FindField(u"datawystaw"_s))
            f->SetDisplayLabel(u"Data wystawienia"_s);
    }
    ApplyDeliveriesFilter();
}

void TEAsortymentZDostaw::ApplyDeliveriesFilter()
{
    TDataSet *ds = Deliveries();
    if (!ds)
        return;
    QStringList parts;
    // This condition lets ticked rows through whatever their order number, so a choice made with
    // all orders shown is not lost from view when the box is cleared. Quotes in the number are
    // doubled to keep the expression whole: A'1 goes in as A''1.
    if (!CBWszystkieZlecenia->isChecked())
        parts << u"((Checked <> '0') OR (info like '%1'))"_s.arg(QString(m_productionOrder).replace(u'\'', u"''"_s));
    // Joined with "and", so it hides a temporary delivery even when ticked; such a row still
    // counts in m_selected and FinishWizard still finds it.
    if (CBBezTymczasowych->isChecked())
        parts << u"(tymczasowa = 0)"_s;
    ds->SetFiltered(false);
    ds->SetFilter(parts.join(u" and "_s));
    ds->SetFiltered(!parts.isEmpty());
    UpdateLabels();
}

void TEAsortymentZDostaw::SetChecked(bool On)
{
    TDataSet *ds = Deliveries();
    if (!ds || ds->IsEmpty())
        return;
    TField *tick = ds->FieldByName(u"Checked"_s);
    // A row already in the wanted state is left alone, which keeps m_selected from counting a
    // delivery twice: from 3, ticking a row with 2.5 available gives 5.5, ticking it again leaves
    // 5.5, and unticking returns to 3. SetAllChecked relies on this.
    if ((tick->AsString() == u"1"_s) == On)
        return;
    // Read before Post, because an unticked row may fall out of the active filter and leave the
    // dataset on another record.
    const Currency available =
        Currency::FromDouble(std::round(ds->FieldByName(u"dostepne"_s)->AsFloat() * 10000) / 10000);
    ds->Edit();
    tick->SetAsString(On ? u"1"_s : u"0"_s);
    ds->Post();
    m_selected = On ? m_selected + available : m_selected - available;
    UpdateLabels();
    GridDostawy->viewport()->update();
}

void TEAsortymentZDostaw::Toggle()
{
    if (TDataSet *ds = Deliveries(); ds && !ds->IsEmpty())
        SetChecked(ds->FieldByName(u"Checked"_s)->AsString() != u"1"_s);
}

// Reaches only rows the filter lets through, so deliveries hidden by the boxes keep their ticks.
void TEAsortymentZDostaw::SetAllChecked(bool On)
{
    TDataSet *ds = Deliveries();
    if (!ds)
        return;
    const TBookmark mark = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next())
        SetChecked(On);
    if (ds->BookmarkValid(mark))
        ds->GotoBookmark(mark);
}

void TEAsortymentZDostaw::UpdateLabels()
{
    const Currency needed = Currency::FromDouble(std::round(EIlosc->value() * 10000) / 10000);
    LWybrano->setText(amount(m_selected));
    LPotrzeba->setText(amount(needed));
    // Needing 10 with 7.5 ticked shows 2.5; once the ticked sum reaches 10 or more, a dash.
    LBrakuje->setText(needed > m_selected ? amount(needed - m_selected) : u"-"_s);
}

bool TEAsortymentZDostaw::NextButtonClick(int index)
{
    if (index == pgTowar) {
        if (!Towary || Towary->IsEmpty())
            return false;
        const QString chosen = text(Towary.get(), u"GUID"_s);
        // Going back and on again with the same goods keeps the ticks; only a different choice
        // reloads the deliveries and resets the total.
        if (chosen != m_fill.GoodsGUID) {
            m_fill.GoodsGUID = chosen;
            LoadDeliveries();
        }
    }
    return true;
}

void TEAsortymentZDostaw::ActivatePage()
{
    switch (CurrentPage()) {
    case pgTowar: GridTowary->setFocus(); break;
    case pgIlosc: EIlosc->setFocus(); break;
    default:
        UpdateLabels();
        GridDostawy->setFocus();
        break;
    }
}

bool TEAsortymentZDostaw::FinishWizard()
{
    TDataSet *ds = Deliveries();
    if (!ds || m_fill.GoodsGUID.isEmpty())
        return false;
    m_fill.Needed = Currency::FromDouble(std::round(EIlosc->value() * 10000) / 10000);
    const TBookmark goodsMark = Towary && Towary->Active() ? Towary->GetBookmark() : TBookmark();
    // Replaces the filter set by the boxes, so Fill gets the ticked deliveries, including those
    // the boxes were hiding, and no unticked one. The filter stays in place afterwards.
    ds->SetFiltered(false);
    ds->SetFilter(u"(Checked <> '0')"_s);
    ds->SetFiltered(true);
    m_fill.Fill(m_header, m_positions, ds);
    if (Towary && Towary->Active() && Towary->BookmarkValid(goodsMark))
        Towary->GotoBookmark(goodsMark);
    return true;
}

// The wizard keeps the two dataset pointers without owning them, so both must live until this
// returns. AppendPosition is handed over before Execute, since FinishWizard calls Fill while the
// wizard is still running.
bool ExecuteAsortymentZDostaw(TDataSet *Header, TDataSet *Positions, const QString &Text,
                              std::function<void()> AppendPosition)
{
    TEAsortymentZDostaw wizard(Header, Positions, Text);
    wizard.Fill().AppendPosition = std::move(AppendPosition);
    return wizard.Execute();
}
