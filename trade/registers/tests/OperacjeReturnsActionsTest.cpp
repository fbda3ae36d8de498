// The operations register's customer-returns actions as a user reaches
// them from node 2000's "Korekty": the returns of a chosen counterparty, a
// return document from its notebook, and the return correction of its
// latest invoice from the representative's warehouse in the classic
// document window; what the server stores afterwards, the notebook too.

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/OperacjeReturnsActions.h"
#include "trade/registers/tests/RegisterUserFixture.h"

#include "trade/documents/NumDokSupport.h"
#include "trade/editors/tests/EditCopyWindowsStub.h"
#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/corrections/ShellZwroty.h"

#include "appmodules/ModuleClasses.h"
#include "dialogs/DbGuiSupport.h"
#include "db/Field.h"
#include "mainwin/PlaceDispatcher.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QAbstractItemModel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// The record lists as a test sees them: their captions and rows.
class ReturnsListGuiSupport : public TDbGuiSupport {
public:
    // Answering false means no row is picked, so an action that opens a list goes on as if the
    // user had cancelled it.
    bool ChoiceFromDataSet(const QString &Caption, TDataSet *DataSet, int, int) override
    {
        // Caption and row count are joined with a colon, so a list with one return ends in ":1"
        // and a test can compare both at once.
        Lists << Caption + u":"_s + QString::number(DataSet->RecordCount());
        return false;
    }
    QStringList Lists;
};

// Tests steer the actions through three replaced doors: the counterparty choice, the warehouse
// choice in the windows stub and the record list. What the actions asked is collected in members,
// and what they saved is read back with SQL.
class OperacjeReturnsActions : public RegisterUserFixture {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        // The notebook and the documents are checked over whole tables, so a row left in
        // notatnik_zwrotow would change the expected text.
        for (const char *t : {"TowrPo", "oppo_mag", "Magazyny", "notatnik_zwrotow", "numdok_taken"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // Two warehouses are needed because K1's latest invoice, FV 2, leaves warehouse 2, while
        // the tests choose warehouse 1. A search that ignored the warehouse would take FV 2
        // instead of FV 1.
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'M1', 'M1'), (2, 'M2', 'M2')");
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, nip, PlatnikGUID) VALUES "
             "('{K1}', 'ODB', 'Odbiorca', '5260250274', '{K1}'), ('{K2}', 'DRU', 'Drugi', '5250000000', '{K2}')");
        exec("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat) VALUES ('{T1}', 'MLEKO', 'Mleko', 15), "
             "('{T2}', 'SER', 'Ser', 15)");
        exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{T1}', 1, 100), ('{T2}', 1, 100)");
        // An invoice of K1 from warehouse 1, a later one from warehouse 2,
        // and a WZ of K1 not invoiced.
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, nrdokmag, kontrGUID, platnikGUID, "
             "KontrNazwa, Kontrnip, zmagazynu, domagazynu, datawystaw, datasprzed, datawplywu, kurs, netto, vat, "
             "brutto, Calc_Ver) VALUES "
             "(1, '{FV1}', 1, 0, '{G1}', 'FV 1', '', '{K1}', '{K1}', 'Odbiorca', '5260250274', 1, 0, "
             "CURDATE() - INTERVAL 2 DAY, CURDATE() - INTERVAL 2 DAY, CURDATE() - INTERVAL 2 DAY, 1, 30, 6.9, 36.9, 0), "
             "(2, '{FV2}', 1, 0, '{G1}', 'FV 2', '', '{K1}', '{K1}', 'Odbiorca', '5260250274', 2, 0, CURDATE(), "
             "CURDATE(), CURDATE(), 1, 30, 6.9, 36.9, 0), "
             "(3, '{WZ}', 10, 2, '{G1}', 'WZ 1', 'WZ 1', '{K1}', '{K1}', 'Odbiorca', '', 1, 0, CURDATE(), CURDATE(), "
             "CURDATE(), 1, 0, 0, 0, 0)");
        // Positions hang on their document by GUIDNg, and the amounts must agree with it: 10
        // pieces at 3 give 30 net, 6.9 VAT and 36.9 gross. The invoice positions carry their own
        // document number in idnoperfin, the WZ position 0. Its 6 pieces are enough for the 4 that
        // the return document test notes.
        exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, idnoperfin, rodzaj, lp, IdnTowr, towrsymb, towrnazwa, ilosc, "
             "cenanet, wartnet, wartvat, wartbrt, wartnetWal, kurs, idnvat, zmagazynu, datawplywu, datawystaw) VALUES "
             "('{P1}', '{FV1}', 1, 1, 1, 1, '{T1}', 'MLEKO', 'Mleko', 10, 3, 30, 6.9, 36.9, 30, 1, 15, 1, "
             "CURDATE() - INTERVAL 2 DAY, CURDATE() - INTERVAL 2 DAY), "
             "('{P2}', '{FV2}', 2, 2, 1, 1, '{T1}', 'MLEKO', 'Mleko', 10, 3, 30, 6.9, 36.9, 30, 1, 15, 2, CURDATE(), "
             "CURDATE()), "
             "('{P3}', '{WZ}', 3, 0, 10, 1, '{T1}', 'MLEKO', 'Mleko', 6, 3, 18, 4.14, 22.14, 18, 1, 15, 1, CURDATE(), "
             "CURDATE())");
        SetUpRegisterUser();
        // Kind 3 is the one the return correction is saved under, so it gets a number mask before
        // any editor opens.
        OperKinds()[3].mask = u"KFV %N/%YYYY"_s;
        Services::Install<INumDokSupport>(std::make_shared<TNumDokSupport>());
        Services::Install<IEditCopyWindows>(windows);
        // The fixture keeps its own pointers to the windows stub and the list stub, so a test can
        // change the answers or read the lists after installation.
        Services::Install<IDbGuiSupport>(lists);
        // The modal handler below enters no reason for the correction, so this setting is switched
        // off before anything is saved.
        reg().WriteBool(u"KorektaBlokadaWystawieniaBezWskazaniaPowodu"_s, false, u"E_Sprzedaz"_s);
        // The module is created only when none is present; TearDown destroys it with the others,
        // so the next test starts with a fresh one.
        if (!DSprzedaz())
            ApplicationModules().Adopt(std::make_unique<TDSprzedaz>(), u"DSprzedaz"_s);
        DSprzedaz()->Controller()->ShowSaveProgress = false;
        // The accessor gives a reference to a replaceable function. The old one has to be kept
        // before the assignment, or TearDown would have nothing to put back.
        savedChoice = OperacjeReturnsCounterpartyChoice();
        OperacjeReturnsCounterpartyChoice() = [this](const QString &caption, QString &key) {
            // The key is noted before it is overwritten, so the entry shows which counterparty the
            // choice started on: "... @{K1}" for the row FV 1.
            asked << caption + u" @"_s + key;
            // An empty chosen stands for a cancelled choice and leaves the key as it came.
            if (chosen.isEmpty())
                return false;
            key = chosen;
            return true;
        };
    }
    void TearDown() override
    {
        // The replacement captures this fixture, so it must be gone before the fixture is
        // destroyed; a later call would otherwise reach a dead object.
        OperacjeReturnsCounterpartyChoice() = savedChoice;
        Services::Install<IEditCopyWindows>(nullptr);
        Services::Install<IDbGuiSupport>(nullptr);
        Services::Install<INumDokSupport>(nullptr);
        // Modules go while the database fixture still stands, since its own TearDown comes last.
        // The register window is a local of each test and is already destroyed by now.
        ApplicationModules().DestroyAll();
        TearDownRegisterUser();
        DocumentController::TearDown();
    }
    // The window passes to the caller, who destroys it by leaving scope. The result is null when
    // the register did not open, so each test asserts it before use.
    std::unique_ptr<TFDBCSprzedaz> open()
    {
        TPlaceDispatcher dispatcher(nullptr);
        dispatcher.Execute(TFDBCSprzedaz::SysId);
        std::unique_ptr<TFDBCSprzedaz> w(qobject_cast<TFDBCSprzedaz *>(dispatcher.FindFormBySysId(TFDBCSprzedaz::SysId)));
        if (w) {
            w->resize(1100, 700);
            w->show();
            w->Activated();
            QApplication::processEvents();
            // Both invoices belong to K1, but the actions work from the current row, so it is set
            // explicitly and does not depend on the register's sorting.
            EXPECT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(u"FV 1"_s)));
        }
        return w;
    }
    static QAction *action(TFDBCSprzedaz *w, const char *name)
    {
        QAction *a = w->findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // Gives one text for the whole notebook, for example "{K1}:{T1}:4.0" for four pieces noted.
    // Ordering keeps it stable with several rows, and the cast fixes one decimal place. A used-up
    // row that stays in the table reads 0.0, while an empty table gives NULL from GROUP_CONCAT.
    QString notebook()
    {
        return probe(u"SELECT GROUP_CONCAT(CONCAT(KontrGUID, ':', idnTowr, ':', CAST(Ilosc AS DECIMAL(9,1))) "
                     "ORDER BY KontrGUID, idnTowr) FROM notatnik_zwrotow"_s);
    }

    std::shared_ptr<EditCopyWindowsStub> windows = std::make_shared<EditCopyWindowsStub>();
    std::shared_ptr<ReturnsListGuiSupport> lists = std::make_shared<ReturnsListGuiSupport>();
    std::function<bool(const QString &, QString &)> savedChoice;
    QStringList asked;
    QString chosen;
};

// The three notebook actions follow "Kompensaty1i2Wlaczyc"; the older
// correction from returns is always there.
TEST_F(OperacjeReturnsActions, TheNotebookActionsFollowTheSetting)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    QMenu *corrections = w->findChild<QMenu *>(u"MenuKorekty"_s);
    ASSERT_NE(corrections, nullptr);
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        reg().WriteBool(QString::fromUtf8(OperacjeReturnsTexts::Setting), on);
        // Visibility is worked out when the menu is about to show. Emitting the signal by hand
        // applies the changed setting in the same window without opening the menu.
        emit corrections->aboutToShow();
        for (const char *name : {"ActionZwrotyDlaKontrahenta", "ActionDoZwrotToPZ",
                                 "ActionMakeZwrotyAsZWForAllKontrahByAkwizytorAndData"})
            EXPECT_EQ(action(w.get(), name)->isVisible(), on) << name;
        EXPECT_TRUE(action(w.get(), "ActionDoZwrotToKorekta")->isVisible());
    }
    // The loop ends with the setting off, so it is switched on again for the picture to include
    // the notebook actions.
    reg().WriteBool(QString::fromUtf8(OperacjeReturnsTexts::Setting), true);
    emit corrections->aboutToShow();
    // popup returns at once, unlike exec, so the pictures can be taken while the menu is open.
    corrections->popup(w->mapToGlobal(QPoint(20, 20)));
    EXPECT_TRUE(SavePicture(corrections, u"OperacjeKorektyZwroty.png"_s));
    EXPECT_TRUE(SaveLargePicture(corrections, u"OperacjeKorektyZwroty_large.png"_s));
    corrections->close();
}

// The returns of a counterparty: the choice starts on the row's one; one
// without returns is said, one with them listed. The return document takes
// what was issued on the WZ not invoiced into the chosen warehouse and the
// notebook gives it up; a cancelled warehouse makes nothing.
TEST_F(OperacjeReturnsActions, ReturnsOfACounterpartyAndItsReturnDocument)
{
    // Four pieces are noted for K1 and none for K2, which gives the test one counterparty with
    // returns and one without.
    exec("INSERT INTO notatnik_zwrotow (KontrGUID, Magazyn, idnTowr, Ilosc) VALUES ('{K1}', 0, '{T1}', 4)");
    auto w = open();
    ASSERT_NE(w, nullptr);
    chosen = u"{K2}"_s;
    action(w.get(), "ActionZwrotyDlaKontrahenta")->trigger();
    EXPECT_EQ(asked, QStringList{QString::fromUtf8(OperacjeReturnsTexts::CheckCaption) + u" @{K1}"_s});
    EXPECT_EQ(shownCount(QString::fromUtf8(OperacjeReturnsTexts::NoReturns)), 1) << shown().toStdString();

    chosen = u"{K1}"_s;
    services.Screen->Calls.clear();
    action(w.get(), "ActionZwrotyDlaKontrahenta")->trigger();
    EXPECT_EQ(lists->Lists, QStringList{TShellZwroty::ReturnsCaption + u":1"_s}) << shown().toStdString();

    // No warehouse chosen: nothing made.
    action(w.get(), "ActionDoZwrotToPZ")->trigger();
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE rodzaj = 70"_s), u"0"_s);

    QStringList warehouses;
    // The handler is set only after the run without a warehouse. It holds references to locals of
    // this test, so it must not be called once the test body has ended.
    windows->OnChooseWarehouse = [&](const QString &caption, int &warehouse) {
        warehouses << caption;
        warehouse = 1;
        return true;
    };
    action(w.get(), "ActionDoZwrotToPZ")->trigger();
    EXPECT_EQ(warehouses, QStringList{QString::fromUtf8(OperacjeReturnsTexts::ReturnWarehouse)});
    // Returned goods are stored with a minus: the 4 noted pieces become -4.0, received into
    // warehouse 1. A second position or document would lengthen the text and fail the comparison.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(N.kontrGUID, ':', N.domagazynu, ':', P.idntowr, ':', "
                    "CAST(P.ilosc AS DECIMAL(9,1)))) FROM opng N JOIN oppo P ON P.GUIDNg = N.GUID WHERE N.rodzaj = 70"_s),
              u"{K1}:1:{T1}:-4.0"_s)
        << shown().toStdString();
    // The row stays in the notebook with its quantity brought down from 4 to 0.
    EXPECT_EQ(notebook(), u"{K1}:{T1}:0.0"_s);
}

// The correction from returns: a counterparty without an invoice from the
// chosen warehouse (or with one the person does not see) is said and
// nothing is made; otherwise the latest
// invoice from that warehouse is corrected in the classic window by the
// noted goods, saved, and the notebook gives up what it took back.
TEST_F(OperacjeReturnsActions, TheCorrectionFromReturnsCorrectsTheLatestInvoiceOfTheWarehouse)
{
    exec("INSERT INTO notatnik_zwrotow (KontrGUID, Magazyn, idnTowr, Ilosc) VALUES ('{K1}', 0, '{T1}', 3)");
    auto w = open();
    ASSERT_NE(w, nullptr);
    QStringList warehouses;
    int warehouse = 1;
    windows->OnChooseWarehouse = [&](const QString &caption, int &chosenWarehouse) {
        warehouses << caption;
        chosenWarehouse = warehouse;
        return true;
    };
    chosen = u"{K2}"_s;
    action(w.get(), "ActionDoZwrotToKorekta")->trigger();
    EXPECT_EQ(asked, QStringList{QString::fromUtf8(OperacjeReturnsTexts::CorrectionCaption) + u" @{K1}"_s});
    // The warehouse is asked for even though K2 has no invoice at all, because the search needs
    // both the counterparty and the warehouse.
    EXPECT_EQ(warehouses, QStringList{QString::fromUtf8(OperacjeReturnsTexts::AcquirerWarehouse)});
    EXPECT_EQ(shownCount(QString::fromUtf8(OperacjeReturnsTexts::NoInvoice)), 1) << shown().toStdString();

    // An invoice of a group the person does not see is not corrected.
    chosen = u"{K1}"_s;
    exec("UPDATE opng SET ugrpGUID = '{G9}' WHERE GUID = '{FV1}'");
    action(w.get(), "ActionDoZwrotToKorekta")->trigger();
    // The count runs on from K2's message, hence 2. FV 2 is still visible to the person but leaves
    // warehouse 2, so it does not step in for the hidden FV 1.
    EXPECT_EQ(shownCount(QString::fromUtf8(OperacjeReturnsTexts::NoInvoice)), 2) << shown().toStdString();
    exec("UPDATE opng SET ugrpGUID = '{G1}' WHERE GUID = '{FV1}'");

    bool closed = false;
    QString shownRows;
    // The handler must be registered before the trigger, which returns only after the modal editor
    // has closed.
    WhenModalShown([&](QWidget *window) {
        auto *editor = qobject_cast<TESprzedaz *>(window);
        ASSERT_NE(editor, nullptr);
        shownRows = QString::number(editor->GridPozycje->model()->rowCount());
        EXPECT_TRUE(SavePicture(editor, u"OperacjeKorektaZeZwrotow.png"_s));
        EXPECT_TRUE(SaveLargePicture(editor, u"OperacjeKorektaZeZwrotow_large.png"_s));
        editor->ApplyAndClose();
        // The result is read before Escape is sent, so a refused save is still reported as not
        // closed.
        closed = !editor->isVisible();
        // An editor that refused to save stays open; Escape closes it so that the trigger can
        // return and the test can fail normally.
        if (editor->isVisible()) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(editor, &esc);
        }
    });
    action(w.get(), "ActionDoZwrotToKorekta")->trigger();
    EXPECT_EQ(shownRows, u"1"_s) << "the noted goods' one position";
    EXPECT_TRUE(closed) << shown().toStdString();
    // The correction points at FV 1, although FV 2 is newer, and takes back 3 of its 10 pieces,
    // stored as -3.0.
    EXPECT_EQ(probe(u"SELECT CONCAT_WS('|', N.rodzaj, N.korektaGUID, N.korektanrdokfin, N.domagazynu, P.idntowr, "
                    "CAST(P.ilosc AS DECIMAL(9,1))) FROM opng N JOIN oppo P ON P.GUIDNg = N.GUID WHERE N.rodzaj = 3"_s),
              u"3|{FV1}|ZWROT|1|{T1}|-3.0"_s);
    EXPECT_EQ(notebook(), u"{K1}:{T1}:0.0"_s);
}

}   // namespace
