// The new-document wizard against the real server: its pages follow the
// server's switches of each kind, every choice lands in the new document's
// record and the header of its edit copy, OK leads to a numbered document,
// and a cancel drops the copy; the record and the wizard's procedure as
// another station or a hostile caller holding the program's account would
// use them.

#include "EditCopyServerFixture.h"
#include "EditCopyWindowsStub.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/NgEWizard.h"

#include "support/FakeServices.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include "trade/editors/windows/E_OpngE.h"
#include "trade/editors/windows/ENgE_Wizard.h"

#include "parties/kontrah/D_Kontrahent.h"
#include "parties/kontrah/ShlEKontrah.h"
#include "parties/kontrah/ShlKontrah.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "parties/registers/windows/EKontrahent.h"

#include "appmodules/ModuleClasses.h"
#include "bases/F_DBChild.h"
#include "grids/JDBGrid.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"
#include "ui/Button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QAction>
#include <QLabel>
#include <QScopeGuard>

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "connection/SqlWork.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

namespace {

// The ids are fixed so that the rows the suite inserts once, the session opened for each test and
// the expected values name the same records. They stay clear of the ids ending in BA to BE, which
// later tests use for other persons; a reused id would mix their group memberships.
const QString WizardBuyer = QStringLiteral("{00000000-0000-0000-0000-0000000000B1}");
const QString WizardBlocked = QStringLiteral("{00000000-0000-0000-0000-0000000000B2}");
const QString WizardPerson = QStringLiteral("{00000000-0000-0000-0000-0000000000B9}");

// Notes each statement and then passes it to the real TSqlWork, so the server still does the work
// and a test can count what was sent. Only what goes through these two overrides is noted: SQL
// that a test runs directly on its station or on the admin connection never shows up in the list.
class WizardWork : public TSqlWork {
public:
    // Grows for the whole life of the object, so a test that counts statements clears it just
    // before the step it watches.
    QStringList Sent;
    int ExecSQLText(const QString &sql) override
    {
        // Noted before the call, so a statement that the server refuses with an exception is in
        // the list too.
        Sent << sql;
        return TSqlWork::ExecSQLText(sql);
    }
    TClientDataSet *OpenQuery(const QString &sql, const TParams *params) override
    {
        Sent << sql;
        return TSqlWork::OpenQuery(sql, params);
    }
};

// The suite's rows are inserted once and shared by the tests below, while the station, the
// recording work object and the windows stub are made anew for each. A test that changes shared
// rows must therefore put them back, or the counts and lists expected by the others shift.
class NewDocumentWizard : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        // Both warehouses belong to everybody's group; the wizard's person is in it.
        admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, symbol, primarymag, ugrpguid) "
                                            "VALUES (1, 'Magazyn główny', 'MG', 1, 'ALL'), (2, 'Magazyn Gdynia', 'GD', 0, 'ALL')"));
        // INSERT IGNORE skips a row whose key is already taken, so warehouses 1 and 2 may have
        // existed before with another group. This update gives them the group 'ALL' in that case
        // too.
        admin->ExecuteDirect(QStringLiteral("UPDATE Magazyny SET ugrpguid = 'ALL' WHERE IdnMagazynu IN (1, 2)"));
        // Two memberships: a group that carries the person's own GUID, and 'ALL', to which both
        // warehouses belong. Without the second one the person would see neither warehouse, and
        // the warehouse pages would have nothing to offer.
        admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', '%2'), "
                                            "('%2', 'ALL')")
                                 .arg(Auth(), WizardPerson));
        // No user group is named, so both rows take the column's default. The counterparty lists
        // checked further down show them to a member of 'ALL' and to an administrator, but not to
        // a person who is in the board's group alone.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES ('%1', 'ODBIORCA', "
                                            "'Odbiorca sp. z o.o.', '5260001246'), ('%2', 'ZABLOK', 'Zablokowany', '')")
                                 .arg(WizardBuyer, WizardBlocked));
        // This flag is what makes the wizard refuse to leave the counterparty page while it stands
        // on this row.
        admin->ExecuteDirect(QStringLiteral("UPDATE kontrah SET Blokujsprzedaz = 1 WHERE GUID = '%1'").arg(WizardBlocked));
    }
    void SetUp() override
    {
        // The order matters: the station must be logged on before the work object can take its
        // connection, and the work object must have that connection before it is installed as the
        // service through which the wizard sends its SQL. The work object gets a plain pointer, so
        // the station has to outlive its use.
        st = LoggedOn(WizardPerson, QStringLiteral("ewa"));
        work = std::make_shared<WizardWork>();
        work->SetConnectionIfSQL(st.conn.get());
        Services::Install<IConnectSupport>(work);
        installedWindows = std::make_unique<Services::TInstalled<IEditCopyWindows>>(windows);
    }
    void TearDown() override
    {
        // The handler left in the stub refers to local variables of a test body that has already
        // returned, so the stub is taken out of the services before anything else happens.
        installedWindows.reset();
        Services::Install<IConnectSupport>(nullptr);
        // One test closes every warehouse but one by setting Status to 1. Opening them here and
        // not at the end of that test keeps the next tests working even when one of its ASSERT
        // lines ends it early.
        AdminConnection()->ExecuteDirect(QStringLiteral("UPDATE Magazyny SET Status = 0"));
    }
    // Reads the wizard's record (the i_ columns from ng_e_rec) side by side with the header of the
    // edit copy (the h columns from opng_e), so one call shows both what was chosen and what
    // reached the copy. The inner join gives a row only when both exist. The kind is in both
    // tables, hence the alias h_rodzaj. Reading through the admin connection shows what another
    // session sees, not what the wizard's session holds unsaved.
    QHash<QString, QString> header(const QString &g) const
    {
        return Row(*AdminConnection(), QStringLiteral("SELECT r.rodzaj, OpTyp, i_waluta, i_magazyn1_kasa, i_magazyn2, "
                                                      "i_kontrGUID, i_fvrudowz, i_calc_ver, h.waluta, h.zmagazynu, "
                                                      "h.domagazynu, h.kontrGUID, h.KontrNazwa, h.FVRUdoWZ, h.Calc_Ver, "
                                                      "h.rodzaj AS h_rodzaj FROM ng_e_rec r JOIN opng_e h ON h.GUID = "
                                                      "r.GUID WHERE r.GUID = '%1'")
                                           .arg(g));
    }
    // Gives the titles in page order, from 0 to wpCount - 1, so a comparison with a fixed list
    // checks the sequence of the pages as well as which of them are switched on for the current
    // kind.
    static QStringList enabledPages(const TNgEWizard &w)
    {
        QStringList pages;
        for (int p = 0; p < TNgEWizard::wpCount; ++p)
            if (w.Enabled(p))
                pages << w.Title(p);
        return pages;
    }

    // Members are destroyed from the last to the first: the installed windows and the work object
    // go before the station whose connection the work object points to, and the faked services go
    // last. Keep this order when adding a member.
    FakeServicesScope services;
    Station st;
    std::shared_ptr<WizardWork> work;
    std::shared_ptr<EditCopyWindowsStub> windows = std::make_shared<EditCopyWindowsStub>();
    std::unique_ptr<Services::TInstalled<IEditCopyWindows>> installedWindows;
};

// A sales invoice through every page the server asks for: group, kind,
// currency, attachment, issuing warehouse and counterparty; the kind's
// pages and Finish follow its switches, every choice reaches the copy's
// header, and the copy's apply gives a numbered document.
TEST_F(NewDocumentWizard, AnInvoiceThroughItsPagesBecomesANumberedDocument)
{
    // The one key that ties everything together: the wizard's record, the edit copy and finally
    // the saved document are all found under this GUID.
    const QString g = NewGuid();
    QStringList pages;
    // The handler plays the user. It runs inside ExecuteNgEWizard, in place of a window, and its
    // answer stands for OK (true) or cancel (false).
    windows->OnWizard = [&](TNgEWizard &w) {
        EXPECT_TRUE(w.Enabled(TNgEWizard::wpGrupa));
        // A choice is made by moving the page's list to a row; leaving the page then takes the
        // current row over. Moving the list without leaving the page is not yet a step forward in
        // the wizard.
        w.List(TNgEWizard::wpGrupa)->Locate(QStringLiteral("OpTyp"), Variant(0));
        EXPECT_TRUE(w.LeavePage(TNgEWizard::wpGrupa));
        EXPECT_TRUE(w.List(TNgEWizard::wpOperacje)->Locate(QStringLiteral("rodzaj"), Variant(1)));
        // The pages and the last page depend on the kind, and they are read here while the kinds
        // page has not been left. The wizard therefore has to be told that the list now stands on
        // another row.
        w.KindChanged();
        pages = enabledPages(w);
        EXPECT_EQ(w.LastPage(), int(TNgEWizard::wpKontrahent));
        EXPECT_TRUE(w.LeavePage(TNgEWizard::wpOperacje));
        w.SetForeignCurrency(true);
        EXPECT_TRUE(w.List(TNgEWizard::wpInternational)->Locate(QStringLiteral("idn"), Variant(840)));
        EXPECT_TRUE(w.LeavePage(TNgEWizard::wpInternational));
        // The 1 comes back below as FVRUdoWZ in the copy's header, just as currency 840 comes back
        // as waluta and warehouse 2 as zmagazynu.
        w.SetAttachment(1);
        EXPECT_TRUE(w.LeavePage(TNgEWizard::wpZalacznik));
        EXPECT_TRUE(w.List(TNgEWizard::wpMagFrom)->Locate(QStringLiteral("idnMagazynu"), Variant(2)));
        EXPECT_TRUE(w.LeavePage(TNgEWizard::wpMagFrom));
        // A blocked counterparty keeps the wizard on its page.
        EXPECT_TRUE(w.List(TNgEWizard::wpKontrahent)->Locate(QStringLiteral("GUID"), Variant(WizardBlocked)));
        // The refusal leaves the wizard usable: the next lines move to another counterparty and
        // leave the same page with success. The check that follows the run finds the blocked one's
        // symbol in exactly one screen call, so the user is told once, and the header holds the
        // buyer's GUID.
        EXPECT_FALSE(w.LeavePage(TNgEWizard::wpKontrahent));
        EXPECT_TRUE(w.List(TNgEWizard::wpKontrahent)->Locate(QStringLiteral("GUID"), Variant(WizardBuyer)));
        EXPECT_TRUE(w.LeavePage(TNgEWizard::wpKontrahent));
        return true;
    };
    // An ASSERT, since without a finished wizard there is no record or header to compare and the
    // checks below would just repeat the one failure.
    ASSERT_TRUE(ExecuteNgEWizard(QStringLiteral("STZTMG"), g, -1, -1));
    EXPECT_EQ(pages, (QStringList{QStringLiteral("Grupa operacji"), QStringLiteral("Wybór operacji"),
                                  QStringLiteral("Wybór waluty operacji"), QStringLiteral("Pozycje dokumentu"),
                                  QStringLiteral("Wybór magazynu rozchodowego"), QStringLiteral("Wybór kontrahenta")}));
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("ZABLOK")).size(), 1)
        << services.Screen->Calls.join(u'|').toStdString();
    // Pairs such as rodzaj with h_rodzaj and i_calc_ver with Calc_Ver must agree: the first comes
    // from the wizard's record, the second from the header to which completion carries it. The
    // counterparty's name was never set by the handler, so its presence shows that the header is
    // filled from the chosen GUID.
    const auto h = header(g);
    EXPECT_EQ(h.value(QStringLiteral("rodzaj")), QStringLiteral("1"));
    EXPECT_EQ(h.value(QStringLiteral("h_rodzaj")), QStringLiteral("1"));
    EXPECT_EQ(h.value(QStringLiteral("OpTyp")), QStringLiteral("0"));
    EXPECT_EQ(h.value(QStringLiteral("i_calc_ver")), QStringLiteral("4"));
    EXPECT_EQ(h.value(QStringLiteral("Calc_Ver")), QStringLiteral("4"));
    EXPECT_EQ(h.value(QStringLiteral("waluta")), QStringLiteral("840"));
    EXPECT_EQ(h.value(QStringLiteral("FVRUdoWZ")), QStringLiteral("1"));
    EXPECT_EQ(h.value(QStringLiteral("zmagazynu")), QStringLiteral("2"));
    EXPECT_EQ(h.value(QStringLiteral("kontrGUID")), WizardBuyer);
    EXPECT_EQ(h.value(QStringLiteral("KontrNazwa")), QStringLiteral("Odbiorca sp. z o.o."));

    // OK: the caller starts the copy again (kept) and the editor saves it.
    EXPECT_EQ(TShellOpngE::InitEdit(g, QStringLiteral("INSERT")), 0);
    // Run on the same station that made the copy, because a copy answers to its owner's session.
    // The result is then read from opng, the table of saved documents, through the admin
    // connection, so the check sees the document as other users would.
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(g));
    const auto doc = Row(*AdminConnection(), QStringLiteral("SELECT rodzaj, nrdokfin, deleted, kontrGUID, waluta, zmagazynu "
                                                            "FROM opng WHERE GUID = '%1'")
                                                 .arg(g));
    // The hash returns an empty text for a missing key, so without this stop a missing document
    // would show up as a row of confusing mismatches instead of one clear failure.
    ASSERT_FALSE(doc.isEmpty());
    EXPECT_FALSE(doc.value(QStringLiteral("nrdokfin")).isEmpty());
    EXPECT_EQ(doc.value(QStringLiteral("deleted")), QStringLiteral("0"));
    EXPECT_EQ(doc.value(QStringLiteral("kontrGUID")), WizardBuyer);
    EXPECT_EQ(doc.value(QStringLiteral("zmagazynu")), QStringLiteral("2"));
    TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QString());
}

// The wizard's window over the server's lists and the new document's
// window after it, as pictures at the normal and a large font.
TEST_F(NewDocumentWizard, ThePagesAndTheDocumentAsPictures)
{
    const QString g = NewGuid();
    windows->OnWizard = [&](TNgEWizard &w) {
        // The window works on the same wizard object that the handler received. That is why the
        // lines below can move a list through w and then press a key or a button in the window to
        // act on that row. It is shown but not run modally, so the handler keeps control between
        // the steps.
        TENgE_Wizard window(w);
        window.show();
        window.SetCurrentPage(TNgEWizard::wpGrupa);
        EXPECT_TRUE(SavePicture(&window, QStringLiteral("nge_wizard_groups.png")));
        w.List(TNgEWizard::wpGrupa)->Locate(QStringLiteral("OpTyp"), Variant(0));
        // Enter in a page's list moves on as "Następny >" does.
        const auto enter = [](QWidget *list) {
            // sendEvent delivers the key straight to the list and returns after it has been
            // handled. The page can therefore be checked on the very next line, and the window
            // needs neither focus nor activation for it.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(list, &key);
        };
        enter(window.Grid(TNgEWizard::wpGrupa));
        EXPECT_EQ(window.CurrentPage(), int(TNgEWizard::wpOperacje));
        EXPECT_TRUE(window.Tymczasowa->isVisible());
        EXPECT_TRUE(SavePicture(&window, QStringLiteral("nge_wizard_kinds.png")));
        // No kind is located first, so Enter takes the row on which the kinds list already stands.
        enter(window.Grid(TNgEWizard::wpOperacje));
        EXPECT_EQ(window.CurrentPage(), int(TNgEWizard::wpInternational));
        window.Foreign->setChecked(true);
        EXPECT_TRUE(window.Grid(TNgEWizard::wpInternational)->isVisible());
        EXPECT_TRUE(SavePicture(&window, QStringLiteral("nge_wizard_currency.png")));
        // Set back to PLN after the currency list was shown and photographed, which is why the
        // header is expected to hold currency 0 at the end.
        window.PlnOnly->setChecked(true);
        // Two steps forward: from the currency page to the attachment page, and from there, with
        // its preset choice, to the issuing warehouse.
        window.ButtonNext->click();
        window.ButtonNext->click();
        EXPECT_EQ(window.CurrentPage(), int(TNgEWizard::wpMagFrom));
        EXPECT_TRUE(SavePicture(&window, QStringLiteral("nge_wizard_warehouses.png")));
        window.ButtonNext->click();
        EXPECT_EQ(window.CurrentPage(), int(TNgEWizard::wpKontrahent));
        EXPECT_TRUE(window.ButtonFinish->isVisible());
        w.List(TNgEWizard::wpKontrahent)->Locate(QStringLiteral("GUID"), Variant(WizardBuyer));
        EXPECT_TRUE(SaveLargePicture(&window, QStringLiteral("nge_wizard_counterparty_large.png")));
        // On the last page Enter finishes.
        enter(window.Grid(TNgEWizard::wpKontrahent));
        // The window was never run modally, so the result that Enter left in it is read here and
        // handed on as the wizard's answer. Had Enter not finished the wizard, this would be a
        // cancel and the ASSERT after the run would stop the test.
        return window.ModalResult() == mrOk;
    };
    ASSERT_TRUE(ExecuteNgEWizard(QStringLiteral("STZTMG"), g, -1, -1));
    EXPECT_EQ(header(g).value(QStringLiteral("kontrGUID")), WizardBuyer);
    EXPECT_EQ(header(g).value(QStringLiteral("waluta")), QStringLiteral("0"));
    ASSERT_EQ(TShellOpngE::InitEdit(g, QStringLiteral("INSERT")), 0);
    {
        // The editor lives in its own block, so it is closed and destroyed before the saved
        // document is looked up on the admin connection.
        TEOpngE doc(g);
        doc.show();
        EXPECT_TRUE(doc.HeaderInfo->text().contains(QStringLiteral("Odbiorca sp. z o.o.")));
        EXPECT_TRUE(SavePicture(&doc, QStringLiteral("nge_document.png")));
        EXPECT_TRUE(SaveLargePicture(&doc, QStringLiteral("nge_document_large.png")));
        EXPECT_TRUE(doc.SaveDocument(true));
    }
    EXPECT_FALSE(Value(*AdminConnection(), QStringLiteral("SELECT nrdokfin FROM opng WHERE GUID = '%1' AND deleted = 0").arg(g))
                     .isEmpty());
}

// The pages follow the server's switches: PLN whatever currency row is
// current; a transfer asks both warehouses and never offers the issuing one
// as receiving; a single group is written without its page; one warehouse
// makes its page a switch 2 (not asked, written at completion) and a kind
// with nothing else to ask finishes on the kinds page.
TEST_F(NewDocumentWizard, PagesFollowTheServersSwitches)
{
    {
        SCOPED_TRACE("PLN");
        const QString g = NewGuid();
        windows->OnWizard = [&](TNgEWizard &w) {
            w.List(TNgEWizard::wpGrupa)->Locate(QStringLiteral("OpTyp"), Variant(1));
            w.LeavePage(TNgEWizard::wpGrupa);
            w.List(TNgEWizard::wpOperacje)->Locate(QStringLiteral("rodzaj"), Variant(5));
            w.LeavePage(TNgEWizard::wpOperacje);
            // The currency list is put on 840 first and foreign currency is switched off
            // afterwards, on purpose. The current row must not leak into the result: both the
            // record's i_waluta and the header's waluta have to be 0, not 840.
            w.List(TNgEWizard::wpInternational)->Locate(QStringLiteral("idn"), Variant(840));
            w.SetForeignCurrency(false);
            w.LeavePage(TNgEWizard::wpInternational);
            return true;
        };
        ASSERT_TRUE(ExecuteNgEWizard(QStringLiteral("STZTMG"), g, -1, -1));
        EXPECT_EQ(header(g).value(QStringLiteral("i_waluta")), QStringLiteral("0"));
        EXPECT_EQ(header(g).value(QStringLiteral("waluta")), QStringLiteral("0"));
        // The wizard ended with OK, so its copy is kept for an editor that is never opened here.
        // It is dropped by hand to leave nothing behind in the shared database.
        TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QString());
    }
    {
        SCOPED_TRACE("MM from orders: one group, both warehouses");
        const QString g = NewGuid();
        // The handler's checks count for nothing if it is never called, so the flag proves after
        // the run that the pages were really shown.
        bool shown = false;
        windows->OnWizard = [&](TNgEWizard &w) {
            shown = true;
            // With one group there is nothing to choose: its page is off, and the record already
            // holds OpTyp 2 although that page was never left.
            EXPECT_FALSE(w.Enabled(TNgEWizard::wpGrupa));
            EXPECT_EQ(w.RecordValue(QStringLiteral("OpTyp")), QStringLiteral("2"));
            EXPECT_TRUE(w.LeavePage(TNgEWizard::wpOperacje));
            EXPECT_TRUE(w.Enabled(TNgEWizard::wpMagFrom));
            EXPECT_TRUE(w.Enabled(TNgEWizard::wpMagTo));
            EXPECT_FALSE(w.Enabled(TNgEWizard::wpKontrahent));
            EXPECT_EQ(w.LastPage(), int(TNgEWizard::wpMagTo));
            w.List(TNgEWizard::wpMagFrom)->Locate(QStringLiteral("idnMagazynu"), Variant(1));
            w.LeavePage(TNgEWizard::wpMagFrom);
            // The receiving list depends on the issuing choice, so the page is entered only after
            // the issuing page has been left with warehouse 1, and the list is fetched after that.
            // Of the warehouses 1 and 2 only 2 remains, since goods cannot be moved to the place
            // they come from.
            w.EnterMagTo();
            TClientDataSet *to = w.List(TNgEWizard::wpMagTo);
            EXPECT_EQ(to->RecordCount(), 1);
            EXPECT_EQ(to->FieldByName(QStringLiteral("idnMagazynu"))->AsInteger(), 2);
            // The receiving page is never left by a call here. The header still gets warehouse 2,
            // because completing the wizard takes over the row of the last page too.
            return true;
        };
        ASSERT_TRUE(ExecuteNgEWizard(QStringLiteral("Realizacja.ZM.cTRANS_MM_FROMZamowienia"), g, -1, -1));
        EXPECT_TRUE(shown);
        const auto h = header(g);
        EXPECT_EQ(h.value(QStringLiteral("h_rodzaj")), QStringLiteral("9"));
        EXPECT_EQ(h.value(QStringLiteral("zmagazynu")), QStringLiteral("1"));
        EXPECT_EQ(h.value(QStringLiteral("domagazynu")), QStringLiteral("2"));
        TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QString());
    }
    {
        SCOPED_TRACE("one warehouse: RW finishes on its kind");
        // Leaves warehouse 2 as the single open one. This block runs last in the test because the
        // blocks before it need both warehouses, and TearDown opens them again.
        AdminConnection()->ExecuteDirect(QStringLiteral("UPDATE Magazyny SET Status = 1 WHERE IdnMagazynu <> 2"));
        const QString g = NewGuid();
        windows->OnWizard = [&](TNgEWizard &w) {
            w.List(TNgEWizard::wpGrupa)->Locate(QStringLiteral("OpTyp"), Variant(2));
            w.LeavePage(TNgEWizard::wpGrupa);
            EXPECT_TRUE(w.List(TNgEWizard::wpOperacje)->Locate(QStringLiteral("rodzaj"), Variant(11)));
            w.KindChanged();
            // The chain for a single warehouse: the switch is 2, so its page is not asked; the
            // kinds page thus becomes the last one and no page follows it (-1). Leaving it
            // completes the wizard, and warehouse 2 is written to the record's i_magazyn1_kasa and
            // to the header's zmagazynu without the user having seen it.
            EXPECT_EQ(w.Switch(TNgEWizard::wpMagFrom), 2);
            EXPECT_EQ(w.LastPage(), int(TNgEWizard::wpOperacje));
            EXPECT_EQ(w.NextPage(TNgEWizard::wpOperacje), -1);
            return w.LeavePage(TNgEWizard::wpOperacje);
        };
        ASSERT_TRUE(ExecuteNgEWizard(QStringLiteral("STZTMG"), g, -1, -1));
        const auto h = header(g);
        EXPECT_EQ(h.value(QStringLiteral("h_rodzaj")), QStringLiteral("11"));
        EXPECT_EQ(h.value(QStringLiteral("i_magazyn1_kasa")), QStringLiteral("2"));
        EXPECT_EQ(h.value(QStringLiteral("zmagazynu")), QStringLiteral("2"));
        TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QString());
    }
}

// The direct sale and a correction show nothing and answer true; a cancel
// always drops the copy with 'clear'; without the wizard's window nothing
// is made.
TEST_F(NewDocumentWizard, WithoutPagesAndCancelled)
{
    int shown = 0;
    // Answers with a cancel, so a window shown by mistake in the first two runs would be caught
    // twice: by the count and by a false answer from ExecuteNgEWizard.
    windows->OnWizard = [&](TNgEWizard &) {
        ++shown;
        return false;
    };
    const QString paragon = NewGuid();
    EXPECT_TRUE(ExecuteNgEWizard(QStringLiteral("Short.Paragon"), paragon, -1, -1));
    EXPECT_EQ(header(paragon).value(QStringLiteral("h_rodzaj")), QStringLiteral("0"));
    // Nobody was asked for a warehouse; number 1 is the one inserted with primarymag 1, so the
    // direct sale takes the main warehouse.
    EXPECT_EQ(header(paragon).value(QStringLiteral("zmagazynu")), QStringLiteral("1"));
    TShellOpngE::Let(QStringLiteral("Clear"), paragon, QString(), QString());

    const QString korekta = NewGuid();
    ASSERT_EQ(TShellOpngE::InitEdit(korekta, QStringLiteral("INSERT")), 0);
    // Unlike the other modes used here, the correction finds its copy already started and its
    // kind, 3, already set. The wizard has to leave that kind as it is, which the header check
    // after the run confirms.
    st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 3, -1, '', 0, '', -1, -1, 0, -1, '', '', '', 0, '', '', "
                                     "'')")
                          .arg(korekta));
    EXPECT_TRUE(ExecuteNgEWizard(QStringLiteral("KOREKTA"), korekta, -1, -1));
    EXPECT_EQ(header(korekta).value(QStringLiteral("h_rodzaj")), QStringLiteral("3"));
    TShellOpngE::Let(QStringLiteral("Clear"), korekta, QString(), QString());
    EXPECT_EQ(shown, 0);

    const QString cancelled = NewGuid();
    work->Sent.clear();
    EXPECT_FALSE(ExecuteNgEWizard(QStringLiteral("STZTMG"), cancelled, -1, -1));
    // The counter still held 0 after the direct sale and the correction, so 1 means that the
    // cancelled run alone opened the window.
    EXPECT_EQ(shown, 1);
    // The filter is case-sensitive and therefore counts the wizard's own 'clear', not the 'Clear'
    // with which the tests tidy up. Exactly one call is expected: none would leave the copy
    // behind.
    EXPECT_EQ(work->Sent.filter(QStringLiteral("CALL opng_E_Let('clear', '%1'").arg(cancelled)).size(), 1);
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM %1._ng_e_copies WHERE GUID = '%2'")
                                            .arg(Auth(), cancelled)),
              QStringLiteral("0"));
}

// As a hostile holder of the program's account: another station can neither
// start the wizard on the copy nor write its record; a session's temporary
// table of a list's name changes nothing; an unknown mode or action is
// refused; a GUID with a quote cannot end its literal.
TEST_F(NewDocumentWizard, TheRecordIsTheCopysOwnersOnly)
{
    const QString g = NewGuid();
    // Confirms at once without choosing anything, so the record exists while its counterparty is
    // still empty. That makes any later change by the other station visible.
    windows->OnWizard = [&](TNgEWizard &) { return true; };
    ASSERT_TRUE(ExecuteNgEWizard(QStringLiteral("STZTMG"), g, -1, -1));
    Station jan = LoggedOn(QStringLiteral("{00000000-0000-0000-0000-0000000000BA}"), QStringLiteral("jan"));
    // The copy was made by this test's own station, so the same procedure call that its owner may
    // make must be refused to jan. The direct UPDATE after it tries the same record without the
    // procedure, and the counterparty has to stay empty after both.
    EXPECT_FALSE(Refused([&] {
                     jan->ExecuteDirect(
                         QStringLiteral("CALL _ng_E_Wizard('Init.wizard', '%1', 1, 'STZTMG', '', '', '')").arg(g));
                 }).isEmpty());
    EXPECT_FALSE(Refused([&] {
                     jan->ExecuteDirect(QStringLiteral("UPDATE ng_e_rec SET i_kontrGUID = '%1' WHERE GUID = '%2'")
                                            .arg(WizardBlocked, g));
                 }).isEmpty());
    EXPECT_TRUE(header(g).value(QStringLiteral("kontrGUID")).isEmpty());

    // A temporary table hides a permanent one of the same name within its session. Kind 99 exists
    // nowhere but in this table, so finding it in the list would mean that the procedure read the
    // caller's table instead of the server's.
    jan->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE operdoc (rodzaj INT, nazwa VARCHAR(10), opis VARCHAR(10), "
                                      "grupa INT, valid INT)"));
    jan->ExecuteDirect(QStringLiteral("INSERT INTO operdoc VALUES (99, 'X', 'X', 0, 1)"));
    jan->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE kasy (idn INT, nazwakasy VARCHAR(10), nieaktywna INT)"));
    const auto kinds = Rows(*jan, QStringLiteral("CALL _ng_E_Wizard('select.rodzaje', '', 0, 'STZTMG', '', '', '')"));
    // An empty list would let the loop below pass without checking a single kind.
    ASSERT_FALSE(kinds.empty());
    for (const auto &k : kinds)
        EXPECT_NE(k.value(QStringLiteral("rodzaj")), QStringLiteral("99"));

    EXPECT_FALSE(Refused([&] {
                     jan->ExecuteDirect(QStringLiteral("CALL _ng_E_Wizard('select.rodzaje', '', 0, 'DROP', '', '', '')"));
                 }).isEmpty());
    EXPECT_FALSE(Refused([&] {
                     jan->ExecuteDirect(QStringLiteral("CALL _ng_E_Wizard('delete.all', '', 0, 'STZTMG', '', '', '')"));
                 }).isEmpty());
    // The text closes the quoted literal and the call and then adds a DELETE without a condition.
    // If it were put into the SQL as it stands, the record made at the start of this test would
    // vanish; the count of 1 afterwards shows that it did not.
    const QString hostile = QStringLiteral("{X'); DELETE FROM ng_e_rec; --}");
    windows->OnWizard = [&](TNgEWizard &) { return false; };
    // The server refuses the identifier; nothing is written.
    EXPECT_ANY_THROW(ExecuteNgEWizard(QStringLiteral("STZTMG"), hostile, -1, -1));
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM ng_e_rec WHERE GUID = '%1'").arg(g)),
              QStringLiteral("1"));
    TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QString());
}

// Typing in the counterparty list finds the counterparties like the text
// on the server (a "%" in it taken literally) to choose from, and the
// chosen one is located in the list; typing in the warehouse list opens
// the list's own search.
TEST_F(NewDocumentWizard, TypingInAListSearchesIt)
{
    const QString g = NewGuid();
    windows->OnWizard = [&](TNgEWizard &w) -> bool {
        TENgE_Wizard window(w);
        window.show();
        w.List(TNgEWizard::wpGrupa)->Locate(QStringLiteral("OpTyp"), Variant(0));
        EXPECT_TRUE(w.LeavePage(TNgEWizard::wpGrupa));
        EXPECT_TRUE(w.List(TNgEWizard::wpOperacje)->Locate(QStringLiteral("rodzaj"), Variant(1)));
        w.KindChanged();
        // The pages are left in the order in which the wizard shows them, each with the choice it
        // already holds, because this test needs only to arrive at the counterparties.
        for (int page : {int(TNgEWizard::wpOperacje), int(TNgEWizard::wpInternational), int(TNgEWizard::wpZalacznik),
                         int(TNgEWizard::wpMagFrom)})
            EXPECT_TRUE(w.LeavePage(page)) << page;
        TClientDataSet *buyers = w.List(TNgEWizard::wpKontrahent);
        EXPECT_NE(buyers, nullptr);
        // The ASSERT macros return without a value and so cannot be used in a handler that returns
        // bool. The EXPECT records the failure, and this return keeps the null list from being
        // used.
        if (!buyers)
            return false;
        buyers->First();
        QStringList offered;
        // Has to be set up before the search starts: the choice window opens inside SearchList,
        // which does not return until that window is closed. This inner function returns nothing,
        // so ASSERT may be used in it.
        WhenModalShown([&offered](QWidget *choice) {
            auto *grid = choice->findChild<TGridList *>();
            ASSERT_NE(grid, nullptr);
            for (grid->DataSet()->First(); !grid->DataSet()->Eof(); grid->DataSet()->Next())
                offered << grid->DataSet()->FieldByName(QStringLiteral("Kontrahent"))->AsString();
            // The loop above ended behind the last row. Going back to the first one makes OK take
            // the first counterparty offered.
            grid->DataSet()->First();
            EXPECT_TRUE(SavePicture(choice, QStringLiteral("nge_wizard_search.png")));
            for (TButton *b : choice->findChildren<TButton *>())
                if (b->text() == QStringLiteral("OK"))
                    b->click();
        });
        window.SearchList(TNgEWizard::wpKontrahent, QStringLiteral("Odbior"));
        EXPECT_EQ(offered, QStringList{QStringLiteral("Odbiorca sp. z o.o.")});
        EXPECT_EQ(buyers->FieldByName(QStringLiteral("GUID"))->AsString(), WizardBuyer);
        services.Screen->Calls.clear();
        // As a wildcard the "%" would find the buyer again and open a choice. Taken literally no
        // counterparty begins with "Odb%", so the user gets a single message that nothing was
        // found.
        window.SearchList(TNgEWizard::wpKontrahent, QStringLiteral("Odb%"));
        EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Nie znaleziono kontrahenta")).size(), 1)
            << services.Screen->Calls.join(u'|').toStdString();
        // A cancel, so the wizard itself drops the copy and the test has nothing to clear.
        return false;
    };
    EXPECT_FALSE(ExecuteNgEWizard(QStringLiteral("STZTMG"), g, -1, -1));
}

// The server's warehouse and cash-desk searches: the active records whose
// number, symbol or name begins with the text, an equal number or symbol
// first; a typed "%" or "_" is a character, a key is a number or nothing.
TEST_F(NewDocumentWizard, WarehousesAndCashDesksAreSearchedOnTheServer)
{
    auto admin = AdminConnection();
    // The rows are built for the limits of the search: 37 and 38 share "Hala 100" and differ just
    // where a "%" would act as a wildcard, and 39 begins with "Gda" and with a 3 but is closed
    // (Status 1), so no search may return it.
    admin->ExecuteDirect(QStringLiteral("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol, Status, ugrpguid) VALUES (37, "
                                        "'Hala 100%', 'H%', 0, 'ALL'), (38, 'Hala 1000', 'H1', 0, 'ALL'), (39, 'Gdańsk "
                                        "zamknięty', 'GDA', 1, 'ALL')"));
    // Kasa_2 has an underscore, the other LIKE wildcard, and the symbol '-', which stands for no
    // usable symbol: looked up by its key it gives its number, 72, instead. Desk 73 is inactive
    // and must not be found.
    admin->ExecuteDirect(QStringLiteral("INSERT INTO kasy (idn, nazwakasy, symbol, nieaktywna) VALUES (71, 'Kasa główna', "
                                        "'KG', 0), (72, 'Kasa_2', '-', 0), (73, 'Kasa stara', 'KS', 1)"));
    // Runs when the test ends, also after a failed ASSERT. The extra rows would otherwise appear
    // in the warehouse lists that other tests compare exactly.
    const auto cleanup = qScopeGuard([&] {
        admin->ExecuteDirect(QStringLiteral("DELETE FROM Magazyny WHERE IdnMagazynu IN (37, 38, 39)"));
        admin->ExecuteDirect(QStringLiteral("DELETE FROM kasy WHERE idn IN (71, 72, 73)"));
    });
    // The second argument of the procedure is a typed text and the third a key; each case fills at
    // most one of them. The keys are joined in the order the server sent them, so the ranking is
    // compared too. The three texts go into the statement in one pass, so a "%" inside a searched
    // text is not mistaken for a placeholder.
    const auto found = [&](const char *action, const QString &text, const QString &key, const char *column) {
        QStringList keys;
        for (const auto &r : Rows(*st.conn, QStringLiteral("CALL erp_search_similar('%1', '%2', '%3', '', '', '')")
                                                 .arg(QLatin1String(action), text, key)))
            keys << r.value(QLatin1String(column));
        return keys.join(u',');
    };
    struct Case {
        const char *action, *text, *key, *column, *expected;
    };
    // Some cases traced: "mag" begins both names and gives 2 before 1, as Gdynia sorts before
    // główny. "3" begins the numbers 37 and 38, while "38" equals one number. The text H\% reaches
    // the server with its backslash, so the "%" is a plain character and matches the symbol of 37
    // but not H1. The key "2 OR 1" is not a number and finds nothing, and neither does the key of
    // closed warehouse 39.
    const Case cases[] = {
        {"SEARCH_Magazyny", "G", "", "IdnMagazynu", "2"},
        {"SEARCH_Magazyny", "mag", "", "IdnMagazynu", "2,1"},
        {"SEARCH_Magazyny", "MG", "", "IdnMagazynu", "1"},
        {"SEARCH_Magazyny", "Hala", "", "IdnMagazynu", "37,38"},
        {"SEARCH_Magazyny", "H\\%", "", "IdnMagazynu", "37"},
        {"SEARCH_Magazyny", "3", "", "IdnMagazynu", "37,38"},
        {"SEARCH_Magazyny", "38", "", "IdnMagazynu", "38"},
        {"SEARCH_Magazyny", "Gda", "", "IdnMagazynu", ""},
        {"SEARCH_Magazyny", "", "", "IdnMagazynu", ""},
        {"SEARCH_Magazyny", "", "2", "LkSearch", "GD"},
        {"SEARCH_Magazyny", "", "39", "LkSearch", ""},
        {"SEARCH_Magazyny", "", "2 OR 1", "LkSearch", ""},
        {"SEARCH_Kasy", "kasa", "", "Idn", "71,72"},
        {"SEARCH_Kasy", "Kasa\\_", "", "Idn", "72"},
        {"SEARCH_Kasy", "KG", "", "Idn", "71"},
        {"SEARCH_Kasy", "KS", "", "Idn", ""},
        {"SEARCH_Kasy", "", "72", "LkSearch", "72"},
        {"SEARCH_Kasy", "", "72", "FullName", "Kasa_2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(found(c.action, QString::fromUtf8(c.text), QLatin1String(c.key), c.column), QString::fromUtf8(c.expected))
            << c.action << " '" << c.text << "' '" << c.key << "'";

    // In the wizard: typing in the issuing warehouses offers what the
    // server found and the list stands on the chosen one.
    const QString g = NewGuid();
    windows->OnWizard = [&](TNgEWizard &w) -> bool {
        TENgE_Wizard window(w);
        window.show();
        w.List(TNgEWizard::wpGrupa)->Locate(QStringLiteral("OpTyp"), Variant(0));
        EXPECT_TRUE(w.LeavePage(TNgEWizard::wpGrupa));
        EXPECT_TRUE(w.List(TNgEWizard::wpOperacje)->Locate(QStringLiteral("rodzaj"), Variant(1)));
        w.KindChanged();
        EXPECT_TRUE(w.LeavePage(TNgEWizard::wpOperacje));
        // Leaving a page through the wizard object does not turn the window's page, so the window
        // is put on the kinds page by hand. The three clicks then lead over currency and
        // attachment to the issuing warehouse.
        window.SetCurrentPage(TNgEWizard::wpOperacje);
        window.ButtonNext->click();
        window.ButtonNext->click();
        window.ButtonNext->click();
        EXPECT_EQ(window.CurrentPage(), int(TNgEWizard::wpMagFrom));
        TClientDataSet *mags = w.List(TNgEWizard::wpMagFrom);
        EXPECT_NE(mags, nullptr);
        if (!mags)
            return false;
        mags->First();
        QStringList offered;
        WhenModalShown([&offered](QWidget *choice) {
            auto *grid = choice->findChild<TGridList *>();
            ASSERT_NE(grid, nullptr);
            TDataSet *ds = grid->DataSet();
            for (ds->First(); !ds->Eof(); ds->Next())
                offered << ds->FieldByName(QStringLiteral("FullName"))->AsString();
            // Picks the second row offered, not the first, so the final check can tell the user's
            // choice from a default.
            ds->Locate(QStringLiteral("IdnMagazynu"), Variant(38));
            EXPECT_TRUE(SavePicture(choice, QStringLiteral("nge_wizard_search_warehouse.png")));
            for (TButton *b : choice->findChildren<TButton *>())
                if (b->text() == QStringLiteral("OK"))
                    b->click();
        });
        // Typed into the grid itself, as a user would do it. The letter opens the search, and the
        // call returns after the function set up above has pressed OK in the choice window.
        QTest::keyClicks(window.Grid(TNgEWizard::wpMagFrom), QStringLiteral("H"));
        EXPECT_EQ(offered, (QStringList{QStringLiteral("Hala 100%"), QStringLiteral("Hala 1000")}));
        EXPECT_EQ(mags->FieldByName(QStringLiteral("idnMagazynu"))->AsInteger(), 38);
        return false;
    };
    EXPECT_FALSE(ExecuteNgEWizard(QStringLiteral("STZTMG"), g, -1, -1));
}

// The warehouse lists and searches hold only the warehouses the user sees:
// those of his user groups, every one for an administrator; the page
// switches count only those, and a receipt sold at once takes the main
// one of them.
TEST_F(NewDocumentWizard, TheWarehousesAreTheUsersOwn)
{
    const QString board = QStringLiteral("{00000000-0000-0000-0000-0000000000BB}");
    const QString boss = QStringLiteral("{00000000-0000-0000-0000-0000000000BC}");
    auto admin = AdminConnection();
    // Warehouse 41 belongs to the board's group and 42 to no group at all, so no membership ever
    // makes 42 visible and it appears for the administrator alone. Neither is given as a main
    // warehouse.
    admin->ExecuteDirect(QStringLiteral("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol, ugrpguid) VALUES (41, 'Magazyn "
                                        "zarządu', 'MZ', '{G-BOARD}'), (42, 'Magazyn bez grupy', 'MB', '')"));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', '{G-BOARD}')")
                             .arg(Auth(), board));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, idnuser, Nazwisko, Administrator) VALUES ('%1', 'szef', "
                                        "'Szef', 1)")
                             .arg(boss));
    const auto cleanup = qScopeGuard([&] {
        admin->ExecuteDirect(QStringLiteral("DELETE FROM Magazyny WHERE IdnMagazynu IN (41, 42)"));
        admin->ExecuteDirect(QStringLiteral("DELETE FROM %1.grupy_osob WHERE grupaGUID = '{G-BOARD}'").arg(Auth()));
        admin->ExecuteDirect(QStringLiteral("DELETE FROM osoby WHERE GUID = '%1'").arg(boss));
    });
    // Keeps the server's order, so the expected texts below also fix the sorting, for example
    // 42,2,1,41 by name for the administrator.
    const auto keys = [](TSQLConnection &c, const QString &sql, const char *column) {
        QStringList list;
        for (const auto &r : Rows(c, sql))
            list << r.value(QLatin1String(column));
        return list.join(u',');
    };
    const QString g = NewGuid();
    // For one person: the warehouses in the wizard's list, those found by the text "Magazyn", the
    // symbol found for key 41, and the switch of the issuing page for kind 11.
    struct Case {
        const char *who;
        QString person;
        bool boardMember;
        const char *list, *search, *byKey, *rwSwitch;
    };
    // The last column follows from the first: a person who sees two or more warehouses is asked
    // (1), and the one who sees just 41 is not (2). Key 41 gives its symbol MZ to those who see it
    // and nothing to the first person, so a key does not get round the groups here.
    const Case cases[] = {
        {"in everybody's group", WizardPerson, false, "1,2", "2,1", "", "1"},
        {"also in the board's group", WizardPerson, true, "1,2,41", "2,1,41", "MZ", "1"},
        {"in the board's group only", board, true, "41", "41", "MZ", "2"},
        {"an administrator", boss, false, "1,2,41,42", "42,2,1,41", "MZ", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.who);
        // Takes the shared person back out of the board's group before every case and puts him in
        // again where the case asks for it, so no case depends on the one before. The membership
        // is settled before the logon that follows.
        admin->ExecuteDirect(QStringLiteral("DELETE FROM %1.grupy_osob WHERE osobaGUID = '%2' AND grupaGUID = '{G-BOARD}'")
                                 .arg(Auth(), WizardPerson));
        if (c.boardMember)
            admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', "
                                                "'{G-BOARD}')")
                                     .arg(Auth(), c.person));
        Station who = LoggedOn(c.person, QStringLiteral("kto"));
        EXPECT_EQ(keys(*who, QStringLiteral("CALL _ng_E_Wizard('select.magazyny', '%1', 0, 'STZTMG', '', '', '')").arg(g),
                       "idnMagazynu"),
                  QLatin1String(c.list));
        EXPECT_EQ(keys(*who, QStringLiteral("CALL erp_search_similar('SEARCH_Magazyny', 'Magazyn', '', '', '', '')"),
                       "IdnMagazynu"),
                  QLatin1String(c.search));
        EXPECT_EQ(keys(*who, QStringLiteral("CALL erp_search_similar('SEARCH_Magazyny', '', '41', '', '', '')"), "LkSearch"),
                  QLatin1String(c.byKey));
        // The issuing warehouse of an internal issue (RW, kind 11) is asked
        // with more than one warehouse, else written without asking.
        QString rw;
        // If kind 11 were missing from the list, the text would stay empty and fail against both
        // "1" and "2", so a lost kind cannot pass as a right switch.
        for (const auto &r : Rows(*who, QStringLiteral("CALL _ng_E_Wizard('select.rodzaje', '%1', 2, 'STZTMG', '', '', '')")
                                            .arg(g)))
            if (r.value(QStringLiteral("rodzaj")) == QStringLiteral("11"))
                rw = r.value(QStringLiteral("WP_MagFrom"));
        EXPECT_EQ(rw, QLatin1String(c.rwSwitch));
        // Done for the person who sees least of the shared data. His temporary table claims
        // membership in the board's group and in the empty group; if the procedure used it,
        // warehouses 41 and 42 would join the list, which has to stay 1,2.
        if (!c.boardMember && c.person == WizardPerson) {
            // A session's own table of the groups' name changes nothing the wizard lists.
            who->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE grupy_osob (osobaGUID VARCHAR(38), grupaGUID "
                                              "VARCHAR(38))"));
            who->ExecuteDirect(
                QStringLiteral("INSERT INTO grupy_osob VALUES ('%1', '{G-BOARD}'), ('%1', '')").arg(WizardPerson));
            EXPECT_EQ(keys(*who, QStringLiteral("CALL _ng_E_Wizard('select.magazyny', '%1', 0, 'STZTMG', '', '', '')").arg(g),
                           "idnMagazynu"),
                      QLatin1String(c.list));
        }
        // Closing the session also removes its temporary table, and the next case starts with a
        // new connection.
        EndSession(who);
    }

    // A receipt sold at once by the board's member takes the board's warehouse.
    Station member = LoggedOn(board, QStringLiteral("zarzad"));
    const QString paragon = NewGuid();
    // The copy is started first, since the procedure then fills the record that belongs to it.
    // Both calls and the final Clear run on the member's own session, the owner of the copy.
    member->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', 'zarzad', '', '')").arg(paragon));
    member->ExecuteDirect(
        QStringLiteral("CALL _ng_E_Wizard('Fill.ng_e_rec', '%1', 0, 'Short.Paragon', '', '', '')").arg(paragon));
    // Warehouse 1 is the main one overall, but this member does not see it. The choice is made
    // among the warehouses he sees, and that leaves 41.
    EXPECT_EQ(Value(*member, QStringLiteral("SELECT i_magazyn1_kasa FROM ng_e_rec WHERE GUID = '%1'").arg(paragon)),
              QStringLiteral("41"));
    member->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(paragon));
    EndSession(member);
}

// The wizard's counterparty list and the counterparty search hold only the
// counterparties the user sees in their register: those of his user groups,
// every one for an administrator; a key still names its own counterparty.
TEST_F(NewDocumentWizard, TheCounterpartiesAreTheUsersOwn)
{
    const QString board = QStringLiteral("{00000000-0000-0000-0000-0000000000BD}");
    const QString boss = QStringLiteral("{00000000-0000-0000-0000-0000000000BE}");
    auto admin = AdminConnection();
    // One counterparty for the board's group and one with no group, which no membership makes
    // visible. Their symbols and names both begin with "Odb", like the suite's own buyer, so a
    // single search text can meet all three.
    admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, ugrpGUID) VALUES ('{K-BOARD}', 'ODB-Z', "
                                        "'Odbiorca zarządu', '{G-BOARD}'), ('{K-NONE}', 'ODB-B', 'Odbiorca bez grupy', '')"));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', '%2'), ('%2', "
                                        "'{G-BOARD}')")
                             .arg(Auth(), board));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, idnuser, Nazwisko, Administrator) VALUES ('%1', 'szef2', "
                                        "'Szef', 1)")
                             .arg(boss));
    // The memberships are removed by group and by person: the first takes the shared person out of
    // the board's group again, the second also takes away this test's person's own group.
    const auto cleanup = qScopeGuard([&] {
        admin->ExecuteDirect(QStringLiteral("DELETE FROM kontrah WHERE GUID IN ('{K-BOARD}', '{K-NONE}')"));
        admin->ExecuteDirect(QStringLiteral("DELETE FROM %1.grupy_osob WHERE grupaGUID = '{G-BOARD}' OR osobaGUID = '%2'")
                                 .arg(Auth(), board));
        admin->ExecuteDirect(QStringLiteral("DELETE FROM osoby WHERE GUID = '%1'").arg(boss));
    });
    // Sorted here, so unlike in the warehouse test the order in which the server sends the rows is
    // not checked.
    const auto values = [](TSQLConnection &c, const QString &sql, const char *column) {
        QStringList list;
        for (const auto &r : Rows(c, sql))
            list << r.value(QLatin1String(column));
        list.sort();
        return list.join(u',');
    };
    const QString g = NewGuid();
    struct Case {
        const char *who;
        QString person;
        bool boardMember;
        const char *list, *byName, *nameOnly;
    };
    // "Odb" leaves out ZABLOK, which begins otherwise, and so gives one name less than the list
    // for those who see the suite's rows. "Odbiorca z" fits no symbol and just one name, so it
    // shows that the group rule also holds where a match comes from the name alone.
    const Case cases[] = {
        {"in everybody's group", WizardPerson, false, "ODBIORCA,ZABLOK", "Odbiorca sp. z o.o.", ""},
        {"also in the board's group", WizardPerson, true, "ODB-Z,ODBIORCA,ZABLOK",
         "Odbiorca sp. z o.o.,Odbiorca zarządu", "Odbiorca zarządu"},
        {"in the board's group only", board, true, "ODB-Z", "Odbiorca zarządu", "Odbiorca zarządu"},
        {"an administrator", boss, false, "ODB-B,ODB-Z,ODBIORCA,ZABLOK",
         "Odbiorca bez grupy,Odbiorca sp. z o.o.,Odbiorca zarządu", "Odbiorca zarządu"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.who);
        admin->ExecuteDirect(QStringLiteral("DELETE FROM %1.grupy_osob WHERE osobaGUID = '%2' AND grupaGUID = '{G-BOARD}'")
                                 .arg(Auth(), WizardPerson));
        if (c.boardMember)
            admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', "
                                                "'{G-BOARD}')")
                                     .arg(Auth(), c.person));
        Station who = LoggedOn(c.person, QStringLiteral("kto"));
        const QString list = QStringLiteral("CALL _ng_E_Wizard('select.kontrahenci', '%1', 0, 'STZTMG', '', '', '')").arg(g);
        EXPECT_EQ(values(*who, list, "symbol"), QLatin1String(c.list));
        // By a text that begins symbols and names, and by one that begins names only.
        EXPECT_EQ(values(*who, QStringLiteral("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', 'Odb', '', '', '', '')"),
                         "Kontrahent"),
                  QString::fromUtf8(c.byName));
        EXPECT_EQ(values(*who, QStringLiteral("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', 'Odbiorca z', '', '', '', "
                                              "'')"),
                         "Kontrahent"),
                  QString::fromUtf8(c.nameOnly));
        // Expected for every person, also for the first one, who does not see this counterparty in
        // any list. A document may already name it, and its key must still give its name. This
        // differs from the warehouses, where the key of an unseen one gives nothing.
        EXPECT_EQ(values(*who, QStringLiteral("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', '', '{K-BOARD}', '', '', '')"),
                         "Kontrahent"),
                  QStringLiteral("Odbiorca zarządu"));
        // If the list used this table, the empty group would add ODB-B and the board's group ODB-Z
        // to the two symbols that the person sees.
        if (!c.boardMember && c.person == WizardPerson) {
            // A session's own table of the groups' name widens nothing the wizard lists.
            who->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE grupy_osob (osobaGUID VARCHAR(38), grupaGUID "
                                              "VARCHAR(38))"));
            who->ExecuteDirect(
                QStringLiteral("INSERT INTO grupy_osob VALUES ('%1', '{G-BOARD}'), ('%1', '')").arg(WizardPerson));
            EXPECT_EQ(values(*who, list, "symbol"), QLatin1String(c.list));
        }
        EndSession(who);
    }
}

// The counterparty page through the counterparties register, by its keys:
// F3 adds a counterparty in its card and the list stands on it; a double
// click edits the current one; Ctrl+K chooses one in the register's window.
TEST_F(NewDocumentWizard, TheCounterpartyPageAddsEditsAndChoosesInTheRegister)
{
    // The register's windows need a current user, their data module and their registered place,
    // and all three are set up before the wizard can open them. The guard below takes the place
    // down before it destroys the modules.
    Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("ewa")));
    ApplicationModules().Adopt(std::make_unique<TDKontrahent>(), QStringLiteral("DKontrahent"));
    RegisterPlaceKontrahent();
    // The test renames the suite's buyer and adds a counterparty, and other tests compare both the
    // name and the full list. The guard puts this right even if the test stops halfway.
    const auto release = qScopeGuard([] {
        ReleasePlaceKontrahent();
        ApplicationModules().DestroyAll();
        AdminConnection()->ExecuteDirect(QStringLiteral("DELETE FROM kontrah WHERE symbol = 'NOWY'"));
        AdminConnection()->ExecuteDirect(QStringLiteral("UPDATE kontrah SET nazwa = 'Odbiorca sp. z o.o.' WHERE symbol = 'ODBIORCA'"));
    });
    // Only prepares the answer to the next modal window and returns, so it has to be called before
    // the key or click that opens the card. An empty symbol leaves the symbol alone, which is the
    // case of editing an existing counterparty.
    const auto fillCard = [](const QString &symbol, const QString &name) {
        // The texts are captured by value because this function runs later, when fillCard has long
        // returned.
        WhenModalShown([symbol, name](QWidget *w) {
            auto *card = qobject_cast<TEKontrahent *>(w);
            ASSERT_NE(card, nullptr) << w->metaObject()->className();
            TDataSet *ds = PlaceKontrahent()->ShlEKontrah()->GetDataSet();
            // A card opened for a new counterparty may already have its dataset in insert state;
            // just a dataset that is merely browsing has to be switched to editing before its
            // fields can be set.
            if (ds->State() == dsBrowse)
                ds->Edit();
            if (!symbol.isEmpty())
                ds->FieldByName(QStringLiteral("symbol"))->SetAsString(symbol);
            ds->FieldByName(QStringLiteral("nazwa"))->SetAsString(name);
            EXPECT_TRUE(SavePicture(card, QStringLiteral("nge_wizard_new_counterparty.png")));
            EXPECT_TRUE(card->ApplyUpdates());
            card->close();
        });
    };
    const QString g = NewGuid();
    QString created;
    windows->OnWizard = [&](TNgEWizard &w) -> bool {
        TENgE_Wizard window(w);
        window.show();
        window.activateWindow();
        // F3 and Ctrl+K are shortcuts of the window, and Qt hands a shortcut over only in an
        // active window. The same wait is repeated after every modal window, which takes the
        // activation away.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        w.List(TNgEWizard::wpGrupa)->Locate(QStringLiteral("OpTyp"), Variant(0));
        window.ButtonNext->click();
        w.List(TNgEWizard::wpOperacje)->Locate(QStringLiteral("rodzaj"), Variant(1));
        window.ButtonNext->click();
        window.ButtonNext->click();
        window.ButtonNext->click();
        window.ButtonNext->click();
        EXPECT_EQ(window.CurrentPage(), int(TNgEWizard::wpKontrahent));
        EXPECT_TRUE(window.ButtonNewKontrah->isVisible());
        EXPECT_TRUE(window.ActionNewKontrah->isEnabled());
        EXPECT_FALSE(window.KontrahLabel->isVisible());

        fillCard(QStringLiteral("NOWY"), QStringLiteral("Nowy Klient"));
        QTest::keyClick(window.Grid(TNgEWizard::wpKontrahent), Qt::Key_F3);
        EXPECT_TRUE(services.Screen->Calls.isEmpty()) << services.Screen->Calls.join(u'|').toStdString();
        created = Value(*AdminConnection(), QStringLiteral("SELECT GUID FROM kontrah WHERE symbol = 'NOWY'"));
        EXPECT_FALSE(created.isEmpty());
        TClientDataSet *list = w.List(TNgEWizard::wpKontrahent);
        EXPECT_EQ(list->FieldByName(QStringLiteral("GUID"))->AsString(), created);
        EXPECT_EQ(window.Grid(TNgEWizard::wpKontrahent)->DataSet(), list) << "the grid shows the list read again";

        list->Locate(QStringLiteral("GUID"), Variant(WizardBuyer));
        fillCard(QString(), QStringLiteral("Odbiorca poprawiony"));
        auto *grid = window.Grid(TNgEWizard::wpKontrahent);
        // RecNo counts from 1 and the rows of the grid's model from 0, so record 3 is model row 2.
        const QModelIndex cell = grid->model()->index(list->RecNo() - 1, 0);
        EXPECT_TRUE(grid->visualRect(cell).isValid());
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // The first click selects the row, and the double click on the same spot opens its card.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        // Fetched again and not reused, since the list is read anew after the card was saved. The
        // old pointer need not belong to the data that the grid now shows.
        list = w.List(TNgEWizard::wpKontrahent);
        EXPECT_EQ(list->FieldByName(QStringLiteral("GUID"))->AsString(), WizardBuyer);
        EXPECT_EQ(list->FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("Odbiorca poprawiony"));

        // The register may be the modal window itself or sit inside it, so both are tried. The
        // list still stands on the buyer and the other counterparty is picked here, so the check
        // after Ctrl+K can tell that the choice moved the list.
        WhenModalShown([&](QWidget *m) {
            auto *reg = m->findChild<TFDBChild *>();
            if (!reg)
                reg = qobject_cast<TFDBChild *>(m);
            ASSERT_NE(reg, nullptr) << m->metaObject()->className();
            EXPECT_TRUE(reg->DS->DataSet()->Locate(QStringLiteral("GUID"), Variant(created)));
            EXPECT_TRUE(SavePicture(m, QStringLiteral("nge_wizard_register_choice.png")));
            reg->BtnOk->click();
        });
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(window.Grid(TNgEWizard::wpKontrahent), Qt::Key_K, Qt::ControlModifier);
        EXPECT_EQ(w.List(TNgEWizard::wpKontrahent)->FieldByName(QStringLiteral("GUID"))->AsString(), created);
        EXPECT_TRUE(SaveLargePicture(&window, QStringLiteral("nge_wizard_counterparty_buttons_large.png")));
        window.ButtonFinish->click();
        return window.ModalResult() == mrOk;
    };
    ASSERT_TRUE(ExecuteNgEWizard(QStringLiteral("STZTMG"), g, -1, -1));
    EXPECT_EQ(header(g).value(QStringLiteral("kontrGUID")), created);
    TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QString());
}

// With "WyborModalnyKontrahWKreatorze" the page shows no list: entering it
// opens the register's choice; a chosen counterparty ends the wizard with
// OK, a refused one keeps the page with its name, a cancel cancels all.
TEST_F(NewDocumentWizard, TheModalCounterpartyChoiceEndsOrCancelsTheWizard)
{
    Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("ewa")));
    ApplicationModules().Adopt(std::make_unique<TDKontrahent>(), QStringLiteral("DKontrahent"));
    RegisterPlaceKontrahent();
    // The setting has to be in the store, and the store installed, before the wizard starts,
    // because the wizard decides from it whether the counterparty page has a list.
    auto store = std::make_shared<TDRegKelt>();
    Services::Install<IRegKelt>(store);
    store->WriteBool(QStringLiteral("WyborModalnyKontrahWKreatorze"), true, QString(), 0);
    // Removing the store returns the tests that follow to the counterparty page with its list.
    const auto release = qScopeGuard([] {
        Services::Install<IRegKelt>(nullptr);
        ReleasePlaceKontrahent();
        ApplicationModules().DestroyAll();
    });
    // Chooses the counterparty in the register's window (empty: cancels).
    const auto chooseInRegister = [](const QString &kontr) {
        // Waits for the next modal window, so it is set up before the wizard runs. The GUID is
        // captured by value because the parameter is gone by then.
        WhenModalShown([kontr](QWidget *m) {
            auto *reg = m->findChild<TFDBChild *>();
            if (!reg)
                reg = qobject_cast<TFDBChild *>(m);
            ASSERT_NE(reg, nullptr) << m->metaObject()->className();
            if (kontr.isEmpty()) {
                reg->BtnCancel->click();
                return;
            }
            EXPECT_TRUE(reg->DS->DataSet()->Locate(QStringLiteral("GUID"), Variant(kontr)));
            reg->BtnOk->click();
        });
    };
    // Runs the wizard into its counterparty page, where the register's
    // choice ends it.
    const auto run = [&] {
        // A new GUID for each run, returned with the wizard's answer so that the caller can look
        // up the header or the 'clear' call of just that document.
        const QString g = NewGuid();
        windows->OnWizard = [&](TNgEWizard &w) -> bool {
            EXPECT_TRUE(w.ModalKontrah());
            TENgE_Wizard window(w);
            window.show();
            EXPECT_FALSE(window.Grid(TNgEWizard::wpKontrahent)->isVisibleTo(&window));
            EXPECT_FALSE(window.ButtonNewKontrah->isVisibleTo(&window));
            w.List(TNgEWizard::wpGrupa)->Locate(QStringLiteral("OpTyp"), Variant(0));
            window.SetCurrentPage(TNgEWizard::wpGrupa);
            // The clicks go from groups over kinds, currency and attachment to the issuing
            // warehouse. The click after the page check enters the counterparty page, and that
            // alone opens the register's choice.
            window.ButtonNext->click();
            w.List(TNgEWizard::wpOperacje)->Locate(QStringLiteral("rodzaj"), Variant(1));
            window.ButtonNext->click();
            window.ButtonNext->click();
            window.ButtonNext->click();
            EXPECT_EQ(window.CurrentPage(), int(TNgEWizard::wpMagFrom));
            window.ButtonNext->click();
            // The choice need not be finished when the click returns. Waiting keeps the event loop
            // running until the window has a result, for at most 30 seconds, so a choice that
            // never closes the wizard fails here.
            EXPECT_TRUE(QTest::qWaitFor([&] { return window.ModalResult() != mrNone; }, 30000));
            return window.ModalResult() == mrOk;
        };
        return std::pair{ExecuteNgEWizard(QStringLiteral("STZTMG"), g, -1, -1), g};
    };
    {
        SCOPED_TRACE("chosen");
        chooseInRegister(WizardBuyer);
        const auto [ok, g] = run();
        EXPECT_TRUE(ok);
        EXPECT_EQ(header(g).value(QStringLiteral("kontrGUID")), WizardBuyer);
        TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QString());
    }
    {
        SCOPED_TRACE("cancelled");
        work->Sent.clear();
        chooseInRegister(QString());
        const auto [ok, g] = run();
        EXPECT_FALSE(ok);
        // Cancelling the register's window cancels the whole wizard, which drops its copy with
        // exactly one 'clear'. Hence this block, unlike the one before it, has no Clear of its
        // own.
        EXPECT_EQ(work->Sent.filter(QStringLiteral("CALL opng_E_Let('clear', '%1'").arg(g)).size(), 1);
    }
}

}   // namespace
