// The VAT-payer check of documents against the suite's server and a local
// stand-in of the company-data service: what is sent, what each answer
// stores, and what an attacker with the program's role can make the
// server store.

#include "trade/exports/tests/ExportsFixture.h"

#include "trade/exports/VatPayerCheck.h"
#include "trade/documents/tests/SessionAccount.h"

#include "dialogs/FProgressWizard.h"

#include "companydata/CompanyDataService.h"
#include "settings/RegKelt.h"

#include "support/CompanyDataStub.h"

class VatCheck : public ExportsFixture {
protected:
    void SetUp() override
    {
        ExportsFixture::SetUp();
        Services::Install<IRegKelt>(nullptr);
        TCompanyDataService::SetInstallationId(u"{INST-1}"_s);
        RegKelt()->WriteString(TCompanyDataService::KeyNipStatus, stub.Pattern(u"NipStatus"_s));
        RegKelt()->WriteString(TCompanyDataService::KeyVIESData, stub.Pattern(u"VIESData"_s));
        exec(u"INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokfin, kontrGUID, kontrsymbol, Kontrnip) VALUES "
             "(1, '{D1}', 1, '{SKLEP}', 'FV/1', '{K1}', 'A-1', 'PL 526 000 12 46'),"
             "(2, '{D2}', 1, '{SKLEP}', 'FV/2', '{K2}', 'DE-2', 'DE123456789'),"
             "(3, '{D3}', 1, '{BIURO}', 'FV/3', '{K1}', 'A-1', '5260001246')"_s);
    }
    QString stored(const QString &doc, const QString &kontr)
    {
        return value(u"SELECT CONCAT_WS('|', IFNULL(o.validvat_date, '-'), k.vat) FROM opng o, kontrah k "
                     "WHERE o.GUID = '%1' AND k.GUID = '%2'"_s.arg(doc, kontr));
    }
    int logRows() { return count(u"SELECT COUNT(*) FROM log WHERE czynnosc = 300"_s); }

    TCompanyDataStub stub;
    TFProgressWizard progress;
};

// A Polish number with its prefix and blanks goes to the tax-status address
// with each blank encoded; its status decides the flag, its date the check's.
TEST_F(VatCheck, APolishNumberAsksItsTaxStatus)
{
    const struct {
        const char *status;
        const char *stored;
    } cases[] = {{"2", "2024-05-01|1"}, {"1", "2024-05-01|0"}, {"", "2024-05-01|0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        stub.Requests.clear();
        const QByteArray body = QByteArray(R"({"nip":"5260001246","status":")") + c.status +
                                R"(","result":"Czynny","date":"2024-05-01","source":"MF"})";
        stub.Answer = [body](const QHash<QString, QString> &) { return TCompanyDataStub::TReply{body}; };
        const QDate date = TVatPayerCheck::VerifyVatPayer(u"PL 526 000 12 46"_s, u"A-1"_s, u"{D1}"_s, &progress);
        EXPECT_EQ(date, QDate(2024, 5, 1));
        ASSERT_EQ(stub.Requests.size(), 1);
        EXPECT_TRUE(stub.Requests[0].contains(u"mode=NipStatus&nip=PL%20526%20000%2012%2046&"_s))
            << stub.Requests[0].toStdString();
        EXPECT_FALSE(stub.Requests[0].contains(u"IdSession"_s));
        EXPECT_EQ(stored(u"{D1}"_s, u"{K1}"_s), QString::fromLatin1(c.stored));
    }
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(DISTINCT CONCAT(miejsce, ':', GUIDlink) ORDER BY miejsce) FROM log "
                    "WHERE czynnosc = 300"_s),
              u"1000:{K1},2000:{D1}"_s);
    EXPECT_EQ(value(u"SELECT info FROM log WHERE miejsce = 2000 ORDER BY idn DESC LIMIT 1"_s),
              u"Nip: 5260001246; Status: ; Czynny; Data: 2024-05-01; Źródło: MF; "_s);
    EXPECT_TRUE(progress.ErrorList().isEmpty()) << progress.ErrorList().join(u'\n').toStdString();
}

// Another number asks the EU register: valid sets the flag, invalid clears
// it; the check is dated the day of the answer and reads as a plain line.
TEST_F(VatCheck, AForeignNumberAsksTheEuRegister)
{
    for (const bool valid : {true, false}) {
        SCOPED_TRACE(valid);
        const QByteArray body = QByteArray(R"({"countryCode":"DE","vatNumber":"123456789","valid":)") +
                                (valid ? "true" : "false") + R"(,"traderName":"Kunde"})";
        stub.Answer = [body](const QHash<QString, QString> &) { return TCompanyDataStub::TReply{body}; };
        EXPECT_EQ(TVatPayerCheck::VerifyVatPayer(u"DE123456789"_s, u"DE-2"_s, u"{D2}"_s, &progress),
                  QDate::currentDate());
        EXPECT_EQ(stub.LastQuery().value(u"mode"_s), u"VIESData"_s);
        EXPECT_EQ(stored(u"{D2}"_s, u"{K2}"_s),
                  QDate::currentDate().toString(Qt::ISODate) + (valid ? u"|1"_s : u"|0"_s));
    }
    EXPECT_TRUE(progress.ErrorList().isEmpty());
}

// No number, an error answer, an unreadable answer, a service that is down:
// an error line, the zero date, the flag and the log untouched.
TEST_F(VatCheck, AFailedCheckStoresOnlyTheZeroDate)
{
    const struct {
        const char *name, *nip;
        TCompanyDataStub::TReply reply;
        bool sent;
    } cases[] = {
        {"no number", "1", {"{}"}, false},
        {"error answer", "5260001246", {"Błąd: limit zapytań"}, true},
        {"unreadable", "5260001246", {"<html>oops</html>"}, true},
        {"no status", "5260001246", {R"({"nip":"5260001246"})"}, true},
        {"refused", "5260001246", {"", 200, 0, false, true}, true},
        {"server error", "5260001246", {"", 500}, true},
    };
    exec(u"UPDATE kontrah SET vat = 1"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"UPDATE opng SET validvat_date = '2020-01-01'"_s);
        stub.Requests.clear();
        const TCompanyDataStub::TReply reply = c.reply;
        stub.Answer = [reply](const QHash<QString, QString> &) { return reply; };
        progress.Start(false, false, TVatPayerCheck::Title, TVatPayerCheck::FirstLine);
        screen->Answers.clear();
        EXPECT_FALSE(TVatPayerCheck::VerifyVatPayer(QString::fromUtf8(c.nip), u"A-1"_s, u"{D1}"_s, &progress).isValid());
        // A connection closed at once is tried again by the network layer.
        EXPECT_EQ(!stub.Requests.isEmpty(), c.sent);
        EXPECT_EQ(stored(u"{D1}"_s, u"{K1}"_s), u"1899-12-30|1"_s);
        EXPECT_EQ(progress.ErrorList().size(), 1) << progress.Lines().join(u'\n').toStdString();
    }
    EXPECT_EQ(logRows(), 0);
}

// The server stores only what fits: a flag other than 0 or 1, another
// group's document, a call inside an open transaction.
TEST_F(VatCheck, TheServerStoresOnlyAValidResultOfAVisibleDocument)
{
    EXPECT_EQ(refused(u"CALL opng_weryfikacja_vat('{D1}', 2, '2024-01-01', 'x')"_s),
              u"Nieprawidłowy wynik weryfikacji płatnika VAT."_s);
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_EQ(refused(u"CALL opng_weryfikacja_vat('{D1}', 1, '2024-01-01', 'x')"_s),
              u"Wyniku weryfikacji nie zapisuje się wewnątrz otwartej transakcji."_s);
    station->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_THROW(TVatPayerCheck::Store(u"{D3}"_s, 1, QDate(2024, 1, 1), u"x"_s), Exception);
    TVatPayerCheck::Store(u"{D1}"_s, 1, QDate(1850, 1, 1), u"a'); DELETE FROM opng; --"_s);
    EXPECT_EQ(stored(u"{D1}"_s, u"{K1}"_s), u"1899-12-30|1"_s);
    EXPECT_EQ(stored(u"{D3}"_s, u"{K1}"_s), u"-|1"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng"_s), 3);
    EXPECT_EQ(value(u"SELECT info FROM log WHERE miejsce = 1000"_s), u"a'); DELETE FROM opng; --"_s);
}

// A store killed while it waits for the activity log leaves the document's
// date and the counterparty's flag as they were.
TEST_F(VatCheck, AStoreKilledInTheMiddleLeavesNothing)
{
    exec(u"UPDATE opng SET validvat_date = '2020-01-01'"_s);
    EXPECT_EQ(KillCallWaitingForTable(*admin, *station, u"log"_s,
                                      u"CALL opng_weryfikacja_vat('{D1}', 1, '2024-05-01', 'x')"_s),
              QString())
        << "the store never waited for the log";
    EXPECT_EQ(stored(u"{D1}"_s, u"{K1}"_s), u"2020-01-01|0"_s);
    EXPECT_EQ(logRows(), 0);
}
