// Every window class of the tax area, at the normal and at a large font:
// each one fits the screen and 1024×600, and none of its labels, buttons
// and edits is cut. The classes are found in the sources, so a new window
// of the area fails here until it is opened.

#include "tax/windows/DBPlacesUS.h"
#include "tax/D_eDeklaracje.h"
#include "tax/windows/EDekl_Podmioty.h"
#include "tax/windows/EUS.h"
#include "tax/windows/FDBCUS.h"
#include "tax/windows/FDBC_JPK.h"
#include "tax/declarations/DeclarationShells.h"
#include "tax/jpk_send/JpkV7Kind.h"
#include "tax/windows/declarations/DBPlacesEDekl.h"
#include "tax/windows/declarations/EeDekl_InfoDlg.h"
#include "tax/windows/declarations/EeDeklaracjeWizard.h"
#include "tax/windows/declarations/FDBCeDekl.h"

#include "dialogs/DbGuiSupport.h"
#include "sorvan/C_Sorvan.h"
#include "services/DbGuiSupport.h"
#include "support/WindowFit.h"
#include "support/WorkFixture.h"

namespace {
class TaxWindowsFit : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        services.Support->Title = QStringLiteral("Tarnik");
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
        place = CreatePlace<TDBPlacesUS>(conn.get());
        place->ShellUS()->RefreshCycle(false);
    }
    void TearDown() override
    {
        declarationPlace.reset();
        place.reset();
        Services::Install<IDbGuiSupport>(nullptr);
        WorkFixture::TearDown();
    }
    std::shared_ptr<TDBPlacesUS> place;
    std::shared_ptr<TDBPlacesEDekl> declarationPlace;
    std::unique_ptr<TDeDeklaracje> declarations;
    std::unique_ptr<TJpkView> view;
};
}   // namespace

TEST_F(TaxWindowsFit, EveryWindowFitsTheScreenAndShowsItsControlsWhole)
{
    const QList<TWindowSample> samples = {
        {"tax office",
         [this] {
             auto editor = std::make_unique<TEUS>();
             editor->Modal = false;
             editor->setAttribute(Qt::WA_DeleteOnClose, false);
             place->OpenEditShell(Variant(QStringLiteral("{5A7C0000-0000-4000-8000-000000000225}")), pemEdit,
                                  Variant(0), 0);
             editor->Execute(place->EditShellUS()->GetKeyValue(), TEData::ModeEdit, place->EditShellUS());
             editor->setAttribute(Qt::WA_DeleteOnClose, false);
             return std::unique_ptr<QWidget>(std::move(editor));
         },
         "fit_urzad_skarbowy"},
        {"tax offices",
         [this] {
             auto window = std::make_unique<TFDBCUS>(place.get());
             window->SetShell(place->ShellUS());
             window->SetCaption(TDBPlacesUS::RegisterCaption);
             window->Initialize();
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "fit_urzedy_skarbowe"},
        {"declaration entity",
         [this] {
             declarations = std::make_unique<TDeDeklaracje>();
             TShellEDeklPodmioty *shell = declarations->EditShellEDeklPodmioty;
             shell->EditRecord(Variant::Null(), TPersistentDataSetBrowseShell::TRecordAction(pemNew));
             auto editor = std::make_unique<TEDekl_Podmioty>();
             editor->Modal = false;
             editor->SetLocalities({{QStringLiteral("{M}"),
                                     QStringLiteral("Kędzierzyn-Koźle (gm. Kędzierzyn-Koźle, pow. "
                                                    "kędzierzyńsko-kozielski, woj. opolskie)")}});
             editor->Execute(Variant(), TEData::ModeEdit, shell);
             editor->setAttribute(Qt::WA_DeleteOnClose, false);
             return std::unique_ptr<QWidget>(std::move(editor));
         },
         "fit_podmioty_cit_d"},
        {"control file's verification",
         [this] {
             // The bank file's verification table as the server leaves it.
             conn->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS t_dok"));
             conn->ExecuteDirect(QStringLiteral(
                 "CREATE TEMPORARY TABLE t_dok (guid VARCHAR(38), rodzaj INT, nrraportu VARCHAR(60), pozycjawyciagu "
                 "INT, NumerWiersza INT, DataOperacji DATE, KwotaOperacji DECIMAL(18,2), SaldoOperacji DECIMAL(18,2), "
                 "NazwaPodmiotu VARCHAR(256), OpisOperacji VARCHAR(256))"));
             conn->ExecuteDirect(QStringLiteral(
                 "INSERT INTO t_dok VALUES ('{A}', 36, 'WB/3', 1, 1, '2026-03-02', 1250.50, 1250.50, "
                 "'Przedsiębiorstwo Handlowo-Usługowe „Żuraw” Sp. z o.o.', 'Zapłata za fakturę FV/12/03/2026'), "
                 "('{B}', 37, 'WB/3', 2, 2, '2026-03-03', -300, 950.50, 'Urząd Skarbowy', 'Podatek VAT za luty')"));
             view = TJpkStatement::MakeView(QStringLiteral("JPK_WB"), 1,
                                            QStringLiteral("Dane za okres od 2026-03-01 do 2026-03-31 dla Nr rachunku: "
                                                           "61 1090 1014 0000 0712 1981 2874"));
             auto window = TFDBC_JPK::Make(*view);
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "fit_jpk_weryfikacja"},
        {"declaration register",
         [this] {
             declarationPlace = CreatePlace<TDBPlacesEDekl>(TDBPlacesEDekl::VatUeLayout(), conn.get());
             declarationPlace->Register()->RefreshCycle(false);
             auto window = std::make_unique<TFDBCeDekl>(declarationPlace.get());
             window->SetShell(declarationPlace->Register());
             window->SetCaption(declarationPlace->Layout().Caption);
             window->Initialize();
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "fit_deklaracje_vat_ue"},
        {"declaration wizard",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TEeDeklaracjeWizard>(VatUeDeclKind(), QString())); },
         "fit_kreator_e_deklaracji"},
        {"JPK_V7 wizard",
         [] {
             return std::unique_ptr<QWidget>(
                 std::make_unique<TEeDeklaracjeWizard>(JpkV7DeclKind(), QStringLiteral("jpkv7")));
         },
         "fit_kreator_jpk_v7"},
        {"declaration history",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TEeDekl_InfoDlg>(QStringLiteral("{BRAK}"), 0)); },
         "fit_historia_wysylek"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({QStringLiteral("tax")}, opened);
}
