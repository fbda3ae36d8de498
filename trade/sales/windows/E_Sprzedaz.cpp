/*
 * Edits one trade document in a tabbed window and holds the functions that open it for a new
 * document, a stored one or a new correction. A position is valued, posted, then counted into the
 * VAT table by the controller, and UpdateSumy shows the totals; that order repeats through the
 * file. AfterShowData keeps a snapshot that untouched() compares with, which decides whether
 * closing asks and whether a stored-document operation may start. Such an operation is noted in
 * PendingOperation and run by EditStoredSalesDocument after the window closes. The controller's
 * action has to succeed before a window is built on it.
 */
#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/sales/windows/FSerialPrint.h"
#include "trade/sales/windows/E_OpngJPKDlg.h"
#include "trade/sales/windows/E_Oppo_corr.h"
#include "trade/sales/windows/E_SprzedazPages.h"
#include "trade/sales/windows/ClassicKontrahFrame.h"
#include "trade/sales/windows/E_SprzedazNewVat.h"
#include "trade/sales/EditNgVat.h"
#include "trade/sales/windows/E_ZakupSimple.h"
#include "trade/sales/windows/E_WZPZAttach.h"
#include "trade/sales/ClassicHeaderSave.h"
#include "trade/sales/MultiCheckedCodes.h"
#include "trade/positions/windows/E_OppoZmpo.h"
#include "trade/positions/windows/E_SprzedazPozycjeCorr.h"

#include "trade/documents/RequestOBJ.h"

#include "trade/sales/D_Sprzedaz.h"
#include "trade/documents/windows/FRVat.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/documents/OPNGInfo.h"
#include "trade/documents/PositionCalculator.h"
#include "trade/documents/QuantityPrecision.h"
#include "trade/sales/ShlEOpPo.h"
#include "trade/sales/SprzedRequestOBJ.h"
#include "trade/corrections/ShellKorektaPo.h"
#include "trade/corrections/ShellZwroty.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/OperRoutines.h"
#include "trade/documents/ShellVatTable.h"

#include "sorvan/C_Sorvan.h"
#include "sorvan/D_Sorvan.h"
#include "user/IUser60.h"
#include "services/screen/ScreenMessages.h"

#include "goods/prices/PriceFlags.h"
#include "dictionaries/slowniki/D_Slowniki.h"

#include "connection/ConnectSupport.h"
#include "controls/DBKeyCombo.h"
#include "controls/FieldDataLink.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/SqlConnection.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "records/DBEdit.h"
#include "mainwin/PlaceDispatcher.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "ui/DataSetTableModel.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Key and caption pairs read from the server ("key", "text" columns).
QList<QPair<QString, QString>> salesChoices(const QString &sql)
{
    // The statement has to alias its two columns as k and t, because the rows are read by those
    // names. Without a connection the result is an empty list, so a box filled from it opens empty
    // and the window can still be built.
    QList<QPair<QString, QString>> entries;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return entries;
    auto rows = work->OpenQueryOwned(sql);
    for (rows->First(); !rows->Eof(); rows->Next())
        entries.append({rows->FieldByName(u"k"_s)->AsString(), rows->FieldByName(u"t"_s)->AsString()});
    return entries;
}

// The stock-taking document, whose positions show the book and counted stock.
constexpr int StockTakingKind = 39;
// The registry office's purchase document, edited in the short editor.
constexpr int RegistryPurchaseKind = 104;

// The setting that lets the product fee into the positions' net values.
bool productFeeSetting()
{
    // Without a settings store the answer is false, the same as the default of the setting. The
    // window takes this as its starting value; EditNewSalesDocument may still switch the fee off
    // for the document it opens.
    IRegKelt *store = RegKelt();
    return store && store->ReadBoolForYear(0, u"naliczanie_oplaty_produktowej"_s, false, TOPNGInfo::SettingsPath);
}

}   // namespace

namespace {
// The page the next document window of the session opens on, and whether
// the window remembers its page by itself.
int sprzedazRememberedPage = 0;
// Both values live as long as the program, not the window. showEvent copies them into the window's
// own members and hideEvent writes them back, which is how one document window hands its page on
// to the next.
bool sprzedazRememberPageAutomatically = false;
}   // namespace

// The controller is kept as a pointer, so it has to outlive the window. Its document kind must be
// settled before construction: the kind selects the warehouse field, the JPK types, the columns of
// the position list and whether there is a counterparty page, and none of these is chosen again
// later.
TESprzedaz::TESprzedaz(TINgPoCOMSprzed *Controller, QWidget *owner) : TEData(owner), m_ctrl(Controller)
{
    setObjectName(u"ESprzedaz"_s);
    SetCaption(EditorCaption);
    SetTitle(EditorCaption);
    TDataSet *header = m_ctrl->GetNgDataSet();
    TField *currency = header ? header->FindField(u"Waluta"_s) : nullptr;
    // A currency number other than 0 counts as foreign; a missing header or field counts as
    // domestic. The flag sets the decimals of the price box and of the list as the window is
    // built, while valuePozycja reads the currency from the header again at each valuation.
    const bool foreign = currency && currency->AsInteger() != 0;
    CalcSettings.CenyPrecision = OPNGInfo().CenyPrecision;
    CalcSettings.CenyPrecisionWalutowe = OPNGInfo().CenyPrecisionWalutowe;
    CalcSettings.ProductFee = productFeeSetting();
    // While the window is open a discount-matrix row with a condition is
    // asked about, when the firm says so.
    if (IRegKelt *store = RegKelt())
        PriceFlags().AskDiscountCondition = store->ReadBoolForYear(
            0, u"Pokazuj_Pytanie_z_warunkiem_udzielenia_rabatu"_s, PriceFlags().AskDiscountCondition,
            TOPNGInfo::SettingsPath + u"\\Ceny_i_Rabaty"_s);
    // The flag is shared by the whole program: questions are allowed while this window exists and
    // suppressed again once it is destroyed. The handler below captures nothing, because QObject
    // emits destroyed when the members of this class are already gone.
    PriceFlags().DiscountQuestionsSuppressed = false;
    connect(this, &QObject::destroyed, [] { PriceFlags().DiscountQuestionsSuppressed = true; });
    // Makes a key box bound to one header field: the user sees the caption and the field holds the
    // key. The size policy with 30 characters keeps a long counterparty name from widening the
    // whole window.
    const auto combo = [this](const char *name, const char *field, const QList<QPair<QString, QString>> &entries) {
        auto *c = new TDBKeyCombo(TabGeneral);
        c->setObjectName(QString::fromLatin1(name));
        c->SetDataSource(DS);
        c->SetDataField(QString::fromLatin1(field));
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(30);
        c->SetEntries(entries);
        return c;
    };
    const auto parties =
        salesChoices(u"SELECT GUID AS k, CONCAT(Symbol, ' ', Nazwa) AS t FROM kontrah ORDER BY Symbol"_s);
    EKontrahent = combo("EKontrahent", "kontrGUID", parties);
    EPlatnik = combo("EPlatnik", "platnikGUID", parties);
    // A receipt edits the warehouse the goods go to. Any other direction edits the warehouse they
    // come from, so a document that moves goods between two warehouses shows its source here.
    const int direction = StockDirectionOfRodzaj(m_ctrl->GetRodzajNg());
    EMagazyn = combo("EMagazyn", direction == sdReceipt ? "DoMagazynu" : "ZMagazynu",
                     salesChoices(u"SELECT IdnMagazynu AS k, CONCAT(symbol, ' ', Opis) AS t FROM Magazyny "
                                  "ORDER BY IdnMagazynu"_s));
    ENrDokFin = new TDBEdit(TabGeneral);
    ENrDokFin->setObjectName(u"ENrDokFin"_s);
    ENrDokFin->SetDataSource(DS);
    ENrDokFin->SetDataField(u"nrdokfin"_s);
    ENrDokFin->setMaxLength(50);
    ENrDokFin->setPlaceholderText(u"nadawany przy zapisie"_s);
    BtnNrWewn = new QPushButton(u"Nadaj numer &wewnętrzny"_s, TabGeneral);
    BtnNrWewn->setObjectName(u"BtnNrWewn"_s);
    LNrWewn = new QLabel(TabGeneral);
    LNrWewn->setObjectName(u"LNrWewn"_s);
    connect(BtnNrWewn, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            TDataSet *h = m_ctrl->GetDataSet();
            // A result below zero means that no number was assigned; the message is shown and the
            // label stays as it was. Otherwise the label is read again from the header, which now
            // holds the number.
            if (TDSprzedaz::AssignInternalNumber(h) < 0) {
                ScreenMessage(NoInternalNumberText);
                return;
            }
            showInternalNumber();
        });
    });
    EJpkGtu = new TDBEdit(TabGeneral);
    EJpkGtu->setObjectName(u"EJpkGtu"_s);
    EJpkGtu->SetDataSource(DS);
    EJpkGtu->SetDataField(u"jpkgtu"_s);
    EJpkGtu->SetReadOnly(true);
    BtnKodyGTU = new QPushButton(u"Kody &GTU..."_s, TabGeneral);
    BtnKodyGTU->setObjectName(u"BtnKodyGTU"_s);
    BtnDaneJPK = new QPushButton(u"Dane do &JPK..."_s, TabGeneral);
    BtnDaneJPK->setObjectName(u"BtnDaneJPK"_s);
    connect(BtnKodyGTU, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            TDataSet *h = m_ctrl->GetDataSet();
            TField *gtu = h && h->Active() && !h->IsEmpty() ? h->FindField(u"jpkgtu"_s) : nullptr;
            if (!gtu)
                return;
            // The list of codes is made at the first click and kept for later ones, so opening the
            // window does not wait for it.
            if (!m_gtuCodes)
                m_gtuCodes = NewGtuCodes();
            // The header is posted when the dialog was accepted and the header is still in an
            // editing state. A dialog that was given up leaves the header as it stands.
            if (ExecuteMultiCheckedDlg(gtu, m_gtuCodes.get()) && h->State() != dsBrowse)
                h->Post();
        });
    });
    // The JPK document type of the document's group, and its transaction codes.
    ETypDokJpk = new TDBKeyCombo(TabGeneral);
    ETypDokJpk->setObjectName(u"ETypDokJpk"_s);
    ETypDokJpk->SetDataSource(DS);
    ETypDokJpk->SetDataField(u"jpkTyp"_s);
    ETypDokJpk->SetEntries(JpkTypeEntries(m_ctrl->GetDataSet(), m_ctrl->GetRodzajNg()));
    EJpkFlags = new TDBEdit(TabGeneral);
    EJpkFlags->setObjectName(u"EJpkFlags"_s);
    EJpkFlags->SetDataSource(DS);
    EJpkFlags->SetDataField(u"jpkflags"_s);
    EJpkFlags->SetReadOnly(true);
    BtnKodyTransakcji = new QPushButton(u"Kody transakcji"_s, TabGeneral);
    BtnKodyTransakcji->setObjectName(u"Button9"_s);
    connect(BtnKodyTransakcji, &QPushButton::clicked, this, [this] {
        Guarded([this] { EditJpkFlags(m_ctrl->GetDataSet()); });
    });
    connect(BtnDaneJPK, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            // The data is kept by the document's key, stored from its start.
            const QString guid = m_ctrl->GetNgGUID();
            if (!guid.isEmpty())
                ExecuteOpngJPKDlg(guid, DSprzedaz());
        });
    });

    // The positions: the goods, quantity and net price of a new one, and the list.
    ETowar = new QComboBox(TabGeneral);
    ETowar->setObjectName(u"ETowar"_s);
    ETowar->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ETowar->setMinimumContentsLength(25);
    // The box offers at most 5000 goods, the first ones in symbol order. The item data carries the
    // key handed to AddPozycja; with an empty box that key is an empty string and AddPozycja
    // returns without adding a row.
    for (const auto &[key, text] :
         salesChoices(u"SELECT GUID AS k, CONCAT(Symbol, ' ', Nazwa) AS t FROM TowrNg ORDER BY Symbol LIMIT 5000"_s))
        ETowar->addItem(text, key);
    EIlosc = new QDoubleSpinBox(TabGeneral);
    EIlosc->setObjectName(u"EIlosc"_s);
    EIlosc->setRange(-1e9, 1e9);
    // Quantities and prices are typed and shown with the decimal comma, a
    // quantity with the quantity decimals (more where the setting allows).
    EIlosc->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    EIlosc->setDecimals(QuantityInputDecimals());
    EIlosc->setValue(1);
    ECena = new QDoubleSpinBox(TabGeneral);
    ECena->setObjectName(u"ECena"_s);
    // The lower limit has to stay 0. Qt shows the special value text at the minimum of the range,
    // and AddPozycja reads 0 as the request for a list price, so another minimum would part the
    // text from its meaning.
    ECena->setRange(0, 1e12);
    ECena->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    ECena->setDecimals(foreign ? CalcSettings.CenyPrecisionWalutowe : CalcSettings.CenyPrecision);
    // 0: the price of the price list for the document's counterparty.
    ECena->setSpecialValueText(PriceListText);
    BtnDodaj = new QPushButton(u"&Dodaj pozycję"_s, TabGeneral);
    BtnDodaj->setObjectName(u"BtnDodaj"_s);
    BtnUsun = new QPushButton(u"&Usuń pozycję"_s, TabGeneral);
    BtnUsun->setObjectName(u"BtnUsun"_s);
    connect(BtnDodaj, &QPushButton::clicked, this, [this] {
        Guarded([this] { AddPozycja(ETowar->currentData().toString(), EIlosc->value(), ECena->value()); });
    });
    connect(BtnUsun, &QPushButton::clicked, this, [this] { Guarded([this] { DeletePozycja(); }); });
    BtnPozycje = new QPushButton(u"Edytuj po&zycje..."_s, TabGeneral);
    BtnPozycje->setObjectName(u"BtnPozycje"_s);
    connect(BtnPozycje, &QPushButton::clicked, this, [this] { Guarded([this] { EditPozycje(); }); });
    // F12 opens the positions wherever the focus is in the window.
    auto *showPositions = new QAction(u"&Pokaż pozycje"_s, this);
    showPositions->setObjectName(u"ActionShowPozycje"_s);
    showPositions->setShortcut(QKeySequence(Qt::Key_F12));
    showPositions->setShortcutContext(Qt::WindowShortcut);
    addAction(showPositions);
    connect(showPositions, &QAction::triggered, this, [this] {
        // isHidden is asked here and not isVisible: on another page the button is not visible,
        // though nobody hid it, and F12 has to work from there too. On a document where the button
        // is disabled the key does nothing.
        if (!BtnPozycje->isHidden() && BtnPozycje->isEnabled())
            BtnPozycje->click();
    });
    // An invoice for warehouse documents: the positions it took over in the
    // positions editor ("Edytuj po&zycje..." chooses the documents).
    BtnPozycjeWZPZ = new QPushButton(u"Edytuj poz. WZ/PZ..."_s, TabGeneral);
    BtnPozycjeWZPZ->setObjectName(u"BtnPozycjeWZPZ"_s);
    BtnPozycjeWZPZ->setVisible(m_ctrl->IsFvRuDoWz() != 0);
    connect(BtnPozycjeWZPZ, &QPushButton::clicked, this, [this] { Guarded([this] { editPositions(); }); });
    // Another counterparty: the data module has priced the positions for it
    // (the controller asks first); the list shows their new values.
    connect(EKontrahent, &QComboBox::activated, this, [this] {
        Guarded([this] {
            revaluePositions();
            WarnOfExpiredContract();
        });
    });

    m_poSource = new TDataSource(Components());
    m_poSource->SetDataSet(m_ctrl->GetPoDataSet());
    // The list shows quantities and prices with the document's decimals
    // (the module's rule, also for a controller of no module) and values
    // with two, each with the decimal comma.
    if (TDataSet *po = m_ctrl->GetPoDataSet()) {
        // The precision is set on the dataset's fields, so it holds wherever these fields are
        // displayed and not in this list alone. In the loop below, a value field that is missing
        // or not numeric fails the cast and is left out.
        ApplyQuantityPrecision(po, foreign ? CalcSettings.CenyPrecisionWalutowe : CalcSettings.CenyPrecision);
        for (const QString &name : {u"wartnet"_s, u"wartvat"_s, u"wartbrt"_s})
            if (auto *f = dynamic_cast<TNumericField *>(po->FindField(name)))
                f->SetDisplayFormat(u"###,##0.00"_s);
    }
    m_model = new TDataSetTableModel(this);
    m_model->SetDataSource(m_poSource);
    if (m_ctrl->GetRodzajNg() == StockTakingKind) {
        // A stock-taking document: the book stock, the stock counted and
        // their difference, which the document moves.
        m_model->SetColumnFieldNames({u"lp"_s, u"TowrSymb"_s, u"TowrNazwa"_s, u"iloscbylo"_s, u"iloscjest"_s,
                                      u"Ilosc"_s, u"cenanet"_s, u"wartnet"_s});
        // Titles and field names are matched by their place in the two lists, so a column added to
        // one needs its title at the same index in the other. Here index 5 pairs Ilosc with
        // "Różnica", while an ordinary document shows that field at index 3 as "Ilość".
        m_model->SetColumnTitles({u"Lp"_s, u"Symbol"_s, u"Nazwa"_s, u"Stan ewidencyjny"_s, u"Stan rzeczywisty"_s,
                                  u"Różnica"_s, u"Cena netto"_s, u"Wartość netto"_s});
    } else {
        m_model->SetColumnFieldNames({u"lp"_s, u"TowrSymb"_s, u"TowrNazwa"_s, u"Ilosc"_s, u"cenanet"_s, u"wartnet"_s,
                                      u"wartvat"_s, u"wartbrt"_s});
        m_model->SetColumnTitles({u"Lp"_s, u"Symbol"_s, u"Nazwa"_s, u"Ilość"_s, u"Cena netto"_s, u"Wartość netto"_s,
                                  u"VAT"_s, u"Wartość brutto"_s});
    }
    GridPozycje = new QTableView(TabGeneral);
    GridPozycje->setObjectName(u"GridPozycje"_s);
    GridPozycje->setModel(m_model);
    GridPozycje->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridPozycje->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every column as wide as its title and values, so no title is cut at a
    // large font; the last one takes what is left.
    GridPozycje->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GridPozycje->horizontalHeader()->setStretchLastSection(true);
    GridPozycje->verticalHeader()->setDefaultSectionSize(GridPozycje->fontMetrics().height() + 6);
    connect(GridPozycje->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                TDataSet *po = m_ctrl->GetPoDataSet();
                // Grid rows count from 0 and records from 1, so row 0 selects record 1. The
                // dataset is moved in the browse state alone: while AddPozycja or revaluePositions
                // has a row in insert or edit, a selection change in the grid must not take the
                // dataset away from it.
                if (current.isValid() && po && po->Active() && po->State() == dsBrowse)
                    po->SetRecNo(current.row() + 1);
            });
    LSumy = new QLabel(TabGeneral);
    LSumy->setObjectName(u"LSumy"_s);

    auto *form = new QFormLayout;
    AddFormRow(form, u"&Kontrahent:"_s, EKontrahent);
    AddFormRow(form, u"&Płatnik:"_s, EPlatnik);
    AddFormRow(form, u"&Magazyn:"_s, EMagazyn);
    auto *number = new QWidget(TabGeneral);
    auto *numberRow = new QHBoxLayout(number);
    numberRow->setContentsMargins(0, 0, 0, 0);
    numberRow->addWidget(ENrDokFin, 1);
    numberRow->addWidget(LNrWewn);
    numberRow->addWidget(BtnNrWewn);
    AddFormRow(form, u"&Numer dokumentu:"_s, number, ENrDokFin);
    auto *jpk = new QWidget(TabGeneral);
    auto *jpkRow = new QHBoxLayout(jpk);
    jpkRow->setContentsMargins(0, 0, 0, 0);
    jpkRow->addWidget(EJpkGtu, 1);
    jpkRow->addWidget(BtnKodyGTU);
    jpkRow->addWidget(BtnDaneJPK);
    AddFormRow(form, u"JPK:"_s, jpk, EJpkGtu);
    auto *jpkTypes = new QWidget(TabGeneral);
    auto *jpkTypesRow = new QHBoxLayout(jpkTypes);
    jpkTypesRow->setContentsMargins(0, 0, 0, 0);
    jpkTypesRow->addWidget(ETypDokJpk, 1);
    jpkTypesRow->addWidget(EJpkFlags, 1);
    jpkTypesRow->addWidget(BtnKodyTransakcji);
    AddFormRow(form, u"Typ dokumentu:"_s, jpkTypes, ETypDokJpk);
    // A new position in two rows: the goods, then quantity, price and the
    // buttons, so the window keeps within 800 pixels at the normal font.
    auto *goodsRow = new QHBoxLayout;
    auto *goodsLabel = new QLabel(u"&Towar:"_s, TabGeneral);
    goodsLabel->setBuddy(ETowar);
    goodsRow->addWidget(goodsLabel);
    goodsRow->addWidget(ETowar, 1);
    auto *entry = new QHBoxLayout;
    auto *qtyLabel = new QLabel(u"I&lość:"_s, TabGeneral);
    qtyLabel->setBuddy(EIlosc);
    entry->addWidget(qtyLabel);
    entry->addWidget(EIlosc);
    auto *priceLabel = new QLabel(u"C&ena netto:"_s, TabGeneral);
    priceLabel->setBuddy(ECena);
    entry->addWidget(priceLabel);
    entry->addWidget(ECena);
    entry->addStretch(1);
    entry->addWidget(BtnDodaj);
    entry->addWidget(BtnUsun);
    entry->addWidget(BtnPozycje);
    entry->addWidget(BtnPozycjeWZPZ);
    auto *page = new QVBoxLayout(TabGeneral);
    page->addLayout(form);
    page->addLayout(goodsRow);
    page->addLayout(entry);
    page->addWidget(GridPozycje, 1);
    page->addWidget(LSumy);

    // The document's VAT table by rate, typed where the document keeps a
    // printed one.
    FrameVat = new TFRVat;
    // A stored document shows the VAT table its header keeps (typed or
    // counted), before any position changes.
    if (TDataSet *h = m_ctrl->GetDataSet(); h && h->Active() && !h->IsEmpty() && m_ctrl->VatTable())
        m_ctrl->VatTable()->LoadFromHeader(h);
    FrameVat->Bind(m_ctrl->GetDataSet(), m_ctrl->VatTable());
    // A recount from the VAT page has two steps: the controller counts the table again from the
    // positions, then UpdateSumy shows the totals and refreshes this frame. The second step alone
    // would repeat the old numbers.
    FrameVat->Recalc = [this] {
        m_ctrl->RecalcVatTable();
        UpdateSumy();
    };
    PageControl->addTab(FrameVat, u"&Tabelka VAT"_s);
    PageDane = new TESprzedazPages(m_ctrl, DS);
    PageControl->addTab(PageDane, TESprzedazPages::Caption);
    // Positions that took a new rate are valued again.
    PageDane->AfterPositionsRate = [this] { revaluePositions(); };
    // The page takes over what Recalc holds at this moment, so the handler has to be assigned to
    // the VAT frame before this line. F6, the frame's own action and the data page then lead to
    // the same recount.
    PageDane->RecalcVat = FrameVat->Recalc;
    // F6: "Przelicz tabelkę VAT" wherever the focus is, while it is offered.
    auto *recalcVat = new QAction(TFRVat::RecalcCaption, this);
    recalcVat->setObjectName(u"ActionCalcVatTable"_s);
    recalcVat->setShortcut(QKeySequence(Qt::Key_F6));
    recalcVat->setShortcutContext(Qt::WindowShortcut);
    addAction(recalcVat);
    connect(recalcVat, &QAction::triggered, this, [this] {
        if (FrameVat->ActionPrzelicz->isVisible() && FrameVat->ActionPrzelicz->isEnabled())
            FrameVat->ActionPrzelicz->trigger();
    });
    // The counterparty's side of the header: NIP and its VAT-payer check,
    // the bank account, the addresses linked to the document.
    if (IClassicKontrahFrame *frames = ClassicKontrahFrame();
        frames && HasKontrahentRodzaj(m_ctrl->GetRodzajNg()) && m_ctrl->GetDataSet()) {
        // The page goes in at index 1, behind the general page, and moves the later ones up by
        // one. Code that needs a certain page should therefore go by its widget, as the tab
        // handlers here do, and not by a fixed index.
        FrameKontrah = frames->NewFrame(m_ctrl->GetDataSet(), m_ctrl->GetNgGUID(), PageControl);
        FrameKontrah->setObjectName(u"TabKlient"_s);
        PageControl->insertTab(1, FrameKontrah, ClassicKontrahPageCaption);
        if (auto *frameLayout = qobject_cast<QBoxLayout *>(FrameKontrah->layout());
            frameLayout && m_ctrl->GetDataSet()->FindField(u"areaGUID"_s)) {
            auto *areaRow = new QFormLayout;
            EArea = new TDBKeyCombo(FrameKontrah);
            EArea->setObjectName(u"EArea"_s);
            EArea->SetDataSource(DS);
            EArea->SetDataField(u"areaGUID"_s);
            areaRow->addRow(u"Lokalizacja"_s, EArea);
            frameLayout->addLayout(areaRow);
            LoadAreas();
            // Watches the header's counterparty and loads its locations again when the field
            // changes. The handler is set before the data source is attached, so a notice that
            // comes with the attaching already finds it.
            m_areaLink = std::make_unique<TFieldDataLink>();
            m_areaLink->SetFieldName(u"kontrGUID"_s);
            m_areaLink->OnDataChange = [this] { LoadAreas(); };
            m_areaLink->SetDataSource(DS);
        }
    }
    PageUwagi = new TESprzedazUwagi(DS);
    PageControl->addTab(PageUwagi, TESprzedazUwagi::Caption);
    // The delivery terms where the firm edits them.
    if (IRegKelt *store = RegKelt(); store && store->ReadBool(TESprzedazWarunki::Setting, false, u"E_Sprzedaz"_s)) {
        PageWarunki = new TESprzedazWarunki(DS);
        PageControl->addTab(PageWarunki, TESprzedazWarunki::Caption);
    }
    // The VAT table the server counts, for a document whose positions are
    // kept in the edit tables; its page with both switches on.
    if (auto *shell = dynamic_cast<TShlEOpPo *>(m_ctrl->Positions()); shell && shell->EditTables()) {
        m_newVat = std::make_unique<TEditNgVat>();
        m_newVat->Init(m_ctrl->GetNgGUID());
        if (NewOppoTables() && NewOppoTablesCorrection()) {
            PageNewVat = new TESprzedazNewVat;
            PageNewVat->Bind(m_newVat.get());
            PageControl->addTab(PageNewVat, TESprzedazNewVat::Caption);
            // The server's table is counted late on purpose. UpdateSumy marks it stale at each
            // change of the totals, and the count waits until the user turns to this page, so
            // several changes made on other pages cost a single count.
            connect(PageControl, &QTabWidget::currentChanged, this, [this] {
                if (m_newVatStale && PageControl->currentWidget() == PageNewVat)
                    Guarded([this] { refreshNewVat(); });
            });
        }
    }
    ActionNrDokFin2Opis = new QAction(u"Dopisz Nr dok. fin do opisu"_s, this);
    ActionNrDokFin2Opis->setObjectName(u"ActionNrDokFin2Opis"_s);
    MenuEdycje->addAction(ActionNrDokFin2Opis);
    connect(ActionNrDokFin2Opis, &QAction::triggered, this, [this] {
        Guarded([this] {
            PageControl->setCurrentWidget(PageDane);
            PageDane->AppendNumberToOpis();
        });
    });
    ActionChangeSource = new QAction(u"Zmień magazyn źródłowy"_s, this);
    ActionChangeSource->setObjectName(u"ActionChangeSource"_s);
    ActionChangeDest = new QAction(u"Zmień magazyn docelowy"_s, this);
    ActionChangeDest->setObjectName(u"ActionChangeDest"_s);
    // Both actions share one handler: issuing is true for the source warehouse and false for the
    // destination. They start hidden, and applyWarehouseChange shows them once the document and
    // the user's rights are known.
    for (auto [action, issuing] : {std::pair{ActionChangeSource, true}, {ActionChangeDest, false}}) {
        action->setVisible(false);
        MenuDane->addAction(action);
        connect(action, &QAction::triggered, this, [this, issuing] {
            Guarded([this, issuing] {
                m_ctrl->ChangeMagazyn(issuing);
                UpdateSumy();
            });
        });
    }

    // "Ustaw tę zakładkę jako domyślną": the session's next document window
    // opens on this page.
    connect(ActionPageIndexSave, &QAction::triggered, this,
            [this] { sprzedazRememberedPage = PageControl->currentIndex(); });
    connect(ActionPageIndexAutoSave, &QAction::triggered, this,
            [] { sprzedazRememberPageAutomatically = true; });

    // The document's currency and its settlement currency.
    ActionChangeWaluta = new QAction(u"Zmień walutę"_s, this);
    ActionChangeWaluta->setObjectName(u"ActionChangeWaluta"_s);
    ActionChangeWalutaRozliczen = new QAction(u"Zmień walutę rozliczeń"_s, this);
    ActionChangeWalutaRozliczen->setObjectName(u"ActionChangeWaluta_rozliczen"_s);
    MenuDane->addAction(ActionChangeWaluta);
    MenuDane->addAction(ActionChangeWalutaRozliczen);
    PageDane->AfterCurrencyChange = [this] { UpdateSumy(); };
    connect(ActionChangeWaluta, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (!CorrectedLock && !m_ctrl->SkipApply())
                PageDane->ChangeCurrency();
        });
    });
    // A corrected document may still change its settlement currency, so CorrectedLock is not asked
    // here as it is for the document's own currency above. A read-only document refuses both.
    connect(ActionChangeWalutaRozliczen, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (!m_ctrl->SkipApply())
                PageDane->ChangeSettlementCurrency();
        });
    });

    // The orders' selection, the settlement documents' selection and the
    // office documents of this document belong to modules not in this
    // version: each says so.
    const auto notBuilt = [this](const QString &caption, const char *name, const QString &module) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this,
                [module] { ScreenInfo(TPlaceDispatcher::NotBuiltMessage(module)); });
        return action;
    };
    const int kindNo = m_ctrl->GetRodzajNg();
    ActionShowZmPo = notBuilt(u"Selekcja pozycji zamówień"_s, "ActionShowZmPo", OrdersModuleCaption);
    MenuDane->addAction(ActionShowZmPo);
    ActionSelekcjaRozliczen =
        notBuilt(u"Selekcja dok. do rozliczeń"_s, "ActionSelekcjaRozliczen", SettlementsModuleCaption);
    // The action is shown for kinds that have a settlement side; a result of 0 means the kind has
    // none.
    ActionSelekcjaRozliczen->setVisible(SettlementSideOfRodzaj(kindNo) != 0);
    MenuDane->addAction(ActionSelekcjaRozliczen);
    ActionTrybAutoryzacjiOn = new QAction(u"Włącz Tryb Autoryzacji"_s, this);
    ActionTrybAutoryzacjiOn->setObjectName(u"ActionTrybAutoryzacjiOn"_s);
    ActionTrybAutoryzacjiOff = new QAction(u"Wyłącz Tryb Autoryzacji"_s, this);
    ActionTrybAutoryzacjiOff->setObjectName(u"ActionTrybAutoryzacjiOff"_s);
    MenuDane->addAction(ActionTrybAutoryzacjiOn);
    MenuDane->addAction(ActionTrybAutoryzacjiOff);
    connect(ActionTrybAutoryzacjiOn, &QAction::triggered, this, [] {
        if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser()))
            user->SetTrybMode(rmAuthorisation);
    });
    // Leaving the mode first sets the user back to normal and then refreshes the session, so the
    // refresh already runs under the normal mode. Entering it, above, changes the mode without a
    // refresh. For a user object of another type the mode is left alone.
    connect(ActionTrybAutoryzacjiOff, &QAction::triggered, this, [this] {
        Guarded([] {
            if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser()))
                user->SetTrybMode(rmNormal);
            if (TDSorvan *app = DSorvan())
                app->RefreshSession();
        });
    });
    ActionViewDoc = notBuilt(u"Podgląd dokumentu"_s, "ActionViewDoc", DocumentsPlaceCaption);
    ActionViewDoc->setShortcut(QKeySequence(u"Ctrl+Shift+O"_s));
    ActionViewDoc->setShortcutContext(Qt::WindowShortcut);
    MenuPlik->addAction(ActionViewDoc);
    addAction(ActionViewDoc);

    // The document's printouts through its print scenarios.
    PrintDefault = true;
    ActionPrintPdf = new QAction(u"Zapisz wydruk jako PDF..."_s, this);
    ActionPrintPdf->setObjectName(u"ActionPrintPdf"_s);
    connect(ActionPrintPdf, &QAction::triggered, this, [this] { Guarded([this] { PresentDocument(pmPDF); }); });
    ActionPrintMail = new QAction(u"Wyślij wydruk e-mailem..."_s, this);
    ActionPrintMail->setObjectName(u"ActionPrintMail"_s);
    connect(ActionPrintMail, &QAction::triggered, this, [this] { Guarded([this] { PresentDocument(pmMail); }); });
    MenuPlik->addAction(ActionPrintPdf);
    MenuPlik->addAction(ActionPrintMail);
    ActionKorekta = new QAction(u"&Korekta dokumentu..."_s, this);
    ActionKorekta->setObjectName(u"ActionKorekta"_s);
    // Stays hidden until EditStoredSalesDocument finds a correction kind for the document and
    // fills CorrectableGUID. The handler checks that key again, so the action does nothing while
    // it is empty.
    ActionKorekta->setVisible(false);
    MenuPlik->addAction(ActionKorekta);
    // A stored document's operation: hidden until a stored document shows.
    const auto operation = [this](const QString &caption, const QString &name, TStoredOperation op) {
        auto *action = new QAction(caption, this);
        action->setObjectName(name);
        MenuPlik->addAction(action);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, op] {
            Guarded([this, op] {
                // An operation works on the stored document, so it is refused while the window
                // holds changes: closing below would drop them. The user has to save or give them
                // up first.
                if (!untouched()) {
                    ScreenMessage(OperationUnsavedText);
                    return;
                }
                // The operation is not run here. Its code is left in PendingOperation and the
                // window closes; EditStoredSalesDocument then resets the controller and runs it,
                // so that the operation and the open window do not share the document.
                PendingOperation = op;
                CancelAndClose();
            });
        });
        return action;
    };
    ActionAnuluj = operation(u"Anuluj dokument korektą zerującą..."_s, u"ActionAnuluj"_s, soCancel);
    ActionPrzelicz = operation(u"Przelicz wartości dokumentu"_s, u"ActionPrzelicz"_s, soReconcile);
    ActionDataPotw = operation(TDSprzedaz::ConfirmationDateCaption + u"..."_s, u"ActionDataPotw"_s, soConfirmationDate);
    ActionWyslany = operation(u"Oznacz jako wysłany"_s, u"ActionWyslany"_s, soSent);
    ActionWyczyscStatus = operation(u"Wyczyść status dokumentu"_s, u"ActionWyczyscStatus"_s, soClearStatus);
    ActionZwrot = operation(u"Zwrot z notatnika zwrotów kontrahenta..."_s, u"ActionZwrot"_s, soReturn);
    ActionParagon = operation(u"Drukuj paragon fiskalny"_s, u"ActionParagon"_s, soFiscalReceipt);
    // The documents ticked for serial printing, until the operations
    // register offers it in its print menu.
    ActionWydrukSeryjny = new QAction(TFDBCWydrukSeryjny::Caption + u"..."_s, this);
    ActionWydrukSeryjny->setObjectName(u"ActionWydrukSeryjny"_s);
    MenuPlik->addAction(ActionWydrukSeryjny);
    connect(ActionWydrukSeryjny, &QAction::triggered, this, [this] { Guarded([] { ShowSerialPrintWindow(); }); });
    connect(ActionKorekta, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (!CorrectableGUID.isEmpty())
                EditNewCorrection(CorrectableGUID);
        });
    });
    // The status bar tells the current position among the document's
    // positions, not the one header: after the base's own pass of its timer.
    connect(DataSetTimer, &QTimer::timeout, this, [this] { updatePositionStatus(); });
    // Print and preview follow the header: a new document's header has no
    // row yet when the window shows, so they are offered once it has one
    // (and after each save).
    DS->OnStateChange = [this](TDataSource *) { updatePrintActions(); };
    // This second connection to the same signal is made after the one that moves the dataset. Qt
    // calls the slots in the order they were connected, so the status text is read when the new
    // record is already current.
    connect(GridPozycje->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { updatePositionStatus(); });
    resize(760, 520);
    // This has to come after the pages are built: UpdateSumy refreshes the VAT frame and, where a
    // server table exists, looks at which page is current.
    UpdateSumy();
    showInternalNumber();
}

// The handler captures this window, while the data source belongs to the base part, which is
// destroyed later. Without clearing it, a state change during that time would call into a window
// that is already half gone.
TESprzedaz::~TESprzedaz() { DS->OnStateChange = nullptr; }

// Fills the location box for the header's counterparty. The owner of the loaded list is kept in
// the property "areasOf", so repeated data changes with the same counterparty return early and do
// not query the server again. The first entry is blank and stands for no location; without a
// counterparty it is the only one, apart from a held key. If the counterparty changes from A to B
// while areaGUID still names a location of A, that key is appended as its own caption.
void TESprzedaz::LoadAreas()
{
    TDataSet *h = m_ctrl->GetDataSet();
    TField *kontr = h && h->Active() && !h->IsEmpty() ? h->FindField(u"kontrGUID"_s) : nullptr;
    const QString owner = kontr ? kontr->AsString() : QString();
    if (!EArea || (EArea->property("areasOf").toString() == owner && EArea->count() > 0))
        return;
    EArea->setProperty("areasOf", owner);
    QList<QPair<QString, QString>> areas{{QString(), QString()}};
    if (IConnectSupport *work = ConnectSupport(); work && !owner.isEmpty()) {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(owner);
        auto rows = work->OpenQueryOwned(u"SELECT GUID AS k, CONCAT(Symbol, ' ', Nazwa) AS t FROM erp_area_nodes "
                                         "WHERE KontrGUID = :g AND deleted = 0 ORDER BY Symbol, GUID"_s,
                                         &p);
        for (rows->First(); !rows->Eof(); rows->Next())
            areas.append({rows->FieldByName(u"k"_s)->AsString(), rows->FieldByName(u"t"_s)->AsString()});
    }
    // A location the list does not hold stays shown by its key.
    TField *area = h ? h->FindField(u"areaGUID"_s) : nullptr;
    const QString held = area ? area->AsString() : QString();
    if (!held.isEmpty() && std::none_of(areas.begin(), areas.end(), [&](const auto &a) { return a.first == held; }))
        areas.append({held, held});
    EArea->SetEntries(areas);
}

void TESprzedaz::showEvent(QShowEvent *event)
{
    TEData::showEvent(event);
    // The session's page wins over the one the station's profile keeps.
    RememberPageAutomatically = sprzedazRememberPageAutomatically;
    RememberedPageIndex = sprzedazRememberedPage;
    // The remembered index may come from a document with other pages, since the correction,
    // counterparty, terms and server VAT pages depend on the document or the settings. An index
    // that does not fit leaves the page the base has chosen.
    if (IsValidVisiblePage(RememberedPageIndex)) {
        PageControl->setCurrentIndex(RememberedPageIndex);
        RememberedPageName = PageControl->currentWidget()->objectName();
    }
    UpdateActions();
}

// The counterpart of showEvent: the window's switch goes back to the session on every hide, and
// the current page goes with it while the switch is on. With the switch off, the page stays the
// one the user stored through the menu.
void TESprzedaz::hideEvent(QHideEvent *event)
{
    TEData::hideEvent(event);
    sprzedazRememberPageAutomatically = RememberPageAutomatically;
    if (RememberPageAutomatically)
        sprzedazRememberedPage = PageControl->currentIndex();
}

// Adds the page with the corrected rows, each with its earlier and its present values. It has to
// be called before the window is run. A second call, or rows without a dataset, changes nothing.
// Rows is not owned and is used by the handlers of the page, so it must outlive the window;
// EditNewCorrection ensures that by declaring it before the editor.
void TESprzedaz::ShowCorrectionRows(TShellKorektaPo *Rows)
{
    TDataSet *rows = Rows ? Rows->GetDataSet() : nullptr;
    if (!rows || GridKorekta)
        return;
    m_corrRows = Rows;
    auto *page = new QWidget;
    page->setObjectName(u"TabKorekta"_s);
    m_corrSource = new TDataSource(Components());
    m_corrSource->SetDataSet(rows);
    // Quantities and prices as the positions show them, the gross value is
    // with two decimals.
    ApplyQuantityPrecision(rows, CalcSettings.CenyPrecision);
    if (auto *f = dynamic_cast<TNumericField *>(rows->FindField(u"wartbrt"_s)))
        f->SetDisplayFormat(u"###,##0.00"_s);
    auto *model = new TDataSetTableModel(page);
    model->SetDataSource(m_corrSource);
    model->SetColumnFieldNames({u"towrsymb"_s, u"towrnazwa"_s, u"Ilosc_Bylo"_s, u"Ilosc"_s, u"cenanet_Bylo"_s,
                                u"cenanet"_s, u"wartbrt_Bylo"_s, u"wartbrt"_s});
    model->SetColumnTitles({u"Symbol"_s, u"Nazwa"_s, u"Ilość było"_s, u"Ilość jest"_s, u"Cena netto było"_s,
                            u"Cena netto jest"_s, u"Brutto było"_s, u"Brutto jest"_s});
    GridKorekta = new QTableView(page);
    GridKorekta->setObjectName(u"GridKorekta"_s);
    GridKorekta->setModel(model);
    GridKorekta->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridKorekta->setSelectionMode(QAbstractItemView::SingleSelection);
    GridKorekta->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GridKorekta->horizontalHeader()->setStretchLastSection(true);
    GridKorekta->verticalHeader()->setDefaultSectionSize(GridKorekta->fontMetrics().height() + 6);
    EKorIlosc = new QDoubleSpinBox(page);
    EKorIlosc->setObjectName(u"EKorIlosc"_s);
    EKorIlosc->setRange(0, 1e9);
    EKorIlosc->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    EKorIlosc->setDecimals(QuantityInputDecimals());
    EKorCena = new QDoubleSpinBox(page);
    EKorCena->setObjectName(u"EKorCena"_s);
    EKorCena->setRange(0, 1e12);
    EKorCena->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    EKorCena->setDecimals(CalcSettings.CenyPrecision);
    BtnKorZmien = new QPushButton(u"&Zmień pozycję"_s, page);
    BtnKorZmien->setObjectName(u"BtnKorZmien"_s);
    // The editors show the current row's "is" values.
    const auto showRow = [this] {
        // An inactive or empty dataset leaves the editors as they are. The values come from the
        // current record, so the record has to be moved before this is called, as the selection
        // handler below does.
        TDataSet *ds = m_corrRows->GetDataSet();
        if (!ds->Active() || ds->IsEmpty())
            return;
        EKorIlosc->setValue(ds->FieldByName(u"Ilosc"_s)->AsFloat());
        EKorCena->setValue(ds->FieldByName(u"cenanet"_s)->AsFloat());
    };
    connect(GridKorekta->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, showRow](const QModelIndex &current) {
                TDataSet *ds = m_corrRows->GetDataSet();
                if (current.isValid() && ds->Active() && ds->State() == dsBrowse)
                    ds->SetRecNo(current.row() + 1);
                showRow();
            });
    connect(BtnKorZmien, &QPushButton::clicked, this,
            [this] { Guarded([this] { ChangeCorrectionRow(EKorIlosc->value(), EKorCena->value()); }); });
    auto *entry = new QHBoxLayout;
    auto *qtyLabel = new QLabel(u"Ilość &jest:"_s, page);
    qtyLabel->setBuddy(EKorIlosc);
    entry->addWidget(qtyLabel);
    entry->addWidget(EKorIlosc);
    auto *priceLabel = new QLabel(u"Cena netto j&est:"_s, page);
    priceLabel->setBuddy(EKorCena);
    entry->addWidget(priceLabel);
    entry->addWidget(EKorCena);
    entry->addStretch(1);
    entry->addWidget(BtnKorZmien);
    BtnKorPozycje = new QPushButton(u"Edytuj pozycje korekt&y..."_s, page);
    BtnKorPozycje->setObjectName(u"BtnKorPozycje"_s);
    // Either editor works on the same rows, and their changes reach the correction's positions as
    // the rows are posted. The VAT table and the totals are therefore counted again after the
    // editor closes, however the user left it.
    connect(BtnKorPozycje, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            if (UsesBandedCorrectionEditor())
                ExecuteOppo_corr(m_corrRows, m_ctrl, CalcSettings);
            else
                ExecuteSprzedazPozycjeCorr(m_corrRows, m_ctrl, CalcSettings);
            m_ctrl->RecalcVatTable();
            UpdateSumy();
        });
    });
    entry->addWidget(BtnKorPozycje);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(GridKorekta, 1);
    layout->addLayout(entry);
    PageControl->insertTab(1, page, CorrectionRowsCaption);
    // A correction changes the corrected positions only.
    BtnDodaj->setEnabled(false);
    BtnUsun->setEnabled(false);
    BtnPozycje->setEnabled(false);
    // Column 3, counted from 0, is the present quantity: symbol, name, earlier quantity, present
    // quantity. The direct call of showRow afterwards fills the editors even where selecting the
    // first row gave no signal.
    if (rows->Active() && !rows->IsEmpty())
        GridKorekta->setCurrentIndex(model->index(0, 3));
    showRow();
}

// Chooses between the banded grid and the other correction editor. All three conditions have to
// hold; a header that is closed, empty or without rodzaj_typ gives false, so the banded editor is
// opened only when the type is known to be 1.
bool TESprzedaz::UsesBandedCorrectionEditor() const
{
    TDataSet *h = m_ctrl->GetDataSet();
    TField *type = h && h->Active() && !h->IsEmpty() ? h->FindField(u"rodzaj_typ"_s) : nullptr;
    return NewOppoTablesCorrection() && type && type->AsInteger() == 1 &&
           !IsDeliveryDifferenceRodzaj(m_ctrl->GetRodzajNg());
}

// Takes the quantity and net price that are to hold after the correction, not the differences. If
// the row was 10 pieces and 8 are right, Ilosc is 8, and posting the row works out -2 for the
// correction's position. Because the row holds full values, it is valued with false as the second
// argument, where valuePozycja passes the controller's IsKorekta.
void TESprzedaz::ChangeCorrectionRow(double Ilosc, double Cena)
{
    TDataSet *rows = m_corrRows ? m_corrRows->GetDataSet() : nullptr;
    if (!rows || !rows->Active() || rows->IsEmpty())
        return;
    rows->Edit();
    // If setting a field, valuing or posting throws, the row must not stay in edit with half of
    // its values changed. The guard cancels it on the way out and is dismissed once Post has
    // succeeded.
    auto cancel = qScopeGuard([rows] {
        if (rows->State() == dsEdit)
            rows->Cancel();
    });
    rows->FieldByName(u"Ilosc"_s)->SetAsFloat(Ilosc);
    rows->FieldByName(u"cenanet"_s)->SetAsFloat(Cena);
    TDataSet *h = m_ctrl->GetNgDataSet();
    TField *waluta = h ? h->FindField(u"Waluta"_s) : nullptr;
    // The row's values at what it is now; posting it writes its difference
    // from what it was into the correction's position.
    CalcPositionFields(TCalcPosFields::Of(rows), false, waluta && waluta->AsInteger() != 0, CalcSettings);
    rows->Post();
    cancel.dismiss();
    // This comes after Post, because posting is what changes the correction's position. Counted
    // earlier, the table would still hold the old difference.
    m_ctrl->RecalcVatTable();
    UpdateSumy();
}

// Shows the number the header holds. A closed or empty header, a missing field or an empty number
// clears the label, so no number of an earlier state stays on it.
void TESprzedaz::showInternalNumber()
{
    TDataSet *h = m_ctrl->GetDataSet();
    TField *nr = h && h->Active() && !h->IsEmpty() ? h->FindField(u"nrwewn"_s) : nullptr;
    LNrWewn->setText(nr && !nr->AsString().isEmpty() ? u"wewn.: "_s + nr->AsString() : QString());
}

void TESprzedaz::updatePrintActions()
{
    UpdatePresentAction(ActionvptPrint, this, vptPrint, false);
    UpdatePresentAction(ActionvptPreview, this, vptPreview, false);
}

void TESprzedaz::updatePositionStatus()
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    if (!po || !po->Active())
        return;
    QString position, filter, state;
    // Three texts are filled, but only the position text goes to the status bar; the filter and
    // state panels keep what the base wrote about the header.
    DataSetStatusTexts(po, false, 0, position, filter, state);
    StatusPositionPanel->setText(position);
}

void TESprzedaz::AddPozycja(const QString &GoodsGUID, double Ilosc, double Cena)
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    TShlPo *shell = m_ctrl->Positions();
    if (!po || !po->Active() || !shell || GoodsGUID.isEmpty())
        return;
    po->Append();
    // Covers both the early return without a price and an exception from the lookup or Post. The
    // state is checked because Cancel is meant for the row still being inserted.
    auto cancel = qScopeGuard([po] {
        if (po->State() == dsInsert)
            po->Cancel();
    });
    // The goods' key has to be first: the lookup on the next line works from it and brings the VAT
    // rate, without which the row could not be valued.
    po->FieldByName(u"idntowr"_s)->SetAsString(GoodsGUID);
    // The goods' symbol, name, unit and VAT rate from the server.
    shell->ServerLookupField(po->FieldByName(u"idntowr"_s));
    po->FieldByName(u"Ilosc"_s)->SetAsFloat(Ilosc);
    // The lookup above may already have left a price in the row, so a failed list price is an
    // error only if cenanet is exactly 0. The comparison uses the raw currency value and so
    // involves no rounding.
    if (Cena > 0) {
        po->FieldByName(u"cenanet"_s)->SetAsFloat(Cena);
    } else if (!m_ctrl->PricePozycja(po) && po->FieldByName(u"cenanet"_s)->AsCurrency().Raw() == 0) {
        ScreenMessage(NoListPriceText);
        return;
    }
    // The row is valued while it is still in insert, so quantity, price and values are posted
    // together. The VAT table is counted after Post, when the new row belongs to the positions.
    valuePozycja(po);
    po->Post();
    cancel.dismiss();
    m_ctrl->RecalcVatTable();
    UpdateSumy();
}

// The single entry for the positions button and F12. A corrected document is turned away, an
// invoice for warehouse documents goes to the choice of those documents, and other kinds open the
// positions editor.
void TESprzedaz::EditPozycje()
{
    if (CorrectedLock)
        return;
    // An invoice for warehouse documents takes their positions over.
    if (m_ctrl->IsFvRuDoWz() != 0) {
        AttachWarehouseDocuments();
        return;
    }
    editPositions();
}

// Collects from the header what the attach dialog needs and lets it write into the positions
// shell. It works only with a shell of type TShlEOpPo whose dataset is open; otherwise it returns
// without a message. Missing or null numbers are read as 0 and missing texts as empty, so a header
// without one of the fields does not stop it.
void TESprzedaz::AttachWarehouseDocuments()
{
    TDataSet *h = m_ctrl->GetDataSet();
    auto *positions = dynamic_cast<TShlEOpPo *>(m_ctrl->Positions());
    if (!h || !h->Active() || h->IsEmpty() || !positions || !positions->GetDataSet() ||
        !positions->GetDataSet()->Active())
        return;
    const auto text = [h](const QString &name) {
        TField *f = h->FindField(name);
        return f ? f->AsString() : QString();
    };
    const auto number = [h](const QString &name) {
        TField *f = h->FindField(name);
        return f && !f->IsNull() ? f->AsInteger() : 0;
    };
    TWZPZAttach::TParams p;
    p.InvoiceGUID = m_ctrl->GetNgGUID();
    p.PayerMode = number(u"faktura_na_platnika"_s);
    // The payer's documents are taken only in mode 1 and with a payer entered. In mode 1 with an
    // empty PlatnikGUID the counterparty is used, and the warning below appears if that is empty
    // as well.
    p.PartnerGUID = p.PayerMode == 1 && !text(u"PlatnikGUID"_s).isEmpty() ? text(u"PlatnikGUID"_s)
                                                                          : text(u"kontrGUID"_s);
    if (p.PartnerGUID.isEmpty()) {
        ScreenWarning(NoKontrahentForPositionsText);
        return;
    }
    // Null is read as 0, so when just one of the two warehouses is filled the sum is that
    // warehouse's number: source 3 and no destination give 3.
    p.WarehouseSum = number(u"zmagazynu"_s) + number(u"domagazynu"_s);
    // Positions kept in the edit tables are passed as read-only too, even where the document
    // itself may be saved.
    p.ReadOnly = m_ctrl->SkipApply() || positions->EditTables();
    p.Waluta = number(u"waluta"_s);
    p.Rodzaj = m_ctrl->GetRodzajNg();
    ExecuteWZPZAttach(p, positions, true);
    m_ctrl->RecalcVatTable();
    UpdateSumy();
}

// Opens the positions editor directly. The warehouse button calls it without going through
// EditPozycje, so the lock is checked here again. For a kind of group kgST that is no correction,
// an empty counterparty stops it with a warning, since the prices depend on that party; a header
// without the field is let through.
void TESprzedaz::editPositions()
{
    if (CorrectedLock)
        return;
    // A sale's positions are priced for its counterparty.
    if (GrupaOfRodzaj(m_ctrl->GetRodzajNg()) == kgST && !IsKorektaRodzaj(m_ctrl->GetRodzajNg())) {
        TDataSet *h = m_ctrl->GetDataSet();
        TField *party = h && h->Active() && !h->IsEmpty() ? h->FindField(u"kontrGUID"_s) : nullptr;
        if (party && party->AsString().isEmpty()) {
            ScreenWarning(NoKontrahentForPositionsText);
            return;
        }
    }
    ExecuteOppoZmpo(m_ctrl, CalcSettings);
    m_ctrl->RecalcVatTable();
    UpdateSumy();
    // UpdateSumy counts the server's table only while its page is in front. After the positions
    // editor it is counted at once, also when the document has no such page.
    if (m_newVat)
        refreshNewVat();
}

// Takes away the stale mark and counts the table from the header and positions. m_newVat has to
// exist, which the callers see to; the page is optional and is redrawn only when AfterPositions
// returns true.
void TESprzedaz::refreshNewVat()
{
    m_newVatStale = false;
    if (m_newVat->AfterPositions(m_ctrl->GetDataSet(), m_ctrl->GetPoDataSet()) && PageNewVat)
        PageNewVat->Refresh();
}

// Fills in the values of the current row from its own quantity, price and rate. The row has to be
// in edit or insert already, and the caller posts it. The currency is read from the header on
// every call, so a changed currency takes effect at the next valuation.
void TESprzedaz::valuePozycja(TDataSet *po)
{
    TDataSet *h = m_ctrl->GetNgDataSet();
    TField *currency = h ? h->FindField(u"Waluta"_s) : nullptr;
    CalcPositionFields(TCalcPosFields::Of(po), m_ctrl->IsKorekta, currency && currency->AsInteger() != 0,
                       CalcSettings);
}

// Two passes in a fixed order: the controller sets new prices in the positions, then
// revaluePositions works out their values from them and counts the totals.
void TESprzedaz::RecalcPrices()
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    if (!po || !po->Active() || po->IsEmpty())
        return;
    m_ctrl->RecalcPozycjePrices();
    revaluePositions();
}

// Values the positions again at the prices they already hold; RecalcPrices is the one that changes
// prices. The rows are posted one by one, but the VAT table is counted once, after the loop. With
// no positions it returns before the totals are touched.
void TESprzedaz::revaluePositions()
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    if (!po || !po->Active() || po->IsEmpty())
        return;
    // The values of every position at its price.
    const TBookmark here = po->GetBookmark();
    for (po->First(); !po->Eof(); po->Next()) {
        po->Edit();
        valuePozycja(po);
        po->Post();
    }
    // The loop ends behind the last row, so the user's row is looked up again. The bookmark is
    // checked first, because the rows were posted in between and it may no longer fit.
    if (po->BookmarkValid(here))
        po->GotoBookmark(here);
    m_ctrl->RecalcVatTable();
    UpdateSumy();
}

void TESprzedaz::DeletePozycja()
{
    TDataSet *po = m_ctrl->GetPoDataSet();
    if (!po || !po->Active() || po->IsEmpty())
        return;
    // A position shell of this type may veto the deletion, and then nothing changes. With a shell
    // of another type the cast gives null and the position is deleted without that check.
    if (auto *sub = dynamic_cast<TSubOper_Pozycje *>(m_ctrl->SubPozycje()); sub && !sub->CanDeletePozycja())
        return;
    po->Delete();
    m_ctrl->RecalcVatTable();
    UpdateSumy();
}

// Shows what the header holds and counts nothing itself, so RecalcVatTable has to run first when
// positions have changed. A closed or empty header clears the line and ends here, before the VAT
// frame is refreshed. A missing amount field is shown as 0,00.
void TESprzedaz::UpdateSumy()
{
    TDataSet *h = m_ctrl->GetDataSet();
    if (!h || !h->Active() || h->IsEmpty()) {
        LSumy->clear();
        return;
    }
    const auto money = [h](const char *name) {
        TField *f = h->FindField(QString::fromLatin1(name));
        return QLocale(QLocale::Polish).toString(f ? f->AsFloat() : 0.0, 'f', 2);
    };
    LSumy->setText(u"Netto: %1   VAT: %2   Brutto: %3"_s.arg(money("netto"), money("vat"), money("brutto")));
    FrameVat->Refresh();
    updatePositionStatus();
    // The server's table follows at once only where the user looks at it.
    if (m_newVat) {
        m_newVatStale = true;
        if (PageNewVat && PageControl->currentWidget() == PageNewVat)
            refreshNewVat();
    }
}

void TESprzedaz::applyCorrectedLock()
{
    // AfterShowData may run more than once, for instance after a save. The exchange lets the
    // decision and its message happen a single time for each window and returns on later calls.
    if (std::exchange(m_lockDecided, true))
        return;
    PageDane->ApplyKind();
    const int kind = m_ctrl->GetRodzajNg();
    if (m_ctrl->CurrentAction == TPersistentDataSetBrowseShell::saInsert || IsKorektaRodzaj(kind) || !m_ctrl->HasKorekty())
        return;
    // The flag is kept besides the disabled buttons, because EditPozycje, editPositions and the
    // currency action ask it themselves. Enabling a button elsewhere would not open the positions
    // of a corrected document.
    CorrectedLock = true;
    ScreenMessage(CorrectedLockText);
    for (QWidget *w : std::initializer_list<QWidget *>{BtnPozycje, BtnPozycjeWZPZ, BtnDodaj, BtnUsun, EKontrahent, EPlatnik})
        w->setEnabled(false);
    PageDane->SetRateEnabled(false);
    ActionChangeWaluta->setEnabled(false);
    ActionShowZmPo->setEnabled(false);
    if (FrameKontrah)
        FrameKontrah->setEnabled(false);
    // An administrator gets the counterparty, the payer and the counterparty page back. The
    // positions, the rate and the currency remain locked for that user as well.
    if (const IUser *user = CurrentUser(); user && user->IsAdministrator()) {
        ScreenInfo(CorrectedLockAdminText);
        EKontrahent->setEnabled(true);
        EPlatnik->setEnabled(true);
        if (FrameKontrah)
            FrameKontrah->setEnabled(true);
    }
}

// Enters the configured counterparty on a new receipt. Asking for the party is the default, so the
// preset is used only when that setting was switched off. A key that is not configured or not in
// the box leaves the receipt without a counterparty.
void TESprzedaz::applyDefaultReceiptKontrahent()
{
    if (std::exchange(m_defaultPartyDecided, true))
        return;
    // A receipt the user started (not one made from another document).
    constexpr int ReceiptKind = 0;
    if (m_ctrl->CurrentAction != TPersistentDataSetBrowseShell::saInsert || m_ctrl->GetRodzajNg() != ReceiptKind ||
        m_ctrl->NewParams.SourceHeader || m_ctrl->NewParams.SourceMode != 0 || m_ctrl->SkipApply())
        return;
    IRegKelt *store = RegKelt();
    if (!store || store->ReadBool(u"PokazOknoWyboruKontrahDlaSTZS"_s, true, u"E_Sprzedaz"_s))
        return;
    const QString guid = store->ReadString(u"UstawDomyslnyKontrahDlaSTZS"_s, QString());
    // findData gives -1 for a key the box does not hold, the same value as for an empty setting,
    // so one check below covers both.
    const int entry = guid.isEmpty() ? -1 : EKontrahent->findData(guid);
    if (entry < 0)
        return;
    // Qt emits activated when the user picks an entry, not when the index is set by code. It is
    // emitted here by hand, so the preset party gets the same revaluation and contract warning as
    // one picked by the user.
    EKontrahent->setCurrentIndex(entry);
    emit EKontrahent->activated(entry);
}

// Runs once per window, and only for a document being inserted that comes from no source document
// and is not read-only. The setting is off by default, so without a settings store nothing is
// asked.
void TESprzedaz::applyNewJobOrderChoice()
{
    if (std::exchange(m_jobOrderDecided, true))
        return;
    // A new RW, PZ, PW, -RW or goods return (ZW) the user started asks for
    // its job order at once.
    const int kind = m_ctrl->GetRodzajNg();
    if (m_ctrl->CurrentAction != TPersistentDataSetBrowseShell::saInsert || m_ctrl->NewParams.SourceHeader ||
        m_ctrl->NewParams.SourceMode != 0 || m_ctrl->SkipApply() ||
        !(kind == 11 || kind == 12 || kind == 13 || kind == 14 || kind == 70))
        return;
    IRegKelt *store = RegKelt();
    if (!store || !store->ReadBool(u"wybor_nr_zlecenia_w_operacji"_s, false, TClassicHeaderSave::SettingsPath))
        return;
    PageDane->ChooseZlecenie();
}

void TESprzedaz::WarnOfExpiredContract()
{
    IRegKelt *store = RegKelt();
    TDataSet *h = m_ctrl->GetDataSet();
    TField *party = h && h->Active() && !h->IsEmpty() ? h->FindField(u"kontrGUID"_s) : nullptr;
    IConnectSupport *work = ConnectSupport();
    if (!store || !party || party->AsString().isEmpty() || !work ||
        !store->ReadBool(u"Kontrah_nr_umowy_widoczny"_s, false))
        return;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(party->AsString());
    // Starts at 0, so a query that gives no value leads to no warning. The date is compared with
    // less-than: a contract valid to 31 May raises the warning from 1 June, not on its last day. A
    // contract without an end date is not counted.
    int expired = 0;
    work->GetInteger(u"SELECT COUNT(*) AS n FROM kontrah WHERE GUID = :g AND data_waznosci_umowy_do IS NOT NULL "
                     "AND data_waznosci_umowy_do < CURDATE() AND status = 0"_s,
                     u"n"_s, expired, &p);
    if (expired > 0)
        ScreenMessageBox(ContractTitle, ContractText, mbkWarning);
}

// Three ways lead to the two warehouse actions: an administrator, a document with tymczasowa equal
// to 1, or a user whose level for the right is above 0. A read-only or empty document hides them
// from everybody. There is no once-only flag here, so the answer is worked out again whenever the
// data is shown.
void TESprzedaz::applyWarehouseChange()
{
    TDataSet *h = m_ctrl->GetDataSet();
    TField *draft = h && h->Active() && !h->IsEmpty() ? h->FindField(u"tymczasowa"_s) : nullptr;
    const IUser *user = CurrentUser();
    const bool allowed = !m_ctrl->SkipApply() && h && h->Active() && !h->IsEmpty() &&
                         ((user && user->IsAdministrator()) || (draft && draft->AsInteger() == 1) ||
                          (user && user->GetLevel(WarehouseChangeRight) > 0));
    ActionChangeSource->setVisible(allowed);
    ActionChangeDest->setVisible(allowed);
}

void TESprzedaz::AfterShowData()
{
    TEData::AfterShowData();
    applyCorrectedLock();
    applyWarehouseChange();
    applyDefaultReceiptKontrahent();
    applyNewJobOrderChoice();
    // The snapshot is taken after the steps above, so a preset counterparty or a job order chosen
    // at the start does not count as a later change. The count of -1 means that there is no
    // snapshot; untouched() then answers false, and closing takes the path with the questions.
    m_shownHeader.clear();
    m_shownPositions = -1;
    TDataSet *h = m_ctrl->GetDataSet();
    TDataSet *po = m_ctrl->GetPoDataSet();
    if (!h || !h->Active() || !po || !po->Active())
        return;
    for (TField *f : h->Fields())
        m_shownHeader.append(f->AsVariant());
    m_shownPositions = po->RecordCount();
}

// Compares the present state with the snapshot of AfterShowData: the number of positions, no
// position being edited, and the header's values field by field by index. The count of fields is
// checked first, because the loop relies on both lists having the same length. A true result also
// guarantees that both datasets are there and open.
bool TESprzedaz::untouched() const
{
    TDataSet *h = m_ctrl->GetDataSet();
    TDataSet *po = m_ctrl->GetPoDataSet();
    if (m_shownPositions < 0 || !h || !h->Active() || !po || !po->Active() || po->RecordCount() != m_shownPositions ||
        po->State() != dsBrowse || h->Fields().Count() != m_shownHeader.size())
        return false;
    for (int i = 0; i < m_shownHeader.size(); ++i)
        if (h->Fields()[i]->AsVariant() != m_shownHeader[i])
            return false;
    return true;
}

// An unchanged document closes without a question. Its header may still be in edit or insert, as
// with a new document nobody typed into, so that state is cancelled first. The header needs no
// null check here, because untouched() has just confirmed it.
void TESprzedaz::CloseQueryData(bool &CloseAllowed)
{
    if (!untouched()) {
        TEData::CloseQueryData(CloseAllowed);
        return;
    }
    AgreeClose = true;
    TDataSet *h = m_ctrl->GetDataSet();
    if (h->State() == dsEdit || h->State() == dsInsert)
        h->Cancel();
    if (AutoApply)
        CancelUpdates();
}

bool TESprzedaz::ApplyUpdates()
{
    // The header's checks refuse before the controller's save starts; a
    // document opened read-only is not saved and asks nothing.
    if (!m_ctrl->SkipApply() &&
        (!TClassicHeaderSave::KontrahentAssigned(*m_ctrl) || !TClassicHeaderSave::Check(*m_ctrl, true))) {
        // Keeps the window open after a refused check, so the user can correct the header. The
        // totals are shown again because the checks work on the same header.
        AgreeClose = false;
        UpdateSumy();
        return false;
    }
    const bool saved = TEData::ApplyUpdates();
    UpdateSumy();
    updatePrintActions();
    if (saved) {
        TDataSet *h = m_ctrl->GetDataSet();
        TField *nr = h ? h->FindField(u"nrdokfin"_s) : nullptr;
        TField *mag = h ? h->FindField(u"nrdokmag"_s) : nullptr;
        // The message names the financial number if there is one, else the warehouse number. A
        // document with neither is saved without this message.
        const QString number = nr && !nr->AsString().isEmpty() ? nr->AsString() : mag ? mag->AsString() : QString();
        if (!number.isEmpty())
            ScreenMessage(SavedText.arg(number));
    }
    return saved;
}

void TESprzedaz::ExecutePresent(QObject *Sender, TGUIPresentType Type)
{
    if (Type == vptPrint || Type == vptPreview) {
        PresentDocument(Type == vptPrint ? pmPrint : pmPreview);
        return;
    }
    TEData::ExecutePresent(Sender, Type);
}

// Prints the stored document: the presenter is given its GUID, not the window's datasets. That is
// why a header or position still being edited, or changes waiting in a client dataset, stop it
// with a message; the printout would differ from what the window shows.
void TESprzedaz::PresentDocument(TPresentMode Mode)
{
    TDataSet *h = m_ctrl->GetDataSet();
    if (!h || !h->Active())
        return;
    const auto changed = [](TDataSet *ds) {
        if (!ds || !ds->Active())
            return false;
        if (ds->State() == dsEdit || ds->State() == dsInsert)
            return true;
        auto *cds = dynamic_cast<TClientDataSet *>(ds);
        return cds && cds->ChangeCount() > 0;
    };
    if (changed(h) || changed(m_ctrl->GetPoDataSet())) {
        ScreenMessage(UnsavedPrintText);
        return;
    }
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return;
    }
    TField *nr = h->FindField(u"nrdokfin"_s);
    // The financial number decides the scenario: a document that has one is printed as
    // STZTMGZM_FV, one whose number is empty or missing as STZTMGZM_WZ.
    const QString scenario = nr && !nr->AsString().isEmpty() ? u"STZTMGZM_FV"_s : u"STZTMGZM_WZ"_s;
    QString params;
    if (Mode == pmPDF) {
        IRegKelt *store = RegKelt();
        // For a PDF the setting is only tested for being filled in. The folder itself is not
        // passed on; OutputPath=IREG is added to the parameters in its place, and without a folder
        // the parameters hold the mode alone.
        const QString folder = store ? store->ReadString(u"PrintOutputPath"_s, QString(), u"Wydruki"_s) : QString();
        params = folder.isEmpty() ? u"PrintMode=PDF"_s : u"PrintMode=PDF;OutputPath=IREG"_s;
    }
    presenter->PresentForGUID(scenario, h->FieldByName(u"GUID"_s)->AsString(), Mode, Variant(), Variant(), params);
}

namespace {

// The data module of the application, or one of the caller's when there is none.
TDSprzedaz *eSprzedazModuleOf(std::unique_ptr<TDSprzedaz> &own)
{
    // A module made here is stored in the caller's pointer, so own has to live as long as the
    // returned pointer is used. If the application has a module, own stays empty.
    if (TDSprzedaz *module = DSprzedaz())
        return module;
    own = std::make_unique<TDSprzedaz>();
    return own.get();
}

}   // namespace

// Opens a new document by the given parameters and tells whether it was saved. A refusal by the
// controller's action gives false before a window is made. The kind is read from the controller
// after that action and not from Params, because it decides which of the two editors fits the
// document.
bool EditNewSalesDocument(const TNgTransact &Params, TRequestOBJ_ *Guard)
{
    std::unique_ptr<TDSprzedaz> own;
    TDSprzedaz *module = eSprzedazModuleOf(own);
    TINgPoCOMSprzed *ctrl = module->Controller();
    // Locals are destroyed in reverse order: first the editor, then this guard, then own. So the
    // controller is reset when the window is gone and while the module still exists, on each way
    // out.
    auto reset = qScopeGuard([module, ctrl] {
        ctrl->Request = nullptr;
        module->ResetController();
    });
    ctrl->NewParams = Params;
    if (Guard) {
        Guard->Controller = ctrl;
        ctrl->Request = Guard;
    } else {
        // Set after NewParams has been assigned, because that assignment would overwrite it. The
        // change is made in the controller's copy and leaves the caller's Params alone.
        ctrl->NewParams.AskKind = false;
    }
    if (!ctrl->ExecuteAction(17, Variant(), false))
        return false;
    if (ctrl->GetRodzajNg() == RegistryPurchaseKind) {
        TEZakupSimple editor(ctrl);
        editor.ExecuteWithoutAppend(Variant(), TEData::ModeEdit, ctrl);
        return ctrl->ApplySucceeded;
    }
    TESprzedaz editor(ctrl);
    // The conditions are tried from left to right, so the question appears only when the setting
    // is on and the kind is in this list. With the setting on, kind 27 asks, while kind 12 does
    // not ask and gets the fee switched off.
    static constexpr int feeKinds[] = {0, 1, 2, 27, 52};
    editor.CalcSettings.ProductFee =
        editor.CalcSettings.ProductFee && std::ranges::find(feeKinds, Params.Rodzaj) != std::end(feeKinds) &&
        ScreenQuestion(TESprzedaz::ProductFeeQuestion, true);
    editor.ExecuteWithoutAppend(Variant(), TEData::ModeEdit, ctrl);
    return ctrl->ApplySucceeded;
}

// The result depends on what the user did: without a chosen operation it tells whether the
// document was saved, otherwise whether the operation succeeded. An empty key or a refusal by the
// controller gives false without opening a window.
bool EditStoredSalesDocument(const QString &GUID, TRequestOBJ_ *Guard)
{
    std::unique_ptr<TDSprzedaz> own;
    TDSprzedaz *module = eSprzedazModuleOf(own);
    TINgPoCOMSprzed *ctrl = module->Controller();
    auto reset = qScopeGuard([module, ctrl] {
        ctrl->Request = nullptr;
        module->ResetController();
    });
    if (Guard) {
        Guard->Controller = ctrl;
        ctrl->Request = Guard;
    }
    if (GUID.isEmpty() || !ctrl->ExecuteAction(18, Variant(GUID), false))
        return false;
    if (ctrl->GetRodzajNg() == RegistryPurchaseKind) {
        TEZakupSimple editor(ctrl);
        editor.ExecuteWithoutAppend(Variant(), TEData::ModeEdit, ctrl);
        return ctrl->ApplySucceeded;
    }
    TESprzedaz editor(ctrl);
    // A document opened read-only takes no new positions.
    const bool readOnly = ctrl->SkipApply();
    editor.BtnDodaj->setEnabled(!readOnly);
    editor.BtnUsun->setEnabled(!readOnly);
    editor.BtnKodyGTU->setEnabled(!readOnly);
    editor.BtnKodyTransakcji->setEnabled(!readOnly);
    editor.BtnNrWewn->setEnabled(!readOnly);
    editor.FrameVat->SetReadOnly(readOnly);
    // A saved document of a kind that has a correction kind may be corrected.
    const TOperKind *kind = OperKindOf(ctrl->GetRodzajNg());
    // Kinds without a correction kind keep both actions hidden. A read-only document may still be
    // corrected, since a correction is a document of its own, but the cancelling correction is not
    // offered for it.
    if (kind && kind->rodzaj_korekty > 0) {
        editor.CorrectableGUID = GUID;
        editor.ActionKorekta->setVisible(true);
        editor.ActionAnuluj->setVisible(!readOnly);
    }
    editor.ActionPrzelicz->setVisible(!readOnly);
    editor.ActionDataPotw->setVisible(IsKorektaRodzaj(ctrl->GetRodzajNg()));
    editor.ActionWyslany->setVisible(true);
    editor.ActionWyczyscStatus->setVisible(true);
    TDataSet *header = ctrl->GetDataSet();
    TField *party = header ? header->FindField(u"kontrGUID"_s) : nullptr;
    // Copied into a local string, because the return operation needs it after the controller has
    // been reset, when the header can no longer be relied on.
    const QString kontrGUID = party ? party->AsString() : QString();
    // The returns are looked up only for a document with a counterparty; the empty key ends the
    // condition before the lookup.
    editor.ActionZwrot->setVisible(!kontrGUID.isEmpty() && TShellZwroty::HasReturns(kontrGUID, 0));
    editor.ActionParagon->setVisible(ctrl->GetRodzajNg() == 0 || ctrl->GetRodzajNg() == 2);
    editor.ExecuteWithoutAppend(Variant(), TEData::ModeEdit, ctrl);
    // Read before the reset below, which may clear the controller's state.
    const bool saved = ctrl->ApplySucceeded;
    // The operation chosen in the window runs on the document it let go.
    ctrl->Request = nullptr;
    // The controller is released before the operation, as the module's methods below may need it
    // themselves. The guard above resets it once more on return, which also covers an exception
    // from the operation.
    module->ResetController();
    switch (editor.PendingOperation) {
    case TESprzedaz::soCancel: return module->CancelDocument(GUID);
    case TESprzedaz::soReconcile: return module->ReconcileValues(GUID);
    case TESprzedaz::soConfirmationDate: return module->ChangeConfirmationDate(GUID);
    case TESprzedaz::soSent: return module->SetSentStatus(GUID, osSent);
    case TESprzedaz::soClearStatus: return module->SetSentStatus(GUID, 0);
    case TESprzedaz::soReturn: {
        // The result has three cases: 0 means there was nothing to return and shows the message, a
        // positive number is a document made, and a negative one gives false without this message.
        const int made = module->CreateReturnDocument(kontrGUID);
        if (made == 0)
            ScreenMessage(TESprzedaz::NothingToReturnText);
        return made > 0;
    }
    case TESprzedaz::soFiscalReceipt: return module->PrintFiscalReceipt(GUID);
    case TESprzedaz::soNone: break;
    }
    return saved;
}

// Prepares a correction of a stored document and hands the ready controller to Edit, whose result
// is returned. It gives false without calling Edit if there is no connection, the key is empty,
// the document is not found or the controller's action refuses. The module and the controller live
// only during the call, so Edit must not keep them.
bool RunNewCorrectionOf(const QString &SourceGUID, int Mode,
                        const std::function<bool(TDSprzedaz &, TINgPoCOMSprzed *, TSQLConnection *)> &Edit)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection() || SourceGUID.isEmpty())
        return false;
    TSQLConnection *connection = work->GetConnection();
    TJSQLClientDataSet source;
    source.SetSQLConnection(connection);
    source.SetCommandText(u"SELECT * FROM opng WHERE GUID = %1"_s.arg(connection->QuotedString(SourceGUID)));
    source.Open();
    if (source.IsEmpty())
        return false;
    // A module of its own: the corrected document's window and the
    // register's keep the application's.
    auto module = std::make_unique<TDSprzedaz>();
    TINgPoCOMSprzed *ctrl = module->Controller();
    TSprzedRequestOBJ guard;
    guard.SourceDataSet = &source;
    guard.Controller = ctrl;
    // The controller points to the request and to the source dataset, both locals of this
    // function. This guard is declared after them and so runs first, detaching the request and
    // resetting the controller while they still exist.
    auto reset = qScopeGuard([&module, ctrl] {
        ctrl->Request = nullptr;
        module->ResetController();
    });
    ctrl->Request = &guard;
    ctrl->RequestMode = static_cast<TINgPoCOMSprzed::TRequestMode>(Mode);
    ctrl->RokKorekty = 0;
    ctrl->NewParams.SourceHeader = &source;
    ctrl->NewParams.AskKind = false;
    if (!ctrl->ExecuteAction(17, Variant(), false))
        return false;
    return Edit(*module, ctrl, connection);
}

// The new correction starts from the rows of the corrected document. They are loaded and linked to
// the correction's positions before the window opens, so a change to a row has a position to write
// its difference into. The result tells whether the correction was saved.
bool EditNewCorrection(const QString &SourceGUID)
{
    return RunNewCorrectionOf(SourceGUID, TINgPoCOMSprzed::rmKorekta,
                              [&SourceGUID](TDSprzedaz &, TINgPoCOMSprzed *ctrl, TSQLConnection *connection) {
        // The order of the three locals matters: the window uses the rows and the rows use this
        // dataset. Declared in this order, they are destroyed from the window backwards.
        TJSQLClientDataSet rowsData;
        TShellKorektaPo rows;
        rowsData.SetSQLConnection(connection);
        rows.SetDataSet(&rowsData);
        // The mode, both document keys, the kind and the target positions have to be set before
        // OpenData, which loads the rows from them.
        rows.OpenMode = TShellKorektaPo::omNewCorrection;
        rows.CorrectedGUID = SourceGUID;
        rows.CorrectionKind = ctrl->GetRodzajNg();
        rows.CorrectionGUID = ctrl->GetNgGUID();
        rows.CorrPositions = ctrl->GetPoDataSet();
        rows.OpenData();
        // An aborted load ends quietly, while a load that succeeded without rows tells the user
        // there is nothing to correct. Neither opens the window.
        if (rows.Aborted)
            return false;
        if (rowsData.IsEmpty()) {
            ScreenMessage(TShellKorektaPo::NoPositionsText);
            return false;
        }
        // The missing positions are added while Merging still has its earlier value; it is
        // switched off only afterwards, before the user can change a row.
        rows.AddMissingCorrectionPositions();
        rows.Merging = false;
        TESprzedaz editor(ctrl);
        editor.ShowCorrectionRows(&rows);
        // Adding the positions may have changed what the document sums to, so the table is counted
        // and shown once more before the window runs.
        ctrl->RecalcVatTable();
        editor.UpdateSumy();
        editor.ExecuteWithoutAppend(Variant(), TEData::ModeEdit, ctrl);
        return ctrl->ApplySucceeded;
    });
}
