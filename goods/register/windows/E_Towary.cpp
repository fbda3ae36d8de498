/*
 * Builds and runs the goods card editor: a tabbed form over one data source, with edits and combos
 * bound to the current record and buttons that write into the same dataset. The constructor
 * creates the widgets and fills the dictionary lists, PrepareData loads the name segments for an
 * opening, and showEvent calls refreshOnRecord to bring the unbound labels and visibilities into
 * line with the record. Button handlers run through Guarded and follow one pattern: look up the
 * field, call edit(), set the value and often post(). ApplyUpdates adds the photo and the
 * composition to the base save. The remembered page is shared by all cards, and the segment lists
 * belong to the goods module.
 */
#include "goods/register/windows/E_Towary.h"

#include "goods/towary/D_Towary.h"
#include "goods/register/windows/FRTowrNgPhoto.h"
#include "goods/towary/windows/DBPlacesZamienniki.h"
#include "goods/prices/windows/PriceWindowPlaces.h"
#include "goods/towary/GoodsLogging_p.h"
#include "goods/towary/GoodsSettings.h"
#include "goods/towary/ShellETowary.h"
#include "goods/towary/ShellTowary.h"
#include "goods/towary/TowaryCard.h"
#include "goods/register/windows/EOfertyDlg.h"
#include "goods/prices/windows/E_MultiCeny.h"

#include "controls/DBKeyCombo.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/kategorie/Kategorie.h"
#include "dictionaries/slownpierw/windows/DBPlacesSlownikiPierw.h"
#include "dictionaries/treedict/TreeDictShells.h"
#include "controls/DBMemo.h"
#include "controls/JDBControls.h"
#include "dialogs/EDBChoice.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "records/DBEdit.h"
#include "shells/ClientDataSetBrowseShell.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlResult.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "user/IUser60.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

IScreenMessages *cardMessages() { return &Screen().Messages(); }

// The rows of a statement as (key, text) pairs; none without a server.
QList<QPair<QString, QString>> readPairs(const QString &sql)
{
    // Declared outside the try block, so a statement that fails part way still returns the rows
    // read up to then.
    QList<QPair<QString, QString>> pairs;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return pairs;
    try {
        std::unique_ptr<TSQLResult> r;
        work->ExecuteWithParams(sql, nullptr, &r);
        // The result pointer may stay null, hence the test in the loop condition. Two columns are
        // read from every row, so a list with one useful column has to select it twice, as the
        // producer query does.
        for (int i = 0; r && i < r->RowCount(); ++i)
            pairs.append({VarToStr(r->Value(i, 0)), VarToStr(r->Value(i, 1))});
    } catch (const Exception &e) {
        // The error is only logged: the constructor fills its combos through this function, and
        // one unreadable dictionary should leave an empty list instead of stopping the card from
        // opening.
        qCWarning(lcGoods) << sql << e.Message();
    }
    return pairs;
}

// Gives the first column of the first row for one key, bound to the single parameter of the
// statement. No server, an empty key or no matching row all give an empty text. Unlike readPairs
// it does not catch exceptions, so a failing statement reaches the caller.
QString readText(const QString &sql, const QString &key)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || key.isEmpty())
        return {};
    TParams params;
    params.CreateParam(ftString, QStringLiteral("k")).SetValue(key);
    std::unique_ptr<TSQLResult> r;
    work->ExecuteWithParams(sql, &params, &r);
    return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
}

// Without a user the answer is no; an administrator passes whatever level is stored for the key.
bool userLevelAtLeast(const QString &key, int level)
{
    const IUser *user = CurrentUser();
    return user && (user->IsAdministrator() || user->GetLevel(key) >= level);
}

// A switch right the rights table defines and the user has at level 0
// (an undefined switch turns nothing off).
bool switchedOff(const QString &key)
{
    const IUser *user = CurrentUser();
    if (!user || user->IsAdministrator())
        return false;
    // A user object of another class gives null here and counts as having no such right defined,
    // so nothing is switched off. With the key defined, level 0 switches the feature off and level
    // 1 leaves it on.
    auto *rights = dynamic_cast<const TIUser60 *>(user);
    return rights && rights->HasKey(key) && user->GetLevel(key) <= 0;
}

}   // namespace

// Returns a reference to a function static, so hideEvent can assign through it and the value lasts
// until the program ends. It holds an index and not a page pointer, because each card builds its
// own pages.
int &TETowary::RememberedPage()
{
    static int page = 0;
    return page;
}

TETowary::TETowary(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("ETowary"));
    SetCaption(EditorCaption);
    SetTitle(EditorCaption);
    SetDisplayField(QStringLiteral("Nazwa"));
    SetAutoAppend(false);
    SetSysId(1100);

    // This local name hides the member function edit() throughout the constructor. That is why the
    // handlers below write this->edit() to put the dataset into edit state; a plain edit() would
    // mean this helper.
    const auto edit = [this](QWidget *page, const char *fieldName, int chars) {
        return NewDBEdit(page, DS, QString::fromLatin1(fieldName),
                         QStringLiteral("Edit_%1").arg(QLatin1String(fieldName)), chars);
    };
    const auto keyCombo = [this](QWidget *page, const char *fieldName) {
        auto *c = new TDBKeyCombo(page);
        c->setObjectName(QStringLiteral("Combo_%1").arg(QLatin1String(fieldName)));
        c->SetDataSource(DS);
        c->SetDataField(QString::fromLatin1(fieldName));
        // The width follows the 20 characters set below and not the longest entry, so one long
        // dictionary text cannot widen the whole form.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(20);
        return c;
    };
    // The action is captured by value because the click handler outlives the constructor.
    // Auto-default is turned off so that Enter pressed in a dialog field does not press one of
    // these buttons.
    const auto button = [this](QWidget *page, const QString &text, const std::function<void()> &run) {
        auto *b = new QPushButton(text, page);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, run] { Guarded(run); });
        return b;
    };
    const auto row = [](QWidget *page, std::initializer_list<QWidget *> widgets) {
        auto *w = new QWidget(page);
        auto *layout = new QHBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        // The first widget takes the spare width and the others keep their own size: in
        // {EditSymbol, LabelTyp} the edit grows and the label does not.
        for (QWidget *x : widgets)
            layout->addWidget(x, x == *widgets.begin() ? 1 : 0);
        return w;
    };

    // ---- page 1
    PageOgolne = TabGeneral;
    PageControl->setTabText(0, QStringLiteral(" &1 Dane ogólne  "));
    auto *general = new QFormLayout(PageOgolne);
    SegmentRow = new QWidget(PageOgolne);
    auto *segments = new QHBoxLayout(SegmentRow);
    segments->setContentsMargins(0, 0, 0, 0);
    // Segments 1 to 5 are combos with suggested values, appended in order so that segment i is
    // Segments[i - 1]; refreshSegments and newSegmentValue rely on that. The sixth segment is a
    // plain edit outside the list, with no values to load.
    for (int i = 1; i <= 5; ++i) {
        auto *c = new TDBTextCombo(SegmentRow);
        c->setObjectName(QStringLiteral("Segment%1").arg(i));
        c->SetDataSource(DS);
        c->SetDataField(QStringLiteral("nazwa_segment%1").arg(i));
        c->setMinimumContentsLength(8);
        Segments << c;
        segments->addWidget(c, 1);
        auto *d = new QPushButton(QStringLiteral("D"), SegmentRow);
        d->setAutoDefault(false);
        d->setMaximumWidth(d->fontMetrics().averageCharWidth() * 5);
        // Both lambdas take i by value, so each button keeps its own segment number after the loop
        // has moved on.
        connect(d, &QPushButton::clicked, this, [this, i] { Guarded([this, i] { newSegmentValue(i); }); });
        segments->addWidget(d);
    }
    EditSegment6 = edit(SegmentRow, "nazwa_segment6", 8);
    segments->addWidget(EditSegment6, 1);
    ButtonUstawNazwe = button(SegmentRow, QStringLiteral("&Ustaw nazwę"), [this] { SetNameFromSegments(); });
    ButtonOdswiezSegmenty = button(SegmentRow, QStringLiteral("Odśwież segmenty"), [this] { refreshSegments(); });
    segments->addWidget(ButtonUstawNazwe);
    segments->addWidget(ButtonOdswiezSegmenty);
    general->addRow(SegmentRow);
    // The setting only hides the row. The widgets exist either way, so refreshSegments can fill
    // them without asking whether they are shown.
    SegmentRow->setVisible(ReadGoodsSettingBool(QStringLiteral("WidoczneSegmentyNazw"), false, TowarySettingsPath));

    EditSymbol = edit(PageOgolne, "Symbol", 20);
    EditNazwa = edit(PageOgolne, "Nazwa", 50);
    EditNazwa->installEventFilter(this);
    LabelTyp = new QLabel(PageOgolne);
    AddFormRow(general, QStringLiteral("&Symbol:"), row(PageOgolne, {EditSymbol, LabelTyp}), EditSymbol);
    AddFormRow(general, QStringLiteral("&Nazwa:"), EditNazwa);
    auto *czyGrupa = new TDBInstantCheckBox(
        QStringLiteral("&Towar jest grupą produktów  (grupowanie na dokumentach)"), PageOgolne);
    czyGrupa->SetDataSource(DS);
    czyGrupa->SetDataField(QStringLiteral("CzyGrupa"));
    czyGrupa->SetValueChecked(QStringLiteral("1"));
    czyGrupa->SetValueUnchecked(QStringLiteral("0"));
    general->addRow(czyGrupa);
    auto *created = new TDBTextEx(PageOgolne);
    created->SetDataSource(DS);
    created->SetDataField(QStringLiteral("data_zalozenia"));
    AddFormRow(general, QStringLiteral("Dni ważności:"), row(PageOgolne, {edit(PageOgolne, "dni_waznosci", 6), created}));
    ButtonZamienniki = button(PageOgolne, QStringLiteral("Zamienniki tej karty"), [this] {
        TField *g = field("GUID");
        TDBPlacesZamienniki *place = PlaceZamienniki();
        if (!g)
            return;
        if (!place) {
            ScreenMessage(TDBPlacesZamienniki::UnavailableMessage);
            return;
        }
        // The place must be given the key of this card before it opens, because GUI_Edit is passed
        // only empty variants and carries no goods key itself.
        place->SetGoodsKey(Variant(g->AsString()));
        place->GUI_Edit(Variant(), pemEdit, Variant(), 0);
    });
    AddFormRow(general, QStringLiteral("Nr katalogowy:"),
               row(PageOgolne, {edit(PageOgolne, "nrkatalogowyList", 30), ButtonZamienniki}));
    AddFormRow(general, QStringLiteral("SWW / PKWiU:"),
               row(PageOgolne, {edit(PageOgolne, "sww", 12), edit(PageOgolne, "pkwiu", 12)}));
    EditKod = edit(PageOgolne, "kod_kreskowy", 20);
    EditKod->installEventFilter(this);
    ButtonKod = button(PageOgolne, QStringLiteral("..."), [this] { GenerateBarcode(); });
    ButtonKod->setToolTip(QStringLiteral("Nadaj kod zgodny z idn"));
    ButtonKod->setMaximumWidth(ButtonKod->fontMetrics().averageCharWidth() * 6);
    AddFormRow(general, QStringLiteral("&Kod kreskowy:"), row(PageOgolne, {EditKod, ButtonKod}), EditKod);
    AddFormRow(general, QStringLiteral("Kod kresk. dost."), edit(PageOgolne, "kod_kreskowy1", 20));
    AddFormRow(general, QStringLiteral("Kod kresk. zbiorczy"), edit(PageOgolne, "kod_kreskowy2", 20));
    EditUrl = edit(PageOgolne, "url", 40);
    EditUrl->installEventFilter(this);
    AddFormRow(general, QStringLiteral("Adres www:"), EditUrl);
    AddFormRow(general, QStringLiteral("PCN:"), edit(PageOgolne, "pcn", 12));
    AddFormRow(general, QStringLiteral("Nazwa skrócona"),
               row(PageOgolne, {edit(PageOgolne, "kasafiskalnanazwa", 20), new QLabel(QStringLiteral("Grupa w k. fis."), PageOgolne),
                                edit(PageOgolne, "kasafiskalnagrupa", 4), new QLabel(QStringLiteral("Kod fisk."), PageOgolne),
                                edit(PageOgolne, "kod_fiskalny", 8)}));
    LabelDostawca = new QLabel(PageOgolne);
    ButtonDostawca = button(PageOgolne, QStringLiteral("&Dostawca"), [this] {
        TDataSet *ds = card();
        if (TDBPlacesKontrahent *place = PlaceKontrahent(); place && ds && ds->Active()) {
            // The place is handed the field itself, so the record is put into edit state before
            // the choice starts. The label is not bound to the data, which is why an accepted
            // choice has to be followed by refreshOnRecord.
            this->edit();
            if (place->GUI_ChoiceForField(ds->FieldByName(QStringLiteral("DostawcaGUID")),
                                          QStringLiteral("Wybierz dostawcę")))
                refreshOnRecord();
        }
    });
    AddFormRow(general, QStringLiteral("Dostawca:"), row(PageOgolne, {LabelDostawca, ButtonDostawca}));
    AddFormRow(general, QStringLiteral("Symbol u dost.:"), edit(PageOgolne, "symboludost", 20));
    auto *producent = new TDBTextCombo(PageOgolne);
    producent->setObjectName(QStringLiteral("ComboProducent"));
    producent->SetDataSource(DS);
    producent->SetDataField(QStringLiteral("producent"));
    QStringList producers;
    // The column is selected twice only to suit readPairs; the first of the pair is used. The list
    // is read once per card, when it is built.
    for (const auto &p : readPairs(QStringLiteral("select distinct producent, producent from TowrNg Order By producent")))
        producers << p.first;
    producent->SetValues(producers);
    AddFormRow(general, QStringLiteral("Producent:"),
               row(PageOgolne, {producent, edit(PageOgolne, "SymbolProducenta", 16), edit(PageOgolne, "NazwaUProducenta", 20)}),
               producent);
    ButtonOferty = button(PageOgolne, QStringLiteral("Oferty cenowe"), [this] {
        if (TField *g = field("GUID"))
            ShowOfertyDlg(g->AsString(), QString());
    });
    auto *treenode = edit(PageOgolne, "treenode", 30);
    // The path is changed only through the tree button, because ChooseTreeNode has to set
    // GrupaGUID together with it. Typing here would let the two drift apart.
    treenode->SetReadOnly(true);
    ButtonDrzewo = button(PageOgolne, QStringLiteral("D&rzewo"), [this] { ChooseTreeNode(); });
    AddFormRow(general, QStringLiteral("Klasyfikacja:"), row(PageOgolne, {treenode, ButtonDrzewo, ButtonOferty}));
    auto *kategoria = edit(PageOgolne, "kategoria", 30);
    ButtonKategorie = button(PageOgolne, QStringLiteral("Kategor&ie"), [this] {
        TDataSet *ds = card();
        if (IKategorie *categories = Kategorie(); categories && ds && ds->Active()) {
            this->edit();
            categories->ChooseKategoriaPathForField(QStringLiteral("Towary"), ds, true, QStringLiteral("kategoria"));
        }
    });
    ButtonMarki = button(PageOgolne, QStringLiteral("Marki towaru"), [this] {
        TDataSet *ds = card();
        TDSlowniki *dictionaries = DSlowniki();
        if (!dictionaries || !ds || !ds->Active())
            return;
        // The brands are chosen on a local copy of the category text. The record goes into edit
        // state only after the choice is accepted, so cancelling leaves it untouched.
        QString list = ds->FieldByName(QStringLiteral("kategoria"))->AsString();
        if (!dictionaries->ChooseBrands(list))
            return;
        this->edit();
        ds->FieldByName(QStringLiteral("kategoria"))->SetAsString(list);
    });
    ButtonKatcol = button(PageOgolne, QStringLiteral("Kategorie kolumnowe"), [this] {
        TDataSet *ds = card();
        if (TDBPlacesKatColsName *place = PlaceKatColsName(); place && ds && ds->Active()) {
            this->edit();
            place->EditRecordCatCols(1, ds,
                                     {QStringLiteral("katcol0"), QStringLiteral("katcol1"), QStringLiteral("katcol2"),
                                      QStringLiteral("katcol3"), QStringLiteral("katcol4")});
        } else if (IScreenMessages *m = cardMessages()) {
            m->ShowMessage(QStringLiteral("Słownik kategorii kolumnowych nie jest dostępny."));
        }
    });
    AddFormRow(general, QStringLiteral("Kategorie:"), row(PageOgolne, {kategoria, ButtonKategorie, ButtonMarki, ButtonKatcol}),
               kategoria);
    ComboOdpowiada = keyCombo(PageOgolne, "idnuser");
    AddFormRow(general, QStringLiteral("&Odpowiada:"), ComboOdpowiada);
    ComboKaucja = keyCombo(PageOgolne, "KaucjaGUID");
    ButtonCzyscKaucje = button(PageOgolne, QStringLiteral("Czyść kaucję"), [this] { ClearDeposit(); });
    // The label is kept in a member so that showKindRow can hide it together with the combo and
    // the button; otherwise the caption would stay behind alone.
    LabelKaucja = AddFormRow(general, QStringLiteral("Kauc&ja:"), row(PageOgolne, {ComboKaucja, ButtonCzyscKaucje}), ComboKaucja);

    // ---- page 2
    PageFinanse = new QWidget;
    PageControl->addTab(PageFinanse, QStringLiteral(" &2 Finansowe + Cennik"));
    auto *finance = new QFormLayout(PageFinanse);
    ComboVat = keyCombo(PageFinanse, "vat");
    AddFormRow(finance, QStringLiteral("Stawka &VAT:"), ComboVat);
    AddFormRow(finance, QStringLiteral("Stan minimalny towaru (dla notatnika zamówień): "), edit(PageFinanse, "min_stan_alert", 10));
    AddFormRow(finance, QStringLiteral("Domyślnie na zamówienie:"), edit(PageFinanse, "default_na_zam", 10));
    AddFormRow(finance, QStringLiteral("Ilość w opakowaniu:"), edit(PageFinanse, "ilewopakowaniu", 10));
    ComboKlasaRab = keyCombo(PageFinanse, "klasarabatowa");
    AddFormRow(finance, QStringLiteral("Klasa rabatowa:"), ComboKlasaRab);
    ComboJednostka = keyCombo(PageFinanse, "jednostka");
    ComboJednostkaPom = keyCombo(PageFinanse, "jednostka_pom");
    AddFormRow(finance, QStringLiteral("&Jednostka:"), row(PageFinanse, {ComboJednostka, ComboJednostkaPom}), ComboJednostka);
    auto *left = edit(PageFinanse, "przelicznik_l", 8);
    auto *right = edit(PageFinanse, "przelicznik_m", 8);
    LabelPrzelicznik = new QLabel(PageFinanse);
    AddFormRow(finance, QStringLiteral("Przelicznik:"), row(PageFinanse, {left, right, LabelPrzelicznik}), left);
    auto *waga = edit(PageFinanse, "Waga", 10);
    LabelWaga = new QLabel(PageFinanse);
    AddFormRow(finance, QStringLiteral("Waga:"), row(PageFinanse, {waga, LabelWaga}), waga);
    // These three edits feed the texts beside them. The filter lets eventFilter call
    // UpdateConversionText when the focus leaves one of them.
    for (TDBEdit *e : {left, right, waga})
        e->installEventFilter(this);
    EditCenaEwid = edit(PageFinanse, "cenaewid", 12);
    LabelCenaEwid = AddFormRow(finance, QStringLiteral("Cena ewidencyjna:"), EditCenaEwid);
    EditCenaZkp = edit(PageFinanse, "cenazkpnet", 12);
    LabelCenaZkp = AddFormRow(finance, QStringLiteral("Ostatnia cena nabycia w PLN:"), EditCenaZkp);
    EditSrCena = edit(PageFinanse, "sr_cena_zakupu", 12);
    LabelSrCena = AddFormRow(finance, QStringLiteral("Śr. cena nabycia:"), EditSrCena);
    AddFormRow(finance, QStringLiteral("Cena minimalna:"), edit(PageFinanse, "cena_minimalna", 12));
    AddFormRow(finance, QStringLiteral("Stawka cła / akcyza:"),
               row(PageFinanse, {edit(PageFinanse, "stawkacla", 8), edit(PageFinanse, "akcyza", 8)}));
    AddFormRow(finance, QStringLiteral("Objętość:"), edit(PageFinanse, "objetosc", 10));
    AddFormRow(finance, QStringLiteral("Minimalna ilość (MOQ, 0 oznacza brak danych):"), edit(PageFinanse, "min_ord_quant", 10));
    ButtonCennik = button(PageFinanse, QStringLiteral("&Pokaż pozycje cennika"), [this] {
        TField *vat = field("vat");
        // The stored and the current rate are compared as texts. A rate changed from 1 to 2 stops
        // here, and setting it back to 1 opens the window again without saving. A record with no
        // old value goes on to the next check.
        if (vat && vat->OldValue().HasValue() && VarToStr(vat->OldValue()) != vat->AsString()) {
            if (IScreenMessages *m = cardMessages())
                m->ShowWarningHelp(QStringLiteral("Została zmieniona stawka vat.\nPrzed wejściem do pozycji cennika prosze "
                                                  "zapisać zmiany w bazie."),
                                   QString());
            return;
        }
        // The price list holds the stored goods' prices: a card not saved
        // yet has none to show, and says so instead of an empty list.
        TDataSet *ds = card();
        // Both tests are needed: dsInsert is a new record still being typed, while usInserted is
        // one already posted to the client dataset but not yet sent to the server.
        if (ds && (ds->State() == dsInsert || ds->UpdateStatus() == usInserted)) {
            if (IScreenMessages *m = cardMessages())
                m->ShowWarningHelp(QStringLiteral("Towar nie jest jeszcze zapisany w bazie.\nZapisz kartę (Zapisz w bazie), "
                                                  "a potem otwórz pozycje cennika, aby wpisać ceny sprzedaży."),
                                   QString());
            return;
        }
        if (TField *g = field("GUID"))
            ShowMultiCeny(g->AsString());
    });
    finance->addRow(ButtonCennik);

    // ---- page 3
    PageStatus = new QWidget;
    PageControl->addTab(PageStatus, QStringLiteral(" &3 Status towaru"));
    auto *status = new QVBoxLayout(PageStatus);
    auto *statusForm = new QFormLayout;
    status->addLayout(statusForm);
    ComboStatus = keyCombo(PageStatus, "promocja_status");
    AddFormRow(statusForm, QStringLiteral("Status:"), ComboStatus);
    auto *idn = edit(PageStatus, "idn", 8);
    idn->SetReadOnly(true);
    AddFormRow(statusForm, QStringLiteral("Idn:"), idn);
    ComboGrupa = keyCombo(PageStatus, "ugrpGUID");
    AddFormRow(statusForm, QStringLiteral("Grupa uprawnień:"), ComboGrupa);
    // A plain combo and not a bound one, because a change of kind has to pass ChangeCardType,
    // which may refuse it. The activated signal comes only from the user's choice, so setting the
    // index in showKindRow or after a refusal does not start another change.
    ComboTyp = new QComboBox(PageStatus);
    ComboTyp->setObjectName(QStringLiteral("ComboTyp"));
    connect(ComboTyp, &QComboBox::activated, this, [this](int index) {
        Guarded([this, index] { ChangeCardType(ComboTyp->itemData(index).toInt()); });
    });
    AddFormRow(statusForm, QStringLiteral("Typ karty:"), ComboTyp);
    AddFormRow(statusForm, QStringLiteral("Uwagi dla sprzedającego:"), edit(PageStatus, "uwagi_dla_sprzedajacego", 40));
    AddFormRow(statusForm, QStringLiteral("Lokalizacja:"),
               row(PageStatus, {edit(PageStatus, "lokalizacja1", 8), edit(PageStatus, "lokalizacja2", 8),
                                edit(PageStatus, "lokalizacja3", 8), edit(PageStatus, "lokalizacja4", 8)}));
    AddFormRow(statusForm, QStringLiteral("Opis:"), edit(PageStatus, "Opis", 40));
    ComboCzasOczek = keyCombo(PageStatus, "CzasOczekiwania");
    AddFormRow(statusForm, QStringLiteral("Czas oczekiwania:"), ComboCzasOczek);
    ComboMagazyn = keyCombo(PageStatus, "DefaultMag");
    AddFormRow(statusForm, QStringLiteral("Magazyn domyślny:"), ComboMagazyn);
    for (const auto &[name, caption] : {std::pair{"is_multi_instancje", "Wypożyczanie na sztuki (nie egzemplarze)"},
                                        std::pair{"towar_bezzwr", "Towar bezzwrotny"},
                                        std::pair{"nie_agg_z_planer_do_zlec", "Nie sumuj w planerze"}}) {
        // The captions contain Polish letters and are decoded as UTF-8; the field names are plain
        // ASCII, for which Latin-1 is enough.
        auto *check = new TDBInstantCheckBox(QString::fromUtf8(caption), PageStatus);
        check->SetDataSource(DS);
        check->SetDataField(QString::fromLatin1(name));
        check->SetValueChecked(QStringLiteral("1"));
        check->SetValueUnchecked(QStringLiteral("0"));
        statusForm->addRow(check);
    }
    auto *grouping = new QGroupBox(QStringLiteral("Grupowanie na dokumentach"), PageStatus);
    auto *groupingRow = new QHBoxLayout(grouping);
    LabelGrupa = new QLabel(grouping);
    ButtonPrzylacz = button(grouping, QStringLiteral("Prz&yłącz do grupy..."), [this] {
        QString guid;
        if (ChooseGroup && ChooseGroup(guid))
            AttachToGroup(guid);
    });
    ButtonOdlacz = button(grouping, QStringLiteral("Odłącz od grupy"), [this] { DetachFromGroup(); });
    groupingRow->addWidget(LabelGrupa, 1);
    groupingRow->addWidget(ButtonPrzylacz);
    groupingRow->addWidget(ButtonOdlacz);
    status->addWidget(grouping);
    auto *skladBox = new QGroupBox(QStringLiteral("Skład    "), PageStatus);
    auto *skladRow = new QHBoxLayout(skladBox);
    // The memo edits the raw text in sklad, while the view beside it shows HTML made from
    // sklad_tag. The memo starts hidden and ToggleSkladEdit brings it up.
    MemoSklad = new TDBMemo(skladBox);
    MemoSklad->setObjectName(QStringLiteral("MemoSklad"));
    MemoSklad->SetDataSource(DS);
    MemoSklad->SetDataField(QStringLiteral("sklad"));
    ViewSklad = new QTextBrowser(skladBox);
    ViewSklad->setObjectName(QStringLiteral("ViewSklad"));
    // Keeps a click on a link in the text from replacing the displayed composition with another
    // document.
    ViewSklad->setOpenLinks(false);
    skladRow->addWidget(MemoSklad, 1);
    skladRow->addWidget(ViewSklad, 1);
    MemoSklad->setVisible(false);
    status->addWidget(skladBox, 1);
    ActionSkladEdit = new QAction(QStringLiteral("F3 - Edytuj skład"), this);
    ActionSkladEdit->setShortcut(QKeySequence(Qt::Key_F3));
    // With the window context and the action added to this widget, F3 works whichever control of
    // the window has the focus.
    ActionSkladEdit->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionSkladEdit);
    connect(ActionSkladEdit, &QAction::triggered, this, [this] { Guarded([this] { ToggleSkladEdit(); }); });
    auto *skladButton = new QPushButton(PageStatus);
    skladButton->setAutoDefault(false);
    // The button copies its caption from the action each time the action changes, so
    // ToggleSkladEdit sets the text in one place. A click triggers the same action as F3, and both
    // take the same guarded path.
    connect(ActionSkladEdit, &QAction::changed, skladButton, [this, skladButton] { skladButton->setText(ActionSkladEdit->text()); });
    skladButton->setText(ActionSkladEdit->text());
    connect(skladButton, &QPushButton::clicked, ActionSkladEdit, &QAction::trigger);
    status->addWidget(skladButton, 0, Qt::AlignLeft);

    // ---- page 4
    PageInfo = new QWidget;
    PageControl->addTab(PageInfo, QStringLiteral(" &4 Informacje dodatkowe"));
    auto *info = new QFormLayout(PageInfo);
    for (const char *name : {"info", "info2", "info3", "info4"})
        AddFormRow(info, QStringLiteral("%1:").arg(QLatin1String(name)), edit(PageInfo, name, 50));
    AddFormRow(info, QStringLiteral("Nazwa etykieta sklep:"), edit(PageInfo, "NazwaNaEtykiecieSprzed", 40));
    AddFormRow(info, QStringLiteral("Opis etykieta sklep:"), edit(PageInfo, "OpisNaEtykiecieSprzed", 40));

    // ---- page 5
    PageDodatkowe = new QWidget;
    PageControl->addTab(PageDodatkowe, QStringLiteral("Dodatkowe"));
    Photo = new TFRTowrNgPhoto;
    Photo->EmbedFrame(PageDodatkowe, false);
    // The photo frame gets the goods key only when its page comes up. No signal arrives when a
    // card opens with this page already current, so showEvent covers that case itself.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl->widget(index) == PageDodatkowe)
            if (TField *g = field("GUID"))
                Photo->SetTowarGUID(g->AsString());
    });

    // A second name for the action of the base class, not a new action, so the caption set below
    // also shows wherever the base presents it.
    ActionZachowajINowy = ActionApplyAndInsert;
    ActionZachowajINowy->setText(QStringLiteral("Zachowaj i stwórz nowy"));

    // The default way to pick a group, kept in a replaceable function. False means that nothing
    // was chosen or that the list is unavailable, and the caller then leaves the card alone.
    ChooseGroup = [](QString &guid) {
        TDTowary *module = DTowary();
        if (!module || !module->ShlTowaryGrupujace)
            return false;
        TClientDataSetBrowseShell *shell = module->ShlTowaryGrupujace;
        // The list belongs to the module and outlives this card, so it is closed and refreshed
        // before each choice to keep it from showing rows read earlier.
        shell->Close();
        shell->RefreshCycle(false);
        if (!ExecuteDBChoiceShell(QStringLiteral("Przyłączanie do grupy..."), shell, 600, 400))
            return false;
        TDataSet *ds = shell->GetDataSet();
        // An accepted list without rows gives an empty key and still returns true; AttachToGroup
        // then clears the group, just as detaching does.
        guid = ds && ds->Active() && !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("GUID"))->AsString() : QString();
        return true;
    };
    // Has to come after all pages are built, because it fills combos from several of them through
    // their member pointers.
    fillLists();
    resize(820, 640);
}

// Releases the segment lists opened for this card. They belong to the goods module, which may
// already be gone when the card is destroyed, hence the test.
TETowary::~TETowary()
{
    if (TDTowary *module = DTowary())
        module->FreeNameSegmentLists();
}

TDataSet *TETowary::card() const { return DS ? DS->DataSet() : nullptr; }

// Gives null for a missing or closed dataset and for a column the dataset does not have. Callers
// test the result, which lets the handlers do nothing on a card without data.
TField *TETowary::field(const char *name) const
{
    TDataSet *ds = card();
    return ds && ds->Active() ? ds->FindField(QString::fromLatin1(name)) : nullptr;
}

// Acts only from the browse state. A record already being edited or inserted is left as it is, so
// handlers can call this freely before each write, also on a new card.
void TETowary::edit()
{
    if (TDataSet *ds = card(); ds && ds->Active() && ds->State() == dsBrowse)
        ds->Edit();
}

// The counterpart of edit(): does nothing unless a record is being edited or inserted. Posting
// only puts the record into the client dataset; sending it to the server is left to the apply
// step.
void TETowary::post()
{
    if (TDataSet *ds = card(); ds && ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert))
        ds->Post();
}

// Each statement gives the stored key first and the shown text second, in the form the key combos
// expect. A statement that cannot run gives an empty list, so the fixed entries added by hand
// remain available even without a server.
void TETowary::fillLists()
{
    ComboKaucja->SetEntries(readPairs(QStringLiteral(
        "select guid, concat(symbol, ' - ', nazwa) from TowrNg where usluga = 2 and deleted = 0 order by symbol")));
    ComboVat->SetEntries(readPairs(QStringLiteral("SELECT ID, name FROM erp_vat WHERE visible <> 0 ORDER BY IdOrder, ID")));
    auto classes = readPairs(QStringLiteral("SELECT idn, nazwa FROM klasyrabatowe ORDER BY SortOrder, nazwa"));
    // A card holding 0 has no row of its own in klasyrabatowe, so the entry is added by hand to
    // give that value a text.
    classes.prepend({QStringLiteral("0"), QStringLiteral("Nieokreślona")});
    ComboKlasaRab->SetEntries(classes);
    const auto units = readPairs(QStringLiteral("SELECT idn, Nazwa FROM Jednostki ORDER BY Nazwa"));
    ComboJednostka->SetEntries(units);
    ComboJednostkaPom->SetEntries(units);
    // The empty pair in front lets the user take the responsible person off the card again.
    ComboOdpowiada->SetEntries(QList<QPair<QString, QString>>{{QString(), QString()}} +
                               readPairs(QStringLiteral("SELECT idnuser, CONCAT(idnuser, ' ', Nazwisko, ' ', Imiona) "
                                                        "FROM osoby WHERE idnuser <> '' ORDER BY idnuser")));
    // The rights groups: every card's group "ALL" and the groups people belong to.
    ComboGrupa->SetEntries(QList<QPair<QString, QString>>{{QStringLiteral("ALL"), QStringLiteral("Wszyscy")}} +
                           readPairs(QStringLiteral(
                               "SELECT DISTINCT g.grupaGUID, IFNULL(TRIM(CONCAT(o.Nazwisko, ' ', o.Imiona)), g.grupaGUID) "
                               "FROM grupy_osob g LEFT JOIN osoby o ON o.GUID = g.grupaGUID "
                               "WHERE g.grupaGUID <> 'ALL' ORDER BY 2")));
    ComboStatus->SetEntries(readPairs(QStringLiteral("SELECT idn, nazwa FROM status_zapisu WHERE rodzaj = 0 ORDER BY idn")));
    ComboCzasOczek->SetEntries(readPairs(QStringLiteral(
        "SELECT Value, DisplayValue FROM slowniki_pierwotne WHERE Slownik_GUID = 'CZAS_OCZEK_ZAM' ORDER BY DisplayValue")));
    auto warehouses = readPairs(QStringLiteral("SELECT IdnMagazynu, Opis FROM Magazyny ORDER BY IdnMagazynu"));
    warehouses.prepend({QStringLiteral("0"), QString()});
    ComboMagazyn->SetEntries(warehouses);
    m_kinds = readPairs(QStringLiteral("select value, DisplayValue from slowniki_pierwotne where Slownik_GUID='TYP_KART_TOW' "
                                       "and ParamExtra='TiU' order by CAST(value AS INT)"));
    // An empty or unreadable dictionary is replaced by the five built-in kinds, so that the combo
    // and the label beside the symbol still have names for kinds 0 to 4.
    if (m_kinds.isEmpty())
        m_kinds = {{QStringLiteral("0"), QStringLiteral("Towar")},    {QStringLiteral("1"), QStringLiteral("Usługa")},
                   {QStringLiteral("2"), QStringLiteral("Kaucja")},   {QStringLiteral("3"), QStringLiteral("Bonus")},
                   {QStringLiteral("4"), QStringLiteral("Opakowanie")}};
    ComboTyp->clear();
    // The value is stored as an int because showKindRow and ChangeCardType look the kind up with
    // findData on an int.
    for (const auto &[value, text] : m_kinds)
        ComboTyp->addItem(text, value.toInt());
}

void TETowary::PrepareData(const Variant &Key, int Mode)
{
    TEData::PrepareData(Key, Mode);
    if (auto *browse = dynamic_cast<TPersistentDataSetBrowseShell *>(Shell()))
        SetBrowseShellOverride(browse);
    if (TDTowary *module = DTowary()) {
        module->OpenNameSegmentLists();
        refreshSegments();
    }
    // Each opening starts outside the composition editing mode, so ApplyUpdates runs TagSklad only
    // after F3 has turned that mode on.
    m_skladEdit = false;
}

// Drops the lists held by the module and opens them again, so that values added elsewhere since
// then appear. A list that is missing or closed empties its combo instead of leaving old values in
// it.
void TETowary::refreshSegments()
{
    TDTowary *module = DTowary();
    if (!module)
        return;
    module->FreeNameSegmentLists();
    module->OpenNameSegmentLists();
    for (int i = 1; i <= 5; ++i) {
        QStringList values;
        if (TClientDataSet *list = module->NameSegmentList(i); list && list->Active())
            for (list->First(); !list->Eof(); list->Next())
                values << list->Fields()[0]->AsString();
        Segments[i - 1]->SetValues(values);
    }
}

// Expects a segment from 1 to 5, since it also indexes Segments. The value goes into the record
// and then into the suggestions of the combo.
void TETowary::newSegmentValue(int segment)
{
    TField *f = field(QStringLiteral("nazwa_segment%1").arg(segment).toLatin1().constData());
    if (!f)
        return;
    edit();
    QString value = f->AsString();
    const bool saved = Screen().ValueDialogs().InputQuery(QStringLiteral("Edycja nazwy segmentu"),
                                                          QStringLiteral("Wpisz nową nazwę segmentu nazwy"), value);
    if (saved) {
        // An empty answer that was accepted is stored as a dot; a cancelled dialog leaves the
        // field with its former text.
        if (value.isEmpty())
            value = QStringLiteral(".");
        f->SetAsString(value);
    }
    // Runs after a cancelled dialog as well, to end the edit state that was opened before the
    // question.
    post();
    if (saved) {
        QStringList values;
        for (int i = 0; i < Segments[segment - 1]->count(); ++i)
            values << Segments[segment - 1]->itemText(i);
        // The value joins the list only when it is new: with A and B present, C gives A, B, C,
        // while B changes nothing. This touches only the combo in memory.
        if (!values.contains(value))
            values << value;
        Segments[segment - 1]->SetValues(values);
    }
}

// Takes all six segments, including the sixth one that has no list, and replaces whatever name the
// card had. The joining rules are in TowarNameFromSegments.
void TETowary::SetNameFromSegments()
{
    TDataSet *ds = card();
    if (!ds || !ds->Active())
        return;
    edit();
    QStringList segments;
    for (int i = 1; i <= 6; ++i)
        segments << ds->FieldByName(QStringLiteral("nazwa_segment%1").arg(i))->AsString();
    ds->FieldByName(QStringLiteral("Nazwa"))->SetAsString(TowarNameFromSegments(segments));
    post();
}

void TETowary::GenerateBarcode()
{
    TDataSet *ds = card();
    auto *shell = dynamic_cast<TPersistentDataSetBrowseShell *>(Shell());
    if (!ds || !ds->Active() || !shell)
        return;
    // Pending changes are sent first, because the barcode is made from idn and may be asked of the
    // server by the GUID of the card. The dataset is tested again afterwards, since applying may
    // have changed its state.
    shell->ApplyChanges(0);
    if (!ds->Active() || ds->IsEmpty())
        return;
    const QString guid = ds->FieldByName(QStringLiteral("GUID"))->AsString();
    // The server lookup is passed as a function, so TowarBarcode can call it only when it needs
    // to. The function holds guid by reference and must not be kept beyond this method.
    const TTowarBarcodeResult result =
        TowarBarcode(ds->FieldByName(QStringLiteral("idn"))->AsInteger(),
                     ds->FieldByName(QStringLiteral("kod_kreskowy"))->AsString(), [&guid] { return TowarServerBarcode(guid); });
    // A message means that there is no code to assign: it is shown and the record keeps its
    // present barcode.
    if (!result.Message.isEmpty()) {
        if (IScreenMessages *m = cardMessages())
            m->ShowMessage(result.Message);
        return;
    }
    edit();
    ds->FieldByName(QStringLiteral("kod_kreskowy"))->SetAsString(result.Code);
    post();
    ButtonKod->setVisible(false);
}

// Returns true when the card has the requested kind at the end, also when it had it from the
// start. In that case neither the count of positions nor any message is needed.
bool TETowary::ChangeCardType(int kind)
{
    TField *usluga = field("usluga");
    TField *guid = field("GUID");
    if (!usluga || !guid)
        return false;
    const int stored = usluga->AsInteger();
    if (kind == stored)
        return true;
    // A card already used in positions may change its kind only through an administrator, who is
    // warned and goes on; anyone else gets an error and the change ends here.
    if (TowarPositionsCount(guid->AsString()) > 0) {
        IScreenMessages *m = cardMessages();
        const IUser *user = CurrentUser();
        if (user && user->IsAdministrator()) {
            if (m)
                m->ShowWarningHelp(TowarKindChangeFirstLine + u'\n' + TowarKindChangeAdminLine, QString());
        } else {
            if (m)
                m->ShowErrorHelp(TowarKindChangeFirstLine + u'\n' + TowarKindChangeRefusedLine, QString());
            // The combo already shows the user's choice at this point. After a refused change from
            // 0 to 1 it has to be set back to 0, or it would disagree with the record.
            ComboTyp->setCurrentIndex(ComboTyp->findData(stored));
            return false;
        }
    }
    edit();
    usluga->SetAsInteger(kind);
    // The label, the combo and the deposit row are updated before the message comes up, so the
    // user reads it over a card that already shows the new kind.
    showKindRow();
    if (const QString message = TowarKindChangedMessage(kind); !message.isEmpty())
        if (IScreenMessages *m = cardMessages())
            m->ShowMessage(message);
    showKindRow();
    return true;
}

// Shows the kind held by the record, taking 0 when there is no field. For a kind not found in
// m_kinds the label is left with only the colon and the combo keeps its present entry.
void TETowary::showKindRow()
{
    TField *usluga = field("usluga");
    const int kind = usluga ? usluga->AsInteger() : 0;
    m_shownKind = kind;
    QString text;
    for (const auto &[value, caption] : m_kinds)
        if (value.toInt() == kind)
            text = caption;
    LabelTyp->setText(text + u':');
    const int index = ComboTyp->findData(kind);
    if (index >= 0)
        ComboTyp->setCurrentIndex(index);
    // A deposit card is chosen only on a card of goods.
    const bool deposit = kind == tkTowar;
    // The casts give the widgets one common type, which the initializer list needs.
    for (QWidget *w : {static_cast<QWidget *>(ComboKaucja), static_cast<QWidget *>(ButtonCzyscKaucje),
                       static_cast<QWidget *>(LabelKaucja)})
        w->setVisible(deposit);
}

// The flag, the visibility of the memo and the caption of the action change together. Starting to
// edit only alters the display; finishing also runs TagSklad, which writes to the record.
void TETowary::ToggleSkladEdit()
{
    if (MemoSklad->isVisible()) {
        m_skladEdit = false;
        ActionSkladEdit->setText(QStringLiteral("F3 - Edytu skład"));
        MemoSklad->setVisible(false);
        TagSklad();
    } else {
        m_skladEdit = true;
        MemoSklad->setVisible(true);
        ActionSkladEdit->setText(QStringLiteral("F3 - Zakończ edycje skł."));
    }
}

void TETowary::TagSklad()
{
    TDataSet *ds = card();
    TField *guid = field("GUID");
    if (!ds || !guid)
        return;
    // The record is posted before its text is read and put back into edit state to take the
    // results, so tagging works on the posted composition and ends with a second post.
    post();
    const TTowarSklad tagged = TagTowarSklad(guid->AsString(), ds->FieldByName(QStringLiteral("sklad"))->AsString());
    edit();
    if (TField *tag = ds->FindField(QStringLiteral("sklad_tag")))
        tag->SetAsString(tagged.SkladTag);
    // The text itself is written back along with the tagged form, since tagging returns its own
    // version of it. The sklad_tag column may be absent from the dataset and is then skipped.
    ds->FieldByName(QStringLiteral("sklad"))->SetAsString(tagged.Sklad);
    post();
    renderSklad();
}

// The view is made from the tagged text and not from the memo, so it follows typing only after
// TagSklad has run.
void TETowary::renderSklad()
{
    TField *tag = field("sklad_tag");
    ViewSklad->setHtml(tag ? TowarSkladHtml(tag->AsString()) : QString());
}

bool TETowary::OpenUrl()
{
    TField *url = field("url");
    if (!url || url->AsString().isEmpty())
        return false;
    // QDesktopServices passes an address to whatever program the system has registered for its
    // scheme, so the text goes through TowarWebAddress first and anything it does not accept ends
    // with a warning. An empty field returns false earlier, without a message.
    const QUrl address = TowarWebAddress(url->AsString());
    if (!address.isValid()) {
        if (IScreenMessages *m = cardMessages())
            m->ShowWarningHelp(QStringLiteral("Adres \"%1\" nie jest adresem strony www (http lub https).").arg(url->AsString()),
                               QString());
        return false;
    }
    return QDesktopServices::openUrl(address);
}

void TETowary::UpdateConversionText()
{
    TDataSet *ds = card();
    if (!ds || !ds->Active())
        return;
    // The unit names are taken from the combos because the fields hold only their idn numbers. For
    // this reason the combos need their entries before this runs.
    const QString basic = ComboJednostka->currentText();
    LabelPrzelicznik->setText(TowarConversionText(ds->FieldByName(QStringLiteral("przelicznik_l"))->DisplayText(),
                                                  ComboJednostkaPom->currentText(),
                                                  ds->FieldByName(QStringLiteral("przelicznik_m"))->DisplayText(), basic));
    LabelWaga->setText(TowarWeightText(ds->FieldByName(QStringLiteral("Waga"))->AsFloat(), basic));
}

// Also serves detaching, which passes an empty key. The name of the group is not bound to the
// data, so refreshOnRecord has to read it again after the post.
void TETowary::AttachToGroup(const QString &groupGUID)
{
    TField *f = field("TowarGrupujacyGUID");
    if (!f)
        return;
    edit();
    f->SetAsString(groupGUID);
    post();
    refreshOnRecord();
}

void TETowary::DetachFromGroup() { AttachToGroup(QString()); }

void TETowary::ClearDeposit()
{
    if (TField *f = field("KaucjaGUID")) {
        edit();
        f->SetAsString(QString());
        post();
    }
}

void TETowary::ChooseTreeNode()
{
    TField *node = field("treenode");
    if (!node)
        return;
    // The tree works on a copy of the path, so a cancelled choice changes nothing in the record.
    QString path = node->AsString();
    if (!ChooseClassificationNode(tdGoods, path))
        return;
    edit();
    node->SetAsString(path);
    // The path and the key of the group describe the same node and must be set together. The tree
    // symbols of the module are loaded only after both are in place.
    if (TField *group = field("GrupaGUID"))
        group->SetAsString(ClassificationNodeGUID(tdGoods, path));
    if (TDTowary *module = DTowary())
        module->LoadTreeSymbols();
}

void TETowary::applyPriceAccess()
{
    const TTowarCardPrices access = TowarCardPriceAccess();
    // A price the user may not see disappears with its caption. One that is visible but not
    // editable stays readable, both read-only and disabled.
    const auto apply = [](TDBEdit *e, QLabel *label, bool visible, bool editable) {
        e->setVisible(visible);
        label->setVisible(visible);
        e->SetReadOnly(!editable);
        e->setEnabled(editable);
    };
    apply(EditCenaEwid, LabelCenaEwid, access.EwidVisible, access.EwidEditable);
    apply(EditCenaZkp, LabelCenaZkp, access.ZkpVisible, access.ZkpEditable);
    // The average comes from the documents; it is not typed.
    apply(EditSrCena, LabelSrCena, access.SrVisible, false);
    // The caption names the period the average covers: with SrMonths equal to 12 it reads "Śr.
    // cena nabycia za 12 msc. w PLN:".
    LabelSrCena->setText(QStringLiteral("Śr. cena nabycia za %1 msc. w PLN:").arg(access.SrMonths));
}

// Symbol and name can be typed freely on a card that has no number yet. With idn 0 anyone may edit
// them; with idn 57 it takes the high-level right at level 1 or an administrator.
bool TETowary::SymbolEditable() const
{
    if (userLevelAtLeast(HighLevelRight, 1))
        return true;
    const TField *idn = field("idn");
    return !idn || idn->AsInteger() == 0;
}

// Updates everything on the card that the data source does not refresh by itself, so it has to be
// called after a change of the supplier or the group. It also copes with a closed dataset, where
// the field lookups give null and the labels become empty.
void TETowary::refreshOnRecord()
{
    TField *supplier = field("DostawcaGUID");
    LabelDostawca->setText(
        supplier ? readText(QStringLiteral("SELECT CONCAT(symbol, ' - ', nazwa) FROM kontrah WHERE GUID = ?"), supplier->AsString())
                 : QString());
    TField *group = field("TowarGrupujacyGUID");
    LabelGrupa->setText(group ? readText(QStringLiteral("SELECT nazwa FROM TowrNg WHERE GUID = ?"), group->AsString()) : QString());
    const bool editable = SymbolEditable();
    EditSymbol->SetReadOnly(!editable);
    EditNazwa->SetReadOnly(!editable);
    TField *code = field("kod_kreskowy");
    // The button needs both conditions: a barcode text for which assigning a code makes sense, and
    // a user whose right to generate codes is not switched off.
    ButtonKod->setVisible(TowarBarcodeButtonVisible(code ? code->AsString() : QString()) &&
                          !switchedOff(QStringLiteral("TW_GenerowanieKoduKreskowego")));
    applyPriceAccess();
    ButtonOferty->setVisible(DTowary() != nullptr);
    showKindRow();
    UpdateConversionText();
    renderSklad();
}

void TETowary::showEvent(QShowEvent *event)
{
    TEData::showEvent(event);
    refreshOnRecord();
    // A card without a number starts on the first page. Others return to the page shown last,
    // after a range check, because the index was stored by another card object.
    TField *idn = field("idn");
    if (!idn || idn->AsInteger() < 1)
        PageControl->setCurrentIndex(0);
    else if (RememberedPage() >= 0 && RememberedPage() < PageControl->count())
        PageControl->setCurrentIndex(RememberedPage());
    // Setting the index to the page that is already current sends no signal, so the photo frame is
    // given its key here too.
    if (PageControl->currentWidget() == PageDodatkowe)
        if (TField *g = field("GUID"))
            Photo->SetTowarGUID(g->AsString());
}

void TETowary::hideEvent(QHideEvent *event)
{
    RememberedPage() = PageControl->currentIndex();
    TEData::hideEvent(event);
}

bool TETowary::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the double click, so the edit does not also select a word. The other
    // branches only react and let the event go on.
    if (watched == EditUrl && event->type() == QEvent::MouseButtonDblClick) {
        Guarded([this] { OpenUrl(); });
        return true;
    }
    if (watched == EditNazwa && event->type() == QEvent::Enter)
        EditNazwa->setToolTip(EditNazwa->text());
    if (watched == EditKod && event->type() == QEvent::KeyPress)
        ButtonKod->setVisible(TowarBarcodeButtonVisible(EditKod->text()) &&
                              !switchedOff(QStringLiteral("TW_GenerowanieKoduKreskowego")));
    // The three edits with handling of their own are left out, so leaving a factor or the weight
    // refreshes the unit texts.
    if (event->type() == QEvent::FocusOut && watched != EditKod && watched != EditUrl && watched != EditNazwa)
        UpdateConversionText();
    return TEData::eventFilter(watched, event);
}

// The order matters: the card is saved first, then the list of producers is reread so that a newly
// typed one appears, and then the photo is applied. When the save fails or the shell refused the
// apply, none of the later steps run.
bool TETowary::ApplyUpdates()
{
    const bool saved = TEData::ApplyUpdates();
    auto *shell = dynamic_cast<TShellETowary *>(Shell());
    if (!saved || (shell && shell->RefusedApply()))
        return saved;
    if (TDTowary *module = DTowary(); module && module->cdsProducentDist && module->cdsProducentDist->Active())
        module->cdsProducentDist->Refresh();
    // The card itself is already saved here. The result is still false and AgreeClose is cleared,
    // so that a caller such as ApplyAndInsert stops.
    if (!Photo->ApplyPhoto()) {
        AgreeClose = false;
        return false;
    }
    if (m_skladEdit)
        TagSklad();
    return saved;
}

// Many handlers post their changes at once, so undoing the edit in progress is not enough; the
// shell is asked to drop the posted but unsaved changes as well.
void TETowary::CancelUpdates()
{
    TEData::CancelUpdates();
    if (auto *shell = dynamic_cast<TPersistentDataSetBrowseShell *>(Shell()))
        shell->CancelChanges();
}

// The price list query belongs to the shared module, so it is closed here and not left open after
// the card is finished.
void TETowary::AfterModal(const Variant &Key, int Mode)
{
    TEData::AfterModal(Key, Mode);
    if (TDTowary *module = DTowary(); module && module->qrCennik)
        module->qrCennik->Close();
}

void TETowary::UpdateActions()
{
    TEData::UpdateActions();
    // Set after the base has run, so that this value stands whatever the base decided about the
    // action.
    ActionApplyAndInsert->setVisible(true);
}

// Saves the card and then makes a copy of it through the module. The editor stays on the original,
// which is why the message tells the user to leave it and open the clone.
void TETowary::ApplyAndInsert()
{
    if (!ApplyUpdates())
        return;
    TDTowary *module = DTowary();
    TField *guid = field("GUID");
    if (!module || !guid)
        return;
    // Reached only after a successful save, so the clone is made from what is stored and not from
    // unsaved edits. An empty result means that no clone was confirmed and leads to the error
    // message.
    const QString clone = module->CloneTowar(guid->AsString(), 1);
    IScreenMessages *m = cardMessages();
    if (!m)
        return;
    if (!clone.isEmpty())
        m->ShowInfoHelp(QStringLiteral("Towar został sklonowany.\nŻeby edytować nowo powstały towar wyjdź z edycji orginału "
                                       "i przejdź do edycji klona."),
                        QString());
    else
        m->ShowErrorHelp(QStringLiteral("Sprawdź w kartotece, czy towar został sklonowany!"), QString());
}

// Opens the card for one key. The editor is created through a factory and works on the
// ShellETowary of the module; without the module nothing is opened.
void ExecuteTowaryEditor(const Variant &Key)
{
    TDTowary *module = DTowary();
    if (!module)
        return;
    ExecuteEditor([] { return new TETowary; }, Key, TEData::ModeEdit, module->ShellETowary);
}
