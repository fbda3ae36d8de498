/*
 * Edits price rows in a grid, with a goods list and a choice of price kind beside it that filter
 * them. ShowMultiCeny sets the scope on the goods module's shell, reads the rows and runs the
 * editor; BindData then picks up that shell, lays out the columns and builds the goods list from
 * the loaded rows. A choice on the left goes through ApplyLeftFilter, which puts one filter text
 * on the dataset. Computing sale prices settles pending edits first and then reads rows again.
 * Until BindData has run m_shell is null, so methods test it or the dataset taken from it.
 */
#include "goods/prices/windows/E_MultiCeny.h"

#include "goods/prices/D_CenyRabaty.h"
#include "goods/prices/PriceClassName.h"
#include "goods/towary/D_Towary.h"
#include "goods/towary/ShlEECeny.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"
#include "grids/F_GridList.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Collation.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlResult.h"
#include "services/ScreenApplication.h"
#include "services/screen/ScreenMessages.h"
#include "sql/SQLText.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>
#include <QSplitter>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int MultiPriceClassesSysId = 5515;

// The columns the grid shows, in order, with their widths in characters;
// every other column of the statement stays hidden.
const struct {
    const char *Name;
    int Width;
    bool Editable;
} PriceColumns[] = {
    {"TowarSymbol", 14, false}, {"TowarNazwa", 30, false},   {"czyzakup", 16, true},     {"KlasaStr", 14, false},
    {"waluta", 6, true},        {"cena", 10, true},          {"Brutto", 10, false},      {"cena_promocyjna", 10, true},
    {"marza_calc", 8, true},    {"narzut_calc", 8, true},    {"zysknetto", 10, true},    {"marza_promocja", 8, true},
    {"narzut_promocja", 8, true}, {"wsp", 7, true},          {"OldCena", 10, false},     {"cenazkpnet", 10, false},
    {"kurs", 8, false},         {"waznoscod", 10, true},     {"waznoscdo", 10, true},    {"transport", 7, true},
    {"czy_ceny_brt", 4, false},
};

// Gives an empty text for a null dataset and for a field the statement lacks, so callers can
// compare without testing first: with no dataset the result is not "1", and nothing then counts as
// a purchase row.
QString multiFieldText(const TDataSet *ds, const char *name)
{
    const TField *f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f ? f->AsString() : QString();
}

}   // namespace

TEMultiCeny::TEMultiCeny(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("EMultiCeny"));
    SetCaption(QStringLiteral("Cennik towarów"));
    SetTitle(QStringLiteral("Ceny sprzedaży i zakupu"));
    SetDisplayField(QStringLiteral("TowarNazwa"));

    auto *splitter = new QSplitter(Qt::Horizontal, TabGeneral);
    splitter->setObjectName(QStringLiteral("SplitterLeft"));
    PanelLeft = new QWidget(splitter);
    PanelLeft->setObjectName(QStringLiteral("PanelLeft"));
    auto *left = new QVBoxLayout(PanelLeft);
    left->setContentsMargins(0, 0, 0, 0);
    auto *kindLabel = new QLabel(QStringLiteral("Pokaż tylko..."), PanelLeft);
    CBKind = new QComboBox(PanelLeft);
    CBKind->setObjectName(QStringLiteral("CBKind"));
    // The order matters: ApplyLeftFilter passes the index itself as the kind, so 0, 1 and 2 must
    // stay pkAll, pkPurchase and pkSale.
    CBKind->addItems({QStringLiteral("Pokaż wszystkie"), QStringLiteral("Pokaż ceny zakupu"),
                      QStringLiteral("Pokaż ceny sprzedaży")});
    kindLabel->setBuddy(CBKind);
    LVTowary = new QTableWidget(0, 2, PanelLeft);
    LVTowary->setObjectName(QStringLiteral("LVTowary"));
    LVTowary->setHorizontalHeaderLabels({QStringLiteral("Symbol"), QStringLiteral("Towar")});
    LVTowary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LVTowary->setSelectionBehavior(QAbstractItemView::SelectRows);
    LVTowary->setSelectionMode(QAbstractItemView::SingleSelection);
    LVTowary->verticalHeader()->hide();
    LVTowary->horizontalHeader()->setStretchLastSection(true);
    LVTowary->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    LVTowary->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
    left->addWidget(kindLabel);
    left->addWidget(CBKind);
    left->addWidget(LVTowary, 1);

    FGL = new TFGridList(splitter);
    FGL->setObjectName(QStringLiteral("FGLCeny"));
    FGL->GL->SetOption(dgRowSelect, false);
    FGL->GL->SetOption(dgEditing, true);
    GridList = FGL->GL;
    // Insert on the prices adds a sale price, as "Nowa pozycja" does.
    FGL->GL->OnKeyPress = [this, keys = FGL->GL->OnKeyPress](TGridList *grid, QKeyEvent *event, bool &handled) {
        // The grid's own handler, copied into keys before it is replaced, runs first; Insert is
        // taken over when that handler left the key unhandled and no modifier is down, so
        // Shift+Insert passes by.
        if (keys)
            keys(grid, event, handled);
        if (!handled && event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
            handled = true;
            Guarded([this] { ExecuteNew(); });
        }
    };
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    auto *column = new QVBoxLayout(TabGeneral);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(splitter, 1);

    auto action = [this](const QString &text, const QKeySequence &key = QKeySequence()) {
        auto *a = new QAction(text, this);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        MenuDane->addAction(a);
        return a;
    };
    ActionNaliczCeny = action(QStringLiteral("&Nalicz ceny"), QKeySequence(Qt::Key_F12));
    connect(ActionNaliczCeny, &QAction::triggered, this, [this] { Guarded([this] { NaliczCeny(); }); });
    ActionWybierzKlase = action(QStringLiteral("Wybierz &klasę"));
    connect(ActionWybierzKlase, &QAction::triggered, this, [this] { Guarded([this] { ChooseKlasa(); }); });
    ActionPrzelicznik = action(QStringLiteral("Przelicznik aktywny"));
    ActionPrzelicznik->setCheckable(true);
    connect(ActionPrzelicznik, &QAction::toggled, this, [this](bool on) {
        if (m_shell)
            m_shell->CoefficientMode = on;
    });
    MenuDane->addSeparator();
    ActionShowLeftPanel = action(QStringLiteral("Pokaż lewy panel"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    ActionShowLeftPanel->setCheckable(true);
    ActionShowLeftPanel->setChecked(true);
    connect(ActionShowLeftPanel, &QAction::toggled, PanelLeft, &QWidget::setVisible);
    ActionSortTree = action(QStringLiteral("Sortuj towary po klasyfikacji"));
    ActionSortSymbol = action(QStringLiteral("Sortuj towary po symbolu"));
    for (QAction *a : {ActionSortTree, ActionSortSymbol})
        a->setCheckable(true);
    ActionSortTree->setChecked(true);
    connect(ActionSortTree, &QAction::triggered, this, [this] { SortGoods(true); });
    connect(ActionSortSymbol, &QAction::triggered, this, [this] { SortGoods(false); });
    ActionFocusLeft = action(QStringLiteral("&1 Panel lewy"), QKeySequence(Qt::ALT | Qt::Key_1));
    connect(ActionFocusLeft, &QAction::triggered, this, [this] {
        ActionShowLeftPanel->setChecked(true);
        LVTowary->setFocus();
    });
    ActionFocusGrid = action(QStringLiteral("&2 Lista główna"), QKeySequence(Qt::ALT | Qt::Key_2));
    connect(ActionFocusGrid, &QAction::triggered, this, [this] { FGL->GL->setFocus(); });
    for (QAction *a : {ActionNaliczCeny, ActionPrzelicznik, ActionShowLeftPanel})
        ToolBarCustom->addAction(a);

    // Connected after the entries were added: filling an empty combo box moves its index from -1
    // to 0, and that would already call ApplyLeftFilter.
    connect(CBKind, &QComboBox::currentIndexChanged, this, [this] { ApplyLeftFilter(); });
    connect(LVTowary, &QTableWidget::currentCellChanged, this, [this] { ApplyLeftFilter(); });
    // The command follows the current row: only a purchase row computes.
    connect(DataSetTimer, &QTimer::timeout, this, [this] { updateActions(); });
    // The default choice passes through the prices module and counts a result of 1 as OK; without
    // the module it answers false, and NaliczCeny stops before computing.
    ChooseClasses = [] {
        TDCenyRabaty *prices = DCenyRabaty();
        int klasa = 0;
        return prices && prices->ChooseSalePriceClasses(klasa) == 1;
    };
    resize(1000, 560);
}

// Builds the filter from up to two parts. For goods {A} and kind 1 the result is (TowarGUID =
// '{A}') and  (czyzakup = 1), with two blanks after "and" since the second part brings its own.
// AllGoodsGUID with pkAll gives no part, hence an empty text, which ApplyLeftFilter takes as no
// filter.
QString TEMultiCeny::FilterExpression(const QString &goodsGUID, int kind)
{
    QStringList parts;
    if (!goodsGUID.isEmpty() && goodsGUID != AllGoodsGUID)
        parts << QStringLiteral("(TowarGUID = '%1')").arg(QString(goodsGUID).replace(u'\'', QStringLiteral("''")));
    if (kind == pkPurchase || kind == pkSale)
        parts << QStringLiteral(" (czyzakup = %1)").arg(kind == pkPurchase ? 1 : 0);
    return parts.join(QStringLiteral(" and "));
}

void TEMultiCeny::BindData()
{
    // Null when the editor was given a shell of another type; the base class still binds, and the
    // goods and price parts are left alone.
    m_shell = qobject_cast<TShlEECeny *>(Shell());
    TEData::BindData();
    if (!m_shell)
        return;
    FGL->SetShell(m_shell);
    ActionPrzelicznik->setChecked(m_shell->CoefficientMode);
    m_shell->SetViewPage(0);
    m_shell->ApplyViewPage();
    TDataSet *ds = m_shell->GetDataSet();
    if (ds && ds->Active()) {
        // A filter left from an earlier binding goes off first, so that fillGoods sees the rows of
        // every loaded goods and not of the one last chosen.
        ds->SetFiltered(false);
        for (int i = 0; i < ds->FieldCount(); ++i)
            ds->Fields().Fields(i)->SetVisible(false);
        int index = 0;
        FGL->GL->ColumnAccess().Clear();
        for (const auto &c : PriceColumns)
            if (TField *f = ds->FindField(QString::fromLatin1(c.Name))) {
                f->SetVisible(true);
                // The counter moves on just for fields that exist, so a missing one leaves no gap:
                // without TowarNazwa, czyzakup takes index 1 in its place.
                f->SetIndex(index++);
                f->SetDisplayWidth(c.Width);
                // Computed columns stay writable for the shell's arithmetic;
                // only the grid refuses to edit them.
                FGL->GL->ColumnAccess().Set(f->FieldName(), c.Editable, true);
            }
        for (const char *name : {"marza_calc", "narzut_calc", "marza_promocja", "narzut_promocja"})
            if (auto *f = dynamic_cast<TNumericField *>(ds->FindField(QString::fromLatin1(name)))) {
                f->SetDisplayFormat(QStringLiteral("#0.##\"%\""));
                f->SetEditFormat(QStringLiteral("0.##"));
            }
        for (const char *name : {"cena", "Brutto", "cena_promocyjna", "OldCena", "cenazkpnet", "zysknetto"})
            if (auto *f = dynamic_cast<TNumericField *>(ds->FindField(QString::fromLatin1(name))))
                f->SetDisplayFormat(QStringLiteral("###,##0.00"));
        if (auto *f = dynamic_cast<TNumericField *>(ds->FindField(QStringLiteral("wsp"))))
            f->SetDisplayFormat(QStringLiteral("0.000"));
    }
    fillGoods();
    updateActions();
}

void TEMultiCeny::fillGoods()
{
    m_goods.clear();
    TDataSet *ds = m_shell ? m_shell->GetDataSet() : nullptr;
    if (ds && ds->Active()) {
        const TField *guid = ds->FindField(QStringLiteral("TowarGUID"));
        const TField *node = ds->FindField(QStringLiteral("treenode"));
        const TField *symbol = ds->FindField(QStringLiteral("TowarSymbol"));
        const TField *name = ds->FindField(QStringLiteral("TowarNazwa"));
        QString previous;
        // The rows come ordered by goods: one entry per run of a goods.
        for (int i = 0, n = ds->RecordCount(); guid && i < n; ++i) {
            const QString key = VarToStr(ds->FieldValueAt(guid, i));
            // Only neighbours are compared: keys A, A, B give two entries, while A, B, A would
            // give three. The test of i keeps a first row whose key is empty, as previous starts
            // empty too.
            if (i > 0 && key == previous)
                continue;
            previous = key;
            m_goods.push_back({key, node ? VarToStr(ds->FieldValueAt(node, i)) : QString(),
                               symbol ? VarToStr(ds->FieldValueAt(symbol, i)) : QString(),
                               name ? VarToStr(ds->FieldValueAt(name, i)) : QString()});
        }
    }
    // Counted before the row for all goods goes in, so two goods show as <Wszystkie towary> (2).
    const int count = int(m_goods.size());
    m_goods.insert(m_goods.begin(), TGoodsRow{AllGoodsGUID, QStringLiteral("   "), QStringLiteral("   "),
                                              QStringLiteral(" <Wszystkie towary> (%1) ").arg(count)});
    SortGoods(m_sortByTree);
}

// Keeps the choice in m_sortByTree, so that fillGoods sorts a newly read list in the same way, and
// sets both check marks, since the two actions exclude each other without an action group.
void TEMultiCeny::SortGoods(bool byTree)
{
    m_sortByTree = byTree;
    ActionSortTree->setChecked(byTree);
    ActionSortSymbol->setChecked(!byTree);
    std::stable_sort(m_goods.begin(), m_goods.end(), [byTree](const TGoodsRow &a, const TGoodsRow &b) {
        // The first row (all goods) stays first: its blanks sort before any text.
        if (a.Guid == AllGoodsGUID || b.Guid == AllGoodsGUID)
            return a.Guid == AllGoodsGUID && b.Guid != AllGoodsGUID;
        // Goods with equal nodes fall through to the symbol, and stable_sort keeps goods with
        // equal symbols as they were: nodes 01, 01, 02 with symbols B, A, C come out as A, B, C.
        if (byTree)
            if (const int c = PolishCompare(a.TreeNode, b.TreeNode, true); c != 0)
                return c < 0;
        return PolishCompare(a.Symbol, b.Symbol, true) < 0;
    });
    showGoods();
}

void TEMultiCeny::showGoods()
{
    // Without the blocker, currentCellChanged would run ApplyLeftFilter while the table is half
    // filled.
    const QSignalBlocker block(LVTowary);
    // The chosen goods is remembered by its key from the first cell's user data, since sorting
    // moves it to another row; when it is no longer in the list, the first row is chosen.
    const QString current = LVTowary->currentRow() >= 0 && LVTowary->item(LVTowary->currentRow(), 0)
                                ? LVTowary->item(LVTowary->currentRow(), 0)->data(Qt::UserRole).toString()
                                : QString();
    LVTowary->setRowCount(int(m_goods.size()));
    int select = 0;
    for (int i = 0; i < int(m_goods.size()); ++i) {
        auto *symbol = new QTableWidgetItem(m_goods[size_t(i)].Symbol);
        symbol->setData(Qt::UserRole, m_goods[size_t(i)].Guid);
        LVTowary->setItem(i, 0, symbol);
        LVTowary->setItem(i, 1, new QTableWidgetItem(m_goods[size_t(i)].Nazwa));
        if (m_goods[size_t(i)].Guid == current)
            select = i;
    }
    if (!m_goods.empty())
        LVTowary->setCurrentCell(select, 0);
}

void TEMultiCeny::ApplyLeftFilter()
{
    TDataSet *ds = m_shell ? m_shell->GetDataSet() : nullptr;
    if (!ds || !ds->Active())
        return;
    const int row = LVTowary->currentRow();
    const QString goods =
        row >= 0 && LVTowary->item(row, 0) ? LVTowary->item(row, 0)->data(Qt::UserRole).toString() : QString();
    // A row in edit is posted before the filter changes, since the new filter may hide it.
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    const QString filter = FilterExpression(goods, CBKind->currentIndex());
    // Off, new text, on: the text is not swapped under an active filter, and an empty one leaves
    // filtering off.
    ds->SetFiltered(false);
    ds->SetFilter(filter);
    ds->SetFiltered(!filter.isEmpty());
    updateActions();
}

// Sets the two commands by the current row; the name differs from the override below by its first
// letter alone. A purchase row (czyzakup 1) enables the computing, a sale row the choice of a
// class, and an empty dataset or a read-only shell neither.
void TEMultiCeny::updateActions()
{
    TDataSet *ds = m_shell ? m_shell->GetDataSet() : nullptr;
    const bool rows = ds && ds->Active() && !ds->IsEmpty();
    ActionNaliczCeny->setEnabled(rows && multiFieldText(ds, "czyzakup") == u"1" && !IsShellReadOnly());
    ActionWybierzKlase->setEnabled(rows && multiFieldText(ds, "czyzakup") != u"1" && !IsShellReadOnly());
}

// Offers a new row in the mode of one goods alone, a condition that ExecuteNew tests again. In
// that mode the command stays visible but disabled while the dataset is closed or the shell
// read-only.
void TEMultiCeny::UpdateActions()
{
    TEData::UpdateActions();
    const bool single = m_shell && m_shell->SingleTowar && !m_shell->SingleTowarGUID.isEmpty();
    TDataSet *ds = m_shell ? m_shell->GetDataSet() : nullptr;
    const bool can = single && ds && ds->Active() && !IsShellReadOnly();
    SetPresentSupported(vprNew, single);
    SetPresentEnabled(vprNew, can);
    ActionvprNew->setVisible(single);
    ActionvprNew->setEnabled(can);
}

void TEMultiCeny::ExecuteNew()
{
    TDataSet *ds = m_shell ? m_shell->GetDataSet() : nullptr;
    // m_shell needs no test of its own, as ds is null without it. The command can also arrive by
    // the Insert key, past the enabled state of the action, so the conditions are tested here.
    if (!ds || !ds->Active() || !m_shell->SingleTowar || m_shell->SingleTowarGUID.isEmpty() || IsShellReadOnly())
        return;
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    ds->Append();
    if (TField *kind = ds->FindField(QStringLiteral("czyzakup")))
        kind->SetAsInteger(0);
    TDBPlacesSlowniki *place = PlaceSlowniki(MultiPriceClassesSysId);
    TField *klasa = ds->FindField(QStringLiteral("klasa"));
    // The class is asked while the row is still unposted, so that Cancel removes it whole when no
    // class is chosen or the choice cannot be opened.
    if (!place || !klasa || !place->GUI_ChoiceForField(klasa, QStringLiteral("Wybierz klasę cenową"))) {
        ds->Cancel();
        return;
    }
    if (TField *f = ds->FindField(QStringLiteral("KlasaStr")))
        f->SetAsString(PriceClassName(klasa->AsInteger()));
    FGL->GL->setFocus();
}

void TEMultiCeny::ChooseKlasa()
{
    TDataSet *ds = m_shell ? m_shell->GetDataSet() : nullptr;
    TDBPlacesSlowniki *place = PlaceSlowniki(MultiPriceClassesSysId);
    if (!ds || !ds->Active() || ds->IsEmpty() || !place)
        return;
    TField *klasa = ds->FieldByName(QStringLiteral("klasa"));
    if (!place->GUI_ChoiceForField(klasa, QStringLiteral("Wybierz klasę cenową")))
        return;
    // The class name follows the chosen class; the row stays in edit.
    if (TField *f = ds->FindField(QStringLiteral("KlasaStr")))
        f->SetAsString(PriceClassName(klasa->AsInteger()));
    // Post settles the class and its name in the row; Edit then opens the same row again for
    // further typing.
    ds->Post();
    ds->Edit();
}

// Works in a fixed order: settle pending edits, read what identifies the row, ask the classes,
// compute through the prices module, read the rows again and return to the starting row. A return
// before the computing gives false.
bool TEMultiCeny::NaliczCeny()
{
    TDataSet *ds = m_shell ? m_shell->GetDataSet() : nullptr;
    TDCenyRabaty *prices = DCenyRabaty();
    if (!ds || !ds->Active() || ds->IsEmpty() || !prices || multiFieldText(ds, "czyzakup") != u"1")
        return false;
    // Unsaved rows are saved (or dropped) first, as on closing.
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    // Tested after Post, so that a row still being typed counts as well. Yes saves and goes on if
    // the saving succeeds, No drops the changes and goes on, and any other answer stops the
    // command.
    if (IsModified()) {
        const int answer = AskSaveChanges();
        if (answer == idYes) {
            if (!ApplyUpdates())
                return false;
        } else if (answer == idNo) {
            CancelUpdates();
        } else {
            return false;
        }
    }
    // Read after the saving or dropping, when the row has its final values, and copied into
    // locals, since closing the shell below takes the current row away.
    const QString goods = multiFieldText(ds, "idntowr");
    const QString name = multiFieldText(ds, "TowarNazwa");
    const int waluta = ds->FieldByName(QStringLiteral("waluta"))->AsInteger();
    const QString key = multiFieldText(ds, "GUID");
    if (!ChooseClasses || !ChooseClasses())
        return false;
    int answer = TDCenyRabaty::ansNo;
    prices->CalcSalePricesForGoods(name, goods, answer, waluta);
    ScreenMessage(PricesComputedMessage);
    // The rows are read as the server has them now; the coefficient must not
    // retie the prices while they are read.
    const QScopedValueRollback coefficient(m_shell->CoefficientMode, false);
    auto *cds = qobject_cast<TClientDataSet *>(ds);
    const bool logChanges = cds ? cds->LogChanges() : true;
    const auto restoreLog = qScopeGuard([&] {
        if (cds)
            cds->SetLogChanges(logChanges);
    });
    // Rows that come from the server are not changes of the user; with logging on they could be
    // counted as such and sent back.
    if (cds)
        cds->SetLogChanges(false);
    if (m_shell->SingleTowar) {
        m_shell->Close();
        m_shell->RefreshCycle(false);
        m_shell->DoAfterRecordAction();
        BindData();
    } else {
        // The goods is in the left list already: only its rows change.
        rereadSaleRows(goods);
    }
    m_shell->LocateKey(Variant(key));
    return true;
}

void TEMultiCeny::rereadSaleRows(const QString &goodsGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    // The keys of the goods' sale rows as the server has them now (rows of
    // classes that had none come in too), fetched in one statement and
    // merged where their copies stand: the shell finds the copies through
    // its key index, not by a walk over every loaded row.
    std::unique_ptr<TSQLResult> keys;
    TParams params;
    params.CreateParam(ftString, QStringLiteral("g")).SetValue(goodsGUID);
    work->ExecuteWithParams(QStringLiteral("SELECT GUID FROM cennik WHERE idntowr = ? AND czyzakup = 0"), &params, &keys);
    TClientDataSetBrowseShell::TChangedKeys changed;
    for (int i = 0; keys && i < keys->RowCount(); ++i)
        changed.Cells.push_back(keys->Value(i, 0));
    if (changed.Count() == 0)
        return;
    const QString caption = windowTitle();
    const auto restoreCaption = qScopeGuard([&] { setWindowTitle(caption); });
    setWindowTitle(QStringLiteral("%1: %2").arg(caption).arg(changed.Count()));
    QString sql;
    m_shell->GetSQL(sql);
    m_shell->MergeChangedKeys(sql, QString(), &changed, {}, true);
}

bool ShowMultiCeny(const QString &goodsGUID, const QString &treeNode)
{
    TDTowary *module = DTowary();
    if (!module)
        return false;
    TShlEECeny *shell = module->ShlEECeny;
    // The scope is written in full on each call, as the shell belongs to the module and keeps its
    // values between calls: a goods given empties the node, and no goods empties the single key.
    // For goods {A} and node 01 the list node becomes empty.
    shell->SingleTowar = !goodsGUID.isEmpty();
    shell->SingleTowarGUID = goodsGUID;
    shell->ListTreeNode = goodsGUID.isEmpty() ? treeNode : QString();
    shell->Close();
    shell->RefreshCycle(false);
    shell->DoAfterRecordAction();
    TEMultiCeny editor;
    editor.Execute(Variant(goodsGUID), TEData::ModeEdit, shell);
    return true;
}
