// The document header frame on the new document's window against the real
// server and a local stub of the company-data service: the VAT-payer check
// (what is sent, what the counterparty, the header and the log take), the
// bank account's labels and its clearing on a counterparty change, and the
// delivery and receipt addresses with their server routines as another
// station or a hostile caller holding the program's account would use them.

#include "EditCopyServerFixture.h"
#include "RecordingWork.h"

#include "trade/editors/windows/E_OpngE.h"
#include "trade/editors/windows/E_PrzypiszOsobeWizard.h"
#include "trade/editors/windows/F_EditNgKontrah.h"
#include "trade/editors/windows/TradeEditorsWindows.h"
#include "trade/sales/windows/ClassicKontrahFrame.h"
#include "trade/sales/windows/E_Sprzedaz.h"

#include "support/CompanyDataStub.h"
#include "support/FakeServices.h"
#include "support/ModalDriver.h"
#include "support/LinesActivityLog.h"
#include "support/Picture.h"

#include "companydata/CompanyDataService.h"
#include "controls/DBKeyCombo.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "settings/RegKelt.h"
#include "shells/ActivityLog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <thread>

namespace {

// FrameEwa is the person the station logs on as. FrameBuyer and FrameOther are two counterparties,
// and FrameLoc is a location node that belongs to FrameBuyer. The values are pasted into SQL text
// with arg(), so expected strings can be built from the same constants.
const QString FrameEwa = QStringLiteral("{00000000-0000-0000-0000-0000000001E7}");
const QString FrameBuyer = QStringLiteral("{00000000-0000-0000-0000-0000000001C7}");
const QString FrameOther = QStringLiteral("{00000000-0000-0000-0000-0000000001C8}");
const QString FrameLoc = QStringLiteral("{00000000-0000-0000-0000-0000000001D7}");

// Counterparties, addresses, the location and the bank account are inserted once for the whole
// suite and shared by its tests, while services, log, stub and VAT results are renewed in SetUp. A
// test that changes a shared row has to put it back, as the NIP test does with the buyer's nip.
class HeaderFrame : public EditCopyServerSuite {
protected:
    // Runs the base suite's set-up first and then adds this suite's rows over an administrator
    // connection, so the tests themselves can work over the logged-on person's connection.
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip, vat) VALUES ('%1', 'NABYWCA', "
                                            "'Nabywca sp. z o.o.', 'PL 526 000 12 46', 0), ('%2', 'INNY', 'Inny', "
                                            "'DE123456789', 0)")
                                 .arg(FrameBuyer, FrameOther));
        // {FA-1} and {FA-2} hang on the buyer, {FA-3} on the other counterparty, and {FA-4} on the
        // location node rather than on a counterparty. The address list reaches {FA-4} through the
        // node's KontrGUID, so it is offered for the buyer while {FA-3} is not.
        admin->ExecuteDirect(QStringLiteral(
            "INSERT INTO geo_kelt_adr_link (GUID, objTable, objGUID, AdrTyp, ulica_not_GUS, ZipCode) VALUES "
            "('{FA-1}', 'kontrah', '%1', ';F;', 'Glowna 1', '80-001'), ('{FA-2}', 'kontrah', '%1', ';W;', "
            "'Magazynowa 2', '80-002'), ('{FA-3}', 'kontrah', '%2', ';F;', 'Obca 3', '10-003'), "
            "('{FA-4}', 'erp_area_nodes', '%3', '', 'Lokalna 4', '80-004')")
                                 .arg(FrameBuyer, FrameOther, FrameLoc));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO erp_area_nodes (GUID, Type, Symbol, Nazwa, KontrGUID) VALUES "
                                            "('%1', 'LOC', 'Sklep', 'Sklep', '%2')")
                                 .arg(FrameLoc, FrameBuyer));
        // The date and status of {R1} are what the frame's verification label is later expected to
        // join into "2026-12-01 OK - zgłoszony".
        admin->ExecuteDirect(QStringLiteral("INSERT INTO rachbankowe (GUID, kontrGUID, NrRachunku, status_weryfikacji, "
                                            "data_weryfikacji) VALUES ('{R1}', '%1', '11 1111', 'OK - zgłoszony', "
                                            "'2026-12-01')")
                                 .arg(FrameBuyer));
    }
    // Runs before each test. The logged-on station comes first because the work object needs its
    // connection before it is installed as the connection service.
    void SetUp() override
    {
        st = LoggedOn(FrameEwa, QStringLiteral("ewa"));
        work = std::make_shared<RecordingWork>();
        work->SetConnectionIfSQL(st.conn.get());
        Services::Install<IConnectSupport>(work);
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("ewa")));
        log = std::make_shared<LinesActivityLog>();
        Services::Install<IActivityLog>(log);
        TCompanyDataService::SetInstallationId(QStringLiteral("{INST-1}"));
        // Both service patterns point at the local stub, so a domestic and a foreign check both
        // arrive in stub.Requests. Tests tell them apart by the mode value of the query.
        RegKelt()->WriteString(TCompanyDataService::KeyNipStatus, stub.Pattern(QStringLiteral("NipStatus")));
        RegKelt()->WriteString(TCompanyDataService::KeyVIESData, stub.Pattern(QStringLiteral("VIESData")));
        // Results of earlier checks are wiped, so a vat of 1 or a validvat_date read later in a
        // test can only come from that test's own check.
        AdminConnection()->ExecuteDirect(QStringLiteral("UPDATE kontrah SET vat = 0"));
        AdminConnection()->ExecuteDirect(QStringLiteral("DELETE FROM zelto_kontrah_info"));
    }
    // The work object was handed a raw pointer to the station's connection, and the service
    // registry shares ownership of it. Taking it out here keeps it from outliving st, which is
    // destroyed with the fixture after this method.
    void TearDown() override
    {
        Services::Install<IActivityLog>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
    }
    // A new copy of the kind for the counterparty.
    QString newCopy(int rodzaj, const QString &kontr)
    {
        // The caller gets this GUID back and uses it for the window, for reading opng_e and
        // finally for clear().
        const QString g = NewGuid();
        // Two steps on the same GUID: the first call creates the copy's row and the second fills
        // it with the kind and the counterparty. Only those two vary between tests; for instance
        // rodzaj 1 is used for the checks and 5 for the purchase with an account.
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', 'ewa', '', '')").arg(g));
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', %2, -1, '', 4, '%3', -1, 1, 0, 0, 'ewa', '', "
                                         "'', 0, '', '', '')")
                              .arg(g)
                              .arg(rodzaj)
                              .arg(kontr));
        return g;
    }
    // Ends a copy made by newCopy. Tests that open a window on the copy mostly close it in an
    // inner block first, so the window no longer works on the rows when they go.
    void clear(const QString &g) { st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(g)); }
    // Gives the document's linked addresses as "type:text", for example "Dost:Magazynowa 2,
    // 80-002". The order is the one the routine returns, and tests compare whole lists, so a
    // change of that order shows up as a failure.
    QStringList linked(const QString &g)
    {
        QStringList out;
        for (const auto &r : Rows(*st, QStringLiteral("CALL geo_kelt_adr_link_NED_SELECT('SELECT.ObjGUID.ADR.List', "
                                                      "'%1', '', '', '', '', '', '')")
                                           .arg(g)))
            out << r.value(QStringLiteral("AdrTyp")) + u':' + r.value(QStringLiteral("adres_text"));
        return out;
    }
    // Calls the cloning action directly, without the frame, and returns the value the routine
    // selects, which is the GUID of the new link and can itself be passed as a source. Source and
    // object are quoted by the connection, so a text with apostrophes arrives as one value; table
    // and type are pasted in as they are and must be plain literals.
    static QString clone(TSQLConnection &c, const QString &src, const QString &obj, const char *table, const char *typ)
    {
        return Value(c, QStringLiteral("CALL geo_kelt_adr_link_NED('REC.CLONE', %1, '', '', '', '', %2, '%3', '%4', '', "
                                       "'')")
                            .arg(c.QuotedString(src), c.QuotedString(obj), QLatin1String(table), QLatin1String(typ)));
    }

    // Declared first, so it is destroyed last, after the station and the stub.
    FakeServicesScope services;
    // The person's own connection. Expected values are read through it too, so they show what the
    // server has stored and not what a window holds in memory.
    Station st;
    std::shared_ptr<RecordingWork> work;
    std::shared_ptr<LinesActivityLog> log;
    // A member and not a local, so it outlives each window a test opens and can still answer its
    // requests.
    TCompanyDataStub stub;
};

// The document window's counterparty page (the frame inside its page's
// scroll area) made the current one.
inline void showCounterpartyPage(TEOpngE &doc)
{
    // The frame sits inside a scroll area, so the page widget is an ancestor of the frame and not
    // the frame itself, and a comparison of pointers would not find it. isVisible() on the frame's
    // controls is true only when this page is current and the window is shown, so tests call this
    // before show().
    for (int page = 0; page < doc.PageControl->count(); ++page)
        if (doc.PageControl->widget(page)->isAncestorOf(doc.FrameKontrah))
            doc.PageControl->setCurrentIndex(page);
}

// The domestic check from the window's button: the NIP travels as its own
// query value with its blanks as %20, the answer's status makes the
// counterparty a VAT payer with the answer's date (also the header's), and
// two log rows name the counterparty and the document.
TEST_F(HeaderFrame, DomesticCheckStoresThePayerAndLogsTwice)
{
    // The stub ignores the query and gives the same answer to any request; what was sent is
    // checked afterwards from stub.Requests.
    stub.Answer = [](const QHash<QString, QString> &) {
        return TCompanyDataStub::TReply{R"({"nip": "5260001246", "name": "Nabywca", "status": "2", "result": "Czynny",
                                            "date": "2026-12-15", "source": "KAS"})"};
    };
    const QString g = newCopy(1, FrameBuyer);
    TEOpngE doc(g);
    // An arbitrary value that must come back as the first field of the document's log row, which
    // shows that the frame passes on its own LogKind.
    doc.FrameKontrah->LogKind = 77;
    EXPECT_EQ(doc.FrameKontrah->ENip->text(), QStringLiteral("PL 526 000 12 46"));
    doc.FrameKontrah->BtnRuvex->click();
    ASSERT_EQ(stub.Requests.size(), 1);
    // The raw request is checked here because LastQuery() would give the decoded value and hide
    // how the blanks travelled. The closing "&" proves that the value ends after "46".
    EXPECT_TRUE(stub.Requests[0].contains(QStringLiteral("nip=PL%20526%20000%2012%2046&"))) << stub.Requests[0].toStdString();
    EXPECT_EQ(stub.LastQuery().value(QStringLiteral("mode")), QStringLiteral("NipStatus"));
    // The payer flag is on the counterparty and the date in zelto_kontrah_info. SetUp emptied that
    // table, so this inner join finds no row unless the check has written one.
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT CONCAT(vat, ' ', validvat_date) FROM kontrah k JOIN zelto_kontrah_info i ON i.KontrGUID = "
                                     "k.GUID WHERE k.GUID = '%1'").arg(FrameBuyer)),
              QStringLiteral("1 2026-12-15"));
    // The same date has to reach the document's copy in the database, not only the window's data
    // set.
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT validvat_date FROM opng_e WHERE GUID = '%1'").arg(g)),
              QStringLiteral("2026-12-15"));
    // Counts the screen calls of the whole check; the last of them is the message that names the
    // source. The calls are printed on failure because the number alone would not tell which one
    // is extra.
    EXPECT_EQ(services.Screen->Calls.size(), 3) << services.Screen->Calls.join(u'\n').toStdString();
    ASSERT_EQ(log->Entries.size(), 2);
    // The third field tells whose row it is: the counterparty's GUID in the first entry and the
    // document's GUID in the second. Only the beginnings are compared, so text after them may
    // change.
    EXPECT_TRUE(log->Entries[0].startsWith(QStringLiteral("1000|300|%1|Nip: PL 526 000 12 46; Nabywca; Status: 2").arg(FrameBuyer)))
        << log->Entries[0].toStdString();
    EXPECT_TRUE(log->Entries[1].startsWith(QStringLiteral("77|300|%1|").arg(g)));
    EXPECT_TRUE(services.Screen->Calls.last().contains(QStringLiteral("Źródło: KAS")));
    clear(g);
}

// The classic document window of a stored invoice shows the frame on its
// page " &2 Klient ": the counterparty's NIP, the check from its button
// makes the counterparty a VAT payer and gives the document its date; a
// an internal issue (no counterparty) shows no such page.
TEST_F(HeaderFrame, TheClassicDocumentWindowShowsTheFrameOnItsClientPage)
{
    // The date is a day later than in the previous test, so a value left over from there could not
    // pass for this check's answer.
    stub.Answer = [](const QHash<QString, QString> &) {
        return TCompanyDataStub::TReply{R"({"nip": "5260001246", "name": "Nabywca", "status": "2", "result": "Czynny",
                                            "date": "2026-12-16", "source": "KAS"})"};
    };
    InstallClassicKontrahFrame();
    // A failed ASSERT returns from the test at once. The guard still takes the frame's service
    // out, so later tests do not find it installed.
    auto uninstall = qScopeGuard([] { Services::Install<IClassicKontrahFrame>(nullptr); });
    const QString g = NewGuid();
    // The classic window works on a stored invoice, so the row goes straight into opng and not
    // through newCopy, which makes a working copy in opng_e.
    AdminConnection()->ExecuteDirect(
        QStringLiteral("INSERT INTO opng (GUID, rodzaj, grupaoper, nrdokfin, kontrGUID, platnikGUID, kontrsymbol, "
                       "kontrnazwa, kontrnip, datawystaw, datasprzed, datawplywu, kurs, ugrpGUID) VALUES ('%1', 1, 0, "
                       "'FV 7/2026', '%2', '%2', 'NABYWCA', 'Nabywca sp. z o.o.', 'PL 526 000 12 46', CURDATE(), "
                       "CURDATE(), CURDATE(), 1, 'ALL')")
            .arg(g, FrameBuyer));
    // The GUID is captured by value, and the guard deletes the invoice however the test ends.
    auto drop = qScopeGuard([g] { AdminConnection()->ExecuteDirect(QStringLiteral("DELETE FROM opng WHERE GUID = '%1'").arg(g)); });
    // These carry the findings out of the callback. They start as false or empty, so the checks
    // after the window fail if the callback did not run or left early at an ASSERT, which returns
    // only from the lambda.
    bool page = false;
    QString nip, headerDate;
    // Has to be registered before EditStoredSalesDocument, because that call shows the modal
    // window and comes back only once the window has closed. The callback therefore must end by
    // closing it.
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        auto *frame = qobject_cast<TFEditNgKontrah *>(editor->FrameKontrah);
        ASSERT_NE(frame, nullptr);
        const int tab = editor->PageControl->indexOf(frame);
        // indexOf gives -1 when the frame is not a page of this PageControl, and that has to be
        // ruled out before its caption is asked for.
        page = tab >= 0 && editor->PageControl->tabText(tab) == ClassicKontrahPageCaption;
        editor->PageControl->setCurrentWidget(frame);
        nip = frame->ENip->text();
        EXPECT_TRUE(SavePicture(editor, QStringLiteral("classic_klient_100.png")));
        EXPECT_TRUE(SaveLargePicture(editor, QStringLiteral("classic_klient_150.png")));
        frame->BtnRuvex->click();
        // Read from the editor's data set while the window is still open, since the cancel that
        // follows does not keep the header's changes.
        headerDate = editor->Shell()->GetDataSet()->FieldByName(QStringLiteral("validvat_date"))->AsString();
        // "Anuluj i zamknij": the header's date is not kept.
        services.Screen->Answers = {true};
        editor->CancelAndClose();
    });
    EditStoredSalesDocument(g);
    EXPECT_TRUE(page);
    EXPECT_EQ(nip, QStringLiteral("PL 526 000 12 46"));
    ASSERT_EQ(stub.Requests.size(), 1) << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(stub.LastQuery().value(QStringLiteral("nip")), QStringLiteral("PL 526 000 12 46"));
    // The window was cancelled, yet the counterparty is a VAT payer now: the check stores its
    // result on the counterparty independently of the document's save.
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT vat FROM kontrah WHERE GUID = '%1'").arg(FrameBuyer)), QStringLiteral("1"));
    EXPECT_TRUE(headerDate.startsWith(QStringLiteral("2026-12-16"))) << headerDate.toStdString();
    ASSERT_EQ(log->Entries.size(), 2);
    // The document's log row must name the stored invoice by its GUID, as the new window's row
    // does for its copy.
    EXPECT_TRUE(log->Entries[1].contains(g)) << log->Entries[1].toStdString();

    // An internal issue has no counterparty page.
    AdminConnection()->ExecuteDirect(QStringLiteral("UPDATE opng SET rodzaj = 11, grupaoper = 2 WHERE GUID = '%1'").arg(g));
    // The same row now has another rodzaj and grupaoper, so only the kind of document differs from
    // the first opening. The flag becomes true only if the editor opened and its FrameKontrah is
    // null.
    bool none = false;
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        none = editor->FrameKontrah == nullptr;
        editor->CancelAndClose();
    });
    EditStoredSalesDocument(g);
    EXPECT_TRUE(none);
}

// "Lokalizacja" under the frame offers the counterparty's locations; the
// one chosen is stored by the document's save.
TEST_F(HeaderFrame, TheClassicDocumentsLocationIsOneOfItsCounterpartys)
{
    InstallClassicKontrahFrame();
    auto uninstall = qScopeGuard([] { Services::Install<IClassicKontrahFrame>(nullptr); });
    const QString g = NewGuid();
    // A and B belong to the buyer and X to another GUID, so X shows whether the list is filtered
    // by counterparty.
    AdminConnection()->ExecuteDirect(
        QStringLiteral("INSERT INTO erp_area_nodes (GUID, Type, Symbol, Nazwa, KontrGUID) VALUES "
                       "('{LOC-A}', 'LOC', 'A', 'Sklep przy rynku', '%1'), ('{LOC-B}', 'LOC', 'B', 'Hurtownia', '%1'), "
                       "('{LOC-X}', 'LOC', 'X', 'Obcy', '{INNY}')")
            .arg(FrameBuyer));
    AdminConnection()->ExecuteDirect(
        QStringLiteral("INSERT INTO opng (GUID, rodzaj, grupaoper, nrdokfin, kontrGUID, platnikGUID, kontrsymbol, "
                       "kontrnazwa, kontrnip, datawystaw, datasprzed, datawplywu, kurs, sposobplatn, Calc_Ver, ugrpGUID) "
                       "VALUES ('%1', 1, 0, 'FV 8/2026', '%2', '%2', 'NABYWCA', 'Nabywca sp. z o.o.', 'PL 526 000 12 46', "
                       "CURDATE(), CURDATE(), CURDATE(), 1, 1, 0, '')")
            .arg(g, FrameBuyer));
    // The pattern removes only the three rows of this test. The suite's FrameLoc has a GUID that
    // does not begin with "{LOC-", so it stays for the address tests.
    auto drop = qScopeGuard([g] {
        AdminConnection()->ExecuteDirect(QStringLiteral("DELETE FROM opng WHERE GUID = '%1'").arg(g));
        AdminConnection()->ExecuteDirect(QStringLiteral("DELETE FROM erp_area_nodes WHERE GUID LIKE '{LOC-%'"));
    });
    QStringList offered;
    bool closed = false;
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->EArea, nullptr);
        for (int i = 0; i < editor->EArea->count(); ++i)
            offered << editor->EArea->itemText(i);
        const int b = editor->EArea->findText(QStringLiteral("B Hurtownia"));
        // The lookup goes by the shown text, symbol then name, and gives -1 if the text is not
        // there. Stopping here avoids emitting activated with a wrong index.
        ASSERT_GE(b, 0);
        editor->EArea->setCurrentIndex(b);
        // setCurrentIndex does not emit activated, which Qt sends only when the user picks an
        // entry. The signal is emitted by hand so that the editor's handler runs as it would after
        // a click.
        emit editor->EArea->activated(b);
        editor->PageControl->setCurrentWidget(editor->FrameKontrah);
        EXPECT_TRUE(SavePicture(editor, QStringLiteral("classic_lokalizacja_100.png")));
        EXPECT_TRUE(SaveLargePicture(editor, QStringLiteral("classic_lokalizacja_150.png")));
        // Saved without positions: Yes.
        services.Screen->Answers = {true, true};
        editor->ApplyAndClose();
        // A save that was refused leaves the window open. The result is noted first, and then the
        // window is cancelled, because otherwise the modal call would not return and the test
        // would hang instead of failing.
        closed = !editor->isVisible();
        if (editor->isVisible()) {
            services.Screen->Answers = {true};
            editor->CancelAndClose();
        }
    });
    EditStoredSalesDocument(g);
    // The first entry must be empty, so that a document can also have no location. An empty list
    // would satisfy that half too, which is why the presence of "A Sklep przy rynku" is demanded
    // as well.
    EXPECT_TRUE(offered.contains(QStringLiteral("A Sklep przy rynku")) && offered.value(0).isEmpty())
        << offered.join(u'|').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("X Obcy"))) << "another counterparty's location";
    EXPECT_TRUE(closed) << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT areaGUID FROM opng WHERE GUID = '%1'").arg(g)), QStringLiteral("{LOC-B}"));
}

// Which service a NIP goes to, what a hostile NIP can reach, and what an
// error answer, a too short NIP and an unreadable answer change (nothing).
TEST_F(HeaderFrame, NipKindsErrorsAndHostileText)
{
    // One NIP with the service mode expected for it, the answer the stub gives, and the vat value
    // expected on the counterparty afterwards.
    struct Case {
        const char *name, *nip, *mode;
        QByteArray body;
        int vat;   // -1: no request
    };
    // "DE 123" and "CZ1" go to VIESData and digits to NipStatus, and the first test shows that a
    // PL prefix stays domestic. A domestic status of "1" leaves vat at 0 while "2" makes it 1. In
    // the fourth case the "&mode=" must stay part of the nip value: the mode sent is still
    // NipStatus, and the answer's status "2" then gives 1.
    const Case cases[] = {
        {"digits", "5260001246", "NipStatus", R"({"status": "1", "date": "2026-12-14"})", 0},
        {"foreign, valid", "DE 123", "VIESData", R"({"countryCode": "DE", "valid": true, "traderAddress": "A\\nB"})", 1},
        {"foreign, not valid", "CZ1", "VIESData", R"({"countryCode": "CZ", "valid": false})", 0},
        {"hostile text stays the NIP", "1&mode=VIESData", "NipStatus", R"({"status": "2"})", 1},
        {"error answer", "5260001246", "NipStatus", "Błąd: limit zapytań", 0},
        {"unreadable", "5260001246", "NipStatus", "<html>", 0},
        {"one character", "5", "", "", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // vat goes back to 0 for each case; otherwise the 1 from "foreign, valid" would remain and
        // make the "not valid" case fail for no reason.
        AdminConnection()->ExecuteDirect(QStringLiteral("UPDATE kontrah SET vat = 0, nip = '%1' WHERE GUID = '%2'")
                                             .arg(QString::fromUtf8(c.nip), FrameBuyer));
        stub.Requests.clear();
        const QByteArray body = c.body;
        // The body is captured by value because stub is a fixture member and keeps this function
        // after the local cases array has gone.
        stub.Answer = [body](const QHash<QString, QString> &) { return TCompanyDataStub::TReply{body}; };
        const QString g = newCopy(1, FrameBuyer);
        {
            TEOpngE doc(g);
            // Cleared after the window was built, so the exact comparison below sees only what the
            // check itself shows.
            services.Screen->Calls.clear();
            doc.FrameKontrah->ActionRuvexExecute();
            if (c.vat < 0) {
                EXPECT_TRUE(stub.Requests.isEmpty());
                EXPECT_EQ(services.Screen->Calls, QStringList{QStringLiteral("Message:Brak Nip-u!")});
            } else {
                ASSERT_EQ(stub.Requests.size(), 1);
                EXPECT_EQ(stub.LastQuery().value(QStringLiteral("mode")), QLatin1String(c.mode));
                // The decoded value must equal the typed NIP exactly, blanks and "&" included.
                EXPECT_EQ(stub.LastQuery().value(QStringLiteral("nip")), QString::fromUtf8(c.nip));
                EXPECT_EQ(stub.LastQuery().value(QStringLiteral("OwnerApp")), TCompanyDataService::OwnerApp());
                EXPECT_EQ(Value(*st, QStringLiteral("SELECT vat FROM kontrah WHERE GUID = '%1'").arg(FrameBuyer)),
                          QString::number(c.vat));
            }
        }
        clear(g);
    }
    // The buyer's row is shared by the suite, and other tests expect this NIP.
    AdminConnection()->ExecuteDirect(
        QStringLiteral("UPDATE kontrah SET nip = 'PL 526 000 12 46' WHERE GUID = '%1'").arg(FrameBuyer));
}

TEST_F(HeaderFrame, AccountLabelsAndTheirColours)
{
    // colour is the expected result for the date and status pair; a default QColor() is an invalid
    // colour and stands for no special colouring.
    struct Case {
        const char *date, *status, *text;
        QColor colour;
    };
    // Text is the date, a blank and the status, so an empty date gives " OK" with its leading
    // blank, and only when both are empty does the warning text appear. Without a date the colour
    // is yellow even for the status "OK". With a date, "OK - zgłoszony" has no colour and "Nie
    // figuruje" is red.
    const Case cases[] = {
        {"", "OK", " OK", QColor(Qt::yellow)},
        {"", "", "Brak weryfikacji!", QColor(Qt::yellow)},
        {"2026-12-01", "OK - zgłoszony", "2026-12-01 OK - zgłoszony", QColor()},
        {"2026-12-01", "Nie figuruje", "2026-12-01 Nie figuruje", QColor(Qt::red)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TFEditNgKontrah::VerificationText(QString::fromUtf8(c.date), QString::fromUtf8(c.status)),
                  QString::fromUtf8(c.text));
        EXPECT_EQ(TFEditNgKontrah::VerificationColour(QString::fromUtf8(c.date), QString::fromUtf8(c.status)), c.colour);
    }
}

// A purchase's header shows its account; a new counterparty takes it away
// (the account was the old payer's) and the header stays in edit.
TEST_F(HeaderFrame, CounterpartyChangeClearsTheAccount)
{
    const QString g = newCopy(5, FrameBuyer);
    // The account is put into the copy before the window opens, so the labels have to come from
    // loading the header and not from a choice in the window.
    st->ExecuteDirect(QStringLiteral("UPDATE opng_e SET IdnRachunku = (SELECT idn FROM rachbankowe WHERE GUID = '{R1}') "
                                     "WHERE GUID = '%1'")
                          .arg(g));
    {
        TEOpngE doc(g);
        showCounterpartyPage(doc);
        doc.show();
        TFEditNgKontrah *f = doc.FrameKontrah;
        ASSERT_NE(f->DSNg()->DataSet(), nullptr);
        EXPECT_TRUE(f->cbxRachBank->isVisible());
        EXPECT_EQ(f->LRachunek->text(), QStringLiteral("11 1111"));
        EXPECT_EQ(f->LWeryfikacja->text(), QStringLiteral("2026-12-01 OK - zgłoszony"));
        EXPECT_TRUE(SavePicture(&doc, QStringLiteral("nge_header_account.png")));
        EXPECT_TRUE(SaveLargePicture(&doc, QStringLiteral("nge_header_account_large.png")));
        TDataSet *h = f->DSNg()->DataSet();
        h->Edit();
        // Only the counterparty field is set; clearing the account has to follow from that change.
        // It is checked in memory before Post, so the user would see it at once.
        h->FieldByName(QStringLiteral("kontrGUID"))->SetAsString(FrameOther);
        EXPECT_EQ(h->FieldByName(QStringLiteral("IdnRachunku"))->AsInteger(), 0);
        // Clearing the account sets another field of the same row. That must not post or cancel
        // the edit the user has begun, or the changes typed after it would meet a closed row.
        EXPECT_EQ(h->State(), dsEdit);
        EXPECT_TRUE(f->LRachunek->text().isEmpty());
        h->Post();
        // After Post the stored header must agree with what the window showed.
        EXPECT_EQ(Value(*st, QStringLiteral("SELECT IdnRachunku FROM opng_e WHERE GUID = '%1'").arg(g)), QStringLiteral("0"));
    }
    clear(g);
}

// The payer: a counterparty set alone brings its card's payer, a payer set
// with it or on its own stays the header's; the frame shows the payer's and
// the acquirer's boxes with their names, at the normal and a large font.
TEST_F(HeaderFrame, ThePayerIsTheHeadersOwnChoice)
{
    const QString g = newCopy(1, FrameBuyer);
    // Reads the payer afresh from the database each time it is called, so one lambda serves all
    // the cases.
    const auto payer = [&] {
        return Value(*st, QStringLiteral("SELECT platnikGUID FROM opng_e WHERE GUID = '%1'").arg(g));
    };
    // The cases run in order on one copy, and each starts from the payer the last one left. The
    // third sets the payer to the other counterparty on purpose: only then does the fourth, which
    // sets the buyer as counterparty, show the payer changing from FrameOther to FrameBuyer.
    const struct {
        const char *Name, *Set;
        QString Payer;
    } cases[] = {
        {"the payer alone", "platnikGUID = 'OTHER'", FrameOther},
        {"a counterparty with another payer", "kontrGUID = 'OTHER', platnikGUID = 'BUYER'", FrameBuyer},
        {"the payer alone again", "platnikGUID = 'OTHER'", FrameOther},
        {"a counterparty alone takes its card's payer", "kontrGUID = 'BUYER'", FrameBuyer},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QString set = QString::fromLatin1(c.Set);
        // OTHER and BUYER in the case texts stand for the GUIDs, which are constants known only at
        // run time as QString.
        set.replace(QStringLiteral("OTHER"), FrameOther).replace(QStringLiteral("BUYER"), FrameBuyer);
        // A plain UPDATE without any window, so the rule for the payer has to be kept by the
        // database itself and holds for each program that writes the header.
        st->ExecuteDirect(QStringLiteral("UPDATE opng_e SET %1 WHERE GUID = '%2'").arg(set, g));
        EXPECT_EQ(payer(), c.Payer);
    }
    // The last case left the buyer as payer. Setting the other one makes payer and counterparty
    // differ, so the box can be seen to show the payer's "symbol - name".
    st->ExecuteDirect(QStringLiteral("UPDATE opng_e SET platnikGUID = '%1' WHERE GUID = '%2'").arg(FrameOther, g));
    {
        TEOpngE doc(g);
        showCounterpartyPage(doc);
        doc.show();
        TFEditNgKontrah *f = doc.FrameKontrah;
        EXPECT_TRUE(f->GBPlatnik->isVisible());
        EXPECT_EQ(f->EPlatnik->text(), QStringLiteral("INNY - Inny"));
        EXPECT_TRUE(f->TabAkwizytor->isVisible());
        EXPECT_TRUE(f->BtnSrchByOper->isEnabled());
        EXPECT_TRUE(SavePicture(&doc, QStringLiteral("nge_header_payer.png")));
        EXPECT_TRUE(SaveLargePicture(&doc, QStringLiteral("nge_header_payer_large.png")));
        // Without the counterparties register nothing is chosen.
        EXPECT_FALSE(f->ChoosePlatnik());
        EXPECT_FALSE(f->FindKontrahByDocument());
    }
    clear(g);
}

// "Przypisz osobę": the counterparty's persons and groups (not deleted, not
// another counterparty's), a group's members on the second page; Finish on
// the first page takes a group's current member, a person itself; the
// choice goes into the header's ogk_GUID and its name shows.
TEST_F(HeaderFrame, TheAssignedPersonIsChosenAmongTheCounterpartysPersons)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("DELETE FROM osoby WHERE GUID LIKE '{OS-%'"));
    // rodzaj 0 marks the groups and 1 the persons. {OS-4} is deleted and {OS-5} belongs to the
    // other counterparty, so neither may be listed; {OS-E} is a group that gets no members.
    admin->ExecuteDirect(QStringLiteral(
        "INSERT INTO osoby (GUID, imiona, Nazwisko, rodzaj, deleted, kontrGUID) VALUES "
        "('{OS-G}', '', 'Dział zakupów', 0, 0, '%1'), ('{OS-1}', 'Anna', 'Nowak', 1, 0, '%1'), "
        "('{OS-2}', 'Jan', 'Kowal', 1, 0, '%1'), ('{OS-3}', 'Piotr', 'Zieliński', 1, 0, '%1'), "
        "('{OS-4}', 'Usunięta', 'Osoba', 1, 1, '%1'), ('{OS-5}', 'Obca', 'Osoba', 1, 0, '%2'), "
        "('{OS-E}', '', 'Pusta grupa', 0, 0, '%1')")
                             .arg(FrameBuyer, FrameOther));
    // The deleted {OS-4} is made a member as well, to show that the members' page leaves deleted
    // persons out too. IGNORE lets the insert pass over links that are already there.
    admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (grupaGUID, osobaGUID) VALUES "
                                        "('{OS-G}', '{OS-1}'), ('{OS-G}', '{OS-2}'), ('{OS-G}', '{OS-4}')")
                             .arg(Auth()));
    // pick is the row made current on the first page and want the GUID expected after Finish. For
    // the group that is {OS-2}, since Kowal sorts before Nowak; a group without members gives its
    // own GUID.
    const struct {
        const char *name, *pick, *want;
        bool finish;
    } cases[] = {
        {"a group's first member", "{OS-G}", "{OS-2}", true},
        {"a person", "{OS-3}", "{OS-3}", true},
        {"a group without members", "{OS-E}", "{OS-E}", true},
        {"cancelled", "{OS-3}", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList listed, members;
        int buttons = 0;
        WhenModalShown([&](QWidget *w) {
            auto *wizard = qobject_cast<TEWyborOsoby *>(w);
            ASSERT_NE(wizard, nullptr);
            TDataSet *rows = wizard->cdsOsobyIGrupy.get();
            for (rows->First(); !rows->Eof(); rows->Next())
                listed << rows->FieldByName(QStringLiteral("GUID"))->AsString();
            ASSERT_TRUE(rows->Locate(QStringLiteral("GUID"), Variant(QString::fromLatin1(c.pick))));
            // The members' rows follow the current row of the first list, so they can be read only
            // after the Locate above.
            TDataSet *inGroup = wizard->cdsOsobyWGrupie.get();
            for (inGroup->First(); !inGroup->Eof(); inGroup->Next())
                members << inGroup->FieldByName(QStringLiteral("GUID"))->AsString();
            // The loop has left the cursor at the end. Finish takes the current member, so going
            // back to the first row is what makes {OS-2} the expected result.
            inGroup->First();
            buttons = wizard->PageButtons(0);
            if (QString::fromLatin1(c.pick) == QStringLiteral("{OS-G}")) {
                wizard->resize(560, 420);
                EXPECT_TRUE(SavePicture(w, QStringLiteral("wybor_osoby.png")));
                EXPECT_TRUE(SaveLargePicture(w, QStringLiteral("wybor_osoby_large.png")));
            }
            (c.finish ? wizard->ButtonFinish : wizard->ButtonCancel)->click();
        });
        QString result = QStringLiteral("-");
        EXPECT_EQ(ExecuteWyborOsoby(FrameBuyer, result), c.finish);
        // By surname the order is Dział zakupów, Kowal, Nowak, Pusta grupa, Zieliński, so groups
        // and persons are sorted together.
        EXPECT_EQ(listed, (QStringList{QStringLiteral("{OS-G}"), QStringLiteral("{OS-2}"), QStringLiteral("{OS-1}"),
                                       QStringLiteral("{OS-E}"), QStringLiteral("{OS-3}")}))
            << "by surname, neither deleted nor another counterparty's";
        if (c.finish) {
            EXPECT_EQ(result, QString::fromLatin1(c.want));
        }
        const bool group = QString::fromLatin1(c.pick) == QStringLiteral("{OS-G}");
        EXPECT_EQ(members, group ? (QStringList{QStringLiteral("{OS-2}"), QStringLiteral("{OS-1}")}) : QStringList());
        // The first page offers Next only where there is a second page to show: for {OS-G}, but
        // neither for a person nor for the group without members.
        EXPECT_EQ(bool(buttons & TEWizardPersist::wbNext), group);
    }

    // From the document window's frame into the header.
    const QString g = newCopy(1, FrameBuyer);
    {
        TEOpngE doc(g);
        showCounterpartyPage(doc);
        doc.show();
        TFEditNgKontrah *f = doc.FrameKontrah;
        ASSERT_TRUE(f->GBOsoba->isVisible());
        EXPECT_TRUE(f->EOsoba->text().isEmpty());
        WhenModalShown([](QWidget *w) {
            auto *wizard = qobject_cast<TEWyborOsoby *>(w);
            ASSERT_NE(wizard, nullptr);
            wizard->cdsOsobyIGrupy->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{OS-3}")));
            wizard->ButtonFinish->click();
        });
        f->BtnNadajOsobe->click();
        EXPECT_EQ(f->EOsoba->text(), QStringLiteral("Piotr Zieliński"));
        EXPECT_TRUE(SavePicture(&doc, QStringLiteral("nge_header_osoba.png")));
        // The test does not post the header itself, so this proves that the button's handler has
        // already stored the choice in the copy.
        EXPECT_EQ(Value(*st, QStringLiteral("SELECT ogk_GUID FROM opng_e WHERE GUID = '%1'").arg(g)),
                  QStringLiteral("{OS-3}"));
        EXPECT_TRUE(SavePicture(&doc, QStringLiteral("nge_header_osoba.png")));
        EXPECT_TRUE(SaveLargePicture(&doc, QStringLiteral("nge_header_osoba_large.png")));
    }
    clear(g);
}

// The counterparty's offered addresses, the chosen ones linked once per
// type, "another counterparty" and its cancel, the default address and the
// deletion, from the frame's buttons; pictures of the window.
TEST_F(HeaderFrame, AddressesFromTheButtons)
{
    // The expected visibility of the receipt address button goes with this setting. It is written
    // before the window is built and removed at the end of the test.
    AdminConnection()->ExecuteDirect(
        QStringLiteral("REPLACE INTO %1._db_globals (`Key`, `Value`) VALUES ('DOC_with_AdrLink_Odbior', '1')").arg(Auth()));
    const QString g = newCopy(1, FrameBuyer);
    QStringList offered;
    QList<QString> answers;
    // Takes the place of the dialog that lets the user pick a row. It records each list as
    // "caption=GUID|Inf,..." and plays back the prepared answers in order; an empty queue or the
    // word CANCEL counts as a cancelled dialog. It holds references to this test's locals, so it
    // must be reset before they go.
    TFEditNgKontrah::RowChooser() = [&](const QString &caption, TDataSet *rows, QString &guid) {
        QStringList list;
        for (rows->First(); !rows->Eof(); rows->Next())
            list << rows->FieldByName(QStringLiteral("GUID"))->AsString() + u'|' + rows->FieldByName(QStringLiteral("Inf"))->AsString();
        offered << caption + u'=' + list.join(u',');
        if (answers.isEmpty())
            return false;
        guid = answers.takeFirst();
        return guid != QStringLiteral("CANCEL");
    };
    {
        TEOpngE doc(g);
        TFEditNgKontrah *f = doc.FrameKontrah;
        // The window is not shown in this test, so isVisible() would be false for everything;
        // isVisibleTo(f) tells whether the control would appear with its frame.
        EXPECT_TRUE(f->BtnAdresOdbioru->isVisibleTo(f));
        answers = {QStringLiteral("{FA-2}")};
        f->BtnAdresDostawy->click();
        // The first entry has an empty GUID and stands for the default address, and the last leads
        // to another counterparty's list. The location's address is offered among the buyer's own,
        // while {FA-3} is absent.
        EXPECT_EQ(offered.value(0), QStringLiteral("Wybór adresu=|Główny,{FA-1}|Firmowy,{FA-2}|Wysyłkowy,{FA-4}|Lokalizacja "
                                                   "Sklep,INNY_KONTRAHENT|Inny"));
        EXPECT_EQ(linked(g), QStringList{QStringLiteral("Dost:Magazynowa 2, 80-002")});
        EXPECT_EQ(f->AdresyRows()->RecordCount(), 1);
        EXPECT_FALSE(f->EAdres->isVisibleTo(f));
        // The default address in place of the chosen one; a receipt address beside it.
        answers = {QString()};
        // An empty GUID is a valid choice here and not a cancel. It resolves to the buyer's {FA-1}
        // and replaces the delivery address {FA-2}, as there is one link per type. The receipt
        // address chosen next has another type, so it is added beside it.
        f->BtnAdresDostawy->click();
        answers = {QStringLiteral("{FA-4}")};
        f->BtnAdresOdbioru->click();
        EXPECT_EQ(linked(g), (QStringList{QStringLiteral("Dost:Glowna 1, 80-001"), QStringLiteral("Odbior:Lokalna 4, 80-004")}));
        EXPECT_TRUE(SavePicture(&doc, QStringLiteral("nge_header_frame.png")));
        EXPECT_TRUE(SaveLargePicture(&doc, QStringLiteral("nge_header_frame_large.png")));
        // Another counterparty's list cancelled: nothing changes.
        offered.clear();
        // There is a single answer in the queue, so when the chooser is asked again for the other
        // counterparty's list it finds nothing and returns false.
        answers = {QStringLiteral("INNY_KONTRAHENT")};
        f->BtnAdresDostawy->click();
        EXPECT_EQ(linked(g).size(), 2);
        // Deleting the current one after the question.
        services.Screen->Answers = {true};
        // The button deletes the current row. Last() makes that the receipt address, the second in
        // the list's order, so the delivery address must be the one left.
        f->AdresyRows()->Last();
        ASSERT_TRUE(f->BtnUsunAdres->isVisibleTo(f));
        f->BtnUsunAdres->click();
        EXPECT_EQ(linked(g), QStringList{QStringLiteral("Dost:Glowna 1, 80-001")});
    }
    // The chooser is shared by all frames and refers to locals of this test; a later test calling
    // it would use variables that no longer exist.
    TFEditNgKontrah::RowChooser() = nullptr;
    clear(g);
    AdminConnection()->ExecuteDirect(
        QStringLiteral("DELETE FROM %1._db_globals WHERE `Key` = 'DOC_with_AdrLink_Odbior'").arg(Auth()));
}

// A key typed into the symbol searches the counterparties like it (the
// text meant literally); the chosen one becomes the header's.
TEST_F(HeaderFrame, TypedSymbolSearchesCounterparties)
{
    // The search lists the counterparties of the person's groups.
    AdminConnection()->ExecuteDirect(
        QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', '%2'), ('%2', 'ALL')")
            .arg(Auth(), FrameEwa));
    const QString g = newCopy(1, FrameBuyer);
    QStringList offered;
    TFEditNgKontrah::RowChooser() = [&](const QString &caption, TDataSet *rows, QString &guid) {
        offered << caption;
        // Accepts only if the list offers the other counterparty. If the search did not find INNY,
        // the choice is refused and the header keeps the buyer, which the check below would show.
        if (!rows->Locate(QStringLiteral("KontrGUID"), Variant(FrameOther)))
            return false;
        guid = FrameOther;
        return true;
    };
    {
        TEOpngE doc(g);
        TFEditNgKontrah *f = doc.FrameKontrah;
        // One key press is enough to start the search; "I" is meant to match the symbol INNY.
        QTest::keyClick(f->Ekontrsymbol, Qt::Key_I);
        EXPECT_EQ(offered, QStringList{QStringLiteral("Szukanie elementu w kartotece")});
        EXPECT_EQ(f->DSNg()->DataSet()->FieldByName(QStringLiteral("kontrGUID"))->AsString(), FrameOther);
        services.Screen->Calls.clear();
        // As a pattern "%" would match every counterparty. Taken literally it matches none of
        // them, so the search must end with the message and without a choice.
        EXPECT_FALSE(f->FindKontrahBySymbol(QStringLiteral("%")));
        EXPECT_EQ(services.Screen->Calls.value(0), QStringLiteral("Message:Nie znaleziono kontrahenta podobnego do \"%\"."));
    }
    TFEditNgKontrah::RowChooser() = nullptr;
    clear(g);
}

// The routines as a hostile caller would use them: only documents' and
// orders' addresses of the two types, only counterparties' addresses as
// sources, nothing but a document's address deleted, the caller's rollback
// undoing a clone, and two stations at once leaving one address.
TEST_F(HeaderFrame, AddressRoutinesHoldAgainstTheProgramsAccount)
{
    const QString g = newCopy(1, FrameBuyer);
    TSQLConnection &c = *st;
    // Refused gives the text of the server's refusal, and an empty text would mean that the call
    // went through. The four calls fail one condition each: a target table that is not a document,
    // a type that is not allowed, a document that does not exist, and a source that is no address
    // GUID.
    EXPECT_FALSE(Refused([&] { clone(c, QStringLiteral("{FA-1}"), FrameOther, "kontrah", "Dost"); }).isEmpty());
    EXPECT_FALSE(Refused([&] { clone(c, QStringLiteral("{FA-1}"), g, "opng", "F"); }).isEmpty());
    EXPECT_FALSE(Refused([&] { clone(c, QStringLiteral("{FA-1}"), QStringLiteral("{NONE}"), "opng", "Dost"); }).isEmpty());
    EXPECT_FALSE(Refused([&] { clone(c, QStringLiteral("x' OR '1'='1"), g, "opng", "Dost"); }).isEmpty());
    // The valid call, with the same source, table and type as the refused ones around it, shows
    // that those fail for their one wrong value and not for everything.
    const QString mine = clone(c, QStringLiteral("{FA-1}"), g, "opng", "Dost");
    ASSERT_FALSE(mine.isEmpty());
    // Another document's address is no source.
    const QString g2 = newCopy(1, FrameBuyer);
    EXPECT_FALSE(Refused([&] { clone(c, mine, g2, "opng", "Dost"); }).isEmpty());
    // Deleting a counterparty's address through the routine does nothing.
    c.ExecuteDirect(QStringLiteral("CALL geo_kelt_adr_link_NED('REC.DELETE', '{FA-1}', '', '', '', '', '', '', '', '', '')"));
    // The delete call raises no error, so the row itself has to be counted to see that it was left
    // alone.
    EXPECT_EQ(Value(c, QStringLiteral("SELECT COUNT(*) FROM geo_kelt_adr_link WHERE GUID = '{FA-1}'")), QStringLiteral("1"));
    // The caller's transaction rolled back takes the clone with it.
    c.ExecuteDirect(QStringLiteral("START TRANSACTION"));
    // This clone would replace the {FA-1} link made before. After the rollback the old address
    // must be back, which works only if the routine neither commits nor opens a transaction of its
    // own, since either would end the caller's.
    clone(c, QStringLiteral("{FA-2}"), g, "opng", "Dost");
    c.ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(linked(g), QStringList{QStringLiteral("Dost:Glowna 1, 80-001")});
    // Two stations at once: the second waits for the first and replaces its row.
    Station other = LoggedOn(FrameEwa, QStringLiteral("ewa"));
    c.ExecuteDirect(QStringLiteral("START TRANSACTION"));
    clone(c, QStringLiteral("{FA-2}"), g, "opng", "Dost");
    QString second;
    // The first clone is not committed yet when the thread starts. The sleep gives the other
    // station time to reach the routine and wait there; the commit then lets it go on. If the two
    // did not wait for each other, both could insert and the document would have two delivery
    // addresses.
    std::thread t([&] { second = clone(*other, QStringLiteral("{FA-4}"), g, "opng", "Dost"); });
    c.ExecuteDirect(QStringLiteral("DO SLEEP(0.3)"));
    c.ExecuteDirect(QStringLiteral("COMMIT"));
    // second is written by the thread, so it may be read only after the join.
    t.join();
    EXPECT_FALSE(second.isEmpty());
    // The later station's address {FA-4} is the only one left, so it has replaced the {FA-2}
    // committed just before it.
    EXPECT_EQ(linked(g), QStringList{QStringLiteral("Dost:Lokalna 4, 80-004")});
    // Unknown actions are refused.
    EXPECT_FALSE(Refused([&] {
        c.ExecuteDirect(QStringLiteral("CALL geo_kelt_adr_link_NED_SELECT('DROP', '', '', '', '', '', '', '')"));
    }).isEmpty());
    // Links made by direct calls are removed here before both copies are cleared, so that none
    // stays behind for another test.
    c.ExecuteDirect(QStringLiteral("DELETE FROM geo_kelt_adr_link WHERE objTable = 'opng'"));
    clear(g);
    clear(g2);
}

}   // namespace
