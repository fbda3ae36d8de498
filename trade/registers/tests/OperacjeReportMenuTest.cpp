// The operations register's report menu as a user reaches it from node
// 2000: the current document printed closes it when the setting asks,
// its preview never does; the serial e-mail mails the checked documents of
// counterparties taking invoices by mail, skips one without e-invoice
// addresses with a warning, and closes only what is not closed yet, one
// log row each.

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/tests/OperationsRegisterOpen.h"
#include "trade/registers/windows/NewDocumentPlaces.h"
#include "trade/registers/windows/OperacjeReports.h"
#include "trade/registers/windows/OperacjeSerialMail.h"
#include "trade/documents/RPresentTools.h"
#include "trade/registers/tests/ServerRights.h"
#include "trade/documents/OperKinds.h"
#include "trade/registers/tests/RegisterUserFixture.h"
#include "trade/documents/tests/SerialPresenter.h"
#include "goods/delta/D_OperDelta.h"

#include "bases/PopupPresenterItems.h"
#include "db/Field.h"
#include "grids/F_GridList.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "support/Picture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

class OperacjeReportMenu : public RegisterUserFixture {
protected:
    void SetUp() override
    {
        RegisterUserFixture::SetUp();
        exec("DELETE FROM log");
        exec("DELETE FROM kontakty");
        // K1 takes invoices by mail and has an e-invoice address, K2 takes
        // them by mail without one, K3 does not take them by mail.
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, wysylacFVviaMail) VALUES ('{K1}', 'K1', 'Alfa', 1), "
             "('{K2}', 'K2', 'Beta', 1), ('{K3}', 'K3', 'Gamma', 0)");
        exec("INSERT INTO kontakty (kontrGUID, typ_medium, opis, adres) VALUES ('{K1}', 3, 'eFaktura', 'fv@alfa.pl'), "
             "('{K1}', 3, 'biuro', 'biuro@alfa.pl')");
        const char *docs[][4] = {{"{A}", "1", "{K1}", "0"}, {"{B}", "2", "{K2}", "0"}, {"{C}", "3", "{K1}", "3"},
                                 {"{D}", "4", "{K3}", "0"}};
        for (const auto &d : docs)
            exec(u"INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, kontrGUID, KontrNazwa, status, "
                 "datawystaw, datasprzed, datawplywu, brutto) VALUES (%2, '%1', 1, 0, '{G1}', 'FV/%2/2026', '%3', "
                 "'x', %4, CURDATE(), CURDATE(), CURDATE(), 123)"_s.arg(QString::fromLatin1(d[0]), QString::fromLatin1(d[1]),
                                                                       QString::fromLatin1(d[2]), QString::fromLatin1(d[3])));
        SetUpRegisterUser();
        Services::Install<IPresentReps>(std::make_shared<SerialPresenters>(calls, refused));
    }
    void TearDown() override
    {
        Services::Install<IPresentReps>(nullptr);
        TearDownRegisterUser();
        RegisterUserFixture::TearDown();
    }
    std::unique_ptr<TFDBCSprzedaz> open()
    {
        return OpenOperationsRegister();
    }
    bool go(TFDBCSprzedaz *w, const QString &number)
    {
        return w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(number));
    }
    // The entry of the report menu of the kind, triggered as the user does.
    static bool choose(TFDBCSprzedaz *w, int kind, const QString &caption)
    {
        QMenu menu;
        w->PresenterItems->FillMenu(kind, &menu);
        QList<QAction *> actions = menu.actions();
        while (!actions.isEmpty()) {
            QAction *a = actions.takeFirst();
            if (a->menu())
                actions += a->menu()->actions();
            else if (a->text().contains(caption)) {
                a->trigger();
                return true;
            }
        }
        return false;
    }
    QString statuses() { return probe(u"SELECT GROUP_CONCAT(CONCAT(idn, ':', status, ':', statusEmail) ORDER BY idn) FROM opng"_s); }
    QString closeLog() { return probe(u"SELECT GROUP_CONCAT(GUIDlink ORDER BY GUIDlink) FROM log WHERE czynnosc = 130"_s); }

    std::vector<SerialCall> calls;
    QSet<QString> refused;
};

TEST_F(OperacjeReportMenu, TheMenuOffersTheRegistersReports)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->PresenterButtons());
    QMenu menu;
    w->PresenterItems->FillMenu(pkMailKind, &menu);
    QStringList captions;
    for (QAction *a : menu.actions())
        if (a->isVisible())
            captions << a->text();
    EXPECT_EQ(captions.size(), 5) << captions.join(u'|').toStdString();
    menu.popup(w->mapToGlobal(QPoint(300, 40)));
    EXPECT_TRUE(SavePicture(&menu, u"FDBCSprzedaz_ReportMenu.png"_s));
    EXPECT_TRUE(SaveLargePicture(&menu, u"FDBCSprzedaz_ReportMenu_large.png"_s));
    // The print kind offers the prints on fixed templates too.
    QMenu print;
    w->PresenterItems->FillMenu(pkPrintKind, &print);
    QStringList printed;
    for (QAction *a : print.actions())
        printed << a->text().remove(u'&');
    for (const QString &caption : {u"Wydruk gwarancji"_s, u"Wydruk certyfikatu"_s, u"List przewozowy CMR"_s,
                                   u"Wydruki seryjne do PDF (KIR)"_s, u"Wydruk dla kierowców"_s,
                                   u"Noty korygujące..."_s, u"Wydruk nalepek"_s,
                                   u"Księga przychodów i rozchodów za miesiąc"_s,
                                   u"Roczne zestawienie księgi z podatkiem dochodowym"_s})
        EXPECT_TRUE(printed.filter(caption).size() == 1) << caption.toStdString() << printed.join(u'|').toStdString();
    print.popup(w->mapToGlobal(QPoint(300, 40)));
    EXPECT_TRUE(SavePicture(&print, u"FDBCSprzedaz_PrintMenu.png"_s));
    EXPECT_TRUE(SaveLargePicture(&print, u"FDBCSprzedaz_PrintMenu_large.png"_s));
    QMenu *dane = w->MenuDane;
    for (const char *name : {"ActionMailFV", "ActionMailCurrentDoc"}) {
        auto *a = w->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(dane->actions().contains(a));
    }
}

TEST_F(OperacjeReportMenu, PrintingTheDocumentClosesItPreviewDoesNot)
{
    reg().WriteBool(u"ZamknijWydrukowanaOperacje"_s, true);
    auto w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(go(w.get(), u"FV/1/2026"_s));
    ASSERT_TRUE(choose(w.get(), pkPreviewKind, u"Dokument"_s));
    ASSERT_EQ(calls.size(), 1u) << shown().toStdString();
    EXPECT_EQ(calls[0].GUID, u"{A}"_s);
    EXPECT_EQ(calls[0].Mode, pmPreview);
    EXPECT_EQ(statuses(), u"1:0:0,2:0:0,3:3:0,4:0:0"_s) << "a preview closes nothing";

    // A print the presenter did not make closes nothing either.
    refused = {u"{A}"_s};
    ASSERT_TRUE(choose(w.get(), pkPrintKind, u"Dokument"_s));
    EXPECT_EQ(statuses(), u"1:0:0,2:0:0,3:3:0,4:0:0"_s);
    refused.clear();
    ASSERT_TRUE(go(w.get(), u"FV/1/2026"_s));
    ASSERT_TRUE(choose(w.get(), pkPrintKind, u"Dokument"_s));
    EXPECT_EQ(calls.back().Mode, pmPrint);
    EXPECT_EQ(statuses(), u"1:3:0,2:0:0,3:3:0,4:0:0"_s) << shown().toStdString();
    EXPECT_EQ(closeLog(), u"{A}"_s) << "closed by the server, with its log row";
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"GUID"_s)->AsString(), u"{A}"_s) << "the row stays current";
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"status"_s)->AsInteger(), 3) << "the register shows the close";

    // Without the setting a print leaves the document open.
    reg().WriteBool(u"ZamknijWydrukowanaOperacje"_s, false);
    ASSERT_TRUE(go(w.get(), u"FV/2/2026"_s));
    ASSERT_TRUE(choose(w.get(), pkPrintKind, u"Dokument"_s));
    EXPECT_EQ(calls.back().GUID, u"{B}"_s);
    EXPECT_EQ(statuses(), u"1:3:0,2:0:0,3:3:0,4:0:0"_s);
}

// Before the document's own print a sales document's header net in its
// currency must agree with its positions' (to four places); otherwise the
// user decides with both nets and grosses before him.
TEST_F(OperacjeReportMenu, TheDocumentsHeaderIsCheckedAgainstItsPositions)
{
    exec("UPDATE opng SET nettowal = 100.00, brutto = 123.00 WHERE GUID = '{A}'");
    // Positions reach their invoice by its idn (1); another document's
    // positions (idnOperfin 0 or 2) count for nothing here.
    exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, idnOperfin, lp, wartnetWal, wartbrt, deleted) VALUES "
         "('{A1}', '{A}', 1, 1, 1, 60.00, 73.80, 0), ('{A2}', '{A}', 1, 1, 2, 39.99, 49.19, 0), "
         "('{A3}', '{A}', 1, 1, 3, 500.00, 615.00, 1), ('{B1}', '{B}', 2, 2, 1, 7.00, 8.61, 0), "
         "('{X1}', '{X}', 0, 0, 1, 9.00, 11.07, 0)");
    auto w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(go(w.get(), u"FV/1/2026"_s));
    const QString question = OperacjeReports::Inconsistent.arg(u"99,99"_s, u"100,00"_s, u"122,99"_s, u"123,00"_s);
    // No: nothing printed.
    ASSERT_TRUE(choose(w.get(), pkPrintKind, u"Dokument"_s));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(shownCount(u"Question:"_s + question), 1) << shown().toStdString();
    // Yes: printed as it stands.
    services.Screen->Answers = {true};
    ASSERT_TRUE(choose(w.get(), pkPreviewKind, u"Dokument"_s));
    EXPECT_EQ(calls.size(), 1u);
    // Agreeing to four places: no question. Neither with the check off,
    // nor for another entry's print of the same document.
    exec("UPDATE oppo SET wartnetWal = 40.00 WHERE GUID = '{A2}'");
    ASSERT_TRUE(choose(w.get(), pkPreviewKind, u"Dokument"_s));
    exec("UPDATE oppo SET wartnetWal = 40.0001 WHERE GUID = '{A2}'");
    reg().WriteBool(u"kontrola_zgodnosci_oppo_opng_przez_wydrukiem"_s, false);
    ASSERT_TRUE(choose(w.get(), pkPreviewKind, u"Dokument"_s));
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(shownCount(u"Question:"_s), 2) << shown().toStdString();
    reg().WriteBool(u"kontrola_zgodnosci_oppo_opng_przez_wydrukiem"_s, true);
    ASSERT_TRUE(choose(w.get(), pkPreviewKind, u"Dokument"_s));
    EXPECT_EQ(calls.size(), 3u) << "40.0001 is no longer 40.00";
}

// The farmer's invoice: offered only with its setting; a correction by the
// correction's scenario and template, any other kind by the invoice's; a
// print or a mail of it neither closes nor marks the document.
TEST_F(OperacjeReportMenu, TheFarmersInvoiceByTheDocumentsKind)
{
    const auto offered = [](TFDBCSprzedaz *w) {
        QMenu menu;
        w->PresenterItems->FillMenu(pkPrintKind, &menu);
        for (QAction *a : menu.actions())
            if (a->text().contains(u"Faktura RR"_s))
                return a->isVisible();
        return false;
    };
    {
        auto w = open();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(offered(w.get())) << "hidden without \"Pokaz QR FV RR\"";
    }
    reg().WriteBool(u"Pokaz QR FV RR"_s, true, u"Wydruki"_s);
    reg().WriteBool(u"ZamknijWydrukowanaOperacje"_s, true);
    exec("UPDATE opng SET rodzaj = 7 WHERE GUID = '{C}'");
    exec("UPDATE opng SET rodzaj = 3 WHERE GUID = '{D}'");
    auto w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(offered(w.get()));
    const struct {
        const char *number;
        int kind;
        TPresentMode mode;
        const char *scenario, *option;
    } cases[] = {
        {"FV/1/2026", pkPrintKind, pmPrint, "STZTMGZM_RFV_RR", "R_FakturaRR.fr3"},
        {"FV/3/2026", pkPreviewKind, pmPreview, "STZTMGZM_RFV_KRR", "R_FakturaRRKor.fr3"},
        {"FV/4/2026", pkPrintKind, pmPrint, "STZTMGZM_RFV_KRR", "R_FakturaRRKor.fr3"},
        {"FV/2/2026", pkMailKind, pmMail, "STZTMGZM_RFV_RR", "R_FakturaRR.fr3"},
    };
    for (const auto &c : cases) {
        calls.clear();
        ASSERT_TRUE(go(w.get(), QString::fromLatin1(c.number))) << c.number;
        ASSERT_TRUE(choose(w.get(), c.kind, u"Faktura RR (FRF)"_s)) << c.number;
        ASSERT_EQ(calls.size(), 1u) << c.number << shown().toStdString();
        EXPECT_EQ(calls[0].Scenario, QString::fromLatin1(c.scenario)) << c.number;
        EXPECT_EQ(calls[0].Option, QString::fromLatin1(c.option)) << c.number;
        EXPECT_EQ(calls[0].Mode, c.mode) << c.number;
        EXPECT_EQ(calls[0].Params.contains(u"OutputPath="_s), c.mode == pmMail) << calls[0].Params.toStdString();
    }
    EXPECT_EQ(statuses(), u"1:0:0,2:0:0,3:3:0,4:0:0"_s) << "nothing closed or marked as mailed";
}

TEST_F(OperacjeReportMenu, SerialMailSendsTheCheckedInvoicesAndClosesWhatIsOpen)
{
    reg().WriteBool(u"ZamknijWydrukowanaOperacje"_s, true);
    auto w = open();
    ASSERT_NE(w, nullptr);
    // Nothing checked: said, nothing sent.
    ASSERT_TRUE(choose(w.get(), pkMailKind, u"Seryjna wysyłka"_s));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(shownCount(OperacjeReports::NoneChecked), 1) << shown().toStdString();

    for (const char *number : {"FV/1/2026", "FV/2/2026", "FV/3/2026", "FV/4/2026"}) {
        ASSERT_TRUE(go(w.get(), QString::fromLatin1(number)));
        w->FGL->ToggleCheck(false);
    }
    ASSERT_TRUE(choose(w.get(), pkMailKind, u"Seryjna wysyłka"_s));
    ASSERT_EQ(calls.size(), 2u) << shown().toStdString();
    EXPECT_EQ(calls[0].GUID, u"{A}"_s);
    EXPECT_EQ(calls[1].GUID, u"{C}"_s) << "B has no e-invoice address, D's counterparty takes no mail";
    for (const SerialCall &c : calls) {
        EXPECT_EQ(c.Scenario, OperacjeSerialMailTexts::Scenario);
        EXPECT_EQ(c.Mode, pmMail);
        EXPECT_EQ(c.Option, u"NoDialog"_s);
        EXPECT_TRUE(c.Params.startsWith(u"OutputPath="_s) && c.Params.endsWith(u"[nrdokfin]"_s)) << c.Params.toStdString();
    }
    EXPECT_EQ(shownCount(OperacjeSerialMailTexts::NoAddresses), 1);
    EXPECT_EQ(statuses(), u"1:3:1,2:0:0,3:3:1,4:0:0"_s);
    EXPECT_EQ(closeLog(), u"{A}"_s) << "C was closed already: no second close, no log row";
    QApplication::processEvents();
    ASSERT_TRUE(go(w.get(), u"FV/1/2026"_s));
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"status"_s)->AsInteger(), 3) << "the register read again";

    // The first document the presenter refuses ends the run.
    calls.clear();
    refused = {u"{A}"_s};
    exec("UPDATE opng SET statusEmail = 0");
    for (const char *number : {"FV/1/2026", "FV/3/2026"}) {
        ASSERT_TRUE(go(w.get(), QString::fromLatin1(number)));
        w->FGL->ToggleCheck(false);
    }
    ASSERT_TRUE(choose(w.get(), pkMailKind, u"Seryjna wysyłka"_s));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(probe(u"SELECT SUM(statusEmail) FROM opng"_s), u"0"_s);

    // A close the server refuses (the person's right on the documents taken
    // meanwhile) is told with the document's number; the mail stays sent.
    calls.clear();
    refused.clear();
    exec("DELETE FROM log");
    exec("UPDATE opng SET status = 0 WHERE idn = 1");
    GrantServerRight(*conn, Db().Name(), u"EWA"_s, RightsPathOfGrupa(kgST), 0);
    ASSERT_TRUE(go(w.get(), u"FV/1/2026"_s));
    w->FGL->ToggleCheck(false);
    ASSERT_TRUE(choose(w.get(), pkMailKind, u"Seryjna wysyłka"_s));
    ASSERT_EQ(calls.size(), 1u) << shown().toStdString();
    EXPECT_EQ(statuses(), u"1:0:1,2:0:0,3:3:0,4:0:0"_s);
    EXPECT_EQ(closeLog(), QString());
    EXPECT_EQ(shownCount(TRPresentTools::StatusErrorText + u"FV/1/2026: "_s), 1) << shown().toStdString();
}

TEST_F(OperacjeReportMenu, SerialPrintsOfTheCheckedDocuments)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(choose(w.get(), pkPrintKind, u"Wydruki seryjne (FRF)"_s));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(shownCount(OperacjeReports::NoneChecked), 1);
    for (const char *number : {"FV/3/2026", "FV/1/2026"}) {
        ASSERT_TRUE(go(w.get(), QString::fromLatin1(number)));
        w->FGL->ToggleCheck(false);
    }
    ASSERT_TRUE(choose(w.get(), pkPreviewKind, u"Wydruki seryjne (FRF)"_s));
    ASSERT_EQ(calls.size(), 2u) << shown().toStdString();
    EXPECT_EQ(calls[0].GUID, u"{A}"_s);
    EXPECT_EQ(calls[1].GUID, u"{C}"_s);
    EXPECT_EQ(calls[0].Scenario, OperacjeSerialMailTexts::Scenario);
    EXPECT_EQ(calls[0].Mode, pmPreview);
    EXPECT_EQ(calls[0].Option, u"NoDialog"_s);
    EXPECT_TRUE(calls[0].Params.isEmpty());

    // Into PDF files of the set folder, named by the export pattern.
    calls.clear();
    reg().WriteBool(u"Drukuj seryjne FV do PDF"_s, true, u"Wydruki\\FV"_s);
    reg().WriteString(u"PrintOutputPath"_s, u"/tmp/wydruki"_s, u"Wydruki"_s);
    for (const char *number : {"FV/2/2026"}) {
        ASSERT_TRUE(go(w.get(), QString::fromLatin1(number)));
        w->FGL->ToggleCheck(false);
    }
    ASSERT_TRUE(choose(w.get(), pkPrintKind, u"Wydruki seryjne (FRF)"_s));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].GUID, u"{B}"_s);
    EXPECT_EQ(calls[0].Mode, pmPDF);
    EXPECT_EQ(calls[0].Params, u"OutputPath=/tmp/wydruki/FV_[nrdokfin]_[rodzaj]_[data]_[idn]"_s);

    // The KIR entry always writes PDF files with its parameter line, the
    // settings of the serial PDF print off.
    calls.clear();
    reg().WriteBool(u"Drukuj seryjne FV do PDF"_s, false, u"Wydruki\\FV"_s);
    reg().WriteBool(u"PrintSeryjnyDoPDF"_s, false, u"Wydruki"_s);
    ASSERT_TRUE(go(w.get(), u"FV/4/2026"_s));
    w->FGL->ToggleCheck(false);
    ASSERT_TRUE(choose(w.get(), pkPrintKind, u"Wydruki seryjne do PDF (KIR)"_s));
    ASSERT_EQ(calls.size(), 1u) << shown().toStdString();
    EXPECT_EQ(calls[0].GUID, u"{D}"_s);
    EXPECT_EQ(calls[0].Mode, pmPDF);
    EXPECT_EQ(calls[0].Option, u"NoDialog"_s);
    EXPECT_EQ(calls[0].Params, u"KIR=1\nOutputPath=/tmp/wydruki/FV_[nrdokfin]_[rodzaj]_[data]_[idn]"_s);

    // The driver's summary goes by the current document in the entry's kind
    // (the presenter asks the day and the driver).
    calls.clear();
    ASSERT_TRUE(go(w.get(), u"FV/2/2026"_s));
    ASSERT_TRUE(choose(w.get(), pkPreviewKind, u"Wydruk dla kierowców"_s));
    ASSERT_EQ(calls.size(), 1u) << shown().toStdString();
    EXPECT_EQ(calls[0].Scenario, u"OP_ZEST_DLA_KIEROWCOW"_s);
    EXPECT_EQ(calls[0].GUID, u"{B}"_s);
    EXPECT_EQ(calls[0].Mode, pmPreview);

    // The collective preview of the checked documents: one request over
    // the register's shell, by the serial scenario.
    calls.clear();
    ASSERT_TRUE(choose(w.get(), pkPreviewKind, u"Podgląd zbiorczy zaznaczonych dokumentów"_s));
    ASSERT_EQ(calls.size(), 1u) << shown().toStdString();
    EXPECT_EQ(calls[0].Scenario, OperacjeSerialMailTexts::Scenario);
    EXPECT_EQ(calls[0].GUID, u"shell"_s);
    EXPECT_EQ(calls[0].Mode, pmPreview);
    QMenu preview;
    w->PresenterItems->FillMenu(pkPreviewKind, &preview);
    preview.popup(w->mapToGlobal(QPoint(300, 40)));
    EXPECT_TRUE(SavePicture(&preview, u"FDBCSprzedaz_PreviewMenu.png"_s));
    EXPECT_TRUE(SaveLargePicture(&preview, u"FDBCSprzedaz_PreviewMenu_large.png"_s));

    // A bill's entry on an invoice says what it prints.
    calls.clear();
    ASSERT_TRUE(choose(w.get(), pkPrintKind, u"Rachunek"_s));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(shownCount(OperacjeReports::NotABill), 1) << shown().toStdString();
}

}   // namespace

// With "Zewnetrzny wydruk RW_PW" of Wydruki at 1 the document's own print
// of an RW or PW goes to the RW/PW printout; other kinds and the mail keep
// their group's scenario.
TEST_F(OperacjeReportMenu, RWAndPWPrintOnTheirOwnTemplateWhenTheStationSaysSo)
{
    exec("UPDATE opng SET rodzaj = 11 WHERE GUID = '{C}'");
    auto w = open();
    ASSERT_NE(w, nullptr);
    const auto scenarioOf = [&](const char *number, int kind) {
        calls.clear();
        if (!go(w.get(), QString::fromLatin1(number)) || !choose(w.get(), kind, u"Dokument"_s) || calls.size() != 1)
            return u"<brak>"_s;
        return calls[0].Scenario;
    };
    const QString plain = scenarioOf("FV/3/2026", pkPreviewKind);
    EXPECT_NE(plain, u"STZTMGZM_RWPW"_s);
    reg().WriteInteger(u"Zewnetrzny wydruk RW_PW"_s, 1, u"Wydruki"_s);
    EXPECT_EQ(scenarioOf("FV/3/2026", pkPreviewKind), u"STZTMGZM_RWPW"_s) << shown().toStdString();
    EXPECT_EQ(scenarioOf("FV/3/2026", pkPrintKind), u"STZTMGZM_RWPW"_s);
    EXPECT_NE(scenarioOf("FV/1/2026", pkPreviewKind), u"STZTMGZM_RWPW"_s);
}
