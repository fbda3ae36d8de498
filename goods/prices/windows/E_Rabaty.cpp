/*
 * Edits the discount matrix: rows that give a percent or an amount for a goods, a classification
 * node or a discount class, on the side of a counterparty too. ShowRabaty builds the editor, Init
 * writes the view and its keys into MatrixShell and opens the rows, and Execute runs the form on
 * that shell. The kind fields of a row drive what is shown: BindData sets handlers that compute
 * the grid's texts from them, and UpdateControls shows the matching controls. ChooseDiscountTarget
 * stores the goods side, for a new row and for an existing one. Class names are loaded before the
 * rows, as the texts look them up.
 */
#include "goods/prices/windows/E_Rabaty.h"

#include "goods/towary/windows/GoodsRegisterAccess.h"
#include "goods/prices/windows/PriceWindowPlaces.h"
#include "goods/prices/PriceFlags.h"
#include "goods/prices/ShlMatRab.h"
#include "goods/towary/GoodsLogging_p.h"
#include "goods/towary/ShellTowary.h"

#include "controls/DBKeyCombo.h"
#include "controls/JDBControls.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"
#include "grids/F_GridList.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "records/DBEdit.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlResult.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"
#include "shells/ActivityLog.h"
#include "core/FormatFloat.h"
#include "text/NumberText.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int RabatyPriceClassesSysId = 5515;

QString matrabText(const TDataSet *ds, const char *name)
{
    const TField *f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f ? f->AsString() : QString();
}

// A null, a missing field and a null dataset all read as 0, which is also a real kind: a row whose
// rodzaj_rabatu_dla_t is null is treated as one for a single goods.
int matrabInt(const TDataSet *ds, const char *name)
{
    const TField *f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// Passes over a field that the statement does not have, without a message. The dataset itself must
// exist and be in edit or insert state.
void matrabSet(TDataSet *ds, const char *name, const Variant &value)
{
    if (TField *f = ds->FindField(QString::fromLatin1(name)))
        f->SetValue(value);
}

void matrabEdit(TDataSet *ds)
{
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
}

// One value of a one-parameter statement; empty without a row.
QString readMatrabText(const QString &sql, const QString &value)
{
    IConnectSupport *work = ConnectSupport();
    // An empty value is answered without a query, so Init can pass the keys of a view that has no
    // goods or no counterparty.
    if (!work || value.isEmpty())
        return {};
    TParams params;
    params.CreateParam(ftString, QStringLiteral("v")).SetValue(value);
    std::unique_ptr<TSQLResult> r;
    work->ExecuteWithParams(sql, &params, &r);
    return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
}

// Reads the number from the first column and the name from the second; a number that comes twice
// keeps its last name. Without a connection the result is empty, and the grid's texts then fall
// back to "(brak)" or the number.
QHash<int, QString> readClassNames(const QString &sql)
{
    QHash<int, QString> names;
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return names;
    std::unique_ptr<TSQLResult> r;
    work->ExecuteWithParams(sql, nullptr, &r);
    for (int i = 0; r && i < r->RowCount(); ++i)
        names.insert(r->Value(i, 0).ToInt(), VarToStr(r->Value(i, 1)));
    return names;
}

// Turns the names into entries for a key combo. A QHash has no order, so the numbers are sorted
// first, as numbers: 2 comes before 10, which sorting the texts would reverse.
QList<QPair<QString, QString>> classEntries(const QHash<int, QString> &names)
{
    QList<int> keys = names.keys();
    std::sort(keys.begin(), keys.end());
    QList<QPair<QString, QString>> list;
    for (int k : keys)
        list.append({QString::number(k), names.value(k)});
    return list;
}

// Falls back to class 1 without a settings store and when the reading throws; the exception is
// logged and not passed on, so that a bad setting does not stop a new row.
int defaultPriceClass()
{
    IRegKelt *store = RegKelt();
    if (!store)
        return 1;
    try {
        return store->ReadIntegerForYear(0, QStringLiteral("Domyslna_klasa_cen"), 1, TowarySettingsPath);
    } catch (const std::exception &e) {
        qCWarning(lcGoods) << "Domyslna_klasa_cen:" << e.what();
        return 1;
    }
}

}   // namespace

// Keeps the end of a long path, where nodes of one branch differ. With Length 10 the twelve
// letters ABCDEFGHIJKL become ...FGHIJKL, ten characters again. With a Length under 3 the dots
// alone remain, longer than asked.
QString ShortTreePath(const QString &Path, int Length)
{
    if (Path.size() <= Length)
        return Path;
    return QStringLiteral("...") + Path.right(std::max(0, Length - 3));
}

TERabaty::TERabaty(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("ERabaty"));
    SetCaption(QStringLiteral("Rabaty hierarchiczne"));
    SetTitle(QStringLiteral("Matryca rabatów"));
    cdsMatRab = new TJSQLClientDataSet(Components());
    cdsMatRab->SetName(QStringLiteral("cdsMatRab"));
    if (IConnectSupport *work = ConnectSupport())
        cdsMatRab->SetSQLConnection(work->GetConnection());
    // The joined goods symbol leads the statement: the changes go to matrab.
    cdsMatRab->VqProvider()->OnGetTableName = [](TComponent *, TDataSet *, QString &name) {
        name = QStringLiteral("matrab");
    };
    MatrixShell = new TShlMatRab(Components());
    MatrixShell->Setup(cdsMatRab, cdsMatRab->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("M"),
                       QStringLiteral("GUID"));
    MatrixShell->OnNewRow = [this](TDataSet *ds) { newRow(ds); };

    const IUser *user = CurrentUser();
    // Decided once for the life of the editor: an administrator, or a user whose level for
    // RightKey is above 0. Without a user the matrix is read-only. The methods that change a row
    // test the flag again.
    m_editable = user && (user->IsAdministrator() || user->GetLevel(QString::fromLatin1(RightKey)) > 0);

    const int chars = fontMetrics().averageCharWidth();
    LNazwy = new QLabel(TabGeneral);
    LNazwy->setObjectName(QStringLiteral("LNazwy"));

    // What the row is for: the goods side.
    BoxTowary = new QGroupBox(QStringLiteral("Kontekst przydzielenia rabatu dla towarów i usług"), TabGeneral);
    BoxTowary->setObjectName(QStringLiteral("BoxTowary"));
    auto *goods = new QFormLayout(BoxTowary);
    // Not tied to a data field: UpdateControls sets it from the row, and its index is the kind
    // itself, so the order of TargetKinds must match the cases of ChooseDiscountTarget.
    ERodzaj_rabatu_dla_t = new QComboBox(BoxTowary);
    ERodzaj_rabatu_dla_t->setObjectName(QStringLiteral("ERodzaj_rabatu_dla_t"));
    ERodzaj_rabatu_dla_t->addItems(TargetKinds);
    ERodzaj_rabatu_dla_t->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ERodzaj_rabatu_dla_t->setMinimumContentsLength(18);
    goods->addRow(QStringLiteral("Rabat dostępny ..."), ERodzaj_rabatu_dla_t);
    BChoiceTowar = new QPushButton(QStringLiteral("Wybierz towar/usługę"), BoxTowary);
    LTowrSymbol = new TDBTextEx(BoxTowary);
    LTowrSymbol->SetDataSource(DS);
    LTowrSymbol->SetDataField(QStringLiteral("TowrSymbol"));
    LTowrSymbol->setMinimumWidth(chars * 12);
    auto *goodsRow = new QHBoxLayout;
    goodsRow->addWidget(BChoiceTowar);
    goodsRow->addWidget(LTowrSymbol, 1);
    goods->addRow(goodsRow);
    BChoiceTree = new QPushButton(QStringLiteral("Klasyfikacja hierarchicz."), BoxTowary);
    LTowar = new TDBTextEx(BoxTowary);
    LTowar->SetDataSource(DS);
    LTowar->SetDataField(QStringLiteral("towar"));
    LTowar->setMinimumWidth(chars * 16);
    auto *treeRow = new QHBoxLayout;
    treeRow->addWidget(BChoiceTree);
    treeRow->addWidget(LTowar, 1);
    goods->addRow(treeRow);
    LKlasaT = new QLabel(QStringLiteral("Klasa rabatowa towaru"), BoxTowary);
    CBKlasaT = new TDBKeyCombo(BoxTowary);
    CBKlasaT->setObjectName(QStringLiteral("CBKlasaT"));
    CBKlasaT->SetDataSource(DS);
    CBKlasaT->SetDataField(QStringLiteral("klasarabattowar"));
    goods->addRow(LKlasaT, CBKlasaT);

    // The counterparty side.
    BoxKontrahenci = new QGroupBox(QStringLiteral("Kontekst przydzielenia rabatu dla kontrahentów"), TabGeneral);
    BoxKontrahenci->setObjectName(QStringLiteral("BoxKontrahenci"));
    auto *kontrah = new QFormLayout(BoxKontrahenci);
    BChoiceKontrah = new QPushButton(QStringLiteral("Wybierz kontrahenta"), BoxKontrahenci);
    LKontrSymbol = new TDBTextEx(BoxKontrahenci);
    LKontrSymbol->SetDataSource(DS);
    LKontrSymbol->SetDataField(QStringLiteral("KontrSymbol"));
    LKontrSymbol->setMinimumWidth(chars * 12);
    auto *kontrRow = new QHBoxLayout;
    kontrRow->addWidget(BChoiceKontrah);
    kontrRow->addWidget(LKontrSymbol, 1);
    kontrah->addRow(kontrRow);
    LKlasaK = new QLabel(QStringLiteral("Klasa rabatowa kontrahenta"), BoxKontrahenci);
    CBKlasaK = new TDBKeyCombo(BoxKontrahenci);
    CBKlasaK->setObjectName(QStringLiteral("CBKlasaK"));
    CBKlasaK->SetDataSource(DS);
    CBKlasaK->SetDataField(QStringLiteral("klasarabatkontrah"));
    kontrah->addRow(LKlasaK, CBKlasaK);

    // The discount itself.
    BoxRabat = new QGroupBox(QStringLiteral("Rabat"), TabGeneral);
    BoxRabat->setObjectName(QStringLiteral("BoxRabat"));
    auto *discount = new QGridLayout(BoxRabat);
    auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, BoxRabat);
        l->setBuddy(buddy);
        return l;
    };
    CBKwotowy = new TDBKeyCombo(BoxRabat);
    CBKwotowy->setObjectName(QStringLiteral("cxCBczy_rabat_kwotowy"));
    CBKwotowy->SetDataSource(DS);
    CBKwotowy->SetDataField(QStringLiteral("czy_rabat_kwotowy"));
    CBKwotowy->SetEntries({{QStringLiteral("0"), QStringLiteral("Zwykły")}, {QStringLiteral("1"), QStringLiteral("Kwotowy")}});
    discount->addWidget(label(QStringLiteral("Rodzaj rabatu"), CBKwotowy), 0, 0);
    discount->addWidget(CBKwotowy, 0, 1);
    LRabat = new QLabel(QStringLiteral("Rabat"), BoxRabat);
    ERabat = new TDBEdit(BoxRabat);
    ERabat->setObjectName(QStringLiteral("ERabat"));
    ERabat->SetDataSource(DS);
    ERabat->SetDataField(QStringLiteral("procent"));
    ERabat->setMinimumWidth(chars * 12);
    discount->addWidget(LRabat, 0, 2);
    discount->addWidget(ERabat, 0, 3);
    EPriorytet = new TDBEdit(BoxRabat);
    EPriorytet->SetDataSource(DS);
    EPriorytet->SetDataField(QStringLiteral("priorytet"));
    EPriorytet->setMinimumWidth(chars * 6);
    discount->addWidget(label(QStringLiteral("Priorytet (0..9)"), EPriorytet), 1, 2);
    discount->addWidget(EPriorytet, 1, 3);
    BChoiceKlasaCenowa = new QPushButton(QStringLiteral("Wybierz klasę"), BoxRabat);
    CBCennik = new TDBKeyCombo(BoxRabat);
    CBCennik->setObjectName(QStringLiteral("CBCennik"));
    CBCennik->SetDataSource(DS);
    CBCennik->SetDataField(QStringLiteral("cennik"));
    BChoiceKlasaCenowa->setMinimumWidth(BChoiceKlasaCenowa->sizeHint().width());
    auto *priceRow = new QHBoxLayout;
    priceRow->addWidget(CBCennik, 1);
    priceRow->addWidget(BChoiceKlasaCenowa);
    discount->addWidget(label(QStringLiteral("Klasa cen"), CBCennik), 1, 0);
    discount->addLayout(priceRow, 1, 1);
    LWaznosc = new QLabel(QStringLiteral("Ważny do dnia...:"), BoxRabat);
    EWaznosc = new TJDBDateEdit(BoxRabat);
    EWaznosc->SetDataSource(DS);
    EWaznosc->SetDataField(QStringLiteral("waznosc"));
    discount->addWidget(LWaznosc, 2, 2);
    discount->addWidget(EWaznosc, 2, 3);
    EWarunek = new TDBEdit(BoxRabat);
    EWarunek->SetDataSource(DS);
    EWarunek->SetDataField(QStringLiteral("warunek"));
    EWarunek->setMinimumWidth(chars * 16);
    discount->addWidget(label(QStringLiteral("Warunek udzielenia"), EWarunek), 2, 0);
    discount->addWidget(EWarunek, 2, 1);
    discount->setColumnStretch(1, 2);
    discount->setColumnStretch(3, 1);

    FGL = new TFGridList(TabGeneral);
    FGL->setObjectName(QStringLiteral("FGLMatRab"));
    GridList = FGL->GL;

    auto *sides = new QHBoxLayout;
    sides->addWidget(BoxTowary, 3);
    sides->addWidget(BoxKontrahenci, 2);
    auto *column = new QVBoxLayout(TabGeneral);
    column->addWidget(LNazwy);
    column->addLayout(sides);
    column->addWidget(BoxRabat);
    column->addWidget(FGL, 1);

    auto action = [this](const QString &text) {
        auto *a = new QAction(text, this);
        MenuDane->addAction(a);
        return a;
    };
    // Both are "Klasyfikacja" in their own boxes; side by side in one menu
    // and tool bar they say which classification they choose a node of.
    ActionTreeTowary = action(QStringLiteral("Klasyfikacja towarów..."));
    ActionTreeKontrahent = action(QStringLiteral("Klasyfikacja kontrahentów..."));
    ActionChoiceTowar = action(QStringLiteral("Wybierz towar/usługę"));
    ActionChoiceTree_T = action(QStringLiteral("Klasyfikacja hierarchicz."));
    ActionChoiceKontrah = action(QStringLiteral("Wybierz kontrahenta"));
    ChoiceKlasaCenowa = action(QStringLiteral("Wybierz klasę"));
    ToolBarCustom->addAction(ActionTreeTowary);
    ToolBarCustom->addAction(ActionTreeKontrahent);
    connect(BChoiceTowar, &QPushButton::clicked, ActionChoiceTowar, &QAction::trigger);
    connect(BChoiceTree, &QPushButton::clicked, ActionChoiceTree_T, &QAction::trigger);
    connect(BChoiceKontrah, &QPushButton::clicked, ActionChoiceKontrah, &QAction::trigger);
    connect(BChoiceKlasaCenowa, &QPushButton::clicked, ChoiceKlasaCenowa, &QAction::trigger);
    connect(ActionChoiceTowar, &QAction::triggered, this, [this] { Guarded([this] { ChooseDiscountTarget(0); }); });
    connect(ActionChoiceTree_T, &QAction::triggered, this, [this] { Guarded([this] { ChooseDiscountTarget(1); }); });
    connect(ActionChoiceKontrah, &QAction::triggered, this, [this] { Guarded([this] { chooseKontrah(); }); });
    connect(ChoiceKlasaCenowa, &QAction::triggered, this, [this] { Guarded([this] { chooseKlasaCenowa(); }); });
    connect(ActionTreeTowary, &QAction::triggered, this, [this] {
        Guarded([this] {
            // The picker starts from the present node, and the shell gets the new one after a
            // successful choice, so giving up leaves the matrix as it is. The node's key is not
            // needed here.
            QString path = MatrixShell->GoodsTreeNode, guid;
            if (!ChooseGoodsNode || !ChooseGoodsNode(path, guid))
                return;
            MatrixShell->GoodsTreeNode = path;
            OpenMatrix();
        });
    });
    connect(ActionTreeKontrahent, &QAction::triggered, this, [this] {
        Guarded([this] {
            QString path = MatrixShell->KontrTreeNode;
            if (!ChooseKontrahNode || !ChooseKontrahNode(path))
                return;
            MatrixShell->KontrTreeNode = path;
            OpenMatrix();
        });
    });
    // activated comes from the user alone, not from setCurrentIndex, so UpdateControls can set the
    // kind shown without starting a choice.
    connect(ERodzaj_rabatu_dla_t, &QComboBox::activated, this, [this](int index) {
        Guarded([this, index] { targetKindChosen(index); });
    });
    DS->OnDataChange = [this](TDataSource *, TField *field) {
        // A null field means that the whole record changed, for instance by moving to another row;
        // a change of one field does not refresh the controls here.
        if (!field)
            UpdateControls();
    };

    // The four choices are function members, tested for being set before each use, so other
    // pickers can be put in their place. Each answers false for a choice given up, and the caller
    // then changes nothing.
    ChooseGoods = [](QString &guid, QString &symbol) {
        TDBPlacesSlowniki *place = GoodsRegisterPlace();
        Variant key(guid);
        if (!place || !place->GUI_Choice(key, QStringLiteral("Wybierz towar")) || VarToStr(key).isEmpty())
            return false;
        guid = VarToStr(key);
        symbol = readMatrabText(QStringLiteral("SELECT symbol FROM TowrNg WHERE GUID = ?"), guid);
        return true;
    };
    ChooseGoodsNode = [](QString &path, QString &guid) {
        if (!ChooseClassificationNode(tdGoods, path))
            return false;
        guid = ClassificationNodeGUID(tdGoods, path);
        return true;
    };
    ChooseKontrahNode = [](QString &path) { return ChooseClassificationNode(tdKontrahKategorie, path); };
    ChooseGoodsClass = [](int &idn) { return ChooseGoodsDiscountClass(idn); };
    resize(900, 620);
}

TERabaty::~TERabaty() = default;

int TERabaty::View() const { return MatrixShell->View; }

// The scope is written before the rows are opened, and the class names are loaded before them too,
// since the grid's texts and the combos use the names. It must run before Execute, as in
// ShowRabaty.
void TERabaty::Init(int View, const QString &GoodsGUID, const QString &GoodsTreeNode, const QString &KontrTreeNode,
                    const QString &KontrGUID)
{
    MatrixShell->View = View;
    MatrixShell->GoodsGUID = GoodsGUID;
    MatrixShell->GoodsTreeNode = GoodsTreeNode;
    MatrixShell->KontrTreeNode = KontrTreeNode;
    MatrixShell->KontrGUID = KontrGUID;
    loadClassNames();
    OpenMatrix();
    QStringList names;
    if (const QString goods = readMatrabText(QStringLiteral("select nazwa from TowrNg where GUID = ?"), GoodsGUID);
        !goods.isEmpty())
        names << QStringLiteral("Towar: %1").arg(goods);
    if (const QString kontr = readMatrabText(QStringLiteral("select nazwa from kontrah where GUID = ?"), KontrGUID);
        !kontr.isEmpty())
        names << QStringLiteral("Kontrahent: %1").arg(kontr);
    LNazwy->setText(names.join(QStringLiteral("   ")));
    LNazwy->setVisible(!names.isEmpty());
    UpdateControls();
}

// Goods and counterparty classes share one table and are told apart by typ, so each gets a map of
// its own. The maps serve the combos here and the grid's texts later.
void TERabaty::loadClassNames()
{
    m_goodsClasses = readClassNames(QStringLiteral("SELECT idn, nazwa FROM klasyrabatowe WHERE typ = 'T'"));
    m_kontrahClasses = readClassNames(QStringLiteral("SELECT idn, nazwa FROM klasyrabatowe WHERE typ = 'K'"));
    m_priceClasses = readClassNames(QStringLiteral("SELECT idn, nazwa FROM klasycen"));
    CBKlasaT->SetEntries(classEntries(m_goodsClasses));
    CBKlasaK->SetEntries(classEntries(m_kontrahClasses));
    CBCennik->SetEntries(classEntries(m_priceClasses));
}

void TERabaty::OpenMatrix()
{
    // A reopening would throw away unsaved changes and the row being typed, so it is refused
    // without a message; UpdateControls disables the two node actions in that same state.
    if (cdsMatRab->Active() && (cdsMatRab->ChangeCount() > 0 || cdsMatRab->State() != dsBrowse))
        return;
    MatrixShell->Close();
    MatrixShell->RefreshCycle(false);
    // Before Execute has handed the shell to the editor there is nothing to bind, and the call
    // from Init ends with the rows read.
    if (Shell() == MatrixShell)
        BindData();
}

void TERabaty::BindData()
{
    TEData::BindData();
    FGL->SetShell(MatrixShell);
    TDataSet *ds = cdsMatRab;
    if (!ds->Active())
        return;
    ds->SetReadOnly(!m_editable);
    for (int i = 0; i < ds->FieldCount(); ++i)
        ds->Fields().Fields(i)->SetVisible(false);
    const struct {
        const char *Name, *Label;
        int Width;
    } columns[] = {{"StatusT", "Towar", 32},       {"StatusK", "Kontrahent", 30}, {"cennik", "Klasa cen", 12},
                   {"procent", "Rabat %", 8},      {"rabat_kwotowy", "Kwota", 9}, {"priorytet", "Priorytet", 10},
                   {"waznosc", "Ważny do", 12},    {"warunek", "Warunek", 20}};
    int index = 0;
    for (const auto &c : columns)
        if (TField *f = ds->FindField(QString::fromLatin1(c.Name))) {
            f->SetVisible(true);
            f->SetIndex(index++);
            f->SetDisplayLabel(QString::fromUtf8(c.Label));
            f->SetDisplayWidth(c.Width);
        }
    // These two show a text composed by the handlers below from several other fields, so typing in
    // them would have nowhere to go.
    for (const char *name : {"StatusT", "StatusK"})
        if (TField *f = ds->FindField(QString::fromLatin1(name)))
            f->SetReadOnly(true);
    if (TField *f = ds->FindField(QStringLiteral("StatusT")))
        f->OnGetText = [this](TField *field, QString &text, bool) { text = statusT(field->DataSet()); };
    if (TField *f = ds->FindField(QStringLiteral("StatusK")))
        f->OnGetText = [this](TField *field, QString &text, bool) { text = statusK(field->DataSet()); };
    if (TField *f = ds->FindField(QStringLiteral("cennik")))
        f->OnGetText = [this](TField *field, QString &text, bool display) {
            // The grid shows the class name, or the number when the name is not known: class 3
            // without a name shows as 3. For editing the number itself is given, as that is what
            // the field stores.
            text = display ? m_priceClasses.value(field->AsInteger(), field->AsString()) : field->AsString();
        };
    if (TField *f = ds->FindField(QStringLiteral("procent")))
        f->OnGetText = [](TField *field, QString &text, bool display) {
            // This column and the next share the discount between them by the row's kind. With
            // czy_rabat_kwotowy 0 and procent 12.5 this one shows 12.5 with two decimals and a
            // percent sign, and rabat_kwotowy stays blank; with 1 it is the other way round. The
            // editing text is the plain value in both.
            if (!display)
                text = field->AsString();
            else
                text = matrabInt(field->DataSet(), "czy_rabat_kwotowy") == 1
                           ? QString()
                           : FormatFloat(QStringLiteral("##0.00"), field->AsFloat()) + u'%';
        };
    if (TField *f = ds->FindField(QStringLiteral("rabat_kwotowy")))
        f->OnGetText = [](TField *field, QString &text, bool display) {
            text = !display ? field->AsString()
                   : matrabInt(field->DataSet(), "czy_rabat_kwotowy") == 1 ? FormatFloat(QStringLiteral("##0.00"), field->AsFloat())
                                                                       : QString();
        };
    if (TField *f = ds->FindField(QStringLiteral("priorytet")))
        f->OnGetText = [](TField *field, QString &text, bool display) {
            text = display && field->AsInteger() == 0 ? QStringLiteral("domyślny") : field->AsString();
        };
    // The amount or the percent, as the kind of the row says.
    if (TField *f = ds->FindField(QStringLiteral("czy_rabat_kwotowy")))
        f->OnChange = [this](TField *) { UpdateControls(); };
    UpdateControls();
}

// Composes the goods text by the row's kind: 0 with symbol AB1 gives "dla towaru: AB1", 1 the
// shortened path, 2 the class name. A missing symbol or an unknown class shows "(brak)", and a
// kind outside 0..2 an empty text.
QString TERabaty::statusT(TDataSet *ds) const
{
    switch (matrabInt(ds, "rodzaj_rabatu_dla_t")) {
    case 0: {
        const QString symbol = matrabText(ds, "TowrSymbol");
        return QStringLiteral("dla towaru: ") + (symbol.isEmpty() ? QStringLiteral("(brak)") : symbol);
    }
    case 1:
        return QStringLiteral("dla klasyf. tow.: ") + ShortTreePath(matrabText(ds, "towar"));
    case 2:
        return QStringLiteral("dla klasy rab.: ") +
               ShortTreePath(m_goodsClasses.value(matrabInt(ds, "klasarabattowar"), QStringLiteral("(brak)")));
    default:
        return {};
    }
}

QString TERabaty::statusK(TDataSet *ds) const
{
    switch (matrabInt(ds, "rodzaj_rabatu_dla_k")) {
    case 0: {
        const QString symbol = matrabText(ds, "KontrSymbol");
        return QStringLiteral("dla kontrahenta: ") + (symbol.isEmpty() ? QStringLiteral("(brak)") : symbol);
    }
    case 1:
        return QStringLiteral("dla klasyf. kontr.: ") + ShortTreePath(matrabText(ds, "kontrahent"));
    case 2:
        return QStringLiteral("dla klasy rab.: ") +
               m_kontrahClasses.value(matrabInt(ds, "klasarabatkontrah"), QStringLiteral("(brak)"));
    default:
        return {};
    }
}

// Fills a new row by the view. In the goods view the target is known and nothing is asked;
// otherwise the user picks a kind and then the target. Abort leaves by an exception, so the row is
// not filled any further.
void TERabaty::newRow(TDataSet *ds)
{
    // Tells ChooseDiscountTarget not to refresh the controls while the row is half filled; the old
    // value also comes back when Abort throws.
    const QScopedValueRollback inNewRow(m_inNewRow, true);
    matrabSet(ds, "cennik", defaultPriceClass());
    if (View() == dvGoods) {
        matrabSet(ds, "GuidT", MatrixShell->GoodsGUID);
        matrabSet(ds, "towar", MatrixShell->GoodsTreeNode);
        matrabSet(ds, "rodzaj_rabatu_dla_t", 0);
        matrabSet(ds, "TowrSymbol", readMatrabText(QStringLiteral("SELECT symbol FROM TowrNg WHERE GUID = ?"), MatrixShell->GoodsGUID));
    } else {
        // The current node is the starting point of the picker for kind 1, which reads it from the
        // row. Kinds 0 and 2 empty it again when they store their target.
        matrabSet(ds, "towar", MatrixShell->GoodsTreeNode);
        int kind = 0;
        if (Screen().ValueDialogs().ExecuteRadioChoiceList(TargetKindCaption, TargetKinds, kind) < 0)
            Abort();
        matrabSet(ds, "rodzaj_rabatu_dla_t", kind);
        if (!ChooseDiscountTarget(kind))
            Abort();
    }
    matrabSet(ds, "kontrahent", MatrixShell->KontrTreeNode);
    if (View() == dvKontrah) {
        // The symbol is read along with the key, because statusK shows the symbol and the new row
        // would read "(brak)" without it.
        matrabSet(ds, "GuidK", MatrixShell->KontrGUID);
        matrabSet(ds, "KontrSymbol",
              readMatrabText(QStringLiteral("SELECT symbol FROM kontrah WHERE GUID = ?"), MatrixShell->KontrGUID));
    }
}

// Asks for the target of one kind and stores it in the current row; a negative Kind takes the kind
// the row already has. Each case asks first and opens the row for editing after a successful
// choice, so giving up leaves the row untouched and returns false.
bool TERabaty::ChooseDiscountTarget(int Kind)
{
    TDataSet *ds = cdsMatRab;
    if (!ds->Active() || !m_editable)
        return false;
    if (Kind < 0)
        Kind = matrabInt(ds, "rodzaj_rabatu_dla_t");
    switch (Kind) {
    case 0: {
        QString guid = matrabText(ds, "GuidT"), symbol;
        if (!ChooseGoods || !ChooseGoods(guid, symbol))
            return false;
        matrabEdit(ds);
        matrabSet(ds, "GuidT", guid);
        matrabSet(ds, "TowrSymbol", symbol);
        // The fields of the other kinds are emptied, so that a row carries one target: going from
        // the node 01 to a goods sets GuidT and empties towar, grupaGUID and the class.
        matrabSet(ds, "towar", QString());
        matrabSet(ds, "grupaGUID", QString());
        matrabSet(ds, "klasarabattowar", 0);
        break;
    }
    case 1: {
        QString path = matrabText(ds, "towar"), guid;
        if (!ChooseGoodsNode || !ChooseGoodsNode(path, guid))
            return false;
        matrabEdit(ds);
        matrabSet(ds, "towar", path);
        matrabSet(ds, "grupaGUID", guid);
        matrabSet(ds, "GuidT", QString());
        matrabSet(ds, "TowrSymbol", QString());
        matrabSet(ds, "klasarabattowar", 0);
        break;
    }
    case 2: {
        int idn = matrabInt(ds, "klasarabattowar");
        if (!ChooseGoodsClass || !ChooseGoodsClass(idn))
            return false;
        matrabEdit(ds);
        matrabSet(ds, "klasarabattowar", idn);
        matrabSet(ds, "towar", QString());
        matrabSet(ds, "grupaGUID", QString());
        matrabSet(ds, "GuidT", QString());
        matrabSet(ds, "TowrSymbol", QString());
        break;
    }
    default:
        return false;
    }
    // Written after the target, in one place for the three cases; a choice given up has returned
    // before this, and the old kind stays.
    matrabSet(ds, "rodzaj_rabatu_dla_t", Kind);
    if (!m_inNewRow)
        UpdateControls();
    return true;
}

void TERabaty::ApplyTargetKind(int Kind)
{
    // One goods is the goods of view 1: nothing to choose there.
    if (View() != dvGoods)
        ChooseDiscountTarget(Kind);
    // Needed also after a choice given up: the combo box already shows the kind the user picked,
    // and this puts it back to the row's.
    UpdateControls();
}

void TERabaty::targetKindChosen(int Kind)
{
    TDataSet *ds = cdsMatRab;
    // Picking the kind that the row already has asks nothing. The controls are still refreshed,
    // since on an empty matrix the combo box must go back to 0.
    if (!ds->Active() || ds->IsEmpty() || Kind == matrabInt(ds, "rodzaj_rabatu_dla_t")) {
        UpdateControls();
        return;
    }
    ApplyTargetKind(Kind);
}

void TERabaty::chooseKontrah()
{
    TDataSet *ds = cdsMatRab;
    TDBPlacesKontrahent *place = PlaceKontrahent();
    if (!ds->Active() || ds->IsEmpty() || !place || !m_editable)
        return;
    if (!place->GUI_ChoiceForField(ds->FieldByName(QStringLiteral("GuidK")), QStringLiteral("Wybierz kontrahenta")))
        return;
    QString text;
    place->GetKeyDisplayText(Variant(matrabText(ds, "GuidK")), text);
    matrabSet(ds, "KontrSymbol", text);
    matrabSet(ds, "rodzaj_rabatu_dla_k", 0);
    UpdateControls();
}

void TERabaty::chooseKlasaCenowa()
{
    TDataSet *ds = cdsMatRab;
    TDBPlacesSlowniki *place = PlaceSlowniki(RabatyPriceClassesSysId);
    if (!ds->Active() || ds->IsEmpty() || !place || !m_editable)
        return;
    place->GUI_ChoiceForField(ds->FieldByName(QStringLiteral("cennik")), QStringLiteral("Wybierz klasę"));
}

// Brings the controls in line with the view, the current row and the user's right. It writes no
// field of the row, so it can follow a change of record, a binding or a choice given up alike.
void TERabaty::UpdateControls()
{
    TClientDataSet *ds = cdsMatRab;
    const bool rows = ds->Active() && !ds->IsEmpty();
    // Pending covers logged changes and a row still in edit; OpenMatrix refuses in both cases, so
    // the node actions are disabled here.
    const bool pending = ds->Active() && (ds->ChangeCount() > 0 || ds->State() != dsBrowse);
    LWaznosc->setVisible(PriceFlags().MatrixValidityFilter);
    EWaznosc->setVisible(PriceFlags().MatrixValidityFilter);
    BoxTowary->setVisible(View() != dvGoods);
    BoxKontrahenci->setVisible(View() == dvAll || View() == dvGoods);
    ActionTreeTowary->setEnabled((View() == dvAll || View() == dvGoods) && !pending);
    ActionTreeKontrahent->setEnabled((View() == dvAll || View() == dvKontrah) && !pending);
    const int kindT = rows ? matrabInt(ds, "rodzaj_rabatu_dla_t") : 0;
    {
        const QSignalBlocker block(ERodzaj_rabatu_dla_t);
        ERodzaj_rabatu_dla_t->setCurrentIndex(kindT);
    }
    // Without rows the kind is 0 and the goods button shows. A kind outside 0..2 changes nothing,
    // and the controls of the row before stay.
    if (kindT >= 0 && kindT <= 2) {
        BChoiceTowar->setVisible(kindT == 0);
        LTowrSymbol->setVisible(kindT == 0);
        BChoiceTree->setVisible(kindT == 1);
        LTowar->setVisible(kindT == 1);
        LKlasaT->setVisible(kindT == 2);
        CBKlasaT->setVisible(kindT == 2);
    }
    const bool kontrahOne = !rows || matrabInt(ds, "rodzaj_rabatu_dla_k") == 0;
    BChoiceKontrah->setVisible(kontrahOne);
    LKontrSymbol->setVisible(kontrahOne);
    LKlasaK->setVisible(!kontrahOne);
    CBKlasaK->setVisible(!kontrahOne);
    const bool amount = rows && matrabInt(ds, "czy_rabat_kwotowy") == 1;
    LRabat->setText(amount ? QStringLiteral("Kwota") : QStringLiteral("Rabat"));
    // One edit serves both kinds of discount by changing its field: 1 in czy_rabat_kwotowy binds
    // it to rabat_kwotowy under the label Kwota, anything else to procent.
    ERabat->SetDataField(amount ? QStringLiteral("rabat_kwotowy") : QStringLiteral("procent"));
    // Buttons need a row to write to, so they depend on rows as well as on the right; the
    // data-bound controls below follow the right alone.
    for (QWidget *w : {static_cast<QWidget *>(ERodzaj_rabatu_dla_t), static_cast<QWidget *>(BChoiceTowar),
                       static_cast<QWidget *>(BChoiceTree), static_cast<QWidget *>(BChoiceKontrah),
                       static_cast<QWidget *>(BChoiceKlasaCenowa)})
        w->setEnabled(m_editable && rows);
    for (TDBKeyCombo *c : {CBKlasaT, CBKlasaK, CBKwotowy, CBCennik})
        c->SetReadOnly(!m_editable);
    for (TDBEdit *e : {ERabat, EPriorytet, EWarunek})
        e->SetReadOnly(!m_editable);
}

// The editor's own right can narrow what the base class allows, never widen it.
bool TERabaty::IsShellReadOnly() { return !m_editable || TEData::IsShellReadOnly(); }

bool TERabaty::ApplyUpdates()
{
    if (!m_editable) {
        AgreeClose = true;
        return true;
    }
    // Read before the base class applies the changes, since a successful apply empties the change
    // log.
    const bool pending = cdsMatRab->Active() && cdsMatRab->ChangeCount() > 0;
    if (!TEData::ApplyUpdates())
        return false;
    // The counterparty's history says his discounts changed, once the
    // changes are on the server.
    if (pending && !MatrixShell->KontrGUID.isEmpty())
        if (IActivityLog *log = ActivityLog())
            log->LogAction(PlaceId, alaChanges, MatrixShell->KontrGUID, LogText, QStringLiteral("kontrah"));
    return true;
}

// The editor lives for this call and holds the shell given to Execute, so both go together at the
// end. The key passed is empty: no particular row is asked for.
int ShowRabaty(int View, const QString &GoodsGUID, const QString &GoodsTreeNode, const QString &KontrTreeNode,
               const QString &KontrGUID)
{
    TERabaty editor;
    editor.Init(View, GoodsGUID, GoodsTreeNode, KontrTreeNode, KontrGUID);
    editor.Execute(Variant(), TEData::ModeEdit, editor.MatrixShell);
    return editor.ModalResult();
}

int ShowRabatyAll() { return ShowRabaty(dvAll, QString(), QString(), QString(), QString()); }
