/*
 * Runs the goods register window: a grid of goods cards, a classification tree and command panels
 * on the left, and the stock and prices of the current card in a dock below. The constructor makes
 * the actions and then calls buildPanels, which places them on the panels and binds the dock to
 * data sets of the goods module. Commands take their goods from CurrentKey and work through
 * DTowary, DStan or a dictionary place; several of them then reopen the list and locate a card
 * again. A move in the grid restarts a timer, and when it fires RefreshDetails reads the dock for
 * the new key. The module's view mode and tree node filter are shared state: the combo box, the
 * tree and the stored settings work on them.
 */
#include "goods/register/windows/FDBCGoodsRegister.h"
#include "goods/towary/windows/FGL_TowrPo.h"

#include "goods/towary/D_Towary.h"
#include "goods/towary/ShellTowrInstancje.h"
#include "goods/towary/ShlEECeny.h"
#include "goods/towary/ShlZamienniki.h"
#include "goods/towary/ShlZestStan_mag_towaru.h"
#include "goods/towary/windows/DBPlacesPrzeliczniki.h"
#include "goods/towary/windows/DBPlacesZamienniki.h"
#include "goods/register/windows/GoodsRegisterPlace.h"
#include "goods/towary/GoodsSearch.h"
#include "goods/prices/windows/PriceWindowPlaces.h"
#include "goods/towary/ShellETowary.h"
#include "goods/towary/ShellTowary.h"
#include "goods/towary/TowaryPoBrowse.h"
#include "goods/register/windows/EInstancjeAlertMsg.h"
#include "goods/prices/windows/E_MultiCeny.h"
#include "goods/prices/windows/E_Skladniki_cen.h"
#include "goods/stan/D_Stan.h"
#include "goods/stan/C_Stan.h"
#include "goods/stan/windows/F_DBCAktualnyrStanWyborMag.h"
#include "goods/stan/windows/F_DBCStan.h"
#include "goods/stan/windows/F_DBCZestStan_mag_towaru.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"
#include "grids/F_GridList.h"

#include "core/DateTime.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "dialogs/EDBChoice.h"
#include "services/AppServices.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "services/screen/FileDialogs.h"
#include "services/ShellServices.h"
#include "services/screen/ValueDialogs.h"

#include "goods/register/windows/EOfertyDlg.h"
#include "goods/register/windows/F_EdycjaStanowMin.h"
#include "goods/register/windows/FRTowrNgPhoto.h"
#include "goods/towary/GoodsCodes.h"
#include "goods/towary/InstanceLabels.h"
#include "goods/towary/TowaryCard.h"
#include "dictionaries/slowniki/windows/DBPlacesMagazyny.h"
#include "dictionaries/treedict/TreeDictShells.h"
#include "dictionaries/treedict/windows/DictTreeView.h"
#include "dictionaries/slownpierw/windows/DBPlacesSlownikiPierw.h"
#include "controls/LeftMainPanel.h"
#include "db/ClientDataSet.h"
#include <QVBoxLayout>
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "grids/JDBGrid.h"

#include <QKeyEvent>
#include "core/Exceptions.h"
#include "connection/ConnectSupport.h"
#include "db/SqlResult.h"

#include "goods/prices/windows/DiscountPlaces.h"
#include "controls/JPullSlide.h"
#include "controls/LeftHeaderPanel.h"
#include "grids/FR_DP.h"
#include "leftpanel/FLP_Default.h"
#include "leftpanel/FLP_Filters.h"
#include "leftpanel/FLP_Zestawienia.h"
#include "leftpanel/LeftPanelSlides.h"
#include "db/DataSource.h"
#include "user/UprawnieniaList.h"

#include "db/Params.h"
#include "stored/PropsContainer.h"

#include <QComboBox>
#include <QStyle>
#include <QLabel>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>

#include <QAction>
#include <QMenu>
#include <QRegularExpression>

// The order of the body matters. The grid handlers and the actions come first, then the toolbar
// and the tree, and buildPanels last, because it puts actions and the tree page made here on the
// left panel. An action that buildPanels lists has to exist before that call.
TFDBCGoodsRegister::TFDBCGoodsRegister(IDBPlacesPersistant *place, QWidget *owner) : TFDBCRegister(place, IsReadOnlyDictionary(place), owner)
{
    setObjectName(QStringLiteral("FDBCGoodsRegister"));
    SetCaption(QStringLiteral("Towary"));
    setToolTip(QStringLiteral("Kartoteka zawierająca karty towarowe (i/lub usługowe) dotyczące asortymentu. Każda pozycja "
                              "tej kartoteki (rekord) zawiera oprócz typowych danych dotyczących kart towarowych, "
                              "zawoera dodatkowe informacje tj. kategorie, grupę w drzewie towarów, cennik, klasy "
                              "rabatowe itp. "));
    // A second data source on the register's data set, used just to hear about record moves.
    // ShellChanged attaches it to the data set, so until a shell is set it reports nothing.
    m_detailSource = new TDataSource;
    m_detailSource->setParent(this);
    m_detailTimer = new QTimer(this);
    m_detailTimer->setSingleShot(true);
    // Starting a running timer begins its interval again, so a quick walk through the list costs
    // one read. Moves at 0, 50 and 100 ms lead to a single RefreshDetails at about 250 ms.
    m_detailTimer->setInterval(150);
    connect(m_detailTimer, &QTimer::timeout, this, [this] { RefreshDetails(); });
    // A move to another goods reads the dock's lists once the moving stops.
    m_detailSource->OnDataChange = [this](TDataSource *, TField *) { m_detailTimer->start(); };
    // A "#" typed on the list is a barcode reader's prefix: the scanned code
    // is searched on the server (the goods place's find) instead of the list.
    auto gridKeys = GL->OnKeyPress;
    // The handler installed earlier is kept by value in gridKeys and still receives the keys not
    // taken here. Without that call at the end the grid would lose its own key handling. With no
    // place to search in, the prefix also goes on to it as an ordinary character.
    GL->OnKeyPress = [gridKeys, place](TGridList *grid, QKeyEvent *event, bool &handled) {
        // Shift is left out of the mask on purpose of matching: on many keyboard layouts "#" is
        // itself typed with Shift, so testing for no modifiers at all would miss it.
        const auto commands = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (event->text() == QString(GoodsBarcodePrefix) && commands == Qt::NoModifier) {
            if (place) {
                place->GUI_Find(nullptr, event->text(), true);
                handled = true;
                return;
            }
        }
        if (gridKeys)
            gridKeys(grid, event, handled);
    };
    ActionCennik = addRowAction(QStringLiteral("Ceny towaru netto i brutto..."), &TFDBCGoodsRegister::ShowCennik);
    ActionEECeny = addRowAction(QStringLiteral("Edytuj ceny wybranego towaru"), &TFDBCGoodsRegister::EditCennik);
    // The last argument false drops the need for a current row: the command works on the view as a
    // whole and also runs when the list is empty.
    ActionCenyWidoku =
        addRowAction(QStringLiteral("Pokaż ceny dla towarów w widoku"), &TFDBCGoodsRegister::ShowCenyWidoku, false);
    ActionRabaty = addRowAction(QStringLiteral("Pokaż rabaty hierarchiczne"), &TFDBCGoodsRegister::ShowRabaty);
    ActionSkladoweCen = addRowAction(QStringLiteral("Składowe cen"), &TFDBCGoodsRegister::ShowSkladoweCen);
    // The components are for those who may edit the discount matrix fully.
    const IUser *user = CurrentUser();
    // Shown to an administrator or from level 4 of the right upwards; with no logged-in user it
    // stays hidden.
    ActionSkladoweCen->setVisible(user && (user->IsAdministrator() || user->GetLevel(QStringLiteral("matrab|poziom")) >= 4));
    ActionStany = addRowAction(QStringLiteral("Stany towaru w magazynach..."), &TFDBCGoodsRegister::ShowStany);
    ActionStanWOkresie =
        addRowAction(QStringLiteral("Zest. dzienne zmiany stanu towaru..."), &TFDBCGoodsRegister::ShowStanWOkresie);
    ActionStanWOkresie->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F7));
    ActionBraki = addRowAction(QStringLiteral("Pokaż braki magazynowe, czyli te pozycje które są poniżej stanu minimalnego"),
                               &TFDBCGoodsRegister::ShowBraki, false);
    ActionZamienniki = addRowAction(QStringLiteral("Zamienniki towaru..."), &TFDBCGoodsRegister::EditZamienniki);
    ActionDodajZamiennik = addRowAction(QStringLiteral("Dodaj zamiennik towaru..."), &TFDBCGoodsRegister::AddZamiennik);
    ActionPrzeliczniki =
        addRowAction(QStringLiteral("Przeliczniki jednostek towaru..."), &TFDBCGoodsRegister::EditPrzeliczniki);
    ActionInstancje = addRowAction(QStringLiteral("Instancje (egzemplarze) towaru..."), &TFDBCGoodsRegister::ShowInstancje);
    // Built by hand because addRowAction takes just a member function without arguments, while
    // this calls a free function with the key. The test for a current row is therefore repeated in
    // the handler.
    ActionOferty = new QAction(QStringLiteral("Oferty cenowe towaru..."), this);
    connect(ActionOferty, &QAction::triggered, this, [this] {
        if (!CurrentKey().isEmpty())
            ShowOfertyDlg(CurrentKey(), QString());
    });
    for (QMenu *menu : {MenuDane, PopupMenuGrid, FGL->PopupMenuGrid})
        menu->addAction(ActionOferty);
    ActionUwagiTerminala = new QAction(QStringLiteral("Uwagi do instancji z terminala..."), this);
    connect(ActionUwagiTerminala, &QAction::triggered, this,
            [] { ShowInstancjeAlertMsg(TEInstancjeAlertMsg::KindTerminal, QString(), true); });
    for (QMenu *menu : {MenuDane, PopupMenuGrid, FGL->PopupMenuGrid})
        menu->addAction(ActionUwagiTerminala);
    ActionKlonuj = new QAction(QStringLiteral("Klonuj kartę towaru"), this);
    connect(ActionKlonuj, &QAction::triggered, this, [this] { Clone(1); });
    ActionKlonujWiele = new QAction(QStringLiteral("Klonuj kartę towaru wielokrotnie..."), this);
    connect(ActionKlonujWiele, &QAction::triggered, this, [this] {
        // The dialog edits this variable in place, so 2 is the number offered at first. A
        // cancelled dialog makes no copy.
        int copies = 2;
        if (Screen().ValueDialogs().ExecuteEditInteger(copies, QStringLiteral("Liczba kopii karty"),
                                                       QStringLiteral("Ile kopii karty towaru utworzyć?")))
            Clone(copies);
    });
    for (QMenu *menu : {MenuDane, PopupMenuGrid, FGL->PopupMenuGrid}) {
        menu->addAction(ActionKlonuj);
        menu->addAction(ActionKlonujWiele);
    }
    ActionKalkulacja =
        addRowAction(QStringLiteral("Kalkulacja karty na serwerze (cena minimalna)"), &TFDBCGoodsRegister::RunKalkulacja);
    ActionObroty = new QAction(QStringLiteral("Pokaż obroty towaru..."), this);
    connect(ActionObroty, &QAction::triggered, this, [this] {
        if (TDTowary *module = DTowary(); module && !CurrentKey().isEmpty())
            module->ShowObrotyTowaru(CurrentKey(), 0);
    });
    ActionZysk = new QAction(QStringLiteral("Pokaż zysk na towarze..."), this);
    connect(ActionZysk, &QAction::triggered, this, [this] {
        if (TDTowary *module = DTowary(); module && !CurrentKey().isEmpty())
            module->ShowZyskTowaru(CurrentKey());
    });
    for (QMenu *menu : {MenuDane, PopupMenuGrid, FGL->PopupMenuGrid}) {
        menu->addAction(ActionObroty);
        menu->addAction(ActionZysk);
    }
    ActionEksportSilosy = new QAction(QStringLiteral("Eksport pozycji zamówień do systemu magazynowego..."), this);
    connect(ActionEksportSilosy, &QAction::triggered, this, [] {
        // The module is looked up at each click and not kept from the construction, so the command
        // does nothing while there is no goods module. The import below follows the same rule.
        if (TDTowary *module = DTowary())
            module->ExportToSilos();
    });
    ActionImportSilosy = new QAction(QStringLiteral("Import danych z systemu magazynowego..."), this);
    connect(ActionImportSilosy, &QAction::triggered, this, [] {
        if (TDTowary *module = DTowary())
            module->ImportFromSilos();
    });
    ActionStanWszystkich = addRowAction(QStringLiteral("Stan wszystkich towarów z obrotów..."),
                                        &TFDBCGoodsRegister::ShowStanWszystkich, false);
    ActionStanyMagazynow = addRowAction(QStringLiteral("Stany towarów w wybranych magazynach..."),
                                        &TFDBCGoodsRegister::ShowStanyMagazynow, false);
    ActionStanyUjemne =
        addRowAction(QStringLiteral("Stany ujemne towarów na dzień..."), &TFDBCGoodsRegister::ShowStanyUjemne, false);
    ActionAktualnyStan = addRowAction(QStringLiteral("Zestawienie aktualnego stanu magazynów"),
                                      &TFDBCGoodsRegister::ShowAktualnyStan, false);
    ActionAktualnyStanWgDrzewa = addRowAction(QStringLiteral("Aktualny stan wybranych mag. wg drzewa"),
                                              &TFDBCGoodsRegister::ShowAktualnyStanWgDrzewa, false);
    ActionZestawienieCennikow =
        addRowAction(QStringLiteral("Cennik"), &TFDBCGoodsRegister::ShowZestawienieCennikow, false);
    MenuDane->addAction(ActionEksportSilosy);
    MenuDane->addAction(ActionImportSilosy);

    // The register proper: the bin of deleted goods, the edit commands
    // through the place, the view list and the row colours.
    DeletedBinEnabled = true;
    ActionStanyMin = addRowAction(QStringLiteral("Edycja stanów minimalnych"), &TFDBCGoodsRegister::editStanyMin);
    ActionStanyMin->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    ActionZdjecie = addRowAction(QStringLiteral("Pokaż zdjęcie ..."), &TFDBCGoodsRegister::showZdjecie);
    ActionKlonujIOtworz = addRowAction(QStringLiteral("Klonuj towar i go otwórz"), &TFDBCGoodsRegister::CloneAndOpen);
    ActionKlonujIOtworz->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F8));
    ActionKlonuj->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F8));
    // The number bound here is the case that chooseAndAssign runs, so the numbers given below and
    // its switch must be changed together. For example 4 leads to the category columns and 5 to
    // the minimum stock.
    const auto mass = [this](const QString &text, int kind) {
        auto *a = new QAction(text, this);
        for (QMenu *menu : {MenuDane, PopupMenuGrid, FGL->PopupMenuGrid})
            menu->addAction(a);
        connect(a, &QAction::triggered, this, [this, kind] { chooseAndAssign(kind); });
        return a;
    };
    ActionPrzypiszKlase = mass(QStringLiteral("Przypisz klasę rabatową w widoku"), 0);
    ActionPrzypiszKlasyfikacje = mass(QStringLiteral("Przypisz klasyfikację towaru w widoku"), 1);
    ActionPrzypiszDostawce = mass(QStringLiteral("Przypisz dostawcę w widoku"), 2);
    ActionPrzypiszStatus = mass(QStringLiteral("Przypisz status w widoku"), 3);
    ActionPrzypiszKatcol = mass(QStringLiteral("Przypisz katcol w widoku"), 4);
    ActionUstawStanMin = mass(QStringLiteral("Ustaw stan min. dla towarów w widoku"), 5);
    // These keys work while the focus is within the widgets the actions belong to. That is
    // narrower than the window-wide context that buildPanels gives to its own shortcuts.
    for (QAction *a : {ActionStanyMin, ActionKlonujIOtworz, ActionKlonuj})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    ComboWidok = new QComboBox(this);
    ComboWidok->setObjectName(QStringLiteral("ComboWidok"));
    ComboWidok->setToolTip(QStringLiteral("Widok towarów"));
    ComboWidok->setMinimumWidth(230);
    // The combo starts at the mode the module already has, so opening the window does not change
    // the view. Each item carries its mode number as item data.
    if (TDTowary *module = DTowary())
        TShellTowary::FillViewModeCombo(ComboWidok, module->ShellTowary->GetViewMode());
    // The activated signal comes from a choice by the user and not from setCurrentIndex.
    // LoadSettings can therefore move the combo without running this handler.
    connect(ComboWidok, &QComboBox::activated, this, [this](int index) {
        if (TDTowary *module = DTowary()) {
            // The mode is read from the item's data, because the position in the combo need not
            // equal the mode number.
            module->SetViewMode(ComboWidok->itemData(index).toInt());
            // Gives the keyboard back to the grid, so that the arrow keys move through goods again
            // instead of changing the view once more.
            GL->setFocus();
        }
    });
    ToolBarMain->addWidget(ComboWidok);
    ActionWstrzymajStany =
        new QAction(style()->standardIcon(QStyle::SP_MediaPause), QStringLiteral("Wstrzymaj odświeżanie stanów"), this);
    ActionWstrzymajStany->setObjectName(QStringLiteral("ActionWstrzymajStany"));
    ActionWstrzymajStany->setCheckable(true);
    ActionWstrzymajStany->setToolTip(QStringLiteral("Wstrzymaj lub wznów odświeżanie stanów towaru w dolnym panelu"));
    connect(ActionWstrzymajStany, &QAction::toggled, this, [this](bool paused) {
        if (paused)
            return;
        // Resumed: the dock reads the goods the user stands on now.
        m_detailKey.clear();
        // RefreshDetails skips a key equal to the remembered one. With the remembered key emptied,
        // a card that was already shown before the pause is read again too.
        RefreshDetails();
    });
    ToolBarMain->addAction(ActionWstrzymajStany);
    SetStoreKey(SettingsKey);

    // Created without a parent; buildPanels hands it to the slides of the left panel together with
    // the other pages.
    PageDrzewo = new QWidget;
    PageDrzewo->setWindowTitle(QStringLiteral("Filtry wewnętrzne"));
    auto *treeColumn = new QVBoxLayout(PageDrzewo);
    treeColumn->setContentsMargins(0, 0, 0, 0);
    TreeKlasyfikacji = new TDictTreeView(PageDrzewo);
    TreeKlasyfikacji->setObjectName(QStringLiteral("TreeKlasyfikacji"));
    TreeKlasyfikacji->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *refreshTree = new QAction(QStringLiteral("Odśwież drzewo klasyfikacji"), TreeKlasyfikacji);
    connect(refreshTree, &QAction::triggered, this, [this] { LoadTree(); });
    TreeKlasyfikacji->addAction(refreshTree);
    treeColumn->addWidget(TreeKlasyfikacji);
    connect(TreeKlasyfikacji, &TDictTreeView::PathSelected, this, [](const QString &path) {
        TDTowary *module = DTowary();
        if (!module)
            return;
        // The tree shows paths under an added root, while the module's filter holds them without
        // it: "root|A|B" gives "A|B". The root itself has no separator after it, so it fails the
        // test and gives an empty filter, which stands for no chosen node. LoadTree does the
        // reverse when it selects a node.
        const QString prefix = TreeRoot + u'|';
        module->SetTreeNodeFilter(path.startsWith(prefix) ? path.mid(prefix.size()) : QString());
    });
    LoadTree();
    // Has to stay behind the creation of the actions and of PageDrzewo, since it uses their
    // pointers at once.
    buildPanels();

    // Rows in their status's colour (stored red-green-blue) and style.
    GL->OnGetCellTextColor = [](TGridList *grid, TField *, QColor &text) {
        TDataSet *ds = grid->DataSet();
        // A view without this column gives null here, and a value that makes no valid colour is
        // passed over; in both cases the text colour the grid came with stays.
        if (const TField *kolor = ds ? ds->FindField(QStringLiteral("kolor")) : nullptr)
            if (const QColor c = TowarRowColor(kolor->AsInteger()); c.isValid())
                text = c;
    };
    GL->OnGetCellParams = [](TGridList *grid, TField *, QColor &, QFont &font) {
        TDataSet *ds = grid->DataSet();
        // As with the colour, a view without the style column leaves the font alone.
        if (const TField *styl = ds ? ds->FindField(QStringLiteral("styl")) : nullptr)
            ApplyTowarRowStyle(styl->AsInteger(), font);
    };
}

// Collects the paths in a temporary data set in memory and loads the tree from it. The root is
// added before the query, so the tree has a node to stand on even without a connection or with an
// empty dictionary. Also called from the tree's refresh command, so it must work on a tree that is
// already filled.
void TFDBCGoodsRegister::LoadTree()
{
    TClientDataSet paths;
    paths.FieldDefs().Add(QStringLiteral("Symbol"), ftString, 200);
    paths.CreateDataSet();
    paths.AppendRecord({TreeRoot});
    if (IConnectSupport *work = ConnectSupport()) {
        std::unique_ptr<TSQLResult> r;
        work->ExecuteWithParams(QStringLiteral("SELECT Symbol FROM TreeDict WHERE Id = 300 ORDER BY Symbol"), nullptr, &r);
        // A query that brought no result leaves r empty, and the loop then ends before its first
        // step.
        for (int i = 0; r && i < r->RowCount(); ++i) {
            QString path = VarToStr(r->Value(i, 0));
            // The dictionary's own root ("*") is the tree's "Wszystkie".
            if (path == u"*")
                continue;
            // Swaps the dictionary's root for the one shown in the tree: "*|A|B" becomes "A|B"
            // here and "root|A|B" in the data set. A path without the prefix is hung under the
            // root as it is.
            if (path.startsWith(QStringLiteral("*|")))
                path = path.mid(2);
            // A bare "*|" is empty after the cut; adding it would make a node without a name under
            // the root.
            if (!path.isEmpty())
                paths.AppendRecord({TreeRoot + u'|' + path});
        }
    }
    // Selects the node the module is filtering by, so that reloading the tree does not let the
    // marked node and the filter drift apart. An empty filter selects the root.
    const QString node = DTowary() ? DTowary()->TreeNodeFilter() : QString();
    TreeKlasyfikacji->Load(&paths, QStringLiteral("Symbol"), node.isEmpty() ? TreeRoot : TreeRoot + u'|' + node);
}

void TFDBCGoodsRegister::editStanyMin() { EditMinimumStock(CurrentKey()); }

void TFDBCGoodsRegister::showZdjecie() { ShowTowrNgPhoto(CurrentKey()); }

// Answers the keys of the checked cards or, with none checked, the key of the current one; an
// inactive or empty list gives no keys. Checked cards are read by visiting each bookmark, so the
// data set moves during the call and is put back at the end.
QStringList TFDBCGoodsRegister::KeysToDelete() const
{
    QStringList keys;
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return keys;
    const QList<TBookmark> checked = CheckedBookmarks();
    if (checked.isEmpty())
        return {CurrentKey()};
    const TBookmark current = ds->GetBookmark();
    // While the controls are disabled, the grid and the dock's data source do not follow the walk
    // over the bookmarks.
    ds->DisableControls();
    for (const TBookmark &mark : checked) {
        ds->GotoBookmark(mark);
        keys << ds->FieldByName(QStringLiteral("GUID"))->AsString();
    }
    // The old position comes back before the controls are enabled, so what they show next is the
    // row the user stood on.
    ds->GotoBookmark(current);
    ds->EnableControls();
    return keys;
}

// The checks run from the cheapest to the dearest: the right (administrator or level 5 and up),
// then the list of keys, then the stock question. Nothing is deleted until each of them has
// passed.
void TFDBCGoodsRegister::ExecuteDelete()
{
    const IUser *user = CurrentUser();
    const QString right = QStringLiteral("towrng|poziom");
    if (!user || !(user->IsAdministrator() || user->GetLevel(right) >= 5)) {
        ScreenError(QStringLiteral("Brak uprawnienia do usuwania dokumentu (\"%1\").").arg(right), QString());
        return;
    }
    const QStringList keys = KeysToDelete();
    if (keys.isEmpty())
        return;
    // The question covers the whole list, so a positive answer refuses the whole deletion and not
    // just the card concerned.
    if (TowaryInStock(keys)) {
        ScreenError(TowarInStockMessage);
        return;
    }
    // The follow-up action of the shell runs just when the deletion reports success.
    if (DeleteSelected() && Shell())
        Shell()->DoAfterRecordAction();
}

// Makes one copy, moves the list to it and opens it in the editor. The editor opens only when the
// list really stands on the copy, so the card being edited is also the card shown.
void TFDBCGoodsRegister::CloneAndOpen()
{
    TDTowary *module = DTowary();
    if (!module || CurrentKey().isEmpty())
        return;
    const QString guid = module->CloneTowar(CurrentKey(), 1);
    // Done before the returned key is looked at, so the list is also brought up to date when no
    // key came back and the user is told to look for the copy there.
    if (Shell())
        Shell()->DoAfterRecordAction();
    if (guid.isEmpty()) {
        ScreenError(QStringLiteral("Sprawdź w kartotece, czy towar został sklonowany!"));
        return;
    }
    refreshOn(guid);
    // refreshOn does not say whether it found the card, so the position is compared instead. A
    // different key here means the copy exists but the current filter keeps it out of the list.
    if (CurrentKey() != guid) {
        ScreenError(QStringLiteral("Filtr w kartotece uniemożliwia wyświetlenie nowo powstałego towaru!"));
        return;
    }
    if (TDBPlacesSlowniki *place = GoodsRegisterPlace())
        place->GUI_Edit(Variant(guid), pemEdit, Variant(), 0);
}

// Asks for the right first and for the confirmation second, so a user without the right sees no
// question. chooseAndAssign calls it once before any value is chosen; MassAssign and MassMinStock
// do not ask again and count on their caller for it.
bool TFDBCGoodsRegister::massAllowed()
{
    if (!CanRunTowaryMassChanges()) {
        ScreenError(QStringLiteral("Brak uprawnienia dostępu\n%1").arg(TowaryMassRight));
        return false;
    }
    return ScreenQuestion(QStringLiteral("Czy jesteś pewien, że chcesz wprowadzić zmiany dla towarów z widoku?"),
                          false);
}

// The common frame of the mass changes: asks for the scope, runs the change, refreshes the list
// and reports the count. The result is the number of changed goods, or -1 when the change raised
// an exception. Zero is a success with nothing to change, so callers must test for a negative
// number.
int TFDBCGoodsRegister::massRun(const std::function<int(bool checkedOnly)> &run)
{
    const bool checkedOnly =
        ScreenQuestion(QStringLiteral("Czy wprowadzić zmiany tylko dla zaznaczonych towarów?"), true);
    int changed = 0;
    try {
        changed = run(checkedOnly);
    } catch (const Exception &e) {
        // A failure leaves before the refresh and the closing message, so the list stays as it
        // was.
        ScreenError(e.Message());
        return -1;
    }
    if (Shell()) {
        // The key is taken before the reopening, after which the list may stand elsewhere; with an
        // empty list there is nothing to go back to.
        const QString key = CurrentKey();
        Shell()->ReopenAndRelocate();
        if (!key.isEmpty())
            Shell()->LocateKeyValue(key);
    }
    ScreenMessage(QStringLiteral("Pomyślnie ustawiono wartość dla %1 towarów").arg(changed));
    return changed;
}

// The value travels as text whatever the column holds, so numeric keys are turned into text by the
// caller. The shell is looked up when the change runs, after the question about the scope.
int TFDBCGoodsRegister::MassAssign(const QString &column, const QString &value)
{
    return massRun([this, column, value](bool checkedOnly) { return TowaryMassAssign(Shell(), column, value, checkedOnly); });
}

int TFDBCGoodsRegister::MassMinStock(int magazyn, double value)
{
    return massRun([this, magazyn, value](bool checkedOnly) { return TowaryMassMinStock(Shell(), magazyn, value, checkedOnly); });
}

// Each case gets a value through its own dialog and hands it to MassAssign or MassMinStock. A
// cancelled dialog or an empty choice ends the case without a change. The numbers are those bound
// to the actions in the constructor.
void TFDBCGoodsRegister::chooseAndAssign(int kind)
{
    if (!massAllowed())
        return;
    switch (kind) {
    case 0: {
        int idn = 0;
        if (ChooseGoodsDiscountClass(idn))
            MassAssign(QStringLiteral("klasarabatowa"), QString::number(idn));
        return;
    }
    case 1: {
        QString path;
        if (ChooseClassificationNode(tdGoods, path))
            MassAssign(QStringLiteral("treenode"), path);
        return;
    }
    case 2: {
        Variant key;
        if (TDBPlacesKontrahent *place = PlaceKontrahent();
            place && place->GUI_Choice(key, QStringLiteral("Wybierz dostawcę, którego chcesz przypisać")) &&
            !VarToStr(key).isEmpty())
            MassAssign(QStringLiteral("dostawcaGUID"), VarToStr(key));
        return;
    }
    case 3: {
        // The two lists are filled side by side, so the same position in both means the same
        // status. The dialog shows the names, and the position it leaves in index picks the key to
        // store.
        QStringList names, keys;
        if (IConnectSupport *work = ConnectSupport()) {
            std::unique_ptr<TSQLResult> r;
            work->ExecuteWithParams(QStringLiteral("SELECT idn, nazwa FROM status_zapisu WHERE rodzaj = 0 ORDER BY idn"),
                                    nullptr, &r);
            for (int i = 0; r && i < r->RowCount(); ++i) {
                keys << VarToStr(r->Value(i, 0));
                names << VarToStr(r->Value(i, 1));
            }
        }
        int index = 0;
        // Without a connection or without statuses the list is empty, and the dialog is not opened
        // at all.
        if (!names.isEmpty() &&
            Screen().ValueDialogs().ExecuteRadioChoiceList(QStringLiteral("Wybierz status, którą chcesz przypisać"),
                                                           names, index) >= 0)
            MassAssign(QStringLiteral("promocja_status"), keys.value(index));
        return;
    }
    case 4: {
        // The category-value dialog of the goods kind answers "n=value"
        // lines; each column with a value is one pass.
        QString result;
        TDBPlacesKatColsName *place = PlaceKatColsName();
        if (!place) {
            notYet(QStringLiteral("Słownik kategorii kolumnowych"));
            return;
        }
        if (!place->EditCatColsFree(1, result))
            return;
        for (const QString &line : result.split(u'\n', Qt::SkipEmptyParts)) {
            // Splits at the first "=", so a value may contain further ones. "3=AB" gives column 3
            // and value "AB", and "3=A=B" gives "A=B". A line without "=" or starting with it
            // gives -1 and is dropped below.
            const int at = line.indexOf(u'=');
            bool ok = false;
            const int n = at > 0 ? line.left(at).trimmed().toInt(&ok) : -1;
            const QString value = at > 0 ? line.mid(at + 1).trimmed() : QString();
            // The number becomes part of a column name, so it must lie from 0 to CatColCount - 1.
            // An empty value is skipped, which leaves that column as it is instead of clearing it.
            // A negative result stops the remaining columns; those set before it stay set.
            if (ok && n >= 0 && n < TShellTowary::CatColCount && !value.isEmpty())
                if (MassAssign(QStringLiteral("katcol%1").arg(n), value) < 0)
                    return;
        }
        return;
    }
    case 5: {
        Variant key;
        // The choice needs the persistent place type; when the cast gives null, the condition
        // below treats it like a cancelled choice.
        auto *place = dynamic_cast<TDBPlacesPersistant *>(PlaceMagazyny());
        double value = 0;
        bool ok = false;
        // ok turns true just when a warehouse was chosen and its key reads as a whole number. A
        // cancelled choice never reaches toInt, so ok keeps its false and the value dialog is not
        // opened.
        const int magazyn = place && place->GUI_Choice(key, QStringLiteral("Wybór magazynu")) ? VarToStr(key).toInt(&ok) : 0;
        if (ok &&
            Screen().ValueDialogs().ExecuteEditFloat(value, QStringLiteral("Wprowadź wartość satnu minimalnego:")))
            MassMinStock(magazyn, value);
        return;
    }
    default:
        return;
    }
}

// Makes an action, puts it in the three menus and guards the call. The guard is a contract:
// members run from here use DTowary() without a test of their own, and those added with needsRow
// can count on a key that is not empty. Calling such a member from elsewhere means checking both
// first.
QAction *TFDBCGoodsRegister::addRowAction(const QString &text, void (TFDBCGoodsRegister::*run)(), bool needsRow)
{
    auto *a = new QAction(text, this);
    for (QMenu *menu : {MenuDane, PopupMenuGrid, FGL->PopupMenuGrid})
        menu->addAction(a);
    connect(a, &QAction::triggered, this, [this, run, needsRow] {
        if (!DTowary() || (needsRow && CurrentKey().isEmpty()))
            return;
        (this->*run)();
    });
    return a;
}

// An empty result means there is no current goods: no data set, a closed or empty one, or a view
// without the GUID column. The commands of this window use it as their test for a row.
QString TFDBCGoodsRegister::CurrentKey() const
{
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    const TField *key = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(QStringLiteral("GUID")) : nullptr;
    return key ? key->AsString() : QString();
}

QString TFDBCGoodsRegister::CurrentSymbol() const
{
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    const TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(QStringLiteral("symbol")) : nullptr;
    return f ? f->AsString() : QString();
}

QString TFDBCGoodsRegister::caption(const QString &what) const
{
    const QString symbol = CurrentSymbol();
    // Both values go in with one arg call, so a "%1" inside a symbol is not taken for a place to
    // fill. "Ceny towaru" with the symbol AB1 gives "Ceny towaru: AB1"; without a symbol the bare
    // text is used.
    return symbol.isEmpty() ? what : QStringLiteral("%1: %2").arg(what, symbol);
}

// Reopens the list so that changed data are read, then goes to the given card. An empty key leaves
// the position where the reopening put it. A card that is not found is not reported, so a caller
// that needs to know has to compare CurrentKey afterwards.
void TFDBCGoodsRegister::refreshOn(const QString &key)
{
    if (Shell()) {
        Shell()->ReopenAndRelocate();
        if (!key.isEmpty())
            Shell()->LocateKeyValue(key);
    }
}

void TFDBCGoodsRegister::ShowCennik()
{
    TDTowary *module = DTowary();
    // Opens the same price data set that the dock's price list shows, so the dialog and the dock
    // share one set of rows.
    module->OpenCennik(CurrentKey());
    ExecuteDBChoice(caption(QStringLiteral("Ceny towaru")), module->qrCennik, 760, 360);
}

void TFDBCGoodsRegister::EditCennik() { ShowMultiCeny(CurrentKey()); }

void TFDBCGoodsRegister::ShowCenyWidoku()
{
    // The goods of the view: those under the register's classification node.
    ShowMultiCeny(QString(), DTowary()->TreeNodeFilter());
}

void TFDBCGoodsRegister::ShowRabaty() { ShowGoodsDiscounts(CurrentKey()); }

void TFDBCGoodsRegister::ShowSkladoweCen()
{
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    // The node is extra information: a view without that column sends an empty one and the
    // components open all the same.
    const TField *node = ds ? ds->FindField(QStringLiteral("treenode")) : nullptr;
    ShowPriceComponents(CurrentKey(), node ? node->AsString() : QString());
}

void TFDBCGoodsRegister::ShowStany()
{
    TDTowary *module = DTowary();
    // The stock shell is also the source of the dock's stock list, so it is set to the current
    // card before the dialog shows it.
    module->OpenStockPanel(CurrentKey());
    ExecuteDBChoiceShell(caption(QStringLiteral("Stany towaru w magazynach")), module->TowaryPoBrowse, 820, 320);
}

void TFDBCGoodsRegister::ShowBraki()
{
    TDTowary *module = DTowary();
    // Warehouse 1 is the number offered first; the list is read after the dialog is accepted, for
    // the number left there.
    int magazyn = 1;
    if (!Screen().ValueDialogs().ExecuteEditInteger(magazyn, QStringLiteral("Braki magazynowe"),
                                                    QStringLiteral("Numer magazynu")))
        return;
    module->OpenBraki(magazyn);
    ExecuteDBChoice(QStringLiteral("Braki magazynowe w magazynie %1").arg(magazyn), module->cdsBraki, 900, 450);
}

void TFDBCGoodsRegister::EditZamienniki()
{
    TDBPlacesZamienniki *place = PlaceZamienniki();
    if (!place) {
        ScreenMessage(TDBPlacesZamienniki::UnavailableMessage);
        return;
    }
    // The goods is given to the place beforehand, and the edit call itself gets an empty key.
    // Without this step the place would not know whose substitutes to edit.
    place->SetGoodsKey(Variant(CurrentKey()));
    place->GUI_Edit(Variant(), pemEdit, Variant(), 0);
}

// Lets the user pick another card and a description, then adds the pair through the substitutes'
// edit shell. The current key is read before the choice opens and is used from then on, so the
// substitute goes to the card the command started from, whichever row the choice ended on.
void TFDBCGoodsRegister::AddZamiennik()
{
    TDTowary *module = DTowary();
    const QString key = CurrentKey();
    TDBPlacesSlowniki *place = GoodsRegisterPlace();
    if (!place)
        return;
    Variant other;
    if (!place->GUI_Choice(other, QStringLiteral("Wybierz zamiennik towaru")) || VarToStr(other).isEmpty())
        return;
    // Puts the list back on the starting card; it runs before the check below, so a refused choice
    // also leaves the list where it was.
    Shell()->LocateKeyValue(key);
    if (VarToStr(other) == key) {
        ScreenMessage(QStringLiteral("Towar nie może być swoim zamiennikiem."));
        return;
    }
    QString opis;
    if (!Screen().ValueDialogs().ExecuteEditString(opis, QStringLiteral("Opis zamiennika"), false))
        return;
    TShlEZamienniki *shell = module->ShlEZamienniki;
    shell->SetTowarGUID(key);
    // Closing after the goods is set and then refreshing makes the shell read the rows of this
    // goods instead of keeping those of an earlier one. The new row is appended to that fresh set.
    shell->Close();
    shell->RefreshCycle(false);
    TDataSet *ds = shell->GetDataSet();
    ds->Append();
    ds->FieldByName(QStringLiteral("idntowr2"))->SetAsString(VarToStr(other));
    // The description is cut to its first 50 characters, so a text of 60 loses its last 10 without
    // a message.
    ds->FieldByName(QStringLiteral("opis"))->SetAsString(opis.left(50));
    ds->Post();
    // Post keeps the new row in the local data set; this call passes it on, and without it the row
    // would stay local.
    shell->ApplyChanges(0);
}

void TFDBCGoodsRegister::EditPrzeliczniki()
{
    TDBPlacesPrzeliczniki *place = PlacePrzeliczniki();
    if (!place) {
        ScreenMessage(TDBPlacesPrzeliczniki::UnavailableMessage);
        return;
    }
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    const TField *unit = ds ? ds->FindField(QStringLiteral("jednostka")) : nullptr;
    place->SetGoodsKey(CurrentKey());
    // A view without the unit column sends 0 as the output unit.
    place->SetOutputUnit(unit ? unit->AsInteger() : 0);
    place->GUI_Edit(Variant(), pemEdit, Variant(), 0);
}

void TFDBCGoodsRegister::ShowInstancje()
{
    TDTowary *module = DTowary();
    TShellTowrInstancje *shell = module->ShellTowrInstancje;
    // The key has to be in place before the shell is closed and refreshed, since the refresh reads
    // the instances for the goods set here.
    shell->TowarGUID = CurrentKey();
    shell->Close();
    shell->RefreshCycle(false);
    // Leaving the list without a choice ends here, so the notes appear just after an accepted one.
    if (!ExecuteDBChoiceShell(caption(QStringLiteral("Instancje towaru")), shell, 900, 400))
        return;
    // The chosen instance's notes, as a document position shows them.
    if (TDataSet *ds = shell->GetDataSet(); ds && ds->Active() && !ds->IsEmpty())
        ShowInstancjeAlertMsg(TEInstancjeAlertMsg::KindInstancja, ds->FieldByName(QStringLiteral("guid"))->AsString(),
                              true);
}

void TFDBCGoodsRegister::ShowStanWOkresie()
{
    TDTowary *module = DTowary();
    // DateOf cuts off the time, so both ends fall on midnight and taking 31 away moves back whole
    // days. On the 31st of a month the start offered is the last day of the month before.
    TDateTime from = DateOf(Now()) - 31, to = DateOf(Now());
    QString warehouses = QStringLiteral("1");
    // The dialogs come one after another, and the first one cancelled skips the rest and leaves
    // the filters of the module unchanged.
    if (!Screen().ValueDialogs().ExecuteEditDate(QStringLiteral("Stan od dnia"), from) ||
        !Screen().ValueDialogs().ExecuteEditDate(QStringLiteral("Stan do dnia"), to) ||
        !Screen().ValueDialogs().ExecuteEditString(
            warehouses, QStringLiteral("Numery magazynów (po przecinku, 0: wszystkie)"), false))
        return;
    QList<int> list;
    // Picks out the whole numbers and passes over whatever stands between them: "1, 4; 7" gives 1,
    // 4 and 7. A text without digits gives an empty list.
    static const QRegularExpression number(QStringLiteral("-?\\d+"));
    for (auto m = number.globalMatch(warehouses); m.hasNext();)
        list << m.next().captured().toInt();
    // The statement opened next works on these filters, so they must be set first.
    module->SetZestStanFilters(list, DateTimeToQDate(from), DateTimeToQDate(to));
    ShowDailyStockChanges(CurrentKey(), false);
}

// The list moves to the card whose key the module returns. When no key comes back, the list is
// neither reopened nor moved.
void TFDBCGoodsRegister::Clone(int copies)
{
    TDTowary *module = DTowary();
    if (!module || CurrentKey().isEmpty())
        return;
    const QString guid = module->CloneTowar(CurrentKey(), copies);
    if (!guid.isEmpty())
        refreshOn(guid);
}

void TFDBCGoodsRegister::RunKalkulacja()
{
    TDTowary *module = DTowary();
    const QString key = CurrentKey();
    // The calculation works on the record open in the edit shell, so the card has to be opened for
    // editing first; if that fails, nothing is calculated or saved.
    if (!module->ShellETowary->EditRecord(key, TPersistentDataSetBrowseShell::saEdit))
        return;
    module->RunEditCalc();
    // Zero means that no row failed to save. The list is refreshed just then, so a failed save
    // leaves it on the old values.
    if (module->ShellETowary->ApplyChanges(0) == 0)
        refreshOn(key);
}

void TFDBCGoodsRegister::ShowStanWszystkich()
{
    if (TDStan *module = DStan())
        ShowStockStatement(module->ShellAll, QStringLiteral("Stan wszystkich towarów"), false);
}

void TFDBCGoodsRegister::ShowStanyMagazynow()
{
    if (TDStan *module = DStan()) {
        // The warehouses are asked for at every opening.
        module->ShellLista->SelectedWarehouses.clear();
        ShowStockStatement(module->ShellLista, QStringLiteral("Stany towarów w magazynach"), false);
    }
}

void TFDBCGoodsRegister::ShowStanyUjemne()
{
    if (TDStan *module = DStan())
        ShowStockStatement(module->MinusyNaDzienShell, QStringLiteral("Stany ujemne towarów na dzień"), true);
}

void TFDBCGoodsRegister::ShowAktualnyStan() { ShowCurrentStock(DStan()); }

void TFDBCGoodsRegister::ShowAktualnyStanWgDrzewa() { ShowCurrentStockByBranch(DStan()); }

void TFDBCGoodsRegister::ShowZestawienieCennikow()
{
    TDStan *module = DStan();
    if (!module)
        return;
    // The name of the right is kept in a variable because the refusal shows it to the user, who
    // can then ask for it by name. A missing user is refused like one with level 0.
    const QString key = QStringLiteral("ZS_CENNIK");
    if (const IUser *user = CurrentUser(); !user || user->GetLevel(key) < 1) {
        ScreenMessage(QStringLiteral("Brak uprawnienia dostępu\n%1").arg(key));
        return;
    }
    ShowStockStatement(module->ShellZestawienieCennikow, QStringLiteral("Cennik"), false, true);
}

// ---------------------------------------------------------------- panels

QString TFDBCGoodsRegister::NotYetText(const QString &what) { return LeftPanelNotYetText(what); }

void TFDBCGoodsRegister::notYet(const QString &what) { ScreenInfo(NotYetText(what)); }

// Adds the commands with shortcuts, then builds the slides of the left panel and the dock under
// the grid. It sets up the existing ActionObroty and ActionZysk as well, so it cannot run before
// the constructor has made them.
void TFDBCGoodsRegister::buildPanels()
{
    // Unlike addRowAction, this takes a callable of its own and a shortcut, and it does not test
    // for the goods module; a callable that needs the module has to look it up and test it itself.
    // It does keep the test for a current row, unless needsRow is false.
    const auto command = [this](const QString &text, const QKeySequence &key, const std::function<void()> &run,
                                bool needsRow = true) {
        auto *a = new QAction(text, this);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            // Adding the action to the window as well as to the menus ties its shortcut to the
            // window, so that the key also works with no menu open.
            addAction(a);
        }
        for (QMenu *menu : {MenuDane, PopupMenuGrid, FGL->PopupMenuGrid})
            menu->addAction(a);
        connect(a, &QAction::triggered, this, [this, run, needsRow] {
            if (needsRow && CurrentKey().isEmpty())
                return;
            run();
        });
        return a;
    };
    const auto later = [this, command](const QString &text, const QKeySequence &key, const QString &what,
                                       bool needsRow = true) {
        return command(text, key, [this, what] { notYet(what); }, needsRow);
    };

    ActionObroty->setShortcut(QKeySequence(Qt::Key_F7));
    ActionObroty->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionObroty);
    // A disabled action ignores its shortcut too, so the denied right blocks F7 as well as the
    // menu item and the task on the left panel, which all use this same object.
    ActionObroty->setEnabled(CommandAllowedUnlessDenied(QStringLiteral("Obroty_Towaru")));
    ActionZysk->setEnabled(CommandAllowedUnlessDenied(QStringLiteral("Pole_Zysk_visible")));
    ActionZamowienia = command(QStringLiteral("Zamówienia towaru..."), QKeySequence(Qt::Key_F8), [this] {
        if (TDTowary *module = DTowary())
            module->ShowObrotyZamowien(CurrentKey());
    });
    ActionZamowienia->setEnabled(CommandAllowedUnlessDenied(QStringLiteral("Obroty_zamowien")));
    const QString periods = QStringLiteral("Obroty towaru w okresach");
    ActionTygodniowe = later(QStringLiteral("tygodniowe"), QKeySequence(Qt::CTRL | Qt::Key_1), periods);
    ActionMiesieczne = later(QStringLiteral("miesieczne"), QKeySequence(Qt::CTRL | Qt::Key_2), periods);
    ActionKwartalne = later(QStringLiteral("kwartalne"), QKeySequence(Qt::CTRL | Qt::Key_3), periods);
    ActionRoczne = later(QStringLiteral("roczne"), QKeySequence(Qt::CTRL | Qt::Key_4), periods);

    ActionDostawca = command(QStringLiteral("Przejdź do dostawcy tego asortymentu"), {}, [this] { goToSupplier(); });
    ActionTabelaRabatow = command(QStringLiteral("Pokaż tabelę rabatów"), {}, [] { OpenDiscountTable(); }, false);
    // Report 0 has no case in ExecuteReportById, so it goes to the base window. It is the entry
    // that InitChild adds first and makes the default.
    ActionRaport = command(
        QStringLiteral("Raport towarów"), {}, [this] { ExecuteReportById(0, pkPrintKind, Variant()); }, false);
    ActionZamiennik = command(QStringLiteral("Przejdź do zamiennika (wybór z listy)"),
                              QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { goToSubstitute(); });
    ActionPKWiU = command(QStringLiteral("Przypisz PKWiU zaznaczonym"), {}, [this] { AssignPKWiU(); }, false);

    const QString recipes = QStringLiteral("Receptury");
    ActionReceptury = later(QStringLiteral("Pokaż receptury z tym towarem"), QKeySequence(Qt::Key_F6), recipes);
    ActionAktualizujReceptury = later(QStringLiteral("Aktualizuj dane towaru w recepturach"), {}, recipes);
    const IUser *user = CurrentUser();
    const auto *rights = dynamic_cast<const TUprawnieniaList *>(user);
    // Needs the right to be present in the list and its level above 0. A user object of another
    // type gives a null cast and hides the command; the order of the tests also keeps GetLevel
    // from being called on a null user.
    ActionAktualizujReceptury->setVisible(rights && rights->HasKey(QStringLiteral("ZbiorczaModyfikacjaReceptur")) &&
                                          user->GetLevel(QStringLiteral("ZbiorczaModyfikacjaReceptur")) > 0);
    ActionZlecenie = later(QStringLiteral("Buduj zlecenie produkcyjne dla tego towaru"), QKeySequence(Qt::Key_F9),
                           QStringLiteral("Zlecenia produkcyjne"));
    // Ctrl+O stays the window's "Otwórz".
    ActionDokumenty = later(QStringLiteral("Dokumenty związane z kartą towarową"), {},
                            QStringLiteral("Dokumenty związane z kartami"));
    ActionSzukajWzorca = command(QStringLiteral("Szukaj wg wzorca"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                                 [this] { SearchByPattern(false); }, false);
    ActionSzukajPodobnych = command(QStringLiteral("Szukaj podobnych"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A),
                                    [this] { SearchByPattern(true); }, false);
    ActionNumerSeryjny = command(QStringLiteral("Wyszukaj po numerze seryjnym"), QKeySequence(Qt::CTRL | Qt::Key_J),
                                 [this] { SearchBySerialNumber(); }, false);
    ActionEksportCech = command(QStringLiteral("Eksportuj cechy"), {}, [this] { ExportFeatures(); }, false);
    const QString cash = QStringLiteral("Wymiana danych z kasą fiskalną");
    ActionKasa = later(QStringLiteral("Eksport towarów do kasy fiskalnej"), {}, cash, false);
    ActionKasaWybrane = later(QStringLiteral("Eksport wybranych towarów do kasy fiskalnej"), {}, cash, false);
    ActionTerminal = later(QStringLiteral("Eksport towarów do terminalu"), {},
                           QStringLiteral("Wymiana danych z terminalem"), false);

    // The left panel: a slide per page, the tasks first.
    auto *slidePanel = new QWidget;
    slidePanel->setObjectName(QStringLiteral("PanelSlides"));
    // Takes the shell known at this moment; ShellChanged passes on a later one.
    PageWidoki = CreateLPFiltersPage(this, slidePanel, Shell());
    PageZestawienia = CreateLPStatementsPage(this, slidePanel, nullptr);
    PageZestawienia->SetCaption(QStringLiteral("Zestawienia dla towarów..."));
    // The panel gets the same action objects as the menus, so one that is disabled by a right is
    // disabled here too.
    PageZestawienia->AddStatementActions({ActionObroty, ActionZamowienia, ActionZysk, ActionTygodniowe,
                                          ActionMiesieczne, ActionKwartalne, ActionRoczne});
    PageZestawienia->FRZestawyOLAP->SetNote(NotYetText(QStringLiteral("Zestawienia OLAP-owe towarów")));
    PageZadania = CreateLPDefaultPage(this, slidePanel);
    PageZadania->SetCaption(QStringLiteral("Zadania i szczegóły"));
    PageZadania->AddTaskActions({ActionEditorProperties, ActionvprNew, ActionvptEdit, ActionvptDelete, ActionPaPrint,
                                 ActionEECeny, ActionCenyWidoku, ActionReceptury, ActionDokumenty, ActionSzukajWzorca},
                                {29});
    PageZadania->AddExtraActions({ActionDostawca, ActionBraki, ActionRabaty, ActionTabelaRabatow, ActionPrzypiszKlase,
                                  ActionPrzypiszKlasyfikacje, ActionPrzypiszDostawce, ActionPrzypiszStatus,
                                  ActionPrzypiszKatcol, ActionRaport, ActionSkladoweCen, ActionUstawStanMin});
    PageZadania->LHPAdd->SetCaption(QStringLiteral("Dodatkowe"));
    PageZadania->LHPAdd->setMinimumHeight(198);
    PageZadania->LHPSzczegoly->hide();
    PageZadania->SetIconAndTitle(GetLargeIcon(), QStringLiteral("Kartoteka towarów i usług\nZadania i szczegóły..."));
    Slides = BuildLeftPanelSlides(this, slidePanel, {PageDrzewo, PageWidoki, PageZestawienia, PageZadania}, PageZadania);
    PlaceLeftPanelSlides(LMP, slidePanel, QStringLiteral("Towary"));

    // The bottom dock under the grid.
    FRDP1 = CreateFRDP(PanelTop, alBottom);
    FRDP1->setObjectName(QStringLiteral("FRDP1"));
    FGLTowrPo = new TFGLTowrPo(FRDP1);
    FRDP1->AddGridList(FGLTowrPo, QStringLiteral("Stan w magazynach"));
    FGLTowrCennik = new TFGLTowrCennik(FRDP1);
    FRDP1->AddGridList(FGLTowrCennik, QStringLiteral("Ceny towaru/usługi"));
    FRDP1->SetPresentMode(TFRDP::pmSideBySide);
    FRDP1->resize(FRDP1->width(), 180);
    FGLTowrPo->SetStoreKey(QStringLiteral("GLTowrPo"), 0, false);
    FGLTowrCennik->SetStoreKey(QStringLiteral("GLTowrCennik"), 0, false);
    // The dock does not own its data: both lists show data sets of the goods module, which
    // RefreshDetails opens and closes and which ShowStany and ShowCennik open as well. Without the
    // module the lists stay unbound.
    if (TDTowary *module = DTowary()) {
        FGLTowrPo->SetShell(module->TowaryPoBrowse);
        FGLTowrPo->DS->SetDataSet(module->TowaryPoBrowse->GetDataSet());
        FGLTowrCennik->DS->SetDataSet(module->qrCennik);
    }
}

void TFDBCGoodsRegister::ShellChanged()
{
    TFDBCRegister::ShellChanged();
    // Follows the register to its new data set, so that record moves keep restarting the dock's
    // timer. Without a shell the source is detached. The null tests here and below let this method
    // run before the source and the page exist.
    if (m_detailSource)
        m_detailSource->SetDataSet(Shell() ? Shell()->GetDataSet() : nullptr);
    if (PageWidoki)
        PageWidoki->SetShell(Shell());
}

void TFDBCGoodsRegister::Activated()
{
    TFDBCRegister::Activated();
    // The module is prepared before the shell is opened just below, so the list is first read with
    // the module ready.
    if (TDTowary *module = DTowary())
        module->Prepare();
    if (TPersistentDataSetBrowseShell *shell = Shell())
        shell->OpenIfClosed(false);
    // Forgetting the key forces the dock to be read again even on the same card, since stock and
    // prices may have changed while the window was inactive. The read goes through the timer and
    // so joins with moves caused by the opening.
    m_detailKey.clear();
    m_detailTimer->start();
}

bool TFDBCGoodsRegister::DetailsPaused() const { return ActionWstrzymajStany && ActionWstrzymajStany->isChecked(); }

// Reads stock and prices for the current card into the dock. It leaves early when the dock or the
// window is hidden or the refreshing is paused. Those exits do not touch m_detailKey, so the card
// passed over still counts as unread and a later call will read it.
void TFDBCGoodsRegister::RefreshDetails()
{
    TDTowary *module = DTowary();
    if (!module || !FRDP1 || !FRDP1->isVisible() || !isVisible() || DetailsPaused())
        return;
    const QString key = CurrentKey();
    // The data source also reports changes that are not moves to another card; with the same key
    // there is nothing new to read.
    if (key == m_detailKey)
        return;
    m_detailKey = key;
    // With no current card both lists are closed, so the rows of the last goods do not stay on the
    // screen.
    if (key.isEmpty()) {
        module->TowaryPoBrowse->Close();
        module->qrCennik->Close();
        return;
    }
    module->OpenStockPanel(key);
    module->OpenCennik(key);
    // The keys of the stock and price rows are the program's own.
    for (const char *name : {"idn", "IdnTowr"})
        if (TField *f = module->TowaryPoBrowse->GetDataSet()->FindField(QString::fromLatin1(name)))
            f->SetVisible(false);
    // Runs after each opening, because the fields are looked up in the data set as just opened. A
    // column that is missing is skipped.
    for (const char *name : {"idn", "idnTowr", "klasa"})
        if (TField *f = module->qrCennik->FindField(QString::fromLatin1(name)))
            f->SetVisible(false);
}

void TFDBCGoodsRegister::goToSupplier()
{
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    const TField *supplier = ds ? ds->FindField(QStringLiteral("dostawcaGUID")) : nullptr;
    // A view without the supplier column and a card without a supplier end in the same message.
    if (!supplier || supplier->AsString().isEmpty()) {
        ScreenMessage(QStringLiteral("Towar nie ma przypisanego dostawcy."));
        return;
    }
    if (TDBPlacesKontrahent *place = PlaceKontrahent())
        place->GUI_ShowPosition(Variant(supplier->AsString()));
}

void TFDBCGoodsRegister::goToSubstitute()
{
    TDBPlacesZamienniki *place = PlaceZamienniki();
    if (!place) {
        ScreenMessage(TDBPlacesZamienniki::UnavailableMessage);
        return;
    }
    // Loads the substitutes first, to find out whether there are any, so that an empty choice list
    // is never opened. The choice below uses the same goods and the same warehouse constant, so
    // both look at the same set.
    place->PrepareFor(Variant(CurrentKey()), TDBPlacesZamienniki::ChoiceWarehouse);
    TPersistentDataSetShell *substitutes = place->GetShell();
    TDataSet *ds = substitutes ? substitutes->GetDataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty()) {
        ScreenMessage(QStringLiteral("Towar nie ma zamienników."));
        return;
    }
    Variant other;
    if (!place->GUI_ChooseSubstitute(Variant(CurrentKey()), other, caption(QStringLiteral("Zamienniki towaru")),
                                     TDBPlacesZamienniki::ChoiceWarehouse))
        return;
    // The substitute may exist and still be outside the current filter; the list then stays where
    // it is and the user is told.
    if (!Shell() || !Shell()->LocateKeyValue(other))
        ScreenMessage(QStringLiteral("Nie ma tej pozycji w aktualnym widoku"));
}

// Gives one number to the checked goods and returns how many the server reports as changed. The
// result is -1 when there is no connection or shell, nothing is checked, a dialog is refused or
// the server call fails.
int TFDBCGoodsRegister::AssignPKWiU()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !Shell())
        return -1;
    // Here the checked rows are required: unlike the deletion, the command does not fall back to
    // the current card.
    if (CheckedBookmarks().isEmpty()) {
        ScreenMessage(QStringLiteral("Zaznacz towary, którym ma być nadany numer PKWiU."));
        return -1;
    }
    QString number;
    if (!Screen().ValueDialogs().InputQuery(QStringLiteral("Nadanie numeru zaznaoczym pozycjom"),
                                            QStringLiteral("Numer PKWiU:"), number) ||
        !ScreenQuestion(QStringLiteral("Czy na pewno nadać PKWiU zaznaczonym pozycjom?"), true))
        return -1;
    int changed = 0;
    try {
        // Set before the table is created, so the table is dropped on each way out of the block:
        // the early return, an exception and the normal end. Since the guard lives inside the try
        // block, this happens before the error is shown and before the list is refreshed.
        const auto drop = qScopeGuard([this] { DropCheckedTempTable(Shell(), TowaryMassTable); });
        if (!CreateCheckedTempTable(Shell(), TowaryMassTable, false, false))
            return -1;
        TParams params;
        // The value fills the "?" of the call by position and is not pasted into the SQL text, so
        // a quote in it cannot break the statement. Spaces around the number are cut off.
        params.CreateParam(ftString, QStringLiteral("n")).SetValue(number.trimmed());
        std::unique_ptr<TSQLResult> r;
        work->ExecuteWithParams(QStringLiteral("CALL zelto_towr_tool('PKWIU_ASSIGN', ?, '', '', '', '')"), &params, &r);
        // The count is the first cell of the answer; an answer without rows counts as 0, which
        // still goes on to the refresh and the message.
        changed = r && r->RowCount() ? VarToStr(r->Value(0, 0)).toInt() : 0;
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return -1;
    }
    // The argument is worked out before the call begins, so it holds the card from before the
    // reopening.
    refreshOn(CurrentKey());
    ScreenMessage(QStringLiteral("Nadano numer ") + number.trimmed() + QStringLiteral(" zaznaczonym pozycjom"));
    return changed;
}

// Searches the goods by a pattern or, with similar set, by likeness to the current card's name.
// True means that the list now stands on the card found; a card that was found but is not in the
// view gives a message and false.
bool TFDBCGoodsRegister::SearchByPattern(bool similar)
{
    QString guid;
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    // The name is just a starting text for the similar search, so an empty list or a view without
    // this column starts it with an empty one.
    const TField *name = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(QStringLiteral("Nazwa")) : nullptr;
    const bool found = similar ? GoodsFindSimilar(guid, 0, name ? name->AsString() : QString())
                               : GoodsFindByPattern(guid, 0, true);
    if (!found)
        return false;
    if (Shell() && Shell()->LocateKeyValue(Variant(guid)))
        return true;
    ScreenMessage(QStringLiteral("Nie ma tej pozycji w aktualnym widoku"));
    return false;
}

bool TFDBCGoodsRegister::SearchBySerialNumber()
{
    QString serial;
    if (!Screen().ValueDialogs().InputQuery(QStringLiteral("Wyszukaj po numerze seryjnym"),
                                            QStringLiteral("Podaj numer seryjny: "), serial))
        return false;
    QString guid;
    // Two failures are told apart: here no goods has this serial number, while further down the
    // goods is known but the current filter hides it.
    if (!GoodsFindBySerialNumber(serial, guid)) {
        ScreenWarning(QStringLiteral("Brak towaru o numerze seryjnym <%1>").arg(serial));
        return false;
    }
    if (Shell() && Shell()->LocateKeyValue(Variant(guid)))
        return true;
    ScreenWarning(QStringLiteral("Brak towaru w filtrowanym zestawie danych "));
    return false;
}

void TFDBCGoodsRegister::ExportFeatures()
{
    if (!Shell())
        return;
    try {
        // The lines are gathered before the file name is asked for, so a user with nothing to
        // export is not asked where to save it. The try block covers both the gathering and the
        // writing.
        const QStringList lines = TowaryFeatureExportLines(Shell());
        if (lines.isEmpty()) {
            ScreenMessage(QStringLiteral("Wybrane towary nie mają przypisanych cech."));
            return;
        }
        // A copy of the default name, which the dialog may replace with the user's choice.
        QString fileName = TowaryFeaturesFileName;
        if (!Screen().FileDialogs().SaveFileDialog(fileName, QStringLiteral("csv"), QStringLiteral("*.csv")))
            return;
        WriteTowaryFeatureExport(fileName, lines);
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
}

// ---------------------------------------------------------------- settings

void TFDBCGoodsRegister::LoadSettings()
{
    // The base window restores its part first, then the dock's lists get their layouts. The items
    // further down may be read just after RestoreProps has filled the container.
    TFDBCRegister::LoadSettings();
    FGLTowrPo->LoadLayout();
    FGLTowrCennik->LoadLayout();
    PropsContainer->RestoreProps();
    // An item the stored settings did not hold leaves the window as it is.
    if (TPropsContainerItem *view = PropsContainer->ItemForName(ComboWidok->objectName()); !view->CreatedHere) {
        // The stored position is checked against the present length of the combo, since the number
        // of views may differ from when it was saved. An index out of range leaves the view as it
        // is.
        const int index = view->IndexA;
        TDTowary *module = DTowary();
        if (module && index >= 0 && index < ComboWidok->count()) {
            const int mode = ComboWidok->itemData(index).toInt();
            // This shows the view in the combo but does not run the activated handler, so the mode
            // has to be set separately in the next step.
            ComboWidok->setCurrentIndex(index);
            if (mode != module->ShellTowary->GetViewMode())
                module->ShellTowary->SetViewMode(mode, module->ShellTowary->IsActive());
        }
    }
    // A stored height of 0 or less would make the dock vanish, so it is ignored. The width is left
    // as it is, because the dock lies along the bottom and just its height is the user's choice.
    if (TPropsContainerItem *dock = PropsContainer->ItemForName(FRDP1->objectName()); !dock->CreatedHere && dock->Height > 0)
        FRDP1->resize(FRDP1->width(), dock->Height);
    // The two lists stand side by side, so here the width is restored and the height kept. A list
    // without a frame of its own is skipped.
    for (TFGridList *grid : {FGLTowrPo, FGLTowrCennik})
        if (TPropsContainerItem *item = PropsContainer->ItemForName(grid->objectName());
            !item->CreatedHere && item->Width > 0)
            if (TFRDP *frame = FRDP1->SubFrame(grid))
                frame->resize(item->Width, frame->height());
}

// The mirror of LoadSettings: the items are filled first, StoreProps then writes them, and the
// base window saves last. A value set after StoreProps would miss this save.
void TFDBCGoodsRegister::SaveSettings()
{
    FGLTowrPo->SaveLayout();
    FGLTowrCennik->SaveLayout();
    // The position in the combo is stored, not the mode number. A change in the order of the views
    // would therefore make an older setting open a different view.
    PropsContainer->ItemForName(ComboWidok->objectName())->IndexA = ComboWidok->currentIndex();
    PropsContainer->ItemForName(FRDP1->objectName())->Height = FRDP1->height();
    for (TFGridList *grid : {FGLTowrPo, FGLTowrCennik}) {
        // A list without its own frame stores its own width, so the item still gets a usable
        // value.
        const TFRDP *frame = FRDP1->SubFrame(grid);
        PropsContainer->ItemForName(grid->objectName())->Width = frame ? frame->width() : grid->width();
    }
    PropsContainer->StoreProps();
    TFDBCRegister::SaveSettings();
}

// ---------------------------------------------------------------- prints

void TFDBCGoodsRegister::InitChild()
{
    TFDBCRegister::InitChild();
    const TPresentKinds all = pkPrint | pkPreview | pkMail;
    // The third argument is the id that ExecuteReportById receives, so a new entry here needs a
    // case there; an id without a case is passed to the base window, as happens with 0.
    PresenterItems->AddReport(QStringLiteral("Raport towarów"), QString(), 0, all, QString(), -1, true);
    PresenterItems->AddReport(QStringLiteral("Raport szczegółowy towarów ze stanami mag."), QString(), 21, all, QString());
    PresenterItems->AddReport(QStringLiteral("Arkusz spisowy (ogólny) (FR3)"), QString(), 22, all, QString());
    PresenterItems->AddReport(QStringLiteral("Wydruk nalepek towarowych"), QString(), 2, all, QString());
    // This entry and the next carry 2, the id of the label entry added just above. That entry
    // prints nothing itself, as its case in ExecuteReportById returns at once, and the printing is
    // done by 25 and 26.
    PresenterItems->AddReport(QStringLiteral("* dla pozycji bieżącej"), QString(), 25, all, QString(), 2);
    PresenterItems->AddReport(QStringLiteral("* dla pozycji w widoku"), QString(), 26, all, QString(), 2);
    // The barcode labels of goods instances: those whose new code waits for
    // its label, and every instance of the current goods.
    const TPresentKinds paper = pkPrint | pkPreview;
    // The instance labels leave out mailing: they can be printed or previewed.
    PresenterItems->AddReport(QStringLiteral("Etykiety egzemplarzy z nowymi kodami"), QString(), 28, paper, QString());
    PresenterItems->AddReport(QStringLiteral("Etykiety egzemplarzy bieżącego towaru"), QString(), 29, paper, QString());
    SetDefaultReportId(0);
}

// Sends a report to its maker by the id given in InitChild. The kind says how it is to be
// presented and is turned into the presenter's mode where one is used.
void TFDBCGoodsRegister::ExecuteReportById(int id, int kind, const Variant &params)
{
    switch (id) {
    case 21:
        notYet(QStringLiteral("Raport szczegółowy towarów ze stanami magazynowymi"));
        return;
    case 22:
    case 25:
    case 26: {
        // The goods presenter: the sheet and the labels of the view's
        // checked cards (all of the view when none is checked), or the
        // current card's label.
        std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepGoods);
        // Stops here when no goods presenter is to be had, before any of the three prints is
        // prepared.
        if (!presenter) {
            ScreenMessage(PresentRepMissingMessage);
            return;
        }
        auto *shell = dynamic_cast<TClientDataSetBrowseShell *>(Shell());
        const TPresentMode mode = PrintKindToPresentMode(kind);
        // The single label needs a current card and is checked for it, while the other two take
        // the whole shell and leave the choice of goods to the presenter.
        if (id == 25) {
            if (CurrentKey().isEmpty()) {
                ScreenMessage(QStringLiteral("Brak bieżącego towaru do wydruku nalepki."));
                return;
            }
            presenter->PresentForGUID(QStringLiteral("TOWR_NALEPKI_TW"), CurrentKey(), mode, Variant(), Variant(),
                                      QString());
        } else if (id == 26) {
            presenter->PresentForShell(QStringLiteral("TOWR_NALEPKI_TW"), shell, mode, Variant(),
                                       Variant(QStringLiteral("SERYJNIE")), QString());
        } else {
            presenter->PresentForShell(QStringLiteral("STPRN_TW_ARKUSZ_SPISOWY"), shell, mode, Variant(), Variant(),
                                       QString());
        }
        return;
    }
    case 2:
        return;
    case 28:
    case 29: {
        // An empty key is the normal state for 28, which prints the labels that are due for
        // whichever goods. For 29 it means there is no current card, and that case is refused
        // below.
        const QString goods = id == 29 ? CurrentKey() : QString();
        if (id == 29 && goods.isEmpty()) {
            ScreenInfo(QStringLiteral("Brak bieżącego towaru."));
            return;
        }
        InstanceLabels::PrintInstanceLabels(goods, PrintKindToPresentMode(kind),
                                            id == 29 ? InstanceLabels::TLabelList::Card
                                                     : InstanceLabels::TLabelList::Due);
        return;
    }
    default:
        TFDBCRegister::ExecuteReportById(id, kind, params);
    }
}
