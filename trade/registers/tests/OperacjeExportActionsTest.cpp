// The operations register's exports and checks as a user reaches them from
// node 2000: the e-invoice file of the current document, the rights and the
// file of the transfer-forms export, the right of eDD, the eDD dialog over the checked rows
// (its table dropped and the checks cleared afterwards), the positions
// wizard offered for goods receipt notes only.

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/tests/OperationsRegisterOpen.h"
#include "trade/registers/windows/NewDocumentPlaces.h"
#include "trade/exports/DocumentExports.h"
#include "trade/exports/TransferForms.h"
#include "trade/exports/windows/E_Generuj_eDDDlg.h"
#include "trade/exports/windows/E_OBJ_Series_Wizard.h"
#include "trade/documents/OperKinds.h"
#include "trade/registers/tests/ServerRights.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "goods/delta/D_OperDelta.h"

#include "db/Field.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "companydata/CompanyDataService.h"
#include "support/CompanyDataStub.h"
#include "support/FakeServices.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Fixture with three documents of one counterparty: a sales invoice {A}, a goods issue note {W}
// and a goods receipt note {P}. The tests open the register as user EWA, move its dataset to a
// document, trigger an action found by its object name, and judge by the recorded messages, the
// files written or a query on the server. What a test replaces in shared state, such as KeyHeld,
// has to be put back, because it outlives the register window.
class OperacjeExportActions : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        // The rights tables sit in a second schema named after the test database: for a database x
        // this gives `x_auth`, backticks included, ready to stand before a table name.
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        // Four backslashes in the source are two in the statement, which the server reads as one,
        // so the stored path is Kelt\SYSTEM\SORVAN\DaneFirmy. The old rows go first, so that the
        // firm's data are just the two values inserted next; the full name comes back as p1 of the
        // transfer forms.
        exec("DELETE FROM IReg WHERE IdPath = 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy'");
        exec("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, IdVal, SecureLevel, ValueA) VALUES "
             "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'NIP', 0, 0, 1, '8730001246'),"
             "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'Pelna_nazwa', 0, 0, 1, 'Tarnik Demo')");
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES ('{K1}', 'ODB', 'Odbiorca', '5260001246')");
        // The tests lean on these values: gross 123 appears as 123.00 in the transfer form, the
        // number FV/12/2024 in file names and titles, and the empty Kontrnip of {W} keeps it from
        // being asked about in the VAT-payer check. rodzaj tells the kinds apart: 1 invoice, 10
        // issue note, 12 receipt note.
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, nrdokmag, kontrGUID, KontrNazwa, "
             "Kontrnip, datawystaw, datasprzed, datawplywu, netto, vat, brutto) VALUES "
             "(1, '{A}', 1, 0, '{G1}', 'FV/12/2024', '', '{K1}', 'Odbiorca', '5260001246', CURDATE(), CURDATE(), "
             "CURDATE(), 100, 23, 123),"
             "(2, '{W}', 10, 2, '{G1}', '', 'WZ/1/2024', '{K1}', 'Odbiorca', '', CURDATE(), CURDATE(), CURDATE(), 0, 0, 0),"
             "(3, '{P}', 12, 2, '{G1}', '', 'PZ/1/2024', '{K1}', 'Odbiorca', '', CURDATE(), CURDATE(), CURDATE(), 0, 0, 0)");
        // The invoice's single position carries the same 100, 23 and 123 as its header, so the
        // document is consistent.
        exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, idnOperfin, rodzaj, lp, ilosc, wartnet, wartvat, wartbrt, "
             "idnvat, towrnazwa) VALUES ('{A-1}', '{A}', 1, 1, 1, 1, 2, 100, 23, 123, 15, 'Towar')");
        // EWA is put into her own group and into {G1}, the group that owns the three documents.
        // Her old memberships are deleted first, so a repeated run adds no duplicates.
        for (const QString &sql : {u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'EWA'"_s,
                                   u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', 'EWA'), "
                                   u"('EWA', '{G1}')"_s})
            exec(sql.arg(auth));
        LogProgramSession(u"EWA"_s, u"ewa"_s);
        ResetOperKinds();
        AddNewDocumentPlaceRegistrations();
        places = std::make_unique<TDGUI_Sorvan>();
        // KeyHeld() gives a reference to a function shared by all register windows; the original
        // is kept here because some tests assign their own.
        held = TFDBCSprzedaz::KeyHeld();
    }
    void TearDown() override
    {
        // Must happen even after a passing test: the lambda left by the transfer-forms rights test
        // refers to that test's loop variable, which no longer exists once the body has ended.
        TFDBCSprzedaz::KeyHeld() = held;
        places.reset();
        FreeOperDelta();
        ResetOperKinds();
        DocumentController::TearDown();
    }
    // The caller owns the window. As a local of the test body it is destroyed before TearDown
    // takes away the places and the connection under it.
    std::unique_ptr<TFDBCSprzedaz> open()
    {
        return OpenOperationsRegister();
    }
    // Searches all descendants of the window by object name and gives null when there is none, so
    // a renamed action shows up here and not at compile time.
    static QAction *action(QWidget *w, const char *name) { return w->findChild<QAction *>(QString::fromLatin1(name)); }
    // Makes the document with this GUID the current row, which is what the single-document actions
    // work on; false when the view has no such row.
    bool at(TFDBCSprzedaz *w, const QString &guid) { return w->Shell()->GetDataSet()->Locate(u"GUID"_s, Variant(guid)); }

    std::unique_ptr<TDGUI_Sorvan> places;
    std::function<bool(const QString &)> held;
};

// The current invoice's e-invoice goes into the configured folder under its
// number; a document the server refuses shows the reason and writes nothing.
TEST_F(OperacjeExportActions, TheEInvoiceFileOfTheCurrentDocument)
{
    QTemporaryDir dir;
    // Only the path is put into the setting; the folder itself does not exist yet, so a file found
    // in it later also shows that the export creates the folder.
    const QString folder = dir.path() + u"/Pliki_KSEF"_s;
    RegKelt()->WriteString(TDocumentExports::KsefFolderKey, folder);
    auto w = open();
    ASSERT_NE(w, nullptr);
    QAction *ksef = action(w.get(), "ActionKSEF");
    ASSERT_NE(ksef, nullptr);
    ASSERT_TRUE(at(w.get(), u"{A}"_s));
    ksef->trigger();
    // The slashes of the number cannot stand in a file name and become underscores: FV/12/2024
    // gives FV_12_2024.xml.
    EXPECT_TRUE(QFile::exists(folder + u"/FV_12_2024.xml"_s)) << shown().toStdString();
    // Only the folder goes through toNativeSeparators; the slash before the file name stays a
    // forward one on each platform.
    EXPECT_TRUE(shown().contains(u"Dokument został stworzony pod nazwą: \r"_s + QDir::toNativeSeparators(folder) +
                                 u"/FV_12_2024.xml"_s))
        << shown().toStdString();
    ASSERT_TRUE(at(w.get(), u"{W}"_s));
    ksef->trigger();
    EXPECT_TRUE(shown().contains(u"E-fakturę tworzy się tylko dla faktury VAT sprzedaży albo jej korekty."_s));
    // The whole listing is compared, so a file left behind by the refused issue note would fail
    // here as well.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{u"FV_12_2024.xml"_s});
    EXPECT_FALSE(action(w.get(), "ActionKSEFEksport")->isEnabled());
    EXPECT_FALSE(action(w.get(), "ActionKSEFWysylka")->isEnabled());
}

// "Eksportuj do IPS": a held right at level 0 refuses; a right not held, a
// level of 3 or an administrator gets through.
TEST_F(OperacjeExportActions, TheTransferFormsRight)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    const QString refusal = u"Nie masz stosownego uprawnienia: Operacje_PrzelewIPS"_s;
    // The columns are the case's name, whether the key is held, the user's level, whether an
    // administrator is logged in, and the expected outcome. Level 0 appears three times on
    // purpose: it refuses only when the key is held and the user is no administrator.
    const struct {
        const char *name;
        bool heldKey;
        int level;
        bool admin, allowed;
    } cases[] = {{"level 0", true, 0, false, false},
                 {"level 3", true, 3, false, true},
                 {"key not held", false, 0, false, true},
                 {"administrator", true, 0, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is the same for whatever key is asked about. The case is captured by
        // reference, which holds as long as the loop's array does.
        TFDBCSprzedaz::KeyHeld() = [&c](const QString &) { return c.heldKey; };
        user->Levels[u"Operacje_PrzelewIPS"_s] = c.level;
        // The administrator is a separate FakeUser without any level set here, put in place of the
        // fixture's user while the register is already open; the fixture's user returns at the end
        // of the pass.
        if (c.admin)
            Services::Install<IUser>(std::make_shared<FakeUser>(u"admin"_s));
        // Messages pile up over the passes; without clearing, the refusal of "level 0" would still
        // be found in the allowed cases.
        services.Screen->Calls.clear();
        action(w.get(), "ActionExportToIPS")->trigger();
        EXPECT_EQ(shown().contains(refusal), !c.allowed) << shown().toStdString();
        if (c.admin)
            Services::Install<IUser>(user);
    }
}

// "Eksportuj do IPS": the register's documents as transfer forms from the
// firm's account chosen, written into the program's folder (the printing
// program itself is not here, and the user is told where the file is); a
// cancelled choice writes nothing; the individual account of a document of
// warehouse 10 when that is set, refused without the account base.
TEST_F(OperacjeExportActions, TheTransferFormsFile)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u"/Formul.IPS"_s;
    RegKelt()->WriteString(u"KatalogProgramyIPS"_s, folder, u"Eksport"_s);
    // Two accounts are needed to tell a real choice from a default: the test later picks the
    // second one, not the first.
    exec("DELETE FROM banki");
    exec("INSERT INTO banki (NazwaKonta, NazwaBanku, Konto) VALUES ('Główny', 'Bank A', '11 1111'), "
         "('Drugi', 'Bank B', '22 2222')");
    // Prepares the last part of the test, where the individual account is built from kontridn 7.
    // Until its setting is switched on, this changes nothing in the forms.
    exec("UPDATE opng SET zmagazynu = 10, kontridn = 7 WHERE GUID = '{A}'");
    auto w = open();
    ASSERT_NE(w, nullptr);
    QAction *ips = action(w.get(), "ActionExportToIPS");
    ASSERT_TRUE(at(w.get(), u"{W}"_s));
    // Returning false stands for the user closing the list without choosing.
    services.Screen->ChooseRow = [](TDataSet *) { return false; };
    ips->trigger();
    EXPECT_FALSE(QFile::exists(folder + u"/1IPSForm.DTA"_s)) << "a cancelled choice writes nothing";

    // Locate both moves the list to the second account and gives true, which counts as the choice
    // being confirmed.
    services.Screen->ChooseRow = [](TDataSet *banks) { return banks->Locate(u"Konto"_s, Variant(u"22 2222"_s)); };
    ips->trigger();
    QFile file(folder + u"/1IPSForm.DTA"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << shown().toStdString();
    const QByteArray text = file.readAll();
    file.close();
    // One form for each document of the view, {A}, {W} and {P}, although none is checked and the
    // current row is {W}.
    EXPECT_TRUE(text.startsWith("[Formularze]\r\nCount=3\r\n")) << text.left(40).toStdString();
    // The line end is part of the pattern, so a longer account number beginning with the same
    // digits would not be counted.
    EXPECT_EQ(text.count("p4=22 2222\r\n"), 3);
    EXPECT_TRUE(text.contains("p1=Tarnik Demo\r\n"));
    EXPECT_TRUE(text.contains("p7=123.00\r\n"));
    EXPECT_TRUE(text.contains("p11=za FV/12/2024 (idn:1)\r\n"));
    EXPECT_TRUE(shown().contains(u"drukform.exe"_s)) << shown().toStdString();
    EXPECT_TRUE(at(w.get(), u"{W}"_s) && w->Shell()->GetDataSet()->FieldByName(u"GUID"_s)->AsString() == u"{W}"_s)
        << "the register stays on its row";

    // The individual account of the current document, of warehouse 10.
    RegKelt()->WriteValue(u"Drukuj Przelew z dynamicznym numerem konta"_s, RegValueB, Variant(1), u"Przelewy"_s);
    ASSERT_TRUE(at(w.get(), u"{A}"_s));
    // Clears the messages of the earlier exports, so the refusal has to come from the next
    // trigger.
    services.Screen->Calls.clear();
    ips->trigger();
    EXPECT_TRUE(shown().contains(u"Nie zdefiniowano poprawnego numeru rachunku bankowego w rejestrze"_s));
    // The base account is written with spaces on purpose; the number expected below is built from
    // 109010140000, so the export has to strip them.
    RegKelt()->WriteString(u"Numer konta dla przelewow indywidualnych"_s, u"1090 1014 0000"_s, u"Wydruki\\Dorvel"_s);
    ips->trigger();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray one = file.readAll();
    // Count is now 1 and stands at the start again: the individual account covers the current
    // document alone, and the file is replaced, not appended to.
    EXPECT_TRUE(one.startsWith("[Formularze]\r\nCount=1\r\n\r\n[Form_1]\r\nSymbol=bpw4_1\r\nname=Odbiorca - FV/12/2024\r\n"))
        << one.left(100).toStdString();
    // The expected number comes from the same function the program offers, so this checks which
    // account base and counterparty number (7) were used, not the arithmetic behind them.
    EXPECT_TRUE(one.contains("p4=" + TransferForms::IndividualAccountNumber(u"109010140000"_s, u"7"_s, false).toLatin1() +
                             "\r\n"));
}

// eDD: refused below level 1; otherwise the dialog over the checked rows,
// the table of checked rows dropped and every check cleared afterwards.
TEST_F(OperacjeExportActions, EddForTheCheckedRows)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    user->Levels[u"Generuj_eDD"_s] = 0;
    action(w.get(), "ActionGenerujeDD")->trigger();
    EXPECT_TRUE(shown().contains(u"Brak uprawnienia \"Generuj_eDD\" - Generuj eDD dla zaznaczonych"_s));

    user->Levels[u"Generuj_eDD"_s] = 1;
    TDataSet *ds = w->Shell()->GetDataSet();
    ASSERT_TRUE(at(w.get(), u"{A}"_s));
    // The check is set through the dataset, as a click in the grid would do, because the action
    // reads the register's checked rows.
    ds->Edit();
    ds->FieldByName(u"Checked"_s)->SetAsString(u"1"_s);
    ds->Post();
    // Tells the failures apart: -1 when no modal window appeared, -2 when another window came or
    // the dialog had no rows, otherwise the number of rows.
    int rows = -1;
    // Has to be set before the trigger, which does not return until the modal dialog closes. The
    // rows are counted while the dialog is open, since their table is dropped afterwards.
    WhenModalShown([&](QWidget *shownWindow) {
        auto *dialog = qobject_cast<TEGeneruj_eDDDlg *>(shownWindow);
        rows = dialog && dialog->Rows() ? dialog->Rows()->RecordCount() : -2;
        shownWindow->close();
    });
    action(w.get(), "ActionGenerujeDD")->trigger();
    EXPECT_EQ(rows, 1) << "the checked invoice";
    EXPECT_TRUE(w->CheckedBookmarks().isEmpty());
    // The query is expected to fail because tb_opng, the table of checked rows, no longer exists
    // on this connection.
    EXPECT_ANY_THROW(conn->ExecuteQuery(u"SELECT COUNT(*) FROM tb_opng"_s));
}

// "Generowanie PDF (EDI)": refused to a user at level 0 of its key; else the
// series wizard over the register's checked invoices.
TEST_F(OperacjeExportActions, TheSeriesWizardTakesTheCheckedInvoices)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    // The key counts as held in both halves of the test, so only the level, 0 and then 1, makes
    // the difference.
    TFDBCSprzedaz::KeyHeld() = [](const QString &) { return true; };
    user->Levels[u"Operacje_Generowanie_PDF"_s] = 0;
    action(w.get(), "GenerowaniePDF1")->trigger();
    EXPECT_TRUE(shown().contains(u"Brak uprawnienia: Operacje_Generowanie_PDF"_s)) << shown().toStdString();

    user->Levels[u"Operacje_Generowanie_PDF"_s] = 1;
    TDataSet *ds = w->Shell()->GetDataSet();
    ASSERT_TRUE(at(w.get(), u"{A}"_s));
    ds->Edit();
    ds->FieldByName(u"Checked"_s)->SetAsString(u"1"_s);
    ds->Post();
    // The numbers are joined without a separator, so the comparison also fails when a second
    // document or a repeated one gets into the wizard; it stays empty if the wizard does not open.
    QString documents;
    WhenModalShown([&](QWidget *shownWindow) {
        auto *wizard = qobject_cast<TEOBJ_Series_Wizard *>(shownWindow);
        if (wizard && wizard->Documents())
            for (wizard->Documents()->First(); !wizard->Documents()->Eof(); wizard->Documents()->Next())
                documents += wizard->Documents()->FieldByName(u"NrDoc"_s)->AsString();
        shownWindow->close();
    });
    action(w.get(), "GenerowaniePDF1")->trigger();
    EXPECT_EQ(documents, u"FV/12/2024"_s);
    for (const char *hidden : {"estPDF1", "PodpisywaniePDF1", "WysylaniePDF1", "ActionEksportDokElektrPodpisane"})
        EXPECT_FALSE(action(w.get(), hidden)->isVisible()) << hidden;
    EXPECT_FALSE(action(w.get(), "ActionEksportDokElektroniczne")->isEnabled());
}

// The VAT-payer check of the current document and of the checked ones: the
// counterparty's flag and the documents' dates of the check as the server
// stored them.
TEST_F(OperacjeExportActions, TheVatPayerCheckOfDocuments)
{
    // Declared before the register window, so the stub that answers the requests is still there
    // when the window is destroyed.
    TCompanyDataStub stub;
    stub.Answer = [](const QHash<QString, QString> &) {
        return TCompanyDataStub::TReply{R"({"nip":"5260001246","status":"2","result":"Czynny","date":"2024-05-01"})"};
    };
    TCompanyDataService::SetInstallationId(u"{INST-1}"_s);
    // Points the service's address setting at the stub, which replies to any request with the same
    // active taxpayer and the date 2024-05-01.
    RegKelt()->WriteString(TCompanyDataService::KeyNipStatus, stub.Pattern(u"NipStatus"_s));
    auto w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(at(w.get(), u"{A}"_s));
    action(w.get(), "ActionRuvex")->trigger();
    EXPECT_EQ(stub.Requests.size(), 1);
    // The date must be the one in the answer, not today's. CONCAT_WS skips nulls, so an unset date
    // would leave just "1" and fail.
    EXPECT_EQ(probe(u"SELECT CONCAT_WS('|', o.validvat_date, k.vat) FROM opng o JOIN kontrah k ON k.GUID = o.kontrGUID "
                    "WHERE o.GUID = '{A}'"_s),
              u"2024-05-01|1"_s);
    TDataSet *ds = w->Shell()->GetDataSet();
    for (const QString &guid : {u"{A}"_s, u"{W}"_s}) {
        ASSERT_TRUE(at(w.get(), guid));
        ds->Edit();
        ds->FieldByName(u"Checked"_s)->SetAsString(u"1"_s);
        ds->Post();
    }
    // Only the requests of the checked documents are to be counted from here on.
    stub.Requests.clear();
    action(w.get(), "ActionRuvexZaznaczonych")->trigger();
    EXPECT_EQ(stub.Requests.size(), 1) << "the WZ has no tax number";
    // Three outcomes side by side: {A} has the date of the answer, {W} was checked but had no
    // number to ask about and gets the zero date 1899-12-30, and {P} was not checked and stays
    // null, shown as a dash.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(GUID, '=', IFNULL(validvat_date, '-')) ORDER BY idn) FROM opng"_s),
              u"{A}=2024-05-01,{W}=1899-12-30,{P}=-"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM log WHERE czynnosc = 300"_s), u"4"_s) << "two checks of {A}, two rows each";
}

// "Zmień status EDI": refused below level 1 of its right; the chosen
// status stored and logged by the server, which checks the right again.
TEST_F(OperacjeExportActions, TheEdiSendingStatus)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    QAction *edi = action(w.get(), "ActionZmienStatusEDI");
    ASSERT_NE(edi, nullptr);
    ASSERT_TRUE(at(w.get(), u"{A}"_s));
    edi->trigger();
    EXPECT_TRUE(shown().contains(u"Brak uprawnienia \"Zmiana_statusu_wysylki_eDD\" - Zmiany statusu wysyłki eDD"_s));
    // A choice list would be recorded as "Choice:" and its title, so its absence shows that the
    // refusal comes before the list.
    EXPECT_FALSE(shown().contains(u"Choice:"_s));

    user->Levels[u"Zmiana_statusu_wysylki_eDD"_s] = 1;
    services.Screen->ChooseRow = [](TDataSet *list) { return list->Locate(u"wartosc"_s, 2); };
    // The first refusal also contained "Brak uprawnienia"; without clearing, the check of the
    // server's refusal below would be met by that old message.
    services.Screen->Calls.clear();
    edi->trigger();
    EXPECT_TRUE(shown().contains(u"Choice:Zmiana statusu wysyłki eDD"_s));
    EXPECT_TRUE(shown().contains(u"Brak uprawnienia"_s)) << "the server checks the right too";
    // The program's level of 1 lets the user choose, but the server has no such right for EWA yet,
    // so the status stays 0.
    EXPECT_EQ(probe(u"SELECT statusEDI FROM opng WHERE GUID = '{A}'"_s), u"0"_s);

    // Now both sides agree; the same choice of 2 goes through. The right is stored on the server,
    // so it is dropped again at the end.
    GrantServerRight(*conn, Db().Name(), u"EWA"_s, u"Zmiana_statusu_wysylki_eDD"_s, 1);
    ASSERT_TRUE(at(w.get(), u"{A}"_s));
    edi->trigger();
    EXPECT_EQ(probe(u"SELECT statusEDI FROM opng WHERE GUID = '{A}'"_s), u"2"_s);
    EXPECT_EQ(probe(u"SELECT info FROM log WHERE miejsce = 2000 AND czynnosc = 130 AND GUIDlink = '{A}'"_s),
              u"Zmiana statusu wysyłki eDD na: \"Wysłano\""_s);
    // The row on the screen has to show the new status too, not only the table.
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"statusEDI"_s)->AsInteger(), 2);
    DropServerRights(*conn, Db().Name(), u"EWA"_s);
}

// "Przesuń pozycje między dok. PZ" is offered for a goods receipt note only.
TEST_F(OperacjeExportActions, MovingPositionsIsOfferedForAReceiptNote)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    QAction *move = action(w.get(), "ActionPrzesunPozycjePZ");
    ASSERT_NE(move, nullptr);
    for (const auto &[guid, offered] : {std::pair{u"{A}"_s, false}, std::pair{u"{P}"_s, true}}) {
        SCOPED_TRACE(guid.toStdString());
        ASSERT_TRUE(at(w.get(), guid));
        // The action's state is worked out when the grid's menu is about to open. Sending the
        // signal does that for the new current row without showing a menu.
        emit w->PopupMenuGrid->aboutToShow();
        EXPECT_EQ(move->isEnabled(), offered);
    }
}

}   // namespace
