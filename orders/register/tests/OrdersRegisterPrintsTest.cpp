// The orders register's print entries over orders on the server: the print
// menu of the register's place prints the chosen entry's scenario for the
// current order, tells when the place has no prints or the entry no scenario.

#include "orders/register/windows/F_DBCZamowienia.h"
#include "orders/documents/D_Zamowienia.h"
#include "orders/register/OrderTransfers.h"

#include "bases/PopupPresenterItems.h"
#include "bases/PrintMenu.h"
#include "services/PresentRep.h"
#include "support/FakeServices.h"
#include "support/StubPresentRep.h"
#include "support/WorkFixture.h"

#include "core/DateTime.h"
#include "settings/RegKelt.h"
#include "settlements/statements/FormsProgram.h"
#include "trade/registers/tests/ServerRights.h"

#include "core/Exceptions.h"
#include "mail/ApplicationMailSender.h"

#include <QScopeGuard>

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Notes the scenario, key and mode of each request (and its parameters).
class NotingPresenter : public StubPresentRep {
public:
    // Both lists belong to the NotingPresenters that made this presenter. The pointers are not
    // owned here, so that object must outlive each presenter it hands out.
    NotingPresenter(QStringList *Notes, QStringList *Params) : m_notes(Notes), m_params(Params) {}
    // One request adds one entry to each list, joined as scenario|key|mode number, for example
    // "STZTMGZM_ZM|{OO}|" and the number of pmPreview. The two unnamed Variant arguments are not
    // noted.
    bool PresentForGUID(const QString &Scenario, const QString &GUID, TPresentMode Mode, const Variant &,
                        const Variant &, const QString &ParamText) override
    {
        *m_notes << Scenario + u'|' + GUID + u'|' + QString::number(int(Mode));
        *m_params << ParamText;
        // Success for each request, so what the register does after a print can run although no
        // report is made.
        return true;
    }

private:
    QStringList *m_notes, *m_params;
};

// Installed as the IPresentReps service in SetUp. Each Make gives a fresh presenter that writes
// into the lists kept here, so the notes of several requests add up and can be read after the
// presenters are gone.
class NotingPresenters : public IPresentReps {
public:
    std::unique_ptr<IPresentRep> Make(const QString &Kind) override
    {
        // Noted when a presenter is made, not when it prints, so Kinds and Notes need not have the
        // same length.
        Kinds << Kind;
        return std::make_unique<NotingPresenter>(&Notes, &Params);
    }
    // The tests clear Notes between steps but leave Params alone, so an index into one does not
    // fit the other. Compare the last entries, as the mail step does with back().
    QStringList Kinds, Notes, Params;
};

// Gives each test one order {OO} on the server, a shown register window over it and presenters
// that note requests instead of printing. A test adds its own rows, calls Initialize, and
// refreshes the list when the rows must be seen there.
class OrdersRegisterPrints : public WorkFixture {
protected:
    // The order of the steps matters: rows first, then the module on the connection and its view,
    // then the window over the module's shell, and last the presenters, before a test asks for a
    // print.
    void SetUp() override
    {
        WorkFixture::SetUp();
        // Both order tables are emptied whole, but sys_menu loses just the rows of this register's
        // place, so the menus of other places stay.
        for (const char *sql : {"DELETE FROM zmng", "DELETE FROM zmpo",
                                "DELETE FROM sys_menu WHERE miejsceguid = '{B7C3F0A2-3000-4E21-9C1D-5A0D0E2A3000}'"})
            conn->ExecuteDirect(QString::fromUtf8(sql));
        LogProgramSession();
        Services::Install<IUser>(std::make_shared<FakeUser>(u"ewa"_s));
        // The order says ilepoz 1 while zmpo stays empty; a test that needs real lines inserts
        // them. Status 0 is the starting point for the packages list, which moves it to 32.
        conn->ExecuteDirect(u"INSERT INTO zmng (idn, GUID, rodzaj, status, nrzamw, kontrsymbol, netto, ilepoz, "
                            "idnmagazyn, datawystaw, terminrealizacji) VALUES (1, '{OO}', 27, 0, "
                            "'ZM OO/000001/2026', 'BALTMET', 10, 1, 1, CURDATE(), CURDATE())"_s);
        module = std::make_unique<TDZamowienia>();
        // The data set gets its connection before SetView chooses the view to show.
        module->cdsZmNg->SetSQLConnection(conn.get());
        module->SetView(0);
        window = std::make_unique<TFDBCZamowienia>(module.get());
        window->SetShell(module->ShellZamowienia);
        window->resize(1000, 560);
        window->show();
        window->Activated();
        Services::Install<IPresentReps>(presenters);
    }
    // The window and the module are released here by hand, because as fixture members they would
    // otherwise live on past WorkFixture::TearDown.
    void TearDown() override
    {
        Services::Install<IPresentReps>(nullptr);
        // The window was built on a raw pointer to the module, so it must go first.
        window.reset();
        module.reset();
        // These are the two menu entries of the place's print test; in the other tests the
        // statement finds nothing. It needs the connection, so it stands before the base TearDown.
        conn->ExecuteDirect(u"DELETE FROM sys_menu WHERE idn IN (930001, 930002)"_s);
        WorkFixture::TearDown();
    }
    // A reference to the screen's own log: calls().clear() empties the log itself, and a count
    // taken afterwards covers just the later steps.
    QStringList &calls() { return services.Screen->Calls; }

    // Shared with the service registry, so the lists can still be read by the test whoever lets go
    // first.
    std::shared_ptr<NotingPresenters> presenters = std::make_shared<NotingPresenters>();
    std::unique_ptr<TDZamowienia> module;
    std::unique_ptr<TFDBCZamowienia> window;
};

}   // namespace

TEST_F(OrdersRegisterPrints, ThePlacesPrintMenuPrintsTheChosenScenarioForTheCurrentOrder)
{
    window->Initialize();
    // The entry stands in the register's print and preview menus.
    QMenu preview;
    window->PresenterItems->FillMenu(pkPreviewKind, &preview);
    QStringList captions;
    for (QAction *a : preview.actions())
        captions << a->text();
    // filter looks for part of a text, which lets the drawn caption carry a prefix; the size of 1
    // also catches an entry added twice.
    EXPECT_TRUE(captions.filter(u"Wydruki zamówień..."_s).size() == 1) << captions.join(u'|').toStdString();
    // No rows for the place yet: told, nothing printed.
    window->ExecuteReportById(TFDBCZamowienia::PlacePrintsReport, pkPreviewKind, Variant());
    EXPECT_TRUE(calls().contains(u"Info:"_s + TPrintMenu::NoRowsMessage)) << calls().join(u'\n').toStdString();
    EXPECT_TRUE(presenters->Notes.isEmpty());
    // The two rows differ in what matters here: the first names a scenario, the second has none.
    // Their idn values are the answers queued for the chooser below.
    conn->ExecuteDirect(u"INSERT INTO sys_menu (idn, GUID, parentGUID, miejsceguid, caption, scenario, lp) VALUES "
                        "(930001, '{ZM-M1}', '', '{B7C3F0A2-3000-4E21-9C1D-5A0D0E2A3000}', 'Zamówienie', "
                        "'STZTMGZM_ZM', 1), (930002, '{ZM-M2}', '', '{B7C3F0A2-3000-4E21-9C1D-5A0D0E2A3000}', "
                        "'Bez scenariusza', '', 2)"_s);
    const QString current = window->Module()->CurrentGUID();
    ASSERT_EQ(current, u"{OO}"_s);
    // The answer must be queued before the call, since the chooser is answered from Values while
    // ExecuteReportById runs.
    services.Screen->Values.push_back(Variant(930001));
    window->ExecuteReportById(TFDBCZamowienia::PlacePrintsReport, pkPreviewKind, Variant());
    EXPECT_TRUE(calls().contains(u"ChoosePrintReport:Wybierz podgląd wydruku"_s)) << calls().join(u'\n').toStdString();
    // value(0) gives an empty string when no presenter was made, so the check fails with a message
    // instead of stopping the run.
    EXPECT_EQ(presenters->Kinds.value(0), PresentRepDocuments);
    // The whole list is compared, which also shows that the earlier run without rows left no
    // request behind.
    EXPECT_EQ(presenters->Notes, QStringList{u"STZTMGZM_ZM|{OO}|"_s + QString::number(int(pmPreview))});
    // An entry without a scenario says so and prints nothing.
    services.Screen->Values.push_back(Variant(930002));
    window->ExecuteReportById(TFDBCZamowienia::PlacePrintsReport, pkPrintKind, Variant());
    // Notes was not cleared, so the size of 1 is still the preview from above.
    EXPECT_EQ(presenters->Notes.size(), 1);
    EXPECT_EQ(calls().filter(u"nie ma przypisanego scenariusza"_s).size(), 1) << calls().join(u'\n').toStdString();
}

TEST_F(OrdersRegisterPrints, TheCheckedOrdersTransferFormsGoToTheFormsProgram)
{
    conn->ExecuteDirect(u"INSERT INTO zmng (idn, GUID, rodzaj, status, nrzamw, kontrsymbol, netto, ilepoz, idnmagazyn, "
                        "datawystaw, terminrealizacji) VALUES (2, '{O2}', 27, 0, 'ZM OO/000002/2026', 'BALTMET', 5, 1, "
                        "1, CURDATE(), CURDATE())"_s);
    // SetUp does not empty kontrah, so the row is removed by its key to let the insert succeed on
    // a repeated run.
    conn->ExecuteDirect(u"DELETE FROM kontrah WHERE GUID = '{ORP-K}'"_s);
    conn->ExecuteDirect(u"INSERT INTO kontrah (idn, GUID, symbol, nazwa, NazwaMiasta, ulica) VALUES "
                        "(9201, '{ORP-K}', 'BALTMET', 'Baltmet sp. z o.o.', 'Gdynia', 'Portowa 3')"_s);
    // Without a WHERE on purpose of the data: both orders get the counterparty, whose full name is
    // looked for in the forms file as p9.
    conn->ExecuteDirect(u"UPDATE zmng SET kontrGUID = '{ORP-K}'"_s);
    window->Initialize();
    // The second order was inserted after SetUp had opened the list, so the list is read again
    // before LocateKey looks for it.
    module->ShellZamowienia->Refresh(false);
    // Nothing checked: told, no question asked.
    EXPECT_FALSE(window->PrintOrderTransfers());
    EXPECT_TRUE(calls().contains(u"Message:"_s + TOrderTransfers::NothingCheckedText)) << calls().join(u'\n').toStdString();
    EXPECT_TRUE(calls().filter(u"EditDate:"_s).isEmpty());

    QTemporaryDir forms;
    QFile program(forms.filePath(TFormsProgram::ProgramName));
    // A script with nothing to do, placed under the expected program name in the folder that the
    // setting below points to.
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    // The execute bit is added to the present permissions, so the owner's read and write rights
    // stay.
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    QStringList started;
    // Takes the place of a real start: it notes the program and its arguments and reports success.
    // It is static and holds a reference to the local list, hence the reset at the end of the
    // test.
    TFormsProgram::Runner = [&started](const QString &p, const QStringList &a, bool) {
        started << p + u'|' + a.join(u' ');
        return true;
    };
    RegKelt()->WriteString(u"KatalogProgramyIPS"_s, forms.path(), u"Eksport"_s);
    RegKelt()->WriteString(TOrderTransfers::BaseAccountKey, u"61 1090 1014 0000 0712 1981 2874"_s,
                           TOrderTransfers::BaseAccountPath);
    for (const char *g : {"{OO}", "{O2}"}) {
        ASSERT_TRUE(module->ShellZamowienia->LocateKey(Variant(QString::fromLatin1(g))));
        // CheckRow works on the current row, so each order is located first and then ticked.
        module->ShellZamowienia->CheckRow(module->ShellZamowienia->CheckMode, module->ShellZamowienia->CheckFieldName);
    }
    // A cancelled question ends the run without a file.
    calls().clear();
    // No date is queued, which the screen treats as a cancelled question. The log was just
    // cleared, so the count of one shows that the second date is not asked after the first is
    // cancelled.
    EXPECT_FALSE(window->PrintOrderTransfers());
    EXPECT_EQ(calls().filter(u"EditDate:"_s).size(), 1);
    EXPECT_FALSE(QFile::exists(forms.filePath(TFormsProgram::DefaultFileName)));
    // November to January: three forms for each of the two orders.
    services.Screen->Values.push_back(Variant::FromDateTime(QDateToDateTime({2026, 11, 15})));
    // Months are counted, not days: from 15 November to 2 January is 48 days, yet November,
    // December and January give three forms. Two orders make the 6 expected below. The ticks have
    // survived the cancelled run.
    services.Screen->Values.push_back(Variant::FromDateTime(QDateToDateTime({2027, 1, 2})));
    EXPECT_TRUE(window->PrintOrderTransfers()) << calls().join(u'\n').toStdString();
    EXPECT_TRUE(calls().contains(u"EditDate:"_s + TOrderTransfers::FromQuestion + u'|' +
                                 QDate::currentDate().toString(u"yyyy-MM-dd"_s)))
        << calls().join(u'\n').toStdString();
    QFile file(forms.filePath(TFormsProgram::DefaultFileName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("Count=6")) << text.constData();
    EXPECT_EQ(text.count("Symbol=bpw4_1"), 6);
    EXPECT_TRUE(text.contains("p9=Baltmet sp. z o.o.")) << text.constData();
    // All six forms go into one file, so the program is started once and not once per form or
    // order.
    EXPECT_EQ(started.size(), 1);
    EXPECT_TRUE(calls().filter(u"Error:"_s).isEmpty()) << calls().join(u'\n').toStdString();
    TFormsProgram::Runner = nullptr;
    // The settings are put back to their defaults, so that later tests do not find the temporary
    // folder, which is deleted with this test.
    RegKelt()->WriteString(u"KatalogProgramyIPS"_s, TFormsProgram::DefaultFolder, u"Eksport"_s);
    RegKelt()->WriteString(TOrderTransfers::BaseAccountKey, QString(), TOrderTransfers::BaseAccountPath);
}

// The order's own printouts from the register's menus through the orders'
// presenter: the entries in the print, preview and mail menus, the packages
// list setting status 32, an offer refused unless the firm prints it, the
// mail prepared for the counterparty, the checked orders one by one, and an
// order the person may not see refused by the server before anything.
TEST_F(OrdersRegisterPrints, TheOrdersOwnPrintoutsFromTheRegistersMenus)
{
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"zmng|rodzaj|OO"_s, 4);
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"zmng|rodzaj|OF"_s, 4);
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"Zmiana_statusu_zamowien"_s, 1);
    // {OBCE} has the same kind as {OO}, so the right on the kind covers both. The group set by the
    // next statement is what makes the server refuse it.
    conn->ExecuteDirect(u"INSERT INTO zmng (idn, GUID, rodzaj, status, nrzamw, kontrsymbol, netto, ilepoz, idnmagazyn, "
                        "datawystaw, terminrealizacji) VALUES (3, '{OF}', 87, 0, 'OF/000001/2026', 'BALTMET', 5, 1, 1, "
                        "CURDATE(), CURDATE()), (4, '{OBCE}', 27, 0, 'ZM OO/000009/2026', 'BALTMET', 5, 1, 1, CURDATE(), "
                        "CURDATE())"_s);
    conn->ExecuteDirect(u"UPDATE zmng SET ugrpGUID = '{G-OBCA}' WHERE GUID = '{OBCE}'"_s);
    window->Initialize();
    module->ShellZamowienia->Refresh(false);
    // Fills a new menu on each call, so kinds do not mix. section with -1 takes what follows the
    // last middle dot: " · Dokument" becomes "Dokument". A text without the dot comes back whole.
    const auto captions = [this](int kind) {
        QMenu menu;
        window->PresenterItems->FillMenu(kind, &menu);
        QStringList c;
        // The items are drawn as " · <caption>".
        for (QAction *a : menu.actions())
            c << a->text().section(QChar(0xB7), -1).trimmed();
        return c;
    };
    for (const char *caption : {"Dokument", "Dokumenty seryjne", "Dokument faksowy", "Paczki (FR)", "FV Proforma (FRF)",
                                "Wydruk zamówienia (FRF)"}) {
        // contains on a string list compares whole texts, so "Dokument" is not satisfied by
        // "Dokumenty seryjne".
        EXPECT_TRUE(captions(pkPrintKind).contains(QString::fromUtf8(caption))) << caption << captions(pkPrintKind).join(u'|').toStdString();
        EXPECT_TRUE(captions(pkPreviewKind).contains(QString::fromUtf8(caption))) << caption;
    }
    EXPECT_TRUE(captions(pkMailKind).contains(u"Dokument"_s));
    EXPECT_TRUE(captions(pkMailKind).contains(u"FV Proforma (FRF)"_s));
    EXPECT_FALSE(captions(pkMailKind).contains(u"Dokument faksowy"_s));

    struct Case {
        int Entry, Kind;
        const char *Scenario;
    };
    ASSERT_TRUE(module->ShellZamowienia->LocateKey(Variant(u"{OO}"_s)));
    // Two entries lead to the same scenario, and the mode follows from the kind of menu, not from
    // the entry.
    for (const Case &c : {Case{TFDBCZamowienia::OrderDocumentReport, pkPreviewKind, "STZTMGZM_ZAMOWIENIE"},
                          Case{TFDBCZamowienia::OrderPrintReport, pkPrintKind, "STZTMGZM_ZAMOWIENIE"},
                          Case{TFDBCZamowienia::OrderProformaReport, pkPrintKind, "STZTMGZM_PROFORMA"},
                          Case{TFDBCZamowienia::OrderFaxReport, pkPreviewKind, "STZTMGZM_TELEFAX"}}) {
        // Cleared on each pass, so the comparison with a list of one proves that the entry made
        // exactly one request.
        presenters->Notes.clear();
        window->ExecuteReportById(c.Entry, c.Kind, Variant());
        EXPECT_EQ(presenters->Notes, QStringList{u"%1|{OO}|%2"_s.arg(QString::fromLatin1(c.Scenario))
                                                     .arg(int(PrintKindToPresentMode(c.Kind)))})
            << c.Scenario << calls().join(u'\n').toStdString();
        EXPECT_EQ(presenters->Kinds.back(), PresentRepOrders);
    }
    // The packages list marks the order packed.
    EXPECT_EQ(probe(u"SELECT status FROM zmng WHERE GUID = '{OO}'"_s), u"0"_s);
    window->ExecuteReportById(TFDBCZamowienia::OrderPackagesReport, pkPrintKind, Variant());
    EXPECT_EQ(presenters->Notes.back(), u"STZTMGZM_ZAM_PACZKI|{OO}|%1"_s.arg(int(pmPrint)));
    EXPECT_EQ(probe(u"SELECT status FROM zmng WHERE GUID = '{OO}'"_s), u"32"_s) << calls().join(u'\n').toStdString();
    // Mailed: the counterparty's mail prepared, the file named by the order's number.
    auto sender = std::make_shared<TApplicationMailSenderPersist>();
    sender->Init();
    Services::Install<IApplicationMailSender>(sender);
    // Runs however the test ends, including the early return of a failed ASSERT, and TearDown does
    // not remove this service itself.
    const auto reset = qScopeGuard([] { Services::Install<IApplicationMailSender>(nullptr); });
    window->ExecuteReportById(TFDBCZamowienia::OrderDocumentReport, pkMailKind, Variant());
    EXPECT_EQ(presenters->Notes.back(), u"STZTMGZM_ZAMOWIENIE|{OO}|%1"_s.arg(int(pmMail)));
    // The path carries the field's name in brackets, not the order's number; the number itself
    // appears in the subject checked next.
    EXPECT_EQ(presenters->Params.back(), u"OutputPath="_s + PresentMailFolder() + u"[nrzamw]"_s);
    EXPECT_EQ(sender->GetSubject(), u"Wysłanie dokumentu ZM OO/000001/2026"_s);
    // An offer only when the firm prints orders by the scenarios.
    presenters->Notes.clear();
    ASSERT_TRUE(module->ShellZamowienia->LocateKey(Variant(u"{OF}"_s)));
    window->ExecuteReportById(TFDBCZamowienia::OrderDocumentReport, pkPrintKind, Variant());
    EXPECT_TRUE(presenters->Notes.isEmpty());
    EXPECT_TRUE(calls().contains(u"Message:"_s + TOrderPrints::OfferRefusedText)) << calls().join(u'\n').toStdString();
    RegKelt()->WriteInteger(u"Drukuj ZM w FR3"_s, 1, u"Wydruki\\FR"_s);
    window->ExecuteReportById(TFDBCZamowienia::OrderDocumentReport, pkPrintKind, Variant());
    // Put back right after the call and before the check, so the setting does not reach later
    // tests.
    RegKelt()->WriteInteger(u"Drukuj ZM w FR3"_s, 0, u"Wydruki\\FR"_s);
    EXPECT_EQ(presenters->Notes, QStringList{u"STZTMGZM_ZAMOWIENIE|{OF}|%1"_s.arg(int(pmPrint))});
    // Another group's order: the server's refusal, nothing printed or changed.
    presenters->Notes.clear();
    ASSERT_TRUE(module->ShellZamowienia->LocateKey(Variant(u"{OBCE}"_s)));
    window->ExecuteReportById(TFDBCZamowienia::OrderPackagesReport, pkPrintKind, Variant());
    EXPECT_TRUE(presenters->Notes.isEmpty());
    EXPECT_EQ(calls().filter(u"nie masz do niego dostępu"_s).size(), 1) << calls().join(u'\n').toStdString();
    // The same entry moved {OO} to 32, so the refusal must come before the status is written.
    EXPECT_EQ(probe(u"SELECT status FROM zmng WHERE GUID = '{OBCE}'"_s), u"0"_s);
    // The checked orders, each its own request.
    window->ExecuteReportById(TFDBCZamowienia::OrderSerialReport, pkPrintKind, Variant());
    EXPECT_TRUE(calls().contains(u"Message:"_s + TOrderPrints::NothingCheckedText));
    for (const char *g : {"{OO}", "{OF}"}) {
        ASSERT_TRUE(module->ShellZamowienia->LocateKey(Variant(QString::fromLatin1(g))));
        module->ShellZamowienia->CheckRow(module->ShellZamowienia->CheckMode, module->ShellZamowienia->CheckFieldName);
    }
    window->ExecuteReportById(TFDBCZamowienia::OrderSerialReport, pkPreviewKind, Variant());
    // Notes was last cleared before the refused order, and neither that run nor the one with
    // nothing checked added to it, so the 2 are the ticked {OO} and {OF}.
    EXPECT_EQ(presenters->Notes.size(), 2);
    EXPECT_TRUE(presenters->Notes.contains(u"STZTMGZM_ZAMOWIENIE|{OO}|%1"_s.arg(int(pmPreview))));
    // By the scenario the user picks for the orders' print kind, through the
    // orders' presenter (the current order: the refresh took the ticks).
    ASSERT_TRUE(module->ShellZamowienia->LocateKey(Variant(u"{OO}"_s)));
    presenters->Notes.clear();
    presenters->Kinds.clear();
    QStringList offered;
    // The orders from customers among the checked kinds; the order's printout among the scenarios.
    services.Screen->ChooseRow = [&offered](TDataSet *rows) {
        // One callback answers both choosers. The list of kinds has no GUID field and the list of
        // scenarios has one, which tells them apart.
        const bool kinds = rows->FindField(u"GUID"_s) == nullptr;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            // The loop returns at the match, so offered holds the scenarios up to and including
            // the chosen one, not the whole list.
            if (!kinds)
                offered << rows->FieldByName(u"GUID"_s)->AsString();
            if (kinds ? rows->FieldByName(u"rodzaj"_s)->AsInteger() == 27
                      : rows->FieldByName(u"GUID"_s)->AsString() == u"STZTMGZM_ZAMOWIENIE"_s)
                return true;
        }
        // True leaves the data set standing on the chosen row; false means that no row fits and
        // nothing is chosen.
        return false;
    };
    window->ExecuteReportById(TFDBCZamowienia::OrderScenarioSerialReport, pkPrintKind, Variant());
    EXPECT_TRUE(offered.contains(u"STZTMGZM_ZAMOWIENIE"_s)) << calls().join(u'\n').toStdString();
    EXPECT_EQ(presenters->Notes, QStringList{u"STZTMGZM_ZAMOWIENIE|{OO}|%1"_s.arg(int(pmPrint))})
        << calls().join(u'\n').toStdString();
    EXPECT_EQ(presenters->Kinds, QStringList{PresentRepOrders});
}

// The exports of the current order: the server's text under the order's
// number, and the Pardex lines with the supplier's symbols, refused whole
// while a quantity has a fraction (2.9 is never written as 2).
TEST_F(OrdersRegisterPrints, TheOrdersTextAndPardexExports)
{
    EXPECT_EQ(TOrderPrints::TextExportFileName(u"ZM/1/2024"_s), u"ZM_1_2024.txt"_s);
    // The backslash, colon, dot, space, quote and asterisk each become one underscore. The dot is
    // among them, so the extension has to be added after the replacing.
    EXPECT_EQ(TOrderPrints::TextExportFileName(u"A\\B:C.D E\"F*"_s), u"A_B_C_D_E_F_.txt"_s);
    // An order without a number gets a fixed name instead of a bare extension.
    EXPECT_EQ(TOrderPrints::TextExportFileName(QString()), u"ExportZamToTxt.txt"_s);
    QString error;
    EXPECT_EQ(TOrderPrints::PardexText({{u"A"_s, 2}, {u"B"_s, 10}}, &error), u"A;2\r\nB;10\r\n"_s);
    EXPECT_TRUE(error.isEmpty());
    // The good line A is dropped together with B: one fraction empties the whole text, and the
    // error names the symbol and the quantity with four decimals.
    EXPECT_EQ(TOrderPrints::PardexText({{u"A"_s, 2}, {u"B"_s, 2.9}}, &error), QString());
    EXPECT_TRUE(error.contains(u"\"B\" (2,9000)"_s)) << error.toStdString();

    GrantServerRight(*conn, Db().Name(), u"E"_s, u"zmng|rodzaj|OO"_s, 1);
    conn->ExecuteDirect(u"UPDATE zmng SET nrzamw = 'ZM/1/2024'"_s);
    conn->ExecuteDirect(u"DELETE FROM TowrNg WHERE GUID IN ('{ORP-T1}', '{ORP-T2}')"_s);
    // The second item has no supplier's symbol, so its own symbol SER stands in the exported line,
    // while the first goes out as PX-100.
    conn->ExecuteDirect(u"INSERT INTO TowrNg (GUID, symbol, nazwa, symboludost) VALUES ('{ORP-T1}', 'MLEKO', 'Mleko', "
                        "'PX-100'), ('{ORP-T2}', 'SER', 'Ser', '')"_s);
    conn->ExecuteDirect(u"INSERT INTO zmpo (GUID, idnng, wersja, lp, idntowr, towrsymb, ilosc) VALUES "
                        "('{ORP-P1}', '{OO}', 0, 1, '{ORP-T1}', 'MLEKO', 3), ('{ORP-P2}', '{OO}', 0, 2, '{ORP-T2}', "
                        "'SER', 2.9)"_s);
    window->Initialize();
    module->ShellZamowienia->Refresh(false);
    ASSERT_TRUE(module->ShellZamowienia->LocateKey(Variant(u"{OO}"_s)));
    QTemporaryDir dir;
    // The fraction refused before a file is asked.
    EXPECT_FALSE(window->ExportPardex());
    EXPECT_TRUE(calls().filter(u"SaveFile:"_s).isEmpty());
    EXPECT_EQ(calls().filter(u"\"SER\" (2,9000)"_s).size(), 1) << calls().join(u'\n').toStdString();
    // The list is not refreshed after this change, yet the next export succeeds, so the quantities
    // are read from the server at each export.
    conn->ExecuteDirect(u"UPDATE zmpo SET ilosc = 4 WHERE GUID = '{ORP-P2}'"_s);
    services.Screen->Values.push_back(Variant(dir.filePath(u"pardex.txt"_s)));
    EXPECT_TRUE(window->ExportPardex()) << calls().join(u'\n').toStdString();
    QFile pardex(dir.filePath(u"pardex.txt"_s));
    ASSERT_TRUE(pardex.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the line ends are compared as the bytes really
    // written.
    EXPECT_EQ(pardex.readAll(), QByteArray("PX-100;3\r\nSER;4\r\n"));
    // The text export proposes the order's number as the file's name.
    services.Screen->Values.push_back(Variant(dir.filePath(u"zm.txt"_s)));
    EXPECT_TRUE(window->ExportToTextFile()) << calls().join(u'\n').toStdString();
    // The proposed name comes from the order's number, but the file is written to the path given
    // as the answer, zm.txt.
    EXPECT_EQ(calls().filter(u"SaveFile:ZM_1_2024.txt|txt|"_s).size(), 1) << calls().join(u'\n').toStdString();
    QFile text(dir.filePath(u"zm.txt"_s));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(text.readAll());
    EXPECT_TRUE(written.startsWith(u"ZM;ZM/1/2024;"_s)) << written.toStdString();
    // The leading line break shows that the item starts a new line after the header. Here the
    // quantity has a decimal point and four places, unlike the whole number in the Pardex lines.
    EXPECT_TRUE(written.contains(u"\r\n1;MLEKO;Mleko;3.0000;"_s)) << written.toStdString();
    // Without the right on the kind the server refuses the export.
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"zmng|rodzaj|OO"_s, 0);
    // The refusal leaves this method as an exception, whereas ExportPardex answers a fraction with
    // a message and false.
    EXPECT_THROW(window->ExportToTextFile(), Exception);
}
