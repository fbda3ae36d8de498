// Payment documents made by code and the statement package: the lines they
// make, the editor a partial payment opens, the pair a payment stores with
// it, and a package registered once whatever its file holds.

#include "settlements/cash/tests/CashBankFixture.h"

#include "settlements/cash/KasaBankPayments.h"
#include "settlements/cash/StatementPackage.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ServiceRegistry.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class RecordingEditors : public IKasaBankEditors {
public:
    bool EditNewLine(TINgPoCOMKasaBank *, TKasaBankLine &Line, const QStringList &Partners) override
    {
        Opened << QString::number(Line.Zaplacono.ToDouble(), 'f', 2) + u'|' + Partners.join(u',');
        return false;
    }
    QStringList Opened;
};

class CashPayments : public CashBankFixture {};

}   // namespace

TEST_F(CashPayments, ABankPaymentWithoutPayerOrNumberIsNamedAndNumberedByItsDate)
{
    TBankPaymentRequest r;
    r.Amount = Currency(120);
    r.Rodzaj = 37;
    r.Date = QDate(2024, 3, 5);
    r.Opis = u" przelew za fakturę"_s;
    TKasaBankLine l = TKasaBankPayments::BankPaymentLine(r);
    EXPECT_EQ(l.KontrNazwa, TKasaBankPayments::UnknownPayer);
    EXPECT_EQ(l.NrRaportu, u"WB:2024-03-05"_s);
    EXPECT_EQ(l.Opis, u"przelew za fakturę"_s);
    EXPECT_EQ(l.Zaplacono, Currency(-120));
    EXPECT_FALSE(l.Rozrachunek);
    r.PayerName = u"Jan Kowalski"_s;
    r.NrRaportu = u"WB 12"_s;
    l = TKasaBankPayments::BankPaymentLine(r);
    EXPECT_EQ(l.KontrNazwa, u"Jan Kowalski"_s);
    EXPECT_EQ(l.NrRaportu, u"WB 12"_s);
    // Saved at once through the bank controller, as the server stores it.
    const TPaymentOutcome o = TKasaBankPayments(bank.get()).CreateBankPayment(r);
    ASSERT_TRUE(o.Done) << o.Refusal.toStdString();
    EXPECT_EQ(value(u"SELECT CONCAT(rodzaj, '|', zaplacono, '|', nrraportu) FROM opng WHERE GUID = '%1'"_s.arg(o.Line.GUID)),
              u"37|-120.0000|WB 12"_s);
}

// Paying part of an invoice opens the editor; its whole remainder is saved
// at once with the pair; a payable is paid by a KW, stored negative.
TEST_F(CashPayments, APartialCashPaymentOpensTheEditorAndAWholeOneIsSavedWithItsPair)
{
    doc("{F}", 1, 1, "250");
    doc("{Z}", 5, 0, "50");
    auto editors = std::make_shared<RecordingEditors>();
    Services::TInstalled<IKasaBankEditors> installed(editors);
    TKasaBankPayments payments(cash.get());
    TPaymentOutcome partial = payments.CreateCashPaymentFor(u"{F}"_s, 1, false, false, Currency(100));
    EXPECT_TRUE(partial.Edited);
    EXPECT_FALSE(partial.Done);
    EXPECT_EQ(editors->Opened, QStringList{u"100.00|{F}"_s});
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE rodzaj IN (20, 21)"), u"0"_s);
    // The whole remainder given as the amount: saved at once.
    const TPaymentOutcome whole = payments.CreateCashPaymentFor(u"{F}"_s, 1, false, false, Currency(250));
    ASSERT_TRUE(whole.Done) << whole.Refusal.toStdString();
    EXPECT_FALSE(whole.Edited);
    EXPECT_EQ(whole.Line.Rodzaj, 20);
    EXPECT_EQ(pair(whole.Line.GUID.toUtf8().constData(), "{F}"), u"-250.0000/-250.0000"_s);
    EXPECT_EQ(settled("{F}"), u"250.0000/0"_s);
    // With the full-remaining flag the amount given is ignored.
    const TPaymentOutcome kw = payments.CreateCashPaymentFor(u"{Z}"_s, 1, true, false, Currency(7));
    ASSERT_TRUE(kw.Done) << kw.Refusal.toStdString();
    EXPECT_EQ(value(u"SELECT CONCAT(rodzaj, '|', zaplacono, '|', nrdokkas REGEXP '^KW 01/00001/[0-9]{4}$') FROM opng "
                    "WHERE GUID = '%1'"_s.arg(kw.Line.GUID)),
              u"21|-50.0000|1"_s);
    EXPECT_EQ(settled("{Z}"), u"-50.0000/0"_s);
}

// The same package twice: the second time every row is repeated; a row
// whose account names no counterparty is repeated too; the file's texts
// are values, its keys only marks.
TEST_F(CashPayments, AStatementPackageIsRegisteredOnce)
{
    exec("INSERT INTO kontrah (GUID, symbol, nazwa, kontofk) VALUES ('{K7}', 'K7', 'Odbiorca', '201-7') "
         "ON DUPLICATE KEY UPDATE kontofk = '201-7'");
    exec("UPDATE banki SET KontoFK = '131-1' WHERE Idn = 1");
    QTemporaryDir dir;
    const QString file = dir.filePath(u"paczka.xml"_s);
    {
        TClientDataSet p;
        p.FieldDefs().Add(u"NrKonta"_s, ftString, 50);
        p.FieldDefs().Add(u"NrKontaPrzeciw"_s, ftString, 50);
        p.FieldDefs().Add(u"DataUznania"_s, ftDate);
        p.FieldDefs().Add(u"Kwota"_s, ftFloat);
        p.FieldDefs().Add(u"UrzEwid"_s, ftString, 10);
        p.FieldDefs().Add(u"DataWplyn"_s, ftDate);
        p.FieldDefs().Add(u"NrDok"_s, ftInteger);
        p.FieldDefs().Add(u"Opis"_s, ftString, 250);
        p.FieldDefs().Add(u"GUID"_s, ftString, 38);
        p.FieldDefs().Add(u"StronaWN"_s, ftInteger);
        p.CreateDataSet();
        const auto row = [&p](const char *own, const char *counter, double amount, const char *key, int wn,
                              const char *opis) {
            p.Append();
            p.FieldByName(u"NrKonta"_s)->SetAsString(QString::fromUtf8(own));
            p.FieldByName(u"NrKontaPrzeciw"_s)->SetAsString(QString::fromUtf8(counter));
            p.FieldByName(u"DataUznania"_s)->SetAsDateTime(QDateToDateTime(QDate(2024, 3, 5)));
            p.FieldByName(u"Kwota"_s)->SetAsFloat(amount);
            p.FieldByName(u"GUID"_s)->SetAsString(QString::fromUtf8(key));
            p.FieldByName(u"StronaWN"_s)->SetAsInteger(wn);
            p.FieldByName(u"Opis"_s)->SetAsString(QString::fromUtf8(opis));
            p.Post();
        };
        row("201-7", "131-1", 150.25, "WB7|1", 1, "Zapłata za FV 7");
        row("201-7", "131-1", -20, "WB7|2", 0, "Zwrot' OR '1'='1");
        row("x' OR '1'='1", "131-1", 5, "WB7|3", 1, "nieznany rachunek");
        p.SaveToFile(file, dfXML);
    }
    TStatementPackage package(bank.get());
    const TStatementImportOutcome first = package.Import(file);
    EXPECT_EQ(first.Rows, 3);
    EXPECT_EQ(first.Entered, 2);
    EXPECT_EQ(first.Repeated, 1);
    EXPECT_TRUE(first.Summary().startsWith(u"Wyciągi wprowadzone poprawnie!\rZlecono wprowadzenie 3 wyciągów"_s));
    EXPECT_EQ(textValue(u"SELECT GROUP_CONCAT(CONCAT(rodzaj, '|', zaplacono, '|', nrkasy, '|', nrraportu, '|', kontofk, '|', "
                    "kontrGUID, '|', GUID <> GUID_zewn, '|', opis) ORDER BY GUID_zewn SEPARATOR ';') FROM opng"_s),
              u"36|150.2500|1|WB7|201-7|{K7}|1|Zapłata za FV 7;37|-20.0000|1|WB7|201-7|{K7}|1|Zwrot' OR '1'='1"_s);
    const TStatementImportOutcome again = package.Import(file);
    EXPECT_EQ(again.Repeated, 3);
    EXPECT_EQ(again.Entered, 0);
    EXPECT_TRUE(again.Summary().startsWith(u"Wyciągi nie wprowadzone!"_s));
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng"), u"2"_s);
    // A station's own write of an imported key the server keeps unique.
    EXPECT_TRUE(stationError(u"INSERT INTO opng (GUID, rodzaj, nrkasy, nrraportu, datawystaw, zaplacono, GUID_zewn) "
                             "VALUES ('{D}', 36, 1, 'WB7', '2024-03-05', 1, 'WB7|1')"_s)
                    .contains(u"Duplicate"_s, Qt::CaseInsensitive));
}

// A saved payment paid by another payer: the controller warns while it
// settles documents, and its save clears the pairs in the same transaction
// (the paid document open again); a save keeping the payer keeps them.
TEST_F(CashPayments, AnotherPayerOfASavedPaymentClearsItsSettlement)
{
    doc("{F}", 1, 1, "250");
    const TPaymentOutcome paid = TKasaBankPayments(cash.get()).CreateCashPaymentFor(u"{F}"_s, 1, true, false, Currency());
    ASSERT_TRUE(paid.Done) << paid.Refusal.toStdString();
    EXPECT_EQ(cash->PlatnikChanged(paid.Line.GUID), TINgPoCOMKasaBank::PayerChangeText);
    EXPECT_EQ(cash->PlatnikChanged(u"{F-NONE}"_s), QString());
    TKasaBankLine l;
    ASSERT_TRUE(cash->Load(paid.Line.GUID, l));
    l.Opis = u"ta sama wpłata"_s;
    ASSERT_EQ(saveOne(*cash, l), QString());
    EXPECT_EQ(settled("{F}"), u"250.0000/0"_s);
    // A station's own UPDATE of the payer of a settled line is refused, also
    // with a table of the pairs' name of its own; the counterparty alone and
    // the texts stay free.
    const QString payer = u"UPDATE opng SET platnikGUID = '{K2}' WHERE GUID = '%1'"_s.arg(l.GUID);
    for (const char *shadow : {"", "CREATE TEMPORARY TABLE rozrach (idnoper VARCHAR(38), platnikGUID VARCHAR(38))"}) {
        if (*shadow)
            station->ExecuteDirect(QString::fromLatin1(shadow));
        EXPECT_TRUE(stationError(payer).contains(u"usuń najpierw jego rozliczenie"_s)) << shadow;
    }
    station->ExecuteDirect(u"DROP TEMPORARY TABLE rozrach"_s);
    EXPECT_EQ(stationError(u"UPDATE opng SET opis = 'opis stacji', kontrGUID = '{K2}' WHERE GUID = '%1'"_s.arg(l.GUID)),
              QString());
    EXPECT_EQ(value(u"SELECT CONCAT(O.platnikGUID, '|', COUNT(*)) FROM opng O JOIN rozrach R ON R.idnoper = O.GUID "
                    "WHERE O.GUID = '%1'"_s.arg(l.GUID)),
              u"{K1}|1"_s);
    l.KontrGUID = u"{K2}"_s;
    ASSERT_EQ(saveOne(*cash, l), QString());
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM rozrach WHERE '%1' IN (idnoper, idnoper2)"_s.arg(l.GUID)), u"0"_s);
    EXPECT_EQ(settled("{F}"), u"0.0000/2"_s);
    EXPECT_EQ(cash->PlatnikChanged(l.GUID), QString());
}
