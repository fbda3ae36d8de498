// Every window of the goods area opened at the normal and the large font on
// the smallest screen: it fits and nothing in it is cut.

#include "goods/D_CenyRabaty.h"
#include "goods/D_Towary.h"
#include "goods/places/GoodsRegisterPlace.h"
#include "goods/windows/EInstancjeAlertMsg.h"
#include "goods/windows/E_KatRabat.h"
#include "goods/windows/E_KlasyRabatowe.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "goods/windows/FDBCGoodsRegister.h"
#include "goods/D_Zestawienia.h"
#include "goods/D_Stan.h"
#include "goods/stan/F_DBCAktualnyrStanWyborMag.h"
#include "goods/stan/F_DBCStan.h"
#include "goods/stan/F_DBCZestStan_mag_towaru.h"
#include "goods/zestawienia/F_DBCZObrotyTowaru.h"

#include "appmodules/ModuleClasses.h"
#include "dictionaries/DBPlacesSlowniki.h"
#include "goods/towary/ShellTowary.h"
#include "dialogs/DbGuiSupport.h"
#include "services/DbGuiSupport.h"
#include "support/MemoryRegistry.h"
#include "support/WindowFit.h"
#include "support/WorkFixture.h"

#include "db/SqlConnection.h"

#include <QScopeGuard>

namespace {

// Gives the windows what they need to open without the application: seeded goods, a registry, a
// user, GUI support, the goods module with its register open, and modules for turnover, stock and
// prices.
class GoodsWindowsFit : public WorkFixture {
public:
    // Runs once for the whole suite, through a connection of its own that ends with this function.
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        c.ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{W-1}', 'MLEKO', "
                                       "'Mleko 3,2% 1 l'), ('{W-2}', 'WIERTARKA', 'Wiertarka udarowa 750 W')"));
        // The instance points to goods {W-2}, inserted just above, and is itself the one the
        // "instance notes" sample loads by {I-1}.
        c.ExecuteDirect(QStringLiteral(
            "INSERT INTO towrng_instancje (guid, idntowr, opis, kod_kreskowy, show_alert, uwagi) VALUES "
            "('{I-1}', '{W-2}', 'Egzemplarz 1', '5901234123457', 1, 'Wymienić szczotki przed wydaniem; "
            "klient zgłaszał iskrzenie przy pracy ciągłej.')"));
    }

protected:
    void SetUp() override
    {
        // The base goes first, because the lines below already use the services it provides.
        WorkFixture::SetUp();
        services.Support->Title = QStringLiteral("Tarnik");
        SetRegistryWin(registry);
        SetCurrentUser(std::make_shared<FakeUser>(QStringLiteral("jan")));
        SetDbGuiSupport(std::make_shared<TDbGuiSupport>());
        // Adopted under the name that DTowary() looks up, so this must come before the call that
        // opens the register below. The place must likewise be registered before the first sample
        // asks for it.
        ApplicationModules().Adopt(std::make_unique<TDTowary>(), QStringLiteral("DTowary"));
        RegisterGoodsRegisterPlace();
        DTowary()->ShellTowary->OpenIfClosed(false);
    }
    void TearDown() override
    {
        // Undoes SetUp roughly backwards: the place goes before the modules, the registry and GUI
        // support after them, and the base last.
        ReleaseGoodsRegisterPlace();
        ApplicationModules().DestroyAll();
        SetDbGuiSupport(nullptr);
        SetRegistryWin(nullptr);
        WorkFixture::TearDown();
    }

    // The framework makes a new fixture object for each test, so each starts with an empty
    // registry.
    std::shared_ptr<TMemoryRegistry> registry = std::make_shared<TMemoryRegistry>();
    // This module and the next are handed to windows as plain pointers, so they must outlive them;
    // as fixture members they last beyond the test body.
    TDZestawienia turnover;
    TDStan stock;
    // Made on demand by whichever discount sample runs first and then shared by both, so it is
    // created after SetUp, unlike the two modules above.
    std::unique_ptr<TDCenyRabaty> prices;
};

}   // namespace

TEST_F(GoodsWindowsFit, EveryWindowFitsTheScreenAndShowsItsControlsWhole)
{
    // The list holds factories, so no window exists yet. Those capturing this use fixture members
    // and may run only while the test does.
    const QList<TWindowSample> samples = {
        {"goods register",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TFDBCGoodsRegister>(GoodsRegisterPlace())); },
         "fit_kartoteka_towarow"},
        {"discount classes matrix",
         [this] {
             // IGNORE lets the factory run again, for instance for another font, without failing
             // on keys 901 to 904. The rows go in before the matrix is bound.
             conn->ExecuteDirect(QStringLiteral(
                 "INSERT IGNORE INTO klasyrabatowe (idn, nazwa, typ) VALUES (901, 'Hurtownie farmaceutyczne', 'K'), "
                 "(902, 'Apteki', 'K'), (903, 'Środki czystości', 'T'), (904, 'Chemia gospodarcza', 'T')"));
             if (!prices)
                 prices = std::make_unique<TDCenyRabaty>();
             auto w = std::make_unique<TEKatRabat>(prices.get());
             w->Bind(prices->cdsTabRabat);
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_tabela_rabatow"},
        {"discount classes",
         [this] {
             if (!prices)
                 prices = std::make_unique<TDCenyRabaty>();
             return std::unique_ptr<QWidget>(std::make_unique<TEKlasyRabatowe>(prices.get()));
         },
         "fit_klasy_rabatowe"},
        {"instance notes",
         [] {
             auto dlg = std::make_unique<TEInstancjeAlertMsg>();
             dlg->LoadNotes(TEInstancjeAlertMsg::KindInstancja, QStringLiteral("{I-1}"));
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_uwagi_do_instancji"},
        {"goods turnover",
         [this] { return std::unique_ptr<QWidget>(std::make_unique<TFDBCZObrotyTowaru>(&turnover)); },
         "fit_obroty_towaru"},
        {"stock statement", [] { return std::unique_ptr<QWidget>(std::make_unique<TFDBCStan>(false)); },
         "fit_stany_magazynowe"},
        {"current stock",
         [this] { return std::unique_ptr<QWidget>(std::make_unique<TFDBCAktualnyrStanWyborMag>(&stock)); },
         "fit_aktualny_stan"},
        {"stock of a goods item over a period",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TFDBCZestStan_mag_towaru>()); },
         "fit_zestawienie_stanu_towaru"},
    };
    TOpenedWindows opened;
    // Hands its list of opened windows to the check below, so the order is fixed. A window class
    // added to the goods area needs a sample above.
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({QStringLiteral("goods")}, opened);
}
