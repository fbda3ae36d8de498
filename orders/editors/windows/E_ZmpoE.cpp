/*
 * Edits the positions of an order in a grid and passes changes on to the server through the
 * order's module. Edits land first in the dataset given by Positions(); SendPending, called after
 * an edit or by a timer, sends what waits. Bulk work and renumbering go through m_actions, while a
 * new position is inserted apart and read back with RefreshAll, then found again by GUID. Menu and
 * key actions run inside guarded, which shows errors. The lower panels follow the current row's
 * goods, and done makes the last post, send and clean-up before the window closes.
 */
#include "orders/editors/windows/E_ZmpoE.h"
#include "orders/editors/windows/E_ZamowieniaE.h"

#include "orders/editors/C_ZmngE.h"
#include "orders/editors/D_ZmngE.h"
#include "orders/editors/ZmpoEActions.h"
#include "orders/editors/windows/FR_GV_zmpo_e.h"

#include "trade/editors/windows/E_CalcRabatWstecz.h"
#include "trade/editors/windows/E_GetEditVaraiant.h"
#include "trade/editors/windows/E_PoGoodsSearch.h"
#include "trade/positions/PositionPanels.h"
#include "orders/turnover/windows/F_DBCZObrotyZamowien.h"
#include "goods/zestawienia/windows/DBPlacesZObrotyTowaru.h"

#include "dictionaries/slowniki/C_Slowniki.h"
#include "dictionaries/slowniki/windows/DBPlacesMagazyny.h"

#include "dialogs/EDBChoice.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "services/ErrorReporting.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "services/ScreenCursor.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "ui/Button.h"
#include "user/IUser60.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Gives an empty string for a null, closed or empty dataset and for a field that is not there, so
// callers need to test only the text.
QString rowText(TDataSet *ds, const QString &field)
{
    TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(field) : nullptr;
    return f ? f->AsString() : QString();
}

// The user's warehouses joined by ",", empty when he sees all of them.
QString userWarehouses()
{
    if (TPositionPanels::AllWarehousesVisible())
        return {};
    QString list;
    auto *place = dynamic_cast<TDBPlacesMagazyny *>(PlaceMagazyny());
    if (auto *shell = place ? dynamic_cast<TShlMagazyny *>(place->GetShell()) : nullptr)
        shell->GetWarehouseList(0, list);
    return list;
}

}   // namespace

// Builds the widgets, actions and bulk menu, then binds the grid to the module's open positions
// and starts the timer last. Module must outlive the dialog, as the destructor still uses it.
TEZmpoE::TEZmpoE(TDZmngE *Module, bool NewOrder, QWidget *owner)
    : TDialogForm(owner),
      Frame(new TFRGV_zmpo_e),
      GridStan(new TGridList),
      GridCeny(new TGridList),
      PanelDolny(new QWidget),
      BtnDlaZaznaczonych(new QToolButton),
      m_module(Module),
      m_actions(std::make_unique<TZmpoEActions>(Module)),
      m_stockSource(std::make_unique<TDataSource>()),
      m_priceSource(std::make_unique<TDataSource>()),
      m_newOrder(NewOrder)
{
    setObjectName(u"EZmpoE"_s);
    SetCaption(u"Pozycje dokumentu"_s);
    ChooseGoodsFor = [](const QString &text, QString &goods) { return TEPoGoodsSearch::Execute(text, goods); };
    AskNumber = [](const QString &caption, double &value) {
        Variant v(value);
        if (ExecuteGetEditVariant(caption, u"Wartość rabatu:"_s, 6, v) != 1 || !v.HasValue())
            return false;
        value = v.ToDouble();
        return true;
    };
    ChooseItem = [](const QString &caption, const QStringList &items, int &index) {
        return Screen().ValueDialogs().ExecuteRadioChoiceList(caption, items, index) >= 0;
    };
    AskDate = [](const QString &caption, QDate &value) {
        TDateTime d = QDateToDateTime(value);
        if (!Screen().ValueDialogs().ExecuteEditDate(caption, d))
            return false;
        value = DateTimeToQDate(d);
        return true;
    };
    AskText = [](const QString &caption, QString &text) { return Screen().ValueDialogs().ExecuteEditMemo(text, caption); };
    BackCalculate = [](double &rabat, const QString &waluta, double cena, double kurs, double poRabacie) {
        return ExecuteCalcRabatWstecz(rabat, waluta, cena, kurs, poRabacie) == 1;
    };
    ChooseRecord = [](const QString &caption, TDataSet *rows) { return ExecuteDBChoice(caption, rows, 300, 480); };
    AskCount = [](int &count) {
        return Screen().ValueDialogs().ExecuteEditInteger(count, u"Rozbij na pozycje"_s, u"Na ile pozycji:"_s);
    };

    auto *layout = new QVBoxLayout(this);
    auto *tools = new QToolBar;
    tools->setObjectName(u"ToolBarPozycje"_s);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(tools);
    GridStan->setObjectName(u"FRDP_TowrPo1"_s);
    GridStan->SetOption(dgRowSelect, true);
    GridStan->SetEmptyText(u"<Brak danych>"_s);
    GridStan->SetDataSource(m_stockSource.get());
    GridCeny->setObjectName(u"FGLTowrCennikPoz"_s);
    GridCeny->SetOption(dgRowSelect, true);
    GridCeny->SetEmptyText(u"<Brak danych>"_s);
    GridCeny->SetDataSource(m_priceSource.get());
    PanelDolny->setObjectName(u"FRDP1"_s);
    auto *bottom = new QHBoxLayout(PanelDolny);
    bottom->setContentsMargins(0, 0, 0, 0);
    for (auto [grid, caption] : {std::pair{GridStan, u"Stan w magazynach"_s}, {GridCeny, u"Ceny towaru/usługi"_s}}) {
        auto *box = new QVBoxLayout;
        box->addWidget(new QLabel(caption));
        box->addWidget(grid);
        bottom->addLayout(box, 1);
    }
    PanelDolny->setVisible(false);
    auto *split = new QSplitter(Qt::Vertical);
    split->setObjectName(u"SplitterStan"_s);
    split->addWidget(Frame);
    split->addWidget(PanelDolny);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new TButton(u"&Zamknij"_s, mrOk, this);
    close->setObjectName(u"BtnZamknij"_s);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Both calls must come before the tool bar and the grid's menu are filled, as they create the
    // actions and MenuDlaZaznaczonych used below.
    buildActions();
    buildBulkMenu();
    for (QAction *a : {ActionNowa, ActionUsun, ActionChoiceTowar})
        tools->addAction(a);
    BtnDlaZaznaczonych->setObjectName(u"BtnDlaZaznaczonych"_s);
    BtnDlaZaznaczonych->setText(u"Dla zaznacz."_s);
    BtnDlaZaznaczonych->setMenu(MenuDlaZaznaczonych);
    BtnDlaZaznaczonych->setPopupMode(QToolButton::InstantPopup);
    tools->addWidget(BtnDlaZaznaczonych);
    tools->addAction(ActionShowStanTowarow);
    TGridList *grid = Frame->Grid;
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *a : {ActionCheck, ActionUnCheck, ActionCheckAll, ActionUnCheckAll, ActionPrzesorujLP,
                       ActionRozbijNaPozycje, ActionOpakowaniaZwrotne, ActionAddUwagi, ActionEdittowrnazwa2, ActionCalcRabatWstecz,
                       ActionShowObrotyForTowar, ActionObrotyTowarKontrah, ActionShowZamowienia, ActionShowZamNieZreal,
                       ActionDrukuj, ActionPodglad})
        grid->addAction(a);
    grid->addAction(MenuDlaZaznaczonych->menuAction());
    grid->OnKeyPress = [this](TGridList *g, QKeyEvent *e, bool &handled) {
        if (handled || g->GetSelectedFieldName().compare(u"towrsymb"_s, Qt::CaseInsensitive) != 0)
            return;
        // Backspace is told apart before the test for control characters, since its text is
        // usually character 8, which is not above 31 and would be dropped like Enter (13). It
        // opens the goods list with no text, while a typed "k" passes "k".
        const bool backspace = e->key() == Qt::Key_Backspace;
        if (!backspace && (e->text().isEmpty() || e->text().at(0).unicode() <= 31))
            return;
        guarded([&] { handled = ChooseGoods(backspace ? QString() : e->text()); });
    };
    Frame->Source()->OnDataChange = [this](TDataSource *, TField *field) {
        if (!field) {
            Frame->RowChanged();
            RefreshPanels();
        }
    };
    m_postTimer = new QTimer(this);
    m_postTimer->setInterval(400);
    // Rows posted in the grid go to the server while the user pauses.
    connect(m_postTimer, &QTimer::timeout, this, [this] {
        // A tick during an edit does nothing, since the state is then not dsBrowse; the waiting
        // rows go with a later tick.
        TDataSet *ds = Positions();
        if (ds && ds->Active() && ds->State() == dsBrowse && m_module->PositionsPending())
            SendPending();
    });
    resize(1000, 560);
    if (!Positions() || !Positions()->Active())
        return;
    QString waluta;
    if (TDataSet *h = m_module->Header(); h && h->Active())
        if (TField *w = h->FindField(u"WalutaSymbol"_s))
            waluta = w->AsString();
    m_module->HeaderShell()->HeaderEditorOpen = true;
    Frame->Bind(Positions(), waluta);
    // The handler already there is kept and still runs first; after it the frame is bound anew at
    // each opening of the set. The currency is captured by value and stays the one read from the
    // header above, or empty when the header has none.
    m_afterOpen = Positions()->AfterOpen;
    Positions()->AfterOpen = [this, waluta](TDataSet *ds) {
        if (m_afterOpen)
            m_afterOpen(ds);
        Frame->Bind(Positions(), waluta);
    };
    if (NewOrder && Positions()->IsEmpty())
        ExecuteNew();
    m_postTimer->start();
}

// Undoes the constructor's links while the objects behind them still exist. The AfterOpen handler
// set there captures this and must not be called once the dialog is gone. The grids are child
// widgets, deleted by QWidget's destructor after members such as m_stockSource, so they let go of
// the sources first.
TEZmpoE::~TEZmpoE()
{
    if (TDataSet *ds = Positions())
        ds->AfterOpen = m_afterOpen;
    Frame->Bind(nullptr, QString());
    GridStan->SetDataSource(nullptr);
    GridCeny->SetDataSource(nullptr);
    m_stockSource->SetDataSet(nullptr);
    m_priceSource->SetDataSet(nullptr);
}

// Asked from the module at each call; code that refreshes the module calls it again instead of
// keeping an older pointer.
TDataSet *TEZmpoE::Positions() const { return m_module ? m_module->PositionsData() : nullptr; }

QAction *TEZmpoE::BulkAction(const QString &Name) const { return m_bulk.value(Name); }

// Runs a piece of user work: EAbort ends it silently, and another Exception is shown as text. What
// Work had done before the throw stays done, and the caller goes on after the call.
void TEZmpoE::guarded(const std::function<void()> &Work)
{
    try {
        Work();
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
}

void TEZmpoE::buildActions()
{
    // Adds the action to the dialog itself, which is what makes the shortcut work for an action
    // that sits in no tool bar or open menu. The work runs inside guarded, so the methods called
    // here may throw.
    const auto make = [this](const QString &text, const QKeySequence &keys, const QString &name,
                             std::function<void()> work) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        if (!keys.isEmpty())
            a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, work] { guarded(work); });
        return a;
    };
    ActionNowa = make(u"Nowa pozycja"_s, QKeySequence(Qt::Key_Insert), u"ActionvprNew"_s, [this] { ExecuteNew(); });
    ActionUsun =
        make(u"Usuń"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete), u"ActionvptDelete"_s, [this] { ExecuteDelete(); });
    ActionChoiceTowar = make(u"Lista &towarów"_s, QKeySequence(Qt::ALT | Qt::Key_F), u"ActionChoiceTowar"_s,
                             [this] { ChooseGoods(QString()); });
    // Writes 1 or 0 into Tag, for the current row or for all rows. For one row it then moves to
    // the next, so pressing Ctrl+T three times tags three rows running; for all rows it returns to
    // the row it started from.
    const auto tag = [this](bool on, bool all) {
        TDataSet *ds = Positions();
        if (!ds || !ds->Active() || ds->IsEmpty())
            return;
        const auto set = [ds, on] {
            // A row that already has the wanted value is left alone, which spares an edit and a
            // post: with 2 of 5 rows tagged, tagging all writes 3.
            if (ds->FieldByName(u"Tag"_s)->AsInteger() == (on ? 1 : 0))
                return;
            ds->Edit();
            ds->FieldByName(u"Tag"_s)->SetAsInteger(on ? 1 : 0);
            ds->Post();
        };
        if (!all) {
            set();
            ds->Next();
            return;
        }
        ds->DisableControls();
        // The scope guard turns the controls back on even when a post throws in the middle of the
        // loop; otherwise the grid would stay frozen.
        const auto restore = qScopeGuard([ds] { ds->EnableControls(); });
        const TBookmark mark = ds->GetBookmark();
        for (ds->First(); !ds->Eof(); ds->Next())
            set();
        ds->GotoBookmark(mark);
    };
    ActionCheck = make(u"Zazncz"_s, QKeySequence(Qt::CTRL | Qt::Key_T), u"ActionCheck"_s, [tag] { tag(true, false); });
    ActionUnCheck =
        make(u"Odznacz"_s, QKeySequence(Qt::CTRL | Qt::Key_U), u"ActionUnCheck"_s, [tag] { tag(false, false); });
    ActionCheckAll = make(u"Zaznacz wszystkie"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), u"ActionCheckAll"_s,
                          [tag] { tag(true, true); });
    ActionUnCheckAll = make(u"Odznacz wszystkie"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U),
                            u"ActionUnCheckAll"_s, [tag] { tag(false, true); });
    ActionPrzesorujLP = make(u"Ustaw lp wg aktualnego sortowania pozycji"_s, QKeySequence(), u"ActionPrzesorujLP"_s,
                             [this] { RenumberByView(); });
    ActionRozbijNaPozycje = make(u"Rozbij na pozycje"_s, QKeySequence(), u"ActionRozbijNaPozycje"_s, [this] {
        TDataSet *ds = Positions();
        if (!ds || !ds->Active() || ds->IsEmpty())
            return;
        int count = 1;
        if (!AskCount(count))
            return;
        m_actions->Multiply(rowText(ds, u"GUID"_s), count);
    });
    ActionOpakowaniaZwrotne = make(u"Dodaj opakowania zwrotne"_s, QKeySequence(Qt::ALT | Qt::Key_3),
                                   u"ActionOpakowaniaZwrotne"_s, [this] {
                                       const TScreenCursorPush hourglass(crkHourGlass);
                                       m_actions->AddReturnablePackaging();
                                   });
    ActionDrukuj = make(u"Drukuj zamówienie"_s, QKeySequence(Qt::CTRL | Qt::Key_P), u"ActionDrukuj"_s,
                        [this] { PrintOrder(false); });
    ActionPodglad = make(u"Podgląd wydruku"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), u"ActionPodglad"_s,
                         [this] { PrintOrder(true); });
    ActionAddUwagi = make(u"Dodaj uwagę"_s, QKeySequence(Qt::CTRL | Qt::Key_W), u"ActionAddUwagi"_s, [this] { AddUwagi(); });
    ActionEdittowrnazwa2 = make(u"Edytuj wartość pola towrnazwa2"_s, QKeySequence(), u"ActionEdittowrnazwa2"_s, [this] {
        TDataSet *ds = Positions();
        if (!ds || !ds->Active() || ds->IsEmpty())
            return;
        QString name = ds->FieldByName(u"towrnazwa2"_s)->AsString();
        if (!AskText(u"Podaj drugą nazwę towaru"_s, name))
            return;
        // The text may have several lines but the name is kept as one. With the CR dropped first,
        // a CR LF pair turns into a single space, so "śruba\r\nM8" becomes "śruba M8". The result
        // is cut to its first 250 characters below.
        name.remove(u'\r');
        name.replace(u'\n', u' ');
        ds->Edit();
        ds->FieldByName(u"towrnazwa2"_s)->SetAsString(name.left(250));
        ds->Post();
        SendPending();
    });
    ActionCalcRabatWstecz = make(u"Przelicz rabat wstecz..."_s, QKeySequence(), u"ActionCalcRabatWstecz"_s,
                                 [this] { CalcRabatWstecz(); });
    const IUser *user = CurrentUser();
    const auto allowed = [user](const QString &key) { return !user || user->IsAdministrator() || user->GetLevel(key) > 0; };
    ActionShowObrotyForTowar = make(u"Pokaż obroty towaru..."_s, QKeySequence(Qt::Key_F7), u"ActionShowObrotyForTowar"_s,
                                    [this] {
                                        const QString goods = rowText(Positions(), u"idntowr"_s);
                                        if (!goods.isEmpty() && PlaceZObrotyTowaru())
                                            PlaceZObrotyTowaru()->ShowForGoods(goods, true);
                                    });
    ActionShowObrotyForTowar->setEnabled(allowed(u"Obroty_Towaru"_s));
    ActionObrotyTowarKontrah = make(u"Obroty kontrahenta dla tego towaru"_s, QKeySequence(Qt::SHIFT | Qt::Key_F11),
                                    u"ActionObrotyTowarKontrah"_s, [this] {
                                        const QString goods = rowText(Positions(), u"idntowr"_s);
                                        const QString kontr = rowText(m_module->Header(), u"kontrGUID"_s);
                                        if (!goods.isEmpty() && PlaceZObrotyTowaru())
                                            PlaceZObrotyTowaru()->ShowForGoodsAndCounterparty(goods, kontr, 0, true);
                                    });
    ActionShowZamowienia = make(u"Zamówienia towaru..."_s, QKeySequence(Qt::Key_F8), u"ActionShowZamowienia"_s, [this] {
        const QString goods = rowText(Positions(), u"idntowr"_s);
        if (!goods.isEmpty())
            ShowOrderTurnoverForTowar(goods, rowText(m_module->Header(), u"kontrGUID"_s), false);
    });
    ActionShowZamowienia->setEnabled(allowed(u"Obroty_zamowien"_s));
    ActionShowZamNieZreal = make(u"Pozycje niezrealizowane zamówień"_s, QKeySequence(Qt::ALT | Qt::Key_Z),
                                 u"ActionShowZamNieZreal"_s, [this] {
                                     const QString goods = rowText(Positions(), u"idntowr"_s);
                                     if (!goods.isEmpty())
                                         ShowOrderTurnoverForTowar(goods, QString(), true);
                                 });
    ActionShowStanTowarow = make(u"Stan towaru w magazynach"_s, QKeySequence(Qt::Key_F11),
                                 u"ActionShowStanTowarow"_s, [this] {
                                     PanelDolny->setVisible(!PanelDolny->isVisible());
                                     // Forgetting the goods makes RefreshPanels read stock and
                                     // prices afresh when the panel opens, even if the row is the
                                     // same as before.
                                     m_panelGoods.clear();
                                     RefreshPanels();
                                 });
}

void TEZmpoE::buildBulkMenu()
{
    MenuDlaZaznaczonych = new QMenu(u"Dla zaznacz."_s, this);
    MenuDlaZaznaczonych->setObjectName(u"MenuDlaZaznaczonych"_s);
    // The name is the key in m_bulk and the argument of RunBulk, which compares it and sends it on
    // unchanged, save for the ".all" ending. Renaming one here therefore changes the action that
    // is sent.
    const auto add = [this](const QString &name, const QString &caption) {
        QAction *a = MenuDlaZaznaczonych->addAction(caption);
        a->setObjectName(u"Bulk_"_s + name);
        m_bulk.insert(name, a);
        connect(a, &QAction::triggered, this, [this, name] { guarded([this, name] { RunBulk(name); }); });
    };
    add(u"SetRabatForTag"_s, u"Ustaw rabat"_s);
    add(u"ZwiekszRabatO"_s, u"Zwiększ rabat o (+/-) ..."_s);
    add(u"ZwiekszRabatRazy"_s, u"Zwiększ rabat (+/-) razy..."_s);
    add(u"ZmienaRabatOdCenyZRabat"_s, u"Zmiana rabatu od ceny z rabat. (+/-)"_s);
    add(u"SetVatForTag"_s, u"Ustaw VAT "_s);
    add(u"TerminRealizacji"_s, u"Ustaw datę realizacji dla zaznaczonych"_s);
    add(u"StawkaCelna"_s, u"Ustaw stawkę celną dla zaznaczonych"_s);
    add(u"rodzaj_przeliczenia"_s, u"Ustaw dla zaznaczonych \"Rodzaj przeliczenia\""_s);
    add(u"rodzaj_przeliczenia.all"_s, u"Ustaw dla wszystkich \"Rodzaj przeliczenia\""_s);
    add(u"Nalicz_Ceny_i_Rabat"_s, u"Nalicz cene i rabat"_s);
    MenuDlaZaznaczonych->addSeparator();
    add(u"DeleteAllIloscIsZero"_s, u"Usuń wszystkie zerowe pozycje"_s);
    add(u"delete.for.tag"_s, u"Usuń Zaznaczone"_s);
    add(u"delete.for.untag"_s, u"Usuń Niezaznaczone"_s);
    MenuDlaZaznaczonych->addSeparator();
    QMenu *categories = MenuDlaZaznaczonych->addMenu(u"Ustaw kategorię kolumnową"_s);
    categories->setObjectName(u"MenuKategorie"_s);
    for (int c = 0; c < 10; ++c) {
        // The columns are counted from 0: 0 to 4 belong to the counterparty and 5 to 9 to the
        // goods. Column 4 reads "Kategoria kontrahenta 5" and column 7 "Kategoria towaru 3", while
        // SetCategoryColumn gets c itself.
        QAction *a = categories->addAction(c < 5 ? u"Kategoria kontrahenta %1"_s.arg(c + 1)
                                                 : u"Kategoria towaru %1"_s.arg(c - 4));
        a->setObjectName(u"mnukatcol%1"_s.arg(c));
        connect(a, &QAction::triggered, this, [this, c] {
            guarded([this, c] {
                std::unique_ptr<TClientDataSet> rows = TZmpoEActions::CategoryValues(c);
                if (rows->IsEmpty()) {
                    ScreenMessage(u"Ta kategoria kolumnowa nie ma wartości do wyboru."_s);
                    return;
                }
                if (!ChooseRecord(QString(), rows.get()))
                    return;
                m_actions->SetCategoryColumn(c, QString::number(rows->FieldByName(u"klucz"_s)->AsInteger()));
            });
        });
    }
}

// Asks for the value that the named action needs, turns it into text and hands both to m_actions;
// a cancelled question sends nothing. A name without a branch of its own, such as the delete
// actions, goes out at the end with no value, so a new action that needs one must get its branch
// here.
void TEZmpoE::RunBulk(const QString &Name)
{
    TDataSet *ds = Positions();
    if (!ds || !ds->Active())
        return;
    const auto current = [ds](const QString &field) {
        TField *f = !ds->IsEmpty() ? ds->FindField(field) : nullptr;
        return f ? f->AsFloat() : 0.0;
    };
    if (Name == u"SetRabatForTag"_s || Name == u"ZwiekszRabatO"_s || Name == u"ZwiekszRabatRazy"_s ||
        Name == u"ZmienaRabatOdCenyZRabat"_s || Name == u"StawkaCelna"_s) {
        const QString caption = Name == u"SetRabatForTag"_s            ? u"Ustaw rabat"_s
                                : Name == u"ZwiekszRabatO"_s           ? u"Zwiększ rabat o (+/-) ..."_s
                                : Name == u"ZwiekszRabatRazy"_s        ? u"Zwiększ rabat (+/-) razy..."_s
                                : Name == u"ZmienaRabatOdCenyZRabat"_s ? u"Zmiana rabatu (+/-) od ceny z rabatem ..."_s
                                                                       : u"Ustaw stawkę celną dla zaznaczonych"_s;
        // The box opens with the current row's figure: a discount of 5 there shows 5. A change
        // from the discounted price starts at 0, as do the other boxes when the set is empty.
        double value = Name == u"StawkaCelna"_s ? current(u"stawkacla"_s)
                       : Name == u"ZmienaRabatOdCenyZRabat"_s ? 0.0
                                                              : current(u"rabat"_s);
        if (!AskNumber(caption, value))
            return;
        m_actions->SendTaggedAction(Name, TZmpoEActions::Number(value));
    } else if (Name.startsWith(u"rodzaj_przeliczenia"_s)) {
        int index = 0;
        if (!ChooseItem(u"Wybierz rodzaj przeliczenia"_s, TZmpoEActions::CalculationKinds(), index) || index < 0)
            return;
        // Both menu entries send the same action name; the ".all" ending is cut off and becomes
        // the last argument, true for all rows and false for the tagged ones.
        m_actions->SendTaggedAction(u"rodzaj_przeliczenia"_s, QString::number(index), Name.endsWith(u".all"_s));
    } else if (Name == u"TerminRealizacji"_s) {
        QDate date = QDate::currentDate();
        if (TDataSet *h = m_module->Header(); h && h->Active())
            if (TField *t = h->FindField(u"terminrealizacji"_s); t && !t->IsNull())
                date = DateTimeToQDate(t->AsDateTime());
        if (!AskDate(u"Podaj termin ralizacji"_s, date))
            return;
        m_actions->SendTaggedAction(Name, TZmpoEActions::Date(date));
    } else if (Name == u"SetVatForTag"_s) {
        const auto rates = TZmpoEActions::VatRates();
        QStringList items;
        for (const auto &[id, text] : rates)
            items << text;
        int index = 0;
        if (!ChooseItem(u"Wybierz stawkę VAT"_s, items, index) || index < 0 || index >= rates.size())
            return;
        // The index is only the place in the list; the rate's own id is sent. Picking the second
        // entry gives index 1 and sends rates[1].first, so items and rates must stay in the same
        // order.
        m_actions->SendTaggedAction(Name, QString::number(rates[index].first));
    } else {
        m_actions->SendTaggedAction(Name);
    }
}

void TEZmpoE::AddUwagi()
{
    TDataSet *ds = Positions();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    QString text = ds->FieldByName(u"uwagi"_s)->AsString();
    if (!AskText(u"Uwagi do pozycji"_s, text))
        return;
    IRegKelt *reg = RegKelt();
    // Without a registry the setting counts as on. One closing CR LF is cut, two characters, so
    // "pilne\r\n\r\n" keeps its first line break.
    if ((!reg || reg->ReadBool(u"Edycja uwag do pozycji bez entera"_s, true)) && text.endsWith(u"\r\n"_s))
        text.chop(2);
    ds->Edit();
    ds->FieldByName(u"uwagi"_s)->SetAsString(text);
    ds->Post();
    SendPending();
}

void TEZmpoE::CalcRabatWstecz()
{
    TDataSet *ds = Positions();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    const double cena = ds->FieldByName(u"cenanet"_s)->AsFloat();
    double rabat = ds->FieldByName(u"rabat"_s)->AsFloat();
    TField *after = ds->FindField(u"CenaNetWalzRabZ"_s);
    const double kurs = m_module->GetKurs();
    // The price after discount is passed multiplied by the rate, the price before it as it stands
    // with the rate beside it. A field value of 80 at a rate of 4 gives 320. Without the field the
    // full price is used, so 100 gives 400, which amounts to no discount.
    if (!BackCalculate(rabat, QString(), cena, kurs, after ? after->AsFloat() * kurs : cena * kurs))
        return;
    ds->Edit();
    ds->FieldByName(u"rabat"_s)->SetAsFloat(rabat);
    ds->Post();
    SendPending();
}

void TEZmpoE::RenumberByView()
{
    if (!ScreenQuestion(u"Czy na pewno chcesz ustawienie kolejności pozycji według aktualnego stanu ?"_s, true))
        return;
    m_actions->RenumberLp();
}

// Can follow any post, as it does nothing when no rows wait. Errors in sending are shown here and
// not passed on, so the code after the call runs either way; PositionPriceChanged, which stops on
// a failure, calls SendAfterPost itself.
void TEZmpoE::SendPending()
{
    TDataSet *ds = Positions();
    if (!ds || !ds->Active() || !m_module->PositionsPending())
        return;
    guarded([this] { m_module->SendAfterPost(); });
}

// The row is made by InsertPosition from the order's GUID, not in the local set, so RefreshAll has
// to fetch it before Locate can find it.
void TEZmpoE::ExecuteNew()
{
    TDataSet *ds = Positions();
    if (!ds)
        return;
    // An open edit is posted and then sent before the insert, so it does not still wait in the
    // local set when that is refreshed.
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    SendPending();
    // A new position keeps the tranche of the one that was current.
    const int tranche = ds->IsEmpty() ? 0 : ds->FieldByName(u"Transza_Zamow"_s)->AsInteger();
    const QString guid = TShlZmPoE::InsertPosition(m_actions->OrderGuid());
    m_module->RefreshAll();
    // Locate stands before the test of the tranche, so the set moves to the new row even when the
    // tranche is 0 and no edit follows. With a tranche of 2 on the old row, the new row is edited
    // to 2 and sent.
    if (!guid.isEmpty() && Positions()->Locate(u"GUID"_s, Variant(guid), {}) && tranche != 0) {
        Positions()->Edit();
        Positions()->FieldByName(u"Transza_Zamow"_s)->SetAsInteger(tranche);
        Positions()->Post();
        SendPending();
        Positions()->Locate(u"GUID"_s, Variant(guid), {});
    }
    Frame->Grid->setFocus();
    // On this column the grid's OnKeyPress opens the goods list at the first typed character.
    Frame->Grid->SelectColumnByFieldName(u"towrsymb"_s);
}

void TEZmpoE::ExecuteDelete()
{
    TDataSet *ds = Positions();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    if (!ScreenQuestion(u"Czy usunąć pozycję?"_s, false))
        return;
    ds->Delete();
    SendPending();
}

// Puts the chosen goods into the current position, first making one when the order has none. The
// result tells the key handler whether the key is used up: it is true also when the user cancels
// the list, and false only without an open set.
bool TEZmpoE::ChooseGoods(const QString &Text)
{
    TDataSet *ds = Positions();
    if (!ds || !ds->Active())
        return false;
    QString goods;
    if (!ChooseGoodsFor(Text, goods) || goods.isEmpty())
        return true;
    if (ds->IsEmpty())
        ExecuteNew();
    ds = Positions();
    // Compared before the write, as afterwards the row would hold the new goods and the answer
    // would be false each time.
    const bool changed = rowText(ds, u"idntowr"_s) != goods;
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    ds->FieldByName(u"idntowr"_s)->SetAsString(goods);
    ds->Post();
    PositionPriceChanged(changed);
    return true;
}

// RecalcPositionPrices is given the GUID and not the row, so the posted edit is sent before it.
// SendAfterPost is called directly, so a failed send throws and skips the recalculation. Picking
// the goods the row already had makes the last argument true, other goods make it false. At the
// end the row is found again by the GUID kept from the start.
void TEZmpoE::PositionPriceChanged(bool GoodsChanged)
{
    TDataSet *ds = Positions();
    const QString guid = rowText(ds, u"GUID"_s);
    if (guid.isEmpty())
        return;
    m_module->SendAfterPost();
    TShellZmngE::RecalcPositionPrices(guid, false, !GoodsChanged);
    m_module->SendAfterPost();
    Positions()->Locate(u"GUID"_s, Variant(guid), {});
}

void TEZmpoE::RefreshPanels()
{
    // isVisibleTo gives the panel's own state even while the dialog is not yet shown, where
    // isVisible would be false. A hidden panel counts as having no goods, so moving through the
    // rows then reads nothing, and neither does moving between rows with the same goods.
    const QString goods = PanelDolny->isVisibleTo(this) ? rowText(Positions(), u"idntowr"_s) : QString();
    if (goods == m_panelGoods)
        return;
    m_panelGoods = goods;
    // The sources let go of the sets before reset frees them, as otherwise they would point to
    // deleted data.
    m_stockSource->SetDataSet(nullptr);
    m_priceSource->SetDataSet(nullptr);
    m_stock.reset();
    m_prices.reset();
    if (goods.isEmpty())
        return;
    // If opening the prices fails, the stock read before it is kept and shown, and m_prices stays
    // null, which columns allows for.
    guarded([this, &goods] {
        m_stock = TPositionPanels::OpenStock(goods, userWarehouses());
        const auto *user = dynamic_cast<const TIUser60 *>(CurrentUser());
        m_prices = TPositionPanels::OpenPrices(goods, user ? user->GetPersonGUID() : QString(),
                                               TPositionPanels::PurchasePricesVisible(), 0.23, false);
    });
    // The panels' columns: what a seller looks at first.
    const auto columns = [](TDataSet *ds, std::initializer_list<std::pair<const char16_t *, const char16_t *>> shown) {
        if (!ds)
            return;
        // All fields are hidden first and only the listed ones come back, in the order of the
        // list. A listed field that the set lacks is passed over without a gap: with no Opis,
        // ilosc takes index 1 in the stock grid.
        for (TField *f : ds->Fields())
            f->SetVisible(false);
        int index = 0;
        for (const auto &[name, label] : shown)
            if (TField *f = ds->FindField(QString::fromUtf16(name))) {
                f->SetIndex(index++);
                f->SetVisible(true);
                f->SetDisplayLabel(QString::fromUtf16(label));
                f->SetDisplayWidth(9);
            }
    };
    columns(m_stock.get(), {{u"IdnMagazynu", u"Mag."}, {u"Opis", u"Magazyn"}, {u"ilosc", u"Stan"},
                            {u"zarezerwowano", u"Zarezerw."}, {u"Dostepne", u"Dostępne"}, {u"zamowiono", u"Zamówiono"},
                            {u"Potencjalnie", u"Potencjalnie"}, {u"Minimalnie", u"Minimum"}, {u"Braki", u"Braki"},
                            {u"Zamowic", u"Zamówić"}});
    columns(m_prices.get(), {{u"KlasaStr", u"Klasa"}, {u"cena", u"Cena"}, {u"waluta", u"Waluta"},
                             {u"CenaOrig", u"Cena PLN"}, {u"cena_promocyjna", u"Cena promocyjna"},
                             {u"waznoscod", u"Ważna od"}, {u"waznoscdo", u"Ważna do"}});
    m_stockSource->SetDataSet(m_stock.get());
    m_priceSource->SetDataSet(m_prices.get());
}

// The last work is done once, at the first call. The window closes even if that work fails with an
// Exception, since guarded shows the error and returns.
void TEZmpoE::done(int result)
{
    if (!m_dropped) {
        m_dropped = true;
        // The timer stops first, because a message box shown below would run an event loop in
        // which a tick could start another send.
        m_postTimer->stop();
        guarded([this] {
            TDataSet *ds = Positions();
            // An open edit is posted and sent before DeleteEmptyGoods and the refresh, so the last
            // row typed is not left out. If the post throws, the steps after it are skipped.
            if (ds && (ds->State() == dsEdit || ds->State() == dsInsert))
                ds->Post();
            SendPending();
            m_actions->DeleteEmptyGoods();
            m_module->RefreshAll();
        });
    }
    TDialogForm::done(result);
}

// Returns false without printing for a new order and when there is no presenter. m_newOrder keeps
// the value given to the constructor, so sending the positions does not lift the refusal within
// the same dialog.
bool TEZmpoE::PrintOrder(bool Preview)
{
    // The paper shows the order as the server stores it.
    if (m_newOrder) {
        ScreenMessage(UnsavedOrderPrintText);
        return false;
    }
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepOrders);
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return false;
    }
    return presenter->PresentForGUID(u"STZTMGZM_ZAMOWIENIE"_s, m_module->Guid(), Preview ? pmPreview : pmPrint,
                                     Variant(), Variant(), QString());
}
