// The trade presenter's request road over documents and orders stored on
// the server: the scenario linked to the document's kind, the built-in
// template by scenario and kind, the copies dialog, the fiscal receipt
// (once, refused for a fiscalised or busy document, a printer fault a
// failure), the order test and the mail's scenario, and the serial print
// data procedure as the program's own account calls it.

#include "PrintingFixture.h"

#include "printing/dialogs/E_OpngPrint.h"
#include "printing/presenter/FiscalReceiptPrinter.h"
#include "printing/presenter/TradePresentRep.h"

#include "core/Exceptions.h"
#include "mail/ApplicationMailSender.h"
#include "db/SqlResult.h"
#include "report/Report.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The fiscal printer of the tests: records what it was sent, marks the
// document fiscalised as a printer's driver does, or fails.
struct TTradeTestFiscalPrinter : IFiscalReceiptPrinter {
    std::function<void(const QString &)> Mark;
    QStringList *Events = nullptr;
    QString Fault;
    bool PrintReceipt(int Kind, const QString &GUID, QString &Error) override
    {
        if (Events)
            *Events << u"paragon:%1:%2"_s.arg(Kind).arg(GUID);
        if (!Fault.isEmpty()) {
            Error = Fault;
            return false;
        }
        if (Mark)
            Mark(GUID);
        return true;
    }
};

}   // namespace

// The template of a scenario without sections by its key, the document's
// kind, the setting "WydrukFVUproszczony" and the request's option.
TEST(TradeBuiltInTemplate, ByScenarioKindSettingAndOption)
{
    struct Case {
        const char *key;
        int kind, simplified;
        const char *option, *expected;
    } cases[] = {
        {"STZTMGZM_FV_DEFAULT", 1, 0, "", "RFV_1L.fr3"},
        {"STZTMGZM_FV_DEFAULT", 1, 1, "", "RFV.fr3"},
        {"STZTMGZM_FV_DEFAULT", 1, 2, "", ""},
        {"STZTMGZM_FV_DEFAULT", 31, 1, "", "R_FVCorr.fr3"},
        {"STZTMGZM_FV_DEFAULT", 31, 0, "", "R_FVCorr_1L.fr3"},
        {"STZTMGZM_FV_DEFAULT", 31, 2, "", ""},
        {"STZTMGZM_FV_DEFAULT", 3, 0, "", "R_FVCorr_1L.fr3"},
        {"STZTMGZM_FV_DEFAULT", 85, 0, "", "R_FVCorrWal.fr3"},
        {"STZTMGZM_KOREKTA", 1, 1, "", "R_FVCorr.fr3"},
        {"STZTMGZM_FV_DEFAULT", 2, 0, "", "R_RachUpr.fr3"},
        {"STZTMGZM_FV_DEFAULT", 4, 1, "", "R_FVCorr.fr3"},   // a corrected bill is a correction
        {"STZTMGZM_RACHUNEK_NIE_VAT", 2, 0, "", "R_Rachunek.fr3"},
        {"STZTMGZM_RACHUNEK_NIE_VAT", 1, 7, "", "R_Rachunek.fr3"},
        {"STZTMGZM_EU", 10, 0, "", "R_WZ.fr3"},
        {"STZTMGZM_FV_DEFAULT", 12, 0, "", "R_PZ.fr3"},
        {"STZTMGZM_FV_DEFAULT", 11, 0, "", "R_RW.fr3"},
        // A name in the option replaces every name but the bill's of kinds
        // 2 and 4 and the warehouse documents' of kinds 10, 11 and 12.
        {"STZTMGZM_FV_DEFAULT", 1, 0, "x.fr3", "x.fr3"},
        {"STZTMGZM_FV_DEFAULT", 1, 2, "x.fr3", "x.fr3"},
        {"STZTMGZM_FV_DEFAULT", 31, 0, "x.fr3", "x.fr3"},
        {"STZTMGZM_RACHUNEK_NIE_VAT", 1, 0, "x.fr3", "x.fr3"},
        {"STZTMGZM_FV_DEFAULT", 2, 0, "x.fr3", "R_RachUpr.fr3"},
        {"STZTMGZM_EXPORT", 2, 1, "x.fr3", "R_RachUpr.fr3"},
        {"STZTMGZM_FV_DEFAULT", 10, 0, "x.fr3", "R_WZ.fr3"},
        {"STZTMGZM_PROFORMA", 27, 1, "", "RFV.fr3"},
        {"STZTMGZM_PROFORMA", 27, 0, "x.fr3", "x.fr3"},
        {"STZTMGZM_FV_DEFAULT", 1, 0, "NoDialog", "RFV_1L.fr3"},
        // The warehouse documents and every other key never take the option.
        {"STZTMGZM_WZ", 1, 0, "x.fr3", "R_WZ.fr3"},
        {"STZTMGZM_PZ", 12, 0, "", "R_PZ.fr3"},
        {"STZTMGZM_RW", 11, 0, "", "R_RW.fr3"},
        {"STPRN_MAGAZYNOWY", 10, 0, "", "R_Mg.fr3"},
        {"STPRN_PARAGON", 0, 0, "x.fr3", "RFV.fr3"},
        {"STZTMGZM_FV_SERYJNA", 1, 0, "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TRSTZTMGPresentRep::BuiltInTemplate(QString::fromUtf8(c.key), c.kind, c.simplified,
                                                      QString::fromUtf8(c.option)),
                  QString::fromUtf8(c.expected))
            << c.key << " " << c.kind << " " << c.simplified << " " << c.option;
    // Every name the table chose is a template the program delivers.
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.expected);
        if (!name.isEmpty() && name != u"x.fr3"_s) {
            EXPECT_TRUE(QFile::exists(QStringLiteral(TARNIK_REPORTS_DIR) + u'/' + name)) << c.expected;
        }
    }
}

TEST(TradeKinds, OrdersAreTheOrderGroupAndCorrectionsTheCorrectionInvoices)
{
    for (int kind : {27, 28, 52, 73, 74, 87, 91, 108})
        EXPECT_TRUE(TRSTZTMGPresentRep::IsOrderKind(kind)) << kind;
    for (int kind : {0, 1, 3, 10, 20, -1, 200})
        EXPECT_FALSE(TRSTZTMGPresentRep::IsOrderKind(kind)) << kind;
    for (int kind : {3, 4, 7, 8, 25, 26, 31, 32, 85, 86, 90})
        EXPECT_TRUE(TRSTZTMGPresentRep::IsCorrectionKind(kind)) << kind;
    for (int kind : {0, 1, 2, 5, 10, 27, 64, 48})
        EXPECT_FALSE(TRSTZTMGPresentRep::IsCorrectionKind(kind)) << kind;
}

class TradePresenter : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        LogProgramSession(u"E"_s, u"ewa"_s);
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        exec(u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'E'"_s.arg(auth));
        exec(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', 'ALL')"_s.arg(auth));
        TRPresentRepPersist::StationMacAddress() = [] { return u"AA:BB:CC:00:00:08"_s; };
        presenter.Collector.ShowProgress = false;
        presenter.Collector.PrintReport = [this](TReport &report, TFRCollectorItem &item) {
            events << u"papier:%1:%2"_s.arg(item.Part).arg(report.PageCount());
            return true;
        };
        exec(u"DELETE FROM rep_obj_links WHERE typ = 'STZTMGZM' AND PresentGroup = '' AND Rodzaj IN (1, 27)"_s);
        exec(u"DELETE FROM rep_sekcje WHERE scenario LIKE 'T8\\_%'"_s);
        exec(u"DELETE FROM rep_scenariusze WHERE GUID LIKE 'T8\\_%'"_s);
        exec(u"INSERT INTO rep_scenariusze (GUID, nazwa, ugrpGUID) VALUES ('T8_PODRODZAJ', 'Faktura podrodzaju', "
             "'ALL'), ('T8_RODZAJ', 'Faktura rodzaju', 'ALL'), ('T8_FISKALNY', 'Faktura z paragonem', 'ALL')"_s);
        exec(u"INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, ugrpGUID) VALUES "
             "('STZTMGZM_FV_DEFAULT', 'Faktura VAT', 'ALL'), ('STPRN_PARAGON', 'Paragon', 'ALL')"_s);
        exec(u"DELETE FROM rep_sekcje WHERE scenario IN ('STZTMGZM_FV_DEFAULT', 'STPRN_PARAGON')"_s);
        exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies) VALUES "
             "('T8_FISKALNY', 1, 'STZTMGZM_FV.xml', 'V_DrukFiskalny=1;Egzemplarz=ORYGINAŁ', 'FV', 'Oryginał', 1), "
             "('T8_RODZAJ', 1, 'STZTMGZM_FV.xml', 'Egzemplarz=ORYGINAŁ', 'FV', 'Oryginał', 1)"_s);
        exec(u"INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES ('STZTMGZM_FV.xml', 'STZTMGZM_FV.xml', "
             "'PRN')"_s);
        for (const char *guid : {"{T8-FV}", "{T8-RU}", "{T8-ZM}"}) {
            exec(u"DELETE FROM opng WHERE GUID = '%1'"_s.arg(QString::fromLatin1(guid)));
            exec(u"DELETE FROM oppo WHERE GUIDNg = '%1'"_s.arg(QString::fromLatin1(guid)));
            exec(u"DELETE FROM zmng WHERE GUID = '%1'"_s.arg(QString::fromLatin1(guid)));
        }
        exec(u"INSERT INTO opng (GUID, rodzaj, rodzaj_typ, nrdokfin, datawystaw, KontrNazwa, netto, vat, brutto) "
             "VALUES ('{T8-FV}', 1, 5, 'FV/8/2026', '2026-05-04', 'Piekarnia Łan', 100.00, 23.00, 123.00), "
             "('{T8-RU}', 0, 0, 'PA/1/2026', '2026-05-04', 'Klient detaliczny', 10.00, 2.30, 12.30)"_s);
        exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, wartnet, wartvat, "
             "wartbrt, deleted) VALUES ('{T8-P1}', '{T8-FV}', 1, 'MKA-1', 'Mąka żytnia', 'kg', 10, 10.00, 100.00, "
             "23.00, 123.00, 0), ('{T8-P2}', '{T8-RU}', 1, 'BUL', 'Bułka', 'szt', 10, 1.00, 10.00, 2.30, 12.30, 0)"_s);
        exec(u"INSERT INTO zmng (GUID, rodzaj, rodzaj_typ) VALUES ('{T8-ZM}', 27, 2)"_s);
        for (const QString &name : QDir(QStringLiteral(TARNIK_REPORTS_DIR)).entryList(QDir::Files)) {
            QFile f(QStringLiteral(TARNIK_REPORTS_DIR) + u'/' + name);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            put(u"Reports"_s, name, f.readAll());
        }
        fiscal = std::make_shared<TTradeTestFiscalPrinter>();
        fiscal->Events = &events;
        fiscal->Mark = [this](const QString &guid) {
            exec(u"UPDATE opng SET paragon_printed = 1 WHERE GUID = '%1'"_s.arg(guid));
        };
        SetFiscalReceiptPrinter(fiscal);
        // The settings this suite changes, at their defaults.
        RegKelt()->WriteInteger(u"WydrukFVUproszczony"_s, 0);
        RegKelt()->WriteInteger(u"WydrukujParagonFiskalnyZamiastDokumentu"_s, 0, u"Wydruki"_s);
        PrintCopiesDialogExec() = [this](QDialog &d) {
            events << u"dialog:"_s + d.windowTitle();
            return copiesAnswer;
        };
    }
    void TearDown() override
    {
        SetFiscalReceiptPrinter(nullptr);
        PrintCopiesDialogExec() = [](QDialog &d) { return d.exec(); };
        PrintingFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void link(int kind, int sub, const QString &scenario)
    {
        exec(u"INSERT INTO rep_obj_links (typ, PresentGroup, Rodzaj, PodRodzaj, scenarioGUID, priorytet) VALUES "
             "('STZTMGZM', '', %1, %2, '%3', 1)"_s.arg(kind).arg(sub).arg(scenario));
    }
    bool request(const QString &scenario, const QString &guid, const QString &params = QString())
    {
        return presenter.SetRequest(scenario, nullptr, Variant(), QString(), guid, pmPrint, Variant(), Variant(),
                                    params);
    }
    QString messages() const { return services.Screen->Calls.join(u'\n'); }
    // The request to PDF in a folder of its own: the text of the one file written.
    QString printToPdf(const QString &scenario, const QString &guid, const QString &params, bool *ok = nullptr)
    {
        const QString out = folder.filePath(u"pdf%1"_s.arg(++pdfRuns));
        QDir().mkpath(out);
        const bool done = presenter.PresentForGUID(scenario, guid, pmPDF, Variant(), Variant(),
                                                   u"PrintMode=PDF;OutputPath=%1;%2"_s.arg(out, params));
        if (ok)
            *ok = done;
        const QStringList files = QDir(out).entryList(QDir::Files);
        lastPdf = files.size() == 1 ? out + u'/' + files.front() : QString();
        return files.size() == 1 ? pdfText(lastPdf) : files.join(u'|');
    }
    TRSTZTMGPresentRep presenter;
    std::shared_ptr<TTradeTestFiscalPrinter> fiscal;
    QStringList events;
    int copiesAnswer = QDialog::Rejected;
    int pdfRuns = 0;
    QString lastPdf;
};

// No key: the link of the document's kind and sub-kind, else of the kind's
// sub-kind 0; no link and no choice cancels the request with the message.
TEST_F(TradePresenter, ARequestWithoutAKeyTakesTheKindsLinkedScenario)
{
    link(1, 5, u"T8_PODRODZAJ"_s);
    link(1, 0, u"T8_RODZAJ"_s);
    ASSERT_TRUE(request(QString(), u"{T8-FV}"_s));
    EXPECT_EQ(presenter.Scenario, u"T8_PODRODZAJ"_s);
    EXPECT_EQ(presenter.Rodzaj, 1);
    EXPECT_EQ(presenter.PodRodzaj, 5);
    EXPECT_EQ(presenter.LinkedScenario(u"{T8-FV}"_s), u"T8_PODRODZAJ"_s);

    exec(u"DELETE FROM rep_obj_links WHERE scenarioGUID = 'T8_PODRODZAJ'"_s);
    ASSERT_TRUE(request(QString(), u"{T8-FV}"_s));
    EXPECT_EQ(presenter.Scenario, u"T8_RODZAJ"_s);

    // A link no longer in use, or a present group's alternative of kind 1, is not the kind's link.
    exec(u"UPDATE rep_obj_links SET Not_Used = 1 WHERE scenarioGUID = 'T8_RODZAJ'"_s);
    exec(u"INSERT INTO rep_obj_links (typ, PresentGroup, Rodzaj, PodRodzaj, scenarioGUID) VALUES "
         "('STZTMGZM', 'T8_GRUPA', 1, 0, 'T8_PODRODZAJ')"_s);
    services.Screen->Calls.clear();
    EXPECT_FALSE(request(QString(), u"{T8-FV}"_s));
    EXPECT_TRUE(messages().contains(TRSTZTMGPresentRep::CancelledMessage)) << messages().toStdString();
    EXPECT_FALSE(presenter.PresentForGUID(QString(), u"{T8-FV}"_s, pmPrint, Variant(), Variant(), QString()));
    EXPECT_TRUE(events.isEmpty()) << events.join(u' ').toStdString();
    exec(u"DELETE FROM rep_obj_links WHERE PresentGroup = 'T8_GRUPA'"_s);
}

// The demo's road: no key for an invoice of kind 1, sub-kind 5, linked to
// the invoice scenario without sections, prints the one-line invoice with
// its original and copy to one PDF.
TEST_F(TradePresenter, TheLinkedScenarioWithoutSectionsPrintsTheBuiltInInvoice)
{
    link(1, 0, u"STZTMGZM_FV_DEFAULT"_s);
    bool ok = false;
    const QString text = printToPdf(QString(), u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s, &ok);
    EXPECT_TRUE(ok) << messages().toStdString();
    EXPECT_EQ(presenter.GetLastScenario(), u"STZTMGZM_FV_DEFAULT"_s);
    EXPECT_EQ(presenter.BuiltInTemplateName, u"RFV_1L.fr3"_s);
    for (const QString &expected : {u"Faktura VAT"_s, u"nr FV/8/2026"_s, u"ORYGINAŁ"_s, u"KOPIA"_s, u"Mąka żytnia"_s,
                                    u"Piekarnia Łan"_s, u"sto dwadzieścia trzy PLN"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(text.count(u"Mąka żytnia"_s), 2) << "the ORYGINAŁ print and one copy";

    // Forced to a correction kind, the same document prints the correction template.
    const QString corrected = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1;WymusRodzaj=3"_s);
    EXPECT_EQ(presenter.Rodzaj, 3);
    EXPECT_EQ(presenter.BuiltInTemplateName, u"R_FVCorr_1L.fr3"_s);
    EXPECT_TRUE(corrected.contains(u"Faktura korygująca VAT"_s)) << corrected.toStdString();
    // A kind that is no integer is ignored.
    printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1;WymusRodzaj=3a"_s);
    EXPECT_EQ(presenter.Rodzaj, 1);

    // A scenario the server does not know is reported, not printed.
    services.Screen->Calls.clear();
    EXPECT_TRUE(printToPdf(u"T8_NIE_MA"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s, &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(messages().contains(u"Nie znaleziono scenariusza \"T8_NIE_MA\""_s)) << messages().toStdString();

    // The setting's third value names no template: nothing is printed, and the user is told.
    RegKelt()->WriteInteger(u"WydrukFVUproszczony"_s, 2);
    services.Screen->Calls.clear();
    const QString none = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(none.isEmpty()) << none.toStdString();
    EXPECT_TRUE(messages().contains(u"Nie odnaleziono szablonu wydruku"_s)) << messages().toStdString();
}

// The copies dialog comes before the copies of a printed (not previewed)
// scenario without sections; cancelling it prints nothing.
TEST_F(TradePresenter, TheCopiesDialogDecidesTheCopies)
{
    copiesAnswer = QDialog::Rejected;
    EXPECT_FALSE(presenter.PresentForGUID(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, pmPrint, Variant(), Variant(),
                                          QString())) << messages().toStdString();
    EXPECT_EQ(events, QStringList{u"dialog:Drukowanie dokumentów"_s});

    events.clear();
    copiesAnswer = QDialog::Accepted;
    ASSERT_TRUE(presenter.PresentForGUID(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, pmPrint, Variant(), Variant(),
                                         QString()));
    EXPECT_EQ(events, (QStringList{u"dialog:Drukowanie dokumentów"_s, u"papier:0:2"_s}))
        << "the ORYGINAŁ print and its copy in one job";

    // "NoDialog" in either option, PrintWithNoDialogs or NoSectionChoice: no dialog.
    for (const auto &[a, b, params] : {std::tuple{Variant(u"NoDialog"_s), Variant(), QString()},
                                       std::tuple{Variant(), Variant(u"NoDialog"_s), QString()},
                                       std::tuple{Variant(), Variant(), u"PrintWithNoDialogs=1"_s},
                                       std::tuple{Variant(), Variant(), u"NoSectionChoice=1"_s}}) {
        events.clear();
        ASSERT_TRUE(presenter.PresentForGUID(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, pmPrint, a, b, params));
        EXPECT_EQ(events, QStringList{u"papier:0:2"_s}) << params.toStdString();
    }
}

// An order named under the invoice scenario is read from zmng; the order
// test knows orders by their group and nothing of unknown GUIDs.
TEST_F(TradePresenter, AnOrderIsReadFromTheOrders)
{
    request(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-ZM}"_s);
    EXPECT_TRUE(presenter.IsOrder);
    EXPECT_EQ(presenter.Rodzaj, 27);
    EXPECT_EQ(presenter.PodRodzaj, 2);
    EXPECT_TRUE(presenter.IsOrderObject(u"{T8-ZM}"_s));
    EXPECT_FALSE(presenter.IsOrderObject(u"{T8-FV}"_s));
    for (const QString &guid : {u"{NIE-MA}"_s, QString(), u"' OR '1'='1"_s})
        EXPECT_FALSE(presenter.IsOrderObject(guid)) << guid.toStdString();
    // An order's kind linked to a scenario is the order's scenario.
    link(27, 0, u"T8_RODZAJ"_s);
    EXPECT_EQ(presenter.LinkedScenario(u"{T8-ZM}"_s), u"T8_RODZAJ"_s);
    EXPECT_EQ(presenter.LinkedScenario(u"{NIE-MA}"_s), QString());
}

// The fiscal receipt: sent once; a fiscalised document or one in use is
// refused with nothing sent; a fault of the printer fails the print.
TEST_F(TradePresenter, AReceiptGoesOnceToTheFiscalPrinter)
{
    const auto print = [this] {
        return presenter.PresentForGUID(u"STPRN_PARAGON"_s, u"{T8-RU}"_s, pmPrint, Variant(), Variant(),
                                        u"PrintWithNoDialogs=1"_s);
    };
    EXPECT_TRUE(print());
    EXPECT_EQ(events, (QStringList{u"paragon:0:{T8-RU}"_s, u"papier:0:1"_s}));
    events.clear();
    services.Screen->Calls.clear();
    EXPECT_FALSE(print());
    EXPECT_TRUE(events.isEmpty()) << events.join(u' ').toStdString();
    EXPECT_TRUE(messages().contains(u"zafiskalizowany"_s)) << messages().toStdString();

    exec(u"UPDATE opng SET paragon_printed = 2 WHERE GUID = '{T8-RU}'"_s);
    services.Screen->Calls.clear();
    EXPECT_FALSE(print());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(messages().contains(TRSTZTMGPresentRep::InUseMessage)) << messages().toStdString();

    exec(u"UPDATE opng SET paragon_printed = 0 WHERE GUID = '{T8-RU}'"_s);
    fiscal->Fault = u"Brak papieru"_s;
    services.Screen->Calls.clear();
    EXPECT_FALSE(print());
    EXPECT_EQ(events, QStringList{u"paragon:0:{T8-RU}"_s}) << "no paper document stands in for the receipt";
    EXPECT_TRUE(messages().contains(u"Problem w czasie wydruku fiskalnego: Brak papieru"_s)) << messages().toStdString();

    // Without a fiscal printer the program says so, and nothing counts as printed.
    SetFiscalReceiptPrinter(nullptr);
    services.Screen->Calls.clear();
    EXPECT_FALSE(print());
    EXPECT_TRUE(messages().contains(TLocalFiscalReceiptPrinter::NotServedMessage)) << messages().toStdString();
    EXPECT_EQ(probe(u"SELECT paragon_printed FROM opng WHERE GUID = '{T8-RU}'"_s), u"0"_s);

    // With the setting, the receipt stands instead of the paper document.
    SetFiscalReceiptPrinter(fiscal);
    fiscal->Fault.clear();
    RegKelt()->WriteInteger(u"WydrukujParagonFiskalnyZamiastDokumentu"_s, 1, u"Wydruki"_s);
    events.clear();
    EXPECT_TRUE(print());
    EXPECT_EQ(events, QStringList{u"paragon:0:{T8-RU}"_s});
}

// An invoice scenario whose first section asks for the fiscal print sends
// the receipt before the paper; without the parameter nothing is sent.
TEST_F(TradePresenter, TheFirstSectionCanAskForTheFiscalPrint)
{
    ASSERT_TRUE(presenter.PresentForGUID(u"T8_FISKALNY"_s, u"{T8-FV}"_s, pmPrint, Variant(), Variant(u"NoDialog"_s),
                                         QString()));
    EXPECT_EQ(events, (QStringList{u"paragon:1:{T8-FV}"_s, u"papier:1:1"_s}));
    events.clear();
    exec(u"UPDATE opng SET paragon_printed = 0 WHERE GUID = '{T8-FV}'"_s);
    ASSERT_TRUE(presenter.PresentForGUID(u"T8_RODZAJ"_s, u"{T8-FV}"_s, pmPrint, Variant(), Variant(u"NoDialog"_s),
                                         QString()));
    EXPECT_EQ(events, QStringList{u"papier:1:1"_s});
}

// A mail without a scenario key goes out under the document's linked
// scenario; a key of two characters or more is kept.
TEST_F(TradePresenter, AMailWithoutAKeyTakesTheLinkedScenario)
{
    struct Recording : TRSTZTMGPresentRep {
        QStringList keys;
        bool PresentForGUID(const QString &S, const QString &, TPresentMode, const Variant &, const Variant &,
                            const QString &) override
        {
            keys << S;
            return false;
        }
    } recording;
    link(1, 5, u"T8_PODRODZAJ"_s);
    Services::Install<IApplicationMailSender>(std::make_shared<TApplicationMailSenderPersist>());
    for (const QString &key : {QString(), u"X"_s, u"T8_RODZAJ"_s})
        EXPECT_FALSE(recording.MailDocument(key, u"{T8-FV}"_s));
    Services::Install<IApplicationMailSender>(nullptr);
    EXPECT_EQ(recording.keys, (QStringList{u"T8_PODRODZAJ"_s, u"T8_PODRODZAJ"_s, u"T8_RODZAJ"_s}));
}

// The serial print data of orders, as the program's account calls it: the
// order given, else the ticked orders of the session's own table; a table of
// that name made by anyone in any shape reads nothing and writes nothing.
TEST_F(TradePresenter, TheSerialOrdersDataReadsOnlyTheTickedOrders)
{
    const QString user = u"t8prn_%1"_s.arg(::getpid());
    exec(u"DROP USER IF EXISTS '%1'@'localhost'"_s.arg(user));
    exec(u"CREATE USER '%1'@'localhost' IDENTIFIED BY 'Druk.Seryjny.8'"_s.arg(user));
    exec(u"GRANT `%1_program` TO '%2'@'localhost'"_s.arg(Db().Name(), user));
    exec(u"SET DEFAULT ROLE `%1_program` FOR '%2'@'localhost'"_s.arg(Db().Name(), user));
    exec(u"DELETE FROM zmng WHERE GUID = '{T8-ZM2}'"_s);
    exec(u"INSERT INTO zmng (GUID, rodzaj) VALUES ('{T8-ZM2}', 28)"_s);
    TSQLConnection program;
    QStringList params = ConnectionParams();
    for (QString &line : params) {
        if (line.startsWith(u"User_Name="_s))
            line = u"User_Name="_s + user;
        else if (line.startsWith(u"Password="_s))
            line = u"Password=Druk.Seryjny.8"_s;
    }
    program.SetParams(params);
    program.Open();
    const auto guids = [&program](const QString &call) {
        std::unique_ptr<TSQLResult> r;
        program.Execute(call, nullptr, &r);
        QStringList out;
        for (int i = 0; r && i < r->RowCount(); ++i)
            out << VarToStr(r->Value(i, r->IndexOf(u"GUID"_s)));
        return out;
    };
    const QString call = u"CALL fr_zelto_OP('ZM_NG_SERYJNE', '%1', 'PR_ETYKIETYPALET', '', '0', '', '', '', '')"_s;
    EXPECT_EQ(guids(call.arg(u"{T8-ZM}"_s)), QStringList{u"{T8-ZM}"_s});
    EXPECT_TRUE(guids(call.arg(QString())).isEmpty()) << "no ticked rows in this session";
    program.ExecuteDirect(u"CREATE TEMPORARY TABLE tmp_Prn_Chk_GUID (idn INT AUTO_INCREMENT PRIMARY KEY, "
                          "GUID VARCHAR(50))"_s);
    program.ExecuteDirect(u"INSERT INTO tmp_Prn_Chk_GUID (GUID) VALUES ('{T8-ZM2}'), ('{T8-ZM}'), ('{T8-ZM}'), "
                          "('{T8-FV}'), (''), (NULL), ('x'' OR 1=1 -- ')"_s);
    EXPECT_EQ(guids(call.arg(QString())), (QStringList{u"{T8-ZM}"_s, u"{T8-ZM2}"_s}));
    // The table in another shape: nothing read, the session goes on.
    program.ExecuteDirect(u"DROP TEMPORARY TABLE tmp_Prn_Chk_GUID"_s);
    program.ExecuteDirect(u"CREATE TEMPORARY TABLE tmp_Prn_Chk_GUID (nic INT)"_s);
    EXPECT_TRUE(guids(call.arg(QString())).isEmpty());
    // Inside an open transaction the call writes nothing and keeps it open.
    program.ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_EQ(guids(call.arg(u"{T8-ZM2}"_s)), QStringList{u"{T8-ZM2}"_s});
    program.ExecuteDirect(u"ROLLBACK"_s);
    // Another action is refused.
    EXPECT_THROW(guids(u"CALL fr_zelto_OP('DROP', '', '', '', '', '', '', '', '')"_s), std::exception);
    program.Close();
    exec(u"DROP USER IF EXISTS '%1'@'localhost'"_s.arg(user));
}

// The invoice a Polish firm issues: seller and buyer with their NIP, the
// dates of issue and sale, the number, each position's rate, the net, VAT
// and gross totals of each rate as the server sums them, the amount in
// words, and the split-payment mark on a document that carries it.
TEST_F(TradePresenter, TheInvoiceCarriesWhatAnInvoiceMustShow)
{
    for (const auto &[key, value] :
         {std::pair{u"O_Pelna_nazwa"_s, u"Piekarnia „Kłos” s.c."_s}, std::pair{u"O_NIP"_s, u"8730001246"_s},
          std::pair{u"O_Ulica"_s, u"ul. Krakowska"_s}, std::pair{u"O_Nr_domu"_s, u"7"_s},
          std::pair{u"O_Kod_poczt"_s, u"33-100"_s}, std::pair{u"O_Miasto"_s, u"Tarnów"_s}})
        RegKelt()->WriteString(key, value, u"Owner"_s, 1);
    exec(u"UPDATE opng SET datasprzed = '2026-05-02', Kontrnip = '5260250274', split_payment = 1, brutto = 16413.00, "
         "netto = 13800.00, vat = 2613.00 WHERE GUID = '{T8-FV}'"_s);
    exec(u"UPDATE oppo SET idnvat = 15, wartnet = 11000.00, wartvat = 2530.00, wartbrt = 13530.00 WHERE GUID = '{T8-P1}'"_s);
    exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, wartnet, wartvat, wartbrt, "
         "idnvat, deleted) VALUES ('{T8-P3}', '{T8-FV}', 2, 'CHL', 'Chleb', 'szt', 1000, 1.70, 1700.00, 136.00, "
         "1836.00, 16, 0), ('{T8-P4}', '{T8-FV}', 3, 'BUL', 'Bułka', 'szt', 1000, 1.10, 1100.00, 88.00, 1188.00, 16, 0), "
         "('{T8-P5}', '{T8-FV}', 4, 'USU', 'Usunięta', 'szt', 1, 1.00, 1.00, 0.08, 1.08, 16, 1)"_s);
    // Separators of thousands as plain blanks, on the paper and in the server's numbers.
    const auto plain = [](QString t) { return t.replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' '); };
    const QString text = plain(printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s));
    for (const QString &expected :
         {u"Sprzedawca"_s, u"Piekarnia „Kłos” s.c."_s, u"ul. Krakowska 7, 33-100 Tarnów"_s, u"NIP: 8730001246"_s,
          u"Nabywca"_s, u"Piekarnia Łan"_s, u"NIP: 5260250274"_s, u"nr FV/8/2026"_s,
          u"Data wystawienia: 2026-05-04"_s, u"Data sprzedaży: 2026-05-02"_s, u"mechanizm podzielonej płatności"_s,
          u"Słownie: szesnaście tysięcy czterysta trzynaście PLN"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // Each rate's line as the server sums it (the deleted position not counted).
    auto r = conn->ExecuteQuery(
        u"SELECT CONCAT(ROUND(v.`VALUE` * 100), '%'), FORMAT(SUM(p.wartnet), 2, 'pl_PL'), FORMAT(SUM(p.wartvat), 2, 'pl_PL'), "
        "FORMAT(SUM(p.wartbrt), 2, 'pl_PL') FROM oppo p JOIN erp_vat v ON v.ID = p.idnvat WHERE p.GUIDNg = '{T8-FV}' "
        "AND p.deleted = 0 GROUP BY v.ID, v.shortname ORDER BY v.IdOrder"_s);
    ASSERT_TRUE(r && r->RowCount() == 2);
    for (int i = 0; i < r->RowCount(); ++i) {
        // The server's texts with any spacing between their characters (the
        // paper groups thousands, the server does not).
        const auto cellText = [&](int c) {
            QStringList chars;
            const QString cell = VarToStr(r->Value(i, c)).remove(u' ');
            for (const QChar ch : cell)
                chars << (ch == u'%' ? u"%"_s : QRegularExpression::escape(QString(ch)));
            return chars.join(u"\\s?"_s);
        };
        const QString line = QStringList{cellText(0), cellText(1), cellText(2), cellText(3)}.join(u"\\s+"_s);
        EXPECT_EQ(text.count(QRegularExpression(line)), 2) << line.toStdString() << "\n" << text.toStdString();
    }
    // Each position shows its rate.
    EXPECT_TRUE(text.contains(QRegularExpression(u"Chleb\\s+szt\\s+[0-9 .]+\\s+1,70\\s+[0-9 .]+,00\\s+8 %\\s+136,00"_s)))
        << text.toStdString();
    // The printed page as a picture beside the tests' other pictures.
    QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
    QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, u"1"_s, u"-singlefile"_s, lastPdf,
                                      QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/faktura-vat"_s});
    // Without the mark on the document, no mark on the paper.
    exec(u"UPDATE opng SET split_payment = 0 WHERE GUID = '{T8-FV}'"_s);
    EXPECT_FALSE(printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s)
                     .contains(u"podzielonej"_s));
}
