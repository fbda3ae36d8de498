// The register's invoice mailing: the subject made of the template's
// bracketed fields (unknown names stay), the station's "Tryb wydruku" that
// must be 1 to send, the hidden copy taken only with an "@", and a
// counterparty not taking invoices by mail reported and skipped.

#include "trade/registers/windows/OperacjeInvoiceMail.h"

#include "trade/documents/tests/DocumentFixture.h"

#include "core/Locale.h"
#include "db/Field.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "mail/ApplicationMailSender.h"
#include "services/PresentRep.h"
#include "support/StubPresentRep.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// One message as it was handed over for sending. Files holds bare file names, as the folder they
// were printed to is not known in advance.
struct SentMail {
    QString To, Subject, Body;
    QStringList Files;
};

// The program's mail service as far as the routine uses it: each send
// recorded with the names of its attachments.
class RecordingMailSender : public TApplicationMailSenderPersist {
public:
    // Keeps a reference to the fixture's list, which therefore has to outlive the sender.
    explicit RecordingMailSender(std::vector<SentMail> &Sent) : m_sent(Sent) { Init(); }
    bool SendSilent(QString &) override
    {
        QStringList names;
        // The attachments come as one text with a path on each line; empty lines are skipped, so
        // no attachment gives an empty list.
        for (const QString &f : GetAttachments().split(u'\n', Qt::SkipEmptyParts))
            names << QFileInfo(f).fileName();
        m_sent.push_back({GetTo(), GetSubject(), GetBody(), names});
        return true;
    }

private:
    std::vector<SentMail> &m_sent;
};

// Writes the document's PDF where the request names it.
class PdfPresenter : public StubPresentRep {
public:
    explicit PdfPresenter(QStringList &Printed) : m_printed(Printed) {}
    // Notes the document before deciding anything, so the list also shows requests that fail. Only
    // a PDF of the original alone succeeds; another mode or a missing parameter gives false, as a
    // failed printout would.
    bool PresentForGUID(const QString &, const QString &Guid, TPresentMode Mode, const Variant &, const Variant &,
                        const QString &Params) override
    {
        m_printed << Guid;
        if (Mode != pmPDF || !Params.contains(u"DRUKUJ_TYLKO_ORYGINAL"_s))
            return false;
        // Cuts the path out of the parameters: from "OutputPath=/tmp/FV;X=1" it takes what follows
        // the first "OutputPath=", up to the next semicolon, and adds the extension, giving
        // /tmp/FV.pdf.
        QFile f(Params.section(u"OutputPath="_s, 1).section(u';', 0, 0) + u".pdf"_s);
        return f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n") > 0;
    }

private:
    QStringList &m_printed;
};

// Hands out a new presenter for each request, whatever its name; they all write to the one list,
// so the order of printing can be checked across documents.
class PdfPresenters : public IPresentReps {
public:
    explicit PdfPresenters(QStringList &Printed) : m_printed(Printed) {}
    std::unique_ptr<IPresentRep> Make(const QString &) override { return std::make_unique<PdfPresenter>(m_printed); }

private:
    QStringList &m_printed;
};

class OperacjeInvoiceMailing : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        exec("DELETE FROM kontakty");
        // One counterparty for each path: {K1} takes invoices by mail and has addresses, {K2} does
        // not take them, {K3} takes them but has no contact.
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, wysylacFVviaMail) VALUES ('{K1}', 'ODB', 'Odbiorca', 1), "
             "('{K2}', 'NIE', 'Bez poczty', 0), ('{K3}', 'BEZ', 'Bez adresu', 1)");
        // The better address is inserted second, so insertion order cannot pass for priority. The
        // entry of typ_medium 0 has the best priority of all and still must not be used, as it is
        // no e-mail.
        exec("INSERT INTO kontakty (kontrGUID, typ_medium, adres, priorytet) VALUES ('{K1}', 3, 'drugi@odb.pl', 5), "
             "('{K1}', 3, 'pierwszy@odb.pl', 1), ('{K1}', 0, '123', 0)");
        rows.SetSQLConnection(conn.get());
        // The rows are constants, not stored documents; the first SELECT of the union names the
        // columns. The mailing needs only a dataset with these fields.
        rows.SetCommandText(
            u"SELECT * FROM (SELECT '{A}' AS GUID, '{K1}' AS kontrGUID, 'Odbiorca' AS kontrahent, 'FV/1/2024' AS "
            "nrdokfin, 'WZ/7/2024' AS nrdokmag, 1 AS rodzaj, 'ODB' AS kontrsymbol, DATE('2024-03-05') AS datawystaw, "
            "CAST(1234.5 AS DOUBLE) AS brutto UNION ALL SELECT '{B}', '{K2}', 'Bez poczty', 'FV/2/2024', '', 1, 'NIE', "
            "DATE('2024-03-06'), 10 UNION ALL SELECT '{C}', '{K3}', 'Bez adresu', 'FV/3/2024', '', 1, 'BEZ', "
            "DATE('2024-03-07'), 10) t"_s);
        rows.Open();
        mail = std::make_shared<RecordingMailSender>(sent);
        Services::Install<IApplicationMailSender>(mail);
        Services::Install<IPresentReps>(std::make_shared<PdfPresenters>(printed));
    }
    void TearDown() override
    {
        Services::Install<IPresentReps>(nullptr);
        Services::Install<IApplicationMailSender>(nullptr);
        // The sender refers to sent, which is declared after mail and so would be destroyed before
        // it; letting go of it here keeps the order right.
        mail.reset();
        rows.Close();
        DocumentController::TearDown();
    }
    TJSQLClientDataSet rows;
    std::shared_ptr<RecordingMailSender> mail;
    std::vector<SentMail> sent;
    QStringList printed;
};

TEST_F(OperacjeInvoiceMailing, TheSubjectTakesTheRowsFields)
{
    struct Case {
        QString Template, Expected;
    };
    // The cases run on the first row, {A}. An unknown [x] stays and a repeated field is filled
    // twice; \r and \n become a blank each, so "\r\n" leaves two. %d gives the date with its time,
    // [datawystaw] without it, and 1234.5 gets the local separators and two decimals.
    const Case cases[] = {
        {u"Faktura nr [nrdokfin] [datawystaw]"_s, u"Faktura nr FV/1/2024 2024-03-05"_s},
        {u"[x] [nrdokfin] [nrdokfin]"_s, u"[x] FV/1/2024 FV/1/2024"_s},
        {u"Dok.\r\n[nrdokfin]\n%k %n %d"_s, u"Dok.  FV/1/2024 ODB FV/1/2024 2024-03-05 00:00:00"_s},
        {u"[brutto]"_s, u"1"_s + QString(FormatSettings().ThousandSeparator) + u"234"_s + QString(FormatSettings().DecimalSeparator) + u"50"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OperacjeInvoiceMail::ApplySubjectTemplate(&rows, c.Template), c.Expected) << c.Template.toStdString();

    // The setting's template, asked for first.
    reg().WriteString(u"Domyslny_temat_maila_FV"_s, u"FV [nrdokfin]"_s, u"Wydruki\\FV"_s);
    // The text typed by the user is a template too: its [nrdokfin] is filled in. The call with
    // false then shows that the typed text did not replace the setting.
    services.Screen->Values = {Variant(u"Nasza [nrdokfin]"_s)};
    QString subject;
    ASSERT_TRUE(OperacjeInvoiceMail::BuildMailSubject(&rows, true, subject));
    EXPECT_EQ(subject, u"Nasza FV/1/2024"_s);
    ASSERT_TRUE(OperacjeInvoiceMail::BuildMailSubject(&rows, false, subject));
    EXPECT_EQ(subject, u"FV FV/1/2024"_s);
}

TEST_F(OperacjeInvoiceMailing, OnlyAStationInPrintMode1SendsEachInvoiceToItsContacts)
{
    // Another print mode: the question, then nothing.
    services.Screen->Answers = {true};
    // The question counts all three rows, before the counterparties are looked at; although it is
    // answered with yes, nothing is printed or sent.
    EXPECT_EQ(OperacjeInvoiceMail::SendInvoicesByMail(&rows, 0), 0);
    EXPECT_EQ(shownCount(u"Czy mam wysłać 3 dokumenty(ów) pocztą e-mail ?"_s), 1) << shown().toStdString();
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(sent.empty());

    reg().WriteInteger(u"Tryb wydruku"_s, 1, u"Mail"_s);
    reg().WriteString(u"Ukryta kopia maila"_s, u"archiwum"_s, u"Mail"_s);
    reg().WriteString(u"Domyslny_temat_maila_FV"_s, u"Faktura nr [nrdokfin] [datawystaw]"_s, u"Wydruki\\FV"_s);
    // The earlier answer was used up by the first question, so the second run needs its own.
    services.Screen->Answers = {true};
    // Of three documents one is sent: {B} is left out before printing, and {C} is printed but has
    // nowhere to go. The result counts messages sent, not documents tried.
    EXPECT_EQ(OperacjeInvoiceMail::SendInvoicesByMail(&rows, 0), 1);
    EXPECT_EQ(printed, (QStringList{u"{A}"_s, u"{C}"_s})) << "B's counterparty takes no mail";
    ASSERT_EQ(sent.size(), 1u) << shown().toStdString();
    EXPECT_EQ(sent[0].To, u"pierwszy@odb.pl"_s) << "the first contact by priority; a copy without @ is ignored";
    EXPECT_EQ(sent[0].Subject, u"Faktura nr FV/1/2024 2024-03-05"_s);
    EXPECT_EQ(sent[0].Body, OperacjeInvoiceMail::Body);
    EXPECT_EQ(sent[0].Files, QStringList{u"FV.pdf"_s});
    EXPECT_EQ(shownCount(OperacjeInvoiceMail::NoAddress), 1) << "C has no e-mail contact";

    // A valid hidden copy reaches also the counterparty without an address;
    // the current row only, without a question.
    sent.clear();
    printed.clear();
    reg().WriteString(u"Ukryta kopia maila"_s, u"kopia@firma.pl"_s, u"Mail"_s);
    // Choosing {C} makes it the current row, the only one this run may take, and it is the
    // document that failed before.
    ASSERT_TRUE(rows.Locate(u"GUID"_s, Variant(u"{C}"_s)));
    EXPECT_EQ(OperacjeInvoiceMail::SendInvoicesByMail(&rows, OperacjeInvoiceMail::CurrentRow), 1);
    EXPECT_EQ(printed, QStringList{u"{C}"_s});
    ASSERT_EQ(sent.size(), 1u);
    // With no contact to write to, the address of the hidden copy becomes the recipient itself.
    EXPECT_EQ(sent[0].To, u"kopia@firma.pl"_s);
    EXPECT_EQ(rows.FieldByName(u"GUID"_s)->AsString(), u"{C}"_s) << "the position kept";
}

}   // namespace
