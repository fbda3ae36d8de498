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
#include "tax/windows/registers/FDBC_Rejestry_Deklaracje.h"
#include "tax/windows/declarations/EDekl_JPKV7.h"
#include "tax/windows/definitions/EDef_VAT.h"
#include "tax/windows/vat27/EDekl_VAT27.h"
#include "tax/windows/vatue/EDekl_VAT_UE.h"

#include "dialogs/DbGuiSupport.h"
#include "sorvan/C_Sorvan.h"
#include "services/DbGuiSupport.h"
#include "support/WindowFit.h"
#include "support/WorkFixture.h"

namespace {
// An editor shown without its shell, as the fit test opens it.
std::unique_ptr<QWidget> unboundEditor(std::unique_ptr<TEData> editor)
{
    editor->Modal = false;
    // The unique_ptr owns the editor. Were Qt to delete it on closing as well, it would be
    // destroyed twice.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    return std::unique_ptr<QWidget>(std::move(editor));
}

// Holds the places, shells and data that the opened windows point to. Windows receive them as raw
// pointers or references, so whatever a sample creates for its window has to outlive that window.
class TaxWindowsFit : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        services.Support->Title = QStringLiteral("Tarnik");
        // Installed for the whole test and taken out again in TearDown, so that later tests do not
        // find this instance.
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
        place = CreatePlace<TDBPlacesUS>(conn.get());
        // The register is loaded here once; the tax office samples use this place and its shells.
        place->ShellUS()->RefreshCycle(false);
    }
    void TearDown() override
    {
        // Both places were made with the raw connection pointer, so they go before the base class
        // ends its own set-up.
        declarationPlace.reset();
        place.reset();
        Services::Install<IDbGuiSupport>(nullptr);
        WorkFixture::TearDown();
    }
    std::shared_ptr<TDBPlacesUS> place;
    // This and the members below are filled by the samples. As locals they would be gone when the
    // sample's function returns, while its window still uses them.
    std::shared_ptr<TDBPlacesEDekl> declarationPlace;
    std::unique_ptr<TDeDeklaracje> declarations;
    std::unique_ptr<TJpkView> view;
    std::unique_ptr<TVatRegister> vatRegister;
};
}   // namespace

TEST_F(TaxWindowsFit, EveryWindowFitsTheScreenAndShowsItsControlsWhole)
{
    // Each entry has a name, a function that makes the window and a "fit_" name. The functions run
    // only when CheckWindowsFit calls them, so the database rows a window needs are prepared
    // inside its own entry.
    const QList<TWindowSample> samples = {
        {"tax office",
         [this] {
             auto editor = std::make_unique<TEUS>();
             editor->Modal = false;
             editor->setAttribute(Qt::WA_DeleteOnClose, false);
             // The edit shell is opened first, because Execute below takes the record's key from
             // it.
             place->OpenEditShell(Variant(QStringLiteral("{5A7C0000-0000-4000-8000-000000000225}")), pemEdit,
                                  Variant(0), 0);
             editor->Execute(place->EditShellUS()->GetKeyValue(), TEData::ModeEdit, place->EditShellUS());
             // Cleared again after Execute, so that the unique_ptr remains the only owner whatever
             // Execute did to the attribute.
             editor->setAttribute(Qt::WA_DeleteOnClose, false);
             return std::unique_ptr<QWidget>(std::move(editor));
         },
         "fit_urzad_skarbowy"},
        {"tax offices",
         [this] {
             // The shell and the caption are set before Initialize, the same order as for the
             // declaration register below.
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
             // A new record with a null key, so the sample needs no stored entity. The editor
             // itself is still run in edit mode.
             shell->EditRecord(Variant::Null(), TPersistentDataSetBrowseShell::TRecordAction(pemNew));
             auto editor = std::make_unique<TEDekl_Podmioty>();
             editor->Modal = false;
             // Given before Execute, with a long locality text, so the window is measured with a
             // wide value in it.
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
             // A temporary table is visible only to the connection that created it, so it has to
             // be made on conn. Dropping it first lets the sample run again in the same session.
             conn->ExecuteDirect(QStringLiteral(
                 "CREATE TEMPORARY TABLE t_dok (guid VARCHAR(38), rodzaj INT, nrraportu VARCHAR(60), pozycjawyciagu "
                 "INT, NumerWiersza INT, DataOperacji DATE, KwotaOperacji DECIMAL(18,2), SaldoOperacji DECIMAL(18,2), "
                 "NazwaPodmiotu VARCHAR(256), OpisOperacji VARCHAR(256))"));
             // The balances follow from the amounts: 1250.50, then 1250.50 - 300 = 950.50. The
             // long company name gives a column wide content.
             conn->ExecuteDirect(QStringLiteral(
                 "INSERT INTO t_dok VALUES ('{A}', 36, 'WB/3', 1, 1, '2026-03-02', 1250.50, 1250.50, "
                 "'Przedsiębiorstwo Handlowo-Usługowe „Żuraw” Sp. z o.o.', 'Zapłata za fakturę FV/12/03/2026'), "
                 "('{B}', 37, 'WB/3', 2, 2, '2026-03-03', -300, 950.50, 'Urząd Skarbowy', 'Podatek VAT za luty')"));
             // Kept in the fixture because the window is made from a reference to it.
             view = TJpkStatement::MakeView(QStringLiteral("JPK_WB"), 1,
                                            QStringLiteral("Dane za okres od 2026-03-01 do 2026-03-31 dla Nr rachunku: "
                                                           "61 1090 1014 0000 0712 1981 2874"));
             auto window = TFDBC_JPK::Make(*view);
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "fit_jpk_weryfikacja"},
        {"declaration register",
         [this] {
             // The VAT-UE layout supplies the place and, further down, the window's caption. The
             // register is refreshed before the window gets it.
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
             // The same wizard class as in the entry above, opened for another declaration kind,
             // since its content may need different room.
             return std::unique_ptr<QWidget>(
                 std::make_unique<TEeDeklaracjeWizard>(JpkV7DeclKind(), QStringLiteral("jpkv7")));
         },
         "fit_kreator_jpk_v7"},
        {"VAT register",
         [this] {
             // The groups of users are in a second database, named after the current one with
             // "_auth" added; the backquotes keep the name valid in SQL whatever characters it
             // has.
             const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
             // Deleting first keeps a single membership however often the test has run.
             conn->ExecuteDirect(QStringLiteral("DELETE FROM %1.grupy_osob WHERE osobaGUID = 'FIT'").arg(auth));
             conn->ExecuteDirect(
                 QStringLiteral("INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('FIT', 'ALL')").arg(auth));
             // The session changes to the user FIT only after that user has been put in the group
             // ALL, the same group the document below carries in ugrpGUID.
             LogProgramSession(QStringLiteral("FIT"), QStringLiteral("fit"));
             conn->ExecuteDirect(QStringLiteral("DELETE FROM opng WHERE GUID = '{FIT-RV}'"));
             // The sums agree: 123456.78 net and 28395.06 tax make 151851.84. Six-digit amounts
             // and a long buyer's name fill the columns, and data_vat falls in the month opened
             // below.
             conn->ExecuteDirect(QStringLiteral(
                 "INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, datasprzed, data_vat, KontrNazwa, Kontrnip, "
                 "KontrAdres, netto, vat, brutto, tabwartnetto10, tabwartvat10, tabwartbrutto10, ugrpGUID) VALUES "
                 "('{FIT-RV}', 1, 'FV 1234/2026', '2026-05-04', '2026-05-04', '2026-05-04', "
                 "'Przedsiębiorstwo Handlowo-Usługowe Żuraw Spółka z ograniczoną odpowiedzialnością', '5260250995', "
                 "'ul. Długa 12/3, 80-001 Gdańsk', 123456.78, 28395.06, 151851.84, 123456.78, 28395.06, 151851.84, "
                 "'ALL')"));
             vatRegister = std::make_unique<TVatRegister>(conn.get());
             // Any day of the month would name it; the document of 4 May 2026 has to be inside, or
             // the grid would be measured empty.
             vatRegister->OpenRegister(QStringLiteral("S"), TVatRegisterFilter::Month(QDate(2026, 5, 1)));
             auto window = TFDBC_Rejestry_Deklaracje::Make(vatRegister.get(), QStringLiteral("Rejestr VAT sprzedaży"));
             window->Initialize();
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "fit_rejestr_vat"},
        {"JPK_V7 declaration editor",
         [] {
             // Only constructed, not executed, so it needs no stored declaration; the entries
             // using unboundEditor work the same way.
             auto editor = std::make_unique<TEDekl_JPKV7>(202201);
             editor->Modal = false;
             editor->setAttribute(Qt::WA_DeleteOnClose, false);
             return std::unique_ptr<QWidget>(std::move(editor));
         },
         "fit_edytor_jpk_v7"},
        {"VAT-UE declaration editor", [] { return unboundEditor(std::make_unique<TEDekl_VAT_UE>()); }, "fit_edytor_vat_ue"},
        {"VAT-UEK correction editor", [] { return unboundEditor(std::make_unique<TEDekl_VAT_UE_kor>()); },
         "fit_edytor_vat_uek"},
        {"VAT-27 declaration editor", [] { return unboundEditor(std::make_unique<TEDekl_VAT27>()); }, "fit_edytor_vat27"},
        {"VAT-27 definition editor", [] { return unboundEditor(std::make_unique<TEDef_VAT27>()); }, "fit_edytor_def_vat27"},
        {"VAT-UE definition editor", [] { return unboundEditor(std::make_unique<TEDef_VAT_UE>()); }, "fit_edytor_def_vat_ue"},
        {"declaration history",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TEeDekl_InfoDlg>(QStringLiteral("{BRAK}"), 0)); },
         "fit_historia_wysylek"},
    };
    // Filled by CheckWindowsFit and then compared with the window classes found in the sources, so
    // the two calls must keep this order.
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    // The exception covers a class that is only a base: its derived editors are opened above, and
    // it has no sample of its own. A further exception needs its reason given in the same way.
    ExpectEveryWindowClassOpened({QStringLiteral("tax")}, opened,
                                 {{QStringLiteral("TEDefVatRegisters"), QStringLiteral("the two definition editors' base")}});
}
