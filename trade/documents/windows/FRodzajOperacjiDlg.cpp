/*
 * Runs the wizard in which the user picks an operation kind and then its type, currency,
 * warehouses and cash desk or bank account. The two functions at the end create the dialog,
 * prepare it, run it and copy the result back. The pages write into the working copy m_params, and
 * the caller's parameters change only after an accepted choice. UpdateForKind follows the selected
 * kind and decides which pages are on; RefreshPageStates and skipSingleChoicePages then apply the
 * last limits. Each Prepare method must run before its matching Finish method.
 */
#include "trade/documents/windows/FRodzajOperacjiDlg.h"

#include "trade/documents/DocumentSettings.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/OperListRoutines.h"

#include "bases/AppCenter.h"
#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "dialogs/SmartWizard.h"
#include "dictionaries/slowniki/windows/DBPlacesMagazyny.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/currencies/D_Waluty.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcKindChoice, "tarnik.trade.kinds")

constexpr int WarehouseNode = 5500, CashDeskNode = 5700, BankNode = 5800;

// The dialog filters and moves through its lists, so it works on copies and leaves the cursors and
// filters of the shared dictionaries alone. The result is never null: a missing or closed source
// gives a closed dataset, which rowsOf counts as 0 rows.
std::unique_ptr<TClientDataSet> copyOf(TClientDataSet *source)
{
    auto copy = std::make_unique<TClientDataSet>();
    if (source && source->Active()) {
        copy->SetData(source->Data());
        if (!copy->Active())
            copy->Open();
    }
    return copy;
}

// Only the named fields are shown, in that order, with their captions.
void showColumns(TDataSet *ds, const QList<std::pair<QString, QString>> &columns)
{
    if (!ds || !ds->Active())
        return;
    for (int i = 0; i < ds->FieldCount(); ++i)
        ds->Fields()[i]->SetVisible(false);
    // The index grows only for fields that exist, so a missing name leaves no gap. With three
    // names and the second one absent, the others get 0 and 1.
    int index = 0;
    for (const auto &[name, caption] : columns)
        if (TField *f = ds->FindField(name)) {
            f->SetVisible(true);
            if (!caption.isEmpty())
                f->SetDisplayLabel(caption);
            f->SetIndex(index++);
        }
}

void setWidth(TDataSet *ds, const QString &name, int width)
{
    if (TField *f = ds && ds->Active() ? ds->FindField(name) : nullptr)
        f->SetDisplayWidth(width);
}

int intAt(TDataSet *ds, const QString &name)
{
    // A missing, closed or empty dataset, an absent field and a null value all give 0, the same
    // value the parameters hold for no choice.
    TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(name) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

void locate(TDataSet *ds, const QString &name, int value)
{
    if (ds && ds->Active() && !ds->IsEmpty())
        ds->Locate(name, Variant(value));
}

TGridList *makeGrid(QWidget *parent, const char *name, TDataSource *source)
{
    auto *grid = new TGridList(parent);
    grid->setObjectName(QLatin1String(name));
    grid->SetOptions(dgTitles | dgColumnResize | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    grid->SetDataSource(source);
    return grid;
}

QPixmap nodePicture(int node)
{
    const QIcon icon = GetNodeLargeIcon(node);
    return icon.isNull() ? QPixmap() : icon.pixmap(TGridList::GraphicSize, TGridList::GraphicSize);
}

// A page: its caption above its list.
QWidget *page(QStackedWidget *book, const char *name, QLabel *caption, QWidget *list)
{
    auto *w = new QWidget(book);
    w->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(w);
    if (caption) {
        caption->setParent(w);
        caption->setBuddy(list);
        layout->addWidget(caption);
    }
    if (list) {
        list->setParent(w);
        layout->addWidget(list, 1);
    }
    // addWidget appends, so the order in which buildPages adds its pages gives each one its index.
    // The pg constants and the wizard address pages by that index, and a page inserted in the
    // middle shifts the ones after it.
    book->addWidget(w);
    return w;
}

}   // namespace

std::function<TKindChoiceSources()> &KindChoiceSources()
{
    // Built once and returned by reference, so a caller can put another provider in its place. The
    // body runs on each call and looks the dictionaries up afresh.
    static std::function<TKindChoiceSources()> sources = [] {
        TKindChoiceSources s;
        if (TDSlowniki *dictionaries = DSlowniki()) {
            s.Warehouses = dictionaries->DataSet(u"cdsMagazyny"_s);
            s.CashDesks = dictionaries->DataSet(u"cdsKasy"_s);
            s.BankAccounts = dictionaries->DataSet(u"cdsBanki"_s);
        }
        if (TDWaluty *currencies = DWaluty())
            s.Currencies = currencies->cdsWaluty();
        // Receipt chooses which of the place's two conditions is asked for. Without a cash place
        // the result stays empty, which PrepareCashBankList turns into a filter that matches
        // nothing.
        s.CashDeskCondition = [](bool Receipt) {
            QString condition;
            if (IDBPlacesKasy *place = PlaceKasy()) {
                if (Receipt)
                    place->GetKPCondition(u"Idn"_s, condition);
                else
                    place->GetKWCondition(u"Idn"_s, condition);
            }
            return condition;
        };
        return s;
    };
    return sources;
}

// ------------------------------------------------------------------ the form

TFRodzajOperacjiDlg::TFRodzajOperacjiDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"FRodzajOperacjiDlg"_s);
    setWindowTitle(u"Wybór operacji"_s);
    m_typesSource = std::make_unique<TDataSource>();
    m_currenciesSource = std::make_unique<TDataSource>();
    m_fromSource = std::make_unique<TDataSource>();
    m_toSource = std::make_unique<TDataSource>();
    m_cashBankSource = std::make_unique<TDataSource>();
    m_types = std::make_unique<TClientDataSet>();
    m_from = std::make_unique<TClientDataSet>();
    m_to = std::make_unique<TClientDataSet>();
    m_cash = std::make_unique<TClientDataSet>();
    m_banks = std::make_unique<TClientDataSet>();
    buildPages();
}

TFRodzajOperacjiDlg::~TFRodzajOperacjiDlg()
{
    // The grids let go of their sources before the datasets go.
    for (TGridList *g : {GLTypy, GLWaluty, GLMagFrom, GLMagTo, GLKasy})
        g->SetDataSource(nullptr);
}

void TFRodzajOperacjiDlg::buildPages()
{
    NoteBook = new QStackedWidget(this);
    NoteBook->setObjectName(u"NoteBook"_s);

    // 0: groups.
    LVGrupy = new QTreeWidget;
    LVGrupy->setObjectName(u"LVGrupy"_s);
    LVGrupy->setHeaderLabels({u"Grupy operacji ..."_s});
    LVGrupy->setRootIsDecorated(false);
    page(NoteBook, "nbGrupaOperacji", new QLabel(u"Wybierz &Grupy operacji:"_s), LVGrupy);

    // 1: kinds.
    LVOperacje = new QTreeWidget;
    LVOperacje->setObjectName(u"LVOperacje"_s);
    LVOperacje->setHeaderLabels({u"Nazwa dokumentu"_s, u"Rodzaj"_s});
    LVOperacje->setRootIsDecorated(false);
    LVOperacje->header()->setStretchLastSection(false);
    LVOperacje->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    LVOperacje->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    QWidget *kinds = page(NoteBook, "nbOperacje", new QLabel(u"Wy&bierz operację:"_s), LVOperacje);
    LWybrano = new QLabel(kinds);
    LWybrano->setObjectName(u"LWybrano"_s);
    LWybrano->setWordWrap(true);
    CBTymczasowa = new QCheckBox(u"Tymczasowa?"_s, kinds);
    CBTymczasowa->setObjectName(u"CBTymczasowa"_s);
    kinds->layout()->addWidget(LWybrano);
    kinds->layout()->addWidget(CBTymczasowa);

    // 2: types.
    m_typesSource->SetDataSet(m_types.get());
    // The grid holds the source, not the dataset, so readSources can put a new m_types behind it
    // without touching the grid.
    GLTypy = makeGrid(nullptr, "GLTypy", m_typesSource.get());
    page(NoteBook, "nbRodzajTyp", new QLabel(u"Wybierz typ:"_s), GLTypy);

    // 3: currency.
    auto *currency = new QWidget(NoteBook);
    currency->setObjectName(u"nbInternational"_s);
    RBNotWaluta = new QRadioButton(u"Dokument nie zawiera pozycji w walucie obcej ?"_s, currency);
    RBNotWaluta->setObjectName(u"RBNotWaluta"_s);
    RBWaluta = new QRadioButton(u"Dokument zawiera pozycje w walucie obcej ?"_s, currency);
    RBWaluta->setObjectName(u"RBWaluta"_s);
    RBNotWaluta->setChecked(true);
    GLWaluty = makeGrid(currency, "GLWaluty", m_currenciesSource.get());
    auto *currencyLayout = new QVBoxLayout(currency);
    currencyLayout->addWidget(RBNotWaluta);
    currencyLayout->addWidget(RBWaluta);
    currencyLayout->addWidget(GLWaluty, 1);
    currencyLayout->addStretch();
    NoteBook->addWidget(currency);

    // 4: an invoice for a warehouse document.
    auto *attach = new QWidget(NoteBook);
    attach->setObjectName(u"nbZalacznik"_s);
    RBNoAtach = new QRadioButton(u"Typowy dokument zawierający własne pozycje"_s, attach);
    RBNoAtach->setObjectName(u"RBNoAtach"_s);
    RBAtach = new QRadioButton(u"Dokument będzie wystawiony na podstawie"_s, attach);
    RBAtach->setObjectName(u"RBAtach"_s);
    RBNoAtach->setChecked(true);
    auto *attachText = new QLabel(u"stosownego dokumentu magazynowego."_s, attach);
    attachText->setIndent(24);
    auto *attachLayout = new QVBoxLayout(attach);
    attachLayout->addWidget(RBNoAtach);
    attachLayout->addWidget(RBAtach);
    attachLayout->addWidget(attachText);
    attachLayout->addStretch();
    NoteBook->addWidget(attach);

    // 5, 6: warehouses; 7: cash desks or bank accounts.
    m_fromSource->SetDataSet(m_from.get());
    m_toSource->SetDataSet(m_to.get());
    GLMagFrom = makeGrid(nullptr, "GLMagFrom", m_fromSource.get());
    GLMagTo = makeGrid(nullptr, "GLMagTo", m_toSource.get());
    page(NoteBook, "nbMagFrom", new QLabel(u"Rozchód dotyczy magazynu..."_s), GLMagFrom);
    page(NoteBook, "nbMagTo", new QLabel(u"Przychód dotyczy magazynu..."_s), GLMagTo);
    GLKasy = makeGrid(nullptr, "GLKasy", m_cashBankSource.get());
    LKasy = new QLabel(u"Wybierz kasę"_s);
    LKasy->setObjectName(u"LKasy"_s);
    page(NoteBook, "nbKasy", LKasy, GLKasy);

    const QPixmap warehouse = nodePicture(WarehouseNode);
    for (TGridList *g : {GLMagFrom, GLMagTo}) {
        g->SetShowGraphics(!warehouse.isNull());
        g->OnNeedGraphic = [warehouse](TGridList *, int column, TAlignBmp &, QPixmap &picture) {
            if (column == 0)
                picture = warehouse;
        };
    }
    // One grid serves both cash desks and bank accounts, so the picture is chosen while drawing,
    // from the group PrepareCashBankList set last.
    GLKasy->OnNeedGraphic = [this](TGridList *, int column, TAlignBmp &, QPixmap &picture) {
        if (column == 0)
            picture = nodePicture(m_cashBankGroup == kgBN ? BankNode : CashDeskNode);
    };
    GLKasy->SetShowGraphics(!nodePicture(CashDeskNode).isNull());
    if (TDWaluty *currencies = DWaluty()) {
        GLWaluty->SetShowGraphics(true);
        GLWaluty->OnNeedGraphic = [currencies](TGridList *, int column, TAlignBmp &, QPixmap &picture) {
            currencies->GetFlagGraphic(column, picture);
        };
    }

    // The buttons and the wizard over the pages.
    auto *prev = new QPushButton(this);
    auto *next = new QPushButton(this);
    auto *finish = new QPushButton(this);
    auto *cancel = new QPushButton(this);
    prev->setObjectName(u"BtnWroc"_s);
    next->setObjectName(u"BtnNastepny"_s);
    finish->setObjectName(u"BtnZakoncz"_s);
    cancel->setObjectName(u"BtnAnuluj"_s);
    m_wizard = new TSmartWizard(this);
    m_wizard->SetAllPages(NoteBook);
    m_wizard->SetPrevButton(prev);
    m_wizard->SetNextButton(next);
    m_wizard->SetFinishButton(finish);
    m_wizard->SetCancelButton(cancel);
    m_wizard->OnValidation = [this](int p, int &target, TSmartWizard::TMoveKind kind, bool &accept) {
        WizardValidation(p, target, int(kind), accept);
    };
    m_wizard->OnNextClick = [this](int target) { WizardNextClick(target); };
    m_wizard->OnFinishClick = [this] { WizardFinishClick(); };
    m_wizard->OnCancelClick = [this] { WizardCancelClick(); };
    m_wizard->OnPageChanged = [this](int p) { pageChanged(p); };

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {prev, next, finish, cancel})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(NoteBook, 1);
    layout->addLayout(buttons);
    resize(520, 380);

    // Selecting a row from code fires this as well as the user's click, so the Prepare methods
    // block the tree's signals while they fill and preselect it.
    connect(LVOperacje, &QTreeWidget::currentItemChanged, this, [this] {
        UpdateForKind();
        m_wizard->UpdateButtons();
    });
    // clicked is sent for the user's own action and not for setChecked, so the places that set the
    // box from m_params do not run the rights check.
    connect(CBTymczasowa, &QCheckBox::clicked, this, &TFRodzajOperacjiDlg::CBTymczasowaClick);
    for (QRadioButton *rb : {RBNotWaluta, RBWaluta})
        connect(rb, &QRadioButton::toggled, this, &TFRodzajOperacjiDlg::RBNotWalutaClick);
    for (QRadioButton *rb : {RBNoAtach, RBAtach})
        connect(rb, &QRadioButton::toggled, this, &TFRodzajOperacjiDlg::RBNoAtachClick);
}

void TFRodzajOperacjiDlg::readSettings()
{
    m_askCurrencyDomestic = DocSettingBool(u"PytajoWalutePrzyDokKrajowym"_s, false);
    m_askFvToPz = DocSettingBool(u"PytajoFVdoPZ"_s, false);
    m_askFvToWz = DocSettingBool(u"PytajoFVdoWZ"_s, false);
}

void TFRodzajOperacjiDlg::readSources()
{
    const TKindChoiceSources s = KindChoiceSources() ? KindChoiceSources()() : TKindChoiceSources();
    // The lists' sources let go of the datasets about to be replaced.
    for (TDataSource *source : {m_fromSource.get(), m_toSource.get(), m_cashBankSource.get(), m_typesSource.get(),
                                m_currenciesSource.get()})
        source->SetDataSet(nullptr);
    const QList<std::pair<QString, QString>> warehouseColumns = {
        {u"IdnMagazynu"_s, u"Mag."_s}, {u"Opis"_s, u"Opis"_s}, {u"symbol"_s, u"Symbol"_s}};
    // Two copies of one list, because issuing and receiving each need their own filter and cursor.
    m_from = copyOf(s.Warehouses);
    m_to = copyOf(s.Warehouses);
    for (auto *ds : {m_from.get(), m_to.get()}) {
        if (!ds->Active())
            continue;
        ds->SetIndexFieldNames(u"IdnMagazynu"_s);
        showColumns(ds, warehouseColumns);
        setWidth(ds, u"Opis"_s, 30);
    }
    if (m_from->Active()) {
        // A warehouse whose upr_roz is 1 drops out of the issuing list, one with 2 stays. The
        // receiving list tests upr_prz in the same way.
        m_from->SetFilter(u"upr_roz > 1"_s);
        m_from->SetFiltered(true);
    }
    if (m_to->Active()) {
        m_to->SetFilter(u"upr_prz > 1"_s);
        m_to->SetFiltered(true);
    }
    m_fromSource->SetDataSet(m_from.get());
    m_toSource->SetDataSet(m_to.get());

    m_cash = copyOf(s.CashDesks);
    m_banks = copyOf(s.BankAccounts);
    if (m_cash->Active()) {
        m_cash->SetIndexFieldNames(u"idn"_s);
        showColumns(m_cash.get(), {{u"idn"_s, u"Kasa"_s}, {u"NazwaKasy"_s, u"Nazwa Kasy"_s}, {u"symbol"_s, QString()}});
    }
    if (m_banks->Active()) {
        m_banks->SetIndexFieldNames(u"Idn"_s);
        showColumns(m_banks.get(), {{u"NazwaKonta"_s, QString()}, {u"Konto"_s, QString()}, {u"NazwaBanku"_s, QString()}});
        setWidth(m_banks.get(), u"NazwaKonta"_s, 25);
        setWidth(m_banks.get(), u"Konto"_s, 30);
    }
    m_cashCondition = s.CashDeskCondition;

    // Unlike the other lists this is the provider's own dataset and not a copy, so a move in the
    // currency grid also moves the cursor other users of that dataset see.
    m_currencies = s.Currencies;
    m_currenciesSource->SetDataSet(m_currencies);

    // The operation types of every kind that are not switched off.
    m_types = std::make_unique<TClientDataSet>();
    // Without a connection, or if the query gives nothing back, m_types remains the closed dataset
    // made above. UpdateForKind then sets no filter and the type page stays off.
    if (IConnectSupport *work = ConnectSupport())
        if (std::unique_ptr<TClientDataSet> types = work->OpenQueryOwned(
                u"SELECT rodzaj, typ, nazwa, opis, disabled, sys FROM operdoc_typy WHERE disabled = 0 ORDER BY rodzaj, typ"_s))
            m_types = std::move(types);
    if (m_types->Active()) {
        showColumns(m_types.get(), {{u"nazwa"_s, u"Nazwa"_s}, {u"opis"_s, u"Opis"_s}});
        setWidth(m_types.get(), u"nazwa"_s, 25);
    }
    m_typesSource->SetDataSet(m_types.get());
}

int TFRodzajOperacjiDlg::rowsOf(TDataSet *DataSet)
{
    return DataSet && DataSet->Active() ? DataSet->RecordCount() : 0;
}

bool TFRodzajOperacjiDlg::PageEnabled(int Page) const { return m_wizard->IsPageEnabled(Page); }

int TFRodzajOperacjiDlg::CurrentPage() const { return NoteBook->currentIndex(); }

void TFRodzajOperacjiDlg::setPage(int Page, bool On) { m_wizard->SetPageEnabled(Page, On); }

int TFRodzajOperacjiDlg::selectedGroup() const
{
    // A negative number means that no group is selected; the group then follows from the current
    // kind.
    const int group = TD98_Decl::ItemNumber(LVGrupy);
    return group >= 0 ? group : GrupaOfRodzaj(m_currentKind);
}

void TFRodzajOperacjiDlg::fillGroups(TGroupSet Groups)
{
    m_groups = Groups;
    TD98_Decl::FillGroupList(LVGrupy, Groups);
    setPage(pgGrupaOperacji, LVGrupy->topLevelItemCount() > 1);
}

// Puts both warehouse lists on the warehouses of the source header. Only the cursors move;
// m_params is written when a warehouse page is left or skipped.
void TFRodzajOperacjiDlg::preselectWarehouses()
{
    TDataSet *source = m_params.SourceHeader;
    if (!source || !source->Active() || source->IsEmpty())
        return;
    const auto value = [source](const QString &name) {
        TField *f = source->FindField(name);
        return f && !f->IsNull() ? f->AsInteger() : 0;
    };
    // The first non-zero field wins: with zmagazynu 0 and IdnMagazyn 3 the list is put on 3, and
    // domagazynu is not asked. The receiving side tries domagazynu and then zmagazynu.
    int issuing = value(u"zmagazynu"_s);
    if (issuing == 0)
        issuing = value(u"IdnMagazyn"_s);
    if (issuing == 0)
        issuing = value(u"domagazynu"_s);
    locate(m_from.get(), u"IdnMagazynu"_s, issuing);
    const int receiving = value(u"domagazynu"_s) != 0 ? value(u"domagazynu"_s) : value(u"zmagazynu"_s);
    locate(m_to.get(), u"IdnMagazynu"_s, receiving);
}

// Sets up the choice by groups. The order matters: the lists are read before anything positions
// them, m_params is set before preselectWarehouses takes the source header from it, and the groups
// are filled before selectInitialKind picks one.
void TFRodzajOperacjiDlg::PrepareFull(const TNgTransact &Params, TGroupSet Groups, const TKindSet &Kinds)
{
    readSettings();
    // A given set replaces the choice by group: the kinds list is filled from it, and
    // RefreshPageStates keeps the groups page off.
    m_kindSetGiven = Kinds.any();
    readSources();
    if (m_kindSetGiven)
        TD98_Decl::FillKindListOfSet(LVOperacje, Kinds);
    else
        LVOperacje->clear();
    m_params = Params;
    preselectWarehouses();
    m_currentKind = Params.Rodzaj;
    m_chosenType = Params.RodzajTyp;
    const TOperKind *kind = OperKindOf(m_currentKind);
    m_correctionKind = kind ? kind->rodzaj_korekty : -1;
    fillGroups(Groups);
    RefreshPageStates();
    selectInitialKind();
    TINgPoCOM::InitTymczasowa(m_params, m_params.Rodzaj);
    CBTymczasowa->setChecked(m_params.Tymczasowa == 1);
    CBTymczasowa->setEnabled(true);
    if (Groups & (1u << kgKS))
        PrepareCashBankList(kgKS);
    else if (Groups & (1u << kgBN))
        PrepareCashBankList(kgBN);
    // What the set-up wrote into the working copy gives way to the caller's
    // values; the lists stay where they were put.
    m_params = Params;
    // A rate of 0 counts as not given and becomes 1.0; a rate such as 4.25 is kept.
    if (m_params.Kurs == 0)
        m_params.Kurs = 1.0;
}

void TFRodzajOperacjiDlg::selectInitialKind()
{
    const int group = GrupaOfRodzaj(m_currentKind);
    int row = 0;
    for (int i = 0; i < LVGrupy->topLevelItemCount(); ++i)
        if (LVGrupy->topLevelItem(i)->data(0, Qt::UserRole).toInt() == group)
            row = i;
    if (LVGrupy->topLevelItemCount() > 0)
        LVGrupy->setCurrentItem(LVGrupy->topLevelItem(row));
    {
        // Without the blocker, the first row selected while filling would run UpdateForKind. That
        // sets m_currentKind from the selection, and SelectKindItem would no longer get the kind
        // passed in.
        const QSignalBlocker quiet(LVOperacje);
        FillKindsOfGroup(selectedGroup());
        TD98_Decl::SelectKindItem(LVOperacje, m_currentKind);
    }
    // UpdateForKind asks which page is current, so the wizard is started before it. It also
    // switches pages on and off, so the wizard is started again over the final set.
    m_wizard->Start();
    UpdateForKind();
    m_wizard->Start();
}

// Sets up the choice from a fixed set of kinds. m_narrowed has to be set before UpdateForKind,
// because RefreshPageStates reads it to switch off the pages that do not belong to such a choice.
void TFRodzajOperacjiDlg::PrepareFromSet(const TNgTransact &Params, int Kind, const TKindSet &Kinds)
{
    readSettings();
    m_params = Params;
    m_narrowed = true;
    readSources();
    // The source's kind matters when it is 52: UpdateForKind and RefreshPageStates then keep the
    // currency page off.
    if (TDataSet *source = Params.SourceDocument; source && source->Active() && !source->IsEmpty())
        if (TField *f = source->FindField(u"rodzaj"_s))
            m_sourceKind = f->AsInteger();
    m_currentKind = Kind;
    {
        const QSignalBlocker quiet(LVOperacje);
        TD98_Decl::FillKindListOfSet(LVOperacje, Kinds);
        TD98_Decl::SelectKindItem(LVOperacje, Kind);
    }
    for (int p = 0; p < PageCount; ++p)
        setPage(p, p == pgOperacje);
    UpdateForKind();
    TINgPoCOM::InitTymczasowa(m_params, m_params.Rodzaj);
    CBTymczasowa->setChecked(m_params.Tymczasowa == 1);
    CBTymczasowa->setEnabled(true);
    m_wizard->Start();
}

// Fills the kinds list for one group and throws when the group has none. WizardNextClick catches
// that and closes the dialog, while selectInitialKind lets it pass to the caller of PrepareFull.
void TFRodzajOperacjiDlg::FillKindsOfGroup(int Group)
{
    // A filled list is left alone while the group is that of the current kind. Going back and
    // forward again therefore keeps the selected row, and a list made from a given set survives.
    if (Group == GrupaOfRodzaj(m_currentKind) && LVOperacje->topLevelItemCount() > 0)
        return;
    TD98_Decl::FillKindList(LVOperacje, Group);
    if (LVOperacje->topLevelItemCount() == 0)
        throw Exception(NoKindsMessage);
    // Corrections of sales, purchases, warehouse and purchase-cost documents
    // are made from the corrected document; only the correction of the kind
    // passed in, the delivery differences and kind 105 stay.
    for (int row = LVOperacje->topLevelItemCount() - 1; row >= 0; --row) {
        const int kind = LVOperacje->topLevelItem(row)->data(0, Qt::UserRole).toInt();
        const TOperKind *k = OperKindOf(kind);
        if (!k || k->klasa != kcCorrection)
            continue;
        if (k->grupa != kgST && k->grupa != kgZT && k->grupa != kgMG && k->grupa != kgZP)
            continue;
        if (kind == m_correctionKind || kind == 64 || kind == 65 || kind == 66 || kind == 105)
            continue;
        // takeTopLevelItem hands the item over, so it has to be deleted here. The loop runs from
        // the bottom, so a removed row does not shift the ones still to be tested.
        delete LVOperacje->takeTopLevelItem(row);
    }
    if (!LVOperacje->currentItem() && LVOperacje->topLevelItemCount() > 0)
        LVOperacje->setCurrentItem(LVOperacje->topLevelItem(0));
}

// Brings the working copy and the pages into line with the selected kind. It runs on a change of
// the selection, during preparation and again from finishChoice, so it has to bear repeated runs
// for one kind.
void TFRodzajOperacjiDlg::UpdateForKind()
{
    // No row may be selected while the list is cleared or refilled; the state then stays as it is.
    const int selected = TD98_Decl::ItemNumber(LVOperacje);
    if (selected < 0)
        return;
    if (selected < OperKindCount)
        m_currentKind = selected;
    const TOperKind *kind = OperKindOf(m_currentKind);
    if (!kind)
        return;
    // Types belong to a kind, so an earlier choice is dropped. By the time finishChoice gets here,
    // WizardFinishClick has already put the chosen type into m_params.
    m_chosenType = 0;
    if (m_types->Active()) {
        m_types->SetFilter(u" rodzaj = %1 "_s.arg(m_currentKind));
        m_types->SetFiltered(true);
    }
    // Only a changed kind on the kinds page resets the temporary mark to the default; another run
    // for the same kind keeps the user's tick.
    if (CurrentPage() == pgOperacje && m_params.Rodzaj != m_currentKind) {
        m_params.Rodzaj = m_currentKind;
        TINgPoCOM::InitTymczasowa(m_params, m_currentKind);
        CBTymczasowa->setChecked(m_params.Tymczasowa == 1);
    }
    LWybrano->setText(u"Wybrano: %1, (%2)"_s.arg(kind->nazwa, kind->opis));

    int flags = 0;
    // Value 1 in flags means the kind issues from a warehouse, value 2 that it receives into one.
    // With flags 2, ZMagazynu is cleared and only the receiving page can come up; with 3 both
    // warehouses are kept.
    WarehouseNeedsOfRodzaj(m_currentKind, flags);
    // An internal order may issue from any warehouse.
    if (m_currentKind == 91 && m_from->Active())
        m_from->SetFiltered(false);
    if (!(flags & 1))
        m_params.ZMagazynu = 0;
    if (!(flags & 2))
        m_params.DoMagazynu = 0;

    const bool correction = kind->klasa == kcCorrection;
    setPage(pgRodzajTyp, rowsOf(m_types.get()) > 1);
    setPage(pgGrupaOperacji, LVGrupy->topLevelItemCount() > 1);
    setPage(pgMagFrom, (flags & 1) && !correction);
    setPage(pgMagTo, (flags & 2) && !correction);
    setPage(pgKasy, kind->grupa == kgKS || kind->grupa == kgBN);
    // Has to come before RefreshPageStates, which counts the rows GLKasy shows to decide on the
    // cash page.
    PrepareCashBankList(kind->grupa);
    RefreshPageStates();
    // A kind that may choose its currency gets the page only if the setting asks for it. This line
    // can undo what RefreshPageStates did for an export kind; the second call below puts that
    // back.
    setPage(pgInternational, (kind->tryb_waluty == cmMayChoose && m_askCurrencyDomestic) ||
                                 kind->tryb_waluty == cmAlwaysForeign);
    // Each direction has its own setting: with dolacz_mag 1, an sdReceipt kind is asked about only
    // when m_askFvToPz is on, an sdIssue kind only when m_askFvToWz is.
    setPage(pgZalacznik, kind->dolacz_mag == 1 && ((m_askFvToPz && kind->kierunek_mag == sdReceipt) ||
                                                   (m_askFvToWz && kind->kierunek_mag == sdIssue)));
    if (m_sourceKind == 52)
        setPage(pgInternational, false);
    // The lines above may have switched on pages that a narrowed choice excludes, so the limits
    // are applied a second time.
    RefreshPageStates();
}

// Applies the limits that hold whatever the kind asks for. A narrowed choice is cut down to the
// kinds page, but the export rule comes later, so an export kind still gets the currency page
// unless the source is of kind 52.
void TFRodzajOperacjiDlg::RefreshPageStates()
{
    if (m_narrowed)
        for (int p = 0; p < PageCount; ++p)
            if (p != pgOperacje)
                setPage(p, false);
    setPage(pgOperacje, true);
    if (IsExportRodzaj(m_currentKind) && m_sourceKind != 52)
        setPage(pgInternational, true);
    setPage(pgGrupaOperacji, !m_kindSetGiven && !m_narrowed);
    // Comes after the rules above because it only switches pages off: a groups page just switched
    // on goes off again when a single group is listed.
    skipSingleChoicePages();
    m_wizard->UpdateButtons();
}

void TFRodzajOperacjiDlg::skipSingleChoicePages()
{
    // Switches a page off when it offers one row or none; it never switches one on.
    const auto keep = [this](int p, int rows) {
        if (PageEnabled(p) && rows <= 1)
            setPage(p, false);
    };
    keep(pgGrupaOperacji, LVGrupy->topLevelItemCount());
    keep(pgRodzajTyp, rowsOf(m_types.get()));
    keep(pgKasy, rowsOf(GLKasy->DataSet()));
    // A warehouse page with one answer is skipped and its answer written
    // (a list that is not there offers none).
    if (PageEnabled(pgMagFrom) && rowsOf(m_from.get()) <= 1) {
        setPage(pgMagFrom, false);
        // An open list without rows writes 0 here, since intAt gives 0 for an empty dataset; a
        // closed list leaves the value as it was.
        if (m_from->Active())
            m_params.ZMagazynu = intAt(m_from.get(), u"IdnMagazynu"_s);
    }
    if (PageEnabled(pgMagTo) && rowsOf(m_to.get()) <= 1) {
        setPage(pgMagTo, false);
        if (m_to->Active())
            m_params.DoMagazynu = intAt(m_to.get(), u"IdnMagazynu"_s);
    }
}

void TFRodzajOperacjiDlg::PrepareCashBankList(int Group)
{
    if (Group == kgKS) {
        // Kinds 20 and 22 ask for the receipt condition, other kinds for the second one. An empty
        // answer means that no cash desk may be offered: the filter becomes (1=0) and
        // (nieaktywna=0), which matches no row.
        QString condition = m_cashCondition ? m_cashCondition(m_currentKind == 20 || m_currentKind == 22) : QString();
        if (condition.isEmpty())
            condition = u"(1=0)"_s;
        if (m_cash->Active()) {
            m_cash->SetFilter(condition + u" and (nieaktywna=0)"_s);
            m_cash->SetFiltered(true);
        }
        // Both lists go through one source, so a change of group swaps the dataset behind GLKasy.
        // WizardFinishClick reads the choice from the same source.
        m_cashBankSource->SetDataSet(m_cash.get());
        LKasy->setText(u"Wybierz kasę"_s);
        m_cashBankGroup = kgKS;
    } else if (Group == kgBN) {
        if (m_banks->Active()) {
            m_banks->SetFilter(u" nieaktywna=0 "_s);
            m_banks->SetFiltered(true);
        }
        m_cashBankSource->SetDataSet(m_banks.get());
        LKasy->setText(u"Wybierz bank"_s);
        m_cashBankGroup = kgBN;
    }
}

void TFRodzajOperacjiDlg::WizardValidation(int Page, int &Target, int Kind, bool &Accept)
{
    // No move is refused here; the method only stores what a page chose and prepares the next one.
    Accept = true;
    const bool cancelling = Kind == TSmartWizard::mkCancel;
    const bool moving = Kind == TSmartWizard::mkNext || Kind == TSmartWizard::mkBack;
    if (cancelling)
        return;
    // Leaving a page: what it chose goes into the working copy.
    if (Page == pgMagFrom)
        m_params.ZMagazynu = intAt(m_from.get(), u"IdnMagazynu"_s);
    if (Page == pgMagTo)
        m_params.DoMagazynu = intAt(m_to.get(), u"IdnMagazynu"_s);
    if (Page == pgRodzajTyp && m_types->Active() && !m_types->IsEmpty())
        m_chosenType = m_types->FieldByName(u"typ"_s)->AsInteger();
    if (Page == pgOperacje)
        m_params.Tymczasowa = CBTymczasowa->isChecked() ? 1 : 0;
    // The currency list counts only while RBWaluta is checked; otherwise 0 is stored, whatever row
    // the list stands on.
    if (Page == pgInternational)
        m_params.Waluta = RBWaluta->isChecked() ? intAt(m_currencies, u"Idn"_s) : 0;
    // Finishing enters no page, so only the storing above is done.
    if (!moving || Target == Page)
        return;
    // Entering a page: its list is put on the working copy's value.
    switch (Target) {
    case pgMagFrom: locate(m_from.get(), u"IdnMagazynu"_s, m_params.ZMagazynu); break;
    case pgMagTo:
        if (m_currentKind == 9 && m_to->Active()) {
            // A transfer stays on one side of the balance and never into
            // the warehouse it issues from.
            int offBalance = 0;
            if (m_from->Active()) {
                const Variant v = m_from->Lookup(u"IdnMagazynu"_s, Variant(m_params.ZMagazynu), u"pozabilans"_s);
                offBalance = v.IsNull() || v.IsEmpty() ? 0 : v.ToInt();
            }
            // Issuing from warehouse 4 with pozabilans 0 gives: upr_prz > 1 AND pozabilans = 0 AND
            // IdnMagazynu <> 4. The access test is repeated because this filter takes the place of
            // the one set in readSources.
            m_to->SetFilter(u"upr_prz > 1 AND pozabilans = %1 AND IdnMagazynu <> %2"_s.arg(offBalance)
                                .arg(m_params.ZMagazynu));
            m_to->SetFiltered(true);
            locate(m_to.get(), u"IdnMagazynu"_s, m_params.DoMagazynu);
        }
        break;
    case pgRodzajTyp: locate(m_types.get(), u"typ"_s, m_chosenType); break;
    // Called directly, because entering the page toggles no button and the list's visibility has
    // to match the one already checked.
    case pgInternational: RBNotWalutaClick(); break;
    case pgZalacznik: RBNoAtachClick(); break;
    default: break;
    }
}

// Fills the kinds just before their page is entered, so that they follow the group selected. The
// tree's signals are not blocked here, so selecting a row in the new list runs UpdateForKind.
void TFRodzajOperacjiDlg::WizardNextClick(int Target)
{
    if (Target != pgOperacje)
        return;
    try {
        FillKindsOfGroup(selectedGroup());
    } catch (const std::exception &e) {
        qCInfo(lcKindChoice) << "no kinds of the group:" << e.what();
        if (LVOperacje->topLevelItemCount() == 0)
            Screen().Messages().ShowInfoOnlineHelp(NoVisibleKindsMessage, NoVisibleKindsHelp, 0);
        // The failure ends the dialog like a cancellation, and the Execute functions return -1.
        m_result = -1;
        reject();
    }
}

void TFRodzajOperacjiDlg::WizardFinishClick()
{
    m_result = m_currentKind;
    m_params.Rodzaj = m_currentKind;
    if (m_cashBankGroup == kgKS || m_cashBankGroup == kgBN) {
        TDataSet *list = m_cashBankSource->DataSet();
        if (list && list->Active() && !list->IsEmpty()) {
            m_params.NrKasy = intAt(list, u"Idn"_s);
            // A bank account brings its own currency, which replaces one stored by the currency
            // page.
            if (GrupaOfRodzaj(m_currentKind) == kgBN)
                m_params.Waluta = intAt(list, u"Waluta"_s);
        }
    }
    m_params.RodzajTyp = m_chosenType;
    accept();
}

void TFRodzajOperacjiDlg::WizardCancelClick()
{
    m_result = -1;
    reject();
}

void TFRodzajOperacjiDlg::CBTymczasowaClick()
{
    m_params.Tymczasowa = CBTymczasowa->isChecked() ? 1 : 0;
    const IUser *user = CurrentUser();
    // For a user who is no administrator and whose level of NonTemporaryRight is not 1, the click
    // is undone: InitTymczasowa sets the mark again and the box stays locked until a Prepare
    // method enables it. With no current user the tick stands.
    if (user && !user->IsAdministrator() && user->GetLevel(NonTemporaryRight) != 1) {
        TINgPoCOM::InitTymczasowa(m_params, m_currentKind);
        CBTymczasowa->setChecked(m_params.Tymczasowa == 1);
        CBTymczasowa->setEnabled(false);
    }
}

void TFRodzajOperacjiDlg::RBNotWalutaClick()
{
    GLWaluty->setVisible(!RBNotWaluta->isChecked());
    // Setting a button to the state it already has sends no toggled signal, so the handler,
    // connected to both buttons, does not loop.
    RBWaluta->setChecked(!RBNotWaluta->isChecked());
}

void TFRodzajOperacjiDlg::RBNoAtachClick() { m_params.FvRuDoWz = RBNoAtach->isChecked() ? 0 : 1; }

void TFRodzajOperacjiDlg::pageChanged(int Page)
{
    // Pages can change during preparation, before the dialog is on screen; showEvent calls this
    // again to give the first page's list the focus.
    if (!isVisible())
        return;
    switch (Page) {
    case pgGrupaOperacji: LVGrupy->setFocus(); break;
    case pgOperacje: LVOperacje->setFocus(); break;
    case pgRodzajTyp: GLTypy->setFocus(); break;
    case pgMagFrom: GLMagFrom->setFocus(); break;
    case pgMagTo: GLMagTo->setFocus(); break;
    default: break;
    }
}

void TFRodzajOperacjiDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The working copy's kind when the list offers it; a kind outside a
    // narrowed list (the source order's) keeps the kind preselected.
    for (int row = 0; row < LVOperacje->topLevelItemCount(); ++row)
        if (LVOperacje->topLevelItem(row)->data(0, Qt::UserRole).toInt() == m_params.Rodzaj) {
            // If the selected row changes here, the tree's signal runs UpdateForKind and the pages
            // follow the kind.
            m_currentKind = m_params.Rodzaj;
            TD98_Decl::SelectKindItem(LVOperacje, m_currentKind);
            break;
        }
    pageChanged(CurrentPage());
}

void TFRodzajOperacjiDlg::finishChoice()
{
    // PrepareFull put the caller's values back over those written during set-up. This run clears
    // the warehouses the kind does not need and can write the answer of a skipped one-row
    // warehouse page once more.
    UpdateForKind();
    const TOperKind *kind = OperKindOf(m_currentKind);
    // A kind kept in the base currency drops a foreign one. The bank group is spared, because its
    // currency came from the account in WizardFinishClick.
    if (kind && kind->tryb_waluty == cmBaseOnly && kind->grupa != kgBN)
        m_params.Waluta = 0;
}

int TFRodzajOperacjiDlg::FinishFull(TNgTransact &Params)
{
    finishChoice();
    int result = m_result;
    // An offered group without a usable cash desk or account turns the result into -1 with a
    // message. Cash desks are tested first, so at most one message appears.
    if ((m_groups & (1u << kgKS)) && rowsOf(m_cash.get()) == 0) {
        result = -1;
        ScreenMessage(NoCashDeskMessage);
    } else if ((m_groups & (1u << kgBN)) && rowsOf(m_banks.get()) == 0) {
        result = -1;
        ScreenMessage(NoBankMessage);
    }
    // A refused choice leaves the caller's parameters as they were.
    if (result >= 0)
        Params = m_params;
    return result;
}

int TFRodzajOperacjiDlg::FinishFromSet(TNgTransact &Params, int &Kind)
{
    const int selected = TD98_Decl::ItemNumber(LVOperacje);
    if (selected < 0)
        return -1;
    finishChoice();
    m_currentKind = selected;
    // A number outside the table of kinds leaves Kind as the caller passed it, and Params.Rodzaj
    // below takes that value.
    if (m_currentKind < OperKindCount)
        Kind = m_currentKind;
    Params = m_params;
    Params.Rodzaj = Kind;
    return m_result;
}

int ExecuteRodzajOperacjiDlg(TNgTransact &Params, TGroupSet Groups, const TKindSet &Kinds)
{
    TFRodzajOperacjiDlg dialog(QApplication::activeWindow());
    dialog.PrepareFull(Params, Groups, Kinds);
    // The dialog object still exists after exec has returned, so FinishFull can read its lists.
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return dialog.FinishFull(Params);
}

int ExecuteRodzajOperacjiFromSetDlg(TNgTransact &Params, int &Kind, const TKindSet &Kinds)
{
    TFRodzajOperacjiDlg dialog(QApplication::activeWindow());
    dialog.PrepareFromSet(Params, Kind, Kinds);
    // Params and Kind keep the caller's values on this path, since FinishFromSet is what writes
    // them.
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return dialog.FinishFromSet(Params, Kind);
}
