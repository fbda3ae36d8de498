// The settlements window and the settling dialog over documents on the
// server: each fits the small screen at the normal and the large font, and
// a payment settled through the dialog lands on the server as the pairing
// rule says, the window then listing what the server stored.

#include "settlements/tests/SettlementFixture.h"

#include "settlements/D_Rozrachunki.h"
#include "settlements/interest/InterestNoteMarker.h"
#include "settlements/prints/BalanceConfirmations.h"
#include "settlements/prints/InterestNotes.h"
#include "settlements/prints/SettlementPrints.h"
#include "settlements/state/ShellRozrachunki.h"
#include "settlements/windows/E_Rozliczenie.h"
#include "settlements/windows/F_DBCRozrachunki.h"
#include "settlements/windows/counterparty/FRKontrah_Stan_Rozrach.h"
#include "settlements/windows/cashreceipt/E_MakeKPDoOperIdn.h"
#include "settlements/windows/collection/E_NotkaWindykacyjnaDlg.h"
#include "settlements/windows/confirmations/E_PotwSaldWizard.h"
#include "settlements/windows/fiscal/F_DBCKasyFis.h"
#include "settlements/fiscal/D_KasaFis.h"
#include "settlements/windows/serverdialog/E_RozliczE.h"
#include "settlements/windows/instalments/E_RatyWizard.h"
#include "settlements/windows/rodocument/E_Rozrachunki.h"

#include "trade/documents/RozliczeniaGUI.h"
#include "trade/places/tests/RecordingLedger.h"
#include "trade/places/windows/TradeServicePlaces.h"

#include "services/ScriptedScreenApplication.h"

#include "controls/WinChldPanel.h"
#include "grids/JDBGrid.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "support/Picture.h"
#include "support/StubPresentRep.h"
#include "support/WindowFit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// The shared data is one payment of 100 against invoices of 60 and 70. It cannot cover both, so
// the order of settling shows in the amounts: the invoice taken first is closed and the other
// stays partly open.
class SettlementWindows : public SettlementFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the calls below work on the database it prepares.
        SettlementFixture::SetUp();
        LogProgramSession();
        Services::Install<IUser>(std::make_shared<FakeUser>(u"ewa"_s));
        doc("{KP}", 20, 0, "100", nullptr, "0", "2024-01-15", "2024-01-15");
        exec("UPDATE opng SET nrdokkas = 'KP 1/2024' WHERE GUID = '{KP}'");
        doc("{F1}", 1, 1, "60", "60", "1", "2024-01-02", "2024-01-09");
        doc("{F2}", 1, 1, "70", "70", "1", "2024-01-03", "2024-01-10");
        // The number is built from the last two characters of the key, so {F1} becomes "FV 1}", a
        // text the instalments test expects. The long name with Polish letters and quotation marks
        // makes the fit checks work with wide text.
        exec("UPDATE opng SET nrdokfin = CONCAT('FV ', RIGHT(GUID, 2)), KontrNazwa = 'Przedsiębiorstwo Handlowe „Żuraw” sp. z o.o.'");
    }
    void TearDown() override
    {
        // The services outlive a single test, so the fake user is taken out again before the base
        // tears down.
        Services::Install<IUser>(nullptr);
        SettlementFixture::TearDown();
    }
    // Deletes before it inserts, so it works whether or not the party exists already. The account
    // 201-1-1 is what the document editor is later expected to fill in.
    void partyK1()
    {
        exec("DELETE FROM kontrah WHERE GUID = '{K1}'");
        exec("INSERT INTO kontrah SET GUID = '{K1}', symbol = 'K1', nazwa = 'Przedsiębiorstwo Handlowe „Żuraw” sp. z o.o.', "
             "PlatnikGUID = '', kontofk = '201-1-1'");
    }
};

}   // namespace

TEST_F(SettlementWindows, EveryWindowFitsTheSmallScreen)
{
    // The module and the fiscal data module are declared outside the sample functions because the
    // windows built there still use them after the function has returned.
    TDRozrachunki module;
    std::unique_ptr<TDKasaFis> fiscal;
    // Each sample gives the window's class name, a function that builds it ready to be shown, and
    // a name of its own. The functions bring each window to a state with data in it, since an
    // empty window would say little about the fit.
    const QList<TWindowSample> samples{
        {"TFDBCRozrachunki",
         [&module] {
             module.ShellRozrachunki->OpenIfClosed(false);
             return std::unique_ptr<QWidget>(TFDBCRozrachunki::CreateBrowsing(&module));
         },
         "fit_rozrachunki"},
        {"TERozliczenie",
         [this] {
             auto d = std::make_unique<TERozliczenie>(conn.get(), u"{KP}"_s);
             EXPECT_TRUE(d->Load());
             // One candidate is checked, so the window is measured with an order number and an
             // allotted amount in it.
             d->Toggle(0);
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "fit_rozliczenie"},
        {"TFRKontrah_Stan_Rozrach",
         [this] {
             exec("DELETE FROM kontrah WHERE GUID = '{K1}'");
             exec("INSERT INTO kontrah SET GUID = '{K1}', symbol = 'K1', nazwa = 'Płatnik', PlatnikGUID = ''");
             auto f = std::make_unique<TFRKontrah_Stan_Rozrach>();
             f->SetKontrahGUID(u"{K1}"_s);
             f->resize(760, 420);
             return std::unique_ptr<QWidget>(std::move(f));
         },
         "fit_kontrah_stan_rozrach"},
        {"TERozliczE",
         [] {
             auto d = std::make_unique<TERozliczE>(u"{KP}"_s, u"Wpłata za faktury „Żuraw” — styczeń"_s);
             EXPECT_TRUE(d->Open());
             d->ToggleCurrent(d->GridRozlicz);
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "fit_rozlicz_e"},
        {"TENotkaWindykacyjnaDlg",
         [] {
             // The rows are made up by hand; 1086 days gives the dialog a four-digit count to find
             // room for.
             return std::unique_ptr<QWidget>(std::make_unique<TENotkaWindykacyjnaDlg>(std::vector<TDebtNoteRow>{
                 {u"{F1}"_s, 12, Currency(60)}, {u"{F2}"_s, 1086, Currency(70)}}));
         },
         "fit_notka_windykacyjna"},
        {"TEPotwSaldWizard",
         [] {
             auto w = std::make_unique<TEPotwSaldWizard>(true, false, pmPreview);
             // The date is set before the payers are loaded, as the list is drawn up as at that
             // date.
             w->EData->setDate(QDate(2024, 2, 1));
             EXPECT_TRUE(w->LoadPayers());
             w->SetCurrentPage(w->PayersPage);
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_potw_sald_wizard"},
        {"TEMakeKPDoOperIdn",
         [this] {
             auto d = std::make_unique<TEMakeKPDoOperIdn>();
             // The identifier is read back from the server, because the fixture and not this test
             // decides its value.
             d->EIdn->setText(value("SELECT idn FROM opng WHERE GUID = '{F1}'"));
             EXPECT_TRUE(d->GoToPanelKwota());
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "fit_kp_do_sprzedazy"},
        {"TFDBCKasyFis",
         [this, &fiscal] {
             exec("DELETE FROM kasy_fis");
             exec("INSERT INTO kasy_fis SET nazwa = 'Kasa sklepowa „Żuraw” nr 1', nr_com = 3, nr_tem = 12, opis = 'Sklep przy ul. Długiej'");
             // The data module is created after the row is inserted and is kept in the outer
             // variable, since the window holds only a pointer to it.
             fiscal = std::make_unique<TDKasaFis>();
             return std::unique_ptr<QWidget>(TFDBCKasyFis::CreateBrowsing(fiscal.get()));
         },
         "fit_kasy_fis"},
        {"TEKasaFis",
         [] {
             TKasaFis k;
             k.nazwa = u"Kasa sklepowa „Żuraw” nr 1"_s;
             k.lan_info = u"192.168.1.20:6001"_s;
             return std::unique_ptr<QWidget>(std::make_unique<TEKasaFis>(k));
         },
         "fit_kasa_fis"},
        {"TERozrachunki",
         [this] {
             // The counterparty must be stored before the editor is given a document that refers
             // to it.
             partyK1();
             TRODocumentData d = RODocument::New(43);
             d.KontrGUID = u"{K1}"_s;
             d.Kwota = Currency(1234567);
             d.NrDokFin = u"NOTA/2024/000123"_s;
             d.Opis = u"Nota obciążeniowa za „transport” — styczeń"_s;
             return std::unique_ptr<QWidget>(std::make_unique<TERozrachunki>(conn.get(), d));
         },
         "fit_rozrachunki_ro"},
        {"TERatyWizard",
         [this] {
             auto w = std::make_unique<TERatyWizard>(conn.get(), u"{F1}"_s, Currency(60));
             w->EIloscRat->setValue(4);
             // Next moves on to the page with the rows, the one that has the grid to be measured.
             EXPECT_TRUE(w->Next());
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_raty"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    // Comes after the fit check, which fills the set of opened windows that is compared here with
    // the folder.
    ExpectEveryWindowClassOpened({u"settlements/windows"_s}, opened);
}

// The dialog's choice, saved, is what the server stores; the window lists it.
TEST_F(SettlementWindows, APaymentSettledInTheDialogLandsOnTheServer)
{
    TERozliczenie dialog(conn.get(), u"{KP}"_s);
    ASSERT_TRUE(dialog.Load());
    ASSERT_EQ(dialog.Model->rowCount(), 2);
    // In the order of their due dates; checked second (by Space), then first.
    dialog.show();
    // Row 1 is {F2}, due a day after {F1}. The key event goes to the grid and acts on its current
    // cell, so that cell is set first.
    dialog.Grid->setCurrentIndex(dialog.Model->index(1, 1));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s);
    QCoreApplication::sendEvent(dialog.Grid, &space);
    dialog.Toggle(0);
    // The first column shows the order of checking, not of the rows. {F2} was checked first and
    // takes its full 70 of the 100; {F1} gets the 30 left over.
    EXPECT_EQ(dialog.Model->index(1, 0).data().toString(), u"1"_s);
    EXPECT_EQ(dialog.Model->index(0, 0).data().toString(), u"2"_s);
    EXPECT_EQ(dialog.Model->index(1, 2).data().toString(), u"70,00"_s);
    EXPECT_EQ(dialog.Model->index(0, 2).data().toString(), u"30,00"_s);
    // The whole payment is used up, 70 + 30.
    EXPECT_TRUE(dialog.LSum->text().endsWith(u"100,00"_s));
    ASSERT_TRUE(SavePicture(&dialog, u"settle_dialog.png"_s));
    ASSERT_TRUE(dialog.Save());
    // The figure after the slash is 0 for the document closed in full and 1 for the one that still
    // has an amount open.
    EXPECT_EQ(settled("{F2}"), u"70.0000/0"_s);
    EXPECT_EQ(settled("{F1}"), u"30.0000/1"_s);

    TDRozrachunki module;
    // The view is chosen before the data set is opened, so the first query already asks for the
    // unsettled documents alone.
    module.ShellRozrachunki->SetViewMode(rvUnsettled, false);
    module.ShellRozrachunki->OpenIfClosed(false);
    std::unique_ptr<TFDBCRozrachunki> window(TFDBCRozrachunki::CreateBrowsing(&module));
    window->resize(1000, 500);
    window->show();
    ASSERT_TRUE(SavePicture(window.get(), u"settlements_window.png"_s));
    ASSERT_TRUE(SaveLargePicture(window.get(), u"settlements_window_large.png"_s));
    TDataSet *ds = module.cdsRozrachunki;
    ASSERT_TRUE(ds->Active());
    // Only {F1} is left: {F2} is paid in full and the payment is used up. Of its 60, 30 is settled
    // and 30 remains.
    EXPECT_EQ(ds->RecordCount(), 1);
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{F1}"_s)));
    EXPECT_EQ(ds->FieldByName(u"CPozostalo"_s)->AsCurrency(), Currency(30));
    EXPECT_EQ(ds->FieldByName(u"CRozliczone"_s)->AsCurrency(), Currency(30));
    // The next bucket starts at day 1, so this one has no days to cover and its column is hidden.
    EXPECT_FALSE(ds->FieldByName(u"CPozostalo0"_s)->Visible());
    EXPECT_EQ(ds->FieldByName(u"CPozostalo1"_s)->DisplayLabel(), u"od 1-30"_s);
    // The view combo: all documents; the caption bar says the view is the
    // current one, and a view as at a date names its date.
    window->SetViewIndex(0);
    // All the documents means the payment and both invoices, settled or not.
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(window->CaptionPanel()->Caption(), TFDBCRozrachunki::Description + u"( AKTUALNE )"_s);
    // The date is entered before the view is switched, so that the caption names this date and not
    // the one the field started with.
    window->EAsOf->setDate(QDate(2026, 1, 31));
    window->SetViewIndex(6);
    EXPECT_EQ(window->CaptionPanel()->Caption(),
              u"Teczka zawierająca operacje podlegające rozliczeniom. ( NA DZIEŃ 2026-01-31 )"_s);
    // Leaving the view as at a date must bring the caption back; the date stays in the field but
    // no longer counts.
    window->SetViewIndex(2);
    EXPECT_EQ(window->CaptionPanel()->Caption(), TFDBCRozrachunki::Description + u"( AKTUALNE )"_s);
}

// The server-side dialog: Space checks a candidate, the chosen grid and the
// state show what the server counted, OK stores it; Cancel stores nothing
// and drops the server's table.
TEST_F(SettlementWindows, TheServerDialogSettlesOnOkAndNothingOnCancel)
{
    {
        // The block ends the first dialog's life before the second one opens on the same payment.
        TERozliczE dialog(u"{KP}"_s, QString());
        ASSERT_TRUE(dialog.Open());
        // An empty description is shown as a placeholder text and not as a blank.
        EXPECT_EQ(dialog.LOpis->text(), u"Rozliczany dokument: <Brak>"_s);
        ASSERT_EQ(dialog.cdsRozlicz()->RecordCount(), 2);
        dialog.show();
        dialog.GridRozlicz->setFocus();
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s);
        QCoreApplication::sendEvent(dialog.GridRozlicz, &space);
        EXPECT_EQ(dialog.cdsZaznaczone()->RecordCount(), 1);
        // The row under the cursor is {F1}: 60 is assigned and 100 - 60 = 40 of the payment is
        // still free.
        EXPECT_EQ(dialog.LInfo[1][1]->text(), u"60,00"_s);
        EXPECT_EQ(dialog.LInfo[1][2]->text(), u"40,00"_s);
        dialog.reject();
        EXPECT_EQ(value("SELECT COUNT(*) FROM rozrach"), u"0"_s);
        // A query on a table that does not exist throws, and that is how the test sees that the
        // cancelled dialog has dropped it.
        EXPECT_THROW(conn->ExecuteQuery(u"SELECT * FROM t_cdsNieRozlicz"_s), std::exception);
    }
    TERozliczE dialog(u"{KP}"_s, QString());
    ASSERT_TRUE(dialog.Open());
    // The second call checks the other candidate and does not undo the first, as the count of two
    // below shows.
    dialog.ToggleCurrent(dialog.GridRozlicz);
    dialog.ToggleCurrent(dialog.GridRozlicz);
    ASSERT_EQ(dialog.cdsZaznaczone()->RecordCount(), 2);
    ASSERT_TRUE(SaveLargePicture(&dialog, u"rozlicz_e_large.png"_s));
    // The second row up: it settles first.
    dialog.cdsZaznaczone()->Last();
    // The key is remembered because the test does not rely on which invoice is second; the checks
    // at the end follow whichever it was.
    const QString second = dialog.cdsZaznaczone()->FieldByName(u"GUID"_s)->AsString();
    dialog.MoveCurrent(true);
    // The cursor must travel with the moved row, so that a further move would act on the same
    // document.
    EXPECT_EQ(dialog.cdsZaznaczone()->FieldByName(u"GUID"_s)->AsString(), second);
    EXPECT_EQ(dialog.cdsZaznaczone()->FieldByName(u"lp"_s)->AsInteger(), 1);
    // The server stores the pairs here, while the dialog's working data still exists; accept only
    // closes the dialog afterwards.
    ASSERT_TRUE(dialog.ApplyOnServer());
    dialog.accept();
    EXPECT_EQ(value("SELECT COUNT(*) FROM rozrach WHERE idnoper = '{KP}'"), u"2"_s);
    // The row moved to the top is settled in full, 70 for {F2} or 60 for {F1}, and the other one
    // gets the remaining 30 or 40.
    EXPECT_EQ(settled(second == u"{F2}"_s ? "{F2}" : "{F1}"), second == u"{F2}"_s ? u"70.0000/0"_s : u"60.0000/0"_s);
}

// The rows checked in the settlements list make the note; its save lands on
// the server and the list then shows the expected payment date.
TEST_F(SettlementWindows, TheDebtNoteOfTheCheckedRowsLandsOnTheServer)
{
    TDRozrachunki module;
    module.ShellRozrachunki->SetViewMode(rvUnsettled, false);
    module.ShellRozrachunki->OpenIfClosed(false);
    TDataSet *ds = module.cdsRozrachunki;
    ASSERT_EQ(ds->RecordCount(), 3);
    // With no row checked the result is empty; it does not fall back on the current row.
    EXPECT_TRUE(TDebtCollectionNote::MarkedRows(ds, module.ShellRozrachunki->CheckFieldName).empty());
    // The check mark goes to the row under the cursor, so each document has to be located first.
    for (const char *g : {"{F1}", "{F2}"}) {
        ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(QString::fromLatin1(g))));
        module.ShellRozrachunki->ToggleCheckRow(module.ShellRozrachunki->CheckMode, QString());
    }
    const std::vector<TDebtNoteRow> rows = TDebtCollectionNote::MarkedRows(ds, module.ShellRozrachunki->CheckFieldName);
    ASSERT_EQ(rows.size(), 2u);
    // Reading the marked rows must leave the cursor where it was, on the last row checked, or the
    // user would lose his place in the list.
    EXPECT_EQ(ds->FieldByName(u"GUID"_s)->AsString(), u"{F2}"_s);
    TENotkaWindykacyjnaDlg dialog(rows);
    EXPECT_EQ(dialog.LZaznaczono->text(), u"2"_s);
    // The two open amounts together, 60 + 70.
    EXPECT_EQ(dialog.LPozostalo->text(), u"130,00"_s);
    // The days overdue run to today, so the expected values are worked out here. {F1} fell due a
    // day earlier and so always has one day more.
    const int f1 = int(QDate(2024, 1, 9).daysTo(QDate::currentDate())), f2 = int(QDate(2024, 1, 10).daysTo(QDate::currentDate()));
    EXPECT_EQ(dialog.LDniMin->text(), QString::number(std::min(f1, f2)));
    EXPECT_EQ(dialog.LDniMax->text(), QString::number(std::max(f1, f2)));
    EXPECT_EQ(dialog.MInfo->toPlainText(), TDebtCollectionNote::DefaultTemplate);
    EXPECT_EQ(dialog.EDataplatnosci_oczekiwana->minimumDate(), QDate::currentDate());
    // A date before the minimum is pulled up to today and not refused, so an expected payment can
    // never lie in the past.
    dialog.EDataplatnosci_oczekiwana->setDate(QDate::currentDate().addDays(-3));
    EXPECT_EQ(dialog.EDataplatnosci_oczekiwana->date(), QDate::currentDate());
    dialog.EDataplatnosci_oczekiwana->setDate(QDate::currentDate().addDays(7));
    dialog.MInfo->setPlainText(u"Klient prosi o rozłożenie na raty"_s);
    ASSERT_TRUE(dialog.Save());
    // The save goes straight to the server, so the open list shows the new date only after it is
    // read again. The row is then located anew.
    module.ShellRozrachunki->Refresh(false);
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{F2}"_s)));
    EXPECT_EQ(ds->FieldByName(u"dataplatnosci_oczekiwana"_s)->AsDateTime(),
              TDateTime(QDate::currentDate().addDays(7).toJulianDay() - QDate(1899, 12, 30).toJulianDay()));
    // The save writes one log entry for each document of the note, not one for the whole note.
    EXPECT_EQ(value("SELECT COUNT(*) FROM log WHERE miejsce = 4000 AND czynnosc = 9"), u"2"_s);
}

// The interest-note mark of the current row flips on the server and in the list, for receivables and payables only.
TEST_F(SettlementWindows, TheInterestNoteMarkFlipsOnTheServerAndInTheList)
{
    // Puts all the documents in a known state, so that the first trigger must give 1 and the
    // second 0.
    exec("UPDATE opng SET wystawiono_note_ods = 0");
    TDRozrachunki module;
    module.ShellRozrachunki->OpenIfClosed(false);
    std::unique_ptr<TFDBCRozrachunki> window(TFDBCRozrachunki::CreateBrowsing(&module));
    TDataSet *ds = module.cdsRozrachunki;
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{F1}"_s)));
    ASSERT_TRUE(InterestNoteMarker::AppliesTo(ds->FieldByName(u"gruparozrach"_s)->AsInteger()));
    window->ActionWystawionoNote->trigger();
    EXPECT_EQ(value("SELECT wystawiono_note_ods FROM opng WHERE GUID = '{F1}'"), u"1"_s);
    // The list shows the new mark and the cursor is still on the same document; without that the
    // second trigger would flip another row.
    EXPECT_EQ(ds->FieldByName(u"GUID"_s)->AsString(), u"{F1}"_s);
    EXPECT_EQ(ds->FieldByName(u"wystawiono_note_ods"_s)->AsInteger(), 1);
    window->ActionWystawionoNote->trigger();
    EXPECT_EQ(value("SELECT wystawiono_note_ods FROM opng WHERE GUID = '{F1}'"), u"0"_s);
    EXPECT_EQ(ds->FieldByName(u"wystawiono_note_ods"_s)->AsInteger(), 0);
    for (int g : {0, 3, 4, 6})
        EXPECT_FALSE(InterestNoteMarker::AppliesTo(g)) << g;
    // A payment (settlement group of its own) keeps its mark whatever is asked.
    const QString kpGroup = value("SELECT gruparozrach FROM opng WHERE GUID = '{KP}'");
    // The payment's group is assigned by the fixture, so it is read and tested first. If the mark
    // does not apply to it, Flip must return false and leave the stored value alone.
    if (!InterestNoteMarker::AppliesTo(kpGroup.toInt())) {
        EXPECT_FALSE(InterestNoteMarker::Flip(conn.get(), u"{KP}"_s));
        EXPECT_EQ(value("SELECT wystawiono_note_ods FROM opng WHERE GUID = '{KP}'"), u"0"_s);
    }
}

// "Stwórz spłatę tej operacji" asks the installed settlement services for a
// cash payment of the current row (refused for a registry-office document
// and said in Polish without the services); Edit hands the row's key to the
// edit road.
TEST_F(SettlementWindows, ThePaymentAndTheEditOfARowGoThroughTheirServices)
{
    // Stands in for the settlement services and notes the group and the key of each request
    // instead of opening a window.
    struct Recording : TRozliczeniaGUI {
        int SettleDocument(int Grupa, const QString &Guid, TPersistentDataSetShell *) override
        {
            Asked << QString::number(Grupa) + u':' + Guid;
            return 1;
        }
        QStringList Asked;
    } recording;
    auto screen = std::make_shared<TScriptedScreenApplication>();
    // The scripted screen takes the messages, so the test can read them and no message box waits
    // for a click.
    Services::TInstalled<TScreenApplication> installedScreen(screen);
    doc("{REG}", 104, 1, "10");
    TDRozrachunki module;
    module.ShellRozrachunki->OpenIfClosed(false);
    std::unique_ptr<TFDBCRozrachunki> window(TFDBCRozrachunki::CreateBrowsing(&module));
    TDataSet *ds = module.cdsRozrachunki;
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{F1}"_s)));
    window->ActionStworzSplate->trigger();
    // No services are installed yet, so the command must answer with a message and ask nobody.
    EXPECT_EQ(screen->Calls, QStringList{u"Info:"_s + TFDBCRozrachunki::NoServicesText});
    SetRozliczeniaGUI(&recording);
    // The services are held as a plain pointer to a local object. The guard is declared after that
    // object and so runs before it is destroyed, also when an assertion leaves the test early.
    auto uninstall = qScopeGuard([] { SetRozliczeniaGUI(nullptr); });
    window->ActionStworzSplate->trigger();
    EXPECT_EQ(recording.Asked, QStringList{u"6:{F1}"_s});
    EXPECT_EQ(ds->FieldByName(u"GUID"_s)->AsString(), u"{F1}"_s);
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{REG}"_s)));
    // The actions are enabled or disabled as the menu is about to show, so the signal is sent by
    // hand instead of opening the menu.
    emit window->PopupMenuGrid->aboutToShow();
    EXPECT_FALSE(window->ActionStworzSplate->isEnabled());
    EXPECT_FALSE(window->ActionRozlicz->isEnabled());
    // Called past the disabled action, the payment is still refused: the number of requests stays
    // at one.
    window->PayCurrent();
    EXPECT_EQ(recording.Asked.size(), 1);
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{F2}"_s)));
    // Back on an invoice the action is enabled again, so its state follows the current row and is
    // not left over from the last one.
    emit window->PopupMenuGrid->aboutToShow();
    EXPECT_TRUE(window->ActionStworzSplate->isEnabled());
    QStringList edited;
    // The edit hook is static and captures a local list by reference. It has to be cleared when
    // the test ends, or a later edit would write to a list that no longer exists.
    TFDBCRozrachunki::EditDocument = [&edited](const QString &GUID) {
        edited << GUID;
        return false;
    };
    auto unhook = qScopeGuard([] { TFDBCRozrachunki::EditDocument = nullptr; });
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{KP}"_s)));
    window->ExecuteEdit();
    EXPECT_EQ(edited, QStringList{u"{KP}"_s});
}

// Ctrl+F12 opens the current document's posting through the ledger's
// place; Ctrl+Shift+F12 posts an unposted document by its template first.
TEST_F(SettlementWindows, TheCurrentDocumentIsPostedThroughTheLedger)
{
    InstallTradeServicePlaces();
    auto ledger = std::make_shared<RecordingLedger>();
    Services::Install<ILedgerEntries>(ledger);
    // The guard takes things out in the reverse order, the ledger first and then the places, even
    // if an assertion ends the test early.
    const auto uninstall = qScopeGuard([] {
        Services::Install<ILedgerEntries>(nullptr);
        RemoveTradeServicePlaces();
    });
    // Makes {F2} a document already posted, while {F1} stays unposted, so the same command has to
    // take both of its ways.
    exec("UPDATE opng SET zaksiegowana = 1 WHERE GUID = '{F2}'");
    TDRozrachunki module;
    module.ShellRozrachunki->OpenIfClosed(false);
    std::unique_ptr<TFDBCRozrachunki> window(TFDBCRozrachunki::CreateBrowsing(&module));
    TDataSet *ds = module.cdsRozrachunki;
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{F1}"_s)));
    window->ActionAutoDekrForOper->trigger();
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{F2}"_s)));
    window->ActionAutoDekrForOper->trigger();
    window->ActionDekretuj->trigger();
    // The unposted {F1} is posted by its template and then opened, which makes two calls. {F2} is
    // only opened, once by each of the two commands.
    EXPECT_EQ(ledger->Calls, (QStringList{u"automat {F1}"_s, u"dekret {F1}"_s, u"dekret {F2}"_s, u"dekret {F2}"_s}));
    EXPECT_EQ(window->ActionAutoDekrForOper->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
}

// The print menu's calls to pay and notes: from the menu of the window,
// the checked rows of one payer reach the presenter as keys with one
// request for that payer; without a checked row the current row's payer.
TEST_F(SettlementWindows, TheCallToPayOfTheCheckedRowsGoesOncePerPayer)
{
    struct Request {
        QString Scenario, Object, Params;
    };
    // A new presenter is made for printing and then owned by the code that prints, so it writes to
    // lists outside itself that the test can still read afterwards.
    struct Recording : StubPresentRep {
        std::vector<Request> *Log = nullptr;
        QStringList *Keys = nullptr;
        bool PresentForGUID(const QString &S, const QString &G, TPresentMode, const Variant &, const Variant &,
                            const QString &P) override
        {
            Log->push_back({S, G, P});
            return true;
        }
        bool SetCheckedFromDataSet(TDataSet *ds) override
        {
            // Goes through the whole data set and notes the checked rows in the order in which
            // they stand there.
            for (ds->First(); !ds->Eof(); ds->Next())
                if (ds->FieldByName(u"Checked"_s)->AsInteger() != 0)
                    *Keys << ds->FieldByName(u"GUID"_s)->AsString();
            return true;
        }
    };
    std::vector<Request> log;
    QStringList keys;
    // Make returns a reference to a maker shared by the whole program, so the old one is kept and
    // put back by the guard below; otherwise later tests would get this recorder.
    const auto saved = SettlementPrints::Make();
    SettlementPrints::Make() = [&] {
        auto p = std::make_unique<Recording>();
        p->Log = &log;
        p->Keys = &keys;
        return std::unique_ptr<IPresentRep>(std::move(p));
    };
    const auto restore = qScopeGuard([&] { SettlementPrints::Make() = saved; });
    TDRozrachunki module;
    module.ShellRozrachunki->SetViewMode(rvUnsettled, false);
    module.ShellRozrachunki->OpenIfClosed(false);
    std::unique_ptr<TFDBCRozrachunki> window(TFDBCRozrachunki::CreateBrowsing(&module));
    TDataSet *ds = module.cdsRozrachunki;
    // The entry as the print menu holds it.
    QMenu menu;
    window->PresenterItems->FillMenu(pkPrintKind, &menu);
    QAction *call = nullptr;
    QStringList texts;
    // The menu has submenus and the function calls itself for each, which is why it is a
    // std::function and not a plain lambda.
    std::function<void(QMenu *)> walk = [&](QMenu *m) {
        for (QAction *a : m->actions()) {
            texts << a->text();
            if (a->menu())
                walk(a->menu());
            else if (a->text().endsWith(u"Wezwanie do zapłaty"_s))
                call = a;
        }
    };
    walk(&menu);
    ASSERT_NE(call, nullptr) << texts.join(u" / "_s).toStdString();
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{F1}"_s)));
    // Nothing is checked yet, so the payer comes from the current row. The parameters are empty
    // and no keys are handed over.
    call->trigger();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Scenario, u"STPRN_ROZRACH_WEZW_DO_ZAPLATY"_s);
    EXPECT_EQ(log[0].Object, u"{K1}"_s);
    EXPECT_EQ(log[0].Params, QString());
    EXPECT_TRUE(keys.isEmpty());
    log.clear();
    for (const char *g : {"{F1}", "{F2}"}) {
        ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(QString::fromLatin1(g))));
        module.ShellRozrachunki->ToggleCheckRow(module.ShellRozrachunki->CheckMode, QString());
    }
    call->trigger();
    // Two checked invoices of the same payer make one request. The parameter says that the rows
    // were checked, and the keys say which.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Object, u"{K1}"_s);
    EXPECT_EQ(log[0].Params, u"Zaznaczone=1"_s);
    // The keys arrive in the order of the list, which does not matter here, so they are sorted
    // before they are compared.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{u"{F1}"_s, u"{F2}"_s}));
}

namespace {

// A presenter that records the requests it is given.
struct RecordedRequest {
    QString Scenario, Object, Params, OptionA, OptionB;
};
// Also keeps both options as text, since they show which language was asked for and whether the
// dialog is suppressed.
struct RecordingRequests : StubPresentRep {
    // Whoever makes the presenter sets this before handing it over, since each request is written
    // through it. The log must outlive the presenter.
    std::vector<RecordedRequest> *Log = nullptr;
    bool PresentForGUID(const QString &S, const QString &G, TPresentMode, const Variant &A, const Variant &B,
                        const QString &P) override
    {
        Log->push_back({S, G, P, VarToStr(A), VarToStr(B)});
        return true;
    }
};

}   // namespace

// The notes from the print menu: the checked row (or, for the note "for
// all", every row after the marks are cleared) reaches the server as a key,
// the date and the payers' choice are asked, one request goes per chosen
// payer, and only a note printed on paper with the mark question answered
// Yes marks the documents it lists; a preview asks nothing and marks nothing.
TEST_F(SettlementWindows, InterestNotesAskTheDateAndThePayersAndMarkOnlyAPrintedNote)
{
    // The rate applies from the year 2000, long before the due dates, so interest can be worked
    // out for all the overdue documents.
    exec("INSERT INTO tabodsetki (tabelaGUID, data, procent) VALUES ('{ODSETKI}', '2000-01-01', 11.25)");
    // An invoice of a second payer, so that a choice of payers and one request for each can be
    // told apart from a single note.
    doc("{F3}", 1, 1, "90", "90", "1", "2024-01-04", "2024-01-11", "{K2}");
    exec("UPDATE opng SET nierozliczony = 1, CRozliczone = 0 WHERE GUID IN ('{F1}', '{F2}', '{F3}')");
    std::vector<RecordedRequest> log;
    const auto saved = InterestNotes::Make();
    InterestNotes::Make() = [&] {
        auto p = std::make_unique<RecordingRequests>();
        p->Log = &log;
        return std::unique_ptr<IPresentRep>(std::move(p));
    };
    const auto restore = qScopeGuard([&] { InterestNotes::Make() = saved; });
    auto screen = std::make_shared<TScriptedScreenApplication>();
    Services::TInstalled<TScreenApplication> installedScreen(screen);
    TDRozrachunki module;
    module.ShellRozrachunki->SetViewMode(rvUnsettled, false);
    module.ShellRozrachunki->OpenIfClosed(false);
    std::unique_ptr<TFDBCRozrachunki> window(TFDBCRozrachunki::CreateBrowsing(&module));
    TDataSet *ds = module.cdsRozrachunki;
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{F1}"_s)));
    module.ShellRozrachunki->ToggleCheckRow(module.ShellRozrachunki->CheckMode, QString());
    // The cursor is moved to the other payer's invoice on purpose: the note must go to {K1}, whose
    // row is checked, and not to {K2}, whose row is current.
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{F3}"_s)));
    const QDate date(2024, 6, 30);
    // The check list's answer: the entries of the payers the keys offer, all ticked.
    const auto answer = [&](const QStringList &keys, bool debit) {
        EXPECT_TRUE(SettlementPrints::StoreKeys(keys));
        QStringList entries;
        for (const InterestNotes::TPayer &p : InterestNotes::Payers(ConnectSupport()->GetConnection(), debit, date))
            entries << InterestNotes::EntryText(p);
        screen->Values = {Variant(QDateToDateTime(date)), Variant(entries.join(u'\n'))};
        return entries.size();
    };
    // The checked row: one payer offered; printed, marked.
    ASSERT_EQ(answer({u"{F1}"_s}, false), 1);
    // The one Yes is for the question whether to mark the printed documents.
    screen->Answers = {true};
    window->ExecuteReportById(210, pkPrintKind, Variant());
    ASSERT_EQ(log.size(), 1u) << screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(log[0].Scenario, u"STPRN_ROZRACH_NOTA_ODSETKOWA2"_s);
    EXPECT_EQ(log[0].Object, u"{K1}"_s);
    EXPECT_EQ(log[0].Params, u"Zaznaczone=1;data=2024-06-30;czy_na_dzien=N;czy_wystawiona=N;platnik={K1}"_s);
    EXPECT_TRUE(screen->Calls.contains(u"Question:"_s + InterestNotes::MarkQuestion)) << screen->Calls.join(u'\n').toStdString();
    // {F2} belongs to the same payer but was not checked, so it is not on the note and stays
    // unmarked.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(GUID ORDER BY GUID) FROM opng WHERE wystawiono_note_ods = 1"), u"{F1}"_s);
    // For all: the marks cleared, every row; the noted document left out; a preview marks nothing.
    log.clear();
    screen->Calls.clear();
    // {K1} is still offered although {F1} now has its note, because {F2} is without one; {K2}
    // comes in with {F3}.
    ASSERT_EQ(answer({u"{F1}"_s, u"{F2}"_s, u"{F3}"_s}, false), 2);
    window->ExecuteReportById(205, pkPreviewKind, Variant());
    ASSERT_EQ(log.size(), 2u) << screen->Calls.join(u'\n').toStdString();
    // The order of the payers is not fixed, so the test takes whichever request is not for {K1}
    // and expects {K2}.
    EXPECT_EQ(log[0].Object == u"{K1}"_s ? log[1].Object : log[0].Object, u"{K2}"_s);
    // Only the later request suppresses the dialog, so the user is asked once and not for each
    // payer.
    EXPECT_EQ(log[1].OptionB, u"NoDialog"_s);
    EXPECT_TRUE(screen->Calls.filter(u"Question:"_s).isEmpty());
    // The one marked document is still {F1} from the first printing.
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE wystawiono_note_ods = 1"), u"1"_s);
    // Printing for all has cleared the check mark that {F1} carried.
    EXPECT_EQ(ds->FieldByName(module.ShellRozrachunki->CheckFieldName)->AsInteger(), 0);
    // A debit note, grouped, for the payers ticked: one request; answering No to the mark marks nothing.
    log.clear();
    screen->Answers = {false};
    ASSERT_EQ(answer({u"{F1}"_s, u"{F2}"_s, u"{F3}"_s}, true), 2);
    window->ExecuteReportById(225, pkPrintKind, Variant());
    // The grouped note covers both payers in a single request, unlike the two requests above.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Scenario, u"CScenPRN_ROZRACH_NOTA_OBCIAZENIOWA_GRP"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE wystawiono_note_ods = 1"), u"1"_s);
    // Cancelling the date prints nothing.
    log.clear();
    // With no scripted value the question about the date comes back as cancelled, and the command
    // has to stop there.
    screen->Values = {};
    window->ExecuteReportById(221, pkPrintKind, Variant());
    EXPECT_TRUE(log.empty());
}

// The balance confirmations' wizard: four pages in its new form, the
// server's payers as at the date on its last; finishing with nothing ticked
// prints the payer under the cursor, the ticked ones otherwise, in German
// through the foreign scenario; pictures at both fonts.
TEST_F(SettlementWindows, TheBalanceConfirmationWizardPrintsTheTickedPayers)
{
    doc("{F3}", 1, 1, "90", "90", "1", "2024-01-04", "2024-01-11", "{K2}");
    // The payers are drawn up as at a date, so the documents are given a posting date equal to
    // their date of issue.
    exec("UPDATE opng SET datadekretacji = datawystaw");
    std::vector<RecordedRequest> log;
    const auto saved = BalanceConfirmations::Make();
    BalanceConfirmations::Make() = [&] {
        auto p = std::make_unique<RecordingRequests>();
        p->Log = &log;
        return std::unique_ptr<IPresentRep>(std::move(p));
    };
    const auto restore = qScopeGuard([&] { BalanceConfirmations::Make() = saved; });
    TEPotwSaldWizard wizard(true, false, pmPrint);
    wizard.show();
    EXPECT_EQ(wizard.PageCount(), 4);
    wizard.GoLast();
    wizard.SetCurrentPage(wizard.DatePage);
    // All the documents are dated January 2024, so on 1 February both payers have a balance. The
    // date must be set before the payers are loaded.
    wizard.EData->setDate(QDate(2024, 2, 1));
    ASSERT_TRUE(wizard.LoadPayers());
    TDataSet *payers = wizard.Payers();
    ASSERT_EQ(payers->RecordCount(), 2);
    wizard.SetCurrentPage(wizard.PayersPage);
    ASSERT_TRUE(SavePicture(&wizard, u"potw_sald_wizard.png"_s));
    // Nothing ticked: the current payer alone.
    ASSERT_TRUE(payers->Locate(u"platnikGUID"_s, Variant(u"{K2}"_s)));
    // The printing is called directly with the wizard's data and choices, so the wizard itself
    // need not be finished and can be used again below.
    BalanceConfirmations::Print(payers, wizard.Choice(), pmPrint);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Object, u"{K2}"_s);
    EXPECT_EQ(log[0].Scenario, u"STPRN_POTW_SALD"_s);
    EXPECT_EQ(log[0].Params, u"aLang=0;Waluta=0;data=2024-02-01"_s);
    // Both ticked, in German.
    log.clear();
    // The tick goes to the current row, so the loop moves the cursor over all the payers.
    for (payers->First(); !payers->Eof(); payers->Next())
        wizard.TogglePayer();
    wizard.CBJezyk->setCurrentIndex(2);
    BalanceConfirmations::Print(payers, wizard.Choice(), pmPrint);
    ASSERT_EQ(log.size(), 2u);
    // A language other than the first changes the scenario. Its index, 2, goes out both as the
    // first option and as aLang in the parameters.
    EXPECT_EQ(log[0].Scenario, u"STPRN_POTW_SALD_WAL"_s);
    EXPECT_EQ(log[0].OptionA, u"2"_s);
    EXPECT_TRUE(log[0].Params.startsWith(u"aLang=2;"_s));
    // The first request leaves the dialog on and the second switches it off, so that it appears
    // once for the whole batch.
    EXPECT_EQ(log[0].OptionB, QString());
    EXPECT_EQ(log[1].OptionB, u"NoDialog"_s);
    ASSERT_TRUE(SaveLargePicture(&wizard, u"potw_sald_wizard_large.png"_s));
    wizard.SetCurrentPage(0);
    ASSERT_TRUE(SavePicture(&wizard, u"potw_sald_wizard_tryb_large.png"_s));
}

// The settlement document's editor: -200 typed into a receivable turns it
// into its correction, the counterparty's account comes with Shift+F12,
// and the save lands on the server as the list then shows it.
TEST_F(SettlementWindows, TheSettlementDocumentEditorSavesWhatItShows)
{
    // The counterparty has to be on the server before it is looked up in the combo box below.
    partyK1();
    TERozrachunki editor(conn.get(), RODocument::New(43));
    EXPECT_TRUE(editor.CBRodzaj->isEnabled());
    // "Podlega rozliczeniom" is the repayments' only.
    EXPECT_TRUE(editor.CBRozrachunek->isHidden());
    editor.CBKontrahent->setCurrentIndex(editor.CBKontrahent->findData(u"{K1}"_s));
    editor.TakeCounterpartyAccount();
    EXPECT_EQ(editor.EKontofk->text(), u"201-1-1"_s);
    editor.EZaplacono->setText(u"-200,00"_s);
    // Setting the text from code does not move the focus, so the step that follows leaving the
    // field is called by hand. It is the step that turns kind 43 into 48 for a negative amount.
    editor.AmountLeft();
    EXPECT_EQ(editor.CBRodzaj->currentData().toInt(), 48);
    // The amount is typed the Polish way, with a space between the thousands and a decimal comma,
    // and must be stored as -1234.5000.
    editor.EZaplacono->setText(u"-1 234,50"_s);
    editor.ENrdokfin->setText(u"NOTA/7"_s);
    editor.EDatawystaw->setDate(QDate(2024, 1, 20));
    editor.EDataplatnosci->setDate(QDate(2024, 2, 3));
    ASSERT_TRUE(editor.Save());
    const QString guid = editor.Data().GUID;
    // The posting date was never typed in; the save takes it from the date of issue, 20 January.
    EXPECT_EQ(value(u"SELECT CONCAT(rodzaj, '|', brutto, '|', CKwota, '|', kontofk, '|', datadekretacji) FROM opng "
                    "WHERE GUID = '%1'"_s.arg(guid)),
              u"48|-1234.5000|-1234.5000|201-1-1|2024-01-20"_s);
    // A stored document keeps its side; a positive amount turns it back.
    EXPECT_FALSE(editor.CBRodzaj->isEnabled());
    // The kind can no longer be chosen by hand, yet the sign of the amount still decides it. Here
    // the leaving step is not called, so the save itself must turn 48 back into 43.
    editor.EZaplacono->setText(u"300"_s);
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(value(u"SELECT CONCAT(rodzaj, '|', CKwota) FROM opng WHERE GUID = '%1'"_s.arg(guid)), u"43|300.0000"_s);
    TDRozrachunki module;
    module.ShellRozrachunki->OpenIfClosed(false);
    TDataSet *ds = module.cdsRozrachunki;
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(guid)));
    EXPECT_EQ(ds->FieldByName(u"WN"_s)->AsCurrency(), Currency(300));
    EXPECT_EQ(ds->FieldByName(u"nrdokfin"_s)->AsString(), u"NOTA/7"_s);
    // A refusal is shown and the editor stays with what was typed.
    auto screen = std::make_shared<TScriptedScreenApplication>();
    // Installed before the refused save, so that its message goes to the script and does not wait
    // for a click.
    Services::TInstalled<TScreenApplication> installedScreen(screen);
    // Without a document number the save is refused. The amount stays as the last save formatted
    // it, 300,00, and the number stays empty.
    editor.ENrdokfin->clear();
    EXPECT_FALSE(editor.Save());
    EXPECT_EQ(editor.EZaplacono->text(), u"300,00"_s);
    EXPECT_TRUE(editor.ENrdokfin->text().isEmpty());
}

// The instalments wizard over an invoice: the first of three changed, the
// last takes the rest, and the documents the server makes are the rows.
TEST_F(SettlementWindows, TheInstalmentsWizardMakesTheRowsItShows)
{
    partyK1();
    TERatyWizard wizard(conn.get(), u"{F1}"_s, Currency(60));
    // On the first page there are no rows yet, so the wizard can go on but not finish.
    EXPECT_TRUE(wizard.BtnNext->isEnabled());
    EXPECT_FALSE(wizard.BtnFinish->isEnabled());
    wizard.EIloscRat->setValue(3);
    ASSERT_TRUE(wizard.Next());
    ASSERT_EQ(wizard.Rows().size(), 3u);
    // 60 in three equal parts is 20 each.
    EXPECT_EQ(wizard.Rows()[2].CKwotaWal, Currency(20));
    QAbstractItemModel *model = wizard.Grid->model();
    // The second row keeps its 20, so the last becomes 60 - 30 - 20 = 10 and the sum stays at 60.
    ASSERT_TRUE(model->setData(model->index(0, 0), u"30,00"_s, Qt::EditRole));
    EXPECT_EQ(model->data(model->index(2, 0), Qt::DisplayRole).toString(), u"10,00"_s);
    EXPECT_TRUE(wizard.LSuma->text().contains(u"60,00 z 60,00"_s)) << wizard.LSuma->text().toStdString();
    // Only the last changed is undone.
    ASSERT_TRUE(model->setData(model->index(2, 0), u"15"_s, Qt::EditRole));
    EXPECT_EQ(wizard.Rows()[2].CKwotaWal, Currency(10));
    // Text that is not an amount is refused and leaves the row as it was, which the 20.0000 stored
    // below confirms.
    EXPECT_FALSE(model->setData(model->index(1, 0), u"abc"_s, Qt::EditRole));
    auto screen = std::make_shared<TScriptedScreenApplication>();
    Services::TInstalled<TScreenApplication> installedScreen(screen);
    ASSERT_TRUE(wizard.Finish());
    // Each instalment is a document of kind 43, numbered with the invoice's number and its own
    // place in the plan.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(nrdokfin, '=', CKwota) ORDER BY nrdokfin) FROM opng WHERE rodzaj = 43"),
              u"FV 1}/1=30.0000,FV 1}/2=20.0000,FV 1}/3=10.0000"_s);
    // The instalments take over the whole debt, so the invoice itself is closed.
    EXPECT_EQ(settled("{F1}"), u"60.0000/0"_s);
}

// The bad debts' commands check their rights and say they are not built.
TEST_F(SettlementWindows, TheBadDebtsCommandsCheckTheirRightsAndSaySoInPolish)
{
    auto screen = std::make_shared<TScriptedScreenApplication>();
    Services::TInstalled<TScreenApplication> installedScreen(screen);
    TDRozrachunki module;
    module.ShellRozrachunki->OpenIfClosed(false);
    std::unique_ptr<TFDBCRozrachunki> window(TFDBCRozrachunki::CreateBrowsing(&module));
    // The action is found by its object name, so the name is part of what this test holds fixed.
    auto *grant = window->findChild<QAction *>(u"ActionNalizcenieZlychDlugow"_s);
    ASSERT_TRUE(grant);
    grant->trigger();
    // The usual test user passes the check of rights and so gets as far as the message that the
    // command is not built.
    EXPECT_TRUE(screen->Calls.last().contains(TFDBCRozrachunki::BadDebtsMissingText)) << screen->Calls.last().toStdString();
    // The same user with level 0 for every right asked about.
    struct NoRights : FakeUser {
        using FakeUser::FakeUser;
        int GetLevel(const QString &) const override { return 0; }
    };
    Services::TInstalled<IUser> user(std::make_shared<NoRights>(u"ewa"_s));
    window->findChild<QAction *>(u"ActionRozliczenieZlychDlugow"_s)->trigger();
    // The message names the missing right and not the missing function, so the right is checked
    // first.
    EXPECT_TRUE(screen->Calls.last().contains(u"Uprawnienie: Rozrach_RozliczenieZlychDlugow"_s))
        << screen->Calls.last().toStdString();
}

// The print menu holds the settlement printouts where the user looks for
// them: the document, the transfer form, the calls to pay, the notes and
// the confirmations; the transfer form without the statements' module says so.
TEST_F(SettlementWindows, ThePrintMenuOffersTheSettlementPrintouts)
{
    auto screen = std::make_shared<TScriptedScreenApplication>();
    Services::TInstalled<TScreenApplication> installedScreen(screen);
    TDRozrachunki module;
    module.ShellRozrachunki->OpenIfClosed(false);
    std::unique_ptr<TFDBCRozrachunki> window(TFDBCRozrachunki::CreateBrowsing(&module));
    QMenu menu;
    window->PresenterItems->FillMenu(pkPrintKind, &menu);
    QStringList texts;
    // Carries the path down through the submenus, so an entry is checked together with the menu it
    // stands in.
    std::function<void(QMenu *, const QString &)> walk = [&](QMenu *m, const QString &path) {
        for (QAction *a : m->actions()) {
            // The entries' own mark (" · ") is not part of the path.
            const QString text = a->text().startsWith(u" · "_s) ? a->text().mid(3) : a->text();
            texts << path + text;
            if (a->menu())
                walk(a->menu(), path + text + u'/');
        }
    };
    walk(&menu, QString());
    // The end of each path is compared, so an entry may lie deeper than written here, but its own
    // menu must match. On a failure the whole menu is printed.
    for (const char *entry :
         {"Dokument", "Wygeneruj druk przelewu", "Wezwania do zapłaty/Ostateczne wezwanie do zapłaty",
          "Nota odsetkowa/Nota odsetkowa (dla zaznaczonych) (nowa)", "Nota odsetkowa/Nota obciążeniowa (dla wskazanego)",
          "Potwierdzenie sald (FRF)", "Potwierdzenie sald wg kont fk (FRF)",
          "Potwierdzenie sald (NEW)/...dla zaznaczonych", "Potwierdzenie sald (NEW)/...dla wszystkich",
          "Lista zaległości"})
        EXPECT_TRUE(std::any_of(texts.cbegin(), texts.cend(),
                                [&](const QString &t) { return t.endsWith(QString::fromUtf8(entry)); }))
            << entry << "\n" << texts.join(u'\n').toStdString();
    // Runs the report by its number, past the menu; with no module for the form the command must
    // answer with a message.
    window->ExecuteReportById(SettlementPrints::TransferFormReport, pkPrintKind, Variant());
    EXPECT_TRUE(screen->Calls.join(u'\n').contains(u"Druk przelewu nie jest dostępny"_s)) << screen->Calls.join(u'\n').toStdString();
}
