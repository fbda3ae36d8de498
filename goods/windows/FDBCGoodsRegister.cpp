/*
 * Gives the goods browse window its commands and runs them on the current row. The constructor
 * makes the actions; most go through addRowAction, which puts them in three menus and stops a
 * command when the goods data module or a needed row is missing. A command then usually takes
 * CurrentKey, hands it to the module or to one of its shells, has the data read and shows it in a
 * dialog. The module's shells are shared between calls, so the key has to be set before the shell
 * is closed and refreshed. Cloning and the card calculation change the goods themselves and end in
 * refreshOn, while the stock statements work on the separate module from DStan.
 */
#include "goods/windows/FDBCGoodsRegister.h"

#include "goods/D_Towary.h"
#include "goods/companions/ShellTowrInstancje.h"
#include "goods/companions/ShlEECeny.h"
#include "goods/companions/ShlPrzeliczniki.h"
#include "goods/companions/ShlZamienniki.h"
#include "goods/companions/ShlZestStan_mag_towaru.h"
#include "goods/places/GoodsRegisterPlace.h"
#include "goods/places/PriceWindowPlaces.h"
#include "goods/towary/ShellETowary.h"
#include "goods/towary/ShellTowary.h"
#include "goods/towary/TowaryPoBrowse.h"
#include "goods/windows/EInstancjeAlertMsg.h"
#include "goods/windows/E_MultiCeny.h"
#include "goods/windows/E_Skladniki_cen.h"
#include "goods/D_Stan.h"
#include "goods/stan/C_Stan.h"
#include "goods/stan/F_DBCAktualnyrStanWyborMag.h"
#include "goods/stan/F_DBCStan.h"
#include "goods/stan/F_DBCZestStan_mag_towaru.h"

#include "dictionaries/DBPlacesSlowniki.h"
#include "grids/F_GridList.h"

#include "core/DateTime.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "dialogs/EDBChoice.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/screen/ValueDialogs.h"

#include "goods/windows/EOfertyDlg.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>

namespace {

// Runs an editing dialog over the shell and sends its changes on OK; drops them otherwise.
void editAndApply(const QString &caption, TPersistentDataSetBrowseShell *shell)
{
    // The dialog's result decides between sending and dropping. On OK a row still being edited or
    // inserted is posted first, because ApplyChanges works on posted changes and the last typed
    // values would otherwise not be among them.
    if (ExecuteDBChoiceEditable(caption, shell, 900, 450)) {
        if (TDataSet *ds = shell->GetDataSet(); ds && (ds->State() == dsEdit || ds->State() == dsInsert))
            ds->Post();
        shell->ApplyChanges(0);
    } else {
        shell->CancelChanges();
    }
}

}   // namespace

TFDBCGoodsRegister::TFDBCGoodsRegister(IDBPlacesPersistant *place, QWidget *owner) : TFDBCSlowniki(place, owner)
{
    setObjectName(QStringLiteral("FDBCGoodsRegister"));
    ActionCennik = addRowAction(QStringLiteral("Ceny towaru netto i brutto..."), &TFDBCGoodsRegister::ShowCennik);
    ActionEECeny = addRowAction(QStringLiteral("Edytuj ceny wybranego towaru"), &TFDBCGoodsRegister::EditCennik);
    // The last argument, false, lets the command run on an empty register, since it works on the
    // whole view and not on one row.
    ActionCenyWidoku =
        addRowAction(QStringLiteral("Pokaż ceny dla towarów w widoku"), &TFDBCGoodsRegister::ShowCenyWidoku, false);
    ActionRabaty = addRowAction(QStringLiteral("Pokaż rabaty hierarchiczne"), &TFDBCGoodsRegister::ShowRabaty);
    ActionSkladoweCen = addRowAction(QStringLiteral("Składowe cen"), &TFDBCGoodsRegister::ShowSkladoweCen);
    // The components are for those who may edit the discount matrix fully.
    const IUser *user = CurrentUser();
    // Decided once, when the window is built: a change of user or rights later does not show or
    // hide the action. Without a user it stays hidden.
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
    ActionOferty = new QAction(QStringLiteral("Oferty cenowe towaru..."), this);
    // Connected by hand because the call takes arguments, which the member pointer of addRowAction
    // cannot carry. The check for a current row therefore has to be repeated here.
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
        // The dialog is tried only when there is a screen object, and Clone runs only after the
        // number is accepted. The starting value is 2, as one copy has its own command.
        TScreenApplication *screen = ScreenApplication();
        int copies = 2;
        if (screen && screen->ValueDialogs().ExecuteEditInteger(copies, QStringLiteral("Liczba kopii karty"),
                                                                QStringLiteral("Ile kopii karty towaru utworzyć?")))
            Clone(copies);
    });
    for (QMenu *menu : {MenuDane, PopupMenuGrid, FGL->PopupMenuGrid}) {
        menu->addAction(ActionKlonuj);
        menu->addAction(ActionKlonujWiele);
    }
    ActionKalkulacja =
        addRowAction(QStringLiteral("Kalkulacja karty na serwerze (cena minimalna)"), &TFDBCGoodsRegister::RunKalkulacja);
    ActionObroty = new QAction(QStringLiteral("Pokaż obroty towaru"), this);
    // This and the following hand-made connections bypass addRowAction, so each tests the module
    // itself, and the row where it needs one.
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
    // The two exchange commands go only into MenuDane, at its end, and not into the grid menus, as
    // they do not depend on the current goods.
    MenuDane->addAction(ActionEksportSilosy);
    MenuDane->addAction(ActionImportSilosy);
}

// Makes an action, adds it to the three menus and connects it to a member function. The check is
// made at the moment of the click, not when the action is built, so it follows the current row.
// Commands run from here may use DTowary() without testing it, and with needsRow also rely on a
// non-empty CurrentKey; code that calls them directly has to meet the same conditions.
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

// Tests the data source, the dataset, its open state and its rows in that order, so an unopened or
// empty register gives an empty string. Callers treat the empty string as "no current goods".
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

// Adds the symbol of the current goods to a dialog's title: "Ceny towaru" with the symbol A-10
// becomes "Ceny towaru: A-10". Without a symbol the title stays as given.
QString TFDBCGoodsRegister::caption(const QString &what) const
{
    const QString symbol = CurrentSymbol();
    return symbol.isEmpty() ? what : QStringLiteral("%1: %2").arg(what, symbol);
}

// Reads the rows again first, because a key just created is not among the old ones; only then is
// it looked for. With an empty key the position is left to ReopenAndRelocate.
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
    // Opens the price query for this key before the dialog shows the same dataset, qrCennik, which
    // would otherwise hold what an earlier call left there.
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
    // The classification node comes from the same row as the key. A register without the treenode
    // field passes an empty string.
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    const TField *node = ds ? ds->FindField(QStringLiteral("treenode")) : nullptr;
    ShowPriceComponents(CurrentKey(), node ? node->AsString() : QString());
}

void TFDBCGoodsRegister::ShowStany()
{
    TDTowary *module = DTowary();
    // Fills the panel for this key; the dialog then shows the module's shared TowaryPoBrowse.
    module->OpenStockPanel(CurrentKey());
    ExecuteDBChoiceShell(caption(QStringLiteral("Stany towaru w magazynach")), module->TowaryPoBrowse, 820, 320);
}

void TFDBCGoodsRegister::ShowBraki()
{
    TDTowary *module = DTowary();
    TScreenApplication *screen = ScreenApplication();
    // Warehouse 1 is only the offered value; the dialog overwrites it, and cancelling leaves
    // without a query.
    int magazyn = 1;
    if (!screen ||
        !screen->ValueDialogs().ExecuteEditInteger(magazyn, QStringLiteral("Braki magazynowe"), QStringLiteral("Numer magazynu")))
        return;
    module->OpenBraki(magazyn);
    ExecuteDBChoice(QStringLiteral("Braki magazynowe w magazynie %1").arg(magazyn), module->cdsBraki, 900, 450);
}

void TFDBCGoodsRegister::EditZamienniki()
{
    TDTowary *module = DTowary();
    TShlEZamienniki *shell = module->ShlEZamienniki;
    // The key is set first, then the shell is closed, so that RefreshCycle reads the substitutes
    // of this goods item and not the rows kept from the previous one.
    shell->SetTowarGUID(CurrentKey());
    shell->Close();
    shell->RefreshCycle(false);
    editAndApply(caption(QStringLiteral("Zamienniki towaru")), shell);
}

void TFDBCGoodsRegister::AddZamiennik()
{
    TDTowary *module = DTowary();
    // Taken before the choice, because the choice runs in the goods register's place and may move
    // the current row. The rest of the method uses this copy and does not ask CurrentKey again.
    const QString key = CurrentKey();
    TDBPlacesSlowniki *place = GoodsRegisterPlace();
    TScreenApplication *screen = ScreenApplication();
    if (!place || !screen)
        return;
    Variant other;
    // Stops on a cancelled choice and also on an accepted one without a key.
    if (!place->GUI_Choice(other, QStringLiteral("Wybierz zamiennik towaru")) || VarToStr(other).isEmpty())
        return;
    // Puts the register back on the goods the command was started for.
    Shell()->LocateKeyValue(key);
    // Compared before the description is asked for, so the user does not type one for a pair that
    // is refused.
    if (VarToStr(other) == key) {
        screen->Messages().ShowMessage(QStringLiteral("Towar nie może być swoim zamiennikiem."));
        return;
    }
    QString opis;
    if (!screen->ValueDialogs().ExecuteEditString(opis, QStringLiteral("Opis zamiennika"), false))
        return;
    // The shell is loaded for the first goods item before the row is appended. The code here fills
    // in only the other goods and the description; nothing is written to the shell until every
    // dialog has been accepted.
    TShlEZamienniki *shell = module->ShlEZamienniki;
    shell->SetTowarGUID(key);
    shell->Close();
    shell->RefreshCycle(false);
    TDataSet *ds = shell->GetDataSet();
    ds->Append();
    ds->FieldByName(QStringLiteral("idntowr2"))->SetAsString(VarToStr(other));
    // Keeps at most the first 50 characters of the description; the rest is dropped without a
    // message.
    ds->FieldByName(QStringLiteral("opis"))->SetAsString(opis.left(50));
    ds->Post();
    shell->ApplyChanges(0);
}

void TFDBCGoodsRegister::EditPrzeliczniki()
{
    TDTowary *module = DTowary();
    TShlPrzeliczniki *shell = module->ShlPrzeliczniki;
    shell->TowarGUID = CurrentKey();
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    const TField *unit = ds ? ds->FindField(QStringLiteral("jednostka")) : nullptr;
    // The unit of the current goods goes to the shell together with the key, before the refresh; 0
    // stands for a register without the unit field.
    shell->JednWyj = unit ? unit->AsInteger() : 0;
    shell->Close();
    shell->RefreshCycle(false);
    editAndApply(caption(QStringLiteral("Przeliczniki jednostek")), shell);
}

void TFDBCGoodsRegister::ShowInstancje()
{
    TDTowary *module = DTowary();
    TShellTowrInstancje *shell = module->ShellTowrInstancje;
    shell->TowarGUID = CurrentKey();
    shell->Close();
    shell->RefreshCycle(false);
    // Closing the list without a choice ends the command. After a choice the shell's current row
    // is the chosen instance, whose key is read for the notes.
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
    TScreenApplication *screen = ScreenApplication();
    if (!screen)
        return;
    // DateOf cuts off the time, so both ends are whole days. The offered period begins 31 days
    // back: on 1 August it runs from 1 July to 1 August.
    TDateTime from = DateOf(Now()) - 31, to = DateOf(Now());
    QString warehouses = QStringLiteral("1");
    // The three questions are joined by ||, so cancelling one skips the following ones and leaves
    // the module's filters as they were.
    if (!screen->ValueDialogs().ExecuteEditDate(QStringLiteral("Stan od dnia"), from) ||
        !screen->ValueDialogs().ExecuteEditDate(QStringLiteral("Stan do dnia"), to) ||
        !screen->ValueDialogs().ExecuteEditString(warehouses, QStringLiteral("Numery magazynów (po przecinku, 0: wszystkie)"),
                                                  false))
        return;
    QList<int> list;
    // Picks the whole numbers out of the text whatever stands between them: "1, 3; 12" gives 1, 3
    // and 12. Text without digits gives an empty list. The expression is static, so it is compiled
    // once.
    static const QRegularExpression number(QStringLiteral("-?\\d+"));
    for (auto m = number.globalMatch(warehouses); m.hasNext();)
        list << m.next().captured().toInt();
    // The filters have to be set before the window is opened for the key, as the call below passes
    // neither the period nor the warehouses.
    module->SetZestStanFilters(list, DateTimeToQDate(from), DateTimeToQDate(to));
    ShowDailyStockChanges(CurrentKey(), false);
}

// Tests the module and the row itself, because its menu actions are not made by addRowAction. The
// register is read again only when CloneTowar returns a key, and is then placed on that card.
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
    // Loads the card into the module's editing shell, on which the calculation and the sending
    // below rely. A card that cannot be opened ends the command before anything is calculated.
    if (!module->ShellETowary->EditRecord(key, TPersistentDataSetBrowseShell::saEdit))
        return;
    module->RunEditCalc();
    // The register is read again only when ApplyChanges returns 0; with another result it keeps
    // its rows and position.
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
    // Unlike the two statements above, this one passes true as the last argument.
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
    const QString key = QStringLiteral("ZS_CENNIK");
    // A missing user is refused in the same way as one with a level below 1. The message names the
    // right, so the user knows what to ask for.
    if (const IUser *user = CurrentUser(); !user || user->GetLevel(key) < 1) {
        ScreenMessage(QStringLiteral("Brak uprawnienia dostępu\n%1").arg(key));
        return;
    }
    ShowStockStatement(module->ShellZestawienieCennikow, QStringLiteral("Cennik"), false, true);
}
