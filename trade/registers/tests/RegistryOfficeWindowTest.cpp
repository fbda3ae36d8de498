// The registry office as a user opens it from its node: the documents of
// his groups in the view chosen, and the registry book renumbered over the
// view's rows by a user who holds the right.

#include "trade/registers/windows/FDBCKancelaria.h"
#include "trade/registers/windows/FDBCWeighing.h"
#include "trade/registers/windows/NewDocumentPlaces.h"
#include "trade/registers/windows/RegistryOfficeNewDocument.h"
#include "trade/registers/RegistryKindChange.h"
#include "dialogs/screen/DefaultValueDialogs.h"
#include "trade/registers/windows/E_KodyPartiiDlg.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/F_KorektaLataOpng.h"
#include "trade/registers/windows/F_UwagiDoZW.h"

#include "trade/documents/ShellKancelaria.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "trade/registers/tests/ServerRights.h"
#include "trade/registers/windows/E_Auto_Wyst_WZPZ_Wizard.h"
#include "trade/registers/windows/E_Kompens3_Wizard.h"
#include "trade/registers/windows/E_CMR_Edit.h"
#include "trade/editors/NgERecMsgTimer.h"
#include "trade/editors/windows/E_OpngE.h"
#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/sales/windows/E_ZakupSimple.h"
#include "records/DBEdit.h"
#include "goods/delta/D_OperDelta.h"

#include "places/D_GUI_Sorvan.h"
#include "mainwin/PlaceDispatcher.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/WindowFit.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "ui/Form.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// Drives the registry office against a seeded database, mostly through the window its node opens.
// SetUp lays down five documents and puts EWA in one group, so the expected lists follow from
// group, kind and direction. openNode runs the node's action, hands the live window to the test's
// callback and closes it afterwards; results are then read from the window, the log of shown
// dialogs or SQL probes. Dialogs are answered by scripted values set before the action that asks
// for them, and nested windows by a handler armed in advance.
class RegistryOfficeWindow : public DocumentController {
protected:
    void SetUp() override
    {
        // The base goes first: the inserts, Db() and the session below all work on what it has set
        // up.
        DocumentController::SetUp();
        // Incoming A1, A2 (March, April) and outgoing B of Ewa's group G1;
        // C of another group; D no registry-office document.
        exec("INSERT INTO opng (idn, GUID, rodzaj, kancelaria_kierunek, ugrpGUID, nrdokfin, kontrnazwa, datawplywu) "
             "VALUES (1, '{A1}', 104, 1, '{G1}', 'P/1', 'Urząd Skarbowy', '2026-03-05'), "
             "(2, '{A2}', 104, 1, '{G1}', 'P/2', 'Zakład Ubezpieczeń Społecznych', '2026-04-01'), "
             "(3, '{B}', 104, 2, '{G1}', 'W/1', 'Odbiorca', '2026-03-07'), "
             "(4, '{C}', 104, 1, '{G2}', 'P/9', 'Inny', '2026-03-02'), "
             "(5, '{D}', 1, 0, '{G1}', 'FV 1', 'Odbiorca', '2026-03-03')");
        // Memberships live in a separate database named after the test's own with the suffix
        // _auth. EWA's old rows are removed so that G1 is her single group and document C, of G2,
        // stays foreign to her.
        exec(u"DELETE FROM `%1_auth`.grupy_osob WHERE osobaGUID = 'EWA'"_s.arg(Db().Name()));
        exec(u"INSERT INTO `%1_auth`.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', '{G1}')"_s.arg(Db().Name()));
        LogProgramSession(u"EWA"_s, u"ewa"_s);
        // Registration has to precede openNode, which looks the window up by its SysId among the
        // dispatcher's actions.
        AddNewDocumentPlaceRegistrations();
        places = std::make_unique<TDGUI_Sorvan>();
    }
    void TearDown() override
    {
        // The places are released while the base fixture still stands; its TearDown comes last for
        // the same reason.
        places.reset();
        FreeOperDelta();
        ResetOperKinds();
        DocumentController::TearDown();
    }
    static QStringList numbers(TFDBCKancelaria *w)
    {
        // Walks the whole list and leaves the cursor at its end, so a test that needs a current
        // row must Locate it afterwards. An empty list gives an empty result.
        QStringList out;
        TDataSet *ds = w->Shell()->GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(u"nrdokfin"_s)->AsString();
        // Sorted so that the comparisons don't depend on the order in which the view returns its
        // rows.
        out.sort();
        return out;
    }
    // Node 2001 as the main window runs it; What works the window shown.
    void openNode(const std::function<void(TFDBCKancelaria *)> &What)
    {
        // Proves that the handler really ran: a node that opens nothing, or a window of another
        // class, leaves it false and fails the check at the end.
        bool shown = false;
        // Armed before the action, because the action returns only after the modal window closes.
        // For the same reason the references to shown and What are still valid when the handler
        // runs.
        WhenModalShown([&](QWidget *w) {
            auto *dialog = qobject_cast<TDialogForm *>(w);
            ASSERT_NE(dialog, nullptr);
            auto *window = dialog->findChild<TFDBCKancelaria *>();
            ASSERT_NE(window, nullptr);
            shown = true;
            What(window);
            // An ASSERT that fails inside What returns from What alone, so this line is still
            // reached and the modal loop ends.
            dialog->SetModalResult(mrCancel);
        });
        // Looked up with count first, as operator[] on a missing key would yield an empty function
        // to call.
        ASSERT_TRUE(TPlaceDispatcher::PlaceActions().count(TFDBCKancelaria::SysId));
        TPlaceDispatcher::PlaceActions()[TFDBCKancelaria::SysId]();
        EXPECT_TRUE(shown);
    }
    std::unique_ptr<TDGUI_Sorvan> places;
};

TEST_F(RegistryOfficeWindow, TheNodeListsTheViewOfTheUsersGroups)
{
    openNode([](TFDBCKancelaria *w) {
        // Rows 1 to 3 are left of the five: C falls out by its group, D by its kind 1 and
        // direction 0. The first view mixes both directions.
        EXPECT_EQ(numbers(w), (QStringList{u"P/1"_s, u"P/2"_s, u"W/1"_s}));
        EXPECT_TRUE(w->ViewActions[0]->isChecked());
        EXPECT_FALSE(w->ActionPrzenumerujKsiegePodawcza->isVisible()) << "no right to renumber";
        EXPECT_TRUE(SavePicture(w->window(), u"FDBCKancelaria.png"_s));
        EXPECT_TRUE(SaveLargePicture(w->window(), u"FDBCKancelaria_large.png"_s));
        // The third view keeps direction 2, which in her group is B alone.
        w->ViewActions[2]->trigger();
        EXPECT_EQ(numbers(w), QStringList{u"W/1"_s});
        EXPECT_EQ(w->GetTitle(), u"Wychodzące"_s);
        // No seeded document has a direction above 2, so this view is empty.
        w->ViewActions[3]->trigger();
        EXPECT_EQ(numbers(w), QStringList{});
    });
}

TEST_F(RegistryOfficeWindow, TheRegistryBookIsRenumberedOverTheViewsRows)
{
    // The right is given twice, to the user object in this process and to EWA's account on the
    // server.
    user->Levels[TFDBCKancelaria::RenumberRight] = 1;
    GrantServerRight(*conn, Db().Name(), u"EWA"_s, TFDBCKancelaria::RenumberRight, 1);
    openNode([](TFDBCKancelaria *w) {
        ASSERT_TRUE(w->ActionPrzenumerujKsiegePodawcza->isVisible());
        // The view is chosen before renumbering because its rows are the ones numbered; in the
        // incoming view W/1 takes no part.
        w->ViewActions[1]->trigger();
        w->ActionPrzenumerujKsiegePodawcza->trigger();
    });
    // The count starts anew each month and the month follows the slash: A1 of 5 March gets
    // 00001/03, A2 of 1 April 00001/04. C, dated 2 March, would come before A1 but belongs to
    // another group. GROUP_CONCAT skips rows with a NULL argument, so the blank entries also show
    // that those fields hold empty strings.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(nrdokfin, '=', lp_ks_podawcza_str ORDER BY idn) FROM opng"_s),
              u"P/1=00001/03,P/2=00001/04,W/1=,P/9=,FV 1="_s)
        << "the incoming documents of her group only";
    EXPECT_TRUE(shown().contains(u"Przenumerowano pozycji: 2."_s)) << shown().toStdString();
}

// The area's windows fit the small screen at both fonts.
TEST_F(RegistryOfficeWindow, EveryWindowFitsTheScreen)
{
    // Declared outside the list because the first sample captures both by reference and runs only
    // when the check calls it.
    TJSQLClientDataSet data;
    data.SetSQLConnection(conn.get());
    TShellKancelaria shell;
    shell.SetDataSet(&data);
    const QList<TWindowSample> samples = {
        {"registry office",
         [&] {
             // The rows are loaded before the window is built over the shell's dataset.
             shell.Refresh(false);
             return std::unique_ptr<QWidget>(CreateBrowseWindow(
                 TFDBCKancelaria::SysId, &data, [] { return new TFDBCKancelaria; }, TFDBChild::bmClose, false, &shell));
         },
         "fit_kancelaria"},
        {"operations register", [] { return std::unique_ptr<QWidget>(MakeOperationsRegister(nullptr)); },
         "fit_operacje"},
        {"batch codes", [] { return std::unique_ptr<QWidget>(new TEKodyPartiiDlg(u"{X}"_s, u"{T}"_s, QString())); },
         "fit_kody_partii"},
        {"corrected document", [] { return std::unique_ptr<QWidget>(new TFKorektaLataOpng(true, 26, u"{K}"_s)); },
         "fit_korekta_lata"},
        {"automatic invoices", [] { return std::unique_ptr<QWidget>(new TEAuto_Wyst_WZPZ_Wizard); }, "fit_auto_wzpz"},
        {"compensation", [] { return std::unique_ptr<QWidget>(new TEKompens3_Wizard); }, "fit_kompens3"},
        {"consignment note", [] { return std::unique_ptr<QWidget>(new TECMR_Edit); }, "fit_cmr"},
        {"return remarks", [] { return std::unique_ptr<QWidget>(new TFUwagiDoZW); }, "fit_uwagi_do_zw"},
        {"trips", [] { return std::unique_ptr<QWidget>(new TFDBCTrips); }, "fit_wyjazdy"},
        {"weighings", [] { return std::unique_ptr<QWidget>(new TFDBCWeighing); }, "fit_wazenie"},
        {"weighings' archive", [] { return std::unique_ptr<QWidget>(new TFDBCWeighingArch); }, "fit_wazenie_arch"},
    };
    // Passed to the fit check first and read by the class check after it, so the two calls can't
    // be swapped.
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({QStringLiteral("trade/registers")}, opened);
}

// A row's document opens in the documents' editor, the list read again after it.
TEST_F(RegistryOfficeWindow, ARowsDocumentOpensInTheEditor)
{
    ResetOperKinds();
    // The right is keyed by group, not by kind: 104 is mapped to its group and the group to its
    // rights path.
    user->Levels[RightsPathOfGrupa(GrupaOfRodzaj(104))] = 5;
    QString edited;
    openNode([&](TFDBCKancelaria *w) {
        TDataSet *ds = w->Shell()->GetDataSet();
        // The open action works on the current row, so the cursor must stand on P/2 before it is
        // triggered.
        ASSERT_TRUE(ds->Locate(u"nrdokfin"_s, Variant(u"P/2"_s)));
        // The registry window is itself modal and already showing; it is passed along so that the
        // handler waits for the editor above it.
        WhenModalShown(
            [&](QWidget *editor) {
                auto *sales = qobject_cast<TEZakupSimple *>(editor);
                ASSERT_NE(sales, nullptr);
                edited = sales->ENrDokFin->text();
                // Escape closes the editor; without it the trigger below would not return.
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(editor, &esc);
            },
            w->window());
        w->ActionOtworz->trigger();
        EXPECT_TRUE(w->Shell()->GetDataSet()->Active());
    });
    // Stays empty if the editor never opened, so this also catches an action that did nothing.
    EXPECT_EQ(edited, u"P/2"_s) << shown().toStdString();
}

// A new document of the registry office: kind 104 with its direction
// asked; cancelling the direction opens no editor.
TEST_F(RegistryOfficeWindow, ANewDocumentTakesTheDirectionTheUserGives)
{
    ResetOperKinds();
    user->Levels[RightsPathOfGrupa(GrupaOfRodzaj(104))] = 5;
    // The header saved below refers to this counterparty by its GUID, so it has to exist first.
    exec("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{US}', 'US', 'Urząd Skarbowy')");
    const QString asked = u"RadioChoice:Rodzaj dokumentu: |Dokument przychodzący;Dokument wychodzący;Umowa"_s;
    openNode([&](TFDBCKancelaria *w) {
        // A null value plays the user cancelling the direction. No handler is armed here, since no
        // editor should open.
        services.Screen->Values = {Variant()};
        EXPECT_FALSE(w->NewDocument());
        EXPECT_EQ(shownCount(asked), 1) << shown().toStdString();

        // Neither kind nor direction can be -1, so an editor that never showed fails the checks
        // below.
        int kind = -1, direction = -1;
        // The answer is a zero-based index, while directions are stored from 1: index 1 is the
        // second choice, saved as direction 2.
        services.Screen->Values = {Variant(1)};
        WhenModalShown(
            [&](QWidget *editor) {
                auto *sales = qobject_cast<TEZakupSimple *>(editor);
                ASSERT_NE(sales, nullptr);
                TDataSet *header = sales->Shell()->GetDataSet();
                kind = header->FieldByName(u"rodzaj"_s)->AsInteger();
                direction = header->FieldByName(u"kancelaria_kierunek"_s)->AsInteger();
                // The sender: a counterparty of the registry.
                if (header->State() == dsBrowse)
                    header->Edit();
                header->FieldByName(u"kontrGUID"_s)->SetAsString(u"{US}"_s);
                header->Post();
                sales->ApplyAndClose();
                // A window still visible here was not closed by the save. Escape ends its modal
                // loop, so a failed save shows up in the checks instead of hanging the test.
                if (sales->isVisible()) {
                    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(editor, &esc);
                }
            },
            w->window());
        w->ActionNowy->trigger();
        EXPECT_EQ(kind, 104);
        EXPECT_EQ(direction, 2) << "Dokument wychodzący";
        EXPECT_EQ(shownCount(u"Wybór operacji"_s), 0) << "no kind is asked";
    });
    // The seeded rows end at idn 5, so this sees only what the test saved. A second document would
    // add another pair after a comma.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(rodzaj, '|', kancelaria_kierunek)) FROM opng WHERE idn > 5 AND "
                    u"deleted = 0"_s),
              u"104|2"_s)
        << "the saved document keeps its direction: " << shown().toStdString();
}

// The kind of the current row's document changes, and the document opens
// on its edit copy.
TEST_F(RegistryOfficeWindow, ARowsDocumentChangesItsKind)
{
    ResetOperKinds();
    GrantServerRight(*conn, Db().Name(), u"EWA"_s, RightsPathOfGrupa(kgZP), 4);
    // Runs on every way out of the test, including an early return, so the granted right does not
    // stay behind in the _auth database.
    const auto drop = qScopeGuard([this] {
        exec(u"DELETE FROM `%1_auth`.uprawnienia WHERE osobaGUID = 'EWA'"_s.arg(Db().Name()));
    });
    QString copyShown;
    openNode([&](TFDBCKancelaria *w) {
        TDataSet *ds = w->Shell()->GetDataSet();
        ASSERT_TRUE(ds->Locate(u"nrdokfin"_s, Variant(u"W/1"_s)));
        // Plays the user's pick in the kind list: the cursor moves to kind 23, and Locate's result
        // tells whether that kind was offered at all.
        services.Screen->ChooseRow = [](TDataSet *kinds) { return kinds->Locate(u"Rodzaj"_s, Variant(23)); };
        WhenModalShown(
            [&](QWidget *copy) {
                copyShown = copy->objectName();
                auto *document = qobject_cast<TEOpngE *>(copy);
                ASSERT_NE(document, nullptr);
                EXPECT_TRUE(document->MsgTimer && document->MsgTimer->IsActive()) << "the server's messages polled";
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(copy, &esc);
            },
            w->window());
        w->ActionZmienRodzaj->trigger();
        EXPECT_TRUE(shown().contains(u"Choice:Wybór rodzaju"_s)) << shown().toStdString();
    });
    EXPECT_EQ(copyShown, u"EOpngE"_s) << shown().toStdString();
    // Escape in the editor drops the edit copy but not the new kind, which was already stored when
    // the editor opened.
    EXPECT_EQ(probe(u"SELECT rodzaj FROM opng WHERE GUID = '{B}'"_s), u"23"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng_e WHERE GUID = '{B}'"_s), u"0"_s) << "the copy is dropped";
}

// The choices of a registry-office document's road as the user sees them:
// the direction of a new one and the kinds a document may take.
TEST_F(RegistryOfficeWindow, TheRoadsChoicesFitTheScreen)
{
    GrantServerRight(*conn, Db().Name(), u"EWA"_s, RightsPathOfGrupa(kgZP), 4);
    const auto drop = qScopeGuard([this] {
        exec(u"DELETE FROM `%1_auth`.uprawnienia WHERE osobaGUID = 'EWA'"_s.arg(Db().Name()));
    });
    // Replaced with three known kinds, so that the pictured list does not depend on what the table
    // held before.
    exec("DELETE FROM operdoc");
    exec("INSERT INTO operdoc (rodzaj, grupa, nazwa, opis) VALUES (5, 1, 'ZT FV', 'Faktura VAT'), "
         "(23, 4, 'ZP FV', 'Faktura VAT'), (111, 17, 'KN IN', 'Inna korespondencja (KANCELARIA)')");
    TJSQLClientDataSet kinds;
    kinds.SetSQLConnection(conn.get());
    kinds.SetCommandText(u"CALL opng_Kancelaria_Zmien_Rodzaj('SELECT.rodzaje', '{A1}', '', '', '', '')"_s);
    kinds.Open();
    ShowKindChoiceColumns(&kinds);
    // The real dialogs rather than the scripted services.Screen, since here the windows themselves
    // are to be pictured.
    TDefaultValueDialogs dialogs;
    // Arms a handler for one coming window, so it is called before each dialog. The name is
    // captured by value because the handler runs after this function has returned.
    const auto picture = [](const char *name) {
        WhenModalShown([name](QWidget *w) {
            EXPECT_TRUE(SavePicture(w, QString::fromLatin1(name) + u".png"_s));
            EXPECT_TRUE(SaveLargePicture(w, QString::fromLatin1(name) + u"_large.png"_s));
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(w, &esc);
        });
    };
    picture("KancelariaWyborRodzaju");
    EXPECT_FALSE(dialogs.ExecuteDBChoiceEditable(KindChoiceCaption, &kinds));
    int direction = 0;
    picture("KancelariaKierunek");
    // Cancelling gives a negative result, since 0 is already the index of the first direction.
    EXPECT_LT(dialogs.ExecuteRadioChoiceList(TKancelariaRequestOBJ::DirectionPrompt, TKancelariaRequestOBJ::Directions(),
                                             direction),
              0);
}

// A refusal of the server after the choices (another station changed the
// document meanwhile) is shown, and the list is read again.
TEST_F(RegistryOfficeWindow, AKindChangeTheServerRefusesIsShown)
{
    ResetOperKinds();
    GrantServerRight(*conn, Db().Name(), u"EWA"_s, RightsPathOfGrupa(kgZP), 4);
    const auto drop = qScopeGuard([this] {
        exec(u"DELETE FROM `%1_auth`.uprawnienia WHERE osobaGUID = 'EWA'"_s.arg(Db().Name()));
    });
    openNode([&](TFDBCKancelaria *w) {
        TDataSet *ds = w->Shell()->GetDataSet();
        ASSERT_TRUE(ds->Locate(u"nrdokfin"_s, Variant(u"W/1"_s)));
        // This runs while the choice is open, after the kinds were listed and before the pick is
        // sent. Closing the document at that moment puts the other station's change exactly
        // between the two.
        services.Screen->ChooseRow = [this](TDataSet *kinds) {
            probe(u"UPDATE opng SET status = 3 WHERE GUID = '{B}'"_s);
            return kinds->Locate(u"Rodzaj"_s, Variant(23));
        };
        // Called directly instead of through its action, because the returned value tells that the
        // change did not happen.
        EXPECT_FALSE(w->ChangeCurrentDocumentKind());
        EXPECT_TRUE(w->Shell()->GetDataSet()->Active());
    });
    EXPECT_TRUE(shown().contains(u"zamknięty"_s)) << shown().toStdString();
    // The refusal leaves the document as it was, still of kind 104.
    EXPECT_EQ(probe(u"SELECT rodzaj FROM opng WHERE GUID = '{B}'"_s), u"104"_s);
}

}   // namespace
