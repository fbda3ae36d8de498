// The trade presenter's request road over documents and orders stored on
// the server: the scenario linked to the document's kind, the built-in
// template by scenario and kind, the copies dialog, the fiscal receipt
// (once, refused for a fiscalised or busy document, a printer fault a
// failure), the order test and the mail's scenario, and the serial print
// data procedure as the program's own account calls it.

#include "PrintingFixture.h"

#include "printing/dialogs/E_OpngPrint.h"
#include "printing/dialogs/E_ZestDlaKier2.h"
#include "printing/presenter/FiscalReceiptPrinter.h"
#include "printing/presenter/TradePresentRep.h"

#include "connection/WordTranslations.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/FlatCDSShell.h"
#include "mail/ApplicationMailSender.h"
#include "db/SqlResult.h"
#include "report/Report.h"
#include "sorvan/FiscalYear.h"
#include "sorvan/OwnerInfo.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <QProcess>
#include <QSpinBox>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <random>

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
        {"STZTMGZM_RACHUNEK_NIE_VAT", 30, 0, "R_Rachunek.fr3", "R_Rachunek.fr3"},
        {"STZTMGZM_RACHUNEK_NIE_VAT_CORR", 4, 0, "R_FVCorrRach.fr3", "R_FVCorrRach.fr3"},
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
        // The farmer's invoice, its correction by key or by kind.
        {"STZTMGZM_RFV_RR", 5, 0, "", "R_FakturaRR.fr3"},
        {"STZTMGZM_RFV_RR2", 1, 1, "", "R_FakturaRR.fr3"},
        {"STZTMGZM_RFV_RR", 7, 0, "", "R_FakturaRRKor.fr3"},
        {"STZTMGZM_RFV_KRR", 5, 0, "", "R_FakturaRRKor.fr3"},
        {"STZTMGZM_RFV_RR", 5, 0, "x.fr3", "x.fr3"},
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
             "wartbrt, idnvat, deleted) VALUES ('{T8-P1}', '{T8-FV}', 1, 'MKA-1', 'Mąka żytnia', 'kg', 10, 10.00, 100.00, "
             "23.00, 123.00, 15, 0), ('{T8-P2}', '{T8-RU}', 1, 'BUL', 'Bułka', 'szt', 10, 1.00, 10.00, 2.30, 12.30, 15, 0)"_s);
        // Their VAT tables as the server counts and stores them.
        for (const char *guid : {"{T8-FV}", "{T8-RU}"})
            exec(u"CALL erp_vat_tools('Update.oper', '%1', '', '', '', '')"_s.arg(QString::fromLatin1(guid)));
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
        Services::Install<IFiscalReceiptPrinter>(fiscal);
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
        Services::Install<IFiscalReceiptPrinter>(nullptr);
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
    QString printToPdf(const QString &scenario, const QString &guid, const QString &params, bool *ok = nullptr,
                       const Variant &optionB = Variant())
    {
        const QString out = folder.filePath(u"pdf%1"_s.arg(++pdfRuns));
        QDir().mkpath(out);
        const bool done = presenter.PresentForGUID(scenario, guid, pmPDF, Variant(), optionB,
                                                   u"PrintMode=PDF;OutputPath=%1;%2"_s.arg(out, params));
        if (ok)
            *ok = done;
        const QStringList files = QDir(out).entryList(QDir::Files);
        lastPdf = files.size() == 1 ? out + u'/' + files.front() : QString();
        // Compatibility form: the font's ligatures ("ﬁ") read as their letters.
        return files.size() == 1 ? pdfText(lastPdf).normalized(QString::NormalizationForm_KC) : files.join(u'|');
    }
    // The patterns of the rate lines of a document's stored VAT table (each
    // bucket holding an amount: its rate's name, net, VAT and gross as the
    // server writes them, with any spacing between their characters, since
    // the paper groups thousands).
    QStringList storedRateLines(const QString &guid)
    {
        QStringList lines;
        for (int b = 1; b <= 14; ++b) {
            auto r = conn->ExecuteQuery(
                u"SELECT (SELECT v.shortname FROM erp_vat v WHERE _ng_e_vat_bucket(v.ID) = %1 - 1 AND (v.ID = 0 OR %1 > 1)), "
                "FORMAT(tabwartnetto%1, 2, 'pl_PL'), FORMAT(%2, 2, 'pl_PL'), FORMAT(tabwartbrutto%1, 2, 'pl_PL') "
                "FROM opng WHERE GUID = '%3' AND (tabwartnetto%1 <> 0 OR %2 <> 0 OR tabwartbrutto%1 <> 0)"_s
                    .arg(b)
                    .arg(b <= 12 ? u"tabwartvat%1"_s.arg(b) : u"0"_s)
                    .arg(guid));
            if (!r || r->RowCount() == 0)
                continue;
            QStringList cells;
            for (int c = 0; c < 4; ++c) {
                QStringList chars;
                const QString cell = VarToStr(r->Value(0, c)).remove(u' ');
                for (const QChar ch : cell)
                    chars << (ch == u'%' ? u"%"_s : QRegularExpression::escape(QString(ch)));
                cells << chars.join(u"\\s?"_s);
            }
            lines << cells.join(u"\\s+"_s);
        }
        return lines;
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
    Services::Install<IFiscalReceiptPrinter>(nullptr);
    services.Screen->Calls.clear();
    EXPECT_FALSE(print());
    EXPECT_TRUE(messages().contains(TLocalFiscalReceiptPrinter::NotServedMessage)) << messages().toStdString();
    EXPECT_EQ(probe(u"SELECT paragon_printed FROM opng WHERE GUID = '{T8-RU}'"_s), u"0"_s);

    // With the setting, the receipt stands instead of the paper document.
    Services::Install<IFiscalReceiptPrinter>(fiscal);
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
// dates of issue and sale, the number, each position's rate, the amount in
// words, and the split-payment mark on a document that carries it.
TEST_F(TradePresenter, TheInvoiceCarriesWhatAnInvoiceMustShow)
{
    for (const auto &[key, value] :
         {std::pair{u"O_Pelna_nazwa"_s, u"Piekarnia „Kłos” s.c."_s}, std::pair{u"O_NIP"_s, u"8730001246"_s},
          std::pair{u"O_Ulica"_s, u"ul. Krakowska"_s}, std::pair{u"O_Nr_domu"_s, u"7"_s},
          std::pair{u"O_Kod_poczt"_s, u"33-100"_s}, std::pair{u"O_Miasto"_s, u"Tarnów"_s}})
        RegKelt()->WriteString(key, value, u"Owner"_s, 1);
    exec(u"UPDATE opng SET datasprzed = '2026-05-02', Kontrnip = '5260250274', split_payment = 1 WHERE GUID = '{T8-FV}'"_s);
    exec(u"UPDATE oppo SET idnvat = 15, wartnet = 11000.00, wartvat = 2530.00, wartbrt = 13530.00 WHERE GUID = '{T8-P1}'"_s);
    exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, wartnet, wartvat, wartbrt, "
         "idnvat, deleted) VALUES ('{T8-P3}', '{T8-FV}', 2, 'CHL', 'Chleb', 'szt', 1000, 1.70, 1700.00, 136.00, "
         "1836.00, 16, 0), ('{T8-P4}', '{T8-FV}', 3, 'BUL', 'Bułka', 'szt', 1000, 1.10, 1100.00, 88.00, 1188.00, 16, 0), "
         "('{T8-P5}', '{T8-FV}', 4, 'USU', 'Usunięta', 'szt', 1, 1.00, 1.00, 0.08, 1.08, 16, 1)"_s);
    // The server's VAT table and totals of the document (16 554,00 gross).
    exec(u"CALL erp_vat_tools('Update.oper', '{T8-FV}', '', '', '', '')"_s);
    // Separators of thousands as plain blanks, on the paper and in the server's numbers.
    const auto plain = [](QString t) { return t.replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' '); };
    const QString text = plain(printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s));
    for (const QString &expected :
         {u"Sprzedawca"_s, u"Piekarnia „Kłos” s.c."_s, u"ul. Krakowska 7, 33-100 Tarnów"_s, u"NIP: 8730001246"_s,
          u"Nabywca"_s, u"Piekarnia Łan"_s, u"NIP: 5260250274"_s, u"nr FV/8/2026"_s,
          u"Data wystawienia: 2026-05-04"_s, u"Data sprzedaży: 2026-05-02"_s, u"mechanizm podzielonej płatności"_s,
          u"Słownie: szesnaście tysięcy pięćset pięćdziesiąt cztery PLN"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // The two rates' lines of the stored table (the deleted position not in it).
    for (const QString &line : storedRateLines(u"{T8-FV}"_s))
        EXPECT_EQ(text.count(QRegularExpression(line)), 2) << line.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(storedRateLines(u"{T8-FV}"_s).size(), 2);
    // Each position shows its rate.
    EXPECT_TRUE(text.contains(QRegularExpression(u"Chleb\\s+szt\\s+[0-9 .]+\\s+1,70\\s+[0-9 .]+,00\\s+8\\s?%\\s+136,00"_s)))
        << text.toStdString();
    // The printed page as a picture beside the tests' other pictures.
    QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
    QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, u"1"_s, u"-singlefile"_s, lastPdf,
                                      QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/faktura-vat"_s});
    EXPECT_FALSE(text.contains(u"odwrotne obciążenie"_s));
    // Without the mark on the document, no mark on the paper; a position
    // whose tax the buyer settles marks the invoice.
    exec(u"UPDATE opng SET split_payment = 0 WHERE GUID = '{T8-FV}'"_s);
    exec(u"UPDATE oppo SET idnvat = 19 WHERE GUID = '{T8-P3}'"_s);
    const QString reverse = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s);
    EXPECT_FALSE(reverse.contains(u"podzielonej"_s));
    EXPECT_EQ(reverse.count(u"odwrotne obciążenie"_s), 2) << reverse.toStdString();
}

// The receipt's paper document and the delivery note carry what they must:
// the seller, the number and dates, the goods; the receipt's rate lines of
// its stored table and the mark that the paper is not the fiscal
// receipt; the delivery note its warehouse, its invoice and the signatures.
TEST_F(TradePresenter, TheReceiptAndTheDeliveryNoteCarryTheirLegalContent)
{
    for (const auto &[key, value] :
         {std::pair{u"O_Pelna_nazwa"_s, u"Piekarnia „Kłos” s.c."_s}, std::pair{u"O_NIP"_s, u"8730001246"_s},
          std::pair{u"O_Ulica"_s, u"ul. Krakowska"_s}, std::pair{u"O_Nr_domu"_s, u"7"_s},
          std::pair{u"O_Kod_poczt"_s, u"33-100"_s}, std::pair{u"O_Miasto"_s, u"Tarnów"_s}})
        RegKelt()->WriteString(key, value, u"Owner"_s, 1);
    exec(u"UPDATE opng SET datasprzed = '2026-05-04' WHERE GUID = '{T8-RU}'"_s);
    exec(u"INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (908, 'Magazyn wyrobów gotowych', 'MWG') "
         "ON DUPLICATE KEY UPDATE Opis = VALUES(Opis)"_s);
    exec(u"DELETE FROM opng WHERE GUID = '{T8-WZ}'"_s);
    exec(u"DELETE FROM oppo WHERE GUIDNg = '{T8-WZ}'"_s);
    exec(u"INSERT INTO opng (GUID, rodzaj, nrdokmag, datawystaw, KontrNazwa, KontrAdres, Kontrnip, zmagazynu) "
         "VALUES ('{T8-WZ}', 10, 'WZ/5/2026', '2026-05-03', 'Piekarnia Łan', 'ul. Polna 1, 33-100 Tarnów', "
         "'5260250274', 908)"_s);
    exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, deleted) VALUES "
         "(UUID(), '{T8-WZ}', 1, 'OTR', 'Otręby pszenne', 'kg', 12.5, 0)"_s);
    // The receipt's rate line of its stored table.
    const QStringList rateLines = storedRateLines(u"{T8-RU}"_s);
    ASSERT_EQ(rateLines.size(), 1);
    const QString receiptRates = rateLines.front();
    struct Case {
        QString scenario, guid, picture;
        QStringList expected;
        QString pattern;
    };
    const QStringList seller = {u"Piekarnia „Kłos” s.c."_s, u"ul. Krakowska 7, 33-100 Tarnów"_s,
                                u"NIP: 8730001246"_s};
    const Case cases[] = {
        {u"STPRN_PARAGON_I_DOKUMENT"_s, u"{T8-RU}"_s, u"paragon-wydruk"_s,
         seller + QStringList{u"nr PA/1/2026"_s, u"Data wystawienia: 2026-05-04"_s, u"Data sprzedaży: 2026-05-04"_s,
                              u"WYDRUK NIEFISKALNY"_s, u"Dowodem sprzedaży jest paragon fiskalny"_s, u"Bułka"_s,
                              u"Do zapłaty: 12,30 PLN"_s},
         receiptRates},
        {u"STZTMGZM_WZ"_s, u"{T8-WZ}"_s, u"wydanie-zewnetrzne"_s,
         seller + QStringList{u"Wydanie zewnętrzne"_s, u"nr WZ/5/2026"_s, u"Data wystawienia i wydania: 2026-05-03"_s,
                              u"Magazyn: Magazyn wyrobów gotowych"_s, u"Odbiorca"_s,
                              u"ul. Polna 1, 33-100 Tarnów"_s, u"NIP: 5260250274"_s, u"Wydał"_s,
                              u"Odebrał (data, podpis)"_s},
         u"OTR\\s+Otręby pszenne\\s+kg\\s+12,5"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scenario.toStdString());
        bool ok = false;
        const QString text = printToPdf(c.scenario, c.guid, u"PrintWithNoDialogs=1"_s, &ok);
        ASSERT_TRUE(ok) << messages().toStdString();
        for (const QString &expected : c.expected)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(c.pattern))) << c.pattern.toStdString() << "\n"
                                                                  << text.toStdString();
        EXPECT_FALSE(text.contains(u"Faktura VAT"_s)) << text.toStdString();
        QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
        QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, u"1"_s, u"-singlefile"_s, lastPdf,
                                          QStringLiteral(TARNIK_ARTIFACTS_DIR) + u'/' + c.picture});
    }
    // The receipt went to the fiscal printer once, before its paper.
    EXPECT_EQ(events.first(), u"paragon:0:{T8-RU}"_s);
    // An invoice carries no such mark.
    EXPECT_FALSE(printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s).contains(u"NIEFISKALNY"_s));
}

// Positions of a currency-valued kind at a rate other than 1 carry their
// values in the document's currency and the PLN values beside them; an
// invoice at the same rate carries PLN. The amount due and its words are in
// the document's currency. The server divides; the paper shows its results.
TEST_F(TradePresenter, CurrencyValuesFollowTheKindAndTheRate)
{
    put(u"Reports"_s, u"T8_Wartosci.fr3"_s, QByteArray(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<report name=\"Wartości\" paper=\"A4\" orientation=\"portrait\" "
        "margins=\"10 10 10 10\">\n<band kind=\"data\" name=\"D\" dataset=\"Pozycje\" height=\"5\"><text name=\"T\" "
        "left=\"0\" top=\"0\" width=\"190\" height=\"5\">W|[FORMAT('0.00', wartnet)]|[FORMAT('0.00', wartvat)]|"
        "[FORMAT('0.00', wartbrt)]|[FORMAT('0.00', wartnetpln)]|[FORMAT('0.00', wartbrtwal)]|"
        "[FORMAT('0.00', wartvatwal)]|[V_Walutowa]|</text></band>\n<band kind=\"summary\" name=\"S\" height=\"5\">"
        "<text name=\"U\" left=\"0\" top=\"0\" width=\"190\" height=\"5\">S|[V_Naleznosc]|[V_Waluta]|[V_Slownie]|</text>"
        "</band>\n</report>\n"));
    exec(u"INSERT IGNORE INTO waluty (IDN, NazwaWaluty, Symbol) VALUES (97, 'euro', 'EUR')"_s);
    exec(u"UPDATE opng SET kurs = 4.3, waluta = 97, netto = 100, vat = 23, brutto = 123, nettowal = 23.26, "
         "BruttoWal = 28.60 WHERE GUID = '{T8-FV}'"_s);
    exec(u"UPDATE oppo SET kurs = 4.3, wartnet = 100, wartvat = 23, wartbrt = 123, cenabrt = 12.3, wartnetWal = 23.26 "
         "WHERE GUID = '{T8-P1}'"_s);
    const auto serverRow = [this](bool currency) {
        auto r = conn->ExecuteQuery(
            currency ? u"SELECT CONCAT_WS('|', 'W', FORMAT(wartnet / kurs, 2), FORMAT(wartvat / kurs, 2), "
                       "FORMAT(wartbrt / kurs, 2), FORMAT(wartnet, 2), FORMAT(wartbrt, 2), FORMAT(wartvat, 2), '1', '') "
                       "FROM oppo WHERE GUID = '{T8-P1}'"_s
                     : u"SELECT CONCAT_WS('|', 'W', FORMAT(wartnet, 2), FORMAT(wartvat, 2), FORMAT(wartbrt, 2), "
                       "FORMAT(wartnet, 2), FORMAT(wartbrt / kurs, 2), FORMAT(wartvat / kurs, 2), '0', '') "
                       "FROM oppo WHERE GUID = '{T8-P1}'"_s);
        return VarToStr(r->Value(0, 0)).replace(u'.', u',');
    };
    for (const int kind : {80, 1}) {
        SCOPED_TRACE(kind);
        exec(u"UPDATE opng SET rodzaj = %1 WHERE GUID = '{T8-FV}'"_s.arg(kind));
        bool ok = false;
        const QString text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s, &ok,
                                        Variant(u"T8_Wartosci.fr3"_s));
        ASSERT_TRUE(ok) << messages().toStdString();
        EXPECT_TRUE(text.contains(serverRow(kind == 80))) << serverRow(kind == 80).toStdString() << "\n"
                                                          << text.toStdString();
        // The gross amount in the document's currency, whatever the kind.
        const QString due = u"S|28,60|EUR|"_s + ReportAmountInWords(28.60, u"EUR"_s, u"pl"_s) + u'|';
        EXPECT_TRUE(text.simplified().contains(due.simplified())) << due.toStdString() << "\n" << text.toStdString();
    }
    // The program's invoice of kind 80: positions, rates and totals in the
    // document's currency, the tax also in PLN with the rate.
    exec(u"UPDATE opng SET rodzaj = 80 WHERE GUID = '{T8-FV}'"_s);
    exec(u"UPDATE oppo SET idnvat = 15 WHERE GUID = '{T8-P1}'"_s);
    auto r = conn->ExecuteQuery(u"SELECT REPLACE(FORMAT(SUM(ROUND(p.wartnet / p.kurs, 2)), 2), '.', ','), "
                                "REPLACE(FORMAT(SUM(ROUND(p.wartvat / p.kurs, 2)), 2), '.', ','), "
                                "REPLACE(FORMAT(SUM(ROUND(p.wartbrt / p.kurs, 2)), 2), '.', ',') FROM oppo p "
                                "WHERE p.GUIDNg = '{T8-FV}' AND p.deleted = 0"_s);
    const QString rates = u"%1\\s+%2\\s+%3"_s.arg(VarToStr(r->Value(0, 0)), VarToStr(r->Value(0, 1)),
                                                      VarToStr(r->Value(0, 2)));
    bool ok = false;
    const QString text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s, &ok);
    ASSERT_TRUE(ok) << messages().toStdString();
    for (const QString &expected : {u"Razem netto: 23,26"_s, u"VAT: 5,34"_s, u"VAT w PLN: 23,00 (kurs 4,3000)"_s,
                                    u"Do zapłaty: 28,60 EUR"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // The position's line and the rate's line in euro, on the "ORYGINAŁ" and the "KOPIA".
    EXPECT_EQ(text.count(QRegularExpression(u"23,26\\s+\\S+ %\\s+5,35\\s+28,60"_s)), 2) << text.toStdString();
    EXPECT_EQ(text.count(QRegularExpression(rates)), 2) << rates.toStdString() << "\n" << text.toStdString();
    QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
    QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, u"1"_s, u"-singlefile"_s, lastPdf,
                                      QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/faktura-eksportowa"_s});
}

// Generated invoices in PLN, counted from net or from gross, their VAT
// tables counted and stored by the server: every rate line of the paper
// (both printed copies, "ORYGINAŁ" and "KOPIA") is the stored table's, and
// "VAT:" and "Do zapłaty" are its sums as the header keeps them.
TEST_F(TradePresenter, TheRateLinesOfGeneratedInvoicesAreTheirStoredTables)
{
    struct Position {
        int idnvat, quantity;
        int64_t price; // grosze
    };
    struct Invoice {
        bool fromGross;
        std::vector<Position> positions;
    };
    // The smallest invoice whose positions' VAT sum to another amount than
    // the rate's (3 × 0,07 at 23 %: 0,06 against 0,05), then generated ones.
    std::vector<Invoice> invoices{{false, {{15, 1, 7}, {15, 1, 7}, {15, 1, 7}}}};
    std::mt19937 rng(163);
    const int rates[] = {15, 16, 8};
    for (int i = 0; i < 10; ++i) {
        Invoice inv{i % 3 == 2, {}};
        for (int n = std::uniform_int_distribution<int>(1, 4)(rng); n > 0; --n)
            inv.positions.push_back({rates[std::uniform_int_distribution<int>(0, 2)(rng)],
                                     std::uniform_int_distribution<int>(1, 5)(rng),
                                     std::uniform_int_distribution<int64_t>(1, 300)(rng)});
        invoices.push_back(inv);
    }
    int n = 0;
    for (const Invoice &inv : invoices) {
        SCOPED_TRACE(n);
        exec(u"DELETE FROM opng WHERE GUID = '{T8-GEN}'"_s);
        exec(u"DELETE FROM oppo WHERE GUIDNg = '{T8-GEN}'"_s);
        exec(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, KontrNazwa, Przeliczenie_B_N) VALUES ('{T8-GEN}', 1, "
             "'FV/G%1/2026', '2026-05-04', 'Piekarnia Łan', %2)"_s.arg(++n).arg(inv.fromGross ? 1 : 0));
        int lp = 0;
        for (const Position &p : inv.positions)
            exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, idnvat, wartnet, "
                 "wartvat, wartbrt) SELECT UUID(), '{T8-GEN}', %1, 'T', 'Towar', 'szt', %2, %3 / 100, v.ID, "
                 "ROUND(%2 * %3 / 100, 2), ROUND(ROUND(%2 * %3 / 100, 2) * v.`VALUE`, 2), "
                 "ROUND(%2 * %3 / 100, 2) + ROUND(ROUND(%2 * %3 / 100, 2) * v.`VALUE`, 2) FROM erp_vat v WHERE v.ID = %4"_s
                     .arg(++lp)
                     .arg(p.quantity)
                     .arg(p.price)
                     .arg(p.idnvat));
        exec(u"CALL erp_vat_tools('Update.oper', '{T8-GEN}', '', '', '', '')"_s);
        const QString text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-GEN}"_s, u"PrintWithNoDialogs=1"_s)
                                 .replace(QChar(0xA0), u' ')
                                 .replace(QChar(0x202F), u' ');
        const QStringList lines = storedRateLines(u"{T8-GEN}"_s);
        EXPECT_FALSE(lines.isEmpty());
        for (const QString &line : lines)
            EXPECT_EQ(text.count(QRegularExpression(line)), 2) << line.toStdString() << "\n" << text.toStdString();
        auto totals = conn->ExecuteQuery(u"SELECT FORMAT(vat, 2, 'pl_PL'), FORMAT(brutto, 2, 'pl_PL') FROM opng "
                                         "WHERE GUID = '{T8-GEN}'"_s);
        for (const QString &expected : {u"VAT: %1"_s.arg(VarToStr(totals->Value(0, 0)).replace(u'.', u' ')),
                                        u"Do zapłaty: %1 PLN"_s.arg(VarToStr(totals->Value(0, 1)).replace(u'.', u' '))})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
    exec(u"DELETE FROM opng WHERE GUID = '{T8-GEN}'"_s);
    exec(u"DELETE FROM oppo WHERE GUIDNg = '{T8-GEN}'"_s);
}

// Generated corrections of generated invoices, each position's quantity
// changed and some moved to another rate, their VAT tables stored by the
// server: every rate line of the paper is the stored table's (the rate a
// position leaves and the one it comes to included).
TEST_F(TradePresenter, TheRateLinesOfGeneratedCorrectionsAreTheirStoredTables)
{
    struct Position {
        int idnvat, quantity, newVat, newQuantity;
        int64_t price; // grosze
    };
    // The smallest correction that moves a position between rates, then
    // generated ones.
    std::vector<std::vector<Position>> documents{{{15, 3, 16, 3, 7}}};
    std::mt19937 rng(1634);
    const int rates[] = {15, 16, 8};
    for (int i = 0; i < 8; ++i) {
        std::vector<Position> d;
        for (int n = std::uniform_int_distribution<int>(1, 4)(rng); n > 0; --n) {
            const int vat = rates[std::uniform_int_distribution<int>(0, 2)(rng)];
            const int q = std::uniform_int_distribution<int>(1, 6)(rng);
            d.push_back({vat, q, rng() % 3 == 0 ? rates[std::uniform_int_distribution<int>(0, 2)(rng)] : vat,
                         std::uniform_int_distribution<int>(0, 8)(rng), std::uniform_int_distribution<int64_t>(1, 300)(rng)});
        }
        documents.push_back(d);
    }
    const auto clear = [this] {
        for (const char *g : {"{T8-GENF}", "{T8-GENK}"}) {
            exec(u"DELETE FROM opng WHERE GUID = '%1'"_s.arg(QString::fromLatin1(g)));
            exec(u"DELETE FROM oppo WHERE GUIDNg = '%1'"_s.arg(QString::fromLatin1(g)));
        }
    };
    int n = 0;
    for (const auto &d : documents) {
        SCOPED_TRACE(n);
        clear();
        exec(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, KontrNazwa) VALUES ('{T8-GENF}', 1, 'FV/K%1/2026', "
             "'2026-05-04', 'Piekarnia Łan')"_s.arg(++n));
        exec(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, datasprzed, KontrNazwa, korektaGUID, korektanrdokfin, "
             "korektadata, opis) VALUES ('{T8-GENK}', 3, 'FVK/K%1/2026', '2026-05-10', '2026-05-04', 'Piekarnia Łan', "
             "'{T8-GENF}', 'FV/K%1/2026', '2026-05-04', 'Korekta')"_s.arg(n));
        int lp = 0;
        for (const Position &p : d) {
            ++lp;
            // The invoice's position and the correction's change of it: the
            // values after less the values before, each rounded to the grosz.
            const QString net = u"ROUND(%1 * %2 / 100, 2)"_s.arg(p.quantity).arg(p.price);
            const QString newNet = u"ROUND(%1 * %2 / 100, 2)"_s.arg(p.newQuantity).arg(p.price);
            exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, idnvat, wartnet, "
                 "wartvat, wartbrt) SELECT 'F%1', '{T8-GENF}', %1, 'T', 'Towar', 'szt', %2, %3 / 100, v.ID, %4, "
                 "ROUND(%4 * v.`VALUE`, 2), %4 + ROUND(%4 * v.`VALUE`, 2) FROM erp_vat v WHERE v.ID = %5"_s.arg(lp)
                     .arg(p.quantity)
                     .arg(p.price)
                     .arg(net)
                     .arg(p.idnvat));
            exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, idnvat, wartnet, "
                 "wartvat, wartbrt, GUIDKorPO) SELECT UUID(), '{T8-GENK}', %1, 'T', 'Towar', 'szt', %2 - %3, %4 / 100, "
                 "n.ID, %5 - %6, ROUND(%5 * n.`VALUE`, 2) - ROUND(%6 * o.`VALUE`, 2), "
                 "%5 + ROUND(%5 * n.`VALUE`, 2) - %6 - ROUND(%6 * o.`VALUE`, 2), 'F%1' FROM erp_vat n JOIN erp_vat o "
                 "ON o.ID = %7 WHERE n.ID = %8"_s.arg(lp)
                     .arg(p.newQuantity)
                     .arg(p.quantity)
                     .arg(p.price)
                     .arg(newNet, net)
                     .arg(p.idnvat)
                     .arg(p.newVat));
        }
        exec(u"CALL erp_vat_tools('Update.oper', '{T8-GENF}', '', '', '', '')"_s);
        exec(u"CALL erp_vat_tools('Update.oper', '{T8-GENK}', '', '', '', '')"_s);
        const QString text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-GENK}"_s, u"PrintWithNoDialogs=1"_s)
                                 .replace(QChar(0xA0), u' ')
                                 .replace(QChar(0x202F), u' ');
        for (const QString &line : storedRateLines(u"{T8-GENK}"_s))
            EXPECT_GE(text.count(QRegularExpression(line)), 1) << line.toStdString() << "\n" << text.toStdString();
    }
    clear();
}

// Generated amounts of export invoices in euro, of four decimals as the
// header keeps them: the amount due printed is the amount rounded once to
// the cent (the server's ROUND), and its words are of that figure.
TEST_F(TradePresenter, TheWordsOfACurrencyAmountAreOfTheFigurePrinted)
{
    put(u"Reports"_s, u"T8_Naleznosc.fr3"_s, QByteArray(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<report name=\"Należność\" paper=\"A4\" orientation=\"portrait\" "
        "margins=\"10 10 10 10\">\n<band kind=\"summary\" name=\"S\" height=\"5\">"
        "<text name=\"U\" left=\"0\" top=\"0\" width=\"190\" height=\"5\">S|[V_Naleznosc]|[V_Waluta]|[V_Slownie]|</text>"
        "</band>\n</report>\n"));
    exec(u"INSERT IGNORE INTO waluty (IDN, NazwaWaluty, Symbol) VALUES (97, 'euro', 'EUR')"_s);
    // The smallest amount whose words were a cent off first (10 140,3450
    // printed 10 140,34 and read 35/100), then generated ones, ties among
    // them.
    std::vector<int64_t> amounts{101403450, 1250, 50};
    std::mt19937 rng(163);
    for (int i = 0; i < 12; ++i)
        amounts.push_back(std::uniform_int_distribution<int64_t>(1, 200000000)(rng) / (i % 2 ? 1 : 50) * (i % 2 ? 1 : 50));
    for (const int64_t raw : amounts) {
        const QString amount = QString::number(double(raw) / 1e4, 'f', 4);
        SCOPED_TRACE(amount.toStdString());
        exec(u"UPDATE opng SET rodzaj = 80, kurs = 4.2405, waluta = 97, netto = 0, vat = 1, brutto = 1, nettowal = 0, "
             "BruttoWal = %1 WHERE GUID = '{T8-FV}'"_s.arg(amount));
        auto figure = conn->ExecuteQuery(u"SELECT FORMAT(ROUND(BruttoWal, 2), 2, 'pl_PL'), "
                                         "CAST(ROUND(BruttoWal, 2) AS CHAR) FROM opng WHERE GUID = '{T8-FV}'"_s);
        const QString printed = VarToStr(figure->Value(0, 0)).replace(u'.', u' ');
        const QString cents = VarToStr(figure->Value(0, 1)).section(u'.', 1);
        bool ok = false;
        const QString text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s, &ok,
                                        Variant(u"T8_Naleznosc.fr3"_s))
                                 .replace(QChar(0xA0), u' ')
                                 .replace(QChar(0x202F), u' ')
                                 .simplified();
        ASSERT_TRUE(ok) << messages().toStdString();
        const QRegularExpressionMatch m = QRegularExpression(u"S\\|([^|]*)\\|EUR\\|([^|]*)\\|"_s).match(text);
        ASSERT_TRUE(m.hasMatch()) << text.toStdString();
        EXPECT_EQ(m.captured(1).remove(u' '), QString(printed).remove(u' '));
        EXPECT_TRUE(m.captured(2).contains(cents + u"/100"_s)) << m.captured(2).toStdString();
    }
}

// Generated export invoices in euro (several rates, rates of exchange,
// positions with cents) saved through both roads: the classic save's count
// and the edit copy's apply. Each stores its VAT table in the currency,
// which is what the test counts from the stored positions on its own (per
// rate: the positions' net in currency summed and rounded to the cent once,
// the VAT that net times the rate rounded once, the gross their sum), and
// every rate line of the paper (the "ORYGINAŁ" and the "KOPIA") is the
// stored row. The header's totals in the currency and the amount to settle
// in it are the rows' sums, and so are the paper's "Razem netto", "VAT:",
// "Do zapłaty" and the cents of its words: the złoty VAT and gross divided
// by the rate were a cent off the rows in about 4 of 10 invoices. A
// document saved before the rows were kept prints its own totals.
TEST_F(TradePresenter, TheCurrencyRateLinesOfGeneratedInvoicesAreTheirStoredTables)
{
    exec(u"INSERT IGNORE INTO waluty (IDN, NazwaWaluty, Symbol) VALUES (97, 'euro', 'EUR')"_s);
    exec(u"INSERT IGNORE INTO operdoc (rodzaj, nazwa, opis, grupa, mask, mask_wewn) VALUES (80, 'FE', "
         "'Faktura eksportowa', 0, '', '')"_s);
    exec(u"INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (4, 'Magazyn eksportu')"_s);
    struct Position {
        int idnvat;
        int64_t quantity; // thousandths
        int64_t price;    // cents
    };
    struct Invoice {
        const char *rate;
        std::vector<Position> positions;
    };
    // The smallest invoice whose positions' VAT in currency sums to another
    // amount than the rate's (3 × 0,07 EUR at 23 %: 0,06 against 0,05),
    // then generated ones.
    std::vector<Invoice> invoices{{"4.3000", {{15, 1000, 7}, {15, 1000, 7}, {15, 1000, 7}}}};
    std::mt19937 rng(1630);
    const char *const rates[] = {"4.3117", "4.2405", "3.9876", "4.5500", "1.0001"};
    const int vatIds[] = {15, 16, 8, 2, 3};
    for (int i = 0; i < 29; ++i) {
        Invoice inv{rates[i % 5], {}};
        for (int n = std::uniform_int_distribution<int>(1, 6)(rng); n > 0; --n)
            inv.positions.push_back({vatIds[std::uniform_int_distribution<int>(0, 4)(rng)],
                                     std::uniform_int_distribution<int64_t>(1, 4000)(rng),
                                     std::uniform_int_distribution<int64_t>(1, 99999)(rng)});
        invoices.push_back(inv);
    }
    const auto text = [this](const QString &sql) {
        auto r = conn->ExecuteQuery(sql);
        return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
    };
    // Half away from zero, of a value in ten-thousandths, to cents.
    const auto toCents = [](int64_t v) { return v >= 0 ? (v + 50) / 100 : -((-v + 50) / 100); };
    // A text with any spacing between its characters (the paper groups
    // thousands and sets a rate's name as its font spaces it).
    const auto spaced = [](const QString &s) {
        const QString bare = QString(s).remove(u' ');
        QStringList chars;
        for (const QChar ch : bare)
            chars << QRegularExpression::escape(QString(ch));
        return chars.join(u"\\s?"_s);
    };
    // "1234,56".
    const auto amount = [&](int64_t cents) {
        return spaced(u"%1%2,%3"_s.arg(cents < 0 ? u"-"_s : QString())
                          .arg(std::abs(cents) / 100)
                          .arg(std::abs(cents) % 100, 2, 10, QChar(u'0')));
    };
    const auto clear = [this] {
        for (const char *g : {"{T8-WAL-K}", "{T8-WAL-E}", "{T8-WAL-S}"}) {
            exec(u"DELETE FROM opng WHERE GUID = '%1'"_s.arg(QLatin1String(g)));
            exec(u"DELETE FROM oppo WHERE GUIDNg = '%1'"_s.arg(QLatin1String(g)));
        }
    };
    int n = 0, lines = 0;
    QStringList roads;
    for (const Invoice &inv : invoices) {
        SCOPED_TRACE(n);
        clear();
        ++n;
        // The classic road: the station writes the header and the positions
        // (each valued in currency, then in PLN at the rate), the save's
        // count of the header follows in one transaction.
        exec(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, KontrNazwa, waluta, kurs) VALUES ('{T8-WAL-K}', 80, "
             "'FE/K%1/2026', '2026-05-04', 'Bäckerei Korn', 97, %2)"_s.arg(n).arg(QLatin1String(inv.rate)));
        int lp = 0;
        for (const Position &p : inv.positions)
            exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, CenaNetWalzRab, cenanet, "
                 "idnvat, kurs, wartnetWal, wartnet, wartvat, wartbrt, vatWal, wartbrtWal) "
                 "SELECT UUID(), '{T8-WAL-K}', %1, 'T', 'Towar', 'szt', q, c, ROUND(c * k, 4), v.ID, k, w, n, "
                 "ROUND(n * v.`VALUE`, 2), n + ROUND(n * v.`VALUE`, 2), ROUND(w * v.`VALUE`, 4), "
                 "ROUND(w * (1 + v.`VALUE`), 4) FROM (SELECT q, c, k, w, ROUND(w * k, 2) AS n FROM (SELECT %2 / 1000 AS q, "
                 "%3 / 100 AS c, %4 AS k, ROUND(%2 / 1000 * %3 / 100, 2) AS w) a) b JOIN erp_vat v ON v.ID = %5"_s
                     .arg(++lp)
                     .arg(p.quantity)
                     .arg(p.price)
                     .arg(QLatin1String(inv.rate))
                     .arg(p.idnvat));
        exec(u"CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', '{T8-WAL-K}', 'OPNG.after.apply', 'Update.oper', '')"_s);
        // The edit copy's road: the same positions on the server's copy of a
        // new document, applied.
        exec(u"CALL Opng_E_init('INSERT', '{T8-WAL-E}', '', '', '')"_s);
        exec(u"CALL Opng_E_init_set('', '{T8-WAL-E}', 80, -1, '', 4, '', -1, 1, 0, -1, '', '', '', 0, '', '', '')"_s);
        exec(u"UPDATE opng_e SET waluta = 97, kurs = %1, KontrNazwa = 'Bäckerei Korn' WHERE GUID = '{T8-WAL-E}'"_s
                 .arg(QLatin1String(inv.rate)));
        exec(u"DELETE FROM oppo_e WHERE IdnOper_e = '{T8-WAL-E}'"_s);
        lp = 0;
        for (const Position &p : inv.positions)
            exec(u"INSERT INTO oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, lp, towrsymb, towrnazwa, idnvat, ilosc, cenanet, "
                 "kurs, usluga) VALUES (UUID(), '{T8-WAL-E}', '{T8-WAL-E}', '', %1, 'T', 'Towar', %2, "
                 "%3 / 1000, %4 / 100, %5, 1)"_s.arg(++lp)
                     .arg(p.idnvat)
                     .arg(p.quantity)
                     .arg(p.price)
                     .arg(QLatin1String(inv.rate)));
        exec(u"CALL opng_E_Let('PO.AfterPost', '{T8-WAL-E}', '', '')"_s);
        exec(u"CALL opng_E_Let('Apply', '{T8-WAL-E}', '', '1')"_s);
        exec(u"CALL opng_E_Let('Clear', '{T8-WAL-E}', '', '1')"_s);
        for (const char *guid : {"{T8-WAL-K}", "{T8-WAL-E}"}) {
            const QString g = QString::fromLatin1(guid);
            SCOPED_TRACE(guid);
            ASSERT_EQ(text(u"SELECT COUNT(*) FROM opng WHERE GUID = '%1'"_s.arg(g)), u"1"_s) << messages().toStdString();
            // The test's own count, in ten-thousandths, by rate id.
            std::map<int, int64_t> nets;
            auto pos = conn->ExecuteQuery(u"SELECT idnvat, CAST(ROUND(wartnetWal * 10000) AS SIGNED) FROM oppo "
                                          "WHERE GUIDNg = '%1' AND deleted = 0"_s.arg(g));
            ASSERT_EQ(pos->RowCount(), int(inv.positions.size()));
            for (int r = 0; r < pos->RowCount(); ++r)
                nets[VarToStr(pos->Value(r, 0)).toInt()] += VarToStr(pos->Value(r, 1)).toLongLong();
            QStringList expected, stored;
            for (const auto &[id, net] : nets) {
                const int64_t rate = text(u"SELECT CAST(ROUND(`VALUE` * 10000) AS SIGNED) FROM erp_vat WHERE ID = %1"_s.arg(id))
                                         .toLongLong();
                const int64_t netCents = toCents(net);
                // VAT of the cents at the rate, in ten-thousandths of a cent, to cents.
                const int64_t raw = netCents * rate; // cents × 1/10000
                const int64_t vat = raw >= 0 ? (raw + 5000) / 10000 : -((-raw + 5000) / 10000);
                if (netCents != 0)
                    expected << u"%1|%2|%3|%4"_s.arg(id).arg(netCents).arg(vat).arg(netCents + vat);
            }
            auto rows = conn->ExecuteQuery(u"SELECT w.idnvat, CAST(ROUND(w.NettoWal * 100) AS SIGNED), "
                                           "CAST(ROUND(w.VatWal * 100) AS SIGNED), CAST(ROUND(w.BruttoWal * 100) AS SIGNED), "
                                           "COALESCE(v.shortname, '') FROM opng_vat_wal w LEFT JOIN erp_vat v ON v.ID = w.idnvat "
                                           "WHERE w.GUIDNg = '%1' ORDER BY w.idnvat"_s.arg(g));
            QStringList patterns;
            for (int r = 0; r < rows->RowCount(); ++r) {
                stored << u"%1|%2|%3|%4"_s.arg(VarToStr(rows->Value(r, 0)), VarToStr(rows->Value(r, 1)),
                                                VarToStr(rows->Value(r, 2)), VarToStr(rows->Value(r, 3)));
                patterns << u"%1\\s+%2\\s+%3\\s+%4"_s.arg(spaced(VarToStr(rows->Value(r, 4))),
                                                            amount(VarToStr(rows->Value(r, 1)).toLongLong()),
                                                            amount(VarToStr(rows->Value(r, 2)).toLongLong()),
                                                            amount(VarToStr(rows->Value(r, 3)).toLongLong()));
            }
            EXPECT_EQ(stored, expected);
            // The header's totals in the currency: the rows' sums.
            int64_t sums[3] = {0, 0, 0};
            for (int r = 0; r < rows->RowCount(); ++r)
                for (int c = 0; c < 3; ++c)
                    sums[c] += VarToStr(rows->Value(r, c + 1)).toLongLong();
            const QString totals = u"%1|%2|%3|%3"_s.arg(sums[0]).arg(sums[1]).arg(sums[2]);
            EXPECT_EQ(text(u"SELECT CONCAT_WS('|', CAST(ROUND(nettowal * 100) AS SIGNED), CAST(ROUND(vatWal * 100) AS "
                           "SIGNED), CAST(ROUND(BruttoWal * 100) AS SIGNED), CAST(ROUND(CKwotaWal * 100) AS SIGNED)) "
                           "FROM opng WHERE GUID = '%1'"_s.arg(g)),
                      totals);
            roads << stored.join(u' ') + u' ' + totals;
            bool ok = false;
            const QString paper = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, g, u"PrintWithNoDialogs=1"_s, &ok)
                                      .replace(QChar(0xA0), u' ')
                                      .replace(QChar(0x202F), u' ');
            ASSERT_TRUE(ok) << messages().toStdString();
            // The summary adds up to the rate lines, in figures and words.
            patterns << spaced(u"Razem netto:"_s) + u"\\s*"_s + amount(sums[0])
                     << spaced(u"VAT:"_s) + u"\\s*"_s + amount(sums[1])
                     << spaced(u"Do zapłaty:"_s) + u"\\s*"_s + amount(sums[2]) + u"\\s*EUR"_s
                     << spaced(u"Słownie:"_s) +
                            (sums[2] % 100 == 0 ? u"[^\\n/]*EUR"_s
                                                : u"[^\\n]*"_s + spaced(u"%1/100"_s.arg(sums[2] % 100, 2, 10, QChar(u'0'))));
            for (const QString &line : patterns) {
                EXPECT_EQ(paper.count(QRegularExpression(line)), 2) << line.toStdString() << "\n" << paper.toStdString();
                ++lines;
            }
            if (n == 4 && g == u"{T8-WAL-E}"_s) {
                QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
                QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, u"1"_s, u"-singlefile"_s, lastPdf,
                                                  QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/faktura-walutowa-stawki"_s});
            }
        }
        // The same positions, the same table and totals on both roads.
        ASSERT_EQ(roads.size(), 2);
        EXPECT_EQ(roads[0], roads[1]);
        roads.clear();
    }
    EXPECT_GT(lines, 200);
    // A document saved before: no rows, its totals as that save counted
    // them (the złoty gross divided by the rate); the paper prints them and
    // its rate line from the positions.
    clear();
    exec(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, KontrNazwa, waluta, kurs, netto, vat, brutto, nettowal, "
         "vatWal, BruttoWal) VALUES ('{T8-WAL-S}', 80, 'FE/S/2026', '2026-05-04', 'Bäckerei Korn', 97, 4.3, 0.9, 0.21, "
         "1.11, 0.21, 0.05, 0.26)"_s);
    exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, CenaNetWalzRab, cenanet, idnvat, kurs, "
         "wartnetWal, wartnet, wartvat, wartbrt, vatWal, wartbrtWal) VALUES (UUID(), '{T8-WAL-S}', 1, 'T', 'Towar', 'szt', "
         "3, 0.07, 0.301, 15, 4.3, 0.21, 0.9, 0.21, 1.11, 0.0483, 0.2583)"_s);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM opng_vat_wal WHERE GUIDNg = '{T8-WAL-S}'"_s), u"0"_s);
    bool ok = false;
    const QString paper = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-WAL-S}"_s, u"PrintWithNoDialogs=1"_s, &ok)
                              .replace(QChar(0xA0), u' ')
                              .replace(QChar(0x202F), u' ');
    ASSERT_TRUE(ok) << messages().toStdString();
    for (const QString &line : {spaced(u"VAT:"_s) + u"\\s*"_s + amount(5),
                                spaced(u"Do zapłaty:"_s) + u"\\s*"_s + amount(26) + u"\\s*EUR"_s})
        EXPECT_EQ(paper.count(QRegularExpression(line)), 2) << line.toStdString() << "\n" << paper.toStdString();
    clear();
}

// The classic count's currency totals, case by case: an acquisition that
// settles its net settles the rows' net; an amount settled in another
// currency or at another rate, a typed table without positions and a
// document in złoty keep what their station wrote.
TEST_F(TradePresenter, TheCurrencyTotalsFollowTheRowsOnlyWhereTheyAreTheDocumentsOwn)
{
    exec(u"INSERT IGNORE INTO waluty (IDN, NazwaWaluty, Symbol) VALUES (97, 'euro', 'EUR'), (98, 'dolar', 'USD')"_s);
    struct Case {
        const char *name;
        const char *header;   // columns set on the header beside the kind's
        bool positions;
        const char *expected; // nettowal|vatWal|BruttoWal[|CKwotaWal]
    };
    // Three positions of 0,07 EUR at 23 % (the rows: 0,21 | 0,05 | 0,26).
    const Case cases[] = {
        {"sale", "rodzaj = 80, waluta = 97, kurs = 4.3", true, "0.2100|0.0500|0.2600|0.2600"},
        {"net settled", "rodzaj = 81, waluta = 97, kurs = 4.3, nettodorozrach = 1", true, "0.2100|0.0500|0.2600|0.2100"},
        {"other currency", "rodzaj = 80, waluta = 97, kurs = 4.3, waluta_rozliczen = 98, kurs_rozliczen = 4.0", true,
         "0.2100|0.0500|0.2600|9.9900"},
        {"other rate", "rodzaj = 80, waluta = 97, kurs = 4.3, waluta_rozliczen = 97, kurs_rozliczen = 4.0", true,
         "0.2100|0.0500|0.2600|9.9900"},
        {"typed, no positions", "rodzaj = 80, waluta = 97, kurs = 4.3, blokada_przeliczenia_tab_vat = 1, "
         "tabwartnetto10 = 0.9, tabwartvat10 = 0.21, tabwartbrutto10 = 1.11", false, "7.7700|8.8800|9.9900|9.9900"},
        // (Its amount to settle follows its złoty gross, by the settlements' own rule.)
        {"złoty", "rodzaj = 1, waluta = 0, kurs = 1", true, "7.7700|8.8800|9.9900"},
    };
    const auto text = [this](const QString &sql) {
        auto r = conn->ExecuteQuery(sql);
        return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *action : {"Update.oper", "Update.oper.from.tabwart_x"}) {
            SCOPED_TRACE(action);
            exec(u"DELETE FROM opng WHERE GUID = '{T8-WAL-C}'"_s);
            exec(u"DELETE FROM oppo WHERE GUIDNg = '{T8-WAL-C}'"_s);
            exec(u"INSERT INTO opng (GUID, nrdokfin, datawystaw, KontrNazwa, rozrachunek) VALUES ('{T8-WAL-C}', "
                 "'FE/C/2026', '2026-05-04', 'Bäckerei Korn', 1)"_s);
            exec(u"UPDATE opng SET %1, nettowal = 7.77, vatWal = 8.88, BruttoWal = 9.99, CKwotaWal = 9.99 "
                 "WHERE GUID = '{T8-WAL-C}'"_s.arg(QLatin1String(c.header)));
            if (c.positions)
                for (int lp = 1; lp <= 3; ++lp)
                    exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, idnvat, "
                         "kurs, wartnetWal, wartnet, wartvat, wartbrt, vatWal, wartbrtWal) VALUES (UUID(), '{T8-WAL-C}', "
                         "%1, 'T', 'Towar', 'szt', 1, 0.301, 15, 4.3, 0.07, 0.3, 0.07, 0.37, 0.0161, 0.0861)"_s.arg(lp));
            exec(u"CALL erp_vat_tools('%1', '{T8-WAL-C}', '', '', '', '')"_s.arg(QLatin1String(action)));
            const QString expected = QLatin1String(c.expected);
            EXPECT_EQ(text(u"SELECT CONCAT_WS('|', nettowal + 0, vatWal + 0, BruttoWal + 0, CKwotaWal + 0) FROM opng "
                           "WHERE GUID = '{T8-WAL-C}'"_s)
                          .section(u'|', 0, expected.count(u'|')),
                      expected);
        }
    }
    exec(u"DELETE FROM opng WHERE GUID = '{T8-WAL-C}'"_s);
    exec(u"DELETE FROM oppo WHERE GUIDNg = '{T8-WAL-C}'"_s);
}

// A correction prints the corrected invoice's number and date, its reason,
// each corrected position before and after the correction and the change,
// the change by VAT rate as the server sums it, the tax change and what is
// given back, in words. An earlier correction of the same position is the
// state before the next one; a corrected document of an earlier year is
// read from that year's table. Typed text is printed as it stands.
TEST_F(TradePresenter, ACorrectionShowsTheCorrectedInvoiceAndEachPositionBeforeAndAfter)
{
    for (const char *guid : {"{T8-KOR}", "{T8-KOR2}", "{T8-KOR19}"}) {
        exec(u"DELETE FROM opng WHERE GUID = '%1'"_s.arg(QString::fromLatin1(guid)));
        exec(u"DELETE FROM oppo WHERE GUIDNg = '%1'"_s.arg(QString::fromLatin1(guid)));
    }
    exec(u"DELETE FROM opng WHERE GUID IN (SELECT GUIDNg FROM oppo WHERE GUIDKorPO = '{T8-P1}')"_s);
    exec(u"DELETE FROM oppo WHERE GUIDKorPO = '{T8-P1}'"_s);
    exec(u"UPDATE opng SET datasprzed = '2026-05-02', Kontrnip = '5260250274' WHERE GUID = '{T8-FV}'"_s);
    exec(u"UPDATE oppo SET idnvat = 15 WHERE GUID = '{T8-P1}'"_s);
    const auto correction = [this](const QString &guid, const QString &number, int year, const QString &corrected,
                                   int quantity) {
        exec(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, datasprzed, KontrNazwa, Kontrnip, korektaGUID, "
             "korektanrdokfin, korektadata, RokKorekty, opis, netto, vat, brutto) VALUES ('%1', 3, '%2', '2026-05-10', "
             "'2026-05-02', 'Piekarnia Łan', '5260250274', '{T8-FV}', 'FV/8/2026', '2026-05-04', %3, "
             "'Zwrot ''uszkodzonego'' towaru [Dokument.nrdokfin]', %4 * 10, %4 * 2.3, %4 * 12.3)"_s
                 .arg(guid, number)
                 .arg(year)
                 .arg(quantity));
        exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, wartnet, wartvat, "
             "wartbrt, idnvat, GUIDKorPO, deleted) VALUES (UUID(), '%1', 1, 'MKA-1', 'Mąka żytnia', 'kg', %2, 10, "
             "%2 * 10, %2 * 2.3, %2 * 12.3, 15, '%3', 0)"_s.arg(guid)
                 .arg(quantity)
                 .arg(corrected));
        // The VAT table the save stores.
        exec(u"CALL erp_vat_tools('Update.oper', '%1', '', '', '', '')"_s.arg(guid));
    };
    const auto rate = [this] {
        auto r = conn->ExecuteQuery(u"SELECT shortname FROM erp_vat WHERE ID = 15"_s);
        return QRegularExpression::escape(VarToStr(r->Value(0, 0)));
    };
    correction(u"{T8-KOR}"_s, u"FVK/1/2026"_s, 0, u"{T8-P1}"_s, -4);
    QString text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-KOR}"_s, u"PrintWithNoDialogs=1"_s);
    EXPECT_EQ(presenter.BuiltInTemplateName, u"R_FVCorr_1L.fr3"_s);
    for (const QString &expected :
         {u"Faktura korygująca VAT"_s, u"nr FVK/1/2026"_s, u"Faktura nr FV/8/2026 z dnia 2026-05-04"_s,
          u"Przyczyna korekty: Zwrot 'uszkodzonego' towaru [Dokument.nrdokfin]"_s, u"NIP: 5260250274"_s,
          u"Data sprzedaży: 2026-05-02"_s, u"Podatek zmniejszono o kwotę: 9,20"_s, u"Do zwrotu: 49,20 PLN"_s,
          u"Słownie: "_s + ReportAmountInWords(49.2, u"PLN"_s, u"pl"_s)})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    const QString r = rate();
    for (const QString &line :
         {u"przed\\s+10\\s+10,00\\s+100,00\\s+%1\\s+23,00\\s+123,00"_s.arg(r),
          u"po\\s+6\\s+10,00\\s+60,00\\s+%1\\s+13,80\\s+73,80"_s.arg(r), u"zmiana\\s+-4\\s+-40,00\\s+-9,20\\s+-49,20"_s,
          u"%1\\s+-40,00\\s+-9,20\\s+-49,20"_s.arg(r)})
        EXPECT_TRUE(text.contains(QRegularExpression(line))) << line.toStdString() << "\n" << text.toStdString();

    // The next correction of the same position starts where the first ended.
    correction(u"{T8-KOR2}"_s, u"FVK/2/2026"_s, 0, u"{T8-P1}"_s, -1);
    text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-KOR2}"_s, u"PrintWithNoDialogs=1"_s);
    for (const QString &line : {u"przed\\s+6\\s+10,00\\s+60,00"_s, u"po\\s+5\\s+10,00\\s+50,00"_s,
                                u"Podatek zmniejszono o kwotę: 2,30"_s})
        EXPECT_TRUE(text.contains(QRegularExpression(line))) << line.toStdString() << "\n" << text.toStdString();
    // Its reference names the corrections of the position issued before it.
    exec(u"INSERT INTO operdoc (rodzaj, nazwa, opis) VALUES (1, 'ST FV', 'Faktura VAT') "
         "ON DUPLICATE KEY UPDATE opis = 'Faktura VAT'"_s);
    for (const auto &[guid, expected] :
         {std::pair{u"{T8-KOR}"_s, u"korekta dokumentu: Faktura VAT   Nr FV/8/2026 wyst. 2026-05-04;"_s},
          std::pair{u"{T8-KOR2}"_s,
                    u"korekta dokumentu: Faktura VAT   Nr FV/8/2026 wyst. 2026-05-04;dotychczasowe korekty: FVK/1/2026"_s}}) {
        EXPECT_TRUE(request(u"STZTMGZM_FV_DEFAULT"_s, guid));
        ASSERT_TRUE(presenter.CanPresent());
        presenter.ReadValuesFromIReg();
        presenter.Update_V_Values();
        Variant v;
        presenter.RepGetValue(u"V_KorektaDotyczy"_s, v);
        EXPECT_EQ(VarToStr(v), expected);
    }

    // A corrected document of 2019 is read from that year's table.
    exec(u"DROP TABLE IF EXISTS oppo2019"_s);
    exec(u"CREATE TABLE oppo2019 LIKE oppo"_s);
    exec(u"INSERT INTO oppo2019 (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, wartnet, wartvat, "
         "wartbrt, idnvat) VALUES ('{T8-P2019}', '{T8-FV2019}', 1, 'MKA-1', 'Mąka żytnia', 'kg', 3, 10, 30, 6.9, 36.9, "
         "15)"_s);
    correction(u"{T8-KOR19}"_s, u"FVK/3/2026"_s, 2019, u"{T8-P2019}"_s, -1);
    text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-KOR19}"_s, u"PrintWithNoDialogs=1"_s);
    EXPECT_TRUE(text.contains(QRegularExpression(u"przed\\s+3\\s+10,00\\s+30,00"_s))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(u"po\\s+2\\s+10,00\\s+20,00"_s))) << text.toStdString();
    exec(u"DROP TABLE oppo2019"_s);
    QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
    printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-KOR}"_s, u"PrintWithNoDialogs=1"_s);
    QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, u"1"_s, u"-singlefile"_s, lastPdf,
                                      QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/faktura-korygujaca"_s});
}

// A correction that only changes a position's rate takes the position off at
// its old rate and puts it on at the new one in the rates table; a later
// correction of the same position starts from the rate the first left.
TEST_F(TradePresenter, ACorrectionOfTheRateMovesThePositionBetweenTheRates)
{
    exec(u"DELETE FROM opng WHERE GUID IN (SELECT GUIDNg FROM oppo WHERE GUIDKorPO = '{T8-P1}')"_s);
    exec(u"DELETE FROM oppo WHERE GUIDKorPO = '{T8-P1}'"_s);
    exec(u"UPDATE oppo SET idnvat = 15 WHERE GUID = '{T8-P1}'"_s);
    const auto correction = [this](const QString &guid, const QString &number, int vat, const QString &values) {
        exec(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, datasprzed, KontrNazwa, korektaGUID, "
             "korektanrdokfin, korektadata, opis) VALUES ('%1', 3, '%2', '2026-05-10', '2026-05-02', 'Piekarnia Łan', "
             "'{T8-FV}', 'FV/8/2026', '2026-05-04', 'Zmiana stawki')"_s.arg(guid, number));
        exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, wartnet, wartvat, "
             "wartbrt, idnvat, GUIDKorPO, deleted) VALUES (UUID(), '%1', 1, 'MKA-1', 'Mąka żytnia', 'kg', 0, 10, %2, "
             "%3, '{T8-P1}', 0)"_s.arg(guid, values)
                 .arg(vat));
        exec(u"CALL erp_vat_tools('Update.oper', '%1', '', '', '', '')"_s.arg(guid));
    };
    // 100 net at 23 % moved to 8 %: VAT 23 → 8.
    correction(u"{T8-KORV}"_s, u"FVK/5/2026"_s, 16, u"0, -15, -15"_s);
    QString text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-KORV}"_s, u"PrintWithNoDialogs=1"_s);
    for (const QString &line : {u"23 ?%\\s+-100,00\\s+-23,00\\s+-123,00"_s, u"8 ?%\\s+100,00\\s+8,00\\s+108,00"_s})
        EXPECT_TRUE(text.contains(QRegularExpression(line))) << line.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(u"Podatek zmniejszono o kwotę: 15,00"_s)) << text.toStdString();
    // Then from 8 % to 5 %: the position leaves 8 % (what it holds after the
    // first correction), 23 % is not touched.
    correction(u"{T8-KORV2}"_s, u"FVK/6/2026"_s, 8, u"0, -3, -3"_s);
    text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-KORV2}"_s, u"PrintWithNoDialogs=1"_s);
    for (const QString &line : {u"8 ?%\\s+-100,00\\s+-8,00\\s+-108,00"_s, u"5 ?%\\s+100,00\\s+5,00\\s+105,00"_s})
        EXPECT_TRUE(text.contains(QRegularExpression(line))) << line.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(u"23 ?%\\s+-?100,00"_s))) << text.toStdString();
    for (const char *guid : {"{T8-KORV}", "{T8-KORV2}"}) {
        exec(u"DELETE FROM oppo WHERE GUIDNg = '%1'"_s.arg(QString::fromLatin1(guid)));
        exec(u"DELETE FROM opng WHERE GUID = '%1'"_s.arg(QString::fromLatin1(guid)));
    }
}

// An order prints from the orders: its number, the ordering party from its
// card with the NIP, and its positions with their dates; its title by its
// kind.
TEST_F(TradePresenter, AnOrderPrintsFromTheOrders)
{
    exec(u"DELETE FROM kontrah WHERE GUID = '{T8-K}'"_s);
    exec(u"INSERT INTO kontrah (GUID, symbol, nazwa, nip, ulica, zipcode, NazwaMiasta) VALUES ('{T8-K}', 'T8K', "
         "'Młyn „Zboże” Sp. j.', '7740001454', 'ul. Polna 3', '33-100', 'Tarnów')"_s);
    exec(u"UPDATE zmng SET nrzamw = 'ZO/3/2026', nrzamwkontr = 'ZAM-77', kontrGUID = '{T8-K}' WHERE GUID = '{T8-ZM}'"_s);
    exec(u"DELETE FROM zmpo WHERE idnng = '{T8-ZM}'"_s);
    exec(u"INSERT INTO zmpo (GUID, idnng, towrnazwa, ilosc, terminrealizacji) VALUES ('{T8-ZP1}', '{T8-ZM}', "
         "'Mąka pszenna typ 650', 25, '2026-06-01'), ('{T8-ZP2}', '{T8-ZM}', 'Drożdże', 2, '2026-06-03')"_s);
    exec(u"INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, ugrpGUID) VALUES ('STZTMGZM_ZAMOWIENIE', 'Zamówienie', "
         "'ALL')"_s);
    exec(u"DELETE FROM rep_sekcje WHERE scenario = 'STZTMGZM_ZAMOWIENIE'"_s);
    bool ok = false;
    const QString text = printToPdf(u"STZTMGZM_ZAMOWIENIE"_s, u"{T8-ZM}"_s, u"PrintWithNoDialogs=1"_s, &ok);
    ASSERT_TRUE(ok) << messages().toStdString();
    EXPECT_FALSE(messages().contains(TRDocumentPresentRep::NotSavedMessage)) << messages().toStdString();
    EXPECT_EQ(presenter.BuiltInTemplateName, u"R_ZM1L.fr3"_s);
    for (const QString &expected :
         {u"Potwierdzenie zamówienia"_s, u"nr ZO/3/2026"_s, u"Numer zamawiającego: ZAM-77"_s,
          u"Termin realizacji: 2026-06-01"_s, u"Młyn „Zboże” Sp. j."_s, u"ul. Polna 3, 33-100 Tarnów"_s,
          u"NIP: 7740001454"_s, u"Mąka pszenna typ 650"_s, u"Drożdże"_s, u"2026-06-03"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(text.count(u"Drożdże"_s), 1) << "an order prints no copies";

    // "KatCol0" limits the positions to goods of that first category; a
    // value that is no integer matches none, and an order without
    // positions prints nothing.
    exec(u"DELETE FROM TowrNg WHERE GUID IN ('{T8-T3}', '{T8-T4}')"_s);
    exec(u"INSERT INTO TowrNg (GUID, symbol, nazwa, katcol0) VALUES ('{T8-T3}', 'MKA-650', 'Mąka', 5), "
         "('{T8-T4}', 'DRO', 'Drożdże', 6)"_s);
    exec(u"UPDATE zmpo SET idntowr = IF(GUID = '{T8-ZP1}', '{T8-T3}', '{T8-T4}') WHERE idnng = '{T8-ZM}'"_s);
    for (const auto &[param, flour, yeast] :
         {std::tuple{u"KatCol0=5"_s, true, false}, std::tuple{u"KatCol0=6"_s, false, true},
          std::tuple{u"KatCol0=5 OR 1=1"_s, false, false}, std::tuple{u"KatCol0=7"_s, false, false}}) {
        SCOPED_TRACE(param.toStdString());
        const QString limited =
            printToPdf(u"STZTMGZM_ZAMOWIENIE"_s, u"{T8-ZM}"_s, u"PrintWithNoDialogs=1;"_s + param, &ok);
        EXPECT_EQ(ok, flour || yeast) << messages().toStdString();
        EXPECT_EQ(limited.contains(u"Mąka pszenna typ 650"_s), flour) << limited.toStdString();
        EXPECT_EQ(limited.contains(u"Drożdże"_s), yeast) << limited.toStdString();
    }
    exec(u"DELETE FROM kontrah WHERE GUID = '{T8-K}'"_s);
}

TEST(TradeVariables, LanguageFlags)
{
    for (const auto &[lang, flag] : {std::pair{u"DE"_s, -1}, std::pair{u"ru"_s, -1}, std::pair{u"EN"_s, 1},
                                     std::pair{u"cs"_s, 1}, std::pair{u"pl"_s, 0}, std::pair{u"PL"_s, 0},
                                     std::pair{QString(), 0}})
        EXPECT_EQ(TRSTZTMGPresentRep::LanguageFlagOf(lang), flag) << lang.toStdString();
}

// The variables a template reads, for documents and settings as the server
// stores them; a name written with "<" is not answered.
TEST_F(TradePresenter, TheVariablesOfTheDocument)
{
    exec(u"DELETE FROM kontrah WHERE GUID = '{T8-K}'"_s);
    exec(u"INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{T8-K}', 'T8K', 'Klient')"_s);
    exec(u"UPDATE opng SET kontrGUID = '{T8-K}', uwagi = 'Towar odebrany', nrdokkas = 'KW/2/2026' "
         "WHERE GUID = '{T8-FV}'"_s);
    exec(u"INSERT INTO operdoc (rodzaj, nazwa, opis) VALUES (1, 'ST FV', 'Faktura VAT') "
         "ON DUPLICATE KEY UPDATE opis = 'Faktura VAT'"_s);
    RegKelt()->WriteString(u"O_NIP"_s, u"873-000-12-46"_s, u"Owner"_s, 1);
    const auto value = [this](const QString &name, const QString &params = QString()) {
        EXPECT_TRUE(request(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, params));
        EXPECT_TRUE(presenter.CanPresent());
        presenter.ReadValuesFromIReg();
        presenter.Update_V_Values();
        Variant v(u"bez zmian"_s);
        presenter.RepGetValue(name, v);
        return VarToStr(v);
    };
    struct Case {
        const char *setup;   // a statement, or a setting "key=value"
        const char *name;
        const char *params;
        const char *expected;
    };
    const Case cases[] = {
        {"UPDATE kontrah SET lang_id = 'DE' WHERE GUID = '{T8-K}'", "V_CurrentLang", "", "-1"},
        {"UPDATE kontrah SET lang_id = 'EN' WHERE GUID = '{T8-K}'", "V_CurrentLang", "", "1"},
        {"UPDATE kontrah SET lang_id = 'pl' WHERE GUID = '{T8-K}'", "V_CurrentLang", "", "0"},
        {"", "V_Uwagi", "", "Towar odebrany"},
        {"", "<V_Uwagi", "", "bez zmian"},
        {"UPDATE opng SET rodzaj = 21 WHERE GUID = '{T8-FV}'", "V_KasaWN", "", "Kasa MA"},
        {"", "V_KasaMA", "", "Kasa WN"},
        {"", "V_DocRodzaj", "", "Dok. KS KW (Kasa) - do FV Nr: KW/2/2026"},
        {"UPDATE opng SET rodzaj = 20 WHERE GUID = '{T8-FV}'", "V_KasaWN", "", "Kasa WN"},
        {"UPDATE opng SET rodzaj = 1 WHERE GUID = '{T8-FV}'", "V_KasaWN", "", ""},
        {"", "V_DocRodzaj", "", "Faktura VAT"},
        {"", "V_DocRodzaj", "NaglowekFaktury=Faktura pro forma", "Faktura pro forma"},
        {"", "V_Rodzaj", "WymusRodzaj=3", "3"},
        {"", "V_DrukujKurs", "", "0"},
        {"DrukowacKursNaFakturzeEksportowej=1", "V_DrukujKurs", "", "1"},
        {"DrukowacKursNaFakturzeEksportowej=2", "V_DrukujKurs", "", "0"},
        {"UPDATE opng SET dataplatnosci = NULL WHERE GUID = '{T8-FV}'", "V_Termin", "", ""},
        {"", "L_PlatneDo", "", ""},
        {"UPDATE opng SET dataplatnosci = '2026-06-03' WHERE GUID = '{T8-FV}'", "V_Termin", "", "03-06-2026"},
        {"", "L_PlatneDo", "", "Płatne do"},
        {"", "V_NIPFirmy", "", "873-000-12-46"},
        {"UPDATE opng SET rodzaj = 80 WHERE GUID = '{T8-FV}'", "V_NIPFirmy", "", "PL8730001246"},
        {"UPDATE opng SET rodzaj = 1 WHERE GUID = '{T8-FV}'", "V_NumerMagazynu", "", ""},
        {"UPDATE opng SET nrdokmag = 'WZ/9/2026' WHERE GUID = '{T8-FV}'", "V_NumerMagazynu", "", ""},
        {"Drukuj_Numer_WZ_na_FV=1", "V_NumerMagazynu", "", "Do WZ: WZ/9/2026"},
    };
    for (const Case &c : cases) {
        const QString setup = QString::fromUtf8(c.setup);
        SCOPED_TRACE(setup.toStdString() + " " + c.name + " " + c.params);
        if (setup.startsWith(u"UPDATE"_s))
            exec(setup);
        else if (!setup.isEmpty())
            RegKelt()->WriteInteger(setup.section(u'=', 0, 0), setup.section(u'=', 1).toInt(), u"Wydruki"_s);
        EXPECT_EQ(value(QString::fromUtf8(c.name), QString::fromUtf8(c.params)), QString::fromUtf8(c.expected));
    }
    // A section's parameter of the same name wins over the document's remarks.
    exec(u"DELETE FROM rep_sekcje WHERE scenario = 'T8_UWAGI'"_s);
    exec(u"INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, ugrpGUID) VALUES ('T8_UWAGI', 'Uwagi', 'ALL')"_s);
    exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies) VALUES ('T8_UWAGI', 1, "
         "'STZTMGZM_FV.xml', 'V_Uwagi=abc;Egzemplarz=ORYGINAŁ', 'FV', 'Oryginał', 1)"_s);
    const QString text = printToPdf(u"T8_UWAGI"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s);
    EXPECT_TRUE(text.contains(u"Uwagi: abc"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Towar odebrany"_s)) << text.toStdString();
    exec(u"DELETE FROM kontrah WHERE GUID = '{T8-K}'"_s);
}

// A composite invoice shows the positions of its warehouse documents. The
// invoice's WZ copies chosen in the copies dialog print the delivery note
// after the invoice; a composite invoice refuses them (its warehouse
// documents print one by one) and prints nothing.
TEST_F(TradePresenter, CompositeInvoicesAndWzCopies)
{
    exec(u"DELETE FROM opng WHERE GUID = '{T8-WZ}'"_s);
    exec(u"DELETE FROM oppo WHERE GUIDNg = '{T8-WZ}'"_s);
    exec(u"INSERT INTO opng (GUID, rodzaj, nrdokmag, datawystaw, KontrNazwa) VALUES ('{T8-WZ}', 10, 'WZ/5/2026', "
         "'2026-05-03', 'Piekarnia Łan')"_s);
    exec(u"INSERT INTO oppo (GUID, GUIDNg, idnOperfin, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, wartnet, "
         "wartvat, wartbrt) SELECT '{T8-PW}', '{T8-WZ}', idn, 1, 'OTR', 'Otręby pszenne', 'kg', 5, 2, 10, 0.8, 10.8 "
         "FROM opng WHERE GUID = '{T8-FV}'"_s);
    // The WZ copies of a plain invoice.
    int warehouseCopies = 2;
    PrintCopiesDialogExec() = [&warehouseCopies](QDialog &d) {
        d.findChild<QCheckBox *>(u"CBMagazyn"_s)->setChecked(warehouseCopies > 0);
        d.findChild<QSpinBox *>(u"SEMagazyn"_s)->setValue(warehouseCopies);
        d.findChild<QCheckBox *>(u"CBDokument"_s)->setChecked(false);
        return int(QDialog::Accepted);
    };
    bool ok = false;
    QString text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, QString(), &ok);
    ASSERT_TRUE(ok) << messages().toStdString();
    EXPECT_EQ(presenter.WarehouseCopies, 2);
    EXPECT_EQ(text.count(u"Wydanie zewnętrzne"_s), 2) << text.toStdString();
    EXPECT_EQ(text.count(u"Do faktury nr FV/8/2026"_s), 2) << text.toStdString();
    EXPECT_EQ(text.count(u"Mąka żytnia"_s), 3) << "the invoice and its two WZ copies";
    EXPECT_FALSE(text.contains(u"Otręby"_s));

    // The composite invoice: the warehouse document's positions.
    exec(u"UPDATE opng SET FVRUdoWZ = 1 WHERE GUID = '{T8-FV}'"_s);
    warehouseCopies = 0;
    text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, QString(), &ok);
    ASSERT_TRUE(ok) << messages().toStdString();
    EXPECT_TRUE(text.contains(u"Otręby pszenne"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Mąka żytnia"_s)) << text.toStdString();
    // With WZ copies asked for: refused, nothing printed.
    warehouseCopies = 1;
    services.Screen->Calls.clear();
    text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, QString(), &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    EXPECT_TRUE(messages().contains(u"dokumentu składającego się z dokumentów zewnętrznych"_s))
        << messages().toStdString();
}

// The buyer's company contacts as the server formats them (not its
// employees', not inactive ones), the document's warehouses and the layout
// settings a template reads; each switch turns its part off.
TEST_F(TradePresenter, ContactsWarehousesAndLayoutVariables)
{
    exec(u"DELETE FROM kontrah WHERE GUID = '{T8-K}'"_s);
    exec(u"INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{T8-K}', 'T8K', 'Klient')"_s);
    exec(u"DELETE FROM kontakty WHERE kontrGUID = '{T8-K}'"_s);
    exec(u"INSERT INTO kontakty (GUID, kontrGUID, osobaGUID, typ_medium, adres, nieaktywny) VALUES "
         "(UUID(), '{T8-K}', '', 0, '146212345', 0), (UUID(), '{T8-K}', '', 1, '146212399', 0), "
         "(UUID(), '{T8-K}', '', 3, 'biuro@klient.pl', 0), (UUID(), '{T8-K}', '{T8-O}', 3, 'zzz@klient.pl', 0), "
         "(UUID(), '{T8-K}', '', 3, 'zzz-stary@klient.pl', 1)"_s);
    exec(u"INSERT INTO Magazyny (IdnMagazynu, Opis) VALUES (908, 'Magazyn wyrobów gotowych'), (909, 'Sklep Rynek') "
         "ON DUPLICATE KEY UPDATE Opis = VALUES(Opis)"_s);
    exec(u"UPDATE opng SET kontrGUID = '{T8-K}', zmagazynu = 908, domagazynu = 909 WHERE GUID = '{T8-FV}'"_s);
    const QString phone = probe(u"SELECT PIM_PhoneNumber('FMT1', '146212345', 0)"_s);
    const QString fax = probe(u"SELECT PIM_PhoneNumber('FMT1', '146212399', 1)"_s);
    ASSERT_FALSE(phone.isEmpty());
    RegKelt()->WriteString(u"Regon"_s, u"123456785"_s, u"DaneFirmy"_s);
    RegKelt()->WriteString(u"Uwagi1"_s, u"Towar pozostaje własnością sprzedawcy"_s, u"OPNGINFOPATH"_s);
    RegKelt()->WriteString(u"Uwagi na FV Eksportowej"_s, u"Export delivery"_s, u"Wydruki"_s);
    exec(u"UPDATE kontrah SET UwagiNaFV = 'Dostawa do rampy 2' WHERE GUID = '{T8-K}'"_s);
    RegKelt()->WriteString(u"Dodatkowe uwagi na fakturze"_s, u"Dziękujemy za zakupy"_s, u"Wydruki\\FV"_s);
    exec(u"INSERT INTO osoby (GUID, Imiona, Nazwisko) VALUES ('E', 'Ewa', 'Kos') "
         "ON DUPLICATE KEY UPDATE Imiona = 'Ewa', Nazwisko = 'Kos'"_s);
    const auto value = [this](const QString &name) {
        EXPECT_TRUE(request(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s));
        EXPECT_TRUE(presenter.CanPresent());
        presenter.ReadValuesFromIReg();
        presenter.Update_V_Values();
        Variant v;
        EXPECT_TRUE(presenter.GetReportValue(name, v)) << name.toStdString();
        return VarToStr(v);
    };
    struct Case {
        QString setting;   // "path|key=number", applied before the name is read
        QString name, expected;
    };
    const Case cases[] = {
        {QString(), u"V_TelefonNabywcy"_s, phone},
        {QString(), u"V_KontrahFax"_s, fax},
        {QString(), u"V_TelNabywcy"_s, fax},
        {QString(), u"V_KontrahEMail"_s, u"biuro@klient.pl"_s},
        {QString(), u"V_MagCommentA"_s, u"Sklep Rynek"_s},
        {QString(), u"V_MagCommentB"_s, u"Magazyn wyrobów gotowych"_s},
        {QString(), u"V_MagVisible"_s, u"1"_s},
        {QString(), u"V_REGONFirmy"_s, u"123456785"_s},
        {QString(), u"V_UwagiDodatkowe"_s, u"Dziękujemy za zakupy"_s},
        {QString(), u"V_WagaJednostka"_s, u"kg"_s},
        {QString(), u"V_DrukujWageNaFV"_s, u"0"_s},
        {QString(), u"V_DrukujUslugiNaDokMag"_s, u"1"_s},
        {QString(), u"V_HeaderHeight"_s, u"300"_s},
        {QString(), u"V_UwagiCFG1"_s, u"Towar pozostaje własnością sprzedawcy"_s},
        {QString(), u"V_UwagiDoKontrahenta"_s, u"Dostawa do rampy 2"_s},
        {QString(), u"V_ShowKontrahSymbol"_s, u"0"_s},
        {u"Wydruki|WydrukujNumerFaksuNabywcy=0"_s, u"V_KontrahEMail"_s, QString()},
        {QString(), u"V_TelefonNabywcy"_s, QString()},
        {u"Wydruki|Informacje o magazynie na Fakturze=0"_s, u"V_MagCommentA"_s, QString()},
        {QString(), u"V_MagVisible"_s, u"0"_s},
        {u"Wydruki\\FV|Drukuj wage na FV/WZ=1"_s, u"V_DrukujWageNaFV"_s, u"1"_s},
        {QString(), u"V_PodpisOsoba_L"_s, u"Ewa Kos"_s},
        {QString(), u"V_podpis1"_s, u"wystawił"_s},
        {QString(), u"V_podpis3"_s, QString()},
        {u"Wydruki\\FV|Pokazuj nazwisko wyst FV=0"_s, u"V_PodpisOsoba_L"_s, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.setting + u' ' + c.name).toStdString());
        if (!c.setting.isEmpty()) {
            const QString key = c.setting.section(u'|', 1).section(u'=', 0, 0);
            RegKelt()->WriteInteger(key, c.setting.section(u'=', 1).toInt(), c.setting.section(u'|', 0, 0));
        }
        EXPECT_EQ(value(c.name), c.expected);
    }
    // A delivery note's captions by its own letters.
    RegKelt()->WriteString(u"WydrukWZpodpis2tresc"_s, u"Odebrał kierowca"_s, u"Wydruki"_s);
    exec(u"UPDATE opng SET rodzaj = 10 WHERE GUID = '{T8-FV}'"_s);
    EXPECT_EQ(value(u"V_podpis2"_s), u"Odebrał kierowca"_s);
    EXPECT_EQ(value(u"V_podpis1"_s), u"wystawił"_s);
    // An export invoice's own remarks.
    exec(u"UPDATE opng SET rodzaj = 80 WHERE GUID = '{T8-FV}'"_s);
    EXPECT_EQ(value(u"V_UwagiCFG1"_s), u"Export delivery"_s);
    exec(u"UPDATE opng SET rodzaj = 1 WHERE GUID = '{T8-FV}'"_s);
}

// The first section's statements CALL1..CALL4 fill the report's datasets
// "frDBSTZTMGCallValue".."4": the document's GUID and, in CALL1 and CALL2,
// the request's first option are bound values; a statement other than one
// SELECT or CALL is refused with a message, and a procedure that writes
// cannot write.
TEST_F(TradePresenter, TheFirstSectionsStatementsFillTheCallDatasets)
{
    exec(u"CREATE OR REPLACE PROCEDURE t8_czyta(IN g VARCHAR(38)) READS SQL DATA "
         "SELECT nrdokfin AS numer FROM opng WHERE GUID = g"_s);
    exec(u"CREATE OR REPLACE PROCEDURE t8_pisze() MODIFIES SQL DATA "
         "UPDATE opng SET uwagi = 'zapisane' WHERE GUID = '{T8-FV}'"_s);
    exec(u"UPDATE opng SET uwagi = '' WHERE GUID = '{T8-FV}'"_s);
    put(u"Reports"_s, u"T8_Call.fr3"_s, QByteArray(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<report name=\"Dane sekcji\" paper=\"A4\" orientation=\"portrait\" "
        "margins=\"10 10 10 10\">\n<band kind=\"title\" name=\"T\" height=\"5\"><text name=\"N\" left=\"0\" top=\"0\" "
        "width=\"190\" height=\"5\">Dokument [Dokument.nrdokfin]</text></band>\n"
        "<band kind=\"data\" name=\"D1\" dataset=\"frDBSTZTMGCallValue\" height=\"5\"><text name=\"A\" left=\"0\" "
        "top=\"0\" width=\"190\" height=\"5\">C1|[numer]|</text></band>\n"
        "<band kind=\"data\" name=\"D2\" dataset=\"frDBSTZTMGCallValue2\" height=\"5\"><text name=\"B\" left=\"0\" "
        "top=\"0\" width=\"190\" height=\"5\">C2|[ile]|</text></band>\n</report>\n"));
    exec(u"INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES ('T8_Call.fr3', 'T8_Call.fr3', 'PRN')"_s);
    exec(u"INSERT INTO rep_scenariusze (GUID, nazwa, ugrpGUID) VALUES ('T8_CALL', 'Dane sekcji', 'ALL')"_s);
    const auto print = [this](const QString &call1, const QString &tranche, bool *ok) {
        exec(u"DELETE FROM rep_sekcje WHERE scenario = 'T8_CALL'"_s);
        QString params = u"CALL1=%1\nCALL2=SELECT COUNT(*) AS ile FROM oppo WHERE GUIDNg = [GUID] AND deleted = 0 "
                         "AND '#transza_zamow#' = '2'"_s.arg(call1);
        exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies) VALUES ('T8_CALL', 1, "
             "'T8_Call.fr3', '%1', 'FV', 'Dane', 1)"_s.arg(params.replace(u'\'', u"''"_s)));
        services.Screen->Calls.clear();
        const QString out = folder.filePath(u"pdf%1"_s.arg(++pdfRuns));
        QDir().mkpath(out);
        *ok = presenter.PresentForGUID(u"T8_CALL"_s, u"{T8-FV}"_s, pmPDF, Variant(tranche), Variant(),
                                       u"PrintMode=PDF;PrintWithNoDialogs=1;OutputPath=%1"_s.arg(out));
        const QStringList files = QDir(out).entryList(QDir::Files);
        return files.size() == 1 ? pdfText(out + u'/' + files.front()) : QString();
    };
    struct Case {
        QString call1, tranche;
        QStringList expected;   // in the text, or in the messages when it starts with "!"
    };
    const Case cases[] = {
        {u"CALL t8_czyta('%s')"_s, u"2"_s, {u"C1|FV/8/2026|"_s, u"C2|1|"_s}},
        {u"SELECT nrdokfin AS numer FROM opng WHERE GUID = %s"_s, u"2' OR '1'='1"_s, {u"C1|FV/8/2026|"_s, u"C2|0|"_s}},
        {u"DELETE FROM oppo WHERE GUIDNg = '%s'"_s, u"2"_s,
         {u"!Polecenie CALL1 sekcji wydruku nie zostało wykonane"_s, u"!tylko jednym poleceniem SELECT lub CALL"_s}},
        {u"SELECT 1 AS numer FROM DUAL WHERE 1 = 0 UNION SELECT GUID FROM opng WHERE GUID = '%s' "
         "INTO OUTFILE '%1'"_s.arg(folder.filePath(u"t8-plik"_s)),
         u"2"_s, {u"!Polecenie CALL1 sekcji wydruku nie zostało wykonane"_s}},
        {u"CALL t8_pisze()"_s, u"2"_s, {u"!Polecenie CALL1 sekcji wydruku nie zostało wykonane"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call1.toStdString());
        bool ok = false;
        const QString text = print(c.call1, c.tranche, &ok);
        for (const QString &e : c.expected) {
            if (e.startsWith(u'!'))
                EXPECT_TRUE(messages().contains(e.mid(1))) << e.toStdString() << "\n" << messages().toStdString();
            else
                EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString() << messages().toStdString();
        }
    }
    // Nothing the refused statements named was changed.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM oppo WHERE GUIDNg = '{T8-FV}' AND deleted = 0"_s), u"1"_s);
    EXPECT_EQ(probe(u"SELECT uwagi FROM opng WHERE GUID = '{T8-FV}'"_s), QString());
    EXPECT_FALSE(QFile::exists(folder.filePath(u"t8-plik"_s)));
    EXPECT_EQ(probe(u"SELECT @@session.tx_read_only"_s), u"0"_s) << "the session writes again";
}

// The counterparty's receivables on its document: what it had to pay before
// the document's day (its settled documents as payer, charges less
// payments), the balance with the document, and its last cash or bank
// receipt before that day.
TEST_F(TradePresenter, TheReceivablesBalanceOfTheCounterparty)
{
    exec(u"DELETE FROM opng WHERE GUID LIKE '{T8-S%'"_s);
    exec(u"UPDATE opng SET kontrGUID = '{T8-K}', datawystaw = '2026-05-04', brutto = 123 WHERE GUID = '{T8-FV}'"_s);
    exec(u"INSERT INTO opng (GUID, rodzaj, kontrGUID, platnikGUID, rozrachunek, CWN, CKwota, brutto, datawystaw, "
         "deleted) VALUES "
         "('{T8-S1}', 1, '{T8-K}', '{T8-K}', 1, 1, 200, 200, '2026-04-01', 0), "
         "('{T8-S2}', 20, '{T8-K}', '{T8-K}', 1, 0, 50, 50, '2026-04-10', 0), "
         "('{T8-S3}', 20, '{T8-K}', '{T8-K}', 1, 0, 30, 30, '2026-04-08', 0), "
         "('{T8-S4}', 1, '{T8-K}', '{T8-K}', 1, 1, 999, 999, '2026-06-01', 0), "
         "('{T8-S5}', 1, '{T8-K}', '{T8-K}', 1, 1, 777, 777, '2026-04-02', 1), "
         "('{T8-S6}', 1, '{T8-K}', '{T8-K}', 0, 1, 555, 555, '2026-04-02', 0), "
         "('{T8-S7}', 1, '{T8-INNY}', '{T8-INNY}', 1, 1, 333, 333, '2026-04-02', 0)"_s);
    ASSERT_TRUE(request(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s));
    ASSERT_TRUE(presenter.CanPresent());
    presenter.Update_V_Values();
    const auto value = [this](const QString &name) {
        Variant v;
        presenter.RepGetValue(name, v);
        return VarToStr(v);
    };
    EXPECT_EQ(value(u"V_SaldoNaleznosci"_s), u"120,00"_s);
    EXPECT_EQ(value(u"V_SaldoDoZaplaty"_s), u"243,00"_s);
    EXPECT_EQ(value(u"V_SaldoOstatniaWplata"_s), u"50,00"_s);
    EXPECT_EQ(value(u"V_SaldoOstatniaDataZaplaty"_s), u"2026-04-10"_s);
    // No receipt before the day: no date.
    exec(u"UPDATE opng SET datawystaw = '2026-04-05' WHERE GUID = '{T8-FV}'"_s);
    ASSERT_TRUE(request(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s));
    ASSERT_TRUE(presenter.CanPresent());
    presenter.Update_V_Values();
    EXPECT_EQ(value(u"V_SaldoNaleznosci"_s), u"200,00"_s);
    EXPECT_EQ(value(u"V_SaldoOstatniaDataZaplaty"_s), u"b/d"_s);
    EXPECT_EQ(value(u"V_SaldoOstatniaWplata"_s), u"0,00"_s);
    exec(u"DELETE FROM opng WHERE GUID LIKE '{T8-S%'"_s);
}

// A document without positions is not printed, with the message, unless
// its kind prints without them or the setting allows it (then it prints);
// a correction without positions always prints, with a notice under the
// setting.
TEST_F(TradePresenter, ADocumentWithoutPositions)
{
    exec(u"UPDATE oppo SET deleted = 1 WHERE GUIDNg = '{T8-FV}'"_s);
    struct Case {
        int kind;
        bool allowed;
        bool prints;
        const char *message;
    };
    for (const Case &c : {Case{1, false, false, "Niniejszy dokument nie zawiera pozycji."}, Case{34, false, true, ""},
                          Case{1, true, true, ""}, Case{3, false, true, ""},
                          Case{3, true, true, "Brak pozycji, jednak wydruk dopuszczony warunkowo"}}) {
        SCOPED_TRACE(u"%1 %2"_s.arg(c.kind).arg(c.allowed).toStdString());
        exec(u"UPDATE opng SET rodzaj = %1 WHERE GUID = '{T8-FV}'"_s.arg(c.kind));
        RegKelt()->WriteInteger(u"Dopuszczaj_zerowe_pozycje_na_wydrukach"_s, c.allowed ? 1 : 0, u"Wydruki"_s);
        services.Screen->Calls.clear();
        bool ok = false;
        const QString text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s, &ok);
        EXPECT_EQ(ok, c.prints) << messages().toStdString();
        EXPECT_EQ(text.contains(u"nr FV/8/2026"_s), c.prints) << text.toStdString();
        if (*c.message)
            EXPECT_TRUE(messages().contains(QString::fromUtf8(c.message))) << messages().toStdString();
        else
            EXPECT_FALSE(messages().contains(u"pozycji"_s)) << messages().toStdString();
    }
}

// A position that carries its goods' catalogue name prints the name's
// translation into the buyer's language; a name edited on the document is
// kept; a Polish document prints the catalogue name.
TEST_F(TradePresenter, GoodsNamesInTheBuyersLanguage)
{
    exec(u"DELETE FROM kontrah WHERE GUID = '{T8-K}'"_s);
    exec(u"INSERT INTO kontrah (GUID, symbol, nazwa, lang_id) VALUES ('{T8-K}', 'T8K', 'Bäckerei Korn', 'de')"_s);
    exec(u"DELETE FROM TowrNg WHERE GUID IN ('{T8-T1}', '{T8-T2}')"_s);
    exec(u"INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{T8-T1}', 'MKA-1', 'Mąka żytnia'), "
         "('{T8-T2}', 'BUL', 'Bułka')"_s);
    exec(u"DELETE FROM lang_translations WHERE object_name = 'TowrNg' AND object_key IN ('{T8-T1}', '{T8-T2}')"_s);
    exec(u"INSERT INTO lang_translations (GUID, context, from_lang, to_lang, fromstr, tostr, object_name, object_key) "
         "VALUES (UUID(), 'TowrNg', 'pl', 'de', 'Mąka żytnia', 'Roggenmehl', 'TowrNg', '{T8-T1}'), "
         "(UUID(), 'TowrNg', 'pl', 'de', 'Bułka', 'Brötchen', 'TowrNg', '{T8-T2}')"_s);
    exec(u"UPDATE opng SET kontrGUID = '{T8-K}' WHERE GUID = '{T8-FV}'"_s);
    exec(u"UPDATE oppo SET IdnTowr = '{T8-T1}' WHERE GUID = '{T8-P1}'"_s);
    exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, towrsymb, towrnazwa, jednostka, ilosc, deleted) VALUES "
         "('{T8-P6}', '{T8-FV}', 2, '{T8-T2}', 'BUL', 'Bułka maślana (zamówienie 7)', 'szt', 5, 0)"_s);
    // The unit's foreign name where it has one.
    exec(u"DELETE FROM Jednostki WHERE Nazwa = 'wór'"_s);
    exec(u"INSERT INTO Jednostki (Nazwa, Nazwa1) VALUES ('wór', 'Sack')"_s);
    exec(u"UPDATE oppo SET jednostka = (SELECT MAX(idn) FROM Jednostki WHERE Nazwa = 'wór') WHERE GUID = '{T8-P1}'"_s);
    QString text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s);
    EXPECT_TRUE(text.contains(QRegularExpression(u"Roggenmehl\\s+Sack"_s))) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Roggenmehl"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Mąka żytnia"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Bułka maślana (zamówienie 7)"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Brötchen"_s)) << text.toStdString();
    exec(u"UPDATE kontrah SET lang_id = 'pl' WHERE GUID = '{T8-K}'"_s);
    text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s);
    EXPECT_TRUE(text.contains(QRegularExpression(u"Mąka żytnia\\s+wór"_s))) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Roggenmehl"_s)) << text.toStdString();
    exec(u"DELETE FROM Jednostki WHERE Nazwa = 'wór'"_s);
    exec(u"DELETE FROM kontrah WHERE GUID = '{T8-K}'"_s);
}

// A correction in the buyer's language prints the state before and after
// each from its own goods card's translation, and the stored name where the
// card has none in that language.
TEST_F(TradePresenter, ACorrectionNamesEachStatesGoodsInTheBuyersLanguage)
{
    put(u"Reports"_s, u"T8_KorektaNazwy.xml"_s,
        QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<report name=\"Nazwy\" paper=\"A4\" "
                   "orientation=\"portrait\" margins=\"10 10 10 10\">\n<band kind=\"data\" name=\"D\" "
                   "dataset=\"PozycjeKorekty\" height=\"5\"><text name=\"T\" left=\"0\" top=\"0\" width=\"190\" "
                   "height=\"5\">K|[towrnazwa_bylo]|[towrnazwa_jest]|[towrnazwa_org]|</text></band>\n</report>\n"));
    exec(u"INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES ('T8_KorektaNazwy.xml', 'T8_KorektaNazwy.xml', "
         "'PRN')"_s);
    exec(u"INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, ugrpGUID) VALUES ('T8_KOREKTA_NAZWY', 'Nazwy', 'ALL')"_s);
    exec(u"DELETE FROM rep_sekcje WHERE scenario = 'T8_KOREKTA_NAZWY'"_s);
    exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies) VALUES ('T8_KOREKTA_NAZWY', "
         "1, 'T8_KorektaNazwy.xml', '', 'K', 'Nazwy', 1)"_s);
    exec(u"DELETE FROM kontrah WHERE GUID = '{T8-K}'"_s);
    exec(u"INSERT INTO kontrah (GUID, symbol, nazwa, lang_id) VALUES ('{T8-K}', 'T8K', 'Bäckerei Korn', 'de')"_s);
    exec(u"DELETE FROM TowrNg WHERE GUID IN ('{T8-T1}', '{T8-T2}', '{T8-T3}')"_s);
    exec(u"INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{T8-T1}', 'MKA-1', 'Mąka żytnia'), "
         "('{T8-T2}', 'BUL', 'Bułka'), ('{T8-T3}', 'DR', 'Drożdże')"_s);
    exec(u"DELETE FROM lang_translations WHERE object_name = 'TowrNg' AND object_key IN ('{T8-T1}', '{T8-T2}')"_s);
    exec(u"INSERT INTO lang_translations (GUID, context, from_lang, to_lang, fromstr, tostr, object_name, object_key) "
         "VALUES (UUID(), 'TowrNg', 'pl', 'de', 'Mąka żytnia', 'Roggenmehl', 'TowrNg', '{T8-T1}'), "
         "(UUID(), 'TowrNg', 'pl', 'de', 'Bułka', 'Brötchen', 'TowrNg', '{T8-T2}'), "
         "(UUID(), 'TowrNg', 'pl', 'en', 'Drożdże', 'Yeast', 'TowrNg', '{T8-T3}')"_s);
    exec(u"UPDATE oppo SET IdnTowr = '{T8-T1}' WHERE GUID = '{T8-P1}'"_s);
    exec(u"DELETE FROM opng WHERE GUID = '{T8-KN}'"_s);
    exec(u"DELETE FROM oppo WHERE GUIDNg = '{T8-KN}'"_s);
    exec(u"DELETE FROM oppo WHERE GUID = '{T8-P9}'"_s);
    exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, towrsymb, towrnazwa, jednostka, ilosc, deleted) VALUES "
         "('{T8-P9}', '{T8-FV}', 9, '{T8-T3}', 'DR', 'Drożdże', 'kg', 1, 0)"_s);
    exec(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, kontrGUID, KontrNazwa, korektaGUID) VALUES "
         "('{T8-KN}', 3, 'FVK/9/2026', '2026-05-10', '{T8-K}', 'Bäckerei Korn', '{T8-FV}')"_s);
    // The first position's goods changed to rolls; the yeast lowered.
    exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, towrsymb, towrnazwa, jednostka, ilosc, GUIDKorPO, deleted) "
         "VALUES (UUID(), '{T8-KN}', 1, '{T8-T2}', 'BUL', 'Bułka', 'szt', 0, '{T8-P1}', 0), "
         "(UUID(), '{T8-KN}', 2, '{T8-T3}', 'DR', 'Drożdże', 'kg', -1, '{T8-P9}', 0)"_s);
    const QString text = printToPdf(u"T8_KOREKTA_NAZWY"_s, u"{T8-KN}"_s, u"PrintWithNoDialogs=1"_s);
    EXPECT_TRUE(text.contains(u"K|Roggenmehl|Brötchen|Bułka|"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"K|Drożdże|Drożdże|Drożdże|"_s)) << "no German name" << text.toStdString();
    exec(u"UPDATE kontrah SET lang_id = 'pl' WHERE GUID = '{T8-K}'"_s);
    const QString polish = printToPdf(u"T8_KOREKTA_NAZWY"_s, u"{T8-KN}"_s, u"PrintWithNoDialogs=1"_s);
    EXPECT_TRUE(polish.contains(u"K|Mąka żytnia|Bułka|Bułka|"_s)) << polish.toStdString();
    exec(u"DELETE FROM oppo WHERE GUIDNg = '{T8-KN}' OR GUID = '{T8-P9}'"_s);
    exec(u"DELETE FROM opng WHERE GUID = '{T8-KN}'"_s);
    exec(u"DELETE FROM kontrah WHERE GUID = '{T8-K}'"_s);
}

// An inspection certificate of an order: one line per service its goods
// name, with the quantities summed by symbol; an order without such goods
// prints nothing and says so.
TEST_F(TradePresenter, ACertificateListsTheInspectedServices)
{
    put(u"Reports"_s, u"T8_Certyfikat.xml"_s,
        QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<report name=\"Certyfikat\" paper=\"A4\" "
                   "orientation=\"portrait\" margins=\"10 10 10 10\">\n<band kind=\"data\" name=\"D\" "
                   "dataset=\"PozycjeCertyfikatu\" height=\"5\"><text name=\"T\" left=\"0\" top=\"0\" width=\"190\" "
                   "height=\"5\">C|[towrnazwa]|[FORMAT('0', Ilosc)]|</text></band>\n</report>\n"));
    exec(u"INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES ('T8_Certyfikat.xml', 'T8_Certyfikat.xml', "
         "'PRN')"_s);
    exec(u"INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, ugrpGUID) VALUES ('STZTMGZM_CERTYFIKAT', 'Certyfikat', "
         "'ALL')"_s);
    exec(u"DELETE FROM rep_sekcje WHERE scenario = 'STZTMGZM_CERTYFIKAT'"_s);
    exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies) VALUES ('STZTMGZM_CERTYFIKAT', "
         "1, 'T8_Certyfikat.xml', '', 'CE', 'Certyfikat', 1)"_s);
    exec(u"DELETE FROM TowrNg WHERE GUID IN ('{T8-GP}', '{T8-CUG}', '{T8-X}')"_s);
    exec(u"INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{T8-GP}', 'S.GP01', 'Gaśnica'), ('{T8-CUG}', 'S.CUG1', "
         "'Urządzenie'), ('{T8-X}', 'X.GP01', 'Inne')"_s);
    exec(u"DELETE FROM zmpo WHERE idnng = '{T8-ZM}'"_s);
    exec(u"INSERT INTO zmpo (GUID, idnng, idntowr, ilosc) VALUES ('{T8-C1}', '{T8-ZM}', '{T8-GP}', 2), "
         "('{T8-C2}', '{T8-ZM}', '{T8-GP}', 1), ('{T8-C3}', '{T8-ZM}', '{T8-CUG}', 2), "
         "('{T8-C4}', '{T8-ZM}', '{T8-X}', 4)"_s);
    bool ok = false;
    QString text = printToPdf(u"STZTMGZM_CERTYFIKAT"_s, u"{T8-ZM}"_s, u"PrintWithNoDialogs=1"_s, &ok);
    ASSERT_TRUE(ok) << messages().toStdString();
    EXPECT_EQ(text.count(u"C|"_s), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(u"C|przegląd gaśnic proszkowych |3|"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"C|przegląd czystego urządzenia gaśniczego |2|"_s)) << text.toStdString();

    exec(u"DELETE FROM zmpo WHERE idnng = '{T8-ZM}' AND idntowr <> '{T8-X}'"_s);
    services.Screen->Calls.clear();
    text = printToPdf(u"STZTMGZM_CERTYFIKAT"_s, u"{T8-ZM}"_s, u"PrintWithNoDialogs=1"_s, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    EXPECT_TRUE(messages().contains(TRSTZTMGPresentRep::NoCertificateLinesMessage)) << messages().toStdString();
}

// Posting lines on an invoice: with "Konta_Na_FV_Widoczne" the VAT on the
// credit side of the VAT account (2212 unless the firm names another) and
// the gross amount on the debit side of the counterparty's account as the
// active year's chart shows it ("b/d" when the chart has none); the firm's
// own statement instead, its document bound, refused unless it only reads;
// none for a document without positions.
TEST_F(TradePresenter, PostingLinesOnTheInvoice)
{
    const int year = ActiveFiscalYear();
    exec(u"DELETE FROM kontrah WHERE GUID = '{T8-K}'"_s);
    exec(u"INSERT INTO kontrah (GUID, symbol, nazwa, kontofk) VALUES ('{T8-K}', 'T8K', 'Klient', '*|201|07')"_s);
    exec(u"DELETE FROM plankont WHERE guid LIKE '{T8-%'"_s);
    exec(u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa) VALUES ('{T8-PK1}', %1, '*|201|07', "
         "'201-07', 'Klient'), ('{T8-PK2}', %2, '*|201|07', '201-99', 'Zeszły rok')"_s.arg(year).arg(year - 1));
    exec(u"UPDATE opng SET kontrGUID = '{T8-K}' WHERE GUID = '{T8-FV}'"_s);
    const auto lines = [](const QString &text) {
        static const QRegularExpression line(u"(WN|MA)\\s+(\\S+)\\s+([0-9 ,]+)"_s);
        QStringList found;
        // The lines of the first printed copy ("ORYGINAŁ"; the second copy repeats them).
        const qsizetype from = text.indexOf(u"Dekretacja:"_s);
        const QString original = text.mid(from, text.indexOf(u"Razem netto"_s, from) - from);
        for (auto it = line.globalMatch(original); it.hasNext();) {
            const auto m = it.next();
            found << m.captured(1) + u' ' + m.captured(2) + u' ' + m.captured(3).trimmed();
        }
        return text.contains(u"Dekretacja:"_s) ? found.join(u"; "_s) : QString();
    };
    const auto print = [&] { return printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s); };
    RegKelt()->WriteMemo(u"Dekretka_FV_SQL"_s, QString(), u"Wydruk"_s);
    RegKelt()->WriteString(u"Konto_VAT_na_FV"_s, u"2212"_s, u"Wydruk"_s);
    RegKelt()->WriteInteger(u"Konta_Na_FV_Widoczne"_s, 0, u"Wydruk"_s);
    EXPECT_EQ(lines(print()), QString());
    RegKelt()->WriteInteger(u"Konta_Na_FV_Widoczne"_s, 1, u"Wydruk"_s);
    EXPECT_EQ(lines(print()), u"MA 2212 23,00; WN 201-07 123,00"_s);
    QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
    QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, u"1"_s, u"-singlefile"_s, lastPdf,
                                      QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/faktura-dekretacja"_s});
    RegKelt()->WriteString(u"Konto_VAT_na_FV"_s, u"221-23"_s, u"Wydruk"_s);
    exec(u"UPDATE kontrah SET kontofk = '*|202' WHERE GUID = '{T8-K}'"_s);
    EXPECT_EQ(lines(print()), u"MA 221-23 23,00; WN b/d 123,00"_s);

    // The firm's statement: its markers are bound values, whatever the
    // document's GUID holds; a statement that would change data is refused
    // and the invoice prints without lines.
    RegKelt()->WriteMemo(u"Dekretka_FV_SQL"_s,
                         u"SELECT 'WN' AS Strona, '130-1' AS symbol_fmt, brutto AS kwota FROM opng "
                         "WHERE GUID = '[_GUID_]' UNION ALL SELECT 'MA', '700', netto FROM opng WHERE GUID = [_idnoper_]"_s,
                         u"Wydruk"_s);
    EXPECT_EQ(lines(print()), u"WN 130-1 123,00; MA 700 100,00"_s);
    for (const QString &hostile : {u"DELETE FROM opng WHERE GUID = '[_GUID_]'"_s,
                                   u"SELECT 1; DELETE FROM opng WHERE GUID = '[_GUID_]'"_s,
                                   u"SELECT * FROM opng INTO OUTFILE '/tmp/t8_dekretka'"_s}) {
        SCOPED_TRACE(hostile.toStdString());
        RegKelt()->WriteMemo(u"Dekretka_FV_SQL"_s, hostile, u"Wydruk"_s);
        services.Screen->Calls.clear();
        const QString text = print();
        EXPECT_TRUE(text.contains(u"nr FV/8/2026"_s)) << text.toStdString();
        EXPECT_EQ(lines(text), QString());
        EXPECT_TRUE(messages().contains(u"Dekretka_FV_SQL"_s)) << messages().toStdString();
        EXPECT_EQ(conn->ExecuteQuery(u"SELECT COUNT(*) FROM opng WHERE GUID = '{T8-FV}'"_s)->Value(0, 0).ToInt(), 1);
    }
    RegKelt()->WriteMemo(u"Dekretka_FV_SQL"_s, QString(), u"Wydruk"_s);

    // No positions, no lines.
    exec(u"UPDATE oppo SET deleted = 1 WHERE GUIDNg = '{T8-FV}'"_s);
    EXPECT_TRUE(request(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s));
    ASSERT_TRUE(presenter.CanPresent());
    presenter.ReadValuesFromIReg();
    presenter.Update_V_Values();
    EXPECT_FALSE(presenter.AccountsOnInvoiceVisible);
    Variant visible;
    presenter.RepGetValue(u"V_DekretkaVisible"_s, visible);
    EXPECT_EQ(VarToStr(visible), u"0"_s);
    RegKelt()->WriteInteger(u"Konta_Na_FV_Widoczne"_s, 0, u"Wydruk"_s);
    exec(u"DELETE FROM plankont WHERE guid LIKE '{T8-%'"_s);
    exec(u"DELETE FROM kontrah WHERE GUID = '{T8-K}'"_s);
}

// The issuer's name, position and contacts: the person of the document's
// user, else its creator; active contacts only, the highest priority first.
TEST_F(TradePresenter, TheIssuerPrintsWithTheContactsOfHisCard)
{
    exec(u"DELETE FROM kontakty WHERE osobaGUID IN ('{T9-JW}', '{T9-AN}')"_s);
    exec(u"DELETE FROM osoby WHERE GUID IN ('{T9-JW}', '{T9-AN}')"_s);
    exec(u"INSERT INTO osoby (GUID, idnuser, rodzaj, Imie1, Nazwisko, Stanowisko) VALUES "
         "('{T9-JW}', 'jw9', 1, 'Jan', 'Wystawca', 'Kierownik sprzedaży'), ('{T9-AN}', '', 1, 'Anna', 'Twórca', '')"_s);
    exec(u"INSERT INTO kontakty (GUID, osobaGUID, kontrGUID, typ_medium, adres, priorytet, nieaktywny) VALUES "
         "('{T9-C1}', '{T9-JW}', '', 3, 'jan@firma.pl', 5, 0), ('{T9-C2}', '{T9-JW}', '', 3, 'stary@firma.pl', 1, 0),"
         "('{T9-C3}', '{T9-JW}', '', 3, 'nieaktywny@firma.pl', 9, 1), ('{T9-C4}', '{T9-JW}', '', 0, '14 600 00 00', 0, 0),"
         "('{T9-C5}', '{T9-JW}', '', 2, '600 100 200', 0, 0), ('{T9-C6}', '{T9-JW}', '', 1, '14 600 00 01', 0, 0),"
         "('{T9-C7}', '{T9-AN}', '', 3, 'anna@firma.pl', 0, 0)"_s);
    exec(u"UPDATE opng SET idnuser = 'jw9', CreatorGUID = '{T9-AN}' WHERE GUID = '{T8-FV}'"_s);
    const auto value = [this](const QString &name) {
        EXPECT_TRUE(request(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s));
        EXPECT_TRUE(presenter.CanPresent());
        presenter.ReadValuesFromIReg();
        presenter.Update_V_Values();
        Variant v;
        presenter.RepGetValue(name, v);
        return VarToStr(v);
    };
    const std::pair<const char *, const char *> expected[] = {
        {"V_PodpisOsobyWystawiajacej", "Jan Wystawca"}, {"V_Stanowisko", "Kierownik sprzedaży"},
        {"V_EMail", "jan@firma.pl, stary@firma.pl"},     {"V_MailOsoba_L", "jan@firma.pl, stary@firma.pl"},
        {"V_Tel", "14 600 00 00"},                       {"V_TelOsoba_L", "14 600 00 00"},
        {"V_TelKom", "600 100 200"},                     {"V_Kom", "600 100 200"},
        {"V_Fax", "14 600 00 01"}};
    for (const auto &[name, text] : expected)
        EXPECT_EQ(value(QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
    // A document of no user: its creator.
    exec(u"UPDATE opng SET idnuser = '' WHERE GUID = '{T8-FV}'"_s);
    EXPECT_EQ(value(u"V_PodpisOsobyWystawiajacej"_s), u"Anna Twórca"_s);
    EXPECT_EQ(value(u"V_EMail"_s), u"anna@firma.pl"_s);
    EXPECT_EQ(value(u"V_Tel"_s), QString());
    exec(u"UPDATE opng SET idnuser = '', CreatorGUID = '' WHERE GUID = '{T8-FV}'"_s);
}

// The firm's bank and closing text, the branch of the document, the sale
// date with the month's name, the logo found in the report folders and the
// legal basis printed on a VAT-exempt sale.
TEST_F(TradePresenter, BankBranchDateLogoAndExemption)
{
    RegKelt()->WriteString(u"Bank"_s, u"Bank Spółdzielczy w Tarnowie"_s, u"DaneFirmy"_s);
    RegKelt()->WriteMemo(u"Konta"_s, u"12 3456 0000 0000 0000 0000 0001"_s, u"DaneFirmy"_s);
    RegKelt()->WriteMemo(u"Zapraszamy"_s, u"Zapraszamy ponownie"_s, u"DaneFirmy"_s);
    exec(u"DELETE FROM erp_division_schema WHERE GUID = '{T8-ODD}'"_s);
    exec(u"INSERT INTO erp_division_schema (GUID, symbol, nazwa) VALUES ('{T8-ODD}', 'KRK', 'Oddział Kraków')"_s);
    exec(u"UPDATE opng SET ugrpGUID = '{T8-ODD}', datasprzed = '2026-05-02' WHERE GUID = '{T8-FV}'"_s);
    RegKelt()->WriteString(u"Logo na wydrukach"_s, u"T8Logo.bmp"_s);
    RegKelt()->WriteInteger(u"Logo na wydrukach - szerokosc"_s, 4550, u"Wydruki\\Logo"_s);
    const auto value = [this](const QString &name) {
        EXPECT_TRUE(request(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s));
        EXPECT_TRUE(presenter.CanPresent());
        presenter.ReadValuesFromIReg();
        presenter.Update_V_Values();
        Variant v;
        presenter.RepGetValue(name, v);
        return VarToStr(v);
    };
    EXPECT_EQ(value(u"V_NazwaBanku"_s), u"Bank Spółdzielczy w Tarnowie"_s);
    EXPECT_EQ(value(u"V_NrKonta"_s), u"12 3456 0000 0000 0000 0000 0001"_s);
    EXPECT_EQ(value(u"V_Zapraszamy"_s), u"Zapraszamy ponownie"_s);
    EXPECT_EQ(value(u"V_BDO"_s), QString());
    RegKelt()->WriteString(u"BDO"_s, u"000123456"_s, u"DaneFirmy"_s);
    EXPECT_EQ(value(u"V_BDO"_s), u"000123456"_s);
    RegKelt()->WriteString(u"BDO"_s, QString(), u"DaneFirmy"_s);
    // The continuous-service flag of the document.
    EXPECT_EQ(value(u"V_PokazDialog"_s), u"0"_s);
    exec(u"UPDATE opng SET usluga_ciagla = 1 WHERE GUID = '{T8-FV}'"_s);
    EXPECT_EQ(value(u"V_PokazDialog"_s), u"1"_s);
    exec(u"UPDATE opng SET usluga_ciagla = 0 WHERE GUID = '{T8-FV}'"_s);
    EXPECT_EQ(value(u"V_OddzialNazwa"_s), u"Oddział Kraków"_s);
    {
        // The station's branch: its address always, its name where the
        // document names no division.
        TSorvanInfo &station = SorvanInfo();
        const TSorvanInfo before = station;
        const auto back = qScopeGuard([&] { station = before; });
        station.BranchName = u"Oddział Tarnów"_s;
        station.BranchAddress = u"ul. Krakowska 1, 33-100 Tarnów"_s;
        EXPECT_EQ(value(u"V_OddzialAdres"_s), u"ul. Krakowska 1, 33-100 Tarnów"_s);
        EXPECT_EQ(value(u"V_OddzialNazwa"_s), u"Oddział Kraków"_s);
        exec(u"UPDATE opng SET ugrpGUID = '{T8-BEZ}' WHERE GUID = '{T8-FV}'"_s);
        EXPECT_EQ(value(u"V_OddzialNazwa"_s), u"Oddział Tarnów"_s);
        exec(u"UPDATE opng SET ugrpGUID = '{T8-ODD}' WHERE GUID = '{T8-FV}'"_s);
    }
    EXPECT_EQ(value(u"V_DataSprzedazyMiesiac"_s), u"2 maja 2026"_s);
    // The logo only when its file is found.
    EXPECT_EQ(value(u"V_Picture"_s), QString());
    put(u"Reports"_s, u"T8Logo.bmp"_s, QByteArray("BM"));
    EXPECT_EQ(value(u"V_Picture"_s), u"T8Logo.bmp"_s);
    EXPECT_TRUE(value(u"V_PicturePath"_s).endsWith(u"/"_s));
    Variant width;
    presenter.RepGetValue(u"V_PictureWidth"_s, width);
    EXPECT_DOUBLE_EQ(width.ToDouble(), 45.5);

    // An exempt position: the basis the firm gives, on the paper too.
    EXPECT_EQ(value(u"V_PodstawaZwolnienia"_s), QString());
    exec(u"UPDATE oppo SET idnvat = 3, wartvat = 0, wartbrt = 100 WHERE GUID = '{T8-P1}'"_s);
    RegKelt()->WriteString(u"Podstawa prawna zwolnienia z VAT"_s, QString(), u"Wydruki\\FV"_s);
    EXPECT_EQ(value(u"V_PodstawaZwolnienia"_s), u"Sprzedaż zwolniona z VAT"_s);
    RegKelt()->WriteString(u"Podstawa prawna zwolnienia z VAT"_s, u"art. 113 ust. 1 ustawy o VAT"_s, u"Wydruki\\FV"_s);
    const QString text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s);
    EXPECT_TRUE(text.contains(u"Sprzedaż zwolniona z VAT, podstawa: art. 113 ust. 1 ustawy o VAT"_s)) << text.toStdString();
    // The simplified bill too.
    exec(u"UPDATE opng SET rodzaj = 2 WHERE GUID = '{T8-FV}'"_s);
    const QString bill = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s);
    EXPECT_TRUE(bill.contains(u"Sprzedaż zwolniona z VAT, podstawa: art. 113 ust. 1 ustawy o VAT"_s)) << bill.toStdString();
    exec(u"UPDATE opng SET rodzaj = 1 WHERE GUID = '{T8-FV}'"_s);
    RegKelt()->WriteString(u"Logo na wydrukach"_s, u"LogoGif.bmp"_s);
    exec(u"DELETE FROM erp_division_schema WHERE GUID = '{T8-ODD}'"_s);
}

// The report sections hold the statements a print runs: a logged user of
// the program's account who is no administrator changes none of them by any
// statement; an administrator does.
TEST_F(TradePresenter, OnlyAnAdministratorChangesTheReportSections)
{
    const QString user = u"t8sek_%1"_s.arg(::getpid());
    const QString auth = u"`%1_auth`"_s.arg(Db().Name());
    exec(u"DROP USER IF EXISTS '%1'@'localhost'"_s.arg(user));
    exec(u"CREATE USER '%1'@'localhost' IDENTIFIED BY 'Sekcje.140x'"_s.arg(user));
    exec(u"GRANT `%1_program` TO '%2'@'localhost'"_s.arg(Db().Name(), user));
    exec(u"SET DEFAULT ROLE `%1_program` FOR '%2'@'localhost'"_s.arg(Db().Name(), user));
    exec(u"DELETE FROM %1._user_accounts WHERE GUID IN ('{T8-UA}', '{T8-UB}')"_s.arg(auth));
    exec(u"INSERT INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) VALUES "
         "('{T8-UA}', '{T8-ADM}', 't8adm', 1), ('{T8-UB}', '{T8-KLK}', 't8klk', 0)"_s.arg(auth));
    const auto session = [&](const QString &person) {
        auto c = std::make_unique<TSQLConnection>();
        QStringList params = ConnectionParams();
        for (QString &line : params) {
            if (line.startsWith(u"User_Name="_s))
                line = u"User_Name="_s + user;
            else if (line.startsWith(u"Password="_s))
                line = u"Password=Sekcje.140x"_s;
        }
        c->SetParams(params);
        c->Open();
        exec(u"INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, login, "
             "last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), %2, 'LOGGED', '%3', 'x', _sys_now())"_s
                 .arg(auth)
                 .arg(c->ConnectionId())
                 .arg(person));
        return c;
    };
    const auto sections = [this] {
        auto r = conn->ExecuteQuery(u"SELECT GROUP_CONCAT(CONCAT(scenario, ':', lp, ':', params) ORDER BY lp) "
                                    "FROM rep_sekcje WHERE scenario = 'T8_RODZAJ'"_s);
        return VarToStr(r->Value(0, 0));
    };
    const QString before = sections();
    auto clerk = session(u"{T8-KLK}"_s);
    for (const QString &sql :
         {u"UPDATE rep_sekcje SET params = 'CALL1=SELECT * FROM osoby' WHERE scenario = 'T8_RODZAJ'"_s,
          u"INSERT INTO rep_sekcje (scenario, lp, file, params) VALUES ('T8_RODZAJ', 2, 'x.xml', 'CALL1=SELECT 1')"_s,
          u"DELETE FROM rep_sekcje WHERE scenario = 'T8_RODZAJ'"_s,
          u"REPLACE INTO rep_sekcje (scenario, lp, file, params) VALUES ('T8_RODZAJ', 1, 'x.xml', 'CALL1=SELECT 1')"_s,
          u"INSERT INTO rep_sekcje (scenario, lp, file) VALUES ('T8_RODZAJ', 1, 'x') ON DUPLICATE KEY UPDATE "
          "params = 'CALL1=SELECT 2'"_s,
          u"CALL _rep_sekcje_check()"_s}) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_THROW(clerk->ExecuteDirect(sql), std::exception);
    }
    EXPECT_EQ(sections(), before);
    // No session at all is no administrator either.
    exec(u"DELETE FROM %1._db_logons WHERE connection_id = %2"_s.arg(auth).arg(clerk->ConnectionId()));
    EXPECT_THROW(clerk->ExecuteDirect(u"DELETE FROM rep_sekcje WHERE scenario = 'T8_RODZAJ'"_s), std::exception);
    EXPECT_EQ(sections(), before);
    auto admin = session(u"{T8-ADM}"_s);
    admin->ExecuteDirect(u"UPDATE rep_sekcje SET params = 'Egzemplarz=KOPIA' WHERE scenario = 'T8_RODZAJ'"_s);
    EXPECT_EQ(sections(), u"T8_RODZAJ:1:Egzemplarz=KOPIA"_s);
    clerk.reset();
    admin.reset();
    exec(u"DELETE FROM %1._user_accounts WHERE GUID IN ('{T8-UA}', '{T8-UB}')"_s.arg(auth));
    exec(u"DROP USER IF EXISTS '%1'@'localhost'"_s.arg(user));
}

// A document for a buyer of another language prints the variables' texts
// as the program's dictionary translates them, unless the firm turns it off.
TEST_F(TradePresenter, TextsInTheBuyersLanguage)
{
    exec(u"DELETE FROM kontrah WHERE GUID = '{T8-K}'"_s);
    exec(u"INSERT INTO kontrah (GUID, symbol, nazwa, lang_id) VALUES ('{T8-K}', 'T8K', 'Kunde', 'de')"_s);
    exec(u"UPDATE opng SET kontrGUID = '{T8-K}', dataplatnosci = '2026-06-03' WHERE GUID = '{T8-FV}'"_s);
    exec(u"DELETE FROM lang_translations WHERE GUID = '{T8-LT}'"_s);
    exec(u"INSERT INTO lang_translations (GUID, from_lang, to_lang, fromstr, tostr) VALUES ('{T8-LT}', 'pl', 'de', "
         "'Płatne do', 'Zahlbar bis')"_s);
    WordTranslations().Clear();
    const auto value = [this](const QString &name) {
        EXPECT_TRUE(request(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s));
        EXPECT_TRUE(presenter.CanPresent());
        presenter.ReadValuesFromIReg();
        presenter.Update_V_Values();
        Variant v;
        presenter.RepGetValue(name, v);
        return VarToStr(v);
    };
    RegKelt()->WriteInteger(u"Tlumaczenia na dokumentach"_s, 1, u"Wydruki\\FV"_s);
    EXPECT_EQ(value(u"L_PlatneDo"_s), u"Zahlbar bis"_s);
    EXPECT_EQ(value(u"V_Termin"_s), u"03-06-2026"_s);
    RegKelt()->WriteInteger(u"Tlumaczenia na dokumentach"_s, 0, u"Wydruki\\FV"_s);
    EXPECT_EQ(value(u"L_PlatneDo"_s), u"Płatne do"_s);
    RegKelt()->WriteInteger(u"Tlumaczenia na dokumentach"_s, 1, u"Wydruki\\FV"_s);
    exec(u"UPDATE kontrah SET lang_id = 'pl' WHERE GUID = '{T8-K}'"_s);
    EXPECT_EQ(value(u"L_PlatneDo"_s), u"Płatne do"_s);
    exec(u"DELETE FROM lang_translations WHERE GUID = '{T8-LT}'"_s);
    exec(u"DELETE FROM kontrah WHERE GUID = '{T8-K}'"_s);
    WordTranslations().Clear();
}

// The statement scenarios whose data the program does not prepare yet end
// with a message naming them instead of printing their sections empty.
TEST_F(TradePresenter, StatementsWithoutTheirDataSaySo)
{
    EXPECT_EQ(TRSTZTMGPresentRep::UnavailableStatement(u"CALL_ZESTPROD"_s), u"zestawienie produkcji z zamówień"_s);
    EXPECT_EQ(TRSTZTMGPresentRep::UnavailableStatement(TRSTZTMGPresentRep::DriverScenario), QString());
    EXPECT_EQ(TRSTZTMGPresentRep::UnavailableStatement(u"STZTMGZM_FV_DEFAULT"_s), QString());
    exec(u"INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, ugrpGUID) VALUES ('STZTMGZM_NOTA_KOR', 'Nota', 'ALL')"_s);
    services.Screen->Calls.clear();
    bool ok = true;
    const QString text = printToPdf(u"STZTMGZM_NOTA_KOR"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    EXPECT_TRUE(messages().contains(u"Wydruk „STZTMGZM_NOTA_KOR” (zbiorcza nota korygująca) nie jest jeszcze dostępny"_s))
        << messages().toStdString();
    exec(u"DELETE FROM rep_scenariusze WHERE GUID = 'STZTMGZM_NOTA_KOR'"_s);
}

// The farmer's statement, the taxpayer, the buyer card's remarks and the
// notices of factoring and of a payment link with the payer's account.
TEST_F(TradePresenter, StatementsAndNoticesOfTheDocument)
{
    exec(u"DELETE FROM kontrah WHERE GUID = '{T8-K}'"_s);
    exec(u"INSERT INTO kontrah (GUID, symbol, nazwa, uwagi, bankkonto) VALUES ('{T8-K}', 'T8K', 'Rolnik', "
         "'Dzwonić przed dostawą', '11 2222 3333 4444 5555 6666 7777')"_s);
    exec(u"UPDATE opng SET kontrGUID = '{T8-K}', platnikGUID = '{T8-K}', rodzajplatnosci = 3 WHERE GUID = '{T8-FV}'"_s);
    RegKelt()->WriteString(u"O_Pelna_nazwa"_s, u"Piekarnia „Kłos” s.c."_s, u"Owner"_s, 1);
    const auto value = [this](const QString &name, const QString &scenario = u"STZTMGZM_FV_DEFAULT"_s) {
        EXPECT_TRUE(request(scenario, u"{T8-FV}"_s));
        EXPECT_TRUE(presenter.CanPresent());
        presenter.ReadValuesFromIReg();
        presenter.Update_V_Values();
        Variant v;
        presenter.RepGetValue(name, v);
        return VarToStr(v);
    };
    EXPECT_TRUE(value(u"V_OswiadczenieRR"_s).startsWith(u"Oświadczam, że jestem rolnikiem ryczałtowym"_s));
    EXPECT_EQ(value(u"V_Podatnik"_s), u"Piekarnia „Kłos” s.c."_s);
    EXPECT_EQ(value(u"V_UwagiInneKontrahenta"_s), u"Dzwonić przed dostawą"_s);
    EXPECT_EQ(value(u"V_KontrahKonto"_s), QString());
    EXPECT_EQ(value(u"V_KontrahKonto"_s, u"STZTMGZM_RFV_RR"_s), u"11 2222 3333 4444 5555 6666 7777"_s);
    EXPECT_EQ(value(u"V_UwagiExtra"_s), TRSTZTMGPresentRep::FactoringTextDefault + u"\r\n11 2222 3333 4444 5555 6666 7777"_s);
    RegKelt()->WriteString(u"PayLinkText"_s, u"Zapłać przez link"_s);
    exec(u"UPDATE opng SET rodzajplatnosci = 4 WHERE GUID = '{T8-FV}'"_s);
    EXPECT_EQ(value(u"V_UwagiExtra"_s), u"Zapłać przez link\r\n11 2222 3333 4444 5555 6666 7777"_s);
    exec(u"UPDATE opng SET rodzajplatnosci = 0 WHERE GUID = '{T8-FV}'"_s);
    EXPECT_EQ(value(u"V_UwagiExtra"_s), QString());
    exec(u"DELETE FROM kontrah WHERE GUID = '{T8-K}'"_s);
}

// The firm's order of the printed positions takes only the positions' own
// columns with their directions; any other text keeps the positions' order.
TEST(TradePositionOrder, OnlyThePositionsOwnColumns)
{
    const std::pair<const char *, const char *> cases[] = {
        {"P.Lp", "p.lp, p.idn"},
        {"P.towrsymb, P.Lp", "p.towrsymb, p.lp, p.idn"},
        {" towrnazwa desc ", "p.towrnazwa DESC, p.idn"},
        {"P.wartnet DESC, P.Lp ASC", "p.wartnet DESC, p.lp, p.idn"},
        {"", "p.lp, p.idn"},
        {"P.Lp; DROP TABLE opng", "p.lp, p.idn"},
        {"P.Lp, (SELECT SLEEP(5))", "p.lp, p.idn"},
        {"IF(1, P.lp, P.idn)", "p.lp, p.idn"},
        {"P.haslo", "p.lp, p.idn"},
        {"P.Lp -- x", "p.lp, p.idn"},
    };
    for (const auto &[setting, expected] : cases)
        EXPECT_EQ(TRDocumentPresentRep::PositionOrder(QString::fromUtf8(setting), u"p"_s), QString::fromUtf8(expected))
            << setting;
    EXPECT_EQ(TRDocumentPresentRep::PositionOrder(u"towrsymb"_s, u"P"_s), u"P.towrsymb, P.idn"_s);
}

TEST_F(TradePresenter, PositionsPrintInTheFirmsOrder)
{
    exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, wartnet, wartvat, wartbrt, "
         "deleted) VALUES ('{T8-P3}', '{T8-FV}', 2, 'CHL', 'Chleb', 'szt', 1, 1, 1, 0.23, 1.23, 0), "
         "('{T8-P4}', '{T8-FV}', 3, 'BUL', 'Bułka', 'szt', 1, 1, 1, 0.23, 1.23, 0)"_s);
    const auto order = [this] {
        const QString text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-FV}"_s, u"PrintWithNoDialogs=1"_s);
        QList<std::pair<qsizetype, QString>> at;
        for (const QString &name : {u"Mąka żytnia"_s, u"Chleb"_s, u"Bułka"_s})
            at.append({text.indexOf(name), name});
        std::sort(at.begin(), at.end());
        QStringList names;
        for (const auto &[pos, name] : at)
            names << name;
        return names.join(u", "_s);
    };
    RegKelt()->WriteString(u"Sortowanie pozycji dokumentu FV"_s, u"P.Lp"_s, u"Wydruki\\FV"_s);
    EXPECT_EQ(order(), u"Mąka żytnia, Chleb, Bułka"_s);
    RegKelt()->WriteString(u"Sortowanie pozycji dokumentu FV"_s, u"P.towrnazwa"_s, u"Wydruki\\FV"_s);
    EXPECT_EQ(order(), u"Bułka, Chleb, Mąka żytnia"_s);
    RegKelt()->WriteString(u"Sortowanie pozycji dokumentu FV"_s, u"P.towrsymb DESC"_s, u"Wydruki\\FV"_s);
    EXPECT_EQ(order(), u"Mąka żytnia, Chleb, Bułka"_s);
    // A statement in the setting is no order: the positions' own.
    RegKelt()->WriteString(u"Sortowanie pozycji dokumentu FV"_s, u"P.Lp; DELETE FROM oppo"_s, u"Wydruki\\FV"_s);
    EXPECT_EQ(order(), u"Mąka żytnia, Chleb, Bułka"_s);
    EXPECT_EQ(conn->ExecuteQuery(u"SELECT COUNT(*) FROM oppo WHERE GUIDNg = '{T8-FV}'"_s)->Value(0, 0).ToInt(), 3);
    RegKelt()->WriteString(u"Sortowanie pozycji dokumentu FV"_s, u"P.Lp"_s, u"Wydruki\\FV"_s);
}

// A correction prints the positions it changes: one that changes nothing
// prints without lines (with the notice when documents without positions
// are allowed), and with "Pokaz_wszystkie_pozycje_korekty" every position.
TEST_F(TradePresenter, ACorrectionPrintsTheChangedPositions)
{
    // No earlier correction of the position (other tests leave theirs).
    exec(u"DELETE FROM opng WHERE GUID IN (SELECT GUIDNg FROM oppo WHERE GUIDKorPO = '{T8-P1}')"_s);
    exec(u"DELETE FROM oppo WHERE GUIDKorPO = '{T8-P1}'"_s);
    exec(u"UPDATE oppo SET idnvat = 15 WHERE GUID = '{T8-P1}'"_s);
    exec(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, KontrNazwa, korektaGUID, korektanrdokfin, korektadata, "
         "opis) VALUES ('{T8-KZ}', 3, 'FVK/9/2026', '2026-05-10', 'Piekarnia Łan', '{T8-FV}', 'FV/8/2026', "
         "'2026-05-04', 'Korekta opisu')"_s);
    exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, wartnet, wartvat, wartbrt, "
         "idnvat, GUIDKorPO, deleted) VALUES ('{T8-KZ1}', '{T8-KZ}', 1, 'MKA-1', 'Mąka żytnia', 'kg', 0, 10, 0, 0, 0, "
         "15, '{T8-P1}', 0)"_s);
    const auto print = [this](bool allowed, bool every) {
        RegKelt()->WriteInteger(u"Dopuszczaj_zerowe_pozycje_na_wydrukach"_s, allowed ? 1 : 0, u"Wydruki"_s);
        RegKelt()->WriteInteger(u"Pokaz_wszystkie_pozycje_korekty"_s, every ? 1 : 0, u"Wydruki"_s);
        services.Screen->Calls.clear();
        bool ok = false;
        const QString text = printToPdf(u"STZTMGZM_FV_DEFAULT"_s, u"{T8-KZ}"_s, u"PrintWithNoDialogs=1"_s, &ok);
        EXPECT_TRUE(ok) << messages().toStdString();
        EXPECT_TRUE(text.contains(u"nr FVK/9/2026"_s)) << text.toStdString();
        return text;
    };
    QString text = print(false, false);
    EXPECT_FALSE(text.contains(QRegularExpression(u"przed\\s+10"_s))) << text.toStdString();
    EXPECT_FALSE(messages().contains(u"Brak pozycji"_s));
    text = print(true, false);
    EXPECT_FALSE(text.contains(QRegularExpression(u"przed\\s+10"_s))) << text.toStdString();
    EXPECT_TRUE(messages().contains(TRSTZTMGPresentRep::NoCorrectionPositionsNotice)) << messages().toStdString();
    text = print(true, true);
    EXPECT_TRUE(text.contains(QRegularExpression(u"przed\\s+10\\s+10,00\\s+100,00"_s))) << text.toStdString();
    EXPECT_FALSE(messages().contains(u"Brak pozycji"_s));
    // A changed name is a change.
    exec(u"UPDATE oppo SET towrnazwa = 'Mąka żytnia typ 720' WHERE GUID = '{T8-KZ1}'"_s);
    text = print(false, false);
    EXPECT_TRUE(text.contains(u"Mąka żytnia typ 720"_s)) << text.toStdString();
    RegKelt()->WriteInteger(u"Pokaz_wszystkie_pozycje_korekty"_s, 0, u"Wydruki"_s);
    RegKelt()->WriteInteger(u"Dopuszczaj_zerowe_pozycje_na_wydrukach"_s, 0, u"Wydruki"_s);
    exec(u"DELETE FROM opng WHERE GUID = '{T8-KZ}'"_s);
    exec(u"DELETE FROM oppo WHERE GUIDNg = '{T8-KZ}'"_s);
}

// The driver's loading summary: the day's sales documents and transfers of
// the chosen driver (the documents' third category) in the order they were
// made, their goods in packages per document, the completion dialog's names;
// a day with more documents than the summary holds names those left out,
// and a failed goods statement stops the print with its reason.
TEST_F(TradePresenter, TheDriversSummaryPrintsTheDaysDocumentsOfTheDriver)
{
    const auto cleanUp = [this] {
        exec(u"DELETE FROM opng WHERE GUID LIKE '{T8-KR%'"_s);
        exec(u"DELETE FROM oppo WHERE GUIDNg LIKE '{T8-KR%'"_s);
        exec(u"DELETE FROM TowrNg WHERE GUID LIKE '{T8-KRT%'"_s);
        exec(u"DELETE FROM kontrah WHERE GUID = '{T8-KRK}'"_s);
        exec(u"DELETE FROM Magazyny WHERE IdnMagazynu = 918"_s);
        exec(u"DELETE FROM katcols WHERE typ = 0 AND colnr = 3 AND klucz IN (918, 919)"_s);
    };
    cleanUp();
    const auto guard = qScopeGuard(cleanUp);
    exec(u"INSERT INTO katcols (typ, colnr, klucz, valuex) VALUES (0, 3, 918, 'Kowalski WX 1234'), "
         "(0, 3, 919, 'Nowak')"_s);
    exec(u"INSERT INTO kontrah (GUID, symbol, nazwa, NazwaMiasta) VALUES ('{T8-KRK}', 'KRK', 'Sklep Pod Lipą', "
         "'Kłodzko')"_s);
    exec(u"INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (918, 'Magazyn w Nysie', 'MNY')"_s);
    exec(u"INSERT INTO TowrNg (GUID, symbol, nazwa, ilewopakowaniu) VALUES ('{T8-KRT1}', 'SOK-1', 'Sok jabłkowy', "
         "6), ('{T8-KRT2}', 'WOD-1', 'Woda', 0)"_s);
    // Four documents of driver 918 that day; another driver's, another
    // day's and a deleted one are not his.
    exec(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, nrdokmag, datawystaw, kontrGUID, domagazynu, katcol2, deleted) "
         "VALUES ('{T8-KR1}', 1, 'FV/91/2026', '', '2026-06-10', '{T8-KRK}', 0, 918, 0), "
         "('{T8-KR2}', 10, '', 'WZ/92/2026', '2026-06-10', '{T8-KRK}', 0, 918, 0), "
         "('{T8-KR3}', 9, '', 'MM/93/2026', '2026-06-10', '', 918, 918, 0), "
         "('{T8-KR4}', 0, 'PA/94/2026', '', '2026-06-10', '{T8-KRK}', 0, 918, 0), "
         "('{T8-KR5}', 1, 'FV/95/2026', '', '2026-06-10', '{T8-KRK}', 0, 919, 0), "
         "('{T8-KR6}', 1, 'FV/96/2026', '', '2026-06-11', '{T8-KRK}', 0, 918, 0), "
         "('{T8-KR7}', 1, 'FV/97/2026', '', '2026-06-10', '{T8-KRK}', 0, 918, 1)"_s);
    exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, towrsymb, towrnazwa, ilosc, deleted) VALUES "
         "('{T8-KRP1}', '{T8-KR1}', 1, '{T8-KRT1}', 'SOK-1', 'Sok jabłkowy', 12, 0), "
         "('{T8-KRP2}', '{T8-KR2}', 1, '{T8-KRT1}', 'SOK-1', 'Sok jabłkowy', 30, 0), "
         "('{T8-KRP3}', '{T8-KR3}', 1, '{T8-KRT2}', 'WOD-1', 'Woda', 17, 0), "
         "('{T8-KRP5}', '{T8-KR5}', 1, '{T8-KRT1}', 'SOK-1', 'Sok jabłkowy', 600, 0), "
         "('{T8-KRP6}', '{T8-KR1}', 2, '{T8-KRT1}', 'SOK-1', 'Sok jabłkowy', 6000, 1)"_s);
    QStringList dialog;
    DriverSummaryDialogExec() = [&dialog](TEZestDlaKier2 &d) {
        dialog << d.windowTitle() << d.Pojazd->text();
        d.Sporzadzil->setText(u"Anna Lis"_s);
        d.Wydal->setText(u"Piotr Mak"_s);
    };
    const auto restore = qScopeGuard([] { DriverSummaryDialogExec() = [](TEZestDlaKier2 &d) { d.exec(); }; });
    const auto choose = [this](int driver) {
        services.Screen->Values.push_back(Variant(QDateToDateTime(QDate(2026, 6, 10))));
        services.Screen->ChooseRow = [driver](TDataSet *ds) { return ds->Locate(u"klucz"_s, Variant(driver)); };
    };
    choose(918);
    services.Screen->Calls.clear();
    bool ok = false;
    const QString text = printToPdf(TRSTZTMGPresentRep::DriverScenario, u"{T8-FV}"_s, QString(), &ok);
    ASSERT_TRUE(ok) << messages().toStdString();
    EXPECT_EQ(dialog, (QStringList{TEZestDlaKier2::Caption, u"Kowalski WX 1234"_s}));
    EXPECT_TRUE(messages().contains(u"Choice:Wybierz kierowcę..."_s)) << messages().toStdString();
    EXPECT_EQ(presenter.DriverDocGUIDs(),
              (QStringList{u"{T8-KR1}"_s, u"{T8-KR2}"_s, u"{T8-KR3}"_s, u"{T8-KR4}"_s, u"-1"_s, u"-1"_s, u"-1"_s,
                           u"-1"_s, u"-1"_s, u"-1"_s, u"-1"_s, u"-1"_s, u"-1"_s, u"-1"_s, u"-1"_s}));
    const QString flat = QString(text).replace(u'\n', u' ').simplified();
    for (const QString &expected :
         {u"Zestawienie załadunku dla kierowcy"_s, u"Data: 2026-06-10"_s, u"Pojazd: Kowalski WX 1234"_s,
          u"FV/91/2026"_s, u"Kłodzko"_s, u"MM/93/2026 MM"_s, u"Nysie"_s, u"PA/94/2026"_s, u"Anna Lis"_s,
          u"Piotr Mak"_s, u"Sok jabłkowy"_s, u"7 / 42"_s, u"17 / 17"_s})
        EXPECT_TRUE(flat.contains(expected)) << expected.toStdString() << "\n" << flat.toStdString();
    QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
    QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, u"1"_s, u"-singlefile"_s, lastPdf,
                                      QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/zestawienie-dla-kierowcy"_s});
    for (const QString &absent : {u"FV/95/2026"_s, u"FV/96/2026"_s, u"FV/97/2026"_s, u"6042"_s})
        EXPECT_FALSE(flat.contains(absent)) << absent.toStdString();

    // Twelve documents: the first ten are summed, the two left out are named.
    for (int i = 10; i < 18; ++i)
        exec(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, kontrGUID, katcol2) VALUES ('{T8-KR%1}', 1, "
             "'FV/%1/2026', '2026-06-10', '{T8-KRK}', 918)"_s.arg(i));
    choose(918);
    services.Screen->Calls.clear();
    ASSERT_FALSE(printToPdf(TRSTZTMGPresentRep::DriverScenario, u"{T8-FV}"_s, QString(), &ok).isEmpty());
    EXPECT_EQ(presenter.DriverDocGUIDs().mid(8, 3), (QStringList{u"{T8-KR14}"_s, u"{T8-KR15}"_s, u"-1"_s}));
    EXPECT_TRUE(messages().contains(TRSTZTMGPresentRep::DriverOverflowMessage.arg(10).arg(12).arg(
        u"FV/16/2026, FV/17/2026"_s)))
        << messages().toStdString();

    // A driver without documents that day, a cancelled day: nothing printed.
    choose(919);
    services.Screen->Values.front() = Variant(QDateToDateTime(QDate(2026, 6, 11)));
    services.Screen->Calls.clear();
    EXPECT_TRUE(printToPdf(TRSTZTMGPresentRep::DriverScenario, u"{T8-FV}"_s, QString(), &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(messages().contains(TRSTZTMGPresentRep::NoDriverDocumentsMessage.arg(u"Nowak"_s, u"2026-06-11"_s)))
        << messages().toStdString();
    services.Screen->Values.clear();
    services.Screen->Calls.clear();
    EXPECT_TRUE(printToPdf(TRSTZTMGPresentRep::DriverScenario, u"{T8-FV}"_s, QString(), &ok).isEmpty());
    EXPECT_FALSE(messages().contains(u"Choice:"_s)) << messages().toStdString();

    // The goods statement failing (a session's own table in place of the
    // goods) is told and prints nothing.
    exec(u"CREATE TEMPORARY TABLE TowrNg SELECT * FROM TowrNg"_s);
    exec(u"ALTER TABLE TowrNg DROP COLUMN ilewopakowaniu"_s);
    const auto drop = qScopeGuard([this] { exec(u"DROP TEMPORARY TABLE IF EXISTS TowrNg"_s); });
    choose(918);
    services.Screen->Calls.clear();
    EXPECT_TRUE(printToPdf(TRSTZTMGPresentRep::DriverScenario, u"{T8-FV}"_s, QString(), &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(messages().contains(u"Nie odczytano towarów zestawienia dla kierowcy"_s)) << messages().toStdString();
}

// The register's bill prints: a bill on its template, a bill's correction on
// the correction's, both by the seeded scenarios.
TEST_F(TradePresenter, BillsAndTheirCorrectionsPrintOnTheirTemplates)
{
    exec(u"DELETE FROM opng WHERE GUID IN ('{T8-RA}', '{T8-RK}')"_s);
    exec(u"DELETE FROM oppo WHERE GUIDNg IN ('{T8-RA}', '{T8-RK}')"_s);
    const auto guard = qScopeGuard([this] {
        exec(u"DELETE FROM opng WHERE GUID IN ('{T8-RA}', '{T8-RK}')"_s);
        exec(u"DELETE FROM oppo WHERE GUIDNg IN ('{T8-RA}', '{T8-RK}')"_s);
    });
    exec(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, KontrNazwa, netto, brutto, korektanrdokfin, opis) "
         "VALUES ('{T8-RA}', 30, 'RA/5/2026', '2026-05-04', 'Jan Nowak', 80.00, 80.00, '', ''), "
         "('{T8-RK}', 4, 'KR/1/2026', '2026-05-06', 'Jan Nowak', -20.00, -20.00, 'RA/5/2026', 'Zwrot')"_s);
    exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, wartnet, wartbrt, "
         "deleted) VALUES ('{T8-RA1}', '{T8-RA}', 1, 'USL', 'Naprawa roweru', 'usł', 1, 80, 80, 80, 0), "
         "('{T8-RK1}', '{T8-RK}', 1, 'USL', 'Naprawa roweru', 'usł', 1, -20, -20, -20, 0)"_s);
    bool ok = false;
    const QString bill = printToPdf(u"STZTMGZM_RACHUNEK_NIE_VAT"_s, u"{T8-RA}"_s, u"PrintWithNoDialogs=1"_s, &ok,
                                    Variant(u"R_Rachunek.fr3"_s));
    ASSERT_TRUE(ok) << messages().toStdString();
    EXPECT_EQ(presenter.BuiltInTemplateName, u"R_Rachunek.fr3"_s);
    EXPECT_TRUE(bill.contains(u"RA/5/2026"_s) && bill.contains(u"Naprawa roweru"_s)) << bill.toStdString();
    const QString correction = printToPdf(u"STZTMGZM_RACHUNEK_NIE_VAT_CORR"_s, u"{T8-RK}"_s,
                                          u"PrintWithNoDialogs=1"_s, &ok, Variant(u"R_FVCorrRach.fr3"_s));
    ASSERT_TRUE(ok) << messages().toStdString();
    EXPECT_EQ(presenter.BuiltInTemplateName, u"R_FVCorrRach.fr3"_s);
    for (const QString &part : {u"Korekta rachunku"_s, u"KR/1/2026"_s, u"Rachunek nr RA/5/2026"_s, u"Zwrot"_s})
        EXPECT_TRUE(correction.contains(part)) << part.toStdString() << "\n" << correction.toStdString();
}

// The farmer's invoice names the firm as the buyer and the farmer as the
// supplier with his account, the flat-rate refund, the farmer's statement
// of the firm's setting and both signatures; its correction names the
// corrected invoice.
TEST_F(TradePresenter, TheFarmersInvoiceAndItsCorrection)
{
    const auto clean = [this] {
        exec(u"DELETE FROM opng WHERE GUID IN ('{T8-RR}', '{T8-RRK}')"_s);
        exec(u"DELETE FROM oppo WHERE GUIDNg IN ('{T8-RR}', '{T8-RRK}')"_s);
        exec(u"DELETE FROM kontrah WHERE GUID = '{T8-ROL}'"_s);
    };
    clean();
    const auto guard = qScopeGuard(clean);
    exec(u"INSERT INTO kontrah (GUID, symbol, nazwa, bankkonto) VALUES ('{T8-ROL}', 'ROL', 'Jan Rolnik', "
         "'22 1111 2222 3333 4444 5555 6666')"_s);
    exec(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, datasprzed, kontrGUID, KontrNazwa, KontrAdres, "
         "netto, vat, brutto, korektanrdokfin, korektadata, opis) VALUES "
         "('{T8-RR}', 5, 'RR/3/2026', '2026-05-04', '2026-05-02', '{T8-ROL}', 'Jan Rolnik', 'Wólka 5', 1000.00, "
         "70.00, 1070.00, '', NULL, ''), "
         "('{T8-RRK}', 7, 'KRR/1/2026', '2026-05-08', '2026-05-08', '{T8-ROL}', 'Jan Rolnik', 'Wólka 5', -100.00, "
         "-7.00, -107.00, 'RR/3/2026', '2026-05-04', 'Zawyżona cena')"_s);
    exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, wartnet, wartvat, "
         "wartbrt, deleted) VALUES ('{T8-RR1}', '{T8-RR}', 1, 'PSZ', 'Pszenica konsumpcyjna', 't', 2, 500, 1000, 70, "
         "1070, 0), ('{T8-RRK1}', '{T8-RRK}', 1, 'PSZ', 'Pszenica konsumpcyjna', 't', 2, -50, -100, -7, -107, 0)"_s);
    RegKelt()->WriteString(u"Tresc oswiadczenia na FV_RR"_s, u"Jestem rolnikiem ryczałtowym."_s, u"Wydruki\\RR"_s);
    bool ok = false;
    const QString invoice = printToPdf(u"STZTMGZM_RFV_RR"_s, u"{T8-RR}"_s, u"PrintWithNoDialogs=1"_s, &ok,
                                       Variant(TRSTZTMGPresentRep::FarmerTemplate));
    ASSERT_TRUE(ok) << messages().toStdString();
    EXPECT_EQ(presenter.BuiltInTemplateName, TRSTZTMGPresentRep::FarmerTemplate);
    for (const QString &part :
         {u"Faktura VAT RR"_s, u"RR/3/2026"_s, u"Dostawca (rolnik ryczałtowy)"_s, u"Jan Rolnik"_s,
          u"Rachunek bankowy dostawcy: 22 1111 2222 3333 4444 5555 6666"_s, u"Pszenica konsumpcyjna"_s,
          u"Kwota zryczałtowanego zwrotu podatku: 70,00"_s, u"Jestem rolnikiem ryczałtowym."_s,
          u"Podpis dostawcy (rolnika ryczałtowego)"_s, u"Data nabycia: 2026-05-02"_s})
        EXPECT_TRUE(invoice.contains(part)) << part.toStdString() << "\n" << invoice.toStdString();
    const QString correction = printToPdf(u"STZTMGZM_RFV_KRR"_s, u"{T8-RRK}"_s, u"PrintWithNoDialogs=1"_s, &ok,
                                          Variant(TRSTZTMGPresentRep::FarmerCorrectionTemplate));
    ASSERT_TRUE(ok) << messages().toStdString();
    for (const QString &part : {u"Faktura VAT RR korygująca"_s, u"KRR/1/2026"_s, u"Faktura VAT RR nr RR/3/2026"_s,
                                u"Zawyżona cena"_s, u"22 1111 2222 3333 4444 5555 6666"_s,
                                u"Jestem rolnikiem ryczałtowym."_s})
        EXPECT_TRUE(correction.contains(part)) << part.toStdString() << "\n" << correction.toStdString();
    RegKelt()->WriteString(u"Tresc oswiadczenia na FV_RR"_s, TRSTZTMGPresentRep::FarmerStatementDefault,
                           u"Wydruki\\RR"_s);
}

// The unit of the position being printed, and the register's order and
// active filters as the print's "V_Filtr" (nothing without an open register).
TEST_F(TradePresenter, ThePositionsUnitAndTheRegistersFilter)
{
    const auto value = [this](const QString &name, TClientDataSetBrowseShell *shell) {
        EXPECT_TRUE(presenter.SetRequest(u"STZTMGZM_FV_DEFAULT"_s, shell, Variant(), QString(), u"{T8-FV}"_s, pmPrint,
                                         Variant(), Variant(), QString()));
        EXPECT_TRUE(presenter.CanPresent());
        Variant v;
        presenter.RepGetValue(name, v);
        return v;
    };
    EXPECT_EQ(VarToStr(value(u"V_JM"_s, nullptr)), u"kg"_s);
    EXPECT_FALSE(value(u"V_Filtr"_s, nullptr).HasValue());

    TJSQLClientDataSet cds;
    cds.SetSQLConnection(conn.get());
    TClientDataSetBrowseShell shell;
    shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"O"_s, u"idn"_s);
    shell.BaseSQL = u"SELECT O.idn, O.GUID, O.nrdokfin FROM opng O WHERE O.GUID LIKE '{T8-%' ORDER BY O.idn"_s;
    TFilterConteners filters;
    TFilterItem *item = filters.Filters()->Add();
    item->SetAvaibleFlags(FilterFlags({ffEqu, ffLike}));
    item->SetAliasName(u"O"_s);
    item->SetFieldName(u"nrdokfin"_s);
    item->SetDisplayLabel(u"Numer"_s);
    item->SetFlag(ffLike);
    item->SetValueDown(Variant(u"FV"_s));
    item->SetActive(true);
    shell.SetFilters(&filters);
    const auto detach = qScopeGuard([&shell] { shell.SetFilters(nullptr); });
    // The register closed: nothing is said.
    EXPECT_FALSE(value(u"V_Filtr"_s, &shell).HasValue());
    shell.RefreshCycle(false);
    ASSERT_TRUE(cds.Active());
    const QString filter = VarToStr(value(u"V_Filtr"_s, &shell));
    EXPECT_TRUE(filter.contains(u"Numer"_s) && filter.contains(u"FV"_s)) << filter.toStdString();
    item->SetActive(false);
    QString order;
    GetDataSetSortCaption(&cds, order);
    EXPECT_EQ(VarToStr(value(u"V_Filtr"_s, &shell)), order);
}
