/*
 * Opens the price windows and supplies the choices they share. The registration reads the discount
 * settings, adds an actor that reads them again when the settings change, puts three actions into
 * the dispatcher's table and installs the service through which the counterparty register opens
 * its discounts; the release undoes the last three. The choices work on short-lived datasets owned
 * by a local component, so nothing of them outlives the call. Failures in the dispatcher's actions
 * and in the two discount openings end as a message on the screen.
 */
#include "goods/prices/windows/PriceWindowPlaces.h"

#include "goods/prices/PriceFlags.h"
#include "goods/prices/ShlMatRab.h"
#include "goods/prices/ShlSkladnikiCen.h"
#include "goods/prices/windows/E_Rabaty.h"
#include "goods/prices/windows/E_Skladniki_cen.h"

#include "dialogs/EDBChoice.h"
#include "parties/kontrah/KontrahServices.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "bases/Places.h"
#include "dictionaries/treedict/windows/ETreeDict.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlResult.h"
#include "services/DbGuiSupport.h"
#include "services/PlacesActor.h"
#include "services/ScreenApplication.h"
#include "services/ServiceRegistry.h"

#include <memory>

namespace {

// After the goods register (90) and the discount classes (27).
constexpr int PriceWindowPlacesRow = 89;

// Hears the settings-changed message and reads the firm's discount settings
// again, so that every sale prices by them, not only after a discounts
// window opened.
class TDiscountSettingsActor : public QObject, public IPlacesActor {
public:
    Variant GetActorId() override { return Variant(); }
    // The message kind comes in First and the other values are ignored. Messages of another kind
    // fall through without effect, so the settings are not read again for them.
    void HandlePlacesMessage(QObject *, const Variant &, const Variant &First, const Variant &, bool &) override
    {
        if (VarToStr(First) == PlacesUpdateRegSettings)
            ApplyDiscountSettings();
    }
};

// The holder is built at the first call and handed out by reference, so that the registration can
// fill it and the release can empty it. An empty holder means that no actor is registered.
std::unique_ptr<TDiscountSettingsActor> &discountSettingsActor()
{
    static std::unique_ptr<TDiscountSettingsActor> actor;
    return actor;
}

// The dataset belongs to the owner passed in, so callers keep that owner alive as long as they use
// it. Without a connection service it comes back unconnected, and without a statement its command
// text stays unset.
TJSQLClientDataSet *placesDataSet(TComponent *owner, const QString &sql = QString())
{
    auto *ds = new TJSQLClientDataSet(owner);
    if (IConnectSupport *work = ConnectSupport())
        ds->SetSQLConnection(work->GetConnection());
    if (!sql.isEmpty())
        ds->SetCommandText(sql);
    return ds;
}

// The first value of a statement with one bound text; empty without a row.
QString placesReadText(const QString &sql, const QString &value)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return {};
    TParams params;
    params.CreateParam(ftString, QStringLiteral("a")).SetValue(value);
    std::unique_ptr<TSQLResult> r;
    work->ExecuteWithParams(sql, &params, &r);
    // The row count is tested before the value is read, so an unknown key gives an empty text and
    // not an access to a missing row.
    return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
}

void placesShowError(const std::exception &e) { ScreenError(QString::fromUtf8(e.what()), QString()); }

}   // namespace

bool ChooseClassificationNode(int Tree, QString &Path)
{
    // The owner is declared before the shell: locals are destroyed in reverse order, so the shell
    // goes while its owner and the dataset still exist.
    TComponent owner;
    TJSQLClientDataSet *ds = placesDataSet(&owner);
    TShlTreeDict shell(&owner);
    // The tree is chosen before the rows are read by RefreshCycle.
    shell.DictId = Tree;
    shell.Setup(ds, ds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("T"), QStringLiteral("GUID"));
    shell.RefreshCycle(false);
    const QString caption =
        Tree == tdGoods ? QStringLiteral("Klasy usług/towarów") : QStringLiteral("Klasyfikacja kontrahentów");
    return ChooseTreeDictNode(caption, QStringLiteral("Wszystkie"), &shell, Path);
}

QString ClassificationNodeGUID(int Tree, const QString &Path)
{
    // The tree's number goes into the text as an integer, the path is bound: Tree 3 gives "WHERE
    // Id = 3 AND Symbol = ?", and a quote in a path stays part of the value.
    return placesReadText(QStringLiteral("SELECT GUID FROM TreeDict WHERE Id = %1 AND Symbol = ?").arg(Tree), Path);
}

bool ChooseGoodsDiscountClass(int &Idn)
{
    IDbGuiSupport *support = DbGuiSupport();
    if (!support)
        return false;
    TComponent owner;
    TJSQLClientDataSet *ds =
        placesDataSet(&owner, QStringLiteral("SELECT idn, nazwa FROM klasyrabatowe WHERE typ = 'T' ORDER BY SortOrder, nazwa"));
    ds->Open();
    // The key column is hidden but stays in the dataset, because both the positioning and the
    // result read it.
    if (TField *f = ds->FindField(QStringLiteral("idn")))
        f->SetVisible(false);
    if (TField *f = ds->FindField(QStringLiteral("nazwa")))
        f->SetDisplayLabel(QStringLiteral("Klasa rabatowa towaru"));
    // Idn is also an input: a class chosen before is made the current row of the list, while 0
    // means that there is none yet.
    if (Idn != 0)
        ds->Locate(QStringLiteral("idn"), Variant(Idn), {});
    // An empty list can be confirmed too, and then there is no row to read. Both that case and a
    // cancelled choice leave Idn as the caller gave it.
    if (!support->ChoiceFromDataSet(QStringLiteral("Wybierz klasę rabatową towaru"), ds, 420, 360) || ds->IsEmpty())
        return false;
    Idn = ds->FieldByName(QStringLiteral("idn"))->AsInteger();
    return true;
}

void ShowPriceComponentsDict()
{
    TComponent owner;
    TJSQLClientDataSet *ds = placesDataSet(&owner);
    // The provider is told the table by name, so the changes go to skladniki_dict.
    ds->VqProvider()->OnGetTableName = [](TComponent *, TDataSet *, QString &name) { name = QStringLiteral("skladniki_dict"); };
    auto *shell = new TShlSkladnikiDict(&owner);
    shell->Setup(ds, ds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(), QStringLiteral("idn"));
    shell->RefreshCycle(false);
    if (ExecuteDBChoiceEditable(QStringLiteral("Składniki naliczania cen"), shell, 620, 360)) {
        // A row still being typed is not yet among the changes, so it is posted before they are
        // applied.
        if (ds->State() == dsEdit || ds->State() == dsInsert)
            ds->Post();
        shell->ApplyChanges(0);
    } else {
        shell->CancelChanges();
    }
}

void ShowGoodsDiscounts(const QString &GoodsGUID)
{
    try {
        ApplyDiscountSettings();
        // A goods without a card gives an empty node, and the editor opens all the same.
        const QString node = placesReadText(QStringLiteral("SELECT treenode FROM TowrNg WHERE GUID = ?"), GoodsGUID);
        ShowRabaty(dvGoods, GoodsGUID, node, QString(), QString());
    } catch (const std::exception &e) {
        placesShowError(e);
    }
}

void ShowKontrahDiscounts(const QString &KontrGUID)
{
    try {
        ApplyDiscountSettings();
        const QString node = placesReadText(QStringLiteral("SELECT treenode FROM kontrah WHERE GUID = ?"), KontrGUID);
        // The counterparty's node and GUID take the last two places and the goods' two stay empty,
        // the mirror of the call for a goods.
        ShowRabaty(dvKontrah, QString(), QString(), node, KontrGUID);
    } catch (const std::exception &e) {
        placesShowError(e);
    }
}

namespace {
class TKontrahDiscountsWindow final : public IKontrahDiscountsWindow {
public:
    void OpenDiscounts(const QString &KontrGUID) override { ShowKontrahDiscounts(KontrGUID); }
};
}   // namespace

void RegisterPriceWindowPlaces()
{
    // The discount settings from the start of the session on.
    try {
        // A failure here is shown and not passed on, so the actor, the actions and the service
        // below are registered even when the settings could not be read.
        ApplyDiscountSettings();
    } catch (const std::exception &e) {
        placesShowError(e);
    }
    // A repeated registration finds the actor in its holder and does not add a second one, which
    // would read the settings twice for each message.
    if (!discountSettingsActor()) {
        discountSettingsActor() = std::make_unique<TDiscountSettingsActor>();
        Places().AddActor(discountSettingsActor().get());
    }
    TPlaceDispatcher::PlaceActions()[DiscountsEditorSysId] = [] {
        try {
            ApplyDiscountSettings();
            ShowRabatyAll();
        } catch (const std::exception &e) {
            placesShowError(e);
        }
    };
    TPlaceDispatcher::PlaceActions()[PriceComponentsSysId] = [] {
        try {
            ShowPriceComponents(QString(), QString());
        } catch (const std::exception &e) {
            placesShowError(e);
        }
    };
    TPlaceDispatcher::PlaceActions()[PriceComponentsDictSysId] = [] {
        try {
            ShowPriceComponentsDict();
        } catch (const std::exception &e) {
            placesShowError(e);
        }
    };
    Services::Install<IKontrahDiscountsWindow>(std::make_shared<TKontrahDiscountsWindow>());
}

void ReleasePriceWindowPlaces()
{
    if (auto &actor = discountSettingsActor()) {
        // The places were given a plain pointer, so the actor is taken from their list before the
        // holder destroys it.
        Places().RemoveActor(actor.get());
        actor.reset();
    }
    for (int id : {DiscountsEditorSysId, PriceComponentsSysId, PriceComponentsDictSysId})
        TPlaceDispatcher::PlaceActions().erase(id);
    Services::Install<IKontrahDiscountsWindow>(nullptr);
}

void AddPriceWindowPlaceRegistrations()
{
    AddPlaceRegistration(PriceWindowPlacesRow, RegisterPriceWindowPlaces, ReleasePriceWindowPlaces);
}
