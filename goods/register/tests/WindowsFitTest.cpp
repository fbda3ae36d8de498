// Every window of the goods area opened at the normal and the large font on
// the smallest screen: it fits and nothing in it is cut.

#include "goods/prices/D_CenyRabaty.h"
#include "goods/towary/D_Towary.h"
#include "goods/register/windows/GoodsRegisterPlace.h"
#include "goods/register/windows/EInstancjeAlertMsg.h"
#include "goods/register/windows/EOfertyDlg.h"
#include "goods/prices/windows/E_KatRabat.h"
#include "goods/prices/windows/E_KlasyRabatowe.h"
#include "goods/delta/D_OperDelta.h"
#include "goods/delta/windows/E_OperDelta.h"
#include "goods/delta/windows/E_TowaryDelta.h"
#include "goods/prices/windows/E_MultiCeny.h"
#include "goods/prices/windows/E_Rabaty.h"
#include "goods/prices/windows/E_Skladniki_cen.h"
#include "goods/towary/ShlEECeny.h"
#include "goods/prices/ShlMatRab.h"
#include "goods/prices/ShlSkladnikiCen.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "goods/register/windows/FDBCGoodsRegister.h"
#include "goods/register/windows/E_Towary.h"
#include "goods/register/windows/FRTowrNgPhoto.h"
#include "goods/register/windows/F_EdycjaStanowMin.h"
#include "goods/towary/ShellETowary.h"
#include "dialogs/E_OkCancelDlg.h"
#include "goods/zestawienia/D_Zestawienia.h"
#include "goods/stan/D_Stan.h"
#include "goods/stan/windows/F_DBCAktualnyrStanWyborMag.h"
#include "goods/stan/windows/F_DBCStan.h"
#include "goods/stan/windows/F_DBCZestStan_mag_towaru.h"
#include "goods/zestawienia/windows/F_DBCZObrotyTowaru.h"
#include "goods/towary/GoodsCodes.h"
#include "goods/towary/windows/FDBCWyborKonkretnejInstancji.h"
#include "goods/towary/windows/FSimilarSegmentTowr.h"
#include "goods/towary/ShlPrzeliczniki.h"
#include "goods/towary/ShlZamienniki.h"
#include "goods/towary/windows/EPrzeliczniki.h"
#include "goods/towary/windows/EZamienniki.h"
#include "controls/DBMemo.h"

#include "appmodules/ModuleClasses.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"
#include "goods/towary/ShellTowary.h"
#include "dialogs/DbGuiSupport.h"
#include "services/DbGuiSupport.h"
#include "support/MemoryRegistry.h"
#include "support/WindowFit.h"
#include "support/WorkFixture.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QLineEdit>
#include <QScopeGuard>

namespace {

// Builds the windows of the goods area with data behind them and passes the builders to
// CheckWindowsFit, each with a title and a picture-style name. What a window borrows, such as a
// shell, a dataset or a module, is kept in the fixture or in the DTowary module, so it outlives
// the window returned by the builder. Rows common to the samples are inserted once for the suite;
// builders that need more add them with INSERT IGNORE, and the shortage check and the price module
// are made on first use and shared, so a builder can run again. The classes opened along the way
// are collected and checked at the end.
class GoodsWindowsFit : public WorkFixture {
public:
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        // A static function has no fixture object and so no conn to use; it opens a connection of
        // its own to the same database.
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        c.ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{W-1}', 'MLEKO', "
                                       "'Mleko 3,2% 1 l'), ('{W-2}', 'WIERTARKA', 'Wiertarka udarowa 750 W')"));
        // {I-1} belongs to the drill {W-2} and has both show_alert and a long note; the instance
        // notes sample loads it by this key.
        c.ExecuteDirect(QStringLiteral(
            "INSERT INTO towrng_instancje (guid, idntowr, opis, kod_kreskowy, show_alert, uwagi) VALUES "
            "('{I-1}', '{W-2}', 'Egzemplarz 1', '5901234123457', 1, 'Wymienić szczotki przed wydaniem; "
            "klient zgłaszał iskrzenie przy pracy ciągłej.')"));
    }

protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        services.Support->Title = QStringLiteral("Tarnik");
        // The service shares the fixture's registry object, so what the windows store through it
        // stays with this fixture.
        Services::Install<IRegistryWin>(registry);
        Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("jan")));
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
        // The module must exist before DTowary() is used below, and it is adopted after the
        // services so that they are there while it is built.
        ApplicationModules().Adopt(std::make_unique<TDTowary>(), QStringLiteral("DTowary"));
        RegisterGoodsRegisterPlace();
        DTowary()->ShellTowary->OpenIfClosed(false);
    }
    void TearDown() override
    {
        // Undoes SetUp from the end: the register place is released first, then the module is
        // destroyed, and only then are the services withdrawn.
        ReleaseGoodsRegisterPlace();
        ApplicationModules().DestroyAll();
        Services::Install<IDbGuiSupport>(nullptr);
        Services::Install<IRegistryWin>(nullptr);
        WorkFixture::TearDown();
    }

    // A stock check of one issue beyond the stock, for its dialogs.
    void checkShortage()
    {
        // delta doubles as the mark that the check has been done. Two samples call this function,
        // and a second run would replace datasets that delta and the notebook shell still point
        // to.
        if (delta)
            return;
        // Warehouse 1 holds one piece of {W-1}, while the position below issues 5.0, so four are
        // not covered and the dialogs have a shortage to show.
        conn->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{W-1}', 1, 1)"));
        shortageHeader = std::make_unique<TClientDataSet>();
        // AppendRecord fills fields by position, so this order must match the values below: rodzaj
        // 10, zmagazynu 1, domagazynu 0.
        for (const char *f : {"rodzaj", "zmagazynu", "domagazynu"})
            shortageHeader->FieldDefs().Add(QString::fromLatin1(f), ftInteger);
        shortageHeader->CreateDataSet();
        shortageHeader->AppendRecord({Variant(10), Variant(1), Variant(0)});
        shortagePositions = std::make_unique<TClientDataSet>();
        // Same rule over three groups: four strings, three integers, then ilosc. A field added in
        // the middle shifts the values after it in the record below.
        for (const char *f : {"GUID", "IdnTowr", "towrnazwa", "towrsymb"})
            shortagePositions->FieldDefs().Add(QString::fromLatin1(f), ftString, 50);
        for (const char *f : {"lp", "rodzaj", "zmagazynu"})
            shortagePositions->FieldDefs().Add(QString::fromLatin1(f), ftInteger);
        shortagePositions->FieldDefs().Add(QStringLiteral("ilosc"), ftFloat);
        // The definitions have to be complete by now, because CreateDataSet builds the fields from
        // them and opens the dataset for the record that follows.
        shortagePositions->CreateDataSet();
        shortagePositions->AppendRecord({Variant(QStringLiteral("{P-1}")), Variant(QStringLiteral("{W-1}")),
                                         Variant(QStringLiteral("Mleko 3,2% 1 l")), Variant(QStringLiteral("MLEKO")),
                                         Variant(1), Variant(10), Variant(1), Variant(5.0)});
        delta = std::make_unique<TDOperDelta>();
        // delta gets plain pointers; the header and the positions stay owned by the fixture.
        delta->SetHeader(shortageHeader.get());
        delta->SetPositions(shortagePositions.get());
        // The check comes before the notebook steps: it works out the shortages, the names are
        // then filled in, and only after that is the notebook taken over by the fixture.
        delta->CheckDocument(false, true);
        delta->FillNotebookNames();
        notebook = delta->NotebookDataSet();
        notebookShell = std::make_unique<TPersistentDataSetBrowseShell>();
        // The shell only shows the notebook here, so its record actions are switched off before
        // the dataset is attached.
        notebookShell->AllowRecordActions = false;
        notebookShell->SetDataSet(notebook.get());
    }

    std::shared_ptr<TMemoryRegistry> registry = std::make_shared<TMemoryRegistry>();
    // Declared ahead of delta and notebookShell, which point into these datasets. Members are
    // destroyed in reverse order, so the users go first.
    std::unique_ptr<TClientDataSet> shortageHeader, shortagePositions, notebook;
    std::unique_ptr<TDOperDelta> delta;
    std::unique_ptr<TPersistentDataSetBrowseShell> notebookShell, instanceShell;
    std::unique_ptr<TClientDataSet> instanceRows;
    // These two modules are built with the fixture and lent to their windows by address, unlike
    // prices, which is created when a sample first needs it.
    TDZestawienia turnover;
    TDStan stock;
    std::unique_ptr<TDCenyRabaty> prices;
};

}   // namespace

TEST_F(GoodsWindowsFit, EveryWindowFitsTheScreenAndShowsItsControlsWhole)
{
    // A sample is a title for messages, a function that builds the window and hands over its
    // ownership, and a name beginning with fit_.
    const QList<TWindowSample> samples = {
        {"goods register",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TFDBCGoodsRegister>(GoodsRegisterPlace())); },
         "fit_kartoteka_towarow"},
        {"discount classes matrix",
         [this] {
             // Two classes of typ K and two of typ T give the matrix entries on both sides. The
             // fixed idn values with INSERT IGNORE keep a repeated build from adding them twice.
             conn->ExecuteDirect(QStringLiteral(
                 "INSERT IGNORE INTO klasyrabatowe (idn, nazwa, typ) VALUES (901, 'Hurtownie farmaceutyczne', 'K'), "
                 "(902, 'Apteki', 'K'), (903, 'Środki czystości', 'T'), (904, 'Chemia gospodarcza', 'T')"));
             // The matrix and the class editor share one module. Both test for it, so neither
             // depends on the other having been built first.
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
             // The key is that of the instance inserted for the suite, whose long note gives the
             // window real text to lay out.
             dlg->LoadNotes(TEInstancjeAlertMsg::KindInstancja, QStringLiteral("{I-1}"));
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_uwagi_do_instancji"},
        {"goods turnover",
         [this] { return std::unique_ptr<QWidget>(std::make_unique<TFDBCZObrotyTowaru>(&turnover)); },
         "fit_obroty_towaru"},
        {"offers",
         [] {
             auto dlg = std::make_unique<TEOfertyDlg>(DTowary());
             // With an empty counterparty the dialog opens in goods mode, in which the supplier
             // column is shown as well.
             dlg->Prepare(QStringLiteral("{W-1}"), QString());
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_oferty_cenowe"},
        {"stock statement", [] { return std::unique_ptr<QWidget>(std::make_unique<TFDBCStan>(false)); },
         "fit_stany_magazynowe"},
        {"current stock",
         [this] { return std::unique_ptr<QWidget>(std::make_unique<TFDBCAktualnyrStanWyborMag>(&stock)); },
         "fit_aktualny_stan"},
        {"stock of a goods item over a period",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TFDBCZestStan_mag_towaru>()); },
         "fit_zestawienie_stanu_towaru"},
        {"shortage report",
         [this] {
             // Must come before the next line, which hands delta to the window; until the check
             // has run that pointer is null.
             checkShortage();
             return std::unique_ptr<QWidget>(std::make_unique<TETowaryDelta>(delta.get()));
         },
         "fit_braki_towarow"},
        {"reservation notebook",
         [this] {
             checkShortage();
             auto dlg = std::make_unique<TEOperDelta>();
             // The shell is attached before Prepare, so the notebook's fields are already known
             // when the window is prepared.
             dlg->SetShell(notebookShell.get());
             dlg->SetCaption(QStringLiteral("Braki lub niezgodności ilościowe towarów"));
             dlg->Prepare(0, 0, QIcon());
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_notatnik_rezerwacji"},
        {"multi-price editor",
         [] {
             TShlEECeny *shell = DTowary()->ShlEECeny;
             // The shell belongs to the module and may still be open with other settings. Closing
             // and refreshing it makes the new SingleTowar value count for the rows that are read.
             shell->SingleTowar = false;
             shell->Close();
             shell->RefreshCycle(false);
             auto w = std::make_unique<TEMultiCeny>();
             // Without this Execute would wait for the user to close the editor, and the builder
             // would never return it.
             w->Modal = false;
             w->Execute(Variant(), TEData::ModeEdit, shell);
             // The window belongs to the unique_ptr. If closing also deleted it, the pointer would
             // be left to delete it a second time. The same line serves the other editors below.
             w->setAttribute(Qt::WA_DeleteOnClose, false);
             // Execute has shown the editor; it is hidden again so that the check receives it
             // unshown, like the windows that were merely constructed.
             w->hide();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_multi_ceny"},
        {"discounts editor",
         [] {
             auto w = std::make_unique<TERabaty>();
             w->Modal = false;
             // Init comes before Execute, which is given the editor's own MatrixShell; the empty
             // strings leave the view without a particular key.
             w->Init(dvAll, QString(), QString(), QString(), QString());
             w->Execute(Variant(), TEData::ModeEdit, w->MatrixShell);
             w->setAttribute(Qt::WA_DeleteOnClose, false);
             w->hide();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_rabaty"},
        {"price components editor",
         [] {
             auto w = std::make_unique<TESkladniki_cen>();
             w->Modal = false;
             // The editor is tied to {W-1} first, so that ComponentsShell concerns this goods when
             // Execute takes it.
             w->Init(QStringLiteral("{W-1}"), QString());
             w->Execute(Variant(), TEData::ModeEdit, w->ComponentsShell);
             w->setAttribute(Qt::WA_DeleteOnClose, false);
             w->hide();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_skladniki_cen"},
        {"goods card",
         [] {
             TShellETowary *shell = DTowary()->ShellETowary;
             // The shell is put on the record in edit mode first, and Execute then gets the same
             // key; the two must agree or the card and its shell would concern different goods.
             shell->EditRecord(Variant(QStringLiteral("{W-1}")), TPersistentDataSetBrowseShell::saEdit);
             auto w = std::make_unique<TETowary>();
             w->Modal = false;
             w->Execute(Variant(QStringLiteral("{W-1}")), TEData::ModeEdit, shell);
             w->setAttribute(Qt::WA_DeleteOnClose, false);
             w->hide();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_karta_towaru"},
        {"minimum stock",
         [] {
             auto w = std::make_unique<TFEdycjaStanowMin>();
             // The list of warehouses comes from this callback, so it has to be set before Open,
             // which loads the goods. Two numbers stand for two warehouses.
             w->WarehouseList = [] { return QStringLiteral("1,2"); };
             w->Open(QStringLiteral("{W-1}"));
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_stany_minimalne"},
        {"goods photo",
         [] {
             // The photo is a frame and not a window, so it is embedded in a plain OK and Cancel
             // dialog to be measured.
             auto w = std::make_unique<TEOkCancelDlg>();
             w->SetCaption(QStringLiteral("Zdjęcie"));
             auto *frame = new TFRTowrNgPhoto;
             frame->EmbedFrame(w->ContentArea(), true);
             frame->SetTowarGUID(QStringLiteral("{W-1}"));
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_zdjecie_towaru"},
        {"name-segment pattern",
         [this] {
             // The segments are written before the window is built, so its lists can offer them.
             // On a combo box that is not editable, setCurrentText changes nothing when the text
             // is not in the list.
             conn->ExecuteDirect(QStringLiteral("UPDATE TowrNg SET nazwa_segment1 = 'Mleko', nazwa_segment2 = "
                                                "'3,2%' WHERE GUID = '{W-1}'"));
             auto w = std::make_unique<TFSimilarSegmentTowr>();
             w->Segments[0]->setCurrentText(QStringLiteral("Mleko"));
             w->Segments[1]->setCurrentText(QStringLiteral("3,2%"));
             w->EditSegment6->setText(QStringLiteral(" 1 l"));
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_wzorzec_segmentow"},
        {"instance choice",
         [this] {
             // The code searched for below, 590123412, is the old code of this second instance and
             // also the first nine characters of {I-1}'s code 5901234123457. Both instances belong
             // to {W-2}.
             conn->ExecuteDirect(QStringLiteral(
                 "INSERT IGNORE INTO towrng_instancje (guid, idntowr, opis, kod_kreskowy, kod_kreskowy_old, nr_seryjny) "
                 "VALUES ('{I-2}', '{W-2}', 'Egzemplarz 2', '0000000020', '590123412', 'SN-2')"));
             TParams params;
             // Both parameters get the same code, and its nine characters agree with the 9 passed
             // to GoodsInstanceCorrectionStatement.
             params.CreateParam(ftString, QStringLiteral("kod1")).SetValue(QStringLiteral("590123412"));
             params.CreateParam(ftString, QStringLiteral("kod2")).SetValue(QStringLiteral("590123412"));
             instanceRows = work->OpenQueryOwned(GoodsInstanceCorrectionStatement(9), &params);
             // The rows are labelled before the shell takes the dataset, so the window is prepared
             // with the labels in place.
             GoodsLabelInstanceRows(instanceRows.get());
             instanceShell = std::make_unique<TPersistentDataSetBrowseShell>();
             instanceShell->AllowRecordActions = false;
             instanceShell->SetDataSet(instanceRows.get());
             // The window holds only pointers to the shell and its rows, which is why both are
             // stored in the fixture and not in local variables.
             auto w = std::make_unique<TFDBCWyborKonkretnejInstancji>();
             w->SetShell(instanceShell.get());
             w->SetCaption(QStringLiteral("Wybór konkretnej instancji"));
             w->Prepare(900, 600, QIcon());
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_wybor_instancji"},
        {"substitutes editor",
         [this] {
             // Makes {W-2} a substitute of {W-1}, so the editor opened for {W-1} has a row to
             // show.
             conn->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO zamienniki (idn, idntowr, idntowr2, opis, priorytet) "
                                                "VALUES (901, '{W-1}', '{W-2}', 'Gdy brak mleka w magazynie', 1)"));
             TShlEZamienniki *shell = DTowary()->ShlEZamienniki;
             // The goods is set before the refresh, since the rows are read for the goods the
             // shell knows at that moment.
             shell->SetTowarGUID(QStringLiteral("{W-1}"));
             shell->Close();
             shell->RefreshCycle(false);
             auto w = std::make_unique<TEZamienniki>();
             w->Modal = false;
             w->Execute(Variant(), TEData::ModeEdit, shell);
             w->setAttribute(Qt::WA_DeleteOnClose, false);
             w->hide();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_zamienniki"},
        {"unit converters editor",
         [this] {
             // One converter of {W-1} from unit 5 to unit 4, with licz_L 1 and licz_M 6: a pack of
             // six cartons.
             conn->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO przeliczniki (GUID, idntowr, opis, jedn_wej, "
                                                "jedn_wyj, licz_L, licz_M) VALUES ('{PR-1}', '{W-1}', "
                                                "'Zgrzewka sześciu kartonów', 5, 4, 1, 6)"));
             TShlPrzeliczniki *shell = DTowary()->ShlPrzeliczniki;
             shell->TowarGUID = QStringLiteral("{W-1}");
             // Matches jedn_wyj of the row inserted above; with another unit here the shell would
             // be set for a different output unit than the row has. Both settings must precede the
             // refresh.
             shell->JednWyj = 4;
             shell->Close();
             shell->RefreshCycle(false);
             auto w = std::make_unique<TEPrzeliczniki>();
             w->Modal = false;
             w->Execute(Variant(), TEData::ModeEdit, shell);
             w->setAttribute(Qt::WA_DeleteOnClose, false);
             w->hide();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_przeliczniki"},
    };
    // Starts empty and is filled while the samples are checked, so the order of the next two calls
    // matters: the last one compares the window classes of the goods area with those collected. A
    // window class added to the area therefore needs a sample in the list above.
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({QStringLiteral("goods")}, opened);
}
