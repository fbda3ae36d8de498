// The serial e-mail of the operations register end to end: the program's
// own trade presenter prints the seeded scenario "STZTMGZM_FV_SERYJNA" of
// each checked invoice to a PDF named by its number (no slashes of
// "FV/1/2026" reach the file name), and the station's account sends it to
// the payer's e-invoice address through a local SMTP server, the whole
// run over one connection.

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/NewDocumentPlaces.h"
#include "trade/registers/windows/OperacjeReports.h"
#include "trade/registers/tests/ServerRights.h"
#include "trade/documents/OperKinds.h"
#include "trade/registers/tests/RegisterUserFixture.h"
#include "goods/delta/D_OperDelta.h"

#include "printing/PrintingModules.h"

#include "grids/F_GridList.h"
#include "mail/ApplicationMailSender.h"
#include "mail/StationMailAccount.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "services/PresentRep.h"
#include "services/SystemInfo.h"
#include "settings/RegistryWin.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "support/MailParts.h"
#include "support/ModalDriver.h"
#include "support/SmtpTestServer.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Both tests share this setup: a temporary folder serves as program data and as configuration
// directory, the station's mail account points at a test SMTP server on the local machine, and two
// invoices are seeded for one buyer and one payer. The tests open the sales register, run a report
// from it, then judge the result from the messages the server received and from the rows left in
// the database.
class OperacjeSerialMailRoad : public RegisterUserFixture {
protected:
    void SetUp() override
    {
        RegisterUserFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        SetProgramDataFolder(folder.path());
        QDir().mkpath(folder.filePath(u"Reports"_s));
        // Copies just the files lying directly in the reports directory; entryList with
        // QDir::Files leaves subdirectories out. The target directory has to exist first, because
        // QFile::copy does not create it.
        for (const QString &name : QDir(QStringLiteral(TARNIK_REPORTS_DIR)).entryList(QDir::Files))
            QFile::copy(QStringLiteral(TARNIK_REPORTS_DIR) + u'/' + name, folder.filePath(u"Reports/"_s + name));
        // Kept so that TearDown can put the variable back. The installed registry service is
        // dropped after the variable changes, here and in TearDown, so that an object made under
        // the previous directory is not used afterwards.
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", folder.filePath(u"config"_s).toUtf8());
        Services::Install<IRegistryWin>(nullptr);
        TStationMailAccount account;
        account.Smtp.Host = u"127.0.0.1"_s;
        // The server is a member of the fixture, so it is already constructed when SetUp runs and
        // can give its port.
        account.Smtp.Port = server.Port();
        account.Smtp.Security = TSmtpSecurity::None;
        account.Smtp.User = u"jan"_s;
        account.Smtp.Password = u"tajne"_s;
        account.Smtp.TimeoutSeconds = 5;
        account.From = u"Biuro <biuro@firma.pl>"_s;
        QString error;
        // The account must be stored before the sender is initialised: Init takes no arguments, so
        // the sender is not handed these settings directly.
        ASSERT_TRUE(WriteStationMailAccount(account, error)) << error.toStdString();
        sender = std::make_shared<TApplicationMailSenderPersist>();
        sender->Init();
        Services::Install<IApplicationMailSender>(sender);
        RegisterPrintingModules();

        // The first test joins the matching log rows into one string, so rows left from earlier
        // would change its result. The contacts are emptied for a similar reason: the payer's row
        // added below must be the one address there is.
        exec("DELETE FROM log");
        exec("DELETE FROM kontakty");
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, wysylacFVviaMail) VALUES ('{K1}', 'K1', 'Alfa', 1), "
             "('{P1}', 'P1', 'Płatnik', 0)");
        exec("INSERT INTO kontakty (kontrGUID, typ_medium, opis, adres) VALUES ('{P1}', 3, 'eFaktura', 'fv@platnik.pl')");
        for (int i = 1; i <= 2; ++i)
            exec(u"INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, kontrGUID, platnikGUID, "
                 "KontrNazwa, datawystaw, datasprzed, datawplywu, netto, vat, brutto) VALUES (%1, '{D%1}', 1, 0, "
                 "'{G1}', 'FV/%1/2026', '{K1}', '{P1}', 'Alfa', CURDATE(), CURDATE(), CURDATE(), 100, 23, "
                 "123)"_s.arg(i));
        // One position per invoice, tied to its header by both GUIDNg and idnoper. The amounts
        // agree with the header: 1 x 100 net plus 23 VAT gives 123 gross.
        exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, wartnet, "
             "wartvat, wartbrt) VALUES ('{D1-1}', '{D1}', 1, 1, 'S', 'Śruba', 'szt', 1, 100, 100, 23, 123), "
             "('{D2-1}', '{D2}', 2, 1, 'N', 'Nakrętka', 'szt', 1, 100, 100, 23, 123)");
        SetUpRegisterUser(u", ('EWA', 'ALL')"_s);
    }
    void TearDown() override
    {
        // The services are uninstalled before the fixture gives up its own pointer to the sender,
        // so nothing can fetch the sender through the service slot while the rest is taken down.
        Services::Install<IPresentReps>(nullptr);
        Services::Install<IApplicationMailSender>(nullptr);
        sender.reset();
        TearDownRegisterUser();
        qputenv("XDG_CONFIG_HOME", savedConfig);
        Services::Install<IRegistryWin>(nullptr);
        SetProgramDataFolder(QString());
        RegisterUserFixture::TearDown();
    }

    // Deletes its directory when the fixture object is destroyed. Members go in reverse order of
    // declaration, so the sender's pointer and the server are gone before the folder is.
    QTemporaryDir folder;
    QByteArray savedConfig;
    SmtpTestServer server;
    std::shared_ptr<TApplicationMailSenderPersist> sender;
};

TEST_F(OperacjeSerialMailRoad, EachCheckedInvoiceLeavesAsItsOwnPdf)
{
    // This setting makes the mailed invoices end up closed as well; the other test leaves it out
    // and finds the status still 0.
    reg().WriteBool(u"ZamknijWydrukowanaOperacje"_s, true);
    TPlaceDispatcher dispatcher(nullptr);
    dispatcher.Execute(TFDBCSprzedaz::SysId);
    // The unique_ptr takes over the window found by the dispatcher. A form of another class gives
    // null from qobject_cast, and the next line stops the test.
    std::unique_ptr<TFDBCSprzedaz> w(qobject_cast<TFDBCSprzedaz *>(dispatcher.FindFormBySysId(TFDBCSprzedaz::SysId)));
    ASSERT_NE(w, nullptr);
    w->resize(1100, 700);
    w->show();
    w->Activated();
    QApplication::processEvents();
    for (const char *number : {"FV/1/2026", "FV/2/2026"}) {
        // ToggleCheck is given no row, so the cursor has to stand on the wanted invoice first; a
        // failed Locate ends the test rather than checking the wrong one.
        ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(QString::fromLatin1(number))));
        w->FGL->ToggleCheck(false);
    }
    ExecuteOperacjeReport(w.get(), OperacjeReports::SeryjnaWysylka, 4);
    const QList<SmtpTestServer::Message> messages = server.Messages();
    ASSERT_EQ(messages.size(), 2) << shown().toStdString();
    QStringList names;
    for (const SmtpTestServer::Message &m : messages) {
        EXPECT_TRUE(m.Recipients.contains(u"fv@platnik.pl"_s)) << m.Recipients.join(u',').toStdString();
        const ParsedMail mail = ParsedMail::Parse(m.Data);
        ASSERT_EQ(mail.Attachments.size(), 1);
        // Added before the page is checked, because the size of this list gives the expected
        // number below: after the first message it is 1, hence FV/1/2026. The messages must
        // therefore come in the order of the invoices.
        names << mail.Attachments[0].FileName;
        // The PDF read back: the document's own number on its page.
        QFile pdf(folder.filePath(u"mail.pdf"_s));
        // The same file is reused for each message; WriteOnly truncates the previous content. It
        // is closed before pdftotext starts, so the buffered bytes are on disk when the other
        // process reads them.
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(mail.Attachments[0].Data);
        pdf.close();
        QProcess text;
        text.start(u"pdftotext"_s, {u"-layout"_s, pdf.fileName(), u"-"_s});
        // Waits at most a minute. If pdftotext cannot be started, the output is empty and the
        // check of the number fails.
        text.waitForFinished(60000);
        const QString number = u"FV/%1/2026"_s.arg(names.size());
        EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(number)) << number.toStdString();
    }
    EXPECT_EQ(names, (QStringList{u"FV_1_2026_p2.pdf"_s, u"FV_2_2026_p2.pdf"_s}));
    // Both left through one connection and one login.
    EXPECT_EQ(server.Connections(), 1);
    // Each pair is status followed by statusEmail, so 31 means status 3 and statusEmail 1, for
    // invoice 1 and then invoice 2.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(status, statusEmail) ORDER BY idn) FROM opng"_s), u"31,31"_s);
    // Each close is the server's, logged as this run's.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(miejsce, '|', info) ORDER BY idn) FROM log WHERE czynnosc = 130"_s),
              u"2000|Zamknięcie operacji (seryjna wysyłka e-mailowa),"
              u"2000|Zamknięcie operacji (seryjna wysyłka e-mailowa)"_s);
}

TEST_F(OperacjeSerialMailRoad, TheCurrentInvoiceMailedGoesToTheEInvoiceAddress)
{
    TPlaceDispatcher dispatcher(nullptr);
    dispatcher.Execute(TFDBCSprzedaz::SysId);
    std::unique_ptr<TFDBCSprzedaz> w(qobject_cast<TFDBCSprzedaz *>(dispatcher.FindFormBySysId(TFDBCSprzedaz::SysId)));
    ASSERT_NE(w, nullptr);
    w->resize(1100, 700);
    w->show();
    w->Activated();
    QApplication::processEvents();
    // The invoice is made current but not checked; this report works on the row under the cursor.
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(u"FV/2/2026"_s)));
    QStringList modals;
    // The program's invoice print asks its copies first: accepted as offered.
    WhenModalShown([&](QWidget *shownWindow) {
        // The titles are collected so that the comparison after the report proves that exactly one
        // window came up. The handler has to be set before the report starts, since a modal dialog
        // holds up the call that opened it.
        modals << shownWindow->windowTitle();
        if (auto *dialog = qobject_cast<QDialog *>(shownWindow))
            dialog->accept();
        else
            shownWindow->close();
    });
    ExecuteOperacjeReport(w.get(), OperacjeReports::Dokument, 4);
    EXPECT_EQ(modals, QStringList{u"Drukowanie dokumentów"_s});
    const QList<SmtpTestServer::Message> messages = server.Messages();
    ASSERT_EQ(messages.size(), 1) << shown().toStdString();
    // Compared as a whole list, so an additional recipient would fail here, unlike in the serial
    // test, which just looks for the address among the recipients.
    EXPECT_EQ(messages[0].Recipients, QStringList{u"fv@platnik.pl"_s});
    const ParsedMail mail = ParsedMail::Parse(messages[0].Data);
    EXPECT_EQ(mail.Headers.value("subject"), u"Wysłanie dokumentu FV/2/2026"_s);
    ASSERT_EQ(mail.Attachments.size(), 1);
    EXPECT_TRUE(mail.Attachments[0].FileName.startsWith(u"FV_2_2026"_s)) << mail.Attachments[0].FileName.toStdString();
    // Invoice 1 was not current and keeps 0 and 0; invoice 2 has status 0 and statusEmail 1, so it
    // is marked as mailed but stays open.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(status, statusEmail) ORDER BY idn) FROM opng"_s), u"00,01"_s)
        << "marked as mailed; no closing setting";
}

}   // namespace
