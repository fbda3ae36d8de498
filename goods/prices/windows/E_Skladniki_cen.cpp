/*
 * Edits the price components stored in skladniki_cen for one goods or one classification node, in
 * a grid with the current row's fields below it. Init reads the names of the classes and
 * components, then opens the rows for the keys it was given or asks for a node when both are
 * empty. BindData sets up the columns, whose texts are looked up in the name maps while the grid
 * draws. Each move to another row leads to showGoods, which keeps the goods labels in step.
 * ShowPriceComponents calls Init before Execute, so a cancelled node choice ends without a window.
 */
#include "goods/prices/windows/E_Skladniki_cen.h"

#include "goods/prices/windows/PriceWindowPlaces.h"
#include "goods/prices/ShlSkladnikiCen.h"
#include "goods/prices/windows/E_Rabaty.h"

#include "controls/DBKeyCombo.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"
#include "grids/F_GridList.h"
#include "records/DBEdit.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlResult.h"
#include "services/ScreenApplication.h"
#include "core/FormatFloat.h"
#include "text/NumberText.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int ComponentsPriceClassesSysId = 5515;

// A null dataset or a field missing from the query gives an empty text, so callers need no check
// of their own.
QString componentText(const TDataSet *ds, const char *name)
{
    const TField *f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f ? f->AsString() : QString();
}

// The query must give the key first and the name second, and an integer type third when types is
// passed. Without a connection the map comes back empty. A repeated key keeps the last row's name.
QHash<int, QString> componentNames(const QString &sql, QHash<int, int> *types = nullptr)
{
    QHash<int, QString> names;
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return names;
    std::unique_ptr<TSQLResult> r;
    work->ExecuteWithParams(sql, nullptr, &r);
    for (int i = 0; r && i < r->RowCount(); ++i) {
        names.insert(r->Value(i, 0).ToInt(), VarToStr(r->Value(i, 1)));
        if (types)
            types->insert(r->Value(i, 0).ToInt(), r->Value(i, 2).ToInt());
    }
    return names;
}

// QHash has no fixed order, so the keys are sorted to keep the list stable. They are sorted as
// numbers, which puts 2 before 10; as texts they would come the other way round.
QList<QPair<QString, QString>> componentEntries(const QHash<int, QString> &names)
{
    QList<int> keys = names.keys();
    std::sort(keys.begin(), keys.end());
    QList<QPair<QString, QString>> list;
    for (int k : keys)
        list.append({QString::number(k), names.value(k)});
    return list;
}

}   // namespace

// Type 2 is an amount with grouped thousands; every other type, 0 for an unknown component
// included, is a percent. The value is not scaled: 12.5 of type 1 reads as twelve and a half
// percent, not 1250.
QString TESkladniki_cen::ValueText(double Value, int Type)
{
    return Type == 2 ? FormatFloat(QStringLiteral("###,###,##0.00"), Value)
                     : FormatFloat(QStringLiteral("0.00"), Value) + QStringLiteral(" %");
}

// Builds the dataset, shell, controls and handlers but reads no rows; Init does that.
TESkladniki_cen::TESkladniki_cen(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("ESkladniki_cen"));
    SetCaption(QStringLiteral("Składniki cenowe"));
    SetTitle(QStringLiteral("Składniki cenowe"));
    cdsSkladniki_cen = new TJSQLClientDataSet(Components());
    cdsSkladniki_cen->SetName(QStringLiteral("cdsSkladniki_cen"));
    if (IConnectSupport *work = ConnectSupport())
        cdsSkladniki_cen->SetSQLConnection(work->GetConnection());
    // Names the table that the provider writes the changes to.
    cdsSkladniki_cen->VqProvider()->OnGetTableName = [](TComponent *, TDataSet *, QString &name) {
        name = QStringLiteral("skladniki_cen");
    };
    ComponentsShell = new TShlSkladniki_cen(Components());
    ComponentsShell->Setup(cdsSkladniki_cen, cdsSkladniki_cen->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                           QString(), QStringLiteral("idn"));
    // Updates find their row by idn alone, so the old values of the other fields take no part in
    // the match.
    cdsSkladniki_cen->SetUpdateMode(upWhereKeyOnly);

    const int chars = fontMetrics().averageCharWidth();
    LSymbol = new QLabel(TabGeneral);
    LSymbol->setObjectName(QStringLiteral("LSymbol"));
    LNazwa = new QLabel(TabGeneral);
    LNazwa->setObjectName(QStringLiteral("LNazwa"));
    CBGroup = new QComboBox(TabGeneral);
    CBGroup->setObjectName(QStringLiteral("CBGroup"));
    CBGroup->addItems(SortCaptions);
    auto *sortLabel = new QLabel(QStringLiteral("&Sortuj według..."), TabGeneral);
    sortLabel->setBuddy(CBGroup);
    Button1 = new QPushButton(QStringLiteral("Edytuj skład."), TabGeneral);
    Button1->setObjectName(QStringLiteral("Button1"));

    FGL = new TFGridList(TabGeneral);
    FGL->setObjectName(QStringLiteral("FGLSkladniki"));
    GridList = FGL->GL;

    // The current row's component, edited below the grid.
    CBKlasa = new TDBKeyCombo(TabGeneral);
    CBKlasa->setObjectName(QStringLiteral("CBKlasa"));
    CBKlasa->SetDataSource(DS);
    CBKlasa->SetDataField(QStringLiteral("klasa"));
    BChoiceKlasa = new QPushButton(QStringLiteral("Wybierz klasę"), TabGeneral);
    CBSkladnik = new TDBKeyCombo(TabGeneral);
    CBSkladnik->setObjectName(QStringLiteral("CBSkladnik"));
    CBSkladnik->SetDataSource(DS);
    CBSkladnik->SetDataField(QStringLiteral("skladnik"));
    CBSkladnik->setMinimumWidth(chars * 24);
    EWartosc = new TDBEdit(TabGeneral);
    EWartosc->setObjectName(QStringLiteral("EWartosc"));
    EWartosc->SetDataSource(DS);
    EWartosc->SetDataField(QStringLiteral("wartosc"));
    EWartosc->setMinimumWidth(chars * 12);
    ELp = new TDBEdit(TabGeneral);
    ELp->SetDataSource(DS);
    ELp->SetDataField(QStringLiteral("lp"));
    ELp->setMinimumWidth(chars * 6);
    EWaluta = new TDBEdit(TabGeneral);
    EWaluta->SetDataSource(DS);
    EWaluta->SetDataField(QStringLiteral("waluta"));
    EWaluta->setMinimumWidth(chars * 6);

    auto *top = new QHBoxLayout;
    auto *goods = new QVBoxLayout;
    goods->addWidget(LSymbol);
    goods->addWidget(LNazwa);
    top->addLayout(goods, 1);
    top->addWidget(sortLabel);
    top->addWidget(CBGroup);
    top->addWidget(Button1);
    auto *form = new QFormLayout;
    auto *klasaRow = new QHBoxLayout;
    klasaRow->addWidget(CBKlasa, 1);
    klasaRow->addWidget(BChoiceKlasa);
    form->addRow(QStringLiteral("Klasa cenowa"), klasaRow);
    form->addRow(QStringLiteral("Składnik"), CBSkladnik);
    form->addRow(QStringLiteral("Wartość"), EWartosc);
    form->addRow(QStringLiteral("Kolejność"), ELp);
    form->addRow(QStringLiteral("Waluta"), EWaluta);
    auto *column = new QVBoxLayout(TabGeneral);
    column->addLayout(top);
    column->addWidget(FGL, 1);
    column->addLayout(form);

    ActionRefresh = new QAction(QStringLiteral("Odśwież"), this);
    ActionRefresh->setShortcut(QKeySequence(Qt::Key_F5));
    ActionRefresh->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionRefresh);
    MenuWidok->addAction(ActionRefresh);
    connect(ActionRefresh, &QAction::triggered, this, [this] { Guarded([this] { RefreshNode(); }); });
    ChoiceKlasaCenowa = new QAction(QStringLiteral("Wybierz klasę"), this);
    MenuDane->addAction(ChoiceKlasaCenowa);
    // The button triggers the menu action, so both ways run the one handler below.
    connect(BChoiceKlasa, &QPushButton::clicked, ChoiceKlasaCenowa, &QAction::trigger);
    connect(ChoiceKlasaCenowa, &QAction::triggered, this, [this] {
        Guarded([this] {
            TDBPlacesSlowniki *place = PlaceSlowniki(ComponentsPriceClassesSysId);
            TDataSet *ds = cdsSkladniki_cen;
            // The class is written to the current row, so the dataset must be open and hold at
            // least one row.
            if (place && ds->Active() && !ds->IsEmpty())
                place->GUI_ChoiceForField(ds->FieldByName(QStringLiteral("klasa")), QStringLiteral("Wybierz klasę"));
        });
    });
    connect(Button1, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            ShowPriceComponentsDict();
            // The dictionary may have changed, so the names, the types and both combo lists are
            // read again.
            loadNames();
        });
    });
    // activated comes only from the user's choice, so the setCurrentIndex in Init does not start a
    // sort.
    connect(CBGroup, &QComboBox::activated, this, [this](int index) { sortBy(index); });
    DS->OnDataChange = [this](TDataSource *, TField *field) {
        // A null field means the record as a whole changed, such as a move to another row; an edit
        // of one field cannot change the goods shown.
        if (!field)
            showGoods();
    };
    DS->OnStateChange = [this](TDataSource *source) {
        // A new row starts with its component.
        if (source->DataSet() && source->DataSet()->State() == dsInsert)
            CBSkladnik->setFocus();
    };
    // Path goes in as the current node and comes back as the chosen one; false means cancelled.
    // The hook can be replaced before Init.
    ChooseNode = [](QString &path) { return ChooseClassificationNode(tdGoods, path); };
    resize(820, 560);
}

TESkladniki_cen::~TESkladniki_cen() = default;

// With either key given the rows open at once; with both empty the user picks a node first, and a
// cancel leaves through m_cancelled before the controls are set.
void TESkladniki_cen::Init(const QString &GoodsGUID, const QString &TreeNode)
{
    m_goods = GoodsGUID;
    m_node = TreeNode;
    loadNames();
    if (!m_goods.isEmpty() || !m_node.isEmpty())
        OpenComponents();
    else
        RefreshNode();
    if (m_cancelled)
        return;
    // Refreshing means choosing another node, which has no sense while the window is tied to one
    // goods.
    ActionRefresh->setEnabled(m_goods.isEmpty());
    CBGroup->setCurrentIndex(0);
    // Kept equal to the combo's index, since sortBy ignores a choice equal to m_sort.
    m_sort = 0;
}

void TESkladniki_cen::loadNames()
{
    m_classes = componentNames(QStringLiteral("SELECT idn, nazwa FROM klasycen"));
    // componentNames only inserts, so without this a component removed from the dictionary would
    // keep its old type.
    m_componentTypes.clear();
    m_components = componentNames(QStringLiteral("SELECT idn, nazwa, typ FROM skladniki_dict"), &m_componentTypes);
    CBKlasa->SetEntries(componentEntries(m_classes));
    CBSkladnik->SetEntries(componentEntries(m_components));
}

// The shell takes its keys from these two fields, so they are set before the rows are read again.
// The closing showGoods covers the case where BindData was not run.
void TESkladniki_cen::OpenComponents()
{
    ComponentsShell->GoodsGUID = m_goods;
    ComponentsShell->TreeNode = m_node;
    ComponentsShell->Close();
    ComponentsShell->RefreshCycle(false);
    if (Shell() == ComponentsShell)
        BindData();
    showGoods();
}

// Reopening would drop unsaved work, so it is refused while changes are pending or a row is being
// edited.
void TESkladniki_cen::RefreshNode()
{
    if (cdsSkladniki_cen->Active() && (cdsSkladniki_cen->ChangeCount() > 0 || cdsSkladniki_cen->State() != dsBrowse)) {
        ScreenMessage(RefreshRefused);
        return;
    }
    // The choice works on a copy, so a cancel leaves m_node and the open rows as they were.
    QString path = m_node;
    if (!ChooseNode || !ChooseNode(path)) {
        // ShowPriceComponents reads this flag before the window opens, so a cancel made later from
        // the menu does not alter its result.
        m_cancelled = true;
        return;
    }
    m_cancelled = false;
    m_node = path;
    OpenComponents();
}

// The combo is filled from SortCaptions and its index is used in SortFields, so the two lists must
// keep the same order. While the dataset is closed m_sort stays unchanged.
void TESkladniki_cen::sortBy(int index)
{
    if (index < 0 || index >= SortFields.size() || index == m_sort || !cdsSkladniki_cen->Active())
        return;
    m_sort = index;
    cdsSkladniki_cen->SetIndexFieldNames(SortFields[index]);
}

void TESkladniki_cen::BindData()
{
    TEData::BindData();
    FGL->SetShell(ComponentsShell);
    TDataSet *ds = cdsSkladniki_cen;
    if (!ds->Active())
        return;
    // Everything is hidden first, so a field added to the query stays out of the grid until it is
    // listed below.
    for (int i = 0; i < ds->FieldCount(); ++i)
        ds->Fields().Fields(i)->SetVisible(false);
    const struct {
        const char *Name, *Label;
        int Width;
    } columns[] = {{"TreeNodeStr", "Klasyf.towaru", 30}, {"klasa", "Klasa cenowa", 14}, {"lp", "Kolejność", 8},
                   {"skladnik", "Składnik", 22},         {"wartosc", "Wartość", 12},     {"waluta", "Waluta", 6}};
    int index = 0;
    for (const auto &c : columns)
        if (TField *f = ds->FindField(QString::fromLatin1(c.Name))) {
            f->SetVisible(true);
            // The index grows only for fields that exist, so a missing one leaves no gap: without
            // lp, skladnik moves from position 3 to 2.
            f->SetIndex(index++);
            f->SetDisplayLabel(QString::fromUtf8(c.Label));
            f->SetDisplayWidth(c.Width);
        }
    if (TField *f = ds->FindField(QStringLiteral("TreeNodeStr"))) {
        // The text is made from the row's treenode field, so there is nothing here to edit.
        f->SetReadOnly(true);
        f->OnGetText = [](TField *field, QString &text, bool) {
            text = QStringLiteral("Klasyf. towaru: %1").arg(ShortTreePath(componentText(field->DataSet(), "treenode")));
        };
    }
    if (TField *f = ds->FindField(QStringLiteral("klasa")))
        f->OnGetText = [this](TField *field, QString &text, bool display) {
            // The grid shows the name while editing gets the raw key. A key absent from the
            // dictionary is shown as its number.
            text = display ? m_classes.value(field->AsInteger(), field->AsString()) : field->AsString();
        };
    if (TField *f = ds->FindField(QStringLiteral("skladnik")))
        f->OnGetText = [this](TField *field, QString &text, bool display) {
            text = display ? m_components.value(field->AsInteger(), field->AsString()) : field->AsString();
        };
    if (TField *f = ds->FindField(QStringLiteral("wartosc")))
        f->OnGetText = [this](TField *field, QString &text, bool display) {
            // Editing gets the bare number, without the grouping or percent sign that ValueText
            // adds.
            if (!display) {
                text = field->AsString();
                return;
            }
            const TField *component = field->DataSet()->FindField(QStringLiteral("skladnik"));
            // The unit comes from the same row's component; a missing or unknown one counts as
            // type 0 and reads as a percent.
            text = ValueText(field->AsFloat(), m_componentTypes.value(component ? component->AsInteger() : 0, 0));
        };
    showGoods();
}

// The current row's guid takes precedence; m_goods is used only when there are no rows.
void TESkladniki_cen::showGoods()
{
    TDataSet *ds = cdsSkladniki_cen;
    QString goods = m_goods;
    if (ds->Active() && !ds->IsEmpty())
        goods = componentText(ds, "guid");
    // Moving between rows of the same goods costs no query. The label test lets the first call
    // through even when goods is empty, as m_shownGoods then matches already; afterwards the label
    // holds at least its caption.
    if (goods == m_shownGoods && !LSymbol->text().isEmpty())
        return;
    m_shownGoods = goods;
    QString symbol, name;
    if (IConnectSupport *work = ConnectSupport(); work && !goods.isEmpty()) {
        TParams params;
        params.CreateParam(ftString, QStringLiteral("GUID")).SetValue(goods);
        std::unique_ptr<TSQLResult> r;
        work->ExecuteWithParams(QStringLiteral("SELECT nazwa, symbol, treenode from TowrNg where GUID = ?"), &params, &r);
        // Unknown or empty goods leave both texts empty, so the labels show only their captions
        // instead of the previous goods.
        if (r && r->RowCount() > 0) {
            name = VarToStr(r->Value(0, 0));
            symbol = VarToStr(r->Value(0, 1));
        }
    }
    LSymbol->setText(QStringLiteral("Symbol towaru: %1").arg(symbol));
    LNazwa->setText(QStringLiteral("Nazwa towaru: %1").arg(name));
}

// Returns -1 when the node choice was cancelled and the window never shown, otherwise the modal
// result. The result is read before the editor, a local object, is destroyed.
int ShowPriceComponents(const QString &GoodsGUID, const QString &TreeNode)
{
    TESkladniki_cen editor;
    editor.Init(GoodsGUID, TreeNode);
    if (editor.Cancelled())
        return -1;
    editor.Execute(Variant(), TEData::ModeEdit, editor.ComponentsShell);
    return editor.ModalResult();
}
