// The application's mail manager over the database's mail accounts on the
// real server, sending to a local SMTP sink: the accounts and their
// choice (the password never in a list), the firm's From, messages
// personalised per recipient and the contact log of each address; and the
// printer kept per operation.

#include "places/DBPlacesOperPrinter.h"
#include "places/EMailSubjectBody.h"
#include "places/EPrintersOper.h"
#include "places/MailGuiManager.h"

#include "support/FakeServices.h"
#include "support/MailParts.h"
#include "support/MemoryRegistry.h"
#include "support/Picture.h"
#include "support/SmtpTestServer.h"
#include "support/WorkFixture.h"

#include "dialogs/DbGuiSupport.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "settings/D_RegKelt.h"
#include "settings/RegistryWin.h"
#include "settings/StationSecret.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Person = u"{OS-JAN}"_s;

TMailRecipient recipient(const QString &person, const QString &kontr, const QString &name, int gender, int kind)
{
    TMailRecipient r;
    r.PersonGUID = person;
    r.KontrNazwa = kontr;
    r.Name = name;
    r.Gender = gender;
    r.Kind = kind;
    return r;
}

class ScriptedChoice : public TDbGuiSupport {
public:
    bool ChoiceFromDataSet(const QString &Caption, TDataSet *DataSet, int, int) override
    {
        Captions << Caption;
        Fields.clear();
        for (int i = 0; i < DataSet->FieldCount(); ++i)
            Fields << DataSet->Fields()[i]->FieldName().toLower();
        Rows = DataSet->RecordCount();
        return !Choose.isEmpty() && DataSet->Locate(u"GUID"_s, Variant(Choose.takeFirst()));
    }
    QStringList Captions, Fields, Choose;
    int Rows = 0;
};

// The manager with the logged person of the test.
class Manager : public TMAIL_GUI_Manager {
protected:
    QString LoggedPersonGUID() const override { return Person; }
    QString LoggedUserName() const override { return u"Jan Kowalski"_s; }
};

class MailGuiManager : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        ASSERT_TRUE(home.isValid());
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home.filePath(u"config"_s).toUtf8());
        SmtpTestServer::Options o;
        o.RefusedRecipients = {u"zly@odbiorca.test"_s};
        server = std::make_unique<SmtpTestServer>(o);
        QString stored, error;
        ASSERT_TRUE(ProtectStationSecret(o.Password, stored, error)) << error.toStdString();
        for (const char *sql : {"DELETE FROM user_account WHERE RecType = 10", "DELETE FROM servers",
                                "DELETE FROM crm_contact_log_po", "DELETE FROM IReg WHERE IdKey = 'Nazwa_skrocona'"})
            exec(QString::fromUtf8(sql));
        exec(u"INSERT INTO servers (GUID, Nazwa, serverName, serverPort, szyfrowanie) VALUES "
             "('{SRV}', 'Lokalny', '127.0.0.1', %1, 0)"_s.arg(server->Port()));
        exec(u"INSERT INTO user_account (GUID, osobaGUID, login, haslo, mail, status, RecType, ServerGUID, opis) VALUES "
             "('{UA-FIRMA}', 'ALL', 'jan', '%1', 'biuro@firma.test', 1, 10, '{SRV}', '')"_s.arg(stored));
        exec(u"INSERT INTO IReg (GUID, IdPath, IdKey, ValueA) VALUES (UUID(), '', 'Nazwa_skrocona', 'Hurtownia \"Żółw\"')"_s);
        choice = std::make_shared<ScriptedChoice>();
        Services::Install<IDbGuiSupport>(choice);
        // The server answers an account's password to a logged session only.
        LogProgramSession(Person);
    }
    void TearDown() override
    {
        Services::Install<IDbGuiSupport>(nullptr);
        qputenv("XDG_CONFIG_HOME", savedConfig);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }

    QTemporaryDir home;
    QByteArray savedConfig;
    std::unique_ptr<SmtpTestServer> server;
    std::shared_ptr<ScriptedChoice> choice;
};

TEST(MailPersonalise, SalutationsAndNames)
{
    struct Case {
        int Kind, Gender;
        QString Expected;
    };
    const QList<Case> cases = {
        {-1, 1, u" , Anna Nowak"_s},
        {0, 1, u"Szanowni Państwo Szanowni Państwo, Anna Nowak"_s},
        {1, 0, u"Szanowna Pani Szanowna Pani, Anna Nowak"_s},
        {1, 1, u"Szanowny Pan Szanowny Pan, Anna Nowak"_s},
        {1, 7, u"Szanowni Państwo Szanowni Państwo, Żółw sp. z o.o."_s},
    };
    for (const Case &c : cases) {
        const TMailRecipient r = recipient(u"{P}"_s, u"Żółw sp. z o.o."_s, u"Anna Nowak"_s, c.Gender, c.Kind);
        QString subject = u"[Szanowny_Pan] [Szanowni_Panstwo], [Imie_Nazwisko]"_s;
        QString body = u"[Szanowna_Pani] [Szanowna_Pani], [Imie_Nazwisko]"_s;
        TMAIL_GUI_Manager::Personalise(r, subject, body);
        EXPECT_EQ(subject, c.Expected) << c.Kind << "/" << c.Gender;
        EXPECT_EQ(body, c.Expected) << c.Kind << "/" << c.Gender;
    }
}

TEST_F(MailGuiManager, AccountsAndTheirChoice)
{
    Manager m;
    QString company;
    m.GetCompanyAccountGUID(company);
    EXPECT_EQ(company, u"{UA-FIRMA}"_s);
    // The firm's account: the short name without its double quotes.
    ASSERT_TRUE(m.LoadSenderAccount(company));
    EXPECT_EQ(m.From, u"\"Hurtownia Żółw\" <biuro@firma.test>"_s);
    EXPECT_EQ(m.GetSMTPPassword(), u"tajne"_s);
    EXPECT_EQ(m.GetSMTPHost(), u"127.0.0.1"_s);
    // One account: no choice is shown.
    Manager one;
    ASSERT_TRUE(one.ChooseSenderAccount());
    EXPECT_TRUE(choice->Captions.isEmpty());
    EXPECT_EQ(one.AccountGUID, u"{UA-FIRMA}"_s);
    // Two: the user chooses, from a list without logins or passwords.
    exec(u"INSERT INTO user_account (GUID, osobaGUID, login, haslo, mail, status, RecType, ServerGUID) VALUES "
         "('{UA-JAN}', '%1', 'jank', 'tarnik2:zaszyfrowane', 'jan@firma.test', 1, 10, '{SRV}')"_s.arg(Person));
    choice->Choose = {u"{UA-FIRMA}"_s};
    Manager two;
    ASSERT_TRUE(two.ChooseSenderAccount());
    EXPECT_EQ(choice->Captions, QStringList{TMAIL_GUI_Manager::ChooseAccountCaption});
    EXPECT_EQ(choice->Rows, 2);
    EXPECT_FALSE(choice->Fields.contains(u"haslo"_s));
    EXPECT_FALSE(choice->Fields.contains(u"login"_s));
    // A password that is not the station's cipher is refused, not sent in the clear.
    Manager broken;
    EXPECT_FALSE(broken.LoadSenderAccount(u"{UA-JAN}"_s));
    // No account of the user at all: told, no send.
    exec(u"UPDATE user_account SET status = 0 WHERE RecType = 10"_s);
    Manager none;
    none.Interactive = true;
    EXPECT_FALSE(none.ChooseSenderAccount());
    EXPECT_TRUE(services.Screen->Calls.contains(u"Error:"_s + TMAIL_GUI_Manager::NoAccountMessage));
}

TEST_F(MailGuiManager, PersonalisedPerRecipientAndLogged)
{
    Manager m;
    m.SetSenderMode(u"ORG;"_s);
    m.Clear();
    m.SerialMode = smPerRecipient;
    m.LogKey = u"{LOG-1}"_s;
    m.Subject = u"Oferta dla [Imie_Nazwisko]"_s;
    m.Body = u"[Szanowna_Pani],\nzapraszamy."_s;
    const QStringList addresses = {u"anna@odbiorca.test"_s, u"piotr@odbiorca.test"_s, u"biuro@odbiorca.test"_s,
                                   u"zly@odbiorca.test"_s};
    m.SetRecipient(addresses[0], recipient(u"{P-A}"_s, QString(), u"Anna Nowak"_s, 0, 1));
    m.SetRecipient(addresses[1], recipient(u"{P-P}"_s, QString(), u"Piotr Lis"_s, 1, 1));
    m.SetRecipient(addresses[2], recipient(QString(), u"Odbiorca SA"_s, u"Dział zakupów"_s, -1, 0));
    m.SetRecipient(addresses[3], recipient(u"{P-Z}"_s, QString(), u"Zły Adres"_s, -1, 1));
    m.ToAddresses = addresses.join(u';');
    QString error;
    EXPECT_FALSE(m.SendSilent(error));
    EXPECT_TRUE(error.contains(u"zly@odbiorca.test"_s)) << error.toStdString();
    const auto messages = server->Messages();
    ASSERT_EQ(messages.size(), 3);
    const QStringList expected = {u"Oferta dla Anna Nowak|Szanowna Pani,\nzapraszamy."_s,
                                  u"Oferta dla Piotr Lis|Szanowny Pan,\nzapraszamy."_s,
                                  u"Oferta dla Dział zakupów|Szanowni Państwo,\nzapraszamy."_s};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(messages[i].Recipients, QStringList{addresses[i]});
        const ParsedMail mail = ParsedMail::Parse(messages[i].Data);
        QString text = mail.Text;
        text.replace(u"\r\n"_s, u"\n"_s);
        EXPECT_EQ(mail.Headers.value("subject") + u'|' + text.trimmed(), expected[i]);
    }
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(adres, '=', wynik, '/', osobaGUID, '/', logGUID) ORDER BY idn "
                    "SEPARATOR ' ') FROM crm_contact_log_po"_s),
              u"anna@odbiorca.test=0/{P-A}/{LOG-1} piotr@odbiorca.test=0/{P-P}/{LOG-1} biuro@odbiorca.test=0//{LOG-1} "
              "zly@odbiorca.test=1/{P-Z}/{LOG-1}"_s);
    EXPECT_FALSE(probe(u"SELECT komunikat FROM crm_contact_log_po WHERE wynik = 1"_s).isEmpty());
}

// The read receipt and the e-invoice travel in the mail itself: the
// receipt as the header asking the sender for it, the e-invoice as its own
// blind copy, no footer, and its attachment kept in the e-invoice folder.
TEST_F(MailGuiManager, ReadReceiptAndEInvoiceReachTheMail)
{
    exec(u"DELETE FROM IReg WHERE IdPath LIKE '%Mail'"_s);
    std::shared_ptr<IRegKelt> store = std::make_shared<TDRegKelt>();
    Services::Install<IRegKelt>(store);
    const auto reset = qScopeGuard([] { Services::Install<IRegKelt>(nullptr); });
    QTemporaryDir archive;
    ASSERT_TRUE(archive.isValid());
    store->WriteString(u"Ukryta kopia maila"_s, u"kopie@firma.test"_s, u"Mail"_s);
    store->WriteString(u"Ukryta kopia maila eFV"_s, u"efaktury-archiwum@firma.test"_s, u"Mail"_s);
    store->WriteString(u"Stopka dopisywana na koniec tresci maila"_s, u"Hurtownia Żółw"_s, u"Mail"_s);
    store->WriteString(u"Kopia zalacznika PDF eFV w katalogu"_s, archive.path(), u"Mail"_s);
    const QString invoice = home.filePath(u"FV_1_2026.pdf"_s);
    {
        QFile f(invoice);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 faktura");
    }
    struct Case {
        bool ReceiptSetting, EInvoice;
        QString Receipt, Copy;
        bool Footer, Archived;
    };
    const QList<Case> cases = {
        {true, false, u"biuro@firma.test"_s, u"kopie@firma.test"_s, true, false},
        {false, false, QString(), u"kopie@firma.test"_s, true, false},
        {false, true, u"biuro@firma.test"_s, u"efaktury-archiwum@firma.test"_s, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u"%1/%2"_s.arg(c.ReceiptSetting).arg(c.EInvoice).toStdString());
        store->WriteBool(u"mail_domyslnie_potwierdzenie_odbioru"_s, c.ReceiptSetting, u"Mail"_s);
        QFile::remove(QDir(archive.path()).filePath(u"FV_1_2026.pdf"_s));
        Manager m;
        m.SetSenderMode(u"ORG;"_s);
        m.Clear();
        EXPECT_EQ(m.NoReadReceipt, !c.ReceiptSetting);
        if (c.EInvoice)
            m.SwitchToEInvoice();
        m.Subject = u"Faktura"_s;
        m.Body = u"W załączeniu faktura."_s;
        m.Attachments = invoice;
        m.ToAddresses = u"anna@odbiorca.test"_s;
        const qsizetype before = server->Messages().size();
        QString error;
        ASSERT_TRUE(m.SendSilent(error)) << error.toStdString();
        ASSERT_EQ(server->Messages().size(), before + 1);
        const auto sent = server->Messages().back();
        EXPECT_EQ(sent.Recipients, (QStringList{u"anna@odbiorca.test"_s, c.Copy}));
        const ParsedMail mail = ParsedMail::Parse(sent.Data);
        EXPECT_EQ(mail.Headers.value("disposition-notification-to"), c.Receipt) << sent.Data.left(600).constData();
        EXPECT_FALSE(sent.Data.contains("efaktury-archiwum") || sent.Data.contains("kopie@")) << "a blind copy is no header";
        EXPECT_EQ(mail.Text.contains(u"Hurtownia Żółw"_s), c.Footer) << mail.Text.toStdString();
        EXPECT_EQ(QFile::exists(QDir(archive.path()).filePath(u"FV_1_2026.pdf"_s)), c.Archived);
    }

    // Every attachment is kept; one already lying in the e-invoice folder
    // stays there untouched.
    const QString second = home.filePath(u"FV_1_2026_zal.pdf"_s);
    {
        QFile f(second);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 zalacznik");
    }
    for (const QString &folder : {archive.path(), home.path()}) {
        SCOPED_TRACE(folder.toStdString());
        store->WriteString(u"Kopia zalacznika PDF eFV w katalogu"_s, folder, u"Mail"_s);
        QFile::remove(QDir(archive.path()).filePath(u"FV_1_2026.pdf"_s));
        Manager m;
        m.SetSenderMode(u"ORG;"_s);
        m.Clear();
        m.SwitchToEInvoice();
        m.Subject = u"Faktura"_s;
        m.Attachments = u"\"%1\"\r\n\"%2\""_s.arg(invoice, second);
        m.ToAddresses = u"anna@odbiorca.test"_s;
        QString error;
        ASSERT_TRUE(m.SendSilent(error)) << error.toStdString();
        for (const QString &name : {u"FV_1_2026.pdf"_s, u"FV_1_2026_zal.pdf"_s}) {
            QFile kept(QDir(folder).filePath(name));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << name.toStdString();
            EXPECT_TRUE(kept.readAll().startsWith("%PDF-1.4")) << name.toStdString();
        }
    }
}

TEST_F(MailGuiManager, DocumentMailTextsAndLogRefusals)
{
    exec(u"DELETE FROM opng WHERE GUID = '{D-M}'"_s);
    exec(u"INSERT INTO operdoc (rodzaj, nazwa) VALUES (1, 'Faktura VAT') ON DUPLICATE KEY UPDATE nazwa = nazwa"_s);
    exec(u"INSERT INTO opng (GUID, rodzaj, nrdokfin) VALUES ('{D-M}', 1, 'FV/1/2026')"_s);
    Manager m;
    ASSERT_TRUE(m.LoadDocumentMailInfo(u"{D-M}"_s, u"1"_s));
    EXPECT_TRUE(m.Subject.endsWith(u"FV/1/2026"_s)) << m.Subject.toStdString();
    EXPECT_TRUE(m.EditBeforeSend);
    // The log takes only a sent or a failed result; a quote in the message is data.
    m.LogSentMail(u"k"_s, u"o"_s, u"a@b.test"_s, 1, u"odmowa \"serwera\"'); DROP TABLE kontrah; --"_s);
    EXPECT_EQ(probe(u"SELECT komunikat FROM crm_contact_log_po"_s), u"odmowa \"serwera\"'); DROP TABLE kontrah; --"_s);
    EXPECT_ANY_THROW(conn->ExecuteDirect(u"CALL crm_contact_log_po_insert_mail('k', 'o', 'a', 5, '')"_s));
}

// The recipients are ticked among the message's addresses; a cancel or no
// address ticked stops the send, one address needs no choice.
TEST_F(MailGuiManager, RecipientsAreTickedAmongTheMessagesAddresses)
{
    Manager m;
    m.ToAddresses = u"a@x.test; b@x.test\nb@x.test"_s;
    services.Screen->Values.push_back(Variant(u"b@x.test"_s));
    EXPECT_TRUE(m.ChooseRecipients());
    EXPECT_EQ(m.ToAddresses, u"b@x.test"_s);
    EXPECT_TRUE(services.Screen->Calls.contains(u"CheckList:Wybierz konto e-mail|a@x.test\nb@x.test|a@x.test\nb@x.test"_s))
        << services.Screen->Calls.join(u'\n').toStdString();
    m.ToAddresses = u"a@x.test;b@x.test"_s;
    services.Screen->Values.push_back(Variant(QString()));
    EXPECT_FALSE(m.ChooseRecipients()) << "nothing ticked";
    EXPECT_FALSE(m.ChooseRecipients()) << "a cancel";
    EXPECT_EQ(m.ToAddresses, u"a@x.test;b@x.test"_s);
    const qsizetype lists = services.Screen->Calls.filter(u"CheckList:"_s).size();
    m.ToAddresses = u"a@x.test"_s;
    EXPECT_TRUE(m.ChooseRecipients());
    EXPECT_EQ(services.Screen->Calls.filter(u"CheckList:"_s).size(), lists);
}

TEST(MailSubjectBody, Pictures)
{
    TEMailSubjectBody dialog;
    dialog.ESubject->setText(u"Oferta dla Żółw sp. z o.o."_s);
    EXPECT_TRUE(SavePicture(&dialog, u"mail_subject_body.png"_s));
    EXPECT_TRUE(SaveLargePicture(&dialog, u"mail_subject_body_large.png"_s));
}

TEST(OperPrinter, NewCodeIsListedOnce)
{
    auto registry = std::make_shared<TMemoryRegistry>();
    Services::Install<IRegistryWin>(registry);
    TDBPlacesOperPrinter printers;
    EXPECT_EQ(printers.GetPrinterIndex(u"FV"_s), -1);
    EXPECT_EQ(TDBPlacesOperPrinter::ReadLines(), QStringList{u"FV;-1;Domyślna"_s});
    EXPECT_EQ(printers.GetPrinterIndex(u"FV"_s), -1);
    EXPECT_EQ(TDBPlacesOperPrinter::ReadLines(), QStringList{u"FV;-1;Domyślna"_s});
    TDBPlacesOperPrinter::WriteLines({u"FV;-1;Domyślna"_s, u"WZ;2;Magazyn"_s});
    EXPECT_EQ(printers.GetPrinterIndex(u"WZ"_s), 2);
    TEPrintersOper dialog(TDBPlacesOperPrinter::ReadLines(), {u"Biuro"_s, u"PDF"_s, u"Magazyn"_s});
    EXPECT_EQ(dialog.Lines(), (QStringList{u"FV;-1;Domyślna"_s, u"WZ;2;Magazyn"_s}));
    EXPECT_TRUE(SavePicture(&dialog, u"printers_oper.png"_s));
    EXPECT_TRUE(SaveLargePicture(&dialog, u"printers_oper_large.png"_s));
    Services::Install<IRegistryWin>(nullptr);
}

TEST(OperPrinter, LaterLineWinsAndEmptyFieldsShift)
{
    auto registry = std::make_shared<TMemoryRegistry>();
    Services::Install<IRegistryWin>(registry);
    FakeServicesScope services;
    TDBPlacesOperPrinter printers;
    TDBPlacesOperPrinter::WriteLines({u"FV;1;Biuro"_s, u"WZ;;2;Magazyn"_s, u"FV;2;Magazyn"_s, u"fv;0;PDF"_s,
                                      u"KP;;Domyślna"_s});
    struct {
        const char *operation;
        int index;
    } const cases[] = {
        {"FV", 2},    // the later line of two
        {"fv", 0},    // descriptions compare exactly
        {"WZ", 2},    // ";;" is one separator
        {"RW", -1},   // not listed: added
    };
    for (const auto &c : cases)
        EXPECT_EQ(printers.GetPrinterIndex(QString::fromUtf8(c.operation)), c.index) << c.operation;
    EXPECT_EQ(TDBPlacesOperPrinter::ReadLines().last(), u"RW;-1;Domyślna"_s);
    EXPECT_TRUE(services.Screen->Calls.isEmpty());
    // "KP;;Domyślna": the empty field shifts the name into the number's place.
    EXPECT_EQ(printers.GetPrinterIndex(u"KP"_s), -1);
    EXPECT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls.value(0).contains(u"GetPrinterIndexFromReg"_s));
    // The lines are kept with CR LF between them.
    EXPECT_TRUE(registry->ReadString(HKEY_CURRENT_USER, OperPrintersKey, u"SL"_s, QString(), false)
                    .contains(u"FV;1;Biuro\r\nWZ"_s));
    // A new operation typed in the dialog is kept, an empty new row is not.
    TEPrintersOper dialog(TDBPlacesOperPrinter::ReadLines(), {u"Biuro"_s, u"Magazyn"_s});
    dialog.AddOperation();
    dialog.Table->item(dialog.Table->rowCount() - 1, 0)->setText(u"Etykiety"_s);
    dialog.AddOperation();
    EXPECT_EQ(dialog.Lines().last(), u"Etykiety;-1;Domyślna"_s);
    EXPECT_EQ(dialog.Lines().size(), TDBPlacesOperPrinter::ReadLines().size() + 1);
    Services::Install<IRegistryWin>(nullptr);
}

}   // namespace
